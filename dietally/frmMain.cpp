/*
 * Runs the main window: a food list on top, the diary tree of days, meals and foods below it, and
 * a panel with one day's points beside the tree. The constructor builds and connects the widgets,
 * and Form_Load fills them afterwards. Tree nodes carry their day or item id in a tag, and the
 * node tests built on those tags decide which commands apply. Changes go to the diary first and to
 * the tree only after they succeed; adding or deleting a food then shows the day's totals again.
 * AddNodes does the filling for the first load, new dates, dropped foods and reloads.
 */
#include "frmMain.h"

#include "frmDate.h"
#include "frmPVSynch.h"
#include "frmPleaseWait.h"
#include "frmSearch.h"
#include "modDiary.h"

#include "platform/data/errorreport.h"
#include "platform/files/filedialog.h"
#include "platform/views/keyedlist.h"
#include "platform/views/keyedtree.h"
#include "platform/windows/msgbox.h"
#include "platform/windows/showpainted.h"
#include "platform/base/vb.h"
#include "platform/base/vberror.h"
#include "platform/input/waitcursor.h"
#include "platform/views/keyedkeys.h"
#include "platform/input/toolbarkeys.h"

#include <QAction>
#include <array>
#include <QDate>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QSplitter>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

// The pictures live in this library: a static library's resources are registered by hand.
static void initDietallyPictures() { Q_INIT_RESOURCE(dietally_pictures); }

namespace dietally {

namespace {
// The position counts: the constructor pairs these keys with its colours by index, and showStatus
// finds a picture by its number in the resulting list.
const char* const kStatusKeys[5] = {"Over", "Exact", "OK", "Close", "None"};

// The path leads into the library's compiled-in resources, so they must be registered before the
// first call; NewIcons sees to that.
QIcon picture(const QString& name) { return QIcon(QStringLiteral(":/dietally/") + name); }

// A meal's status as a coloured disc; "None" is an empty ring.
QIcon statusPicture(const QColor& fill) {
    // The circle starts at 2.5 and is 11 wide, ending at 13.5, which leaves 2.5 clear on each side
    // of the 16 pixels. The half-pixel position lets the one-pixel outline fall on whole pixels.
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(80, 80, 80), 1));
    p.setBrush(fill.isValid() ? QBrush(fill) : QBrush(Qt::NoBrush));
    p.drawEllipse(QRectF(2.5, 2.5, 11, 11));
    return QIcon(pm);
}

// This test and the two below answer false for a null node, so results of SelectedItem() and
// HitTest() can be passed straight in.
bool isDateNode(const TreeNode* n) {
    return n && clsMealItems::KindOfTag(n->Tag()) == DiaryNode::Date;
}
// Asking for a day as parent guarantees callers that Parent()->Tag() is there and names the day.
bool isMealNode(const TreeNode* n) {
    return n && clsMealItems::KindOfTag(n->Tag()) == DiaryNode::Meal && isDateNode(n->Parent());
}
// An id of 0 stands for a tag without an item. A true answer also guarantees two levels above the
// node, the meal and the day, which mnuDeleteItem_Click relies on.
bool isFoodNode(const TreeNode* n) {
    return n && clsMealItems::IdOfTag(n->Tag()) != 0 && isMealNode(n->Parent());
}
}  // namespace

ImageList* frmMain::NewIcons(QObject* owner) {
    // A function-local static runs its initialiser once, so the resources are registered on the
    // first call only, however many lists are made. The comma expression does the work and then
    // yields true.
    static const bool registered = (initDietallyPictures(), true);
    Q_UNUSED(registered);
    auto* iml = new ImageList(owner);
    const QList<QPair<const char*, const char*>> pictures{
        {"FoodItem", "nutrition.svg"},   {"CE", "edit-undo.png"},           {"Close", "system-log-out.png"},
        {"Chart", "chart.svg"},          {"Save", "document-save.png"},     {"Publish", "internet-web-browser.png"},
        {"MealItem", "meal.svg"},        {"Open", "document-new.png"},      {"Import", "import.svg"},
        {"Options", "preferences-system.png"}, {"Synch", "view-refresh.png"}, {"Nutrition", "nutrition.svg"},
        {"Date", "x-office-calendar.png"}, {"WeeklyTotal", "x-office-spreadsheet.png"},
        {"AddDate", "appointment-new.png"}, {"Help", "help-browser.png"},   {"Find", "edit-find.png"}};
    for (const auto& [key, file] : pictures) iml->Add(QString::fromLatin1(key), picture(QString::fromLatin1(file)));
    return iml;
}

