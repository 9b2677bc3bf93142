#pragma once
// SEAM, waiting for its owner (the coupon purge window): start-up shows it when the coupon
// tree found expired coupons to purge. The real window replaces this file.
class QWidget;

class frmPurge {
public:
    // Shown modeless, owned by the main window; nothing is passed in.
    static void ShowWindow(QWidget* /*owner*/) {}
};
#define PANTROVA_SEAM_FRMPURGE 1
