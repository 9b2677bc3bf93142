// Commands of the main window's menus.
#include "shell/frmMain.h"

void frmMain::mnuExit_Click() {
    // Seam: due reminders are shown by the message commands when they arrive.
}

void frmMain::mnuCheckForUpdates_Click() {
    // Seam: the update check arrives with the exchange commands.
}
