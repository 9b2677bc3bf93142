#pragma once
// The reading behind the cost and spending windows: purchases of one product or of all, the
// price grid the price-history chart draws, a product's current data, the cheapest stores of an
// item, and spending totals per item category. Dates travel as bound ISO values, both ends of a
// range included.
#include <QDate>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <utility>

namespace modCostHistory {

struct Purchase {
    QDate date;
    double cost = 0;
};

// ---- the windows' pick lists (names as stored; throw on a failure)
QStringList CategoryNames();                          // item categories by name
QStringList ProductNamesOfCategory(const QString& category);  // by name; "All Categories": every product
QStringList StoreNames();                             // table order
QStringList ProductNamesOfManufacturer(const QString& manufacturer);  // table order; "All Manufacturers": all
bool ManufacturerExists(const QString& name);

// ---- price-history chart
// Purchases in date order: of one product (productId > 0) or of every product (0), at one store
// (empty: every store), within [from, to] unless allDates. Throws on a failure.
QVector<Purchase> Purchases(qint64 productId, const QString& store, bool allDates, const QDate& from, const QDate& to);

// The chart's grid: one row per price level (a whole number of currency units, prices rounded
// half to even), lowest first; one column per whole number between the first and the last week
// (yyyyww), so a year end leaves the numbers between its last week and week 01 empty. A later
// purchase replaces an earlier one in its cell.
struct PriceGrid {
    int firstWeek = 0, lastWeek = 0;
    int lowLevel = 0, highLevel = 0;
    QMap<std::pair<int, int>, double> cells;  // (level, week) -> price
    int rows() const { return cells.isEmpty() ? 0 : highLevel - lowLevel + 1; }
    int columns() const { return cells.isEmpty() ? 0 : lastWeek - firstWeek + 1; }
    QVariant cell(int level, int week) const;  // invalid when empty
};
// The week range [fromWeek, toWeek] widened to every purchase given, so no purchase falls outside.
PriceGrid BuildPriceGrid(const QVector<Purchase>& purchases, int fromWeek, int toWeek);

// ---- the product's current data
struct CurrentData {
    qint64 productId = 0;
    QString barcode;      // the digits to draw; "" for the placeholder
    QStringList dates;    // purchase dates as stored, table order
    double best = 0, worst = 0;
    QDate lastPurchase = QDate(1899, 12, 31);
};
// The product of that manufacturer and name (the last row of each lookup decides, as the window
// always read it). The bar code is the manufacturer's UPC_Number followed by the product's
// UPC_Family when that reads as a number above 0; with no family, the product's Barcode unless
// it is "0" or empty. Throws on a failure.
CurrentData ReadCurrentData(const QString& manufacturer, const QString& product);

// ---- cheapest stores
struct StoreCost {
    qint64 productId = 0;
    QString name, manufacturer, size, store;
    double cost = 0;
};
// Every priced purchase at a named store of every product whose name matches the pattern (the
// database's LIKE: letter case ignored, "%" and "_" keep their meaning), products in name order.
QVector<StoreCost> ItemCosts(const QString& itemPattern);

// ---- spending per category
struct CategoryTotal {
    QString category;
    QVariant total;  // invalid while nothing was bought
};
// Totals per item category in name order: every category ("All Categories") or the one named;
// of every product ("All Products") or of the products of that name; within [from, to] unless
// both dates are null. Throws on a failure.
QVector<CategoryTotal> SpendingTotals(const QDate& from, const QDate& to, const QString& category, const QString& product);

// ---- one product's prices
// The priced purchases (cost above 0) of the first product of that name and manufacturer, in
// date order. found is false when no such product exists. Throws on a failure.
QVector<Purchase> ProductPrices(const QString& name, const QString& manufacturer, bool& found);

}  // namespace modCostHistory
