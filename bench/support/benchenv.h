#pragma once
// What the benchmark programs share: the offscreen platform, a fresh database in a folder of
// their own, opened as the shared connection, the query plan of a statement, a count of the
// statements run, made-up words for generated data, and one figure's line beside its target.
#include "platform/windows/msgbox.h"

#include <QByteArrayList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>
#include <span>
#include <vector>

class QElapsedTimer;
class QRandomGenerator;

namespace benchenv {
// Windows are built offscreen unless QT_QPA_PLATFORM names another platform; call before the
// application object is made.
void OffscreenUnlessSet();
// Points the program folder, the common data folder and the settings at folder, reports any
// message box on stderr, creates a fresh Pantrova.mdb there and opens the shared connection on
// it. False (with the reason on stderr) when the database could not be created.
bool OpenFreshDatabase(const QString& folder);
// The query plan of a statement (a write too: it is planned, not run), one line; "SCAN" of a whole
// table means no index was used.
QString QueryPlan(const QString& sql, const QVariantList& params);
// Prints "  <what> <ms> ms  (target < <target> ms)  ok|MISSED", the name padded to width; true
// when the figure is under its target.
bool ReportMs(const char* what, double ms, double target, int width);
// Milliseconds since the timer started.
double Ms(const QElapsedTimer& t);
// Prints "<what> <took> ms  (target <target> ms) ok|MISSED", the name padded to 44; true when
// the figure is at most its target.
bool ReportAtMost(const char* what, double took, double target);
// How many rounds a figure without a bare baseline takes its best of.
constexpr int Rounds = 3;
// The fastest of rounds runs of work, in milliseconds; before, when given, runs untimed ahead of
// each round (to put back what the work changed).
double BestOfMs(int rounds, const std::function<void()>& work, const std::function<void()>& before = {});
// A piece of work that times itself: the milliseconds of the part that counts (what it sets up or
// checks around that is left out).
using TimedWork = std::function<double()>;
// work timed, with before run untimed ahead of it.
TimedWork Timed(std::function<void()> work, std::function<void()> before = {});
// Rounds of one piece of work: the first (the caches as the work first finds them) reported
// apart, the figure the median of the rounds after it.
struct RoundTimes {
    double firstMs = -1;
    std::vector<double> ms;  // the rounds after the first
    double MedianMs() const;
};
// rounds + 1 runs of work, the first of them the first round.
RoundTimes TimeRounds(int rounds, const TimedWork& work);
// Two pieces of work timed in turn, for a ratio whose verdict is not the machine's noise: a first
// round runs each once, a then b, and is reported apart; in each of rounds rounds after it a and b
// then run in turn (b first every other time) until each side has run for at least minRoundMs,
// so a slow spell of a shared machine falls on both alike and is small beside the round. A round's
// ratio is the median of its runs of a over the median of its runs of b (both ran as often), so a
// run another program's burst fell on moves it no more than any other run; the figure is the
// median of the rounds' ratios.
struct InTurn {
    double firstA = -1, firstB = -1;  // ms of the first round's one run each
    std::vector<double> a, b;         // ms of each side's median run, round by round
    std::vector<int> runs;            // the runs of each side in each round
    double FirstRatio() const;
    double MedianRatio() const;
    double MedianA() const;  // ms per run, the median over the rounds
    double MedianB() const;
};
InTurn TimeInTurn(int rounds, double minRoundMs, const TimedWork& a, const TimedWork& b);
// Prints each round's ratio, then "  <what> <a> ms  (<bName> <b> ms)  median <ratio> x of <n> rounds
// (target <= <target> x)  ok|MISSED" and the first round apart, held to firstTarget when above 0;
// the name padded to width. True when each figure is at most its target.
bool ReportInTurn(const char* what, const char* bName, const InTurn& t, double target, double firstTarget, int width);
// A figure held to a ratio of a bare baseline doing the same work: the two timed in turn
// (TimeInTurn, RatioRounds rounds of at least 150 ms a side, however short one run is) and
// reported by ReportInTurn against "bare", the first round shown and not held to the target.
constexpr int RatioRounds = 7;
bool RatioInTurn(const char* what, const TimedWork& work, const TimedWork& bare, double target, int width);
// Prints "  <what> <ms> ms  (bare <bareMs> ms)  <ratio> x  (target <= <target> x)  ok|MISSED",
// the name padded to width; true when the figure is at most target times its bare baseline.
bool ReportRatio(const char* what, double ms, double bareMs, double target, int width);
// The name columns' rule (platform/data/namecolumns.h) taken off the shared connection while one
// lives, put back when it goes: the same work run with and without it shows what the rule costs.
class WithoutNameRule {
public:
    WithoutNameRule();
    ~WithoutNameRule();
    WithoutNameRule(const WithoutNameRule&) = delete;
    WithoutNameRule& operator=(const WithoutNameRule&) = delete;
};
// The best of rounds of work with the rule and of the same work without it, the two taken in
// turn so that a busy machine slows both alike; before runs untimed ahead of each.
struct RuleShare {
    double withMs = -1;
    double withoutMs = -1;
};
RuleShare BestWithAndWithoutNameRule(int rounds, const std::function<void()>& work,
                                     const std::function<void()>& before = {});
// Prints "  <what> <with> ms  (without the name rule <without> ms)  <ratio> x", the name padded to
// width, with "(target <= <target> x)  ok|MISSED" after it when target is above 0; true when the
// ratio is at most target (or there is none).
bool ReportRuleShare(const char* what, const RuleShare& share, double target, int width);
// Counts the statements run on the shared connection whose SQL holds every one of fragments,
// from construction until Stop() or destruction.
class StatementCounter {
public:
    explicit StatementCounter(QByteArrayList fragments);
    ~StatementCounter();
    StatementCounter(const StatementCounter&) = delete;
    StatementCounter& operator=(const StatementCounter&) = delete;
    void Stop();
    int Count() const { return m_count; }

private:
    static int Traced(unsigned, void* self, void* statement, void*);
    QByteArrayList m_fragments;
    int m_count = 0;
    bool m_tracing = true;
};
// The household sizes a growth check compares, and how much more its costs may grow than the
// four times the household grew.
constexpr int GrowthSmall = 50000;
constexpr int GrowthLarge = 200000;
constexpr double GrowthLimit = 4.4;
// A benchmark's command line: "[SIZE]" runs at SIZE (defaultSize when left out), "--growth" runs
// at GrowthSmall and GrowthLarge; "--smoke" is taken wherever it stands (see Smoke()), and not
// with "--growth". False, with the usage on stderr, when it cannot be read.
struct SizeArgs {
    int size = 0;
    bool growth = false;
};
bool ParseSizeArgs(const QStringList& arguments, int defaultSize, SizeArgs* out);
// Prints "  <what> <small> ms  <large> ms  <growth> x  (limit <= <limit> x)  ok|MISSED", the name
// padded to width; a limit of 0 prints the growth alone. True when the growth is at most limit.
bool ReportGrowth(const char* what, double smallMs, double largeMs, double limit, int width);
// A made-up word for generated data: two to four of the syllables drawn from rng, capitalised.
QString MadeUpWord(QRandomGenerator& rng, std::span<const char* const> syllables);

// The small run: "--smoke" anywhere on the command line (read once, from the process's own
// command line, so sizes fixed before main follow it too). A small run takes every step and
// every check of its results on data scaled down; its figures are printed, but a target missed
// at that size says nothing, so it does not fail the run. The test suite runs every program so.
bool Smoke();
// A size of the run: full, or small in a small run. Every data size goes through here.
int Size(int full, int small);
// The arguments without "--smoke", for a program that reads its own.
QStringList WithoutSmoke(QStringList arguments);
// Checks a result (not a time): prints "RESULT WRONG: <what>" when ok is false; returns ok.
bool Check(bool ok, const char* what);
// Checks that work happened: got is the rows (or items) it changed, expected what the data says it
// must; prints "RESULT WRONG: <what>: <got> of <expected>" when they differ or none was expected
// (a run whose data holds nothing to change shows nothing). Returns whether they agree.
bool CheckDone(qint64 got, qint64 expected, const char* what);
// The message boxes shown since the last call (or the start), taken from the message-box
// service's log: a program whose work asks a question or tells of a result takes its boxes here and
// checks them. Every box left in the log at Exit is a result wrong: a box in a benchmark is a
// failure the work told of (a write refused, a full disk) or a question nobody expected.
QList<MessageBoxRecord> TakeBoxes();
// The exit code of a run: 2 when a result is wrong (at either size) or a box was left untaken (see
// TakeBoxes), 1 when a target is missed in a full run, else 0. A small run that missed a target
// says so and exits with 0.
int Exit(bool resultsRight, bool targetsMet);
}  // namespace benchenv
