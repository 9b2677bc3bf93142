/*
 * Checks what the main window shows after Form_Load has read a small set of foods and days, and
 * that the wait window is really painted meanwhile. Both tests store their data first, then open
 * the databases, then build the window, since Form_Load fills the list and tree from what is
 * there. The window lives in an inner block so that it is destroyed before CloseDatabases.
 * Form_Load does not return until loading is done, so the second test observes it through an event
 * filter on the application.
 */
#include "dietally/frmMain.h"
#include "dietally/modGlobals.h"
#include "dietally/modStartup.h"
#include "platform/data/ado.h"
#include "platform/data/database.h"
#include "platform/views/keyedlist.h"
#include "platform/views/keyedtree.h"
#include "tests/support/testenv.h"
#include "tests/support/testpaths.h"
#include "tests/support/testregistry.h"

#include <QApplication>
#include <QGuiApplication>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QScreen>
#include <QTest>
#include <QWindow>

using namespace dietally;

class TestDietallyMainWindow : public QObject {
    Q_OBJECT
private slots:
    // The window at start: caption with the version, every food with its columns, every
    // stored day with the looks of its nodes, one food eaten twice at one meal shown twice.
    void startFillsListAndTree() {
        TestEnv env;
        // Cheddar is inserted first, so Apple at the top of the list shows sorting and not the
        // order of the rows. The NULL fibre has to come out as an empty cell.
        env.exec("INSERT INTO Nutrition (Item, Gram_Weight_1_Description, Calories, saturated_fat, Dietary_fibre) "
                 "VALUES ('Cheddar', '1 oz', 114.5, 6, NULL), ('Apple', '1 medium', 72, 0, 3.3)");
        QVERIFY(Database::CreateFromSql(env.folder() + "/QPItems.mdb", Database::QpItemsSql()));
        QVERIFY(OpenDatabases(env.folder()));
        cnItems().Execute(ado::Write::Import, "INSERT INTO DailyInfo (InfoDate) VALUES ('2026-03-02')");
        // Read at once, because the ItemData inserts that follow change the last ID.
        const qint64 day = cnItems().LastInsertId();
        for (int i = 0; i < 2; ++i)
            cnItems().Execute(ado::Write::Import, "INSERT INTO ItemData (ItemName, DailyInfoID, DailyMeal) VALUES ('Apple', ?, 'Lunch')",
                              {day});
        {
            frmMain w;
            w.show();
            w.Form_Load();
            QCOMPARE(w.windowTitle(), QStringLiteral("Point Manager v") + QStringLiteral(DIETALLY_VERSION));
            QCOMPARE(w.lvFoodItems->ColumnHeaders().Count(), 11);
            QCOMPARE(w.lvFoodItems->ColumnHeaders().Item(4)->Text(), QStringLiteral("Fat"));
            QCOMPARE(w.lvFoodItems->ListItems().Count(), 2);
            ListItem* first = w.lvFoodItems->ListItems().Item(1);
            QCOMPARE(first->Text(), QStringLiteral("Apple"));
            // Rows and headers count from 1, while SubItems counts the columns after the first:
            // SubItems(2) is the third column, the calories, and SubItems(4) the fifth, the fibre
            // next to the fat.
            QCOMPARE(w.lvFoodItems->ListItems().Item(2)->SubItems(2), QStringLiteral("114.5"));
            QCOMPARE(w.lvFoodItems->ListItems().Item(2)->SubItems(4), QString());  // empty fibre

            TreeNode* date = w.tvItems->Nodes().Item("2026-03-02");
            QVERIFY(date);
            QCOMPARE(date->Text(), QStringLiteral("Monday, Mar 2 2026"));
            QVERIFY(date->Bold());
            QCOMPARE(date->ForeColor(), QColor(0, 0, 255));
            QStringList meals;
            for (TreeNode* m = date->Child(); m; m = m->Next()) meals << m->Text();
            // The meals stand in order of name, not of the time of day.
            QCOMPARE(meals, (QStringList{"Breakfast", "Dinner", "Lunch", "Snack"}));
            TreeNode* lunch = w.tvItems->Nodes().Item("2026-03-02::Lunch");
            QCOMPARE(lunch->Children(), 2);
            QCOMPARE(lunch->Child()->ForeColor(), QColor(100, 100, 100));
            QVERIFY(lunch->Child()->Tag().startsWith("ID::"));
            QVERIFY(date->Expanded());
            QCOMPARE(env.boxes().size(), 0);
            // A picture of the filled window when PANTROVA_SHOTS names a folder.
            const QString shots = qEnvironmentVariable("PANTROVA_SHOTS");
            if (!shots.isEmpty()) w.grab().save(shots + "/dietally_main.png");
        }
        CloseDatabases();
    }

