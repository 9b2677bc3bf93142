/*
 * Runs the meal planner window, where recipes from one tree are placed on the courses of planned
 * days in another, beside the guests and a shopping list. Placing, by drag or by menu, goes
 * through one routine that checks the recipe is still stored, asks the ticked guests' history,
 * fills the course and adjusts the shopping list. Node tags, not texts or icons, say what a node
 * is, and the commands branch on them. Drag data, the grouping and the unsaved mark sit in a
 * shared state that outlives the window. Saving walks the meal tree into plain records and hands
 * them to the meal class with the ticked guests.
 */
#include "frmNewMeal.h"
#include "core/modVerify.h"

#include "clsGuestServed.h"
#include "clsMeal.h"
#include "frmAddGuest.h"
#include "frmDateSelect.h"
#include "frmMealCategories.h"
#include "frmNewMEalSpecialItem.h"
#include "frmNewMealName.h"
#include "frmSetSingleMealDate.h"
#include "modMealPlanner.h"
#include "browse/frmRecipeSearchQuick.h"
#include "browse/modRecipeBrowse.h"
#include "coupons/frmAvailableCoupons.h"
#include "coupons/frmDelivery.h"
#include "rptMeals.h"

#include "browse/frmRecipieQuickView.h"
#include "core/clsRegistry.h"
#include "core/modGlobals.h"
#include "core/modMainWindow.h"
#include "nutrition/frmNutritionLabel.h"
#include "platform/data/errorreport.h"
#include "platform/views/imagelist.h"
#include "platform/windows/inputhold.h"
#include "platform/windows/inputbox.h"
#include "platform/views/keyedlist.h"
#include "platform/views/keyedtree.h"
#include "platform/windows/msgbox.h"
#include "platform/data/programfolder.h"
#include "platform/base/vb.h"
#include "recipes/clsRecipies.h"
#include "recipes/frmNewRecipies.h"
#include "recipes/frmRecCourses.h"
#include "ui/frmPleaseWait.h"
#include "ui/modHelp.h"
#include "ui/modIcons.h"
#include "ui/modWindowEffects.h"
#include "platform/input/escapekey.h"
#include "platform/views/keyedkeys.h"
#include "platform/input/toolbarkeys.h"
#include "platform/data/namecolumns.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QShowEvent>
#include <QDragMoveEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QProcess>
#include <QScrollBar>
#include <QSplitter>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

// Marks a recipe in the recipe tree. A course in the meal tree keeps its own tag even when it
// shows a recipe title, so this tag alone does not find placed recipes; IsPlacedRecipe does that.
const QString RecipeTag = QStringLiteral("Recipe Title");
// Marks the course roots in the recipe tree under which a dropped recipe can be filed. The
// Unassigned root is left without it.
const QString CourseTag = QStringLiteral("Course");
// Starts the tag of a meal's top node. The text after these six characters is the date set by
// Change/Set Date, as in "Meal::1/5/2027", and it is empty until a date is set.
const QString MealRootTag = QStringLiteral("Meal::");
// Starts the tag of a course node, followed by the meal time and the course word, as in
// "Meal//Lunch//Main Course". It has six characters like MealRootTag, so left(6) is enough to tell
// the two apart.
const QString CourseNodeTag = QStringLiteral("Meal//");
// Used for writing and reading alike: the key of a meal's top node is a date in this form and is
// parsed back later. A change here must suit both directions.
const QString LongDateFormat = QStringLiteral("dddd, MMM d yyyy");
const QColor Grey(100, 100, 100);

// For 5 January 2027 this gives "Tuesday, Jan 5 2027", which serves as both key and first text of
// the meal's top node.
QString longDate(const QDate& d) { return d.toString(LongDateFormat); }
// Gives an invalid date when the text is not exactly in the long form, and callers use that as the
// test for whether a text is such a date.
QDate readLongDate(const QString& text) { return QDate::fromString(text, LongDateFormat); }

// Accepts null, so callers can pass the selected node without checking it first.
bool isMealRoot(const TreeNode* node) { return node && node->Tag().left(6) == MealRootTag; }

// A command on a stored meal picked in the tree: when no meal of that name is stored (never
// saved, or renamed or deleted elsewhere since), says so and answers false.
bool mealStored(clsMeal& meal, const QString& name) {
    // Looks the meal up by the text its node shows. That is why a rename has to store exactly the
    // text it then puts on the node.
    if (meal.Exists(name)) return true;
    clsMeal::SayNotStored(name);
    return false;
}

// Our pictures for the planner's image keys.
QIcon picture(const QString& key) {
    // Built on the first call and kept. The left side holds the planner's keys, the right side the
    // names modIcons knows; several keys may share one picture.
    static const QHash<QString, QString> map = {
        {"Print", "Print"},        {"Clear", "Delete"},        {"Recipe", "Recipe"},
        {"MealSaved", "Save"},     {"MealRecipe", "Report"},   {"RecipeFavorite", "RecipeFavorite"},
        {"Calendar", "Calendar"},  {"Course", "Category"},     {"MealFavorite", "Favorite"},
        {"MealCheap", "CheapMeal"}, {"MealDated", "Calendar"}, {"MealWarning", "Info"},
        {"MealInfo", "Info"},      {"Category", "Category"},   {"AddGuest", "NewAny"},
        {"DeleteGuest", "Delete"}, {"Invitation", "Message"},  {"Comments", "Edit"},
        {"SaveList", "Save"},      {"ListItem", "ShopList"},   {"ListItemCoupon", "NewCoupon"},
        {"PrintList", "Print"},    {"Close", "Exit"},          {"MarkFav", "Favorite"},
        {"NewMeal", "NewMeal"},    {"Save", "Save"},           {"CourseMap", "CourseMapping"},
        {"Coupon", "RecipeCoupon"}, {"FindItem", "Find"},      {"Nutrition", "Nutrition"},
        {"WeeklyMeals", "Calendar"}, {"DailyMeals", "Calendar"}, {"MealSuggestions", "TipODay"},
        {"Open", "OpenCookbook"},  {"Help", "Help"},           {"MealDates", "Calendar"},
        {"SaveNutrition", "Save"}, {"CreateMeal", "NewMeal"},  {"Delivery", "Delivery"},
    };
    // A key with no entry in the map falls back to the recipe picture instead of an empty icon.
    const QIcon icon = modIcons::Picture(map.value(key, QStringLiteral("Recipe")));
    // "Meal" has no entry in the map and takes its picture from the program's own resources.
    if (key == QLatin1String("Meal")) return QIcon(QStringLiteral(":/icons/own/meal.svg"));
    return icon;
}

// Holds the one open planner. A QPointer goes back to null when its window is destroyed, so a
// closed planner cannot be handed out again.
QPointer<frmNewMeal>& instance() {
    static QPointer<frmNewMeal> w;
    return w;
}

// The three meals of a day: text, key and tag word, key letter of their courses.
struct MealTime {
    // The text is what the node shows and what it carries as its tag; the word goes into keys and
    // course tags. They differ for breakfast ("Breakfast" and "BreakFast"), so one cannot stand in
    // for the other in a comparison.
    const char* text;
    const char* word;
    const char* letter;
};
const MealTime MealTimes[] = {{"Breakfast", "BreakFast", "B"}, {"Lunch", "Lunch", "L"}, {"Dinner", "Dinner", "D"}};
// The label is what an empty course shows, the word is what its tag carries. For the last course
// they are spelled differently, "Dessert:" and "Desert", and code that reads tags must compare
// with the word.
struct CourseKind {
    const char* letter;
    const char* label;
    const char* word;
};
const CourseKind Courses[] = {
    {"A", "Appetizer:", "Appetizer"}, {"M", "Main Course:", "Main Course"}, {"D", "Dessert:", "Desert"}};

}  // namespace

// One state for the whole run, created on first use and returned by reference. It survives the
// window, so the recipe grouping and the drag fields keep their values between planners unless
// they are set again.
frmNewMeal::WindowState& frmNewMeal::State() {
    static WindowState state;
    return state;
}

// Returns the stored function by reference, so a caller can put another starter in its place. The
// default one starts the program detached, without arguments, so that it goes on running after
// this program ends.
std::function<bool(const QString&)>& frmNewMeal::ProgramStarter() {
    static std::function<bool(const QString&)> starter = [](const QString& path) {
        return QProcess::startDetached(path, {});
    };
    return starter;
}

QString frmNewMeal::DietallyPath() { return ProgramFolder() + QStringLiteral("/dietally"); }

// Null while no planner is open.
frmNewMeal* frmNewMeal::Instance() { return instance().data(); }

// Keeps the planner to one window: a second call raises the open one and returns it. Otherwise a
// wait window covers the time the constructor needs to read the recipes and guests.
frmNewMeal* frmNewMeal::ShowPlanner() {
    if (frmNewMeal* open = instance().data()) {
        open->raise();
        open->activateWindow();
        return open;
    }
    frmPleaseWait::ShowWindow();
    // Lets pending events through so that the wait window can paint before the constructor
    // occupies the thread. User input is left out, since a click handled here could ask for a
    // second planner before the first has registered itself.
    RunEventsHoldingInput({}, QEventLoop::ExcludeUserInputEvents);
    auto* w = new frmNewMeal(modMainWindow::Window());
    modWindowEffects::OpenForm(w, modWindowEffects::FormShow::Modeless, modMainWindow::Window());
    frmPleaseWait::Unload();
    return w;
}

