/*
 * Month view that holds its selection inside a settable range of days, both ends included. The
 * selection handler and the cell painting share one test, allowed(), and m_lastAllowed remembers
 * the day to return to when a selection falls outside the range.
 */
#include "frmDatePickers_calendars.h"

#include <QGuiApplication>
#include <QPainter>

LimitedCalendar::LimitedCalendar(QWidget* parent) : QCalendarWidget(parent) {
    m_lastAllowed = selectedDate();
    // A day outside the limits never stays selected (by mouse or keyboard).
    connect(this, &QCalendarWidget::selectionChanged, this, [this] {
        if (allowed(selectedDate())) {
            m_lastAllowed = selectedDate();
        } else if (m_lastAllowed.isValid()) {
            // Without the blocker, putting the day back would emit selectionChanged again and run
            // this handler a second time.
            const QSignalBlocker block(this);
            setSelectedDate(m_lastAllowed);
        }
    });
}

void LimitedCalendar::setLimits(const QDate& earliest, const QDate& latest) {
    m_earliest = earliest;
    m_latest = latest;
    QDate start = selectedDate();
    if (m_earliest.isValid() && start < m_earliest) start = m_earliest;
    if (m_latest.isValid() && start > m_latest) start = m_latest;
    // Stored before the selection moves, so the handler falls back on the clamped day and not on
    // one from the old limits.
    m_lastAllowed = start;
    setSelectedDate(start);
    updateCells();
}

bool LimitedCalendar::allowed(const QDate& day) const {
    if (!day.isValid()) return false;
    if (m_earliest.isValid() && day < m_earliest) return false;
    if (m_latest.isValid() && day > m_latest) return false;
    return true;
}

void LimitedCalendar::paintCell(QPainter* painter, const QRect& rect, QDate date) const {
    if (allowed(date)) {
        QCalendarWidget::paintCell(painter, rect, date);
        return;
    }
    painter->save();
    painter->fillRect(rect, palette().color(QPalette::Disabled, QPalette::Window));
    painter->setPen(palette().color(QPalette::Disabled, QPalette::Text));
    painter->drawText(rect, Qt::AlignCenter, QString::number(date.day()));
    painter->restore();
}
