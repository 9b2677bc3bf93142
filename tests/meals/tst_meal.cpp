/*
 * Checks clsMeal against the Meal table: adding, renaming, redating and removing meals, and the
 * upkeep that moves or deletes past ones. Tests put rows in with addMeal() or plain SQL, call a
 * command, and read the table back through value() or a Recordset. Dates are mostly offsets from
 * today, because the upkeep compares with the current day. Where another program takes part,
 * OtherProgram works on the same database file, either before the command runs or while it waits
 * for the file. Commands that should stay quiet are checked by an empty env.boxes().
 */
#include "meals/clsMeal.h"
#include "platform/data/settingsstore.h"
#include "platform/base/vb.h"
#include "core/modConnection.h"
#include "core/modConvert.h"
#include "tests/support/otherprogram.h"
#include "tests/support/testenv.h"
#include "tests/support/testregistry.h"

#include <QTest>
#include <chrono>
#include <thread>

namespace {

// Inserts with SQL and not through clsMeal, so the starting rows do not depend on the code being
// tested. Names may repeat, and several tests rely on two or more meals with the same name.
qint64 addMeal(const QString& name, const QString& dates, const QString& main = QString(), const QString& meal = "Dinner") {
    modConnection::cnDatabase().Execute(ado::Write::Import, 
        QStringLiteral("INSERT INTO Meal ([Name],[Meal],[Dates],[MainCourse]) VALUES (?,?,?,?)"),
        {name, meal, dates, main});
    return modConnection::cnDatabase().LastInsertId();
}

// Gives a single value, so any further rows of a query would go unnoticed. The queries here
// therefore count, join rows into one text, or aim at a single row.
QVariant value(const QString& sql, const QVariantList& params = {}) {
    return modConnection::cnDatabase().Scalar(sql, params);
}

// Day text relative to the clock, so expectations do not age: day(-1) is yesterday and day(7) is a
// week from now.
QString day(int offset) { return vb::IsoDate(QDate::currentDate().addDays(offset)); }

}  // namespace

// Many checks count or read the whole Meal table, so each test and each data row needs a TestEnv
// of its own that starts without meals.
class TestMealRecord : public QObject {
    Q_OBJECT
private slots:
    void addNewWritesTheStagedRow() {
        TestEnv env;
        clsMeal meal;
        // Both texts are longer than what is kept: the name goes in with 100 characters and comes
        // back with 80, the category with 60 and comes back with 50.
        meal.setName(QString(100, 'n'));
        meal.setCategory(QString(60, 'c'));
        meal.setMeal(QStringLiteral("Lunch"));
        meal.setDates(day(3));
        meal.setAppetizer(QStringLiteral("Salad"));
        meal.setMainCourse(QStringLiteral("Stew"));
        meal.setSideDishOne(QStringLiteral("Rice"));
        meal.setDesert(QStringLiteral("Pie"));
        meal.setFavorite(true);
        QVERIFY(meal.AddNew());
        // Opens the stored row, so the getters below report what reached the table and not what
        // was staged with the setters.
        meal.OpenDB(QStringLiteral("SELECT * FROM Meal"), ado::adOpenKeyset, ado::adLockReadOnly);
        QCOMPARE(meal.RecordCount(), 1L);
        QCOMPARE(meal.Name(), QString(80, 'n'));
        QCOMPARE(meal.Category(), QString(50, 'c'));
        QCOMPARE(meal.Dates(), day(3));
        QCOMPARE(meal.Desert(), QStringLiteral("Pie"));
        QVERIFY(meal.Favorite());
        QVERIFY(!meal.Cheap());
        // Side dishes are never written by AddNew.
        QVERIFY_THROWS_EXCEPTION(std::exception, meal.SideDishOne());

        // AddNew() without a single setter stores an empty name and 0 for the flags, not NULL. The
        // WHERE clause would not match NULL, and the first meal has a name, so exactly one row
        // counts.
        clsMeal fresh;
        QVERIFY(fresh.AddNew());
        QCOMPARE(value("SELECT COUNT(*) FROM Meal WHERE Name = '' AND Favorite = 0 AND Cheap = 0").toInt(), 1);
        QVERIFY(env.boxes().isEmpty());
    }

