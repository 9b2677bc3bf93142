/*
 * Exercises the diary's operations against real database files: checking and storing a food,
 * removing a day, reading and writing budgets, and copying foods to the meal plan. Most tests
 * start from the Diary fixture, which opens both databases with one budgeted day, then call an
 * operation and read the tables back by SQL. Failures are provoked with missing rows or with
 * SQLite triggers, and the tests then look at what was left in the tables or which message boxes
 * were recorded. The last test needs no database and checks only the step lists of the closing
 * animation.
 */
#include "dietally/modDiary.h"
#include "dietally/modFormAddOns.h"
#include "dietally/modGlobals.h"
#include "dietally/modStartup.h"
#include "platform/data/ado.h"
#include "platform/data/database.h"
#include "tests/support/testenv.h"
#include "tests/support/testregistry.h"

#include <QTest>
#include <memory>

using namespace dietally;

namespace {
// A program folder with both databases open, a few foods and one day: budget 20 (breakfast 5,
// lunch 6, dinner 7, snack 2), activity credit 3.
struct Diary {
    TestEnv env;
    qint64 day = 0;
    // The foods go in through the environment before OpenDatabases, and QPItems.mdb has to exist
    // in the folder by then. The day's row comes last because it is written through the opened
    // diary connection.
    Diary() {
        // Pie's four fats add up to 6.25 + 2.5 + 1 + 0.5 = 10.25, a sum that shows whether
        // rounding took place. Broth has one NULL fat among zeros, which separates an unknown sum
        // from a sum of 0.
        env.exec("INSERT INTO Nutrition (Item, Calories, Total_Fat, saturated_fat, Monounsqaturated_fat, "
                 "Polyunsaturated_Fat, Dietary_fibre) VALUES "
                 "('Pie', 250, 6.25, 2.5, 1, 0.5, 4), ('Baker''s Roll', 175, 0, 0, 0, 0, 0), "
                 "('Broth', 40, NULL, 0, 0, 0, 3)");
        QVERIFY(Database::CreateFromSql(env.folder() + "/QPItems.mdb", Database::QpItemsSql()));
        QVERIFY(OpenDatabases(env.folder()));
        cnItems().Execute(ado::Write::Import, "INSERT INTO DailyInfo (InfoDate, DailyTotal, BreakfastPoints, LunchPoints, DinnerPoints, "
                          "SnackPoints, ActivityCredit) VALUES ('2026-03-02', 20, 5, 6, 7, 2, 3)");
        // Must be read before another insert on this connection, since it gives the ID of the
        // latest one.
        day = cnItems().LastInsertId();
    }
    // A failed QVERIFY or QCOMPARE returns from the test at once, so closing belongs in the
    // destructor. Its body runs before env is destroyed, so the databases are closed while the
    // environment still exists.
    ~Diary() { CloseDatabases(); }
    // A stored food of 5 points (250 calories, 10 g fat, 4 g fibre).
    void storePie(const QString& meal, int times = 1) {
        for (int i = 0; i < times; ++i)
            cnItems().Execute(ado::Write::Import, "INSERT INTO ItemData (ItemName, DailyInfoID, DailyMeal, ItemCalories, ItemFat, ItemFiber) "
                              "VALUES ('Pie', ?, ?, 250, 10, 4)",
                              {day, meal});
    }
    // Counts the foods of all days, so a test can also see that nothing was stored or that another
    // day's food survived.
    long long items() { return cnItems().Scalar("SELECT COUNT(*) FROM ItemData").toLongLong(); }
};
}  // namespace

