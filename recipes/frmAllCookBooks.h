#pragma once
// SEAM, waiting for its owner (the cookbook dialog): the main window's File menu opens it.
// The real window replaces this file.
class QWidget;

class frmAllCookBooks {
public:
    // The opening effect at EXPLODE_RATE, then shown modeless without an owner window.
    static void ShowWindow() {}
};
#define PANTROVA_SEAM_FRMALLCOOKBOOKS 1
