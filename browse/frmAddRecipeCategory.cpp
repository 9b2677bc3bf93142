/*
 * Shows the categories of one recipe and lets the user add another or remove one. AddCategory
 * builds the form, sets the title and has LoadCategories fill and open it. Adding takes two steps:
 * cmdAdd_Click makes sure the category is stored and enables OK, then cmdOK_Click writes it to the
 * recipe. Removal with the Delete key takes effect at once, without OK. The recipe is known by
 * m_title throughout, so that must be set before anything is loaded.
 */
#include "frmAddRecipeCategory.h"

#include "frmRecipeList.h"
#include "modRecipeBrowse.h"
#include "platform/views/columnfit.h"
#include "platform/data/errorreport.h"
#include "platform/views/imagelist.h"
#include "platform/views/keyedlist.h"
#include "platform/windows/msgbox.h"
#include "platform/base/vb.h"
#include "platform/input/selectall.h"
#include "core/clsRegistry.h"
#include "core/modGlobals.h"
#include "core/modMainWindow.h"
#include "recipes/clsRecCategory.h"
#include "recipes/clsRecipies.h"
#include "recipes/modStyle.h"
#include "ui/modHelp.h"
#include "ui/modIcons.h"
#include "ui/modListViewBands.h"
#include "ui/modRecipeWindows.h"
#include "ui/modWindowEffects.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
constexpr int HelpTopic = 1141;
}

frmAddRecipeCategory::frmAddRecipeCategory(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmAddRecipeCategory"));
    setWindowTitle(QStringLiteral("Add/Remove Recipe to Category"));
    setAttribute(Qt::WA_DeleteOnClose);

    imlIcons = new ImageList(this);
    imlIcons->Add(QStringLiteral("Category"), modIcons::Picture(QStringLiteral("Category")));

    lblInstructions = new QLabel(
        QStringLiteral("The Recipe that you have selected is a already assigned to a category but you can add it to "
                       "other categories. Just select the  category that you think it should be added to. You can also "
                       "remove it by high-lighting the Category from the list below and pressing 'Delete'."),
        this);
    lblInstructions->setObjectName(QStringLiteral("lblInstructions"));
    lblInstructions->setWordWrap(true);
    lblCategoryLabel = new QLabel(QStringLiteral("Category:"), this);
    lblCategoryLabel->setObjectName(QStringLiteral("lblCategoryLabel"));
    cboCategoryList = new QComboBox(this);
    cboCategoryList->setObjectName(QStringLiteral("cboCategoryList"));
    cboCategoryList->setEditable(true);
    // Qt's own completer is switched off because cboCategoryList_Change does the completing, and
    // only when the registry setting asks for it.
    cboCategoryList->setCompleter(nullptr);
    // Without NoInsert, pressing Enter in the edit field would put the typed text into the
    // drop-down list.
    cboCategoryList->setInsertPolicy(QComboBox::NoInsert);
    cboCategoryList->setEditText(Placeholder);
    SelectAll::ReplaceOnTyping(cboCategoryList);
    cmdAdd = new QPushButton(QStringLiteral("&Add"), this);
    cmdAdd->setObjectName(QStringLiteral("cmdAdd"));
    cmdAdd->setEnabled(false);
    lblCategoryHeader = modRecipeWindows::SectionHeading(QStringLiteral(" Current Categories"), this);
    lblCategoryHeader->setObjectName(QStringLiteral("lblCategoryHeader"));
    lvCurrentCategories = new KeyedList(this);
    lvCurrentCategories->setObjectName(QStringLiteral("lvCurrentCategories"));
    lvCurrentCategories->setToolTip(QStringLiteral("Double-Click to display Recipes in this Category"));
    lvCurrentCategories->SetView(lvwReport);
    lvCurrentCategories->SetIcons(imlIcons);
    lvCurrentCategories->SetSmallIcons(imlIcons);
    cmdOK = new QPushButton(QStringLiteral("&OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    // Only cmdAdd_Click enables OK, so a category has to pass through Add before it can reach the
    // recipe.
    cmdOK->setEnabled(false);
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdHelp = new QPushButton(QStringLiteral("&Help"), this);
    cmdHelp->setObjectName(QStringLiteral("cmdHelp"));
    // Buttons in a QDialog are auto-default, so the one with the focus would take the Enter key.
    // Turning that off leaves Enter to OK.
    for (QPushButton* b : {cmdAdd, cmdOK, cmdCancel, cmdHelp}) b->setAutoDefault(false);
    cmdOK->setDefault(true);

    auto* entry = new QHBoxLayout;
    entry->addWidget(lblCategoryLabel);
    entry->addWidget(cboCategoryList, 1);
    entry->addWidget(cmdAdd);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdHelp);
    buttons->addStretch(1);
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblInstructions);
    layout->addLayout(entry);
    layout->addWidget(lblCategoryHeader);
    layout->addWidget(lvCurrentCategories, 1);
    layout->addLayout(buttons);
    resize(400, 380);

    // Form_Load: the columns, the completion's key tracking.
    const int w = 380;
    // 380 * 3 / 4 gives the names 285. The Recipes column starts at 1 and gets its real width from
    // ColumnFit in LoadCategories.
    lvCurrentCategories->ColumnHeaders().Add(QStringLiteral("Name"), w * 3 / 4);
    lvCurrentCategories->ColumnHeaders().Add(QStringLiteral("Recipes"), 1);
    // Paired with RemoveKeyboardHook in closeEvent; keep the two in step.
    modWindowEffects::InstallKeyboardHook();

    // Completion edits the combo's text and so fires this signal again; m_completing stops the
    // handler from calling itself.
    connect(cboCategoryList, &QComboBox::editTextChanged, this, [this] {
        if (!m_completing) cboCategoryList_Change();
    });
    // Picking the entry that is already current changes no text, but activated still fires, so the
    // Add button is brought up to date in that case too.
    connect(cboCategoryList, &QComboBox::activated, this, [this] {
        if (!m_completing) cboCategoryList_Change();
    });
    connect(cmdAdd, &QPushButton::clicked, this, &frmAddRecipeCategory::cmdAdd_Click);
    connect(cmdOK, &QPushButton::clicked, this, &frmAddRecipeCategory::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmAddRecipeCategory::cmdCancel_Click);
    connect(cmdHelp, &QPushButton::clicked, this, &frmAddRecipeCategory::cmdHelp_Click);
    connect(lvCurrentCategories, &KeyedList::DblClick, this, &frmAddRecipeCategory::lvCurrentCategories_DblClick);
    connect(lvCurrentCategories, &KeyedList::KeyUp, this,
            [this](int key, Qt::KeyboardModifiers) { lvCurrentCategories_KeyUp(key); });
}

