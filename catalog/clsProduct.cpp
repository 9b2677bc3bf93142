/*
 * Adds, finds, prices, lists, deletes and exports the products of table Product. Look-ups and
 * listings run their own queries on the shared connection; the property getters, the export and
 * the inventory test use the one class recordset instead, which must be open on a row before a
 * getter is read. Edits of a loaded product go through LoadedRecord, and both public deletions
 * meet in deleteProduct. Most of the operations report their own errors and return a fallback
 * value, but HasPossibleInventory and the product windows' reads and edits at the end let
 * exceptions through to the caller.
 */
#include "clsProduct.h"

#include <QDir>
#include <QFile>

#include "core/clsRegistry.h"
#include "core/modAnnouncements.h"
#include "core/modConnection.h"
#include "core/modGlobals.h"
#include "core/StoredName.h"
#include "core/modVerify.h"
#include "platform/data/adorows.h"
#include "platform/data/errorreport.h"
#include "platform/data/namecolumns.h"
#include "platform/windows/msgbox.h"
#include "platform/base/vb.h"
#include "platform/base/vberror.h"
#include "platform/input/waitcursor.h"
#include "platform/files/wholefile.h"

namespace {

using modConnection::cn;

// Thrown when a question was answered No inside the deletion's transaction.
struct Declined {};

// Kept as text because AddToInventory compares it with the stored text: dates written
// year-month-day sort as text in date order.
const QString kOutOfInventory = QStringLiteral("1950-01-01");
// Day zero of OLE Automation dates, standing for a purchase date that was never stored.
const QDate kZeroDate(1899, 12, 30);

// A product as the save questions name it and its fields.
const LoadedRecord::Subject& productSubject() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. The first text of each pair is the column name, which must match the field names used
    // by DetailRecord, SaveCost and SaveDetail; the second is the wording for the user.
    static const LoadedRecord::Subject subject{QStringLiteral("product"),
                                               {{QStringLiteral("Name"), QStringLiteral("Name")},
                                                {QStringLiteral("Manufacturer"), QStringLiteral("Manufacturer")},
                                                {QStringLiteral("Size"), QStringLiteral("Size")},
                                                {QStringLiteral("Category"), QStringLiteral("Category")},
                                                {QStringLiteral("Cost"), QStringLiteral("Cost")},
                                                {QStringLiteral("lookout"), QStringLiteral("Look-Out Item")}},
                                               {}};
    return subject;
}

// A product's maker and category as they are stored, in whatever letter case they were typed:
// the maker's and the category's products are found under their own spellings.
QString makerSpelling(const QString& maker) {
    return ado::StoredSpelling(cn(), QStringLiteral("Manufacturer"), QStringLiteral("Name"), maker);
}
QString categorySpelling(const QString& category) {
    return ado::StoredSpelling(cn(), QStringLiteral("ItemCategory"), QStringLiteral("Name"), category);
}

QString occurring(const char* operation) {
    // Starts with a blank because it is the tail of a message: "Delete" gives " (Occurring in
    // Product.Delete)".
    return QStringLiteral(" (Occurring in Product.") + QLatin1String(operation) + QStringLiteral(")");
}

// One field of Product.prd: quoted with inner quotes doubled, or #NULL# for no value.
QByteArray exportField(const QVariant& value) {
    // The marker is written without quotes, so it stays distinct from a text that happens to read
    // #NULL#, which is quoted. The text 12" pan becomes "12"" pan", and an empty text becomes a
    // pair of quotes.
    if (value.isNull()) return QByteArrayLiteral("#NULL#");
    QString text = value.toString();
    text.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return '"' + text.toUtf8() + '"';
}

}  // namespace

// QObject has to stay the first base class, as Qt's meta-object compiler requires.
clsProduct::clsProduct(QObject* parent) : QObject(parent), RecordClass(QStringLiteral("Product")) {}
clsProduct::~clsProduct() = default;

// ---- properties

