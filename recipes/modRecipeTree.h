#pragma once
// The record classes of recipes keep the main window's recipe tree in step with the table.
// They reach the tree only through these calls, which do nothing while no main window
// exists (as in tests of the record classes, or in the programs without one).
//
// Node scheme of the tree: a root keyed "Root"; under it one bold node per category, key and
// text the category name, tag "RecipeCategory"; under each category one grey node per recipe
// of the open cookbook, text the title, tag "Recipe Title", picture "Recipe",
// "RecipeFavorite", "RecipeCompare" or "RecipeCompareFavorite".
#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

class TreeNode;

namespace ado {
class Recordset;
}

namespace modRecipeTree {

// The node scheme, defined here only: every node of the tree is made by the Add functions
// below, so the tags, colours and pictures that the tree's commands read are always set.
inline const QString RootKey = QStringLiteral("Root");
inline const QString RootText = QStringLiteral("Recipies");
inline const QString RecipeTag = QStringLiteral("Recipe Title");
inline const QString CategoryTag = QStringLiteral("RecipeCategory");
inline const QString CategoryPicture = QStringLiteral("Category");
inline const QColor CategoryColor = QColor(Qt::black);
inline const QColor RecipeColor = QColor(100, 100, 100);
// "RecipeFavorite" or "Recipe".
QString RecipePicture(bool favorite);
// The key of a recipe's node under a category: the title followed by the category's name, trimmed
// ("Breads" and " Breads" in one recipe's list are one category, and one node). The name is
// the category node's key, so that "breads" there is that one node too.
QString RecipeKey(const QString& title, const QString& category);

// The rows the tree is filled from, opened forward-only on rows (throws on a failure): every
// category by name, and the Title, Style, CookbookName and Favorite of the recipes by title
// (equal titles in the order they were stored): every recipe, or with a cookbook named, those
// whose cookbook is the same name (ado::SameName).
void OpenCategoryRows(ado::Recordset& rows);
void OpenRecipeRows(ado::Recordset& rows, const std::optional<QString>& cookbook = std::nullopt);
// The same columns and order for the recipes whose Style mentions the category (a sift: the
// caller splits the Style to find those that name it).
void OpenRecipeRowsNaming(ado::Recordset& rows, const QString& category,
                          const std::optional<QString>& cookbook = std::nullopt);
// The number of recipes the fill places, counted in the table: every recipe without a
// cookbook, else those whose CookbookName is the same name as the cookbook, only the
// favourites where favouritesOnly is set. Throws on a failure.
int CountRecipeRows(const std::optional<QString>& cookbook, bool favoritesOnly);

// True when a main window with its recipe tree exists.
bool Available();
// True when the tree has a node of that key.
bool HasNode(const QString& key);
// The category node of a name: trimmed, letter case ignored as the database compares names
// ("breads" is the category "Breads"); nullptr when the tree has none or no main window exists.
TreeNode* CategoryNode(const QString& name);
bool HasCategory(const QString& name);

// The node makers. Each returns the new node, or nullptr while no main window exists; a key
// the tree holds already is an error (thrown), and nothing is added.
// The root, key "Root", text "Recipies", bold or not as the caller asks; its categories are
// kept in name order (letter case ignored).
TreeNode* AddRoot(bool bold);
// A category under the root: key and text the trimmed name, the "Category" picture, tag
// "RecipeCategory", bold, black. A category node of the name in another letter case is the
// error of a key that exists.
TreeNode* AddCategory(const QString& name);
// A recipe under the category node of that name (CategoryNode): the key as given, text the
// title, picture "RecipeFavorite" or "Recipe", tag "Recipe Title", grey. A category without a
// node is an error, as a key that exists.
TreeNode* AddRecipe(const QString& category, const QString& key, const QString& title, bool favorite);
// The same under a category node of the tree.
TreeNode* AddRecipe(TreeNode* category, const QString& key, const QString& title, bool favorite);
// Recipe nodes, made as AddRecipe makes them (keyed by RecipeKey with the category node's
// key), that a fill holds back until their category is opened or read: Recipe takes a recipe
// and gives its number, Add places it under a category in the order of adding, Done gives them
// to the tree. A key used before leaves its node out, as AddRecipe would refuse it.
class HeldRecipes {
public:
    HeldRecipes();
    ~HeldRecipes();
    HeldRecipes(const HeldRecipes&) = delete;
    HeldRecipes& operator=(const HeldRecipes&) = delete;
    // Room for this many recipes, in about two categories each.
    void Reserve(int recipes);
    int Recipe(const QString& title, bool favorite);
    void Add(TreeNode* category, int recipe);
    // Throws when a category node is not in the tree; nothing is held back then.
    void Done();

private:
    struct Nodes;
    std::unique_ptr<Nodes> m_nodes;
};

// Every recipe node whose text is oldTitle (exactly) takes newTitle, and a key made from the
// new title, so that a recipe stored later under the old title gets a node of its own.
void RenameRecipeNodes(const QString& oldTitle, const QString& newTitle);
// Removes every recipe node whose text, trimmed, equals the trimmed title; category nodes of
// the same text stay. Returns the number removed.
int RemoveRecipeNodes(const QString& title);
// Swaps "Recipe" <-> "RecipeFavorite" and "RecipeCompare" <-> "RecipeCompareFavorite" on every
// recipe node whose text is the title exactly.
void SwapFavoritePictures(const QString& title);
// Adds a category node under "Root" (key and text the trimmed name), bold, black, sorted
// children, made visible; then turns on the tree's sorting. Throws when the key exists.
void AddCategoryNode(const QString& name);
// Removes the first node whose text is the name and whose tag is "RecipeCategory", with the
// recipe nodes beneath it.
void RemoveCategoryNode(const QString& name);
// Removes the first node whose text is the title and whose parent is the category's node (or,
// without one, a node whose text is the category).
void RemoveRecipeNodeUnder(const QString& title, const QString& category);
// Removes the first recipe node whose text is the title.
void RemoveFirstRecipeNode(const QString& title);
// Adds one recipe node per category of the recipe's category list (an entry written twice, in
// any letter case, counts once), under the entry's category node, keyed by RecipeKey with that
// node's key. Throws when a category has no node.
void AddRecipeNodes(const QString& title, const QStringList& styleEntries, bool favorite);
// Places a recipe just stored as a fill of the tree would: one node under each category of
// its list (a category without a node gets one), none under a category the list no longer
// names. The nodes it keeps or adds show the picture its nodes showed (a favourite or
// comparison mark), or RecipePicture(favorite) when it had none. With onlyWhereShown a
// recipe without a node (of another cookbook, say) gets none. Category nodes stay.
void PlaceRecipeNodes(const QString& title, const QStringList& styleEntries, bool favorite, bool onlyWhereShown);
// A recipe as a category's branch shows it.
struct ShownRecipe {
    QString title;
    bool favorite = false;
};
// Makes the category's branch show exactly these recipes (titles compared exactly), in this
// order (a fill's: by title): nodes of recipes not among them go (renamed or deleted elsewhere,
// or a title shown twice), those among them stay as they are, and each one missing gets a node,
// made as AddRecipe makes it, in its place among the others.
void ShowRecipesUnder(TreeNode* category, const QList<ShownRecipe>& recipes);
// frmMain.AddNewCategoryWithRecipe.
void AddNewCategoryWithRecipe(const QString& category, const QString& title, bool categoryExists);
void Repaint();
// Status bar panel (1-based, as the panels are numbered) of the main window.
void SetStatusPanel(int panel, const QString& text);
// frmMain.ReloadRecipes.
void ReloadRecipes();
// The status bar's recipe count written anew after a recipe was stored, moved or deleted.
void RecountRecipes();

}  // namespace modRecipeTree
