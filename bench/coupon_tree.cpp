// The main window's coupon tree on a large household: filling it at start-up (LoadCoupons) over
// 20,000 coupons of 1,000 manufacturers, a twentieth of them naming a manufacturer the table
// lacks, with the expiry notification on; and showing the 50,000 products of the catalogue
// under their manufacturers (Show Products). Targets: each under 300 ms, best of a few rounds;
// while the tree fills, the event loop still runs (a timer ticks at least every 100 ms), so the
// splash window keeps painting. Prints the figures beside the targets; exits with 1 when one is
// missed or the tree is not as expected.
#include "bench/support/benchenv.h"
#include "core/clsRegistry.h"
#include "core/modConnection.h"
#include "core/modGlobals.h"
#include "commands/modCouponPane.h"
#include "platform/data/ado.h"
#include "platform/views/keyedtree.h"
#include "platform/base/vb.h"
#include "shell/frmMain.h"

#include <QAction>
#include <QApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>
#include <memory>

namespace {

const int Manufacturers = benchenv::Size(1000, 40);
const int Coupons = benchenv::Size(20000, 400);
const int Products = benchenv::Size(50000, 1000);
const int UnknownMakers = benchenv::Size(50, 10);  // named by coupons, missing from the table
constexpr int Rounds = 5;
constexpr double TargetMs = 300;
constexpr double TargetGapMs = 100;

void fill() {
    ado::Connection& cn = modConnection::cnDatabase();
    const QDate today = QDate::currentDate();
    ado::InTransaction(cn, [&] {
        for (int i = 0; i < Manufacturers; ++i)
            cn.Execute(ado::Write::Import, QStringLiteral("INSERT INTO Manufacturer (Name, UPC_Number) VALUES (?, '0')"),
                       {QStringLiteral("Maker %1").arg(i, 4, 10, QLatin1Char('0'))});
        for (int i = 0; i < Coupons; ++i) {
            // Expired, pending, later and never, in turn; every twentieth names an unknown maker.
            QString expiration;
            switch (i % 4) {
            case 0: expiration = vb::IsoDate(today.addDays(-1 - i % 30)); break;
            case 1: expiration = vb::IsoDate(today.addDays(i % 14)); break;
            case 2: expiration = vb::IsoDate(today.addDays(30 + i % 300)); break;
            default: expiration = QStringLiteral("Never"); break;
            }
            const QString maker = i % 20 == 19 ? QStringLiteral("New Maker %1").arg((i / 20) % UnknownMakers)
                                               : QStringLiteral("Maker %1").arg(i % Manufacturers, 4, 10, QLatin1Char('0'));
            cn.Execute(ado::Write::Import, QStringLiteral("INSERT INTO Coupons (Manufacturer, Product, Size, Value, Expiration, Quantity, "
                                      "Category, Store) VALUES (?, ?, '10 oz', '0.50', ?, ?, 'Soups', 'Any')"),
                       {maker, QStringLiteral("Product %1").arg(i), expiration, QString::number(1 + i % 3)});
        }
        for (int i = 0; i < Products; ++i)
            cn.Execute(ado::Write::Import, QStringLiteral("INSERT INTO Product (Manufacturer, Name, Size, Category) VALUES (?, ?, '1 lb', "
                                      "'Soups')"),
                       {QStringLiteral("Maker %1").arg(i % Manufacturers, 4, 10, QLatin1Char('0')),
                        QStringLiteral("Item %1").arg(i)});
    });
}

double ms(qint64 ns) { return double(ns) / 1e6; }

}  // namespace