qint64 clsProduct::RecordID() const { return FieldLong(QStringLiteral("ID")); }
QString clsProduct::Manufacturer() const { return FieldText(QStringLiteral("Manufacturer")); }
QString clsProduct::Name() const { return FieldText(QStringLiteral("Name")); }
QString clsProduct::Size() const { return FieldText(QStringLiteral("Size")); }
QString clsProduct::Category() const { return FieldText(QStringLiteral("Category")); }
double clsProduct::Cost() const { return FieldDouble(QStringLiteral("Cost")); }
bool clsProduct::IsLookout() const { return FieldBool(QStringLiteral("lookout")); }
QString clsProduct::LastPurchaseQty() const { return FieldText(QStringLiteral("lastpurchasedquantity")); }
QDate clsProduct::LastPurchasedDate() const {
    const QString stored = FieldTextOrEmpty(QStringLiteral("LastPurchasedDate"));
    // The text is tested first so that a product never bought yields a valid date far in the past,
    // on which HasPossibleInventory can calculate.
    return stored.isEmpty() ? kZeroDate : FieldDate(QStringLiteral("LastPurchasedDate"));
}
qint64 clsProduct::TimesPurchased() const { return FieldLong(QStringLiteral("TimesPurchased")); }
QString clsProduct::Barcode() const { return FieldText(QStringLiteral("Barcode")); }

void clsProduct::CloseDB() {
    try {
        // ExportList also calls this from its error handler, where the recordset may never have
        // been opened; an exception from here would keep the original error from being shown.
        RecordClass::CloseDB();
    } catch (const std::exception&) {
        // Closing what is not open is no failure here.
    }
}

// ---- operations

qint64 clsProduct::WriteNew(const QString& manufacturer, const QString& name, const QString& category,
                            const QString& size, bool lookout, bool putIntoInventory, double cost,
                            const QString& barcode) {
    // Stays -1 when the insertion fails, which is how the caller tells a failure from a new ID.
    qint64 id = -1;
    try {
        // An empty variant is stored as NULL. A product not put into inventory gets neither
        // purchase date nor quantity; one that is gets today and "1" together.
        const QVariant none;
        // Names as they are stored; a product without a manufacturer is filed under "Any", as
        // Product Detail files it.
        const QString maker = makerSpelling(manufacturer);
        // a product the user adds
        cn().Execute(ado::Write::New, QStringLiteral("INSERT INTO Product (Manufacturer, Name, Size, Category, lookout, "
                                    "LastPurchasedDate, lastpurchasedquantity, Cost, Barcode) "
                                    "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                     {maker.isEmpty() ? QStringLiteral("Any") : maker, modVerify::StoredName(name), size,
                      categorySpelling(category), lookout ? 1 : 0,
                      putIntoInventory ? QVariant(vb::IsoDate(QDate::currentDate())) : none,
                      putIntoInventory ? QVariant(QStringLiteral("1")) : none, cost, barcode});
        // Has to follow the INSERT directly: another insertion on this connection would put its
        // own ID in place of this one.
        id = cn().LastInsertId();
    } catch (const std::exception& e) {
        ErrorReport::Show(e, QStringLiteral("Product.WriteNew"));
        return id;
    }
    // Emitted after the try block, so an exception from a listener is not reported as a failed
    // insertion, and a failed insertion has already returned without the signal.
    Q_EMIT ProductAdded();
    return id;
}

bool clsProduct::Exists(const QString& name, const QString& manufacturer, const QString& size) {
    return ErrorReport::Run(QStringLiteral("Product.Exists"), false, [&]() -> bool {
        QString sql = QStringLiteral("SELECT 1 FROM Product WHERE ([Name] = ?)");
        QVariantList params{name};
        // A given size is the one extra condition; the manufacturer counts only when the size is
        // empty, and with both empty the name alone decides.
        if (!size.isEmpty()) {
            sql += QStringLiteral(" AND ([Size] = ?)");
            params << size;
        } else if (!manufacturer.isEmpty()) {
            sql += QStringLiteral(" AND ([Manufacturer] = ?)");
            params << manufacturer;
        }
        return cn().Scalar(sql + QStringLiteral(" LIMIT 1"), params).isValid();
    });
}

