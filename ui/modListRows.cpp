/*
 * Finds a list view's row by list name and merges two rows when a rename makes both name the same
 * list.
 */
#include "modListRows.h"

#include "platform/views/keyedlist.h"
#include "platform/base/vb.h"

namespace modListRows {

ListItem* RowOfList(KeyedList* view, const QString& listName, const ListItem* besides) {
    const QString key = vb::FoldAscii(listName);
    for (int i = 1; i <= view->ListItems().Count(); ++i) {
        ListItem* row = view->ListItems().Item(i);
        if (row != besides && vb::FoldAscii(row->Text()) == key) return row;
    }
    return nullptr;
}

ListItem* JoinRenamedRow(KeyedList* view, ListItem* renamed, const QString& listName) {
    ListItem* row = renamed;
    // The renamed row is left out of the search, so changing only capitals ("food" to "Food")
    // removes nothing and just sets the new text.
    if (ListItem* joined = RowOfList(view, listName, renamed)) {
        if (renamed->Checked()) joined->SetChecked(true);
        view->ListItems().Remove(renamed);
        row = joined;
    }
    row->SetText(listName);
    return row;
}

}  // namespace modListRows
