/*
 * Drives the main window's meal tree and calendar against a test database and checks the nodes,
 * the bold days, the recorded message boxes and the stored rows. Rows and settings go in before
 * the window call that reads them, and answers are queued before the call that asks. Most handlers
 * are called directly; the last drop test also sends real drag events to the day grid. The drop
 * tests first look up the grid point of a day, so the window must be on screen by then.
 */
#include "panesfixture.h"
#include "platform/data/settingsstore.h"
#include "platform/base/vb.h"
#include "shell/frmMain.h"
#include "tests/support/testenv.h"
#include "tests/support/testregistry.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QCalendarWidget>
#include <QTableView>
#include <QTest>

namespace {

void setting(const char* name, const QString& value) {
    SettingsStore::setValue(QStringLiteral("Settings"), QLatin1String(name), value);
}

// The nodes under a node: "text/tag" in order, with their children in brackets.
QString describe(TreeNode* node) {
    // A node reads as key=text, so key 1App with text Salad gives 1App=Salad. A node without
    // children gets no brackets.
    QString out = node->Key() + '=' + node->Text();
    if (node->Children() > 0) {
        QStringList kids;
        for (TreeNode* c = node->Child(); c; c = c->Next()) kids << describe(c);
        out += '[' + kids.join(',') + ']';
    }
    return out;
}

// Tries the centre of each cell until the window's own hit test answers with the wanted day. A day
// that is not on the page shown gives an invalid date and leaves where untouched, so callers
// select the day first to turn to its month.
QDate dayCellOf(frmMain& w, const QDate& day, QPoint* where) {
    // The view inside QCalendarWidget is reachable only by the object name Qt gives it.
    auto* view = w.calMeals->findChild<QTableView*>("qt_calendar_calendarview");
    const QAbstractItemModel* model = view->model();
    for (int r = 0; r < model->rowCount(); ++r)
        for (int c = 0; c < model->columnCount(); ++c) {
            const QPoint p = view->visualRect(model->index(r, c)).center();
            if (w.calMeals_HitTest(p) == day) {
                *where = p;
                return day;
            }
        }
    return QDate();
}

}  // namespace

// TestEnv is declared ahead of the frmMain in each test, so the window is destroyed first, while
// its environment still exists.
class TestMealPane : public QObject {
    Q_OBJECT
private slots:
    void mealNodes() {
        TestEnv env;
        const QString future = vb::IsoDate(QDate::currentDate().addDays(10));
        // The second side dish is null but still gets a node with empty text, because the meal has
        // a main course to hold it.
        const qint64 a = panes::addMeal("Point Manager", future, "Salad", "Stew", "Pie", "Rice", QVariant(), "Beans");
        const qint64 b = panes::addMeal("Point Manager", "", "", "Toast", "");
        // Null and empty differ here: null courses give no nodes, while the empty strings of the
        // next meal give one blank node per course.
        const qint64 c = panes::addMeal("Bare", "not a date", QVariant(), QVariant(), QVariant());
        const qint64 d = panes::addMeal("Empty", "", "", "", "");
        frmMain w;
        w.show();
        w.LoadMealList();
        const QString A = QString::number(a), B = QString::number(b), D = QString::number(d);
        Q_UNUSED(c);
        // One shared name node with six nodes for each of its two meals, one for Bare alone, and
        // seven for Empty: its name, three courses and three side dishes. That makes 21.
        QCOMPARE(w.tvMealList->Nodes().Count(), 1 + 6 + 6 + 1 + 7);
        // Two meals of one name share one node; the side dishes sit under the main course.
        QCOMPARE(describe(w.tvMealList->Nodes().Item("Point Manager")),
                 "Point Manager=Point Manager[" + A + "App=Salad," + A + "Main=Stew[" + A + "SideOne=Rice," + A +
                     "SideTwo=," + A + "SideThree=Beans]," + A + "Desert=Pie," + B + "App=," + B + "Main=Toast[" + B +
                     "SideOne=," + B + "SideTwo=," + B + "SideThree=]," + B + "Desert=]");
        // Courses without a value at all are left out, and so are side dishes without a main course.
        QCOMPARE(describe(w.tvMealList->Nodes().Item("Bare")), QStringLiteral("Bare=Bare"));
        // Only direct children count, so this is the three courses; the side dishes are one level
        // down, under the main course.
        QCOMPARE(w.tvMealList->Nodes().Item("Empty")->Children(), 3);
        QCOMPARE(w.tvMealList->Nodes().Item(D + "Main")->Children(), 3);

        TreeNode* meal = w.tvMealList->Nodes().Item("Point Manager");
        QVERIFY(meal->Bold());
        QCOMPARE(meal->Tag(), QStringLiteral("Meal"));
        QCOMPARE(w.tvMealList->Nodes().Item(A + "App")->ForeColor(), QColor(100, 100, 100));
        QCOMPARE(w.tvMealList->Nodes().Item(A + "Main")->Tag(), QStringLiteral("Recipie"));
        // Only a meal that reads as a date sets its day bold.
        QVERIFY(w.calMeals_DayBold(QDate::currentDate().addDays(10)));
        QVERIFY(env.boxes().isEmpty());
    }

