/*
 * Builds a small results window: a KeyedList takes all the spare height above a Close button
 * pushed to the right, and that button is the one control connected to a handler.
 */
#include "frmCategorySearchResults.h"

#include "ui/modRecipeWindows.h"
#include "platform/views/keyedlist.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

frmCategorySearchResults::frmCategorySearchResults(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmCategorySearchResults"));
    setWindowTitle(QStringLiteral("Search Results"));
    lvResults = new KeyedList(this);
    lvResults->setObjectName(QStringLiteral("lvResults"));
    cmdClose = new QPushButton(QStringLiteral("&Close"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    // Without this, QDialog would let Enter press Close whenever no other button is the default.
    cmdClose->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdClose);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lvResults, 1);
    layout->addLayout(buttons);
    resize(360, 300);
    connect(cmdClose, &QPushButton::clicked, this, &frmCategorySearchResults::cmdClose_Click);
}

void frmCategorySearchResults::cmdClose_Click() { modRecipeWindows::CloseWithEffect(this); }
