#pragma once
// What the nutrient lookups need from whoever can answer for an ingredient that matches no
// item: the unresolved-ingredient dialog in the program, a script in tests.
#include <QString>

class NutritionKeywordResolver {
public:
    virtual ~NutritionKeywordResolver() = default;
    // The text to look up next for a name that matched nothing: an item name, a keyword, or
    // "" when the ingredient is to be left out.
    virtual QString AskNutritionKeyword(const QString& name) = 0;
};