// The order of construction matters. The image lists come before the trees and toolbars that take
// icons from them, the trees before the menus that add shortcut actions to them, and the menus
// before the wiring and the first load, whose handlers look menu items up by name.
frmNewMeal::frmNewMeal(QWidget* parent) : QWidget(parent, Qt::Window) {
    instance() = this;
    modRecipeBrowse::FollowRecipeChanges(this, [this](const QString& oldTitle, const QString& newTitle) {
        if (newTitle.isEmpty()) FollowRecipeDeleted(oldTitle);
        else FollowRecipeRenamed(oldTitle, newTitle);
    });
    // A new planner starts with an empty tree: nothing in it is unsaved.
    State().MealChanged = false;
    // Drag payloads carry the name of the window they came from, and isOwnRecipeDrag compares it
    // with this one. Changing the name only here is enough, as the comparison reads objectName().
    setObjectName(QStringLiteral("frmNewMeal"));
    setWindowTitle(QStringLiteral("New Meal"));
    setAttribute(Qt::WA_DeleteOnClose);
    setFont(QFont(QStringLiteral("Tahoma"), 8));
    setAcceptDrops(true);

    buildImageLists();

    tvMealList = new KeyedTree(this);
    tvMealList->setObjectName(QStringLiteral("tvMealList"));
    tvMealList->SetImageList(imlREcipies);
    tvMealList->setAcceptDrops(true);
    tvRecipes = new KeyedTree(this);
    tvRecipes->setObjectName(QStringLiteral("tvRecipes"));
    tvRecipes->SetImageList(imlREcipies);
    tvRecipes->setAcceptDrops(true);
    // Lets a drag start only from a recipe. Course roots and category nodes carry other tags and
    // stay where they are.
    tvRecipes->SetDragFilter([](const TreeNode* node) { return node->Tag() == RecipeTag; });
    lvGuests = new KeyedList(this);
    lvGuests->setObjectName(QStringLiteral("lvGuests"));
    lvGuests->SetSmallIcons(imlREcipies);
    lvGuests->SetCheckboxes(true);
    lvGuests->SetView(lvwList);
    lvShoppingList = new KeyedList(this);
    lvShoppingList->setObjectName(QStringLiteral("lvShoppingList"));
    lvShoppingList->SetSmallIcons(imlREcipies);
    lvShoppingList->SetView(lvwReport);

    Label1 = new QLabel(QStringLiteral(" Guests"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label6 = new QLabel(QStringLiteral("Meals"), this);
    Label6->setObjectName(QStringLiteral("Label6"));
    Label5 = new QLabel(QStringLiteral(" Shopping List"), this);
    Label5->setObjectName(QStringLiteral("Label5"));
    lblRecipeHeader = new QLabel(QStringLiteral(" Recipes"), this);
    lblRecipeHeader->setObjectName(QStringLiteral("lblRecipeHeader"));
    for (QLabel* l : {Label1, Label6, Label5, lblRecipeHeader}) {
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
    }

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    // The scroll step while a drag rests near the top or bottom edge of the recipe tree. The timer
    // repeats until a handler stops it.
    Timer1->setInterval(200);
    Timer2 = new QTimer(this);
    Timer2->setObjectName(QStringLiteral("Timer2"));
    // The wait before a course under the drag is opened. Each drag move over the recipe tree
    // starts the wait afresh, so it runs out only when the drag rests for a second and a half.
    Timer2->setInterval(1500);

    buildToolbars();
    buildMenus();

    // Layout: recipes | meals | guests over the shopping list.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(tbMeal);
    auto* split = new QSplitter(Qt::Horizontal, this);
    // Stacks the given widgets in one column without margins. Labels and toolbars get stretch 0
    // and keep their height, while trees and lists get stretch 1 and take the rest.
    auto pane = [this](std::initializer_list<QWidget*> widgets) {
        auto* w = new QWidget(this);
        auto* l = new QVBoxLayout(w);
        l->setContentsMargins(0, 0, 0, 0);
        l->setSpacing(2);
        for (QWidget* c : widgets) l->addWidget(c, qobject_cast<QLabel*>(c) || qobject_cast<QToolBar*>(c) ? 0 : 1);
        return w;
    };
    split->addWidget(pane({lblRecipeHeader, tvRecipes}));
    split->addWidget(pane({Label6, tvMealList}));
    auto* right = new QSplitter(Qt::Vertical, this);
    right->addWidget(pane({Label1, tbGuests, lvGuests}));
    right->addWidget(pane({Label5, tbShopList, lvShoppingList}));
    right->setStretchFactor(0, 1);
    right->setStretchFactor(1, 2);
    split->addWidget(right);
    split->setStretchFactor(0, 2);
    split->setStretchFactor(1, 2);
    split->setStretchFactor(2, 3);
    layout->addWidget(split, 1);
    resize(1000, 600);
    layout->activate();
    // Sets the starting widths of the three panes. The stretch factors given above only share out
    // the change when the window is resized later.
    split->setSizes({280, 280, 440});

    // Wiring.
    connect(tbMeal, &QToolBar::actionTriggered, this, [this](QAction* a) { tbMeal_ButtonClick(a); });
    // Escape closes the planner as its Close does, asking first about a meal not saved.
    EscapeKey::Runs(this, [this] { CloseMealWindow(); });
    connect(tbShopList, &QToolBar::actionTriggered, this, [this](QAction* a) { tbShopList_ButtonClick(a); });
    connect(tbGuests, &QToolBar::actionTriggered, this, [this](QAction* a) { tbGuests_ButtonClick(a); });
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1_Timer(); });
    connect(Timer2, &QTimer::timeout, this, [this] { Timer2_Timer(); });
    connect(tvMealList, &KeyedTree::NodeClick, this, [this](TreeNode* n) { tvMealList_NodeClick(n); });
    connect(tvMealList, &KeyedTree::DragOver, this,
            [this](const DragPayload& p, const QPoint& pos) { tvMealList_DragOver(p, pos); });
    connect(tvMealList, &KeyedTree::DragDrop, this,
            [this](const DragPayload& p, const QPoint& pos) { tvMealList_DragDrop(p, pos); });
    connect(tvMealList, &KeyedTree::MouseUp, this, [this](Qt::MouseButton b, Qt::KeyboardModifiers, const QPoint& pos) {
        tvMealList_MouseUp(b, tvMealList->viewport()->mapToGlobal(pos));
    });
    connect(tvRecipes, &KeyedTree::MouseDown, this,
            [this](Qt::MouseButton b, Qt::KeyboardModifiers, const QPoint& pos) { tvRecipes_MouseDown(b, pos); });
    connect(tvRecipes, &KeyedTree::MouseMove, this,
            [this](Qt::MouseButtons b, Qt::KeyboardModifiers, const QPoint& pos) { tvRecipes_MouseMove(b, pos); });
    connect(tvRecipes, &KeyedTree::MouseUp, this, [this](Qt::MouseButton b, Qt::KeyboardModifiers, const QPoint& pos) {
        tvRecipes_MouseUp(b, tvRecipes->viewport()->mapToGlobal(pos));
    });
    connect(tvRecipes, &KeyedTree::DragOver, this,
            [this](const DragPayload& p, const QPoint& pos) { tvRecipes_DragOver(p, pos); });
    connect(tvRecipes, &KeyedTree::DragDrop, this,
            [this](const DragPayload& p, const QPoint& pos) { tvRecipes_DragDrop(p, pos); });
    // The drag leaving the tree reaches its viewport, not this window, so eventFilter has to be
    // installed there to stop the two timers.
    tvRecipes->viewport()->installEventFilter(this);
    for (KeyedTree* tree : {tvMealList, tvRecipes}) {
        // Recipe commands act on the tree used last. Opening a menu can take the focus away, so
        // the tree is remembered on focus and on a press rather than asked for when the command
        // runs.
        connect(tree, &KeyedTree::GotFocus, this, [this, tree] { m_activeTree = tree; });
        connect(tree, &KeyedTree::MouseDown, this, [this, tree] { m_activeTree = tree; });
        // The pop-up's shortcuts act on the node selected now, with the items it allows.
        connect(tree, &QTreeWidget::itemSelectionChanged, this, [this, tree] {
            // Both trees share one recipe pop-up. A selection change in the tree that is not
            // active, such as one caused by a reload, must not set the captions and enabled items
            // for the wrong node.
            if (m_activeTree == tree || !m_activeTree) SetRecipePopup(tree->SelectedItem());
        });
    }
    connect(tvRecipes, &QTreeWidget::itemSelectionChanged, this, [this] { updateAddAsCourse(); });
    connect(lvGuests, &KeyedList::ItemCheck, this, [this](ListItem* item) { lvGuests_ItemCheck(item); });
    connect(lvGuests, &KeyedList::GotFocus, this, [this] { lvGuests_Focus(true); });
    connect(lvGuests, &KeyedList::LostFocus, this, [this] { lvGuests_Focus(false); });
    connect(lvGuests, &KeyedList::MouseUp, this, [this](Qt::MouseButton b, Qt::KeyboardModifiers, const QPoint& pos) {
        lvGuests_MouseUp(b, lvGuests->viewport()->mapToGlobal(pos));
    });
    // Enter and a double click: the recipe pop-up's Display for a recipe, the guest's comments.
    KeyedViews::SetPopup(tvRecipes, mnuRecipePopup, [this] {
        // The last argument keeps the menu closed: the call only sets its entries for the selected
        // node.
        tvRecipes_MouseUp(Qt::RightButton, QPoint(), false);
        return true;
    });
    KeyedViews::SetPopup(tvMealList, mnuRecipePopup, [this] {
        // A meal's top node has its own menu, so the recipe pop-up is refused for it, as it is for
        // an empty tree.
        if (tvMealList->Nodes().Count() == 0 || isMealRoot(tvMealList->SelectedItem())) return false;
        tvMealList_MouseUp(Qt::RightButton, QPoint(), false);
        return true;
    });
    KeyedViews::SetPopup(lvGuests, mnuGuestPopup, [this] {
        if (!lvGuests->SelectedItem()) return false;
        lvGuests_MouseUp(Qt::RightButton, QPoint(), false);
        return true;
    });

    // Load handler.
    LoadRecipeTree();
    // The row text is the first column and sub-item n is column n + 1: 1 is the quantity, 2 the
    // manufacturer, 3 the measure, shown under "Size". UpdateMealShoppingList finds rows by the
    // text and sub-item 3, so the order of the titles cannot change alone.
    auto& cols = lvShoppingList->ColumnHeaders();
    for (const char* title : {"Item", "Qty", "Manufacturer", "Size", "Style", "Cpn"}) cols.Add(QLatin1String(title));
    // A seventh column of width 0, which belongs to sub-item 6 and stays out of sight.
    cols.Add(QString(), 0);
    LoadGuests(QString());
    updateShopListButtons();
    updateAddAsCourse();
}

// The trees and lists are children and are destroyed by the base class after this body has run. A
// selection or focus signal sent at that point would run a handler on a window that is already
// half gone, so their connections are cut first.
frmNewMeal::~frmNewMeal() {
    // The views die after this object: they tell it nothing more.
    for (QObject* view : {static_cast<QObject*>(tvMealList), static_cast<QObject*>(tvRecipes),
                          static_cast<QObject*>(lvGuests)})
        view->disconnect(this);
    // Unload: the plan goes with the window; the window state stays.
    CurrentMealNode = nullptr;
    // Clears the entry only when it still points here, so that a planner registered later is not
    // forgotten.
    if (instance() == this) instance() = nullptr;
}

// The order of the keys in the first list counts: mnuToggleFavoriteMeal_Click picks pictures from
// it by number, so a key put in the middle would move those numbers to other pictures. New keys
// belong at the end.
void frmNewMeal::buildImageLists() {
    imlREcipies = new ImageList(this);
    imlREcipies->setObjectName(QStringLiteral("imlREcipies"));
    for (const char* key : {"Print", "Clear", "Recipe", "MealSaved", "MealRecipe", "RecipeFavorite", "Calendar",
                            "Course", "MealFavorite", "MealCheap", "MealDated", "MealWarning", "MealInfo", "Meal",
                            "Category", "AddGuest", "DeleteGuest", "Invitation", "Comments", "SaveList", "ListItem",
                            "ListItemCoupon", "PrintList"})
        imlREcipies->Add(QLatin1String(key), picture(QLatin1String(key)));
    ilIcons = new ImageList(this);
    ilIcons->setObjectName(QStringLiteral("ilIcons"));
    for (const char* key : {"Close", "MarkFav", "NewMeal", "Save", "CourseMap", "Coupon", "FindItem", "Print",
                            "Nutrition", "WeeklyMeals", "DailyMeals", "MealSuggestions", "Open", "Category", "Help",
                            "MealDates", "SaveNutrition", "CreateMeal", "Delivery"})
        ilIcons->Add(QLatin1String(key), picture(QLatin1String(key)));
}

void frmNewMeal::buildToolbars() {
    // Builds one toolbar from triples of key, tip and image key. The key becomes the action's
    // object name, which is what Button finds and what the click handlers compare.
    auto bar = [this](const QString& name, ImageList* images,
                      std::initializer_list<std::tuple<const char*, const char*, const char*>> buttons) {
        auto* tb = new QToolBar(this);
        tb->setObjectName(name);
        tb->setIconSize(QSize(16, 16));
        for (const auto& [key, tip, image] : buttons) {
            QAction* a = tb->addAction(images->Icon(QLatin1String(image)), QString::fromUtf8(tip));
            a->setObjectName(QLatin1String(key));
            a->setToolTip(QString::fromUtf8(tip));
        }
        return tb;
    };
    // Two buttons have an empty key. ToolbarKeys::Give below names them by their tip instead, and
    // a click on them reaches the last branch of tbMeal_ButtonClick, so a change of their tip must
    // be made in both places.
    tbMeal = bar(QStringLiteral("tbMeal"), ilIcons,
                 {{"Close", "Close", "Close"},
                  {"Open", "Open Meal", "Open"},
                  {"Save", "Save Meals", "Save"},
                  {"MealDates", "Add New Meal Dates", "MealDates"},
                  {"Print", "Print Meal", "Print"},
                  {"", "Enter new Meal", "NewMeal"},
                  {"", "Mark Meal as a favorite", "MarkFav"},
                  {"CourseMap", "Open Course Mapping Form", "CourseMap"},
                  {"CreateMeal", "Create Meal from Items", "CreateMeal"},
                  {"Coupon", "Check for Coupons for Meals", "Coupon"},
                  {"Categories", "Setup Categories", "Category"},
                  {"FindRecipe", "Find Recipe", "FindItem"},
                  {"Delivery", "Display Delivery Options", "Delivery"},
                  {"Nutrition", "Nutrition Information", "Nutrition"},
                  {"SaveNutrition", "Save Nutrition information for current Meal", "SaveNutrition"},
                  {"DailyMeal", "Save Meals  as daily items", "DailyMeals"},
                  {"WeeklyMeal", "Save Weekly Meals", "WeeklyMeals"},
                  {"MealSuggestion", "Get Meal Suggestions", "MealSuggestions"},
                  {"Help", "Help", "Help"}});
    // Nutrition waits for a recipe node to be picked.
    Button(tbMeal, QStringLiteral("Nutrition"))->setEnabled(false);
    tbShopList = bar(QStringLiteral("tbShopList"), imlREcipies,
                     {{"SaveList", "Save Shopping List", "SaveList"},
                      {"Clear", "Clear Shopping List", "Clear"},
                      {"PrintList", "Print Shopping List", "PrintList"}});
    tbGuests = bar(QStringLiteral("tbGuests"), imlREcipies,
                   {{"AddGuest", "Add a New Guest to List", "AddGuest"},
                    {"DeleteGuest", "Delete a Guest from Database", "DeleteGuest"},
                    {"Comments", "Show Comments for this Guest", "Comments"},
                    {"Invitation", "Send an Invitation for the Selected Meal", "Invitation"}});
    // The recipe trees' own Ctrl+S, Ctrl+P and Ctrl+F stay theirs: the meal's save, print and
    // find take access keys.
    ToolbarKeys::Give(tbMeal, {{"Close", "Ctrl+W"},      {"Open", "Ctrl+O"},          {"Save", "Alt+S"},
                               {"MealDates", "Alt+A"},   {"Print", "Alt+P"},          {"Enter new Meal", "Ctrl+N"},
                               {"Mark Meal as a favorite", "Alt+V"},                  {"CourseMap", "Alt+M"},
                               {"CreateMeal", "Alt+E"},  {"Coupon", "Alt+U"},         {"Categories", "Alt+Y"},
                               {"FindRecipe", "Alt+F"},  {"Delivery", "Alt+L"},       {"Nutrition", "Alt+N"},
                               {"SaveNutrition", "Alt+T"}, {"DailyMeal", "Alt+D"},    {"WeeklyMeal", "Alt+W"},
                               {"MealSuggestion", "Alt+Q"}, {"Help", "F1"}});
    ToolbarKeys::Give(tbShopList, {{"SaveList", "Alt+B"}, {"Clear", "Alt+C"}, {"PrintList", "Alt+R"}});
    ToolbarKeys::Give(tbGuests, {{"AddGuest", "Alt+G"}, {"DeleteGuest", "Alt+X"}, {"Comments", "Alt+H"},
                                 {"Invitation", "Alt+I"}});
    // The guest list has no focus yet, so the buttons that act on a picked guest start disabled.
    lvGuests_Focus(false);
}