// Every data row of a test runs with its own fixture, so stored foods, triggers and recorded boxes
// don't carry over from one row to the next.
class TestDietallyDiary : public QObject {
    Q_OBJECT
private slots:
    // The check before a drop: within, over at each meal, equal points within, an unknown meal.
    void mealCheck_data() {
        QTest::addColumn<QString>("meal");
        QTest::addColumn<int>("pies");  // stored foods of 5 points at that meal
        // 7 means within budget, 3 to 6 mean over at breakfast, lunch, dinner and snack in that
        // order, and -1 means the meal is unknown.
        QTest::addColumn<int>("code");
        QTest::newRow("first food of a meal") << "Lunch" << 0 << 7;
        // One stored pie is 5 points against a breakfast budget of 5. The result is still 7
        // although the pie being checked would bring it to 10, so the check weighs only what is
        // already stored.
        QTest::newRow("breakfast exactly full") << "Breakfast" << 1 << 7;
        QTest::newRow("breakfast over") << "Breakfast" << 2 << 3;
        // Two pies make 10 points, above lunch's 6 and dinner's 7. For the snack one pie is
        // enough, 5 against 2.
        QTest::newRow("lunch over") << "Lunch" << 2 << 4;
        QTest::newRow("dinner over") << "Dinner" << 2 << 5;
        QTest::newRow("snack over") << "Snack" << 1 << 6;
        QTest::newRow("no such meal") << "Brunch" << 0 << -1;
    }
    void mealCheck() {
        QFETCH(QString, meal);
        QFETCH(int, pies);
        QFETCH(int, code);
        Diary d;
        d.storePie(meal, pies);
        // Starts as true so that the test passes only if the call itself clears it.
        bool failed = true;
        // With false as the fourth argument the call only checks, which is why the item count
        // below must still equal the number of pies. An unknown meal is an ordinary answer here:
        // no failure flag and no message box.
        QCOMPARE(UpdatePointTotals("2026-03-02", "Pie", meal, false, nullptr, &failed), code);
        QVERIFY(!failed);
        QCOMPARE(d.items(), pies);
        QCOMPARE(d.env.boxes().size(), 0);
    }

    // Storing takes the nutrient values as they stand, fat the four fats' sum unrounded, an
    // apostrophe kept; an empty fat stores an empty sum.
    void store_data() {
        QTest::addColumn<QString>("food");
        QTest::addColumn<QVariant>("calories");
        QTest::addColumn<QVariant>("fat");
        QTest::addColumn<QVariant>("fibre");
        QTest::newRow("fats summed unrounded") << "Pie" << QVariant(250.0) << QVariant(10.25) << QVariant(4.0);
        QTest::newRow("apostrophe") << "Baker's Roll" << QVariant(175.0) << QVariant(0.0) << QVariant(0.0);
        // In SQL a sum with a NULL term is NULL, so the expected fat is an invalid QVariant rather
        // than 0.
        QTest::newRow("an empty fat") << "Broth" << QVariant(40.0) << QVariant() << QVariant(3.0);
    }
    void store() {
        QFETCH(QString, food);
        QFETCH(QVariant, calories);
        QFETCH(QVariant, fat);
        QFETCH(QVariant, fibre);
        Diary d;
        qint64 id = 0;
        bool failed = true;
        // A successful store returns 0, not one of the check's codes, and hands back the new row's
        // ID through the pointer. The row is then looked up by that ID.
        QCOMPARE(UpdatePointTotals("2026-03-02", food, "Dinner", true, &id, &failed), 0);
        QVERIFY(!failed);
        ado::Recordset rs;
        rs.Open("SELECT * FROM ItemData WHERE ID = ?", cnItems(), ado::adOpenForwardOnly, ado::adLockReadOnly, -1, {id});
        QVERIFY(!rs.isEOF());
        QCOMPARE(rs.Text("ItemName"), food);
        QCOMPARE(rs.Text("DailyMeal"), QStringLiteral("Dinner"));
        QCOMPARE(rs.Long("DailyInfoID"), d.day);
        QCOMPARE(rs.Fields("ItemCalories").toDouble(), calories.toDouble());
        QCOMPARE(rs.IsNull("ItemFat"), !fat.isValid());
        if (fat.isValid()) QCOMPARE(rs.Fields("ItemFat").toDouble(), fat.toDouble());
        QCOMPARE(rs.Fields("ItemFiber").toDouble(), fibre.toDouble());
        // A newly stored food starts as not yet copied to the meal plan; the copy sets this field
        // to 1.
        QCOMPARE(rs.Long("ItemPVSynch"), 0);
    }

