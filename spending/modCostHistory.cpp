/*
 * Runs parameterised reads over the spending, product, manufacturer, store and category tables and
 * turns the rows into plain value types for the cost windows. The queries go through the
 * connection that cn() returns, and nothing is kept between calls, so each call sees the data as
 * it is then. Caller values are bound to placeholders by position, which makes the order of
 * appending SQL and values matter wherever a statement is built in pieces. BuildPriceGrid and
 * PriceGrid::cell touch no database: they work on the rows that a function such as Purchases
 * returned.
 */
#include "modCostHistory.h"

#include "core/modConnection.h"
#include "core/modConvert.h"
#include "platform/data/ado.h"
#include "platform/base/vb.h"
#include "platform/data/namecolumns.h"

#include <algorithm>

namespace modCostHistory {

namespace {
ado::Connection& cn() { return modConnection::cnDatabase(); }

// The last day of a range as the stored text compares: any time on that day is inside.
QString endOfDay(const QDate& d) { return vb::IsoDate(d) + QStringLiteral(" 23:59:59"); }

// The SQL must return ItemListDate and ItemListCost under those names. Rows keep the query's
// order, and a NULL cost becomes 0, so a caller that must not see unpriced purchases has to
// exclude them in its WHERE clause.
QVector<Purchase> readPurchases(const QString& sql, const QVariantList& params) {
    ado::Recordset rs;
    rs.Open(sql, cn(), ado::adOpenForwardOnly, ado::adLockReadOnly, -1, params);
    QVector<Purchase> rows;
    rows.reserve(rs.RecordCount());
    while (!rs.isEOF()) {
        rows.push_back({vb::ParseDate(rs.TextOrEmpty(QStringLiteral("ItemListDate"))),
                        rs.IsNull(QStringLiteral("ItemListCost")) ? 0.0 : rs.Double(QStringLiteral("ItemListCost"))});
        rs.MoveNext();
    }
    rs.Close();
    return rows;
}
// Shared by the pick lists. The column must be called Name, and duplicates and order are left to
// the query.
QStringList names(const QString& sql, const QVariantList& params = {}) {
    ado::Recordset rs;
    rs.Open(sql, cn(), ado::adOpenForwardOnly, ado::adLockReadOnly, -1, params);
    QStringList list;
    while (!rs.isEOF()) {
        list << rs.TextOrEmpty(QStringLiteral("Name"));
        rs.MoveNext();
    }
    return list;
}
}  // namespace

QStringList CategoryNames() { return names(QStringLiteral("SELECT [Name] FROM ItemCategory ORDER BY [Name]")); }

QStringList ProductNamesOfCategory(const QString& category) {
    if (category == QLatin1String("All Categories"))
        return names(QStringLiteral("SELECT [Name] FROM Product ORDER BY [Name]"));
    return names(QStringLiteral("SELECT [Name] FROM Product WHERE [Category] = ? ORDER BY [Name]"), {category});
}

QStringList StoreNames() { return names(QStringLiteral("SELECT [Name] FROM Store")); }

QStringList ProductNamesOfManufacturer(const QString& manufacturer) {
    if (manufacturer == QLatin1String("All Manufacturers")) return names(QStringLiteral("SELECT [Name] FROM Product"));
    return names(QStringLiteral("SELECT [Name] FROM Product WHERE [Manufacturer] = ?"), {manufacturer});
}

bool ManufacturerExists(const QString& name) {
    // The constant 1 is never NULL, so a valid result means that a row was found, whatever its
    // columns hold.
    return cn().Scalar(QStringLiteral("SELECT 1 FROM Manufacturer WHERE [Name] = ? LIMIT 1"), {name}).isValid();
}

// Each condition is appended in the same step as its values, which keeps placeholders and
// parameters aligned. For product 7 with dates and a store, the list is 7, first day, end of last
// day, store.
QVector<Purchase> Purchases(qint64 productId, const QString& store, bool allDates, const QDate& from, const QDate& to) {
    QString sql = QStringLiteral("SELECT [ItemListDate], [ItemListCost] FROM SpendHistory WHERE ");
    QVariantList params;
    if (productId > 0) {
        sql += QStringLiteral("[ItemID] = ?");
        params << productId;
    } else {
        // Leaves out rows without a positive product number and also gives the later AND
        // conditions a WHERE clause to follow.
        sql += QStringLiteral("[ItemID] > 0");
    }
    if (!allDates) {
        sql += QStringLiteral(" AND [ItemListDate] BETWEEN ? AND ?");
        // The lower bound needs no time: a bare date sorts before the same date with a time, so
        // purchases early on the first day are included too.
        params << vb::IsoDate(from) << endOfDay(to);
    }
    if (!store.isEmpty()) {
        sql += QStringLiteral(" AND [ItemStore] = ?");
        params << store;
    }
    // BuildPriceGrid depends on this order, because the last purchase it meets for a cell is the
    // one that stays.
    return readPurchases(sql + QStringLiteral(" ORDER BY [ItemListDate]"), params);
}

// An invalid result means that the cell has no purchase, which keeps it distinct from a purchase
// that cost 0.
QVariant PriceGrid::cell(int level, int week) const {
    const auto it = cells.constFind({level, week});
    return it == cells.constEnd() ? QVariant() : QVariant(*it);
}

// Levels are rounded but the cells keep the exact price. Costs of 2.50 and 3.49 give levels 2 and
// 3, so rows() is 2, while the cells still hold 2.50 and 3.49.
PriceGrid BuildPriceGrid(const QVector<Purchase>& purchases, int fromWeek, int toWeek) {
    PriceGrid grid;
    if (purchases.isEmpty()) return grid;
    // The two weeks may come in either order: 202410 and 202405 give the range 202405 to 202410.
    grid.firstWeek = std::min(fromWeek, toWeek);
    grid.lastWeek = std::max(fromWeek, toWeek);
    bool first = true;
    for (const Purchase& p : purchases) {
        const int week = modConvert::YearWeek(p.date);
        const int level = int(vb::RoundHalfEven(p.cost));
        if (week > 0) {
            // A first week of 0 means not set yet. Taking the minimum with it would keep 0, and
            // columns() would then count every number from 0 up to a yyyyww value.
            grid.firstWeek = grid.firstWeek > 0 ? std::min(grid.firstWeek, week) : week;
            grid.lastWeek = std::max(grid.lastWeek, week);
        }
        // The first purchase sets both levels, since their default of 0 would otherwise stretch
        // the grid: a single price at level 8 would give nine rows instead of one.
        grid.lowLevel = first ? level : std::min(grid.lowLevel, level);
        grid.highLevel = first ? level : std::max(grid.highLevel, level);
        first = false;
        grid.cells.insert({level, week}, p.cost);
    }
    return grid;
}

// The product must be read before the purchases, because its ID selects them. When no product
// matches, productId stays 0, the bar code stays empty and the last query looks for ItemID 0.
CurrentData ReadCurrentData(const QString& manufacturer, const QString& product) {
    CurrentData data;
    QString upcNumber, upcFamily, barcode;
    {
        ado::Recordset rs;
        rs.Open(QStringLiteral("SELECT [UPC_Number] FROM Manufacturer WHERE [Name] = ?"), cn(), ado::adOpenForwardOnly,
                ado::adLockReadOnly, -1, {manufacturer});
        while (!rs.isEOF()) {
            upcNumber = rs.TextOrEmpty(QStringLiteral("UPC_Number"));
            rs.MoveNext();
        }
    }
    {
        ado::Recordset rs;
        rs.Open(QStringLiteral("SELECT [ID], [UPC_Family], [Barcode] FROM Product WHERE [Manufacturer] = ? AND [Name] = ?"),
                cn(), ado::adOpenForwardOnly, ado::adLockReadOnly, -1, {manufacturer, product});
        while (!rs.isEOF()) {
            data.productId = rs.Long(QStringLiteral("ID"));
            upcFamily = rs.TextOrEmpty(QStringLiteral("UPC_Family"));
            barcode = rs.TextOrEmpty(QStringLiteral("Barcode"));
            rs.MoveNext();
        }
    }
    const QString family = upcFamily.trimmed();
    // A family decides the matter alone: number "12345" and family "678" give "12345678", and if
    // the joined text does not read above 0 the bar code stays empty without trying the product's
    // Barcode.
    if (!family.isEmpty()) {
        const QString digits = upcNumber.trimmed() + family;
        if (vb::Val(digits) > 0) data.barcode = digits;
    } else if (!barcode.trimmed().isEmpty() && barcode.trimmed() != QLatin1String("0")) {
        data.barcode = barcode.trimmed();
    }
    ado::Recordset rs;
    rs.Open(QStringLiteral("SELECT [ItemListDate], [ItemListCost] FROM SpendHistory WHERE [ItemID] = ? ORDER BY [SpendID]"), cn(),
            ado::adOpenForwardOnly, ado::adLockReadOnly, -1, {data.productId});
    bool first = true;
    while (!rs.isEOF()) {
        const double cost = rs.IsNull(QStringLiteral("ItemListCost")) ? 0.0 : rs.Double(QStringLiteral("ItemListCost"));
        data.worst = std::max(data.worst, cost);
        // Starting from the default 0 would make 0 the best price of everything. Costs 4, 3, 5
        // give best 3 and worst 5.
        data.best = first ? cost : std::min(data.best, cost);
        first = false;
        const QString date = rs.TextOrEmpty(QStringLiteral("ItemListDate")).trimmed();
        if (!date.isEmpty()) {
            data.dates << date;
            const QDate d = vb::ParseDate(date);
            // Rows come in SpendID order, not by date, so the latest day has to be found by
            // comparison. Text that does not parse is still listed in dates.
            if (d.isValid() && d > data.lastPurchase) data.lastPurchase = d;
        }
        rs.MoveNext();
    }
    return data;
}

// The pattern is bound unchanged, so wildcards are up to the caller. Sorting by ID after the name
// keeps the purchases of two products with the same name apart.
QVector<StoreCost> ItemCosts(const QString& itemPattern) {
    ado::Recordset rs;
    rs.Open(QStringLiteral("SELECT p.[ID], p.[Name], p.[Manufacturer], p.[Size], s.[ItemStore], s.[ItemListCost] "
                           "FROM Product p JOIN SpendHistory s ON s.[ItemID] = p.[ID] "
                           "WHERE p.[Name] LIKE ? AND s.[ItemStore] <> '' AND s.[ItemListCost] <> 0 "
                           "ORDER BY p.[Name], p.[ID], s.[SpendID]"),
            cn(), ado::adOpenForwardOnly, ado::adLockReadOnly, -1, {itemPattern});
    QVector<StoreCost> rows;
    while (!rs.isEOF()) {
        StoreCost r;
        r.productId = rs.Long(QStringLiteral("ID"));
        r.name = rs.TextOrEmpty(QStringLiteral("Name"));
        r.manufacturer = rs.TextOrEmpty(QStringLiteral("Manufacturer"));
        r.size = rs.TextOrEmpty(QStringLiteral("Size"));
        r.store = rs.TextOrEmpty(QStringLiteral("ItemStore"));
        // No NULL check is needed: a NULL cost fails the <> 0 condition, so such a row never gets
        // here.
        r.cost = rs.Double(QStringLiteral("ItemListCost"));
        rows << r;
        rs.MoveNext();
    }
    return rows;
}

// The category table decides which rows exist and in what order; the grouped sums are then matched
// to them by name. Spending under a category missing from that table therefore does not appear.
QVector<CategoryTotal> SpendingTotals(const QDate& from, const QDate& to, const QString& category, const QString& product) {
    QVector<CategoryTotal> totals;
    QVariantList params;
    QString categories = QStringLiteral("SELECT [Name] FROM ItemCategory");
    if (category != QLatin1String("All Categories")) {
        categories += QStringLiteral(" WHERE [Name] = ?");
        params << category;
    }
    {
        ado::Recordset rs;
        rs.Open(categories + QStringLiteral(" ORDER BY [Name]"), cn(), ado::adOpenForwardOnly, ado::adLockReadOnly, -1,
                params);
        while (!rs.isEOF()) {
            totals.push_back({rs.TextOrEmpty(QStringLiteral("Name")), QVariant()});
            rs.MoveNext();
        }
    }
    if (totals.isEmpty()) return totals;
    // One grouped query for every category, instead of one per product.
    // Summed per product first (from the index on ItemID that carries date and cost), then per
    // category over the few thousand products.
    QString perProduct = QStringLiteral("SELECT [ItemID], SUM([ItemListCost]) AS Spent FROM SpendHistory");
    QVariantList sums;
    if (from.isValid() || to.isValid()) {
        // "+" keeps the planner on the ItemID index, which holds date and cost, instead of a
        // date range whose rows would each be looked up.
        perProduct += QStringLiteral(" WHERE +[ItemListDate] BETWEEN ? AND ?");
        // The subquery stands before the outer conditions in the final text, so its dates must be
        // bound ahead of category and product.
        sums << vb::IsoDate(from) << endOfDay(to);
    }
    perProduct += QStringLiteral(" GROUP BY [ItemID]");
    // The condition 1 = 1 lets each optional filter below start with AND, whether or not another
    // one precedes it.
    QString sql = QStringLiteral("SELECT p.[Category] AS Category, SUM(t.Spent) AS Total FROM Product p JOIN (") +
                  perProduct + QStringLiteral(") t ON t.[ItemID] = p.[ID] WHERE 1 = 1");
    if (category != QLatin1String("All Categories")) {
        sql += QStringLiteral(" AND p.[Category] = ?");
        sums << category;
    }
    if (product != QLatin1String("All Products")) {
        sql += QStringLiteral(" AND p.[Name] = ?");
        sums << product;
    }
    ado::Recordset rs;
    rs.Open(sql + QStringLiteral(" GROUP BY p.[Category]"), cn(), ado::adOpenForwardOnly, ado::adLockReadOnly, -1, sums);
    QHash<QString, double> byCategory;
    while (!rs.isEOF()) {
        // Both this insert and the lookup below must use NameKey, or names would not meet. A NULL
        // sum, from purchases without any cost, is stored as 0 and so differs from a category with
        // no purchases, whose total stays invalid.
        byCategory.insert(ado::NameKey(rs.TextOrEmpty(QStringLiteral("Category"))),
                          rs.IsNull(QStringLiteral("Total")) ? 0.0 : rs.Double(QStringLiteral("Total")));
        rs.MoveNext();
    }
    for (CategoryTotal& t : totals) {
        const auto it = byCategory.constFind(ado::NameKey(t.category));
        if (it != byCategory.constEnd()) t.total = *it;
    }
    return totals;
}

// An empty result has two meanings, which found separates: no such product, or a product without
// priced purchases. If several products match, the lowest ID is used.
QVector<Purchase> ProductPrices(const QString& name, const QString& manufacturer, bool& found) {
    const QVariant id = cn().Scalar(
        QStringLiteral("SELECT [ID] FROM Product WHERE [Name] = ? AND [Manufacturer] = ? ORDER BY [ID] LIMIT 1"),
        {name, manufacturer});
    found = id.isValid();
    if (!found) return {};
    return readPurchases(QStringLiteral("SELECT [ItemListDate], [ItemListCost] FROM SpendHistory WHERE [ItemID] = ? AND "
                                        "[ItemListCost] > 0 ORDER BY [ItemListDate]"),
                         {id.toLongLong()});
}

}  // namespace modCostHistory
