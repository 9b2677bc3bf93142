/*
 * Enters the outcome of a shopping trip: the user picks a pending list or the receipt entry, loads
 * it, adjusts and checks rows, and applies or saves them. cboShopingList_Validate puts the chosen
 * name in m_currentList, LoadListItems fills the view from it, and UpdateItemCosts writes the
 * changes and empties the view. m_rows keeps, by spend ID, each row's loaded record with the cost
 * and store first shown, which is how the save finds what the user changed. Adding or removing an
 * item takes effect in the stored data at once, without waiting for Save.
 */
#include "frmShoppingListUpdate.h"
#include "core/modVerify.h"

#include "clsSpendHistory.h"
#include "frmShoppingListEditCost.h"
#include "modInventory.h"
#include "modReceipt.h"
#include "lists/clsShopList.h"
#include "lists/frmShoppingListUpdateAdd.h"
#include "catalog/clsProduct.h"
#include "catalog/frmSelectStore.h"
#include "coupons/clsCoupon.h"
#include "core/clsRegistry.h"
#include "core/modGlobals.h"
#include "core/modMainWindow.h"
#include "meals/frmSetSingleMealDate.h"
#include "platform/data/errorreport.h"
#include "platform/views/imagelist.h"
#include "platform/views/keyedlist.h"
#include "platform/windows/msgbox.h"
#include "platform/input/validate.h"
#include "platform/base/vb.h"
#include "platform/input/selectall.h"
#include "ui/modHelp.h"
#include "ui/modWindowEffects.h"
#include "platform/views/namefind.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace {
// These two texts are shown in the list box and also recognised by comparing its text with them,
// so display and test must use the same constants.
const QString kPrompt = QStringLiteral("<Enter or Select>");
const QString kReceipt = QStringLiteral("From Receipt");
constexpr int kHelpTopic = 1102;
// The column widths are shares of this number in whole pixels: 27 percent of 640 gives 172, 18
// percent gives 115. The five visible columns add up to 619.
constexpr int kListWidth = 640;

// "Error: <description>. (Occurred in frmShoppingListUpdate.<procedure>)"
void report(const std::exception& e, const char* procedure) {
    ErrorReport::ShowTail(e, QStringLiteral(". (Occurred in frmShoppingListUpdate.") + QLatin1String(procedure) +
                                 QStringLiteral(")"));
}

// A cost as the view shows it, read back as an amount.
double amountOf(const QString& text) { return vb::Val(QString(text).remove(QLatin1Char('$')).remove(QLatin1Char(','))); }

// Shows the wait cursor for the length of a scope. The destructor restores the former one on early
// returns and exceptions too, and Qt stacks override cursors, so nested uses unwind correctly.
struct WaitCursor {
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
};
}  // namespace

// Returns a reference to one shared function, so assigning to it replaces the store prompt for
// every window of this class. The default opens frmSelectStore.
std::function<QString(int)>& frmShoppingListUpdate::StorePicker() {
    static std::function<QString(int)> picker = [](int mode) { return frmSelectStore::GetStoreName(mode); };
    return picker;
}

// Replaceable in the same way as StorePicker(). A replacement has to answer in the "::" format
// that mnuAddNewItem_Click splits.
std::function<QString()>& frmShoppingListUpdate::NewItemPicker() {
    static std::function<QString()> picker = [] { return frmShoppingListUpdateAdd::GetNewItem(); };
    return picker;
}

