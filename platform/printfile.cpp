#include "printfile.h"

#include "filename.h"
#include "report.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPrinter>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace report {

namespace {
// The files beside a printout end so, and no other file is ever taken for one.
const QLatin1String kWorkMark(".pantrova-");
constexpr int kWorkLetters = 6;

bool isWorkName(const QString& name) {
    static const QRegularExpression pattern(QStringLiteral("\\.pantrova-[A-Za-z0-9]{%1}$").arg(kWorkLetters));
    return name.size() > kWorkMark.size() + kWorkLetters && pattern.match(name).hasMatch();
}

QString systemReason(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

// Whether fd is the file of that name still (no one removed or replaced it meanwhile).
bool sameFile(int fd, const QString& path) {
    struct stat open {}, named {};
    return ::fstat(fd, &open) == 0 && ::stat(QFile::encodeName(path).constData(), &named) == 0 &&
           open.st_dev == named.st_dev && open.st_ino == named.st_ino;
}

// Whether the file is a PDF written to its end, and on the disk.
bool wholeOnDisk(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return false;
    const qint64 size = file.size();
    if (size < 16 || file.read(5) != "%PDF-") return false;
    // A PDF ends with its "%%EOF" marker, perhaps followed by a line break.
    if (!file.seek(std::max<qint64>(0, size - 32))) return false;
    if (!file.readAll().trimmed().endsWith("%%EOF")) return false;
    return ::fsync(file.handle()) == 0;
}

std::function<void(const QString&)>& writtenNotice() {
    static std::function<void(const QString&)> notice;
    return notice;
}
}  // namespace

QString PrintedFileText(const QString& file) {
    const QFileInfo info(file);
    return QStringLiteral("No printer is installed: the printout was saved as \"") + info.fileName() +
           QStringLiteral("\" in the folder \"") + QDir::toNativeSeparators(info.absolutePath()) + QStringLiteral("\".");
}

QString CannotWriteText(const QString& folder, const QString& reason) {
    return QStringLiteral("The folder \"") + QDir::toNativeSeparators(folder) + QStringLiteral("\" cannot be written (") +
           reason + QStringLiteral(").");
}

PrintFile::PrintFile(QPrinter& printer) : m_printer(printer) {
    const QString name = printer.outputFileName();
    if (name.isEmpty()) return;
    m_name = name;
    // A link stays a link: the file it points to is the one replaced.
    const QFileInfo info(name);
    m_final = info.isSymLink() ? info.symLinkTarget() : info.absoluteFilePath();
    const QFileInfo target(m_final);
    RemoveLeftovers(target.absolutePath());

    // A new empty file beside the target (the name shortened where it would be too long for one
    // folder entry), locked for as long as this job lives so that no one takes it for a leftover.
    static const char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    for (int attempt = 0; attempt < 100 && m_work.isEmpty(); ++attempt) {
        QString suffix = kWorkMark + QString(kWorkLetters, QLatin1Char('x'));
        for (int i = suffix.size() - kWorkLetters; i < suffix.size(); ++i)
            suffix[i] = QLatin1Char(letters[QRandomGenerator::global()->bounded(int(sizeof letters) - 1)]);
        const QString work = target.dir().filePath(FileName::Fit(target.fileName(), suffix));
        const QByteArray path = QFile::encodeName(work);
        const int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0) {
            if (errno == EEXIST) continue;
            m_problem = CannotWriteText(target.absolutePath(), systemReason(errno));
            break;
        }
        // Another program's clean-up may have come between the making and the lock: then the
        // name is given up and another one made.
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && sameFile(fd, work)) {
            m_work = work;
            m_lock = fd;
        } else {
            ::close(fd);
        }
    }
    // Where no file can be made the printer gets a name in a folder that is not there: it then
    // cannot start, and neither the earlier file nor the folder is touched.
    printer.setOutputFileName(m_work.isEmpty() ? m_final + QStringLiteral("/.pantrova-unwritable/") + target.fileName()
                                               : m_work);
}

PrintFile::~PrintFile() { discard(); }

QString PrintFile::startFailure() const {
    return m_problem.isEmpty() ? QStringLiteral("The printer could not be started.") : m_problem;
}

bool PrintFile::commit() {
    if (m_final.isEmpty()) return true;
    if (m_work.isEmpty()) return false;
    bool done = wholeOnDisk(m_work);
    if (done) {
        // The printout keeps what the earlier file allowed.
        if (const QFileInfo earlier(m_final); earlier.exists()) QFile::setPermissions(m_work, earlier.permissions());
        done = std::rename(QFile::encodeName(m_work).constData(), QFile::encodeName(m_final).constData()) == 0;
    }
    if (done) {
        m_work.clear();
        releaseWork();
        m_printer.setOutputFileName(m_name);
        // Without a printer the job became this file: the user is told where it went.
        if (!PrintService::HasPrinter()) NoticeWritten(m_final);
    } else {
        discard();
    }
    return done;
}

void PrintFile::discard() {
    if (!m_work.isEmpty()) QFile::remove(m_work);
    m_work.clear();
    releaseWork();
}

void PrintFile::releaseWork() {
    if (m_lock >= 0) ::close(m_lock);
    m_lock = -1;
}

void PrintFile::RemoveLeftovers(const QString& folder) {
    const QDir dir(folder);
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        if (!isWorkName(name)) continue;
        const QString path = dir.filePath(name);
        const QByteArray encoded = QFile::encodeName(path);
        const int fd = ::open(encoded.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
        if (fd < 0) continue;
        // A job that still runs holds its lock; the lock of a program that ended went with it.
        // The file goes while the lock is held here, so no job can take it up meanwhile.
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && sameFile(fd, path)) ::unlink(encoded.constData());
        ::close(fd);
    }
}

void PrintFile::setWrittenNotice(std::function<void(const QString&)> notice) { writtenNotice() = std::move(notice); }

void PrintFile::NoticeWritten(const QString& file) {
    if (writtenNotice()) writtenNotice()(file);
}

}  // namespace report
