/*
 * Gathers the choices for exporting one cookbook and passes the name, format code, output path and
 * file naming to clsCookBook. The constructor disables the export choices, sets the first ticks
 * before any handler is connected, and then lets Form_Load fill the cookbook box. Text in that box
 * enables the choices. The check boxes steer each other through their stateChanged handlers, so
 * one click can run several handlers nested inside each other. While m_completing is set, changes
 * that code makes to the cookbook box do not run its handler.
 */
#include "frmRecipeExportOptions.h"

#include "browse/frmRecipeList.h"
#include "clsCookBook.h"
#include "clsRecipies.h"
#include "platform/data/errorreport.h"
#include "platform/files/filedialog.h"
#include "platform/windows/msgbox.h"
#include "core/clsRegistry.h"
#include "core/modGlobals.h"
#include "core/modMainWindow.h"
#include "ui/modHelp.h"
#include "ui/modWindowEffects.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {
constexpr int HelpTopic = 1105;
}

frmRecipeExportOptions::frmRecipeExportOptions(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmRecipeExportOptions"));
    setWindowTitle(QStringLiteral("Export Recipes"));
    setModal(false);

    lblInstructions = new QLabel(QStringLiteral(" Use this option to export either a single Recipe or an entire Cookbook "
                                                "into a widely used standard format."),
                                 this);
    lblInstructions->setObjectName(QStringLiteral("lblInstructions"));
    lblInstructions->setWordWrap(true);

    frCookbook = new QGroupBox(QStringLiteral("Select Cookbook"), this);
    frCookbook->setObjectName(QStringLiteral("frCookbook"));
    cboCookbooks = new QComboBox(frCookbook);
    cboCookbooks->setObjectName(QStringLiteral("cboCookbooks"));
    cboCookbooks->setEditable(true);
    // Typed text is for naming a cookbook, not for adding one, so Enter must not insert it as a
    // new entry.
    cboCookbooks->setInsertPolicy(QComboBox::NoInsert);
    // An editable combo box brings its own completer. It is removed so that completion comes only
    // from AutoCompleteCombo, and only if the registry setting asks for it.
    cboCookbooks->setCompleter(nullptr);
    cmdViewCookbook = new QPushButton(QStringLiteral("&View"), frCookbook);
    cmdViewCookbook->setObjectName(QStringLiteral("cmdViewCookbook"));
    cmdViewCookbook->setToolTip(QStringLiteral("Click to View Recipes in the selected Cookbook"));
    auto* cookbookRow = new QHBoxLayout(frCookbook);
    cookbookRow->addWidget(cboCookbooks, 1);
    cookbookRow->addWidget(cmdViewCookbook);

    frOptions = new QGroupBox(QStringLiteral("Options"), this);
    frOptions->setObjectName(QStringLiteral("frOptions"));
    auto heading = [this](const char* name, const char* text) {
        auto* label = new QLabel(QString::fromLatin1(text), frOptions);
        label->setObjectName(QLatin1String(name));
        QFont f = label->font();
        f.setBold(true);
        label->setFont(f);
        return label;
    };
    // The format buttons all have frOptions as parent, and Qt lets only one radio button of a
    // parent be checked at a time. That is why no code here unchecks the others.
    auto option = [this](const char* name, const char* text, const char* tip) {
        auto* b = new QRadioButton(QString::fromLatin1(text), frOptions);
        b->setObjectName(QLatin1String(name));
        b->setToolTip(QString::fromLatin1(tip));
        return b;
    };
    auto check = [this](const char* name, const char* text) {
        auto* b = new QCheckBox(QString::fromLatin1(text), frOptions);
        b->setObjectName(QLatin1String(name));
        return b;
    };
    Label1 = heading("Label1", "Format");
    optMealMaster = option("optMealMaster", "Meal Master", "Select to export in Meal Master format");
    optMasterCook = option("optMasterCook", "Master Cook", "Select to Export in Mastercook format");
    optText = option("optText", "Text", "Select to Export in Text format");
    optHTML = option("optHTML", "HTML", "Select to Export in HTML format");
    // With this default formatCode gives 1 until the user picks another format.
    optMealMaster->setChecked(true);
    Label2 = heading("Label2", "Recipes");
    chkEntireCookbook = check("chkEntireCookbook", "Export Entire Cookbook");
    // The first ticks are set while nothing is connected yet, so no handler runs for them. Moved
    // below the connections, this tick would start the handlers that clear and disable other
    // boxes.
    chkEntireCookbook->setChecked(true);
    chkSelectedRecipes = check("chkSelectedRecipes", "Only Selected Recipes");
    chkFavorites = check("chkFavorites", "Favorites");
    chkManual = check("chkManual", "Manually Select");
    Label3 = heading("Label3", "General");
    chkExportToIndividualFile = check("chkExportToIndividualFile", "Save Recipes to Individual files.");
    chkExportToIndividualFile->setChecked(true);
    chkUseRecipeNameAsFile = check("chkUseRecipeNameAsFile", "Use name of Recipe as the filename.");
    chkUseRecipeNameAsFile->setChecked(true);
    ChkExportToSingleFile = check("ChkExportToSingleFile", "Save Recipes into a single file.");
    cmdGetOutputFile = new QPushButton(QStringLiteral("&Get Output File"), frOptions);
    cmdGetOutputFile->setObjectName(QStringLiteral("cmdGetOutputFile"));
    // Matches the single-file box, which starts unticked: an output file can be chosen only while
    // that box is ticked.
    cmdGetOutputFile->setEnabled(false);
    // Nothing here can be used until a cookbook is named. enableChoices later switches most of
    // these on, but chkFavorites and chkManual wait for chkSelectedRecipes_Click. The General
    // boxes are not in the list and can be used from the start.
    for (QWidget* w : std::initializer_list<QWidget*>{optMealMaster, optMasterCook, optText, optHTML, chkEntireCookbook,
                                                      chkSelectedRecipes, chkFavorites, chkManual, cmdViewCookbook})
        w->setEnabled(false);

    auto* grid = new QGridLayout(frOptions);
    grid->addWidget(Label1, 0, 0);
    grid->addWidget(optMealMaster, 1, 0);
    grid->addWidget(optMasterCook, 2, 0);
    grid->addWidget(optText, 3, 0);
    grid->addWidget(optHTML, 4, 0);
    grid->addWidget(Label2, 0, 1);
    grid->addWidget(chkEntireCookbook, 1, 1);
    grid->addWidget(chkSelectedRecipes, 2, 1);
    grid->addWidget(chkFavorites, 3, 1);
    grid->addWidget(chkManual, 4, 1);
    grid->addWidget(Label3, 5, 0, 1, 2);
    grid->addWidget(chkExportToIndividualFile, 6, 0, 1, 2);
    grid->addWidget(chkUseRecipeNameAsFile, 7, 0, 1, 2);
    grid->addWidget(ChkExportToSingleFile, 8, 0, 1, 2);
    // The button shares row 8 with the single-file box, which spans both columns. It was created
    // after that box, so it lies on top where they overlap and receives the clicks.
    grid->addWidget(cmdGetOutputFile, 8, 1, Qt::AlignRight);

    cmdExport = new QPushButton(QStringLiteral("&Export"), this);
    cmdExport->setObjectName(QStringLiteral("cmdExport"));
    cmdExport->setEnabled(false);
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdHelp = new QPushButton(QStringLiteral("&Help"), this);
    cmdHelp->setObjectName(QStringLiteral("cmdHelp"));
    // With the automatic default off, a button that gets the focus does not take over the default
    // role, so Enter keeps meaning Export.
    for (QPushButton* b : {cmdExport, cmdCancel, cmdHelp, cmdGetOutputFile, cmdViewCookbook}) b->setAutoDefault(false);
    cmdExport->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdHelp);
    buttons->addStretch(1);
    buttons->addWidget(cmdExport);
    buttons->addWidget(cmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblInstructions);
    layout->addWidget(frCookbook);
    layout->addWidget(frOptions);
    layout->addLayout(buttons);
    resize(440, 420);

    // This signal comes for typing and for changes made by code alike; the flag tells them apart
    // and keeps completion from calling its own handler again.
    connect(cboCookbooks, &QComboBox::editTextChanged, this, [this] {
        if (!m_completing) cboCookbooks_Change();
    });
    // Needed beside editTextChanged because picking the entry already shown leaves the text as it
    // is and sends only this signal.
    connect(cboCookbooks, qOverload<int>(&QComboBox::activated), this, [this](int) {
        if (!m_completing) cboCookbooks_Change();
    });
    // Handlers that also run when code changes the box's value.
    connect(chkEntireCookbook, &QCheckBox::stateChanged, this, [this] { chkEntireCookbook_Click(); });
    connect(chkSelectedRecipes, &QCheckBox::stateChanged, this, [this] { chkSelectedRecipes_Click(); });
    connect(chkExportToIndividualFile, &QCheckBox::stateChanged, this, [this] { chkExportToIndividualFile_Click(); });
    connect(ChkExportToSingleFile, &QCheckBox::stateChanged, this, [this] { ChkExportToSingleFile_Click(); });
    // These two answer the user's release of the mouse button only.
    connect(chkUseRecipeNameAsFile, &QCheckBox::clicked, this, [this] { chkUseRecipeNameAsFile_MouseUp(); });
    connect(chkManual, &QCheckBox::clicked, this, [this] { chkManual_MouseUp(); });
    connect(cmdGetOutputFile, &QPushButton::clicked, this, &frmRecipeExportOptions::cmdGetOutputFile_Click);
    connect(cmdExport, &QPushButton::clicked, this, &frmRecipeExportOptions::cmdExport_Click);
    connect(cmdViewCookbook, &QPushButton::clicked, this, &frmRecipeExportOptions::cmdViewCookbook_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmRecipeExportOptions::cmdCancel_Click);
    connect(cmdHelp, &QPushButton::clicked, this, &frmRecipeExportOptions::cmdHelp_Click);

    // Runs after the connections are in place, so Form_Load has to hold m_completing while it
    // fills the box.
    Form_Load();
    modWindowEffects::InstallKeyboardHook();
}

