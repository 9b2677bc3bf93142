// Importing Meal-Master files through the reader and the record writer.
//
// Generates files of 1,000 and 10,000 recipes, imports each through ProcessFile into a fresh
// database, then the 10,000 again (every title then exists); imports the 10,000 into a
// database already holding 50,000 recipes with their search index (which must stay exact);
// and imports the 10,000 into a fresh database as `openvane mmf FILE` does (the command's own
// calls: the question answered, the library loaded from the program folder, the progress
// window shown offscreen). A bare loop of prepared inserts of the same rows runs beside them.
// Prints recipes per second, the ratio to the bare loop and the memory high-water mark after
// each import; each rate with a target is the median of five rounds after a first given apart,
// each round on its data laid down afresh. Targets: 10,000 recipes per second or more into the
// fresh database and into the full one (2,000 when every title exists), the command within 1.25
// times the library's own time (the median of five rounds, the two taken in turn), and a
// high-water mark that does not grow with the file (10,000 within 16 MiB of 1,000;
// the run that lists every recipe as existing within 16 MiB more). Exits with 1 when one is
// missed.
#include "bench/support/benchenv.h"
#include "platform/data/database.h"
#include "platform/windows/msgbox.h"
#include "platform/data/programfolder.h"
#include "platform/data/settingsstore.h"
#include "openvane/Mstartup.h"
#include "rezeptor/clsMealMaster.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <sqlite3.h>

namespace {

// The files' sizes and the household's recipes.
const int SmallFile = benchenv::Size(1000, 100);
const int LargeFile = benchenv::Size(10000, 1000);
const int HouseholdRecipes = benchenv::Size(50000, 2000);
// The rounds of each import with a target after its first, each a second or more of work.
const int ImportRounds = benchenv::Size(5, 1);
// The rounds of the command beside the library's own import, and the most it may take beside it.
const int CommandRounds = benchenv::Size(5, 1);
constexpr double CommandLimit = 1.25;

QByteArray count(int n) { return QLocale(QLocale::English).toString(n).toLatin1(); }

QString ingredient(int q, const char* unit, const QString& text) {
    return QString::number(q).rightJustified(7, QLatin1Char(' ')) + QLatin1Char(' ') +
           QString::fromLatin1(unit).leftJustified(2, QLatin1Char(' ')) + QLatin1Char(' ') + text;
}

void writeFile(const QString& path, int recipes) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly)) qFatal("cannot write %s", qPrintable(path));
    for (int i = 0; i < recipes; ++i) {
        QStringList lines{QStringLiteral("---------- Recipe via Meal-Master (tm) v8.05"), QString(),
                          QStringLiteral("      Title: Generated Recipe %1").arg(i),
                          QStringLiteral(" Categories: Main dish, Test"), QStringLiteral("   Servings: 4"), QString()};
        for (int k = 0; k < 4; ++k)
            lines << ingredient(k + 1, "c", QStringLiteral("Left item %1").arg(k)).leftJustified(41, QLatin1Char(' ')) +
                         ingredient(k + 2, "t", QStringLiteral("Right item %1").arg(k));
        lines << ingredient(1, "", QStringLiteral("Onion, chopped")) << QString();
        for (int k = 0; k < 5; ++k) lines << QStringLiteral("  Step %1 of the method, with some words to read.").arg(k);
        lines << QString() << QStringLiteral("-----") << QString();
        f.write(lines.join(QStringLiteral("\r\n")).toUtf8() + "\r\n");
    }
}

long peakKiB() {
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& l : f.readAll().split('\n'))
        if (l.startsWith("VmHWM:")) return l.mid(6).trimmed().split(' ').first().toLong();
    return 0;
}

// A fresh program folder with its database; returns the seconds ProcessFile took.
double import(const QString& folder, const QString& file, int* problems) {
    clsMealMaster reader;
    reader.CookbookName = QStringLiteral("General");
    reader.RecipeFilename = file;
    QElapsedTimer t;
    t.start();
    reader.ProcessFile();
    *problems = reader.ImportErrorCount();
    Q_UNUSED(folder);
    return t.nsecsElapsed() / 1e9;
}

