#include "filelock.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <cerrno>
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
}  // namespace

QString FileLock::LockPath(const QString& path) {
    // A link's lock sits beside the file it points to, where its writes go.
    const QFileInfo info(path);
    return (info.isSymLink() ? info.symLinkTarget() : info.absoluteFilePath()) + QStringLiteral(".lock");
}

FileLock::FileLock(const QString& path, int waitMs) : FileLock(ByName{}, LockPath(path), waitMs) {}

std::unique_ptr<FileLock> FileLock::Named(const QString& lockPath, int waitMs) {
    return std::unique_ptr<FileLock>(new FileLock(ByName{}, lockPath, waitMs));
}

FileLock::FileLock(ByName, const QString& lockPath, int waitMs) : m_lockPath(lockPath) {
    const QByteArray encoded = QFile::encodeName(m_lockPath);
    QElapsedTimer waited;
    waited.start();
    for (;;) {
        const int fd = ::open(encoded.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0666);
        if (fd < 0) return;  // nowhere to lock: the change is made without it, as it was always made
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            if (stillNamed(fd, encoded)) {
                m_fd = fd;
                return;
            }
            ::close(fd);  // the owner before let go and removed it: take the name anew
            continue;
        }
        const int error = errno;
        ::close(fd);
        if (error != EWOULDBLOCK && error != EINTR) return;
        ++m_waits;
        if (waited.elapsed() >= waitMs) return;
        QThread::msleep(5);
    }
}

FileLock::~FileLock() {
    if (m_fd < 0) return;
    // Removed while still held, so that no one takes the name between the two.
    ::unlink(QFile::encodeName(m_lockPath).constData());
    ::close(m_fd);
}
