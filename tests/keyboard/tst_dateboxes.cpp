// Every date box of the suite is the suite's own, and each takes a date typed whole in the
// form it shows, however the focus came into it; a date outside the box's own limits, or a text
// that is no date, is told and the earlier date stays.
#include "platform/input/datebox.h"
#include "tests/keyboard/windowlist.h"
#include "tests/support/datetyping.h"
#include "tests/support/testenv.h"
#include "tests/support/testpaths.h"
#include "tests/support/testregistry.h"

#include <QApplication>
#include <QDateTimeEdit>
#include <QDir>
#include <QStackedWidget>
#include <QTest>
#include <memory>

using keyboardtests::ownerOf;
using keyboardtests::windows;

namespace {

// The date boxes of the suite's windows, by window.
const QList<QPair<QString, QStringList>> DateBoxes = {
    {"frmProductInventory", {"dtpMinDate", "dtpMaxDate"}},
    {"frmCouponFilter", {"dtpExpiration"}},
    {"frmDelivery", {"dtpExpiration"}},
    {"frmNewCoupon", {"dtpExpiration"}},
    {"frmMealCalendar", {"dtpWeek"}},
    {"frmProductCostHistory", {"dtpFromDate", "dtpToDate"}},
    {"frmProductSpending", {"dtpFromDate", "dtpToDate"}},
};

QWidget* make(const QString& name) {
    for (const auto& opener : windows())
        if (name == QLatin1String(opener.name)) return opener.make();
    return nullptr;
}

// The day and month within the box's limits: the first from today on, else the last before.
QDate within(const QDateEdit* box, int month, int day) {
    const QDate today = QDate::currentDate();
    QDate before;
    for (int y = today.year() - 11; y <= today.year() + 11; ++y) {
        const QDate d(y, month, day);
        if (d < box->minimumDate() || d > box->maximumDate()) continue;
        if (d >= today) return d;
        before = d;
    }
    return before;
}

QString shown(const QDate& d) { return d.toString(QStringLiteral("M/d/yyyy")); }

// The box in view and usable, as its window shows it when it is asked for (a page of a wizard,
// a box the filter shows for a date field, one the window greys until a box is ticked).
void bringIntoView(QWidget* box) {
    for (QWidget* w = box; w && !w->isWindow(); w = w->parentWidget()) {
        if (auto* stack = qobject_cast<QStackedWidget*>(w->parentWidget())) stack->setCurrentWidget(w);
        if (!w->isVisible()) w->show();
        w->setEnabled(true);
    }
}

void shot(QWidget* w, const QString& name) {
    QDir().mkpath(testsupport::keptFolder() + "/pantrova-dateboxes");
    w->grab().save(testsupport::keptFolder() + "/pantrova-dateboxes/" + name + ".png");
}

}  // namespace

class TestDateBoxes : public QObject {
    Q_OBJECT
private slots:
    // No window makes a date box of its own: every one is the suite's, and the list below
    // names them all.
    void everyDateBoxIsTheSuites_data() {
        QTest::addColumn<int>("index");
        for (int i = 0; i < windows().size(); ++i) QTest::newRow(windows().at(i).name) << i;
    }
    void everyDateBoxIsTheSuites() {
        QFETCH(int, index);
        TestEnv env;
        QWidget* window = windows().at(index).make();
        QVERIFY(window);
        const std::unique_ptr<QWidget> top(ownerOf(window));
        QStringList names;
        for (QDateTimeEdit* box : window->findChildren<QDateTimeEdit*>()) {
            if (box->window() != window) continue;
            QVERIFY2(qobject_cast<DateBox*>(box), qPrintable(box->objectName()));
            names << box->objectName();
        }
        QStringList listed;
        for (const auto& [name, boxes] : DateBoxes)
            if (name == QLatin1String(windows().at(index).name)) listed = boxes;
        QCOMPARE(names, listed);
    }

    void typedDates_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("way");
        QTest::addColumn<QString>("what");  // jan, jan0 (leading zeros), nov, outside, nodate
        for (const auto& [window, boxes] : DateBoxes)
            for (const QString& box : boxes) {
                for (const char* way : {"click", "tab", "ctrl+a"})
                    for (const char* what : {"jan", "jan0", "nov"})
                        QTest::addRow("%s %s, %s, %s", qPrintable(window), qPrintable(box), what, way)
                            << window << box << way << what;
                QTest::addRow("%s %s, outside", qPrintable(window), qPrintable(box)) << window << box << "click"
                                                                                     << "outside";
                QTest::addRow("%s %s, no date", qPrintable(window), qPrintable(box)) << window << box << "tab"
                                                                                     << "nodate";
            }
    }
    void typedDates() {
        QFETCH(QString, window);
        QFETCH(QString, box);
        QFETCH(QString, way);
        QFETCH(QString, what);
        TestEnv env;
        QWidget* w = make(window);
        QVERIFY(w);
        const std::unique_ptr<QWidget> top(ownerOf(w));
        auto* dates = w->findChild<QDateEdit*>(box);
        QVERIFY(dates);
        w->show();
        QApplication::setActiveWindow(w);
        QVERIFY(QTest::qWaitForWindowActive(w));
        bringIntoView(dates);
        // Shown before the typing: 12/16 of a year within the limits, as in the report.
        const QDate before = within(dates, 12, 16);
        QVERIFY(before.isValid());
        dates->setDate(before);
        env.clearBoxes();

        QDate taken;
        QString typed, message;
        if (what == "jan" || what == "jan0") {
            taken = within(dates, 1, 31);
            typed = what == "jan" ? shown(taken) : taken.toString(QStringLiteral("MM/dd/yyyy"));
        } else if (what == "nov") {
            taken = within(dates, 11, 30);
            typed = shown(taken);
        } else if (what == "outside") {
            if (dates->maximumDate() < QDate(9000, 1, 1)) {
                typed = shown(dates->maximumDate().addDays(1));
                message = typed + " is too late: the latest Date allowed is " + shown(dates->maximumDate()) + ".";
            } else if (dates->minimumDate() > QDate(1800, 1, 1)) {
                typed = shown(dates->minimumDate().addDays(-1));
                message = typed + " is too early: the earliest Date allowed is " + shown(dates->minimumDate()) + ".";
            } else {
                typed = "1/1/10000";
                message = "\"1/1/10000\" is not a date. Type the date as month/day/year, for example " + shown(before) + ".";
            }
        } else {
            typed = "2/30/" + QString::number(before.year());
            message = "\"" + typed + "\" is not a date. Type the date as month/day/year, for example " + shown(before) + ".";
        }
        QVERIFY(testsupport::typeDate(dates, way, typed));
        QCOMPARE(dates->text(), typed);
        QTest::keyClick(dates, Qt::Key_Tab);
        QStringList texts;
        for (const MessageBoxRecord& b : env.boxes()) texts << b.text;
        if (taken.isValid()) {
            QCOMPARE(dates->date(), taken);
            QCOMPARE(dates->text(), shown(taken));
            QVERIFY2(texts.isEmpty(), qPrintable(texts.join('\n')));
            QVERIFY(QApplication::focusWidget() != dates);
        } else {
            QCOMPARE(texts, QStringList{message});
            QCOMPARE(dates->date(), before);
            QCOMPARE(dates->text(), shown(before));
            QCOMPARE(QApplication::focusWidget(), dates);
            if (what == "outside" && window == "frmNewCoupon") shot(w, "new-coupon-refused");
        }
        w->hide();
    }
};

PANTROVA_TEST(TestDateBoxes)
#include "tst_dateboxes.moc"