// Finds a toolbar action by its key and answers null for an unknown one. Several callers use the
// result without a check, so a key renamed in buildToolbars has to be renamed there too.
QAction* frmNewMeal::Button(QToolBar* bar, const QString& key) const {
    for (QAction* a : bar->actions())
        if (a->objectName() == key) return a;
    return nullptr;
}

// Searches all children of the window by object name, toolbar actions included. The two sets do
// not clash because the menu names start with "mnu" and the toolbar keys do not; new names should
// keep to that.
QAction* frmNewMeal::MenuItem(const QString& name) const { return findChild<QAction*>(name); }

void frmNewMeal::buildMenus() {
    // Adds one entry and names it for MenuItem. A shortcut gets the widget context, which means it
    // fires only while a widget that holds the action has the focus; the loop further down gives
    // the actions to the trees.
    auto item = [this](QMenu* menu, const char* name, const QString& caption, const QKeySequence& shortcut = {}) {
        QAction* a = menu->addAction(caption);
        a->setObjectName(QLatin1String(name));
        if (!shortcut.isEmpty()) {
            a->setShortcut(shortcut);
            a->setShortcutContext(Qt::WidgetShortcut);
        }
        return a;
    };
    mnuRecipePopup = new QMenu(QStringLiteral("RecipePopup"), this);
    mnuRecipePopup->setObjectName(QStringLiteral("mnuRecipePopup"));
    QMenu* m = mnuRecipePopup;
    connect(item(m, "mnuDisplayRecipe", "Display Recipe", QKeySequence(Qt::CTRL | Qt::Key_D)), &QAction::triggered, this,
            [this] { mnuDisplayRecipe_Click(); });
    item(m, "mnuAddRecipie", "Add to meal ...")->setVisible(false);
    connect(item(m, "mnuAddRecipeAsCourse", "Add as a Course", QKeySequence(Qt::CTRL | Qt::Key_C)),
            &QAction::triggered, this, [this] { mnuAddRecipeAsCourse_Click(); });
    item(m, "mnuAddRecipeAsSide", "Add as Side Dish", QKeySequence(Qt::CTRL | Qt::Key_S));
    connect(item(m, "mnuSaveCourseAsMeal", "Save Course as Meal"), &QAction::triggered, this,
            [this] { mnuSaveCourseAsMeal_Click(); });
    connect(item(m, "mnuEditRecipe", "Edit Recipe"), &QAction::triggered, this, [this] { mnuEditRecipe_Click(); });
    connect(item(m, "mnuRenameRecipe", "Rename Recipe"), &QAction::triggered, this, [this] { mnuRenameRecipe_Click(); });
    connect(item(m, "mnuDeleteRecipe", "Delete Recipe", QKeySequence(Qt::Key_Delete)), &QAction::triggered, this,
            [this] { mnuDeleteRecipe_Click(); });
    connect(item(m, "mnuRemoveRecipeFromMeal", "Remove from Meal"), &QAction::triggered, this,
            [this] { mnuRemoveRecipeFromMeal_Click(); });
    item(m, "mnuAddSideDishes", "Add Sidedishes");
    m->addSeparator();
    connect(item(m, "mnuFindRecipe", "Find Recipe", QKeySequence(Qt::CTRL | Qt::Key_F)), &QAction::triggered, this,
            [this] { mnuFindRecipe_Click(); });
    m->addSeparator();
    connect(item(m, "mnuPrintRecipe", "Print", QKeySequence(Qt::CTRL | Qt::Key_P)), &QAction::triggered, this,
            [this] { mnuPrintRecipe_Click(); });
    connect(item(m, "mnuPrintPreviewRecipe", "Print Preview"), &QAction::triggered, this,
            [this] { mnuPrintPreviewRecipe_Click(); });
    m->addSeparator();
    connect(item(m, "mnuToggleFavoriteRecipe", "Toggle Favorite"), &QAction::triggered, this,
            [this] { mnuToggleFavoriteRecipe_Click(); });
    connect(item(m, "mnuFindRecipeCoupon", "Find Coupon"), &QAction::triggered, this,
            [this] { mnuFindRecipeCoupon_Click(); });
    m->addSeparator();
    // The two groupings behave as a pair of options without an action group. SetRecipePopup sets
    // both check marks from State().RecipeGrouping each time it prepares the menu, so the marks
    // follow the tree and not the last click.
    QAction* byCourse = item(m, "mnuGroupRecipesByCourse", "Group by Course");
    QAction* byCategory = item(m, "mnuGroupRecipesByCategory", "Group by Course/Category");
    byCourse->setCheckable(true);
    byCategory->setCheckable(true);
    connect(byCourse, &QAction::triggered, this, [this] { mnuGroupRecipesByCourse_Click(); });
    connect(byCategory, &QAction::triggered, this, [this] { mnuGroupRecipesByCategory_Click(); });
    m->setDefaultAction(MenuItem(QStringLiteral("mnuDisplayRecipe")));
    // Both trees own the recipe pop-up's shortcuts; they act only while that tree has the focus.
    for (QAction* a : m->actions())
        if (!a->shortcut().isEmpty()) {
            tvRecipes->addAction(a);
            tvMealList->addAction(a);
        }

    mnuMealPopup = new QMenu(QStringLiteral("MealPopup"), this);
    mnuMealPopup->setObjectName(QStringLiteral("mnuMealPopup"));
    m = mnuMealPopup;
    connect(item(m, "mnuExpandView", "Expand View"), &QAction::triggered, this, [this] { mnuExpandView_Click(); });
    m->addSeparator();
    QAction* byDate = item(m, "mnuSortMealsByDate", "Sort by Date");
    byDate->setCheckable(true);
    byDate->setChecked(true);
    item(m, "mnuSortMealsByCategory", "Sort by Category");
    m->addSeparator();
    connect(item(m, "mnuSaveMealAs", "Save Meal As ..."), &QAction::triggered, this, [this] { mnuSaveMealAs_Click(); });
    connect(item(m, "mnuRenameMeal", "Rename Meal"), &QAction::triggered, this, [this] { mnuRenameMeal_Click(); });
    connect(item(m, "mnuChangeDate", "Change/Set Date"), &QAction::triggered, this, [this] { mnuChangeDate_Click(); });
    QAction* del = item(m, "mnuDeleteMeal", "Delete Meal", QKeySequence(Qt::SHIFT | Qt::Key_Delete));
    connect(del, &QAction::triggered, this, [this] { mnuDeleteMeal_Click(); });
    // Added to the meal tree alone, so Shift+Delete deletes a meal only while that tree has the
    // focus. Plain Delete belongs to the recipe command, which both trees hold.
    tvMealList->addAction(del);
    connect(item(m, "mnuPurgeOldMeals", "Purge Old Meals"), &QAction::triggered, this,
            [this] { mnuPurgeOldMeals_Click(); });
    m->addSeparator();
    connect(item(m, "mnuPrintMeal", "Print Meal"), &QAction::triggered, this, [this] { mnuPrintMeal_Click(); });
    connect(item(m, "mnuPrintWeeklyMeals", "Print Weekly Meals"), &QAction::triggered, this,
            [this] { mnuPrintMeal_Click(); });
    m->addSeparator();
    connect(item(m, "mnuToggleFavoriteMeal", "Toggle Favorite"), &QAction::triggered, this,
            [this] { mnuToggleFavoriteMeal_Click(); });
    m->addSeparator();
    item(m, "mnuAddOutlookEvent", "Add Outlook Event");
    m->addSeparator();
    item(m, "mnuGetMealNutrition", "Get Meal Nutrition");

    mnuShopListPopup = new QMenu(QStringLiteral("ShopListPop"), this);
    mnuShopListPopup->setObjectName(QStringLiteral("mnuShopListPopup"));
    item(mnuShopListPopup, "mnuShopListEdit", "&Edit");
    item(mnuShopListPopup, "mnuShopListDelete", "Delete");
    item(mnuShopListPopup, "mnuShopListRemoveRecipe", "Remove Recipe");

    mnuGuestPopup = new QMenu(QStringLiteral("GuestPopup"), this);
    mnuGuestPopup->setObjectName(QStringLiteral("mnuGuestPopup"));
    m = mnuGuestPopup;
    item(m, "mnuSelection", "&Select All");
    m->addSeparator();
    item(m, "mnuShowUsedRecipes", "Show Used Recipes");
    m->setDefaultAction(item(m, "mnuShowGuestComments", "Show Guest Comments"));
    m->addSeparator();
    item(m, "mnuDeleteGuest", "&Delete Guest");
    m->addSeparator();
    item(m, "mnuEmailInvitations", "Email Invitations");
}

// ---------------------------------------------------------------- window

void frmNewMeal::CloseMealWindow() {
    if (State().MealChanged) {
        modGlobals::MsgResult =
            MsgBox(QStringLiteral("The current Meal has changed and hasn't been saved, Continue?"),
                   vbYesNo + vbQuestion + vbDefaultButton1, QStringLiteral("Exit?"));
        if (modGlobals::MsgResult != vbYes) return;
    }
    m_closing = true;
    modWindowEffects::CloseForm(this);
}

// Sizes the columns on the first show only, since later shows must not undo widths the user has
// set. The list has no laid-out width to share before that.
void frmNewMeal::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (m_columnsSized) return;
    // The columns take shares of the list's width as it is laid out.
    m_columnsSized = true;
    const int w = lvShoppingList->width();
    // The shares add up to 1. A list 400 pixels wide gives 100, 40, 100, 40, 80 and 40; fractions
    // are cut off, so the columns do not exceed the width. The hidden seventh column is left out.
    const double shares[] = {0.25, 0.1, 0.25, 0.1, 0.2, 0.1};
    for (int i = 0; i < 6; ++i) lvShoppingList->ColumnHeaders().Item(i + 1)->SetWidth(int(w * shares[i]));
}

void frmNewMeal::closeEvent(QCloseEvent* event) {
    // The frame's close box unloads at once, without the question.
    CurrentMealNode = nullptr;
    event->accept();
}

// Qt reports gaining and losing activation with the same event, so isActiveWindow picks out the
// gain.
void frmNewMeal::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) Form_Activate();
}

void frmNewMeal::Form_Activate() {
    // The flag is set when the course mapping window is opened from the toolbar, so this acts on
    // the first return from it and on no other activation.
    if (!State().CourseMapOpened) return;
    // Reset before the message is shown: closing the message activates this window again, and with
    // the flag still set it would be shown a second time.
    State().CourseMapOpened = false;
    MsgBox(QStringLiteral("Done"), vbOKOnly);
}

// Qt sends move events only to a widget that accepted the enter event. Accepting here lets
// dragMoveEvent steer the timers although nothing can be dropped.
void frmNewMeal::dragEnterEvent(QDragEnterEvent* event) {
    if (KeyedDrag::Decode(event->mimeData())) event->accept();
}

void frmNewMeal::dragMoveEvent(QDragMoveEvent* event) {
    // The free area between the panes steers the recipe tree's timers; nothing drops here.
    if (auto p = KeyedDrag::Decode(event->mimeData())) {
        // A recipe drag that has left its tree must stop scrolling it, while the wait for opening
        // the highlighted course starts over. A drag from the meal tree has no use for that wait.
        if (p->source == QLatin1String("tvRecipes")) {
            Timer1->stop();
            Timer2->start();
        } else if (p->source == QLatin1String("tvMealList")) {
            Timer2->stop();
        }
    }
    event->ignore();
}

void frmNewMeal::dropEvent(QDropEvent* event) { event->ignore(); }

