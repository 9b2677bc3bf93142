/*
 * Runs the shopping list editor, a single window whose list view rows are the working copy of a
 * stored list. Loading merges equal rows and notes on each row, in hidden data roles, which stored
 * rows it stands for and how it looked when read. Saving under the loaded name sends the
 * differences from those notes; saving under another name sends the rows whole. After a save the
 * list is read back, so the notes match the store again. The saved and changed flags decide which
 * questions come before clearing, loading or closing, so code that alters rows must set them.
 */
#include "frmShoppingList.h"
#include "core/modVerify.h"

#include "core/ListQuantity.h"
#include "core/clsRegistry.h"
#include "core/modGlobals.h"
#include "core/modMainWindow.h"
#include "platform/views/imagelist.h"
#include "platform/views/keyedlist.h"
#include "clsShopList.h"
#include "modShopListPicks.h"
#include "frmRecurringList.h"
#include "frmShoppingListName.h"
#include "frmShoppingListSelect.h"
#include "catalog/clsManufacturer.h"
#include "catalog/clsStore.h"
#include "platform/windows/inputbox.h"
#include "platform/base/vberror.h"
#include "platform/data/errorreport.h"
#include "platform/windows/msgbox.h"
#include "platform/input/validate.h"
#include "platform/base/vb.h"
#include "ui/modHelp.h"
#include "ui/modIcons.h"
#include "ui/modWindowEffects.h"
#include "platform/input/selectall.h"
#include "platform/input/escapekey.h"
#include "platform/input/toolbarkeys.h"
#include "platform/data/namecolumns.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QScopeGuard>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QSet>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

// Lets a SaveRow be kept in a QVariant under StoredValuesRole. SaveList uses the type's id to tell
// a real SaveRow from the other values that role can hold.
Q_DECLARE_METATYPE(clsShopList::SaveRow)

namespace {
// The window deletes itself on close and this pointer then turns null by itself, which is how
// Instance knows to make a new editor.
QPointer<frmShoppingList> g_editor;

// The image list's keys and the suite's pictures drawn for them.
const char* const ImageKeys[][2] = {
    {"Item", "ShopList"},          {"Save", "Save"},
    {"Open", "OpenCookbook"},      {"Report", "Report"},
    {"LgIcon", "LgIcons"},         {"SmIcon", "SmIcons"},
    {"Ascend", "SortAsc"},         {"Decend", "SortDsc"},
    {"FavMeal", "Favorite"},       {"Meal", "NewMeal"},
    {"RecurringOpen", "ShopListRecurring"}, {"RecurringSave", "ShopListEdit"},
    {"Remove", "Delete"},          {"Print", "Print"},
    {"Clear", "Cut"},              {"CheapMeal", "CheapMeal"},
    {"SaveListAs", "Export"},      {"Help", "Help"},
    {"Close", "Exit"},             {"ExpiredInventory", "Inventory"},
    {"ClearList", "Undo"},         {"LoadRecipe", "Recipe"},
    {"PendingCoupons", "NewCoupon"}, {"Dsc", "SortDsc"},
    {"Asc", "SortAsc"},
};

// One toolbar button. The key is the command name that tbMain_ButtonClick tests and the action's
// object name; the image is a key of ImageKeys, not a picture name.
struct ButtonRow {
    int group;
    const char* key;
    const char* image;
    const char* tip;
};
// buildToolbar walks this table once and puts a separator wherever the group number changes, so
// the rows of a group must stay together. Key and image can differ: LoadMeal is drawn with the
// image Meal.
const ButtonRow Buttons[] = {
    {1, "Close", "Close", "Close Shopping List"},
    {2, "OpenList", "Open", "OpenExisting Shopping List"},
    {2, "SaveList", "Save", "Save Current List"},
    {2, "SaveListAs", "SaveListAs", "Save List As ..."},
    {2, "RecurringOpen", "RecurringOpen", "Open a Recurring Shopping List"},
    {2, "RecurringSave", "RecurringSave", "Save List as a Recurring List"},
    {2, "ExpiredInventory", "ExpiredInventory", "Import Expired Inventory Items"},
    {2, "LoadRecipe", "LoadRecipe", "Load a Recipe into the List"},
    {2, "PendingCoupons", "PendingCoupons", "Show List of Coupons that are about to expire"},
    {3, "Ascend", "Ascend", "Sort list in ascending order by Item"},
    {3, "Decend", "Decend", "Sort list in decending order by Item"},
    {4, "Remove", "Remove", "Remove item from List"},
    {4, "ClearList", "ClearList", "Clear Shopping List"},
    {5, "Report", "Report", "View List in Report format"},
    {5, "LgIcon", "LgIcon", "View List in Lg Icon format"},
    {5, "SmIcon", "SmIcon", "View List in Sm Icon format"},
    {6, "Print", "Print", "Print Current List"},
    {7, "LoadMeal", "Meal", "Load Regular Meals"},
    {7, "LoadCheapMeal", "CheapMeal", "Load Cheap Meals"},
    {7, "LoadFavMeal", "FavMeal", "Load Favorite Meals"},
    {8, "Help", "Help", "Display Help"},
};

// In this group and the next two, press leaves one button down and lets the others up.
const QStringList ViewButtons{QStringLiteral("Report"), QStringLiteral("LgIcon"), QStringLiteral("SmIcon")};
const QStringList SortButtons{QStringLiteral("Ascend"), QStringLiteral("Decend")};
const QStringList MealButtons{QStringLiteral("LoadMeal"), QStringLiteral("LoadCheapMeal"), QStringLiteral("LoadFavMeal")};
// Commands that need rows to work on; SetToolbarState switches them off while the list is empty.
const QStringList ListButtons{QStringLiteral("SaveList"),      QStringLiteral("SaveListAs"), QStringLiteral("Remove"),
                              QStringLiteral("RecurringSave"), QStringLiteral("Print"),      QStringLiteral("ClearList")};

// An amount of money as money: rounded half to even to the cent, two decimals, no grouping
// and no sign of its own (3.1109 is 3.11, 12.5 is 12.50).
QString moneyText(const ListQuantity::Amount& a) {
    // Multiplying by 100 first turns the division into whole cents plus a remainder. The 128-bit
    // type holds the product even where the numerator times 100 would overflow 64 bits.
    const __int128 scaled = static_cast<__int128>(a.num) * 100;
    __int128 whole = scaled / a.den;
    const __int128 rest2 = 2 * (scaled % a.den);
    // Twice the remainder is compared with the denominator, so no fraction is lost. 1/8 gives 100
    // / 8 = 12 with remainder 4, a tie on an even 12, so 0.12; 3/8 gives 37 with remainder 4, a
    // tie on an odd 37, so 0.38.
    if (rest2 > a.den || (rest2 == a.den && (whole % 2) != 0)) ++whole;
    const qint64 cents = static_cast<qint64>(whole);
    // The cents are padded to two digits: 1205 becomes 12.05 and not 12.5.
    return QString::number(cents / 100) + QLatin1Char('.') + QStringLiteral("%1").arg(cents % 100, 2, 10, QLatin1Char('0'));
}

// A row's stored rows (their IDs) and the row as the editor showed it when it read them; no
// shown values where the row merged rows read into one the editor already held: all of it is
// then the user's.
constexpr int StoredIdsRole = Qt::UserRole + 40;
// Holds a SaveRow for a row read from the store, the value false for a row that was there before
// the reading and took stored rows in, or nothing. SaveList uses the SaveRow and treats the other
// two alike.
constexpr int StoredValuesRole = Qt::UserRole + 41;
// The list holding a row's coupon as the editor read it: with the stored row, or when the user
// put the coupon on the row.
constexpr int CouponOwnerRole = Qt::UserRole + 42;
// Whether the user put the row's coupon on it in this editor.
constexpr int CouponPutRole = Qt::UserRole + 43;

// An empty result marks a row that stands for nothing stored, which a save then adds as new.
QList<qint64> storedIds(const ListItem* row) {
    QList<qint64> ids;
    for (const QVariant& id : row->data(0, StoredIdsRole).toList()) ids << id.toLongLong();
    return ids;
}

// Replaces both notes at once. To add an ID to those a row already has, the caller passes
// storedIds(row) with the new one appended, as readRows does when it merges.
void markStored(ListItem* row, const QList<qint64>& ids, const QVariant& shown) {
    QVariantList list;
    for (qint64 id : ids) list << id;
    row->setData(0, StoredIdsRole, list);
    row->setData(0, StoredValuesRole, shown);
}

bool sameName(const QString& a, const QString& b) { return ado::SameName(a, b); }
}  // namespace

