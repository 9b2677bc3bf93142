/*
 * Editor for the list of meal categories, in which a row is either stored in the database or
 * waiting for Save. Add puts a name only into the list and m_pending, and Save writes the waiting
 * names. Rename and delete change m_pending for a waiting name and the database for a stored one.
 * m_unsaved decides whether closing asks a question, and m_closing records that it has been
 * answered, so the Close button, Escape and the window frame ask it once.
 */
#include "frmMealCategories.h"
#include "core/modVerify.h"

#include "clsMealCategory.h"
#include "frmMeals.h"
#include "core/modGlobals.h"
#include "core/modMainWindow.h"
#include "platform/data/errorreport.h"
#include "platform/views/imagelist.h"
#include "platform/views/keyedlist.h"
#include "platform/windows/msgbox.h"
#include "ui/modHelp.h"
#include "ui/modIcons.h"
#include "ui/modWindowEffects.h"
#include "platform/data/namecolumns.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStyle>

namespace {
// These keys are more than pictures: the menu handlers compare a row's small icon with them to
// tell a stored category from a waiting one.
const QString kCategory = QStringLiteral("Category");
const QString kUnsaved = QStringLiteral("Unsaved");

// Shared by rename and delete, which ask it only for rows whose icon says the category is stored.
QString savedQuestion(const QString& name) {
    return QStringLiteral(" The Category, ") + name + QStringLiteral(", has already been saved. Do you wish to continue?");
}
}  // namespace

