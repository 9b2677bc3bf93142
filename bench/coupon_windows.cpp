// The coupon windows on a large table: opening the coupon list ("View All Coupons") over
// 10,000 coupons with its count and total, and filling the pick list with the coupons that
// expire within 14 days (half the table), each under 500 ms. Windows are built offscreen and
// not shown; each figure is the best of three rounds. Prints the figures; exits with 1 when a
// target is missed.
#include "core/modConnection.h"
#include "coupons/clsCoupon.h"
#include "coupons/frmAllCoupons.h"
#include "coupons/frmPurgeSelect.h"
#include "platform/data/ado.h"
#include "platform/views/keyedlist.h"
#include "platform/base/vb.h"
#include "bench/support/benchenv.h"

#include <QApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QLabel>
#include <QTemporaryDir>
#include <cstdio>
#include <memory>

namespace {
const int Coupons = benchenv::Size(10000, 400);
constexpr double TargetMs = 500;
}  // namespace

int main(int argc, char** argv) {
    benchenv::OffscreenUnlessSet();
    QApplication app(argc, argv);
    QTemporaryDir dir;
    if (!benchenv::OpenFreshDatabase(dir.path())) return 2;
    ado::Connection& cn = modConnection::cnDatabase();
    const QDate today = QDate::currentDate();
    ado::InTransaction(cn, [&] {
        for (int i = 0; i < Coupons; ++i) {
            const QString expiration = i % 2 ? vb::IsoDate(today.addDays(i % 10)) : vb::IsoDate(today.addDays(60 + i % 30));
            cn.Execute(ado::Write::Import, QStringLiteral("INSERT INTO Coupons (Manufacturer, Product, Size, Value, DiscountDouble, "
                                      "Expiration, Quantity, Category, Store) VALUES (?, ?, '10 oz', ?, '1', ?, '2', "
                                      "'Soups', ' ')"),
                       {QStringLiteral("Maker %1").arg(i % 200), QStringLiteral("Product %1").arg(i),
                        i % 7 ? QStringLiteral("0.50") : QStringLiteral("Free"), expiration});
        }
    });

    QElapsedTimer timer;
    timer.start();
    const int read = int(clsCoupon::AllCoupons().size());
    std::printf("reading the %d coupons alone: %.1f ms\n", read, double(timer.nsecsElapsed()) / 1e6);
    // Each figure is the best of a few rounds, each on a window of its own.
    std::unique_ptr<frmAllCoupons> list;
    const double listMs = benchenv::BestOfMs(benchenv::Rounds, [&] { list.reset(new frmAllCoupons); }, [&] { list.reset(); });
    std::printf("coupon list: %s; %s\n", qPrintable(list->Panel(1)->text()), qPrintable(list->Panel(2)->text()));
    const bool listCorrect = list->lvCoupons->ListItems().Count() == Coupons;
    list.reset();

    std::unique_ptr<frmPurgeSelect> pick;
    const double pickMs = benchenv::BestOfMs(
        benchenv::Rounds, [&] { pick->CouponListAll(14, false); }, [&] { pick = std::make_unique<frmPurgeSelect>(); });
    const int picked = pick->lvPurgeCoupons->ListItems().Count();

    const bool correct = listCorrect && picked == Coupons / 2;
    benchenv::Check(correct, "the list holds every coupon, the pick list those expiring within 14 days");
    bool ok = benchenv::ReportMs(qPrintable(QStringLiteral("coupon list over %1 coupons").arg(Coupons)), listMs, TargetMs, 52);
    ok = benchenv::ReportMs(qPrintable(QStringLiteral("pick list, expiring within 14 days (%1 rows)").arg(picked)),
                            pickMs, TargetMs, 52) && ok;
    return benchenv::Exit(correct, ok);
}
