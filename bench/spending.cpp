// Spending on a household of 5,000 products in 60 categories, 30 stores and 200,000 purchases
// over five years (4,000 of them pending on 2,000 lists).
//
// Times each reading of the spending windows in turn with a bare sqlite3_step loop over the same
// rows (the median of seven rounds of at least 150 ms a side), and holds each to a ratio of that loop: spending totals for every
// category over all dates and over one year (1.75 times each), one product's price history (5) and
// every product's over six months (13: the rows become dated records; the chart grid built from
// them timed apart), a product's Current Data (10), one product's price chart (13) and the
// lowest-cost store list (5), the pending list names (2); the purge of three years at most 0.6
// times the time of a plain DELETE of the same rows on a copy. The readings of a single product take a
// tenth of a millisecond against a few hundredths, hence their wide ratios. A 300-row shopping
// trip, with no bare baseline, is the best of three rounds under 300 ms. Exits with 1 when a
// target is missed.
#include "bench/support/benchenv.h"
#include "core/modConnection.h"
#include "core/modConvert.h"
#include "platform/data/ado.h"
#include "platform/data/settingsstore.h"
#include "platform/base/vb.h"
#include "spending/clsSpendHistory.h"
#include "spending/frmItemPriceHistory.h"
#include "spending/modCostHistory.h"
#include "spending/modInventory.h"
#include "spending/modReceipt.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>
#include <sqlite3.h>

namespace {
const int Products = benchenv::Size(5000, 500), Purchases = benchenv::Size(200000, 4000),
          PendingLists = benchenv::Size(2000, 100), TripRows = benchenv::Size(300, 30);
constexpr int Categories = 60, Stores = 30;
// The product whose history is read (its ID one more than its number), and its maker.
const int Sampled = Products / 2 + 7;
const QByteArray SampledName = "Product " + QByteArray::number(Sampled);
const QByteArray SampledMaker = "Maker " + QByteArray::number(Sampled % 100);
const QByteArray SampledId = QByteArray::number(Sampled + 1);
const QDate Today = QDate::currentDate();

void fill(ado::Connection& cn) {
    ado::InTransaction(cn, [&] {
        for (int c = 0; c < Categories; ++c)
            cn.Execute(ado::Write::Import, QStringLiteral("INSERT INTO ItemCategory (Name) VALUES (?)"), {QStringLiteral("Category %1").arg(c)});
        for (int s = 0; s < Stores; ++s)
            cn.Execute(ado::Write::Import, QStringLiteral("INSERT INTO Store (Name, isles) VALUES (?, 10)"), {QStringLiteral("Store %1").arg(s)});
        for (int m = 0; m < 100; ++m)
            cn.Execute(ado::Write::Import, QStringLiteral("INSERT INTO Manufacturer (Name, UPC_Number) VALUES (?, '01234')"),
                       {QStringLiteral("Maker %1").arg(m)});
        for (int p = 0; p < Products; ++p)
            cn.Execute(ado::Write::Import, QStringLiteral("INSERT INTO Product (Manufacturer, Name, Size, Category, Cost, lookout, "
                                      "LastPurchasedDate, TimesPurchased, Barcode, UPC_Family) "
                                      "VALUES (?, ?, '1 lb', ?, 1.99, 0, '1899-12-30', 0, '0', '56789')"),
                       {QStringLiteral("Maker %1").arg(p % 100), QStringLiteral("Product %1").arg(p),
                        QStringLiteral("Category %1").arg(p % Categories)});
    });
    // The purchases through one prepared statement: the fill is not what is measured.
    ado::InTransaction(cn, [&] {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(cn.handle(),
                           "INSERT INTO SpendHistory (ItemID, ItemListDate, ItemListName, ItemListCost, ItemStore, "
                           "ItemCouponID) VALUES (?, ?, ?, ?, ?, 0)",
                           -1, &st, nullptr);
        for (qint64 i = 0; i < Purchases; ++i) {
            const bool pending = i < PendingLists * 2;
            const QByteArray date = vb::IsoDate(Today.addDays(-((i * 104729) % 1826))).toUtf8();
            const QByteArray list = pending ? QStringLiteral("List %1").arg(i / 2).toUtf8() : QByteArray();
            const QByteArray store = pending ? QByteArray() : QStringLiteral("Store %1").arg(i % Stores).toUtf8();
            sqlite3_bind_int64(st, 1, (i * 7919) % Products + 1);
            sqlite3_bind_text(st, 2, date.constData(), date.size(), SQLITE_TRANSIENT);
            sqlite3_bind_text(st, 3, list.constData(), list.size(), SQLITE_TRANSIENT);
            sqlite3_bind_double(st, 4, 0.5 + double(i % 900) / 100.0);
            sqlite3_bind_text(st, 5, store.constData(), store.size(), SQLITE_TRANSIENT);
            sqlite3_step(st);
            sqlite3_reset(st);
        }
        sqlite3_finalize(st);
    });
}

// The readings take a hundredth of a millisecond to a few tens: each is timed in turn with its bare
// statement, over rounds long enough for a verdict that is not the machine's noise. The chart grid,
// shown without a target, is the best of this many runs.
constexpr int GridRuns = 10;

// The same statement stepped through with the C interface alone.
benchenv::TimedWork bare(sqlite3* db, const QByteArray& sql, const QList<QByteArray>& texts) {
    return benchenv::Timed([db, sql, texts] {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, sql.constData(), -1, &st, nullptr);
        for (int i = 0; i < texts.size(); ++i)
            sqlite3_bind_text(st, i + 1, texts[i].constData(), texts[i].size(), SQLITE_TRANSIENT);
        double sum = 0;
        while (sqlite3_step(st) == SQLITE_ROW) sum += sqlite3_column_double(st, 0);
        sqlite3_finalize(st);
        static volatile double sink;
        sink = sum;
    });
}

