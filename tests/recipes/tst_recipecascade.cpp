/*
 * Renames and deletes recipes, and empties cookbooks, in a test database, then reads back the
 * places that refer to them: meals, guests served, shopping lists and two globals. Most tests
 * create a TestEnv, fill it with buildFixture, make one clsRecipies call and compare whole rows,
 * so that unwanted changes show as well as missing ones. The TestEnv has to come first, since the
 * fixture calls write to its database and it registers the announcement handlers that carry
 * changes beyond the recipes. The globals outlive a test, so tests that use them set and clear
 * them.
 */
#include "lists/clsShopList.h"
#include "meals/clsGuestServed.h"
#include "meals/clsMeal.h"
#include "tests/support/recipefixture.h"
#include "recipes/clsRecipies.h"
#include "core/modAnnouncements.h"
#include "core/modGlobals.h"
#include "tests/support/elsewhere.h"
#include "tests/support/envreadback.h"
#include "tests/support/testenv.h"
#include "tests/support/testregistry.h"

#include <QTest>

using fixture::Meal;
using fixture::Recipe;

namespace {
// A title of 98 characters, longer than the 50 an older meal kept.
const char* const kLasagna =
    "Grandmother's Slow-Roasted Tomato, Basil and Three-Cheese Lasagna with Homemade Spinach Noodles XL";
}  // namespace

// Rename and delete follow a recipe's title into every table that names it. The fixture
// names "Soup" in each place a cascade must reach, and in places it must leave alone.
class TestRecipeCascade : public QObject {
    Q_OBJECT

    struct Fixture {
        // Row ids, because a meal's name is no stable key: a rename changes the name of mealNamed
        // from "Soup" to the new title.
        qint64 mealAll, mealSide, mealOtherCase, mealNamed, mealOther;
    };

    // Needs a live TestEnv. Tests rely on the exact contents: two recipes with Soup added before
    // Salad, five meals and two guest rows. Adding to it changes the totals they expect.
    static Fixture buildFixture() {
        Recipe soup{QStringLiteral("Soup")};
        soup.style = QStringLiteral("Soups");
        fixture::addRecipe(soup);
        fixture::addRecipe({QStringLiteral("Salad")});
        Fixture f;
        // The texts follow the column order of mealRow: name, appetizer, main course, dessert,
        // then the four side dishes. Columns left out read back as empty text.
        f.mealAll = fixture::addMeal({"Dinner", "Soup", "Soup", "Soup"});
        f.mealSide = fixture::addMeal({"Lunch", "Salad", "Roast", "Pie", "Soup", "Soup", "Soup", "Soup"});
        // Tells an exact comparison from one that ignores letter case.
        f.mealOtherCase = fixture::addMeal({"Supper", "soup", "SOUP", "Pie"});
        f.mealNamed = fixture::addMeal({"Soup", "Salad", "Roast", "Pie"});
        f.mealOther = fixture::addMeal({"Brunch", "Salad", "Eggs", "Fruit"});
        fixture::addGuestServed(QStringLiteral("Ann"), QStringLiteral("Soup"));
        fixture::addGuestServed(QStringLiteral("Bob"), QStringLiteral("Salad"));
        return f;
    }

