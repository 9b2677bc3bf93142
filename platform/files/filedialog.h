#pragma once
// The one file-dialog service beside the message boxes: choosing a file to open, a file to
// save and a folder. Each answers the chosen path, or "" when the user cancels. Tests script
// the answers and read what was asked, as with the message boxes.
#include <QList>
#include <QString>
#include <QStringList>

class QWidget;

struct FileDialogRecord {
    enum Kind { Open, Save, Folder };
    Kind kind = Open;
    QString title;
    QString startPath;
    QString filter;  // Qt's form: "Text Document (*.txt)"
    QString answer;
};

namespace FileDialog {
QString GetOpenFileName(QWidget* owner, const QString& title, const QString& startPath = QString(),
                        const QString& filter = QString());
// The dialog does not ask about an existing file: callers ask themselves, as their messages differ.
QString GetSaveFileName(QWidget* owner, const QString& title, const QString& startPath = QString(),
                        const QString& filter = QString());
QString GetExistingDirectory(QWidget* owner, const QString& title, const QString& startPath = QString());
}  // namespace FileDialog

namespace FileDialogService {
// Tests: the next dialogs answer these paths in order ("" is a cancel); once they run out, a
// dialog answers "".
void scriptAnswers(const QStringList& answers);
void clearScript();
QList<FileDialogRecord> log();
void clearLog();
}  // namespace FileDialogService
