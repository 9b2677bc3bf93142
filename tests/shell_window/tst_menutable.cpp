// The built menus against the design's table: every menu, submenu, item and separator in
// order with its name, caption, shortcut and nesting, and the states items start in.
#include "shell/frmMain.h"
#include "tests/support/testenv.h"
#include "tests/support/testregistry.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

namespace {

// Checks the main window's menus by flattening both sides to text. The table rows and the live
// menus pass through the same one-line formatter, and the two string lists are compared position
// by position, so order and nesting count as much as wording. The live side comes from looking up
// each top-level menu by name and recursing through its actions. A second test reads the same
// table again to check which menus are visible and which entries are enabled in a fresh window.
struct Row {
    // Nesting depth: 0 for a top-level menu, 1 for its direct entries, 2 for entries of a submenu.
    // A row belongs to the nearest row above it with a smaller level, so moving a row can change
    // its parent.
    int level;
    // Compared as plain text, so the spelling must match the literals that walk() and
    // menusAsDesigned() write. "menu" goes with level 0, while a nested menu is "sub".
    const char* kind;  // menu, sub, item, sep
    // The Qt object name, used both in the comparison and as the lookup key for Menu() and
    // MenuItem(). Odd spellings such as mnuSuggetRecipes must therefore match the window's names
    // exactly.
    const char* name;
    // Includes the & that marks the mnemonic letter, and spaces count: "&View Current " needs its
    // trailing blank. Separators carry "-".
    const char* caption;
    // Qt's portable key text, such as "Ctrl+F1" or "Del", and empty when there is none. Rows for
    // menus, submenus and separators must leave it empty, because the built side writes an empty
    // string for them.
    const char* shortcut;
};

// Transcribed from the design, rows in menu order; popups that never show on the bar included.
const Row kTable[] = {
    {0, "menu", "mnuFile", "&File", ""},
    {1, "item", "mnuNewItem", "New ..", ""},
    {1, "item", "mnuOpenCookbook", "&Open/New Cookbook", "Ctrl+O"},
    {1, "sep", "sep01", "-", ""},
    {1, "item", "mnuCloseCookbook", "&Close Cookbook", ""},
    {1, "sep", "sep11", "-", ""},
    {1, "sub", "mnuView", "View", ""},
    {2, "item", "mnuCalendarToday", "&Todays Events", ""},
    {2, "item", "mnuViewExportedFile", "Exported Files", ""},
    {1, "sep", "sep29", "-", ""},
    {1, "item", "mnuReprintLastReport", "Reprint last Report", ""},
    {1, "sep", "sep123", "-", ""},
    {1, "item", "mnuExit", "&Exit", "Ctrl+E"},
    {0, "menu", "mnuCoupons", "&Coupons", ""},
    {1, "item", "mnuEnterCoupon", "&Enter Coupons", "Ctrl+F1"},
    {1, "item", "mnuViewAllCoupons", "&View All Coupons", ""},
    {1, "item", "mnuDelivery", "Delivery Coupons", ""},
    {1, "sep", "sep10", "-", ""},
    {1, "item", "mnuCouponPendingExpirations", "&Pending Expirations", ""},
    {1, "sep", "sep08", "-", ""},
    {1, "item", "mnuCheapMeals", "&Cheap Meals", ""},
    {1, "sep", "sep26", "-", ""},
    {1, "item", "mnuPurgeCoupons", "Purge Expired Coupons", ""},
    {1, "sep", "sep109", "-", ""},
    {1, "item", "mnuPrintCouponList", "&Print Coupon List", ""},
    {0, "menu", "mnuCouponPopup", "CouponPopup", ""},
    {1, "item", "mnuPOPEnterNew", "Enter &New Coupon", ""},
    {1, "item", "mnuPOPDisplayCoupon", "Display &Coupon", ""},
    {1, "item", "mnuPOPEditCoupon", "&Edit Coupon", ""},
    {1, "item", "mnuPOPDeleteCoupon", "Delete Coupon", "Del"},
    {1, "sep", "sep83", "-", ""},
    {1, "item", "mnuFindCouponsFor", "&Show Coupons for ...", ""},
    {1, "item", "mnuRenameManufacturer", "&Rename Manufacturer", ""},
    {1, "item", "mnuDeleteManufacturer", "&Delete Manufacturer", ""},
    {1, "sep", "sep91", "-", ""},
    {1, "item", "mnuPOPShowProducts", "Show Products", ""},
    {1, "sep", "sep25", "-", ""},
    {1, "item", "mnuPOPLaunchPurge", "Launch Coupon Purge", ""},
    {1, "item", "mnuGroupCouponsByCategory", "Group by Category", ""},
    {0, "menu", "mnuProductS", "&Products", ""},
    {1, "item", "mnuEnterProduct", "&Enter a product", ""},
    {1, "sub", "mnuEditProduct", "E&dit a Product", ""},
    {2, "item", "mnuEditProductDetail", "Edit Product &Detail", ""},
    {2, "item", "mnuEnterProductCost", "Enter Product &Cost", ""},
    {1, "item", "mnuViewAllProducts", "&View All Products", ""},
    {1, "item", "mnuPrintProductList", "Print Product &List", ""},
    {1, "sep", "sep76", "-", ""},
    {1, "item", "mnuProductInventory", "Product &Inventory", ""},
    {1, "item", "mnuPrintInventoryReport", "&Print Inventory List", ""},
    {1, "item", "mnuPrintInventoryWorkSheet", "Print Inventory &Worksheet", ""},
    {1, "sep", "sep072", "-", ""},
    {1, "item", "mnuExportProduct", "E&xport", ""},
    {1, "item", "mnuSynchToPalmDatabase", "&Synch to Palm Database", ""},
    {1, "sep", "sep106", "-", ""},
    {1, "item", "mnuProductSpendingReport", "&Spending Analysis", ""},
    {1, "item", "mnuProductSpendingHistory", "Spending &History", ""},
    {1, "sep", "sep991", "-", ""},
    {1, "item", "mnuProductCostHistory", "Item &Cost History", ""},
    {0, "menu", "mnuCookbooks", "Cook&books", ""},
    {1, "item", "mnuNewCookbook", "&New CookBook", ""},
    {1, "item", "mnuAllCookbooks", "&All Cookbooks", ""},
    {1, "sep", "sep876", "-", ""},
    {1, "item", "mnuMoveRecipies", "&Move Recipies", ""},
    {1, "sep", "sep101", "-", ""},
    {1, "item", "mnuGenerateWebsite", "Generate Website", ""},
    {1, "sep", "sep78", "-", ""},
    {1, "item", "mnuPrintEntireCookbook", "Print &Cookbook", ""},
    {1, "item", "mnuPrintCookbookRecipeList", "Print &RecipeList", ""},
    {0, "menu", "mnuRecipies", "&Recipes", ""},
    {1, "item", "mnuEnterRecipies", "Enter Recipes", ""},
    {1, "item", "mnuViewRecipies", "View All Recipes", ""},
    {1, "item", "mnuRemoveErrors", "Remove Errors", ""},
    {1, "item", "mnuImportRecipies", "&Import Recipes", ""},
    {1, "item", "mnuEditRecipeCookbook", "Edit Cookbooks", ""},
    {1, "sep", "sep02", "-", ""},
    {1, "item", "mnuRecStyles", "&Styles", ""},
    {1, "item", "mnuCourseMapping", "&Course Mapping", ""},
    {1, "sub", "mnuRecipeMeasurements", "&Recipe Measurements", ""},
    {2, "item", "mnuEditMeasureAbbreviations", "&Edit Abbreviations", ""},
    {2, "item", "mnuEditConversionConstants", "Edit &Conversion Constants", ""},
    {2, "item", "mnuConvertmeasurements", "&Convert Measurements", ""},
    {1, "sep", "sep07", "-", ""},
    {1, "sub", "mnuFindRecipe", "Find Recipe", ""},
    {2, "item", "mnuPOPSearchCurrentCookbook", "&Search the Current Cookbook", ""},
    {2, "item", "mnuPOPRecipeAdvancedSearch", "&Advanced Search of Database", ""},
    {2, "item", "mnuSearchRecipeCenter", "Search Recipe Center Ho&mepage", ""},
    {2, "sep", "sep1010", "-", ""},
    {2, "item", "mnuBrowseRecipePhoto", "&Browse by Photo", ""},
    {1, "sub", "mnuSuggetRecipes", "Suggest A Recipe", ""},
    {2, "item", "mnuSuggestUsingInventory", "Using current Inventory ...", ""},
    {2, "item", "mnuSuggetARecipe", "Using Preferences ...", ""},
    {1, "sep", "sep03", "-", ""},
    {1, "item", "mnuCrossRecWithCoupons", "Cross Recipes with Coupons", ""},
    {1, "sep", "sep05", "-", ""},
    {1, "item", "mnuImportImages", "Import Images", ""},
    {1, "sep", "sep74", "-", ""},
    {1, "item", "mnuRecipeComparaisons", "View Recipe Comparisons", ""},
    {1, "item", "mnuClearRecipeComparasions", "Clear All Comparasions", ""},
    {1, "sep", "sep19", "-", ""},
    {1, "item", "mnuExportRecipies", "E&xport Recipe(s)", ""},
    {1, "sep", "sep99", "-", ""},
    {1, "item", "mnuIngredientSubstitutions", "Ingredient Substitutions", ""},
    {1, "item", "mnuBartendersGuide", "Bartender's &Guide", ""},
    {0, "menu", "mnuMeals", "&Meals", ""},
    {1, "item", "mnuViewMeals", "&View Current", ""},
    {1, "item", "mnuNewMeal", "&New Meal", "Ctrl+M"},
    {1, "sep", "sep21", "-", ""},
    {1, "item", "mnuViewRecipePrefs", "View Recipe Preferences", ""},
    {1, "sep", "sep28", "-", ""},
    {1, "item", "mnuCreateCalendar", "Create Calendar", ""},
    {1, "item", "mnuExportToCalendarInOutlook", "Export to Outlook Calendar", ""},
    {1, "sep", "sep233", "-", ""},
    {1, "item", "mnuPurgeExpiredMeals", "Purge Expired", ""},
    {1, "sep", "sep989", "-", ""},
    {1, "item", "mnuMealCategories", "Setup Categories", ""},
    {0, "menu", "mnuShoppingList", "&Lists", ""},
    {1, "item", "mnuGenerateList", "&Generate List", "Ctrl+G"},
    {1, "item", "mnuRecurringLists", "&Recurring Lists", ""},
    {1, "item", "mnuViewCurrent", "&View Current ", ""},
    {1, "item", "mnuSearchShoppingList", "&Search Lists for Item", ""},
    {1, "sep", "sep09", "-", ""},
    {1, "item", "mnuEnterListItem", "Enter New Shopping List", ""},
    {1, "item", "mnuEditList", "Edit Shopping List", ""},
    {1, "sep", "sep44", "-", ""},
    {1, "item", "mnuEditCurrentList", "Edit Current List", ""},
    {1, "sub", "mnuPrintCurrentList", "Print Current List", ""},
    {2, "item", "mnuListByCategory", "Print List sorted by &Category", ""},
    {2, "sep", "sep124", "-", ""},
    {2, "item", "mnuListByStore", "Print List arranged for a &Store", ""},
    {2, "item", "mnuPrintListForAllStores", "Print List for all Stores", ""},
    {1, "item", "mnuEditCustomLayout", "Edit Custom Layout", ""},
    {1, "item", "mnuFaxShoppingList", "&Fax List to the Store", ""},
    {1, "sep", "sep216", "-", ""},
    {1, "item", "mnuExportCurrentShoppingList", "&Export Shopping List", ""},
    {1, "item", "mnuSynchList", "Snych Shopping List", ""},
    {1, "item", "mnuImportShoppingList", "&Import List", ""},
    {1, "sep", "sep333", "-", ""},
    {1, "item", "mnuEnterListData", "Enter Purchased List Info", ""},
    {0, "menu", "mnuStores", "&Stores", ""},
    {1, "item", "mnuAddNewStore", "&Add New Store", ""},
    {1, "item", "mnuSetupStoreIsles", "&Setup Store Isles", ""},
    {1, "sep", "sep90", "-", ""},
    {1, "item", "mnuImportStoreMap", "&Import Store Map", ""},
    {1, "item", "mnuExportStoreMap", "&Export Store Map", ""},
    {1, "sep", "sep909", "-", ""},
    {1, "item", "mnuDisplayAllStores", "&Display Stores", ""},
    {1, "sep", "sep56", "-", ""},
    {1, "item", "mnuEnterItemCategories", "Enter Item Categories", ""},
    {1, "sep", "sep055", "-", ""},
    {1, "item", "mnuPrintStoreLayout", "Print Store Layout", ""},
    {0, "menu", "mnuMessages", "M&essage", ""},
    {1, "item", "mnuMessageDisplay", "Display", ""},
    {1, "sep", "sep65", "-", ""},
    {1, "item", "mnuNewMassage", "&New Message", ""},
    {1, "item", "mnuEditMessage", "&Edit Message", ""},
    {1, "item", "mnuDeleteMessage", "&Delete Message", ""},
    {1, "item", "mnuPrintMessage", "&Print Message", ""},
    {1, "item", "mnuPurgeMessages", "P&urge Messages", ""},
    {1, "item", "mnuExportMessageToOutlook", "&Export Event", ""},
    {0, "menu", "mnuNutrition", "&Nutrition", ""},
    {1, "item", "mnuFindItemNutrition", "&Find Item", ""},
    {1, "item", "mnuDisplayNutrition", "&Display Entire List", ""},
    {1, "item", "mnuEnterNutritionItem", "&Enter Item", ""},
    {1, "sep", "sep102", "-", ""},
    {1, "item", "mnuGetItemInformation", "&Get Nutrition Information", ""},
    {0, "menu", "mnuOptions", "&Options", ""},
    {1, "item", "mnuOptionGeneral", "&General Settings", "F2"},
    {1, "item", "mnuSystemDisplay", "&System Display", ""},
    {1, "sep", "sep24", "-", ""},
    {1, "item", "mnuPrinterSetup", "&Printer Setup", ""},
    {0, "menu", "mnuHelp", "&Help", ""},
    {1, "item", "mnuHelpContents", "&Contents", ""},
    {1, "item", "mnuHelpSearch", "&Search", ""},
    {1, "item", "mnuTipODay", "&Tip of the Day", ""},
    {1, "item", "mnuAddMyTip", "Add &My Tip", ""},
    {1, "item", "mnuAbout", "&About", ""},
    {1, "sep", "sep23", "-", ""},
    {1, "item", "mnuPantrovaInternet", "Pantrova &Website", "Ctrl+W"},
    {1, "item", "mnuCheckForUpdates", "Check For &Updates", ""},
    {0, "menu", "mnuShopListAndMeals", "ShoppingListAndMeals", ""},
    {1, "sub", "mnuSAMCurrentView", "Current View", ""},
    {2, "item", "mnuSAMShoppingList", "Shopping List", ""},
    {2, "item", "mnuSAMMealListing", "Meal Listing", ""},
    {1, "sub", "mnuEditShopList", "Edit Shopping List", ""},
    {2, "item", "mnuSAMEditShopList", "Edit Shopping Lists", ""},
    {2, "item", "mnuSAMPrintShopList", "Print Shopping List", ""},
    {2, "item", "mnuSAMDelShopList", "Delete Shopping List", ""},
    {1, "sub", "mnuEditMealList", "Edit Meal Listings", ""},
    {2, "item", "mnuSAMEditMealList", "Edit MealListings", ""},
    {2, "item", "mnuSAMFindListItem", "Find List Item", ""},
    {0, "menu", "mnuPopupRecipies", "PopupRecipies", ""},
    {1, "item", "mnuPOPDisplayRecipie", "Display Recipie", ""},
    {1, "item", "mnuPOPEditRecipie", "Edit Recipie", ""},
    {1, "item", "mnuPOPRenameRecipie", "Rename Recipie", ""},
    {1, "item", "mnuPOPDeleteRecipie", "Delete Recipie", ""},
    {1, "item", "mnuPOPAddRecipeCategory", "Add/Remove Category", ""},
    {1, "sep", "sep89", "-", ""},
    {1, "item", "mnuPOPFindRecipie", "Find Recipie/Category", ""},
    {1, "item", "mnuPOPExpandView", "Expand View", ""},
    {1, "sep", "sep22", "-", ""},
    {1, "item", "mnuPOPPrintRecipie", "Print", ""},
    {1, "item", "mnuPOPPrintPreview", "Print Preview", ""},
    {1, "sep", "sep95", "-", ""},
    {1, "item", "mnuPOPToggleFavorite", "Toggle Favorite", ""},
    {1, "item", "mnuPOPDisplayFavorites", "Display Favorites", ""},
    {1, "item", "mnuPOPAddRecipeToComparison", "Toggle Comparison", ""},
    {1, "sep", "sep45", "-", ""},
    {1, "item", "mnuPOPRecipieAddToShopList", "Add to Shopping List ...", ""},
    {1, "item", "mnuFindRecipeCoupon", "Find Coupon", ""},
    {1, "sep", "sep94", "-", ""},
    {1, "item", "mnuPOPShowRecipesInCategory", "Show Recipes in Category", ""},
    {1, "item", "mnuGetRecipeNutrition", "Get &Recipe Information", ""},
    {1, "item", "mnuRecipeCostInformation", "Show Recipe Cost Information", ""},
    {0, "menu", "mnuPOPQuickStart", "Popup QuickStart", ""},
    {1, "item", "mnuPOPSetQSItems", "Set QS Items", ""},
};

// Both the expected and the built side go through here, so a change of format cannot make them
// differ. The mnuOpenCookbook row becomes: 1 item mnuOpenCookbook "&Open/New Cookbook" Ctrl+O
QString rowText(int level, const QString& kind, const QString& name, const QString& caption, const QString& shortcut) {
    // The four strings are passed in a single arg() call so they are substituted in one pass;
    // chained calls would also expand a percent marker that happened to occur inside a caption.
    // The quotes make leading or trailing blanks in a caption visible in a failure message.
    return QStringLiteral("%1 %2 %3 \"%4\" %5").arg(level).arg(kind, name, caption, shortcut);
}

// Appends one row per action in menu order, depth first, so a submenu's row comes directly before
// its children, as in the table. The list is only appended to, which lets the caller gather
// several menus into one.
void walk(QMenu* menu, int level, QStringList& out) {
    for (QAction* a : menu->actions()) {
        if (a->isSeparator()) {
            // The "-" is written here rather than read from the action, so for a separator only
            // the position, level and object name are really compared.
            out << rowText(level, "sep", a->objectName(), "-", "");
        } else if (a->menu()) {
            // The name is taken from the submenu object, not from the action that opens it,
            // whereas the caption is that action's text. Menu() in the tests looks submenus up by
            // this same name.
            out << rowText(level, "sub", a->menu()->objectName(), a->text(), "");
            // Children sit one level deeper: for mnuView at level 1, mnuCalendarToday is written
            // with level 2. The recursion has no depth limit, so nesting deeper than the table's
            // would show up as a mismatch.
            walk(a->menu(), level + 1, out);
        } else {
            // PortableText gives the same spelling on every platform and in every language, which
            // the table's fixed strings depend on; native text can be translated or use symbols.
            // An action without a shortcut yields an empty string.
            out << rowText(level, "item", a->objectName(), a->text(), a->shortcut().toString(QKeySequence::PortableText));
        }
    }
}

}  // namespace

