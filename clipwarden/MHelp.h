#pragma once
// SEAM, waiting for the shared help library (the help component and viewer that larderly
// uses, to be linked by clipwarden too): until then the help file cannot be shown here, and
// the user is told so as on any help failure.
#include "platform/msgbox.h"

class QWidget;

namespace clipwarden {
inline void ShowHelpTopic(int topic, QWidget* window) {
    Q_UNUSED(topic);
    Q_UNUSED(window);
    MsgBox(QStringLiteral("Unable to display Help file."), vbExclamation, QStringLiteral("Error"));
}
}  // namespace clipwarden
#define PANTROVA_SEAM_CLIPWARDEN_HELP 1
