#pragma once
// Where a window opens and which window a dialog belongs to on the desktop.
//
// A dialog is made with the main window as its parent, whichever window the user opened it
// from. An X11 window manager keeps a dialog above the window it is transient for and raises
// that window with a modal one: the window the user was working in would drop behind the main
// window while the dialog is up. OwnByOpener makes the dialog transient for the window it was
// opened from instead; its parent (and so its lifetime) stays as it is.
#include <QMargins>
#include <QRect>

class QWidget;

namespace WindowPlace {

// The window the user is in: this program's active window. Between a window closing and the
// window manager activating the next (a box closed, the window it was asked from), none is
// for an instant: then the one last active that is still shown. Null while the user is in
// another program (the window last active still shown, not active) or none has been active.
QWidget* UsersWindow();

// The window a dialog opening now is opened from: a modal dialog that is active, else the
// window the user is in (UsersWindow), never the dialog itself nor a pop-up menu.
QWidget* Opener(const QWidget* dialog = nullptr);

// Makes the window manager keep a window that is about to be shown above the window it is
// opened from (Opener), which gets the focus back when it closes. Call it right before
// show() or exec(), after any setParent(). Does nothing without an opener.
void OwnByOpener(QWidget* dialog);

// Normal windows and dialogs, which the window manager frames and stacks; never menus, tool
// tips, splashes or windows the manager does not see (a notification area's icon, taken into
// the tray).
bool ManagedNormal(const QWidget* window);

// The frame the window manager puts around a window: the window's own once it is on the screen,
// else the widest of this program's managed normal windows (ManagedNormal) on the screen that are
// not maximized, else what a usual title bar and border take.
QMargins FrameMargins(const QWidget* window);

// The rectangle a window's frame (title bar included) gets so that it lies within the available
// area of a screen: made no larger than the area, then moved in from the right and the bottom,
// and last from the left and the top, so that the title bar is on the screen whatever else.
QRect FitFrame(const QRect& frame, const QRect& available);

// The place a window that opens maximised over the available area gets as its normal one, the
// one the window manager gives it back when the user restores it: the client rectangle whose
// frame, as wide as FrameMargins says, lies within the area. Before the window is framed that
// is the frame of another window of the program, or room for a usual title bar and border.
// Most managers give that place back (openbox answers a client's move and resize right after a
// restore only in part, so it must fit as given); one that gives back the work area whole
// (icewm) has the window fitted by KeepOnScreen.
QRect NormalWithin(const QWidget* window, const QRect& available);

// Moves a window that is about to be shown, and shrinks it where needed (not below its minimum
// size), so that its frame lies on the screen it opens on. A dialog never placed is centred on
// its owner here, as it would centre itself; another window never placed is left to the window
// manager, only made small enough. The frame's width is the window's own when it has been
// shown, else that of another shown window of this program. Only where windows are seen on a
// desktop: the offscreen platform's screen is nobody's.
void FitOnScreen(QWidget* window);

// Places a window that is about to be shown, whose owner is not on the screen (a warning of a
// program that lives in the notification area), as a dialog with no owner shown places itself:
// its frame, as wide as FrameMargins says, centred on the available area of its screen. Left
// to the window manager, some (icewm) put such a window in the screen's corner. Only where
// windows are seen on a desktop.
void CentreOnScreen(QWidget* window);

// Moves a window being shown, not yet framed by the window manager, so that the frame it will
// get, as wide as FrameMargins says, lies on its screen: some managers (icewm) put a window's
// corner where it was asked even with the title bar above the top of the screen. A dialog that
// places itself (not moved) has its frame centred on its owner's first, or on the screen where
// no owner is shown. At each
// show KeepOnScreen does this for a window that was moved; a dialog that places itself calls it
// once its show handling has given it its size (a message box's showEvent), and again where it
// places itself anew while shown. Only where windows are seen on a desktop.
void FitUnframed(QWidget* window);

// Each time the window is shown, and each time it is restored from maximised or full screen,
// once the window manager has framed and placed it: a frame not whole on the screen (a manager
// that placed it by another corner than asked, or over the top, or gave a restored window back
// as large as the work area) is fitted on it as FitOnScreen does. FitOnScreen sets this up itself; a window that places
// itself (a message box) asks for it. Only where windows are seen on a desktop.
void KeepOnScreen(QWidget* window);

// Tests: the offscreen platform's screen is placed on as a desktop's is, so that placement is
// checked without one.
void PlaceOffscreen(bool on);

}  // namespace WindowPlace
