// The suite's date box: a date typed whole is the date taken, however the focus came into the
// box; a text that is no date in range is told and the earlier date stays; the arrow keys and
// the calendar pop-up still move the date.
#include "platform/input/datebox.h"
#include "platform/input/validate.h"
#include "tests/support/datetyping.h"
#include "tests/support/testenv.h"
#include "tests/support/testpaths.h"
#include "tests/support/testregistry.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QDialog>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

namespace {

const QDate Shown(2026, 12, 16);
const QDate Earliest(2026, 1, 1), Latest(2030, 12, 31);

// A dialog with a box before the date box, the date box (12/16/2026, 1/1/2026 to 12/31/2030),
// OK (the default, noting the date it sees) and Cancel (which checks nothing).
struct Window {
    QDialog dialog;
    QLineEdit* before = new QLineEdit(&dialog);
    DateBox* box = new DateBox(Shown, &dialog);
    QPushButton* ok = new QPushButton(QStringLiteral("&OK"), &dialog);
    QPushButton* cancel = new QPushButton(QStringLiteral("&Cancel"), &dialog);
    QList<QDate> okSaw;
    Window() {
        auto* layout = new QVBoxLayout(&dialog);
        for (QWidget* w : {static_cast<QWidget*>(before), static_cast<QWidget*>(box), static_cast<QWidget*>(ok),
                           static_cast<QWidget*>(cancel)})
            layout->addWidget(w);
        box->setCalendarPopup(true);
        box->setDateRange(Earliest, Latest);
        ok->setDefault(true);
        QObject::connect(ok, &QPushButton::clicked, [this] { okSaw << box->date(); });
        Validation::SkipChecks(cancel);
        dialog.resize(260, 160);
        dialog.show();
        QApplication::setActiveWindow(&dialog);
    }
    bool active() { return QTest::qWaitForWindowActive(&dialog); }
};

QStringList texts(const TestEnv& env) {
    QStringList out;
    for (const MessageBoxRecord& b : env.boxes()) out << b.text;
    return out;
}

void shot(QWidget* w, const QString& name) {
    QDir().mkpath(testsupport::keptFolder() + "/pantrova-datebox");
    w->grab().save(testsupport::keptFolder() + "/pantrova-datebox/" + name + ".png");
}

const QString NotADate = QStringLiteral("\"%1\" is not a date. Type the date as month/day/year, for example 12/16/2026.");

}  // namespace

