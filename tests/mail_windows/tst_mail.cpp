/*
 * Checks the address book file and the mail windows that use it, from raw bytes on disk to the
 * arguments handed to the mail program. Books are written to the TestEnv folder before a window is
 * built, since the window loads them on construction. A modal window blocks its caller, so the
 * actions for it are scheduled beforehand and run inside its event loop. Sending is observed
 * through a script named xdg-email, in a folder that PathOnly makes the whole PATH. For the
 * concurrent test this same executable is started twice in a child role.
 */
#include "catalog/clsStore.h"
#include "core/clsRegistry.h"
#include "core/modGlobals.h"
#include "exchange/frmMailItem.h"
#include "exchange/frmSendItemTo.h"
#include "exchange/modAddressBook.h"
#include "platform/data/programfolder.h"
#include "platform/views/keyedlist.h"
#include "tests/support/filesizelimit.h"
#include "tests/support/testenv.h"
#include "tests/support/testregistry.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <functional>

namespace {
// Writes the book without text translation, so the line endings and code page bytes of a test row
// reach the file exactly as given. An existing book is replaced.
void putBook(const QString& folder, const QByteArray& bytes) {
    QFile f(folder + "/Address.adr");
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
}

// Reads the raw bytes, so that comparisons also cover the CR LF endings, which
// modAddressBook::Read() would hide.
QByteArray bookBytes(const QString& folder) {
    QFile f(folder + "/Address.adr");
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

// A stand-in for xdg-email that writes its arguments, one per line, beside itself.
QString recorder(const QString& folder) {
    const QString path = folder + "/xdg-email";
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    // The leading ": >>" creates the .args file even when the script gets no arguments, so a run
    // without any still leaves a trace. QString::arg fills both %1 places with the path and leaves
    // the %s for the shell's printf.
    f.write(QStringLiteral("#!/bin/sh\n: >> '%1.args'\nfor a in \"$@\"; do printf '%s\\n' \"$a\" >> '%1.args'; done\n")
                .arg(path)
                .toUtf8());
    // Closed before use so that the buffered text is on disk; Linux also refuses to execute a file
    // that is still open for writing.
    f.close();
    f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
}

QStringList recorded(const QString& folder) {
    QFile f(folder + "/xdg-email.args");
    // No file means the script has not run yet, or never did. Both read as an empty list, which
    // notSent() relies on and sendTwoRecipientsTwoFiles() polls until it fills.
    if (!f.open(QIODevice::ReadOnly)) return {};
    QStringList lines = QString::fromUtf8(f.readAll()).split('\n');
    // Every argument ends in a newline, so splitting "a\nb\n" gives "a", "b" and an empty piece
    // that is not an argument.
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    return lines;
}

// Runs act once a modal window is up.
void whenShown(std::function<void()> act) {
    // Looks again every 10 ms until a modal window is active. The timer holds its own copy of act,
    // but variables that act captured by reference must live until it has run. Nothing fires
    // without an event loop, so the caller has to go on to open the window.
    QTimer::singleShot(10, [act] {
        if (QApplication::activeModalWidget())
            act();
        else
            whenShown(act);
    });
}

// PATH pointed at one folder for the life of the object.
struct PathOnly {
    // Member initializers run before the constructor body, so the old PATH is read before qputenv
    // replaces it. The destructor puts it back even when a failed check leaves the test early.
    QByteArray saved = qgetenv("PATH");
    explicit PathOnly(const QString& folder) { qputenv("PATH", folder.toUtf8()); }
    ~PathOnly() { qputenv("PATH", saved); }
};
// Another program adding addresses through the mail dialog's Add, one after another. args:
// program folder, a mark for its addresses, how many.
int addAddressesRole(const QStringList& args) {
    // Must come before the first append, so that the child works on the parent's book rather than
    // the one in its own default folder.
    SetProgramFolderOverride(args.value(0));
    try {
        // QStringList::value gives an empty string for an absent argument, which toInt turns into
        // 0, so a call without a count adds nothing and succeeds.
        for (int i = 0; i < args.value(2).toInt(); ++i)
            modAddressBook::AppendAddress(QStringLiteral("%1-%2@example.org").arg(args.value(1)).arg(i));
    } catch (const std::exception& e) {
        // The parent shows the child's standard error as its failure text, so the reason for a
        // failed append ends up in the test output.
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
PANTROVA_TEST_CHILD(addAddresses, addAddressesRole)

}  // namespace

class TestMail : public QObject {
    Q_OBJECT
private slots:
    // Mixed lines: the first comma splits name and address; a line without one is an address.
    void readMixedBook_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("entries");
        QTest::newRow("mixed lines")
            << QByteArray("Mom,mom@example.org\r\ncook@example.org\r\nDad, dad@example.org\r\n")
            << "Mom=mom@example.org;=cook@example.org;Dad=dad@example.org";
        QTest::newRow("second comma stays in the address")
            << QByteArray("Smith, Jr.,jr@example.org\n") << "Smith=Jr.,jr@example.org";
        QTest::newRow("blank lines, LF only") << QByteArray("\n\na@example.org\n  \nb@example.org") << "=a@example.org;=b@example.org";
        // The byte E9 followed by a comma is not valid UTF-8, so "René" can come out only if the
        // reader falls back to an older single-byte code page.
        QTest::newRow("old code page") << QByteArray("Ren\xe9,rene@example.org\r\n") << QString::fromUtf8("René=rene@example.org");
        QTest::newRow("empty file") << QByteArray() << "";
    }
    void readMixedBook() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, entries);
        TestEnv env;
        putBook(env.folder(), bytes);
        QStringList found;
        for (const auto& e : modAddressBook::Read()) found << e.name.trimmed() + "=" + e.address;
        QCOMPARE(found.join(';'), entries);
    }

