// The measure windows on large data.
//  - Find Unlisted Abbreviations over 50,000 generated recipes of 20 lines with 200 distinct
//    measures (under 2 s, one Exists query per distinct measure);
//  - loading and saving a conversion chart of 60 measures, 3,600 rows (each under 300 ms, the
//    save in one transaction), the save also beside the same saves without the name columns' rule.
// Each figure is the best of three rounds. Prints each figure beside its target and exits with 1
// when one is missed.
#include "bench/support/benchenv.h"
#include "core/modConnection.h"
#include "nutrition/frmMeasureAbbreviations.h"
#include "nutrition/modConversionChart.h"
#include "platform/data/ado.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTableWidget>
#include <QTemporaryDir>
#include <cstdio>
#include <memory>

namespace {
bool missed = false, wrong = false;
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
    if (!benchenv::OpenFreshDatabase(dir.path())) return 2;
    ado::Connection& cn = modConnection::cn();

    const int Recipes = benchenv::Size(50000, 500);
    constexpr int Measures = 200, Listed = 150;
    ado::InTransaction(cn, [&] {
        for (int m = 0; m < Listed; ++m)
            cn.Execute(ado::Write::Import, QStringLiteral("INSERT INTO Abbreviation (Abbreviation, Description) VALUES (?, ?)"),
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
            cn.Execute(ado::Write::Import, insert, values);
        }
    });
    {
        // Each round on a fresh window: the best of the rounds.
        std::unique_ptr<frmMeasureAbbreviations> fresh;
        const double ms = benchenv::BestOfMs(benchenv::Rounds, [&] { fresh->mnuFindUnlistedAbbr_Click(); },
                                             [&] { fresh = std::make_unique<frmMeasureAbbreviations>(); });
        frmMeasureAbbreviations& w = *fresh;
        report(QStringLiteral("find unlisted: %1 recipes x 20 lines, %2 listed rows, %3 Exists queries")
                   .arg(Recipes)
                   .arg(w.flxAbbreviation->rowCount() - Listed)
                   .arg(w.existsQueries()),
               ms, 2000);
        if (!benchenv::Check(w.existsQueries() == Measures, "one Exists query per distinct measure")) wrong = true;
    }

    constexpr int ChartMeasures = 60;
    ado::InTransaction(cn, [&] {
        for (int c = 1; c <= ChartMeasures; ++c)
            for (int r = 1; r <= ChartMeasures; ++r)
                cn.Execute(ado::Write::Import, QStringLiteral("INSERT INTO Conversion (RowIndex, RowDescription, ColumnIndex, "
                                          "ColumnDescription, ConversionConstant) VALUES (?, ?, ?, ?, ?)"),
                           {r, QStringLiteral("unit %1").arg(r), c, QStringLiteral("unit %1").arg(c), double(r) / c});
    });
    ConversionChart chart;
    const double loadMs = benchenv::BestOfMs(benchenv::Rounds, [&] { chart = ConversionChart::Load(); });
    report(QStringLiteral("chart load (%1 measures)").arg(chart.rowCount() - 1), loadMs, 300);
    bool ok = true;
    int edit = 0;
    const double saveMs = benchenv::BestOfMs(
        benchenv::Rounds,
        [&] {
            ok = !chart.FirstBadCell() && ok;
            chart.Save();
        },
        [&] { chart.EditValue(3, 4, QString::number(2.5 + ++edit)); });
    report(QStringLiteral("chart save (%1 rows, one transaction)")
               .arg(cn.Scalar(QStringLiteral("SELECT COUNT(*) FROM Conversion")).toInt()),
           saveMs, 300);
    // The name columns' share of the save: the same saves with the rule taken off the connection,
    // rounds in turn.
    const benchenv::RuleShare share = benchenv::BestWithAndWithoutNameRule(
        benchenv::Rounds,
        [&] {
            ok = !chart.FirstBadCell() && ok;
            chart.Save();
        },
        [&] { chart.EditValue(3, 4, QString::number(2.5 + ++edit)); });
    benchenv::ReportRuleShare("chart save, the name rule's share", share, 0, 60);
    return benchenv::Exit(benchenv::Check(ok, "the chart saved has no bad cell") && !wrong, !missed);
}