void clsProduct::AddToInventory(const QString& name) {
    ErrorReport::Run(QStringLiteral("Product.AddToInventory"), [&] {
        ado::Recordset rs;
        // Add to Inventory: bought today, asked when already in
        rs.Open(ado::Write::Command, QStringLiteral("SELECT [ID],[Name],[LastPurchasedDate] FROM Product WHERE [Name] = ?"), cn(),
                ado::adOpenKeyset, ado::adLockOptimistic, -1, {name});
        // With no product of the name, or with several, nothing is changed and nothing is said,
        // since the name does not settle which row is meant.
        if (rs.RecordCount() != 1) return;
        const QString stored = rs.TextOrEmpty(QStringLiteral("LastPurchasedDate"));
        const QDate bought = vb::ParseDate(stored);
        // An empty or unreadable date, or one no later than 1950-01-01, counts as not in
        // inventory, and the product is entered without a question.
        if (bought.isValid() && stored > kOutOfInventory) {
            // daysTo(bought) is negative for a past purchase: bought 10 days ago with 30 inventory
            // days gives -10 + 30 = 20 days left.
            const qint64 daysLeft =
                QDate::currentDate().daysTo(bought) + modGlobals::Registry().InventoryDays();
            const QString days = daysLeft >= 0 ? QStringLiteral(" ") + QString::number(daysLeft) : QString::number(daysLeft);
            modGlobals::MsgResult =
                MsgBox(QStringLiteral("That Item is already in Inventory but will be marked as empty in") + days +
                           QStringLiteral(" days.\r\nWould you still like to add this Item to Inventory?"),
                       vbYesNo + vbQuestion, QStringLiteral("Add Item"));
            // Returns before the field is set, so the old purchase date, and with it the running
            // period, is kept.
            if (modGlobals::MsgResult != vbYes) return;
        }
        rs.SetField(QStringLiteral("LastPurchasedDate"), vb::IsoDate(QDate::currentDate()));
        rs.Update();
    });
}

bool clsProduct::Delete(const QString& name) {
    try {
        // Names need not be unique, so the order settles which product goes: the one with the
        // lowest ID. A name not found returns false without a message.
        const QVariant id = cn().Scalar(
            QStringLiteral("SELECT [ID] FROM Product WHERE [Name] = ? ORDER BY [ID] LIMIT 1"), {name});
        if (!id.isValid()) return false;
        return deleteProduct(id.toLongLong(), name);
    } catch (const std::exception& e) {
        ErrorReport::ShowTail(e, occurring("Delete"));
        return false;
    }
}

bool clsProduct::DeleteByID(qint64 id) {
    try {
        // COALESCE turns a missing name into empty text, so that an invalid result means just one
        // thing: no product has this ID.
        const QVariant name =
            cn().Scalar(QStringLiteral("SELECT COALESCE([Name], '') FROM Product WHERE [ID] = ?"), {id});
        if (!name.isValid()) return false;
        return deleteProduct(id, name.toString());
    } catch (const std::exception& e) {
        ErrorReport::ShowTail(e, occurring("Delete"));
        return false;
    }
}

