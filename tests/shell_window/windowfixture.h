#pragma once
// Shared pieces of the window-services tests: the built help file, a folder of stand-in
// programs for PATH, and sample contents for the main window's panes.
#include <QString>
#include <QStringList>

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
}  // namespace windowfixture
