#pragma once
// Checks run when the focus is about to leave a box, before it leaves: a click on another
// control of the same window, or Tab / Shift+Tab in the box. When the check answers false the
// click or key is swallowed and the focus stays in the box. A button that commits the window
// runs the same check itself, so Enter on a default button cannot skip it. When the focus
// leaves another way (the program moves it), the check runs then and a failing one brings the
// focus back.
#include <functional>

class QWidget;

namespace Validation {
// The check lives as long as the box; installing again replaces it.
void Install(QWidget* box, std::function<bool()> check);
// Runs the box's check now (as a committing button does); true when there is none.
bool Run(QWidget* box);
// A control that leaves without checking (a Cancel button, a page tree): clicking it or giving
// it the focus runs no check, so a box that cannot be left never traps the user.
void SkipChecks(QWidget* control);
}  // namespace Validation
