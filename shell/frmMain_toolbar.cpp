// The main toolbar tbMain: one-click access to the most used menu commands, the Print and
// Import drop-downs, editing buttons that follow the focused pane, and the recipe tree's
// auto-scroll timer.
#include "frmMain.h"

#include "frmTip.h"
#include "ui/modHelp.h"
#include "ui/modIcons.h"
#include "platform/views/imagelist.h"
#include "ui/modWindowEffects.h"
#include "platform/views/keyedlist.h"
#include "platform/windows/msgbox.h"
#include "platform/input/toolbarkeys.h"

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QMenu>
#include <QScrollBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>

namespace {

// One row of the button table. The key does three jobs: it becomes the action's object name, by
// which ToolbarButton finds it, its data, and the text tbMain_ButtonClick decides on. Row order is
// the order on the toolbar, so a row moved across a groupEnds row changes its group.
struct ButtonSpec {
    const char* key;
    const char* tooltip;
    const char* picture;
    bool groupEnds;  // a separator follows
};

// clang-format off
const ButtonSpec kButtons[] = {
    {"OpenCookbook", "Open a Cookbook", "OpenCookbook", false},
    {"NewCookbook", "Create a new Cookbook", "NewCookbook", true},
    {"NewRecipe", "Enter a new Recipe", "NewRecipe", false},
    {"ImportRecipe", "Import Recipes", "ImportRecipe", false},
    {"CourseMapping", "Edit Course Mappings", "CourseMapping", false},
    {"RecipePref", "View Recipe Preference", "RecipePref", true},
    {"NewMeal", "Enter a new Meal", "NewMeal", false},
    {"NewProduct", "Add New Product", "NewProduct", false},
    {"Inventory", "View Current Inventory", "Inventory", false},
    {"NewCoupon", "Enter a new Coupon", "NewCoupon", false},
    {"NewMessage", "Enter a new Message", "NewMessage", false},
    {"Nutrition", "Display the Nutrition Database", "Nutrition", false},
    {"Website", "Website Setup Wizard", "GenerateWebsite", true},
    {"Cut", "Cut", "Cut", false},
    {"Paste", "Paste", "Paste", false},
    {"Undo", "Undo", "Undo", false},
    {"Redo", "Redo", "Redo", false},
    {"Delete", "Delete", "Delete", true},
    {"SortAsc", "Sort List in Ascending Order", "SortAsc", false},
    {"SortDsc", "Sort List in Descending Order", "SortDsc", true},
    {"Print", "Select Report to Print", "Print", false},
    {"PrintToFile", "Print to file", "PrintToFile", true},
    {"Find", "Find Item(s)", "Find", false},
    {"FindNext", "Find Next", "FindNext", false},
    {"SpellCheck", "Spellcheck Item", "SpellCheck", true},
    {"Options", "Pantrova Options", "Options", false},
    {"Help", "Help", "Help", false},
    {"TipODay", "Show Tip of the Day", "TipODay", false},
    {"WhatsThis", "What this help", "WhatsThis", false},
};

// Drop-down items: Import (whose keys no handler knows) and Print.
struct DropDownItem {
    // Must equal a key in kButtons; buildToolbar hangs the item under that button's drop-down.
    const char* button;
    const char* text;
    // Passed to tbMain_ButtonMenuClick, which looks it up in menuItemForDropDown and not in the
    // button map.
    const char* key;
};
// Rows of one button show in this order in its menu. A key that menuItemForDropDown does not map,
// such as "MMFormat", leads to the coming-soon box.
const DropDownItem kDropDowns[] = {
    {"ImportRecipe", "Meal Master Format", "MMFormat"},
    {"ImportRecipe", "Mastercook Format", "MCFormat"},
    {"Print", "Inventory Report", "InvReport"},
    {"Print", "Shopping List", "ShopListReport"},
    {"Print", "Product List", "ProductReport"},
    {"Print", "Coupons", "CouponReport"},
    {"Print", "Expired Coupon", "ExpiredCouponReport"},
    {"Print", "Meals", "MealReport"},
};
// clang-format on

// Buttons that run a menu item's command.
QString menuItemForButton(const QString& key) {
    // Built once, on the first call. A key that is not in it gives an empty string, which both
    // callers read as "no menu command": buildToolbar then shares no menu key, and
    // tbMain_ButtonClick tries its own cases.
    static const QHash<QString, QString> items{
        {"OpenCookbook", "mnuOpenCookbook"},   {"NewCookbook", "mnuNewCookbook"},
        {"NewRecipe", "mnuEnterRecipies"},     {"CourseMapping", "mnuCourseMapping"},
        {"RecipePref", "mnuViewRecipePrefs"},  {"NewMeal", "mnuNewMeal"},
        {"NewProduct", "mnuEnterProduct"},     {"Inventory", "mnuProductInventory"},
        {"NewCoupon", "mnuEnterCoupon"},       {"NewMessage", "mnuNewMassage"},
        {"Nutrition", "mnuDisplayNutrition"},  {"Website", "mnuGenerateWebsite"},
        // The options window opens exactly as the General Settings command opens it.
        {"Options", "mnuOptionGeneral"},
    };
    return items.value(key);
}

QString menuItemForDropDown(const QString& key) {
    // Kept apart from the button map, since the keys of drop-down items and buttons are separate
    // sets. An empty result again means that no command is mapped.
    static const QHash<QString, QString> items{
        {"InvReport", "mnuPrintInventoryReport"},
        {"ShopListReport", "mnuListByCategory"},
        {"ProductReport", "mnuPrintProductList"},
        {"CouponReport", "mnuPrintCouponList"},
    };
    return items.value(key);
}

void comingSoon() {
    MsgBox(QStringLiteral("This feature will be added soon, please use the Menus."), vbInformation + vbOKOnly,
           QStringLiteral("Coming Soon"));
}

// The keyed list view the focused control belongs to (the focus sits in its inner view).
KeyedList* keyedListOf(QWidget* w) {
    // Starts at the control itself and climbs through its parents, so the list is found whether it
    // or something inside it has the focus. A null control skips the loop and gives null.
    for (; w; w = w->parentWidget())
        if (auto* list = qobject_cast<KeyedList*>(w)) return list;
    return nullptr;
}

// A plain list view shown as a report (columns with headings), as opposed to a tree.
bool isReportListView(QWidget* w) {
    auto* view = qobject_cast<QTreeWidget*>(w);
    // The "lv" prefix of the object name and a visible header together tell a list from a tree; a
    // list with its header hidden does not count.
    return view && view->objectName().startsWith(QLatin1String("lv")) && !view->isHeaderHidden();
}

}  // namespace

