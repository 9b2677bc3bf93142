#pragma once
// clsGuestServed: the record class of table GuestServed, one row per recipe served to a guest,
// both named by text. RemoveRecipes and RenameRecipes answer a recipe's delete and rename
// (modMealAnnouncements) inside the recipe's own transaction; they open none of their own.
#include "core/RecordClass.h"

#include <QString>

class clsGuestServed : public RecordClass {
public:
    clsGuestServed();
    ~clsGuestServed() override;

    QString GuestName() const;
    void setGuestName(const QString& value) { m_guest = value; }
    QString RecipeName() const;
    void setRecipeName(const QString& value) { m_recipe = value; }

    // Deletes the current row of the open recordset; a failure is ignored. Always false.
    bool dbDelete();
    // Records the staged guest and recipe, unchanged (the same pair may be recorded again).
    bool WriteNew();
    // The repeat-serving check: true (the caller stops) when the recipe was served to the guest
    // before and the user answers No. Blanks around the names count on neither side.
    bool RecipeServed();
    // Every serving of the recipe, for every guest, in one statement.
    bool RemoveRecipes(const QString& title);
    bool RenameRecipes(const QString& oldTitle, const QString& newTitle);

private:
    QString m_guest, m_recipe;
};
