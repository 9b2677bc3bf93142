/*
 * Lets the user tick which saved lists count as current and hands the changed ticks to
 * clsShopList. Each loaded row carries two ticks: the one on screen and, under StoredTickRole, the
 * one last read or saved. Saving compares the two row by row, while m_blnListsChanged separately
 * records that a box was touched and decides whether closing asks first. When saving, editing or
 * deleting meets a list that is gone, the lists are read again and the ticks on screen are laid
 * over them. A successful save or delete also reloads the main window's shopping list.
 */
#include "frmCurrentShoppingList.h"

#include "clsShopList.h"
#include "frmShoppingList.h"
#include "modStaleList.h"
#include "core/modGlobals.h"
#include "core/modMainWindow.h"
#include "platform/views/columnfit.h"
#include "platform/data/errorreport.h"
#include "platform/views/imagelist.h"
#include "platform/views/keyedlist.h"
#include "platform/windows/msgbox.h"
#include "ui/modHelp.h"
#include "ui/modListRows.h"
#include "ui/modListViewBands.h"
#include "ui/modPaneIcons.h"
#include "ui/modWindowEffects.h"
#include "platform/views/keyedkeys.h"
#include "platform/base/vb.h"

#include <QAction>
#include <QHash>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// A row's tick as stored when the window read it (or last saved it).
constexpr int StoredTickRole = Qt::UserRole + 40;

// A row with no stored tick counts as changed, so its tick is written rather than passed over.
// With a stored true and an empty box the answer is true; once the user ticks the box again it is
// false, and the row drops out of the save.
bool tickChanged(const ListItem* row) {
    const QVariant stored = row->data(0, StoredTickRole);
    return !stored.isValid() || stored.toBool() != row->Checked();
}
}  // namespace

