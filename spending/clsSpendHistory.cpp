/*
 * Keeps the purchases of the table SpendHistory: adds, changes and deletes them, purges old ones
 * and reconciles a shopping list with what was bought. A purchase is pending while it carries a
 * list name; clearing that name completes it and takes it out of ListExists and PendingRecords.
 * The single-row updates share one staged record, while Reconcile and RemoveLoaded hand loaded
 * records to LoadedRecord::Save. Methods that catch an error report it and answer false or 0, or
 * just return where they are void.
 */
#include "clsSpendHistory.h"

#include "catalog/clsProduct.h"
#include "core/clsRegistry.h"
#include "core/modConnection.h"
#include "core/modGlobals.h"
#include "core/modVerify.h"
#include "platform/data/errorreport.h"
#include "platform/data/namecolumns.h"
#include "platform/windows/msgbox.h"
#include "platform/base/vb.h"
#include "platform/base/vberror.h"

namespace {
// Ends an error report with its place: tail("AddRecord") gives ". (Occurring in
// SpendHistory.AddRecord)".
QString tail(const char* operation) {
    return QStringLiteral(". (Occurring in SpendHistory.") + QLatin1String(operation) + QStringLiteral(")");
}
}  // namespace

clsSpendHistory::clsSpendHistory() : RecordClass(QStringLiteral("SpendHistory")) {}
clsSpendHistory::~clsSpendHistory() = default;

qint64 clsSpendHistory::SpendID() const { return FieldLong(QStringLiteral("SpendID")); }
qint64 clsSpendHistory::ItemID() const { return FieldLong(QStringLiteral("ItemID")); }
QDate clsSpendHistory::ItemListDate() const { return FieldDate(QStringLiteral("ItemListDate")); }
QString clsSpendHistory::ItemListName() const { return FieldTextOrEmpty(QStringLiteral("ItemListName")); }
// A null cost reads as 0, so the caller cannot tell it from a stored 0. MultiplePricePoints leaves
// out both.
double clsSpendHistory::ItemListCost() const {
    return FieldIsNull(QStringLiteral("ItemListCost")) ? 0.0 : FieldDouble(QStringLiteral("ItemListCost"));
}
QString clsSpendHistory::ItemStore() const { return FieldTextOrEmpty(QStringLiteral("ItemStore")); }
qint64 clsSpendHistory::CouponID() const {
    return FieldIsNull(QStringLiteral("ItemCouponID")) ? 0 : FieldLong(QStringLiteral("ItemCouponID"));
}

// addMonths keeps to the month's length: 31 May less 3 months is the last day of February. The
// purge tests with "<", so a purchase dated on the cut-off day itself stays.
QDate clsSpendHistory::PurgeCutOff(const QDate& today, int months) { return today.addMonths(-months); }

// Mode 1 with a product id above 0 removes that product's whole history, whatever its dates, once
// the user agrees. Any other call purges by date: one product's rows for an id above 0, otherwise
// those of all products, also in mode 1.
bool clsSpendHistory::PurgeExpired(int mode, qint64 productId) {
    if (mode == 1 && productId > 0) return AskPurgeProduct(productId) && PurgeProduct(productId);
    QString where = QStringLiteral("[ItemListDate] < ?");
    QVariantList params;
    try {
        params << vb::IsoDate(PurgeCutOff(QDate::currentDate(), modGlobals::Registry().CostHistoryMonths()));
    } catch (const std::exception& e) {
        ErrorReport::ShowTail(e, tail("PurgeExpired"));
        return false;
    }
    if (productId > 0) {
        where += QStringLiteral(" AND [ItemID] = ?");
        // The question marks are filled by position, so the id must follow the date here as it
        // does in the condition.
        params << productId;
    }
    return purge(where, params);
}

