#pragma once
// modInventory: the household inventory. There is no inventory table: a product is in the
// inventory while its LastPurchasedDate lies after 1 January 1950.
#include <QString>

namespace modInventory {

// Start-up expiry: products bought more than INVENTORY_DAYS days ago (from the second day
// after that period) are taken out of the inventory, after asking when INVENTORY_NOTIFY is on,
// and put on the shopping list "Expired" when the user or INVENTORY_NEXT says so. A product
// row is never deleted. Does nothing when INVENTORY_EXPIRES is off. Errors are reported
// under "Inventory.RemoveExpiredItems" and end the run.
void RemoveExpiredItems();

// How many products are in the inventory. Throws on a failure.
long long CountItems();

// Takes one product out of the inventory. True when a product with that ID was found.
bool RemoveFromInventory(qint64 productID);

// Records a shopping trip for the current list (purchases, pending spending rows, list rows
// and their coupons removed).
void CreateInventory();
// True when a line of TrivialItem.lis occurs in the item name.
bool Generic(const QString& itemName);

}  // namespace modInventory
