/*
 * Loads the main window the way a program start does and checks what that leaves behind: splash
 * texts, message boxes, files, settings and database rows. A test that loads a window writes its
 * settings, files and rows first, because Form_Load is what reads them, and then looks at the
 * outcome through TestEnv, the settings store or the shared connection. The splash history and the
 * upkeep wait limit belong to the whole process, so one is cleared before each test and the other
 * is put back by a scope guard. The lock tests let a second program hold the write lock during one
 * load, release it, and where work was left over load another window to see it done.
 */
#include "panesfixture.h"
#include "platform/data/adobusy.h"
#include "platform/data/settingsstore.h"
#include "platform/base/vb.h"
#include "shell/frmMain.h"
#include "shell/frmSplash.h"
#include "shell/frmTip.h"
#include "core/clsRegistry.h"
#include "core/modConnection.h"
#include "core/modGlobals.h"
#include "tests/support/otherprogram.h"
#include "tests/support/snapshot.h"
#include "tests/support/testenv.h"
#include "tests/support/testpaths.h"
#include "tests/support/testregistry.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QGuiApplication>
#include <QScreen>
#include <QWindow>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QScopeGuard>
#include <QTest>

namespace {

// Writes under the same "Settings" section that the one-argument overload reads. Call it before
// Form_Load, or the load under test will not see the value.
void setting(const char* name, const QString& value) {
    SettingsStore::setValue(QStringLiteral("Settings"), QLatin1String(name), value);
}

// A setting that is not stored comes back as the marker "<absent>", which keeps it apart from one
// stored as an empty string. The data tables use the same marker for a setting the test must not
// write.
QString setting(const char* name) {
    return SettingsStore::value(QStringLiteral("Settings"), QLatin1String(name)).value_or(QStringLiteral("<absent>"));
}

// A small household: two cookbooks, meals, messages and a current list.
void fillHousehold(TestEnv& env) {
    // Without this file the load shows the missing dictionary box, and the tests that expect no
    // boxes, or an exact number of them, would fail.
    panes::writeDictionary(env.folder());
    env.exec("INSERT INTO RecipieCategory (Name) VALUES ('Soups'), ('Desserts'), ('Breads')");
    panes::addRecipe("Beef Stew", "Soups", "General", {"2%%lb%%beef", "1 1/2%%cup%%water"});
    panes::addRecipe("Apple Crisp", "Desserts, Baking", "General", {"6%%each%%apples"}, true);
    panes::addRecipe("Honey Oat Loaf", "Breads", "General");
    // The one recipe outside the General cookbook. The status panel counts the current cookbook,
    // so filledWindow expects 3 recipes and not 4.
    panes::addRecipe("Party Punch", "Drinks", "Party");
    // The dates are counted from today so that the meals lie ahead on whatever day the test runs.
    // filledWindow asks for bold days at the same distances, 3 and 9 days.
    const QDate today = QDate::currentDate();
    panes::addMeal("Sunday Dinner", vb::IsoDate(today.addDays(3)), "Salad", "Beef Stew", "Apple Crisp");
    panes::addMeal("Brunch", vb::IsoDate(today.addDays(9)), "Fruit", "Honey Oat Loaf", "");
    panes::addMessage("Shopping List: Weekly", "The weekly list was saved.", "None", 2, 4);
    panes::addMessage("Call the butcher", "Order the roast", vb::IsoDate(today.addDays(5)), 1, 4);
    panes::addListRow("Weekly", "Milk", "1", "gallon", "Dairy", true);
    panes::addListRow("Weekly", "Eggs", "12", "each", "Dairy", true);
    // The last argument is false here and true for the two Weekly rows, so filledWindow finds 2
    // rows in the current list, not 3. A row added with true changes that count.
    panes::addListRow("Old", "Flour", "5", "lb", "Baking", false);
}

// A start with coupon upkeep to do: a coupon whose manufacturer its table lacks, and one long
// expired that the automatic purge removes; no tip window.
void startWithCouponUpkeep(TestEnv& env) {
    panes::writeDictionary(env.folder());
    setting("Show Tips at Startup", "0");
    // These options go in through the registry object, and like the plain settings they must be in
    // place before the window loads.
    clsRegistry& registry = modGlobals::Registry();
    registry.CouponExpireNofication(true);
    registry.CouponExpireDays(14);
    registry.CouponExpiredAction(1);
    registry.DisplayExpiredReport(false);
    env.exec("INSERT INTO Coupons (Manufacturer, Product, Expiration, Quantity) "
             "VALUES ('Acme Foods', 'Oats', '2099-12-31', '1')");
    // The date is past on any day the test runs, while the first coupon's lies far ahead. Both
    // coupons name the same manufacturer, so a start that does its upkeep ends with 1 coupon and 1
    // Acme Foods row, and a start that leaves it ends with 2 and 0.
    env.exec("INSERT INTO Coupons (Manufacturer, Product, Expiration, Quantity) "
             "VALUES ('Acme Foods', 'Grits', '2001-01-31', '1')");
}

}  // namespace

