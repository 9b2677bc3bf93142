#pragma once
// MasterCook files are recognised, not read: the class carries the reader's properties and
// imports nothing.
#include <QString>

class clsMasterCook {
public:
    QString RecipeFilename;
    QString CookbookName;
    QString Categories;
    QString Servings;
    void setTitle(const QString& value);
    QString Title() const { return m_title; }

    bool ProcessFile() { return false; }
    QString RecipeVariantList() const { return QString(); }
    // The first line of a MasterCook export.
    static bool IsStartOfRecipe(const QString& record);

private:
    static bool IsSeparatorLine(const QString& record);
    QString m_title;
};
