#include "printfile.h"

#include "report.h"
#include "platform/files/workfile.h"
#include "platform/files/writeprobe.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPrinter>
#include <algorithm>
#include <unistd.h>

namespace report {

namespace {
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

    // A new empty file beside the target, locked for as long as this job lives so that no one
    // takes it for a leftover.
    m_work = std::make_unique<WorkFile>(m_final);
    if (!m_work->isOpen()) {
        m_problem = CannotWriteText(target.absolutePath(), m_work->problem());
        m_work.reset();
    }
    // Where no file can be made the printer gets a name in a folder that is not there: it then
    // cannot start, and neither the earlier file nor the folder is touched.
    printer.setOutputFileName(!m_work ? m_final + QStringLiteral("/.pantrova-unwritable/") + target.fileName()
                                      : m_work->path());
}

PrintFile::~PrintFile() { discard(); }

QString PrintFile::startFailure() const {
    return m_problem.isEmpty() ? QStringLiteral("The printer could not be started.") : m_problem;
}

bool PrintFile::commit() {
    if (m_final.isEmpty()) return true;
    if (!m_work) return false;
    // Only a whole PDF takes the name, keeping what the earlier file allowed. A cut one is asked
    // why the engine's writes stopped.
    const bool whole = wholeOnDisk(m_work->path());
    m_failure = whole ? m_work->commit(m_final) : WriteFailure::AtEnd(m_work->handle());
    const bool done = whole && m_failure.isEmpty();
    if (done) {
        m_work.reset();
        m_printer.setOutputFileName(m_name);
        // Without a printer the job became this file: the user is told where it went.
        if (!PrintService::HasPrinter()) NoticeWritten(m_final);
    } else {
        discard();
    }
    return done;
}

QString PrintFile::commitFailure() const {
    const QString words = QStringLiteral("Path/File access error");
    return m_failure.isEmpty() ? words : words + QStringLiteral(" (") + m_failure + QLatin1Char(')');
}

void PrintFile::discard() { m_work.reset(); }

void PrintFile::RemoveLeftovers(const QString& folder) { WorkFile::RemoveLeftovers(folder); }

void PrintFile::setWrittenNotice(std::function<void(const QString&)> notice) { writtenNotice() = std::move(notice); }

void PrintFile::NoticeWritten(const QString& file) {
    if (writtenNotice()) writtenNotice()(file);
}

}  // namespace report