frmMain::frmMain(QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QStringLiteral("Point Manager"));
    imlIcons = NewIcons(this);
    setWindowIcon(imlIcons->Icon(QStringLiteral("FoodItem")));
    imlStatIcons = new ImageList(this);
    // Matched by index to kStatusKeys: "Over" is red, "Exact" green, "OK" blue and "Close" yellow.
    // The last colour is invalid on purpose, which statusPicture draws without a fill.
    const QColor fills[5] = {QColor(220, 40, 40), QColor(40, 160, 60), QColor(60, 110, 220), QColor(240, 190, 30),
                             QColor()};
    for (int i = 0; i < 5; ++i) imlStatIcons->Add(QString::fromLatin1(kStatusKeys[i]), statusPicture(fills[i]));

    tbMain = addToolBar(QStringLiteral("tbMain"));
    tbMain->setObjectName(QStringLiteral("tbMain"));
    tbMain->setMovable(false);
    tbMain->setIconSize(QSize(24, 24));
    // Each entry holds the button's key, its tooltip and the key of its picture. The first and
    // last can differ: "Add" shows the picture stored as "Open".
    const QList<std::array<const char*, 3>> buttons{
        {"Add", "Add a New Item to the Database", "Open"}, {"Save", "Save", "Save"},
        {"Close", "Close", "Close"},                       {"AddDate", "Add a Date", "AddDate"},
        {"Publish", "Publish", "Publish"},                 {"Chart", "", "Chart"},
        {"CE", "CE", "CE"},                                {"Find", "Find an Item", "Find"},
        {"Synch", "Synch with Pantrova", "Synch"},         {"Import", "Import", "Import"},
        {"Options", "Options", "Options"},                 {"Help", "Help", "Help"}};
    for (const auto& b : buttons) {
        const QString key = QString::fromLatin1(b[0]);
        QAction* a = tbMain->addAction(imlIcons->Icon(QString::fromLatin1(b[2])), QString());
        a->setObjectName(key);
        a->setToolTip(QString::fromLatin1(b[1]));
        // The key is captured by value because the loop's variable is gone by the time a button is
        // pressed. tbMain_ButtonClick compares this same text, so a key renamed here must be
        // renamed there and in the shortcut table.
        connect(a, &QAction::triggered, this, [this, key] { tbMain_ButtonClick(key); });
        // Splits the bar into four groups, ending after "Close", "Publish" and "Find".
        if (key == QLatin1String("Close") || key == QLatin1String("Publish") || key == QLatin1String("Find"))
            tbMain->addSeparator();
    }
    ToolbarKeys::Give(tbMain, {{"Add", "Ctrl+N"},      {"Save", "Ctrl+S"},  {"Close", "Ctrl+W"}, {"AddDate", "Alt+D"},
                               {"Publish", "Alt+P"},   {"Chart", "Alt+C"},  {"CE", "Alt+E"},     {"Find", "Ctrl+F"},
                               {"Synch", "Alt+S"},     {"Import", "Alt+I"}, {"Options", "Alt+O"}, {"Help", "F1"}});

    auto* split = new QSplitter(Qt::Vertical, this);
    lvFoodItems = new KeyedList(split);
    lvFoodItems->setObjectName(QStringLiteral("lvFoodItems"));
    lvFoodItems->SetView(lvwReport);
    lvFoodItems->SetIcons(imlIcons);
    lvFoodItems->SetSmallIcons(imlIcons);
    lvFoodItems->SetDragFilter([](const ListItem*) { return true; });

    auto* lower = new QSplitter(Qt::Horizontal, split);
    tvItems = new KeyedTree(lower);
    tvItems->setObjectName(QStringLiteral("tvItems"));
    tvItems->SetImageList(imlIcons);
    tvItems->setAcceptDrops(true);
    // Years of diary: every row is one line, so laying the tree out needs no row measured.
    tvItems->setUniformRowHeights(true);

    sstPoints = new QTabWidget(lower);
    sstPoints->setObjectName(QStringLiteral("sstPoints"));
    auto* daily = new QWidget;
    auto* grid = new QGridLayout(daily);
    // Value labels get object names of their own, while the captions made below all share one.
    auto label = [&](const QString& name, const QString& text) {
        auto* l = new QLabel(text, daily);
        l->setObjectName(name);
        return l;
    };
    auto caption = [&](const QString& text, int row) {
        auto* l = new QLabel(text, daily);
        l->setObjectName(QStringLiteral("lblTotalItem"));
        grid->addWidget(l, row, 0);
    };
    caption(QStringLiteral(" Total Daily Points"), 0);
    lblTotalDailyPoints = label(QStringLiteral("lblTotalDailyPoints"), QStringLiteral("0"));
    grid->addWidget(lblTotalDailyPoints, 0, 1);
    caption(QStringLiteral(" Activity Credit Points"), 1);
    lblActivityCredit = label(QStringLiteral("lblActivityCredit"), QStringLiteral("0"));
    grid->addWidget(lblActivityCredit, 1, 1);
    caption(QStringLiteral(" Available Points"), 2);
    lblDailyAvailablePoints = label(QStringLiteral("lblDailyAvailablePoints"), QStringLiteral("0"));
    grid->addWidget(lblDailyAvailablePoints, 2, 1);
    // Index m ties these captions to MealNames() and to the three label arrays, so their order
    // must follow the meal order used there.
    const char* const mealCaptions[4] = {"Breakfast ", "Lunch", "Dinner:", "Snack:"};
    for (int m = 0; m < 4; ++m) {
        const QString& meal = MealNames().at(m);
        caption(QString::fromLatin1(mealCaptions[m]), 4 + m);
        lblMealPoints[m] = label(QStringLiteral("lbl%1Points").arg(meal), QStringLiteral("(0)"));
        lblUsedMealPoints[m] = label(QStringLiteral("lblUsed%1Points").arg(meal), QStringLiteral("0"));
        imgMealStatus[m] = label(QStringLiteral("img%1Status").arg(meal), QString());
        grid->addWidget(lblMealPoints[m], 4 + m, 1);
        grid->addWidget(lblUsedMealPoints[m], 4 + m, 2);
        grid->addWidget(imgMealStatus[m], 4 + m, 3);
    }
    // The meals fill rows 4 to 7. Row 3 is the gap above them, and the empty row 8 takes the spare
    // height so the lines stay together at the top.
    grid->setRowMinimumHeight(3, 8);
    grid->setRowStretch(8, 1);
    grid->setColumnStretch(4, 1);
    // Room for the largest numbers before any day is shown.
    grid->setColumnMinimumWidth(1, 56);
    grid->setColumnMinimumWidth(2, 40);
    sstPoints->addTab(daily, QStringLiteral("Daily Points"));
    auto* current = new QWidget;
    auto* currentLayout = new QVBoxLayout(current);
    lblCurrentMealDate = new QLabel(QStringLiteral("Current Meal Date"), current);
    lblCurrentMealDate->setObjectName(QStringLiteral("lblCurrentMealDate"));
    currentLayout->addWidget(lblCurrentMealDate);
    currentLayout->addStretch();
    sstPoints->addTab(current, QStringLiteral("Current Meal"));
    lower->setStretchFactor(0, 2);
    lower->setStretchFactor(1, 1);
    setCentralWidget(split);

    sbMain = new QStatusBar(this);
    sbPanel1 = new QLabel(sbMain);
    sbMain->addWidget(sbPanel1, 1);
    setStatusBar(sbMain);

    mnuMealPopup = new QMenu(QStringLiteral("Popup"), this);
    mnuMealPopup->setObjectName(QStringLiteral("mnuMealPopup"));
    auto item = [&](const QString& name, const QString& text) {
        QAction* a = mnuMealPopup->addAction(text);
        a->setObjectName(name);
        return a;
    };
    mnuAddDate = item(QStringLiteral("mnuAddDate"), QStringLiteral("&Add Date"));
    mnuRemoveDate = item(QStringLiteral("mnuRemoveDate"), QStringLiteral("&Remove Date"));
    mnuModifyDate = item(QStringLiteral("mnuModifyDate"), QStringLiteral("&Modify Date"));
    mnuMealPopup->addSeparator()->setObjectName(QStringLiteral("sep01"));
    mnuEditMealItems = item(QStringLiteral("mnuEditMealItems"), QStringLiteral("&Edit Meal Items"));
    mnuClearMealItems = item(QStringLiteral("mnuClearMealItems"), QStringLiteral("&Clear All Meal Items"));
    mnuDeleteItem = item(QStringLiteral("mnuDeleteItem"), QStringLiteral("Delete Item"));
    mnuDeleteItem->setShortcut(QKeySequence::Delete);
    mnuMealPopup->addSeparator()->setObjectName(QStringLiteral("sep02"));
    mnuDisplayItem = item(QStringLiteral("mnuDisplayItem"), QStringLiteral("&Display Item"));
    // Del works in the tree without the menu open.
    tvItems->addAction(mnuDeleteItem);
    // Limits Del to the tree. With the usual window-wide context, pressing it in the food list
    // would also ask to delete the selected diary item.
    mnuDeleteItem->setShortcutContext(Qt::WidgetShortcut);
    connect(mnuAddDate, &QAction::triggered, this, &frmMain::mnuAddDate_Click);
    connect(mnuRemoveDate, &QAction::triggered, this, &frmMain::mnuRemoveDate_Click);
    connect(mnuModifyDate, &QAction::triggered, this, &frmMain::mnuModifyDate_Click);
    connect(mnuDeleteItem, &QAction::triggered, this, &frmMain::mnuDeleteItem_Click);
    connect(mnuDisplayItem, &QAction::triggered, this, &frmMain::mnuDisplayItem_Click);

    connect(lvFoodItems, &KeyedList::ColumnClick, this, [this](int column) { lvFoodItems->SortByColumnClick(column); });
    // A click can arrive without a row, hence the test.
    connect(lvFoodItems, &KeyedList::ItemClick, this, [this](ListItem* row) {
        if (row) showPoints(row->Text());
    });
    // Over empty space no node is hit, and the null then takes the highlight away.
    connect(tvItems, &KeyedTree::DragOver, this, [this](const DragPayload&, const QPoint& pos) {
        tvItems->SetDropHighlight(tvItems->HitTest(pos));
        tvItems->setFocus();
    });
    connect(tvItems, &KeyedTree::DragDrop, this, &frmMain::tvItems_DragDrop);
    connect(tvItems, &KeyedTree::NodeClick, this, &frmMain::tvItems_NodeClick);
    connect(tvItems, &KeyedTree::MouseUp, this,
            [this](Qt::MouseButton button, Qt::KeyboardModifiers, const QPoint& pos) { tvItems_MouseUp(button, pos); });
    // On this route the menu is prepared from the selected node, whereas tvItems_MouseUp first
    // selects the node under the pointer.
    KeyedViews::SetPopup(tvItems, mnuMealPopup, [this] {
        PrepareMealPopup(tvItems->SelectedItem());
        return true;
    });
    // Needs the labels and imlStatIcons in place, since it also draws the status discs.
    resetPanel();
    resize(900, 640);
}

