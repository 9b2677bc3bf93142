/*
 * Edits one store's aisle map in a single shared, modeless window: a list of categories without a
 * place beside a tree of aisles, categories and products. Loading fills the list first, then moves
 * the stored placements from it into the tree, then hangs products with an alternate aisle under
 * that aisle. Category placements made in the tree wait for SaveIsleMap, which compares the tree
 * with m_loaded, the placements as last read or written, and writes the difference. New
 * categories, alternate mappings and the removal of a stored placement go to the database at once.
 */
#include "frmStoreIsleSetup.h"
#include "core/modVerify.h"

#include "core/RowChanges.h"

#include "coupons/frmAvailableCoupons.h"
#include "catalog/clsIsleMap.h"
#include "catalog/clsItemCategory.h"
#include "catalog/clsStore.h"
#include "catalog/modAisleEditor.h"
#include "core/clsRegistry.h"
#include "core/modGlobals.h"
#include "core/modMainWindow.h"
#include "platform/data/errorreport.h"
#include "platform/views/imagelist.h"
#include "platform/windows/inputbox.h"
#include "platform/views/keyedlist.h"
#include "platform/views/keyedtree.h"
#include "platform/windows/msgbox.h"
#include "platform/input/validate.h"
#include "platform/base/vb.h"
#include "platform/base/vberror.h"
#include "platform/input/waitcursor.h"
#include "platform/input/selectall.h"
#include "spending/frmItemPriceHistory.h"
#include "ui/modHelp.h"
#include "ui/modStalePick.h"
#include "ui/modWindowEffects.h"
#include "platform/data/namecolumns.h"
#include "platform/views/namefind.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QCursor>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>
#include <limits>
#include <optional>

namespace {
// The label of an aisle node that has not been named yet. tvIsleMap_AfterLabelEdit compares
// against it to tell an unnamed aisle from a named one.
const QString EnterIsle = QStringLiteral("<Enter Isle>");
constexpr int HelpTopic = 1037;
// A node's tag tells its kind by its beginning and carries its data behind "::". An aisle has
// "Isle::3" with its order, a category the bare word, a product "Product::name::manufacturer", and
// a product placed apart has "::Alternate" added to that. Code that splits or cuts tags relies on
// these positions.
const QString IsleTag = QStringLiteral("Isle");
const QString CategoryTag = QStringLiteral("Category");
const QString ProductTag = QStringLiteral("Product");
const QColor Black(0, 0, 0);
const QColor Grey(100, 100, 100);

// The QPointer turns null when the window is destroyed, so after a close the next LoadStore builds
// a new window and does not use a dead one.
QPointer<frmStoreIsleSetup>& shared() {
    static QPointer<frmStoreIsleSetup> window;
    return window;
}

// These three tests accept a null node and answer false, so the results of HitTest and
// SelectedItem can be passed in unchecked.
bool isIsle(const TreeNode* node) { return node && node->Tag().left(4) == IsleTag; }
bool isProduct(const TreeNode* node) { return node && node->Tag().left(7) == ProductTag; }
bool isCategory(const TreeNode* node) { return node && node->Tag().left(8) == CategoryTag; }

// An aisle's shopping order: the number after "Isle::" in its tag; the bare tag gives 1.
int isleOrderOf(const QString& tag) {
    // "Isle::" is six characters long, so the number starts at position 6: "Isle::12" gives 12,
    // and "Isle::2.5" rounds half to even to 2. The clamp keeps a huge typed order within int
    // before the conversion.
    if (tag.size() <= 6) return 1;
    const double value = vb::Val(tag.mid(6));
    return int(std::clamp(vb::RoundHalfEven(value), double(std::numeric_limits<int>::min()),
                          double(std::numeric_limits<int>::max())));
}

// Shows a loaded node: its ancestors are unfolded. The tree is scrolled once, after loading,
// instead of once per node.
void unfoldTo(TreeNode* node) {
    for (TreeNode* up = node->Parent(); up; up = up->Parent())
        if (!up->Expanded()) up->SetExpanded(true);
}

void comingSoon() {
    MsgBox(QStringLiteral("This feature will be added soon!"), vbInformation, QStringLiteral("Coming Soon"));
}

void isleAlreadyAdded() {
    MsgBox(QStringLiteral("That Isle has already been added."), vbInformation + vbOKOnly, QStringLiteral("Notice"));
}

void isleUnnamed() {
    MsgBox(QStringLiteral("An Isle needs a name: blanks alone are not one."), vbInformation + vbOKOnly,
           QStringLiteral("Notice"));
}

// Separates the tree's refusal of a repeated key from other failures, so that cmdAddIsle_Click can
// answer with a plain notice and not an error report. An exception of another type gives false.
bool keyNotUnique(const std::exception& e) {
    const auto* vbe = dynamic_cast<const VbError*>(&e);
    return vbe && vbe->number() == 35602;
}
}  // namespace

