/*
 * Gives the coupon tests a row to insert with ready defaults, plus short helpers for relative
 * dates and counts.
 */
#pragma once
// Small coupon fixtures for the coupon tests.
#include "platform/data/ado.h"
#include "platform/base/vb.h"
#include "tests/support/testenv.h"

#include <QDate>
#include <QString>
#include <QVariant>

namespace couponfixture {

struct Coupon {
    QString manufacturer = QStringLiteral("Acme");
    QString product = QStringLiteral("Soup");
    // A QVariant, so that a test can store NULL, which differs from an empty size.
    QVariant size = QStringLiteral("10 oz");
    QString value = QStringLiteral("0.50");
    QString expiration = QStringLiteral("Never");
    qint64 id = 0;  // 0: the database gives one
    bool marked = false;
};

// An id of 0 is bound as NULL, which lets the database number the row. Returns the ID either way.
inline qint64 coupon(TestEnv& env, const Coupon& c) {
    env.cn().Execute(ado::Write::Import, QStringLiteral("INSERT INTO Coupons (ID, Manufacturer, Product, Size, Value, DiscountDouble, "
                                    "Expiration, Quantity, Category, Store, MarkForPurge) "
                                    "VALUES (?, ?, ?, ?, ?, '1', ?, '1', 'Soups', ' ', ?)"),
                     {c.id ? QVariant(c.id) : QVariant(), c.manufacturer, c.product, c.size, c.value, c.expiration,
                      c.marked ? 1 : 0});
    return env.cn().LastInsertId();
}

inline QString day(int offset) { return vb::IsoDate(QDate::currentDate().addDays(offset)); }

// NULL or a missing row reads as 0, so this cannot tell them from a real zero.
inline long long count(TestEnv& env, const QString& sql, const QVariantList& params = {}) {
    return env.cn().Scalar(sql, params).toLongLong();
}

}  // namespace couponfixture
