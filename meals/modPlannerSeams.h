#pragma once
// SEAM, waiting for its owner: a window of another subsystem the meal planner opens. It says
// it is not there yet; it does not pretend to have worked.
#include "platform/msgbox.h"

#include <QString>

class QWidget;

namespace modPlannerSeams {

// frmRecipeSearchQuick::Launch(window): the quick search over the window's recipe tree.
inline void LaunchRecipeSearchQuick(QWidget* window) {
    Q_UNUSED(window);
    MsgBox(QStringLiteral("This feature will be added soon!"), vbInformation, QStringLiteral("Coming Soon"));
}

}  // namespace modPlannerSeams
#define PANTROVA_SEAM_PLANNER_QUICKSEARCH 1
