// Menu commands that open another subsystem's window, the notices of features still to come,
// and the items that adjust themselves when their menu opens.
#include "shell/frmMain.h"

#include "browse/frmChangeRecipeCookbook.h"
#include "browse/frmRecipeImageBrowser.h"
#include "browse/frmRecipePreferences.h"
#include "browse/frmRecipeSearch.h"
#include "browse/frmRemoveErrors.h"
#include "browse/frmSuggestedRecipeSetup.h"
#include "catalog/frmAllStores.h"
#include "catalog/frmNewItemCategory.h"
#include "catalog/frmNewStore.h"
#include "catalog/frmProductInventory.h"
#include "catalog/frmProductListing.h"
#include "catalog/frmProductNew.h"
#include "catalog/frmSelectStore.h"
#include "browse/frmBartendersGuide.h"
#include "browse/frmInventorySuggestions.h"
#include "browse/frmRecipeComparisons.h"
#include "browse/frmRecipeImages.h"
#include "browse/frmRecipeSubstitutions.h"
#include "exchange/frmShopListExport.h"
#include "exchange/frmShoppingListSynch.h"
#include "exchange/modCostingSynch.h"
#include "lists/frmShoppingListGenerate.h"
#include "core/modGlobals.h"
#include "coupons/frmAllCoupons.h"
#include "coupons/frmDelivery.h"
#include "coupons/frmNewCoupon.h"
#include "coupons/frmPurge.h"
#include "coupons/frmRecipeCouponSearch.h"
#include "exchange/frmExportedFiles.h"
#include "exchange/frmRecipeCenterWebsite.h"
#include "exchange/frmWebsite.h"
#include "lists/frmShoppingListSelect.h"
#include "meals/frmMealCategories.h"
#include "meals/frmMeals.h"
#include "nutrition/frmConversions.h"
#include "nutrition/frmConvertMeasures.h"
#include "nutrition/frmItemNutrition.h"
#include "nutrition/frmMeasureAbbreviations.h"
#include "nutrition/frmNutritionListing.h"
#include "options/frmCalendarEvents.h"
#include "options/frmMessageNew.h"
#include "options/frmMyTip.h"
#include "options/frmOptions.h"
#include "platform/windows/msgbox.h"
#include "recipes/frmAllCookBooks.h"
#include "recipes/frmCookbookPrintout.h"
#include "recipes/frmNewCookbook.h"
#include "spending/frmProductCostHistory.h"
#include "spending/frmProductSpending.h"
#include "spending/frmShoppingListUpdate.h"
#include "ui/modWindowEffects.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QScopeGuard>
#include <QStatusBar>

namespace {
// Every notice carries this title, also those that pass their own text, such as the "still in
// development" ones.
const QString ComingSoonTitle = QStringLiteral("Coming Soon");
const QString ComingSoonText = QStringLiteral("This feature will be added soon!");

// Called without an argument it shows the coming-soon text; a command whose window does exist
// passes its own wording and then goes on to open that window.
void Notice(const QString& text = ComingSoonText) { MsgBox(text, vbInformation, ComingSoonTitle); }
}  // namespace

