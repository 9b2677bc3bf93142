#pragma once
// The shell's open handler: asks, then hands the file to the import library.
#include <QStringList>

namespace Mstartup {
// args: the file-type word ("mmf", "mxp", "pvf") and the path, which may hold blanks.
// Returns the exit status.
int Main(const QStringList& args);
}  // namespace Mstartup
