#include "modStartupNames.h"

#include "catalog/clsIsleMap.h"
#include "catalog/clsItemCategory.h"
#include "catalog/clsManufacturer.h"
#include "catalog/clsStore.h"
#include "lists/clsShopList.h"
#include "meals/clsMeal.h"
#include "meals/clsMealCategory.h"
#include "platform/data/errorreport.h"
#include "recipes/clsCookBook.h"
#include "recipes/clsRecCategory.h"

namespace modStartupNames {

using modVerify::NameKind;

QList<NameKind> Kinds() {
    const bool joins = true, apart = false, rowPerName = true, rowsOfOne = false;
    return {
        {QStringLiteral("ShopList"), QStringLiteral("Name"), joins, rowsOfOne,
         [](const QString& n) { return clsShopList().Exists(n); },
         [](const QString& o, const QString& n) { return clsShopList().RenameList(o, n); },
         {QStringLiteral("Coupons.OwnerList")}},
        {QStringLiteral("CookBook"), QStringLiteral("Name"), joins, rowPerName,
         [](const QString& n) { return clsCookBook().Exists(n); },
         [](const QString& o, const QString& n) {
             clsCookBook book;
             book.Rename(n, o);
             return !book.Exists(o);
         },
         {QStringLiteral("Recipie.CookbookName")}},
        {QStringLiteral("Store"), QStringLiteral("Name"), apart, rowPerName,
         [](const QString& n) { return clsStore().Exists(n); },
         [](const QString& o, const QString& n) { return clsStore().ChangeName(o, n); },
         {QStringLiteral("ShopList.Store"), QStringLiteral("Coupons.Store"), QStringLiteral("IsleMap.Store"),
          QStringLiteral("AlternateIsleMap.StoreName"), QStringLiteral("SpendHistory.ItemStore")}},
        {QStringLiteral("ItemCategory"), QStringLiteral("Name"), joins, rowPerName,
         [](const QString& n) { return clsItemCategory().Exists(n); },
         [](const QString& o, const QString& n) { return clsItemCategory().RenameCategory(o, n); },
         {QStringLiteral("Product.Category"), QStringLiteral("IsleMap.ItemCategory"), QStringLiteral("Coupons.Category"),
          QStringLiteral("ShopList.ItemStyle")}},
        {QStringLiteral("Manufacturer"), QStringLiteral("Name"), joins, rowPerName,
         [](const QString& n) { return clsManufacturer().Exists(n); },
         [](const QString& o, const QString& n) { return clsManufacturer().RenameManufacturer(o, n); },
         {QStringLiteral("Product.Manufacturer"), QStringLiteral("Coupons.Manufacturer"),
          QStringLiteral("ShopList.ItemManufacturer"), QStringLiteral("AlternateIsleMap.ItemManufacturer")}},
        {QStringLiteral("MealCategory"), QStringLiteral("Category"), joins, rowPerName,
         [](const QString& n) { return clsMealCategory().Exists(n); },
         [](const QString& o, const QString& n) { return clsMealCategory().Rename(o, n); },
         {QStringLiteral("Meal.Category")}},
        {QStringLiteral("Meal"), QStringLiteral("Name"), apart, rowsOfOne,
         [](const QString& n) { return clsMeal().Exists(n); },
         [](const QString& o, const QString& n) {
             // A plan is stored as one row per meal time: every row takes the name.
             clsMeal meal;
             bool renamed = false;
             while (meal.Exists(o) && meal.ChangeName(o, n)) renamed = true;
             return renamed;
         }},
        {QStringLiteral("RecipieCategory"), QStringLiteral("Name"), joins, rowPerName,
         [](const QString& n) { return clsRecCategory().Exists(n); },
         [](const QString& o, const QString& n) { return clsRecCategory::Rename(o, n); }},
        // An aisle is known by its name in the aisle map alone; the list rows and the single
        // products placed in it name it too.
        {QStringLiteral("IsleMap"), QStringLiteral("Isle"), joins, rowsOfOne,
         [](const QString& n) { return clsIsleMap::IsleNamed(n); }, nullptr,
         {QStringLiteral("ShopList.ShopIsle"), QStringLiteral("AlternateIsleMap.StoreIsle")}},
    };
}

QList<modVerify::TakenName> TakeTrimmedNames() {
    QList<modVerify::TakenName> done;
    for (const NameKind& kind : Kinds()) {
        try {
            done += modVerify::TakeTrimmedNames(kind);
        } catch (const std::exception& e) {
            ErrorReport::Show(e, QStringLiteral("StartupNames.TakeTrimmedNames"));
        }
    }
    return done;
}

}  // namespace modStartupNames