frmShoppingList::frmShoppingList(const QString& listName, QWidget* parent) : QMainWindow(parent, Qt::Window) {
    setObjectName(QStringLiteral("frmShoppingList"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Shopping List"));
    resize(820, 600);
    m_currentListName = listName;
    if (!listName.isEmpty()) setWindowTitle(QStringLiteral(" Shopping List For: ") + listName);

    imgList = new ImageList(this);
    imgList->setObjectName(QStringLiteral("imgList"));
    // The images come first because the controls and the toolbar draw from them. The toolbar in
    // turn must exist before LoadLists, since LoadMeals looks at which meal button is pressed.
    for (const auto& image : ImageKeys)
        imgList->Add(QLatin1String(image[0]), modIcons::Picture(QLatin1String(image[1])));
    buildControls();
    buildToolbar();

    auto* bar = statusBar();
    bar->setObjectName(QStringLiteral("sbMain"));
    const QList<QPair<QString, QString>> panels{{QStringLiteral("Name"), QStringLiteral("List: (Untitled)")},
                                                {QStringLiteral("Date"), QStringLiteral("Date: (None)")},
                                                {QStringLiteral("ItemCount"), QStringLiteral("Items: 0")},
                                                {QStringLiteral("Status"), QStringLiteral("Status: Not Saved")},
                                                {QStringLiteral("Cost"), QStringLiteral("Cost: $0.00")}};
    // UpdateStatusBar finds the labels by these keys and uses them without a check, so a key
    // changed here must be changed there too.
    for (const auto& panel : panels) {
        auto* label = new QLabel(panel.second, bar);
        label->setObjectName(QStringLiteral("sbMain_") + panel.first);
        label->setFrameShape(QFrame::StyledPanel);
        bar->addWidget(label, panel.first == QLatin1String("Name") ? 2 : 1);
        m_panels.insert(panel.first, label);
    }

    // Load: the coupon mark, the columns as shares of the list view's width (the visible ones
    // add up to more than the view), the list of the name set before the load, the view mode.
    m_strCouponMark = QStringLiteral("No");
    m_blnListSaved = true;
    const int width = 780;
    auto& columns = lvShoppingList->ColumnHeaders();
    columns.Add(QStringLiteral("Item"), int(width * 0.25), lvwColumnLeft, QStringLiteral("Item"), QStringLiteral("Dsc"));
    columns.Add(QStringLiteral("Quantity"), int(width * 0.10), lvwColumnRight, QStringLiteral("Quantity"));
    columns.Add(QStringLiteral("Manufacturer"), int(width * 0.25), lvwColumnRight, QStringLiteral("Manufacturer"));
    columns.Add(QStringLiteral("Size"), int(width * 0.20), lvwColumnRight, QStringLiteral("Size"));
    columns.Add(QStringLiteral("Category"), int(width * 0.35), lvwColumnRight, QStringLiteral("Category"));
    columns.Add(QStringLiteral("Coupon"), int(width * 0.10), lvwColumnRight, QStringLiteral("Coupon"));
    // Two columns of width 0 keep values out of sight: sub-item 6 is the store a row was saved
    // with and 7 is its cost. The whole class reaches cells by number (1 quantity, 2 manufacturer,
    // 3 size, 4 category, 5 coupon, 8 the store chosen for cost), so inserting or moving a column
    // breaks every such use.
    for (int i = 0; i < 2; ++i) columns.Add(QString(), 0);
    // The store a row was given for its cost is shown, not only kept.
    columns.Add(QStringLiteral("Store"), int(width * 0.20), lvwColumnLeft, QStringLiteral("Store"));
    LoadLists();
    // The view is still empty here, so LoadShopList asks nothing and reads the list as a whole,
    // with its rows standing for the stored ones.
    LoadShopList(m_currentListName);
    UpdateStatusBar();
    // The view mode that closeEvent put away last time. buildToolbar has already pressed the
    // report button, so just the two icon views need a press.
    const int view = modGlobals::Registry().ShopListFormat();
    lvShoppingList->SetView(view);
    if (view == lvwIcon) press(ViewButtons, QStringLiteral("LgIcon"));
    else if (view == lvwSmallIcon) press(ViewButtons, QStringLiteral("SmIcon"));
    SetToolbarState();
    for (QLineEdit* box : {txtCost, txtQuantity}) box->clear();
    for (QComboBox* box : {cboItemCategory, cboManufacturer, cboSize}) box->setEditText(QString());
    modGlobals::Registry().ShowCostAlternative(true);
}

void frmShoppingList::buildControls() {
    auto* central = new QWidget(this);
    // Typed text is not inserted into the pick list on Enter, because new entries go in through
    // addNames. Qt's completer is off because the change handlers complete the text.
    auto combo = [central](const char* name) {
        auto* c = new QComboBox(central);
        c->setObjectName(QLatin1String(name));
        c->setEditable(true);
        c->setInsertPolicy(QComboBox::NoInsert);
        c->setCompleter(nullptr);
        return c;
    };
    auto button = [central](const char* name, const QString& caption, const QString& tip = QString()) {
        auto* b = new QPushButton(caption, central);
        b->setObjectName(QLatin1String(name));
        b->setAutoDefault(false);
        b->setToolTip(tip);
        return b;
    };
    auto label = [central](const char* name, const QString& text) {
        auto* l = new QLabel(text, central);
        l->setObjectName(QLatin1String(name));
        return l;
    };

    frStore = new QGroupBox(QStringLiteral("Store"), central);
    frStore->setObjectName(QStringLiteral("frStore"));
    Label5 = label("Label5", QStringLiteral("Store:"));
    cboStore = combo("cboStore");
    cboStore->setToolTip(QStringLiteral("Enter or Select an existing Store or enter a new one."));
    cmdStoreAction = button("cmdStoreAction", QStringLiteral("Set"), QStringLiteral("Click to Set this as the Store"));
    cmdStoreAction->setEnabled(false);
    cmdClearStore = button("cmdClearStore", QStringLiteral("Clear Store"));
    auto* storeLayout = new QGridLayout(frStore);
    storeLayout->addWidget(Label5, 0, 0);
    storeLayout->addWidget(cboStore, 0, 1, 1, 2);
    storeLayout->addWidget(cmdStoreAction, 1, 1);
    storeLayout->addWidget(cmdClearStore, 1, 2);
    // The helpers make their widgets as children of the central widget; those in a group box are
    // handed to it, so that they are shown and placed inside it.
    for (QWidget* w : {static_cast<QWidget*>(Label5), static_cast<QWidget*>(cboStore),
                       static_cast<QWidget*>(cmdStoreAction), static_cast<QWidget*>(cmdClearStore)})
        w->setParent(frStore);

    Frame3 = new QGroupBox(QStringLiteral("Import Meal"), central);
    Frame3->setObjectName(QStringLiteral("Frame3"));
    cboMeal = combo("cboMeal");
    cmdImport = button("cmdImport", QStringLiteral("&Import"));
    cmdImport->setEnabled(false);
    auto* mealLayout = new QHBoxLayout(Frame3);
    cboMeal->setParent(Frame3);
    cmdImport->setParent(Frame3);
    mealLayout->addWidget(cboMeal, 1);
    mealLayout->addWidget(cmdImport);

    Frame1 = new QGroupBox(QStringLiteral("Add to List"), central);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Label2 = label("Label2", QStringLiteral("Item:"));
    cboItem = combo("cboItem");
    Label3 = label("Label3", QStringLiteral("Qty:"));
    txtQuantity = new QLineEdit(central);
    txtQuantity->setObjectName(QStringLiteral("txtQuantity"));
    UpDownUp = new QToolButton(central);
    UpDownUp->setObjectName(QStringLiteral("UpDown1Up"));
    UpDownUp->setArrowType(Qt::UpArrow);
    UpDownUp->setToolTip(QStringLiteral("Click to change the Quantity."));
    UpDownDown = new QToolButton(central);
    UpDownDown->setObjectName(QStringLiteral("UpDown1Down"));
    UpDownDown->setArrowType(Qt::DownArrow);
    UpDownDown->setToolTip(QStringLiteral("Click to change the Quantity."));
    Label4 = label("Label4", QStringLiteral("Category:"));
    cboItemCategory = combo("cboItemCategory");
    Label6 = label("Label6", QStringLiteral("Manufacturer:"));
    cboManufacturer = combo("cboManufacturer");
    Label7 = label("Label7", QStringLiteral("Size:"));
    cboSize = combo("cboSize");
    Label1 = label("Label1", QStringLiteral("Cost:"));
    txtCost = new QLineEdit(central);
    txtCost->setObjectName(QStringLiteral("txtCost"));
    cmdAddItem = button("cmdAddItem", QStringLiteral("&Add to List"));
    cmdAddCoupon = button("cmdAddCoupon", QStringLiteral("Enter &Coupon"));
    cmdDisplayItemList = button("cmdDisplayItemList", QString(), QStringLiteral("Display Product Listting"));
    cmdDisplayItemList->setIcon(modIcons::Picture(QStringLiteral("Product")));
    for (QToolButton* arrow : {UpDownUp, UpDownDown}) arrow->setFixedSize(18, 12);
    auto* upDown = new QVBoxLayout;
    upDown->setSpacing(0);
    upDown->addWidget(UpDownUp);
    upDown->addWidget(UpDownDown);
    auto* quantity = new QHBoxLayout;
    quantity->setSpacing(0);
    quantity->addWidget(txtQuantity);
    quantity->addLayout(upDown);
    auto* entry = new QGridLayout(Frame1);
    entry->addWidget(Label2, 0, 0);
    entry->addWidget(cboItem, 0, 1, 1, 3);
    entry->addWidget(cmdDisplayItemList, 0, 4);
    entry->addWidget(Label3, 1, 0);
    entry->addLayout(quantity, 1, 1);
    entry->addWidget(Label4, 1, 2);
    entry->addWidget(cboItemCategory, 1, 3, 1, 2);
    entry->addWidget(Label7, 2, 0);
    entry->addWidget(cboSize, 2, 1);
    entry->addWidget(Label1, 2, 2);
    entry->addWidget(txtCost, 2, 3, 1, 2);
    entry->addWidget(Label6, 3, 0);
    entry->addWidget(cboManufacturer, 3, 1, 1, 4);
    auto* entryButtons = new QHBoxLayout;
    entryButtons->addStretch(1);
    entryButtons->addWidget(cmdAddCoupon);
    entryButtons->addWidget(cmdAddItem);
    entry->addLayout(entryButtons, 4, 0, 1, 5);
    for (QWidget* w : {static_cast<QWidget*>(Label2), static_cast<QWidget*>(cboItem), static_cast<QWidget*>(Label3),
                       static_cast<QWidget*>(txtQuantity), static_cast<QWidget*>(UpDownUp),
                       static_cast<QWidget*>(UpDownDown), static_cast<QWidget*>(Label4),
                       static_cast<QWidget*>(cboItemCategory), static_cast<QWidget*>(Label6),
                       static_cast<QWidget*>(cboManufacturer), static_cast<QWidget*>(Label7),
                       static_cast<QWidget*>(cboSize), static_cast<QWidget*>(Label1), static_cast<QWidget*>(txtCost),
                       static_cast<QWidget*>(cmdAddItem), static_cast<QWidget*>(cmdAddCoupon),
                       static_cast<QWidget*>(cmdDisplayItemList)})
        w->setParent(Frame1);

    lvShoppingList = new KeyedList(central);
    lvShoppingList->setObjectName(QStringLiteral("lvShoppingList"));
    lvShoppingList->SetIcons(imgList);
    lvShoppingList->SetSmallIcons(imgList);
    lvShoppingList->SetColumnHeaderIcons(imgList);
    // Removing works on all selected rows, while the menu's edit and release commands act on the
    // one row SelectedItem gives.
    lvShoppingList->SetMultiSelect(true);

    auto* side = new QVBoxLayout;
    side->addWidget(frStore);
    side->addWidget(Frame3);
    side->addStretch(1);
    auto* top = new QHBoxLayout;
    top->addWidget(Frame1, 3);
    top->addLayout(side, 2);
    auto* layout = new QVBoxLayout(central);
    layout->addLayout(top);
    layout->addWidget(lvShoppingList, 1);
    setCentralWidget(central);

    // The focus goes through the entry fields in the order of entering an item.
    const QList<QWidget*> order{cboItem, txtQuantity, cboItemCategory, cboSize,        txtCost,   cboManufacturer,
                                cmdAddCoupon, cmdAddItem, cboStore,    cmdStoreAction, cboMeal, cmdImport};
    // Each call puts one widget directly after another, so the pairs must be linked from first to
    // last to form a single chain.
    for (int i = 0; i + 1 < order.size(); ++i) setTabOrder(order[i], order[i + 1]);

    mnuPopup = new QMenu(QStringLiteral("Popup"), this);
    mnuPopup->setObjectName(QStringLiteral("mnuPopup"));
    auto item = [this](const char* name, const QString& caption) {
        QAction* a = mnuPopup->addAction(caption);
        a->setObjectName(QLatin1String(name));
        return a;
    };
    mnuRemoveItem = item("mnuRemoveItem", QStringLiteral("Delete Item(s)"));
    mnuPopup->addSeparator()->setObjectName(QStringLiteral("sep01"));
    mnuFindCoupon = item("mnuFindCoupon", QStringLiteral("&Find Coupon "));
    mnuReleaseCoupon = item("mnuReleaseCoupon", QStringLiteral("&Release Coupon "));
    mnuEditItem = item("mnuEditItem", QStringLiteral("&Edit Item"));
    mnuPopup->addSeparator()->setObjectName(QStringLiteral("sep02"));
    mnuEditItemCost = item("mnuEditItemCost", QStringLiteral("Edit Item Cost"));
    mnuViewPriceHistory = item("mnuViewPriceHistory", QStringLiteral("&View Price History"));

    connect(mnuRemoveItem, &QAction::triggered, this, [this] { RemoveItems(); });
    // Escape closes the editor as its Close does, asking first about a list not saved.
    EscapeKey::Runs(this, [this] { CloseShoppingList(); });
    connect(mnuReleaseCoupon, &QAction::triggered, this, [this] { mnuReleaseCoupon_Click(); });
    connect(mnuFindCoupon, &QAction::triggered, this, [this] { mnuFindCoupon_Click(); });
    connect(mnuEditItem, &QAction::triggered, this, [this] { mnuEditItem_Click(); });
    connect(mnuEditItemCost, &QAction::triggered, this, [this] { mnuEditItemCost_Click(); });
    connect(mnuViewPriceHistory, &QAction::triggered, this, [this] { mnuViewPriceHistory_Click(); });
    connect(cmdDisplayItemList, &QPushButton::clicked, this, [this] { cmdDisplayItemList_Click(); });
    connect(cmdAddItem, &QPushButton::clicked, this, [this] { cmdAddItem_Click(); });
    connect(cmdAddCoupon, &QPushButton::clicked, this, [this] { cmdAddCoupon_Click(); });
    connect(cmdImport, &QPushButton::clicked, this, [this] { cmdImport_Click(); });
    // The up-down pair: a quantity that is no number becomes 0 first, then the step.
    connect(UpDownUp, &QToolButton::clicked, this, [this] {
        UpDown1_Change();
        UpDown1_UpClick();
    });
    connect(UpDownDown, &QToolButton::clicked, this, [this] {
        UpDown1_Change();
        UpDown1_DownClick();
    });
    txtQuantity->installEventFilter(this);
    for (QComboBox* box : {cboItemCategory, cboManufacturer, cboSize}) box->installEventFilter(this);
    SelectAll::OnFocus(txtQuantity);
    SelectAll::OnFocus(txtCost);
    Validation::Install(txtQuantity, [this] { return txtQuantity_Validate(); });
    Validation::Install(txtCost, [this] { return txtCost_Validate(); });
    connect(lvShoppingList, &KeyedList::KeyUp, this, [this](int key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_Delete) RemoveItems();
    });
    connect(lvShoppingList, &KeyedList::ColumnClick, this, [this](int c) { lvShoppingList->SortByColumnClick(c, true); });
    connect(lvShoppingList, &KeyedList::MouseUp, this, [this](Qt::MouseButton b, Qt::KeyboardModifiers, const QPoint& p) {
        // The menu's commands act on rows, so an empty list offers no menu.
        if (b == Qt::RightButton && lvShoppingList->ListItems().Count() > 0)
            mnuPopup->popup(lvShoppingList->viewport()->mapToGlobal(p));
    });

    // Entry fields: type-ahead on every change; a pick made by the completion does not run it again.
    connect(cboItem, &QComboBox::editTextChanged, this, [this] { cboItem_Change(); });
    connect(cboItem, &QComboBox::textActivated, this, [this] {
        if (!m_blnAutoCompleting) cboItem_Change();
    });
    for (QComboBox* box : {cboItemCategory, cboSize, cboManufacturer}) {
        connect(box, &QComboBox::editTextChanged, this, [this, box] { comboChange(box); });
        connect(box, &QComboBox::textActivated, this, [this, box] {
            if (!m_blnAutoCompleting) comboChange(box);
        });
        SelectAll::OnFocus(box);
    }
    connect(cboStore, &QComboBox::editTextChanged, this, [this] { cboStore_Change(); });
    connect(cboStore, &QComboBox::textActivated, this, [this] {
        if (!m_blnAutoCompleting) cboStore_Change();
    });
    connect(cmdStoreAction, &QPushButton::clicked, this, [this] { cmdStoreAction_Click(); });
    connect(cmdClearStore, &QPushButton::clicked, this, [this] { cmdClearStore_Click(); });
    connect(cboMeal, &QComboBox::editTextChanged, this, [this] { cboMeal_Change(); });
    connect(cboMeal, &QComboBox::textActivated, this, [this] { cboMeal_Change(); });
    // Leaving these boxes never holds the focus.
    Validation::Install(cboItem, [this] {
        cboItem_Validate();
        return true;
    });
    Validation::Install(cboManufacturer, [this] {
        cboManufacturer_LostFocus();
        return true;
    });
}

// Adds the names the box doesn't hold yet and keeps both its entries and the text the user has
// typed. Nothing is ever taken out, so a caller that needs a shorter list must clear the box
// first, as LoadMeals does.
void frmShoppingList::addNames(QComboBox* box, const QStringList& names) {
    // One look-up per name through a hash of the names the box holds.
    QSet<QString> held;
    for (int i = 0; i < box->count(); ++i) held.insert(ado::NameKey(box->itemText(i)));
    QStringList added;
    for (const QString& name : names) {
        const QString key = ado::NameKey(name);
        if (held.contains(key)) continue;
        // Noted at once, so that a name given twice in the same call is added once.
        held.insert(key);
        added << name;
    }
    const QString text = box->currentText();
    // Adding to an empty combo box makes its first entry current and puts that in the text.
    // Signals are held and the text is put back, so the user sees no change and no change handler
    // starts completing or clearing fields.
    const QSignalBlocker block(box);
    box->addItems(added);
    box->setEditText(text);
}

void frmShoppingList::LoadLists() {
    LoadSizes();
    LoadCategories();
    LoadItems();
    LoadManufacturers();
    LoadMeals();
    LoadStores();
}

void frmShoppingList::LoadStores() {
    ErrorReport::Run(QStringLiteral("frmShoppingList.LoadStores"), [this] { addNames(cboStore, clsStore::StoreNames()); });
}

void frmShoppingList::cboStore_Change() {
    const bool given = !cboStore->currentText().trimmed().isEmpty() ||
                       (cboStore->lineEdit() && cboStore->lineEdit()->hasSelectedText());
    cmdStoreAction->setEnabled(given);
    if (given) modWindowEffects::CompleteComboText(cboStore, m_blnAutoCompleting);
}

// Sets the store that rowValues gives to rows without a store of their own. Rows whose maker is
// another store's brand are questioned first, one question for each such row; a No to any of them
// leaves the store unset.
void frmShoppingList::cmdStoreAction_Click() {
    const QString store = cboStore->currentText();
    clsManufacturer manufacturers;
    for (int i = 1; i <= lvShoppingList->ListItems().Count(); ++i) {
        const QString maker = lvShoppingList->ListItems().Item(i)->SubItems(2);
        // "Any" or no manufacturer is nobody's brand.
        if (maker.trimmed().isEmpty() || ado::SameName(maker, QStringLiteral("Any"))) continue;
        if (maker == store || !manufacturers.IsStoreBrand(maker)) continue;
        modGlobals::MsgResult =
            MsgBox(QStringLiteral("There are items already on this list that appear to be Store brands but not for this "
                                  "Store. Would you still like to set this Lists Store to ") +
                       store + QStringLiteral("?"),
                   vbYesNo + vbQuestion + vbDefaultButton2, QStringLiteral("Set Store"));
        if (modGlobals::MsgResult == vbNo) {
            cboStore->setEditText(QString());
            return;
        }
    }
    frStore->setTitle(QStringLiteral("Store-") + store);
    m_strListStore = store;
    cboStore->setEditText(QString());
    // The box stays locked while a store is set; Clear Store is the way back to choosing another.
    cboStore->setEnabled(false);
    cmdStoreAction->setEnabled(false);
    cmdClearStore->setEnabled(true);
}

void frmShoppingList::cmdClearStore_Click() {
    cboStore->setEnabled(true);
    cboStore->setEditText(QString());
    // Comes after the text is emptied, because the change handler switches this button off for an
    // empty box.
    cmdStoreAction->setEnabled(true);
    cmdClearStore->setEnabled(false);
    frStore->setTitle(QStringLiteral("Store"));
    m_strListStore.clear();
}

void frmShoppingList::LoadSizes() {
    ErrorReport::Run(QStringLiteral("frmShoppingList.LoadSizes"),
                 [this] { addNames(cboSize, modShopListPicks::Names(modShopListPicks::Pick::Sizes)); });
}

void frmShoppingList::LoadCategories() {
    ErrorReport::Run(QStringLiteral("frmShoppingList.LoadCategories"),
                 [this] { addNames(cboItemCategory, modShopListPicks::Names(modShopListPicks::Pick::Categories)); });
}

void frmShoppingList::LoadItems() {
    ErrorReport::Run(QStringLiteral("frmShoppingList.LoadItems"),
                 [this] { addNames(cboItem, modShopListPicks::Names(modShopListPicks::Pick::Items)); });
}

void frmShoppingList::LoadManufacturers() {
    ErrorReport::Run(QStringLiteral("frmShoppingList.LoadManufacturers"),
                 [this] { addNames(cboManufacturer, modShopListPicks::Names(modShopListPicks::Pick::Manufacturers)); });
}

void frmShoppingList::LoadMeals() {
    // While the favourite or cheap button is pressed the box offers only those meals.
    const QAction* fav = Button(QStringLiteral("LoadFavMeal"));
    const QAction* cheap = Button(QStringLiteral("LoadCheapMeal"));
    const bool onlyFavorite = fav && fav->isChecked();
    // The favourite button wins if both should be down, so at most one of the two filters applies
    // below.
    const bool onlyCheap = !onlyFavorite && cheap && cheap->isChecked();
    {
        // The box has to be emptied here, since a narrower choice of meals must also drop names
        // that addNames would keep. Signals are held so that the empty moment doesn't run
        // cboMeal_Change.
        const QSignalBlocker block(cboMeal);
        cboMeal->clear();
    }
    ErrorReport::Run(QStringLiteral("frmShoppingList.LoadMeals"), [&] {
        QStringList names;
        for (const auto& meal : modShopListPicks::Meals()) {
            if (onlyFavorite && !meal.favorite) continue;
            if (onlyCheap && !meal.cheap) continue;
            names << meal.name;
        }
        addNames(cboMeal, names);
    });
    // When the pressed button's filter leaves no meal there is nothing to import; the same holds
    // when the meals could not be read.
    cmdImport->setEnabled(cboMeal->count() > 0);
}

void frmShoppingList::comboChange(QComboBox* box) {
    // While the fields are being filled by code, completing the category or size could replace the
    // value just put in; the manufacturer is completed even then.
    if (box != cboManufacturer && m_blnFillingFields) return;
    modWindowEffects::CompleteComboText(box, m_blnAutoCompleting);
}

// Runs on every change of the item text, typed or set by code. It completes the name, empties the
// other fields for the new item and then checks whether the text is a scanned barcode, so code
// that sets the item must fill the other fields afterwards.
void frmShoppingList::cboItem_Change() {
    const QString text = cboItem->currentText();
    if (!text.isEmpty()) {
        cmdAddItem->setEnabled(true);
        if (!m_blnFillingFields) modWindowEffects::CompleteComboText(cboItem, m_blnAutoCompleting);
    } else {
        cmdAddItem->setEnabled(false);
    }
    // A new item starts with empty fields, unless the fields are being filled for it.
    if (!m_blnFillingFields) {
        const bool anyText = !txtCost->text().trimmed().isEmpty() || !txtQuantity->text().trimmed().isEmpty() ||
                             !cboItemCategory->currentText().trimmed().isEmpty() ||
                             !cboManufacturer->currentText().trimmed().isEmpty() ||
                             !cboSize->currentText().trimmed().isEmpty();
        // Skipped when all five fields are blank, so that typing on in the item box doesn't set
        // them again for each letter.
        if (anyText) {
            txtCost->clear();
            txtQuantity->clear();
            cboItemCategory->setEditText(QString());
            cboManufacturer->setEditText(QString());
            cboSize->setEditText(QString());
        }
    }
    // Read again because the completion above may have changed the text.
    const QString typed = cboItem->currentText();
    bool number = false;
    typed.toDouble(&number);
    // Twelve characters that read as a number are taken as a barcode: 012345678905 is looked up,
    // while 1234567890 with its ten digits stays an ordinary item name.
    if (typed.size() == 12 && number) {
        if (!LookupBarcode()) {
            MsgBox(QStringLiteral("That Barcode was not recogized. Please either enter or scan it again."),
                   vbOKOnly + vbInformation, QStringLiteral("Unknown Barcode"));
            // This enters the handler once more with an empty text, which switches the add button
            // off.
            cboItem->setEditText(QString());
            cboItem->setFocus();
        }        else
            cmdAddItem_Click();  // a recognised scan is added in one step
    }
}

// Fills the entry fields from the product with the scanned code. False means an unknown code or a
// failed read; after a failed read the caller's message about the barcode follows the error
// already shown.
bool frmShoppingList::LookupBarcode() {
    std::optional<modShopListPicks::ProductFields> product;
    try {
        product = modShopListPicks::ProductByBarcode(cboItem->currentText());
    } catch (const std::exception& e) {
        ErrorReport::Show(e, QStringLiteral("frmShoppingList.LookupBarcode"));
        return false;
    }
    if (!product) return false;
    // The name must be set first: its change runs cboItem_Change, which empties the other fields,
    // and anything filled in earlier would be lost.
    cboItem->setEditText(product->name);
    cboManufacturer->setEditText(product->manufacturer);
    // A product without a size is entered as Any. The cost is then noted with the size as the box
    // now shows it, not as the product gave it.
    cboSize->setEditText(product->size.trimmed().isEmpty() ? QStringLiteral("Any") : product->size);
    cboItemCategory->setEditText(product->category);
    txtCost->setText(product->cost);
    showCatalogueCost(product->name, product->manufacturer, cboSize->currentText(), product->cost);
    // One scan counts as one piece.
    txtQuantity->setText(QStringLiteral("1"));
    return true;
}

// When the user leaves the item box and form completion is switched on, the other fields are
// filled from the product of that name. They overwrite what those fields hold, while an unknown
// name leaves them untouched.
void frmShoppingList::cboItem_Validate() {
    if (!modGlobals::Registry().FormAutoComplete()) return;
    try {
        const auto product = modShopListPicks::ProductByName(cboItem->currentText());
        if (!product) return;
        cboItemCategory->setEditText(product->category);
        cboSize->setEditText(product->size);
        cboManufacturer->setEditText(product->manufacturer);
        // The quantity used last time is offered again; a product without one starts at 1.
        txtQuantity->setText(product->lastQuantity.trimmed().isEmpty() ? QStringLiteral("1") : product->lastQuantity);
        txtCost->setText(product->cost);
        showCatalogueCost(cboItem->currentText(), product->manufacturer, product->size, product->cost);
    } catch (const std::exception& e) {
        ErrorReport::ShowTail(e, QStringLiteral(" (Occurring in frmShoppingList.cboItem_Validate)"));
    }
}

// Offers to add a manufacturer that isn't known yet. Cancelling keeps the typed text in the box
// and stores nothing, so the question comes again the next time the box is left.
void frmShoppingList::cboManufacturer_LostFocus() {
    // Blanks around the name are not part of it; blanks alone are no name.
    const QString name = modVerify::TypedName(cboManufacturer->currentText());
    if (name.isEmpty()) return;
    clsManufacturer manufacturers;
    if (manufacturers.Exists(name)) return;
    modGlobals::MsgResult = MsgBox(QStringLiteral("That Manufacturer does not not exist, Add it?"),
                                   vbOKCancel + vbQuestion, QStringLiteral("New Manufacturer"));
    if (modGlobals::MsgResult != vbOK) return;
    manufacturers.setName(name);
    manufacturers.setUPCCode(QStringLiteral("0"));
    // The name joins the pick list only once it has been written, so the list doesn't offer a
    // manufacturer that was not stored.
    if (manufacturers.WriteNew()) addNames(cboManufacturer, {name});
}

// The import button follows the text, so blanks alone don't count as a meal.
void frmShoppingList::cboMeal_Change() {
    if (cboMeal->currentText().trimmed().isEmpty()) {
        cmdImport->setEnabled(false);
        return;
    }
    bool completing = false;
    modWindowEffects::CompleteComboText(cboMeal, completing);
    cmdImport->setEnabled(true);
}

// Builds the buttons from the table and sends all of them through tbMain_ButtonClick with their
// key. The key is also kept as the action's data, which is what Button searches.
void frmShoppingList::buildToolbar() {
    tbMain = addToolBar(QStringLiteral("tbMain"));
    tbMain->setObjectName(QStringLiteral("tbMain"));
    tbMain->setMovable(false);
    // Starts at the first row's group, so no separator stands before the first button.
    int group = 1;
    for (const ButtonRow& row : Buttons) {
        if (row.group != group) {
            tbMain->addSeparator();
            group = row.group;
        }
        const QString key = QLatin1String(row.key);
        QAction* action = tbMain->addAction(imgList->Icon(QLatin1String(row.image)), key);
        action->setObjectName(key);
        action->setData(key);
        action->setToolTip(QLatin1String(row.tip));
        // A checkable action is needed for press to show one as held down, though it also makes Qt
        // flip the state on every click.
        action->setCheckable(true);
        connect(action, &QAction::triggered, this, [this, action, key] {
            // A plain button springs back; the pressed states are the commands' to set.
            const bool wasPressed = !action->isChecked();
            action->setChecked(wasPressed);
            tbMain_ButtonClick(key);
        });
        if (key == QLatin1String("PendingCoupons")) {
            auto* menu = new QMenu(this);
            menu->setObjectName(QStringLiteral("PendingCouponsMenu"));
            const QList<QPair<QString, QString>> entries{{QStringLiteral("Seven"), QStringLiteral("7 Days")},
                                                         {QStringLiteral("Fourteen"), QStringLiteral("14 Days")},
                                                         {QStringLiteral("Thirty"), QStringLiteral("30 Days")}};
            for (const auto& entry : entries) {
                QAction* e = menu->addAction(entry.second);
                e->setObjectName(entry.first);
                e->setData(entry.first);
                const QString menuKey = entry.first;
                connect(e, &QAction::triggered, this, [this, menuKey] { tbMain_ButtonMenuClick(menuKey); });
            }
            action->setMenu(menu);
            // This mode gives the button a separate arrow for the menu, so a click on its main
            // part doesn't open it.
            if (auto* tool = qobject_cast<QToolButton*>(tbMain->widgetForAction(action)))
                tool->setPopupMode(QToolButton::MenuButtonPopup);
        }
    }
    // The starting states; the constructor presses another view button later if the remembered
    // view mode asks for it.
    press(ViewButtons, QStringLiteral("Report"));
    press(MealButtons, QStringLiteral("LoadMeal"));
    ToolbarKeys::Give(tbMain, {{"Close", "Ctrl+W"},         {"OpenList", "Ctrl+O"},      {"SaveList", "Ctrl+S"},
                               {"SaveListAs", "Ctrl+Shift+S"}, {"RecurringOpen", "Alt+R"}, {"RecurringSave", "Alt+U"},
                               {"ExpiredInventory", "Alt+X"}, {"LoadRecipe", "Alt+E"},    {"PendingCoupons", "Alt+P"},
                               {"Ascend", "Alt+T"},           {"Decend", "Alt+D"},        {"Remove", "Alt+M"},
                               {"ClearList", "Alt+L"},        {"Report", "Ctrl+1"},       {"LgIcon", "Ctrl+2"},
                               {"SmIcon", "Ctrl+3"},          {"Print", "Ctrl+P"},        {"LoadMeal", "Alt+G"},
                               {"LoadCheapMeal", "Alt+H"},    {"LoadFavMeal", "Alt+V"},   {"Help", "F1"}});
}

frmShoppingList::~frmShoppingList() = default;

// Returns the one editor and makes it, without a list name, if there is none. g_editor is set
// after the constructor has finished, so code that runs during construction still finds no editor
// through Existing.
frmShoppingList* frmShoppingList::Instance() {
    if (!g_editor) g_editor = new frmShoppingList(QString(), modMainWindow::Window());
    return g_editor;
}

// Null while no editor is open; unlike Instance this does not create one.
frmShoppingList* frmShoppingList::Existing() { return g_editor; }

bool frmShoppingList::IsShown() { return g_editor && g_editor->isVisible(); }

void frmShoppingList::ShowEditor() {
    modWindowEffects::OpenForm(Instance(), modWindowEffects::FormShow::Modeless, modMainWindow::Window());
}

// Opens a list in the editor without showing the window. With no editor yet, the constructor loads
// the list; with one open, its user may be asked about the rows already there and can cancel, and
// then name and rows stay as they were.
void frmShoppingList::SetCurrentListName(const QString& name) {
    if (!g_editor) {
        g_editor = new frmShoppingList(name, modMainWindow::Window());
        return;
    }
    // An open editor loads the list too, so its old rows never go out under the new name.
    // "Delete List" there deletes the list being edited, so the name changes after the load.
    if (g_editor->LoadShopList(name)) {
        g_editor->setCurrentListName(name);
        // readRows has already refreshed the bar, but under the old name, so it is drawn again
        // after the name changed.
        g_editor->UpdateStatusBar();
    }
}

void frmShoppingList::NameList(const QString& name) { setCurrentListName(name); }

// Keeps an open editor in step when its list gets a new name. The loaded name and the shown name
// are tested separately, since the rows may have been read from one list and be shown under
// another name. If the loaded name stayed behind, the next save would take the list for a
// different one and write it whole.
void frmShoppingList::ListRenamed(const QString& oldName, const QString& newName) {
    if (!g_editor) return;
    if (!g_editor->m_loadedName.isEmpty() && sameName(g_editor->m_loadedName, oldName))
        g_editor->m_loadedName = newName;
    if (g_editor->m_currentListName.isEmpty()) return;
    if (!sameName(g_editor->m_currentListName, oldName)) return;
    g_editor->setCurrentListName(newName);
    g_editor->UpdateStatusBar();
}

// When the window becomes active again, stores added elsewhere in the meantime join the box. A
// failure is not reported, because a message box would itself cause another activation.
void frmShoppingList::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() != QEvent::ActivationChange || !isActiveWindow()) return;
    try {
        addNames(cboStore, clsStore::StoreNames());
    } catch (const std::exception&) {
        // A busy database: the box keeps its stores until the next activation.
    }
}

