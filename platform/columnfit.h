#pragma once
// Column widths of a keyed list's report view that fit what the columns show.
class KeyedList;

namespace ColumnFit {
// Widens each shown column (a width above 0) until its heading, with room for a sort picture
// when the list has header pictures, and its cells fit; never narrows one.
void WidenToFit(KeyedList* list);
}  // namespace ColumnFit
