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
    // How the lock stands: held; kept by a living owner past the wait; or not to be had at all
    // (no lock file could be made where it goes: a folder, a link, a file the user may not open).
    enum class State { Held, Busy, Unmade };

    // Takes the lock of the file at path, waiting at most waitMs for a living owner to let go
    // (below 0: the suite's wait, DefaultWait()).
    explicit FileLock(const QString& path, int waitMs = -1);
    // A lock of the lock file at lockPath itself, guarding no one file (a program's one copy).
    static std::unique_ptr<FileLock> Named(const QString& lockPath, int waitMs);
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    bool held() const { return m_fd >= 0; }
    State state() const { return m_state; }
    // Why the lock is not held, in plain words naming the file ("The file Address.adr is being
    // changed by another program; try again in a moment"; where no lock file could be made, its
    // path and the system's reason; a folder that is missing, the system's reason alone), as the
    // system words a reason: no full stop. "" when held.
    QString problem() const;
    // The system's reason the lock file could not be made; "" unless Unmade.
    QString reason() const { return m_reason; }
    QString lockPath() const { return m_lockPath; }
    // How many times the lock was found held by a living owner before it was taken.
    int waits() const { return m_waits; }
    static QString LockPath(const QString& path);

    // How long a writer waits for a living owner, in ms (5 s; tests make it short).
    static int DefaultWait();
    static void SetDefaultWait(int waitMs);

private:
    struct ByName {};
    FileLock(ByName, const QString& lockPath, const QString& guarded, int waitMs);
    QString m_lockPath;
    QString m_guarded;  // the file the lock guards; "" for a named lock
    QString m_reason;
    int m_error = 0;  // errno of an Unmade lock
    State m_state = State::Busy;
    int m_fd = -1;
    int m_waits = 0;
};
