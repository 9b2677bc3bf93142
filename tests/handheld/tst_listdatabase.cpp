/*
 * Opens the handheld's shopping list through modListDatabase and checks which file is used, what a
 * failure reports and what the module's shared state holds afterwards. OpenListDatabase needs an
 * existing add-on folder; it copies List.pdb there from the program folder if the file is missing,
 * and keeps a file already present. Success leaves the handle in ListDbHandle, which the reading
 * helper here uses, and failure leaves it at 0. Because that handle is shared by the tests,
 * cleanup closes it before the folder is deleted.
 */
#include "exchange/modListDatabase.h"
#include "platform/data/settingsstore.h"
#include "tests/support/testfiles.h"
#include "tests/support/testenv.h"
#include "tests/support/testregistry.h"

#include <QDir>
#include <QFile>
#include <QTest>

using namespace Handheld;

namespace {

// Builds the bytes of a complete List.pdb in memory, with record IDs counting up from 1.
QByteArray listFile(const QStringList& items) {
    PdbFile file = EmptyDatabase(QStringLiteral("List"));
    int id = 1;
    for (const QString& name : items) {
        PalmListRecord r;
        r.RecordID = id++;
        r.ListName = QStringLiteral("Weekly");
        r.ListItem = name;
        file.append(EncodeListRecord(r));
    }
    return file.serialize();
}

// Reads through the module's current handle, so the database must be open. A record that cannot be
// read is left out, and the comparison with the expected list then fails.
QStringList items() {
    QStringList out;
    auto* db = modListDatabase::PalmDb();
    const qint32 h = modListDatabase::ListDbHandle;
    for (db->PDBMoveFirst(h); !db->PDBIsEOF(h); db->PDBMoveNext(h)) {
        PalmListRecord r;
        if (modListDatabase::ReadCurrentRecord(r)) out << r.ListItem;
    }
    return out;
}

}  // namespace

class TestListDatabase : public QObject {
    Q_OBJECT
    // The add-on folder lies in the shared application-data folder: each test starts without it.
    void removeAddOn() { QDir(AddOnFolder()).removeRecursively(); }
private slots:
    void init() { removeAddOn(); }
    // A failed check leaves the test function at once and may leave the database open, so closing
    // is done here and not at the end of the tests.
    void cleanup() {
        modListDatabase::CloseListDatabase();
        removeAddOn();
    }

    void noAddOnFolder() {
        TestEnv env(false);
        testsupport::writeFile(env.folder() + "/List.pdb", listFile({"Milk"}));
        SettingsStore::setValue("Settings", "InstallDir", env.folder());
        // A marker value: if it is still there afterwards, the failed call did not touch the
        // module's install folder.
        modListDatabase::InstallFolder = "untouched";
        QVERIFY(!modListDatabase::OpenListDatabase(AddOnFolder()));
        QCOMPARE(env.boxes().size(), 1);
        QCOMPARE(env.boxes()[0].text, QString("Could not locate Palm Add-on directory"));
        QCOMPARE(env.boxes()[0].title, QString("Error"));
        QCOMPARE(env.boxes()[0].style & 0x70, int(vbCritical));
        QVERIFY(!QDir(AddOnFolder()).exists());
        QCOMPARE(modListDatabase::InstallFolder, QString("untouched"));
        QCOMPARE(modListDatabase::ListDbHandle, 0);
    }

