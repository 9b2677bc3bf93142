/*
 * Checks how the classes for categories, courses, cookbooks and usage history read and rewrite
 * their tables. A recipe holds its categories as comma-separated text in Style and its cookbook as
 * a plain name, so removing or renaming either has to rewrite recipes too, and the tests read both
 * sides back. Tests that touch the database open a TestEnv first, then store rows, call the class
 * and compare. The message boxes that TestEnv records tell a reported failure from a quiet "no",
 * since both can return false.
 */
#include "recipes/clsHistory.h"
#include "tests/support/olderrows.h"
#include "tests/support/recipefixture.h"
#include "recipes/clsCookBook.h"
#include "recipes/clsCourses.h"
#include "recipes/clsRecCategory.h"
#include "recipes/clsRecipies.h"
#include "core/modGlobals.h"
#include "tests/support/elsewhere.h"
#include "tests/support/testenv.h"
#include "tests/support/testregistry.h"

#include <QTest>

using fixture::Recipe;

namespace {
// A NULL field and an empty one both come back as an empty string, so a comparison with QString()
// accepts either.
QString styleOf(const QString& title) { return fixture::recipeField(title, QStringLiteral("Style")).toString(); }
QString courseOf(const QString& title) { return fixture::recipeField(title, QStringLiteral("Course")).toString(); }
// The style is stored with its blanks, which removeMissingCategoryChangesNothing relies on when it
// reads "Brunch, Eggs" back unchanged.
void addStyled(const QString& title, const QString& style) {
    Recipe r{title};
    r.style = style;
    fixture::addRecipe(r);
}
}  // namespace

class TestRecCategory : public QObject {
    Q_OBJECT
private slots:
    // Taking one name out of a Style list.
    void styleWithout_data() {
        // The name is compared with whole entries, both trimmed, and what is left is joined again
        // with bare commas.
        QTest::addColumn<QString>("style");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("expected");
        QTest::newRow("only entry") << "Cakes" << "Cakes" << "";
        QTest::newRow("last") << "Pies,Cakes" << "Cakes" << "Pies";
        QTest::newRow("middle") << "Pies,Cakes,Tarts" << "Cakes" << "Pies,Tarts";
        QTest::newRow("blanks around commas") << "Pies , Cakes , Tarts" << "Cakes" << "Pies,Tarts";
        QTest::newRow("first, blank after comma") << "Brunch, Eggs" << "Brunch" << "Eggs";
        // "Cheesecakes" contains "cakes" but is another entry, so a plain text replacement would
        // be wrong here.
        QTest::newRow("longer name kept") << "Cheesecakes,Pies" << "Cakes" << "Cheesecakes,Pies";
        QTest::newRow("other case dropped") << "cakes,Pies" << "Cakes" << "Pies";
        // The name asked for carries a blank as well: both sides are trimmed before they are
        // compared.
        QTest::newRow("every spelling of the name dropped") << "CAKES, Pies , cakes" << " Cakes" << "Pies";
        // Letter case is ignored for unaccented letters only: É and é count as different, so the
        // entry stays.
        QTest::newRow("other letters kept") << "Cakés,Pies" << "CAKÉS" << "Cakés,Pies";
        // Empty entries go although they are not the name asked for: of the six pieces between the
        // commas only "Pies" and "Tarts" are left.
        QTest::newRow("empty entries dropped") << "Pies,,Cakes,Tarts, ," << "Cakes" << "Pies,Tarts";
        QTest::newRow("named twice") << "Cakes,Pies,Cakes" << "Cakes" << "Pies";
    }
    // StyleWithout is static and works on text alone, so this test needs no TestEnv.
    void styleWithout() {
        QFETCH(QString, style);
        QFETCH(QString, name);
        QFETCH(QString, expected);
        QCOMPARE(clsRecCategory::StyleWithout(style, name), expected);
    }

