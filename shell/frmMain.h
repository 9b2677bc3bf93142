#pragma once
// The main window: its load handler is the program's start-up, its unload handler the last
// step of shutdown. Other subsystems reach the panes through the public members below; a
// record class that changes a pane asks frmMain::Instance() first and does nothing without one.
#include <QDate>
#include <QHash>
#include <QSet>
#include <QPointer>
#include <functional>
#include <QMainWindow>
#include <QPersistentModelIndex>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QVariant>

// The panes are keyed tree and list views; users of the panes get their full types.
#include "platform/views/keyedlist.h"
#include "platform/views/keyedtree.h"

#include "core/modMainWindow.h"

class QAction;
class QCalendarWidget;
class QMenu;
class QLabel;
class QStatusBar;
class QTimer;
class QToolBar;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;
class frmSplash;
class ImageList;
class KeyedList;
class KeyedTree;
class TreeNode;
struct DragPayload;

class frmMain : public QMainWindow, public modMainWindow::Host {
    Q_OBJECT
public:
    explicit frmMain(QWidget* parent = nullptr);
    ~frmMain() override;

    // The loaded main window, or nullptr.
    static frmMain* Instance();

    // What the floors below see of the window (modMainWindow).
    QWidget* MainWidget() override { return this; }
    bool IsShownNormally() override { return isVisible() && !isMinimized(); }
    KeyedTree* RecipeTree() override { return tvRecipes; }
    KeyedTree* CouponTree() override { return tvCoupons; }

    // Start-up. Returns false when the program ends here (a report switch was answered, or the
    // database is missing or cannot be opened); the window is then not to be shown.
    bool Form_Load(const QString& commandLine);
    // The program's exit status when Form_Load ended it: 0 after a report switch, 1 when the
    // database could not be used.
    int ExitStatus() const { return m_exitStatus; }
    // Shutdown after the window has closed.
    void Form_Unload();

    // Title text for a version.
    static QString TitleForVersion(int major, int minor, int revision);

    // ---- panes and controls (names as the other windows use them)
    QToolBar* tbMain = nullptr;
    QStatusBar* StatusBar1 = nullptr;
    QLabel* lblRecipieHeader = nullptr;
    KeyedTree* tvRecipes = nullptr;
    QWidget* imgOne = nullptr;
    QLabel* lblCouponHeader = nullptr;
    KeyedTree* tvCoupons = nullptr;
    QWidget* imgNoteSplit = nullptr;
    QLabel* lblMessageHeader = nullptr;
    KeyedList* lvMessageCenter = nullptr;
    QWidget* imgTwo = nullptr;
    QLabel* lblCalHeader = nullptr;
    QCalendarWidget* calMeals = nullptr;
    QLabel* lblQuickStartHeader = nullptr;
    KeyedList* lvQuickStart = nullptr;
    QLabel* lblListHeader = nullptr;
    KeyedList* lvCurrentList = nullptr;
    KeyedTree* tvMealList = nullptr;
    QTimer* Timer1 = nullptr;
    frmSplash* splash = nullptr;  // only while start-up runs

    // Status bar panels: 1-based positions, panel 1 is keyed "Message".
    QString StatusPanelText(int panel) const;
    void SetStatusPanelText(int panel, const QString& text) override;
    QLabel* StatusPanel(int panel) const;
    QLabel* StatusPanel(const QString& key) const;

    // Menu items and menus by their names (mnuExit, mnuMessages, ...); nullptr when absent.
    QAction* MenuItem(const QString& name) const;
    QMenu* Menu(const QString& name) const;

    // ---- shared members
    bool ShoppingListShown = true;
    bool CouponPurgePending = false;
    QString DraggedRecipe;
    int DragX = 0;
    int DragY = 0;
    int ScrollDirection = 0;