// The dialog's answer is read from m_currentListName and not from a return value: a name there
// means go on, an empty one means none was given. In that case the name, date and title the window
// had before are put back.
bool frmShoppingList::askListName(bool recurring) {
    const QString name = m_currentListName;
    const QString date = m_currentListDate;
    const QString title = windowTitle();
    frmShoppingListName::GetListName(recurring);
    if (!m_currentListName.isEmpty()) return true;
    m_currentListName = name;
    m_currentListDate = date;
    setWindowTitle(title);
    return false;
}

// Leaves m_loadedName alone on purpose of the save: a shown name that differs from the loaded one
// tells SaveList that the list goes under another name and must be written whole.
void frmShoppingList::setCurrentListName(const QString& name) {
    m_currentListName = name;
    setWindowTitle(QStringLiteral(" Shopping List For: ") + name);
}

void frmShoppingList::setShopm_blnListChanged(bool) {
    m_blnListChanged = true;
    m_blnListSaved = false;
}

// Separators carry no data and so don't match a key. An unknown key gives null, which callers must
// allow for; the toolbar itself must already be built.
QAction* frmShoppingList::Button(const QString& key) const {
    for (QAction* action : tbMain->actions())
        if (action->data().toString() == key) return action;
    return nullptr;
}

QString frmShoppingList::PanelText(const QString& key) const {
    const QLabel* label = m_panels.value(key);
    return label ? label->text() : QString();
}

