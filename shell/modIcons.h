#pragma once
// The suite's pictures: one set for menus, toolbars and tree nodes, compiled in as resources.
// An image list is an ordered set of keys into that set, as the windows' image lists were.
#include <QIcon>
#include <QString>
#include <QStringList>

namespace modIcons {
// The picture stored under a key; a null icon for a key the set does not hold.
QIcon Picture(const QString& key);
bool HasPicture(const QString& key);
// Every key of the set.
QStringList Keys();
}  // namespace modIcons

namespace modIcons {
class PictureList {
public:
    explicit PictureList(const QStringList& keys = {});
    // The picture under a key of this list; a key the list does not hold raises
    // "Element not found" (35601), as a missing image-list key did.
    QIcon Picture(const QString& key) const;
    bool Contains(const QString& key) const { return m_keys.contains(key); }
    QStringList Keys() const { return m_keys; }
    int Count() const { return int(m_keys.size()); }

private:
    QStringList m_keys;
};

// The main window's menu pictures (its image list ilmenu, 67 keys in list order) and its
// toolbar pictures (imlToolbar, keyed by the toolbar's button keys).
const PictureList& ilmenu();
const PictureList& imlToolbar();
// The recipe tree's pictures: "Category", "Reminder", "Message", "Recipe", "RecipeFavorite",
// "RecipeCompare", "RecipeCompareFavorite".
const PictureList& RecipeTreePictures();
}  // namespace modIcons
