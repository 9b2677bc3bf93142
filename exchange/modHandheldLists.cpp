/*
 * Summarises the saved shopping lists, keeps their synchronised mark and copies their rows to the
 * handheld's exchange database. The lists live in table ShopList, reached through
 * modConnection::cn(), while the export writes through the separate connection of a
 * clsPalmShoppingList. The export books purchases first, then clears and writes in one
 * transaction. It does not call MarkSynchronised, so setting the mark is a separate step for the
 * caller.
 */
#include "modHandheldLists.h"

#include "clsPalmShoppingList.h"
#include "core/modConnection.h"
#include "lists/clsShopList.h"
#include "platform/windows/boxguard.h"
#include "platform/data/errorreport.h"
#include "platform/data/ado.h"
#include "platform/base/vb.h"
#include "platform/data/namecolumns.h"

#include <QSet>

#include <cmath>

namespace modHandheldLists {

// Folds the rows into one entry per list in a single pass. Each name is compared with the last
// entry alone, so the ORDER BY is needed: without it, a list whose rows lay apart would appear
// several times.
QList<ExportList> ExportLists() {
    QList<ExportList> lists;
    ado::Recordset rs;
    rs.Open(QStringLiteral("SELECT [Name],[ItemQuantity],[ItemCost] FROM Shoplist ORDER BY [Name]"), modConnection::cn(),
            ado::adOpenForwardOnly, ado::adLockReadOnly);
    for (; !rs.isEOF(); rs.MoveNext()) {
        const QString name = rs.TextOrEmpty(QStringLiteral("Name"));
        if (lists.isEmpty() || !ado::SameName(lists.last().name, name)) lists.append({name});
        // Taken after the append, which may move the elements and would leave an earlier reference
        // dangling.
        ExportList& list = lists.last();
        ++list.items;
        const QString quantity = rs.TextOrEmpty(QStringLiteral("ItemQuantity"));
        // A quantity beyond any count (a typing slip such as "1e300") counts as one piece.
        const double pieces = vb::IsNumeric(quantity) ? vb::RoundHalfEven(vb::CDbl(quantity)) : 1.0;
        // The bound keeps the cast within qint64, as converting a double beyond its range is
        // undefined. "2.5" adds 2 and "3.5" adds 4, while "some" adds 1.
        list.pieces += std::fabs(pieces) < 1e15 ? qint64(pieces) : 1;
        if (!rs.IsNull(QStringLiteral("ItemCost")))
            list.cost += vb::CurrencyFromDouble(rs.Double(QStringLiteral("ItemCost")));
    }
    return lists;
}

QString CountText(qint64 count) { return vb::PadLeft(QString::number(count), 5); }

// The cost is in 1/10,000, so 125000 gives "$12.50".
QString CostText(qint64 cost) { return vb::FormatNumber(cost, QStringLiteral("$####0.00")); }

int ListRowCount(const QString& listName) {
    return modConnection::cn().Scalar(QStringLiteral("SELECT count(*) FROM ShopList WHERE [Name] = ?"), {listName}).toInt();
}

int CurrentRowCount() {
    return modConnection::cn().Scalar(QStringLiteral("SELECT count(*) FROM ShopList WHERE [IsCurrent] = 1")).toInt();
}

void MarkSynchronised(const QStringList& listNames, bool currentRows) {
    ado::Connection& cn = modConnection::cn();
    // One transaction for both kinds of mark, so a failure part way does not leave some of the
    // lists marked and others not.
    ado::InTransaction(cn, [&] {
        for (const QString& name : listNames)
            // lists marked sent to the handheld
            cn.Execute(ado::Write::Exchange, QStringLiteral("UPDATE ShopList SET [PalmSynch] = 1 WHERE [Name] = ?"), {name});
        // lists marked sent to the handheld
        if (currentRows) cn.Execute(ado::Write::Exchange, QStringLiteral("UPDATE ShopList SET [PalmSynch] = 1 WHERE [IsCurrent] = 1"));
    });
}

QStringList SynchronisedListNames() {
    QStringList names;
    ado::Recordset rs;
    rs.Open(QStringLiteral("SELECT [Name] FROM ShopList WHERE [PalmSynch] = 1 ORDER BY [Name]"),
            modConnection::cn(), ado::adOpenForwardOnly, ado::adLockReadOnly);
    for (; !rs.isEOF(); rs.MoveNext()) {
        const QString name = rs.TextOrEmpty(QStringLiteral("Name"));
        if (!ado::HoldsName(names, name)) names << name;
    }
    return names;
}

bool ExportToPalmDevice(const QString& listName, bool clearAll) {
    return ExportToPalmDevice(QStringList{listName}, clearAll);
}

// Rows are copied from the main database to the exchange database. A step that answers false rolls
// back and returns false, while an exception rolls back, is reported in the outer handler and then
// also gives false.
bool ExportToPalmDevice(const QStringList& listNames, bool clearAll, bool currentRows) {
    // Reports of the steps are shown once the exchange file's transaction has ended.
    BoxGuard::HeldNotices notices;
    try {
        clsPalmShoppingList palm;
        // A failed booking leaves purchased rows unbooked: clearing them would lose them.
        if (!palm.UpdatePVDatabase()) return false;
        ado::Connection& exchange = palm.connection();
        // Clearing and writing share this transaction, so a failed write also brings back the rows
        // that were cleared.
        exchange.BeginTrans();
        try {
            if (!palm.ClearDBRecords(clearAll)) {
                exchange.RollbackTrans();
                return false;
            }
            // IDs already written in this export. A row with ID 12 that belongs to a named list
            // and is also marked current is found by both queries, but is written once.
            QSet<qint64> written;
            // Answers false at the first row that cannot be written. It leaves the transaction
            // open, so the code calling it must roll back.
            auto writeRows = [&](const QString& sql, const QVariantList& params) -> bool {
                ado::Recordset rs;
                rs.Open(sql, modConnection::cn(), ado::adOpenForwardOnly, ado::adLockReadOnly, -1, params);
                for (; !rs.isEOF(); rs.MoveNext()) {
                    const qint64 id = rs.Long(QStringLiteral("ID"));
                    if (written.contains(id)) continue;
                    written.insert(id);
                    palm.setRecordID(id);
                    palm.setListName(rs.TextOrEmpty(QStringLiteral("Name")));
                    // A missing cost goes out as 0, which also replaces the cost set for the row
                    // before, since one palm object serves all rows.
                    palm.setItemCost(rs.IsNull(QStringLiteral("ItemCost")) ? 0.0 : rs.Double(QStringLiteral("ItemCost")));
                    palm.setListItem(rs.TextOrEmpty(QStringLiteral("ItemName")));
                    palm.setListItemCategory(rs.TextOrEmpty(QStringLiteral("ItemStyle")));
                    palm.setListItemManufacturer(rs.TextOrEmpty(QStringLiteral("ItemManufacturer")));
                    palm.setListItemQuantity(clsShopList::HandheldQuantity(rs.TextOrEmpty(QStringLiteral("ItemQuantity"))));
                    if (!palm.WriteNew()) return false;
                }
                return true;
            };
            for (const QString& name : listNames) {
                if (!writeRows(QStringLiteral("SELECT * FROM ShopList WHERE [Name] = ? ORDER BY [ID]"), {name})) {
                    exchange.RollbackTrans();
                    return false;
                }
            }
            if (currentRows &&
                !writeRows(QStringLiteral("SELECT * FROM ShopList WHERE [IsCurrent] = 1 ORDER BY [ID]"), {})) {
                exchange.RollbackTrans();
                return false;
            }
            exchange.CommitTrans();
        } catch (...) {
            // The exception may come after the transaction has ended, so it is rolled back only if
            // still open. Rethrowing hands the error to the outer handler for its report.
            if (exchange.inTransaction()) exchange.RollbackTrans();
            throw;
        }
        return true;
    } catch (const std::exception& e) {
        ErrorReport::Show(e, QStringLiteral("ShopList.ExportToPalmDevice"));
        return false;
    }
}

}  // namespace modHandheldLists