// Presses the button with the given key and lets the rest of its group up. This changes how the
// buttons look and doesn't run their commands.
void frmShoppingList::press(const QStringList& group, const QString& key) {
    for (const QString& k : group)
        if (QAction* a = Button(k)) a->setChecked(k == key);
}

// Brings a stored list into the window after asking what to do with rows already there. No keeps
// them and appends the new ones, and so does refusing to delete a saved list in the second
// question. False comes back only for Cancel, before anything has changed; a failed read is
// reported in readRows and still returns true.
bool frmShoppingList::LoadShopList(const QString& listName) {
    KeyedList* rows = lvShoppingList;
    if (rows->ListItems().Count() > 0) {
        modGlobals::MsgResult = MsgBox(QStringLiteral("This List already contains Items, Do you wish to clear the current list?"),
                                       vbYesNoCancel + vbQuestion, QStringLiteral("Clear List"));
        if (modGlobals::MsgResult == vbCancel) return false;
        if (modGlobals::MsgResult == vbYes) {
            if (!m_blnListSaved) {
                rows->ListItems().Clear();
            } else {
                modGlobals::MsgResult = MsgBox(QStringLiteral("This List has already been saved, Do you wish to delete it?"),
                                               vbYesNo + vbQuestion, QStringLiteral("Delete List"));
                if (modGlobals::MsgResult == vbYes) {
                    clsShopList list;
                    list.ClearPreviousList(m_currentListName);
                    rows->ListItems().Clear();
                }
            }
        }
    }
    // Tested after the questions, so it is true both for a window that was empty from the start
    // and for one just cleared.
    const bool replacing = rows->ListItems().Count() == 0;
    // The rows read stand for their stored rows when they make the list the window holds: read
    // whole, or opened onto rows of another list under this list's own name (those rows then go
    // into it as new rows). Read again onto its own rows, they are copies, new rows.
    const bool ofList = replacing || (sameName(listName, m_currentListName) && !sameName(listName, m_loadedName));
    readRows(listName, replacing, ofList);
    return true;
}