benchenv::TimedWork timed(std::function<void()> run) { return benchenv::Timed(std::move(run)); }

double best_of_trip(ado::Connection& cn) {
    return benchenv::BestOfMs(benchenv::Rounds, [] { modInventory::CreateInventory(); }, [&] {
        ado::InTransaction(cn, [&] {
            cn.Execute(ado::Write::Import, QStringLiteral("DELETE FROM ShopList WHERE Name = 'Trip'"));
            for (int i = 0; i < TripRows; ++i)
                cn.Execute(ado::Write::Import, QStringLiteral("INSERT INTO ShopList (Name, Store, Dates, ItemName, ItemQuantity, "
                                          "ItemManufacturer, ItemCost, IsCurrent) VALUES ('Trip', 'Any', 'None', ?, '1', ?, "
                                          "2.5, 1)"),
                           {QStringLiteral("Product %1").arg(i * 13), QStringLiteral("Maker %1").arg((i * 13) % 100)});
        });
    });
}

bool line(const char* what, double ms, double bareMs, double target) {
    return benchenv::ReportRatio(what, ms, bareMs, target, 46);
}

bool inTurn(const char* what, const benchenv::TimedWork& work, const benchenv::TimedWork& bareWork, double target) {
    return benchenv::RatioInTurn(what, work, bareWork, target, 46);
}
}  // namespace

