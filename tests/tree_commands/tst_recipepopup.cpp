// The recipe tree's popup commands: comparison marks and their limit, clearing them, the
// favourites-only view, adding a recipe to a shopping list (also without a current list),
// finding coupons, an empty category, and the title-taking recipe commands that other windows
// run on the recipe they show.
#include "treefixture.h"

#include "browse/frmAddRecipeCategory.h"
#include "core/clsRegistry.h"
#include "core/modGlobals.h"
#include "lists/frmShoppingListSelect.h"
#include "platform/views/keyedlist.h"
#include "platform/views/keyedtree.h"
#include "platform/windows/msgbox.h"
#include "shell/frmMain.h"
#include "tests/support/testregistry.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QTest>

using namespace tree;

namespace {

// Soups: Stew (also under Winter), Broth (favourite), Chowder; Empty has no recipes.
void cookbook() {
    // Each ingredient string joins its parts with %%: quantity, unit, item. Stew is the one recipe
    // here with ingredients, and the shopping list test looks for its "onion" to tell whether they
    // were copied.
    addRecipe("Stew", "Soups, Winter", false, {"2%%cup%%beef broth", "1%%each%%onion"});
    addRecipe("Broth", "Soups", true);
    addRecipe("Chowder", "Soups");
}

// Empty gets its row here although cookbook() puts no recipe under it, so the tree has a category
// node with no children.
void categories(Fixture& f) { f.env.exec("INSERT INTO RecipieCategory (Name) VALUES ('Soups'), ('Winter'), ('Empty')"); }

// A recipe node's key is the title followed directly by the category, so Stew has the nodes
// "StewSoups" and "StewWinter". The item is dereferenced unchecked, so the key must be in the
// tree; where a node may be gone, the tests use TryItem instead.
QString image(Fixture& f, const QString& key) { return f.recipes->Nodes().Item(key)->ImageKey(); }

}  // namespace

// Rows a test needs are stored before f.start(), because that call fills the tree from them. The
// popup commands act on the selected node, so a selectRecipe comes before the click.
// ComparisonList is a global shared with the program, and the tests that count its entries rely on
// it being empty when they begin.
class TestRecipePopup : public QObject {
    Q_OBJECT
private slots:
    // Runs one command as a toggle: the first click marks the selected node, the second unmarks
    // it. The picture and ComparisonList are checked together after each click, since both have to
    // change.
    void comparisonMarks() {
        Fixture f;
        categories(f);
        cookbook();
        f.start();
        // A favourite takes the favourite comparison picture, and gets its own back.
        f.selectRecipe("BrothSoups");
        f.click("mnuPOPAddRecipeToComparison");
        QCOMPARE(image(f, "BrothSoups"), QStringLiteral("RecipeCompareFavorite"));
        // The list is keyed by title, not by node key. That is why Stew picked under Winter later
        // collides with Stew marked under Soups.
        QCOMPARE(modGlobals::ComparisonList.keys(), QStringList{"Broth"});
        f.click("mnuPOPAddRecipeToComparison");
        QCOMPARE(image(f, "BrothSoups"), QStringLiteral("RecipeFavorite"));
        QVERIFY(modGlobals::ComparisonList.isEmpty());

        // Only the chosen node changes; the same recipe under another category is a duplicate.
        f.selectRecipe("StewSoups");
        f.click("mnuPOPAddRecipeToComparison");
        QCOMPARE(image(f, "StewSoups"), QStringLiteral("RecipeCompare"));
        QCOMPARE(image(f, "StewWinter"), QStringLiteral("Recipe"));
        f.selectRecipe("StewWinter");
        // Stew is on the list already, but this node does not carry the mark, so the click neither
        // adds nor unmarks: it brings the box, and the list stays at one entry.
        f.click("mnuPOPAddRecipeToComparison");
        QCOMPARE(f.env.boxes().size(), 1);
        QCOMPARE(f.env.boxes()[0].text, QStringLiteral("That Recipe has already been marked for comparisons."));
        QCOMPARE(f.env.boxes()[0].title, QStringLiteral("Duplicate Entry"));
        QCOMPARE(f.env.boxes()[0].icon(), int(vbExclamation));
        QCOMPARE(image(f, "StewWinter"), QStringLiteral("Recipe"));
        QCOMPARE(modGlobals::ComparisonList.size(), 1);
    }

