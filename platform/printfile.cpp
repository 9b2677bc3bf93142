#include "printfile.h"

#include "filename.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPrinter>
#include <QRandomGenerator>
#include <algorithm>
#include <cstdio>
#include <unistd.h>

namespace report {

namespace {
// A new empty file beside the target, "<name>.XXXXXX" (the name shortened where it would be
// too long for one folder entry). Where none can be made, the name all the same: the printer
// then cannot start and says so, and the earlier file is not touched.
QString createBeside(const QString& target) {
    static const char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    const QFileInfo info(target);
    for (int attempt = 0; attempt < 100; ++attempt) {
        QString suffix(7, QLatin1Char('.'));
        for (int i = 1; i < suffix.size(); ++i)
            suffix[i] = QLatin1Char(letters[QRandomGenerator::global()->bounded(int(sizeof letters) - 1)]);
        const QString work = info.dir().filePath(FileName::Fit(info.fileName(), suffix));
        QFile file(work);
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly) || !file.exists()) return work;
    }
    return target + QStringLiteral(".XXXXXX");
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
}  // namespace

PrintFile::PrintFile(QPrinter& printer) : m_printer(printer) {
    const QString name = printer.outputFileName();
    if (name.isEmpty()) return;
    m_name = name;
    // A link stays a link: the file it points to is the one replaced.
    const QFileInfo info(name);
    m_final = info.isSymLink() ? info.symLinkTarget() : info.absoluteFilePath();
    m_work = createBeside(m_final);
    printer.setOutputFileName(m_work);
}

PrintFile::~PrintFile() { discard(); }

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
        m_printer.setOutputFileName(m_name);
    } else {
        discard();
    }
    return done;
}

void PrintFile::discard() {
    if (m_work.isEmpty()) return;
    QFile::remove(m_work);
    m_work.clear();
}

}  // namespace report
