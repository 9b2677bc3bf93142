/*
 * Shows the recipes of the configured drink category in a sortable four-column list. ShowWindow
 * builds the window, has LoadDrinks fill the list before anything appears on screen, and discards
 * the window if no category is set up. LoadDrinks walks the rows of a clsDrinks query and keeps
 * those whose Style names the category. The category is read from the registry settings twice,
 * once for the instruction text and once for the query.
 */
#include "frmBartendersGuide.h"

#include "clsDrinks.h"
#include "modRecipeBrowse.h"
#include "core/clsRegistry.h"
#include "core/modGlobals.h"
#include "platform/views/columnfit.h"
#include "platform/data/errorreport.h"
#include "platform/views/imagelist.h"
#include "platform/views/keyedlist.h"
#include "platform/windows/msgbox.h"
#include "platform/input/waitcursor.h"
#include "ui/modHelp.h"
#include "ui/modIcons.h"
#include "ui/modListViewBands.h"
#include "ui/modRecipeWindows.h"
#include "ui/modWindowEffects.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

// The window deletes itself when closed, so it must be created with new, and a pointer to it must
// not be used after closing.
frmBartendersGuide::frmBartendersGuide(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmBartendersGuide"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Bartender's Guide"));

    lblInstructions = new QLabel(this);
    lblInstructions->setObjectName(QStringLiteral("lblInstructions"));
    lblInstructions->setWordWrap(true);
    auto* heading = modRecipeWindows::SectionHeading(QStringLiteral(" Drink List"), this);
    imlIcons = new ImageList(this);
    // LoadDrinks names this icon by its key when it adds a row, so the two strings must stay the
    // same.
    imlIcons->Add(QStringLiteral("Recipe"), modIcons::Picture(QStringLiteral("Recipe")));
    imlIcons->Add(QStringLiteral("Asc"), style()->standardIcon(QStyle::SP_ArrowUp));
    imlIcons->Add(QStringLiteral("Dsc"), style()->standardIcon(QStyle::SP_ArrowDown));
    lvDrinkList = new KeyedList(this);
    lvDrinkList->setObjectName(QStringLiteral("lvDrinkList"));
    lvDrinkList->SetView(lvwReport);
    lvDrinkList->SetSmallIcons(imlIcons);
    lvDrinkList->SetColumnHeaderIcons(imlIcons);
    modEffects::SetListViewBands(lvDrinkList);
    // The four shares add up to 96 percent. Integer division gives 224, 123, 100 and 89, together
    // 536 of the 560 pixels, which leaves some room beside the columns.
    const int w = 560;
    lvDrinkList->ColumnHeaders().Add(QStringLiteral("Drink"), w * 40 / 100);
    lvDrinkList->ColumnHeaders().Add(QStringLiteral("Glass"), w * 22 / 100);
    lvDrinkList->ColumnHeaders().Add(QStringLiteral("Serving Temp."), w * 18 / 100, lvwColumnRight);
    lvDrinkList->ColumnHeaders().Add(QStringLiteral("Rating"), w * 16 / 100, lvwColumnRight);

    // The filter frame and Apply and Save have no action yet.
    Frame1 = new QGroupBox(QStringLiteral("Filter Drinks"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    cmdApply = new QPushButton(QStringLiteral("&Apply"), Frame1);
    cmdApply->setObjectName(QStringLiteral("cmdApply"));
    auto* frameLayout = new QHBoxLayout(Frame1);
    frameLayout->addStretch(1);
    frameLayout->addWidget(cmdApply);
    cmdSave = new QPushButton(QStringLiteral("&Save"), this);
    cmdSave->setObjectName(QStringLiteral("cmdSave"));
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdHelp = new QPushButton(QStringLiteral("&Help"), this);
    cmdHelp->setObjectName(QStringLiteral("cmdHelp"));
    // Buttons in a QDialog are auto-default otherwise, and Enter in the list could then press one
    // of them.
    for (QPushButton* b : {cmdApply, cmdSave, cmdCancel, cmdHelp}) b->setAutoDefault(false);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdSave);
    buttons->addWidget(cmdCancel);
    buttons->addWidget(cmdHelp);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblInstructions);
    layout->addWidget(heading);
    layout->addWidget(lvDrinkList, 1);
    layout->addWidget(Frame1);
    layout->addLayout(buttons);
    resize(w + 40, 440);

    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    connect(cmdHelp, &QPushButton::clicked, this, [this] { cmdHelp_Click(); });
    connect(lvDrinkList, &KeyedList::ColumnClick, this, [this](int c) { lvDrinkList->SortByColumnClick(c, true); });

    lblInstructions->setText(QStringLiteral(" The Pantrova Bartender's Guide is a list of all Recipe's that have a Category of ") +
                             modGlobals::Registry().DrinkCategory() + QStringLiteral("."));
}

