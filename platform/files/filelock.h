#pragma once
// The lock beside a file ("<file>.lock") that every read-modify-write of the file holds, so that
// two programs changing it at once each change the file as the other left it. The kernel's own
// lock on the lock file (flock) is what holds: it goes with its owner, so a lock file left
// behind by a program that was killed (empty, half written, or naming a process long gone) holds
// no one back for a moment. The file goes again when the lock is let go.
#include <QString>
#include <memory>

class FileLock {
public:
    // Takes the lock of the file at path, waiting at most waitMs for a living owner to let go.
    explicit FileLock(const QString& path, int waitMs = 5000);
    // A lock of the lock file at lockPath itself, guarding no one file (a program's one copy).
    static std::unique_ptr<FileLock> Named(const QString& lockPath, int waitMs);
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    // Whether the lock is held: false when a living owner kept it past the wait, or when the
    // lock file could not be made (a folder the user may not write to).
    bool held() const { return m_fd >= 0; }
    // How many times the lock was found held by a living owner before it was taken.
    int waits() const { return m_waits; }
    static QString LockPath(const QString& path);

private:
    struct ByName {};
    FileLock(ByName, const QString& lockPath, int waitMs);
    QString m_lockPath;
    int m_fd = -1;
    int m_waits = 0;
};
