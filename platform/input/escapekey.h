#pragma once
// Escape on a window that is no dialog of Qt's own (a main window, a plain widget) does what the
// window's Close or Cancel does, asking first where that asks.
#include <functional>

class QAbstractButton;
class QWidget;

namespace EscapeKey {
// Escape anywhere in the window runs close.
void Runs(QWidget* window, std::function<void()> close);
// Escape anywhere in the window clicks the button (while it is enabled).
void Clicks(QWidget* window, QAbstractButton* button);
}  // namespace EscapeKey
