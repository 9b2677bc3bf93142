// The record classes around meals: categories, guests and servings, special items, comments.
#include "meals/clsComments.h"
#include "meals/clsGuest.h"
#include "meals/clsGuestServed.h"
#include "meals/clsMeal.h"
#include "meals/clsMealCategory.h"
#include "meals/clsMealItem.h"
#include "nutrition/clsNutrition.h"
#include "core/modGlobals.h"
#include "core/modConnection.h"
#include "tests/support/testenv.h"
#include "tests/support/testregistry.h"

#include <QTest>

namespace {

ado::Connection& db() { return modConnection::cnDatabase(); }
// Takes the first value of the result as an int, so it also serves to read a single small number
// from a row.
int count(const QString& sql, const QVariantList& params = {}) { return db().Scalar(sql, params).toInt(); }
void addMeal(const QString& name, const QString& category) {
    db().Execute(ado::Write::Import, QStringLiteral("INSERT INTO Meal ([Name],[Meal],[Category]) VALUES (?, 'Dinner', ?)"), {name, category});
}
void addCategory(const QString& name) {
    db().Execute(ado::Write::Import, QStringLiteral("INSERT INTO MealCategory ([Category]) VALUES (?)"), {name});
}
// Reads through the record class itself in rowid order, so duplicates show up and the order of
// entry is kept.
QStringList categories() {
    QStringList out;
    clsMealCategory c;
    c.OpenDB(QStringLiteral("SELECT * FROM MealCategory ORDER BY rowid"), ado::adOpenKeyset, ado::adLockReadOnly);
    for (; !c.dbEOF(); c.MoveNext()) out << c.Category();
    return out;
}
// Ordering by ID lists the meals as they were entered, so each expected value lines up with one
// addMeal call.
QStringList mealCategories() {
    QStringList out;
    ado::Recordset rs;
    rs.Open(QStringLiteral("SELECT [Category] FROM Meal ORDER BY [ID]"), db(), ado::adOpenForwardOnly, ado::adLockReadOnly);
    for (; !rs.isEOF(); rs.MoveNext()) out << rs.TextOrEmpty(QStringLiteral("Category"));
    return out;
}
// Dropping the table makes the next statement on it fail, which is how the tests reach the error
// paths. A table name can't be a bound parameter, so it is joined into the SQL.
void breakTable(const QString& table) { db().Execute(ado::Write::Import, QStringLiteral("DROP TABLE ") + table); }

}  // namespace

// A category lives in two places: its own row in MealCategory and the text held in each Meal row.
// These tests check that renaming and deleting keep the two in step.
class TestMealCategoryRecord : public QObject {
    Q_OBJECT
private slots:
    void addNewAndExists() {
        TestEnv env;
        clsMealCategory c;
        QVERIFY(!c.Exists(QStringLiteral("Soups")));
        QVERIFY(c.AddNew(QStringLiteral("Soups")));
        QVERIFY(c.Exists(QStringLiteral("soups")));  // the table ignores letter case
        // An apostrophe would end the literal early if the name were joined into the SQL, so both
        // the insert and the lookup are tried with one.
        QVERIFY(c.AddNew(QStringLiteral("O'Brien's")));
        QVERIFY(c.Exists(QStringLiteral("O'Brien's")));
        QCOMPARE(categories(), (QStringList{"Soups", "O'Brien's"}));
        QVERIFY(env.boxes().isEmpty());
    }

    void renameRewritesTheMeals() {
        TestEnv env;
        addCategory(QStringLiteral("Soups"));
        addCategory(QStringLiteral("Soups"));
        addMeal(QStringLiteral("A"), QStringLiteral("Soups"));
        addMeal(QStringLiteral("B"), QStringLiteral("Roasts"));
        // The different letter case shows that the rewrite matches meals without regard to case: A
        // and C become Broths, B stays as it was.
        addMeal(QStringLiteral("C"), QStringLiteral("SOUPS"));
        clsMealCategory c;
        QVERIFY(c.Rename(QStringLiteral("Soups"), QStringLiteral("Broths")));
        // Only the first category row; every meal of the category.
        QCOMPARE(categories(), (QStringList{"Broths", "Soups"}));
        QCOMPARE(mealCategories(), (QStringList{"Broths", "Roasts", "Broths"}));
    }

