// The recipe browsing windows on a large collection.
//
// Fills a fresh database with 50,000 generated recipes of 8 to 20 ingredient lines, 300
// categories (one of them filed under 5,000 recipes) and meal and guest references; then
// times, over texts of 3 to 8 characters taken from the titles and ingredient lines:
// "can contain" on Title and on Ingredients through the search index and through the plain
// query, and "must equal" on Title, checking that both give the same rows (median and worst
// of each, to the list's first screen of rows, which the limits hold, and to the last row,
// which the list reads while it is shown); the list window's first screen on the largest
// result. It also times building the index and gives the file size with and without it,
// the preferences' category counts (checked against LIKE), listing the 5,000-recipe category
// in the recipe list window, and removing 25,000 non-favourites with their references and the
// recipe tree's reload. The preferences' and the list window's figures are each the best of three
// rounds; the removal's is the median of the rounds after a first one given apart (three; with
// --growth see below); each removal starts from a copy of the household as filled, in a window at rest. Exits with 1 when a figure misses its
// limit or the rows differ.
//
// "bench_recipe_search SIZE" fills SIZE recipes in place of 50,000 (the categories as before) and
// prints the figures alone: the limits hold at 50,000. "bench_recipe_search --growth" runs the
// benchmark at 50,000 and at 200,000 recipes, each in a process of its own, and prints every
// figure at both sizes with its growth: the removal and the tree reload inside it may each take
// at most 4.4 times their time at 50,000 (the recipes grew 4 times). Their rounds take turns
// between the two processes, each turn a round at 50,000, one at 200,000 and one at 50,000 again:
// a turn's growth is the larger round over the two smaller ones around it, so a slow spell of a
// shared machine falls on both sizes alike, and the figure is the median of the turns' growths
// after a first turn given apart.
// Exits with 1 when one grew more, 2 when a run could not be made.
#include "bench/support/benchenv.h"
#include "browse/frmRecipeList.h"
#include "browse/modRecipeBrowse.h"
#include "browse/modRecipeCleanup.h"
#include "browse/modRecipeSearch.h"
#include "platform/views/keyedlist.h"
#include "platform/views/keyedtree.h"
#include "core/modConnection.h"
#include "core/modGlobals.h"
#include "shell/frmMain.h"

#include <QApplication>
#include <QProcess>
#include <sqlite3.h>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <sys/resource.h>

namespace {

const int DefaultRecipes = benchenv::Size(50000, 1000);
int RecipeCount = DefaultRecipes;
const int CategoryCount = benchenv::Size(300, 40);
const int BigCategoryRecipes = benchenv::Size(5000, 100);
const int Texts = benchenv::Size(60, 12);
constexpr double MedianLimitMs = 10.0, WorstLimitMs = 20.0;
constexpr double PreferencesLimitMs = 300.0, CategoryListLimitMs = 200.0, RemoveLimitMs = 3000.0;

QRandomGenerator rng(20261214);

QString word() {
    static const char* const syllables[] = {"ba", "ko", "ri", "sa", "mu", "te", "lo", "ne", "pi", "da", "gu", "ve",
                                            "shi", "ra", "to", "mi", "lan", "cor", "bel", "fen", "tar", "mon", "qui",
                                            "zu", "her", "ol", "an", "es", "ip", "um"};
    return benchenv::MadeUpWord(rng, syllables);
}

QStringList pool(int n) {
    QStringList words;
    for (int i = 0; i < n; ++i) words << word();
    return words;
}

double ms(qint64 ns) { return double(ns) / 1e6; }

// With BENCH_FIGURES set, the run ends with one line "figure<TAB>what<TAB>ms" a figure, read by
// the growth check.
QList<QPair<QByteArray, double>> figures;

void note(const char* what, double ms) { figures.append({QByteArray(what), ms}); }

// The processor time this process has used, in milliseconds.
double cpuMs() {
    rusage use{};
    getrusage(RUSAGE_SELF, &use);
    return (use.ru_utime.tv_sec + use.ru_stime.tv_sec) * 1e3 + (use.ru_utime.tv_usec + use.ru_stime.tv_usec) / 1e3;
}

double timeIt(const std::function<void()>& f) {
    QElapsedTimer t;
    t.start();
    f();
    return ms(t.nsecsElapsed());
}

// The search itself: the statement run to its last row on the shared connection, the titles
// collected (the list window's own filling is timed apart below).
QStringList titlesOf(const modRecipeSearch::Query& q, double* firstScreenMs = nullptr) {
    QElapsedTimer timer;
    timer.start();
    sqlite3* db = modConnection::cnDatabase().handle();
    sqlite3_stmt* st = nullptr;
    const QByteArray sql = q.sql.toUtf8();
    QStringList out;
    if (sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &st, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "%s\n", sqlite3_errmsg(db));
        return {QStringLiteral("<error>")};
    }
    for (int i = 0; i < q.values.size(); ++i) {
        const QByteArray v = q.values[i].toString().toUtf8();
        sqlite3_bind_text(st, i + 1, v.constData(), int(v.size()), SQLITE_TRANSIENT);
    }
    int title = -1;
    for (int i = 0; i < sqlite3_column_count(st); ++i)
        if (qstrcmp(sqlite3_column_name(st, i), "Title") == 0) title = i;
    if (firstScreenMs) *firstScreenMs = -1;
    while (sqlite3_step(st) == SQLITE_ROW) {
        out << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, title)));
        if (firstScreenMs && out.size() == frmRecipeList::FetchRows) *firstScreenMs = ms(timer.nsecsElapsed());
    }
    sqlite3_finalize(st);
    if (firstScreenMs && *firstScreenMs < 0) *firstScreenMs = ms(timer.nsecsElapsed());
    return out;
}

