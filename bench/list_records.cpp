// The current list's aisle order and the item search across lists on large lists.
//
// Times MakeCurrent of a 5,000-row list for a store whose aisle map places 300 categories, and
// AllCategoriesNotMapped over those rows, each in turn with a bare SQLite statement doing the same
// join (the median of seven rounds); then, on 100,000 ShopList rows, opening the item search
// window (its pick list filled, the best of five) and a search that shows about 1,000 rows, in turn
// with the bare query.
// Targets, as ratios to the bare statement: MakeCurrent, AllCategoriesNotMapped and the search
// (its rows shown in the list) each at most 1.75 times; the window's opening, which has no bare
// baseline, under 300 ms. Prints the figures beside the targets; exits with 1 when one is missed.
#include "core/modConnection.h"
#include "lists/clsShopList.h"
#include "lists/frmSearchListItem.h"
#include "platform/data/ado.h"
#include "platform/data/database.h"
#include "platform/views/keyedlist.h"
#include "platform/data/programfolder.h"
#include "platform/data/settingsstore.h"
#include "bench/support/benchenv.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>
#include <sqlite3.h>

namespace {
const int ListRows = benchenv::Size(5000, 200);
const int MappedCategories = benchenv::Size(300, 30);
const int Categories = benchenv::Size(400, 40);  // a quarter of them the store's map lacks
const int SearchRows = benchenv::Size(100000, 2000);
constexpr int Runs = 5;

void exec(sqlite3* db, const char* sql) { sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }

// The aisle order of the list as one UPDATE joining the map, in a transaction.
void bareMakeCurrent(sqlite3* db) {
    exec(db, "BEGIN IMMEDIATE");
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db,
                       "UPDATE ShopList SET "
                       "ShopOrder = COALESCE((SELECT m.IsleOrder FROM IsleMap m WHERE m.Store = ?1 AND "
                       "m.ItemCategory = ShopList.ItemStyle ORDER BY m.ID LIMIT 1), 0), "
                       "ShopIsle = COALESCE(NULLIF((SELECT m.Isle FROM IsleMap m WHERE m.Store = ?1 AND "
                       "m.ItemCategory = ShopList.ItemStyle ORDER BY m.ID LIMIT 1), ''), 'Not Given'), "
                       "IsCurrent = 1 WHERE Name = ?2",
                       -1, &st, nullptr);
    sqlite3_bind_text(st, 1, "Giant", -1, SQLITE_STATIC);
    sqlite3_bind_text(st, 2, "Big list", -1, SQLITE_STATIC);
    sqlite3_step(st);
    sqlite3_finalize(st);
    exec(db, "COMMIT");
}

int bareNotMapped(sqlite3* db) {
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db,
                       "SELECT s.ItemStyle FROM ShopList s WHERE s.IsCurrent = 1 AND NOT EXISTS (SELECT 1 FROM IsleMap m "
                       "WHERE m.ItemCategory = s.ItemStyle AND m.Store = s.Store) ORDER BY s.ID",
                       -1, &st, nullptr);
    int rows = 0;
    QStringList out;
    while (sqlite3_step(st) == SQLITE_ROW) {
        out << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)), sqlite3_column_bytes(st, 0));
        ++rows;
    }
    sqlite3_finalize(st);
    return rows;
}

int bareSearch(sqlite3* db) {
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db,
                       "SELECT Name, ItemManufacturer, ItemQuantity, ItemSize, ItemStyle FROM ShopList WHERE ItemName "
                       "LIKE ? ORDER BY Name",
                       -1, &st, nullptr);
    sqlite3_bind_text(st, 1, "%Rare%", -1, SQLITE_STATIC);
    int rows = 0;
    QList<QStringList> out;
    auto text = [st](int c) {
        return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, c)), sqlite3_column_bytes(st, c));
    };
    while (sqlite3_step(st) == SQLITE_ROW) {
        out.append({text(0), text(1), text(2), text(3), text(4)});
        ++rows;
    }
    sqlite3_finalize(st);
    return rows;
}
}  // namespace

