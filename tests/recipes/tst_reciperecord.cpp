/*
 * Checks the reading side of clsRecipies: the text Display builds, the properties of the current
 * row, and lookups by title or cookbook. Display looks up a recipe and leaves the record set on
 * it, and the row properties then read from that position, so it has to be called before them.
 * Lookups such as Exists and SelectCount take their key as an argument and need no such step.
 * Errors differ too: row properties and Display throw VbError to the caller, while the lookups
 * show a box and return a default.
 */
#include "platform/base/vberror.h"
#include "tests/support/recipefixture.h"
#include "recipes/clsRecipies.h"
#include "tests/support/testenv.h"
#include "tests/support/testregistry.h"

#include <QTest>

using fixture::Recipe;

class TestRecipeRecord : public QObject {
    Q_OBJECT
private slots:
    void ingredientAccessors() {
        TestEnv env;
        Recipe r{QStringLiteral("Bread")};
        r.ingredients = QStringList{"2%%cup%%flour%%", "1%%tsp%%salt", "", "", "3%%g%%yeast%%"};
        for (int i = r.ingredients.size(); i < 18; ++i) r.ingredients << QString();
        r.ingredients << QStringLiteral("1%%c%%nineteen") << QStringLiteral("1%%c%%twenty");
        fixture::addRecipe(r);

        clsRecipies rec;
        QVERIFY(!rec.Display(QStringLiteral("Bread")).isEmpty());  // positions the recipe set
        QCOMPARE(rec.IngredientQuantity(1), QStringLiteral("2"));
        QCOMPARE(rec.IngredientMeasure(1), QStringLiteral("cup"));
        QCOMPARE(rec.IngredientName(1), QStringLiteral("flour"));
        QCOMPARE(rec.IngredientCount(), 5);  // the highest filled line up to 18, gaps included
        // Lines are numbered from 1 to 20; a number outside that range gives an invalid variant
        // instead of an error.
        QVERIFY(!rec.Ingredients(0).isValid());
        QVERIFY(!rec.Ingredients(21).isValid());
        QCOMPARE(rec.Ingredients(3).toString(), QString());
        QCOMPARE(rec.Ingredients(19).toString(), QStringLiteral("1%%c%%nineteen"));
        QCOMPARE(rec.Ingredients(20).toString(), QStringLiteral("1%%c%%twenty"));
        QCOMPARE(rec.Name(), QStringLiteral("Bread"));
        QCOMPARE(rec.Uses(), QStringLiteral("0"));
        QCOMPARE(rec.Course(), QString());  // an empty course reads as ""
        QVERIFY(!rec.Favorite());
    }

    void ingredientCountOnlyNineteenAndTwenty() {
        TestEnv env;
        Recipe r{QStringLiteral("Odd")};
        for (int i = 0; i < 18; ++i) r.ingredients << QString();
        r.ingredients << QStringLiteral("1%%c%%late");
        fixture::addRecipe(r);
        clsRecipies rec;
        rec.Display(QStringLiteral("Odd"));
        QCOMPARE(rec.IngredientCount(), 0);
    }

    void rowPropertyWithoutRowIsCallersError() {
        TestEnv env;
        // The table needs a row here, because Display throws on an empty one. With a row present,
        // an unknown title gives empty text and only the property read afterwards throws.
        fixture::addRecipe({QStringLiteral("Only")});
        clsRecipies rec;
        QCOMPARE(rec.Display(QStringLiteral("Missing")), QString());  // set now stands past the end
        QVERIFY_THROWS_EXCEPTION(VbError, rec.Name());
        QVERIFY(env.boxes().isEmpty());
    }

    void lookupsWithApostropheAndCase() {
        TestEnv env;
        Recipe pie{QStringLiteral("Mom's Pie")};
        pie.cookbook = QStringLiteral("O'Brien's");
        fixture::addRecipe(pie);
        clsRecipies rec;
        const QString title = QStringLiteral("Mom's Pie");
        QVERIFY(rec.Exists(title));
        QCOMPARE(title, QStringLiteral("Mom's Pie"));
        QVERIFY(rec.Exists(QStringLiteral("mom's pie")));
        // The whole title has to match; the beginning of one is not enough.
        QVERIFY(!rec.Exists(QStringLiteral("Mom")));
        QCOMPARE(rec.GetCookbookName(title), QStringLiteral("O'Brien's"));
        QCOMPARE(rec.GetCookbookName(QStringLiteral("nothing")), QString());
        // MarkFavorite flips the stored value, so the first call gives 1 and the second gives 0.
        rec.MarkFavorite(QStringLiteral("mom's pie"));
        QCOMPARE(fixture::recipeField(title, "Favorite").toInt(), 1);
        rec.MarkFavorite(title);
        QCOMPARE(fixture::recipeField(title, "Favorite").toInt(), 0);
        QVERIFY(env.boxes().isEmpty());
    }

    void markFavoriteOfMissingRecipe() {
        TestEnv env;
        clsRecipies rec;
        rec.MarkFavorite(QStringLiteral("Nobody"));
        const auto boxes = env.boxes();
        QCOMPARE(boxes.size(), 1);
        QVERIFY(boxes[0].text.startsWith(QStringLiteral("Error: ")));
        QVERIFY(boxes[0].text.endsWith(QStringLiteral(" (Occurred in Recipe.MarkFavorite)")));
        QCOMPARE(boxes[0].title, QStringLiteral("Error"));
    }

