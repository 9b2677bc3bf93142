/*
 * Keeps a count of live BackgroundWork scopes for each thread, and sets the connection's SQLite
 * busy timeout as a scope opens and closes.
 */
#include "adobusy.h"

#include "ado.h"

#include <sqlite3.h>

namespace ado {

namespace {
thread_local int t_backgroundDepth = 0;

void setBusyTimeout(Connection& cn, int ms) {
    if (cn.handle()) sqlite3_busy_timeout(cn.handle(), ms);
}
}  // namespace

bool IsBusy(const std::exception& e) { return dynamic_cast<const BusyError*>(&e) != nullptr; }

BackgroundWork::BackgroundWork(Connection& cn, int waitMs) : m_cn(cn) {
    ++t_backgroundDepth;
    setBusyTimeout(m_cn, waitMs);
}

// Uses the connection once more, so the connection must outlive this object.
BackgroundWork::~BackgroundWork() {
    --t_backgroundDepth;
    setBusyTimeout(m_cn, DefaultBusyTimeoutMs);
}

bool BackgroundWork::active() { return t_backgroundDepth > 0; }

int& UpkeepWaitMs() {
    static int ms = 20000;
    return ms;
}

}  // namespace ado
