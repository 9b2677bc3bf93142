#pragma once
// What record classes and modules change in the main window's panes. Each call does nothing
// while no main window exists (tests of the record classes, programs without one).
#include <QString>

namespace modMainWindow {

bool Available();
// frmMain.AddMessage: a row of the message centre for a message just stored.
void AddMessage(const QString& title, const QString& body, const QString& date, int messageType);
// Removes the first message-centre row whose text is the title.
void RemoveMessageRow(const QString& title);
// frmMain.LoadShoppingList.
void LoadShoppingList();

}  // namespace modMainWindow