// Qt Test runs each private slot as a test. A slot whose name ends in _data supplies the rows for
// the slot named before the suffix, which then runs once for each row, and init() runs ahead of
// each of those runs.
class TestStartupFill : public QObject {
    Q_OBJECT
private slots:
    // The history is static and outlives the splash window. progressTexts compares the whole list,
    // so texts left by an earlier test must not be in it.
    void init() { frmSplash::ProgressHistory().clear(); }

    // The splash tells each step in order; the optional steps come and go with their settings.
    void progressTexts_data() {
        QTest::addColumn<QString>("upgrade");
        QTest::addColumn<QString>("purgeCost");
        QTest::addColumn<QStringList>("texts");
        // The seven texts expected in each row. The optional steps come after them, so a row
        // appends its own endings to this list.
        const QStringList head{"Loading Messages ...", "Loading QuickStart ...", "Loading Manufacturers/Coupons ...",
                               "Loading Recipes ...",  "Loading Shopping List ...", "Loading Meals ...",
                               "Loading Dictionary ..."};
        // With neither setting stored the defaults show: no update check, and the cost history is
        // purged.
        QTest::newRow("defaults") << "<absent>" << "<absent>"
                                  << head + QStringList{"Removing old Inventory ...", "Removing old Cost History ..."};
        // The update check comes between the dictionary and the inventory step, and "False" drops
        // the cost history step, so this list also has nine texts.
        QTest::newRow("update check, no purge")
            << "1" << "False" << head + QStringList{"Checking for Updates ...", "Removing old Inventory ..."};
        // The value 2 does not check during the start, so the texts are the same as for the
        // defaults.
        QTest::newRow("check at exit") << "2" << "True"
                                       << head + QStringList{"Removing old Inventory ...", "Removing old Cost History ..."};
    }
    void progressTexts() {
        QFETCH(QString, upgrade);
        QFETCH(QString, purgeCost);
        QFETCH(QStringList, texts);
        TestEnv env(false);
        panes::writeDictionary(env.folder());
        // The marker leaves the setting out of the store altogether; writing it as a value would
        // test an odd value and not the default.
        if (upgrade != "<absent>") setting("UPGRADE_CHK", upgrade);
        if (purgeCost != "<absent>") setting("PURGE_COST", purgeCost);
        setting("Show Tips at Startup", "0");
        frmMain window;
        QVERIFY(window.Form_Load(QString()));
        QCOMPARE(frmSplash::ProgressHistory(), texts);
        QVERIFY(env.boxes().isEmpty());
        // Every step ran, in order.
        QStringList steps;
        for (const auto& step : frmMain::StartupStepTimes()) steps << step.first;
        QCOMPARE(steps.indexOf("Messages") < steps.indexOf("Recipes"), true);
        // The record of steps is kept apart from the splash texts: its last entry, the coupon
        // purge window, has no text in the lists compared above.
        QCOMPARE(steps.last(), QStringLiteral("Coupon purge window"));
    }

