#pragma once
// Members of other subsystems the options dialog calls that are not built yet. Each answers
// "Coming Soon" and reports nothing done.
#include "platform/msgbox.h"

#include <QString>

class QWidget;

namespace modOptionSeams {

inline void comingSoon() {
    MsgBox(QStringLiteral("This feature will be added soon!"), vbInformation, QStringLiteral("Coming Soon"));
}

// Will open frmNewFaxNumber modal with its DefaultStore set to store.
inline void ShowNewFaxNumber(QWidget* /*owner*/, const QString& /*store*/) { comingSoon(); }
#define PANTROVA_SEAM_FRMNEWFAXNUMBER 1

}  // namespace modOptionSeams