// To be called once after construction: a second call would add the columns and nodes again. The
// columns come before the rows that fill them.
void frmMain::Form_Load() {
    MakeFoodColumns();
    LoadFoodItems();
    tvItems->SetRedraw(false);
    AddNodes(tvItems, clsMealItems::ExistingNodes(TreeFoods::All), QStringLiteral("LoadExistingItems"));
    tvItems->SetRedraw(true);
    setWindowTitle(MainCaption());
}

void frmMain::MakeFoodColumns() {
    const int w = lvFoodItems->width();
    // Each of the nine nutrient columns gets 7.5 percent of the list. At a width of 800 that is 60
    // apiece, 540 together, leaving 260 for the name and serving size, which are added without a
    // width.
    const int narrow = static_cast<int>(0.075 * w);
    lvFoodItems->ColumnHeaders().Add(QStringLiteral("Item"));
    lvFoodItems->ColumnHeaders().Add(QStringLiteral("Serv Size"));
    for (const char* heading :
         {"Calories", "Fat", "Fiber", "Calcium", "Iron", "Sodium", "Vit. A", "Vit. C", "Cholesterol"})
        lvFoodItems->ColumnHeaders().Add(QString::fromLatin1(heading), narrow);
}

void frmMain::LoadFoodItems() {
    WaitCursor busy;
    frmPleaseWait wait(this);
    // The load runs no events: the window is painted whenever the window system puts it on the
    // screen while the rows are read and listed, or it stays empty.
    PaintedWhileBusy painted(&wait);
    lvFoodItems->SetRedraw(false);
    int n = 0;
    // Tick() is called from both halves of the work: the callback covers reading the rows, the
    // call in the loop covers listing them.
    for (const QStringList& row : FoodItemRows([&painted] { painted.Tick(); })) {
        // The running number makes the keys unique: F1, F2 and so on.
        lvFoodItems->ListItems().AddRow(QStringLiteral("F%1").arg(++n), row, QStringLiteral("FoodItem"),
                                        QStringLiteral("FoodItem"));
        painted.Tick();
    }
    lvFoodItems->SetRedraw(true);
}