int main(int argc, char** argv) {
    benchenv::OffscreenUnlessSet();
    QApplication app(argc, argv);
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    QTemporaryDir dir;
    if (!benchenv::OpenFreshDatabase(dir.path())) return 2;
    ado::Connection& cn = modConnection::cnDatabase();
    fill(cn);
    sqlite3* db = cn.handle();
    bool right = benchenv::CheckDone(cn.Scalar(QStringLiteral("SELECT COUNT(*) FROM SpendHistory")).toLongLong(), Purchases,
                                     "purchases written");
    std::printf("Spending, %d products, %d categories, %d stores, %d purchases over five years\n", Products, Categories,
                Stores, Purchases);
    bool ok = true;
    const QByteArray yearAgo = vb::IsoDate(Today.addYears(-1)).toUtf8();
    const QByteArray today = (vb::IsoDate(Today) + QStringLiteral(" 23:59:59")).toUtf8();
    // The same totals as one plain join, for scale.
    const char* totalsSql = "SELECT SUM(s.ItemListCost) FROM Product p JOIN SpendHistory s ON s.ItemID = p.ID "
                            "GROUP BY p.Category";
    const char* totalsYearSql = "SELECT SUM(s.ItemListCost) FROM Product p JOIN SpendHistory s ON s.ItemID = p.ID "
                                "WHERE s.ItemListDate BETWEEN ? AND ? GROUP BY p.Category";

    // What each reading found, for the check that it read anything.
    qsizetype found = 0;
    const auto counted = [&](bool read, const char* what) { right = benchenv::Check(read, what) && right; };
    ok &= inTurn("spending totals, all categories, all dates",
               timed([&] { found = modCostHistory::SpendingTotals(QDate(), QDate(), "All Categories", "All Products").size(); }),
               bare(db, totalsSql, {}), 1.75);
    counted(found == Categories, "a total for every category");
    ok &= inTurn("spending totals, all categories, one year", timed([&] {
                   found = modCostHistory::SpendingTotals(Today.addYears(-1), Today, "All Categories", "All Products").size();
               }),
               bare(db, totalsYearSql, {yearAgo, today}), 1.75);
    counted(found == Categories, "a year's total for every category");

    ok &= inTurn("price history of one product",
               timed([&] { found = modCostHistory::Purchases(Products / 2, QString(), true, QDate(), QDate()).size(); }),
               bare(db, "SELECT ItemListCost, ItemListDate FROM SpendHistory WHERE ItemID = " +
                            QByteArray::number(Products / 2) + " ORDER BY ItemListDate", {}),
               5.0);
    counted(found > 0, "the product's price history read");
    const QByteArray halfYear = vb::IsoDate(Today.addMonths(-6)).toUtf8();
    QVector<modCostHistory::Purchase> all;
    ok &= inTurn("price history of all products, six months",
               timed([&] { all = modCostHistory::Purchases(0, QString(), false, Today.addMonths(-6), Today); }),
               bare(db, "SELECT ItemListCost, ItemListDate FROM SpendHistory WHERE ItemID > 0 AND ItemListDate BETWEEN ? AND ? "
                        "ORDER BY ItemListDate",
                    {halfYear, today}), 13.0);
    counted(!all.isEmpty(), "six months of purchases read");
    std::printf("  %-46s %9.2f ms  (%d purchases, drawn apart from the query)\n", "(chart grid of those purchases)",
                benchenv::BestOfMs(GridRuns, [&] {
                    modCostHistory::BuildPriceGrid(all, modConvert::YearWeek(Today.addMonths(-6)), modConvert::YearWeek(Today));
                }),
                int(all.size()));

    ok &= inTurn("Current Data of one product",
               timed([] { modCostHistory::ReadCurrentData(QString::fromLatin1(SampledMaker), QString::fromLatin1(SampledName)); }),
               bare(db, "SELECT ItemListCost, ItemListDate FROM SpendHistory WHERE ItemID = " + SampledId, {}), 10.0);
    bool shown = true;
    ok &= inTurn("DisplayProduct (one product's chart)", timed([&] {
                   shown = frmItemPriceHistory::DisplayProduct(QString::fromLatin1(SampledName), QString::fromLatin1(SampledMaker)) &&
                           shown;
               }),
               bare(db, "SELECT ItemListCost FROM SpendHistory WHERE ItemID = " + SampledId +
                            " AND ItemListCost > 0 ORDER BY ItemListDate", {}),
               13.0);
    counted(shown, "the product's chart shown");
    ok &= inTurn("LoadItemCosts (lowest-cost stores)",
               timed([&] { found = modCostHistory::ItemCosts(QString::fromLatin1(SampledName)).size(); }),
               bare(db, "SELECT s.ItemListCost FROM Product p JOIN SpendHistory s ON s.ItemID = p.ID WHERE p.Name LIKE "
                        "'" + SampledName + "' AND s.ItemStore <> '' AND s.ItemListCost <> 0",
                    {}), 5.0);
    counted(found > 0, "the product's store costs read");
    ok &= inTurn("LoadListNames over 2,000 pending lists", timed([&] { found = modReceipt::PendingListNames().size(); }),
               bare(db, "SELECT ItemListName FROM SpendHistory WHERE ItemListName <> ''", {}), 2.0);
    counted(found == PendingLists, "every pending list named");

    // A trip of 300 current rows, the list put back before each round.
    const qint64 historyBeforeTrips = cn.Scalar(QStringLiteral("SELECT COUNT(*) FROM SpendHistory")).toLongLong();
    const double tripMs = best_of_trip(cn);
    ok &= benchenv::ReportMs("a 300-row shopping trip (no bare baseline)", tripMs, 300, 46);
    // Each trip leaves a pending purchase for every row and takes the row off the list.
    right = benchenv::CheckDone(cn.Scalar(QStringLiteral("SELECT COUNT(*) FROM SpendHistory")).toLongLong() - historyBeforeTrips,
                                qint64(benchenv::Rounds) * TripRows, "the trips' purchases recorded") && right;
    right = benchenv::Check(cn.Scalar(QStringLiteral("SELECT COUNT(*) FROM ShopList WHERE Name = 'Trip'")).toLongLong() == 0,
                            "the trip's rows taken off the list") && right;

    // The same delete on a copy of the data, through the C interface alone.
    const QString copy = dir.path() + QStringLiteral("/copy.mdb");
    cn.Execute(ado::Write::Import, QStringLiteral("VACUUM INTO ?"), {copy});
    double bareDeleteMs = -1;
    qint64 bareRemoved = -1;
    {
        sqlite3* raw = nullptr;
        sqlite3_open(copy.toUtf8().constData(), &raw);
        const QByteArray cut = vb::IsoDate(Today.addMonths(-24)).toUtf8();
        QElapsedTimer bt;
        bt.start();
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(raw, "DELETE FROM SpendHistory WHERE ItemListDate < ?", -1, &st, nullptr);
        sqlite3_bind_text(st, 1, cut.constData(), cut.size(), SQLITE_TRANSIENT);
        const bool deleted = sqlite3_step(st) == SQLITE_DONE;
        sqlite3_finalize(st);
        bareDeleteMs = bt.nsecsElapsed() / 1e6;
        bareRemoved = deleted ? sqlite3_changes64(raw) : -1;
        sqlite3_close(raw);
    }
    SettingsStore::setValue(QStringLiteral("Settings"), QStringLiteral("HISTORY_MONTHS"), QStringLiteral("24"));
    const qint64 before = cn.Scalar(QStringLiteral("SELECT COUNT(*) FROM SpendHistory")).toLongLong();
    QElapsedTimer t;
    t.start();
    clsSpendHistory history;
    const bool purged = history.PurgeExpired(2, 0);
    const double purgeMs = t.nsecsElapsed() / 1e6;
    const qint64 removed = before - cn.Scalar(QStringLiteral("SELECT COUNT(*) FROM SpendHistory")).toLongLong();
    std::printf("  (the purge removed %lld of %lld rows)\n", removed, before);
    // Destructive, so one round, beside one round of the bare delete.
    ok &= line("PurgeExpired(2, 0), three of five years", purgeMs, bareDeleteMs, 0.6);
    right = benchenv::Check(purged, "PurgeExpired says it purged") && right;
    right = benchenv::CheckDone(removed, bareRemoved, "the purge's rows removed, of those the plain delete removed") && right;
    return benchenv::Exit(right, ok);
}
