/*
 * Edits the stored item categories through a list that mirrors them. Adding, renaming and deleting
 * each write to storage through clsItemCategory first and touch the list rows only after the write
 * succeeded, so the list is not reloaded for a normal change. When a name turns out to have
 * vanished from storage, stillListed or showGone reports it and rebuilds the whole list.
 * Right-clicking a selection leads through PreparePopup to the rename and delete commands, which
 * read the selection again when they run.
 */
#include "frmNewItemCategory.h"

#include "clsItemCategory.h"
#include "core/modGlobals.h"
#include "core/modVerify.h"
#include "platform/views/columnfit.h"
#include "platform/data/errorreport.h"
#include "platform/windows/inputbox.h"
#include "platform/views/keyedlist.h"
#include "platform/windows/msgbox.h"
#include "platform/base/vb.h"
#include "ui/modHelp.h"
#include "ui/modRecipeWindows.h"
#include "ui/modStalePick.h"
#include "ui/modWindowEffects.h"
#include "platform/data/namecolumns.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace {
constexpr int HelpTopic = 1103;
constexpr int ListWidth = 440;
}  // namespace

frmNewItemCategory::frmNewItemCategory(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmNewItemCategory"));
    setWindowTitle(QStringLiteral("New Item Category"));
    setModal(false);

    imlImages = new ImageList(this);
    // This first picture has no key; the rows and the column header refer to the other three by
    // theirs, so those keys must match the strings used further down.
    imlImages->Add(style()->standardIcon(QStyle::SP_FileIcon));
    imlImages->Add(QStringLiteral("Category"), style()->standardIcon(QStyle::SP_DirClosedIcon));
    imlImages->Add(QStringLiteral("Dsc"), style()->standardIcon(QStyle::SP_ArrowDown));
    imlImages->Add(QStringLiteral("Asc"), style()->standardIcon(QStyle::SP_ArrowUp));

    Label1 = new QLabel(QStringLiteral("Enter a new item category. This category can be general but is usually tied to "
                                       "the items that stores will have in there isles."),
                        this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setWordWrap(true);
    lblCategoryName = new QLabel(QStringLiteral("Category:"), this);
    lblCategoryName->setObjectName(QStringLiteral("lblCategoryName"));
    txtCategoryName = new QLineEdit(this);
    txtCategoryName->setObjectName(QStringLiteral("txtCategoryName"));
    txtCategoryName->setToolTip(QStringLiteral("Enter a new Category and click add or press return."));
    lblCategoryName->setBuddy(txtCategoryName);
    cmdAddNew = new QPushButton(QStringLiteral("&Add"), this);
    cmdAddNew->setObjectName(QStringLiteral("cmdAddNew"));
    cmdAddNew->setToolTip(QStringLiteral("Click to add the new Category"));
    // The box starts empty and has sent no textChanged yet, so the button must be disabled by hand
    // here; from then on the handler connected below keeps it in step with the text.
    cmdAddNew->setEnabled(false);
    cmdAddNew->setDefault(true);

    Label2 = new QLabel(QStringLiteral(" Existing Categories"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    QFont heading = Label2->font();
    heading.setBold(true);
    Label2->setFont(heading);

    lvItemCategories = new KeyedList(this);
    lvItemCategories->setObjectName(QStringLiteral("lvItemCategories"));
    lvItemCategories->setToolTip(QStringLiteral("Existing Item Categories"));
    lvItemCategories->SetView(lvwReport);
    // Several rows can be selected for one delete. The commands that need a single name are
    // therefore disabled in PreparePopup when more than one is selected.
    lvItemCategories->SetMultiSelect(true);
    lvItemCategories->SetSmallIcons(imlImages);
    lvItemCategories->SetColumnHeaderIcons(imlImages);
    lvItemCategories->setMinimumSize(ListWidth, 240);

    cmdHelp = new QPushButton(QStringLiteral("&Help"), this);
    cmdHelp->setObjectName(QStringLiteral("cmdHelp"));
    cmdHelp->setToolTip(QStringLiteral("Click for Help"));
    // A QPushButton in a dialog is auto-default unless told otherwise, and would take over Enter
    // when focused. Turning it off here and on Close leaves Enter to the Add button.
    cmdHelp->setAutoDefault(false);
    cmdCancel = new QPushButton(QStringLiteral("&Close"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setToolTip(QStringLiteral("Click to Close this form"));
    cmdCancel->setAutoDefault(false);

    mnuCategoryPopUp = new QMenu(QStringLiteral("CategoryPopup"), this);
    mnuCategoryPopUp->setObjectName(QStringLiteral("mnuCategoryPopUp"));
    // These captions are only starting texts; PreparePopup puts the selected category's name into
    // Rename and Show Items before the menu is shown.
    mnuRenameCategory = mnuCategoryPopUp->addAction(QStringLiteral("&Rename "));
    mnuRenameCategory->setObjectName(QStringLiteral("mnuRenameCategory"));
    mnuDeleteCategory = mnuCategoryPopUp->addAction(QStringLiteral("&Delete"));
    mnuDeleteCategory->setObjectName(QStringLiteral("mnuDeleteCategory"));
    mnuCategoryPopUp->addSeparator();
    mnuShowItemsInCategory = mnuCategoryPopUp->addAction(QStringLiteral("Show Items in "));
    mnuShowItemsInCategory->setObjectName(QStringLiteral("mnuShowItemsInCategory"));

    auto* entry = new QHBoxLayout;
    entry->addWidget(lblCategoryName);
    entry->addWidget(txtCategoryName, 1);
    entry->addWidget(cmdAddNew);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdHelp);
    buttons->addStretch(1);
    buttons->addWidget(cmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addLayout(entry);
    layout->addSpacing(6);
    layout->addWidget(Label2);
    layout->addWidget(lvItemCategories, 1);
    layout->addLayout(buttons);
    resize(ListWidth + 30, 440);

    // The button follows the trimmed name, not the raw text, so typing only blanks leaves it
    // disabled. cmdAddNew_Click uses the same TypedName and checks again.
    connect(txtCategoryName, &QLineEdit::textChanged, this,
            [this](const QString& text) { cmdAddNew->setEnabled(!modVerify::TypedName(text).isEmpty()); });
    connect(cmdAddNew, &QPushButton::clicked, this, &frmNewItemCategory::cmdAddNew_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmNewItemCategory::cmdCancel_Click);
    connect(cmdHelp, &QPushButton::clicked, this, &frmNewItemCategory::cmdHelp_Click);
    connect(mnuRenameCategory, &QAction::triggered, this, &frmNewItemCategory::mnuRenameCategory_Click);
    connect(mnuDeleteCategory, &QAction::triggered, this, &frmNewItemCategory::mnuDeleteCategory_Click);
    connect(mnuShowItemsInCategory, &QAction::triggered, this, &frmNewItemCategory::mnuShowItemsInCategory_Click);
    connect(lvItemCategories, &KeyedList::ColumnClick, this,
            [this](int column) { lvItemCategories->SortByColumnClick(column, true); });
    connect(lvItemCategories, &KeyedList::MouseUp, this,
            [this](Qt::MouseButton button, Qt::KeyboardModifiers, const QPoint& pos) { lvItemCategories_MouseUp(button, pos); });

    // Widths are whole-number shares of ListWidth: 440 * 85 / 100 is 374 and 440 * 10 / 100 is 44.
    // The multiplication comes first, since 85 / 100 alone would be 0 in integer arithmetic.
    lvItemCategories->ColumnHeaders().Add(QStringLiteral("Category"), ListWidth * 85 / 100, lvwColumnLeft, QString(),
                                          QStringLiteral("Dsc"));
    lvItemCategories->ColumnHeaders().Add(QStringLiteral("Items"), ListWidth * 10 / 100, lvwColumnRight);
    // Loading comes after both columns exist, because each row also fills the second one.
    LoadItemCategories();
}

frmNewItemCategory::~frmNewItemCategory() = default;

frmNewItemCategory* frmNewItemCategory::ShowWindow(QWidget* owner) {
    // The QPointer turns null by itself when the window is destroyed. Together with
    // WA_DeleteOnClose this makes the next call after a close build a new, freshly loaded editor,
    // while a call during its life reuses the open one and leaves its owner as it was.
    static QPointer<frmNewItemCategory> open;
    if (!open) {
        open = new frmNewItemCategory(owner);
        open->setAttribute(Qt::WA_DeleteOnClose);
        open->setWindowFlag(Qt::Window);
    }
    modWindowEffects::OpenForm(open, modWindowEffects::FormShow::Modeless, owner);
    return open;
}

// Filling with blanks makes plain text order agree with number order up to 999: "  7" comes before
// " 12", which comes before "100". Without it "12" would come before "7". A longer number such as
// 1000 is kept whole, since rightJustified does not cut by default.
QString frmNewItemCategory::PaddedCount(int count) { return QString::number(count).rightJustified(3, QLatin1Char(' ')); }

// Appends one row per stored category and does not clear the list first, so a caller that reloads
// must empty it, as showGone does. If reading fails partway, the rows added so far stay and the
// error is reported.
void frmNewItemCategory::LoadItemCategories() {
    try {
        clsItemCategory categories;
        categories.OpenAll();
        // Redrawing is off while rows are added. Both the normal path and the catch block must
        // turn it on again, or the list would stay frozen after an error.
        lvItemCategories->SetRedraw(false);
        for (; !categories.dbEOF(); categories.MoveNext()) {
            ListItem* row = lvItemCategories->ListItems().Add(QString(), categories.Name(), QVariant(),
                                                              QStringLiteral("Category"));
            row->SetSubItem(1, PaddedCount(categories.ItemCount(QString())));
        }
        ColumnFit::WidenToFit(lvItemCategories);
        lvItemCategories->SetRedraw(true);
        categories.CloseDB();
    } catch (const std::exception& e) {
        lvItemCategories->SetRedraw(true);
        ErrorReport::Show(e, QStringLiteral("NewItemCategory.LoadItemCategories"));
    }
}

// Adds the typed name in a fixed order: trim, length check, duplicate check, write, then the list
// row. A duplicate clears the box for a new entry, while a name that does not fit or a failed
// write leaves the text there to be corrected or tried again.
void frmNewItemCategory::cmdAddNew_Click() {
    const QString name = modVerify::TypedName(txtCategoryName->text());
    if (name.isEmpty()) return;
    if (!modVerify::NameFits(name, QStringLiteral("Category"))) return;
    clsItemCategory categories;
    if (categories.Exists(name)) {
        MsgBox(QStringLiteral("That category already exists,please re-enter."), vbExclamation);
        txtCategoryName->clear();
        return;
    }
    try {
        categories.WriteNew(name);
    } catch (const std::exception& e) {
        ErrorReport::ShowShort(e);
        return;
    }
    // Reached only after WriteNew returned without throwing, so the row stands for a stored
    // category.
    ListItem* row = lvItemCategories->ListItems().Add(QString(), name, QVariant(), QStringLiteral("Category"));
    row->SetSubItem(1, PaddedCount(categories.ItemCount(name)));
    txtCategoryName->clear();
    txtCategoryName->setFocus();
}

// Rename and Show Items need exactly one selected row, while Delete accepts several. With three
// rows selected, the first two are greyed but still carry the name of SelectedItem.
void frmNewItemCategory::PreparePopup() {
    const QList<ListItem*> selected = lvItemCategories->SelectedItems();
    const QString name = selected.isEmpty() ? QString() : lvItemCategories->SelectedItem()->Text();
    mnuRenameCategory->setText(QStringLiteral("&Rename ") + name);
    mnuShowItemsInCategory->setText(QStringLiteral("&Show Items in ") + name);
    mnuRenameCategory->setEnabled(selected.size() == 1);
    mnuShowItemsInCategory->setEnabled(selected.size() == 1);
    mnuDeleteCategory->setEnabled(true);
}

void frmNewItemCategory::lvItemCategories_MouseUp(Qt::MouseButton button, const QPoint& pos) {
    // Without a selected row there is nothing to act on, so no menu opens.
    if (button != Qt::RightButton || !lvItemCategories->SelectedItem()) return;
    PreparePopup();
    // The position counts from the list's viewport, so it is mapped from there and not from the
    // whole widget, whose header would shift it. popup() returns at once; the chosen action
    // arrives later through its triggered signal.
    mnuCategoryPopUp->popup(lvItemCategories->viewport()->mapToGlobal(pos));
}

// Each name gets its own message, then the list is rebuilt once. Clearing is required because
// LoadItemCategories only appends. It also removes the rows, so a caller must not use a ListItem
// pointer obtained before this call.
void frmNewItemCategory::showGone(const QStringList& names) {
    for (const QString& name : names) modStalePick::SayNothingChanged(QStringLiteral("item category"), name);
    lvItemCategories->ListItems().Clear();
    LoadItemCategories();
}

// On false the list has been rebuilt, so the caller has to stop without touching its row.
bool frmNewItemCategory::stillListed(const QString& name) {
    if (clsItemCategory().Exists(name)) return true;
    showGone({name});
    return false;
}

// Checks that the category is stored before asking for the new name, and again after a failed
// write, because it can disappear while the input box is open.
void frmNewItemCategory::mnuRenameCategory_Click() {
    ListItem* row = lvItemCategories->SelectedItem();
    if (!row) return;
    // The old name is copied because it is needed after the question, for the write and for the
    // last check, when the row may have changed.
    const QString oldName = row->Text();
    if (!stillListed(oldName)) return;
    // Blanks around the typed name do not count; blanks alone are no name, as an empty answer.
    const QString newName = modVerify::TypedName(
        InputBox(QStringLiteral("What Category name would you like to change ") + oldName + QStringLiteral(" to ?"),
                 QStringLiteral("New Name"), oldName));
    // An empty answer or the very same name ends the command without a write. A change of case
    // alone, dairy to Dairy, is not equal here and goes on.
    if (newName.isEmpty() || newName == oldName) return;
    if (!modVerify::NameFits(newName, QStringLiteral("Category"))) return;
    clsItemCategory categories;
    // A rename onto another category would leave two of one name; a change of letter case
    // alone is the same category.
    if (!ado::SameName(newName, oldName) && categories.Exists(newName)) {
        MsgBox(QStringLiteral("That category already exists,please re-enter."), vbExclamation);
        return;
    }
    // On success only this row is updated, with its count read again under the new name.
    if (categories.RenameCategory(oldName, newName)) {
        row->SetText(newName);
        row->SetSubItem(1, PaddedCount(categories.ItemCount(newName)));
        return;
    }
    // Gone between the question and the write (a failure was reported already).
    stillListed(oldName);
}

// Removes every selected category after one confirmation. A removal that fails does not stop the
// rest; its name is collected and looked into after the loop.
void frmNewItemCategory::mnuDeleteCategory_Click() {
    // vbDefaultButton2 makes No the default, so pressing Enter by habit deletes nothing.
    modGlobals::MsgResult = MsgBox(QStringLiteral("Do you want to permanently delete this Item(s)?"),
                                   vbYesNo + vbQuestion + vbDefaultButton2, QStringLiteral("Confirm Delete"));
    if (modGlobals::MsgResult != vbYes) return;
    clsItemCategory categories;
    QStringList notRemoved;
    // Rows are numbered from 1 and walked from the last to the first, since removing one renumbers
    // only those after it. With rows 2 and 3 of 4 selected, removing 3 moves row 4 to 3, and row 2
    // is still found at 2. Failed names are prepended so that they end up in list order.
    for (int i = lvItemCategories->ListItems().Count(); i >= 1; --i) {
        ListItem* row = lvItemCategories->ListItems().Item(i);
        if (!row->Selected()) continue;
        if (categories.RemoveCategory(row->Text()))
            lvItemCategories->ListItems().Remove(i);
        else
            notRemoved.prepend(row->Text());
    }
    lvItemCategories->Refresh();
    // Each one renamed or deleted elsewhere is told (a failure was reported already); the list
    // is shown again once.
    QStringList gone;
    for (const QString& name : std::as_const(notRemoved))
        if (!categories.Exists(name)) gone << name;
    // The reload waits until here because clearing the list inside the loop would lose the
    // remaining selection. A category that could not be removed but is still stored keeps its row.
    if (!gone.isEmpty()) showGone(gone);
}

void frmNewItemCategory::mnuShowItemsInCategory_Click() {
    MsgBox(QStringLiteral("This feature will be added soon!"), vbInformation, QStringLiteral("Coming Soon"));
}

void frmNewItemCategory::cmdCancel_Click() { modRecipeWindows::CloseWithEffect(this); }

void frmNewItemCategory::cmdHelp_Click() { modHelp::ShowHelpTopic(HelpTopic, this); }
