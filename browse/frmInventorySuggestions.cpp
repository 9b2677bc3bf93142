/*
 * Searches the recipes for those that use given food items and lists them by points, best first.
 * The items come from the inventory or from a list the user builds, and both sources end in
 * search(). The search runs on the GUI thread and calls back at intervals; each callback draws the
 * rows found so far and lets pending events run, so the window can be asked to close in
 * mid-search. m_searching and m_closing handle that case: the close is put off until the search
 * has unwound. The pop-up commands work on the selected row and identify its recipe by title.
 */
#include "frmInventorySuggestions.h"
#include "modRecipeBrowse.h"

#include "lists/modShopListFill.h"
#include "frmRecipieQuickView.h"
#include "modIngredientSuggestions.h"
#include "core/clsRegistry.h"
#include "core/modGlobals.h"
#include "core/modMainWindow.h"
#include "lists/frmShoppingListSelect.h"
#include "nutrition/modNutritionData.h"
#include "platform/data/errorreport.h"
#include "platform/views/imagelist.h"
#include "platform/views/keyedlist.h"
#include "platform/windows/msgbox.h"
#include "platform/input/waitcursor.h"
#include "platform/input/selectall.h"
#include "recipes/clsRecipies.h"
#include "recipes/frmNewRecipies.h"
#include "ui/modHelp.h"
#include "ui/modIcons.h"
#include "ui/modListViewBands.h"
#include "ui/modRecipeWindows.h"
#include "ui/modWindowEffects.h"
#include "platform/windows/inputhold.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QStyle>
#include <QVBoxLayout>

// Stands in the combo while no item has been entered. cmdAddItem_Click refuses it as an item and
// puts it back after each add.
const QString frmInventorySuggestions::Prompt = QStringLiteral("<Enter or Select>");

namespace {
// Prefix for error reports; each handler appends its own name.
const QString kLabel = QStringLiteral("frmInventorySuggestions.");
// The opening width of the window, from which the column widths are also worked out.
constexpr int kWidth = 760;

// The points sort as numbers: the sort text is the number zero-padded, the cell keeps the number.
QString pointsSortText(int points) { return QStringLiteral("%1").arg(points, 10, 10, QLatin1Char('0')); }
}  // namespace

