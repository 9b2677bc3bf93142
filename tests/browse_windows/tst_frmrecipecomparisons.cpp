/*
 * Covers the side-by-side recipe view: a tree with one branch per recipe and a row of tabs with
 * the recipe texts. The recipes to compare are passed through the global ComparisonList, so it has
 * to be filled before ShowWindow is called and emptied after each test. The checks then compare
 * the tree's node count and keys, the enabled tabs with their captions, and the text in each tab.
 */
#include "browsehost.h"
#include "browse/frmRecipeComparisons.h"
#include "core/modGlobals.h"
#include "platform/views/keyedtree.h"
#include "tests/support/columnfont.h"
#include "tests/support/recipefixture.h"
#include "tests/support/testenv.h"
#include "tests/support/testregistry.h"

#include <QFontInfo>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTabWidget>
#include <QTest>

class TestFrmRecipeComparisons : public QObject {
    Q_OBJECT
private slots:
    // The list is global and outlives the window; titles left in it would show up as extra recipes
    // in the next test.
    void cleanup() { modGlobals::ComparisonList.clear(); }

    // One tab per recipe found, every other tab switched off; a title without a recipe row is
    // left out.
    void tabs_data() {
        QTest::addColumn<int>("recipes");
        QTest::addColumn<bool>("missing");
        // Starts at 0, where the window still opens but with an empty tree and every tab switched
        // off.
        for (int n = 0; n <= 6; ++n) QTest::newRow(qPrintable(QStringLiteral("%1 recipes").arg(n))) << n << false;
        QTest::newRow("five and a deleted one") << 5 << true;
    }
    void tabs() {
        QFETCH(int, recipes);
        QFETCH(bool, missing);
        TestEnv env;
        BrowseHost host;
        modGlobals::ComparisonList.clear();
        for (int i = 1; i <= recipes; ++i) {
            const QString title = QStringLiteral("Recipe %1 with a long name").arg(i);
            fixture::addRecipe({title, "General", "General", {"1%%c%%flour"}});
            modGlobals::ComparisonList.insert(title, title);
        }
        if (missing) modGlobals::ComparisonList.insert("Gone Recipe", "Gone Recipe");
        QPointer<frmRecipeComparisons> w = frmRecipeComparisons::ShowWindow();
        QCOMPARE(w->windowTitle(), QStringLiteral("Recipe Comparison"));
        // Two nodes for each recipe found, the title and one detail line below it. A listed title
        // without a recipe adds none, so five and a deleted one still give 10.
        QCOMPARE(w->tvSelectedRecipes->Nodes().Count(), 2 * recipes);
        for (int k = 0; k < frmRecipeComparisons::Tabs; ++k) {
            QCOMPARE(w->tabRecipes->isTabEnabled(k), k < recipes);
            if (k < recipes) {
                // Captions get shorter as recipes are added: six leave 9 characters, five leave
                // 18, and with four or fewer the 25-character title fits whole but still gets its
                // dots. The deleted recipe doesn't count, so that row also expects 18.
                QCOMPARE(w->tabRecipes->tabText(k), QStringLiteral("Recipe %1 with a long name").arg(k + 1).left((7 - recipes) * 9) + "...");
                QVERIFY(w->txtRecipe[k]->toPlainText().contains("flour"));
            }
        }
        QVERIFY(env.boxes().isEmpty());
        delete w.data();
    }

    void treeNodes() {
        TestEnv env;
        BrowseHost host;
        const qint64 id = fixture::addRecipe({"Mom's Stew", "Soups", "Family", {"1%%lb%%beef"}, 1, 3, "", "", "Not Given", "6"});
        fixture::addRecipe({"Toast", "Breakfast", "General", {"1%%sl%%bread"}});
        modGlobals::ComparisonList.insert("Mom's Stew", "Mom's Stew");
        modGlobals::ComparisonList.insert("Toast", "Toast");
        QPointer<frmRecipeComparisons> w = frmRecipeComparisons::ShowWindow();
        // The branch key is the recipe's row id followed by "ID", so it doesn't depend on the
        // title or the apostrophe in it.
        TreeNode* top = w->tvSelectedRecipes->Nodes().Item(QString::number(id) + "ID");
        QCOMPARE(top->Text(), QStringLiteral("Mom's Stew"));
        QVERIFY(top->Bold());
        TreeNode* child = top->Child();
        QCOMPARE(child->Text(), QStringLiteral("Style:Soups; Serves:6; Marked as Favorite; Cookbook:Family; Used:3"));
        // Putting the parent's key in front keeps child keys unique even when two recipes have the
        // same details.
        QCOMPARE(child->Key(), top->Key() + child->Text());
        QCOMPARE(child->ForeColor(), QColor(100, 100, 100));
        QVERIFY(top->Expanded());
        // This short title is shown as it is, without the dots that the long ones in tabs() get.
        QCOMPARE(w->tabRecipes->tabText(0), QStringLiteral("Mom's Stew"));
        QVERIFY(w->txtRecipe[0]->toPlainText().contains("beef"));
        // The recipe text is laid out in columns.
        QCOMPARE(columnfont::unequalAdvances(w->txtRecipe[0]->font(), w->txtRecipe[0]->toPlainText()), QString());
        delete w.data();
    }
};

PANTROVA_TEST(TestFrmRecipeComparisons)
#include "tst_frmrecipecomparisons.moc"
