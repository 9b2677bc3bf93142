#pragma once
// The suite's pictures: one set for menus, toolbars and tree nodes, compiled in as resources,
// and the image lists of the main window filled from it.
#include <QIcon>
#include <QString>
#include <QStringList>

class ImageList;

namespace modIcons {
// The picture stored under a key; a null icon for a key the set does not hold.
QIcon Picture(const QString& key);
bool HasPicture(const QString& key);
// Every key of the set.
QStringList Keys();

// The main window's menu pictures (its image list ilmenu, 67 keys in list order) and its
// toolbar pictures (imlToolbar, keyed by the toolbar's button keys).
ImageList& ilmenu();
ImageList& imlToolbar();
// The recipe tree's pictures: "Category", "Reminder", "Message", "Recipe", "RecipeFavorite",
// "RecipeCompare", "RecipeCompareFavorite".
ImageList& RecipeTreePictures();
}  // namespace modIcons