    // A check or store that fails reports under its place and stores nothing.
    void failures_data() {
        QTest::addColumn<QString>("day");
        QTest::addColumn<QString>("food");
        QTest::addColumn<bool>("add");
        QTest::addColumn<QString>("place");
        // The same missing day is reported under two places: the store adds [AddCheck], the plain
        // check does not.
        QTest::newRow("check, day without budget") << "2026-03-03" << "Pie" << false << "frmMain.UpdatePointTotals";
        QTest::newRow("store, day without budget") << "2026-03-03" << "Pie" << true
                                                   << "frmMain.UpdatePointTotals [AddCheck]";
        // The day exists here, so the failure comes from the food, which has no row in Nutrition.
        QTest::newRow("store, food gone") << "2026-03-02" << "Gone" << true << "frmMain.UpdatePointTotals [AddCheck]";
    }
    void failures() {
        QFETCH(QString, day);
        QFETCH(QString, food);
        QFETCH(bool, add);
        QFETCH(QString, place);
        Diary d;
        // Starts as false, the reverse of the passing tests, so the call has to set it.
        bool failed = false;
        UpdatePointTotals(day, food, "Lunch", add, nullptr, &failed);
        QVERIFY(failed);
        QCOMPARE(d.items(), 0);
        QCOMPARE(d.env.boxes().size(), 1);
        QCOMPARE(d.env.boxes().at(0).title, QStringLiteral("Error"));
        QVERIFY(d.env.boxes().at(0).text.endsWith(" (Occurred in " + place + ")"));
    }

    // Remove Date deletes the budget row with every food of the day, and only that day's.
    void removeDay() {
        Diary d;
        d.storePie("Lunch", 2);
        // A second day with one food of its own shows that the deletion goes by the day's ID.
        // Three foods are stored and one must remain.
        cnItems().Execute(ado::Write::Import, "INSERT INTO DailyInfo (InfoDate) VALUES ('2026-03-03')");
        const qint64 other = cnItems().LastInsertId();
        cnItems().Execute(ado::Write::Import, "INSERT INTO ItemData (ItemName, DailyInfoID, DailyMeal) VALUES ('Pie', ?, 'Lunch')", {other});
        QVERIFY(RemoveDay("2026-03-02"));
        QCOMPARE(d.items(), 1);
        QCOMPARE(cnItems().Scalar("SELECT COUNT(*) FROM DailyInfo").toInt(), 1);
        // The return value tells whether the day had a row, and a miss leaves the other day's row
        // alone.
        QVERIFY(!RemoveDay("2026-03-09"));  // no row: nothing to delete
        QCOMPARE(cnItems().Scalar("SELECT COUNT(*) FROM DailyInfo").toInt(), 1);
    }