    // Deleting a category keeps its meals: their category text becomes the word "None", and meals
    // of other categories are untouched.
    void deleteGivesNone() {
        TestEnv env;
        addCategory(QStringLiteral("Soups"));
        addCategory(QStringLiteral("Roasts"));
        addMeal(QStringLiteral("A"), QStringLiteral("Soups"));
        addMeal(QStringLiteral("B"), QStringLiteral("Roasts"));
        clsMealCategory c;
        QVERIFY(c.DeleteCategory(QStringLiteral("Soups")));
        QCOMPARE(categories(), QStringList{"Roasts"});
        QCOMPARE(mealCategories(), (QStringList{"None", "Roasts"}));
    }

    void unknownNameChangesNothing_data() {
        QTest::addColumn<bool>("rename");
        QTest::newRow("rename") << true;
        QTest::newRow("delete") << false;
    }
    // A name without a MealCategory row counts as success with nothing to do. The meal still
    // carries "Ghost" afterwards, so meals are rewritten only when the category row exists.
    void unknownNameChangesNothing() {
        QFETCH(bool, rename);
        TestEnv env;
        addMeal(QStringLiteral("A"), QStringLiteral("Ghost"));
        clsMealCategory c;
        QVERIFY(rename ? c.Rename(QStringLiteral("Ghost"), QStringLiteral("New")) : c.DeleteCategory(QStringLiteral("Ghost")));
        QCOMPARE(mealCategories(), QStringList{"Ghost"});
        QVERIFY(categories().isEmpty());
        QVERIFY(env.boxes().isEmpty());
    }

    // The meals are rewritten in the same change as the category: a failure keeps both.
    void failedRewriteKeepsTheCategory() {
        TestEnv env;
        addCategory(QStringLiteral("Soups"));
        // Only Meal is dropped, so the category row can still be found and the failure comes from
        // rewriting the meals.
        breakTable(QStringLiteral("Meal"));
        clsMealCategory c;
        QVERIFY(!c.Rename(QStringLiteral("Soups"), QStringLiteral("Broths")));
        QVERIFY(!c.DeleteCategory(QStringLiteral("Soups")));
        // Both calls ran against the same row, so "Soups" must have survived the failed rename as
        // well as the failed delete.
        QCOMPARE(categories(), QStringList{"Soups"});
        const auto boxes = env.boxes();
        QCOMPARE(boxes.size(), 2);
        QVERIFY(boxes[0].text.endsWith(QStringLiteral("(Occurred in Meal.Rename)")));
        QVERIFY(boxes[1].text.endsWith(QStringLiteral("(Occurred in Meal.DeleteCategory)")));
    }

    // The label is the text shown to the user and need not match the method: a failing Exists
    // reports itself as "Meal.CategoryExists".
    void failuresReport_data() {
        QTest::addColumn<int>("member");
        QTest::addColumn<QString>("label");
        QTest::newRow("AddNew") << 0 << "Meal.AddNew";
        QTest::newRow("Exists") << 1 << "Meal.CategoryExists";
    }
    void failuresReport() {
        QFETCH(int, member);
        QFETCH(QString, label);
        TestEnv env;
        breakTable(QStringLiteral("MealCategory"));
        clsMealCategory c;
        // Exists answers false both for an absent name and for a failed lookup; only the message
        // box tells the two apart.
        QVERIFY(!(member == 0 ? c.AddNew(QStringLiteral("X")) : c.Exists(QStringLiteral("X"))));
        const auto boxes = env.boxes();
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(boxes[0].title, QStringLiteral("Error"));
        QVERIFY(boxes[0].text.endsWith(QStringLiteral("(Occurred in ") + label + ")"));
    }
};

