/*
 * Keeps the aisle of an item category in a store, and the exceptions for single products, in two
 * tables. Setters stage values in members, which the writing methods put into a new row, while the
 * field getters read whatever row the class recordset stands on, so a value must be taken before
 * CloseDB. A new category mapping passes through name cleaning, then the walking-order check, then
 * the insert. PresentIsle joins both tables for one product and uses recordsets of its own,
 * leaving the class recordset alone.
 */
#include "clsIsleMap.h"

#include "core/modConnection.h"
#include "core/StoredName.h"
#include "platform/data/errorreport.h"
#include "platform/data/namecolumns.h"
#include "platform/windows/msgbox.h"

namespace {

using modConnection::cn;

const QString ThreeTerms = QStringLiteral("SELECT * FROM IsleMap WHERE [Store] = ? AND [ItemCategory] = ? AND [Isle] = ?");
const QString TwoTerms = QStringLiteral("SELECT * FROM IsleMap WHERE [Store] = ? AND [ItemCategory] = ?");
// Leaves the store out on purpose: the walking order of a category in an aisle is compared across
// the rows of all stores.
const QString RuleQuery = QStringLiteral("SELECT * FROM IsleMap WHERE [ItemCategory] = ? AND [Isle] = ?");
const QString AlternateQuery =
    QStringLiteral("SELECT * FROM AlternateIsleMap WHERE [StoreName] = ? AND [ItemName] = ? AND [ItemManufacturer] = ?");

}  // namespace

// ---- clsIsleMap

clsIsleMap::clsIsleMap() : RecordClass(QStringLiteral("IsleMap")) {}
clsIsleMap::~clsIsleMap() = default;

QString clsIsleMap::Isle() const { return FieldTextOrEmpty(QStringLiteral("Isle")); }
int clsIsleMap::IsleOrder() const { return int(FieldLong(QStringLiteral("IsleOrder"))); }

// Swallows whatever the base class throws, so the methods here can close after their work without
// losing a result they already hold.
void clsIsleMap::CloseDB() {
    try {
        RecordClass::CloseDB();
    } catch (...) {
    }
}

// Looks at the first matching row only, which is enough while all rows of the pair share one
// order. If Dairy in aisle "5" is kept with order 3, asking with 3 gives true, and asking with 4
// gives false and leaves 3 in m_keptOrder. A pair with no row yet accepts any order.
bool clsIsleMap::IsleOrderCorrect(const QString& itemCategory, const QString& isle, int isleOrder) {
    return ErrorReport::Run(QStringLiteral("IsleMap.IsleOrderCorrect"), false, [&]() -> bool {
        OpenDB(RuleQuery, ado::adOpenKeyset, ado::adLockReadOnly, {itemCategory, isle});
        bool correct = true;
        if (!dbEOF()) {
            const int found = IsleOrder();
            if (found != isleOrder) {
                m_keptOrder = found;
                correct = false;
            }
        }
        CloseDB();
        return correct;
    });
}

bool clsIsleMap::WriteNew() {
    // The aisle and the category as names are stored: trimmed, never blanks alone.
    if (!ErrorReport::Run(QStringLiteral("IsleMap.WriteNew"), false, [&]() -> bool {
            // The cleaned names replace the staged ones, so the check below and the insert work
            // with the same text. If the cleaning fails, the method ends before either.
            m_isle = modVerify::StoredName(m_isle);
            m_itemCategory = modVerify::StoredName(m_itemCategory);
            return true;
        }))
        return false;
    // Must come before the insert, since the table is searched for the order already kept;
    // m_keptOrder, set by this call, supplies the number in the box.
    if (!IsleOrderCorrect(m_itemCategory, m_isle, m_isleOrder)) {
        MsgBox(QStringLiteral("The Isle ") + m_isle + QStringLiteral(" already exists with the Isle Order of ") +
                   QString::number(m_keptOrder) + QStringLiteral(" so, this Isle will not be saved."),
               vbOKOnly + vbExclamation, QStringLiteral("Notice"));
        return false;
    }
    return ErrorReport::Run(QStringLiteral("IsleMap.WriteNew"), false, [&]() -> bool {
        // an aisle mapping the user adds to a store
        OpenDB(ado::Write::New, QStringLiteral("SELECT * FROM IsleMap WHERE 0"), ado::adOpenKeyset, ado::adLockOptimistic);
        // WHERE 0 matches no row, so the recordset is open just to take the new one. Nothing
        // reaches the table until Update.
        recordset().AddNew();
        // The store and the category as they are stored, in whatever letter case they were typed.
        recordset().SetField(QStringLiteral("Store"),
                             ado::StoredSpelling(cn(), QStringLiteral("Store"), QStringLiteral("Name"), m_store));
        recordset().SetField(QStringLiteral("ItemCategory"), ado::StoredSpelling(cn(), QStringLiteral("ItemCategory"),
                                                                                 QStringLiteral("Name"), m_itemCategory));
        // The aisle goes in as cleaned above; unlike the store and the category, its spelling is
        // not looked up in another table.
        recordset().SetField(QStringLiteral("Isle"), m_isle);
        recordset().SetField(QStringLiteral("IsleOrder"), m_isleOrder);
        recordset().Update();
        return true;
    });
}

