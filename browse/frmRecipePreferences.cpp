/*
 * The constructor builds two report lists in a splitter, a pop-up menu and the buttons, then calls
 * Form_Load, which fills both lists from modRecipeBrowse. After that the handlers work from the
 * selected row alone: its text is the category or recipe title they pass on to the recipe list,
 * the history or the quick view. The lists are not read again while the window lives, so clearing
 * a use count also patches the visible row. Counts enter the lists through Padded, which gives
 * them a common width.
 */
#include "frmRecipePreferences.h"

#include "platform/views/columnfit.h"
#include "recipes/clsHistory.h"
#include "frmRecipeList.h"
#include "frmRecipieQuickView.h"
#include "modRecipeBrowse.h"
#include "platform/data/errorreport.h"
#include "platform/views/imagelist.h"
#include "platform/views/keyedlist.h"
#include "platform/windows/msgbox.h"
#include "core/modMainWindow.h"
#include "ui/modHelp.h"
#include "ui/modIcons.h"
#include "ui/modRecipeWindows.h"
#include "ui/modWindowEffects.h"

#include <QAction>
#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QSplitter>
#include <QVBoxLayout>

namespace {
// Becomes null when the window is destroyed, which lets ShowWindow tell an open window from a
// closed one.
QPointer<frmRecipePreferences> s_form;

QLabel* heading(const QString& text, const char* name, QWidget* parent) {
    auto* label = modRecipeWindows::SectionHeading(text, parent);
    label->setObjectName(QLatin1String(name));
    return label;
}
}  // namespace

