/*
 * Inserts product and purchase rows straight into the test database and reads single values back,
 * so a spending test can set up its data in a few lines. The insert helpers hand back the row's
 * ID, which ties a purchase to its product.
 */
#pragma once
// Small fixtures of products, lists, coupons and purchases for the spending tests.
#include "platform/data/ado.h"
#include "tests/support/testenv.h"

#include <QDate>
#include <QString>
#include <QVariant>

namespace spendfixture {

// The defaults describe a product never bought: no purchases, the zero date 1899-12-30 and bar
// code "0", which ReadCurrentData treats as none. The ID has to be read before another insert on
// the connection replaces it.
inline qint64 product(TestEnv& env, const QString& name, const QString& manufacturer, const QString& size = "1 lb",
                      double cost = 0, const QString& category = "Baking") {
    env.cn().Execute(ado::Write::Import, "INSERT INTO Product (Manufacturer, Name, Size, Category, Cost, lookout, LastPurchasedDate, "
                     "TimesPurchased, Barcode) VALUES (?, ?, ?, ?, ?, 0, '1899-12-30', 0, '0')",
                     {manufacturer, name, size, category, cost});
    return env.cn().LastInsertId();
}

// For tests that need a certain ID, such as itemCosts with 40000 and 17.
inline qint64 productWithId(TestEnv& env, qint64 id, const QString& name, const QString& manufacturer,
                            const QString& size = "1 lb") {
    env.cn().Execute(ado::Write::Import, "INSERT INTO Product (ID, Manufacturer, Name, Size, Category, Cost, lookout, LastPurchasedDate, "
                     "TimesPurchased, Barcode) VALUES (?, ?, ?, ?, 'Baking', 0, 0, '1899-12-30', 0, '0')",
                     {id, manufacturer, name, size});
    return id;
}

// The date is stored as ISO text without a time, so text order is date order. A purchase at an
// hour of the day needs its own INSERT.
inline qint64 spend(TestEnv& env, qint64 itemId, const QDate& date, double cost, const QString& store = QString(),
                    const QString& listName = QString(), qint64 couponId = 0) {
    env.cn().Execute(ado::Write::Import, "INSERT INTO SpendHistory (ItemID, ItemListDate, ItemListName, ItemListCost, ItemStore, "
                     "ItemCouponID) VALUES (?, ?, ?, ?, ?, ?)",
                     {itemId, date.toString("yyyy-MM-dd"), listName, cost, store, couponId});
    return env.cn().LastInsertId();
}

// A NULL or missing result turns into 0; use value() where that difference matters.
inline qint64 count(TestEnv& env, const QString& sql, const QVariantList& params = {}) {
    return env.cn().Scalar(sql, params).toLongLong();
}

inline QVariant value(TestEnv& env, const QString& sql, const QVariantList& params = {}) {
    return env.cn().Scalar(sql, params);
}

}  // namespace spendfixture
