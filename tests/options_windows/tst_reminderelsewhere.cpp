// A reminder window's commands after another window or program changed its reminder: the same
// reminder is up in two running programs (each shows the due reminders at start-up).
#include "options/frmReminder.h"
#include "core/modConnection.h"
#include "tests/support/elsewhere.h"
#include "tests/support/testenv.h"
#include "tests/support/testregistry.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace {

// Every message as "title|body|reminder code", in table order.
QString stored() {
    QStringList rows;
    ado::Recordset rs;
    rs.Open("SELECT Title, Body, ReminderTime FROM Messages ORDER BY rowid", modConnection::cn(),
            ado::adOpenForwardOnly, ado::adLockReadOnly);
    // The rowid order puts Dentist before a row inserted later, so the joined text can be compared
    // whole. An empty table gives an empty string, which is what the rows expect after a deletion.
    for (; !rs.isEOF(); rs.MoveNext())
        rows << rs.TextOrEmpty("Title") + "|" + rs.TextOrEmpty("Body") + "|" + QString::number(rs.Long("ReminderTime"));
    return rows.join(';');
}

}  // namespace

// Runs each command of the reminder window against a table that changed after the window opened. A
// data row names the change, who makes it, the command and the answer given, then the expected
// box, table and window state. A box is expected only where the command would override or miss the
// other change: a different value for the same field, a removal of a changed row, or a save to a
// deleted one.
class TestReminderElsewhere : public QObject {
    Q_OBJECT
private slots:
    void commandsAfterChangesElsewhere_data() {
        QTest::addColumn<QString>("change");
        QTest::addColumn<elsewhere::By>("by");
        QTest::addColumn<QString>("command");  // ignore, again (in 10 minutes), remove
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("box");      // the title of the one box asked, "" for none
        QTest::addColumn<QString>("words");    // in that box's text
        QTest::addColumn<QString>("after");
        QTest::addColumn<bool>("open");        // the window stays, with the user's choice
        using elsewhere::By;
        const QString sameField = "UPDATE Messages SET ReminderTime = 3 WHERE Title = 'Dentist'";
        // Ignoring stores code 4 and reminding again in 10 minutes stores 2, both in ReminderTime.
        // A change to Body therefore merges with remind again: Tuesday at 4 with code 1 ends as
        // Tuesday at 4 with code 2, without a question.
        const QString otherField = "UPDATE Messages SET Body = 'Tuesday at 4' WHERE Title = 'Dentist'";
        const QString deleted = "DELETE FROM Messages WHERE Title = 'Dentist'";
        // Vet gets the same type and reminder code as Dentist, so the case shows that a new row
        // does not count as a change to the reminder on screen.
        const QString added = "INSERT INTO Messages (Title, Body, Date, Type, ReminderTime) "
                              "VALUES ('Vet', 'Rex at 5', '2024-01-31', 1, 1)";
        const QString changed = "Reminder Changed";
        const QString asked = "The reminder Dentist was changed in another window or program since this window opened it";
        for (By by : {By::Window, By::Program}) {
            // A pointer is returned because a lambda's deduced return type would drop the
            // reference, and the values have to reach the row that QTest holds. Callers
            // dereference it and stream the eight columns in the order they were added.
            auto row = [&](const char* name) { return &QTest::newRow(elsewhere::rowName(name, by).constData()); };
            *row("same field, ignored here, Yes") << sameField << by << "ignore" << int(vbYes) << changed
                                                  << asked + " (Reminder time is now 3)" << "Dentist|Tuesday at 3|4"
                                                  << false;
            *row("same field, remind again here, No") << sameField << by << "again" << int(vbNo) << changed << asked
                                                      << "Dentist|Tuesday at 3|3" << true;
            *row("same field, removed here, No") << sameField << by << "remove" << int(vbNo) << changed
                                                 << "Do you want to delete it all the same?"
                                                 << "Dentist|Tuesday at 3|3" << true;
            *row("same field, removed here, Yes")
                << sameField << by << "remove" << int(vbYes) << changed << asked << "" << false;
            *row("same value, remind again here")
                << "UPDATE Messages SET ReminderTime = 2 WHERE Title = 'Dentist'" << by << "again" << int(vbYes) << ""
                << "" << "Dentist|Tuesday at 3|2" << false;
            *row("other field, remind again here")
                << otherField << by << "again" << int(vbYes) << "" << "" << "Dentist|Tuesday at 4|2" << false;
            *row("other field, removed here, No") << otherField << by << "remove" << int(vbNo) << changed
                                                  << "(Text is now \"Tuesday at 4\")" << "Dentist|Tuesday at 4|1"
                                                  << true;
            *row("deleted, ignored here")
                << deleted << by << "ignore" << int(vbOK) << "Reminder Not Found"
                << "The reminder Dentist is no longer stored: another window or program deleted it since this "
                   "window opened it. Nothing was saved."
                << "" << true;
            *row("deleted, removed here") << deleted << by << "remove" << int(vbYes) << "" << "" << "" << false;
            *row("rows added, remind again here") << added << by << "again" << int(vbYes) << "" << ""
                                                  << "Dentist|Tuesday at 3|2;Vet|Rex at 5|1" << false;
        }
    }
    void commandsAfterChangesElsewhere() {
        QFETCH(QString, change);
        QFETCH(elsewhere::By, by);
        QFETCH(QString, command);
        QFETCH(int, answer);
        QFETCH(QString, box);
        QFETCH(QString, words);
        QFETCH(QString, after);
        QFETCH(bool, open);
        TestEnv env;
        env.exec("INSERT INTO Messages (Title, Body, Date, Type, ReminderTime) "
                 "VALUES ('Dentist', 'Tuesday at 3', '2024-01-30', 1, 1)");
        frmReminder* w = frmReminder::ShowReminder(nullptr, "Dentist", "Tuesday at 3", true);
        // Closing must not destroy the window, since isVisible() and the labels are read after the
        // command; the test deletes it itself at the end.
        w->setAttribute(Qt::WA_DeleteOnClose, false);
        elsewhere::change(env, by, change);
        // The answer has to be in place before the click, as the box is asked while the command
        // runs. In the rows that expect no box it goes unused, and the count below must be 0.
        env.answer({answer});
        if (command == "ignore") {
            w->cmdIgnore->click();
        } else if (command == "again") {
            w->cboReminderTimer->setEditText("in 10 minutes");
            w->cmdClose->click();
        } else {
            w->cmdRemove->click();
        }
        QCOMPARE(stored(), after);
        QCOMPARE(env.boxes().size(), box.isEmpty() ? 0 : 1);
        if (!box.isEmpty()) {
            QCOMPARE(env.boxes().first().title, box);
            QVERIFY2(env.boxes().first().text.contains(words), qPrintable(env.boxes().first().text));
        }
        QCOMPARE(w->isVisible(), open);
        if (open) {
            // A window that stays shows the text it was opened with, even where Body is by now
            // Tuesday at 4 in the table.
            QCOMPARE(w->lblReminder->text(), QStringLiteral("Tuesday at 3"));
            if (command == "again") QCOMPARE(w->cboReminderTimer->currentText(), QStringLiteral("in 10 minutes"));
        }
        delete w;
    }
};
PANTROVA_TEST(TestReminderElsewhere)
#include "tst_reminderelsewhere.moc"
