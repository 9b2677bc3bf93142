#pragma once
// Text boxes whose whole text is selected when they get the focus, so that typing replaces it.
class QWidget;

namespace SelectAll {
// A line edit, or an editable combo box's edit field; anything else is left as it is.
void OnFocus(QWidget* box);
}  // namespace SelectAll