    void cookbookCounts() {
        TestEnv env;
        for (int i = 0; i < 5; ++i) {
            Recipe r{QStringLiteral("R%1").arg(i)};
            r.cookbook = QStringLiteral("Family \"Best\"");
            // Recipes 0 and 1 are favorites, which gives 2 out of 5. The double quotes in the
            // cookbook name have to get through both counts.
            r.favorite = i < 2 ? 1 : 0;
            fixture::addRecipe(r);
        }
        clsRecipies rec;
        QCOMPARE(rec.SelectCount(QStringLiteral("Family \"Best\"")), 5);
        QCOMPARE(rec.FavoriteCount(QStringLiteral("Family \"Best\"")), 2);
        QCOMPARE(rec.SelectCount(QStringLiteral("family \"best\"")), 5);
        QCOMPARE(rec.SelectCount(QStringLiteral("None Such")), 0);
        QCOMPARE(rec.FavoriteCount(QStringLiteral("None Such")), 0);
    }

    void lookupErrorsReportAndGiveDefaults() {
        TestEnv env;
        // With the connection closed, each lookup fails on its own, reports once and returns
        // false, 0 or empty text. The labels below must stay in the order of the calls.
        env.cn().Close();
        clsRecipies rec;
        QVERIFY(!rec.Exists(QStringLiteral("x")));
        QCOMPARE(rec.SelectCount(QStringLiteral("x")), 0);
        QCOMPARE(rec.FavoriteCount(QStringLiteral("x")), 0);
        QCOMPARE(rec.GetCookbookName(QStringLiteral("x")), QString());
        const auto boxes = env.boxes();
        QCOMPARE(boxes.size(), 4);
        const QStringList labels{"Recipe.Exists", "Recipe.SelectCount", "Recipe.FavoriteCount", "Recipe.GetCookbookName"};
        for (int i = 0; i < 4; ++i) {
            QVERIFY(boxes[i].text.endsWith(QStringLiteral(" (Occurred in ") + labels[i] + QLatin1Char(')')));
            QCOMPARE(boxes[i].style, 16400);
            QCOMPARE(boxes[i].helpContext, 1116);
        }
    }

    void display() {
        TestEnv env;
        Recipe r{QStringLiteral("Biscuits")};
        r.style = QStringLiteral("Breads,Brunch");
        r.course = QStringLiteral("Main Course");
        r.prepTime = QStringLiteral("20 Minutes");
        r.servings = QStringLiteral("4 Servings");
        // The quantity fills 7 characters and the measure is cut to 2, with a blank after each: "1
        // 1/2" gets two blanks of padding, "cup" becomes "cu", and the note "sifted" is not shown.
        r.ingredients = QStringList{"1 1/2%%cup%%flour%%sifted"};
        // The tilde marks a line break in the stored instructions and comes out as CR LF.
        r.instructions = QStringLiteral("Mix.~Bake.");
        fixture::addRecipe(r);
        Recipe bare{QStringLiteral("Bare")};
        bare.style = QString();
        bare.ingredients = QStringList{"123456789%%tablespoon%%sugar"};
        fixture::addRecipe(bare);

        clsRecipies rec;
        QCOMPARE(rec.Display(QStringLiteral("Biscuits")),
                 QStringLiteral("Categories: Breads,Brunch\r\nCourse: Main Course\r\nPrep Time: 20 Minutes\r\n"
                                "Servings: 4 Servings\r\n\r\n1 1/2   cu flour\r\nMix.\r\nBake."));
        QCOMPARE(rec.Name(), QStringLiteral("Biscuits"));  // left on the recipe found
        // Blanks around the title are ignored; letter case is not.
        QVERIFY(!rec.Display(QStringLiteral("  Biscuits ")).isEmpty());
        // Exists ignores case, so a title it accepts may still not be found by Display.
        QCOMPARE(rec.Display(QStringLiteral("biscuits")), QString());
        // Empty fields leave their labels; a long quantity is cut to 7 characters.
        QCOMPARE(rec.Display(QStringLiteral("Bare")),
                 QStringLiteral("Categories: \r\nCourse: \r\nPrep Time: \r\nServings: \r\n\r\n1234567 ta sugar\r\n"));
    }

    void displayShowsOnlyEighteenLines() {
        TestEnv env;
        Recipe r{QStringLiteral("Long")};
        for (int i = 1; i <= 20; ++i) r.ingredients << QStringLiteral("%1%%c%%item%1").arg(i);
        fixture::addRecipe(r);
        clsRecipies rec;
        const QString text = rec.Display(QStringLiteral("Long"));
        QVERIFY(text.contains(QStringLiteral("item18")));
        QVERIFY(!text.contains(QStringLiteral("item19")));
        QVERIFY(!text.contains(QStringLiteral("item20")));
    }

    void displayOfEmptyTableIsCallersError() {
        TestEnv env;
        clsRecipies rec;
        // An empty table is not treated like an unknown title: Display throws instead of returning
        // empty text.
        QVERIFY_THROWS_EXCEPTION(VbError, rec.Display(QStringLiteral("x")));
    }
};
PANTROVA_TEST(TestRecipeRecord)
#include "tst_reciperecord.moc"
