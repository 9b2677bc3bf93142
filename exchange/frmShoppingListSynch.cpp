/*
 * Shows one shopping list as it stands in the handheld's List.pdb and lets the user mark, edit and
 * delete its items. "&Synch" scans the file for a bought item of the named list, closes it, then
 * opens it again and fills the list view, keeping that handle in m_handle. The rows carry the
 * state: the icon key says bought or not, and the tag holds the record ID by which removal finds
 * the record. The handle is shared through modListDatabase, so removal and closing first check
 * that it is still the current one. The next "&Synch", "&OK" or the destructor gives it up.
 */
#include "frmShoppingListSynch.h"

#include "catalog/frmSelectStore.h"
#include "core/modGlobals.h"
#include "core/modMainWindow.h"
#include "meals/frmSetSingleMealDate.h"
#include "modHandheldLists.h"
#include "modListDatabase.h"
#include "platform/data/namecolumns.h"
#include "platform/data/errorreport.h"
#include "platform/system/handheld.h"
#include "platform/views/imagelist.h"
#include "platform/views/keyedlist.h"
#include "platform/windows/msgbox.h"
#include "platform/base/vb.h"
#include "platform/input/waitcursor.h"
#include "spending/frmShoppingListEditCost.h"
#include "ui/modHelp.h"
#include "ui/modIcons.h"
#include "ui/modWindowEffects.h"
#include "platform/input/selectall.h"
#include "platform/views/keyedkeys.h"

#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

namespace {

// Base for the column widths, which take 20, 25, 25, 10 and 16 percent of it. With 560 and
// whole-number division that is 112 + 140 + 140 + 56 + 89 = 537 pixels, so the columns fit the
// view's minimum width of 584.
constexpr int kListWidth = 560;
// These two words are picture names, image list keys and the row's state at once:
// mnuTogglePurchased_Click compares a row's icon key with kPurchased to learn whether the item is
// marked.
const QString kPurchased = QStringLiteral("Purchased");
const QString kNotPurchased = QStringLiteral("NotPurchased");

}  // namespace

// Hands out a reference to one static function, so assigning to the result replaces the picker for
// every dialog of the process, not just for one window. The default is set up at the first call.
std::function<QString(int)>& frmShoppingListSynch::StorePicker() {
    static std::function<QString(int)> pick = [](int mode) { return frmSelectStore::GetStoreName(mode); };
    return pick;
}
// Works like StorePicker. The picker gets the cost text now shown and returns the new one; an
// empty text leaves the row as it is.
std::function<QString(const QString&)>& frmShoppingListSynch::CostPicker() {
    static std::function<QString(const QString&)> pick = [](const QString& old) {
        return frmShoppingListEditCost::GetPalmCost(old);
    };
    return pick;
}
// Works like StorePicker. The two dates are the first and last day offered, and an invalid QDate
// as the answer means that no day was chosen.
std::function<QDate(const QDate&, const QDate&)>& frmShoppingListSynch::DatePicker() {
    static std::function<QDate(const QDate&, const QDate&)> pick = [](const QDate& from, const QDate& to) {
        return frmSetSingleMealDate::GetDate(from, to);
    };
    return pick;
}

