/*
 * Lists the products in the inventory, takes one out, and tells when one is due for a warning.
 * Membership rests on LastPurchasedDate alone: removal keeps the Product row and sets the date to
 * 1950-01-01, which the plain inventory list leaves out. Both list queries start from the same
 * column list and pass through one row reader, so their rows have the same shape.
 */
#include "modInventoryList.h"

#include "core/modConnection.h"
#include "platform/base/vb.h"

namespace modInventoryList {

namespace {

using modConnection::cn;

const QString Columns = QStringLiteral(
    "SELECT [ID], [Name], [Manufacturer], [lastpurchasedquantity], [Size], [LastPurchasedDate], [TimesPurchased], "
    "[Category] FROM Product ");

// Fields are looked up by column name, so a query read here must select everything in Columns.
Row readRow(ado::Recordset& rs) {
    Row row;
    row.id = rs.Long(QStringLiteral("ID"));
    row.name = rs.TextOrEmpty(QStringLiteral("Name"));
    row.manufacturer = rs.TextOrEmpty(QStringLiteral("Manufacturer"));
    row.quantity = rs.TextOrEmpty(QStringLiteral("lastpurchasedquantity"));
    row.size = rs.TextOrEmpty(QStringLiteral("Size"));
    row.purchased = rs.TextOrEmpty(QStringLiteral("LastPurchasedDate"));
    row.timesPurchased = rs.IsNull(QStringLiteral("TimesPurchased")) ? 0 : rs.Long(QStringLiteral("TimesPurchased"));
    row.category = rs.TextOrEmpty(QStringLiteral("Category"));
    return row;
}

}  // namespace

// The check and the update share one transaction, so the date compared is the date replaced. An
// early return leaves only the lambda, with nothing written; storedNow is filled only for
// ChangedElsewhere and may be null.
Removal RemoveShown(qint64 productId, const QString& shown, QString* storedNow) {
    Removal result = Removal::Removed;
    ado::InTransaction(cn(), [&] {
        const QVariant stored =
            cn().Scalar(QStringLiteral("SELECT ifnull([LastPurchasedDate], '') FROM Product WHERE [ID] = ?"), {productId});
        // The query turns a null date into empty text, so an invalid value means the row itself is
        // gone.
        if (!stored.isValid()) {
            result = Removal::Gone;
            return;
        }
        if (stored.toString() != shown) {
            if (storedNow) *storedNow = stored.toString();
            result = Removal::ChangedElsewhere;
            return;
        }
        // Remove Item: the product the user took out of the inventory, as the window showed it
        cn().Execute(ado::Write::Command, QStringLiteral("UPDATE Product SET [LastPurchasedDate] = ? WHERE [ID] = ?"),
                     {QStringLiteral("1950-01-01"), productId});
    });
    return result;
}

QList<Row> InventoryRows() {
    ado::Recordset rs;
    // The comparison is strict, so products set to 1950-01-01 drop out, as do those with a null
    // date.
    rs.Open(Columns + QStringLiteral("WHERE [LastPurchasedDate] > ? ORDER BY [ID]"), cn(), ado::adOpenForwardOnly,
            ado::adLockReadOnly, -1, {QStringLiteral("1950-01-01")});
    QList<Row> rows;
    for (; !rs.isEOF(); rs.MoveNext()) rows.append(readRow(rs));
    return rows;
}

QList<Row> FilteredRows(const Filter& filter) {
    QString sql = Columns + QStringLiteral("WHERE [LastPurchasedDate] BETWEEN ? AND ?");
    if (filter.lookoutOnly) sql += QStringLiteral(" AND [lookout] = 1");
    sql += QStringLiteral(" ORDER BY [ID]");
    ado::Recordset rs;
    // The last day counts whole, also for a date stored with a time of day.
    rs.Open(sql, cn(), ado::adOpenForwardOnly, ado::adLockReadOnly, -1,
            {filter.minDate.toString(Qt::ISODate), filter.maxDate.toString(Qt::ISODate) + QStringLiteral(" 23:59:59")});
    // One statement each, prepared once and run per product.
    const QString couponTest = QStringLiteral(
        "SELECT 1 FROM Coupons WHERE [Manufacturer] = ? AND [Product] = ? AND COALESCE([Size], '') = ? COLLATE NOCASE LIMIT 1");
    // COALESCE yields an expression without the column's collation, hence the explicit NOCASE; a
    // null size matches an empty one.
    const QString listTest = QStringLiteral(
        "SELECT 1 FROM ShopList WHERE [ItemName] = ? AND COALESCE([ItemManufacturer], '') = ? COLLATE NOCASE AND "
        "COALESCE([ItemSize], '') = ? COLLATE NOCASE LIMIT 1");
    QList<Row> rows;
    for (; !rs.isEOF(); rs.MoveNext()) {
        Row row = readRow(rs);
        // The two tests work in opposite ways: a missing coupon drops the row here, while a
        // shopping list match drops it below.
        if (filter.couponItemsOnly &&
            !cn().Scalar(couponTest, {row.manufacturer, row.name, row.size}).isValid())
            continue;
        if (filter.notOnShopList && cn().Scalar(listTest, {row.name, row.manufacturer, row.size}).isValid()) continue;
        rows.append(std::move(row));
    }
    return rows;
}

QString LastQuantity(qint64 productId) {
    return cn().Scalar(QStringLiteral("SELECT [lastpurchasedquantity] FROM Product WHERE [ID] = ?"), {productId}).toString();
}

QDate PurchaseDay(const QString& purchased) {
    // Days are stored as ISO text; anything else goes through the general reading.
    if (purchased.size() == 10) {
        // Ten characters need not be ISO: "12/31/2024" fails here and falls through to the general
        // parser.
        const QDate day = QDate::fromString(purchased, Qt::ISODate);
        if (day.isValid()) return day;
    }
    const QDateTime when = vb::ParseDateTime(purchased);
    return when.isValid() ? when.date() : QDate();
}

bool NeedsWarning(const QDate& purchased, const QDate& today, int inventoryDays) {
    if (!purchased.isValid()) return true;
    // Bought on March 1 with 30 days, supplies last to March 31: March 24 leaves 7 days and warns,
    // March 23 leaves 8 and does not. Past that day the count is negative and still warns.
    return today.daysTo(purchased.addDays(inventoryDays)) <= 7;
}

bool NeedsWarning(const QString& purchased, const QDate& today, int inventoryDays) {
    return NeedsWarning(PurchaseDay(purchased), today, inventoryDays);
}

}  // namespace modInventoryList
