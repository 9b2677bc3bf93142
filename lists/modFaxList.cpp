#include "lists/modFaxList.h"

#include "lists/rptStandard.h"
#include "platform/data/errorreport.h"
#include "platform/data/namecolumns.h"

namespace modEffects {

void FaxShoppingList(const QString& faxPrinter, const QString& /*storeName*/, const QString& listName,
                     bool noInventory) {
    ErrorReport::Run(QStringLiteral("FaxShoppingList"), [&] {
        // "Current" is the current list; any other name is that list, whose trip the report
        // records only when it is exactly the current list.
        rptStandard report;
        if (!ado::SameName(listName, QStringLiteral("Current"))) report.SetListName(listName);
        report.NoInventory(noInventory);
        report.PrinterName = faxPrinter;
        report.PrintReport(false);
    });
}

}  // namespace modEffects