// median and worst: the time to the list's first screen of rows; allMedian and allWorst: to the
// last row, which the list reads while it is shown.
struct Figures {
    double median = 0, worst = 0, plainMedian = 0, allMedian = 0, allWorst = 0;
    int rowsAverage = 0, worstRows = 0;
    QString slowestText;  // the text whose first screen took longest, and its rows
    int slowestRows = 0;
    QString largestText;  // the text found in the most recipes
    int largestRows = 0;
    bool same = true;
};

Figures searchFigures(const QString& field, const QString& option, const QStringList& texts) {
    QVector<double> indexed, plain, whole;
    Figures f;
    long long rows = 0;
    for (const QString& text : texts) {
        const QList<modRecipeSearch::Condition> c{{field, option, text}};
        QStringList a, b;
        double first = 0;
        whole << timeIt([&] { a = titlesOf(modRecipeSearch::Build(c, false, false, true), &first); });
        if (indexed.isEmpty() || first > *std::max_element(indexed.begin(), indexed.end())) {
            f.slowestText = text;
            f.slowestRows = int(a.size());
        }
        indexed << first;
        plain << timeIt([&] { b = titlesOf(modRecipeSearch::Build(c, false, false, false)); });
        if (whole.last() >= *std::max_element(whole.begin(), whole.end())) f.worstRows = int(a.size());
        if (a.size() > f.largestRows) {
            f.largestRows = int(a.size());
            f.largestText = text;
        }
        rows += a.size();
        if (a != b) f.same = false;
    }
    std::sort(indexed.begin(), indexed.end());
    std::sort(plain.begin(), plain.end());
    std::sort(whole.begin(), whole.end());
    f.allMedian = whole[whole.size() / 2];
    f.allWorst = whole.last();
    f.median = indexed[indexed.size() / 2];
    f.worst = indexed.last();
    f.plainMedian = plain[plain.size() / 2];
    f.rowsAverage = int(rows / texts.size());
    return f;
}

QString sample(const QString& source, int length) {
    if (source.size() <= length) return source;
    return source.mid(rng.bounded(int(source.size() - length)), length);
}

enum class CopyDirection { ToFile, FromFile };

// Copies the open database to a file, or the file's pages back over it (SQLite's online copy).
bool copyDatabase(sqlite3* db, const QString& path, CopyDirection direction) {
    sqlite3* file = nullptr;
    bool ok = sqlite3_open_v2(QFile::encodeName(path).constData(), &file,
                              SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) == SQLITE_OK;
    if (ok) {
        sqlite3* to = direction == CopyDirection::ToFile ? file : db;
        sqlite3* from = direction == CopyDirection::ToFile ? db : file;
        sqlite3_backup* copy = sqlite3_backup_init(to, "main", from, "main");
        ok = copy && sqlite3_backup_step(copy, -1) == SQLITE_DONE;
        ok = sqlite3_backup_finish(copy) == SQLITE_OK && ok;
    }
    sqlite3_close(file);
    if (!ok) std::fprintf(stderr, "could not copy the database %s %s\n",
                          direction == CopyDirection::ToFile ? "to" : "from", qPrintable(path));
    return ok;
}

