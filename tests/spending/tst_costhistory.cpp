/*
 * Checks the price history queries and the chart grid built from them. The grid tests hand
 * purchases directly to BuildPriceGrid and need no database, while the others fill a fresh TestEnv
 * through the spending fixtures and call one query of modCostHistory. Results are mostly flattened
 * to one string or list, so order, content and missing values are compared together.
 */
#include "core/modConvert.h"
#include "spending/modCostHistory.h"
#include "tests/spending/spendfixture.h"
#include "tests/support/testregistry.h"

#include <QTest>

using namespace spendfixture;
using modCostHistory::Purchase;

// Lets a vector of purchases travel through a QVariant, which the test table needs for its
// "purchases" column.
Q_DECLARE_METATYPE(QVector<Purchase>)

class TestCostHistory : public QObject {
    Q_OBJECT
private slots:
    // The chart's grid: (level, week) cells, the week axis every whole number of its range.
    void grid_data() {
        QTest::addColumn<QVector<Purchase>>("purchases");
        QTest::addColumn<int>("fromWeek");
        QTest::addColumn<int>("toWeek");
        QTest::addColumn<int>("firstWeek");
        QTest::addColumn<int>("columns");
        QTest::addColumn<int>("lowLevel");
        QTest::addColumn<int>("rows");
        QTest::addColumn<QString>("cells");  // "level@week=price;..."
        // 2.40 and 2.45 in one week share level 2; the later one stays.
        QTest::newRow("later purchase wins its cell")
            << QVector<Purchase>{{QDate(2026, 3, 2), 2.40}, {QDate(2026, 3, 4), 2.45}} << 202610 << 202611 << 202610 << 2
            << 2 << 1 << "2@202610=2.45";
        // An exact half goes to the even neighbour: 2.50 falls to 2 and 3.50 rises to 4. Level 3
        // has no purchase but still counts, hence three rows.
        QTest::newRow("half to even levels")
            << QVector<Purchase>{{QDate(2026, 3, 2), 2.50}, {QDate(2026, 3, 9), 3.50}} << 202610 << 202611 << 202610 << 2
            << 2 << 3 << "2@202610=2.5;4@202611=3.5";
        // The last week of 2025 is 202553; week 01 of 2026 follows with 47 empty numbers between.
        QTest::newRow("year-end gap")
            << QVector<Purchase>{{QDate(2025, 12, 30), 1.0}, {QDate(2026, 1, 2), 1.0}} << 202552 << 202601 << 202552
            << 50 << 1 << 1 << "1@202553=1;1@202601=1";
        // A purchase older than the range widens it instead of falling outside.
        QTest::newRow("purchase before the range")
            << QVector<Purchase>{{QDate(2026, 1, 6), 5.0}, {QDate(2026, 3, 2), 5.0}} << 202610 << 202612 << 202602 << 11
            << 5 << 1 << "5@202602=5;5@202610=5";
        // Without purchases the grid has no columns at all, even though the range spans three
        // weeks.
        QTest::newRow("no purchases") << QVector<Purchase>{} << 202610 << 202612 << 0 << 0 << 0 << 0 << "";
    }
    void grid() {
        QFETCH(QVector<Purchase>, purchases);
        QFETCH(int, fromWeek);
        QFETCH(int, toWeek);
        QFETCH(int, firstWeek);
        QFETCH(int, columns);
        QFETCH(int, lowLevel);
        QFETCH(int, rows);
        QFETCH(QString, cells);
        // Weeks are year * 100 + week number and do not follow ISO, which would put both 30
        // December 2025 and 2 January 2026 in week 1 of 2026.
        const modCostHistory::PriceGrid g = modCostHistory::BuildPriceGrid(purchases, fromWeek, toWeek);
        QCOMPARE(g.columns(), columns);
        QCOMPARE(g.rows(), rows);
        // An empty grid has no first week or lowest level to compare, so the zeros in that row are
        // only fillers.
        if (columns == 0) return;
        QCOMPARE(g.firstWeek, firstWeek);
        QCOMPARE(g.lowLevel, lowLevel);
        QStringList found;
        // The cells are taken in the container's own order, so the expected text lists them by
        // level and then by week. Prices print in short form, 2.50 as 2.5.
        for (auto it = g.cells.cbegin(); it != g.cells.cend(); ++it)
            found << QString("%1@%2=%3").arg(it.key().first).arg(it.key().second).arg(it.value());
        QCOMPARE(found.join(';'), cells);
    }

