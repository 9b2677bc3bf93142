/*
 * Shows suggested recipes in a three-column list and lets the user open, rename, delete or mark
 * the selected one. The constructor builds the widgets and connects their signals; no rows are
 * added here, so whoever opens the dialog fills lvSuggestions. The menu commands and the Enter key
 * end in the same kind of handler, which asks selectedTitle() for the first column's text and
 * passes that title on as the recipe's key. Nothing about the selection is stored between calls,
 * so each handler reads it afresh and does nothing when no row is selected.
 */
#include "frmSuggestedRecipes.h"

#include "frmRecipieQuickView.h"
#include "platform/views/keyedlist.h"
#include "core/modMainWindow.h"
#include "recipes/clsRecipies.h"
#include "ui/modRecipeWindows.h"
#include "ui/modWindowEffects.h"
#include "platform/windows/windowplace.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

frmSuggestedRecipes::frmSuggestedRecipes(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmSuggestedRecipes"));
    setWindowTitle(QStringLiteral("Suggested Recipes"));
    // Closing the dialog also deletes it, so it has to be created with new, and a pointer to it
    // must not be used after the close.
    setAttribute(Qt::WA_DeleteOnClose);

    lblExplain = new QLabel(QStringLiteral("Pantrova has the ability to make suggestions as to the type of recipes that "
                                           "you may like or at least want to try. Below is what Pantrova has suggested "
                                           "based on the information that you have entered to this point."),
                            this);
    lblExplain->setObjectName(QStringLiteral("lblExplain"));
    lblExplain->setWordWrap(true);
    lblHeading = modRecipeWindows::SectionHeading(QStringLiteral(" Suggestions"), this);
    lblHeading->setObjectName(QStringLiteral("lblHeading"));

    lvSuggestions = new KeyedList(this);
    lvSuggestions->setObjectName(QStringLiteral("lvSuggestions"));
    lvSuggestions->SetView(lvwReport);
    // The widths are shares of 740, a little under the dialog's 760. Multiplying before the
    // integer division keeps the shares from becoming 0: the columns get 296, 74 and 340, together
    // 710.
    const int w = 740;
    lvSuggestions->ColumnHeaders().Add(QStringLiteral("Recipe Title"), w * 40 / 100);
    lvSuggestions->ColumnHeaders().Add(QStringLiteral("Hit %"), w * 10 / 100);
    lvSuggestions->ColumnHeaders().Add(QStringLiteral("Results"), w * 46 / 100);

    cmdClose = new QPushButton(QStringLiteral("&Close"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    // Push buttons in a QDialog are auto-default, so Enter could press Close. Enter is needed to
    // display the selected recipe instead.
    cmdClose->setAutoDefault(false);

    mnuRecipePopup = new QMenu(this);
    mnuRecipePopup->setObjectName(QStringLiteral("mnuRecipePopup"));
    mnuDisplayRecipe = mnuRecipePopup->addAction(QStringLiteral("Display Recipe"));
    mnuDisplayRecipe->setObjectName(QStringLiteral("mnuDisplayRecipe"));
    mnuRenameRecipe = mnuRecipePopup->addAction(QStringLiteral("Rename Recipe"));
    mnuRenameRecipe->setObjectName(QStringLiteral("mnuRenameRecipe"));
    mnuDeleteRecipe = mnuRecipePopup->addAction(QStringLiteral("Delete Recipe"));
    mnuDeleteRecipe->setObjectName(QStringLiteral("mnuDeleteRecipe"));
    mnuRecipePopup->addSeparator();
    mnuToggleFavorite = mnuRecipePopup->addAction(QStringLiteral("Toggle Favorite"));
    mnuToggleFavorite->setObjectName(QStringLiteral("mnuToggleFavorite"));

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdClose);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblExplain);
    layout->addWidget(lblHeading);
    layout->addWidget(lvSuggestions, 1);
    layout->addLayout(buttons);
    resize(760, 400);

    connect(cmdClose, &QPushButton::clicked, this, &frmSuggestedRecipes::cmdClose_Click);
    connect(mnuDisplayRecipe, &QAction::triggered, this, &frmSuggestedRecipes::mnuDisplayRecipe_Click);
    connect(mnuRenameRecipe, &QAction::triggered, this, &frmSuggestedRecipes::mnuRenameRecipe_Click);
    connect(mnuDeleteRecipe, &QAction::triggered, this, &frmSuggestedRecipes::mnuDeleteRecipe_Click);
    connect(mnuToggleFavorite, &QAction::triggered, this, &frmSuggestedRecipes::mnuToggleFavorite_Click);
    connect(lvSuggestions, &KeyedList::ColumnClick, lvSuggestions, [this](int c) { lvSuggestions->SortByColumnClick(c); });
    connect(lvSuggestions, &KeyedList::MouseUp, this,
            [this](Qt::MouseButton b, Qt::KeyboardModifiers, const QPoint& p) { lvSuggestions_MouseUp(b, p); });
    // Return and the keypad's Enter are different keys in Qt, so both are tested.
    connect(lvSuggestions, &KeyedList::KeyUp, this, [this](int key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_Return || key == Qt::Key_Enter) mnuDisplayRecipe_Click();
    });
}

