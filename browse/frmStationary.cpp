/*
 * Builds a small dialog with two paper sizes to choose from and closes it on Cancel. The checked
 * radio button is the sole record of the choice, and it goes when the window closes, because
 * closing deletes the dialog.
 */
#include "frmStationary.h"

#include "ui/modRecipeWindows.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

frmStationary::frmStationary(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmStationary"));
    setWindowTitle(QStringLiteral("Select Stationary "));
    // The dialog frees itself on closing, so it has to be created with new, and a plain pointer
    // kept by the caller is invalid afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    auto* text = new QLabel(QStringLiteral("Select the size of the paper that you will be printing on. Selecting the "
                                           "correct size will allow the preview to look correct as well as keep the "
                                           "document properly spaced and centered when printed."),
                            this);
    text->setWordWrap(true);
    optEightEleven = new QRadioButton(QStringLiteral("Standard 8 1/2\" X 11\" stationary."), this);
    optEightEleven->setObjectName(QStringLiteral("optEightEleven"));
    // Both radio buttons have the dialog as parent, so Qt makes them exclusive: checking the index
    // cards unchecks this one. One size is chosen from the start.
    optEightEleven->setChecked(true);
    optThreeFive = new QRadioButton(QStringLiteral("3\" X 5\" index cards."), this);
    optThreeFive->setObjectName(QStringLiteral("optThreeFive"));
    cmdOK = new QPushButton(QStringLiteral("&OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text);
    layout->addWidget(optEightEleven);
    layout->addWidget(optThreeFive);
    layout->addLayout(buttons);
    resize(360, 200);
    connect(cmdCancel, &QPushButton::clicked, this, &frmStationary::cmdCancel_Click);
}

frmStationary::~frmStationary() = default;

void frmStationary::cmdCancel_Click() { modRecipeWindows::CloseWithEffect(this); }

