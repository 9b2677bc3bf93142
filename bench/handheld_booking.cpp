// Booking the handheld's purchases into the purchase history, at two sizes.
//
// The handheld's exchange table (Shoplist.mdb, table List) holds 1,500 and then 15,000
// purchases, each of a product of its own, with one open row for every ten purchases; the
// catalogue holds twice as many products as there are purchases, three in four of them with no
// manufacturer ("Any", as the handheld sends them), and the purchase history 20,000 earlier
// purchases. The booking (what the list export runs first) books them. Each size is laid down
// afresh before each of its rounds; the two sizes take their rounds in turn, after one untimed
// warm-up booking, so a slow spell of a shared machine falls on both alike; each figure is the
// best of five rounds. Target: ten times the purchases cost at most 11 times the time (the
// household grew with them, as the catalogue does with what it buys). Every round must book
// each purchase once and leave the open rows. `SIZE` books SIZE purchases once and prints the
// time alone. Exits with 1 when the target is missed, 2 when the booking could not run.
//
// The common application-data folder (the exchange files) is pointed at a temporary folder,
// so nothing of the user's is touched.
#include "core/modConnection.h"
#include "exchange/clsPalmShoppingList.h"
#include "platform/data/ado.h"
#include "bench/support/benchenv.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

namespace {
const int Small = benchenv::Size(1500, 150);
const int Large = benchenv::Size(15000, 1500);
constexpr double GrowthTarget = 11.0;
constexpr int Rounds = 5;
const int History = benchenv::Size(20000, 2000);
constexpr int OpenEvery = 10;  // one row not purchased per this many purchases
constexpr int Makers = 97;

QString productName(int i) { return QStringLiteral("Product %1").arg(i, 5, 10, QLatin1Char('0')); }
// Three products in four have no manufacturer chosen ("Any"), as the handheld sends them.
QString maker(int i) { return i % 4 == 3 ? QStringLiteral("Maker %1").arg(i % Makers) : QStringLiteral("Any"); }

// The catalogue holds each product bought once, and as many again that were not bought; the
// purchase history holds History earlier purchases of them, none pending.
void layDownHousehold(int purchases) {
    const int products = 2 * purchases;
    ado::Connection& cn = modConnection::cnDatabase();
    ado::InTransaction(cn, [&] {
        cn.Execute(ado::Write::Import, QStringLiteral("DELETE FROM Product"));
        for (int i = 0; i < products; ++i)
            cn.Execute(ado::Write::Import, QStringLiteral("INSERT INTO Product (ID, Manufacturer, Name, Size, Category, Cost, lookout, Barcode) "
                                      "VALUES (?, ?, ?, '500 g', 'Any', 1.5, 0, '0')"),
                       {i + 1, maker(i), productName(i)});
        cn.Execute(ado::Write::Import, QStringLiteral("DELETE FROM SpendHistory"));
        for (int i = 0; i < History; ++i)
            cn.Execute(ado::Write::Import, QStringLiteral("INSERT INTO SpendHistory (ItemID, ItemListDate, ItemListName, ItemListCost, "
                                      "ItemStore, ItemCouponID) VALUES (?, ?, '', ?, 'Corner Shop', 0)"),
                       {i % products + 1,
                        QStringLiteral("2025-%1-%2").arg(1 + i % 12, 2, 10, QLatin1Char('0')).arg(1 + i % 28, 2, 10, QLatin1Char('0')),
                        1.0 + (i % 300) / 100.0});
    });
}

// The exchange table as the handheld's synchronisation leaves it: the purchases spread over a
// few lists, with the rows not bought between them.
void layDownExchange(int purchases) {
    clsPalmShoppingList palm;
    ado::Connection& cn = palm.connection();
    ado::InTransaction(cn, [&] {
        cn.Execute(ado::Write::Import, QStringLiteral("DELETE FROM [List]"));
        int id = 0;
        for (int n = 0; n < purchases; ++n) {
            const int p = (n * 7) % (2 * purchases);  // each bought once, the catalogue walked out of order
            const QString list = QStringLiteral("Week %1").arg(n % 8);
            if (n % OpenEvery == 0)
                cn.Execute(ado::Write::Import, QStringLiteral("INSERT INTO [List] (ID, ListName, ListItemQuantity, ListItemManufacturer, "
                                          "ListItem, ListItemCategory, ListItemPurchased, ItemCost, ItemPurchaseDate) "
                                          "VALUES (?, ?, 1, 'Any', 'Not bought', 'Any', 0, 0, '2026-12-01')"),
                           {++id, list});
            cn.Execute(ado::Write::Import, QStringLiteral("INSERT INTO [List] (ID, ListName, ListItemQuantity, ListItemManufacturer, "
                                      "ListItem, ListItemCategory, ListItemPurchased, ItemCost, ItemPurchaseDate) "
                                      "VALUES (?, ?, 1, ?, ?, 'Any', 1, ?, ?)"),
                       {++id, list, maker(p), productName(p), 1.0 + (n % 500) / 100.0,
                        QStringLiteral("2026-12-%1").arg(1 + n % 28, 2, 10, QLatin1Char('0'))});
        }
    });
}

int openRows(int purchases) { return (purchases + OpenEvery - 1) / OpenEvery; }

// One booking of purchases laid down afresh, in milliseconds; -1 (with the fault on stderr)
// when it failed or did not book each purchase once.
double timedBooking(int purchases) {
    layDownHousehold(purchases);
    layDownExchange(purchases);
    QElapsedTimer t;
    t.start();
    bool booked = false;
    {
        clsPalmShoppingList palm;
        booked = palm.UpdatePVDatabase();
    }
    const double ms = benchenv::Ms(t);
    ado::Connection& cn = modConnection::cnDatabase();
    const int rows = cn.Scalar(QStringLiteral("SELECT COUNT(*) FROM SpendHistory")).toInt() - History;
    clsPalmShoppingList palm;
    const int left = palm.connection().Scalar(QStringLiteral("SELECT COUNT(*) FROM [List]")).toInt();
    if (!booked || rows != purchases || left != openRows(purchases)) {
        std::fprintf(stderr, "%d purchases: booking %s, %d rows booked, %d rows left (%d expected)\n", purchases,
                     booked ? "done" : "failed", rows, left, openRows(purchases));
        return -1;
    }
    return ms;
}

void figure(int purchases, double ms) {
    std::printf("  %-40s %10.1f ms  %10.0f purchases/s\n",
                qPrintable(QStringLiteral("booking of %L1 purchases").arg(purchases)), ms, purchases / (ms / 1000.0));
}

}  // namespace