// Returns the window that now stands for the key, or null when that key's opening is still under
// way, when create() gave nothing, or when the window vanished while being shown. create() does
// the first showing itself, so effect matters only for a window that is brought up again. Callers
// must test the result before using it.
QWidget* frmMain::OpenShared(const QString& key, const std::function<QWidget*()>& create, bool effect) {
    // A command never makes a second copy of its window: the open one comes up again. One that
    // is closing, or closed (hidden, its deletion still pending), is not brought back: it would
    // be gone a moment later and the command would have shown nothing.
    if (const QWidget* known = m_sharedWindows.value(key);
        known && (modWindowEffects::IsClosing(known) || !known->isVisible()))
        m_sharedWindows.remove(key);
    // The table is read a second time because the entry may just have been removed: a dropped
    // window then reads as null and control falls through to making a new one.
    if (QPointer<QWidget> open = m_sharedWindows.value(key)) {
        // Showing can run events that destroy the window, so it is held in a QPointer, which turns
        // null by itself, and not in a plain pointer.
        if (effect) {
            modWindowEffects::OpenForm(open);
        } else {
            // For the commands that pass false: the window comes up at once, as it did when it was
            // first opened.
            open->show();
        }
        // The window went away while it was being shown; raise() and activateWindow() on it would
        // touch a deleted object.
        if (!open) return nullptr;
        open->raise();
        open->activateWindow();
        return open;
    }
    // Asked again while its window is still being made (its opening runs events): that one
    // opening is all there is.
    if (m_sharedOpening.contains(key)) return nullptr;
    // The key has to be marked before create() runs, since a second click handled by events inside
    // create() finds no entry in m_sharedWindows yet and would make a second window.
    m_sharedOpening.insert(key);
    // Clears the mark on every way out, an exception from create() included. Without it one failed
    // opening would leave the key marked, and the command would do nothing from then on.
    const auto opened = qScopeGuard([this, key] { m_sharedOpening.remove(key); });
    // A QPointer again: a window destroyed between here and the return is handed back as null and
    // not as a dangling address.
    const QPointer<QWidget> made = create();
    // Not held across create(): another window opened meanwhile may have grown the table.
    m_sharedWindows.insert(key, made);
    // Null here also leaves a null entry under the key, which does no harm: the next call finds no
    // open window and runs create() again.
    return made;
}

// A plain lookup that opens nothing and gives null for an unknown key. Unlike OpenShared it does
// not sort out a window that is closing or hidden.
QWidget* frmMain::SharedWindow(const QString& key) const { return m_sharedWindows.value(key); }

// ---------------------------------------------------------------- File menu

void frmMain::mnuNewItem_Click() { OpenShared(QStringLiteral("frmNewCookbook"), [] { return frmNewCookbook::ShowWindow(); }); }

// The item's own text is the switch: "&Todays Events" means the next click shows the events, any
// other text means it hides them. The literals here must therefore stay identical, ampersand
// included, to the text the menu item starts with.
void frmMain::mnuCalendarToday_Click() {
    QAction* item = MenuItem(QStringLiteral("mnuCalendarToday"));
    if (!item) return;
    if (item->text() == QLatin1String("&Todays Events")) {
        using modWindowEffects::PixelsFromTwips;
        // The label may sit inside nested containers, so its corner is converted to this window's
        // coordinates before it is used as the left edge.
        const QPoint headerAt = lblCalHeader->mapTo(this, QPoint(0, 0));
        // Without a status bar nothing is taken off for it.
        const int statusHeight = StatusBar1 ? StatusBar1->height() : 0;
        // As wide as the calendar header and reaching nearly down to the status bar. At 15 twips
        // to the pixel the top lies about 53 pixels down and about 57 are taken off the height, so
        // the area ends some 3 pixels above the status bar.
        const QRect area(headerAt.x(), PixelsFromTwips(800), lblCalHeader->width(),
                         height() - PixelsFromTwips(850) - statusHeight);
        m_eventsWindow = frmCalendarEvents::ShowOver(this, area);
        item->setText(QStringLiteral("&Hide Events"));
    } else {
        // There may be no events window to close any more; the caption is turned back all the
        // same, so the next click shows the events again.
        if (m_eventsWindow) m_eventsWindow->close();
        item->setText(QStringLiteral("&Todays Events"));
    }
}

void frmMain::mnuViewExportedFile_Click() {
    OpenShared(QStringLiteral("frmExportedFiles"), [] { return frmExportedFiles::Open(); });
}

// ---------------------------------------------------------------- Coupons menu

void frmMain::mnuEnterCoupon_Click() {
    // The lambda runs only when no open window can be reused, so a repeated command does not go
    // through ShowWindow again.
    OpenShared(QStringLiteral("frmNewCoupon"), [this] { return frmNewCoupon::ShowWindow(this); });
}

void frmMain::mnuViewAllCoupons_Click() {
    OpenShared(QStringLiteral("frmAllCoupons"), [this] { return frmAllCoupons::ShowWindow(this); });
}

void frmMain::mnuDelivery_Click() {
    OpenShared(QStringLiteral("frmDelivery"), [this] { return frmDelivery::ShowWindow(this); });
}

