/*
 * Tests the recipe browsing queries, the use counts of categories and the bulk removal of recipes
 * against a real SQLite database. Each test builds its own TestEnv, fills it through fixture calls
 * or raw SQL, runs the code under test, then reads the tables back to check what was stored as
 * well as what was returned. The removal tests go furthest: they follow a deletion into meals,
 * guest records and the full-text index, including one that fails halfway. TestEnv has to come
 * first in a test, because the fixture calls take no connection of their own.
 */
#include "recipes/clsHistory.h"
#include "tests/support/olderrows.h"
#include "browse/modRecipeBrowse.h"
#include "browse/modRecipeCleanup.h"
#include "tests/support/recipefixture.h"
#include "tests/support/testenv.h"
#include "tests/support/testregistry.h"

#include <QTest>

using fixture::Recipe;

// Qt Test runs the private slots, and a slot with a _data partner runs once for each row the
// partner adds. QFETCH finds a column by its name and type, so a column renamed in one of the pair
// has to be renamed in the other. No state lives in the class, so the tests do not depend on their
// order.
class TestBrowseRecords : public QObject {
    Q_OBJECT
private slots:
    // The counts from one read of Style equal what LIKE '%name%' counts, name by name.
    void recipeCountsEqualLike_data() {
        QTest::addColumn<QString>("category");
        QTest::newRow("Soup also counts Soups") << "Soup";
        QTest::newRow("letter case") << "SOUP";
        QTest::newRow("percent is itself") << "50%";
        QTest::newRow("underscore is itself") << "a_b";
        QTest::newRow("non-ASCII case counts") << "CRÊPES";
        QTest::newRow("apostrophe") << "Mom's";
        QTest::newRow("no recipe") << "Grill";
        QTest::newRow("empty name: every non-Null Style") << "";
    }
    void recipeCountsEqualLike() {
        QFETCH(QString, category);
        TestEnv env;
        // The styles come in near pairs so that a wrong match changes the count: for "50%" an
        // unescaped percent would also count "50 Rye", giving 2 instead of 1, and for "a_b" an
        // unescaped underscore would also count "axb". The final "Soup" repeats the first, so
        // equal styles must be counted per recipe.
        for (const char* style : {"Soup", "Soups,Italian", "soup", "50% Rye", "50 Rye", "a_b", "axb", "Crêpes", "crêpes",
                                  "Mom's", "", "Soup"})
            fixture::addRecipe(Recipe{QStringLiteral("R"), QString::fromUtf8(style)});
        // LIKE on Null yields Null, so this row stays out of the count even for the empty name,
        // whose pattern "%%" matches any text.
        env.exec("INSERT INTO Recipie (Title, Style) VALUES ('Null style', NULL)");
        // replace() changes the string in place, so it works on a copy and RecipeCounts still gets
        // the category unescaped.
        const int like = fixture::count("SELECT COUNT(*) FROM Recipie WHERE Style LIKE ? ESCAPE '\\'",
                                        {"%" + QString(category).replace("%", "\\%").replace("_", "\\_") + "%"});
        QCOMPARE(modRecipeBrowse::RecipeCounts({category}).value(0), like);
    }

    void categoryUsesAndClear() {
        TestEnv env;
        fixture::addHistory(QStringLiteral("Soup"), 3);
        // a category counted by an older program, before the rule kept names trimmed
        execOlder(env.dbPath(), QStringLiteral("INSERT INTO History (Category, TimesUsed) VALUES (' Italian ', 12)"));
        fixture::addRecipe(Recipe{QStringLiteral("Pho"), QStringLiteral("Soups")});
        fixture::addRecipe(Recipe{QStringLiteral("Minestrone"), QStringLiteral("Soup,Italian")});
        const auto uses = modRecipeBrowse::CategoryUses();
        // The recipes bring no entries of their own: "Soups" is a style here but not in History,
        // so two entries come back. It still counts towards Soup, which is why Soup has 2 recipes
        // and Italian 1.
        QCOMPARE(uses.size(), 2);
        QCOMPARE(uses[0].category, QStringLiteral("Italian"));
        QCOMPARE(uses[0].used, 12);
        QCOMPARE(uses[0].recipes, 1);
        QCOMPARE(uses[1].category, QStringLiteral("Soup"));
        QCOMPARE(uses[1].recipes, 2);

        // The category's own count goes to 0, whatever recipe shares its name.
        fixture::addRecipe(Recipe{QStringLiteral("soup"), "General", "General", {}, 0, 7});
        clsHistory history;
        history.ClearUses(QStringLiteral("SOUP"));
        QCOMPARE(fixture::count("SELECT TimesUsed FROM History WHERE Category = 'Soup'"), 0);
        // CategoryUses reports this name trimmed, but the stored row keeps its blanks, so the
        // query must spell them out.
        QCOMPARE(fixture::count("SELECT TimesUsed FROM History WHERE Category = ' Italian '"), 12);
        // The recipe's title equals the cleared name apart from case, so a clear that reached into
        // Recipie would turn this 7 into 0.
        QCOMPARE(fixture::recipeField("soup", "TimesUsed").toInt(), 7);
        QVERIFY(env.boxes().isEmpty());
    }