frmStoreIsleSetup::frmStoreIsleSetup(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmStoreIsleSetup"));
    setWindowTitle(QStringLiteral("Setup Store"));
    // Closing the window deletes it. Code that may run after a close has to go through shared()
    // and not keep a pointer of its own.
    setAttribute(Qt::WA_DeleteOnClose);

    // Nodes and list entries refer to these icons by key, so the names here must match those
    // passed to Nodes().Add and ListItems().Add.
    ilIcons = new ImageList(this);
    ilIcons->Add(QStringLiteral("Isle"), style()->standardIcon(QStyle::SP_DirIcon));
    ilIcons->Add(QStringLiteral("Item"), style()->standardIcon(QStyle::SP_FileIcon));
    ilIcons->Add(QStringLiteral("Product"), style()->standardIcon(QStyle::SP_FileDialogContentsView));
    ilCatIcons = new ImageList(this);
    ilCatIcons->Add(QStringLiteral("Category"), style()->standardIcon(QStyle::SP_FileIcon));

    auto* Picture1 = new QWidget(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setAutoFillBackground(true);
    Picture1->setBackgroundRole(QPalette::Base);
    auto* Image1 = new QLabel(Picture1);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setPixmap(style()->standardIcon(QStyle::SP_DirIcon).pixmap(32, 32));
    Label1 = new QLabel(QStringLiteral("Now you can setup what items are in which isles in the Store that you have "
                                       "entered. This will make it easier to organize shopping lists when they are "
                                       "finally printed."),
                        Picture1);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setWordWrap(true);
    auto* band = new QHBoxLayout(Picture1);
    band->addWidget(Image1);
    band->addWidget(Label1, 1);

    lblStoreName = new QLabel(QStringLiteral(" Store"), this);
    lblStoreName->setObjectName(QStringLiteral("lblStoreName"));
    QFont bold = lblStoreName->font();
    bold.setBold(true);
    lblStoreName->setFont(bold);

    tvIsleMap = new KeyedTree(this);
    tvIsleMap->setObjectName(QStringLiteral("tvIsleMap"));
    tvIsleMap->SetImageList(ilIcons);
    tvIsleMap->setAcceptDrops(true);
    tvIsleMap->setMinimumSize(260, 300);
    lvCategories = new KeyedList(this);
    lvCategories->setObjectName(QStringLiteral("lvCategories"));
    lvCategories->SetView(lvwReport);
    lvCategories->SetIcons(ilCatIcons);
    lvCategories->SetSmallIcons(ilCatIcons);
    lvCategories->SetMultiSelect(true);
    // Its one column has an empty heading: a blank bar above the list would say nothing.
    lvCategories->SetHideColumnHeaders(true);
    lvCategories->setMinimumSize(180, 300);

    auto label = [this](const QString& name, const QString& text) {
        auto* l = new QLabel(text, this);
        l->setObjectName(name);
        return l;
    };
    txtIsleCount = new QLineEdit(this);
    txtIsleCount->setObjectName(QStringLiteral("txtIsleCount"));
    txtIsleCount->setToolTip(QStringLiteral("Enter number of 'Standard' Isles"));
    txtIsleCount->setMaximumWidth(60);
    cboIsle = new QComboBox(this);
    cboIsle->setObjectName(QStringLiteral("cboIsle"));
    cboIsle->setEditable(true);
    cboIsle->setInsertPolicy(QComboBox::NoInsert);
    cboIsle->setCompleter(nullptr);
    cboIsle->setToolTip(QStringLiteral("Enetr or select Store Isle"));
    // Counting the aisles proposes the first standard name here: typing replaces it.
    SelectAll::ReplaceProposed(cboIsle);
    txtIsleOrder = new QLineEdit(QStringLiteral("0"), this);
    txtIsleOrder->setObjectName(QStringLiteral("txtIsleOrder"));
    SelectAll::ReplaceProposed(txtIsleOrder);  // the order the aisle's name proposes
    txtIsleOrder->setToolTip(QStringLiteral("Isle shopping order"));
    txtIsleOrder->setMaximumWidth(60);
    UpDown1 = new QSpinBox(this);
    UpDown1->setObjectName(QStringLiteral("UpDown1"));
    // Used as a pair of arrows: it rests at 0, the range allows one step either way, and the
    // handler below puts it back to 0 after each step.
    UpDown1->setRange(-1, 1);
    UpDown1->setFixedWidth(18);
    cboItemCategory = new QComboBox(this);
    cboItemCategory->setObjectName(QStringLiteral("cboItemCategory"));
    cboItemCategory->setEditable(true);
    cboItemCategory->setInsertPolicy(QComboBox::NoInsert);
    cboItemCategory->setCompleter(nullptr);
    cboItemCategory->setToolTip(QStringLiteral("Enter or Select Item Category"));
    auto button = [this](const QString& name, const QString& text, const QString& tip) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(name);
        if (!tip.isEmpty()) b->setToolTip(tip);
        // Without this, a focused button would take Enter for itself; Apply, made the default
        // below, is to keep it.
        b->setAutoDefault(false);
        return b;
    };
    cmdAddIsle = button(QStringLiteral("cmdAddIsle"), QStringLiteral("Add Isle"), QStringLiteral("Add Isle to List"));
    cmdAddIsle->setEnabled(false);
    cmdAddCategory =
        button(QStringLiteral("cmdAddCategory"), QStringLiteral("Add Category"), QStringLiteral("Add Item Category"));
    cmdAddCategory->setEnabled(false);
    cmdApply = button(QStringLiteral("cmdApply"), QStringLiteral("&Apply"), QString());
    cmdApply->setDefault(true);
    cmdSave = button(QStringLiteral("cmdSave"), QStringLiteral("&Save"), QString());
    cmdCancel = button(QStringLiteral("cmdCancel"), QStringLiteral("&Exit"), QString());
    cmdHelp = button(QStringLiteral("cmdHelp"), QStringLiteral("&Help"), QString());

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    // Timer1 scrolls the tree while a drag stays near its upper or lower edge. Timer2 waits for a
    // drag to rest: each DragOver restarts it, so it fires only after 1.5 seconds without one.
    Timer1->setInterval(200);
    Timer2 = new QTimer(this);
    Timer2->setObjectName(QStringLiteral("Timer2"));
    Timer2->setInterval(1500);

    mnuEditPopup = new QMenu(QStringLiteral("EditPopup"), this);
    mnuEditPopup->setObjectName(QStringLiteral("mnuEditPopup"));
    auto item = [this](const QString& name, const QString& caption) {
        QAction* a = mnuEditPopup->addAction(caption);
        a->setObjectName(name);
        return a;
    };
    mnuAddStoreIsle = item(QStringLiteral("mnuAddStoreIsle"), QStringLiteral("&Add Store Isle"));
    mnuRenameStoreIsle = item(QStringLiteral("mnuRenameStoreIsle"), QStringLiteral("&RenameStore Isle"));
    mnuDeleteStoreIsle = item(QStringLiteral("mnuDeleteStoreIsle"), QStringLiteral("&Delete Store Isle"));
    mnuEditPopup->addSeparator()->setObjectName(QStringLiteral("sep01"));
    mnuEditIsleContents = item(QStringLiteral("mnuEditIsleContents"), QStringLiteral("Edit Isle &Contents"));
    mnuClearIsleContents = item(QStringLiteral("mnuClearIsleContents"), QStringLiteral("Clea&r Isle"));
    mnuResetItemCategory = item(QStringLiteral("mnuResetItemCategory"), QStringLiteral("Reset Item Category"));
    mnuEditPopup->addSeparator()->setObjectName(QStringLiteral("sep02"));
    mnuItemPriceHistory = item(QStringLiteral("mnuItemPriceHistory"), QStringLiteral("Item &Price History"));
    mnuCheckItemCoupons = item(QStringLiteral("mnuCheckItemCoupons"), QStringLiteral("Chec&k for Coupons"));
    mnuEditPopup->addSeparator()->setObjectName(QStringLiteral("sep03"));
    mnuAddCategory = item(QStringLiteral("mnuAddCategory"), QStringLiteral("Add &Category"));

    mnuCategoryPopup = new QMenu(QStringLiteral("CategoryPopup"), this);
    mnuCategoryPopup->setObjectName(QStringLiteral("mnuCategoryPopup"));
    mnuAddToSelectedIsle = mnuCategoryPopup->addAction(QStringLiteral("Add to Selected &Isle"));
    mnuAddToSelectedIsle->setObjectName(QStringLiteral("mnuAddToSelectedIsle"));
    mnuAddToSelectedIsle->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_I));
    // The context limits the shortcut to the focus being inside the widget that holds the action,
    // which is the category list.
    mnuAddToSelectedIsle->setShortcutContext(Qt::WidgetWithChildrenShortcut);

    auto* fields = new QGridLayout;
    fields->addWidget(label(QStringLiteral("Label2"), QStringLiteral("Number of Isles")), 0, 0);
    fields->addWidget(txtIsleCount, 0, 1);
    fields->addWidget(label(QStringLiteral("Label3"), QStringLiteral("(Including counters and freezers)")), 0, 2, 1, 2);
    fields->addWidget(label(QStringLiteral("Label4"), QStringLiteral("Isle:")), 1, 0);
    fields->addWidget(cboIsle, 1, 1, 1, 2);
    fields->addWidget(cmdAddIsle, 1, 3);
    fields->addWidget(label(QStringLiteral("Label6"), QStringLiteral("Order:")), 2, 0);
    auto* order = new QHBoxLayout;
    order->addWidget(txtIsleOrder);
    order->addWidget(UpDown1);
    order->addWidget(label(QStringLiteral("Label7"), QStringLiteral("( Shopping order through the store )")));
    order->addStretch(1);
    fields->addLayout(order, 2, 1, 1, 3);
    fields->addWidget(label(QStringLiteral("Label5"), QStringLiteral("Category:")), 3, 0);
    fields->addWidget(cboItemCategory, 3, 1, 1, 2);
    fields->addWidget(cmdAddCategory, 3, 3);
    auto* views = new QHBoxLayout;
    views->addWidget(tvIsleMap, 3);
    views->addWidget(lvCategories, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdHelp);
    buttons->addStretch(1);
    buttons->addWidget(cmdApply);
    buttons->addWidget(cmdSave);
    buttons->addWidget(cmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Picture1);
    layout->addWidget(lblStoreName);
    layout->addLayout(views, 1);
    layout->addLayout(fields);
    layout->addLayout(buttons);

    connect(cboIsle, &QComboBox::editTextChanged, this, [this] { cboIsle_Change(); });
    // Picking the entry that is already shown does not change the text, so editTextChanged stays
    // silent; activated covers that case. The test of AutoCompleting keeps it from acting during a
    // completion.
    connect(cboIsle, &QComboBox::activated, this, [this] { if (!AutoCompleting) cboIsle_Change(); });
    connect(cboItemCategory, &QComboBox::editTextChanged, this, [this] { cboItemCategory_Change(); });
    connect(cboItemCategory, &QComboBox::activated, this, [this] { if (!AutoCompleting) cboItemCategory_Change(); });
    connect(txtIsleCount, &QLineEdit::textChanged, this, [this] { txtIsleCount_Change(); });
    // Checked as the focus leaves them, and before a button acts (by click, access key or Enter).
    Validation::Install(txtIsleCount, [this] {
        txtIsleCount_LostFocus();
        return true;
    });
    Validation::Install(cboIsle, [this] {
        cboIsle_LostFocus();
        return true;
    });
    // This check can refuse and so hold the focus; the two above return true in every case and
    // only use the moment to do their work.
    Validation::Install(txtIsleOrder, [this] { return txtIsleOrder_Validate(); });
    // Exit has to work even while the order box holds something that is not a number.
    Validation::SkipChecks(cmdCancel);
    connect(UpDown1, &QSpinBox::valueChanged, this, [this](int value) {
        // The reset to 0 is done with signals blocked, so it does not call this handler again.
        // Without the reset, the box would sit at its limit of 1 after one step up, and a second
        // step up would change nothing.
        UpDown1->blockSignals(true);
        UpDown1->setValue(0);
        UpDown1->blockSignals(false);
        if (value > 0) UpDown1_UpClick();
        if (value < 0) UpDown1_DownClick();
    });
    connect(cmdAddIsle, &QPushButton::clicked, this, [this] { cmdAddIsle_Click(); });
    connect(cmdAddCategory, &QPushButton::clicked, this, [this] { cmdAddCategory_Click(); });
    connect(cmdApply, &QPushButton::clicked, this, [this] { cmdApply_Click(); });
    connect(cmdSave, &QPushButton::clicked, this, [this] { cmdSave_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    connect(cmdHelp, &QPushButton::clicked, this, [this] { cmdHelp_Click(); });
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1_Timer(); });
    connect(Timer2, &QTimer::timeout, this, [this] { Timer2_Timer(); });
    connect(lvCategories, &KeyedList::MouseMove, this,
            [this](Qt::MouseButtons b, Qt::KeyboardModifiers, const QPoint&) { lvCategories_MouseMove(b); });
    connect(tvIsleMap, &KeyedTree::MouseMove, this,
            [this](Qt::MouseButtons b, Qt::KeyboardModifiers, const QPoint&) { tvIsleMap_MouseMove(b); });
    connect(tvIsleMap, &KeyedTree::MouseDown, this,
            [this](Qt::MouseButton, Qt::KeyboardModifiers, const QPoint& p) { tvIsleMap_MouseDown(p); });
    connect(tvIsleMap, &KeyedTree::MouseUp, this,
            [this](Qt::MouseButton b, Qt::KeyboardModifiers, const QPoint& p) { tvIsleMap_MouseUp(b, p); });
    connect(tvIsleMap, &KeyedTree::DragOver, this,
            [this](const DragPayload& d, const QPoint& p) { tvIsleMap_DragOver(d, p); });
    connect(tvIsleMap, &KeyedTree::DragDrop, this,
            [this](const DragPayload& d, const QPoint& p) { tvIsleMap_DragDrop(d, p); });
    connect(tvIsleMap, &KeyedTree::AfterLabelEdit, this,
            [this](TreeNode* n, const QString& old) { tvIsleMap_AfterLabelEdit(n, old); });
    connect(mnuAddStoreIsle, &QAction::triggered, this, [this] { mnuAddStoreIsle_Click(); });
    for (QAction* soon : {mnuRenameStoreIsle, mnuDeleteStoreIsle, mnuEditIsleContents, mnuClearIsleContents})
        connect(soon, &QAction::triggered, this, [this] { mnuComingSoon_Click(); });
    connect(mnuResetItemCategory, &QAction::triggered, this, [this] { mnuResetItemCategory_Click(); });
    connect(mnuItemPriceHistory, &QAction::triggered, this, [this] { mnuItemPriceHistory_Click(); });
    connect(mnuCheckItemCoupons, &QAction::triggered, this, [this] { mnuCheckItemCoupons_Click(); });
    connect(mnuAddCategory, &QAction::triggered, this, [this] { mnuAddCategory_Click(); });
    // The list's keyboard: Ctrl+I, or the Menu key and its popup, place the categories selected
    // there onto the node selected in the tree, as dragging them there does. Enter stays Apply.
    lvCategories->addAction(mnuAddToSelectedIsle);
    connect(mnuAddToSelectedIsle, &QAction::triggered, this, [this] { mnuAddToSelectedIsle_Click(); });
    connect(lvCategories->tree()->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { updateAddToSelectedIsle(); });
    connect(tvIsleMap, &QTreeWidget::itemSelectionChanged, this, [this] { updateAddToSelectedIsle(); });
    connect(lvCategories, &KeyedList::MouseUp, this, [this](Qt::MouseButton b, Qt::KeyboardModifiers, const QPoint& p) {
        // A right click with nothing selected opens no menu, as its one command works on the
        // selected entries.
        if (b != Qt::RightButton || lvCategories->SelectedItems().isEmpty()) return;
        updateAddToSelectedIsle();
        mnuCategoryPopup->popup(lvCategories->tree()->viewport()->mapToGlobal(p));
    });
    // Sets the action's first state, as no selection signal has come yet.
    updateAddToSelectedIsle();

    modWindowEffects::InstallKeyboardHook();
    resize(620, 600);
}