frmRecipeExportOptions::~frmRecipeExportOptions() {
    // The box's own end still signals (a text cleared, a choice made by its completer): not to
    // this window, half gone by then.
    cboCookbooks->disconnect(this);
    // Pairs with InstallKeyboardHook at the end of the constructor: one removal for each dialog
    // built.
    modWindowEffects::RemoveKeyboardHook();
}

// Builds a new dialog on each call. It deletes itself when closed, so the returned pointer must
// not be used after that.
frmRecipeExportOptions* frmRecipeExportOptions::ShowWindow() {
    auto* form = new frmRecipeExportOptions(modMainWindow::Window());
    form->setAttribute(Qt::WA_DeleteOnClose);
    form->setWindowFlag(Qt::Window);
    modWindowEffects::OpenForm(form, modWindowEffects::FormShow::Modeless);
    return form;
}

// Fills the cookbook box and leaves it blank. A failed read is reported and the dialog still
// opens, with the names read up to then.
void frmRecipeExportOptions::Form_Load() {
    m_completing = true;
    try {
        clsCookBook book;
        // The count is checked first so that MoveFirst is not called on a table without records.
        if (book.RecordCount() > 0)
            for (book.MoveFirst(); !book.dbEOF(); book.MoveNext()) cboCookbooks->addItem(book.Name());
    } catch (const std::exception& e) {
        ErrorReport::Show(e, QStringLiteral("ExportOption.Form_Load"));
    }
    // Adding the first item to an empty combo box makes it current. Index -1 and the blank text
    // undo that, so no cookbook counts as chosen when the dialog opens.
    cboCookbooks->setCurrentIndex(-1);
    cboCookbooks->setEditText(QString());
    m_completing = false;
}

