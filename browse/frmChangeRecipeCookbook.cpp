/*
 * Lets the user move recipes between cookbooks by dragging them onto a tree of cookbooks, from the
 * tree itself or from a flat list beside it. Form_Load fills both panes; a drop changes the table
 * first and then rebuilds the moved title's nodes from what the table says. Cookbooks and recipes
 * share one set of node keys, so the tag tells the kinds apart and the node text, not the key,
 * carries the name. A new cookbook is a pending node with an empty key until its label edit ends
 * and the name is written. Two timers help during a drag.
 */
#include "frmChangeRecipeCookbook.h"

#include "frmRecipieQuickView.h"
#include "modRecipeBrowse.h"
#include "platform/data/errorreport.h"
#include "platform/views/imagelist.h"
#include "platform/views/keyedlist.h"
#include "platform/views/keyedtree.h"
#include "platform/windows/msgbox.h"
#include "platform/base/vb.h"
#include "core/modMainWindow.h"
#include "core/modVerify.h"
#include "recipes/clsCookBook.h"
#include "recipes/clsRecipies.h"
#include "ui/modHelp.h"
#include "ui/modIcons.h"
#include "ui/modRecipeWindows.h"
#include "ui/modWindowEffects.h"
#include "platform/windows/windowplace.h"
#include "platform/data/namecolumns.h"

#include <QAction>
#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QSplitter>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// The one open window. The form deletes itself on close and QPointer then turns null, so Loaded
// gives nullptr and ShowWindow builds a new form.
QPointer<frmChangeRecipeCookbook> s_form;
// Set on cookbook nodes and never on recipe nodes; the drag filter, the drop check and the node
// searches all rely on it.
const QString kCookbookTag = QStringLiteral("Cookbook");
// The cookbook shown for recipes whose cookbook field is empty. It has a node even if the table
// does not list it.
const QString kGeneral = QStringLiteral("General");
const QColor kRecipeColor(100, 100, 100);

QLabel* heading(const QString& text, const char* name, QWidget* parent) {
    auto* label = modRecipeWindows::SectionHeading(text, parent);
    label->setObjectName(QLatin1String(name));
    return label;
}

}  // namespace

