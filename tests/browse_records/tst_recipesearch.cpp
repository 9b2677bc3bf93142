/*
 * Checks how the recipe search turns condition rows into SQL, first by comparing the text, then by
 * running it. A slot ending in _data fills Qt Test's table, and the slot named without that ending
 * runs once per row of it. Slots that read recipes open a TestEnv first, add the fixture, and pass
 * Build's statement and values to titlesOf, so that sorted titles are what gets compared. Build's
 * last argument allows the index RecipieSearch; the later slots hold its answers against the plain
 * statement's, then drop, rebuild or replace it to see what EnsureIndex does.
 */
#include "browse/modRecipeBrowse.h"
#include "browse/modRecipeSearch.h"
#include "tests/support/otherprogram.h"
#include "tests/support/recipefixture.h"
#include "tests/support/testenv.h"
#include "tests/support/testregistry.h"

#include <QTest>
#include <chrono>
#include <thread>

using fixture::Recipe;
using modRecipeSearch::Condition;

// addColumn and QFETCH carry the list through Qt's meta-type system, which must know the type. The
// macro specialises a Qt template, so it has to stand outside the anonymous namespace.
Q_DECLARE_METATYPE(QList<Condition>)

namespace {

// Puts 1 to 20 in place of %1 and joins the terms: "[Ingredient%1] LIKE ?" with " OR " becomes
// ([Ingredient1] LIKE ? OR ... OR [Ingredient20] LIKE ?). The test text may hold no other numbered
// marker, because arg fills the lowest one it finds.
QString ingredientGroup(const QString& test, const QString& joiner) {
    QStringList parts;
    for (int i = 1; i <= 20; ++i) parts << test.arg(i);
    // AND binds tighter than OR in SQL, so without the brackets a condition after the group would
    // restrict only Ingredient20.
    return QLatin1Char('(') + parts.join(joiner) + QLatin1Char(')');
}

// Expected lists must be written in QString's sort order, digits before capitals: "100% Rye
// Bread", "Apple_Pie", "Crêpes Suzette". Sorting frees the tests from the row order of the
// statement. Duplicates are kept, so a recipe returned twice fails the comparison.
QStringList titlesOf(const modRecipeSearch::Query& q) {
    QStringList titles;
    for (const auto& row : modRecipeBrowse::ByQuery(q.sql, q.values)) titles << row.title;
    titles.sort();
    return titles;
}

// Needs an open TestEnv. Many expected lists rest on these five recipes: only the soup is a
// favourite, only the pie has been used, and the toast and the crêpes set no course. Changing a
// title or an ingredient here means going through the data tables again.
void addSearchFixture() {
    Recipe soup{QStringLiteral("Mom's Chicken Soup")};
    // The blank entry keeps a place free, so the carrots stand third and the search has to pass
    // over a gap.
    soup.ingredients = QStringList{"1%%c%%Chicken broth", "", "2%%ea%%Carrots"};
    soup.course = QStringLiteral("Main Course");
    soup.favorite = 1;
    fixture::addRecipe(soup);
    Recipe cake{QStringLiteral("100% Rye Bread")};
    cake.ingredients = QStringList{"3%%c%%rye flour", "1%%t%%salt"};
    cake.course = QStringLiteral("Desert");
    fixture::addRecipe(cake);
    Recipe pie{QStringLiteral("Apple_Pie")};
    // "SALT" in capitals, beside the rye bread's "salt", is what shows whether a search ignores
    // letter case.
    pie.ingredients = QStringList{"4%%ea%%apples", "1%%c%%sugar", "1%%pn%%SALT"};
    pie.course = QStringLiteral("Desert");
    pie.timesUsed = 2;
    fixture::addRecipe(pie);
    Recipe toast{QStringLiteral("Plain toast")};  // no ingredient lines at all
    fixture::addRecipe(toast);
    Recipe crepe{QStringLiteral("Crêpes Suzette")};
    crepe.ingredients = QStringList{"1%%c%%ORANGE juice", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "",
                                    "", "", "1%%T%%Grand Marnier"};  // the last of the 20 fields
    fixture::addRecipe(crepe);
}

}  // namespace