    // Six marked recipes are the limit: a seventh is refused, and so is unmarking one of the six.
    void comparisonLimit_data() {
        QTest::addColumn<QString>("key");
        // R7 is the one recipe the loop leaves unmarked; R1 is the first it marks. Both rows
        // expect the same box, so the limit has to be tested before the command looks at whether
        // the recipe is marked.
        QTest::newRow("a seventh") << "R7Soups";
        QTest::newRow("one of the six") << "R1Soups";
    }
    void comparisonLimit() {
        QFETCH(QString, key);
        Fixture f;
        categories(f);
        for (int i = 1; i <= 7; ++i) addRecipe(QStringLiteral("R%1").arg(i), "Soups");
        f.start();
        for (int i = 1; i <= 6; ++i) {
            f.selectRecipe(QStringLiteral("R%1Soups").arg(i));
            f.click("mnuPOPAddRecipeToComparison");
        }
        QCOMPARE(modGlobals::ComparisonList.size(), 6);
        // No box may have come while marking up to six; otherwise boxes()[0] below would not be
        // the refusal.
        QVERIFY(f.env.boxes().isEmpty());
        // Taken before the refused click because the two rows start from different pictures: R7 is
        // unmarked, R1 is marked. Comparing with the earlier value serves both.
        const QString before = image(f, key);
        f.selectRecipe(key);
        f.click("mnuPOPAddRecipeToComparison");
        QCOMPARE(f.env.boxes().size(), 1);
        QCOMPARE(f.env.boxes()[0].text, QStringLiteral("Only 6 Recipes can be compared at one time."));
        QCOMPARE(f.env.boxes()[0].title, QStringLiteral("Cannot Add"));
        QCOMPARE(f.env.boxes()[0].icon(), int(vbInformation));
        QCOMPARE(image(f, key), before);
        QCOMPARE(modGlobals::ComparisonList.size(), 6);
    }

    void clearAllComparisons() {
        Fixture f;
        categories(f);
        cookbook();
        f.start();
        // Nothing marked: nothing changes.
        f.click("mnuClearRecipeComparasions");
        QCOMPARE(image(f, "StewSoups"), QStringLiteral("Recipe"));
        QCOMPARE(image(f, "BrothSoups"), QStringLiteral("RecipeFavorite"));

        // One plain recipe and one favourite are marked, so clearing has to give back two
        // different pictures, "Recipe" and "RecipeFavorite", and not one picture for all.
        f.selectRecipe("StewSoups");
        f.click("mnuPOPAddRecipeToComparison");
        f.selectRecipe("BrothSoups");
        f.click("mnuPOPAddRecipeToComparison");
        // Two marked: the Recipes menu offers the comparison items.
        f.window->mnuRecipies_Click();
        QVERIFY(f.window->MenuItem("mnuClearRecipeComparasions")->isEnabled());
        f.click("mnuClearRecipeComparasions");
        QVERIFY(modGlobals::ComparisonList.isEmpty());
        QCOMPARE(image(f, "StewSoups"), QStringLiteral("Recipe"));
        QCOMPARE(image(f, "StewWinter"), QStringLiteral("Recipe"));
        QCOMPARE(image(f, "BrothSoups"), QStringLiteral("RecipeFavorite"));
        // The menu handler is run again before the item is read, as it is the step that brings the
        // enabled state in line with the list.
        f.window->mnuRecipies_Click();
        QVERIFY(!f.window->MenuItem("mnuClearRecipeComparasions")->isEnabled());
        QVERIFY(f.env.boxes().isEmpty());
    }

    void displayFavoritesAndBack() {
        Fixture f;
        categories(f);
        cookbook();
        f.start();
        f.selectRecipe("BrothSoups");
        // The caption names what the next click will do, so it reads "Display Favorites" while all
        // recipes show and "Display All Recipes" once FavoritesShown is set.
        QCOMPARE(f.window->MenuItem("mnuPOPDisplayFavorites")->text(), QStringLiteral("Display Favorites"));
        f.click("mnuPOPDisplayFavorites");
        QVERIFY(f.window->FavoritesShown);
        QVERIFY(!f.recipes->Nodes().Item("BrothSoups")->isHidden());
        QVERIFY(f.recipes->Nodes().Item("StewSoups")->isHidden());
        QVERIFY(f.recipes->Nodes().Item("StewWinter")->isHidden());
        // A category holding a favourite has to stay visible, or Broth would be hidden along with
        // its parent.
        QVERIFY(!f.recipes->Nodes().Item("Soups")->isHidden());
        f.selectRecipe("BrothSoups");
        QCOMPARE(f.window->MenuItem("mnuPOPDisplayFavorites")->text(), QStringLiteral("Display All Recipes"));
        f.click("mnuPOPDisplayFavorites");
        QVERIFY(!f.window->FavoritesShown);
        QVERIFY(!f.recipes->Nodes().Item("StewSoups")->isHidden());
    }

