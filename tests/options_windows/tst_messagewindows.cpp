/*
 * Drives the message, reminder, calendar-event and tip windows through their controls and checks
 * what they leave behind. A test that needs the database or the tips file makes a TestEnv first,
 * queues the answers to questions it expects, then works the window. storedMessages() reads the
 * Messages table back, and env.boxes() gives the boxes shown. The tips test compares the file byte
 * for byte, and the export test catches the calendar file's address instead of letting it open.
 * modGlobals::TipList outlives a single test, so it is emptied before each one.
 */
#include "options/clsCalendar.h"
#include "options/frmCalendarEvents.h"
#include "options/frmMessageDisplay.h"
#include "options/frmMessageNew.h"
#include "options/frmMyTip.h"
#include "options/frmReminder.h"
#include "platform/views/keyedtree.h"
#include "platform/data/programfolder.h"
#include "platform/base/vb.h"
#include "core/modConnection.h"
#include "core/modGlobals.h"
#include "platform/data/ado.h"
#include "tests/support/testenv.h"
#include "tests/support/testpaths.h"
#include "tests/support/testregistry.h"

#include <QAction>
#include <QCalendarWidget>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QUrl>

namespace {

// A stored message as the tests compare it. The date is text, either ISO such as 2024-01-31 or the
// word None; type is 1 for a reminder and 2 for a message.
struct Row {
    QString title, body, date;
    int type = 0, reminderTime = 0;
};
// Reads the table in rowid order, so rows come back as they were added; an empty table gives an
// empty list, which is how the tests see that nothing was stored. The values are appended in the
// order of Row's fields, so the two must change together.
QList<Row> storedMessages() {
    QList<Row> rows;
    ado::Recordset rs;
    rs.Open("SELECT * FROM Messages ORDER BY rowid", modConnection::cn(), ado::adOpenForwardOnly, ado::adLockReadOnly);
    for (; !rs.isEOF(); rs.MoveNext())
        rows.append({rs.TextOrEmpty("Title"), rs.TextOrEmpty("Body"), rs.TextOrEmpty("Date"),
                     int(rs.Long("Type")), int(rs.Long("ReminderTime"))});
    return rows;
}

// While it lives, file: addresses opened through QDesktopServices come here and start no outside
// program. Qt calls the slot by the name given as text, so renaming open() alone still compiles
// but breaks the catch. The destructor takes the handler away, so Qt is not left with a dead
// object.
class UrlCatcher : public QObject {
    Q_OBJECT
public:
    QList<QUrl> opened;
    UrlCatcher() { QDesktopServices::setUrlHandler("file", this, "open"); }
    ~UrlCatcher() override { QDesktopServices::unsetUrlHandler("file"); }
public slots:
    void open(const QUrl& url) { opened << url; }
};

// The short wait lets the window's events be handled, so that layout and painting can settle
// before the picture is taken. The name "message-new" gives options-message-new.png in the kept
// folder.
void grab(QWidget* w, const QString& name) {
    w->show();
    QTest::qWait(20);
    w->grab().save(testsupport::keptFolder() + "/options-" + name + ".png");
}

}  // namespace

