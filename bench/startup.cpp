// Start-up of larderly to a filled main window, on a full household and on a nearly empty one.
//
// Each household gets a program folder of its own (a copy of larderly beside a database built
// from the schema, filled once) with settings kept apart from the user's; each round starts the
// program itself on it, offscreen, and the whole start-up runs (upkeep, panes, closing steps) until the filled window is drawn, and
// the program reports the time of each step (PANTROVA_STARTUP_REPORT). The full database holds 50,000 recipes in 40 categories, 5,000 meals, 2,000
// messages, 500 current list rows and 20,000 coupons of 1,000 manufacturers. Prints the time of each start-up step and of the whole
// start-up for both databases, best of a few rounds. Targets: the full start-up under 0.5 s and
// under 3 times the empty one, the recipe tree under 150 ms, the coupon tree under 300 ms and the
// names' upkeep ("Trimmed names", nothing padded) at most 10 ms. Exits with 1 when one is missed.
//
// "bench_startup SIZE" fills SIZE recipes in place of 50,000 (the rest of the household as
// before) and prints the figures alone: the targets hold at 50,000. "bench_startup --growth"
// starts both households of 50,000 and 200,000 recipes and prints each step at both sizes with
// its growth: the recipe tree's fill may take at most 4.4 times its time at 50,000 (the recipes
// grew 4 times), the whole start-up with 200,000 recipes under 0.8 s.
#include "bench/support/benchenv.h"
#include "platform/data/ado.h"
#include "platform/data/database.h"
#include "platform/data/programfolder.h"
#include "platform/data/settingsstore.h"
#include "platform/base/vb.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

constexpr int Rounds = 5;

struct Household {
    int recipes = 0;
    int meals = 0;
    int messages = 0;
    int listRows = 0;
    int manufacturers = 0;
    int coupons = 0;
};

struct Run {
    qint64 totalNs = 0;
    QList<QPair<QString, qint64>> steps;
    bool whole = false;  // the program ended well, every step reported
};

