// The recipe tree tvRecipes of the main window: its fill, its cookbook commands and its events.
//
// Nodes (made by modRecipeTree only): the root "Root" ("Recipies"); under it one category
// node per recipe category (key and text the name); under each category one node per recipe
// of the open cookbook that lists the category (text the title, key the title followed by
// the category's trimmed name: a category listed twice gives one node).
#include "shell/frmMain.h"

#include "browse/frmRecipeList.h"
#include "browse/frmRecipieQuickView.h"
#include "browse/modRecipeBrowse.h"
#include "commands/frmMain_treehelpers.h"
#include "platform/data/errorreport.h"
#include "platform/windows/inputbox.h"
#include "platform/views/keyeddrag.h"
#include "platform/views/keyedtree.h"
#include "platform/windows/msgbox.h"
#include "platform/base/vb.h"
#include "platform/input/waitcursor.h"
#include "recipes/clsRecCategory.h"
#include "recipes/clsRecipies.h"
#include "recipes/frmAllCookBooks.h"
#include "core/clsRegistry.h"
#include "ui/modWindowEffects.h"
#include "ui/frmPleaseWait.h"
#include "core/modConnection.h"
#include "core/modGlobals.h"
#include "recipes/modStyle.h"
#include "recipes/frmNewRecipies.h"
#include "recipes/modRecipeTree.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QSet>
#include <QTimer>
#include <QVarLengthArray>

#include <functional>
#include <vector>

namespace {

using frmMainTrees::ScrollLeft;
using modRecipeTree::CategoryTag;
using modRecipeTree::RecipeTag;
using modWindowEffects::TwipsPerPixel;

bool favoriteRow(const ado::Recordset& row) {
    return !row.IsNull(QStringLiteral("Favorite")) && row.Bool(QStringLiteral("Favorite"));
}

// A recipe row of the open cookbook as the fill takes it: the rows are the cookbook's, found by
// the name rule (modRecipeTree::OpenRecipeRows; no cookbook never matches), only the
// favourites while they alone are shown.
bool ofOpenCookbook(const ado::Recordset& row, bool favoritesOnly, bool favorite) {
    if (row.Fields(QStringLiteral("CookbookName")).isNull()) return false;
    return !favoritesOnly || favorite;
}

}  // namespace

// ---------------------------------------------------------------- fill