    // Bound ISO dates, both ends inclusive; from after to finds nothing; the store narrows.
    void purchases_data() {
        QTest::addColumn<qint64>("product");
        QTest::addColumn<QString>("store");
        QTest::addColumn<bool>("all");
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("to");
        QTest::addColumn<int>("found");
        // Finds 5, 10 and 20 January. The last has a time of 18:30, and as text it sorts after the
        // bare date 2026-01-20, so a plain comparison with the end date would lose it.
        QTest::newRow("both ends inclusive") << qint64(1) << "" << false << QDate(2026, 1, 5) << QDate(2026, 1, 20) << 3;
        QTest::newRow("inside") << qint64(1) << "" << false << QDate(2026, 1, 6) << QDate(2026, 1, 19) << 1;
        QTest::newRow("from after to") << qint64(1) << "" << false << QDate(2026, 1, 20) << QDate(2026, 1, 5) << 0;
        // With "all" set the dates are not used and may be invalid, an empty store means any
        // store, and product 0 in the next row means any product.
        QTest::newRow("all dates") << qint64(1) << "" << true << QDate() << QDate() << 4;
        QTest::newRow("all products") << qint64(0) << "" << true << QDate() << QDate() << 5;
        QTest::newRow("store with apostrophe") << qint64(0) << "Trader Joe's" << true << QDate() << QDate() << 2;
    }
    void purchases() {
        QFETCH(qint64, product);
        QFETCH(QString, store);
        QFETCH(bool, all);
        QFETCH(QDate, from);
        QFETCH(QDate, to);
        QFETCH(int, found);
        TestEnv env;
        spend(env, 1, QDate(2026, 1, 5), 1.0, "Trader Joe's");
        spend(env, 1, QDate(2026, 1, 10), 1.0, "Corner Shop");
        // Written by hand because spend() stores a date without a time.
        env.exec("INSERT INTO SpendHistory (ItemID, ItemListDate, ItemListCost, ItemStore) "
                 "VALUES (1, '2026-01-20 18:30:00', 1.0, 'Corner Shop')");
        spend(env, 1, QDate(2025, 1, 1), 1.0, "Corner Shop");
        spend(env, 2, QDate(2026, 1, 10), 1.0, "Trader Joe's");
        const QVector<Purchase> rows = modCostHistory::Purchases(product, store, all, from, to);
        QCOMPARE(rows.size(), found);
        // The purchase of 2025 is inserted fourth, so rows in insertion order would fail here.
        for (int i = 1; i < rows.size(); ++i) QVERIFY(rows[i - 1].date <= rows[i].date);
    }