    // The food list loads with no events running: the "Please Wait ..." window is on the screen
    // with its picture and text painted all the while, not as an empty frame.
    void pleaseWaitIsPaintedWhileTheListLoads() {
        TestEnv env;
        env.exec("INSERT INTO Nutrition (Item, Gram_Weight_1_Description, Calories) VALUES ('Apple', '1 medium', 72)");
        QVERIFY(Database::CreateFromSql(env.folder() + "/QPItems.mdb", Database::QpItemsSql()));
        QVERIFY(OpenDatabases(env.folder()));
        // Watches the wait window: its text painted while on the screen, and what the window
        // system holds of it when it goes (offscreen: the window's backing store).
        struct WaitWindow : QObject {
            bool textPainted = false, seen = false;
            QString title;
            QRect textRect;
            QImage onScreen, screen;
            // Sees the events of the whole application, so it first passes over objects that are
            // not widgets of the wait window. It returns false on each path, as true would keep
            // the event from its receiver.
            bool eventFilter(QObject* o, QEvent* e) override {
                auto* w = qobject_cast<QWidget*>(o);
                if (!w || w->window()->objectName() != QLatin1String("frmPleaseWait")) return false;
                QWidget* window = w->window();
                // A paint counts only while the window is exposed; one made earlier would not
                // prove that the user could see the text.
                if (e->type() == QEvent::Paint && w->objectName() == QLatin1String("lblWait") &&
                    window->windowHandle() && window->windowHandle()->isExposed())
                    textPainted = true;
                // Comparing with the window leaves out the Hide events of its children, and seen
                // keeps the record of the first hiding.
                if (e->type() == QEvent::Hide && w == window && !seen) {
                    seen = true;
                    title = window->windowTitle();
                    auto* label = window->findChild<QLabel*>(QStringLiteral("lblWait"));
                    // The label's place in window coordinates, kept because the label is out of
                    // reach once Form_Load has returned; the pixel count at the end crops the
                    // picture to it.
                    textRect = QRect(label->mapTo(window, QPoint(0, 0)), label->size());
                    onScreen = window->screen()->grabWindow(window->winId()).toImage();
                    if (QGuiApplication::platformName() == QLatin1String("xcb"))
                        screen = window->screen()->grabWindow(0).toImage();
                }
                return false;
            }
        } wait;
        // Set on the application because the wait window is made during Form_Load, and the test
        // has no pointer to set a filter on beforehand.
        qApp->installEventFilter(&wait);
        {
            frmMain w;
            w.show();
            w.Form_Load();
            qApp->removeEventFilter(&wait);
            QCOMPARE(w.lvFoodItems->ListItems().Count(), 1);
        }
        CloseDatabases();
        // Checked first: if the window was never hidden, the title and pictures below are still
        // empty and say nothing.
        QVERIFY(wait.seen);
        QCOMPARE(wait.title, QStringLiteral("Please Wait ..."));
        QVERIFY2(wait.textPainted, "the text was never painted on the screen");
        QVERIFY2(!wait.onScreen.isNull(), "nothing of the window reached the screen");
        QDir().mkpath(testsupport::keptFolder() + QStringLiteral("/pantrova-shots"));
        wait.onScreen.save(testsupport::keptFolder() + QStringLiteral("/pantrova-shots/dietally-please-wait.png"));
        if (!wait.screen.isNull())
            wait.screen.save(testsupport::keptFolder() + QStringLiteral("/pantrova-shots/dietally-please-wait-screen.png"));
        // The text's place holds dark letters on the light window.
        const QImage text = wait.onScreen.copy(wait.textRect);
        int dark = 0;
        for (int y = 0; y < text.height(); ++y)
            for (int x = 0; x < text.width(); ++x) dark += qGray(text.pixel(x, y)) < 100 ? 1 : 0;
        // A pixel is dark below a grey of 100 out of 255. An empty frame gives none, while the
        // letters must give at least 50; the count found is printed on failure.
        QVERIFY2(dark >= 50, qPrintable(QString::number(dark)));
    }
};
PANTROVA_TEST(TestDietallyMainWindow)
#include "tst_frmmain.moc"