    // Checks the filled panes against the rows fillHousehold wrote, so the counts below follow
    // from that function and change with it. The panes are checked before the window is shown, and
    // the pictures are taken afterwards.
    void filledWindow() {
        TestEnv env;
        setting("Show Tips at Startup", "0");
        // Four options joined by "::", in step with the 4 QuickStart rows expected below.
        setting("QV_OPTIONS", "Delivery::Inventory::RecipeCat::RecurringLists");
        fillHousehold(env);
        frmMain window;
        window.resize(1200, 800);
        QVERIFY(window.Form_Load(QString()));
        QCOMPARE(window.StatusPanelText(2), QStringLiteral("Current Cookbook: General"));
        QCOMPARE(window.StatusPanelText(3), QStringLiteral("Recipes: 3"));
        QCOMPARE(window.StatusPanelText(6), QStringLiteral("Inventory: 0 Items"));
        QCOMPARE(window.lvCurrentList->ListItems().Count(), 2);
        QCOMPARE(window.lvMessageCenter->ListItems().Count(), 2);
        QVERIFY(window.tvMealList->Nodes().Exists("Sunday Dinner"));
        QVERIFY(window.calMeals_DayBold(QDate::currentDate().addDays(3)));
        // The planned days are bold; the calendar stays on today.
        QVERIFY(window.calMeals_DayBold(QDate::currentDate().addDays(9)));
        QCOMPARE(window.calMeals->selectedDate(), QDate::currentDate());
        // The meal tree is filled already but hidden, because the shopping list has the pane at
        // first. The window is not shown yet, so isVisible() would be false for any child;
        // isHidden() tells whether this one was hidden itself.
        QVERIFY(window.tvMealList->isHidden());
        QCOMPARE(window.lblListHeader->text(), QStringLiteral(" Current Shopping List"));
        QVERIFY(window.ShoppingListShown);
        QVERIFY(env.boxes().isEmpty());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(window.lvQuickStart->ListItems().Count(), 4);
        // The root has to be open as well, since a tree does not show a node below a closed
        // parent; otherwise the opened Desserts node would be missing from the picture.
        window.tvRecipes->Nodes().Item("Root")->SetExpanded(true);
        window.tvRecipes->Nodes().Item("Desserts")->SetExpanded(true);
        panes::snapshot(&window, "main-window");
        // Goes through the menu action, as a user would, to bring the meal tree forward before the
        // second picture.
        window.MenuItem("mnuSAMMealListing")->trigger();
        window.tvMealList->Nodes().Item("Sunday Dinner")->SetExpanded(true);
        panes::snapshot(&window, "main-window-meals");
        window.close();
    }

    void dictionary_data() {
        // The first column says what stands at the dictionary's path, the second whether the load
        // should accept it.
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("present");
        QTest::newRow("present") << "list" << true;
        // No branch of the test matches "none", so nothing is put at the path.
        QTest::newRow("missing") << "none" << false;
        QTest::newRow("a folder in its place") << "folder" << false;
        QTest::newRow("no read permission") << "unreadable" << false;
    }
    // A list that cannot be read is reported as a missing one.
    void dictionary() {
        QFETCH(QString, file);
        QFETCH(bool, present);
        TestEnv env(false);
        setting("Show Tips at Startup", "0");
        const QString path = env.folder() + "/dictionary.dic";
        if (file == "list" || file == "unreadable") panes::writeDictionary(env.folder());
        // Something does exist at the path in this case, so a check for mere existence would take
        // the folder for a dictionary.
        if (file == "folder") QVERIFY(QDir().mkpath(path));
        if (file == "unreadable") {
            // The file is written first and loses its read permission afterwards; in the other
            // order writeDictionary could meet a file it may not open.
            QVERIFY(QFile::setPermissions(path, QFileDevice::WriteOwner));
            // Permission bits do not stop root, and on some systems the read permission cannot be
            // taken away. Where the file still opens, the case cannot be set up, so the row is
            // skipped and not failed.
            if (QFile f(path); f.open(QIODevice::ReadOnly)) QSKIP("this user reads any file");
        }
        frmMain window;
        QVERIFY(window.Form_Load(QString()));
        // The load stores the outcome in both cases, so the setting is checked before the boxes.
        QCOMPARE(setting("SC_AVAILABLE"), present ? QStringLiteral("True") : QStringLiteral("False"));
        if (present) {
            QVERIFY(env.boxes().isEmpty());
        } else {
            QCOMPARE(env.boxes().size(), 1);
            QCOMPARE(env.boxes()[0].text,
                     QStringLiteral("SpellCheck dictionary was not found, this option will not be available"));
            QCOMPARE(env.boxes()[0].title, QStringLiteral("Missing Dictionary"));
            QCOMPARE(env.boxes()[0].icon(), int(vbExclamation));
        }
    }

