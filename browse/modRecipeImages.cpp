/*
 * Builds the path of a recipe's picture from its title and copies a chosen picture to a given
 * path, reporting failures as VbError.
 */
#include "modRecipeImages.h"
#include "platform/files/filename.h"

#include "platform/data/programfolder.h"
#include "platform/base/vberror.h"
#include "platform/files/wholefile.h"

#include <QFile>
#include <QFileInfo>

namespace modRecipeImages {

QString SafeImageName(const QString& title) { return FileName::Safe(title) + QStringLiteral(".jpg"); }

QString ImageDestination(const QString& title) {
    return ProgramFolder() + QStringLiteral("/Images/") + SafeImageName(title);
}

void CopyImage(const QString& source, const QString& destination) {
    QFile in(source);
    if (!QFileInfo(source).isFile() || !in.open(QIODevice::ReadOnly))
        throw VbError(VbError::FileNotFound, QStringLiteral("File not found"));
    // The folder that holds the destination is tested, since the file itself need not exist yet.
    if (!QFileInfo(QFileInfo(destination).absolutePath()).isDir())
        throw VbError(76, QStringLiteral("Path not found"));
    // A picture is read whole first: one that cannot be read replaces nothing.
    const QByteArray bytes = in.readAll();
    // readAll returns whatever bytes it got, so only error() shows a read that broke off; without
    // this test a partial picture would replace the old one.
    if (in.error() != QFileDevice::NoError) throw VbError(75, QStringLiteral("Path/File access error"), in.errorString());
    const QString why = WholeFile::Write(destination, bytes);
    if (!why.isEmpty()) throw VbError(75, QStringLiteral("Path/File access error"), why);
}

}  // namespace modRecipeImages