    // The most used, most used first, never more than 20; unused and Null counts are left out.
    void mostUsedRecipes() {
        TestEnv env;
        // Counts run from 1 to 25, so the top 20 are 25 down to 6, which gives the 6 expected of
        // the last row.
        for (int i = 1; i <= 25; ++i)
            fixture::addRecipe(Recipe{QStringLiteral("R%1").arg(i, 2, 10, QLatin1Char('0')), "General", "General", {}, 0, i});
        fixture::addRecipe(Recipe{QStringLiteral("Never"), "General", "General", {}, 0, 0});
        env.exec("INSERT INTO Recipie (Title, TimesUsed) VALUES ('Null count', NULL)");
        const auto used = modRecipeBrowse::MostUsedRecipes();
        QCOMPARE(used.size(), 20);
        QCOMPARE(used.first().title, QStringLiteral("R25"));
        QCOMPARE(used.first().used, 25);
        QCOMPARE(used.last().used, 6);
    }

    void addCategoryToStyle_data() {
        QTest::addColumn<QVariant>("style");
        QTest::addColumn<QString>("category");
        QTest::addColumn<bool>("added");
        QTest::addColumn<QString>("after");
        QTest::newRow("appended after a comma") << QVariant("Soup") << "Italian" << true << "Soup,Italian";
        QTest::newRow("trailing comma kept single") << QVariant("Soup,") << "Italian" << true << "Soup,Italian";
        QTest::newRow("empty: no leading comma") << QVariant("") << "Italian" << true << "Italian";
        QTest::newRow("Null: no leading comma") << QVariant() << "Italian" << true << "Italian";
        // The match is by whole list item, ignoring case and the blank after the comma. A refusal
        // must leave the text exactly as it was, blank included.
        QTest::newRow("has it already, other case and blanks") << QVariant("Soup, italian") << "Italian" << false
                                                               << "Soup, italian";
        QTest::newRow("apostrophe") << QVariant("Soup") << "Mom's" << true << "Soup,Mom's";
    }
    void addCategoryToStyle() {
        QFETCH(QVariant, style);
        QFETCH(QString, category);
        QFETCH(bool, added);
        QFETCH(QString, after);
        TestEnv env;
        // The style is bound as a parameter so that the invalid QVariant of the Null row is stored
        // as a real Null and not as an empty text. The doubled apostrophe is SQL quoting; the
        // stored title has one.
        env.cn().Execute(ado::Write::Import, "INSERT INTO Recipie (Title, Style) VALUES ('Mom''s Stew', ?)", {style});
        QCOMPARE(modRecipeBrowse::AddCategoryToStyle(QStringLiteral("Mom's Stew"), category), added);
        QCOMPARE(fixture::recipeField("Mom's Stew", "Style").toString(), after);
        // An unknown title reports false, the same answer as for a category already present.
        QVERIFY(!modRecipeBrowse::AddCategoryToStyle(QStringLiteral("No such recipe"), category));
    }