    void copiesWhenMissingKeepsExisting_data() {
        QTest::addColumn<bool>("ownFile");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("copied from the program folder") << false << QStringList{"Milk", "Eggs"};
        QTest::newRow("own file kept") << true << QStringList{"Tea"};
    }
    void copiesWhenMissingKeepsExisting() {
        QFETCH(bool, ownFile);
        QFETCH(QStringList, expected);
        TestEnv env(false);
        testsupport::writeFile(env.folder() + "/List.pdb", listFile({"Milk", "Eggs"}));
        SettingsStore::setValue("Settings", "InstallDir", env.folder());
        // The folder has to exist, or the call would stop with the message that noAddOnFolder
        // checks.
        QVERIFY(QDir().mkpath(AddOnFolder()));
        const QString target = AddOnFolder() + "/List.pdb";
        if (ownFile) testsupport::writeFile(target, listFile({"Tea"}));
        const QByteArray before = testsupport::readFile(target);
        QVERIFY(modListDatabase::OpenListDatabase(AddOnFolder()));
        QVERIFY(modListDatabase::ListDbHandle != 0);
        QCOMPARE(modListDatabase::InstallFolder, env.folder());
        QVERIFY(env.boxes().isEmpty());
        QCOMPARE(items(), expected);
        if (ownFile) QCOMPARE(testsupport::readFile(target), before);
        else QCOMPARE(testsupport::readFile(target), testsupport::readFile(env.folder() + "/List.pdb"));

        // Deletes the records, then reopens. An emptied list is still a file that exists; if it
        // were taken for a missing one, Milk and Eggs would be copied in again.
        modListDatabase::DeleteAllRecords();
        modListDatabase::CloseListDatabase();
        QCOMPARE(modListDatabase::ListDbHandle, 0);
        QVERIFY(modListDatabase::OpenListDatabase(AddOnFolder()));
        QVERIFY(items().isEmpty());
    }

    // A file that is there but damaged: the message gives what is wrong with it, not the
    // causes of a missing file, and the file stays as it was. A file that is missing (nor in
    // the program folder to copy) gets the causes, then what the reader found.
    void failedOpen_data() {
        QTest::addColumn<QByteArray>("bytes");  // empty: no file anywhere
        QTest::addColumn<QString>("reason");
        const QString causes = "Potential causes are:\n 1. Database file does not exist\n"
                               " 2. The database path in the PDBOpen call is incorrect\n\n";
        // 40 bytes are fewer than the header's 78.
        QTest::newRow("cut short") << listFile({"Milk"}).left(40) << "The file is shorter than its header.";
        // Bytes 60 to 63 of the header hold the type, "DATA" in a sound file.
        QTest::newRow("no data database") << listFile({"Milk"}).replace(60, 4, "TEXT") << "The file is not a data database.";
        // The letter l is no hexadecimal digit, so the escape ends after 02 and the name is M, i,
        // the control character, l, k.
        QTest::newRow("control character in an item")
            << listFile({"Mi\x02lk"}) << "A text of a record holds a control character.";
        QTest::newRow("missing") << QByteArray() << causes + "The file does not exist.";
    }
    void failedOpen() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, reason);
        TestEnv env(false);
        SettingsStore::setValue("Settings", "InstallDir", env.folder());
        QVERIFY(QDir().mkpath(AddOnFolder()));
        // For the "missing" row nothing is written, neither here nor in the program folder, so
        // there is no file to copy.
        if (!bytes.isEmpty()) testsupport::writeFile(AddOnFolder() + "/List.pdb", bytes);
        QVERIFY(!modListDatabase::OpenListDatabase(AddOnFolder()));
        QCOMPARE(modListDatabase::ListDbHandle, 0);
        QCOMPARE(env.boxes().size(), 1);
        const MessageBoxRecord box = env.boxes()[0];
        // The path in the platform's own separators, not one part of each kind.
        const QString path = QDir::toNativeSeparators(AddOnFolder() + "/List");
        QCOMPARE(box.text, "Could not open database - " + path + "\n\n" + reason);
        // Holds on platforms whose own separator is the slash.
        QVERIFY(!box.text.contains('\\'));
        // vbExclamation is 48, or 0x30, within the icon bits that 0x70 selects.
        QCOMPARE(box.style & 0x70, int(vbExclamation));
        if (!bytes.isEmpty()) QCOMPARE(testsupport::readFile(AddOnFolder() + "/List.pdb"), bytes);
        else QVERIFY(!QFile::exists(AddOnFolder() + "/List.pdb"));
    }
};
PANTROVA_TEST(TestListDatabase)
#include "tst_listdatabase.moc"
