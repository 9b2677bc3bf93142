// The coupon tree of the main window.
#include "shell/frmMain.h"

void frmMain::LoadCoupons(bool) {
    // Seam, waiting for the coupon tree's loader: start-up calls it once, with False.
}
