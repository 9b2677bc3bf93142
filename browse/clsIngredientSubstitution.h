#pragma once
// clsIngredientSubstitution: the record class of table IngredientSubstitution, pairs of an
// ingredient and another that can stand in for it. Pairs are only ever added, each once.
#include "core/RecordClass.h"

class clsIngredientSubstitution : public RecordClass {
public:
    clsIngredientSubstitution();

    // The current row (test dbEOF first); the setters stage a pair.
    QString RecipeIngredient() const;
    void setRecipeIngredient(const QString& value);
    QString SubstitueIngredient() const;  // column SubstituteIngredient
    void setSubstitueIngredient(const QString& value);

    // Opens every stored pair, ordered by ingredient (read-only). Failures reach the caller.
    void OpenList();
    // Stores the staged pair; False (after the error report) when it could not be stored.
    bool AddSubstitution();
    // True when the staged pair is stored (letter case ignored, as the database compares).
    bool Exists();
};