    // A removal touches three places: the category's row goes, the entry is cut from each recipe
    // that lists it, and the course mapping is left alone. The recipes cover the entry standing
    // first, alone, in the middle and absent.
    void removeCategoryRewritesEveryStyle() {
        TestEnv env;
        env.exec(QStringLiteral("INSERT INTO RecipieCategory (Name) VALUES ('Brunch'), ('Eggs')"));
        env.exec(QStringLiteral("INSERT INTO Course (Category, Course) VALUES ('Brunch', 'Main Course')"));
        addStyled("Omelette", "Brunch, Eggs");
        addStyled("Pancakes", "Brunch");
        addStyled("Frittata", "Eggs,Brunch,Italian");
        addStyled("Brunchies", "Brunchies");  // found by the contains-match, kept whole
        addStyled("Toast", "Breads");
        clsRecCategory cat;
        cat.RemoveCategory(QStringLiteral("Brunch"));
        QVERIFY(env.boxes().isEmpty());
        QCOMPARE(styleOf("Omelette"), QStringLiteral("Eggs"));
        QCOMPARE(styleOf("Pancakes"), QString());
        QCOMPARE(styleOf("Frittata"), QStringLiteral("Eggs,Italian"));
        QCOMPARE(styleOf("Brunchies"), QStringLiteral("Brunchies"));
        QCOMPARE(styleOf("Toast"), QStringLiteral("Breads"));
        QVERIFY(!cat.Exists(QStringLiteral("Brunch")));
        // "Eggs" is still stored, and the lookup ignores letter case.
        QVERIFY(cat.Exists(QStringLiteral("eggs")));
        // The course mapping of a removed category stays.
        QCOMPARE(fixture::count("SELECT COUNT(*) FROM Course WHERE Category = 'Brunch'"), 1);
    }

