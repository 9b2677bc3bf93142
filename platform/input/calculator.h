#pragma once
// The desktop calculator, started without waiting for it: the first of gnome-calculator, kcalc,
// galculator, qalculate-gtk and xcalc found on the path.
#include <QString>

namespace Calculator {
// The calculator's path; "" when none is installed (windows disable their button then).
QString Program();
// Starts it; false when there is none or it could not start.
bool Start();
}  // namespace Calculator