    // ---- members other subsystems call
    void ResetOverView();
    void LoadRecipies() override;
    void ReloadRecipes() override;
    void RecountRecipes() override;
    void ShowCurrentCookbook() override;
    void LoadCoupons(bool flag);
    // The coupon tree: a coupon's node under its manufacturer's node, and the removal of the
    // node tagged with a coupon's ID.
    void AddCouponNode(const QString& manufacturer, qint64 id, const QString& product, const QString& quantity,
                       const QString& size);
    void RemoveCouponNode(qint64 id);
    void AddNewCategoryWithRecipe(const QString& category, const QString& title, bool categoryExists) override;
    void LoadShoppingList() override;
    // The recipe tree's edit, favourite and delete commands for a named recipe (the popup's
    // commands run them on the selected node; the quick view on the recipe it shows).
    void EditRecipe(const QString& title) override;
    void RenameRecipe(const QString& title) override;
    void ToggleFavorite(const QString& title) override;
    void DeleteRecipe(const QString& title) override;
    bool ShowsAllRecipes() override { return ShowAllRecipes; }
    void LoadMessages();
    // The rows follow table Messages again: rows whose message another program deleted go,
    // messages added elsewhere come; rows still stored stay as they are.
    void RefreshMessages() override;
    void ShowPlannedDays() override;
    void AddMessage(const QString& title, const QString& text, const QString& date, int messageType) override;
    void SetMessage(const QString& text);
    void RefreshQuickStart();
    void LoadMealList();
    void SetCurrentInventory();
    void SetCurrentRecipieCount(int count);
    void SetMenuIcons();

    // ---- layout, splitters, toolbar and menus (window frame services)
    // The place of the current list as the start-up layout left it (client pixels); the meal
    // list takes this place when it is shown instead of the list.
    QRect CurrentListPlace;
    // True from a mouse press on the splitter bar until its release.
    bool NoteSplitDragging = false;
    bool PaneSplitDragging = false;
    // Moves the bars by an offset in pixels, as one mouse move of a drag does.
    void DragNoteSplit(int dy);
    void DragPaneSplit(int dx);
    // Toolbar: a button's click and a drop-down item's click, by key; the pane that got the
    // focus ("calMeals", "tvRecipes", "tvCoupon") adapts the editing buttons.
    void tbMain_ButtonClick(const QString& key);
    void tbMain_ButtonMenuClick(const QString& key);
    void UpdateToolbarForFocus(const QString& paneName);
    QAction* ToolbarButton(const QString& key) const;
    // One auto-scroll step of the recipe tree while something is dragged over its edge.
    void Timer1_Timer();
    // The recipe tree's drop highlight (nullptr clears it).
    void SetDropHighlight(QTreeWidgetItem* item);
    QTreeWidgetItem* DropHighlight() const;
    // Runs the command of a menu item: the slot named after the item with "_Click" appended,
    // when the window has one (commands arrive with the subsystems that own them).
    bool RunMenuCommand(const QString& itemName);

    // ---- commands. Menu commands are slots named <item>_Click: the menu bar and the toolbar
    // run them by name, so a command added here is wired to its item without further code.
public Q_SLOTS:
    void mnuExit_Click();
    void mnuCheckForUpdates_Click();
    void mnuPantrovaInternet_Click();
    // ---- window frame services: the Help menu's own commands
    void mnuHelpContents_Click();
    void mnuHelpSearch_Click();
    void mnuTipODay_Click();
    void mnuAbout_Click();
public:

    // ---- start-up upkeep and the panes: current list, meal calendar and meal list, message
    // centre, quick start, recipe tree (their popups mnuShopListAndMeals, mnuPOPQuickStart)
public:
    // Image lists of the panes.
    ImageList* imlREcipies = nullptr;
    ImageList* imlMessages = nullptr;
    ImageList* ilQuickStart = nullptr;
    QMenu* mnuShopListAndMeals = nullptr;
    QMenu* mnuPOPQuickStart = nullptr;

    // Current list pane.
    void lvCurrentList_ColumnClick(int column);
    void lvCurrentList_MouseUp(Qt::MouseButton button, const QPoint& pos);
    void lvCurrentList_DragDrop(const DragPayload& payload, const QPoint& pos);
    // Shows the shared place's popup after ticking and enabling its items (pos: global).
    void ShowShopListAndMealsPopup(const QPoint& globalPos);

