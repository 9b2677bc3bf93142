#include "storageerror.h"

#include "ado.h"
#include "platform/base/vberror.h"
#include "platform/files/writeprobe.h"

#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <sqlite3.h>
#include <sys/resource.h>
#include <utility>

namespace ado {

namespace detail {

namespace {

thread_local int t_failedWriteError = 0;

// A file of SQLite's default layer with the watch in front: the layer's own file follows this
// header in the same allocation.
struct WatchedFile {
    sqlite3_file base;
    sqlite3_file* real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
};

sqlite3_file* real(sqlite3_file* f) { return reinterpret_cast<WatchedFile*>(f)->real(); }
const sqlite3_io_methods& io(sqlite3_file* f) { return *real(f)->pMethods; }

// What the system said of a call that failed; errno is cleared before the call, so a write cut
// short without a system error leaves 0.
int noted(int rc) {
    if (rc != SQLITE_OK) t_failedWriteError = errno;
    return rc;
}

int watchedClose(sqlite3_file* f) { return io(f).xClose(real(f)); }
int watchedRead(sqlite3_file* f, void* buf, int amount, sqlite3_int64 offset) {
    return io(f).xRead(real(f), buf, amount, offset);
}
int watchedWrite(sqlite3_file* f, const void* buf, int amount, sqlite3_int64 offset) {
    errno = 0;
    return noted(io(f).xWrite(real(f), buf, amount, offset));
}
int watchedTruncate(sqlite3_file* f, sqlite3_int64 size) {
    errno = 0;
    return noted(io(f).xTruncate(real(f), size));
}
int watchedSync(sqlite3_file* f, int flags) {
    errno = 0;
    return noted(io(f).xSync(real(f), flags));
}
int watchedFileSize(sqlite3_file* f, sqlite3_int64* size) { return io(f).xFileSize(real(f), size); }
int watchedLock(sqlite3_file* f, int level) { return io(f).xLock(real(f), level); }
int watchedUnlock(sqlite3_file* f, int level) { return io(f).xUnlock(real(f), level); }
int watchedCheckReservedLock(sqlite3_file* f, int* out) { return io(f).xCheckReservedLock(real(f), out); }
int watchedFileControl(sqlite3_file* f, int op, void* arg) { return io(f).xFileControl(real(f), op, arg); }
int watchedSectorSize(sqlite3_file* f) { return io(f).xSectorSize(real(f)); }
int watchedDeviceCharacteristics(sqlite3_file* f) { return io(f).xDeviceCharacteristics(real(f)); }
int watchedShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out) {
    return io(f).xShmMap(real(f), region, size, extend, out);
}
int watchedShmLock(sqlite3_file* f, int offset, int n, int flags) { return io(f).xShmLock(real(f), offset, n, flags); }
void watchedShmBarrier(sqlite3_file* f) { io(f).xShmBarrier(real(f)); }
int watchedShmUnmap(sqlite3_file* f, int deleteFlag) { return io(f).xShmUnmap(real(f), deleteFlag); }
int watchedFetch(sqlite3_file* f, sqlite3_int64 offset, int amount, void** out) {
    return io(f).xFetch(real(f), offset, amount, out);
}
int watchedUnfetch(sqlite3_file* f, sqlite3_int64 offset, void* p) { return io(f).xUnfetch(real(f), offset, p); }

// The methods of a watched file, of the version its layer's own methods have (SQLite asks the
// version before it calls the later ones).
const sqlite3_io_methods* methodsOf(int version) {
    static const auto make = [](int v) {
        return sqlite3_io_methods{v, watchedClose, watchedRead, watchedWrite, watchedTruncate, watchedSync,
                                  watchedFileSize, watchedLock, watchedUnlock, watchedCheckReservedLock,
                                  watchedFileControl, watchedSectorSize, watchedDeviceCharacteristics,
                                  watchedShmMap, watchedShmLock, watchedShmBarrier, watchedShmUnmap,
                                  watchedFetch, watchedUnfetch};
    };
    static const sqlite3_io_methods methods[3] = {make(1), make(2), make(3)};
    return &methods[std::clamp(version, 1, 3) - 1];
}

sqlite3_vfs* g_real = nullptr;

int watchedOpen(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
    sqlite3_file* inner = real(f);
    inner->pMethods = nullptr;
    const int rc = g_real->xOpen(g_real, name, inner, flags, outFlags);
    // SQLite closes a file whose methods are set, even after a failed open: only as its layer did.
    f->pMethods = inner->pMethods ? methodsOf(inner->pMethods->iVersion) : nullptr;
    return rc;
}

}  // namespace

void WatchSystemWrites() {
    static sqlite3_vfs watched;
    g_real = sqlite3_vfs_find(nullptr);
    if (!g_real) return;
    watched = *g_real;
    watched.pNext = nullptr;
    watched.zName = "pantrova-watched";
    watched.szOsFile = int(sizeof(WatchedFile)) + g_real->szOsFile;
    watched.xOpen = watchedOpen;
    // The rest is the layer's own, called with its own description.
    watched.xDelete = [](sqlite3_vfs*, const char* name, int syncDir) { return g_real->xDelete(g_real, name, syncDir); };
    watched.xAccess = [](sqlite3_vfs*, const char* name, int flags, int* out) { return g_real->xAccess(g_real, name, flags, out); };
    watched.xFullPathname = [](sqlite3_vfs*, const char* name, int n, char* out) { return g_real->xFullPathname(g_real, name, n, out); };
    sqlite3_vfs_register(&watched, 1);
}

int TakeFailedWriteError() { return std::exchange(t_failedWriteError, 0); }

}  // namespace detail

namespace detail {

namespace {

// Whether the database file or its journal has come to the largest file this process may write,
// for a failure whose system error was lost.
bool atFileSizeLimit(const QString& path) {
    rlimit limit{};
    if (::getrlimit(RLIMIT_FSIZE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return false;
    const qint64 largest = std::max(QFileInfo(path).size(), QFileInfo(path + QStringLiteral("-journal")).size());
    constexpr qint64 aWrite = 65536;  // more than any one page SQLite writes
    return largest + aWrite >= qint64(limit.rlim_cur);
}

}  // namespace

QString PlainStorageReason(int& systemError, bool sqliteIoError, const QString& path) {
    if (systemError == ENOSPC) return WriteFailure::Reason(ENOSPC);
    if (systemError == 0 && sqliteIoError && !path.isEmpty() && atFileSizeLimit(path)) systemError = EFBIG;
    if (systemError == EFBIG) return QStringLiteral("the database file has grown to the largest size this system allows for a file");
    return QString();
}

}  // namespace detail

QString WriteFailureReason(const std::exception& e) {
    // The system's reason, as the data layer put it when the write failed.
    return errorDescription(e);
}

QString WriteFailureReason(const std::exception& e, Connection& cn) {
    const QString said = WriteFailureReason(e);
    if (dynamic_cast<const StorageError*>(&e)) return said;
    if (said == QLatin1String(sqlite3_errstr(SQLITE_FULL))) {
        try {
            const qint64 pages = cn.Scalar(QStringLiteral("PRAGMA page_count")).toLongLong();
            const qint64 most = cn.Scalar(QStringLiteral("PRAGMA max_page_count")).toLongLong();
            if (most > 0 && pages >= most) return QStringLiteral("the database file has reached the largest size set for it");
        } catch (const std::exception&) {
            // Its size unknown: SQLite's words are all there is.
        }
    }
    return said;
}

}  // namespace ado
