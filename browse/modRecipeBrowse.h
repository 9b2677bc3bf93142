#pragma once
// What the recipe browsing windows read and write of the recipe tables: the rows of the
// recipe list, the preferences' counts, the categories of one recipe, the cookbook organiser's
// tree and the cookbook's recipe list. Every value travels bound. Functions throw on a failure;
// the window that calls reports it under its own label.
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <functional>
#include <memory>
#include <optional>

class KeyedList;
class QObject;

namespace modRecipeBrowse {

// ---- the recipe list
struct ListRow {
    QString title;
    QString servings;  // "" for Null
    QString cookbook;  // "" for Null
    bool favorite = false;  // Null counts as False
};
// Recipes whose Style contains the category anywhere (so Soup brings Soups), table order.
QList<ListRow> ByCategory(const QString& category);
// Recipes of one cookbook, table order.
QList<ListRow> ByCookbook(const QString& cookbook);
// The stored recipe of a title (letter case ignored, as the table compares titles), the
// first stored when several share it; none when it is not stored.
std::optional<ListRow> ByTitle(const QString& title);
// A pick on a recipe a tree or list showed under title: Stored when it is still stored; Gone
// when it is not (renamed or deleted elsewhere), which it says ("Recipe Not Found", naming
// shownBy: "this list", "the recipe tree"); Failed when it could not be read, reported under
// label. The caller drops the stale rows or nodes on Gone.
enum class Pick { Stored, Gone, Failed };
Pick PickRecipe(const QString& title, const QString& shownBy, const QString& label);
// The same pick on a row of a list of recipes whose column (0: the row's text) holds the title:
// on Gone every row of that title leaves the list. True when the recipe is still stored.
bool PickRecipeRow(KeyedList& list, const QString& title, const QString& label, int column = 0);
// The open views of recipes follow a recipe renamed or deleted by another window of this
// program. The announcement comes inside the change's transaction: follow is called once it
// is over and only when the change was kept, with newTitle "" for a delete; while context lives.
void FollowRecipeChanges(QObject* context,
                         std::function<void(const QString& oldTitle, const QString& newTitle)> follow);
// The same for a list of recipes whose column (0: the row's text) holds the title: a rename
// retitles its rows, a delete takes them out.
void FollowRecipeRows(KeyedList* list, int column = 0);
// The rows of any recipe query (it must give Title; Servings, Favorite, CookbookName are read
// when present).
QList<ListRow> ByQuery(const QString& sql, const QVariantList& values = {});
// The same rows a batch at a time, for a list that shows the first rows of a long result at
// once and reads on between window events. The query is prepared when the reader is made.
class ListReader {
public:
    ListReader(const QString& sql, const QVariantList& values = {});  // throws on a failure
    ~ListReader();
    QList<ListRow> Read(int max);  // the next rows, at most max; throws on a failure
    bool AtEnd() const;

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

// ---- the preferences window
struct CategoryUse {
    QString category;  // trimmed
    int used = 0;
    int recipes = 0;
};
// Every History row by category, with the number of recipes whose Style contains it.
QList<CategoryUse> CategoryUses();
// For each name, the number of recipes whose Style contains it as LIKE '%name%' finds it
// (ASCII letters ignore case, "%" and "_" are themselves); one read of the Style column.
QVector<int> RecipeCounts(const QStringList& categories);
struct RecipeUse {
    QString title;  // trimmed
    int used = 0;
};
// The most used recipes (TimesUsed above 0), most used first, at most limit of them.
QList<RecipeUse> MostUsedRecipes(int limit = 20);

// ---- categories
// Names of RecipieCategory in table order, as stored.
QStringList CategoryRows();
// The Style of the first recipe with the title: invalid when there is no such recipe, "" for Null.
QVariant RecipeStyle(const QString& title);
// True when the Style text lists the category (entries trimmed, letter case ignored).
bool StyleHasCategory(const QString& style, const QString& category);
// Files the first recipe with the title under the category: "," and the name appended, no
// comma before the first name. Returns False (nothing written) when the recipe has it already
// or does not exist.
bool AddCategoryToStyle(const QString& title, const QString& category);

// ---- the cookbook organiser
// Cookbook names by name, as stored.
QStringList CookbookNames();
struct RecipeBook {
    QString title;
    QString cookbook;  // "" for Null
};
// Every recipe's title and cookbook, by title.
QList<RecipeBook> RecipeBooks();
// Every recipe of the title (letter case ignored), by title.
QList<RecipeBook> RecipeBooksOf(const QString& title);

// ---- recipe pictures: (title, ImageFile) of every recipe with a picture, in table order
QList<QPair<QString, QString>> RecipeImages();

// ---- one cookbook's recipes: title and Style ("" for Null), by title
QList<QPair<QString, QString>> CookbookRecipes(const QString& cookbook);

}  // namespace modRecipeBrowse
