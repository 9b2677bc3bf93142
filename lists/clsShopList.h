#pragma once
// clsShopList: the record class of table ShopList, one row per item of a shopping list. A
// list is the set of rows sharing one Name; the current list is every row whose IsCurrent is
// set, whatever list it belongs to.
//
// Setters only stage a value on the object (several AddItem calls reuse what was not set
// anew); getters read the current row of the class recordset opened by OpenDB. Every value
// reaches SQL as a bound parameter.
//
// Errors: properties, navigation, OpenDB and CloseDB let a failure reach the
// caller; AddItem, Exists and the list operations show the error report under
// "ShopList.<Operation>" and give their default result.
#include "core/LoadedRecord.h"
#include "core/RecordClass.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

class clsShopList : public RecordClass {
public:
    clsShopList();
    ~clsShopList() override;

    // ---- properties (getter reads the current row, setter stages)
    QString Name() const;
    void setName(const QString& value) { m_name = value; }
    QString Store() const;
    void setStore(const QString& value) { m_store = value; }
    QString Dates() const;
    void setDates(const QString& value) { m_dates = value; }
    QString ItemName() const;
    void setItemName(const QString& value) { m_itemName = value.left(50); }
    QString ItemQuantity() const;
    void setItemQuantity(const QString& value) { m_itemQuantity = value; }
    QString ItemManufacturer() const;
    void setItemManufacturer(const QString& value) { m_itemManufacturer = value.left(50); }
    QString ItemSize() const;
    void setItemSize(const QString& value) { m_itemSize = value; }
    QString ItemStyle() const;  // an empty cell gives ""
    void setItemStyle(const QString& value) { m_itemStyle = value; }
    double ItemCost() const;
    void setItemCost(double value) { m_itemCost = value; }
    bool ItemCoupon() const;  // column Coupon
    void setItemCoupon(bool value) { m_itemCoupon = value; }
    qint64 CouponID() const;
    void setCouponID(qint64 value) { m_couponId = value; }
    QString Recurring() const;
    void setRecurring(const QString& value) { m_recurring = value; }
    bool IsCurrent() const;
    void setIsCurrent(bool value) { m_isCurrent = value; }
    QString ItemSource() const;
    void setItemSource(const QString& value) { m_itemSource = value; }
    qint64 ItemID() const;  // column ID

    // ---- record-class operations beyond the shared shape
    // Writes the staged store (when not empty), coupon ID (when not 0) and manufacturer (when
    // not empty) into the current row, where it still holds what the class recordset read.
    void UpdateList();
    // True when at least one row carries the list name (letter case ignored).
    bool Exists(const QString& listName);
    // A list a shopping trip has taken: no row of it is left, but the message its save leaves
    // is (a trip deletes the rows it takes, not the message).
    bool TakenByTrip(const QString& listName);

    // An item of the current list as the main window's pane shows it.
    struct CurrentItem {
        QString name, quantity, size, style;
    };
    // The items of the current list, in table order. A failure reaches the caller.
    static QList<CurrentItem> CurrentItems();

    // A saved list as the list picker shows it: its name, its stored date and whether it recurs.
    struct SavedList {
        QString name;
        QString dates;
        bool recurring = false;
        int items = 0;  // the rows opening the list reads
    };
    // Every saved list once (names compared exactly, letter case counting), in name order;
    // recurring lists are left out when asked. A failure reaches the caller.
    static QList<SavedList> SavedLists(bool withoutRecurring);

    // ---- adding items
    // True when a new row was added; False when the item merged into a current row of the
    // same name, or on failure.
    bool AddItem();

    // ---- current list and aisle order
    // Marks the rows of listName current (listName empty: works on the rows already current) and,
    // when store is not empty, gives each row the aisle and walking order of its category in that
    // store ("Not Given" and 0 where the store's map lacks it). One transaction.
    void MakeCurrent(const QString& listName, const QString& store);
    // Clears IsCurrent, ShopOrder and ShopIsle of every current row.
    void RemoveAllCurrent();
    // The categories of the current rows that have no aisle-map row for the row's own store,
    // each once (letter case ignored), in order of first appearance, joined by "//".
    QString AllCategoriesNotMapped();
    // Assigns the current rows to store, asking before a store-brand item changes brand, and
    // releases each row's store coupon. Each row is written as it stands after its question: a
    // coupon the row no longer holds, or one another list claimed meanwhile, is left; a brand
    // changed elsewhere is not converted. A failure reaches the caller.
    bool MarkListForStore(const QString& store);
    // The current-lists window's save: each list whose tick the user changed (ticked) becomes
    // current when it is among checked, else not current, as one change. Only those lists are
    // written, and of them only the rows that do not already hold the new mark, so a mark set
    // elsewhere on any list is kept; a row leaving the current list loses its walking order and
    // aisle. A ticked list that no longer has rows under its name (renamed or deleted since the
    // window showed it) stops the save: nothing is written and gone names it. saved is false
    // then, and when the user said No to a question about a row changed meanwhile.
    struct CurrentListsSave {
        bool saved = false;
        QString gone;
    };
    CurrentListsSave SetCurrentLists(const QStringList& ticked, const QStringList& checked);

