// The panes of the main window: their image lists, popups and events, and the current
// shopping-list pane. The meal calendar, the message centre, the quick-start list and the
// recipe tree have files of their own.
#include "frmMain.h"

#include "lists/modShopListFill.h"
#include "spending/modInventory.h"

#include "lists/clsShopList.h"

#include "core/clsRegistry.h"
#include "lists/frmShoppingListSelect.h"
#include "core/modConnection.h"
#include "core/modGlobals.h"
#include "core/modMainWindow.h"
#include "ui/modPaneIcons.h"
#include "ui/modWindowEffects.h"
#include "platform/data/errorreport.h"
#include "platform/views/imagelist.h"
#include "platform/views/keyeddrag.h"
#include "platform/views/keyedlist.h"
#include "platform/views/keyedtree.h"
#include "platform/windows/msgbox.h"
#include "recipes/clsRecipies.h"
#include "recipes/modRecipeTree.h"

#include <QAction>
#include <QApplication>
#include <QCalendarWidget>
#include <QDragEnterEvent>
#include <QLabel>
#include <QMenu>
#include <QMetaObject>
#include <QTableView>
#include <QTimer>

namespace {

// Runs a window command by its name when the window has it (commands of other subsystems
// arrive with them); false when it has none.
bool runCommand(QObject* window, const char* slot) {
    // The slot is looked up at run time through Qt's meta-object, so it must be declared as a slot
    // or as invokable, and a misspelt name shows up only when the command is used. The direct
    // connection runs it before this call returns.
    return QMetaObject::invokeMethod(window, slot, Qt::DirectConnection);
}

// The object name also determines the handler: "mnuSAMPrintShopList" triggers the slot
// "mnuSAMPrintShopList_Click". Renaming one without the other breaks the command.
QAction* addCommand(frmMain* window, QMenu* menu, const char* name, const QString& caption) {
    auto* action = menu->addAction(caption);
    action->setObjectName(QLatin1String(name));
    const QByteArray slot = QByteArray(name) + "_Click";
    // The slot name is captured by value, because the local byte array is gone by the time the
    // action fires. Passing the window as context ends the connection when the window is
    // destroyed.
    QObject::connect(action, &QAction::triggered, window, [window, slot] { runCommand(window, slot.constData()); });
    return action;
}

// The menu and the action that represents it in its parent carry the same name, so a search by
// object name can find either: the QMenu to open it, or the QAction to enable it.
QMenu* addSubmenu(QMenu* menu, const char* name, const QString& caption) {
    auto* sub = menu->addMenu(caption);
    sub->setObjectName(QLatin1String(name));
    sub->menuAction()->setObjectName(QLatin1String(name));
    return sub;
}

// Drops on the calendar's day grid: only the suite's own recipe drag is taken.
class CalendarDropFilter : public QObject {
public:
    // The window is both parent and target, so Qt deletes the filter along with the window it
    // calls.
    explicit CalendarDropFilter(frmMain* window) : QObject(window), m_window(window) {
        setObjectName(QStringLiteral("CalendarDropFilter"));  // found by name when the window goes
    }

protected:
    // Returning true ends the event here, so the calendar's grid does not handle drags itself;
    // everything else returns false and reaches the grid as usual.
    bool eventFilter(QObject*, QEvent* event) override {
        switch (event->type()) {
        case QEvent::DragEnter:
        case QEvent::DragMove: {
            // Enter and move events both derive from QDropEvent in Qt, so one cast serves the two
            // cases. Both need an answer, as Qt delivers a drop only where the drag was accepted.
            auto* e = static_cast<QDropEvent*>(event);
            const auto payload = KeyedDrag::Decode(e->mimeData());
            if (payload && payload->source == QLatin1String("tvRecipes"))
                e->acceptProposedAction();
            else
                e->ignore();
            return true;
        }
        case QEvent::Drop: {
            auto* e = static_cast<QDropEvent*>(event);
            const auto payload = KeyedDrag::Decode(e->mimeData());
            // The source is checked again at the drop, and the payload is tested before it is
            // dereferenced, since data from another program may not decode at all.
            if (!payload || payload->source != QLatin1String("tvRecipes")) {
                e->ignore();
                return true;
            }
            e->acceptProposedAction();
            // The position is in the coordinates of the day grid, the widget that carries the
            // filter, and not in those of the window.
            m_window->calMeals_DragDrop(*payload, e->position().toPoint());
            return true;
        }
        default:
            return false;
        }
    }

private:
    frmMain* m_window;
};

}  // namespace

