#pragma once
// What the meal planner and the saved-meals browser read from the database, and the running
// shopping list's arithmetic. No widgets: the windows ask here and build their views.
#include <QString>
#include <QStringList>
#include <QVariant>
#include <vector>

namespace modMealPlanner {

// One recipe of a cookbook as the planner's recipe tree shows it. Course and Style are
// invalid where the row holds Null.
struct RecipeRow {
    qint64 id = 0;
    QString title;
    QVariant course;
    bool favorite = false;
    QVariant style;
};
// The recipes of the cookbook in table order; style is read only when asked for. Throws.
std::vector<RecipeRow> CookbookRecipes(const QString& cookbook, bool withStyle);

// The ingredient lines 1..18 of every recipe row with the title, in order, empty ones left
// out. Throws.
QStringList IngredientLines(const QString& title);

// Every guest's name in name order. Throws.
QStringList GuestNames();

// One row of table Meal as the browser lists it.
struct SavedMeal {
    qint64 id = 0;
    QString name;
    QString dates;
    QString meal;
    QString category;
    bool favorite = false;
    QVariant appetizer, mainCourse, sideDishOne, sideDishTwo, sideDishThree, desert;
};
// Every meal, or those of one category when category is not empty, ordered by day (undated
// ones first, then by ID). Throws.
std::vector<SavedMeal> SavedMeals(const QString& category);

// The running list's quantity rule: a quantity is read with the list's fraction reader (a
// text that is no number counts 0); the sum (add) or difference is written as a whole number
// with a fraction.
QString CombineQuantity(const QString& current, const QString& change, bool add);
// True when a running total written by CombineQuantity is zero.
bool IsZeroQuantity(const QString& total);

}  // namespace modMealPlanner
