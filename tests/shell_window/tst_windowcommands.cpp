// Menu commands that open other windows: one shared copy per window, the notices of features
// to come (and those that open their window afterwards), the comparison items of the Recipes
// menu and the day's events window.
#include "core/clsRegistry.h"
#include "core/modGlobals.h"
#include "exchange/modUpdate.h"
#include "platform/data/settingsstore.h"
#include "platform/system/shellopen.h"
#include "options/frmCalendarEvents.h"
#include "shell/frmMain.h"
#include "tests/support/loopbackweb.h"
#include "tests/support/testenv.h"
#include "tests/support/testregistry.h"
#include "windowfixture.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QTest>

namespace {
// Counts visible widgets only, so a window that is closed but not yet deleted does not count.
// inherits() compares meta-object class names, so the name must be that of a class with Q_OBJECT,
// and classes derived from it count too.
int openCopies(const char* className) {
    int count = 0;
    for (QWidget* w : QApplication::allWidgets())
        if (w->inherits(className) && w->isVisible()) ++count;
    return count;
}
}  // namespace

class TestWindowCommands : public QObject {
    Q_OBJECT
private slots:
    // Runs after each data row, also after one that failed and returned early. The comparison list
    // is global, so recipes picked in one row would otherwise still be there in the next.
    void cleanup() {
        windowfixture::CloseAllButMain();
        modGlobals::ComparisonList.clear();
    }