double bareInserts(const QString& path, int rows, const QByteArray& titleStart = "Generated Recipe ") {
    sqlite3* db = nullptr;
    sqlite3_open(QFile::encodeName(path).constData(), &db);
    sqlite3_exec(db, "PRAGMA journal_mode=DELETE", nullptr, nullptr, nullptr);
    sqlite3_stmt* st = nullptr;
    QByteArray sql = "INSERT INTO Recipie (Title, Course, Style, PrepTime, Servings";
    for (int n = 1; n <= 9; ++n) sql += ", Ingredient" + QByteArray::number(n);
    sql += ", Instructions, CookbookName, Favorite, TimesUsed, ImageFile) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,0,'')";
    sqlite3_prepare_v2(db, sql.constData(), -1, &st, nullptr);
    QElapsedTimer t;
    t.start();
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    const QByteArray text = "      1%%c%%Left item 0";
    const QByteArray method = QByteArray("  Step 0 of the method, with some words to read.\r\n").repeated(5);
    for (int i = 0; i < rows; ++i) {
        const QByteArray title = titleStart + QByteArray::number(i);
        sqlite3_bind_text(st, 1, title.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 2, "", -1, SQLITE_STATIC);
        sqlite3_bind_text(st, 3, "Main dish, Test", -1, SQLITE_STATIC);
        sqlite3_bind_text(st, 4, "Not Given", -1, SQLITE_STATIC);
        sqlite3_bind_text(st, 5, "4", -1, SQLITE_STATIC);
        for (int n = 6; n <= 14; ++n) sqlite3_bind_text(st, n, text.constData(), -1, SQLITE_STATIC);
        sqlite3_bind_text(st, 15, method.constData(), -1, SQLITE_STATIC);
        sqlite3_bind_text(st, 16, "General", -1, SQLITE_STATIC);
        sqlite3_bind_int(st, 17, 0);
        sqlite3_step(st);
        sqlite3_reset(st);
    }
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    const double seconds = t.nsecsElapsed() / 1e9;
    sqlite3_finalize(st);
    sqlite3_close(db);
    return seconds;
}

// The recipes of the generated files a database holds.
int importedIn(const QString& path) {
    sqlite3* db = nullptr;
    sqlite3_open(QFile::encodeName(path).constData(), &db);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "SELECT COUNT(*) FROM Recipie WHERE Title LIKE 'Generated Recipe %'", -1, &st, nullptr);
    const int recipes = sqlite3_step(st) == SQLITE_ROW ? sqlite3_column_int(st, 0) : 0;
    sqlite3_finalize(st);
    sqlite3_close(db);
    return recipes;
}

