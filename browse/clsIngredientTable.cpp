/*
 * Keeps two numbers as text and pairs the opening of a recordset with the making of two helper
 * objects.
 */
#include "clsIngredientTable.h"

#include "platform/base/vb.h"

clsIngredientTable::clsIngredientTable() : RecordClass(QStringLiteral("IngredientTable")) {}

int16_t clsIngredientTable::RecipeName() const { return vb::CInt(m_recipe); }

void clsIngredientTable::setRecipeName(int16_t value) { m_recipe = QString::number(value); }

int16_t clsIngredientTable::IngredientName() const { return vb::CInt(m_ingredient); }

void clsIngredientTable::setIngredientName(int16_t value) { m_ingredient = QString::number(value); }

// Each call replaces Size and UnitMeasure, so pointers taken from them earlier dangle. Both exist
// even when the open fails.
void clsIngredientTable::OpenDB(const QString& source, int32_t cursorType, int32_t lockType) {
    Size = std::make_unique<clsSize>();
    UnitMeasure = std::make_unique<clsUnitMeasure>();
    RecordClass::OpenDB(source, cursorType, lockType);
}