    // Returns the eight text columns in the order addMeal takes them. Null and empty text both
    // come out as "", but the single blank that a delete leaves stays distinct from them.
    static QStringList mealRow(qint64 id) {
        QStringList row;
        for (const char* c : {"Name", "Appetizer", "MainCourse", "Desert", "SideDishOne", "SideDishTwo",
                              "SideDishThree", "SideDishfour"})
            row << fixture::mealField(id, QString::fromLatin1(c)).toString();
        return row;
    }

private slots:
    void renameCascades() {
        TestEnv env;
        const Fixture f = buildFixture();
        fixture::addRecipe({QStringLiteral("SOUP")});  // the table's comparison ignores case
        // This list is global and may hold entries from elsewhere, so it is emptied before use and
        // again at the end.
        modGlobals::ComparisonList.clear();
        modGlobals::ComparisonList.insert(QStringLiteral("Soup"), QStringLiteral("Soup"));
        modGlobals::ComparisonList.insert(QStringLiteral("Salad"), QStringLiteral("Salad"));

        clsRecipies rec;
        rec.RenameRecipie(QStringLiteral("Soup"), QStringLiteral("Mom's Soup"));

        // Two rows, because "SOUP" matches "Soup" in this table and is renamed along with it. The
        // apostrophe in the new title also shows that it passes through the SQL intact; it is
        // doubled here only because this is a literal.
        QCOMPARE(fixture::count("SELECT COUNT(*) FROM Recipie WHERE Title = 'Mom''s Soup'"), 2);
        QCOMPARE(fixture::count("SELECT COUNT(*) FROM Recipie WHERE Title = 'Soup'"), 0);
        QCOMPARE(fixture::count("SELECT COUNT(*) FROM Recipie WHERE Title = 'Salad'"), 1);

        QCOMPARE(mealRow(f.mealAll), (QStringList{"Dinner", "Mom's Soup", "Mom's Soup", "Mom's Soup", "", "", "", ""}));
        // Side dishes keep the old title.
        QCOMPARE(mealRow(f.mealSide), (QStringList{"Lunch", "Salad", "Roast", "Pie", "Soup", "Soup", "Soup", "Soup"}));
        // Meals compare exactly: other letter case is left alone.
        QCOMPARE(mealRow(f.mealOtherCase), (QStringList{"Supper", "soup", "SOUP", "Pie", "", "", "", ""}));
        // A meal named after the recipe takes the new name.
        QCOMPARE(mealRow(f.mealNamed), (QStringList{"Mom's Soup", "Salad", "Roast", "Pie", "", "", "", ""}));
        QCOMPARE(mealRow(f.mealOther), (QStringList{"Brunch", "Salad", "Eggs", "Fruit", "", "", "", ""}));

        // The entry moves to the new title: the old key goes, the new one appears, and the
        // unrelated one stays.
        QVERIFY(!modGlobals::ComparisonList.contains(QStringLiteral("Soup")));
        QVERIFY(modGlobals::ComparisonList.contains(QStringLiteral("Mom's Soup")));
        QVERIFY(modGlobals::ComparisonList.contains(QStringLiteral("Salad")));
        modGlobals::ComparisonList.clear();
        QVERIFY(env.boxes().isEmpty());

        QCOMPARE(fixture::count("SELECT COUNT(*) FROM GuestServed WHERE RecipeName = 'Mom''s Soup'"), 1);
        QCOMPARE(fixture::count("SELECT COUNT(*) FROM GuestServed WHERE RecipeName = 'Salad'"), 1);
    }

