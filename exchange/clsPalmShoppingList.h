#pragma once
// clsPalmShoppingList: the record class of table List of the handheld exchange database
// Shoplist.mdb, which lies in the common application-data folder. The handheld's own
// synchronisation software carries its rows to and from the handheld.
//
// Unlike the other record classes it keeps a connection of its own to Shoplist.mdb, opened when
// the object is made (the file is laid down from the exchange script when missing) and closed
// with it. Setters stage the next row; WriteNew appends it.
#include "platform/data/ado.h"

#include <QString>
#include <memory>

class clsPalmShoppingList {
public:
    // Opens (and when missing creates) Shoplist.mdb; a failure throws.
    clsPalmShoppingList();
    ~clsPalmShoppingList();
    clsPalmShoppingList(const clsPalmShoppingList&) = delete;
    clsPalmShoppingList& operator=(const clsPalmShoppingList&) = delete;

    // The exchange database's file.
    static QString DatabasePath();
    // The object's own connection (callers group its changes in one transaction).
    ado::Connection& connection() { return *m_cn; }

    // ---- staged values for WriteNew
    void setRecordID(qint64 value) { m_recordId = value; }
    void setListName(const QString& value) { m_listName = value; }
    void setListItemQuantity(qint64 value) { m_quantity = value; }
    // Empty or blank stages "Any".
    void setListItemManufacturer(const QString& value);
    void setListItem(const QString& value) { m_item = value; }
    void setListItemCategory(const QString& value) { m_category = value; }
    void setItemCost(double value) { m_cost = value; }

    // Deletes every row (allRows) or the rows marked purchased. False after a reported failure.
    bool ClearDBRecords(bool allRows);
    // Appends a row from the staged values, not purchased, dated today. False after a reported
    // failure.
    bool WriteNew();
    // Books the rows marked purchased into the main database as purchases, each row leaving
    // the table in the same commit as its booking (the exchange file is attached to the suite's
    // connection for it). False after a reported failure (rows booked so far are gone).
    bool UpdatePVDatabase();

private:
    std::unique_ptr<ado::Connection> m_cn;
    qint64 m_recordId = 0;
    qint64 m_quantity = 0;
    QString m_listName, m_manufacturer, m_item, m_category;
    double m_cost = 0;
};
