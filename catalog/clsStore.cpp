/*
 * Keeps the rows of Store, along with the rows of other tables that name a store, and moves aisle
 * maps between the database and files. Staged values go into WriteNew and UpdateStore; the getters
 * and FindCount read the class recordset, which must be open first; the look-ups and the two
 * listings run queries of their own and disturb neither. ChangeName and DeleteStore write the
 * Store row first and let the number of rows hit decide whether the dependent tables follow.
 * Failures are reported here in some methods and passed to the caller in others, so check which
 * kind a method is before calling it.
 */
#include "clsStore.h"

#include "clsIsleMap.h"
#include "clsItemCategory.h"
#include "core/LoadedRecord.h"
#include "core/clsRegistry.h"
#include "core/modConnection.h"
#include "core/StoredName.h"
#include "core/modVerify.h"
#include "core/modGlobals.h"
#include "modStoreMapFile.h"
#include "platform/data/errorreport.h"
#include "platform/windows/msgbox.h"
#include "platform/base/vb.h"
#include "platform/files/wholefile.h"
#include "ui/modStalePick.h"
#include "platform/data/namecolumns.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

using modConnection::cn;

// One handler for the whole class, built empty on first use. It is returned by reference so that
// SetMailHandler can assign to it and ExportStoreFile can test and call the same object.
clsStore::MailFiles& mailHandler() {
    static clsStore::MailFiles handler;
    return handler;
}

// A file that cannot be opened gives an empty result instead of an exception, so ImportStoreFile
// answers it with its "File Problem" box. Parse's own result is passed on unchanged.
std::optional<QList<modStoreMapFile::Record>> readStoreFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    return modStoreMapFile::Parse(file.readAll());
}

}  // namespace

clsStore::clsStore() : RecordClass(QStringLiteral("Store")) {}
clsStore::~clsStore() = default;

void clsStore::SetMailHandler(MailFiles handler) { mailHandler() = std::move(handler); }

QString clsStore::Name() const { return FieldText(QStringLiteral("Name")); }
int clsStore::IsleCount() const { return int(FieldLong(QStringLiteral("isles"))); }
QString clsStore::StoreFaxNumber() const { return FieldText(QStringLiteral("FaxNumber")); }

// Only Name is selected here. FindCount also reads isles, so it needs a recordset opened with both
// columns, not this one.
void clsStore::OpenAll() {
    OpenDB(QStringLiteral("SELECT [Name] FROM Store ORDER BY [Name]"), ado::adOpenForwardOnly, ado::adLockReadOnly);
}

// Scalar gives a valid value only when a row came back, so the constant 1 is enough to ask for. If
// the query fails, the failure is reported and the answer is false, the same as for a store that
// is not there.
bool clsStore::Exists(const QString& name) {
    return ErrorReport::Run(QStringLiteral("Store.Exists"), false, [&]() -> bool {
        return cn().Scalar(QStringLiteral("SELECT 1 FROM Store WHERE [Name] = ? LIMIT 1"), {name}).isValid();
    });
}

// Nothing here looks for a store that already has the name. That matters later too: UpdateStore
// writes nothing once two rows share a name.
void clsStore::WriteNew() {
    ErrorReport::Run(QStringLiteral("Store.WriteNew"), [&] {
        // a store the user adds
        cn().Execute(ado::Write::New, QStringLiteral("INSERT INTO Store ([Name], [isles], [FaxNumber]) VALUES (?, ?, ?)"),
                     {modVerify::StoredName(m_name), m_isleCount.value_or(0), m_faxNumber.value_or(QStringLiteral(""))});
    });
}

namespace {
// The rows of stores of that name (letter case ignored), in the order they were stored, each
// with the fields a member writes.
QList<LoadedRecord> storeRows(const QString& name) {
    // The rowid is the key of each record, because the name alone cannot tell two rows apart when
    // they differ only in letter case.
    return LoadedRecord::ReadAll(QStringLiteral("Store"), QStringLiteral("rowid"),
                                 {QStringLiteral("Name"), QStringLiteral("isles"), QStringLiteral("FaxNumber")},
                                 QStringLiteral("[Name] = ?"), {name});
}
}  // namespace

