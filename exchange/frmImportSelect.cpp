/*
 * Builds the import dialog in its constructor: a choice of two sources, a record list, a status
 * bar and the buttons. The widgets get their names, icons and layout before the Close and Help
 * signals are tied to their handlers. The window deletes itself on closing, so it has to be
 * created with new, and a pointer kept by a caller is no longer valid once it has closed. The file
 * type is a plain number held for the caller and plays no part in the building.
 */
#include "frmImportSelect.h"

#include "platform/views/imagelist.h"
#include "platform/views/keyedlist.h"
#include "ui/modHelp.h"
#include "ui/modListViewBands.h"
#include "ui/modWindowEffects.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QStyle>
#include <QVBoxLayout>

frmImportSelect::frmImportSelect(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmImportSelect"));
    setWindowTitle(QStringLiteral("Import File"));
    setAttribute(Qt::WA_DeleteOnClose);
    resize(460, 400);

    lblHeading = new QLabel(QStringLiteral(" Import Files"), this);
    lblHeading->setStyleSheet(QStringLiteral("font-weight: bold;"));
    lblInstructions = new QLabel(QStringLiteral("Select the Method for importing from below as well as the records to "
                                                "import and then click on on the 'Import' Button."),
                                 this);
    lblInstructions->setObjectName(QStringLiteral("lblInstructions"));
    lblInstructions->setWordWrap(true);
    // Both options have the dialog as parent, and Qt makes radio buttons with the same parent
    // exclude each other, so no button group is needed. Neither is checked at first.
    optWebImport = new QRadioButton(QStringLiteral("Import shared data from the Pantrova Website."), this);
    optWebImport->setObjectName(QStringLiteral("optWebImport"));
    optImportLocally = new QRadioButton(QStringLiteral("Import data from a Local source."), this);
    optImportLocally->setObjectName(QStringLiteral("optImportLocally"));
    cmdGetData = new QPushButton(QStringLiteral("&Get Data"), this);
    cmdGetData->setObjectName(QStringLiteral("cmdGetData"));
    imlIcons = new ImageList(this);
    imlIcons->Add(QStringLiteral("Record"), style()->standardIcon(QStyle::SP_FileIcon));
    lvRecords = new KeyedList(this);
    lvRecords->setObjectName(QStringLiteral("lvRecords"));
    lvRecords->SetSmallIcons(imlIcons);
    sbStatus = new QStatusBar(this);
    sbStatus->setObjectName(QStringLiteral("sbStatus"));
    sbStatus->setSizeGripEnabled(false);
    cmdImport = new QPushButton(QStringLiteral("&Import"), this);
    cmdImport->setObjectName(QStringLiteral("cmdImport"));
    cmdImport->setEnabled(false);
    cmdClose = new QPushButton(QStringLiteral("&Close"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    cmdHelp = new QPushButton(QStringLiteral("&Help"), this);
    cmdHelp->setObjectName(QStringLiteral("cmdHelp"));

    auto* method = new QHBoxLayout;
    auto* options = new QVBoxLayout;
    options->addWidget(optWebImport);
    options->addWidget(optImportLocally);
    // The stretch of 1 gives spare width to the options, which keeps Get Data at the right edge,
    // level with the lower option.
    method->addLayout(options, 1);
    method->addWidget(cmdGetData, 0, Qt::AlignBottom);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdImport);
    buttons->addWidget(cmdClose);
    buttons->addWidget(cmdHelp);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblHeading);
    layout->addWidget(lblInstructions);
    layout->addLayout(method);
    layout->addWidget(lvRecords, 1);
    layout->addLayout(buttons);
    layout->addWidget(sbStatus);
    // Passing this as the context ends the connection with the dialog, so the lambda is not run on
    // a deleted window.
    connect(cmdClose, &QPushButton::clicked, this, [this] { cmdClose_Click(); });
    connect(cmdHelp, &QPushButton::clicked, this, [this] { cmdHelp_Click(); });
    modEffects::SetListViewBands(lvRecords);
}

void frmImportSelect::cmdClose_Click() { modWindowEffects::CloseForm(this); }

void frmImportSelect::cmdHelp_Click() { modHelp::ShowHelpTopic(0, this); }