// Gives the panes their pictures, popups and event handlers. The pane widgets have to exist before
// the call, as they are used without a check. It is meant to run once per window: a second run
// would connect the events again, and each click would then be handled twice.
void frmMain::buildPaneServices() {
    // ---- image lists
    imlREcipies = new ImageList(this);
    imlREcipies->setObjectName(QStringLiteral("imlREcipies"));
    // Each name serves both as the key in the image list and as the name under which modPaneIcons
    // supplies the picture, so the two have to agree.
    for (const char* key :
         {"Category", "Reminder", "Message", "Recipe", "RecipeFavorite", "RecipeCompare", "RecipeCompareFavorite"})
        imlREcipies->Add(QLatin1String(key), modPaneIcons::Picture(QLatin1String(key)));
    tvRecipes->SetImageList(imlREcipies);

    imlMessages = new ImageList(this);
    imlMessages->setObjectName(QStringLiteral("imlMessages"));
    // These keys are the picture names that the message rows use; a renamed key here has to be
    // renamed in frmMain_messages.cpp too.
    for (const char* key : {"Message", "Reminder"})
        imlMessages->Add(QLatin1String(key), modPaneIcons::Picture(QLatin1String(key)));
    lvMessageCenter->SetIcons(imlMessages);
    lvMessageCenter->SetSmallIcons(imlMessages);
    // Delete Message deletes every selected row in one go.
    lvMessageCenter->SetMultiSelect(true);

    ilQuickStart = new ImageList(this);
    ilQuickStart->setObjectName(QStringLiteral("ilQuickStart"));
    // The same set serves as normal and small icons below, so a picture added here is available in
    // either view.
    for (const char* key : {"Recurring", "Inventory", "ItemCategory", "Shoplist", "Delivery", "RecipeCat", "Nutrition",
                            "Product", "Images", "IsleMap", "Meals", "Recipe", "Coupon"})
        ilQuickStart->Add(QLatin1String(key), modPaneIcons::Picture(QLatin1String(key)));
    lvQuickStart->SetIcons(ilQuickStart);
    lvQuickStart->SetSmallIcons(ilQuickStart);
    lvQuickStart->SetHideColumnHeaders(true);
    lvQuickStart->SetView(lvwSmallIcon);

    // ---- popup of the shared place of the current list and the meal list
    mnuShopListAndMeals = new QMenu(QStringLiteral("ShoppingListAndMeals"), this);
    mnuShopListAndMeals->setObjectName(QStringLiteral("mnuShopListAndMeals"));
    QMenu* view = addSubmenu(mnuShopListAndMeals, "mnuSAMCurrentView", QStringLiteral("Current View"));
    // Both view commands are checkable, but they are not grouped; ShowShopListAndMealsPopup sets
    // the two ticks afresh each time the menu opens.
    addCommand(this, view, "mnuSAMShoppingList", QStringLiteral("Shopping List"))->setCheckable(true);
    addCommand(this, view, "mnuSAMMealListing", QStringLiteral("Meal Listing"))->setCheckable(true);
    QMenu* editList = addSubmenu(mnuShopListAndMeals, "mnuEditShopList", QStringLiteral("Edit Shopping List"));
    addCommand(this, editList, "mnuSAMEditShopList", QStringLiteral("Edit Shopping Lists"));
    addCommand(this, editList, "mnuSAMPrintShopList", QStringLiteral("Print Shopping List"));
    addCommand(this, editList, "mnuSAMDelShopList", QStringLiteral("Delete Shopping List"));
    QMenu* editMeals = addSubmenu(mnuShopListAndMeals, "mnuEditMealList", QStringLiteral("Edit Meal Listings"));
    addCommand(this, editMeals, "mnuSAMEditMealList", QStringLiteral("Edit MealListings"));
    addCommand(this, editMeals, "mnuSAMFindListItem", QStringLiteral("Find List Item"));
    // The meal list starts out hidden, so its edit menu starts out disabled.
    editMeals->menuAction()->setEnabled(false);

    // ---- popup of the quick-start list
    mnuPOPQuickStart = new QMenu(QStringLiteral("Popup QuickStart"), this);
    mnuPOPQuickStart->setObjectName(QStringLiteral("mnuPOPQuickStart"));
    addCommand(this, mnuPOPQuickStart, "mnuPOPSetQSItems", QStringLiteral("Set QS Items"));

    // ---- current list
    lvCurrentList->setAcceptDrops(true);
    // The pane events are passed on through lambdas that drop the arguments the handlers do not
    // need, such as the keyboard modifiers. With the window as context, these connections end when
    // it does.
    connect(lvCurrentList, &KeyedList::ColumnClick, this, [this](int c) { lvCurrentList_ColumnClick(c); });
    connect(lvCurrentList, &KeyedList::MouseUp, this,
            [this](Qt::MouseButton b, Qt::KeyboardModifiers, const QPoint& p) { lvCurrentList_MouseUp(b, p); });
    connect(lvCurrentList, &KeyedList::DragDrop, this,
            [this](const DragPayload& d, const QPoint& p) { lvCurrentList_DragDrop(d, p); });

    // ---- meal list and calendar
    tvMealList->hide();
    connect(tvMealList, &KeyedTree::MouseUp, this,
            [this](Qt::MouseButton b, Qt::KeyboardModifiers, const QPoint& p) { tvMealList_MouseUp(b, p); });
    // The day grid is an inner widget of the calendar and may not be found; the calendar then
    // simply takes no drops. Drops must be switched on at the grid itself, because that is where
    // the filter listens.
    if (QWidget* grid = calMealsDayGrid()) {
        grid->setAcceptDrops(true);
        grid->installEventFilter(new CalendarDropFilter(this));
    }

    // ---- message centre
    connect(lvMessageCenter, &KeyedList::ColumnClick, this, [this](int c) { lvMessageCenter_ColumnClick(c); });
    connect(lvMessageCenter, &KeyedList::DblClick, this, [this] { lvMessageCenter_DblClick(); });
    connect(lvMessageCenter, &KeyedList::KeyUp, this, [this](int key, Qt::KeyboardModifiers) { lvMessageCenter_KeyUp(key); });
    connect(lvMessageCenter, &KeyedList::GotFocus, this, [this] { lvMessageCenter_GotFocus(); });
    connect(lvMessageCenter, &KeyedList::LostFocus, this, [this] { lvMessageCenter_LostFocus(); });
    connect(lvMessageCenter, &KeyedList::MouseUp, this,
            [this](Qt::MouseButton b, Qt::KeyboardModifiers, const QPoint& p) { lvMessageCenter_MouseUp(b, p); });

    // ---- quick start
    connect(lvQuickStart, &KeyedList::DblClick, this, [this] { lvQuickStart_DblClick(); });
    connect(lvQuickStart, &KeyedList::MouseUp, this,
            [this](Qt::MouseButton b, Qt::KeyboardModifiers, const QPoint& p) { lvQuickStart_MouseUp(b, p); });

    // ---- recipe tree: only recipe nodes are dragged; drops take the suite's own drag only
    tvRecipes->setAcceptDrops(true);
    // The filter decides by the node's tag, not by its text or level, so category nodes cannot
    // start a drag. The node is tested for null before its tag is read.
    tvRecipes->SetDragFilter([](const TreeNode* node) { return node && node->Tag() == modRecipeTree::RecipeTag; });
    connect(tvRecipes, &KeyedTree::MouseDown, this,
            [this](Qt::MouseButton b, Qt::KeyboardModifiers, const QPoint& p) { tvRecipes_MouseDown(b, p); });
    connect(tvRecipes, &KeyedTree::MouseUp, this,
            [this](Qt::MouseButton b, Qt::KeyboardModifiers, const QPoint& p) { tvRecipes_MouseUp(b, p); });
    connect(tvRecipes, &KeyedTree::DragOver, this,
            [this](const DragPayload& d, const QPoint& p) { tvRecipes_DragOver(d, p); });
    connect(tvRecipes, &KeyedTree::DragDrop, this,
            [this](const DragPayload& d, const QPoint& p) { tvRecipes_DragDrop(d, p); });
    connect(tvRecipes, &KeyedTree::KeyDown, this, [this](int key, Qt::KeyboardModifiers) { tvRecipes_KeyDown(key); });
    connect(tvRecipes, &KeyedTree::DblClick, this, [this] { tvRecipes_DblClick(); });
    connect(tvRecipes, &KeyedTree::GotFocus, this, [this] { tvRecipes_GotFocus(); });
    connect(tvRecipes, &KeyedTree::LostFocus, this, [this] { tvRecipes_LostFocus(); });
}