frmChangeRecipeCookbook::frmChangeRecipeCookbook(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmChangeRecipeCookbook"));
    setWindowTitle(QStringLiteral("Change Cookbook"));
    setAttribute(Qt::WA_DeleteOnClose);

    imlIcons = new ImageList(this);
    imlIcons->Add(QStringLiteral("Recipe"), modIcons::Picture(QStringLiteral("Recipe")));
    imlIcons->Add(QStringLiteral("Cookbook"), modIcons::Picture(QStringLiteral("Cookbook")));

    lblInstructions = new QLabel(QStringLiteral(" Use the controls below to move Recipes to and from any Cookbook. If "
                                                "the Cookbook does not yet exist you may add it."),
                                 this);
    lblInstructions->setObjectName(QStringLiteral("lblInstructions"));
    lblInstructions->setWordWrap(true);

    // Created without a parent, like the list below; adding them to the pane layouts gives them
    // one, and with it an owner.
    tvCookbooks = new KeyedTree;
    tvCookbooks->setObjectName(QStringLiteral("tvCookbooks"));
    tvCookbooks->SetImageList(imlIcons);
    tvCookbooks->setHeaderHidden(true);
    tvCookbooks->setAcceptDrops(true);
    // Switches off editing by click or key, so a label edit starts only through StartLabelEdit for
    // a new cookbook.
    tvCookbooks->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Recipe nodes can be dragged, cookbook nodes cannot: a drop treats the dragged text as a
    // recipe title.
    tvCookbooks->SetDragFilter([](const TreeNode* node) { return node->Tag() != kCookbookTag; });
    lvRecipes = new KeyedList;
    lvRecipes->setObjectName(QStringLiteral("lvRecipes"));
    lvRecipes->setToolTip(QStringLiteral("Double-Click to display Recipe"));
    lvRecipes->SetView(lvwReport);
    lvRecipes->SetSmallIcons(imlIcons);
    lvRecipes->SetDragFilter([](const ListItem*) { return true; });

    auto* left = new QWidget;
    auto* leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    leftLayout->setSpacing(0);
    lblCookbooks = heading(QStringLiteral(" Cookbooks"), "lblCookbooks", left);
    leftLayout->addWidget(lblCookbooks);
    leftLayout->addWidget(tvCookbooks, 1);
    auto* right = new QWidget;
    auto* rightLayout = new QVBoxLayout(right);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    rightLayout->setSpacing(0);
    lblRecipes = heading(QStringLiteral(" Recipes"), "lblRecipes", right);
    rightLayout->addWidget(lblRecipes);
    rightLayout->addWidget(lvRecipes, 1);
    auto* panes = new QSplitter(Qt::Horizontal, this);
    panes->addWidget(left);
    panes->addWidget(right);

    cmdHelp = new QPushButton(QStringLiteral("&Help"), this);
    cmdHelp->setObjectName(QStringLiteral("cmdHelp"));
    cmdClose = new QPushButton(QStringLiteral("&Close"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    // Keeps Enter from pressing Help or Close, for instance while a cookbook name is being typed
    // in the tree.
    for (QPushButton* b : {cmdHelp, cmdClose}) b->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdHelp);
    buttons->addStretch(1);
    buttons->addWidget(cmdClose);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblInstructions);
    layout->addWidget(panes, 1);
    layout->addLayout(buttons);
    resize(600, 460);

    tmrExpand = new QTimer(this);
    tmrExpand->setObjectName(QStringLiteral("tmrExpand"));
    tmrExpand->setInterval(1500);
    tmrScroll = new QTimer(this);
    tmrScroll->setObjectName(QStringLiteral("tmrScroll"));
    tmrScroll->setInterval(100);

    mnuRecipePopup = new QMenu(this);
    mnuRecipePopup->setObjectName(QStringLiteral("mnuRecipePopup"));
    mnuFilterRecipes = mnuRecipePopup->addAction(QStringLiteral("Filter Recipes"));
    mnuGroupBy = mnuRecipePopup->addMenu(QStringLiteral("Group By ..."));
    // Collects the menu entries that just show the notice, so that one loop can connect them all
    // to ComingSoon. To give an entry a real action, take it out of this list as well as
    // connecting it.
    QList<QAction*> comingSoon{mnuFilterRecipes};
    for (const char* caption : {"Category", "Servings", "Prep Time"}) comingSoon << mnuGroupBy->addAction(QLatin1String(caption));
    mnuRecipePopup->addSeparator();
    mnuDisplayRecipe = mnuRecipePopup->addAction(QStringLiteral("Display Recipe"));
    mnuDisplayRecipe->setObjectName(QStringLiteral("mnuDisplayRecipe"));
    mnuDeleteRecipe = mnuRecipePopup->addAction(QStringLiteral("Delete Recipe"));
    mnuDeleteRecipe->setObjectName(QStringLiteral("mnuDeleteRecipe"));
    comingSoon << mnuDeleteRecipe;
    mnuPopupCookbooks = new QMenu(this);
    mnuPopupCookbooks->setObjectName(QStringLiteral("mnuPopupCookbooks"));
    mnuAddNewCookbook = mnuPopupCookbooks->addAction(QStringLiteral("Add New Cookbook"));
    mnuAddNewCookbook->setObjectName(QStringLiteral("mnuAddNewCookbook"));
    mnuPopupCookbooks->setDefaultAction(mnuAddNewCookbook);

    for (QAction* a : comingSoon) connect(a, &QAction::triggered, this, &frmChangeRecipeCookbook::ComingSoon);
    connect(mnuDisplayRecipe, &QAction::triggered, this, &frmChangeRecipeCookbook::mnuDisplayRecipe_Click);
    connect(mnuAddNewCookbook, &QAction::triggered, this, &frmChangeRecipeCookbook::mnuAddNewCookbook_Click);
    connect(cmdHelp, &QPushButton::clicked, this, &frmChangeRecipeCookbook::cmdHelp_Click);
    connect(cmdClose, &QPushButton::clicked, this, &frmChangeRecipeCookbook::cmdClose_Click);
    connect(tmrExpand, &QTimer::timeout, this, &frmChangeRecipeCookbook::tmrExpand_Timer);
    connect(tmrScroll, &QTimer::timeout, this, &frmChangeRecipeCookbook::tmrScroll_Timer);
    connect(tvCookbooks, &KeyedTree::DragOver, this, &frmChangeRecipeCookbook::tvCookbooks_DragOver);
    connect(tvCookbooks, &KeyedTree::DragDrop, this, &frmChangeRecipeCookbook::tvCookbooks_DragDrop);
    connect(tvCookbooks, &KeyedTree::MouseMove, this, [this] { tmrExpand->stop(); });
    // The position is relative to the tree's viewport, so it is mapped to the screen before the
    // menu opens there.
    connect(tvCookbooks, &KeyedTree::MouseUp, this, [this](Qt::MouseButton button, Qt::KeyboardModifiers, const QPoint& pos) {
        tmrExpand->stop();
        tmrScroll->stop();
        if (button == Qt::RightButton) mnuPopupCookbooks->popup(tvCookbooks->viewport()->mapToGlobal(pos));
    });
    // The new text is dropped here because the handler reads it from the node, which also covers a
    // cancelled edit.
    connect(tvCookbooks, &KeyedTree::AfterLabelEdit, this,
            [this](TreeNode* node, const QString&) { tvCookbooks_AfterLabelEdit(node); });
    connect(lvRecipes, &KeyedList::MouseUp, this,
            [this](Qt::MouseButton b, Qt::KeyboardModifiers, const QPoint& p) { lvRecipes_MouseUp(b, p); });
    connect(lvRecipes, &KeyedList::DblClick, this, &frmChangeRecipeCookbook::lvRecipes_DblClick);

    // Filling comes last because it uses the panes and icons made above.
    Form_Load();
    tmrExpand->start();
}