void frmMain::mnuCheapMeals_Click() { Notice(); }

void frmMain::mnuPurgeCoupons_Click() {
    OpenShared(QStringLiteral("frmPurge"), [this] { return frmPurge::ShowWindow(this, true); });
}

void frmMain::mnuFindCouponsFor_Click() {}

void frmMain::mnuGroupCouponsByCategory_Click() { Notice(); }

// ---------------------------------------------------------------- Products menu

void frmMain::mnuEnterProduct_Click() {
    OpenShared(QStringLiteral("frmProductNew"), [this] { return frmProductNew::ShowWindow(this); });
}

void frmMain::mnuEditProductDetail_Click() { Notice(); }

void frmMain::mnuEnterProductCost_Click() { Notice(); }

void frmMain::mnuViewAllProducts_Click() {
    OpenShared(QStringLiteral("frmProductListing"), [this] { return frmProductListing::ShowWindow(this); });
}

void frmMain::mnuProductInventory_Click() {
    OpenShared(QStringLiteral("frmProductInventory"), [this] { return frmProductInventory::ShowWindow(this); });
}

void frmMain::mnuPrintInventoryWorkSheet_Click() { Notice(); }

void frmMain::mnuProductSpendingReport_Click() {
    // The window's entry gives the "still in development" notice before it opens; an open
    // window comes up again with the same notice first.
    if (SharedWindow(QStringLiteral("frmProductSpending"))) Notice(QStringLiteral("This feature is still in development!"));
    // On a first opening SharedWindow gives null, the notice above is skipped and Open() shows its
    // own; so the user sees it once in either case.
    OpenShared(QStringLiteral("frmProductSpending"), [] { return frmProductSpending::Open(); });
}

void frmMain::mnuProductSpendingHistory_Click() { Notice(); }

void frmMain::mnuProductCostHistory_Click() {
    // The cast is unchecked and holds only while this key is used for nothing but a
    // frmProductCostHistory.
    auto* window = static_cast<frmProductCostHistory*>(
        OpenShared(QStringLiteral("frmProductCostHistory"), [] { return frmProductCostHistory::Open(); }));
    // Done for a new window and for one brought up again, so the user starts at the manufacturer
    // each time. Null means there is no window to give the focus to.
    if (window) window->cboManufacturer->setFocus();
}

// ---------------------------------------------------------------- Cookbooks menu

void frmMain::mnuNewCookbook_Click() { mnuNewItem_Click(); }

void frmMain::mnuAllCookbooks_Click() {
    OpenShared(QStringLiteral("frmAllCookBooks"), [] { return frmAllCookBooks::ShowWindow(); });
}

void frmMain::mnuMoveRecipies_Click() {
    // mnuEditRecipeCookbook_Click comes through here too, so both menu items share one key and one
    // window.
    OpenShared(QStringLiteral("frmChangeRecipeCookbook"), [] { return frmChangeRecipeCookbook::ShowWindow(); });
}

void frmMain::mnuPrintEntireCookbook_Click() {
    OpenShared(QStringLiteral("frmCookbookPrintout"), [] { return frmCookbookPrintout::ShowWindow(); });
}

void frmMain::mnuPrintCookbookRecipeList_Click() { Notice(); }

// ---------------------------------------------------------------- Recipes menu

void frmMain::mnuRecipies_Click() {
    // One picked recipe is not enough to compare.
    const bool canCompare = modGlobals::ComparisonList.size() > 1;
    // Clearing follows the same test as comparing: with 0 or 1 picked recipes both items are
    // disabled, with 2 both are enabled. A name that has no menu item is passed over.
    for (const char* name : {"mnuRecipeComparaisons", "mnuClearRecipeComparasions"})
        if (QAction* item = MenuItem(QString::fromLatin1(name))) item->setEnabled(canCompare);
}

// Called directly and not through OpenShared, so m_sharedWindows holds no entry for it and
// SharedWindow cannot find it.
void frmMain::mnuRemoveErrors_Click() { frmRemoveErrors::ShowWindow(); }

void frmMain::mnuEditRecipeCookbook_Click() { mnuMoveRecipies_Click(); }