// Adds the nodes in list order, so a parent must precede its children or already be in the tree,
// as with the single food node from tvItems_DragDrop. A failure is reported under the name in
// place, and the nodes added before it stay and are still opened.
void frmMain::AddNodes(KeyedTree* tree, const QList<DiaryNode>& nodes, const QString& place) {
    // A tree without an image list gets an empty value instead of a picture key.
    const bool pictures = tree->Images() != nullptr;
    // Nodes are shown by opening their parents; only the last one is scrolled to, since
    // scrolling lays the whole tree out again.
    TreeNode* last = nullptr;
    QList<TreeNode*> toOpen;
    try {
        for (const DiaryNode& n : nodes) {
            const QVariant image = pictures ? QVariant(n.imageKey) : QVariant();
            // An empty parent key puts the node at the top level; otherwise the parent is found by
            // its key.
            TreeNode* node = n.parentKey.isEmpty()
                                 ? tree->Nodes().Add(nullptr, tvwLast, n.key, n.text, image)
                                 : tree->Nodes().Add(n.parentKey, tvwChild, n.key, n.text, image);
            node->SetTag(n.tag);
            switch (n.kind) {
            case DiaryNode::Date:
                node->SetSorted(true);
                node->SetBold(true);
                node->SetForeColor(QColor(0, 0, 255));
                break;
            case DiaryNode::Meal:
                node->SetForeColor(QColor(0, 0, 0));
                // Only meals and foods count for scrolling, so a list of nothing but days leaves
                // the tree where it was.
                last = node;
                break;
            case DiaryNode::Item:
                node->SetForeColor(QColor(100, 100, 100));
                last = node;
                break;
            }
            // Days are top-level nodes here and have no parent to open.
            if (n.kind != DiaryNode::Date) toOpen << node->Parent();
        }
    } catch (const std::exception& e) {
        ErrorReport::ShowNoTopic(errorDescription(e), place);
    }
    // Opened once everything is in: an open node is tracked by the view, which every later
    // insertion would have to update.
    for (TreeNode* parent : std::as_const(toOpen))
        for (TreeNode* up = parent; up && !up->Expanded(); up = up->Parent()) up->SetExpanded(true);
    // Comes after the opening, when the node's final position is known.
    if (last) last->EnsureVisible();
}

