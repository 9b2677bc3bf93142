#pragma once
// Keys for toolbar buttons. Tab never reaches a toolbar, so each button gets a key of its
// window: the desktop's standard shortcut where one exists, else an access key of the window
// or of a menu. The key is shown after the button's tip: "Save Current List (Ctrl+S)".
#include <QKeySequence>
#include <QString>
#include <initializer_list>
#include <utility>

class QAction;
class QToolBar;

namespace ToolbarKeys {

// Gives the button its key, acting wherever the focus is in the button's window. A drop-down
// button opens its drop-down by the key, where the choices are.
void Give(QAction* button, const QKeySequence& key);

// The keys of a bar's buttons, each found by its object name, or by its tip where it has no
// name; a button the bar does not hold is a programming error.
void Give(QToolBar* bar, std::initializer_list<std::pair<const char*, const char*>> keys);

// A button that runs a menu item's command takes the item's key: its shortcut, or else the
// access keys of its path through the menus ("Alt+B, N").
void ShareMenuItem(QAction* button, QAction* item);

// A new tip for a keyed button, shown with its key.
void SetTip(QAction* button, const QString& tip);

// The key a button was given (empty when none), and the action that answers it: the button
// itself, the opener of its drop-down, or the menu item it shares.
QKeySequence Key(const QAction* button);
QAction* KeyAction(const QAction* button);

// The access keys of a menu item's path, from the menu bar down ("Alt+B, N"); empty when a
// menu on the way has no access key.
QKeySequence MenuPath(const QAction* item);

}  // namespace ToolbarKeys