// Answers whether the purge may go on. A product without history needs no question and gives true;
// a failed count gives false, so nothing is deleted on an unknown state. The answer also stays in
// the shared MsgResult.
bool clsSpendHistory::AskPurgeProduct(qint64 productId) {
    try {
        const qint64 rows = modConnection::cn()
                                .Scalar(QStringLiteral("SELECT COUNT(*) FROM SpendHistory WHERE [ItemID] = ?"), {productId})
                                .toLongLong();
        if (rows == 0) return true;
        modGlobals::MsgResult =
            MsgBox(QStringLiteral("That Product has a Cost History, are you certain that you wish to delete it?"),
                   vbYesNo + vbQuestion + vbDefaultButton2, QStringLiteral("Delete Product"));
        return modGlobals::MsgResult != vbNo;
    } catch (const std::exception& e) {
        ErrorReport::ShowTail(e, tail("PurgeExpired"));
        return false;
    }
}

// Deletes without asking; PurgeExpired puts AskPurgeProduct before it.
bool clsSpendHistory::PurgeProduct(qint64 productId) {
    return purge(QStringLiteral("[ItemID] = ?"), {productId});
}

// The condition is pasted into the SQL text, so it must be fixed text with a question mark for
// each value, and the values go in params. True means that the purge ran, also when no row
// matched.
bool clsSpendHistory::purge(const QString& where, const QVariantList& params) {
    try {
        ado::Connection& cn = modConnection::cn();
        // The purge lands whole or not at all. When most rows go, the rows that stay are set
        // aside, the table emptied at once and they come back with their keys: far less work
        // than taking years of rows out of every index one by one.
        const qint64 total = cn.Scalar(QStringLiteral("SELECT COUNT(*) FROM SpendHistory")).toLongLong();
        const qint64 going =
            cn.Scalar(QStringLiteral("SELECT COUNT(*) FROM SpendHistory WHERE ") + where, params).toLongLong();
        // Of 12000 rows, 7000 going (14000 > 12000) rebuilds the table, while 6000 going, exactly
        // half, deletes them directly; so does any table of up to 10000 rows. NOT IN also sets
        // aside rows for which the condition is null, such as a purchase without a date, so both
        // ways keep the same rows. The temporary table must be dropped, or the next rebuild on
        // this connection could not create it.
        ado::InTransaction(cn, [&] {
            if (going * 2 > total && total > 10000) {
                // spending history purged by date
                cn.Execute(ado::Write::Purge, QStringLiteral("CREATE TEMP TABLE SpendHistoryKept AS SELECT * FROM SpendHistory WHERE rowid "
                                          "NOT IN (SELECT rowid FROM SpendHistory WHERE ") +
                               where + QStringLiteral(")"),
                           params);
                // spending history purged by date
                cn.Execute(ado::Write::Purge, QStringLiteral("DELETE FROM SpendHistory"));
                // spending history purged by date
                cn.Execute(ado::Write::Purge, QStringLiteral("INSERT INTO SpendHistory SELECT * FROM SpendHistoryKept ORDER BY SpendID"));
                // spending history purged by date
                cn.Execute(ado::Write::Purge, QStringLiteral("DROP TABLE SpendHistoryKept"));
            } else {
                // spending history purged by date
                cn.Execute(ado::Write::Purge, QStringLiteral("DELETE FROM SpendHistory WHERE ") + where, params);
            }
        });
        return true;
    } catch (const std::exception& e) {
        ErrorReport::ShowTail(e, tail("PurgeExpired"));
        return false;
    }
}

qint64 clsSpendHistory::AddRecord() {
    try {
        ado::Connection& cn = modConnection::cn();
        // a purchase entered
        cn.Execute(ado::Write::Booking, 
            QStringLiteral("INSERT INTO SpendHistory (ItemID, ItemListDate, ItemListName, ItemListCost, ItemStore, "
                           "ItemCouponID) VALUES (?, ?, ?, ?, ?, ?)"),
            {m_itemId, vb::IsoDate(m_itemListDate), m_itemListName, m_itemListCost,
             // the store as it is stored, in whatever letter case it was typed
             ado::StoredSpelling(cn, QStringLiteral("Store"), QStringLiteral("Name"), m_itemStore), m_couponId});
        // Must follow the insert directly: another insert on this connection would change the
        // answer.
        return cn.LastInsertId();
    } catch (const std::exception& e) {
        ErrorReport::ShowTail(e, tail("AddRecord"));
        return 0;
    }
}

