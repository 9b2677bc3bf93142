#include "exchange/modListDatabase.h"
#include "platform/settingsstore.h"
#include "tests/support/testfiles.h"
#include "tests/support/testenv.h"
#include "tests/support/testregistry.h"

#include <QDir>
#include <QFile>
#include <QTest>

using namespace Handheld;

namespace {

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
    void cleanup() {
        modListDatabase::CloseListDatabase();
        removeAddOn();
    }

    void noAddOnFolder() {
        TestEnv env(false);
        testsupport::writeFile(env.folder() + "/List.pdb", listFile({"Milk"}));
        SettingsStore::setValue("Settings", "InstallDir", env.folder());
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

        modListDatabase::DeleteAllRecords();
        modListDatabase::CloseListDatabase();
        QCOMPARE(modListDatabase::ListDbHandle, 0);
        QVERIFY(modListDatabase::OpenListDatabase(AddOnFolder()));
        QVERIFY(items().isEmpty());
    }

    // A malformed file: the usual message with the fault on a line of its own, the file untouched.
    void failedOpen() {
        TestEnv env(false);
        SettingsStore::setValue("Settings", "InstallDir", env.folder());
        QVERIFY(QDir().mkpath(AddOnFolder()));
        const QByteArray bad = listFile({"Milk"}).left(40);
        testsupport::writeFile(AddOnFolder() + "/List.pdb", bad);
        QVERIFY(!modListDatabase::OpenListDatabase(AddOnFolder()));
        QCOMPARE(modListDatabase::ListDbHandle, 0);
        QCOMPARE(env.boxes().size(), 1);
        const MessageBoxRecord box = env.boxes()[0];
        // The path in the platform's own separators, not one part of each kind.
        const QString path = QDir::toNativeSeparators(AddOnFolder() + "/List");
        QVERIFY2(box.text.startsWith("Could not open database - " + path + "\n\nPotential causes are:\n"
                                      " 1. Database file does not exist\n"
                                      " 2. The database path in the PDBOpen call is incorrect\n\n"),
                 qPrintable(box.text));
        QVERIFY(!box.text.contains('\\'));
        QVERIFY(box.text.endsWith("The file is shorter than its header."));
        QCOMPARE(box.style & 0x70, int(vbExclamation));
        QCOMPARE(testsupport::readFile(AddOnFolder() + "/List.pdb"), bad);
    }
};
PANTROVA_TEST(TestListDatabase)
#include "tst_listdatabase.moc"