// The search index agrees with the recipes it is built from.
bool indexExact(const QString& path) {
    sqlite3* db = nullptr;
    sqlite3_open(QFile::encodeName(path).constData(), &db);
    const int rc = sqlite3_exec(db, "INSERT INTO RecipieSearch (RecipieSearch, rank) VALUES ('integrity-check', 1)",
                                nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) std::printf("search index: %s\n", sqlite3_errmsg(db));
    sqlite3_close(db);
    return rc == SQLITE_OK;
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The library and the command live in the program folder, beside this program's folder.
    const QString programs = QCoreApplication::applicationDirPath() + QStringLiteral("/../bin");
    QTemporaryDir dir;
    SetProgramFolderOverride(dir.path());
    QDir(dir.path()).mkpath(QStringLiteral("settings"));
    SettingsStore::setTestFolder(dir.path() + QStringLiteral("/settings"));
    MessageBoxService::scriptAnswers({});
    bool ok = true;

    struct Run {
        QByteArray name;
        int recipes;
        benchenv::RoundTimes times;  // ms
        int problems;
        long peak;
        double target;  // recipes per second
    };
    QList<Run> runs;
    auto useFolder = [&](const QString& folder) {
        QDir().mkpath(folder);
        Database::CreateFresh(folder + QStringLiteral("/Pantrova.mdb"));
        SettingsStore::setValue(QStringLiteral("Settings"), QStringLiteral("InstallDir"), folder);
    };
    const QString file10k = dir.path() + QStringLiteral("/r%1.mmf").arg(LargeFile);
    // Each figure with a target: its first round given apart, the median of the rounds after it,
    // each round on its data laid down afresh. The rounds' counts of problems must agree.
    bool problemsAgree = true, stored = true;
    const auto problemsOf = [&](int* kept, int problems) {
        if (*kept >= 0 && *kept != problems) problemsAgree = false;
        *kept = problems;
    };
    writeFile(dir.path() + QStringLiteral("/r%1.mmf").arg(SmallFile), SmallFile);
    writeFile(file10k, LargeFile);
    {
        const QString folder = dir.path() + QStringLiteral("/db%1").arg(SmallFile);
        useFolder(folder);
        int problems = 0;
        const double s = import(folder, dir.path() + QStringLiteral("/r%1.mmf").arg(SmallFile), &problems);
        runs << Run{count(SmallFile) + " recipes, fresh", SmallFile, benchenv::RoundTimes{s * 1000, {s * 1000}}, problems,
                    peakKiB(), 0.0};
    }
    {
        benchenv::RoundTimes fresh, existing;
        int freshProblems = -1, existingProblems = -1;
        long freshPeak = 0, existingPeak = 0;
        for (int round = 0; round <= ImportRounds; ++round) {
            const QString folder = dir.path() + QStringLiteral("/db%1-%2").arg(LargeFile).arg(round);
            useFolder(folder);
            int problems = 0;
            const double s = import(folder, file10k, &problems) * 1000;
            problemsOf(&freshProblems, problems);
            if (round == 0) freshPeak = peakKiB();
            const double again = import(folder, file10k, &problems) * 1000;
            problemsOf(&existingProblems, problems);
            // Stored once, the second import adding none.
            stored = benchenv::CheckDone(importedIn(folder + QStringLiteral("/Pantrova.mdb")), LargeFile,
                                         "recipes stored by the fresh import and the one of the same file again") && stored;
            if (round == 0) existingPeak = peakKiB();
            (round == 0 ? fresh.firstMs : fresh.ms.emplace_back()) = s;
            (round == 0 ? existing.firstMs : existing.ms.emplace_back()) = again;
            QDir(folder).removeRecursively();
        }
        runs << Run{count(LargeFile) + " recipes, fresh", LargeFile, fresh, freshProblems, freshPeak, 10000.0};
        runs << Run{count(LargeFile) + " recipes, all existing", LargeFile, existing, existingProblems, existingPeak, 2000.0};
    }

    // A household's database: 50,000 recipes and their search index, then the file; each round on
    // a copy of the household as filled.
    const QString full = dir.path() + QStringLiteral("/full");
    const QString household = dir.path() + QStringLiteral("/household.mdb");
    useFolder(full);
    bareInserts(full + QStringLiteral("/Pantrova.mdb"), HouseholdRecipes, "Household Recipe ");
    const bool copied = QFile::copy(full + QStringLiteral("/Pantrova.mdb"), household);
    bool exact = copied;
    {
        benchenv::RoundTimes into;
        int problems = 0, intoProblems = -1;
        long peak = 0;
        for (int round = 0; round <= ImportRounds && copied; ++round) {
            if (round > 0) {
                QFile::remove(full + QStringLiteral("/Pantrova.mdb"));
                exact = QFile::copy(household, full + QStringLiteral("/Pantrova.mdb")) && exact;
            }
            const double s = import(full, file10k, &problems) * 1000;
            problemsOf(&intoProblems, problems);
            if (round == 0) peak = peakKiB();
            (round == 0 ? into.firstMs : into.ms.emplace_back()) = s;
            exact = indexExact(full + QStringLiteral("/Pantrova.mdb")) && exact;
            stored = benchenv::CheckDone(importedIn(full + QStringLiteral("/Pantrova.mdb")), LargeFile,
                                         "recipes stored by the import into the household") && stored;
        }
        runs << Run{count(LargeFile) + " into " + count(HouseholdRecipes) + " recipes", LargeFile, into, intoProblems, peak,
                    10000.0};
    }

    // The command: its question answered Yes, the progress window shown.
    struct CommandRun {
        double seconds = 0;
        int rc = 0;
        int recipes = 0;
    };
    const auto runCommand = [&](const QString& folder) {
        useFolder(folder);
        SetProgramFolderOverride(programs);
        MessageBoxService::scriptAnswers({vbYes});
        CommandRun run;
        QElapsedTimer t;
        t.start();
        run.rc = Mstartup::Main({QStringLiteral("mmf"), file10k});
        run.seconds = t.nsecsElapsed() / 1e9;
        SetProgramFolderOverride(dir.path());
        run.recipes = importedIn(folder + QStringLiteral("/Pantrova.mdb"));
        return run;
    };
    const CommandRun firstCommand = runCommand(dir.path() + QStringLiteral("/command"));
    const double commandSeconds = firstCommand.seconds;  // the figure of the command's rate
    runs << Run{count(LargeFile) + " by the openvane command", LargeFile, benchenv::RoundTimes{commandSeconds * 1000, {commandSeconds * 1000}},
                0, peakKiB(), 0.0};

    const QString bareDb = dir.path() + QStringLiteral("/bare.mdb");
    Database::CreateFresh(bareDb);
    const double bare = bareInserts(bareDb, LargeFile);

    for (const Run& r : runs) {
        const double seconds = r.times.MedianMs() / 1000, firstSeconds = r.times.firstMs / 1000;
        const double rate = r.recipes / seconds;
        const bool met = rate >= r.target;
        if (r.target > 0)
            std::printf("%-32s %8.0f recipes/s (target >= %5.0f), median of %d rounds, %.2f times the bare loop  "
                        "problems %5d  high-water %6ld KiB%s\n%-32s %8.0f recipes/s in the first round\n",
                        r.name.constData(), rate, r.target, int(r.times.ms.size()), seconds / (r.recipes * bare / LargeFile),
                        r.problems, r.peak, met ? "" : "  MISSED", "", r.recipes / firstSeconds);
        if (r.target > 0) {
            std::printf("%-32s rounds:", "");
            for (const double ms : r.times.ms) std::printf(" %.0f", r.recipes / ms * 1000);
            std::printf(" recipes/s\n");
        }
        else
            std::printf("%-32s %8.0f recipes/s, %.2f times the bare loop  problems %5d  high-water %6ld KiB\n",
                        r.name.constData(), rate, seconds / (r.recipes * bare / LargeFile), r.problems, r.peak);
        ok = ok && met;
    }
    std::printf("%-32s %8.0f rows/s (bare prepared inserts, one transaction)\n", "bare insert loop", LargeFile / bare);
    // The command against the library's own import of the same file into a fresh database, the two
    // taken in turn (a round of each first, given apart, then rounds of two of each), so a busy
    // moment does not decide the comparison: the median of the rounds' ratios.
    bool commandStored = firstCommand.rc == 0 && firstCommand.recipes == LargeFile;
    int commandRuns = 1, importRuns = 0;
    const benchenv::InTurn command = benchenv::TimeInTurn(
        CommandRounds, 0,
        [&] {
            const QString folder = dir.path() + QStringLiteral("/library%1").arg(++importRuns);
            useFolder(folder);
            int problems = 0;
            const double ms = import(folder, file10k, &problems) * 1000;
            commandStored = importedIn(folder + QStringLiteral("/Pantrova.mdb")) == LargeFile && commandStored;
            QDir(folder).removeRecursively();
            return ms;
        },
        [&] {
            const QString folder = dir.path() + QStringLiteral("/command%1").arg(++commandRuns);
            const CommandRun run = runCommand(folder);
            commandStored = commandStored && run.rc == 0 && run.recipes == LargeFile;
            QDir(folder).removeRecursively();
            return run.seconds * 1000;
        });
    std::printf("openvane mmf FILE against the library's own import, %d recipes stored each time: %s\n", LargeFile,
                commandStored ? "yes" : "NO");
    const bool commandMet =
        benchenv::ReportInTurn("the command", "the library", command, CommandLimit, 0, 20) && commandStored;
    std::printf("search index after importing into %s recipes: %s\n", count(HouseholdRecipes).constData(),
                exact ? "exact" : "NOT EXACT");
    ok = ok && commandMet && exact;
    const long growth = runs[1].peak - runs[0].peak, problemGrowth = runs[2].peak - runs[1].peak;
    std::printf("high-water growth %s -> %s: %ld KiB (target < 16384) %s; listing %s problems: %ld KiB "
                "(target < 16384) %s\n",
                count(SmallFile).constData(), count(LargeFile).constData(), growth, growth < 16384 ? "ok" : "MISSED",
                count(LargeFile).constData(), problemGrowth, problemGrowth < 16384 ? "ok" : "MISSED");
    if (growth >= 16384 || problemGrowth >= 16384) ok = false;
    const bool problemsRight =
        problemsAgree && runs[1].problems == 0 && runs[2].problems == LargeFile && runs[3].problems == 0;
    if (!problemsRight) {
        std::printf("unexpected problem counts\n");
        ok = false;
    }
    std::printf(ok ? "all targets met\n" : "TARGET MISSED\n");
    // The command's question answered, and nothing else asked or told.
    int questions = 0;
    for (const MessageBoxRecord& box : benchenv::TakeBoxes())
        if (box.answer == vbYes) ++questions;
        else std::printf("RESULT WRONG: a message box was shown: \"%s\": %s\n", qPrintable(box.title), qPrintable(box.text));
    return benchenv::Exit(benchenv::CheckDone(questions, commandRuns, "the command's questions, one a run") && stored &&
                              benchenv::Check(commandStored, "the command stores every recipe") &&
                              benchenv::Check(exact, "the search index exact") &&
                              benchenv::Check(problemsRight, "a problem for each existing recipe, none else"),
                          ok);
}
