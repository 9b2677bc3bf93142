// The main window's menu bar and its two hidden popup menus (coupon tree, recipe tree):
// every menu a QMenu and every item a QAction named as the design names them, in the
// design's order. An item runs the window's slot <item>_Click; a menu title runs
// <menu>_Click each time it opens, so the commands can adjust their items.
#include "frmMain.h"

#include "frmAbout.h"
#include "frmTip.h"
#include "ui/modHelp.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QMetaMethod>
#include <QPointer>
#include <QScopeGuard>
#include <QTreeWidget>

namespace {

// Builds the menu bar and the two popups from one static table and routes each click, and each
// opening of a top-level menu, to a window method looked up by name at run time. buildMenus walks
// the table once, uses a row's level to find its parent, and connects signals that carry the row's
// name. RunMenuCommand turns that name into a method signature, finds it in the meta-object and
// runs it, refusing to nest a command inside itself. The names are the only link between table and
// code, so a row and its slot must be renamed together. The short handlers at the end are such
// slots.
enum class MenuKind { Menu, Submenu, Item, Separator };

// One line of the menu table. The strings are literals and none may be null: buildMenus reads the
// shortcut's first character without a null test.
struct MenuRow {
    // Depth in the menu tree: 0 for a top-level menu, 1 for its entries, 2 for the entries of a
    // submenu. It must agree with the kind, since a row of level 0 that is not a Menu would leave
    // buildMenus without a parent to add it to.
    int level;
    MenuKind kind;
    // Becomes the object name and, with "_Click()" appended, the signature of the slot to run.
    // Spelling and case count, so "mnuProductS" needs mnuProductS_Click, with the capital S.
    const char* name;
    // Text shown to the user, where "&" marks the letter used with Alt. The "-" of a separator row
    // is never read.
    const char* caption;
    // Key sequence as text, such as "Ctrl+O"; an empty string means the item gets no shortcut.
    // Only Item rows have it applied.
    const char* shortcut;
};

// Row order is both the display order and the structure: a row belongs to the nearest menu above
// it that is one level up. The first row must be a Menu, and level 2 rows must follow their
// Submenu row, because a level 2 row placed after a plain level 1 item would land in the top-level
// menu without any error. Names should stay unique, as they serve to look up the objects later.
const MenuRow kMenuBar[] = {
    {0, MenuKind::Menu, "mnuFile", "&File", ""},
    {1, MenuKind::Item, "mnuNewItem", "New ..", ""},
    {1, MenuKind::Item, "mnuOpenCookbook", "&Open/New Cookbook", "Ctrl+O"},
    {1, MenuKind::Separator, "sep01", "-", ""},
    {1, MenuKind::Item, "mnuCloseCookbook", "&Close Cookbook", ""},
    {1, MenuKind::Separator, "sep11", "-", ""},
    {1, MenuKind::Submenu, "mnuView", "View", ""},
    {2, MenuKind::Item, "mnuCalendarToday", "&Todays Events", ""},
    {2, MenuKind::Item, "mnuViewExportedFile", "Exported Files", ""},
    {1, MenuKind::Separator, "sep29", "-", ""},
    {1, MenuKind::Item, "mnuReprintLastReport", "Reprint last Report", ""},
    {1, MenuKind::Separator, "sep123", "-", ""},
    {1, MenuKind::Item, "mnuExit", "&Exit", "Ctrl+E"},
    {0, MenuKind::Menu, "mnuCoupons", "&Coupons", ""},
    {1, MenuKind::Item, "mnuEnterCoupon", "&Enter Coupons", "Ctrl+F1"},
    {1, MenuKind::Item, "mnuViewAllCoupons", "&View All Coupons", ""},
    {1, MenuKind::Item, "mnuDelivery", "Delivery Coupons", ""},
    {1, MenuKind::Separator, "sep10", "-", ""},
    {1, MenuKind::Item, "mnuCouponPendingExpirations", "&Pending Expirations", ""},
    {1, MenuKind::Separator, "sep08", "-", ""},
    {1, MenuKind::Item, "mnuCheapMeals", "&Cheap Meals", ""},
    {1, MenuKind::Separator, "sep26", "-", ""},
    {1, MenuKind::Item, "mnuPurgeCoupons", "Purge Expired Coupons", ""},
    {1, MenuKind::Separator, "sep109", "-", ""},
    {1, MenuKind::Item, "mnuPrintCouponList", "&Print Coupon List", ""},
    {0, MenuKind::Menu, "mnuCouponPopup", "CouponPopup", ""},
    {1, MenuKind::Item, "mnuPOPEnterNew", "Enter &New Coupon", ""},
    {1, MenuKind::Item, "mnuPOPDisplayCoupon", "Display &Coupon", ""},
    {1, MenuKind::Item, "mnuPOPEditCoupon", "&Edit Coupon", ""},
    {1, MenuKind::Item, "mnuPOPDeleteCoupon", "Delete Coupon", "Del"},
    {1, MenuKind::Separator, "sep83", "-", ""},
    {1, MenuKind::Item, "mnuFindCouponsFor", "&Show Coupons for ...", ""},
    {1, MenuKind::Item, "mnuRenameManufacturer", "&Rename Manufacturer", ""},
    {1, MenuKind::Item, "mnuDeleteManufacturer", "&Delete Manufacturer", ""},
    {1, MenuKind::Separator, "sep91", "-", ""},
    {1, MenuKind::Item, "mnuPOPShowProducts", "Show Products", ""},
    {1, MenuKind::Separator, "sep25", "-", ""},
    {1, MenuKind::Item, "mnuPOPLaunchPurge", "Launch Coupon Purge", ""},
    {1, MenuKind::Item, "mnuGroupCouponsByCategory", "Group by Category", ""},
    {0, MenuKind::Menu, "mnuProductS", "&Products", ""},
    {1, MenuKind::Item, "mnuEnterProduct", "&Enter a product", ""},
    {1, MenuKind::Submenu, "mnuEditProduct", "E&dit a Product", ""},
    {2, MenuKind::Item, "mnuEditProductDetail", "Edit Product &Detail", ""},
    {2, MenuKind::Item, "mnuEnterProductCost", "Enter Product &Cost", ""},
    {1, MenuKind::Item, "mnuViewAllProducts", "&View All Products", ""},
    {1, MenuKind::Item, "mnuPrintProductList", "Print Product &List", ""},
    {1, MenuKind::Separator, "sep76", "-", ""},
    {1, MenuKind::Item, "mnuProductInventory", "Product &Inventory", ""},
    {1, MenuKind::Item, "mnuPrintInventoryReport", "&Print Inventory List", ""},
    {1, MenuKind::Item, "mnuPrintInventoryWorkSheet", "Print Inventory &Worksheet", ""},
    {1, MenuKind::Separator, "sep072", "-", ""},
    {1, MenuKind::Item, "mnuExportProduct", "E&xport", ""},
    {1, MenuKind::Item, "mnuSynchToPalmDatabase", "&Synch to Palm Database", ""},
    {1, MenuKind::Separator, "sep106", "-", ""},
    {1, MenuKind::Item, "mnuProductSpendingReport", "&Spending Analysis", ""},
    {1, MenuKind::Item, "mnuProductSpendingHistory", "Spending &History", ""},
    {1, MenuKind::Separator, "sep991", "-", ""},
    {1, MenuKind::Item, "mnuProductCostHistory", "Item &Cost History", ""},
    {0, MenuKind::Menu, "mnuCookbooks", "Cook&books", ""},
    {1, MenuKind::Item, "mnuNewCookbook", "&New CookBook", ""},
    {1, MenuKind::Item, "mnuAllCookbooks", "&All Cookbooks", ""},
    {1, MenuKind::Separator, "sep876", "-", ""},
    {1, MenuKind::Item, "mnuMoveRecipies", "&Move Recipies", ""},
    {1, MenuKind::Separator, "sep101", "-", ""},
    {1, MenuKind::Item, "mnuGenerateWebsite", "Generate Website", ""},
    {1, MenuKind::Separator, "sep78", "-", ""},
    {1, MenuKind::Item, "mnuPrintEntireCookbook", "Print &Cookbook", ""},
    {1, MenuKind::Item, "mnuPrintCookbookRecipeList", "Print &RecipeList", ""},
    {0, MenuKind::Menu, "mnuRecipies", "&Recipes", ""},
    {1, MenuKind::Item, "mnuEnterRecipies", "Enter Recipes", ""},
    {1, MenuKind::Item, "mnuViewRecipies", "View All Recipes", ""},
    {1, MenuKind::Item, "mnuRemoveErrors", "Remove Errors", ""},
    {1, MenuKind::Item, "mnuImportRecipies", "&Import Recipes", ""},
    {1, MenuKind::Item, "mnuEditRecipeCookbook", "Edit Cookbooks", ""},
    {1, MenuKind::Separator, "sep02", "-", ""},
    {1, MenuKind::Item, "mnuRecStyles", "&Styles", ""},
    {1, MenuKind::Item, "mnuCourseMapping", "&Course Mapping", ""},
    {1, MenuKind::Submenu, "mnuRecipeMeasurements", "&Recipe Measurements", ""},
    {2, MenuKind::Item, "mnuEditMeasureAbbreviations", "&Edit Abbreviations", ""},
    {2, MenuKind::Item, "mnuEditConversionConstants", "Edit &Conversion Constants", ""},
    {2, MenuKind::Item, "mnuConvertmeasurements", "&Convert Measurements", ""},
    {1, MenuKind::Separator, "sep07", "-", ""},
    {1, MenuKind::Submenu, "mnuFindRecipe", "Find Recipe", ""},
    {2, MenuKind::Item, "mnuPOPSearchCurrentCookbook", "&Search the Current Cookbook", ""},
    {2, MenuKind::Item, "mnuPOPRecipeAdvancedSearch", "&Advanced Search of Database", ""},
    {2, MenuKind::Item, "mnuSearchRecipeCenter", "Search Recipe Center Ho&mepage", ""},
    {2, MenuKind::Separator, "sep1010", "-", ""},
    {2, MenuKind::Item, "mnuBrowseRecipePhoto", "&Browse by Photo", ""},
    {1, MenuKind::Submenu, "mnuSuggetRecipes", "Suggest A Recipe", ""},
    {2, MenuKind::Item, "mnuSuggestUsingInventory", "Using current Inventory ...", ""},
    {2, MenuKind::Item, "mnuSuggetARecipe", "Using Preferences ...", ""},
    {1, MenuKind::Separator, "sep03", "-", ""},
    {1, MenuKind::Item, "mnuCrossRecWithCoupons", "Cross Recipes with Coupons", ""},
    {1, MenuKind::Separator, "sep05", "-", ""},
    {1, MenuKind::Item, "mnuImportImages", "Import Images", ""},
    {1, MenuKind::Separator, "sep74", "-", ""},
    {1, MenuKind::Item, "mnuRecipeComparaisons", "View Recipe Comparisons", ""},
    {1, MenuKind::Item, "mnuClearRecipeComparasions", "Clear All Comparasions", ""},
    {1, MenuKind::Separator, "sep19", "-", ""},
    {1, MenuKind::Item, "mnuExportRecipies", "E&xport Recipe(s)", ""},
    {1, MenuKind::Separator, "sep99", "-", ""},
    {1, MenuKind::Item, "mnuIngredientSubstitutions", "Ingredient Substitutions", ""},
    {1, MenuKind::Item, "mnuBartendersGuide", "Bartender's &Guide", ""},
    {0, MenuKind::Menu, "mnuMeals", "&Meals", ""},
    {1, MenuKind::Item, "mnuViewMeals", "&View Current", ""},
    {1, MenuKind::Item, "mnuNewMeal", "&New Meal", "Ctrl+M"},
    {1, MenuKind::Separator, "sep21", "-", ""},
    {1, MenuKind::Item, "mnuViewRecipePrefs", "View Recipe Preferences", ""},
    {1, MenuKind::Separator, "sep28", "-", ""},
    {1, MenuKind::Item, "mnuCreateCalendar", "Create Calendar", ""},
    {1, MenuKind::Item, "mnuExportToCalendarInOutlook", "Export to Outlook Calendar", ""},
    {1, MenuKind::Separator, "sep233", "-", ""},
    {1, MenuKind::Item, "mnuPurgeExpiredMeals", "Purge Expired", ""},
    {1, MenuKind::Separator, "sep989", "-", ""},
    {1, MenuKind::Item, "mnuMealCategories", "Setup Categories", ""},
    {0, MenuKind::Menu, "mnuShoppingList", "&Lists", ""},
    {1, MenuKind::Item, "mnuGenerateList", "&Generate List", "Ctrl+G"},
    {1, MenuKind::Item, "mnuRecurringLists", "&Recurring Lists", ""},
    {1, MenuKind::Item, "mnuViewCurrent", "&View Current ", ""},
    {1, MenuKind::Item, "mnuSearchShoppingList", "&Search Lists for Item", ""},
    {1, MenuKind::Separator, "sep09", "-", ""},
    {1, MenuKind::Item, "mnuEnterListItem", "Enter New Shopping List", ""},
    {1, MenuKind::Item, "mnuEditList", "Edit Shopping List", ""},
    {1, MenuKind::Separator, "sep44", "-", ""},
    {1, MenuKind::Item, "mnuEditCurrentList", "Edit Current List", ""},
    {1, MenuKind::Submenu, "mnuPrintCurrentList", "Print Current List", ""},
    {2, MenuKind::Item, "mnuListByCategory", "Print List sorted by &Category", ""},
    {2, MenuKind::Separator, "sep124", "-", ""},
    {2, MenuKind::Item, "mnuListByStore", "Print List arranged for a &Store", ""},
    {2, MenuKind::Item, "mnuPrintListForAllStores", "Print List for all Stores", ""},
    {1, MenuKind::Item, "mnuEditCustomLayout", "Edit Custom Layout", ""},
    {1, MenuKind::Item, "mnuFaxShoppingList", "&Fax List to the Store", ""},
    {1, MenuKind::Separator, "sep216", "-", ""},
    {1, MenuKind::Item, "mnuExportCurrentShoppingList", "&Export Shopping List", ""},
    {1, MenuKind::Item, "mnuSynchList", "Snych Shopping List", ""},
    {1, MenuKind::Item, "mnuImportShoppingList", "&Import List", ""},
    {1, MenuKind::Separator, "sep333", "-", ""},
    {1, MenuKind::Item, "mnuEnterListData", "Enter Purchased List Info", ""},
    {0, MenuKind::Menu, "mnuStores", "&Stores", ""},
    {1, MenuKind::Item, "mnuAddNewStore", "&Add New Store", ""},
    {1, MenuKind::Item, "mnuSetupStoreIsles", "&Setup Store Isles", ""},
    {1, MenuKind::Separator, "sep90", "-", ""},
    {1, MenuKind::Item, "mnuImportStoreMap", "&Import Store Map", ""},
    {1, MenuKind::Item, "mnuExportStoreMap", "&Export Store Map", ""},
    {1, MenuKind::Separator, "sep909", "-", ""},
    {1, MenuKind::Item, "mnuDisplayAllStores", "&Display Stores", ""},
    {1, MenuKind::Separator, "sep56", "-", ""},
    {1, MenuKind::Item, "mnuEnterItemCategories", "Enter Item Categories", ""},
    {1, MenuKind::Separator, "sep055", "-", ""},
    {1, MenuKind::Item, "mnuPrintStoreLayout", "Print Store Layout", ""},
    {0, MenuKind::Menu, "mnuMessages", "M&essage", ""},
    {1, MenuKind::Item, "mnuMessageDisplay", "Display", ""},
    {1, MenuKind::Separator, "sep65", "-", ""},
    {1, MenuKind::Item, "mnuNewMassage", "&New Message", ""},
    {1, MenuKind::Item, "mnuEditMessage", "&Edit Message", ""},
    {1, MenuKind::Item, "mnuDeleteMessage", "&Delete Message", ""},
    {1, MenuKind::Item, "mnuPrintMessage", "&Print Message", ""},
    {1, MenuKind::Item, "mnuPurgeMessages", "P&urge Messages", ""},
    {1, MenuKind::Item, "mnuExportMessageToOutlook", "&Export Event", ""},
    {0, MenuKind::Menu, "mnuNutrition", "&Nutrition", ""},
    {1, MenuKind::Item, "mnuFindItemNutrition", "&Find Item", ""},
    {1, MenuKind::Item, "mnuDisplayNutrition", "&Display Entire List", ""},
    {1, MenuKind::Item, "mnuEnterNutritionItem", "&Enter Item", ""},
    {1, MenuKind::Separator, "sep102", "-", ""},
    {1, MenuKind::Item, "mnuGetItemInformation", "&Get Nutrition Information", ""},
    {0, MenuKind::Menu, "mnuOptions", "&Options", ""},
    {1, MenuKind::Item, "mnuOptionGeneral", "&General Settings", "F2"},
    {1, MenuKind::Item, "mnuSystemDisplay", "&System Display", ""},
    {1, MenuKind::Separator, "sep24", "-", ""},
    {1, MenuKind::Item, "mnuPrinterSetup", "&Printer Setup", ""},
    {0, MenuKind::Menu, "mnuHelp", "&Help", ""},
    {1, MenuKind::Item, "mnuHelpContents", "&Contents", ""},
    {1, MenuKind::Item, "mnuHelpSearch", "&Search", ""},
    {1, MenuKind::Item, "mnuTipODay", "&Tip of the Day", ""},
    {1, MenuKind::Item, "mnuAddMyTip", "Add &My Tip", ""},
    {1, MenuKind::Item, "mnuAbout", "&About", ""},
    {1, MenuKind::Separator, "sep23", "-", ""},
    {1, MenuKind::Item, "mnuPantrovaInternet", "Pantrova &Website", "Ctrl+W"},
    {1, MenuKind::Item, "mnuCheckForUpdates", "Check For &Updates", ""},
    {0, MenuKind::Menu, "mnuPopupRecipies", "PopupRecipies", ""},
    {1, MenuKind::Item, "mnuPOPDisplayRecipie", "Display Recipie", ""},
    {1, MenuKind::Item, "mnuPOPEditRecipie", "Edit Recipie", ""},
    {1, MenuKind::Item, "mnuPOPRenameRecipie", "Rename Recipie", ""},
    {1, MenuKind::Item, "mnuPOPDeleteRecipie", "Delete Recipie", ""},
    {1, MenuKind::Item, "mnuPOPAddRecipeCategory", "Add/Remove Category", ""},
    {1, MenuKind::Separator, "sep89", "-", ""},
    {1, MenuKind::Item, "mnuPOPFindRecipie", "Find Recipie/Category", ""},
    {1, MenuKind::Item, "mnuPOPExpandView", "Expand View", ""},
    {1, MenuKind::Separator, "sep22", "-", ""},
    {1, MenuKind::Item, "mnuPOPPrintRecipie", "Print", ""},
    {1, MenuKind::Item, "mnuPOPPrintPreview", "Print Preview", ""},
    {1, MenuKind::Separator, "sep95", "-", ""},
    {1, MenuKind::Item, "mnuPOPToggleFavorite", "Toggle Favorite", ""},
    {1, MenuKind::Item, "mnuPOPDisplayFavorites", "Display Favorites", ""},
    {1, MenuKind::Item, "mnuPOPAddRecipeToComparison", "Toggle Comparison", ""},
    {1, MenuKind::Separator, "sep45", "-", ""},
    {1, MenuKind::Item, "mnuPOPRecipieAddToShopList", "Add to Shopping List ...", ""},
    {1, MenuKind::Item, "mnuFindRecipeCoupon", "Find Coupon", ""},
    {1, MenuKind::Separator, "sep94", "-", ""},
    {1, MenuKind::Item, "mnuPOPShowRecipesInCategory", "Show Recipes in Category", ""},
    {1, MenuKind::Item, "mnuGetRecipeNutrition", "Get &Recipe Information", ""},
    {1, MenuKind::Item, "mnuRecipeCostInformation", "Show Recipe Cost Information", ""},
};

// The two top-level menus that stay off the bar. The test is by exact name, so renaming either row
// in the table without changing it here would put that popup on the menu bar as an ordinary menu.
bool isHiddenPopup(const QString& name) {
    return name == QLatin1String("mnuCouponPopup") || name == QLatin1String("mnuPopupRecipies");
}

}  // namespace

