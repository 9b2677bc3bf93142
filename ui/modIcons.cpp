/*
 * Makes the program's icons from a table and gathers them into image lists for the menus, the
 * toolbar and the recipe tree. A key leads through findSpec to its table row, render draws the
 * base and any badge at a given size with the help of drawing, and Picture joins the sizes into
 * one icon and caches it. The lists are filled through Picture, so a key used in several of them
 * is rendered once. Everything is built on first use, which must come after the application object
 * exists, as QPixmap needs it.
 */
#include "modIcons.h"

#include "platform/views/imagelist.h"

#include <QHash>
#include <QPainter>
#include <QPixmap>

// The pictures live in the app library's resources, which a static library must register:
// our own drawings, and the Tango pictures the build takes from the system's icon theme.
static void registerPictureResources() {
    // Q_INIT_RESOURCE declares the function it calls, so it has to stand outside any namespace;
    // inside one it would refer to a function of that namespace, which does not exist.
    Q_INIT_RESOURCE(resources);
    Q_INIT_RESOURCE(tango);
}

namespace {

// A picture is a base drawing, optionally with a small emblem in its lower right corner
// (a plus for "new", a pencil for "edit", a star for a favourite, ...). Names starting with
// "t:" are Tango pictures (public domain, from the icon theme, see resources/README.txt), "o:" our own drawings.
struct Spec {
    // The name callers ask for, matched exactly, case included.
    const char* key;
    const char* base;
    // Takes the same "t:" and "o:" prefixes as the base; nullptr means the base is shown alone.
    const char* badge;
};

// clang-format off
const Spec kPictures[] = {
    // menu pictures
    {"Word", "t:x-office-document", nullptr},
    {"Nutrition", "o:nutrition", nullptr},
    {"RecipeCoupon", "o:recipe", "o:coupon"},
    {"GenerateWebsite", "t:internet-web-browser", nullptr},
    {"CheapMeal", "o:meal", "o:coin"},
    {"Export", "o:export", nullptr},
    {"CourseMapping", "o:coursemap", nullptr},
    {"Compare", "o:compare", nullptr},
    {"MoveRecipe", "o:recipe", "t:go-next"},
    {"RecipeStyle", "t:preferences-desktop-theme", nullptr},
    {"New", "t:document-new", nullptr},
    {"NewMessage", "t:mail-message-new", nullptr},
    {"OpenCookbook", "o:cookbook-open", nullptr},
    {"Print", "t:document-print", nullptr},
    {"Excel", "t:x-office-spreadsheet", nullptr},
    {"ImportRecipe", "o:recipe", "t:go-down"},
    {"Delivery", "o:delivery", nullptr},
    {"PrinterSetup", "t:printer", "t:preferences-system"},
    {"GenSetup", "t:preferences-system", nullptr},
    {"SysSetup", "t:preferences-desktop", nullptr},
    {"TipODay", "o:tip", nullptr},
    {"Web", "t:internet-web-browser", nullptr},
    {"Contents", "t:help-browser", nullptr},
    {"Recipe", "o:recipe", nullptr},
    {"Exit", "t:system-log-out", nullptr},
    {"Help", "t:help-browser", nullptr},
    {"Import", "o:import", nullptr},
    {"Find", "t:edit-find", nullptr},
    {"Bold", "t:format-text-bold", nullptr},
    {"Calendar", "t:x-office-calendar", nullptr},
    {"Chart", "o:chart", nullptr},
    {"CompareB", "o:compare-b", nullptr},
    {"NewCoupon", "o:coupon", "t:list-add"},
    {"Delete", "t:edit-delete", nullptr},
    {"Edit", "t:text-x-generic", "o:pencil"},
    {"Favorite", "t:emblem-favorite", nullptr},
    {"FavRecipe", "o:recipe", "t:emblem-favorite"},
    {"FindAny", "t:system-search", nullptr},
    {"FindAnyNext", "t:edit-find", "t:go-next"},
    {"Font", "t:preferences-desktop-font", nullptr},
    {"Info", "t:dialog-information", nullptr},
    {"SmIcons", "o:icons-small", nullptr},
    {"LgIcons", "o:icons-large", nullptr},
    {"Report", "t:text-x-generic", nullptr},
    {"Message", "t:internet-mail", nullptr},
    {"Cookbook", "o:cookbook", nullptr},
    {"NewMeal", "o:meal", "t:list-add"},
    {"NewRecipe", "o:recipe", "t:list-add"},
    {"FindX", "t:edit-find-replace", nullptr},
    {"PrintB", "t:document-print-preview", nullptr},
    {"Redo", "t:edit-redo", nullptr},
    {"Save", "t:document-save", nullptr},
    {"Underline", "t:format-text-underline", nullptr},
    {"Undo", "t:edit-undo", nullptr},
    {"NewAny", "t:list-add", nullptr},
    {"TipODay2", "o:tip2", nullptr},
    {"EditCookbook", "o:cookbook", "o:pencil"},
    {"DeliveryB", "o:delivery-b", nullptr},
    {"EditCookbooks", "o:cookbooks", "o:pencil"},
    {"MoveRecipes", "o:cookbooks", "t:go-next"},
    {"ShopListRecurring", "o:shoplist", "t:view-refresh"},
    {"ShopListEdit", "o:shoplist", "o:pencil"},
    {"ShopList", "o:shoplist", nullptr},
    {"Product", "t:package-x-generic", nullptr},
    {"Inventory", "o:inventory", nullptr},
    {"Photo", "t:image-x-generic", nullptr},
    {"MealCategory", "o:meal", "t:folder"},
    // toolbar pictures not in the menu set
    {"NewCookbook", "o:cookbook", "t:list-add"},
    {"RecipePref", "o:recipe", "t:preferences-system"},
    {"NewProduct", "t:package-x-generic", "t:list-add"},
    {"Cut", "t:edit-cut", nullptr},
    {"Copy", "t:edit-copy", nullptr},
    {"Paste", "t:edit-paste", nullptr},
    {"SortAsc", "o:sort-asc", nullptr},
    {"SortDsc", "o:sort-desc", nullptr},
    {"PrintToFile", "t:document-save-as", nullptr},
    {"FindNext", "t:edit-find", "t:go-next"},
    {"SpellCheck", "o:spellcheck", nullptr},
    {"Options", "t:preferences-system", nullptr},
    {"WhatsThis", "o:pointer", "t:help-browser"},
    // recipe tree pictures
    {"Category", "t:folder", nullptr},
    {"Reminder", "t:appointment-new", nullptr},
    {"RecipeFavorite", "o:recipe", "t:emblem-favorite"},
    {"RecipeCompare", "o:recipe", "o:compare-b"},
    {"RecipeCompareFavorite", "o:compare-b", "t:emblem-favorite"},
    // handheld exchange pictures
    {"PALM", "o:handheld", nullptr},
    {"CSV", "t:x-office-spreadsheet", nullptr},
    {"Purchased", "o:purchased", nullptr},
    {"NotPurchased", "o:notpurchased", nullptr},
    // coupon tree pictures
    {"CouponNode", "o:coupon", nullptr},
    {"Manufacturer", "t:folder", "o:coupon"},
    {"CouponExpire", "o:coupon", "t:dialog-warning"},
};
// clang-format on

QPixmap drawing(const QString& name, int size) {
    // The two-character prefix picks the source and is cut off by mid(2) to get the file name.
    // Whatever does not start with "t:" is looked up among our own drawings.
    if (name.startsWith(QLatin1String("t:"))) {
        // Tango pictures are loaded in two sizes only, 16 and 24. For size 32 the 24 picture is
        // loaded and scaled up, so "t:folder" at 32 comes from tango/24/folder.png.
        const int tangoSize = size <= 16 ? 16 : 24;
        QPixmap pm(QStringLiteral(":/icons/tango/%1/%2.png").arg(tangoSize).arg(name.mid(2)));
        // A picture that failed to load is returned null as it is, without an attempt to scale it.
        if (!pm.isNull() && pm.width() != size)
            pm = pm.scaled(size, size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        return pm;
    }
    // Our own drawings are SVG, so QIcon is asked for the wanted size directly and there is no
    // choice of source size.
    return QIcon(QStringLiteral(":/icons/own/%1.svg").arg(name.mid(2))).pixmap(size, size);
}

// Draws one table row at one size. Without a badge the base is returned untouched; otherwise both
// are painted onto a new pixmap.
QPixmap render(const Spec& spec, int size) {
    QPixmap base = drawing(QString::fromLatin1(spec.base), size);
    if (!spec.badge) return base;
    QPixmap out(size, size);
    // A new pixmap has undefined contents, so it must be cleared before the base, which may itself
    // have transparent parts, is painted on it.
    out.fill(Qt::transparent);
    QPainter p(&out);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawPixmap(0, 0, base);
    // A badge takes a little over half the picture, in whole pixels: 9 of 16, 13 + 1 = 14 of 24,
    // 18 + 1 = 19 of 32.
    const int badgeSize = size * 9 / 16 + (size > 16 ? 1 : 0);
    const QPixmap badge = drawing(QString::fromLatin1(spec.badge), size)
                              .scaled(badgeSize, badgeSize, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    // Painted after the base so that it lies on top, flush with the lower right corner: at size 24
    // the 14-pixel badge starts at 10, 10.
    p.drawPixmap(size - badgeSize, size - badgeSize, badge);
    return out;
}

// An image list that lives as long as the program, holding the pictures of the keys in order.
ImageList& filled(const QStringList& keys) {
    // Never deleted, which keeps the returned reference valid to the end of the program. Call this
    // once per list, as the static references below do; each call makes a new list.
    auto* list = new ImageList();
    // A key missing from the table is still added, with an empty icon, so the entries after it
    // keep their places.
    for (const QString& key : keys) list->Add(key, modIcons::Picture(key));
    return *list;
}

// Returns the table row of a key, or nullptr when there is none. The index is built on the first
// call and holds pointers into kPictures, which stay valid because the table is static. If a key
// stood in the table twice, the later row would win.
const Spec* findSpec(const QString& key) {
    static const QHash<QString, const Spec*> index = [] {
        QHash<QString, const Spec*> h;
        for (const Spec& s : kPictures) h.insert(QString::fromLatin1(s.key), &s);
        return h;
    }();
    return index.value(key, nullptr);
}

}  // namespace

namespace modIcons {

// Returns the icon of a key, or an empty icon for an unknown one. The cache has no lock, and
// pixmaps belong to the GUI thread anyway, so call this from there.
QIcon Picture(const QString& key) {
    // The static initialiser runs the registration once, on the first call. It has to come before
    // any rendering, since the ":/icons" paths cannot be found until the resources are registered.
    static const bool registered = (registerPictureResources(), true);
    Q_UNUSED(registered);
    static QHash<QString, QIcon> cache;
    auto it = cache.constFind(key);
    if (it != cache.constEnd()) return *it;
    const Spec* spec = findSpec(key);
    // Unknown keys are not put in the cache; they are looked up again on each call.
    if (!spec) return QIcon();
    QIcon icon;
    // Each size is rendered on its own, so the badge keeps its whole-pixel proportions instead of
    // being scaled along with the base.
    for (int size : {16, 24, 32}) icon.addPixmap(render(*spec, size));
    cache.insert(key, icon);
    return icon;
}

// Tells only whether the table has the key; it loads no picture.
bool HasPicture(const QString& key) { return findSpec(key) != nullptr; }

// Goes through the table itself rather than the index, because a QHash has no fixed order; the
// keys come back in table order.
QStringList Keys() {
    QStringList keys;
    for (const Spec& s : kPictures) keys << QString::fromLatin1(s.key);
    return keys;
}

// The list is filled on the first call and the same one is returned after that. A new picture
// needs its row in kPictures as well as its key here.
ImageList& ilmenu() {
    static ImageList& list = filled(QStringList{
        "Word", "Nutrition", "RecipeCoupon", "GenerateWebsite", "CheapMeal", "Export", "CourseMapping", "Compare",
        "MoveRecipe", "RecipeStyle", "New", "NewMessage", "OpenCookbook", "Print", "Excel", "ImportRecipe",
        "Delivery", "PrinterSetup", "GenSetup", "SysSetup", "TipODay", "Web", "Contents", "Recipe", "Exit", "Help",
        "Import", "Find", "Bold", "Calendar", "Chart", "CompareB", "NewCoupon", "Delete", "Edit", "Favorite",
        "FavRecipe", "FindAny", "FindAnyNext", "Font", "Info", "SmIcons", "LgIcons", "Report", "Message", "Cookbook",
        "NewMeal", "NewRecipe", "FindX", "PrintB", "Redo", "Save", "Underline", "Undo", "NewAny", "TipODay2",
        "EditCookbook", "DeliveryB", "EditCookbooks", "MoveRecipes", "ShopListRecurring", "ShopListEdit", "ShopList",
        "Product", "Inventory", "Photo", "MealCategory"});
    return list;
}

ImageList& imlToolbar() {
    static ImageList& list = filled(QStringList{
        "OpenCookbook", "NewCookbook", "NewRecipe", "ImportRecipe", "CourseMapping", "RecipePref", "NewMeal",
        "NewProduct", "Inventory", "NewCoupon", "NewMessage", "Nutrition", "GenerateWebsite", "Cut", "Paste", "Undo",
        "Redo", "Delete", "SortAsc", "SortDsc", "Print", "PrintToFile", "Find", "FindNext", "SpellCheck", "Options",
        "Help", "TipODay", "WhatsThis"});
    return list;
}

// The four recipe entries cover plain, favourite, marked for comparison, and both. A table row has
// room for one badge only, so the picture for both uses the comparison drawing as its base and the
// favourite emblem as its badge.
ImageList& RecipeTreePictures() {
    static ImageList& list = filled(QStringList{"Category", "Reminder", "Message", "Recipe", "RecipeFavorite",
                                            "RecipeCompare", "RecipeCompareFavorite"});
    return list;
}

}  // namespace modIcons
