/*
 * Shows a modal dialog that permanently deletes recipes without instructions or recipes not marked
 * as favourites. cmdCorrect_Click asks one general question, then runs the ticked passes in a
 * fixed order; each counts its matches and asks again with that number before deleting. Counting
 * and deleting go through modRecipeCleanup with the same Kind, so both work on the same criterion.
 * Answers pass through the shared modGlobals::MsgResult, which the next question overwrites, so
 * each is tested at once.
 */
#include "frmRemoveErrors.h"

#include "modRecipeCleanup.h"
#include "platform/data/errorreport.h"
#include "platform/windows/msgbox.h"
#include "core/modGlobals.h"
#include "core/modMainWindow.h"
#include "ui/modRecipeWindows.h"
#include "ui/modWindowEffects.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

frmRemoveErrors::frmRemoveErrors(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmRemoveErrors"));
    setWindowTitle(QStringLiteral("Remove Errors"));
    setAttribute(Qt::WA_DeleteOnClose);

    auto* intro = new QLabel(QStringLiteral("This Option will allow you to remove any recipie that has been either "
                                            "imported or entered that is missing key pieces of information. Usually "
                                            "this information is key to the operation of Pantrova."),
                             this);
    intro->setWordWrap(true);
    auto* heading = modRecipeWindows::SectionHeading(QStringLiteral(" Select Criteria"), this);
    // Builds one criterion row and stores the new box in the member passed by reference. The
    // caption is a separate label because a check box does not wrap its own text; AlignTop keeps
    // the box beside the first line. The returned row has no parent until addLayout takes it over.
    auto option = [this](QCheckBox*& box, const char* name, const QString& caption) {
        box = new QCheckBox(this);
        box->setObjectName(QLatin1String(name));
        auto* label = new QLabel(caption, this);
        label->setWordWrap(true);
        label->setBuddy(box);
        auto* row = new QHBoxLayout;
        row->addWidget(box, 0, Qt::AlignTop);
        row->addWidget(label, 1);
        return row;
    };
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(intro);
    layout->addWidget(heading);
    layout->addLayout(option(chkRemoveMissingDetail, "chkRemoveMissingDetail",
                             QStringLiteral("Remove any recipie that is missing the instructions. This can happen "
                                            "during an import. ")));
    layout->addLayout(option(chkRemoveMissingIngredients, "chkRemoveMissingIngredients",
                             QStringLiteral("Remove any recipie that may have either missing of errant ingredients in it.")));
    layout->addLayout(option(chkRemoveNonFavorites, "chkRemoveNonFavorites",
                             QStringLiteral("Remove any recipie that has not been marked as a 'Favorite'. This is not "
                                            "really an error but just house-keeping.")));
    cmdCorrect = new QPushButton(QStringLiteral("Make Corrections ..."), this);
    cmdCorrect->setObjectName(QStringLiteral("cmdCorrect"));
    cmdExit = new QPushButton(QStringLiteral("&Close"), this);
    cmdExit->setObjectName(QStringLiteral("cmdExit"));
    // Push buttons in a dialog are auto-default unless told otherwise, and would take over the
    // default role when focused. With that off, cmdCorrect stays the default button.
    for (QPushButton* b : {cmdCorrect, cmdExit}) b->setAutoDefault(false);
    cmdCorrect->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdCorrect);
    buttons->addWidget(cmdExit);
    layout->addStretch(1);
    layout->addLayout(buttons);
    resize(440, 320);

    connect(cmdCorrect, &QPushButton::clicked, this, &frmRemoveErrors::cmdCorrect_Click);
    connect(cmdExit, &QPushButton::clicked, this, &frmRemoveErrors::cmdExit_Click);
}

frmRemoveErrors::~frmRemoveErrors() = default;

// The form is created on the heap and deletes itself on close through WA_DeleteOnClose, so nothing
// is deleted here and the pointer must not be used after OpenForm.
void frmRemoveErrors::ShowWindow() {
    auto* form = new frmRemoveErrors(modMainWindow::Window());
    modWindowEffects::OpenForm(form, modWindowEffects::FormShow::Modal);
}

void frmRemoveErrors::cmdCorrect_Click() {
    modGlobals::MsgResult =
        MsgBox(QStringLiteral("This very permanently remove recipes from the database, Are you certain ?"),
               vbYesNo + vbQuestion, QStringLiteral("Remove Recipes"));
    // Any answer but Yes ends here with nothing deleted.
    if (modGlobals::MsgResult != vbYes) return;
    if (chkRemoveMissingDetail->isChecked()) RemoveMissingInstructions();
    // Runs after the first pass has finished, so its count leaves out what that pass removed. With
    // 30 non-favourites, 5 of them also among 12 recipes without instructions, the questions name
    // 12 and then 25.
    if (chkRemoveNonFavorites->isChecked()) RemoveNonFavorites();
}

// The work runs as a lambda inside ErrorReport::Run, with the method's name passed for the report.
// A return in it leaves only the lambda. Finding no match or answering No ends the pass before the
// tree is reloaded.
void frmRemoveErrors::RemoveMissingInstructions() {
    ErrorReport::Run(QStringLiteral("frmRemoveErrors.RemoveMissingInstructions"), [&] {
        const int count = modRecipeCleanup::Count(modRecipeCleanup::Kind::MissingInstructions);
        if (count == 0) {
            MsgBox(QStringLiteral("There are no Recipes without Instruction in them."), vbExclamation,
                   QStringLiteral("Complete"));
            return;
        }
        modGlobals::MsgResult = MsgBox(QStringLiteral("There are ") + QString::number(count) +
                                           QStringLiteral(" recipes with no Directions, Delete them?"),
                                       vbYesNo + vbQuestion, QStringLiteral("Confirm Delete"));
        if (modGlobals::MsgResult != vbYes) return;
        modRecipeCleanup::Remove(modRecipeCleanup::Kind::MissingInstructions);
        // The tree no longer shows what is gone.
        modMainWindow::ReloadRecipes();
    });
}

void frmRemoveErrors::RemoveNonFavorites() {
    ErrorReport::Run(QStringLiteral("frmRemoveErrors.RemoveNonFavorites"), [&] {
        const int count = modRecipeCleanup::Count(modRecipeCleanup::Kind::NonFavorites);
        if (count == 0) {
            MsgBox(QStringLiteral("All of the Recipes are marked as Favorites"), vbExclamation,
                   QStringLiteral("Favorites"));
            return;
        }
        modGlobals::MsgResult = MsgBox(QStringLiteral("This will delete ") + QString::number(count) +
                                           QStringLiteral(" Recipies that are Non-Favorites, Delete them?"),
                                       vbYesNo, QStringLiteral("Confirm Delete"));
        // Only the removal depends on the answer; the reload below follows a No as well. With no
        // matches the pass has already ended above.
        if (modGlobals::MsgResult == vbYes) modRecipeCleanup::Remove(modRecipeCleanup::Kind::NonFavorites);
        modMainWindow::ReloadRecipes();
    });
}

void frmRemoveErrors::cmdExit_Click() { modRecipeWindows::CloseWithEffect(this); }
