/*
 * Shows the saved lists in a window where one can be ticked and loaded, or renamed and deleted
 * from a popup menu. The constructor reads the static ListMode and fills the rows; if that fails,
 * the callers close the window without showing it. The choice leaves through the static
 * SelectedList, since the window deletes itself on closing. Select, rename and delete first pass
 * their row to staleRow, which reloads the rows when the list is gone from the store. Rename and
 * delete then bring the other open views up to date.
 */
#include "frmShoppingListSelect.h"
#include "core/modVerify.h"

#include "clsShopList.h"
#include "frmCurrentShoppingList.h"
#include "frmShoppingList.h"
#include "modStaleList.h"
#include "platform/views/columnfit.h"
#include "platform/data/errorreport.h"
#include "platform/views/imagelist.h"
#include "platform/windows/inputbox.h"
#include "platform/views/keyedlist.h"
#include "platform/windows/msgbox.h"
#include "core/modMainWindow.h"
#include "core/modConnection.h"
#include "ui/modListRows.h"
#include "ui/modListViewBands.h"
#include "core/modGlobals.h"
#include "ui/modHelp.h"
#include "ui/modPaneIcons.h"
#include "ui/modWindowEffects.h"
#include "platform/base/vb.h"
#include "core/modEffects.h"

#include <QAction>
#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSet>
#include <QVBoxLayout>

// Must be set before the constructor runs, which uses it for the title and the rows. Mode 1 passes
// false to SavedLists, other values pass true; mode 2 adds "Recurring" to the title. ShowWindow
// does not set it and works with the value that stands.
int frmShoppingListSelect::ListMode = 0;
// Outlives the window so that GetListName can read it after closing. It keeps its last value until
// Select overwrites it or Cancel empties it.
QString frmShoppingListSelect::SelectedList;

