#pragma once
// Why a write of the database failed, told by what the system said. SQLite answers a write the
// disk would not take, and one its own file layer cut short, alike: "database or disk is full",
// with no system error; a write past the process's file-size limit is a bare "disk I/O error"
// whenever the system's error was overwritten before SQLite read it. So the system's answers to
// SQLite's writes are watched as they happen, and each failure carries the error number the
// system gave (a StorageError).
#include "platform/base/vberror.h"

#include <QString>
#include <exception>

namespace ado {

class Connection;

// A failure to read or write the database file that the system gave a reason for: its error
// number (ENOSPC, EFBIG, EIO, ...).
class StorageError : public VbError {
public:
    StorageError(const VbError& e, int systemError) : VbError(e), m_systemError(systemError) {}
    int systemError() const { return m_systemError; }

private:
    int m_systemError;
};

// The reason a write of the database failed, in the user's words: "the disk is full" where the
// system said so (ENOSPC), the file-size limit where the system refused the file's growth
// (EFBIG), the largest size set for the file where SQLite met it; else SQLite's own words, with
// the system's where it gave any. cn: the connection that failed (its file and page limit).
// The data layer's failures carry the words of the first two already (their description), so
// every error report of such a write says them too.
QString WriteFailureReason(const std::exception& e, Connection& cn);
// The same where the connection is not known (the error report): the disk full and the
// file-size limit in the user's words, any other failure in its own.
QString WriteFailureReason(const std::exception& e);

namespace detail {
// Puts the watch under every file SQLite opens from then on (its default file layer); once, from
// the engine's set-up.
void WatchSystemWrites();
// The system's error number of the last write, truncation or sync of this thread that failed
// since the last call, 0 when none did; each failure is taken once.
int TakeFailedWriteError();
// The failure of a read or write of the database file at path in the user's words, where the
// system's error says what the user can act on: the disk full, the file-size limit (also where
// the system's error was lost, sqliteIoError, with the file at the limit); "" otherwise.
// systemError: the system's error number, 0 when none was kept; set to EFBIG where the limit
// was met without one.
QString PlainStorageReason(int& systemError, bool sqliteIoError, const QString& path);
}  // namespace detail

}  // namespace ado