class TestDateBox : public QObject {
    Q_OBJECT
private slots:
    // A date typed whole, the focus brought in each way, then the box left each way.
    void typedDates_data() {
        QTest::addColumn<QString>("way");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("leave");  // tab, enter (the default button), ok (a click on it)
        QTest::addColumn<QDate>("taken");    // null: refused, the earlier date kept
        QTest::addColumn<QString>("message");
        const QDate jan(2027, 1, 31), nov(2027, 11, 30);
        for (const char* way : {"click", "tab", "ctrl+a", "end"}) {
            const QString w = QString::fromLatin1(way);
            QTest::addRow("January, %s", way) << w << "1/31/2027" << "tab" << jan << "";
            QTest::addRow("January with zeros, %s", way) << w << "01/31/2027" << "tab" << jan << "";
            QTest::addRow("November, %s", way) << w << "11/30/2027" << "tab" << nov << "";
            QTest::addRow("November with a zero, %s", way) << w << "11/09/2027" << "enter" << QDate(2027, 11, 9) << "";
            QTest::addRow("a day with a zero, %s", way) << w << "3/05/2027" << "ok" << QDate(2027, 3, 5) << "";
            QTest::addRow("day 31 of December, %s", way) << w << "12/31/2029" << "enter" << QDate(2029, 12, 31) << "";
            QTest::addRow("day 32, %s", way) << w << "1/32/2027" << "tab" << QDate() << NotADate.arg("1/32/2027");
        }
        QTest::newRow("the first day allowed") << "click" << "1/1/2026" << "tab" << Earliest << "";
        QTest::newRow("the last day allowed") << "tab" << "12/31/2030" << "ok" << Latest << "";
        QTest::newRow("blanks around") << "click" << " 7/4/2027 " << "tab" << QDate(2027, 7, 4) << "";
        QTest::newRow("too late") << "click" << "1/1/2031" << "tab" << QDate()
                                  << "1/1/2031 is too late: the latest Date allowed is 12/31/2030.";
        QTest::newRow("too late, by Enter") << "tab" << "01/01/2031" << "enter" << QDate()
                                            << "1/1/2031 is too late: the latest Date allowed is 12/31/2030.";
        QTest::newRow("too early") << "ctrl+a" << "12/31/2025" << "ok" << QDate()
                                   << "12/31/2025 is too early: the earliest Date allowed is 1/1/2026.";
        QTest::newRow("February 30") << "click" << "2/30/2027" << "ok" << QDate() << NotADate.arg("2/30/2027");
        QTest::newRow("month 13") << "tab" << "13/1/2027" << "enter" << QDate() << NotADate.arg("13/1/2027");
        QTest::newRow("two-digit year") << "click" << "1/31/27" << "tab" << QDate() << NotADate.arg("1/31/27");
        QTest::newRow("five-digit year") << "click" << "1/31/20271" << "tab" << QDate() << NotADate.arg("1/31/20271");
        QTest::newRow("another form") << "click" << "2027-01-31" << "tab" << QDate() << NotADate.arg("2027-01-31");
        QTest::newRow("words") << "click" << "soon" << "ok" << QDate() << NotADate.arg("soon");
        QTest::newRow("day and month only") << "click" << "1/31" << "tab" << QDate() << NotADate.arg("1/31");
    }
    void typedDates() {
        QFETCH(QString, way);
        QFETCH(QString, typed);
        QFETCH(QString, leave);
        QFETCH(QDate, taken);
        QFETCH(QString, message);
        TestEnv env(false);
        Window win;
        QVERIFY(win.active());
        QVERIFY(testsupport::typeDate(win.box, way, typed));
        QCOMPARE(win.box->text(), typed);  // shown as typed, nothing kept of the date before
        if (leave == "tab") QTest::keyClick(win.box, Qt::Key_Tab);
        else if (leave == "enter") QTest::keyClick(win.box, Qt::Key_Return);
        else QTest::mouseClick(win.ok, Qt::LeftButton);
        if (taken.isValid()) {
            QCOMPARE(win.box->date(), taken);
            QCOMPARE(win.box->text(), taken.toString("M/d/yyyy"));
            QVERIFY2(env.boxes().isEmpty(), qPrintable(texts(env).join('\n')));
            // The button saw the date typed; Tab went on to it.
            if (leave == "tab") QCOMPARE(QApplication::focusWidget(), win.ok);
            else QCOMPARE(win.okSaw, QList<QDate>{taken});
        } else {
            QCOMPARE(texts(env), QStringList{message});
            QCOMPARE(env.boxes()[0].title, QStringLiteral("Invalid Date"));
            QCOMPARE(env.boxes()[0].icon(), int(vbExclamation));
            QCOMPARE(win.box->date(), Shown);
            QCOMPARE(win.box->text(), QStringLiteral("12/16/2026"));
            // Nothing went on: the focus stays in the box (or comes back to it, from a click),
            // the button was not pressed.
            QTRY_COMPARE(QApplication::focusWidget(), win.box);
            QVERIFY(win.okSaw.isEmpty());
            if (QTest::currentDataTag() == QByteArray("too late")) shot(&win.dialog, "refused");
        }
    }

    // Backspace and Delete mend the date shown a character at a time; emptied, it is no date.
    void mendedDates_data() {
        QTest::addColumn<QList<int>>("keys");  // keys pressed after a click at the end
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QDate>("taken");
        QTest::addColumn<QString>("message");
        QTest::newRow("the year changed") << QList<int>{Qt::Key_Backspace} << "7" << QDate(2027, 12, 16) << "";
        QTest::newRow("the year cut short") << QList<int>{Qt::Key_Backspace, Qt::Key_Backspace} << "" << QDate()
                                            << NotADate.arg("12/16/20");
        QTest::newRow("emptied") << QList<int>(10, Qt::Key_Backspace) << "" << QDate()
                                 << "No date was typed. Type the date as month/day/year, for example 12/16/2026.";
        QTest::newRow("emptied by Ctrl+A and Delete") << QList<int>{-1, Qt::Key_Delete} << "" << QDate()
                                                      << "No date was typed. Type the date as month/day/year, for example 12/16/2026.";
    }
    void mendedDates() {
        QFETCH(QList<int>, keys);
        QFETCH(QString, typed);
        QFETCH(QDate, taken);
        QFETCH(QString, message);
        TestEnv env(false);
        Window win;
        QVERIFY(win.active());
        QVERIFY(testsupport::typeDate(win.box, "end", QString()));
        for (int key : keys) {
            if (key < 0) QTest::keyClick(win.box, Qt::Key_A, Qt::ControlModifier);
            else QTest::keyClick(win.box, Qt::Key(key));
        }
        QTest::keyClicks(win.box, typed);
        QTest::keyClick(win.box, Qt::Key_Tab);
        QCOMPARE(win.box->date(), taken.isValid() ? taken : Shown);
        QCOMPARE(texts(env), message.isEmpty() ? QStringList() : QStringList{message});
    }

