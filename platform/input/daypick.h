#pragma once
// A day picked in a month view: a click on it, or Enter on the day the arrow keys moved to.
// The calendar's own clicked signal comes from the mouse alone, so a window that acts on it
// would take no date from the keyboard.
#include <QDate>
#include <functional>

class QCalendarWidget;
class QObject;

namespace DayPick {
// Runs picked(day) for each day picked in calendar while context lives. Handlers run in the
// order they were connected.
void Connect(QCalendarWidget* calendar, QObject* context, std::function<void(const QDate&)> picked);
}  // namespace DayPick
