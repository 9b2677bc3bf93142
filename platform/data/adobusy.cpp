#include "adobusy.h"

#include "ado.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <vector>

namespace ado {

namespace {
thread_local int t_backgroundDepth = 0;
// The waits of the BackgroundWork scopes that live, innermost last: one that ends puts back the
// wait of the one around it.
thread_local std::vector<int> t_backgroundWaits;
thread_local std::vector<const std::function<void(int, int)>*> t_watches;
thread_local int t_waitOnceDepth = 0;
thread_local bool t_givenUp = false;

void setBusyTimeout(Connection& cn, int ms) {
    if (cn.handle()) SetBusyWait(cn.handle(), ms);
}

// SQLite's own busy timeout, step for step (short sleeps first, then 100 ms at a time), with the
// watches told before each sleep. The limit travels in the handler's argument.
int waitForLock(void* limitArg, int count) {
    if (t_givenUp) return 0;  // a wait within this WaitOnce already ran out
    static constexpr int delays[] = {1, 2, 5, 10, 15, 20, 25, 25, 25, 50, 50, 100};
    static constexpr int totals[] = {0, 1, 3, 8, 18, 33, 53, 78, 103, 128, 178, 228};
    constexpr int steps = int(std::size(delays));
    const int limit = int(reinterpret_cast<std::intptr_t>(limitArg));
    int delay = 0, prior = 0;
    if (count < steps) {
        delay = delays[count];
        prior = totals[count];
    } else {
        delay = delays[steps - 1];
        prior = totals[steps - 1] + delay * (count - (steps - 1));
    }
    if (prior + delay > limit) {
        delay = limit - prior;
        if (delay <= 0) {
            if (t_waitOnceDepth > 0) t_givenUp = true;
            return 0;
        }
    }
    // A copy: a watch may end while being told.
    const auto watches = t_watches;
    for (const auto* watch : watches) (*watch)(prior, limit);
    sqlite3_sleep(delay);
    return 1;
}
}  // namespace

WaitWatch::WaitWatch(std::function<void(int, int)> watch) : m_watch(std::move(watch)) { t_watches.push_back(&m_watch); }

WaitWatch::~WaitWatch() { t_watches.erase(std::remove(t_watches.begin(), t_watches.end(), &m_watch), t_watches.end()); }

void SetBusyWait(sqlite3* db, int ms) {
    if (!db) return;
    if (ms <= 0)
        sqlite3_busy_handler(db, nullptr, nullptr);
    else
        sqlite3_busy_handler(db, &waitForLock, reinterpret_cast<void*>(std::intptr_t(ms)));
}

bool IsBusy(const std::exception& e) { return dynamic_cast<const BusyError*>(&e) != nullptr; }

BackgroundWork::BackgroundWork(Connection& cn, int waitMs) : m_cn(cn) {
    ++t_backgroundDepth;
    t_backgroundWaits.push_back(waitMs);
    setBusyTimeout(m_cn, waitMs);
}

BackgroundWork::~BackgroundWork() {
    --t_backgroundDepth;
    t_backgroundWaits.pop_back();
    setBusyTimeout(m_cn, t_backgroundWaits.empty() ? DefaultBusyTimeoutMs : t_backgroundWaits.back());
}

WaitOnce::WaitOnce() { ++t_waitOnceDepth; }

WaitOnce::~WaitOnce() {
    if (--t_waitOnceDepth == 0) t_givenUp = false;
}

bool WaitOnce::givenUp() { return t_givenUp; }

bool BackgroundWork::active() { return t_backgroundDepth > 0; }

int& UpkeepWaitMs() {
    static int ms = 20000;
    return ms;
}

}  // namespace ado
