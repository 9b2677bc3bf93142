/*
 * Lets the user pick a format, a cookbook and a recipe file, optionally tick single recipes in a
 * preview, and then runs the import. Controls open up in steps: the file button needs a format and
 * a cookbook, and the import, preview and favorites controls need an existing file.
 * RefreshImportControls applies those steps after changes to the format, the cookbook or the file.
 * The preview fills a list of titles and makes the import ask whether to take the ticked recipes
 * or the whole file. The reading itself is done by a clsMealMaster built afresh for each preview
 * or import, so the dialog's widgets and members carry the state between clicks.
 */
#include "frmRecipeImportOptions.h"

#include "ImportWindows.h"
#include "LibraryState.h"
#include "clsMealMaster.h"
#include "clsRecipeData.h"
#include "platform/views/imagelist.h"
#include "platform/data/namecolumns.h"
#include "platform/windows/msgbox.h"
#include "platform/windows/namelength.h"
#include "recipes/clsCookBook.h"
#include "platform/input/selectall.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {
// Doubles as the mark for "no cookbook chosen": the handlers compare the box's text with this
// exact string, so it must stay the same text that the constructor puts there.
const QString kPlaceholder = QStringLiteral("<Enter of Select>");
// One chooser for the whole process, shared by all instances of the dialog. Keeping it inside a
// function has it built on first use, and the returned reference serves both for setting and for
// calling it.
std::function<QString(const QString&, const QString&)>& fileChooser() {
    static std::function<QString(const QString&, const QString&)> chooser;
    return chooser;
}
}  // namespace

// Replaces the file dialog in cmdGetFile_Click. The function receives the filter and the title, in
// that order, and returns a path, or an empty string for a cancelled choice. Passing an empty
// function brings QFileDialog back.
void frmRecipeImportOptions::setFileChooser(std::function<QString(const QString&, const QString&)> chooser) {
    fileChooser() = std::move(chooser);
}

