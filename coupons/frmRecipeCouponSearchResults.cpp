/*
 * Crosses the chosen recipes with the coupons and shows one row for each pair of ingredient and
 * matching coupon. GetSearchResults keeps a single window, opens or reuses it and calls search,
 * which reads the recipes, takes the item out of each ingredient line, asks modRecipeCouponSearch
 * for its coupons and adds the rows. Clicking a row enables the toolbar buttons that act on a
 * recipe. The toolbar and the popup menu both lead to AddRecipeToShoppingList, which picks a list,
 * fills it from the selected row's recipe and then updates the recipe's times used.
 */
#include "frmRecipeCouponSearchResults.h"

#include "lists/modShopListFill.h"
#include "core/clsRegistry.h"
#include "core/modGlobals.h"
#include "core/modMainWindow.h"
#include "lists/frmShoppingListSelect.h"
#include "modRecipeCouponSearch.h"
#include "platform/views/columnfit.h"
#include "platform/data/errorreport.h"
#include "platform/views/imagelist.h"
#include "platform/views/keyedlist.h"
#include "platform/windows/msgbox.h"
#include "platform/base/vb.h"
#include "recipes/clsRecipies.h"
#include "ui/modHelp.h"
#include "ui/modIcons.h"
#include "ui/modWindowEffects.h"
#include "platform/input/escapekey.h"
#include "platform/input/toolbarkeys.h"
#include "platform/windows/inputhold.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QProgressBar>
#include <QStatusBar>
#include <QToolBar>
#include <QVBoxLayout>

namespace {
constexpr int HelpTopic = 1014;
// Holds the one results window. The window deletes itself on closing and the QPointer then turns
// null by itself, which is how OpenInstance and GetSearchResults learn that there is none.
QPointer<frmRecipeCouponSearchResults>& openWindow() {
    static QPointer<frmRecipeCouponSearchResults> window;
    return window;
}
}  // namespace

