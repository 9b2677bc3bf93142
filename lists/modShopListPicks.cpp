/*
 * Supplies the list editor's entry fields and product picker from the database. Each function
 * opens its own read and returns plain values, so nothing stays tied to a recordset. The two
 * product lookups share firstProduct, which turns the cost into text through PlainDecimal, while
 * Products() keeps it as a number.
 */
#include "modShopListPicks.h"

#include "core/modConnection.h"
#include "platform/data/ado.h"
#include "platform/data/adorows.h"
#include "platform/base/vb.h"

namespace modShopListPicks {

// No ORDER BY is given, so a caller that needs sorted names must sort them itself.
QStringList Names(Pick pick) {
    QString sql;
    switch (pick) {
    case Pick::Sizes: sql = QStringLiteral("SELECT [Name] FROM ItemSize"); break;
    case Pick::Categories: sql = QStringLiteral("SELECT [Name] FROM ItemCategory"); break;
    case Pick::Items: sql = QStringLiteral("SELECT [Name] FROM Product"); break;
    case Pick::Manufacturers: sql = QStringLiteral("SELECT [Name] FROM Manufacturer"); break;
    }
    ado::Recordset rs;
    rs.Open(sql, modConnection::cn(), ado::adOpenForwardOnly, ado::adLockReadOnly);
    QStringList names;
    for (; !rs.isEOF(); rs.MoveNext()) names << rs.TextOrEmpty(QStringLiteral("Name"));
    return names;
}

QList<Meal> Meals() {
    ado::Recordset rs;
    rs.Open(QStringLiteral("SELECT [Name],[Favorite],[Cheap] FROM Meal"), modConnection::cn(), ado::adOpenForwardOnly,
            ado::adLockReadOnly);
    QList<Meal> meals;
    for (; !rs.isEOF(); rs.MoveNext()) {
        Meal m;
        m.name = rs.TextOrEmpty(QStringLiteral("Name"));
        // A null mark counts as not set; it is tested first so that Bool sees only real values.
        m.favorite = !rs.IsNull(QStringLiteral("Favorite")) && rs.Bool(QStringLiteral("Favorite"));
        m.cheap = !rs.IsNull(QStringLiteral("Cheap")) && rs.Bool(QStringLiteral("Cheap"));
        meals << m;
    }
    return meals;
}

QList<PickerProduct> Products() {
    // Row by row straight into the list: the catalogue can be large, and a recordset would hold
    // a second copy of it.
    QList<PickerProduct> products;
    ado::ForEachRow(modConnection::cn(),
                    QStringLiteral("SELECT [ID],[Name],[Manufacturer],[Size],[Cost] FROM Product ORDER BY [Name]"), {},
                    [&products](const QVariantList& r) {
                        // Values are read by position, so these indexes must follow the column
                        // order of the SELECT above.
                        PickerProduct p;
                        p.id = r[0].toLongLong();
                        p.name = vb::TextOrEmpty(r[1]);
                        p.manufacturer = vb::TextOrEmpty(r[2]);
                        p.size = vb::TextOrEmpty(r[3]);
                        // A cost stored as text must read as a number as a whole.
                        const QVariant& cost = r[4];
                        // A null cost becomes 0, text goes through CDbl, and a numeric value is
                        // converted directly.
                        p.cost = cost.isNull()                            ? 0
                                 : cost.typeId() == QMetaType::QString ? vb::CDbl(cost.toString())
                                                                         : cost.toDouble();
                        products << p;
                        return true;
                    });
    return products;
}

// Formats with six decimals, then trims: 2.5 goes from "2.500000" to "2.5", and 100 from
// "100.000000" through "100." to "100". The trimming stops at the point, so zeros of the whole
// part survive. Digits beyond the sixth decimal are rounded away.
QString PlainDecimal(double value) {
    QString text = QString::number(value, 'f', 6);
    if (text.contains(QLatin1Char('.'))) {
        while (text.endsWith(QLatin1Char('0'))) text.chop(1);
        if (text.endsWith(QLatin1Char('.'))) text.chop(1);
    }
    // A tiny negative such as -0.0000001 rounds to "-0.000000" and is trimmed to "-0", so the sign
    // is dropped here.
    if (text == QLatin1String("-0")) text = QStringLiteral("0");
    return text;
}

namespace {
// The where text is joined into the SQL and must hold exactly one placeholder, to which value is
// bound; only fixed conditions belong there. Without an ORDER BY, the database decides which of
// several matches comes first.
std::optional<ProductFields> firstProduct(const QString& where, const QString& value) {
    ado::Recordset rs;
    rs.Open(QStringLiteral("SELECT * FROM Product WHERE ") + where, modConnection::cn(), ado::adOpenForwardOnly, ado::adLockReadOnly,
            -1, {value});
    if (rs.isEOF()) return std::nullopt;
    ProductFields p;
    p.name = rs.TextOrEmpty(QStringLiteral("Name"));
    p.manufacturer = rs.TextOrEmpty(QStringLiteral("Manufacturer"));
    p.size = rs.TextOrEmpty(QStringLiteral("Size"));
    p.category = rs.TextOrEmpty(QStringLiteral("Category"));
    // A missing cost is shown as "0", not as an empty field.
    p.cost = rs.IsNull(QStringLiteral("Cost")) ? QStringLiteral("0") : PlainDecimal(rs.Double(QStringLiteral("Cost")));
    p.lastQuantity = rs.TextOrEmpty(QStringLiteral("lastpurchasedquantity"));
    return p;
}
}  // namespace

std::optional<ProductFields> ProductByBarcode(const QString& barcode) {
    return firstProduct(QStringLiteral("[Barcode] = ?"), barcode);
}

std::optional<ProductFields> ProductByName(const QString& name) {
    return firstProduct(QStringLiteral("[Name] = ?"), name);
}

}  // namespace modShopListPicks
