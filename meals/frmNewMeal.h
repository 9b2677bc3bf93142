#pragma once
// "New Meal", the meal planner: a tree of planned meals (a day with Breakfast, Lunch and
// Dinner, each with three courses) filled by dragging recipes from the cookbook's recipe tree
// (or by Add as a Course, Ctrl+C, from the keyboard),
// the guests of the meal, and the running shopping list of the placed recipes.
//
// One planner per run: closing it destroys its controls, while WindowState keeps its values
// for the next opening. Nothing of the plan is read back from the database; the plan is
// stored only by Save Meal As and the toolbar's Save.
#include "platform/views/keyeddrag.h"

#include <QPointer>
#include <functional>
#include <QString>
#include <QWidget>

class ImageList;
class KeyedList;
class KeyedTree;
class ListItem;
class QAction;
class QLabel;
class QMenu;
class QTimer;
class QToolBar;
class TreeNode;
struct PlannedMeal;

class frmNewMeal : public QWidget {
    Q_OBJECT
public:
    // What survives a close.
    struct WindowState {
        QString DraggedRecipe;     // title pressed last in the recipe tree; "" after a drop
        bool MealChanged = false;  // a drop got past its first tests since the planner opened or the plan was saved
        bool CourseMapOpened = false;
        int DragX = 0, DragY = 0;  // pointer over the recipe tree during a drag (viewport pixels)
        int DragScrollDirection = 0;  // -1 up, else down
        int RecipeGrouping = 0;       // 1 by course, 2 by course and category
        QString DragText;             // set by the delivery window; a drop of it changes nothing
    };
    static WindowState& State();

    explicit frmNewMeal(QWidget* parent = nullptr);
    ~frmNewMeal() override;

    // The main window's New Meal: the please-wait window, the opening effect, then the planner
    // modeless over the main window (brought forward when already open).
    static frmNewMeal* ShowPlanner();
    // The open planner, nullptr when closed.
    static frmNewMeal* Instance();

    // ---- controls
    KeyedTree* tvMealList = nullptr;
    KeyedTree* tvRecipes = nullptr;
    KeyedList* lvGuests = nullptr;
    KeyedList* lvShoppingList = nullptr;
    QToolBar* tbMeal = nullptr;
    QToolBar* tbShopList = nullptr;
    QToolBar* tbGuests = nullptr;
    ImageList* imlREcipies = nullptr;
    ImageList* ilIcons = nullptr;
    QTimer* Timer1 = nullptr;
    QTimer* Timer2 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label5 = nullptr;
    QLabel* Label6 = nullptr;
    QLabel* lblRecipeHeader = nullptr;
    QMenu* mnuRecipePopup = nullptr;
    QMenu* mnuMealPopup = nullptr;
    QMenu* mnuShopListPopup = nullptr;
    QMenu* mnuGuestPopup = nullptr;
    TreeNode* CurrentMealNode = nullptr;

    // A toolbar button or pop-up item by its key or name.
    QAction* Button(QToolBar* bar, const QString& key) const;
    QAction* MenuItem(const QString& name) const;

    // ---- window
    void CloseMealWindow();
    void mnuExpandView_Click();
    // Activation: after the course mapping was opened, "Done" once.
    void Form_Activate();
    void Timer1_Timer();
    void Timer2_Timer();
    // The tree the commands act on: the one that has (or last had) the focus.
    KeyedTree* ActiveTree() const;
    void SetActiveTree(KeyedTree* tree) { m_activeTree = tree; }

    // ---- meal tree
    bool CreateEmptyNode(const QString& mealName);
    bool MealNodeExists(const QString& text) const;
    void tvMealList_NodeClick(TreeNode* node);
    void tvMealList_DragOver(const DragPayload& payload, const QPoint& pos);
    void tvMealList_DragDrop(const DragPayload& payload, const QPoint& pos);
    // What a drop of DraggedRecipe on the node does (none: empty space); the drop and Add as a
    // Course both end here. Only a recipe placed marks the plan changed; the answer tells how
    // far it went.
    enum class Placement { Nothing, Refused, Placed };
    Placement PlaceRecipe(TreeNode* target);
    // Prepares (and, with show, opens at globalPos) the pop-up for the selected node.
    void tvMealList_MouseUp(Qt::MouseButton button, const QPoint& globalPos = QPoint(), bool show = true);