frmRecipeCouponSearchResults::frmRecipeCouponSearchResults(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmRecipeCouponSearchResults"));
    setWindowTitle(QStringLiteral("Search Results"));
    setAttribute(Qt::WA_DeleteOnClose);

    imlIcons = new ImageList(this);
    // The first name is the key used in this window, the second the picture's name in modIcons;
    // they differ for some, as "Dsc" takes "SortDsc".
    const std::pair<const char*, const char*> pictures[] = {
        {"Recipe", "Recipe"}, {"Dsc", "SortDsc"}, {"Asc", "SortAsc"},        {"Close", "Close"}, {"ShopList", "ShopList"},
        {"Meal", "Meal"},     {"Compare", "CompareB"}, {"Help", "Help"}, {"Coupon", "NewCoupon"}};
    for (const auto& [key, picture] : pictures) imlIcons->Add(QLatin1String(key), modIcons::Picture(QLatin1String(picture)));

    tbrMain = new QToolBar(this);
    tbrMain->setObjectName(QStringLiteral("tbrMain"));
    // Key, tool tip and picture. The key becomes the action's object name, which setRowButtons
    // searches for, and the text tbrMain_ButtonClick compares, so a change here has to be made
    // there too. Case matters: the action is "Shoplist", its picture "ShopList".
    const std::tuple<const char*, const char*, const char*> buttons[] = {
        {"Close", "Close Window", "Close"},
        {"Compare", "Add Recipe to Comparason", "Compare"},
        {"Meal", "Add Recipe to Meal", "Meal"},
        {"Shoplist", "Add Recipe to Shopping List", "ShopList"},
        {"Help", "Display Help", "Help"}};
    for (const auto& [key, tip, picture] : buttons) {
        QAction* a = tbrMain->addAction(imlIcons->TryIcon(QLatin1String(picture)), QLatin1String(key));
        a->setObjectName(QLatin1String(key));
        a->setToolTip(QLatin1String(tip));
        // The slot runs long after the loop, so it captures its own copy of the key.
        const QString k = QLatin1String(key);
        connect(a, &QAction::triggered, this, [this, k] { tbrMain_ButtonClick(k); });
    }
    ToolbarKeys::Give(tbrMain, {{"Close", "Ctrl+W"}, {"Compare", "Alt+C"}, {"Meal", "Alt+M"}, {"Shoplist", "Alt+L"},
                                {"Help", "F1"}});
    // Has to follow the loop above, because setRowButtons uses the actions it finds without
    // testing for null.
    setRowButtons(false);  // until a row is clicked

    lvSearchResults = new KeyedList(this);
    lvSearchResults->setObjectName(QStringLiteral("lvSearchResults"));
    lvSearchResults->SetIcons(imlIcons);
    lvSearchResults->SetSmallIcons(imlIcons);
    lvSearchResults->SetColumnHeaderIcons(imlIcons);
    lvSearchResults->setMinimumSize(640, 240);
    // The columns are shares of the minimum width in whole pixels: of 640, 25 percent is 160, 10
    // percent is 64 and 12 percent is 76. They are starting widths; search widens them to fit once
    // the rows are in.
    const int width = lvSearchResults->minimumWidth();
    lvSearchResults->ColumnHeaders().Add(QStringLiteral("Recipe"), width * 25 / 100, lvwColumnLeft, QString(),
                                         QStringLiteral("Dsc"));
    lvSearchResults->ColumnHeaders().Add(QStringLiteral("Ingredient"), width * 25 / 100, lvwColumnRight);
    lvSearchResults->ColumnHeaders().Add(QStringLiteral("Coupon"), width * 25 / 100, lvwColumnRight);
    lvSearchResults->ColumnHeaders().Add(QStringLiteral("Value"), width * 10 / 100, lvwColumnRight);
    lvSearchResults->ColumnHeaders().Add(QStringLiteral("Expires"), width * 12 / 100, lvwColumnRight);
    lvSearchResults->SetView(lvwReport);

    sbMain = new QStatusBar(this);
    sbMain->setObjectName(QStringLiteral("sbMain"));
    sbMain->setSizeGripEnabled(false);
    Panel1 = new QLabel(sbMain);
    pbSearchProgress = new QProgressBar(sbMain);
    pbSearchProgress->setObjectName(QStringLiteral("pbSearchProgress"));
    pbSearchProgress->setValue(0);
    sbMain->addWidget(Panel1, 1);
    sbMain->addWidget(pbSearchProgress, 1);  // panel 2

    mnuPopup = new QMenu(this);
    mnuPopup->setObjectName(QStringLiteral("mnuPopup"));
    QAction* display = mnuPopup->addAction(QStringLiteral("Display Recipe"));
    display->setObjectName(QStringLiteral("mnuDisplayRecipe"));
    mnuPopup->setDefaultAction(display);
    mnuPopup->addAction(QStringLiteral("Display Coupon"))->setObjectName(QStringLiteral("mnuDisplayCoupon"));
    mnuPopup->addSeparator();
    mnuPopup->addAction(QStringLiteral("Add to Meal"))->setObjectName(QStringLiteral("mnuAddRecipeToMeal"));
    QAction* toList = mnuPopup->addAction(QStringLiteral("Add to Shopping List"));
    toList->setObjectName(QStringLiteral("mnuAddRecipeToShoppingList"));
    mnuPopup->addSeparator();
    mnuPopup->addAction(QStringLiteral("Add Recipe to Comparason"))->setObjectName(QStringLiteral("mnuAddRecipeToComparason"));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(tbrMain);
    layout->addWidget(lvSearchResults, 1);
    layout->addWidget(sbMain);
    resize(680, 360);

    connect(lvSearchResults, &KeyedList::ItemClick, this, [this](ListItem*) { lvSearchResults_ItemClick(); });
    // The menu acts on the selected row, so a right click with nothing selected opens none. The
    // position is relative to the list's viewport and popup() needs screen coordinates.
    connect(lvSearchResults, &KeyedList::MouseUp, this, [this](Qt::MouseButton button, Qt::KeyboardModifiers, const QPoint& pos) {
        if (button == Qt::RightButton && lvSearchResults->SelectedItem())
            mnuPopup->popup(lvSearchResults->viewport()->mapToGlobal(pos));
    });
    // Escape closes the window as its Close button does.
    EscapeKey::Runs(this, [this] { tbrMain_ButtonClick(QStringLiteral("Close")); });
    connect(toList, &QAction::triggered, this, [this] { AddRecipeToShoppingList(); });
}

