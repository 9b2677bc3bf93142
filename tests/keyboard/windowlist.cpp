/*
 * Builds one table that pairs each form's class name with a function that makes the form, so that
 * a test can loop over the windows without naming their classes. A test takes an entry from
 * windows(), calls its make to get the form as a plain QWidget, works with it, then passes it to
 * ownerOf() to learn which object to delete. Nearly all entries construct a new form on each call;
 * the shopping list editor comes from its Instance() function instead. The quick start window
 * brings a main window along as its parent, which is why the deletion goes through ownerOf().
 */
#include "tests/keyboard/windowlist.h"

#include "browse/frmAddRecipeCategory.h"
#include "browse/frmBartendersGuide.h"
#include "browse/frmChangeRecipeCookbook.h"
#include "browse/frmCookbookRecipies.h"
#include "browse/frmImportDuplicates.h"
#include "browse/frmInventorySuggestions.h"
#include "browse/frmRecipeComparisons.h"
#include "browse/frmRecipeImageBrowser.h"
#include "browse/frmRecipeImageFullSize.h"
#include "browse/frmRecipeImages.h"
#include "browse/frmRecipeList.h"
#include "browse/frmRecipePreferences.h"
#include "browse/frmRecipeSearch.h"
#include "browse/frmRecipeSearchQuick.h"
#include "browse/frmRecipeSubstitutions.h"
#include "browse/frmRecipieQuickView.h"
#include "browse/frmRemoveErrors.h"
#include "browse/frmShoplistRecipeSearch.h"
#include "browse/frmStationary.h"
#include "browse/frmSuggestedRecipeSetup.h"
#include "browse/frmSuggestedRecipes.h"
#include "catalog/frmAllStores.h"
#include "catalog/frmMultiCatSelect.h"
#include "catalog/frmNewItemCategory.h"
#include "catalog/frmNewStore.h"
#include "catalog/frmProductDetail.h"
#include "catalog/frmProductInventory.h"
#include "catalog/frmProductListing.h"
#include "catalog/frmProductNew.h"
#include "catalog/frmSelectStore.h"
#include "catalog/frmSetItemIsle.h"
#include "catalog/frmStoreIsleSetup.h"
#include "coupons/frmAllCoupons.h"
#include "coupons/frmAvailableCoupons.h"
#include "coupons/frmCouponFilter.h"
#include "coupons/frmCouponQuickView.h"
#include "coupons/frmDelivery.h"
#include "coupons/frmNewBarcode.h"
#include "coupons/frmNewCoupon.h"
#include "coupons/frmPurge.h"
#include "coupons/frmPurgeSelect.h"
#include "coupons/frmRecipeCouponSearch.h"
#include "coupons/frmRecipeCouponSearchResults.h"
#include "exchange/frmExportSelection.h"
#include "exchange/frmExportedFiles.h"
#include "exchange/frmImportSelect.h"
#include "exchange/frmMailItem.h"
#include "exchange/frmNewFaxNumber.h"
#include "exchange/frmPrintStatus.h"
#include "exchange/frmRecipeCenterWebsite.h"
#include "exchange/frmSendItemTo.h"
#include "exchange/frmShopListExport.h"
#include "exchange/frmShoppingListFax.h"
#include "exchange/frmShoppingListSynch.h"
#include "exchange/frmWebsite.h"
#include "lists/frmCurrentShoppingList.h"
#include "lists/frmRecurringList.h"
#include "lists/frmSearchListItem.h"
#include "lists/frmShoppingList.h"
#include "lists/frmShoppingListGenerate.h"
#include "lists/frmShoppingListName.h"
#include "lists/frmShoppingListSelect.h"
#include "lists/frmShoppingListUpdateAdd.h"
#include "meals/frmAddGuest.h"
#include "meals/frmComment.h"
#include "meals/frmDateSelect.h"
#include "meals/frmMealCalendar.h"
#include "meals/frmMealCategories.h"
#include "meals/frmMealSelect.h"
#include "meals/frmMeals.h"
#include "meals/frmNewMEalSpecialItem.h"
#include "meals/frmNewMeal.h"
#include "meals/frmNewMealName.h"
#include "meals/frmSetSingleMealDate.h"
#include "nutrition/frmConversions.h"
#include "nutrition/frmConversionsUtility.h"
#include "nutrition/frmConvertMeasures.h"
#include "nutrition/frmItemNutrition.h"
#include "nutrition/frmMeasureAbbreviations.h"
#include "nutrition/frmMeasures.h"
#include "nutrition/frmNutritionAddition.h"
#include "nutrition/frmNutritionGraph.h"
#include "nutrition/frmNutritionLabel.h"
#include "nutrition/frmNutritionListing.h"
#include "nutrition/frmNutritionSelection.h"
#include "nutrition/frmSetNutritionItem.h"
#include "options/frmCalendarEvents.h"
#include "options/frmMessageDisplay.h"
#include "options/frmMessageNew.h"
#include "options/frmMyTip.h"
#include "options/frmOptions.h"
#include "options/frmReminder.h"
#include "recipes/frmAllCookBooks.h"
#include "recipes/frmCategorySearchResults.h"
#include "recipes/frmCookbookPrintout.h"
#include "recipes/frmNewCookbook.h"
#include "recipes/frmNewRecipies.h"
#include "recipes/frmRecCourses.h"
#include "recipes/frmRecStyles.h"
#include "recipes/frmRecipeExportOptions.h"
#include "recipes/frmSpecialtySelect.h"
#include "shell/frmAbout.h"
#include "shell/frmMain.h"
#include "shell/frmQuickStart.h"
#include "shell/frmSplash.h"
#include "shell/frmTip.h"
#include "spending/frmItemPriceHistory.h"
#include "spending/frmProductCostHistory.h"
#include "spending/frmProductCostSelect.h"
#include "spending/frmProductSpending.h"
#include "spending/frmRecipeCostInformation.h"
#include "spending/frmShoppingListEditCost.h"
#include "spending/frmShoppingListUpdate.h"
#include "ui/frmCheck.h"
#include "ui/frmPleaseWait.h"

