#pragma once
// The month view of the suite's date dialogs that select a run of days.
#include <QCalendarWidget>
#include <QDate>

// A month view selecting a run of consecutive days: a click selects one day, Shift+click
// extends the run from its first day to the clicked one, at most MaxDays days. The keys that
// move the day (arrows, pages) do what a click on the day they reach does, Shift with them
// what Shift+click does: the day shown is always the run the window takes.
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
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QDate m_first, m_last;
    // The keys held with the key or mouse event now moving the day.
    Qt::KeyboardModifiers m_modifiers;
    // The day the mouse button now coming up already took: its click takes it no second time.
    QDate m_taken;
};
