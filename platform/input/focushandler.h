#pragma once
// A box's GotFocus and LostFocus handlers, which use their window's members. A window being
// destroyed still moves the focus: when it is closed, the focus leaves its box on the window's
// deactivation, and each box that still holds the focus loses it in its own destructor, both
// after the window's own part is gone. Handlers never run then; a LostFocus does not run on a
// change of the active window either (another window or program taking the focus), as a
// LostFocus only reports moves inside the window.
#include <functional>

class QFocusEvent;
class QMetaObject;
class QWidget;

namespace FocusHandler {
// Runs gotFocus / lostFocus (either may be empty) when box gets / loses the focus. The
// handlers live as long as the box.
void Install(QWidget* box, std::function<void()> gotFocus, std::function<void()> lostFocus = {});
// Whether a focus event of box may run a handler: typeAtInstall is box->metaObject() taken
// when the handler was installed (a box in its destructor answers its base type's).
bool MayRun(const QWidget* box, const QMetaObject* typeAtInstall, const QFocusEvent* event);
}  // namespace FocusHandler
