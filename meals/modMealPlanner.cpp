#include "modMealPlanner.h"

#include "core/modConnection.h"
#include "lists/ListQuantity.h"
#include "platform/ado.h"

namespace modMealPlanner {

using modConnection::cn;

std::vector<RecipeRow> CookbookRecipes(const QString& cookbook, bool withStyle) {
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
        r.favorite = !fav.isNull() && fav.toLongLong() != 0;
        if (withStyle) r.style = rs.Fields(style);
        rows.push_back(std::move(r));
    }
    rs.Close();
    return rows;
}

QStringList IngredientLines(const QString& title) {
    ado::Recordset rs;
    rs.Open(QStringLiteral("SELECT * FROM [Recipie] WHERE [Title] = ?"), cn(), ado::adOpenForwardOnly,
            ado::adLockReadOnly, -1, {title});
    QStringList lines;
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
    ado::Recordset rs;
    rs.Open(sql, cn(), ado::adOpenForwardOnly, ado::adLockReadOnly, -1, params);
    std::vector<SavedMeal> meals;
    for (; !rs.isEOF(); rs.MoveNext()) {
        SavedMeal m;
        m.id = rs.Fields(QStringLiteral("ID")).toLongLong();
        m.name = rs.TextOrEmpty(QStringLiteral("Name"));
        m.dates = rs.TextOrEmpty(QStringLiteral("Dates"));
        m.meal = rs.TextOrEmpty(QStringLiteral("Meal"));
        m.category = rs.TextOrEmpty(QStringLiteral("Category"));
        const QVariant fav = rs.Fields(QStringLiteral("Favorite"));
        m.favorite = !fav.isNull() && fav.toLongLong() != 0;
        m.appetizer = rs.Fields(QStringLiteral("Appetizer"));
        m.mainCourse = rs.Fields(QStringLiteral("MainCourse"));
        m.sideDishOne = rs.Fields(QStringLiteral("SideDishOne"));
        m.sideDishTwo = rs.Fields(QStringLiteral("SideDishTwo"));
        m.sideDishThree = rs.Fields(QStringLiteral("SideDishThree"));
        m.desert = rs.Fields(QStringLiteral("Desert"));
        meals.push_back(std::move(m));
    }
    rs.Close();
    return meals;
}

namespace {
ListQuantity::Amount read(const QString& text) {
    return ListQuantity::ParseSigned(text).value_or(ListQuantity::Amount{});
}
}  // namespace

QString CombineQuantity(const QString& current, const QString& change, bool add) {
    const auto a = read(current), b = read(change);
    const auto r = add ? ListQuantity::Sum(a, b) : ListQuantity::Subtract(a, b);
    return ListQuantity::Format(r.value_or(a));
}

bool IsZeroQuantity(const QString& total) {
    const auto a = ListQuantity::ParseSigned(total);
    return a && a->num == 0;
}

}  // namespace modMealPlanner
