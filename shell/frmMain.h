#pragma once
// The main window: its load handler is the program's start-up, its unload handler the last
// step of shutdown. Other subsystems reach the panes through the public members below; a
// record class that changes a pane asks frmMain::Instance() first and does nothing without one.
#include <QMainWindow>
#include <QString>

class QAction;
class QCalendarWidget;
class QMenu;
class QLabel;
class QStatusBar;
class QTimer;
class QToolBar;
class QTreeWidget;
class QWidget;
class frmSplash;

class frmMain : public QMainWindow {
    Q_OBJECT
public:
    explicit frmMain(QWidget* parent = nullptr);
    ~frmMain() override;

    // The loaded main window, or nullptr.
    static frmMain* Instance();

    // Start-up. Returns false when the program ends here (a report switch was answered, or the
    // database is missing); the window is then not to be shown.
    bool Form_Load(const QString& commandLine);
    // Shutdown after the window has closed.
    void Form_Unload();

    // Title text for a version.
    static QString TitleForVersion(int major, int minor, int revision);

    // ---- panes and controls (names as the other windows use them)
    QToolBar* tbMain = nullptr;
    QStatusBar* StatusBar1 = nullptr;
    QLabel* lblRecipieHeader = nullptr;
    QTreeWidget* tvRecipes = nullptr;
    QWidget* imgOne = nullptr;
    QLabel* lblCouponHeader = nullptr;
    QTreeWidget* tvCoupons = nullptr;
    QWidget* imgNoteSplit = nullptr;
    QLabel* lblMessageHeader = nullptr;
    QTreeWidget* lvMessageCenter = nullptr;
    QWidget* imgTwo = nullptr;
    QLabel* lblCalHeader = nullptr;
    QCalendarWidget* calMeals = nullptr;
    QLabel* lblQuickStartHeader = nullptr;
    QTreeWidget* lvQuickStart = nullptr;
    QLabel* lblListHeader = nullptr;
    QTreeWidget* lvCurrentList = nullptr;
    QTreeWidget* tvMealList = nullptr;
    QTimer* Timer1 = nullptr;
    frmSplash* splash = nullptr;  // only while start-up runs

    // Status bar panels: 1-based positions, panel 1 is keyed "Message".
    QString StatusPanelText(int panel) const;
    void SetStatusPanelText(int panel, const QString& text);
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
    void LoadRecipies();
    void ReloadRecipes();
    void LoadCoupons(bool flag);
    void AddNewCategoryWithRecipe(const QString& category, const QString& title, bool categoryExists);
    void LoadShoppingList();
    void LoadMessages();
    void AddMessage(const QString& title, const QString& text, const QString& date, int messageType);
    void SetMessage(const QString& text);
    void RefreshQuickStart();
    void LoadMealList();
    void SetCurrentInventory();
    void SetCurrentRecipieCount();
    void SetMenuIcons();

    // ---- commands
    void mnuExit_Click();
    void mnuCheckForUpdates_Click();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildPanes();
    // The upkeep and pane-filling steps of start-up, then the steps after the splash closes.
    void RunStartupUpkeepAndFill();
    void RunClosingStartupSteps();
    void Progress(const QString& text);

    QList<QLabel*> m_panels;
    bool m_unloaded = false;
};
