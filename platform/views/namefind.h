#pragma once
// A name looked for among the entries a view shows, as the name columns compare names
// (ado::SameName). Qt's own string searches (findText, findItems with Qt::MatchFixedString,
// MatchStartsWith ...) fold letters the database tells apart ("é", "É"), so a box would hide a
// name that is stored, or complete to another.
#include <QString>

class QComboBox;
class QListWidget;

namespace NameFind {
// The index of the box's first entry that is the same name as name; -1 for none. Each entry is
// keyed once, not at every look-up.
int InBox(const QComboBox* box, const QString& name);
// The index of the box's first entry that begins with start as names compare
// (ado::NameStartsWith): what a box completes typed letters to; -1 for none. The entries' keys
// are InBox's, kept once for both.
int StartingInBox(const QComboBox* box, const QString& start);
// True when an entry of the list is the same name as name.
bool InList(const QListWidget* list, const QString& name);
}  // namespace NameFind
