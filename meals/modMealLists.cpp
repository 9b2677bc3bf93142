/*
 * Reads the lists behind the meal dialogs, with a new query on the shared connection for every
 * call and no cache. The two row readers hand rows to a callback as they go, while the others
 * return finished values. Where a name may come only once, a set of ado::NameKey keys drops the
 * repeats in code, which keeps the first row's spelling and the table order.
 */
#include "modMealLists.h"

#include "clsMealCategory.h"
#include "core/modConnection.h"
#include "nutrition/clsNutrition.h"
#include "platform/data/ado.h"
#include "platform/data/namecolumns.h"

#include <QSet>

using modConnection::cn;

namespace modMealLists {

void SavedMealNames(const std::function<void(const MealRow&)>& add) {
    ado::Recordset rs;
    rs.Open(QStringLiteral("SELECT [Name],[Meal],[Category] FROM Meal"), cn(), ado::adOpenForwardOnly,
            ado::adLockReadOnly);
    // The names already listed, in a set: one look-up per row however many names there are.
    QSet<QString> listed;
    for (; !rs.isEOF(); rs.MoveNext()) {
        const QString name = rs.TextOrEmpty(QStringLiteral("Name"));
        const QString key = ado::NameKey(name);
        // Names are compared by key but listed as written: rows "Brunch" and "BRUNCH" give the
        // single entry "Brunch".
        if (listed.contains(key)) continue;
        listed.insert(key);
        add({name, rs.TextOrEmpty(QStringLiteral("Meal")), rs.TextOrEmpty(QStringLiteral("Category"))});
    }
}

void MealRows(const std::function<void(const MealRow&)>& add) {
    ado::Recordset rs;
    // Category is not selected here, so the category of each MealRow handed over is empty.
    rs.Open(QStringLiteral("SELECT [Name],[Meal] FROM Meal"), cn(), ado::adOpenForwardOnly, ado::adLockReadOnly);
    for (; !rs.isEOF(); rs.MoveNext())
        add({rs.TextOrEmpty(QStringLiteral("Name")), rs.TextOrEmpty(QStringLiteral("Meal")), QString()});
}

QStringList CategoryNames() {
    clsMealCategory categories;
    categories.OpenDB(QStringLiteral("SELECT * FROM MealCategory"), ado::adOpenForwardOnly, ado::adLockReadOnly);
    QStringList out;
    QSet<QString> listed;
    for (; !categories.dbEOF(); categories.MoveNext()) {
        const QString name = categories.Category();
        if (listed.contains(ado::NameKey(name))) continue;
        listed.insert(ado::NameKey(name));
        out << name;
    }
    return out;
}

QStringList FoodNames() {
    ado::Recordset rs;
    rs.Open(QStringLiteral("SELECT [Item] FROM Nutrition ORDER BY [Item]"), cn(), ado::adOpenForwardOnly,
            ado::adLockReadOnly);
    QStringList out;
    for (; !rs.isEOF(); rs.MoveNext()) out << rs.TextOrEmpty(QStringLiteral("Item"));
    return out;
}

bool FoodSize(const QString& item, QString& size) {
    ado::Recordset rs;
    rs.Open(QStringLiteral("SELECT [Item],[Gram_Weight_1_Description] FROM Nutrition WHERE [Item] = ? ORDER BY [Item]"),
            cn(), ado::adOpenForwardOnly, ado::adLockReadOnly, -1, {item});
    // On false, size keeps whatever the caller had in it. A food that exists without a description
    // still answers true, with an empty size.
    if (rs.isEOF()) return false;
    size = rs.TextOrEmpty(QStringLiteral("Gram_Weight_1_Description"));
    return true;
}

bool FoodKnown(const QString& item) {
    clsNutrition food;
    // The count below needs a cursor that can count. A forward-only one reports -1 in ADO, which
    // would make every food look unknown.
    food.OpenDB(QStringLiteral("SELECT * FROM Nutrition WHERE [Item] = ?"), ado::adOpenKeyset, ado::adLockReadOnly, {item});
    return food.RecordCount() > 0;
}

}  // namespace modMealLists
