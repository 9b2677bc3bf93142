/*
 * Puts a thin layer between SQLite and its default file layer. Opening a file sets up a wrapper
 * that remembers whether the file is watched; later calls on it go to the real file first and are
 * counted afterwards, and the count reaching its limit kills the process. The counters are shared
 * by all files and connections, without a lock.
 */
#include "dyingfiles.h"

#include <QByteArray>
#include <QFile>
#include <csignal>
#include <sqlite3.h>
#include <unistd.h>

namespace dyingfiles {
namespace {

// base must stay the first member: SQLite knows only a sqlite3_file pointer, and self() casts it
// back to this struct.
struct File {
    sqlite3_file base;
    sqlite3_file* real;  // the default layer's file, allocated right behind this one
    bool watched;
};

sqlite3_vfs* g_real = nullptr;
QByteArray g_watchedName;  // "" watches every named file
int g_killAfter = 0;
Count g_count = Count::Writes;
int g_changes = 0;
int g_firstSync = 0;

// SQLite passes a null name for temporary files, which are therefore not watched.
bool watchedPath(const char* name) {
    return name && (g_watchedName.isEmpty() || QByteArray(name).endsWith(g_watchedName));
}

// Called after the real operation, so the change that reaches the limit has been made: with a
// limit of 3, the third is in the file. SIGKILL cannot be caught, so no destructor or rollback
// runs.
void counted() {
    ++g_changes;
    if (g_killAfter > 0 && g_changes >= g_killAfter) ::kill(::getpid(), SIGKILL);
}

File* self(sqlite3_file* f) { return reinterpret_cast<File*>(f); }
sqlite3_file* real(sqlite3_file* f) { return self(f)->real; }
bool countsAll(sqlite3_file* f) { return self(f)->watched && g_count == Count::AllChanges; }

int xClose(sqlite3_file* f) { return real(f)->pMethods->xClose(real(f)); }
int xRead(sqlite3_file* f, void* b, int n, sqlite3_int64 o) { return real(f)->pMethods->xRead(real(f), b, n, o); }
int xWrite(sqlite3_file* f, const void* b, int n, sqlite3_int64 o) {
    const int rc = real(f)->pMethods->xWrite(real(f), b, n, o);
    if (self(f)->watched) counted();
    return rc;
}
int xTruncate(sqlite3_file* f, sqlite3_int64 s) {
    const int rc = real(f)->pMethods->xTruncate(real(f), s);
    if (countsAll(f)) counted();
    return rc;
}
int xSync(sqlite3_file* f, int flags) {
    const int rc = real(f)->pMethods->xSync(real(f), flags);
    if (countsAll(f)) {
        // Taken before counted(), which may not return, hence the 1 added: after four changes the
        // first sync is number 5.
        if (g_firstSync == 0) g_firstSync = g_changes + 1;
        counted();
    }
    return rc;
}
int xFileSize(sqlite3_file* f, sqlite3_int64* s) { return real(f)->pMethods->xFileSize(real(f), s); }
int xLock(sqlite3_file* f, int l) { return real(f)->pMethods->xLock(real(f), l); }
int xUnlock(sqlite3_file* f, int l) { return real(f)->pMethods->xUnlock(real(f), l); }
int xCheckReservedLock(sqlite3_file* f, int* r) { return real(f)->pMethods->xCheckReservedLock(real(f), r); }
int xFileControl(sqlite3_file* f, int op, void* a) { return real(f)->pMethods->xFileControl(real(f), op, a); }
int xSectorSize(sqlite3_file* f) { return real(f)->pMethods->xSectorSize(real(f)); }
int xDeviceCharacteristics(sqlite3_file* f) { return real(f)->pMethods->xDeviceCharacteristics(real(f)); }
int xShmMap(sqlite3_file* f, int i, int s, int e, void volatile** p) { return real(f)->pMethods->xShmMap(real(f), i, s, e, p); }
int xShmLock(sqlite3_file* f, int o, int n, int fl) { return real(f)->pMethods->xShmLock(real(f), o, n, fl); }
void xShmBarrier(sqlite3_file* f) { real(f)->pMethods->xShmBarrier(real(f)); }
int xShmUnmap(sqlite3_file* f, int d) { return real(f)->pMethods->xShmUnmap(real(f), d); }
int xFetch(sqlite3_file* f, sqlite3_int64 o, int n, void** p) { return real(f)->pMethods->xFetch(real(f), o, n, p); }
int xUnfetch(sqlite3_file* f, sqlite3_int64 o, void* p) { return real(f)->pMethods->xUnfetch(real(f), o, p); }

// Version 3 promises SQLite the shared-memory and fetch entries too; they forward unchecked, so
// the real file's methods must have them.
const sqlite3_io_methods g_methods = {3,        xClose,      xRead,        xWrite,   xTruncate,
                                      xSync,    xFileSize,   xLock,        xUnlock,  xCheckReservedLock,
                                      xFileControl, xSectorSize, xDeviceCharacteristics, xShmMap, xShmLock,
                                      xShmBarrier, xShmUnmap, xFetch, xUnfetch};

int xOpen(sqlite3_vfs*, const char* name, sqlite3_file* f, int flags, int* outFlags) {
    File* file = self(f);
    file->real = reinterpret_cast<sqlite3_file*>(file + 1);
    file->watched = watchedPath(name);
    const int rc = g_real->xOpen(g_real, name, file->real, flags, outFlags);
    // SQLite calls xClose after a failed open only if pMethods is set, so this mirrors what the
    // real layer left there.
    file->base.pMethods = file->real->pMethods ? &g_methods : nullptr;
    return rc;
}

int xDelete(sqlite3_vfs*, const char* name, int syncDir) {
    const int rc = g_real->xDelete(g_real, name, syncDir);
    if (g_count == Count::AllChanges && watchedPath(name)) counted();
    return rc;
}

}  // namespace

// To be called once, before the connections it should affect: a second call would find this layer
// as the default and forward to itself.
void install(const QString& watchedName, int killAfter, Count count) {
    // Static because SQLite keeps the pointer it is given.
    static sqlite3_vfs vfs;
    g_real = sqlite3_vfs_find(nullptr);
    // The slash makes the match a whole file name: "a.db" fits "/tmp/a.db", but neither
    // "/tmp/data.db" nor "/tmp/a.db-journal".
    g_watchedName = watchedName.isEmpty() ? QByteArray() : QByteArray("/") + QFile::encodeName(watchedName);
    g_killAfter = killAfter;
    g_count = count;
    g_changes = 0;
    g_firstSync = 0;
    // Copying keeps the default layer's other methods and their data working unchanged.
    vfs = *g_real;
    vfs.zName = "dying";
    // SQLite allocates this many bytes per file, room for the wrapper and the real file behind it.
    vfs.szOsFile = int(sizeof(File)) + g_real->szOsFile;
    vfs.xOpen = xOpen;
    vfs.xDelete = xDelete;
    sqlite3_vfs_register(&vfs, 1);
}

int changes() { return g_changes; }

int firstSync() { return g_firstSync; }

}  // namespace dyingfiles
