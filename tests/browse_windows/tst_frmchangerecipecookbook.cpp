/*
 * Drives the window that moves recipes between cookbooks, from the cookbook tree it shows to the
 * rows it writes. Fixture gives every test the same five recipes and two Cookbook rows, and the
 * small helpers turn tree nodes into texts or find a node and its position. Drops are made by
 * calling the form's drop handler with a hand-built payload and a point, so no mouse drag is
 * needed, but the form has to be shown first for those points to mean anything. Results are
 * checked in the tree, the recipe list, the database and the collected message boxes.
 */
#include "browsehost.h"
#include "browse/frmChangeRecipeCookbook.h"
#include "platform/views/keyeddrag.h"
#include "platform/views/keyedlist.h"
#include "platform/views/keyedtree.h"
#include "core/modGlobals.h"
#include "recipes/modRecipeTree.h"
#include "tests/support/recipefixture.h"
#include "tests/support/testenv.h"
#include "tests/support/testregistry.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

using fixture::Recipe;

namespace {

// Members are built in the order they are declared, so the environment exists before the host and
// before the constructor body inserts rows. The recipes name four cookbooks in all: General twice,
// Desserts, Breads and Mom's Kitchen once each. The expected counts of 4 books and 5 recipes below
// rest on this.
struct Fixture {
    TestEnv env;
    BrowseHost host;
    Fixture() {
        env.exec("INSERT INTO Cookbook (Name, Specialty) VALUES ('Desserts', 'None'), ('Breads', 'Baking')");
        fixture::addRecipe(Recipe{"Apple Pie", "Pies", "Desserts"});
        fixture::addRecipe(Recipe{"Rye", "Breads", "Breads"});
        fixture::addRecipe(Recipe{"Stew", "Stews", "General"});
        fixture::addRecipe(Recipe{"Mom's Fudge", "Candy", "Mom's Kitchen"});  // no Cookbook row
        fixture::addRecipe(Recipe{"Desserts", "Pies", "General"});            // titled like a cookbook
    }
};

// Gives the books in the order shown, so a comparison checks the sorting as well as the names.
QStringList topLevel(KeyedTree* tree) {
    QStringList out;
    for (int i = 0; i < tree->topLevelItemCount(); ++i) out << KeyedTree::NodeOf(tree->topLevelItem(i))->Text();
    return out;
}

// Compares the name exactly, case included, and looks at the top level only, so the recipe titled
// Desserts is not taken for the cookbook. Callers use the result without a check, so the name they
// pass has to be in the tree.
TreeNode* bookNode(KeyedTree* tree, const QString& name) {
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        if (KeyedTree::NodeOf(tree->topLevelItem(i))->Text() == name) return KeyedTree::NodeOf(tree->topLevelItem(i));
    return nullptr;
}

QStringList childTexts(TreeNode* node) {
    QStringList out;
    for (int i = 0; i < node->childCount(); ++i) out << node->child(i)->text(0);
    return out;
}

// The node is scrolled and opened into view first, because an item under a collapsed parent has no
// rectangle to take a centre from. The point is in viewport coordinates, which is what the drop
// handler is given.
QPoint centreOf(KeyedTree* tree, TreeNode* node) {
    node->EnsureVisible();
    return tree->visualItemRect(node).center();
}

// Names the form and its recipe list as the source of the drag, with the recipe's title as the
// last part.
DragPayload recipe(const QString& title) { return DragPayload{"frmChangeRecipeCookbook", "lvRecipes", QString(), title}; }

}  // namespace

