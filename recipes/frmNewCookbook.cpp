/*
 * Adds cookbooks and manages the stored ones from a list with a right-click menu. LoadCookbookList
 * fills the list with each cookbook's specialty and recipe counts, and PreparePopup sets the
 * menu's states from the selected row before it opens. Typing a name unlocks OK and the specialty
 * box, and cmdOK_Click stores the new cookbook and closes the window. Rename and delete work on
 * the name in the selected row, which may be out of date, so both call stillStored before they ask
 * the user anything.
 */
#include "frmNewCookbook.h"

#include "browse/frmChangeRecipeCookbook.h"
#include "browse/frmCookbookRecipies.h"
#include "clsCookBook.h"
#include "clsRecipies.h"
#include "frmSpecialtySelect.h"
#include "platform/views/columnfit.h"
#include "platform/data/errorreport.h"
#include "platform/data/namecolumns.h"
#include "platform/views/imagelist.h"
#include "platform/windows/inputbox.h"
#include "platform/views/keyedlist.h"
#include "platform/windows/msgbox.h"
#include "platform/base/vb.h"
#include "core/modGlobals.h"
#include "core/modMainWindow.h"
#include "core/modVerify.h"
#include "ui/modHelp.h"
#include "ui/modWindowEffects.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

namespace {
constexpr int HelpTopic = 1001;
// Counts are filled on the left to five characters, so they sort by value as text.
QString countText(int n) { return QString::number(n).rightJustified(5, QLatin1Char(' ')); }
}  // namespace

