/*
 * Answers file dialogs through run, which shows Qt's dialog or, while a script is set, takes the
 * next scripted path without opening a window. The script, its switch and the log sit in one
 * static State shared by the whole process and held under no lock, so calls belong on one thread.
 * The log grows until clearLog is called.
 */
#include "filedialog.h"

#include <QFileDialog>

namespace {
struct State {
    bool scripted = false;
    QStringList script;
    QList<FileDialogRecord> log;
};
State& state() {
    static State s;
    return s;
}

QString run(FileDialogRecord rec, QWidget* owner) {
    if (state().scripted) {
        // The switch decides, not the list: an empty script still answers with a cancel, and no
        // window opens until clearScript.
        rec.answer = state().script.isEmpty() ? QString() : state().script.takeFirst();
    } else {
        switch (rec.kind) {
        case FileDialogRecord::Open:
            rec.answer = QFileDialog::getOpenFileName(owner, rec.title, rec.startPath, rec.filter);
            break;
        case FileDialogRecord::Save:
            rec.answer = QFileDialog::getSaveFileName(owner, rec.title, rec.startPath, rec.filter, nullptr,
                                                      QFileDialog::DontConfirmOverwrite);
            break;
        case FileDialogRecord::Folder:
            rec.answer = QFileDialog::getExistingDirectory(owner, rec.title, rec.startPath);
            break;
        }
    }
    // Logged once the answer is known, cancels included, for real and scripted dialogs alike.
    state().log.append(rec);
    return rec.answer;
}
}  // namespace

namespace FileDialog {
QString GetOpenFileName(QWidget* owner, const QString& title, const QString& startPath, const QString& filter) {
    return run({FileDialogRecord::Open, title, startPath, filter, {}}, owner);
}
QString GetSaveFileName(QWidget* owner, const QString& title, const QString& startPath, const QString& filter) {
    return run({FileDialogRecord::Save, title, startPath, filter, {}}, owner);
}
QString GetExistingDirectory(QWidget* owner, const QString& title, const QString& startPath) {
    return run({FileDialogRecord::Folder, title, startPath, {}, {}}, owner);
}
}  // namespace FileDialog

namespace FileDialogService {
void scriptAnswers(const QStringList& answers) {
    state().scripted = true;
    // Replaces what was left of an earlier script; the log is kept.
    state().script = answers;
}
void clearScript() {
    state().scripted = false;
    state().script.clear();
}
QList<FileDialogRecord> log() { return state().log; }
void clearLog() { state().log.clear(); }
}  // namespace FileDialogService