frmShoppingListSelect::frmShoppingListSelect(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmShoppingListSelect"));
    setWindowTitle(QStringLiteral("Available Lists"));
    setAttribute(Qt::WA_DeleteOnClose);
    resize(460, 340);

    ImageList1 = new ImageList(this);
    ImageList1->setObjectName(QStringLiteral("ImageList1"));
    // The first argument is the key that rows and column headers refer to, and it need not match
    // the picture's name: "Standard" is drawn with "Shoplist". showList depends on the keys
    // "Recurring" and "Standard".
    ImageList1->Add(QStringLiteral("Recurring"), modPaneIcons::Picture(QStringLiteral("Recurring")));
    ImageList1->Add(QStringLiteral("Standard"), modPaneIcons::Picture(QStringLiteral("Shoplist")));
    ImageList1->Add(QStringLiteral("Dsc"), modPaneIcons::Picture(QStringLiteral("SortDsc")));
    ImageList1->Add(QStringLiteral("Asc"), modPaneIcons::Picture(QStringLiteral("SortAsc")));

    Label1 = new QLabel(QStringLiteral(" Select a Shopping List from the collection of lists below to load into the List "
                                       "that you are currently working on."),
                        this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setWordWrap(true);

    lvAvailableLists = new KeyedList(this);
    lvAvailableLists->setObjectName(QStringLiteral("lvAvailableLists"));
    lvAvailableLists->SetView(lvwReport);
    lvAvailableLists->SetCheckboxes(true);
    lvAvailableLists->SetIcons(ImageList1);
    lvAvailableLists->SetSmallIcons(ImageList1);
    lvAvailableLists->SetColumnHeaderIcons(ImageList1);
    // Select follows the ticks as they change, by mouse or by keyboard.
    connect(lvAvailableLists, &KeyedList::ItemCheck, this, [this](ListItem* item) {
        itemChecked(item);
        updateSelectEnabled();
    });
    connect(lvAvailableLists, &KeyedList::MouseUp, this,
            [this](Qt::MouseButton b, Qt::KeyboardModifiers, const QPoint& p) { mouseReleased(b, p); });
    connect(lvAvailableLists, &KeyedList::ColumnClick, this,
            [this](int column) { lvAvailableLists->SortByColumnClick(column, true); });

    auto button = [this](const char* name, const QString& caption) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QLatin1String(name));
        // Keeps a focused Cancel or Help from becoming the default button, which is to remain
        // cmdSelect.
        b->setAutoDefault(false);
        return b;
    };
    cmdSelect = button("cmdSelect", QStringLiteral("&Select"));
    cmdCancel = button("cmdCancel", QStringLiteral("&Cancel"));
    cmdHelp = button("cmdHelp", QStringLiteral("&Help"));
    // Off until a row is ticked; updateSelectEnabled switches it from then on.
    cmdSelect->setEnabled(false);
    // Select is the dialog's action: Enter runs it once a list is ticked.
    cmdSelect->setDefault(true);
    connect(cmdSelect, &QPushButton::clicked, this, [this] { cmdSelect_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    connect(cmdHelp, &QPushButton::clicked, this, [this] { cmdHelp_Click(); });

    mnuPopup = new QMenu(QStringLiteral("PopupSelect"), this);
    mnuPopup->setObjectName(QStringLiteral("mnuPopup"));
    mnuRenameList = mnuPopup->addAction(QStringLiteral("&Rename List"));
    mnuRenameList->setObjectName(QStringLiteral("mnuRenameList"));
    mnuDeleteList = mnuPopup->addAction(QStringLiteral("&Delete List"));
    mnuDeleteList->setObjectName(QStringLiteral("mnuDeleteList"));
    mnuPopup->addSeparator();
    mnuPreviewList = mnuPopup->addAction(QStringLiteral("&Preview List"));
    mnuPreviewList->setObjectName(QStringLiteral("mnuPreviewList"));
    connect(mnuRenameList, &QAction::triggered, this, [this] { mnuRenameList_Click(); });
    connect(mnuDeleteList, &QAction::triggered, this, [this] { mnuDeleteList_Click(); });
    connect(mnuPreviewList, &QAction::triggered, this, [this] { mnuPreviewList_Click(); });

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdHelp);
    buttons->addStretch(1);
    buttons->addWidget(cmdSelect);
    buttons->addWidget(cmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(lvAvailableLists, 1);
    layout->addLayout(buttons);

    // Loading: the columns, the title of the mode, the lists.
    const int width = 440;
    // The columns have to exist before LoadAvailableLists fills their cells. The shares of 440
    // give widths of 220, 88 and 105, which WidenToFit adjusts after the rows are in.
    lvAvailableLists->ColumnHeaders().Add(QStringLiteral("Name"), int(width * 0.5));
    lvAvailableLists->ColumnHeaders().Add(QStringLiteral("Date"), int(width * 0.2));
    lvAvailableLists->ColumnHeaders().Add(QStringLiteral("Items"), int(width * 0.24));
    modEffects::SetListViewBands(lvAvailableLists);
    lvAvailableLists->ColumnHeaders().Item(1)->SetIcon(QStringLiteral("Dsc"));
    if (ListMode == 2) setWindowTitle(windowTitle() + QStringLiteral(" - Recurring"));
    // A constructor cannot return a result, so the outcome is kept for GetListName and ShowWindow,
    // which test it before showing the window.
    m_loadFailed = !LoadAvailableLists();
}

// Appends to the rows already there, so a reload has to clear them first, as staleRow does.
// Override cursors stack up in Qt, so each way out restores exactly once, and on failure before
// the error message appears. The catch also turns redrawing back on, or the list would stay
// frozen.
bool frmShoppingListSelect::LoadAvailableLists() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        const QList<clsShopList::SavedList> lists = clsShopList::SavedLists(ListMode != 1);
        lvAvailableLists->SetRedraw(false);
        for (const clsShopList::SavedList& list : lists) showList(lvAvailableLists->ListItems().Add(QString(), list.name), list);
        ColumnFit::WidenToFit(lvAvailableLists);
        lvAvailableLists->SetRedraw(true);
        QApplication::restoreOverrideCursor();
        return true;
    } catch (const std::exception& e) {
        lvAvailableLists->SetRedraw(true);
        QApplication::restoreOverrideCursor();
        ErrorReport::ShowShort(e);
        return false;
    }
}

// Checks that the list behind a row still exists. On true the rows have been cleared and read
// again, so the pointer passed in must not be used any more and the caller has to stop at once. On
// false nothing was changed.
bool frmShoppingListSelect::staleRow(const ListItem* row) {
    if (!modStaleList::GoneSinceShown(row->Text())) return false;
    lvAvailableLists->ListItems().Clear();
    LoadAvailableLists();
    updateSelectEnabled();
    return true;
}