frmRecipeCouponSearchResults::~frmRecipeCouponSearchResults() = default;

frmRecipeCouponSearchResults* frmRecipeCouponSearchResults::OpenInstance() { return openWindow().data(); }

// Switches the three buttons that need a recipe; Close and Help work without one and stay as they
// are.
void frmRecipeCouponSearchResults::setRowButtons(bool on) {
    for (const char* key : {"Compare", "Meal", "Shoplist"}) tbrMain->findChild<QAction*>(QLatin1String(key))->setEnabled(on);
}

// Reusing the open window adds the new rows below those of earlier searches, since nothing clears
// the list. The window has to be open before search starts, so that its progress can be seen.
void frmRecipeCouponSearchResults::GetSearchResults(bool favoritesOnly, bool limitUseCount, int minUseCount, int days) {
    if (!openWindow()) {
        auto* window = new frmRecipeCouponSearchResults(modMainWindow::Window());
        window->setWindowFlag(Qt::Window);
        openWindow() = window;
    }
    QPointer<frmRecipeCouponSearchResults> w = openWindow();
    modWindowEffects::OpenForm(w, modWindowEffects::FormShow::Modeless, modMainWindow::Window());
    // Lets the new window be drawn before the search occupies the thread.
    RunEventsHoldingInput();
    w->search(favoritesOnly, limitUseCount, minUseCount, days);
}

// Runs on the GUI thread from start to end. The wait cursor and the disabled toolbar are undone on
// both ways out, the error path and the normal one; a new early return would have to do the same,
// as override cursors stack up.
void frmRecipeCouponSearchResults::search(bool favoritesOnly, bool limitUseCount, int minUseCount, int days) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    tbrMain->setEnabled(false);
    try {
        const QVector<modRecipeCouponSearch::Recipe> recipes =
            modRecipeCouponSearch::Recipes(favoritesOnly, limitUseCount, minUseCount);
        // One step for each recipe, not for each ingredient or coupon: with 40 recipes the bar
        // moves from 1 to 40, and a recipe with many ingredients holds it longer.
        pbSearchProgress->setRange(0, int(recipes.size()));
        int counted = 0;
        for (const modRecipeCouponSearch::Recipe& recipe : recipes) {
            pbSearchProgress->setValue(++counted);
            Panel1->setText(QStringLiteral("Checking ") + recipe.title + QStringLiteral(" ..."));
            for (const QString& line : recipe.ingredients) {
                if (line.isEmpty()) continue;
                // The fields of an ingredient line are separated by "%%" and the item is the
                // third: "a%%b%%flour" gives "flour", while "a%%b" has two fields and is passed
                // over.
                const QStringList parts = line.split(QStringLiteral("%%"));
                if (parts.size() < 3) continue;  // no item text
                const QString item = parts.at(2);
                // Every coupon returned gets its own row, so three coupons for one item repeat the
                // recipe and the item three times. A days value of 0 means no expiry limit.
                for (const clsCoupon::ListRow& c : modRecipeCouponSearch::CouponsFor(item, days)) {
                    // The rows get no key, because the same recipe title can come up again and
                    // again. The title is the row's main text, where AddRecipeToShoppingList reads
                    // it back.
                    ListItem* row = lvSearchResults->ListItems().Add(QString(), recipe.title, QStringLiteral("Coupon"),
                                                                     QStringLiteral("Coupon"));
                    row->SetSubItem(1, item);
                    row->SetSubItem(2, c.manufacturer + QStringLiteral("'s ") + c.product);
                    // Money as money: 50 cents reads "$0.50"; a value that is no number shows as stored.
                    row->SetSubItem(3, vb::FormatAmountText(c.value, QLatin1String(vb::fmtMoney)));
                    const QDate day = vb::ParseDate(c.expiration);
                    // "Never" and a text that is no valid date are shown as stored; a real date is
                    // written out with its weekday first.
                    row->SetSubItem(4, c.expiration == QLatin1String("Never") || !day.isValid()
                                           ? c.expiration
                                           : vb::FormatDatePattern(day, QStringLiteral("dddd, mmm d yyyy")));
                    // The coupon's id goes along with the row as text, since none of the columns
                    // shows it.
                    row->SetTag(QString::number(c.id));
                    // No event loop runs between the rows, so the list is refreshed here to let
                    // the matches appear as they are found.
                    lvSearchResults->Refresh();
                }
            }
        }
    } catch (const std::exception& e) {
        // Rows added before the failure stay in the list. The return skips the "Done." text and
        // the test for an empty list, so a failed search is not reported as one without matches.
        ErrorReport::Show(e, QStringLiteral("frmRecipeCouponSearchResults.GetSearchResults"));
        QApplication::restoreOverrideCursor();
        tbrMain->setEnabled(true);
        return;
    }
    QApplication::restoreOverrideCursor();
    // Every result is in: names, days and amounts are shown whole ("Wednesday", not "Wednesd...").
    ColumnFit::WidenToFit(lvSearchResults);
    Panel1->setText(QStringLiteral("Done."));
    pbSearchProgress->setValue(pbSearchProgress->maximum());
    tbrMain->setEnabled(true);
    // Counts all rows, those kept from an earlier search included. Closing comes last because it
    // leads to the window's deletion, so nothing here may use the window afterwards.
    if (lvSearchResults->ListItems().Count() == 0) {
        MsgBox(QStringLiteral("No matches were found at this time. Please try after more Coupons and Recipes have been "
                              "added."),
               vbInformation, QStringLiteral("No Matches"));
        modWindowEffects::CloseForm(this);
    }
}

