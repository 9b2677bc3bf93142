/*
 * Lets the user pick a cookbook, a recipe selection and an output, then runs the whole job in one
 * call. The option handlers keep the controls and m_outputFolder in step, and cookbookChosen
 * decides whether there is anything to print. cmdPrintCookbook_Click reads the titles first, then
 * asks for the printer, then paints or saves recipe by recipe while a status window is polled for
 * a stop. Messages about failures wait until the job is over, and the window then closes itself
 * through finish. m_completing mutes the combo box handler while code, not the user, changes its
 * text.
 */
#include "frmCookbookPrintout.h"

#include "clsCookBook.h"
#include "exchange/frmPrintStatus.h"
#include "modCookbookPrint.h"
#include "platform/data/errorreport.h"
#include "platform/files/filedialog.h"
#include "platform/windows/msgbox.h"
#include "platform/data/programfolder.h"
#include "platform/reports/printfile.h"
#include "platform/reports/report.h"
#include "platform/base/vb.h"
#include "platform/input/selectall.h"
#include "core/clsRegistry.h"
#include "core/modGlobals.h"
#include "core/modMainWindow.h"
#include "ui/modHelp.h"
#include "ui/modWindowEffects.h"
#include "platform/windows/inputhold.h"
#include "platform/data/namecolumns.h"

#include <QApplication>
#include <algorithm>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QSet>
#include <QPointer>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>
#include <QTimer>
#include <QVBoxLayout>

namespace {
const QString Placeholder = QStringLiteral("<Enter or Select>");
}