// Reads the stored rows and merges each into an equal row or adds it. With replacing set, the rows
// become the whole list and count as saved. With ofList set, they stand for their stored rows, so
// a save can update them. With both false, as when expired items are added to a filled list of
// another name, they are copies that a save adds as new.
void frmShoppingList::readRows(const QString& listName, bool replacing, bool ofList) {
    KeyedList* rows = lvShoppingList;
    if (ofList) {
        // The notes must go before new ones are made: IDs left from another list would find no row
        // in the window and look like rows the user removed.
        forgetStoredRows();
        m_loadedName = listName;
    }
    // Override cursors are stacked, so this one is taken off exactly once on each way out, at the
    // end of the try block or in the handler.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        const QList<clsShopList::StoredRow> stored = clsShopList::StoredRows(listName);
        if (listName == QLatin1String("Expired") && stored.isEmpty())
            MsgBox(QStringLiteral("There are no Expired Items to add to List."), vbOKOnly + vbInformation,
                   QStringLiteral("Notice"));
        rows->SetRedraw(false);
        QSet<ListItem*> read;  // rows this reading added
        // An index of the rows for EqualRow, which is asked for each stored row. Without it every
        // stored row would walk the whole view, which gets slow for long lists.
        QHash<QString, ListItem*> equalRows;
        // Goes from the bottom up because a later insert replaces an earlier one. If rows 2 and 5
        // are equal, 5 goes in first and 2 then takes its place, so the topmost row is found, as
        // in the walk without an index.
        for (int i = rows->ListItems().Count(); i >= 1; --i) {
            ListItem* row = rows->ListItems().Item(i);
            equalRows.insert(EqualRowKey(row->Text(), row->SubItems(2), row->SubItems(3)), row);
        }
        m_equalRows = &equalRows;
        // The index lives on this method's stack, so the member pointing to it must be cleared on
        // every way out, exceptions included.
        const auto stopIndexing = qScopeGuard([this] { m_equalRows = nullptr; });
        for (const clsShopList::StoredRow& r : stored) {
            // True means the quantity went into an equal row, so no new row is made for this
            // stored one.
            if (CheckItemCost(r.itemName, r.manufacturer, r.size, r.quantity, r.cost)) {
                if (ofList) {
                    // Can't be null: CheckItemCost has just found a row with the same three
                    // values.
                    ListItem* same = EqualRow(r.itemName, r.manufacturer, r.size);
                    // The row now stands for one stored row more. Stored rows 11 with quantity 1
                    // and 12 with quantity 2 of the same item become one row with quantity 3 and
                    // the IDs 11 and 12.
                    markStored(same, storedIds(same) << r.id, QVariant());
                    // A row that was in the window before this reading holds the user's own values
                    // as well, so it must not be compared with the stored ones later.
                    if (!read.contains(same)) same->setData(0, StoredValuesRole, false);
                    m_loadedRows.insert(r.id, r.record);
                }
                continue;
            }
            ListItem* row = rows->ListItems().Add(QString(), r.itemName, QStringLiteral("Item"), QStringLiteral("Item"));
            read.insert(row);
            // The first of equal rows is the one EqualRow finds, as the walk did.
            const QString key = EqualRowKey(r.itemName, r.manufacturer, r.size);
            if (!equalRows.contains(key)) equalRows.insert(key, row);
            row->SetSubItem(1, r.quantity);
            row->SetSubItem(2, r.manufacturer);
            row->SetSubItem(3, r.size);
            row->SetSubItem(4, r.style);
            row->SetSubItem(5, r.coupon ? QStringLiteral("Yes") : QStringLiteral("No"));
            row->SetSubItem(6, r.store);
            row->SetSubItem(7, r.cost);
            // A row of the list holds the coupon it was stored with, and its owner as read; a copy
            // of another list's row holds none of its own.
            if (ofList && r.couponId != 0) {
                row->SetTag(QString::number(r.couponId));
                row->setData(0, CouponOwnerRole, r.couponOwner);
            }
            if (ofList) {
                // The shown values are left empty for now, because a later stored row may still be
                // merged into this row and change its quantity.
                markStored(row, {r.id}, QVariant());
                m_loadedRows.insert(r.id, r.record);
            }
        }
        // Each row read as the editor shows it now (equal rows merged): what the user changes
        // from here on is the user's change.
        for (ListItem* row : std::as_const(read)) {
            if (!ofList) break;
            clsShopList::SaveRow shown = rowValues(row);
            shown.store = row->SubItems(6);  // as stored, whatever store the list is set for now
            row->setData(0, StoredValuesRole, QVariant::fromValue(shown));
        }
        if (ofList && !stored.isEmpty()) {
            // The date and the recurring name as stored, for the list and for each row.
            // SaveListChanges gets them beside the current ones, so that it has both the old and
            // the new state of these marks.
            m_loadedDates = stored.last().dates;
            m_loadedRecurring.clear();
            m_loadedMarks.clear();
            for (const clsShopList::StoredRow& r : stored) {
                if (!r.recurring.trimmed().isEmpty()) m_loadedRecurring = r.recurring;
                m_loadedMarks.insert(r.id, {{QStringLiteral("Dates"), r.dates}, {QStringLiteral("Recurring"), r.recurring}});
            }
        }
        rows->SetRedraw(true);
        // A list loaded whole is the stored list: its date and recurring mark come with it. Rows
        // appended to others make a list that is not stored yet.
        if (replacing && !stored.isEmpty()) {
            m_currentListDate = vb::ShortDateText(stored.last().dates);
            m_strRecurringName.clear();
            for (const clsShopList::StoredRow& r : stored)
                if (!r.recurring.trimmed().isEmpty()) m_strRecurringName = r.recurring;
        }
        // A list read whole equals the stored one; rows appended to others make a list that
        // differs from it. Both flags are set together, since different questions look at
        // different ones.
        m_blnListSaved = replacing;
        m_blnListChanged = !replacing;
        QApplication::restoreOverrideCursor();
    } catch (const std::exception& e) {
        // Drawing was switched off before the rows were filled in, so a failure has to switch it
        // on again or the view would stay frozen.
        rows->SetRedraw(true);
        QApplication::restoreOverrideCursor();
        ErrorReport::Show(e, QStringLiteral("frmShopList.LoadShopList"));
    }
    UpdateStatusBar();
    SetToolbarState();
}