class TestFrmChangeRecipeCookbook : public QObject {
    Q_OBJECT
private slots:
    // General first; every cookbook, also one named only by its recipes; each recipe under
    // its cookbook, a title like a cookbook's name included.
    void treeAndList() {
        Fixture f;
        frmChangeRecipeCookbook form;
        // General leads although it sorts after Breads and Desserts; the others follow by name.
        // Mom's Kitchen is there only because a recipe names it.
        QCOMPARE(topLevel(form.tvCookbooks), (QStringList{"General", "Breads", "Desserts", "Mom's Kitchen"}));
        QCOMPARE(childTexts(bookNode(form.tvCookbooks, "General")), (QStringList{"Desserts", "Stew"}));
        QCOMPARE(childTexts(bookNode(form.tvCookbooks, "Mom's Kitchen")), QStringList{"Mom's Fudge"});
        QCOMPARE(childTexts(bookNode(form.tvCookbooks, "Desserts")), QStringList{"Apple Pie"});
        TreeNode* general = bookNode(form.tvCookbooks, "General");
        QVERIFY(general->Bold());
        QCOMPARE(general->Tag(), QStringLiteral("Cookbook"));
        QCOMPARE(general->Child()->ForeColor(), QColor(100, 100, 100));
        QCOMPARE(form.lvRecipes->ListItems().Count(), 5);
        QVERIFY(f.env.boxes().isEmpty());
    }

    // A drop on a cookbook moves the dragged recipe: its row, both trees, and the list.
    void dropMovesTheRecipe() {
        Fixture f;
        // Sets up the main tree as it looks with Desserts open, so that the move has something to
        // take out of it. The recipe's key is its title followed by its category, "Apple Pie" and
        // "Pies" giving "Apple PiePies".
        modGlobals::CurrentCookbook = QStringLiteral("Desserts");
        modRecipeTree::AddCategoryNode("Pies");
        modRecipeTree::AddRecipe("Pies", "Apple PiePies", "Apple Pie", false);
        frmChangeRecipeCookbook form;
        form.show();
        // The tree needs its real layout before centreOf can give a point that hits the node.
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        TreeNode* breads = bookNode(form.tvCookbooks, "Breads");
        form.tvCookbooks_DragDrop(recipe("Apple Pie"), centreOf(form.tvCookbooks, breads));
        QVERIFY(f.env.boxes().isEmpty());
        QCOMPARE(fixture::recipeField("Apple Pie", "CookbookName").toString(), QStringLiteral("Breads"));
        // The moved recipe goes in after the ones already there and the branch is not sorted
        // again: Rye stays ahead of Apple Pie.
        QCOMPARE(childTexts(breads), (QStringList{"Rye", "Apple Pie"}));
        QVERIFY(childTexts(bookNode(form.tvCookbooks, "Desserts")).isEmpty());
        QVERIFY(!form.lvRecipes->FindItem("Apple Pie"));
        // The main tree showed the open cookbook Desserts: the recipe left it.
        QVERIFY(!f.host.tree.Nodes().Exists("Apple PiePies"));
        // The current cookbook is global and would otherwise carry over into the next test.
        modGlobals::CurrentCookbook.clear();
    }

    // Drops that move nothing: onto a recipe (its notice), beside every node (no target).
    void dropsThatMoveNothing() {
        Fixture f;
        frmChangeRecipeCookbook form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        // General's children are Desserts and Stew in that order, so the node after the first
        // child is Stew.
        TreeNode* stew = bookNode(form.tvCookbooks, "General")->Child()->Next();
        QCOMPARE(stew->Text(), QStringLiteral("Stew"));
        form.tvCookbooks_DragDrop(recipe("Apple Pie"), centreOf(form.tvCookbooks, stew));
        QCOMPARE(f.env.boxes().size(), 1);
        QCOMPARE(f.env.boxes().first().text, QStringLiteral("'Stew' is not a Cookbook."));
        QCOMPARE(f.env.boxes().first().title, QStringLiteral("Notice"));
        // Two pixels above the bottom edge of the viewport, below the last node. The HitTest check
        // that follows proves the spot is empty, so the drop really has no target.
        const QPoint below(5, form.tvCookbooks->viewport()->height() - 2);
        QVERIFY(!form.tvCookbooks->HitTest(below));
        form.tvCookbooks_DragDrop(recipe("Apple Pie"), below);
        // Still the one box from the first drop: a drop on empty space is ignored without a
        // notice.
        QCOMPARE(f.env.boxes().size(), 1);
        QCOMPARE(fixture::recipeField("Apple Pie", "CookbookName").toString(), QStringLiteral("Desserts"));
        QCOMPARE(form.lvRecipes->ListItems().Count(), 5);
    }