// The questions come before any change, so a No anywhere leaves everything as it was; the
// cost history, the product and its list row then go together.
bool clsProduct::deleteProduct(qint64 id, const QString& name) {
    try {
        ado::Recordset list;
        list.Open(QStringLiteral("SELECT [ID],[Name] FROM Shoplist WHERE [ItemName] = ? ORDER BY [ID]"), cn(),
                  ado::adOpenKeyset, ado::adLockReadOnly, -1, {name});
        // -1 stands for "on no list" and makes the transaction below skip the deletion from
        // ShopList.
        qint64 listRowId = -1;
        if (!list.isEOF()) {
            listRowId = list.Long(QStringLiteral("ID"));
            modGlobals::MsgResult = MsgBox(name + QStringLiteral(" is on the ") + list.TextOrEmpty(QStringLiteral("Name")) +
                                               QStringLiteral(" Shopping List. Do you still wish to delete it?"),
                                           vbYesNo + vbQuestion, QStringLiteral("Confirm Delete"));
            if (modGlobals::MsgResult != vbYes) return false;
        }
        list.Close();
        modAnnouncements::Announcement deleting;
        deleting.id = id;
        // The first of two announcements, made while nothing has changed and no transaction is
        // open, so listeners may still put questions to the user; false ends the deletion here.
        if (!modAnnouncements::Announce(modAnnouncements::Event::ProductDeleteAsking, deleting)) return false;
        bool deleted = false;
        ado::InTransaction(cn(), [&] {
            // Announced inside the transaction so that what listeners change is kept or undone
            // together with the product. No statement here removes cost history, so that part
            // rests on whoever answers this event. A refusal has to leave by an exception: a plain
            // return from the lambda would end the transaction as a success.
            if (!modAnnouncements::Announce(modAnnouncements::Event::ProductDeleting, deleting)) {
                // Declined, or failed and reported: the history stays with its product.
                throw Declined{};
            }
            // the products the user deleted
            cn().Execute(ado::Write::Delete, QStringLiteral("DELETE FROM Product WHERE [ID] = ?"), {id});
            // list rows of the deleted product
            if (listRowId >= 0) cn().Execute(ado::Write::Cascade, QStringLiteral("DELETE FROM ShopList WHERE [ID] = ?"), {listRowId});
            deleted = true;
        });
        // Signalled after the transaction, so listeners that read the catalogue again find the
        // product gone for good.
        if (deleted) Q_EMIT ProductDeleted();
        return deleted;
    } catch (const Declined&) {
        // Declined is not a std::exception, so it needs this handler of its own, and a refusal
        // shows no error box.
        return false;
    } catch (const std::exception& e) {
        ErrorReport::ShowTail(e, occurring("Delete"));
        return false;
    }
}

double clsProduct::CostInfo(const QString& name, const QString& manufacturer, const QString& size) {
    try {
        const QVariant cost = cn().Scalar(
            QStringLiteral("SELECT [Cost] FROM Product WHERE ([Name] = ?) AND ([Manufacturer] = ?) and ([Size] = ?) "
                           "ORDER BY [ID] LIMIT 1"),
            {name, manufacturer, size});
        // 0.0 stands for a missing product, a missing cost and a failed query alike, so a caller
        // cannot tell a free product from an unknown one.
        return cost.isValid() ? cost.toDouble() : 0.0;
    } catch (const std::exception& e) {
        ErrorReport::ShowTail(e, QStringLiteral(" (Occurring in Product.Cost)"));
        return 0.0;
    }
}

LoadedRecord clsProduct::CostRecord(const QString& name, const QString& manufacturer, const QString& size,
                                    const std::optional<double>& shown) {
    try {
        ado::Recordset rs;
        // Same conditions and order as CostInfo, so both speak of the same product when several
        // match.
        rs.Open(QStringLiteral("SELECT [ID],[Cost] FROM Product WHERE ([Name] = ?) AND ([Manufacturer] = ?) and "
                               "([Size] = ?) ORDER BY [ID] LIMIT 1"),
                cn(), ado::adOpenForwardOnly, ado::adLockReadOnly, -1, {name, manufacturer, size});
        if (rs.isEOF()) return LoadedRecord();
        // The cost on display, when given, takes the place of the stored one as the loaded value.
        // With 2.50 shown and 2.80 stored by now, SaveCost called with 2.50 sees no change and
        // leaves the 2.80 alone.
        const QVariant cost = shown ? QVariant(*shown) : rs.Fields(QStringLiteral("Cost"));
        return LoadedRecord(QStringLiteral("Product"), QStringLiteral("ID"), rs.Fields(QStringLiteral("ID")),
                            {{QStringLiteral("Cost"), cost}});
    } catch (const std::exception& e) {
        ErrorReport::ShowTail(e, occurring("CostInfo"));
        return LoadedRecord();
    }
}

LoadedRecord::Result clsProduct::SaveCost(LoadedRecord& product, double cost, const QString& name) {
    // A cost left as shown is no change of the user's: nothing to write, nothing to ask.
    if (!product.isLoaded() || LoadedRecord::SameValue(product.value(QStringLiteral("Cost")), cost))
        return LoadedRecord::Saved;
    try {
        // The name only tells the user which product a question is about; the row is found by the
        // ID that the loaded record carries.
        return LoadedRecord::Save({{&product, {{QStringLiteral("Cost"), cost}}, name}}, productSubject());
    } catch (const std::exception& e) {
        ErrorReport::ShowTail(e, occurring("ChangeCost"));
        return LoadedRecord::Saved;
    }
}

