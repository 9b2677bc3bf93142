// The quick-start list lvQuickStart: shortcuts to often-used windows.
#include "frmMain.h"

#include "frmQuickStart.h"
#include "modQuickStart.h"
#include "platform/views/keyedlist.h"
#include "recipes/frmRecStyles.h"

#include <QHash>
#include <QMenu>
#include <QMetaObject>

void frmMain::RefreshQuickStart() {
    lvQuickStart->ListItems().Clear();
    modQuickStart::BuildQuickStartList(lvQuickStart);
}

void frmMain::lvQuickStart_DblClick() {
    ListItem* item = lvQuickStart->SelectedItem();
    if (!item) return;
    const QString key = item->Key();
    if (key == QLatin1String("RecipeCat")) {
        frmRecStyles::ShowWindow(this);
        return;
    }
    // The other shortcuts open what the main window's menu commands of the same windows open
    // (the opening effect, modeless, owned by this window); the store picker of "IsleMap"
    // opens the aisle editor itself. A command whose subsystem is not there yet opens nothing.
    static const QHash<QString, const char*> commands = {
        {QStringLiteral("Add Coupon"), "mnuEnterCoupon_Click"},
        {QStringLiteral("Delivery"), "mnuDelivery_Click"},
        {QStringLiteral("Inventory"), "mnuProductInventory_Click"},
        {QStringLiteral("RecurringLists"), "mnuRecurringLists_Click"},
        {QStringLiteral("IsleMap"), "mnuSetupStoreIsles_Click"},
        {QStringLiteral("ItemCategory"), "mnuEnterItemCategories_Click"},
        {QStringLiteral("Nutrition"), "mnuDisplayNutrition_Click"},
        {QStringLiteral("Product"), "mnuEnterProduct_Click"},
    };
    if (const char* slot = commands.value(key)) QMetaObject::invokeMethod(this, slot, Qt::DirectConnection);
}

void frmMain::lvQuickStart_MouseUp(Qt::MouseButton button, const QPoint& pos) {
    if (button != Qt::RightButton) return;
    mnuPOPQuickStart->popup(lvQuickStart->viewport()->mapToGlobal(pos));
}

void frmMain::mnuPOPSetQSItems_Click() {
    if (auto* open = findChild<frmQuickStart*>(); open && open->isVisible()) {
        open->raise();
        return;
    }
    openOwned(new frmQuickStart(this));
}
