#pragma once
// SEAM, waiting for its owner (recipe browsing): a window of another subsystem that the main
// window's commands open. It says it is not there yet; it does not pretend to have worked.
#include "platform/msgbox.h"

#include <QString>

class QWidget;

namespace modCommandSeams {

// frmRecipeSearchQuick::Launch(window), after the opening effect on frmRecipeSearchQuick: the
// quick search over the window's recipe tree.
inline void LaunchRecipeSearchQuick(QWidget* window) {
    Q_UNUSED(window);
    MsgBox(QStringLiteral("This feature will be added soon!"), vbInformation, QStringLiteral("Coming Soon"));
}

}  // namespace modCommandSeams
#define PANTROVA_SEAM_COMMANDS_QUICKSEARCH 1