// Opens the window modeless with the main window as owner, so the caller goes on at once and does
// not wait for it to close.
void frmMain::openOwned(QWidget* window) { modWindowEffects::OpenForm(window, modWindowEffects::FormShow::Modeless, this); }

// ---------------------------------------------------------------- current shopping list

void frmMain::LoadShoppingList() {
    // Every load starts from an empty list, so it can be called again after any change without
    // doubling the rows.
    if (lvCurrentList->ListItems().Count() > 0) lvCurrentList->ListItems().Clear();
    const QList<clsShopList::CurrentItem> items = clsShopList::CurrentItems();
    // Redrawing is held back while the rows go in, so a long list is painted once and not row by
    // row. It has to be switched on again afterwards, or the pane would stay unpainted.
    lvCurrentList->SetRedraw(false);
    for (const clsShopList::CurrentItem& item : items) {
        // The item name is the row's own text; quantity, size and style follow as sub-items 1 to 3
        // and must keep to the order of the pane's columns.
        ListItem* row = lvCurrentList->ListItems().Add(QString(), item.name);
        row->SetSubItem(1, item.quantity);
        row->SetSubItem(2, item.size);
        row->SetSubItem(3, item.style);
    }
    lvCurrentList->SetRedraw(true);
}

void frmMain::SetCurrentInventory() {
    // The count text always goes to panel 6, addressed by number, so a change in the order of the
    // status panels has to be followed here.
    SetStatusPanelText(6, modInventory::CountText());
}