bool frmNewMeal::eventFilter(QObject* watched, QEvent* event) {
    // A drag gone off the recipe tree neither scrolls it nor opens its courses any more.
    if (event->type() == QEvent::DragLeave && watched == tvRecipes->viewport()) {
        Timer1->stop();
        Timer2->stop();
    }
    return QWidget::eventFilter(watched, event);
}

// Runs one scroll step for a drag held near an edge. The highlight is worked out again from the
// last drag position because the nodes move under a resting pointer. Direction -1 scrolls up, any
// other value down.
void frmNewMeal::Timer1_Timer() {
    tvRecipes->SetDropHighlight(tvRecipes->HitTest(QPoint(State().DragX, State().DragY)));
    tvRecipes->verticalScrollBar()->triggerAction(State().DragScrollDirection == -1
                                                      ? QAbstractSlider::SliderSingleStepSub
                                                      : QAbstractSlider::SliderSingleStepAdd);
}

// Opens the course the drag rests on by making its first child visible, which expands the parent.
// Nodes without the course tag, such as categories and the Unassigned root, and courses without
// recipes are passed over.
void frmNewMeal::Timer2_Timer() {
    TreeNode* node = tvRecipes->DropHighlight();
    if (node && node->Tag() == CourseTag && node->Children() > 0) node->Child()->EnsureVisible();
}

// Making each node visible opens everything above it, so the whole tree ends up expanded. Painting
// is off meanwhile, and the tree is moved back to the left edge because deep nodes can scroll it
// sideways.
void frmNewMeal::mnuExpandView_Click() {
    tvMealList->SetRedraw(false);
    for (int i = 1; i <= tvMealList->Nodes().Count(); ++i) tvMealList->Nodes().Item(i)->EnsureVisible();
    tvMealList->SetRedraw(true);
    tvMealList->horizontalScrollBar()->setValue(tvMealList->horizontalScrollBar()->minimum());
}

// Decides which tree a recipe command is meant for: the remembered one, else the one holding the
// focus, else the recipe tree. The result is not null, which SetRecipePopup relies on when it
// compares it with the meal tree.
KeyedTree* frmNewMeal::ActiveTree() const {
    // The tree that last took the focus, a press or a pop-up.
    if (m_activeTree) return m_activeTree.data();
    QWidget* focus = QApplication::focusWidget();
    for (KeyedTree* tree : {tvMealList, tvRecipes})
        if (focus && (focus == tree || tree->isAncestorOf(focus))) return tree;
    return tvRecipes;
}

// The node most recipe commands act on, null when nothing is selected in the active tree. It can
// be a course or a meal as well as a recipe, so callers check it with isRecipeNode.
TreeNode* frmNewMeal::targetNode() const {
    KeyedTree* tree = ActiveTree();
    return tree ? tree->SelectedItem() : nullptr;
}

// ---------------------------------------------------------------- meal tree

bool frmNewMeal::MealNodeExists(const QString& text) const {
    // Compares the shown text of each node in the tree, not only of the top ones. Node numbers
    // start at 1.
    const auto& nodes = tvMealList->Nodes();
    for (int i = 1; i <= nodes.Count(); ++i)
        if (nodes.Item(i)->Text() == text) return true;
    return false;
}

// Adds one day with its three meal times and their three courses, 13 nodes in all. Answers false
// without a message when the text is no date or the day is already there, so a list of days can be
// passed one by one and the rest still go in.
bool frmNewMeal::CreateEmptyNode(const QString& mealName) {
    const QDate day = vb::ParseDate(mealName);
    // A name that is no day makes no meal.
    if (!day.isValid()) return false;
    const QString d = longDate(day);
    // A day already in the tree, also one whose node was renamed since, is skipped silently.
    if (MealNodeExists(d) || tvMealList->Nodes().Exists(d)) return false;
    try {
        const bool expand = modGlobals::Registry().ExpandNewMealDate();
        // The long date is both key and text. The key stays when the meal is renamed, and that is
        // how plannedMeals and mnuRenameMeal_Click still find the day the meal was made for.
        TreeNode* meal = tvMealList->Nodes().Add(nullptr, tvwLast, d, d, QStringLiteral("Meal"));
        meal->EnsureVisible();
        meal->SetForeColor(QColor(0, 0, 255));
        meal->SetBold(true);
        meal->SetSorted(true);
        meal->SetTag(MealRootTag);
        // CurrentMealNode moves along with each node added and ends on the last course. Code that
        // removes nodes has to clear it when it points into the removed part.
        CurrentMealNode = meal;
        for (const MealTime& t : MealTimes) {
            // The keys are the date plus a suffix: "Tuesday, Jan 5 2027Lunch" for lunch and
            // "Tuesday, Jan 5 2027LM" for its main course. The date in front keeps the keys of
            // different days apart.
            TreeNode* time = tvMealList->Nodes().Add(d, tvwChild, d + QLatin1String(t.word), QLatin1String(t.text),
                                                     QStringLiteral("Meal"));
            time->SetForeColor(Qt::black);
            // The tag is the shown text, "Breakfast", not the word used in keys. It is stored as
            // the name of the meal time and compared when a whole meal time is removed.
            time->SetTag(QLatin1String(t.text));
            CurrentMealNode = time;
            for (const CourseKind& c : Courses) {
                TreeNode* course =
                    tvMealList->Nodes().Add(time, tvwChild, d + QLatin1String(t.letter) + QLatin1String(c.letter),
                                            QLatin1String(c.label), QStringLiteral("MealRecipe"));
                // Gives for example "Meal//Dinner//Desert". Splitting at "//" yields the course
                // word as section 2, which is how saving and CourseLabel know the course after its
                // text has become a recipe title.
                course->SetTag(CourseNodeTag + QLatin1String(t.word) + QStringLiteral("//") + QLatin1String(c.word));
                course->SetForeColor(Grey);
                if (expand) course->EnsureVisible();
                CurrentMealNode = course;
            }
        }
        return true;
    } catch (const std::exception& e) {
        ErrorReport::Show(e, QStringLiteral("NewMeal.CreateEmptyNode"));
        return false;
    }
}

void frmNewMeal::tvMealList_NodeClick(TreeNode* node) {
    QAction* create = Button(tbMeal, QStringLiteral("CreateMeal"));
    // The first four letters match meals and courses alike. Meal times carry tags such as "Lunch"
    // and leave the button disabled.
    create->setEnabled(node && node->Tag().left(4) == QLatin1String("Meal"));
}

// Accepts a drag only when it comes from this window's recipe tree and its key still names a
// recipe there. The look-up covers a node that was removed or reloaded while the drag was under
// way.
bool frmNewMeal::isOwnRecipeDrag(const DragPayload& payload) const {
    if (payload.window != objectName() || payload.source != QLatin1String("tvRecipes")) return false;
    const TreeNode* node = tvRecipes->Nodes().TryItem(payload.key);
    return node && node->Tag() == RecipeTag;
}

void frmNewMeal::tvMealList_DragOver(const DragPayload& payload, const QPoint& pos) {
    if (!isOwnRecipeDrag(payload)) {
        // Clearing the highlight also rejects the drop, because the drop handler takes its target
        // from the highlight.
        tvMealList->SetDropHighlight(nullptr);
        return;
    }
    // The highlighted node is the target of a drop; tvMealList_DragDrop does not work it out again
    // from the position.
    tvMealList->SetDropHighlight(tvMealList->HitTest(pos));
    tvMealList->setFocus();
}

// Tells a filled course from an empty one by its text, since the tag is the same for both. An
// empty course can read "Dessert:", as built and as CourseLabel restores it, or "Desert:", as
// removing a recipe leaves it, so both forms are checked.
bool frmNewMeal::IsPlacedRecipe(const TreeNode* node) {
    if (!node || node->Tag().left(6) != CourseNodeTag) return false;
    const QString text = node->Text();
    if (text.isEmpty()) return false;
    for (const CourseKind& c : Courses)
        if (text == QLatin1String(c.label) || text == QLatin1String(c.word) + QLatin1Char(':')) return false;
    return true;
}

// Gives the text of an emptied course from its tag: "Meal//Lunch//Desert" becomes "Dessert:". A
// word that is not in the table is shown as it is, with a colon.
QString frmNewMeal::CourseLabel(const QString& tag) {
    const QString word = tag.section(QStringLiteral("//"), 2, 2);
    for (const CourseKind& c : Courses)
        if (word == QLatin1String(c.word)) return QLatin1String(c.label);
    return word + QLatin1Char(':');
}

void frmNewMeal::tvMealList_DragDrop(const DragPayload& payload, const QPoint& pos) {
    Q_UNUSED(pos);
    // Only this window's recipe nodes are taken; anything else changes nothing.
    if (!isOwnRecipeDrag(payload)) return;
    TreeNode* target = tvMealList->DropHighlight();
    if (tvMealList->Nodes().Count() == 0 || !target) return;
    // The title was normally noted when the mouse went down on the recipe. The payload's text
    // fills in when the field has been cleared since.
    if (State().DraggedRecipe.isEmpty()) State().DraggedRecipe = payload.text;
    // A drop that got as far as a refusal counts as a change of the plan, as it always has.
    if (PlaceRecipe(target) == Placement::Refused) State().MealChanged = true;
}

// Puts State().DraggedRecipe on the target, for drops and for the menu command. Nothing means that
// no change was made or the user declined, Refused that the target was no course or a guest has
// had the recipe, Placed that text, use count and shopping list were updated.
frmNewMeal::Placement frmNewMeal::PlaceRecipe(TreeNode* target) {
    if (tvMealList->Nodes().Count() == 0 || !target) return Placement::Nothing;
    WindowState& s = State();
    const QString t = target->Text();
    if (t == QLatin1String("Meal") || t == QLatin1String("Appetizer") || t == QLatin1String("Desert")) {
        tvMealList->SetDropHighlight(nullptr);
        return Placement::Nothing;
    }
    // A title the recipe tree showed that another program has since renamed or deleted places
    // nothing and asks nothing more.
    if (target->Tag().left(6) == CourseNodeTag && !stillStored(s.DraggedRecipe, QStringLiteral("NewMeal.PlaceRecipe"))) {
        s.DraggedRecipe.clear();
        tvMealList->SetDropHighlight(nullptr);
        return Placement::Nothing;
    }
    clsRecipies recipes;
    bool replacing = false;
    // A course that already holds a stored recipe shows its title, so looking the text up tells
    // whether something would be replaced. An empty course shows a label instead.
    if (recipes.Exists(t)) {
        modGlobals::MsgResult =
            MsgBox(QStringLiteral("There is already a recipe assigned to there, replace that recipe?"),
                   vbYesNo + vbQuestion + vbDefaultButton1, QStringLiteral("Replace"));
        if (modGlobals::MsgResult != vbYes) return Placement::Nothing;
        replacing = true;
    }
    // Refused is the starting value, so the two ways of turning a target down need not set it.
    Placement placement = Placement::Refused;
    if (target->Tag().left(6) == CourseNodeTag) {
        // The guests are asked before anything changes, so a refusal leaves the course and the
        // list as they were.
        if (!RecipeServedToGuests(s.DraggedRecipe)) {
            // The old recipe's ingredients go out before the new ones come in. With 2 cups of
            // flour from the old recipe and 1 from the new, the row first reaches zero and is
            // removed, then comes back with 1.
            if (replacing) UpdateMealShoppingList(t, 1);
            target->SetText(s.DraggedRecipe);
            recipes.UpdateTimesUsed(s.DraggedRecipe);
            UpdateMealShoppingList(s.DraggedRecipe, 2);
            placement = Placement::Placed;
        }
    } else {
        MsgBox(QStringLiteral("Recipes can only be added to Meals."), vbOKOnly + vbInformation, QStringLiteral("Notice"));
    }
    // Cleared so that the next drop does not place this title again.
    s.DraggedRecipe.clear();
    if (placement == Placement::Placed) s.MealChanged = true;
    tvMealList->SetDropHighlight(nullptr);
    return placement;
}

// Chooses the menu by the selected node: a meal's top node gets the meal menu, other nodes the
// recipe menu. With show false the entries are set but no menu opens.
void frmNewMeal::tvMealList_MouseUp(Qt::MouseButton button, const QPoint& globalPos, bool show) {
    if (tvMealList->Nodes().Count() == 0) return;
    TreeNode* node = tvMealList->SelectedItem();
    if (button == Qt::RightButton) {
        // Set before SetRecipePopup runs, because that shows the Remove from Meal entry only when
        // the meal tree is the active one.
        m_activeTree = tvMealList;
        if (isMealRoot(node)) {
            MenuItem(QStringLiteral("mnuSaveMealAs"))->setEnabled(true);
            if (show) mnuMealPopup->popup(globalPos);
        } else {
            SetRecipePopup(node);
            if (show) mnuRecipePopup->popup(globalPos);
        }
    }
    TreeNode* active = targetNode();
    QAction* nutrition = Button(tbMeal, QStringLiteral("Nutrition"));
    if (active && active->Tag() == RecipeTag) {
        nutrition->setEnabled(true);
        frmNutritionLabel::LoadLabel(1, active->Text());
    } else {
        nutrition->setEnabled(false);
    }
}

