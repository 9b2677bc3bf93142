#pragma once
#include <QString>

namespace modVerify {
// Doubles every single quote, for the few places that still build SQL text.
QString SqlQuote(const QString& text);
// Text for a LIKE pattern written with ESCAPE (a backslash): "%", "_" and the backslash match
// only themselves.
QString LikeLiteral(const QString& text);

// Names the user types for a store, a cookbook, a size, a category, a shopping list, a meal or a
// product.
// The name as it counts: blanks, tabs and line breaks around it are not part of it.
QString TypedName(const QString& text);
// The longest such name: the width of the old database's name fields, and short enough to make
// a file name with room to spare ("<store>.gil").
constexpr int MaxNameLength = 50;
// True when the name has at most maxLength characters; otherwise says so ("Store names can be
// up to 50 characters in length.", exclamation icon) and answers false.
bool NameFits(const QString& name, const QString& kind, int maxLength = MaxNameLength);
}