bool clsIsleMap::IsMapped(const QString& store, const QString& itemCategory, const QString& isle) {
    return ErrorReport::Run(QStringLiteral("IsleMap.IsMapped"), false, [&]() -> bool {
        // Selecting the constant 1 makes the answer depend on a row being there, not on what one
        // of its columns holds.
        return cn().Scalar(QStringLiteral("SELECT 1 FROM IsleMap WHERE [Store] = ? AND [ItemCategory] = ? AND [Isle] = ? "
                                          "LIMIT 1"),
                           {store, itemCategory, isle})
            .isValid();
    });
}

QString clsIsleMap::GetIsle(const QString& store, const QString& itemCategory) {
    // Stands outside ErrorReport::Run, so an exception from opening goes to the caller, while one
    // from reading is handled inside.
    OpenDB(TwoTerms, ado::adOpenKeyset, ado::adLockReadOnly, {store, itemCategory});
    return ErrorReport::Run<QString>(QStringLiteral("IsleMap.GetIsle"), QString(), [&]() -> QString {
        // Copied before CloseDB, because Isle reads the current row of the open recordset.
        const QString isle = dbEOF() ? QString() : Isle();
        CloseDB();
        return isle;
    });
}

// Works as GetIsle does, on the same query. A result of 0 does not tell a missing mapping from one
// stored with order 0.
int clsIsleMap::GetIsleOrder(const QString& store, const QString& itemCategory) {
    OpenDB(TwoTerms, ado::adOpenKeyset, ado::adLockReadOnly, {store, itemCategory});
    return ErrorReport::Run(QStringLiteral("IsleMap.GetIsleOrder"), 0, [&]() -> int {
        const int order = dbEOF() ? 0 : IsleOrder();
        CloseDB();
        return order;
    });
}

bool clsIsleMap::RemoveMapping(const QString& store, const QString& itemCategory, const QString& isle) {
    return ErrorReport::Run(QStringLiteral("IsleMap.RemoveMapping"), false, [&]() -> bool {
        // the aisle mapping the user removed
        OpenDB(ado::Write::Delete, ThreeTerms, ado::adOpenKeyset, ado::adLockOptimistic, {store, itemCategory, isle});
        // Deletes the current row only: if the same three values were stored twice, one call
        // leaves the second row in place.
        if (!dbEOF()) recordset().Delete();
        CloseDB();
        return true;
    });
}

bool clsIsleMap::IsleNamed(const QString& isle) {
    return cn().Scalar(QStringLiteral("SELECT 1 FROM IsleMap WHERE [Isle] = ? LIMIT 1"), {isle}).isValid();
}

// Each loop runs to its end in ID order, so the last row wins. If "Milk" is product 4 in Dairy and
// product 9 in Drinks, the category is Drinks, and the store's mapping of Drinks sets aisle and
// order. An alternate row then overwrites both, but category stays Drinks. With no mapping of
// either kind, found stays false, with an empty aisle and order 0.
clsIsleMap::Placement clsIsleMap::PresentIsle(const QString& itemName, const QString& manufacturer,
                                               const QString& store) {
    Placement placement;
    ado::Recordset products;
    products.Open(QStringLiteral("SELECT [Name],[Category] FROM Product WHERE [Name] = ? ORDER BY [ID]"), cn(),
                  ado::adOpenForwardOnly, ado::adLockReadOnly, -1, {itemName});
    for (; !products.isEOF(); products.MoveNext()) placement.category = products.TextOrEmpty(QStringLiteral("Category"));
    // Without a product of that name, or when the last one has no category, the category's mapping
    // is skipped; the alternate mapping is still looked up, as it needs no category.
    if (!placement.category.isEmpty()) {
        ado::Recordset map;
        map.Open(QStringLiteral("SELECT [Isle],[IsleOrder] FROM IsleMap WHERE [ItemCategory] = ? AND [Store] = ? ORDER BY [ID]"),
                 cn(), ado::adOpenForwardOnly, ado::adLockReadOnly, -1, {placement.category, store});
        for (; !map.isEOF(); map.MoveNext()) {
            placement.isle = map.TextOrEmpty(QStringLiteral("Isle"));
            placement.order = int(map.Long(QStringLiteral("IsleOrder")));
            placement.found = true;
        }
    }
    ado::Recordset alternate;
    alternate.Open(QStringLiteral("SELECT [StoreIsle],[StoreIsleOrder] FROM AlternateIsleMap WHERE [StoreName] = ? AND "
                                  "[ItemName] = ? AND [ItemManufacturer] = ? ORDER BY [ID]"),
                   cn(), ado::adOpenForwardOnly, ado::adLockReadOnly, -1, {store, itemName, manufacturer});
    for (; !alternate.isEOF(); alternate.MoveNext()) {
        placement.isle = alternate.TextOrEmpty(QStringLiteral("StoreIsle"));
        placement.order = int(alternate.Long(QStringLiteral("StoreIsleOrder")));
        placement.found = true;
    }
    return placement;
}

