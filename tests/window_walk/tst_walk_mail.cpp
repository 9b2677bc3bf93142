// The mail windows' own commands (their buttons, the file lists' popup and double click), each
// reached as a user reaches it, with an address book and exported files: what each keeps is
// read back, and none shows an error.
#include "exchange/frmExportedFiles.h"
#include "exchange/frmExportSelection.h"
#include "exchange/frmImportSelect.h"
#include "exchange/frmMailItem.h"
#include "exchange/frmNewFaxNumber.h"
#include "exchange/frmShoppingListFax.h"
#include "exchange/frmSendItemTo.h"
#include "exchange/modAddressBook.h"
#include "platform/data/settingsstore.h"
#include "platform/files/filedialog.h"
#include "tests/support/testenv.h"
#include "tests/support/testregistry.h"
#include "tests/support/windowwalk.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QTest>

using windowwalk::Command;

namespace {
// Writes the book afresh with two people: WriteOnly empties an existing file first, so the rows
// start from mom and dad, in that order. The path comes from modAddressBook itself, and the text
// is flushed when book goes out of scope, before a window is made.
void addressBook() {
    QFile book(modAddressBook::FilePath());
    QVERIFY(book.open(QIODevice::WriteOnly));
    book.write("Mom,mom@example.org\r\nDad,dad@example.org\r\n");
}
// Reads back through modAddressBook::Read and keeps just the addresses, in the order Read gives
// them, so a comparison with this list checks the order as well as the content.
QStringList addresses() {
    QStringList out;
    for (const modAddressBook::Entry& e : modAddressBook::Read()) out << e.address;
    return out;
}
}  // namespace