frmStoreIsleSetup::~frmStoreIsleSetup() {
    // The views die after this object: they tell it nothing more.
    for (QObject* view : {static_cast<QObject*>(tvIsleMap), static_cast<QObject*>(lvCategories),
                          static_cast<QObject*>(lvCategories->tree()->selectionModel())})
        view->disconnect(this);
    // The QPointer clears itself only when the base class destructors run, after this body.
    // Clearing it here keeps Instance from handing out a window that is being torn down.
    if (shared() == this) shared() = nullptr;
    modWindowEffects::RemoveKeyboardHook();
}

frmStoreIsleSetup* frmStoreIsleSetup::Instance() { return shared().data(); }

// There is one window for all stores. Asking for the store already shown just brings it to the
// front with its unsaved changes intact; another store is loaded into the same window, but only
// after MayLeave agrees. If the user declines, the old store stays.
void frmStoreIsleSetup::LoadStore(const QString& storeName) {
    frmStoreIsleSetup* window = shared();
    if (window) {
        // Open already: another store replaces the map shown, never under the old tree.
        if (storeName != window->EditedStore) {
            if (!window->MayLeave()) {
                window->raise();
                window->activateWindow();
                return;
            }
            window->Load(storeName);
        }
        window->raise();
        window->activateWindow();
        return;
    }
    window = new frmStoreIsleSetup(modMainWindow::Window());
    // Set before Load, which may show message boxes, so that Instance and LoadStore already find
    // this window meanwhile.
    shared() = window;
    window->Load(storeName);
    modWindowEffects::OpenForm(window, modWindowEffects::FormShow::Modeless, modMainWindow::Window());
}

void frmStoreIsleSetup::LoadStore(const QString& storeName, const QString& isleCountText) {
    LoadStore(storeName);
    // The user may have refused to leave another store's map, in which case the window still edits
    // that store and must not get this count. The text alone proposes no aisles;
    // txtIsleCount_LostFocus does that.
    if (frmStoreIsleSetup* window = shared(); window && window->EditedStore == storeName)
        window->txtIsleCount->setText(isleCountText);
}

// For a store the caller knows to be listed. Load sets m_storeListed from what it finds, so a
// store deleted just before would pass for one that was never listed. Setting it to true here
// makes the save refuse such a store.
void frmStoreIsleSetup::LoadListedStore(const QString& storeName) {
    LoadStore(storeName);
    if (frmStoreIsleSetup* window = shared(); window && window->EditedStore == storeName) window->m_storeListed = true;
}

void frmStoreIsleSetup::Clear() {
    // The timers work on the tree, so they are stopped before its nodes go.
    Timer1->stop();
    Timer2->stop();
    tvIsleMap->Nodes().Clear();
    lvCategories->ListItems().Clear();
    cboIsle->clear();
    cboItemCategory->clear();
    m_alternates.clear();
}

void frmStoreIsleSetup::Load(const QString& storeName) {
    EditedStore = storeName;
    Clear();
    lvCategories->ColumnHeaders().Clear();
    lvCategories->ColumnHeaders().Add(QString(), std::max(40, lvCategories->width() - modWindowEffects::PixelsFromTwips(30)));
    // The order of these loads matters. LoadIsleMap takes placed categories out of the list, so
    // the list must be full by then. It also makes an aisle's node when the aisle's name is not
    // yet in the box, so LoadNonMappedIsles, which puts further names there, has to come later;
    // otherwise those aisles would get no node. The alternates come last, since they look for
    // aisle nodes that exist.
    LoadItemCategories();
    LoadIsleMap();
    LoadNonMappedIsles();
    LoadAlternateMaps();
    {
        // A map can also be edited for a store that is not in the store list. The saving code
        // checks that the store still exists only when it was listed here.
        clsStore stores;
        m_storeListed = stores.Exists(storeName);
    }
    // Filling a box makes its first entry the text: both start empty.
    cboIsle->setCurrentIndex(-1);
    cboIsle->setEditText(QString());
    cboItemCategory->setCurrentIndex(-1);
    cboItemCategory->setEditText(QString());
    // Both flags are set at the end, so a freshly loaded map, also one reloaded from
    // StaleMapAnswered, can be left without a question.
    MapChanged = false;
    LastWriteOk = true;
}

// ---------------------------------------------------------------- loading

void frmStoreIsleSetup::addUnique(QComboBox* combo, const QString& text) {
    if (NameFind::InBox(combo, text) < 0) combo->addItem(text);
}

void frmStoreIsleSetup::removeListEntry(const QString& category) {
    // The category's own entry: the same name apart from letter case.
    const int count = lvCategories->ListItems().Count();
    // Items count from 1. The loop returns right after removing an entry, because count and the
    // positions behind it are out of date from then on.
    for (int i = 1; i <= count; ++i) {
        ListItem* entry = lvCategories->ListItems().Item(i);
        if (ado::SameName(entry->Text(), category)) {
            lvCategories->ListItems().Remove(entry);
            return;
        }
    }
}