void fill(const QString& dbPath, const Household& h) {
    ado::Connection cn;
    cn.Open(ado::JetConnectionString(dbPath));
    QRandomGenerator random(7);
    ado::InTransaction(cn, [&] {
        QStringList categories;
        for (int i = 0; i < 40; ++i) categories << QStringLiteral("Category %1").arg(i, 2, 10, QLatin1Char('0'));
        for (const QString& c : categories) cn.Execute(ado::Write::Import, QStringLiteral("INSERT INTO RecipieCategory (Name) VALUES (?)"), {c});
        for (int i = 0; i < h.recipes; ++i) {
            // Most recipes sit in the start-up cookbook, under one to three categories.
            QStringList style;
            const int n = 1 + int(random.bounded(3));
            for (int k = 0; k < n; ++k) style << categories.at(int(random.bounded(categories.size())));
            style.removeDuplicates();
            const QString cookbook = i % 10 == 0 ? QStringLiteral("Holidays") : QStringLiteral("General");
            cn.Execute(ado::Write::Import, QStringLiteral("INSERT INTO Recipie (Title, Style, CookbookName, Favorite, TimesUsed, Ingredient1, "
                                      "Ingredient2) VALUES (?, ?, ?, ?, 0, '2%%cup%%flour', '1%%tsp%%salt')"),
                       {QStringLiteral("Recipe %1").arg(i, 5, 10, QLatin1Char('0')), style.join(QStringLiteral(", ")),
                        cookbook, i % 7 == 0 ? 1 : 0});
        }
        const QDate today = QDate::currentDate();
        for (int i = 0; i < h.meals; ++i)
            cn.Execute(ado::Write::Import, QStringLiteral("INSERT INTO Meal (Name, Meal, Category, Dates, Appetizer, MainCourse, Desert, "
                                      "Favorite, Cheap) VALUES (?, 'Dinner', 'None', ?, 'Salad', ?, 'Pie', 0, 0)"),
                       {QStringLiteral("Meal %1").arg(i), vb::IsoDate(today.addDays(1 + i % 700)),
                        QStringLiteral("Recipe %1").arg(i, 5, 10, QLatin1Char('0'))});
        for (int i = 0; i < h.messages; ++i)
            cn.Execute(ado::Write::Import, QStringLiteral("INSERT INTO Messages (Title, Body, Date, Type, ReminderTime) VALUES (?, ?, ?, ?, 4)"),
                       {QStringLiteral("Message %1").arg(i),
                        QStringLiteral("A note about the week's shopping and cooking, number %1.").arg(i),
                        i % 3 == 0 ? QStringLiteral("None") : vb::IsoDate(today.addDays(1 + i % 300)), 1 + i % 2});
        for (int i = 0; i < h.listRows; ++i)
            cn.Execute(ado::Write::Import, QStringLiteral("INSERT INTO ShopList (Name, Store, Dates, ItemName, ItemQuantity, ItemManufacturer, "
                                      "ItemSize, ItemStyle, IsCurrent) VALUES ('Weekly', 'Any', 'None', ?, ?, 'Any', 'each', "
                                      "'Groceries', 1)"),
                       {QStringLiteral("Item %1").arg(i), QString::number(1 + i % 12)});
        for (int i = 0; i < h.manufacturers; ++i)
            cn.Execute(ado::Write::Import, QStringLiteral("INSERT INTO Manufacturer (Name, UPC_Number) VALUES (?, '0')"),
                       {QStringLiteral("Maker %1").arg(i, 4, 10, QLatin1Char('0'))});
        for (int i = 0; i < h.coupons; ++i)
            cn.Execute(ado::Write::Import, QStringLiteral("INSERT INTO Coupons (Manufacturer, Product, Size, Value, Expiration, Quantity, "
                                      "Category, Store) VALUES (?, ?, '10 oz', '0.50', ?, '1', 'Soups', 'Any')"),
                       {QStringLiteral("Maker %1").arg(i % std::max(1, h.manufacturers), 4, 10, QLatin1Char('0')),
                        QStringLiteral("Product %1").arg(i),
                        i % 3 == 0 ? QStringLiteral("Never") : vb::IsoDate(today.addDays(30 + i % 200))});
    });
    cn.Close();
}

// A household's program folder: a copy of larderly beside the filled database, as an installed
// copy, and settings of its own.
struct Folder {
    QTemporaryDir dir;
    QString program;
    QString config;
};

void prepare(Folder& folder, const Household& h) {
    const QString path = folder.dir.path();
    folder.program = path + QStringLiteral("/larderly");
    if (!QFile::copy(QCoreApplication::applicationDirPath() + QStringLiteral("/../bin/larderly"), folder.program))
        qFatal("larderly not found beside the benchmarks");
    folder.config = path + QStringLiteral("/config");
    const QString& config = folder.config;  // settings kept apart from the user's
    QDir().mkpath(config + QStringLiteral("/Pantrova"));
    SettingsStore::setTestFolder(config + QStringLiteral("/Pantrova"));
    SettingsStore::setValue(QStringLiteral("Settings"), QStringLiteral("Show Tips at Startup"), QStringLiteral("0"));
    SettingsStore::setTestFolder(QString());
    QFile dictionary(path + QStringLiteral("/dictionary.dic"));
    if (dictionary.open(QIODevice::WriteOnly)) dictionary.write("apple\n");
    dictionary.close();
    const QString db = path + QStringLiteral("/Pantrova.mdb");
    QString error;
    if (!Database::CreateFresh(db, &error)) qFatal("cannot create the database: %s", qPrintable(error));
    fill(db, h);
}

