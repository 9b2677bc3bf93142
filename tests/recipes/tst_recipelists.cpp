/*
 * Runs recipes through the shopping list code and checks what is left in the database and in the
 * message boxes. A test first builds a TestEnv, then adds recipes through the fixture, and only
 * then creates clsRecipies and calls it or GenerateList. Results are read back from the Recipie,
 * History and ShopList tables. The boxes held by the TestEnv tell a success notice from an error
 * report, so their number matters as much as their text.
 */
#include "lists/clsShopList.h"
#include "lists/modShopListFill.h"
#include "platform/base/vb.h"
#include "tests/support/recipefixture.h"
#include "recipes/clsRecipies.h"
#include "tests/support/testenv.h"
#include "tests/support/testregistry.h"

#include <QTest>

using fixture::Recipe;

// Qt Test runs the private slots as tests and feeds a slot from the one with the same name plus
// "_data". addStew stands outside the slots so that it is not run as a test.
class TestRecipeLists : public QObject {
    Q_OBJECT

    static void addStew(const QVariant& timesUsed = 0) {
        Recipe stew{QStringLiteral("Mom's Stew")};
        stew.style = QStringLiteral("Soups, Winter");
        // The parts are quantity, measure, name and an optional note. The empty third line checks
        // that a gap is skipped without ending the walk. "butter, for" loses its last word on the
        // way to the list.
        stew.ingredients = QStringList{"      1%%lb%%beef%%cubed", "      2%%c%%water", "", "      1%%tsp%%butter, for"};
        stew.timesUsed = timesUsed;
        fixture::addRecipe(stew);
    }

private slots:
    void generateList() {
        TestEnv env;
        addStew();
        clsRecipies rec;
        const QString title = QStringLiteral("Mom's Stew");
        QString list = QStringLiteral("Weekly");
        modShopListFill::GenerateList(title, list);
        QCOMPARE(list, QStringLiteral("Weekly"));

        const auto boxes = env.boxes();
        // A failed QCOMPARE leaves the test function, so checking the size first protects the
        // index below.
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(boxes[0].text, QStringLiteral("The Recipe ,Mom's Stew, was added to the List, Weekly."));
        QCOMPARE(boxes[0].title, QStringLiteral("List Add"));
        QCOMPARE(boxes[0].icon(), int(vbExclamation));
        QCOMPARE(boxes[0].buttons(), int(vbOKOnly));

        QCOMPARE(fixture::recipeField(title, "TimesUsed").toInt(), 1);
        // count() returns the number the query selects, here the use count itself. "Soups, Winter"
        // must give two History rows, with the blank after the comma dropped from the second name.
        QCOMPARE(fixture::count("SELECT TimesUsed FROM History WHERE Category = 'Soups'"), 1);
        QCOMPARE(fixture::count("SELECT TimesUsed FROM History WHERE Category = 'Winter'"), 1);
        QCOMPARE(fixture::count("SELECT COUNT(*) FROM History"), 2);

        ado::Recordset rs;
        // Sorting by ID fixes the row order, which the comparison with the item list relies on.
        rs.Open(QStringLiteral("SELECT * FROM ShopList ORDER BY ID"), env.cn(), ado::adOpenForwardOnly,
                ado::adLockReadOnly);
        QStringList items;
        for (; !rs.isEOF(); rs.MoveNext()) {
            // The stew's quantities are padded with blanks on the left; trimming keeps the
            // expected values free of that padding.
            items << rs.Text("ItemName") + QLatin1Char('|') + vb::Trim(rs.Text("ItemQuantity")) + QLatin1Char('|') +
                         rs.Text("ItemSize");
            QCOMPARE(rs.Text("Name"), QStringLiteral("Weekly"));
            QCOMPARE(rs.Text("Store"), QStringLiteral("Any"));
            QCOMPARE(rs.Text("ItemManufacturer"), QStringLiteral("Any"));
            QCOMPARE(rs.Text("ItemStyle"), title);
            QCOMPARE(rs.Bool("IsCurrent"), true);
            QCOMPARE(rs.Bool("Coupon"), false);
            QCOMPARE(rs.Text("Recurring"), QStringLiteral(" "));
        }
        // An item is a name: stored without the blank at its end.
        QCOMPARE(items, (QStringList{"beef|1|lb", "water|2|c", "butter,|1|tsp"}));
    }