    // The recipes announce a rename or a delete; the lists and the meals act only when their
    // handlers are registered (as the program does at start-up), in the order registered.
    void announcementsReachRegisteredSubsystems_data() {
        QTest::addColumn<bool>("registered");
        QTest::newRow("lists and meals registered") << true;
        QTest::newRow("nothing registered") << false;
    }
    void announcementsReachRegisteredSubsystems() {
        QFETCH(bool, registered);
        TestEnv env;
        const Fixture f = buildFixture();
        // The style of this row holds the recipe's title, so it shows whether the lists' handler
        // has run.
        env.exec("INSERT INTO ShopList (Name, ItemName, ItemStyle) VALUES ('Weekly', 'Leeks', 'Soup')");
        QStringList heard;
        // The listener goes with the test, however it ends; the next test environment registers again.
        struct ForgetHandlers {
            // Runs even when a failing check returns early. The listener refers to the local
            // variable heard, which was declared before this object and so is destroyed after it;
            // no handler is left pointing at a dead list.
            ~ForgetHandlers() { modAnnouncements::Clear(); }
        } forget;
        // Has to come before the listener is registered, or it would remove the listener too and
        // nothing would be heard. It drops the handlers that the TestEnv set up.
        if (!registered) modAnnouncements::Clear();
        // Registered last, so it runs after the lists' handler and can count the rows that handler
        // has already changed.
        modAnnouncements::Register(modAnnouncements::Event::RecipeRenamed, QStringLiteral("listener"),
                                   [&](const modAnnouncements::Announcement& a) {
                                       // Inside the recipe's transaction: the lists have already followed.
                                       heard << a.name + QStringLiteral(" > ") + a.newName +
                                                    QStringLiteral(" lists ") +
                                                    QString::number(fixture::count(
                                                        "SELECT COUNT(*) FROM ShopList WHERE ItemStyle = 'Broth'"));
                                       return true;
                                   });

        clsRecipies rec;
        rec.RenameRecipie(QStringLiteral("Soup"), QStringLiteral("Broth"));
        // Serves as the expected number of changed rows below: 1 with the handlers, 0 without.
        const int n = registered ? 1 : 0;
        // Exactly one announcement is expected, carrying both titles: "Soup > Broth lists 1" with
        // the handlers, "Soup > Broth lists 0" without.
        QCOMPARE(heard, QStringList{QStringLiteral("Soup > Broth lists ") + QString::number(n)});
        // The recipe's own rows and the meals it names change either way.
        QCOMPARE(fixture::count("SELECT COUNT(*) FROM Recipie WHERE Title = 'Broth'"), 1);
        QCOMPARE(mealRow(f.mealAll).at(1), QStringLiteral("Broth"));
        QCOMPARE(fixture::count("SELECT COUNT(*) FROM ShopList WHERE ItemStyle = 'Broth'"), n);
        QCOMPARE(fixture::count("SELECT COUNT(*) FROM GuestServed WHERE RecipeName = 'Broth'"), n);

        QCOMPARE(rec.DeleteRecipie(QStringLiteral("Broth")), int(clsRecipies::Deleted));
        QCOMPARE(fixture::count("SELECT COUNT(*) FROM Recipie WHERE Title = 'Broth'"), 0);
        // The rename reached this meal in both cases, but clearing it on a delete is left to a
        // handler. Without one the meal goes on naming the deleted "Broth".
        QCOMPARE(mealRow(f.mealAll).at(1), registered ? QStringLiteral(" ") : QStringLiteral("Broth"));
        QCOMPARE(fixture::count("SELECT COUNT(*) FROM GuestServed WHERE RecipeName = 'Broth'"), 0);
        // With handlers Ann's row became "Broth" and was then deleted. Without them it was never
        // renamed, so one "Soup" row remains.
        QCOMPARE(fixture::count("SELECT COUNT(*) FROM GuestServed WHERE RecipeName = 'Soup'"), 1 - n);
        QVERIFY(env.boxes().isEmpty());
    }

    // Soup renamed Stew elsewhere before the rename here (only its appetizers followed there):
    // no recipe has the title any more, so nothing naming Soup is renamed here.
    void renameAfterRenameElsewhere_data() {
        QTest::addColumn<elsewhere::By>("by");
        for (elsewhere::By by : {elsewhere::By::Window, elsewhere::By::Program})
            QTest::newRow(elsewhere::rowName("renamed", by)) << by;
    }
    void renameAfterRenameElsewhere() {
        QFETCH(elsewhere::By, by);
        TestEnv env;
        const Fixture f = buildFixture();
        // Leaves the database half changed: the recipe and the appetizers say "Stew", while main
        // courses, desserts and the meal named "Soup" keep the old title.
        elsewhere::change(env, by, "UPDATE Recipie SET Title = 'Stew' WHERE Title = 'Soup'; "
                                   "UPDATE Meal SET Appetizer = 'Stew' WHERE Appetizer = 'Soup'");
        // Counted after the change elsewhere, as that change can itself alter the number. mealAll
        // still matches by its main course and dessert, mealNamed by its name.
        const int soupMeals = fixture::count("SELECT COUNT(*) FROM Meal WHERE 'Soup' IN (Name, Appetizer, MainCourse, Desert)");
        clsRecipies rec;
        rec.RenameRecipie(QStringLiteral("Soup"), QStringLiteral("Broth"));
        QCOMPARE(fixture::count("SELECT COUNT(*) FROM Recipie WHERE Title IN ('Broth', 'Soup')"), 0);
        QCOMPARE(fixture::count("SELECT COUNT(*) FROM Meal WHERE 'Soup' IN (Name, Appetizer, MainCourse, Desert)"), soupMeals);
        QCOMPARE(fixture::count("SELECT COUNT(*) FROM Meal WHERE 'Broth' IN (Name, Appetizer, MainCourse, Desert)"), 0);
        QCOMPARE(fixture::count("SELECT COUNT(*) FROM ShopList WHERE ItemStyle = 'Broth'"), 0);
    }