// Starts the program itself on a household's folder, offscreen; timed from the start of the
// process to the moment the filled window has been drawn.
Run startOnce(const Folder& folder) {
    const QString& program = folder.program;
    const QString& config = folder.config;
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), config);
    env.insert(QStringLiteral("PANTROVA_STARTUP_REPORT"), QStringLiteral("1"));
    process.setProcessEnvironment(env);
    process.setProcessChannelMode(QProcess::SeparateChannels);

    Run run;
    QElapsedTimer timer;
    timer.start();
    process.start(program, {});
    QByteArray out;
    while (!out.contains("ready\n")) {
        if (!process.waitForReadyRead(60000)) qFatal("larderly did not report its start-up");
        out += process.readAllStandardOutput();
    }
    run.totalNs = timer.nsecsElapsed();
    const bool ended = process.waitForFinished(60000) && process.exitStatus() == QProcess::NormalExit &&
                       process.exitCode() == 0;
    QStringList names;
    for (const QByteArray& line : out.split('\n')) {
        const QList<QByteArray> parts = line.split('\t');
        if (parts.size() == 3 && parts[0] == "step") {
            run.steps.append({QString::fromUtf8(parts[1]), parts[2].toLongLong()});
            names << run.steps.last().first;
        }
    }
    // A start that failed part way (a box, a refused write) ends otherwise or leaves steps out.
    run.whole = ended && names.contains(QStringLiteral("Recipes")) && names.contains(QStringLiteral("Coupons")) &&
                names.contains(QStringLiteral("Trimmed names"));
    if (!run.whole)
        std::fprintf(stderr, "larderly's start-up did not end well (exit %d), steps: %s\n", process.exitCode(),
                     qPrintable(names.join(QStringLiteral(", "))));
    return run;
}

// The fastest round, with each step's best time over the rounds.
Run bestOf(const QList<Run>& runs) {
    Run result = runs.first();
    for (const Run& r : runs)
        if (r.totalNs < result.totalNs) result = r;
    for (auto& step : result.steps)
        for (const Run& r : runs)
            for (const auto& s : r.steps)
                if (s.first == step.first && s.second < step.second) step.second = s.second;
    return result;
}

// The households are filled once and the program started on each every round, as a household
// starts it on the database it keeps. Their starts take turns, so a slow spell of a shared
// machine falls on each of them alike and not on one size only.
QList<Run> bestEach(const QList<Household>& households) {
    std::vector<std::unique_ptr<Folder>> folders;
    for (const Household& h : households) {
        folders.push_back(std::make_unique<Folder>());
        prepare(*folders.back(), h);
    }
    QList<QList<Run>> runs(households.size());
    for (int round = 0; round < Rounds; ++round)
        for (qsizetype i = 0; i < households.size(); ++i) runs[i] << startOnce(*folders[size_t(i)]);
    QList<Run> best;
    for (const QList<Run>& r : runs) {
        best << bestOf(r);
        for (const Run& one : r) best.last().whole = best.last().whole && one.whole;
    }
    return best;
}

double ms(qint64 ns) { return double(ns) / 1e6; }

const int DefaultRecipes = benchenv::Size(50000, 1000);
constexpr double LargeStartupLimitMs = 800.0;

Household fullWith(int recipes) {
    return Household{recipes,
                     benchenv::Size(5000, 100),
                     benchenv::Size(2000, 40),
                     benchenv::Size(500, 20),
                     benchenv::Size(1000, 20),
                     benchenv::Size(20000, 400)};
}

QMap<QString, qint64> stepsOf(const Run& run) {
    QMap<QString, qint64> steps;
    for (const auto& s : run.steps) steps[s.first] = s.second;
    return steps;
}

qint64 allSteps(const Run& run) {
    qint64 total = 0;
    for (const auto& s : run.steps) total += s.second;
    return total;
}

