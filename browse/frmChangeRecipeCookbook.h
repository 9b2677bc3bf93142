#pragma once
// frmChangeRecipeCookbook, "Change Cookbook": the cookbook organiser. A tree of every cookbook
// with its recipes (General first) beside a list of all recipes; a recipe dragged from either
// onto a cookbook moves there, and new cookbooks are added from the tree's pop-up. The tables
// are read once, then the tree and the list follow each move.
#include <QDialog>

class ImageList;
class KeyedList;
class KeyedTree;
class QAction;
class QLabel;
class QMenu;
class QPushButton;
class QTimer;
class TreeNode;
struct DragPayload;

class frmChangeRecipeCookbook : public QDialog {
    Q_OBJECT
public:
    explicit frmChangeRecipeCookbook(QWidget* parent = nullptr);
    ~frmChangeRecipeCookbook() override;

    // Opens the one organiser with the opening effect, modeless, owned by the main window.
    static frmChangeRecipeCookbook* ShowWindow();
    static frmChangeRecipeCookbook* Loaded();

    static inline const QString NewCookbookText = QStringLiteral("<Enter Cookbook>");

    QLabel* lblInstructions = nullptr;
    QLabel* lblCookbooks = nullptr;
    QLabel* lblRecipes = nullptr;
    KeyedTree* tvCookbooks = nullptr;
    KeyedList* lvRecipes = nullptr;
    QPushButton* cmdHelp = nullptr;
    QPushButton* cmdClose = nullptr;
    QTimer* tmrExpand = nullptr;
    QTimer* tmrScroll = nullptr;
    ImageList* imlIcons = nullptr;
    QMenu* mnuRecipePopup = nullptr;
    QAction* mnuFilterRecipes = nullptr;
    QMenu* mnuGroupBy = nullptr;
    QAction* mnuDisplayRecipe = nullptr;
    QAction* mnuDeleteRecipe = nullptr;
    QMenu* mnuPopupCookbooks = nullptr;
    QAction* mnuAddNewCookbook = nullptr;

    // A drag of a recipe (its title in the payload) over the tree and its drop (viewport points).
    void tvCookbooks_DragOver(const DragPayload& payload, const QPoint& pos);
    void tvCookbooks_DragDrop(const DragPayload& payload, const QPoint& pos);
    void tmrScroll_Timer();
    void tmrExpand_Timer();
    void mnuAddNewCookbook_Click();
    // The label edit of the new cookbook node ended; the node holds the name kept.
    void tvCookbooks_AfterLabelEdit(TreeNode* node);
    void lvRecipes_MouseUp(Qt::MouseButton button, const QPoint& pos);
    void lvRecipes_DblClick();
    void mnuDisplayRecipe_Click();
    void ComingSoon();
    void cmdHelp_Click();
    void cmdClose_Click();

    // The node being named, while "Add New Cookbook" waits for its name.
    TreeNode* PendingCookbook() const { return m_pending; }

private:
    void Form_Load();
    TreeNode* cookbookNode(const QString& name);
    void addRecipeNode(const QString& cookbook, const QString& title);
    void showRecipe(bool modal);

    TreeNode* m_pending = nullptr;
    QPoint m_dragPos;
    int m_scrollDirection = 0;
};
