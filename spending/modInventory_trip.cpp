// Recording a shopping trip: the current rows of a printed list become purchases.
#include "modInventory.h"

#include "clsSpendHistory.h"
#include "coupons/clsCoupon.h"
#include "core/modConnection.h"
#include "core/modMainWindow.h"
#include "platform/windows/boxguard.h"
#include "platform/data/errorreport.h"
#include "platform/windows/msgbox.h"
#include "platform/data/programfolder.h"
#include "platform/files/textfile.h"
#include "platform/base/vb.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <optional>

namespace modInventory {

namespace {

// "Error: ... (Occurred in Inventory.CreateInventory <context>)": the step and the item named.
void reportStep(const std::exception& e, const QString& context) {
    // Each caller passes the step it was in, so the report names the item at fault. An empty
    // context means that no row had been started yet.
    ErrorReport::ShowTail(e, QStringLiteral(" (Occurred in Inventory.CreateInventory ") + context + QStringLiteral(")"));
}

// One ShopList row as read at the start. All rows are held in memory before the first write, so
// the booking loop can delete them with no recordset still reading the list. A couponId of 0
// stands for a Null CouponID.
struct ListRow {
    qint64 id = 0;
    QString name, dates, itemName, manufacturer, quantity;
    QVariant cost;
    qint64 couponId = 0;
};

// The purchase date of a list row: its own date, or the trip's day when it has none ("None")
// or holds no readable date.
QDate purchaseDate(const QString& dates, const QDate& today) {
    const QDate d = vb::ParseDate(dates.trimmed());
    return d.isValid() ? d : today;
}

}  // namespace

// The file is read anew at each call, so an edit counts from the next call on. A missing file
// gives an empty list and so no generic items. A file that is there but cannot be opened throws;
// Generic and CreateInventory both report that and go on as if nothing were generic.
QStringList GenericItems() {
    QStringList lines;
    QFile file(QDir(ProgramFolder()).filePath(QStringLiteral("TrivialItem.lis")));
    if (!file.exists()) return lines;
    if (!file.open(QIODevice::ReadOnly)) throw std::runtime_error(file.errorString().toStdString());
    const QString text = TextFile::Decode(file.readAll());
    // Splitting at LF leaves the CR of a Windows line end behind, which would keep the line from
    // matching. "Salt\r\nFoil\r\n" splits into "Salt\r", "Foil\r" and an empty rest, of which
    // "Salt" and "Foil" are kept.
    for (QString line : text.split(QLatin1Char('\n'))) {
        if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
        // A blank line would be found in every name.
        if (line.trimmed().isEmpty()) continue;
        // Blanks at either end stay part of the line: " Tea" is found in "Iced Tea" but not in
        // "Tea".
        lines << line;
    }
    return lines;
}

// Reads the list file for the one name asked about. CreateInventory makes the same match against a
// list it reads once per trip.
bool Generic(const QString& itemName) {
    try {
        for (const QString& line : GenericItems())
            if (itemName.contains(line, Qt::CaseSensitive)) return true;
        return false;
    } catch (const std::exception& e) {
        ErrorReport::ShowTail(e, QStringLiteral(" (Occurred in Inventory.Generic)"));
        return false;
    }
}

// Works in stages: the rows and the generic items are read, each row is booked inside the
// transaction, then the window is refreshed. If the rows cannot be read the run ends with nothing
// written.
void CreateInventory(const QString& store) {
    ado::Connection& cn = modConnection::cnDatabase();
    const QDate today = QDate::currentDate();
    QString context;
    QVector<ListRow> rows;
    try {
        ado::Recordset rs;
        QString sql = QStringLiteral(
            "SELECT [ID], [Name], [Dates], [ItemName], [ItemManufacturer], [ItemQuantity], [ItemCost], [CouponID] "
            "FROM ShopList WHERE [IsCurrent] = 1");
        QVariantList params;
        if (!store.isEmpty()) {
            sql += QStringLiteral(" AND [Store] = ?");
            params << store;
        }
        rs.Open(sql + QStringLiteral(" ORDER BY [ID]"), cn, ado::adOpenForwardOnly, ado::adLockReadOnly, -1, params);
        while (!rs.isEOF()) {
            ListRow row;
            row.id = rs.Long(QStringLiteral("ID"));
            row.name = rs.TextOrEmpty(QStringLiteral("Name"));
            row.dates = rs.TextOrEmpty(QStringLiteral("Dates"));
            row.itemName = rs.TextOrEmpty(QStringLiteral("ItemName"));
            row.manufacturer = rs.TextOrEmpty(QStringLiteral("ItemManufacturer"));
            row.quantity = rs.TextOrEmpty(QStringLiteral("ItemQuantity"));
            row.cost = rs.Fields(QStringLiteral("ItemCost"));
            row.couponId = rs.IsNull(QStringLiteral("CouponID")) ? 0 : rs.Long(QStringLiteral("CouponID"));
            rows << row;
            rs.MoveNext();
        }
        rs.Close();
    } catch (const std::exception& e) {
        reportStep(e, context);
        return;
    }

    QStringList generic;
    try {
        // When this throws, the list stays empty and the trip is recorded with no product held
        // back as generic.
        generic = GenericItems();
    } catch (const std::exception& e) {
        ErrorReport::ShowTail(e, QStringLiteral(" (Occurred in Inventory.Generic)"));
    }
    auto isGeneric = [&](const QString& name) {
        for (const QString& line : generic)
            if (name.contains(line, Qt::CaseSensitive)) return true;
        return false;
    };

    // One transaction for the trip: a failed step is reported and the next one goes on, as
    // each row's work is its own; the whole trip lands at the end. Its notices and reports are
    // shown once it has landed, so no box waits while other programs are locked out.
    std::optional<BoxGuard::HeldNotices> notices(std::in_place);
    // Remembers whether there is a transaction to commit. The rows are worked through even when
    // the begin failed.
    bool began = false;
    try {
        cn.BeginTrans();
        began = true;
    } catch (const std::exception& e) {
        reportStep(e, context);
    }
    clsSpendHistory history;
    for (const ListRow& row : rows) {
        // Stays 0 when no product has this name and manufacturer, or when those found are generic.
        // Such a row leaves no purchase and no history, yet it is still deleted from the list
        // below.
        qint64 productId = 0;
        try {
            context = QStringLiteral(" while updating Product purchase information for ") + row.itemName;
            ado::Recordset products;
            products.Open(QStringLiteral("SELECT [ID], [Name] FROM Product WHERE ([Name] = ?) AND ([Manufacturer] = ?) "
                                         "ORDER BY [ID]"),
                          cn, ado::adOpenForwardOnly, ado::adLockReadOnly, -1, {row.itemName, row.manufacturer});
            // The lowest ID that is not generic wins: of two matching products 4 and 9, product 4
            // is taken and 9 is not looked at. The test uses the name stored in Product, not the
            // one on the list.
            while (!products.isEOF()) {
                const QString name = products.TextOrEmpty(QStringLiteral("Name"));
                if (isGeneric(name)) {
                    MsgBox(name + QStringLiteral(" is marked as a 'Generic Item' and will not be added."), vbInformation,
                           QStringLiteral("Notice"));
                    products.MoveNext();
                    continue;
                }
                productId = products.Long(QStringLiteral("ID"));
                break;
            }
            products.Close();
            // COALESCE makes the first purchase of a product with a Null count come out as 1; Null
            // + 1 would stay Null. The date written is the trip's day, which also puts the product
            // in the inventory.
            if (productId > 0)
                // a purchase counted from a shopping trip
                cn.Execute(ado::Write::Computed, QStringLiteral("UPDATE Product SET [TimesPurchased] = COALESCE([TimesPurchased], 0) + 1, "
                                          "[LastPurchasedDate] = ?, [lastpurchasedquantity] = ? WHERE [ID] = ?"),
                           {vb::IsoDate(today), row.quantity, productId});
        } catch (const std::exception& e) {
            reportStep(e, context);
        }
        if (productId > 0) {
            context = QStringLiteral(" while updating Cost History information for ") + row.itemName;
            // Every value is staged afresh, so nothing of the previous item carries over.
            history.setItemID(productId);
            // A Null or blank cost is staged as 0.
            history.setItemListCost(row.cost.isNull() || row.cost.toString().trimmed().isEmpty() ? 0.0
                                                                                                 : row.cost.toDouble());
            // The history takes the row's own date, while Product got the trip's day above. The
            // two differ when the list row carries a readable date of another day.
            history.setItemListDate(purchaseDate(row.dates, today));
            history.setItemListName(row.name);
            history.setItemStore(QString());
            history.setCouponID(row.couponId);
            history.AddRecord();
        }
        try {
            context = QStringLiteral(" while deleting Coupon information for ") + row.itemName;
            // rows of the trip entered
            cn.Execute(ado::Write::Booking, QStringLiteral("DELETE FROM ShopList WHERE [ID] = ?"), {row.id});
            // The list's coupons go with its last current row (a store's print leaves the others).
            const bool listLeft = cn.Scalar(QStringLiteral("SELECT 1 FROM ShopList WHERE [IsCurrent] = 1 AND [Name] = ? "
                                                           "LIMIT 1"),
                                            {row.name})
                                      .isValid();
            if (!listLeft) {
                ado::Recordset coupons;
                coupons.Open(QStringLiteral("SELECT [ID] FROM Coupons WHERE [OwnerList] = ?"), cn, ado::adOpenForwardOnly,
                             ado::adLockReadOnly, -1, {row.name});
                // The IDs are gathered and the recordset closed first, so Coupons is not being
                // read while DeleteCoupon runs.
                QVector<qint64> ids;
                while (!coupons.isEOF()) {
                    ids << coupons.Long(QStringLiteral("ID"));
                    coupons.MoveNext();
                }
                coupons.Close();
                if (!ids.isEmpty()) {
                    clsCoupon coupon;
                    for (qint64 id : ids) coupon.DeleteCoupon(id, 0);
                }
            }
        } catch (const std::exception& e) {
            reportStep(e, context);
        }
    }
    if (began) {
        try {
            cn.CommitTrans();
        } catch (const std::exception& e) {
            reportStep(e, context);
            // The failed commit has been reported by now, so a failing rollback is passed over.
            try {
                cn.RollbackTrans();
            } catch (...) {
            }
        }
    }
    notices.reset();
    // Both refreshes come after the commit or rollback, so they show what the database really
    // holds.
    modMainWindow::LoadShoppingList();
    ShowCount();
}

}  // namespace modInventory
