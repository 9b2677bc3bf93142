// The cookbook windows' lists on a large collection.
//
// Fills a fresh database with 500 cookbooks (100 of them specialty cookbooks, over 20
// specialties) and 50,000 recipes spread over them; then times, best of a few rounds, the
// load of the cookbook browser and of the cookbook editor, each with its two counts per row,
// and prints the query plan of both counts, which must search an index. Exits with 1 when a
// load takes 300 ms or more or a count scans its table.
#include "bench/support/benchenv.h"
#include "platform/data/database.h"
#include "platform/windows/msgbox.h"
#include "platform/data/programfolder.h"
#include "platform/data/settingsstore.h"
#include "recipes/frmAllCookBooks.h"
#include "recipes/frmNewCookbook.h"
#include "core/modConnection.h"
#include "platform/views/keyedlist.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

const int CookbookCount = benchenv::Size(500, 50);
const int SpecialtyCookbooks = benchenv::Size(100, 20);
const int RecipeCount = benchenv::Size(50000, 1000);
constexpr int Rounds = 5;
constexpr double LoadLimitMs = 300.0;

QString cookbookName(int n) {
    return n < SpecialtyCookbooks ? QStringLiteral("Specialty %1").arg(n % 20) : QStringLiteral("Cookbook %1").arg(n);
}

void fill(ado::Connection& cn) {
    ado::InTransaction(cn, [&] {
        for (int n = 0; n < CookbookCount; ++n) {
            const QString specialty = n < SpecialtyCookbooks ? QStringLiteral("Specialty %1").arg(n % 20)
                                                              : QStringLiteral("None");
            cn.Execute(ado::Write::Import, QStringLiteral("INSERT INTO CookBook (Name, Specialty) VALUES (?, ?)"),
                       {QStringLiteral("Book %1").arg(n), specialty});
        }
        for (int r = 0; r < RecipeCount; ++r)
            cn.Execute(ado::Write::Import, QStringLiteral("INSERT INTO Recipie (Title, CookbookName, Favorite, Style) VALUES (?, ?, ?, ?)"),
                       {QStringLiteral("Recipe %1").arg(r), r % 5 == 0 ? cookbookName(r % SpecialtyCookbooks)
                                                                        : QStringLiteral("Book %1").arg(r % CookbookCount),
                        r % 3 == 0 ? 1 : 0, QStringLiteral("General")});
    });
}

double bestOf(const std::function<void()>& load) {
    double best = 1e12;
    for (int r = 0; r < Rounds; ++r) {
        QElapsedTimer t;
        t.start();
        load();
        best = std::min(best, double(t.nsecsElapsed()) / 1e6);
    }
    return best;
}

QString plan(const QString& sql) { return benchenv::QueryPlan(sql, {QStringLiteral("Book 1")}); }

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    QTemporaryDir dir;
    if (!benchenv::OpenFreshDatabase(dir.path())) return 2;
    ado::Connection& cn = modConnection::cnDatabase();
    fill(cn);

    int browsed = 0, edited = 0;
    const double browserMs = bestOf([&] {
        frmAllCookBooks form;
        browsed = form.lvAllCookbooks->ListItems().Count() + form.lvSpecialtyCookbooks->ListItems().Count();
    });
    const double editorMs = bestOf([&] {
        frmNewCookbook form;
        edited = form.lvCookbooks->ListItems().Count();
    });
    // The counts as the record class runs them.
    const QString countPlan = plan(QStringLiteral("SELECT COUNT(*) FROM Recipie WHERE [CookbookName] = ?"));
    const QString favoritePlan =
        plan(QStringLiteral("SELECT COUNT(*) FROM Recipie WHERE [CookbookName] = ? AND [Favorite] <> 0"));

    std::printf("%d cookbooks (%d specialty), %d recipes\n", CookbookCount + 1, SpecialtyCookbooks, RecipeCount);
    bool ok = benchenv::ReportMs("browser list load", browserMs, LoadLimitMs, 20);
    ok = benchenv::ReportMs("editor list load", editorMs, LoadLimitMs, 20) && ok;
    std::printf("  (%d rows in the browser's lists, %d in the editor's)\n", browsed, edited);
    std::printf("recipe count plan   %s\n", qPrintable(countPlan));
    std::printf("favourite count plan %s\n", qPrintable(favoritePlan));
    // The browser lists each name once (the specialty cookbooks share 20 names), the editor every row, General too.
    bool right = benchenv::CheckDone(browsed, CookbookCount - SpecialtyCookbooks + std::min(SpecialtyCookbooks, 20) + 1,
                                     "cookbook names in the browser's lists") &
                 benchenv::CheckDone(edited, CookbookCount + 1, "cookbooks in the editor's list");
    for (const QString& p : {countPlan, favoritePlan})
        right &= benchenv::Check(p.contains(QStringLiteral("USING")) && !p.contains(QStringLiteral("SCAN Recipie")),
                                 "the counts search an index");
    std::printf("%s\n", ok && right ? "all targets met" : "TARGET MISSED");
    return benchenv::Exit(right, ok);
}
