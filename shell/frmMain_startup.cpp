// Start-up upkeep and the filling of the panes; the steps after the splash closes.
#include "frmMain.h"

void frmMain::RunStartupUpkeepAndFill() {
    // Seam: the upkeep and pane-filling steps arrive with the panes.
}

void frmMain::RunClosingStartupSteps() {
    // Seam: menu icons, tip window and coupon purge window arrive with their windows.
}
