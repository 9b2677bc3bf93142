/*
 * Holds the one data source the printed reports share: a fixed table of named SQL commands, a
 * connection of its own and the rows of each command's last run. Instance makes the object on
 * first use. Run looks the command up, opens the connection when needed, queries and stores the
 * rows, where Result and HasResult find them. Unload closes the connection and drops the object
 * with its rows, so the next Instance starts empty.
 */
#include "dePantrova.h"

#include "platform/base/vberror.h"
#include "core/clsRegistry.h"
#include "core/modGlobals.h"

#include <memory>

namespace {
// The slot is a function-local static, made on the first call. It is returned by reference so that
// Instance can fill it and Unload can empty it.
std::unique_ptr<dePantrova>& instanceSlot() {
    static std::unique_ptr<dePantrova> instance;
    return instance;
}

// The last day that does not count as "in the inventory".
const QString kNotInInventory = QStringLiteral("1950-01-01");

// The last two lists of an entry are the names of the values a caller must supply and the values
// bound on every run. Together they must match the "?" marks in the SQL: cmInventory_Grouping has
// one mark and one fixed value, so its callers pass nothing, while cmStoreIsles_Grouping has one
// mark and expects a store name.
const QList<dePantrova::CommandInfo>& commands() {
    static const QList<dePantrova::CommandInfo> list = {
        {QStringLiteral("cmProducts_Grouping"), QStringLiteral("SELECT * FROM `Product`"),
         QStringLiteral("cmProducts"), {{QStringLiteral("Manufacturer")}}, {}, {}},
        {QStringLiteral("cmShoppingList_Grouping"), QStringLiteral("SELECT * FROM ShopList WHERE [IsCurrent] = True"),
         QStringLiteral("cmShoppingList"), {{QStringLiteral("ItemStyle")}}, {}, {}},
        {QStringLiteral("cmCoupons_Grouping"), QStringLiteral("SELECT * FROM `Coupons`"), QStringLiteral("cmCoupons"),
         {{QStringLiteral("Manufacturer")}}, {}, {}},
        {QStringLiteral("cmMeals"), QStringLiteral("SELECT * FROM Meal"), QString(), {}, {}, {}},
        {QStringLiteral("cmStoreIsles_Grouping"),
         QStringLiteral("SELECT * FROM ShopList, IsleMap\n"
                        "WHERE ShopList.Store = IsleMap.Store AND ShopList.IsCurrent = True\n"
                        "AND IsleMap.ItemCategory = Shoplist.ItemStyle AND Shoplist.Store = ?\n"
                        "ORDER BY IsleMap.IsleOrder, ShopList.ID"),
         QStringLiteral("cmCurrentLisByStoreIsles"), {{QStringLiteral("IsleOrder")}}, {QStringLiteral("StoreName")}, {}},
        {QStringLiteral("cmRecipe"), QStringLiteral("SELECT * FROM Recipie WHERE [Title] =  'PrintTitle'"), QString(), {},
         {}, {}},
        {QStringLiteral("cmExpiredCoupons_Grouping"), QStringLiteral("SELECT * FROM Coupons WHERE MarkForPurge = True "),
         QStringLiteral("cmExpiredCoupons"), {{QStringLiteral("Manufacturer")}}, {}, {}},
        {QStringLiteral("cmShoplistByIsle_Grouping"),
         QStringLiteral("SELECT * FROM ShopList WHERE (IsCurrent = True) AND (Store = ?) ORDER BY ShopOrder"),
         QStringLiteral("cmShoplistByIsle"), {{QStringLiteral("ShopIsle")}, {QStringLiteral("ItemStyle")}},
         {QStringLiteral("StoreName")}, {}},
        {QStringLiteral("cmInventory_Grouping"), QStringLiteral("SELECT * FROM Product WHERE `LastPurchasedDate` > ? "),
         QStringLiteral("cmInventory"), {{QStringLiteral("Category")}}, {}, {kNotInInventory}},
        {QStringLiteral("cmShoplistGeneric_Grouping"), QStringLiteral("SELECT * FROM Shoplist WHERE `Name` = ? "),
         QStringLiteral("cmShoplistGeneric"), {{QStringLiteral("ItemStyle")}}, {QStringLiteral("ListName")}, {}},
        {QStringLiteral("cmMessages"), QStringLiteral("SELECT * FROM Messages WHERE `Title` = ?"), QString(), {},
         {QStringLiteral("MessageTitle")}, {}},
    };
    return list;
}
}  // namespace

dePantrova& dePantrova::Instance() {
    if (!instanceSlot()) instanceSlot().reset(new dePantrova());
    return *instanceSlot();
}

// Looks at the slot directly, because asking Instance would create the object.
bool dePantrova::IsLoaded() { return instanceSlot() != nullptr; }

