#pragma once
// What the recipe windows share: the close command of a dialog (closing flag, closing effect
// when the effects are on, unload).
class QWidget;

namespace modRecipeWindows {
// Sets modGlobals.FormClosing, plays the closing effect when ALLOW_EXPLODE is on, and closes
// the window; the flag is False again afterwards.
void CloseWithEffect(QWidget* window);
}  // namespace modRecipeWindows