void frmShoppingList::RemoveItems(bool onlyFromList) {
    modGlobals::MsgResult = MsgBox(QStringLiteral("Are you sure you want to remove these Item(s)?"), vbYesNo + vbQuestion,
                                   QStringLiteral("Remove Item"));
    // The toolbar's Remove acts on the rows only while the list had the focus, so rows left
    // selected there are not removed while the user works in the entry fields.
    QWidget* focus = focusWidget();
    // focusWidget gives this window's own focus child, which stays the same while the question
    // above has the keyboard.
    const bool listActive = focus && (focus == lvShoppingList || lvShoppingList->isAncestorOf(focus));
    if (modGlobals::MsgResult == vbYes && (!onlyFromList || (listActive && lvShoppingList->ListItems().Count() > 0))) {
        try {
            // Goes from the last row to the first, because removing a row moves those after it up
            // by one and a forward walk would skip the next row.
            for (int i = lvShoppingList->ListItems().Count(); i >= 1; --i) {
                ListItem* row = lvShoppingList->ListItems().Item(i);
                if (!row->Selected()) continue;
                // A row with a coupon gives it up before it goes, with the coupon's ID taken from
                // the row's tag. If this fails, the error stops the loop and this row stays.
                if (row->SubItems(5).toUpper() == QLatin1String("YES"))
                    UpdateCoupons(row->SubItems(2), row->Text(), row->SubItems(3), QString(), row->Tag().toLongLong());
                lvShoppingList->ListItems().Remove(row);
            }
        } catch (const std::exception& e) {
            ErrorReport::Show(e, QStringLiteral("frmShoppingList.mnuRemoveItem"));
        }
        // Also reached after an error, since some of the rows may already have been removed.
        m_blnListChanged = true;
        m_blnListSaved = false;
    }
    SetToolbarState();
    UpdateStatusBar();
}

// Empties the window after one question. If the list is saved, a second question follows, and a
// Yes to it deletes the stored list as well.
void frmShoppingList::ClearShoppingList() {
    if (lvShoppingList->ListItems().Count() == 0) return;
    modGlobals::MsgResult = MsgBox(QStringLiteral("Are you sure that you want to clear this list?"),
                                   vbOKCancel + vbQuestion, QStringLiteral("Clear List?"));
    if (modGlobals::MsgResult != vbOK) return;
    if (!m_blnListSaved) {
        // The stored rows stay in the database and in m_loadedRows. If new items are then added
        // and saved under the loaded name, the old rows stand for nothing shown and are removed by
        // that save.
        lvShoppingList->ListItems().Clear();
        m_blnListChanged = false;
        return;
    }
    modGlobals::MsgResult = MsgBox(QStringLiteral("This list has already been saved. Proceeding will completely remove "
                                                  "this list. Do you wish to continue?"),
                                   vbYesNo + vbQuestion, QStringLiteral("Delete Saved List?"));
    if (modGlobals::MsgResult != vbYes) return;
    clsShopList list;
    list.ClearPreviousList(m_currentListName);
    lvShoppingList->ListItems().Clear();
    // The stored rows are gone now, so IDs that point to them must not reach a later save.
    forgetStoredRows();
    m_blnListSaved = false;
    m_blnListChanged = false;
}

// Cuts the tie between the window and the stored rows without removing a row: what is shown turns
// into new rows. A row taken out by Edit Item loses its IDs too, since they belong to the same
// loaded list.
void frmShoppingList::forgetStoredRows() {
    m_loadedRows.clear();
    m_editedItem.reset();
    m_editedIds.clear();
    m_editedShown.clear();
    m_editedStore.clear();
    for (int i = 1; i <= lvShoppingList->ListItems().Count(); ++i)
        markStored(lvShoppingList->ListItems().Item(i), {}, QVariant());
}

// Turns a row of the view into the values a save works with. A cost or coupon number that can't be
// read throws a type mismatch, so callers run this inside their try block.
clsShopList::SaveRow frmShoppingList::rowValues(const ListItem* row) const {
    clsShopList::SaveRow r;
    r.itemName = row->Text();
    r.quantity = row->SubItems(1);
    r.manufacturer = row->SubItems(2);
    r.size = row->SubItems(3);
    r.style = row->SubItems(4);
    r.coupon = row->SubItems(5).toUpper() == QLatin1String("YES");
    // The row's store: chosen for cost, else the list's, else the one it was stored with.
    r.store = !row->SubItems(8).isEmpty() ? row->SubItems(8)
              : !m_strListStore.isEmpty() ? m_strListStore
                                          : row->SubItems(6);
    const QString cost = row->SubItems(7).trimmed();
    if (!cost.isEmpty()) {
        bool ok = false;
        // Read with a decimal point whatever the user's system locale is. A blank cost doesn't get
        // here and leaves the field at its starting value.
        r.cost = QLocale::c().toDouble(cost, &ok);
        if (!ok) throw VbError(VbError::TypeMismatch, QStringLiteral("Type mismatch"));
    }
    if (!row->Tag().isEmpty()) {
        bool ok = false;
        r.couponId = row->Tag().toLongLong(&ok);
        if (!ok) throw VbError(VbError::TypeMismatch, QStringLiteral("Type mismatch"));
    }
    // A row that was never given coupon data yields an empty owner and false here.
    r.couponOwner = row->data(0, CouponOwnerRole).toString();
    r.couponPut = row->data(0, CouponPutRole).toBool();
    return r;
}

// Puts a coupon on a row or, with ID 0, takes it off. The owner is read now, so that a save can
// tell whose coupon it was when the user put it here.
void frmShoppingList::putCoupon(ListItem* row, qint64 couponId) {
    row->SetTag(QString::number(couponId));
    row->setData(0, CouponOwnerRole, couponId != 0 ? clsShopList::CouponOwner(couponId) : QString());
    row->setData(0, CouponPutRole, couponId != 0);
}

// Before changes are saved, finds out whether the list was renamed or deleted elsewhere since it
// was loaded. True means go on, into target; asNew then says that the rows are to be written as
// new ones instead of changes to stored rows. False means save nothing, either by the user's
// answer or because the check failed.
bool frmShoppingList::checkLoadedList(QString& target, bool& asNew) {
    target = m_currentListName;
    asNew = false;
    QString movedTo;
    clsShopList::Fate fate;
    try {
        fate = clsShopList::ListFate(m_loadedName, m_loadedRows.keys(), &movedTo);
    } catch (const std::exception& e) {
        ErrorReport::ShowTail(e, QStringLiteral(" ocurred in SaveList."));
        return false;
    }
    if (fate == clsShopList::Fate::Moved) {
        modGlobals::MsgResult =
            MsgBox(QStringLiteral("The list ") + m_currentListName + QStringLiteral(" was renamed to ") + movedTo +
                       QStringLiteral(" (joining any list of that name) in another window or program after this "
                                      "window opened it.\r\n\r\nClick 'Yes' to save your changes into ") +
                       movedTo + QStringLiteral(" and show that list, 'No' to save the rows shown as a list of their "
                                                "own named ") +
                       m_currentListName + QStringLiteral(", or 'Cancel' to save nothing."),
                   vbYesNoCancel + vbExclamation, QStringLiteral("List Renamed"));
        if (modGlobals::MsgResult == vbCancel) return false;
        if (modGlobals::MsgResult == vbYes)
            target = movedTo;
        else
            asNew = true;
    } else if (fate == clsShopList::Fate::Deleted) {
        modGlobals::MsgResult =
            MsgBox(QStringLiteral("The list ") + m_currentListName +
                       QStringLiteral(" was deleted in another window or program after this window opened it.\r\n\r\n"
                                      "Click 'Yes' to save the rows shown as the list ") +
                       m_currentListName + QStringLiteral(" again, or 'No' to save nothing."),
                   vbYesNo + vbExclamation, QStringLiteral("List Deleted"));
        if (modGlobals::MsgResult != vbYes) return false;
        // The rows this window read no longer exist, so there is nothing to update and all the
        // rows shown are written again.
        asNew = true;
    }
    return true;
}

void frmShoppingList::mnuReleaseCoupon_Click() {
    ListItem* row = lvShoppingList->SelectedItem();
    if (!row) return;
    UpdateCoupons(row->SubItems(2), row->Text(), row->SubItems(3), QString(), row->Tag().toLongLong());
    // With this cell at No, removing the row later doesn't release the coupon a second time.
    row->SetSubItem(5, QStringLiteral("No"));
}