void frmStoreIsleSetup::LoadItemCategories() {
    ErrorReport::Run(QStringLiteral("frmStoreIsleSetup.LoadItemCategories"), [&] {
        for (const auto& row : modAisleEditor::ItemCategories()) {
            // The combo box doubles as the record of names already seen: the first row of a name
            // goes into both box and list, and a later row of the same name leads to the question
            // below. If the answer is No, the duplicate stays in the database but is not shown.
            const int found = NameFind::InBox(cboItemCategory, row.name);
            if (found < 0) {
                cboItemCategory->addItem(row.name);
                // The prefix and suffix make a text key from the row's number: id 12 becomes
                // "CAT_12ID". The tree uses other forms for map rows ("12ID"), products
                // ("PRO12ID") and alternates ("ALT_12ID"), so equal numbers from different tables
                // do not clash.
                lvCategories->ListItems().Add(QStringLiteral("CAT_") + QString::number(row.id) + QStringLiteral("ID"),
                                              row.name, QStringLiteral("Category"), QStringLiteral("Category"));
                continue;
            }
            modGlobals::MsgResult = MsgBox(row.name + QStringLiteral(" appears to be a duplicate of another Category, ") +
                                               cboItemCategory->itemText(found) +
                                               QStringLiteral(". Do you want to delete the duplicate entry?"),
                                           vbYesNo + vbQuestion + vbDefaultButton2, QStringLiteral("Delete Duplicate"),
                                           modGlobals::Registry().HelpFile(), HelpTopic);
            if (modGlobals::MsgResult == vbYes) modAisleEditor::DeleteItemCategory(row.id);
        }
    });
    lvCategories->Refresh();
}

void frmStoreIsleSetup::LoadIsleMap() {
    // m_loaded starts again with each load. It is the record that later saves compare with, so it
    // must hold exactly the placements read below.
    m_loaded.clear();
    lblStoreName->setText(QStringLiteral(" Store: ") + EditedStore);
    // Drawing is off while the nodes are added, and it is switched on again after the guarded
    // part, so a reported failure does not leave the tree frozen.
    tvIsleMap->SetRedraw(false);
    ErrorReport::Run(QStringLiteral("frmStoreIsleSetup.LoadIsleMap"), [&] {
        const auto rows = modAisleEditor::StoreMap(EditedStore);
        // Read ahead of the products, because loadCategoryItems leaves out each product whose key
        // is in this set.
        m_alternates = modAisleEditor::AlternateKeys(EditedStore);
        // The products of every placed category in one read; should it fail, each category reads
        // its own and reports its own failure.
        std::optional<QHash<QString, QVector<modAisleEditor::Product>>> products;
        try {
            products = modAisleEditor::StoreCategoryProducts(EditedStore);
        } catch (const std::exception&) {
            // Read below, category by category.
        }
        // The list's entries by name, each keyed once: a placed category leaves the list.
        QHash<QString, QList<ListItem*>> listed;
        // Built once, so that a placement finds its list entry without another walk through the
        // list. A name can have several entries, and each is taken out of the hash as it is
        // removed from the list, so no removed entry is met again.
        for (int i = 1; i <= lvCategories->ListItems().Count(); ++i) {
            ListItem* entry = lvCategories->ListItems().Item(i);
            listed[ado::NameKey(entry->Text())] << entry;
        }
        for (const auto& row : rows) {
            // The first row of an aisle makes its node, and that row's order goes into the tag.
            // With the rows Dairy/Milk and Dairy/Cheese, the first adds the node Dairy and Milk
            // under it, the second only Cheese. The node's key is the aisle's name, by which the
            // category below finds its parent.
            if (NameFind::InBox(cboIsle, row.isle) < 0) {
                cboIsle->addItem(row.isle);
                addIsleNode(row.isle, row.isle, QStringLiteral("Isle::") + QString::number(row.order), true, false);
            }
            ++NodeCount;
            m_loaded << QStringList{row.isle, row.category};
            const QString key = QString::number(row.id) + QStringLiteral("ID");
            TreeNode* node = tvIsleMap->Nodes().Add(row.isle, tvwChild, key, row.category, QStringLiteral("Item"));
            node->SetTag(CategoryTag);
            node->SetForeColor(Black);
            node->SetSorted(true);
            unfoldTo(node);
            // A category placed in two aisles finds its entry at the first row; at the second the
            // hash has none left and nothing is removed.
            if (auto entries = listed.find(ado::NameKey(row.category)); entries != listed.end() && !entries->isEmpty())
                lvCategories->ListItems().Remove(entries->takeFirst());
            // With the batch at hand, products are looked up by the folded category name, and a
            // category without products gives an empty list. Without it, LoadCategoryItems queries
            // this category alone.
            if (products)
                loadCategoryItems(tvIsleMap, key, [&] { return products->value(vb::FoldAscii(row.category)); });
            else
                LoadCategoryItems(tvIsleMap, key, row.category);
        }
    });
    tvIsleMap->SetRedraw(true);
}

// Adds a top-level aisle node. Key and text are separate because an aisle added from the menu
// starts with the prompt as its text. A key that is already in the tree makes Add throw, which
// cmdAddIsle_Click relies on to notice a repeated aisle.
TreeNode* frmStoreIsleSetup::addIsleNode(const QString& key, const QString& text, const QString& tag, bool sorted,
                                         bool scroll) {
    TreeNode* node = tvIsleMap->Nodes().Add(nullptr, tvwLast, key, text, QStringLiteral("Isle"));
    node->SetTag(tag);
    node->SetForeColor(Black);
    node->SetBold(true);
    node->SetSorted(sorted);
    if (scroll) node->EnsureVisible();
    return node;
}

void frmStoreIsleSetup::LoadCategoryItems(KeyedTree* tree, const QString& parentKey, const QString& category) {
    // The query is passed on unrun, so it runs inside the guarded part of loadCategoryItems and a
    // failure is reported there.
    loadCategoryItems(tree, parentKey, [&] { return modAisleEditor::CategoryProducts(category); });
}

// Puts a category's products under the node named by parentKey. The read callback hides where they
// come from: the batch that LoadIsleMap has read, or a query for this category. One that throws is
// reported here, so the caller can go on with the next category.
void frmStoreIsleSetup::loadCategoryItems(KeyedTree* tree, const QString& parentKey,
                                          const std::function<QVector<modAisleEditor::Product>()>& read) {
    ErrorReport::Run(QStringLiteral("frmStoreIsleSetup.LoadCategoryItems"), [&] {
        for (const auto& product : read()) {
            // A product placed apart shows under its own aisle instead.
            if (m_alternates.contains(modAisleEditor::ProductKey(product.name, product.manufacturer))) continue;
            ++NodeCount;
            TreeNode* node = tree->Nodes().Add(parentKey, tvwChild,
                                               QStringLiteral("PRO") + QString::number(product.id) + QStringLiteral("ID"),
                                               product.name, QStringLiteral("Product"), QStringLiteral("Product"));
            // Name and manufacturer travel in the tag, as the node's text holds the name alone.
            // "Product::Rice::Mill" splits at "::" into Product, Rice and Mill, and the menu and
            // drop handlers read pieces 1 and 2.
            node->SetTag(QStringLiteral("Product::") + product.name + QStringLiteral("::") + product.manufacturer);
            node->SetForeColor(Grey);
        }
    });
}

void frmStoreIsleSetup::LoadNonMappedIsles() {
    ErrorReport::Run(QStringLiteral("frmStoreIsleSetup.LoadNonMappedIsles"), [&] {
        // Adds aisle names beyond this store's own map; those the map has already put into the box
        // are skipped.
        for (const QString& isle : modAisleEditor::AllIsleNames()) addUnique(cboIsle, isle);
    });
}

void frmStoreIsleSetup::LoadAlternateMaps() {
    tvIsleMap->SetRedraw(false);
    ErrorReport::Run(QStringLiteral("frmStoreIsleSetup.LoadAlternateMaps"), [&] {
        for (const auto& row : modAisleEditor::StoreAlternates(EditedStore)) {
            ++NodeCount;
            // An aisle that holds only products placed apart still shows.
            if (!tvIsleMap->Nodes().Exists(row.isle))
                addIsleNode(row.isle, row.isle, QStringLiteral("Isle::") + QString::number(row.order), true, false);
            TreeNode* node = tvIsleMap->Nodes().Add(row.isle, tvwChild,
                                                    QStringLiteral("ALT_") + QString::number(row.id) + QStringLiteral("ID"),
                                                    row.itemName, QStringLiteral("Product"));
            // The extra piece comes last, so name and manufacturer stay at positions 1 and 2, as
            // in an ordinary product's tag.
            node->SetTag(QStringLiteral("Product::") + row.itemName + QStringLiteral("::") + row.manufacturer +
                         QStringLiteral("::Alternate"));
            node->SetForeColor(Grey);
            node->SetSorted(true);
            unfoldTo(node);
        }
    });
    tvIsleMap->SetRedraw(true);
}

// ---------------------------------------------------------------- saving and leaving

