#include "options/clsMessages.h"
#include "options/frmReminder.h"
#include "panesfixture.h"
#include "platform/data/settingsstore.h"
#include "platform/base/vb.h"
#include "shell/frmMain.h"
#include "core/modConnection.h"
#include "tests/support/otherprogram.h"
#include "tests/support/testenv.h"
#include "tests/support/testregistry.h"

#include <QAction>
#include <memory>
#include <functional>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <QWindow>

namespace {

QString day(int offset) { return vb::IsoDate(QDate::currentDate().addDays(offset)); }
// The same day as the message centre shows it.
QString shown(int offset) { return QDate::currentDate().addDays(offset).toString("M/d/yyyy"); }

QStringList rows(frmMain& w) {
    QStringList out;
    const auto& items = w.lvMessageCenter->ListItems();
    for (int i = 1; i <= items.Count(); ++i) {
        const ListItem* row = items.Item(i);
        out << row->Text() + '|' + row->SubItems(1) + '|' + row->SubItems(2) + '|' + row->SmallIcon().toString();
    }
    return out;
}

// The reminder windows on screen that belong to no other window.
QList<frmReminder*> ownReminders() {
    QList<frmReminder*> open;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* r = qobject_cast<frmReminder*>(top); r && !r->parentWidget() && r->isVisible()) open << r;
    return open;
}

// Whether the window keeps the program running, as the application counts its windows when
// one closes: a visible window of its own (no other window it stands for) that quits on close.
bool keepsProgramRunning(QWidget* window) {
    QWindow* handle = window->windowHandle();
    return window->isVisible() && window->isWindow() && window->testAttribute(Qt::WA_QuitOnClose) && handle &&
           handle->isVisible() && !handle->transientParent();
}

// Lets the event loop run rounds more rounds of its events, then calls stuck: the program
// should have ended before.
// Runs stuck after the given number of rounds of events, unless the program ended first
// (running turned false): the rounds still queued then must not reach a later test.
void waitForTheEnd(int rounds, const std::shared_ptr<const bool>& running, const std::function<void()>& stuck) {
    if (!*running) return;
    if (rounds == 0) {
        stuck();
        return;
    }
    QTimer::singleShot(0, qApp, [rounds, running, stuck] { waitForTheEnd(rounds - 1, running, stuck); });
}

QList<frmReminder*> reminders(QWidget* owner) {
    QList<frmReminder*> open;
    for (frmReminder* r : owner->findChildren<frmReminder*>())
        if (r->isVisible()) open << r;
    return open;
}

}  // namespace

class TestMessageCentre : public QObject {
    Q_OBJECT
private slots:
    void loadAndAdd() {
        TestEnv env;
        const QString sixty = QString(60, 'x');
        panes::addMessage("Two lines", "first\r\nsecond", "None", 2, 4);
        panes::addMessage("Long", sixty, day(1), 1, 4);
        env.exec("INSERT INTO Messages (Title, Body, Date, Type) VALUES ('No date', 'b', NULL, 3)");
        frmMain w;
        w.LoadMessages();
        QCOMPARE(w.lvMessageCenter->ColumnHeaders().Count(), 3);
        QCOMPARE(w.lvMessageCenter->ColumnHeaders().Item(1)->Text(), QStringLiteral("Subject"));
        QCOMPARE(w.lvMessageCenter->ColumnHeaders().Item(3)->Text(), QStringLiteral("Message"));
        QCOMPARE(w.lvMessageCenter->View(), int(lvwReport));
        QCOMPARE(rows(w), (QStringList{"Two lines|None|first;second|Message", "Long|" + shown(1) + '|' + sixty.left(40) +
                                           "|Reminder",
                                       "No date||b|Message"}));
        // Added while the program runs: the whole body.
        w.AddMessage("Long too", sixty, "None", 2);
        w.AddMessage("Odd", "line\nbreak", "", 5);
        w.AddMessage("Dated", "d", day(-3), 2);
        QCOMPARE(rows(w).mid(3), (QStringList{"Long too|None|" + sixty + "|Message", "Odd||line;break|",
                                              "Dated|" + shown(-3) + "|d|Message"}));
        w.RemoveMessageRow("Dated");
        w.RemoveMessageRow("Long");
        QCOMPARE(w.lvMessageCenter->ListItems().Count(), 4);
        QCOMPARE(w.lvMessageCenter->ListItems().Item(2)->Text(), QStringLiteral("No date"));
        w.SetMessage("Ready");
        QCOMPARE(w.StatusPanelText(1), QStringLiteral("Ready"));
    }

