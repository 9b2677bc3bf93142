// clipwarden on 20,000 coupons: a timer tick that finds no expired coupon (under 50 ms), the
// list's reading (under 300 ms) and a purge of 5,000 expired coupons (under 300 ms), with the
// time the purge held the database's write lock. Each figure is the best of three runs on a
// fresh table. Prints the figures beside the targets; exits with 1 when one is missed.
#include "bench/support/benchenv.h"
#include "clipwarden/MGlobal.h"
#include "platform/data/ado.h"
#include "platform/data/database.h"
#include "platform/base/vb.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

namespace {
const int Coupons = benchenv::Size(20000, 400);
const int Expired = Coupons / 4;  // every fourth

void fill(const QString& db, bool withExpired) {
    ado::Connection cn;
    cn.Open(ado::JetConnectionString(db));
    ado::InTransaction(cn, [&] {
        cn.Execute(ado::Write::Import, QStringLiteral("DELETE FROM Coupons"));
        const QDate today = QDate::currentDate();
        for (int i = 0; i < Coupons; ++i) {
            QString expiration;
            if (withExpired && i % 4 == 0) expiration = vb::IsoDate(today.addDays(-2 - i % 30));
            else if (i % 7 == 0) expiration = QStringLiteral("Never");
            else expiration = vb::IsoDate(today.addDays(1 + i % 60));
            cn.Execute(ado::Write::Import, QStringLiteral("INSERT INTO Coupons (Product, Manufacturer, Category, Size, Expiration) "
                                      "VALUES (?, 'Acme', 'Dairy', '1 lb', ?)"),
                       {QStringLiteral("Product %1").arg(i, 5, 10, QLatin1Char('0')), expiration});
        }
    });
    cn.Close();
}
}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const QString db = dir.path() + QStringLiteral("/Pantrova.mdb");
    QString error;
    if (!Database::CreateFresh(db, &error)) {
        std::fprintf(stderr, "cannot create database: %s\n", qPrintable(error));
        return 2;
    }
    MGlobal::InstallPath() = dir.path();
    double tick = 1e9, list = 1e9, purge = 1e9, locked = 1e9;
    int listed = 0, purged = 0;
    for (int run = 0; run < 3; ++run) {
        fill(db, false);
        QElapsedTimer t;
        t.start();
        const bool any = MGlobal::AnyExpired(QDate::currentDate());
        tick = std::min(tick, benchenv::Ms(t));
        if (any) return 2;
        fill(db, true);
        t.restart();
        listed = int(MGlobal::ListedCoupons(QDate::currentDate()).size());
        list = std::min(list, benchenv::Ms(t));
        // The write lock is held from the transaction's start to its end: timed from outside
        // as the purge less its connection's opening.
        QElapsedTimer open;
        open.start();
        {
            ado::Connection cn;
            cn.Open(ado::JetConnectionString(db));
            cn.Close();
        }
        const double openMs = benchenv::Ms(open);
        t.restart();
        purged = MGlobal::PurgeExpired(QDate::currentDate());
        const double took = benchenv::Ms(t);
        purge = std::min(purge, took);
        locked = std::min(locked, std::max(0.0, took - openMs));
    }
    bool ok = true;
    ok &= benchenv::ReportAtMost("tick, no expired coupon (20,000 coupons)", tick, 50);
    ok &= benchenv::ReportAtMost("list read (expired and pending)", list, 300);
    ok &= benchenv::ReportAtMost("purge of 5,000 expired coupons", purge, 300);
    std::printf("  write lock held by the purge: about %.1f ms; %d listed, %d purged\n", locked, listed, purged);
    return benchenv::Exit(benchenv::Check(purged == Expired, "every expired coupon purged"), ok);
}
