/*
 * Opens list windows at their starting size and fails if a heading or cell is cut short or a
 * column runs out of the list. One table-driven test does the work: fill() stores long names and
 * large counts, open() turns the row's name into a window and its list, and columncheck measures
 * the pair. The data has to be stored before the window is opened, since the lists are loaded on
 * opening. To cover another window, add its name to the rows and a matching branch to open().
 */
#include "browsehost.h"
#include "browse/frmAddRecipeCategory.h"
#include "browse/frmBartendersGuide.h"
#include "browse/frmCookbookRecipies.h"
#include "browse/frmRecipePreferences.h"
#include "browse/frmRecipeSubstitutions.h"
#include "platform/views/keyedlist.h"
#include "platform/data/settingsstore.h"
#include "tests/support/columncheck.h"
#include "tests/support/recipefixture.h"
#include "tests/support/testenv.h"
#include "tests/support/testregistry.h"

#include <QPointer>
#include <QTest>

using fixture::Recipe;

namespace {

// Names as long as real ones, and counts of several digits: what a cut column hides first.
void fill(TestEnv& env) {
    // The same word is used as the category of the drink below, so that the guide has a drink to
    // list.
    SettingsStore::setValue("Settings", "DRINK_CATEGORY", "Cocktails");
    const QString book = QStringLiteral("Grandmother's Holiday Favourites");
    // The apostrophe is doubled because it stands inside SQL text; book holds the same name with a
    // single one, and the two must stay equal.
    env.exec("INSERT INTO Cookbook (Name, Specialty) VALUES ('Grandmother''s Holiday Favourites', 'None')");
    const qint64 drink = fixture::addRecipe(Recipe{"Frozen Strawberry Margarita with Lime", "Cocktails,Quick Weeknight Dinners",
                                                   book, {"2%%oz%%tequila"}, 0, 1234});
    // The drink's details are a second row under the ID that addRecipe returned, so the recipe
    // must be stored first.
    env.cn().Execute(ado::Write::Import, "INSERT INTO Recipies (ID, Style, Glass, Category, ServingTemp, TempScale, Rating) "
                     "VALUES (?, 'Cocktails', 'Margarita Glass (chilled)', 'Tequila', 4, 1, 5)",
                     {drink});
    fixture::addRecipe(Recipe{"Slow Cooker Chicken Tortilla Soup", "Soups,Quick Weeknight Dinners,Mexican Favourites",
                              book, {"1%%lb%%chicken"}, 1, 987});
    fixture::addHistory("Quick Weeknight Dinners", 12345);
    fixture::addHistory("Mexican Favourites", 678);
    env.exec("INSERT INTO IngredientSubstitution VALUES ('Sweetened condensed milk', "
             "'Evaporated milk simmered with sugar and butter'), ('Shallot', 'Onion')");
}

// Each list window opened as the user opens it; the window and its list.
using columncheck::Opened;
// The names are those of the test rows, letter for letter. A name that matches no branch gives an
// empty Opened, with neither window nor list.
Opened open(const QString& window) {
    if (window == "Add Category") {
        auto* w = frmAddRecipeCategory::AddCategory("Slow Cooker Chicken Tortilla Soup");
        // The list is reached only if a window came back; otherwise the pair holds two nulls.
        return {w, w ? w->lvCurrentCategories : nullptr};
    }
    if (window == "Bartender's Guide") {
        auto* w = frmBartendersGuide::ShowWindow();
        return {w, w ? w->lvDrinkList : nullptr};
    }
    if (window == "Cookbook Recipes") {
        auto* w = frmCookbookRecipies::Instance();
        w->setRecForBook(" Recipies for Grandmother's Holiday Favourites");
        w->LoadRecipies("Grandmother's Holiday Favourites");
        return {w, w->lvRecipies};
    }
    if (window.startsWith("Recipe History")) {
        auto* w = new frmRecipePreferences;
        // One window has two lists, so two rows share this branch and the end of the name picks
        // the list.
        return {w, window.endsWith("categories") ? w->lvFrequentCategories : w->lvFrequentRecipes};
    }
    if (window == "Substitutions") {
        auto* w = frmRecipeSubstitutions::ShowWindow();
        return {w, w->lvSubstitutionList};
    }
    return {};
}

}  // namespace

class TestBrowseListColumns : public QObject {
    Q_OBJECT
private slots:
    // Every list window at the size it opens with shows each heading and cell whole, every
    // column inside the list.
    void listsShownWhole_data() {
        QTest::addColumn<QString>("window");
        // The string serves both as the row's label and as the argument for open().
        for (const char* w : {"Add Category", "Bartender's Guide", "Cookbook Recipes", "Recipe History, categories",
                              "Recipe History, recipes", "Substitutions"})
            QTest::newRow(w) << QString::fromLatin1(w);
    }
    void listsShownWhole() {
        QFETCH(QString, window);
        TestEnv env;
        BrowseHost host;
        fill(env);
        const QStringList cuts = columncheck::OpenedCuts(open(window), window);
        // Puts each cut on its own line of the failure message, so one run shows them all.
        QVERIFY2(cuts.isEmpty(), qPrintable(cuts.join("\n")));
        // A message box while opening would mean the window met a problem that the widths do not
        // show.
        QVERIFY(env.boxes().isEmpty());
    }
};
PANTROVA_TEST(TestBrowseListColumns)
#include "tst_listcolumns.moc"
