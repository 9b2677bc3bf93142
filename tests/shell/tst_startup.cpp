/*
 * Tests how start-up treats its command line and the state of the database file. A table checks
 * which report a command line selects; the other window cases build a frmMain in a TestEnv, call
 * Form_Load and look at its result, the stored settings, the shared connection and the boxes
 * shown. The splash's progress history belongs to the class, not to a window, so a case that
 * expects it empty clears it first.
 */
#include "exchange/switchreports.h"
#include "platform/settingsstore.h"
#include "shell/frmMain.h"
#include "shell/frmSplash.h"
#include "core/modConnection.h"
#include "tests/support/testenv.h"
#include "tests/support/testregistry.h"

#include <QFile>
#include <QTest>

class TestStartup : public QObject {
    Q_OBJECT
private slots:
    void switches_data() {
        QTest::addColumn<QString>("commandLine");
        QTest::addColumn<int>("report");
        QTest::newRow("/L") << "/L" << int(SwitchReport::ShoppingList);
        QTest::newRow("/C") << "/C" << int(SwitchReport::Coupons);
        QTest::newRow("/I") << "/I" << int(SwitchReport::Inventory);
        // The whole text has to match: letter case, a blank or a second switch makes it no report.
        // This is why normalStart can pass "/l" and still get an ordinary start.
        QTest::newRow("lower case") << "/l" << int(SwitchReport::None);
        QTest::newRow("trailing blank") << "/L " << int(SwitchReport::None);
        QTest::newRow("leading blank") << " /C" << int(SwitchReport::None);
        QTest::newRow("empty") << "" << int(SwitchReport::None);
        QTest::newRow("two switches") << "/L /C" << int(SwitchReport::None);
    }
    void switches() {
        QFETCH(QString, commandLine);
        QFETCH(int, report);
        QCOMPARE(int(SwitchReportFor(commandLine)), report);
    }

    // A report switch ends start-up before anything is written or opened.
    void switchWritesNothing() {
        TestEnv env(false);
        frmSplash::ProgressHistory().clear();
        frmMain window;
        QVERIFY(!window.Form_Load(QStringLiteral("/C")));
        QVERIFY(!SettingsStore::contains(QStringLiteral("Settings"), QStringLiteral("InstallDir")));
        QVERIFY(!modConnection::cnDatabase().isOpen());
        QVERIFY(frmSplash::ProgressHistory().isEmpty());
        QVERIFY(env.boxes().isEmpty());
    }

    void missingDatabase() {
        TestEnv env(false);
        // The removal is checked, so the box expected below cannot come from a file that was never
        // there.
        QVERIFY(QFile::remove(env.dbPath()));
        frmSplash::ProgressHistory().clear();
        frmMain window;
        QVERIFY(!window.Form_Load(QString()));
        const auto boxes = env.boxes();
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(boxes[0].text, QStringLiteral("The Pantrova database is missing, please select 'OK' the close program."));
        QCOMPARE(boxes[0].title, QStringLiteral("Missing Database"));
        QCOMPARE(boxes[0].icon(), int(vbCritical));
        QCOMPARE(boxes[0].buttons(), int(vbOKOnly));
        QVERIFY(frmSplash::ProgressHistory().isEmpty());
        QVERIFY(!modConnection::cnDatabase().isOpen());
        QVERIFY(!QFile::exists(env.dbPath()));  // never created by opening
    }

    void normalStart() {
        TestEnv env(false);
        frmMain window;
        QVERIFY(window.Form_Load(QStringLiteral("/l")));
        // An absent setting reads as an empty text here, so a start that stored no folder fails in
        // the comparison.
        QCOMPARE(SettingsStore::value(QStringLiteral("Settings"), QStringLiteral("InstallDir")).value_or(QString()),
                 env.folder());
        QVERIFY(modConnection::cnDatabase().isOpen());
        QCOMPARE(window.windowTitle(), frmMain::TitleForVersion(PANTROVA_VERSION_MAJOR, PANTROVA_VERSION_MINOR,
                                                                PANTROVA_VERSION_PATCH));
        QVERIFY(window.splash == nullptr);
        // The window lives until the end of the test, so the connection has to be closed by
        // Form_Unload itself, not by the destructor.
        window.Form_Unload();
        QVERIFY(!modConnection::cnDatabase().isOpen());
    }

    void title() {
        QCOMPARE(frmMain::TitleForVersion(1, 2, 0), QStringLiteral("Pantrova  v. 1.2.0"));
        QCOMPARE(frmMain::TitleForVersion(10, 0, 12), QStringLiteral("Pantrova  v. 10.0.12"));
    }
};
PANTROVA_TEST(TestStartup)
#include "tst_startup.moc"
