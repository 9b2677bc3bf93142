/*
 * Sets up a throwaway database for the benchmark programs, times pieces of work, prints each
 * figure beside its target and turns the outcome into an exit code. The database has to be opened
 * first, because the query plan, the statement counter and the name-rule switch all act on the
 * shared connection. The timing functions hand back milliseconds, or structs of them; the
 * reporting functions judge these and return a verdict, which a program gathers and passes to
 * Exit. Smoke, settled once per process, scales the sizes and decides whether a missed target
 * counts.
 */
#include "benchenv.h"

#include "core/modConnection.h"
#include "platform/data/ado.h"
#include "platform/data/database.h"
#include "platform/data/namecolumns.h"
#include "platform/windows/msgbox.h"
#include "platform/data/programfolder.h"
#include "platform/data/settingsstore.h"
#include "shell/modAnnouncementHandlers.h"

#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QStringList>
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sqlite3.h>
#include <string>

namespace benchenv {

bool OpenFreshDatabase(const QString& folder) {
    SetProgramFolderOverride(folder);
    // The handheld exchange files stay in the bench's folder too, never the user's.
    SetCommonAppDataFolderOverride(folder + QStringLiteral("/common"));
    SettingsStore::setTestFolder(folder);
    // Answering with the style's default keeps a run from waiting for a person. A program that
    // wants its own responder must install it after this function, which would otherwise put this
    // one in its place.
    MessageBoxService::setResponder([](const MessageBoxRecord& box) {
        std::fprintf(stderr, "unexpected message: %s\n", qPrintable(box.text));
        return MessageBoxService::defaultAnswer(box.style);
    });
    // The subsystems answer each other's announcements as in the program.
    modAnnouncementHandlers::RegisterAll();
    const QString path = folder + QStringLiteral("/Pantrova.mdb");
    QString error;
    // On failure the shared connection is left unopened, so a caller must stop on false and not go
    // on to run statements.
    if (!Database::CreateFresh(path, &error)) {
        std::fprintf(stderr, "cannot create the database: %s\n", qPrintable(error));
        return false;
    }
    modConnection::cnDatabase().Open(ado::JetConnectionString(path));
    return true;
}

QString QueryPlan(const QString& sql, const QVariantList& params) {
    // Planned, never run: a plan of a write changes nothing.
    return modConnection::cnDatabase().QueryPlan(sql, params).join(QStringLiteral("; "));
}

void OffscreenUnlessSet() {
    // A variable that is set but empty counts as unset here and is overwritten too.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
}

bool ReportMs(const char* what, double ms, double target, int width) {
    // Strictly under: a figure equal to its target is missed, whereas ReportAtMost lets it pass.
    const bool ok = ms < target;
    std::printf("  %-*s %9.2f ms  (target < %.0f ms)  %s\n", width, what, ms, target, ok ? "ok" : "MISSED");
    return ok;
}

double Ms(const QElapsedTimer& t) { return double(t.nsecsElapsed()) / 1e6; }

bool ReportAtMost(const char* what, double took, double target) {
    const bool ok = took <= target;
    std::printf("%-44s %8.1f ms  (target %4.0f ms) %s\n", what, took, target, ok ? "ok" : "MISSED");
    return ok;
}

double BestOfMs(int rounds, const std::function<void()>& work, const std::function<void()>& before) {
    // -1 marks that no round has been timed yet, so the first one is taken whatever it took.
    // rounds must be at least 1 for the result to be a time.
    qint64 best = -1;
    for (int i = 0; i < rounds; ++i) {
        // Run before the timer starts, so its cost stays out of the figure. The test matters
        // because calling an empty std::function throws.
        if (before) before();
        QElapsedTimer t;
        t.start();
        work();
        const qint64 ns = t.nsecsElapsed();
        if (best < 0 || ns < best) best = ns;
    }
    return double(best) / 1e6;
}

TimedWork Timed(std::function<void()> work, std::function<void()> before) {
    // Both functions are moved into the returned closure, so it can outlive this call. Whatever
    // they themselves capture by reference must still be alive each time the closure runs.
    return [work = std::move(work), before = std::move(before)] {
        if (before) before();
        QElapsedTimer t;
        t.start();
        work();
        return Ms(t);
    };
}

namespace {
// Takes a copy, because sorting the caller's vector would break the pairing of a[i] with b[i] in
// InTurn. An even count averages the middle two: 4, 1, 3, 2 sorts to 1, 2, 3, 4 and gives 2.5. An
// empty vector gives -1, which no real time can be.
double median(std::vector<double> v) {
    if (v.empty()) return -1;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}
}  // namespace

double RoundTimes::MedianMs() const { return median(ms); }

RoundTimes TimeRounds(int rounds, const TimedWork& work) {
    RoundTimes t;
    // Kept out of ms, so that the cost of cold caches does not shift the median.
    t.firstMs = work();
    for (int i = 0; i < rounds; ++i) t.ms.push_back(work());
    return t;
}

// A baseline of 0.001 ms or less gives 1e9 in place of a division by almost nothing, which misses
// any ordinary target.
double InTurn::FirstRatio() const { return firstB > 0.001 ? firstA / firstB : 1e9; }

// The median of the rounds' ratios, not the ratio of the medians. With a = 10, 30, 20 and b = 10,
// 10, 20 the ratios are 1, 3, 1 and the result is 1, while MedianA over MedianB would be 20 / 10 =
// 2. Each round is thus compared only with itself.
double InTurn::MedianRatio() const {
    std::vector<double> ratios;
    for (size_t i = 0; i < a.size(); ++i) ratios.push_back(b[i] > 0.001 ? a[i] / b[i] : 1e9);
    return ratios.empty() ? 1e9 : median(ratios);
}

double InTurn::MedianA() const { return median(a); }
double InTurn::MedianB() const { return median(b); }

InTurn TimeInTurn(int rounds, double minRoundMs, const TimedWork& a, const TimedWork& b) {
    InTurn t;
    t.firstA = a();
    t.firstB = b();
    for (int round = 0; round < rounds; ++round) {
        double sumA = 0, sumB = 0;
        std::vector<double> runsA, runsB;
        const auto runA = [&] {
            runsA.push_back(a());
            sumA += runsA.back();
        };
        const auto runB = [&] {
            runsB.push_back(b());
            sumB += runsB.back();
        };
        // Counts pairs, so both sides run equally often and the quicker one decides when the round
        // ends. With minRoundMs at 150, a at 40 ms and b at 10 ms, it takes 15 pairs for b to
        // reach 150, by which time a has run for 600.
        int runs = 0;
        // At least two runs a side, one in each order, so neither always finds what the other left.
        while (runs < 2 || sumA < minRoundMs || sumB < minRoundMs) {
            // Adding round flips which side starts from one round to the next. With three pairs a
            // round, a goes first twice in round 0 and once in round 1, so an odd count does not
            // favour one side throughout.
            if ((runs + round) % 2 == 0) {
                runA();
                runB();
            } else {
                runB();
                runA();
            }
            ++runs;
        }
        // A side's time in the round is the median of its runs, not their mean: a run that another
        // program's burst fell on (a run of a few milliseconds slowed several times over) then
        // moves the round's ratio no more than any other run does.
        t.a.push_back(median(runsA));
        // a, b and runs each grow by one per round and must stay the same length: MedianRatio and
        // ReportInTurn index them together by a.size().
        t.b.push_back(median(runsB));
        t.runs.push_back(runs);
    }
    return t;
}

bool ReportInTurn(const char* what, const char* bName, const InTurn& t, double target, double firstTarget, int width) {
    std::printf("  %-*s rounds (ratio, runs a side):", width, what);
    for (size_t i = 0; i < t.a.size(); ++i) std::printf(" %.2f (%d)", t.b[i] > 0.001 ? t.a[i] / t.b[i] : 1e9, t.runs[i]);
    std::printf("\n");
    const double ratio = t.MedianRatio(), first = t.FirstRatio();
    // A firstTarget of 0 or less sets no bound on the first round. With no rounds at all the ratio
    // is 1e9, so the figure is missed.
    const bool ok = ratio <= target, firstOk = firstTarget <= 0 || first <= firstTarget;
    std::printf("  %-*s %9.2f ms  (%s %.2f ms)  median %5.2f x of %d rounds  (target <= %g x)  %s\n", width, what,
                t.MedianA(), bName, t.MedianB(), ratio, int(t.a.size()), target, ok ? "ok" : "MISSED");
    std::printf("  %-*s %9.2f ms  (%s %.2f ms)  first round %5.2f x", width, "", t.firstA, bName, t.firstB, first);
    if (firstTarget > 0) std::printf("  (target <= %g x)  %s", firstTarget, firstOk ? "ok" : "MISSED");
    std::printf("\n");
    return ok && firstOk;
}

bool RatioInTurn(const char* what, const TimedWork& work, const TimedWork& bare, double target, int width) {
    return ReportInTurn(what, "bare", TimeInTurn(RatioRounds, Size(150, 5), work, bare), target, 0, width);
}

bool ReportRatio(const char* what, double ms, double bareMs, double target, int width) {
    // A bare time under a microsecond would make any ratio meaningless: the figure is then missed.
    const double ratio = bareMs > 0.001 ? ms / bareMs : 1e9;
    const bool ok = ratio <= target;
    std::printf("  %-*s %9.2f ms  (bare %.2f ms)  %5.2f x  (target <= %g x)  %s\n", width, what, ms, bareMs, ratio,
                target, ok ? "ok" : "MISSED");
    return ok;
}

WithoutNameRule::WithoutNameRule() {
    sqlite3* db = modConnection::cnDatabase().handle();
    // The rule is made before a connection's first write: made now, so that it is there to take.
    if (!ado::detail::NamesKept(db)) ado::detail::KeepNamesTrimmed(db);
    // Neither this nor the destructor notes whether the rule was already off, so keep one of these
    // alive at a time. The destructor asks for the shared connection's handle again, so that
    // connection must stay open until then.
    ado::detail::NameRuleSuspended(db, true);
}

WithoutNameRule::~WithoutNameRule() { ado::detail::NameRuleSuspended(modConnection::cnDatabase().handle(), false); }

RuleShare BestWithAndWithoutNameRule(int rounds, const std::function<void()>& work, const std::function<void()>& before) {
    RuleShare share;
    const auto timed = [&] {
        if (before) before();
        QElapsedTimer t;
        t.start();
        work();
        return Ms(t);
    };
    for (int i = 0; i < rounds; ++i) {
        const double with = timed();
        double without = 0;
        {
            // The inner block ends this object's life before the next round, whose first run needs
            // the rule back in force.
            const WithoutNameRule off;
            without = timed();
        }
        if (share.withMs < 0 || with < share.withMs) share.withMs = with;
        if (share.withoutMs < 0 || without < share.withoutMs) share.withoutMs = without;
    }
    return share;
}

bool ReportRuleShare(const char* what, const RuleShare& share, double target, int width) {
    const double ratio = share.withoutMs > 0.001 ? share.withMs / share.withoutMs : 1e9;
    const bool ok = target <= 0 || ratio <= target;
    std::printf("  %-*s %9.2f ms  (without the name rule %.2f ms)  %5.2f x", width, what, share.withMs, share.withoutMs,
                ratio);
    if (target > 0) std::printf("  (target <= %g x)  %s", target, ok ? "ok" : "MISSED");
    std::printf("\n");
    return ok;
}

StatementCounter::StatementCounter(QByteArrayList fragments) : m_fragments(std::move(fragments)) {
    // SQLite keeps one trace callback per connection, so a second counter would displace the
    // first. It also keeps the raw this pointer, so the object must stay where it is until Stop()
    // has withdrawn it.
    sqlite3_trace_v2(modConnection::cnDatabase().handle(), SQLITE_TRACE_STMT, &StatementCounter::Traced, this);
}

StatementCounter::~StatementCounter() { Stop(); }

void StatementCounter::Stop() {
    // Makes the destructor harmless after an explicit Stop(): a second withdrawal could remove a
    // trace set by a later counter.
    if (!m_tracing) return;
    m_tracing = false;
    sqlite3_trace_v2(modConnection::cnDatabase().handle(), 0, nullptr, nullptr);
}

int StatementCounter::Traced(unsigned, void* self, void* statement, void*) {
    auto* counter = static_cast<StatementCounter*>(self);
    // This is the text as prepared, with its placeholders, so a fragment cannot match a bound
    // value. A statement run again is counted again.
    const char* sql = sqlite3_sql(static_cast<sqlite3_stmt*>(statement));
    if (!sql) return 0;
    const QByteArray text(sql);
    // One absent fragment rules the statement out, the match is case-sensitive, and an empty list
    // counts every statement.
    for (const QByteArray& fragment : counter->m_fragments)
        if (!text.contains(fragment)) return 0;
    ++counter->m_count;
    return 0;
}

bool ParseSizeArgs(const QStringList& arguments, int defaultSize, SizeArgs* out) {
    *out = SizeArgs{defaultSize, false};
    bool sized = false;
    for (const QString& a : WithoutSmoke(arguments).mid(1)) {
        bool number = false;
        // Text that is not a number, or is too large for an int, leaves number false and ends in
        // the usage message. So does a second size, or a size together with --growth.
        const int size = a.toInt(&number);
        // The growth is judged between two full sizes: a small run has none.
        if (a == QLatin1String("--growth") && !sized && !Smoke()) {
            out->growth = true;
        } else if (number && size > 0 && !sized && !out->growth) {
            out->size = size;
            sized = true;
        } else {
            std::fprintf(stderr, "usage: %s [--smoke] [SIZE | --growth]\n  SIZE     the household's recipes (default %d)\n"
                                 "  --growth runs at %d and %d and checks the growth\n"
                                 "  --smoke  a small run: results checked, times printed only\n",
                         qPrintable(arguments.value(0)), defaultSize, GrowthSmall, GrowthLarge);
            return false;
        }
    }
    return true;
}

bool ReportGrowth(const char* what, double smallMs, double largeMs, double limit, int width) {
    // A step too short to time at the smaller size has no growth to show; with a limit it is missed.
    const bool timed = smallMs > 0.001;
    // For example, 10 ms growing to 42 ms is 4.2, within GrowthLimit. A 0 here only means untimed
    // and is printed as a dash.
    const double growth = timed ? largeMs / smallMs : 0;
    const bool ok = limit <= 0 || (timed && growth <= limit);
    std::printf("  %-*s %10.2f ms %10.2f ms  ", width, what, smallMs, largeMs);
    if (timed) std::printf("%5.2f x", growth);
    else std::printf("    - x");
    if (limit > 0) std::printf("  (limit <= %g x)  %s", limit, ok ? "ok" : "MISSED");
    std::printf("\n");
    return ok;
}

QString MadeUpWord(QRandomGenerator& rng, std::span<const char* const> syllables) {
    QString w;
    // bounded(3) gives 0, 1 or 2, hence two to four syllables. The same seed gives the same words.
    // syllables must not be empty, and the word needs at least one character for w[0].
    const int n = 2 + int(rng.bounded(3));
    for (int i = 0; i < n; ++i) w += QLatin1String(syllables[rng.bounded(int(syllables.size()))]);
    w[0] = w[0].toUpper();
    return w;
}

namespace {
// A literal, not a QString: the sizes fixed at namespace scope may ask before this file's own
// objects are made.
constexpr char SmokeArgument[] = "--smoke";

bool ReadSmoke() {
    // The process's own command line, one NUL-ended word each: readable before main and before
    // any application object, where the sizes fixed at namespace scope are computed.
    std::ifstream cmdline("/proc/self/cmdline", std::ios::binary);
    std::string word;
    // The first word is the program itself and is skipped. If the file cannot be opened the loop
    // ends at once and the run is a full one.
    for (bool program = true; std::getline(cmdline, word, '\0'); program = false)
        if (!program && word == SmokeArgument) return true;
    return false;
}
}  // namespace

bool Smoke() {
    // Initialised at the first call, so it also works when a namespace-scope size asks before
    // main.
    static const bool smoke = ReadSmoke();
    return smoke;
}

int Size(int full, int small) { return Smoke() ? small : full; }

QStringList WithoutSmoke(QStringList arguments) {
    arguments.removeAll(QLatin1String(SmokeArgument));
    return arguments;
}

bool Check(bool ok, const char* what) {
    if (!ok) std::printf("RESULT WRONG: %s\n", what);
    return ok;
}

bool CheckDone(qint64 got, qint64 expected, const char* what) {
    // Expecting nothing fails too: 0 of 0 is reported as wrong.
    const bool ok = got == expected && expected > 0;
    if (!ok) std::printf("RESULT WRONG: %s: %lld of %lld\n", what, got, expected);
    return ok;
}

QList<MessageBoxRecord> TakeBoxes() {
    const QList<MessageBoxRecord> boxes = MessageBoxService::log();
    MessageBoxService::clearLog();
    return boxes;
}

int Exit(bool resultsRight, bool targetsMet) {
    // A box nobody took is a failure the work told of, or a question nobody meant to ask.
    for (const MessageBoxRecord& box : TakeBoxes()) {
        std::printf("RESULT WRONG: a message box was shown: \"%s\": %s\n", qPrintable(box.title),
                    qPrintable(QString(box.text).replace(QLatin1Char('\n'), QLatin1Char(' '))));
        // Set before the codes are chosen, so a leftover box gives 2 even in a small run or when
        // every target was met.
        resultsRight = false;
    }
    std::fflush(stderr);
    if (!resultsRight) {
        std::printf("a result is wrong\n");
        return 2;
    }
    if (Smoke()) {
        std::printf("small run: results checked%s\n",
                    targetsMet ? "" : "; a target missed at this size is not counted (times are judged at full size)");
        return 0;
    }
    return targetsMet ? 0 : 1;
}

}  // namespace benchenv