    // Meal calendar and meal list.
    void tvMealList_MouseUp(Qt::MouseButton button, const QPoint& pos);
    // The day of the calendar under a point of its day grid (viewport coordinates); invalid
    // over the headers or outside.
    QDate calMeals_HitTest(const QPoint& viewportPos) const;
    QWidget* calMealsDayGrid() const;
    void calMeals_DragDrop(const DragPayload& payload, const QPoint& viewportPos);
    bool calMeals_DayBold(const QDate& day) const;
    void calMeals_SetDayBold(const QDate& day);

    // Message centre.
    void CheckDueReminders();
    // Removes the first row whose text is the title.
    void RemoveMessageRow(const QString& title) override;
    void lvMessageCenter_ColumnClick(int column);
    void lvMessageCenter_DblClick();
    void lvMessageCenter_KeyUp(int key);
    void lvMessageCenter_GotFocus();
    void lvMessageCenter_LostFocus();
    void lvMessageCenter_MouseUp(Qt::MouseButton button, const QPoint& pos);

    // Quick start.
    void lvQuickStart_DblClick();
    void lvQuickStart_MouseUp(Qt::MouseButton button, const QPoint& pos);

    // Recipe tree (nodes: root "Root", categories tagged "RecipeCategory", recipes tagged
    // "Recipe Title"); RecipeCount counts the recipes placed since it was last set.
    int RecipeCount = 0;
    bool ShowAllRecipes = false;
    bool FavoritesShown = false;
    void EnableMenuOptions() override;
    void DisableMenuOptions();
    void tvRecipes_MouseDown(Qt::MouseButton button, const QPoint& pos);
    void tvRecipes_MouseUp(Qt::MouseButton button, const QPoint& pos);
    void tvRecipes_DragOver(const DragPayload& payload, const QPoint& pos);
    void tvRecipes_DragDrop(const DragPayload& payload, const QPoint& pos);
    void tvRecipes_KeyDown(int key);
    void tvRecipes_DblClick();
    void tvRecipes_GotFocus();
    void tvRecipes_LostFocus();
    // Ticks, enables and renames the items of mnuPopupRecipies for the selected node.
    void PrepareRecipePopup();