frmCurrentShoppingList::frmCurrentShoppingList(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmCurrentShoppingList"));
    setWindowTitle(QStringLiteral("Current Shopping List Setup"));
    // Qt deletes the window once it has closed, and the widgets made here go with it as its
    // children. A pointer got from ShowWindow is good only until then.
    setAttribute(Qt::WA_DeleteOnClose);
    resize(600, 420);

    lblInstructions = new QLabel(
        QStringLiteral("The 'Current' Shopping List as actually a group of lists that have aready been entered into "
                       "Pantrova. Below is a list of all of the Lists currently in the database. By checking the Lists "
                       "off that you wish to make a part of the current list you can choose what items you will be "
                       "shopping for the next time you go to the store."),
        this);
    lblInstructions->setObjectName(QStringLiteral("lblInstructions"));
    lblInstructions->setWordWrap(true);
    lblListHeader = new QLabel(QStringLiteral(" Current Shopping Lists"), this);
    lblListHeader->setObjectName(QStringLiteral("lblListHeader"));
    lblListHeader->setStyleSheet(QStringLiteral("background-color: palette(dark); color: palette(bright-text); "
                                                "font-weight: bold;"));
    auto* images = new ImageList(this);
    images->Add(QStringLiteral("Dsc"), modPaneIcons::Picture(QStringLiteral("SortDsc")));
    images->Add(QStringLiteral("Asc"), modPaneIcons::Picture(QStringLiteral("SortAsc")));
    lvCurrentLists = new KeyedList(this);
    lvCurrentLists->setObjectName(QStringLiteral("lvCurrentLists"));
    lvCurrentLists->SetView(lvwReport);
    lvCurrentLists->SetCheckboxes(true);
    lvCurrentLists->SetColumnHeaderIcons(images);

    auto button = [this](const char* name, const QString& caption, const QString& tip) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QLatin1String(name));
        // A push button in a QDialog is auto-default unless told otherwise, and Enter would then
        // press whichever one has the focus. With this off, Enter goes to cmdOK, made the default
        // below.
        b->setAutoDefault(false);
        b->setToolTip(tip);
        return b;
    };
    cmdClose = button("cmdClose", QStringLiteral("&Save"), QStringLiteral("Click to Save and Exit"));
    cmdOK = button("cmdOK", QStringLiteral("&Apply"), QStringLiteral("Click to Save"));
    cmdCancel = button("cmdCancel", QStringLiteral("&Cancel"), QString());
    cmdHelp = button("cmdHelp", QStringLiteral("&Help"), QString());

    mnuPopup = new QMenu(QStringLiteral("PopupMenu"), this);
    mnuPopup->setObjectName(QStringLiteral("mnuPopup"));
    mnuEditList = mnuPopup->addAction(QStringLiteral("Edit List"));
    mnuEditList->setObjectName(QStringLiteral("mnuEditList"));
    mnuDeleteList = mnuPopup->addAction(QStringLiteral("Delete List"));
    mnuDeleteList->setObjectName(QStringLiteral("mnuDeleteList"));
    mnuPopup->setDefaultAction(mnuEditList);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdHelp);
    buttons->addStretch(1);
    buttons->addWidget(cmdClose);
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblInstructions);
    layout->addWidget(lblListHeader);
    layout->addWidget(lvCurrentLists, 1);
    layout->addLayout(buttons);

    cmdOK->setDefault(true);
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdClose, &QPushButton::clicked, this, [this] { cmdClose_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    connect(cmdHelp, &QPushButton::clicked, this, [this] { modHelp::ShowHelpTopic(1082, this); });
    connect(mnuEditList, &QAction::triggered, this, [this] { mnuEditList_Click(); });
    connect(mnuDeleteList, &QAction::triggered, this, [this] { mnuDeleteList_Click(); });
    // A touched box sets the flag even if the user then puts the tick back: the flag only decides
    // about the question on closing, while tickChanged settles what is written.
    connect(lvCurrentLists, &KeyedList::ItemCheck, this, [this] { m_blnListsChanged = true; });
    connect(lvCurrentLists, &KeyedList::ColumnClick, this, [this](int c) { lvCurrentLists->SortByColumnClick(c); });
    connect(lvCurrentLists, &KeyedList::MouseUp, this, [this](Qt::MouseButton b, Qt::KeyboardModifiers, const QPoint& p) {
        if (b == Qt::RightButton && lvCurrentLists->SelectedItem())
            mnuPopup->popup(lvCurrentLists->viewport()->mapToGlobal(p));
    });
    // Both ways to the menu ask for a selected row, because its two commands work on SelectedItem
    // and do nothing without one.
    KeyedViews::SetPopup(lvCurrentLists, mnuPopup, [this] { return lvCurrentLists->SelectedItem() != nullptr; });

    // Load: the columns as shares of the list view's width, then the lists.
    const int width = 580;
    // The shares add up to the whole 580: 232 for the name, 58 for each of the four narrow columns
    // and 116 for the date. A changed share has to be taken from another column to keep that sum.
    auto& columns = lvCurrentLists->ColumnHeaders();
    columns.Add(QStringLiteral("List Name"), int(width * 0.4));
    columns.Add(QStringLiteral("Items"), int(width * 0.1));
    columns.Add(QStringLiteral("Pieces"), int(width * 0.1));
    columns.Add(QStringLiteral("Coupons"), int(width * 0.1));
    columns.Add(QStringLiteral("Recurring"), int(width * 0.1));
    columns.Add(QStringLiteral("Date"), int(width * 0.2));
    LoadCurrentLists();
}

frmCurrentShoppingList* frmCurrentShoppingList::ShowWindow() {
    auto* window = new frmCurrentShoppingList(modMainWindow::Window());
    modWindowEffects::OpenForm(window, modWindowEffects::FormShow::Modeless, modMainWindow::Window());
    return window;
}