qint64 clsProduct::GetItemID(const QString& name, const QString& manufacturer, const QString& size) {
    try {
        // Searched by the name's index: most products share the manufacturer "Any", so its index
        // would walk most of the catalogue for each look-up, and a booking of the handheld's
        // purchases would grow with their square. The "+" only keeps that index out; the
        // comparison still ignores letter case.
        QString sql = QStringLiteral("SELECT [ID] FROM Product WHERE ([Name] = ?) AND (+[Manufacturer] = ?)");
        QVariantList params{name, manufacturer};
        // An empty size drops the condition instead of looking for products without a size. If
        // "Milk" of "Any" has ID 7 in one size and ID 9 in another, a call without size returns 7.
        if (!size.isEmpty()) {
            sql += QStringLiteral(" and ([Size] = ?)");
            params << size;
        }
        const QVariant id = cn().Scalar(sql + QStringLiteral(" ORDER BY [ID] LIMIT 1"), params);
        // -1 is also the answer after a reported error.
        return id.isValid() ? id.toLongLong() : -1;
    } catch (const std::exception& e) {
        ErrorReport::ShowTail(e, occurring("GetItemID"));
        return -1;
    }
}

void clsProduct::ExportList() {
    try {
        const QString folder = modGlobals::Registry().ExportFilePath();
        const QString path = QDir(folder).filePath(QStringLiteral("Product.prd"));
        // A folder that has just been created cannot hold an older export, so the overwrite
        // question is asked only when the folder was already there.
        if (!QDir(folder).exists()) {
            if (!QDir().mkpath(folder))
                throw VbError(75, QStringLiteral("The export folder ") + QDir::toNativeSeparators(folder) +
                                      QStringLiteral(" could not be created"));
        } else if (QFile::exists(path)) {
            // The second button, No, is the default, so pressing Enter by habit keeps the previous
            // file.
            modGlobals::MsgResult = MsgBox(QStringLiteral("There is a previous Product List file, Overwrite it?"),
                                           vbYesNo + vbQuestion + vbDefaultButton2, QStringLiteral("Over-Write"));
            if (modGlobals::MsgResult == vbNo) return;
        }
        WaitCursor wait;
        OpenDB(QStringLiteral("SELECT [Manufacturer],[Name],[Size],[Category] FROM Product ORDER BY [ID]"),
               ado::adOpenForwardOnly, ado::adLockReadOnly);
        // At the end right after opening means an empty table. The return comes before any
        // writing, so an older Product.prd survives even when the user agreed to overwrite it.
        if (dbEOF()) {
            CloseDB();
            MsgBox(QStringLiteral("There are not Products to export."), vbInformation, QStringLiteral("Notice"));
            return;
        }
        QByteArray text;
        // One line per product in the order of the SELECT, without a heading line, for example
        // "Any","Milk",#NULL#,"Dairy". The whole text is gathered in memory because it is written
        // in one go.
        for (; !dbEOF(); MoveNext()) {
            text += exportField(FieldValue(QStringLiteral("Manufacturer"))) + ',' +
                    exportField(FieldValue(QStringLiteral("Name"))) + ',' +
                    exportField(FieldValue(QStringLiteral("Size"))) + ',' +
                    exportField(FieldValue(QStringLiteral("Category"))) + "\r\n";
        }
        CloseDB();
        // A temporary file renamed over the old one: a failed export keeps the previous file.
        const QString why = WholeFile::Write(path, text);
        // WholeFile::Write reports a failure through its returned text, not by an exception;
        // throwing here sends it through the same handler as the other errors.
        if (!why.isEmpty())
            throw VbError(75, QStringLiteral("The file ") + QDir::toNativeSeparators(path) +
                                  QStringLiteral(" could not be written (") + why + QStringLiteral(")"));
    } catch (const std::exception& e) {
        // An exception in the loop leaves the class recordset open, and the next user of this
        // object would find it so.
        CloseDB();
        ErrorReport::ShowTail(e, occurring("ExportList"));
    }
}