void clsStore::UpdateStore() {
    ErrorReport::Run(QStringLiteral("Store.UpdateStore"), [&] {
        QList<LoadedRecord> rows = storeRows(m_name);
        // With no match, or with several, there is no telling which row is meant, so the call ends
        // without a write or a message.
        if (rows.size() != 1) return;
        // Only staged values enter the map. Staging an aisle count of 4 and no fax number gives a
        // map with isles alone; a staged 0 or empty text still counts as staged and is written.
        QVariantMap now;
        if (m_isleCount) now.insert(QStringLiteral("isles"), *m_isleCount);
        if (m_faxNumber) now.insert(QStringLiteral("FaxNumber"), *m_faxNumber);
        rows.first().WriteUnasked(now);
    });
}

// Walks from the first row whatever the current position was, and leaves the recordset on the
// matching row, or at the end when there is none. The comparison respects letter case, unlike
// Exists. A result of 0 can also mean a store whose count is 0.
int clsStore::FindCount(const QString& name) {
    for (MoveFirst(); !dbEOF(); MoveNext())
        if (Name() == name) return IsleCount();
    return 0;
}

void clsStore::UpdateCount(const QString& name, int count) {
    // The query ignores letter case, so the exact name is compared afterwards: for a stored
    // "Corner", a call with "corner" finds the row but writes nothing.
    QList<LoadedRecord> rows = storeRows(name);
    if (!rows.isEmpty() && rows.first().text(QStringLiteral("Name")) == name)
        rows.first().WriteUnasked({{QStringLiteral("isles"), count}});
}

// The direction matters: a store "Acme" matches a manufacturer "Acme Foods", but a store "Acme
// Foods" does not match a manufacturer "Acme".
bool clsStore::IsPossibleManufacturer(const QString& name) {
    return ErrorReport::Run(QStringLiteral("Store.IsPossibleManufacturer"), false, [&]() -> bool {
        // instr, not LIKE: "%" and "_" in a store's name are plain characters.
        return cn().Scalar(QStringLiteral("SELECT 1 FROM Manufacturer WHERE instr(lower([Name]), lower(?)) > 0 LIMIT 1"),
                           {name})
            .isValid();
    });
}

// The second check skips names that differ only in letter case. Going from "corner" to "Corner",
// Exists would find the very store being renamed and refuse it.
bool clsStore::RenameAllowed(const QString& oldName, const QString& newName) {
    if (!Exists(oldName)) {
        MsgBox(oldName + QStringLiteral(" does not exist, please choose a different name."), vbInformation,
               QStringLiteral("Exists"));
        return false;
    }
    // Two stores under one name would merge their lists, coupons and maps for good.
    if (!ado::SameName(oldName, newName) && Exists(newName)) {
        MsgBox(newName + QStringLiteral(" already exists, please choose a different name."), vbInformation,
               QStringLiteral("Exists"));
        return false;
    }
    return true;
}

namespace {
// Thrown inside a rename's transaction when the store went meanwhile; told after the rollback.
struct StoreGone {};

void tellGone(const QString& name) { modStalePick::SayNothingChanged(QStringLiteral("store"), name); }
}  // namespace

bool clsStore::StillStored(const QString& name) {
    if (Exists(name)) return true;
    tellGone(name);
    return false;
}