frmRecipeImportOptions::frmRecipeImportOptions(QWidget* parent) : QDialog(parent) {
    // Paired with the call in the destructor, so the library counts as in use for as long as this
    // object exists, even while it is hidden.
    LibraryState::setDialogOpen(true);
    setObjectName(QStringLiteral("frmRecipeImportOptions"));
    setWindowTitle(QStringLiteral("Import Options"));
    imlIcons = new ImageList(this);
    imlIcons->Add(QStringLiteral("Recipe"), style()->standardIcon(QStyle::SP_FileIcon));
    imlIcons->Add(QStringLiteral("Asc"), style()->standardIcon(QStyle::SP_ArrowUp));
    imlIcons->Add(QStringLiteral("Dsc"), style()->standardIcon(QStyle::SP_ArrowDown));

    lblInstructions = new QLabel(QStringLiteral(" You can define how Pantrova import recipies in the Meal Master format, and "
                                                "into which Cookbook. Just enter the information and select the recipies"),
                                 this);
    lblInstructions->setObjectName(QStringLiteral("lblInstructions"));
    lblInstructions->setWordWrap(true);
    cboFileFormat = new QComboBox(this);
    cboFileFormat->setObjectName(QStringLiteral("cboFileFormat"));
    cboFileFormat->addItems({QStringLiteral("Meal Master Format"), QStringLiteral("Master-Cook Format"),
                             QStringLiteral("Pantrova Format")});
    // Filling an empty combo box selects its first entry; this undoes that, so that the format has
    // to be a choice of the user and RefreshImportControls can tell that none was made.
    cboFileFormat->setCurrentIndex(-1);
    cboFileFormat->setToolTip(QStringLiteral("Select the file format of the Recipe file."));
    cboExportCookbook = new QComboBox(this);
    cboExportCookbook->setObjectName(QStringLiteral("cboExportCookbook"));
    cboExportCookbook->setEditable(true);
    cboExportCookbook->setInsertPolicy(QComboBox::NoInsert);
    cboExportCookbook->setCompleter(nullptr);  // no completion, nor Qt's, which mixes letter cases
    cboExportCookbook->addItems(clsRecipeData::CookbookNames());
    // Must follow addItems, which would otherwise put the first cookbook's name into the edit
    // field. The signals are connected further down, so this text does not reach
    // cboExportCookbook_Change.
    cboExportCookbook->setEditText(kPlaceholder);
    SelectAll::ReplaceOnTyping(cboExportCookbook);
    cboExportCookbook->setToolTip(QStringLiteral("Select a Cookbook to import the Recipes into."));
    txtImportFile = new QLineEdit(this);
    txtImportFile->setObjectName(QStringLiteral("txtImportFile"));
    // The field shows the bare file name and cannot be typed into; the full path travels in its
    // "tag" property.
    txtImportFile->setReadOnly(true);
    cmdGetFile = new QPushButton(QStringLiteral("..."), this);
    cmdGetFile->setObjectName(QStringLiteral("cmdGetFile"));
    // Starts disabled, like the favorites box and the preview and import buttons below;
    // RefreshImportControls enables them once their conditions are met.
    cmdGetFile->setEnabled(false);
    chkFavorites = new QCheckBox(QStringLiteral("Mark Recipes as 'Favorites' immediately."), this);
    chkFavorites->setObjectName(QStringLiteral("chkFavorites"));
    chkFavorites->setEnabled(false);
    cmdPreviewImport = new QPushButton(QStringLiteral("&Preview"), this);
    cmdPreviewImport->setObjectName(QStringLiteral("cmdPreviewImport"));
    cmdPreviewImport->setToolTip(QStringLiteral("Clickk to Preview / Select Recipies"));
    cmdPreviewImport->setEnabled(false);
    cmdBeginImport = new QPushButton(QStringLiteral("&Import"), this);
    cmdBeginImport->setObjectName(QStringLiteral("cmdBeginImport"));
    cmdBeginImport->setToolTip(QStringLiteral("Click to begin Import process"));
    cmdBeginImport->setEnabled(false);
    cmdBeginImport->setDefault(true);
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    lblRecipeList = new QLabel(QStringLiteral(" Recipe List [0 Recipes]"), this);
    lblRecipeList->setObjectName(QStringLiteral("lblRecipeList"));
    lvPreview = new QTreeWidget(this);
    lvPreview->setObjectName(QStringLiteral("lvPreview"));
    lvPreview->setRootIsDecorated(false);
    lvPreview->setHeaderLabels({QStringLiteral("Recipe Title")});
    lvPreview->header()->setSectionsClickable(true);
    cmdSelectAll = new QPushButton(QStringLiteral("Select All ..."), this);
    cmdSelectAll->setObjectName(QStringLiteral("cmdSelectAll"));
    cmdSelectAll->setEnabled(false);
    cmdDeSelectAll = new QPushButton(QStringLiteral("De-Select All ..."), this);
    cmdDeSelectAll->setObjectName(QStringLiteral("cmdDeSelectAll"));
    cmdDeSelectAll->setEnabled(false);

    auto* grid = new QGridLayout;
    auto* formatLabel = new QLabel(QStringLiteral("&Format:"), this);
    formatLabel->setBuddy(cboFileFormat);
    auto* cookbookLabel = new QLabel(QStringLiteral("C&ookbook:"), this);
    cookbookLabel->setBuddy(cboExportCookbook);
    grid->addWidget(formatLabel, 0, 0);
    grid->addWidget(cboFileFormat, 0, 1, 1, 2);
    grid->addWidget(cmdBeginImport, 0, 3);
    grid->addWidget(cookbookLabel, 1, 0);
    grid->addWidget(cboExportCookbook, 1, 1, 1, 2);
    grid->addWidget(cmdPreviewImport, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("Import File:"), this), 2, 0);
    grid->addWidget(txtImportFile, 2, 1);
    grid->addWidget(cmdGetFile, 2, 2);
    grid->addWidget(cmdCancel, 2, 3);
    grid->addWidget(chkFavorites, 3, 1, 1, 3);
    auto* selection = new QHBoxLayout;
    selection->addStretch();
    selection->addWidget(cmdSelectAll);
    selection->addWidget(cmdDeSelectAll);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblInstructions);
    layout->addLayout(grid);
    layout->addWidget(lblRecipeList);
    layout->addWidget(lvPreview, 1);
    layout->addLayout(selection);
    resize(520, LoadedHeight);

    // The activated signal comes from a choice by the user, even of the entry already selected,
    // and not from setCurrentIndex. Picking the same format again therefore also clears the chosen
    // file.
    connect(cboFileFormat, &QComboBox::activated, this, &frmRecipeImportOptions::cboFileFormat_Click);
    connect(cboExportCookbook, &QComboBox::editTextChanged, this, &frmRecipeImportOptions::cboExportCookbook_Change);
    connect(cmdGetFile, &QPushButton::clicked, this, &frmRecipeImportOptions::cmdGetFile_Click);
    connect(cmdPreviewImport, &QPushButton::clicked, this, &frmRecipeImportOptions::cmdPreviewImport_Click);
    connect(cmdSelectAll, &QPushButton::clicked, this, &frmRecipeImportOptions::cmdSelectAll_Click);
    connect(cmdDeSelectAll, &QPushButton::clicked, this, &frmRecipeImportOptions::cmdDeSelectAll_Click);
    // itemChanged reports any change to a row, its icon and flags included, not just a tick. Code
    // that changes many rows blocks the signal for that reason.
    connect(lvPreview, &QTreeWidget::itemChanged, this, &frmRecipeImportOptions::lvPreview_ItemCheck);
    connect(lvPreview->header(), &QHeaderView::sectionClicked, this, &frmRecipeImportOptions::lvPreview_ColumnClick);
    connect(cmdBeginImport, &QPushButton::clicked, this, &frmRecipeImportOptions::cmdBeginImport_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmRecipeImportOptions::cmdCancel_Click);
}