    // A rename may only replace an entry the comparison list already has. With the list empty, the
    // new title must not be added to it.
    void renameKeepsComparisonListWithoutRecipe() {
        TestEnv env;
        buildFixture();
        modGlobals::ComparisonList.clear();
        clsRecipies rec;
        rec.RenameRecipie(QStringLiteral("Soup"), QStringLiteral("Broth"));
        QVERIFY(modGlobals::ComparisonList.isEmpty());
    }

    // An empty new title is refused with a single exclamation box that quotes the old title, and
    // neither the recipe nor its meals change.
    void renameToEmptyTitleChangesNothing() {
        TestEnv env;
        const Fixture f = buildFixture();
        clsRecipies rec;
        rec.RenameRecipie(QStringLiteral("Soup"), QString());
        const auto boxes = env.boxes();
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(boxes[0].text, QStringLiteral("Soup was not renamed!"));
        QCOMPARE(boxes[0].icon(), int(vbExclamation));
        QCOMPARE(boxes[0].title, QStringLiteral("Pantrova"));
        QCOMPARE(fixture::count("SELECT COUNT(*) FROM Recipie WHERE Title = 'Soup'"), 1);
        QCOMPARE(mealRow(f.mealAll).at(1), QStringLiteral("Soup"));
    }

    // The title is the recipe's identity: a rename onto another recipe's title (by the name rule:
    // blanks at the ends and A-Z letter case do not count) is refused before anything changes;
    // the recipe's own title in other letter case is allowed; what is stored and carried is the
    // title without the blanks at its ends.
    void renameByTheNameRule_data() {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("renamed");
        QTest::addColumn<QString>("title");  // the recipe's title afterwards, wherever it is named
        QTest::addColumn<QString>("box");
        const QString taken = QStringLiteral("That Recipe name already exists!");
        QTest::newRow("another recipe's title") << "Salad" << false << "Soup" << taken;
        // With the blanks removed and case ignored this is "salad", which another recipe holds.
        QTest::newRow("another's title, other letter case, blanks around") << "  sALAD " << false << "Soup" << taken;
        QTest::newRow("its own title in other letter case") << "SOUP" << true << "SOUP" << "";
        // The tab at the end counts as a blank, so "soup" is stored.
        QTest::newRow("its own title, other case, blanks around") << "  soup\t" << true << "soup" << "";
        QTest::newRow("a new title with blanks around") << "  Egg Bake  " << true << "Egg Bake" << "";
        // Trimming leaves nothing, so this gets the message for an empty title and not the one for
        // a title already in use.
        QTest::newRow("blanks alone") << "   " << false << "Soup" << "Soup was not renamed!";
    }
    void renameByTheNameRule() {
        QFETCH(QString, answer);
        QFETCH(bool, renamed);
        QFETCH(QString, title);
        QFETCH(QString, box);
        TestEnv env;
        const Fixture f = buildFixture();
        env.exec("INSERT INTO ShopList (Name, ItemName, ItemStyle) VALUES ('Weekly', 'Leeks', 'Soup')");
        modGlobals::ComparisonList.clear();
        modGlobals::ComparisonList.insert(QStringLiteral("Soup"), QStringLiteral("Soup"));

        // The return value tells whether the rename took place. In the refused rows the expected
        // title is still "Soup", so the same comparisons below prove that nothing changed.
        QCOMPARE(clsRecipies().RenameRecipie(QStringLiteral("Soup"), answer), renamed);

        QStringList boxes;
        for (const auto& b : env.boxes()) boxes << b.text;
        QCOMPARE(boxes, box.isEmpty() ? QStringList{} : QStringList{box});
        // Indexing is possible because the comparison above has already returned if the number of
        // boxes were wrong.
        if (!box.isEmpty()) QCOMPARE(env.boxes()[0].icon(), int(vbExclamation));
        // Ordering by ID gives Soup's row first because buildFixture adds it first. Comparing the
        // full list also shows that Salad is untouched and no row was added.
        QCOMPARE(testsupport::rows(env, "SELECT Title FROM Recipie ORDER BY ID"), (QStringList{title, "Salad"}));
        QCOMPARE(mealRow(f.mealAll), (QStringList{"Dinner", title, title, title, "", "", "", ""}));
        QCOMPARE(mealRow(f.mealNamed).at(0), title);
        QCOMPARE(testsupport::rows(env, "SELECT RecipeName FROM GuestServed ORDER BY GuestName"), (QStringList{title, "Salad"}));
        QCOMPARE(testsupport::rows(env, "SELECT ItemStyle FROM ShopList"), QStringList{title});
        // Comparing all keys catches an old title left beside the new one, which a plain lookup of
        // the new title would miss.
        QCOMPARE(modGlobals::ComparisonList.keys(), QStringList{title});
        modGlobals::ComparisonList.clear();
    }