void frmMain::mnuEditMeasureAbbreviations_Click() {
    OpenShared(QStringLiteral("frmMeasureAbbreviations"), [] { return frmMeasureAbbreviations::ShowAbbreviations(); });
}

void frmMain::mnuEditConversionConstants_Click() {
    OpenShared(QStringLiteral("frmConversions"), [] { return frmConversions::ShowChart(); });
}

void frmMain::mnuConvertmeasurements_Click() {
    // The false concerns only a later click: the open converter is then shown plainly, without the
    // opening effect.
    OpenShared(QStringLiteral("frmConvertMeasures"), [] { return frmConvertMeasures::ShowConverter(); }, false);
}

void frmMain::mnuPOPRecipeAdvancedSearch_Click() {
    OpenShared(QStringLiteral("frmRecipeSearch"), [this] { return frmRecipeSearch::ShowWindow(this); });
}

void frmMain::mnuSuggetARecipe_Click() {
    OpenShared(QStringLiteral("frmSuggestedRecipeSetup"), [this] { return frmSuggestedRecipeSetup::ShowWindow(this); });
}

void frmMain::mnuCrossRecWithCoupons_Click() {
    OpenShared(QStringLiteral("frmRecipeCouponSearch"), [this] { return frmRecipeCouponSearch::ShowWindow(this); });
}

void frmMain::mnuExportRecipies_Click() {}

void frmMain::mnuBartendersGuide_Click() {
    // Shown on every click, also when the guide is already open and only comes to the front.
    Notice(QStringLiteral("This feature is still being developed!"));
    OpenShared(QStringLiteral("frmBartendersGuide"), [] { return frmBartendersGuide::ShowWindow(); });
}

// ---------------------------------------------------------------- Meals menu

void frmMain::mnuViewMeals_Click() {
    // The notice comes first on each click; the meals window is opened or raised after it.
    Notice(QStringLiteral("This feature is still in development!"));
    OpenShared(QStringLiteral("frmMeals"), [this] { return frmMeals::Show(this); });
}

void frmMain::mnuViewRecipePrefs_Click() {
    // The window's entry shows the hourglass while it loads and opens without the effect.
    OpenShared(QStringLiteral("frmRecipePreferences"), [this] { return frmRecipePreferences::ShowWindow(this); },
               false);
}

void frmMain::mnuMealCategories_Click() {
    OpenShared(QStringLiteral("frmMealCategories"), [] { return frmMealCategories::ShowModeless(); });
}

// ---------------------------------------------------------------- Lists menu

void frmMain::mnuViewCurrent_Click() { Notice(); }

void frmMain::mnuEditCustomLayout_Click() { Notice(); }

void frmMain::mnuEnterListData_Click() {
    OpenShared(QStringLiteral("frmShoppingListUpdate"), [] { return frmShoppingListUpdate::Open(); });
}

void frmMain::mnuSAMEditMealList_Click() {
    OpenShared(QStringLiteral("frmShoppingListSelect"), [this] { return frmShoppingListSelect::ShowWindow(this); });
}

// ---------------------------------------------------------------- Stores menu

void frmMain::mnuAddNewStore_Click() {
    OpenShared(QStringLiteral("frmNewStore"), [this] { return frmNewStore::ShowWindow(this); });
}

void frmMain::mnuDisplayAllStores_Click() {
    OpenShared(QStringLiteral("frmAllStores"), [this] { return frmAllStores::ShowWindow(this); });
}

void frmMain::mnuEnterItemCategories_Click() {
    OpenShared(QStringLiteral("frmNewItemCategory"), [this] { return frmNewItemCategory::ShowWindow(this); });
}

// ---------------------------------------------------------------- Message menu

void frmMain::mnuNewMassage_Click() { frmMessageNew::ShowNew(nullptr); }

void frmMain::mnuEditMessage_Click() {}

// ---------------------------------------------------------------- Nutrition menu

void frmMain::mnuFindItemNutrition_Click() {
    OpenShared(QStringLiteral("frmItemNutrition"), [] { return frmItemNutrition::ShowFinder(); });
}

