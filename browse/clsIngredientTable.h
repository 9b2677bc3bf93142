#pragma once
// clsIngredientTable: pairs a recipe with an ingredient, both held as numbers, over one
// recordset the caller opens with any query. It reads no field and writes nothing; the size
// and unit-measure objects are made ready for callers by OpenDB.
#include "core/RecordClass.h"
#include "catalog/clsItemCategory.h"
#include "nutrition/clsUnitMeasure.h"

#include <cstdint>
#include <memory>


class clsIngredientTable : public RecordClass {
public:
    clsIngredientTable();

    // Stored as text; reading converts the text back to a 16-bit number, so reading a value
    // never set is Type mismatch and one out of range Overflow (raised as vb errors).
    int16_t RecipeName() const;
    void setRecipeName(int16_t value);
    int16_t IngredientName() const;
    void setIngredientName(int16_t value);

    // Opens source as RecordClass does and makes the two objects below.
    void OpenDB(const QString& source, int32_t cursorType, int32_t lockType);

    std::unique_ptr<clsSize> Size;
    std::unique_ptr<clsUnitMeasure> UnitMeasure;

private:
    QString m_recipe;
    QString m_ingredient;
};
