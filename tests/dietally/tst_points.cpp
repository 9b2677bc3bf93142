/*
 * Checks the points dietally gives a food, the column it reads total fat from, and the icon for a
 * meal's use of its points. Tests that need foods put them in the Nutrition table of a TestEnv
 * first and then open the diary's connections with Opened, because QPItemPoints reads through
 * those shared connections and is not handed one. Opened is declared after env wherever it is
 * used, so the connections close before env is destroyed.
 */
#include "dietally/modGlobals.h"
#include "dietally/modStartup.h"
#include "platform/data/ado.h"
#include "platform/data/database.h"
#include "tests/support/testenv.h"
#include "tests/support/testregistry.h"

#include <QFile>
#include <QLockFile>
#include <QProcess>
#include <QTest>

using namespace dietally;

namespace {

// The diary's connections on the test's program folder, closed again when the test ends.
struct Opened {
    // Makes the diary file only when the folder has none, so a test can open the same folder again
    // after changing the main database. The tests check ok before they rely on the connections.
    explicit Opened(TestEnv& env) {
        QString error;
        if (!QFile::exists(env.folder() + "/QPItems.mdb"))
            Database::CreateFromSql(env.folder() + "/QPItems.mdb", Database::QpItemsSql(), &error);
        ok = OpenDatabases(env.folder());
    }
    // Runs also when a failed check returns from the test early, so the next test does not meet
    // connections left open.
    ~Opened() { CloseDatabases(); }
    bool ok = false;
};

// An invalid QVariant stands for an empty field. The other two fats are fixed at 0, so the four
// add up to total plus saturated: 12 and 3 give 15.
void addFood(TestEnv& env, const QString& item, const QVariant& calories, const QVariant& total,
             const QVariant& saturated, const QVariant& fibre) {
    env.cn().Execute(ado::Write::Import, QStringLiteral("INSERT INTO Nutrition (Item, Calories, Total_Fat, saturated_fat, "
                                    "Monounsqaturated_fat, Polyunsaturated_Fat, Dietary_fibre) "
                                    "VALUES (?, ?, ?, ?, 0, 0, ?)"),
                     {item, calories, total, saturated, fibre});
}

}  // namespace

class TestDietallyPoints : public QObject {
    Q_OBJECT
private slots:
    // The expected points follow calories / 50 + fat / 12, less 0.8 in the rows with fibre 3 or 4,
    // rounded to a whole number. 250, 10 and 4 give 5 + 0.8333 - 0.8 = 5.0333, so 5.
    void workedValues_data() {
        QTest::addColumn<int>("calories");
        QTest::addColumn<int>("fat");
        QTest::addColumn<int>("fibre");
        QTest::addColumn<int>("points");
        QTest::newRow("5.0333") << 250 << 10 << 4 << 5;
        QTest::newRow("2.65") << 120 << 3 << 0 << 3;
        // Exact halves go to the even neighbour: 100 / 50 + 6 / 12 = 2.5 gives 2, while 3.5 in the
        // next row gives 4. Rounding halves up would give 3 here.
        QTest::newRow("2.5 to even") << 100 << 6 << 0 << 2;
        QTest::newRow("3.5 to even") << 175 << 0 << 0 << 4;
        QTest::newRow("6.45") << 300 << 15 << 3 << 6;
        // 40 / 50 = 0.8, and the fibre takes the same 0.8 off, so nothing is left to count.
        QTest::newRow("not above 0") << 40 << 0 << 3 << 0;
        QTest::newRow("fibre 2 no deduction") << 230 << 0 << 2 << 5;  // 4.6
        QTest::newRow("fibre 3 deducts 0.8") << 230 << 0 << 3 << 4;   // 3.8
    }
    void workedValues() {
        QFETCH(int, calories);
        QFETCH(int, fat);
        QFETCH(int, fibre);
        QFETCH(int, points);
        TestEnv env;
        Opened open(env);
        QVERIFY(open.ok);
        // Calories other than 0 are used as given, so the name needs no row in Nutrition.
        QCOMPARE(QPItemPoints(QStringLiteral("anything"), 1, calories, fat, fibre), points);
    }

    // The smaller argument comes back, also when it is negative. The 0.8 must return as a fraction
    // although the other argument is a whole number.
    void minValueCapsTheDeduction() {
        QCOMPARE(MinValue(0, 0.8f), 0.0f);
        QCOMPARE(MinValue(1, 0.8f), 0.8f);
        QCOMPARE(MinValue(-3, 0.8f), -3.0f);
    }

