/*
 * Checks that operations on recipes, categories and cookbooks leave the main window's tree and
 * status bar in step with the rows they store. A test typically adds rows through the fixture
 * helpers, builds the matching nodes by hand in a TreeFixture, calls clsRecipies or
 * clsRecCategory, and then compares nodes and stored fields. The classes under test are never
 * handed the window, so the TreeFixture has to be alive when a call is expected to change the
 * tree. Which cookbook the tree shows is a modGlobals value, set before the call that depends on
 * it.
 */
#include "platform/views/keyedtree.h"
#include "tests/support/recipefixture.h"
#include "recipes/clsRecCategory.h"
#include "recipes/clsRecipies.h"
#include "shell/frmMain.h"
#include "core/clsRegistry.h"
#include "core/modGlobals.h"
#include "tests/support/elsewhere.h"
#include "tests/support/testenv.h"
#include "tests/support/testregistry.h"

#include <QApplication>
#include <QStyle>
#include <QTest>

using fixture::Recipe;

namespace {

// The main window's recipe tree as its loader leaves it: Root, the categories, and under each
// the recipes that list it (key: title followed by the category entry).
struct TreeFixture {
    frmMain window;
    // Borrowed from window in the constructor, so it is good only while this fixture lives.
    KeyedTree* tv = nullptr;
    ImageList images;

    TreeFixture() {
        tv = qobject_cast<KeyedTree*>(window.tvRecipes);
        // One stock icon serves for every key, because the tests compare picture keys and not what
        // is drawn.
        const QIcon icon = QApplication::style()->standardIcon(QStyle::SP_FileIcon);
        // "Category" has to stay first: category() picks its picture by the number 1, and
        // markFavoriteSwapsEveryNodeOfTheRecipe expects such a node to report the key "Category".
        for (const char* key : {"Category", "Reminder", "Message", "Recipe", "RecipeFavorite", "RecipeCompare",
                                "RecipeCompareFavorite"})
            images.Add(QString::fromLatin1(key), icon);
        tv->SetImageList(&images);
        // Has to be there before category() is called, which names "Root" as the parent.
        tv->Nodes().Add(nullptr, tvwLast, QStringLiteral("Root"), QStringLiteral("Recipies"));
    }
    // The bare name is the node's key as well as its text, so recipe() and childrenOf() reach a
    // category by its name.
    void category(const QString& name) {
        TreeNode* node = tv->Nodes().Add(QStringLiteral("Root"), tvwChild, name, name, 1);
        node->SetTag(QStringLiteral("RecipeCategory"));
        node->SetBold(true);
    }
    // The category must have been added first. Joining title and category lets one recipe hang
    // under several parents: "Soup" gets the key "SoupWinter" under Winter and "SoupSoup" under
    // Soup, which also keeps it apart from the category whose key is plain "Soup".
    TreeNode* recipe(const QString& category, const QString& title, const QString& picture = QStringLiteral("Recipe")) {
        TreeNode* node = tv->Nodes().Add(category, tvwChild, title + category, title, picture);
        node->SetTag(QStringLiteral("Recipe Title"));
        return node;
    }
    // "text/tag/picture" of every node under a parent, in order.
    QStringList childrenOf(const QString& key) const {
        QStringList out;
        TreeNode* parent = tv->Nodes().TryItem(key);
        // A marker instead of an empty list, so that a test expecting no children fails when the
        // category itself has gone.
        if (!parent) return {QStringLiteral("<no node>")};
        // Follows the sibling links, so the order of the nodes is compared too. An entry reads
        // like "Soup/RecipeFavorite".
        for (TreeNode* n = parent->Child(); n; n = n->Next()) out << n->Text() + QLatin1Char('/') + n->ImageKey();
        return out;
    }
};

// Stores the row only; the test adds the nodes. The style is the comma-separated list of the
// recipe's categories. The cookbook is left at the fixture's default, which
// changeCookbookGoneMeanwhile reads back as "General".
void addStyled(const QString& title, const QString& style, const QVariant& favorite = 0) {
    Recipe r{title};
    r.style = style;
    r.favorite = favorite;
    fixture::addRecipe(r);
}

}  // namespace

