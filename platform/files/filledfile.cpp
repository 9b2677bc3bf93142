#include "filledfile.h"
#include "writeprobe.h"

#include "platform/base/vberror.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr qint64 kWaitMs = 30000;

VbError accessError() {
    return VbError(75, QStringLiteral("Path/File access error (%1)").arg(WriteFailure::Reason(errno)));
}

// Flushes a folder's entries, so that a rename in it survives a power cut.
void syncFolder(const QString& folder) {
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

FilledFile::FilledFile(const QString& path) : m_path(path), m_name(QFile::encodeName(path)) {
    QElapsedTimer waited;
    waited.start();
    for (;;) {
        m_fd = ::open(m_name.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        if (m_fd < 0) throw accessError();
        if (::flock(m_fd, LOCK_EX | LOCK_NB) == 0) {
            // The holder we waited for may have renamed or removed the file meanwhile: only the
            // file that still has the name is ours.
            struct stat held {}, named {};
            if (::fstat(m_fd, &held) == 0 && ::stat(m_name.constData(), &named) == 0 && held.st_dev == named.st_dev &&
                held.st_ino == named.st_ino)
                break;
        } else if (errno != EWOULDBLOCK || waited.elapsed() > kWaitMs) {
            const VbError e = errno == EWOULDBLOCK ? VbError(70, QStringLiteral("Permission denied")) : accessError();
            ::close(m_fd);
            m_fd = -1;
            throw e;
        }
        ::close(m_fd);
        m_fd = -1;
        QThread::msleep(20);
    }
    // SQLite writes a copy only into an empty file; a journal left beside an interrupted copy
    // belongs to nothing.
    if (::ftruncate(m_fd, 0) != 0) {
        const VbError e = accessError();
        release(true);
        throw e;
    }
    QFile::remove(m_path + QStringLiteral("-journal"));
}

FilledFile::~FilledFile() { release(!m_published); }

void FilledFile::RemoveLeftover(const QString& path) {
    const QByteArray name = QFile::encodeName(path);
    const QString journal = path + QStringLiteral("-journal");
    // A journal alone is taken under a file made for the moment: a run that starts meanwhile
    // finds the file there (made anew) and waits for its lock, so nothing of its own goes.
    int fd = ::open(name.constData(), O_RDWR | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0 && errno == ENOENT && QFileInfo::exists(journal))
        fd = ::open(name.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) return;
    struct stat held {}, named {};
    // Removed while the lock is held here, the journal first: no run can take either up meanwhile.
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd, &held) == 0 && ::stat(name.constData(), &named) == 0 &&
        held.st_dev == named.st_dev && held.st_ino == named.st_ino) {
        QFile::remove(journal);
        ::unlink(name.constData());
    }
    ::close(fd);
}

void FilledFile::publish(const QString& target) {
    if (::fsync(m_fd) != 0) throw VbError(57, QStringLiteral("Device I/O error"));
    if (std::rename(m_name.constData(), QFile::encodeName(target).constData()) != 0) throw accessError();
    m_published = true;
    syncFolder(QFileInfo(target).absolutePath());
}

void FilledFile::release(bool remove) {
    if (m_fd < 0) return;
    // Removed while still locked, so a run waiting for it never takes over a failed copy.
    if (remove) ::unlink(m_name.constData());
    ::close(m_fd);
    m_fd = -1;
}