// Covers the guest records and the log of which recipe was served to whom. That log is written as
// given but searched with blanks and letter case ignored, so several tests store one spelling and
// look for another.
class TestGuestRecords : public QObject {
    Q_OBJECT
private slots:
    // Writing the same guest twice gives two rows, as names need not be unique. Blanks around the
    // name, the apostrophe and the line break come back exactly as set.
    void writeNewStoresUnchangedAndRepeats() {
        TestEnv env;
        for (int i = 0; i < 2; ++i) {
            clsGuest g;
            g.setGuestName(QStringLiteral("  Ann O'Neil "));
            g.setGuestEmail(QString());
            g.setGuestComment(QStringLiteral("no nuts\nno shellfish"));
            QVERIFY(g.WriteNew());
        }
        clsGuest g;
        g.OpenDB(QStringLiteral("SELECT * FROM Guests ORDER BY [GuestName]"), ado::adOpenKeyset, ado::adLockReadOnly);
        QCOMPARE(g.RecordCount(), 2L);
        QCOMPARE(g.GuestName(), QStringLiteral("  Ann O'Neil "));
        // A null and an empty QString compare equal, so this holds whichever of the two comes
        // back.
        QCOMPARE(g.GuestEmail(), QString());
        QCOMPARE(g.GuestComment(), QStringLiteral("no nuts\nno shellfish"));
        // DeleteGuest answers false here, with the records opened read-only, and the next count
        // confirms that both rows are still there.
        QVERIFY(!g.DeleteGuest());
        QCOMPARE(count("SELECT COUNT(*) FROM Guests"), 2);
    }

    // The result is true only when a matching row exists and the user answers No, meaning the
    // caller should stop. No row and a Yes both give false. An answer of 0 can mark "no question"
    // because vbYes and vbNo are not zero.
    void recipeServed_data() {
        QTest::addColumn<QString>("storedGuest");
        QTest::addColumn<QString>("storedRecipe");
        QTest::addColumn<QString>("guest");
        QTest::addColumn<QString>("recipe");
        QTest::addColumn<int>("answer");  // 0: no question expected
        QTest::addColumn<bool>("result");
        QTest::newRow("no row") << "Ann" << "Soup" << "Bob" << "Soup" << 0 << false;
        QTest::newRow("No stops") << "Ann" << "Soup" << "Ann" << "Soup" << int(vbNo) << true;
        QTest::newRow("Yes goes on") << "Ann" << "Soup" << "Ann" << "Soup" << int(vbYes) << false;
        QTest::newRow("padded staged") << "Ann" << "Soup" << " Ann  " << "  Soup " << int(vbNo) << true;
        QTest::newRow("padded stored") << "  Ann " << " Soup  " << "Ann" << "Soup" << int(vbNo) << true;
        QTest::newRow("other case") << "ann" << "SOUP" << "Ann" << "Soup" << int(vbNo) << true;
        QTest::newRow("apostrophe") << "Ann" << "Mom's Soup" << "Ann" << "Mom's Soup" << int(vbNo) << true;
    }
    void recipeServed() {
        QFETCH(QString, storedGuest);
        QFETCH(QString, storedRecipe);
        QFETCH(QString, guest);
        QFETCH(QString, recipe);
        QFETCH(int, answer);
        QFETCH(bool, result);
        TestEnv env;
        clsGuestServed stored;
        stored.setGuestName(storedGuest);
        stored.setRecipeName(storedRecipe);
        QVERIFY(stored.WriteNew());
        // Confirms that WriteNew keeps the blanks and letter case it was given. Without this, the
        // padded rows could pass merely because the names were trimmed on the way in. The binary
        // collation makes the recipe comparison exact.
        QCOMPARE(count("SELECT COUNT(*) FROM GuestServed WHERE GuestName = ? AND RecipeName = ? COLLATE BINARY",
                       {storedGuest, storedRecipe}),
                 1);
        // The answer has to be queued before RecipeServed runs, since the question comes up inside
        // that call.
        if (answer) env.answer({answer});
        // Set to a known value so that the last check can notice if the question wrote its answer
        // into this shared global.
        modGlobals::MsgResult = 0;
        clsGuestServed check;
        check.setGuestName(guest);
        check.setRecipeName(recipe);
        QCOMPARE(check.RecipeServed(), result);
        const auto boxes = env.boxes();
        if (!answer) {
            QVERIFY(boxes.isEmpty());
            return;
        }
        QCOMPARE(boxes.size(), 1);
        // The question shows the staged names, trimmed, rather than the stored ones: for the
        // "other case" row it says Soup and Ann although the table holds SOUP and ann.
        QCOMPARE(boxes[0].text, QStringLiteral("The Recipe, ") + recipe.trimmed() +
                                    QStringLiteral(", has already been served to ") + guest.trimmed() +
                                    QStringLiteral(". Do you wish to continue?"));
        QCOMPARE(boxes[0].title, QStringLiteral("Notice"));
        QCOMPARE(boxes[0].buttons(), int(vbYesNo));
        QCOMPARE(boxes[0].icon(), int(vbInformation));
        QCOMPARE(modGlobals::MsgResult, 0);  // the answer stays with the check
    }

