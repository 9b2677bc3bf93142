#pragma once
// Rows of list views that show one saved shopping list each, by its name. Names are compared as
// the database compares list names: ASCII letters in any case alike.
#include <QString>

class KeyedList;
class ListItem;

namespace modListRows {

// The row showing the named list, other than besides; null when none does.
ListItem* RowOfList(KeyedList* view, const QString& listName, const ListItem* besides = nullptr);

// After the list of renamed was renamed (listName: the name it has now): when another row shows
// the same list, the list it joined, that row stays, ticked when either was, and renamed goes.
// The row left showing the list carries listName; it is answered.
ListItem* JoinRenamedRow(KeyedList* view, ListItem* renamed, const QString& listName);

}  // namespace modListRows