bool clsProduct::HasPossibleInventory() {
    // Works on the staged name, manufacturer and size, which have to be set beforehand, and
    // replaces whatever the class recordset held.
    OpenDB(QStringLiteral("SELECT * FROM Product WHERE [Name] = ? AND [Manufacturer] = ? AND [Size] = ?"),
           ado::adOpenKeyset, ado::adLockReadOnly, {m_name, m_manufacturer, m_size});
    bool possible = false;
    if (!dbEOF()) {
        // Read before CloseDB, since the getter needs the current row. With 30 inventory days, a
        // purchase on 1 March gives the deadline 31 March: on 30 March one day is left and the
        // answer is true, on 31 March it is already false.
        const QDate deadline = LastPurchasedDate().addDays(modGlobals::Registry().InventoryDays());
        possible = QDate::currentDate().daysTo(deadline) > 0;
    }
    CloseDB();
    return possible;
}

// Acts on the row the class recordset stands on, so the caller must have opened it for writing and
// moved to that row. Unlike deleteProduct it asks nothing, announces nothing and emits no
// ProductDeleted.
void clsProduct::RemoveFromRecordset() { recordset().Delete(); }

bool clsProduct::UpdatePalmCost(qint64 productId, double cost) {
    try {
        LoadedRecord product = LoadedRecord::Read(QStringLiteral("Product"), QStringLiteral("ID"), productId,
                                                  {QStringLiteral("Cost")});
        // A product no longer in the table returns false quietly; a failure returns false too, but
        // after a message.
        if (!product.isLoaded()) return false;
        // Written without the questions that Save can put to the user, unlike SaveCost.
        product.WriteUnasked({{QStringLiteral("Cost"), cost}});
        return true;
    } catch (const std::exception& e) {
        ErrorReport::ShowTail(e, QStringLiteral(". (Occurring in Product.UpdatePalmCost)"));
        return false;
    }
}

// ---- the product windows' reads and edits

QVector<clsProduct::ListingRow> clsProduct::Listing(const QString& search, ListingFilter filter) {
    // The order of the columns is what the row reader below relies on: r[0] is the ID and r[5] the
    // look-out flag. A new column belongs at the end.
    QString sql = QStringLiteral("SELECT [ID],[Name],[Manufacturer],[Size],[Category],[lookout] FROM Product");
    QVariantList params;
    if (!search.isEmpty()) {
        sql += QStringLiteral(" WHERE [Name] LIKE ? ESCAPE '\\'");
        params << QStringLiteral("%") + modVerify::LikeLiteral(search) + QStringLiteral("%");
    }
    // The filter opens the WHERE clause or continues it: searching "milk" with LookoutOnly ends in
    // WHERE [Name] LIKE ? ... AND [lookout] = 1, and without a search in WHERE [lookout] = 1.
    const QString joiner = search.isEmpty() ? QStringLiteral(" WHERE ") : QStringLiteral(" AND ");
    switch (filter) {
    case ListingFilter::CouponItems:
        // EXISTS rather than a join, so a product with several coupons is still listed once.
        sql += joiner + QStringLiteral("EXISTS (SELECT 1 FROM Coupons c WHERE c.[Manufacturer] = Product.[Manufacturer] "
                                       "AND c.[Product] = Product.[Name] AND c.[Size] = Product.[Size])");
        break;
    case ListingFilter::NotOnShopList:
        // List rows are matched by name alone, so one entry hides the products of that name in all
        // sizes and from all manufacturers.
        sql += joiner + QStringLiteral("NOT EXISTS (SELECT 1 FROM ShopList s WHERE s.[ItemName] = Product.[Name])");
        break;
    case ListingFilter::LookoutOnly:
        sql += joiner + QStringLiteral("[lookout] = 1");
        break;
    case ListingFilter::None:
        break;
    }
    sql += QStringLiteral(" ORDER BY [Name]");
    // Read row by row straight into the listing: the whole catalogue can be tens of thousands
    // of rows, and a recordset would hold a second copy of them.
    QVector<ListingRow> rows;
    ado::ForEachRow(cn(), sql, params, [&rows](const QVariantList& r) {
        rows.append({r[0].toLongLong(), vb::TextOrEmpty(r[1]), vb::TextOrEmpty(r[2]), vb::TextOrEmpty(r[3]),
                     vb::TextOrEmpty(r[4]), r[5].toInt() != 0});
        return true;
    });
    return rows;
}