    void deleteOneRecipe() {
        TestEnv env;
        const Fixture f = buildFixture();
        clsRecipies rec;
        QCOMPARE(rec.DeleteRecipie(QStringLiteral("Soup")), int(clsRecipies::Deleted));
        QCOMPARE(fixture::count("SELECT COUNT(*) FROM Recipie WHERE Title = 'Soup'"), 0);
        QCOMPARE(fixture::count("SELECT COUNT(*) FROM Recipie WHERE Title = 'Salad'"), 1);
        QVERIFY(env.boxes().isEmpty());
        // A deleted title is replaced by a single blank in the meal, not by empty text; the side
        // dishes this meal never had stay "".
        QCOMPARE(mealRow(f.mealAll), (QStringList{"Dinner", " ", " ", " ", "", "", "", ""}));
        // Unlike a rename, a delete reaches the side dishes too.
        QCOMPARE(mealRow(f.mealSide), (QStringList{"Lunch", "Salad", "Roast", "Pie", " ", " ", " ", " "}));
        QCOMPARE(fixture::count("SELECT COUNT(*) FROM GuestServed WHERE RecipeName = 'Soup'"), 0);
        // Guest rows for the recipe are removed, not blanked: of Ann's and Bob's rows only Bob's
        // is left.
        QCOMPARE(fixture::count("SELECT COUNT(*) FROM GuestServed"), 1);
        Q_UNUSED(f);
    }

    // A delete that does not happen leaves every other table as it was.
    void refusedDeleteTouchesNothing_data() {
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("result");
        QTest::newRow("two recipes share the title") << "Soup" << int(clsRecipies::DuplicateTitle);
        QTest::newRow("no recipe has the title") << "Chowder" << int(clsRecipies::NotFound);
    }
    void refusedDeleteTouchesNothing() {
        QFETCH(QString, title);
        QFETCH(int, result);
        TestEnv env;
        const Fixture f = buildFixture();
        // Makes the title "Soup" ambiguous, since the table ignores letter case: the count of
        // 'Soup' below is 2, and the delete refuses to pick one.
        fixture::addRecipe({QStringLiteral("soup")});
        // Meals and guests name "Chowder" although no recipe does, so the not-found case has
        // references that a cascade run too early would damage.
        fixture::addMeal({"Chowder night", "Chowder", "Chowder", "Chowder"});
        fixture::addGuestServed(QStringLiteral("Cy"), QStringLiteral("Chowder"));
        const QList<QStringList> mealsBefore{mealRow(f.mealAll), mealRow(f.mealSide), mealRow(f.mealNamed)};
        const int guestsBefore = fixture::count("SELECT COUNT(*) FROM GuestServed");

        clsRecipies rec;
        QCOMPARE(rec.DeleteRecipie(title), result);
        QCOMPARE(fixture::count("SELECT COUNT(*) FROM Recipie WHERE Title = 'Soup'"), 2);
        // Soup and Salad from the fixture, plus the "soup" added above.
        QCOMPARE(fixture::count("SELECT COUNT(*) FROM Recipie"), 3);
        const QList<QStringList> mealsAfter{mealRow(f.mealAll), mealRow(f.mealSide), mealRow(f.mealNamed)};
        QCOMPARE(mealsAfter, mealsBefore);
        QCOMPARE(fixture::count("SELECT COUNT(*) FROM Meal WHERE Appetizer = 'Chowder'"), 1);
        QCOMPARE(fixture::count("SELECT COUNT(*) FROM GuestServed"), guestsBefore);
        // A refusal is reported through the return value alone; it shows no box.
        QVERIFY(env.boxes().isEmpty());
    }

