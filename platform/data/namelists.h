#pragma once
// A text field that lists names between commas (a recipe's categories, "Dinner, Breakfast"):
// each name counts as a name of the name columns does (ado::TrimmedName), so a list typed in a
// window and a list read from a file are stored alike.
#include <QString>
#include <QStringList>

#include <functional>

namespace ado {

// The names of a list, in order: the pieces between commas without their end blanks; a piece
// of blanks alone ("Pies,,Cakes", a comma at the end) names none.
QStringList ListedNames(const QString& text);
// The list as stored: as written (without its end blanks) where every name already stands
// without blanks around it, else its names joined by ", "; "" where it names none.
QString NameListText(const QString& text);
// A list of names joined by separator (a recipe's categories between commas, a list row's
// sources joined by ", ") with each name as edit answers for it (given the name without its end
// blanks): the name it stays (itself, another spelling, another name), or "" where it goes, with
// the separator before it (after it, for the first). What stands around each name that stays
// (its blanks, the separators) stays as written, and so does a piece of blanks alone. Where
// once, a name listed again (SameName) after the same name goes as well. Every edit of an entry
// of such a list (a rename, a join, a delete) finds it here, by the rule.
QString ListEdited(const QString& text, const QString& separator, const std::function<QString(const QString& name)>& edit,
                   bool once = false);

}  // namespace ado