frmShoppingListSynch::frmShoppingListSynch(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmShoppingListSynch"));
    setWindowTitle(QStringLiteral("Synch Shopping List"));
    // Closing destroys the dialog, so a pointer from Open() must not be used once the window has
    // been closed.
    setAttribute(Qt::WA_DeleteOnClose);

    cboShoppingLists = new QComboBox(this);
    cboShoppingLists->setObjectName(QStringLiteral("cboShoppingLists"));
    cboShoppingLists->setEditable(true);
    // Qt's own completer is off because cboShoppingLists_Change completes the text itself; both
    // together would edit the same line.
    cboShoppingLists->setCompleter(nullptr);
    // Pressing Enter must not add the typed text to the names read from the handheld.
    cboShoppingLists->setInsertPolicy(QComboBox::NoInsert);
    cboShoppingLists->setToolTip(QStringLiteral("Enter or Select an Exported Shopping List"));
    cboShoppingLists->setMinimumWidth(220);
    cmdSynch = new QPushButton(QStringLiteral("&Synch"), this);
    cmdSynch->setObjectName(QStringLiteral("cmdSynch"));
    cmdSynch->setToolTip(QStringLiteral("Synchronize"));
    lblInstructions = new QLabel(QStringLiteral(" Select the Shopping List(s) from the List below to Update the purchased "
                                                "items information before finalizing the list."),
                                 this);
    lblInstructions->setObjectName(QStringLiteral("lblInstructions"));
    lblInstructions->setWordWrap(true);
    lblHeading = new QLabel(QStringLiteral(" Synchronized List Items"), this);
    lblHeading->setObjectName(QStringLiteral("lblHeading"));

    imlIcons = new ImageList(this);
    imlIcons->Add(QStringLiteral("ListItem"), modIcons::Picture(QStringLiteral("ShopList")));
    imlIcons->Add(kPurchased, modIcons::Picture(kPurchased));
    imlIcons->Add(kNotPurchased, modIcons::Picture(kNotPurchased));
    imlIcons->Add(QStringLiteral("Dsc"), modIcons::Picture(QStringLiteral("SortDsc")));
    imlIcons->Add(QStringLiteral("Asc"), modIcons::Picture(QStringLiteral("SortAsc")));
    lvLists = new KeyedList(this);
    lvLists->setObjectName(QStringLiteral("lvLists"));
    lvLists->setToolTip(QStringLiteral("List of Synchronized Shopping Lists"));
    lvLists->SetIcons(imlIcons);
    lvLists->SetSmallIcons(imlIcons);
    lvLists->SetColumnHeaderIcons(imlIcons);
    lvLists->setMinimumSize(kListWidth + 24, 200);

    cmdQuickSynch = new QPushButton(QStringLiteral("&Quick Synch"), this);
    cmdQuickSynch->setObjectName(QStringLiteral("cmdQuickSynch"));
    cmdQuickSynch->setToolTip(QStringLiteral("Synch all Uploaded data"));
    cmdUpdateList = new QPushButton(QStringLiteral("&Update List"), this);
    cmdUpdateList->setObjectName(QStringLiteral("cmdUpdateList"));
    cmdOK = new QPushButton(QStringLiteral("&OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setToolTip(QStringLiteral("Click when finished"));
    cmdHelp = new QPushButton(QStringLiteral("&Help"), this);
    cmdHelp->setObjectName(QStringLiteral("cmdHelp"));
    cmdHelp->setToolTip(QStringLiteral("Help"));
    // Buttons in a QDialog are auto-default unless told otherwise, so Enter in the list box would
    // press one of them.
    for (QPushButton* b : {cmdSynch, cmdQuickSynch, cmdUpdateList, cmdOK, cmdHelp}) b->setAutoDefault(false);
    sbMain = new QStatusBar(this);
    sbMain->setObjectName(QStringLiteral("sbMain"));
    sbMain->setSizeGripEnabled(false);
    sbPanel1 = new QLabel(this);
    sbPanel1->setObjectName(QStringLiteral("sbPanel1"));
    sbMain->addWidget(sbPanel1, 1);

    mnuPopup = new QMenu(QStringLiteral("Popup"), this);
    mnuPopup->setObjectName(QStringLiteral("mnuPopup"));
    // Creates one popup command. The action pointer comes in by reference so that the member
    // itself is filled, while the slot is captured by value because this helper is gone by the
    // time the command is chosen.
    auto item = [this](QAction*& action, const char* name, const QString& text, void (frmShoppingListSynch::*slot)()) {
        action = mnuPopup->addAction(text);
        action->setObjectName(QLatin1String(name));
        connect(action, &QAction::triggered, this, [this, slot] { (this->*slot)(); });
    };
    item(mnuTogglePurchased, "mnuTogglePurchased", QStringLiteral("Toggle Purchased"),
         &frmShoppingListSynch::mnuTogglePurchased_Click);
    item(mnuMarkAllPurchased, "mnuMarkAllPurchased", QStringLiteral("Mark &All Items Purchased"),
         &frmShoppingListSynch::mnuMarkAllPurchased_Click);
    mnuPopup->addSeparator();
    item(mnuEnterStore, "mnuEnterStore", QStringLiteral("&Enter Store"), &frmShoppingListSynch::mnuEnterStore_Click);
    item(mnuRemoveItem, "mnuRemoveItem", QStringLiteral("&Remove Item"), &frmShoppingListSynch::mnuRemoveItem_Click);
    item(mnuEnterItemCost, "mnuEnterItemCost", QStringLiteral("Edit &Cost"), &frmShoppingListSynch::mnuEnterItemCost_Click);
    item(mnuEditItemPurchaseDate, "mnuEditItemPurchaseDate", QStringLiteral("Edit Purchase &Date"),
         &frmShoppingListSynch::mnuEditItemPurchaseDate_Click);
    mnuPopup->setDefaultAction(mnuTogglePurchased);
    // Takes effect at the next popup.
    connect(mnuPopup, &QMenu::aboutToHide, this, [this] { mnuMarkAllPurchased->setEnabled(!AllMarked); });

    auto* listRow = new QHBoxLayout;
    listRow->addWidget(new QLabel(QStringLiteral("Shopping List:"), this));
    listRow->addWidget(cboShoppingLists, 1);
    listRow->addWidget(cmdSynch);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdQuickSynch);
    buttons->addWidget(cmdUpdateList);
    buttons->addStretch(1);
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdHelp);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(listRow);
    layout->addWidget(lblInstructions);
    layout->addWidget(lblHeading);
    layout->addWidget(lvLists, 1);
    layout->addLayout(buttons);
    layout->addWidget(sbMain);

    connect(cboShoppingLists, &QComboBox::editTextChanged, this, [this] { cboShoppingLists_Change(); });
    connect(cboShoppingLists, &QComboBox::activated, this, [this] { cboShoppingLists_Click(); });
    SelectAll::OnFocus(cboShoppingLists);
    connect(cmdSynch, &QPushButton::clicked, this, [this] { cmdSynch_Click(); });
    connect(cmdQuickSynch, &QPushButton::clicked, this, [this] { cmdQuickSynch_Click(); });
    connect(cmdUpdateList, &QPushButton::clicked, this, [this] { cmdUpdateList_Click(); });
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdHelp, &QPushButton::clicked, this, [this] { cmdHelp_Click(); });
    connect(lvLists, &KeyedList::ColumnClick, this, [this](int column) { lvLists->SortByColumnClick(column, true); });
    // The popup commands work on the selected row, so a right click without a selection opens
    // nothing. The position is relative to the viewport and has to be mapped to the screen for the
    // menu.
    connect(lvLists, &KeyedList::MouseUp, this, [this](Qt::MouseButton button, Qt::KeyboardModifiers, const QPoint& pos) {
        if (button == Qt::RightButton && lvLists->SelectedItem()) ShowPopup(lvLists->viewport()->mapToGlobal(pos));
    });
    // The popup registered here depends on the same condition as the mouse: a row must be
    // selected.
    KeyedViews::SetPopup(lvLists, mnuPopup, [this] { return lvLists->SelectedItem() != nullptr; });

    // Load: the combo box's completion follows the keys.
    modWindowEffects::InstallKeyboardHook();
    if (!LoadSynchedLists())
        MsgBox(QStringLiteral("There are no Lists that have been synchronized with a Palm Database."), vbInformation,
               QStringLiteral("Noting to do"));
    // Qt selects the first item when names are added to an empty combo box, so the prompt is
    // written after the load. Earlier, the first list's name would replace it.
    cboShoppingLists->setEditText(QString::fromLatin1(NoList));
    SelectAll::ReplaceOnTyping(cboShoppingLists);
    cmdSynch->setEnabled(false);
    // The order of the columns fixes the numbers used elsewhere: SubItems(1) is the item, 3 the
    // cost and 4 the date. A column added in between shifts them in LoadSynchedItems and in the
    // popup commands.
    lvLists->ColumnHeaders().Add(QStringLiteral("List"), kListWidth * 20 / 100, lvwColumnLeft, QString(),
                                 QStringLiteral("Dsc"));
    lvLists->ColumnHeaders().Add(QStringLiteral("Item"), kListWidth * 25 / 100, lvwColumnRight);
    lvLists->ColumnHeaders().Add(QStringLiteral("Category"), kListWidth * 25 / 100, lvwColumnRight);
    lvLists->ColumnHeaders().Add(QStringLiteral("Cost"), kListWidth * 10 / 100, lvwColumnRight);
    lvLists->ColumnHeaders().Add(QStringLiteral("Date"), kListWidth * 16 / 100, lvwColumnRight);
    sbPanel1->setText(QStringLiteral("Store: None Selected"));
}

