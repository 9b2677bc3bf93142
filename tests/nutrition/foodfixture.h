/*
 * Fills the nutrition tables through the shared connection of modConnection::cn(), which has to be
 * open, with its tables made, before a helper here runs. addFood, mapIngredient and addRecipe each
 * insert one row; addBakingItems and addVegetableItems pass their foods through a local lambda to
 * addMeasuredFood, which ends in addFood. Nothing here looks for rows already present, so calling
 * a helper twice sends the same inserts again. The food names are constants, so a test can name
 * the very text stored in Item.
 */
#pragma once
// Small nutrient-table fixtures: a food is a name and the columns the test cares about.
#include "core/modConnection.h"
#include "platform/data/database.h"

#include <QStringList>
#include <QVariantMap>

namespace foodfixture {
// The map's keys go into the SQL text as column names while its values are bound, so a key has to
// be a column of Nutrition, and a value may hold quotes. A map with Calories 364 gives INSERT INTO
// Nutrition (Item,Calories) VALUES (?,?). Columns not in the map are left to the table's defaults.
inline void addFood(const QString& item, const QVariantMap& values = {}) {
    QStringList columns{QStringLiteral("Item")};
    QStringList marks{QStringLiteral("?")};
    QVariantList params{item};
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        columns << it.key();
        marks << QStringLiteral("?");
        params << it.value();
    }
    modConnection::cn().Execute(ado::Write::Import, QStringLiteral("INSERT INTO Nutrition (%1) VALUES (%2)")
                                    .arg(columns.join(QLatin1Char(',')), marks.join(QLatin1Char(','))),
                                params);
}
inline void mapIngredient(const QString& ingredient, const QString& item) {
    modConnection::cn().Execute(ado::Write::Import, 
        QStringLiteral("INSERT INTO IngredientMap (RecipeIngredient, NutritionItemName) VALUES (?, ?)"), {ingredient, item});
}
inline int mapRows() { return modConnection::cn().Scalar(QStringLiteral("SELECT COUNT(*) FROM IngredientMap")).toInt(); }
// A recipe whose ingredient fields hold the given item names (quantity "1", measure "cup").
inline void addRecipe(const QString& title, const QString& servings, const QStringList& items) {
    QStringList columns{QStringLiteral("Title"), QStringLiteral("Servings")};
    QStringList marks{QStringLiteral("?"), QStringLiteral("?")};
    QVariantList params{title, servings};
    // Fields count from 1, so items.at(0) goes to Ingredient1. An empty item keeps its number:
    // Flour, an empty text and Egg fill Ingredient1 and Ingredient3 and bind a null QString to
    // Ingredient2. The list can be no longer than the table has Ingredient columns.
    for (int i = 0; i < items.size(); ++i) {
        columns << QStringLiteral("Ingredient%1").arg(i + 1);
        marks << QStringLiteral("?");
        // No format call runs over this text, so both percent signs of each pair are stored:
        // 1%%cup%%SALT, TABLE.
        params << (items.at(i).isEmpty() ? QString() : QStringLiteral("1%%cup%%") + items.at(i));
    }
    modConnection::cn().Execute(ado::Write::Import, QStringLiteral("INSERT INTO Recipie (%1) VALUES (%2)")
                                    .arg(columns.join(QLatin1Char(',')), marks.join(QLatin1Char(','))),
                                params);
}
// The kitchen measures and conversion chart a new program database starts with.
inline void layInMeasures() { modConnection::cn().Execute(ado::Write::Import, Database::MeasuresSql()); }
// Four baking items with their USDA SR28 values per 100 g and household measures.
inline const char* Flour = "WHEAT FLR, WHITE, ALL-PURPOSE, ENR, BLEACHED";
inline const char* Sugar = "SUGARS, GRANULATED";
inline const char* Egg = "EGG, WHL, RAW, FRSH";
inline const char* Butter = "BUTTER, WITH SALT";
// A food with its two household measures (an empty second one as Null).
inline void addMeasuredFood(const char* item, QVariantMap values, double weight1, const char* measure1,
                            const QVariant& weight2, const QVariant& measure2) {
    // The map is the caller's by copy, so these inserts stay local; a weight or measure already in
    // it is overwritten.
    values.insert(QStringLiteral("Gram_Weight_1"), weight1);
    values.insert(QStringLiteral("Gram_Weight_1_Description"), QString::fromUtf8(measure1));
    values.insert(QStringLiteral("Gram_Weight_2"), weight2);
    values.insert(QStringLiteral("Gram_Weight_2_Description"), measure2);
    // The name is read as Latin-1 but measure1 as UTF-8, so item names have to stay ASCII to be
    // stored as written.
    addFood(QLatin1String(item), values);
}
inline void addBakingItems() {
    // Thirteen doubles in a row go by position alone, so a swapped pair still compiles and stores
    // wrong nutrients.
    auto food = [](const char* item, double kcal, double protein, double fat, double saturated, double carbs,
                   double fibre, double sugars, double calcium, double iron, double potassium, double sodium,
                   double cholesterol, double weight1, const char* measure1, const QVariant& weight2,
                   const QVariant& measure2) {
        addMeasuredFood(item,
                        {{"Calories", kcal}, {"Protein", protein}, {"Total_Fat", fat}, {"saturated_fat", saturated},
                         {"Carbohyrdates", carbs}, {"Dietary_fibre", fibre}, {"Sugars", sugars},
                         {"Calcium", calcium}, {"Iron", iron}, {"Potassium", potassium}, {"Sodium", sodium},
                         {"Cholesterol", cholesterol}},
                        weight1, measure1, weight2, measure2);
    };
    // The nutrients are per 100 g, so this 125 g cup holds 364 * 1.25 = 455 kcal.
    food(Flour, 364, 10.33, 0.98, 0.155, 76.31, 2.7, 0.27, 15, 4.64, 107, 2, 0, 125, "1 cup", QVariant(), QVariant());
    food(Sugar, 387, 0, 0, 0, 99.98, 0, 99.8, 1, 0.05, 2, 1, 0, 2.8, "1 serving, packet", 4.2, "1 tsp");
    food(Egg, 143, 12.56, 9.51, 3.126, 0.72, 0, 0.37, 56, 1.75, 138, 142, 372, 50, "1 large", 56, "1 extra large");
    food(Butter, 717, 0.85, 81.11, 51.368, 0.06, 0, 0.06, 24, 0.02, 24, 643, 215, 5, "1 pat,  (1\" sq, 1/3\" high)",
         14.2, "1 tbsp");
}
// Vegetable-dish items with their USDA SR28 values per 100 g. Their household measures are
// chosen from the release's weights to show each case: counts ("1 clove", "1 medium"), cups
// qualified after a comma or a blank ("1 cup,  whipped", "1 cup packed") and plain ones.
inline const char* Garlic = "GARLIC, RAW";
inline const char* Potatoes = "POTATOES, FLESH AND SKN, RAW";
inline const char* Carrots = "CARROTS, RAW";
inline const char* Milk = "MILK, WHL, 3.25% MILKFAT, WITH ADDED VITAMIN D";
inline const char* Salt = "SALT, TABLE";
inline const char* Cream = "CREAM, FLUID, HVY WHIPPING";
inline const char* Tomatoes = "TOMATOES, RED, RIPE, RAW, YEAR RND AVERAGE";
inline const char* BrownSugar = "SUGARS, BROWN";
inline void addVegetableItems() {
    // Both measures are required here, unlike in addBakingItems. Nutrients without a parameter,
    // such as fibre, stay out of the INSERT, where the baking items store an explicit 0.
    auto food = [](const char* item, double kcal, double protein, double fat, double carbs, double sodium,
                   double weight1, const char* measure1, double weight2, const char* measure2) {
        addMeasuredFood(item,
                        {{"Calories", kcal}, {"Protein", protein}, {"Total_Fat", fat}, {"Carbohyrdates", carbs},
                         {"Sodium", sodium}},
                        weight1, measure1, weight2, QString::fromUtf8(measure2));
    };
    food(Garlic, 149, 6.36, 0.5, 33.06, 17, 136, "1 cup", 3, "1 clove");
    // The weight belongs to the amount the text begins with: 75 g for .5 cup makes 150 g for a
    // whole cup.
    food(Potatoes, 77, 2.05, 0.09, 17.49, 6, 75, ".5 cup, diced", 369, "1 Potato, large (3\" to 4-1/4\" dia)");
    food(Carrots, 41, 0.93, 0.24, 9.58, 69, 128, "1 cup chopped", 61, "1 medium");
    food(Milk, 61, 3.15, 3.25, 4.8, 43, 244, "1 cup", 30.5, "1 fl oz");
    food(Salt, 0, 0, 0, 0, 38758, 6, "1 tsp", 18, "1 tbsp");
    food(Cream, 340, 2.84, 36.08, 2.74, 27, 120, "1 cup,  whipped", 238, "1 cup, fluid (yields 2 cups whipped)");
    food(Tomatoes, 18, 0.88, 0.2, 3.89, 5, 149, "1 cup,  cherry tomatoes", 123, "1 medium whole (2-3/5\" dia)");
    // Two cups of different weight: 380 kcal per 100 g makes 836 kcal packed (220 g) but 551
    // unpacked (145 g).
    food(BrownSugar, 380, 0.12, 0, 98.09, 28, 220, "1 cup packed", 145, "1 cup unpacked");
}
}  // namespace foodfixture