// ---------------------------------------------------------------- meal commands

bool frmNewMeal::AnyGuestChecked() const {
    const auto& rows = lvGuests->ListItems();
    for (int i = 1; i <= rows.Count(); ++i)
        if (rows.Item(i)->Checked()) return true;
    return false;
}

// Collects the names that are saved with the plan, in the order of the list.
QStringList frmNewMeal::tickedGuests() const {
    QStringList names;
    const auto& rows = lvGuests->ListItems();
    for (int i = 1; i <= rows.Count(); ++i)
        if (rows.Item(i)->Checked()) names << rows.Item(i)->Text();
    return names;
}

// Looks only at the dates held in tags, which are those set by mnuChangeDate_Click.
bool frmNewMeal::MealDateInTree(const QDate& day) const {
    // The date set on a meal is the whole text after "Meal::"; a part of another date
    // (1/5/2027 in 11/5/2027) is not that date.
    const QString text = vb::ShortDate(day);
    const auto& nodes = tvMealList->Nodes();
    for (int i = 1; i <= nodes.Count(); ++i) {
        const QString tag = nodes.Item(i)->Tag();
        if (tag.left(6) == MealRootTag && tag.mid(6).compare(text, Qt::CaseInsensitive) == 0) return true;
    }
    return false;
}

// Turns meal nodes into plain records for saving. The same name and category go on each meal
// passed in, and the day tells them apart. A meal time is added even when none of its courses is
// filled; its three titles then stay empty.
QList<PlannedMeal> frmNewMeal::plannedMeals(const QList<TreeNode*>& mealNodes, const QString& name,
                                            const QString& category) const {
    QList<PlannedMeal> meals;
    for (TreeNode* root : mealNodes) {
        PlannedMeal m;
        m.name = name;
        // With the tag "Meal::1/5/2027" the day comes from the tag. With the bare "Meal::" the
        // text after it is empty and gives no date, so the long date in the node's key is read
        // instead.
        m.category = category;
        // A date set by Change/Set Date wins over the day the meal was made for.
        m.day = vb::ParseDate(root->Tag().mid(6));
        if (!m.day.isValid()) m.day = readLongDate(root->Key());
        for (TreeNode* time = root->Child(); time; time = time->Next()) {
            PlannedMealTime t;
            t.meal = time->Tag();
            for (TreeNode* course = time->Child(); course; course = course->Next()) {
                // An empty course shows its label, and without this check "Main Course:" would be
                // stored as a recipe title.
                if (!IsPlacedRecipe(course)) continue;
                const QString word = course->Tag().section(QStringLiteral("//"), 2, 2);
                if (word == QLatin1String("Appetizer")) t.appetizer = course->Text();
                else if (word == QLatin1String("Main Course")) t.mainCourse = course->Text();
                else if (word == QLatin1String("Desert")) t.desert = course->Text();
            }
            m.times << t;
        }
        meals << m;
    }
    return meals;
}

bool frmNewMeal::storePlan(const QList<TreeNode*>& mealNodes, const QString& answer) {
    // The answer holds name and category with "%%" between them: "Sunday Roast%%Holiday" gives
    // "Sunday Roast" here and "Holiday" below. An empty answer has an empty name.
    const QString name = answer.section(QStringLiteral("%%"), 0, 0);
    if (name.isEmpty()) return false;  // the dialog was cancelled
    const QString category = answer.section(QStringLiteral("%%"), 1);
    clsMeal meal;
    // The result tells SaveMealPlan whether the unsaved mark may be dropped.
    return meal.SaveSingleMeal(plannedMeals(mealNodes, name, category), tickedGuests());
}

// Saves the one selected meal under a name that is asked for, with the node's text as the
// suggestion. MealChanged is left as it was, since other meals in the tree may still be unsaved.
void frmNewMeal::mnuSaveMealAs_Click() {
    TreeNode* node = tvMealList->SelectedItem();
    if (!isMealRoot(node)) return;
    const QString answer = frmNewMealName::GetMealName(node->Text());
    if (!AnyGuestChecked()) {
        // No is the default button here, so pressing Enter does not save a meal without guests.
        modGlobals::MsgResult =
            MsgBox(QStringLiteral("There have been no guests selected. Do you wish to save this Meal anyway?"),
                   vbYesNo + vbQuestion + vbDefaultButton2 + vbMsgBoxHelpButton, QStringLiteral("No Guests"),
                   modGlobals::Registry().HelpFile(), 0);
        if (modGlobals::MsgResult == vbNo) return;
    }
    storePlan({node}, answer);
}

// Renames the stored meal first and the node last, so that a refusal or a failed write leaves the
// tree showing the name that is still stored.
void frmNewMeal::mnuRenameMeal_Click() {
    TreeNode* node = tvMealList->SelectedItem();
    if (!isMealRoot(node)) {
        MsgBox(QStringLiteral("You must select a 'Meal Name' to change first"), vbOKOnly + vbExclamation);
        return;
    }
    // The day comes from the node's key, which a rename does not touch, so the offer to keep the
    // date works on a meal that was renamed before.
    QString keepDate;
    if (readLongDate(node->Key()).isValid()) {
        modGlobals::MsgResult = MsgBox(QStringLiteral("Would you like to keep the ") + node->Key() +
                                           QStringLiteral(" date for this Meal?"),
                                       vbYesNo + vbQuestion + vbDefaultButton1, QStringLiteral("Keep date"));
        if (modGlobals::MsgResult == vbYes) keepDate = node->Key();
    }
    const QString oldName = node->Text();
    const QString newName = modVerify::TypedName(InputBox(
        QStringLiteral("What is the new name you would like to use for ") + oldName + QStringLiteral("?"),
        QStringLiteral("Meal "), oldName));
    if (newName.isEmpty()) return;
    // The meal is stored under exactly what its node shows, so later commands find it.
    const QString stored = keepDate.isEmpty() ? newName : newName + QStringLiteral(" - ") + keepDate;
    if (stored == oldName) return;
    clsMeal meal;
    if (!mealStored(meal, oldName)) return;
    // Another meal's name is refused; its own in other letter case is no other meal. A plan is
    // stored as one row per meal time: every row of the meal takes the name.
    if (!ado::SameName(stored, oldName) && meal.Exists(stored)) {
        MsgBox(QStringLiteral("That Meal name already exists, please re-enter."), vbOKOnly + vbExclamation);
        return;
    }
    // Not renamed (gone meanwhile, or the write failed): the rename has said why.
    if (!meal.RenameMeal(oldName, stored)) return;
    node->SetText(stored);
}

void frmNewMeal::mnuChangeDate_Click() {
    TreeNode* node = tvMealList->SelectedItem();
    if (!node) return;
    if (vb::IsDate(node->Text()) || readLongDate(node->Text()).isValid())
        MsgBox(QStringLiteral("This is a date!"), vbOKOnly);
    const QDate day = frmSetSingleMealDate::GetDate(QDate(), QDate());
    if (!day.isValid()) return;
    const QString text = vb::ShortDate(day);
    // Two meals must not be given the same set date, as the date in the tag becomes the day the
    // meal is saved under.
    if (MealDateInTree(day)) {
        MsgBox(QStringLiteral("The Date, ") + text + QStringLiteral(", has already been used, Please select again."),
               vbOKOnly + vbInformation, QStringLiteral("Notice"));
        return;
    }
    const QString current = node->Text();
    // Whatever follows the first " - " is the earlier date and is replaced: "Easter - Tuesday, Jan
    // 5 2027" with 2/7/2027 becomes "Easter - 2/7/2027". A text without the dash gets the date
    // appended.
    const int dash = current.indexOf(QStringLiteral(" - "));
    node->SetText((dash >= 0 ? current.left(dash) : current) + QStringLiteral(" - ") + text);
    // plannedMeals reads the day from this tag, so the text and the tag have to be changed
    // together.
    node->SetTag(MealRootTag + text);
}

void frmNewMeal::mnuDeleteMeal_Click() {
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        TreeNode* node = tvMealList->SelectedItem();
        if (!isMealRoot(node)) {
            // Override cursors are stacked, so each way out has to restore exactly once. This
            // early return does it itself; the other paths reach the call at the end.
            QGuiApplication::restoreOverrideCursor();
            MsgBox(QStringLiteral("You must select a 'Meal Name' to delete first"), vbOKOnly + vbExclamation);
            return;
        }
        const QString text = node->Text();
        modGlobals::MsgResult = MsgBox(QStringLiteral("Are you sure that you want to delete the Meal ") + text +
                                           QStringLiteral(" ?"),
                                       vbYesNo + vbQuestion + vbDefaultButton1, QStringLiteral("Delete Meal"));
        if (modGlobals::MsgResult == vbYes) {
            clsMeal meal;
            // A meal is stored as one row per meal time, so one removal may not be enough. The
            // loop ends when no row of that name is left or a removal fails.
            bool removed = meal.Remove(text);
            // Every meal time of the meal goes.
            while (removed && meal.Exists(text)) removed = meal.Remove(text);
            if (!removed) {
                MsgBox(QStringLiteral("Meal, ") + text + QStringLiteral(", has not been saved."),
                       vbOKOnly + vbExclamation, QStringLiteral("Notice"));
            } else {
                // CurrentMealNode may be the meal itself or lie anywhere below it, which Root
                // covers. It has to be cleared before the removal, or it would point at a node
                // that no longer exists.
                if (CurrentMealNode && (CurrentMealNode == node || CurrentMealNode->Root() == node))
                    CurrentMealNode = nullptr;
                tvMealList->Nodes().Remove(node);
            }
        }
    } catch (const std::exception& e) {
        ErrorReport::Show(e, QStringLiteral("NewMeal.DeleteMeal"));
    }
    QGuiApplication::restoreOverrideCursor();
}

void frmNewMeal::mnuPurgeOldMeals_Click() {
    clsMeal meal;
    // This first call supplies the number shown in the question; the second one, with 1, runs only
    // after a Yes.
    const int n = meal.Purge(2);
    if (n < 1) {
        MsgBox(QStringLiteral("There were no Meals to remove from the database."), vbOKOnly + vbInformation,
               QStringLiteral("Notice"));
        return;
    }
    modGlobals::MsgResult =
        MsgBox(QStringLiteral("This option will delete  ") + QString::number(n) + QStringLiteral(" meals prior to today, ") +
                   longDate(QDate::currentDate()) + QStringLiteral(".\r\n\r\nDo you wish to continue?"),
               vbYesNo + vbQuestion + vbDefaultButton1, QStringLiteral("Purge Meals"));
    if (modGlobals::MsgResult == vbYes) meal.Purge(1);
}

void frmNewMeal::mnuToggleFavoriteMeal_Click() {
    TreeNode* node = tvMealList->SelectedItem();
    if (!isMealRoot(node)) {
        MsgBox(QStringLiteral("You must select a 'Meal' to change first."), vbOKOnly + vbExclamation);
        return;
    }
    clsMeal meal;
    // Checked before the change, so a meal that is not stored gets a message and keeps its
    // picture.
    if (!mealStored(meal, node->Text())) return;
    meal.ToggleFavorite(node->Text());
    node->SetImage(node->ImageKey() == QLatin1String("Calendar") ? 10 : 7);
}

void frmNewMeal::mnuPrintMeal_Click() {
    rptMeals report;
    report.PrintReport(false);
}

// ---------------------------------------------------------------- toolbar

