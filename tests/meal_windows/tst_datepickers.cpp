/*
 * Checks the two date windows of the meal screens: one picks a single day within optional limits,
 * the other a run of days answered as short dates joined by "::". Both are opened by a blocking
 * static call, so each test queues its steps with whenOpen, makes the call and compares the
 * answer. The run is built by direct calls to the calendar, by keys, and by mouse and keys mixed,
 * and the same rules must hold for all three. One test also reads the painted pixels, to prove
 * that the days marked on screen are the days returned.
 */
#include "meals/frmDatePickers_calendars.h"
#include "meals/frmDateSelect.h"
#include "meals/frmSetSingleMealDate.h"
#include "platform/base/vb.h"
#include "tests/support/testenv.h"
#include "tests/support/testpaths.h"
#include "tests/support/testregistry.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QPixmap>
#include <QPointer>
#include <QTest>
#include <QTimer>

namespace {
// W can't be deduced from a lambda, so callers name the window type, and their auto* parameter
// then becomes W*. The timer fires inside the modal loop of the call made next. The window has to
// be active before act runs, because QApplication::focusWidget and access keys such as Alt+O
// depend on the active window.
template <typename W>
void whenOpen(std::function<void(W*)> act) {
    QTimer::singleShot(0, [act] {
        auto* w = qobject_cast<W*>(QApplication::activeModalWidget());
        QVERIFY(w);
        QApplication::setActiveWindow(w);
        QVERIFY(QTest::qWaitForWindowActive(w));
        QPointer<W> open(w);
        act(w);
        // A failed check leaves the window open: close it so the test goes on.
        if (open && QTest::currentTestFailed()) open->close();
    });
}
void shot(QWidget* w, const QString& name) {
    QDir().mkpath(testsupport::keptFolder() + "/pantrova-meals");
    w->grab().save(testsupport::keptFolder() + "/pantrova-meals/" + name + ".png");
}
// Lies far enough inside March that the small offsets used below, from D - 3 (March 7) to D + 11
// (March 21), stay in the same month.
const QDate D(2026, 3, 10);
}  // namespace

class TestDatePickers : public QObject {
    Q_OBJECT
private slots:
    // The calls build on each other, because the window's last answer is kept between them. OK
    // stores D; the frame close then returns D again although another day was selected; Cancel
    // resets the answer to the null date. Reordering them changes the expected values.
    void singleDateAnswers() {
        TestEnv env;
        // The frame close on a first use answers the zero date.
        whenOpen<frmSetSingleMealDate>([](auto* w) { w->close(); });
        QCOMPARE(frmSetSingleMealDate::GetDate(QDate(), QDate()), QDate());

        whenOpen<frmSetSingleMealDate>([](auto* w) {
            QCOMPARE(w->windowTitle(), QStringLiteral("Set Item Date"));
            QVERIFY(w->cmdCancel->isDefault());
            QCOMPARE(w->cmdOK->text(), QStringLiteral("&OK"));
            w->mvDate->setSelectedDate(D);
            w->cmdOK->click();
        });
        QCOMPARE(frmSetSingleMealDate::GetDate(QDate(), QDate()), D);

        // Closing by the frame answers the previous choice; Cancel the zero date.
        whenOpen<frmSetSingleMealDate>([](auto* w) {
            w->mvDate->setSelectedDate(D.addDays(5));
            w->close();
        });
        QCOMPARE(frmSetSingleMealDate::GetDate(QDate(), QDate()), D);
        whenOpen<frmSetSingleMealDate>([](auto* w) { w->cmdCancel->click(); });
        QCOMPARE(frmSetSingleMealDate::GetDate(QDate(), QDate()), QDate());
        QVERIFY(env.boxes().isEmpty());
    }

