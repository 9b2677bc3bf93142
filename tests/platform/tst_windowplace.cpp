#include "platform/windows/msgbox.h"
#include "platform/windows/windowplace.h"
#include "tests/support/modalwindow.h"
#include "tests/support/testregistry.h"

#include <QApplication>
#include <QBoxLayout>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>

#include <cstdio>
#include <memory>

namespace {

const QRect BoxScreen(0, 0, 1024, 768);
// The frame a window gets where no window shows one yet: what a usual title bar and border take.
const QMargins UsualFrame(10, 40, 10, 10);

// Child: on a screen of 1024 x 768 whose windows have no frame while they are being shown, as
// under X11 before the window manager frames them, a box is asked for by a window at each place
// given ("x,y,width,height"); prints one line a box: the window's place and the box's.
int boxPlacesRole(const QStringList& args) {
    WindowPlace::PlaceOffscreen(true);
    for (const QString& arg : args) {
        const QStringList n = arg.split(QLatin1Char(','));
        if (n.size() != 4) return 2;
        QWidget asking;
        asking.setWindowTitle(QStringLiteral("Asking"));
        asking.setGeometry(n[0].toInt(), n[1].toInt(), n[2].toInt(), n[3].toInt());
        asking.show();
        if (!QTest::qWaitForWindowExposed(&asking)) return 3;
        QApplication::setActiveWindow(&asking);
        if (!QTest::qWaitForWindowActive(&asking)) return 4;
        QRect box;
        testsupport::whenModalOf<QMessageBox>([&](QMessageBox* shown) { box = shown->geometry(); });
        MsgBox(QStringLiteral("Help is not installed."), vbInformation, QStringLiteral("Help Notice"));
        std::printf("%s %d %d %d %d\n", qPrintable(arg), box.x(), box.y(), box.width(), box.height());
        std::fflush(stdout);
    }
    return 0;
}

// Runs a child of this program in that role on an offscreen screen of that size, its windows
// framed or not; its output, or why it gave none.
QString runOnScreen(const QString& role, const QStringList& args, const QSize& screen, bool framed, QString* problem) {
    QTemporaryDir dir;
    const QString config = dir.filePath(QStringLiteral("screen.json"));
    QFile file(config);
    if (!file.open(QIODevice::WriteOnly)) {
        *problem = QStringLiteral("no screen file");
        return QString();
    }
    file.write(QStringLiteral("{\"windowFrameMargins\": %1, \"screens\": [{\"name\": \"Screen\", \"x\": 0, \"y\": 0, "
                              "\"width\": %2, \"height\": %3, \"logicalDpi\": 96, \"logicalBaseDpi\": 96, \"dpr\": 1}]}")
                   .arg(framed ? QStringLiteral("true") : QStringLiteral("false"))
                   .arg(screen.width())
                   .arg(screen.height())
                   .toUtf8());
    file.close();
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen:configfile=") + config);
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(), QStringList{QStringLiteral("-child"), role} + args);
    if (!child.waitForFinished(120000) || child.exitCode() != 0) {
        *problem = QStringLiteral("the child ended badly: ") + QString::fromLocal8Bit(child.readAllStandardError());
        return QString();
    }
    return QString::fromLocal8Bit(child.readAllStandardOutput()).trimmed();
}

// A wizard's window as New Recipie's is built: a banner, a page of named boxes (two side by side
// list a nutrition item of 77 letters), its buttons' row at the bottom within a column of its own; or,
// as Recipe Images', the same held at its size by its layout. tall: a page taller than an
// 800 x 600 screen; wide: a field no narrower than 1,000 pixels.
std::unique_ptr<QDialog> wizardWindow(bool tall, bool wide, bool fixedLayout, QList<QPushButton*>* lastRow) {
    auto window = std::make_unique<QDialog>();
    auto* outer = new QVBoxLayout(window.get());
    outer->setContentsMargins(0, 0, 0, 10);
    outer->addWidget(new QLabel(QStringLiteral("Enter the recipe's name and its categories."), window.get()));
    auto* page = new QVBoxLayout;
    for (int i = 0; i < 6; ++i) {
        auto* line = new QHBoxLayout;
        line->addWidget(new QLabel(QStringLiteral("Field %1:").arg(i), window.get()));
        for (int j = 0; j < 2; ++j) {
            auto* box = new QComboBox(window.get());
            box->addItems({QStringLiteral("Beef"), QStringLiteral("Chicken")});
            if (i == 2) box->addItem(QStringLiteral("PORK, FRESH, LOIN, CENTER RIB (CHOPS OR ROASTS), BNLESS, LN AND FAT, CKD, BRSD"));
            line->addWidget(box, 1);
        }
        page->addLayout(line);
    }
    auto* field = new QLabel(QStringLiteral("Picture"), window.get());
    field->setFrameShape(QFrame::Box);
    field->setMinimumSize(wide ? 1000 : 300, tall ? 480 : 60);
    page->addWidget(field, 1);
    auto* body = new QVBoxLayout;
    body->setContentsMargins(12, 0, 12, 0);
    body->addLayout(page, 1);
    auto* buttons = new QHBoxLayout;
    for (const char* caption : {"&Help", "<< &Previous", "&Next >>", "C&lear", "&Cancel", "&Add ..."}) {
        auto* button = new QPushButton(QString::fromLatin1(caption), window.get());
        button->setMinimumWidth(88);
        buttons->addWidget(button);
        if (lastRow) *lastRow << button;
        if (QLatin1String(caption) == QLatin1String("&Help")) buttons->addStretch(1);
    }
    body->addLayout(buttons);
    outer->addLayout(body, 1);
    if (fixedLayout) outer->setSizeConstraint(QLayout::SetFixedSize);
    return window;
}