    void boldDaysWithinTheCalendar() {
        TestEnv env;
        frmMain w;
        w.show();
        const QDate today = QDate::currentDate();
        // The range is narrowed before the list is loaded, so that meals fall on both of its ends.
        w.calMeals->setDateRange(today.addDays(-20), today.addDays(60));
        panes::addMeal("Edge low", vb::IsoDate(today.addDays(-20)));
        panes::addMeal("Edge high", vb::IsoDate(today.addDays(60)));
        panes::addMeal("Inside", vb::IsoDate(today.addDays(30)));
        // With this value the load moves a past meal on by seven days: day -20 becomes -13, which
        // is still past, so it is moved once and not until it lies ahead. The other two meals are
        // in the future, hence the count of 1 in the message.
        setting("EXPIRED_MEAL_ACTION", "3");
        w.LoadMealList();
        // The last day of the range is not set bold although a meal is planned on it, while day 30
        // inside the range is.
        QVERIFY(!w.calMeals_DayBold(today.addDays(60)));
        QVERIFY(w.calMeals_DayBold(today.addDays(30)));
        // The past meal was moved on a week by the audit before the list was read.
        QVERIFY(w.calMeals_DayBold(today.addDays(-13)));
        QCOMPARE(env.boxes().size(), 1);
        QCOMPARE(env.boxes()[0].text, QStringLiteral("1 Meal(s) dates were advanced 7 days by the Auto-Purge process."));
    }