// Qt Test runs each slot as a test of its own, while a slot ending in _data supplies the rows for
// the one named without that ending. Q_OBJECT in a .cpp file needs the generated .moc included
// after the class, as the last line does.
class TestRecipeTree : public QObject {
    Q_OBJECT
private slots:
    // A category and a recipe are both called "Soup" here, so matching nodes by text alone would
    // hit the wrong one. Marking must also keep the compare half of a picture: "RecipeCompare"
    // becomes "RecipeCompareFavorite", not "RecipeFavorite".
    void markFavoriteSwapsEveryNodeOfTheRecipe() {
        TestEnv env;
        addStyled("Soup", "Soup,Winter");
        TreeFixture t;
        t.category("Soup");
        t.category("Winter");
        t.recipe("Soup", "Soup");
        t.recipe("Winter", "Soup", "RecipeCompare");
        t.recipe("Winter", "Chili");
        clsRecipies rec;
        rec.MarkFavorite(QStringLiteral("Soup"));
        QCOMPARE(t.childrenOf("Soup"), QStringList{"Soup/RecipeFavorite"});
        QCOMPARE(t.childrenOf("Winter"), (QStringList{"Soup/RecipeCompareFavorite", "Chili/Recipe"}));
        // The category node shares the recipe's text but keeps its own picture.
        QCOMPARE(t.tv->Nodes().Item("Soup")->ImageKey(), QStringLiteral("Category"));
        // The same call is a toggle: the second one takes the mark off again.
        rec.MarkFavorite(QStringLiteral("Soup"));
        QCOMPARE(t.childrenOf("Winter"), (QStringList{"Soup/RecipeCompare", "Chili/Recipe"}));
        // The stored mark is found in any letter case; the tree compares exactly.
        rec.MarkFavorite(QStringLiteral("soup"));
        // Two calls had brought the mark back to 0, so 1 shows that the third found the row,
        // although no node changed.
        QCOMPARE(fixture::recipeField("Soup", "Favorite").toInt(), 1);
        QCOMPARE(t.childrenOf("Soup"), QStringList{"Soup/Recipe"});
        QVERIFY(env.boxes().isEmpty());
    }

    // Three nodes read "Soup" before the call: one category and two recipes. Only the recipe nodes
    // may change, and the category must still be found under its old key.
    void renameChangesRecipeNodesOnly() {
        TestEnv env;
        addStyled("Soup", "Soup,Winter");
        TreeFixture t;
        t.category("Soup");
        t.category("Winter");
        t.recipe("Soup", "Soup");
        t.recipe("Winter", "Soup");
        clsRecipies rec;
        rec.RenameRecipie(QStringLiteral("Soup"), QStringLiteral("Broth"));
        QCOMPARE(t.tv->Nodes().Item("Soup")->Text(), QStringLiteral("Soup"));  // the category keeps its name
        QCOMPARE(t.childrenOf("Soup"), QStringList{"Broth/Recipe"});
        QCOMPARE(t.childrenOf("Winter"), QStringList{"Broth/Recipe"});
    }

    void deleteRemovesRecipeNodesButNotTheCategory() {
        TestEnv env;
        addStyled("Soup", "Soup,Winter");
        addStyled("Chili", "Soup");
        TreeFixture t;
        t.category("Soup");
        t.category("Winter");
        t.recipe("Soup", "Soup");
        t.recipe("Soup", "Chili");
        // The text has a blank at each end, yet this node must go with the recipe: deletion
        // matches nodes without regard to end blanks.
        t.recipe("Winter", " Soup ");
        clsRecipies rec;
        // The cast gives both sides the same type, which QCOMPARE requires.
        QCOMPARE(rec.DeleteRecipie(QStringLiteral("Soup")), int(clsRecipies::Deleted));
        QCOMPARE(t.childrenOf("Soup"), QStringList{"Chili/Recipe"});
        QCOMPARE(t.childrenOf("Winter"), QStringList());
    }