frmRecipePreferences::frmRecipePreferences(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmRecipePreferences"));
    setWindowTitle(QStringLiteral("Recipe History"));
    // Closing destroys the window, so the next ShowWindow builds a new one and reads fresh counts.
    // Without this, reopening would show the old figures.
    setAttribute(Qt::WA_DeleteOnClose);

    // One image list serves both the rows and the column headers, so it holds the row pictures and
    // the sort arrows together. It must exist before makeList runs, which hands it to each list.
    imlIcons = new ImageList(this);
    imlIcons->Add(QStringLiteral("Category"), modIcons::Picture(QStringLiteral("Category")));
    imlIcons->Add(QStringLiteral("Recipe"), modIcons::Picture(QStringLiteral("Recipe")));
    imlIcons->Add(QStringLiteral("Asc"), modIcons::Picture(QStringLiteral("SortAsc")));
    imlIcons->Add(QStringLiteral("Dsc"), modIcons::Picture(QStringLiteral("SortDsc")));

    lblInformation = new QLabel(
        QStringLiteral("Pantrova tracks the types of recipes that you have added to Shopping Lists in the past to be "
                       "able to give you some idea of a trend and provide you with a way to select  recipes that you "
                       "may not yet have tried. Below is your History."),
        this);
    lblInformation->setObjectName(QStringLiteral("lblInformation"));
    lblInformation->setWordWrap(true);

    // The lists are created without a parent; adding them to a layout below gives them their
    // owner. The sort connection uses the list itself as context, so it ends with the list and the
    // captured pointer cannot outlive it.
    auto makeList = [this](const char* name) {
        auto* list = new KeyedList;
        list->setObjectName(QLatin1String(name));
        list->SetView(lvwReport);
        list->SetIcons(imlIcons);
        list->SetSmallIcons(imlIcons);
        list->SetColumnHeaderIcons(imlIcons);
        connect(list, &KeyedList::ColumnClick, list, [list](int c) { list->SortByColumnClick(c, true); });
        return list;
    };
    lvFrequentCategories = makeList("lvFrequentCategories");
    lvFrequentRecipes = makeList("lvFrequentRecipes");

    pSplitter = new QSplitter(Qt::Vertical, this);
    pSplitter->setObjectName(QStringLiteral("pSplitter"));
    // Keeps either half from being dragged down to nothing, which would hide a whole list together
    // with its heading.
    pSplitter->setChildrenCollapsible(false);
    auto* upper = new QWidget;
    auto* upperLayout = new QVBoxLayout(upper);
    upperLayout->setContentsMargins(0, 0, 0, 0);
    upperLayout->setSpacing(0);
    lblVafCat = heading(QStringLiteral(" Favorite Categories"), "lblVafCat", upper);
    upperLayout->addWidget(lblVafCat);
    upperLayout->addWidget(lvFrequentCategories, 1);
    auto* lower = new QWidget;
    auto* lowerLayout = new QVBoxLayout(lower);
    lowerLayout->setContentsMargins(0, 0, 0, 0);
    lowerLayout->setSpacing(0);
    lblUsedRecs = heading(QStringLiteral(" Most Used Recipes"), "lblUsedRecs", lower);
    lowerLayout->addWidget(lblUsedRecs);
    lowerLayout->addWidget(lvFrequentRecipes, 1);
    pSplitter->addWidget(upper);
    pSplitter->addWidget(lower);

    cmdSuggest = new QPushButton(QStringLiteral("&Suggest"), this);
    cmdSuggest->setObjectName(QStringLiteral("cmdSuggest"));
    cmdHelp = new QPushButton(QStringLiteral("&Help"), this);
    cmdHelp->setObjectName(QStringLiteral("cmdHelp"));
    cmdClose = new QPushButton(QStringLiteral("&Close"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    // With auto-default off on all three, focus moving between the buttons doesn't change which
    // one Enter presses: it stays with cmdSuggest, made the default below.
    for (QPushButton* b : {cmdSuggest, cmdHelp, cmdClose}) b->setAutoDefault(false);
    cmdSuggest->setDefault(true);

    // The menu hangs on no menu bar or button. lvFrequentCategories_MouseUp opens it, and the
    // dialog owns it as its parent.
    mnuPOPHistory = new QMenu(QStringLiteral("HistoryPopUp"), this);
    mnuPOPHistory->setObjectName(QStringLiteral("mnuPOPHistory"));
    mnuViewRecipes = mnuPOPHistory->addAction(QStringLiteral("View Included Recipes"));
    mnuViewRecipes->setObjectName(QStringLiteral("mnuViewRecipes"));
    mnuViewFavsInThisCategory = mnuPOPHistory->addAction(QStringLiteral("View Favorites in this Category"));
    mnuViewFavsInThisCategory->setObjectName(QStringLiteral("mnuViewFavsInThisCategory"));
    sep01 = mnuPOPHistory->addSeparator();
    sep01->setObjectName(QStringLiteral("sep01"));
    mnuClearUseCount = mnuPOPHistory->addAction(QStringLiteral("Clear Use Count"));
    mnuClearUseCount->setObjectName(QStringLiteral("mnuClearUseCount"));

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdSuggest);
    buttons->addWidget(cmdHelp);
    buttons->addStretch(1);
    buttons->addWidget(cmdClose);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblInformation);
    layout->addWidget(pSplitter, 1);
    layout->addLayout(buttons);
    resize(460, 520);

    connect(mnuViewRecipes, &QAction::triggered, this, &frmRecipePreferences::mnuViewRecipes_Click);
    connect(mnuViewFavsInThisCategory, &QAction::triggered, this, &frmRecipePreferences::mnuViewFavsInThisCategory_Click);
    connect(mnuClearUseCount, &QAction::triggered, this, &frmRecipePreferences::mnuClearUseCount_Click);
    connect(cmdSuggest, &QPushButton::clicked, this, &frmRecipePreferences::cmdSuggest_Click);
    connect(cmdHelp, &QPushButton::clicked, this, &frmRecipePreferences::cmdHelp_Click);
    connect(cmdClose, &QPushButton::clicked, this, &frmRecipePreferences::cmdClose_Click);
    connect(lvFrequentRecipes, &KeyedList::DblClick, this, &frmRecipePreferences::lvFrequentRecipes_DblClick);
    // The signal also carries the keyboard modifiers, which the handler has no use for, so the
    // lambda drops them.
    connect(lvFrequentCategories, &KeyedList::MouseUp, this,
            [this](Qt::MouseButton b, Qt::KeyboardModifiers, const QPoint& p) { lvFrequentCategories_MouseUp(b, p); });

    // Comes last because it adds columns and rows to lists that must already have their view and
    // icons.
    Form_Load();
}

frmRecipePreferences::~frmRecipePreferences() = default;

// Pads with spaces so that comparing the texts gives the order of the numbers: 9 becomes four
// spaces and a 9, 12 becomes three spaces and 12, and a space sorts before a digit. Plain "9"
// would sort after "12". This holds for counts from 0 to 99999; longer numbers are not cut and
// break the alignment.
QString frmRecipePreferences::Padded(long long number) { return QStringLiteral("%1").arg(number, 5); }

// The lists are read inside the constructor, so the wait cursor is set before the window is
// created. If the window is already open it is only presented again, with the rows it has. The
// main window may be null, hence the test around both cursor calls.
frmRecipePreferences* frmRecipePreferences::ShowWindow(QWidget* owner) {
    QWidget* main = modMainWindow::Window();
    if (main) main->setCursor(Qt::WaitCursor);
    if (!s_form) s_form = new frmRecipePreferences;
    modWindowEffects::OpenForm(s_form, modWindowEffects::FormShow::Modeless, owner);
    if (main) main->unsetCursor();
    return s_form;
}