    // Whichever way a past meal leaves the table, its day is no longer bold in the open window;
    // the planned day ahead stays bold.
    void calendarFollowsRemovedMeals_data() {
        QTest::addColumn<QString>("way");
        QTest::addColumn<QString>("action");  // what is done with expired meals
        // Action 1 removes expired meals without a question and action 2 asks first. The last row
        // never uses the purge command, as its meal is deleted by SQL.
        QTest::newRow("Purge Expired") << "purge" << "1";
        QTest::newRow("Purge Expired, asked and Yes") << "purge" << "2";
        QTest::newRow("another program") << "elsewhere" << "1";
    }
    void calendarFollowsRemovedMeals() {
        QFETCH(QString, way);
        QFETCH(QString, action);
        TestEnv env;
        const QDate today = QDate::currentDate();
        const QDate past = today.addDays(-3), ahead = today.addDays(4);
        panes::addMeal("Last week", vb::IsoDate(past));
        panes::addMeal("Next", vb::IsoDate(ahead));
        setting("EXPIRED_MEAL_ACTION", action);
        frmMain w;
        // Marks the days while the expired meal is still stored, so that its day is known to be
        // bold before the removal has to clear it.
        w.ShowPlannedDays();
        QVERIFY(w.calMeals_DayBold(past));
        if (way == "purge") {
            // Only action 2 asks, so only then is an answer queued; the question also adds a
            // second box ahead of the result.
            if (action == "2") env.answer({vbYes});
            w.mnuPurgeExpiredMeals_Click();
            QCOMPARE(env.boxes().size(), action == "2" ? 2 : 1);
            QCOMPARE(env.boxes().last().text, QStringLiteral("1 Meals were removed from the database."));
        } else {
            // The delete goes past the window's own commands, so the window learns of it only when
            // it is activated.
            env.exec("DELETE FROM Meal WHERE Name = 'Last week'");
            w.show();
            w.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&w));
        }
        QCOMPARE(panes::scalar("SELECT COUNT(*) FROM Meal").toInt(), 1);
        // Retried, because the refresh may come through the event loop after the activation.
        QTRY_VERIFY(!w.calMeals_DayBold(past));
        QVERIFY(w.calMeals_DayBold(ahead));
    }

    void emptyTableBeforeTheWindowShows() {
        TestEnv env;
        frmMain w;
        w.LoadMealList();
        // An empty table gives an empty tree, without a root or placeholder node.
        QCOMPARE(w.tvMealList->Nodes().Count(), 0);
    }

    // The day under the mouse is the one drawn there, for every cell of the grid.
    void hitTestMatchesTheGrid_data() {
        QTest::addColumn<int>("firstDay");
        // Not a month number but a choice: 0 keeps the current page, 1 turns to September 2024 and
        // 2 to April 2024. In those two the 1st falls in the first column, the edge case for
        // working out which day the first cell holds.
        QTest::addColumn<int>("month");
        QTest::newRow("monday, this month") << int(Qt::Monday) << 0;
        QTest::newRow("sunday, month starting sunday") << int(Qt::Sunday) << 1;  // September 2024 begins on a Sunday
        QTest::newRow("monday, month starting monday") << int(Qt::Monday) << 2;  // April 2024 begins on a Monday
    }
    void hitTestMatchesTheGrid() {
        QFETCH(int, firstDay);
        QFETCH(int, month);
        TestEnv env;
        frmMain w;
        w.show();
        // The cell rectangles used below need a window that has been laid out.
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.calMeals->setFirstDayOfWeek(Qt::DayOfWeek(firstDay));
        if (month == 1) w.calMeals->setCurrentPage(2024, 9);
        if (month == 2) w.calMeals->setCurrentPage(2024, 4);
        auto* view = w.calMeals->findChild<QTableView*>("qt_calendar_calendarview");
        const QAbstractItemModel* model = view->model();
        int checked = 0;
        // Row 0 holds the day names, so the days start at row 1.
        for (int r = 1; r < model->rowCount(); ++r)
            for (int c = 0; c < model->columnCount(); ++c) {
                const QModelIndex index = model->index(r, c);
                const QDate day = w.calMeals_HitTest(view->visualRect(index).center());
                QVERIFY(day.isValid());
                // The model shows only the day of the month, so a cell reading 30 must hit a date
                // whose day is 30; the month is not compared.
                QCOMPARE(day.day(), model->data(index, Qt::DisplayRole).toInt());
                ++checked;
            }
        // Six weeks of seven days. The count also proves that the loop covered the whole grid, and
        // a column of week numbers would break it.
        QCOMPARE(checked, 42);
        // Over the day names there is no day.
        QVERIFY(!w.calMeals_HitTest(view->visualRect(model->index(0, 0)).center()).isValid());
    }

    void dropOnAPastDayIsRefused() {
        TestEnv env;
        panes::addRecipe("Beef Stew", "Soups", "General", {"2%%lb%%beef"});
        frmMain w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        const QDate yesterday = QDate::currentDate().addDays(-1);
        // Turns the calendar to the month of yesterday, which on the 1st is the previous one.
        w.calMeals->setSelectedDate(yesterday);
        QPoint at;
        QVERIFY(dayCellOf(w, yesterday, &at).isValid());
        w.DraggedRecipe = "Beef Stew";
        w.calMeals_DragDrop(panes::recipeDrag("Beef Stew"), at);
        QCOMPARE(env.boxes().size(), 1);
        QCOMPARE(env.boxes()[0].text, QStringLiteral("This date is before today and cannot be added, Please reselect."));
        QCOMPARE(env.boxes()[0].title, QStringLiteral("Select Again"));
        QCOMPARE(env.boxes()[0].style, int(vbExclamation + vbOKOnly));
        QCOMPARE(panes::scalar("SELECT COUNT(*) FROM Meal").toInt(), 0);
        // A refused drop leaves the dragged recipe set, whereas a completed one clears it.
        QCOMPARE(w.DraggedRecipe, QStringLiteral("Beef Stew"));
    }

    void dropOnAFutureDay() {
        TestEnv env;
        panes::addRecipe("Beef Stew", "Soups", "General", {"2%%lb%%beef"});
        // Puts one item on the list that the setting below makes current, so the recipe's single
        // ingredient brings the list view to two rows.
        panes::addListRow("Weekly", "Bread", "1", "loaf", "", true);
        setting("CURRENT_SHOP_LIST", "Weekly");
        frmMain w;
        for (const char* column : {"Item", "Quantity", "Size", "Style"}) w.lvCurrentList->ColumnHeaders().Add(column);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        const QDate day = QDate::currentDate().addDays(2);
        w.calMeals->setSelectedDate(day);
        QPoint at;
        QVERIFY(dayCellOf(w, day, &at).isValid());
        w.DraggedRecipe = "Beef Stew";
        // Answers are used in order: the first for the meal, the second for the shopping list. The
        // third box follows without a queued answer.
        env.answer({vbYes, vbYes});
        w.calMeals_DragDrop(panes::recipeDrag("Beef Stew"), at);
        const auto boxes = env.boxes();
        QCOMPARE(boxes.size(), 3);
        QCOMPARE(boxes[0].text, "Do you wish to add Beef Stew as a meal on " + day.toString("dddd, MMM d yyyy") + " ?");
        QCOMPARE(boxes[0].title, QStringLiteral("Add Meal?"));
        QCOMPARE(boxes[1].text, QStringLiteral("Do you wish to add Beef Stew to the current shopping list?"));
        QCOMPARE(boxes[1].title, QStringLiteral("Add to Shoppinglist"));
        QCOMPARE(boxes[2].title, QStringLiteral("List Add"));
        QVERIFY(w.calMeals_DayBold(day));
        QCOMPARE(panes::scalar("SELECT Dates FROM Meal WHERE MainCourse = 'Beef Stew'").toString(), vb::IsoDate(day));
        // Once after the meal, once in the list and once after it.
        QCOMPARE(panes::scalar("SELECT TimesUsed FROM Recipie").toInt(), 3);
        QCOMPARE(w.lvCurrentList->ListItems().Count(), 2);
        QVERIFY(w.DraggedRecipe.isEmpty());

        // The same day again: the user is told why nothing happens.
        env.clearBoxes();
        // The completed drop cleared this, so it is set again for the second try.
        w.DraggedRecipe = "Beef Stew";
        // One answer is enough: the meal question still comes first, then the notice that the day
        // is taken ends the drop before the shopping list is offered.
        env.answer({vbYes});
        w.calMeals_DragDrop(panes::recipeDrag("Beef Stew"), at);
        QCOMPARE(env.boxes().size(), 2);
        QCOMPARE(env.boxes()[1].text, "A meal is already planned for " + day.toString("dddd, MMM d yyyy") +
                                          ", so Beef Stew was not added.");
        QCOMPARE(panes::scalar("SELECT COUNT(*) FROM Meal").toInt(), 1);
        // Still 3, so a drop that adds no meal does not count as a use of the recipe.
        QCOMPARE(panes::scalar("SELECT TimesUsed FROM Recipie").toInt(), 3);
    }

    void dropAnsweredNo() {
        TestEnv env;
        frmMain w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        const QDate day = QDate::currentDate().addDays(1);
        w.calMeals->setSelectedDate(day);
        QPoint at;
        QVERIFY(dayCellOf(w, day, &at).isValid());
        w.DraggedRecipe = "Beef Stew";
        env.answer({vbNo});
        w.calMeals_DragDrop(panes::recipeDrag("Beef Stew"), at);
        QCOMPARE(env.boxes().size(), 1);
        QCOMPARE(panes::scalar("SELECT COUNT(*) FROM Meal").toInt(), 0);
        QVERIFY(!w.calMeals_DayBold(day));
        // Another view's drag is not taken at all.
        env.clearBoxes();
        // Text and position match a valid drop; only the source form and view differ, and that
        // alone keeps the question from appearing.
        w.calMeals_DragDrop(DragPayload{"frmNewMeal", "tvMealList", "k", "Beef Stew"}, at);
        QVERIFY(env.boxes().isEmpty());

        // Through the day grid: the suite's recipe drag reaches the drop, plain text does not.
        QWidget* grid = w.calMealsDayGrid();
        QVERIFY(grid && grid->acceptDrops());
        QMimeData text;
        text.setText(QStringLiteral("Beef Stew"));
        QDragEnterEvent refused(at, Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(grid, &refused);
        QVERIFY(!refused.isAccepted());
        // Sent even though the drag was refused on entering, to show that the drop checks its data
        // again by itself.
        QDropEvent textDrop(QPointF(at), Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(grid, &textDrop);
        QVERIFY(env.boxes().isEmpty());
        // The events keep only a plain pointer to this data, so it has to outlive both of them.
        std::unique_ptr<QMimeData> ours(KeyedDrag::Encode(panes::recipeDrag("Beef Stew")));
        QDragEnterEvent taken(at, Qt::CopyAction, ours.get(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(grid, &taken);
        QVERIFY(taken.isAccepted());
        // No keeps the table unchanged; the question appearing is proof enough that the event
        // reached the drop handler.
        env.answer({vbNo});
        QDropEvent drop(QPointF(at), Qt::CopyAction, ours.get(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(grid, &drop);
        QCOMPARE(env.boxes().size(), 1);
        QCOMPARE(env.boxes()[0].title, QStringLiteral("Add Meal?"));
    }
};
PANTROVA_TEST(TestMealPane)
#include "tst_mealpane.moc"
