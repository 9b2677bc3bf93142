// The recipe tree's popup commands (beside display, edit, rename, delete and favourite, which
// live with the tree) and the Recipes menu's searches and comparison clearing. Each works on
// the tree's selected node; with none selected a command does nothing.
#include "shell/frmMain.h"

#include "lists/modShopListFill.h"
#include "browse/frmAddRecipeCategory.h"
#include "browse/frmRecipeList.h"
#include "browse/frmRecipeSearchQuick.h"
#include "commands/frmMain_treehelpers.h"
#include "core/clsRegistry.h"
#include "core/modGlobals.h"
#include "coupons/frmAvailableCoupons.h"
#include "lists/frmShoppingListSelect.h"
#include "nutrition/frmNutritionLabel.h"
#include "platform/data/errorreport.h"
#include "platform/views/keyedtree.h"
#include "platform/windows/msgbox.h"
#include "platform/input/waitcursor.h"
#include "recipes/clsRecipies.h"
#include "recipes/modRecipeTree.h"
#include "spending/frmRecipeCostInformation.h"
#include "ui/frmPleaseWait.h"

namespace {

using modRecipeTree::RecipeTag;

// Handlers act on the node selected in tvRecipes, reading its text as a title or category name and
// passing it to the recipe, shopping, coupon, nutrition or browse code. A recipe node's picture
// key also holds state: these four keys combine two independent marks, favourite and picked for
// comparison, so whatever changes one mark must keep the other. The comparison mark has a second
// record in modGlobals::ComparisonList, keyed by title, and the adding and clearing commands
// update both. The favourites view reads the pictures and keeps its state in FavoritesShown.
const QString Recipe = QStringLiteral("Recipe");
const QString RecipeFavorite = QStringLiteral("RecipeFavorite");
const QString RecipeCompare = QStringLiteral("RecipeCompare");
const QString RecipeCompareFavorite = QStringLiteral("RecipeCompareFavorite");
// The message in mnuPOPAddRecipeToComparison_Click spells out this number in its text, so the two
// have to change together.
constexpr int MaxCompared = 6;

}  // namespace

// The node's tag is not checked here: PrepareRecipePopup enables this entry for a recipe node and
// disables it for a category. The two print commands rely on the same.
void frmMain::mnuPOPAddRecipeCategory_Click() {
    if (TreeNode* node = tvRecipes->SelectedItem()) frmAddRecipeCategory::AddCategory(node->Text());
}

void frmMain::mnuPOPFindRecipie_Click() {
    OpenShared(QStringLiteral("frmRecipeSearchQuick"), [this] { return frmRecipeSearchQuick::Launch(this); });
}

void frmMain::mnuPOPSearchCurrentCookbook_Click() { mnuPOPFindRecipie_Click(); }

void frmMain::mnuPOPPrintRecipie_Click() {
    TreeNode* node = tvRecipes->SelectedItem();
    if (!node) return;
    clsRecipies recipes;
    recipes.PrintPreview(node->Text(), 1, QString());
}

void frmMain::mnuPOPPrintPreview_Click() {
    TreeNode* node = tvRecipes->SelectedItem();
    if (!node) return;
    clsRecipies recipes;
    recipes.PrintPreview(node->Text(), 2, QString());
}

void frmMain::mnuPOPDisplayFavorites_Click() {
    // Favourites only: the other recipe nodes are hidden; the next command shows all again.
    const bool showFavorites = !FavoritesShown;
    tvRecipes->SetRedraw(false);
    const int count = tvRecipes->Nodes().Count();
    // The tree's nodes are numbered from 1, so the last index is count itself.
    for (int i = 1; i <= count; ++i) {
        TreeNode* node = tvRecipes->Nodes().Item(i);
        if (node->Tag() != RecipeTag) continue;
        const QString image = node->ImageKey();
        // A favourite picked for comparison has its own picture, so both keys must be tested or it
        // would be hidden with the rest.
        const bool favorite = image == RecipeFavorite || image == RecipeCompareFavorite;
        // When all recipes are to show again, showFavorites is false and every recipe node is
        // unhidden. When it is true, a RecipeCompare node is hidden and a RecipeCompareFavorite
        // node stays.
        node->setHidden(showFavorites && !favorite);
        // A favourite inside a closed category would still be out of sight, so its ancestors are
        // opened, climbing until one that is already open.
        if (showFavorites && favorite)
            for (TreeNode* up = node->Parent(); up && !up->Expanded(); up = up->Parent()) up->SetExpanded(true);
    }
    // PrepareRecipePopup picks the entry's caption from this flag, and ReloadRecipes resets it
    // because a new fill hides nothing.
    FavoritesShown = showFavorites;
    tvRecipes->SetRedraw(true);
    frmMainTrees::ScrollLeft(tvRecipes);
}

