#pragma once
// The quick-start shortcuts: nine windows the user can reach with a double click on the main
// window's quick-start list. The choice is the setting QV_OPTIONS, the chosen keys joined by "::".
#include <QString>
#include <QStringList>

class KeyedList;

namespace modQuickStart {

struct Shortcut {
    QString key;      // the list item's key, stored in QV_OPTIONS
    QString caption;  // the item's text
    QString image;    // large and small picture of the item
    QString match;    // ticked when QV_OPTIONS contains this text (letter case ignored)
};
// The nine shortcuts in the order they are added.
const QList<Shortcut>& Shortcuts();

// Adds the shortcuts to a list view whose icon lists hold the quick-start pictures, each
// ticked when the saved choice names it. The main window's list (named "lvQuickStart") keeps
// only the chosen ones; any other list keeps all nine. The caller clears the list first.
void BuildQuickStartList(KeyedList* listView);

// The keys of the ticked rows, from the first to the last, joined by "::".
QString ChosenKeys(const KeyedList* listView);

}  // namespace modQuickStart
