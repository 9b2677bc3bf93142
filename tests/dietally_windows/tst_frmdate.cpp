/*
 * Drives the date dialog, alone and from the main window, and checks its message boxes, its
 * controls and the rows it leaves in DailyInfo. Each test function builds a DiaryFixture first,
 * which supplies the diary the dialog works on. Answers are queued with env.answer before the call
 * that asks, and env.boxes() then lists what was shown, oldest first. Where another call opens the
 * dialog, whenOpen must get its lambda beforehand, as that call returns only once the dialog is
 * closed. New days are counted from today, because earlier ones are refused.
 */
#include "diaryfixture.h"

#include "dietally/frmDate.h"
#include "dietally/modDiary.h"
#include "platform/input/rangecalendar.h"
#include "platform/input/validate.h"
#include "platform/base/vb.h"
#include "platform/windows/msgbox.h"
#include "tests/support/otherprogram.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace dietally;

namespace {
// Relative to today, since a fixed date would become a refused prior day once it had passed. The
// text has the form of InfoDate and of the day nodes' keys, so iso(1) finds both the row and the
// node of tomorrow.
QString iso(int fromToday) { return vb::IsoDate(QDate::currentDate().addDays(fromToday)); }

void fill(frmDate& d, const QStringList& values) {  // total, credit, breakfast, lunch, dinner, snack
    const QList<QLineEdit*> boxes{d.txtTotalDailyPoints, d.txtActivityCredit, d.txtBreakfast,
                                  d.txtLunch,            d.txtDinner,         d.txtSnack};
    // value(i) gives an empty string past the end of the list, so a missing value empties its box.
    // Setting the text runs no budget check by itself; tests that need OK enabled call
    // CheckDailyTotal afterwards.
    for (int i = 0; i < boxes.size(); ++i) boxes[i]->setText(values.value(i));
}
}  // namespace

class TestDietallyDateDialog : public QObject {
    Q_OBJECT
private slots:
    // One new day through the toolbar: the row with the boxes' values, the day's nodes.
    void addOneDay() {
        DiaryFixture f;
        frmMain& w = f.open();
        whenOpen<frmDate>([](frmDate* d) {
            QVERIFY(!d->modifyMode());
            QCOMPARE(d->mvCalendar->first(), QDate::currentDate());
            // OK stays off until CheckDailyTotal has found a total above 0.
            QVERIFY(!d->cmdOK->isEnabled());
            d->mvCalendar->DayClicked(QDate::currentDate().addDays(1), Qt::NoModifier);
            // The meals make 5 + 6 + 7 + 2 = 20, no more than the total of 20, so the check below
            // asks nothing and just enables OK.
            fill(*d, {"20", "3", "5", "6", "7", "2"});
            d->CheckDailyTotal();
            QVERIFY(d->cmdOK->isEnabled());
            d->cmdOK->click();
        });
        w.tbMain_ButtonClick("AddDate");
        QCOMPARE(f.env.boxes().size(), 0);
        QCOMPARE(ReadBudget(iso(1)), std::optional<DayBudget>(DayBudget{20, 3, 5, 6, 7, 2}));
        QVERIFY(w.tvItems->Nodes().Exists(iso(1)));
        QVERIFY(w.tvItems->Nodes().Exists(iso(1) + "::Snack"));
    }