    // How long each start-up step took in the last start-up (nanoseconds), in order.
    static QList<QPair<QString, qint64>> StartupStepTimes();

public Q_SLOTS:
    void mnuSAMShoppingList_Click();
    void mnuSAMMealListing_Click();
    void mnuSAMPrintShopList_Click();
    void mnuSAMDelShopList_Click();
    void mnuSAMFindListItem_Click();
    void mnuPOPSetQSItems_Click();
    void mnuViewRecipies_Click();
    void mnuCloseCookbook_Click();
    void mnuOpenCookbook_Click();
    void mnuPOPExpandView_Click();
    void mnuPOPDisplayRecipie_Click();
    // Recipe tree popup: edit (the recipe of modGlobals::SelectedRecipe), rename, delete and
    // toggle the favourite mark (the selected node).
    void mnuPOPEditRecipie_Click();
    // Whether the recipe a tree node shows is still stored; says so, drops its nodes and reads
    // their categories anew (a recipe renamed elsewhere shows under its new title) when not.
    bool StillStoredRecipe(const QString& title);
    // Asks the new title and renames; true when the recipe was renamed.
    bool renameRecipe(const QString& oldTitle);
    // Makes the category's branch show the nodes a fill would give its recipes, and no others.
    void ShowCategoryRecipes(TreeNode* category);
    void mnuPOPRenameRecipie_Click();
    void mnuPOPDeleteRecipie_Click();
    void mnuPOPToggleFavorite_Click();
    // Recipes menu: the recipe entry dialog (also the New Recipe button), the category
    // editor and the course mapping; Meals menu: a week's meals.
    void mnuEnterRecipies_Click();
    void mnuRecStyles_Click();
    void mnuCourseMapping_Click();
    void mnuCreateCalendar_Click();
    // Lists menu: the recurring items, the current lists and the item search across lists.
    void mnuRecurringLists_Click();
    void mnuEditCurrentList_Click();
    void mnuSearchShoppingList_Click();
    // The shopping-list editor, untitled (or as it stands when it is open).
    void mnuEnterListItem_Click();
    // Commands that open another subsystem's window (one shared copy each), notices of
    // features still to come, and items with no effect.
    void mnuNewItem_Click();
    void mnuCalendarToday_Click();
    void mnuViewExportedFile_Click();
    void mnuEnterCoupon_Click();
    void mnuViewAllCoupons_Click();
    void mnuDelivery_Click();
    void mnuCheapMeals_Click();
    void mnuPurgeCoupons_Click();
    void mnuFindCouponsFor_Click();
    void mnuGroupCouponsByCategory_Click();
    void mnuEnterProduct_Click();
    void mnuEditProductDetail_Click();
    void mnuEnterProductCost_Click();
    void mnuViewAllProducts_Click();
    void mnuProductInventory_Click();
    void mnuPrintInventoryWorkSheet_Click();
    void mnuProductSpendingReport_Click();
    void mnuProductSpendingHistory_Click();
    void mnuProductCostHistory_Click();
    void mnuNewCookbook_Click();
    void mnuAllCookbooks_Click();
    void mnuMoveRecipies_Click();
    void mnuPrintEntireCookbook_Click();
    void mnuPrintCookbookRecipeList_Click();
    // Run each time the Recipes menu opens: the comparison items need two picked recipes.
    void mnuRecipies_Click();
    void mnuRemoveErrors_Click();
    void mnuEditRecipeCookbook_Click();
    void mnuEditMeasureAbbreviations_Click();
    void mnuEditConversionConstants_Click();
    void mnuConvertmeasurements_Click();
    void mnuPOPRecipeAdvancedSearch_Click();
    void mnuSuggetARecipe_Click();
    void mnuCrossRecWithCoupons_Click();
    void mnuExportRecipies_Click();
    void mnuBartendersGuide_Click();
    void mnuViewMeals_Click();
    void mnuViewRecipePrefs_Click();
    void mnuMealCategories_Click();
    void mnuViewCurrent_Click();
    void mnuEditCustomLayout_Click();
    void mnuEnterListData_Click();
    void mnuSAMEditMealList_Click();
    void mnuAddNewStore_Click();
    void mnuDisplayAllStores_Click();
    void mnuEnterItemCategories_Click();
    void mnuNewMassage_Click();
    void mnuEditMessage_Click();
    void mnuFindItemNutrition_Click();
    void mnuDisplayNutrition_Click();
    void mnuEnterNutritionItem_Click();
    void mnuGetItemInformation_Click();
    void mnuOptionGeneral_Click();
    void mnuSystemDisplay_Click();

public:
    // Opens the window a command shows through create, or brings up the copy a command
    // opened before (with the opening effect again when effect is set).
    QWidget* OpenShared(const QString& key, const std::function<QWidget*()>& create, bool effect = true);
    // The copy opened under key, when it is still there.
    QWidget* SharedWindow(const QString& key) const;

private:
    void buildPaneServices();
    // Shows a window of another subsystem as the suite opens windows: the opening effect at
    // EXPLODE_RATE, then shown modeless and owned by this window.
    void openOwned(QWidget* window);
    // The recipe entry dialog for a request ("" for a new recipe, "EDIT" + title): an open
    // dialog that holds the same request comes up again, with the opening effect when asked;
    // otherwise a new one loads.
    void openRecipeDialog(const QString& request, bool effect);
    // Closing the window while reminder windows are up: the program (and the shared
    // connection) ends when the last of them closes.
    void closeConnectionWithLastWindow();
    bool m_exiting = false;
    // Set while the window's own close runs the Exit command: the reminders it brings up then
    // outlive this window, so they are windows of their own from the start.
    bool m_closing = false;
    QHash<QString, QPointer<QWidget>> m_sharedWindows;
    QSet<QString> m_sharedOpening;    // keys whose window create() is making now
    QSet<QString> m_runningCommands;  // menu commands whose handler runs now
    QPointer<QWidget> m_eventsWindow;
    bool m_remindersShownAtExit = false;

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void buildPanes();
    // ---- window frame services
    void buildFrameServices();
    void buildMenus();
    void buildToolbar();
    void sortFocusedList(bool ascending);
    QPersistentModelIndex m_dropHighlight;
    QVariant m_dropSavedBackground;
    QVariant m_dropSavedForeground;
    // The upkeep and pane-filling steps of start-up, then the steps after the splash closes.
    void RunStartupUpkeepAndFill();
    void RunClosingStartupSteps();
    void Progress(const QString& text);

