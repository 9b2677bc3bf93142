/*
 * Checks that open windows keep up with a change made elsewhere: a list renamed or deleted, or a
 * store added. A test fills the database of a new TestEnv, opens the window to be watched, makes
 * the change in another window or object, then compares the watched window with the expected rows
 * or title without reloading it by hand. Answers to questions are queued on TestEnv, so they go in
 * before the command that asks. The list editor is reached through static functions and is not
 * deleted by the tests, which is why cleanup closes it.
 */
#include "listwindowsfixture.h"
#include "catalog/clsStore.h"
#include "core/modConnection.h"
#include "lists/frmCurrentShoppingList.h"
#include "lists/frmShoppingList.h"
#include "lists/frmShoppingListSelect.h"
#include "platform/windows/inputbox.h"
#include "platform/views/keyedlist.h"
#include "platform/data/settingsstore.h"
#include "shell/frmMain.h"
#include "tests/support/testenv.h"
#include "tests/support/testpaths.h"
#include "tests/support/testregistry.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QGuiApplication>
#include <QScreen>
#include <QGroupBox>
#include <QPushButton>
#include <QTest>

using namespace listwindows;

namespace {

// Type 1 shows with the Reminder picture and type 2 with the Message picture, as the expected rows
// below have it. The values are bound, so an apostrophe in a title needs no escaping.
void addMessage(const QString& title, const QString& body, int type) {
    modConnection::cnDatabase().Execute(ado::Write::Import, 
        "INSERT INTO Messages (Title, Body, Date, Type, ReminderTime) VALUES (?, ?, 'None', ?, 4)", {title, body, type});
}

// "title|picture" of every row of the message centre, in order.
QStringList messageRows(frmMain& w) {
    QStringList out;
    for (int i = 1; i <= w.lvMessageCenter->ListItems().Count(); ++i) {
        ListItem* row = w.lvMessageCenter->ListItems().Item(i);
        out << row->Text() + '|' + row->SmallIcon().toString();
    }
    // Sorting frees the comparison from the order in which the window lists its messages, so
    // expected rows must be written sorted too: Mom's Weekly goes between Dentist and Party.
    out.sort();
    return out;
}

}  // namespace

class TestListsFollow : public QObject {
    Q_OBJECT
private slots:
    // QtTest runs init before and cleanup after each data row, so a row that stops at a failed
    // check still has its editor closed.
    void init() { SettingsStore::setValue("Settings", "ALLOW_EXPLODE", "False"); }
    void cleanup() { closeEditor(); }