    // Deleting or renaming a category, and taking a recipe out of it, find its entries in every
    // recipe's Style by the name rule, however the entry is spelled: read back byte for byte.
    void listEditsFindEntriesByTheRule_data() {
        QTest::addColumn<QString>("edit");  // "delete", "rename" (onto "Broths") or "remove" (one recipe)
        QTest::addColumn<QString>("style");
        QTest::addColumn<QString>("expected");
        // Each pair is the label of the row and the Style that the recipe starts with.
        const QList<std::pair<const char*, const char*>> spellings{{"soups", "soups"},
                                                                   {"SOUPS", "SOUPS, Pies"},
                                                                   {"padded", "Pies, Soups"},
                                                                   {"every spelling", "Pies, soups,SOUPS , Soups"},
                                                                   {"longer name", "Soups and Stews, soups"}};
        // The lists run in the order of spellings and are read by the same index, so a new
        // spelling needs one more value in all three. A rename folds repeated entries into one:
        // "Pies, soups,SOUPS , Soups" becomes "Pies,Broths", not three times "Broths".
        const QHash<QString, QStringList> expected{
            {"delete", {"", "Pies", "Pies", "Pies", "Soups and Stews"}},
            {"rename", {"Broths", "Broths,Pies", "Pies,Broths", "Pies,Broths", "Soups and Stews,Broths"}},
            {"remove", {"", "Pies", "Pies", "Pies", "Soups and Stews"}}};
        // Three edits on five spellings make fifteen rows.
        for (const char* edit : {"delete", "rename", "remove"})
            for (int i = 0; i < spellings.size(); ++i)
                QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(edit, spellings[i].first)))
                    << edit << spellings[i].second << expected[edit].at(i);
    }
    void listEditsFindEntriesByTheRule() {
        QFETCH(QString, edit);
        QFETCH(QString, style);
        QFETCH(QString, expected);
        TestEnv env;
        env.exec(QStringLiteral("INSERT INTO RecipieCategory (Name) VALUES ('Soups'), ('Pies'), ('Soups and Stews')"));
        addStyled("Broth", style);
        // A bystander that does not list Soups: its Style has to come through each edit as it was.
        addStyled("Tart", "Pies");
        if (edit == QLatin1String("delete")) {
            clsRecCategory cat;
            QVERIFY(cat.RemoveCategory(QStringLiteral("Soups")));
        } else if (edit == QLatin1String("rename")) {
            QVERIFY(clsRecCategory::Rename(QStringLiteral("Soups"), QStringLiteral("Broths")));
        } else {
            // Unlike the other two edits this one concerns a single recipe, so the category's own
            // row must stay.
            clsRecipies().RemoveFromCategory(QStringLiteral("Broth"), QStringLiteral("Soups"));
        }
        QVERIFY(env.boxes().isEmpty());
        // COLLATE BINARY makes the comparison exact in letter case whatever the column's own rule
        // is. Counting also rejects a NULL Style where empty text is expected, because NULL equals
        // nothing in SQL; styleOf could not tell them apart.
        QCOMPARE(fixture::count("SELECT COUNT(*) FROM Recipie WHERE Title = 'Broth' AND Style = ? COLLATE BINARY", {expected}),
                 1);
        QCOMPARE(fixture::count("SELECT COUNT(*) FROM Recipie WHERE Title = 'Tart' AND Style = 'Pies' COLLATE BINARY"), 1);
        // The category's own row: gone, renamed, or (one recipe taken out) kept as it was.
        const QString left = edit == QLatin1String("delete") ? QString()
                             : edit == QLatin1String("rename") ? QStringLiteral("Broths")
                                                               : QStringLiteral("Soups");
        // First that no second row was left behind under either name, then, for the edits that
        // keep a row, its exact spelling.
        QCOMPARE(fixture::count("SELECT COUNT(*) FROM RecipieCategory WHERE Name IN ('Soups', 'Broths')"),
                 left.isEmpty() ? 0 : 1);
        if (!left.isEmpty())
            QCOMPARE(fixture::count("SELECT COUNT(*) FROM RecipieCategory WHERE Name = ? COLLATE BINARY", {left}), 1);
    }

    // In a LIKE pattern % stands for any run of characters and _ for exactly one, so a category
    // name containing them has to be escaped before it is searched for.
    void removeCategoryWithWildcardsMatchesOnlyItself() {
        TestEnv env;
        env.exec(QStringLiteral("INSERT INTO RecipieCategory (Name) VALUES ('50%_Rye')"));
        addStyled("Rye", "50%_Rye,Breads");
        addStyled("Other", "50 Rye,Breads");  // would match an unescaped pattern
        // Unescaped, % would take the first x and _ the second. The blank after the comma matters:
        // a rewritten Style is joined with bare commas, so reading it back unchanged shows that
        // this row was not rewritten at all.
        addStyled("Other2", "50xxRye, Breads");
        clsRecCategory cat;
        cat.RemoveCategory(QStringLiteral("50%_Rye"));
        QCOMPARE(styleOf("Rye"), QStringLiteral("Breads"));
        QCOMPARE(styleOf("Other"), QStringLiteral("50 Rye,Breads"));
        QCOMPARE(styleOf("Other2"), QStringLiteral("50xxRye, Breads"));
    }

    // The recipe lists Brunch, but no category row of that name is stored. The removal is then
    // reported and the recipe keeps its entry, blank included.
    void removeMissingCategoryChangesNothing() {
        TestEnv env;
        addStyled("Omelette", "Brunch, Eggs");
        clsRecCategory cat;
        cat.RemoveCategory(QStringLiteral("Brunch"));
        QCOMPARE(styleOf("Omelette"), QStringLiteral("Brunch, Eggs"));
        const auto boxes = env.boxes();
        QCOMPARE(boxes.size(), 1);
        QVERIFY(boxes[0].text.endsWith(QStringLiteral(" (Occurred in RecCategory.RemoveCategory)")));
    }

    void writeNewAndExists() {
        TestEnv env;
        clsRecCategory cat;
        // A fresh database already holds "General", found here in another letter case.
        QVERIFY(cat.Exists(QStringLiteral("general")));
        cat.setName(QStringLiteral("  Mom's Best "));
        QVERIFY(cat.WriteNew());
        // Stored as names are: without the blanks at its ends.
        QCOMPARE(fixture::count("SELECT COUNT(*) FROM RecipieCategory WHERE Name = 'Mom''s Best'"), 1);
        QVERIFY(cat.Exists(QStringLiteral("MOM'S BEST")));
        // Exists ignores letter case but does not trim its argument, so a caller has to pass the
        // name without end blanks.
        QVERIFY(!cat.Exists(QStringLiteral("  Mom's Best ")));
        // The object doubles as a recordset: OpenDB stands on the first row, Name() reads the
        // current one, and CloseDB has to follow the walk.
        cat.OpenDB(QStringLiteral("SELECT * FROM RecipieCategory Order By [Name]"), ado::adOpenStatic,
                   ado::adLockReadOnly);
        QStringList names;
        for (; !cat.dbEOF(); cat.MoveNext()) names << cat.Name();
        cat.CloseDB();
        QCOMPARE(names, (QStringList{"General", "Mom's Best"}));
        QVERIFY(env.boxes().isEmpty());
    }

    // A lookup that fails and a name that is not there both return false, so the box is the only
    // sign of the failure.
    void existsFailureShowsShortReport() {
        TestEnv env;
        // Closing the connection under the class makes its next query fail.
        env.cn().Close();
        clsRecCategory cat;
        QVERIFY(!cat.Exists(QStringLiteral("x")));
        QCOMPARE(cat.RecordCount(), 0L);
        const auto boxes = env.boxes();
        QCOMPARE(boxes.size(), 1);
        QVERIFY(boxes[0].text.startsWith(QStringLiteral("Error: ")));
        QVERIFY(boxes[0].text.endsWith(QLatin1Char('.')));
        // The report of Exists is the short form and does not name the routine, unlike that of
        // RemoveCategory.
        QVERIFY(!boxes[0].text.contains(QStringLiteral("Occurred in")));
    }
};
PANTROVA_TEST(TestRecCategory)

