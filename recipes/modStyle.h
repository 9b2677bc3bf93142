#pragma once
// A recipe's categories: the Style field holds category names separated by ",".
// Lookups find a category in that list by a contains-match, the database's LIKE with "%"
// on both sides of the name; the name is a bound value whose own "%" and "_" are escaped,
// so a category called "50% Rye" matches only itself.
#include <QString>
#include <QStringList>

namespace modStyle {

// The entries of a categories text, split at every ",", in order and as written (a blank
// after a comma stays in front of the name). Entries that are empty or only blanks, tabs or
// non-breaking spaces ("Pies,,Cakes", a trailing comma) name no category and are left out. Every reader of the field
// splits it here.
QStringList Split(const QString& style);
// The category names of a categories text: Split's entries, trimmed as a typed name is
// (ado::ListedNames, which every reader and writer of a categories list shares).
QStringList Names(const QString& style);

// Pattern for "[Field] LIKE ?" + LikeEscapeClause: the text anywhere in the field.
QString ContainsPattern(const QString& text);
inline const QString LikeEscapeClause = QStringLiteral(" ESCAPE '\\'");

}  // namespace modStyle