void frmMain::mnuDisplayNutrition_Click() {
    OpenShared(QStringLiteral("frmNutritionListing"), [] { return frmNutritionListing::ShowListing(); });
}

void frmMain::mnuEnterNutritionItem_Click() { Notice(); }

void frmMain::mnuGetItemInformation_Click() {}

// ---------------------------------------------------------------- Options menu

void frmMain::mnuOptionGeneral_Click() {
    OpenShared(QStringLiteral("frmOptions"), [this] { return frmOptions::ShowModeless(this); });
}

void frmMain::mnuSystemDisplay_Click() { Notice(); }

// ---------------------------------------------------------------- more windows of the menus:
// each through its owner's entry

void frmMain::mnuAddMyTip_Click() {
    // This lambda builds the window itself, where the other commands leave that to the form's own
    // entry, so it also has to set the deletion and run the opening effect.
    OpenShared(QStringLiteral("frmMyTip"), [this] {
        // The main window is the parent, so a tip window still open is deleted along with it.
        auto* tip = new frmMyTip(this);
        // Without this a closed tip window would stay behind as a hidden child of the main window.
        // OpenShared does not reuse hidden windows, so each further click would add one more.
        tip->setAttribute(Qt::WA_DeleteOnClose);
        modWindowEffects::OpenForm(tip);
        return tip;
    });
}

void frmMain::mnuGenerateWebsite_Click() {
    // The notice precedes the wizard on each click; the wizard is started directly and is not
    // entered in m_sharedWindows.
    Notice(QStringLiteral("This feature is still in progress!"));
    frmWebsite::ShowWizard();
}

void frmMain::mnuSynchToPalmDatabase_Click() { modCostingSynch::SynchCostingToPalm(); }

void frmMain::mnuSearchRecipeCenter_Click() { frmRecipeCenterWebsite::ShowWindow(); }

void frmMain::mnuBrowseRecipePhoto_Click() { frmRecipeImageBrowser::DisplayImageWindow(); }

void frmMain::mnuSuggestUsingInventory_Click() {
    // Shown without the effect; an error of the call is ignored.
    try {
        // If the opening throws, OpenShared has already cleared its mark and stored no window by
        // the time the error is caught here, so the next click tries afresh.
        OpenShared(QStringLiteral("frmInventorySuggestions"), [] { return frmInventorySuggestions::ShowWindow(); },
                   false);
    } catch (...) {
    }
}

void frmMain::mnuImportImages_Click() {
    OpenShared(QStringLiteral("frmRecipeImages"), [] { return frmRecipeImages::DisplayRecipeImages(); });
}

void frmMain::mnuRecipeComparaisons_Click() {
    // There is no count check here: mnuRecipies_Click keeps the item disabled until at least two
    // recipes are picked.
    OpenShared(QStringLiteral("frmRecipeComparisons"), [] { return frmRecipeComparisons::ShowWindow(); });
}

void frmMain::mnuIngredientSubstitutions_Click() {
    Notice(QStringLiteral("This feature is still being developed!"));
    OpenShared(QStringLiteral("frmRecipeSubstitutions"), [] { return frmRecipeSubstitutions::ShowWindow(); });
}

void frmMain::mnuGenerateList_Click() {
    OpenShared(QStringLiteral("frmShoppingListGenerate"), [] { return frmShoppingListGenerate::ShowWindow(); });
}

void frmMain::mnuExportCurrentShoppingList_Click() {
    OpenShared(QStringLiteral("frmShopListExport"), [] { return frmShopListExport::Open(); });
}

void frmMain::mnuSynchList_Click() {
    OpenShared(QStringLiteral("frmShoppingListSynch"), [] { return frmShoppingListSynch::Open(); });
}

// The same picker serves mnuPrintStoreLayout_Click; the number passed, 1 here and 2 there, decides
// what follows the choice of a store.
void frmMain::mnuSetupStoreIsles_Click() {
    // The picker opens the aisle editor for the chosen store itself.
    frmSelectStore::GetStoreName(1);
}

void frmMain::mnuPrintStoreLayout_Click() {
    // The picker shows the chosen store's aisle layout itself.
    frmSelectStore::GetStoreName(2);
}
