#pragma once
// Small fixture databases for the recipe tests: recipes, meals, guest records and history
// rows written straight into the test database.
#include "platform/data/ado.h"
#include "core/modConnection.h"

#include <QStringList>
#include <QVariant>

namespace fixture {

struct Recipe {
    QString title;
    QString style = QStringLiteral("General");
    QString cookbook = QStringLiteral("General");
    QStringList ingredients;  // Ingredient1.. in order; "" leaves a field empty
    QVariant favorite = 0;
    QVariant timesUsed = 0;
    QString instructions;
    QString course;
    QString prepTime;
    QString servings;
};

// Inserts the recipe; returns its ID.
qint64 addRecipe(const Recipe& r);
// Value of one field of the first recipe with the title (invalid when none).
QVariant recipeField(const QString& title, const QString& field);
int count(const QString& sql, const QVariantList& params = {});

struct Meal {
    QString name;
    QString appetizer, mainCourse, desert;
    QString side1, side2, side3, side4;
};
qint64 addMeal(const Meal& m);
QVariant mealField(qint64 id, const QString& field);

void addGuestServed(const QString& guest, const QString& recipe);
void addHistory(const QString& category, const QVariant& timesUsed);

}  // namespace fixture