// Covers windows closed in other ways than "&OK": the file is still given up. The keyboard hook is
// removed once for the one installation in the constructor.
frmShoppingListSynch::~frmShoppingListSynch() {
    closeOwnFile();
    modWindowEffects::RemoveKeyboardHook();
}

// Makes a new window at each call and returns while it is still open, since it is modeless.
frmShoppingListSynch* frmShoppingListSynch::Open() {
    auto* w = new frmShoppingListSynch(modMainWindow::Window());
    modWindowEffects::OpenForm(w, modWindowEffects::FormShow::Modeless, modMainWindow::Window());
    return w;
}

QString frmShoppingListSynch::StatusText() const { return sbPanel1->text(); }

// Returns true when at least one name was found. An exception is reported here and gives false, so
// the constructor can carry on without a list.
bool frmShoppingListSynch::LoadSynchedLists() {
    WaitCursor wait;
    try {
        const QStringList names = modHandheldLists::SynchronisedListNames();
        // The names come unique (letter case ignored), and the box starts empty.
        cboShoppingLists->addItems(names);
        return !names.isEmpty();
    } catch (const std::exception& e) {
        ErrorReport::Show(e, QStringLiteral("frmShoppingListSynch.LoadSynchedLists"));
        return false;
    }
}

// Runs at each change of the text. Completion comes first, so the button is judged by the
// completed text: blanks alone or the NoList prompt disable "&Synch", while any other text enables
// it, whether or not such a list exists.
void frmShoppingListSynch::cboShoppingLists_Change() {
    modWindowEffects::CompleteComboText(cboShoppingLists, InCompletion);
    const QString text = cboShoppingLists->currentText();
    cmdSynch->setEnabled(!text.trimmed().isEmpty() && text != QLatin1String(NoList));
}

