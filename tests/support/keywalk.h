// Reaching a control, a row and a popup item with the keyboard alone, as a user without a mouse
// does: each step is a key press, chosen by looking at where the focus and the current row are.
#pragma once

class QAction;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;

namespace testsupport {

// Presses Tab until the focus is on target (or a child of it); false when it never gets there.
bool tabTo(QWidget* target);

// With the view focused: Home, then Right to open a row on the way and Down, until item is the
// current row, and Space when that leaves it unselected. false when it is never reached.
bool arrowTo(QTreeWidget* view, QTreeWidgetItem* item);

// With a popup menu open: Down until action is the active item, then Enter. false when the
// popup is not open or the item is never reached.
bool chooseFromPopup(QAction* action);

}  // namespace testsupport