// The key is stored beside the pixmap because a label cannot tell which picture it shows;
// StatusImage reads it back.
void frmMain::showStatus(int meal, int image) {
    imgMealStatus[meal]->setProperty("imageKey", imlStatIcons->KeyOf(image));
    imgMealStatus[meal]->setPixmap(imlStatIcons->Icon(image).pixmap(16, 16));
}

frmSearch* frmMain::searchWindow() const { return m_search; }

QString frmMain::StatusImage(int meal) const { return imgMealStatus[meal]->property("imageKey").toString(); }
QString frmMain::StatusText() const { return sbPanel1->text(); }

// Puts back the values the constructor gave the labels. DisplayTotalValues also uses it for a day
// that has no points record.
void frmMain::resetPanel() {
    lblTotalDailyPoints->setText(QStringLiteral("0"));
    lblActivityCredit->setText(QStringLiteral("0"));
    lblDailyAvailablePoints->setText(QStringLiteral("0"));
    for (int m = 0; m < 4; ++m) {
        lblMealPoints[m]->setText(QStringLiteral("(0)"));
        lblUsedMealPoints[m]->setText(QStringLiteral("0"));
        showStatus(m, StatusNone);
    }
}

void frmMain::DisplayTotalValues(const QString& dateTag) {
    // Cleared before anything can fail, so discs of the day shown earlier do not stay beside a day
    // that could not be read.
    for (int m = 0; m < 4; ++m) showStatus(m, StatusNone);
    const QDate day = QDate::fromString(dateTag, Qt::ISODate);
    if (!day.isValid()) return;
    sstPoints->setCurrentIndex(0);
    lblCurrentMealDate->setText(vb::ShortDate(day));
    try {
        // Everything is read before the first number is set, so a failing read does not leave the
        // numbers half changed.
        const DayPoints p = DayTotals(dateTag);
        if (!p.found) {
            resetPanel();
            return;
        }
        lblTotalDailyPoints->setText(QStringLiteral("(%1)").arg(p.total));
        lblActivityCredit->setText(QString::number(p.credit));
        lblDailyAvailablePoints->setText(QString::number(p.available));
        for (int m = 0; m < 4; ++m) {
            lblMealPoints[m]->setText(QStringLiteral("(%1)").arg(p.allotted[m]));
            lblUsedMealPoints[m]->setText(QString::number(p.used[m]));
            showStatus(m, p.status[m]);
        }
    } catch (const std::exception& e) {
        ErrorReport::ShowNoTopic(errorDescription(e), QStringLiteral("frmMain.DisplayTotalValues"));
    }
}

