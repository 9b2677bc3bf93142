#include "lists/modFaxList.h"

#include "lists/rptStandard.h"
#include "platform/errorreport.h"

namespace modEffects {

void FaxShoppingList(const QString& faxPrinter, const QString& /*storeName*/, const QString& /*listName*/,
                     bool noInventory) {
    ErrorReport::Run(QStringLiteral("FaxShoppingList"), [&] {
        rptStandard report;
        report.NoInventory(noInventory);
        report.PrinterName = faxPrinter;
        report.PrintReport(false);
    });
}

}  // namespace modEffects