    void removeAndRenameRecipes() {
        TestEnv env;
        for (const auto& [g, r] : {std::pair{"Ann", "Soup"}, {"Bob", "Soup"}, {"Ann", "Salad"}}) {
            db().Execute(ado::Write::Import, QStringLiteral("INSERT INTO GuestServed (GuestName, RecipeName) VALUES (?, ?)"),
                         {QString::fromLatin1(g), QString::fromLatin1(r)});
        }
        clsGuestServed s;
        // Renaming reaches the rows of every guest: Ann's and Bob's Soup both become Broth, while
        // Ann's Salad stays.
        QVERIFY(s.RenameRecipes(QStringLiteral("Soup"), QStringLiteral("Broth")));
        QCOMPARE(count("SELECT COUNT(*) FROM GuestServed WHERE RecipeName = 'Broth'"), 2);
        s.setGuestName(QStringLiteral("Bob"));
        s.setRecipeName(QStringLiteral("Broth"));
        env.answer({vbNo});
        // The renamed row is found under its new name, so the question comes up and the queued No
        // gives true.
        QVERIFY(s.RecipeServed());
        // Bob is still staged as the guest, yet the removal goes by recipe alone: both Broth rows
        // go and one of three is left.
        QVERIFY(s.RemoveRecipes(QStringLiteral("Broth")));
        QCOMPARE(count("SELECT COUNT(*) FROM GuestServed"), 1);
        // Matching no row is still a success; false is kept for a failure.
        QVERIFY(s.RemoveRecipes(QStringLiteral("Nothing")));
        QCOMPARE(count("SELECT COUNT(*) FROM GuestServed"), 1);
    }

