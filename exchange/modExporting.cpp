/*
 * Finds a folder's export files by their suffix and deletes, renames or moves single files for the
 * user. The listing also decides whether ConfirmAddDirectory has to ask. The file commands take a
 * folder and a name, resolve them through existing, and check for obstacles before they touch the
 * disk. Failures leave through refuse as a runtime_error whose text is the reason.
 */
#include "modExporting.h"

#include "core/modGlobals.h"
#include "platform/files/wholefile.h"
#include "platform/windows/msgbox.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <stdexcept>

namespace modExporting {

namespace {
// An empty result marks a file that is not an export; ExportedFiles relies on it to skip such
// files. Letter case is ignored, so "A.SLF" counts as a "List".
QString kindOf(const QString& suffix) {
    const QString s = suffix.toLower();
    if (s == QLatin1String("slf")) return QStringLiteral("List");
    if (s == QLatin1String("gil")) return QStringLiteral("Store");
    if (s == QLatin1String("prd")) return QStringLiteral("Product");
    if (s == QLatin1String("vcs")) return QStringLiteral("Calendar");
    return QString();
}

[[noreturn]] void refuse(const QString& why) { throw std::runtime_error(why.toStdString()); }

// A folder of that name is refused like a missing file, so the commands act on files alone.
QString existing(const QString& folder, const QString& name) {
    const QString path = QDir(folder).filePath(name);
    if (!QFileInfo(path).isFile()) refuse(QStringLiteral("File not found"));
    return path;
}
}  // namespace

QVector<ExportedFile> ExportedFiles(const QString& folder) {
    QVector<ExportedFile> files;
    const QDir dir(folder);
    if (!dir.exists()) return files;
    for (const QFileInfo& info : dir.entryInfoList(QDir::Files, QDir::Name | QDir::IgnoreCase)) {
        const QString kind = kindOf(info.suffix());
        if (kind.isEmpty()) continue;
        files.push_back({info.fileName(), info.filePath(), info.size(), info.lastModified(), kind});
    }
    return files;
}

bool HasExportedFiles(const QString& folder) { return !ExportedFiles(folder).isEmpty(); }

// MsgResult is set only when the question is asked; a folder with export files leaves the earlier
// answer in place. No is the default button.
bool ConfirmAddDirectory(const QString& folder) {
    if (HasExportedFiles(folder)) return true;
    modGlobals::MsgResult = MsgBox(QStringLiteral("The directory ") + folder +
                                       QStringLiteral(" does not currently contain any files from Pantrova. Do you want "
                                                      "to still add it?"),
                                   vbYesNo + vbQuestion + vbDefaultButton2, QStringLiteral("Add Directory"));
    return modGlobals::MsgResult == vbYes;
}

void DeleteFile(const QString& folder, const QString& name) {
    QFile file(existing(folder, name));
    if (!file.remove()) refuse(file.errorString());
}

void RenameFile(const QString& folder, const QString& name, const QString& newName) {
    const QString plain = newName.trimmed();
    // Separators and the dot names are refused because the name is joined to the folder below and
    // could otherwise lead out of it. The trimmed name is the one used: " a.slf " becomes "a.slf".
    if (plain.isEmpty() || plain.contains(QLatin1Char('/')) || plain.contains(QLatin1Char('\\')) ||
        plain == QLatin1String(".") || plain == QLatin1String(".."))
        refuse(QStringLiteral("'") + newName + QStringLiteral("' is not a plain file name"));
    const QString from = existing(folder, name);
    const QString to = QDir(folder).filePath(plain);
    if (QFileInfo::exists(to)) refuse(QStringLiteral("A file named ") + plain + QStringLiteral(" already exists"));
    if (const QString why = WholeFile::Move(from, to); !why.isEmpty()) refuse(why);
}

void MoveFile(const QString& folder, const QString& name, const QString& target) {
    const QString from = existing(folder, name);
    if (!QFileInfo(target).isDir()) refuse(QStringLiteral("Path not found"));
    const QString to = QDir(target).filePath(name);
    // This also refuses a move into the file's own folder, since the file itself is found there.
    if (QFileInfo::exists(to)) refuse(QStringLiteral("A file named ") + name + QStringLiteral(" already exists in ") + target);
    if (const QString why = WholeFile::Move(from, to); !why.isEmpty()) refuse(why);
}

}  // namespace modExporting
