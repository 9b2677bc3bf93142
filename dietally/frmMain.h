#pragma once
// dietally's main window "Point Manager": the toolbar, the food list across the top, the diary
// tree below it beside the points of the day shown, and the status bar.
#include <QMainWindow>
#include <QPointer>

#include "clsMealItems.h"
#include "modGlobals.h"

class ImageList;
class KeyedList;
class KeyedTree;
class QAction;
class QLabel;
class QMenu;
class QStatusBar;
class QTabWidget;
class QToolBar;
class TreeNode;
struct DragPayload;

namespace dietally {

class frmSearch;

class frmMain : public QMainWindow {
    Q_OBJECT
public:
    explicit frmMain(QWidget* parent = nullptr);

    // Fills the window from the open databases: the food list's columns and rows, every
    // stored day in the tree, the caption.
    void Form_Load();
    // The food list's columns, the narrow ones a share of the list's width.
    void MakeFoodColumns();
    void LoadFoodItems();

    // Adds diary nodes to a tree with the looks of their kind (dates bold blue with sorted
    // children, meals black and shown, foods grey). A node that cannot be added is reported
    // under place and ends the adding.
    static void AddNodes(KeyedTree* tree, const QList<DiaryNode>& nodes, const QString& place);
    // The diary's pictures by key (toolbar, list and tree), as every diary window shows them.
    static ImageList* NewIcons(QObject* owner);

    // The points panel for the day of a date node's tag; a tag that is no date only clears the
    // status images, a day without a budget row shows the panel's first values.
    void DisplayTotalValues(const QString& dateTag);
    // A drop of a dragged item at a point of the tree's viewport.
    void tvItems_DragDrop(const DragPayload& payload, const QPoint& pos);
    // The tree's mouse release: a right click selects the node under the pointer, sets the
    // popup's items by its kind and pops the menu up.
    void tvItems_MouseUp(Qt::MouseButton button, const QPoint& pos);
    // The popup's items as they stand for the node (none: empty space), with its default item.
    void PrepareMealPopup(TreeNode* node);
    void tvItems_NodeClick(TreeNode* node);
    // The toolbar, by the clicked button's key.
    void tbMain_ButtonClick(const QString& key);

    void mnuAddDate_Click();
    void mnuModifyDate_Click();
    void mnuRemoveDate_Click();
    void mnuDeleteItem_Click();
    void mnuDisplayItem_Click();

    // The points panel's status image of a meal (0 Breakfast .. 3 Snack), by its key.
    QString StatusImage(int meal) const;
    // Panel 1 of the status bar.
    QString StatusText() const;

    ImageList* imlIcons = nullptr;
    ImageList* imlStatIcons = nullptr;
    QToolBar* tbMain = nullptr;
    KeyedList* lvFoodItems = nullptr;
    KeyedTree* tvItems = nullptr;
    QTabWidget* sstPoints = nullptr;
    QStatusBar* sbMain = nullptr;
    QLabel* sbPanel1 = nullptr;
    QMenu* mnuMealPopup = nullptr;
    QAction *mnuAddDate = nullptr, *mnuRemoveDate = nullptr, *mnuModifyDate = nullptr, *mnuEditMealItems = nullptr,
            *mnuClearMealItems = nullptr, *mnuDeleteItem = nullptr, *mnuDisplayItem = nullptr;
    QLabel *lblTotalDailyPoints = nullptr, *lblActivityCredit = nullptr, *lblDailyAvailablePoints = nullptr,
           *lblCurrentMealDate = nullptr;
    QLabel* lblMealPoints[4] = {};      // lblBreakfastPoints .. lblSnackPoints
    QLabel* lblUsedMealPoints[4] = {};  // lblUsedBreakfastPoints .. lblUsedSnackPoints
    QLabel* imgMealStatus[4] = {};      // imgBreakfastStatus .. imgSnackStatus
    frmSearch* searchWindow() const;

private:
    void showStatus(int meal, int image);
    void resetPanel();
    void reloadTree();
    void SaveMealPlan();
    void showPoints(const QString& name);

    QPointer<frmSearch> m_search;
};

}  // namespace dietally