void frmRecipePreferences::Form_Load() {
    // Base for the starting column widths. Integer division gives 252, 71 and 71 for the
    // categories, and 336 and 63 for the recipes.
    const int w = 420;
    lvFrequentCategories->ColumnHeaders().Add(QStringLiteral("Category"), w * 60 / 100, lvwColumnLeft, QString(),
                                              QStringLiteral("Dsc"));
    lvFrequentCategories->ColumnHeaders().Add(QStringLiteral("Used"), w * 17 / 100, lvwColumnRight);
    lvFrequentCategories->ColumnHeaders().Add(QStringLiteral("Recipes"), w * 17 / 100, lvwColumnRight);
    lvFrequentRecipes->ColumnHeaders().Add(QStringLiteral("Recipe Name"), w * 80 / 100);
    lvFrequentRecipes->ColumnHeaders().Add(QStringLiteral("Used"), w * 15 / 100, lvwColumnRight, QString(),
                                           QStringLiteral("Dsc"));

    // Both fills share one error report, so an exception while reading the categories also skips
    // the recipes.
    ErrorReport::Run(QStringLiteral("frmRecipePreferences.Form_Load"), [&] {
        lvFrequentCategories->SetRedraw(false);
        for (const auto& use : modRecipeBrowse::CategoryUses()) {
            ListItem* row = lvFrequentCategories->ListItems().Add(QString(), use.category, QVariant(),
                                                                   QStringLiteral("Category"));
            // Sub-item numbers follow the columns added above: 1 is Used and 2 is Recipes.
            row->SetSubItem(1, Padded(use.used));
            row->SetSubItem(2, Padded(use.recipes));
        }
        ColumnFit::WidenToFit(lvFrequentCategories);
        lvFrequentCategories->SetRedraw(true);
        for (const auto& use : modRecipeBrowse::MostUsedRecipes(20)) {
            ListItem* row = lvFrequentRecipes->ListItems().Add(QString(), use.title, QVariant(), QStringLiteral("Recipe"));
            row->SetSubItem(1, Padded(use.used));
        }
        ColumnFit::WidenToFit(lvFrequentRecipes);
    });
}

// The position arrives in viewport coordinates, while popup expects screen coordinates. popup
// returns at once and the choice comes later through the actions' triggered signals. Those
// handlers use the selected row, not the row under the pointer, and the two that need a row do
// nothing when none is selected.
void frmRecipePreferences::lvFrequentCategories_MouseUp(Qt::MouseButton button, const QPoint& pos) {
    if (button != Qt::RightButton || lvFrequentCategories->ListItems().Count() == 0) return;
    mnuPOPHistory->popup(lvFrequentCategories->viewport()->mapToGlobal(pos));
}

// The recipe list is a single shared window, so choosing a second category while it is open adds
// that category's recipes below the first.
void frmRecipePreferences::mnuViewRecipes_Click() {
    if (ListItem* row = lvFrequentCategories->SelectedItem()) frmRecipeList::LoadByCategory(row->Text());
}

void frmRecipePreferences::mnuViewFavsInThisCategory_Click() {
    MsgBox(QStringLiteral("This feature will be added soon!"), vbInformation, QStringLiteral("Coming Soon"));
}

void frmRecipePreferences::cmdSuggest_Click() { mnuViewFavsInThisCategory_Click(); }

// Clears the stored uses first, then shows the result in the row without a new query. The zero
// goes through Padded like the other counts, so the column still sorts correctly. The row's recipe
// count and the lower list keep what they showed when the window opened.
void frmRecipePreferences::mnuClearUseCount_Click() {
    ListItem* row = lvFrequentCategories->SelectedItem();
    if (!row) return;
    clsHistory history;
    history.ClearUses(row->Text());
    row->SetSubItem(1, Padded(0));
    lvFrequentCategories->Refresh();
}

// Opens the quick view modeless with this window as owner, so the history stays visible and usable
// beside it. A double click with no row selected does nothing.
void frmRecipePreferences::lvFrequentRecipes_DblClick() {
    ListItem* row = lvFrequentRecipes->SelectedItem();
    if (!row) return;
    frmRecipieQuickView* view = frmRecipieQuickView::LoadRecipe(row->Text());
    modWindowEffects::OpenForm(view, modWindowEffects::FormShow::Modeless, this);
    view->update();
}

void frmRecipePreferences::cmdHelp_Click() { modHelp::ShowHelpTopic(0, this); }

void frmRecipePreferences::cmdClose_Click() { modRecipeWindows::CloseWithEffect(this); }