// Switches only whether the controls can be used; ticks and the chosen format stay as they were.
// chkFavorites and chkManual are left out because the handlers of the two recipe boxes control
// them.
void frmRecipeExportOptions::enableChoices(bool on) {
    for (QWidget* w : std::initializer_list<QWidget*>{cmdExport, cmdViewCookbook, optMealMaster, optMasterCook, optText,
                                                      optHTML, chkEntireCookbook, chkSelectedRecipes})
        w->setEnabled(on);
}

// Any text enables the choices, even the first letter of a name. Whether such a cookbook exists is
// checked later, by Export and View.
void frmRecipeExportOptions::cboCookbooks_Change() {
    if (cboCookbooks->currentText().isEmpty()) {
        enableChoices(false);
        return;
    }
    if (modGlobals::Registry().ComboAutoComplete()) {
        // AutoCompleteCombo works on the box itself. The flag covers just that call, so text it
        // fills in does not bring control back here.
        m_completing = true;
        bool closeList = false;
        modWindowEffects::AutoCompleteCombo(cboCookbooks, closeList);
        m_completing = false;
    }
    enableChoices(true);
}

// Runs for a tick and an untick alike, without looking at the box's own state. setChecked signals
// only when the value really changes, and that ends the chain between this handler and
// chkSelectedRecipes_Click.
void frmRecipeExportOptions::chkEntireCookbook_Click() {
    chkSelectedRecipes->setChecked(false);
    chkManual->setChecked(false);
    chkManual->setEnabled(false);
    chkFavorites->setChecked(false);
    chkFavorites->setEnabled(false);
}

