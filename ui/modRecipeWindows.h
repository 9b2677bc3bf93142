#pragma once
// What the recipe windows share: the close command of a dialog (closing flag, closing effect
// when the effects are on, unload) and the heading over their lists.
class QLabel;
class QString;
class QWidget;

namespace modRecipeWindows {
// Sets modGlobals.FormClosing, plays the closing effect when ALLOW_EXPLODE is on, and closes
// the window; the flag is False again afterwards.
void CloseWithEffect(QWidget* window);

// The bold heading over a window's list: the text on the palette's mid tone.
QLabel* SectionHeading(const QString& text, QWidget* parent);
}  // namespace modRecipeWindows