    // ChangeDate writes the dates only: another program's change to the meal meanwhile is kept;
    // a meal another program deleted is reported.
    void changeDateKeepsChangesMadeElsewhere_data() {
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("done");
        QTest::addColumn<QString>("stored");
        // The change needs no WHERE clause because the table holds one meal. The last column joins
        // main course and date; once the meal is deleted there is no row, and it reads as empty.
        QTest::newRow("main course changed") << "UPDATE Meal SET MainCourse = 'Stew'" << true << "Stew|" + day(9);
        // Here both sides set the date. ChangeDate() writes last and without a question, so day(9)
        // replaces 2001-01-01.
        QTest::newRow("dates changed too") << "UPDATE Meal SET Dates = '2001-01-01'" << true << "Roast|" + day(9);
        QTest::newRow("meal deleted") << "DELETE FROM Meal" << false << "";
    }
    void changeDateKeepsChangesMadeElsewhere() {
        QFETCH(QString, change);
        QFETCH(bool, done);
        QFETCH(QString, stored);
        TestEnv env;
        addMeal("Mom's Roast", day(4), "Roast");
        {
            // The block ends the other program before ChangeDate() runs, so the command meets a
            // finished change and not a locked file.
            OtherProgram other(env.dbPath());
            QVERIFY(other.exec(change.toUtf8().constData()));
        }
        QCOMPARE(clsMeal().ChangeDate("Mom's Roast", day(9), "Dinner"), done);
        QCOMPARE(value("SELECT MainCourse || '|' || Dates FROM Meal").toString(), stored);
        QCOMPARE(env.boxes().size(), done ? 0 : 1);
    }

    // A rename that renames nothing says why: a meal another program renamed or deleted by the
    // words every meal command gives it, a failed write by its cause; nothing else is said.
    void renameMealSaysWhy_data() {
        QTest::addColumn<QString>("elsewhere");  // what another program did first
        QTest::addColumn<bool>("renamed");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QStringList>("boxes");  // "title: text"
        // Two meals share the old name, so a complete rename shows the new name twice.
        QTest::newRow("renamed") << "" << true << "Sunday Roast,Sunday Roast" << QStringList{};
        // Both cases expect the same words: whether the meal was renamed or deleted, all that can
        // be seen here is that no row has the old name.
        const QStringList gone{"Notice: The Meal Mom's Roast is not in the database: it has not been saved, or another "
                               "window or program renamed or deleted it since."};
        QTest::newRow("renamed by another program") << "UPDATE Meal SET Name = 'Roast'" << false << "Roast,Roast" << gone;
        QTest::newRow("deleted by another program") << "DELETE FROM Meal" << false << "" << gone;
        // The trigger fires before a name is written, and RAISE(ABORT) undoes the statement, so
        // both meals keep the old name. The box gives Meal.ChangeName as the place, which shows
        // that RenameMeal() works through ChangeName().
        QTest::newRow("the write fails")
            << "CREATE TRIGGER FullDisk BEFORE UPDATE OF Name ON Meal BEGIN SELECT RAISE(ABORT, 'database or disk is "
               "full'); END"
            << false << "Mom's Roast,Mom's Roast"
            << QStringList{"Error: Error: database or disk is full (Occurred in Meal.ChangeName)"};
    }
    void renameMealSaysWhy() {
        QFETCH(QString, elsewhere);
        QFETCH(bool, renamed);
        QFETCH(QString, stored);
        QFETCH(QStringList, boxes);
        TestEnv env;
        addMeal("Mom's Roast", day(4), "Roast", "Lunch");
        addMeal("Mom's Roast", day(4), "Roast", "Dinner");
        if (!elsewhere.isEmpty()) {
            OtherProgram other(env.dbPath());
            QVERIFY(other.exec(elsewhere.toUtf8().constData()));
        }
        QCOMPARE(clsMeal().RenameMeal("Mom's Roast", "Sunday Roast"), renamed);
        // group_concat joins names in the order the rows arrive, so the inner query sorts them by
        // ID first.
        QCOMPARE(value("SELECT group_concat(Name) FROM (SELECT Name FROM Meal ORDER BY ID)").toString(), stored);
        QStringList told;
        for (const auto& box : env.boxes()) told << box.title + QStringLiteral(": ") + box.text;
        QCOMPARE(told, boxes);
    }

