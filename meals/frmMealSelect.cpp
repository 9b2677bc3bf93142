/*
 * Modal list of the saved meals from which one name is handed back. The constructor sets up two
 * columns and fills them through LoadAvailableMeals(). GetMealName() clears a static answer, opens
 * the window and reads the answer after it has closed; Select stores the selected row's name there
 * and Cancel empties it. The answer is static because the dialog deletes itself on closing.
 */
#include "frmMealSelect.h"

#include "modMealLists.h"
#include "core/modMainWindow.h"
#include "platform/views/columnfit.h"
#include "platform/data/errorreport.h"
#include "platform/views/keyedlist.h"
#include "ui/modHelp.h"
#include "ui/modWindowEffects.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

frmMealSelect::frmMealSelect(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmMealSelect"));
    setWindowTitle(QStringLiteral("Available Meals"));
    setAttribute(Qt::WA_DeleteOnClose);

    auto* picture = new QLabel(this);
    picture->setPixmap(style()->standardIcon(QStyle::SP_FileDialogInfoView).pixmap(32, 32));
    lblInstructions = new QLabel(this);
    lblInstructions->setObjectName(QStringLiteral("lblInstructions"));
    lvAvailableMeals = new KeyedList(this);
    lvAvailableMeals->setObjectName(QStringLiteral("lvAvailableMeals"));
    cmdSelect = new QPushButton(QStringLiteral("&Select"), this);
    cmdSelect->setObjectName(QStringLiteral("cmdSelect"));
    cmdSelect->setDefault(true);
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setAutoDefault(false);
    cmdHelp = new QPushButton(QStringLiteral("&Help"), this);
    cmdHelp->setObjectName(QStringLiteral("cmdHelp"));
    cmdHelp->setAutoDefault(false);

    auto* layout = new QGridLayout(this);
    layout->addWidget(picture, 0, 0);
    layout->addWidget(lblInstructions, 0, 1);
    layout->addWidget(lvAvailableMeals, 1, 0, 1, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdSelect);
    buttons->addWidget(cmdCancel);
    buttons->addWidget(cmdHelp);
    layout->addLayout(buttons, 2, 0, 1, 2);
    resize(400, 340);

    lvAvailableMeals->SetView(lvwReport);
    const int w = width() - 30;  // the list spans the window
    // With the window 400 wide, w is 370 and each column gets 370 * 49 / 100 = 181, so both fit
    // side by side. The multiplication has to come first: in whole numbers 49 / 100 is 0.
    lvAvailableMeals->ColumnHeaders().Add(QStringLiteral("Name"), w * 49 / 100);
    lvAvailableMeals->ColumnHeaders().Add(QStringLiteral("Meal"), w * 49 / 100);

    connect(cmdSelect, &QPushButton::clicked, this, [this] { cmdSelect_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    connect(cmdHelp, &QPushButton::clicked, this, [this] { modHelp::ShowHelpTopic(0, this); });
    connect(lvAvailableMeals, &KeyedList::ColumnClick, this, [this](int c) { lvAvailableMeals->SortByColumnClick(c); });
    connect(lvAvailableMeals, &KeyedList::ItemClick, this, [this](ListItem* selected) {
        // Check marks stand only on rows of one meal name.
        for (int i = 1; i <= lvAvailableMeals->ListItems().Count(); ++i) {
            ListItem* row = lvAvailableMeals->ListItems().Item(i);
            // Rows are compared by name and not by position, so clicking one of several rows with
            // the same name leaves the marks on the others alone.
            if (row->Text() != selected->Text()) row->SetChecked(false);
        }
    });
    LoadAvailableMeals();
}

QString& frmMealSelect::answer() {
    static QString text;
    return text;
}

QString frmMealSelect::GetMealName(int mode) {
    // Emptied before the mode is looked at, so a call with another mode also drops what an earlier
    // one left behind.
    answer().clear();
    if (mode != 2) return QString();
    modWindowEffects::OpenForm(new frmMealSelect(modMainWindow::Window()), modWindowEffects::FormShow::Modal,
                               modMainWindow::Window());
    return answer();
}

void frmMealSelect::LoadAvailableMeals() {
    ErrorReport::Run(QStringLiteral("MealSelect.LoadAvailableMeals"), [&] {
        // Repainting is held off while the rows come in. The columns are widened once all texts
        // are known, and updates return last, so the list appears filled and fitted in one step.
        lvAvailableMeals->setUpdatesEnabled(false);
        modMealLists::MealRows([&](const modMealLists::MealRow& row) {
            // The name is the row's own text, which cmdSelect_Click() answers with; the meal goes
            // into the second column as sub-item 1.
            lvAvailableMeals->ListItems().Add(QString(), row.name)->SetSubItem(1, row.meal);
        });
        ColumnFit::WidenToFit(lvAvailableMeals);
        lvAvailableMeals->setUpdatesEnabled(true);
    });
}

void frmMealSelect::cmdSelect_Click() {
    // With no row chosen the window stays open: there is nothing to answer.
    ListItem* row = lvAvailableMeals->SelectedItem();
    if (!row) return;
    answer() = row->Text();
    modWindowEffects::CloseForm(this);
}

void frmMealSelect::cmdCancel_Click() {
    answer().clear();
    modWindowEffects::CloseForm(this);
}
