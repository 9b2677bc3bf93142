/*
 * Checks how the main window's recipe tree is filled, refilled and edited, and how it answers
 * drags, clicks and focus changes. The usual path is to store categories and recipes through
 * TestEnv and panes::addRecipe, build a Tree, fill it, and compare its nodes, the status panels,
 * the menu items and the message boxes that came up. Rows have to be stored before the fill that
 * is to show them. The open cookbook and the favourites switch are globals in modGlobals, so they
 * are shared between tests: the Tree constructor sets them and cleanup resets them.
 */
#include "panesfixture.h"
#include "platform/data/settingsstore.h"
#include "shell/frmMain.h"
#include "core/modGlobals.h"
#include "recipes/clsRecipies.h"
#include "recipes/modRecipeTree.h"
#include "tests/support/testenv.h"
#include "tests/support/testregistry.h"

#include <QAction>
#include <QMenu>
#include <QTest>
#include <QTimer>

namespace {

// The main window with the recipe tree's root, as start-up adds it.
struct Tree {
    // Must stay ahead of tv: members are initialised in the order they are declared, and tv is
    // read out of window.
    frmMain window;
    KeyedTree* tv;
    // Adds the root only. The recipes come in when the test calls LoadRecipies or ReloadRecipes,
    // which leaves room to change a global in between. Because FavoritesOnly is reset here, a test
    // that wants it on has to set it after building the Tree.
    explicit Tree(const QString& cookbook = QStringLiteral("General")) : tv(window.tvRecipes) {
        modGlobals::CurrentCookbook = cookbook;
        modGlobals::FavoritesOnly = false;
        modRecipeTree::AddRoot(true);
    }
    // "key=text/tag/picture" of a node's children, in order.
    QStringList children(const QString& key) const {
        // Walks the first child and then its siblings, one level deep, so the list keeps the order
        // shown on screen. A recipe Stew filled in under Soups reads "StewSoups=Stew/Recipe
        // Title/Recipe".
        QStringList out;
        for (TreeNode* c = tv->Nodes().Item(key)->Child(); c; c = c->Next())
            out << c->Key() + '=' + c->Text() + '/' + c->Tag() + '/' + c->ImageKey();
        return out;
    }
};

}  // namespace