frmChangeRecipeCookbook::~frmChangeRecipeCookbook() = default;

frmChangeRecipeCookbook* frmChangeRecipeCookbook::Loaded() { return s_form; }

// A second call brings up the existing window instead of making another, so its panes are not
// loaded again.
frmChangeRecipeCookbook* frmChangeRecipeCookbook::ShowWindow() {
    if (!s_form) s_form = new frmChangeRecipeCookbook;
    modWindowEffects::OpenForm(s_form);
    return s_form;
}

// Returns the cookbook node keyed by the name, or adds one at the top level. An empty name means
// General. Only the key is looked up, so a cookbook that was keyed apart is not found here;
// addRecipeNode searches by text first for that reason.
TreeNode* frmChangeRecipeCookbook::cookbookNode(const QString& name) {
    const QString key = name.isEmpty() ? kGeneral : name;
    if (TreeNode* node = tvCookbooks->Nodes().TryItem(key)) {
        if (node->Tag() == kCookbookTag) return node;
    }
    // Keys are unique: a cookbook named like a recipe node's key gets a key of its own.
    QString unique = key;
    // If a recipe node already has the key "Chili", the cookbook gets "Chili", the character 1 and
    // "2", then "3" and so on until the key is free. The node text stays plain "Chili".
    for (int n = 2; tvCookbooks->Nodes().Exists(unique); ++n) unique = key + QStringLiteral("\x01") + QString::number(n);
    TreeNode* node = tvCookbooks->Nodes().Add(nullptr, tvwLast, unique, key, QStringLiteral("Cookbook"));
    node->SetTag(kCookbookTag);
    node->SetBold(true);
    node->SetForeColor(palette().color(QPalette::Active, QPalette::Highlight));
    return node;
}

