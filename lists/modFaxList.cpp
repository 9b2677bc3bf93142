#include "lists/modFaxList.h"

#include "core/modConnection.h"
#include "exchange/dePantrova.h"
#include "lists/rptStandard.h"
#include "platform/ado.h"
#include "platform/errorreport.h"

#include <memory>

namespace modEffects {

namespace {
// The standard list report on the rows of one named list, which the data source's generic list
// command gives; layout, printing and the trip's recording are the standard report's.
class NamedListReport : public rptStandard {
public:
    explicit NamedListReport(const QString& listName) {
        BindCommand(QStringLiteral("cmShoplistGeneric_Grouping"));
        dePantrova::Instance().cmShoplistGeneric_Grouping(listName);
    }
};
}  // namespace

bool IsWholeCurrentList(const QString& listName) {
    ado::Connection& cn = modConnection::cnDatabase();
    const qint64 rows = cn.Scalar(QStringLiteral("SELECT COUNT(*) FROM ShopList WHERE [Name] = ?"), {listName}).toLongLong();
    if (rows == 0) return false;
    const qint64 notCurrent =
        cn.Scalar(QStringLiteral("SELECT COUNT(*) FROM ShopList WHERE [Name] = ? AND COALESCE([IsCurrent], 0) = 0"), {listName})
            .toLongLong();
    const qint64 otherCurrent =
        cn.Scalar(QStringLiteral("SELECT COUNT(*) FROM ShopList WHERE [Name] <> ? AND [IsCurrent] <> 0"), {listName})
            .toLongLong();
    return notCurrent == 0 && otherCurrent == 0;
}

void FaxShoppingList(const QString& faxPrinter, const QString& /*storeName*/, const QString& listName,
                     bool noInventory) {
    ErrorReport::Run(QStringLiteral("FaxShoppingList"), [&] {
        const bool current = listName.compare(QLatin1String("Current"), Qt::CaseInsensitive) == 0;
        std::unique_ptr<rptStandard> report;
        if (current) {
            report = std::make_unique<rptStandard>();
        } else {
            // The trip of a named list is the current list's only when they are one and the same.
            noInventory = noInventory || !IsWholeCurrentList(listName);
            report = std::make_unique<NamedListReport>(listName);
        }
        report->NoInventory(noInventory);
        report->PrinterName = faxPrinter;
        report->PrintReport(false);
    });
}

}  // namespace modEffects