    void writeBook() {
        TestEnv env;
        // An entry with an empty name is written as the bare address, without a leading comma, and
        // the appended address takes the same form.
        modAddressBook::Write({{"Mom", "mom@example.org"}, {"", "cook@example.org"}});
        modAddressBook::AppendAddress("new@example.org");
        QCOMPARE(bookBytes(env.folder()), QByteArray("Mom,mom@example.org\r\ncook@example.org\r\nnew@example.org\r\n"));
        QVERIFY(modAddressBook::Read().size() == 3);
    }

    // Two programs adding addresses at once, beside an empty lock a kill left: every line of
    // both is kept, once, after the book's own.
    void twoProgramsAddingAddresses_data() {
        QTest::addColumn<int>("each");
        QTest::newRow("50 each") << 50;
        QTest::newRow("single adds, 20 each") << 20;
    }
    void twoProgramsAddingAddresses() {
        QFETCH(int, each);
        TestEnv env;
        putBook(env.folder(), "Mom,mom@example.org\r\n");
        QFile lock(modAddressBook::FilePath() + ".lock");
        QVERIFY(lock.open(QIODevice::WriteOnly));
        lock.close();
        QProcess a, b;
        // Both children are started before either is waited for, so that their appends can
        // overlap. They share the book's folder and differ in the mark that tells their addresses
        // apart.
        a.start(QCoreApplication::applicationFilePath(), {"-child", "addAddresses", env.folder(), "a", QString::number(each)});
        b.start(QCoreApplication::applicationFilePath(), {"-child", "addAddresses", env.folder(), "b", QString::number(each)});
        for (QProcess* p : {&a, &b}) {
            QVERIFY(p->waitForFinished(120000));
            QVERIFY2(p->exitStatus() == QProcess::NormalExit && p->exitCode() == 0, p->readAllStandardError().constData());
        }
        QStringList expected{"Mom=mom@example.org"}, found;
        for (const char* mark : {"a", "b"})
            for (int i = 0; i < each; ++i) expected << QStringLiteral("=%1-%2@example.org").arg(mark).arg(i);
        for (const auto& e : modAddressBook::Read()) found << e.name + "=" + e.address;
        // With 50 each this is 101 entries: 100 added and the one already there. The size and the
        // first entry are checked before sorting, because sorting loses the position of the
        // original line.
        QCOMPARE(found.size(), 2 * each + 1);
        QCOMPARE(found.first(), expected.first());
        // The two programs may interleave in any order, so both lists are sorted and compared as
        // sets in which duplicates still count.
        found.sort();
        expected.sort();
        QCOMPARE(found, expected);
    }