// The second condition leaves out completed purchases, whose list name is cleared, so an empty
// listName finds nothing. No row found gives an invalid value, hence false.
bool clsSpendHistory::ListExists(const QString& listName) {
    try {
        return modConnection::cn()
                   .Scalar(QStringLiteral("SELECT 1 FROM SpendHistory WHERE [ItemListName] = ? AND [ItemListName] <> '' LIMIT 1"), {listName})
                   .isValid();
    } catch (const std::exception& e) {
        ErrorReport::ShowTail(e, tail("ListExists"));
        return false;
    }
}

// An id that matches no row counts as a failure: the error thrown here is caught below, reported
// and answered with false.
bool clsSpendHistory::DeleteID(qint64 spendId) {
    try {
        // the spending row the user deleted
        if (modConnection::cn().Execute(ado::Write::Delete, QStringLiteral("DELETE FROM SpendHistory WHERE [SpendID] = ?"), {spendId}) == 0)
            throw VbError::noCurrentRecord();
        return true;
    } catch (const std::exception& e) {
        ErrorReport::ShowTail(e, tail("DeleteID"));
        return false;
    }
}

// Loads the row of m_spendId when none is staged or another one is; further updates of the same
// purchase reuse the loaded record. A missing row throws, so callers need their own try block.
void clsSpendHistory::updateStaged(const QVariantMap& now) {
    if (!m_staged.isLoaded() || m_staged.key().toLongLong() != m_spendId) {
        m_staged = PendingRecord(m_spendId);
        if (!m_staged.isLoaded()) throw VbError::noCurrentRecord();
    }
    m_staged.WriteUnasked(now);
}

void clsSpendHistory::UpdateItemCost(double cost, const QDate& purchaseDate) {
    try {
        // An invalid date or the zero date means that no date was given: the cost is written alone
        // and the stored date stays.
        if (purchaseDate.isValid() && purchaseDate != ZeroDate())
            updateStaged({{QStringLiteral("ItemListCost"), cost}, {QStringLiteral("ItemListDate"), vb::IsoDate(purchaseDate)}});
        else
            updateStaged({{QStringLiteral("ItemListCost"), cost}});
    } catch (const std::exception& e) {
        ErrorReport::ShowTail(e, tail("UpdateItemCost"));
    }
}

void clsSpendHistory::UpdateItemStore(const QString& store) {
    try {
        updateStaged({{QStringLiteral("ItemStore"), store}});
    } catch (const std::exception& e) {
        ErrorReport::ShowTail(e, tail("UpdateItemStore"));
    }
}

// Completes the purchase by clearing its list name. The row can still be updated afterwards, as
// PendingRecord finds it by SpendID alone.
void clsSpendHistory::FinalizeUpdate() {
    try {
        updateStaged({{QStringLiteral("ItemListName"), QString()}});
    } catch (const std::exception& e) {
        ErrorReport::ShowTail(e, tail("FinalizeUpdate"));
    }
}

namespace {
// Reconcile rebuilds a deleted row from these loaded values, so a column missing here would lose
// its value there unless the edit supplies it.
const QStringList kLoadedFields{QStringLiteral("ItemID"),       QStringLiteral("ItemListDate"),
                                QStringLiteral("ItemListName"), QStringLiteral("ItemListCost"),
                                QStringLiteral("ItemStore"),    QStringLiteral("ItemCouponID")};

LoadedRecord::Subject purchase() {
    return {QStringLiteral("purchase"),
            {{QStringLiteral("ItemListDate"), QStringLiteral("Date")},
             {QStringLiteral("ItemListName"), QStringLiteral("List")},
             {QStringLiteral("ItemListCost"), QStringLiteral("Cost")},
             {QStringLiteral("ItemStore"), QStringLiteral("Store")},
             {QStringLiteral("ItemID"), QStringLiteral("Product")},
             {QStringLiteral("ItemCouponID"), QStringLiteral("Coupon")}},
            {}};
}
}  // namespace

QList<LoadedRecord> clsSpendHistory::PendingRecords(const QString& listName) {
    return LoadedRecord::ReadAll(QStringLiteral("SpendHistory"), QStringLiteral("SpendID"), kLoadedFields,
                                 QStringLiteral("[ItemListName] = ? AND [ItemListName] <> ''"), {listName});
}