frmBartendersGuide::~frmBartendersGuide() = default;

// Each call makes a new window. One refused by LoadDrinks was never shown, so no close event would
// free it and it is deleted here.
frmBartendersGuide* frmBartendersGuide::ShowWindow() {
    auto* window = new frmBartendersGuide;
    if (!window->LoadDrinks()) {
        delete window;
        return nullptr;
    }
    modWindowEffects::OpenForm(window, modWindowEffects::FormShow::Modeless);
    return window;
}

// Returns false just for a blank category. A database error is reported and still gives true, so
// the window opens with the rows read so far. Rows are appended without clearing the list, so call
// this once per window.
bool frmBartendersGuide::LoadDrinks() {
    const QString category = modGlobals::Registry().DrinkCategory();
    if (category.trimmed().isEmpty()) {
        MsgBox(QStringLiteral("There has been no Drink category setup yet. Please use the options to set this up"),
               vbInformation | vbMsgBoxHelpButton, QStringLiteral("No Category"), modGlobals::Registry().HelpFile(), 1100);
        return false;
    }
    // Created after the message above, so the wait cursor covers the loading alone. Its scope ends
    // with the method, on the error path too.
    WaitCursor wait;
    try {
        clsDrinks drinks;
        drinks.OpenCategory(category);
        for (; !drinks.dbEOF(); drinks.MoveNext()) {
            // A Style can hold several names separated by commas, so each row is tested for the
            // category itself. The continue still runs MoveNext.
            if (!modRecipeBrowse::StyleHasCategory(drinks.Style(), category)) continue;
            // One cell per column, in column order. A recipe without a drink row keeps three blank
            // cells, so it cannot be mistaken for one rated 0.
            QStringList cells{drinks.Title(), QString(), QString(), QString()};
            if (drinks.HasDrinkRow()) {
                cells[1] = drinks.Glass();
                cells[2] = QString::number(drinks.ServingTemp());
                cells[3] = QString::number(drinks.Rating());
            }
            lvDrinkList->ListItems().AddRow(QString(), cells, QVariant(), QStringLiteral("Recipe"));
        }
        drinks.CloseDB();
        // Runs once the rows are in, since the fit depends on their text.
        ColumnFit::WidenToFit(lvDrinkList);
    } catch (const std::exception& e) {
        ErrorReport::Show(e, QStringLiteral("frmBartendersGuide.LoadDrinks"));
    }
    return true;
}

// Asks before closing if the list has changes that were not saved. No is the default button, so a
// stray Enter keeps the window open.
void frmBartendersGuide::cmdCancel_Click() {
    if (ListChanged && !ListSaved) {
        modGlobals::MsgResult =
            MsgBox(QStringLiteral("The Current List has changed and has not been saved. Do you wish to continue?"),
                   vbYesNo | vbQuestion | vbDefaultButton2, QStringLiteral("Continue"));
        if (modGlobals::MsgResult == vbNo) return;
    }
    modRecipeWindows::CloseWithEffect(this);
}

void frmBartendersGuide::cmdHelp_Click() { modHelp::ShowHelpTopic(0, this); }