    // An error before the rows are counted is reported and does not read as "deleted".
    void deleteFailureIsNotDeleted() {
        TestEnv env;
        buildFixture();
        // With its table gone, the delete fails on its first use of Recipie. The other tables stay
        // readable, so the last check can show that the guest row survived.
        env.exec(QStringLiteral("ALTER TABLE Recipie RENAME TO RecipieGone"));
        clsRecipies rec;
        const int result = rec.DeleteRecipie(QStringLiteral("Soup"));
        QCOMPARE(result, int(clsRecipies::DeleteFailed));
        QVERIFY(result != clsRecipies::Deleted);
        const auto boxes = env.boxes();
        QCOMPARE(boxes.size(), 1);
        // Only the end of the text is compared, so the wording of the error before it may vary.
        QVERIFY(boxes[0].text.endsWith(QStringLiteral(" (Occurred in Recipe.DeleteRecipe)")));
        QCOMPARE(fixture::count("SELECT COUNT(*) FROM GuestServed WHERE RecipeName = 'Soup'"), 1);
    }

    // A course text names a recipe by its title; an older meal's text of exactly 50 characters
    // (what it kept of a longer title) names the one title that begins with it.
    void mealCourseTitle_data() {
        const QString lasagna = kLasagna;
        // The first 50 characters, ending at "and Three", as an older meal would have kept them.
        const QString cut = lasagna.left(50);
        QTest::addColumn<QString>("course");
        QTest::addColumn<QStringList>("titles");
        QTest::addColumn<QString>("names");
        QTest::newRow("the whole title") << lasagna << QStringList{lasagna} << lasagna;
        QTest::newRow("cut, one title begins so") << cut << QStringList{lasagna, "Salad"} << lasagna;
        // The prefix is matched without regard to letter case, and the result is the title as
        // stored, not as the meal wrote it.
        QTest::newRow("cut, in another letter case") << cut.toUpper() << QStringList{lasagna} << lasagna;
        // Two recipes with the same title still give one answer, so it is different titles that
        // count, not rows.
        QTest::newRow("cut, one title twice") << cut << QStringList{lasagna, lasagna} << lasagna;
        // With two different titles the cut is ambiguous, so the course text comes back unchanged.
        QTest::newRow("cut, two titles begin so") << cut << QStringList{lasagna, cut + " Deluxe"} << cut;
        QTest::newRow("cut, no title begins so") << cut << QStringList{"Salad"} << cut;
        // An exact title wins over a longer one that begins with it.
        QTest::newRow("cut, a title is the cut itself") << cut << QStringList{lasagna, cut} << cut;
        // At 20 characters this cannot be a cut, so it is not completed even though just one title
        // begins with it.
        QTest::newRow("shorter than a cut") << lasagna.left(20) << QStringList{lasagna} << lasagna.left(20);
        // Empty text begins every title, yet it has to stay empty.
        QTest::newRow("empty") << QString() << QStringList{lasagna} << QString();
    }
    void mealCourseTitle() {
        QFETCH(QString, course);
        QFETCH(QStringList, titles);
        QFETCH(QString, names);
        TestEnv env;
        for (const QString& t : titles) fixture::addRecipe({t});
        QCOMPARE(clsRecipies::MealCourseTitle(course), names);
    }