void frmShoppingList::mnuFindCoupon_Click() {
    MsgBox(QStringLiteral("This feature will be added soon!"), vbInformation + vbOKOnly, QStringLiteral("Coming Soon"));
}

// Moves a row out of the list and into the entry fields. Its ties to the stored rows are kept in
// the m_edited fields until takeEditedRow gives them to the row that is added in its place, so the
// save updates the stored row instead of deleting it and adding another.
void frmShoppingList::mnuEditItem_Click() {
    ListItem* row = lvShoppingList->SelectedItem();
    if (!row) return;
    // The item goes first, because its change handler can empty the other fields.
    cboItem->setEditText(row->Text());
    txtQuantity->setText(row->SubItems(1));
    cboManufacturer->setEditText(row->SubItems(2));
    cboSize->setEditText(row->SubItems(3));
    cboItemCategory->setEditText(row->SubItems(4));
    txtCost->setText(row->SubItems(7).isEmpty() ? QStringLiteral("0") : row->SubItems(7));
    m_shownCost.reset();  // the row's cost, not the catalogue's
    // The row added from these fields is this row edited: it keeps the stored rows it stands for.
    m_editedIds = storedIds(row);
    // Copied out before the row is removed below; the row must not be used after that.
    m_editedShown = row->data(0, StoredValuesRole);
    m_editedStore = row->SubItems(6);
    // Set even for a row with no stored IDs. This field, not the ID list, says that an edited row
    // is still waiting to be put back.
    m_editedItem = row->Text();
    lvShoppingList->ListItems().Remove(row);
    // The row is the user's to put back: until then the list shown is not the one stored.
    m_blnListChanged = true;
    m_blnListSaved = false;
    SetToolbarState();
    UpdateStatusBar();
}

// Makes the row just added the successor of the one taken out for editing. If that one was never
// stored there is nothing to hand over, and only the waiting mark is cleared.
void frmShoppingList::takeEditedRow(ListItem* row) {
    m_editedItem.reset();
    if (m_editedIds.isEmpty()) return;
    row->SetSubItem(6, m_editedStore);
    // Marked before the fields below are cleared, as it copies from them.
    markStored(row, m_editedIds, m_editedShown);
    m_editedIds.clear();
    m_editedShown.clear();
    m_editedStore.clear();
}

// An item taken out for editing would be missing from the save, since a save reads the rows in the
// view. True means the save may go on, with the item added back or knowingly left out; false stops
// it.
bool frmShoppingList::keepEditedRowBeforeSave() {
    if (!m_editedItem) return true;
    const int answer = MsgBox(QStringLiteral("The item ") + *m_editedItem +
                                  QStringLiteral(" was taken out by Edit Item and has not been added back to the list. "
                                                 "Do you want to add it back before saving?"),
                              vbYesNoCancel + vbQuestion, QStringLiteral("Save List"));
    if (answer == vbCancel) return false;
    if (answer == vbNo) {
        // Saved without it: its stored rows go with the save, as a removed row's do.
        m_editedItem.reset();
        // The IDs stay in m_loadedRows but no row carries them now, which is how SaveList
        // recognises them as removed.
        m_editedIds.clear();
        m_editedShown.clear();
        m_editedStore.clear();
        return true;
    }
    cmdAddItem_Click();
    // Adding the item clears the mark. If it is still set, the item did not get back into the list
    // and the save must not go on without it.
    return !m_editedItem;
}

// Saves the rows shown under the current name. First come the questions that can still stop it:
// other stores' brands, a recurring name, an empty list, a list changed elsewhere. Then the rows
// are gathered, written as changes or as a whole, and read back. An early return leaves the rows
// in the window as they are.
void frmShoppingList::SaveList(bool asRecurring) {
    KeyedList* rows = lvShoppingList;
    // A store set for the list, while rows carry another store's brand ("Any" is no brand).
    if (!m_strListStore.isEmpty()) {
        clsManufacturer manufacturers;
        for (int i = 1; i <= rows->ListItems().Count(); ++i) {
            const QString maker = rows->ListItems().Item(i)->SubItems(2);
            if (maker.trimmed().isEmpty() || ado::SameName(maker, QStringLiteral("Any"))) continue;
            if (maker == m_strListStore || !manufacturers.IsStoreBrand(maker)) continue;
            modGlobals::MsgResult =
                MsgBox(QStringLiteral("There are items on this list that appear to be Store brands but not for this "
                                      "Store. Would you still like to save this List for Store ") +
                           m_strListStore + QStringLiteral("?"),
                       vbYesNo + vbQuestion + vbDefaultButton2, QStringLiteral("Save"));
            if (modGlobals::MsgResult == vbNo) {
                cboStore->setEditText(QString());
                return;
            }
            // One Yes covers the remaining rows too, unlike in cmdStoreAction_Click, which asks
            // for each.
            break;
        }
    }
    // Asked once: the name stays with the list, so later recurring saves reuse it. A blank answer
    // ends the save with nothing written.
    if (m_strRecurringName.isEmpty() && asRecurring) {
        m_strRecurringName = modVerify::TypedName(InputBox(
            QStringLiteral("What Name would you like to use to identify this Shopping List once saved?"), QStringLiteral("Title")));
        if (m_strRecurringName.isEmpty()) {
            MsgBox(QStringLiteral("This Shopping List was not saved."), vbOKOnly + vbInformation, QStringLiteral("Notice"));
            return;
        }
    }
    // An empty list is not written, so saving can't be used to delete a stored list;
    // ClearShoppingList does that.
    if (rows->ListItems().Count() == 0) {
        MsgBox(QStringLiteral("There is nothing on the list to save."), vbOKOnly + vbExclamation);
        return;
    }
    // Saved under the name it was read from, the list takes only what changed here.
    const bool changesOnly = !m_loadedName.isEmpty() && sameName(m_loadedName, m_currentListName);
    QString target = m_currentListName;
    bool asNew = false;
    if (changesOnly && !checkLoadedList(target, asNew)) {
        keepUnsaved();
        return;
    }
    if (m_currentListDate.isEmpty()) m_currentListDate = QStringLiteral("None");
    const QDate day = vb::ParseDate(m_currentListDate);
    // A date that can be read is stored in ISO form. Other text goes in unchanged, so a list
    // without a date is stored with the word None.
    const QString storedDate = day.isValid() ? vb::IsoDate(day) : m_currentListDate;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The wait cursor has to go before the save, which may ask questions, and also after an error.
    // The flag makes a second call harmless: if the save throws after the first call, the
    // handler's call takes nothing more off the cursor stack.
    bool busy = true;
    auto idle = [&busy] {
        if (busy) QApplication::restoreOverrideCursor();
        busy = false;
    };
    try {
        const bool withMessage = modGlobals::Registry().AddListMessageItem();
        QString message;
        QList<clsShopList::EditedRow> save;
        // IDs of the stored rows that some row in the window still stands for.
        QSet<qint64> shown;
        for (int i = 1; i <= rows->ListItems().Count(); ++i) {
            ListItem* row = rows->ListItems().Item(i);
            clsShopList::EditedRow e;
            e.row = rowValues(row);
            // A quantity that reads 0 is stored as 1.
            if (vb::Val(e.row.quantity) == 0) e.row.quantity = QStringLiteral("1");
            const QVariant values = row->data(0, StoredValuesRole);
            // A list written as new gets no stored records, so none of its rows is taken for a
            // change to a row that may be gone.
            if (!asNew) {
                for (qint64 id : storedIds(row)) {
                    const auto read = m_loadedRows.constFind(id);
                    // An ID without a loaded record has nothing to be compared with and is passed
                    // over.
                    if (read == m_loadedRows.constEnd()) continue;
                    e.read << *read;
                    shown.insert(id);
                }
                // Rows the editor held before it read the list are all the user's.
                if (values.typeId() == qMetaTypeId<clsShopList::SaveRow>()) e.shown = values.value<clsShopList::SaveRow>();
            }
            save << e;
        }
        LoadedRecord::Result result = LoadedRecord::Saved;
        if (changesOnly) {
            // Loaded rows that no row in the window stands for were removed by the user. With 11,
            // 12 and 13 loaded and 11 and 12 still carried, 13 is removed. When saving as new
            // there is nothing to remove.
            QList<LoadedRecord> removed;
            if (!asNew)
                for (auto it = m_loadedRows.cbegin(); it != m_loadedRows.cend(); ++it)
                    if (!shown.contains(it.key())) removed << it.value();
            idle();  // the save may ask
            result = clsShopList::SaveListChanges(target, storedDate, m_strRecurringName, m_loadedDates,
                                                  m_loadedRecurring, m_loadedMarks, save, removed, withMessage ? &message : nullptr);
        } else {
            // Under another name, or for a list never loaded, there is no earlier state to compare
            // with, so the plain values of all rows are written.
            QList<clsShopList::SaveRow> whole;
            for (const clsShopList::EditedRow& e : save) whole << e.row;
            idle();  // the save may ask
            clsShopList::SaveList(target, storedDate, m_strRecurringName, whole, withMessage ? &message : nullptr);
        }
        if (result == LoadedRecord::Cancelled) {
            // The rows shown stay as the user left them, still to be saved.
            keepUnsaved();
            return;
        }
        if (withMessage) {
            // The old message for this list goes first, so that repeated saves don't pile up
            // messages.
            modMainWindow::RemoveMessageRow(target);
            modMainWindow::AddMessage(target, message, storedDate, 2);
        }
    } catch (const std::exception& e) {
        // Comes before the error is shown, so that the message doesn't appear under a wait cursor.
        idle();
        const auto* vbe = dynamic_cast<const VbError*>(&e);
        ErrorReport::ShowTail(vbe ? vbe->description() : QString::fromStdString(e.what()),
                              QStringLiteral(" ocurred in SaveList."));
        m_blnListSaved = false;
        UpdateStatusBar();
        return;
    }
    // The window shows the list as stored: every row of it, those added elsewhere too.
    if (target != m_currentListName) setCurrentListName(target);
    // Emptied directly, so that LoadShopList's questions are not asked. Reading back gives the
    // rows just added their stored IDs; without them the next save would add those rows again.
    lvShoppingList->ListItems().Clear();
    readRows(target, true, true);
    modMainWindow::LoadShoppingList();
    if (modGlobals::Registry().UseLastListAsCurrent()) modGlobals::Registry().CurrentShoppingList(m_currentListName);
}