    // While the date is typed, the box's date follows each whole date in range, so what reads
    // it meanwhile (a menu's shortcut, a timer) gets what is shown; a text that then stops
    // being a date gives the date before the typing back.
    void theDateFollowsTheTyping() {
        TestEnv env(false);
        Window win;
        QVERIFY(win.active());
        QList<QDate> changes;
        connect(win.box, &QDateEdit::dateChanged, this, [&](const QDate& d) { changes << d; });
        QVERIFY(testsupport::typeDate(win.box, "click", "1/3"));
        QCOMPARE(win.box->date(), Shown);
        QTest::keyClicks(win.box, "1/2027");
        QCOMPARE(win.box->date(), QDate(2027, 1, 31));
        QCOMPARE(win.box->text(), QStringLiteral("1/31/2027"));
        QTest::keyClicks(win.box, "0");
        QCOMPARE(win.box->text(), QStringLiteral("1/31/20270"));
        QTest::keyClick(win.box, Qt::Key_Tab);
        QCOMPARE(texts(env), QStringList{NotADate.arg("1/31/20270")});
        QCOMPARE(win.box->date(), Shown);
        QCOMPARE(changes, (QList<QDate>{QDate(2027, 1, 31), Shown}));
    }

    // Up and Down step the part of the date under the cursor; after a date typed, they step that
    // date, and a text that is no date is told before anything moves.
    void arrowKeys_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("key");
        QTest::addColumn<QDate>("taken");
        QTest::addColumn<int>("messages");
        QTest::newRow("Up on the day") << "" << int(Qt::Key_Up) << QDate(2026, 12, 17) << 0;
        QTest::newRow("Down on the day") << "" << int(Qt::Key_Down) << QDate(2026, 12, 15) << 0;
        QTest::newRow("Up after a date typed") << "1/30/2027" << int(Qt::Key_Up) << QDate(2027, 1, 31) << 0;
        QTest::newRow("Down after a date typed") << "11/30/2027" << int(Qt::Key_Down) << QDate(2027, 11, 29) << 0;
        QTest::newRow("Up after no date") << "1/32/2027" << int(Qt::Key_Up) << Shown << 1;
    }
    void arrowKeys() {
        QFETCH(QString, typed);
        QFETCH(int, key);
        QFETCH(QDate, taken);
        QFETCH(int, messages);
        TestEnv env(false);
        Window win;
        QVERIFY(win.active());
        // The click puts the cursor in the day.
        QVERIFY(testsupport::typeDate(win.box, "click", typed));
        if (typed.isEmpty()) QCOMPARE(win.box->currentSection(), QDateTimeEdit::DaySection);
        QTest::keyClick(win.box, Qt::Key(key));
        QCOMPARE(win.box->date(), taken);
        QCOMPARE(env.boxes().size(), messages);
        QCOMPARE(win.box->text(), taken.toString("M/d/yyyy"));
    }

    // The pop-up opens on the date typed, and a day picked there is the box's date.
    void thePopUp() {
        TestEnv env(false);
        Window win;
        QVERIFY(win.active());
        QVERIFY(testsupport::typeDate(win.box, "click", "1/31/2027"));
        // The arrow of a date box with a pop-up stands at its right end.
        QTest::mouseClick(win.box, Qt::LeftButton, {}, QPoint(win.box->width() - 6, win.box->height() / 2));
        QCalendarWidget* calendar = win.box->calendarWidget();
        QTRY_VERIFY(calendar->isVisible());
        QCOMPARE(calendar->selectedDate(), QDate(2027, 1, 31));
        QCOMPARE(win.box->text(), QStringLiteral("1/31/2027"));
        shot(calendar->window(), "popup");
        calendar->setSelectedDate(QDate(2027, 2, 14));
        emit calendar->clicked(QDate(2027, 2, 14));
        QTRY_VERIFY(!calendar->isVisible());
        QCOMPARE(win.box->date(), QDate(2027, 2, 14));
        QVERIFY(env.boxes().isEmpty());

        // No date typed: told, and the pop-up stays shut.
        QVERIFY(testsupport::typeDate(win.box, "click", "2/30/2027"));
        QTest::mouseClick(win.box, Qt::LeftButton, {}, QPoint(win.box->width() - 6, win.box->height() / 2));
        QCOMPARE(texts(env), QStringList{"\"2/30/2027\" is not a date. Type the date as month/day/year, for example "
                                         "2/14/2027."});
        QVERIFY(!calendar->isVisible());
        QCOMPARE(win.box->date(), QDate(2027, 2, 14));
    }

    // A button that checks nothing (Cancel) takes a date typed and quietly drops anything else;
    // so does a window closing.
    void leftWithoutACheck_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QDate>("taken");
        QTest::newRow("a date") << "1/31/2027" << QDate(2027, 1, 31);
        QTest::newRow("no date") << "1/32/2027" << Shown;
    }
    void leftWithoutACheck() {
        QFETCH(QString, typed);
        QFETCH(QDate, taken);
        TestEnv env(false);
        Window win;
        QVERIFY(win.active());
        QVERIFY(testsupport::typeDate(win.box, "click", typed));
        QTest::mouseClick(win.cancel, Qt::LeftButton);
        QCOMPARE(QApplication::focusWidget(), win.cancel);
        QCOMPARE(win.box->date(), taken);
        QCOMPARE(win.box->text(), taken.toString("M/d/yyyy"));
        QVERIFY(env.boxes().isEmpty());
    }

    // The window's own check sees the date typed, and runs only for a date in range.
    void theWindowsCheckSeesTheDateTyped() {
        TestEnv env(false);
        Window win;
        QVERIFY(win.active());
        QList<QDate> seen;
        win.box->SetCheck([&] {
            seen << win.box->date();
            return win.box->date().month() != 2;
        });
        QVERIFY(testsupport::typeDate(win.box, "tab", "1/31/2027"));
        QTest::keyClick(win.box, Qt::Key_Tab);
        QCOMPARE(seen, QList<QDate>{QDate(2027, 1, 31)});
        QVERIFY(testsupport::typeDate(win.box, "click", "2/3/2027"));
        QTest::mouseClick(win.ok, Qt::LeftButton);
        QCOMPARE(seen.size(), 2);
        QCOMPARE(seen.last(), QDate(2027, 2, 3));
        QVERIFY(win.okSaw.isEmpty());  // the window's check kept the button from acting
        QVERIFY(testsupport::typeDate(win.box, "click", "2/31/2027"));
        QTest::mouseClick(win.ok, Qt::LeftButton);
        QCOMPARE(seen.size(), 2);
        QCOMPARE(texts(env), QStringList{NotADate.arg("2/31/2027").replace("12/16/2026", "2/3/2027")});
    }

    // The box reads the form it shows: another form set by a window is read in its own order.
    void anotherForm_data() {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QDate>("taken");
        QTest::newRow("day first, dots") << "d.M.yyyy" << "31.1.2027" << QDate(2027, 1, 31);
        QTest::newRow("day first, zeros") << "dd.MM.yyyy" << "5.1.2027" << QDate(2027, 1, 5);
        QTest::newRow("year first") << "yyyy-MM-dd" << "2027-11-30" << QDate(2027, 11, 30);
        QTest::newRow("year first, no zeros") << "yyyy-MM-dd" << "2027-1-3" << QDate(2027, 1, 3);
        QTest::newRow("two-digit year") << "M/d/yy" << "1/31/27" << QDate(2027, 1, 31);
        QTest::newRow("month names") << "d MMM yyyy" << "31 Jan 2027" << QDate(2027, 1, 31);
        QTest::newRow("not in this form") << "d.M.yyyy" << "1/31/2027" << QDate();
    }
    void anotherForm() {
        QFETCH(QString, format);
        QFETCH(QString, typed);
        QFETCH(QDate, taken);
        DateBox box(Shown);
        box.setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
        box.setDisplayFormat(format);
        QCOMPARE(box.ReadTyped(typed), taken);
    }

    // Every date box shows the suite's short date form unless its window names another.
    void theSuitesForm() {
        DateBox box(QDate(2027, 1, 5));
        QCOMPARE(box.displayFormat(), QStringLiteral("M/d/yyyy"));
        QCOMPARE(box.text(), QStringLiteral("1/5/2027"));
    }
};

PANTROVA_TEST(TestDateBox)
#include "tst_datebox.moc"
