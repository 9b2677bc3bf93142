#pragma once
// Which window each window of a program belongs to on the desktop.
//
// A window manager keeps a window above the one it is transient for (WM_TRANSIENT_FOR) and
// raises them together; a window without that tie goes under whichever window the user clicks
// next. Qt writes the tie for dialogs only, and only towards the window that existed when the
// dialog was made. So every window this program shows that has a parent widget, modal or not,
// is tied at each show to the window it is opened from (WindowPlace::Opener), else to its
// parent's window; a window shown before that window is up (a reminder due at start-up) is
// tied to it, and raised, once it is on the screen; a window whose owner goes away passes to
// that owner's owner. Windows without a parent (a program's main window, a splash) belong to
// nobody. While a modal window is up, a window it blocks that the window manager activates
// (a click on the main window) hands the activation straight back to the modal window, which a
// click brings back when it was minimized. When one of the program's windows closes, or windows
// shown before their owner are put back in front of it, the frontmost of the program's windows
// has the keyboard, whichever window the manager handed it to.
//
// Installed once in every program at start-up; nothing to call.
class QWidget;

namespace WindowOwner {

// The window that window belongs to now; null when none.
QWidget* Owner(const QWidget* window);

}  // namespace WindowOwner