void frmMain::LoadRecipies() {
    // Tens of thousands of nodes go under the root while it is out of the view; it comes back
    // open, whatever the fill found: the categories show at every start.
    frmMainTrees::RootOutOfView root(tvRecipes, tvRecipes->Nodes().TryItem(modRecipeTree::RootKey));
    // The count is of the recipes this fill puts in the tree, whoever emptied it before.
    RecipeCount = 0;

    // Categories known to the table, compared as the database compares them; a recipe that
    // names another category has it created (cookbook mode).
    QSet<QString> knownCategories;
    try {
        ado::Recordset categories;
        modRecipeTree::OpenCategoryRows(categories);
        // From the first row on a failing step is skipped (a name whose node exists, say).
        for (; !categories.isEOF(); categories.MoveNext()) {
            try {
                const QString name = vb::Trim(categories.TextOrEmpty(QStringLiteral("Name")));
                knownCategories.insert(vb::FoldAscii(name));
                modRecipeTree::AddCategory(name);
            } catch (const std::exception&) {
                // This category shows no node; the others still do.
            }
        }
        categories.Close();
    } catch (const std::exception& e) {
        root.PutBack();
        ErrorReport::Show(e, QStringLiteral("frmMain.LoadRecipies"));
        return;
    }

    tvRecipes->SetRedraw(false);
    // The recipe nodes are made when their category is first opened or read: tens of thousands
    // of them are not all made at every start. Which recipe goes where, the count and the
    // categories a recipe names are settled here. A recipe already under its category (its key
    // exists) is left out.
    modRecipeTree::HeldRecipes held;
    try {
        ado::Recordset recipes;
        const QString cookbook = modGlobals::CurrentCookbook;
        modRecipeTree::OpenRecipeRows(recipes, ShowAllRecipes ? std::nullopt : std::optional<QString>(cookbook));
        const bool favoritesOnly = modGlobals::FavoritesOnly;
        held.Reserve(int(recipes.RecordCount()));
        // Tens of thousands of recipes name a few dozen categories, each written a few ways:
        // each entry as written is trimmed, checked and found once (nullptr: no node).
        QHash<QString, TreeNode*> categoryOfEntry;
        // They share a few thousand category lists: each list as written is split once into
        // the nodes its recipes go under, each node once (a category written twice in one list
        // gives one node: the second one's key would be refused).
        QHash<QString, QVarLengthArray<TreeNode*, 4>> nodesOfList;
        const auto nodesOf = [&](const QString& style, const std::function<void(TreeNode*)>& place) {
            QVarLengthArray<TreeNode*, 4> nodes;
            for (const QString& entry : modStyle::Split(style)) {
                auto known = categoryOfEntry.constFind(entry);
                if (known == categoryOfEntry.cend()) {
                    const QString category = vb::Trim(entry);
                    if (!ShowAllRecipes && !knownCategories.contains(vb::FoldAscii(category))) {
                        clsRecCategory categories;
                        if (!categories.Exists(category)) {
                            categories.setName(category);
                            categories.WriteNew();
                        }
                        knownCategories.insert(vb::FoldAscii(category));
                    }
                    // The category's node whatever letter case the entry is written in, as the
                    // table compares names.
                    known = categoryOfEntry.insert(entry, modRecipeTree::CategoryNode(category));
                }
                // A node whose category has no node, or whose key exists, is left out.
                if (!*known || nodes.contains(*known)) continue;
                nodes.append(*known);
                place(*known);
            }
            nodesOfList.insert(style, nodes);
        };
        for (; !recipes.isEOF(); recipes.MoveNext()) {
            try {
                const bool favorite = favoriteRow(recipes);
                if (!ShowAllRecipes && !ofOpenCookbook(recipes, favoritesOnly, favorite)) continue;
                ++RecipeCount;
                const QString title = recipes.TextOrEmpty(QStringLiteral("Title"));
                const QString style = recipes.TextOrEmpty(QStringLiteral("Style"));
                if (style.isEmpty()) continue;
                int recipe = -1;
                const auto place = [&](TreeNode* category) {
                    if (recipe < 0) recipe = held.Recipe(title, favorite);
                    held.Add(category, recipe);
                };
                const auto known = nodesOfList.constFind(style);
                if (known == nodesOfList.cend()) nodesOf(style, place);
                else
                    for (TreeNode* category : *known) place(category);
            } catch (const std::exception&) {
                // An unreadable recipe row is left out of the tree; the fill goes on.
            }
        }
        recipes.Close();
    } catch (const std::exception&) {
        // Past the first category a failing step is passed over; the nodes before it stay.
    }
    try {
        held.Done();
    } catch (const std::exception&) {
        // Category nodes are the tree's own: a failure here leaves the categories empty.
    }
    root.PutBack();
    try {
        if (modGlobals::Registry().ExpandRecipeList()) mnuPOPExpandView_Click();
    } catch (const std::exception&) {
        // A setting that is no switch leaves the tree as filled.
    }
    tvRecipes->SetRedraw(true);
    SetCurrentRecipieCount(RecipeCount);
}

void frmMain::SetCurrentRecipieCount(int count) {
    RecipeCount = count;
    SetStatusPanelText(3, QStringLiteral("Recipes: ") + QString::number(count));
    ShowCurrentCookbook();
}

void frmMain::ShowCurrentCookbook() {
    SetStatusPanelText(2, QStringLiteral("Current Cookbook: ") + modGlobals::CurrentCookbook +
                              (ShowAllRecipes ? QStringLiteral(" (Showing all)") : QString()));
}

void frmMain::RecountRecipes() {
    // A closed cookbook shows no tree and no count to follow.
    if (!tvRecipes->Nodes().TryItem(modRecipeTree::RootKey)) return;
    try {
        SetCurrentRecipieCount(modRecipeTree::CountRecipeRows(
            ShowAllRecipes ? std::nullopt : std::optional<QString>(modGlobals::CurrentCookbook),
            modGlobals::FavoritesOnly));
    } catch (const std::exception&) {
        // The count stays as it was until the next fill; the recipe itself is stored.
    }
}