    // Calories 0: the food is looked up by name, whatever fat and fibre were given.
    void lookedUpByName_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("points");
        QTest::newRow("plain, fat is the four fields' sum") << "Cheddar" << 6;  // 300 cal, 12+3 fat, 3 fibre
        QTest::newRow("apostrophe") << "Baker's bread" << 5;                    // 250, 10, 4
        QTest::newRow("empty fat keeps 0") << "Empty fat" << 4;                 // 200, -, 0
        QTest::newRow("empty calories keep 0, fat still taken") << "No calories" << 1;  // 0, 12, 0
        QTest::newRow("two rows, last wins") << "Twice" << 2;                   // 100, 0, 0 after 500
        QTest::newRow("no row") << "Breakfast" << 0;
    }
    void lookedUpByName() {
        QFETCH(QString, name);
        QFETCH(int, points);
        TestEnv env;
        addFood(env, "Cheddar", 300, 12, 3, 3);
        addFood(env, "Baker's bread", 250, 10, 0, 4);
        addFood(env, "Empty fat", 200, QVariant(), 1, 0);
        addFood(env, "No calories", QVariant(), 12, 0, 0);
        addFood(env, "Twice", 500, 0, 0, 0);
        addFood(env, "Twice", 100, 0, 0, 0);
        Opened open(env);
        QVERIFY(open.ok);
        // Kept for comparison: the call gets the name as a variable and must leave it unchanged,
        // also when it holds an apostrophe.
        const QString held = name;
        // The 99s would show if they were used: that much fat is worth 8.25 points, and even less
        // 0.8 for fibre it exceeds what any row expects.
        QCOMPARE(QPItemPoints(name, 1, 0, 99, 99), points);
        QCOMPARE(name, held);
        QCOMPARE(env.boxes().size(), 0);
    }

    // A main database of the other naming has the total fat as Lipid_Fat; one with neither
    // sums the three other fats.
    void totalFatColumnByDatabase() {
        TestEnv env;
        addFood(env, "Cheddar", 300, 12, 3, 3);
        {
            // Each block opens the databases anew on the table as it then stands, and closes them
            // before env's own connection alters it.
            Opened open(env);
            QCOMPARE(TotalFatColumn(), QStringLiteral("Total_Fat"));
        }
        env.exec(QStringLiteral("ALTER TABLE Nutrition RENAME COLUMN Total_Fat TO Lipid_Fat"));
        {
            Opened open(env);
            QCOMPARE(TotalFatColumn(), QStringLiteral("Lipid_Fat"));
            // The rename keeps the values, so the result is still 300 / 50 + 15 / 12 - 0.8 = 6.45,
            // rounded to 6.
            QCOMPARE(QPItemPoints("Cheddar", 1, 0, 0, 0), 6);
        }
        env.exec(QStringLiteral("ALTER TABLE Nutrition DROP COLUMN Lipid_Fat"));
        {
            Opened open(env);
            QCOMPARE(TotalFatColumn(), QString());
            QCOMPARE(QPItemPoints("Cheddar", 1, 0, 0, 0), 5);  // 6 + 0.25 - 0.8 = 5.45
        }
    }

    void aFailedLookupIsReported() {
        TestEnv env;
        Opened open(env);
        // Dropped after the opening, so the databases open normally and it is the lookup that
        // fails.
        cnMain().Execute(ado::Write::Import, QStringLiteral("DROP TABLE Nutrition"));
        // A failure returns 0, as a food without a row does; the message box is what tells the two
        // apart.
        QCOMPARE(QPItemPoints("Cheddar", 1, 0, 0, 0), 0);
        QCOMPARE(env.boxes().size(), 1);
        QVERIFY(env.boxes().first().text.startsWith("Error: "));
        QVERIFY(env.boxes().first().text.endsWith(" (Occurred in QPItemPoints)"));
    }

    // OK changes to Close between 5 and 6 of 10. Equality has its own icon, even at 0 of 0, and
    // one point beyond is Over even when nothing was allotted.
    void mealStatusIcon_data() {
        QTest::addColumn<int>("allotted");
        QTest::addColumn<int>("used");
        QTest::addColumn<int>("icon");
        QTest::newRow("3 of 10") << 10 << 3 << int(StatusOK);
        QTest::newRow("5 of 10") << 10 << 5 << int(StatusOK);
        QTest::newRow("6 of 10") << 10 << 6 << int(StatusClose);
        QTest::newRow("10 of 10") << 10 << 10 << int(StatusExact);
        QTest::newRow("11 of 10") << 10 << 11 << int(StatusOver);
        QTest::newRow("0 of 0") << 0 << 0 << int(StatusExact);
        QTest::newRow("1 of 0") << 0 << 1 << int(StatusOver);
    }
    void mealStatusIcon() {
        QFETCH(int, allotted);
        QFETCH(int, used);
        QFETCH(int, icon);
        QCOMPARE(MealStatusIcon(allotted, used), icon);
    }
};
PANTROVA_TEST(TestDietallyPoints)
#include "tst_points.moc"