QList<QStringList> frmStoreIsleSetup::shownPlacements() const {
    // Lists the placements as the tree shows them now, each as aisle text and category text in
    // that order, the same form as m_loaded. Aisle and product nodes carry other tags and are
    // passed over, so an aisle without categories adds nothing and is not saved by itself.
    QList<QStringList> rows;
    const int count = tvIsleMap->Nodes().Count();
    for (int i = 1; i <= count; ++i) {
        TreeNode* node = tvIsleMap->Nodes().Item(i);
        if (node->Tag() == CategoryTag && node->Parent()) rows << QStringList{node->Parent()->Text(), node->Text()};
    }
    return rows;
}

// Decides whether a save may go ahead when the database has changed since the map was loaded. True
// lets it go ahead, with keep holding placements that were removed elsewhere and are to be written
// again. False means that the store is gone, the read failed, or the user answered No or Cancel.
bool frmStoreIsleSetup::StaleMapAnswered(QList<QStringList>& keep) {
    // Gone since the map was shown: said before any question of the map.
    if (m_storeListed && !clsStore().StillStored(EditedStore)) return false;
    QList<QStringList> stored;
    const bool read = ErrorReport::Run(QStringLiteral("frmStoreIsleSetup.SaveIsleMap"), false, [&] {
        for (const auto& row : modAisleEditor::StoreMap(EditedStore)) stored << QStringList{row.isle, row.category};
        return true;
    });
    if (!read) return false;
    // What this window loaded, still shows, and the database no longer holds.
    const QList<QStringList> shown = shownPlacements();
    // The two inner differences leave the loaded placements that are still shown; taking away the
    // stored ones gives those that vanished elsewhere. With A, B, C loaded, A, B, D shown and only
    // A stored: the innermost gives C, the next A and B, the outer one B. C was removed in this
    // window and D is new here, so neither is asked about.
    const QList<QStringList> gone = RowChanges::Difference(
        RowChanges::Difference(m_loaded, RowChanges::Difference(m_loaded, shown, RowChanges::Texts::Names),
                               RowChanges::Texts::Names),
        stored, RowChanges::Texts::Names);
    if (gone.isEmpty()) return true;
    QStringList names;
    for (const QStringList& row : gone) names << row[1] + QStringLiteral(" (") + row[0] + QLatin1Char(')');
    modGlobals::MsgResult =
        MsgBox(QStringLiteral("Since this map was opened, another window or program moved or removed these "
                              "categories in the map of ") +
                   EditedStore + QStringLiteral(": ") + names.join(QStringLiteral(", ")) +
                   QStringLiteral(".\n\nYes: save your map with them where this window shows them.\nNo: show the map "
                                  "as it is now (your changes here are dropped).\nCancel: go back without saving."),
               vbYesNoCancel + vbExclamation + vbDefaultButton3, QStringLiteral("Map Changed"));
    // After No the window shows the stored map, and the next line still returns false: the tree
    // has just been replaced, so there is nothing of the old one to save. Cancel is the default
    // answer and changes nothing.
    if (modGlobals::MsgResult == vbNo) Load(EditedStore);
    if (modGlobals::MsgResult != vbYes) return false;
    keep = gone;
    return true;
}

// Writes the placements that were made in this window and returns whether the save ran through.
// The order is: settle conflicts with the database, work out what is new, write it in one
// transaction, then bring m_loaded up to date so that the next save starts from there.
bool frmStoreIsleSetup::SaveIsleMap() {
    QList<QStringList> keep;
    if (!StaleMapAnswered(keep)) return false;
    // Begins only after the question above, so the user does not answer it under a wait cursor.
    WaitCursor wait;
    // Only placements made in this window (and those the user chose to keep) are written:
    // a placement made or removed elsewhere meanwhile stays as it is.
    QList<QStringList> pending = RowChanges::Difference(shownPlacements(), m_loaded, RowChanges::Texts::Names) + keep;
    // Example: with A and B loaded, A, B and D shown and B kept by the user's answer, the set
    // holds D and B; A is left alone.
    const RowChanges::RowSet toWrite(pending, RowChanges::Texts::Names);
    QList<QStringList> written;
    // Thrown to leave the transaction's lambda before a placement is written, and caught by its
    // own type, so a vanished store is told to the user differently from a database error.
    struct StoreGone {};
    bool gone = false;
    const bool done = ErrorReport::Run(QStringLiteral("frmStoreIsleSetup.SaveIsleMap"), false, [&] {
        clsIsleMap map;
        const int count = tvIsleMap->Nodes().Count();
        // One commit for the whole save, not one per placement.
        try {
            modAisleEditor::InOneTransaction([&] {
                // Gone by now (after the question, or by another program): placements of no
                // store would wait for any store later given the name. Checked under the write
                // lock of the writes.
                if (m_storeListed && !modAisleEditor::StoreStored(EditedStore)) throw StoreGone{};
                for (int i = 1; i <= count; ++i) {
                    TreeNode* node = tvIsleMap->Nodes().Item(i);
                    // Only category nodes below another node are placements; products and aisles
                    // are passed over.
                    if (node->Tag() != CategoryTag || !node->Parent()) continue;
                    TreeNode* isle = node->Parent();
                    const QStringList placement{isle->Text(), node->Text()};
                    if (!toWrite.Holds(placement)) continue;
                    // The placement may have been stored by another window or program since the
                    // load. It then needs no second row, but counts as written so that m_loaded
                    // takes it in.
                    if (map.IsMapped(EditedStore, node->Text(), isle->Text())) {
                        written << placement;
                        continue;
                    }
                    map.setStore(EditedStore);
                    map.setIsle(isle->Text());
                    map.setItemCategory(node->Text());
                    // The aisle's walking order is stored with the placement, read from the
                    // parent's tag: "Isle::3" gives 3.
                    if (isIsle(isle)) map.setIsleOrder(isleOrderOf(isle->Tag()));
                    // Set before the write and withdrawn if the write is refused. MayLeave looks
                    // at this flag besides MapChanged, so a refused last write still leads to the
                    // question on leaving.
                    LastWriteOk = true;
                    if (map.WriteNew()) written << placement;
                    else LastWriteOk = false;
                }
                map.CloseDB();
            });
        } catch (const StoreGone&) {
            gone = true;  // told once the write lock is given back
            return false;
        }
        return true;
    });
    if (gone) modStalePick::SayNothingChanged(QStringLiteral("store"), EditedStore);
    // Only a save that ran to its end moves m_loaded forward. After a failure the same placements
    // still differ from it and are tried again by the next save.
    if (done) {
        MapChanged = false;
        // A placement the walking-order rule refused is tried again by the next save.
        m_loaded += RowChanges::Difference(written, m_loaded, RowChanges::Texts::Names);
    }
    return done;
}

void frmStoreIsleSetup::cmdApply_Click() { SaveIsleMap(); }

void frmStoreIsleSetup::cmdSave_Click() {
    // Entries left in the list are categories without an aisle. Leaving them is allowed, but it
    // has to be confirmed, and the default answer is No.
    if (lvCategories->ListItems().Count() > 0) {
        modGlobals::MsgResult =
            MsgBox(QStringLiteral("Do you wish to exit before all of the Categories have been mapped for ") + EditedStore +
                       QStringLiteral("?"),
                   vbYesNo + vbQuestion + vbDefaultButton2, QStringLiteral("Quit?"));
        if (modGlobals::MsgResult == vbNo) return;
    }
    SaveIsleMap();
    m_closing = true;
    modWindowEffects::CloseForm(this);
}

// The common question before unsaved work is dropped, used by Exit, by the title-bar close and by
// LoadStore when it changes the store. It asks nothing when there is no change and the last write
// succeeded.
bool frmStoreIsleSetup::MayLeave() {
    if (LastWriteOk && !MapChanged) return true;
    modGlobals::MsgResult = MsgBox(QStringLiteral("The Current mapping has not been Saved. Do you want to exit?"),
                                   vbYesNo + vbQuestion + vbDefaultButton2, QStringLiteral("Exit"));
    return modGlobals::MsgResult == vbYes;
}

void frmStoreIsleSetup::cmdCancel_Click() {
    if (!MayLeave()) return;
    m_closing = true;
    modWindowEffects::CloseForm(this);
}

void frmStoreIsleSetup::closeEvent(QCloseEvent* e) {
    // The title-bar close asks as Exit does; Save and Exit have asked already.
    if (!m_closing && !MayLeave()) {
        e->ignore();
        return;
    }
    m_closing = false;
    QDialog::closeEvent(e);
}

void frmStoreIsleSetup::cmdHelp_Click() { modHelp::ShowHelpTopic(HelpTopic, this); }

// ---------------------------------------------------------------- count and order boxes