void frmMain::ReloadRecipes() {
    tvRecipes->SetRedraw(false);
    tvRecipes->Nodes().Clear();
    RecipeCount = 0;
    // A new fill shows every recipe: the favourites-only view ends with it.
    FavoritesShown = false;
    modRecipeTree::AddRoot(false);
    LoadRecipies();
    tvRecipes->SetRedraw(true);
    ScrollLeft(tvRecipes);
    frmPleaseWait::Unload();
}

void frmMain::AddNewCategoryWithRecipe(const QString& categoryName, const QString& title, bool categoryExists) {
    const QString category = vb::Trim(categoryName);  // category nodes are keyed by the trimmed name
    TreeNodeCollection& nodes = tvRecipes->Nodes();
    // The category's node in whatever letter case it was made.
    TreeNode* categoryNode = modRecipeTree::CategoryNode(category);
    if (!categoryExists && !categoryNode) {
        try {
            categoryNode = modRecipeTree::AddCategory(category);
            categoryNode->EnsureVisible();
            if (TreeNode* root = nodes.TryItem(modRecipeTree::RootKey)) root->SetSorted(true);
            tvRecipes->SetSorted(true);
        } catch (const std::exception&) {
            // Without its category node the recipe has nowhere to go.
            return;
        }
    }
    // The recipe goes after the category's other recipes.
    if (!categoryNode) return;
    try {
        modRecipeTree::AddRecipe(categoryNode, title + QString::number(nodes.Count()), title, false)->EnsureVisible();
        tvRecipes->SetSorted(true);
    } catch (const std::exception&) {
        // The recipe is stored; its node shows at the next fill.
    }
}

void frmMain::EnableMenuOptions() {
    for (const char* menu : {"mnuRecipies", "mnuMeals"})
        if (QMenu* m = Menu(QLatin1String(menu))) m->menuAction()->setEnabled(true);
    if (QAction* item = MenuItem(QStringLiteral("mnuCheapMeals"))) item->setEnabled(true);
}

void frmMain::DisableMenuOptions() {
    for (const char* menu : {"mnuRecipies", "mnuMeals"})
        if (QMenu* m = Menu(QLatin1String(menu))) m->menuAction()->setEnabled(false);
    if (QAction* item = MenuItem(QStringLiteral("mnuCheapMeals"))) item->setEnabled(false);
}

// ---------------------------------------------------------------- cookbook commands

void frmMain::mnuOpenCookbook_Click() { frmAllCookBooks::ShowWindow(); }

void frmMain::mnuViewRecipies_Click() {
    frmPleaseWait::ShowWindow();
    QAction* item = MenuItem(QStringLiteral("mnuViewRecipies"));
    ShowAllRecipes = !ShowAllRecipes;
    if (item) item->setText(ShowAllRecipes ? QStringLiteral("Show Current Cookbook") : QStringLiteral("Show all Recipes"));
    ShowCurrentCookbook();
    ReloadRecipes();
}

void frmMain::mnuCloseCookbook_Click() {
    modGlobals::CurrentCookbook.clear();
    DisableMenuOptions();
    tvRecipes->SetRedraw(false);
    tvRecipes->Nodes().Clear();
    tvRecipes->SetRedraw(true);
    ScrollLeft(tvRecipes);
    RecipeCount = 0;
    SetCurrentRecipieCount(0);
    SetStatusPanelText(2, QStringLiteral("Current Cookbook: "));
}

void frmMain::mnuPOPExpandView_Click() {
    tvRecipes->SetRedraw(false);
    // Every recipe node becomes visible: its category is opened.
    const int count = tvRecipes->Nodes().Count();
    for (int i = 1; i <= count; ++i) {
        TreeNode* node = tvRecipes->Nodes().Item(i);
        if (node->Tag() != RecipeTag) continue;
        for (TreeNode* up = node->Parent(); up && !up->Expanded(); up = up->Parent()) up->SetExpanded(true);
    }
    tvRecipes->SetRedraw(true);
    ScrollLeft(tvRecipes);
}

// ---------------------------------------------------------------- events

void frmMain::tvRecipes_GotFocus() {
    if (QAction* item = MenuItem(QStringLiteral("mnuFindRecipeCoupon"))) item->setEnabled(true);
}