// Qt Test runs each private slot as a separate test function. Both build their own environment and
// window, so neither depends on the other's state or on the order they run in.
class TestMenuTable : public QObject {
    Q_OBJECT
private slots:
    // Builds the expected rows from the table, then the actual rows from the window, and compares
    // them one by one.
    void menusAsDesigned() {
        // Declared before the window so that it exists while the window is constructed and is
        // destroyed only after the window is gone.
        TestEnv env(false);
        frmMain window;
        QStringList expected;
        QStringList menus;
        for (const Row& r : kTable) {
            expected << rowText(r.level, QString::fromLatin1(r.kind), QString::fromLatin1(r.name),
                                QString::fromUtf8(r.caption), QString::fromLatin1(r.shortcut));
            // Keeps the top-level names in table order, so the built rows are gathered in that
            // same order. Looking menus up by name rather than walking the menu bar also reaches
            // the popups that are not shown on it.
            if (r.level == 0) menus << QString::fromLatin1(r.name);
        }
        QStringList built;
        for (const QString& name : menus) {
            QMenu* menu = window.Menu(name);
            // On failure this leaves the test function, so the lines below never dereference a
            // null menu; the message names the menu that was not found.
            QVERIFY2(menu, qPrintable(name));
            // Top-level menus get their row here because walk() only reports what is inside a
            // menu. Walking then starts at level 1, the level the table gives to direct entries.
            built << rowText(0, "menu", menu->objectName(), menu->title(), "");
            walk(menu, 1, built);
        }
        // Guards against a table that was emptied or cut short: with no rows, both lists would be
        // empty and the loop below would pass without comparing anything.
        QVERIFY(expected.size() > 200);
        // Runs to the longer of the two lists. value() returns an empty string past the end, and
        // no formatted row is empty, so a missing or surplus row fails at its index instead of
        // reading out of range. The first mismatch ends the test; one missing entry shifts all
        // rows after it, so the first reported difference is the one to look at.
        for (int i = 0; i < qMax(built.size(), expected.size()); ++i)
            QCOMPARE(built.value(i), expected.value(i));
    }

