/*
 * Runs one query that joins the recipe table Recipie to the drink table Recipies, and reads its
 * current row through typed getters. OpenCategory has to come first, because the getters ask for
 * the column aliases that its SELECT gives out.
 */
#include "clsDrinks.h"

#include "platform/data/ado.h"
#include "platform/base/vb.h"
#include "recipes/modStyle.h"

clsDrinks::clsDrinks() : RecordClass(QStringLiteral("Recipies")) {}

// The LEFT JOIN keeps recipes that have no drink row, with NULL in the d columns. The category
// travels as a bound pattern, and LikeEscapeClause has to follow the LIKE directly, before ORDER
// BY.
void clsDrinks::OpenCategory(const QString& category) {
    OpenDB(QStringLiteral("SELECT r.[ID] AS ID, r.[Title] AS Title, r.[Style] AS Style, r.[Favorite] AS Favorite, "
                          "d.[ID] AS DrinkID, d.[Glass] AS Glass, d.[Category] AS Category, d.[ServingTemp] AS ServingTemp, "
                          "d.[TempScale] AS TempScale, d.[Rating] AS Rating "
                          "FROM Recipie r LEFT JOIN Recipies d ON d.[ID] = r.[ID] WHERE r.[Style] LIKE ?") +
               modStyle::LikeEscapeClause + QStringLiteral(" ORDER BY r.[Title]"),
           ado::adOpenForwardOnly, ado::adLockReadOnly, {modStyle::ContainsPattern(category)});
}

int32_t clsDrinks::RecipeID() const { return int32_t(FieldLong(QStringLiteral("ID"))); }
QString clsDrinks::Title() const { return FieldTextOrEmpty(QStringLiteral("Title")); }
QString clsDrinks::Style() const { return FieldTextOrEmpty(QStringLiteral("Style")); }
// DrinkID is the joined d.[ID], so it is NULL exactly when no Recipies row shares the recipe's ID.
bool clsDrinks::HasDrinkRow() const { return !FieldIsNull(QStringLiteral("DrinkID")); }
QString clsDrinks::Glass() const { return FieldTextOrEmpty(QStringLiteral("Glass")); }
QString clsDrinks::Category() const { return FieldTextOrEmpty(QStringLiteral("Category")); }

// NULL is tested first, since vb::CInt raises Type mismatch on the empty text a NULL would become.
int16_t clsDrinks::ServingTemp() const {
    return FieldIsNull(QStringLiteral("ServingTemp")) ? 0 : vb::CInt(FieldTextOrEmpty(QStringLiteral("ServingTemp")));
}

int32_t clsDrinks::TempScale() const {
    return FieldIsNull(QStringLiteral("TempScale")) ? 0 : int32_t(FieldLong(QStringLiteral("TempScale")));
}

bool clsDrinks::Favorite() const { return FieldLong(QStringLiteral("Favorite")) != 0; }

int16_t clsDrinks::Rating() const {
    return FieldIsNull(QStringLiteral("Rating")) ? 0 : vb::CInt(FieldTextOrEmpty(QStringLiteral("Rating")));
}