namespace keyboardtests {

// Every window of the main program, made as its openers make it.
const QList<Opener>& windows() {
    // The table is filled on the first call and kept for the rest of the run. Filling it stores
    // the lambdas without running them, so no form exists until a test calls make, and each call
    // of an entry that uses new gives a separate form that the caller has to delete. The cast
    // gives each lambda the QWidget* return type that Opener::make declares, and needs the full
    // class definition, hence the long include list. The name is a plain string that the compiler
    // can't match against the class, so a form added or renamed needs its include, its string and
    // its constructor changed together.
    static const QList<Opener> all = {
        {"frmAddRecipeCategory", [] { return static_cast<QWidget*>(new frmAddRecipeCategory); }},
        {"frmBartendersGuide", [] { return static_cast<QWidget*>(new frmBartendersGuide); }},
        {"frmChangeRecipeCookbook", [] { return static_cast<QWidget*>(new frmChangeRecipeCookbook); }},
        {"frmCookbookRecipies", [] { return static_cast<QWidget*>(new frmCookbookRecipies); }},
        {"frmImportDuplicates", [] { return static_cast<QWidget*>(new frmImportDuplicates); }},
        {"frmInventorySuggestions", [] { return static_cast<QWidget*>(new frmInventorySuggestions); }},
        {"frmRecipeComparisons", [] { return static_cast<QWidget*>(new frmRecipeComparisons); }},
        {"frmRecipeImageBrowser", [] { return static_cast<QWidget*>(new frmRecipeImageBrowser); }},
        {"frmRecipeImageFullSize", [] { return static_cast<QWidget*>(new frmRecipeImageFullSize); }},
        {"frmRecipeImages", [] { return static_cast<QWidget*>(new frmRecipeImages); }},
        {"frmRecipeList", [] { return static_cast<QWidget*>(new frmRecipeList); }},
        {"frmRecipePreferences", [] { return static_cast<QWidget*>(new frmRecipePreferences); }},
        {"frmRecipeSearch", [] { return static_cast<QWidget*>(new frmRecipeSearch); }},
        {"frmRecipeSearchQuick", [] { return static_cast<QWidget*>(new frmRecipeSearchQuick); }},
        {"frmRecipeSubstitutions", [] { return static_cast<QWidget*>(new frmRecipeSubstitutions); }},
        {"frmRecipieQuickView", [] { return static_cast<QWidget*>(new frmRecipieQuickView); }},
        {"frmRemoveErrors", [] { return static_cast<QWidget*>(new frmRemoveErrors); }},
        {"frmShoplistRecipeSearch", [] { return static_cast<QWidget*>(new frmShoplistRecipeSearch); }},
        {"frmStationary", [] { return static_cast<QWidget*>(new frmStationary); }},
        {"frmSuggestedRecipeSetup", [] { return static_cast<QWidget*>(new frmSuggestedRecipeSetup); }},
        {"frmSuggestedRecipes", [] { return static_cast<QWidget*>(new frmSuggestedRecipes); }},
        {"frmAllStores", [] { return static_cast<QWidget*>(new frmAllStores); }},
        {"frmMultiCatSelect", [] { return static_cast<QWidget*>(new frmMultiCatSelect(QStringList{"Baking", "Dairy"})); }},
        {"frmNewItemCategory", [] { return static_cast<QWidget*>(new frmNewItemCategory); }},
        {"frmNewStore", [] { return static_cast<QWidget*>(new frmNewStore); }},
        {"frmProductDetail", [] { return static_cast<QWidget*>(new frmProductDetail); }},
        {"frmProductInventory", [] { return static_cast<QWidget*>(new frmProductInventory); }},
        {"frmProductListing", [] { return static_cast<QWidget*>(new frmProductListing); }},
        {"frmProductNew", [] { return static_cast<QWidget*>(new frmProductNew); }},
        {"frmSelectStore", [] { return static_cast<QWidget*>(new frmSelectStore); }},
        {"frmSetItemIsle", [] { return static_cast<QWidget*>(new frmSetItemIsle); }},
        {"frmStoreIsleSetup", [] { return static_cast<QWidget*>(new frmStoreIsleSetup); }},
        {"frmAllCoupons", [] { return static_cast<QWidget*>(new frmAllCoupons); }},
        {"frmAvailableCoupons", [] { return static_cast<QWidget*>(new frmAvailableCoupons); }},
        {"frmCouponFilter", [] { return static_cast<QWidget*>(new frmCouponFilter); }},
        {"frmCouponQuickView", [] { return static_cast<QWidget*>(new frmCouponQuickView); }},
        {"frmDelivery", [] { return static_cast<QWidget*>(new frmDelivery); }},
        {"frmNewBarcode", [] { return static_cast<QWidget*>(new frmNewBarcode); }},
        {"frmNewCoupon", [] { return static_cast<QWidget*>(new frmNewCoupon); }},
        {"frmPurge", [] { return static_cast<QWidget*>(new frmPurge); }},
        {"frmPurgeSelect", [] { return static_cast<QWidget*>(new frmPurgeSelect); }},
        {"frmRecipeCouponSearch", [] { return static_cast<QWidget*>(new frmRecipeCouponSearch); }},
        {"frmRecipeCouponSearchResults", [] { return static_cast<QWidget*>(new frmRecipeCouponSearchResults); }},
        {"frmExportSelection", [] { return static_cast<QWidget*>(new frmExportSelection); }},
        {"frmExportedFiles", [] { return static_cast<QWidget*>(new frmExportedFiles); }},
        {"frmImportSelect", [] { return static_cast<QWidget*>(new frmImportSelect); }},
        {"frmMailItem", [] { return static_cast<QWidget*>(new frmMailItem); }},
        {"frmNewFaxNumber", [] { return static_cast<QWidget*>(new frmNewFaxNumber); }},
        {"frmPrintStatus", [] { return static_cast<QWidget*>(new frmPrintStatus); }},
        {"frmRecipeCenterWebsite", [] { return static_cast<QWidget*>(new frmRecipeCenterWebsite); }},
        {"frmSendItemTo", [] { return static_cast<QWidget*>(new frmSendItemTo); }},
        {"frmShopListExport", [] { return static_cast<QWidget*>(new frmShopListExport); }},
        {"frmShoppingListFax", [] { return static_cast<QWidget*>(new frmShoppingListFax); }},
        {"frmShoppingListSynch", [] { return static_cast<QWidget*>(new frmShoppingListSynch); }},
        {"frmWebsite", [] { return static_cast<QWidget*>(new frmWebsite); }},
        {"frmCurrentShoppingList", [] { return static_cast<QWidget*>(new frmCurrentShoppingList); }},
        {"frmRecurringList", [] { return static_cast<QWidget*>(new frmRecurringList); }},
        {"frmSearchListItem", [] { return static_cast<QWidget*>(new frmSearchListItem); }},
        {"frmShoppingList", [] { return static_cast<QWidget*>(frmShoppingList::Instance()); }},
        {"frmShoppingListGenerate", [] { return static_cast<QWidget*>(new frmShoppingListGenerate); }},
        {"frmShoppingListName", [] { return static_cast<QWidget*>(new frmShoppingListName); }},
        {"frmShoppingListSelect", [] { return static_cast<QWidget*>(new frmShoppingListSelect); }},
        {"frmShoppingListUpdateAdd", [] { return static_cast<QWidget*>(new frmShoppingListUpdateAdd); }},
        {"frmAddGuest", [] { return static_cast<QWidget*>(new frmAddGuest); }},
        {"frmComment", [] { return static_cast<QWidget*>(new frmComment); }},
        {"frmDateSelect", [] { return static_cast<QWidget*>(new frmDateSelect); }},
        {"frmMealCalendar", [] { return static_cast<QWidget*>(new frmMealCalendar); }},
        {"frmMealCategories", [] { return static_cast<QWidget*>(new frmMealCategories); }},
        {"frmMealSelect", [] { return static_cast<QWidget*>(new frmMealSelect); }},
        {"frmMeals", [] { return static_cast<QWidget*>(new frmMeals); }},
        {"frmNewMEalSpecialItem", [] { return static_cast<QWidget*>(new frmNewMEalSpecialItem); }},
        {"frmNewMeal", [] { return static_cast<QWidget*>(new frmNewMeal); }},
        {"frmNewMealName", [] { return static_cast<QWidget*>(new frmNewMealName); }},
        {"frmSetSingleMealDate", [] { return static_cast<QWidget*>(new frmSetSingleMealDate); }},
        {"frmConversions", [] { return static_cast<QWidget*>(new frmConversions); }},
        {"frmConversionsUtility", [] { return static_cast<QWidget*>(new frmConversionsUtility); }},
        {"frmConvertMeasures", [] { return static_cast<QWidget*>(new frmConvertMeasures); }},
        {"frmItemNutrition", [] { return static_cast<QWidget*>(new frmItemNutrition); }},
        {"frmMeasureAbbreviations", [] { return static_cast<QWidget*>(new frmMeasureAbbreviations); }},
        {"frmMeasures", [] { return static_cast<QWidget*>(new frmMeasures); }},
        {"frmNutritionAddition", [] { return static_cast<QWidget*>(new frmNutritionAddition); }},
        {"frmNutritionGraph", [] { return static_cast<QWidget*>(new frmNutritionGraph); }},
        {"frmNutritionLabel", [] { return static_cast<QWidget*>(new frmNutritionLabel); }},
        {"frmNutritionListing", [] { return static_cast<QWidget*>(new frmNutritionListing); }},
        {"frmNutritionSelection", [] { return static_cast<QWidget*>(new frmNutritionSelection); }},
        {"frmSetNutritionItem", [] { return static_cast<QWidget*>(new frmSetNutritionItem); }},
        {"frmCalendarEvents", [] { return static_cast<QWidget*>(new frmCalendarEvents); }},
        {"frmMessageDisplay", [] { return static_cast<QWidget*>(new frmMessageDisplay); }},
        {"frmMessageNew", [] { return static_cast<QWidget*>(new frmMessageNew); }},
        {"frmMyTip", [] { return static_cast<QWidget*>(new frmMyTip); }},
        {"frmOptions", [] { return static_cast<QWidget*>(new frmOptions); }},
        {"frmReminder", [] { return static_cast<QWidget*>(new frmReminder); }},
        {"frmAllCookBooks", [] { return static_cast<QWidget*>(new frmAllCookBooks); }},
        {"frmCategorySearchResults", [] { return static_cast<QWidget*>(new frmCategorySearchResults); }},
        {"frmCookbookPrintout", [] { return static_cast<QWidget*>(new frmCookbookPrintout); }},
        {"frmNewCookbook", [] { return static_cast<QWidget*>(new frmNewCookbook); }},
        {"frmNewRecipies", [] { return static_cast<QWidget*>(new frmNewRecipies); }},
        {"frmRecCourses", [] { return static_cast<QWidget*>(new frmRecCourses); }},
        {"frmRecStyles", [] { return static_cast<QWidget*>(new frmRecStyles); }},
        {"frmRecipeExportOptions", [] { return static_cast<QWidget*>(new frmRecipeExportOptions); }},
        {"frmSpecialtySelect", [] { return static_cast<QWidget*>(new frmSpecialtySelect); }},
        {"frmAbout", [] { return static_cast<QWidget*>(new frmAbout); }},
        {"frmMain", [] { return static_cast<QWidget*>(new frmMain); }},
        // Opened by the main window only, with its pictures: the main window is kept with it.
        {"frmQuickStart", [] { return static_cast<QWidget*>(new frmQuickStart(new frmMain)); }},
        {"frmSplash", [] { return static_cast<QWidget*>(new frmSplash); }},
        {"frmTip", [] { return static_cast<QWidget*>(new frmTip); }},
        {"frmItemPriceHistory", [] { return static_cast<QWidget*>(new frmItemPriceHistory); }},
        {"frmProductCostHistory", [] { return static_cast<QWidget*>(new frmProductCostHistory); }},
        {"frmProductCostSelect", [] { return static_cast<QWidget*>(new frmProductCostSelect); }},
        {"frmProductSpending", [] { return static_cast<QWidget*>(new frmProductSpending); }},
        {"frmRecipeCostInformation", [] { return static_cast<QWidget*>(new frmRecipeCostInformation); }},
        {"frmShoppingListEditCost", [] { return static_cast<QWidget*>(new frmShoppingListEditCost); }},
        {"frmShoppingListUpdate", [] { return static_cast<QWidget*>(new frmShoppingListUpdate); }},
        {"frmCheck", [] { return static_cast<QWidget*>(new frmCheck); }},
        {"frmPleaseWait", [] { return static_cast<QWidget*>(new frmPleaseWait); }},
    };
    // The caller gets a reference to the one static table, so repeated calls cost nothing and a
    // reference to an entry stays good between calls. It is const, so a test can't add or reorder
    // entries for the tests that run after it. Loops meet the forms in the order written above,
    // which follows the folder order of the includes: browse, catalog, coupons, exchange, lists,
    // meals, nutrition, options, recipes, shell, spending and ui.
    return all;
}

// What deletes the window a test made: the main window made with it, or the window itself.
QWidget* ownerOf(QWidget* window) {
    // Must be asked while the window still exists, since it reads the parent from it, and the
    // window must not be null. For the quick start entry the parent is the frmMain made inside its
    // lambda. No one else holds a pointer to that main window, so deleting only the quick start
    // window would leave it alive for the tests that follow. Deleting the main window removes
    // both, because a QWidget deletes its children. A window without a parent gives null here, and
    // qobject_cast of null is null, so the test simply fails over to the line below.
    if (auto* main = qobject_cast<frmMain*>(window->parentWidget())) return main;
    // Reached when there is no parent or the parent is some other kind of widget. The frmMain
    // entry ends here too: it is made without a parent, so it is its own owner. A caller can
    // therefore delete the result for either kind of entry without a special case, but must not
    // delete the window as well, since it is either the same object or a child already gone with
    // its parent.
    return window;
}

}  // namespace keyboardtests