int main(int argc, char** argv) {
    benchenv::OffscreenUnlessSet();
    QApplication app(argc, argv);
    QTemporaryDir dir;
    if (!benchenv::OpenFreshDatabase(dir.path())) return 2;
    // The search box takes the text as typed, not completed from the pick list.
    SettingsStore::setValue(QStringLiteral("Settings"), QStringLiteral("COMBO_COMPLETE"), QStringLiteral("False"));
    ado::Connection& cn = modConnection::cnDatabase();
    ado::InTransaction(cn, [&] {
        for (int c = 0; c < MappedCategories; ++c)
            cn.Execute(ado::Write::Import, QStringLiteral("INSERT INTO IsleMap (Store, ItemCategory, Isle, IsleOrder) VALUES ('Giant', ?, ?, ?)"),
                       {QStringLiteral("Category %1").arg(c), QStringLiteral("Aisle %1").arg(c / 10), c / 10});
        for (int i = 0; i < ListRows; ++i)
            cn.Execute(ado::Write::Import, QStringLiteral("INSERT INTO ShopList (Name, Store, ItemName, ItemQuantity, ItemStyle, IsCurrent) "
                                      "VALUES ('Big list', 'Giant', ?, '1', ?, 0)"),
                       {QStringLiteral("Item %1").arg(i), QStringLiteral("Category %1").arg((i * 7) % Categories)});
    });
    bool ok = true;
    std::printf("Current list, %d rows, a map of %d categories\n", ListRows, MappedCategories);
    clsShopList list;
    // Each run starts from rows that are not current, so every run writes every row.
    auto reset = [&] { cn.Execute(ado::Write::Import, QStringLiteral("UPDATE ShopList SET IsCurrent = 0, ShopOrder = 0, ShopIsle = ''")); };
    ok &= benchenv::RatioInTurn("MakeCurrent (bare: one UPDATE joining the map)",
                                benchenv::Timed([&] { list.MakeCurrent(QStringLiteral("Big list"), QStringLiteral("Giant")); }, reset),
                                benchenv::Timed([&] { bareMakeCurrent(cn.handle()); }, reset), 1.75, 52);
    const int notGiven = cn.Scalar(QStringLiteral("SELECT COUNT(*) FROM ShopList WHERE ShopIsle = 'Not Given'")).toInt();
    QString unmapped;
    int bareRows = 0;
    ok &= benchenv::RatioInTurn("AllCategoriesNotMapped (bare: SELECT of those rows)",
                                benchenv::Timed([&] { unmapped = list.AllCategoriesNotMapped(); }),
                                benchenv::Timed([&] { bareRows = bareNotMapped(cn.handle()); }), 1.75, 52);
    if (unmapped.split(QStringLiteral("//")).size() != Categories - MappedCategories || bareRows != notGiven ||
        notGiven == 0)
        return 2;

    ado::InTransaction(cn, [&] {
        cn.Execute(ado::Write::Import, QStringLiteral("DELETE FROM ShopList"));
        for (int i = 0; i < SearchRows; ++i)
            cn.Execute(ado::Write::Import, QStringLiteral("INSERT INTO ShopList (Name, ItemName, ItemQuantity, ItemManufacturer, ItemSize, "
                                      "ItemStyle, IsCurrent) VALUES (?, ?, '1', 'Any', 'each', 'Dairy', 0)"),
                       {QStringLiteral("List %1").arg(i % 700),
                        i % 100 == 0 ? QStringLiteral("Rare item %1").arg(i) : QStringLiteral("Item %1").arg(i)});
    });
    std::printf("Item search, %d rows\n", SearchRows);
    // The window's opening has no bare baseline: the best of several, each on a fresh window. The
    // search is timed in turn with the bare query, each run on a fresh window.
    double openMs = -1;
    bool filled = true;
    for (int i = 0; i < Runs; ++i) {
        QElapsedTimer t;
        t.start();
        auto* w = new frmSearchListItem;
        const double open = benchenv::Ms(t);
        filled = filled && w->cboSearchItem->count() == SearchRows;
        delete w;
        if (openMs < 0 || open < openMs) openMs = open;
    }
    if (!filled) return 2;
    ok &= benchenv::ReportMs("opening the search window (pick list filled)", openMs, 300, 52);
    int shown = 0, bareFound = 0;
    bool allShown = true;
    const benchenv::TimedWork search = [&] {
        auto* w = new frmSearchListItem;
        w->cboSearchItem->setEditText(QStringLiteral("Rare"));
        QElapsedTimer t;
        t.start();
        w->cmdSearch_Click();
        const double ms = benchenv::Ms(t);
        shown = w->lvSearchResults->ListItems().Count();
        allShown = allShown && shown == SearchRows / 100;
        delete w;
        return ms;
    };
    ok &= benchenv::RatioInTurn("a search showing 1,000 rows (bare: the same query)", search,
                                benchenv::Timed([&] { bareFound = bareSearch(cn.handle()); }), 1.75, 52);
    if (!allShown || bareFound != shown) return 2;
    return benchenv::Exit(true, ok);
}