class TestCourses : public QObject {
    Q_OBJECT
private slots:
    // WriteNew does two things: it stores the mapping from category to course, and it sets the
    // course of the recipes whose Style contains the category's text. The order of the calls
    // therefore decides the result for a recipe that matches twice.
    void writeNewSetsRecipeCourses() {
        TestEnv env;
        addStyled("Apple Pie", "Apple Pie");
        addStyled("Pecan", "Pies");
        addStyled("Dip", "Snacks");
        // Matches both mappings: first set to "Appetizer" by Snacks, then to "Desert" by "pie",
        // which is contained in "Pies".
        addStyled("Both", "Snacks,Pies");
        clsCourses courses;
        courses.setCategory(QStringLiteral("Snacks"));
        courses.setCourse(clsCourses::Appetizer);
        QVERIFY(courses.WriteNew());
        courses.setCategory(QStringLiteral("pie"));
        // The stored text is "Desert", spelled like the enumerator, and the comparisons below
        // depend on that spelling.
        courses.setCourse(clsCourses::Desert);
        QVERIFY(courses.WriteNew());
        QCOMPARE(courseOf("Apple Pie"), QStringLiteral("Desert"));  // contains-match, case ignored
        QCOMPARE(courseOf("Pecan"), QStringLiteral("Desert"));
        QCOMPARE(courseOf("Dip"), QStringLiteral("Appetizer"));
        QCOMPARE(courseOf("Both"), QStringLiteral("Desert"));  // written last wins
        QCOMPARE(fixture::count("SELECT COUNT(*) FROM Course"), 2);
        QCOMPARE(fixture::count("SELECT COUNT(*) FROM Course WHERE Category = 'pie' AND Course = 'Desert'"), 1);

        QVERIFY(courses.IsMapped(QStringLiteral("Snacks")));
        QVERIFY(!courses.IsMapped(QStringLiteral("snacks")));  // compared exactly
        QCOMPARE(courses.GetCourse(QStringLiteral("pie")), QStringLiteral("Desert"));
        // A category without a mapping gives an empty string and no report.
        QCOMPARE(courses.GetCourse(QStringLiteral("Cakes")), QString());

        // Empties the mapping table only.
        QVERIFY(courses.ClearAll());
        QCOMPARE(fixture::count("SELECT COUNT(*) FROM Course"), 0);
        QCOMPARE(courseOf("Dip"), QStringLiteral("Appetizer"));  // recipes keep their course
        QVERIFY(env.boxes().isEmpty());
    }

    // The contains-match puts the name inside a pattern, so its own wildcards must be escaped: a
    // bare "50%" would also find "50 Snacks", and "A_B" would find "AxB".
    void categoryWithWildcardsMatchesOnlyItself() {
        TestEnv env;
        addStyled("Half", "50%");
        addStyled("Fifty", "50 Snacks");
        addStyled("Under", "A_B");
        addStyled("Letters", "AxB");
        clsCourses courses;
        courses.setCategory(QStringLiteral("50%"));
        courses.setCourse(clsCourses::MainCourse);
        courses.WriteNew();
        courses.setCategory(QStringLiteral("A_B"));
        courses.setCourse(clsCourses::Appetizer);
        courses.WriteNew();
        QCOMPARE(courseOf("Half"), QStringLiteral("Main Course"));
        // No mapping reached this recipe, so its course still reads as empty.
        QCOMPARE(courseOf("Fifty"), QString());
        QCOMPARE(courseOf("Under"), QStringLiteral("Appetizer"));
        QCOMPARE(courseOf("Letters"), QString());
    }