// Child: the wizard's window (arguments: tall, wide, fixed layout, each 0 or 1) opened on this
// screen; prints "fits", or what does not.
int smallScreenFitRole(const QStringList& args) {
    if (args.size() != 3) return 2;
    const bool tall = args[0] == QLatin1String("1"), wide = args[1] == QLatin1String("1");
    WindowPlace::PlaceOffscreen(true);
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    QList<QPushButton*> lastRow;
    std::unique_ptr<QDialog> window = wizardWindow(tall, wide, args[2] == QLatin1String("1"), &lastRow);
    WindowPlace::FitOnScreen(window.get());
    window->show();
    if (!QTest::qWaitForWindowExposed(window.get())) return 3;
    QStringList wrong;
    const QString size = QStringLiteral("window %1 x %2 on %3 x %4")
                             .arg(window->width())
                             .arg(window->height())
                             .arg(available.width())
                             .arg(available.height());
    if (!available.contains(window->frameGeometry())) wrong << QStringLiteral("not on the screen");
    auto* area = window->findChild<QScrollArea*>(QStringLiteral("WindowPlaceScroll"));
    if ((area != nullptr) != (tall || wide)) wrong << QString::fromLatin1(area ? "scrolls" : "does not scroll");
    if (area) {
        if (area->horizontalScrollBar()->isVisible() != wide)
            wrong << QString::fromLatin1(wide ? "no scrolling sideways" : "scrolls sideways");
        if (area->verticalScrollBar()->isVisible() != tall) wrong << QString::fromLatin1(tall ? "no scrolling down" : "scrolls down");
        // The screen's height is the window's: no room left free below it.
        if (window->frameGeometry().height() < available.height() - 50) wrong << QStringLiteral("room left below");
    }
    for (QPushButton* button : lastRow) {
        const QRect shown(button->mapTo(window.get(), QPoint(0, 0)), button->size());
        bool inView = button->isVisible() && window->rect().contains(shown);
        if (area && area->widget()->isAncestorOf(button))
            inView = inView && QRect(area->viewport()->mapTo(window.get(), QPoint(0, 0)), area->viewport()->size()).contains(shown);
        if (!inView) wrong << button->text() + QStringLiteral(" out of view");
    }
    std::printf("%s\n", qPrintable(wrong.isEmpty() ? QStringLiteral("fits") : wrong.join(QStringLiteral(", ")) + QStringLiteral("; ") + size));
    return 0;
}

}  // namespace