void frmMain::tvRecipes_LostFocus() {
    if (QAction* item = MenuItem(QStringLiteral("mnuFindRecipeCoupon"))) item->setEnabled(false);
}

void frmMain::tvRecipes_MouseDown(Qt::MouseButton, const QPoint& pos) {
    TreeNode* node = tvRecipes->HitTest(pos);
    tvRecipes->SetDropHighlight(node);
    if (node) {
        tvRecipes->SetSelectedItem(node);
        DraggedRecipe = node->Text();
    }
    tvRecipes->SetDropHighlight(nullptr);
}

void frmMain::tvRecipes_DragOver(const DragPayload& payload, const QPoint& pos) {
    if (payload.source != QLatin1String("tvRecipes")) return;
    tvRecipes->SetDropHighlight(tvRecipes->HitTest(pos));
    // Positions in twips relative to the tree, as the auto-scroll timer reads them.
    const QPoint inTree = tvRecipes->viewport()->mapTo(tvRecipes, pos);
    DragX = inTree.x() * TwipsPerPixel;
    DragY = inTree.y() * TwipsPerPixel;
    const int height = tvRecipes->height() * TwipsPerPixel;
    if (DragY > 0 && DragY < 100) {
        ScrollDirection = -1;
        Timer1->start();
    } else if (DragY > height - 200 && DragY < height) {
        ScrollDirection = 1;
        Timer1->start();
    } else {
        Timer1->stop();
    }
}

void frmMain::tvRecipes_DragDrop(const DragPayload& payload, const QPoint& pos) {
    if (payload.source != QLatin1String("tvRecipes")) return;
    if (!tvRecipes->DropHighlight()) return;
    if (TreeNode* target = tvRecipes->HitTest(pos)) {
        if (target->Tag() == CategoryTag) {
            modGlobals::MsgResult = MsgBox(QStringLiteral("Add ") + DraggedRecipe + QStringLiteral(" to the ") +
                                               target->Text() + QStringLiteral("?"),
                                           vbYesNo + vbQuestion, QStringLiteral("Add Category"));
            if (modGlobals::MsgResult == vbYes) {
                clsRecipies recipes;
                recipes.AddRecipeCategory(target->Text(), DraggedRecipe);
            }
        } else if (target->Text() != DraggedRecipe) {
            MsgBox(QStringLiteral("A Recipe can only be added to a Category."), vbExclamation + vbOKOnly,
                   QStringLiteral("Cannot Do"));
        }
    }
    tvRecipes->SetDropHighlight(nullptr);
    DraggedRecipe.clear();
    Timer1->stop();
}

void frmMain::tvRecipes_MouseUp(Qt::MouseButton button, const QPoint& pos) {
    Timer1->stop();
    if (button != Qt::RightButton || modGlobals::CurrentCookbook.isEmpty() || !tvRecipes->SelectedItem()) return;
    PrepareRecipePopup();
    if (QMenu* popup = Menu(QStringLiteral("mnuPopupRecipies"))) popup->popup(tvRecipes->viewport()->mapToGlobal(pos));
}

void frmMain::PrepareRecipePopup() {
    TreeNode* node = tvRecipes->SelectedItem();
    if (!node) return;
    const bool recipe = node->Tag() == RecipeTag;
    const QString title = node->Text();
    auto set = [this](const char* name, bool enabled, const QString& caption = QString()) {
        if (QAction* item = MenuItem(QLatin1String(name))) {
            item->setEnabled(enabled);
            if (!caption.isNull()) item->setText(caption);
        }
    };
    if (recipe) {
        set("mnuPOPDisplayRecipie", true, QStringLiteral("Display ") + title);
        set("mnuPOPEditRecipie", true, QStringLiteral("Edit ") + title);
        set("mnuPOPRenameRecipie", true);
        set("mnuPOPDeleteRecipie", true, QStringLiteral("Delete ") + title);
        set("mnuPOPShowRecipesInCategory", false, QStringLiteral("Show Recipes in Category"));
        set("mnuPOPDisplayFavorites", true,
            FavoritesShown ? QStringLiteral("Display All Recipes") : QStringLiteral("Display Favorites"));
        modGlobals::SelectedRecipe = title;
    } else {
        set("mnuPOPDisplayRecipie", false, QStringLiteral("Display Recipe"));
        set("mnuPOPEditRecipie", false, QStringLiteral("Edit Recipe"));
        set("mnuPOPRenameRecipie", false);
        set("mnuPOPDeleteRecipie", false, QStringLiteral("Delete Recipe"));
        set("mnuPOPShowRecipesInCategory", true, QStringLiteral("Show Recipes in ") + title);
        set("mnuPOPDisplayFavorites", false,
            FavoritesShown ? QStringLiteral("Diplay All Recipes") : QStringLiteral("Display Favorites"));
    }
    for (const char* name : {"mnuPOPAddRecipeCategory", "mnuPOPPrintRecipie", "mnuPOPPrintPreview",
                             "mnuPOPToggleFavorite", "mnuPOPAddRecipeToComparison", "mnuPOPRecipieAddToShopList",
                             "mnuGetRecipeNutrition", "mnuRecipeCostInformation"})
        set(name, recipe);
}

