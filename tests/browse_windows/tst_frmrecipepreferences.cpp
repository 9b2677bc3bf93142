/*
 * Checks the recipe history window against category and recipe data that the tests store
 * themselves. The tests that open the window first build a TestEnv and a BrowseHost, add their
 * data through the fixture, and only then construct the form, because its lists are read straight
 * after construction. Results are read back from the form's lists, from the stored tables, and
 * from the recipe list window that a menu command opens.
 */
#include "browsehost.h"
#include "browse/frmRecipeList.h"
#include "browse/frmRecipePreferences.h"
#include "platform/views/keyedlist.h"
#include "tests/support/recipefixture.h"
#include "tests/support/testenv.h"
#include "tests/support/testregistry.h"

#include <QAction>
#include <QPushButton>
#include <QTest>

using fixture::Recipe;

namespace {
// Reads one column from top to bottom. Items count from 1; column 0 is the item's own text, and
// higher numbers are its sub-items.
QStringList column(KeyedList* list, int c) {
    QStringList out;
    for (int i = 1; i <= list->ListItems().Count(); ++i)
        out << (c == 0 ? list->ListItems().Item(i)->Text() : list->ListItems().Item(i)->SubItems(c));
    return out;
}
}  // namespace

class TestFrmRecipePreferences : public QObject {
    Q_OBJECT
private slots:
    void padded_data() {
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("text");
        QTest::newRow("zero") << 0 << "    0";
        QTest::newRow("two digits") << 12 << "   12";
        QTest::newRow("five digits") << 12345 << "12345";
        // Six digits exceed the width of five, so the number must come out whole, neither cut nor
        // padded.
        QTest::newRow("wider") << 123456 << "123456";
    }
    void padded() {
        QFETCH(int, number);
        QFETCH(QString, text);
        QCOMPARE(frmRecipePreferences::Padded(number), text);
    }

    // Categories by name with uses and recipes ("Soup" counts "Soups"); the 20 most used
    // recipes, most used first; padded numbers sort as numbers.
    void listsOnLoad() {
        TestEnv env;
        BrowseHost host;
        fixture::addHistory(" Soup", 3);
        fixture::addHistory("Italian", 12);
        fixture::addRecipe(Recipe{"Pho", "Soups", "General", {}, 0, 0});
        // One recipe in two categories counts for both: Italian gets 1, while Soup gets 2 together
        // with Pho, which is filed under "Soups". Its use count is null, so loading must cope with
        // that too.
        fixture::addRecipe(Recipe{"Minestrone", "Soup,Italian", "General", {}, 0, QVariant()});
        for (int i = 1; i <= 25; ++i) fixture::addRecipe(Recipe{QStringLiteral("R%1").arg(i), "X", "General", {}, 0, i});
        frmRecipePreferences form;
        QCOMPARE(form.windowTitle(), QStringLiteral("Recipe History"));
        // " Soup" is a category name: stored as "Soup", it sorts by its name.
        QCOMPARE(column(form.lvFrequentCategories, 0), (QStringList{"Italian", "Soup"}));
        QCOMPARE(column(form.lvFrequentCategories, 1), (QStringList{"   12", "    3"}));
        QCOMPARE(column(form.lvFrequentCategories, 2), (QStringList{"    1", "    2"}));
        const QStringList used = column(form.lvFrequentRecipes, 1);
        QCOMPARE(used.size(), 20);
        QCOMPARE(used.first(), QStringLiteral("   25"));
        // The use counts run from 1 to 25, so the top 20 are 25 down to 6; Pho and Minestrone fall
        // outside the list.
        QCOMPARE(used.last(), QStringLiteral("    6"));
        QCOMPARE(form.lvFrequentRecipes->ListItems().Item(1)->Text(), QStringLiteral("R25"));
        QCOMPARE(form.lvFrequentCategories->ColumnHeaders().Item(1)->Icon().toString(), QStringLiteral("Dsc"));
        form.lvFrequentCategories->SortByColumnClick(1, true);
        // Name order and descending use count both give 12 before 3, so the header icon below is
        // what shows that the sort has changed. The padding matters if counts are compared as
        // text: unpadded, "3" would rank above "12".
        QCOMPARE(column(form.lvFrequentCategories, 1), (QStringList{"   12", "    3"}));
        QCOMPARE(form.lvFrequentCategories->ColumnHeaders().Item(1)->Icon().toString(), QString());
        QVERIFY(env.boxes().isEmpty());
    }

    // Clear Use Count zeroes the category's own count, shown and stored; a recipe titled like
    // the category keeps its count.
    void clearUseCount() {
        TestEnv env;
        BrowseHost host;
        fixture::addHistory("Soup", 7);
        fixture::addRecipe(Recipe{"Soup", "Soup", "General", {}, 0, 4});
        frmRecipePreferences form;
        // The menu command is triggered without naming a category, so the row has to be selected
        // first.
        form.lvFrequentCategories->SetSelectedItem(form.lvFrequentCategories->ListItems().Item(1));
        form.mnuClearUseCount->trigger();
        QCOMPARE(form.lvFrequentCategories->ListItems().Item(1)->SubItems(1), QStringLiteral("    0"));
        QCOMPARE(fixture::count("SELECT TimesUsed FROM History WHERE Category = 'Soup'"), 0);
        QCOMPARE(fixture::recipeField("Soup", "TimesUsed").toInt(), 4);
        // A second form fills its lists afresh, which shows that the zero comes back from storage
        // and not just from the first form's row.
        frmRecipePreferences reopened;
        QCOMPARE(reopened.lvFrequentCategories->ListItems().Item(1)->SubItems(1), QStringLiteral("    0"));
    }

    void viewIncludedRecipesAndComingSoon() {
        TestEnv env;
        BrowseHost host;
        fixture::addHistory("Soup", 1);
        fixture::addRecipe(Recipe{"Pho", "Soups"});
        frmRecipePreferences form;
        form.lvFrequentCategories->SetSelectedItem(form.lvFrequentCategories->ListItems().Item(1));
        form.mnuViewRecipes->trigger();
        QVERIFY(frmRecipeList::Loaded());
        QCOMPARE(frmRecipeList::Loaded()->lvRecipes->ListItems().Item(1)->Text(), QStringLiteral("Pho"));
        // The list window outlives the command that opened it, so the test deletes it here to keep
        // it from reaching later tests.
        delete frmRecipeList::Loaded();
        form.mnuViewFavsInThisCategory->trigger();
        form.cmdSuggest->click();
        // One box comes from the menu command and one from the Suggest button; viewing the recipes
        // must add none.
        QCOMPARE(env.boxes().size(), 2);
        for (const auto& box : env.boxes()) QCOMPARE(box.title, QStringLiteral("Coming Soon"));
    }
};

PANTROVA_TEST(TestFrmRecipePreferences)
#include "tst_frmrecipepreferences.moc"
