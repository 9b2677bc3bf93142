#pragma once
// The open views that list products (the inventory, the product listing; each row tagged with
// its product's ID) follow a product deleted by another window of this program: its rows go
// once the delete is kept. A delete by another program is met on the next pick of the row.
#include <QtGlobal>

class KeyedList;

namespace modProductViews {

// The list drops a product's rows after each kept delete, while it lives.
void FollowDeletes(KeyedList* list);
// Takes out the rows of the list tagged with the product's ID.
void DropRows(KeyedList& list, qint64 productId);
// True while the product is stored; a failure to read counts as stored.
bool Stored(qint64 productId);

}  // namespace modProductViews