qint64 fileSize(ado::Connection& cn) {
    cn.Execute(ado::Write::Import, QStringLiteral("VACUUM"));
    return QFileInfo(cn.filePath()).size();
}

constexpr const char* RemovalFigure = "removal with its tree reload";
constexpr const char* ReloadFigure = "the tree reload inside it";

// With BENCH_TURNS set, a run fills its household and takes its figures up to the removal, says
// "ready" and then takes one round of the removal for each "round" line on its standard input
// (answering "done<TAB>removal ms<TAB>reload ms" each time), until "end".
constexpr int TurnRounds = 8;
// The removal's rounds after the first, in one process; each round several seconds of work at the
// larger size, the figure their median, the first round given apart.
constexpr int RemovalRounds = 3;

// One run at a size, in a process of its own (a fresh database, windows and caches), whose
// removal rounds are asked for one at a time.
class SizeRun {
public:
    explicit SizeRun(int recipes) : m_recipes(recipes) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("BENCH_FIGURES"), QStringLiteral("1"));
        env.insert(QStringLiteral("BENCH_TURNS"), QStringLiteral("1"));
        m_child.setProcessEnvironment(env);
        m_child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_child.start(QCoreApplication::applicationFilePath(), {QString::number(recipes)});
    }
    ~SizeRun() {
        if (m_child.state() != QProcess::NotRunning) m_child.kill();
        m_child.waitForFinished(-1);
    }
    // Until the run answers with this line; its other lines are kept. False when it ended first.
    bool awaitLine(const QByteArray& answer) {
        for (;;) {
            while (m_child.canReadLine()) {
                QByteArray line = m_child.readLine();
                if (line.endsWith('\n')) line.chop(1);
                if (line == answer) return true;
                m_lines << line;
            }
            if (!m_child.waitForReadyRead(-1)) return fail();
        }
    }
    // One round of the removal; its time and the reload's inside it in removalMs and reloadMs.
    bool round(double* removalMs, double* reloadMs) {
        m_child.write("round\n");
        for (;;) {
            while (m_child.canReadLine()) {
                QByteArray line = m_child.readLine();
                if (line.endsWith('\n')) line.chop(1);
                const QList<QByteArray> parts = line.split('\t');
                if (parts.size() == 3 && parts[0] == "done") {
                    *removalMs = parts[1].toDouble();
                    *reloadMs = parts[2].toDouble();
                    return true;
                }
                m_lines << line;
            }
            if (!m_child.waitForReadyRead(-1)) return fail();
        }
    }
    // Ends the run: its lines passed on, its figures read.
    bool finish(QList<QPair<QByteArray, double>>* out) {
        m_child.write("end\n");
        m_child.closeWriteChannel();
        if (!m_child.waitForFinished(-1) || m_child.exitStatus() != QProcess::NormalExit || m_child.exitCode() == 2)
            return fail();
        m_lines += m_child.readAllStandardOutput().split('\n');
        std::printf("At %d recipes:\n", m_recipes);
        for (const QByteArray& line : std::as_const(m_lines)) {
            const QList<QByteArray> parts = line.split('\t');
            if (parts.size() == 3 && parts[0] == "figure") out->append({parts[1], parts[2].toDouble()});
            else if (!line.isEmpty()) std::printf("  %s\n", line.constData());
        }
        std::fflush(stdout);
        return true;
    }

private:
    bool fail() {
        std::fprintf(stderr, "the run at %d recipes failed\n", m_recipes);
        return false;
    }
    int m_recipes;
    QProcess m_child;
    QByteArrayList m_lines;
};