frmSuggestedRecipes::~frmSuggestedRecipes() = default;

// Gives a null string when no row is selected, which the handlers catch with isEmpty().
QString frmSuggestedRecipes::selectedTitle() const {
    ListItem* row = lvSuggestions->SelectedItem();
    return row ? row->Text() : QString();
}

// Without a selection the captions end after the verb, as in "Display ". Toggle Favorite keeps its
// fixed caption.
void frmSuggestedRecipes::SetPopupCaptions() {
    const QString title = selectedTitle();
    mnuDisplayRecipe->setText(QStringLiteral("Display ") + title);
    mnuRenameRecipe->setText(QStringLiteral("Rename ") + title);
    mnuDeleteRecipe->setText(QStringLiteral("Delete ") + title);
}

void frmSuggestedRecipes::lvSuggestions_MouseUp(Qt::MouseButton button, const QPoint& pos) {
    if (button != Qt::RightButton) return;
    SetPopupCaptions();
    // popup() returns at once. The chosen action's handler runs later and reads the selection at
    // that time.
    mnuRecipePopup->popup(lvSuggestions->viewport()->mapToGlobal(pos));
}

void frmSuggestedRecipes::mnuDisplayRecipe_Click() {
    const QString title = selectedTitle();
    if (title.isEmpty()) return;
    frmRecipieQuickView* view = frmRecipieQuickView::LoadRecipe(title);
    // setParent() without flags would clear the window flags and embed the view in the main
    // window. Passing them on with Qt::Window keeps it a window of its own.
    view->setParent(modMainWindow::Window(), view->windowFlags() | Qt::Window);
    WindowPlace::OwnByOpener(view);
    view->exec();
}

void frmSuggestedRecipes::mnuRenameRecipe_Click() {
    if (const QString title = selectedTitle(); !title.isEmpty()) modMainWindow::RenameRecipe(title);
}

void frmSuggestedRecipes::mnuDeleteRecipe_Click() {
    const QString title = selectedTitle();
    if (title.isEmpty()) return;
    modMainWindow::DeleteRecipe(title);
    // A recipe that is gone leaves the suggestions.
    clsRecipies recipes;
    // The table is asked whether the recipe is still there, so the row stays when the deletion did
    // not take place.
    if (!recipes.Exists(title)) lvSuggestions->ListItems().Remove(lvSuggestions->SelectedItem());
}

void frmSuggestedRecipes::mnuToggleFavorite_Click() {
    if (const QString title = selectedTitle(); !title.isEmpty()) modMainWindow::ToggleFavorite(title);
}

void frmSuggestedRecipes::cmdClose_Click() { modRecipeWindows::CloseWithEffect(this); }