bool clsProduct::PriceExtreme(qint64 productId, bool lowest, double& cost, QString& store) {
    ado::Recordset rs;
    // Costs of zero are left out, or they would win as the lowest price. Between equal costs the
    // latest date decides: with 1.99 in January at one store and 1.99 in March at another, the
    // March store is returned.
    rs.Open(lowest ? QStringLiteral("SELECT [ItemListCost],[ItemStore] FROM SpendHistory WHERE [ItemID] = ? AND "
                                    "[ItemListCost] > 0 ORDER BY [ItemListCost] ASC, [ItemListDate] DESC LIMIT 1")
                   : QStringLiteral("SELECT [ItemListCost],[ItemStore] FROM SpendHistory WHERE [ItemID] = ? AND "
                                    "[ItemListCost] > 0 ORDER BY [ItemListCost] DESC, [ItemListDate] DESC LIMIT 1"),
            cn(), ado::adOpenForwardOnly, ado::adLockReadOnly, -1, {productId});
    // Both output arguments are left untouched when there is no priced purchase, so the caller
    // must look at the result first.
    if (rs.isEOF()) return false;
    cost = rs.Double(QStringLiteral("ItemListCost"));
    store = rs.TextOrEmpty(QStringLiteral("ItemStore"));
    return true;
}

bool clsProduct::HasCoupon(qint64 productId) {
    // Matches on the same three columns as the CouponItems filter in Listing; the two have to
    // change together. A NULL in one of them equals nothing in SQL, so such a product has no
    // coupon.
    return cn()
        .Scalar(QStringLiteral("SELECT 1 FROM Product p JOIN Coupons c ON c.[Manufacturer] = p.[Manufacturer] AND "
                               "c.[Product] = p.[Name] AND c.[Size] = p.[Size] WHERE p.[ID] = ? LIMIT 1"),
                {productId})
        .isValid();
}

LoadedRecord clsProduct::DetailRecord(qint64 productId) {
    // Loads the six fields that productSubject has wordings for; a field added here needs its
    // wording there as well.
    return LoadedRecord::Read(QStringLiteral("Product"), QStringLiteral("ID"), productId,
                              {QStringLiteral("Name"), QStringLiteral("Manufacturer"), QStringLiteral("Size"),
                               QStringLiteral("Category"), QStringLiteral("Cost"), QStringLiteral("lookout")});
}

LoadedRecord::Result clsProduct::SaveDetail(LoadedRecord& product, const QVariantMap& changes, const QString& name) {
    // Worked on as a copy, and only fields already among the changes are respelled: inserting an
    // absent one would turn a field the user never touched into a change.
    QVariantMap stored = changes;
    if (stored.contains(QStringLiteral("Manufacturer")))
        stored.insert(QStringLiteral("Manufacturer"), makerSpelling(stored.value(QStringLiteral("Manufacturer")).toString()));
    if (stored.contains(QStringLiteral("Category")))
        stored.insert(QStringLiteral("Category"), categorySpelling(stored.value(QStringLiteral("Category")).toString()));
    return LoadedRecord::Save({{&product, stored, name}}, productSubject());
}

bool clsProduct::ProductByID(qint64 productId, ListingRow& row, double& cost) {
    ado::Recordset rs;
    rs.Open(QStringLiteral("SELECT [ID],[Name],[Manufacturer],[Size],[Category],[lookout],[Cost] FROM Product "
                           "WHERE [ID] = ?"),
            cn(), ado::adOpenForwardOnly, ado::adLockReadOnly, -1, {productId});
    if (rs.isEOF()) return false;
    // Fields are taken by position, so the order of the SELECT is fixed: 5 is the look-out flag
    // and 6 the cost. Nothing is assigned when the product is missing.
    row = {productId, vb::TextOrEmpty(rs.Fields(1)), vb::TextOrEmpty(rs.Fields(2)), vb::TextOrEmpty(rs.Fields(3)),
           vb::TextOrEmpty(rs.Fields(4)), rs.Fields(5).toInt() != 0};
    cost = rs.Fields(6).toDouble();
    return true;
}