    // Having a row is not enough to be mapped: an empty or NULL course counts as none, and
    // GetCourse answers as it does for a category that has no row.
    void emptyCourseIsUnmapped() {
        TestEnv env;
        env.exec(QStringLiteral("INSERT INTO Course (Category, Course) VALUES ('Soups', ''), ('Stews', NULL)"));
        clsCourses courses;
        QVERIFY(!courses.IsMapped(QStringLiteral("Soups")));
        QVERIFY(!courses.IsMapped(QStringLiteral("Stews")));
        QCOMPARE(courses.GetCourse(QStringLiteral("Soups")), QString());
    }
};
PANTROVA_TEST(TestCourses)

class TestCookBook : public QObject {
    Q_OBJECT
private slots:
    void removeCookbookMovesRecipesToGeneral() {
        TestEnv env;
        // The apostrophes are doubled for this SQL text only. The class is given the plain name
        // and has to cope with them itself.
        env.exec(QStringLiteral("INSERT INTO CookBook (Name, Specialty) VALUES ('O''Brien''s', 'None')"));
        for (const char* t : {"A", "B", "C"}) {
            Recipe r{QString::fromLatin1(t)};
            r.cookbook = QStringLiteral("O'Brien's");
            fixture::addRecipe(r);
        }
        Recipe keep{QStringLiteral("D")};
        fixture::addRecipe(keep);
        // A cookbook name stored with a blank after it by an older version.
        execOlder(env.dbPath(), "INSERT INTO CookBook (Name, Specialty) VALUES ('Desserts ', 'None');"
                                "UPDATE Recipie SET CookbookName = 'Desserts ' WHERE Title = 'D'");
        clsCookBook book;
        book.RemoveCookbook(QStringLiteral("O'Brien's"));
        // A, B and C; D still names the padded cookbook at this point.
        QCOMPARE(fixture::count("SELECT COUNT(*) FROM Recipie WHERE CookbookName = 'General'"), 3);
        QVERIFY(!book.Exists(QStringLiteral("O'Brien's")));
        // A stored trailing blank: the row goes when the name is given without it, and so do the
        // recipes naming it as stored.
        clsCookBook book2;
        QVERIFY(book2.RemoveCookbook(QStringLiteral("Desserts")));
        QVERIFY(!book2.Exists(QStringLiteral("Desserts ")));
        QCOMPARE(fixture::recipeField("D", "CookbookName").toString(), QStringLiteral("General"));
        QVERIFY(book2.Exists(QStringLiteral("General")));
        QVERIFY(env.boxes().isEmpty());
    }

    // No cookbook "Lost" was stored when the object was made, and the recipes naming it still move
    // to "General". That is a different case from removeWhatWasRead, where a cookbook that had
    // been stored disappears afterwards.
    void removeNameWithoutRowStillMovesRecipes() {
        TestEnv env;
        Recipe r{QStringLiteral("Orphan")};
        r.cookbook = QStringLiteral("Lost");
        fixture::addRecipe(r);
        clsCookBook book;
        book.RemoveCookbook(QStringLiteral("Lost"));
        QCOMPARE(fixture::recipeField("Orphan", "CookbookName").toString(), QStringLiteral("General"));
    }