    // A product never bought: no prices and the start date; the bar code from the UPC parts,
    // else the product's own bar code unless it is "0".
    void currentData_data() {
        QTest::addColumn<QString>("upcNumber");
        QTest::addColumn<QString>("family");
        QTest::addColumn<QString>("barcode");
        QTest::addColumn<QString>("drawn");
        // The drawn code is the manufacturer's number followed by the family: 01234 and 56789 give
        // 0123456789.
        QTest::newRow("manufacturer and family") << "01234" << "56789" << "0" << "0123456789";
        QTest::newRow("no family: own bar code") << "01234" << "" << "0987654321" << "0987654321";
        QTest::newRow("no family, bar code 0") << "01234" << "" << "0" << "";
        // A family of zeros is not the same as an empty one: the product's own code 555 is not
        // used, and nothing is drawn.
        QTest::newRow("family of zeros") << "" << "000" << "555" << "";
    }
    void currentData() {
        QFETCH(QString, upcNumber);
        QFETCH(QString, family);
        QFETCH(QString, barcode);
        QFETCH(QString, drawn);
        TestEnv env;
        env.cn().Execute(ado::Write::Import, "INSERT INTO Manufacturer (Name, UPC_Number) VALUES ('O''Neil', ?)", {upcNumber});
        const qint64 id = product(env, "Oats", "O'Neil");
        // product() always stores bar code "0" and no family, so both are set afterwards.
        env.cn().Execute(ado::Write::Import, "UPDATE Product SET UPC_Family = ?, Barcode = ? WHERE ID = ?", {family, barcode, id});
        const modCostHistory::CurrentData d = modCostHistory::ReadCurrentData("O'Neil", "Oats");
        QCOMPARE(d.productId, id);
        QCOMPARE(d.barcode, drawn);
        QVERIFY(d.dates.isEmpty());
        QCOMPARE(d.best, 0.0);
        QCOMPARE(d.worst, 0.0);
        // The product row holds 1899-12-30, one day earlier, so this start date is not simply that
        // column read back.
        QCOMPARE(d.lastPurchase, QDate(1899, 12, 31));
    }

    // The purchases go in out of date order. The dates come back as inserted, while the last
    // purchase is the latest date, 1 March, and not the last row; best is the lowest price and
    // worst the highest.
    void currentDataPrices() {
        TestEnv env;
        const qint64 id = product(env, "Oats", "Acme");
        spend(env, id, QDate(2026, 2, 1), 2.0);
        spend(env, id, QDate(2026, 3, 1), 1.5);
        spend(env, id, QDate(2026, 1, 1), 3.25);
        const modCostHistory::CurrentData d = modCostHistory::ReadCurrentData("Acme", "Oats");
        QCOMPARE(d.dates, QStringList({"2026-02-01", "2026-03-01", "2026-01-01"}));
        QCOMPARE(d.best, 1.5);
        QCOMPARE(d.worst, 3.25);
        QCOMPARE(d.lastPurchase, QDate(2026, 3, 1));
    }

    // Category totals: one category, all of them with one product, dates and apostrophes.
    void totals_data() {
        QTest::addColumn<QString>("category");
        QTest::addColumn<QString>("product");
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("to");
        QTest::addColumn<QString>("expected");  // "category=total" with "-" for none
        // Flour adds 1.5 and 2.5, sugar 1.0 and 1.5, together 6.5. Invalid dates set no limit.
        QTest::newRow("one category") << "Baking" << "All Products" << QDate() << QDate() << "Baking=6.5";
        QTest::newRow("all categories, one product")
            << "All Categories" << "Flour" << QDate() << QDate() << "Baking=4;Cook's Tools=-;Dairy=-";
        // Baking counts flour at 1.5 on the first day and sugar at 1.0 on the last; the sugar of 2
        // February falls outside, which leaves 2.5.
        QTest::newRow("dates inclusive")
            << "All Categories" << "All Products" << QDate(2026, 1, 10) << QDate(2026, 2, 1)
            << "Baking=2.5;Cook's Tools=-;Dairy=1";
        QTest::newRow("from after to") << "All Categories" << "All Products" << QDate(2026, 3, 1) << QDate(2026, 1, 1)
                                       << "Baking=-;Cook's Tools=-;Dairy=-";
        QTest::newRow("apostrophe") << "Cook's Tools" << "All Products" << QDate() << QDate() << "Cook's Tools=-";
        // The two prompts act differently: an unmatched product still returns the category with no
        // total, while an unmatched category returns no row at all.
        QTest::newRow("prompt product matches none") << "Baking" << "<Select Product>" << QDate() << QDate() << "Baking=-";
        QTest::newRow("prompt category") << "<Select Category>" << "All Products" << QDate() << QDate() << "";
    }
    void totals() {
        QFETCH(QString, category);
        QFETCH(QString, product);
        QFETCH(QDate, from);
        QFETCH(QDate, to);
        QFETCH(QString, expected);
        TestEnv env;
        env.exec("INSERT INTO ItemCategory (Name) VALUES ('Dairy'), ('Baking'), ('Cook''s Tools')");
        // Qualified because the fetched variable "product" hides the function of that name.
        const qint64 flour = spendfixture::product(env, "Flour", "Acme", "1 lb", 0, "Baking");
        const qint64 sugar = spendfixture::product(env, "Sugar", "Acme", "1 lb", 0, "Baking");
        const qint64 milk = spendfixture::product(env, "Milk", "Acme", "1 gal", 0, "Dairy");
        spend(env, flour, QDate(2026, 1, 10), 1.5);
        spend(env, flour, QDate(2025, 6, 1), 2.5);
        spend(env, sugar, QDate(2026, 2, 1), 1.0);
        spend(env, sugar, QDate(2026, 2, 2), 1.5);
        spend(env, milk, QDate(2026, 1, 15), 1.0);
        QStringList found;
        // An invalid total means no purchase matched and prints as "-", which keeps it apart from
        // a sum of 0. Categories come back by name, although Dairy was inserted first.
        for (const auto& t : modCostHistory::SpendingTotals(from, to, category, product))
            found << t.category + "=" + (t.total.isValid() ? QString::number(t.total.toDouble()) : QString("-"));
        QCOMPARE(found.join(';'), expected);
    }

