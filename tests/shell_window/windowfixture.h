#pragma once
// Shared pieces of the window-services tests: the built help file, a folder of stand-in
// programs for PATH, sample contents for the main window's panes, and the open windows.
#include <QApplication>
#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

class frmMain;

namespace windowfixture {
// The help file the build lays down in the program folder (build/bin/Larderly.chm).
QString BuiltHelpFile();
// Writes an executable shell script into folder that appends its arguments, one per line, to
// folder/<name>.args. Returns the script's path.
QString WriteRecorderScript(const QString& folder, const QString& name);
QStringList RecordedArguments(const QString& folder, const QString& name);
// Fills the panes with a few rows, as a started program shows them.
void FillSamplePanes(frmMain& window);
// The visible top-level windows of class T, and how many there are.
template <typename T>
QList<QWidget*> VisibleWindows() {
    QList<QWidget*> out;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<T*>(w) && w->isVisible()) out << w;
    return out;
}
template <typename T>
int VisibleCount() {
    return int(VisibleWindows<T>().size());
}
// Closes every top-level window but the main one, so the next test starts without them.
void CloseAllButMain();
}  // namespace windowfixture
