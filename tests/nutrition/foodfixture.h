#pragma once
// Small nutrient-table fixtures: a food is a name and the columns the test cares about.
#include "core/modConnection.h"

#include <QStringList>
#include <QVariantMap>

namespace foodfixture {
inline void addFood(const QString& item, const QVariantMap& values = {}) {
    QStringList columns{QStringLiteral("Item")};
    QStringList marks{QStringLiteral("?")};
    QVariantList params{item};
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        columns << it.key();
        marks << QStringLiteral("?");
        params << it.value();
    }
    modConnection::cn().Execute(QStringLiteral("INSERT INTO Nutrition (%1) VALUES (%2)")
                                    .arg(columns.join(QLatin1Char(',')), marks.join(QLatin1Char(','))),
                                params);
}
inline void mapIngredient(const QString& ingredient, const QString& item) {
    modConnection::cn().Execute(
        QStringLiteral("INSERT INTO IngredientMap (RecipeIngredient, NutritionItemName) VALUES (?, ?)"), {ingredient, item});
}
inline int mapRows() { return modConnection::cn().Scalar(QStringLiteral("SELECT COUNT(*) FROM IngredientMap")).toInt(); }
// A recipe whose ingredient fields hold the given item names (quantity "1", measure "cup").
inline void addRecipe(const QString& title, const QString& servings, const QStringList& items) {
    QStringList columns{QStringLiteral("Title"), QStringLiteral("Servings")};
    QStringList marks{QStringLiteral("?"), QStringLiteral("?")};
    QVariantList params{title, servings};
    for (int i = 0; i < items.size(); ++i) {
        columns << QStringLiteral("Ingredient%1").arg(i + 1);
        marks << QStringLiteral("?");
        params << (items.at(i).isEmpty() ? QString() : QStringLiteral("1%%cup%%") + items.at(i));
    }
    modConnection::cn().Execute(QStringLiteral("INSERT INTO Recipie (%1) VALUES (%2)")
                                    .arg(columns.join(QLatin1Char(',')), marks.join(QLatin1Char(','))),
                                params);
}
}  // namespace foodfixture
