#pragma once
// SEAM, waiting for its owner (the saved-meals browser of the meal planner): the members the
// category editor calls. Until the browser exists, showing it answers "Coming Soon".
#include "platform/msgbox.h"

#include <QString>

class QWidget;

class frmMeals {
public:
    // The category whose meals the browser lists when it loads ("" for every meal).
    static void MealCategory(const QString& category) { pendingCategory() = category; }
    static void Show(QWidget* owner) {
        Q_UNUSED(owner);
        MsgBox(QStringLiteral("This feature will be added soon!"), vbInformation, QStringLiteral("Coming Soon"));
    }
    static QString& pendingCategory() {
        static QString category;
        return category;
    }
};
#define PANTROVA_SEAM_FRMMEALS 1