frmMealCategories::frmMealCategories(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmMealCategories"));
    setWindowTitle(QStringLiteral("Meal Categories"));
    setAttribute(Qt::WA_DeleteOnClose);

    auto* banner = new QLabel(QStringLiteral(" Below are all of the Categories that have been entered in Pantrova so far. "
                                             "You can Edit, Delete, Add or Rename Categoies to meet your needs."),
                              this);
    banner->setWordWrap(true);
    banner->setFrameShape(QFrame::StyledPanel);
    txtCategory = new QLineEdit(this);
    txtCategory->setObjectName(QStringLiteral("txtCategory"));
    txtCategory->setToolTip(QStringLiteral("Enter the Name of the Category that you wish to add."));
    cmdAdd = new QPushButton(QStringLiteral("Add ..."), this);
    cmdAdd->setObjectName(QStringLiteral("cmdAdd"));
    cmdAdd->setToolTip(QStringLiteral("Click to Add Category to List to be saved."));
    cmdAdd->setEnabled(false);
    lvCategories = new KeyedList(this);
    lvCategories->setObjectName(QStringLiteral("lvCategories"));
    cmdSave = new QPushButton(QStringLiteral("&Save"), this);
    cmdSave->setObjectName(QStringLiteral("cmdSave"));
    cmdClose = new QPushButton(QStringLiteral("&Close"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    cmdHelp = new QPushButton(QStringLiteral("&Help"), this);
    cmdHelp->setObjectName(QStringLiteral("cmdHelp"));
    // Enter in the text box is handled through returnPressed. An auto-default button would be
    // pressed by the dialog for the same key as well.
    for (QPushButton* b : {cmdAdd, cmdSave, cmdClose, cmdHelp}) b->setAutoDefault(false);

    mnuPopup = new QMenu(QStringLiteral("POPUP"), this);
    mnuPopup->setObjectName(QStringLiteral("mnuPopup"));
    mnuDeleteCategory = mnuPopup->addAction(QStringLiteral("Delete Category"));
    mnuDeleteCategory->setObjectName(QStringLiteral("mnuDeleteCategory"));
    mnuRenameCategory = mnuPopup->addAction(QStringLiteral("Rename Category"));
    mnuRenameCategory->setObjectName(QStringLiteral("mnuRenameCategory"));
    mnuPopup->addSeparator();
    mnuShowMealsInCategory = mnuPopup->addAction(QStringLiteral("Show Meals in"));
    mnuShowMealsInCategory->setObjectName(QStringLiteral("mnuShowMealsInCategory"));

    auto* layout = new QGridLayout(this);
    layout->addWidget(banner, 0, 0, 1, 3);
    layout->addWidget(new QLabel(QStringLiteral("Category:"), this), 1, 0);
    layout->addWidget(txtCategory, 1, 1);
    layout->addWidget(cmdAdd, 1, 2);
    layout->addWidget(new QLabel(QStringLiteral(" Meal Categories"), this), 2, 0, 1, 3);
    layout->addWidget(lvCategories, 3, 0, 1, 3);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdSave);
    buttons->addWidget(cmdClose);
    buttons->addWidget(cmdHelp);
    buttons->addStretch(1);
    layout->addLayout(buttons, 4, 0, 1, 3);
    resize(380, 380);

    auto* ilIcons = new ImageList(this);
    ilIcons->setObjectName(QStringLiteral("ilIcons"));
    ilIcons->Add(kCategory, modIcons::Picture(QStringLiteral("MealCategory")));
    ilIcons->Add(kUnsaved, style()->standardIcon(QStyle::SP_FileIcon));
    ilIcons->Add(QStringLiteral("Asc"), modIcons::Picture(QStringLiteral("SortAsc")));
    ilIcons->Add(QStringLiteral("Dsc"), modIcons::Picture(QStringLiteral("SortDsc")));
    lvCategories->SetIcons(ilIcons);
    lvCategories->SetSmallIcons(ilIcons);
    lvCategories->SetColumnHeaderIcons(ilIcons);
    lvCategories->SetView(lvwReport);
    // width() already reflects the resize() above, so at 380 the column gets 346.
    lvCategories->ColumnHeaders().Add(QStringLiteral("Category Name"), width() - 34);
    lvCategories->ColumnHeaders().Item(1)->SetIcon(QStringLiteral("Dsc"));

    // The button follows the raw text, so blanks alone enable it; cmdAdd_Click() still stops when
    // TypedName() leaves nothing of the name.
    connect(txtCategory, &QLineEdit::textChanged, this, [this](const QString& t) { cmdAdd->setEnabled(!t.isEmpty()); });
    connect(txtCategory, &QLineEdit::returnPressed, this, [this] {
        if (!txtCategory->text().isEmpty()) cmdAdd_Click();
    });
    connect(cmdAdd, &QPushButton::clicked, this, [this] { cmdAdd_Click(); });
    connect(cmdSave, &QPushButton::clicked, this, [this] { cmdSave_Click(); });
    connect(cmdClose, &QPushButton::clicked, this, [this] { cmdClose_Click(); });
    connect(cmdHelp, &QPushButton::clicked, this, [this] { modHelp::ShowHelpTopic(1093, this); });
    connect(lvCategories, &KeyedList::ColumnClick, this, [this](int c) { lvCategories->SortByColumnClick(c, true); });
    connect(lvCategories, &KeyedList::MouseUp, this, [this](Qt::MouseButton b, Qt::KeyboardModifiers, const QPoint& p) {
        lvCategories_MouseUp(b, lvCategories->viewport()->mapToGlobal(p));
    });
    connect(mnuRenameCategory, &QAction::triggered, this, [this] { mnuRenameCategory_Click(); });
    connect(mnuDeleteCategory, &QAction::triggered, this, [this] { mnuDeleteCategory_Click(); });
    connect(mnuShowMealsInCategory, &QAction::triggered, this, [this] { mnuShowMealsInCategory_Click(); });
    // The rename typed in place ends: the row holds what was kept (its old text when cancelled).
    connect(lvCategories, &KeyedList::AfterLabelEdit, this,
            [this](ListItem* item, const QString&) { AfterLabelEdit(item->Text(), item); });

    // Filled last, because the rows refer to the icons and the column set up above.
    LoadCategories();
}

frmMealCategories::~frmMealCategories() = default;

QPointer<frmMealCategories>& frmMealCategories::instance() {
    // A QPointer turns null by itself when the window is destroyed on closing, so a non-null value
    // means a live window and the next ShowModeless() after a close builds a fresh one.
    static QPointer<frmMealCategories> window;
    return window;
}

frmMealCategories* frmMealCategories::ShowModeless() {
    if (instance()) {
        instance()->raise();
        instance()->activateWindow();
        return instance();
    }
    instance() = new frmMealCategories(modMainWindow::Window());
    modWindowEffects::OpenForm(instance(), modWindowEffects::FormShow::Modeless, modMainWindow::Window());
    return instance();
}

void frmMealCategories::ShowModal(QWidget* owner) {
    if (instance()) instance()->close();
    instance() = new frmMealCategories(owner);
    modWindowEffects::OpenForm(instance(), modWindowEffects::FormShow::Modal, owner);
}

// Appends the stored categories in the order in which OpenSorted() delivers them. The list is not
// cleared first, so a second call on a filled list would show the names twice.
void frmMealCategories::LoadCategories() {
    ErrorReport::Run(QStringLiteral("MealCategories.LoadCategories"), [&] {
        clsMealCategory categories;
        categories.OpenSorted();
        for (; !categories.dbEOF(); categories.MoveNext())
            lvCategories->ListItems().Add(QString(), categories.Category(), kCategory, kCategory);
        categories.CloseDB();
    });
    m_unsaved = false;
}

void frmMealCategories::cmdAdd_Click() {
    const QString t = modVerify::TypedName(txtCategory->text());
    if (t.isEmpty()) return;
    clsMealCategory categories;
    // Two checks are needed: Exists() asks the database, and the loop below finds names that wait
    // in the list and that the database does not know yet. Rows count from 1.
    if (categories.Exists(t)) {
        MsgBox(QStringLiteral("The Category, ") + t + QStringLiteral(", already exists."), vbInformation,
               QStringLiteral("Notice"));
        txtCategory->setFocus();
        return;
    }
    for (int i = 1; i <= lvCategories->ListItems().Count(); ++i) {
        if (lvCategories->ListItems().Item(i)->Text() == t) {
            MsgBox(QStringLiteral("The Category, ") + t + QStringLiteral(", has already been added."), vbInformation,
                   QStringLiteral("Notice"));
            txtCategory->setFocus();
            return;
        }
    }
    // The icon and the entry in m_pending belong together: Save works from m_pending, while the
    // pop-up menu judges the row by its icon.
    lvCategories->ListItems().Add(QString(), t, kUnsaved, kUnsaved);
    m_pending.append(t);
    cmdAdd->setEnabled(false);
    m_unsaved = true;
    txtCategory->clear();
    txtCategory->setFocus();
}

// Tries each waiting name by itself, so one failure does not hold back the others. With A, B and C
// waiting and B failing, m_pending becomes just B, B's row keeps the unsaved icon and m_unsaved
// stays true, so Save can be pressed again and closing still asks.
void frmMealCategories::cmdSave_Click() {
    QStringList failed;
    for (const QString& name : std::as_const(m_pending)) {
        clsMealCategory categories;
        if (!categories.AddNew(name)) failed.append(name);
    }
    // A name that could not be stored stays pending and marked so.
    m_pending = failed;
    // Walks the whole list, not only the waiting rows; a row that was already stored gets the same
    // icon again.
    for (int i = 1; i <= lvCategories->ListItems().Count(); ++i) {
        ListItem* item = lvCategories->ListItems().Item(i);
        const QString& mark = failed.contains(item->Text()) ? kUnsaved : kCategory;
        item->SetIcon(mark);
        item->SetSmallIcon(mark);
    }
    m_unsaved = !failed.isEmpty();
}

bool frmMealCategories::MayDropChanges() {
    if (!m_unsaved) return true;
    modGlobals::MsgResult =
        MsgBox(QStringLiteral("The changes you have made have not been saved. Do you want to continue?"),
               vbYesNo + vbQuestion, QStringLiteral("Continue"));
    return modGlobals::MsgResult == vbYes;
}

void frmMealCategories::cmdClose_Click() {
    if (!MayDropChanges()) return;
    // Set before close(), so that closeEvent() and reject() know the question has been answered
    // and do not ask again.
    m_closing = true;
    close();
}

void frmMealCategories::closeEvent(QCloseEvent* event) {
    // The close box asks as Close does, and closes right here once answered: a close() asked
    // for from inside this one would be dropped. The dialog's own close handling then only
    // rejects, without asking again.
    if (!m_closing) {
        if (!MayDropChanges()) {
            event->ignore();
            return;
        }
        m_closing = true;
    }
    // Reached only when the close is settled, so the effect is not played for a window that stays
    // open.
    modWindowEffects::ImplodeForm(this);
    QDialog::closeEvent(event);
}

void frmMealCategories::lvCategories_MouseUp(Qt::MouseButton button, const QPoint& globalPos) {
    ListItem* item = lvCategories->SelectedItem();
    if (!item) return;
    mnuShowMealsInCategory->setText(QStringLiteral("Show Meals in ") + item->Text());
    // A category waiting for Save is not in the database yet, so there is nothing to list for it.
    mnuShowMealsInCategory->setEnabled(item->SmallIcon() != QVariant(kUnsaved));
    if (button == Qt::RightButton) mnuPopup->popup(globalPos);
}

void frmMealCategories::mnuRenameCategory_Click() {
    ListItem* item = lvCategories->SelectedItem();
    if (!item) return;
    // Only a stored row asks, because its rename reaches the database; a waiting name changes in
    // memory alone.
    if (item->SmallIcon() == QVariant(kCategory)) {
        modGlobals::MsgResult = MsgBox(savedQuestion(item->Text()), vbYesNo + vbQuestion, QStringLiteral("Continue"));
        if (modGlobals::MsgResult == vbNo) return;
    }
    // The old name has to be taken before editing starts: AfterLabelEdit() compares the new text
    // with it, looks it up in m_pending and puts it back when the rename is refused.
    BeforeLabelEdit();
    lvCategories->StartLabelEdit(item);
}

void frmMealCategories::BeforeLabelEdit() {
    if (ListItem* item = lvCategories->SelectedItem()) m_oldName = item->Text();
}

// Settles a finished rename in a fixed order. An unchanged name ends it, an empty or taken one is
// refused and the old text put back, a waiting name is swapped in m_pending, and only what is left
// goes to the database. m_oldName must hold the name from before the edit.
void frmMealCategories::AfterLabelEdit(const QString& typedText, ListItem* item) {
    const QString newText = modVerify::TypedName(typedText);
    if (!item) item = lvCategories->SelectedItem();
    if (!item) return;
    if (newText == m_oldName) {
        // Only blanks added at the ends: the name as it was.
        if (typedText != newText) item->SetText(m_oldName);
        return;
    }
    const auto refuse = [&](const QString& message) {
        MsgBox(message, vbInformation, QStringLiteral("Notice"));
        item->SetText(m_oldName);
    };
    // A rename onto an empty or a taken name would merge categories and their meals.
    if (newText.isEmpty()) return refuse(QStringLiteral("A Category must have a name."));
    bool taken = false;
    for (int i = 1; i <= lvCategories->ListItems().Count() && !taken; ++i) {
        ListItem* other = lvCategories->ListItems().Item(i);
        // The row being renamed is left out, or a new spelling that SameName() treats as equal to
        // the old one would clash with itself. The database lookup below is skipped in that case
        // for the same reason.
        taken = other != item && ado::SameName(other->Text(), newText);
    }
    if (!taken && !ado::SameName(newText, m_oldName)) {
        clsMealCategory categories;
        taken = categories.Exists(newText);
    }
    if (taken) return refuse(QStringLiteral("The Category, ") + newText + QStringLiteral(", already exists."));

    item->SetText(newText);
    const qsizetype at = m_pending.indexOf(m_oldName);
    // indexOf() gives -1 for a name that is not waiting, and only then is the database touched.
    // The new name goes to the end: with A, B and C waiting, renaming A to D leaves B, C, D, and
    // Save stores them in that order.
    if (at >= 0) {
        m_pending.removeAt(at);
        m_pending.append(newText);
        return;
    }
    clsMealCategory categories;
    if (!categories.Exists(m_oldName)) {
        // The row already shows the new text here, so the old name is passed along for the
        // message.
        goneElsewhere(item, m_oldName);
        return;
    }
    // The row was changed ahead of the database, so a failed rename has to take the text back.
    if (!categories.Rename(m_oldName, newText)) item->SetText(m_oldName);
}

void frmMealCategories::mnuDeleteCategory_Click() {
    ListItem* item = lvCategories->SelectedItem();
    if (!item) return;
    const QString t = item->Text();
    if (item->SmallIcon() == QVariant(kCategory)) {
        modGlobals::MsgResult = MsgBox(savedQuestion(t), vbYesNo + vbQuestion, QStringLiteral("Continue"));
        if (modGlobals::MsgResult == vbNo) return;
    }
    const qsizetype at = m_pending.indexOf(t);
    // A waiting name exists only in the list and in m_pending, so removing it from both is the
    // whole deletion and the database is left alone.
    if (at >= 0) {
        lvCategories->ListItems().Remove(item);
        m_pending.removeAt(at);
        return;
    }
    if (m_pending.isEmpty()) m_unsaved = false;
    clsMealCategory categories;
    if (!categories.Exists(t)) {
        goneElsewhere(item, t);
        return;
    }
    // The row goes only after the deletion has succeeded; otherwise the list would hide a category
    // that is still stored.
    if (categories.DeleteCategory(t)) lvCategories->ListItems().Remove(item);
}

// Removes the row after the message, so callers return at once and must not use item again.
void frmMealCategories::goneElsewhere(ListItem* item, const QString& name) {
    MsgBox(QStringLiteral("The Category, ") + name +
               QStringLiteral(", is no longer in the database: another window or program renamed or deleted it "
                              "since this list was loaded."),
           vbExclamation, QStringLiteral("Notice"));
    lvCategories->ListItems().Remove(item);
}

void frmMealCategories::mnuShowMealsInCategory_Click() {
    ListItem* item = lvCategories->SelectedItem();
    if (!item) return;
    // Has to come before Show(): the new window takes its category in its constructor, and a later
    // call would not reach it.
    frmMeals::MealCategory(item->Text());
    frmMeals::Show(modMainWindow::Window());
}
