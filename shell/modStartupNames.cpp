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
#include "recipes/RecipeEntry.h"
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
        // A recurring list is the rows that carry its title; " " marks a recipe's rows, no title.
        {.table = QStringLiteral("ShopList"), .column = QStringLiteral("Recurring"), .joins = joins, .rowPerName = rowsOfOne,
         .label = QStringLiteral("Recurring list")},
        {.table = QStringLiteral("CookBook"), .column = QStringLiteral("Name"), .joins = joins, .rowPerName = rowPerName,
         .taken = [](const QString& n) { return clsCookBook().Exists(n); },
         .rename =
             [](const QString& o, const QString& n) {
                 // The rename takes one row: a name stored twice takes it for each.
                 clsCookBook book;
                 bool renamed = false;
                 while (book.Exists(o) && book.Rename(n, o)) renamed = true;
                 return renamed && !book.Exists(o);
             },
         .namedIn = {QStringLiteral("Recipie.CookbookName")},
         .label = QStringLiteral("Cookbook"),
         // "None" is a specialty of its own: an ordinary cookbook, listed with All Cookbooks.
         .kept = {{QStringLiteral("Specialty"), QStringLiteral("specialty")}}},
        {.table = QStringLiteral("Store"), .column = QStringLiteral("Name"), .joins = apart, .rowPerName = rowPerName,
         .taken = [](const QString& n) { return clsStore().Exists(n); },
         .rename = [](const QString& o, const QString& n) { return clsStore().ChangeName(o, n); },
         .namedIn = {QStringLiteral("ShopList.Store"), QStringLiteral("Coupons.Store"), QStringLiteral("IsleMap.Store"),
                     QStringLiteral("AlternateIsleMap.StoreName"), QStringLiteral("SpendHistory.ItemStore")},
         .label = QStringLiteral("Store")},
        // The user's own rename leaves the aisle maps; the start-up join takes them along, and
        // where a store has an aisle for both spellings, it keeps the one of the name joined into
        // and tells the other (Things: one aisle a store's item category).
        {.table = QStringLiteral("ItemCategory"), .column = QStringLiteral("Name"), .joins = joins, .rowPerName = rowPerName,
         .taken = [](const QString& n) { return clsItemCategory().Exists(n); },
         .rename = [](const QString& o, const QString& n) { return clsItemCategory().RenameCategory(o, n); },
         .namedIn = {QStringLiteral("Product.Category"), QStringLiteral("IsleMap.ItemCategory"),
                     QStringLiteral("Coupons.Category"), QStringLiteral("ShopList.ItemStyle")},
         .label = QStringLiteral("Item category")},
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
         .kept = {{QStringLiteral("UPC_Number"), QStringLiteral("UPC number")}}},
        {.table = QStringLiteral("ItemSize"), .column = QStringLiteral("Name"), .joins = joins, .rowPerName = rowPerName,
         .taken = [](const QString& n) { return clsSize().Exists(n); },
         .namedIn = {QStringLiteral("Product.Size"), QStringLiteral("Coupons.Size"), QStringLiteral("ShopList.ItemSize")},
         .label = QStringLiteral("Size"),
         .kept = {{QStringLiteral("Abbreviation"), QStringLiteral("abbreviation")}}},
        {.table = QStringLiteral("MealCategory"), .column = QStringLiteral("Category"), .joins = joins,
         .rowPerName = rowPerName,
         .taken = [](const QString& n) { return clsMealCategory().Exists(n); },
         .rename = [](const QString& o, const QString& n) { return clsMealCategory().Rename(o, n); },
         .namedIn = {QStringLiteral("Meal.Category")},
         .label = QStringLiteral("Meal category")},
        // The planner lists guests by name alone and what was served to a guest names her by
        // name: one guest a name, keeping her own address and comment.
        {.table = QStringLiteral("Guests"), .column = QStringLiteral("GuestName"), .joins = joins, .rowPerName = rowPerName,
         .namedIn = {QStringLiteral("GuestServed.GuestName")},
         .label = QStringLiteral("Guest"),
         .kept = {{QStringLiteral("GuestEmail"), QStringLiteral("e-mail address")},
                  {QStringLiteral("GuestComment"), QStringLiteral("comment")}}},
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
         .label = QStringLiteral("Meal"),
         .maxLength = 80},  // as a planned meal's name is stored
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
         .label = QStringLiteral("Recipe"),
         .listedIn = {QStringLiteral("ShopList.ItemSource")},
         .maxLength = RecipeEntry::MaxTitleLength},
        // The recipe-use history of the two names is one count. A category maps to one course: the
        // name joined into keeps its own, the other's is told.
        {.table = QStringLiteral("RecipieCategory"), .column = QStringLiteral("Name"), .joins = joins,
         .rowPerName = rowPerName,
         .taken = [](const QString& n) { return clsRecCategory().Exists(n); },
         .rename = [](const QString& o, const QString& n) { return clsRecCategory::Rename(o, n); },
         .namedIn = {QStringLiteral("Course.Category")},
         .label = QStringLiteral("Recipe category"),
         .keyedIn = {{QStringLiteral("Course"), QStringLiteral("Category"), {}}},
         .countedIn = {{QStringLiteral("History"), QStringLiteral("Category"), QStringLiteral("TimesUsed")}},
         .kept = {{QStringLiteral("Course"), QStringLiteral("course"), QStringLiteral("Course"), QStringLiteral("Category")}},
         .commaListedIn = {QStringLiteral("Recipie.Style")}},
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

