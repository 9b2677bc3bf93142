// The household inventory window on a catalogue of 50,000 products, 10,000 of them in the
// inventory, and 20,000 shopping-list rows (half of them naming inventory products).
//
// Times, with the window offscreen and each the best of several runs: the full load (the
// window built and filled) and the filtered load with "Items not on a shopping list." on,
// whose per-product test runs one prepared statement again and again.
// Targets: full load under 300 ms, filtered load under 600 ms. Prints the figures beside the
// targets and the list test's query plan; exits with 1 when a target is missed.
#include "bench/support/benchenv.h"
#include "catalog/frmProductInventory.h"
#include "core/modConnection.h"
#include "platform/data/ado.h"
#include "platform/input/datebox.h"
#include "platform/views/keyedlist.h"

#include <QApplication>
#include <QCheckBox>
#include <QDate>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>

namespace {
const int ProductCount = benchenv::Size(50000, 1000);
constexpr int InventoryEvery = 5;  // every fifth product is in the inventory: 10,000
const int ListRows = benchenv::Size(20000, 400);
constexpr int Runs = 5;

void fill(ado::Connection& cn) {
    const QDate today = QDate::currentDate();
    ado::InTransaction(cn, [&] {
        for (int i = 0; i < ProductCount; ++i) {
            const bool inInventory = i % InventoryEvery == 0;
            cn.Execute(ado::Write::Import, QStringLiteral("INSERT INTO Product (Manufacturer, Name, Size, Category, lookout, "
                                      "lastpurchasedquantity, LastPurchasedDate, TimesPurchased) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                       {QStringLiteral("Maker %1").arg(i % 500), QStringLiteral("Product %1").arg(i, 5, 10, QLatin1Char('0')),
                        QStringLiteral("%1 oz").arg(i % 32), QStringLiteral("Category %1").arg(i % 40), i % 3 == 0 ? 1 : 0,
                        QString::number(i % 4 + 1),
                        inInventory ? today.addDays(-(i % 60)).toString(Qt::ISODate) : QStringLiteral("1950-01-01"),
                        i % 20});
        }
        for (int r = 0; r < ListRows; ++r) {
            const int i = r % 2 == 0 ? (r * InventoryEvery) % ProductCount : (r * 7 + 1) % ProductCount;
            cn.Execute(ado::Write::Import, QStringLiteral("INSERT INTO ShopList (Name, ItemName, ItemManufacturer, ItemSize, IsCurrent) "
                                      "VALUES (?, ?, ?, ?, ?)"),
                       {QStringLiteral("List %1").arg(r % 50), QStringLiteral("Product %1").arg(i, 5, 10, QLatin1Char('0')),
                        QStringLiteral("Maker %1").arg(i % 500), QStringLiteral("%1 oz").arg(i % 32), r % 2});
        }
    });
}

bool line(const char* what, double value, double target) { return benchenv::ReportMs(what, value, target, 44); }
}  // namespace

int main(int argc, char** argv) {
    benchenv::OffscreenUnlessSet();
    QApplication app(argc, argv);
    QTemporaryDir dir;
    if (!benchenv::OpenFreshDatabase(dir.path())) return 2;
    fill(modConnection::cnDatabase());

    double full = 1e18, filtered = 1e18;
    int fullRows = 0, filteredRows = 0;
    for (int run = 0; run < Runs; ++run) {
        QElapsedTimer t;
        t.start();
        auto* w = new frmProductInventory;
        full = std::min(full, t.nsecsElapsed() / 1e6);
        fullRows = w->lvInventory->ListItems().Count();
        w->dtpMinDate->setDate(QDate::currentDate().addDays(-365));
        w->chkNotOnShopList->setChecked(true);
        t.restart();
        w->cmdApplyFilter_Click();
        filtered = std::min(filtered, t.nsecsElapsed() / 1e6);
        filteredRows = w->lvInventory->ListItems().Count();
        delete w;
    }
    std::printf("bench/inventory_window: %d products, %d in the inventory, %d list rows\n", ProductCount, fullRows,
                ListRows);
    std::printf("  list test plan: %s\n",
                qPrintable(benchenv::QueryPlan(
                    QStringLiteral("SELECT 1 FROM ShopList WHERE [ItemName] = ? AND COALESCE([ItemManufacturer], '') = ? "
                                   "COLLATE NOCASE AND COALESCE([ItemSize], '') = ? COLLATE NOCASE LIMIT 1"),
                    {QStringLiteral("Product 00005"), QStringLiteral("Maker 5"), QStringLiteral("5 oz")})));
    const bool right = benchenv::Check(fullRows == ProductCount / InventoryEvery, "the window lists every product in the inventory");
    bool ok = line("full load (window built and filled)", full, 300);
    ok = line(qPrintable(QStringLiteral("filtered load, not on a list (%1 rows)").arg(filteredRows)), filtered, 600) && ok;
    return benchenv::Exit(right, ok);
}
