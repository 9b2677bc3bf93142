#include "modAisleEditor.h"

#include "core/modConnection.h"
#include "platform/windows/boxguard.h"
#include "platform/data/ado.h"
#include "platform/data/adorows.h"
#include "platform/base/vb.h"
#include "platform/data/namecolumns.h"

namespace modAisleEditor {

using modConnection::cn;

namespace {
// Runs a read-only query and hands each row's values to the body.
template <typename Body>
void each(const QString& sql, const QVariantList& params, Body&& body) {
    ado::ForEachRow(cn(), sql, params, [&body](const QVariantList& r) {
        body(r);
        return true;
    });
}

// A whole number as a recordset reads one: a row id or an order as stored, a text only when it
// reads as a number as a whole (halves to even).
qint64 whole(const QVariant& v) {
    if (v.typeId() == QMetaType::LongLong) return v.toLongLong();
    return qint64(vb::RoundHalfEven(v.typeId() == QMetaType::Double ? v.toDouble() : vb::CDbl(vb::TextOrEmpty(v))));
}
}  // namespace

QVector<Category> ItemCategories() {
    QVector<Category> out;
    each(QStringLiteral("SELECT [ID],[Name] FROM ItemCategory ORDER BY [Name], [ID]"), {}, [&](const QVariantList& r) { out.push_back({whole(r[0]), vb::TextOrEmpty(r[1])}); });
    return out;
}

void DeleteItemCategory(qint64 id) {
    // the item category the user deleted
    cn().Execute(ado::Write::Delete, QStringLiteral("DELETE FROM ItemCategory WHERE [ID] = ?"), {id});
}

QVector<Placement> StoreMap(const QString& store) {
    QVector<Placement> out;
    each(QStringLiteral("SELECT [ID],[Isle],[ItemCategory],IFNULL([IsleOrder], 0) AS [IsleOrder] FROM IsleMap WHERE [Store] = ? "
                                       "ORDER BY [Isle], [ID]"), {store}, [&](const QVariantList& r) { out.push_back({whole(r[0]), vb::TextOrEmpty(r[1]),
                       vb::TextOrEmpty(r[2]), int(whole(r[3]))}); });
    return out;
}

bool StoreStored(const QString& store) {
    return cn().Scalar(QStringLiteral("SELECT 1 FROM Store WHERE [Name] = ? LIMIT 1"), {store}).isValid();
}

QStringList AllIsleNames() {
    QStringList out;
    each(QStringLiteral("SELECT [Isle] FROM IsleMap ORDER BY [ID]"), {}, [&](const QVariantList& r) { out << vb::TextOrEmpty(r[0]); });
    return out;
}

QVector<Alternate> StoreAlternates(const QString& store) {
    QVector<Alternate> out;
    each(QStringLiteral("SELECT [ID],[ItemName],[ItemManufacturer],[StoreIsle],IFNULL([StoreIsleOrder], 0) AS [StoreIsleOrder] FROM "
                                       "AlternateIsleMap WHERE [StoreName] = ? ORDER BY [ID]"), {store}, [&](const QVariantList& r) { out.push_back({whole(r[0]), vb::TextOrEmpty(r[1]),
                       vb::TextOrEmpty(r[2]), vb::TextOrEmpty(r[3]),
                       int(whole(r[4]))}); });
    return out;
}

QString ProductKey(const QString& itemName, const QString& manufacturer) {
    // The same product as the table tells it: its names compared as the name columns compare them.
    return ado::NameKey(itemName) + QChar(0x1f) + ado::NameKey(manufacturer);
}

QSet<QString> AlternateKeys(const QString& store) {
    QSet<QString> out;
    each(QStringLiteral("SELECT [ItemName],[ItemManufacturer] FROM AlternateIsleMap WHERE [StoreName] = ?"), {store}, [&](const QVariantList& r) { out.insert(ProductKey(vb::TextOrEmpty(r[0]), vb::TextOrEmpty(r[1]))); });
    return out;
}

QVector<Product> CategoryProducts(const QString& category) {
    QVector<Product> out;
    each(QStringLiteral("SELECT [ID],[Name],[Manufacturer] FROM Product WHERE [Category] = ? ORDER BY "
                                       "[Name], [ID]"), {category}, [&](const QVariantList& r) { out.push_back({whole(r[0]), vb::TextOrEmpty(r[1]),
                       vb::TextOrEmpty(r[2])}); });
    return out;
}

QHash<QString, QVector<Product>> StoreCategoryProducts(const QString& store) {
    // One walk in name order: each category's products keep the order CategoryProducts gives.
    QHash<QString, QVector<Product>> out;
    each(QStringLiteral("SELECT [ID],[Name],[Manufacturer],[Category] FROM Product WHERE [Category] IN "
                        "(SELECT IFNULL([ItemCategory], '') FROM IsleMap WHERE [Store] = ?) ORDER BY [Name], [ID]"),
         {store}, [&](const QVariantList& r) {
             out[vb::FoldAscii(vb::TextOrEmpty(r[3]))].push_back({whole(r[0]), vb::TextOrEmpty(r[1]), vb::TextOrEmpty(r[2])});
         });
    return out;
}

void InOneTransaction(const std::function<void()>& body) {
    // Notices of the steps are shown once the change has landed, not under the write lock.
    BoxGuard::HeldNotices notices;
    ado::InTransaction(cn(), body);
}

}  // namespace modAisleEditor
