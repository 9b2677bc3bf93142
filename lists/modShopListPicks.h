#pragma once
// What the list editor's entry fields offer: the names of each pick list, the meals with their
// marks, and a product's fields found by barcode or by name. Every read lets a failure reach the
// caller, whose own report names the box being filled.
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace modShopListPicks {

enum class Pick { Sizes, Categories, Items, Manufacturers };

// The names of one pick list, in the order the table gives them (duplicates included).
QStringList Names(Pick pick);

struct Meal {
    QString name;
    bool favorite = false;
    bool cheap = false;
};
QList<Meal> Meals();

// The fields of a product as the entry fields take them. cost is plain decimal text.
struct ProductFields {
    QString name, manufacturer, size, category, cost, lastQuantity;
};
// The first product with this barcode, or none.
std::optional<ProductFields> ProductByBarcode(const QString& barcode);
// The first product of this name (exact), or none.
std::optional<ProductFields> ProductByName(const QString& name);

// A product as the product picker lists it.
struct PickerProduct {
    qint64 id = 0;
    QString name, manufacturer, size;
    double cost = 0;
};
// Every product, by name.
QList<PickerProduct> Products();

// A number as plain decimal text: no grouping, no exponent, no trailing zeros.
QString PlainDecimal(double value);

}  // namespace modShopListPicks
