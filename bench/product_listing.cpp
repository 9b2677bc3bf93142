// The product listing on a catalogue of 50,000 products.
//
// Times, with the window offscreen: the listing's full load (the window built and filled), a
// search whose text a tenth of the names contain, and a click on a column header (a sort of all
// 50,000 rows). Then the search's reading of its rows (the record layer's query and row copy)
// in turn with a bare sqlite3_step loop over the same statement (the median of seven rounds).
// The window's figures are each the best of a few rounds.
// Targets: load under 400 ms, search under 100 ms, sort under 200 ms, reading at most 2.0
// times the bare loop. Prints the figures beside the targets; exits with 1 when one is missed.
#include "bench/support/benchenv.h"
#include "catalog/clsProduct.h"
#include "catalog/frmProductListing.h"
#include "core/modConnection.h"
#include "platform/data/ado.h"
#include "platform/data/database.h"
#include "platform/views/keyedlist.h"
#include "platform/data/programfolder.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>
#include <sqlite3.h>

namespace {
const int ProductCount = benchenv::Size(50000, 1000);

void fill(ado::Connection& cn) {
    ado::InTransaction(cn, [&] {
        for (int i = 0; i < ProductCount; ++i) {
            const QString name = i % 10 == 0 ? QStringLiteral("Special Blend %1").arg(i, 5, 10, QLatin1Char('0'))
                                             : QStringLiteral("Product %1").arg((i * 7919) % ProductCount, 5, 10,
                                                                                 QLatin1Char('0'));
            cn.Execute(ado::Write::Import, QStringLiteral("INSERT INTO Product (Manufacturer, Name, Size, Category, lookout, Cost) "
                                      "VALUES (?, ?, ?, ?, ?, 1.99)"),
                       {QStringLiteral("Maker %1").arg(i % 500), name, QStringLiteral("%1 oz").arg(i % 32),
                        QStringLiteral("Category %1").arg(i % 40), i % 3 == 0 ? 1 : 0});
        }
    });
}

// The search's statement read with the C interface alone, into the same rows.
qint64 bareLoop(sqlite3* db, const QString& pattern, int& rows) {
    QElapsedTimer t;
    t.start();
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db,
                       "SELECT [ID],[Name],[Manufacturer],[Size],[Category],[lookout] FROM Product WHERE [Name] LIKE ? "
                       "ESCAPE '\\' ORDER BY [Name]",
                       -1, &st, nullptr);
    const QByteArray p = pattern.toUtf8();
    sqlite3_bind_text(st, 1, p.constData(), p.size(), SQLITE_TRANSIENT);
    QVector<clsProduct::ListingRow> out;
    auto text = [st](int c) {
        return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, c)), sqlite3_column_bytes(st, c));
    };
    while (sqlite3_step(st) == SQLITE_ROW)
        out.append({sqlite3_column_int64(st, 0), text(1), text(2), text(3), text(4), sqlite3_column_int(st, 5) != 0});
    sqlite3_finalize(st);
    rows = out.size();
    return t.nsecsElapsed();
}

}  // namespace

int main(int argc, char** argv) {
    benchenv::OffscreenUnlessSet();
    QApplication app(argc, argv);
    QTemporaryDir dir;
    SetProgramFolderOverride(dir.path());
    const QString db = dir.path() + QStringLiteral("/Pantrova.mdb");
    QString error;
    if (!Database::CreateFresh(db, &error)) {
        std::fprintf(stderr, "cannot create database: %s\n", qPrintable(error));
        return 2;
    }
    ado::Connection& cn = modConnection::cnDatabase();
    cn.ConnectionString = ado::JetConnectionString(db);
    cn.Open();
    fill(cn);
    std::printf("Product listing, %d products\n", ProductCount);

    QElapsedTimer t;
    t.start();
    const auto all = clsProduct::Listing(QString(), clsProduct::ListingFilter::None);
    const double readAllMs = t.nsecsElapsed() / 1e6;
    // The window's figures have no bare baseline (most of their time is the list's own): each is
    // the best of several rounds on a fresh window.
    double loadMs = 1e18, searchMs = 1e18, sortMs = 1e18;
    int found = 0;
    for (int round = 0; round < benchenv::Rounds; ++round) {
        t.restart();
        auto* w = new frmProductListing;
        loadMs = std::min(loadMs, t.nsecsElapsed() / 1e6);
        if (w->lvProducts->ListItems().Count() != ProductCount) return 2;

        w->cboSearch->setEditText(QStringLiteral("special"));
        t.restart();
        w->cmdSearch_Click();
        searchMs = std::min(searchMs, t.nsecsElapsed() / 1e6);
        found = w->lvProducts->ListItems().Count();
        if (found != ProductCount / 10) return 2;

        w->cboSearch->setEditText(QString());
        w->cmdSearch_Click();  // all rows again
        t.restart();
        Q_EMIT w->lvProducts->ColumnClick(1);
        sortMs = std::min(sortMs, t.nsecsElapsed() / 1e6);
        delete w;
    }

    int layerRows = 0, bareRows = 0;
    const benchenv::TimedWork layerSearch = benchenv::Timed(
        [&] { layerRows = int(clsProduct::Listing(QStringLiteral("special"), clsProduct::ListingFilter::None).size()); });
    const benchenv::TimedWork bareSearch = [&] { return bareLoop(cn.handle(), QStringLiteral("%special%"), bareRows) / 1e6; };

    bool ok = true;
    int allRows = 0;
    const double bareAllMs = bareLoop(cn.handle(), QStringLiteral("%"), allRows) / 1e6;
    std::printf("  %-44s %9.2f ms\n", "(reading all rows through the record layer)", readAllMs);
    std::printf("  %-44s %9.2f ms\n", "(a bare loop over all rows, for scale)", bareAllMs);
    ok &= benchenv::ReportMs("full load (window built and filled)", loadMs, 400, 44);
    ok &= benchenv::ReportMs("search matching a tenth (5,000 rows)", searchMs, 100, 44);
    ok &= benchenv::ReportMs("header sort of 50,000 rows", sortMs, 200, 44);
    ok &= benchenv::RatioInTurn("search rows read by the record layer", layerSearch, bareSearch, 2.0, 44);
    if (layerRows != found || bareRows != found) return 2;
    return benchenv::Exit(true, ok);
}