frmShoppingListUpdate::frmShoppingListUpdate(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmShoppingListUpdate"));
    setWindowTitle(QStringLiteral("Shopping List Information"));
    setAttribute(Qt::WA_DeleteOnClose);
    resize(680, 460);

    Label1 = new QLabel(QStringLiteral(" Once you have entered, printed and used a Shopping List at a store you may need to "
                                       "update the Cost of certain item that were on that List as well as remove item that "
                                       "were never purchased. Enter any changes to the Shopping List below."),
                        this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setWordWrap(true);
    Label2 = new QLabel(QStringLiteral("Shopping List:"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    cboShopingList = new QComboBox(this);
    cboShopingList->setObjectName(QStringLiteral("cboShopingList"));
    cboShopingList->setEditable(true);
    // Enter in an editable box would otherwise add the typed text as a new entry, and the box
    // would then offer names that aren't lists.
    cboShopingList->setInsertPolicy(QComboBox::NoInsert);
    // Qt's own completer is taken out because the textEdited handler below does the completing,
    // and only when the registry option is on.
    cboShopingList->setCompleter(nullptr);
    cboShopingList->setToolTip(QStringLiteral("Enter of select a shopping list"));
    cmdLoad = new QPushButton(QStringLiteral("&Load"), this);
    cmdLoad->setObjectName(QStringLiteral("cmdLoad"));
    cmdLoad->setToolTip(QStringLiteral("Click to load the Selected List"));
    lblListHeader = new QLabel(QStringLiteral(" Adjustments for"), this);
    lblListHeader->setObjectName(QStringLiteral("lblListHeader"));
    lblListHeader->setStyleSheet(QStringLiteral("font-weight: bold;"));

    ilIcons = new ImageList(this);
    ilIcons->Add(QStringLiteral("Item"), style()->standardIcon(QStyle::SP_FileIcon));
    ilIcons->Add(QStringLiteral("HasCoupon"), style()->standardIcon(QStyle::SP_DialogApplyButton));
    ilIcons->Add(QStringLiteral("Asc"), style()->standardIcon(QStyle::SP_ArrowUp));
    ilIcons->Add(QStringLiteral("Dsc"), style()->standardIcon(QStyle::SP_ArrowDown));
    lvListItems = new KeyedList(this);
    lvListItems->setObjectName(QStringLiteral("lvListItems"));
    // The check mark decides a row's fate in UpdateItemCosts: a checked row has its coupon used
    // up, an unchecked one is taken out of the inventory.
    lvListItems->SetCheckboxes(true);
    lvListItems->SetSmallIcons(ilIcons);
    lvListItems->SetColumnHeaderIcons(ilIcons);
    lvListItems->ColumnHeaders().Add(QStringLiteral("Item"), kListWidth * 27 / 100);
    lvListItems->ColumnHeaders().Add(QStringLiteral("Manufacturer"), kListWidth * 27 / 100, lvwColumnRight);
    lvListItems->ColumnHeaders().Add(QStringLiteral("Size"), kListWidth * 18 / 100, lvwColumnRight);
    lvListItems->ColumnHeaders().Add(QStringLiteral("Cost"), kListWidth * 10 / 100, lvwColumnRight);
    lvListItems->ColumnHeaders().Add(QStringLiteral("Store"), kListWidth * 15 / 100, lvwColumnRight);
    // Zero width hides the column, but its text is needed: it holds the spend ID by which a row
    // finds its entry in m_rows.
    lvListItems->ColumnHeaders().Add(QStringLiteral("ID"), 0);

    cmdApply = new QPushButton(QStringLiteral("&Apply"), this);
    cmdApply->setObjectName(QStringLiteral("cmdApply"));
    cmdApply->setToolTip(QStringLiteral("Save only"));
    cmdSave = new QPushButton(QStringLiteral("&Save"), this);
    cmdSave->setObjectName(QStringLiteral("cmdSave"));
    cmdSave->setToolTip(QStringLiteral("Save and Exit"));
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setToolTip(QStringLiteral("Exit only"));
    cmdHelp = new QPushButton(QStringLiteral("&Help"), this);
    cmdHelp->setObjectName(QStringLiteral("cmdHelp"));
    cmdHelp->setToolTip(QStringLiteral("Help"));
    // With auto-default off and no default button set, Enter in the list box does not set off
    // Load, Apply or Save.
    for (QPushButton* b : {cmdLoad, cmdApply, cmdSave, cmdCancel, cmdHelp}) b->setAutoDefault(false);

    mnuPopup = new QMenu(this);
    mnuPopup->setObjectName(QStringLiteral("mnuPopup"));
    // Creates a menu entry, stores it in the member passed by reference and connects it to the
    // given method. The inner lambda copies the method pointer, because it runs long after this
    // local helper is gone.
    auto item = [this](QAction*& action, const char* name, const QString& text, void (frmShoppingListUpdate::*slot)()) {
        action = mnuPopup->addAction(text);
        action->setObjectName(QLatin1String(name));
        if (slot) connect(action, &QAction::triggered, this, [this, slot] { (this->*slot)(); });
    };
    item(mnuEditItemCost, "mnuEditItemCost", QStringLiteral("&Edit Cost"), &frmShoppingListUpdate::mnuEditItemCost_Click);
    item(mnuRemoveItem, "mnuRemoveItem", QStringLiteral("&Remove Item"), &frmShoppingListUpdate::mnuRemoveItem_Click);
    item(mnuAddNewItem, "mnuAddNewItem", QStringLiteral("&Add new Item"), &frmShoppingListUpdate::mnuAddNewItem_Click);
    mnuPopup->addSeparator()->setObjectName(QStringLiteral("sep03"));
    item(mnuSetItemsStore, "mnuSetItemsStore", QStringLiteral("Set &Store"), &frmShoppingListUpdate::mnuSetItemsStore_Click);
    item(mnuMarkAllItemsForStore, "mnuMarkAllItemsForStore", QStringLiteral("&Mark all Items for Store"),
         &frmShoppingListUpdate::mnuMarkAllItemsForStore_Click);
    item(mnuSetItemsIsle, "mnuSetItemsIsle", QStringLiteral("Set Item's &Isle"), &frmShoppingListUpdate::mnuSetItemsIsle_Click);
    item(mnuReleaseItemsCoupon, "mnuReleaseItemsCoupon", QStringLiteral("Release Item's &Coupon"),
         &frmShoppingListUpdate::mnuReleaseItemsCoupon_Click);
    mnuPopup->addSeparator()->setObjectName(QStringLiteral("sep01"));
    item(mnuViewProduct, "mnuViewProduct", QStringLiteral("&View Product"), nullptr);
    item(mnuViewItemCostHistory, "mnuViewItemCostHistory", QStringLiteral("View Cost &History"), nullptr);
    mnuPopup->addSeparator()->setObjectName(QStringLiteral("sep02"));
    item(mnuCheckAllEntries, "mnuCheckAllEntries", QStringLiteral("Check All Entries"),
         &frmShoppingListUpdate::mnuCheckAllEntries_Click);

    auto* listRow = new QHBoxLayout;
    listRow->addWidget(Label2);
    listRow->addWidget(cboShopingList, 1);
    listRow->addWidget(cmdLoad);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (QPushButton* b : {cmdApply, cmdSave, cmdCancel, cmdHelp}) buttons->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addLayout(listRow);
    layout->addWidget(lblListHeader);
    layout->addWidget(lvListItems, 1);
    layout->addLayout(buttons);

    connect(cmdLoad, &QPushButton::clicked, this, [this] { cmdLoad_Click(); });
    connect(cmdApply, &QPushButton::clicked, this, [this] { cmdApply_Click(); });
    connect(cmdSave, &QPushButton::clicked, this, [this] { cmdSave_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    connect(cmdHelp, &QPushButton::clicked, this, [this] { cmdHelp_Click(); });
    // Sorting may reorder the rows freely, since m_rows is looked up by the ID column and not by
    // position.
    connect(lvListItems, &KeyedList::ColumnClick, this, [this](int column) { lvListItems->SortByColumnClick(column, true); });
    connect(lvListItems, &KeyedList::DblClick, this, [this] { lvListItems_DblClick(); });
    connect(lvListItems, &KeyedList::MouseUp, this, [this](Qt::MouseButton button, Qt::KeyboardModifiers, const QPoint& pos) {
        if (button != Qt::RightButton) return;
        // The entries depend on the selection and on what is loaded, so their state is worked out
        // anew before each popup.
        UpdatePopupMenu();
        mnuPopup->popup(lvListItems->viewport()->mapToGlobal(pos));
    });
    // textEdited reports only the user's typing. Text set by the program, such as the prompt, does
    // not start a completion.
    connect(cboShopingList->lineEdit(), &QLineEdit::textEdited, this, [this](const QString& text) {
        if (!modGlobals::Registry().ComboAutoComplete() || text.isEmpty()) return;
        m_completing = true;
        bool closeFirst = false;
        modWindowEffects::AutoCompleteCombo(cboShopingList, closeFirst);
        m_completing = false;
    });
    // This check does more than refuse bad names: it is the place where a real list's name gets
    // into m_currentList. Load itself sets only the receipt entry, so it relies on the check
    // having run.
    Validation::Install(cboShopingList, [this] { return cboShopingList_Validate(); });
    // Cancel leaves whatever the box holds: a name it refuses must not keep the window open.
    Validation::SkipChecks(cmdCancel);

    cboShopingList->setEditText(kPrompt);
    SelectAll::ReplaceOnTyping(cboShopingList);
    // Paired with RemoveKeyboardHook in the destructor; each window installs and removes the hook
    // once.
    modWindowEffects::InstallKeyboardHook();
    LoadListNames();
}

// The window deletes itself on closing, so the hook is removed whichever way it was closed.
frmShoppingListUpdate::~frmShoppingListUpdate() { modWindowEffects::RemoveKeyboardHook(); }

frmShoppingListUpdate* frmShoppingListUpdate::Open() {
    auto* w = new frmShoppingListUpdate(modMainWindow::Window());
    modWindowEffects::OpenForm(w, modWindowEffects::FormShow::Modeless, modMainWindow::Window());
    return w;
}

// Fills the box with the pending lists, skipping a name it already holds, and puts the receipt
// entry last.
void frmShoppingListUpdate::LoadListNames() {
    WaitCursor wait;
    try {
        for (const QString& name : modReceipt::PendingListNames())
            if (NameFind::InBox(cboShopingList, name) < 0) cboShopingList->addItem(name);
        cboShopingList->addItem(kReceipt);
        // Qt makes the first item added to an empty box the current one and shows its text, so the
        // prompt has to be put back after filling.
        cboShopingList->setEditText(kPrompt);
    } catch (const std::exception& e) {
        report(e, "LoadListNames");
    }
}

// Decides whether the name in the box can be left. True lets the user go on, but only a list with
// a stored trip also changes m_currentList; the prompt and the receipt entry pass without touching
// it. A refused name gets a message that says why, and the focus returns to the box.
bool frmShoppingListUpdate::cboShopingList_Validate() {
    const QString text = modVerify::TypedName(cboShopingList->currentText());
    // A disabled box means a list has already been accepted. Passing it here avoids asking about
    // unsaved changes again for the same list.
    if (text.isEmpty() || !cboShopingList->isEnabled()) return true;
    clsSpendHistory history;
    if (history.ListExists(text)) {
        if (m_unsaved) {
            modGlobals::MsgResult = MsgBox(m_currentList + QStringLiteral(" has not been saved, Do you wish to continue?"),
                                           vbYesNo + vbQuestion + vbDefaultButton1, QStringLiteral("Notice"));
            // No lets the focus leave the box but keeps m_currentList on the earlier list.
            if (modGlobals::MsgResult == vbNo) return true;
        }
        m_currentList = text;
        // Locked so that the name can't change while its rows are being worked on. UpdateItemCosts
        // and cmdApply_Click unlock it.
        cboShopingList->setEnabled(false);
        return true;
    }
    if (text == kPrompt || text == kReceipt) return true;
    // A saved list that was never printed has no trip to enter yet: say so, and how to make one.
    // A print records the trip of the current list only, so the way goes through making it current.
    if (clsShopList().Exists(text)) {
        MsgBox(QStringLiteral("The list '") + text +
                   QStringLiteral("' has no shopping trip to enter yet: a trip is recorded when the current list "
                                  "is printed. Make it the only current list (Lists > Edit Current List), print it "
                                  "(Print in the list editor, or Lists > Print Current List), then enter what was "
                                  "purchased here."),
               vbInformation, QStringLiteral("Notice"));
        cboShopingList->setFocus();
        return false;
    }
    // A list whose purchases were entered has nothing pending and no rows, as a list that never
    // was: its message, which the trip left, tells them apart.
    if (clsShopList().TakenByTrip(text))
        MsgBox(QStringLiteral("The shopping trip of the list '") + text +
                   QStringLiteral("' has been entered already: nothing of it is waiting for its costs."),
               vbInformation, QStringLiteral("Notice"));
    else
        MsgBox(QStringLiteral("The list '") + text + QStringLiteral("' does not exist, Please re-enter."),
               vbInformation, QStringLiteral("Notice"));
    cboShopingList->setFocus();
    return false;
}

// Adds one line to the view and returns it. The coupon link is kept in two forms: the icon key,
// which UpdatePopupMenu tests, and the tag, which is passed on when the coupon is used up or
// released.
ListItem* frmShoppingListUpdate::addRow(const QString& name, const QString& manufacturer, const QString& size, double cost,
                                        const QString& store, qint64 spendId, qint64 couponLink) {
    ListItem* row = lvListItems->ListItems().Add(QString(), name, QVariant(),
                                                 couponLink != 0 ? QStringLiteral("HasCoupon") : QStringLiteral("Item"));
    row->SetSubItem(colManufacturer, manufacturer);
    row->SetSubItem(colSize, size);
    row->SetSubItem(colCost, vb::FormatNumber(vb::CurrencyFromDouble(cost), QLatin1String(vb::fmtCost)));
    row->SetSubItem(colStore, store);
    // remember() reads the ID back from this column, so it must be filled before the row is
    // remembered.
    row->SetSubItem(colID, QString::number(spendId));
    row->SetTag(QString::number(couponLink));
    return row;
}

void frmShoppingListUpdate::refreshView() { lvListItems->Refresh(); }

// Takes cost and store from the row's text and not from the record, so that UpdateItemCosts
// compares text with text and formatting alone never counts as a change. The row must be complete
// by then.
void frmShoppingListUpdate::remember(ListItem* row, const LoadedRecord& record) {
    m_rows.insert(row->SubItems(colID).toLongLong(), {record, row->SubItems(colCost), row->SubItems(colStore)});
}

// Fills the view for m_currentList. The receipt entry has no stored rows, so it gets only a
// heading, and its items are added by hand. Without a list or pending rows the view stays as it
// is.
void frmShoppingListUpdate::LoadListItems() {
    if (m_currentList == kReceipt) {
        lblListHeader->setText(QStringLiteral(" Item from Receipt"));
        return;
    }
    if (m_currentList.isEmpty()) return;
    WaitCursor wait;
    try {
        const QVector<modReceipt::PendingRow> rows = modReceipt::PendingRows(m_currentList);
        if (rows.isEmpty()) return;
        // Rows and records come from two separate calls and are matched by spend ID. A row without
        // a matching record gets an empty LoadedRecord.
        QHash<qint64, LoadedRecord> records;
        for (const LoadedRecord& record : clsSpendHistory::PendingRecords(m_currentList))
            records.insert(record.key().toLongLong(), record);
        lblListHeader->setText(QStringLiteral(" Adjustments for ") + m_currentList);
        for (const modReceipt::PendingRow& r : rows)
            remember(addRow(r.name, r.manufacturer, r.size, r.cost, r.store, r.spendId, r.couponLink),
                     records.value(r.spendId));
        // One list at a time: Load stays off until Apply turns it on again.
        cmdLoad->setEnabled(false);
    } catch (const std::exception& e) {
        report(e, "LoadListItems");
        lblListHeader->setText(QStringLiteral(" Adjustments for "));
        // After a failure the view may hold only part of the list, so saving it is blocked.
        cmdApply->setEnabled(false);
        cmdSave->setEnabled(false);
    }
}

// With rows in view the user chooses first: Yes saves and clears them, No clears them and loads
// the chosen list, Cancel changes nothing. Yes loads nothing in the same click.
void frmShoppingListUpdate::cmdLoad_Click() {
    // Taken before anything is cleared, because the count is 0 afterwards and could no longer tell
    // a first load from a replacement.
    const bool wasEmpty = lvListItems->ListItems().Count() == 0;
    int answer = 0;
    if (!wasEmpty) {
        answer = MsgBox(QStringLiteral("There is already a loaded List. Do you wish to Save or Clear this List?") +
                            QStringLiteral("\r\n") +
                            QStringLiteral("Click 'Yes' to Save the List, 'No' to clear the List or 'Cancel' to resume."),
                        vbYesNoCancel + vbQuestion + vbDefaultButton2, QStringLiteral("Clear List"));
        modGlobals::MsgResult = answer;
        if (answer == vbCancel) return;
        if (answer == vbYes) {
            if (!UpdateItemCosts()) return;
        }
        lvListItems->ListItems().Clear();
        // Cleared together with the view, since its entries describe rows that no longer exist.
        m_rows.clear();
    }
    const bool receipt = cboShopingList->currentText() == kReceipt;
    // The check on the box accepts the receipt entry without storing it, so it is stored here,
    // before LoadListItems reads m_currentList.
    if (receipt) m_currentList = kReceipt;
    if (answer == vbNo || wasEmpty) {
        LoadListItems();
        lvListItems->setFocus();
    }
    if (wasEmpty) cmdLoad->setEnabled(false);
    // Depends on a list being chosen, not on rows being present: a receipt starts with none and
    // must still accept new items.
    m_loaded = !m_currentList.isEmpty();
    if (receipt) {
        const QDate today = QDate::currentDate();
        // The bounds passed are 90 days either side of today; on 1 June they are 3 March and 30
        // August. If no valid date comes back, the heading shows none and added items take today's
        // date.
        m_receiptDate = frmSetSingleMealDate::GetDate(today.addDays(-90), today.addDays(90));
        lblListHeader->setText(QStringLiteral("Items from Receipt ") +
                               (m_receiptDate.isValid() ? vb::ShortDate(m_receiptDate) : QString()));
    }
}

// Writes the trip and empties the view, in this order: confirm unchecked rows, collect changes,
// reconcile, then settle inventory and coupons row by row. False means that the user answered No
// or that Reconcile did not report Saved.
bool frmShoppingListUpdate::UpdateItemCosts() {
    ListItemCollection& rows = lvListItems->ListItems();
    for (int i = rows.Count(); i >= 1; --i) {
        // Looks for one unchecked row. The question is asked once for all of them, and the break
        // below ends the search.
        if (rows.Item(i)->Checked()) continue;
        modGlobals::MsgResult =
            MsgBox(QStringLiteral("There are some Items that have not been Checked, these Items will be deleted.") +
                       QStringLiteral("\r\n") +
                       QStringLiteral("You can click 'No' and use the option 'Check All Entries' to mark these items.") +
                       QStringLiteral("\r\n\r\n") + QStringLiteral("        Do you wish to Continue?"),
                   vbYesNo + vbQuestion + vbDefaultButton2, QStringLiteral("Continue"));
        if (modGlobals::MsgResult == vbNo) return false;
        break;
    }
    // Starts after the question, so the message box appears with the normal cursor.
    WaitCursor wait;
    try {
        // Only the cost and store the user changed are written; what another window or program
        // stored in a row meanwhile is kept, or asked about when the user changed it too.
        QList<clsSpendHistory::Reconciled> reconciled;
        for (int i = rows.Count(); i >= 1; --i) {
            ListItem* row = rows.Item(i);
            auto loaded = m_rows.find(row->SubItems(colID).toLongLong());
            // A row without a loaded record has nothing to compare with or write over, so it is
            // left out of the reconciling.
            if (loaded == m_rows.end() || !loaded->record.isLoaded()) continue;
            // Holds a pointer into m_rows, so m_rows must not change until Reconcile has returned.
            // The change map starts empty.
            clsSpendHistory::Reconciled r{&loaded->record, row->Text(), row->Checked(), {}};
            // If the row was remembered with 2.49 and now shows 2.79, ItemListCost is entered as
            // 2.79. An untouched cost or store is not entered.
            if (row->SubItems(colCost) != loaded->cost)
                r.changes.insert(QStringLiteral("ItemListCost"), amountOf(row->SubItems(colCost)));
            if (row->SubItems(colStore) != loaded->store)
                r.changes.insert(QStringLiteral("ItemStore"), row->SubItems(colStore));
            reconciled << r;
        }
        // Leaves before any row, inventory item or coupon is touched, so the list stays in view
        // for another try.
        if (clsSpendHistory::Reconcile(reconciled, m_receiptDate) != LoadedRecord::Saved) return false;
        cboShopingList->setEnabled(true);
        // Runs from the last row to the first because Remove(i) moves the later rows up. With
        // three rows it removes 3, 2, 1; counting upwards would skip rows.
        for (int i = rows.Count(); i >= 1; --i) {
            ListItem* row = rows.Item(i);
            if (!row->Checked()) {
                // The view doesn't hold the product's ID, so it is looked up by name, manufacturer
                // and size.
                clsProduct product;
                modInventory::RemoveFromInventory(
                    product.GetItemID(row->Text(), row->SubItems(colManufacturer), row->SubItems(colSize)));
            } else {
                modReceipt::UseUpCoupon(row->Tag());
            }
            rows.Remove(i);
        }
        // Kept until here because the collected entries point into it.
        m_rows.clear();
        const int entry = NameFind::InBox(cboShopingList, m_currentList);
        if (!m_currentList.isEmpty() && entry >= 0) cboShopingList->removeItem(entry);
        refreshView();
        m_unsaved = false;
    } catch (const std::exception& e) {
        cboShopingList->setEnabled(true);
        report(e, "UpdateItemCosts");
        // Makes Cancel ask before closing, and makes the list box ask before another list is
        // taken.
        m_unsaved = true;
    }
    return true;
}

void frmShoppingListUpdate::cmdApply_Click() {
    if (UpdateItemCosts()) {
        // Blocks Add new Item until something is loaded again.
        m_loaded = false;
        cboShopingList->setEditText(kPrompt);
        // The applied list is gone from the window: its heading goes with it.
        if (lvListItems->ListItems().Count() == 0) lblListHeader->setText(QStringLiteral(" Adjustments for"));
    }
    // The box and Load are released even when the save was declined. If rows are still in view
    // then, Load asks what to do with them.
    cboShopingList->setEnabled(true);
    cmdLoad->setEnabled(true);
    m_receiptDate = QDate();
}

void frmShoppingListUpdate::cmdSave_Click() {
    // When the save is declined the window stays open with its rows.
    if (!UpdateItemCosts()) return;
    modWindowEffects::CloseForm(this);
}

void frmShoppingListUpdate::cmdCancel_Click() {
    // Asks only if something is marked as unsaved, and No is the preselected answer.
    if (m_unsaved) {
        modGlobals::MsgResult = MsgBox(QStringLiteral("The current changes have not been saved, Continue?"),
                                       vbYesNo + vbQuestion + vbDefaultButton2, QStringLiteral("Exit"));
        if (modGlobals::MsgResult != vbYes) return;
    }
    modWindowEffects::CloseForm(this);
}

void frmShoppingListUpdate::cmdHelp_Click() { modHelp::ShowHelpTopic(kHelpTopic, this); }

void frmShoppingListUpdate::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_F1) {
        cmdHelp_Click();
        return;
    }
    QDialog::keyPressEvent(e);
}

// Sets every entry by whether the view has rows, then corrects the two with rules of their own.
// The general loop has to come first or it would overwrite them.
void frmShoppingListUpdate::UpdatePopupMenu() {
    const bool hasRows = lvListItems->ListItems().Count() > 0;
    for (QAction* a : mnuPopup->actions()) a->setEnabled(hasRows);
    ListItem* selected = lvListItems->SelectedItem();
    // The icon key serves as the coupon state: addRow sets it to HasCoupon, and releasing the
    // coupon sets it back to Item.
    mnuReleaseItemsCoupon->setEnabled(hasRows && selected && selected->SmallIcon().toString() == QLatin1String("HasCoupon"));
    // Rows can be added only to a loaded list or receipt.
    mnuAddNewItem->setEnabled(m_loaded);
}

// A double click edits the selected row, or in an empty view starts adding an item, which does
// nothing unless a list or receipt is loaded.
void frmShoppingListUpdate::lvListItems_DblClick() {
    if (lvListItems->ListItems().Count() > 0)
        mnuEditItemCost_Click();
    else
        mnuAddNewItem_Click();
}

void frmShoppingListUpdate::mnuEditItemCost_Click() {
    ListItem* row = lvListItems->SelectedItem();
    if (!row) return;
    const QString cost = frmShoppingListEditCost::AdjustCost(row->SubItems(colManufacturer), row->Text(), row->SubItems(colSize));
    if (cost.isEmpty()) return;
    // The answer is free text, so it is read as a number and formatted like the other costs:
    // "$1,234.50" is read as 1234.5. The save later compares this column with the remembered text.
    row->SetSubItem(colCost, vb::FormatNumber(vb::CurrencyFromDouble(amountOf(cost)), QLatin1String(vb::fmtCost)));
    // Checked so that the save treats the row as purchased.
    row->SetChecked(true);
    refreshView();
    m_unsaved = true;
}

// Deletes the stored record, the inventory entry and the row at once, without waiting for Save.
void frmShoppingListUpdate::mnuRemoveItem_Click() {
    ListItem* row = lvListItems->SelectedItem();
    if (!row) return;
    ErrorReport::Run(QStringLiteral("frmShoppingListUpdate.mnuRemoveItem"), [&] {
        modGlobals::MsgResult = MsgBox(QStringLiteral("Are you certain that you want to remove ") + row->Text() +
                                           QStringLiteral(" from the List as well as Inventory?"),
                                       vbYesNo + vbQuestion + vbDefaultButton2, QStringLiteral("Remove"));
        // This return leaves only the lambda, and with it the rest of the removal.
        if (modGlobals::MsgResult != vbYes) return;
        auto loaded = m_rows.find(row->SubItems(colID).toLongLong());
        if (loaded != m_rows.end() && loaded->record.isLoaded()) {
            // A row another window or program changed meanwhile is asked about first.
            if (clsSpendHistory::RemoveLoaded(loaded->record, row->Text()) != LoadedRecord::Saved) return;
            // Forgotten only after the stored record is gone. If the removal is refused, the row
            // and its entry both stay.
            m_rows.erase(loaded);
        } else {
            // Without a loaded record there is nothing to compare, so the record is deleted by its
            // ID alone.
            clsSpendHistory().DeleteID(row->SubItems(colID).toLongLong());
        }
        clsProduct product;
        modInventory::RemoveFromInventory(
            product.GetItemID(row->Text(), row->SubItems(colManufacturer), row->SubItems(colSize)));
        // Last, because the steps above still read the row's texts.
        lvListItems->ListItems().Remove(row);
    });
}

// Asks for an item, stores it as a spending record and then shows it as a row. The record exists
// from that moment, before Apply or Save.
void frmShoppingListUpdate::mnuAddNewItem_Click() {
    if (!m_loaded) return;
    const QString answer = NewItemPicker()();
    if (answer.isEmpty()) return;
    // The parts are name, manufacturer, size, cost and item ID: "Milk::Dairy::1 gal::2.49::57"
    // gives item 57 at 2.49. An answer with fewer than five parts is dropped.
    const QStringList parts = answer.split(QStringLiteral("::"));
    if (parts.size() < 5) return;
    const QString& name = parts[0];
    const QString& manufacturer = parts[1];
    const QString& size = parts[2];
    const QString& cost = parts[3];
    ListItemCollection& rows = lvListItems->ListItems();
    for (int i = 1; i <= rows.Count(); ++i) {
        ListItem* row = rows.Item(i);
        // A duplicate must match in all four texts, cost included, so the same product at another
        // cost is added without a question. The question comes once for each matching row.
        if (row->Text() != name || row->SubItems(colManufacturer) != manufacturer || row->SubItems(colSize) != size ||
            row->SubItems(colCost) != cost)
            continue;
        modGlobals::MsgResult = MsgBox(manufacturer + QStringLiteral("'s ") + name +
                                           QStringLiteral(" is already on this List. Would you like to still add it?"),
                                       vbYesNo + vbQuestion + vbDefaultButton2, QStringLiteral("Duplicate"));
        if (modGlobals::MsgResult == vbNo) return;
    }
    clsSpendHistory history;
    history.setItemID(parts[4].toLongLong());
    history.setItemListCost(amountOf(cost));
    history.setItemListDate(m_receiptDate.isValid() ? m_receiptDate : QDate::currentDate());
    // A receipt's items are completed purchases at once.
    history.setItemListName(m_currentList == kReceipt ? QString() : m_currentList);
    history.setItemStore(QString());
    const qint64 spendId = history.AddRecord();
    // An ID of 0 means no record was stored, so no row is shown for it.
    if (spendId == 0) return;
    ListItem* row = addRow(name, manufacturer, size, amountOf(cost), QString(), spendId, 0);
    // Reads the new record back so that the save handles the row like a loaded one. If reading
    // fails, an empty LoadedRecord is remembered in its place.
    remember(row, ErrorReport::Run(QStringLiteral("frmShoppingListUpdate.mnuAddNewItem"), LoadedRecord(),
                                   [&] { return clsSpendHistory::PendingRecord(spendId); }));
    // addRow wrote "0" for the missing coupon; an empty tag matches the state of a row whose
    // coupon was released.
    row->SetTag(QString());
    row->SetChecked(true);
    m_unsaved = true;
}

void frmShoppingListUpdate::mnuSetItemsStore_Click() {
    ListItem* row = lvListItems->SelectedItem();
    if (!row) return;
    const QString store = StorePicker()(5);
    if (store.isEmpty()) return;
    // Changes only the view. The save finds the new store by comparing it with the remembered one.
    row->SetSubItem(colStore, store);
    refreshView();
}

void frmShoppingListUpdate::mnuMarkAllItemsForStore_Click() {
    const QString store = StorePicker()(5);
    // A cancelled picker changes no row.
    if (store.isEmpty()) return;
    WaitCursor wait;
    ListItemCollection& rows = lvListItems->ListItems();
    // Covers all rows, whether checked or not, and replaces a store already set.
    for (int i = 1; i <= rows.Count(); ++i) rows.Item(i)->SetSubItem(colStore, store);
    refreshView();
}

void frmShoppingListUpdate::mnuSetItemsIsle_Click() {
    MsgBox(QStringLiteral("This feature will be added soon!"), vbInformation, QStringLiteral("Coming Soon"));
}

// Releases the selected row's coupon after a question. The link comes from the row's tag, and the
// list's name goes with it.
void frmShoppingListUpdate::mnuReleaseItemsCoupon_Click() {
    ListItem* row = lvListItems->SelectedItem();
    if (!row) return;
    modGlobals::MsgResult = MsgBox(QStringLiteral("This will release the Coupon for ") + row->Text() +
                                       QStringLiteral(". Once the Coupon has been released it cannot be reassigned to "
                                                      "this Item.") +
                                       QStringLiteral("\r\n\r\n") + QStringLiteral("Do you wish to Release this Coupon?"),
                                   vbYesNo + vbQuestion + vbDefaultButton1, QStringLiteral("Release Coupon"));
    if (modGlobals::MsgResult != vbYes) return;
    if (clsCoupon().ReleaseCouponList(row->Tag().toLongLong(), m_currentList)) {
        // Icon and tag change only after a successful release. The menu then no longer offers it,
        // and the save finds no link to use up.
        row->SetSmallIcon(QStringLiteral("Item"));
        row->SetTag(QString());
    }
}

// Marks every row as purchased, so UpdateItemCosts has no unchecked rows to ask about or take out
// of the inventory.
void frmShoppingListUpdate::mnuCheckAllEntries_Click() {
    ListItemCollection& rows = lvListItems->ListItems();
    for (int i = 1; i <= rows.Count(); ++i) rows.Item(i)->SetChecked(true);
    refreshView();
}
