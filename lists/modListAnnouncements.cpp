/*
 * Ties the shopping lists to the program's announcements: Register() installs one handler that
 * passes a recipe's old and new name to AdjustRecipeName, and one that turns an expired product's
 * row into an item on the list "Expired".
 */
#include "modListAnnouncements.h"

#include "clsShopList.h"
#include "core/modAnnouncements.h"
#include "platform/data/ado.h"
#include "spending/modInventory.h"

namespace modListAnnouncements {

namespace {
using modAnnouncements::Announcement;
using modAnnouncements::Event;

// Puts an expired product on the list "Expired"; a fresh list object stages nothing from the last one.
void AddToExpiredList(const ado::Recordset& product) {
    clsShopList list;
    list.setName(QStringLiteral("Expired"));
    list.setIsCurrent(true);
    list.setItemManufacturer(product.TextOrEmpty(QStringLiteral("Manufacturer")));
    list.setItemName(product.TextOrEmpty(QStringLiteral("Name")));
    list.setItemQuantity(modInventory::ExpiredQuantity(product.TextOrEmpty(QStringLiteral("lastpurchasedquantity"))));
    list.setItemSize(product.TextOrEmpty(QStringLiteral("Size")));
    list.setItemStyle(product.TextOrEmpty(QStringLiteral("Category")));
    // A product without a cost goes on the list at 0.0; the null test comes first so that Double
    // is not asked for a missing value.
    list.setItemCost(product.IsNull(QStringLiteral("Cost")) ? 0.0 : product.Double(QStringLiteral("Cost")));
    list.AddItem();
}
}  // namespace

void Register() {
    modAnnouncements::Register(Event::RecipeRenamed, QStringLiteral("lists"), [](const Announcement& a) {
        clsShopList list;
        list.AdjustRecipeName(a.name, a.newName);
        return true;
    });
    modAnnouncements::Register(Event::ProductExpired, QStringLiteral("lists"), [](const Announcement& a) {
        // The row is dereferenced untested, so a ProductExpired announcement must carry one.
        AddToExpiredList(*a.row);
        return true;
    });
}

}  // namespace modListAnnouncements
