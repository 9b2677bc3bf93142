// Layout of the main window, its toolbar and menu pictures.
#include "frmMain.h"

void frmMain::ResetOverView() {}
void frmMain::SetMenuIcons() {}