QList<modVerify::RowsOfThings> Things() {
    using Kept = NameKind::Kept;
    return {
        // A product is its manufacturer, name and size; its purchases follow the row that stays.
        {.table = QStringLiteral("Product"),
         .identity = {QStringLiteral("Manufacturer"), QStringLiteral("Name"), QStringLiteral("Size")},
         .label = QStringLiteral("Product"),
         .kept = {Kept{QStringLiteral("Category"), QStringLiteral("category")},
                  Kept{QStringLiteral("Cost"), QStringLiteral("cost")},
                  Kept{QStringLiteral("lookout"), QStringLiteral("lookout mark")},
                  Kept{QStringLiteral("LastPurchasedDate"), QStringLiteral("last purchase date")},
                  Kept{QStringLiteral("lastpurchasedquantity"), QStringLiteral("last purchased quantity")},
                  Kept{QStringLiteral("Barcode"), QStringLiteral("barcode")},
                  Kept{QStringLiteral("UPC_Family"), QStringLiteral("UPC family")}},
         .counts = {QStringLiteral("TimesPurchased")},
         .id = QStringLiteral("ID"),
         .idIn = {QStringLiteral("SpendHistory.ItemID")}},
        {.table = QStringLiteral("IngredientSubstitution"),
         .identity = {QStringLiteral("RecipeIngredient"), QStringLiteral("SubstituteIngredient")},
         .label = QStringLiteral("Substitution")},
        {.table = QStringLiteral("IngredientMap"),
         .identity = {QStringLiteral("RecipeIngredient"), QStringLiteral("NutritionItemName")},
         .label = QStringLiteral("Ingredient match")},
        // A special item list holds a food once.
        {.table = QStringLiteral("MealItems"),
         .identity = {QStringLiteral("MealItemListName"), QStringLiteral("MealItemName")},
         .label = QStringLiteral("Special item list and food"),
         .kept = {Kept{QStringLiteral("MealItemQuantity"), QStringLiteral("quantity")}}},
        // One course a recipe category, one aisle a store's item category or single product.
        {.table = QStringLiteral("Course"),
         .identity = {QStringLiteral("Category")},
         .label = QStringLiteral("Recipe category"),
         .kept = {Kept{QStringLiteral("Course"), QStringLiteral("course")}}},
        {.table = QStringLiteral("IsleMap"),
         .identity = {QStringLiteral("Store"), QStringLiteral("ItemCategory")},
         .label = QStringLiteral("Store and item category"),
         .kept = {Kept{QStringLiteral("Isle"), QStringLiteral("aisle")}}},
        {.table = QStringLiteral("AlternateIsleMap"),
         .identity = {QStringLiteral("StoreName"), QStringLiteral("ItemName"), QStringLiteral("ItemManufacturer")},
         .label = QStringLiteral("Store and single product"),
         .kept = {Kept{QStringLiteral("StoreIsle"), QStringLiteral("aisle")}}},
    };
}

QString TakenNamesText(const QList<modVerify::TakenName>& done) {
    QStringList apart, inCase, joined, notKept;
    for (const modVerify::TakenName& t : done) {
        const QString taken = QStringLiteral(" \u2022 ") + t.label + QLatin1Char(' ') + modVerify::SpellingShown(t.oldName) +
                              QStringLiteral(" is now ") + (t.joined ? QStringLiteral("one with \"") : QStringLiteral("\"")) +
                              t.newName + QLatin1Char('"');
        if (t.letterCase)
            inCase << taken;
        else if (t.apart)
            apart << taken;
        else if (t.joined && !t.thing)  // rows of things made one are told where a value was not kept
            joined << taken;
        for (const QString& note : t.notKept) notKept << QStringLiteral(" \u2022 ") + note;
    }
    QStringList parts;
    if (!apart.isEmpty())
        parts << QStringLiteral("Some names were stored with blanks at their ends. Where the name without them "
                                "was already another's, the one stored with blanks keeps a name of its own:\r\n\r\n") +
                     apart.join(QStringLiteral("\r\n"));
    // Two rows the user saw as two (two makers in the coupon tree) become one: said, even where
    // nothing was lost.
    if (!inCase.isEmpty())
        parts << QStringLiteral("Some names were stored more than once, differing in the case of their letters alone, "
                                "which makes them one name. Each is now stored once, or, where the two were different "
                                "things, the later one has a name of its own:\r\n\r\n") +
                     inCase.join(QStringLiteral("\r\n"));
    // Blanks at the ends alone, or with another letter case: two the user saw as two are one.
    if (!joined.isEmpty())
        parts << QStringLiteral("Some names were stored again with blanks at their ends, which makes them one name with "
                                "the name stored without them. Each is now stored once, with everything filed under "
                                "either:\r\n\r\n") +
                     joined.join(QStringLiteral("\r\n"));
    if (!notKept.isEmpty())
        parts << QStringLiteral("Where two became one, only one of these could be kept:\r\n\r\n") +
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
    modVerify::NamePass pass = modVerify::TakeTrimmedNames(Kinds(), Things(), TakenNamesText, progress);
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
