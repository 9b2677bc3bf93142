// The coupon tree of the main window.
#include "shell/frmMain.h"

#include "coupons/modCouponTree.h"

void frmMain::LoadCoupons(bool) {
    // Seam, waiting for the coupon tree's loader: start-up calls it once, with False.
}

void frmMain::AddCouponNode(const QString& manufacturer, qint64 id, const QString& product, const QString& quantity,
                            const QString& size) {
    modCouponTree::AddCouponNode(manufacturer, id, product, quantity, size);
}

void frmMain::RemoveCouponNode(qint64 id) { modCouponTree::RemoveCouponNode(id); }