// Appends one row per list and clears nothing, so a caller that reads again must empty the view
// first, as reloadKeepingTicks does. A failure is reported here and not passed on, so the
// constructor still finishes and the window opens.
void frmCurrentShoppingList::LoadCurrentLists() {
    try {
        const QList<clsShopList::ListSummary> lists = clsShopList::ListSummaries();
        lvCurrentLists->SetRedraw(false);
        for (const clsShopList::ListSummary& list : lists) {
            ListItem* row = lvCurrentLists->ListItems().Add(QString(), list.name);
            showCounts(row, list);
            row->SetChecked(list.current);
            // Stored beside the tick just shown, so a freshly loaded row counts as unchanged.
            row->setData(0, StoredTickRole, list.current);
        }
        ColumnFit::WidenToFit(lvCurrentLists);
        lvCurrentLists->SetRedraw(true);
    } catch (const std::exception& e) {
        // Drawing may have been switched off before the failure; without this the view would stay
        // frozen behind the error message.
        lvCurrentLists->SetRedraw(true);
        ErrorReport::Show(e, QStringLiteral("frmCurrentShoppingList.LoadCurrentLists"));
    }
}

void frmCurrentShoppingList::showCounts(ListItem* row, const clsShopList::ListSummary& list) {
    row->SetText(list.name);
    row->SetSubItem(1, QString::number(list.items));
    row->SetSubItem(2, list.pieces);
    // No coupons shows as a blank cell, not as 0; a count of 3 shows as "3".
    row->SetSubItem(3, list.coupons ? QString::number(list.coupons) : QString());
    row->SetSubItem(4, list.recurring);
    row->SetSubItem(5, list.dates);
}

// A list without a row here is ignored. The counts are read again as well as the name, since
// joining two lists can change them.
void frmCurrentShoppingList::ListRenamed(const QString& oldName, const QString& listName) {
    ListItem* row = modListRows::RowOfList(lvCurrentLists, oldName);
    if (!row) return;
    // The join may leave a different row standing, so from here on only the returned pointer is
    // used.
    row = modListRows::JoinRenamedRow(lvCurrentLists, row, listName);
    try {
        for (const clsShopList::ListSummary& list : clsShopList::ListSummaries())
            if (vb::FoldAscii(list.name) == vb::FoldAscii(listName)) showCounts(row, list);
    } catch (const std::exception& e) {
        ErrorReport::Show(e, QStringLiteral("frmCurrentShoppingList.ListRenamed"));
    }
}

// Removes only the row; the ticks and stored ticks of the other rows are not touched, and a name
// without a row does nothing.
void frmCurrentShoppingList::ListDeleted(const QString& listName) {
    if (ListItem* row = modListRows::RowOfList(lvCurrentLists, listName)) lvCurrentLists->ListItems().Remove(row);
}

// Notes each row's tick under its folded name, reloads, then sets the ticks again on the names
// that still exist. Clearing the view ends the old rows, so a caller must not use a ListItem
// pointer it held before the call.
void frmCurrentShoppingList::reloadKeepingTicks() {
    QHash<QString, bool> ticks;
    for (int i = 1; i <= lvCurrentLists->ListItems().Count(); ++i) {
        const ListItem* row = lvCurrentLists->ListItems().Item(i);
        ticks.insert(vb::FoldAscii(row->Text()), row->Checked());
    }
    lvCurrentLists->ListItems().Clear();
    LoadCurrentLists();
    for (int i = 1; i <= lvCurrentLists->ListItems().Count(); ++i) {
        ListItem* row = lvCurrentLists->ListItems().Item(i);
        const auto tick = ticks.constFind(vb::FoldAscii(row->Text()));
        // Only the shown tick is put back; the stored one keeps what was just read. A list read as
        // current that the user had unticked is therefore still seen as changed and goes into the
        // next save. A list that had no row before keeps the tick it was loaded with.
        if (tick != ticks.constEnd()) row->SetChecked(*tick);
    }
}