frmAddRecipeCategory::~frmAddRecipeCategory() = default;

void frmAddRecipeCategory::closeEvent(QCloseEvent* event) {
    modWindowEffects::RemoveKeyboardHook();
    QDialog::closeEvent(event);
}

// The title must be set before LoadCategories, which looks up the recipe's Style by it. The form
// deletes itself on close, so the returned pointer is good only until then.
frmAddRecipeCategory* frmAddRecipeCategory::AddCategory(const QString& title) {
    auto* form = new frmAddRecipeCategory(modMainWindow::Window());
    form->m_title = title;
    modEffects::SetListViewBands(form->lvCurrentCategories);
    form->LoadCategories();
    form->lblCategoryHeader->setText(QStringLiteral(" Current Categories for ") + title);
    return form;
}

// A failure is reported, yet the form still opens, with whatever rows were added before it.
void frmAddRecipeCategory::LoadCategories() {
    try {
        const QStringList names = modRecipeBrowse::CategoryRows();
        if (!names.isEmpty()) {
            cboCategoryList->addItems(names);
            // Adding items to an empty combo makes Qt select the first one and show its name, so
            // the placeholder is put back.
            cboCategoryList->setEditText(Placeholder);
            const QString style = modRecipeBrowse::RecipeStyle(m_title).toString();
            if (!style.isEmpty()) {
                // Style is a comma-separated list: "Soup,Main Course" gives two rows. Pieces are
                // not trimmed, and empty ones are kept, so "Soup," gives a second row without
                // text. counts runs parallel to pieces.
                const QStringList pieces = style.split(QLatin1Char(','));
                const QVector<int> counts = modRecipeBrowse::RecipeCounts(pieces);
                for (int i = 0; i < pieces.size(); ++i) {
                    ListItem* row = lvCurrentCategories->ListItems().Add(QString(), pieces[i], 1, 1);
                    row->SetSubItem(1, QString::number(counts[i]));
                }
            }
        }
    } catch (const std::exception& e) {
        ErrorReport::ShowTail(e, QStringLiteral(". (Occurred in frmAddRecipeCategory.LoadCategories)"));
    }
    ColumnFit::WidenToFit(lvCurrentCategories);
    modWindowEffects::OpenForm(this);
}