    void refusedDeleteKeepsTheNodes_data() {
        QTest::addColumn<QString>("title");
        // "Soup" and "SOUP" count as the same title, so the name does not single out one row and
        // the deletion is refused.
        QTest::newRow("duplicate titles") << "Soup";
        QTest::newRow("no such recipe") << "Chowder";
    }
    void refusedDeleteKeepsTheNodes() {
        QFETCH(QString, title);
        TestEnv env;
        addStyled("Soup", "Soup");
        addStyled("SOUP", "Soup");
        TreeFixture t;
        t.category("Soup");
        t.recipe("Soup", "Soup");
        // A node with no row behind it: a deletion that cleared the tree without having deleted a
        // recipe would lower the count.
        t.recipe("Soup", "Chowder");
        const int before = t.tv->Nodes().Count();
        clsRecipies rec;
        QVERIFY(rec.DeleteRecipie(title) != clsRecipies::Deleted);
        QCOMPARE(t.tv->Nodes().Count(), before);
    }

    void categoryNodes() {
        TestEnv env;
        addStyled("Omelette", "Brunch,Eggs");
        // RemoveCategory reports a category that has no row and changes nothing, so both need one
        // here.
        env.exec(QStringLiteral("INSERT INTO RecipieCategory (Name) VALUES ('Brunch'), ('Eggs')"));
        TreeFixture t;
        t.category("Brunch");
        t.category("Eggs");
        t.recipe("Brunch", "Omelette");
        t.recipe("Eggs", "Omelette");
        clsRecCategory cat;
        cat.RemoveCategory(QStringLiteral("Brunch"));
        QVERIFY(!t.tv->Nodes().Exists(QStringLiteral("Brunch")));
        // The recipe's node goes with its parent, while its other node under Eggs stays.
        QVERIFY(!t.tv->Nodes().Exists(QStringLiteral("OmeletteBrunch")));
        QCOMPARE(t.childrenOf("Eggs"), QStringList{"Omelette/Recipe"});

        // The end blanks must be gone before the name becomes the key, or the lookup of "Apple"
        // below would fail.
        cat.setName(QStringLiteral(" Apple "));
        QVERIFY(cat.WriteNew());
        TreeNode* node = t.tv->Nodes().Item(QStringLiteral("Apple"));
        QCOMPARE(node->Text(), QStringLiteral("Apple"));
        QCOMPARE(node->Tag(), QStringLiteral("RecipeCategory"));
        QVERIFY(node->Bold());
        QCOMPARE(node->Parent()->Key(), QStringLiteral("Root"));
        QVERIFY(env.boxes().isEmpty());

        // The row is stored even when its node cannot be added (the first row is "Apple" too: a
        // name is stored without its end blanks).
        cat.setName(QStringLiteral("Apple"));
        QVERIFY(cat.WriteNew());
        QCOMPARE(fixture::count("SELECT COUNT(*) FROM RecipieCategory WHERE Name = 'Apple'"), 2);
        // The list was still empty after the first WriteNew, so this one box belongs to the
        // second, whose key "Apple" was already taken in the tree.
        QCOMPARE(env.boxes().size(), 1);
        QVERIFY(env.boxes()[0].text.endsWith(QStringLiteral(" (Occurred in RecCategory.WriteNew)")));
    }

    void removeFromCategoryTakesTheNodeUnderIt() {
        TestEnv env;
        addStyled("Omelette", "Brunch,Eggs");
        TreeFixture t;
        t.category("Brunch");
        t.category("Eggs");
        t.recipe("Brunch", "Omelette");
        t.recipe("Eggs", "Omelette");
        clsRecipies rec;
        // Only the node under the named category goes; the recipe itself and its node under Brunch
        // remain.
        rec.RemoveFromCategory(QStringLiteral("Omelette"), QStringLiteral("Eggs"));
        QCOMPARE(t.childrenOf("Brunch"), QStringList{"Omelette/Recipe"});
        QCOMPARE(t.childrenOf("Eggs"), QStringList());
    }

