#include "modRecipeImages.h"
#include "platform/filename.h"

#include "platform/programfolder.h"
#include "platform/vberror.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace modRecipeImages {

QString SafeImageName(const QString& title) { return FileName::Safe(title) + QStringLiteral(".jpg"); }

QString ImageDestination(const QString& title) {
    return ProgramFolder() + QStringLiteral("/Images/") + SafeImageName(title);
}

void CopyImage(const QString& source, const QString& destination) {
    QFile in(source);
    if (!QFileInfo(source).isFile() || !in.open(QIODevice::ReadOnly))
        throw VbError(VbError::FileNotFound, QStringLiteral("File not found"));
    if (!QFileInfo(QFileInfo(destination).absolutePath()).isDir())
        throw VbError(76, QStringLiteral("Path not found"));
    QSaveFile out(destination);
    // Without this a failure after the rename could not be told apart from success.
    out.setDirectWriteFallback(false);
    if (!out.open(QIODevice::WriteOnly)) throw VbError(75, QStringLiteral("Path/File access error"));
    while (!in.atEnd()) {
        const QByteArray block = in.read(1 << 20);
        if (block.isEmpty() && in.error() != QFileDevice::NoError) break;
        if (out.write(block) != block.size()) break;
    }
    if (in.error() != QFileDevice::NoError) {
        out.cancelWriting();
        out.commit();
        throw VbError(75, QStringLiteral("Path/File access error"));
    }
    if (!out.commit()) throw VbError(75, QStringLiteral("Path/File access error"));
}

}  // namespace modRecipeImages