    // A row the served question takes for the recipe goes with the recipe, and is renamed with it.
    void blanksAroundNamesMatchAsServed_data() {
        QTest::addColumn<QString>("stored");
        QTest::newRow("trailing blank") << "Chili ";
        QTest::newRow("blanks around") << "  Chili  ";
        QTest::newRow("other case") << "chili ";
    }
    void blanksAroundNamesMatchAsServed() {
        QFETCH(QString, stored);
        TestEnv env;
        // The guest is padded too, so the served question has to ignore blanks around both names
        // to find this row.
        const auto add = [](const QString& recipe) {
            db().Execute(ado::Write::Import, QStringLiteral("INSERT INTO GuestServed (GuestName, RecipeName) VALUES (' Ann ', ?)"), {recipe});
        };
        add(stored);
        // A longer title that begins with the same word; it must survive, which rules out matching
        // by the beginning of the name.
        add(QStringLiteral("Chili Verde"));
        clsGuestServed s;
        s.setGuestName(QStringLiteral("Ann"));
        s.setRecipeName(QStringLiteral("Chili"));
        env.answer({vbNo});
        QVERIFY(s.RecipeServed());
        QVERIFY(s.RenameRecipes(QStringLiteral("Chili"), QStringLiteral("Stew")));
        // The whole stored name is replaced, blanks included, so the exact comparison with 'Stew'
        // finds it.
        QCOMPARE(count("SELECT COUNT(*) FROM GuestServed WHERE RecipeName = 'Stew'"), 1);
        // The rename used up the first row, so a second one is added for the removal to find.
        add(stored);
        QVERIFY(s.RemoveRecipes(QStringLiteral("Chili")));
        QCOMPARE(count("SELECT COUNT(*) FROM GuestServed WHERE TRIM(RecipeName) = 'Chili'"), 0);
        // The total also catches a leftover "chili " row, which the count before it would miss,
        // since a TRIM() result is compared by letter case.
        QCOMPARE(count("SELECT COUNT(*) FROM GuestServed"), 2);  // "Chili Verde" and "Stew" stay
    }

    // As with the categories, a label can differ from its method: RecipeServed reports itself as
    // "GuestServed.MealServed".
    void failuresReportAndAnswerFalse_data() {
        QTest::addColumn<int>("member");
        QTest::addColumn<QString>("label");
        QTest::newRow("WriteNew") << 0 << "GuestServed.WriteNew";
        QTest::newRow("RecipeServed") << 1 << "GuestServed.MealServed";
        QTest::newRow("RemoveRecipes") << 2 << "GuestServed.RemoveRecipes";
        QTest::newRow("RenameRecipes") << 3 << "GuestServed.RenameRecipes";
        QTest::newRow("Guest.WriteNew") << 4 << "Guest.WriteNew";
    }
    void failuresReportAndAnswerFalse() {
        QFETCH(int, member);
        QFETCH(QString, label);
        TestEnv env;
        // Both tables go, so one setup makes any of the five calls fail.
        breakTable(QStringLiteral("GuestServed"));
        breakTable(QStringLiteral("Guests"));
        clsGuestServed s;
        clsGuest g;
        // Starts as true, so only a call that really answers false can pass the check after the
        // switch.
        bool ok = true;
        switch (member) {
        case 0: ok = s.WriteNew(); break;
        // On a failure this gives the same false as "not served yet", so the message box is the
        // only sign that the lookup did not work.
        case 1: ok = s.RecipeServed(); break;
        case 2: ok = s.RemoveRecipes(QStringLiteral("Soup")); break;
        case 3: ok = s.RenameRecipes(QStringLiteral("Soup"), QStringLiteral("Broth")); break;
        default: ok = g.WriteNew(); break;
        }
        QVERIFY(!ok);
        const auto boxes = env.boxes();
        QCOMPARE(boxes.size(), 1);
        QVERIFY(boxes[0].text.endsWith(QStringLiteral("(Occurred in ") + label + ")"));
    }

    void dbDeleteRemovesTheCurrentRow() {
        TestEnv env;
        db().Execute(ado::Write::Import, QStringLiteral("INSERT INTO GuestServed (GuestName, RecipeName) VALUES ('Ann', 'Soup'), ('Bob', 'Pie')"));
        clsGuestServed s;
        // Opened for writing with an optimistic lock, unlike the read-only record sets elsewhere,
        // because the current row is to be deleted through it.
        s.OpenDB(ado::Write::Command, QStringLiteral("SELECT * FROM GuestServed WHERE GuestName = ?"), ado::adOpenKeyset, ado::adLockOptimistic,
                 {QStringLiteral("Bob")});
        QCOMPARE(s.RecipeName(), QStringLiteral("Pie"));
        // dbDelete answers false even though the row goes, so its result says nothing about
        // success; the count after closing does.
        QVERIFY(!s.dbDelete());
        s.CloseDB();
        QCOMPARE(count("SELECT COUNT(*) FROM GuestServed"), 1);
        QVERIFY(!s.dbDelete());  // nothing open: ignored
        QVERIFY(env.boxes().isEmpty());
    }

