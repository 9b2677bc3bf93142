/*
 * Stages a pair of ingredient names and stores it in table IngredientSubstitution, or reads the
 * stored pairs back through the recordset or as a list of records. To add a pair, a caller sets
 * both names, asks Exists and then calls AddSubstitution, which itself looks for no duplicate.
 */
#include "clsIngredientSubstitution.h"

#include "core/modConnection.h"

// The names declared here are the ones the setters stage and Exists compares, so a renamed column
// must change in all of these places.
clsIngredientSubstitution::clsIngredientSubstitution() : RecordClass(QStringLiteral("IngredientSubstitution")) {
    Declare(QStringLiteral("RecipeIngredient"), QString());
    Declare(QStringLiteral("SubstituteIngredient"), QString());
}

QString clsIngredientSubstitution::RecipeIngredient() const { return FieldTextOrEmpty(QStringLiteral("RecipeIngredient")); }

void clsIngredientSubstitution::setRecipeIngredient(const QString& value) {
    Stage(QStringLiteral("RecipeIngredient"), value);
}

QString clsIngredientSubstitution::SubstitueIngredient() const {
    return FieldTextOrEmpty(QStringLiteral("SubstituteIngredient"));
}

void clsIngredientSubstitution::setSubstitueIngredient(const QString& value) {
    Stage(QStringLiteral("SubstituteIngredient"), value);
}

void clsIngredientSubstitution::OpenList() {
    OpenDB(QStringLiteral("SELECT * FROM IngredientSubstitution ORDER By [RecipeIngredient]"), ado::adOpenKeyset,
           ado::adLockReadOnly);
}

bool clsIngredientSubstitution::AddSubstitution() {
    return InsertStaged(ado::Write::New, QStringLiteral("IngredientSubstitution.AddSubstitution"));
}

// With rowid as the key, two rows holding the same pair remain separate records.
QList<LoadedRecord> clsIngredientSubstitution::ReadPairs() {
    return LoadedRecord::ReadAll(QStringLiteral("IngredientSubstitution"), QStringLiteral("rowid"),
                                 {QStringLiteral("RecipeIngredient"), QStringLiteral("SubstituteIngredient")}, QString(),
                                 {}, QStringLiteral("[RecipeIngredient]"));
}

// Read it right after AddSubstitution: a later insert on the shared connection, into whatever
// table, replaces the value.
QVariant clsIngredientSubstitution::LastStoredKey() { return modConnection::cn().LastInsertId(); }

bool clsIngredientSubstitution::Exists() {
    // A pair stored twice (by another program) still exists: it is not added a third time.
    return ExistsStaged({QStringLiteral("RecipeIngredient"), QStringLiteral("SubstituteIngredient")},
                        QStringLiteral("IngredientSubstitution.Exists"));
}
