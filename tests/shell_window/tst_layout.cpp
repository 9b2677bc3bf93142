// The main window's start-up layout (in twips, for screens of every width), the splitter
// drags, and the layout applied to the window's panes.
#include "shell/frmMain.h"
#include "shell/frmMainGeometry.h"
#include "ui/StatusBarPanel.h"
#include "tests/support/testenv.h"
#include "tests/support/testregistry.h"

#include <QCalendarWidget>
#include <QLabel>
#include <QLayout>
#include <QStatusBar>
#include <QTest>
#include <QTreeWidget>

class TestMainLayout : public QObject {
    Q_OBJECT
private slots:
    // The designed heights of the column give the current list SH - 5173 twips, the bars are
    // 72 twips wide, the calendar 6900.
    void resetOverView_data() {
        QTest::addColumn<int>("pixelsWide");
        QTest::addColumn<int>("pixelsHigh");
        QTest::addColumn<double>("rightColumn");
        QTest::addColumn<double>("treeWidth");
        QTest::addColumn<double>("splitTop");
        QTest::addColumn<double>("listHeight");
        QTest::newRow("1024x768") << 1024 << 768 << 8460.0 << 4158.0 << 7488.0 << 6347.0;
        QTest::newRow("1280x1024") << 1280 << 1024 << 12300.0 << 6078.0 << 9984.0 << 10187.0;
        QTest::newRow("1920x1080") << 1920 << 1080 << 21900.0 << 10878.0 << 10530.0 << 11027.0;
        // Wider than 2,184 pixels: 16-bit twips would have wrapped to a negative width.
        QTest::newRow("2560x1440") << 2560 << 1440 << 31500.0 << 15678.0 << 14040.0 << 16427.0;
        QTest::newRow("3840x2160") << 3840 << 2160 << 50700.0 << 25278.0 << 21060.0 << 27227.0;
    }
    void resetOverView() {
        QFETCH(int, pixelsWide);
        QFETCH(int, pixelsHigh);
        QFETCH(double, rightColumn);
        QFETCH(double, treeWidth);
        QFETCH(double, splitTop);
        QFETCH(double, listHeight);
        PaneGeometry g = frmMainGeometry::DesignedGeometry();
        const double SW = pixelsWide * 15.0, SH = pixelsHigh * 15.0;
        const double statusTop = SH - 600;
        const auto place = frmMainGeometry::ResetOverView(g, SW, SH, statusTop);

        for (const char* name : {"lblCalHeader", "calMeals", "lblQuickStartHeader", "lvQuickStart", "lblListHeader",
                                 "lvCurrentList"}) {
            QCOMPARE(g[name].left, rightColumn);
            QCOMPARE(g[name].width, 6900.0);
            QCOMPARE(g[name].right(), SW);
        }
        QCOMPARE(g["calMeals"].top, 600.0);  // tops stay as designed
        QCOMPARE(g["lvCurrentList"].height, listHeight);
        QCOMPARE(g["imgTwo"].left, rightColumn - 72);
        QCOMPARE(g["imgNoteSplit"].top, splitTop);
        QCOMPARE(g["imgNoteSplit"].width, rightColumn - 72);
        QCOMPARE(g["lblMessageHeader"].top, splitTop + 40);
        QCOMPARE(g["lvMessageCenter"].top, splitTop + 40 + 252);
        QCOMPARE(g["lvMessageCenter"].bottom(), statusTop - 30);
        QCOMPARE(g["tvRecipes"].width, treeWidth);
        QCOMPARE(g["tvCoupons"].width, treeWidth);
        QCOMPARE(g["tvRecipes"].bottom(), splitTop);
        QCOMPARE(g["tvCoupons"].bottom(), splitTop);
        QCOMPARE(g["imgOne"].left, treeWidth);
        QCOMPARE(g["imgOne"].height, g["tvRecipes"].height + 372);
        QCOMPARE(g["tvCoupons"].left, treeWidth + 72);
        QCOMPARE(g["lblCouponHeader"].left, treeWidth + 72);
        // The trees, the bar and the fixed bar fill the left area exactly.
        QCOMPARE(g["tvCoupons"].right() + 72, rightColumn);
        QCOMPARE(place.left, qint64(rightColumn));
        QCOMPARE(place.top, qint64(4440));
        QCOMPARE(place.width, qint64(6900));
        QCOMPARE(place.height, qint64(listHeight));
    }