    void noticeCommands_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("text");
        const QString soon = QStringLiteral("This feature will be added soon!");
        for (const char* item : {"mnuCheapMeals", "mnuGroupCouponsByCategory", "mnuEditProductDetail",
                                 "mnuEnterProductCost", "mnuPrintInventoryWorkSheet", "mnuProductSpendingHistory",
                                 "mnuPrintCookbookRecipeList", "mnuViewCurrent", "mnuEditCustomLayout",
                                 "mnuEnterNutritionItem", "mnuSystemDisplay"})
            QTest::newRow(item) << QString::fromLatin1(item) << soon;
    }
    // Each notice is one information box titled "Coming Soon", and nothing opens.
    void noticeCommands() {
        QFETCH(QString, item);
        QFETCH(QString, text);
        TestEnv env;
        frmMain window;
        // Taken after the main window is built, so that its own top-level widgets are in the count
        // and only something opened by the command can change it.
        const int before = QApplication::topLevelWidgets().size();
        // Drops whatever was logged while the window was being built, so that the count below
        // belongs to the command alone.
        env.clearBoxes();
        QVERIFY(window.RunMenuCommand(item));
        QCOMPARE(env.boxes().size(), 1);
        QCOMPARE(env.boxes()[0].text, text);
        QCOMPARE(env.boxes()[0].title, QStringLiteral("Coming Soon"));
        // The mask keeps the icon part of the style and drops the button bits: vbInformation is 64
        // (0x40), and 0x40 & 0x70 is 0x40 whichever buttons are added.
        QCOMPARE(env.boxes()[0].style & 0x70, int(vbInformation));
        QCOMPARE(QApplication::topLevelWidgets().size(), before);
    }

    // Notices that open their window afterwards.
    void noticeThenOpen_data() {
        // The wording differs between the rows ("still in development", "still being developed"),
        // so the text is given per row and not shared.
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("windowClass");
        QTest::newRow("meals") << "mnuViewMeals" << "This feature is still in development!" << "frmMeals";
        QTest::newRow("spending") << "mnuProductSpendingReport" << "This feature is still in development!"
                                  << "frmProductSpending";
        QTest::newRow("drinks") << "mnuBartendersGuide" << "This feature is still being developed!"
                                << "frmBartendersGuide";
    }
    void noticeThenOpen() {
        QFETCH(QString, item);
        QFETCH(QString, text);
        QFETCH(QString, windowClass);
        TestEnv env;
        frmMain window;
        window.show();
        env.clearBoxes();
        QVERIFY(window.RunMenuCommand(item));
        // Only the first box is pinned down; the window that opens after it may show boxes of its
        // own without failing the test.
        QVERIFY(!env.boxes().isEmpty());
        QCOMPARE(env.boxes()[0].text, text);
        QCOMPARE(env.boxes()[0].title, QStringLiteral("Coming Soon"));
        QCOMPARE(openCopies(windowClass.toLatin1().constData()), 1);
    }

    // A second command brings up the same window, even for windows whose own entry makes a
    // new one each time.
    void secondOpenRaisesTheSameWindow_data() {
        QTest::addColumn<QString>("item");
        // The key serves twice: as the name under which SharedWindow() finds the window and as the
        // class name that openCopies() counts.
        QTest::addColumn<QString>("key");
        QTest::newRow("stores") << "mnuDisplayAllStores" << "frmAllStores";
        QTest::newRow("new store") << "mnuAddNewStore" << "frmNewStore";
        QTest::newRow("coupons") << "mnuViewAllCoupons" << "frmAllCoupons";
        QTest::newRow("nutrition list") << "mnuDisplayNutrition" << "frmNutritionListing";
        QTest::newRow("abbreviations") << "mnuEditMeasureAbbreviations" << "frmMeasureAbbreviations";
        QTest::newRow("converter, no effect") << "mnuConvertmeasurements" << "frmConvertMeasures";
        QTest::newRow("options") << "mnuOptionGeneral" << "frmOptions";
    }
    void secondOpenRaisesTheSameWindow() {
        QFETCH(QString, item);
        QFETCH(QString, key);
        TestEnv env;
        frmMain window;
        window.show();
        QVERIFY(window.RunMenuCommand(item));
        // A QPointer turns null if the window is deleted, so the comparison after the second
        // command cannot match a stale address.
        QPointer<QWidget> first = window.SharedWindow(key);
        QVERIFY(first);
        QVERIFY(first->isVisible());
        QVERIFY(window.RunMenuCommand(item));
        QCOMPARE(window.SharedWindow(key), first.data());
        QCOMPARE(openCopies(key.toLatin1().constData()), 1);
        // Once closed, the next command opens it again.
        first->close();
        QVERIFY(window.RunMenuCommand(item));
        QVERIFY(window.SharedWindow(key));
        // Whether the closed window is shown again or a new one is made is left open; what counts
        // is that one, and only one, is visible.
        QVERIFY(window.SharedWindow(key)->isVisible());
        QCOMPARE(openCopies(key.toLatin1().constData()), 1);
    }

    // The comparison items need two picked recipes; the state follows each opening of the menu.
    void comparisonItems_data() {
        QTest::addColumn<int>("picked");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("none") << 0 << false;
        QTest::newRow("one") << 1 << false;
        QTest::newRow("two") << 2 << true;
        QTest::newRow("three") << 3 << true;
    }
    void comparisonItems() {
        QFETCH(int, picked);
        QFETCH(bool, enabled);
        TestEnv env(false);
        frmMain window;
        // Both items start in the opposite state, so a command that leaves them untouched fails in
        // every row.
        for (QAction* item : {window.MenuItem("mnuRecipeComparaisons"), window.MenuItem("mnuClearRecipeComparasions")})
            item->setEnabled(!enabled);
        // The names are numbered to be distinct: picked = 3 inserts "Recipe 0", "Recipe 1" and
        // "Recipe 2", so no insertion can replace another.
        for (int i = 0; i < picked; ++i) modGlobals::ComparisonList.insert(QStringLiteral("Recipe %1").arg(i), QString());
        // This is the command of the menu's title, which opening the menu runs; the items get
        // their state there and not when a recipe is picked.
        QVERIFY(window.RunMenuCommand(QStringLiteral("mnuRecipies")));
        QCOMPARE(window.MenuItem("mnuRecipeComparaisons")->isEnabled(), enabled);
        QCOMPARE(window.MenuItem("mnuClearRecipeComparasions")->isEnabled(), enabled);
    }

    // Today's events: the item opens the window over the calendar column and hides it again;
    // closed by its own means, the next click only resets the caption.
    void todaysEvents() {
        TestEnv env;
        frmMain window;
        window.resize(1200, 900);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QAction* item = window.MenuItem(QStringLiteral("mnuCalendarToday"));
        QCOMPARE(item->text(), QStringLiteral("&Todays Events"));

        window.mnuCalendarToday_Click();
        QCOMPARE(item->text(), QStringLiteral("&Hide Events"));
        QCOMPARE(openCopies("frmCalendarEvents"), 1);
        frmCalendarEvents* events = nullptr;
        // The visibility test skips a copy that is closed but still alive, whose geometry would be
        // the wrong one to check.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* e = qobject_cast<frmCalendarEvents*>(w); e && e->isVisible()) events = e;
        QVERIFY(events);
        const QPoint header = window.lblCalHeader->mapToGlobal(QPoint(0, 0));
        QCOMPARE(events->geometry().left(), header.x());
        QCOMPARE(events->width(), window.lblCalHeader->width());
        // The offset is given in twips: 800 / 15 is 53 whole pixels below the top of the window's
        // client area, which is what mapToGlobal(0, 0) gives, without the title bar.
        QCOMPARE(events->geometry().top(), window.mapToGlobal(QPoint(0, 0)).y() + 800 / 15);

        window.mnuCalendarToday_Click();
        QCOMPARE(item->text(), QStringLiteral("&Todays Events"));
        // The caption changes at once, but the window may need a turn of the event loop to go, so
        // its count is waited for.
        QTRY_COMPARE(openCopies("frmCalendarEvents"), 0);

        window.mnuCalendarToday_Click();
        QTRY_COMPARE(openCopies("frmCalendarEvents"), 1);
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<frmCalendarEvents*>(w)) w->close();
        QTRY_COMPARE(openCopies("frmCalendarEvents"), 0);
        // Closing the window directly does not tell the menu item, so the caption still offers to
        // hide it. The next click therefore only puts the caption right, and the one after that
        // opens the window again.
        QCOMPARE(item->text(), QStringLiteral("&Hide Events"));
        window.mnuCalendarToday_Click();
        QCOMPARE(item->text(), QStringLiteral("&Todays Events"));
        QCOMPARE(openCopies("frmCalendarEvents"), 0);
        window.mnuCalendarToday_Click();
        QTRY_COMPARE(openCopies("frmCalendarEvents"), 1);
    }

    // Offline, the update check only offers to connect: No ends it, Yes tests the connection
    // and still ends it (the user chooses the check again).
    void updateCheckOffline_data() {
        QTest::addColumn<int>("answer");
        // Counts all boxes of the run: No leaves just the question, while Yes adds the message
        // that the connection is still missing.
        QTest::addColumn<int>("boxes");
        QTest::newRow("No") << int(vbNo) << 1;
        QTest::newRow("Yes") << int(vbYes) << 2;
    }
    void updateCheckOffline() {
        QFETCH(int, answer);
        QFETCH(int, boxes);
        TestEnv env;
        // Fixes the answer to the connection test, so the outcome does not depend on the network
        // of the machine running the tests.
        modUpdate::SetConnectedHook([] { return false; });
        frmMain window;
        window.show();
        env.clearBoxes();
        env.answer({answer});
        window.mnuCheckForUpdates_Click();
        // Taken out before the first check, because a failing QCOMPARE returns from the function
        // at once and would leave the hook in place for later tests.
        modUpdate::SetConnectedHook({});
        QCOMPARE(env.boxes().size(), boxes);
        QCOMPARE(env.boxes()[0].text,
                 QStringLiteral("You are not connected to the Internet, would you like to connect now?"));
        QCOMPARE(env.boxes()[0].title, QStringLiteral("Not Connected"));
        if (boxes == 2) QCOMPARE(env.boxes()[1].text, QStringLiteral("You're Disconnected!"));
    }

    // A check that could not be made says that the update server was not reached, and why,
    // instead of "No New Version"; at start-up (the window not shown yet) it says nothing.
    void updateCheckThatFailed_data() {
        QTest::addColumn<bool>("withAddress");
        QTest::addColumn<QString>("text");
        QTest::newRow("no address") << false
                                    << "The update server could not be reached. No server address is set.";
        QTest::newRow("no server") << true << "The update server could not be reached. Connection refused.";
    }
    void updateCheckThatFailed() {
        QFETCH(bool, withAddress);
        QFETCH(QString, text);
        TestEnv env;
        const RefusingPort closed;  // a port nobody listens on
        QVERIFY(closed.port());
        const QString address = QStringLiteral("http://127.0.0.1:%1/Update.dat").arg(closed.port());
        modGlobals::Registry().UpdateUrl(withAddress ? address : QString());
        // Reports a connection, so that the check goes past the offer to connect and fails at the
        // server instead.
        modUpdate::SetConnectedHook([] { return true; });
        frmMain window;
        env.clearBoxes();
        window.mnuCheckForUpdates_Click();
        // The window exists but has not been shown, which is the start-up case: the same failure
        // has to pass without a box.
        QVERIFY(env.boxes().isEmpty());
        window.show();
        window.mnuCheckForUpdates_Click();
        modUpdate::SetConnectedHook({});
        // The log is not cleared between the two runs, so the single box also confirms that the
        // first run added none.
        QCOMPARE(env.boxes().size(), 1);
        QCOMPARE(env.boxes()[0].text, text);
        QCOMPARE(env.boxes()[0].title, QStringLiteral("Check For Updates"));
        QCOMPARE(env.boxes()[0].icon(), int(vbExclamation));
    }

    // The web page: with no address set the command says so and opens nothing; with one it is
    // handed to the desktop.
    void webPage() {
        TestEnv env;
        modUpdate::SetConnectedHook([] { return true; });
        QList<QUrl> opened;
        // The hook notes the address and reports success, so no browser starts. It holds a
        // reference to the local list and so must be removed before the function ends.
        ShellOpen::SetHook([&](const QUrl& url) { opened << url; return true; });
        frmMain window;
        env.clearBoxes();
        // Removed explicitly so that the first command surely finds no address, whatever the
        // settings held before.
        SettingsStore::remove(clsRegistry::Section(), QStringLiteral("MAKER_PAGE_URL"));
        window.mnuPantrovaInternet_Click();
        QCOMPARE(env.boxes().size(), 1);
        QCOMPARE(env.boxes()[0].text, QStringLiteral("No address is set for the Pantrova web page."));
        QVERIFY(opened.isEmpty());
        SettingsStore::setValue(clsRegistry::Section(), QStringLiteral("MAKER_PAGE_URL"), QStringLiteral("https://pantrova.example/"));
        window.mnuPantrovaInternet_Click();
        ShellOpen::SetHook({});
        modUpdate::SetConnectedHook({});
        // The whole list is compared: one entry means that only the second command opened the
        // page, and opened it once.
        QCOMPARE(opened, QList<QUrl>{QUrl(QStringLiteral("https://pantrova.example/"))});
    }
};
PANTROVA_TEST(TestWindowCommands)
#include "tst_windowcommands.moc"
