/*
 * Answers the meal planner's queries as plain rows and texts, and does the arithmetic of its
 * running shopping list. Each query copies what it reads into its own list, so the result does not
 * depend on an open cursor. CombineQuantity takes and returns text, so a total it wrote can be
 * passed back as the next current value, and IsZeroQuantity then tells when that total has run
 * down to nothing.
 */
#include "modMealPlanner.h"

#include "core/modConnection.h"
#include "core/ListQuantity.h"
#include "platform/data/ado.h"
#include "platform/data/adorows.h"
#include "platform/base/vb.h"
#include "recipes/clsRecipies.h"

namespace modMealPlanner {

using modConnection::cn;

std::vector<RecipeRow> CookbookRecipes(const QString& cookbook, bool withStyle) {
    // This flag also guards the read of Style in the loop below. The two must stay in step, since
    // the shorter query has no such column.
    const QString sql = withStyle
                            ? QStringLiteral("SELECT [Title],[Course],[CookBookName],[Favorite],[ID],[Style] FROM Recipie "
                                             "WHERE [CookBookName] = ?")
                            : QStringLiteral("SELECT [Title],[Course],[CookBookName],[Favorite],[ID] FROM Recipie "
                                             "WHERE [CookBookName] = ?");
    ado::Recordset rs;
    rs.Open(sql, cn(), ado::adOpenForwardOnly, ado::adLockReadOnly, -1, {cookbook});
    std::vector<RecipeRow> rows;
    const QString title = QStringLiteral("Title"), course = QStringLiteral("Course"),
                  favorite = QStringLiteral("Favorite"), id = QStringLiteral("ID"), style = QStringLiteral("Style");
    for (; !rs.isEOF(); rs.MoveNext()) {
        RecipeRow r;
        r.id = rs.Fields(id).toLongLong();
        r.title = rs.TextOrEmpty(title);
        r.course = rs.Fields(course);
        const QVariant fav = rs.Fields(favorite);
        // Any number but 0 marks a favorite, so 1 and -1 both do; Null counts as not a favorite.
        r.favorite = !fav.isNull() && fav.toLongLong() != 0;
        if (withStyle) r.style = rs.Fields(style);
        rows.push_back(std::move(r));
    }
    rs.Close();
    return rows;
}

QStringList IngredientLines(const QString& title) {
    ado::Recordset rs;
    // A meal's course may be an older meal's cut title: it names the recipe it was cut from.
    rs.Open(QStringLiteral("SELECT * FROM [Recipie] WHERE [Title] = ?"), cn(), ado::adOpenForwardOnly,
            ado::adLockReadOnly, -1, {clsRecipies::MealCourseTitle(title)});
    QStringList lines;
    // Several recipes may share the title. Their lines then follow one another, and a line that
    // stands in two of them comes twice.
    for (; !rs.isEOF(); rs.MoveNext()) {
        for (int n = 1; n <= 18; ++n) {
            const QString line = rs.TextOrEmpty(QStringLiteral("Ingredient") + QString::number(n));
            if (!line.isEmpty()) lines << line;
        }
    }
    rs.Close();
    return lines;
}

QStringList GuestNames() {
    ado::Recordset rs;
    rs.Open(QStringLiteral("SELECT * FROM Guests ORDER BY [GuestName]"), cn(), ado::adOpenForwardOnly,
            ado::adLockReadOnly);
    QStringList names;
    for (; !rs.isEOF(); rs.MoveNext()) names << rs.TextOrEmpty(QStringLiteral("GuestName"));
    rs.Close();
    return names;
}

std::vector<SavedMeal> SavedMeals(const QString& category) {
    QString sql = QStringLiteral(
        "SELECT [ID],[Name],[Dates],[Meal],[Category],[Favorite],[Appetizer],[MainCourse],[SideDishOne],[SideDishTwo],"
        "[SideDishThree],[Desert] FROM Meal");
    QVariantList params;
    if (!category.isEmpty()) {
        sql += QStringLiteral(" WHERE [Category] = ?");
        params << category;
    }
    // Dates holds ISO days, so their text order is their date order; empty ones come first.
    sql += QStringLiteral(" ORDER BY [Dates], [ID]");
    // Read row by row: tens of thousands of meals need no second copy in a recordset.
    std::vector<SavedMeal> meals;
    ado::ForEachRow(cn(), sql, params, [&meals](const QVariantList& r) {
        // The indexes follow the SELECT list above: r[0] is ID, r[5] is Favorite and r[6] to r[11]
        // are the six courses. A column added or moved there shifts the numbers here.
        SavedMeal m;
        m.id = r[0].toLongLong();
        m.name = vb::TextOrEmpty(r[1]);
        m.dates = vb::TextOrEmpty(r[2]);
        m.meal = vb::TextOrEmpty(r[3]);
        m.category = vb::TextOrEmpty(r[4]);
        m.favorite = !r[5].isNull() && r[5].toLongLong() != 0;
        // The courses stay variants, so a reader can still tell Null from an empty text.
        m.appetizer = r[6];
        m.mainCourse = r[7];
        m.sideDishOne = r[8];
        m.sideDishTwo = r[9];
        m.sideDishThree = r[10];
        m.desert = r[11];
        meals.push_back(std::move(m));
        return true;
    });
    return meals;
}

namespace {
ListQuantity::Amount read(const QString& text) {
    return ListQuantity::ParseSigned(text).value_or(ListQuantity::Amount{});
}
}  // namespace

QString CombineQuantity(const QString& current, const QString& change, bool add) {
    // For example, a current "1 1/2" and a change of "3/4" give 2 1/4 when added and 3/4 when
    // subtracted. An unreadable change counts 0 and leaves the amount as it was.
    const auto a = read(current), b = read(change);
    const auto r = add ? ListQuantity::Sum(a, b) : ListQuantity::Subtract(a, b);
    // If the sum or difference yields no value, the current amount is written back instead, so the
    // running total is not lost.
    return ListQuantity::Format(r.value_or(a));
}

bool IsZeroQuantity(const QString& total) {
    // The numerator alone decides, whatever the denominator. A text that does not parse is not
    // zero here, although CombineQuantity counts it as 0.
    const auto a = ListQuantity::ParseSigned(total);
    return a && a->num == 0;
}

}  // namespace modMealPlanner
