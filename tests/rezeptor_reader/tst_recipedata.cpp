/*
 * Checks how clsRecipeData looks up, writes and reads recipes, one at a time and in batches. Each
 * test creates a TestEnv, puts its folder into the settings, and only then builds the
 * clsRecipeData under test. Recipes are staged through setters and stored by WriteNew, and what
 * was stored is mostly read back through the fixture helpers or the environment's own connection,
 * so the writer does not vouch for itself. The batch tests call BeginBatch first, and make a
 * commit fail by holding a read transaction open on the environment's connection.
 */
#include "rezeptor/clsRecipeData.h"
#include "platform/data/settingsstore.h"
#include "tests/support/recipefixture.h"
#include "tests/support/testenv.h"
#include "tests/support/testregistry.h"

#include <QTest>
#include <memory>
#include <sqlite3.h>

namespace {
// Must run before a clsRecipeData is built, which is the order every test here keeps.
void useFolder(const TestEnv& env) {
    SettingsStore::setValue(QStringLiteral("Settings"), QStringLiteral("InstallDir"), env.folder());
}
// Fills the pending recipe but writes nothing; the caller decides when WriteNew runs. QString::arg
// replaces both %1 marks and leaves the doubled percent signs alone, so ingredient 3 becomes
// "3%%c%%item 3". The number in the text lets a test tell which slot a line ended up in.
void stage(clsRecipeData& w, const QString& title, int ingredients) {
    w.setRecipeTitle(title);
    w.setRecipeCookbook(QStringLiteral("General"));
    w.setRecipeStyle(QStringLiteral("Soups"));
    for (int i = 1; i <= ingredients; ++i) w.setRecipeIngredient(QStringLiteral("%1%%c%%item %1").arg(i));
}
}  // namespace

class TestRecipeData : public QObject {
    Q_OBJECT
private slots:
    void existsIgnoresCaseAndQuotes_data() {
        QTest::addColumn<QString>("asked");
        QTest::addColumn<bool>("exists");
        QTest::newRow("same") << "Mom's Stew" << true;
        QTest::newRow("other case") << "MOM'S STEW" << true;
        // If the quote in this text ended an SQL literal, the OR would match the stored row and
        // the answer would be true. False shows that the whole text was compared as a title.
        QTest::newRow("injection text") << "x' OR '1'='1" << false;
        QTest::newRow("other") << "Dad's Stew" << false;
    }
    void existsIgnoresCaseAndQuotes() {
        QFETCH(QString, asked);
        QFETCH(bool, exists);
        TestEnv env;
        useFolder(env);
        fixture::addRecipe({QStringLiteral("Mom's Stew")});
        clsRecipeData w;
        QCOMPARE(w.RecipeExists(asked), exists);
        QVERIFY(env.boxes().isEmpty());
    }

    void writeNewStoresEighteenAndOnlyItsOwn() {
        TestEnv env;
        useFolder(env);
        clsRecipeData w;
        int raised = 0;
        w.NewStyleAdded = [&] { ++raised; };
        // Twenty ingredients overrun the eighteen that are kept, and the write must still succeed.
        // The blanks around the title must go too, since the row is looked up as "Big" below.
        stage(w, QStringLiteral("  Big  "), 20);
        w.setRecipeFavorite(true);
        QVERIFY(w.WriteNew());
        stage(w, QStringLiteral("Small"), 1);
        w.setRecipeFavorite(false);
        QVERIFY(w.WriteNew());
        // Both recipes have the style Soups, yet the callback is expected once for each write, not
        // once for each distinct style.
        QCOMPARE(raised, 2);
        QCOMPARE(fixture::recipeField("Big", "Ingredient18").toString(), QStringLiteral("18%%c%%item 18"));
        QVERIFY(fixture::recipeField("Big", "Ingredient19").isNull());
        QCOMPARE(fixture::recipeField("Big", "Favorite").toInt(), 1);
        QCOMPARE(fixture::recipeField("Small", "Ingredient1").toString(), QStringLiteral("1%%c%%item 1"));
        // The same object wrote "Big" just before, so a value here would be an ingredient carried
        // over from that recipe.
        QVERIFY(fixture::recipeField("Small", "Ingredient2").isNull());

        // The recordset side of the class reads what was stored.
        w.OpenDB(QStringLiteral("SELECT * FROM Recipie ORDER BY Title"), 1, 1);
        QCOMPARE(w.RecordCount(), 2L);
        w.MoveFirst();
        QCOMPARE(w.RecipeTitle(), QStringLiteral("Big"));
        QVERIFY(w.RecipeFavorite());
        w.MoveNext();
        QCOMPARE(w.RecipeStyle(), QStringLiteral("Soups"));
        // Two rows were counted, so the second MoveNext steps past "Small" and must leave the
        // recordset at its end.
        w.MoveNext();
        QVERIFY(w.dbEOF());
        w.CloseDB();
        QCOMPARE(w.RecordCount(), 0L);
    }