// Every slot that reads rows makes its own TestEnv and fixture, so the edits and deletes of one
// run are not counted on by the next. queryShape makes none, since it only compares text.
class TestRecipeSearch : public QObject {
    Q_OBJECT
private slots:
    // The whole statement is compared, spaces and brackets included. Values are matched to the
    // question marks by position alone, so their order is part of what is expected.
    void queryShape_data() {
        QTest::addColumn<QList<Condition>>("conditions");
        QTest::addColumn<bool>("favorites");
        QTest::addColumn<bool>("used");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QVariantList>("values");
        const QString head = modRecipeSearch::ListHead;
        // The C++ literal yields a single backslash in the SQL. SQLite's LIKE has no escape
        // character unless the ESCAPE clause names one.
        const QString esc = QStringLiteral(" ESCAPE '\\'");
        // "can contain" wraps its text, Soup becoming %Soup%, while "must equal" binds Desert as
        // it stands.
        QTest::newRow("example: contains, equals, favourites")
            << QList<Condition>{{"Title", "can contain", "Soup"}, {"Course", "must equal", "Desert"}} << true << false
            << head + "[Title] LIKE ?" + esc + " AND [Course] =? AND [Favorite] = True"
            << QVariantList{"%Soup%", "Desert"};
        // One condition spreads over twenty placeholders, so its value has to be bound twenty
        // times.
        QTest::newRow("ingredients can contain: one OR group")
            << QList<Condition>{{"Ingredients", "can contain", "salt"}} << false << false
            << head + ingredientGroup("[Ingredient%1] LIKE ?" + esc, " OR ") << QVariantList(20, "%salt%");
        // A recipe passes only if every field lacks the text, hence AND. In SQL, NULL NOT LIKE 'x'
        // is NULL, which WHERE does not take as true; without IFNULL one unused field would drop
        // the recipe. The twenty-first value belongs to the title.
        QTest::newRow("ingredients must not contain: one AND group, Null as empty")
            << QList<Condition>{{"Ingredients", "must not contain", "salt"}, {"Title", "must equal", "x"}} << false << false
            << head + ingredientGroup("IFNULL([Ingredient%1], '') NOT LIKE ?" + esc, " AND ") + " AND [Title] =?"
            << QVariantList(20, "%salt%") + QVariantList{"x"};
        // The suffixes are fixed text without a placeholder, so the list still holds a single
        // value.
        QTest::newRow("both suffixes, in order")
            << QList<Condition>{{"Style", "must not contain", "Soup"}} << true << true
            << head + "IFNULL([Style], '') NOT LIKE ?" + esc + " AND [Favorite] = True AND [TimesUsed] > 0"
            << QVariantList{"%Soup%"};
        QTest::newRow("apostrophe stays a value")
            << QList<Condition>{{"Title", "must equal", "Mom's"}} << false << false << head + "[Title] =?"
            << QVariantList{"Mom's"};
        // Each wildcard in the typed text gets a backslash, 100%_ becoming 100\%\_, and only then
        // is an unescaped percent sign put at both ends.
        QTest::newRow("percent and underscore escaped")
            << QList<Condition>{{"Title", "can contain", "100%_"}} << false << false << head + "[Title] LIKE ?" + esc
            << QVariantList{"%100\\%\\_%"};
        QTest::newRow("no condition: left malformed") << QList<Condition>{{"", "", ""}} << true << false
                                                     << head + " AND [Favorite] = True" << QVariantList{};
        QTest::newRow("field without option gives its bare name")
            << QList<Condition>{{"Title", "", ""}, {"Course", "must equal", "Desert"}} << false << false
            << head + "[Title] AND [Course] =?" << QVariantList{"Desert"};
    }
    // With false as the last argument Build gives the statement that leaves the index out.
    void queryShape() {
        QFETCH(QList<Condition>, conditions);
        QFETCH(bool, favorites);
        QFETCH(bool, used);
        QFETCH(QString, sql);
        QFETCH(QVariantList, values);
        const auto q = modRecipeSearch::Build(conditions, favorites, used, false);
        QCOMPARE(q.sql, sql);
        QCOMPARE(q.values, values);
    }

