#include "clsPalmShoppingList.h"
#include "modExchangeDatabase.h"

#include "catalog/clsProduct.h"
#include "core/modConnection.h"
#include "platform/windows/boxguard.h"
#include "platform/windows/msgbox.h"
#include "spending/clsSpendHistory.h"
#include "platform/data/errorreport.h"
#include "platform/data/namecolumns.h"
#include "platform/base/vb.h"

#include <QDate>
#include <exception>
#include <QVector>

QString clsPalmShoppingList::DatabasePath() { return modExchangeDatabase::Path(QStringLiteral("Shoplist.mdb")); }

clsPalmShoppingList::clsPalmShoppingList() : m_cn(std::make_unique<ado::Connection>()) {
    modExchangeDatabase::Open(*m_cn, QStringLiteral("Shoplist.mdb"));
}

clsPalmShoppingList::~clsPalmShoppingList() = default;

void clsPalmShoppingList::setListItemManufacturer(const QString& value) {
    m_manufacturer = value.trimmed().isEmpty() ? QStringLiteral("Any") : value;
}

bool clsPalmShoppingList::ClearDBRecords(bool allRows) {
    return ErrorReport::Run(QStringLiteral("PalmShoppingList.ClearDBRecords"), false, [&]() -> bool {
        // the handheld's list file
        m_cn->Execute(ado::Write::Exchange, allRows ? QStringLiteral("DELETE FROM [List]")
                              : QStringLiteral("DELETE FROM [List] WHERE [ListItemPurchased] = 1"));
        return true;
    });
}

bool clsPalmShoppingList::WriteNew() {
    return ErrorReport::Run(QStringLiteral("PalmShoppingList.WriteNew"), false, [&]() -> bool {
        // the handheld's list file
        m_cn->Execute(ado::Write::Exchange, QStringLiteral("INSERT INTO [List] ([ID],[ListName],[ListItemQuantity],[ListItemManufacturer],"
                                     "[ListItem],[ListItemCategory],[ListItemPurchased],[ItemCost],[ItemPurchaseDate]) "
                                     "VALUES (?,?,?,?,?,?,0,?,?)"),
                      {m_recordId, m_listName, m_quantity, m_manufacturer, m_item, m_category, m_cost,
                       vb::IsoDate(QDate::currentDate())});
        return true;
    });
}

bool clsPalmShoppingList::UpdatePVDatabase() {
    // Reports of the steps are shown once the booking's transaction has ended.
    BoxGuard::HeldNotices notices;
    struct Bought {
        qint64 rowid;
        QString listName, manufacturer, item;
        double cost;
        QDate date;
        qint64 itemId;
    };
    return ErrorReport::Run(QStringLiteral("PalmShoppingList.UpdatePVDatabase"), false, [&]() -> bool {
        QVector<Bought> rows;
        {
            ado::Recordset rs;
            rs.Open(QStringLiteral("SELECT rowid AS RowKey, * FROM [List] WHERE [ListItemPurchased] = 1 ORDER BY rowid"),
                    *m_cn, ado::adOpenForwardOnly, ado::adLockReadOnly);
            // Names as they are stored: the product is found as the catalogue holds it, and the
            // spending names the list as the lists do.
            for (; !rs.isEOF(); rs.MoveNext())
                rows.append({rs.Long(QStringLiteral("RowKey")), ado::TrimmedName(rs.TextOrEmpty(QStringLiteral("ListName"))),
                             ado::TrimmedName(rs.TextOrEmpty(QStringLiteral("ListItemManufacturer"))),
                             ado::TrimmedName(rs.TextOrEmpty(QStringLiteral("ListItem"))),
                             rs.IsNull(QStringLiteral("ItemCost")) ? 0.0 : rs.Double(QStringLiteral("ItemCost")),
                             vb::ParseDate(rs.TextOrEmpty(QStringLiteral("ItemPurchaseDate"))), -1});
        }
        // The products are looked up, and the missing ones told, before the files are locked:
        // no box waits for the user while other programs wait for the database.
        QVector<Bought> found;
        {
            clsProduct product;
            for (Bought& row : rows) {
                row.itemId = product.GetItemID(row.item, row.manufacturer, QString());
                if (row.itemId == -1) {
                    MsgBox(QStringLiteral("The Product, ") + row.manufacturer + QStringLiteral("'s ") + row.item +
                               QStringLiteral(" is no longer listed in the Produst Database and will not be processed."),
                           vbInformation, QStringLiteral("Missing Product"));
                    continue;
                }
                found.append(row);
            }
        }
        if (found.isEmpty()) return true;

        // Each row leaves the exchange table in the same transaction of the suite's connection
        // that books it, the exchange file attached to it: SQLite commits both files or neither,
        // so a crash can leave a purchase pending but never booked and still pending.
        ado::Connection& cn = modConnection::cn();
        const QString exchange = QStringLiteral("PalmExchange");
        modExchangeDatabase::Attachment attached(cn, m_cn->filePath(), exchange);
        const QString remove = QStringLiteral("DELETE FROM [") + exchange +
                               QStringLiteral("].[List] WHERE rowid = ? AND [ListItemPurchased] = 1");
        clsSpendHistory spend;
        bool complete = true;
        std::exception_ptr failure;
        cn.BeginTrans();
        try {
            for (const Bought& row : std::as_const(found)) {
                // A savepoint per row: a failure keeps the rows booked before it.
                cn.BeginTrans();
                try {
                    // Gone or no longer purchased: another program has booked it meanwhile.
                    if (cn.Execute(ado::Write::Exchange, remove, {row.rowid}) == 0) {
                        cn.CommitTrans();
                        continue;
                    }
                    spend.setItemID(row.itemId);
                    spend.setItemListCost(row.cost);
                    spend.setItemListDate(row.date);
                    spend.setItemListName(row.listName);
                    spend.setItemStore(QString());
                    if (spend.AddRecord() == 0) {  // reports its own failure
                        cn.RollbackTrans();
                        complete = false;
                        break;
                    }
                    cn.CommitTrans();
                } catch (...) {
                    cn.RollbackTrans();
                    failure = std::current_exception();
                    break;
                }
            }
            // SQLite ends the whole transaction itself after some failures; then nothing stays.
            if (cn.inTransaction()) cn.CommitTrans();
        } catch (...) {
            if (cn.inTransaction()) cn.RollbackTrans();
            throw;
        }
        if (failure) std::rethrow_exception(failure);
        return complete;
    });
}