QString frmStoreIsleSetup::StandardIsleName(qint64 number) {
    // Pads the number with blanks so that names sorted as text follow the numbers. 7 gives "Isle"
    // and three blanks before the 7, 12 gives two blanks and 100 one, so all three are eight
    // characters long. Above 999 the names grow longer and this no longer holds.
    if (number >= 100) return QStringLiteral("Isle ") + QString::number(number);
    return QStringLiteral("Isle ") + (number < 10 ? QStringLiteral(" ") : QString()) + QStringLiteral(" ") +
           QString::number(number);
}

void frmStoreIsleSetup::txtIsleCount_Change() {
    const QString text = txtIsleCount->text();
    // An empty box is accepted, so deleting the old count in order to type a new one brings no
    // message.
    if (text.isEmpty() || vb::IsNumeric(text)) return;
    MsgBox(QStringLiteral("This Count must be a numeric value!"), vbExclamation + vbOKOnly, QStringLiteral("Notice"));
    // Signals are blocked because clearing the box would otherwise call this handler again.
    txtIsleCount->blockSignals(true);
    txtIsleCount->clear();
    txtIsleCount->blockSignals(false);
    txtIsleCount->setFocus();
}

void frmStoreIsleSetup::txtIsleCount_LostFocus() {
    const QString text = txtIsleCount->text();
    // An empty or non-numeric count proposes no names and leaves the box of aisles as it is.
    if (!vb::IsNumeric(text)) return;
    // The count is rounded half to even: "12.5" proposes 12 aisles. The limit is applied to the
    // double before the conversion, so a very large number cannot overflow it, and zero or a
    // negative count gives a loop that does not run.
    const double n = vb::RoundHalfEven(vb::Val(text));
    // More aisles than anyone walks would only flood the box.
    const qint64 last = qint64(std::min(n, 9999.0));
    // Names already in the box are not added again, so leaving the count box twice with 3 in it
    // still gives three standard names, and raising it to 5 adds two more.
    for (qint64 i = 1; i <= last; ++i) addUnique(cboIsle, StandardIsleName(i));
}

bool frmStoreIsleSetup::txtIsleOrder_Validate() {
    // A blank order is turned into 1 and accepted; it is not refused as a wrong entry would be.
    if (vb::Trim(txtIsleOrder->text()).isEmpty()) txtIsleOrder->setText(QStringLiteral("1"));
    if (vb::IsNumeric(txtIsleOrder->text())) return true;
    MsgBox(QStringLiteral("The Isle Order must be a numeric value, Please re-enter."), vbInformation + vbOKOnly,
           QStringLiteral("Notice"));
    return false;
}

void frmStoreIsleSetup::UpDown1_UpClick() {
    // The cast cuts off a fraction before the step, so "2.7" becomes 2 and then 3.
    txtIsleOrder->setText(QString::number(qint64(vb::Val(txtIsleOrder->text())) + 1));
}

void frmStoreIsleSetup::UpDown1_DownClick() {
    const qint64 value = qint64(vb::Val(txtIsleOrder->text())) - 1;
    // The lowest order the arrows reach is 1: 2 goes to 1, but from 1 the result would be 0, and
    // the box stays as it is.
    if (value > 0) txtIsleOrder->setText(QString::number(value));
}

// Proposes a shopping order from the aisle's name. The text is split at each blank and the second
// piece is taken if it is a number: "Isle 12" gives "Isle" and "12", so the order becomes 12. A
// name that does not begin with "Isle", in just that spelling, leaves the order alone.
void frmStoreIsleSetup::cboIsle_LostFocus() {
    const QString text = cboIsle->currentText();
    if (!text.startsWith(QStringLiteral("Isle"))) return;
    const QStringList pieces = text.split(QLatin1Char(' '));
    if (pieces.size() > 1 && vb::IsNumeric(pieces[1])) txtIsleOrder->setText(pieces[1]);
}

// ---------------------------------------------------------------- combos and buttons

void frmStoreIsleSetup::comboChange(QComboBox* combo, QPushButton* button) {
    // Serves both boxes, which share the one flag. Completion edits the box's text and so raises
    // the change signal again; without the flag, that inner call would start another completion.
    if (AutoCompleting) return;
    if (!combo->currentText().isEmpty() && modGlobals::Registry().ComboAutoComplete()) {
        AutoCompleting = true;
        bool closeFirst = true;
        modWindowEffects::AutoCompleteCombo(combo, closeFirst);
        AutoCompleting = false;
    }
    // Blanks alone name nothing to add.
    button->setEnabled(!modVerify::TypedName(combo->currentText()).isEmpty());
}

void frmStoreIsleSetup::cboIsle_Change() { comboChange(cboIsle, cmdAddIsle); }
void frmStoreIsleSetup::cboItemCategory_Change() { comboChange(cboItemCategory, cmdAddCategory); }

// Adds the typed aisle to the tree and, if a category is typed as well, puts it under that aisle.
// The placement is not stored here, it waits for SaveIsleMap; a category that is new to the
// database, however, is written at once.
void frmStoreIsleSetup::cmdAddIsle_Click() {
    // Blanks around the label are not part of the aisle's name: "Other " is the aisle "Other".
    const QString isleText = modVerify::TypedName(cboIsle->currentText());
    const QString categoryText = modVerify::TypedName(cboItemCategory->currentText());
    if (isleText.isEmpty()) {
        isleUnnamed();
        cmdAddIsle->setEnabled(false);
        return;
    }
    try {
        ++NodeCount;
        const QString order = vb::Trim(txtIsleOrder->text());
        // A blank or non-numeric order gives "Isle::1", an order of 3 gives "Isle::3". isleOrderOf
        // turns the text behind "::" back into a number at save time.
        const QString tag = QStringLiteral("Isle::") + ((order.isEmpty() || !vb::IsNumeric(order)) ? QStringLiteral("1")
                                                                                                   : txtIsleOrder->text());
        // An aisle whose key is already in the tree makes this throw before the boxes are touched,
        // so the user's entries stay for correction.
        addIsleNode(isleText, isleText, tag, true);
        cmdAddIsle->setEnabled(false);
        if (!vb::Trim(categoryText).isEmpty()) {
            ++NodeCount;
            TreeNode* node = tvIsleMap->Nodes().Add(isleText, tvwChild, categoryText, categoryText, QStringLiteral("Item"));
            node->SetTag(CategoryTag);
            node->SetForeColor(Grey);
            node->SetSorted(true);
            node->EnsureVisible();
        }
        // The aisle is in the tree now, so its name leaves the box of aisles to choose from.
        if (const int at = NameFind::InBox(cboIsle, isleText); at >= 0) cboIsle->removeItem(at);
        // A category unknown to the database is stored there. A known one may still stand in the
        // list of unplaced categories, and it leaves that list because it has a place now.
        if (!categoryText.isEmpty()) {
            clsItemCategory categories;
            if (!categories.Exists(categoryText))
                categories.WriteNew(categoryText);
            else
                removeListEntry(categoryText);
        }
        cboIsle->setEditText(QString());
        // A count of 0 makes txtIsleCount_LostFocus propose no further names.
        txtIsleCount->setText(QStringLiteral("0"));
        cboItemCategory->setEditText(QString());
        cboIsle->setFocus();
    } catch (const std::exception& e) {
        if (keyNotUnique(e))
            isleAlreadyAdded();
        else
            ErrorReport::Show(e, QStringLiteral("frmStoreIsleSetup.cmdAddIsle_Click"));
    }
}

// Stores a new category without placing it: after a Yes it is written at once and appears in the
// box and in the list, from where it can be put into an aisle. Any other answer returns early, and
// the typed name stays in the box.
void frmStoreIsleSetup::cmdAddCategory_Click() {
    const QString text = modVerify::TypedName(cboItemCategory->currentText());
    ErrorReport::Run(QStringLiteral("frmStoreIsleSetup.cmdAddCategory_Click"), [&] {
        clsItemCategory categories;
        if (!vb::Trim(text).isEmpty() && !categories.Exists(text)) {
            modGlobals::MsgResult = MsgBox(QStringLiteral("Would to like to add ") + text +
                                               QStringLiteral(" to the list of Categories?"),
                                           vbYesNo + vbQuestion, QStringLiteral("Add to Categories"));
            if (modGlobals::MsgResult != vbYes) return;
            const qint64 id = categories.WriteNew(text);
            cboItemCategory->addItem(text);
            lvCategories->ListItems().Add(QStringLiteral("CAT_") + QString::number(id) + QStringLiteral("ID"), text,
                                          QStringLiteral("Category"), QStringLiteral("Category"));
        } else {
            MsgBox(QStringLiteral("The Category, ") + text + QStringLiteral(", already exists."), vbInformation + vbOKOnly,
                   QStringLiteral("Notice"));
        }
        cboItemCategory->setEditText(QString());
        cmdAddCategory->setEnabled(false);
    });
}

// ---------------------------------------------------------------- dragging