// Does nothing when no object exists. References taken from Instance earlier are invalid
// afterwards, so callers must ask for it again.
void dePantrova::Unload() {
    if (!instanceSlot()) return;
    try {
        if (instanceSlot()->m_cn.isOpen()) instanceSlot()->m_cn.Close();
    } catch (...) {
        // Closing a connection that is going away anyway.
    }
    // Reached even when closing failed, since the exception is swallowed above; the next Instance
    // then builds a fresh object.
    instanceSlot().reset();
}

dePantrova::dePantrova() { DataEnvironment_Initialize(); }

// The database path is read once, when the object is made. A path changed in the settings takes
// effect only after Unload. The connection is not opened here but by the first Run.
void dePantrova::DataEnvironment_Initialize() {
    // The reports read the database the settings name, over a connection of their own.
    m_cn.ConnectionString = QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=") +
                            modGlobals::Registry().DatabasePath() + QStringLiteral(";Persist Security Info=False");
}

// Letter case is ignored, so "cmmeals" finds cmMeals. The reference points into the static table
// and stays valid after Unload. An unknown name throws, which means HasResult and Result throw for
// it too instead of reporting no rows.
const dePantrova::CommandInfo& dePantrova::Command(const QString& name) {
    for (const CommandInfo& c : commands())
        if (c.name.compare(name, Qt::CaseInsensitive) == 0) return c;
    throw VbError(VbError::ItemNotFound, QStringLiteral("Item cannot be found in the collection corresponding to the "
                                                        "requested name or ordinal. (%1)")
                                             .arg(name));
}

QStringList dePantrova::CommandNames() {
    QStringList names;
    for (const CommandInfo& c : commands()) names << c.name;
    return names;
}

report::DataSet dePantrova::Run(const QString& command, const QVariantList& params) {
    const CommandInfo& info = Command(command);
    // Only the caller's values are counted, not the fixed ones. The check comes before the
    // connection is opened, so a wrong call fails without touching the database.
    if (params.size() != info.parameters.size())
        throw VbError(VbError::ProviderError, QStringLiteral("%1 needs %2 parameter value(s).")
                                                  .arg(info.name)
                                                  .arg(info.parameters.size()));
    if (!m_cn.isOpen()) m_cn.Open();
    // Fixed values go first and the caller's follow, so a command using both must have the "?"
    // marks of its fixed values first in the SQL.
    const report::DataSet rows = report::DataSet::FromQuery(m_cn, info.sql, info.fixedValues + params);
    // Stored under the table's spelling of the name, so a later lookup in another letter case
    // finds the same rows. A second run replaces the first: after store A and then store B, only
    // B's rows remain. A query that throws leaves the earlier rows in place.
    m_results.insert(info.name, rows);
    return rows;
}

bool dePantrova::HasResult(const QString& command) const { return m_results.contains(Command(command).name); }

report::DataSet dePantrova::Result(const QString& command) const {
    // A command that has not run gives an empty set, which looks the same as a run that found no
    // rows; HasResult tells the two apart.
    return m_results.value(Command(command).name);
}

report::DataSet dePantrova::cmProducts_Grouping() { return Run(QStringLiteral("cmProducts_Grouping")); }
report::DataSet dePantrova::cmShoppingList_Grouping() { return Run(QStringLiteral("cmShoppingList_Grouping")); }
report::DataSet dePantrova::cmCoupons_Grouping() { return Run(QStringLiteral("cmCoupons_Grouping")); }
report::DataSet dePantrova::cmMeals() { return Run(QStringLiteral("cmMeals")); }
// Besides returning the rows, the call leaves them stored for a report bound to this command,
// whose LoadData reads them through Result. It therefore has to come before the report loads, and
// after any Unload.
report::DataSet dePantrova::cmStoreIsles_Grouping(const QString& storeName) {
    return Run(QStringLiteral("cmStoreIsles_Grouping"), {storeName});
}
report::DataSet dePantrova::cmRecipe() { return Run(QStringLiteral("cmRecipe")); }
report::DataSet dePantrova::cmExpiredCoupons_Grouping() { return Run(QStringLiteral("cmExpiredCoupons_Grouping")); }
report::DataSet dePantrova::cmShoplistByIsle_Grouping(const QString& StoreName) {
    return Run(QStringLiteral("cmShoplistByIsle_Grouping"), {StoreName});
}
report::DataSet dePantrova::cmInventory_Grouping() { return Run(QStringLiteral("cmInventory_Grouping")); }
report::DataSet dePantrova::cmShoplistGeneric_Grouping(const QString& ListName) {
    return Run(QStringLiteral("cmShoplistGeneric_Grouping"), {ListName});
}
report::DataSet dePantrova::cmMessages(const QString& MessageTitle) {
    return Run(QStringLiteral("cmMessages"), {MessageTitle});
}
