#pragma once
// clsSpendHistory: the record class of table SpendHistory, one row per recorded purchase of a
// product (ItemID = Product.ID). Setters only stage a value for the next AddRecord and keep it
// for later ones; getters read the current row of the recordset opened by OpenDB.
//
// Errors: PurgeExpired and AddRecord show the error report ending ". (Occurring in
// SpendHistory.<operation>)" and give their default; OpenDB, the getters and the walk let a
// failure reach the caller.
#include "core/RecordClass.h"

#include <QDate>
#include <QString>

class clsSpendHistory : public RecordClass {
public:
    clsSpendHistory();
    ~clsSpendHistory() override;

    // ---- properties (getter reads the current row, setter stages)
    qint64 ItemID() const;
    void setItemID(qint64 value) { m_itemId = value; }
    QDate ItemListDate() const;
    void setItemListDate(const QDate& value) { m_itemListDate = value; }
    QString ItemListName() const;
    void setItemListName(const QString& value) { m_itemListName = value; }
    double ItemListCost() const;
    void setItemListCost(double value) { m_itemListCost = value; }
    QString ItemStore() const;
    void setItemStore(const QString& value) { m_itemStore = value; }
    qint64 CouponID() const;  // column ItemCouponID
    void setCouponID(qint64 value) { m_couponId = value; }

    // The walk is RecordClass's OpenDB, dbEOF (EOF is a C macro), MoveNext and CloseDB.

    // Mode 1 with a product (productId > 0): when the product has any cost history, asks
    // whether to delete it; No deletes nothing and gives False, Yes deletes all of it. Any other
    // call deletes, without asking, the rows dated before today less the CostHistoryMonths
    // setting (only the product's rows when productId > 0). True when nothing was declined.
    bool PurgeExpired(int mode, qint64 productId);
    // Appends one row from the staged values.
    void AddRecord();

private:
    qint64 m_itemId = 0;
    QDate m_itemListDate = QDate(1899, 12, 30);
    QString m_itemListName;
    double m_itemListCost = 0;
    QString m_itemStore;
    qint64 m_couponId = 0;
};