    // Dates show in the short form and sort by the stored day, not by the text shown
    // ("12/1/2026" would come before "9/30/2026").
    void dateColumnSortsByDay() {
        TestEnv env;
        panes::addMessage("Autumn", "a", "2026-09-30", 2, 4);
        panes::addMessage("Winter", "b", "2026-12-01", 2, 4);
        panes::addMessage("Spring", "c", "2027-03-05", 2, 4);
        panes::addMessage("Undated", "d", "None", 2, 4);
        frmMain w;
        w.LoadMessages();
        w.AddMessage("Summer", "e", "2026-07-04", 2);
        auto order = [&] {
            QStringList out;
            for (int i = 1; i <= w.lvMessageCenter->ListItems().Count(); ++i) {
                const ListItem* row = w.lvMessageCenter->ListItems().Item(i);
                out << row->Text() + '|' + row->SubItems(1);
            }
            return out;
        };
        const QStringList ascending{"Summer|7/4/2026", "Autumn|9/30/2026", "Winter|12/1/2026", "Spring|3/5/2027",
                                    "Undated|None"};
        w.lvMessageCenter_ColumnClick(1);  // the first click sorts descending
        QStringList descending = ascending;
        std::reverse(descending.begin(), descending.end());
        QCOMPARE(order(), descending);
        w.lvMessageCenter_ColumnClick(1);
        QCOMPARE(order(), ascending);
        // Storage stays ISO.
        QCOMPARE(panes::scalar("SELECT Date FROM Messages WHERE Title = 'Winter'").toString(), QStringLiteral("2026-12-01"));
        panes::snapshot(w.lvMessageCenter, "message-centre-dates");
    }

    // Messages another program deleted or added are shown as they are when the window is
    // activated; the rows still stored keep what they showed and their selection.
    void refreshedWhenActivated() {
        TestEnv env;
        panes::addMessage("Keep", "kept", "None", 2, 4);
        panes::addMessage("Gone", "deleted elsewhere", "None", 2, 4);
        frmMain w;
        w.LoadMessages();
        w.AddMessage("Added here", QString(50, 'a'), "None", 2);
        w.lvMessageCenter->ListItems().Item(1)->SetSelected(true);
        env.exec("DELETE FROM Messages WHERE Title = 'Gone'");
        panes::addMessage("From elsewhere", "new", day(2), 1, 4);
        panes::addMessage("Added here", QString(50, 'a'), "None", 2, 4);
        QCOMPARE(w.lvMessageCenter->ListItems().Count(), 3);  // nothing before the window is activated
        w.show();
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QTRY_COMPARE(rows(w), (QStringList{"Keep|None|kept|Message", "Added here|None|" + QString(50, 'a') + "|Message",
                                           "From elsewhere|" + shown(2) + "|new|Reminder"}));
        QVERIFY(w.lvMessageCenter->ListItems().Item(1)->Selected());
        panes::snapshot(w.lvMessageCenter, "message-centre-refreshed");
    }

    void viewFromTheSetting() {
        TestEnv env;
        SettingsStore::setValue("Settings", "MESSAGE_VIEW", "1");
        frmMain w;
        w.LoadMessages();
        QCOMPARE(w.lvMessageCenter->View(), int(lvwSmallIcon));
    }