// Adds one recipe node under its cookbook, creating the cookbook node if the tree has none. The
// search goes over the whole tree for each recipe and stops at the first match.
void frmChangeRecipeCookbook::addRecipeNode(const QString& cookbook, const QString& title) {
    TreeNode* book = nullptr;
    // A cookbook node found by its text as well, for those keyed apart.
    for (int i = 1; i <= tvCookbooks->Nodes().Count() && !book; ++i) {
        TreeNode* n = tvCookbooks->Nodes().Item(i);
        // The empty-key test leaves out a new cookbook whose name is still being typed, as it is
        // not in the table yet.
        if (n->Tag() == kCookbookTag && !n->Key().isEmpty() &&
            ado::SameName(n->Text(), cookbook.isEmpty() ? kGeneral : cookbook))
            book = n;
    }
    if (!book) book = cookbookNode(cookbook);
    QString key = title;
    // The same title can occur more than once, or match a cookbook's name, so later nodes get a
    // numbered key. With a cookbook "Chili" in the tree, the recipe "Chili" is keyed with the
    // suffix "2" and still reads "Chili".
    for (int n = 2; tvCookbooks->Nodes().Exists(key); ++n) key = title + QStringLiteral("\x01") + QString::number(n);
    TreeNode* node = tvCookbooks->Nodes().Add(book, tvwChild, key, title, QStringLiteral("Recipe"));
    node->SetForeColor(kRecipeColor);
}

// Fills both panes with redrawing held back until the end. The cookbooks go in before the recipes,
// so they take the plain keys, and those without recipes appear too.
void frmChangeRecipeCookbook::Form_Load() {
    lvRecipes->ColumnHeaders().Add(QStringLiteral("Recipe"), 260 - 20);
    ErrorReport::Run(QStringLiteral("frmChangeRecipeCookbook.Form_Load"), [&] {
        tvCookbooks->SetRedraw(false);
        lvRecipes->SetRedraw(false);
        cookbookNode(kGeneral);
        // General was added just above; skipping it here prevents a second node when the stored
        // name differs in a way SameName ignores.
        for (const QString& name : modRecipeBrowse::CookbookNames())
            if (!ado::SameName(name, kGeneral)) cookbookNode(name);
        for (const auto& recipe : modRecipeBrowse::RecipeBooks()) {
            // The list shows the trimmed title, while the tree node below gets the title as it is
            // stored.
            ListItem* row = lvRecipes->ListItems().Add(QString(), vb::Trim(recipe.title), QVariant(), 1);
            row->SetForeColor(kRecipeColor);
            addRecipeNode(recipe.cookbook, recipe.title);
        }
        tvCookbooks->SetRedraw(true);
        lvRecipes->SetRedraw(true);
    });
}

// Marks the node under the pointer and starts or stops scrolling near the top and bottom edges. At
// the usual 15 twips to a pixel the bands are about 6 pixels at the top and 13 at the bottom, so
// in a tree 300 pixels high a pointer at 290 scrolls down.
void frmChangeRecipeCookbook::tvCookbooks_DragOver(const DragPayload&, const QPoint& pos) {
    tvCookbooks->SetDropHighlight(tvCookbooks->HitTest(pos));
    // Kept for tmrScroll_Timer, which gets no pointer position of its own.
    m_dragPos = pos;
    const int height = tvCookbooks->viewport()->height();
    if (pos.y() > 0 && pos.y() < modWindowEffects::PixelsFromTwips(100)) {
        m_scrollDirection = -1;
        tmrScroll->start();
    } else if (pos.y() > height - modWindowEffects::PixelsFromTwips(200) && pos.y() < height) {
        m_scrollDirection = 1;
        tmrScroll->start();
    } else {
        tmrScroll->stop();
    }
}

// Moves one step per tick in the direction chosen by the last DragOver. The highlight is worked
// out again because scrolling puts another node under a pointer that stands still.
void frmChangeRecipeCookbook::tmrScroll_Timer() {
    tvCookbooks->SetDropHighlight(tvCookbooks->HitTest(m_dragPos));
    QScrollBar* bar = tvCookbooks->verticalScrollBar();
    bar->triggerAction(m_scrollDirection == -1 ? QAbstractSlider::SliderSingleStepSub
                                               : QAbstractSlider::SliderSingleStepAdd);
}

