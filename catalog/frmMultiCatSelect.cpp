/*
 * Builds a modal list of category names and registers it as the prompt for a category suggestion
 * that matches several products. Install hands over a callback; each call builds a window from the
 * names it receives and runs it until the user closes it. The callback returns nothing, so a row
 * selected in the list never reaches the caller.
 */
#include "frmMultiCatSelect.h"

#include "clsItemCategory.h"
#include "core/modMainWindow.h"
#include "platform/views/keyedlist.h"
#include "ui/modHelp.h"
#include "platform/windows/windowplace.h"
#include "platform/data/namecolumns.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
constexpr int HelpTopic = 1103;  // the item categories
}

frmMultiCatSelect::frmMultiCatSelect(const QStringList& categories, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmMultiCatSelect"));
    setWindowTitle(QStringLiteral("Select Category"));
    setModal(true);

    lvCategories = new KeyedList(this);
    lvCategories->setObjectName(QStringLiteral("lvCategories"));
    lvCategories->SetView(lvwReport);
    lvCategories->setMinimumSize(240, 160);
    lvCategories->ColumnHeaders().Add(QStringLiteral("Category"), 220);
    lvCategories->tree()->header()->setStretchLastSection(true);
    QStringList shown;
    for (const QString& category : categories) {
        // Matching products can share a category, so a name already held is skipped: Dairy,
        // Snacks, Dairy gives two rows, in the order received.
        if (ado::HoldsName(shown, category)) continue;
        shown << category;
        lvCategories->ListItems().Add(QString(), category);
    }

    cmdOK = new QPushButton(QStringLiteral("&OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setAutoDefault(false);
    cmdHelp = new QPushButton(QStringLiteral("&Help"), this);
    cmdHelp->setObjectName(QStringLiteral("cmdHelp"));
    cmdHelp->setAutoDefault(false);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdHelp);
    buttons->addStretch(1);
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lvCategories, 1);
    layout->addLayout(buttons);

    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(cmdHelp, &QPushButton::clicked, this, [this] { modHelp::ShowHelpTopic(HelpTopic, this); });
}

frmMultiCatSelect::~frmMultiCatSelect() = default;

void frmMultiCatSelect::Install() {
    clsItemCategory::SetMultiCategoryPrompt([](const QString&, const QStringList& categories) {
        // The window lives on the stack and exec() runs its own event loop, so the callback
        // returns only once the window is closed, and the window is destroyed on the way out.
        frmMultiCatSelect window(categories, modMainWindow::Window());
        WindowPlace::OwnByOpener(&window);
        window.exec();
    });
}