    // What each comparison finds: Null and empty fields never contain a text, "%" and "_" are
    // themselves, letter case is ignored, every one of the 20 ingredient fields is searched.
    void searchRows_data() {
        QTest::addColumn<QList<Condition>>("conditions");
        QTest::addColumn<bool>("favorites");
        QTest::addColumn<bool>("used");
        QTest::addColumn<QStringList>("titles");
        QTest::newRow("apostrophe") << QList<Condition>{{"Title", "can contain", "Mom's"}} << false << false
                                    << QStringList{"Mom's Chicken Soup"};
        // Passed through unescaped, the pattern would be %%% and every title would match.
        QTest::newRow("percent is itself") << QList<Condition>{{"Title", "can contain", "%"}} << false << false
                                           << QStringList{"100% Rye Bread"};
        QTest::newRow("underscore is itself") << QList<Condition>{{"Title", "can contain", "_"}} << false << false
                                              << QStringList{"Apple_Pie"};
        QTest::newRow("ingredients, case ignored") << QList<Condition>{{"Ingredients", "can contain", "salt"}} << false
                                                   << false << QStringList{"100% Rye Bread", "Apple_Pie"};
        QTest::newRow("ingredient field 20") << QList<Condition>{{"Ingredients", "can contain", "marnier"}} << false
                                             << false << QStringList{"Crêpes Suzette"};
        // The toast has no ingredients and the soup has blank fields; both must still count as not
        // containing salt.
        QTest::newRow("must not contain finds recipes with empty fields")
            << QList<Condition>{{"Ingredients", "must not contain", "salt"}} << false << false
            << QStringList{"Crêpes Suzette", "Mom's Chicken Soup", "Plain toast"};
        QTest::newRow("Null course does not contain") << QList<Condition>{{"Course", "must not contain", "Des"}} << false
                                                      << false
                                                      << QStringList{"Crêpes Suzette", "Mom's Chicken Soup", "Plain toast"};
        // The stored course is "Desert", so equality ignores letter case here although it takes in
        // the whole field.
        QTest::newRow("must equal is the whole field") << QList<Condition>{{"Course", "must equal", "desert"}} << false
                                                       << false << QStringList{"100% Rye Bread", "Apple_Pie"};
        // The letter e is in four titles, all but "Plain toast"; the second condition then takes
        // out "100% Rye Bread".
        QTest::newRow("two rows on one field")
            << QList<Condition>{{"Title", "can contain", "e"}, {"Title", "must not contain", "rye"}} << false << false
            << QStringList{"Apple_Pie", "Crêpes Suzette", "Mom's Chicken Soup"};
        // The letter o is in "Mom's Chicken Soup" and "Plain toast", and the favourites suffix
        // leaves the soup.
        QTest::newRow("favourites") << QList<Condition>{{"Title", "can contain", "o"}} << true << false
                                    << QStringList{"Mom's Chicken Soup"};
        QTest::newRow("used") << QList<Condition>{{"Ingredients", "can contain", "salt"}} << false << true
                              << QStringList{"Apple_Pie"};
    }
    // One expected list serves both statements, because allowing the index may change the speed of
    // a search but not its rows.
    void searchRows() {
        QFETCH(QList<Condition>, conditions);
        QFETCH(bool, favorites);
        QFETCH(bool, used);
        QFETCH(QStringList, titles);
        TestEnv env;
        addSearchFixture();
        QCOMPARE(titlesOf(modRecipeSearch::Build(conditions, favorites, used, false)), titles);
        QCOMPARE(titlesOf(modRecipeSearch::Build(conditions, favorites, used, true)), titles);
    }

