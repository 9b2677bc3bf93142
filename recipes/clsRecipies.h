#pragma once
// clsRecipies: the record class of table Recipie, one recipe per row, and the recipe
// operations the rest of the suite calls. A recipe is known everywhere by its title (meals,
// guest records, shopping-list rows, the recipe tree, the comparison list), so renaming and
// deleting cascade by title.
//
// Unlike the other record classes it has no OpenDB/navigation of its own: RecipeSet() is a
// recordset over the whole table, ordered by title, that the row properties read and
// Display() moves. Every other operation runs its own query with bound values.
//
// Errors: the operations that own an error report catch every failure, show it under
// "Recipe.<Operation>" and give their default result; the row properties, the ingredient
// accessors, Display, RenameRecipie and SetCourse let a failure reach the caller.
#include "platform/data/ado.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>

class clsRecipies {
public:
    clsRecipies();
    ~clsRecipies();
    clsRecipies(const clsRecipies&) = delete;
    clsRecipies& operator=(const clsRecipies&) = delete;

    // All recipes ordered by title (keyset cursor, optimistic locking). Opened on first use
    // rather than with the object: most commands create an object for one single-row
    // operation, and reading every recipe for them would make each command as slow as the
    // collection is large.
    ado::Recordset& RecipeSet();

    // ---- Row properties: the getter reads the current row of RecipeSet, the set... member
    // only stages a value (of the staged values only Name and Course are used, by SetCourse).
    QString Style() const;
    void setStyle(const QString& value) { m_style = value; }
    QString Course() const;  // an empty field gives ""
    void setCourse(const QString& value) { m_course = value; }
    QString Name() const;  // field Title
    void setName(const QString& value) { m_name = value; }
    QString PrepTime() const;
    void setPrepTime(const QString& value) { m_prepTime = value; }
    bool Favorite() const;
    void setFavorite(bool value) { m_favorite = value; }
    QString Servings() const;
    void setServings(const QString& value) { m_servings = value; }
    QString CookbookName() const;
    void setCookbookName(const QString& value) { m_cookbookName = value; }
    QString Uses() const;  // field TimesUsed as text
    void setUses(const QString& value) { m_uses = value; }

    // Ingredient field 1..20 of the current row ("" for an empty field); any other index
    // gives an empty (invalid) value.
    QVariant Ingredients(int index) const;
    QVariant Instructions() const;  // "" for an empty field
    QString IngredientQuantity(int index) const;
    QString IngredientMeasure(int index) const;
    QString IngredientName(int index) const;
    // The highest index 1..18 whose line is not empty (gaps included), 0 when all are empty.
    int IngredientCount() const;

    // ---- Lookups
    bool Exists(const QString& title);
    int SelectCount(const QString& cookbook);     // recipes of a cookbook
    int FavoriteCount(const QString& cookbook);   // favourite recipes of a cookbook
    QString GetCookbookName(const QString& title);
    // Toggles the recipe's favourite mark and the pictures of its tree nodes.
    void MarkFavorite(const QString& title);

    // ---- Display, rename, delete, cookbook clearing
    // The recipe as plain text (categories, course, preparation time, servings, ingredient
    // lines, directions), lines ended by CR LF; "" when no recipe has the title. RecipeSet is
    // left on the recipe found.
    QString Display(const QString& title);
    // Renames a recipe everywhere: recipe rows, comparison list, planned meals (name,
    // appetizer, main course, dessert), recipe tree, shopping lists, guest records, all under
    // the title as stored (without the blanks at its ends). Refused with its box, before
    // anything is written: an empty title, and the title of another recipe (the name rule; the
    // recipe's own title in other letter case is allowed). Nothing changes when no recipe has
    // the old title any more (renamed or deleted elsewhere). True when the recipe was renamed.
    bool RenameRecipie(const QString& oldTitle, const QString& newTitle);
    // The longest title a rename takes, counted as the title is stored (without the blanks at its ends).
    static constexpr int MaxTitleLength = 100;
    // A title typed for a rename that is longer is refused with its box; true when it fits.
    static bool TitleFits(const QString& typedTitle);

