#pragma once
// clsRecCategory: the record class of table RecipieCategory, the list of recipe categories.
// A recipe files itself under categories by naming them in its Style field; the main
// window's recipe tree shows each category as a bold node under its root. Adding a category
// adds its node; removing one takes it out of every recipe's Style and out of the tree.
#include "core/RecordClass.h"

class clsRecCategory : public RecordClass {
public:
    clsRecCategory();

    // Name of the current row of the class recordset ("" for an empty field).
    QString Name() const;
    // Stages the name for WriteNew.
    void setName(const QString& value);

    // Opens every category on the class recordset, in table order or by name. Throws on failure.
    void OpenAll(bool byName = false);
    // The names of every category in table order. Throws on failure.
    static QStringList AllNames();
    // How many recipes list the category in their Style (letter case ignored, also inside a
    // longer name). Throws on failure.
    static long long CountRecipesFiledUnder(const QString& name);

    // Whether a row has exactly that name (compared by the database). Throws on failure.
    static bool IsListed(const QString& name);
    // Stores a category row of that name (modVerify::StoredName: trimmed, never blanks alone);
    // the tree is the caller's. Throws on failure.
    static void AddName(const QString& name);

    // Whether a category of that name exists (letter case ignored). A failure shows
    // "Error: <description>." and gives False.
    bool Exists(const QString& name);
    // Adds the staged name (trimmed, never blanks alone) and its node in the recipe tree (key
    // and text the trimmed name). True once the row is stored, even when only the tree step failed.
    bool WriteNew();
    // Deletes the category's row, takes the name out of the Style of every recipe that lists
    // it, and removes its node (with the recipe nodes under it) from the recipe tree. The
    // table changes are made together: a failure leaves the table and the recipes as they
    // were. Reports its errors as "RecCategory.RemoveCategory"; True when the category is gone.
    bool RemoveCategory(const QString& name);

    // Renames the category's rows, its course mapping and the entries of every recipe's Style
    // that name it; onto a category that has a course of its own, that course stays. The new
    // name is stored trimmed (modVerify::StoredName). Reports its errors as "RecCategory.Rename";
    // True once renamed.
    static bool Rename(const QString& oldName, const QString& newName);
    // The Style that results from renaming a category in style: entries trimmed, each equal to
    // oldName trimmed (letter case aside, as the database compares names) becomes newName once,
    // the rest kept in order, joined by ",".
    static QString StyleRenamed(const QString& style, const QString& oldName, const QString& newName);

    // The Style that results from taking name out of style: entries trimmed, every entry that
    // is the same name (ado::SameName) dropped, the rest joined by ",".
    static QString StyleWithout(const QString& style, const QString& name);
};