void frmRecipeExportOptions::chkSelectedRecipes_Click() {
    // Unticking the entire box runs its handler, which unticks this box again (as the old
    // dialog did); a second tick then stays.
    chkEntireCookbook->setChecked(false);
    // These two lines must follow the untick above: the handler it runs has just disabled both
    // boxes, and they would stay disabled if the order were turned round.
    chkFavorites->setEnabled(true);
    chkManual->setEnabled(true);
}

// Does nothing when the box loses its tick, which also happens from inside
// ChkExportToSingleFile_Click. When ticked while the single-file box is on, it unticks that box,
// whose handler then ticks and enables the recipe-name box.
void frmRecipeExportOptions::chkExportToIndividualFile_Click() {
    if (!chkExportToIndividualFile->isChecked()) return;
    ChkExportToSingleFile->setChecked(false);
    cmdGetOutputFile->setEnabled(false);
}

// Keeps the file boxes in step. Ticking means one file: the individual and recipe-name boxes are
// cleared and Get Output File is enabled. Unticking brings back the starting state, with
// individual files named after their recipes.
void frmRecipeExportOptions::ChkExportToSingleFile_Click() {
    if (ChkExportToSingleFile->isChecked()) {
        chkExportToIndividualFile->setChecked(false);
        // setChecked does not send clicked, so clearing the box from here does not bring up the
        // question in chkUseRecipeNameAsFile_MouseUp.
        chkUseRecipeNameAsFile->setChecked(false);
        chkUseRecipeNameAsFile->setEnabled(false);
        cmdGetOutputFile->setEnabled(true);
    } else {
        chkExportToIndividualFile->setEnabled(true);
        chkExportToIndividualFile->setChecked(true);
        chkUseRecipeNameAsFile->setChecked(true);
        chkUseRecipeNameAsFile->setEnabled(true);
        cmdGetOutputFile->setEnabled(false);
    }
}

// The click has already changed the box, so a tick here means the user just turned it on and there
// is nothing to confirm. Answering No to the question puts the tick back; the box ignores that
// change as a click, so the question is not asked twice.
void frmRecipeExportOptions::chkUseRecipeNameAsFile_MouseUp() {
    if (chkUseRecipeNameAsFile->isChecked()) return;
    modGlobals::MsgResult =
        MsgBox(QStringLiteral("Not using the Recipe name as the filename will cause the exported file to be named as "
                              "Recipe_00001, Recipe_00002, etc. Do you wish to use this format?"),
               vbYesNo + vbQuestion + vbDefaultButton1, QStringLiteral("Confirm"));
    if (modGlobals::MsgResult == vbNo) chkUseRecipeNameAsFile->setChecked(true);
}

// Ticking opens the cookbook's recipe list with true and keeps what it returns for RecipeChoice().
// View calls the same function with false and keeps no result.
void frmRecipeExportOptions::chkManual_MouseUp() {
    if (chkManual->isChecked()) m_recipeChoice = frmRecipeList::LoadByCookbook(cboCookbooks->currentText(), true);
}

// The numbers are shared with the filter switch in cmdGetOutputFile_Click and are passed to
// ExportCookBook, so they have to change together. At most one button is checked, so the order of
// the tests does not matter; 0 means none is.
int frmRecipeExportOptions::formatCode() const {
    if (optHTML->isChecked()) return 4;
    if (optMasterCook->isChecked()) return 2;
    if (optMealMaster->isChecked()) return 1;
    if (optText->isChecked()) return 3;
    return 0;
}