    void listRowsShowNullsEmpty() {
        TestEnv env;
        env.exec("INSERT INTO Recipie (Title, Style, Servings, CookbookName, Favorite) VALUES "
                 "('Pho', 'Soups', NULL, NULL, 1), ('Borscht', 'Soup', '4', 'Mom''s', 0)");
        const auto rows = modRecipeBrowse::ByCategory(QStringLiteral("Soup"));
        QCOMPARE(rows.size(), 2);
        // Row 0 is Pho, the recipe with the Null columns. Qt treats a null and an empty QString as
        // equal, so either passes.
        QCOMPARE(rows[0].servings, QString());
        QCOMPARE(rows[0].cookbook, QString());
        QVERIFY(rows[0].favorite);
        QCOMPARE(modRecipeBrowse::ByCookbook(QStringLiteral("Mom's")).value(0).title, QStringLiteral("Borscht"));
    }

    // Only the chosen recipes go, with the meal and guest references to their titles, unless
    // another recipe still carries the title; an empty instruction text is not missing.
    void cleanupRemovesRecipesAndReferences_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("count");
        QTest::addColumn<QStringList>("left");
        QTest::newRow("missing instructions") << int(modRecipeCleanup::Kind::MissingInstructions) << 2
                                              << QStringList{"Empty text", "Fav", "Twin"};
        QTest::newRow("non-favourites") << int(modRecipeCleanup::Kind::NonFavorites) << 3 << QStringList{"Fav", "Twin"};
    }
    void cleanupRemovesRecipesAndReferences() {
        QFETCH(int, kind);
        QFETCH(int, count);
        QFETCH(QStringList, left);
        TestEnv env;
        // MissingInstructions takes Gone and the Null Twin, 2 rows; NonFavorites takes Gone, Empty
        // text and the Twin with 'Stir', 3 rows. Each kind removes a different Twin and leaves the
        // other, so references to that title must survive both times.
        env.exec("INSERT INTO Recipie (Title, Instructions, Favorite) VALUES ('Gone', NULL, 0), ('Empty text', '', 0),"
                 "('Fav', 'Serve', 1), ('Twin', 'Stir', 0), ('Twin', NULL, 1)");
        // After the meal's name the values fill Appetizer, MainCourse, Desert and SideDishOne, in
        // that order. The lowercase "gone" matches no recipe and is there to catch a comparison
        // that ignores case.
        const qint64 meal = fixture::addMeal({"Sunday", "Gone", "Fav", "Twin", "gone"});
        fixture::addGuestServed(QStringLiteral("Ann"), QStringLiteral("Gone"));
        fixture::addGuestServed(QStringLiteral("Ann"), QStringLiteral("Fav"));
        fixture::addGuestServed(QStringLiteral("Bob"), QStringLiteral("Twin"));
        const auto k = modRecipeCleanup::Kind(kind);
        QCOMPARE(modRecipeCleanup::Count(k), count);
        QCOMPARE(modRecipeCleanup::Remove(k), count);
        QStringList titles;
        // DISTINCT folds the Twins, so the list shows which titles survive, not how many rows.
        for (const auto& row : modRecipeBrowse::ByQuery("SELECT DISTINCT Title FROM Recipie ORDER BY Title")) titles << row.title;
        QCOMPARE(titles, left);
        // A cleared course holds a single blank, neither an empty text nor Null.
        QCOMPARE(fixture::mealField(meal, "Appetizer").toString(), QStringLiteral(" "));
        QCOMPARE(fixture::mealField(meal, "SideDishOne").toString(), QStringLiteral("gone"));  // titles compare exactly
        QCOMPARE(fixture::mealField(meal, "MainCourse").toString(), QStringLiteral("Fav"));
        QCOMPARE(fixture::mealField(meal, "Desert").toString(), QStringLiteral("Twin"));  // one Twin is left
        // Three references were added and only Ann's to Gone goes; Bob's to Twin stays with the
        // surviving recipe.
        QCOMPARE(fixture::count("SELECT COUNT(*) FROM GuestServed"), 2);
        QCOMPARE(fixture::count("SELECT COUNT(*) FROM GuestServed WHERE RecipeName = 'Gone'"), 0);
        QCOMPARE(modRecipeCleanup::Count(k), 0);
    }

    // An older meal's cut of a long title goes with the recipe it names; a cut that names a
    // recipe left (the same title kept by a favourite, or another title beginning so) stays.
    void cleanupReachesCutTitles_data() {
        QTest::addColumn<QString>("kept");  // a favourite beside the removed recipe
        QTest::addColumn<QString>("course");
        // The title has 98 characters, and its first 50 end at "and Three", in the middle of a
        // word. The test below repeats the same literal, and the two must stay equal for the cuts
        // to match.
        const QString lasagna = QStringLiteral(
            "Grandmother's Slow-Roasted Tomato, Basil and Three-Cheese Lasagna with Homemade Spinach Noodles XL");
        QTest::newRow("names the removed recipe") << "Salad" << " ";
        QTest::newRow("the title is kept by a favourite") << lasagna << lasagna.left(50);
        QTest::newRow("another title begins so") << lasagna.left(50) + " Deluxe" << lasagna.left(50);
    }
    void cleanupReachesCutTitles() {
        QFETCH(QString, kept);
        QFETCH(QString, course);
        TestEnv env;
        const QString lasagna = QStringLiteral(
            "Grandmother's Slow-Roasted Tomato, Basil and Three-Cheese Lasagna with Homemade Spinach Noodles XL");
        env.cn().Execute(ado::Write::Import, "INSERT INTO Recipie (Title, Favorite) VALUES (?, 0), (?, 1)", {lasagna, kept});
        // The cut stands in two courses, so clearing only the first match would fail. "Salad" must
        // stay in every row, even where no recipe has that title, because only references to
        // removed recipes are touched.
        const qint64 meal = fixture::addMeal({"Friday", "Salad", lasagna.left(50), "Pie", lasagna.left(50)});
        QCOMPARE(modRecipeCleanup::Remove(modRecipeCleanup::Kind::NonFavorites), 1);
        QCOMPARE(fixture::mealField(meal, "MainCourse").toString(), course);
        QCOMPARE(fixture::mealField(meal, "SideDishOne").toString(), course);
        QCOMPARE(fixture::mealField(meal, "Appetizer").toString(), QStringLiteral("Salad"));
    }

    // A large removal in one transaction leaves the search index holding exactly the recipes
    // left, and its triggers at work. The index drops the rows itself only while it is the suite's
    // own and no other trigger watches the recipes; else every row goes through the triggers.
    void largeRemovalKeepsTheIndexInStep_data() {
        QTest::addColumn<QString>("schema");
        QTest::addColumn<int>("logged");
        QTest::newRow("the suite's index") << "" << 0;
        // The replacement index is created after the recipes are in, so it needs the 'rebuild' to
        // fill itself from its content table. Dropping the old index leaves triggers on other
        // tables in place, and they go on writing to the new one under the same name.
        QTest::newRow("earlier index")
            << "DROP TABLE RecipieSearch; CREATE VIRTUAL TABLE RecipieSearch USING fts5(Title, Ingredients, "
               "content = 'RecipieSearchText', content_rowid = 'ID', tokenize = 'trigram', detail = 'column');"
               "INSERT INTO RecipieSearch (RecipieSearch) VALUES ('rebuild')"
            << 0;
        // This trigger logs one title per deleted row, so 2097 entries prove that no row was
        // removed behind its back.
        QTest::newRow("other trigger") << "CREATE TABLE Gone (Title TEXT); CREATE TRIGGER RecipieGone AFTER DELETE ON "
                                          "Recipie BEGIN INSERT INTO Gone VALUES (old.Title); END"
                                       << 2097;
    }
    void largeRemovalKeepsTheIndexInStep() {
        QFETCH(QString, schema);
        QFETCH(int, logged);
        TestEnv env;
        // Favourites are the multiples of 700, that is 0, 700 and 1400, so 3 of the 2100 recipes
        // stay and 2097 go. One transaction spares a commit for each insert.
        ado::InTransaction(env.cn(), [&] {
            for (int i = 0; i < 2100; ++i)
                env.cn().Execute(ado::Write::Import, "INSERT INTO Recipie (Title, Favorite, Ingredient1) VALUES (?, ?, ?)",
                                 {QStringLiteral("Recipe %1").arg(i), i % 700 == 0 ? 1 : 0, QStringLiteral("1%%c%%salt")});
        });
        if (!schema.isEmpty()) env.exec(schema);
        QCOMPARE(modRecipeCleanup::Remove(modRecipeCleanup::Kind::NonFavorites), 2097);
        // The table Gone exists only in the row that expects a log, so the other rows must not
        // query it.
        if (logged) QCOMPARE(fixture::count("SELECT COUNT(*) FROM Gone"), logged);
        // With detail = 'column' FTS5 cannot run phrase queries, and "salt" would be a phrase of
        // two trigrams, so the query asks for "sal" and "alt" separately. Every recipe here has
        // salt, so the result is the number of recipes indexed.
        const QString indexed = "SELECT COUNT(*) FROM RecipieSearch WHERE RecipieSearch MATCH 'Ingredients : (sal AND alt)'";
        QCOMPARE(fixture::count(indexed), 3);
        QCOMPARE(fixture::count("SELECT COUNT(*) FROM sqlite_master WHERE name = 'RecipieSearchDelete'"), 1);
        // Recipe 0 is a favourite and survived the removal. Deleting it with plain SQL brings the
        // index from 3 to 2 only if the delete trigger still works.
        env.exec("DELETE FROM Recipie WHERE Title = 'Recipe 0'");
        QCOMPARE(fixture::count(indexed), 2);
        // The rank of 1 makes FTS5 compare the index with its content table too, not just check
        // its own structure; a mismatch is an SQL error.
        env.exec("INSERT INTO RecipieSearch (RecipieSearch, rank) VALUES ('integrity-check', 1)");
        // The index merges and writes as usual afterwards, for this program and every other.
        const QString setting = "SELECT v FROM RecipieSearch_config WHERE k = ?";
        // FTS5 keeps these options in the database itself, so a value changed for a bulk removal
        // and not put back would outlast the connection. The expected values are FTS5's defaults,
        // with hashsize at 1048576 bytes.
        QCOMPARE(fixture::count(setting, {"automerge"}), 4);
        QCOMPARE(fixture::count(setting, {"crisismerge"}), 16);
        QCOMPARE(fixture::count(setting, {"hashsize"}), 1 << 20);
    }

    // A removal refused after the rows went (here by a meal's trigger) leaves every recipe and
    // the search index as they were, and the connection's triggers on.
    void refusedRemovalLeavesEverything() {
        TestEnv env;
        env.exec("INSERT INTO Recipie (Title, Favorite, Ingredient1) VALUES ('Kept', 1, '1%%c%%salt'), "
                 "('Stew', 0, '2%%c%%salt'), ('Soup', 0, '1%%t%%salt')");
        fixture::addMeal({"Sunday", "Stew", "Kept"});
        // The trigger fires only because the meal names Stew, a recipe about to go, so its course
        // must be updated. RAISE(ABORT) undoes just the failing statement and leaves the
        // transaction open, so Remove has to roll back the earlier deletions itself.
        env.exec("CREATE TRIGGER refuse BEFORE UPDATE ON Meal BEGIN SELECT RAISE(ABORT, 'disk full'); END");
        QVERIFY_THROWS_EXCEPTION(std::exception, modRecipeCleanup::Remove(modRecipeCleanup::Kind::NonFavorites));
        QVERIFY(!env.cn().inTransaction());
        const QString indexed = "SELECT COUNT(*) FROM RecipieSearch WHERE RecipieSearch MATCH 'Ingredients : (sal AND alt)'";
        QCOMPARE(fixture::count("SELECT COUNT(*) FROM Recipie"), 3);
        QCOMPARE(fixture::count(indexed), 3);
        env.exec("INSERT INTO RecipieSearch (RecipieSearch, rank) VALUES ('integrity-check', 1)");
        // An ordinary delete must still reach the index, 3 to 2; triggers left off by the failed
        // removal would keep the count at 3.
        env.exec("DELETE FROM Recipie WHERE Title = 'Soup'");
        QCOMPARE(fixture::count(indexed), 2);
    }
};

// The .moc include has to follow the class: Q_OBJECT in a .cpp file needs its generated code
// compiled in the same file, or linking fails.
PANTROVA_TEST(TestBrowseRecords)
#include "tst_browserecords.moc"