int main(int argc, char** argv) {
    benchenv::OffscreenUnlessSet();
    QApplication app(argc, argv);
    QTemporaryDir dir;
    if (!benchenv::OpenFreshDatabase(dir.path())) return 2;
    fill();
    clsRegistry& registry = modGlobals::Registry();
    registry.CouponExpireNofication(true);
    registry.CouponExpireDays(14);
    registry.CouponExpiredAction(0);  // no start-up action: the fill alone is timed

    QElapsedTimer reading;
    reading.start();
    const int read = int(modCouponPane::CouponRows().size());
    std::printf("reading the %d coupons alone: %.1f ms\n", read, double(reading.nsecsElapsed()) / 1e6);

    qint64 bestLoad = -1, bestShow = -1, worstGap = 0;
    int nodes = 0, productNodes = 0, manufacturerNodes = 0, ticks = 0;
    for (int round = 0; round < Rounds; ++round) {
        // The missing manufacturers are created by the first round; every round starts alike.
        modConnection::cnDatabase().Execute(ado::Write::Import, QStringLiteral("DELETE FROM Manufacturer WHERE Name LIKE 'New Maker %'"));
        auto window = std::make_unique<frmMain>();
        KeyedTree* tree = window->tvCoupons;
        tree->Nodes().Add(nullptr, tvwLast, QStringLiteral("Root"), QStringLiteral("Coupons"))->SetBold(true);

        // A timer standing for the splash window's painting: the longest time between its ticks.
        QElapsedTimer sinceTick;
        qint64 gap = 0;
        int roundTicks = 0;
        QTimer paint;
        paint.setInterval(5);
        QObject::connect(&paint, &QTimer::timeout, [&] {
            gap = std::max(gap, sinceTick.nsecsElapsed());
            sinceTick.restart();
            ++roundTicks;
        });
        paint.start();
        QElapsedTimer timer;
        timer.start();
        sinceTick.start();
        window->LoadCoupons(false);
        const qint64 load = timer.nsecsElapsed();
        gap = std::max(gap, sinceTick.nsecsElapsed());
        paint.stop();

        nodes = tree->Nodes().Count();
        manufacturerNodes = tree->Nodes().Item(QStringLiteral("Root"))->Children();
        timer.restart();
        window->mnuPOPShowProducts_Click();
        const qint64 show = timer.nsecsElapsed();
        productNodes = tree->Nodes().Count() - nodes;
        window->mnuPOPShowProducts_Click();

        if (bestLoad < 0 || load < bestLoad) bestLoad = load;
        if (bestShow < 0 || show < bestShow) bestShow = show;
        worstGap = std::max(worstGap, gap);
        ticks = roundTicks;
    }

    std::printf("Coupon tree of the main window (best of %d rounds)\n", Rounds);
    const auto verdict = [](double took, double target) { return took < target ? "ok" : "MISSED"; };
    std::printf("LoadCoupons over %d coupons of %d manufacturers (+%d unknown): %.1f ms (target under %.0f ms) %s, "
                "%d nodes\n",
                Coupons, Manufacturers, UnknownMakers, ms(bestLoad), TargetMs, verdict(ms(bestLoad), TargetMs), nodes);
    std::printf("event loop during the fill: %d timer ticks, longest gap %.1f ms (target under %.0f ms) %s\n", ticks,
                ms(worstGap), TargetGapMs, verdict(ms(worstGap), TargetGapMs));
    std::printf("Show Products over %d products: %.1f ms (target under %.0f ms) %s, %d product nodes\n", Products,
                ms(bestShow), TargetMs, verdict(ms(bestShow), TargetMs), productNodes);
    // Root, the manufacturers (the table's and the unknown ones created), one node per coupon.
    const bool correct = manufacturerNodes == Manufacturers + UnknownMakers &&
                         nodes == 1 + Manufacturers + UnknownMakers + Coupons && productNodes == Products;
    if (!correct) std::printf("unexpected tree: %d manufacturers, %d nodes, %d products\n", manufacturerNodes, nodes,
                              productNodes);
    const bool ok = ms(bestLoad) < TargetMs && ms(bestShow) < TargetMs && ms(worstGap) < TargetGapMs;
    std::printf("%s\n", correct && ok ? "targets met" : "TARGET MISSED");
    return benchenv::Exit(correct, ok);
}
