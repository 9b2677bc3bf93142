#pragma once
// What the receipt window reads and writes besides clsSpendHistory: the names of pending lists,
// a list's pending rows with their products, and the coupons a reconciled purchase used up.
#include <QString>
#include <QStringList>
#include <QVector>

namespace modReceipt {

// Names with pending rows, each once whatever its letter case, in the order they first appear.
// Throws on a failure.
QStringList PendingListNames();

struct PendingRow {
    qint64 spendId = 0;
    qint64 itemId = 0;
    QString name, manufacturer, size;
    double cost = 0;
    QString store;
    qint64 couponLink = 0;  // 0 when none (Null counts as none)
};
// The pending rows of one list in table order. A row whose product has been deleted since the
// trip is deleted on the spot and not given back. Throws on a failure.
QVector<PendingRow> PendingRows(const QString& listName);

// A coupon link names a coupon when it is a whole number above 0.
bool IsCouponLink(const QString& link);
// Deletes the coupon a bought item used; a link that names none changes nothing. Throws on a failure.
void UseUpCoupon(const QString& link);

}  // namespace modReceipt
