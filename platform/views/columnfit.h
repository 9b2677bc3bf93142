#pragma once
// Column widths of a keyed list's report view that fit what the columns show.
class KeyedList;

namespace ColumnFit {
// Widens each shown column (a width above 0) until its heading, with room for a sort picture
// when the list has header pictures, and its cells fit. Then, when the columns together are
// wider than the list, narrows the columns wider than they need to what they need, and if
// that is not enough widens the window holding it (as far as the screen allows), so every
// column is seen whole at the window's size.
void WidenToFit(KeyedList* list);
}  // namespace ColumnFit