    void dueReminders() {
        TestEnv env;
        panes::addMessage("Next week", "later", day(7), 1, 4);
        panes::addMessage("Yesterday", "call", day(-1), 1, 4);
        panes::addMessage("Last week", "pay", day(-7), 1, 1);
        panes::addMessage("Today", "buy", day(0), 1, 3);
        panes::addMessage("Undated", "any", "None", 1, 4);
        panes::addMessage("A message", "old", day(-3), 2, 4);
        frmMain w;
        w.CheckDueReminders();
        QCOMPARE(panes::scalar("SELECT COUNT(*) FROM Messages WHERE Type = 1 AND ReminderTime = 4").toInt(), 0);
        QCOMPARE(panes::scalar("SELECT ReminderTime FROM Messages WHERE Title = 'A message'").toInt(), 4);
        QMap<QString, frmReminder*> open;
        for (frmReminder* r : reminders(&w)) open.insert(r->MessageID(), r);
        QCOMPARE(open.keys(), (QStringList{"Last week", "Today", "Yesterday"}));
        QVERIFY(open["Yesterday"]->IsOverdue());
        QVERIFY(open["Yesterday"]->imgOverdue->isVisible());
        QVERIFY(open["Last week"]->IsOverdue());
        QVERIFY(!open["Today"]->IsOverdue());
        QVERIFY(!open["Today"]->imgOverdue->isVisible());
        QCOMPARE(open["Yesterday"]->windowTitle(), QStringLiteral("Reminder Yesterday"));
        QCOMPARE(open["Yesterday"]->lblReminder->text(), QStringLiteral("call"));
        QCOMPARE(open["Yesterday"]->parentWidget(), &w);
        panes::snapshot(open["Yesterday"], "reminder");
        QVERIFY(env.boxes().isEmpty());
    }

    void reminderCommands() {
        TestEnv env;
        panes::addMessage("Call", "call the butcher", day(-1), 1, 1);
        panes::addMessage("Pay", "pay", day(-1), 1, 1);
        frmMain w;
        w.LoadMessages();
        auto open = [&](const QString& title) {
            auto* r = new frmReminder(&w);
            r->SetMessageID(title);
            r->show();
            return r;
        };
        open("Call")->cmdIgnore->click();
        QCOMPARE(panes::scalar("SELECT ReminderTime FROM Messages WHERE Title = 'Call'").toInt(), 4);
        frmReminder* again = open("Call");
        again->cboReminderTimer->setEditText("in 1 hour");
        again->cmdClose->click();
        QCOMPARE(panes::scalar("SELECT ReminderTime FROM Messages WHERE Title = 'Call'").toInt(), 3);
        frmReminder* typed = open("Call");
        typed->cboReminderTimer->setEditText("tomorrow");
        typed->cmdClose->click();
        QCOMPARE(panes::scalar("SELECT ReminderTime FROM Messages WHERE Title = 'Call'").toInt(), 3);
        // Not ticked, answered No: the combo's text still decides.
        frmReminder* no = open("Call");
        no->chkRemindAgain->setChecked(false);
        QVERIFY(!no->cboReminderTimer->isEnabled());
        env.answer({vbNo});
        no->cmdClose->click();
        QCOMPARE(env.boxes().last().title, QStringLiteral("Continue"));
        QCOMPARE(panes::scalar("SELECT ReminderTime FROM Messages WHERE Title = 'Call'").toInt(), 1);
        // Remove takes the row out of the table and the message centre.
        open("Pay")->cmdRemove->click();
        QCOMPARE(panes::scalar("SELECT COUNT(*) FROM Messages WHERE Title = 'Pay'").toInt(), 0);
        QCOMPARE(rows(w).size(), 1);
        QCOMPARE(frmReminder::ReminderCode("Before closing Pantrova"), 1);
        QCOMPARE(frmReminder::ReminderCode("in 10 minutes"), 2);
    }

