#include "workfile.h"

#include "filename.h"
#include "writeprobe.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// The files beside another end so, and no other file is ever taken for one.
const QLatin1String kWorkMark(".pantrova-");
constexpr int kWorkLetters = 6;

// Whether fd is the file of that name still (no one removed or replaced it meanwhile).
bool sameFile(int fd, const QString& path) {
    struct stat open {}, named {};
    return ::fstat(fd, &open) == 0 && ::stat(QFile::encodeName(path).constData(), &named) == 0 &&
           open.st_dev == named.st_dev && open.st_ino == named.st_ino;
}
}  // namespace

bool WorkFile::IsWorkName(const QString& name) {
    static const QRegularExpression pattern(QStringLiteral("\\.pantrova-[A-Za-z0-9]{%1}$").arg(kWorkLetters));
    return name.size() > kWorkMark.size() + kWorkLetters && pattern.match(name).hasMatch();
}

WorkFile::WorkFile(const QString& target, bool sweep) {
    const QFileInfo info(target);
    if (sweep) RemoveLeftovers(info.absolutePath());
    static const char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    for (int attempt = 0; attempt < 100 && m_fd < 0; ++attempt) {
        QString suffix = kWorkMark + QString(kWorkLetters, QLatin1Char('x'));
        for (int i = suffix.size() - kWorkLetters; i < suffix.size(); ++i)
            suffix[i] = QLatin1Char(letters[QRandomGenerator::global()->bounded(int(sizeof letters) - 1)]);
        const QString work = info.absoluteDir().filePath(FileName::Fit(info.fileName(), suffix));
        const int fd = ::open(QFile::encodeName(work).constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0) {
            if (errno == EEXIST) continue;
            m_problem = WriteFailure::Reason(errno);
            return;
        }
        // Another program's clean-up may have come between the making and the lock: then the
        // name is given up and another one made.
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && sameFile(fd, work)) {
            m_path = work;
            m_fd = fd;
        } else {
            ::close(fd);
        }
    }
    if (m_fd < 0) m_problem = WriteFailure::Reason(EEXIST);
}

WorkFile::~WorkFile() { discard(); }

QString WorkFile::commit(const QString& target, bool sync) {
    if (m_fd < 0) return m_problem.isEmpty() ? WriteFailure::Reason(EBADF) : m_problem;
    const QByteArray encoded = QFile::encodeName(target);
    struct stat earlier {};
    if (::stat(encoded.constData(), &earlier) == 0 && ::fchmod(m_fd, earlier.st_mode & 07777) != 0)
        return WriteFailure::Reason(errno);
    if (sync && ::fsync(m_fd) != 0) return WriteFailure::Reason(errno);
    if (std::rename(QFile::encodeName(m_path).constData(), encoded.constData()) != 0)
        return WriteFailure::Reason(errno);
    release();
    return QString();
}

void WorkFile::release() {
    if (m_fd >= 0) ::close(m_fd);
    m_fd = -1;
    m_path.clear();
}

void WorkFile::discard() {
    if (!m_path.isEmpty()) ::unlink(QFile::encodeName(m_path).constData());
    release();
}

void WorkFile::RemoveLeftovers(const QString& folder) {
    const QDir dir(folder);
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        if (!IsWorkName(name)) continue;
        const QString path = dir.filePath(name);
        const QByteArray encoded = QFile::encodeName(path);
        const int fd = ::open(encoded.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
        if (fd < 0) continue;
        // A writer that still runs holds its lock; the lock of a program that ended went with it.
        // The file goes while the lock is held here, so no writer can take it up meanwhile.
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && sameFile(fd, path)) ::unlink(encoded.constData());
        ::close(fd);
    }
}