    // The backup reminder: never backed up, backed up more than a week ago, a week ago.
    void backupReminder_data() {
        QTest::addColumn<QString>("lastBackup");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("style");
        const QString question = "Your current backup is older than 7 days. It is recommended that you backup your "
                                 "database regularly. Do you want to run a backup now?";
        QTest::newRow("never") << "Never" << "The database has never been Backed up." << int(vbExclamation + vbOKOnly);
        QTest::newRow("8 days") << vb::IsoDate(QDate::currentDate().addDays(-8)) << question
                                << int(vbYesNo + vbQuestion + vbDefaultButton2 + vbMsgBoxHelpButton);
        // The same age written in the short date format, which the reminder has to understand as
        // well as the ISO form.
        QTest::newRow("8 days, short date") << vb::ShortDate(QDate::currentDate().addDays(-8)) << question
                                            << int(vbYesNo + vbQuestion + vbDefaultButton2 + vbMsgBoxHelpButton);
        // The limit itself: 7 days is not older than 7 days, so no box is due. An empty text
        // stands for that, and the 0 is not looked at because the test returns before comparing
        // styles.
        QTest::newRow("7 days") << vb::IsoDate(QDate::currentDate().addDays(-7)) << QString() << 0;
    }
    void backupReminder() {
        QFETCH(QString, lastBackup);
        QFETCH(QString, text);
        QFETCH(int, style);
        TestEnv env(false);
        panes::writeDictionary(env.folder());
        setting("Show Tips at Startup", "0");
        setting("BACKUP_REMINDER", "True");
        setting("LAST_BACKUP", lastBackup);
        frmMain window;
        QVERIFY(window.Form_Load(QString()));
        const auto boxes = env.boxes();
        // Must come before the size check below, which expects exactly one box.
        if (text.isEmpty()) {
            QVERIFY(boxes.isEmpty());
            return;
        }
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(boxes[0].text, text);
        QCOMPARE(boxes[0].style, style);
        // The help button tells the two boxes apart: the question has it, the plain notice for a
        // database without a backup does not. The help context and the answer are compared just
        // for the question.
        if (style & vbMsgBoxHelpButton) {
            QCOMPARE(boxes[0].title, QStringLiteral("Notice"));
            QCOMPARE(boxes[0].helpContext, 1091);
            QCOMPARE(boxes[0].answer, int(vbNo));  // the default button
            // The No that was answered must be obeyed, so no backup file may appear.
            QVERIFY(!QFile::exists(env.folder() + "/Pantrova.bak"));
        } else {
            QCOMPARE(boxes[0].title, QStringLiteral("No Backup"));
        }
    }

    // A backup made at start-up counts: the next start does not ask again.
    void startupBackupRecordsItsDay() {
        TestEnv env(false);
        panes::writeDictionary(env.folder());
        setting("Show Tips at Startup", "0");
        setting("BACKUP_REMINDER", "True");
        setting("LAST_BACKUP", vb::IsoDate(QDate::currentDate().addDays(-30)));
        // Given before the load, because the question comes up inside Form_Load. Without it the
        // box would take its default button, No, and no backup would be made.
        env.answer({vbYes});
        {
            // The inner block unloads and destroys the first window before the second one is
            // built, so the two starts do not overlap.
            frmMain window;
            QVERIFY(window.Form_Load(QString()));
            window.Form_Unload();
        }
        QCOMPARE(env.boxes().size(), 1);
        QVERIFY(QFile::exists(env.folder() + "/Pantrova.bak"));
        // Read back as a date, so the test does not depend on the format in which the day was
        // saved.
        QCOMPARE(vb::ParseDate(setting("LAST_BACKUP")), QDate::currentDate());
        // The first start's question is still on record and would be taken for one asked by the
        // second start.
        env.clearBoxes();
        frmMain again;
        QVERIFY(again.Form_Load(QString()));
        QVERIFY(env.boxes().isEmpty());
    }