    void listEvents() {
        TestEnv env;
        panes::addMessage("Dated", "a", day(2), 2, 4);
        panes::addMessage("Undated", "b", "None", 2, 4);
        panes::addMessage("Blank", "c", "", 2, 4);
        frmMain w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.LoadMessages();
        QAction* display = w.MenuItem("mnuMessageDisplay");
        QAction* exportEvent = w.MenuItem("mnuExportMessageToOutlook");
        QVERIFY(display && exportEvent);
        // No row selected: no popup.
        w.lvMessageCenter_MouseUp(Qt::RightButton, QPoint(3, 3));
        QVERIFY(!w.Menu("mnuMessages")->isVisible());
        struct Case {
            int row;
            bool exportOn;
        };
        for (const Case& c : {Case{1, true}, Case{2, false}, Case{3, false}}) {
            ListItem* row = w.lvMessageCenter->ListItems().Item(c.row);
            w.lvMessageCenter->SetSelectedItem(row);
            w.lvMessageCenter_MouseUp(Qt::RightButton, QPoint(3, 3));
            QTRY_VERIFY(w.Menu("mnuMessages")->isVisible());
            QCOMPARE(display->text(), "Display " + row->Text());
            QVERIFY(display->isEnabled());
            QCOMPARE(exportEvent->isEnabled(), c.exportOn);
            for (const char* item : {"mnuEditMessage", "mnuDeleteMessage", "mnuPurgeMessages", "mnuPrintMessage"})
                QVERIFY(w.MenuItem(item)->isEnabled());
            w.Menu("mnuMessages")->close();
        }
        w.lvMessageCenter_LostFocus();
        QVERIFY(!display->isEnabled() && !exportEvent->isEnabled());
        w.lvMessageCenter_GotFocus();
        QVERIFY(display->isEnabled() && exportEvent->isEnabled());
        // Sorting by a header toggles, whichever header.
        w.lvMessageCenter_ColumnClick(0);
        QCOMPARE(w.lvMessageCenter->ListItems().Item(1)->Text(), QStringLiteral("Undated"));
        w.lvMessageCenter_ColumnClick(0);
        QCOMPARE(w.lvMessageCenter->ListItems().Item(1)->Text(), QStringLiteral("Blank"));
        QVERIFY(env.boxes().isEmpty());
    }

    // A right click on a row of the focused list, as a user makes it: the popup opens with
    // "Display <title>" and "&Export Event" enabled for a dated row. Opening the popup is not
    // the list losing the focus; the focus going to another pane is.
    void popupOfFocusedList() {
        TestEnv env;
        panes::addMessage("Dated", "a", day(2), 2, 4);
        frmMain w;
        w.show();
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        w.LoadMessages();
        QAction* display = w.MenuItem("mnuMessageDisplay");
        QAction* exportEvent = w.MenuItem("mnuExportMessageToOutlook");
        QMenu* popup = w.Menu("mnuMessages");
        w.lvMessageCenter->activeView()->setFocus();
        QTRY_VERIFY(w.lvMessageCenter->activeView()->hasFocus());
        QTreeWidget* view = w.lvMessageCenter->tree();
        const QPoint at = view->visualItemRect(view->topLevelItem(0)).center();
        QTest::mouseClick(view->viewport(), Qt::RightButton, Qt::NoModifier, at);
        QTRY_VERIFY(popup->isVisible());
        QCOMPARE(display->text(), QStringLiteral("Display Dated"));
        QVERIFY(display->isEnabled());
        QVERIFY(exportEvent->isEnabled());
        panes::snapshot(popup, QStringLiteral("message-popup"));
        popup->close();
        QTRY_VERIFY(!popup->isVisible());
        // The offscreen platform deactivates the window as its popup closes (a desktop does not).
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        w.lvMessageCenter->activeView()->setFocus();
        QTRY_VERIFY(display->isEnabled() && exportEvent->isEnabled());
        w.tvRecipes->setFocus();
        QTRY_VERIFY(!display->isEnabled());
        QVERIFY(!exportEvent->isEnabled());
        QVERIFY(env.boxes().isEmpty());
    }

    // UpdateMessage writes the one staged value only: another program's change to the message
    // meanwhile is kept.
    void updateMessageKeepsChangesMadeElsewhere_data() {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("stored");
        QTest::newRow("date changed") << "UPDATE Messages SET Date = '2026-12-01'" << "new text|2026-12-01|4";
        QTest::newRow("reminder changed") << "UPDATE Messages SET ReminderTime = 2" << "new text|None|2";
    }
    void updateMessageKeepsChangesMadeElsewhere() {
        QFETCH(QString, change);
        QFETCH(QString, stored);
        TestEnv env;
        QString body;
        clsMessages().WriteNew("Mom's note", body, "None", 2, 4);
        {
            OtherProgram other(env.dbPath());
            QVERIFY(other.exec(change.toUtf8().constData()));
        }
        clsMessages update;
        update.setBody("new text");
        update.UpdateMessage("Mom's note");
        QCOMPARE(panes::scalar("SELECT Body || '|' || Date || '|' || ReminderTime FROM Messages").toString(), stored);
        QVERIFY(env.boxes().isEmpty());
    }

