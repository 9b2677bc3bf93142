#pragma once
// SEAM, waiting for their owners: the windows of other subsystems the meal planner opens.
// Each says it is not there yet and reports nothing found; none pretends to have worked.
#include "platform/msgbox.h"

#include <QString>

class QWidget;

namespace modPlannerSeams {

// frmAvailableCoupons::GetRecipeCoupons(owner, recipe): lists the coupons for the recipe's
// ingredients and answers whether any were found. Until it lands no coupon is searched, so
// none is found; the title asked for is kept for the caller's record.
inline QString& LastCouponRequest() {
    static QString title;
    return title;
}
inline bool GetRecipeCoupons(QWidget* owner, const QString& recipe) {
    Q_UNUSED(owner);
    LastCouponRequest() = recipe;
    return false;
}

// frmDelivery: the delivery-offer window, shown modeless over the main window.
inline void ShowDelivery(QWidget* owner) {
    Q_UNUSED(owner);
    MsgBox(QStringLiteral("This feature will be added soon!"), vbInformation, QStringLiteral("Coming Soon"));
}

// frmRecipeSearchQuick::Launch(window): the quick search over the window's recipe tree.
inline void LaunchRecipeSearchQuick(QWidget* window) {
    Q_UNUSED(window);
    MsgBox(QStringLiteral("This feature will be added soon!"), vbInformation, QStringLiteral("Coming Soon"));
}

}  // namespace modPlannerSeams
#define PANTROVA_SEAM_PLANNER_COUPONS 1
#define PANTROVA_SEAM_PLANNER_DELIVERY 1
#define PANTROVA_SEAM_PLANNER_QUICKSEARCH 1