    // The list name is passed as a variable because GenerateList writes back to it: a name that
    // reads as a date becomes the long form, while "Weekly" stays as it is.
    void dateListNameIsWrittenOut() {
        TestEnv env;
        addStew();
        clsRecipies rec;
        QString list = QStringLiteral("2004-01-05");
        modShopListFill::GenerateList(QStringLiteral("Mom's Stew"), list);
        QCOMPARE(list, QStringLiteral("Monday, Jan 5 2004"));
        // value(0) gives a default entry when there is no box, so the comparison fails instead of
        // indexing an empty list.
        QCOMPARE(env.boxes().value(0).text,
                 QStringLiteral("The Recipe ,Mom's Stew, was added to the List, Monday, Jan 5 2004."));
    }

    void emptyUseCountStaysEmpty() {
        TestEnv env;
        // A null variant replaces the default of 0. GenerateList leaves such a count Null, while
        // UpdateTimesUsed takes it as 0 and stores 1.
        addStew(QVariant());
        clsRecipies rec;
        QString list = QStringLiteral("Weekly");
        modShopListFill::GenerateList(QStringLiteral("Mom's Stew"), list);
        QVERIFY(fixture::recipeField("Mom's Stew", "TimesUsed").isNull());
        rec.UpdateTimesUsed(QStringLiteral("Mom's Stew"));
        QCOMPARE(fixture::recipeField("Mom's Stew", "TimesUsed").toInt(), 1);
    }

    void missingRecipeAddsNothing() {
        TestEnv env;
        clsRecipies rec;
        QString list = QStringLiteral("Weekly");
        modShopListFill::GenerateList(QStringLiteral("Nothing"), list);
        const auto boxes = env.boxes();
        QCOMPARE(boxes.size(), 1);
        QVERIFY(boxes[0].text.endsWith(QStringLiteral(" (Occurred in Recipe.GenerateList)")));
        QCOMPARE(fixture::count("SELECT COUNT(*) FROM History"), 0);
        QCOMPARE(fixture::count("SELECT COUNT(*) FROM ShopList"), 0);
    }

    void shortLineStopsTheWalk() {
        TestEnv env;
        Recipe r{QStringLiteral("Broken")};
        // The second line has two parts and so no item name. The rice row written before it stays
        // in ShopList, but the use count is not raised.
        r.ingredients = QStringList{"1%%c%%rice", "2%%cups"};
        fixture::addRecipe(r);
        clsRecipies rec;
        QString list = QStringLiteral("Weekly");
        modShopListFill::GenerateList(QStringLiteral("Broken"), list);
        const auto boxes = env.boxes();
        QCOMPARE(boxes.size(), 1);  // the error report, no "List Add"
        QVERIFY(boxes[0].text.endsWith(QStringLiteral(" (Occurred in Recipe.GenerateList)")));
        QCOMPARE(fixture::recipeField("Broken", "TimesUsed").toInt(), 0);
        QCOMPARE(fixture::count("SELECT COUNT(*) FROM ShopList WHERE ItemName = 'rice'"), 1);
    }