void frmNewMeal::tbMeal_ButtonClick(QAction* button) {
    const QString key = button ? button->objectName() : QString();
    if (key == QLatin1String("Close")) {
        CloseMealWindow();
    } else if (key == QLatin1String("Save")) {
        SaveMealPlan();
    } else if (key == QLatin1String("MealDates")) {
        frmDateSelect::Instructions(QStringLiteral("What Date(s) would you like to generate empty Meal records for?"));
        const QString days = frmDateSelect::GetDates();
        // An empty answer and the text "1" both mean that there are no days to add.
        if (days.isEmpty() || days == QLatin1String("1")) return;
        // The chosen days arrive in one text joined by "::". CreateEmptyNode skips the ones
        // already in the tree, so an overlapping choice adds only the new days.
        for (const QString& day : days.split(QStringLiteral("::"))) CreateEmptyNode(day);
    } else if (key == QLatin1String("CourseMap")) {
        // Makes Form_Activate show its message when the user comes back from the mapping window.
        State().CourseMapOpened = true;
        frmRecCourses::ShowWindow(modMainWindow::Window());
    } else if (key == QLatin1String("CreateMeal")) {
        const QString path = DietallyPath();
        // The other program is offered only when its file is present, and No is the default. Only
        // a Yes leaves here; otherwise the planner's own way below goes on.
        if (QFileInfo(path).isFile()) {
            modGlobals::MsgResult = MsgBox(
                QStringLiteral("Since you have installed the Pantrova Points Manager, would you like to use that?"),
                vbYesNo + vbQuestion + vbDefaultButton2, QStringLiteral("Use Point Manager"));
            if (modGlobals::MsgResult == vbYes) {
                ProgramStarter()(path);
                return;
            }
        }
        const QString item = frmNewMEalSpecialItem::GetMealItem();
        TreeNode* node = tvMealList->SelectedItem();
        // Nothing is written when no group has been named or no node is selected.
        if (!item.isEmpty() && node) node->SetText(item);
    } else if (key == QLatin1String("Coupon") || key == QLatin1String("Open")) {
        // nothing yet
    } else if (key == QLatin1String("Categories")) {
        frmMealCategories::ShowModeless();
    } else if (key == QLatin1String("Delivery")) {
        frmDelivery::ShowWindow(modMainWindow::Window());
    } else if (key == QLatin1String("Help")) {
        modHelp::ShowHelpTopic(1033, this);
    } else {
        MsgBox(QStringLiteral("This feature will be added soon!"), vbOKOnly + vbInformation,
               QStringLiteral("Coming Soon"));
    }
}

// Saves the whole tree under one name. One filled course anywhere is enough to go on, and the
// meals without recipes are then saved with the others.
void frmNewMeal::SaveMealPlan() {
    QList<TreeNode*> meals;
    bool placed = false;
    const auto& nodes = tvMealList->Nodes();
    for (int i = 1; i <= nodes.Count(); ++i) {
        TreeNode* n = nodes.Item(i);
        if (isMealRoot(n)) meals << n;
        placed = placed || IsPlacedRecipe(n);
    }
    if (!placed) {
        MsgBox(QStringLiteral("There have been no recipies added to the meal list."), vbOKOnly + vbInformation);
        return;
    }
    modGlobals::MsgResult = MsgBox(QStringLiteral("This will save the entire current list, Continue?"),
                                   vbOKCancel + vbQuestion, QStringLiteral("Save..."));
    if (modGlobals::MsgResult != vbOK) return;
    // The whole plan is stored: Close has nothing left to warn about.
    if (storePlan(meals, frmNewMealName::GetMealName(QString()))) State().MealChanged = false;
}

// ---------------------------------------------------------------- shopping list

void frmNewMeal::updateShopListButtons() {
    // The three buttons make sense only with rows in the list, so each routine that adds or
    // removes rows calls this at its end.
    const bool any = lvShoppingList->ListItems().Count() > 0;
    for (const char* key : {"SaveList", "PrintList", "Clear"}) Button(tbShopList, QLatin1String(key))->setEnabled(any);
}

// Adds a recipe's ingredients to the shopping list with mode 2 and takes them out with any other
// mode; the callers use 1. Each placement adds once, so each course emptied has to take out once.
void frmNewMeal::UpdateMealShoppingList(const QString& title, int mode) {
    QStringList lines;
    try {
        // The lines are read before any row is touched, so a failure here leaves the list as it
        // was.
        lines = modMealPlanner::IngredientLines(title);
    } catch (const std::exception& e) {
        ErrorReport::Show(e, QStringLiteral("NewMeal.UpdateMealShoppingList"));
        return;
    }
    auto& rows = lvShoppingList->ListItems();
    for (const QString& line : lines) {
        // A line reads quantity, measure, item: "2%%cups%%Flour" gives 2, cups and Flour.
        const QStringList parts = line.split(QStringLiteral("%%"));
        if (parts.size() < 3) continue;  // not an ingredient line: the others still count
        const QString q = parts.at(0), m = parts.at(1), item = parts.at(2);
        // The row of the same item and measure, letter case aside, as the stored list compares
        // them: an item listed under another measure first does not hide it.
        ListItem* row = nullptr;
        for (int i = 1; i <= rows.Count() && !row; ++i)
            if (ado::SameName(rows.Item(i)->Text(), item) && ado::SameName(rows.Item(i)->SubItems(3), m))
                row = rows.Item(i);
        if (!row) {
            // Taking out an item that has no row is skipped. That happens when the list was
            // cleared after the recipe had been placed.
            if (mode != 2) continue;
            // Sub-item 3 must hold the measure exactly here, since the search above compares it.
            // The manufacturer starts as "Any".
            ListItem* added = rows.Add(QString(), item);
            added->SetSubItem(1, q);
            added->SetSubItem(2, QStringLiteral("Any"));
            added->SetSubItem(3, m);
            added->SetSubItem(4, QString());
            added->SetSubItem(5, QString());
            added->SetSubItem(6, QString());
            continue;
        }
        const QString total = modMealPlanner::CombineQuantity(row->SubItems(1), q, mode == 2);
        // Taking 2 cups from a row of 2 leaves zero, and the row goes instead of staying with
        // nothing to buy. When adding, the row stays whatever the total is.
        if (mode != 2 && modMealPlanner::IsZeroQuantity(total)) {
            rows.Remove(row);
            continue;
        }
        row->SetSubItem(1, total);
    }
    updateShopListButtons();
}

void frmNewMeal::tbShopList_ButtonClick(QAction* button) {
    if (button && button->objectName() == QLatin1String("Clear")) {
        // Empties the shown list only; the recipes stay on their courses in the meal tree.
        lvShoppingList->ListItems().Clear();
        updateShopListButtons();
    }
}

// ---------------------------------------------------------------- recipe tree

void frmNewMeal::LoadRecipeTree() { LoadRecipeTreeByCourse(); }

// Adds the four roots to an empty recipe tree. It reads RecipeGrouping for the colour, so a loader
// has to set the grouping before calling this.
void frmNewMeal::addRecipeRoots() {
    // The colour most nodes of the grouping take is the tree's own: set once, not per node.
    QPalette palette = tvRecipes->palette();
    palette.setColor(QPalette::Text, State().RecipeGrouping == 1 ? Grey : QColor(Qt::black));
    tvRecipes->setPalette(palette);
    for (const char* key : {"Appetizer", "Main Course", "Desert", "Unassigned"}) {
        // Text and key are the same word. The loaders use it as the parent key, and a drop on the
        // root stores it as the recipe's course, so it cannot be reworded for display alone.
        TreeNode* root = tvRecipes->Nodes().Add(nullptr, tvwLast, QLatin1String(key), QLatin1String(key),
                                                QStringLiteral("Course"));
        if (QLatin1String(key) != QLatin1String("Unassigned")) root->SetTag(CourseTag);
        root->SetForeColor(Qt::black);
        root->SetBold(true);
    }
}

namespace {
// The root a recipe's course files it under; a course that names no root is unassigned.
QString courseRoot(const QVariant& course) {
    // Surrounding spaces are ignored but letter case is not: " Desert " is filed under Desert,
    // while "desert" comes out empty and so unassigned.
    const QString c = course.isNull() ? QString() : vb::Trim(course.toString());
    if (c == QLatin1String("Appetizer") || c == QLatin1String("Main Course") || c == QLatin1String("Desert")) return c;
    return QString();
}
}  // namespace

// Lists each recipe once, under the root of its course. A failure is reported and leaves the tree
// with the nodes added so far.
void frmNewMeal::LoadRecipeTreeByCourse() {
    State().RecipeGrouping = 1;
    addRecipeRoots();
    try {
        const auto rows = modMealPlanner::CookbookRecipes(modGlobals::CurrentCookbook, false);
        auto& nodes = tvRecipes->Nodes();
        // The extra 4 are the roots added before.
        nodes.Reserve(int(rows.size()) + 4);
        const QString recipe = QStringLiteral("Recipe"), favorite = QStringLiteral("RecipeFavorite"),
                      unassigned = QStringLiteral("Unassigned"), id = QStringLiteral("ID");
        for (const auto& r : rows) {
            const QString root = courseRoot(r.course);
            // The key is the recipe's number and "ID", so number 42 gives "42ID". It does not
            // depend on the title, which lets refreshRecipeTree find the recipe again after a
            // rename elsewhere.
            TreeNode* n = nodes.Add(root.isEmpty() ? unassigned : root, tvwChild, QString::number(r.id) + id, r.title,
                                    r.favorite ? favorite : recipe);
            n->SetTag(RecipeTag);  // grey: the tree's colour in this grouping
        }
    } catch (const std::exception& e) {
        ErrorReport::ShowShort(e);
    }
}

// Files each recipe under the categories named in its Style, below its course. A recipe with
// several categories gets a node in each, so code that follows a title has to go through the whole
// tree and not stop at the first match.
void frmNewMeal::LoadRecipeTreeByCategory() {
    State().RecipeGrouping = 2;
    addRecipeRoots();
    try {
        const auto rows = modMealPlanner::CookbookRecipes(modGlobals::CurrentCookbook, true);
        auto& nodes = tvRecipes->Nodes();
        // Room for about three nodes per recipe; the number of categories is not known before the
        // styles are split.
        nodes.Reserve(int(rows.size()) * 3 + 4);
        const QString recipe = QStringLiteral("Recipe"), favorite = QStringLiteral("RecipeFavorite"),
                      category = QStringLiteral("Category"), id = QStringLiteral("ID");
        for (const auto& r : rows) {
            const QString course = courseRoot(r.course);
            // A missing Style reads as empty: the recipe is in no category.
            const QString style = r.style.isNull() ? QString() : r.style.toString();
            if (style.isEmpty()) continue;
            const QStringList pieces = style.split(QLatin1Char(','));
            for (int n = 0; n < pieces.size(); ++n) {
                const QString& piece = pieces.at(n);
                // The course is part of the key, so the same category can stand under several
                // courses: "Main CourseSoup" and "UNSoup" are two nodes, both showing "Soup".
                const QString catKey =
                    course.isEmpty() ? QStringLiteral("UN") + piece : course + piece;
                // Recipe 42 with the style "Soup,Quick" gets the keys "Soup42ID0" and
                // "Quick42ID1". The position at the end keeps the keys apart even when a style
                // names the same category twice.
                const QString recipeKey = (course.isEmpty() ? QStringLiteral("Unassigned") : QString()) + piece +
                                          QString::number(r.id) + id + QString::number(n);
                // The category node is made by the first recipe that needs it and reused by the
                // others, so no empty categories appear.
                TreeNode* cat = nodes.TryItem(catKey);
                if (!cat) {
                    cat = nodes.Add(course.isEmpty() ? QStringLiteral("Unassigned") : course, tvwChild, catKey, piece,
                                    category);
                    cat->SetForeColor(Grey);
                    cat->SetBold(true);
                }
                TreeNode* node = nodes.Add(cat, tvwChild, recipeKey, r.title, r.favorite ? favorite : recipe);
                node->SetTag(RecipeTag);  // black: the tree's colour in this grouping
            }
        }
    } catch (const std::exception& e) {
        ErrorReport::ShowShort(e);
    }
}

// Rebuilds the recipe tree in the chosen grouping. The loaders only add nodes, so the tree has to
// be emptied first or their keys would be there already. Pointers to the old nodes are of no use
// afterwards.
void frmNewMeal::regroup(bool byCategory) {
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    tvRecipes->SetRedraw(false);
    tvRecipes->Nodes().Clear();
    tvRecipes->SetRedraw(true);
    // Done while the tree is empty, so the new nodes are shown from the left edge.
    tvRecipes->horizontalScrollBar()->setValue(tvRecipes->horizontalScrollBar()->minimum());
    tvRecipes->SetRedraw(false);
    if (byCategory) LoadRecipeTreeByCategory();
    else LoadRecipeTreeByCourse();
    tvRecipes->SetRedraw(true);
    QGuiApplication::restoreOverrideCursor();
}

void frmNewMeal::mnuGroupRecipesByCourse_Click() { regroup(false); }
void frmNewMeal::mnuGroupRecipesByCategory_Click() { regroup(true); }

// ---------------------------------------------------------------- recipe commands

