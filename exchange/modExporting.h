#pragma once
// The suite's export files in a folder (shopping lists .slf, store aisle maps .gil, product
// lists .prd, calendar items .vcs) and the file commands of the exported-files window.
#include <QDateTime>
#include <QString>
#include <QVector>

namespace modExporting {

struct ExportedFile {
    QString name;  // file name
    QString path;
    qint64 size = 0;
    QDateTime modified;
    QString kind;  // "List", "Store", "Product", "Calendar"
};

// The export files of the folder, by name. None when the folder does not exist.
QVector<ExportedFile> ExportedFiles(const QString& folder);
// True when the folder holds at least one export file.
bool HasExportedFiles(const QString& folder);
// A folder without export files: asks whether to add it all the same ("Add Directory"); the
// answer goes to modGlobals::MsgResult. True for a folder with export files or after Yes.
bool ConfirmAddDirectory(const QString& folder);

// The file commands; each throws with the reason when it cannot be done, changing nothing.
void DeleteFile(const QString& folder, const QString& name);
// newName must be a plain file name (no folder part) that no file of the folder has.
void RenameFile(const QString& folder, const QString& name, const QString& newName);
// Moves the file into target, which must not hold a file of that name.
void MoveFile(const QString& folder, const QString& name, const QString& target);

}  // namespace modExporting
