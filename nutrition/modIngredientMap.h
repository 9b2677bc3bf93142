#pragma once
// The ingredient map: which nutrient item (Nutrition.Item) stands for an ingredient name as
// recipes write it, remembered once and for all in table IngredientMap.
#include <QString>

namespace modIngredientMap {
// The nutrient item mapped to the ingredient (compared as passed, untrimmed), or "" when the
// map has none; with several rows the first the query returns.
QString GetNutritionItem(const QString& ingredient);
// Stores the pair, both names trimmed, unless it is stored already.
void SetIngredientMap(const QString& ingredient, const QString& nutritionItem);
// True when the pair (both names trimmed) is stored.
bool MappingExists(const QString& ingredient, const QString& nutritionItem);
}  // namespace modIngredientMap
