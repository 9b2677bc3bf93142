/*
 * Saves one recipe's text as a file named from its title, and tells a missing folder (empty path
 * returned) apart from a failed write (exception thrown).
 */
#include "modRecipeExport.h"
#include "platform/files/filename.h"
#include "platform/base/vberror.h"
#include "platform/files/wholefile.h"

#include <QDir>
#include <QFileInfo>

namespace modRecipeExport {

QString SafeFileName(const QString& title) { return FileName::Safe(title); }

QString WriteRecipeText(const QString& folder, const QString& title, const QString& text) {
    if (folder.isEmpty() || !QFileInfo(folder).isDir()) return QString();
    const QString path = QDir(folder).filePath(SafeFileName(title) + QStringLiteral(".txt"));
    const QString why = WholeFile::Write(path, (text + QStringLiteral("\r\n")).toUtf8());
    // Write hands back its reason as text; an empty one means the write succeeded.
    if (!why.isEmpty())
        throw VbError(75, QStringLiteral("The file ") + QDir::toNativeSeparators(path) +
                              QStringLiteral(" could not be written (") + why + QStringLiteral(")"));
    return path;
}

}  // namespace modRecipeExport