// The result reads like "Apple = 1 pts." and replaces whatever the status bar showed before.
void frmMain::showPoints(const QString& name) {
    sbPanel1->setText(name + QStringLiteral(" = ") + QString::number(QPItemPoints(name, 1, 0, 0, 0)) +
                      QStringLiteral(" pts."));
}

void frmMain::tvItems_NodeClick(TreeNode* node) {
    if (!node) return;
    if (isDateNode(node)) DisplayTotalValues(node->Tag());
    else showPoints(node->Text());
}

void frmMain::tvItems_DragDrop(const DragPayload& payload, const QPoint& pos) {
    // Done first so that no early return below leaves a node highlighted.
    tvItems->SetDropHighlight(nullptr);
    // With no days there is no meal to drop on, so this case gets its own message saying what to
    // do first.
    if (tvItems->Nodes().Count() == 0) {
        MsgBox(QStringLiteral("There have been no Dates added to the Items List. Please enter the Dates first, then "
                              "add the Items."),
               vbInformation, QStringLiteral("Notice"));
        return;
    }
    TreeNode* target = tvItems->HitTest(pos);
    // Only a food of this window's list, dropped on a meal of a day, is added.
    const bool food = payload.source == lvFoodItems->objectName() && payload.window == objectName() &&
                      !payload.text.isEmpty();
    if (!food || !isMealNode(target)) {
        MsgBox(QStringLiteral("You can only add an Item to a Daily Meal."), vbCritical, QStringLiteral("Notice"));
        return;
    }
    WaitCursor busy;
    const QString name = payload.text;
    const QString meal = target->Text();
    const QString day = target->Parent()->Tag();
    bool failed = false;
    // UpdatePointTotals is called twice. This first call passes false and asks for no id, and its
    // result is used only to decide on the question below; the second passes true and yields the
    // new item's id.
    const int32_t r = UpdatePointTotals(day, name, meal, false, nullptr, &failed);
    if (failed) return;
    // Only codes from CheckBreakfastOver to CheckSnackOver bring up the question; for other
    // results the food is added without asking. No is the default button, and choosing it ends the
    // drop before the second call.
    if (r >= CheckBreakfastOver && r <= CheckSnackOver) {
        if (MsgBox(QStringLiteral("Adding ") + name + QStringLiteral(" will exceed your total points for the day. Continue?"),
                   vbYesNo | vbDefaultButton2 | vbQuestion, QStringLiteral("Continue")) == vbNo)
            return;
    }
    qint64 id = 0;
    UpdatePointTotals(day, name, meal, true, &id, &failed);
    if (!failed) {
        // The new id goes into both key and tag. The tag is what mnuDeleteItem_Click later turns
        // back into the row to delete, so the node must not be built before the id is known.
        DiaryNode node{DiaryNode::Item, target->Key(), clsMealItems::ItemKey(day, meal, name, id), name,
                       clsMealItems::ItemTag(id), QStringLiteral("FoodItem")};
        AddNodes(tvItems, {node}, QStringLiteral("frmMain.tvItems_DragDrop"));
        // Read again from the diary, not adjusted on screen, so the panel shows what was stored.
        DisplayTotalValues(day);
    }
}

