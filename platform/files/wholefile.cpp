#include "wholefile.h"

#include "filelock.h"
#include "workfile.h"
#include "writeprobe.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace WholeFile {

namespace {
QString systemReason(int error) { return WriteFailure::Reason(error); }

// Writes every byte to the open file; why not, when a write fails. A write the disk takes in
// part returns what it took; the next one gives the reason.
QString writeAll(int fd, const QByteArray& bytes) {
    for (qint64 done = 0; done < bytes.size();) {
        const ssize_t written = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (written < 0 && errno == EINTR) continue;
        if (written < 0) return systemReason(errno);
        if (written == 0) return systemReason(ENOSPC);
        done += written;
    }
    return QString();
}

// The file a save replaces: a link stays a link, the file it points to is the one replaced.
QString finalName(const QString& path) {
    const QFileInfo info(path);
    return info.isSymLink() ? info.symLinkTarget() : info.absoluteFilePath();
}
}  // namespace

QString Write(const QString& path, const QByteArray& bytes, Kind kind) {
    const QString target = finalName(path);
    const QByteArray encoded = QFile::encodeName(target);
    struct stat earlier {};
    const bool exists = ::stat(encoded.constData(), &earlier) == 0;
    // In the words the save file of the earlier builds used for it.
    if (exists && S_ISDIR(earlier.st_mode)) return QStringLiteral("Filename refers to a directory");
    // A file the user may not write is not replaced behind his back.
    if (exists && ::access(encoded.constData(), W_OK) != 0) return systemReason(errno);
    WorkFile work(target, kind == Kind::Kept);
    if (!work.isOpen()) return work.problem();
    if (const QString why = writeAll(work.handle(), bytes); !why.isEmpty()) return why;  // the file beside it goes with work
    return work.commit(target, kind == Kind::Kept);
}

QString Read(const QString& path, QByteArray& bytes, bool* exists) {
    bytes.clear();
    if (exists) *exists = false;
    // Opened at once, never asked first whether it is there: a look at the name while another
    // program puts its new file in place can meet the file just replaced, whose last link has
    // gone, and Qt reads a file of no links as none. Only an open that finds no file means none.
    const int fd = ::open(QFile::encodeName(finalName(path)).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return errno == ENOENT ? QString() : systemReason(errno);
    QFile file;
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return file.errorString();
    }
    if (exists) *exists = true;
    bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        bytes.clear();
        return file.errorString();
    }
    return QString();
}

QString Rewrite(const QString& path, const std::function<std::optional<QByteArray>(const QByteArray& present)>& change) {
    return Rewrite(path, change, -1, nullptr);
}

QString Rewrite(const QString& path, const std::function<std::optional<QByteArray>(const QByteArray& present)>& change,
                int waitMs, FileLock::State* lockState) {
    // Never without the lock: a change made beside another program's would be lost when that
    // one puts its file in place.
    const FileLock lock(path, waitMs);
    if (lockState) *lockState = lock.state();
    if (!lock.held()) return lock.problem();
    QByteArray present;
    bool exists = false;
    if (const QString why = Read(path, present, &exists); !why.isEmpty()) return why;
    const std::optional<QByteArray> changed = change(present);
    if (!changed) return QString();
    if (exists && *changed == present) return QString();  // nothing to write, and nothing to fail
    return Write(path, *changed);
}

QString Append(const QString& path, const std::function<QByteArray(const QByteArray& present)>& addition) {
    return Append(path, addition, -1, nullptr);
}

QString Append(const QString& path, const std::function<QByteArray(const QByteArray& present)>& addition, int waitMs,
               FileLock::State* lockState) {
    return Rewrite(
        path,
        [&](const QByteArray& present) -> std::optional<QByteArray> {
            const QByteArray added = addition(present);
            // Nothing added to a file that is there leaves it as it is (Rewrite writes no same bytes).
            return present + added;
        },
        waitMs, lockState);
}

QString Append(const QString& path, const QByteArray& bytes) {
    return Append(path, [&bytes](const QByteArray&) { return bytes; });
}

QString Move(const QString& from, const QString& to) {
    const QByteArray source = QFile::encodeName(from);
    const QByteArray target = QFile::encodeName(to);
    struct stat there {};
    if (::renameat2(AT_FDCWD, source.constData(), AT_FDCWD, target.constData(), RENAME_NOREPLACE) == 0) return QString();
    int error = errno;
    if (error == EINVAL || error == ENOSYS) {
        // A file system that cannot refuse a name taken in the same step: asked first.
        if (::lstat(target.constData(), &there) == 0) return systemReason(EEXIST);
        if (std::rename(source.constData(), target.constData()) == 0) return QString();
        error = errno;
    }
    if (error != EXDEV) return systemReason(error);
    if (::lstat(target.constData(), &there) == 0) return systemReason(EEXIST);
    QByteArray bytes;
    bool exists = false;
    if (const QString why = Read(from, bytes, &exists); !why.isEmpty()) return why;
    if (!exists) return systemReason(ENOENT);
    if (const QString why = Write(to, bytes); !why.isEmpty()) return why;
    if (::unlink(source.constData()) != 0) {
        // Both names would hold the file: the one just written goes, the file stays where it was.
        const QString why = systemReason(errno);
        ::unlink(target.constData());
        return why;
    }
    return QString();
}

QString NewFileName(const QString& nameTemplate) {
    // An exclusive open makes the name ours alone; nothing is written to it here.
    QTemporaryFile file(nameTemplate);
    file.setAutoRemove(false);
    if (!file.open()) return QString();
    const QString path = file.fileName();
    file.close();
    return path;
}

QString WriteProblem(const QString& path, qint64 size) {
    const QString target = finalName(path);
    WorkFile probe(target);
    if (!probe.isOpen()) return probe.problem();
    return writeAll(probe.handle(), QByteArray(int(qBound(qint64(0), size, qint64(1) << 20)), ' '));
}

}  // namespace WholeFile