    // Add to Shopping List: Yes makes no list; No fills the current list, or the list the picker
    // names when there is no current list; a cancelled picker adds nothing.
    void addToShoppingList_data() {
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("current");
        QTest::addColumn<QString>("picked");  // "" cancels the picker
        QTest::addColumn<QString>("filled");  // the list that holds the ingredients afterwards
        // The columns are answer, current, picked and filled. Here a current list exists, yet
        // filled is empty: answering Yes must not put the ingredients on Weekly.
        QTest::newRow("Yes") << int(vbYes) << "Weekly" << "" << "";
        QTest::newRow("No, current list") << int(vbNo) << "Weekly" << "" << "Weekly";
        QTest::newRow("No, no current list, picked") << int(vbNo) << "" << "Party" << "Party";
        QTest::newRow("No, no current list, cancelled") << int(vbNo) << "" << "" << "";
    }
    void addToShoppingList() {
        QFETCH(int, answer);
        QFETCH(QString, current);
        QFETCH(QString, picked);
        QFETCH(QString, filled);
        Fixture f;
        categories(f);
        cookbook();
        // Party gives the picker a list to offer. In the rows without a current list it is the
        // only list stored, which is why the picker's item 1 can be taken as Party.
        f.env.exec("INSERT INTO ShopList (Name, Store, Dates, ItemName, ItemQuantity, ItemManufacturer, ItemSize, "
                   "ItemStyle, IsCurrent) VALUES ('Party', 'Any', 'None', 'chips', '1', 'Any', 'bag', 'Snacks', 0)");
        // The current list is a stored list: a name that is no list is dropped at start-up.
        if (!current.isEmpty())
            f.env.exec(QStringLiteral("INSERT INTO ShopList (Name, Store, Dates, ItemName, ItemQuantity, ItemManufacturer, "
                                      "ItemSize, ItemStyle, IsCurrent) VALUES ('%1', 'Any', 'None', 'milk', '1', 'Any', "
                                      "'gallon', 'Dairy', 1)")
                           .arg(current));
        // Set before f.start(), since start-up checks the name against the stored lists.
        modGlobals::Registry().CurrentShoppingList(current);
        f.start();
        f.selectRecipe("StewSoups");
        bool pickerShown = false;
        // The picker is expected only after No without a current list. The handler is set up ahead
        // of the click because a modal window holds up that click until it closes.
        if (answer == vbNo && current.isEmpty()) {
            whenModal([&](QWidget* modal) {
                auto* w = qobject_cast<frmShoppingListSelect*>(modal);
                pickerShown = w != nullptr;
                // Some other modal window is closed so the test can go on; pickerShown stays false
                // and the comparison after the click fails, instead of the run hanging.
                if (!w) {
                    modal->close();
                    return;
                }
                if (picked.isEmpty()) {
                    w->cmdCancel->click();
                    return;
                }
                // Ticked as the user ticks it: the check, then its signal.
                ListItem* party = w->lvAvailableLists->ListItems().Item(1);
                party->SetChecked(true);
                Q_EMIT w->lvAvailableLists->ItemCheck(party);
                w->cmdSelect_Click();
                if (w->isVisible()) w->cmdCancel->click();  // never left hanging
            });
        }
        f.env.answer({answer});
        f.click("mnuPOPRecipieAddToShopList");
        QCOMPARE(f.env.boxes()[0].text, QStringLiteral("Would you like to create a list just for this item?"));
        QCOMPARE(f.env.boxes()[0].title, QStringLiteral("Special List"));
        QCOMPARE(pickerShown, answer == vbNo && current.isEmpty());
        // Neither seeded row has an onion, so a count of 1 can come only from Stew's ingredients,
        // and it also shows they went to one list and not to two.
        QCOMPARE(scalar("SELECT COUNT(*) FROM ShopList WHERE ItemName = 'onion'").toInt(), filled.isEmpty() ? 0 : 1);
        if (!filled.isEmpty())
            QCOMPARE(scalar("SELECT Name FROM ShopList WHERE ItemName = 'onion'").toString(), filled);
        // With no current list the name is blank; a cancelled picker must not lead to rows stored
        // under that blank name.
        QCOMPARE(scalar("SELECT COUNT(*) FROM ShopList WHERE Name = ''").toInt(), 0);
        // The current list is left as it was.
        QCOMPARE(modGlobals::Registry().CurrentShoppingList(), current);
    }