    // A new cookbook: stored with Specialty "None"; an existing name or one too long refused
    // with its notice; an empty or cancelled edit leaves no node.
    void newCookbook_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("cancelled");
        QTest::addColumn<QString>("notice");
        QTest::addColumn<bool>("stored");
        QTest::newRow("new") << "Soups" << false << "" << true;
        // Lower case on purpose: the fixture holds Desserts, so the check for an existing name
        // must ignore case.
        QTest::newRow("existing") << "desserts" << false << "That Cookbook already exists. Please re-enter." << false;
        QTest::newRow("General") << "General" << false << "That Cookbook already exists. Please re-enter." << false;
        QTest::newRow("empty") << "" << false << "" << false;
        QTest::newRow("cancelled") << "Soups" << true << "" << false;
        // The limit of every window that makes a cookbook.
        QTest::newRow("30 characters") << "Soups, Stews and Broth of Lyon" << false << "" << true;
        QTest::newRow("31 characters") << "Soups, Stews and Broths of Lyon" << false
                                       << "Cookbook names can be up to 30 characters in length." << false;
    }
    void newCookbook() {
        QFETCH(QString, typed);
        QFETCH(bool, cancelled);
        QFETCH(QString, notice);
        QFETCH(bool, stored);
        Fixture f;
        // Taken after the fixture has inserted its rows, so the later check measures only what the
        // edit adds.
        const int books = fixture::count("SELECT COUNT(*) FROM Cookbook");
        frmChangeRecipeCookbook form;
        form.show();
        form.mnuAddNewCookbook_Click();
        // The node stays pending while its name is being typed; it is the form's only handle on
        // the unfinished cookbook.
        TreeNode* node = form.PendingCookbook();
        QVERIFY(node);
        QCOMPARE(node->Text(), QStringLiteral("<Enter Cookbook>"));
        QVERIFY(node->flags() & Qt::ItemIsEditable);
        // Only the pending node may be edited, or a user could rename an existing cookbook by
        // typing over it in the tree.
        QVERIFY(!(bookNode(form.tvCookbooks, "General")->flags() & Qt::ItemIsEditable));
        // Typed into the editor the tree opened over the node.
        auto* box = form.tvCookbooks->viewport()->findChild<QLineEdit*>();
        QVERIFY(box);
        box->setText(typed);
        // Return commits the text and Escape drops it. The cancelled row types a name that would
        // be valid, so the key alone makes the difference.
        QTest::keyClick(box, cancelled ? Qt::Key_Escape : Qt::Key_Return);
        // Polls rather than checks once, since the edit may be finished only after the key event
        // has returned.
        QTRY_VERIFY(!form.PendingCookbook());
        // A null QString equals an empty one in Qt, so rows with an empty notice also prove that
        // no box came up.
        QCOMPARE(f.env.boxes().isEmpty() ? QString() : f.env.boxes().first().text, notice);
        QCOMPARE(fixture::count("SELECT COUNT(*) FROM Cookbook"), books + (stored ? 1 : 0));
        if (stored) QCOMPARE(fixture::count("SELECT COUNT(*) FROM Cookbook WHERE Name = ? AND Specialty = 'None'", {typed}), 1);
        // The fixture shows four books; a stored name makes five, and a refused or cancelled one
        // must take its node away again.
        QCOMPARE(topLevel(form.tvCookbooks).size(), stored ? 5 : 4);
        if (stored) {
            TreeNode* soups = bookNode(form.tvCookbooks, typed);
            QCOMPARE(soups->Key(), typed);
            // The new node has to work as a drop target at once, without the form being opened
            // again.
            form.tvCookbooks_DragDrop(recipe("Stew"), centreOf(form.tvCookbooks, soups));
            QCOMPARE(fixture::recipeField("Stew", "CookbookName").toString(), typed);
        }
    }
};

PANTROVA_TEST(TestFrmChangeRecipeCookbook)
#include "tst_frmchangerecipecookbook.moc"
