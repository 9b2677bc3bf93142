#include "lists/modFaxList.h"

#include "lists/rptStandard.h"
#include "platform/data/errorreport.h"

namespace modEffects {

void FaxShoppingList(const QString& faxPrinter, const QString& /*storeName*/, const QString& listName,
                     bool noInventory) {
    ErrorReport::Run(QStringLiteral("FaxShoppingList"), [&] {
        // "Current" is the current list; any other name is that list, whose trip the report
        // records only when it is exactly the current list.
        rptStandard report;
        if (listName.compare(QLatin1String("Current"), Qt::CaseInsensitive) != 0) report.SetListName(listName);
        report.NoInventory(noInventory);
        report.PrinterName = faxPrinter;
        report.PrintReport(false);
    });
}

}  // namespace modEffects