    void backupAndCompactionSettings() {
        TestEnv env(false);
        panes::writeDictionary(env.folder());
        setting("Show Tips at Startup", "0");
        setting("DB_BACKUP", "1");
        setting("DB_COMPACT", "2");
        // Two starts, because the safety copies are numbered on: the first leaves Larderly.1 and
        // the second adds Larderly.2. The plain backup keeps one name, Pantrova.bak, in both.
        for (int start = 1; start <= 2; ++start) {
            frmMain window;
            QVERIFY(window.Form_Load(QString()));
            // Whatever the compaction did with the connection, the window needs it open once the
            // load has returned.
            QVERIFY(modConnection::cnDatabase().isOpen());
            QVERIFY(QFile::exists(env.folder() + "/Pantrova.bak"));
            QVERIFY(QFile::exists(env.folder() + QStringLiteral("/Larderly.%1").arg(start)));
            QVERIFY(!QFile::exists(env.folder() + "/temp"));
            QCOMPARE(vb::ParseDate(setting("LAST_BACKUP")), QDate::currentDate());
            window.Form_Unload();
        }
        QVERIFY(env.boxes().isEmpty());
    }

    void quickSearchFile_data() {
        QTest::addColumn<QString>("saveQs");
        QTest::addColumn<bool>("kept");
        // A missing setting counts as off, so the file goes just as it does with "False".
        QTest::newRow("absent") << "<absent>" << false;
        QTest::newRow("off") << "False" << false;
        QTest::newRow("on") << "True" << true;
    }
    void quickSearchFile() {
        QFETCH(QString, saveQs);
        QFETCH(bool, kept);
        TestEnv env(false);
        panes::writeDictionary(env.folder());
        setting("Show Tips at Startup", "0");
        if (saveQs != "<absent>") setting("SAVE_QS", saveQs);
        QFile qs(env.folder() + "/qs.dat");
        QVERIFY(qs.open(QIODevice::WriteOnly));
        qs.write("stew\n");
        // Closed before the load so that the text is written out and no open handle stands in the
        // way of removing the file, which Windows would refuse.
        qs.close();
        frmMain window;
        QVERIFY(window.Form_Load(QString()));
        QCOMPARE(QFile::exists(env.folder() + "/qs.dat"), kept);
    }

    void tipWindow_data() {
        QTest::addColumn<QString>("showTips");
        QTest::addColumn<bool>("opens");
        // Tips are on unless they are switched off, so a missing setting opens the window.
        QTest::newRow("absent") << "<absent>" << true;
        QTest::newRow("1") << "1" << true;
        QTest::newRow("0") << "0" << false;
    }
    void tipWindow() {
        QFETCH(QString, showTips);
        QFETCH(bool, opens);
        TestEnv env(false);
        panes::writeDictionary(env.folder());
        if (showTips != "<absent>") setting("Show Tips at Startup", showTips);
        frmMain window;
        QVERIFY(window.Form_Load(QString()));
        // The tip window is looked up among the main window's children. The result is null if none
        // was made, which the checks below accept when no tip is expected.
        frmTip* tip = window.findChild<frmTip*>();
        QCOMPARE(tip != nullptr && tip->isVisible(), opens);
        if (tip) tip->close();
    }

    // Recording a coupon's manufacturer that its table lacks, and the automatic purge of expired
    // coupons, are start-up upkeep: while another program holds the file all through the start,
    // no box comes and the work is left for the next start, which does it.
    void upkeepLeftForNextStartWhileLocked() {
        TestEnv env;
        startWithCouponUpkeep(env);
        const auto coupons = [] { return modConnection::cn().Scalar("SELECT COUNT(*) FROM Coupons").toInt(); };
        // UpkeepWaitMs returns a reference to a value shared by the process. It is cut to 200 ms
        // here so that the load gives up soon on a lock that stays held.
        const int wait = ado::UpkeepWaitMs();
        ado::UpkeepWaitMs() = 200;
        // QVERIFY and QCOMPARE return from the function when they fail, so a plain assignment at
        // the end could be skipped and the short limit would carry over into later tests.
        const auto restore = qScopeGuard([wait] { ado::UpkeepWaitMs() = wait; });
        OtherProgram other(env.dbPath());
        // The lock has to be held before the window exists, or the load could finish its upkeep
        // first.
        QVERIFY(other.holdWriteLock());
        {
            frmMain window;
            QVERIFY(window.Form_Load(QString()));
            // A write lock does not keep readers out here: the tree shows the manufacturer from
            // the coupon rows even though its own table still lacks it.
            QVERIFY(window.tvCoupons->Nodes().Exists("Acme Foods"));
            // Released before the rows are counted. The counts still show nothing done, so the
            // load did leave the work and does not catch up later by itself.
            other.close();
            QStringList shown;
            for (const MessageBoxRecord& box : env.boxes()) shown << box.text;
            QVERIFY2(!shown.join(QLatin1Char('|')).contains(QStringLiteral("Manufacturer")),
                     qPrintable(shown.join(QLatin1Char('|'))));
            QVERIFY2(shown.isEmpty(), qPrintable(shown.join(QLatin1Char('|'))));
            QCOMPARE(modConnection::cn().Scalar("SELECT COUNT(*) FROM Manufacturer WHERE Name = 'Acme Foods'").toInt(), 0);
            QCOMPARE(coupons(), 2);
            window.Form_Unload();
        }
        env.clearBoxes();
        frmMain next;
        QVERIFY(next.Form_Load(QString()));
        QVERIFY(env.boxes().isEmpty());
        QCOMPARE(modConnection::cn().Scalar("SELECT COUNT(*) FROM Manufacturer WHERE Name = 'Acme Foods'").toInt(), 1);
        QCOMPARE(coupons(), 1);
    }

