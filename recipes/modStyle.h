#pragma once
// A recipe's categories: the Style field holds category names separated by ",".
// Lookups find a category in that list by a contains-match, the database's LIKE with "%"
// on both sides of the name; the name is a bound value whose own "%" and "_" are escaped,
// so a category called "50% Rye" matches only itself.
#include <QString>
#include <QStringList>

namespace modStyle {

// Splits at every "," without trimming; an empty text gives no entries (as the old Split).
QStringList Split(const QString& style);

// Pattern for "[Field] LIKE ?" + LikeEscapeClause: the text anywhere in the field.
QString ContainsPattern(const QString& text);
inline const QString LikeEscapeClause = QStringLiteral(" ESCAPE '\\'");

}  // namespace modStyle
