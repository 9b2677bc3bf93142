#pragma once
// The shell's open handler: asks, then hands the file to the import library.
#include <QStringList>

namespace Mstartup {
// What the program takes, said on "--help" and with every refusal of its arguments.
inline constexpr char Usage[] = "usage: openvane mmf|mxp|pvf FILE\n";

// args: the file-type word ("mmf", "mxp", "pvf") and the path, which may hold blanks.
// Without a file the program ends at once, saying why and how it is used on standard error
// (status 2), before it needs the suite's folder. Returns the exit status.
int Main(const QStringList& args);
}  // namespace Mstartup