// Builds the toolbar in an order that matters: the actions come first, because the drop-downs and
// the shortcut keys find them again through ToolbarButton, which returns null for a button not yet
// added.
void frmMain::buildToolbar() {
    tbMain->setIconSize(QSize(24, 24));
    tbMain->setToolButtonStyle(Qt::ToolButtonIconOnly);
    const ImageList& pictures = modIcons::imlToolbar();
    for (const ButtonSpec& b : kButtons) {
        const QString key = QString::fromLatin1(b.key);
        QAction* button = tbMain->addAction(pictures.Icon(QString::fromLatin1(b.picture)), key);
        button->setObjectName(key);
        button->setData(key);
        button->setToolTip(QString::fromLatin1(b.tooltip));
        // The key is captured by value, as the loop's own string is gone by the time the button is
        // clicked.
        connect(button, &QAction::triggered, this, [this, key] { tbMain_ButtonClick(key); });
        if (b.groupEnds) tbMain->addSeparator();
    }
    // Each owner named here gets a menu of its own, filled with the kDropDowns rows that carry its
    // key. "Print", for example, takes the six rows from "InvReport" to "MealReport".
    for (const char* owner : {"ImportRecipe", "Print"}) {
        const QString ownerKey = QString::fromLatin1(owner);
        auto* menu = new QMenu(tbMain);
        menu->setObjectName(ownerKey + QStringLiteral("Menu"));
        for (const DropDownItem& d : kDropDowns) {
            if (ownerKey != QLatin1String(d.button)) continue;
            const QString key = QString::fromLatin1(d.key);
            QAction* item = menu->addAction(QString::fromLatin1(d.text));
            item->setObjectName(key);
            item->setData(key);
            connect(item, &QAction::triggered, this, [this, key] { tbMain_ButtonMenuClick(key); });
        }
        if (auto* tool = qobject_cast<QToolButton*>(tbMain->widgetForAction(ToolbarButton(ownerKey)))) {
            tool->setMenu(menu);
            // The arrow beside the button opens the menu, while the button's face still triggers
            // the action itself. Clicking the face of Print therefore goes to tbMain_ButtonClick,
            // not to the menu.
            tool->setPopupMode(QToolButton::MenuButtonPopup);
        }
    }

    // A button whose menu item has a key of its own or access keys all the way takes that key;
    // the others get one of their own. Del stays the coupon tree's, Ctrl+W the website's.
    for (const ButtonSpec& b : kButtons) {
        const QString key = QString::fromLatin1(b.key);
        const QString itemName = menuItemForButton(key);
        QAction* item = itemName.isEmpty() ? nullptr : MenuItem(itemName);
        // True when the menu item exists and has a shortcut, a non-empty menu path, or both. An
        // item with neither has nothing to share and is passed over.
        if (item && !(item->shortcut().isEmpty() && ToolbarKeys::MenuPath(item).isEmpty()))
            ToolbarKeys::ShareMenuItem(ToolbarButton(key), item);
    }
    // The loop above cannot reach this button: its click opens the tip window directly, so
    // menuItemForButton has no entry for it, and its menu item is named here instead.
    ToolbarKeys::ShareMenuItem(ToolbarButton(QStringLiteral("TipODay")), MenuItem(QStringLiteral("mnuTipODay")));
    ToolbarKeys::Give(tbMain, {{"NewRecipe", "Ctrl+N"},  {"RecipePref", "Alt+V"}, {"Website", "Alt+W"},
                               {"ImportRecipe", "Alt+I"}, {"Cut", "Ctrl+X"},      {"Paste", "Ctrl+V"},
                               {"Undo", "Ctrl+Z"},        {"Redo", "Ctrl+Shift+Z"}, {"Delete", "Ctrl+D"},
                               {"SortAsc", "Alt+A"},      {"SortDsc", "Alt+D"},   {"Print", "Ctrl+P"},
                               {"PrintToFile", "Alt+T"},  {"Find", "Ctrl+F"},     {"FindNext", "F3"},
                               {"SpellCheck", "F7"},      {"Help", "F1"},         {"WhatsThis", "Shift+F1"}});

    // Five ticks a second once the timer runs. It is left stopped here, so the recipe tree does
    // not scroll by itself after the toolbar is built.
    Timer1->setInterval(200);
    Timer1->stop();
    connect(Timer1, &QTimer::timeout, this, &frmMain::Timer1_Timer);
}

