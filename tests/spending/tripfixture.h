/*
 * Adds shopping list rows, coupons and the trivial items file to the spending fixtures. Its fixed
 * size and category equal the defaults of product(), so rows made by both can describe the same
 * item.
 */
#pragma once
// A current shopping list for the trip tests.
#include "tests/spending/spendfixture.h"

#include <QFile>

namespace spendfixture {

// IsCurrent is set to 1 in the statement, so this makes current rows only. The cost is a QVariant,
// so a test can store NULL or text as well as a number, and the dates go in exactly as given.
inline qint64 listRow(TestEnv& env, const QString& list, const QString& item, const QString& manufacturer,
                      const QVariant& cost, const QString& dates, qint64 couponId = 0, const QString& store = "Any",
                      const QString& quantity = "2", const QString& isle = "1", int order = 0) {
    env.cn().Execute(ado::Write::Import, "INSERT INTO ShopList (Name, Store, Dates, ItemName, ItemQuantity, ItemManufacturer, ItemSize, "
                     "ItemStyle, ItemCost, CouponID, IsCurrent, ShopOrder, ShopIsle) "
                     "VALUES (?, ?, ?, ?, ?, ?, '1 lb', 'Baking', ?, ?, 1, ?, ?)",
                     {list, store, dates, item, quantity, manufacturer, cost, couponId, order, isle});
    return env.cn().LastInsertId();
}

// The owner is stored as the OwnerList text; the returned ID can be passed to listRow() or spend()
// as their couponId.
inline qint64 coupon(TestEnv& env, const QString& owner, const QString& product = "Flour") {
    env.cn().Execute(ado::Write::Import, "INSERT INTO Coupons (Manufacturer, Product, Size, OwnerList) VALUES ('Acme', ?, '1 lb', ?)",
                     {product, owner});
    return env.cn().LastInsertId();
}

// Replaces any earlier content. The bytes are written unchanged, so the caller supplies the line
// ends, and the file is closed on return, ready for the code under test.
inline void trivialItems(TestEnv& env, const QByteArray& content) {
    QFile f(env.folder() + "/TrivialItem.lis");
    f.open(QIODevice::WriteOnly);
    f.write(content);
}

}  // namespace spendfixture
