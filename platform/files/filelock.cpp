#include "filelock.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// Whether fd is still the file of that name: an owner letting go removes the file, and a lock
// taken on a removed file guards nothing.
bool stillNamed(int fd, const QByteArray& path) {
    struct stat open {}, named {};
    return ::fstat(fd, &open) == 0 && ::stat(path.constData(), &named) == 0 && open.st_dev == named.st_dev &&
           open.st_ino == named.st_ino;
}

int& defaultWait() {
    static int waitMs = 5000;
    return waitMs;
}

// Why no lock file could be opened at lockPath, in the system's words; a link there (which the
// lock never follows, so that no one can make it lock or make a file elsewhere) said as such.
QString unmadeReason(const QByteArray& lockPath, int error) {
    struct stat st {};
    if (error == ELOOP && ::lstat(lockPath.constData(), &st) == 0 && S_ISLNK(st.st_mode))
        return QStringLiteral("a symbolic link stands there");
    return QString::fromLocal8Bit(std::strerror(error));
}
}  // namespace

int FileLock::DefaultWait() { return defaultWait(); }
void FileLock::SetDefaultWait(int waitMs) { defaultWait() = waitMs; }

QString FileLock::LockPath(const QString& path) {
    // A link's lock sits beside the file it points to, where its writes go.
    const QFileInfo info(path);
    return (info.isSymLink() ? info.symLinkTarget() : info.absoluteFilePath()) + QStringLiteral(".lock");
}

FileLock::FileLock(const QString& path, int waitMs) : FileLock(ByName{}, LockPath(path), path, waitMs) {}

std::unique_ptr<FileLock> FileLock::Named(const QString& lockPath, int waitMs) {
    return std::unique_ptr<FileLock>(new FileLock(ByName{}, lockPath, QString(), waitMs));
}

FileLock::FileLock(ByName, const QString& lockPath, const QString& guarded, int waitMs)
    : m_lockPath(lockPath), m_guarded(guarded) {
    if (waitMs < 0) waitMs = DefaultWait();
    const QByteArray encoded = QFile::encodeName(m_lockPath);
    QElapsedTimer waited;
    waited.start();
    for (;;) {
        const int fd = ::open(encoded.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0666);
        if (fd < 0) {
            const int error = errno;
            if (error == EINTR) continue;
            // Nowhere to lock: the change is not made without it.
            m_state = State::Unmade;
            m_error = error;
            m_reason = unmadeReason(encoded, error);
            return;
        }
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            if (stillNamed(fd, encoded)) {
                m_fd = fd;
                m_state = State::Held;
                return;
            }
            ::close(fd);  // the owner before let go and removed it: take the name anew
            continue;
        }
        const int error = errno;
        ::close(fd);
        if (error != EWOULDBLOCK && error != EINTR) {
            m_state = State::Unmade;
            m_reason = QString::fromLocal8Bit(std::strerror(error));
            return;
        }
        ++m_waits;
        if (waited.elapsed() >= waitMs) {
            m_state = State::Busy;
            return;
        }
        QThread::msleep(5);
    }
}

QString FileLock::problem() const {
    const QString lock = QDir::toNativeSeparators(m_lockPath);
    switch (m_state) {
    case State::Held:
        return QString();
    case State::Busy:
        if (m_guarded.isEmpty()) return QStringLiteral("The lock %1 is held by another program").arg(lock);
        return QStringLiteral("The file %1 is being changed by another program; try again in a moment")
            .arg(QFileInfo(m_guarded).fileName());
    case State::Unmade:
        // No folder to hold it: the file has none either, and that is the reason to give.
        if (m_error == ENOENT && !m_guarded.isEmpty()) return m_reason;
        if (m_guarded.isEmpty()) return QStringLiteral("The lock %1 could not be made (%2)").arg(lock, m_reason);
        return QStringLiteral("The lock %1 of %2 could not be made (%3)")
            .arg(lock, QFileInfo(m_guarded).fileName(), m_reason);
    }
    return QString();
}

FileLock::~FileLock() {
    if (m_fd < 0) return;
    // Removed while still held, so that no one takes the name between the two.
    ::unlink(QFile::encodeName(m_lockPath).constData());
    ::close(m_fd);
}