void frmMain::tvRecipes_KeyDown(int key) {
    if (key != Qt::Key_Return && key != Qt::Key_Enter) return;
    TreeNode* node = tvRecipes->SelectedItem();
    if (node && node->Tag() == RecipeTag) mnuPOPDisplayRecipie_Click();
}

void frmMain::tvRecipes_DblClick() {
    TreeNode* node = tvRecipes->SelectedItem();
    if (!node) return;
    if (node->Tag() == RecipeTag) {
        mnuPOPDisplayRecipie_Click();
        return;
    }
    WaitCursor wait;
    frmRecipeList::LoadByCategory(node->Text());
}

void frmMain::mnuPOPDisplayRecipie_Click() {
    TreeNode* node = tvRecipes->SelectedItem();
    if (!node || node->Tag() != RecipeTag) return;
    const QString title = node->Text();
    if (!StillStoredRecipe(title)) return;
    try {
        clsRecipies recipes;
        const QString text = recipes.Display(title);
        const QString image = recipes.GetRecipeImage(title);
        frmRecipieQuickView::ShowRecipe(title, text, image, tvCoupons->geometry().topLeft(), this);
    } catch (const std::exception& e) {
        ErrorReport::Show(e, QStringLiteral("frmMain.mnuPOPDisplayRecipie"));
    }
}

// ---------------------------------------------------------------- edit, rename, delete, favourite

void frmMain::openRecipeDialog(const QString& request, bool effect) {
    for (frmNewRecipies* open : findChildren<frmNewRecipies*>(Qt::FindDirectChildrenOnly)) {
        if (!open->isVisible() || open->RecipeRequest() != request) continue;
        if (effect) {
            openOwned(open);
        } else {
            open->raise();
            open->activateWindow();
        }
        return;
    }
    frmNewRecipies::Open(request, this);
}

bool frmMain::StillStoredRecipe(const QString& title) {
    // A node can outlive its recipe: renamed or deleted by another window or program since the
    // tree was filled. Say so and take its nodes out rather than open an empty recipe.
    const modRecipeBrowse::Pick pick =
        modRecipeBrowse::PickRecipe(title, QStringLiteral("the recipe tree"), QStringLiteral("frmMain.tvRecipes"));
    if (pick == modRecipeBrowse::Pick::Gone) {
        // Renamed, the recipe belongs under the same categories: those are read anew, and show
        // what is stored there now (another recipe renamed or deleted meanwhile included).
        QList<TreeNode*> categories;
        const TreeNodeCollection& nodes = tvRecipes->Nodes();
        for (int i = 1; i <= nodes.Count(); ++i) {
            TreeNode* node = nodes.Item(i);
            if (node->Tag() == RecipeTag && vb::Trim(node->Text()) == vb::Trim(title) && node->Parent() &&
                !categories.contains(node->Parent()))
                categories << node->Parent();
        }
        modRecipeTree::RemoveRecipeNodes(title);
        for (TreeNode* category : categories) ShowCategoryRecipes(category);
        RecountRecipes();
    }
    return pick == modRecipeBrowse::Pick::Stored;
}