// Choosing from the drop-down counts as a change of text, except while a completion is under way,
// which would otherwise start a second one inside itself.
void frmShoppingListSynch::cboShoppingLists_Click() {
    if (!InCompletion) cboShoppingLists_Change();
}

// Can be called repeatedly, since 0 means that nothing is open. If m_handle is 3 but the shared
// handle has become 5, nothing is closed and the old number is merely forgotten.
void frmShoppingListSynch::closeOwnFile() {
    // Only the file this window opened: another user may hold the shared handle by now.
    if (m_handle != 0 && modListDatabase::ListDbHandle == m_handle) modListDatabase::CloseListDatabase();
    m_handle = 0;
}

// Answers whether the list has at least one record with a valid purchase date, stopping at the
// first. It gives up the window's own file, opens the database for the scan and closes it again,
// so a caller that wants the records must open it anew. Unreadable records are passed over.
frmShoppingListSynch::Answer frmShoppingListSynch::ListHasUpdatedItems(const QString& listName) {
    closeOwnFile();
    if (!modListDatabase::OpenListDatabase(Handheld::AddOnFolder())) return Answer::NotOpened;
    Handheld::PdbDatabase* db = modListDatabase::PalmDb();
    const qint32 h = modListDatabase::ListDbHandle;
    bool found = false;
    for (db->PDBMoveFirst(h); !db->PDBIsEOF(h); db->PDBMoveNext(h)) {
        Handheld::PalmListRecord record;
        if (modListDatabase::ReadCurrentRecord(record) && ado::SameName(record.ListName, listName) &&
            record.ItemPurchaseDate.isValid()) {
            found = true;
            break;
        }
    }
    modListDatabase::CloseListDatabase();
    return found ? Answer::Yes : Answer::No;
}

