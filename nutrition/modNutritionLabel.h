#pragma once
// The arithmetic behind a nutrition label: running totals of the items an ingredient resolves
// to, the ingredient list, the servings count of a recipe and the per-serving texts. The chain
// that resolves one ingredient (exact item, ingredient map, then the resolver) never visits a
// name twice, so a map that points at itself or round in a circle ends with one question.
// A recipe's line counts its weight: the table's amounts are per 100 g. A line whose weight
// cannot be worked out ("salt to taste", "1 knob") adds nothing: it is marked in the ingredient
// list and counted, so the label can say how many lines its figures leave out.
#include "nutrition/modIngredientWeight.h"
#include "nutrition/modNutritionLookup.h"

#include <QSet>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <functional>

class NutritionLabelData {
public:
    // The label's totals, one per nutrient property (OtherCarbohydrates is never added to).
    enum Nutrient {
        Calcium, Calories, CaloriesFromFat, Cholesterol, DietaryFiber, Iron, Niacin, Potassium, Protein,
        Riboflavin, SaturatedFat, Sodium, Sugars, Thiamin, TotalCarbs, TotalFat, VitaminA, VitaminB12,
        VitaminB6, VitaminC, OtherCarbohydrates, NutrientCount
    };
    // Recipes keep this many ingredient fields.
    static constexpr int RecipeIngredientFields = 20;

    explicit NutritionLabelData(NutritionKeywordResolver* resolver = nullptr,
                                std::function<void(const QString&)> progress = {});

    // Cleared state: totals 0, no ingredients, servings 0, no serving size, flag lowered.
    void Clear();
    // Adds what one name resolves to, at the table's amounts (the label of a single item).
    void GetItemNutrition(const QString& name);
    // Adds one recipe line: what its item resolves to, weighed by quantity and measure; `note`
    // is the rest of the line ("whipped", "chopped"), which with the name picks the measure.
    void GetIngredientNutrition(const QString& quantity, const QString& measure, const QString& name,
                                const QString& note = QString());
    // Reads every recipe of this title: serving size, servings count, all ingredient fields.
    void GetRecipeNutrition(const QString& title);

    double total(Nutrient n) const { return m_totals[n]; }
    const QString& ingredients() const { return m_ingredients; }
    bool substitution() const { return m_substitution; }
    int servings() const { return m_servings; }
    bool hasServingSize() const { return m_hasServingSize; }
    const QString& servingSize() const { return m_servingSize; }
    // Recipe lines whose weight could not be worked out (they add nothing).
    int notCounted() const { return m_notCounted; }

    // The servings count a recipe's Servings text gives (0 when none).
    static int ServingsFromText(const QString& servings);
    // total / servings as the label writes it (up to 15 significant digits).
    static QString PerServing(double total, int servings);
    // Percent of a daily value: per-serving value / RDA * 100; "N/A" when the RDA setting is
    // empty, not a number, or rounds to 0.
    static QString PercentOfDailyValue(double total, int servings, const QString& rda);
    // What the ingredient list adds after an item whose amount was not counted.
    static QString NotCountedMark() { return QStringLiteral(" (amount not counted)"); }
    // What the label writes under its figures for so many such lines; "" for none.
    static QString NotCountedText(int lines);

private:
    struct Line {
        QString quantity;
        QString measure;
        QString words;
        bool uncounted = false;
    };
    void Lookup(const QString& name, Line* line, QSet<QString>& visited);
    bool AddExactRows(const QString& name, Line* line);

    NutritionKeywordResolver* m_resolver;
    std::function<void(const QString&)> m_progress;
    modIngredientWeight::Weigher m_weigher;
    std::array<double, NutrientCount> m_totals{};
    QString m_ingredients;
    bool m_substitution = false;
    int m_servings = 0;
    bool m_hasServingSize = false;
    QString m_servingSize;
    int m_notCounted = 0;
};