PANTROVA_TEST_CHILD(boxPlaces, boxPlacesRole)
PANTROVA_TEST_CHILD(smallScreenFit, smallScreenFitRole)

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
        // Before the window manager has activated the window a closed box was asked from.
        QTest::newRow("a box just closed: the window it was asked from") << "closed box" << "planner";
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
        if (opener == "closed box") {
            QApplication::setActiveWindow(planner);
            QVERIFY(QTest::qWaitForWindowActive(planner));
            // Of no owner here: this platform gives the focus back to a closed window's owner at
            // once, where a window manager does a moment later.
            QDialog box;
            box.show();
            QApplication::setActiveWindow(&box);
            QVERIFY(QTest::qWaitForWindowActive(&box));
            box.hide();
            QApplication::setActiveWindow(nullptr);
            active = planner;
        } else {
            QApplication::setActiveWindow(active);
            if (active) QVERIFY(QTest::qWaitForWindowActive(active));
        }

        auto* dialog = new QDialog(&main);
        dialog->winId();
        WindowPlace::OwnByOpener(dialog);
        QWidget* expected = owner == "main" ? &main : main.findChild<QWidget*>(owner);
        QVERIFY(dialog->windowHandle());
        QCOMPARE(dialog->windowHandle()->transientParent(), expected->windowHandle());
        QCOMPARE(dialog->parentWidget(), &main);
        QCOMPARE(WindowPlace::Opener(dialog), active);
    }

    // On a screen of 800 x 600 a window takes the size the screen allows, its content laid out
    // to fit (boxes narrower than their longest entry), and scrolls only the way its content
    // cannot fit; the buttons of its last row stay in view, none cut, none to scroll to.
    void windowFitsASmallScreen_data() {
        QTest::addColumn<bool>("tall");
        QTest::addColumn<bool>("wide");
        QTest::addColumn<bool>("fixedLayout");
        QTest::newRow("a long entry: laid out narrower, no scrolling") << false << false << false;
        QTest::newRow("a long entry, taller than the screen: scrolls down only") << true << false << false;
        QTest::newRow("held at its size, taller than the screen: scrolls down only") << true << false << true;
        QTest::newRow("wider and taller than the screen: buttons stay in view") << true << true << false;
    }
    void windowFitsASmallScreen() {
        QFETCH(bool, tall);
        QFETCH(bool, wide);
        QFETCH(bool, fixedLayout);
        QString problem;
        const QString seen = runOnScreen(QStringLiteral("smallScreenFit"),
                                         {QString::number(tall), QString::number(wide), QString::number(fixedLayout)},
                                         QSize(800, 600), true, &problem);
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
        QCOMPARE(seen, QStringLiteral("fits"));
    }

    // A box opens centred over the window that asked for it, wherever that window lies, and
    // then with its whole frame on the screen, pushed in from the edge it would cross.
    void boxOpensOverTheWindowThatAsked_data() {
        QTest::addColumn<QRect>("asking");
        QTest::addColumn<QString>("edges");  // the screen's edges the box's frame lies on
        QTest::newRow("middle of the screen") << QRect(200, 150, 600, 400) << "";
        QTest::newRow("moved to the right") << QRect(500, 300, 420, 300) << "";
        QTest::newRow("whole screen") << BoxScreen << "";
        QTest::newRow("top-left corner, small") << QRect(0, 0, 200, 120) << "left top";
        QTest::newRow("right edge, partly off") << QRect(900, 300, 400, 200) << "right";
        QTest::newRow("bottom edge, partly off") << QRect(300, 700, 400, 300) << "bottom";
        QTest::newRow("bottom-right corner") << QRect(980, 740, 200, 100) << "right bottom";
    }
    void boxOpensOverTheWindowThatAsked() {
        QFETCH(QRect, asking);
        QFETCH(QString, edges);
        const QString place =
            QStringLiteral("%1,%2,%3,%4").arg(asking.x()).arg(asking.y()).arg(asking.width()).arg(asking.height());
        QString problem;
        const QStringList f = runOnScreen(QStringLiteral("boxPlaces"), {place}, BoxScreen.size(), false, &problem)
                                  .split(QLatin1Char(' '));
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
        QVERIFY2(f.size() == 5 && f[0] == place, "no box was shown");
        const QRect box(f[1].toInt(), f[2].toInt(), f[3].toInt(), f[4].toInt());
        const QRect frame = box.marginsAdded(UsualFrame);
        const QString seen = QStringLiteral("box frame %1,%2 %3x%4").arg(frame.x()).arg(frame.y()).arg(frame.width()).arg(frame.height());
        QVERIFY2(BoxScreen.contains(frame), qPrintable(seen));
        // Centred on the asking window along each way it is not pushed in from an edge.
        const QPoint off = frame.center() - asking.center();
        if (!edges.contains(QLatin1String("left")) && !edges.contains(QLatin1String("right")))
            QVERIFY2(std::abs(off.x()) <= 1, qPrintable(seen));
        if (!edges.contains(QLatin1String("top")) && !edges.contains(QLatin1String("bottom")))
            QVERIFY2(std::abs(off.y()) <= 1, qPrintable(seen));
        if (edges.contains(QLatin1String("left"))) QCOMPARE(frame.left(), BoxScreen.left());
        if (edges.contains(QLatin1String("top"))) QCOMPARE(frame.top(), BoxScreen.top());
        if (edges.contains(QLatin1String("right"))) QCOMPARE(frame.right(), BoxScreen.right());
        if (edges.contains(QLatin1String("bottom"))) QCOMPARE(frame.bottom(), BoxScreen.bottom());
    }
};
PANTROVA_TEST(TestWindowPlace)

#include "tst_windowplace.moc"
