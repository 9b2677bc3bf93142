#pragma once
// clsMealCategory: the record class of table MealCategory, one row per category name. A meal
// names its category in Meal.Category by text, so renaming or deleting a category rewrites the
// meals too, in the same transaction.
//
// The table members show the error report under "Meal.<Member>" and give false.
#include "core/RecordClass.h"

#include <QString>

class clsMealCategory : public RecordClass {
public:
    clsMealCategory();
    ~clsMealCategory() override;

    QString Category() const;
    // Kept on the object only; no member reads it back.
    void setCategory(const QString& value) { m_category = value; }

    // Opens every category on the class recordset, by name.
    void OpenSorted();

    // Appends a row of that name unless one is stored already (added meanwhile elsewhere).
    bool AddNew(const QString& name);
    // The database's comparison: letter case does not count.
    bool Exists(const QString& name);
    // Renames the first row of that name and every meal filed under it. Nothing changes when
    // no category row has the old name.
    bool Rename(const QString& oldName, const QString& newName);
    // Deletes the first row of that name; its meals get the category "None".
    bool DeleteCategory(const QString& name);

private:
    QString m_category;
};
