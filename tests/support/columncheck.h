#pragma once
// What a report list cuts as the user sees it: headings or cells wider than their column, and
// columns lying beyond the list's visible width.
#include <QStringList>

class KeyedList;

namespace columncheck {
// One line per cut, naming the column, the text and the widths; empty when every shown
// heading and cell fits its column and every column lies inside the list.
QStringList Cuts(KeyedList* list);
}  // namespace columncheck
