#include "wholefile.h"

#include <QSaveFile>

namespace WholeFile {

QString Write(const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);
    // Unbuffered, every write meets the disk here, where its failure can be seen.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return file.errorString();
    for (qint64 done = 0; done < bytes.size();) {
        // A write the disk takes in part returns what it took; the next one gives the reason.
        const qint64 written = file.write(bytes.constData() + done, bytes.size() - done);
        if (written <= 0) {
            const QString why = file.errorString();
            file.cancelWriting();
            file.commit();  // given up: removes what was written beside the file
            return why;
        }
        done += written;
    }
    return file.commit() ? QString() : file.errorString();
}

}  // namespace WholeFile