// Fills a new row on loading and rewrites an existing one after a rename. The count carries a
// ten-digit sort key because keys compare as text: 9 becomes 0000000009 and 10 becomes 0000000010,
// so 9 sorts first, while plain "10" would come before "9".
void frmShoppingListSelect::showList(ListItem* row, const clsShopList::SavedList& list) {
    const QString icon = list.recurring ? QStringLiteral("Recurring") : QStringLiteral("Standard");
    row->SetText(list.name);
    row->SetIcon(icon);
    row->SetSmallIcon(icon);
    // A list without a date shows an empty cell rather than keeping the picker shut. The date
    // shows in the short form and sorts by its stored ISO text.
    row->SetSubItem(1, vb::ShortDateText(list.dates), list.dates);
    // The count sorts as a number: its sort key is padded.
    row->SetSubItem(2, QString::number(list.items), QStringLiteral("%1").arg(list.items, 10, 10, QLatin1Char('0')));
}

// Sets the mode before building the window, as the constructor needs it. An empty result follows a
// cancel; when the rows could not be loaded, the value from an earlier call is returned unchanged.
QString frmShoppingListSelect::GetListName(int mode) {
    ListMode = mode;
    auto* window = new frmShoppingListSelect(modMainWindow::Window());
    if (window->m_loadFailed) {
        window->closeWindow();
        return SelectedList;
    }
    modWindowEffects::OpenForm(window, modWindowEffects::FormShow::Modal, modMainWindow::Window());
    return SelectedList;
}

// Returns nullptr when the rows could not be loaded. Otherwise the pointer holds only until the
// window closes, as it then deletes itself. The choice is left in SelectedList, which is not yet
// set when this returns.
frmShoppingListSelect* frmShoppingListSelect::ShowWindow(QWidget* owner) {
    auto* window = new frmShoppingListSelect(owner);
    if (window->m_loadFailed) {
        window->closeWindow();
        return nullptr;
    }
    modWindowEffects::OpenForm(window, modWindowEffects::FormShow::Modeless, owner);
    return window;
}

void frmShoppingListSelect::closeWindow() { modWindowEffects::CloseForm(this); }

void frmShoppingListSelect::itemChecked(ListItem* item) {
    // At most one list is checked: the one just ticked or unticked becomes the selected row.
    lvAvailableLists->SetSelectedItem(item);
    const int count = lvAvailableLists->ListItems().Count();
    // Rows count from 1, so the loop includes count itself.
    for (int i = 1; i <= count; ++i) {
        ListItem* other = lvAvailableLists->ListItems().Item(i);
        if (other != item) other->SetChecked(false);
    }
}

// Derives the button's state from the ticks themselves instead of tracking it, so it has to be
// called after each change to ticks or rows. An empty list turns the button off.
void frmShoppingListSelect::updateSelectEnabled() {
    bool any = false;
    const int count = lvAvailableLists->ListItems().Count();
    for (int i = 1; i <= count && !any; ++i) any = lvAvailableLists->ListItems().Item(i)->Checked();
    cmdSelect->setEnabled(any);
}

void frmShoppingListSelect::cmdSelect_Click() {
    const int count = lvAvailableLists->ListItems().Count();
    for (int i = 1; i <= count; ++i) {
        ListItem* item = lvAvailableLists->ListItems().Item(i);
        if (!item->Checked()) continue;
        // The rows were just reloaded, so neither item nor count is valid here any longer; the
        // window stays open for another choice.
        if (staleRow(item)) return;
        lvAvailableLists->SetSelectedItem(item);
        // The name is taken from the row before closing, because the row goes with the window and
        // GetListName reads SelectedList afterwards.
        SelectedList = item->Text();
        closeWindow();
        return;
    }
    // Reached only when no row is ticked. The button is off in that state, so this guards calls
    // that do not come from a click on it.
    MsgBox(QStringLiteral("You have not selected a list to open, Press cancel to exit."), vbExclamation + vbOKOnly);
}

// Clearing the name tells the caller that nothing was chosen; otherwise the pick of an earlier
// window would still stand there.
void frmShoppingListSelect::cmdCancel_Click() {
    SelectedList.clear();
    closeWindow();
}

void frmShoppingListSelect::cmdHelp_Click() { modHelp::ShowHelpTopic(1119, this); }

// Runs on the release of any button, so the menu's entries match the selection before the menu
// opens. The position is relative to the viewport and has to be mapped to the screen for popup.
void frmShoppingListSelect::mouseReleased(Qt::MouseButton button, const QPoint& pos) {
    const bool selected = lvAvailableLists->SelectedItem() != nullptr;
    for (QAction* item : {mnuRenameList, mnuDeleteList, mnuPreviewList}) item->setEnabled(selected);
    if (button == Qt::RightButton) mnuPopup->popup(lvAvailableLists->viewport()->mapToGlobal(pos));
}

