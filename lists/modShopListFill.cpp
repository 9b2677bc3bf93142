#include "modShopListFill.h"

#include "core/modConnection.h"
#include "platform/ado.h"
#include "recipes/modIngredient.h"

namespace modShopListFill {

std::optional<QStringList> MealCourses(const QString& mealName) {
    ado::Recordset rs;
    rs.Open(QStringLiteral("SELECT [Appetizer],[MainCourse],[Desert],[SideDishOne],[SideDishTwo],[SideDishThree] "
                           "FROM Meal WHERE [Name] = ? ORDER BY [ID]"),
            modConnection::cn(), ado::adOpenForwardOnly, ado::adLockReadOnly, -1, {mealName});
    if (rs.isEOF()) return std::nullopt;
    QStringList courses;
    for (; !rs.isEOF(); rs.MoveNext())
        for (const char* field : {"Appetizer", "MainCourse", "Desert", "SideDishOne", "SideDishTwo", "SideDishThree"})
            courses << rs.TextOrEmpty(QLatin1String(field));
    return courses;
}

QList<QStringList> RecipeIngredientLines(const QString& title) {
    ado::Recordset rs;
    rs.Open(QStringLiteral("SELECT * FROM Recipie WHERE [Title] = ? ORDER BY [ID]"), modConnection::cn(),
            ado::adOpenForwardOnly, ado::adLockReadOnly, -1, {title});
    QList<QStringList> recipes;
    for (; !rs.isEOF(); rs.MoveNext()) {
        QStringList lines;
        for (int n = 1; n <= modIngredient::StoredLines; ++n) lines << rs.TextOrEmpty(modIngredient::FieldName(n));
        recipes << lines;
    }
    return recipes;
}

}  // namespace modShopListFill
