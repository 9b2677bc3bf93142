/*
 * Looks up, adds, renames and deletes the rows of table Manufacturer and keeps the tables that
 * name a manufacturer by text in step with it. New names pass through StoredName, then the look-up
 * in stored(), then insert(), and reach the coupon tree last, once the row is written. Changes to
 * several rows run in ado::InTransaction on the shared connection cn(), with questions and error
 * boxes kept outside it. Name() and UPCCode() read the open recordset's current row, while
 * WriteNew takes the values staged by the setters, so neither side sees the other's.
 */
#include "clsManufacturer.h"

#include "core/modConnection.h"
#include "core/modConvert.h"
#include "core/modGlobals.h"
#include "core/modMainWindow.h"
#include "core/StoredName.h"
#include "core/modVerify.h"
#include "platform/data/adorows.h"
#include "platform/data/errorreport.h"
#include "platform/views/keyedtree.h"
#include "platform/windows/msgbox.h"
#include "platform/base/vb.h"
#include "platform/data/namecolumns.h"

namespace {

using modConnection::cn;

QString label(const char* operation) { return QStringLiteral("Manufacturer.") + QLatin1String(operation); }

// The new manufacturer's node under "Root" of the coupon tree, shown in bold; nothing
// without a main window.
void addCouponTreeNode(const QString& name) {
    KeyedTree* tree = modMainWindow::CouponTree();
    // The null test has to come first, as the other two go through the tree. Nodes are keyed by
    // the manufacturer's name, so a name already shown leaves the tree as it is.
    if (!tree || !tree->Nodes().Exists(QStringLiteral("Root")) || tree->Nodes().Exists(name)) return;
    // Image 2 is named only when the tree has images; otherwise an empty variant goes to Add.
    const QVariant image = tree->Images() ? QVariant(2) : QVariant();
    TreeNode* node = tree->Nodes().Add(QStringLiteral("Root"), tvwChild, name, name, image);
    node->SetSorted(true);
    tree->Refresh();
    node->EnsureVisible();
    node->SetBold(true);
    tree->SetSorted(true);
}

// Whether a manufacturer of the name is stored (letter case ignored, as the table compares).
bool stored(const QString& name) {
    // Has no handler of its own, so an exception reaches the caller: Exists reports it, while in
    // WriteNewNames it has to leave the transaction.
    return cn().Scalar(QStringLiteral("SELECT 1 FROM Manufacturer WHERE [Name] = ? LIMIT 1"), {name}).isValid();
}

// The code is reduced by UpcManufacturerCode here, the same function FindManufacturerByUPC applies
// to a barcode. Both must keep using it, or stored codes and scanned ones no longer meet.
void insert(const QString& name, const QString& upcCode) {
    // a manufacturer the user adds
    cn().Execute(ado::Write::New, QStringLiteral("INSERT INTO Manufacturer ([Name], [UPC_Number]) VALUES (?, ?)"),
                 {name, modConvert::UpcManufacturerCode(upcCode)});
}

}  // namespace

void clsManufacturer::ShowInCouponTree(const QString& name) { addCouponTreeNode(name); }

clsManufacturer::clsManufacturer() : RecordClass(QStringLiteral("Manufacturer")) {}
clsManufacturer::~clsManufacturer() = default;

QString clsManufacturer::Name() const { return FieldText(QStringLiteral("Name")); }
QString clsManufacturer::UPCCode() const { return FieldText(QStringLiteral("UPC_Number")); }

void clsManufacturer::CloseDB() {
    try {
        // The qualified name matters: a plain CloseDB() would call this method again without end.
        RecordClass::CloseDB();
    } catch (const std::exception&) {
        // Closing what is not open is no failure here.
    }
}

void clsManufacturer::OpenAll() {
    // Only [Name] is selected, so these rows carry no UPC_Number for UPCCode() to read.
    OpenDB(QStringLiteral("SELECT [Name] FROM Manufacturer ORDER BY [Name]"), ado::adOpenForwardOnly,
           ado::adLockReadOnly);
}

QStringList clsManufacturer::Names() {
    QStringList names;
    ado::ForEachRow(cn(), QStringLiteral("SELECT [Name] FROM Manufacturer ORDER BY [Name]"), {},
                    [&names](const QVariantList& r) {
                        names << vb::TextOrEmpty(r[0]);
                        return true;
                    });
    return names;
}

bool clsManufacturer::Exists(const QString& name) {
    // A failed look-up is reported and answered with false, so false alone does not prove that the
    // name is free.
    return ErrorReport::Run(label("Exists"), false, [&]() -> bool { return stored(name); });
}

bool clsManufacturer::WriteNew() {
    try {
        // The staged name itself is replaced, so that the look-up, the row and the tree node share
        // one spelling.
        m_name = modVerify::StoredName(m_name);
        if (Exists(m_name)) return true;
        if (m_upcCode.isEmpty()) m_upcCode = QStringLiteral("0");
        insert(m_name, m_upcCode);
        addCouponTreeNode(m_name);
        return true;
    } catch (const std::exception& e) {
        ErrorReport::Show(e, label("WriteNew"));
        return false;
    }
}