    // A null date means no limit on that side. The limits themselves are allowed days: with March
    // 10 to 20, March 9 and March 21 are the nearest days refused. A refused click leaves the
    // selection alone, so the answer is the day selected before it.
    void limits_data() {
        QTest::addColumn<QDate>("earliest");
        QTest::addColumn<QDate>("latest");
        QTest::addColumn<QDate>("clicked");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QDate>("answer");
        QTest::newRow("before") << D << D.addDays(10) << D.addDays(-1)
                                << "The earliest Date allowed is 3/10/2026." << D.addDays(3);
        QTest::newRow("after") << D << D.addDays(10) << D.addDays(11)
                               << "The latest Date allowed is 3/20/2026." << D.addDays(3);
        QTest::newRow("inside") << D << D.addDays(10) << D.addDays(4) << "" << D.addDays(4);
        QTest::newRow("no limits") << QDate() << QDate() << QDate(1901, 1, 1) << "" << QDate(1901, 1, 1);
        QTest::newRow("only latest") << QDate() << D << D.addDays(1) << "The latest Date allowed is 3/10/2026." << D.addDays(-3);
    }
    void limits() {
        QFETCH(QDate, earliest);
        QFETCH(QDate, latest);
        QFETCH(QDate, clicked);
        QFETCH(QString, message);
        QFETCH(QDate, answer);
        TestEnv env;
        whenOpen<frmSetSingleMealDate>([&](auto* w) {
            // Two selections are tried so that at least one is allowed in each row. With March 10
            // to 20, March 7 is refused and March 13 stays; with March 10 as the latest day, March
            // 7 stays and March 13 is refused. The surviving day is what a refused click must fall
            // back to, not the nearest limit.
            w->mvDate->setSelectedDate(D.addDays(-3));
            w->mvDate->setSelectedDate(D.addDays(3));  // outside the "only latest" limit: kept back
            // The click selects the day when allowed; a day outside is never selected.
            w->mvDate->setSelectedDate(clicked);
            // setSelectedDate does not send clicked, so the signal is sent by hand to run the
            // window's check. The focus moves to OK whether the day was allowed or refused.
            emit w->mvDate->clicked(clicked);
            QCOMPARE(w->focusWidget(), w->cmdOK);
            if (!message.isEmpty()) shot(w, "set-item-date");
            w->cmdOK->click();
        });
        QCOMPARE(frmSetSingleMealDate::GetDate(earliest, latest), answer);
        const auto boxes = env.boxes();
        if (message.isEmpty()) {
            QVERIFY(boxes.isEmpty());
        } else {
            QCOMPARE(boxes.size(), 1);
            QCOMPARE(boxes[0].text, message);
            QCOMPARE(boxes[0].title, QStringLiteral("Notice"));
            QCOMPARE(boxes[0].icon(), int(vbInformation));
        }
    }

    void rangeAnswers_data() {
        QTest::addColumn<QDate>("first");
        QTest::addColumn<QDate>("shiftClicked");  // null: a single click only
        QTest::addColumn<QString>("answer");
        QTest::newRow("one day") << D << QDate() << "3/10/2026";
        QTest::newRow("three days") << D << D.addDays(2) << "3/10/2026::3/11/2026::3/12/2026";
        // The second click may come before the first; the answer still runs from the earlier day
        // to the later.
        QTest::newRow("backwards") << D << D.addDays(-1) << "3/9/2026::3/10/2026";
        // January 1 to March 1 is 60 days, so the run is cut to January 1 to 31. The empty answer
        // tells the test to check the ends and the number of days instead of a long string.
        QTest::newRow("cut at 31 days") << QDate(2026, 1, 1) << QDate(2026, 3, 1) << "";
    }
    void rangeAnswers() {
        QFETCH(QDate, first);
        QFETCH(QDate, shiftClicked);
        QFETCH(QString, answer);
        TestEnv env;
        // The text is set before the window exists and must show up in the label of the window
        // that GetDates opens.
        frmDateSelect::Instructions(QStringLiteral("What Date(s) would you like to generate empty Meal records for?"));
        whenOpen<frmDateSelect>([&](auto* w) {
            QCOMPARE(w->windowTitle(), QStringLiteral("Select Date(s)"));
            QCOMPARE(w->lblInstructions->text(),
                     QStringLiteral("What Date(s) would you like to generate empty Meal records for?"));
            w->mvDates->DayClicked(first, Qt::NoModifier);
            if (shiftClicked.isValid()) w->mvDates->DayClicked(shiftClicked, Qt::ShiftModifier);
            if (answer.isEmpty()) {
                QCOMPARE(w->mvDates->first(), first);
                QCOMPARE(w->mvDates->last(), first.addDays(RangeCalendar::MaxDays - 1));
            }
            if (QTest::currentDataTag() == QByteArray("three days")) shot(w, "select-dates");
            w->cmdOK->click();
        });
        const QString got = frmDateSelect::GetDates();
        if (answer.isEmpty()) {
            QCOMPARE(got.split(QStringLiteral("::")).size(), RangeCalendar::MaxDays);
        } else {
            QCOMPARE(got, answer);
        }
    }

