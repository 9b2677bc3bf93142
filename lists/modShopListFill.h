#pragma once
// What the list editor imports in bulk: the recipes of a planned meal and the ingredient lines
// of recipes. Every read lets a failure reach the caller, whose report names the import.
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace modShopListFill {

// The course titles of every meal time of the meal of that name (the planner saves one row per
// meal time), in the order they are imported: meal time by meal time as saved, within each the
// appetizer, main course, dessert and the three side dishes ("" for an empty course); none when
// no meal has the name.
std::optional<QStringList> MealCourses(const QString& mealName);

// The ingredient lines of every recipe with exactly that title, in table order: for each recipe
// every Ingredient column the table has, in number order ("" for an empty one).
QList<QStringList> RecipeIngredientLines(const QString& title);

// Puts the recipe's ingredient lines 1..18 on the shopping list, counts its categories into
// History and raises the recipe's use count. A list name that reads as a date is rewritten as
// "dddd, mmm d yyyy" and given back through listName.
void GenerateList(const QString& title, QString& listName);

}  // namespace modShopListFill