    // Each step works on what the one before left behind, so their order has to stay. The Lunch is
    // inserted first and the Dinner second, both under one name.
    void lookups() {
        TestEnv env;
        addMeal("Mom's Roast", day(4), "Roast", "Lunch");
        addMeal("Mom's Roast", day(4), "Roast", "Dinner");
        clsMeal meal;
        // The name is found regardless of case.
        QVERIFY(meal.Exists("MOM'S ROAST"));
        QVERIFY(meal.DateTaken(QDate::currentDate().addDays(4)));
        QVERIFY(!meal.DateTaken(QDate::currentDate().addDays(5)));
        QVERIFY(!meal.IsFavorite("Mom's Roast"));
        meal.ToggleFavorite("Mom's Roast");
        QVERIFY(meal.IsFavorite("Mom's Roast"));
        // ChangeName() renames one of the two meals, while RenameMeal() renames both. It is the
        // Lunch that changes: the Dinner still answers to the old name in the ChangeDate() call
        // that follows.
        QVERIFY(meal.ChangeName("Mom's Roast", "Sunday Roast"));
        QCOMPARE(value("SELECT COUNT(*) FROM Meal WHERE Name = 'Sunday Roast'").toInt(), 1);
        QVERIFY(meal.ChangeDate("Mom's Roast", day(9), "Dinner"));
        QVERIFY(meal.Remove("Mom's Roast"));
        QVERIFY(!meal.Exists("Mom's Roast"));
        // Removing a name that no meal has counts as success and brings no box, unlike asking
        // IsFavorite() about such a name.
        QVERIFY(meal.Remove("Nobody"));
        // Only the renamed Lunch is left by now, so taking it out by name and meal empties the
        // table.
        meal.RemoveCourse("Sunday Roast", "Lunch");
        QCOMPARE(value("SELECT COUNT(*) FROM Meal").toInt(), 0);
        QVERIFY(env.boxes().isEmpty());
        // A name no row has: the first row is missing.
        QVERIFY(!meal.IsFavorite("Nobody"));
        QCOMPARE(env.boxes().size(), 1);
        QVERIFY(env.boxes()[0].text.endsWith(" (Occurred in Meal.IsFavorite)"));
        QCOMPARE(env.boxes()[0].style, int(vbCritical + vbMsgBoxHelpButton));
    }

    void removeRecipe() {
        TestEnv env;
        env.exec("INSERT INTO Meal (Name, Appetizer, MainCourse, Desert, SideDishOne, SideDishfour) VALUES "
                 "('A', 'Pie', 'Stew', 'Pie', 'pie', NULL), ('B', 'Soup', 'Pie', 'Cake', 'Pie', 'Pie')");
        clsMeal meal;
        // With a meal name given, only that meal is touched. Each matching slot becomes one blank
        // and not NULL, so B's main course and two side dishes join to three blanks, while A keeps
        // both of its Pies.
        meal.RemoveRecipe("Pie", "B");
        QCOMPARE(value("SELECT Appetizer || '|' || Desert FROM Meal WHERE Name = 'A'").toString(), QStringLiteral("Pie|Pie"));
        QCOMPARE(value("SELECT MainCourse || SideDishOne || SideDishfour FROM Meal WHERE Name = 'B'").toString(),
                 QStringLiteral("   "));
        // Without a meal name the search reaches A as well. Case matters, so "pie" in SideDishOne
        // stays. SideDishfour has to stay out of the query below: it is NULL in A, and joining
        // NULL with || makes the whole text NULL.
        meal.RemoveRecipe("Pie", QString());
        QCOMPARE(value("SELECT Appetizer || '|' || Desert || '|' || SideDishOne FROM Meal WHERE Name = 'A'").toString(),
                 QStringLiteral(" | |pie"));
    }