void frmMain::ShowCategoryRecipes(TreeNode* category) {
    // The category's recipes as a fill would place them, and no others; those shown already
    // keep their nodes.
    try {
        ado::Recordset rows;
        const QString cookbook = modGlobals::CurrentCookbook;
        modRecipeTree::OpenRecipeRowsNaming(rows, category->Text(),
                                            ShowAllRecipes ? std::nullopt : std::optional<QString>(cookbook));
        QList<modRecipeTree::ShownRecipe> stored;
        for (; !rows.isEOF(); rows.MoveNext()) {
            const bool favorite = favoriteRow(rows);
            if (!ShowAllRecipes && !ofOpenCookbook(rows, modGlobals::FavoritesOnly, favorite)) continue;
            const QString title = rows.TextOrEmpty(QStringLiteral("Title"));
            for (const QString& entry : modStyle::Split(rows.TextOrEmpty(QStringLiteral("Style")))) {
                if (modRecipeTree::CategoryNode(vb::Trim(entry)) != category) continue;
                stored << modRecipeTree::ShownRecipe{title, favorite};
                break;
            }
        }
        rows.Close();
        modRecipeTree::ShowRecipesUnder(category, stored);
    } catch (const std::exception& e) {
        ErrorReport::Show(e, QStringLiteral("frmMain.ShowCategoryRecipes"));
    }
}

// A recipe gone meanwhile is said by the recipe window itself ("That Recipe was not found.").
void frmMain::mnuPOPEditRecipie_Click() { EditRecipe(modGlobals::SelectedRecipe); }

void frmMain::EditRecipe(const QString& title) { openRecipeDialog(QStringLiteral("EDIT") + title, false); }

void frmMain::mnuPOPRenameRecipie_Click() {
    TreeNode* node = tvRecipes->SelectedItem();
    if (!node) return;
    const QString title = node->Text();
    // A node renamed or deleted elsewhere is said, as a Display of it says, before anything is asked.
    if (!StillStoredRecipe(title)) return;
    // Gone while the question was up: said then, and the nodes follow.
    if (!renameRecipe(title)) StillStoredRecipe(title);
}

void frmMain::RenameRecipe(const QString& oldTitle) { renameRecipe(oldTitle); }

bool frmMain::renameRecipe(const QString& oldTitle) {
    const QString newTitle = InputBox(QStringLiteral("What would you like to title ") + oldTitle + QStringLiteral(" ?"),
                                      QStringLiteral("Rename"), oldTitle);
    if (!clsRecipies::TitleFits(newTitle)) return false;
    try {
        // An empty answer (Cancel too) is refused there with its own message.
        clsRecipies recipes;
        return recipes.RenameRecipie(oldTitle, newTitle);
    } catch (const std::exception& e) {
        ErrorReport::Show(e, QStringLiteral("frmMain.mnuPOPRenameRecipie"));
        return false;
    }
}

void frmMain::mnuPOPDeleteRecipie_Click() {
    TreeNode* node = tvRecipes->SelectedItem();
    DeleteRecipe(node ? node->Text() : QString());
}

void frmMain::DeleteRecipe(const QString& title) {
    if (title.isEmpty()) return;
    modGlobals::MsgResult = MsgBox(QStringLiteral("Are you sure you want to permanently delete ") + title +
                                       QStringLiteral("?"),
                                   vbYesNo + vbQuestion, QStringLiteral("Confirm Delete"));
    if (modGlobals::MsgResult != vbYes) return;
    clsRecipies recipes;
    switch (recipes.DeleteRecipie(title)) {
    case clsRecipies::DuplicateTitle:
        MsgBox(QStringLiteral("There is more than 1 recipe with that name, please correct"), vbExclamation);
        break;
    case clsRecipies::NotFound:
        MsgBox(QStringLiteral("That Recipe was not found so it will be removed from the Recip list."), vbExclamation);
        // As the message says: the tree no longer shows a recipe that is not there, nor counts it.
        modRecipeTree::RemoveRecipeNodes(title);
        RecountRecipes();
        break;
    default:
        break;
    }
}

void frmMain::mnuPOPToggleFavorite_Click() {
    TreeNode* node = tvRecipes->SelectedItem();
    if (!node || node->Tag() != RecipeTag) {
        MsgBox(QStringLiteral("You can only mark Recipies as a favorite."), vbExclamation);
        return;
    }
    ToggleFavorite(node->Text());
}

void frmMain::ToggleFavorite(const QString& title) {
    clsRecipies recipes;
    recipes.MarkFavorite(title);
}
