// The product list report over a large catalogue: reading the rows through the reports' data
// source, laying out and paginating, the HTML copy and a print job to a PDF file, each the best
// of three rounds. Figures only: there are no targets; the report must hold every product and
// print its pages. "bench_report_layout PRODUCTS" runs on another number of products.
#include "bench/support/benchenv.h"
#include "reports/dePantrova.h"
#include "catalog/rptProducts.h"
#include "platform/data/ado.h"
#include "platform/data/database.h"
#include "platform/data/programfolder.h"
#include "platform/data/settingsstore.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QPrinter>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = benchenv::WithoutSmoke(app.arguments());
    const int products = args.size() > 1 ? args[1].toInt() : benchenv::Size(50000, 500);
    QTemporaryDir dir;
    SetProgramFolderOverride(dir.path());
    QDir(dir.path()).mkpath(QStringLiteral("settings"));
    SettingsStore::setTestFolder(dir.path() + QStringLiteral("/settings"));
    const QString db = dir.path() + QStringLiteral("/Pantrova.mdb");
    QString error;
    if (!Database::CreateFresh(db, &error)) {
        std::printf("cannot create database: %s\n", qPrintable(error));
        return 2;
    }
    {
        ado::Connection cn;
        cn.Open(ado::JetConnectionString(db));
        ado::InTransaction(cn, [&] {
            for (int i = 0; i < products; ++i)
                cn.Execute(ado::Write::Import, QStringLiteral("INSERT INTO Product (Manufacturer, Name, Size, Category, Cost, LastPurchasedDate) "
                                          "VALUES (?, ?, '12 oz', 'Pantry', ?, '2024-03-01')"),
                           {QStringLiteral("Maker %1").arg(i % 2000), QStringLiteral("Product %1").arg(i), 1.0 + (i % 700) / 100.0});
        });
        cn.Close();
    }

    // Each step the best of three rounds, each round on a report of its own.
    qint64 readMs = -1, layoutMs = -1, htmlMs = -1, printMs = -1;
    int pages = 0, printed = 0;
    QString html;
    auto keep = [](qint64& fastest, qint64 ms) { fastest = fastest < 0 ? ms : std::min(fastest, ms); };
    for (int round = 0; round < benchenv::Rounds; ++round) {
        dePantrova::Unload();  // every round reads its rows anew
        QElapsedTimer t;
        rptProducts report;
        t.start();
        report.Data();
        keep(readMs, t.restart());
        pages = int(report.Paginate(QSizeF(540, 720)).size());
        keep(layoutMs, t.restart());
        html = report.ExportText(report::key_def_HTML);
        keep(htmlMs, t.restart());
        QPrinter printer(QPrinter::HighResolution);
        printer.setPageSize(QPageSize(QPageSize::Letter));
        printer.setPageMargins(QMarginsF(36, 36, 36, 36), QPageLayout::Point);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(dir.path() + QStringLiteral("/products.pdf"));
        printed = report.Render(printer);
        keep(printMs, t.restart());
    }

    std::printf("product list of %d products, %d manufacturers\n", products, std::min(products, 2000));
    std::printf("  read rows through dePantrova   %6lld ms\n", static_cast<long long>(readMs));
    std::printf("  lay out and paginate (%d pages) %6lld ms\n", pages, static_cast<long long>(layoutMs));
    std::printf("  HTML copy (%lld KB)             %6lld ms\n", static_cast<long long>(html.size() / 1024),
                static_cast<long long>(htmlMs));
    std::printf("  print job to PDF (%d pages)     %6lld ms\n", printed, static_cast<long long>(printMs));
    dePantrova::Unload();
    const bool right = benchenv::Check(pages > 0 && printed == pages, "the print job holds every page") &&
                       benchenv::Check(products == 0 || html.contains(QStringLiteral("Product %1").arg(products - 1)),
                                       "the HTML copy holds the last product");
    return benchenv::Exit(right, true);
}