// Nothing turns the buttons off again, so AddRecipeToShoppingList still tests for a selected row
// itself.
void frmRecipeCouponSearchResults::lvSearchResults_ItemClick() { setRowButtons(true); }

// Also called with "Close" for the Escape key, so both ways of closing take the same path. An
// unknown key does nothing.
void frmRecipeCouponSearchResults::tbrMain_ButtonClick(const QString& key) {
    if (key == QLatin1String("Close")) {
        modWindowEffects::CloseForm(this);
    } else if (key == QLatin1String("Compare") || key == QLatin1String("Meal")) {
        MsgBox(QStringLiteral("This feature will be added soon!"), vbInformation, QStringLiteral("Coming Soon"));
    } else if (key == QLatin1String("Shoplist")) {
        AddRecipeToShoppingList();
    } else if (key == QLatin1String("Help")) {
        modHelp::ShowHelpTopic(HelpTopic, this);
    }
}

// Asks for the list first and changes data only at the end, so leaving without a list name changes
// nothing.
void frmRecipeCouponSearchResults::AddRecipeToShoppingList() {
    ListItem* row = lvSearchResults->SelectedItem();
    if (!row) return;
    try {
        // The title is copied before any message opens; the row is not used after that.
        const QString title = row->Text();
        clsRegistry& registry = modGlobals::Registry();
        const QString current = registry.CurrentShoppingList();
        QString list;
        if (!current.isEmpty()) {
            modGlobals::MsgResult = MsgBox(QStringLiteral("Add ") + title + QStringLiteral(" to ") + current +
                                               QStringLiteral(" ?"),
                                           vbYesNo + vbQuestion);
            // No does not cancel: it opens the list selection, and the list picked there serves
            // this one time, leaving the current list as it was. An empty name means none was
            // picked.
            list = modGlobals::MsgResult == vbYes ? current : frmShoppingListSelect::GetListName(1);
            if (list.isEmpty()) return;
        } else {
            list = frmShoppingListSelect::GetListName(1);
            if (list.isEmpty()) return;
            modGlobals::MsgResult = MsgBox(QStringLiteral("Would you like to use ") + list +
                                               QStringLiteral(" as the default?"),
                                           vbYesNo + vbQuestion, QStringLiteral("Set default"));
            // Asked only when there was no current list. Yes stores the name, so the next call
            // offers it straight away; after No the recipe still goes to the chosen list.
            if (modGlobals::MsgResult == vbYes) registry.CurrentShoppingList(list);
        }
        clsRecipies recipes;
        modShopListFill::GenerateList(title, list);
        // Comes after GenerateList so that a failure there, which jumps to the catch, does not
        // count as a use of the recipe.
        recipes.UpdateTimesUsed(title);
    } catch (const std::exception& e) {
        ErrorReport::Show(e, QStringLiteral("frmRecipeCouponSearchResults.AddRecipeToShoppingList"));
    }
}