// Adds a row for every readable record of the list, bought or not, and leaves the file open for
// mnuRemoveItem_Click. m_handle is overwritten, so the previous file must be closed first; in
// cmdSynch_Click, ListHasUpdatedItems has done that. If the file can't be opened, the view stays
// as it was.
void frmShoppingListSynch::LoadSynchedItems(const QString& listName) {
    if (!modListDatabase::OpenListDatabase(Handheld::AddOnFolder())) return;
    m_handle = modListDatabase::ListDbHandle;
    Handheld::PdbDatabase* db = modListDatabase::PalmDb();
    // Painting is held back while rows are added and must be switched on again after the loop, or
    // the view would not show them.
    lvLists->SetRedraw(false);
    for (db->PDBMoveFirst(m_handle); !db->PDBIsEOF(m_handle); db->PDBMoveNext(m_handle)) {
        Handheld::PalmListRecord record;
        if (!modListDatabase::ReadCurrentRecord(record) || !ado::SameName(record.ListName, listName)) continue;
        // A valid purchase date is the sole sign of a bought item. It picks both the row's icon
        // and the date text; without one the row shows "None" and the not-purchased icon.
        const bool bought = record.ItemPurchaseDate.isValid();
        // The day is taken in UTC so that the local time zone can't shift it: midnight UTC on 2
        // March is still 1 March five hours further west, yet the row shows 2 March.
        ListItem* row = lvLists->ListItems().AddRow(
            QString(),
            {record.ListName, record.ListItem, record.ListItemCategory, vb::CurrencyStr(record.ItemCost),
             bought ? vb::ShortDate(record.ItemPurchaseDate.toUTC().date()) : QStringLiteral("None")},
            QVariant(), bought ? kPurchased : kNotPurchased);
        // The record's unique ID stays the same across opens, so a row always finds its record.
        row->SetTag(QString::number(db->PDBRecordId(m_handle)));
    }
    lvLists->SetRedraw(true);
    // Undoes the disabling that cmdSynch_Click does when a list has no bought items.
    lvLists->setEnabled(true);
}

// Empties the view, asks ListHasUpdatedItems and fills the view only on Yes. The button is off
// during the work; cboShoppingLists_Change sets it again from the text on the way out, except
// after No, where the prompt is back and the button stays off.
void frmShoppingListSynch::cmdSynch_Click() {
    const QString listName = cboShoppingLists->currentText();
    WaitCursor wait;
    cmdSynch->setEnabled(false);
    // Each "&Synch" shows its list afresh.
    lvLists->ListItems().Clear();
    const Answer answer = ListHasUpdatedItems(listName);
    // The typed name is kept here, so the user can try again at once when the file could not be
    // opened.
    if (answer == Answer::NotOpened) {
        cboShoppingLists_Change();
        return;
    }
    if (answer == Answer::No) {
        MsgBox(QStringLiteral("There are no Items on the ") + listName +
                   QStringLiteral(" that have been updated from your Palm. Please place the Unit in the Cradle and "
                                  "perform a Hot Synch or select the 'Quick Synch button to mark all items as having "
                                  "been purchased."),
               vbInformation, QStringLiteral("No Synched Items"));
        cboShoppingLists->setEditText(QString::fromLatin1(NoList));
        cboShoppingLists->setFocus();
        cmdSynch->setEnabled(false);
        lvLists->setEnabled(false);
        return;
    }
    LoadSynchedItems(listName);
    cboShoppingLists_Change();
}

void frmShoppingListSynch::ShowPopup(const QPoint& globalPos) { mnuPopup->popup(globalPos, mnuTogglePurchased); }

// Flips the row's mark, which lives in its icon key. Taking a mark off clears AllMarked, which
// makes "Mark All Items Purchased" available again; setting the last missing mark does not set the
// flag.
void frmShoppingListSynch::mnuTogglePurchased_Click() {
    ListItem* row = lvLists->SelectedItem();
    if (!row) return;
    if (row->SmallIcon().toString() == kPurchased) {
        row->SetSmallIcon(kNotPurchased);
        AllMarked = false;
    } else {
        row->SetSmallIcon(kPurchased);
    }
}

// The rows are counted from 1 up to and including Count(). Just the icons change, so the handheld
// file knows nothing of the marks.
void frmShoppingListSynch::mnuMarkAllPurchased_Click() {
    for (int i = 1; i <= lvLists->ListItems().Count(); ++i) lvLists->ListItems().Item(i)->SetSmallIcon(kPurchased);
    AllMarked = true;
}

// The first call fetches the picker, the second runs it. A name with blanks around it, such as "
// Corner Shop ", appears as "Store: Corner Shop"; an empty answer keeps the old panel text.
void frmShoppingListSynch::mnuEnterStore_Click() {
    const QString store = StorePicker()(5);
    if (!store.isEmpty()) sbPanel1->setText(QStringLiteral("Store: ") + vb::Trim(store));
}

// Replaces the cost text in the row alone. An empty or non-numeric answer is dropped without a
// message, so the old cost remains.
void frmShoppingListSynch::mnuEnterItemCost_Click() {
    ListItem* row = lvLists->SelectedItem();
    if (!row) return;
    const QString cost = CostPicker()(row->SubItems(3));
    if (!cost.isEmpty() && vb::IsNumeric(cost)) row->SetSubItem(3, cost);
}