frmCookbookPrintout::frmCookbookPrintout(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmCookbookPrintout"));
    setWindowTitle(QStringLiteral("Select Options"));
    setModal(false);

    Label1 = new QLabel(QStringLiteral(" This Form will allow you to determine what Recipes from this cookbook are "
                                       "printed. Please be aware that the printing process may take alot of time."),
                        this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setWordWrap(true);
    Label2 = new QLabel(QStringLiteral("C&ookbook:"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    cboCookbook = new QComboBox(this);
    cboCookbook->setObjectName(QStringLiteral("cboCookbook"));
    cboCookbook->setEditable(true);
    // Pressing Enter in an editable combo box would otherwise add the typed text to the list as if
    // it were a stored cookbook.
    cboCookbook->setInsertPolicy(QComboBox::NoInsert);
    // Qt's own completer is switched off so that it does not compete with AutoCompleteCombo, which
    // runs only when the registry setting allows it.
    cboCookbook->setCompleter(nullptr);
    Label2->setBuddy(cboCookbook);

    Frame1 = new QGroupBox(QStringLiteral("Recipe Selection"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    optPrintAllRecipes = new QRadioButton(QStringLiteral("Print every Recipe in the Cookbook"), Frame1);
    optPrintAllRecipes->setObjectName(QStringLiteral("optPrintAllRecipes"));
    optPrintAllRecipes->setChecked(true);
    optPrintOnlySelected = new QRadioButton(QStringLiteral("Print only selected Recipes in the Cookbook"), Frame1);
    optPrintOnlySelected->setObjectName(QStringLiteral("optPrintOnlySelected"));
    chkOnlyFavorites = new QCheckBox(QStringLiteral("Print only Recipes that are marked as 'Favorites'."), Frame1);
    chkOnlyFavorites->setObjectName(QStringLiteral("chkOnlyFavorites"));
    // Both filter boxes start disabled to match the preselected "every Recipe" option; the two
    // option handlers switch them together.
    chkOnlyFavorites->setEnabled(false);
    chkRecipesUsed = new QCheckBox(QStringLiteral("Print only Recipes that have been used before."), Frame1);
    chkRecipesUsed->setObjectName(QStringLiteral("chkRecipesUsed"));
    chkRecipesUsed->setEnabled(false);
    auto* f1 = new QVBoxLayout(Frame1);
    f1->addWidget(optPrintAllRecipes);
    f1->addWidget(optPrintOnlySelected);
    f1->addWidget(chkOnlyFavorites);
    f1->addWidget(chkRecipesUsed);

    // Radio buttons exclude one another within the same parent, so the separate group boxes keep
    // the recipe choice and the output choice independent.
    Frame2 = new QGroupBox(QStringLiteral("Output"), this);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    optPrintImmediately = new QRadioButton(QStringLiteral("Send Cookbook immediately to the printer."), Frame2);
    optPrintImmediately->setObjectName(QStringLiteral("optPrintImmediately"));
    optPrintImmediately->setChecked(true);
    optPrintToFile = new QRadioButton(QStringLiteral("Save Cookbook for later printing."), Frame2);
    optPrintToFile->setObjectName(QStringLiteral("optPrintToFile"));
    lblOutputPath = new QLabel(Frame2);
    lblOutputPath->setObjectName(QStringLiteral("lblOutputPath"));
    auto* f2 = new QVBoxLayout(Frame2);
    f2->addWidget(optPrintImmediately);
    f2->addWidget(optPrintToFile);
    f2->addWidget(lblOutputPath);

    cmdPrintCookbook = new QPushButton(QStringLiteral("&Print"), this);
    cmdPrintCookbook->setObjectName(QStringLiteral("cmdPrintCookbook"));
    cmdPrintCookbook->setEnabled(false);
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdHelp = new QPushButton(QStringLiteral("&Help"), this);
    cmdHelp->setObjectName(QStringLiteral("cmdHelp"));
    // An autoDefault button becomes the default while it has the focus. With that off, Enter keeps
    // meaning Print.
    for (QPushButton* b : {cmdPrintCookbook, cmdCancel, cmdHelp}) b->setAutoDefault(false);
    cmdPrintCookbook->setDefault(true);

    auto* cookbookRow = new QHBoxLayout;
    cookbookRow->addWidget(Label2);
    cookbookRow->addWidget(cboCookbook, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdHelp);
    buttons->addStretch(1);
    buttons->addWidget(cmdPrintCookbook);
    buttons->addWidget(cmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addLayout(cookbookRow);
    layout->addWidget(Frame1);
    layout->addWidget(Frame2);
    layout->addLayout(buttons);
    resize(420, 400);

    // Typing arrives through editTextChanged. The activated signal is needed too, because picking
    // the entry that is already shown changes no text. Picking a different entry can run the
    // handler twice, which does no harm.
    connect(cboCookbook, &QComboBox::editTextChanged, this, [this] {
        if (!m_completing) cboCookbook_Change();
    });
    connect(cboCookbook, qOverload<int>(&QComboBox::activated), this, [this](int) {
        if (!m_completing) cboCookbook_Change();
    });
    SelectAll::ReplaceOnTyping(cboCookbook, Placeholder);
    // These use clicked, not toggled, so the setChecked call inside optPrintImmediately_Click does
    // not call the handler again.
    connect(optPrintAllRecipes, &QRadioButton::clicked, this, &frmCookbookPrintout::optPrintAllRecipes_Click);
    connect(optPrintOnlySelected, &QRadioButton::clicked, this, &frmCookbookPrintout::optPrintOnlySelected_Click);
    connect(optPrintImmediately, &QRadioButton::clicked, this, &frmCookbookPrintout::optPrintImmediately_Click);
    connect(optPrintToFile, &QRadioButton::clicked, this, &frmCookbookPrintout::optPrintToFile_Click);
    connect(cmdPrintCookbook, &QPushButton::clicked, this, &frmCookbookPrintout::cmdPrintCookbook_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmCookbookPrintout::cmdCancel_Click);
    connect(cmdHelp, &QPushButton::clicked, this, &frmCookbookPrintout::cmdHelp_Click);

    // Comes after the connections, which is why Form_Load has to mute the combo box handler
    // itself.
    Form_Load();
    modWindowEffects::InstallKeyboardHook();
}

// Pairs with the InstallKeyboardHook call at the end of the constructor; keep the two balanced.
frmCookbookPrintout::~frmCookbookPrintout() { modWindowEffects::RemoveKeyboardHook(); }

// Each call creates another window. It deletes itself on closing, so the returned pointer must not
// be kept beyond that.
frmCookbookPrintout* frmCookbookPrintout::ShowWindow() {
    auto* form = new frmCookbookPrintout(modMainWindow::Window());
    form->setAttribute(Qt::WA_DeleteOnClose);
    form->setWindowFlag(Qt::Window);
    modWindowEffects::OpenForm(form, modWindowEffects::FormShow::Modeless);
    return form;
}

void frmCookbookPrintout::Form_Load() {
    // addItems and setEditText both emit editTextChanged. Unmuted, they would run
    // cboCookbook_Change and enable Print while only the prompt is showing.
    m_completing = true;
    try {
        clsCookBook book;
        QStringList names;
        if (book.RecordCount() > 0)
            for (book.MoveFirst(); !book.dbEOF(); book.MoveNext()) names << book.Name();
        // In name order, as the database orders names.
        std::stable_sort(names.begin(), names.end(),
                         [](const QString& a, const QString& b) { return ado::NameKey(a) < ado::NameKey(b); });
        cboCookbook->addItems(names);
    } catch (const std::exception& e) {
        ErrorReport::Show(e, QStringLiteral("frmCookbookPrintout.Form_Load"));
    }
    // Filling an empty combo box selects its first entry, so the selection is removed before the
    // prompt is put in. This also runs after a failed read, leaving a usable window with an empty
    // list.
    cboCookbook->setCurrentIndex(-1);
    cboCookbook->setEditText(Placeholder);
    m_completing = false;
}

// Blanks around the text are ignored, so an entry of blanks alone counts as no choice, just like
// the untouched prompt. The text is not checked against the stored cookbooks.
bool frmCookbookPrintout::cookbookChosen() const {
    const QString text = vb::Trim(cboCookbook->currentText());
    return !text.isEmpty() && text != Placeholder;
}

void frmCookbookPrintout::cboCookbook_Change() {
    if (vb::Trim(cboCookbook->currentText()).isEmpty()) {
        cmdPrintCookbook->setEnabled(false);
        return;
    }
    // The completion edits the combo box text itself, so the handler is muted around it to keep it
    // from running inside itself.
    if (modGlobals::Registry().ComboAutoComplete()) {
        m_completing = true;
        bool closeList = false;
        modWindowEffects::AutoCompleteCombo(cboCookbook, closeList);
        m_completing = false;
    }
    // Any text that is not blank enables the button, even the prompt; cmdPrintCookbook_Click
    // therefore asks cookbookChosen again.
    cmdPrintCookbook->setEnabled(true);
}

// The boxes are disabled but keep their ticks, so switching back to "only selected" brings the
// earlier choice back.
void frmCookbookPrintout::optPrintAllRecipes_Click() {
    chkOnlyFavorites->setEnabled(false);
    chkRecipesUsed->setEnabled(false);
}

void frmCookbookPrintout::optPrintOnlySelected_Click() {
    chkOnlyFavorites->setEnabled(true);
    chkRecipesUsed->setEnabled(true);
}

// Also called from optPrintToFile_Click to fall back to the printer, hence the explicit
// setChecked. Clearing the folder keeps m_outputFolder empty whenever the printer is chosen.
void frmCookbookPrintout::optPrintImmediately_Click() {
    optPrintImmediately->setChecked(true);
    lblOutputPath->clear();
    m_outputFolder.clear();
}

void frmCookbookPrintout::optPrintToFile_Click() {
    // Print stays off while the folder is being chosen. Each of the three ways out below sets it
    // again from cookbookChosen, so a new exit must do the same.
    cmdPrintCookbook->setEnabled(false);
    const QString desktop = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    const QString folder =
        FileDialog::GetExistingDirectory(this, QStringLiteral("Choose a directory where the Cookbook will be saved."),
                                         desktop);
    // Cancelling the folder dialog goes back to the printer, even if a folder had been chosen
    // earlier.
    if (folder.isEmpty()) {
        optPrintImmediately_Click();
        cmdPrintCookbook->setEnabled(cookbookChosen());
        return;
    }
    // Stored before the desktop test; a refusal empties it again through
    // optPrintImmediately_Click. Only the desktop folder itself is refused, so a folder inside it
    // passes.
    m_outputFolder = folder;
    // Compared exactly, letter case included.
    if (folder == desktop) {
        MsgBox(QStringLiteral("You cannot save this to your Desktop."), vbOKOnly + vbInformation,
               QStringLiteral("Notice"));
        optPrintImmediately_Click();
        cmdPrintCookbook->setEnabled(cookbookChosen());
        return;
    }
    lblOutputPath->setText(modCookbookPrint::FolderLabel(m_outputFolder));
    cmdPrintCookbook->setEnabled(cookbookChosen());
}

void frmCookbookPrintout::cmdPrintCookbook_Click() {
    // The prompt, or nothing, names no cookbook.
    if (!cookbookChosen()) return;
    const QString name = cboCookbook->currentText();
    // Both conditions must hold: without a folder the job goes to the printer as a whole.
    const bool toFolder = optPrintToFile->isChecked() && !m_outputFolder.isEmpty();
    modCookbookPrint::Selection selection{optPrintOnlySelected->isChecked(), chkOnlyFavorites->isChecked(),
                                          chkRecipesUsed->isChecked()};
    QStringList titles;
    // The titles are read once, before the print dialog, so the page count, the file targets and
    // every copy work from the same list. A failed read ends here with the window still open.
    try {
        titles = modCookbookPrint::RecipeTitles(name, selection);
    } catch (const std::exception& e) {
        ErrorReport::Show(e, QStringLiteral("frmCookbookPrintout.Print"));
        return;
    }

    QPrinter printer(QPrinter::HighResolution);
    const QString pdf = QDir(ProgramFolder()).filePath(modCookbookPrint::SafeFileName(name) + QStringLiteral(".pdf"));
    // Cancel in the print dialog prints nothing and leaves the window open.
    if (!report::PrintService::Prepare(printer, true, pdf)) return;
    // The program prints the copies itself, each beginning with its title page.
    const int copies = std::max(1, printer.copyCount());
    // The count was read just before this reset. Left at 3, the printer could repeat a job that
    // already holds three sets.
    printer.setCopyCount(1);
    // A printout to a file replaces the earlier one only once it is whole.
    report::PrintFile file(printer);

    // One file per recipe, the same files for every copy.
    QStringList targets;
    // targets runs parallel to titles, and the saving loop depends on equal indexes. In a printer
    // run it stays empty and is not read.
    if (toFolder) {
        QSet<QString> taken;
        for (const QString& title : titles) targets << modCookbookPrint::RecipeFileTarget(m_outputFolder, title, taken);
    }

    // The user can close the status window while events are being run, and the object may then be
    // gone. The QPointer turns null in that case, so it is tested before each later use.
    QPointer<frmPrintStatus> status = new frmPrintStatus(this);
    status->lblPrinter->setText(QStringLiteral(" on ") + (file.fileName().isEmpty()
                                                             ? printer.printerName()
                                                             : QDir::toNativeSeparators(file.fileName())));
    status->show();
    // Runs events once so that the status window can appear before the counting and painting below
    // occupy the thread.
    RunEventsHoldingInput({status});
    // Override cursors stack, so this one needs its single restore after the loop. A return added
    // in between would leave the wait cursor on.
    QApplication::setOverrideCursor(Qt::WaitCursor);

    // One title page plus one step per recipe, for each copy: 2 copies of 3 recipes give 2 * (3 +
    // 1) = 8. A long recipe still counts as one step here. With no recipes, only the title pages
    // are counted.
    const int total = copies * (int(titles.size()) + 1);
    int page = 0;
    // The recipe files that could not be written (each told once, whatever the copies), and why
    // the first could not.
    QSet<int> unwritten;
    QString unwrittenWhy;
    auto showPage = [&] {
        if (!status) return;
        status->lblPrintPages->setText(QStringLiteral("Printing page %1 of %2").arg(page).arg(total));
        // Draws the label at once, since painting a recipe would otherwise hold the update back
        // until events run again.
        status->lblPrintPages->repaint();
    };
    // Each copy's sheets are numbered over the copy, title page first; the recipes saved to a
    // folder leave the title page alone on the printer.
    const modCookbookPrint::Pages sheets =
        toFolder ? modCookbookPrint::Pages{} : modCookbookPrint::CountPages(printer, titles);
    QPainter painter;
    // When the printer cannot be started, the loop is skipped and the failure is reported at the
    // end.
    bool started = painter.begin(&printer);
    bool stopped = false;
    for (int copy = 1; started && copy <= copies && !stopped; ++copy) {
        // Starting the painter already supplies the first page, so only later copies ask for a new
        // one.
        if (copy > 1) printer.newPage();
        ++page;
        showPage();
        modCookbookPrint::PaintTitlePage(painter, printer, name, QDate::currentDate(), sheets.total);
        // The title page is sheet 1 of its copy. With recipes of 2 and 3 sheets, the first starts
        // at 2 and the second at 4; the next copy begins at 2 again.
        int sheet = 2;
        for (int i = 0; i < titles.size(); ++i) {
            // Sent before page goes up, hence the + 1: the first recipe of the first copy is
            // announced as 2.
            Q_EMIT RecipeStarting(page + 1);
            RunEventsHoldingInput({status});
            // A closed or hidden status window means stop. The test comes before each recipe, so
            // the one in hand is finished first, and stopped also ends the loop over the copies.
            if (!status || !status->isVisible()) {
                stopped = true;
                break;
            }
            ++page;
            showPage();
            if (toFolder) {
                if (const QString why = modCookbookPrint::SaveRecipe(titles.at(i), targets.at(i)); !why.isEmpty()) {
                    if (unwritten.isEmpty()) unwrittenWhy = why;
                    // Holds the index, not the title, so a recipe that fails in two copies counts
                    // once while two recipes with the same title count separately.
                    unwritten.insert(i);
                }
            } else if (const int count = sheets.perRecipe.value(i); count > 0) {
                // A recipe that could not be read was reported when the pages were counted.
                modCookbookPrint::PaintRecipe(painter, printer, titles.at(i), sheet, sheets.total);
                sheet += count;
            }
        }
    }
    // The printer completes its output when the painter ends, so this has to come before the
    // commit.
    if (started) painter.end();
    // A printout stopped in the status window leaves the earlier file as it was.
    const bool committed = started && !stopped && file.commit();
    // A job that never started is neither committed nor discarded here; startFailure supplies its
    // message below.
    if (stopped) file.discard();
    if (status) status->close();
    QApplication::restoreOverrideCursor();
    const QString label = QStringLiteral("frmCookbookPrintout.Print");
    // The messages come after the status window is closed and the cursor restored. A stopped job
    // gets neither of these two, but recipe files that failed before the stop are still reported.
    if (!started) ErrorReport::Show(file.startFailure(), label);
    else if (!stopped && !committed) ErrorReport::Show(file.commitFailure(), label);
    if (!unwritten.isEmpty())
        ErrorReport::Show(modCookbookPrint::UnwrittenPagesText(int(unwritten.size()), int(titles.size()), m_outputFolder,
                                                               unwrittenWhy),
                          label);
    // Reached after success, stop and failure alike. Only the early returns above leave the window
    // open for another try.
    finish();
}

// If the setting cannot be read, effects stays false and the window closes plainly, since a
// registry failure must not keep it open.
void frmCookbookPrintout::finish() {
    bool effects = false;
    try {
        effects = modGlobals::Registry().AllowExplode();
    } catch (const std::exception&) {
    }
    if (effects) modWindowEffects::ImplodeForm(this);
    close();
}

void frmCookbookPrintout::cmdCancel_Click() { modWindowEffects::CloseForm(this); }

void frmCookbookPrintout::cmdHelp_Click() { modHelp::ShowHelpTopic(0, this); }