    // The start-up upkeep: three past meals, one of today, two without a day, one ahead.
    void audit_data() {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QStringList>("datesAfter");
        // Only meals with a readable day before today are counted and deleted. Empty dates and
        // "not a day" stay as they are.
        QTest::newRow("remove") << "1" << "3 Meal(s) were deleted by the Auto-Purge process."
                                << QStringList{day(0), "", "", "not a day", day(3)};
        // Each past meal moves once by 7 days, however old it is: -10 becomes -3, -20 becomes -13
        // and -1 becomes 6. The first two are still in the past afterwards.
        QTest::newRow("move on") << "2" << "3 Meal(s) dates were advanced 7 days by the Auto-Purge process."
                                 << QStringList{day(-3), day(-13), day(6), day(0), "", "", "not a day", day(3)};
        // "<absent>" is this test's own mark for leaving the setting unwritten. The upkeep then
        // moves meals on, just as it does for "2".
        QTest::newRow("no setting") << "<absent>" << "3 Meal(s) dates were advanced 7 days by the Auto-Purge process."
                                    << QStringList{day(-3), day(-13), day(6), day(0), "", "", "not a day", day(3)};
    }
    void audit() {
        QFETCH(QString, action);
        QFETCH(QString, message);
        QFETCH(QStringList, datesAfter);
        TestEnv env;
        if (action != "<absent>") SettingsStore::setValue("Settings", "EXPIRED_MEAL_ACTION", action);
        for (const QString& d : {day(-10), day(-20), day(-1), day(0), QString(), QString(), QStringLiteral("not a day"),
                                 day(3)})
            addMeal("M", d);
        clsMeal meal;
        meal.AuditMeals();
        QCOMPARE(env.boxes().size(), 1);
        QCOMPARE(env.boxes()[0].text, message);
        QCOMPARE(env.boxes()[0].title, QStringLiteral("Meal Auto-Purge"));
        QCOMPARE(env.boxes()[0].style, int(vbInformation + vbOKOnly));
        QStringList dates;
        ado::Recordset rs;
        // Sorting by ID keeps the order of insertion, so a moved meal stays at its place in the
        // expected list even when its date no longer fits between its neighbours.
        rs.Open("SELECT Dates FROM Meal ORDER BY ID", env.cn(), ado::adOpenForwardOnly, ado::adLockReadOnly);
        for (; !rs.isEOF(); rs.MoveNext()) dates << rs.TextOrEmpty("Dates");
        QCOMPARE(dates, datesAfter);
        // Nothing past: no box.
        env.clearBoxes();
        // Only deleting leaves nothing past. After moving on, the meals at day(-3) and day(-13)
        // would be moved a second time and bring another box.
        if (action == "1") {
            meal.AuditMeals();
            QVERIFY(env.boxes().isEmpty());
        }
    }