    void listItemName_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("expected");
        // Only a lower-case "for" in the last three characters is cut, whether or not it is a word
        // of its own; the blank before it stays.
        QTest::newRow("ends in for") << "butter, for" << "butter, ";
        QTest::newRow("capital For") << "butter, For" << "butter, For";
        QTest::newRow("for and a blank") << "butter, for " << "butter, for ";
        QTest::newRow("only for") << "for" << "";
        QTest::newRow("word ending in for") << "thermofor" << "thermo";
        QTest::newRow("short item") << "or" << "or";
        QTest::newRow("plain") << "flour" << "flour";
    }
    void listItemName() {
        QFETCH(QString, item);
        QFETCH(QString, expected);
        QCOMPARE(clsRecipies::ListItemName(item), expected);
    }

    void useCounts() {
        // Titles match without regard to case, so "Twin" and "twin" count as one title with uses 4
        // and 2. GetUses gives 2, and the update turns the first row's 4 into 5.
        TestEnv env;
        Recipe a{QStringLiteral("Twin")};
        a.timesUsed = 4;
        fixture::addRecipe(a);
        Recipe b{QStringLiteral("twin")};
        b.timesUsed = 2;
        fixture::addRecipe(b);
        Recipe big{QStringLiteral("Popular")};
        big.timesUsed = 40000;  // beyond the old 16-bit range
        fixture::addRecipe(big);
        clsRecipies rec;
        QCOMPARE(rec.GetUses(QStringLiteral("TWIN")), 2);  // the smallest of one title
        rec.UpdateTimesUsed(QStringLiteral("Twin"));      // only the first is counted
        QCOMPARE(fixture::count("SELECT TimesUsed FROM Recipie WHERE ID = 1"), 5);
        QCOMPARE(fixture::count("SELECT TimesUsed FROM Recipie WHERE ID = 2"), 2);
        QCOMPARE(rec.GetUses(QStringLiteral("Popular")), 40000);
        rec.UpdateTimesUsed(QStringLiteral("Popular"));
        QCOMPARE(rec.GetUses(QStringLiteral("Popular")), 40001);
        rec.ClearUses(QStringLiteral("Popular"));
        QCOMPARE(rec.GetUses(QStringLiteral("Popular")), 0);
        rec.UpdateTimesUsed(QStringLiteral("Nobody"));
        rec.ClearUses(QStringLiteral("Nobody"));
        // This check has to come before the next call: updating or clearing an unknown title is
        // silent, but GetUses reports it and returns 0.
        QVERIFY(env.boxes().isEmpty());

        QCOMPARE(rec.GetUses(QStringLiteral("Nobody")), 0);
        QCOMPARE(env.boxes().size(), 1);
        QVERIFY(env.boxes()[0].text.endsWith(QStringLiteral(" (Occurred in Recipe.GetUses)")));
    }

    void clearedCountRisesAgain() {
        TestEnv env;
        addStew(7);
        clsRecipies rec;
        // ClearUses has to store 0 and not Null, because GenerateList would leave a Null count
        // alone; here 7 becomes 0 and then 1.
        rec.ClearUses(QStringLiteral("Mom's Stew"));
        QString list = QStringLiteral("Weekly");
        modShopListFill::GenerateList(QStringLiteral("Mom's Stew"), list);
        QCOMPARE(fixture::recipeField("Mom's Stew", "TimesUsed").toInt(), 1);
    }

    void categoryCount() {
        TestEnv env;
        for (const auto& [t, s] : QList<std::pair<const char*, const char*>>{
                 {"A", "Pies"}, {"B", "Apple Pies, Tarts"}, {"C", "Cakes"}, {"D", "50%_Off"}, {"E", "50 Off"}}) {
            Recipe r{QString::fromLatin1(t)};
            r.style = QString::fromLatin1(s);
            fixture::addRecipe(r);
        }
        clsRecipies rec;
        QCOMPARE(rec.CategoryCount(QStringLiteral("Pies")), 2);  // contained in "Apple Pies" too
        QCOMPARE(rec.CategoryCount(QStringLiteral("cakes")), 1);
        QCOMPARE(rec.CategoryCount(QStringLiteral("Soups")), 0);
        // Read as LIKE wildcards, % and _ would let this name match "50 Off" as well and give 2.
        // The result 1 shows that they are compared as plain characters.
        QCOMPARE(rec.CategoryCount(QStringLiteral("50%_Off")), 1);
    }
};
// The .moc include that follows is needed because a Q_OBJECT class declared in a .cpp file gets
// its meta-object code from there.
PANTROVA_TEST(TestRecipeLists)
#include "tst_recipelists.moc"