// Runs once, from buildFrameServices, and needs tvCoupons to exist already, because its last step
// attaches an action to that tree. A second call would add a second set of menus with the same
// names.
void frmMain::buildMenus() {
    // QMainWindow creates the bar on the first call to menuBar() if it has none yet, so no
    // separate construction is needed.
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("MenuBar"));
    QList<QMenu*> open;  // the menu at each nesting level of the row being added
    for (const MenuRow& row : kMenuBar) {
        const QString name = QString::fromLatin1(row.name);
        const QString caption = QString::fromUtf8(row.caption);
        if (row.kind == MenuKind::Menu) {
            // The window is given as parent because QMenuBar::addMenu does not take ownership of a
            // menu passed to it, and the two popups are never added to the bar at all.
            auto* menu = new QMenu(caption, this);
            menu->setObjectName(name);
            // The menu and its action share one name, so either can be found by type and name. The
            // action is what has to be enabled, disabled or hidden to change the menu's title, as
            // the meal list commands do with menuAction().
            menu->menuAction()->setObjectName(name);
            if (isHiddenPopup(name))
                menu->menuAction()->setVisible(false);  // shown only as its pane's popup
            else
                bar->addMenu(menu);
            // aboutToShow is emitted before the menu appears and the call is direct, so what the
            // command changes is already visible in this opening. The popups are connected too.
            // The lambda copies the name, since the loop variable is gone by the time it runs. The
            // result is dropped: a menu with no matching slot simply opens.
            connect(menu, &QMenu::aboutToShow, this, [this, name] { RunMenuCommand(name); });
            // Starts the nesting afresh, which drops any submenu left over from the previous
            // top-level menu. Popups pass here as well, so their items are built exactly like
            // those of the bar.
            open = {menu};
            continue;
        }
        while (open.size() > row.level) open.removeLast();
        // After the trimming, the last entry is the row's parent. For example, after mnuView the
        // list is {mnuFile, mnuView}; mnuCalendarToday has level 2, nothing is removed and it goes
        // into mnuView. The next level 1 row, sep29, finds two entries, removes mnuView and goes
        // into mnuFile.
        QMenu* parent = open.last();
        switch (row.kind) {
        case MenuKind::Submenu: {
            // This overload creates the submenu as a child of its parent menu, so it needs no
            // owner of its own. Unlike the top-level menus it gets no aboutToShow connection, and
            // opening it runs no command.
            QMenu* sub = parent->addMenu(caption);
            sub->setObjectName(name);
            sub->menuAction()->setObjectName(name);
            // Makes the submenu the parent of the level 2 rows that follow; the first row of a
            // lower level takes it off again.
            open << sub;
            break;
        }
        case MenuKind::Separator:
            // Separators are actions too, and the name lets one be found like an item.
            parent->addSeparator()->setObjectName(name);
            break;
        case MenuKind::Item: {
            QAction* item = parent->addAction(caption);
            item->setObjectName(name);
            // Tests for the terminating zero of an empty string, so most items keep no key
            // sequence. The shortcut triggers the same signal as a click and thus takes the same
            // path through RunMenuCommand.
            if (row.shortcut[0]) item->setShortcut(QKeySequence(QString::fromLatin1(row.shortcut)));
            // The checked state that triggered passes is ignored. As with the menus, a false
            // result is dropped, so an item whose slot does not exist can be clicked and does
            // nothing.
            connect(item, &QAction::triggered, this, [this, name] { RunMenuCommand(name); });
            break;
        }
        // Not reached, since these rows were dealt with before the switch; the case keeps every
        // kind listed.
        case MenuKind::Menu:
            break;
        }
    }
    // The coupon popup's Delete key works where the popup belongs: in the coupon tree.
    if (QAction* del = MenuItem(QStringLiteral("mnuPOPDeleteCoupon"))) {
        // With the default window-wide context, Delete pressed while another pane has the focus
        // would start deleting a coupon. The widget context limits the key to widgets that carry
        // the action and have the focus.
        del->setShortcutContext(Qt::WidgetShortcut);
        // The tree has to carry the action itself, because the popup it was created in is not the
        // focused widget when the key is pressed. Ownership stays with the popup menu.
        tvCoupons->addAction(del);
    }
}

