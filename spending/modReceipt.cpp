/*
 * Serves the pending rows of SpendHistory, which stand for purchases not yet reconciled with a
 * receipt. The list names come from one grouped query; a chosen name then leads to its rows,
 * joined to their products. Reading a list also tidies it, since rows whose product is gone are
 * deleted. The coupon functions work apart from this: a link is checked as text before a coupon is
 * deleted by its number.
 */
#include "modReceipt.h"

#include "core/modConnection.h"
#include "platform/data/ado.h"

#include <QRegularExpression>

namespace modReceipt {

QStringList PendingListNames() {
    ado::Recordset rs;
    // Grouping on the NOCASE column gives each name once; its first row gives the name as written
    // (SQLite takes a bare column from the row of the MIN) and its place.
    rs.Open(QStringLiteral("SELECT [ItemListName], MIN([SpendID]) AS FirstRow FROM SpendHistory "
                           "WHERE [ItemListName] <> '' GROUP BY [ItemListName] ORDER BY FirstRow"),
            modConnection::cnDatabase(), ado::adOpenForwardOnly, ado::adLockReadOnly);
    QStringList names;
    while (!rs.isEOF()) {
        names << rs.TextOrEmpty(QStringLiteral("ItemListName"));
        rs.MoveNext();
    }
    rs.Close();
    return names;
}

// The LEFT JOIN keeps rows with no product, so they can be recognised by a Null ProductID and
// removed. An empty list name gives no rows, even if some rows have an empty name.
QVector<PendingRow> PendingRows(const QString& listName) {
    ado::Connection& cn = modConnection::cnDatabase();
    ado::Recordset rs;
    rs.Open(QStringLiteral("SELECT s.[SpendID], s.[ItemID], s.[ItemListCost], s.[ItemStore], s.[ItemCouponID], "
                           "p.[ID] AS ProductID, p.[Name], p.[Manufacturer], p.[Size] FROM SpendHistory s "
                           "LEFT JOIN Product p ON p.[ID] = s.[ItemID] WHERE s.[ItemListName] = ? AND s.[ItemListName] <> '' "
                           "ORDER BY s.[SpendID]"),
            cn, ado::adOpenForwardOnly, ado::adLockReadOnly, -1, {listName});
    QVector<PendingRow> rows;
    // Deleting waits until the recordset is closed, so the table is not changed while it is being
    // read.
    QVector<qint64> orphans;
    while (!rs.isEOF()) {
        PendingRow row;
        row.spendId = rs.Long(QStringLiteral("SpendID"));
        if (rs.IsNull(QStringLiteral("ProductID"))) {
            orphans << row.spendId;
            rs.MoveNext();
            continue;
        }
        row.itemId = rs.Long(QStringLiteral("ItemID"));
        row.name = rs.TextOrEmpty(QStringLiteral("Name"));
        row.manufacturer = rs.TextOrEmpty(QStringLiteral("Manufacturer"));
        row.size = rs.TextOrEmpty(QStringLiteral("Size"));
        row.cost = rs.IsNull(QStringLiteral("ItemListCost")) ? 0.0 : rs.Double(QStringLiteral("ItemListCost"));
        row.store = rs.TextOrEmpty(QStringLiteral("ItemStore"));
        row.couponLink = rs.IsNull(QStringLiteral("ItemCouponID")) ? 0 : rs.Long(QStringLiteral("ItemCouponID"));
        rows << row;
        rs.MoveNext();
    }
    rs.Close();
    // a receipt's pending rows dropped once booked
    for (qint64 id : orphans) cn.Execute(ado::Write::Booking, QStringLiteral("DELETE FROM SpendHistory WHERE [SpendID] = ?"), {id});
    return rows;
}

bool IsCouponLink(const QString& link) {
    static const QRegularExpression whole(QStringLiteral("^\\s*\\d+\\s*$"));
    // " 12 " passes, while "0", "-3" and "12a" do not. A number too large for 64 bits converts to
    // 0 and is refused as well.
    return whole.match(link).hasMatch() && link.trimmed().toLongLong() > 0;
}

void UseUpCoupon(const QString& link) {
    if (!IsCouponLink(link)) return;
    // a coupon used on a purchase
    modConnection::cnDatabase().Execute(ado::Write::Booking, QStringLiteral("DELETE FROM Coupons WHERE [ID] = ?"), {link.trimmed().toLongLong()});
}

}  // namespace modReceipt
