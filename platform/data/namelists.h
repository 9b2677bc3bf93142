#pragma once
// A text field that lists names between commas (a recipe's categories, "Dinner, Breakfast"):
// each name counts as a name of the name columns does (ado::TrimmedName), so a list typed in a
// window and a list read from a file are stored alike.
#include <QString>
#include <QStringList>

namespace ado {

// The names of a list, in order: the pieces between commas without their end blanks; a piece
// of blanks alone ("Pies,,Cakes", a comma at the end) names none.
QStringList ListedNames(const QString& text);
// The list as stored: as written (without its end blanks) where every name already stands
// without blanks around it, else its names joined by ", "; "" where it names none.
QString NameListText(const QString& text);

}  // namespace ado