    // The cookbook the window showed is deleted or renamed in another window or program before
    // the drop: the recipe stays where it is, under a cookbook that exists, and the user is told.
    void changeCookbookGoneMeanwhile_data() {
        QTest::addColumn<elsewhere::By>("by");
        QTest::addColumn<QString>("change");
        // Two kinds of change by two routes make four rows.
        for (auto by : {elsewhere::By::Window, elsewhere::By::Program}) {
            QTest::newRow(elsewhere::rowName("deleted", by)) << by << "DELETE FROM Cookbook WHERE Name = 'Desserts'";
            QTest::newRow(elsewhere::rowName("renamed", by))
                << by << "UPDATE Cookbook SET Name = 'Sweets' WHERE Name = 'Desserts'";
        }
    }
    void changeCookbookGoneMeanwhile() {
        QFETCH(elsewhere::By, by);
        QFETCH(QString, change);
        TestEnv env;
        env.exec("INSERT INTO Cookbook (Name, Specialty) VALUES ('Desserts', 'None')");
        addStyled("Flan", "Pudding");
        // Has to run after the setup and before the move, so that ChangeCookbook is given a name
        // that was valid a moment ago and now has no row.
        elsewhere::change(env, by, change);
        clsRecipies rec;
        QVERIFY(!rec.ChangeCookbook(QStringLiteral("Flan"), QStringLiteral("Desserts")));
        QCOMPARE(fixture::recipeField("Flan", "CookbookName").toString(), QStringLiteral("General"));
        QCOMPARE(env.boxes().size(), 1);
        QCOMPARE(env.boxes()[0].title, QStringLiteral("Cookbook Not Found"));
        QVERIFY(env.boxes()[0].text.startsWith(QStringLiteral("The cookbook Desserts is no longer stored")));
    }

    void changeCookbook() {
        TestEnv env;
        env.exec("INSERT INTO Cookbook (Name, Specialty) VALUES ('Desserts', 'None')");
        // The blank after the comma is deliberate: the node's key must come out as "SoupWinter",
        // so the entries have to be trimmed before they are joined to the title.
        addStyled("Soup", "Soup, Winter", 1);
        addStyled("Stew", "Soup");
        TreeFixture t;
        modGlobals::CurrentCookbook = QStringLiteral("General");  // the cookbook the tree shows
        t.category("Soup");
        t.category("Winter");
        // Only Stew gets a node. Soup starts without one, so that the first move has something to
        // add.
        t.recipe("Soup", "Stew");
        clsRecipies rec;
        // Into the cookbook shown: a node under each category, the favourite picture kept.
        QVERIFY(rec.ChangeCookbook(QStringLiteral("Soup"), QStringLiteral("General")));
        QCOMPARE(t.childrenOf("Soup"), (QStringList{"Stew/Recipe", "Soup/RecipeFavorite"}));
        QCOMPARE(t.childrenOf("Winter"), QStringList{"Soup/RecipeFavorite"});
        QVERIFY(t.tv->Nodes().Exists(QStringLiteral("SoupWinter")));
        QCOMPARE(t.tv->Nodes().Item(QStringLiteral("SoupWinter"))->Tag(), QStringLiteral("Recipe Title"));
        // Out of it: every node of the recipe goes; the category of the same name stays.
        QVERIFY(rec.ChangeCookbook(QStringLiteral("Soup"), QStringLiteral("Desserts")));
        QCOMPARE(fixture::recipeField("Soup", "CookbookName").toString(), QStringLiteral("Desserts"));
        QVERIFY(t.tv->Nodes().Exists(QStringLiteral("Soup")));
        QCOMPARE(t.childrenOf("Soup"), QStringList{"Stew/Recipe"});
        QCOMPARE(t.childrenOf("Winter"), QStringList());
        // The start-up cookbook is not the one shown: a move there adds nothing.
        modGlobals::Registry().StartupCookbook(QStringLiteral("Desserts"));
        QVERIFY(rec.ChangeCookbook(QStringLiteral("Stew"), QStringLiteral("Desserts")));
        // Stew's node goes because "General" is the cookbook shown; judged by the start-up
        // cookbook, the move would have counted as one into the tree.
        QCOMPARE(t.childrenOf("Soup"), QStringList());
        // While the tree shows every cookbook's recipes a move leaves it as it is.
        t.window.ShowAllRecipes = true;
        QVERIFY(rec.ChangeCookbook(QStringLiteral("Soup"), QStringLiteral("General")));
        QCOMPARE(t.childrenOf("Winter"), QStringList());
        // The last case needs the ordinary path again, in which a move into the shown cookbook
        // adds nodes.
        t.window.ShowAllRecipes = false;
        QVERIFY(env.boxes().isEmpty());
        // A category without a node: the move is stored, the error reported.
        addStyled("Pie", "Pies");
        // No node has the key "Pies", so the new node has no parent to go under.
        QVERIFY(!rec.ChangeCookbook(QStringLiteral("Pie"), QStringLiteral("General")));
        QCOMPARE(fixture::recipeField("Pie", "CookbookName").toString(), QStringLiteral("General"));
        QCOMPARE(env.boxes().size(), 1);
        QVERIFY(env.boxes()[0].text.endsWith(QStringLiteral(" (Occurred in Recipe.ChangeCookbook)")));
        modGlobals::CurrentCookbook.clear();
    }

