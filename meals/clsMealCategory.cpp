/*
 * Keeps the list of meal categories and carries a rename or delete over to the meals, which refer
 * to a category by its text. Both operations find the category with firstRow, change that row by
 * its rowid and then update Meal in the same transaction, so the list and the meals change
 * together or not at all.
 */
#include "clsMealCategory.h"

#include "core/modConnection.h"
#include "core/StoredName.h"
#include "platform/data/errorreport.h"

namespace {
using modConnection::cn;

// The first category row of that name, or 0 when there is none.
qint64 firstRow(const QString& name) {
    const QVariant id =
        cn().Scalar(QStringLiteral("SELECT rowid FROM MealCategory WHERE [Category] = ? ORDER BY rowid LIMIT 1"), {name});
    // SQLite normally numbers rows from 1, which leaves 0 free to mean that no row has the name.
    return id.isValid() && !id.isNull() ? id.toLongLong() : 0;
}
}  // namespace

clsMealCategory::clsMealCategory() : RecordClass(QStringLiteral("MealCategory")) {}
clsMealCategory::~clsMealCategory() = default;

QString clsMealCategory::Category() const { return FieldText(QStringLiteral("Category")); }

void clsMealCategory::OpenSorted() {
    OpenDB(QStringLiteral("SELECT * FROM MealCategory ORDER BY [Category]"), ado::adOpenKeyset, ado::adLockReadOnly);
}

bool clsMealCategory::AddNew(const QString& typedName) {
    return ErrorReport::Run(QStringLiteral("Meal.AddNew"), false, [&]() -> bool {
        const QString name = modVerify::StoredName(typedName);
        // A name stored meanwhile by another window or program is stored once.
        if (firstRow(name) == 0)
            // a meal category the user adds
            cn().Execute(ado::Write::New, QStringLiteral("INSERT INTO MealCategory ([Category]) VALUES (?)"), {name});
        // True also when the name was already there and nothing was inserted.
        return true;
    });
}

bool clsMealCategory::Exists(const QString& name) {
    return ErrorReport::Run(QStringLiteral("Meal.CategoryExists"), false, [&]() -> bool {
        return cn().Scalar(QStringLiteral("SELECT COUNT(*) FROM MealCategory WHERE [Category] = ?"), {name})
                   .toLongLong() > 0;
    });
}

bool clsMealCategory::Rename(const QString& oldName, const QString& typedName) {
    return ErrorReport::Run(QStringLiteral("Meal.Rename"), false, [&]() -> bool {
        const QString newName = modVerify::StoredName(typedName);
        ado::InTransaction(cn(), [&] {
            const qint64 row = firstRow(oldName);
            // Leaves only the transaction's lambda: an unknown category changes no meals either,
            // and Rename still answers true.
            if (row == 0) return;
            // the category renamed, where name = old
            cn().Execute(ado::Write::Rename, QStringLiteral("UPDATE MealCategory SET [Category] = ? WHERE rowid = ?"), {newName, row});
            // meals naming the renamed category
            cn().Execute(ado::Write::Cascade, QStringLiteral("UPDATE Meal SET [Category] = ? WHERE [Category] = ?"), {newName, oldName});
        });
        return true;
    });
}

bool clsMealCategory::DeleteCategory(const QString& name) {
    return ErrorReport::Run(QStringLiteral("Meal.DeleteCategory"), false, [&]() -> bool {
        // The meals themselves are kept and moved to 'None'. If the name is not found, their
        // category stays untouched and the answer is still true.
        ado::InTransaction(cn(), [&] {
            const qint64 row = firstRow(name);
            if (row == 0) return;
            // the meal category the user deleted
            cn().Execute(ado::Write::Delete, QStringLiteral("DELETE FROM MealCategory WHERE rowid = ?"), {row});
            // meals of the deleted category
            cn().Execute(ado::Write::Cascade, QStringLiteral("UPDATE Meal SET [Category] = 'None' WHERE [Category] = ?"), {name});
        });
        return true;
    });
}
