#pragma once
// SEAM, waiting for its owner (the options dialog): the member other windows call. Until the
// dialog exists it answers "Coming Soon".
#include "platform/msgbox.h"

class QWidget;

class frmOptions {
public:
    // Shows the options dialog modeless, owned by owner.
    static void ShowModeless(QWidget* owner) {
        Q_UNUSED(owner);
        MsgBox(QStringLiteral("This feature will be added soon!"), vbInformation, QStringLiteral("Coming Soon"));
    }
};
#define PANTROVA_SEAM_FRMOPTIONS 1