bool clsManufacturer::WriteNewNames(const QStringList& names) {
    // Declared outside the try because the tree is filled from it after the transaction has ended.
    QStringList added;
    try {
        // One transaction: the file is written once for all of them, not once a name.
        ado::InTransaction(cn(), [&] {
            for (const QString& given : names) {
                // Blanks alone name no manufacturer: there is nothing to add.
                if (modVerify::TypedName(given).isEmpty()) continue;
                const QString name = modVerify::StoredName(given);
                // Also skips a name repeated within the batch: "Acme", "  ", "Acme" adds one row,
                // as the blank is passed over and the second "Acme" is found.
                if (stored(name) || ado::HoldsName(added, name)) continue;
                insert(name, QStringLiteral("0"));
                added << name;
            }
        });
    } catch (const std::exception& e) {
        // Told once the transaction is over: no box while this program holds the write lock.
        ErrorReport::Show(e, label("WriteNew"));
        return false;
    }
    // Reached only when the transaction went through, so the tree gets no node for a row that was
    // rolled back.
    for (const QString& name : std::as_const(added)) addCouponTreeNode(name);
    return true;
}

bool clsManufacturer::RenameManufacturer(const QString& oldName, const QString& typedName) {
    return ErrorReport::Run(label("RenameManufacturer"), false, [&]() -> bool {
        const QString newName = modVerify::StoredName(typedName);
        // Products and coupons hold the name itself, not an ID. If one of these updates were left
        // out or ran on its own, rows could go on naming a manufacturer that is no longer there.
        ado::InTransaction(cn(), [&] {
            // the manufacturer renamed, where name = old
            cn().Execute(ado::Write::Rename, QStringLiteral("UPDATE Manufacturer SET [Name] = ? WHERE [Name] = ?"), {newName, oldName});
            // rows naming the renamed manufacturer
            cn().Execute(ado::Write::Cascade, QStringLiteral("UPDATE Product SET [Manufacturer] = ? WHERE [Manufacturer] = ?"),
                         {newName, oldName});
            // rows naming the renamed manufacturer
            cn().Execute(ado::Write::Cascade, QStringLiteral("UPDATE Coupons SET [Manufacturer] = ? WHERE [Manufacturer] = ?"),
                         {newName, oldName});
        });
        return true;
    });
}

bool clsManufacturer::DeleteManufacturer(const QString& name) {
    return ErrorReport::Run(label("DeleteManufacturer"), false, [&]() -> bool {
        // Without products there is nothing to ask: the manufacturer and its coupons go, as
        // on Yes.
        int answer = vbYes;
        // Asked before the transaction begins, so the write lock is not held while the box waits,
        // and Cancel returns with nothing changed.
        if (cn().Scalar(QStringLiteral("SELECT 1 FROM Product WHERE [Manufacturer] = ? LIMIT 1"), {name}).isValid()) {
            answer = MsgBox(QStringLiteral("There are Products for ") + name +
                                QStringLiteral(". Do you wish to delete these Products or set the Manufacturer to "
                                               "'Any'?\r\n\r\n \u2022 Click 'Yes' to delete this Manufacturer.\r\n"
                                               " \u2022 Click 'No' to reset the Manufacturer to 'Any'.\r\n"
                                               " \u2022 Click 'Cancel' to Exit."),
                            vbYesNoCancel + vbQuestion, QStringLiteral("Products Found"));
            modGlobals::MsgResult = answer;
            if (answer == vbCancel) return false;
        }
        ado::InTransaction(cn(), [&] {
            // Cost history is found through Product, so it has to go while the products still
            // exist; in the other order the subselect finds no IDs and the history stays. Coupons
            // and the manufacturer go on No as well.
            if (answer == vbYes) {
                // rows of the deleted manufacturer
                cn().Execute(ado::Write::Cascade, QStringLiteral("DELETE FROM SpendHistory WHERE [ItemID] IN "
                                            "(SELECT [ID] FROM Product WHERE [Manufacturer] = ?)"),
                             {name});
                // rows of the deleted manufacturer
                cn().Execute(ado::Write::Cascade, QStringLiteral("DELETE FROM Product WHERE [Manufacturer] = ?"), {name});
            } else {
                // rows of the deleted manufacturer
                cn().Execute(ado::Write::Cascade, QStringLiteral("UPDATE Product SET [Manufacturer] = 'Any' WHERE [Manufacturer] = ?"),
                             {name});
            }
            // rows of the deleted manufacturer
            cn().Execute(ado::Write::Cascade, QStringLiteral("DELETE FROM Coupons WHERE [Manufacturer] = ?"), {name});
            // the manufacturer the user deleted
            cn().Execute(ado::Write::Delete, QStringLiteral("DELETE FROM Manufacturer WHERE [Name] = ?"), {name});
        });
        return true;
    });
}

bool clsManufacturer::IsStoreBrand(const QString& name) {
    return ErrorReport::Run(label("rsManufacturer"), false, [&]() -> bool {
        // The C++ '\\' reaches SQL as one backslash, the character that marks "%" and "_" as plain
        // text in the pattern.
        return cn().Scalar(QStringLiteral("SELECT 1 FROM Store WHERE [Name] LIKE ? ESCAPE '\\' LIMIT 1"),
                           {QStringLiteral("%") + modVerify::LikeLiteral(name) + QStringLiteral("%")})
            .isValid();
    });
}

QString clsManufacturer::FindManufacturerByUPC(const QString& barcode) {
    const QString code = modConvert::UpcManufacturerCode(barcode);
    // Without this return the pattern would be a bare "%", which matches any stored code, and some
    // unrelated manufacturer would be found.
    if (code.isEmpty()) return QString();
    return ErrorReport::Run(label("FindManufacturerByUPC"), QString(), [&]() -> QString {
        // The pattern is open at the front only: for the code 12345 it is "%12345", which matches
        // a stored 12345 or 012345 but not 123450.
        const QVariant name = cn().Scalar(
            QStringLiteral("SELECT [Name] FROM Manufacturer WHERE [UPC_Number] LIKE ? ESCAPE '\\' LIMIT 1"),
            {QStringLiteral("%") + modVerify::LikeLiteral(code)});
        return name.isValid() ? name.toString() : QString();
    });
}