    // The index narrows and the full condition decides: for every text the rows equal the
    // plain query's, also after the recipes changed under the index.
    void indexEqualsPlain_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("indexed");
        // A trigram index holds pieces of three characters, so two characters give it nothing to
        // look up.
        QTest::newRow("short title text: plain only") << "Title" << "Pi" << false;
        QTest::newRow("three letters") << "Title" << "pie" << true;
        QTest::newRow("mixed case") << "Title" << "cHiCkEn" << true;
        QTest::newRow("long") << "Title" << "Chicken Soup" << true;
        QTest::newRow("apostrophe") << "Title" << "m's C" << true;
        // FTS5 puts its strings in double quotes, so a quote inside the text has to be doubled or
        // MATCH reports a syntax error. No fixture title holds this text, and both statements
        // should come back empty.
        QTest::newRow("double quote") << "Title" << "\"x\"" << true;
        QTest::newRow("percent") << "Title" << "0% R" << true;
        // SQLite's LIKE folds ASCII letters only, so "CRÊ" does not find "Crêpes" and the index
        // may not find it either.
        QTest::newRow("non-ASCII case") << "Title" << "CRÊ" << true;
        QTest::newRow("ingredients") << "Ingredients" << "broth" << true;
        // No fixture field holds a line end, so the plain statement finds nothing; a hit reaching
        // from one ingredient into the next must not add a row.
        QTest::newRow("across two lines") << "Ingredients" << "roth\n" << true;
        QTest::newRow("ingredients upper") << "Ingredients" << "ORANGE" << true;
        QTest::newRow("nothing") << "Ingredients" << "zzz" << true;
    }
    void indexEqualsPlain() {
        QFETCH(QString, field);
        QFETCH(QString, text);
        QFETCH(bool, indexed);
        TestEnv env;
        addSearchFixture();
        const QList<Condition> conditions{{field, "can contain", text}};
        const auto plain = modRecipeSearch::Build(conditions, false, false, false);
        const auto narrowed = modRecipeSearch::Build(conditions, false, false, true);
        // Without this check the comparison below would also pass if Build had quietly left the
        // index out.
        QCOMPARE(narrowed.sql.contains("RecipieSearch MATCH ?"), indexed);
        QCOMPARE(titlesOf(narrowed), titlesOf(plain));
        // Edits, renames and deletes reach the index through the triggers.
        env.exec("UPDATE Recipie SET Title = Title || ' broth pie', Ingredient20 = 'cHiCkEn' WHERE Title LIKE 'P%'");
        // Only "Plain toast" starts with P, so the update above makes it "Plain toast broth pie"
        // with an ingredient in field 20. With the soup gone as well, "pie" goes from one title to
        // two and "broth" from one ingredient hit to none.
        env.exec("DELETE FROM Recipie WHERE Title LIKE 'Mom%'");
        // The plain query holds text and values, not rows, so running it again reads the changed
        // table.
        QCOMPARE(titlesOf(modRecipeSearch::Build(conditions, false, false, true)), titlesOf(plain));
    }

    // A three-character text is one piece, which the index answers alone, exactly as LIKE:
    // ASCII letters in any case, other letters only as written, even those whose case folds
    // to an ASCII letter (the Kelvin sign, the dotted capital I, the long s).
    void threeCharactersDecidedByIndex_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::newRow("ASCII, other case") << "Ingredients" << "SAL";
        // The title added in the test starts with the Kelvin sign, which Unicode folds to k. LIKE
        // does not fold it, so no row is expected.
        QTest::newRow("Kelvin sign is not K") << "Title" << "kal";
        QTest::newRow("dotted capital I is not i") << "Ingredients" << "ice";
        QTest::newRow("long s is not s") << "Ingredients" << "ess";
        QTest::newRow("non-ASCII as written") << "Title" << "rêp";
        QTest::newRow("non-ASCII other case") << "Title" << "RÊP";
        QTest::newRow("digits and percent") << "Title" << "0% ";
        QTest::newRow("double quote") << "Ingredients" << "\"q\"";
    }
    void threeCharactersDecidedByIndex() {
        QFETCH(QString, field);
        QFETCH(QString, text);
        TestEnv env;
        addSearchFixture();
        fixture::addRecipe(Recipe{QString::fromUtf8("\u212Aale chips"), "General", "General",
                                  {QString::fromUtf8("1%%c%%\u0130CE cubes"), QString::fromUtf8("1%%t%%cre\u017Fs"),
                                   "1%%t%%\"q\" sauce"}});
        const QList<Condition> conditions{{field, "can contain", text}};
        const auto narrowed = modRecipeSearch::Build(conditions, false, false, true);
        QVERIFY(narrowed.sql.contains("RecipieSearch MATCH ?"));
        // With no LIKE left in the statement nothing corrects the index afterwards, so a wrong hit
        // would show in the titles.
        QVERIFY(!narrowed.sql.contains("LIKE"));
        QCOMPARE(titlesOf(narrowed), titlesOf(modRecipeSearch::Build(conditions, false, false, false)));
    }

    // A database made before the index gets it at start-up, filled from the recipes there.
    void ensureIndexBuildsMissingIndex() {
        TestEnv env;
        addSearchFixture();
        env.exec("DROP TRIGGER RecipieSearchInsert; DROP TRIGGER RecipieSearchDelete; DROP TRIGGER RecipieSearchUpdate;"
                 "DROP TABLE RecipieSearch; DROP VIEW RecipieSearchText");
        // Shows that the drop worked; otherwise EnsureIndex would have nothing to build and the
        // test would prove nothing.
        QVERIFY(!modRecipeSearch::IndexExists());
        modRecipeSearch::EnsureIndex();
        QVERIFY(modRecipeSearch::IndexExists());
        const QList<Condition> conditions{{"Ingredients", "can contain", "salt"}};
        // These recipes were stored before the index was built, so finding them shows that it was
        // filled and not just created.
        QCOMPARE(titlesOf(modRecipeSearch::Build(conditions, false, false, true)),
                 (QStringList{"100% Rye Bread", "Apple_Pie"}));
        // This recipe comes after the build, so the third hit depends on the insert trigger having
        // been made again too.
        fixture::addRecipe(Recipe{QStringLiteral("Salted nuts"), "General", "General", {"1%%c%%salted peanuts"}});
        QCOMPARE(titlesOf(modRecipeSearch::Build(conditions, false, false, true)).size(), 3);
        modRecipeSearch::EnsureIndex();  // there now: nothing happens
        // Pieces as written: "salt" and "salted", not Apple_Pie's "SALT".
        QCOMPARE(fixture::count("SELECT COUNT(*) FROM RecipieSearch WHERE RecipieSearch MATCH 'Ingredients : (sal AND alt)'"), 2);
    }

    // Another program starting at the same moment builds the missing index while this one
    // waits for the file: this one finds it there and leaves it.
    void ensureIndexBuiltElsewhereMeanwhile() {
        TestEnv env;
        addSearchFixture();
        QStringList ddl;
        ado::Recordset rs;
        // Reads the schema's own definitions, so the other program builds exactly the same index.
        // Names with an underscore are left out: those are the tables FTS5 creates for itself. The
        // view comes first, then the table that reads from it, then the triggers.
        rs.Open("SELECT sql FROM sqlite_master WHERE name LIKE 'RecipieSearch%' AND name NOT LIKE '%\\_%' ESCAPE '\\' "
                "ORDER BY type = 'view' DESC, type = 'table' DESC, name",
                env.cn(), ado::adOpenForwardOnly, ado::adLockReadOnly);
        for (; !rs.isEOF(); rs.MoveNext()) ddl << rs.TextOrEmpty("sql");
        rs.Close();
        // One view, one table and three triggers.
        QCOMPARE(ddl.size(), 5);
        env.exec("DROP TRIGGER RecipieSearchInsert; DROP TRIGGER RecipieSearchDelete; DROP TRIGGER RecipieSearchUpdate;"
                 "DROP TABLE RecipieSearch; DROP VIEW RecipieSearchText");
        OtherProgram other(env.dbPath());
        // The lock has to be held before EnsureIndex runs, or this program would build the index
        // without having to wait.
        QVERIFY(other.holdWriteLock());
        // All of this stays in the other program's open transaction, unseen here until the commit.
        // The 'rebuild' command fills the index from its content view.
        QVERIFY(other.exec((ddl.join(";\n") + ";INSERT INTO RecipieSearch (RecipieSearch) VALUES ('rebuild')").toUtf8().constData()));
        // The 300 ms give EnsureIndex time to reach the lock. COMMIT may be refused while a reader
        // holds the file, so it is tried up to 400 times, 5 ms apart, about two seconds in all.
        std::thread commit([&other] {
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            for (int i = 0; i < 400 && !other.exec("COMMIT"); ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
        });
        // The outcome is only noted here. An exception or a failed QVERIFY leaving the function
        // before the join would destroy a running std::thread, which ends the whole process.
        bool failed = false;
        try {
            modRecipeSearch::EnsureIndex();
        } catch (const std::exception&) {
            failed = true;
        }
        commit.join();
        QVERIFY(!failed);
        QCOMPARE(fixture::count("SELECT COUNT(*) FROM sqlite_master WHERE name LIKE 'RecipieSearch%' AND type IN "
                                "('trigger', 'view')"), 4);
        const QList<Condition> conditions{{"Ingredients", "can contain", "salt"}};
        QCOMPARE(titlesOf(modRecipeSearch::Build(conditions, false, false, true)),
                 (QStringList{"100% Rye Bread", "Apple_Pie"}));
    }

    // An index of another definition (an earlier release's, which folded case) is replaced
    // at start-up, with its view and triggers, and answers as the schema's.
    void ensureIndexReplacesAnotherDefinition() {
        TestEnv env;
        addSearchFixture();
        // FTS5's trigram tokenizer folds case unless told otherwise, so this table differs from
        // the schema's in how it answers. The view and the triggers stay in place.
        env.exec("DROP TABLE RecipieSearch; CREATE VIRTUAL TABLE RecipieSearch USING fts5(Title, Ingredients, "
                 "content = 'RecipieSearchText', content_rowid = 'ID', tokenize = 'trigram', detail = 'column');"
                 "INSERT INTO RecipieSearch (RecipieSearch) VALUES ('rebuild')");
        // Folded, SAL finds both "salt" and "SALT". After the replacement below only the pie's
        // "SALT" is left, and the count drops to 1.
        QCOMPARE(fixture::count("SELECT COUNT(*) FROM RecipieSearch WHERE RecipieSearch MATCH 'Ingredients : SAL'"), 2);
        modRecipeSearch::EnsureIndex();
        QCOMPARE(fixture::count("SELECT COUNT(*) FROM RecipieSearch WHERE RecipieSearch MATCH 'Ingredients : SAL'"), 1);
        QCOMPARE(fixture::count("SELECT COUNT(*) FROM sqlite_master WHERE name LIKE 'RecipieSearch%' AND type IN "
                                "('trigger', 'view')"), 4);
        const QList<Condition> conditions{{"Ingredients", "can contain", "SAL"}};
        // The new index tells letter cases apart, yet a search through Build must go on ignoring
        // them.
        QCOMPARE(titlesOf(modRecipeSearch::Build(conditions, false, false, true)),
                 (QStringList{"100% Rye Bread", "Apple_Pie"}));
        fixture::addRecipe(Recipe{QStringLiteral("Salted nuts"), "General", "General", {"1%%c%%salted peanuts"}});
        QCOMPARE(titlesOf(modRecipeSearch::Build(conditions, false, false, true)).size(), 3);
    }
};

PANTROVA_TEST(TestRecipeSearch)
#include "tst_recipesearch.moc"
