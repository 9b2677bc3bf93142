#include "platform/windowplace.h"
#include "tests/support/testregistry.h"

#include <QApplication>
#include <QDialog>
#include <QTest>
#include <QWindow>

// Which window a dialog belongs to on the desktop, and where a window's frame may lie. The
// stacking itself is seen under a window manager (tests/window_stacking).
class TestWindowPlace : public QObject {
    Q_OBJECT
private slots:
    void fitFrame_data() {
        QTest::addColumn<QRect>("frame");
        QTest::addColumn<QRect>("fitted");
        const QRect area(0, 24, 1024, 744);  // a panel takes the top 24 pixels
        QTest::newRow("inside stays") << QRect(100, 100, 400, 300) << QRect(100, 100, 400, 300);
        QTest::newRow("title bar above the area") << QRect(80, -20, 862, 500) << QRect(80, 24, 862, 500);
        QTest::newRow("taller than the area") << QRect(80, -20, 862, 985) << QRect(80, 24, 862, 744);
        QTest::newRow("below the bottom") << QRect(10, 600, 300, 300) << QRect(10, 468, 300, 300);
        QTest::newRow("past the right") << QRect(900, 100, 300, 200) << QRect(724, 100, 300, 200);
        QTest::newRow("left of the area") << QRect(-50, 100, 300, 200) << QRect(0, 100, 300, 200);
        QTest::newRow("larger both ways") << QRect(-10, -10, 2000, 2000) << QRect(0, 24, 1024, 744);
        QTest::newRow("exactly the area") << area << area;
    }
    void fitFrame() {
        QFETCH(QRect, frame);
        QFETCH(QRect, fitted);
        QCOMPARE(WindowPlace::FitFrame(frame, QRect(0, 24, 1024, 744)), fitted);
    }

    // A dialog made with the main window as its parent belongs, on the desktop, to the window the
    // user opened it from; its parent, and with it its lifetime, stays.
    void dialogBelongsToTheWindowItIsOpenedFrom_data() {
        QTest::addColumn<QString>("opener");
        QTest::addColumn<QString>("owner");
        QTest::newRow("from another window") << "planner" << "planner";
        QTest::newRow("from the main window") << "main" << "main";
        QTest::newRow("from a modal dialog") << "modal" << "modal";
        QTest::newRow("nothing active: stays the main window's") << "" << "main";
    }
    void dialogBelongsToTheWindowItIsOpenedFrom() {
        QFETCH(QString, opener);
        QFETCH(QString, owner);
        QWidget main;
        main.setObjectName("main");
        auto* planner = new QWidget(&main, Qt::Window);
        planner->setObjectName("planner");
        auto* modal = new QDialog(planner);
        modal->setObjectName("modal");
        main.show();
        planner->show();
        QVERIFY(QTest::qWaitForWindowExposed(planner));
        if (opener == "modal") {
            modal->setModal(true);
            modal->show();
        }
        QWidget* active = main.findChild<QWidget*>(opener);
        if (opener == "main") active = &main;
        QApplication::setActiveWindow(active);
        if (active) QVERIFY(QTest::qWaitForWindowActive(active));

        auto* dialog = new QDialog(&main);
        dialog->winId();
        WindowPlace::OwnByOpener(dialog);
        QWidget* expected = owner == "main" ? &main : main.findChild<QWidget*>(owner);
        QVERIFY(dialog->windowHandle());
        QCOMPARE(dialog->windowHandle()->transientParent(), expected->windowHandle());
        QCOMPARE(dialog->parentWidget(), &main);
        QCOMPARE(WindowPlace::Opener(dialog), active);
    }
};
PANTROVA_TEST(TestWindowPlace)

#include "tst_windowplace.moc"