    // Halves are not rounded; the recorded place of the list rounds half to even.
    void oddWidthsKeepHalves() {
        PaneGeometry g = frmMainGeometry::DesignedGeometry();
        g["calMeals"].width = 6901;
        const auto place = frmMainGeometry::ResetOverView(g, 15363, 11520, 11000);
        QCOMPARE(g["tvRecipes"].width, (15363 - 6901 - 144) / 2.0);
        QCOMPARE(g["lvCurrentList"].width, 6901.0);
        QCOMPARE(place.left, qint64(15363 - 6901));
    }

    // The panes follow the window's client as it changes size: the right column ends at its
    // right edge, the coupon tree (then the recipe tree) gives or takes the difference, the two
    // lower lists end at the bottoms given.
    void fitToClient_data() {
        QTest::addColumn<double>("clientWidth");
        QTest::addColumn<double>("recipesWidth");  // the recipe tree's width after the fit
        QTest::addColumn<double>("couponsWidth");
        QTest::addColumn<double>("bottom");
        // Laid out for a 1024 x 768 screen: the right column at 8460-15360 twips, each tree 4158
        // wide, the bar between them at 4158, the message centre from 7780 down.
        QTest::newRow("restored 10 px narrower") << 15210.0 << 4158.0 << 4008.0 << 10500.0;
        QTest::newRow("as laid out") << 15360.0 << 4158.0 << 4158.0 << 11000.0;
        QTest::newRow("wider") << 16500.0 << 4158.0 << 5298.0 << 12000.0;
        QTest::newRow("narrower than the coupon tree gives") << 10000.0 << 2956.0 << 0.0 << 9000.0;
        QTest::newRow("narrower than both trees") << 6000.0 << 0.0 << 0.0 << 0.0;
    }
    void fitToClient() {
        QFETCH(double, clientWidth);
        QFETCH(double, recipesWidth);
        QFETCH(double, couponsWidth);
        QFETCH(double, bottom);
        PaneGeometry g = frmMainGeometry::DesignedGeometry();
        frmMainGeometry::ResetOverView(g, 15360, 11520, 11520 - 600);
        QCOMPARE(g["lvCurrentList"].right(), 15360.0);
        frmMainGeometry::FitToClient(g, clientWidth, bottom, bottom - 100);
        // The right column keeps its width, at the right edge while there is room for it.
        const double right = std::max(clientWidth, 6900.0 + 72);
        for (const char* name : {"lblCalHeader", "calMeals", "lblQuickStartHeader", "lvQuickStart", "lblListHeader",
                                 "lvCurrentList"}) {
            QCOMPARE(g[name].right(), right);
            QCOMPARE(g[name].width, 6900.0);
        }
        QCOMPARE(g["imgTwo"].right(), g["calMeals"].left);
        for (const char* name : {"imgNoteSplit", "lblMessageHeader", "lvMessageCenter"})
            QCOMPARE(g[name].width, g["imgTwo"].left);
        QCOMPARE(g["tvRecipes"].width, recipesWidth);
        QCOMPARE(g["tvCoupons"].width, couponsWidth);
        QCOMPARE(g["lblRecipieHeader"].width, recipesWidth);
        QCOMPARE(g["lblCouponHeader"].width, couponsWidth);
        QCOMPARE(g["imgOne"].left, recipesWidth);
        QCOMPARE(g["tvCoupons"].left, g["imgOne"].right());
        QCOMPARE(g["lblCouponHeader"].left, g["tvCoupons"].left);
        if (couponsWidth > 0) QCOMPARE(g["tvCoupons"].right(), g["imgTwo"].left);
        QCOMPARE(g["lvMessageCenter"].bottom(), std::max(bottom, g["lvMessageCenter"].top));
        QCOMPARE(g["lvCurrentList"].bottom(), std::max(bottom - 100, g["lvCurrentList"].top));
        for (const QString& name : frmMainGeometry::PaneNames())
            QVERIFY2(g[name].width >= 0 && g[name].height >= 0, qPrintable(name));
    }

