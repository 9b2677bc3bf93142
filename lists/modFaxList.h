#pragma once
// The fax of the shopping list, the part of modEffects that prints the list report.
#include <QString>

namespace modEffects {
// Prints the shopping-list report on the fax printer with that device name, all pages, no
// dialog; noInventory skips the report's inventory question. The store and list names are not
// used. A failure shows the error report "FaxShoppingList".
void FaxShoppingList(const QString& faxPrinter, const QString& storeName, const QString& listName,
                     bool noInventory);

}  // namespace modEffects
