// The "Printing" window of the cookbook printout.
#include "exchange/frmPrintStatus.h"
#include "tests/support/testregistry.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>

// Tests the window alone, with no print job behind it: one test reads the texts and picture it
// starts with, the other clicks its button and expects the object destroyed.
class TestPrintStatus : public QObject {
    Q_OBJECT
private slots:
    void controls() {
        frmPrintStatus window;
        QCOMPARE(window.windowTitle(), QStringLiteral("Printing"));
        // Children are found by object name, so renaming one breaks this test even if the window
        // looks the same.
        QCOMPARE(window.findChild<QLabel*>(QStringLiteral("lblPrinter"))->text(), QStringLiteral("on PrinterABC"));
        QCOMPARE(window.findChild<QLabel*>(QStringLiteral("lblPrintPages"))->text(), QStringLiteral("Printing page X of Y"));
        QCOMPARE(window.findChild<QPushButton*>(QStringLiteral("cmdCancel"))->text(), QStringLiteral("&Cancel"));
        QVERIFY(!window.findChild<QLabel*>(QStringLiteral("imgPrinter"))->pixmap().isNull());
    }

    // Cancel only closes the window; the printing routine sees it gone.
    void cancelCloses() {
        QPointer<frmPrintStatus> window = new frmPrintStatus;
        window->show();
        QTest::mouseClick(window->cmdCancel, Qt::LeftButton);
        // A deferred delete waits for the event loop, which does not run here, so it is delivered
        // by hand before the QPointer is checked for null.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(window.isNull());
    }
};
PANTROVA_TEST(TestPrintStatus)
#include "tst_printstatus.moc"
