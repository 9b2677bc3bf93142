#pragma once
// clsIngredientSubstitution: the record class of table IngredientSubstitution, pairs of an
// ingredient and another that can stand in for it. Pairs are only ever added, each once.
#include "core/LoadedRecord.h"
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
    // Every stored pair, each known by its row (rowid), ordered by ingredient. Failures reach
    // the caller.
    static QList<LoadedRecord> ReadPairs();
    // Stores the staged pair; False (after the error report) when it could not be stored.
    bool AddSubstitution();
    // The key (rowid) of the pair this connection stored last.
    static QVariant LastStoredKey();
    // True when the staged pair is stored (letter case ignored, as the database compares).
    bool Exists();
};