void frmMain::mnuPOPAddRecipeToComparison_Click() {
    TreeNode* node = tvRecipes->SelectedItem();
    if (!node || node->Tag() != RecipeTag) return;
    if (modGlobals::ComparisonList.size() >= MaxCompared) {
        MsgBox(QStringLiteral("Only 6 Recipes can be compared at one time."), vbInformation, QStringLiteral("Cannot Add"));
        return;
    }
    const QString title = node->Text();
    const QString image = node->ImageKey();
    if (image == Recipe || image == RecipeFavorite) {
        // A recipe has a node under each of its categories, but only the selected one gets the
        // comparison picture. A plain picture therefore does not prove that the title is absent
        // from the list.
        if (modGlobals::ComparisonList.contains(title)) {
            MsgBox(QStringLiteral("That Recipe has already been marked for comparisons."), vbExclamation,
                   QStringLiteral("Duplicate Entry"));
            return;
        }
        // The favourite half of the picture is kept: Recipe becomes RecipeCompare, RecipeFavorite
        // becomes RecipeCompareFavorite. The branch below reverses exactly this.
        node->SetImage(image == Recipe ? RecipeCompare : RecipeCompareFavorite);
        modGlobals::ComparisonList.insert(title, title);
    } else if (image == RecipeCompare || image == RecipeCompareFavorite) {
        modGlobals::ComparisonList.remove(title);
        node->SetImage(image == RecipeCompare ? Recipe : RecipeFavorite);
    }
}

void frmMain::mnuClearRecipeComparasions_Click() {
    // The titles are copied first, since the loop removes entries from the list it would otherwise
    // be walking.
    const QStringList titles = modGlobals::ComparisonList.keys();
    // One count serves all titles because the loop changes pictures only and never adds or removes
    // nodes.
    const int count = tvRecipes->Nodes().Count();
    for (const QString& title : titles) {
        modGlobals::ComparisonList.remove(title);
        // The search goes on after a match: the same title can stand under several categories, and
        // any of those nodes may carry the mark.
        for (int i = 1; i <= count; ++i) {
            TreeNode* node = tvRecipes->Nodes().Item(i);
            // Only recipe nodes carry the comparison pictures.
            if (node->Text() != title) continue;
            const QString image = node->ImageKey();
            if (image == RecipeCompareFavorite)
                node->SetImage(RecipeFavorite);
            else if (image == RecipeCompare)
                node->SetImage(Recipe);
        }
    }
}

void frmMain::mnuPOPRecipieAddToShopList_Click() {
    TreeNode* node = tvRecipes->SelectedItem();
    if (node && node->Tag() == RecipeTag) {
        const QString title = node->Text();
        modGlobals::MsgResult = MsgBox(QStringLiteral("Would you like to create a list just for this item?"),
                                       vbYesNo + vbQuestion, QStringLiteral("Special List"));
        if (modGlobals::MsgResult == vbNo) {
            // A failure is reported inside this block, so the shopping list is still reloaded
            // afterwards.
            try {
                QString list = modGlobals::Registry().CurrentShoppingList();
                // Without a current list the user names one; a cancelled picker adds nothing.
                if (list.isEmpty()) list = frmShoppingListSelect::GetListName(1);
                if (!list.isEmpty()) {
                    modShopListFill::GenerateList(title, list);
                }
            } catch (const std::exception& e) {
                ErrorReport::Show(e, QStringLiteral("frmMain.mnuPOPRecipieAddToShopList"));
            }
        }
    }
    // This runs whatever happened above, even when no recipe node is selected.
    LoadShoppingList();
}

void frmMain::mnuFindRecipeCoupon_Click() {
    TreeNode* node = tvRecipes->SelectedItem();
    if (!node) return;
    const QString text = node->Text();
    WaitCursor wait;
    tvRecipes->Refresh();
    if (!frmAvailableCoupons::GetRecipeCoupons(this, text))
        MsgBox(QStringLiteral("No Coupons were found for ") + text + QStringLiteral("."), vbExclamation);
}

void frmMain::mnuPOPShowRecipesInCategory_Click() {
    TreeNode* node = tvRecipes->SelectedItem();
    // The reverse of the usual test: this command is for categories, so a recipe node is turned
    // away.
    if (!node || node->Tag() == RecipeTag) return;
    if (node->Children() > 0) {
        frmRecipeList::LoadByCategory(node->Text());
    } else {
        MsgBox(QStringLiteral("'") + node->Text() + QStringLiteral("' has no Recipes assign to it, Please select again."),
               vbExclamation, QStringLiteral("No Recipes"));
    }
}

void frmMain::mnuGetRecipeNutrition_Click() {
    TreeNode* node = tvRecipes->SelectedItem();
    if (!node) return;
    WaitCursor wait;
    // The progress window has to be up before its text is set and the label starts loading.
    frmPleaseWait::ShowWindow();
    frmPleaseWait::SetLoadProcess(QStringLiteral(" Starting ..."));
    frmNutritionLabel::LoadLabel(1, node->Text(), this);
    // The label closes the progress window when it is done with it.
    if (frmPleaseWait::Instance()) frmPleaseWait::Unload();
}

void frmMain::mnuRecipeCostInformation_Click() {
    MsgBox(QStringLiteral("This feature is still in development!"), vbInformation, QStringLiteral("Coming Soon"));
    // The tree's selection is not read, so this window opens with no node selected too.
    OpenShared(QStringLiteral("frmRecipeCostInformation"), [] { return frmRecipeCostInformation::Open(); });
}
