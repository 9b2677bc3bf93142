// Importing Meal-Master files through the reader and the record writer.
//
// Generates files of 1,000 and 10,000 recipes, imports each through ProcessFile into a fresh
// database, then the 10,000 again (every title then exists), and times a bare loop of prepared
// inserts of the same rows beside it. Prints recipes per second and the memory high-water mark
// after each import. Targets: 2,000 recipes per second or more for both 10,000 runs, and a
// high-water mark that does not grow with the file (10,000 within 16 MiB of 1,000; the run
// that lists every recipe as existing within 16 MiB more). Exits with 1 when one is missed.
#include "platform/database.h"
#include "platform/msgbox.h"
#include "platform/programfolder.h"
#include "platform/settingsstore.h"
#include "rezeptor/clsMealMaster.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <sqlite3.h>

namespace {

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

double bareInserts(const QString& path, int rows) {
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
        const QByteArray title = "Generated Recipe " + QByteArray::number(i);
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

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    SetProgramFolderOverride(dir.path());
    QDir(dir.path()).mkpath(QStringLiteral("settings"));
    SettingsStore::setTestFolder(dir.path() + QStringLiteral("/settings"));
    MessageBoxService::scriptAnswers({});
    bool ok = true;

    struct Run {
        int recipes;
        double seconds;
        int problems;
        long peak;
    };
    QList<Run> runs;
    for (const int n : {1000, 10000}) {
        const QString folder = dir.path() + QStringLiteral("/db%1").arg(n);
        QDir().mkpath(folder);
        Database::CreateFresh(folder + QStringLiteral("/Pantrova.mdb"));
        SettingsStore::setValue(QStringLiteral("Settings"), QStringLiteral("InstallDir"), folder);
        const QString file = dir.path() + QStringLiteral("/r%1.mmf").arg(n);
        writeFile(file, n);
        int problems = 0;
        const double s = import(folder, file, &problems);
        runs << Run{n, s, problems, peakKiB()};
        if (n == 10000) {
            const double again = import(folder, file, &problems);
            runs << Run{n, again, problems, peakKiB()};
        }
    }
    const QString bareDb = dir.path() + QStringLiteral("/bare.mdb");
    Database::CreateFresh(bareDb);
    const double bare = bareInserts(bareDb, 10000);

    const char* names[] = {"1,000 recipes, fresh", "10,000 recipes, fresh", "10,000 recipes, all existing"};
    for (int i = 0; i < runs.size(); ++i) {
        const double rate = runs[i].recipes / runs[i].seconds;
        std::printf("%-30s %8.0f recipes/s (target >= 2000)  problems %5d  high-water %6ld KiB\n", names[i], rate,
                    runs[i].problems, runs[i].peak);
        if (i > 0 && rate < 2000) ok = false;
    }
    std::printf("%-30s %8.0f rows/s (bare prepared inserts, one transaction)\n", "bare insert loop", 10000 / bare);
    const long growth = runs[1].peak - runs[0].peak, problemGrowth = runs[2].peak - runs[1].peak;
    std::printf("high-water growth 1,000 -> 10,000: %ld KiB (target < 16384); listing 10,000 problems: %ld KiB "
                "(target < 16384)\n",
                growth, problemGrowth);
    if (growth >= 16384 || problemGrowth >= 16384) ok = false;
    if (runs[1].problems != 0 || runs[2].problems != 10000) {
        std::printf("unexpected problem counts\n");
        ok = false;
    }
    std::printf(ok ? "all targets met\n" : "TARGET MISSED\n");
    return ok ? 0 : 1;
}