    // The object read Desserts; another window or program renames or deletes it before the
    // removal: nothing is removed in its place ("Cookbook Not Found"). A recipe naming a
    // cookbook still stored (one of the same name made elsewhere) keeps its name.
    void removeWhatWasRead_data() {
        QTest::addColumn<QString>("change");
        QTest::addColumn<elsewhere::By>("by");
        QTest::addColumn<bool>("removed");
        QTest::addColumn<QString>("flanIn");
        QTest::addColumn<int>("cookbooks");
        using elsewhere::By;
        // The test starts with three cookbooks: General, Desserts and Soups. The last column is
        // the number of rows left at the end.
        for (By by : {By::Window, By::Program}) {
            QTest::newRow(elsewhere::rowName("renamed", by))
                << "UPDATE CookBook SET Name = 'Sweets' WHERE Name = 'Desserts'; "
                   "UPDATE Recipie SET CookbookName = 'Sweets' WHERE CookbookName = 'Desserts'"
                << by << false << "Sweets" << 3;
            // The change elsewhere has already moved Flan and left two cookbooks; the refused
            // removal takes away no further one.
            QTest::newRow(elsewhere::rowName("deleted", by))
                << "DELETE FROM CookBook WHERE Name = 'Desserts'; "
                   "UPDATE Recipie SET CookbookName = 'General' WHERE CookbookName = 'Desserts'"
                << by << false << "General" << 2;
            // Four rows before the removal and three after it. "desserts" is still stored and
            // matches the recipe's "Desserts" in any letter case, so Flan keeps its cookbook.
            QTest::newRow(elsewhere::rowName("a second Desserts added", by))
                << "INSERT INTO CookBook (Name, Specialty) VALUES ('desserts', 'None')" << by << true << "Desserts" << 3;
            // A change to some other row does not get in the way: Desserts goes, Flan moves to
            // "General", and two of the three rows are left.
            QTest::newRow(elsewhere::rowName("another cookbook renamed", by))
                << "UPDATE CookBook SET Name = 'Starters' WHERE Name = 'Soups'" << by << true << "General" << 2;
        }
    }
    void removeWhatWasRead() {
        QFETCH(QString, change);
        QFETCH(elsewhere::By, by);
        QFETCH(bool, removed);
        QFETCH(QString, flanIn);
        QFETCH(int, cookbooks);
        TestEnv env;
        env.exec(QStringLiteral("INSERT INTO CookBook (Name, Specialty) VALUES ('Desserts', 'None'), ('Soups', 'None')"));
        Recipe flan{QStringLiteral("Flan")};
        flan.cookbook = QStringLiteral("Desserts");
        fixture::addRecipe(flan);
        // Must be made before the change below: what the object read at this point is what the
        // removal is checked against.
        clsCookBook book;
        elsewhere::change(env, by, change);
        QCOMPARE(book.RemoveCookbook(QStringLiteral("Desserts")), removed);
        QCOMPARE(fixture::recipeField("Flan", "CookbookName").toString(), flanIn);
        QCOMPARE(fixture::count("SELECT COUNT(*) FROM CookBook"), cookbooks);  // General among them
        const auto boxes = env.boxes();
        QCOMPARE(boxes.size(), removed ? 0 : 1);
        if (!removed) QCOMPARE(boxes[0].title, QStringLiteral("Cookbook Not Found"));
    }

    void generalCannotBeRenamed() {
        TestEnv env;
        Recipe r{QStringLiteral("Stew")};
        fixture::addRecipe(r);
        clsCookBook book;
        // The new name comes first and the old one second, the reverse of clsRecCategory::Rename.
        // Here "General" is the cookbook to be renamed.
        book.Rename(QStringLiteral("Everyday"), QStringLiteral("General"));
        auto boxes = env.boxes();
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(boxes[0].text, QStringLiteral("The 'General' cookbook cannot be renamed."));
        QCOMPARE(boxes[0].title, QStringLiteral("Can't Rename"));
        QCOMPARE(boxes[0].icon(), int(vbInformation));
        QVERIFY(book.Exists(QStringLiteral("General")));
        QCOMPARE(fixture::recipeField("Stew", "CookbookName").toString(), QStringLiteral("General"));
    }

    // A rename reaches three places: the cookbook's row, the recipes that name it, and the open
    // cookbook in modGlobals when that is the one renamed.
    void renameCarriesRecipesAndCurrentCookbook() {
        TestEnv env;
        env.exec(QStringLiteral("INSERT INTO CookBook (Name, Specialty) VALUES ('Family', 'None'), ('Party', 'Holidays')"));
        Recipe r{QStringLiteral("Roast")};
        r.cookbook = QStringLiteral("Family");
        fixture::addRecipe(r);
        modGlobals::CurrentCookbook = QStringLiteral("Family");
        clsCookBook book;
        book.Rename(QStringLiteral("Our Family"), QStringLiteral("Family"));
        QCOMPARE(modGlobals::CurrentCookbook, QStringLiteral("Our Family"));
        QCOMPARE(fixture::recipeField("Roast", "CookbookName").toString(), QStringLiteral("Our Family"));
        QVERIFY(book.Exists(QStringLiteral("our family")));
        book.Rename(QStringLiteral("Parties"), QStringLiteral("Party"));
        // Party was not the open cookbook, so renaming it leaves the global alone.
        QCOMPARE(modGlobals::CurrentCookbook, QStringLiteral("Our Family"));
        // A name with no row is reported and changes nothing.
        book.Rename(QStringLiteral("X"), QStringLiteral("Nowhere"));
        const auto boxes = env.boxes();
        QCOMPARE(boxes.size(), 1);
        QVERIFY(boxes[0].text.endsWith(QStringLiteral(" (Occurred in Cookbook.Rename)")));
        modGlobals::CurrentCookbook.clear();
    }

