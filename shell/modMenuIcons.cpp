/*
 * Puts pictures on the main window's menu items from a fixed table. Each row finds its item by two
 * numbers counted from 0, the menu's place in the bar and the item's place in that menu, and names
 * the picture by key. SetMenuIcons does not use the item name in the row, so adding, moving or
 * hiding a menu or item calls for new numbers in the table.
 */
#include "modMenuIcons.h"

#include "frmMain.h"
#include "ui/modIcons.h"
#include "platform/views/imagelist.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace modMenuIcons {

namespace {
// clang-format off
const MenuIconRow kRows[] = {
    {0, 0, "mnuNewItem", "New"},
    {0, 1, "mnuOpenCookbook", "OpenCookbook"},
    {1, 0, "mnuEnterCoupon", "NewCoupon"},
    {1, 2, "mnuDelivery", "DeliveryB"},
    {1, 6, "mnuCheapMeals", "CheapMeal"},
    {1, 8, "mnuPurgeCoupons", "Delete"},
    {2, 0, "mnuEnterProduct", "Product"},
    {2, 5, "mnuProductInventory", "Inventory"},
    {3, 3, "mnuMoveRecipies", "MoveRecipes"},
    {3, 5, "mnuGenerateWebsite", "GenerateWebsite"},
    {4, 0, "mnuEnterRecipies", "Recipe"},
    {4, 2, "mnuRemoveErrors", "Delete"},
    {4, 6, "mnuRecStyles", "RecipeStyle"},
    {4, 7, "mnuCourseMapping", "CourseMapping"},
    {4, 13, "mnuCrossRecWithCoupons", "RecipeCoupon"},
    {4, 15, "mnuImportImages", "Photo"},
    {4, 18, "mnuClearRecipeComparasions", "Photo"},
    {5, 5, "mnuCreateCalendar", "Calendar"},
    {5, 10, "mnuMealCategories", "MealCategory"},
    {6, 1, "mnuRecurringLists", "ShopListRecurring"},
    {6, 3, "mnuSearchShoppingList", "Find"},
    {6, 5, "mnuEnterListItem", "ShopList"},
    {6, 6, "mnuEditList", "ShopListEdit"},
    {9, 0, "mnuFindItemNutrition", "Nutrition"},
    {10, 0, "mnuOptionGeneral", "GenSetup"},
    {10, 1, "mnuSystemDisplay", "SysSetup"},
    {10, 3, "mnuPrinterSetup", "PrinterSetup"},
    {11, 0, "mnuHelpContents", "Contents"},
    {11, 1, "mnuHelpSearch", "TipODay"},
    {11, 6, "mnuPantrovaInternet", "Web"},
};
// clang-format on

// The menus of the bar, in bar order; the hidden popup menus are not in the bar.
QList<QMenu*> barMenus(frmMain* window) {
    QList<QMenu*> menus;
    // Hidden menus are not counted, so hiding one moves every later menu down by one number.
    for (QAction* a : window->menuBar()->actions())
        if (a->menu() && a->isVisible()) menus << a->menu();
    return menus;
}
}  // namespace

const MenuIconRow* IconTable(int* count) {
    // The count is optional; the returned table is static and must not be freed.
    if (count) *count = int(std::size(kRows));
    return kRows;
}

void SetMenuIcons(frmMain* window) {
    if (!window) return;
    const QList<QMenu*> menus = barMenus(window);
    const ImageList& pictures = modIcons::ilmenu();
    for (const MenuIconRow& row : kRows) {
        if (row.menu >= menus.size()) continue;
        // Separators are actions too and take up a position: row {1, 2} means the third entry of
        // the second menu, lines included.
        const QList<QAction*> items = menus.at(row.menu)->actions();
        if (row.position >= items.size()) continue;
        QAction* item = items.at(row.position);
        // Where a row lands on a separator or a submenu, that entry stays without a picture.
        if (item->isSeparator() || item->menu()) continue;
        // A key missing from the image list raises its error in the start-up that called this.
        item->setIcon(pictures.Icon(QString::fromLatin1(row.key)));
        // Set on each item because it overrides an application-wide choice to hide menu icons.
        item->setIconVisibleInMenu(true);
    }
}

}  // namespace modMenuIcons