    void drags_data() {
        QTest::addColumn<bool>("horizontalBar");
        QTest::addColumn<double>("offset");
        QTest::addColumn<double>("applied");
        QTest::newRow("note bar down 300") << true << 300.0 << 300.0;
        QTest::newRow("note bar up 1000") << true << -1000.0 << -1000.0;
        QTest::newRow("note bar past the bottom") << true << 99999.0 << 1452.0;
        QTest::newRow("note bar past the top") << true << -99999.0 << -5412.0;
        QTest::newRow("pane bar right 500") << false << 500.0 << 500.0;
        QTest::newRow("pane bar left 700") << false << -700.0 << -700.0;
        QTest::newRow("pane bar past the right") << false << 99999.0 << 2652.0;
    }
    void drags() {
        QFETCH(bool, horizontalBar);
        QFETCH(double, offset);
        QFETCH(double, applied);
        const PaneGeometry before = frmMainGeometry::DesignedGeometry();
        PaneGeometry g = before;
        if (horizontalBar) {
            QCOMPARE(frmMainGeometry::DragNoteSplit(g, offset), applied);
            QCOMPARE(g["imgNoteSplit"].top, before["imgNoteSplit"].top + applied);
            for (const char* taller : {"tvRecipes", "imgOne", "tvCoupons"})
                QCOMPARE(g[taller].height, before[taller].height + applied);
            QCOMPARE(g["lblMessageHeader"].top, before["lblMessageHeader"].top + applied);
            QCOMPARE(g["lvMessageCenter"].top, before["lvMessageCenter"].top + applied);
            QCOMPARE(g["lvMessageCenter"].bottom(), before["lvMessageCenter"].bottom());
        } else {
            QCOMPARE(frmMainGeometry::DragPaneSplit(g, offset), applied);
            QCOMPARE(g["imgOne"].left, before["imgOne"].left + applied);
            QCOMPARE(g["lblRecipieHeader"].width, before["lblRecipieHeader"].width + applied);
            QCOMPARE(g["tvRecipes"].width, before["tvRecipes"].width + applied);
            QCOMPARE(g["tvCoupons"].width, before["tvCoupons"].width - applied);
            QCOMPARE(g["tvCoupons"].left, before["tvCoupons"].left + applied);
            QCOMPARE(g["lblCouponHeader"].left, before["lblCouponHeader"].left + applied);
            QCOMPARE(g["tvCoupons"].right(), before["tvCoupons"].right());
        }
        for (const QString& name : frmMainGeometry::PaneNames()) {
            QVERIFY2(g[name].width >= 0 && g[name].height >= 0, qPrintable(name));
        }
    }