// Qt Test runs the private slots as separate tests. A slot ending in _data fills the table for the
// slot of the same name, which then runs once for each row.
class TestRecipeTreeFill : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this after every test and every data row, also when a failed check has left
    // the test early, so an open cookbook does not leak into the next one.
    void cleanup() {
        modGlobals::CurrentCookbook.clear();
        modGlobals::FavoritesOnly = false;
    }

    void nodesOfTheOpenCookbook() {
        // Declared before the Tree here and in the other tests, so it is destroyed after it and
        // the window never outlives its environment.
        TestEnv env;
        env.exec("INSERT INTO RecipieCategory (Name) VALUES ('Soups'), ('Pies')");
        // The last argument makes the recipe a favourite, which shows later as the RecipeFavorite
        // picture. Baking has no row in the category table yet, so the fill has to create it.
        panes::addRecipe("Apple Pie", "Pies, Baking", "General", {}, true);
        panes::addRecipe("Apple Pie", "Pies", "General");  // a second of that title: counted, no second node
        panes::addRecipe("Stew", "Soups", "General");
        panes::addRecipe("Party Punch", "Drinks", "Party");
        panes::addRecipe("Lower case book", "Soups", "general");  // the open cookbook by the name rule
        panes::addRecipe("No categories", "", "General");
        Tree t;
        t.window.LoadRecipies();
        // Two Apple Pies, Stew, "Lower case book" and "No categories" make 5. Party Punch belongs
        // to another cookbook and is left out.
        QCOMPARE(t.window.RecipeCount, 5);
        QCOMPARE(t.window.StatusPanelText(3), QStringLiteral("Recipes: 5"));
        QCOMPARE(t.window.StatusPanelText(2), QStringLiteral("Current Cookbook: General"));
        // Categories in name order, the one the recipe brought (created in the table too) among them.
        QStringList categories;
        for (TreeNode* c = t.tv->Nodes().Item("Root")->Child(); c; c = c->Next()) categories << c->Text();
        // General is expected as a category although no recipe here names it. Drinks is missing
        // because only the Party recipe brings it.
        QCOMPARE(categories, (QStringList{"Baking", "General", "Pies", "Soups"}));
        QCOMPARE(panes::scalar("SELECT COUNT(*) FROM RecipieCategory WHERE Name = 'Baking'").toInt(), 1);
        QVERIFY(!categories.contains("Drinks"));
        TreeNode* pies = t.tv->Nodes().Item("Pies");
        QVERIFY(pies->Bold());
        QCOMPARE(pies->Tag(), QStringLiteral("RecipeCategory"));
        QCOMPARE(pies->ImageKey(), QStringLiteral("Category"));
        // Both Apple Pies would get the key "Apple PiePies", so the second cannot have a node of
        // its own. The node shows the favourite picture of the first.
        QCOMPARE(t.children("Pies"), QStringList{"Apple PiePies=Apple Pie/Recipe Title/RecipeFavorite"});
        // The key is the title and the category's name, without the blank written before it.
        QCOMPARE(t.children("Baking"), QStringList{"Apple PieBaking=Apple Pie/Recipe Title/RecipeFavorite"});
        // Stew was stored first but comes second, so the order is by title and not by insertion.
        QCOMPARE(t.children("Soups"), (QStringList{"Lower case bookSoups=Lower case book/Recipe Title/Recipe",
                                                   "StewSoups=Stew/Recipe Title/Recipe"}));
        QCOMPARE(t.tv->Nodes().Item("StewSoups")->ForeColor(), QColor(100, 100, 100));
        QVERIFY(env.boxes().isEmpty());
    }

    // A category listed twice in one recipe, however written, gives the recipe one node under
    // it: when the tree is filled, refilled, or the recipe is moved into the cookbook shown.
    void oneNodePerCategory_data() {
        QTest::addColumn<QString>("style");
        QTest::addColumn<QString>("how");
        QTest::addColumn<QStringList>("breads");  // keys under Breads
        QTest::addColumn<QStringList>("rolls");   // keys under Rolls
        const QStringList loaf{"LoafBreads"}, loafRolls{"LoafRolls"};
        // Three ways into the tree times five spellings give 15 rows.
        for (const char* how : {"fill", "refill", "moved in"}) {
            // Returns the new row by reference so that the values can be streamed into it. Names
            // come out as "refill, with a blank", which tells the way and the spelling when a row
            // fails.
            const auto row = [how](const char* name) -> QTestData& {
                return QTest::newRow(qPrintable(QString("%1, %2").arg(QLatin1String(how), QLatin1String(name))));
            };
            row("written alike") << "Breads,Breads" << how << loaf << QStringList{};
            row("with a blank") << "Breads, Breads" << how << loaf << QStringList{};
            row("blanks both sides") << " Breads , Breads " << how << loaf << QStringList{};
            row("another between") << "Breads, Rolls, Breads" << how << loaf << loafRolls;
            row("each once") << "Breads, Rolls" << how << loaf << loafRolls;
        }
    }
    void oneNodePerCategory() {
        QFETCH(QString, style);
        QFETCH(QString, how);
        QFETCH(QStringList, breads);
        QFETCH(QStringList, rolls);
        TestEnv env;
        env.exec("INSERT INTO RecipieCategory (Name) VALUES ('Breads'), ('Rolls')");
        // For "moved in" the recipe starts in Party, so the first fill shows only Bun and Loaf's
        // nodes have to come from the move.
        panes::addRecipe("Loaf", style, how == "moved in" ? "Party" : "General");
        panes::addRecipe("Bun", "Rolls", "General");
        Tree t;
        t.window.LoadRecipies();
        if (how == "refill") t.window.ReloadRecipes();
        // No fill follows the move: ChangeCookbook itself has to bring the open tree up to date.
        if (how == "moved in") QVERIFY(clsRecipies().ChangeCookbook(QStringLiteral("Loaf"), QStringLiteral("General")));
        // Keeps Loaf's nodes only. Bun always sits under Rolls and would otherwise upset the rows
        // that expect nothing there.
        const auto keysUnder = [&t](const QString& category) {
            QStringList out;
            for (TreeNode* c = t.tv->Nodes().Item(category)->Child(); c; c = c->Next())
                if (c->Text() == QLatin1String("Loaf")) out << c->Key();
            return out;
        };
        QCOMPARE(keysUnder("Breads"), breads);
        QCOMPARE(keysUnder("Rolls"), rolls);
        // Moved in or filled, the open cookbook holds both recipes and the count says so.
        QCOMPARE(t.window.StatusPanelText(3), QStringLiteral("Recipes: 2"));
        QVERIFY(env.boxes().isEmpty());
    }

    // Empty entries of a categories text ("Pies,,Cakes", a trailing comma) name no category:
    // no nameless category row, no blank folder, no node under one.
    void emptyCategoryEntries() {
        TestEnv env;
        env.exec("INSERT INTO RecipieCategory (Name) VALUES ('Pies')");
        panes::addRecipe("Apple Pie", "Pies,,Cakes", "General");
        panes::addRecipe("Blank only", " , ,", "General");
        panes::addRecipe("Tart", "Pies,", "General");
        Tree t;
        t.window.LoadRecipies();
        // "Blank only" still counts as a recipe, although its text of blanks and commas names no
        // category.
        QCOMPARE(t.window.RecipeCount, 3);
        QStringList categories;
        for (TreeNode* c = t.tv->Nodes().Item("Root")->Child(); c; c = c->Next()) categories << c->Text();
        QCOMPARE(categories, (QStringList{"Cakes", "General", "Pies"}));
        // The same number as the folders above: Pies was there, Cakes was created, General is the
        // third. An empty entry stored as a category would make it 4 or more.
        QCOMPARE(panes::scalar("SELECT COUNT(*) FROM RecipieCategory").toInt(), 3);
        QCOMPARE(panes::scalar("SELECT COUNT(*) FROM RecipieCategory WHERE TRIM(Name) = ''").toInt(), 0);
        QCOMPARE(t.children("Pies"), (QStringList{"Apple PiePies=Apple Pie/Recipe Title/Recipe",
                                                  "TartPies=Tart/Recipe Title/Recipe"}));
        QCOMPARE(t.children("Cakes"), QStringList{"Apple PieCakes=Apple Pie/Recipe Title/Recipe"});
        QVERIFY(env.boxes().isEmpty());
    }

    // A start-up fill, where recipes bring their categories, and a refill after another program
    // stored them show the categories in one order.
    void oneCategoryOrder() {
        TestEnv env;
        // The categories arrive unsorted and are not in the table beforehand, so the fill both
        // creates them and has to put them in place.
        for (const char* style : {"Category 2", "Category 1", "Category 11", "category 3"})
            panes::addRecipe(QString("Dish of ") + style, style, "General");
        // Names compare character by character, so "Category 11" comes before "Category 2". Letter
        // case is ignored: if it counted, "category 3" would follow "General", since small letters
        // sort after capitals.
        const QStringList order{"Category 1", "Category 11", "Category 2", "category 3", "General"};
        Tree t;
        t.window.LoadRecipies();
        const auto categories = [&t] {
            QStringList out;
            for (TreeNode* c = t.tv->Nodes().Item("Root")->Child(); c; c = c->Next()) out << c->Text();
            return out;
        };
        QCOMPARE(categories(), order);
        t.window.ReloadRecipes();
        QCOMPARE(categories(), order);
        // A category added afterwards takes its place in that order.
        t.window.AddNewCategoryWithRecipe("Brunch", "Eggs", false);
        // "Brunch" sorts ahead of "Category 1". A node simply appended would be last and fail
        // here.
        QCOMPARE(categories().first(), QString("Brunch"));
        QVERIFY(env.boxes().isEmpty());
    }

    // The root opens after every fill, whether or not the fill had to create a category.
    void rootOpenAfterTheFill_data() {
        QTest::addColumn<QString>("style");
        QTest::addColumn<bool>("rebuild");
        QTest::newRow("categories known") << "Soups" << false;
        QTest::newRow("a category created") << "Soups, Brunch" << false;
        // The empty text means that no recipe is stored at all, so the root has to open on a fill
        // that only brings categories.
        QTest::newRow("no recipes") << "" << false;
        QTest::newRow("rebuilt") << "Soups" << true;
    }
    void rootOpenAfterTheFill() {
        QFETCH(QString, style);
        QFETCH(bool, rebuild);
        TestEnv env;
        env.exec("INSERT INTO RecipieCategory (Name) VALUES ('Soups')");
        if (!style.isEmpty()) panes::addRecipe("Stew", style, "General");
        Tree t;
        // ReloadRecipes runs here without a LoadRecipies before it, so it has to work on a tree
        // that holds just the root.
        if (rebuild)
            t.window.ReloadRecipes();
        else
            t.window.LoadRecipies();
        QVERIFY(t.tv->Nodes().Item("Root")->Expanded());
        // Opening the root must not open the categories below it. expandView covers the setting
        // that does that.
        QVERIFY(!t.tv->Nodes().Item("Soups")->Expanded());
    }

    void favoritesOnlyAndAllRecipes() {
        TestEnv env;
        env.exec("INSERT INTO RecipieCategory (Name) VALUES ('Soups')");
        panes::addRecipe("Stew", "Soups", "General", {}, true);
        panes::addRecipe("Broth", "Soups", "General");
        panes::addRecipe("Party Soup", "Soups, Drinks", "Party");
        Tree t;
        // Set after the Tree is built, whose constructor turns it off, and before the fill that
        // reads it.
        modGlobals::FavoritesOnly = true;
        t.window.LoadRecipies();
        // Stew alone remains: Broth is no favourite and Party Soup is in another cookbook.
        QCOMPARE(t.children("Soups").size(), 1);
        modGlobals::FavoritesOnly = false;

        // All-recipes mode: every cookbook, no categories created.
        t.window.mnuViewRecipies_Click();
        // The click both switches the mode and refills the tree, so the checks below need no
        // LoadRecipies call. Stew, Broth and Party Soup make the 3 recipes.
        QVERIFY(t.window.ShowAllRecipes);
        QCOMPARE(t.window.MenuItem("mnuViewRecipies")->text(), QStringLiteral("Show Current Cookbook"));
        QCOMPARE(t.window.StatusPanelText(2), QStringLiteral("Current Cookbook: General (Showing all)"));
        QCOMPARE(t.window.StatusPanelText(3), QStringLiteral("Recipes: 3"));
        QCOMPARE(t.children("Soups").size(), 3);
        // Drinks is named by Party Soup but has no row in the category table, and this mode
        // creates none, so no folder appears for it.
        QVERIFY(!t.tv->Nodes().Exists("Drinks"));
        QVERIFY(!t.tv->Nodes().Item("Root")->Bold());
        t.window.mnuViewRecipies_Click();
        QCOMPARE(t.window.MenuItem("mnuViewRecipies")->text(), QStringLiteral("Show all Recipes"));
        QCOMPARE(t.window.StatusPanelText(2), QStringLiteral("Current Cookbook: General"));
        // A second click goes back to the open cookbook: Party Soup drops out, and Stew and Broth
        // stay.
        QCOMPARE(t.children("Soups").size(), 2);
    }

    void closeCookbook() {
        TestEnv env;
        panes::addRecipe("Stew", "General", "General");
        Tree t;
        t.window.LoadRecipies();
        t.window.mnuCloseCookbook_Click();
        // The root goes as well, not just the recipes and categories.
        QCOMPARE(t.tv->Nodes().Count(), 0);
        QCOMPARE(t.window.StatusPanelText(3), QStringLiteral("Recipes: 0"));
        QCOMPARE(t.window.StatusPanelText(2), QStringLiteral("Current Cookbook: "));
        QVERIFY(modGlobals::CurrentCookbook.isEmpty());
        // A menu's entry in the menu bar is governed by its menuAction, so that is where the
        // enabled state is read.
        QVERIFY(!t.window.Menu("mnuRecipies")->menuAction()->isEnabled());
        QVERIFY(!t.window.MenuItem("mnuCheapMeals")->isEnabled());
        // No cookbook has been opened again at this point. EnableMenuOptions leaves mnuMeals
        // enabled all the same, so it does not depend on CurrentCookbook.
        t.window.EnableMenuOptions();
        QVERIFY(t.window.Menu("mnuMeals")->menuAction()->isEnabled());
    }

    void addCategoryWithRecipe() {
        TestEnv env;
        env.exec("INSERT INTO RecipieCategory (Name) VALUES ('Soups')");
        panes::addRecipe("Stew", "Soups", "General");
        Tree t;
        t.window.LoadRecipies();
        // Taken before the call because the key of the added recipe node is built from the number
        // of nodes.
        const int before = t.tv->Nodes().Count();
        t.window.AddNewCategoryWithRecipe("Winter", "Stew", false);
        QVERIFY(t.tv->Nodes().Item("Winter")->Bold());
        // A recipe added this way gets its title and a number as key, not title and category as in
        // a fill. The number includes the new Winter node but not the recipe's own: with 4 nodes
        // before, the key is "Stew5".
        QCOMPARE(t.children("Winter"), QStringList{QStringLiteral("Stew%1=Stew/Recipe Title/Recipe").arg(before + 1)});
        // An existing category is not added again; the flag True needs a node.
        t.window.AddNewCategoryWithRecipe("Winter", "Broth", false);
        // Broth was never stored as a recipe in this test. The node is made from the names passed
        // in.
        QCOMPARE(t.children("Winter").size(), 2);
        t.window.AddNewCategoryWithRecipe("Nowhere", "Broth", true);
        QVERIFY(!t.tv->Nodes().Exists("Nowhere"));
    }

    // The other ways a recipe comes under a category written in another letter case than its
    // node: the categories dialog of one recipe (the category listed or not) and a move into
    // the cookbook shown. The recipe shows once under the node; taking it out of the category
    // again removes that node.
    void categoryInAnotherLetterCase_data() {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("category");
        QTest::newRow("categories dialog, listed") << "listed" << "breads";
        QTest::newRow("categories dialog, not listed") << "not listed" << "BREADS";
        // The leading blank adds a second difference from the node's name, besides the letter
        // case.
        QTest::newRow("moved in") << "moved in" << " bReads";
    }
    void categoryInAnotherLetterCase() {
        QFETCH(QString, how);
        QFETCH(QString, category);
        TestEnv env;
        env.exec("INSERT INTO RecipieCategory (Name) VALUES ('Breads')");
        const bool moved = how == "moved in";
        // For the dialog rows Loaf starts in the open cookbook under General. For the move it
        // starts in Party with the odd spelling already in its categories text.
        panes::addRecipe("Loaf", moved ? category : "General", moved ? "Party" : "General");
        Tree t;
        t.window.LoadRecipies();
        if (moved)
            QVERIFY(clsRecipies().ChangeCookbook(QStringLiteral("Loaf"), QStringLiteral("General")));
        else
            t.window.AddNewCategoryWithRecipe(category, "Loaf", how == "listed");
        QStringList categories;
        for (TreeNode* c = t.tv->Nodes().Item("Root")->Child(); c; c = c->Next()) categories << c->Key();
        // The filter ignores case, so a second folder named "breads" or "BREADS" would show up in
        // the list. Only the node already there may remain, with its key unchanged.
        QCOMPARE(categories.filter("breads", Qt::CaseInsensitive), QStringList{"Breads"});
        QCOMPARE(t.children("Breads").size(), 1);
        // Only the middle of the entry is compared, because the key depends on the way in: a node
        // added by AddNewCategoryWithRecipe carries a number.
        QVERIFY(t.children("Breads").first().contains("=Loaf/Recipe Title/"));
        QVERIFY(env.boxes().isEmpty());
        // The name goes in with its odd letter case, so the removal too has to find the node
        // "Breads". Only the outer blanks are taken off.
        clsRecipies().RemoveFromCategory(QStringLiteral("Loaf"), category.trimmed());
        QCOMPARE(t.children("Breads"), QStringList{});
        QVERIFY(env.boxes().isEmpty());
    }

    void expandView() {
        TestEnv env;
        env.exec("INSERT INTO RecipieCategory (Name) VALUES ('Soups'), ('Empty')");
        panes::addRecipe("Stew", "Soups", "General");
        // Stored before the window is built and filled, so that the setting is in place for both.
        SettingsStore::setValue("Settings", "EXPAND_RECIPES", "True");
        Tree t;
        t.window.LoadRecipies();
        QVERIFY(t.tv->Nodes().Item("Soups")->Expanded());
        // A category without recipes stays closed even with the setting on.
        QVERIFY(!t.tv->Nodes().Item("Empty")->Expanded());
    }

    // Drops on the tree: a recipe onto a category asks and adds the category; anything else
    // but its own node is refused with a message.
    void dropOnTheTree() {
        TestEnv env;
        env.exec("INSERT INTO RecipieCategory (Name) VALUES ('Soups'), ('Winter')");
        panes::addRecipe("Stew", "Soups", "General");
        panes::addRecipe("Broth", "Soups", "General");
        Tree t;
        t.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&t.window));
        t.window.LoadRecipies();
        // A node inside a closed parent has no rectangle on screen, so both levels must be open
        // before centre() can give a point on a recipe node.
        t.tv->Nodes().Item("Root")->SetExpanded(true);
        t.tv->Nodes().Item("Soups")->SetExpanded(true);
        auto centre = [&](const QString& key) { return t.tv->visualItemRect(t.tv->Nodes().Item(key)).center(); };
        // Calls the handlers directly in the order of a real drag. DraggedRecipe is set by hand
        // because no mouse press comes first; popupSetUp shows tvRecipes_MouseDown setting it.
        auto dropOn = [&](const QString& key, const QString& recipe) {
            t.window.DraggedRecipe = recipe;
            t.window.tvRecipes_DragOver(panes::recipeDrag(recipe), centre(key));
            t.window.tvRecipes_DragDrop(panes::recipeDrag(recipe), centre(key));
        };

        // The answer has to be queued first, since the question comes up inside the drop.
        env.answer({vbNo});
        dropOn("Winter", "Stew");
        QCOMPARE(env.boxes().size(), 1);
        QCOMPARE(env.boxes()[0].text, QStringLiteral("Add Stew to the Winter?"));
        QCOMPARE(env.boxes()[0].title, QStringLiteral("Add Category"));
        // Even a refused question ends the drag: the dragged title is cleared and the scroll timer
        // is stopped.
        QVERIFY(t.window.DraggedRecipe.isEmpty());
        QVERIFY(!t.window.Timer1->isActive());

        env.answer({vbYes});
        dropOn("Winter", "Stew");
        // The new category is added behind the old one with a bare comma, without a blank.
        QCOMPARE(panes::scalar("SELECT Style FROM Recipie WHERE Title = 'Stew'").toString(), QStringLiteral("Soups,Winter"));
        QCOMPARE(t.children("Winter").size(), 1);

        // The boxes pile up over the test, so they are cleared here to let the next count start
        // from 0.
        env.clearBoxes();
        // Another recipe and the root are both wrong targets, and each gives one message.
        dropOn("BrothSoups", "Stew");
        dropOn("Root", "Stew");
        QCOMPARE(env.boxes().size(), 2);
        QCOMPARE(env.boxes()[0].text, QStringLiteral("A Recipe can only be added to a Category."));
        QCOMPARE(env.boxes()[0].title, QStringLiteral("Cannot Do"));
        env.clearBoxes();
        // Stew dropped on its own node counts as no move at all, so it passes without a message.
        dropOn("StewSoups", "Stew");
        QVERIFY(env.boxes().isEmpty());
    }

    // Dragging over the tree's edges starts the scroll timer; anywhere else stops it.
    void autoScrollBands() {
        TestEnv env;
        Tree t;
        t.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&t.window));
        const int h = t.tv->height();
        const QPoint viewportInTree = t.tv->viewport()->mapTo(t.tv, QPoint(0, 0));
        // Takes a height in twips, at 15 to the pixel, measured from the top of the tree widget.
        // The handler expects viewport coordinates, so the viewport's offset inside the widget is
        // subtracted.
        auto over = [&](int twipsFromTop) {
            const QPoint inViewport(5, twipsFromTop / 15 - viewportInTree.y());
            t.window.tvRecipes_DragOver(panes::recipeDrag("x"), inViewport);
        };
        // 50 twips is 3 pixels from the top, inside the upper band; the 150 used next is 10 pixels
        // and already outside it.
        over(50);
        QVERIFY(t.window.Timer1->isActive());
        QCOMPARE(t.window.ScrollDirection, -1);
        over(150);
        QVERIFY(!t.window.Timer1->isActive());
        // This is 10 pixels above the lower edge and still scrolls, while 10 pixels below the
        // upper edge did not. The two bands are not equally deep.
        over(h * 15 - 150);
        QVERIFY(t.window.Timer1->isActive());
        QCOMPARE(t.window.ScrollDirection, 1);
        // Releasing the button has to stop the scrolling as well, for a drag that ends without a
        // drop on the tree.
        t.window.tvRecipes_MouseUp(Qt::LeftButton, QPoint(5, 5));
        QVERIFY(!t.window.Timer1->isActive());
    }

    void popupSetUp() {
        TestEnv env;
        env.exec("INSERT INTO RecipieCategory (Name) VALUES ('Soups')");
        panes::addRecipe("Stew", "Soups", "General");
        Tree t;
        t.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&t.window));
        t.window.LoadRecipies();
        t.tv->Nodes().Item("Root")->SetExpanded(true);
        t.tv->Nodes().Item("Soups")->SetExpanded(true);
        auto text = [&](const char* item) { return t.window.MenuItem(item)->text(); };
        auto on = [&](const char* item) { return t.window.MenuItem(item)->isEnabled(); };

        const QPoint stew = t.tv->visualItemRect(t.tv->Nodes().Item("StewSoups")).center();
        // The press picks the recipe under the pointer, and the release sets up the menu and opens
        // it. Both are needed, in this order.
        t.window.tvRecipes_MouseDown(Qt::RightButton, stew);
        QCOMPARE(t.window.DraggedRecipe, QStringLiteral("Stew"));
        t.window.tvRecipes_MouseUp(Qt::RightButton, stew);
        QTRY_VERIFY(t.window.Menu("mnuPopupRecipies")->isVisible());
        QCOMPARE(text("mnuPOPDisplayRecipie"), QStringLiteral("Display Stew"));
        QCOMPARE(text("mnuPOPDeleteRecipie"), QStringLiteral("Delete Stew"));
        QVERIFY(on("mnuPOPToggleFavorite") && on("mnuRecipeCostInformation"));
        QVERIFY(!on("mnuPOPShowRecipesInCategory"));
        QCOMPARE(modGlobals::SelectedRecipe, QStringLiteral("Stew"));
        // Closed so that the wait for the category's popup below cannot be met by this one still
        // being open.
        t.window.Menu("mnuPopupRecipies")->close();

        const QPoint soups = t.tv->visualItemRect(t.tv->Nodes().Item("Soups")).center();
        t.window.tvRecipes_MouseDown(Qt::RightButton, soups);
        t.window.tvRecipes_MouseUp(Qt::RightButton, soups);
        QTRY_VERIFY(t.window.Menu("mnuPopupRecipies")->isVisible());
        QCOMPARE(text("mnuPOPShowRecipesInCategory"), QStringLiteral("Show Recipes in Soups"));
        // The caption must fall back to the general wording, or the menu would still offer Stew
        // from the click before.
        QCOMPARE(text("mnuPOPDisplayRecipie"), QStringLiteral("Display Recipe"));
        QVERIFY(!on("mnuPOPDisplayRecipie") && !on("mnuPOPPrintRecipie") && on("mnuPOPShowRecipesInCategory"));
        t.window.Menu("mnuPopupRecipies")->close();

        // No cookbook open: no popup.
        modGlobals::CurrentCookbook.clear();
        t.window.tvRecipes_MouseUp(Qt::RightButton, soups);
        // Gives a popup that might open late the time to do so; checked at once, the next line
        // could pass too early. The point is the one that has just opened the menu, so the closed
        // cookbook makes the difference.
        QTest::qWait(20);
        QVERIFY(!t.window.Menu("mnuPopupRecipies")->isVisible());
    }

    // "Find Coupon" is enabled while the tree has the focus; the popup opening over the tree,
    // from a user's right click, does not take that focus away.
    void findCouponFollowsTreeFocus() {
        TestEnv env;
        panes::addRecipe("Stew", "General", "General");
        Tree t;
        t.window.show();
        t.window.activateWindow();
        // Widgets report the keyboard focus only in the active window, so being exposed is not
        // enough for this test.
        QVERIFY(QTest::qWaitForWindowActive(&t.window));
        t.window.LoadRecipies();
        t.tv->Nodes().Item("Root")->SetExpanded(true);
        t.tv->Nodes().Item("General")->SetExpanded(true);
        QAction* findCoupon = t.window.MenuItem("mnuFindRecipeCoupon");
        QMenu* popup = t.window.Menu("mnuPopupRecipies");
        // The focus is first put elsewhere, so that setFocus on the tree is a real change and
        // gives a focus event.
        t.window.lvMessageCenter->activeView()->setFocus();
        QTRY_VERIFY(t.window.lvMessageCenter->activeView()->hasFocus());
        // Switched off by hand, so that finding it enabled afterwards proves that the tree's focus
        // did it.
        findCoupon->setEnabled(false);
        t.tv->setFocus();
        QTRY_VERIFY(findCoupon->isEnabled());

        const QPoint stew = t.tv->visualItemRect(t.tv->Nodes().Item("StewGeneral")).center();
        // A real click sent to the viewport, unlike the direct handler calls in popupSetUp, so
        // that the focus events around the popup happen too.
        QTest::mouseClick(t.tv->viewport(), Qt::RightButton, Qt::NoModifier, stew);
        QTRY_VERIFY(popup->isVisible());
        QCOMPARE(t.window.MenuItem("mnuPOPDisplayRecipie")->text(), QStringLiteral("Display Stew"));
        QVERIFY(findCoupon->isEnabled());
        panes::snapshot(popup, QStringLiteral("recipe-popup"));
        popup->close();
        QTRY_VERIFY(!popup->isVisible());
        // The offscreen platform deactivates the window as its popup closes (a desktop does not).
        t.window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&t.window));
        t.tv->setFocus();
        QTRY_VERIFY(findCoupon->isEnabled());

        // Moving to another widget of the same window is a true loss of focus, and that does
        // disable the item.
        t.window.lvMessageCenter->activeView()->setFocus();
        QTRY_VERIFY(!findCoupon->isEnabled());
    }
};
// The class is declared in a .cpp file, so the code moc generates for its Q_OBJECT is included at
// the very end, after the class is complete.
PANTROVA_TEST(TestRecipeTreeFill)
#include "tst_recipetree.moc"