    // A saved list's message leaves the message centre, and the table, with the list, or
    // takes the list's new name; other messages, and a reminder of the list's name, stay.
    void messageCentreFollowsTheList_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("newName");  // "": deleted
        QTest::addColumn<QStringList>("rows");
        QTest::newRow("deleted in Available Lists")
            << "select" << "Weekly" << "" << QStringList{"Dentist|Reminder", "Party|Message"};
        QTest::newRow("deleted in Current Shopping List Setup")
            << "current" << "Weekly" << "" << QStringList{"Dentist|Reminder", "Party|Message"};
        QTest::newRow("renamed") << "select" << "Weekly" << "Mom's Weekly"
                                 << QStringList{"Dentist|Reminder", "Mom's Weekly|Message", "Party|Message"};
        QTest::newRow("renamed, another letter case")
            << "select" << "Weekly" << "WEEKLY" << QStringList{"Dentist|Reminder", "Party|Message", "WEEKLY|Message"};
        QTest::newRow("a list without a message deleted")
            << "select" << "Plain" << "" << QStringList{"Dentist|Reminder", "Party|Message", "Weekly|Message"};
        // Dentist is both a list and a type 1 message here. Deleting the list must leave that
        // message, so removing messages by title alone would fail this row.
        QTest::newRow("a reminder of the name stays")
            << "select" << "Dentist" << "" << QStringList{"Dentist|Reminder", "Party|Message", "Weekly|Message"};
    }
    void messageCentreFollowsTheList() {
        QFETCH(QString, window);
        QFETCH(QString, list);
        QFETCH(QString, newName);
        QFETCH(QStringList, rows);
        TestEnv env;
        for (const char* name : {"Weekly", "Party", "Plain", "Dentist"}) addRow(name, "Milk", "1");
        addMessage("Weekly", "1 Any Milk", 2);
        addMessage("Party", "1 Any Milk", 2);
        addMessage("Dentist", "Tuesday", 1);
        frmMain main;
        main.LoadMessages();
        QCOMPARE(messageRows(main),
                 (QStringList{"Dentist|Reminder", "Party|Message", "Weekly|Message"}));
        if (window == "select") {
            changeInAvailableLists(env, list, newName);
        } else {
            auto* setup = new frmCurrentShoppingList;
            setup->setAttribute(Qt::WA_DeleteOnClose, false);
            setup->lvCurrentLists->SetSelectedItem(setup->lvCurrentLists->FindItem(list));
            // Queued first, because the delete command asks its question while trigger() is still
            // running.
            env.answer({vbYes});
            setup->mnuDeleteList->trigger();
            delete setup;
        }
        // The lookup ignores case: once Weekly is WEEKLY, the old spelling still finds the list's
        // one row, so 1 is expected. A real new name, or a delete with its empty newName, expects
        // 0.
        QCOMPARE(env.cn().Scalar("SELECT COUNT(*) FROM ShopList WHERE Name = ?", {list}).toInt(),
                 newName.compare(list, Qt::CaseInsensitive) == 0 ? 1 : 0);
        // LoadMessages is not called again on main, so these rows show that the change itself
        // reached the open window.
        QCOMPARE(messageRows(main), rows);
        // A restart shows the same rows.
        frmMain restarted;
        // Reads the table afresh: a message taken out of the view but left in Messages would come
        // back here.
        restarted.LoadMessages();
        QCOMPARE(messageRows(restarted), rows);
        for (const MessageBoxRecord& box : env.boxes())
            QVERIFY2(box.title == "Rename List" || box.title == "Remove List", qPrintable(box.text));
    }

    // The open editor of a list renamed elsewhere shows, and saves under, the new name;
    // an editor of another list, or of no list, keeps its own.
    void editorTitleFollowsARename_data() {
        QTest::addColumn<QString>("editing");
        QTest::addColumn<QString>("renamed");
        QTest::addColumn<QString>("newName");
        QTest::addColumn<QString>("name");  // the editor's list afterwards
        QTest::newRow("the list edited") << "Weekly" << "Weekly" << "Mom's Weekly" << "Mom's Weekly";
        QTest::newRow("another letter case") << "Weekly" << "Weekly" << "WEEKLY" << "WEEKLY";
        QTest::newRow("another list") << "Weekly" << "Party" << "Big Party" << "Weekly";
        QTest::newRow("no list in the editor") << "" << "Weekly" << "Mom's Weekly" << "";
    }
    void editorTitleFollowsARename() {
        QFETCH(QString, editing);
        QFETCH(QString, renamed);
        QFETCH(QString, newName);
        QFETCH(QString, name);
        TestEnv env;
        addRow("Weekly", "Milk", "1");
        addRow("Party", "Chips", "2");
        if (!editing.isEmpty()) frmShoppingList::SetCurrentListName(editing);
        frmShoppingList::ShowEditor();
        // Taken before the rename and used after it, so the checks are about the same open window,
        // not one opened anew.
        frmShoppingList* editor = frmShoppingList::Existing();
        QVERIFY(editor);
        changeInAvailableLists(env, renamed, newName);
        QCOMPARE(editor->CurrentListName(), name);
        QCOMPARE(editor->windowTitle(), name.isEmpty() ? QStringLiteral("Shopping List")
                                                       : QStringLiteral(" Shopping List For: ") + name);
        const QString shot = "editor-after-rename-" + QString(QTest::currentDataTag()).replace(' ', '-');
        snapshot(editor, shot);
        // Under a real display the title bar shows too.
        if (QGuiApplication::platformName() == QLatin1String("xcb") && QTest::qWaitForWindowExposed(editor)) {
            // The window manager may draw the frame a little after the window counts as exposed,
            // hence the pause. Grabbing the whole screen then takes in the title bar.
            QTest::qWait(300);
            QGuiApplication::primaryScreen()->grabWindow(0).save(testsupport::keptFolder() + "/pantrova-lists/" + shot + "-screen.png");
        }
        if (name.isEmpty()) return;
        // Saved, the list keeps the one name: the old one is not written again.
        editor->setShopm_blnListChanged(true);
        editor->SaveList(false);
        // Milk is on Weekly and Chips on Party, so this query sees the edited list alone. A save
        // under the old name as well would give two names, as in "Weekly,Mom's Weekly". With Party
        // renamed, Weekly must be unchanged.
        QCOMPARE(env.cn().Scalar("SELECT group_concat(DISTINCT Name) FROM ShopList WHERE ItemName = 'Milk'").toString(),
                 renamed == "Weekly" ? newName : QStringLiteral("Weekly"));
    }

    // A store added while the editor is open is in its Store box once the editor is active
    // again, and can be set as the list's store; the stores the box held stay once each.
    void storeBoxFollowsAnAddedStore() {
        TestEnv env;
        env.exec("INSERT INTO Store (Name, isles) VALUES ('Giant', 10)");
        frmShoppingList::ShowEditor();
        frmShoppingList* editor = frmShoppingList::Existing();
        QVERIFY(QTest::qWaitForWindowExposed(editor));
        QVERIFY(editor->cboStore->findText("Giant") >= 0);
        QCOMPARE(editor->cboStore->findText("Corner Market"), -1);
        // The count is taken as a baseline, so the test need not know what else the box holds. A
        // refill that appended to the old entries would end above held + 1.
        const int held = editor->cboStore->count();
        clsStore store;
        store.setName("Corner Market");
        store.WriteNew();
        QVERIFY(env.boxes().isEmpty());
        // Another window is used meanwhile; then the editor again.
        QWidget other;
        // The editor has to lose activation really, not just be raised, for its next activation to
        // be a change it can react to. Each switch is waited for, since window activation is
        // asynchronous.
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        editor->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(editor));
        QTRY_VERIFY(editor->cboStore->findText("Corner Market") >= 0);
        QCOMPARE(editor->cboStore->count(), held + 1);
        editor->cboStore->setCurrentIndex(editor->cboStore->findText("Corner Market"));
        QVERIFY(editor->cmdStoreAction->isEnabled());
        editor->cmdStoreAction->click();
        QCOMPARE(editor->frStore->title(), QStringLiteral("Store-Corner Market"));
        snapshot(editor, "editor-store-set");
    }
};
// The class has Q_OBJECT in a .cpp file, so the generated .moc has to be included below it for its
// meta-object code to be built.
PANTROVA_TEST(TestListsFollow)
#include "tst_listsfollow.moc"
