// The panes of the main window: current list, meal calendar and list, message centre,
// quick start, recipe tree, coupon tree.
#include "frmMain.h"

#include <QLabel>

void frmMain::LoadRecipies() {}
void frmMain::ReloadRecipes() {}
void frmMain::LoadCoupons(bool) {}
void frmMain::AddNewCategoryWithRecipe(const QString&, const QString&, bool) {}
void frmMain::LoadShoppingList() {}
void frmMain::LoadMessages() {}
void frmMain::AddMessage(const QString&, const QString&, const QString&, int) {}
void frmMain::SetMessage(const QString& text) {
    if (QLabel* panel = StatusPanel(QStringLiteral("Message"))) panel->setText(text);
}
void frmMain::RefreshQuickStart() {}
void frmMain::LoadMealList() {}
void frmMain::SetCurrentInventory() {}
void frmMain::SetCurrentRecipieCount() {}