    QList<QLabel*> m_panels;
    bool m_unloaded = false;
    bool m_messagesRefreshQueued = false;
    int m_exitStatus = 0;

    // menu commands
public:
    // The fax printer the fax command chose last (device name); kept for the rest of the run.
    QString FaxPrinterName;
public Q_SLOTS:
    void mnuReprintLastReport_Click();
    void mnuPrintProductList_Click();
    void mnuPrintInventoryReport_Click();
    void mnuExportProduct_Click();
    void mnuSynchToPalmDatabase_Click();
    void mnuGenerateWebsite_Click();
    void mnuImportRecipies_Click();
    void mnuSearchRecipeCenter_Click();
    void mnuBrowseRecipePhoto_Click();
    void mnuSuggestUsingInventory_Click();
    void mnuImportImages_Click();
    void mnuRecipeComparaisons_Click();
    void mnuIngredientSubstitutions_Click();
    void mnuNewMeal_Click();
    void mnuExportToCalendarInOutlook_Click();
    void mnuPurgeExpiredMeals_Click();
    void mnuGenerateList_Click();
    void mnuEditList_Click();
    void mnuSAMEditShopList_Click();
    void mnuListByCategory_Click();
    void mnuListByStore_Click();
    void mnuPrintListForAllStores_Click();
    void mnuFaxShoppingList_Click();
    void mnuExportCurrentShoppingList_Click();
    void mnuSynchList_Click();
    void mnuImportShoppingList_Click();
    void mnuSetupStoreIsles_Click();
    void mnuImportStoreMap_Click();
    void mnuExportStoreMap_Click();
    void mnuPrintStoreLayout_Click();
    void mnuMessages_Click();
    void mnuMessageDisplay_Click();
    void mnuDeleteMessage_Click();
    void mnuPrintMessage_Click();
    void mnuPurgeMessages_Click();
    void mnuExportMessageToOutlook_Click();
    void mnuPrinterSetup_Click();
    void mnuAddMyTip_Click();
    // recipe and coupon tree commands
public:
    // The coupon tree's pictures: "Coupon", "Manufacturer", "CouponExpire", "Category".
    ImageList* imlCoupons = nullptr;
    // Coupon tree events: the popup on a right-button release, a product's price history on a
    // double-click.
    void tvCoupons_MouseUp(Qt::MouseButton button, const QPoint& pos);
    void tvCoupons_DblClick();
    // Enables the coupon popup's items for the selected node (manufacturer or coupon).
    void PrepareCouponPopup();
public Q_SLOTS:
    // Coupon tree popup and Coupons menu.
    void mnuPOPEnterNew_Click();
    void mnuPOPDisplayCoupon_Click();
    void mnuPOPEditCoupon_Click();
    void mnuPOPDeleteCoupon_Click();
    void mnuRenameManufacturer_Click();
    void mnuDeleteManufacturer_Click();
    void mnuPOPShowProducts_Click();
    void mnuPOPLaunchPurge_Click();
    void mnuCouponPendingExpirations_Click();
    void mnuPrintCouponList_Click();
    // Recipe tree popup and the Recipes menu's searches.
    void mnuPOPAddRecipeCategory_Click();
    void mnuPOPFindRecipie_Click();
    void mnuPOPSearchCurrentCookbook_Click();
    void mnuPOPPrintRecipie_Click();
    void mnuPOPPrintPreview_Click();
    void mnuPOPDisplayFavorites_Click();
    void mnuPOPAddRecipeToComparison_Click();
    void mnuClearRecipeComparasions_Click();
    void mnuPOPRecipieAddToShopList_Click();
    void mnuFindRecipeCoupon_Click();
    void mnuPOPShowRecipesInCategory_Click();
    void mnuGetRecipeNutrition_Click();
    void mnuRecipeCostInformation_Click();

private:
    void buildCouponTree();
    // " (Expired)" when the expiration is a date before today, else "".
    QString CouponExpiryCaption(const QString& expiration) const;
};