    // A start that waits for another program's write lock keeps the splash on the screen and
    // painted, saying what it waits for and how long it has waited; the step's text returns
    // when the wait is over.
    void splashTellsTheWait() {
        TestEnv env;
        startWithCouponUpkeep(env);
        const int wait = ado::UpkeepWaitMs();
        // Long enough for the waited time to pass one second. 1500 ms is shown as 2 s, and waits
        // below and above 1000 ms as 0 s and 1 s, which gives WaitingText(0, 2) and WaitingText(1,
        // 2) below.
        ado::UpkeepWaitMs() = 1500;
        const auto restore = qScopeGuard([wait] { ado::UpkeepWaitMs() = wait; });
        OtherProgram other(env.dbPath());
        QVERIFY(other.holdWriteLock());

        // Filled by the watch while Form_Load is still running, and checked after it returns. The
        // texts are collected without repeats; visible and exposed hold the state at the latest
        // tick that found a splash.
        struct Seen {
            QStringList texts;
            bool exposed = false, visible = false;
            int paints = 0;
            bool pictured = false;
        } seen;
        // Counts paint events and returns false so that the splash still handles them. It keeps a
        // pointer into seen, so seen is declared first and is destroyed last.
        struct PaintCount : QObject {
            int* paints;
            explicit PaintCount(int* p) : paints(p) {}
            bool eventFilter(QObject*, QEvent* e) override {
                if (e->type() == QEvent::Paint) ++*paints;
                return false;
            }
        } counter(&seen.paints);
        // Told on the same ticks as the splash, after it.
        const ado::WaitWatch watch([&seen, &counter](int waited, int) {
            // The load makes its splash itself and hands out no pointer, so it is searched for
            // among the top-level windows on each tick.
            frmSplash* splash = nullptr;
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* s = qobject_cast<frmSplash*>(w)) splash = s;
            if (!splash) return;
            // An empty list marks the first tick that finds the splash, so the filter goes in
            // once. This has to stand before the next line, which adds the first text.
            if (seen.texts.isEmpty()) splash->installEventFilter(&counter);
            if (!seen.texts.contains(splash->progress())) seen.texts << splash->progress();
            seen.visible = splash->isVisible();
            // windowHandle() is null until the widget has a native window, hence the test before
            // isExposed().
            seen.exposed = splash->windowHandle() && splash->windowHandle()->isExposed();
            // From 1000 ms on the text has moved on to 1 s. The flag is set before the picture is
            // taken, so there is one picture however many ticks follow.
            if (waited >= 1000 && !seen.pictured) {
                seen.pictured = true;
                testsupport::snapshot(splash, testsupport::keptFolder() + QStringLiteral("/pantrova-shots"), QStringLiteral("splash-waiting"));
                // Grabbing window 0 takes the whole screen, which shows the splash as the X server
                // has it and not just as the widget draws itself.
                if (QGuiApplication::platformName() == QLatin1String("xcb"))
                    splash->screen()->grabWindow(0).save(testsupport::keptFolder() + QStringLiteral("/pantrova-shots/splash-waiting-screen.png"));
            }
        });
        frmMain window;
        QVERIFY(window.Form_Load(QString()));
        other.close();
        QVERIFY(seen.visible);
        QVERIFY(seen.exposed);
        // One paint could come from the splash merely appearing. Counting starts at the first
        // waiting tick, so several show that it goes on being drawn.
        QVERIFY2(seen.paints >= 3, qPrintable(QString::number(seen.paints)));
        QVERIFY(seen.pictured);
        QVERIFY2(seen.texts.contains(frmSplash::WaitingText(1, 2)), qPrintable(seen.texts.join(" | ")));
        QVERIFY2(seen.texts.contains(frmSplash::WaitingText(0, 2)), qPrintable(seen.texts.join(" | ")));
        // Waiting is no step of the start: the record of steps holds none of it.
        for (const QString& text : frmSplash::ProgressHistory()) QVERIFY(!text.startsWith("Waiting"));
        QVERIFY(env.boxes().isEmpty());
        window.Form_Unload();
    }

    // Another program holds the file all through the start: the first step that waits for it
    // waits its whole time and gives up; the later steps of that start that write (the coupons'
    // manufacturer and purge, the past meals, inventory, cost history) leave their work at once,
    // so the splash tells one wait. A due reminder the start opens meanwhile is painted, not left
    // blank. The next start, with the file free, does the upkeep.
    void oneWaitThroughALockedStart() {
        TestEnv env;
        startWithCouponUpkeep(env);
        // Due today, so the start opens a reminder window while the lock is still held.
        panes::addMessage("Call the vet", "Rex at five", vb::IsoDate(QDate::currentDate()), 1, 4);
        const int wait = ado::UpkeepWaitMs();
        ado::UpkeepWaitMs() = 700;
        const auto restore = qScopeGuard([wait] { ado::UpkeepWaitMs() = wait; });
        OtherProgram other(env.dbPath());
        QVERIFY(other.holdWriteLock());

        // Each wait begins with a tick at 0 ms; the step it began in is the splash's last text.
        QStringList waitsBegun;
        // Takes the limit handed to each tick and not the time waited, so it can be compared with
        // exactly 700 on a slow machine too.
        int longestWait = 0;
        const ado::WaitWatch watch([&](int waited, int limit) {
            // value() gives an empty string if no step has been told yet, where last() on an empty
            // list would be an error.
            if (waited == 0) waitsBegun << frmSplash::ProgressHistory().value(frmSplash::ProgressHistory().size() - 1);
            longestWait = std::max(longestWait, limit);
        });
        // The reminder's paints while the start runs no events, and what was on its window then.
        struct ReminderPaints : QObject {
            int paints = 0;
            bool exposed = false;
            bool eventFilter(QObject* o, QEvent* e) override {
                auto* w = qobject_cast<QWidget*>(o);
                // An application filter sees the events of all objects, windows and child widgets
                // alike. window() leads from a child to its top-level window, so a paint of a
                // label inside the reminder counts as well.
                if (e->type() == QEvent::Paint && w && w->window()->objectName() == QLatin1String("frmReminder")) {
                    ++paints;
                    exposed = w->window()->windowHandle() && w->window()->windowHandle()->isExposed();
                }
                return false;
            }
        } reminderPaints;
        // Installed on the application because the reminder does not exist yet; the load creates
        // it.
        qApp->installEventFilter(&reminderPaints);
        {
            frmMain window;
            QVERIFY(window.Form_Load(QString()));
            // Removed as soon as the load returns, so that paints from later event handling cannot
            // stand in for one during the start.
            qApp->removeEventFilter(&reminderPaints);
            QWidget* reminder = nullptr;
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->objectName() == QLatin1String("frmReminder") && w->isVisible()) reminder = w;
            QVERIFY(reminder);
            QCOMPARE(reminder->windowTitle(), QStringLiteral("Reminder Call the vet"));
            QVERIFY2(reminderPaints.paints > 0 && reminderPaints.exposed,
                     "the reminder was never painted on the screen");
            // What the window shows, as the window system holds it (offscreen: its backing store).
            const QPixmap onScreen = reminder->screen()->grabWindow(reminder->winId());
            QVERIFY(!onScreen.isNull());
            // QPixmap::save does not create folders.
            QDir().mkpath(testsupport::keptFolder() + QStringLiteral("/pantrova-shots"));
            onScreen.save(testsupport::keptFolder() + QStringLiteral("/pantrova-shots/reminder-during-locked-start.png"));
            // The lock is held until here, past the load and the picture, and is released before
            // the next window starts its upkeep.
            other.close();
            QVERIFY2(waitsBegun.size() == 1, qPrintable(waitsBegun.join(" | ")));
            // Reading and showing messages is the first step, and the wait begins there. The
            // coupon steps come later and would be named here if they had waited themselves.
            QCOMPARE(waitsBegun.first(), QStringLiteral("Loading Messages ..."));
            QCOMPARE(longestWait, 700);
            QVERIFY(env.boxes().isEmpty());
            // Every upkeep was left for the next start.
            QCOMPARE(panes::scalar("SELECT COUNT(*) FROM Manufacturer WHERE Name = 'Acme Foods'").toInt(), 0);
            QCOMPARE(panes::scalar("SELECT COUNT(*) FROM Coupons").toInt(), 2);
            reminder->close();
            window.Form_Unload();
        }
        // Another start: nothing learnt of the last one holds it back.
        QVERIFY(!ado::WaitOnce::givenUp());
        env.clearBoxes();
        frmMain next;
        QVERIFY(next.Form_Load(QString()));
        QCOMPARE(panes::scalar("SELECT COUNT(*) FROM Manufacturer WHERE Name = 'Acme Foods'").toInt(), 1);
        QCOMPARE(panes::scalar("SELECT COUNT(*) FROM Coupons").toInt(), 1);
        // The message is still due, so this start opens its reminder again. It is a top-level
        // window and is closed here so that later tests do not find it.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == QLatin1String("frmReminder")) w->close();
        next.Form_Unload();
    }

    // A wait ends with the step's own text back on the splash.
    void splashWaitOver() {
        TestEnv env;
        frmSplash splash;
        splash.ShowPainted();
        QVERIFY(splash.windowHandle()->isExposed());
        // This is the text that the end of the wait has to bring back, so it is set before
        // ShowWaiting replaces it.
        splash.SetProgress("Loading Recipes ...");
        // Both figures are milliseconds and appear as seconds, the waited part cut down: 3200
        // becomes 3, and 20000 becomes 20.
        splash.ShowWaiting(3200, 20000);
        QCOMPARE(splash.progress(), frmSplash::WaitingText(3, 20));
        QCOMPARE(splash.progress(),
                 QStringLiteral("Waiting for another program to finish writing to the database ...\n3 s of at most 20 s"));
        // The static form, called without a splash object: it has to find the one on the screen.
        frmSplash::WaitOverOnScreen();
        QCOMPARE(splash.progress(), QStringLiteral("Loading Recipes ..."));
        // A new step's text ends the wait as well.
        splash.ShowWaiting(100, 5000);
        splash.SetProgress("Loading Shopping List ...");
        // With a new step already told, the end of the wait must change nothing. Bringing back the
        // text from before the wait would show "Loading Recipes ..." during the shopping list
        // step.
        splash.WaitOver();
        QCOMPARE(splash.progress(), QStringLiteral("Loading Shopping List ..."));
    }

    // A setting that does not convert, read by two steps, is told once; the start goes on with
    // its default and the window comes up.
    void badSettingToldOnceAtStart() {
        TestEnv env(false);
        panes::writeDictionary(env.folder());
        setting("Show Tips at Startup", "0");
        // The setting takes a number, so this word cannot be converted and the load falls back to
        // 3.
        setting("MESSAGE_VIEW", "report");
        frmMain window;
        QVERIFY(window.Form_Load(QString()));
        QCOMPARE(env.boxes().size(), 1);
        QCOMPARE(env.boxes()[0].text, QStringLiteral("The setting MESSAGE_VIEW holds \"report\", which cannot be used "
                                                     "(Type mismatch). Its default, 3, is used and saved in its "
                                                     "place."));
        // No window shows the value: the default takes its place in the file.
        QCOMPARE(SettingsStore::value("Settings", "MESSAGE_VIEW"), std::optional<QString>("3"));
        // The last text of a start with default settings: the load went through its remaining
        // steps after the box.
        QCOMPARE(frmSplash::ProgressHistory().last(), QStringLiteral("Removing old Cost History ..."));
        QVERIFY(modConnection::cnDatabase().isOpen());
    }
};
// Enters the class with the test program's registry. The moc output is included below because a
// Q_OBJECT class declared in a .cpp file needs its generated code in the same file.
PANTROVA_TEST(TestStartupFill)
#include "tst_startupfill.moc"