    // A run of three days: the question, then the whole run or nothing.
    void addRun_data() {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("onePresent");
        QTest::addColumn<QString>("result");
        QTest::addColumn<int>("rows");  // rows of DailyInfo afterwards
        // DateList puts "::" after every date, the last one included.
        QTest::newRow("written") << int(vbYes) << false << iso(1) + "::" + iso(2) + "::" + iso(3) + "::" << 3;
        // The day already stored is the middle one of the run. The single row left is that day
        // itself, so its free neighbours were not written either.
        QTest::newRow("one present") << int(vbYes) << true << "" << 1;
        QTest::newRow("not continued") << int(vbNo) << false << "" << 0;
    }
    void addRun() {
        QFETCH(int, answer);
        QFETCH(bool, onePresent);
        QFETCH(QString, result);
        QFETCH(int, rows);
        DiaryFixture f;
        if (onePresent) f.day(iso(2));
        frmDate d(nullptr, QString(), true);
        d.show();
        d.mvCalendar->DayClicked(QDate::currentDate().addDays(1), Qt::NoModifier);
        // The plain click starts the selection and the Shift click stretches it, here over days 1,
        // 2 and 3.
        d.mvCalendar->DayClicked(QDate::currentDate().addDays(3), Qt::ShiftModifier);
        // Four meals of 5 just meet the total of 20. Were they above it, the Adjust question would
        // come first and take index 0 of the boxes checked below.
        fill(d, {"20", "0", "5", "5", "5", "5"});
        d.CheckDailyTotal();
        DiaryFixture::shot(&d, "dietally_frmdate_range");
        f.env.answer({answer});
        d.cmdOK_Click();
        const auto boxes = f.env.boxes();
        QCOMPARE(boxes.at(0).text, QStringLiteral("Since you have selected more than 1 Date, all of the Daily "
                                                  "parameters will be used for each Date. Do you want to Continue?"));
        // The second button, No, is the default, so a bare Enter does not write a whole run.
        QCOMPARE(boxes.at(0).style, vbYesNo | vbQuestion | vbDefaultButton2);
        if (onePresent) {
            QCOMPARE(boxes.size(), 2);
            QCOMPARE(boxes.at(1).text, "The Following Date(s) have already been added: \n\n" +
                                           vb::ShortDate(QDate::currentDate().addDays(2)));
            QCOMPARE(boxes.at(1).icon(), int(vbCritical));
            QCOMPARE(boxes.at(1).title, QStringLiteral("Notice"));
        }
        // A run stopped by a stored day and a run declined both leave DateList empty; the first
        // closes the dialog, the second does not.
        QCOMPARE(d.DateList, result);
        QCOMPARE(d.isVisible(), answer == vbNo);  // No leaves the dialog open
        QCOMPARE(f.count("SELECT COUNT(*) FROM DailyInfo"), rows);
    }

    // The budget check: the Part's example adjusted to 35; No keeps the total; a total of 0
    // keeps OK disabled; leaving the credit box runs no check.
    void budgetCheck_data() {
        QTest::addColumn<QStringList>("values");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("total");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<bool>("asked");
        // The meals make 10 + 10 + 10 + 5 = 35 against 20 + 5 = 25, total and credit together, so
        // the question comes. Yes sets the total to the whole 35; the credit is not taken off.
        QTest::newRow("adjusted") << QStringList{"20", "5", "10", "10", "10", "5"} << int(vbYes) << "35" << true << true;
        QTest::newRow("kept") << QStringList{"20", "5", "10", "10", "10", "5"} << int(vbNo) << "20" << true << true;
        // 30 + 5 = 35 equals the meals, and an equal budget asks nothing. The 0 in the answer
        // column means that no answer is queued.
        QTest::newRow("credit covers it") << QStringList{"30", "5", "10", "10", "10", "5"} << 0 << "30" << true << false;
        QTest::newRow("total 0") << QStringList{"0", "0", "0", "0", "0", "0"} << 0 << "0" << false << false;
        // "1x" counts as 1, so the meals make 4 + 4 + 4 + 1 = 13, one above the total of 12.
        QTest::newRow("leading number") << QStringList{"12", "0", "4", "4", "4", "1x"} << int(vbYes) << "13" << true
                                        << true;
    }
    void budgetCheck() {
        QFETCH(QStringList, values);
        QFETCH(int, answer);
        QFETCH(QString, total);
        QFETCH(bool, ok);
        QFETCH(bool, asked);
        DiaryFixture f;
        frmDate d(nullptr, QString(), true);
        fill(d, values);
        // In the rows that ask later, the meals are already above the budget here. No box at this
        // point therefore shows that the credit box ran no check, not that there was nothing to
        // find.
        Validation::Run(d.txtActivityCredit);
        QCOMPARE(f.env.boxes().size(), 0);
        if (answer) f.env.answer({answer});
        d.CheckDailyTotal();
        QCOMPARE(f.env.boxes().size(), asked ? 1 : 0);
        if (asked) {
            QCOMPARE(f.env.boxes().at(0).text,
                     QStringLiteral("The toal of the Meal Points exceeds the Points for the day. Would you like to "
                                    "adjust the Total Daily Points?"));
            QCOMPARE(f.env.boxes().at(0).title, QStringLiteral("Adjust"));
        }
        QCOMPARE(d.txtTotalDailyPoints->text(), total);
        QCOMPARE(d.cmdOK->isEnabled(), ok);
    }