// ---- clsAlterIsleMap

clsAlterIsleMap::clsAlterIsleMap() : RecordClass(QStringLiteral("AlternateIsleMap")) {}
clsAlterIsleMap::~clsAlterIsleMap() = default;

qint64 clsAlterIsleMap::AltMapID() const { return FieldLong(QStringLiteral("ID")); }
QString clsAlterIsleMap::StoreName() const { return FieldTextOrEmpty(QStringLiteral("StoreName")); }
QString clsAlterIsleMap::ItemName() const { return FieldTextOrEmpty(QStringLiteral("ItemName")); }
QString clsAlterIsleMap::ItemManufacturer() const { return FieldTextOrEmpty(QStringLiteral("ItemManufacturer")); }
QString clsAlterIsleMap::StoreIsle() const { return FieldTextOrEmpty(QStringLiteral("StoreIsle")); }
int clsAlterIsleMap::StoreIsleOrder() const { return int(FieldLong(QStringLiteral("StoreIsleOrder"))); }

bool clsAlterIsleMap::WriteNew() {
    // The manufacturer is not tested, so a product without one can be mapped too.
    if (m_storeIsle.isEmpty() || m_itemName.isEmpty() || m_storeName.isEmpty()) return false;
    return ErrorReport::Run(QStringLiteral("AlterIsleMap.WriteNew"), false, [&]() -> bool {
        // an alternate aisle the user maps an item to
        OpenDB(ado::Write::New, QStringLiteral("SELECT * FROM AlternateIsleMap WHERE 0"), ado::adOpenKeyset, ado::adLockOptimistic);
        recordset().AddNew();
        recordset().SetField(QStringLiteral("StoreName"), m_storeName);
        recordset().SetField(QStringLiteral("ItemName"), m_itemName);
        recordset().SetField(QStringLiteral("ItemManufacturer"), m_itemManufacturer);
        recordset().SetField(QStringLiteral("StoreIsle"), m_storeIsle);
        recordset().SetField(QStringLiteral("StoreIsleOrder"), m_storeIsleOrder);
        // No CloseDB follows: the recordset must stay open for AltMapID to read the new row's key.
        recordset().Update();
        return true;
    });
}

bool clsAlterIsleMap::AlternateMapExists() {
    OpenDB(AlternateQuery, ado::adOpenKeyset, ado::adLockReadOnly, {m_storeName, m_itemName, m_itemManufacturer});
    // Taken before CloseDB, as dbEOF asks the open recordset.
    const bool found = !dbEOF();
    CloseDB();
    return found;
}

// True means the statement ran without a failure; the number of deleted rows is not looked at, so
// it is also true when no mapping matched.
bool clsAlterIsleMap::DeleteAlterMap() {
    return ErrorReport::Run(QStringLiteral("AlterIsleMap.DeleteAlterMap"), false, [&]() -> bool {
        // the alternate mapping the user removed
        cn().Execute(ado::Write::Delete, QStringLiteral("DELETE FROM AlternateIsleMap WHERE [StoreName] = ? AND [ItemName] = ? AND "
                                    "[ItemManufacturer] = ?"),
                     {m_storeName, m_itemName, m_itemManufacturer});
        return true;
    });
}

bool clsAlterIsleMap::ReplaceAlterMap() {
    // The same test as in WriteNew, made earlier so that incomplete values start no transaction
    // and delete nothing.
    if (m_storeIsle.isEmpty() || m_itemName.isEmpty() || m_storeName.isEmpty()) return false;
    try {
        bool written = false;
        ado::InTransaction(cn(), [&] {
            // the alternate aisle the user asked to change to
            cn().Execute(ado::Write::Command, QStringLiteral("DELETE FROM AlternateIsleMap WHERE [StoreName] = ? AND [ItemName] = ? AND "
                                        "[ItemManufacturer] = ?"),
                         {m_storeName, m_itemName, m_itemManufacturer});
            written = WriteNew();
            // WriteNew reports a failure by returning false, which alone would let the transaction
            // commit the deletion. Throwing makes it fail as a whole, so the old mapping is kept,
            // and the catch below turns the exception into false.
            if (!written) throw std::runtime_error("The alternate mapping was not written");
        });
        return written;
    } catch (...) {
        return false;
    }
}
