#pragma once
// clsShopList: the record class of table ShopList, one row per item of a shopping list. A
// list is the set of rows sharing one Name; the current list is every row whose IsCurrent is
// set, whatever list it belongs to.
//
// Setters only stage a value on the object (several AddItem calls reuse what was not set
// anew); getters read the current row of the class recordset opened by OpenDB. Every value
// reaches SQL as a bound parameter.
//
// Errors: properties, navigation, OpenDB, CloseDB and UpdateList let a failure reach the
// caller; AddItem, Exists and the list operations show the error report under
// "ShopList.<Operation>" and give their default result.
#include "core/RecordClass.h"

#include <QList>

#include <QString>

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
    int CouponID() const;
    void setCouponID(int value) { m_couponId = value; }
    QString Recurring() const;
    void setRecurring(const QString& value) { m_recurring = value; }
    bool IsCurrent() const;
    void setIsCurrent(bool value) { m_isCurrent = value; }
    QString ItemSource() const;
    void setItemSource(const QString& value) { m_itemSource = value; }
    qint64 ItemID() const;  // column ID

    // ---- record-class operations beyond the shared shape
    // Writes the staged store (when not empty), coupon ID (when not 0) and manufacturer (when
    // not empty) into the current row and saves it.
    void UpdateList();
    // True when at least one row carries the list name (letter case ignored).
    bool Exists(const QString& listName);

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
    };
    // Every saved list once (names compared exactly, letter case counting), in name order;
    // recurring lists are left out when asked. A failure reaches the caller.
    static QList<SavedList> SavedLists(bool withoutRecurring);

    // ---- adding items
    // True when a new row was added; False when the item merged into a current row of the
    // same name, or on failure.
    bool AddItem();

    // ---- saved-list maintenance
    void ClearPreviousList(const QString& listName);
    // Deletes the list of the staged Name; forgets it as the default list.
    bool DeleteList();
    bool RenameList(const QString& oldName, const QString& newName);
    void AdjustRecipeName(const QString& oldName, const QString& newName);

private:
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
    int m_couponId = 0;
};
