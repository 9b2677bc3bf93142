// Recipe tree access of the recipe record classes (filled in when the keyed tree lands).
#include "modRecipeTree.h"

namespace modRecipeTree {
bool Available() { return false; }
void RenameRecipeNodes(const QString&, const QString&) {}
int RemoveRecipeNodes(const QString&) { return 0; }
void SwapFavoritePictures(const QString&) {}
void AddCategoryNode(const QString&) {}
void RemoveCategoryNode(const QString&) {}
void RemoveRecipeNodeUnder(const QString&, const QString&) {}
void RemoveFirstRecipeNode(const QString&) {}
void AddRecipeNodes(const QString&, const QStringList&, bool) {}
void AddNewCategoryWithRecipe(const QString&, const QString&, bool) {}
void Repaint() {}
void SetStatusPanel(int, const QString&) {}
void ReloadRecipes() {}
}  // namespace modRecipeTree