    // The pattern ignores case; only priced purchases at a named store count.
    void itemCosts() {
        TestEnv env;
        const qint64 lower = productWithId(env, 40000, "flour", "Acme");
        const qint64 upper = productWithId(env, 17, "Flour", "Mill's");
        spend(env, lower, QDate(2026, 1, 1), 1.5, "Corner Shop");
        spend(env, lower, QDate(2026, 1, 2), 1.75, "Corner Shop");
        spend(env, lower, QDate(2026, 1, 3), 0.0, "Corner Shop");
        spend(env, upper, QDate(2026, 1, 1), 2.0, "");
        spend(env, upper, QDate(2026, 1, 1), 2.25, "Trader Joe's");
        const auto rows = modCostHistory::ItemCosts("FLOUR");
        // Five purchases, three rows: the one at cost 0 and the one with a blank store drop out,
        // while both spellings of the name match the pattern.
        QCOMPARE(rows.size(), 3);
        QStringList found;
        for (const auto& r : rows) found << QString("%1:%2:%3").arg(r.productId).arg(r.store).arg(r.cost);
        // Product 17 comes before 40000 although it was inserted second, so the order is part of
        // the check.
        QCOMPARE(found, QStringList({"17:Trader Joe's:2.25", "40000:Corner Shop:1.5", "40000:Corner Shop:1.75"}));
    }

    // Two products share name and manufacturer and differ in size. Only the first one's prices
    // come back, without the zero, and 2.25 precedes 2.5 although it was inserted later; the 9.0
    // of the second size is absent.
    void productPrices() {
        TestEnv env;
        const qint64 first = product(env, "Oats", "O'Neil", "18 oz");
        const qint64 second = product(env, "Oats", "O'Neil", "42 oz");
        spend(env, first, QDate(2026, 2, 1), 2.5);
        spend(env, first, QDate(2026, 1, 1), 0.0);
        spend(env, first, QDate(2026, 1, 5), 2.25);
        spend(env, second, QDate(2026, 1, 5), 9.0);
        bool found = false;
        const auto prices = modCostHistory::ProductPrices("Oats", "O'Neil", found);
        QVERIFY(found);
        QCOMPARE(prices.size(), 2);
        QCOMPARE(prices[0].cost, 2.25);
        QCOMPARE(prices[1].cost, 2.5);
        // "found" is still true from the call before, so this also shows that an unknown product
        // resets it.
        modCostHistory::ProductPrices("Oats", "Nobody", found);
        QVERIFY(!found);
    }
};

PANTROVA_TEST(TestCostHistory)
#include "tst_costhistory.moc"