void frmNewMeal::SetRecipePopup(TreeNode* node) {
    // Prepares the shared recipe pop-up for a node, which may be null. The shortcuts use the same
    // actions, so what is disabled here does not answer its keys either.
    auto set = [this](const char* name, bool enabled) {
        if (QAction* a = MenuItem(QLatin1String(name))) a->setEnabled(enabled);
    };
    bool isRecipe = false;
    try {
        // A recipe node is offered its commands even when its recipe has gone meanwhile: the
        // pick says so.
        isRecipe = node && (isRecipeNode(node) || clsRecipies().Exists(node->Text()));
    } catch (const std::exception&) {
        // When the look-up fails, the node counts as no recipe and the recipe commands are
        // disabled; no message appears, as this also runs on a mere change of selection.
        isRecipe = false;
    }
    for (const char* name : {"mnuDisplayRecipe", "mnuAddRecipie", "mnuAddRecipeAsCourse", "mnuAddRecipeAsSide",
                             "mnuDeleteRecipe", "mnuEditRecipe", "mnuRenameRecipe", "mnuPrintRecipe",
                             "mnuPrintPreviewRecipe", "mnuToggleFavoriteRecipe"})
        set(name, isRecipe);
    // Puts the title into the captions, as in "Edit Apple Pie". For other nodes the plain captions
    // come back, or the last recipe's title would stay in the menu.
    const QString title = isRecipe ? vb::Trim(node->Text()) : QString();
    MenuItem(QStringLiteral("mnuEditRecipe"))->setText(isRecipe ? QStringLiteral("Edit ") + title : QStringLiteral("Edit Recipe"));
    MenuItem(QStringLiteral("mnuRenameRecipe"))
        ->setText(isRecipe ? QStringLiteral("Rename ") + title : QStringLiteral("Rename Recipe"));
    MenuItem(QStringLiteral("mnuDeleteRecipe"))
        ->setText(isRecipe ? QStringLiteral("Delete ") + title : QStringLiteral("Delete Recipe"));
    MenuItem(QStringLiteral("mnuDisplayRecipe"))
        ->setText(isRecipe ? QStringLiteral("Display ") + title : QStringLiteral("Display Recipe"));
    // The recipe placed is the recipe tree's, whichever tree asks.
    updateAddAsCourse();
    set("mnuSaveCourseAsMeal", !isRecipe);
    set("mnuAddSideDishes", isRecipe && node->Children() == 0);
    // Only the meal tree has courses to empty, so the entry is hidden for the recipe tree.
    MenuItem(QStringLiteral("mnuRemoveRecipeFromMeal"))->setVisible(ActiveTree() == tvMealList);
    MenuItem(QStringLiteral("mnuGroupRecipesByCourse"))->setChecked(State().RecipeGrouping == 1);
    MenuItem(QStringLiteral("mnuGroupRecipesByCategory"))->setChecked(State().RecipeGrouping != 1);
}

void frmNewMeal::mnuDisplayRecipe_Click() {
    TreeNode* node = targetNode();
    if (!node) return;
    const QString title = node->Text();
    // Display, Edit, Rename and the print commands start with the same check: a recipe node must
    // still be stored. On a false answer the tree may have been rebuilt, so the handler returns
    // without using the node again.
    if (isRecipeNode(node) && !stillStored(title, QStringLiteral("NewMeal.mnuDisplayRecipe"))) return;
    modGlobals::SelectedRecipe = title;
    clsRecipies recipes;
    const QString text = recipes.Display(title);
    const QString image = recipes.GetRecipeImage(title);
    frmRecipieQuickView::ShowRecipe(title, text, image, mapTo(window(), QPoint(0, 0)), modMainWindow::Window());
}

// Does by menu what a drop does: the recipe comes from the recipe tree and the target from the
// meal tree, whichever of them is active. Both therefore need a selection.
void frmNewMeal::mnuAddRecipeAsCourse_Click() {
    TreeNode* recipe = tvRecipes->SelectedItem();
    if (!recipe || recipe->Tag() != RecipeTag) return;
    TreeNode* target = tvMealList->SelectedItem();
    // No meal node picked is a drop on empty space: nothing, and the recipe is not taken up.
    if (tvMealList->Nodes().Count() == 0 || !target) return;
    State().DraggedRecipe = recipe->Text();
    // The result is not used, so a refusal here does not mark the plan as changed, unlike a
    // refused drop.
    PlaceRecipe(target);
}

// Looks at the recipe tree's selection even when the pop-up opens on the meal tree, since that is
// where the recipe to place is taken from.
void frmNewMeal::updateAddAsCourse() {
    const TreeNode* recipe = tvRecipes->SelectedItem();
    MenuItem(QStringLiteral("mnuAddRecipeAsCourse"))->setEnabled(recipe && recipe->Tag() == RecipeTag);
}

void frmNewMeal::mnuEditRecipe_Click() {
    TreeNode* node = targetNode();
    if (!node) return;
    if (isRecipeNode(node) && !stillStored(node->Text(), QStringLiteral("NewMeal.mnuEditRecipe"))) return;
    modGlobals::SelectedRecipe = node->Text();
    frmNewRecipies::Open(QStringLiteral("EDIT") + node->Text(), this);
}

void frmNewMeal::mnuRenameRecipe_Click() {
    TreeNode* node = targetNode();
    if (!node) return;
    const QString title = node->Text();
    if (isRecipeNode(node) && !stillStored(title, QStringLiteral("NewMeal.mnuRenameRecipe"))) return;
    const QString answer = InputBox(QStringLiteral("What would you like to title ") + title + QStringLiteral(" ?"),
                                    QStringLiteral("Rename"), title);
    // A title that does not fit ends the command before anything is written.
    if (!clsRecipies::TitleFits(answer)) return;
    clsRecipies recipes;
    // Renamed or deleted elsewhere while the question was up: said, and the tree read anew.
    if (isRecipeNode(node) ? !stillStored(title, QStringLiteral("NewMeal.mnuRenameRecipe")) : !recipes.Exists(title))
        return;
    // The node follows only a rename that took place, under the title as stored.
    if (recipes.RenameRecipie(title, answer)) node->SetText(ado::TrimmedName(answer));
}

void frmNewMeal::mnuDeleteRecipe_Click() {
    TreeNode* node = targetNode();
    if (!node) return;
    const QString title = node->Text();
    if (isRecipeNode(node) && !stillStored(title, QStringLiteral("NewMeal.mnuDeleteRecipe"))) return;
    clsRecipies recipes;
    // Also covers a node that is no recipe node, which the check above lets through.
    if (!recipes.Exists(title)) return;
    // A recipe placed in the plan: asked about once, and on Yes its courses are emptied and
    // its ingredients given back.
    QList<TreeNode*> placed;
    const auto& nodes = tvMealList->Nodes();
    // The courses are collected before any text changes, so the question can be asked once however
    // many courses hold the recipe.
    for (int i = 1; i <= nodes.Count(); ++i)
        if (IsPlacedRecipe(nodes.Item(i)) && nodes.Item(i)->Text() == title) placed << nodes.Item(i);
    if (!placed.isEmpty()) {
        modGlobals::MsgResult = MsgBox(title + QStringLiteral(" is part of a Meal, Delete it anyway?"),
                                       vbYesNo + vbQuestion, QStringLiteral("Delete?"));
        if (modGlobals::MsgResult != vbYes) return;
        // Runs before the recipe is deleted, because the ingredient lines are looked up by its
        // title. A recipe on two courses was added to the list twice and is taken out twice.
        for (TreeNode* n : placed) {
            n->SetText(CourseLabel(n->Tag()));
            UpdateMealShoppingList(title, 1);
        }
    } else {
        modGlobals::MsgResult = MsgBox(QStringLiteral("Are you sure you want to permanently delete ") + title +
                                           QStringLiteral("?"),
                                       vbYesNo + vbQuestion, QStringLiteral("Confirm Delete"));
        if (modGlobals::MsgResult != vbYes) return;
    }
    const int result = recipes.DeleteRecipie(title);
    // Any other result means the recipe was not deleted, and its node stays in the tree.
    if (result != clsRecipies::Deleted) return;
    // On the meal tree the course stays in the plan, emptied above.
    if (node->Tree() == tvRecipes) tvRecipes->Nodes().Remove(node);
}

void frmNewMeal::mnuPrintPreviewRecipe_Click() {
    TreeNode* node = targetNode();
    if (!node || (isRecipeNode(node) && !stillStored(node->Text(), QStringLiteral("NewMeal.mnuPrintPreviewRecipe"))))
        return;
    clsRecipies().PrintPreview(node->Text(), 2, QString());
}

void frmNewMeal::mnuPrintRecipe_Click() {
    TreeNode* node = targetNode();
    if (!node || (isRecipeNode(node) && !stillStored(node->Text(), QStringLiteral("NewMeal.mnuPrintRecipe")))) return;
    // The user's setting turns a print into a preview: 2 is the value mnuPrintPreviewRecipe_Click
    // passes, 1 is the other choice.
    clsRecipies().PrintPreview(node->Text(), modGlobals::Registry().AlwaysPrintPreview() ? 2 : 1, QString());
}

void frmNewMeal::mnuToggleFavoriteRecipe_Click() {
    TreeNode* node = targetNode();
    if (!node || node->Tag() != RecipeTag) {
        MsgBox(QStringLiteral("Please select a Recipe first."), vbExclamation);
        return;
    }
    if (!stillStored(node->Text(), QStringLiteral("NewMeal.mnuToggleFavoriteRecipe"))) return;
    clsRecipies().MarkFavorite(node->Text());
    // The new picture follows from the one shown now; the stored mark is not read back.
    node->SetImage(node->ImageKey() == QLatin1String("RecipeFavorite") ? QStringLiteral("Recipe")
                                                                        : QStringLiteral("RecipeFavorite"));
}

void frmNewMeal::mnuFindRecipeCoupon_Click() {
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    TreeNode* node = tvRecipes->SelectedItem();
    const QString title = node ? node->Text() : QString();
    const bool found = frmAvailableCoupons::GetRecipeCoupons(modMainWindow::Window(), title);
    // The wait cursor is taken off before the message, which waits for the user.
    QGuiApplication::restoreOverrideCursor();
    if (!found) MsgBox(QStringLiteral("No Coupons were found for ") + title + QStringLiteral("."), vbExclamation);
}

void frmNewMeal::mnuFindRecipe_Click() { frmRecipeSearchQuick::Launch(this); }

// The two trees mark a recipe differently: by tag in the recipe tree, by a course that shows
// something other than its label in the meal tree.
bool frmNewMeal::isRecipeNode(const TreeNode* node) const {
    if (!node) return false;
    return node->Tree() == tvRecipes ? node->Tag() == RecipeTag : IsPlacedRecipe(node);
}

// Answers whether the recipe can still be used and, when it has gone, rebuilds the recipe tree on
// the way. After false, node pointers into that tree taken before the call must not be used;
// callers keep the title in a copy where they need it later.
bool frmNewMeal::stillStored(const QString& title, const QString& label) {
    const modRecipeBrowse::Pick pick = modRecipeBrowse::PickRecipe(title, QStringLiteral("the meal planner"), label);
    if (pick == modRecipeBrowse::Pick::Gone) refreshRecipeTree();
    return pick == modRecipeBrowse::Pick::Stored;
}

void frmNewMeal::refreshRecipeTree() {
    // Another program's rename or delete names no title here: the tree is read anew.
    QStringList open;
    const auto& nodes = tvRecipes->Nodes();
    for (int i = 1; i <= nodes.Count(); ++i)
        if (nodes.Item(i)->Expanded()) open << nodes.Item(i)->Key();
    const TreeNode* selected = tvRecipes->SelectedItem();
    const QString selectedKey = selected ? selected->Key() : QString();
    // Cleared only when it points into the tree that is about to be emptied; a node of the meal
    // tree stays valid.
    if (CurrentMealNode && CurrentMealNode->Tree() == tvRecipes) CurrentMealNode = nullptr;
    // The grouping stays the same, so the remembered keys are formed in the same way and match
    // again. A key whose recipe has gone is not found and is passed over.
    regroup(State().RecipeGrouping == 2);
    for (const QString& key : open)
        if (TreeNode* node = tvRecipes->Nodes().TryItem(key)) node->SetExpanded(true);
    if (TreeNode* node = tvRecipes->Nodes().TryItem(selectedKey)) tvRecipes->SetSelectedItem(node);
    updateAddAsCourse();
}

// Called through the notice the constructor signs up for. In the category grouping a recipe can
// have several nodes, and it can stand on several courses, so both loops go on after the first
// match.
void frmNewMeal::FollowRecipeRenamed(const QString& oldTitle, const QString& newTitle) {
    const auto& recipes = tvRecipes->Nodes();
    for (int i = 1; i <= recipes.Count(); ++i)
        if (recipes.Item(i)->Tag() == RecipeTag && recipes.Item(i)->Text() == oldTitle) recipes.Item(i)->SetText(newTitle);
    // A course holding the recipe names it as the stored meals now do.
    const auto& meals = tvMealList->Nodes();
    for (int i = 1; i <= meals.Count(); ++i)
        if (IsPlacedRecipe(meals.Item(i)) && meals.Item(i)->Text() == oldTitle) meals.Item(i)->SetText(newTitle);
}

void frmNewMeal::FollowRecipeDeleted(const QString& title) {
    auto& recipes = tvRecipes->Nodes();
    // Runs from the end, because a removal moves the numbers of the nodes after it; going forward
    // would skip the next node.
    for (int i = recipes.Count(); i >= 1; --i)
        if (recipes.Item(i)->Tag() == RecipeTag && recipes.Item(i)->Text() == title) {
            if (CurrentMealNode == recipes.Item(i)) CurrentMealNode = nullptr;
            recipes.Remove(recipes.Item(i));
        }
    updateAddAsCourse();
}