class TestMessageWindows : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs this before each test and each data row. tipBytes compares the whole list, so a
    // tip from an earlier row would make it fail.
    void init() { modGlobals::TipList.clear(); }

    // What "&Add" stores for the typed subject and text, and when it refuses.
    void addStores_data() {
        // What is refused is the placeholder subject, in any case and amid other words; an empty
        // subject is stored. A body becomes "(None)" only when that is all it holds apart from
        // blanks and case, so "Ask (None) of them" stays as typed.
        QTest::addColumn<QString>("subject");
        QTest::addColumn<QString>("text");     // "" keeps the initial text
        QTest::addColumn<bool>("reminder");
        QTest::addColumn<bool>("pickDay");
        QTest::addColumn<QString>("body");     // stored; "-" when refused
        QTest::newRow("untouched text") << "Milk" << "" << false << false << "(None)";
        QTest::newRow("placeholder refused") << "<Enter Subject>" << "x" << false << false << "-";
        QTest::newRow("placeholder other case, amid words") << "Re: <enter SUBJECT> now" << "x" << false << false << "-";
        QTest::newRow("empty subject passes") << "" << "note" << false << false << "note";
        QTest::newRow("None) inside a note kept") << "Call" << "Ask (None) of them" << false << false << "Ask (None) of them";
        QTest::newRow("None) at start kept") << "Call" << "None) first" << false << false << "None) first";
        QTest::newRow("placeholder with blanks") << "Call" << "  (none)  \n" << false << false << "(None)";
        QTest::newRow("reminder with a day") << "Dentist" << "Tuesday" << true << true << "Tuesday";
    }
    void addStores() {
        QFETCH(QString, subject);
        QFETCH(QString, text);
        QFETCH(bool, reminder);
        QFETCH(bool, pickDay);
        QFETCH(QString, body);
        TestEnv env;
        frmMessageNew w;
        w.show();
        w.txtSubject->setText(subject);
        // An empty column leaves the window's own "(None)" and line end in place; the stored body
        // must then be "(None)" without the line end.
        if (!text.isEmpty()) w.txtMessage->setPlainText(text);
        if (reminder) w.mnuMarkReminder->trigger();
        const QDate day(2024, 1, 31);
        if (pickDay) w.MonthView1_DateClick(day);
        w.cmdAddMessage->click();
        const QList<Row> rows = storedMessages();
        // A refusal stores nothing, shows one box and leaves the window open with the subject
        // ready for retyping. The window's own focusWidget() is asked, which does not need the
        // window to be the active one.
        if (body == "-") {
            QVERIFY(rows.isEmpty());
            QCOMPARE(env.boxes().size(), 1);
            QCOMPARE(env.boxes().first().text, QStringLiteral("This Message must have a Subject."));
            QCOMPARE(env.boxes().first().title, QStringLiteral("Missing Message"));
            QCOMPARE(env.boxes().first().style, vbExclamation + vbMsgBoxHelpButton);
            QCOMPARE(env.boxes().first().helpContext, 1040);
            QVERIFY(w.isVisible());
            QCOMPARE(w.focusWidget(), static_cast<QWidget*>(w.txtSubject));
            return;
        }
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows.first().title, subject);
        QCOMPARE(rows.first().body, body);
        QCOMPARE(rows.first().date, pickDay ? QStringLiteral("2024-01-31") : QStringLiteral("None"));
        QCOMPARE(rows.first().type, reminder ? 1 : 2);
        QCOMPARE(rows.first().reminderTime, 4);
        QVERIFY(!w.isVisible());
    }

    // A row that cannot be stored: the error report, and the window stays with its text.
    void failedWriteKeepsWindow() {
        TestEnv env;
        // The trigger makes SQLite abort every insert into Messages, so the write fails while the
        // table can still be read.
        env.exec("CREATE TRIGGER refuse BEFORE INSERT ON Messages BEGIN SELECT RAISE(ABORT, 'disk full'); END");
        frmMessageNew w;
        w.show();
        w.txtSubject->setText("Milk");
        w.cmdAddMessage->click();
        QVERIFY(w.isVisible());
        QCOMPARE(env.boxes().size(), 1);
        QVERIFY(env.boxes().first().text.endsWith(" (Occurred in Message.WriteNew)"));
        QCOMPARE(w.txtSubject->text(), QStringLiteral("Milk"));
    }

    void captionDateAndType() {
        TestEnv env;
        frmMessageNew w;
        QCOMPARE(w.windowTitle(), QStringLiteral("[Message]"));
        QCOMPARE(w.lblMessageHeader->text(), QStringLiteral(" Pantrova Messenger"));
        QCOMPARE(w.txtMessage->toPlainText(), QStringLiteral("(None)\n"));
        w.txtSubject->setText("Milk");
        QCOMPARE(w.windowTitle(), QStringLiteral("[Message] Milk"));
        w.mnuMarkReminder->trigger();
        QCOMPARE(w.windowTitle(), QStringLiteral("[Reminder] Milk"));
        // The placeholder counts as no subject, so the caption shows only the type. The space
        // after the bracket stays here, while the untouched window's caption has none.
        w.txtSubject->setText("<Enter Subject>");
        QCOMPARE(w.windowTitle(), QStringLiteral("[Reminder] "));
        w.mnuMarkMessage->trigger();
        QCOMPARE(w.MessageType(), 2);

        QAction* email = w.Button("Email");
        // Email is enabled only while a date is chosen: off at first, on after a day is clicked,
        // off again once a double-click on the label puts the date back to None.
        QVERIFY(!email->isEnabled());
        w.MonthView1_DateClick(QDate(2024, 1, 31));
        QCOMPARE(w.lblDate->text(), QStringLiteral("Wednesday, Jan 31 2024"));
        QCOMPARE(w.DateText(), QStringLiteral("2024-01-31"));
        QVERIFY(email->isEnabled());
        QTest::mouseDClick(w.lblDate, Qt::LeftButton);
        QCOMPARE(w.lblDate->text(), QStringLiteral("(Date)"));
        QCOMPARE(w.DateText(), QStringLiteral("None"));
        QVERIFY(!email->isEnabled());
    }

    // An empty subject closes without a question, so the No in that row is not used. With a
    // subject, No keeps the window and Yes closes it.
    void closeAsks_data() {
        QTest::addColumn<QString>("subject");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("asked");
        QTest::addColumn<bool>("open");
        QTest::newRow("empty subject") << "" << int(vbNo) << false << false;
        QTest::newRow("No") << "Milk" << int(vbNo) << true << true;
        QTest::newRow("Yes") << "Milk" << int(vbYes) << true << false;
    }
    void closeAsks() {
        QFETCH(QString, subject);
        QFETCH(int, answer);
        QFETCH(bool, asked);
        QFETCH(bool, open);
        TestEnv env;
        auto* w = new frmMessageNew;
        // Without this the window could delete itself on closing, and the checks after the click
        // would read freed memory. The test deletes it at the end instead.
        w->setAttribute(Qt::WA_DeleteOnClose, false);
        w->show();
        w->txtSubject->setText(subject);
        // Queued before the click, because the question is asked and answered while the click is
        // handled.
        env.answer({answer});
        w->cmdClose->click();
        QCOMPARE(env.boxes().size(), asked ? 1 : 0);
        if (asked) QCOMPARE(env.boxes().first().text, QStringLiteral("This message has not been saved, Exit anyway?"));
        QCOMPARE(w->isVisible(), open);
        QVERIFY(storedMessages().isEmpty());
        delete w;
    }

    void displayShowsStoredMessage() {
        TestEnv env;
        frmMessageDisplay w;
        w.Fill("Dentist", "2024-01-31", "Tuesday\nat 3");
        QCOMPARE(w.lblSubjectText->text(), QStringLiteral("Dentist"));
        QCOMPARE(w.lblDateText->text(), QStringLiteral("Wednesday, Jan 31 2024"));
        QCOMPARE(w.txtBody->toPlainText(), QStringLiteral("Tuesday\nat 3"));
        w.Fill("Note", "None", "");
        QCOMPARE(w.lblDateText->text(), QStringLiteral("None"));
        w.cmdExport->click();
        QCOMPARE(env.boxes().last().text, QStringLiteral("This feature will be added soon!"));
        QCOMPARE(env.boxes().last().title, QStringLiteral("Coming Soon"));
    }

    // Export removes the reminder only when the calendar file was written and handed on.
    void reminderExport_data() {
        QTest::addColumn<bool>("writable");
        QTest::newRow("written") << true;
        QTest::newRow("file cannot be written") << false;
    }
    void reminderExport() {
        QFETCH(bool, writable);
        TestEnv env;
        // Must be in place before the export is clicked, otherwise the calendar file would be
        // handed to the desktop.
        UrlCatcher files;
        env.exec("INSERT INTO Messages (Title, Body, Date, Type, ReminderTime) VALUES ('Vet', 'Rex at 5', '2024-01-31', 1, 1)");
        const QString path = clsCalendar::FilePathFor("Vet");
        // Clears a file left by an earlier run. In the failing case a folder is then made at the
        // same path, so that the file cannot be opened for writing.
        QFile::remove(path);
        if (!writable) QVERIFY(QDir().mkpath(path));
        auto* w = frmReminder::ShowReminder(nullptr, "Vet", "Rex at 5", false);
        w->setAttribute(Qt::WA_DeleteOnClose, false);
        w->cmdOutlook->click();
        // On success the row is gone, the window is closed and one address was opened. On failure
        // the row and the window stay and nothing is opened, so the reminder is not lost.
        QCOMPARE(storedMessages().size(), writable ? 0 : 1);
        QCOMPARE(w->isVisible(), !writable);
        QCOMPARE(files.opened.size(), writable ? 1 : 0);
        if (writable) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::ReadOnly));
            QVERIFY(f.readAll().contains("SUMMARY:Rex at 5\r\nDESCRIPTION:Vet\r\n"));
            QVERIFY(env.boxes().isEmpty());
        } else {
            QCOMPARE(env.boxes().size(), 1);
            QVERIFY(env.boxes().first().text.endsWith("(Occurred in Messages.ExportToOutlook)"));
        }
        // Each call clears one of the two cases: remove() takes away the written file,
        // removeRecursively() the folder made for the failing case. The file read above is closed
        // by then, as it went out of scope.
        QFile::remove(path);
        QDir(path).removeRecursively();
        delete w;
    }

    void eventImages_data() {
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("image");
        const QDate today = QDate::currentDate();
        QTest::newRow("yesterday") << vb::IsoDate(today.addDays(-1)) << "Notice";
        QTest::newRow("today") << vb::IsoDate(today) << "Today";
        QTest::newRow("next week") << vb::IsoDate(today.addDays(7)) << "Today";
        QTest::newRow("None") << "None" << "Generic";
        QTest::newRow("empty") << "" << "Generic";
    }
    void eventImages() {
        QFETCH(QString, date);
        QFETCH(QString, image);
        QCOMPARE(frmCalendarEvents::EventImage(date, QDate::currentDate()), image);
    }

    // Equal titles and a message titled "Messages" each get their node.
    void eventsPanel() {
        TestEnv env;
        const QString yesterday = vb::IsoDate(QDate::currentDate().addDays(-1));
        // Two messages share the title Milk and a third is titled like the root node, so nodes
        // keyed by title alone would clash. Their dates are yesterday, none and today, which gives
        // each a different image.
        env.exec("INSERT INTO Messages (Title, Body, Date, Type, ReminderTime) VALUES "
                 "('Milk', 'a', '" + yesterday + "', 2, 4), ('Milk', 'b', 'None', 2, 4), ('Messages', 'c', '" +
                 vb::IsoDate(QDate::currentDate()) + "', 1, 4)");
        frmCalendarEvents w;
        QCOMPARE(w.lblDate->text(), frmMessageNew::LongDate(QDate::currentDate()));
        TreeNode* root = w.tvTODO->Nodes().Item("Messages");
        QCOMPARE(root->Text(), QStringLiteral("Messages"));
        QVERIFY(root->Bold());
        QCOMPARE(root->ImageKey(), QStringLiteral("Message"));
        QCOMPARE(w.tvTODO->Nodes().Count(), 4);
        QStringList children;
        for (TreeNode* n = root->Child(); n; n = n->Next())
            children << n->Text() + "|" + n->ImageKey() + "|" + n->ForeColor().name() + "|" + (n->Bold() ? "b" : "");
        QCOMPARE(children, (QStringList{"Milk|Notice|#646464|", "Milk|Generic|#646464|", "Messages|Today|#646464|"}));

        env.answer({vbNo, vbYes});
        w.show();
        QTest::mouseDClick(w.lblImTooBusy, Qt::LeftButton);
        QVERIFY(w.isVisible());
        QCOMPARE(env.boxes().first().text,
                 QStringLiteral("This will Postpone all of todays events until tomorrow, Are you sure?"));
        QCOMPARE(env.boxes().first().title, QStringLiteral("Postpone?"));
        // The window lives on the stack, so it must not delete itself when the second
        // double-click, answered Yes, closes it.
        w.setAttribute(Qt::WA_DeleteOnClose, false);
        QTest::mouseDClick(w.lblImTooBusy, Qt::LeftButton);
        QVERIFY(!w.isVisible());
        QCOMPARE(storedMessages().size(), 3);
    }

    void emptyEventsPanel() {
        TestEnv env;
        frmCalendarEvents w;
        QCOMPARE(w.tvTODO->Nodes().Count(), 1);
    }

    // Tips are appended with CR LF; a file in Windows-1252 keeps its code page.
    void tipBytes_data() {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QByteArray>("after");
        // A new file is written in UTF-8, where the a-umlaut is the bytes C3 A4. In the third row
        // the lone byte E9 is not valid UTF-8, so the file counts as Windows-1252 and the same
        // letter is added as the single byte E4.
        QTest::newRow("no file") << QByteArray() << "" << QByteArray("Use the K\xc3\xa4se grater\r\nSecond\r\n");
        QTest::newRow("upper-case name") << QByteArray("Old tip\r\n") << "TIPOFDAY.TXT"
                                         << QByteArray("Old tip\r\nUse the K\xc3\xa4se grater\r\nSecond\r\n");
        QTest::newRow("Windows-1252 file") << QByteArray("Caf\xe9\r\n") << "TIPOFDAY.txt"
                                           << QByteArray("Caf\xe9\r\nUse the K\xe4se grater\r\nSecond\r\n");
    }
    void tipBytes() {
        QFETCH(QByteArray, before);
        QFETCH(QString, fileName);
        QFETCH(QByteArray, after);
        TestEnv env;
        // No name means no file, so the first tip has to create it. A file made here is closed at
        // the end of this block, before a window appends to it.
        if (!fileName.isEmpty()) {
            QFile f(env.folder() + "/" + fileName);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(before);
        }
        // Each tip goes through a window of its own, so the second has to append to the file the
        // first one left.
        for (const QString& tip : {QString::fromUtf8("Use the K\xc3\xa4se grater"), QStringLiteral("Second")}) {
            auto* w = new frmMyTip;
            w->show();
            QVERIFY(!w->cmdOK->isEnabled());
            w->txtMyTip->setPlainText(tip);
            QVERIFY(w->cmdOK->isEnabled());
            w->cmdOK->click();
            QVERIFY(!w->isVisible());
            delete w;
        }
        // Exactly one file, whatever its case: the tips went into the TIPOFDAY.TXT already there
        // and not into a second file spelled differently.
        QCOMPARE(QDir(env.folder()).entryList({"TIPOFDAY*"}, QDir::Files, QDir::IgnoreCase).size(), 1);
        QFile f(frmMyTip::TipsFile());
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), after);
        QCOMPARE(modGlobals::TipList, (QStringList{QString::fromUtf8("Use the K\xc3\xa4se grater"), "Second"}));
    }

    void tipFileCannotBeWritten() {
        TestEnv env;
        QVERIFY(QDir().mkpath(env.folder() + "/TIPOFDAY.txt"));  // a folder in the file's place
        frmMyTip w;
        w.show();
        w.txtMyTip->setPlainText("Keep me");
        w.cmdOK->click();
        QVERIFY(w.isVisible());
        QCOMPARE(w.txtMyTip->toPlainText(), QStringLiteral("Keep me"));
        QCOMPARE(env.boxes().size(), 1);
        // The tip joins the list only when it has been written.
        QVERIFY(modGlobals::TipList.isEmpty());
    }

    void tipCancel_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("boxes");
        QTest::addColumn<bool>("open");
        QTest::newRow("empty") << "" << int(vbNo) << 0 << false;
        QTest::newRow("No") << "tip" << int(vbNo) << 1 << true;
        QTest::newRow("Yes") << "tip" << int(vbYes) << 1 << false;
    }
    void tipCancel() {
        QFETCH(QString, text);
        QFETCH(int, answer);
        QFETCH(int, boxes);
        QFETCH(bool, open);
        TestEnv env;
        frmMyTip w;
        w.show();
        w.txtMyTip->setPlainText(text);
        env.answer({answer});
        w.cmdCancel->click();
        QCOMPARE(env.boxes().size(), boxes);
        if (boxes) {
            QCOMPARE(env.boxes().first().text, QStringLiteral("This tip has not been saved, Do you want to exit?"));
            QCOMPARE(env.boxes().first().style, int(vbYesNo));
        }
        QCOMPARE(w.isVisible(), open);
        QVERIFY(!QFile::exists(frmMyTip::TipsFile()));
    }

    // Compares nothing; it leaves pictures in the kept folder to be looked at. The three dates,
    // two days back, none and three days ahead, bring all three images into the event tree.
    void screenshots() {
        TestEnv env;
        env.exec("INSERT INTO Messages (Title, Body, Date, Type, ReminderTime) VALUES ('Dentist', 'Tuesday at 3', '" +
                 vb::IsoDate(QDate::currentDate().addDays(-2)) + "', 1, 4), ('Buy milk', '(None)', 'None', 2, 4), "
                 "('Party', 'Bring cake', '" + vb::IsoDate(QDate::currentDate().addDays(3)) + "', 2, 4)");
        frmMessageNew n;
        n.txtSubject->setText("Dentist");
        n.mnuMarkReminder->trigger();
        n.MonthView1_DateClick(QDate::currentDate());
        grab(&n, "message-new");
        frmMessageDisplay d;
        d.Fill("Dentist", "2024-01-31", "Tuesday at 3\nBring the card");
        grab(&d, "message-display");
        auto* r = frmReminder::ShowReminder(nullptr, "Dentist", "Tuesday at 3", true);
        grab(r, "reminder");
        r->close();
        frmCalendarEvents e;
        e.resize(260, 330);
        grab(&e, "events");
        frmMyTip t;
        t.txtMyTip->setPlainText("Double-click a meal day to plan it.");
        grab(&t, "tip");
    }
};
PANTROVA_TEST(TestMessageWindows)
#include "tst_messagewindows.moc"
