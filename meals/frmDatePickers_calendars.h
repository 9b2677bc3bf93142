#pragma once
// The month views of the two date pickers.
#include <QCalendarWidget>
#include <QDate>

#include "platform/input/rangecalendar.h"

// A month view that keeps its own earliest and latest day (a null date: no limit). Days
// outside are drawn grey and cannot be selected, yet a click on one still reaches clicked(),
// so the window can answer it.
class LimitedCalendar : public QCalendarWidget {
    Q_OBJECT
public:
    explicit LimitedCalendar(QWidget* parent = nullptr);
    void setLimits(const QDate& earliest, const QDate& latest);
    QDate earliest() const { return m_earliest; }
    QDate latest() const { return m_latest; }
    bool allowed(const QDate& day) const;

protected:
    void paintCell(QPainter* painter, const QRect& rect, QDate date) const override;

private:
    QDate m_earliest, m_latest, m_lastAllowed;
};