// Searches by object name, which buildToolbar sets to the button's key. Separators are among the
// actions too, but carry no key. Callers must expect null for an unknown key.
QAction* frmMain::ToolbarButton(const QString& key) const {
    for (QAction* a : tbMain->actions())
        if (a->objectName() == key) return a;
    return nullptr;
}

// The menu map is asked first, so a mapped button runs the very command of its menu item. Next
// come the few buttons handled here, and a key known to neither, such as "Find", gets the
// coming-soon box.
void frmMain::tbMain_ButtonClick(const QString& key) {
    const QString item = menuItemForButton(key);
    if (!item.isEmpty()) {
        RunMenuCommand(item);
    } else if (key == QLatin1String("SortAsc") || key == QLatin1String("SortDsc")) {
        sortFocusedList(key == QLatin1String("SortAsc"));
    } else if (key == QLatin1String("Help")) {
        modHelp::ShowHelpTopic(0, this);
    } else if (key == QLatin1String("TipODay")) {
        frmTip::Open(this);
    } else {
        comingSoon();
    }
}

void frmMain::tbMain_ButtonMenuClick(const QString& key) {
    const QString item = menuItemForDropDown(key);
    if (item.isEmpty())
        comingSoon();
    else
        RunMenuCommand(item);
}

// Sorts whichever list has the focus by its second column. It does nothing when the focus is
// outside this window, in a keyed list that is not in report view, or in a control that is no
// report list.
void frmMain::sortFocusedList(bool ascending) {
    QWidget* focused = QApplication::focusWidget();
    if (!focused || !isAncestorOf(focused)) return;
    if (KeyedList* list = keyedListOf(focused)) {
        if (list->View() != lvwReport) return;
        list->SetSortKey(1);
        list->SetSortOrder(ascending ? lvwAscending : lvwDescending);
        list->SetSorted(true);
        return;
    }
    if (!isReportListView(focused)) return;
    // The cast holds because isReportListView has just found this same widget to be a QTreeWidget.
    auto* view = static_cast<QTreeWidget*>(focused);
    // The second column, in the chosen order, and the view keeps sorting from then on.
    view->header()->setSortIndicator(1, ascending ? Qt::AscendingOrder : Qt::DescendingOrder);
    // Switching sorting on sorts at once by the header's indicator, so the indicator has to be set
    // before this.
    view->setSortingEnabled(true);
    view->sortItems(1, ascending ? Qt::AscendingOrder : Qt::DescendingOrder);
}

