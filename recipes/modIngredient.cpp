#include "modIngredient.h"

#include "platform/base/vberror.h"

namespace modIngredient {

QString IngredientLine::part(int index) const {
    if (!hasPart(index)) throw VbError(VbError::SubscriptOutOfRange, QStringLiteral("Subscript out of range"));
    return parts.at(index);
}

IngredientLine Split(const QString& line) {
    IngredientLine result;
    // As the old Split did: an empty text has no elements at all.
    if (!line.isEmpty()) result.parts = line.split(Separator);
    return result;
}

QString Join(const QString& quantity, const QString& measure, const QString& item, const QString& preparation) {
    return quantity + Separator + measure + Separator + item + Separator + preparation;
}

QString FieldName(int n) { return QStringLiteral("Ingredient") + QString::number(n); }

}  // namespace modIngredient
