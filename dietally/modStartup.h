#pragma once
// dietally's start: one instance at a time, and both databases opened for the program's life.
#include <QString>
#include <memory>

class FileLock;

namespace dietally {

// Takes the single-instance lock in the runtime folder (the lock file of an instance that ended
// or was killed, whatever it holds, is taken over at once).
// Null when another instance holds it, or when no lock file can be made there (a folder or a
// link in its place: cannotLock then true); the notice, with the reason, has then been shown.
std::unique_ptr<FileLock> TakeInstanceLock(const QString& lockPath, bool* cannotLock = nullptr);
// The lock file's place: the user's runtime folder.
QString DefaultLockPath();

// Opens cnMain on folder/Pantrova.mdb and cnItems on folder/QPItems.mdb, never creating
// either. A missing file gets its message (the main database first: when it is missing the
// diary's is not looked for); one that cannot be opened gets the error report
// ("frmMain.Form_Load"). False after any of them: the program ends.
bool OpenDatabases(const QString& folder);
// The start before the window: the instance lock, then both databases. The lock when the
// window may open; otherwise null, and exitStatus is what the program ends with: 0 when
// another copy runs (nothing failed), 1 when the lock cannot be made or a database is missing
// or cannot be opened.
std::unique_ptr<FileLock> Start(const QString& folder, const QString& lockPath, int& exitStatus);
// Closes both connections (the end of the program).
void CloseDatabases();

}  // namespace dietally