void frmMain::tvItems_MouseUp(Qt::MouseButton button, const QPoint& pos) {
    if (button != Qt::RightButton) return;
    // The commands act on the selection: the node under the pointer becomes it (none over
    // empty space).
    TreeNode* node = tvItems->HitTest(pos);
    tvItems->SetSelectedItem(node);
    PrepareMealPopup(node);
    // popup() returns at once and the command runs later, which is why the handlers ask the tree
    // for its selection and get no node handed over.
    mnuMealPopup->popup(tvItems->viewport()->mapToGlobal(pos));
}

// Follows the tests the handlers make themselves. "Modify Date" stays enabled for every node
// because its handler returns quietly unless a day is selected, and "Add Date" needs no node.
void frmMain::PrepareMealPopup(TreeNode* node) {
    const bool any = node != nullptr;
    mnuDisplayItem->setEnabled(any);
    mnuRemoveDate->setEnabled(isDateNode(node));
    mnuDeleteItem->setEnabled(isFoodNode(node));
    mnuAddDate->setEnabled(true);
    mnuModifyDate->setEnabled(true);
    mnuMealPopup->setDefaultAction(isDateNode(node) ? mnuAddDate : mnuRemoveDate);
}

// The key is the button's object name. Keys without a branch of their own, such as "Save" or
// "Chart", end in the notice at the bottom.
void frmMain::tbMain_ButtonClick(const QString& key) {
    if (key == QLatin1String("Close")) {
        close();
    } else if (key == QLatin1String("AddDate")) {
        mnuAddDate_Click();
    } else if (key == QLatin1String("Publish")) {
        SaveMealPlan();
    } else if (key == QLatin1String("Find")) {
        // Made on first use and kept, so later presses bring the same window back to the front.
        if (!m_search) m_search = new frmSearch(this);
        m_search->show();
        m_search->raise();
    } else if (key == QLatin1String("CE")) {
        // nothing
    } else if (key == QLatin1String("Synch")) {
        {
            // The inner block destroys the dialog before the tree is rebuilt. The rebuild follows
            // however the dialog was closed.
            frmPVSynch dialog(this);
            dialog.exec();
        }
        reloadTree();
    } else {
        MsgBox(QStringLiteral("This feature will be added soon!"), vbInformation, QStringLiteral("Coming Soon"));
    }
}

