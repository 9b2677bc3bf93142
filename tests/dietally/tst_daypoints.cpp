/*
 * Checks how DayTotals turns a day's stored foods into points per meal, a status for each meal and
 * the points still available. Both tests create QPItems.mdb in a fresh folder before OpenDatabases
 * is called on it, and close the databases at the end. The data-driven test stores the DailyInfo
 * row first, because each food row carries that row's ID.
 */
#include "dietally/modGlobals.h"
#include "dietally/modStartup.h"
#include "platform/data/ado.h"
#include "platform/data/database.h"
#include "tests/support/testenv.h"
#include "tests/support/testregistry.h"

#include <QTest>

using namespace dietally;

using Foods = QList<QPair<QString, int>>;  // meal, calories (fat and fibre 0: calories / 50 points)
// QFETCH and this macro would split the bare type at the comma between its template arguments, so
// both need the alias.
Q_DECLARE_METATYPE(Foods)

class TestDietallyDayPoints : public QObject {
    Q_OBJECT
private slots:
    void dayTotals_data() {
        QTest::addColumn<Foods>("foods");
        QTest::addColumn<int>("available");
        QTest::addColumn<QList<int>>("used");
        // Both lists run breakfast, lunch, dinner, snack. In the first row 20 + 3 - (4 + 3) leaves
        // 16, and breakfast at 4 of 5 is close.
        QTest::addColumn<QList<int>>("status");
        // Budget 20 (breakfast 5, lunch 6, dinner 7, snack 2), activity credit 3.
        QTest::newRow("4 at breakfast, 3 at dinner")
            << Foods{{"Breakfast", 200}, {"Dinner", 150}} << 16 << QList<int>{4, 0, 3, 0}
            << QList<int>{StatusClose, StatusNone, StatusOK, StatusNone};
        // Brunch is none of the four meals, so its 10 points count nowhere: 20 + 3 - (2 + 20 + 3)
        // = -2. The available points may go below zero.
        QTest::newRow("exact snack, over the day")
            << Foods{{"Snack", 100}, {"Lunch", 1000}, {"Dinner", 150}, {"Brunch", 500}} << -2
            << QList<int>{0, 20, 3, 2} << QList<int>{StatusNone, StatusOver, StatusOK, StatusExact};
    }
    void dayTotals() {
        QFETCH(Foods, foods);
        QFETCH(int, available);
        QFETCH(QList<int>, used);
        QFETCH(QList<int>, status);
        TestEnv env;
        QVERIFY(Database::CreateFromSql(env.folder() + "/QPItems.mdb", Database::QpItemsSql()));
        QVERIFY(OpenDatabases(env.folder()));
        cnItems().Execute(ado::Write::Import, "INSERT INTO DailyInfo (InfoDate, DailyTotal, BreakfastPoints, LunchPoints, DinnerPoints, "
                          "SnackPoints, ActivityCredit) VALUES ('2026-03-02', 20, 5, 6, 7, 2, 3)");
        const qint64 id = cnItems().LastInsertId();
        // Fibre is stored as NULL, so the expected points hold only if a missing value counts as
        // none.
        for (const auto& [meal, calories] : foods)
            cnItems().Execute(ado::Write::Import, "INSERT INTO ItemData (ItemName, DailyInfoID, DailyMeal, ItemCalories, ItemFat, ItemFiber) "
                              "VALUES ('Food', ?, ?, ?, 0, NULL)",
                              {id, meal, calories});
        const DayPoints day = DayTotals("2026-03-02");
        QVERIFY(day.found);
        QCOMPARE(day.total, 20);
        QCOMPARE(day.credit, 3);
        QCOMPARE(day.available, available);
        for (int m = 0; m < 4; ++m) {
            QCOMPARE(day.used[m], used[m]);
            QCOMPARE(day.status[m], status[m]);
        }
        CloseDatabases();
    }

    void aDateWithoutBudgetRowShowsInitialValues() {
        TestEnv env;
        QVERIFY(Database::CreateFromSql(env.folder() + "/QPItems.mdb", Database::QpItemsSql()));
        QVERIFY(OpenDatabases(env.folder()));
        const DayPoints day = DayTotals("2026-03-02");
        QVERIFY(!day.found);
        QCOMPARE(day.available, 0);
        for (int m = 0; m < 4; ++m) QCOMPARE(day.status[m], int(StatusNone));
        CloseDatabases();
    }
};
PANTROVA_TEST(TestDietallyDayPoints)
#include "tst_daypoints.moc"
