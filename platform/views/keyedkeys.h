#pragma once
// The keyboard of the keyed tree and list: what the mouse does, by keys. Moving the current row
// is a click on it (NodeClick / ItemClick); Enter and a double click run the default (bold)
// item of the row's popup; the Menu key and Shift+F10 are a right click on the current row
// (MouseUp with the right button at the row), which opens the window's popup there. Every keyed
// view has this from its constructor; a window gives a view its popup for Enter and the double
// click.
#include <functional>

class KeyedList;
class KeyedTree;
class QMenu;

namespace KeyedViews {
// The popup the window opens on a right click for the selected node or row. prepare readies the
// popup's items for it and answers false when it has no popup; a node without one, or whose
// default item is off, gets DblClick as before, from Enter too. Without a popup given, Enter
// opens or closes a tree node with children (as a double click does) and otherwise goes on to
// the window (its default button).
void SetPopup(KeyedTree* tree, QMenu* popup, std::function<bool()> prepare = {});
void SetPopup(KeyedList* list, QMenu* popup, std::function<bool()> prepare = {});
}  // namespace KeyedViews

namespace keyedviews_detail {
// Called by the views' constructors.
void InstallKeys(KeyedTree* tree);
void InstallKeys(KeyedList* list);
}  // namespace keyedviews_detail
