#include "nutrition/modIngredientMap.h"

#include "core/modConnection.h"
#include "platform/data/errorreport.h"
#include "platform/data/namecolumns.h"

namespace modIngredientMap {

namespace {

// True when the pair (both names as stored: trimmed) is stored; errors go to the caller's report.
bool Stored(const QString& ingredient, const QString& nutritionItem) {
    return modConnection::cn()
               .Scalar(QStringLiteral("SELECT COUNT(*) FROM IngredientMap WHERE ([RecipeIngredient] = ?) AND "
                                      "([NutritionItemName] = ?)"),
                       {ado::TrimmedName(ingredient), ado::TrimmedName(nutritionItem)})
               .toLongLong() != 0;
}

}  // namespace

QString GetNutritionItem(const QString& ingredient) {
    return ErrorReport::Run(QStringLiteral("Module IngredientMap.GetNutritionItem"), QString(), [&] {
        ado::Recordset rs;
        rs.Open(QStringLiteral("SELECT * FROM IngredientMap WHERE [RecipeIngredient] = ? ORDER BY rowid"), modConnection::cn(),
                ado::adOpenKeyset, ado::adLockReadOnly, -1, {ingredient});
        QString item;
        if (rs.RecordCount() > 0) item = rs.TextOrEmpty(QStringLiteral("nutritionitemname"));
        rs.Close();
        return item;
    });
}

void SetIngredientMap(const QString& ingredient, const QString& nutritionItem) {
    ErrorReport::Run(QStringLiteral("Module IngredientMap.SetIngredientMap"), [&] {
        // The bare test, not MappingExists: a failure is reported once, under this name.
        if (Stored(ingredient, nutritionItem)) return;
        // a mapping the user picks, when not stored
        modConnection::cn().Execute(ado::Write::New, 
            QStringLiteral("INSERT INTO IngredientMap (RecipeIngredient, nutritionitemname) VALUES (?, ?)"),
            {ingredient, nutritionItem});  // stored trimmed, as every name
    });
}

bool MappingExists(const QString& ingredient, const QString& nutritionItem) {
    return ErrorReport::Run(QStringLiteral("Module IngredientMap.MappingExists"), false, [&] {
        return Stored(ingredient, nutritionItem);
    });
}

}  // namespace modIngredientMap