    // The window places its panes from the screen and lets the mouse drag the bars.
    void windowPanes() {
        TestEnv env(false);
        frmMain window;
        window.ResetOverView();
        const QRect screen = window.screen()->geometry();
        QCOMPARE(window.lvCurrentList->geometry().right() + 1, screen.width());
        QCOMPARE(window.calMeals->x(), window.lvCurrentList->x());
        QCOMPARE(window.tvRecipes->width(), window.tvCoupons->width());
        QCOMPARE(window.imgTwo->geometry().right() + 1, window.calMeals->x());
        QCOMPARE(window.CurrentListPlace, window.lvCurrentList->geometry());
        QVERIFY(window.tvRecipes->geometry().bottom() < window.lvMessageCenter->y());

        const QRect recipes = window.tvRecipes->geometry();
        const QRect messages = window.lvMessageCenter->geometry();
        // A move without a press on the bar changes nothing.
        QTest::mouseMove(window.imgNoteSplit, QPoint(2, 30));
        QCOMPARE(window.tvRecipes->geometry(), recipes);
        QTest::mousePress(window.imgNoteSplit, Qt::LeftButton, {}, QPoint(2, 1));
        QVERIFY(window.NoteSplitDragging);
        QMouseEvent move(QEvent::MouseMove, QPointF(2, 20), window.imgNoteSplit->mapToGlobal(QPointF(2, 20)),
                         Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(window.imgNoteSplit, &move);
        QTest::mouseRelease(window.imgNoteSplit, Qt::LeftButton, {}, QPoint(2, 20));
        QVERIFY(!window.NoteSplitDragging);
        QCOMPARE(window.tvRecipes->height(), recipes.height() + 20);
        QCOMPARE(window.lvMessageCenter->y(), messages.y() + 20);
        QCOMPARE(window.lvMessageCenter->geometry().bottom(), messages.bottom());

        const int coupons = window.tvCoupons->x();
        window.DragPaneSplit(-33);
        QCOMPARE(window.tvRecipes->width(), recipes.width() - 33);
        QCOMPARE(window.tvCoupons->x(), coupons - 33);
        QCOMPARE(window.lblCouponHeader->x(), coupons - 33);
    }

    // Restored (smaller than the screen) and maximised again, the window's panes fit its client:
    // nothing cut at the right, the lower lists ending above the status bar.
    void windowPanesFitTheClient_data() {
        QTest::addColumn<int>("narrower");  // than the maximised window, in pixels
        QTest::addColumn<int>("lower");
        QTest::newRow("10 px narrower, 30 lower") << 10 << 30;
        QTest::newRow("a third narrower") << 260 << 120;
        QTest::newRow("narrower than the right column") << 400 << 120;
    }
    void windowPanesFitTheClient() {
        QFETCH(int, narrower);
        QFETCH(int, lower);
        TestEnv env(false);
        frmMain window;
        window.ResetOverView();
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const auto fits = [&](const char* state) {
            QWidget* client = window.centralWidget();
            const QString at = QStringLiteral("%1, client %2 x %3: ").arg(state).arg(client->width()).arg(client->height());
            for (QWidget* pane : {static_cast<QWidget*>(window.calMeals), static_cast<QWidget*>(window.lvCurrentList),
                                  static_cast<QWidget*>(window.lblCalHeader), static_cast<QWidget*>(window.lvQuickStart)})
                if (pane->geometry().right() + 1 != std::max(client->width(), window.calMeals->width() + window.imgTwo->width()))
                    return at + pane->objectName() + QStringLiteral(" ends at ") + QString::number(pane->geometry().right());
            if (window.imgTwo->geometry().right() + 1 != window.calMeals->x()) return at + QStringLiteral("the fixed bar");
            if (window.lvMessageCenter->geometry().right() + 1 != window.imgTwo->x()) return at + QStringLiteral("the messages");
            if (window.tvCoupons->width() > 0 && window.tvCoupons->geometry().right() + 1 != window.imgTwo->x())
                return at + QStringLiteral("the coupon tree");
            for (QWidget* list : {static_cast<QWidget*>(window.lvMessageCenter), static_cast<QWidget*>(window.lvCurrentList)})
                if (list->height() > 0 && list->geometry().bottom() > client->height() - 2)
                    return at + list->objectName() + QStringLiteral(" ends at ") + QString::number(list->geometry().bottom());
            if (window.CurrentListPlace != window.lvCurrentList->geometry()) return at + QStringLiteral("the list's place");
            return QString();
        };
        QCoreApplication::processEvents();
        QCOMPARE(fits("maximised"), QString());
        const QRect maximised = window.lvCurrentList->geometry();
        const QSize restored = window.size() - QSize(narrower, lower);
        window.showNormal();
        window.resize(restored);
        QTRY_COMPARE(window.size(), restored);
        QCoreApplication::processEvents();
        QCOMPARE(fits("restored"), QString());
        window.showMaximized();
        QTRY_VERIFY(window.isMaximized());
        QCoreApplication::processEvents();
        QCOMPARE(fits("maximised again"), QString());
        QCOMPARE(window.lvCurrentList->geometry(), maximised);
    }

    // The status bar shares its width: the counts show whole, the message a readable part of
    // itself, and the open cookbook's name, long as an older file may hold it, is what gives way
    // (shortened with "…", the whole text its tool tip) to a message that needs the room; an
    // empty or short message leaves it the room. A short name shows whole.
    void statusBarGivesWayWithTheCookbook_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("cookbook");
        const QString longest = QStringLiteral("Sunday Dinners and Holiday Bak");  // 30, as a new name may be
        const QString older = QStringLiteral("The Family's Sunday Dinners, Holiday Bakes and Weeknight Suppers of Three "
                                             "Generations, Kept Since 2");  // 99, from an older file
        const QString printed = QStringLiteral("No printer is installed: the printout was saved as /home/kitchen/Pantrova "
                                               "printouts/Recipe.pdf");
        const QString saved = QStringLiteral("Recipe saved.");
        for (int width : {800, 1024}) {
            QTest::addRow("%d wide, a long message, a short name", width) << width << printed << QStringLiteral("General");
            QTest::addRow("%d wide, a long message, 30 characters", width) << width << printed << longest;
            QTest::addRow("%d wide, a long message, 99 characters", width) << width << printed << older;
            for (const auto& [said, text] : {std::pair{"no message", QString()}, std::pair{"a short message", saved}}) {
                QTest::addRow("%d wide, %s, a short name", width, said) << width << text << QStringLiteral("General");
                QTest::addRow("%d wide, %s, 30 characters", width, said) << width << text << longest;
                QTest::addRow("%d wide, %s, 99 characters", width, said) << width << text << older;
            }
        }
    }
    void statusBarGivesWayWithTheCookbook() {
        QFETCH(int, width);
        QFETCH(QString, message);
        QFETCH(QString, cookbook);
        TestEnv env(false);
        frmMain window;
        window.resize(width, 600);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.SetStatusPanelText(1, message);
        window.SetStatusPanelText(2, QStringLiteral("Current Cookbook: ") + cookbook);
        window.SetStatusPanelText(3, QStringLiteral("Recipes:  123456"));
        window.SetStatusPanelText(6, QStringLiteral("Inventory: 1234567890 Items"));
        QTest::qWait(0);
        window.statusBar()->layout()->activate();
        QCoreApplication::processEvents();
        QCOMPARE(window.width(), width);
        const auto panel = [&](int i) { return qobject_cast<StatusBarPanel*>(window.StatusPanel(i)); };
        for (int i : {1, 2, 3, 6}) QVERIFY(panel(i));
        const auto said = [&](int i) {
            return QStringLiteral("panel %1 shows \"%2\" in %3 of %4 pixels")
                .arg(i)
                .arg(panel(i)->shownText())
                .arg(panel(i)->width())
                .arg(window.statusBar()->width());
        };
        for (int i : {3, 6}) QVERIFY2(panel(i)->shownText() == panel(i)->text(), qPrintable(said(i)));
        const bool messageWhole = panel(1)->shownText() == message;
        // A third of the message at least, "…" and all: its start reads.
        if (!messageWhole) {
            QVERIFY2(panel(1)->shownText().size() >= 30 && panel(1)->shownText().endsWith(QChar(0x2026)),
                     qPrintable(said(1)));
            QTRY_COMPARE(panel(1)->toolTip(), message);
        }
        // A short message shows whole.
        if (message.size() <= 30) QVERIFY2(messageWhole, qPrintable(said(1)));
        if (cookbook.size() <= 10) {
            QVERIFY2(panel(2)->shownText() == panel(2)->text(), qPrintable(said(2)));
            QVERIFY(panel(2)->toolTip().isEmpty());
        } else if (panel(2)->shownText() != panel(2)->text()) {
            QVERIFY2(panel(2)->shownText().endsWith(QChar(0x2026)), qPrintable(said(2)));
            QTRY_COMPARE(panel(2)->toolTip(), panel(2)->text());
            // The name gives way only to a message that needs the room: beside it the message's
            // panel holds no more than its whole text.
            const int messageNeeds = panel(1)->fontMetrics().horizontalAdvance(message) +
                                     panel(1)->contentsMargins().left() + panel(1)->contentsMargins().right();
            QVERIFY2(panel(1)->width() <= messageNeeds + 6, qPrintable(said(1) + " beside " + said(2)));
        }
        // With no message a new name's 30 characters show whole, even 800 wide.
        if (message.isEmpty() && cookbook.size() <= 30)
            QVERIFY2(panel(2)->shownText() == panel(2)->text(), qPrintable(said(2)));
        // The old name, never whole in these widths, is shortened.
        if (cookbook.size() > 30) QVERIFY2(panel(2)->shownText().endsWith(QChar(0x2026)), qPrintable(said(2)));
        // Nothing past the window's edge.
        for (int i : {1, 2, 3, 6}) {
            const QRect at(panel(i)->mapTo(&window, QPoint(0, 0)), panel(i)->size());
            QVERIFY2(window.rect().contains(at), qPrintable(said(i)));
        }
    }
};
PANTROVA_TEST(TestMainLayout)
#include "tst_layout.moc"