frmRecipeImportOptions::~frmRecipeImportOptions() { LibraryState::setDialogOpen(false); }

// Fixes the target cookbook for the caller. Setting the text runs cboExportCookbook_Change, so the
// controls are refreshed as if the user had typed the name, and a disabled box still gives its
// text to the import.
void frmRecipeImportOptions::LockCookbook(const QString& name) {
    cboExportCookbook->setEditText(name);
    cboExportCookbook->setEnabled(false);
}

// Empty until a file is chosen, and again after the format changes.
QString frmRecipeImportOptions::chosenPath() const { return txtImportFile->property("tag").toString(); }

void frmRecipeImportOptions::cboFileFormat_Click(int index) {
    // Turns the list position into the format number used elsewhere: position 0 is format 1, Meal
    // Master, and position 2 is format 3. The order of the entries in the constructor must match
    // the cases in cmdGetFile_Click and the test for 1 in ImportRecipeFile.
    m_format = index + 1;
    // The file was picked through the filter of the former format, so the name, the path and the
    // tooltip are dropped together.
    txtImportFile->clear();
    txtImportFile->setProperty("tag", QString());
    txtImportFile->setToolTip(QString());
    RefreshImportControls();
}

void frmRecipeImportOptions::cboExportCookbook_Change(const QString& text) {
    // While the box is blank or shows the placeholder there is no cookbook to work with, and the
    // controls stay as they are.
    if (!text.trimmed().isEmpty() && text != kPlaceholder) RefreshImportControls();
}

void frmRecipeImportOptions::RefreshImportControls() {
    const QString cookbook = cboExportCookbook->currentText();
    const bool canChoose = !cookbook.trimmed().isEmpty() && cookbook != kPlaceholder &&
                           cboFileFormat->currentIndex() >= 0;
    // Once enabled it stays so: the cookbook is checked again when the import starts.
    if (canChoose) cmdGetFile->setEnabled(true);
    // The disk is asked at each refresh, so a file removed since it was chosen turns the import,
    // preview and favorites controls off again. A folder does not count as a file.
    if (cmdGetFile->isEnabled() && !txtImportFile->text().isEmpty()) {
        const bool exists = QFileInfo(chosenPath()).isFile();
        cmdBeginImport->setEnabled(exists);
        cmdPreviewImport->setEnabled(exists);
        chkFavorites->setEnabled(exists);
    }
}

// Picks the filter and title by format, then asks for a file. A cancelled choice or a path that is
// not a file returns before any member or field for the path is touched, so the previous choice
// stands.
void frmRecipeImportOptions::cmdGetFile_Click() {
    switch (m_format) {
    case 1:
        m_filter = QStringLiteral("Meal-Master Format (*.mmf)");
        m_title = QStringLiteral("Select Meal-Master Recipe File");
        break;
    case 2:
        m_filter = QStringLiteral("Mastercook Format (*.mxp)");
        m_title = QStringLiteral("Select Mastercook Recipe File");
        break;
    case 3:
        m_filter = QStringLiteral("Pantrova Format (*.pvf)");
        m_title = QStringLiteral("Select Pantrova Recipe File");
        break;
    default:
        break;
    }
    const QString path = fileChooser() ? fileChooser()(m_filter, m_title)
                                       : QFileDialog::getOpenFileName(this, m_title, QString(), m_filter);
    if (path.isEmpty()) return;
    if (!QFileInfo(path).isFile()) {
        MsgBox(path + QStringLiteral(" does not exist, please select again"), vbInformation, QStringLiteral("File not Found"));
        return;
    }
    m_lastChosen = path;
    // Set before RefreshImportControls, which checks this path and not the shown name. The import
    // reads the path from here, while the preview reads m_lastChosen.
    txtImportFile->setProperty("tag", path);
    txtImportFile->setToolTip(path);
    txtImportFile->setText(QFileInfo(path).fileName());
    RefreshImportControls();
}

