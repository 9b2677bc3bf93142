#pragma once
// The reads of the recipe-coupon search: the chosen recipes with their ingredient lines, and
// the coupons whose product contains an ingredient's item text.
#include "clsCoupon.h"

#include <QString>
#include <QStringList>
#include <QVector>

namespace modRecipeCouponSearch {

struct Recipe {
    QString title;
    QStringList ingredients;  // fields 1-18, "" for an empty one
};

// The recipe query: every recipe, or the favourites; with the use-count limit, those used more
// often than a bound count ("?"); in title order.
QString RecipeQuery(bool favoritesOnly, bool limitUseCount);
QVector<Recipe> Recipes(bool favoritesOnly, bool limitUseCount, int minUseCount);
// The coupons (by ID) whose product contains the text ("%" and "_" plain). With days above 0,
// only those whose day falls from today to today plus the days ("Never" and texts that are no
// date left out).
QVector<clsCoupon::ListRow> CouponsFor(const QString& itemText, int days);

}  // namespace modRecipeCouponSearch
