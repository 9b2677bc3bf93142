/*
 * Runs the two database reads behind a search for coupons that suit recipes. One call loads the
 * recipes with their ingredient texts; the other takes a single item text and returns the matching
 * coupon rows, so a caller goes from the first result to the second. Both open a forward-only,
 * read-only recordset on the shared connection and copy the rows out before returning.
 */
#include "modRecipeCouponSearch.h"

#include "core/modConnection.h"
#include "core/modVerify.h"
#include "platform/data/ado.h"
#include "platform/base/vb.h"

#include <QDate>

namespace modRecipeCouponSearch {

// The "?" is in the text only with limitUseCount, so whoever opens the query must bind one value
// in that case and none otherwise. With both flags it reads WHERE [Favorite] = 1 AND [TimesUsed] >
// ?, and a bound 3 selects recipes used 4 times or more.
QString RecipeQuery(bool favoritesOnly, bool limitUseCount) {
    QString sql = QStringLiteral("SELECT * FROM Recipie");
    if (favoritesOnly) sql += QStringLiteral(" WHERE [Favorite] = 1");
    if (limitUseCount)
        sql += (favoritesOnly ? QStringLiteral(" AND") : QStringLiteral(" WHERE")) + QStringLiteral(" [TimesUsed] > ?");
    return sql + QStringLiteral(" ORDER BY [Title]");
}

QVector<Recipe> Recipes(bool favoritesOnly, bool limitUseCount, int minUseCount) {
    QVector<Recipe> recipes;
    ado::Recordset rs;
    rs.Open(RecipeQuery(favoritesOnly, limitUseCount), modConnection::cn(), ado::adOpenForwardOnly, ado::adLockReadOnly,
            -1, limitUseCount ? QVariantList{minUseCount} : QVariantList{});
    for (; !rs.isEOF(); rs.MoveNext()) {
        Recipe recipe;
        recipe.title = rs.TextOrEmpty(QStringLiteral("Title"));
        // The list gets 18 entries whatever the table holds, so Ingredient5 is found at index 4
        // even when earlier fields are empty or a column is absent.
        for (int i = 1; i <= 18; ++i) {
            const QString field = QStringLiteral("Ingredient") + QString::number(i);
            recipe.ingredients << (rs.HasField(field) ? rs.TextOrEmpty(field) : QString());
        }
        recipes.push_back(recipe);
    }
    return recipes;
}

QVector<clsCoupon::ListRow> CouponsFor(const QString& itemText, int days) {
    QVector<clsCoupon::ListRow> rows;
    ado::Recordset rs;
    // The C++ literal '\\' reaches the database as a single backslash, the escape character
    // declared for the pattern bound below.
    rs.Open(QStringLiteral("SELECT * FROM Coupons WHERE [Product] LIKE ? ESCAPE '\\' ORDER BY [ID]"), modConnection::cn(),
            ado::adOpenForwardOnly, ado::adLockReadOnly, -1,
            {QStringLiteral("%") + modVerify::LikeLiteral(itemText) + QStringLiteral("%")});
    // Read once, so that all rows are measured against the same day even if midnight passes during
    // the loop.
    const QDate today = QDate::currentDate();
    for (; !rs.isEOF(); rs.MoveNext()) {
        const auto text = [&](const char* field) { return rs.TextOrEmpty(QLatin1String(field)); };
        clsCoupon::ListRow row{rs.Long(QStringLiteral("ID")), text("Manufacturer"), text("Product"), text("Size"),
                               text("Value"), text("DiscountDouble"), text("Expiration"), text("Quantity"),
                               text("Category"), text("Store"), text("Comments")};
        // Both ends count: with days 7 on 5 January, coupons of 5 to 12 January stay, those of the
        // 4th and 13th go. With days 0 or less the test is skipped and expired or undated coupons
        // are listed too.
        if (days > 0) {
            const QDate day = vb::ParseDate(row.expiration);
            if (row.expiration == QLatin1String("Never") || !day.isValid() || day < today || day > today.addDays(days))
                continue;
        }
        rows.push_back(row);
    }
    return rows;
}

}  // namespace modRecipeCouponSearch