    // The number test of each box; the meal and total boxes run the budget check after it.
    void numberTests_data() {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("message");
        QTest::newRow("total") << "txtTotalDailyPoints" << "Total Points must be a numeric field.";
        QTest::newRow("credit") << "txtActivityCredit" << "Activity Credits must be a numeric field.";
        QTest::newRow("breakfast") << "txtBreakfast" << "Breakfast Points must be a numeric field.";
        QTest::newRow("lunch") << "txtLunch" << "Lunch Points must be a numeric field.";
        QTest::newRow("dinner") << "txtDinner" << "Dinner Points must be a numeric field.";
        QTest::newRow("snack") << "txtSnack" << "Snack Points must be a numeric field.";
    }
    void numberTests() {
        QFETCH(QString, box);
        QFETCH(QString, message);
        DiaryFixture f;
        frmDate d(nullptr, QString(), true);
        // Four points of meals under a total of 20 enable OK without a question; the last check of
        // this test relies on that.
        fill(d, {"20", "0", "1", "1", "1", "1"});
        d.CheckDailyTotal();
        // The column holds object names: findChild gives null for a name that no line edit of the
        // dialog has.
        auto* b = d.findChild<QLineEdit*>(box);
        b->setText("123456");
        QCOMPARE(b->text(), QStringLiteral("12345"));  // five characters at most
        QVERIFY(Validation::Run(b));
        // Five characters, so the length limit lets it through, but its value is beyond the range
        // of a double.
        b->setText("9E999");  // a number no budget holds
        QVERIFY(!Validation::Run(b));
        b->setText("abc");
        // The 12345 above puts a meal box far over the total of 20 and so raises the budget
        // question. Clearing here makes index 0 the message for "abc".
        f.env.clearBoxes();
        QVERIFY(!Validation::Run(b));
        // An empty total is below the meals: the budget check follows the message.
        QCOMPARE(f.env.boxes().size(), box == "txtTotalDailyPoints" ? 2 : 1);
        // In a meal box "abc" counts for nothing: the other three meals make 3, within the total,
        // and no second box follows. In the total box, 4 points of meals stand against 0.
        QCOMPARE(f.env.boxes().at(0).text, message);
        QCOMPARE(f.env.boxes().at(0).title, QStringLiteral("Notice"));
        QCOMPARE(f.env.boxes().at(0).icon(), int(vbInformation));
        // OK writes nothing while a box holds no number.
        f.env.clearBoxes();
        // The handler is called directly, so its own number test is reached whether or not the
        // button is enabled.
        d.cmdOK_Click();
        QCOMPARE(f.env.boxes().value(0).text, message);
        QCOMPARE(f.count("SELECT COUNT(*) FROM DailyInfo"), 0);
        if (box != "txtTotalDailyPoints") QVERIFY(d.cmdOK->isEnabled());
    }

    // A day before today: the message, the selection back on today, and OK refusing a run
    // that starts earlier.
    void priorDate() {
        DiaryFixture f;
        frmDate d(nullptr, QString(), true);
        fill(d, {"20", "0", "1", "1", "1", "1"});
        d.CheckDailyTotal();
        // Emitting clicked plays the user's choice of a day and brings the message at once. The
        // DayClicked calls further down select without it, so the run they make is left for OK to
        // refuse.
        Q_EMIT d.mvCalendar->clicked(QDate::currentDate().addDays(-1));
        QCOMPARE(f.env.boxes().size(), 1);
        QCOMPARE(f.env.boxes().at(0).text, QStringLiteral("That Date can not be used since it is prior to Today. "
                                                          "Please select another Date."));
        QCOMPARE(f.env.boxes().at(0).title, QStringLiteral("Prior Date"));
        QCOMPARE(d.mvCalendar->first(), QDate::currentDate());
        d.mvCalendar->DayClicked(QDate::currentDate().addDays(-2), Qt::NoModifier);
        d.mvCalendar->DayClicked(QDate::currentDate().addDays(1), Qt::ShiftModifier);
        d.cmdOK_Click();
        QCOMPARE(f.env.boxes().size(), 2);  // the Continue question is never reached
        QCOMPARE(f.env.boxes().at(1).title, QStringLiteral("Prior Date"));
        QCOMPARE(f.count("SELECT COUNT(*) FROM DailyInfo"), 0);
        QVERIFY(d.DateList.isEmpty());
    }

