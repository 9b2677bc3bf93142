/*
 * Modal dialog that asks for a meal name and a category and hands both back as one string.
 * GetMealName opens the dialog and returns the shared static answer, which only a completed Save
 * fills; cancelling leaves it empty. The constructor builds the controls, connects them and then
 * loads the saved meals and categories, so the name check can search the list already on screen.
 * Name and category take separate paths: the name is validated through Validation, while a new
 * category is stored as soon as its box loses the focus. Save runs both checks again, because
 * pressing Enter does not move the focus.
 */
#include "frmNewMealName.h"
#include "core/modVerify.h"

#include "clsMeal.h"
#include "clsMealCategory.h"
#include "frmMealCategories.h"
#include "modMealLists.h"
#include "core/clsRegistry.h"
#include "core/modGlobals.h"
#include "core/modMainWindow.h"
#include "platform/views/columnfit.h"
#include "platform/data/errorreport.h"
#include "platform/views/keyedlist.h"
#include "platform/windows/msgbox.h"
#include "platform/input/validate.h"
#include "platform/input/selectall.h"
#include "ui/modHelp.h"
#include "ui/modWindowEffects.h"
#include "platform/views/namefind.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTimer>

namespace {
// Reads the setting anew at each call. A registry error counts as "off", which keeps the exception
// from escaping into the Qt signal handler that asks.
bool autoCompleteOn() {
    try {
        return modGlobals::Registry().ComboAutoComplete();
    } catch (const std::exception&) {
        return false;
    }
}
}  // namespace

