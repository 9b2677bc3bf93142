/*
 * Reads and changes store and shopping list data for faxing, and picks a printer to fax through.
 * The queries and the update work on the connection from modConnection::cnDatabase(), with names
 * and numbers passed as parameters. Nothing is kept between calls, so each call reads the tables
 * or the printer names afresh.
 */
#include "modFax.h"

#include "core/modConnection.h"
#include "platform/data/ado.h"
#include "platform/reports/report.h"
#include "platform/data/namecolumns.h"

namespace modFax {

QStringList StoreNames() {
    ado::Recordset rs;
    rs.Open(QStringLiteral("SELECT [Name] FROM Store ORDER BY [Name]"), modConnection::cnDatabase(),
            ado::adOpenForwardOnly, ado::adLockReadOnly);
    QStringList names;
    while (!rs.isEOF()) {
        const QString name = rs.TextOrEmpty(QStringLiteral("Name"));
        if (!ado::HoldsName(names, name)) names << name;
        rs.MoveNext();
    }
    return names;
}

QStringList ShoppingListNames() {
    ado::Recordset rs;
    rs.Open(QStringLiteral("SELECT [Name] FROM ShopList ORDER BY [Name]"), modConnection::cnDatabase(),
            ado::adOpenForwardOnly, ado::adLockReadOnly);
    // Starting with "Current" also keeps a saved list of that name from being added a second time.
    QStringList names{QStringLiteral("Current")};
    while (!rs.isEOF()) {
        const QString name = rs.TextOrEmpty(QStringLiteral("Name"));
        if (!ado::HoldsName(names, name)) names << name;
        rs.MoveNext();
    }
    return names;
}

bool StoreFaxNumber(const QString& store, QString& faxNumber) {
    ado::Recordset rs;
    rs.Open(QStringLiteral("SELECT [FaxNumber] FROM Store WHERE [Name] = ?"), modConnection::cnDatabase(),
            ado::adOpenForwardOnly, ado::adLockReadOnly, -1, {store});
    // Without a row, faxNumber keeps what the caller had in it. A store that has no number still
    // answers true.
    if (rs.isEOF()) return false;
    faxNumber = rs.TextOrEmpty(QStringLiteral("FaxNumber"));
    return true;
}

QString FaxDevice() {
    // The order of PrinterNames() decides between several matches.
    for (const QString& name : report::PrintService::PrinterNames())
        if (name.toUpper().contains(QLatin1String("FAX"))) return name;
    return QString();
}

void SetStoreFaxNumber(const QString& store, const QString& faxNumber) {
    // the fax number the user typed, none shown
    modConnection::cnDatabase().Execute(ado::Write::Command, QStringLiteral("UPDATE Store SET [FaxNumber] = ? WHERE [Name] = ?"),
                                        {faxNumber, store});
}

}  // namespace modFax