    // The list's rows are exactly the current rows: it has rows, all current, and no row of
    // another list is current. A failure reaches the caller.
    static bool IsExactlyCurrent(const QString& listName);

    // ---- saved-list maintenance
    void ClearPreviousList(const QString& listName);
    // Deletes the list of the staged Name and frees the coupons it held, in one transaction;
    // forgets it as the default list (in any letter case).
    bool DeleteList();
    // Renames the list's rows and the coupons it holds (its name in any letter case), in one
    // transaction; the default list follows the rename. A name another list has already (letter
    // case aside, blanks at the ends of the new name not counting) joins the two lists under that
    // list's own name, current when either was. listName, when given, gets the name the list has now.
    bool RenameList(const QString& oldName, const QString& newName, QString* listName = nullptr);
    // A recipe's new title: in ItemStyle where it is the whole category, and in ItemSource where it
    // is one whole ", "-separated entry (letter case ignored both times).
    void AdjustRecipeName(const QString& oldName, const QString& newName);

    // ---- the editor's save
    // A row of the editor as it is stored.
    struct SaveRow {
        QString itemName, quantity, manufacturer, size, style, store;
        double cost = 0;
        bool coupon = false;
        qint64 couponId = 0;  // the coupon the row holds, 0 for none
        // The list holding that coupon ("" for none) as the editor read it, with the stored row or
        // when the user put the coupon on the row (couponPut). A save gives the coupon to the list
        // where it is free, or still held as read by a list the user took it from; another list's
        // claim made meanwhile is asked about first, and one that came with a stored row stays.
        QString couponOwner;
        bool couponPut = false;
    };
    // Replaces the stored rows of the list with exactly these rows (a list that had current rows
    // stays current), claims each row's coupon for the list (its own coupon, else a free one of
    // the same manufacturer, product and size), and, when message is given, builds the list's one
    // message (dated dates) from the rows stored and gives it there. One transaction: a failure
    // throws and changes nothing.
    static void SaveList(const QString& listName, const QString& dates, const QString& recurring,
                         const QList<SaveRow>& rows, QString* message);

    // A row of the editor with the stored rows it stands for, as read: none for a row added in
    // the editor, several where the editor showed equal rows as one. shown is the row as the
    // editor showed it when it read them; only what differs from it is the user's change (without
    // it, all of the row is).
    struct EditedRow {
        SaveRow row;
        std::optional<SaveRow> shown;
        QList<LoadedRecord> read;
    };
    // What became of a list since a window read the rows ids of it: still there (some of those
    // rows still carry the name, the window read none, or none of them is stored but the list
    // has rows again, saved anew elsewhere), renamed or joined onto another list (movedTo: that
    // list's name), or deleted (no row of its name is stored). A failure reaches the caller.
    enum class Fate { Kept, Moved, Deleted };
    static Fate ListFate(const QString& listName, const QList<qint64>& ids, QString* movedTo = nullptr);
    // Stores what the editor changed in a list it read, and nothing else, through LoadedRecord:
    // the stored rows of removed (read, no longer shown) are deleted, and of each row only the
    // fields the user changed are written, each where the row still holds what was read. A row
    // changed here and elsewhere, or deleted meanwhile, is asked about first; a quantity changed
    // in both places to amounts takes the user's own difference onto the stored amount instead.
    // Equal rows shown as one and changed are stored as one. Rows without read rows are added
    // (current when the list is) and claim their coupons; rows the editor never showed keep every
    // value, except that the list's marks (dates and recurring, on every row) the user changed from
    // loadedDates / loadedRecurring go onto every row: a row the editor read (rowMarks: its Dates
    // and Recurring as read) only where it still holds them, and where one was changed elsewhere
    // meanwhile to something else, "List Changed" asks first. message, when
    // given, gets the list's one message built from every row stored. One transaction; when the
    // rows read no longer belong to the list it throws and changes nothing. Cancelled: the user
    // said No to a question and nothing was written.
    // A row stored anew (added in the editor, or edited here and deleted elsewhere) whose item,
    // manufacturer and size a row stored elsewhere meanwhile has already joins that row as the
    // editor joins an item added twice: the amounts added, "Choose Cost" asked first where the
    // costs differ. Rows joined, and quantities changed in both places, are told in one box
    // once the save is written.
    static LoadedRecord::Result SaveListChanges(const QString& listName, const QString& dates,
                                                const QString& recurring, const QString& loadedDates,
                                                const QString& loadedRecurring,
                                                const QHash<qint64, QVariantMap>& rowMarks,
                                                const QList<EditedRow>& rows, const QList<LoadedRecord>& removed,
                                                QString* message);
    // The list holding a coupon ("" for none, or for no such coupon). A failure reaches the caller.
    static QString CouponOwner(qint64 couponId);
    // The columns of a list row the editor can change, as it reads them for LoadedRecord.
    static const QStringList& EditorFields();
    // One row per item, manufacturer and size: the key equal rows share, letter case and accents aside.
    static QString EqualRowKey(const QString& item, const QString& manufacturer, const QString& size);
    // Two cost texts name the same cost when both are amounts of equal value ("1.50" and "1.5");
    // a text that is no amount (an empty one too) is compared as text.
    static bool SameCost(const QString& a, const QString& b);
    // "Choose Cost": an item already on the list at another cost; True when the user takes the new one.
    static bool AskNewCost(const QString& manufacturer, const QString& item, const QString& existingCost,
                           const QString& newCost);