void frmStoreIsleSetup::lvCategories_MouseMove(Qt::MouseButtons buttons) {
    // An exact comparison: the drag starts with the left button alone, not while another one is
    // held as well.
    if (buttons != Qt::LeftButton) return;
    ListItem* entry = lvCategories->SelectedItem();
    if (!entry) return;
    DragFromTree = false;
    lvCategories->StartDrag(entry);
}

void frmStoreIsleSetup::tvIsleMap_MouseMove(Qt::MouseButtons buttons) {
    // A plain move over the tree is no drag, so an unfolding still pending from an earlier drag is
    // called off.
    Timer2->stop();
    if (buttons != Qt::LeftButton) return;
    TreeNode* node = tvIsleMap->SelectedItem();
    if (!node) return;
    DragFromTree = true;
    tvIsleMap->StartDrag(node);
}

void frmStoreIsleSetup::tvIsleMap_DragOver(const DragPayload& payload, const QPoint& pos) {
    // Drags that come from a window of another name are ignored, here and again at the drop.
    if (payload.window != objectName()) return;
    tvIsleMap->SetDropHighlight(tvIsleMap->HitTest(pos));
    // Kept for Timer1, which has to find the node under the pointer again after the tree has
    // scrolled while the pointer stood still.
    LastDragX = pos.x();
    LastDragY = pos.y();
    const int height = tvIsleMap->viewport()->height();
    // The zones that scroll are the top 100 twips and the bottom 200 twips of the view. If 200
    // twips come to 13 pixels in a view 300 pixels high, the lower zone covers 288 to 299.
    // Anywhere else the scrolling stops.
    if (pos.y() > 0 && pos.y() < modWindowEffects::PixelsFromTwips(100)) {
        ScrollDirection = -1;
        Timer1->start();
    } else if (pos.y() > height - modWindowEffects::PixelsFromTwips(200) && pos.y() < height) {
        ScrollDirection = 1;
        Timer1->start();
    } else {
        Timer1->stop();
    }
    Timer2->start();
}

void frmStoreIsleSetup::Timer1_Timer() {
    // The tree moves under a pointer that may be at rest, so the highlight is worked out anew from
    // the last position at each tick.
    tvIsleMap->SetDropHighlight(tvIsleMap->HitTest(QPoint(int(LastDragX), int(LastDragY))));
    QScrollBar* bar = tvIsleMap->verticalScrollBar();
    bar->triggerAction(ScrollDirection == -1 ? QAbstractSlider::SliderSingleStepSub : QAbstractSlider::SliderSingleStepAdd);
}

void frmStoreIsleSetup::Timer2_Timer() {
    TreeNode* node = tvIsleMap->DropHighlight();
    // Brings the first child of the highlighted node into view, so a drag resting on a folded node
    // can go on to what it holds.
    if (node && node->Child()) node->Child()->EnsureVisible();
}

// Handles two kinds of drop. Entries from the category list are handed to PlaceSelectedCategories
// and wait for a save. A product dragged within the tree gets an alternate aisle for this store,
// which is written to the database during the drop itself.
void frmStoreIsleSetup::tvIsleMap_DragDrop(const DragPayload& payload, const QPoint& pos) {
    // The drag is over, so scrolling, unfolding and highlight are ended before any of the returns
    // below.
    Timer1->stop();
    Timer2->stop();
    tvIsleMap->SetDropHighlight(nullptr);
    if (payload.window != objectName()) return;
    DragFromTree = payload.source == tvIsleMap->objectName();
    if (tvIsleMap->Nodes().Count() == 0) return;
    TreeNode* target = tvIsleMap->HitTest(pos);
    if (!DragFromTree) {
        PlaceSelectedCategories(target);
        return;
    }
    // The payload's key names the dragged node; the selection stands in if that key is no longer
    // in the tree.
    TreeNode* dragged = tvIsleMap->Nodes().TryItem(payload.key);
    if (!dragged) dragged = tvIsleMap->SelectedItem();
    // Only a product dropped on an aisle counts. The last test refuses a product that hangs
    // directly below that aisle. One inside a category of the same aisle has the category as its
    // parent and is let through.
    if (!isIsle(target) || !isProduct(dragged) || dragged->Parent() == target) return;
    // "Product::Rice::Mill" gives Rice as piece 1 and Mill as piece 2. value() returns an empty
    // text for a missing piece, where an index past the end would be an error.
    const QStringList pieces = dragged->Tag().split(QStringLiteral("::"));
    const QString name = pieces.value(1);
    const QString manufacturer = pieces.value(2);
    modGlobals::MsgResult = MsgBox(QStringLiteral("Do you wish to create a Alternate Isle mapping for ") + manufacturer +
                                       QStringLiteral("'s ") + name + QStringLiteral("?"),
                                   vbYesNo + vbQuestion + vbMsgBoxHelpButton, QStringLiteral("Create Alternate Mapping"),
                                   modGlobals::Registry().HelpFile(), 1145);
    if (modGlobals::MsgResult != vbYes) return;
    clsAlterIsleMap alternate;
    alternate.setItemManufacturer(manufacturer);
    alternate.setItemName(name);
    alternate.setStoreName(EditedStore);
    alternate.setStoreIsle(target->Text());
    alternate.setStoreIsleOrder(isleOrderOf(target->Tag()));
    bool written = false;
    try {
        // An alternate already stored for the product is replaced only after a second question;
        // otherwise a new row is written.
        if (alternate.AlternateMapExists()) {
            modGlobals::MsgResult = MsgBox(QStringLiteral("That Alternate mapping already exists. Do you wish to change it?"),
                                           vbYesNo + vbQuestion, QStringLiteral("Change"));
            if (modGlobals::MsgResult != vbYes) return;
            written = alternate.ReplaceAlterMap();
        } else {
            written = alternate.WriteNew();
        }
        // The tree changes only after the database has taken the row. The new node is added before
        // the dragged one is removed, so if adding it throws, the product is still shown in its
        // old place.
        if (written) {
            const QString key = QStringLiteral("ALT_") + QString::number(alternate.AltMapID()) + QStringLiteral("ID");
            ++NodeCount;
            TreeNode* node = tvIsleMap->Nodes().Add(target, tvwChild, key, name, QStringLiteral("Item"));
            node->SetTag(QStringLiteral("Product::") + name + QStringLiteral("::") + manufacturer +
                         QStringLiteral("::Alternate"));
            node->SetForeColor(Black);
            node->SetSorted(true);
            node->EnsureVisible();
            // From now on loadCategoryItems leaves this product out when its category is placed,
            // so it does not appear a second time.
            m_alternates.insert(modAisleEditor::ProductKey(name, manufacturer));
            tvIsleMap->Nodes().Remove(dragged);
        }
    } catch (const std::exception&) {
        // The drop reports nothing; the tree shows what the table holds.
    }
    alternate.CloseDB();
}

// The common end of a drop from the list and of the menu command. Without a target nothing
// happens; a target that is not an aisle brings a notice and leaves the list as it was.
void frmStoreIsleSetup::PlaceSelectedCategories(TreeNode* target) {
    if (tvIsleMap->Nodes().Count() == 0 || !target) return;
    if (isIsle(target)) {
        AddSelectedCategories(target);
    } else {
        ListItem* entry = lvCategories->SelectedItem();
        MsgBox(QStringLiteral("The Category, ") + (entry ? entry->Text() : QString()) +
                   QStringLiteral(", can only be added to an Isle, not another Category."),
               vbInformation + vbOKOnly, QStringLiteral("Notice"));
    }
}

void frmStoreIsleSetup::mnuAddToSelectedIsle_Click() {
    if (lvCategories->SelectedItems().isEmpty()) return;
    PlaceSelectedCategories(tvIsleMap->SelectedItem());
}

void frmStoreIsleSetup::updateAddToSelectedIsle() {
    // Any selected node enables the command, not just an aisle; PlaceSelectedCategories then
    // explains why another kind of node cannot take a category.
    mnuAddToSelectedIsle->setEnabled(!lvCategories->SelectedItems().isEmpty() && tvIsleMap->SelectedItem());
}

void frmStoreIsleSetup::AddSelectedCategories(TreeNode* target) {
    if (!target) return;
    // Marked as unsaved before the first node is added, so MayLeave asks until a save has gone
    // through.
    MapChanged = true;
    LastWriteOk = false;
    for (ListItem* entry : lvCategories->SelectedItems()) {
        // The list key gets another "ID" in the tree: "CAT_12ID" becomes "CAT_12IDID". That sets
        // it apart from the node that mnuAddCategory_Click makes with the plain list form.
        const QString key = entry->Key() + QStringLiteral("ID");
        const QString text = entry->Text();
        ++NodeCount;
        try {
            TreeNode* node = tvIsleMap->Nodes().Add(target, tvwChild, key, text, QStringLiteral("Item"));
            node->SetForeColor(Black);
            node->SetTag(CategoryTag);
            node->EnsureVisible();
            // The products follow under the new node, and only then does the entry leave the list,
            // since its key and text are needed up to here.
            LoadCategoryItems(tvIsleMap, key, text);
            lvCategories->ListItems().Remove(entry);
        } catch (const std::exception&) {
            // A key already in the tree: the entry stays in the list.
        }
    }
}

