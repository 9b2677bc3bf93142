#pragma once
// The month view of the suite's date dialogs that select a run of days.
#include <QCalendarWidget>
#include <QDate>

// A month view selecting a run of consecutive days: a click selects one day, Shift+click
// extends the run from its first day to the clicked one, at most MaxDays days.
class RangeCalendar : public QCalendarWidget {
    Q_OBJECT
public:
    static constexpr int MaxDays = 31;
    explicit RangeCalendar(QWidget* parent = nullptr);
    QDate first() const { return m_first; }
    QDate last() const { return m_last; }
    // What a click on a day does, with the keys held.
    void DayClicked(const QDate& day, Qt::KeyboardModifiers modifiers);

protected:
    void paintCell(QPainter* painter, const QRect& rect, QDate date) const override;

private:
    QDate m_first, m_last;
};
