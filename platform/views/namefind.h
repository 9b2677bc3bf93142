#pragma once
// A name looked for among the entries a view shows, as the name columns compare names
// (ado::SameName). Qt's own searches (findText, findItems with Qt::MatchFixedString) fold
// letters the database tells apart ("é", "É"), so a box would hide a name that is stored.
#include <QString>

class QComboBox;
class QListWidget;

namespace NameFind {
// The index of the box's first entry that is the same name as name; -1 for none.
int InBox(const QComboBox* box, const QString& name);
// True when an entry of the list is the same name as name.
bool InList(const QListWidget* list, const QString& name);
}  // namespace NameFind
