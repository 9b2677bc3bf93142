#pragma once
// Checks run when the focus is about to leave a box, before it leaves: a click on another
// control of the same window, Tab / Shift+Tab in the box, a button's access key, or Enter on the
// dialog's default button. When the check answers false the click or key is swallowed and the
// focus stays in the box. An access key moves the focus to its button as a click does (in every
// window), so the keyboard and the mouse give one result. The check runs once a press: a button
// whose handler runs the same check (for a click made by the program) gets the answer already
// given. When the focus leaves another way (the program moves it), the check runs then and a
// failing one brings the focus back.
#include <functional>

class QWidget;

namespace Validation {
// The check lives as long as the box; installing again replaces it.
void Install(QWidget* box, std::function<bool()> check);
// Runs the box's check now (as a committing button does); true when there is none, or when it
// passed already for the button now acting.
bool Run(QWidget* box);
// A control that leaves without checking (a Cancel button, a page tree): clicking it or giving
// it the focus runs no check, so a box that cannot be left never traps the user.
void SkipChecks(QWidget* control);
}  // namespace Validation
