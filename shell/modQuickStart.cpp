/*
 * Fills a list view from a fixed table of shortcuts and turns its ticks back into the saved form.
 * BuildQuickStartList reads the saved choice and ticks the rows by it; ChosenKeys reads the ticks
 * and answers the joined keys but stores nothing, so saving them is left to the caller.
 */
#include "modQuickStart.h"

#include "core/clsRegistry.h"
#include "core/modGlobals.h"
#include "platform/views/keyedlist.h"

namespace modQuickStart {

const QList<Shortcut>& Shortcuts() {
    static const QList<Shortcut> list = {
        {QStringLiteral("Add Coupon"), QStringLiteral("New Coupon"), QStringLiteral("Coupon"), QStringLiteral("Coupon")},
        {QStringLiteral("Delivery"), QStringLiteral("Add Delivery Coupon"), QStringLiteral("Delivery"),
         QStringLiteral("Delivery")},
        {QStringLiteral("Inventory"), QStringLiteral("View Inventory"), QStringLiteral("Inventory"),
         QStringLiteral("Inventory")},
        {QStringLiteral("RecurringLists"), QStringLiteral("Recurring Shopping lists"), QStringLiteral("Recurring"),
         QStringLiteral("RecurringLists")},
        {QStringLiteral("IsleMap"), QStringLiteral("Isle Mapping"), QStringLiteral("IsleMap"), QStringLiteral("IsleMap")},
        {QStringLiteral("ItemCategory"), QStringLiteral("Item Category"), QStringLiteral("ItemCategory"),
         QStringLiteral("ItemCategory")},
        {QStringLiteral("RecipeCat"), QStringLiteral("Recipe Categories"), QStringLiteral("RecipeCat"),
         QStringLiteral("RecipeCat")},
        {QStringLiteral("Nutrition"), QStringLiteral("Nutrition"), QStringLiteral("Nutrition"), QStringLiteral("Nutrition")},
        {QStringLiteral("Product"), QStringLiteral("New Product"), QStringLiteral("Product"), QStringLiteral("Product")},
    };
    return list;
}

void BuildQuickStartList(KeyedList* listView) {
    const QString saved = modGlobals::Registry().QuickViewOptions();
    const bool removeUnchosen = listView->objectName() == QLatin1String("lvQuickStart");
    for (const Shortcut& s : Shortcuts()) {
        ListItem* item = listView->ListItems().Add(s.key, s.caption, s.image, s.image);
        // A substring test, not a comparison of whole keys: a saved "Add Coupon::Product" ticks
        // the first row through "Coupon" and the last through "Product". A new match text must
        // therefore not occur inside another row's key, or that key would tick both rows.
        const bool ticked = saved.contains(s.match, Qt::CaseInsensitive);
        item->SetChecked(ticked);
        if (!ticked && removeUnchosen) listView->ListItems().Remove(item);
    }
}

QString ChosenKeys(const KeyedList* listView) {
    QStringList keys;
    const int count = listView->ListItems().Count();
    // The list's items count from 1. Ticks on Delivery and Product give "Delivery::Product"; no
    // ticks give an empty text.
    for (int i = 1; i <= count; ++i) {
        const ListItem* item = listView->ListItems().Item(i);
        if (item->Checked()) keys << item->Key();
    }
    return keys.join(QStringLiteral("::"));
}

}  // namespace modQuickStart