    // Another program (its own start-up, or its user) moves or drops yesterday's meal while this
    // one waits for the file to do its start-up upkeep: the meal is taken as it stands then, and
    // no box counts a meal this program did not move.
    void auditAfterAnotherProgram_data() {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("change");
        QTest::addColumn<QStringList>("datesAfter");
        // A move by this program would give day(6) as well, since -1 + 7 = 6. In this row it is
        // the missing box that shows it moved nothing.
        QTest::newRow("moved on elsewhere, move") << "2" << "UPDATE Meal SET Dates = '" + day(6) + "'" << QStringList{day(6)};
        QTest::newRow("planned later elsewhere, move")
            << "2" << "UPDATE Meal SET Dates = '" + day(20) + "'" << QStringList{day(20)};
        QTest::newRow("planned later elsewhere, delete")
            << "1" << "UPDATE Meal SET Dates = '" + day(20) + "'" << QStringList{day(20)};
        QTest::newRow("deleted elsewhere, delete") << "1" << "DELETE FROM Meal" << QStringList{};
    }
    void auditAfterAnotherProgram() {
        QFETCH(QString, action);
        QFETCH(QString, change);
        QFETCH(QStringList, datesAfter);
        TestEnv env;
        SettingsStore::setValue("Settings", "EXPIRED_MEAL_ACTION", action);
        addMeal("Tonight", day(-1), "Stew");
        OtherProgram other(env.dbPath());
        // From here on the other program holds the file for writing, and its change stays
        // uncommitted until the thread commits it. AuditMeals() has to wait for that and then look
        // at the meal again.
        QVERIFY(other.holdWriteLock());
        QVERIFY(other.exec(change.toUtf8().constData()));
        // The 300 ms give AuditMeals() time to run into the lock. COMMIT can find the file busy
        // while this program reads, so it is tried up to 400 times, 5 ms apart, about 2 seconds of
        // pauses. The lambda holds a reference to the other program, which must outlive the
        // thread.
        std::thread commit([&other] {
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            for (int i = 0; i < 400 && !other.exec("COMMIT"); ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
        });
        clsMeal().AuditMeals();
        // Joined before any further check, because a failing QVERIFY returns at once, and
        // destroying a std::thread that is still joinable ends the whole test program.
        commit.join();
        QVERIFY(env.boxes().isEmpty());
        QStringList dates;
        ado::Recordset rs;
        rs.Open("SELECT Dates FROM Meal ORDER BY ID", env.cn(), ado::adOpenForwardOnly, ado::adLockReadOnly);
        for (; !rs.isEOF(); rs.MoveNext()) dates << rs.TextOrEmpty("Dates");
        QCOMPARE(dates, datesAfter);
    }

    // Tonight's dinner, saved and the program started again the same day, stays on today; only
    // a day before today is moved or deleted. Next week's dinner is there each time and is left
    // alone.
    void auditLeavesToday_data() {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("dates");
        QTest::addColumn<QString>("message");  // "" for no box
        QTest::addColumn<QStringList>("datesAfter");
        const QString deleted = QStringLiteral("1 Meal(s) were deleted by the Auto-Purge process.");
        const QString moved = QStringLiteral("1 Meal(s) dates were advanced 7 days by the Auto-Purge process.");
        QTest::newRow("today, delete") << "1" << day(0) << "" << QStringList{day(0), day(7)};
        QTest::newRow("today, move") << "2" << day(0) << "" << QStringList{day(0), day(7)};
        QTest::newRow("yesterday, delete") << "1" << day(-1) << deleted << QStringList{day(7)};
        // Yesterday's dinner moves to -1 + 7 = 6, one day before next week's, which stays at 7.
        QTest::newRow("yesterday, move") << "2" << day(-1) << moved << QStringList{day(6), day(7)};
        // A dinner without a date is never past, so neither action touches it and no box comes.
        QTest::newRow("undated, delete") << "1" << "" << "" << QStringList{"", day(7)};
        QTest::newRow("undated, move") << "2" << "" << "" << QStringList{"", day(7)};
    }
    void auditLeavesToday() {
        QFETCH(QString, action);
        QFETCH(QString, dates);
        QFETCH(QString, message);
        QFETCH(QStringList, datesAfter);
        TestEnv env;
        SettingsStore::setValue("Settings", "EXPIRED_MEAL_ACTION", action);
        addMeal("Tonight", dates, "Stew");
        addMeal("Next week", day(7), "Roast");
        clsMeal meal;
        meal.AuditMeals();
        QCOMPARE(env.boxes().size(), message.isEmpty() ? 0 : 1);
        if (!message.isEmpty()) {
            QCOMPARE(env.boxes()[0].text, message);
            QCOMPARE(env.boxes()[0].title, QStringLiteral("Meal Auto-Purge"));
        }
        QStringList after;
        ado::Recordset rs;
        rs.Open("SELECT Dates FROM Meal ORDER BY ID", env.cn(), ado::adOpenForwardOnly, ado::adLockReadOnly);
        for (; !rs.isEOF(); rs.MoveNext()) after << rs.TextOrEmpty("Dates");
        QCOMPARE(after, datesAfter);
    }

    // The purge command takes the meals before today too: today's is not counted nor deleted.
    void purge() {
        TestEnv env;
        for (const QString& d : {day(-1), day(-2), day(-3), day(0), QString(), day(5)}) addMeal("M", d);
        clsMeal meal;
        // Purge(2) only counts: it finds the three past meals, and all six rows are still there
        // afterwards.
        QCOMPARE(meal.Purge(2), 3);
        QCOMPARE(value("SELECT COUNT(*) FROM Meal").toInt(), 6);
        // Purge(3) reports 0 and deletes nothing, as the three meals deleted by the next call
        // show.
        QCOMPARE(meal.Purge(3), 0);
        // Purge(1) deletes and returns how many went. Of six meals three remain: today's, the
        // undated one and the one 5 days ahead.
        QCOMPARE(meal.Purge(1), 3);
        QCOMPARE(value("SELECT COUNT(*) FROM Meal").toInt(), 3);
        QCOMPARE(value("SELECT COUNT(*) FROM Meal WHERE Dates = ?", {day(0)}).toInt(), 1);
        QCOMPARE(meal.Purge(2), 0);
        QVERIFY(env.boxes().isEmpty());
    }

    // A day in the short form ("3/5/2026") is read as a day too, not passed over as text.
    void shortFormDates_data() {
        // The same four meals go through the start-up upkeep and the purge command, which have to
        // agree on which days are past.
        QTest::addColumn<bool>("purge");
        QTest::newRow("start-up audit") << false;
        QTest::newRow("purge") << true;
    }
    void shortFormDates() {
        QFETCH(bool, purge);
        TestEnv env;
        SettingsStore::setValue("Settings", "EXPIRED_MEAL_ACTION", "1");
        const auto shortForm = [](int days) { return QDate::currentDate().addDays(days).toString("M/d/yyyy"); };
        // Three of these are past: 30 and 400 days ago in the short form, and 2 days ago in ISO
        // form. Comparing short dates as text would go wrong, since "10/9/2026" sorts before
        // "3/5/2026" although it is the later day.
        for (const QString& d : {shortForm(-30), shortForm(-400), shortForm(40), day(-2)}) addMeal("M", d);
        clsMeal meal;
        if (purge) {
            QCOMPARE(meal.Purge(2), 3);
            QCOMPARE(meal.Purge(1), 3);
        } else {
            meal.AuditMeals();
            QCOMPARE(env.boxes().size(), 1);
            QCOMPARE(env.boxes()[0].text, QStringLiteral("3 Meal(s) were deleted by the Auto-Purge process."));
        }
        // With three of the four meals gone a single row is left, so the query needs no WHERE
        // clause; it must be the one 40 days ahead, its text unchanged.
        QCOMPARE(value("SELECT Dates FROM Meal").toString(), shortForm(40));
    }

    void weekCalendar() {
        TestEnv env;
        clsMeal meal;
        const QDate next = QDate::currentDate().addDays(14);
        // Year and week come as one number, which the expected message takes apart again: from
        // 202607 the last two digits give week 07 and the first four give 2026.
        const int week = modConvert::YearWeek(next);
        meal.PrintMealCalendar(QString::number(week));
        QCOMPARE(env.boxes().size(), 1);
        QCOMPARE(env.boxes()[0].text, QStringLiteral("There are no Meals entered during week %1 of %2.")
                                          .arg(QString::number(week).right(2), QString::number(week).left(4)));
        QCOMPARE(env.boxes()[0].title, QStringLiteral("Notice"));
        env.clearBoxes();
        // One meal on a day of that week is enough for the notice to stay away.
        addMeal("M", vb::IsoDate(next));
        meal.PrintMealCalendar(QString::number(week));
        QVERIFY(env.boxes().isEmpty());
    }
};

PANTROVA_TEST(TestMealRecord)
#include "tst_meal.moc"