    void saveRecipeGuestsAddsOneRowPerTickedGuest() {
        TestEnv env;
        clsMeal meal;
        QVERIFY(meal.SaveRecipeGuests(QStringLiteral("Mom's Soup"), {"Ann", "Cy", "Ed"}));
        QCOMPARE(count("SELECT COUNT(*) FROM GuestServed WHERE RecipeName = 'Mom''s Soup'"), 3);
        QCOMPARE(count("SELECT COUNT(*) FROM GuestServed WHERE GuestName IN ('Ann','Cy','Ed')"), 3);
        // An empty guest list is a success that writes nothing, so the count stays at the three
        // rows of the first call.
        QVERIFY(meal.SaveRecipeGuests(QStringLiteral("Pie"), {}));
        QCOMPARE(count("SELECT COUNT(*) FROM GuestServed"), 3);
    }
};

// Special items are kept as named groups of rows, each with a whole-number quantity and the ID of
// a comment, or 0 for none. The tests follow a quantity from its typed text into the row, then
// check that saving and removing keep to one group.
class TestMealItemRecords : public QObject {
    Q_OBJECT
private slots:
    // A half goes to the even neighbour: 2.5 gives 2 and 3.5 gives 4. 40000 is past the 16-bit
    // limit of 32767 but fits; 3000000000 is past the 32-bit limit of 2147483647 and must throw,
    // as must text without a number. The stored value is not read in the rows that fail.
    void storedQuantity_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("stored");
        QTest::addColumn<bool>("fails");
        QTest::newRow("2.5") << "2.5" << 2 << false;
        QTest::newRow("3.5") << "3.5" << 4 << false;
        QTest::newRow("-2") << "-2" << -2 << false;
        QTest::newRow("beyond 16 bits") << "40000" << 40000 << false;
        QTest::newRow("beyond 32 bits") << "3000000000" << 0 << true;
        QTest::newRow("no number") << "abc" << 0 << true;
    }
    void storedQuantity() {
        QFETCH(QString, text);
        QFETCH(int, stored);
        QFETCH(bool, fails);
        if (fails) {
            QVERIFY_THROWS_EXCEPTION(std::exception, clsMealItem::StoredQuantity(text));
        } else {
            QCOMPARE(clsMealItem::StoredQuantity(text), stored);
        }
    }

    void saveListWithCommentAndReplace() {
        TestEnv env;
        clsMealItem items;
        QVERIFY(!items.Exists(QStringLiteral("Lunch box")));
        // The comment becomes a single row in Comments, and the item rows carry its ID. The comma
        // inside the second name must not split it into two items.
        QVERIFY(items.SaveList(QStringLiteral("Lunch box"), {{"Apple", "2.5"}, {"Cheese, Cheddar", "3.5"}},
                               QStringLiteral("for Monday"), false));
        QVERIFY(items.Exists(QStringLiteral("LUNCH BOX")));
        // Read as a 64-bit number, not through count(), because a comment ID may be larger than an
        // int can hold.
        const qint64 commentId = db().Scalar(QStringLiteral("SELECT ID FROM Comments")).toLongLong();
        QVERIFY(commentId > 0);
        items.OpenDB(QStringLiteral("SELECT * FROM MealItems ORDER BY rowid"), ado::adOpenKeyset, ado::adLockReadOnly);
        QCOMPARE(items.RecordCount(), 2L);
        QCOMPARE(items.ItemName(), QStringLiteral("Apple"));
        QCOMPARE(items.ItemQuantity(), 2);
        QCOMPARE(items.ItemListName(), QStringLiteral("Lunch box"));
        QCOMPARE(items.ItemComments(), commentId);
        items.MoveNext();
        QCOMPARE(items.ItemQuantity(), 4);
        items.CloseDB();

        // The replace drops the old rows; without a comment the rows carry 0.
        QVERIFY(items.SaveList(QStringLiteral("Lunch box"), {{"Pear", "1"}}, QString(), true));
        QCOMPARE(count("SELECT COUNT(*) FROM MealItems"), 1);
        QCOMPARE(count("SELECT MealItemComments FROM MealItems WHERE MealItemName = 'Pear'"), 0);
        // Replacing the group does not touch Comments: the one row left there is the comment of
        // the first save.
        QCOMPARE(count("SELECT COUNT(*) FROM Comments"), 1);
    }

    // A failing row leaves the old group, and writes no comment.
    void failedReplaceKeepsTheOldRows() {
        TestEnv env;
        clsMealItem items;
        QVERIFY(items.SaveList(QStringLiteral("G"), {{"Apple", "1"}}, QString(), false));
        // Pear is valid and Plum's quantity is too large, so the failure comes from the second row
        // of the new list. Apple must still be there and Pear must not. The first save had no
        // comment, so a row in Comments could only come from this failed one.
        QVERIFY(!items.SaveList(QStringLiteral("G"), {{"Pear", "1"}, {"Plum", "99999999999"}}, QStringLiteral("c"), true));
        QCOMPARE(count("SELECT COUNT(*) FROM MealItems WHERE MealItemName = 'Apple'"), 1);
        QCOMPARE(count("SELECT COUNT(*) FROM MealItems"), 1);
        QCOMPARE(count("SELECT COUNT(*) FROM Comments"), 0);
        const auto boxes = env.boxes();
        QCOMPARE(boxes.size(), 1);
        QVERIFY(boxes[0].text.endsWith(QStringLiteral("(Occurred in MealItem.SaveList)")));
    }

    void removeItemKeepsToItsGroup() {
        TestEnv env;
        clsMealItem items;
        QVERIFY(items.SaveList(QStringLiteral("Other"), {{"Apple", "1"}}, QString(), false));
        QVERIFY(items.SaveList(QStringLiteral("Mine"), {{"Apple", "1"}, {"Apple", "2"}}, QString(), false));
        // No group is called "New", so nothing is removed and the answer is false, although other
        // groups do hold an Apple.
        QVERIFY(!items.RemoveItem(QStringLiteral("New"), QStringLiteral("Apple")));
        QCOMPARE(count("SELECT COUNT(*) FROM MealItems"), 3);
        // Removes one row per call even when the item is listed twice: Mine goes from two Apples
        // to one. The name matches in any letter case, and the Apple in Other stays.
        QVERIFY(items.RemoveItem(QStringLiteral("Mine"), QStringLiteral("apple")));
        QCOMPARE(count("SELECT COUNT(*) FROM MealItems WHERE MealItemListName = 'Mine'"), 1);
        QCOMPARE(count("SELECT COUNT(*) FROM MealItems WHERE MealItemListName = 'Other'"), 1);
        // Clears what is left of Mine, so the one remaining row is the Apple in Other.
        QVERIFY(items.ClearList(QStringLiteral("Mine")));
        QCOMPARE(count("SELECT COUNT(*) FROM MealItems"), 1);
    }

    // AddItem writes the fields set beforehand. 70000 needs more than 16 bits and 5000000000 more
    // than 32, so a narrower type anywhere on the way would change the value and the count would
    // be 0.
    void addItemWritesTheStagedRow() {
        TestEnv env;
        clsMealItem items;
        items.setItemListName(QStringLiteral("G"));
        items.setItemName(QStringLiteral("Mom's Bread"));
        items.setItemQuantity(70000);
        items.setItemComments(5000000000LL);
        QVERIFY(items.AddItem());
        QCOMPARE(count("SELECT COUNT(*) FROM MealItems WHERE MealItemName = 'Mom''s Bread' AND MealItemQuantity = 70000 "
                       "AND MealItemComments = 5000000000"),
                 1);
    }
};