// Runs the slot belonging to a menu or item name. True means that the slot exists, even when the
// call was skipped because the command is already running; it says nothing about whether the
// command succeeded. False means there is no such method.
bool frmMain::RunMenuCommand(const QString& itemName) {
    // For "mnuAbout" this gives "mnuAbout_Click()". The text must match the normalized signature
    // exactly, so a slot that takes parameters would not be found.
    const QByteArray signature = (itemName + QStringLiteral("_Click()")).toLatin1();
    // Finds only methods known to the meta-object, that is, slots, signals and invokable methods.
    // A plain member function of the right name gives -1.
    const int index = metaObject()->indexOfMethod(signature.constData());
    if (index < 0) return false;
    // A command asked for again while it runs (its window's opening lets events through) does
    // not run a second time inside itself: the one run opens the one window.
    if (m_runningCommands.contains(itemName)) return true;
    // The set holds names rather than a single flag, so one command may still start a different
    // one while it runs.
    m_runningCommands.insert(itemName);
    // Removes the name however the slot ends, by return or by exception. A name left behind would
    // make every later call return true without doing anything. The guard keeps its own copy of
    // the name, so it does not depend on the caller's string.
    const auto done = qScopeGuard([this, itemName] { m_runningCommands.remove(itemName); });
    // The direct connection makes the slot finish before this call returns, so the name stays in
    // the set for the whole run. A queued call would let the guard remove it before the slot had
    // even started.
    metaObject()->method(index).invoke(this, Qt::DirectConnection);
    return true;
}

// Contents and Search use the same call and differ only in the first argument, -2 here and -1 for
// Search, so the two values must stay distinct.
void frmMain::mnuHelpContents_Click() { modHelp::ShowHelpTopic(-2, this); }

void frmMain::mnuHelpSearch_Click() { modHelp::ShowHelpTopic(-1, this); }

void frmMain::mnuTipODay_Click() { frmTip::Open(this); }

void frmMain::mnuAbout_Click() {
    // One About window at a time, shown without the opening effect.
    static QPointer<frmAbout> about;
    // The QPointer turns null by itself when the window is deleted, so a click after closing
    // builds a new one, while a click with the window open reuses it. RunMenuCommand's own check
    // does not cover this case: show() returns at once, so the command is no longer running when
    // the second click comes.
    if (!about) {
        about = new frmAbout(this);
        // Closing normally only hides a widget. This deletes it, which is what resets the pointer;
        // a plain static pointer would be left dangling here.
        about->setAttribute(Qt::WA_DeleteOnClose);
    }
    about->show();
    // For a window that is already open show() changes nothing, so these two calls bring it to the
    // front and ask for the keyboard focus.
    about->raise();
    about->activateWindow();
}