class TestWalkMailItem : public QObject {
    Q_OBJECT
private slots:
    // A row is a name and a Command, whose fields in order are where, caption, typed, first,
    // boxes, inputs, effects and modal. In the first row "button" and "Add" pick the command, the
    // recipient is typed before it is pressed, and the last braces hold the effects to be checked.
    // Empty braces leave a field unused, and modal is left off here.
    void commands_data() {
        windowwalk::addColumns();
        // The effect marked "checked:" is a note that commands() proves the result itself, by
        // reading the book back once the window is closed.
        windowwalk::addRow("Add", {"button", "Add", "cboRecipient=aunt@example.org", {}, {}, {}, {
                                      "stays", "checked:the address is kept in the address book"}});
        windowwalk::addRow("Add, not an address", {"button", "Add", "cboRecipient=aunt", {}, {}, {}, {
                                                       "says:'aunt' is not a valid Email address", "stays"}});
        // The first of the two addresses is good and the second is not: one bad entry must hold
        // back the whole mail, and the box names just that entry.
        windowwalk::addRow("OK, not an address", {"button", "OK", "cboRecipient=mom@example.org, aunt", {}, {}, {}, {
                                                      "says:'aunt' is not a valid Email address", "stays"}});
        // A good address gets OK past the check that stops the row above. The failure comes from
        // commands(), which knows this row by its name and points PATH at the test's folder, so a
        // new name here has to be changed there too.
        windowwalk::addRow("OK, no mail program", {"button", "OK", "cboRecipient=mom@example.org", {}, {}, {}, {
                                                       "says:No mail program could be started", "stays"}});
        windowwalk::addRow("Directory button", {"button", "...", {}, {}, {}, {}, {"stays", "none:the button has no action of its own"}});
        windowwalk::addRow("File double click, No", {"lvFiles/List.slf", "double click", {}, {}, {vbNo}, {}, {
                                                         "says:Editing of this file may render it unusable", "stays"}});
        windowwalk::addRow("Cancel", {"button", "Cancel", {}, {}, {}, {}, {"closes"}});
        windowwalk::addRow("Help", {"button", "Help", {}, {}, {}, {}, {"says:direct link to this Help Topic"}});
    }
    void commands() {
        TestEnv env;
        SettingsStore::setValue(QStringLiteral("Settings"), QStringLiteral("ALLOW_EXPLODE"), QStringLiteral("False"));
        addressBook();
        const QString file = env.folder() + QStringLiteral("/List.slf");
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("x");
        // f lives until the end of the function, so it is closed by hand: otherwise the byte could
        // still be in its buffer when the window looks at the file.
        f.close();
        // Without a mail program on the path the file cannot go: nothing is started.
        const auto restorePath = qScopeGuard([path = qgetenv("PATH")] { qputenv("PATH", path); });
        // The guard above has already copied PATH, so the change made here is undone when the
        // function ends, also when a QVERIFY below returns early.
        if (QTest::currentDataTag() == QLatin1String("OK, no mail program")) qputenv("PATH", env.folder().toUtf8());
        auto* w = new frmMailItem;
        w->SendFileNames({file});
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        windowwalk::walkRow(w, windowwalk::fetch());
        windowwalk::closeAll();
        // Add keeps the address in the book; a refused one is not kept.
        const QStringList kept{QStringLiteral("mom@example.org"), QStringLiteral("dad@example.org")};
        // The aunt is expected at the end, after the two entries of addressBook(). The other rows,
        // OK on a good address among them, must leave the book as it was written.
        if (QTest::currentDataTag() == QLatin1String("Add"))
            QCOMPARE(addresses(), kept + QStringList{QStringLiteral("aunt@example.org")});
        else
            QCOMPARE(addresses(), kept);
    }
};
PANTROVA_TEST(TestWalkMailItem)
class TestWalkSendTo : public QObject {
    Q_OBJECT
private slots:
    void commands_data() {
        windowwalk::addColumns();
        windowwalk::addRow("Send", {"button", "Send", "cboRecipient=dad@example.org", {}, {}, {}, {"closes"}});
        windowwalk::addRow("Send on the prompt", {"button", "Send", {}, {}, {}, {}, {
                                                     "stays", "none:the prompt is nobody to send to: Send waits for a recipient"}});
        // A recipient is typed before Cancel, so the empty answer checked in commands() shows that
        // it was dropped, not that it was never entered.
        windowwalk::addRow("Cancel", {"button", "Cancel", "cboRecipient=dad@example.org", {}, {}, {}, {"closes"}});
        windowwalk::addRow("Help", {"button", "Help", {}, {}, {}, {}, {"says:direct link to this Help Topic"}});
    }
    void commands() {
        TestEnv env;
        SettingsStore::setValue(QStringLiteral("Settings"), QStringLiteral("ALLOW_EXPLODE"), QStringLiteral("False"));
        addressBook();
        auto* w = new frmSendItemTo;
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        windowwalk::walkRow(w, windowwalk::fetch());
        // The answer is read through the class after the windows are closed, so the checks below
        // do not need w to be alive.
        windowwalk::closeAll();
        // The recipient typed is the one handed back after Send, none after Cancel.
        if (QTest::currentDataTag() == QLatin1String("Send")) QCOMPARE(frmSendItemTo::LastAnswer(), QStringLiteral("dad@example.org"));
        if (QTest::currentDataTag() == QLatin1String("Cancel")) QCOMPARE(frmSendItemTo::LastAnswer(), QString());
    }
};
PANTROVA_TEST(TestWalkSendTo)
class TestWalkExportedFiles : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls cleanup() after each data row, failed ones too. It drops the installer set in
    // commands(), which refers to a local counter that is gone once that function has returned.
    void cleanup() { frmExportedFiles::Installer() = nullptr; }
    void commands_data() {
        windowwalk::addColumns();
        // These two columns follow the ones addColumns() sets up, so the values streamed by add
        // must end with files and picked, in this order.
        QTest::addColumn<QStringList>("files");  // the export folder's files afterwards
        QTest::addColumn<QString>("picked");      // the folder chosen in the folder dialog, under the test's folder
        const QStringList all{QStringLiteral("Corner Shop.gil"), QStringLiteral("List.slf")};
        // Streams the row field by field because of the two extra columns. The effects go in as
        // one string: "opens:frmMailItem" and "stays" become "opens:frmMailItem && stays". A row
        // that chooses no folder leaves picked empty.
        const auto add = [](const char* name, const Command& c, const QStringList& files, const char* picked = "") {
            QTest::newRow(name) << c.where << c.caption << c.typed << c.first << c.boxes << c.inputs
                                << c.effects.join(QStringLiteral(" && ")) << c.modal << files << QString::fromLatin1(picked);
        };
        add("Delete, Yes", {"lvExportList/List.slf", "Delete", {}, {}, {vbYes}, {}, {"says:Are you certain that you want to delete",
                                                                                       "norow:lvExportList/List.slf"}},
            {QStringLiteral("Corner Shop.gil")});
        add("Delete, No", {"lvExportList/List.slf", "Delete", {}, {}, {vbNo}, {}, {
                               "says:Are you certain that you want to delete", "row:lvExportList/List.slf"}}, all);
        // Week.slf is the answer given to the name prompt. The effects check the list in the
        // window, and the files column checks the same change on disk.
        add("Rename", {"lvExportList/List.slf", "Rename", {}, {}, {}, {QStringLiteral("Week.slf")}, {
                           "asks:Enter the new name of List.slf", "row:lvExportList/Week.slf", "norow:lvExportList/List.slf"}},
            {QStringLiteral("Corner Shop.gil"), QStringLiteral("Week.slf")});
        // "Old" is the folder the dialog hands back. The files column covers the export folder,
        // which keeps one file; commands() looks into Old for the moved one.
        add("Move File", {"lvExportList/List.slf", "Move File", {}, {}, {}, {}, {"norow:lvExportList/List.slf", "row:lvExportList/Corner Shop.gil"}},
            {QStringLiteral("Corner Shop.gil")}, "Old");
        add("Email File", {"lvExportList/List.slf", "Email File", {}, {}, {}, {}, {"opens:frmMailItem", "stays"}}, all);
        // The 5 bytes are the text 12345 that commands() writes into List.slf, so another text
        // there changes this message.
        add("Properties", {"lvExportList/List.slf", "Properties", {}, {}, {}, {}, {"says:List.slf\r\n5 bytes"}}, all);
        add("Directory, an empty folder, No", {"button", "...", {}, {}, {vbNo}, {}, {
                                                  "says:does not currently contain any files", "row:lvExportList/List.slf"}},
            all, "Old");
        // Yes turns the list to the empty folder, so List.slf leaves the window, but no file is
        // touched: the export folder must still hold both, as it does after No.
        add("Directory, an empty folder, Yes", {"button", "...", {}, {}, {vbYes}, {}, {
                                                   "says:does not currently contain any files", "norow:lvExportList/List.slf"}},
            all, "Old");
        add("PDA", {"button", "PDA", {}, {}, {}, {}, {"stays", "checked:the handheld installer is started once"}}, all);
        add("OK", {"button", "OK", {}, {}, {}, {}, {"closes"}}, all);
        add("Help", {"button", "Help", {}, {}, {}, {}, {"says:direct link to this Help Topic"}}, all);
    }
    void commands() {
        QFETCH(QStringList, files);
        QFETCH(QString, picked);
        TestEnv env;
        SettingsStore::setValue(QStringLiteral("Settings"), QStringLiteral("ALLOW_EXPLODE"), QStringLiteral("False"));
        const QString folder = env.folder() + QStringLiteral("/Export");
        QDir().mkpath(folder);
        // Each QFile is closed at the end of its turn, so both files are complete on disk before
        // the window reads the folder.
        for (const auto& [name, bytes] : {std::pair{"List.slf", "12345"}, std::pair{"Corner Shop.gil", "1"}}) {
            QFile f(folder + QLatin1Char('/') + QLatin1String(name));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(bytes);
        }
        SettingsStore::setValue(QStringLiteral("Settings"), QStringLiteral("EXPORT_PATH"), folder);
        // The folder is made and its path queued before the window exists, so the answer is
        // waiting when the command asks for a folder.
        if (!picked.isEmpty()) {
            QDir().mkpath(env.folder() + QLatin1Char('/') + picked);
            FileDialogService::scriptAnswers({env.folder() + QLatin1Char('/') + picked});
        }
        // The installer set below just counts its calls, so the check at the end can ask for one
        // start in the PDA row and none in the others.
        int installs = 0;
        frmExportedFiles::Installer() = [&installs] {
            ++installs;
            return QString();
        };
        auto* w = new frmExportedFiles;
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        windowwalk::walkRow(w, windowwalk::fetch());
        windowwalk::closeAll();
        // Sorting by name makes the result independent of the file system's own order: Corner
        // Shop.gil comes before List.slf, and the expected lists are written that way.
        QCOMPARE(QDir(folder).entryList(QDir::Files, QDir::Name), files);
        QCOMPARE(installs, QTest::currentDataTag() == QLatin1String("PDA") ? 1 : 0);
        if (QTest::currentDataTag() == QLatin1String("Move File"))
            QCOMPARE(QDir(env.folder() + QStringLiteral("/Old")).entryList(QDir::Files), QStringList{QStringLiteral("List.slf")});
    }
};
PANTROVA_TEST(TestWalkExportedFiles)
class TestWalkFaxNumber : public QObject {
    Q_OBJECT
private slots:
    void commands_data() {
        windowwalk::addColumns();
        // Lists the stores that have a number as Name:FaxNumber; the text after the last equals
        // sign is the expected result. With no such store group_concat gives NULL, which IFNULL
        // turns into the empty text that fax.arg("") expects.
        const QString fax = QStringLiteral("sql:SELECT IFNULL(group_concat(Name || ':' || FaxNumber, ','), '') FROM Store WHERE FaxNumber <> ''=%1");
        // "L" completes to Lidl, and OK takes the focus.
        windowwalk::addRow("OK on a store", {"button", "OK", "txtFaxNumber=5551234;cboStoreName=L", {}, {}, {}, {
                                                "closes", fax.arg("Lidl:555-1234"), "changes:Store/Name = 'Lidl'"}});
        // The typed text fills two fields, parted by a semicolon. Yes must add the store together
        // with its number, which is typed as 5551234 and kept as 555-1234.
        windowwalk::addRow("OK on a new store, Yes", {"button", "OK", "txtFaxNumber=5551234;cboStoreName=Aldi", {}, {vbYes}, {}, {
                                                         "says:Aldi does not exist, Do you want to add it", "closes",
                                                         fax.arg("Aldi:555-1234"), "changes:Store/Name = 'Aldi'"}});
        // No closes the window just as Yes does, so the two queries make the difference: no number
        // is stored, and no store named Aldi.
        windowwalk::addRow("OK on a new store, No", {"button", "OK", "txtFaxNumber=5551234;cboStoreName=Aldi", {}, {vbNo}, {}, {
                                                        "says:Aldi does not exist", "closes", fax.arg(""),
                                                        "sql:SELECT COUNT(*) FROM Store WHERE Name = 'Aldi'=0"}});
        windowwalk::addRow("Cancel", {"button", "Cancel", "txtFaxNumber=5551234;cboStoreName=Lidl", {}, {}, {}, {"closes", fax.arg("")}});
    }
    void commands() {
        TestEnv env;
        SettingsStore::setValue(QStringLiteral("Settings"), QStringLiteral("ALLOW_EXPLODE"), QStringLiteral("False"));
        // Lidl is known but has an empty number, so the query of the rows passes it over until the
        // window stores one.
        env.exec(QStringLiteral("INSERT INTO Store (Name, FaxNumber) VALUES ('Lidl', '')"));
        auto* w = new frmNewFaxNumber;
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        windowwalk::walkRow(w, windowwalk::fetch());
        windowwalk::closeAll();
    }
};
PANTROVA_TEST(TestWalkFaxNumber)
class TestWalkFaxList : public QObject {
    Q_OBJECT
private slots:
    void commands_data() {
        windowwalk::addColumns();
        windowwalk::addRow("Cancel", {"button", "Cancel", {}, {}, {}, {}, {"closes"}});
        windowwalk::addRow("Help", {"button", "Help", {}, {}, {}, {}, {"says:Help file is not installed"}});
    }
    void commands() {
        TestEnv env;
        SettingsStore::setValue(QStringLiteral("Settings"), QStringLiteral("ALLOW_EXPLODE"), QStringLiteral("False"));
        auto* w = new frmShoppingListFax;
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        windowwalk::walkRow(w, windowwalk::fetch());
        windowwalk::closeAll();
    }
};
PANTROVA_TEST(TestWalkFaxList)
class TestWalkExportSelection : public QObject {
    Q_OBJECT
private slots:
    void commands_data() {
        windowwalk::addColumns();
        for (const char* caption : {"OK", "Cancel"})
            windowwalk::addRow(caption, {"button", caption, {}, {}, {}, {}, {"closes"}});
    }
    void commands() {
        TestEnv env;
        SettingsStore::setValue(QStringLiteral("Settings"), QStringLiteral("ALLOW_EXPLODE"), QStringLiteral("False"));
        auto* w = new frmExportSelection;
        // Nothing calls show() here: LoadTables has to bring the window up itself, or the wait on
        // the next line fails.
        w->LoadTables(QString(), QString());
        QVERIFY(QTest::qWaitForWindowExposed(w));
        windowwalk::walkRow(w, windowwalk::fetch());
        windowwalk::closeAll();
    }
};
PANTROVA_TEST(TestWalkExportSelection)
class TestWalkImportSelect : public QObject {
    Q_OBJECT
private slots:
    void commands_data() {
        windowwalk::addColumns();
        // Getting data has nowhere to come from yet: the window stays as it was.
        windowwalk::addRow("Get Data", {"button", "Get Data", {}, {}, {}, {}, {"stays", "none:there is nowhere to get data from yet"}});
        windowwalk::addRow("Close", {"button", "Close", {}, {}, {}, {}, {"closes"}});
        windowwalk::addRow("Help", {"button", "Help", {}, {}, {}, {}, {"says:direct link to this Help Topic"}});
    }
    void commands() {
        TestEnv env;
        SettingsStore::setValue(QStringLiteral("Settings"), QStringLiteral("ALLOW_EXPLODE"), QStringLiteral("False"));
        auto* w = new frmImportSelect;
        // Qt deletes the window once it has closed, so w must not be used after the row has been
        // walked.
        w->setAttribute(Qt::WA_DeleteOnClose);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        windowwalk::walkRow(w, windowwalk::fetch());
        windowwalk::closeAll();
    }
};
PANTROVA_TEST(TestWalkImportSelect)
#include "tst_walk_mail.moc"
