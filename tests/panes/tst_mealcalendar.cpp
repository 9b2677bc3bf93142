/*
 * Picks a week in the modal meal calendar and checks the text that comes back, once for OK and
 * once for Cancel. The dialog call blocks, so a timer is started before it to work the dialog from
 * inside its own event loop.
 */
#include "meals/frmMealCalendar.h"
#include "core/modConvert.h"
#include "platform/input/datebox.h"
#include "tests/support/testenv.h"
#include "tests/support/testpaths.h"
#include "tests/support/testregistry.h"

#include <QApplication>
#include <QDir>
#include <QPushButton>
#include <QTest>
#include <QTimer>

class TestMealCalendar : public QObject {
    Q_OBJECT
private slots:
    void pickAWeek() {
        TestEnv env;
        const QDate day = QDate::currentDate().addDays(20);
        QTimer::singleShot(50, [day] {
            auto* w = qobject_cast<frmMealCalendar*>(QApplication::activeModalWidget());
            QVERIFY(w);
            QCOMPARE(w->windowTitle(), QStringLiteral("Meal Calendar"));
            // Only days from today to a year ahead.
            QCOMPARE(w->dtpWeek->minimumDate(), QDate::currentDate());
            QCOMPARE(w->dtpWeek->maximumDate(), QDate::currentDate().addDays(365));
            // Three days back lies below the minimum, so the date moves up to today instead of
            // being kept or refused.
            w->dtpWeek->setDate(QDate::currentDate().addDays(-3));
            QCOMPARE(w->dtpWeek->date(), QDate::currentDate());
            w->dtpWeek->setDate(day);
            QDir().mkpath(testsupport::keptFolder() + "/pantrova-panes");
            w->grab().save(testsupport::keptFolder() + "/pantrova-panes/meal-calendar.png");
            w->cmdOK->click();
        });
        QCOMPARE(frmMealCalendar::GetPrintMealWeek(), QString::number(modConvert::YearWeek(day)));

        // Cancel has to come back as an empty string, which the caller can tell from a week
        // number.
        QTimer::singleShot(50, [] { qobject_cast<frmMealCalendar*>(QApplication::activeModalWidget())->cmdCancel->click(); });
        QCOMPARE(frmMealCalendar::GetPrintMealWeek(), QString());
    }
};
PANTROVA_TEST(TestMealCalendar)
#include "tst_mealcalendar.moc"