// Offers the last 30 days up to today: on 31 March the range starts on 1 March. The new day goes
// into the date column, while the purchased icon is left alone.
void frmShoppingListSynch::mnuEditItemPurchaseDate_Click() {
    ListItem* row = lvLists->SelectedItem();
    if (!row) return;
    const QDate today = QDate::currentDate();
    const QDate day = DatePicker()(today.addDays(-30), today);
    if (day.isValid()) row->SetSubItem(4, vb::FormatDatePattern(day, QStringLiteral("mm/dd/yy")));
}

// Finds the record by walking the file from the start and comparing IDs with the row's tag,
// because rows can be sorted and say nothing about record positions. An unreadable record on the
// way ends the search with nothing deleted.
void frmShoppingListSynch::mnuRemoveItem_Click() {
    ListItem* row = lvLists->SelectedItem();
    if (!row) return;
    try {
        const QString item = vb::Trim(row->SubItems(1));
        modGlobals::MsgResult = MsgBox(QStringLiteral("This will permanently remove ") + item +
                                           QStringLiteral(" from the Palm database. Do you want to continue?"),
                                       vbYesNo + vbQuestion, QStringLiteral("Continue"));
        if (modGlobals::MsgResult == vbNo) return;
        // Only the file the last "&Synch" opened: never a handle closed or replaced since.
        if (m_handle == 0 || modListDatabase::ListDbHandle != m_handle) return;
        Handheld::PdbDatabase* db = modListDatabase::PalmDb();
        const QString tag = row->Tag();
        for (db->PDBMoveFirst(m_handle); !db->PDBIsEOF(m_handle); db->PDBMoveNext(m_handle)) {
            Handheld::PalmListRecord record;
            if (!modListDatabase::ReadCurrentRecord(record)) {
                MsgBox(QStringLiteral("Palm Database record could not be read."), vbCritical, QStringLiteral("PDB Error"));
                return;
            }
            if (QString::number(db->PDBRecordId(m_handle)) != tag) continue;
            if (db->PDBDeleteRecord(m_handle, 2)) {
                // The row goes after the record has been deleted, so a failed deletion leaves it
                // visible. Returning at once matters too: the row has been taken out of the view
                // and the search is over.
                lvLists->ListItems().Remove(row);
                return;
            }
            MsgBox(QStringLiteral("Palm Database record could not be deleted."), vbCritical, QStringLiteral("PDB Error"));
        }
    } catch (const std::exception& e) {
        ErrorReport::Show(e, QStringLiteral("frmShoppingListSynch.mnuRemoveItem"));
    }
}

void frmShoppingListSynch::cmdQuickSynch_Click() {
    modGlobals::MsgResult = MsgBox(QStringLiteral("This will mark all Items on the selected List that have been Synched "
                                                  "with your Palm and Updated. Do you want to continue?"),
                                   vbYesNo + vbQuestion, QStringLiteral("Quick Synch"));
    if (modGlobals::MsgResult == vbNo) return;
    MsgBox(QStringLiteral("This feature will be added soon!"), vbInformation, QStringLiteral("Coming Soon"));
}

void frmShoppingListSynch::cmdUpdateList_Click() {
    modGlobals::MsgResult = MsgBox(
        QStringLiteral("This will update the Shopping List ") + cboShoppingLists->currentText() +
            QStringLiteral(" with the items that have been marked as purchased.\r\n\r\n If items on this list have not "
                           "been marked as purchased would you list like to leave them in the Palm databse for future "
                           "use?\r\n\r\n • Click 'Yes' to leave them in the Database.\r\n • Click 'No' to remove them "
                           "during the update.\r\n • Click 'Cancel' to exit this option."),
        vbYesNoCancel + vbQuestion, QStringLiteral("Continue"));
    if (modGlobals::MsgResult == vbCancel) return;
    MsgBox(QStringLiteral("This feature will be added soon!"), vbInformation, QStringLiteral("Coming Soon"));
}

// The file is closed before the window, so the destructor finds m_handle at 0 and closes nothing
// twice.
void frmShoppingListSynch::cmdOK_Click() {
    modGlobals::FormClosing = true;
    closeOwnFile();
    modWindowEffects::CloseForm(this);
}

void frmShoppingListSynch::cmdHelp_Click() { modHelp::ShowHelpTopic(0, this); }