    // ---- meal commands
    bool AnyGuestChecked() const;
    bool MealDateInTree(const QDate& day) const;
    void mnuSaveMealAs_Click();
    void mnuRenameMeal_Click();
    void mnuChangeDate_Click();
    void mnuDeleteMeal_Click();
    void mnuPurgeOldMeals_Click();
    void mnuToggleFavoriteMeal_Click();
    void mnuPrintMeal_Click();

    // ---- toolbar
    void tbMeal_ButtonClick(QAction* button);
    void SaveMealPlan();
    // Path of the diet-points program in the program folder.
    static QString DietallyPath();
    // Starts a sibling program (tests replace it).
    static std::function<bool(const QString&)>& ProgramStarter();

    // ---- shopping list
    void UpdateMealShoppingList(const QString& title, int mode);
    void tbShopList_ButtonClick(QAction* button);

    // ---- recipe tree
    void LoadRecipeTree();
    void LoadRecipeTreeByCourse();
    void LoadRecipeTreeByCategory();
    void mnuGroupRecipesByCourse_Click();
    void mnuGroupRecipesByCategory_Click();

    // ---- recipe commands
    void SetRecipePopup(TreeNode* node);
    void mnuDisplayRecipe_Click();
    // The recipe selected in the recipe tree goes onto the node selected in the meal tree, as
    // though dragged there: the keyboard's way to plan a meal.
    void mnuAddRecipeAsCourse_Click();
    void mnuEditRecipe_Click();
    void mnuRenameRecipe_Click();
    void mnuDeleteRecipe_Click();
    void mnuPrintRecipe_Click();
    void mnuPrintPreviewRecipe_Click();
    void mnuToggleFavoriteRecipe_Click();
    void mnuFindRecipeCoupon_Click();
    void mnuFindRecipe_Click();

    // ---- courses
    void tvRecipes_MouseDown(Qt::MouseButton button, const QPoint& pos);
    void tvRecipes_MouseMove(Qt::MouseButtons buttons, const QPoint& pos);
    void tvRecipes_DragOver(const DragPayload& payload, const QPoint& pos);
    void tvRecipes_DragDrop(const DragPayload& payload, const QPoint& pos);
    void tvRecipes_MouseUp(Qt::MouseButton button, const QPoint& globalPos = QPoint(), bool show = true);
    void mnuRemoveRecipeFromMeal_Click();
    void mnuSaveCourseAsMeal_Click();

    // ---- guests
    void LoadGuests(const QString& mealName);
    bool RecipeServedToGuests(const QString& recipeTitle);
    void lvGuests_ItemCheck(ListItem* item);
    void tbGuests_ButtonClick(QAction* button);
    void lvGuests_MouseUp(Qt::MouseButton button, const QPoint& globalPos = QPoint(), bool show = true);
    void lvGuests_Focus(bool in);

    // ---- changes made elsewhere
    // A recipe renamed or deleted by another window of this program (and kept): its nodes follow.
    void FollowRecipeRenamed(const QString& oldTitle, const QString& newTitle);
    void FollowRecipeDeleted(const QString& title);

    // A course node holding a placed recipe (its text is not its label).
    static bool IsPlacedRecipe(const TreeNode* node);
    // The label a course node shows while empty, from its tag.
    static QString CourseLabel(const QString& tag);

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildImageLists();
    void buildToolbars();
    void buildMenus();
    void addRecipeRoots();
    void regroup(bool byCategory);
    void updateShopListButtons();
    // Add as a Course is offered while the recipe tree has a recipe selected.
    void updateAddAsCourse();
    bool isOwnRecipeDrag(const DragPayload& payload) const;
    TreeNode* targetNode() const;
    QList<PlannedMeal> plannedMeals(const QList<TreeNode*>& mealNodes, const QString& name,
                                    const QString& category) const;
    // False when the name dialog was cancelled or the meal was not stored.
    bool storePlan(const QList<TreeNode*>& mealNodes, const QString& answer);
    QStringList tickedGuests() const;
    // A recipe node of either tree: one of the recipe tree, or a course holding a recipe.
    bool isRecipeNode(const TreeNode* node) const;
    // A pick of a recipe another program may have renamed or deleted since the planner showed
    // it: true while it is stored; else says so and shows the recipe tree anew.
    bool stillStored(const QString& title, const QString& label);
    // The recipe tree read anew in its grouping, its open branches and selection kept.
    void refreshRecipeTree();

    QPointer<KeyedTree> m_activeTree;
    bool m_closing = false;
    bool m_columnsSized = false;
};