    // Modify: the day's values in the boxes, the Adjust question as it opens, the row updated.
    void modify() {
        DiaryFixture f;
        // The fixture takes the credit last, unlike fill and DayBudget: total 20, meals 10, 10, 10
        // and 5, credit 5. That is 35 against 25, enough for the Adjust question.
        f.day("2026-03-02", 20, 10, 10, 10, 5, 5);
        // Queued before the dialog is built, because the constructor itself runs the check and
        // asks.
        f.env.answer({vbYes});
        frmDate d(nullptr, "2026-03-02::", false);
        QVERIFY(d.modifyMode());
        QVERIFY(!d.mvCalendar->isEnabled());
        QCOMPARE(d.mvCalendar->first(), QDate(2026, 3, 2));
        QCOMPARE(f.env.boxes().size(), 1);
        QCOMPARE(f.env.boxes().at(0).title, QStringLiteral("Adjust"));
        QCOMPARE(d.txtTotalDailyPoints->text(), QStringLiteral("35"));
        QCOMPARE(d.txtActivityCredit->text(), QStringLiteral("5"));
        d.txtSnack->setText("2.5");  // rounds to the even neighbour
        d.cmdOK_Click();
        // The meals now make 32, yet the total stays 35: the check raises a total that is too
        // small and does not lower one that is ample.
        QCOMPARE(ReadBudget("2026-03-02"), std::optional<DayBudget>(DayBudget{35, 5, 10, 10, 10, 2}));
        QCOMPARE(f.count("SELECT COUNT(*) FROM DailyInfo"), 1);
    }

    // Modify Date from the popup shows the day again; a row gone since gets the report.
    void modifyFromMainWindow() {
        DiaryFixture f;
        const qint64 id = f.day("2026-03-02");
        frmMain& w = f.open();
        // Modify Date works on the selected node, so the selection must be made before the
        // command.
        w.tvItems->SetSelectedItem(w.tvItems->Nodes().Item("2026-03-02"));
        whenOpen<frmDate>([](frmDate* d) {
            QVERIFY(!d->mvCalendar->isEnabled());
            d->txtTotalDailyPoints->setText("30");
            d->cmdOK->click();
        });
        w.mnuModifyDate_Click();
        QCOMPARE(w.lblTotalDailyPoints->text(), QStringLiteral("(30)"));
        // Only the row goes; its node stays selected in the tree, so the command still opens the
        // dialog. OK then finds nothing to update and must not insert the day anew, hence the
        // count of 0 below.
        f.change("DELETE FROM DailyInfo WHERE ID = ?", {id});
        whenOpen<frmDate>([](frmDate* d) {
            d->txtTotalDailyPoints->setText("30");
            d->CheckDailyTotal();
            d->cmdOK->click();
        });
        w.mnuModifyDate_Click();
        QCOMPARE(f.env.boxes().size(), 1);
        QCOMPARE(f.env.boxes().at(0).title, QStringLiteral("Budget Not Found"));
        QCOMPARE(f.count("SELECT COUNT(*) FROM DailyInfo"), 0);
    }

