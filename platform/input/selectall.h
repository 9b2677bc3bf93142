#pragma once
// Text boxes whose whole text is selected when they get the focus, so that typing replaces it.
#include <QString>

class QWidget;

namespace SelectAll {
// A line edit, or an editable combo box's edit field; anything else is left as it is.
void OnFocus(QWidget* box);
// A box that starts with a prompt: as OnFocus, and besides, while its text is the prompt the
// program put there (its text now, when none is given), the first key typed or text pasted
// (by the keys, the context menu, the middle button or a drop) replaces the whole text wherever
// the cursor stands, so that a click that left the cursor at its end cannot add a name to the
// prompt.
void ReplaceOnTyping(QWidget* box, const QString& prompt = QString());
// True while the box shows a prompt given to ReplaceOnTyping: the prompt is never a name.
bool ShowsPrompt(const QWidget* box);
// The same for a box whose text the program proposes and changes (a name it makes up): any
// text the program put there, until the user types in it.
void ReplaceProposed(QWidget* box);
}  // namespace SelectAll