    // The days picked with the keys alone, from D: the arrows and page keys move the run as a
    // click does, Shift with them stretches it as Shift+click does, and OK takes what is shown,
    // whether by its access key or by Enter (Enter on the day puts the focus on OK first).
    void rangeByKeys_data() {
        QTest::addColumn<QList<QKeyCombination>>("keys");
        QTest::addColumn<QString>("answer");
        const QKeyCombination altO(Qt::AltModifier, Qt::Key_O);
        const QKeyCombination enter(Qt::Key_Return);
        const QKeyCombination right(Qt::Key_Right), shiftRight(Qt::ShiftModifier, Qt::Key_Right);
        QTest::newRow("right, Alt+O") << QList{right, altO} << "3/11/2026";
        // Left goes from March 10 to 9, and Up takes a week off that, to March 2.
        QTest::newRow("left and up, Alt+O") << QList{QKeyCombination(Qt::Key_Left), QKeyCombination(Qt::Key_Up), altO}
                                            << "3/2/2026";
        QTest::newRow("next month, Alt+O") << QList{QKeyCombination(Qt::Key_PageDown), altO} << "4/10/2026";
        QTest::newRow("right, Enter, Enter") << QList{right, enter, enter} << "3/11/2026";
        QTest::newRow("down, Enter, Enter") << QList{QKeyCombination(Qt::Key_Down), enter, enter} << "3/17/2026";
        QTest::newRow("Shift+right twice, Alt+O") << QList{shiftRight, shiftRight, altO}
                                                  << "3/10/2026::3/11/2026::3/12/2026";
        QTest::newRow("Shift+right twice, Enter, Enter") << QList{shiftRight, shiftRight, enter, enter}
                                                         << "3/10/2026::3/11/2026::3/12/2026";
        // A plain arrow moves on from the end last reached, not from the start: the run March 10
        // to 11 collapses to the single day March 12.
        QTest::newRow("Shift+right, right, Alt+O") << QList{shiftRight, right, altO} << "3/12/2026";
        QTest::newRow("no key, Alt+O") << QList{altO} << "3/10/2026";
    }
    void rangeByKeys() {
        QFETCH(QList<QKeyCombination>, keys);
        QFETCH(QString, answer);
        TestEnv env;
        whenOpen<frmDateSelect>([&](auto* w) {
            w->mvDates->DayClicked(D, Qt::NoModifier);
            w->mvDates->setFocus();
            QPointer<frmDateSelect> open(w);
            for (qsizetype i = 0; i < keys.size(); ++i) {
                // The picture is taken before the last key, because that key closes the window.
                if (i == keys.size() - 1 && QTest::currentDataTag() == QByteArray("Shift+right twice, Enter, Enter"))
                    shot(w, "dates-by-keys");
                // The target is looked up again for each key, since Enter on a day moves the focus
                // to OK and the next Enter must go there.
                QWidget* focus = QApplication::focusWidget();
                QVERIFY(focus);
                QTest::keyClick(focus, keys[i].key(), keys[i].keyboardModifiers());
            }
            // An access key presses a button through animateClick, which delivers the click a
            // moment later, so the window may still be open when the last key returns. The
            // QPointer covers the case that closing deletes it during the wait.
            QTRY_VERIFY(!open || !open->isVisible());
        });
        QCOMPARE(frmDateSelect::GetDates(), answer);
    }

