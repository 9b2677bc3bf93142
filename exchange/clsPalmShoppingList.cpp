#include "clsPalmShoppingList.h"
#include "modExchangeDatabase.h"

#include "catalog/clsProduct.h"
#include "platform/msgbox.h"
#include "spending/clsSpendHistory.h"
#include "platform/errorreport.h"
#include "platform/vb.h"

#include <QDate>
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
        m_cn->Execute(allRows ? QStringLiteral("DELETE FROM [List]")
                              : QStringLiteral("DELETE FROM [List] WHERE [ListItemPurchased] = 1"));
        return true;
    });
}

bool clsPalmShoppingList::WriteNew() {
    return ErrorReport::Run(QStringLiteral("PalmShoppingList.WriteNew"), false, [&]() -> bool {
        m_cn->Execute(QStringLiteral("INSERT INTO [List] ([ID],[ListName],[ListItemQuantity],[ListItemManufacturer],"
                                     "[ListItem],[ListItemCategory],[ListItemPurchased],[ItemCost],[ItemPurchaseDate]) "
                                     "VALUES (?,?,?,?,?,?,0,?,?)"),
                      {m_recordId, m_listName, m_quantity, m_manufacturer, m_item, m_category, m_cost,
                       vb::IsoDate(QDate::currentDate())});
        return true;
    });
}

bool clsPalmShoppingList::UpdatePVDatabase() {
    struct Bought {
        qint64 rowid;
        QString listName, manufacturer, item;
        double cost;
        QDate date;
    };
    return ErrorReport::Run(QStringLiteral("PalmShoppingList.UpdatePVDatabase"), false, [&]() -> bool {
        QVector<Bought> rows;
        {
            ado::Recordset rs;
            rs.Open(QStringLiteral("SELECT rowid AS RowKey, * FROM [List] WHERE [ListItemPurchased] = 1 ORDER BY rowid"),
                    *m_cn, ado::adOpenForwardOnly, ado::adLockReadOnly);
            for (; !rs.isEOF(); rs.MoveNext())
                rows.append({rs.Long(QStringLiteral("RowKey")), rs.TextOrEmpty(QStringLiteral("ListName")),
                             rs.TextOrEmpty(QStringLiteral("ListItemManufacturer")), rs.TextOrEmpty(QStringLiteral("ListItem")),
                             rs.IsNull(QStringLiteral("ItemCost")) ? 0.0 : rs.Double(QStringLiteral("ItemCost")),
                             vb::ParseDate(rs.TextOrEmpty(QStringLiteral("ItemPurchaseDate")))});
        }
        clsProduct product;
        clsSpendHistory spend;
        for (const Bought& row : rows) {
            const qint64 itemId = product.GetItemID(row.item, row.manufacturer, QString());
            if (itemId == -1) {
                MsgBox(QStringLiteral("The Product, ") + row.manufacturer + QStringLiteral("'s ") + row.item +
                           QStringLiteral(" is no longer listed in the Produst Database and will not be processed."),
                       vbInformation, QStringLiteral("Missing Product"));
                continue;
            }
            // The row leaves the exchange table together with its booking, so a failure half
            // way neither loses a purchase to the clearing nor books one twice.
            m_cn->BeginTrans();
            try {
                m_cn->Execute(QStringLiteral("DELETE FROM [List] WHERE rowid = ?"), {row.rowid});
                spend.setItemID(itemId);
                spend.setItemListCost(row.cost);
                spend.setItemListDate(row.date);
                spend.setItemListName(row.listName);
                spend.setItemStore(QString());
                const qint64 spendId = spend.AddRecord();  // reports its own failure
                if (spendId == 0) {
                    m_cn->RollbackTrans();
                    return false;
                }
                try {
                    m_cn->CommitTrans();
                } catch (...) {
                    spend.DeleteID(spendId);
                    throw;
                }
            } catch (...) {
                m_cn->RollbackTrans();
                throw;
            }
        }
        return true;
    });
}
