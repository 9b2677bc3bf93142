/*
 * Builds a dialog with a title, an explanation, an ingredient list and two cost totals, and shows
 * it beside the rest of the program. Open() creates the window, the constructor makes and arranges
 * the widgets, and OK leads through cmdOK_Click to CloseForm. The widgets are children of the
 * dialog and are deleted together with it.
 */
#include "frmRecipeCostInformation.h"

#include "core/modMainWindow.h"
#include "platform/views/keyedlist.h"
#include "ui/modWindowEffects.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

frmRecipeCostInformation::frmRecipeCostInformation(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmRecipeCostInformation"));
    setWindowTitle(QStringLiteral("Recipe Cost Information"));
    // Open() creates the window with new and nothing here deletes it, so closing must do so. A
    // pointer kept from Open() dangles once the window has closed.
    setAttribute(Qt::WA_DeleteOnClose);
    resize(480, 400);

    auto* image = new QLabel(this);
    image->setPixmap(style()->standardIcon(QStyle::SP_FileDialogDetailedView).pixmap(32, 32));
    lblRecipeTitle = new QLabel(QStringLiteral(" Recipe Title"), this);
    lblRecipeTitle->setObjectName(QStringLiteral("lblRecipeTitle"));
    lblRecipeTitle->setStyleSheet(QStringLiteral("font-weight: bold; font-size: 14pt;"));
    picInstructions = new QLabel(QStringLiteral(" Below is a breakdown of the Cost for this Recipe for the entire Recipe, "
                                                "by Serving as well as for each individual Ingredient."),
                                 this);
    picInstructions->setObjectName(QStringLiteral("picInstructions"));
    picInstructions->setWordWrap(true);
    picInstructions->setFrameShape(QFrame::StyledPanel);
    lvIngredientCosts = new KeyedList(this);
    lvIngredientCosts->setObjectName(QStringLiteral("lvIngredientCosts"));
    lblTotalRecipeCost = new QLabel(QStringLiteral("$0.00"), this);
    lblTotalRecipeCost->setObjectName(QStringLiteral("lblTotalRecipeCost"));
    lblCostPerServing = new QLabel(QStringLiteral("$0.00"), this);
    lblCostPerServing->setObjectName(QStringLiteral("lblCostPerServing"));
    cmdOK = new QPushButton(QStringLiteral("&OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdHelp = new QPushButton(QStringLiteral("&Help"), this);
    cmdHelp->setObjectName(QStringLiteral("cmdHelp"));

    auto* heading = new QHBoxLayout;
    heading->addWidget(image);
    heading->addWidget(lblRecipeTitle, 1);
    auto* totals = new QGridLayout;
    totals->addWidget(new QLabel(QStringLiteral("Total Cost:"), this), 0, 0);
    totals->addWidget(lblTotalRecipeCost, 0, 1);
    totals->addWidget(new QLabel(QStringLiteral("Cost per Serving:"), this), 1, 0);
    totals->addWidget(lblCostPerServing, 1, 1);
    // Column 2 holds no widget and takes the spare width, which keeps captions and amounts
    // together at the left.
    totals->setColumnStretch(2, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdHelp);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(heading);
    layout->addWidget(picInstructions);
    // This is the only nonzero stretch in the column, so the list takes the extra height when the
    // window grows.
    layout->addWidget(lvIngredientCosts, 1);
    layout->addLayout(totals);
    layout->addLayout(buttons);
    // Enter presses OK unless another auto-default button has the focus.
    cmdOK->setDefault(true);
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    // Help has no topic yet.
}

frmRecipeCostInformation* frmRecipeCostInformation::Open() {
    auto* w = new frmRecipeCostInformation(modMainWindow::Window());
    // Being modeless, the window is still open when Open() returns it to the caller.
    modWindowEffects::OpenForm(w, modWindowEffects::FormShow::Modeless, modMainWindow::Window());
    return w;
}

void frmRecipeCostInformation::cmdOK_Click() { modWindowEffects::CloseForm(this); }