    // Budgets: present days found, a run written whole, a day's row read back and changed.
    void budgets() {
        Diary d;
        // Only the fixture's day has a row, so the two dates around it drop out of the answer.
        QCOMPARE(PresentDays({"2026-03-01", "2026-03-02", "2026-03-03"}), QStringList{"2026-03-02"});
        const DayBudget b{35, 5, 10, 10, 10, 5};
        WriteBudgets({"2026-04-01", "2026-04-02"}, b);
        QCOMPARE(ReadBudget("2026-04-02"), std::optional<DayBudget>(b));
        // Changing a budget takes two steps: load the day's record, then pass it to UpdateBudget
        // with the new values. The second day keeps its 35, so the update reaches only the loaded
        // row.
        LoadedRecord day = LoadBudget("2026-04-01");
        QCOMPARE(UpdateBudget(day, DayBudget{40, 0, 1, 2, 3, 4}), LoadedRecord::Saved);
        QCOMPARE(ReadBudget("2026-04-01")->total, 40);
        QCOMPARE(ReadBudget("2026-04-02")->total, 35);
        QVERIFY(!ReadBudget("2026-05-01"));
        LoadedRecord none = LoadBudget("2026-05-01");
        QVERIFY(!none.isLoaded());
        // The one box expected next also shows that none of the earlier calls in this test raised
        // a message.
        QCOMPARE(UpdateBudget(none, b), LoadedRecord::Cancelled);  // a day with no row: told, nothing written
        QCOMPARE(d.env.boxes().size(), 1);
        QCOMPARE(d.env.boxes().at(0).title, QStringLiteral("Budget Not Found"));
        // A run with a failing day writes none of it.
        cnItems().Execute(ado::Write::Import, "CREATE TRIGGER refuse BEFORE INSERT ON DailyInfo WHEN NEW.InfoDate = '2026-06-02' "
                          "BEGIN SELECT RAISE(ABORT, 'refused'); END");
        // RAISE(ABORT) undoes only the failing statement, so 2026-06-01 would stay behind if the
        // days were written as separate commits. Its absence shows that the run stands or falls as
        // a whole.
        QVERIFY_THROWS_EXCEPTION(std::exception, WriteBudgets({"2026-06-01", "2026-06-02"}, b));
        QVERIFY(!ReadBudget("2026-06-01"));
        // IDs past 16 bits stay whole.
        cnItems().Execute(ado::Write::Import, "INSERT INTO ItemData (ID, ItemName, DailyInfoID, DailyMeal) VALUES (5000000000, 'Pie', ?, "
                          "'Lunch')",
                          {d.day});
        // 5000000000 doesn't fit in 32 bits either, so the ID has to travel as a 64-bit value. The
        // second call returns false because the row is already gone.
        QVERIFY(DeleteItemRow(5000000000LL));
        QVERIFY(!DeleteItemRow(5000000000LL));
    }

