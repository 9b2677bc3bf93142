// The report switches of larderly's command line: each prints its report through the print
// dialog (a PDF file where no printer exists) and the program ends without its main window.
#include "reports/dePantrova.h"
#include "platform/data/settingsstore.h"
#include "reporttestutil.h"
#include "shell/frmMain.h"
#include "core/modConnection.h"
#include "tests/support/testregistry.h"

#include <QApplication>
#include <QTest>

class TestReportSwitches : public QObject {
    Q_OBJECT
private slots:
    void switches_data() {
        QTest::addColumn<QString>("commandLine");
        QTest::addColumn<QString>("pdf");
        QTest::addColumn<QString>("copy");
        QTest::addColumn<QString>("shows");
        QTest::newRow("/L") << "/L" << "Pantrova Standard Shopping List.pdf" << "ShopListByCategory.htm" << "Cheddar Cheese";
        QTest::newRow("/C") << "/C" << "Coupon List.pdf" << "CouponList.htm" << "Raisin Bran";
        QTest::newRow("/I") << "/I" << "Inventory.pdf" << "Inventory.htm" << "Spaghetti";
    }
    void switches() {
        QFETCH(QString, commandLine);
        QFETCH(QString, pdf);
        QFETCH(QString, copy);
        QFETCH(QString, shows);
        TestEnv env(false);
        // The fixture goes in before start-up; the program's connection is closed again.
        modConnection::cnDatabase().Open(ado::JetConnectionString(env.dbPath()));
        reporttest::loadFixture(env, QStringLiteral("reports/household.sql"));
        modConnection::cnDatabase().Close();
        reporttest::PrintCatcher catcher;

        frmMain window;
        QVERIFY(!window.Form_Load(commandLine));

        QCOMPARE(catcher.dialogs, QList<bool>{true});  // through the print dialog
        QCOMPARE(catcher.pdf, env.folder() + QLatin1Char('/') + pdf);
        QVERIFY(reporttest::pdfPageCount(catcher.pdf) >= 1);
        QVERIFY(reporttest::readText(env.folder() + QLatin1Char('/') + copy).contains(shows));
        // The program ends here: no main window, no setting written, the shared connection
        // closed, and the reports' data source gone with the report.
        QVERIFY(!window.isVisible());
        for (QWidget* w : QApplication::topLevelWidgets()) QVERIFY2(!w->isVisible(), qPrintable(w->objectName()));
        QVERIFY(!SettingsStore::contains(QStringLiteral("Settings"), QStringLiteral("InstallDir")));
        QVERIFY(!modConnection::cnDatabase().isOpen());
        QVERIFY(!dePantrova::IsLoaded());
        // With no printer, where the PDF went is told in a box, as no window shows it.
        QStringList told;
        for (const MessageBoxRecord& box : env.boxes()) told << box.text;
        if (report::PrintService::HasPrinter())
            QCOMPARE(told, QStringList());
        else
            QCOMPARE(told, QStringList{QStringLiteral("No printer is installed: the printout was saved as \"") + pdf +
                                       QStringLiteral("\" in the folder \"") + env.folder() + QStringLiteral("\".")});
    }

    // Cancelling the print dialog prints nothing and still ends the program.
    void cancelled() {
        TestEnv env(false);
        reporttest::PrintCatcher catcher;
        catcher.accept = false;
        frmMain window;
        QVERIFY(!window.Form_Load(QStringLiteral("/C")));
        QCOMPARE(catcher.dialogs, QList<bool>{true});
        QVERIFY(!QFile::exists(env.folder() + QStringLiteral("/CouponList.htm")));
        QVERIFY(env.boxes().isEmpty());
    }
};
PANTROVA_TEST(TestReportSwitches)
#include "tst_switches.moc"
