// The current list's aisle order and the item search across lists on large lists.
//
// Times, best of several runs: MakeCurrent of a 5,000-row list for a store whose aisle map places
// 300 categories, and AllCategoriesNotMapped over those rows, each beside a bare SQLite statement
// doing the same join in the same run; then, on 100,000 ShopList rows, opening the item search
// window (its pick list filled) and a search that shows about 1,000 rows, beside the bare query.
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

double bestMs(const std::function<void()>& work, const std::function<void()>& before = {}) {
    return benchenv::BestOfMs(Runs, work, before);
}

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
    const double makeMs = bestMs([&] { list.MakeCurrent(QStringLiteral("Big list"), QStringLiteral("Giant")); }, reset);
    const double bareMakeMs = bestMs([&] { bareMakeCurrent(cn.handle()); }, reset);
    const int notGiven = cn.Scalar(QStringLiteral("SELECT COUNT(*) FROM ShopList WHERE ShopIsle = 'Not Given'")).toInt();
    QString unmapped;
    const double notMappedMs = bestMs([&] { unmapped = list.AllCategoriesNotMapped(); });
    int bareRows = 0;
    const double bareNotMappedMs = bestMs([&] { bareRows = bareNotMapped(cn.handle()); });
    if (unmapped.split(QStringLiteral("//")).size() != Categories - MappedCategories || bareRows != notGiven ||
        notGiven == 0)
        return 2;
    ok &= benchenv::ReportRatio("MakeCurrent (bare: one UPDATE joining the map)", makeMs, bareMakeMs, 1.75, 52);
    ok &= benchenv::ReportRatio("AllCategoriesNotMapped (bare: SELECT of those rows)", notMappedMs, bareNotMappedMs,
                                1.75, 52);

    ado::InTransaction(cn, [&] {
        cn.Execute(ado::Write::Import, QStringLiteral("DELETE FROM ShopList"));
        for (int i = 0; i < SearchRows; ++i)
            cn.Execute(ado::Write::Import, QStringLiteral("INSERT INTO ShopList (Name, ItemName, ItemQuantity, ItemManufacturer, ItemSize, "
                                      "ItemStyle, IsCurrent) VALUES (?, ?, '1', 'Any', 'each', 'Dairy', 0)"),
                       {QStringLiteral("List %1").arg(i % 700),
                        i % 100 == 0 ? QStringLiteral("Rare item %1").arg(i) : QStringLiteral("Item %1").arg(i)});
    });
    std::printf("Item search, %d rows\n", SearchRows);
    double openMs = 0, searchMs = 0;
    int shown = 0;
    {
        QElapsedTimer t;
        qint64 bestOpen = -1, bestSearch = -1;
        for (int i = 0; i < Runs; ++i) {
            t.restart();
            auto* w = new frmSearchListItem;
            const qint64 open = t.nsecsElapsed();
            if (w->cboSearchItem->count() != SearchRows) return 2;
            w->cboSearchItem->setEditText(QStringLiteral("Rare"));
            t.restart();
            w->cmdSearch_Click();
            const qint64 search = t.nsecsElapsed();
            shown = w->lvSearchResults->ListItems().Count();
            delete w;
            if (bestOpen < 0 || open < bestOpen) bestOpen = open;
            if (bestSearch < 0 || search < bestSearch) bestSearch = search;
        }
        openMs = bestOpen / 1e6;
        searchMs = bestSearch / 1e6;
    }
    int bareFound = 0;
    const double bareSearchMs = bestMs([&] { bareFound = bareSearch(cn.handle()); });
    if (shown != SearchRows / 100 || bareFound != shown) return 2;
    ok &= benchenv::ReportMs("opening the search window (pick list filled)", openMs, 300, 52);
    ok &= benchenv::ReportRatio("a search showing 1,000 rows (bare: the same query)", searchMs, bareSearchMs, 1.75, 52);
    return benchenv::Exit(true, ok);
}
