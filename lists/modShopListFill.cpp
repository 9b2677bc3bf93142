#include "modShopListFill.h"

#include "core/modConnection.h"
#include "platform/ado.h"

#include <QRegularExpression>
#include <algorithm>

namespace modShopListFill {

std::optional<QStringList> MealCourses(const QString& mealName) {
    ado::Recordset rs;
    rs.Open(QStringLiteral("SELECT [Appetizer],[MainCourse],[Desert],[SideDishOne],[SideDishTwo],[SideDishThree] "
                           "FROM Meal WHERE [Name] = ? ORDER BY [ID] LIMIT 1"),
            modConnection::cn(), ado::adOpenForwardOnly, ado::adLockReadOnly, -1, {mealName});
    if (rs.isEOF()) return std::nullopt;
    QStringList courses;
    for (const char* field : {"Appetizer", "MainCourse", "Desert", "SideDishOne", "SideDishTwo", "SideDishThree"})
        courses << rs.TextOrEmpty(QLatin1String(field));
    return courses;
}

QList<QStringList> RecipeIngredientLines(const QString& title) {
    ado::Recordset rs;
    rs.Open(QStringLiteral("SELECT * FROM Recipie WHERE [Title] = ? ORDER BY [ID]"), modConnection::cn(),
            ado::adOpenForwardOnly, ado::adLockReadOnly, -1, {title});
    // Every IngredientN column the table has, by number.
    static const QRegularExpression ingredient(QStringLiteral("^Ingredient(\\d+)$"),
                                               QRegularExpression::CaseInsensitiveOption);
    QList<QPair<int, QString>> columns;
    for (int i = 0; i < rs.FieldCount(); ++i) {
        const auto m = ingredient.match(rs.FieldName(i));
        if (m.hasMatch()) columns << qMakePair(m.captured(1).toInt(), rs.FieldName(i));
    }
    std::sort(columns.begin(), columns.end());
    QList<QStringList> recipes;
    for (; !rs.isEOF(); rs.MoveNext()) {
        QStringList lines;
        for (const auto& column : columns) lines << rs.TextOrEmpty(column.second);
        recipes << lines;
    }
    return recipes;
}

}  // namespace modShopListFill