// Stores a path for the export. Cancelling, or answering No for a file that exists, keeps the path
// chosen before. The filter follows the format at the time of the click; a later change of format
// leaves the stored path alone.
void frmRecipeExportOptions::cmdGetOutputFile_Click() {
    QString filter;
    switch (formatCode()) {
    case 1: filter = QStringLiteral("Meal-Master File (*.mmf)"); break;
    case 2: filter = QStringLiteral("Mastercook File (*.mc)"); break;
    case 3: filter = QStringLiteral("Text Document (*.txt)"); break;
    case 4: filter = QStringLiteral("HTML Document (*.htm)"); break;
    default: break;
    }
    const QString path = FileDialog::GetOpenFileName(this, QStringLiteral("Export File Name"), QString(), filter);
    if (path.isEmpty()) return;
    if (QFileInfo::exists(path)) {
        modGlobals::MsgResult = MsgBox(path + QStringLiteral(" already exists, Do you want to Over-Write it?"),
                                       vbYesNo + vbQuestion, QStringLiteral("Over-write"));
        if (modGlobals::MsgResult == vbYes) m_outputFile = path;
        return;
    }
    m_outputFile = path;
}

void frmRecipeExportOptions::cmdExport_Click() {
    // Selected Recipes needs at least one of Favorites and Manually Select. With it ticked and
    // both of those clear, the export stops here, before any cookbook is looked up.
    if (chkSelectedRecipes->isChecked() && !chkFavorites->isChecked() && !chkManual->isChecked()) {
        MsgBox(QStringLiteral("You have chosen to select the Recipes to export but have not made a selection. Please "
                              "correct."),
               vbOKOnly + vbInformation, QStringLiteral("Notice"));
        return;
    }
    const QString name = cboCookbooks->currentText();
    clsCookBook book;
    // The box is editable, so its text may be no cookbook at all. Such a text is selected for
    // retyping and the choices go off; the next change in the box turns them on again.
    if (!book.Exists(name)) {
        MsgBox(name + QStringLiteral(" is not a valid Cookbook, Please select again."), vbOKOnly + vbExclamation,
               QStringLiteral("Notice"));
        cboCookbooks->lineEdit()->selectAll();
        cboCookbooks->setFocus();
        enableChoices(false);
        return;
    }
    // Every format is still open, so the request is only taken (HTML asks its question).
    book.ExportCookBook(name, formatCode(), m_outputFile, chkUseRecipeNameAsFile->isChecked());
}

void frmRecipeExportOptions::cmdViewCookbook_Click() {
    const QString name = cboCookbooks->currentText();
    clsCookBook book;
    // Two spellings are kept from here on: the typed one for the count and the messages, the
    // stored one for the removal and for finding the entry. An empty result means there is no such
    // cookbook.
    const QString stored = book.StoredName(name);
    if (stored.isEmpty()) {
        MsgBox(name + QStringLiteral(" is not a valid Cookbook name"), vbOKOnly, QStringLiteral("Notice"));
        return;
    }
    if (clsRecipies().SelectCount(name) == 0) {
        modGlobals::MsgResult =
            MsgBox(QStringLiteral("This Cookbook does not contain any Recipes. Would you like to remove ") + name +
                       QStringLiteral(" from the database?"),
                   vbYesNo + vbQuestion, QStringLiteral("Notice"));
        if (modGlobals::MsgResult == vbYes) {
            // The row that Exists found, in its stored spelling; its entry goes only with it.
            book.RemoveCookbook(stored);
            // The table is asked again after the removal, so the entry leaves the box only if the
            // row is really gone.
            if (!book.Exists(stored)) {
                // findText gives -1 when no entry has exactly this spelling. The current entry is
                // taken then, and if there is none either, nothing is removed.
                int index = cboCookbooks->findText(stored, Qt::MatchExactly | Qt::MatchCaseSensitive);
                if (index < 0) index = cboCookbooks->currentIndex();
                if (index >= 0) {
                    // Removing the current entry changes the text of the box, which would
                    // otherwise run cboCookbooks_Change in the middle of this handler.
                    m_completing = true;
                    cboCookbooks->removeItem(index);
                    m_completing = false;
                }
            }
        }
        // View goes off whichever answer was given, and comes back with the next cookbook text or
        // choice.
        cmdViewCookbook->setEnabled(false);
        return;
    }
    frmRecipeList::LoadByCookbook(name, false);
}

void frmRecipeExportOptions::cmdCancel_Click() { modWindowEffects::CloseForm(this); }

void frmRecipeExportOptions::cmdHelp_Click() { modHelp::ShowHelpTopic(HelpTopic, this); }
