#include "modAisleEditor.h"

#include "core/modConnection.h"
#include "platform/ado.h"

namespace modAisleEditor {

using modConnection::cn;

namespace {
// Runs a read-only query and hands each row to the body.
template <typename Body>
void each(const QString& sql, const QVariantList& params, Body&& body) {
    ado::Recordset rs;
    rs.Open(sql, cn(), ado::adOpenForwardOnly, ado::adLockReadOnly, -1, params);
    for (; !rs.isEOF(); rs.MoveNext()) body(rs);
}
}  // namespace

QVector<Category> ItemCategories() {
    QVector<Category> out;
    each(QStringLiteral("SELECT [ID],[Name] FROM ItemCategory ORDER BY [Name], [ID]"), {}, [&](const ado::Recordset& rs) { out.push_back({rs.Long(QStringLiteral("ID")), rs.TextOrEmpty(QStringLiteral("Name"))}); });
    return out;
}

void DeleteItemCategory(qint64 id) {
    cn().Execute(QStringLiteral("DELETE FROM ItemCategory WHERE [ID] = ?"), {id});
}

QVector<Placement> StoreMap(const QString& store) {
    QVector<Placement> out;
    each(QStringLiteral("SELECT [ID],[Isle],[ItemCategory],IFNULL([IsleOrder], 0) AS [IsleOrder] FROM IsleMap WHERE [Store] = ? "
                                       "ORDER BY [Isle], [ID]"), {store}, [&](const ado::Recordset& rs) { out.push_back({rs.Long(QStringLiteral("ID")), rs.TextOrEmpty(QStringLiteral("Isle")),
                       rs.TextOrEmpty(QStringLiteral("ItemCategory")), int(rs.Long(QStringLiteral("IsleOrder")))}); });
    return out;
}

QStringList AllIsleNames() {
    QStringList out;
    each(QStringLiteral("SELECT [Isle] FROM IsleMap ORDER BY [ID]"), {}, [&](const ado::Recordset& rs) { out << rs.TextOrEmpty(QStringLiteral("Isle")); });
    return out;
}

QVector<Alternate> StoreAlternates(const QString& store) {
    QVector<Alternate> out;
    each(QStringLiteral("SELECT [ID],[ItemName],[ItemManufacturer],[StoreIsle],IFNULL([StoreIsleOrder], 0) AS [StoreIsleOrder] FROM "
                                       "AlternateIsleMap WHERE [StoreName] = ? ORDER BY [ID]"), {store}, [&](const ado::Recordset& rs) { out.push_back({rs.Long(QStringLiteral("ID")), rs.TextOrEmpty(QStringLiteral("ItemName")),
                       rs.TextOrEmpty(QStringLiteral("ItemManufacturer")), rs.TextOrEmpty(QStringLiteral("StoreIsle")),
                       int(rs.Long(QStringLiteral("StoreIsleOrder")))}); });
    return out;
}

QString ProductKey(const QString& itemName, const QString& manufacturer) {
    // The table compares names without regard to case; so does this key.
    return itemName.toCaseFolded() + QChar(0x1f) + manufacturer.toCaseFolded();
}

QSet<QString> AlternateKeys(const QString& store) {
    QSet<QString> out;
    each(QStringLiteral("SELECT [ItemName],[ItemManufacturer] FROM AlternateIsleMap WHERE [StoreName] = ?"), {store}, [&](const ado::Recordset& rs) { out.insert(ProductKey(rs.TextOrEmpty(QStringLiteral("ItemName")), rs.TextOrEmpty(QStringLiteral("ItemManufacturer")))); });
    return out;
}

QVector<Product> CategoryProducts(const QString& category) {
    QVector<Product> out;
    each(QStringLiteral("SELECT [ID],[Name],[Manufacturer] FROM Product WHERE [Category] = ? ORDER BY "
                                       "[Name], [ID]"), {category}, [&](const ado::Recordset& rs) { out.push_back({rs.Long(QStringLiteral("ID")), rs.TextOrEmpty(QStringLiteral("Name")),
                       rs.TextOrEmpty(QStringLiteral("Manufacturer"))}); });
    return out;
}

void InOneTransaction(const std::function<void()>& body) { ado::InTransaction(cn(), body); }

}  // namespace modAisleEditor
