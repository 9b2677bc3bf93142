#pragma once
// Waiting for the other programs that share the database file. A statement waits for another
// program's lock up to the connection's busy timeout (5 s), then fails "database is locked" as a
// BusyError. Work that no user waits for (start-up upkeep, a tray program's purge) waits longer,
// and when the file is still held it gives up without a box: it runs again at its next occasion.
#include "platform/base/vberror.h"

#include <functional>

struct sqlite3;

namespace ado {

class Connection;

// "database is locked": another program held the file past the wait.
class BusyError : public VbError {
public:
    using VbError::VbError;
};

// Whether e is a BusyError.
bool IsBusy(const std::exception& e);

// While it lives: the connection waits up to waitMs for other programs' locks, and the error
// reports of this thread (ErrorReport's forms that take the exception) stay quiet about a
// BusyError, noting it on the diagnostic output instead. Other failures are reported as usual.
// Scopes nest: one that ends puts back the wait of the one around it.
class BackgroundWork {
public:
    BackgroundWork(Connection& cn, int waitMs);
    ~BackgroundWork();
    BackgroundWork(const BackgroundWork&) = delete;
    BackgroundWork& operator=(const BackgroundWork&) = delete;

    // True while some BackgroundWork of this thread lives.
    static bool active();

private:
    Connection& m_cn;
};

// While it lives (one program start, say): once a statement of this thread has waited its whole
// time for another program's lock and given up, the later statements of this thread that meet
// the lock give up at once: that program holds the file long, and each step waiting its own time
// again would only keep the user waiting. What a step does on giving up stays its own (upkeep
// is left quietly, other failures are reported). Scopes nest; the outermost ends what was learnt.
class WaitOnce {
public:
    WaitOnce();
    ~WaitOnce();
    WaitOnce(const WaitOnce&) = delete;
    WaitOnce& operator=(const WaitOnce&) = delete;

    // True when, within the WaitOnce that lives, a wait has run out.
    static bool givenUp();
};

// While it lives, told about every 100 ms while a statement of this thread waits for another
// program's lock: the time waited so far and the most the wait may take, in milliseconds. A
// window that must stay painted meanwhile (the start-up splash) repaints itself here; no events
// are handled and the connection must not be used from it.
class WaitWatch {
public:
    explicit WaitWatch(std::function<void(int waitedMs, int limitMs)> watch);
    ~WaitWatch();
    WaitWatch(const WaitWatch&) = delete;
    WaitWatch& operator=(const WaitWatch&) = delete;

private:
    std::function<void(int, int)> m_watch;
};

// Statements on db wait up to ms for other programs' locks, as SQLite's busy timeout does,
// telling this thread's WaitWatches meanwhile.
void SetBusyWait(sqlite3* db, int ms);

// The busy timeout every connection starts with.
constexpr int DefaultBusyTimeoutMs = 5000;
// What a program's start-up upkeep waits for other programs' writes before it leaves its work
// for the next start (20 s; tests shorten it).
int& UpkeepWaitMs();

}  // namespace ado
