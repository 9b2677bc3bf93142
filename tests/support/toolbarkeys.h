// The keys of a window's toolbar buttons, checked: each button has one, its tip shows it, no
// key of the window is taken twice, and the key reaches the button's own command.
#pragma once

#include <QStringList>

class QWidget;

namespace testsupport {

// Every fault found, one line each; the window is shown and made active, and the page of each
// toolbar is brought up in turn. Commands are not run: the key is caught where it arrives.
QStringList toolbarKeyFaults(QWidget* window);

// Brings up, in every page stack (a stacked widget or layout) on the way, the page that holds
// the widget.
void revealPage(QWidget* widget);

}  // namespace testsupport