// The button state is worked out after completion, from the text as completed. The placeholder and
// text of blanks alone keep Add disabled.
void frmAddRecipeCategory::cboCategoryList_Change() {
    if (modGlobals::Registry().ComboAutoComplete()) {
        m_completing = true;
        bool closeFirst = false;
        modWindowEffects::AutoCompleteCombo(cboCategoryList, closeFirst);
        m_completing = false;
    }
    const QString text = cboCategoryList->currentText();
    cmdAdd->setEnabled(text != Placeholder && !vb::Trim(text).isEmpty());
}

// A comma separates categories inside Style, so a name such as "Soup,Hot" would come back as two
// categories.
bool frmAddRecipeCategory::refuseComma(const QString& name) {
    if (!name.contains(QLatin1Char(','))) return false;
    MsgBox(QStringLiteral("A Style cannot contain a comma."), vbExclamation, QStringLiteral("Invalid Style"));
    return true;
}

// Leaves the recipe itself untouched. A listed name just enables OK; an unknown one is stored
// first, if the user agrees, and a No leaves OK as it was.
void frmAddRecipeCategory::cmdAdd_Click() {
    const QString text = cboCategoryList->currentText();
    if (text.isEmpty() || refuseComma(text)) return;
    try {
        if (clsRecCategory::IsListed(text)) {
            cmdOK->setEnabled(true);
            return;
        }
        modGlobals::MsgResult =
            MsgBox(QStringLiteral("The Category, ") + text + QStringLiteral(", does not exist. Do you want to add it?"),
                   vbYesNo + vbQuestion, QStringLiteral("Add Category"));
        if (modGlobals::MsgResult != vbYes) return;
        clsRecCategory categories;
        categories.setName(text);
        categories.WriteNew();
        cmdOK->setEnabled(true);
    } catch (const std::exception& e) {
        ErrorReport::ShowTail(e, QStringLiteral(". (Occurred in frmAddRecipeCategory.cboCategoryList_Validate)"));
    }
}

void frmAddRecipeCategory::cmdOK_Click() {
    const QString category = cboCategoryList->currentText();
    // The combo can still be edited after Add, so the comma test and the IsListed lookup are
    // repeated on the text as it is now.
    if (refuseComma(category)) return;
    try {
        const QVariant style = modRecipeBrowse::RecipeStyle(m_title);
        // A category the recipe has already changes nothing.
        if (!style.isValid() || !modRecipeBrowse::StyleHasCategory(style.toString(), category)) {
            // Looked up before AddName, which would change the answer; the same value goes to the
            // main window and decides whether the name is stored.
            const bool listed = clsRecCategory::IsListed(category);
            modMainWindow::AddNewCategoryWithRecipe(category, m_title, listed);
            modRecipeBrowse::AddCategoryToStyle(m_title, category);
            if (!listed) clsRecCategory::AddName(category);
        }
    } catch (const std::exception& e) {
        ErrorReport::ShowTail(e, QStringLiteral(". (Occurred in frmAddRecipeCategory.cmdOK_Click)"));
        // Leaves the form open after a failure, with the user's entry still in place.
        return;
    }
    close();
}

void frmAddRecipeCategory::lvCurrentCategories_KeyUp(int key) {
    if (key != Qt::Key_Delete) return;
    ListItem* row = lvCurrentCategories->SelectedItem();
    // Skips the rows without text that an empty piece of Style produces.
    if (!row || row->Text().isEmpty()) return;
    const QString name = row->Text();
    modGlobals::MsgResult = MsgBox(QStringLiteral("Do you wish to remove the Category ") + name, vbYesNo + vbQuestion,
                                   QStringLiteral("Remove Category?"));
    if (modGlobals::MsgResult != vbYes) return;
    clsRecipies recipes;
    // The stored recipe is changed before the row goes, and Cancel does not bring the category
    // back.
    recipes.RemoveFromCategory(m_title, name);
    lvCurrentCategories->ListItems().Remove(row);
    lvCurrentCategories->Refresh();
}

// Opens the recipe list for the row's category and leaves this form open.
void frmAddRecipeCategory::lvCurrentCategories_DblClick() {
    ListItem* row = lvCurrentCategories->SelectedItem();
    if (row && !row->Text().isEmpty()) frmRecipeList::LoadByCategory(row->Text());
}

// Undoes nothing: a category stored by Add and removals made with the Delete key remain.
void frmAddRecipeCategory::cmdCancel_Click() { modRecipeWindows::CloseWithEffect(this); }

void frmAddRecipeCategory::cmdHelp_Click() { modHelp::ShowHelpTopic(HelpTopic, this); }