int singleSize(int recipes) {
    const Household full = fullWith(recipes);
    const Household empty{0, 0, 0, 0, 0, 0};
    const QList<Run> both = bestEach({full, empty});
    const Run& big = both[0];
    const Run& small = both[1];

    std::printf("Start-up of larderly to a filled main window (best of %d rounds)\n", Rounds);
    std::printf("full database: %d recipes, %d meals, %d messages, %d current list rows, %d coupons of %d "
                "manufacturers\n",
                full.recipes, full.meals, full.messages, full.listRows, full.coupons, full.manufacturers);
    std::printf("%-24s %12s %12s\n", "step", "full (ms)", "empty (ms)");
    const QMap<QString, qint64> smallSteps = stepsOf(small);
    for (const auto& s : big.steps)
        std::printf("%-24s %12.2f %12.2f\n", qPrintable(s.first), ms(s.second), ms(smallSteps.value(s.first)));
    const qint64 treeNs = stepsOf(big).value(QStringLiteral("Recipes"));
    const qint64 couponNs = stepsOf(big).value(QStringLiteral("Coupons"));
    const double ratio = double(big.totalNs) / double(small.totalNs);
    std::printf("%-24s %12.2f %12.2f\n", "all steps", ms(allSteps(big)), ms(allSteps(small)));
    std::printf("%-24s %12.2f %12.2f\n", "whole start-up", ms(big.totalNs), ms(small.totalNs));
    const bool right = benchenv::Check(big.whole && small.whole, "every start-up ended well with every step");
    if (recipes != DefaultRecipes) {
        std::printf("full / empty: %.2f; figures only: the targets hold at %d recipes\n", ratio, DefaultRecipes);
        return right ? 0 : 2;
    }
    const bool ratioMet = ratio < 3.0;
    std::printf("  %-24s %9.2f     (target < 3)  %s\n", "full / empty", ratio, ratioMet ? "ok" : "MISSED");
    bool ok = benchenv::ReportMs("full start-up", ms(big.totalNs), 500, 24) && ratioMet;
    ok = benchenv::ReportMs("recipe tree", ms(treeNs), 150, 24) && ok;
    ok = benchenv::ReportMs("coupon tree", ms(couponNs), 300, 24) && ok;
    // Nothing is padded: after the first start has marked the file, a start only reads the marker.
    const qint64 namesNs = stepsOf(big).value(QStringLiteral("Trimmed names"));
    const bool namesMet = ms(namesNs) <= 10.0;
    std::printf("  %-24s %9.2f ms  (target <= 10 ms)  %s\n", "trimmed names, clean", ms(namesNs),
                namesMet ? "ok" : "MISSED");
    ok = ok && namesMet;
    std::printf("%s\n", ok ? "targets met" : "TARGET MISSED");
    return benchenv::Exit(right, ok);
}

// Both households, the smaller first; each step beside its growth.
int growth() {
    const QList<Run> both = bestEach({fullWith(benchenv::GrowthSmall), fullWith(benchenv::GrowthLarge)});
    const Run& small = both[0];
    const Run& large = both[1];
    std::printf("Start-up of larderly to a filled main window (best of %d rounds), %d and %d recipes (the rest of "
                "the household alike)\n",
                Rounds, benchenv::GrowthSmall, benchenv::GrowthLarge);
    std::printf("  %-24s %13s %13s  growth\n", "step", "smaller", "larger");
    const QMap<QString, qint64> smallSteps = stepsOf(small);
    bool ok = true;
    for (const auto& s : large.steps) {
        // The recipe tree's fill is the step whose cost follows the recipes.
        const bool tree = s.first == QLatin1String("Recipes");
        const bool met = benchenv::ReportGrowth(qPrintable(s.first), ms(smallSteps.value(s.first)), ms(s.second),
                                                tree ? benchenv::GrowthLimit : 0, 24);
        ok = ok && met;
    }
    benchenv::ReportGrowth("all steps", ms(allSteps(small)), ms(allSteps(large)), 0, 24);
    benchenv::ReportGrowth("whole start-up", ms(small.totalNs), ms(large.totalNs), 0, 24);
    const bool wholeMet = ms(large.totalNs) < LargeStartupLimitMs;
    ok = ok && wholeMet;
    std::printf("whole start-up with %d recipes: %.0f ms (target under %.0f)  %s\n", benchenv::GrowthLarge,
                ms(large.totalNs), LargeStartupLimitMs, wholeMet ? "ok" : "MISSED");
    std::printf("%s\n", ok ? "targets met" : "TARGET MISSED");
    if (!benchenv::Check(small.whole && large.whole, "every start-up ended well with every step")) return 2;
    return ok ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchenv::SizeArgs args;
    if (!benchenv::ParseSizeArgs(app.arguments(), DefaultRecipes, &args)) return 2;
    return args.growth ? growth() : singleSize(args.size);
}