    // The copy: each food's Meal row and its mark (or deletion) commit together; a failure of
    // either leaves that food as it was.
    void copyToMealPlan_data() {
        QTest::addColumn<bool>("remove");
        QTest::addColumn<QString>("trigger");  // SQL run on the diary (empty: none)
        QTest::addColumn<QString>("mainTrigger");
        // Counts the foods whose copy went through. Below 2 it also means that the second Copy
        // must throw.
        QTest::addColumn<int>("copied");
        QTest::newRow("marked") << false << "" << "" << 2;
        QTest::newRow("deleted") << true << "" << "" << 2;
        // The refusal hits the diary side, when the second food is marked. Its Meal row must
        // disappear again, or two meals would be found instead of one.
        QTest::newRow("mark of the second fails")
            << false
            << "CREATE TRIGGER refuse BEFORE UPDATE ON ItemData WHEN NEW.DailyMeal = 'Dinner' BEGIN SELECT RAISE(ABORT, "
               "'refused'); END"
            << "" << 1;
        // The refusal hits the main database instead. The second food must then stay in the diary
        // although deletion was asked for.
        QTest::newRow("meal row of the second fails")
            << true << ""
            << "CREATE TRIGGER refuse BEFORE INSERT ON Meal WHEN NEW.Meal = 'Dinner' BEGIN SELECT RAISE(ABORT, "
               "'refused'); END"
            << 1;
    }
    void copyToMealPlan() {
        QFETCH(bool, remove);
        QFETCH(QString, trigger);
        QFETCH(QString, mainTrigger);
        QFETCH(int, copied);
        Diary d;
        // The Meal table is in the main database, so this trigger goes in through the environment,
        // while the one on ItemData uses the diary connection.
        if (!mainTrigger.isEmpty()) d.env.exec(mainTrigger);
        d.storePie("Lunch");
        const qint64 first = cnItems().LastInsertId();
        d.storePie("Dinner");
        const qint64 second = cnItems().LastInsertId();
        if (!trigger.isEmpty()) cnItems().Execute(ado::Write::Import, trigger);
        bool threw = false;
        try {
            // One object serves both foods, yet each Copy commits by itself, so the first food's
            // result outlives a failure of the second. The object is gone when the try block ends,
            // with or without an exception, before anything is checked.
            MealPlanCopy copy;
            copy.Copy(first, remove);
            copy.Copy(second, remove);
        } catch (const std::exception&) {
            threw = true;
        }
        QCOMPARE(threw, copied < 2);
        ado::Recordset meals;
        meals.Open("SELECT * FROM Meal ORDER BY ID", cnMain(), ado::adOpenForwardOnly, ado::adLockReadOnly);
        QCOMPARE(meals.RecordCount(), copied);
        // The recordset stands on the lowest ID, which is the lunch pie in every data row, so
        // these values hold even when the second copy failed.
        QCOMPARE(meals.Text("Name"), QStringLiteral("Point Manager"));
        QCOMPARE(meals.Text("Category"), QStringLiteral("None"));
        QCOMPARE(meals.Text("MainCourse"), QStringLiteral("Pie"));
        QCOMPARE(meals.Text("Meal"), QStringLiteral("Lunch"));
        QCOMPARE(meals.Text("Dates"), QStringLiteral("2026-03-02"));
        meals.Close();
        // The first is done either way; the second only when its copy went through.
        const auto state = [](qint64 id) { return cnItems().Scalar("SELECT ItemPVSynch FROM ItemData WHERE ID = ?", {id}); };
        QCOMPARE(state(first).isValid(), !remove);
        if (!remove) QCOMPARE(state(first).toInt(), 1);
        if (copied == 2) QCOMPARE(state(second).isValid(), !remove);
        else QCOMPARE(state(second).toInt(), 0);
        // Nothing stays attached.
        QVERIFY(!cnItems().Scalar("SELECT 1 FROM pragma_database_list WHERE name = 'plan'").isValid());
    }

    // The closing animation's steps, in twips.
    void shrinkSteps_data() {
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("heightSteps");
        QTest::addColumn<int>("lastHeight");  // before the jump to 30
        QTest::addColumn<int>("widthSteps");
        QTest::addColumn<int>("lastWidth");
        // Each step takes off 200: 1944 - 8 * 200 = 344. The width stops after a single step, at
        // 1800.
        QTest::newRow("folded in") << 1944 << 2000 << 8 << 344 << 1 << 1800;
        // 3324 - 15 * 200 = 324 and 5000 - 15 * 200 = 2000.
        QTest::newRow("folded out") << 3324 << 5000 << 15 << 324 << 15 << 2000;
        // At least one step is taken however small the form is, and the result isn't held at zero:
        // 3 - 200 = -197.
        QTest::newRow("tiny") << 3 << 3 << 1 << -197 << 1 << -197;
    }
    void shrinkSteps() {
        QFETCH(int, height);
        QFETCH(int, width);
        QFETCH(int, heightSteps);
        QFETCH(int, lastHeight);
        QFETCH(int, widthSteps);
        QFETCH(int, lastWidth);
        const modFormAddOns::ShrinkSteps s = modFormAddOns::ShrinkStepsOf(height, width);
        // The heights end with an extra entry for the jump to 30, so the last regular step is one
        // place before the end. The widths have no such entry.
        QCOMPARE(s.heights.size(), heightSteps + 1);
        QCOMPARE(s.heights.at(heightSteps - 1), lastHeight);
        QCOMPARE(s.heights.last(), 30);
        QCOMPARE(s.widths.size(), widthSteps);
        QCOMPARE(s.widths.last(), lastWidth);
    }
};
PANTROVA_TEST(TestDietallyDiary)
#include "tst_diary.moc"
