#pragma once
// The few reads the main window's menu commands make of their own: how many rows of the
// current shopping list belong to a store, the stores named on any list, and one stored
// message by title. Failures reach the caller.
#include <QString>
#include <QStringList>

namespace modMenuData {

// Rows of the current shopping list that belong to store (letter case ignored).
int CurrentRowCount(const QString& store);
// Each store named on any list row once, in ascending order (letter case ignored, the first
// spelling met kept), "Any" included.
QStringList StoresOfAllLists();

// The first stored message of a title.
struct StoredMessage {
    bool found = false;
    QString date;  // the stored text: a day or "None"
    QString body;
};
StoredMessage FindMessage(const QString& title);

}  // namespace modMenuData