bool clsStore::ChangeName(const QString& oldName, const QString& typedName) {
    // Tidied before the checks, so the name that is tested is the name that is written.
    const QString newName = modVerify::TypedName(typedName);
    if (!RenameAllowed(oldName, newName)) return false;
    try {
        // Called for its exception alone; the result is dropped. It runs before the transaction
        // starts, and the general handler below shows the message.
        modVerify::StoredName(newName);  // blanks alone: no name to give
        // The Store row goes first because its row count is the test: 0 means the old name is
        // gone, and the exception undoes the transaction before any dependent row is touched. A
        // failure in a later statement undoes the Store row as well, so the four tables agree on
        // the name.
        ado::InTransaction(cn(), [&] {
            // Renamed or deleted between the question and the write: its lists, coupons and
            // maps keep their name.
            if (cn().Execute(ado::Write::Rename, QStringLiteral("UPDATE Store SET [Name] = ? WHERE [Name] = ?"), {newName, oldName}) == 0)
                throw StoreGone{};
            // rows naming the renamed store
            cn().Execute(ado::Write::Cascade, QStringLiteral("UPDATE ShopList SET [Store] = ? WHERE [Store] = ?"), {newName, oldName});
            // rows naming the renamed store
            cn().Execute(ado::Write::Cascade, QStringLiteral("UPDATE Coupons SET [Store] = ? WHERE [Store] = ?"), {newName, oldName});
            // rows naming the renamed store
            cn().Execute(ado::Write::Cascade, QStringLiteral("UPDATE IsleMap SET [Store] = ? WHERE [Store] = ?"), {newName, oldName});
        });
        return true;
    } catch (const StoreGone&) {
        // StoreGone does not derive from std::exception, so it needs this handler of its own; the
        // one below would not catch it.
        tellGone(oldName);
        return false;
    } catch (const std::exception& e) {
        ErrorReport::ShowShort(e);
        return false;
    }
}

bool clsStore::DeleteStore(const QString& name) {
    if (!Exists(name)) {
        MsgBox(name + QStringLiteral(" doesn't exist, please choose a different name."), vbInformation,
               QStringLiteral("Exists"));
        return false;
    }
    try {
        // Shopping-list rows and coupons outlive the store with an empty store text, while its
        // aisle mappings go with it. All four statements take effect together or not at all.
        ado::InTransaction(cn(), [&] {
            // the store the user deleted; gone meanwhile, its name on other rows may be another's now
            if (cn().Execute(ado::Write::Delete, QStringLiteral("DELETE FROM Store WHERE [Name] = ?"), {name}) == 0)
                throw StoreGone{};
            // rows naming the deleted store
            cn().Execute(ado::Write::Cascade, QStringLiteral("UPDATE ShopList SET [Store] = '' WHERE [Store] = ?"), {name});
            // rows naming the deleted store
            cn().Execute(ado::Write::Cascade, QStringLiteral("UPDATE Coupons SET [Store] = '' WHERE [Store] = ?"), {name});
            // rows naming the deleted store
            cn().Execute(ado::Write::Cascade, QStringLiteral("DELETE FROM IsleMap WHERE [Store] = ?"), {name});
        });
        return true;
    } catch (const StoreGone&) {
        // False covers a missing store and a failed write alike. A caller that must tell them
        // apart asks Exists afterwards, as the store listing window does.
        tellGone(name);
        return false;
    } catch (const std::exception& e) {
        ErrorReport::ShowShort(e);
        return false;
    }
}

QStringList clsStore::StoreNames() {
    ado::Recordset rs;
    rs.Open(QStringLiteral("SELECT [Name] FROM Store"), cn(), ado::adOpenForwardOnly, ado::adLockReadOnly);
    QStringList names;
    for (; !rs.isEOF(); rs.MoveNext()) names << rs.TextOrEmpty(QStringLiteral("Name"));
    return names;
}

QList<clsStore::ListingRow> clsStore::Listing() {
    ado::Recordset rs;
    // Counting in a subquery keeps stores without coupons in the result, with a count of 0.
    rs.Open(QStringLiteral("SELECT [Name], [isles], (SELECT COUNT(*) FROM Coupons WHERE Coupons.[Store] = Store.[Name]) "
                           "AS Coupons FROM Store ORDER BY [Name]"),
            cn(), ado::adOpenForwardOnly, ado::adLockReadOnly);
    QList<ListingRow> rows;
    for (; !rs.isEOF(); rs.MoveNext())
        rows.append({rs.TextOrEmpty(QStringLiteral("Name")), int(rs.IsNull(QStringLiteral("isles")) ? 0 : rs.Long(QStringLiteral("isles"))),
                     int(rs.Long(QStringLiteral("Coupons")))});
    return rows;
}

bool clsStore::ValidateStoreFile(const QString& path) { return readStoreFile(path).has_value(); }

