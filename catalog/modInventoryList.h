#pragma once
// The household inventory as the inventory window lists it: the products whose last purchase
// lies after 1 January 1950, or those a filter picks by purchase date range, look-out mark,
// an exact coupon and absence from every shopping list. Dates reach SQL as ISO text.
#include <QDate>
#include <QList>
#include <QString>

namespace modInventoryList {

struct Row {
    qint64 id = 0;
    QString name, manufacturer, quantity, size, category;
    QString purchased;  // LastPurchasedDate as stored
    qint64 timesPurchased = 0;
};

struct Filter {
    QDate minDate, maxDate;  // both included
    bool lookoutOnly = false;
    bool couponItemsOnly = false;  // a coupon of the same manufacturer, name and size
    bool notOnShopList = false;    // no row of any list with the same name, manufacturer and size
};

// Every product in the inventory, in table order. Failures reach the caller.
QList<Row> InventoryRows();
// The products the filter keeps, in table order; they need not be in the inventory. Failures
// reach the caller.
QList<Row> FilteredRows(const Filter& filter);
// The product's last purchased quantity as stored; "" when there is no such product.
QString LastQuantity(qint64 productId);

// A product is about to run out: its purchase date plus the inventory days lies 7 days or
// fewer after today (or has passed). A text that is no date counts as running out.
bool NeedsWarning(const QString& purchased, const QDate& today, int inventoryDays);
bool NeedsWarning(const QDate& purchased, const QDate& today, int inventoryDays);
// The stored purchase date as a day; invalid when the text is no date.
QDate PurchaseDay(const QString& purchased);

// Remove Item: takes the product out of the inventory only where its purchase date is still the
// one the window showed (shown, as stored), looked at and written in one transaction. A purchase
// recorded elsewhere since is not written over: ChangedElsewhere, with the date as stored now in
// storedNow, for the window to ask about (and call again with that date when the user agrees).
// Failures reach the caller.
enum class Removal { Removed, Gone, ChangedElsewhere, Failed /* a failure its caller reported */ };
Removal RemoveShown(qint64 productId, const QString& shown, QString* storedNow = nullptr);

}  // namespace modInventoryList
