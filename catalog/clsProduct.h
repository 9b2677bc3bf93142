#pragma once
// clsProduct: the record class of table Product, the catalogue of what the household buys.
// A product is in the household inventory while its LastPurchasedDate is later than
// 1 January 1950; no date counts as out too.
//
// Setters only stage a value (HasPossibleInventory reads the staged name, manufacturer and
// size); getters read the current row of the class recordset opened by OpenDB,
// HasPossibleInventory or ExportList (those two end any walk the caller
// had open on the same object). Every look-up compares text ignoring letter case, and every
// value reaches SQL as a bound parameter.
//
// ProductAdded is emitted after WriteNew stored a row, ProductDeleted after a product row was
// removed.
#include "core/LoadedRecord.h"

#include <optional>
#include "core/RecordClass.h"

#include <QDate>
#include <QObject>
#include <QString>
#include <QVector>

class clsProduct : public QObject, public RecordClass {
    Q_OBJECT
public:
    explicit clsProduct(QObject* parent = nullptr);
    ~clsProduct() override;

    // ---- properties (getter reads the current row, setter stages)
    qint64 RecordID() const;
    QString Manufacturer() const;
    void setManufacturer(const QString& value) { m_manufacturer = value; }
    QString Name() const;
    void setName(const QString& value) { m_name = value; }
    QString Size() const;
    void setSize(const QString& value) { m_size = value; }
    QString Category() const;
    void setCategory(const QString& value) { m_category = value; }
    double Cost() const;
    void setCost(double value) { m_cost = value; }
    bool IsLookout() const;
    void setIsLookout(bool value) { m_lookout = value; }
    QString LastPurchaseQty() const;
    void setLastPurchaseQty(const QString& value) { m_lastPurchaseQty = value; }
    // The zero date (30 December 1899) when the row has no date.
    QDate LastPurchasedDate() const;
    void setLastPurchasedDate(const QDate& value) { m_lastPurchasedDate = value; }
    qint64 TimesPurchased() const;
    QString Barcode() const;
    void setBarcode(const QString& value) { m_barcode = value; }

    // Closes the class recordset; nothing open is no error.
    void CloseDB();

    // ---- operations
    // Adds one product; with putIntoInventory it is bought today, quantity 1. The new ID, or -1.
    qint64 WriteNew(const QString& manufacturer, const QString& name, const QString& category, const QString& size,
                    bool lookout, bool putIntoInventory, double cost, const QString& barcode);
    // A product of that name exists; a size narrows it by size, else a manufacturer narrows it
    // by manufacturer; an empty argument adds no term.
    bool Exists(const QString& name, const QString& manufacturer, const QString& size);
    // Puts the one product of that name into the inventory, asking first when it is in already.
    // Several products of the name, or none, change nothing.
    void AddToInventory(const QString& name);
    // Deletes the first product of that name, after the shopping-list and cost-history
    // questions. True when it was deleted.
    bool Delete(const QString& name);
    // The same for the product with that ID.
    bool DeleteByID(qint64 id);
    double CostInfo(const QString& name, const QString& manufacturer, const QString& size);
    // The cost of the first product of that name, manufacturer and size, as a window shows it (the
    // price entry); not loaded when there is none. shown: the cost the window showed for it
    // earlier, which is then the loaded one. A failure is reported; the record is not loaded then.
    static LoadedRecord CostRecord(const QString& name, const QString& manufacturer, const QString& size,
                                   const std::optional<double>& shown = std::nullopt);
    // Saves a cost the window holds, as SaveDetail saves a field: only when it differs from the
    // loaded one, and only where the stored cost is still the loaded one; "Product Changed" asks
    // when it was changed elsewhere too. A product not loaded is left alone (Saved); a failure
    // is reported, as the write by name was, and writes nothing (Saved: the window goes on).
    static LoadedRecord::Result SaveCost(LoadedRecord& product, double cost, const QString& name);
    // ID of the first product of that name and manufacturer (and size, when one is given); -1
    // when none.
    qint64 GetItemID(const QString& name, const QString& manufacturer, const QString& size);
    // Writes Product.prd into the export folder.
    void ExportList();
    // The staged product's inventory days have not run out: the deadline (last purchase plus the
    // InventoryDays setting) is tomorrow or later.
    bool HasPossibleInventory();
    // Deletes the current row of the class recordset (opened with a lock that writes).
    void RemoveFromRecordset();
    bool UpdatePalmCost(qint64 productId, double cost);

    // ---- the product windows' reads and edits
    enum class ListingFilter { None, CouponItems, NotOnShopList, LookoutOnly };
    struct ListingRow {
        qint64 id = 0;
        QString name, manufacturer, size, category;
        bool lookout = false;
    };
    // The products whose name contains the text ("%" and "_" plain; every product for ""), in
    // name order, narrowed by the filter: a coupon of the same manufacturer, name and size; no
    // list row naming the product; or the lookout mark.
    static QVector<ListingRow> Listing(const QString& search, ListingFilter filter);
    // The product with that ID and its cost; false when there is none.
    static bool ProductByID(qint64 productId, ListingRow& row, double& cost);
    // The lowest (or highest) cost above 0 paid for the product, with its store; false when none.
    static bool PriceExtreme(qint64 productId, bool lowest, double& cost, QString& store);
    // A coupon of the product's manufacturer, name and size exists.
    static bool HasCoupon(qint64 productId);
    // The fields Product Detail edits (Name, Manufacturer, Size, Category, Cost, lookout) of the
    // product with that ID, as loaded; not loaded when there is none.
    static LoadedRecord DetailRecord(qint64 productId);
    // Saves the fields of changes (those the user changed) into that product only, each where
    // the row still holds what was loaded: "Product Changed" asks about a field changed elsewhere
    // too, "Product Not Found" tells of a product deleted meanwhile. Cancelled: nothing written.
    static LoadedRecord::Result SaveDetail(LoadedRecord& product, const QVariantMap& changes, const QString& name);

Q_SIGNALS:
    void ProductAdded();
    void ProductDeleted();

private:
    bool deleteProduct(qint64 id, const QString& name);

    QString m_manufacturer, m_name, m_size, m_category, m_lastPurchaseQty, m_barcode;
    double m_cost = 0;
    bool m_lookout = false;
    QDate m_lastPurchasedDate;
};