    // IsCookBook and IsSpecialty search the rows that the object holds, so the table is filled
    // before the object is made.
    void lookupsOnTheClassRecordset() {
        TestEnv env;
        env.exec(QStringLiteral("INSERT INTO CookBook (Name, Specialty) VALUES ('Desserts', 'None'), ('Grill', 'Barbecue')"));
        clsCookBook book;
        QVERIFY(book.Exists(QStringLiteral("desserts")));
        QVERIFY(book.IsCookBook(QStringLiteral("desserts")));
        QVERIFY(book.IsCookBook(QStringLiteral("Desserts")));
        QVERIFY(!book.IsCookBook(QStringLiteral("Dessert")));
        // The specialty "None" means that there is none, so a stored cookbook can still answer no.
        QVERIFY(!book.IsSpecialty(QStringLiteral("Desserts")));
        QVERIFY(book.IsSpecialty(QStringLiteral("Grill")));
        QVERIFY(!book.IsSpecialty(QStringLiteral("Nothing")));
        book.WriteNew(QStringLiteral(" Spaced "), QStringLiteral("None"));
        // WriteNew has closed the class recordset by now, and a closed one counts as 0 rows
        // although the table has gained one.
        QCOMPARE(book.RecordCount(), 0L);
        QCOMPARE(fixture::count("SELECT COUNT(*) FROM CookBook WHERE Name = 'Spaced'"), 1);
        QVERIFY(env.boxes().isEmpty());
    }

    // Before the first cookbook is added the table is empty: a plain "no", not a failure.
    void emptyTableAnswersNoWithoutReport() {
        TestEnv env;
        // The fresh database comes with "General", so it has to be removed to get an empty table.
        env.exec(QStringLiteral("DELETE FROM CookBook"));
        clsCookBook book;
        QVERIFY(!book.IsCookBook(QStringLiteral("General")));
        QVERIFY(!book.IsSpecialty(QStringLiteral("General")));
        QVERIFY(env.boxes().isEmpty());
        // Once WriteNew has closed the class recordset, walking it is still a reported failure.
        book.WriteNew(QStringLiteral("First"), QStringLiteral("None"));
        // The row exists by now, so this false is the failure and not an answer about the table;
        // the box below tells the two apart.
        QVERIFY(!book.IsCookBook(QStringLiteral("First")));
        const auto boxes = env.boxes();
        QCOMPARE(boxes.size(), 1);
        QVERIFY(boxes[0].text.endsWith(QStringLiteral(" (Occurred in Cookbook.IsCookBook)")));
    }

    // The answer is the spelling in the table and not the one asked with; an unknown name gives an
    // empty string without a report.
    void storedNameOfAnyLetterCase_data() {
        QTest::addColumn<QString>("asked");
        QTest::addColumn<QString>("stored");
        QTest::newRow("same") << "Desserts" << "Desserts";
        QTest::newRow("other case") << "DESSERTS" << "Desserts";
        QTest::newRow("apostrophe") << "o'brien's" << "O'Brien's";
        QTest::newRow("none") << "Nothing" << "";
    }
    void storedNameOfAnyLetterCase() {
        QFETCH(QString, asked);
        QFETCH(QString, stored);
        TestEnv env;
        env.exec(QStringLiteral("INSERT INTO CookBook (Name, Specialty) VALUES ('Desserts', 'None'), ('O''Brien''s', 'None')"));
        clsCookBook book;
        QCOMPARE(book.StoredName(asked), stored);
        QVERIFY(env.boxes().isEmpty());
    }

    // Specialties are merged without regard to letter case and the first spelling met wins:
    // "Italian" from Roma stands for the two later ones, and "none" falls to the "None" of
    // "General". A NULL is left out. The order is that of first appearance, not of the alphabet,
    // as "Italian" stands before "Barbecue".
    void specialtiesOncePerSpelling() {
        TestEnv env;
        env.exec(QStringLiteral("INSERT INTO CookBook (Name, Specialty) VALUES ('Roma', 'Italian'), ('Napoli', 'italian'), "
                                "('Pit', 'Barbecue'), ('Odd', 'none'), ('Blank', NULL), ('Sicily', 'ITALIAN')"));
        QStringList specialties;
        clsCookBook::ReadSpecialties(specialties);
        // The fresh database holds "General" with "None" first.
        QCOMPARE(specialties, (QStringList{"None", "Italian", "Barbecue"}));
    }

