#include "modRecipeExport.h"
#include "platform/filename.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

namespace modRecipeExport {

QString SafeFileName(const QString& title) { return FileName::Safe(title); }

QString WriteRecipeText(const QString& folder, const QString& title, const QString& text) {
    if (folder.isEmpty() || !QFileInfo(folder).isDir()) return QString();
    const QString path = QDir(folder).filePath(SafeFileName(title) + QStringLiteral(".txt"));
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return QString();
    file.write((text + QStringLiteral("\r\n")).toUtf8());
    return file.commit() ? path : QString();
}

}  // namespace modRecipeExport