    void findCouponFindingNone() {
        Fixture f;
        categories(f);
        cookbook();
        f.start();
        f.selectRecipe("StewSoups");
        f.click("mnuFindRecipeCoupon");
        QCOMPARE(f.env.boxes().size(), 1);
        // The message has the title alone, "Stew", although the selected node's key is
        // "StewSoups".
        QCOMPARE(f.env.boxes()[0].text, QStringLiteral("No Coupons were found for Stew."));
        QCOMPARE(f.env.boxes()[0].icon(), int(vbExclamation));
    }

    void showRecipesInAnEmptyCategory() {
        Fixture f;
        categories(f);
        cookbook();
        f.start();
        // A category node's key is just its name, with nothing joined to it.
        f.selectRecipe("Empty");
        f.click("mnuPOPShowRecipesInCategory");
        QCOMPARE(f.env.boxes().size(), 1);
        QCOMPARE(f.env.boxes()[0].text, QStringLiteral("'Empty' has no Recipes assign to it, Please select again."));
        QCOMPARE(f.env.boxes()[0].title, QStringLiteral("No Recipes"));
        QCOMPARE(f.env.boxes()[0].icon(), int(vbExclamation));
    }

    void addRemoveCategoryOpensForTheRecipe() {
        Fixture f;
        categories(f);
        cookbook();
        f.start();
        f.selectRecipe("StewWinter");
        f.click("mnuPOPAddRecipeCategory");
        // The form is looked for among the main window's children, and exactly one is expected.
        // Its header must name the recipe, not Winter, the category the node was picked under.
        auto forms = f.window->findChildren<frmAddRecipeCategory*>();
        QCOMPARE(forms.size(), 1);
        QVERIFY(forms[0]->isVisible());
        QCOMPARE(forms[0]->lblCategoryHeader->text(), QStringLiteral(" Current Categories for Stew"));
    }

    void recipeCostInformationNotice() {
        Fixture f;
        f.start();
        f.click("mnuRecipeCostInformation");
        QCOMPARE(f.env.boxes().size(), 1);
        QCOMPARE(f.env.boxes()[0].text, QStringLiteral("This feature is still in development!"));
        QCOMPARE(f.env.boxes()[0].title, QStringLiteral("Coming Soon"));
        QWidget* w = f.window->SharedWindow("frmRecipeCostInformation");
        QVERIFY(w && w->isVisible());
        // The second click must reuse the window: the same pointer comes back from SharedWindow,
        // not a new instance.
        f.click("mnuRecipeCostInformation");
        QCOMPARE(f.window->SharedWindow("frmRecipeCostInformation"), w);
    }

    // The title-taking forms act on the title given, whatever the tree has selected.
    void titleFormsActOnTheGivenTitle() {
        Fixture f;
        categories(f);
        cookbook();
        f.start();
        f.selectRecipe("StewSoups");
        // Stew stays selected while Chowder is named. Chowder starts as no favourite, so the
        // toggle gives 1; Stew's 0 shows the selection was not used. The tree picture has to
        // follow the stored value.
        f.window->ToggleFavorite("Chowder");
        QCOMPARE(scalar("SELECT Favorite FROM Recipie WHERE Title = 'Chowder'").toInt(), 1);
        QCOMPARE(scalar("SELECT Favorite FROM Recipie WHERE Title = 'Stew'").toInt(), 0);
        QCOMPARE(image(f, "ChowderSoups"), QStringLiteral("RecipeFavorite"));
        // The answer is queued before DeleteRecipe asks its question. That question is boxes()[0],
        // so the toggle above must have shown no box.
        f.env.answer({vbYes});
        f.window->DeleteRecipe("Chowder");
        QCOMPARE(f.env.boxes()[0].text, QStringLiteral("Are you sure you want to permanently delete Chowder?"));
        QCOMPARE(scalar("SELECT COUNT(*) FROM Recipie WHERE Title = 'Chowder'").toInt(), 0);
        QCOMPARE(scalar("SELECT COUNT(*) FROM Recipie WHERE Title = 'Stew'").toInt(), 1);
        QVERIFY(!f.recipes->Nodes().TryItem("ChowderSoups"));
        QVERIFY(f.recipes->Nodes().TryItem("StewSoups"));
    }
};
// The class has Q_OBJECT and is defined in a .cpp file, so moc's output is included after it;
// without that its meta-object code would be missing at link time.
PANTROVA_TEST(TestRecipePopup)
#include "tst_recipepopup.moc"