LoadedRecord clsSpendHistory::PendingRecord(qint64 spendId) {
    return LoadedRecord::Read(QStringLiteral("SpendHistory"), QStringLiteral("SpendID"), spendId, kLoadedFields);
}

// Turns the rows into one list of edits, saved in a single call: a row not bought is marked for
// removal, a bought one is completed with its changes. The edits point to the caller's records,
// which must live until Save returns.
LoadedRecord::Result clsSpendHistory::Reconcile(const QList<Reconciled>& rows, const QDate& purchaseDate) {
    QList<LoadedRecord::Edit> edits;
    for (const Reconciled& r : rows) {
        if (!r.bought) {
            edits.append({r.record, {}, r.name, true});
            continue;
        }
        QVariantMap now = r.changes;
        // Inserted after the caller's changes, so the cleared name, and a given purchase date
        // below, win over values for the same fields in them.
        now.insert(QStringLiteral("ItemListName"), QString());
        if (purchaseDate.isValid() && purchaseDate != ZeroDate())
            now.insert(QStringLiteral("ItemListDate"), vb::IsoDate(purchaseDate));
        edits.append({r.record, now, r.name});
    }
    // A bought row deleted meanwhile, when the user wants it kept: a completed purchase again.
    const auto storeAnew = [](const LoadedRecord::Edit& e) {
        // Lays the edits over the values as loaded: a cost loaded as 2.50 and changed to 3.00 is
        // stored as 3.00, while an unchanged store stays. SpendID is not among the inserted
        // columns, so the old number is not carried over.
        QVariantMap row = e.record->values();
        for (auto it = e.now.cbegin(); it != e.now.cend(); ++it) row.insert(it.key(), it.value());
        // a receipt row booked
        modConnection::cn().Execute(ado::Write::Booking, 
            QStringLiteral("INSERT INTO SpendHistory (ItemID, ItemListDate, ItemListName, ItemListCost, ItemStore, "
                           "ItemCouponID) VALUES (?, ?, ?, ?, ?, ?)"),
            {row.value(QStringLiteral("ItemID")), row.value(QStringLiteral("ItemListDate")), QString(),
             row.value(QStringLiteral("ItemListCost")), row.value(QStringLiteral("ItemStore")),
             row.value(QStringLiteral("ItemCouponID"))});
    };
    return LoadedRecord::Save(edits, purchase(), {}, storeAnew);
}

// Removes one row the way Reconcile removes one that was not bought.
LoadedRecord::Result clsSpendHistory::RemoveLoaded(LoadedRecord& row, const QString& name) {
    return LoadedRecord::Save({{&row, {}, name, true}}, purchase());
}

bool clsSpendHistory::MultiplePricePoints(const QString& name) {
    // Declared outside the try block so that the error path can close it too.
    clsProduct products;
    try {
        products.OpenDB(QStringLiteral("SELECT [ID] FROM Product WHERE [Name] LIKE ? ESCAPE '\\'"), ado::adOpenKeyset,
                        ado::adLockReadOnly, {modVerify::LikeLiteral(name)});
        // Adds up the purchases that have a store and a cost, over all products matching the name,
        // whatever their size or manufacturer. One purchase each of two sizes makes 2 and answers
        // true; the costs themselves are not compared.
        long count = 0;
        for (; !products.dbEOF(); products.MoveNext()) {
            clsSpendHistory history;
            history.OpenDB(QStringLiteral("SELECT * FROM SpendHistory WHERE [ItemID] = ? AND [ItemStore] <> '' AND "
                                          "[ItemListCost] <> 0"),
                           ado::adOpenKeyset, ado::adLockReadOnly, {products.RecordID()});
            count += history.RecordCount();
            history.CloseDB();
        }
        products.CloseDB();
        return count >= 2;
    } catch (const std::exception& e) {
        products.CloseDB();
        ErrorReport::ShowTail(e, QStringLiteral(". (Occurring in Product.MultiplePricePoints)"));
        return false;
    }
}
