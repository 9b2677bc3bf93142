/*
 * Checks the meal plan from quantity arithmetic through saving and reading back to the rows of the
 * printed report. Apart from the arithmetic, each test first builds a TestEnv, then seeds tables
 * through the shared connection, calls the planner, record or report code, and compares the
 * outcome as plain text. Where a save is tested, the message boxes the environment collected tell
 * a quiet success from a reported failure.
 */
#include "meals/clsMeal.h"
#include "meals/modMealPlanner.h"
#include "meals/rptMeals.h"
#include "core/modConnection.h"
#include "platform/base/vb.h"
#include "tests/support/testenv.h"
#include "tests/support/testregistry.h"

#include <QTest>

namespace {
ado::Connection& db() { return modConnection::cnDatabase(); }
// Joins the cells of a record with '|' in column order, so one comparison covers row count, order
// and content. An empty cell leaves its bars side by side; the query needs an ORDER BY to give a
// steady result.
QStringList rows(const QString& sql) {
    ado::Recordset rs;
    rs.Open(sql, db(), ado::adOpenForwardOnly, ado::adLockReadOnly);
    QStringList out;
    for (; !rs.isEOF(); rs.MoveNext()) {
        QStringList cells;
        for (int i = 0; i < rs.FieldCount(); ++i) cells << vb::TextOrEmpty(rs.Fields(i));
        out << cells.join(QLatin1Char('|'));
    }
    return out;
}
// The date goes in as the text given, which lets a test store an empty or unreadable one.
void addMeal(const QString& name, const QString& dates, const QString& meal, const QString& category,
             const QString& appetizer = QString(), const QString& desert = QString()) {
    db().Execute(ado::Write::Import, QStringLiteral("INSERT INTO Meal ([Name],[Dates],[Meal],[Category],[Appetizer],[Desert]) "
                                "VALUES (?,?,?,?,?,?)"),
                 {name, dates, meal, category, appetizer, desert});
}
}  // namespace

class TestMealPlanStore : public QObject {
    Q_OBJECT
private slots:
    void runningQuantities_data() {
        QTest::addColumn<QString>("current");
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("add");
        QTest::addColumn<QString>("total");
        QTest::addColumn<bool>("zero");
        QTest::newRow("whole") << "2" << "3" << true << "5" << false;
        // Were the blank dropped, "1 1/2" would read as 11/2, or 5.5, and the sum would come to 11
        // instead of 3.
        QTest::newRow("mixed fraction is not 11") << "1 1/2" << "1 1/2" << true << "3" << false;
        QTest::newRow("halves") << "1/2" << "1/4" << true << "3/4" << false;
        QTest::newRow("to zero") << "1 1/2" << "1.5" << false << "0" << true;
        // A total may fall below zero; it is neither held at 0 nor taken for zero.
        QTest::newRow("below zero") << "1" << "2" << false << "-1" << false;
        QTest::newRow("from below zero") << "-1" << "1" << true << "0" << true;
        QTest::newRow("no number counts 0") << "a pinch" << "2" << true << "2" << false;
        QTest::newRow("no number taken away") << "3" << "some" << false << "3" << false;
    }
    void runningQuantities() {
        QFETCH(QString, current);
        QFETCH(QString, change);
        QFETCH(bool, add);
        QFETCH(QString, total);
        QFETCH(bool, zero);
        // The formatted total goes straight into IsZeroQuantity, so the text one method produces
        // must be readable by the other.
        const QString got = modMealPlanner::CombineQuantity(current, change, add);
        QCOMPARE(got, total);
        QCOMPARE(modMealPlanner::IsZeroQuantity(got), zero);
    }

    void savesPlanAsRowsPerMealTime() {
        TestEnv env;
        // Sunday's lunch has no course filled in and must give no row, so three meal times become
        // two rows. Monday has a null date, which is stored as empty text.
        PlannedMeal sunday{QStringLiteral("Family Sunday"), QStringLiteral("Family"), QDate(2031, 3, 9),
                           {{"Breakfast", "Pancakes", "", ""}, {"Lunch", "", "", ""}, {"Dinner", "Soup", "Roast", "Pie"}}};
        PlannedMeal monday{QStringLiteral("Family Sunday"), QStringLiteral("Family"), QDate(),
                           {{"Lunch", "", "Stew", ""}}};
        clsMeal meal;
        QVERIFY(meal.SaveSingleMeal({sunday, monday}, {QStringLiteral("Ann"), QStringLiteral("Bob")}));
        QCOMPARE(rows("SELECT Name, Meal, Category, Dates, Appetizer, MainCourse, Desert FROM Meal ORDER BY ID"),
                 (QStringList{"Family Sunday|Breakfast|Family|2031-03-09|Pancakes||",
                              "Family Sunday|Dinner|Family|2031-03-09|Soup|Roast|Pie",
                              "Family Sunday|Lunch|Family|||Stew|"}));
        // One serving per placed recipe and ticked guest.
        QCOMPARE(rows("SELECT GuestName, RecipeName FROM GuestServed ORDER BY RecipeName, GuestName"),
                 (QStringList{"Ann|Pancakes", "Bob|Pancakes", "Ann|Pie", "Bob|Pie", "Ann|Roast", "Bob|Roast",
                              "Ann|Soup", "Bob|Soup", "Ann|Stew", "Bob|Stew"}));
        QVERIFY(env.boxes().isEmpty());
    }

