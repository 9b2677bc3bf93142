#pragma once
// clsManufacturer: the record class of table Manufacturer. Products, coupons and list rows
// name their manufacturer by text; UPC_Number holds the manufacturer part of a UPC code, by
// which a scanned barcode finds its manufacturer. Names compare ignoring letter case.
//
// A rename or deletion runs as one transaction: it lands whole or not at all.
#include "core/RecordClass.h"

#include <QString>
#include <QStringList>

class clsManufacturer : public RecordClass {
public:
    clsManufacturer();
    ~clsManufacturer() override;

    // ---- properties (getter reads the current row, setter stages for WriteNew)
    QString Name() const;
    void setName(const QString& value) { m_name = value; }
    QString UPCCode() const;
    void setUPCCode(const QString& value) { m_upcCode = value; }

    // Closes the class recordset; nothing open is no error.
    void CloseDB();

    // Opens the class recordset on every manufacturer in name order, for reading.
    void OpenAll();
    // Every manufacturer's name, in name order. Throws on a failure.
    static QStringList Names();
    bool Exists(const QString& name);
    // Adds the staged manufacturer unless one of that name exists, and its node in the main
    // window's coupon tree. True also when it existed; False only after a reported error.
    bool WriteNew();
    // WriteNew for each name not stored yet (no UPC number), all in one transaction: every one
    // is added or, after a reported error, none. True also when all existed.
    static bool WriteNewNames(const QStringList& names);
    // The manufacturer's node under "Root" of the main window's coupon tree, added as WriteNew
    // adds it where it is missing (a manufacturer another program added); nothing without a
    // main window.
    static void ShowInCouponTree(const QString& name);
    // Renames it in Manufacturer, Product and Coupons; list rows keep the old name.
    bool RenameManufacturer(const QString& oldName, const QString& newName);
    // Deletes it with its coupons. When products name it, asks whether to delete them (Yes, with
    // their cost history), set them to "Any" (No) or stop (Cancel). True when deleted.
    bool DeleteManufacturer(const QString& name);
    // Some store's name contains the text (letter case ignored; "%" and "_" are plain text).
    bool IsStoreBrand(const QString& name);
    // The first manufacturer whose UPC number ends with the manufacturer part of the barcode;
    // "" when none, and without a look-up for a barcode too short to hold that part.
    static QString FindManufacturerByUPC(const QString& barcode);

private:
    QString m_name, m_upcCode;
};