// ---------------------------------------------------------------- mouse and popup

void frmStoreIsleSetup::tvIsleMap_MouseDown(const QPoint& pos) {
    // Any button selects the node under the pointer, so a right click opens the popup for the node
    // it hit. A click on empty space keeps the earlier selection.
    if (TreeNode* node = tvIsleMap->HitTest(pos)) tvIsleMap->SetSelectedItem(node);
    tvIsleMap->SetDropHighlight(nullptr);
}

// Sets the popup's commands to fit the kind of the selected node: aisle commands for aisles, price
// history and coupons for products, adding a category for categories. Resetting is open to
// everything but aisles, and its handler checks further. With no selection the states stay as they
// were, and the popup is not shown then.
void frmStoreIsleSetup::PreparePopup() {
    TreeNode* node = tvIsleMap->SelectedItem();
    if (tvIsleMap->Nodes().Count() == 0 || !node) return;
    const bool isle = isIsle(node);
    mnuAddStoreIsle->setEnabled(true);
    for (QAction* a : {mnuRenameStoreIsle, mnuDeleteStoreIsle, mnuEditIsleContents, mnuClearIsleContents})
        a->setEnabled(isle);
    mnuResetItemCategory->setEnabled(!isle);
    mnuItemPriceHistory->setEnabled(isProduct(node));
    mnuCheckItemCoupons->setEnabled(isProduct(node));
    mnuAddCategory->setEnabled(isCategory(node));
}

void frmStoreIsleSetup::tvIsleMap_MouseUp(Qt::MouseButton button, const QPoint& pos) {
    Timer1->stop();
    Timer2->stop();
    // The commands are brought up to date before the menu appears, by the selection that the
    // button press has just made.
    PreparePopup();
    if (button == Qt::RightButton && tvIsleMap->SelectedItem())
        mnuEditPopup->popup(tvIsleMap->viewport()->mapToGlobal(pos));
}

// Adds an aisle whose label the user types directly in the tree. The node starts with the prompt
// as its label and an order of 1, and tvIsleMap_AfterLabelEdit judges the name afterwards. The key
// comes from the text in the aisle box, and a key in use is refused before a node is made.
void frmStoreIsleSetup::mnuAddStoreIsle_Click() {
    const QString key = modVerify::TypedName(cboIsle->currentText());
    if (!key.isEmpty() && tvIsleMap->Nodes().Exists(key)) {
        isleAlreadyAdded();
        return;
    }
    ++NodeCount;
    TreeNode* node = addIsleNode(key, EnterIsle, QStringLiteral("Isle::1"), false);
    tvIsleMap->SetSelectedItem(node);
    MapChanged = true;
    tvIsleMap->StartLabelEdit(node);
}

// Checks the new label of an aisle; other nodes keep whatever was typed. The node already carries
// the new text at this point, so refusing a name means writing the old one back.
void frmStoreIsleSetup::tvIsleMap_AfterLabelEdit(TreeNode* node, const QString& oldText) {
    if (!isIsle(node)) return;
    const QString text = modVerify::TypedName(node->Text());
    // The prompt names no aisle: a new aisle left unnamed goes again, a named one keeps its name.
    if (text == EnterIsle) {
        if (oldText == EnterIsle)
            tvIsleMap->Nodes().Remove(node);
        else
            node->SetText(oldText);
        return;
    }
    if (text.isEmpty()) {
        isleUnnamed();
        node->SetText(oldText);
        return;
    }
    // The labels of the other aisles are compared, not the keys, because a key stays as it was
    // when the aisle was added while its label can change. Blanks around a name and letter case do
    // not make it a different one, and the edited node itself is left out.
    bool taken = false;
    const int count = tvIsleMap->Nodes().Count();
    for (int i = 1; i <= count && !taken; ++i) {
        TreeNode* other = tvIsleMap->Nodes().Item(i);
        taken = other != node && isIsle(other) &&
                ado::SameName(modVerify::TypedName(other->Text()), text);
    }
    if (!taken) {
        // Writes the cleaned name back, so an aisle typed as "Dairy " is shown and later saved as
        // "Dairy".
        node->SetText(text);
        return;
    }
    isleAlreadyAdded();
    node->SetText(oldText);
}

// Creates a category and puts it beside the selected node, under the same parent. A selected aisle
// has no parent, so nothing happens for it.
void frmStoreIsleSetup::mnuAddCategory_Click() {
    TreeNode* selected = tvIsleMap->SelectedItem();
    if (!selected || !selected->Parent()) return;
    const QString name =
        modVerify::TypedName(InputBox(QStringLiteral("What Category would you like to add?"), QStringLiteral("Category Name")));
    // A blank answer is no name, as Cancel.
    if (name.isEmpty()) return;
    ErrorReport::Run(QStringLiteral("frmStoreIsleSetup.mnuAddCategory_Click"), [&] {
        clsItemCategory categories;
        if (categories.Exists(name)) {
            MsgBox(name + QStringLiteral(" already exists."), vbInformation + vbOKOnly, QStringLiteral("Duplicate"));
            return;
        }
        // The category is in the database from here on, while its place in the aisle waits for
        // SaveIsleMap. An id of -1 ends the handler without a node.
        const qint64 id = categories.WriteNew(name);
        if (id == -1) return;
        TreeNode* node = tvIsleMap->Nodes().Add(selected->Parent(), tvwChild,
                                                QStringLiteral("CAT_") + QString::number(id) + QStringLiteral("ID"), name,
                                                QStringLiteral("Item"));
        node->SetSorted(true);
        node->SetForeColor(Black);
        node->SetTag(CategoryTag);
        node->EnsureVisible();
    });
}

// Takes a stored placement back: it is deleted from the database at once, and the category returns
// to the list of unplaced ones. A node whose placement has not been saved is not found by IsMapped
// and stays where it is.
void frmStoreIsleSetup::mnuResetItemCategory_Click() {
    TreeNode* node = tvIsleMap->SelectedItem();
    if (!node || !node->Parent()) return;
    const QString category = node->Text();
    const QString isle = node->Parent()->Text();
    clsIsleMap map;
    if (!map.IsMapped(EditedStore, category, isle)) return;
    modGlobals::MsgResult = MsgBox(QStringLiteral("That Isle Mapping has already been saved. Do you wish to delete it?"),
                                   vbYesNo + vbQuestion + vbDefaultButton2, QStringLiteral("Delete?"),
                                   modGlobals::Registry().HelpFile(), HelpTopic);
    if (modGlobals::MsgResult == vbNo) return;
    if (!map.RemoveMapping(EditedStore, category, isle)) return;
    // The placement must leave this record too. If it stayed, putting the category back into the
    // same aisle would look like no change, and SaveIsleMap would not write it.
    m_loaded = RowChanges::Difference(m_loaded, {QStringList{isle, category}}, RowChanges::Texts::Names);
    ErrorReport::Run(QStringLiteral("frmStoreIsleSetup.mnuResetItemCategory_Click"), [&] {
        // The entry takes over the node's key, or an empty one if the list already has that key.
        // The node is removed afterwards, because its key and text are read here.
        lvCategories->ListItems().Add(lvCategories->ListItems().Exists(node->Key()) ? QString() : node->Key(),
                                      node->Text(), QStringLiteral("Category"), QStringLiteral("Category"));
        tvIsleMap->Nodes().Remove(node);
    });
}

void frmStoreIsleSetup::mnuItemPriceHistory_Click() {
    TreeNode* node = tvIsleMap->SelectedItem();
    if (!node) return;
    // Pieces 1 and 2 of a product's tag are its name and manufacturer, whether or not
    // "::Alternate" follows. PreparePopup enables this command for product nodes alone.
    const QStringList pieces = node->Tag().split(QStringLiteral("::"));
    frmItemPriceHistory::DisplayProduct(pieces.value(1), pieces.value(2));
}

void frmStoreIsleSetup::mnuCheckItemCoupons_Click() {
    TreeNode* node = tvIsleMap->SelectedItem();
    if (!node) return;
    WaitCursor wait;
    const QStringList pieces = node->Tag().split(QStringLiteral("::"));
    const QString manufacturer = pieces.value(2);
    const QString product = pieces.value(1);
    // A false result means that there were no coupons to show, and the user is told so.
    if (!frmAvailableCoupons::GetProductCoupons(manufacturer, product))
        MsgBox(QStringLiteral("No Coupons were found for ") + manufacturer + QStringLiteral("'s ") + product +
                   QStringLiteral("."),
               vbExclamation + vbOKOnly);
}

void frmStoreIsleSetup::mnuComingSoon_Click() { comingSoon(); }