// ---------------------------------------------------------------- courses

void frmNewMeal::tvRecipes_MouseDown(Qt::MouseButton button, const QPoint& pos) {
    Q_UNUSED(button);
    m_activeTree = tvRecipes;
    TreeNode* node = tvRecipes->HitTest(pos);
    tvRecipes->SetDropHighlight(node);
    if (node) {
        tvRecipes->SetSelectedItem(node);
        State().DraggedRecipe = node->Text();
    }
    tvRecipes->SetDropHighlight(nullptr);
}

void frmNewMeal::tvRecipes_MouseMove(Qt::MouseButtons buttons, const QPoint& pos) {
    Q_UNUSED(buttons);
    Q_UNUSED(pos);
    // The drag itself is started by the tree once the left button moves (its drag filter).
    Timer2->stop();
}

// Steers both timers while a drag is over the recipe tree: near an edge the tree scrolls, and at
// rest the course under the drag opens. The position is kept because the scroll timer has no event
// to read it from.
void frmNewMeal::tvRecipes_DragOver(const DragPayload& payload, const QPoint& pos) {
    Q_UNUSED(payload);
    tvRecipes->SetDropHighlight(tvRecipes->HitTest(pos));
    WindowState& s = State();
    s.DragX = pos.x();
    s.DragY = pos.y();
    // The scroll zones: 100 twips below the top edge, 200 above the bottom edge.
    const int top = modWindowEffects::PixelsFromTwips(100);
    const int bottom = modWindowEffects::PixelsFromTwips(200);
    const int height = tvRecipes->viewport()->height();
    // If the zones come to 6 and 13 pixels in a view 300 high, positions 1 to 5 scroll up and 288
    // to 299 scroll down. The limits themselves do not scroll.
    if (pos.y() > 0 && pos.y() < top) {
        s.DragScrollDirection = -1;
        Timer1->start();
    } else if (pos.y() > height - bottom && pos.y() < height) {
        s.DragScrollDirection = 1;
        Timer1->start();
    } else {
        Timer1->stop();
    }
    Timer2->start();
}

// Files a recipe under the course it is dropped on, in the store first and then in the tree.
// Whatever the outcome, the end clears the highlight and the title and stops the timers, so a
// finished drag leaves nothing running.
void frmNewMeal::tvRecipes_DragDrop(const DragPayload& payload, const QPoint& pos) {
    WindowState& s = State();
    TreeNode* target = tvRecipes->HitTest(pos);
    // Only a recipe node of this tree is filed under a course; a course root (or anything
    // else) dropped here moves nothing.
    TreeNode* dragged = isOwnRecipeDrag(payload) ? tvRecipes->Nodes().TryItem(payload.key) : nullptr;
    if (target && dragged) {
        if (s.DraggedRecipe.isEmpty()) s.DraggedRecipe = dragged->Text();
        // A false answer may have rebuilt this tree, so target and dragged are not used again on
        // that path.
        if (target->Tag() == CourseTag && !stillStored(s.DraggedRecipe, QStringLiteral("NewMeal.tvRecipes_DragDrop"))) {
            // Gone meanwhile: the tree shows what is stored now.
        } else if (target->Tag() == CourseTag) {
            modGlobals::MsgResult = MsgBox(QStringLiteral("Add ") + s.DraggedRecipe + QStringLiteral(" as a ") +
                                               target->Text() + QStringLiteral("?"),
                                           vbYesNo + vbQuestion, QStringLiteral("Add to Course"));
            if (modGlobals::MsgResult == vbYes) {
                clsRecipies recipes;
                recipes.setName(s.DraggedRecipe);
                recipes.setCourse(target->Text());
                // Writes the course for the recipe named just above; name and course have to be
                // set before this call.
                recipes.SetCourse();
                // Key and picture are read before the removal takes the node away. The removal
                // comes before the new node is added, since both have the same key.
                const QString key = dragged->Key();
                const QVariant image = dragged->Image();
                tvRecipes->Nodes().Remove(dragged);
                TreeNode* moved = tvRecipes->Nodes().Add(target->Key(), tvwChild, key, s.DraggedRecipe, image);
                // A new node has no tag. Without this one the recipe could be neither dragged nor
                // recognised by the recipe commands.
                moved->SetTag(RecipeTag);
                moved->SetForeColor(Grey);
                moved->SetBold(false);
                CurrentMealNode = moved;
            }
        } else if (target->Text() != s.DraggedRecipe) {
            MsgBox(QStringLiteral("A Recipe can only be added to a course."), vbExclamation, QStringLiteral("Cannot Do"));
        }
    }
    tvRecipes->SetDropHighlight(nullptr);
    s.DraggedRecipe.clear();
    Timer1->stop();
    Timer2->stop();
}

void frmNewMeal::tvRecipes_MouseUp(Qt::MouseButton button, const QPoint& globalPos, bool show) {
    // The timers are stopped for each button, because a release ends whatever drag was going on.
    Timer1->stop();
    Timer2->stop();
    if (button != Qt::RightButton) return;
    m_activeTree = tvRecipes;
    SetRecipePopup(tvRecipes->SelectedItem());
    if (show) mnuRecipePopup->popup(globalPos);
}

void frmNewMeal::mnuRemoveRecipeFromMeal_Click() {
    TreeNode* node = tvMealList->SelectedItem();
    if (!node) return;
    const QString tag = node->Tag();
    if (tag.left(6) == CourseNodeTag) {
        // Writes the word from the tag, so a dessert course reads "Desert:" afterwards;
        // IsPlacedRecipe knows this form as empty too. A course that holds no stored recipe keeps
        // its text.
        if (clsRecipies().Exists(node->Text())) node->SetText(tag.section(QStringLiteral("//"), 2, 2) + QLatin1Char(':'));
    } else if (tag == QLatin1String("Breakfast") || tag == QLatin1String("Lunch") || tag == QLatin1String("Dinner")) {
        modGlobals::MsgResult =
            MsgBox(QStringLiteral("You have chosen to remove a complete Course from this Meal. Are you certain?"),
                   vbYesNo + vbQuestion, QStringLiteral("Confirm Course"));
        if (modGlobals::MsgResult != vbNo) {
            // The meal time goes with its three courses, so CurrentMealNode is cleared when it is
            // the node or one of its children.
            if (CurrentMealNode && (CurrentMealNode == node || CurrentMealNode->Parent() == node))
                CurrentMealNode = nullptr;
            tvMealList->Nodes().Remove(node);
        }
    }
}

// Saves a meal time, or a single course, as a meal of its own and then offers to take the meal
// time out of the stored original.
void frmNewMeal::mnuSaveCourseAsMeal_Click() {
    TreeNode* node = tvMealList->SelectedItem();
    // Only a meal time or a course of a meal is a course to save.
    if (!node || isMealRoot(node) || !node->Parent()) return;
    // The path joins the node texts with backslashes, as in "Easter\Lunch". Nodes whose path
    // starts with it are the selected node and what lies below it, and the first two parts serve
    // again at the end.
    const QString path = node->FullPath();
    clsRecipies recipes;
    QList<TreeNode*> belongs;
    const auto& nodes = tvMealList->Nodes();
    for (int i = 1; i <= nodes.Count(); ++i) {
        TreeNode* n = nodes.Item(i);
        if (n->FullPath().left(path.size()) == path && recipes.Exists(n->Text())) belongs << n;
    }
    if (belongs.isEmpty()) {
        MsgBox(QStringLiteral("That Course has not had any Recipes added to it, please add a Recipe(s) before saving."),
               vbInformation, QStringLiteral("Notice"));
        return;
    }
    const QString answer = frmNewMealName::GetMealName(QString());
    QString appetizer, mainCourse, desert;
    for (TreeNode* n : belongs) {
        // The course word in the tag decides where a title goes, as in plannedMeals. Courses
        // without a recipe leave their title empty.
        const QString word = n->Tag().section(QStringLiteral("//"), 2, 2);
        if (word == QLatin1String("Appetizer")) appetizer = n->Text();
        else if (word == QLatin1String("Main Course")) mainCourse = n->Text();
        else if (word == QLatin1String("Desert")) desert = n->Text();
    }
    const QString name = answer.section(QStringLiteral("%%"), 0, 0);
    if (name.isEmpty()) return;
    clsMeal meal;
    meal.setName(name);
    meal.setCategory(answer.section(QStringLiteral("%%"), 1));
    // The meal time: the selected group, or the group of the selected course.
    meal.setMeal(node->Tag().left(6) == CourseNodeTag ? node->Parent()->Tag() : node->Text());
    meal.setAppetizer(appetizer);
    meal.setMainCourse(mainCourse);
    meal.setDesert(desert);
    if (!meal.AddNew()) return;
    node->SetImage(QStringLiteral("MealSaved"));
    const QString original = path.section(QLatin1Char('\\'), 0, 0);
    // The question makes sense only when the original is stored. On No the meal time is removed
    // from the stored meal, while the tree keeps its nodes.
    if (meal.Exists(original)) {
        modGlobals::MsgResult = MsgBox(QStringLiteral("Do you want to leave this Course as part of the original Meal?"),
                                       vbYesNo + vbQuestion, QStringLiteral("Remove Course"));
        if (modGlobals::MsgResult == vbNo) meal.RemoveCourse(original, path.section(QLatin1Char('\\'), 1, 1));
    }
}

// ---------------------------------------------------------------- guests

void frmNewMeal::LoadGuests(const QString& mealName) {
    if (!mealName.isEmpty()) return;
    // Reading the guests may fail without stopping the window: the error is reported and the
    // planner opens without them.
    try {
        for (const QString& name : modMealPlanner::GuestNames())
            lvGuests->ListItems().Add(QString(), name, QVariant(), QStringLiteral("AddGuest"));
    } catch (const std::exception& e) {
        ErrorReport::Show(e, QStringLiteral("NewMeal.LoadGuests"));
    }
}

// Answers true at the first ticked guest who has had the recipe. Guests without a tick are passed
// over, and with none ticked the answer is false.
bool frmNewMeal::RecipeServedToGuests(const QString& recipeTitle) {
    const auto& rows = lvGuests->ListItems();
    for (int i = 1; i <= rows.Count(); ++i) {
        ListItem* row = rows.Item(i);
        if (!row->Checked()) continue;
        clsGuestServed served;
        served.setGuestName(row->Text());
        served.setRecipeName(recipeTitle);
        if (served.RecipeServed()) return true;
    }
    return false;
}

// Checks the recipes already placed when a guest is ticked; the tick is set by then, so the new
// guest is among those asked about. Each recipe served before brings its own question, and a No
// ends the check.
void frmNewMeal::lvGuests_ItemCheck(ListItem* item) {
    if (!item || !item->Checked()) return;
    const auto& nodes = tvMealList->Nodes();
    for (int i = 1; i <= nodes.Count(); ++i) {
        TreeNode* n = nodes.Item(i);
        if (!IsPlacedRecipe(n)) continue;
        if (!RecipeServedToGuests(n->Text())) continue;
        modGlobals::MsgResult = MsgBox(n->Text() + QStringLiteral(" has already been served to ") + item->Text() +
                                           QStringLiteral(". Continue to add this Guest?"),
                                       vbYesNo + vbInformation, QStringLiteral("Notice"));
        if (modGlobals::MsgResult == vbNo) {
            // Taking the tick off changes the item again. A further call for that finds it without
            // a tick and returns at the first line.
            item->SetChecked(false);
            return;
        }
    }
}

void frmNewMeal::tbGuests_ButtonClick(QAction* button) {
    if (!button || button->objectName() != QLatin1String("AddGuest")) return;
    const QString name = frmAddGuest::AddNewGuest();
    // An empty name means that no guest was added. The row is built like those in LoadGuests,
    // without a key.
    if (!name.isEmpty()) lvGuests->ListItems().Add(QString(), name, QVariant(), QStringLiteral("AddGuest"));
}

// Enables the buttons that act on a picked guest while the list has the focus. AddGuest needs no
// picked guest and is left alone.
void frmNewMeal::lvGuests_Focus(bool in) {
    for (const char* key : {"DeleteGuest", "Comments", "Invitation"})
        if (QAction* a = Button(tbGuests, QLatin1String(key))) a->setEnabled(in);
}

void frmNewMeal::lvGuests_MouseUp(Qt::MouseButton button, const QPoint& globalPos, bool show) {
    // The menu is for a picked guest, so a right click with nothing selected opens nothing.
    if (button != Qt::RightButton || !lvGuests->SelectedItem()) return;
    mnuGuestPopup->setDefaultAction(MenuItem(QStringLiteral("mnuShowGuestComments")));
    if (show) mnuGuestPopup->popup(globalPos);
}
