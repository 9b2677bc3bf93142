/*
 * Selects a run of days in a month view. Clicks reach DayClicked with the keys held, which sets
 * the first and last day, moves the widget's own selection along and asks for a repaint. paintCell
 * then reads the two dates to highlight the run, which is just the selected date until the first
 * click.
 */
#include "platform/rangecalendar.h"

#include "platform/daypick.h"

#include <QGuiApplication>
#include <QPainter>

RangeCalendar::RangeCalendar(QWidget* parent) : QCalendarWidget(parent) {
    m_first = m_last = selectedDate();
    DayPick::Connect(this, this, [this](const QDate& day) { DayClicked(day, QGuiApplication::keyboardModifiers()); });
}

void RangeCalendar::DayClicked(const QDate& day, Qt::KeyboardModifiers modifiers) {
    if (!day.isValid()) return;
    if ((modifiers & Qt::ShiftModifier) && m_first.isValid()) {
        QDate from = m_first, to = day;
        if (to < from) std::swap(from, to);
        // daysTo counts steps, not days: 1 March to 31 March gives 30, a run of 31 days that
        // passes, while 10 April gives 40 and the run is cut to end on 31 March.
        if (from.daysTo(to) >= MaxDays) {
            // Keep the anchor; cut the run at the longest allowed.
            if (day < m_first) from = m_first.addDays(-(MaxDays - 1));
            else to = m_first.addDays(MaxDays - 1);
        }
        m_first = from;
        m_last = to;
    } else {
        m_first = m_last = day;
    }
    {
        const QSignalBlocker block(this);
        setSelectedDate(day);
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
