#pragma once
// Waiting for the other programs that share the database file. A statement waits for another
// program's lock up to the connection's busy timeout (5 s), then fails "database is locked" as a
// BusyError. Work that no user waits for (start-up upkeep, a tray program's purge) waits longer,
// and when the file is still held it gives up without a box: it runs again at its next occasion.
#include "vberror.h"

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
// Scopes nest.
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

// The busy timeout every connection starts with.
constexpr int DefaultBusyTimeoutMs = 5000;
// What a program's start-up upkeep waits for other programs' writes before it leaves its work
// for the next start (20 s; tests shorten it).
int& UpkeepWaitMs();

}  // namespace ado