    // Rename and delete reach an older meal's cut of the title where the cut names the recipe,
    // and leave it where it names none (or another).
    void cutTitlesFollowTheRecipe_data() {
        const QString cut = QString(kLasagna).left(50);
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QString>("other");  // another title stored beside the recipe
        QTest::addColumn<bool>("reached");
        // Three situations for each operation, six rows in all; the operation goes into the row
        // name to keep the names distinct.
        for (const char* op : {"rename", "delete"}) {
            QTest::addRow("%s, one title begins so", op) << op << "Salad" << true;
            QTest::addRow("%s, two titles begin so", op) << op << cut + " Deluxe" << false;
            QTest::addRow("%s, a title is the cut itself", op) << op << cut << false;
        }
    }
    void cutTitlesFollowTheRecipe() {
        QFETCH(QString, operation);
        QFETCH(QString, other);
        QFETCH(bool, reached);
        TestEnv env;
        const QString lasagna = kLasagna;
        const QString cut = lasagna.left(50);
        fixture::addRecipe({lasagna});
        fixture::addRecipe({other});
        // Holds the cut in two courses and one side dish, because a rename and a delete treat side
        // dishes differently.
        const qint64 old = fixture::addMeal({"Friday", cut, cut, "Pie", cut});
        const qint64 whole = fixture::addMeal({"Saturday", "Salad", lasagna, "Pie"});
        clsRecipies rec;
        // For a rename this is both the new title passed in and the text expected in the meals;
        // for a delete it is the blank left behind.
        const QString after = operation == "rename" ? QStringLiteral("Lasagna XL") : QStringLiteral(" ");
        if (operation == "rename")
            rec.RenameRecipie(lasagna, after);
        else
            QCOMPARE(rec.DeleteRecipie(lasagna), int(clsRecipies::Deleted));
        QVERIFY(env.boxes().isEmpty());
        // The main course with the whole title follows in every row, whatever other titles are
        // stored.
        QCOMPARE(mealRow(whole).at(2), after);
        // Where the cut is ambiguous or names another recipe, the old meal has to keep it as it
        // was.
        const QString course = reached ? after : cut;
        // A rename leaves the side dishes as they are; a delete clears them too.
        const QString side = operation == "rename" ? cut : course;
        QCOMPARE(mealRow(old), (QStringList{"Friday", course, course, "Pie", side, "", "", ""}));
    }

    void clearCookbookMovesRecipesToGeneral() {
        TestEnv env;
        for (const char* t : {"A", "B", "C"}) {
            Recipe r{QString::fromLatin1(t)};
            r.cookbook = QStringLiteral("O'Brien's");
            fixture::addRecipe(r);
        }
        Recipe other{QStringLiteral("D")};
        other.cookbook = QStringLiteral("Other");
        fixture::addRecipe(other);
        // Another cookbook is open, so clearing the first one must leave this setting alone.
        modGlobals::CurrentCookbook = QStringLiteral("Other");
        clsRecipies rec;
        // Passed in lower case while the recipes hold "O'Brien's": the match ignores letter case,
        // and the apostrophe must not upset the SQL.
        rec.ClearCookbookName(QStringLiteral("o'brien's"));
        QCOMPARE(fixture::count("SELECT COUNT(*) FROM Recipie WHERE CookbookName = 'General'"), 3);
        QCOMPARE(fixture::recipeField("D", "CookbookName").toString(), QStringLiteral("Other"));
        QCOMPARE(modGlobals::CurrentCookbook, QStringLiteral("Other"));
        // Clearing the open cookbook opens "General", which holds its recipes now.
        rec.ClearCookbookName(QStringLiteral("Other"));
        QCOMPARE(modGlobals::CurrentCookbook, QStringLiteral("General"));
        modGlobals::CurrentCookbook.clear();
        // The three recipes moved first, plus "D" from the second call.
        QCOMPARE(fixture::count("SELECT COUNT(*) FROM Recipie WHERE CookbookName = 'General'"), 4);
        QVERIFY(env.boxes().isEmpty());
    }
};
PANTROVA_TEST(TestRecipeCascade)
#include "tst_recipecascade.moc"