void frmMain::lvCurrentList_ColumnClick(int column) { lvCurrentList->SortByColumnClick(column); }

void frmMain::lvCurrentList_MouseUp(Qt::MouseButton button, const QPoint& pos) {
    if (button != Qt::RightButton) return;
    ShowShopListAndMealsPopup(lvCurrentList->viewport()->mapToGlobal(pos));
}

// Opens the one popup shared by the shopping list and the meal list. It takes a screen position,
// so callers convert from their own viewport first, as lvCurrentList_MouseUp does.
void frmMain::ShowShopListAndMealsPopup(const QPoint& globalPos) {
    QAction* shopping = MenuItem(QStringLiteral("mnuSAMShoppingList"));
    QAction* meals = MenuItem(QStringLiteral("mnuSAMMealListing"));
    QMenu* editShop = Menu(QStringLiteral("mnuEditShopList"));
    QMenu* editMeals = Menu(QStringLiteral("mnuEditMealList"));
    // Both ticks come from the one flag ShoppingListShown, so exactly one of them is set: with the
    // shopping list in view, "Shopping List" is ticked and "Meal Listing" is not.
    shopping->setChecked(ShoppingListShown);
    meals->setChecked(!ShoppingListShown);
    if (ShoppingListShown)
        editMeals->menuAction()->setEnabled(false);
    else
        editShop->menuAction()->setEnabled(false);
    // The call returns as soon as the menu is open; the chosen command arrives later through its
    // own triggered signal.
    mnuShopListAndMeals->popup(globalPos);
}

// Adds the dropped recipe to a shopping list. The payload only proves where the drag came from;
// the recipe's name is read from DraggedRecipe, which therefore has to be set before the drop
// arrives.
void frmMain::lvCurrentList_DragDrop(const DragPayload& payload, const QPoint&) {
    // Only a recipe dragged out of the recipe tree is taken.
    if (payload.source != QLatin1String("tvRecipes")) return;
    // The try block covers the dialogs as well as the database work, so an exception from any step
    // is reported to the user here and does not escape into Qt's event handling.
    try {
        clsRegistry& registry = modGlobals::Registry();
        const QString defaultList = registry.CurrentShoppingList();
        QString target;
        // With a default list the user confirms it or picks another; without one the user picks a
        // list and may make it the default. Both ways end with a target that is not empty, or
        // leave before anything is written.
        if (!defaultList.isEmpty()) {
            modGlobals::MsgResult = MsgBox(QStringLiteral("Add ") + DraggedRecipe + QStringLiteral(" to ") + defaultList +
                                               QStringLiteral(" ?"),
                                           vbYesNo + vbQuestion);
            if (modGlobals::MsgResult == vbYes) {
                target = defaultList;
            } else {
                // Answering No does not cancel the drop: it leads to the choice of another list
                // for this recipe alone, and the stored default stays as it is.
                target = frmShoppingListSelect::GetListName(1);
                // An empty name means that no list was chosen, and this is the way to abandon the
                // drop.
                if (target.isEmpty()) return;
            }
        } else {
            target = frmShoppingListSelect::GetListName(1);
            if (target.isEmpty()) return;
            modGlobals::MsgResult = MsgBox(QStringLiteral("Would you like to use ") + target +
                                               QStringLiteral(" as the default?"),
                                           vbYesNo + vbQuestion, QStringLiteral("Set default"));
            // The answer affects only later drops. Even after No, the recipe goes into the list
            // just picked.
            if (modGlobals::MsgResult == vbYes) registry.CurrentShoppingList(target);
        }

        clsRecipies recipes;
        // The list is filled before the use is counted, so a recipe whose items could not be
        // added, with an exception thrown, is not counted as used.
        modShopListFill::GenerateList(DraggedRecipe, target);
        recipes.UpdateTimesUsed(DraggedRecipe);

        lvCurrentList->ListItems().Clear();
        // The pane is read again from the stored items instead of having rows added by hand, so it
        // shows what was really saved.
        LoadShoppingList();
        lvCurrentList->Refresh();
    } catch (const std::exception& e) {
        ErrorReport::Show(e, QStringLiteral("frmMain.lvCurrentList_DragDrop"));
    }
}
