#pragma once
// What the aisle-map editor reads of the tables in bulk: the item categories, one store's
// category placements and alternate placements, every aisle name in use, a category's
// products. Failures reach the caller, whose procedure reports them.
#include <QHash>
#include <QSet>
#include <QString>
#include <QVector>
#include <functional>

namespace modAisleEditor {

struct Category {
    qint64 id = 0;
    QString name;
};
// Every item category in name order.
QVector<Category> ItemCategories();
// Deletes one item category row (a duplicate the user chose to drop).
void DeleteItemCategory(qint64 id);

struct Placement {
    qint64 id = 0;
    QString isle;
    QString category;
    int order = 0;
};
// The store's category placements in aisle order.
QVector<Placement> StoreMap(const QString& store);
// The aisle names of every store's map, in the order stored.
QStringList AllIsleNames();
// Whether a store of that name is stored (letter case ignored).
bool StoreStored(const QString& store);

struct Alternate {
    qint64 id = 0;
    QString itemName;
    QString manufacturer;
    QString isle;
    int order = 0;
};
// The store's alternate placements in the order stored.
QVector<Alternate> StoreAlternates(const QString& store);
// The key under which AlternateKeys holds a product.
QString ProductKey(const QString& itemName, const QString& manufacturer);
// Every product placed apart in the store, as ProductKey texts: one query for a whole map.
QSet<QString> AlternateKeys(const QString& store);

struct Product {
    qint64 id = 0;
    QString name;
    QString manufacturer;
};
// A category's products in name order.
QVector<Product> CategoryProducts(const QString& category);
// The products of every category placed in the store's map, in one read: by category as the
// table compares it (vb::FoldAscii of the name), each category's in name order.
QHash<QString, QVector<Product>> StoreCategoryProducts(const QString& store);

// Runs the body as one transaction on the shared connection (a Save of many placements);
// what it wrote is undone when it throws.
void InOneTransaction(const std::function<void()>& body);

}  // namespace modAisleEditor