    // Claims (owner not empty) or releases (owner empty) a coupon for a row of listName: the row's
    // own coupon when it holds one; otherwise a free coupon of exactly that manufacturer, product
    // and size, or, releasing, one of them that this list holds. A coupon is claimed only while
    // it is free or the owner's already, and released only while listName holds it: a claim
    // another list took meanwhile stays.
    static void UpdateCoupons(const QString& manufacturer, const QString& product, const QString& size,
                              const QString& owner, qint64 couponId, const QString& listName);

    // ---- list exchange file Export/List.slf
    // Appends the rows of the list to the file; False (and nothing written) when it has none.
    bool ExportCurrentList(const QString& listName);
    // The same for the rows marked current, each under its own list name.
    bool ExportCurrentRows();
    // Reads a whole exchange file, checks every record first, asks once per list that exists
    // already, then adds all rows in one transaction and deletes the file.
    void ImportShoppingList(const QString& path);
    // The export file: the program folder's Export/List.slf.
    static QString ExchangeFilePath();

    // ---- handheld export
    // A handheld quantity: the exact amount rounded half to even; no number or below 1 gives 1.
    static qint64 HandheldQuantity(const QString& quantity);

    // ---- reads of the list windows
    // A saved list with its counts, as the current-lists window shows it. Within one list the
    // last row read decides the recurring mark (among rows that have one), the date and the
    // current mark.
    struct ListSummary {
        QString name;
        int items = 0;
        QString pieces;  // the exact sum; a quantity that is no number counts 1
        int coupons = 0;
        QString recurring, dates;
        bool current = false;
    };
    // Every saved list in name order. A failure reaches the caller.
    static QList<ListSummary> ListSummaries();
    // A row found by the item search.
    struct FoundItem {
        QString listName, manufacturer, quantity, size, style;
    };
    // Rows whose ItemName contains text (letter case ignored; "%" and "_" in it are plain
    // characters), only current rows when asked, in list-name order. A failure reaches the caller.
    static QList<FoundItem> SearchItems(const QString& text, bool currentOnly);
    // Every row's ItemName in table order (the search window's pick list).
    static QStringList AllItemNames();
    // A row of a recurring list (Recurring at least 2 characters long), in table order.
    struct RecurringItem {
        qint64 id = 0;
        QString recurring, itemName, quantity, manufacturer, size;
    };
    // The recurring titles (rows whose Recurring is not empty), each once, trimmed comparison,
    // in table order, and the items of the recurring lists.
    static QStringList RecurringTitles();
    static QList<RecurringItem> RecurringItems();
    // A stored row as the editor loads it, and as read for its save (record).
    struct StoredRow {
        QString itemName, manufacturer, size, quantity, cost, style, store, dates, recurring;
        bool coupon = false;
        qint64 id = 0;
        qint64 couponId = 0;  // the row's coupon, 0 for none
        QString couponOwner;  // the list holding that coupon now ("" for none)
        LoadedRecord record;
    };
    // The rows of a list in table order; the cost as a plain number. A failure reaches the caller.
    static QList<StoredRow> StoredRows(const QString& listName);
    // The distinct Dates of every row (the name dialog's bold days).
    static QStringList DistinctDates();
    // Every saved list name once (letter case ignored), in name order.
    static QStringList ListNames();
    // At start-up: a current list in the settings that the database no longer holds (the
    // program that renamed or deleted it ended before it wrote the settings) gives way to the
    // list the database marks current, or to none.
    static void MendCurrentListSetting();

private:
    bool addItemOrThrow();
    bool ListItemExists(const QString& itemName, const QString& listName);
    // The merged amount in the size of the current row of the item, or "" when the two
    // amounts cannot be combined.
    QString ClacQuantity(const QString& itemName, const QString& quantity, const QString& size);
    void writeNewRow(ado::Recordset& rs, bool forceCurrent, bool withCouponId);

    QString m_name, m_store, m_dates, m_itemName, m_itemQuantity, m_itemManufacturer, m_itemSize, m_itemStyle,
        m_recurring, m_itemSource;
    double m_itemCost = 0;
    bool m_itemCoupon = false;
    bool m_isCurrent = false;
    qint64 m_couponId = 0;
};