// Both flags are needed: mayClose looks at the changed one and LoadShopList at the saved one.
void frmShoppingList::keepUnsaved() {
    m_blnListChanged = true;
    m_blnListSaved = false;
    UpdateStatusBar();
}

// Tries to add a quantity to an equal row already in the view; true means it did and the caller
// must not add a row. False means that the quantity is no readable number or that no row is equal.
// The cost is passed by value, so stripping the dollar sign doesn't reach the caller.
bool frmShoppingList::CheckItemCost(const QString& item, const QString& manufacturer, const QString& size,
                                   const QString& quantity, QString cost) {
    const auto added = ListQuantity::Read(quantity);
    if (!added) return false;
    ListItem* row = EqualRow(item, manufacturer, size);
    if (!row) return false;
    if (cost.startsWith(QLatin1Char('$'))) cost.remove(0, 1);
    // Without a new cost there is nothing to choose: the row keeps its cost.
    if (!cost.trimmed().isEmpty() && !clsShopList::SameCost(row->SubItems(7), cost) &&
        clsShopList::AskNewCost(manufacturer, item, row->SubItems(7), cost))
        row->SetSubItem(7, cost);
    // The quantity is added whether or not the new cost was taken. A row with 1 at 2.00 that meets
    // 1 1/2 at $2.50 asks about the cost and holds two and a half either way.
    AddQuantity(row, *added);
    return true;
}

QString frmShoppingList::EqualRowKey(const QString& item, const QString& manufacturer, const QString& size) {
    return clsShopList::EqualRowKey(item, manufacturer, size);
}

// Finds the first row from the top with the same item, manufacturer and size, leaving quantity,
// category and store aside. The walk and the key of the index must agree on what equal means, or a
// load would merge other rows than a later entry does.
ListItem* frmShoppingList::EqualRow(const QString& item, const QString& manufacturer, const QString& size) const {
    // While readRows runs, its index answers at once; a key it doesn't hold gives null.
    if (m_equalRows) return m_equalRows->value(EqualRowKey(item, manufacturer, size));
    const QString itemKey = vb::FoldAscii(item), makerKey = vb::FoldAscii(manufacturer), sizeKey = vb::FoldAscii(size);
    for (int i = 1; i <= lvShoppingList->ListItems().Count(); ++i) {
        ListItem* row = lvShoppingList->ListItems().Item(i);
        if (vb::FoldAscii(row->Text()) == itemKey && vb::FoldAscii(row->SubItems(2)) == makerKey &&
            vb::FoldAscii(row->SubItems(3)) == sizeKey)
            return row;
    }
    return nullptr;
}

void frmShoppingList::AddQuantity(ListItem* row, const ListQuantity::Amount& added) {
    const auto sum = ListQuantity::Add(ListQuantity::Value(row->SubItems(1)), added);
    // If the sum has no result, the cell keeps its old quantity.
    if (sum) row->SetSubItem(1, ListQuantity::Format(*sum));
}

// Works everything out again from the rows and flags, so it has to be called after each change to
// them; nothing else keeps the count or the cost current.
void frmShoppingList::UpdateStatusBar() {
    m_panels[QStringLiteral("Name")]->setText(QStringLiteral("Name: ") + m_currentListName);
    m_panels[QStringLiteral("Date")]->setText(QStringLiteral("Date: ") + m_currentListDate);
    const int count = lvShoppingList->ListItems().Count();
    m_panels[QStringLiteral("ItemCount")]->setText(QStringLiteral("Items: ") + QString::number(count));
    m_panels[QStringLiteral("Status")]->setText(m_blnListSaved ? QStringLiteral("Status: Saved")
                                                               : QStringLiteral("Status: Not Saved"));
    // Quantities read exactly (1 1/2 is one and a half); a cell that holds no number adds nothing.
    ListQuantity::Amount total;
    for (int i = 1; i <= count; ++i) {
        const ListItem* row = lvShoppingList->ListItems().Item(i);
        const auto quantity = ListQuantity::Read(row->SubItems(1));
        const auto cost = ListQuantity::Read(row->SubItems(7));
        if (!quantity || !cost) continue;
        // Worked in exact fractions: 1 1/2 at 2.50 is 3/2 times 5/2, which is 15/4 and shown as
        // 3.75. A product or sum without a result is left out and the total so far stands.
        const auto product = ListQuantity::Multiply(*quantity, *cost);
        const auto sum = product ? ListQuantity::Add(total, *product) : std::nullopt;
        if (sum) total = *sum;
    }
    m_panels[QStringLiteral("Cost")]->setText(QStringLiteral("Cost: $") + moneyText(total));
}

void frmShoppingList::SetToolbarState() {
    const bool rows = lvShoppingList->ListItems().Count() > 0;
    for (const QString& key : ListButtons) {
        QAction* action = Button(key);
        if (!action) continue;
        // With rows of the expired items in the window, the save button is left as it was instead
        // of being switched on; without rows it goes off like the others.
        if (rows && key == QLatin1String("SaveList") && m_currentListName == QLatin1String("Expired")) continue;
        action->setEnabled(rows);
    }
}

// Stricter than mayClose: here a list that is merely not saved counts as well, even if it is not
// marked as changed.
bool frmShoppingList::HoldsUnsavedWork() const {
    return lvShoppingList->ListItems().Count() > 0 && (m_blnListChanged || !m_blnListSaved);
}

// An empty or unchanged list closes without a question. OK in the question lets the changes go.
bool frmShoppingList::mayClose() {
    if (lvShoppingList->ListItems().Count() == 0 || !m_blnListChanged) return true;
    modGlobals::MsgResult = MsgBox(QStringLiteral("The current list has not been saved, Exit anyway?"),
                                   vbOKCancel + vbQuestion, QStringLiteral("Exit without save?"));
    return modGlobals::MsgResult == vbOK;
}

void frmShoppingList::CloseShoppingList() {
    if (!mayClose()) return;
    // CloseForm leads to closeEvent, which would ask the same question again; this tells it that
    // the user has already answered.
    m_closingAsked = true;
    modWindowEffects::CloseForm(this);
}

// Carries out the command whose key the clicked button has. The button is back in its earlier
// state when this runs, so commands that hold a button down press it themselves.
void frmShoppingList::tbMain_ButtonClick(const QString& key) {
    if (key == QLatin1String("Close")) {
        CloseShoppingList();
    } else if (key == QLatin1String("Ascend") || key == QLatin1String("Decend")) {
        // The sort buttons switch sorting on as the column headers do.
        lvShoppingList->SetSortKey(0);
        lvShoppingList->SetSortOrder(key == QLatin1String("Ascend") ? lvwAscending : lvwDescending);
        lvShoppingList->SetSorted(true);
        press(SortButtons, key);
    } else if (key == QLatin1String("Report") || key == QLatin1String("LgIcon") || key == QLatin1String("SmIcon")) {
        lvShoppingList->SetView(key == QLatin1String("Report") ? lvwReport
                                : key == QLatin1String("LgIcon") ? lvwIcon
                                                                 : lvwSmallIcon);
        press(ViewButtons, key);
    } else if (MealButtons.contains(key)) {
        // Pressed before the meals are loaded, because LoadMeals picks its filter from the pressed
        // button.
        press(MealButtons, key);
        LoadMeals();
    } else if (key == QLatin1String("OpenList")) {
        // Acts whatever the saved and changed marks say; the title stays as it was.
        const QString name = frmShoppingListSelect::GetListName(1);
        if (name.isEmpty()) return;
        const QString oldName = m_currentListName;
        // Set before the load, because when rows are kept LoadShopList takes the ones it reads as
        // the list's own only if their name is already the current one. A cancel puts the old name
        // back.
        m_currentListName = name;
        if (!LoadShopList(name)) m_currentListName = oldName;
    } else if (key == QLatin1String("SaveList")) {
        // An item still out for editing is settled first, as the save sees just the rows in the
        // view.
        if (!keepEditedRowBeforeSave()) return;
        if (!m_currentListName.isEmpty() || askListName(false)) SaveList(false);
    } else if (key == QLatin1String("SaveListAs")) {
        if (!keepEditedRowBeforeSave()) return;
        if (!m_strRecurringName.isEmpty()) {
            modGlobals::MsgResult =
                MsgBox(QStringLiteral("This List was previously save as a Recurring List. Save it again as a Recurring List?"),
                       vbYesNo + vbQuestion, QStringLiteral("Save As Recurring"));
            // Without a recurring name the list is saved as an ordinary one; a Yes keeps the name
            // and the list stays recurring.
            if (modGlobals::MsgResult == vbNo) m_strRecurringName.clear();
        }
        // Asks for a name even when the list has one, which is what sets this command apart from
        // the plain save.
        if (askListName(false)) SaveList(false);
    } else if (key == QLatin1String("RecurringSave")) {
        if (!keepEditedRowBeforeSave()) return;
        if (askListName(true)) SaveList(true);
    } else if (key == QLatin1String("Remove")) {
        RemoveItems(true);
    } else if (key == QLatin1String("ClearList")) {
        ClearShoppingList();
        // Done here because ClearShoppingList returns from several places without refreshing the
        // buttons or the bar.
        SetToolbarState();
        UpdateStatusBar();
    } else if (key == QLatin1String("ExpiredInventory")) {
        LoadShopList(QStringLiteral("Expired"));
    } else if (key == QLatin1String("LoadRecipe")) {
        LoadRecipeFromSearch();
    } else if (key == QLatin1String("Print")) {
        PrintList();
    } else if (key == QLatin1String("RecurringOpen")) {
        frmRecurringList::ShowWindow(this);
    } else if (key == QLatin1String("Help")) {
        modHelp::ShowHelpTopic(1046, this);
    }
}

// Reached from the Close command, with the question already answered, and from the window's own
// close box, where it is asked here. Ignoring the event keeps the window open with its rows;
// accepting it lets the window delete itself.
void frmShoppingList::closeEvent(QCloseEvent* event) {
    // The close box asks as Close does: rows that changed are never dropped silently.
    if (!m_closingAsked && !mayClose()) {
        event->ignore();
        return;
    }
    m_closingAsked = false;
    // Unload: the view mode is kept for the next opening; the name goes with the window.
    modGlobals::Registry().ShopListFormat(lvShoppingList->View());
    m_currentListName.clear();
    QMainWindow::closeEvent(event);
}
