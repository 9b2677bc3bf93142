/*
 * Shows the recipes an import turned down, one row each, with the reason beside the title. The
 * caller creates the dialog, calls AddRejected for each failure and shows it; the rows live only
 * in the list control. Clicking a header sorts the rows, and closing the dialog deletes it
 * together with them.
 */
#include "frmImportDuplicates.h"

#include "platform/views/imagelist.h"
#include "platform/views/keyedlist.h"
#include "ui/modHelp.h"
#include "ui/modIcons.h"
#include "ui/modRecipeWindows.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

frmImportDuplicates::frmImportDuplicates(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmImportDuplicates"));
    setWindowTitle(QStringLiteral("Import Errors"));
    // The dialog must be created with new, since Qt deletes it on close. Callers should add their
    // rows before that and drop the pointer afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    imlHeaders = new ImageList(this);
    imlHeaders->Add(QStringLiteral("Asc"), modIcons::Picture(QStringLiteral("SortAsc")));
    imlHeaders->Add(QStringLiteral("Dsc"), modIcons::Picture(QStringLiteral("SortDsc")));

    auto* heading = modRecipeWindows::SectionHeading(QStringLiteral(" Recipes not Imported"), this);
    auto* text = new QLabel(QStringLiteral(" There were problems importing some or all of the recipes in the file. The "
                                           "recipes are listed below along with the problem."),
                            this);
    text->setWordWrap(true);
    lvImportErrors = new KeyedList(this);
    lvImportErrors->setObjectName(QStringLiteral("lvImportErrors"));
    lvImportErrors->SetView(lvwReport);
    lvImportErrors->SetColumnHeaderIcons(imlHeaders);
    cmdClose = new QPushButton(QStringLiteral("&Close"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    cmdHelp = new QPushButton(QStringLiteral("&Help"), this);
    cmdHelp->setObjectName(QStringLiteral("cmdHelp"));
    // Turns off the auto-default that push buttons get in a QDialog, so Enter doesn't press Close
    // or Help by accident.
    for (QPushButton* b : {cmdClose, cmdHelp}) b->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdHelp);
    buttons->addStretch(1);
    buttons->addWidget(cmdClose);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addWidget(text);
    layout->addWidget(lvImportErrors, 1);
    layout->addLayout(buttons);
    resize(460, 340);

    // Form_Load: the two columns, each half the list's width.
    const int w = 440;
    // The list has not been laid out yet, so a fixed 440 is used, a little under the window's 460
    // to allow for margins. Each column gets 220.
    lvImportErrors->ColumnHeaders().Add(QStringLiteral("Recipe"), w / 2);
    lvImportErrors->ColumnHeaders().Add(QStringLiteral("Import Error"), w / 2, lvwColumnRight);

    connect(lvImportErrors, &KeyedList::ColumnClick, this, &frmImportDuplicates::lvImportErrors_ColumnClick);
    connect(cmdClose, &QPushButton::clicked, this, &frmImportDuplicates::cmdClose_Click);
    connect(cmdHelp, &QPushButton::clicked, this, &frmImportDuplicates::cmdHelp_Click);
}

frmImportDuplicates::~frmImportDuplicates() = default;

// The title fills column 0 and the reason sub-item 1, matching the header order set in the
// constructor. No earlier row with the same title is looked for, so a recipe rejected for two
// reasons is passed in twice.
void frmImportDuplicates::AddRejected(const QString& title, const QString& reason) {
    lvImportErrors->ListItems().Add(QString(), title)->SetSubItem(1, reason);
}

void frmImportDuplicates::lvImportErrors_ColumnClick(int column) { lvImportErrors->SortByColumnClick(column, true); }

void frmImportDuplicates::cmdClose_Click() { modRecipeWindows::CloseWithEffect(this); }

void frmImportDuplicates::cmdHelp_Click() { modHelp::ShowHelpTopic(0, this); }