    void messageRecords() {
        TestEnv env;
        clsMessages messages;
        QString body;
        messages.WriteNew("Mom's note", body, "None", 2, 4);
        QCOMPARE(body, QStringLiteral("(None)"));
        messages.WriteNew("Mom's note", body, day(-2), 2, 4);
        QVERIFY(messages.Exists("MOM'S NOTE"));
        QCOMPARE(messages.RecordCount(), 0L);
        {
            clsMessages update;
            update.setBody("new text");
            update.setReminderTime(2);
            update.UpdateMessage("Mom's note");
        }
        QCOMPARE(panes::scalar("SELECT Body FROM Messages ORDER BY rowid LIMIT 1").toString(), QStringLiteral("new text"));
        QCOMPARE(panes::scalar("SELECT ReminderTime FROM Messages ORDER BY rowid LIMIT 1").toInt(), 4);
        {
            clsMessages update;
            update.UpdateMessage("Nobody");
        }
        QVERIFY(messages.DelMessage("Mom's note"));
        QVERIFY(messages.Exists("Mom's note"));
        QVERIFY(messages.DelMessage("Mom's note"));
        QVERIFY(!messages.DelMessage("Mom's note"));
        QVERIFY(env.boxes().isEmpty());
    }

    void purgeExpired() {
        TestEnv env;
        panes::addMessage("Old", "a", day(-2), 2, 4);
        panes::addMessage("Old", "b", day(-1), 2, 4);
        panes::addMessage("Today", "c", day(0), 2, 4);
        panes::addMessage("Undated", "d", "None", 2, 4);
        frmMain w;
        w.LoadMessages();
        clsMessages messages;
        env.answer({vbNo});
        messages.PurgeExpired();
        QCOMPARE(env.boxes().last().text, QStringLiteral("This will delete 2 messages, Are you sure?"));
        QCOMPARE(panes::scalar("SELECT COUNT(*) FROM Messages").toInt(), 4);
        env.answer({vbYes});
        messages.PurgeExpired();
        QCOMPARE(panes::scalar("SELECT COUNT(*) FROM Messages").toInt(), 2);
        QCOMPARE(rows(w).size(), 2);
        env.clearBoxes();
        messages.PurgeExpired();
        QCOMPARE(env.boxes().size(), 1);
        QCOMPARE(env.boxes()[0].text, QStringLiteral("There are no expired Messages in the database."));
        QCOMPARE(env.boxes()[0].title, QStringLiteral("No Expired"));
    }

    // Exit: overdue reminders stop it and come up; otherwise every window closes.
    void exitCommand() {
        TestEnv env;
        panes::addMessage("Overdue", "call", day(-1), 1, 1);
        panes::addMessage("Later today", "x", day(0), 1, 1);
        panes::addMessage("At its date", "y", day(-5), 1, 4);
        panes::addMessage("Undated", "z", "None", 1, 1);
        auto* w = new frmMain;
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        w->mnuExit_Click();
        QCOMPARE(reminders(w).size(), 1);
        QCOMPARE(reminders(w).first()->MessageID(), QStringLiteral("Overdue"));
        QVERIFY(w->isVisible());
        w->mnuExit_Click();
        QCOMPARE(reminders(w).size(), 2);
        for (frmReminder* r : reminders(w)) r->close();
        QTRY_COMPARE(reminders(w).size(), 0);

        env.exec("DELETE FROM Messages WHERE Title = 'Overdue'");
        w->mnuExit_Click();
        QVERIFY(!w->isVisible());
        QVERIFY(!modConnection::cnDatabase().isOpen());
        delete w;
        QVERIFY(env.boxes().isEmpty());
    }

    // A message whose date is no date is no reminder, whatever its type: the exit goes on
    // without a message box, and a second exit would not be stopped either.
    void exitWithABadDate_data() {
        QTest::addColumn<int>("type");
        QTest::newRow("message") << 1;
        QTest::newRow("other type") << 3;
    }
    void exitWithABadDate() {
        QFETCH(int, type);
        TestEnv env;
        panes::addMessage("Broken", "b", "someday", type, 1);
        frmMain w;
        w.show();
        w.mnuExit_Click();
        QVERIFY(!w.isVisible());
        QVERIFY(reminders(&w).isEmpty());
        QVERIFY(env.boxes().isEmpty());
    }