void frmRecipeImportOptions::cmdPreviewImport_Click() {
    // From here on cmdBeginImport_Click asks whether to import the ticked recipes or all of them.
    m_previewMade = true;
    resize(width(), PreviewHeight);
    // The new rows start unticked, so importing waits until a row is ticked or Select All is
    // clicked.
    cmdBeginImport->setEnabled(false);
    // Override cursors stack, so this call needs its match at the end of the method; a return
    // added in between would leave the wait cursor on.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    if (m_format == 1) {
        clsMealMaster reader;
        reader.RecipeFilename = m_lastChosen;
        // Without this, the changes to a row below would each run lvPreview_ItemCheck, which walks
        // the whole list, so the work would grow with the square of the number of titles. The rows
        // still appear, because the view listens to the model and not to the widget's signals.
        const QSignalBlocker quiet(lvPreview);
        for (const QString& title : reader.RecipeVariants()) {
            auto* item = new QTreeWidgetItem(lvPreview, {title});
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            // A row draws a check box only once it has a check state, so the unticked state is set
            // explicitly.
            item->setCheckState(0, Qt::Unchecked);
            item->setIcon(0, imlIcons->Icon(QStringLiteral("Recipe")));
        }
        // Counts the rows in the list: twelve rows read " Recipe List [12 Recipes]".
        lblRecipeList->setText(QStringLiteral(" Recipe List [%1 Recipes]").arg(lvPreview->topLevelItemCount()));
        cmdSelectAll->setEnabled(true);
    }
    QApplication::restoreOverrideCursor();
}

void frmRecipeImportOptions::cmdSelectAll_Click() {
    {
        // The block ends with the braces, before the buttons are set. As lvPreview_ItemCheck does
        // not run for these ticks, the import button has to be switched by hand below.
        const QSignalBlocker quiet(lvPreview);
        for (int i = 0; i < lvPreview->topLevelItemCount(); ++i) lvPreview->topLevelItem(i)->setCheckState(0, Qt::Checked);
    }
    cmdBeginImport->setEnabled(true);
    cmdDeSelectAll->setEnabled(true);
}

void frmRecipeImportOptions::cmdDeSelectAll_Click() {
    {
        const QSignalBlocker quiet(lvPreview);
        for (int i = 0; i < lvPreview->topLevelItemCount(); ++i) lvPreview->topLevelItem(i)->setCheckState(0, Qt::Unchecked);
    }
    // With no row ticked there is no selection to import, the same rule that lvPreview_ItemCheck
    // applies to single ticks.
    cmdBeginImport->setEnabled(false);
    cmdDeSelectAll->setEnabled(false);
    cmdSelectAll->setEnabled(true);
}

void frmRecipeImportOptions::lvPreview_ItemCheck(QTreeWidgetItem*, int) {
    // Collects the ticked titles anew instead of keeping a count, so it stays right whatever kind
    // of change raised the signal.
    cmdBeginImport->setEnabled(!GetRecipeImportCollection().isEmpty());
}

void frmRecipeImportOptions::lvPreview_ColumnClick(int column) {
    lvPreview->headerItem()->setIcon(0, QIcon());
    // Starts as ascending and is flipped before sorting, so the first click on the header sorts
    // from Z to A.
    m_order = m_order == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
    const QString key = m_order == Qt::DescendingOrder ? QStringLiteral("Dsc") : QStringLiteral("Asc");
    lvPreview->headerItem()->setIcon(column, imlIcons->Icon(key));
    lvPreview->headerItem()->setData(column, Qt::UserRole, key);
    lvPreview->sortItems(column, m_order);
}

