#pragma once
// SEAM, waiting for its owner (the nutrition label of the nutrition and measures subsystem):
// the member other windows call. Until the label exists it answers "Coming Soon".
#include "platform/msgbox.h"

#include <QString>

class frmNutritionLabel {
public:
    // Shows the label of an item; kind 3 is a food of the nutrient table.
    static void LoadLabel(int kind, const QString& item) {
        Q_UNUSED(kind);
        Q_UNUSED(item);
        MsgBox(QStringLiteral("This feature will be added soon!"), vbInformation, QStringLiteral("Coming Soon"));
    }
};
#define PANTROVA_SEAM_FRMNUTRITIONLABEL 1