    enum DeleteResult : int { Deleted = 0, DuplicateTitle = 1, NotFound = 2, DeleteFailed = -1 };
    // Deletes the recipe when exactly one has the title, and only then takes it out of the
    // planned meals, the recipe tree and the guest records. DeleteFailed: an error came
    // before the recipe rows were counted (the error report has been shown).
    int DeleteRecipie(const QString& title);
    // The cookbook is being removed: its recipes move to "General" (none while a cookbook of that
    // name is stored, made again elsewhere), which opens in its place
    // when it was the open cookbook (and becomes the start-up cookbook when it was that).
    void ClearCookbookName(const QString& cookbook);

    // ---- Meals naming recipes
    // Older meals kept only this many characters of a course's recipe title.
    static constexpr int OldMealCourseLength = 50;
    // The title of the recipe a meal's course text names: the text itself when a recipe has
    // that title; else, for a text of exactly OldMealCourseLength characters (what an older meal
    // kept of a longer title), the one title that begins with it (letter case aside); else the
    // text as it is, which no recipe has. A failure reaches the caller.
    static QString MealCourseTitle(const QString& course);
    // The course texts a meal may hold for the recipe: its title, and the title's first
    // OldMealCourseLength characters where those name it (MealCourseTitle). Asked while the
    // recipe still has the title. A failure reaches the caller.
    static QStringList MealCourseTexts(const QString& title);

    // ---- Shopping list and use counts
    // The item name a line puts on the list: an item ending in "for" ("butter, for") loses
    // those three letters.
    static QString ListItemName(const QString& item);
    void UpdateTimesUsed(const QString& title);
    int GetUses(const QString& title);
    void ClearUses(const QString& title);
    int CategoryCount(const QString& category);

    // ---- Suggestions
    struct Suggestion {
        QString title;
        QString percent;  // whole-number part of the hit percentage, digits only
        QString reason;
    };
    // What a suggestion run drives of the please-wait window.
    class Progress {
    public:
        virtual ~Progress() = default;
        virtual bool isVisible() const = 0;
        virtual void start(int maximum, const QString& status) = 0;  // bar maximum, status text
        virtual void step() = 0;                                      // one recipe read
    };
    // Scores every recipe (or the favourites) and appends to results each one whose hit
    // percentage is above the threshold, in the order the table gives them; results is not
    // cleared. True when at least one row was added.
    bool GetSuggestions(QList<Suggestion>& results, const QString& keywords, const QStringList& categories,
                        bool limitToCategories, bool favoritesOnly, bool usedBefore, int threshold,
                        Progress* progress = nullptr);

    // ---- Categories, course and cookbook of one recipe
    void RemoveFromCategory(const QString& title, const QString& category);
    void AddRecipeCategory(const QString& category, const QString& title);
    // Uses the staged Name and Course.
    void SetCourse();
    // Moves the recipe into cookbook, only while that cookbook is stored ("Cookbook Not Found"
    // and false when another window or program deleted or renamed it meanwhile).
    bool ChangeCookbook(const QVariant& title, const QString& cookbook);

    // ---- Printing and export: defined with the recipe report (the reports module).
    void PrintPreview(const QString& title, int mode, const QString& fileName);
    // "" when no whole copy could be made; why then says why (modRecipePrint::CreateTempFile).
    QString CreateTempFile(const QString& title, const QString& format, QString* why = nullptr);

    // ---- Pictures
    void SetRecipeImage(const QString& title, const QString& path);
    bool ValidateImage(const QString& title);
    QString GetRecipeImage(const QString& title);

private:
    const ado::Recordset& currentSet() const;

    std::unique_ptr<ado::Recordset> m_recipeSet;
    QString m_style, m_course, m_name, m_prepTime, m_servings, m_cookbookName, m_uses;
    bool m_favorite = false;
};