// AddComment returns the ID of the row it wrote, which other records store as their link to the
// comment, so the ID must come back at full width.
class TestCommentsRecord : public QObject {
    Q_OBJECT
private slots:
    void addCommentGivesA64BitId() {
        TestEnv env;
        // Seeding a high ID makes the next one 40001, past the 16-bit limit, without having to
        // write thousands of rows.
        db().Execute(ado::Write::Import, QStringLiteral("INSERT INTO Comments (ID, Comment) VALUES (40000, 'old')"));
        clsComments c;
        c.setComment(QStringLiteral("Twice"));
        QCOMPARE(c.AddComment(), 40001LL);
        // The staged text stays after a call, so a second call needs no new setComment.
        QCOMPARE(c.AddComment(), 40002LL);  // the same text again is a second row
        // The same step past 32 bits: the next ID is 5000000001, which an int would cut short.
        db().Execute(ado::Write::Import, QStringLiteral("INSERT INTO Comments (ID, Comment) VALUES (5000000000, 'big')"));
        QCOMPARE(c.AddComment(), 5000000001LL);
        c.OpenDB(QStringLiteral("SELECT * FROM Comments WHERE ID = 40001"), ado::adOpenKeyset, ado::adLockReadOnly);
        QCOMPARE(c.Comment(), QStringLiteral("Twice"));
    }