    void failedWriteEmptiesTheIngredients() {
        TestEnv env;
        useFolder(env);
        // The trigger refuses one title only, so the same object can fail on "Bad" and then
        // succeed on "Next" with the schema unchanged.
        env.exec(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON Recipie WHEN NEW.Title = 'Bad' "
                                "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
        clsRecipeData w;
        int raised = 0;
        w.NewStyleAdded = [&] { ++raised; };
        stage(w, QStringLiteral("Bad"), 3);
        QVERIFY(!w.WriteNew());
        // The callback is expected even though the insert was refused.
        QCOMPARE(raised, 1);
        stage(w, QStringLiteral("Next"), 1);
        QVERIFY(w.WriteNew());
        // "Bad" had three ingredients staged and "Next" has one. A value in the second slot would
        // mean the failed write had left its ingredients behind.
        QVERIFY(fixture::recipeField("Next", "Ingredient2").isNull());
        QVERIFY(env.boxes().isEmpty());
    }

    // A batch whose commit fails is gone whole and names its recipes.
    void failedCommitDropsTheWholeBatch() {
        TestEnv env;
        useFolder(env);
        clsRecipeData w;
        w.BeginBatch();
        QVERIFY(w.InBatch());
        stage(w, QStringLiteral("One"), 1);
        QVERIFY(w.WriteNew());
        stage(w, QStringLiteral("Two"), 1);
        QVERIFY(w.WriteNew());
        QCOMPARE(w.BatchSize(), 2);
        // Another program reading the file keeps the commit from taking it.
        sqlite3* reader = env.cn().handle();
        // The explicit BEGIN matters: SQLite then keeps the read lock after the SELECT has
        // finished, until the COMMIT below. The lock covers the whole file, so reading CookBook
        // also blocks a commit that touches Recipie.
        QCOMPARE(sqlite3_exec(reader, "BEGIN; SELECT count(*) FROM CookBook;", nullptr, nullptr, nullptr), SQLITE_OK);
        QStringList failed;
        QVERIFY(!w.CommitBatch(&failed));
        sqlite3_exec(reader, "COMMIT;", nullptr, nullptr, nullptr);
        // The titles come back in the order they were written.
        QCOMPARE(failed, (QStringList{"One", "Two"}));
        QCOMPARE(fixture::count(QStringLiteral("SELECT COUNT(*) FROM Recipie")), 0);
    }

    // However a batch ends, the search index holds exactly the recipes stored, and a trigger
    // that is not the index's own still fires for every row.
    void searchIndexFollowsTheBatch_data() {
        QTest::addColumn<QString>("schema");
        QTest::addColumn<QString>("ending");
        QTest::addColumn<QString>("stored");
        QTest::newRow("committed") << "" << "commit" << "Old,One,Two";
        QTest::newRow("writer gone") << "" << "writer gone" << "Old";
        QTest::newRow("commit refused") << "" << "commit refused" << "Old,Three";
        // Replaces the index with one of another definition and rebuilds it, so that "Old" is
        // indexed before the batch starts.
        QTest::newRow("earlier index")
            << "DROP TABLE RecipieSearch; CREATE VIRTUAL TABLE RecipieSearch USING fts5(Title, Ingredients, "
               "content = 'RecipieSearchText', content_rowid = 'ID', tokenize = 'trigram', detail = 'column');"
               "INSERT INTO RecipieSearch (RecipieSearch) VALUES ('rebuild')"
            << "commit" << "Old,One,Two";
        QTest::newRow("other trigger")
            << "CREATE TABLE Added (Title TEXT); CREATE TRIGGER RecipieAdded AFTER INSERT ON Recipie "
               "BEGIN INSERT INTO Added VALUES (new.Title); END"
            << "commit" << "Old,One,Two";
    }
    void searchIndexFollowsTheBatch() {
        QFETCH(QString, schema);
        QFETCH(QString, ending);
        QFETCH(QString, stored);
        TestEnv env;
        useFolder(env);
        fixture::addRecipe({QStringLiteral("Old"), QStringLiteral("General"), QStringLiteral("General"), {"1%%c%%salt"}});
        if (!schema.isEmpty()) env.exec(schema);
        // Held by pointer so that the "writer gone" case can destroy the writer in the middle of
        // its batch.
        auto w = std::make_unique<clsRecipeData>();
        w->BeginBatch();
        QVERIFY(w->InBatch());
        for (const QString title : {QStringLiteral("One"), QStringLiteral("Two")}) {
            stage(*w, title, 2);
            QVERIFY(w->WriteNew());
        }
        if (ending == QLatin1String("commit")) {
            QVERIFY(w->CommitBatch());
        } else if (ending == QLatin1String("writer gone")) {
            w.reset();
        } else {
            sqlite3* reader = env.cn().handle();
            QCOMPARE(sqlite3_exec(reader, "BEGIN; SELECT count(*) FROM CookBook;", nullptr, nullptr, nullptr), SQLITE_OK);
            QVERIFY(!w->CommitBatch());
            sqlite3_exec(reader, "COMMIT;", nullptr, nullptr, nullptr);
            // The writer goes on row by row, its triggers on again.
            stage(*w, QStringLiteral("Three"), 1);
            QVERIFY(w->WriteNew());
        }
        // The inner query sorts by ID before the titles are joined, so the text follows the order
        // of insertion.
        auto titles = [&](const QString& where) {
            return env.cn()
                .Scalar(QStringLiteral("SELECT group_concat(Title) FROM (SELECT Title FROM Recipie %1 ORDER BY ID)").arg(where))
                .toString();
        };
        QCOMPARE(titles(QString()), stored);
        // Only ingredients written by stage contain "item"; "Old" has salt. Three letters make a
        // single trigram, which an index with detail = 'column' can still answer. The expected
        // text is therefore the stored list without "Old": "Old,One,Two" becomes "One,Two", and
        // "Old" alone becomes empty.
        QCOMPARE(titles(QStringLiteral("WHERE ID IN (SELECT rowid FROM RecipieSearch WHERE RecipieSearch MATCH "
                                       "'Ingredients : ite')")),
                 QString(stored).remove(QStringLiteral("Old")).remove(QRegularExpression(QStringLiteral("^,"))));
        // With rank 1, FTS5 also compares the index with its content table instead of checking
        // only the index's own structure.
        const int rc = sqlite3_exec(env.cn().handle(), "INSERT INTO RecipieSearch (RecipieSearch, rank) VALUES "
                                    "('integrity-check', 1)", nullptr, nullptr, nullptr);
        QVERIFY2(rc == SQLITE_OK, sqlite3_errmsg(env.cn().handle()));
        // "Old" was added before this trigger existed, so only "One" and "Two" are counted.
        if (schema.contains(QLatin1String("RecipieAdded")))
            QCOMPARE(fixture::count(QStringLiteral("SELECT COUNT(*) FROM Added")), 2);
    }
};
PANTROVA_TEST(TestRecipeData)
#include "tst_recipedata.moc"