// Collects two sets of names: those ticked now, and those whose tick differs from the stored one.
// With A stored and shown ticked, B newly ticked and C newly unticked, checked holds A and B while
// ticked holds B and C. True means saved; on false cmdClose_Click keeps the window open.
bool frmCurrentShoppingList::SaveCurrentLists() {
    QStringList checked, ticked;
    for (int i = 1; i <= lvCurrentLists->ListItems().Count(); ++i) {
        const ListItem* row = lvCurrentLists->ListItems().Item(i);
        if (row->Checked()) checked << row->Text();
        if (tickChanged(row)) ticked << row->Text();
    }
    try {
        clsShopList list;
        const clsShopList::CurrentListsSave save = list.SetCurrentLists(ticked, checked);
        if (!save.gone.isEmpty()) {
            // A tick on a list renamed or deleted elsewhere: said, and the lists shown as they are.
            modStaleList::GoneSinceShown(save.gone);
            reloadKeepingTicks();
            return false;
        }
        // The stored ticks are left as they were, so the next attempt sends the same changes
        // again.
        if (!save.saved) return false;
    } catch (const std::exception& e) {
        ErrorReport::Show(e, QStringLiteral("frmCurrentShoppingList.SaveCurrentLists"));
        return false;
    }
    // What is shown is now what is stored, so a second Apply sends only the ticks changed after
    // this one. This must wait until the save has succeeded, or unsaved ticks would look saved.
    for (int i = 1; i <= lvCurrentLists->ListItems().Count(); ++i) {
        ListItem* row = lvCurrentLists->ListItems().Item(i);
        row->setData(0, StoredTickRole, row->Checked());
    }
    modMainWindow::LoadShoppingList();
    return true;
}

void frmCurrentShoppingList::closeWindow() { modWindowEffects::CloseForm(this); }

// The result is not needed: the window stays open either way, and SaveCurrentLists has its own
// error report.
void frmCurrentShoppingList::cmdOK_Click() { SaveCurrentLists(); }

// Closes without asking or saving when no box was touched. Otherwise Cancel stays, No closes
// without saving, and Yes closes only if the save went through, so a failed save doesn't lose the
// ticks.
void frmCurrentShoppingList::cmdClose_Click() {
    if (!m_blnListsChanged) {
        closeWindow();
        return;
    }
    modGlobals::MsgResult =
        MsgBox(QStringLiteral("The Current List has changed, Do you wish to save it before exiting?"),
               vbYesNoCancel + vbQuestion, QStringLiteral("Save Changes?"));
    if (modGlobals::MsgResult == vbCancel) return;
    if (modGlobals::MsgResult == vbYes && !SaveCurrentLists()) return;
    closeWindow();
}

// The second button, No, is the default here, so a hasty Enter keeps the window and its ticks. Any
// answer but Yes stays.
void frmCurrentShoppingList::cmdCancel_Click() {
    if (m_blnListsChanged) {
        modGlobals::MsgResult =
            MsgBox(QStringLiteral("The Current Shopping List has changed, do you wish to Cancel changes?"),
                   vbYesNo + vbQuestion + vbDefaultButton2, QStringLiteral("Cancel Changes"));
        if (modGlobals::MsgResult != vbYes) return;
    }
    closeWindow();
}

void frmCurrentShoppingList::mnuEditList_Click() {
    ListItem* row = lvCurrentLists->SelectedItem();
    if (!row) return;
    // The list may have gone since the rows were read, so it is checked before the editor is given
    // its name. The reload replaces the rows, which is why the method returns at once.
    if (modStaleList::GoneSinceShown(row->Text())) {
        reloadKeepingTicks();
        return;
    }
    frmShoppingList::SetCurrentListName(row->Text());
    frmShoppingList::ShowEditor();
}

void frmCurrentShoppingList::mnuDeleteList_Click() {
    ListItem* row = lvCurrentLists->SelectedItem();
    if (!row) return;
    // Checked before the question, so the user isn't asked to confirm removing a list that no
    // longer exists.
    if (modStaleList::GoneSinceShown(row->Text())) {
        reloadKeepingTicks();
        return;
    }
    modGlobals::MsgResult = MsgBox(QStringLiteral("This will permanently remove this List, Are you certain?"),
                                   vbYesNo + vbQuestion, QStringLiteral("Remove List"));
    if (modGlobals::MsgResult != vbYes) return;
    clsShopList list;
    list.setName(row->Text());
    // The row goes only when the delete reports success; otherwise it stays, with its tick. The
    // name was taken from the row before this, as the row can't be read once removed.
    if (list.DeleteList()) {
        lvCurrentLists->ListItems().Remove(row);
        modMainWindow::LoadShoppingList();
    }
}
