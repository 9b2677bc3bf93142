#pragma once
// SEAM, waiting for its owner (coupon entry): the product listing opens it for one product.
// The real window replaces this file.
#include <QString>

class frmNewCoupon {
public:
    // Opens coupon entry with the product's manufacturer, name, size and category filled in,
    // modeless, owned by the main window.
    static void ShowForProduct(const QString& /*manufacturer*/, const QString& /*product*/, const QString& /*size*/,
                               const QString& /*category*/) {}
};
#define PANTROVA_SEAM_FRMNEWCOUPON 1
