/*
 * Checks the recipe search of the shopping list editor in two steps: the statement Build makes for
 * each place to look, and the titles that Titles reads with it. The query slot needs no database
 * and always searches for "Mom's", so an apostrophe goes through every option. The titles slot
 * stores three recipes in a fresh TestEnv and runs one search per data row.
 */
#include "browse/modShoplistRecipeSearch.h"
#include "tests/support/recipefixture.h"
#include "tests/support/testenv.h"
#include "tests/support/testregistry.h"

#include <QTest>

using modShoplistRecipeSearch::Where;
// Lets the enumeration travel through the data tables as a column of its own.
Q_DECLARE_METATYPE(modShoplistRecipeSearch::Where)

class TestShoplistRecipeSearch : public QObject {
    Q_OBJECT
private slots:
    // The statement per option, the favourites suffix after it; the text is only ever a value.
    void query_data() {
        QTest::addColumn<Where>("where");
        QTest::addColumn<bool>("exact");
        QTest::addColumn<bool>("favorites");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("value");
        // This search covers eighteen ingredient fields. The brackets keep the OR terms together
        // when the favourites suffix follows with AND.
        const QString ingredients = [] {
            QStringList t;
            for (int n = 1; n <= 18; ++n) t << QStringLiteral("[Ingredient%1] LIKE ? ESCAPE '\\'").arg(n);
            return "SELECT [Title],[Favorite] FROM Recipie WHERE (" + t.join(" OR ") + ")";
        }();
        QTest::newRow("title") << Where::Title << false << false
                               << "SELECT [Title],[Favorite] FROM Recipie WHERE [Title] LIKE ? ESCAPE '\\'" << "%Mom's%";
        // An exact search compares with = and binds the text bare, with neither percent signs nor
        // an ESCAPE clause.
        QTest::newRow("title exact, favourites") << Where::Title << true << true
                                                 << "SELECT [Title],[Favorite] FROM Recipie WHERE [Title] = ? AND [Favorite] = True"
                                                 << "Mom's";
        // The exact flag counts for titles only: a category is still looked for with LIKE, as
        // Style can hold several names parted by commas.
        QTest::newRow("category, exact ignored") << Where::Category << true << false
                                                 << "SELECT [Title],[Style],[Favorite] FROM Recipie WHERE [Style] LIKE ? ESCAPE '\\'"
                                                 << "%Mom's%";
        QTest::newRow("directions, favourites")
            << Where::Directions << false << true
            << "SELECT [Title],[Instructions],[Favorite] FROM Recipie WHERE [Instructions] LIKE ? ESCAPE '\\' AND [Favorite] = True"
            << "%Mom's%";
        QTest::newRow("ingredients, favourites") << Where::Ingredients << false << true
                                                 << ingredients + " AND [Favorite] = True" << "%Mom's%";
    }
    void query() {
        QFETCH(Where, where);
        QFETCH(bool, exact);
        QFETCH(bool, favorites);
        QFETCH(QString, sql);
        QFETCH(QString, value);
        const auto q = modShoplistRecipeSearch::Build(where, "Mom's", exact, favorites);
        QCOMPARE(q.sql, sql);
        // The loop below would pass on an empty list without checking a thing.
        QVERIFY(!q.values.isEmpty());
        // The ingredients search binds one value for each of its eighteen placeholders, and all
        // must be the same pattern.
        for (const QVariant& v : q.values) QCOMPARE(v.toString(), value);
    }

    void titles_data() {
        QTest::addColumn<Where>("where");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("exact");
        QTest::addColumn<bool>("favorites");
        QTest::addColumn<QStringList>("titles");
        QTest::newRow("apostrophe") << Where::Title << "mom's" << false << false << QStringList{"Mom's Stew"};
        QTest::newRow("exact, letter case ignored") << Where::Title << "MOM'S STEW" << true << false << QStringList{"Mom's Stew"};
        // "Stew" is only part of "Mom's Stew", so an exact search finds nothing.
        QTest::newRow("exact, part") << Where::Title << "Stew" << true << false << QStringList{};
        // "Main" is found inside "Main Course", inside "Mains" and as the second name in
        // "Sides,Main".
        QTest::newRow("category Main") << Where::Category << "Main" << false << false
                                       << QStringList{"Mom's Stew", "Roast", "Salad"};
        QTest::newRow("category, favourites") << Where::Category << "Main" << false << true << QStringList{"Roast"};
        // "carrot" is in the stew's second field as "carrots" and in the salad's third, behind a
        // blank one.
        QTest::newRow("ingredients") << Where::Ingredients << "carrot" << false << false << QStringList{"Mom's Stew", "Salad"};
        QTest::newRow("directions") << Where::Directions << "simmer" << false << false << QStringList{"Mom's Stew"};
        QTest::newRow("nothing") << Where::Title << "Lasagne" << false << false << QStringList{};
    }
    void titles() {
        QFETCH(Where, where);
        QFETCH(QString, text);
        QFETCH(bool, exact);
        QFETCH(bool, favorites);
        QFETCH(QStringList, titles);
        TestEnv env;
        // After the ingredients come the favourite flag, the times used and the directions; only
        // the roast, added next, is a favourite.
        fixture::addRecipe({"Mom's Stew", "Main Course,Soups", "General", {"1%%lb%%beef", "2%%ea%%carrots"}, 0, 0, "Simmer 2 hours."});
        fixture::addRecipe({"Roast", "Mains", "General", {"1%%ea%%chicken"}, 1, 0, "Roast 1 hour."});
        fixture::addRecipe({"Salad", "Sides,Main", "General", {"1%%ea%%lettuce", "", "1%%ea%%carrot"}, 0, 0, "Toss."});
        // Nothing is sorted here, so the expected lists also fix the order of the titles.
        QCOMPARE(modShoplistRecipeSearch::Titles(modShoplistRecipeSearch::Build(where, text, exact, favorites)), titles);
    }
};

PANTROVA_TEST(TestShoplistRecipeSearch)
#include "tst_shoplistrecipesearch.moc"