    // The planner's shopping pane reads a course's recipe as Import Meal does: a long title
    // whole, an older meal's cut of it where one title begins so.
    void paneFindsLongAndCutTitles() {
        TestEnv env;
        const QString lasagna = QStringLiteral(
            "Grandmother's Slow-Roasted Tomato, Basil and Three-Cheese Lasagna with Homemade Spinach Noodles XL");
        db().Execute(ado::Write::Import, QStringLiteral("INSERT INTO Recipie (Title, Ingredient1, Ingredient2) VALUES "
                                    "(?, '1%%lb%%Spinach Noodles', '1%%bunch%%Basil')"),
                     {lasagna});
        const QStringList lines{"1%%lb%%Spinach Noodles", "1%%bunch%%Basil"};
        QCOMPARE(modMealPlanner::IngredientLines(lasagna), lines);
        // The first 50 characters, ending in "Three", still find the recipe. One character less
        // finds nothing, so a beginning of any other length is not taken for a cut title.
        QCOMPARE(modMealPlanner::IngredientLines(lasagna.left(50)), lines);
        QCOMPARE(modMealPlanner::IngredientLines(lasagna.left(49)), QStringList());
    }

    void failedSaveWritesNothing() {
        TestEnv env;
        // The trigger refuses each serving, so the save fails there. The count of 0 in Meal then
        // shows that no meal row outlives the failure.
        db().Execute(ado::Write::Import, QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON GuestServed "
                                    "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
        PlannedMeal m{QStringLiteral("Picnic"), QString(), QDate(), {{"Lunch", "Salad", "", ""}}};
        clsMeal meal;
        QVERIFY(!meal.SaveSingleMeal({m}, {QStringLiteral("Ann")}));
        QCOMPARE(db().Scalar(QStringLiteral("SELECT COUNT(*) FROM Meal")).toInt(), 0);
        QCOMPARE(env.boxes().size(), 1);
        QVERIFY(env.boxes()[0].text.endsWith(QStringLiteral(" (Occurred in Meal.SaveSingleMeal)")));
    }

    void savedMealsInDayOrder() {
        TestEnv env;
        // Entered out of day order on purpose. The undated meal comes first, and Early stays ahead
        // of Twin, which shares its day.
        addMeal("Late", "2031-10-01", "Dinner", "Family");
        addMeal("Early", "2031-09-01", "Lunch", "Weekend");
        addMeal("Someday", "", "Any", "Family");
        addMeal("Twin", "2031-09-01", "Dinner", "Family");
        QStringList names;
        for (const auto& m : modMealPlanner::SavedMeals(QString())) names << m.name;
        QCOMPARE(names, (QStringList{"Someday", "Early", "Twin", "Late"}));
        names.clear();
        // An empty category lists all four meals; a given one filters without regard to letter
        // case.
        for (const auto& m : modMealPlanner::SavedMeals(QStringLiteral("family"))) names << m.name;
        QCOMPARE(names, (QStringList{"Someday", "Twin", "Late"}));
    }

    void reportRowsGroupedByDay() {
        TestEnv env;
        addMeal("Late", "2031-10-01", "Dinner", "Family", "Soup", "Pie");
        // "soon" is no date, so this meal joins the undated group, where it comes after Someday
        // although it was entered first.
        addMeal("Odd", "soon", "Lunch", "Family");
        addMeal("Someday", "", "Any", "Weekend", "Salad");
        const report::DataSet data = rptMeals::Rows();
        QStringList out;
        for (int r = 0; r < data.rowCount(); ++r) {
            QStringList cells;
            for (const QString& c : data.columns) cells << data.value(r, c).toString();
            out << cells.join(QLatin1Char('|'));
        }
        // The courses share one cell and skip the empty ones: Soup and Pie without a main course
        // give "Soup, Pie".
        QCOMPARE(out, (QStringList{"Not Dated|Someday|Any|Weekend|Salad", "Not Dated|Odd|Lunch|Family|",
                                   "Wednesday, Oct 1 2031|Late|Dinner|Family|Soup, Pie"}));
    }
};
PANTROVA_TEST(TestMealPlanStore)
#include "tst_mealplan.moc"
