#pragma once
// clsMealItem: the record class of table MealItems. A group of foods ("special item") has no
// row of its own: it is the rows sharing one MealItemListName. MealItemComments holds the ID of
// the group's Comments row, 0 without one.
//
// The table members report under "MealItem.<Member>" and answer false.
#include "core/LoadedRecord.h"
#include "core/RecordClass.h"

#include <QList>
#include <QString>

class clsMealItem : public RecordClass {
public:
    clsMealItem();
    ~clsMealItem() override;

    QString ItemName() const;
    void setItemName(const QString& value) { m_name = value; }
    int ItemQuantity() const;
    void setItemQuantity(int value) { m_quantity = value; }
    QString ItemListName() const;
    void setItemListName(const QString& value) { m_listName = value; }
    qint64 ItemComments() const;
    void setItemComments(qint64 value) { m_comments = value; }

    bool Exists(const QString& listName);
    // Inserts one row from the staged values.
    bool AddItem();
    // Deletes one stored row of that food in that group (never a row of another group).
    bool RemoveItem(const QString& listName, const QString& itemName);
    bool ClearList(const QString& listName);

    // One row of a group as the window lists it: the food and its quantity text.
    struct Row {
        QString item;
        QString quantity;
    };
    // A quantity text as stored: a whole number, a tie going to the even neighbour; a text
    // that is no number is Type mismatch, beyond 32 bits Overflow (both thrown).
    static int StoredQuantity(const QString& text);
    // Saves a group as one change: the group's old rows go (replace), the comment (when not
    // empty) gets its row, and one row per food is added carrying the comment's ID. Nothing is
    // written when any step fails; reported under "MealItem.SaveList".
    bool SaveList(const QString& listName, const QList<Row>& rows, const QString& comment, bool replace);
    // The stored rows of a group, each known by its row (rowid), with MealItemName and
    // MealItemQuantity as read, in table order. Throws on a failure.
    static QList<LoadedRecord> ReadGroup(const QString& listName);
    // Saves what a window changed in a group it saved earlier: edits of the rows it loaded (a
    // quantity changed, a row taken out), each written only where the row still holds what was
    // loaded (asking first when it was changed or deleted elsewhere), and the rows added in the
    // window (carrying the comment's ID when there is a comment), as one change. Rows the window
    // never held stay. A data failure is reported under "MealItem.SaveList" and gives Cancelled.
    static LoadedRecord::Result SaveChanges(const QString& listName, const QList<LoadedRecord::Edit>& edits,
                                            const QList<Row>& added, const QString& comment);
    // The subject of those rows as the questions name them.
    static LoadedRecord::Subject Subject();

private:
    QString m_name, m_listName;
    int m_quantity = 0;
    qint64 m_comments = 0;
};