// Works on the highlighted node, if it is a cookbook with recipes, and brings its first recipe
// into view.
void frmChangeRecipeCookbook::tmrExpand_Timer() {
    TreeNode* node = tvCookbooks->DropHighlight();
    if (!node || node->Tag() != kCookbookTag || node->Children() == 0) return;
    node->Child()->EnsureVisible();
    // Bringing an indented child into view can shift the tree sideways, so it is set back to the
    // left edge.
    tvCookbooks->horizontalScrollBar()->setValue(0);
}

// Files the dragged recipe under the cookbook it was dropped on. The table is changed first; if
// ChangeCookbook returns false, both panes stay as they were.
void frmChangeRecipeCookbook::tvCookbooks_DragDrop(const DragPayload& payload, const QPoint& pos) {
    TreeNode* target = tvCookbooks->HitTest(pos);
    tvCookbooks->SetDropHighlight(nullptr);
    tmrScroll->stop();
    // A drop beside every node has no target.
    if (!target || payload.text.isEmpty()) return;
    // An empty key marks a cookbook whose name is not settled yet, so it is refused like a recipe
    // node.
    if (target->Tag() != kCookbookTag || target->Key().isEmpty()) {
        MsgBox(QLatin1Char('\'') + target->Text() + QStringLiteral("' is not a Cookbook."), vbExclamation,
               QStringLiteral("Notice"));
        return;
    }
    const QString title = payload.text;
    // The text is the cookbook's name; the key may carry a suffix that the table does not know.
    const QString cookbook = target->Text();
    clsRecipies recipes;
    if (!recipes.ChangeCookbook(title, cookbook)) return;
    // The nodes of that title follow the table, now that the move is done.
    for (int i = tvCookbooks->Nodes().Count(); i >= 1; --i) {
        TreeNode* n = tvCookbooks->Nodes().Item(i);
        if (n->Tag() != kCookbookTag && ado::SameName(n->Text(), title)) tvCookbooks->Nodes().Remove(n);
    }
    try {
        // Reads the title's rows again instead of moving the old node, so the tree shows what was
        // stored, with one node for each row found.
        for (const auto& recipe : modRecipeBrowse::RecipeBooksOf(title)) addRecipeNode(recipe.cookbook, recipe.title);
    } catch (const std::exception& e) {
        ErrorReport::Show(e, QStringLiteral("frmChangeRecipeCookbook.tvCookbooks_DragDrop"));
    }
    // The partial search just decides whether to look further. The loop then compares whole names,
    // so "Chili" does not take out "Chili Dogs", and it stops after one removal because the
    // indexes have shifted.
    if (ListItem* row = lvRecipes->FindItem(vb::Trim(title), lvwText, 1, lvwPartial)) {
        for (int i = 1; i <= lvRecipes->ListItems().Count(); ++i) {
            ListItem* r = lvRecipes->ListItems().Item(i);
            if (ado::SameName(r->Text(), title)) {
                lvRecipes->ListItems().Remove(r);
                break;
            }
        }
        Q_UNUSED(row);
    }
}

// Adds a node with the prompt as its text and opens it for editing. Nothing is written to the
// table until the edit ends, and one such node can exist at a time.
void frmChangeRecipeCookbook::mnuAddNewCookbook_Click() {
    if (m_pending) return;
    TreeNode* node = tvCookbooks->Nodes().Add(nullptr, tvwLast, QString(), NewCookbookText, QStringLiteral("Cookbook"));
    node->SetTag(kCookbookTag);
    node->SetBold(true);
    node->SetForeColor(palette().color(QPalette::Active, QPalette::Highlight));
    // Set before the edit starts, because tvCookbooks_AfterLabelEdit ignores every node but this
    // one.
    m_pending = node;
    node->EnsureVisible();
    tvCookbooks->SetSelectedItem(node);
    tvCookbooks->StartLabelEdit(node);
}