    void exportAsksOnlyForHtml() {
        TestEnv env;
        clsCookBook book;
        book.ExportCookBook(QStringLiteral("General"), 1, env.folder() + QStringLiteral("/x"), false);
        QVERIFY(env.boxes().isEmpty());
        // The answer is queued before the call, because the question comes up inside
        // ExportCookBook.
        env.answer({vbNo});
        book.ExportCookBook(QStringLiteral("General"), 4, env.folder() + QStringLiteral("/x"), true);
        const auto boxes = env.boxes();
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(boxes[0].title, QStringLiteral("Select Format"));
        QCOMPARE(boxes[0].buttons(), int(vbYesNo));
        QCOMPARE(boxes[0].icon(), 0);
        QCOMPARE(boxes[0].text, QStringLiteral("Would you like to use the Report format or the Website format?\r\n\r\n"
                                               "  Click 'Yes' for the Report Format, and 'No' for the Website format."));
        // The answer is also left in this global once the call has returned.
        QCOMPARE(modGlobals::MsgResult, int(vbNo));
    }
};
PANTROVA_TEST(TestCookBook)

class TestHistory : public QObject {
    Q_OBJECT
private slots:
    // AddItems splits its text at the commas, trims each entry and raises that category's count by
    // one, adding the row when there is none. "General,Soup" followed by "general, Soup" therefore
    // gives two rows with a count of 2 each.
    void addItemsCountsEachCategory() {
        TestEnv env;
        clsHistory history;
        history.AddItems(QStringLiteral("General,Soup"));
        history.AddItems(QStringLiteral("general, Soup"));
        history.AddItems(QStringLiteral("Mom's"));
        QCOMPARE(fixture::count("SELECT TimesUsed FROM History WHERE Category = 'General'"), 2);
        QCOMPARE(fixture::count("SELECT TimesUsed FROM History WHERE Category = 'Soup'"), 2);
        QCOMPARE(fixture::count("SELECT TimesUsed FROM History WHERE Category = 'Mom''s'"), 1);
        QCOMPARE(fixture::count("SELECT COUNT(*) FROM History"), 3);
        // Empty entries name no category: no nameless row.
        history.AddItems(QStringLiteral("Pies,,Pies, ,"));
        // A name that stands twice in one call counts twice.
        QCOMPARE(fixture::count("SELECT TimesUsed FROM History WHERE Category = 'Pies'"), 2);
        QCOMPARE(fixture::count("SELECT COUNT(*) FROM History WHERE TRIM(Category) = ''"), 0);
        QVERIFY(env.boxes().isEmpty());

        history.OpenDB(QStringLiteral("SELECT * FROM History ORDER BY Category"), ado::adOpenKeyset,
                       ado::adLockReadOnly);
        // The query sorts by name, so the recordset opens on "General" and needs no move before it
        // is read.
        QCOMPARE(history.Category(), QStringLiteral("General"));
        QCOMPARE(history.TimesUsed(), 2);
    }

    // Null is not treated like an empty list: it is reported, whereas empty entries within a text
    // are skipped without a word.
    void addItemsOfNullReports() {
        TestEnv env;
        clsHistory history;
        history.AddItems(QVariant());
        const auto boxes = env.boxes();
        QCOMPARE(boxes.size(), 1);
        QVERIFY(boxes[0].text.endsWith(QStringLiteral(" (Occurred in History.AddItems)")));
    }

    // The same object is asked again after each addition, so its answer has to follow the table.
    // With no history, or with only Soup used twice, it is no; with Italian used once as well it
    // becomes yes.
    void canRecommend() {
        TestEnv env;
        clsHistory history;
        QVERIFY(!history.CanRecommend(QStringLiteral("Soup and Italian")));
        fixture::addHistory(QStringLiteral("Soup"), 2);
        QVERIFY(!history.CanRecommend(QStringLiteral("Italian soup")));
        fixture::addHistory(QStringLiteral("Italian"), 1);
        QVERIFY(history.CanRecommend(QStringLiteral("Italian soup")));
        // Counts beyond the old 16-bit range add up without overflow.
        fixture::addHistory(QStringLiteral("Big"), 40000);
        fixture::addHistory(QStringLiteral("Bigger"), 40000);
        QVERIFY(history.CanRecommend(QStringLiteral("Bigger")));
        QVERIFY(env.boxes().isEmpty());
    }
};
PANTROVA_TEST(TestHistory)
#include "tst_categories.moc"