    // Only the four popups stay off the bar; Edit Meal Listings starts greyed, all else available.
    void initialStates() {
        TestEnv env(false);
        frmMain window;
        // Collects object names of menus whose bar action is visible. A popup that is attached to
        // the bar with its action hidden therefore counts as being off it.
        QStringList onBar;
        for (QAction* a : window.menuBar()->actions())
            if (a->isVisible()) onBar << a->menu()->objectName();
        for (const char* popup : {"mnuCouponPopup", "mnuShopListAndMeals", "mnuPopupRecipies", "mnuPOPQuickStart"})
            QVERIFY2(!onBar.contains(QLatin1String(popup)), popup);
        // The table has 16 level 0 rows, and taking away the four popups leaves 12. The exact
        // count also catches an extra visible menu that the table does not list, which the lookups
        // by name in the other test would not meet.
        QCOMPARE(onBar.size(), 12);
        for (const Row& r : kTable) {
            // Top-level menus were dealt with through the bar above, and separators have no
            // starting state to check, so only items and submenus go on.
            if (r.level == 0 || QLatin1String(r.kind) == QLatin1String("sep")) continue;
            const QString name = QString::fromLatin1(r.name);
            // A submenu's visibility and enabled state live on its menuAction(), the entry shown
            // in the parent menu, so that is what gets tested. Plain items are found directly as
            // actions.
            QAction* action = QLatin1String(r.kind) == QLatin1String("sub") ? window.Menu(name)->menuAction()
                                                                             : window.MenuItem(name);
            QVERIFY2(action, r.name);
            // Reads the action's own visible flag, not whether it is on screen, so entries of
            // closed menus and of popups pass as well.
            QVERIFY2(action->isVisible(), r.name);
            // The expected value is false for mnuEditMealList alone. Its children, such as
            // mnuSAMEditMealList, are still expected to be enabled, since disabling a submenu's
            // action does not change the flags of the actions inside it.
            QCOMPARE(action->isEnabled(), name != QLatin1String("mnuEditMealList"));
        }
    }
};
// The moc include that follows is needed because a Q_OBJECT class defined in a .cpp file has its
// meta-object code generated into that .moc file; without it the test slots could not be found and
// the program would not link.
PANTROVA_TEST(TestMenuTable)
#include "tst_menutable.moc"