// Starts from everything enabled, so what the last pane switched off does not stay off: going from
// tvRecipes to a list brings SortAsc, Cut and the others back. Undo and Redo are then switched off
// for every pane.
void frmMain::UpdateToolbarForFocus(const QString& paneName) {
    for (QAction* a : tbMain->actions()) a->setEnabled(true);
    for (const char* key : {"Undo", "Redo"})
        if (QAction* a = ToolbarButton(QString::fromLatin1(key))) a->setEnabled(false);
    if (paneName == QLatin1String("tvRecipes") || paneName == QLatin1String("tvCoupon") ||
        paneName == QLatin1String("calMeals")) {
        for (const char* key : {"SortAsc", "SortDsc", "Cut", "Paste", "SpellCheck"})
            if (QAction* a = ToolbarButton(QString::fromLatin1(key))) a->setEnabled(false);
    }
}

// One auto-scroll tick during a drag: marks the row under the pointer, then scrolls one step, up
// for -1 and down for any other direction. The row that the scroll brings under the pointer is
// marked by the next tick.
void frmMain::Timer1_Timer() {
    // DragX and DragY are in twips and relative to the tree, while itemAt wants pixels within the
    // viewport, hence the two conversions.
    const QPoint inTree(modWindowEffects::PixelsFromTwips(DragX), modWindowEffects::PixelsFromTwips(DragY));
    SetDropHighlight(tvRecipes->itemAt(tvRecipes->viewport()->mapFrom(tvRecipes, inTree)));
    tvRecipes->verticalScrollBar()->triggerAction(ScrollDirection == -1 ? QAbstractSlider::SliderSingleStepSub
                                                                       : QAbstractSlider::SliderSingleStepAdd);
}

// Marks a row by overwriting the colours of its first column, keeping the old ones for later. At
// most one row is marked at a time, and the saved colours belong to it. Null only removes the
// mark.
void frmMain::SetDropHighlight(QTreeWidgetItem* item) {
    QAbstractItemModel* model = tvRecipes->model();
    // Restoring has to come before saving. If the same row is passed twice in a row, its highlight
    // colours would otherwise be saved as its own and stay for good. A row removed meanwhile has
    // made the index invalid, and nothing is restored.
    if (m_dropHighlight.isValid()) {
        model->setData(m_dropHighlight, m_dropSavedBackground, Qt::BackgroundRole);
        model->setData(m_dropHighlight, m_dropSavedForeground, Qt::ForegroundRole);
    }
    m_dropHighlight = QPersistentModelIndex();
    if (!item) return;
    // The tree widget keeps its item indexes to itself: walk from the top to the item.
    QList<int> path;
    // Prepending while climbing leaves the row numbers top first: the second child of the third
    // top-level item gives 2, 1.
    for (QTreeWidgetItem* p = item; p; p = p->parent())
        path.prepend(p->parent() ? p->parent()->indexOfChild(p) : tvRecipes->indexOfTopLevelItem(p));
    QModelIndex index;
    for (int r : path) index = model->index(r, 0, index);
    // Kept as a persistent index, which follows the row when others are inserted or removed above
    // it, where a plain index would go stale.
    m_dropHighlight = index;
    // A row without a colour of its own gives an empty value here, and writing that back later
    // returns it to the default look.
    m_dropSavedBackground = model->data(index, Qt::BackgroundRole);
    m_dropSavedForeground = model->data(index, Qt::ForegroundRole);
    const QPalette pal = tvRecipes->palette();
    model->setData(index, pal.brush(QPalette::Highlight), Qt::BackgroundRole);
    model->setData(index, pal.brush(QPalette::HighlightedText), Qt::ForegroundRole);
}

// Gives the marked row as a tree item, or null when none is marked or the marked row is gone.
QTreeWidgetItem* frmMain::DropHighlight() const {
    if (!m_dropHighlight.isValid()) return nullptr;
    QTreeWidgetItem* item = nullptr;
    // Walk the same path back to the item.
    QList<int> rows;
    for (QModelIndex i = m_dropHighlight; i.isValid(); i = i.parent()) rows.prepend(i.row());
    // The first row number picks a top-level item and the later ones pick children, so 2, 1
    // becomes topLevelItem(2), then child(1).
    for (int r : rows) item = item ? item->child(r) : tvRecipes->topLevelItem(r);
    return item;
}
