#pragma once
// The main window as record classes, modules and other subsystems' windows see it. frmMain
// implements Host and registers itself while it exists; every call below does nothing (or
// answers null) while no main window exists: tests of the record classes, the programs
// without one.
#include <QString>

class KeyedTree;
class QWidget;

namespace modMainWindow {

// What the main window offers to the floors below it.
class Host {
public:
    virtual ~Host() = default;
    // The window itself, as the owner of dialogs.
    virtual QWidget* MainWidget() = 0;
    virtual bool IsShownNormally() = 0;
    // The recipe tree pane; its nodes are created and edited only by modRecipeTree.
    virtual KeyedTree* RecipeTree() = 0;
    // The coupon tree pane (a node per manufacturer under "Root", coupons below).
    virtual KeyedTree* CouponTree() = 0;
    virtual void AddMessage(const QString& title, const QString& text, const QString& date, int messageType) = 0;
    virtual void RemoveMessageRow(const QString& title) = 0;
    // The message centre shows the table's messages as they are now (rows of messages gone or
    // retitled leave it, the new ones join it).
    virtual void RefreshMessages() {}
    // The meal calendar bolds the days that have a meal planned as the table holds them now.
    virtual void ShowPlannedDays() {}
    virtual void LoadShoppingList() = 0;
    virtual void AddNewCategoryWithRecipe(const QString& category, const QString& title, bool categoryExists) = 0;
    virtual void SetStatusPanelText(int panel, const QString& text) = 0;
    virtual void ReloadRecipes() = 0;
    // Writes the status bar's recipe count anew from the table, counted as the tree's fill
    // counts, after a recipe was stored, moved or deleted; the tree itself is left as it is.
    virtual void RecountRecipes() {}
    // Writes the status bar's cookbook panel anew for the open cookbook (after it was renamed).
    virtual void ShowCurrentCookbook() {}
    // Fills the recipe tree under its root for the current cookbook, with the status bar.
    virtual void LoadRecipies() = 0;
    // Enables the menus that need an open cookbook.
    virtual void EnableMenuOptions() = 0;
    // The recipe tree's edit, favourite and delete commands for a named recipe, as other
    // windows run them on the recipe they show.
    virtual void EditRecipe(const QString& title) { (void)title; }
    virtual void RenameRecipe(const QString& title) { (void)title; }
    virtual void ToggleFavorite(const QString& title) { (void)title; }
    virtual void DeleteRecipe(const QString& title) { (void)title; }
    // True while the recipe tree shows the recipes of every cookbook.
    virtual bool ShowsAllRecipes() { return false; }
};

// The main window announces itself when it is built and withdraws before it goes.
void Register(Host* host);
void Unregister(Host* host);

bool Available();
// The main window as a dialog owner; null without one.
QWidget* Window();
// True when the main window is shown and not minimised (window effects play only then).
bool IsShownNormally();
// The recipe tree pane; null without a main window.
KeyedTree* RecipeTree();
// The coupon tree pane; null without a main window.
KeyedTree* CouponTree();
// frmMain.AddMessage: a row of the message centre for a message just stored.
void AddMessage(const QString& title, const QString& body, const QString& date, int messageType);
// Removes the first message-centre row whose text is the title.
void RemoveMessageRow(const QString& title);
// The message centre after messages were deleted or retitled (Host above).
void RefreshMessages();
// The meal calendar after meals were planned, moved or removed (Host above).
void ShowPlannedDays();
// frmMain.LoadShoppingList.
void LoadShoppingList();
// frmMain.AddNewCategoryWithRecipe.
void AddNewCategoryWithRecipe(const QString& category, const QString& title, bool categoryExists);
// Status bar panel (1-based, as the panels are numbered).
void SetStatusPanelText(int panel, const QString& text);
// frmMain.ReloadRecipes.
void ReloadRecipes();
// The status bar's recipe count after a recipe was stored, moved or deleted (Host above).
void RecountRecipes();
// The status bar's open cookbook after it was renamed (Host above).
void ShowCurrentCookbook();
// frmMain.LoadRecipies.
void LoadRecipies();
// frmMain.EnableMenuOptions.
void EnableMenuOptions();
// The recipe commands for a named recipe (nothing without a main window).
void EditRecipe(const QString& title);
void RenameRecipe(const QString& title);
void ToggleFavorite(const QString& title);
void DeleteRecipe(const QString& title);
// False without a main window.
bool ShowsAllRecipes();

}  // namespace modMainWindow
