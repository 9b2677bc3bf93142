#include "wholefile.h"

#include <QSaveFile>

namespace WholeFile {

namespace {
// Writes every byte to the file opened beside its name; why not, when a write fails.
QString writeAll(QSaveFile& file, const QByteArray& bytes) {
    for (qint64 done = 0; done < bytes.size();) {
        // A write the disk takes in part returns what it took; the next one gives the reason.
        const qint64 written = file.write(bytes.constData() + done, bytes.size() - done);
        if (written <= 0) return file.errorString();
        done += written;
    }
    return QString();
}

// Gives the file up: what was written beside its name goes.
void giveUp(QSaveFile& file) {
    file.cancelWriting();
    file.commit();
}
}  // namespace

QString Write(const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);
    // Unbuffered, every write meets the disk here, where its failure can be seen.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return file.errorString();
    const QString why = writeAll(file, bytes);
    if (!why.isEmpty()) {
        giveUp(file);
        return why;
    }
    return file.commit() ? QString() : file.errorString();
}

QString WriteProblem(const QString& path, qint64 size) {
    QSaveFile probe(path);
    if (!probe.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return probe.errorString();
    const QString why = writeAll(probe, QByteArray(int(qBound(qint64(0), size, qint64(1) << 20)), ' '));
    giveUp(probe);
    return why;
}

}  // namespace WholeFile