// Works on the selected row, not the ticked one, although ticking a row also selects it. Nothing
// is removed from the view unless DeleteList reports success.
void frmShoppingListSelect::mnuDeleteList_Click() {
    ListItem* row = lvAvailableLists->SelectedItem();
    if (!row || staleRow(row)) return;
    modGlobals::MsgResult = MsgBox(QStringLiteral("This will permanently remove this List, Are you certain?"),
                                   vbYesNo + vbQuestion, QStringLiteral("Remove List"));
    if (modGlobals::MsgResult != vbYes) return;
    clsShopList list;
    list.setName(row->Text());
    if (list.DeleteList()) {
        // Copied before the row is removed, since the open windows are told the name after the row
        // has gone.
        const QString name = row->Text();
        lvAvailableLists->ListItems().Remove(row);
        // Open windows that list the saved lists drop it too.
        for (QWidget* window : QApplication::topLevelWidgets())
            if (auto* setup = qobject_cast<frmCurrentShoppingList*>(window)) setup->ListDeleted(name);
        // The main window's current-list pane must not keep showing rows that are gone.
        try {
            modMainWindow::LoadShoppingList();
        } catch (const std::exception&) {
            // A failure after the delete ends the command silently, as any other here does.
        }
    }
    // The deleted row may have been the ticked one, which leaves nothing to select.
    updateSelectEnabled();
}

// Renames the stored list first and changes the views only once that succeeded. A name already
// used by another row joins the two lists: with "Party" renamed to "Weekly" while "Weekly" exists,
// joins is true, the editor is not told, and one row remains.
void frmShoppingListSelect::mnuRenameList_Click() {
    ListItem* row = lvAvailableLists->SelectedItem();
    if (!row || staleRow(row)) return;
    modGlobals::MsgResult = MsgBox(QStringLiteral("This will permanently rename this List, Are you certain?"),
                                   vbYesNo + vbQuestion, QStringLiteral("Rename List"));
    if (modGlobals::MsgResult != vbYes) return;
    const QString name = row->Text();
    const QString newName = modVerify::TypedName(InputBox(
        QStringLiteral("What new name would you like to use for ") + name + QStringLiteral(" ?"), QStringLiteral("New Name")));
    // A cancelled or blank input ends the command before anything is stored.
    if (newName.isEmpty()) return;
    // Whether another row has the new name must be found out before JoinRenamedRow merges the
    // rows, as afterwards there is only one left to find.
    clsShopList list;
    // Onto another list, the open editor keeps the name it has: saved under the joined name, its
    // rows would replace those of the list it joined.
    const bool joins = modListRows::RowOfList(lvAvailableLists, newName, row) != nullptr;
    // Filled in by RenameList. The steps after it use this name rather than the typed one, so all
    // views show the same text.
    QString listName;
    if (!list.RenameList(name, newName, &listName)) return;
    if (!joins) frmShoppingList::ListRenamed(name, listName);
    // Renamed onto another list's name, the two are one list now, shown in one row.
    row = modListRows::JoinRenamedRow(lvAvailableLists, row, listName);
    // After a join, row may be a different one from the row the command began with, so the
    // selection is set again.
    lvAvailableLists->SetSelectedItem(row);
    // Open windows that list the saved lists show the joined list once too, and the main
    // window's pane the current list the join makes. The rename is stored: a failed read after
    // it leaves that view as it was, silently, as after a delete.
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* setup = qobject_cast<frmCurrentShoppingList*>(window)) setup->ListRenamed(name, listName);
    try {
        // Reads the lists again because a join can change the date and the item count. Only the
        // renamed row is rewritten; both names go through FoldAscii so that the comparison treats
        // them alike.
        for (const clsShopList::SavedList& saved : clsShopList::SavedLists(ListMode != 1))
            if (vb::FoldAscii(saved.name) == vb::FoldAscii(listName)) showList(row, saved);
    } catch (const std::exception&) {
    }
    try {
        modMainWindow::LoadShoppingList();
    } catch (const std::exception&) {
    }
    // A join can drop a ticked row, so the button's state is worked out anew.
    updateSelectEnabled();
    lvAvailableLists->Refresh();
}

void frmShoppingListSelect::mnuPreviewList_Click() {
    MsgBox(QStringLiteral("This feature will be added soon!"), vbInformation + vbOKOnly, QStringLiteral("Coming Soon"));
}
