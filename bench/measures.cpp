// The measure windows on large data.
//  - Find Unlisted Abbreviations over 50,000 generated recipes of 20 lines with 200 distinct
//    measures (under 2 s, one Exists query per distinct measure);
//  - loading and saving a conversion chart of 60 measures, 3,600 rows (each under 300 ms, the
//    save in one transaction).
// Prints each figure beside its target and exits with 1 when one is missed.
#include "bench/support/benchenv.h"
#include "core/modConnection.h"
#include "nutrition/frmMeasureAbbreviations.h"
#include "nutrition/modConversionChart.h"
#include "platform/ado.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTableWidget>
#include <QTemporaryDir>
#include <cstdio>

namespace {
bool missed = false;
void report(const QString& what, double ms, double target) {
    const bool ok = ms < target;
    if (!ok) missed = true;
    std::printf("%-62s %9.1f ms   (target < %.0f ms) %s\n", qPrintable(what), ms, target, ok ? "ok" : "MISSED");
}
}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    if (!benchenv::OpenFreshDatabase(dir.path())) return 1;
    ado::Connection& cn = modConnection::cn();

    constexpr int Recipes = 50000, Measures = 200, Listed = 150;
    ado::InTransaction(cn, [&] {
        for (int m = 0; m < Listed; ++m)
            cn.Execute(QStringLiteral("INSERT INTO Abbreviation (Abbreviation, Description) VALUES (?, ?)"),
                       {QStringLiteral("m%1").arg(m), QStringLiteral("measure %1").arg(m)});
        QStringList columns{QStringLiteral("Title")};
        QStringList marks{QStringLiteral("?")};
        for (int n = 1; n <= 20; ++n) {
            columns << QStringLiteral("Ingredient%1").arg(n);
            marks << QStringLiteral("?");
        }
        const QString insert = QStringLiteral("INSERT INTO Recipie (%1) VALUES (%2)").arg(columns.join(','), marks.join(','));
        for (int r = 0; r < Recipes; ++r) {
            QVariantList values{QStringLiteral("Recipe %1").arg(r)};
            for (int n = 0; n < 20; ++n)
                values << QStringLiteral("1%%m%1%%item").arg((r * 7 + n * 13) % Measures);
            cn.Execute(insert, values);
        }
    });
    {
        frmMeasureAbbreviations w;
        QElapsedTimer t;
        t.start();
        w.mnuFindUnlistedAbbr_Click();
        const double ms = t.nsecsElapsed() / 1e6;
        report(QStringLiteral("find unlisted: %1 recipes x 20 lines, %2 listed rows, %3 Exists queries")
                   .arg(Recipes)
                   .arg(w.flxAbbreviation->rowCount() - Listed)
                   .arg(w.existsQueries()),
               ms, 2000);
        if (w.existsQueries() != Measures) missed = true;
    }

    constexpr int ChartMeasures = 60;
    ado::InTransaction(cn, [&] {
        for (int c = 1; c <= ChartMeasures; ++c)
            for (int r = 1; r <= ChartMeasures; ++r)
                cn.Execute(QStringLiteral("INSERT INTO Conversion (RowIndex, RowDescription, ColumnIndex, "
                                          "ColumnDescription, ConversionConstant) VALUES (?, ?, ?, ?, ?)"),
                           {r, QStringLiteral("unit %1").arg(r), c, QStringLiteral("unit %1").arg(c), double(r) / c});
    });
    QElapsedTimer t;
    t.start();
    ConversionChart chart = ConversionChart::Load();
    report(QStringLiteral("chart load (%1 measures)").arg(chart.rowCount() - 1), t.nsecsElapsed() / 1e6, 300);
    chart.EditValue(3, 4, QStringLiteral("2.5"));
    t.restart();
    const bool ok = !chart.FirstBadCell();
    chart.Save();
    report(QStringLiteral("chart save (%1 rows, one transaction)")
               .arg(cn.Scalar(QStringLiteral("SELECT COUNT(*) FROM Conversion")).toInt()),
           t.nsecsElapsed() / 1e6, 300);
    if (!ok) missed = true;
    return missed ? 1 : 0;
}