    void failureAnswersZero() {
        TestEnv env;
        breakTable(QStringLiteral("Comments"));
        clsComments c;
        c.setComment(QStringLiteral("x"));
        // A failure answers 0, the same value item rows carry for "no comment".
        QCOMPARE(c.AddComment(), 0LL);
        // value(0) gives an empty box if none was shown, so a missing message fails this check
        // instead of reading past the end of the list.
        QVERIFY(env.boxes().value(0).text.endsWith(QStringLiteral("(Occurred in Comment.AddComment)")));
    }
};

class TestNutritionRecord : public QObject {
    Q_OBJECT
private slots:
    // The lookup takes the whole name: "Mom's Bread" is found once, while "Bread" alone finds
    // nothing. The record set is closed between the two so that the same object can be opened
    // again.
    void countsAFood() {
        TestEnv env;
        db().Execute(ado::Write::Import, QStringLiteral("INSERT INTO Nutrition (Item) VALUES ('Mom''s Bread')"));
        clsNutrition n;
        n.OpenDB(QStringLiteral("SELECT * FROM Nutrition WHERE [Item] = ?"), ado::adOpenKeyset, ado::adLockReadOnly,
                 {QStringLiteral("Mom's Bread")});
        QCOMPARE(n.RecordCount(), 1L);
        n.CloseDB();
        n.OpenDB(QStringLiteral("SELECT * FROM Nutrition WHERE [Item] = ?"), ado::adOpenKeyset, ado::adLockReadOnly,
                 {QStringLiteral("Bread")});
        QCOMPARE(n.RecordCount(), 0L);
    }
};

// Each test class needs its own registration here. The moc file is included after the classes
// because they are declared in this source file and its generated code needs their full
// definitions.
PANTROVA_TEST(TestMealCategoryRecord)
PANTROVA_TEST(TestGuestRecords)
PANTROVA_TEST(TestMealItemRecords)
PANTROVA_TEST(TestCommentsRecord)
PANTROVA_TEST(TestNutritionRecord)
#include "tst_mealrecords.moc"
