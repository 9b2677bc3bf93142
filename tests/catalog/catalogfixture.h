/*
 * Writes single rows straight into the tables with bound values, going past the record classes, so
 * that a test's starting state doesn't depend on the code it checks. The ID that product() returns
 * is what spend() takes, and count() reads the outcome back.
 */
#pragma once
// Small catalogue fixtures for the record-class tests.
#include "platform/data/ado.h"
#include "tests/support/testenv.h"

#include <QDate>
#include <QString>
#include <QVariant>

namespace catalogfixture {

// Inserts a product and gives its ID; date "" leaves LastPurchasedDate empty.
inline qint64 product(TestEnv& env, const QString& name, const QString& manufacturer = QStringLiteral("Acme"),
                      const QString& size = QStringLiteral("1 lb"), const QString& category = QStringLiteral("Dry"),
                      const QString& date = QString()) {
    env.cn().Execute(ado::Write::Import, QStringLiteral("INSERT INTO Product (Manufacturer, Name, Size, Category, LastPurchasedDate, Cost) "
                                    "VALUES (?, ?, ?, ?, ?, 1.25)"),
                     {manufacturer, name, size, category, date.isEmpty() ? QVariant() : QVariant(date)});
    // Must directly follow the insert, as another insert on this connection would change the
    // value.
    return env.cn().LastInsertId();
}

// The date is stored as ISO text, such as 2026-03-01, which sorts in date order. Tests also pass
// IDs that have no product behind them.
inline void spend(TestEnv& env, qint64 itemId, const QDate& date, double cost, const QString& store) {
    env.cn().Execute(ado::Write::Import, QStringLiteral("INSERT INTO SpendHistory (ItemID, ItemListDate, ItemListCost, ItemStore) "
                                    "VALUES (?, ?, ?, ?)"),
                     {itemId, date.toString(Qt::ISODate), cost, store});
}

inline void listRow(TestEnv& env, const QString& list, const QString& item) {
    env.cn().Execute(ado::Write::Import, QStringLiteral("INSERT INTO ShopList (Name, ItemName, IsCurrent) VALUES (?, ?, 1)"), {list, item});
}

inline long long count(TestEnv& env, const QString& sql, const QVariantList& params = {}) {
    return env.cn().Scalar(sql, params).toLongLong();
}

}  // namespace catalogfixture