frmInventorySuggestions::frmInventorySuggestions(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmInventorySuggestions"));
    // Created by ShowWindow without a parent, the window is freed only by this attribute when it
    // closes.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Recipe Suggestions Using Inventory"));

    optSuggestFromInventory =
        new QRadioButton(QStringLiteral("Suggest Recipes based on what I have in Pantrova's Inventory."), this);
    optSuggestFromInventory->setObjectName(QStringLiteral("optSuggestFromInventory"));
    optSuggestFromIngredients =
        new QRadioButton(QStringLiteral("Suggest Recipes based on the Ingredients I enter below."), this);
    optSuggestFromIngredients->setObjectName(QStringLiteral("optSuggestFromIngredients"));
    // The handlers are connected to clicked, which setChecked does not emit, so choosing the
    // default here runs no handler.
    optSuggestFromInventory->setChecked(true);

    auto* lblItem = new QLabel(QStringLiteral("Ingredient/Item:"), this);
    cboSingleItem = new QComboBox(this);
    cboSingleItem->setObjectName(QStringLiteral("cboSingleItem"));
    cboSingleItem->setEditable(true);
    // Without NoInsert, pressing Enter in the editable combo would add the typed text to its
    // drop-down list.
    cboSingleItem->setInsertPolicy(QComboBox::NoInsert);
    // Qt's own completer is removed because CompleteComboText, connected below, does the
    // completing; two of them would compete for the same text.
    cboSingleItem->setCompleter(nullptr);
    cboSingleItem->setEditText(Prompt);
    SelectAll::ReplaceOnTyping(cboSingleItem);
    cboSingleItem->setToolTip(QStringLiteral("Enter or Select Food Item"));
    cboSingleItem->setMinimumWidth(240);
    cmdAddItem = new QPushButton(QStringLiteral("&Add"), this);
    cmdAddItem->setObjectName(QStringLiteral("cmdAddItem"));
    cmdAddItem->setToolTip(QStringLiteral("Add Food Item to Ingredient List"));
    lstIngredients = new QListWidget(this);
    lstIngredients->setObjectName(QStringLiteral("lstIngredients"));
    lstIngredients->setSelectionMode(QAbstractItemView::ExtendedSelection);
    lstIngredients->setMaximumHeight(90);
    cmdClear = new QPushButton(QStringLiteral("C&lear"), this);
    cmdClear->setObjectName(QStringLiteral("cmdClear"));
    cmdClear->setToolTip(QStringLiteral("Click to clear Ingredient List"));
    chkMatchAllIngredients = new QCheckBox(QStringLiteral("Match all Ingredients."), this);
    chkMatchAllIngredients->setObjectName(QStringLiteral("chkMatchAllIngredients"));
    chkMatchAllIngredients->setToolTip(QStringLiteral("Check to only show Recipes will all Ingredients used."));
    cmdSearch = new QPushButton(QStringLiteral("&Search"), this);
    cmdSearch->setObjectName(QStringLiteral("cmdSearch"));
    cmdSearch->setToolTip(QStringLiteral("Click to begin Suggestion Search"));

    Label1 = new QLabel(QStringLiteral("Below is a list of all of the recipes that are in any of the cookbooks for which "
                                       "there are items in your inventory. "),
                        this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setWordWrap(true);
    auto* heading = modRecipeWindows::SectionHeading(QStringLiteral(" Recipe List"), this);

    ImageList1 = new ImageList(this);
    ImageList1->Add(QStringLiteral("Recipe"), modIcons::Picture(QStringLiteral("Recipe")));
    ImageList1->Add(QStringLiteral("Asc"), style()->standardIcon(QStyle::SP_ArrowUp));
    ImageList1->Add(QStringLiteral("Dsc"), style()->standardIcon(QStyle::SP_ArrowDown));
    lvRecipeList = new KeyedList(this);
    // The title is sub-item 1 in this list, behind the points, so 1 is passed here and again to
    // PickRecipeRow in the handlers below.
    modRecipeBrowse::FollowRecipeRows(lvRecipeList, 1);  // a rename or delete by another window
    lvRecipeList->setObjectName(QStringLiteral("lvRecipeList"));
    lvRecipeList->setToolTip(QStringLiteral("List of suggested Recipes"));
    lvRecipeList->SetView(lvwReport);
    lvRecipeList->SetSmallIcons(ImageList1);
    lvRecipeList->SetColumnHeaderIcons(ImageList1);
    modEffects::SetListViewBands(lvRecipeList);
    // With kWidth 760 this is 736. The columns come to 91 (12% of 760), 184 (25% of 736) and three
    // times 147 (20% of 736), 716 in all, so they fit without a horizontal scroll bar when the
    // window opens.
    const int listWidth = kWidth - 24;
    lvRecipeList->ColumnHeaders().Add(QStringLiteral("Pt."), kWidth * 12 / 100);
    lvRecipeList->ColumnHeaders().Add(QStringLiteral("Recipe"), listWidth * 25 / 100);
    lvRecipeList->ColumnHeaders().Add(QStringLiteral("Cookbook"), listWidth * 20 / 100);
    lvRecipeList->ColumnHeaders().Add(QStringLiteral("Category"), listWidth * 20 / 100);
    lvRecipeList->ColumnHeaders().Add(QStringLiteral("Matched Item"), listWidth * 20 / 100);

    sbMain = new QStatusBar(this);
    sbMain->setObjectName(QStringLiteral("sbMain"));
    sbMain->setSizeGripEnabled(false);
    lblStatus = new QLabel(sbMain);
    lblStatus->setObjectName(QStringLiteral("lblStatus"));
    pbSearchProgress = new QProgressBar(sbMain);
    pbSearchProgress->setObjectName(QStringLiteral("pbSearchProgress"));
    pbSearchProgress->setTextVisible(false);
    pbSearchProgress->setValue(0);
    sbMain->addWidget(lblStatus, 1);
    sbMain->addPermanentWidget(pbSearchProgress, 1);

    cmdHelp = new QPushButton(QStringLiteral("&Help"), this);
    cmdHelp->setObjectName(QStringLiteral("cmdHelp"));
    cmdClose = new QPushButton(QStringLiteral("&Close"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    // With auto-default off for all five, Search stays the one default button and Enter doesn't
    // move to whichever button has the focus.
    for (QPushButton* b : {cmdAddItem, cmdClear, cmdSearch, cmdHelp, cmdClose}) b->setAutoDefault(false);
    cmdSearch->setDefault(true);

    mnuPopup = new QMenu(this);
    mnuPopup->setObjectName(QStringLiteral("mnuPopup"));
    mnuDisplayRecipe = mnuPopup->addAction(QStringLiteral("&Display Recipe"));
    mnuDisplayRecipe->setObjectName(QStringLiteral("mnuDisplayRecipe"));
    mnuEditRecipe = mnuPopup->addAction(QStringLiteral("&Edit Recipe"));
    mnuEditRecipe->setObjectName(QStringLiteral("mnuEditRecipe"));
    mnuDeleteRecipe = mnuPopup->addAction(QStringLiteral("Delete Recipe"));
    mnuDeleteRecipe->setObjectName(QStringLiteral("mnuDeleteRecipe"));
    mnuPopup->addSeparator();
    mnuPrintRecipe = mnuPopup->addAction(QStringLiteral("Print Recipe"));
    mnuPrintRecipe->setObjectName(QStringLiteral("mnuPrintRecipe"));
    mnuPopup->addSeparator();
    mnuAddToShoppingList = mnuPopup->addAction(QStringLiteral("Add To Shopping List"));
    mnuAddToShoppingList->setObjectName(QStringLiteral("mnuAddToShoppingList"));

    // Layout: the sources and the item list above, the results below.
    auto* itemRow = new QHBoxLayout;
    itemRow->addWidget(lblItem);
    itemRow->addWidget(cboSingleItem, 1);
    itemRow->addWidget(cmdAddItem);
    auto* listRow = new QHBoxLayout;
    listRow->addWidget(lstIngredients, 1);
    auto* listButtons = new QVBoxLayout;
    listButtons->addWidget(cmdClear);
    listButtons->addWidget(cmdSearch);
    listButtons->addStretch(1);
    listRow->addLayout(listButtons);
    auto* sources = new QGroupBox(this);
    auto* sourceLayout = new QVBoxLayout(sources);
    sourceLayout->addWidget(optSuggestFromInventory);
    sourceLayout->addWidget(optSuggestFromIngredients);
    sourceLayout->addLayout(itemRow);
    sourceLayout->addLayout(listRow);
    sourceLayout->addWidget(chkMatchAllIngredients);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdHelp);
    buttons->addWidget(cmdClose);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(sources);
    layout->addWidget(Label1);
    layout->addWidget(heading);
    layout->addWidget(lvRecipeList, 1);
    layout->addLayout(buttons);
    layout->addWidget(sbMain);
    resize(kWidth, 600);

    // A click on a source option enables the item controls. Search is enabled by the inventory
    // option, or by adding an item.
    for (QWidget* w : {static_cast<QWidget*>(cmdAddItem), static_cast<QWidget*>(lstIngredients),
                       static_cast<QWidget*>(cboSingleItem), static_cast<QWidget*>(cmdSearch)})
        w->setEnabled(false);

    // Paired with RemoveKeyboardHook in the destructor; the two calls must stay balanced.
    modWindowEffects::InstallKeyboardHook();

    connect(optSuggestFromIngredients, &QRadioButton::clicked, this, [this] { optSuggestFromIngredients_Click(); });
    connect(optSuggestFromInventory, &QRadioButton::clicked, this, [this] { optSuggestFromInventory_Click(); });
    // CompleteComboText changes the text it is completing, which emits this signal again. It is
    // handed m_completing, and changes made while that flag is set are ignored here, so a
    // completion doesn't start another one.
    connect(cboSingleItem, &QComboBox::editTextChanged, this, [this] {
        if (!m_completing) modWindowEffects::CompleteComboText(cboSingleItem, m_completing);
    });
    connect(cmdAddItem, &QPushButton::clicked, this, [this] { cmdAddItem_Click(); });
    connect(cmdClear, &QPushButton::clicked, this, [this] { cmdClear_Click(); });
    connect(cmdSearch, &QPushButton::clicked, this, [this] { cmdSearch_Click(); });
    connect(cmdHelp, &QPushButton::clicked, this, [this] { cmdHelp_Click(); });
    connect(cmdClose, &QPushButton::clicked, this, [this] { cmdClose_Click(); });
    // QListWidget has no signal for a key release, so the Delete key reaches lstIngredients_KeyUp
    // through eventFilter.
    lstIngredients->installEventFilter(this);
    connect(lvRecipeList, &KeyedList::ColumnClick, this, [this](int c) { lvRecipeList->SortByColumnClick(c, true); });
    connect(lvRecipeList, &KeyedList::MouseUp, this,
            [this](Qt::MouseButton b, Qt::KeyboardModifiers, const QPoint& p) { lvRecipeList_MouseUp(b, p); });
    connect(lvRecipeList, &KeyedList::DblClick, this, [this] { mnuDisplayRecipe_Click(); });
    connect(mnuDisplayRecipe, &QAction::triggered, this, [this] { mnuDisplayRecipe_Click(); });
    connect(mnuEditRecipe, &QAction::triggered, this, [this] { mnuEditRecipe_Click(); });
    connect(mnuDeleteRecipe, &QAction::triggered, this, [this] { mnuDeleteRecipe_Click(); });
    connect(mnuPrintRecipe, &QAction::triggered, this, [this] { mnuPrintRecipe_Click(); });
    connect(mnuAddToShoppingList, &QAction::triggered, this, [this] { mnuAddToShoppingList_Click(); });
}

// Runs once the window is really destroyed, which during a search is later than the click on
// Close.
frmInventorySuggestions::~frmInventorySuggestions() { modWindowEffects::RemoveKeyboardHook(); }

// Each call opens another window. The returned pointer is good until that window closes and
// deletes itself.
frmInventorySuggestions* frmInventorySuggestions::ShowWindow() {
    auto* window = new frmInventorySuggestions;
    modWindowEffects::OpenForm(window, modWindowEffects::FormShow::Modeless);
    return window;
}

// The item names are read on the first click only. If reading fails, m_loaded stays false and the
// next click tries again. Search is left as it is, because this source needs at least one item,
// and cmdAddItem_Click enables it.
void frmInventorySuggestions::optSuggestFromIngredients_Click() {
    if (!m_loaded) LoadIngredientList();
    for (QWidget* w : {static_cast<QWidget*>(cboSingleItem), static_cast<QWidget*>(cmdAddItem),
                       static_cast<QWidget*>(lstIngredients)})
        w->setEnabled(true);
}

// The inventory supplies the items itself, so Search can be enabled at once.
void frmInventorySuggestions::optSuggestFromInventory_Click() {
    for (QWidget* w : {static_cast<QWidget*>(cmdSearch), static_cast<QWidget*>(cboSingleItem),
                       static_cast<QWidget*>(cmdAddItem), static_cast<QWidget*>(lstIngredients)})
        w->setEnabled(true);
}

void frmInventorySuggestions::LoadIngredientList() {
    WaitCursor wait;
    try {
        // The names are fetched before the combo is touched, so a failure leaves it as it was.
        const QStringList names = modNutritionData::ItemNames();
        // Filling an empty combo makes its first entry current and overwrites the edit text. What
        // the user had typed, or the prompt, is saved here and put back after the fill, with
        // signals blocked so that neither change sets off a completion.
        const QString text = cboSingleItem->currentText();
        const QSignalBlocker block(cboSingleItem);
        cboSingleItem->addItems(names);
        cboSingleItem->setEditText(text);
        m_loaded = true;
    } catch (const std::exception& e) {
        ErrorReport::Show(e, kLabel + QStringLiteral("LoadIngredientList"));
    }
}

void frmInventorySuggestions::cmdAddItem_Click() {
    if (SelectAll::ShowsPrompt(cboSingleItem)) return;  // the prompt is no item
    // The text is trimmed but not compared with the items already listed, so the same item can
    // appear twice.
    lstIngredients->addItem(cboSingleItem->currentText().trimmed());
    if (lstIngredients->count() > 0) cmdSearch->setEnabled(true);
    {
        // The prompt goes back with signals blocked; otherwise the completion would treat it as
        // typed text.
        const QSignalBlocker block(cboSingleItem);
        cboSingleItem->setEditText(Prompt);
    }
    cboSingleItem->setFocus();
}

void frmInventorySuggestions::cmdClear_Click() { lstIngredients->clear(); }

void frmInventorySuggestions::lstIngredients_KeyUp(int key) {
    if (key != Qt::Key_Delete || lstIngredients->selectedItems().isEmpty()) return;
    // Goes from the last row to the first because removing a row moves the later ones up. With
    // rows 1 and 3 selected, 3 goes first and 1 is still in place; in the other direction row 3
    // would have become 2 and been missed. takeItem hands the item to the caller, hence the
    // delete.
    for (int i = lstIngredients->count() - 1; i >= 0; --i)
        if (lstIngredients->item(i)->isSelected()) delete lstIngredients->takeItem(i);
    if (lstIngredients->count() > 0) cmdSearch->setEnabled(true);
}

// The event is only observed: the base class decides the result, so the list still handles the key
// itself.
bool frmInventorySuggestions::eventFilter(QObject* watched, QEvent* event) {
    if (watched == lstIngredients && event->type() == QEvent::KeyRelease)
        lstIngredients_KeyUp(static_cast<QKeyEvent*>(event)->key());
    return QDialog::eventFilter(watched, event);
}

void frmInventorySuggestions::cmdSearch_Click() {
    // A running search lets events through, so this can be reached again before it ends. A second
    // search would clear the rows and m_rowItems that the first one is still filling.
    if (m_searching) return;
    if (optSuggestFromInventory->isChecked())
        GetInventorySuggestions();
    else
        GetIngredientSuggestions();
}

void frmInventorySuggestions::GetIngredientSuggestions() {
    QStringList items;
    // The texts are copied out first, so the search works on a fixed set of items whatever happens
    // to the list meanwhile.
    for (int i = 0; i < lstIngredients->count(); ++i) items << lstIngredients->item(i)->text();
    search(items, QStringLiteral("GetIngredientSuggestions"));
}

void frmInventorySuggestions::GetInventorySuggestions() {
    QStringList items;
    // Reading the inventory has its own catch because search() only covers the search itself. On
    // failure no search starts and the earlier results stay on show.
    try {
        items = modIngredientSuggestions::InventoryItems();
    } catch (const std::exception& e) {
        ErrorReport::Show(e, kLabel + QStringLiteral("GetInventorySuggestions"));
        return;
    }
    search(items, QStringLiteral("GetInventorySuggestions"));
}

// Sets the shown number and its sort text together; changing only one would put the row in the
// wrong place. 7 becomes 0000000007 and 12 becomes 0000000012, which sort correctly as text, while
// a bare "7" would come after "12".
void frmInventorySuggestions::setPoints(ListItem* item, int points) {
    item->SetText(QString::number(points));
    item->setData(0, ListItem::SortRole, pointsSortText(points));
}

// Brings the list up to date with the suggestions so far, matching them by position: entry i
// belongs to m_rowItems[i]. That holds only while a search appends new suggestions and keeps the
// order of the earlier ones. With 3 rows shown and 5 passed in, rows 0 to 2 get new points where
// these changed, and entries 3 and 4 are added.
void frmInventorySuggestions::showRows(const QList<modIngredientSuggestions::Suggestion>& rows) {
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const auto& r = rows.at(i);
        if (i < m_rowItems.size()) {
            // Only the points are refreshed on a row already shown, and only if they differ, which
            // spares a repaint of the unchanged rows on each tick.
            if (m_rowItems.at(i)->Text() != QString::number(r.points)) setPoints(m_rowItems.at(i), r.points);
            continue;
        }
        ListItem* item = lvRecipeList->ListItems().AddRow(
            QString(), {QString::number(r.points), r.title, r.cookbook, r.style, r.matched}, QVariant(),
            QStringLiteral("Recipe"));
        item->setData(0, ListItem::SortRole, pointsSortText(r.points));
        m_rowItems.append(item);
    }
}

// Runs one search from start to end for both sources; label names the calling method in an error
// report. It returns only when the search is over, although events are handled in between, so the
// window may have been hidden or destroyed by then.
void frmInventorySuggestions::search(const QStringList& items, const QString& label) {
    // Events handled during the search may destroy the window. This guard lives on the stack and
    // tells, without touching a member, whether the window still exists.
    QPointer<frmInventorySuggestions> self(this);
    // Set before any event can run, because cmdClose_Click and closeEvent read it to decide
    // between hiding the window and really closing it.
    m_searching = true;
    WaitCursor wait;
    // Sorting stays off while rows arrive, so they don't jump about and each add costs no re-sort.
    // The last lines turn it on again.
    lvRecipeList->SetSorted(false);
    lvRecipeList->ListItems().Clear();
    // These pointers belong to the rows just cleared, so they must go at the same time.
    m_rowItems.clear();
    modIngredientSuggestions::Progress progress;
    progress.tickMs = YieldMs;
    progress.start = [this](int32_t recipes) {
        // A QProgressBar with both minimum and maximum 0 shows a busy animation. With no recipes
        // the maximum becomes 1 and the bar just stays empty.
        pbSearchProgress->setMaximum(std::max(recipes, 1));
        pbSearchProgress->setValue(0);
    };
    // Called during the search with the number of recipes read, the current title and the
    // suggestions so far. Returning false asks the search to stop.
    progress.tick = [this, self](int32_t read, const QString& title, const QList<modIngredientSuggestions::Suggestion>& rows) {
        if (!self) return false;
        pbSearchProgress->setValue(read);
        lblStatus->setText(QStringLiteral("Checking ") + title + QStringLiteral(" ... "));
        showRows(rows);
        if (OnYield) OnYield();
        // Handles pending events so that the window repaints, holding back user input except for
        // Close. This is the point where m_closing can change or the window can go away.
        RunEventsHoldingInput({cmdClose});
        // The window is checked again after the events, and self comes first because m_closing may
        // be read only while the window exists.
        return self && !m_closing;
    };
    bool failed = false;
    QList<modIngredientSuggestions::Suggestion> rows;
    try {
        // The check box is read once here, so the whole search uses one matching rule.
        rows = modIngredientSuggestions::Search(items, chkMatchAllIngredients->isChecked(), progress);
    } catch (const std::exception& e) {
        // Only noted here, not returned on, because the lines below still have to reset
        // m_searching and carry out a close that is waiting.
        failed = true;
        // A search stopped by Close says nothing.
        if (!m_closing) ErrorReport::Show(e, kLabel + label);
    }
    // The normal cursor is back before any of the early returns below, and before the window
    // closes.
    wait.Restore();
    if (!self) return;
    // Must be cleared before close(), since closeEvent refuses to close while it is set.
    m_searching = false;
    // Carries out the close put off by cmdClose_Click or closeEvent. The window deletes itself as
    // a result, so nothing may follow but the return.
    if (m_closing) {
        close();
        return;
    }
    // After an error the rows found so far stay listed, unsorted, and the status doesn't say
    // "Done."
    if (failed) return;
    // Adds what was found since the last tick and sets the final points.
    showRows(rows);
    lblStatus->setText(QStringLiteral("Done."));
    pbSearchProgress->setValue(0);
    // Key and order are set before sorting is turned on, so the rows are sorted once, highest
    // points first, by the padded text that setPoints and showRows store.
    lvRecipeList->SetSortKey(0);
    lvRecipeList->SetSortOrder(lvwDescending);
    lvRecipeList->SetSorted(true);
}

// Sub-item 1 is the Recipe column. With no row selected the result is empty, and the menu handlers
// take that as nothing to do.
QString frmInventorySuggestions::selectedTitle() const {
    ListItem* row = lvRecipeList->SelectedItem();
    return row ? row->SubItems(1) : QString();
}

void frmInventorySuggestions::lvRecipeList_MouseUp(Qt::MouseButton button, const QPoint& pos) {
    if (button != Qt::RightButton || lvRecipeList->ListItems().Count() == 0) return;
    // The position is relative to the viewport and popup needs screen coordinates. It only places
    // the menu; the commands act on the selected row.
    mnuPopup->popup(lvRecipeList->viewport()->mapToGlobal(pos));
}

// Also serves a double click on the list. The view opens modeless, so the user can go on working
// in the results.
void frmInventorySuggestions::mnuDisplayRecipe_Click() {
    const QString title = selectedTitle();
    if (title.isEmpty()) return;
    if (!modRecipeBrowse::PickRecipeRow(*lvRecipeList, title, kLabel + QStringLiteral("mnuDisplayRecipe_Click"), 1)) return;
    try {
        frmRecipieQuickView* view = frmRecipieQuickView::LoadRecipe(title);
        modWindowEffects::OpenForm(view, modWindowEffects::FormShow::Modeless);
    } catch (const std::exception& e) {
        ErrorReport::Show(e, kLabel + QStringLiteral("mnuDisplayRecipe_Click"));
    }
}

void frmInventorySuggestions::mnuEditRecipe_Click() {
    const QString title = selectedTitle();
    if (title.isEmpty()) return;
    if (!modRecipeBrowse::PickRecipeRow(*lvRecipeList, title, kLabel + QStringLiteral("mnuEditRecipe_Click"), 1)) return;
    try {
        // One string carries both the mode and the recipe: the title Pancakes is passed as
        // EDITPancakes. The editor gets the main window, not this dialog, as its second argument.
        frmNewRecipies::Open(QStringLiteral("EDIT") + title, modMainWindow::Window());
    } catch (const std::exception& e) {
        ErrorReport::Show(e, kLabel + QStringLiteral("mnuEditRecipe_Click"));
    }
}

// Asks first, and any answer but Yes leaves before the recipe is touched. The answer is kept in a
// global, so it is tested at once, before other code can overwrite it.
void frmInventorySuggestions::mnuDeleteRecipe_Click() {
    const QString title = selectedTitle();
    if (title.isEmpty()) return;
    try {
        modGlobals::MsgResult = MsgBox(QStringLiteral("Are you sure you want to permanently delete ") + title +
                                           QStringLiteral("?"),
                                       vbYesNo | vbQuestion, QStringLiteral("Confirm Delete"));
        if (modGlobals::MsgResult != vbYes) return;
        // Built inside the try, so a failure while setting it up is reported like a failed delete.
        clsRecipies recipes;
        switch (recipes.DeleteRecipie(title)) {
        case clsRecipies::DuplicateTitle:
            MsgBox(QStringLiteral("There is more than 1 recipe with that name, please correct"), vbExclamation);
            break;
        case clsRecipies::NotFound:
            MsgBox(QStringLiteral("That Recipe was not found so it will be removed from the Recip list."), vbExclamation);
            break;
        default:
            break;
        }
    } catch (const std::exception& e) {
        ErrorReport::Show(e, kLabel + QStringLiteral("mnuDeleteRecipe_Click"));
    }
}

void frmInventorySuggestions::mnuPrintRecipe_Click() {
    const QString title = selectedTitle();
    if (title.isEmpty()) return;
    try {
        clsRecipies recipes;
        recipes.PrintPreview(title, 2, QString());
    } catch (const std::exception& e) {
        ErrorReport::Show(e, kLabel + QStringLiteral("mnuPrintRecipe_Click"));
    }
}

void frmInventorySuggestions::mnuAddToShoppingList_Click() {
    const QString title = selectedTitle();
    if (title.isEmpty()) return;
    try {
        // The current list from the registry is used without asking.
        QString list = modGlobals::Registry().CurrentShoppingList();
        // Without a current list the user picks one; a cancel adds nothing.
        if (list.isEmpty()) list = frmShoppingListSelect::GetListName(1);
        if (list.isEmpty()) return;
        modShopListFill::GenerateList(title, list);
        // Comes after GenerateList, so the main window loads the list with the recipe already
        // added. A cancelled choice never gets this far.
        modMainWindow::LoadShoppingList();
    } catch (const std::exception& e) {
        ErrorReport::Show(e, kLabel + QStringLiteral("mnuAddToShoppingList_Click"));
    }
}

void frmInventorySuggestions::cmdHelp_Click() { modHelp::ShowHelpTopic(0, this); }

void frmInventorySuggestions::cmdClose_Click() {
    // Set in either case: a running search takes it as the signal to stop, and it also keeps an
    // error caused by stopping from being reported.
    m_closing = true;
    if (m_searching) {
        // The running search sees the flag at its next yield and closes the window itself.
        hide();
        return;
    }
    // With no search running nothing on the stack still uses the window, so it can close straight
    // away with the effect.
    modRecipeWindows::CloseWithEffect(this);
}

// Covers closes that don't come from the Close button, such as the title bar, and the close() that
// search() makes at its end.
void frmInventorySuggestions::closeEvent(QCloseEvent* event) {
    m_closing = true;
    if (m_searching) {
        hide();
        // An accepted close would delete the window through WA_DeleteOnClose while search() is
        // still using its members. Ignoring the event keeps it alive, merely hidden, until
        // search() calls close() again with m_searching cleared.
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}