    // A book the disk cannot take stays as it was, and the caller learns why.
    void writeBookOnFullDisk_data() { addFullDiskRows(25); }
    void writeBookOnFullDisk() {
        QFETCH(int, room);
        TestEnv env;
        const OlderFile older(modAddressBook::FilePath(), "Mom,mom@example.org\r\n");
        QString why;
        {
            // The old book is 21 bytes long and the new one would take 42, so a limit between the
            // two lets a write begin but not finish. The block ends the limit before the checks
            // run.
            FileSizeLimit disk(room);
            try {
                modAddressBook::Write({{"Mom", "mom@example.org"}, {"Dad", "dad@example.org"}});
            } catch (const std::exception& e) {
                why = QString::fromStdString(e.what());
            }
        }
        // EFBIG is the error a write gets when it passes the file size limit, so the caller must
        // be told that reason and not a general failure.
        QCOMPARE(why, toldWriteError(EFBIG));
        QVERIFY2(older.damage().isEmpty(), qPrintable(older.damage()));
    }

    void addEnabling_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("blank") << "   " << false;
        QTest::newRow("prompt") << "<Select Recipient>" << false;
        QTest::newRow("an address") << "cook@example.org" << true;
        QTest::newRow("any other text") << "cook" << true;
    }
    void addEnabling() {
        QFETCH(QString, text);
        QFETCH(bool, enabled);
        TestEnv env;
        frmMailItem w;
        QVERIFY(!w.cmdAdd->isEnabled());
        w.cboRecipient->setEditText(text);
        QCOMPARE(w.cmdAdd->isEnabled(), enabled);
    }

    // Add: a bad address is named and nothing written; a good one is one more line and entry.
    void add() {
        TestEnv env;
        putBook(env.folder(), "Mom,mom@example.org\r\n");
        frmMailItem w;
        QCOMPARE(w.cboRecipient->count(), 1);
        w.cboRecipient->setEditText("cook@example");
        w.cmdAdd_Click();
        QCOMPARE(env.boxes().size(), 1);
        QCOMPARE(env.boxes().at(0).text, QString("'cook@example' is not a valid Email address."));
        QCOMPARE(env.boxes().at(0).title, QString("Notice"));
        QCOMPARE(env.boxes().at(0).style, int(vbOKOnly + vbExclamation));
        QCOMPARE(bookBytes(env.folder()), QByteArray("Mom,mom@example.org\r\n"));
        w.cboRecipient->setEditText(" cook@example.org ");
        w.cmdAdd_Click();
        QCOMPARE(bookBytes(env.folder()), QByteArray("Mom,mom@example.org\r\ncook@example.org\r\n"));
        QCOMPARE(w.cboRecipient->count(), 2);
    }

    // A book that cannot be appended to: the error report, and no new entry.
    void addFails() {
        TestEnv env;
        // A folder with the book's name makes both reading and appending fail, whatever rights the
        // user running the test has.
        QDir(env.folder()).mkdir("Address.adr");
        frmMailItem w;
        w.cboRecipient->setEditText("cook@example.org");
        w.cmdAdd_Click();
        QCOMPARE(env.boxes().size(), 2);  // the book could not be read at load either
        QVERIFY(env.boxes().last().text.endsWith(" (Occurred in frmMailItem.cmdAdd)"));
        QCOMPARE(w.cboRecipient->count(), 0);
    }

    // Add on a disk that takes nothing more, or the new line only in part: the book stays byte
    // for byte, the error report tells why, and the address is not added to the box.
    void addOnFullDisk_data() { addFullDiskRows(30); }
    void addOnFullDisk() {
        QFETCH(int, room);
        TestEnv env;
        const OlderFile older(modAddressBook::FilePath(), "Mom,mom@example.org\r\n");
        frmMailItem w;
        QCOMPARE(w.cboRecipient->count(), 1);
        w.cboRecipient->setEditText("bob@example.org");
        {
            FileSizeLimit disk(room);
            w.cmdAdd_Click();
        }
        QVERIFY2(older.damage().isEmpty(), qPrintable(older.damage()));
        QCOMPARE(env.boxes().size(), 1);
        QVERIFY2(env.boxes().at(0).text.contains(toldWriteError(EFBIG)), qPrintable(env.boxes().at(0).text));
        QVERIFY(env.boxes().at(0).text.endsWith(" (Occurred in frmMailItem.cmdAdd)"));
        QCOMPARE(w.cboRecipient->count(), 1);
    }

    // OK hands recipients, subject and every file to xdg-email; SendFile answers True.
    void sendTwoRecipientsTwoFiles() {
        TestEnv env;
        QTemporaryDir bin;
        recorder(bin.path());
        // The PATH now has this one folder. The script still runs because it names /bin/sh in full
        // and calls nothing but commands that shells have built in.
        PathOnly path(bin.path());
        const QString a = env.folder() + "/Corner Shop.gil", b = env.folder() + "/List.slf";
        for (const QString& f : {a, b}) {
            QFile file(f);
            file.open(QIODevice::WriteOnly);
            file.write("x");
        }
        frmMailItem* w = frmMailItem::Instance();
        w->SendFileNames({a, b});
        QVERIFY(!w->cboDirectory->isEnabled());
        QVERIFY(!w->cmdAdd->isEnabled());
        QCOMPARE(w->lvFiles->ListItems().Count(), 2);
        QCOMPARE(w->lvFiles->ListItems().Item(1)->Text(), QString("Corner Shop.gil"));
        QCOMPARE(w->lvFiles->ListItems().Item(1)->SubItems(1), QString("1"));
        // Scheduled before SendFile(), which does not return until the dialog closes; the lambda
        // fills the dialog in and presses OK from inside that wait.
        whenShown([w] {
            w->cboRecipient->setEditText("mom@example.org; dad@example.org");
            w->txtSubject->setText("Corner Shop aisles");
            if (!qEnvironmentVariableIsEmpty("PANTROVA_SHOTS"))
                w->grab().save(qEnvironmentVariable("PANTROVA_SHOTS") + "/mailitem.png");
            w->cmdOK_Click();
        });
        QVERIFY(w->SendFile());
        // The mail program is a separate process that writes its arguments one by one, so the test
        // polls until all five are there: two --attach pairs and the mailto address. The semicolon
        // typed between the recipients has become a comma.
        QTRY_COMPARE(recorded(bin.path()).size(), 5);
        QCOMPARE(recorded(bin.path()),
                 QStringList({"--attach", a, "--attach", b,
                              "mailto:mom@example.org,dad@example.org?Subject=Corner Shop aisles"}));
        QVERIFY(env.boxes().isEmpty());
    }

    // Export Store Map offers the mail window: it names the file written and the folder it
    // lies in, the export folder.
    void storeMapExportNamesItsFile() {
        TestEnv env;
        env.exec("INSERT INTO IsleMap (Store, ItemCategory, Isle, ID) VALUES ('Corner Shop', 'Dairy', '1', 1)");
        // Connects the mail window to the store export. The empty handler set after the export
        // removes it again, so that later tests do not open a mail window when they export.
        frmMailItem::Install();
        QString directory, file, tag;
        whenShown([&] {
            frmMailItem* w = frmMailItem::Instance();
            directory = w->cboDirectory->currentText();
            file = w->lvFiles->ListItems().Item(1)->Text();
            tag = w->lvFiles->ListItems().Item(1)->Tag();
            if (!qEnvironmentVariableIsEmpty("PANTROVA_SHOTS"))
                w->grab().save(qEnvironmentVariable("PANTROVA_SHOTS") + "/mailitem-storemap.png");
            w->cmdCancel_Click();
        });
        // Answers the "Mail Store" question with Yes; without that answer the mail window would
        // not be offered and the lambda would have nothing to read.
        env.answer({vbYes});
        clsStore().ExportStoreFile("Corner Shop");
        clsStore::SetMailHandler({});
        const QString folder = modGlobals::Registry().ExportFilePath();
        QCOMPARE(QDir::cleanPath(directory), QDir::cleanPath(folder));
        // Confirms that the export folder differs from the test folder; if they were the same, the
        // comparison above could not tell which of them the window had named.
        QVERIFY(QDir::cleanPath(directory) != QDir::cleanPath(env.folder()));
        QCOMPARE(file, QString("Corner Shop.gil"));
        QCOMPARE(tag, QDir(folder).filePath("Corner Shop.gil"));
        QVERIFY(QFileInfo::exists(tag));
        QCOMPARE(env.boxes().size(), 1);
        QCOMPARE(env.boxes().first().title, QString("Mail Store"));
    }

    // A bad address among several, no mail client, Cancel: the dialog tells, nothing is sent.
    void notSent_data() {
        QTest::addColumn<QString>("recipients");
        QTest::addColumn<bool>("client");
        QTest::addColumn<QString>("message");
        QTest::newRow("bad among several") << "mom@example.org, dad" << true << "'dad' is not a valid Email address.";
        QTest::newRow("no mail client") << "mom@example.org" << false << "No mail program could be started.";
        QTest::newRow("cancel") << "" << true << "";
    }
    void notSent() {
        QFETCH(QString, recipients);
        QFETCH(bool, client);
        QFETCH(QString, message);
        TestEnv env;
        QTemporaryDir bin;
        // Without the script the folder stays empty, and since PATH is reduced to it, there is no
        // mail program to find.
        if (client) recorder(bin.path());
        PathOnly path(bin.path());
        frmMailItem* w = frmMailItem::Instance();
        w->SendFileNames({env.folder() + "/Pantrova.mdb"});
        bool stayed = false;
        whenShown([&] {
            if (!recipients.isEmpty()) {
                w->cboRecipient->setEditText(recipients);
                w->cmdOK_Click();
                // Taken between OK and Cancel, because after Cancel the window is gone in every
                // case and no longer shows whether the refusal had kept it open.
                stayed = w->isVisible();
            }
            // Runs in every row: a refused OK leaves the dialog open, and without Cancel
            // SendFile() would wait forever.
            w->cmdCancel_Click();
        });
        QVERIFY(!w->SendFile());
        QVERIFY(recorded(bin.path()).isEmpty());
        if (message.isEmpty()) {
            QVERIFY(env.boxes().isEmpty());
        } else {
            QVERIFY(stayed);
            QCOMPARE(env.boxes().size(), 1);
            QCOMPARE(env.boxes().at(0).text, message);
            QCOMPARE(env.boxes().at(0).title, QString("Notice"));
        }
    }

    // The picker offers each address once whatever its case, the first one read.
    void picker() {
        TestEnv env;
        putBook(env.folder(), "Mom,Mom@Example.org\r\nmom@example.org\r\ncook@example.org\r\n");
        QStringList offered;
        // A zero timer fires as soon as the modal loop of GetMailRecipients() handles events. A
        // failing QVERIFY in the lambda leaves the lambda only, not the test function.
        QTimer::singleShot(0, [&] {
            auto* w = qobject_cast<frmSendItemTo*>(QApplication::activeModalWidget());
            QVERIFY(w);
            for (int i = 0; i < w->cboRecipient->count(); ++i) offered << w->cboRecipient->itemText(i);
            QCOMPARE(w->cboRecipient->currentText(), QString("<Select or Enter>"));
            w->cboRecipient->setEditText("cook@example.org");
            if (!qEnvironmentVariableIsEmpty("PANTROVA_SHOTS"))
                w->grab().save(qEnvironmentVariable("PANTROVA_SHOTS") + "/sendto.png");
            w->cmdSend_Click();
        });
        QCOMPARE(frmSendItemTo::GetMailRecipients(), QString("cook@example.org"));
        QCOMPARE(offered, QStringList({"Mom@Example.org", "cook@example.org"}));
        QTimer::singleShot(0, [] {
            auto* w = qobject_cast<frmSendItemTo*>(QApplication::activeModalWidget());
            QVERIFY(w);
            w->cmdCancel_Click();
        });
        // Cancel gives an empty string, which is how a caller can tell it from a chosen address.
        QCOMPARE(frmSendItemTo::GetMailRecipients(), QString());
    }
};

PANTROVA_TEST(TestMail)
#include "tst_mail.moc"