frmNewCookbook::frmNewCookbook(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmNewCookbook"));
    setWindowTitle(QStringLiteral("New Cookbooks"));
    setModal(false);

    // Rows refer to a picture by number and the first column header uses the key "Dsc", so the
    // order of these calls and the keys must be kept.
    imlIcon = new ImageList(this);
    imlIcon->setObjectName(QStringLiteral("imlIcon"));
    imlIcon->Add(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    imlIcon->Add(QStringLiteral("Asc"), style()->standardIcon(QStyle::SP_ArrowUp));
    imlIcon->Add(QStringLiteral("Dsc"), style()->standardIcon(QStyle::SP_ArrowDown));

    Label3 = new QLabel(QStringLiteral("Enter the information for a new Cookbook, the name can  be up to 30 characters in "
                                       "length. If this is a specialty, use the specialty name as the name you wish it "
                                       "to appear as."),
                        this);
    Label3->setObjectName(QStringLiteral("Label3"));
    Label3->setWordWrap(true);
    Label2 = new QLabel(QStringLiteral("Name:"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    txtNewCookBookName = new QLineEdit(this);
    txtNewCookBookName->setObjectName(QStringLiteral("txtNewCookBookName"));
    // Limits what can be typed here. Renaming goes through an input box instead and checks the
    // same limit with NameFits.
    txtNewCookBookName->setMaxLength(clsCookBook::MaxNameLength);
    chkIsSpecialty = new QCheckBox(QStringLiteral("Specialty?"), this);
    chkIsSpecialty->setObjectName(QStringLiteral("chkIsSpecialty"));
    // Stays disabled, like OK, until txtNewCookBookName_Change sees a usable name.
    chkIsSpecialty->setEnabled(false);
    chkLaunchCookbookRecipes = new QCheckBox(QStringLiteral("Launch Cookbook / Recipe Maintanence upon exit."), this);
    chkLaunchCookbookRecipes->setObjectName(QStringLiteral("chkLaunchCookbookRecipes"));
    cmdOK = new QPushButton(QStringLiteral("&OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setEnabled(false);
    cmdOK->setDefault(true);
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    // Cancel and Help give up autoDefault so that Enter keeps meaning OK, even when one of them
    // has the focus.
    cmdCancel->setAutoDefault(false);
    cmdHelp = new QPushButton(QStringLiteral("&Help"), this);
    cmdHelp->setObjectName(QStringLiteral("cmdHelp"));
    cmdHelp->setAutoDefault(false);
    Label1 = new QLabel(QStringLiteral(" Existing Cookbooks"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    lvCookbooks = new KeyedList(this);
    lvCookbooks->setObjectName(QStringLiteral("lvCookbooks"));
    lvCookbooks->SetView(lvwReport);
    lvCookbooks->setToolTip(QStringLiteral("Cookbook List"));
    lvCookbooks->SetIcons(imlIcon);
    lvCookbooks->SetSmallIcons(imlIcon);
    lvCookbooks->SetColumnHeaderIcons(imlIcon);
    lvCookbooks->setMinimumSize(440, 200);

    mnuCookBookPopup = new QMenu(QStringLiteral("CookbookPopup"), this);
    mnuCookBookPopup->setObjectName(QStringLiteral("mnuCookBookPopup"));
    mnuViewRecipes = mnuCookBookPopup->addAction(QStringLiteral("&View Recipes "));
    mnuViewRecipes->setObjectName(QStringLiteral("mnuViewRecipes"));
    sep01 = mnuCookBookPopup->addSeparator();
    sep01->setObjectName(QStringLiteral("sep01"));
    mnuRenameCookbook = mnuCookBookPopup->addAction(QStringLiteral("&Rename Cookbook"));
    mnuRenameCookbook->setObjectName(QStringLiteral("mnuRenameCookbook"));
    mnuDeleteCookbook = mnuCookBookPopup->addAction(QStringLiteral("&Delete Cookbook"));
    mnuDeleteCookbook->setObjectName(QStringLiteral("mnuDeleteCookbook"));

    auto* entry = new QHBoxLayout;
    entry->addWidget(Label2);
    entry->addWidget(txtNewCookBookName, 1);
    entry->addWidget(chkIsSpecialty);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(chkLaunchCookbookRecipes, 1);
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    buttons->addWidget(cmdHelp);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label3);
    layout->addLayout(entry);
    layout->addLayout(buttons);
    layout->addWidget(Label1);
    layout->addWidget(lvCookbooks, 1);
    resize(480, 420);

    // All controls exist by this point. The loop below installs the filter on the children found
    // at that moment, so a control created later would need its own installEventFilter call.
    connect(txtNewCookBookName, &QLineEdit::textChanged, this, &frmNewCookbook::txtNewCookBookName_Change);
    // The window sees keys before its controls (F1 anywhere is Help).
    for (QWidget* child : findChildren<QWidget*>()) child->installEventFilter(this);
    // Uses clicked, which setChecked does not emit, so clearing the box from code does not run the
    // handler.
    connect(chkIsSpecialty, &QCheckBox::clicked, this, &frmNewCookbook::chkIsSpecialty_Click);
    connect(cmdOK, &QPushButton::clicked, this, &frmNewCookbook::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmNewCookbook::cmdCancel_Click);
    connect(cmdHelp, &QPushButton::clicked, this, &frmNewCookbook::cmdHelp_Click);
    connect(mnuViewRecipes, &QAction::triggered, this, &frmNewCookbook::mnuViewRecipes_Click);
    connect(mnuRenameCookbook, &QAction::triggered, this, &frmNewCookbook::mnuRenameCookbook_Click);
    connect(mnuDeleteCookbook, &QAction::triggered, this, &frmNewCookbook::mnuDeleteCookbook_Click);
    connect(lvCookbooks, &KeyedList::ColumnClick, this, [this](int column) { lvCookbooks->SortByColumnClick(column, true); });
    // PreparePopup runs first, so the menu opens with states that fit the selected row, and does
    // not open at all when no row is selected.
    connect(lvCookbooks, &KeyedList::MouseUp, this, [this](Qt::MouseButton button, Qt::KeyboardModifiers, const QPoint& pos) {
        if (button == Qt::RightButton && PreparePopup()) mnuCookBookPopup->popup(lvCookbooks->viewport()->mapToGlobal(pos));
    });

    // The window has not been laid out yet, so the widths come from the minimum width. With 440
    // that gives 145, 145, 74 and 74, together 438. LoadCookbookList widens the columns afterwards
    // where the text needs it.
    const int w = lvCookbooks->minimumWidth();
    lvCookbooks->ColumnHeaders().Add(QStringLiteral("Cookbook"), int(w * 0.33), lvwColumnLeft, QString(),
                                     QStringLiteral("Dsc"));
    lvCookbooks->ColumnHeaders().Add(QStringLiteral("Specialty"), int(w * 0.33), lvwColumnRight);
    lvCookbooks->ColumnHeaders().Add(QStringLiteral("Favorites"), int(w * 0.17), lvwColumnRight);
    lvCookbooks->ColumnHeaders().Add(QStringLiteral("Recipies"), int(w * 0.17), lvwColumnRight);
    // Has to follow the column setup, because the rows fill columns 1 to 3 by number.
    LoadCookbookList();
}

// Defined here, where clsCookBook and clsRecipies are complete types, as destroying the objects
// held in m_cookbooks and m_recipes requires.
frmNewCookbook::~frmNewCookbook() = default;

frmNewCookbook* frmNewCookbook::ShowWindow() {
    // At most one such window exists at a time. The pointer turns null when the closed window is
    // deleted, and the next call then builds a new one; until then the existing window is opened
    // again.
    static QPointer<frmNewCookbook> open;
    if (!open) {
        open = new frmNewCookbook(modMainWindow::Window());
        open->setAttribute(Qt::WA_DeleteOnClose);
        open->setWindowFlag(Qt::Window);
    }
    modWindowEffects::OpenForm(open, modWindowEffects::FormShow::Modeless);
    return open;
}

// Only appends rows. A caller that reloads must clear the list first, or every cookbook would
// appear twice.
void frmNewCookbook::LoadCookbookList() {
    // A fresh read each time, so a rename made meanwhile is seen.
    m_cookbooks = std::make_unique<clsCookBook>();
    if (!m_recipes) m_recipes = std::make_unique<clsRecipies>();
    clsCookBook& book = *m_cookbooks;
    try {
        // With no cookbooks this returns before drawing is switched off, so nothing has to be
        // restored.
        if (book.RecordCount() == 0) return;
        // Drawing stays off while the rows are added and the columns widened. The catch branch
        // switches it on again too, otherwise a failed read would leave the list frozen.
        lvCookbooks->SetRedraw(false);
        for (book.MoveFirst(); !book.dbEOF(); book.MoveNext()) {
            const QString name = book.Name();
            ListItem* row = lvCookbooks->ListItems().Add(QString(), name, QVariant(), 1);
            const QVariant specialty = book.Specialty();
            // A null specialty and the stored NoSpecialty value mean the same thing and are shown
            // with the same words.
            const bool ordinary = specialty.isNull() || specialty.toString() == clsCookBook::NoSpecialty;
            row->SetSubItem(1, ordinary ? QStringLiteral("Not a Specialty") : specialty.toString());
            // The padding puts 7 (four blanks and the digit) ahead of 12 (three blanks and two
            // digits) when the column is sorted as text. A count above 99999 gets no padding and
            // would break that order.
            row->SetSubItem(2, countText(m_recipes->FavoriteCount(name)));
            row->SetSubItem(3, countText(m_recipes->SelectCount(name)));
        }
        ColumnFit::WidenToFit(lvCookbooks);
        lvCookbooks->SetRedraw(true);
    } catch (const std::exception& e) {
        lvCookbooks->SetRedraw(true);
        ErrorReport::Show(e, QStringLiteral("frmNewCookbook.LoadCookbookList"));
    }
}

// An empty result means that no row is selected, or that the selected row has no text.
QString frmNewCookbook::selectedName() const {
    const ListItem* row = lvCookbooks->SelectedItem();
    return row ? row->Text() : QString();
}

// Asks the database afresh, since the list shows only what was there when it was loaded. On false
// the list has been cleared and refilled, so a ListItem pointer fetched before the call must not
// be used again; callers return at once.
bool frmNewCookbook::stillStored(const QString& name) {
    if (clsCookBook().Exists(name)) return true;
    MsgBox(QStringLiteral("The Cookbook, ") + name +
               QStringLiteral(", is no longer in the database: another window or program renamed or deleted it since "
                              "this list was loaded."),
           vbExclamation, QStringLiteral("Notice"));
    lvCookbooks->ListItems().Clear();
    LoadCookbookList();
    return false;
}

bool frmNewCookbook::eventFilter(QObject* watched, QEvent* event) {
    // The selection is put off until the current event is done, because a mouse click that gives
    // the focus would otherwise place the cursor and undo it.
    if (watched == txtNewCookBookName && event->type() == QEvent::FocusIn)
        QTimer::singleShot(0, txtNewCookBookName, &QLineEdit::selectAll);
    // Returning true consumes the key, so the release does not travel on to keyReleaseEvent and
    // open Help a second time.
    if (event->type() == QEvent::KeyRelease && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F1) {
        cmdHelp_Click();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void frmNewCookbook::keyPressEvent(QKeyEvent* event) {
    // Escape is Cancel, with its closing effect.
    if (event->key() == Qt::Key_Escape) {
        // The event is not passed on, because QDialog would answer Escape with its own reject.
        cmdCancel_Click();
        return;
    }
    QDialog::keyPressEvent(event);
}

// Catches F1 when the window itself has the focus, as the event filter is installed only on its
// children.
void frmNewCookbook::keyReleaseEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F1) {
        cmdHelp_Click();
        return;
    }
    QDialog::keyReleaseEvent(event);
}

void frmNewCookbook::txtNewCookBookName_Change() {
    // Blanks alone name no cookbook.
    const bool typed = !modVerify::TypedName(txtNewCookBookName->text()).isEmpty();
    cmdOK->setEnabled(typed);
    chkIsSpecialty->setEnabled(typed);
    // Emptying the name also takes back the tick, so a disabled box is never left ticked. Once a
    // name is typed again, the specialty has to be picked again.
    if (!typed) chkIsSpecialty->setChecked(false);
}

void frmNewCookbook::chkIsSpecialty_Click() {
    if (!chkIsSpecialty->isChecked()) return;
    // An empty answer from the picker removes the tick, so a box that stays ticked has a specialty
    // in m_specialty. Unticking leaves the old value there, but cmdOK_Click reads it only when the
    // box is ticked.
    m_specialty = frmSpecialtySelect::SpecialtyName();
    if (m_specialty.isEmpty()) chkIsSpecialty->setChecked(false);
}

void frmNewCookbook::cmdOK_Click() {
    const QString name = modVerify::TypedName(txtNewCookBookName->text());
    if (name.isEmpty()) return;
    clsCookBook check;
    // A name already in use keeps the window open with the focus back in the name field, so the
    // user can correct it.
    if (check.Exists(name)) {
        MsgBox(name + QStringLiteral(" already exists. Please select a different name for the new Cookbook."),
               vbOKOnly + vbInformation, QStringLiteral("Notice"));
        txtNewCookBookName->setFocus();
        return;
    }
    // Inserted directly: walking to the last row first fails while the table is empty.
    check.WriteNew(name, chkIsSpecialty->isChecked() ? m_specialty : clsCookBook::NoSpecialty);
    // Opened after the cookbook has been written, so the maintenance window starts when the new
    // entry is already stored.
    if (chkLaunchCookbookRecipes->isChecked()) frmChangeRecipeCookbook::ShowWindow();
    close();
}

void frmNewCookbook::cmdCancel_Click() { modWindowEffects::CloseForm(this); }

void frmNewCookbook::cmdHelp_Click() { modHelp::ShowHelpTopic(HelpTopic, this); }

bool frmNewCookbook::PreparePopup() {
    const ListItem* row = lvCookbooks->SelectedItem();
    if (!row) return false;
    // The count column is padded with blanks, so it is trimmed before conversion: "   12" gives
    // 12. Zero, or text that is no number, disables the entry.
    mnuViewRecipes->setEnabled(vb::Trim(row->SubItems(3)).toLongLong() != 0);
    mnuRenameCookbook->setEnabled(row->Text() != clsCookBook::General);
    // Left enabled even for the 'General' cookbook; mnuDeleteCookbook_Click refuses that one with
    // a message.
    mnuDeleteCookbook->setEnabled(true);
    return true;
}

void frmNewCookbook::mnuViewRecipes_Click() {
    const QString name = selectedName();
    if (name.isEmpty()) {
        MsgBox(QStringLiteral("You must first select a Cookbook to view the recipies it contains."),
               vbOKOnly + vbExclamation);
        return;
    }
    // The caption and the recipes are set before ShowWindow, so the window comes up already filled
    // for this cookbook.
    frmCookbookRecipies* form = frmCookbookRecipies::Instance();
    form->setRecForBook(QStringLiteral(" Recipies for ") + name);
    form->LoadRecipies(name);
    form->ShowWindow();
}

void frmNewCookbook::mnuRenameCookbook_Click() {
    ListItem* row = lvCookbooks->SelectedItem();
    if (!row) return;
    const QString oldName = row->Text();
    // Checked before the question, so nobody types a new name for a cookbook that has gone. On
    // false the row pointer is stale, hence the immediate return.
    if (!stillStored(oldName)) return;
    // Blanks around the typed name do not count; blanks alone are no name, as an empty answer.
    const QString newName = modVerify::TypedName(
        InputBox(QStringLiteral("What would you like to change the name of ") + oldName + QStringLiteral(" to?"),
                 QStringLiteral("Rename Cookbook"), oldName));
    // An empty answer (Cancel) or the unchanged name ends silently.
    if (newName.isEmpty() || newName == oldName) return;
    // The input box is given no length limit, so an overlong name has to be caught here, before
    // the database is touched.
    if (!modVerify::NameFits(newName, QStringLiteral("Cookbook"), clsCookBook::MaxNameLength)) return;
    // Changing only the letter case, say "Soups" to "SOUPS", skips the Exists test, which could
    // otherwise find the very cookbook being renamed.
    clsCookBook book;
    // Another cookbook's name is refused; its own in other letter case is no other cookbook.
    if (!ado::SameName(newName, oldName) && book.Exists(newName)) {
        MsgBox(QStringLiteral("That Cookbook name already exists!"), vbOKOnly + vbExclamation,
               QStringLiteral("Rename Cookbook"));
        return;
    }
    mnuRenameCookbook->setEnabled(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool renamed = book.Rename(newName, oldName);
    QApplication::restoreOverrideCursor();
    mnuRenameCookbook->setEnabled(true);
    // The row follows only a rename that took place.
    if (renamed) row->SetText(newName);
}

void frmNewCookbook::mnuDeleteCookbook_Click() {
    const QString name = selectedName();
    if (lvCookbooks->SelectedItem() == nullptr) return;
    // This is the actual guard for 'General', since the menu leaves Delete enabled on its row.
    if (name == clsCookBook::General) {
        MsgBox(QStringLiteral("The 'General' cookbook cannot be deleted"), vbOKOnly + vbExclamation,
               QStringLiteral("Cannot Delete"));
        return;
    }
    // On false the user has already been told and the list reloaded, so there is nothing left to
    // confirm.
    if (!stillStored(name)) return;
    // The first button is the default, so Enter confirms the deletion. Any answer other than OK
    // leaves everything as it was.
    modGlobals::MsgResult =
        MsgBox(QStringLiteral("Are you sure you wish to delete ") + name + QStringLiteral("?") +
                   QStringLiteral("\r\n\r\n") +
                   QStringLiteral("Note: The recipes in this Cookbook will be moved to the 'General' Cookbook."),
               vbOKCancel + vbQuestion + vbDefaultButton1, QStringLiteral("Delete Cookbook"));
    if (modGlobals::MsgResult != vbOK) return;
    mnuDeleteCookbook->setEnabled(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The cookbook is removed first, and its recipes are touched only when RemoveCookbook reports
    // success. If it does not, they keep their cookbook name.
    const QString trimmed = vb::Trim(name);
    // A cookbook renamed or deleted elsewhere while the question was up is told, and left alone.
    if (m_cookbooks->RemoveCookbook(trimmed)) clsRecipies().ClearCookbookName(trimmed);
    // The list is rebuilt whether or not the removal succeeded: recipes that have moved change the
    // counts of 'General', and a failure can mean that the list is out of date.
    lvCookbooks->ListItems().Clear();
    LoadCookbookList();
    mnuDeleteCookbook->setEnabled(true);
    QApplication::restoreOverrideCursor();
}