    void clearCookbookWritesTheStatusBar() {
        TestEnv env;
        Recipe a{QStringLiteral("A")};
        a.cookbook = QStringLiteral("Party");
        fixture::addRecipe(a);
        fixture::addRecipe({QStringLiteral("B")});
        TreeFixture t;
        modGlobals::CurrentCookbook = QStringLiteral("General");
        clsRecipies rec;
        rec.ClearCookbookName(QStringLiteral("Party"));
        // A joins B in "General", which makes two. The text has two blanks before the number,
        // unlike the one after the window switches cookbook in the next test, and the comparison
        // is exact.
        QCOMPARE(t.window.StatusPanelText(3), QStringLiteral("Recipes:  2"));
    }

    // Removing the open cookbook opens "General", which holds its recipes now, as a start-up
    // with no cookbook set does: the favourites-only view ends, the tree and the status bar show
    // "General", and the start-up cookbook no longer names the removed one.
    void removingTheOpenCookbookOpensGeneral_data() {
        QTest::addColumn<QString>("open");
        QTest::addColumn<QString>("startup");
        QTest::addColumn<QString>("nowOpen");
        QTest::addColumn<QString>("nowStartup");
        // The open and the start-up cookbook are judged separately: each becomes "General" only
        // where it named "Party". In the second row the start-up stays "Desserts", in the third
        // the open one does.
        QTest::newRow("open and start-up") << "Party" << "Party" << "General" << "General";
        QTest::newRow("open only") << "Party" << "Desserts" << "General" << "Desserts";
        QTest::newRow("another open") << "Desserts" << "Party" << "Desserts" << "General";
    }
    void removingTheOpenCookbookOpensGeneral() {
        QFETCH(QString, open);
        QFETCH(QString, startup);
        QFETCH(QString, nowOpen);
        QFETCH(QString, nowStartup);
        TestEnv env;
        Recipe a{QStringLiteral("A")};
        a.cookbook = QStringLiteral("Party");
        fixture::addRecipe(a);
        fixture::addRecipe({QStringLiteral("B")});
        Recipe c{QStringLiteral("C")};
        c.cookbook = QStringLiteral("Desserts");
        fixture::addRecipe(c);
        TreeFixture t;
        modGlobals::Registry().StartupCookbook(startup);
        modGlobals::CurrentCookbook = open;
        modGlobals::FavoritesOnly = true;
        // Brings the window to the cookbook under test first, so that what is compared afterwards
        // is the effect of the removal.
        t.window.ReloadRecipes();
        clsRecipies().ClearCookbookName(QStringLiteral("Party"));
        QCOMPARE(modGlobals::CurrentCookbook, nowOpen);
        QCOMPARE(modGlobals::Registry().StartupCookbook(), nowStartup);
        if (nowOpen == QLatin1String("General")) {
            QVERIFY(!modGlobals::FavoritesOnly);
            QCOMPARE(t.window.StatusPanelText(2), QStringLiteral("Current Cookbook: General"));
            QCOMPARE(t.window.StatusPanelText(3), QStringLiteral("Recipes: 2"));
            // The test adds no category node itself, so the node with the key "General" and both
            // recipes under it come from the window's own loading.
            QCOMPARE(t.childrenOf(QStringLiteral("General")), (QStringList{"A/Recipe", "B/Recipe"}));
        }
        // These are globals and outlive the window, so they are put back for whatever runs next.
        modGlobals::CurrentCookbook.clear();
        modGlobals::FavoritesOnly = false;
        QVERIFY(env.boxes().isEmpty());
    }
};
PANTROVA_TEST(TestRecipeTree)
#include "tst_recipetree.moc"
