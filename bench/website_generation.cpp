// The recipe web site for a large collection.
//
// Fills a fresh database with 50,000 generated recipes in 18 cookbooks (8 to 18 ingredient
// lines, one to three categories each) and times a full generation of the site with every
// recipe page written, then an incremental one (every page there, "over-write" clear), which
// writes only the trees, the cookbook page and the frame pages (the best of two full rounds and
// of three incremental ones).
// Prints pages per second of the full run and the time of the incremental one beside their
// targets; exits with 1 when a figure misses its target or a page is missing.
#include "bench/support/benchenv.h"
#include "core/modConnection.h"
#include "exchange/clsWebSite.h"
#include "platform/data/ado.h"
#include "platform/system/shellopen.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <cstdio>

namespace {
const int RecipeCount = benchenv::Size(50000, 500);
constexpr int CookbookCount = 18;
constexpr double PagesPerSecondTarget = 2000.0;
constexpr double IncrementalLimitS = 3.0;

QRandomGenerator rng(20261214);

QString word() {
    static const char* const syllables[] = {"ba", "ko", "ri", "sa", "mu", "te", "lo", "ne", "pi", "da", "gu", "ve",
                                            "shi", "ra", "to", "mi", "lan", "cor", "bel", "fen", "tar", "mon"};
    return benchenv::MadeUpWord(rng, syllables);
}

bool fill() {
    ado::Connection& cn = modConnection::cnDatabase();
    QString sql = QStringLiteral("INSERT INTO Recipie (Title, CookbookName, Style, Course, PrepTime, Servings, Instructions");
    for (int n = 1; n <= 18; ++n) sql += QStringLiteral(", Ingredient%1").arg(n);
    sql += QStringLiteral(") VALUES (?,?,?,?,?,?,?") + QStringLiteral(",?").repeated(18) + ")";
    try {
        ado::InTransaction(cn, [&] {
            QStringList categories;
            for (int i = 0; i < 40; ++i) categories << word();
            for (int c = 1; c <= CookbookCount; ++c)
                cn.Execute(ado::Write::Import, QStringLiteral("INSERT INTO CookBook (Name, Specialty) VALUES (?, 'None')"),
                           {QStringLiteral("Cookbook %1").arg(c)});
            for (int r = 0; r < RecipeCount; ++r) {
                // Unused ingredient lines stay NULL.
                QVariantList values(7 + 18);
                values[0] = word() + " " + word() + " " + word();
                values[1] = QStringLiteral("Cookbook %1").arg(1 + r % CookbookCount);
                QStringList style;
                for (int k = 1 + int(rng.bounded(3)); k > 0; --k) style << categories[rng.bounded(int(categories.size()))];
                values[2] = style.join(QLatin1Char(','));
                values[3] = QStringLiteral("Main Course");
                values[4] = QStringLiteral("%1 min").arg(10 + rng.bounded(80));
                values[5] = QString::number(2 + rng.bounded(6));
                QStringList steps;
                for (int k = 0; k < 5; ++k) steps << word() + " the " + word().toLower() + " and " + word().toLower() + ".";
                values[6] = steps.join(QLatin1Char('~'));
                const int lines = 8 + int(rng.bounded(11));
                for (int n = 0; n < lines; ++n)
                    values[7 + n] = QStringLiteral("%1%%cup%%").arg(1 + rng.bounded(4)) + word().toLower() + " " + word().toLower();
                cn.Execute(ado::Write::Import, sql, values);
            }
        });
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return false;
    }
    return true;
}

int countFiles(const QString& folder) { return int(QDir(folder).entryList(QDir::Files).size()); }
}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    if (!dir.isValid() || !benchenv::OpenFreshDatabase(dir.path())) return 2;
    // The site's templates as the build lays them down beside the programs.
    const QString templates = QCoreApplication::applicationDirPath() + QStringLiteral("/../bin/");
    for (const char* f : {"SiteTemplate.htm", "HeaderTemplate.htm", "RecipeTemplate.htm", "CookbookTemplate.htm",
                          "TreeView.js", "TreeView.css", "MenuNewCookbook.gif"})
        if (!QFile::copy(templates + QLatin1String(f), dir.path() + "/" + QLatin1String(f))) {
            std::fprintf(stderr, "missing %s in %s\n", f, qPrintable(templates));
            return 2;
        }
    if (!fill()) return 2;
    ShellOpen::SetHook([](const QUrl&) { return true; });

    clsWebSite site;
    site.SiteTitle = QStringLiteral("Bench Kitchen");
    site.SiteIntroduction = QStringLiteral("Welcome!");
    site.SiteBaseURL = QStringLiteral("http://www.example.com");
    for (int c = 1; c <= CookbookCount; ++c) site.SiteCookbooks << QStringLiteral("Cookbook %1").arg(c);
    site.SiteOutputDirectory = dir.path() + QStringLiteral("/site");
    QDir().mkpath(site.SiteOutputDirectory);

    // Each the best of a few rounds. A full round writes 50,000 files, and a third one waits on
    // the disk's write-back of the first two: the full generation takes the best of two.
    site.OverWriteRecipePages = true;
    const double fullS = benchenv::BestOfMs(2, [&] { site.GenerateSite(); }) / 1000.0;
    const int pages = countFiles(site.SiteOutputDirectory);

    site.OverWriteRecipePages = false;
    const double incrementalS = benchenv::BestOfMs(benchenv::Rounds, [&] { site.GenerateSite(); }) / 1000.0;

    const double perSecond = pages / fullS;
    const bool allPages = pages >= RecipeCount;
    std::printf("website generation: %d recipes in %d cookbooks, %d files written\n", RecipeCount, CookbookCount, pages);
    std::printf("  full generation:        %8.2f s, %8.0f pages/s (target >= %.0f)  %s\n", fullS, perSecond,
                PagesPerSecondTarget, perSecond >= PagesPerSecondTarget ? "ok" : "MISSED");
    std::printf("  incremental generation: %8.2f s (target < %.1f s)  %s\n", incrementalS, IncrementalLimitS,
                incrementalS < IncrementalLimitS ? "ok" : "MISSED");
    if (!allPages) std::printf("  MISSING pages: %d files for %d recipes\n", pages, RecipeCount);
    return benchenv::Exit(allPages, perSecond >= PagesPerSecondTarget && incrementalS < IncrementalLimitS);
}