frmNewMealName::frmNewMealName(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmNewMealName"));
    setWindowTitle(QStringLiteral("Select Meal Name"));
    // The dialog deletes itself on closing, so its result has to live outside the object, in
    // answer().
    setAttribute(Qt::WA_DeleteOnClose);
    // Paired with RemoveKeyboardHook in the destructor; keep the two calls balanced.
    modWindowEffects::InstallKeyboardHook();

    auto* instructions = new QLabel(
        QStringLiteral("Enter the name that you wish to save this list as. The name of the Meal can be up to 30 "
                       "characters in length.  Below is a list of all of the current saved Meals."),
        this);
    instructions->setWordWrap(true);
    txtMealName = new QLineEdit(this);
    txtMealName->setObjectName(QStringLiteral("txtMealName"));
    txtMealName->setMaxLength(30);
    cboMealCategory = new QComboBox(this);
    cboMealCategory->setObjectName(QStringLiteral("cboMealCategory"));
    cboMealCategory->setEditable(true);
    // Qt's own completer is switched off because completion is done by AutoCompleteCombo, and only
    // when the setting allows it.
    cboMealCategory->setCompleter(nullptr);
    // Enter must not add the typed text to the list; a new entry is added in
    // cboMealCategory_LostFocus, after it has been stored.
    cboMealCategory->setInsertPolicy(QComboBox::NoInsert);
    cmdMealCategories = new QPushButton(this);
    cmdMealCategories->setObjectName(QStringLiteral("cmdMealCategories"));
    cmdMealCategories->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    cmdMealCategories->setToolTip(QStringLiteral("Click to Setup Meal Categories"));
    // Push buttons in a QDialog are auto-default, so a focused one would take Enter. With that off
    // here and on Cancel and Help, Enter stays with Save.
    cmdMealCategories->setAutoDefault(false);
    cmdMealCategories->setFixedWidth(32);
    lvMealList = new KeyedList(this);
    lvMealList->setObjectName(QStringLiteral("lvMealList"));
    cmdSaveMeal = new QPushButton(QStringLiteral("Save"), this);
    cmdSaveMeal->setObjectName(QStringLiteral("cmdSaveMeal"));
    cmdSaveMeal->setDefault(true);
    cmdSaveMeal->setEnabled(false);
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setAutoDefault(false);
    cmdHelp = new QPushButton(QStringLiteral("&Help"), this);
    cmdHelp->setObjectName(QStringLiteral("cmdHelp"));
    cmdHelp->setAutoDefault(false);

    auto* layout = new QGridLayout(this);
    layout->addWidget(instructions, 0, 0, 1, 3);
    layout->addWidget(new QLabel(QStringLiteral("Meal Name:"), this), 1, 0);
    layout->addWidget(txtMealName, 1, 1, 1, 2);
    layout->addWidget(new QLabel(QStringLiteral("Category:"), this), 2, 0);
    layout->addWidget(cboMealCategory, 2, 1);
    layout->addWidget(cmdMealCategories, 2, 2);
    layout->addWidget(new QLabel(QStringLiteral(" Existing Meals"), this), 3, 0, 1, 3);
    layout->addWidget(lvMealList, 4, 0, 1, 3);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdSaveMeal);
    buttons->addWidget(cmdCancel);
    buttons->addWidget(cmdHelp);
    layout->addLayout(buttons, 5, 0, 1, 3);
    resize(460, 380);

    // Needs the resize above. At a width of 460, w is 430 and the columns get 172, 124 and 124
    // pixels, since integer division drops the fraction.
    const int w = width() - 30;  // the list spans the window
    lvMealList->ColumnHeaders().Add(QStringLiteral("Name"), w * 40 / 100);
    lvMealList->ColumnHeaders().Add(QStringLiteral("Course"), w * 29 / 100);
    lvMealList->ColumnHeaders().Add(QStringLiteral("Category"), w * 29 / 100);
    lvMealList->SetView(lvwReport);
    auto* imlImages = new ImageList(this);
    imlImages->setObjectName(QStringLiteral("imlImages"));
    imlImages->Add(QIcon(QStringLiteral(":/icons/own/meal.svg")));
    lvMealList->SetSmallIcons(imlImages);

    // Save follows the boxes as they are typed in, not only when the focus leaves them.
    connect(txtMealName, &QLineEdit::textChanged, this, [this] {
        // Any edit voids the last passed check, so the new text is validated again.
        m_checked = false;
        UpdateSaveButton();
    });
    connect(cboMealCategory, &QComboBox::editTextChanged, this, [this] { UpdateSaveButton(); });
    Validation::Install(txtMealName, [this] { return txtMealName_Validate(); });
    cboMealCategory->installEventFilter(this);
    txtMealName->installEventFilter(this);
    connect(cboMealCategory, &QComboBox::editTextChanged, this, [this](const QString& text) {
        if (!text.isEmpty() && autoCompleteOn()) {
            bool closeFirst = false;
            // Static, so it outlasts the call: a text change made by AutoCompleteCombo emits
            // editTextChanged again, and that nested call returns at once instead of completing
            // forever.
            static bool running = false;
            if (running) return;
            running = true;
            modWindowEffects::AutoCompleteCombo(cboMealCategory, closeFirst);
            running = false;
        }
    });
    connect(cmdSaveMeal, &QPushButton::clicked, this, [this] { cmdSaveMeal_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    connect(cmdHelp, &QPushButton::clicked, this, [this] { modHelp::ShowHelpTopic(0, this); });
    connect(cmdMealCategories, &QPushButton::clicked, this, [this] { cmdMealCategories_Click(); });
    connect(lvMealList, &KeyedList::ColumnClick, this, [this](int c) { lvMealList->SortByColumnClick(c); });

    LoadMealList();
    LoadMealCategories();
    // Set after loading, because LoadMealCategories puts back whatever text it found in the box.
    // The placeholder is not empty, so it does not keep Save disabled; cmdSaveMeal_Click turns it
    // away instead.
    cboMealCategory->setEditText(QString::fromLatin1(Placeholder));
    SelectAll::ReplaceOnTyping(cboMealCategory);
}

frmNewMealName::~frmNewMealName() { modWindowEffects::RemoveKeyboardHook(); }

// One string shared by all instances, held in a function static so that it is still there when the
// dialog is gone.
QString& frmNewMealName::answer() {
    static QString text;
    return text;
}

QString frmNewMealName::GetMealName(const QString&) {
    // Cleared before opening, so closing the window by its title bar gives an empty answer and not
    // the one from an earlier save.
    answer().clear();
    modWindowEffects::OpenForm(new frmNewMealName(modMainWindow::Window()), modWindowEffects::FormShow::Modal,
                               modMainWindow::Window());
    return answer();
}

void frmNewMealName::LoadMealList() {
    ErrorReport::Run(QStringLiteral("NewMealName.LoadMealList"), [&] {
        lvMealList->setUpdatesEnabled(false);
        modMealLists::SavedMealNames([&](const modMealLists::MealRow& row) {
            ListItem* item = lvMealList->ListItems().Add(QString(), row.name);
            // Icon numbers start at 1, so this is the single icon added to imlImages.
            item->SetSmallIcon(1);
            item->SetSubItem(1, row.meal);
            item->SetSubItem(2, row.category);
        });
        ColumnFit::WidenToFit(lvMealList);
        lvMealList->setUpdatesEnabled(true);
    });
}

void frmNewMealName::LoadMealCategories() {
    ErrorReport::Run(QStringLiteral("NewMealName.LoadMealCategories"), [&] {
        // The first item added to an empty combo box becomes current and overwrites the edit text,
        // so the text is kept here and put back after the loop.
        const QString text = cboMealCategory->currentText();
        for (const QString& name : modMealLists::CategoryNames()) {
            if (NameFind::InBox(cboMealCategory, name) < 0) cboMealCategory->addItem(name);
        }
        cboMealCategory->setEditText(text);
    });
}

// Runs when Validation checks the name box and again from Save. An empty name passes here;
// cmdSaveMeal_Click stops it.
bool frmNewMealName::txtMealName_Validate() {
    const QString name = modVerify::TypedName(txtMealName->text());
    // A name that has passed is not checked twice, so leaving the box and then pressing Save asks
    // the question only once.
    if (m_checked && name == m_checkedName) return true;
    bool ok = true;
    if (name.contains(QStringLiteral("::"))) {
        MsgBox(QStringLiteral("A Meal Name cannot contain '::'"), vbExclamation, QStringLiteral("Notice"));
        ok = false;
    }
    // List items count from 1. The comparison is exact, and the first match ends the search, so at
    // most one question appears.
    for (int i = 1; i <= lvMealList->ListItems().Count(); ++i) {
        if (lvMealList->ListItems().Item(i)->Text() != name) continue;
        modGlobals::MsgResult =
            MsgBox(name + QStringLiteral(" has already been used, proceeding will cause that Meal to be replaced.") +
                       QStringLiteral("\n") + QStringLiteral("Do you wish to continue?"),
                   vbQuestion + vbYesNo, QStringLiteral("Replace Meal"));
        if (modGlobals::MsgResult == vbNo) {
            txtMealName->clear();
            ok = false;
        }
        break;
    }
    UpdateSaveButton();
    m_checked = ok;
    // Read again because answering No has emptied the box: the remembered name is then empty and
    // m_checked is false, so the next check runs in full.
    m_checkedName = modVerify::TypedName(txtMealName->text());
    return ok;
}

// Stores an unknown category at once, so it remains even if the dialog is cancelled afterwards. It
// joins the list only when AddNew succeeds; empty text and the placeholder are skipped.
void frmNewMealName::cboMealCategory_LostFocus() {
    const QString text = modVerify::TypedName(cboMealCategory->currentText());
    if (!text.isEmpty() && text != QLatin1String(Placeholder)) {
        clsMealCategory categories;
        if (!categories.Exists(text) && categories.AddNew(text)) {
            if (NameFind::InBox(cboMealCategory, text) < 0) cboMealCategory->addItem(text);
            cboMealCategory->setEditText(text);
        }
    }
    UpdateSaveButton();
}

void frmNewMealName::UpdateSaveButton() {
    cmdSaveMeal->setEnabled(!modVerify::TypedName(cboMealCategory->currentText()).isEmpty() &&
                            !modVerify::TypedName(txtMealName->text()).isEmpty());
}

void frmNewMealName::cmdSaveMeal_Click() {
    // Enter on Save does not move the focus: the name gets the same check here.
    if (!Validation::Run(txtMealName)) return;
    const QString name = modVerify::TypedName(txtMealName->text());
    // Needed although Save is disabled for an empty name, because the validation just above may
    // have cleared the box.
    if (name.isEmpty()) return;
    const QString category = modVerify::TypedName(cboMealCategory->currentText());
    if (category == QLatin1String(Placeholder)) {
        MsgBox(QStringLiteral("Please enter a new Category for this Meal or select on from the List."), vbInformation,
               QStringLiteral("Notice"));
        return;
    }
    {
        clsMealCategory categories;
        // Covers Enter pressed inside the category box, where no focus loss has stored the new
        // category yet.
        if (!categories.Exists(category)) categories.AddNew(category);
    }
    clsMeal meals;
    if (meals.Exists(name)) {
        MsgBox(QStringLiteral("The name you have selected for this Meal already exists, please enter a new Name for "
                              "this Meal."),
               vbInformation, QStringLiteral("Notice"));
        txtMealName->setFocus();
        return;
    }
    // Name and category are joined by "%%": "Roast" in "Family" gives "Roast%%Family". Set before
    // CloseForm, since closing deletes the dialog.
    answer() = name + QStringLiteral("%%") + category;
    modWindowEffects::CloseForm(this);
}

void frmNewMealName::cmdCancel_Click() {
    answer().clear();
    modWindowEffects::CloseForm(this);
}

void frmNewMealName::cmdMealCategories_Click() {
    frmMealCategories::ShowModal(modMainWindow::Window());
    const QString text = cboMealCategory->currentText();
    // Emptied first because LoadMealCategories only adds names, so one removed in the category
    // window would otherwise stay listed. Clearing also wipes the edit text, hence the copy taken
    // above.
    cboMealCategory->clear();
    LoadMealCategories();
    cboMealCategory->setEditText(text);
}

bool frmNewMealName::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn && (watched == txtMealName || watched == cboMealCategory)) {
        // Select the whole text once the click that brought the focus is done.
        QTimer::singleShot(0, this, [this, watched] {
            if (watched == txtMealName) txtMealName->selectAll();
            else if (cboMealCategory->lineEdit()) cboMealCategory->lineEdit()->selectAll();
        });
    }
    if (event->type() == QEvent::FocusOut && watched == cboMealCategory) cboMealCategory_LostFocus();
    // The event is passed on in every case; the filter only watches, so both boxes keep their
    // normal focus handling.
    return QDialog::eventFilter(watched, event);
}