int growth() {
    QList<QPair<QByteArray, double>> small, large;
    // The smaller household waits, filled, while the larger one is filled and measured.
    SizeRun smallRun(benchenv::GrowthSmall);
    if (!smallRun.awaitLine("ready")) return 2;
    SizeRun largeRun(benchenv::GrowthLarge);
    if (!largeRun.awaitLine("ready")) return 2;
    // Each turn's growth: the larger household's round over the mean of the smaller one's rounds
    // just before and just after it.
    std::vector<double> removalGrowth, reloadGrowth;
    double firstRemovalGrowth = 0, firstReloadGrowth = 0;
    for (int turn = 0; turn < TurnRounds; ++turn) {
        double before = 0, beforeReload = 0, took = 0, tookReload = 0, after = 0, afterReload = 0;
        if (!smallRun.round(&before, &beforeReload) || !largeRun.round(&took, &tookReload) ||
            !smallRun.round(&after, &afterReload))
            return 2;
        const double removal = took * 2 / std::max(before + after, 0.001);
        const double reload = tookReload * 2 / std::max(beforeReload + afterReload, 0.001);
        if (turn == 0) {
            firstRemovalGrowth = removal;
            firstReloadGrowth = reload;
        } else {
            removalGrowth.push_back(removal);
            reloadGrowth.push_back(reload);
        }
    }
    if (!smallRun.finish(&small) || !largeRun.finish(&large)) return 2;
    std::printf("\nGrowth from %d to %d recipes\n", benchenv::GrowthSmall, benchenv::GrowthLarge);
    std::printf("  %-44s %13s %13s  growth\n", "figure", "smaller", "larger");
    bool ok = true;
    for (const auto& [what, took] : large) {
        double before = 0;
        for (const auto& s : small)
            if (s.first == what) before = s.second;
        benchenv::ReportGrowth(what.constData(), before, took, 0, 44);
    }
    // The limits hold the growths turn by turn, not the medians of each size above.
    const auto turnByTurn = [](const char* what, std::vector<double> growths, double first) {
        std::printf("  %s, turn by turn:", what);
        for (const double g : growths) std::printf(" %.2f", g);
        std::sort(growths.begin(), growths.end());
        const double median = growths.empty() ? 1e9 : growths[growths.size() / 2];
        const bool met = median <= benchenv::GrowthLimit;
        std::printf("\n    median %.2f x of %d turns (limit <= %g x)  %s; the first turn %.2f x\n", median,
                    int(growths.size()), benchenv::GrowthLimit, met ? "ok" : "MISSED", first);
        return met;
    };
    ok = turnByTurn(RemovalFigure, removalGrowth, firstRemovalGrowth) && ok;
    ok = turnByTurn(ReloadFigure, reloadGrowth, firstReloadGrowth) && ok;
    std::printf("%s\n", ok ? "targets met" : "TARGET MISSED");
    return ok ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    benchenv::SizeArgs args;
    if (!benchenv::ParseSizeArgs(app.arguments(), DefaultRecipes, &args)) return 2;
    if (args.growth) return growth();
    RecipeCount = args.size;
    QTemporaryDir dir;
    if (!benchenv::OpenFreshDatabase(dir.path())) return 2;
    ado::Connection& cn = modConnection::cnDatabase();

    const QStringList titleWords = pool(4000), items = pool(1500), categories = pool(CategoryCount);
    static const char* const measures[] = {"c", "T", "t", "oz", "lb", "ea", "pn", "qt"};
    QStringList titles, lines;
    const double fillMs = timeIt([&] {
        ado::InTransaction(cn, [&] {
            for (const QString& c : categories)
                cn.Execute(ado::Write::Import, QStringLiteral("INSERT INTO RecipieCategory (Name) VALUES (?)"), {c});
            for (int i = 0; i < CategoryCount; ++i)
                cn.Execute(ado::Write::Import, QStringLiteral("INSERT INTO History (Category, TimesUsed) VALUES (?, ?)"),
                           {categories[i], int(rng.bounded(40))});
            for (int r = 0; r < RecipeCount; ++r) {
                const QString title = titleWords[rng.bounded(4000)] + ' ' + titleWords[rng.bounded(4000)] + ' ' +
                                      QString::number(r);
                titles << title;
                QString style = r < BigCategoryRecipes ? categories[0] : categories[1 + rng.bounded(CategoryCount - 1)];
                if (rng.bounded(3) == 0) style += ',' + categories[1 + rng.bounded(CategoryCount - 1)];
                QStringList columns{"Title", "Style", "CookbookName", "Favorite", "Instructions", "Servings"};
                QVariantList values{title, style, QStringLiteral("General"), r % 2, QStringLiteral("Mix and bake."), 4};
                const int n = 8 + int(rng.bounded(13));
                for (int i = 1; i <= n; ++i) {
                    const QString line = QString::number(1 + rng.bounded(4)) + "%%" + measures[rng.bounded(8)] + "%%" +
                                         items[rng.bounded(1500)] + (rng.bounded(3) == 0 ? ' ' + items[rng.bounded(1500)] : QString());
                    columns << QStringLiteral("Ingredient%1").arg(i);
                    values << line;
                    if (r % 50 == 0 && i == 1) lines << line;
                }
                QStringList marks;
                for (int i = 0; i < columns.size(); ++i) marks << "?";
                cn.Execute(ado::Write::Import, QStringLiteral("INSERT INTO Recipie (%1) VALUES (%2)").arg(columns.join(','), marks.join(',')),
                           values);
                if (r % 10 == 0) {
                    cn.Execute(ado::Write::Import, QStringLiteral("INSERT INTO Meal (Name, Appetizer, MainCourse) VALUES (?, ?, ?)"),
                               {QStringLiteral("Meal %1").arg(r), title, titles[rng.bounded(int(titles.size()))]});
                    cn.Execute(ado::Write::Import, QStringLiteral("INSERT INTO GuestServed (GuestName, RecipeName) VALUES ('Ann', ?)"), {title});
                }
            }
        });
    });
    std::printf("Filled %d recipes (8 to 20 ingredient lines), %d categories in %.0f ms\n", RecipeCount, CategoryCount,
                fillMs);

    // The index: file size with it, without it, and its build from scratch.
    const qint64 withIndex = fileSize(cn);
    cn.Execute(ado::Write::Import, QStringLiteral("DROP TRIGGER RecipieSearchInsert; DROP TRIGGER RecipieSearchDelete; "
                              "DROP TRIGGER RecipieSearchUpdate; DROP TABLE RecipieSearch; DROP VIEW RecipieSearchText"));
    const qint64 withoutIndex = fileSize(cn);
    const double buildMs = timeIt([] { modRecipeSearch::EnsureIndex(); });
    std::printf("%-52s %9.0f ms\n", "search index built over every recipe", buildMs);
    note("fill", fillMs);
    note("search index built", buildMs);
    std::printf("%-52s %9.1f MB with the index, %.1f MB without\n", "database file", withIndex / 1048576.0,
                withoutIndex / 1048576.0);

    QStringList titleTexts, ingredientTexts, equalTexts;
    for (int i = 0; i < Texts; ++i) {
        const int length = 3 + i % 6;
        titleTexts << sample(titles[rng.bounded(int(titles.size()))].section(' ', 0, 1), length);
        ingredientTexts << sample(lines[rng.bounded(int(lines.size()))].section("%%", 2), length);
        equalTexts << titles[rng.bounded(int(titles.size()))];
    }
    bool ok = true, right = true;
    auto report = [&](const char* what, const char* name, const Figures& f) {
        note((QByteArray(name) + " first screen median").constData(), f.median);
        note((QByteArray(name) + " first screen worst").constData(), f.worst);
        note((QByteArray(name) + " last row worst").constData(), f.allWorst);
        const bool met = f.median < MedianLimitMs && f.worst < WorstLimitMs && f.same;
        ok = ok && met;
        right = benchenv::Check(f.same, "the index and the plain query find the same rows") && right;
        std::printf("%-52s first screen median %6.2f ms, worst %6.2f ms (limits %.0f / %.0f ms); to the last row "
                    "median %6.2f ms, worst %6.2f ms for %d rows; plain query median %7.2f ms; %d rows on average; "
                    "rows %s%s\n",
                    what, f.median, f.worst, MedianLimitMs, WorstLimitMs, f.allMedian, f.allWorst, f.worstRows,
                    f.plainMedian, f.rowsAverage, f.same ? "equal" : "DIFFER", met ? "" : "  MISSED");
        std::printf("  (the slowest first screen: \"%s\", %d rows)\n", qPrintable(f.slowestText), f.slowestRows);
    };
    report("\"can contain\" on Title (3-8 characters)", "title search", searchFigures("Title", "can contain", titleTexts));
    const Figures ingredients = searchFigures("Ingredients", "can contain", ingredientTexts);
    report("\"can contain\" on Ingredients (3-8 characters)", "ingredient search", ingredients);
    report("\"must equal\" on Title", "equal search", searchFigures("Title", "must equal", equalTexts));
    // What no search can go below: every column of every recipe read, without any condition.
    const double allRowsMs = timeIt([] { titlesOf({QStringLiteral("SELECT * FROM Recipie"), {}}); });
    std::printf("%-52s %9.1f ms  (%d rows, %.2f us a row)\n", "every recipe read whole, no condition", allRowsMs,
                RecipeCount, allRowsMs * 1000.0 / RecipeCount);
    note("every recipe read whole", allRowsMs);

    // The preferences: every category's recipes counted from one read, as LIKE counts them.
    QList<modRecipeBrowse::CategoryUse> uses;
    const double prefsMs = benchenv::BestOfMs(benchenv::Rounds, [&] { uses = modRecipeBrowse::CategoryUses(); });
    bool countsEqual = true;
    for (const auto& use : uses)
        countsEqual = countsEqual &&
                      use.recipes == cn.Scalar(QStringLiteral("SELECT COUNT(*) FROM Recipie WHERE [Style] LIKE ?"),
                                               {'%' + use.category + '%'}).toInt();
    const bool prefsMet = prefsMs < PreferencesLimitMs && countsEqual && uses.size() == CategoryCount;
    ok = ok && prefsMet;
    right = benchenv::Check(countsEqual && uses.size() == CategoryCount, "every category counted as LIKE counts") && right;
    std::printf("%-52s %9.1f ms  (limit %.0f ms); counts %s LIKE%s\n",
                qPrintable(QStringLiteral("preferences: %1 categories with their counts").arg(CategoryCount)), prefsMs, PreferencesLimitMs, countsEqual ? "equal" : "DIFFER FROM", prefsMet ? "" : "  MISSED");
    note("preferences", prefsMs);

    // The search window's list on the largest of those results: the window shows its first
    // screen, the rest of the rows join it as it is scrolled.
    {
        const modRecipeSearch::Query q =
            modRecipeSearch::Build({{QStringLiteral("Ingredients"), QStringLiteral("can contain"), ingredients.largestText}},
                                   false, false);
        // The window once before, as at any later search: its pictures are made once per run.
        delete new frmRecipeList;
        const double firstRowsMs = timeIt([&] { modRecipeBrowse::ListReader(q.sql, q.values).Read(frmRecipeList::FetchRows); });
        std::printf("  (the first %d rows read alone: %.1f ms)\n", frmRecipeList::FetchRows, firstRowsMs);
        const double firstScreenMs = benchenv::BestOfMs(benchenv::Rounds, [&] { frmRecipeList::LoadRecipes(q.sql, q.values); },
                                                        [] { delete frmRecipeList::Loaded(); });
        frmRecipeList* form = frmRecipeList::Loaded();
        const int shown = form ? form->lvRecipes->ListItems().Count() : 0;
        // The rest read and put in the list at once, as a sort does.
        const double allMs = timeIt([&] { if (form) form->FetchAll(); });
        const int total = form ? form->lvRecipes->ListItems().Count() : 0;
        const bool met = firstScreenMs < WorstLimitMs && total == ingredients.largestRows;
        ok = ok && met;
        right = benchenv::Check(total == ingredients.largestRows, "the list window holds every row found") && right;
        std::printf("%-52s %9.1f ms  (limit %.0f ms); %d of %d rows on the first screen, the rest read and listed "
                    "in %.1f ms%s\n",
                    "recipe list window: largest ingredient search", firstScreenMs, WorstLimitMs, shown, total, allMs,
                    met ? "" : "  MISSED");
        note("list window first screen", firstScreenMs);
        note("list window the rest", allMs);
        delete form;
    }

    const double readMs = timeIt([&] { modRecipeBrowse::ByCategory(categories[0]); });
    const double listMs = benchenv::BestOfMs(benchenv::Rounds, [&] { frmRecipeList::LoadByCategory(categories[0]); },
                                             [] { delete frmRecipeList::Loaded(); });
    const int listed = frmRecipeList::Loaded()
                           ? frmRecipeList::Loaded()->lvRecipes->ListItems().Count() + frmRecipeList::Loaded()->RowsWaiting()
                           : 0;
    const bool listMet = listMs < CategoryListLimitMs && listed >= BigCategoryRecipes;
    ok = ok && listMet;
    right = benchenv::Check(listed >= BigCategoryRecipes, "the category's list holds its recipes") && right;
    std::printf("%-52s %9.1f ms  (limit %.0f ms); %d rows, %.1f ms of it reading them%s\n",
                "recipe list window: one category", listMs, CategoryListLimitMs, listed, readMs,
                listMet ? "" : "  MISSED");
    note("list window one category", listMs);
    delete frmRecipeList::Loaded();

    // The removal changes the data: each round starts from a copy of the household as filled.
    const QString filled = dir.filePath(QStringLiteral("filled.db"));
    if (!copyDatabase(cn.handle(), filled, CopyDirection::ToFile)) return 2;
    frmMain window;
    modGlobals::CurrentCookbook = QStringLiteral("General");
    // The old tree's nodes are freed while the window waits for input, as in the program: each
    // round starts from a window at rest.
    const auto atRest = [&] {
        do QCoreApplication::processEvents();
        while (window.RecipeTree()->FreeingClearedNodes());
    };
    int removed = 0, guests = -1;
    benchenv::RoundTimes removals, reloads, removalsCpu;
    int rounds = 0;
    double lastMs = 0, lastReloadMs = 0;
    const auto removalRound = [&] {
        if (rounds > 0 && !copyDatabase(cn.handle(), filled, CopyDirection::FromFile)) return false;
        window.ReloadRecipes();
        atRest();
        double roundReloadMs = 0;
        const double cpuBefore = cpuMs();
        const double roundMs = timeIt([&] {
            removed = modRecipeCleanup::Remove(modRecipeCleanup::Kind::NonFavorites);
            roundReloadMs = timeIt([&] { window.ReloadRecipes(); });
        });
        const double roundCpuMs = cpuMs() - cpuBefore;
        lastMs = roundMs;
        lastReloadMs = roundReloadMs;
        if (rounds == 0) {
            removals.firstMs = roundMs;
            reloads.firstMs = roundReloadMs;
            removalsCpu.firstMs = roundCpuMs;
        } else {
            removals.ms.push_back(roundMs);
            reloads.ms.push_back(roundReloadMs);
            removalsCpu.ms.push_back(roundCpuMs);
        }
        ++rounds;
        guests = std::max(guests, cn.Scalar(QStringLiteral("SELECT COUNT(*) FROM GuestServed")).toInt());
        atRest();
        return true;
    };
    if (qEnvironmentVariableIsSet("BENCH_TURNS")) {
        std::printf("ready\n");
        std::fflush(stdout);
        QFile commands;
        if (!commands.open(stdin, QIODevice::ReadOnly)) return 2;
        for (QByteArray line; !(line = commands.readLine().trimmed()).isEmpty() && line != "end";) {
            if (!removalRound()) return 2;
            std::printf("done\t%f\t%f\n", lastMs, lastReloadMs);
            std::fflush(stdout);
        }
    } else {
        for (int round = 0; round <= RemovalRounds; ++round)
            if (!removalRound()) return 2;
    }
    const double removeMs = removals.MedianMs(), reloadMs = reloads.MedianMs();
    const bool removeMet = removeMs < RemoveLimitMs && removed == RecipeCount / 2 && guests == 0;
    ok = ok && removeMet;
    right = benchenv::Check(removed == RecipeCount / 2 && guests == 0,
                            "the non-favourites removed with their guest records") && right;
    std::printf("%-52s %9.0f ms  (limit %.0f ms); %d removed, %d guest records left, %.0f ms of it the reload; "
                "median of %d rounds%s\n",
                "remove non-favourites, references, tree reload", removeMs, RemoveLimitMs, removed, guests, reloadMs,
                int(removals.ms.size()), removeMet ? "" : "  MISSED");
    std::printf("%-52s %9.0f ms  (%.0f ms of it the reload)\n", "  the first round", removals.firstMs, reloads.firstMs);
    std::printf("%-52s %9.0f ms  (median; the rest of the removal's time waits, for the disk)\n", "  of it processor time",
                removalsCpu.MedianMs());
    note(RemovalFigure, removeMs);
    note(ReloadFigure, reloadMs);
    note("removal, the first round", removals.firstMs);
    // Of the removal's time, what this process's processor time was: the rest waits (for the disk).
    note("removal, processor time", removalsCpu.MedianMs());
    if (qEnvironmentVariableIsSet("BENCH_FIGURES"))
        for (const auto& [what, took] : figures) std::printf("figure\t%s\t%f\n", what.constData(), took);
    if (RecipeCount != DefaultRecipes) {
        std::printf("figures only: the limits hold at %d recipes\n", DefaultRecipes);
        return 0;
    }
    return benchenv::Exit(right, ok);
}
