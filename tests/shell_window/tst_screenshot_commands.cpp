// Pictures of the main window's commands for a person to look at: the day's events window in
// its place over the calendar column, and the reminder that an overdue message brings up at
// Exit. Only when PANTROVA_SCREENSHOT_DIR names a folder.
#include "options/frmCalendarEvents.h"
#include "options/frmReminder.h"
#include "shell/frmMain.h"
#include "tests/support/testenv.h"
#include "tests/support/testregistry.h"
#include "windowfixture.h"

#include <QApplication>
#include <QDate>
#include <QFile>
#include <QPainter>
#include <QTest>

namespace {
// The main window with the given windows painted over it where they stand on the screen.
QImage composed(QWidget* main, const QList<QWidget*>& over) {
    // grab() renders this widget and its children only; other top-level windows never appear in it
    // and have to be painted in afterwards.
    QImage image = main->grab().toImage();
    QPainter painter(&image);
    // Screen positions become picture positions by taking off this corner: with the main window's
    // corner at (100, 50), a window at (400, 250) is drawn at (300, 200).
    const QPoint origin = main->mapToGlobal(QPoint(0, 0));
    for (QWidget* w : over) {
        const QPoint at = w->mapToGlobal(QPoint(0, 0)) - origin;
        painter.drawPixmap(at, w->grab());
        painter.setPen(QPen(Qt::darkGray, 1));
        // A one-pixel outline reaches one pixel past the rectangle's width and height, so 200 by
        // 100 is drawn as 199 by 99 to stay on the window's edge.
        painter.drawRect(QRect(at, w->size()).adjusted(0, 0, -1, -1));
    }
    return image;
}
}  // namespace

// The messages are stored before the main window is built, then its menu handlers are called
// directly and the windows they bring up are searched for and painted over it.
class TestCommandScreenshots : public QObject {
    Q_OBJECT
private slots:
    void eventsWindowAndExitReminder() {
        const QString dir = qEnvironmentVariable("PANTROVA_SCREENSHOT_DIR");
        if (dir.isEmpty()) QSKIP("PANTROVA_SCREENSHOT_DIR not set");
        TestEnv env;
        const QString today = QDate::currentDate().toString(Qt::ISODate);
        // A date one day back makes the cake message overdue whatever day the test runs.
        const QString yesterday = QDate::currentDate().addDays(-1).toString(Qt::ISODate);
        env.exec("INSERT INTO Messages (Title, Body, Date, Type, ReminderTime) VALUES "
                 "('Dentist at 3', 'Cleaning, bring the card', '" + today + "', 1, 4), "
                 "('Buy birthday cake', 'Chocolate, order at the bakery', '" + yesterday + "', 1, 1), "
                 "('Farmers market', 'Saturday morning', 'None', 2, 0)");
        frmMain window;
        window.setWindowTitle(frmMain::TitleForVersion(1, 0, 0));
        window.resize(1920, 1080);
        windowfixture::FillSamplePanes(window);
        window.ResetOverView();
        window.SetMenuIcons();
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTest::qWait(200);

        window.mnuCalendarToday_Click();
        QTest::qWait(300);
        // The count must be exactly one, so that the picture shows a single events window.
        const QList<QWidget*> events = windowfixture::VisibleWindows<frmCalendarEvents>();
        QCOMPARE(events.size(), 1);
        QVERIFY(composed(&window, events).save(dir + QStringLiteral("/events_window.png")));
        window.mnuCalendarToday_Click();
        QTest::qWait(200);

        window.mnuExit_Click();
        QTest::qWait(300);
        QList<QWidget*> reminders;
        // allWidgets() also lists hidden widgets and children, hence the test of both type and
        // visibility.
        for (QWidget* w : QApplication::allWidgets())
            if (qobject_cast<frmReminder*>(w) && w->isVisible()) reminders << w;
        QCOMPARE(reminders.size(), 1);
        // Exit must not have closed the main window while the reminder is up.
        QVERIFY(window.isVisible());
        QVERIFY(composed(&window, reminders).save(dir + QStringLiteral("/exit_reminder.png")));
        reminders.first()->grab().save(dir + QStringLiteral("/exit_reminder_window.png"));
        for (QWidget* w : reminders) w->close();
    }
};
PANTROVA_TEST(TestCommandScreenshots)
#include "tst_screenshot_commands.moc"
