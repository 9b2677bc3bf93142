#pragma once
// The rows the meal dialogs list: saved meal names, meal rows, and the foods of the nutrient
// table. Each read throws on a failure; the asking window reports it under its own label.
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

namespace modMealLists {

struct MealRow {
    QString name;
    QString meal;
    QString category;
};

// Each meal name once (letter case does not count), with the meal time and category of its
// first row, in table order. Rows read before a failure reach add before it is thrown.
void SavedMealNames(const std::function<void(const MealRow&)>& add);
// Every meal row (a meal stored for several meal times comes once per row), in table order.
void MealRows(const std::function<void(const MealRow&)>& add);
// Every category name once (letter case does not count), in table order.
QStringList CategoryNames();
// Every food of the nutrient table, ascending.
QStringList FoodNames();
// The size text (first gram-weight description) of a food; false when there is no such food.
bool FoodSize(const QString& item, QString& size);
// Whether the nutrient table has a food of that name.
bool FoodKnown(const QString& item);

}  // namespace modMealLists