    // A run stretched by the keys past the longest allowed stops at its last day: the day the
    // month view marks is the end of the run, the days painted are the days taken.
    void rangeCutIsPaintedAsTaken_data() {
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QList<QKeyCombination>>("keys");
        QTest::addColumn<QDate>("first");
        QTest::addColumn<QDate>("last");
        const QKeyCombination pageDown(Qt::ShiftModifier, Qt::Key_PageDown), pageUp(Qt::ShiftModifier, Qt::Key_PageUp);
        const QKeyCombination down(Qt::ShiftModifier, Qt::Key_Down), right(Qt::ShiftModifier, Qt::Key_Right);
        const QDate dec16(2026, 12, 16);
        // December 16 to January 16 is 32 days, one over the limit, so the run must stop at
        // January 15.
        QTest::newRow("Shift+PageDown, Dec 16 to Jan 16") << dec16 << QList{pageDown} << dec16 << QDate(2027, 1, 15);
        QTest::newRow("Shift+PageDown twice") << dec16 << QList{pageDown, pageDown} << dec16 << QDate(2027, 1, 15);
        // After the cut the moving end is January 15. One more day would make 32 again, so the run
        // must stay as it is.
        QTest::newRow("Shift+PageDown, then Shift+Right") << dec16 << QList{pageDown, right} << dec16
                                                          << QDate(2027, 1, 15);
        // Going backwards, the start is the end that gets cut: December 17 to January 16 is 31
        // days, and the day started from is kept.
        QTest::newRow("Shift+PageUp, Jan 16 to Dec 16") << QDate(2027, 1, 16) << QList{pageUp} << QDate(2026, 12, 17)
                                                        << QDate(2027, 1, 16);
        // Five weeks from March 10 is April 14, a run of 36 days; it is cut to 31, ending on April
        // 9.
        QTest::newRow("Shift+Down five weeks") << D << QList<QKeyCombination>(5, down) << D << D.addDays(30);
        // The counter-example: a month from February 1, 2027 is 29 days, so nothing is cut.
        QTest::newRow("Shift+PageDown in February, within the limit")
            << QDate(2027, 2, 1) << QList{pageDown} << QDate(2027, 2, 1) << QDate(2027, 3, 1);
    }
    void rangeCutIsPaintedAsTaken() {
        QFETCH(QDate, from);
        QFETCH(QList<QKeyCombination>, keys);
        QFETCH(QDate, first);
        QFETCH(QDate, last);
        TestEnv env;
        QList<QDate> painted, unpainted;
        whenOpen<frmDateSelect>([&](auto* w) {
            w->mvDates->DayClicked(from, Qt::NoModifier);
            w->mvDates->setCurrentPage(from.year(), from.month());
            // QCalendarWidget hands its focus to the inner table of days, so the focus proxy is
            // the view that takes the keys and paints the cells.
            auto* days = qobject_cast<QAbstractItemView*>(w->mvDates->focusProxy());
            QVERIFY(days);
            days->setFocus();
            for (const QKeyCombination& key : keys) QTest::keyClick(days, key.key(), key.keyboardModifiers());
            QCOMPARE(w->mvDates->first(), first);
            QCOMPARE(w->mvDates->last(), last);
            // The selected day must be the end that the keys moved: the start for PageUp, the last
            // day otherwise. Looking at the first key is enough because no row mixes directions.
            const QDate reached = keys.first().key() == Qt::Key_PageUp ? first : last;
            QCOMPARE(w->mvDates->selectedDate(), reached);
            // The days of the page as painted: a cell is marked when its corner has the colour of
            // a selection. The page opens with the end of the previous month and ends with the
            // start of the next.
            const QImage image = days->viewport()->grab().toImage();
            const QPalette palette = w->mvDates->palette();
            // The highlight can differ between an active and an inactive window, so either colour
            // counts as marked.
            const QList<QColor> marks{palette.color(QPalette::Active, QPalette::Highlight),
                                      palette.color(QPalette::Inactive, QPalette::Highlight)};
            const QAbstractItemModel* model = days->model();
            const int year = w->mvDates->yearShown(), month = w->mvDates->monthShown();
            // The first column holds the week numbers when the view shows them.
            const int firstColumn = w->mvDates->verticalHeaderFormat() == QCalendarWidget::NoVerticalHeader ? 0 : 1;
            // Row 0 holds the names of the weekdays, so the days start at row 1.
            for (int row = 1; row < model->rowCount(); ++row)
                for (int column = firstColumn; column < model->columnCount(); ++column) {
                    const QModelIndex at = model->index(row, column);
                    const int n = at.data().toInt();
                    // The month is shifted from its first day and the number put in afterwards.
                    // This also carries the year: on the January 2027 page, a 31 in the first row
                    // becomes December 31, 2026.
                    QDate day(year, month, 1);
                    // A cell gives just a number, so its month follows from its row. The page's
                    // month starts in row 1 or 2, so rows 1 and 2 reach day 13 at most, and a
                    // number above 20 there belongs to the month before. Row 4 starts no earlier
                    // than day 15, so a smaller number from there on belongs to the month after.
                    if (row <= 2 && n > 20) day = day.addMonths(-1);
                    else if (row >= 4 && n < 15) day = day.addMonths(1);
                    day.setDate(day.year(), day.month(), n);
                    const QRect cell = days->visualRect(at);
                    // Marked cells are gathered whatever their date, so a day painted outside the
                    // run is caught below. Unmarked ones matter just when they lie inside the run.
                    if (marks.contains(image.pixelColor(cell.left() + 2, cell.top() + 2))) painted << day;
                    else if (day >= first && day <= last) unpainted << day;
                }
            shot(w, "cut-run-" + QString::fromLatin1(QTest::currentDataTag()).replace(' ', '-'));
            QTest::keyClick(days, Qt::Key_O, Qt::AltModifier);
        });
        const QStringList taken = frmDateSelect::GetDates().split(QStringLiteral("::"));
        // These checks come after GetDates has returned, so a failure ends the test function
        // itself and not just the queued steps.
        QCOMPARE(taken.first(), vb::ShortDate(first));
        QCOMPARE(taken.last(), vb::ShortDate(last));
        // Both ends count, hence the + 1: December 16 to January 15 is 30 days apart and 31 days
        // long.
        QCOMPARE(taken.size(), first.daysTo(last) + 1);
        // Every day painted on the page is taken, and every day taken on the page is painted.
        QVERIFY(!painted.isEmpty());
        for (const QDate& day : painted) QVERIFY2(day >= first && day <= last, qPrintable(day.toString()));
        QCOMPARE(unpainted, QList<QDate>());
    }

