#pragma once
// The fax of a shopping list, the part of modEffects that prints the list report.
#include <QString>

namespace modEffects {
// Prints the shopping-list report of the list of that name on the fax printer with that device
// name, all pages, no dialog: "Current" (any letter case) prints the current rows, any other
// name that list's rows. The trip is recorded (after the report's inventory question) only
// when noInventory is clear and the list printed is the current list as a whole. The store name
// is not used. A failure shows the error report "FaxShoppingList".
void FaxShoppingList(const QString& faxPrinter, const QString& storeName, const QString& listName,
                     bool noInventory);

}  // namespace modEffects
