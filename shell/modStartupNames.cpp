#include "modStartupNames.h"

#include "catalog/clsIsleMap.h"
#include "catalog/clsItemCategory.h"
#include "catalog/clsManufacturer.h"
#include "catalog/clsStore.h"
#include "core/clsRegistry.h"
#include "core/modGlobals.h"
#include "lists/clsShopList.h"
#include "meals/clsMeal.h"
#include "meals/clsMealCategory.h"
#include "platform/windows/msgbox.h"
#include "recipes/clsCookBook.h"
#include "recipes/clsRecCategory.h"
#include "recipes/clsRecipies.h"

namespace modStartupNames {

using modVerify::NameKind;

QList<NameKind> Kinds() {
    const bool joins = true, apart = false, rowPerName = true, rowsOfOne = false;
    return {
        // A list joined keeps its rows as they are, also two rows of one item: their quantities
        // are free text in sizes of their own, and each row may hold its own coupon and sources.
        {.table = QStringLiteral("ShopList"), .column = QStringLiteral("Name"), .joins = joins, .rowPerName = rowsOfOne,
         .taken = [](const QString& n) { return clsShopList().Exists(n); },
         .rename = [](const QString& o, const QString& n) { return clsShopList().RenameList(o, n); },
         .namedIn = {QStringLiteral("Coupons.OwnerList"), QStringLiteral("SpendHistory.ItemListName")},
         .label = QStringLiteral("Shopping list")},
        {.table = QStringLiteral("CookBook"), .column = QStringLiteral("Name"), .joins = joins, .rowPerName = rowPerName,
         .taken = [](const QString& n) { return clsCookBook().Exists(n); },
         .rename =
             [](const QString& o, const QString& n) {
                 clsCookBook book;
                 book.Rename(n, o);
                 return !book.Exists(o);
             },
         .namedIn = {QStringLiteral("Recipie.CookbookName")},
         .label = QStringLiteral("Cookbook"),
         .kept = {{QStringLiteral("Specialty"), QStringLiteral("specialty"), {QStringLiteral("None")}}}},
        {.table = QStringLiteral("Store"), .column = QStringLiteral("Name"), .joins = apart, .rowPerName = rowPerName,
         .taken = [](const QString& n) { return clsStore().Exists(n); },
         .rename = [](const QString& o, const QString& n) { return clsStore().ChangeName(o, n); },
         .namedIn = {QStringLiteral("ShopList.Store"), QStringLiteral("Coupons.Store"), QStringLiteral("IsleMap.Store"),
                     QStringLiteral("AlternateIsleMap.StoreName"), QStringLiteral("SpendHistory.ItemStore")},
         .label = QStringLiteral("Store")},
        // The user's own rename leaves the aisle maps; the start-up join takes them along, and
        // where a store has an aisle for both spellings, it keeps the one of the name joined into.
        {.table = QStringLiteral("ItemCategory"), .column = QStringLiteral("Name"), .joins = joins, .rowPerName = rowPerName,
         .taken = [](const QString& n) { return clsItemCategory().Exists(n); },
         .rename = [](const QString& o, const QString& n) { return clsItemCategory().RenameCategory(o, n); },
         .namedIn = {QStringLiteral("Product.Category"), QStringLiteral("IsleMap.ItemCategory"),
                     QStringLiteral("Coupons.Category"), QStringLiteral("ShopList.ItemStyle")},
         .label = QStringLiteral("Item category"),
         .keyedIn = {{QStringLiteral("IsleMap"), QStringLiteral("ItemCategory"), {QStringLiteral("Store")}}}},
        // A manufacturer row holds one UPC number, and every look-up by a barcode takes the first
        // row that ends with it: a second row of the name would show the manufacturer twice. So a
        // join keeps the number of the name joined into (or the other's where it has none), and
        // a second number is told, not dropped silently.
        {.table = QStringLiteral("Manufacturer"), .column = QStringLiteral("Name"), .joins = joins, .rowPerName = rowPerName,
         .taken = [](const QString& n) { return clsManufacturer().Exists(n); },
         .rename = [](const QString& o, const QString& n) { return clsManufacturer().RenameManufacturer(o, n); },
         .namedIn = {QStringLiteral("Product.Manufacturer"), QStringLiteral("Coupons.Manufacturer"),
                     QStringLiteral("ShopList.ItemManufacturer"), QStringLiteral("AlternateIsleMap.ItemManufacturer")},
         .label = QStringLiteral("Manufacturer"),
         .keyedIn = {{QStringLiteral("AlternateIsleMap"), QStringLiteral("ItemManufacturer"),
                      {QStringLiteral("StoreName"), QStringLiteral("ItemName")}}},
         .kept = {{QStringLiteral("UPC_Number"), QStringLiteral("UPC number"), {QStringLiteral("0")}}}},
        {.table = QStringLiteral("ItemSize"), .column = QStringLiteral("Name"), .joins = joins, .rowPerName = rowPerName,
         .taken = [](const QString& n) { return clsSize().Exists(n); },
         .label = QStringLiteral("Size"),
         .kept = {{QStringLiteral("Abbreviation"), QStringLiteral("abbreviation")}}},
        {.table = QStringLiteral("MealCategory"), .column = QStringLiteral("Category"), .joins = joins,
         .rowPerName = rowPerName,
         .taken = [](const QString& n) { return clsMealCategory().Exists(n); },
         .rename = [](const QString& o, const QString& n) { return clsMealCategory().Rename(o, n); },
         .namedIn = {QStringLiteral("Meal.Category")},
         .label = QStringLiteral("Meal category")},
        // Before the recipes: a meal named like a recipe keeps the name decided for the meal.
        {.table = QStringLiteral("Meal"), .column = QStringLiteral("Name"), .joins = apart, .rowPerName = rowsOfOne,
         .taken = [](const QString& n) { return clsMeal().Exists(n); },
         .rename =
             [](const QString& o, const QString& n) {
                 // A plan is stored as one row per meal time: every row takes the name.
                 clsMeal meal;
                 bool renamed = false;
                 while (meal.Exists(o) && meal.ChangeName(o, n)) renamed = true;
                 return renamed;
             },
         .label = QStringLiteral("Meal")},
        // Two recipes are two dishes, whatever their titles: told apart, through the recipe's
        // own rename (meals, shopping lists, guests), the side dishes too.
        {.table = QStringLiteral("Recipie"), .column = QStringLiteral("Title"), .joins = apart, .rowPerName = rowsOfOne,
         .taken = [](const QString& n) { return clsRecipies().Exists(n); },
         .rename =
             [](const QString& o, const QString& n) {
                 clsRecipies recipes;
                 if (!recipes.Exists(o)) return false;
                 recipes.RenameRecipie(o, n);
                 return !recipes.Exists(o);
             },
         .namedIn = {QStringLiteral("Meal.Appetizer"), QStringLiteral("Meal.MainCourse"), QStringLiteral("Meal.SideDishOne"),
                     QStringLiteral("Meal.SideDishTwo"), QStringLiteral("Meal.SideDishThree"),
                     QStringLiteral("Meal.SideDishfour"), QStringLiteral("Meal.Desert"),
                     QStringLiteral("GuestServed.RecipeName")},
         .label = QStringLiteral("Recipe")},
        // The recipe-use history of the two names is one count.
        {.table = QStringLiteral("RecipieCategory"), .column = QStringLiteral("Name"), .joins = joins,
         .rowPerName = rowPerName,
         .taken = [](const QString& n) { return clsRecCategory().Exists(n); },
         .rename = [](const QString& o, const QString& n) { return clsRecCategory::Rename(o, n); },
         .label = QStringLiteral("Recipe category"),
         .countedIn = {{QStringLiteral("History"), QStringLiteral("Category"), QStringLiteral("TimesUsed")}}},
        // A special item list is the rows that share its name.
        {.table = QStringLiteral("MealItems"), .column = QStringLiteral("MealItemListName"), .joins = joins,
         .rowPerName = rowsOfOne, .label = QStringLiteral("Special item list")},
        // An aisle is known by its name in the aisle map alone; the list rows and the single
        // products placed in it name it too.
        {.table = QStringLiteral("IsleMap"), .column = QStringLiteral("Isle"), .joins = joins, .rowPerName = rowsOfOne,
         .taken = [](const QString& n) { return clsIsleMap::IsleNamed(n); },
         .namedIn = {QStringLiteral("ShopList.ShopIsle"), QStringLiteral("AlternateIsleMap.StoreIsle")},
         .label = QStringLiteral("Aisle")},
    };
}

QString TakenNamesText(const QList<modVerify::TakenName>& done) {
    QStringList apart, notKept;
    for (const modVerify::TakenName& t : done) {
        if (t.apart)
            apart << QStringLiteral(" \u2022 ") + t.label + QStringLiteral(" \"") + t.oldName + QStringLiteral("\" is now \"") +
                         t.newName + QLatin1Char('"');
        for (const QString& note : t.notKept) notKept << QStringLiteral(" \u2022 ") + note;
    }
    QStringList parts;
    if (!apart.isEmpty())
        parts << QStringLiteral("Some names were stored with blanks at their ends. Where the name without them "
                                "was already another's, the one stored with blanks keeps a name of its own:\r\n\r\n") +
                     apart.join(QStringLiteral("\r\n"));
    if (!notKept.isEmpty())
        parts << QStringLiteral("Two names joined into one could keep only one of these:\r\n\r\n") +
                     notKept.join(QStringLiteral("\r\n"));
    return parts.join(QStringLiteral("\r\n\r\n"));
}

QString FailureText(const QString& reason) {
    return QStringLiteral("Names stored with blanks at their ends could not be trimmed: ") + reason +
           QStringLiteral(".\r\n\r\nNothing was changed. The next start of the program tries again.");
}

QList<modVerify::TakenName> TakeTrimmedNames(const modVerify::PassProgress& progress) {
    // What the renames keep outside the file, put back where the pass is rolled back.
    clsRegistry& registry = modGlobals::Registry();
    const QString currentList = registry.CurrentShoppingList();
    const QString currentCookbook = modGlobals::CurrentCookbook;
    modVerify::NamePass pass = modVerify::TakeTrimmedNames(Kinds(), TakenNamesText, progress);
    // Each box once the file is let go.
    if (!pass.failure.isEmpty()) {
        if (registry.CurrentShoppingList() != currentList) registry.CurrentShoppingList(currentList);
        modGlobals::CurrentCookbook = currentCookbook;
        MsgBox(FailureText(pass.failure), vbOKOnly + vbExclamation, QStringLiteral("Trimmed Names"));
    }
    if (!pass.notice.isEmpty()) {
        MsgBox(pass.notice, vbOKOnly + vbInformation, QStringLiteral("Trimmed Names"));
        modVerify::NoticeShown(pass);
    }
    return pass.done;
}

}  // namespace modStartupNames
