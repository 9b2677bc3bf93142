/*
 * Looks a pane's key up in the shared picture set, first as given, then under its alias.
 */
#include "modPaneIcons.h"

#include "modIcons.h"

#include <QHash>

namespace modPaneIcons {

QIcon Picture(const QString& key) {
    // The panes name some pictures differently from the suite's picture set.
    static const QHash<QString, QString> aliases = {
        {QStringLiteral("Recurring"), QStringLiteral("ShopListRecurring")},
        {QStringLiteral("Shoplist"), QStringLiteral("ShopList")},
        {QStringLiteral("RecipeCat"), QStringLiteral("RecipeStyle")},
        {QStringLiteral("Images"), QStringLiteral("Photo")},
        {QStringLiteral("IsleMap"), QStringLiteral("CourseMapping")},
        {QStringLiteral("Meals"), QStringLiteral("NewMeal")},
        {QStringLiteral("Coupon"), QStringLiteral("NewCoupon")},
        {QStringLiteral("ItemCategory"), QStringLiteral("MealCategory")},
    };
    // The set's own key wins: "Meals" turns into "NewMeal" only while the set holds no "Meals". A
    // key without an alias passes through unchanged, and gives a null icon.
    if (modIcons::HasPicture(key)) return modIcons::Picture(key);
    return modIcons::Picture(aliases.value(key, key));
}

}  // namespace modPaneIcons
