#include "platform/input/rangecalendar.h"

#include <QAbstractScrollArea>
#include <QInputEvent>
#include <QPainter>

RangeCalendar::RangeCalendar(QWidget* parent) : QCalendarWidget(parent) {
    m_first = m_last = selectedDate();
    // The days take the keys; the mouse reaches them through their viewport.
    if (QWidget* days = focusProxy()) {
        days->installEventFilter(this);
        if (auto* area = qobject_cast<QAbstractScrollArea*>(days)) area->viewport()->installEventFilter(this);
    }
    connect(this, &QCalendarWidget::selectionChanged, this, [this] {
        const QDate day = selectedDate();
        DayClicked(day, m_modifiers);
        m_taken = day;
    });
    // Enter on a day takes the run as it is shown; only a click changes it.
    connect(this, &QCalendarWidget::clicked, this, [this](const QDate& day) {
        if (day.isValid() && day == m_taken) return;
        DayClicked(day, m_modifiers);
    });
}

bool RangeCalendar::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        // A press on the day already selected moves nothing: its click takes the day.
        m_taken = QDate();
        [[fallthrough]];
    case QEvent::MouseButtonRelease:
    case QEvent::MouseMove:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        // The view moves the day while it handles the event (a click on the button's way up).
        m_modifiers = static_cast<QInputEvent*>(event)->modifiers() & Qt::ShiftModifier;
        break;
    case QEvent::FocusOut: m_modifiers = Qt::NoModifier; break;
    default: break;
    }
    return QCalendarWidget::eventFilter(watched, event);
}

void RangeCalendar::DayClicked(const QDate& day, Qt::KeyboardModifiers modifiers) {
    if (!day.isValid()) return;
    // The day the calendar marks as its own: the end of the run reached.
    QDate reached = day;
    if ((modifiers & Qt::ShiftModifier) && m_first.isValid()) {
        QDate from = m_first, to = day;
        if (to < from) std::swap(from, to);
        if (from.daysTo(to) >= MaxDays) {
            // Keep the anchor; cut the run at the longest allowed, and stop there: a day
            // beyond would be painted as taken.
            if (day < m_first) reached = from = m_first.addDays(-(MaxDays - 1));
            else reached = to = m_first.addDays(MaxDays - 1);
        }
        m_first = from;
        m_last = to;
    } else {
        m_first = m_last = day;
    }
    {
        const QSignalBlocker block(this);
        setSelectedDate(reached);
    }
    updateCells();
}

void RangeCalendar::paintCell(QPainter* painter, const QRect& rect, QDate date) const {
    if (m_first.isValid() && date >= m_first && date <= m_last) {
        painter->save();
        painter->fillRect(rect, palette().color(QPalette::Highlight));
        painter->setPen(palette().color(QPalette::HighlightedText));
        painter->drawText(rect, Qt::AlignCenter, QString::number(date.day()));
        painter->restore();
        return;
    }
    QCalendarWidget::paintCell(painter, rect, date);
}
