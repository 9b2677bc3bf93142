#pragma once
// clsSpendHistory: the record class of table SpendHistory, one row per recorded purchase of a
// product (ItemID = Product.ID). A row whose ItemListName is not empty is pending: it came from
// a printed list and waits for the receipt window. Setters only stage a value for the next
// AddRecord (SpendID stages the row the row-by-key members work on); getters read the current
// row of the recordset opened by OpenDB.
//
// Errors: the operations show the error report ending ". (Occurring in SpendHistory.<operation>)"
// and give their default; OpenDB, the getters and the walk let a failure reach the caller.
#include "core/LoadedRecord.h"
#include "core/RecordClass.h"

#include <QDate>
#include <QString>

class clsSpendHistory : public RecordClass {
public:
    clsSpendHistory();
    ~clsSpendHistory() override;

    // ---- properties (getter reads the current row, setter stages)
    qint64 SpendID() const;
    void setSpendID(qint64 value) { m_spendId = value; }
    qint64 ItemID() const;
    void setItemID(qint64 value) { m_itemId = value; }
    QDate ItemListDate() const;
    void setItemListDate(const QDate& value) { m_itemListDate = value; }
    QString ItemListName() const;
    void setItemListName(const QString& value) { m_itemListName = value; }
    double ItemListCost() const;
    void setItemListCost(double value) { m_itemListCost = value; }
    QString ItemStore() const;  // "" when Null
    void setItemStore(const QString& value) { m_itemStore = value; }
    qint64 CouponID() const;  // column ItemCouponID; 0 when Null
    void setCouponID(qint64 value) { m_couponId = value; }

    // The walk is RecordClass's OpenDB, dbEOF (EOF is a C macro), MoveNext and CloseDB.

    // Mode 1 with a product (productId > 0): when the product has any cost history, asks
    // whether to delete it; No deletes nothing and gives False, Yes deletes all of it. Any other
    // call deletes, without asking, the rows dated before today less the CostHistoryMonths
    // setting (only the product's rows when productId > 0). True when nothing was declined.
    bool PurgeExpired(int mode, qint64 productId);
    // The two halves of mode 1, for a product's delete, whose question comes before its
    // transaction: the question (true when there is no history or the answer is Yes), then
    // the deletion of all of the product's history without a question.
    bool AskPurgeProduct(qint64 productId);
    bool PurgeProduct(qint64 productId);
    // The first day that survives a purge on the given day: that day less the given months.
    static QDate PurgeCutOff(const QDate& today, int months);
    // Appends one row from the staged values; gives the new row's SpendID, 0 on failure.
    qint64 AddRecord();
    // True when at least one row is pending under this list name.
    bool ListExists(const QString& listName);
    // Deletes the row with this SpendID; True when done.
    bool DeleteID(qint64 spendId);
    // The row of the staged SpendID: its cost, and its date unless purchaseDate is null or the
    // zero date (then the row keeps its date). A missing row is reported, nothing changes.
    void UpdateItemCost(double cost, const QDate& purchaseDate);
    void UpdateItemStore(const QString& store);
    // Empties ItemListName of the staged row: it is no longer pending.
    void FinalizeUpdate();

    // Products of exactly that name (letter case ignored) have two or more purchases with a
    // store and a cost.
    bool MultiplePricePoints(const QString& name);

    static QDate ZeroDate() { return QDate(1899, 12, 30); }

    // ---- the receipt window's rows, saved as loaded (failures reach the caller)
    // A row's ItemID, ItemListDate, ItemListName, ItemListCost, ItemStore and ItemCouponID as
    // loaded: of every pending row of a list, or of one row (not loaded when there is none).
    static QList<LoadedRecord> PendingRecords(const QString& listName);
    static LoadedRecord PendingRecord(qint64 spendId);
    struct Reconciled {
        LoadedRecord* record = nullptr;
        QString name;         // the product, as the questions name it
        bool bought = false;  // completed; else deleted
        QVariantMap changes;  // ItemListCost and ItemStore, those the user changed
    };
    // Completes the bought rows (the user's changes, the purchase date unless it is null or the
    // zero date, no longer pending) and deletes the others, in one transaction, each only where
    // the row still holds what was loaded: "Purchase Changed" asks about a row changed elsewhere
    // too, and "Purchase Not Found" offers to store a bought row deleted meanwhile anew.
    // Cancelled: nothing written.
    static LoadedRecord::Result Reconcile(const QList<Reconciled>& rows, const QDate& purchaseDate);
    // Deletes one loaded row, asking first when it was changed elsewhere; one gone already is fine.
    static LoadedRecord::Result RemoveLoaded(LoadedRecord& row, const QString& name);

private:
    // Deletes the rows the condition picks, in one transaction; false after a reported failure.
    bool purge(const QString& where, const QVariantList& params);
    // Writes values onto the staged row, each only where it still holds what this class first
    // read of it (a field changed elsewhere since is the ChangedElsewhere error, nothing
    // written); a row that is not there is the "no current record" error.
    void updateStaged(const QVariantMap& now);
    LoadedRecord m_staged;  // the staged row as this class read it

    qint64 m_spendId = 0;
    qint64 m_itemId = 0;
    QDate m_itemListDate = ZeroDate();
    QString m_itemListName;
    double m_itemListCost = 0;
    QString m_itemStore;
    qint64 m_couponId = 0;
};