// Ends the edit of the new node: either the name passes all the checks and is written, or the node
// is removed again.
void frmChangeRecipeCookbook::tvCookbooks_AfterLabelEdit(TreeNode* node) {
    if (!node || node != m_pending) return;
    // Cleared before the checks, so that no path below leaves it pointing at a removed node and
    // the user can add another cookbook afterwards.
    m_pending = nullptr;
    // Cancelled, the node still shows the prompt.
    const QString name = vb::Trim(node->Text());
    if (name.isEmpty() || name == NewCookbookText) {
        tvCookbooks->Nodes().Remove(node);
        return;
    }
    if (!modVerify::NameFits(name, QStringLiteral("Cookbook"), clsCookBook::MaxNameLength)) {
        tvCookbooks->Nodes().Remove(node);
        return;
    }
    clsCookBook books;
    // General is tested by name as well, since it is always in the tree but need not be in the
    // table.
    if (ado::SameName(name, kGeneral) || books.Exists(name)) {
        MsgBox(QStringLiteral("That Cookbook already exists. Please re-enter."), vbInformation,
               QStringLiteral("Cookbook Exists"));
        tvCookbooks->Nodes().Remove(node);
        return;
    }
    books.WriteNew(name, QStringLiteral("None"));
    // Puts the trimmed name on the node, so that a later drop passes the same name that was
    // written.
    node->SetText(name);
    try {
        // With a key of its own the node stops being provisional, and drops and addRecipeNode
        // accept it from here on.
        node->SetKey(name);
    } catch (const std::exception&) {
        // A recipe keyed by that name keeps its key; the cookbook is found by its text.
        node->SetKey(name + QStringLiteral("\x01") + QStringLiteral("cookbook"));
    }
}

// On a right click, names the selected recipe in the menu captions before opening the menu, or
// uses the general captions if none is selected.
void frmChangeRecipeCookbook::lvRecipes_MouseUp(Qt::MouseButton button, const QPoint& pos) {
    if (button == Qt::RightButton) {
        ListItem* row = lvRecipes->SelectedItem();
        mnuDisplayRecipe->setText(row ? QStringLiteral("Display ") + row->Text() : QStringLiteral("Display Recipe"));
        mnuDeleteRecipe->setText(row ? QStringLiteral("Delete ") + row->Text() : QStringLiteral("Delete Recipe"));
        mnuRecipePopup->popup(lvRecipes->viewport()->mapToGlobal(pos));
    }
    // Runs for every button. Qt ignores the call when no override cursor is set.
    QApplication::restoreOverrideCursor();
}

// Opens the quick view of the selected recipe, or does nothing without a selection. The menu
// command opens it modeless; a double-click opens it modal and waits until it is closed.
void frmChangeRecipeCookbook::showRecipe(bool modal) {
    ListItem* row = lvRecipes->SelectedItem();
    if (!row || row->Text().isEmpty()) return;
    frmRecipieQuickView* view = frmRecipieQuickView::LoadRecipe(row->Text());
    if (modal) {
        // Setting a parent would otherwise make the view a child widget inside the main window;
        // the Window flag keeps it a window of its own. This must come before exec, because
        // setParent hides the widget.
        view->setParent(modMainWindow::Window(), view->windowFlags() | Qt::Window);
        WindowPlace::OwnByOpener(view);
        view->exec();
    } else {
        modWindowEffects::OpenForm(view);
    }
}

void frmChangeRecipeCookbook::mnuDisplayRecipe_Click() { showRecipe(false); }

void frmChangeRecipeCookbook::lvRecipes_DblClick() { showRecipe(true); }

void frmChangeRecipeCookbook::ComingSoon() {
    MsgBox(QStringLiteral("This feature will be added soon!"), vbInformation, QStringLiteral("Coming Soon"));
}

void frmChangeRecipeCookbook::cmdHelp_Click() { modHelp::ShowHelpTopic(0, this); }

void frmChangeRecipeCookbook::cmdClose_Click() { modRecipeWindows::CloseWithEffect(this); }