// The old nodes must go first, or the same keys would be added a second time. Node pointers taken
// before this call are no longer valid after it.
void frmMain::reloadTree() {
    tvItems->SetRedraw(false);
    tvItems->Nodes().Clear();
    tvItems->SetRedraw(true);
    AddNodes(tvItems, clsMealItems::ExistingNodes(TreeFoods::All), QStringLiteral("LoadExistingItems"));
}

void frmMain::mnuAddDate_Click() {
    const QString dates = frmDate::AddQPMealDate(this);
    // An empty text means the dialog was cancelled or wrote nothing, and the tree is then left
    // alone.
    if (!dates.isEmpty()) AddNodes(tvItems, clsMealItems::DatesNodes(dates), QStringLiteral("AdddatesToTree"));
}

void frmMain::mnuModifyDate_Click() {
    TreeNode* node = tvItems->SelectedItem();
    if (!isDateNode(node)) return;
    const QString day = node->Tag();
    // The dialog answers false whatever was done: the totals are always shown again.
    frmDate::ModifyQPMealDate(this, day, false, true);
    DisplayTotalValues(day);
}

void frmMain::mnuRemoveDate_Click() {
    TreeNode* node = tvItems->SelectedItem();
    if (!isDateNode(node)) return;
    try {
        // The diary comes first: if removing fails, the node stays and the tree still matches what
        // is stored.
        RemoveDay(node->Tag());
    } catch (const std::exception& e) {
        ErrorReport::ShowNoTopic(errorDescription(e), QStringLiteral("frmMain.mnuRemoveDate_Click"));
        return;
    }
    tvItems->Nodes().Remove(node);
}

void frmMain::mnuDeleteItem_Click() {
    TreeNode* node = tvItems->SelectedItem();
    if (!isFoodNode(node)) return;
    TreeNode* meal = node->Parent();
    if (MsgBox(QStringLiteral("Are you certain you want to remove ") + node->Text() + QStringLiteral(" from ") +
                   meal->Text() + QStringLiteral("?"),
               vbYesNo | vbQuestion, QStringLiteral("Continue")) == vbNo)
        return;
    // Taken while the node is still in the tree, because the totals are shown after its removal.
    const QString day = meal->Parent()->Tag();
    try {
        // As with days, the stored row goes before the node, so a failure leaves the tree
        // unchanged.
        DeleteItemRow(clsMealItems::IdOfTag(node->Tag()));
    } catch (const std::exception& e) {
        ErrorReport::ShowNoTopic(errorDescription(e), QStringLiteral("frmMain.mnuDeleteItem_Click"));
        return;
    }
    tvItems->Nodes().Remove(node);
    tvItems->Refresh();
    DisplayTotalValues(day);
}

void frmMain::mnuDisplayItem_Click() {
    WaitCursor busy;
    if (TreeNode* node = tvItems->SelectedItem()) {
        // Searches from the first row by the node's text and accepts a partial match. If no row
        // fits, selection and focus stay as they are.
        if (ListItem* row = lvFoodItems->FindItem(node->Text(), lvwText, 1, lvwPartial)) {
            row->EnsureVisible();
            lvFoodItems->SetSelectedItem(row);
            lvFoodItems->setFocus();
        }
    }
}

void frmMain::SaveMealPlan() {
    const QString path = FileDialog::GetSaveFileName(this, QStringLiteral("Save Meal Plan"), QString(),
                                                     QStringLiteral("HTML File (*.htm)"));
    // An empty path means the file dialog was cancelled.
    if (path.isEmpty()) return;
    if (QFileInfo::exists(path))
        MsgBox(path + QStringLiteral(" already exists, Overwrite?"), vbYesNo | vbQuestion, QStringLiteral("Continue"));
    // What a saved meal plan holds is not settled yet: nothing is written, whatever the answer.
    MsgBox(QStringLiteral("This feature will be added soon!"), vbInformation, QStringLiteral("Coming Soon"));
}

}  // namespace dietally
