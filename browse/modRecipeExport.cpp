#include "modRecipeExport.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

namespace modRecipeExport {

QString SafeFileName(const QString& title) {
    QString name = title;
    for (QChar& c : name)
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.unicode() < 0x20 || c.unicode() == 0x7f) c = QLatin1Char('_');
    for (QChar& c : name) {
        if (c != QLatin1Char('.')) break;
        c = QLatin1Char('_');
    }
    return name.isEmpty() ? QStringLiteral("_") : name;
}

QString WriteRecipeText(const QString& folder, const QString& title, const QString& text) {
    if (folder.isEmpty() || !QFileInfo(folder).isDir()) return QString();
    const QString path = QDir(folder).filePath(SafeFileName(title) + QStringLiteral(".txt"));
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return QString();
    file.write((text + QStringLiteral("\r\n")).toUtf8());
    return file.commit() ? path : QString();
}

}  // namespace modRecipeExport
