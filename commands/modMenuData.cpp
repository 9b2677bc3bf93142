/*
 * Answers small questions for menu commands over the program's shared connection: two functions
 * read ShopList, one reads Messages, and none keeps anything between calls.
 */
#include "commands/modMenuData.h"

#include "core/modConnection.h"
#include "platform/data/ado.h"
#include "platform/data/namecolumns.h"

namespace modMenuData {

int CurrentRowCount(const QString& store) {
    return modConnection::cn()
        .Scalar(QStringLiteral("SELECT COUNT(*) FROM ShopList WHERE [IsCurrent] = 1 AND [Store] = ?"), {store})
        .toInt();
}

// Equal names must arrive next to each other for the comparison with the last one collected to be
// enough: Corner, corner, Market gives Corner, Market. Without the ORDER BY a store could be
// listed twice.
QStringList StoresOfAllLists() {
    ado::Recordset rows;
    rows.Open(QStringLiteral("SELECT [Store] FROM ShopList ORDER BY [Store]"), modConnection::cn());
    QStringList stores;
    // Walked in store order: a name that differs from the one collected last is a new store.
    while (!rows.isEOF()) {
        const QString store = rows.TextOrEmpty(QStringLiteral("Store"));
        if (stores.isEmpty() || !ado::SameName(stores.last(), store)) stores << store;
        rows.MoveNext();
    }
    rows.Close();
    return stores;
}

StoredMessage FindMessage(const QString& title) {
    ado::Recordset rows;
    rows.Open(QStringLiteral("SELECT [Date], [Body] FROM Messages WHERE [Title] = ?"), modConnection::cn(),
              ado::adOpenKeyset, ado::adLockReadOnly, -1, {title});
    StoredMessage message;
    // Only the first row returned is read; with no row, found stays false and both texts stay
    // empty.
    if (!rows.isEOF()) {
        message.found = true;
        message.date = rows.TextOrEmpty(QStringLiteral("Date"));
        message.body = rows.TextOrEmpty(QStringLiteral("Body"));
    }
    rows.Close();
    return message;
}

}  // namespace modMenuData