    // With no open database there is nothing to scan: the exit goes on quietly.
    void exitWithoutADatabase() {
        TestEnv env;
        panes::addMessage("Overdue", "call", day(-1), 1, 1);
        frmMain w;
        w.show();
        modConnection::cnDatabase().Close();
        w.mnuExit_Click();
        QVERIFY(!w.isVisible());
        QVERIFY(reminders(&w).isEmpty());
        QVERIFY(env.boxes().isEmpty());
    }

    // Closing the main window while reminders are due: the reminders stay usable and the
    // shared connection closes with the last of them.
    void closingWithDueReminders() {
        TestEnv env;
        panes::addMessage("Overdue", "call", day(-1), 1, 1);
        auto* w = new frmMain;
        w->setAttribute(Qt::WA_DeleteOnClose);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        w->close();
        QTRY_VERIFY(frmMain::Instance() == nullptr);
        frmReminder* left = nullptr;
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* r = qobject_cast<frmReminder*>(top); r && r->isVisible()) left = r;
        QVERIFY(left);
        QVERIFY(modConnection::cnDatabase().isOpen());
        // Its commands still reach the table.
        left->cmdIgnore->click();
        QCOMPARE(panes::scalar("SELECT ReminderTime FROM Messages").toInt(), 4);
        QTRY_VERIFY(!modConnection::cnDatabase().isOpen());
    }

    // The frame's close (Alt+F4) with a reminder overdue, twenty times in a row in the running
    // program: each time the reminder is on screen as a window of its own before the main window
    // has gone, the program goes on while it is up, and ends once it is closed. Never is the
    // main window gone and the reminder not shown with the program still running.
    void closingByTheFrameRepeatedly() {
        // Windows other tests left open would keep the program running on their own.
        for (QWidget* top : QApplication::topLevelWidgets()) top->hide();
        for (int round = 1; round <= 20; ++round) {
            TestEnv env;
            panes::addMessage("Overdue", "call", day(-1), 1, 1);
            auto* w = new frmMain;
            w->setAttribute(Qt::WA_DeleteOnClose);
            w->show();
            QVERIFY(QTest::qWaitForWindowExposed(w));
            QStringList seen;
            const auto running = std::make_shared<bool>(true);
            QTimer::singleShot(0, w, [&seen, w, running] {
                // As the window system asks: the window's own handle is closed.
                w->windowHandle()->close();
                seen << QStringLiteral("closed");
                const QList<frmReminder*> up = ownReminders();
                if (up.size() != 1 || !keepsProgramRunning(up.first())) {
                    seen << QStringLiteral("no reminder of its own on screen");
                    QCoreApplication::exit(1);
                    return;
                }
                seen << QStringLiteral("reminder");
                // Looked at again once every event the close posted has run.
                QTimer::singleShot(0, qApp, [&seen, running] {
                    if (!*running) return;
                    const QList<frmReminder*> still = ownReminders();
                    if (frmMain::Instance() || still.size() != 1 || !keepsProgramRunning(still.first()) ||
                        !still.first()->windowHandle()->isExposed()) {
                        seen << QStringLiteral("main window left or reminder gone");
                        QCoreApplication::exit(2);
                        return;
                    }
                    seen << QStringLiteral("main gone, reminder up");
                    still.first()->cmdIgnore->click();
                    // The program ends once the events the close posts have run; a program that
                    // is still there after many rounds of events has no window to end it.
                    waitForTheEnd(100, running, [&seen] {
                        seen << QStringLiteral("program still running without a window");
                        QCoreApplication::exit(3);
                    });
                });
            });
            const int status = QApplication::exec();
            *running = false;
            QVERIFY2(seen.join(", ") == QStringLiteral("closed, reminder, main gone, reminder up"), qPrintable(QString::number(round) + ": " + seen.join(", ")));
            QCOMPARE(status, 0);
            QTRY_VERIFY(frmMain::Instance() == nullptr);
            QVERIFY(!modConnection::cnDatabase().isOpen());
            // What the ended program left to do runs before the next one starts.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCoreApplication::processEvents();
            // The reminder's own command reached the table before the end.
            ado::Connection cn;
            cn.Open(ado::JetConnectionString(env.dbPath()));
            QCOMPARE(cn.Scalar("SELECT ReminderTime FROM Messages").toInt(), 4);
        }
    }
};
PANTROVA_TEST(TestMessageCentre)
#include "tst_messages.moc"