    // Clicks and keys mixed, on March 2026 from D: "click:N" and "shift:N" click day N (with
    // Shift), "key:K" and "shiftkey:K" press Right, Left or Return on the days, "days" puts the
    // focus there; OK is then pressed with Alt+O.
    void rangeByMouseAndKeys_data() {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("answer");
        QTest::newRow("click, Shift+click") << QStringList{"click:11", "shift:13"} << "3/11/2026::3/12/2026::3/13/2026";
        QTest::newRow("click, Shift+click before") << QStringList{"click:11", "shift:9"}
                                                   << "3/9/2026::3/10/2026::3/11/2026";
        QTest::newRow("Shift+click, then an arrow") << QStringList{"click:11", "shift:13", "key:Right"} << "3/14/2026";
        QTest::newRow("an arrow, then Shift+click") << QStringList{"key:Right", "shift:13"}
                                                    << "3/11/2026::3/12/2026::3/13/2026";
        // After the two Shift+arrows March 12 is already the selected day, so clicking it does not
        // change the calendar's selection; the run March 10 to 12 must still shrink to that one
        // day.
        QTest::newRow("Shift+arrows, click on the day shown")
            << QStringList{"shiftkey:Right", "shiftkey:Right", "click:12"} << "3/12/2026";
        // The run is anchored at March 10, the day clicked before the steps. Shift+click makes it
        // March 10 to 12, and the Shift+arrow carries on from the 12th to the 13th.
        QTest::newRow("Shift+click, Shift+arrow") << QStringList{"shift:12", "shiftkey:Right"}
                                                  << "3/10/2026::3/11/2026::3/12/2026::3/13/2026";
        // A click puts the focus on OK; back on the days, Enter takes the run as shown.
        QTest::newRow("Shift+click, Enter on the days") << QStringList{"click:11", "shift:13", "days", "key:Return"}
                                                        << "3/11/2026::3/12/2026::3/13/2026";
    }
    void rangeByMouseAndKeys() {
        QFETCH(QStringList, steps);
        QFETCH(QString, answer);
        TestEnv env;
        whenOpen<frmDateSelect>([&](auto* w) {
            w->mvDates->DayClicked(D, Qt::NoModifier);
            w->mvDates->setCurrentPage(D.year(), D.month());
            auto* days = qobject_cast<QAbstractItemView*>(w->mvDates->focusProxy());
            QVERIFY(days);
            days->setFocus();
            QPointer<frmDateSelect> open(w);
            // The first cell showing the day's number on the page is March's.
            const auto cellOf = [days](int day) {
                const QAbstractItemModel* model = days->model();
                for (int row = 0; row < model->rowCount(); ++row)
                    for (int column = 0; column < model->columnCount(); ++column) {
                        const QModelIndex at = model->index(row, column);
                        // Row 0 and column 0 are passed over because they can hold headings: a
                        // week number such as 11 would otherwise be taken for the day. Days 9 to
                        // 13, as used in the steps, are too low to appear among the February days
                        // that open the page.
                        if (row > 0 && column > 0 && at.data().toInt() == day) return days->visualRect(at).center();
                    }
                return QPoint();
            };
            for (const QString& step : steps) {
                // "shift" and "shiftkey" both start with "shift", and "key" and "shiftkey" both
                // end with "key", so one test gives the modifier and the other the device. "days"
                // has no colon and leaves arg empty.
                const QString what = step.section(':', 0, 0), arg = step.section(':', 1);
                const bool shift = what.startsWith("shift");
                if (what == "days") {
                    days->setFocus();
                } else if (what.endsWith("key")) {
                    // An argument other than Left or Return is pressed as Right.
                    const Qt::Key key = arg == "Left" ? Qt::Key_Left : arg == "Return" ? Qt::Key_Return : Qt::Key_Right;
                    QTest::keyClick(days, key, shift ? Qt::ShiftModifier : Qt::NoModifier);
                } else {
                    const QPoint cell = cellOf(arg.toInt());
                    // cellOf answers a null point when the number is not on the page; without this
                    // check the click would land in the view's corner.
                    QVERIFY(!cell.isNull());
                    QTest::mouseClick(days->viewport(), Qt::LeftButton, shift ? Qt::ShiftModifier : Qt::NoModifier, cell);
                }
            }
            // The focus is on OK after a click and on the days after an arrow, so Alt+O goes to
            // whichever widget has it; the access key works from both.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_O, Qt::AltModifier);
            QTRY_VERIFY(!open || !open->isVisible());
        });
        QCOMPARE(frmDateSelect::GetDates(), answer);
    }

    // Here the two ways out differ from the single date window: Cancel answers the text "1", and
    // the frame close answers an empty string even right after that, so no earlier answer is kept.
    // A caller has to tell both apart from a list of dates.
    void rangeCancelAndFrame() {
        TestEnv env;
        whenOpen<frmDateSelect>([](auto* w) {
            QVERIFY(!w->cmdOK->isDefault() && !w->cmdCancel->isDefault());
            w->cmdCancel->click();
        });
        QCOMPARE(frmDateSelect::GetDates(), QStringLiteral("1"));
        whenOpen<frmDateSelect>([](auto* w) { w->close(); });
        QCOMPARE(frmDateSelect::GetDates(), QString());
    }
};

PANTROVA_TEST(TestDatePickers)
#include "tst_datepickers.moc"
