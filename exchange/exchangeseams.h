#pragma once
// Members of other parts of the suite that the exchange windows call and that are not built yet;
// each is called by its future name and does nothing until its owner lands it.
#include <QString>

namespace exchangeSeams {

// PdbInstaller::RunInstaller(): installs the handheld databases for the next synchronisation.
#define PANTROVA_SEAM_PDBINSTALLER_RUNINSTALLER 1
inline QString RunInstaller() { return QString(); }

}  // namespace exchangeSeams
