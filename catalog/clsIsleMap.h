#pragma once
// clsIsleMap: the record class of table IsleMap, which places each item category of a store in
// an aisle with the aisle's walking order. One item category in one aisle name keeps a single
// walking order across every store's rows: WriteNew refuses a mapping that would give it a
// second one.
//
// clsAlterIsleMap: the record class of table AlternateIsleMap, which places one product (name
// and manufacturer) of one store apart from its category.
#include "core/RecordClass.h"

#include <QString>

class clsIsleMap : public RecordClass {
public:
    clsIsleMap();
    ~clsIsleMap() override;

    // Store and ItemCategory give back what was staged; Isle and IsleOrder read the current row.
    QString Store() const { return m_store; }
    void setStore(const QString& value) { m_store = value; }
    QString ItemCategory() const { return m_itemCategory; }
    void setItemCategory(const QString& value) { m_itemCategory = value; }
    QString Isle() const;
    void setIsle(const QString& value) { m_isle = value; }
    int IsleOrder() const;
    void setIsleOrder(int value) { m_isleOrder = value; }

    // Closes the class recordset; nothing open is no error.
    void CloseDB();

    // Adds the staged mapping unless the walking-order rule refuses it (a "Notice" box).
    bool WriteNew();
    bool IsMapped(const QString& store, const QString& itemCategory, const QString& isle);
    // The category's first mapping in the store: its aisle, or "" when it has none.
    QString GetIsle(const QString& store, const QString& itemCategory);
    // The same mapping's walking order, or 0.
    int GetIsleOrder(const QString& store, const QString& itemCategory);
    // Deletes the first row with these three values; true also when there is none.
    bool RemoveMapping(const QString& store, const QString& itemCategory, const QString& isle);
    // The walking-order rule: no row of any store holds the category in an aisle of that name
    // with another order. A refusal remembers that order for the Notice.
    bool IsleOrderCorrect(const QString& itemCategory, const QString& isle, int isleOrder);

    // Where a product lies in a store: the item category of the last product of that name, its
    // mapping in the store, and an alternate mapping of the product, which wins. Failures
    // reach the caller.
    struct Placement {
        QString category;
        bool found = false;
        QString isle;
        int order = 0;
    };
    static Placement PresentIsle(const QString& itemName, const QString& manufacturer, const QString& store);
    // True when an aisle of that name is mapped in any store. Failures reach the caller.
    static bool IsleNamed(const QString& isle);

private:
    QString m_store, m_itemCategory, m_isle;
    int m_isleOrder = 0;
    int m_keptOrder = 0;
};

class clsAlterIsleMap : public RecordClass {
public:
    clsAlterIsleMap();
    ~clsAlterIsleMap() override;

    // Getters read the current row; setters stage.
    qint64 AltMapID() const;
    QString StoreName() const;
    void setStoreName(const QString& value) { m_storeName = value; }
    QString ItemName() const;
    void setItemName(const QString& value) { m_itemName = value; }
    QString ItemManufacturer() const;
    void setItemManufacturer(const QString& value) { m_itemManufacturer = value; }
    QString StoreIsle() const;
    void setStoreIsle(const QString& value) { m_storeIsle = value; }
    int StoreIsleOrder() const;
    void setStoreIsleOrder(int value) { m_storeIsleOrder = value; }

    // Adds the staged mapping; no when the store, item or aisle is empty (nothing is written)
    // or the write failed. Afterwards the new row is the current row (AltMapID is its key).
    bool WriteNew();
    // A mapping of the staged store, item name and manufacturer exists. Failures reach the caller.
    bool AlternateMapExists();
    // Deletes every mapping of the staged store, item name and manufacturer.
    bool DeleteAlterMap();
    // Puts the staged product into the staged aisle as its one alternate mapping in the store:
    // an existing one is replaced, in one transaction. No when nothing was written.
    bool ReplaceAlterMap();

private:
    QString m_storeName, m_itemName, m_itemManufacturer, m_storeIsle;
    int m_storeIsleOrder = 0;
};