// Gives the ticked titles in the order shown, which a sort changes. A recipe is known by its title
// text alone, so two ticked rows with the same title give that title twice.
QStringList frmRecipeImportOptions::GetRecipeImportCollection() const {
    QStringList titles;
    for (int i = 0; i < lvPreview->topLevelItemCount(); ++i)
        if (lvPreview->topLevelItem(i)->checkState(0) == Qt::Checked) titles << lvPreview->topLevelItem(i)->text(0);
    return titles;
}

void frmRecipeImportOptions::cmdBeginImport_Click() {
    // Trimmed here and again in ImportRecipeFile, so " Desserts " is checked and imported under
    // the same name, "Desserts".
    const QString cookbook = cboExportCookbook->currentText().trimmed();
    if (cookbook.isEmpty() || cookbook == kPlaceholder) {
        MsgBox(QStringLiteral("Please enter or select the Cookbook that is to receive the Recipes."), vbExclamation,
               QStringLiteral("Import Options"));
        return;
    }
    // A new cookbook's name keeps the limit of every window that makes one; a cookbook the
    // database holds already, an older longer name among them, is taken as it is.
    if (!ado::HoldsName(clsRecipeData::CookbookNames(), cookbook) &&
        !NameLength::Fits(cookbook, QStringLiteral("Cookbook"), clsCookBook::MaxNameLength)) {
        cboExportCookbook->setFocus();
        return;
    }
    // Yes imports the ticked titles, No the whole file, and any other answer falls through to the
    // return with nothing imported. No is the default button.
    if (m_previewMade) {
        const int answer = MsgBox(
            QStringLiteral("Importing only certain Recipes from a file can add a significant amount of time to the import "
                           "process.\r\n\r\nHow would you like to proceed with this file import?\r\n\r\n • Click 'Yes' "
                           "to limit the import to selected files. \r\n • Click 'No' to import all Recipes in the "
                           "file.\r\n • Click 'Cancel' to abort."),
            vbYesNoCancel + vbQuestion + vbDefaultButton2, QStringLiteral("Start Import"));
        if (answer == vbYes) {
            // The list is passed by pointer and lives until the end of this branch, which covers
            // the whole call.
            const QStringList chosen = GetRecipeImportCollection();
            ImportRecipeFile(chosenPath(), m_format, chkFavorites->isChecked(), &chosen);
        } else if (answer == vbNo) {
            // Choosing the whole file drops the preview's hold: the next click on Import goes
            // straight ahead without the question, unless another preview is made.
            m_previewMade = false;
            ImportRecipeFile(chosenPath(), m_format, chkFavorites->isChecked());
        }
        return;
    }
    ImportRecipeFile(chosenPath(), m_format, chkFavorites->isChecked());
}

// Runs one import and gives the reader's result; false also stands for an empty path or a format
// that cannot be read. A null onlyTitles means the whole file, otherwise the reader is limited to
// the given titles.
bool frmRecipeImportOptions::ImportRecipeFile(const QString& recipeFilename, int recipeFileFormat,
                                              bool markRecipesAsFavorites, const QStringList* onlyTitles) {
    if (recipeFilename.isEmpty()) return false;
    // Formats 2 and 3 can be chosen in the box but end here with a message, before a reader is
    // built.
    if (recipeFileFormat != 1) {
        MsgBox(QStringLiteral("Only Meal-Master recipe files can be imported; nothing was imported."), vbExclamation,
               QStringLiteral("Recipe Import"));
        return false;
    }
    clsMealMaster reader;
    reader.CookbookName = cboExportCookbook->currentText().trimmed();
    reader.RecipeFilename = recipeFilename;
    reader.MarkAsFavorites = markRecipesAsFavorites;
    if (onlyTitles) reader.LimitToTitles(*onlyTitles);
    // The reader is handed the bare pointer, so this variable has to keep the sink alive until
    // ProcessFile returns.
    const auto sink = ImportWindows::MakeSink(this);
    reader.setSink(sink.get());
    return reader.ProcessFile();
}

void frmRecipeImportOptions::cmdCancel_Click() {
    // A dialog without WA_DeleteOnClose outlives the cancel and may be shown again, so it goes
    // back to its height from before the preview. Where the attribute is set, deletion is deferred
    // with deleteLater, because this slot runs inside a signal of the dialog's own button.
    resize(width(), LoadedHeight);
    done(QDialog::Rejected);
    // The process's dialog is unloaded; the next use loads it afresh.
    if (testAttribute(Qt::WA_DeleteOnClose)) deleteLater();
}