void clsStore::ImportStoreFile(const QString& path) {
    // The whole file is parsed once before anything is written, so a file that does not parse
    // leaves the database as it was.
    if (!ValidateStoreFile(path)) {
        MsgBox(QStringLiteral("There Appears to be a problem with this Store Map file."), vbCritical,
               QStringLiteral("File Problem"));
        return;
    }
    ErrorReport::Run(QStringLiteral("Store.ImportStoreFile"), [&] {
        // This is a second read of the file, which may have changed or gone since the check above;
        // hence the test that follows.
        const auto records = readStoreFile(path);
        if (!records) throw std::runtime_error("The store map file could not be read again");
        clsItemCategory categories;
        // The checks run for each record against what is stored by then, so the second line of a
        // new store finds the store its first line added.
        for (const auto& record : *records) {
            if (!Exists(record.store)) {
                // A store that the file brings in starts with an aisle count of 1; one that exists
                // keeps its own count. The object is new for each store, so no staged value
                // carries over.
                clsStore store;
                store.setName(record.store);
                store.setIsleCount(1);
                store.WriteNew();
            }
            if (!categories.Exists(record.itemCategory)) categories.WriteNew(record.itemCategory);
            clsIsleMap map;
            if (!map.IsMapped(record.store, record.itemCategory, record.isle)) {
                map.setStore(record.store);
                map.setItemCategory(record.itemCategory);
                map.setIsle(record.isle);
                map.setIsleOrder(0);
                map.WriteNew();
            }
        }
    });
}

void clsStore::ExportStoreFile(const QString& store) {
    ErrorReport::Run(QStringLiteral("Store.ExportStoreFile"), [&] {
        ado::Recordset map;
        map.Open(QStringLiteral("SELECT * FROM IsleMap WHERE [Store] = ? ORDER BY [ID]"), cn(), ado::adOpenKeyset,
                 ado::adLockReadOnly, -1, {store});
        // Tested before the folder and file are touched, so a store without mappings leaves no
        // empty file behind.
        if (map.isEOF()) {
            MsgBox(QStringLiteral("There are no Isles mapped for ") + store + QStringLiteral("."), vbInformation,
                   QStringLiteral("Notice"));
            return;
        }
        const QString folder = modGlobals::Registry().ExportFilePath();
        // mkpath creates missing parent folders too, and succeeds when the folder is already
        // there.
        if (!QDir().mkpath(folder)) throw std::runtime_error(("Path not found: " + folder).toStdString());
        const QString path = QDir(folder).filePath(modStoreMapFile::SafeFileName(store));
        if (QFileInfo::exists(path)) {
            modGlobals::MsgResult = MsgBox(store + QStringLiteral(" has already been exported, Over-write file?"),
                                           vbYesNo + vbQuestion + vbDefaultButton1, QStringLiteral("Over-write"));
            if (modGlobals::MsgResult == vbNo) return;
        }
        QString text;
        // Only store, category and aisle go into a line; the walking order is left out, which is
        // why an import has to set one itself.
        for (; !map.isEOF(); map.MoveNext())
            text += modStoreMapFile::FormatLine({vb::Trim(map.TextOrEmpty(QStringLiteral("Store"))),
                                                 vb::Trim(map.TextOrEmpty(QStringLiteral("ItemCategory"))),
                                                 vb::Trim(map.TextOrEmpty(QStringLiteral("Isle")))});
        map.Close();
        // Written beside the old file and renamed over it, so a failure leaves the old one.
        const QString why = WholeFile::Write(path, text.toUtf8());
        // An empty text means the write succeeded; otherwise it holds the reason, thrown so that
        // the surrounding Run reports it and the mail question is not asked.
        if (!why.isEmpty()) throw std::runtime_error(why.toStdString());
        modGlobals::MsgResult = MsgBox(QStringLiteral("Would you like to mail ") + store + QStringLiteral(" to someone?"),
                                       vbYesNo + vbQuestion + vbDefaultButton2, QStringLiteral("Mail Store"));
        // The handler is tested first because calling an empty std::function throws. The file is
        // already in place here, so answering No keeps it.
        if (modGlobals::MsgResult == vbYes && mailHandler()) mailHandler()({path});
    });
}