int main(int argc, char** argv) {
    QTemporaryDir dir;
    QCoreApplication app(argc, argv);
    const QStringList args = benchenv::WithoutSmoke(app.arguments());
    int size = 0;
    if (args.size() > 2 || (args.size() == 2 && (size = args[1].toInt()) <= 0)) {
        std::fprintf(stderr, "usage: %s [--smoke] [SIZE]\n  SIZE     books SIZE purchases once and prints the time alone\n"
                             "  --smoke  a small run: results checked, times printed only\n",
                     qPrintable(args.value(0)));
        return 2;
    }
    if (!benchenv::OpenFreshDatabase(dir.path())) return 2;
    std::printf("Booking the handheld's purchases: a catalogue of twice the purchases (3 in 4 of no manufacturer), "
                "%d earlier purchases, one open row per %d purchases\n",
                History, OpenEvery);

    if (size > 0) {
        const double ms = timedBooking(size);
        if (ms < 0) return 2;
        figure(size, ms);
        return benchenv::Exit(true, true);
    }

    if (timedBooking(Small) < 0) return 2;  // warm-up: the files and caches as a second booking finds them
    double smallMs = 1e18, largeMs = 1e18;
    for (int round = 0; round < Rounds; ++round) {
        const double s = timedBooking(Small);
        const double l = timedBooking(Large);
        if (s < 0 || l < 0) return 2;
        smallMs = std::min(smallMs, s);
        largeMs = std::min(largeMs, l);
    }
    figure(Small, smallMs);
    figure(Large, largeMs);
    const double growth = largeMs / smallMs;
    const bool ok = growth <= GrowthTarget;
    std::printf("  %-40s %10.2f x   (target <= %g x for %g times the purchases)  %s\n", "growth", growth, GrowthTarget,
                double(Large) / Small, ok ? "ok" : "MISSED");
    return benchenv::Exit(true, ok);
}
