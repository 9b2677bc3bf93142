#pragma once
// The pictures beside thirty items of the main window's menu bar.
#include <QString>

class frmMain;

namespace modMenuIcons {
struct MenuIconRow {
    int menu;          // index of the menu in the bar, 0 = "&File" ... 11 = "&Help"
    int position;      // item position in that menu, from 0, separators included
    const char* item;  // the item expected there
    const char* key;   // picture key in the image list ilmenu
};
// The rows in the order they are attached.
const MenuIconRow* IconTable(int* count);

// Attaches the pictures once, at the end of start-up. Positions that hold a separator or a
// submenu, or lie beyond their menu's end, get nothing.
void SetMenuIcons(frmMain* window);
}  // namespace modMenuIcons
