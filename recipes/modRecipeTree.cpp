// The recipe record classes' access to the main window's recipe tree and status bar.
#include "modRecipeTree.h"
#include "platform/data/namecolumns.h"

#include "core/modConnection.h"
#include "core/modMainWindow.h"
#include "platform/data/ado.h"
#include "platform/views/keyedtree.h"
#include "platform/base/vb.h"

#include <QBrush>
#include <QHash>
#include <QSet>

#include <vector>

namespace modRecipeTree {

namespace {

KeyedTree* tree() { return modMainWindow::RecipeTree(); }

// Picture of a recipe node with its favourite mark swapped; "" for any other picture.
QString swappedFavorite(const QString& picture) {
    if (picture == QLatin1String("Recipe")) return QStringLiteral("RecipeFavorite");
    if (picture == QLatin1String("RecipeFavorite")) return QStringLiteral("Recipe");
    if (picture == QLatin1String("RecipeCompare")) return QStringLiteral("RecipeCompareFavorite");
    if (picture == QLatin1String("RecipeCompareFavorite")) return QStringLiteral("RecipeCompare");
    return QString();
}

// The first node, in the order of the node collection, that the test accepts.
template <typename Test>
TreeNode* firstNode(KeyedTree* tv, Test test) {
    const int count = tv->Nodes().Count();
    for (int i = 1; i <= count; ++i) {
        TreeNode* node = tv->Nodes().Item(i);
        if (test(node)) return node;
    }
    return nullptr;
}

}  // namespace

QString RecipePicture(bool favorite) {
    return favorite ? QStringLiteral("RecipeFavorite") : QStringLiteral("Recipe");
}

void OpenCategoryRows(ado::Recordset& rows) {
    rows.Open(QStringLiteral("SELECT * From RecipieCategory ORDER BY [Name]"), modConnection::cn(), ado::adOpenForwardOnly,
              ado::adLockReadOnly);
}

void OpenRecipeRows(ado::Recordset& rows, const std::optional<QString>& cookbook) {
    // With a cookbook the rows come from its index, which holds all four columns: its entries
    // are read in sequence, not each recipe's wide row looked up by title.
    const QString where = cookbook ? QStringLiteral(" WHERE ") + ado::SameNameSql(QStringLiteral("[CookbookName]")) : QString();
    rows.Open(QStringLiteral("SELECT [Title],[Style],[CookbookName],[Favorite] FROM Recipie") + where +
                  QStringLiteral(" ORDER BY [Title],[ID]"),
              modConnection::cn(), ado::adOpenForwardOnly, ado::adLockReadOnly, -1,
              cookbook ? QVariantList{ado::TrimmedName(*cookbook)} : QVariantList{});
}

void OpenRecipeRowsNaming(ado::Recordset& rows, const QString& category, const std::optional<QString>& cookbook) {
    // LIKE ignores ASCII letter case as the category names compare; a "%" or "_" in the name
    // only widens the sift.
    QVariantList values{QStringLiteral("%") + vb::Trim(category) + QStringLiteral("%")};
    if (cookbook) values << ado::TrimmedName(*cookbook);
    rows.Open(QStringLiteral("SELECT [Title],[Style],[CookbookName],[Favorite] FROM Recipie WHERE [Style] LIKE ?") +
                  (cookbook ? QStringLiteral(" AND ") + ado::SameNameSql(QStringLiteral("[CookbookName]")) : QString()) +
                  QStringLiteral(" ORDER BY [Title],[ID]"),
              modConnection::cn(), ado::adOpenForwardOnly, ado::adLockReadOnly, -1, values);
}

int CountRecipeRows(const std::optional<QString>& cookbook, bool favoritesOnly) {
    // The fill takes a cookbook's rows by the name rule, and a favourite is a Favorite that is
    // set (neither 0 nor Null).
    QString sql = QStringLiteral("SELECT COUNT(*) FROM Recipie");
    if (cookbook) {
        sql += QStringLiteral(" WHERE ") + ado::SameNameSql(QStringLiteral("[CookbookName]"));
        if (favoritesOnly) sql += QStringLiteral(" AND [Favorite] <> 0");
    }
    return modConnection::cn().Scalar(sql, cookbook ? QVariantList{ado::TrimmedName(*cookbook)} : QVariantList{}).toInt();
}

QString RecipeKey(const QString& title, const QString& category) { return title + vb::Trim(category); }

bool Available() { return tree() != nullptr; }

bool HasNode(const QString& key) {
    KeyedTree* tv = tree();
    return tv && tv->Nodes().Exists(key);
}

TreeNode* CategoryNode(const QString& name) {
    KeyedTree* tv = tree();
    const QString key = vb::Trim(name);
    if (!tv || key.isEmpty()) return nullptr;
    // Written as the node was keyed: found by its key at once.
    TreeNode* exact = tv->Nodes().TryItem(key);
    if (exact && exact->Tag() == CategoryTag) return exact;
    // Otherwise among the root's categories (a few dozen), compared as the table compares names.
    TreeNode* root = tv->Nodes().TryItem(RootKey);
    if (!root) return nullptr;
    const QString folded = vb::FoldAscii(key);
    for (TreeNode* node = root->Child(); node; node = node->Next())
        if (node->Tag() == CategoryTag && vb::FoldAscii(node->Key()) == folded) return node;
    return nullptr;
}

bool HasCategory(const QString& name) { return CategoryNode(name) != nullptr; }

TreeNode* AddRoot(bool bold) {
    KeyedTree* tv = tree();
    if (!tv) return nullptr;
    TreeNode* root = tv->Nodes().Add(nullptr, tvwLast, RootKey, RootText);
    root->SetBold(bold);
    // Categories stand in name order whatever brought them: the table, a recipe that named a
    // new one, a later addition. A start-up fill and every refill show one order.
    root->SetSorted(true);
    return root;
}

TreeNode* AddCategory(const QString& name) {
    KeyedTree* tv = tree();
    if (!tv) return nullptr;
    const QString key = vb::Trim(name);
    // One category, one node, whatever the letter case the name is written in.
    if (CategoryNode(key)) throw ViewError::keyNotUnique();
    TreeNode* node = tv->Nodes().Add(RootKey, tvwChild, key, key, CategoryPicture);
    node->SetForeColor(CategoryColor);
    node->SetBold(true);
    node->SetTag(CategoryTag);
    return node;
}

TreeNode* AddRecipe(const QString& category, const QString& key, const QString& title, bool favorite) {
    KeyedTree* tv = tree();
    if (!tv) return nullptr;
    TreeNode* parent = nullptr;
    if (!category.isEmpty()) {
        parent = CategoryNode(category);
        if (!parent) parent = tv->Nodes().Item(category);
    }
    return AddRecipe(parent, key, title, favorite);
}

namespace {
// A fill adds tens of thousands of recipe nodes: they share one brush.
const QBrush& recipeBrush() {
    static const QBrush brush(RecipeColor);
    return brush;
}

// A recipe node, placed relative to another node as the tree's Add places it.
TreeNode* addRecipeNode(TreeNode* relative, int relationship, const QString& key, const QString& title, bool favorite) {
    KeyedTree* tv = tree();
    if (!tv) return nullptr;
    TreeNode* node = tv->Nodes().Add(relative, relationship, key, title, RecipePicture(favorite));
    node->SetTag(RecipeTag);
    node->setForeground(0, recipeBrush());
    return node;
}
}  // namespace

TreeNode* AddRecipe(TreeNode* category, const QString& key, const QString& title, bool favorite) {
    return addRecipeNode(category, tvwChild, key, title, favorite);
}

struct HeldRecipes::Nodes {
    // The recipes' titles and marks, kept for the nodes until they are made.
    struct Recipes {
        QStringList titles;
        std::vector<bool> favorite;
    };
    std::shared_ptr<Recipes> recipes = std::make_shared<Recipes>();
    std::vector<TreeNodeCollection::HeldChild> children;
};

HeldRecipes::HeldRecipes() : m_nodes(std::make_unique<Nodes>()) {}
HeldRecipes::~HeldRecipes() = default;

void HeldRecipes::Reserve(int recipes) {
    if (recipes <= 0) return;
    m_nodes->recipes->titles.reserve(recipes);
    m_nodes->recipes->favorite.reserve(size_t(recipes));
    m_nodes->children.reserve(size_t(recipes) * 2);
}

int HeldRecipes::Recipe(const QString& title, bool favorite) {
    m_nodes->recipes->titles.append(title);
    m_nodes->recipes->favorite.push_back(favorite);
    return int(m_nodes->recipes->titles.size()) - 1;
}

void HeldRecipes::Add(TreeNode* category, int recipe) { m_nodes->children.push_back({category, recipe}); }

void HeldRecipes::Done() {
    std::vector<TreeNodeCollection::HeldChild> children;
    children.swap(m_nodes->children);
    KeyedTree* tv = tree();
    if (!tv || children.empty()) return;
    // Each node as AddRecipe makes it, keyed by RecipeKey with its category node's key.
    tv->Nodes().Defer(std::move(children), [recipes = m_nodes->recipes](const TreeNode* category, int recipe) {
        const QString& title = recipes->titles.at(recipe);
        return TreeNodeCollection::HeldNode{RecipeKey(title, category->Key()), title,
                                            RecipePicture(recipes->favorite[size_t(recipe)]), RecipeTag,
                                            recipeBrush()};
    });
}

void RenameRecipeNodes(const QString& oldTitle, const QString& newTitle) {
    KeyedTree* tv = tree();
    if (!tv) return;
    TreeNodeCollection& nodes = tv->Nodes();
    const int count = nodes.Count();
    for (int i = 1; i <= count; ++i) {
        TreeNode* node = nodes.Item(i);
        if (node->Tag() != RecipeTag || node->Text() != oldTitle) continue;
        node->SetText(newTitle);
        // The key begins with the title; what follows it (the category, or a number) stays.
        const QString key = node->Key();
        if (!key.startsWith(oldTitle)) continue;
        const QString rest = key.mid(oldTitle.size());
        QString renamed = newTitle + rest;
        for (int n = 2; nodes.Exists(renamed) && nodes.Item(renamed) != node; ++n)
            renamed = newTitle + rest + QLatin1Char('\x01') + QString::number(n);
        node->SetKey(renamed);
    }
}

int RemoveRecipeNodes(const QString& title) {
    KeyedTree* tv = tree();
    if (!tv) return 0;
    tv->setFocus();
    const QString wanted = vb::Trim(title);
    int removed = 0;
    // After a removal the node that took its place is looked at next.
    for (int i = 1; i <= tv->Nodes().Count();) {
        TreeNode* node = tv->Nodes().Item(i);
        if (node->Tag() == RecipeTag && vb::Trim(node->Text()) == wanted) {
            tv->Nodes().Remove(i);
            tv->Refresh();
            ++removed;
        } else {
            ++i;
        }
    }
    return removed;
}

void SwapFavoritePictures(const QString& title) {
    KeyedTree* tv = tree();
    if (!tv) return;
    const int count = tv->Nodes().Count();
    for (int i = 1; i <= count; ++i) {
        TreeNode* node = tv->Nodes().Item(i);
        if (node->Tag() != RecipeTag || node->Text() != title) continue;
        const QString swapped = swappedFavorite(node->ImageKey());
        if (!swapped.isEmpty()) node->SetImage(swapped);
    }
}

void AddCategoryNode(const QString& name) {
    KeyedTree* tv = tree();
    if (!tv) return;
    TreeNode* node = AddCategory(name);
    node->SetSorted(true);
    node->EnsureVisible();
    tv->SetSorted(true);
}

void RemoveCategoryNode(const QString& name) {
    KeyedTree* tv = tree();
    if (!tv) return;
    if (TreeNode* node = firstNode(tv, [&](TreeNode* n) { return n->Text() == name && n->Tag() == CategoryTag; }))
        tv->Nodes().Remove(node);
}

void RemoveRecipeNodeUnder(const QString& title, const QString& category) {
    KeyedTree* tv = tree();
    if (!tv) return;
    TreeNode* categoryNode = CategoryNode(category);
    if (TreeNode* node = firstNode(tv, [&](TreeNode* n) {
            return n->Text() == title && n->Parent() &&
                   (n->Parent() == categoryNode || n->Parent()->Text() == category);
        }))
        tv->Nodes().Remove(node);
}

void RemoveFirstRecipeNode(const QString& title) {
    KeyedTree* tv = tree();
    if (!tv) return;
    if (TreeNode* node = firstNode(tv, [&](TreeNode* n) { return n->Text() == title && n->Tag() == RecipeTag; }))
        tv->Nodes().Remove(node);
}

void AddRecipeNodes(const QString& title, const QStringList& styleEntries, bool favorite) {
    KeyedTree* tv = tree();
    if (!tv) return;
    QStringList done;
    for (const QString& entry : styleEntries) {
        const QString category = vb::Trim(entry);
        TreeNode* node = CategoryNode(category);
        // A category without a node is the error of its look-up.
        if (!node) node = tv->Nodes().Item(category);
        if (done.contains(node->Key())) continue;
        done << node->Key();
        AddRecipe(node, RecipeKey(title, node->Key()), title, favorite)->EnsureVisible();
    }
}

void PlaceRecipeNodes(const QString& title, const QStringList& styleEntries, bool favorite, bool onlyWhereShown) {
    KeyedTree* tv = tree();
    // A closed cookbook shows no tree to follow.
    if (!tv || !tv->Nodes().Exists(RootKey)) return;
    QList<TreeNode*> shown;
    const int count = tv->Nodes().Count();
    for (int i = 1; i <= count; ++i) {
        TreeNode* node = tv->Nodes().Item(i);
        if (node->Tag() == RecipeTag && node->Text() == title) shown << node;
    }
    if (shown.isEmpty() && onlyWhereShown) return;
    const QString picture = shown.isEmpty() ? RecipePicture(favorite) : shown.first()->ImageKey();

    // The category nodes the list names, each once whatever letter case it is written in.
    QList<TreeNode*> wanted;
    for (const QString& entry : styleEntries) {
        const QString name = vb::Trim(entry);
        if (name.isEmpty()) continue;
        TreeNode* category = CategoryNode(name);
        if (!category) category = AddCategory(name);
        if (!wanted.contains(category)) wanted << category;
    }
    QList<TreeNode*> placed;
    for (TreeNode* node : shown) {
        if (wanted.contains(node->Parent()) && !placed.contains(node->Parent()))
            placed << node->Parent();
        else
            tv->Nodes().Remove(node);
    }
    for (TreeNode* category : wanted) {
        if (placed.contains(category)) continue;
        QString key = RecipeKey(title, category->Key());
        // A node of another recipe may hold the key (a title renamed onto this one's old key).
        for (int n = 2; tv->Nodes().Exists(key); ++n)
            key = RecipeKey(title, category->Key()) + QLatin1Char('\x01') + QString::number(n);
        TreeNode* node = AddRecipe(category, key, title, favorite);
        node->SetImage(picture);
        node->EnsureVisible();
    }
    tv->Refresh();
}

void ShowRecipesUnder(TreeNode* category, const QList<ShownRecipe>& recipes) {
    KeyedTree* tv = tree();
    if (!tv || !category) return;
    QSet<QString> wanted;
    for (const ShownRecipe& recipe : recipes) wanted.insert(recipe.title);
    // The nodes that stay are the same nodes: a mark they show (a favourite, a comparison) stays.
    QHash<QString, TreeNode*> shown;
    QList<TreeNode*> gone;
    for (TreeNode* node = category->Child(); node; node = node->Next()) {
        if (node->Tag() != RecipeTag) continue;
        if (wanted.contains(node->Text()) && !shown.contains(node->Text())) shown.insert(node->Text(), node);
        else gone << node;
    }
    for (TreeNode* node : gone) tv->Nodes().Remove(node);
    TreeNode* previous = nullptr;
    for (const ShownRecipe& recipe : recipes) {
        if (TreeNode* node = shown.value(recipe.title)) {
            previous = node;
            continue;
        }
        QString key = RecipeKey(recipe.title, category->Key());
        // A node of another recipe may hold the key (a title renamed onto this one's old key).
        for (int n = 2; tv->Nodes().Exists(key); ++n)
            key = RecipeKey(recipe.title, category->Key()) + QLatin1Char('\x01') + QString::number(n);
        // In its place among the recipes before and after it; a sorted category places it itself.
        TreeNode* node = nullptr;
        if (category->Sorted()) node = addRecipeNode(category, tvwChild, key, recipe.title, recipe.favorite);
        else if (previous) node = addRecipeNode(previous, tvwNext, key, recipe.title, recipe.favorite);
        else if (TreeNode* first = category->Child()) node = addRecipeNode(first, tvwFirst, key, recipe.title, recipe.favorite);
        else node = addRecipeNode(category, tvwChild, key, recipe.title, recipe.favorite);
        shown.insert(recipe.title, node);
        previous = node;
    }
    tv->Refresh();
}

void AddNewCategoryWithRecipe(const QString& category, const QString& title, bool categoryExists) {
    modMainWindow::AddNewCategoryWithRecipe(category, title, categoryExists);
}

void Repaint() {
    if (KeyedTree* tv = tree()) tv->Refresh();
}

void SetStatusPanel(int panel, const QString& text) {
    modMainWindow::SetStatusPanelText(panel, text);
}

void ReloadRecipes() {
    modMainWindow::ReloadRecipes();
}

void RecountRecipes() {
    modMainWindow::RecountRecipes();
}

}  // namespace modRecipeTree
