#pragma once
// clsDrinks: the drink recipes of one category (recipes whose Style lists it), each with the
// details of its row in the drink table Recipies when it has one: glass, drink category,
// serving temperature and its scale, rating. The set* members only keep a value in the object.
#include "core/RecordClass.h"

#include <cstdint>

class clsDrinks : public RecordClass {
public:
    clsDrinks();

    // Opens the recipes whose Style may list the category (letter case ignored), by title,
    // read-only; the caller keeps those whose Style names it (modRecipeBrowse::StyleHasCategory).
    // Failures reach the caller.
    void OpenCategory(const QString& category);

    // The current row. Drink details read 0 / "" when the recipe has no drink row.
    int32_t RecipeID() const;
    QString Title() const;
    QString Style() const;
    bool HasDrinkRow() const;
    QString Glass() const;
    QString Category() const;
    int16_t ServingTemp() const;
    int32_t TempScale() const;
    bool Favorite() const;
    int16_t Rating() const;

    void setRecipeID(int32_t value) { m_recipeId = value; }
    void setGlass(const QString& value) { m_glass = value; }
    void setCategory(const QString& value) { m_category = value; }
    void setServingTemp(int16_t value) { m_servingTemp = QString::number(value); }
    void setTempScale(int32_t value) { m_tempScale = int16_t(value); }
    void setFavorite(bool value) { m_favorite = value; }
    void setRating(int16_t value) { m_rating = value; }

private:
    int32_t m_recipeId = 0;
    QString m_glass, m_category, m_servingTemp;
    int16_t m_tempScale = 0;
    bool m_favorite = false;
    int16_t m_rating = 0;
};
