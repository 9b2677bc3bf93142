/*
 * Inserts rows through the shared modConnection connection, which nothing here opens, and reads
 * single values back with Scalar(). Values are bound as parameters, while column names go into the
 * SQL text itself. Adding a recipe or a meal hands back the new row's ID; mealField() finds its
 * row by that ID, recipeField() by title.
 */
#include "tests/support/recipefixture.h"

namespace fixture {

namespace {
using modConnection::cn;
}

qint64 addRecipe(const Recipe& r) {
    QStringList cols{QStringLiteral("Title"), QStringLiteral("Style"), QStringLiteral("CookbookName"),
                     QStringLiteral("Favorite"), QStringLiteral("TimesUsed"), QStringLiteral("Instructions"),
                     QStringLiteral("Course"), QStringLiteral("PrepTime"), QStringLiteral("Servings")};
    // Same order as cols: each value is bound to the column at its own position.
    QVariantList values{r.title,     r.style,        r.cookbook, r.favorite, r.timesUsed,
                        r.instructions, r.course, r.prepTime, r.servings};
    for (int i = 0; i < r.ingredients.size(); ++i) {
        // A gap keeps its number: {"flour", "", "salt"} fills Ingredient1 and Ingredient3 and
        // leaves Ingredient2 out of the INSERT.
        if (r.ingredients.at(i).isEmpty()) continue;
        cols << QStringLiteral("Ingredient%1").arg(i + 1);
        values << r.ingredients.at(i);
    }
    QStringList marks;
    for (int i = 0; i < cols.size(); ++i) marks << QStringLiteral("?");
    cn().Execute(ado::Write::Import, QStringLiteral("INSERT INTO Recipie (%1) VALUES (%2)").arg(cols.join(','), marks.join(',')), values);
    return cn().LastInsertId();
}

QVariant recipeField(const QString& title, const QString& field) {
    // BINARY makes the title match exactly, case included, and the lowest ID wins among equal
    // titles.
    return cn().Scalar(QStringLiteral("SELECT [%1] FROM Recipie WHERE Title = ? COLLATE BINARY ORDER BY ID LIMIT 1").arg(field),
                       {title});
}

// A result that does not convert to a number counts as 0.
int count(const QString& sql, const QVariantList& params) { return cn().Scalar(sql, params).toInt(); }

qint64 addMeal(const Meal& m) {
    // An unset string becomes NULL in the row, while an empty one that is not null stays a string.
    auto orNull = [](const QString& s) { return s.isNull() ? QVariant() : QVariant(s); };
    cn().Execute(ado::Write::Import, QStringLiteral("INSERT INTO Meal (Name, Appetizer, MainCourse, Desert, SideDishOne, SideDishTwo, "
                                "SideDishThree, SideDishfour) VALUES (?,?,?,?,?,?,?,?)"),
                 {orNull(m.name), orNull(m.appetizer), orNull(m.mainCourse), orNull(m.desert), orNull(m.side1),
                  orNull(m.side2), orNull(m.side3), orNull(m.side4)});
    return cn().LastInsertId();
}

QVariant mealField(qint64 id, const QString& field) {
    return cn().Scalar(QStringLiteral("SELECT [%1] FROM Meal WHERE ID = ?").arg(field), {id});
}

void addGuestServed(const QString& guest, const QString& recipe) {
    cn().Execute(ado::Write::Import, QStringLiteral("INSERT INTO GuestServed (GuestName, RecipeName) VALUES (?, ?)"), {guest, recipe});
}

void addHistory(const QString& category, const QVariant& timesUsed) {
    cn().Execute(ado::Write::Import, QStringLiteral("INSERT INTO History (Category, TimesUsed) VALUES (?, ?)"), {category, timesUsed});
}

}  // namespace fixture
