// The Lists menu's windows of saved and current lists.
#include "frmMain.h"

#include "lists/frmCurrentShoppingList.h"
#include "lists/frmRecurringList.h"
#include "lists/frmSearchListItem.h"
#include "lists/frmShoppingList.h"

// Each slot hands over to a static function of its list window; RunMenuCommand finds the slots by
// name, and only the recurring lists receive the main window.
void frmMain::mnuRecurringLists_Click() { frmRecurringList::ShowWindow(this); }

void frmMain::mnuEditCurrentList_Click() { frmCurrentShoppingList::ShowWindow(); }

void frmMain::mnuSearchShoppingList_Click() { frmSearchListItem::ShowWindow(); }

void frmMain::mnuEnterListItem_Click() { frmShoppingList::ShowEditor(); }