    // Modify while the day's row is changed elsewhere (this program's diary connection or another
    // program on the file): only the point the user changed is written, where it still holds what
    // the dialog showed; the same point changed to another value asks, No keeps the dialog open.
    void modifyKeepsChangesMadeElsewhere_data() {
        QTest::addColumn<bool>("byProgram");
        QTest::addColumn<QString>("change");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("stored");  // total credit breakfast lunch dinner snack
        QTest::addColumn<bool>("closed");
        // Each case runs over the diary's own connection and from outside it, so OK has to compare
        // with the row as stored at that moment, not with what this program remembers writing.
        for (const bool byProgram : {false, true}) {
            const QByteArray by = byProgram ? ", other program" : ", this program";
            // The stored day starts as 20 3 5 6 7 2 and the dialog changes breakfast from 5 to 4.
            // Lunch keeps the 8 written elsewhere; writing every box back would have returned it
            // to 6.
            QTest::newRow("another point" + by) << byProgram << "UPDATE DailyInfo SET LunchPoints = 8" << 0 << ""
                                                << "20 3 4 8 7 2" << true;
            // Breakfast no longer holds the 5 the dialog showed, but it already holds the wanted
            // 4, so there is nothing to ask.
            QTest::newRow("same point, same value" + by) << byProgram << "UPDATE DailyInfo SET BreakfastPoints = 4"
                                                         << 0 << "" << "20 3 4 6 7 2" << true;
            // Yes puts the dialog's 4 over the 9 for breakfast only; the snack of 1 from elsewhere
            // stays.
            QTest::newRow("same point, Yes" + by) << byProgram << "UPDATE DailyInfo SET BreakfastPoints = 9, SnackPoints = 1"
                                                  << int(vbYes) << "Budget Changed" << "20 3 4 6 7 1" << true;
            QTest::newRow("same point, No" + by) << byProgram << "UPDATE DailyInfo SET BreakfastPoints = 9" << int(vbNo)
                                                 << "Budget Changed" << "20 3 9 6 7 2" << false;
            // With the day gone the dialog reports it and still closes as accepted, unlike the No
            // case.
            QTest::newRow("day deleted" + by) << byProgram << "DELETE FROM DailyInfo" << 0 << "Budget Not Found" << ""
                                              << true;
        }
    }
    void modifyKeepsChangesMadeElsewhere() {
        QFETCH(bool, byProgram);
        QFETCH(QString, change);
        QFETCH(int, answer);
        QFETCH(QString, box);
        QFETCH(QString, stored);
        QFETCH(bool, closed);
        DiaryFixture f;
        f.day("2026-03-02");
        frmDate d(nullptr, "2026-03-02::", false);
        QVERIFY(f.env.boxes().isEmpty());
        // The dialog has read the row by now, so the change below falls between its reading and
        // its writing.
        d.txtBreakfast->setText("4");
        if (byProgram) {
            OtherProgram other(f.env.folder() + "/QPItems.mdb");
            QVERIFY(other.exec(change.toUtf8().constData()));
        } else {
            cnItems().Execute(ado::Write::Import, change);
        }
        if (answer) f.env.answer({answer});
        d.cmdOK_Click();
        QStringList titles;
        for (const auto& b : f.env.boxes()) titles << b.title;
        QCOMPARE(titles.join('|'), box);
        QCOMPARE(d.result() == QDialog::Accepted, closed);
        const std::optional<DayBudget> b = ReadBudget("2026-03-02");
        // Total and credit come first, then the meals, as in the stored column; a missing day
        // gives an empty string.
        const QString row = b ? QStringLiteral("%1 %2 %3 %4 %5 %6")
                                    .arg(b->total).arg(b->credit).arg(b->breakfast).arg(b->lunch).arg(b->dinner).arg(b->snack)
                              : QString();
        QCOMPARE(row, stored);
    }

    // A run whose writing fails: the report, and none of its days.
    void writeFailure() {
        DiaryFixture f;
        // SQLite allows no bound parameters inside a trigger, so the date is put into the text by
        // replace. The trigger refuses the second day only; the first could be written by itself,
        // and the count of 0 below shows that the run is kept or dropped as a whole.
        cnItems().Execute(ado::Write::Import, QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON DailyInfo WHEN NEW.InfoDate = ? "
                                         "BEGIN SELECT RAISE(ABORT, 'refused'); END")
                              .replace("?", "'" + iso(2) + "'"));
        frmDate d(nullptr, QString(), true);
        d.mvCalendar->DayClicked(QDate::currentDate().addDays(1), Qt::NoModifier);
        d.mvCalendar->DayClicked(QDate::currentDate().addDays(2), Qt::ShiftModifier);
        fill(d, {"20", "0", "1", "1", "1", "1"});
        d.CheckDailyTotal();
        f.env.answer({vbYes});
        d.cmdOK_Click();
        QCOMPARE(f.env.boxes().size(), 2);
        QCOMPARE(f.env.boxes().at(1).text, QStringLiteral("Error: refused (Occurred in frmDate.WriteDBRecords)"));
        QCOMPARE(f.count("SELECT COUNT(*) FROM DailyInfo"), 0);
        QVERIFY(d.DateList.isEmpty());
    }

    void cancelAndHelp() {
        DiaryFixture f;
        frmDate d(nullptr, "2026-03-02::", true);
        d.cmdHelp_Click();
        QCOMPARE(f.env.boxes().at(0).text, QStringLiteral("This feature will be added soon!"));
        QCOMPARE(f.env.boxes().at(0).title, QStringLiteral("Coming Soon"));
        d.cmdCancel_Click();
        QVERIFY(d.DateList.isEmpty());
        whenOpen<frmDate>([](frmDate* d) { d->cmdCancel->click(); });
        // ModifyQPMealDate opens the dialog itself and returns after it closes, with false for
        // Cancel; the lambda above does the cancelling.
        QCOMPARE(frmDate::ModifyQPMealDate(nullptr, "2026-03-02", true, false), false);
    }
};
PANTROVA_TEST(TestDietallyDateDialog)
#include "tst_frmdate.moc"
