#pragma once
// modInventory: the household inventory. There is no inventory table: a product is in the
// inventory while its LastPurchasedDate lies after 1 January 1950.
#include <QString>
#include <QStringList>

namespace modInventory {

// Start-up expiry: products bought more than INVENTORY_DAYS days ago (from the second day
// after that period) are taken out of the inventory, after asking when INVENTORY_NOTIFY is on,
// and put on the shopping list "Expired" when the user or INVENTORY_NEXT says so. A product
// row is never deleted. Every question comes first; then one transaction takes out only the
// products still bought on the day they were found with (a purchase recorded elsewhere
// meanwhile stays, and its product goes on no list). Does nothing when INVENTORY_EXPIRES is off. Errors are reported
// under "Inventory.RemoveExpiredItems" and end the run.
void RemoveExpiredItems();

// The quantity an expired product goes onto the list "Expired" with: a quantity the list reads
// is written in its form ("1 1/2" stays, "1.5" becomes "1 1/2"), any other text as it is.
QString ExpiredQuantity(const QString& lastQuantity);

// How many products are in the inventory. Throws on a failure.
long long CountItems();
// The main window's inventory panel text, "Inventory: N Items". Throws on a failure.
QString CountText();
// Shows CountText() in the main window's status bar after the inventory changed; a count that
// cannot be read leaves the panel as it was.
void ShowCount();

// Takes one product out of the inventory (and shows the new count). True when a product with
// that ID was found.
bool RemoveFromInventory(qint64 productID);

// Records a shopping trip, in one transaction: each current row (of every store, or of the one
// store given) raises its product's purchase count, date and quantity, leaves a pending
// SpendHistory row and is deleted; a list's coupons go once it has no current row left. Generic
// products (TrivialItem.lis) are named in a notice and not recorded. The main window's list
// pane and inventory count are shown anew afterwards.
void CreateInventory(const QString& store = QString());
// True when a line of TrivialItem.lis occurs in the item name (letter case counting).
bool Generic(const QString& itemName);
// The lines of TrivialItem.lis, blank lines left out; none when the file is missing. Throws
// when it cannot be read.
QStringList GenericItems();

}  // namespace modInventory
