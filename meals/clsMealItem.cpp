/*
 * Stores the named food groups kept as rows of MealItems, through two kinds of write. Single-row
 * members insert the staged fields, or delete by group name and food; whole-group members take the
 * list a window holds and write it as one change. ReadGroup hands a window its rows as loaded
 * records, and SaveChanges later takes the edits made on those records together with the newly
 * added rows. Quantities typed as text pass through StoredQuantity before they are inserted, so a
 * bad one throws and stops the save it belongs to.
 */
#include "clsMealItem.h"

#include "clsComments.h"
#include "core/modConnection.h"
#include "platform/data/errorreport.h"
#include "platform/base/vb.h"

using modConnection::cn;

clsMealItem::clsMealItem() : RecordClass(QStringLiteral("MealItems")) {}
clsMealItem::~clsMealItem() = default;

// The getters read a field of the record through FieldText and FieldLong, while the setters fill
// the staged members that AddItem writes. A value just set therefore does not come back from its
// getter.
QString clsMealItem::ItemName() const { return FieldText(QStringLiteral("MealItemName")); }
int clsMealItem::ItemQuantity() const { return int(FieldLong(QStringLiteral("MealItemQuantity"))); }
QString clsMealItem::ItemListName() const { return FieldText(QStringLiteral("MealItemListName")); }
qint64 clsMealItem::ItemComments() const { return FieldLong(QStringLiteral("MealItemComments")); }

bool clsMealItem::Exists(const QString& listName) {
    return ErrorReport::Run(QStringLiteral("MealItem.Exists"), false, [&]() -> bool {
        return cn().Scalar(QStringLiteral("SELECT COUNT(*) FROM MealItems WHERE [MealItemListName] = ?"), {listName})
                   .toLongLong() > 0;
    });
}

// Inserts exactly what is staged, with no test for a row of the same food in that group, so
// calling it twice stores two rows. The staged values are not reset afterwards and carry over to
// the next call.
bool clsMealItem::AddItem() {
    return ErrorReport::Run(QStringLiteral("MealItem.AddItem"), false, [&]() -> bool {
        // an item the user adds to a meal list
        cn().Execute(ado::Write::New, QStringLiteral("INSERT INTO MealItems ([MealItemName],[MealItemQuantity],[MealItemListName],"
                                    "[MealItemComments]) VALUES (?,?,?,?)"),
                     {m_name, m_quantity, m_listName, m_comments});
        return true;
    });
}

bool clsMealItem::RemoveItem(const QString& listName, const QString& itemName) {
    // A group may hold the same food twice, so the subquery picks the lowest rowid: with matching
    // rows 4 and 9, row 4 goes and 9 stays. Without a match the subquery is NULL, nothing is
    // deleted and the answer is false.
    return ErrorReport::Run(QStringLiteral("MealItem.RemoveItem"), false, [&]() -> bool {
        // the item the user removed
        return cn().Execute(ado::Write::Delete, QStringLiteral("DELETE FROM MealItems WHERE rowid = (SELECT rowid FROM MealItems WHERE "
                                           "[MealItemListName] = ? AND [MealItemName] = ? ORDER BY rowid LIMIT 1)"),
                            {listName, itemName}) > 0;
    });
}

bool clsMealItem::ClearList(const QString& listName) {
    return ErrorReport::Run(QStringLiteral("MealItem.ClearList"), false, [&]() -> bool {
        // the meal list the user deleted
        cn().Execute(ado::Write::Delete, QStringLiteral("DELETE FROM MealItems WHERE [MealItemListName] = ?"), {listName});
        // True means the statement ran; a group without rows gives true as well, unlike
        // RemoveItem, which needs a deleted row.
        return true;
    });
}

// For example "2.5" is stored as 2 and "3.5" as 4.
int clsMealItem::StoredQuantity(const QString& text) { return vb::CLng(text); }

bool clsMealItem::SaveList(const QString& listName, const QList<Row>& rows, const QString& comment, bool replace) {
    return ErrorReport::Run(QStringLiteral("MealItem.SaveList"), false, [&]() -> bool {
        // The delete, the comment and the inserts share one transaction, so a quantity that throws
        // on the third row also brings back the rows deleted at the start.
        ado::InTransaction(cn(), [&] {
            // the group the user agreed to replace
            if (replace) cn().Execute(ado::Write::Delete, QStringLiteral("DELETE FROM MealItems WHERE [MealItemListName] = ?"), {listName});
            // The comment is inserted first because each food row below carries its ID.
            const qint64 commentId = comment.isEmpty() ? 0 : clsComments::Insert(comment);
            for (const Row& row : rows) {
                // rows of a meal list saved new
                cn().Execute(ado::Write::New, QStringLiteral("INSERT INTO MealItems ([MealItemName],[MealItemQuantity],"
                                            "[MealItemListName],[MealItemComments]) VALUES (?,?,?,?)"),
                             {row.item, StoredQuantity(row.quantity), listName, commentId});
            }
        });
        return true;
    });
}

// Rows are keyed by rowid because neither the group name nor the food identifies one row. There is
// no error report here, so the caller has to handle what is thrown.
QList<LoadedRecord> clsMealItem::ReadGroup(const QString& listName) {
    return LoadedRecord::ReadAll(QStringLiteral("MealItems"), QStringLiteral("rowid"),
                                 {QStringLiteral("MealItemName"), QStringLiteral("MealItemQuantity")},
                                 QStringLiteral("[MealItemListName] = ?"), {listName});
}

// Pairs each column with the word shown to the user. The columns are the two that ReadGroup loads,
// so a column added there needs its word here.
LoadedRecord::Subject clsMealItem::Subject() {
    return {QStringLiteral("meal list item"),
            {{QStringLiteral("MealItemName"), QStringLiteral("Item")},
             {QStringLiteral("MealItemQuantity"), QStringLiteral("Quantity")}}};
}

LoadedRecord::Result clsMealItem::SaveChanges(const QString& listName, const QList<LoadedRecord::Edit>& edits,
                                              const QList<Row>& added, const QString& comment) {
    return ErrorReport::Run(QStringLiteral("MealItem.SaveList"), LoadedRecord::Cancelled, [&] {
        // Serves both the rows added in the window and a kept row whose stored one is gone.
        // Without rows no comment is inserted, as nothing would carry its ID. It opens no
        // transaction of its own and is meant to run inside LoadedRecord::Save.
        auto addRows = [&](const QList<Row>& rows) {
            const qint64 commentId = comment.isEmpty() || rows.isEmpty() ? 0 : clsComments::Insert(comment);
            for (const Row& row : rows) {
                // rows added in the window; edits go through LoadedRecord
                cn().Execute(ado::Write::New, QStringLiteral("INSERT INTO MealItems ([MealItemName],[MealItemQuantity],"
                                            "[MealItemListName],[MealItemComments]) VALUES (?,?,?,?)"),
                             {row.item, StoredQuantity(row.quantity), listName, commentId});
            }
        };
        // A changed row deleted meanwhile that the user wants kept is stored anew.
        return LoadedRecord::Save(
            edits, Subject(), [&] { addRows(added); },
            [&](const LoadedRecord::Edit& e) {
                // The food name comes from the record as loaded and the quantity from the edit, so
                // the new row carries what the user last entered.
                addRows({{e.record->text(QStringLiteral("MealItemName")),
                          e.now.value(QStringLiteral("MealItemQuantity")).toString()}});
            });
    });
}
