#include "panesfixture.h"
#include "platform/data/ado.h"
#include "core/modBackup.h"
#include "core/modConnection.h"
#include "platform/data/settingsstore.h"
#include "tests/support/boxesunderlock.h"
#include "tests/support/otherprogram.h"
#include "tests/support/testenv.h"
#include "tests/support/testregistry.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTest>

namespace {

QByteArray bytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeFile(const QString& path, const QByteArray& content) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(content);
}

// Rows added and deleted again leave free pages that compaction gives back.
void growAndShrink(TestEnv& env) {
    env.cn().BeginTrans();
    for (int i = 0; i < 400; ++i)
        panes::addMessage(QStringLiteral("m%1").arg(i), QString(500, 'x'), "None", 2, 4);
    env.cn().CommitTrans();
    env.exec("DELETE FROM Messages WHERE Title <> 'm0'");
}

QString integrity(const QString& file) {
    ado::Connection cn;
    cn.Open(ado::JetConnectionString(file));
    const QString result = cn.Scalar("PRAGMA integrity_check").toString();
    cn.Close();
    return result;
}

int messages(const QString& file) {
    ado::Connection cn;
    cn.Open(ado::JetConnectionString(file));
    const int n = cn.Scalar("SELECT COUNT(*) FROM Messages").toInt();
    cn.Close();
    return n;
}

}  // namespace

class TestCompactionAndBackup : public QObject {
    Q_OBJECT
private slots:
    void compactionKeepsNumberedCopies() {
        TestEnv env;
        growAndShrink(env);
        writeFile(env.folder() + "/Larderly.1", "first");
        writeFile(env.folder() + "/Larderly.2", "second");
        const qint64 before = QFileInfo(env.dbPath()).size();

        QVERIFY(modEffects::DBCompact());
        QCOMPARE(bytes(env.folder() + "/Larderly.1"), QByteArray("first"));
        QCOMPARE(bytes(env.folder() + "/Larderly.2"), QByteArray("second"));
        // The copy holds the rows as they were, and SQLite finds it sound.
        QCOMPARE(messages(env.folder() + "/Larderly.3"), 1);
        QCOMPARE(integrity(env.folder() + "/Larderly.3"), QStringLiteral("ok"));
        QVERIFY(!QFile::exists(env.folder() + "/Larderly.4"));
        QCOMPARE(QDir(env.folder()).entryList(QDir::Files), (QStringList{"Larderly.1", "Larderly.2", "Larderly.3", "Pantrova.mdb"}));
        QVERIFY(QFileInfo(env.dbPath()).size() < before);
        // The window goes on working on the compacted file.
        QVERIFY(env.cn().isOpen());
        QCOMPARE(panes::scalar("SELECT COUNT(*) FROM Messages").toInt(), 1);
        panes::addMessage("after", "b", "None", 2, 4);
        QCOMPARE(panes::scalar("SELECT COUNT(*) FROM Messages").toInt(), 2);
        QVERIFY(env.boxes().isEmpty());
    }

    // Each compaction adds a copy numbered after the highest one there; once it is complete the
    // oldest go, down to the newest DB_SAFETY_COPIES (3 when not set). Other files of the folder
    // named like them stay.
    void safetyCopiesKeepTheNewest_data() {
        QTest::addColumn<QString>("setting");      // "" when not set
        QTest::addColumn<QStringList>("before");   // files there first
        QTest::addColumn<int>("compactions");
        QTest::addColumn<QStringList>("after");    // the Larderly files afterwards
        QTest::addColumn<QString>("newest");       // the copy of the live database
        const QStringList none;
        QTest::newRow("three by default") << QString() << QStringList{"Larderly.1", "Larderly.2", "Larderly.3"} << 1
                                          << QStringList{"Larderly.2", "Larderly.3", "Larderly.4"} << "Larderly.4";
        QTest::newRow("many starts") << QString() << none << 22 << QStringList{"Larderly.20", "Larderly.21", "Larderly.22"}
                                     << "Larderly.22";
        QTest::newRow("fewer than kept") << QString() << QStringList{"Larderly.1"} << 1
                                         << QStringList{"Larderly.1", "Larderly.2"} << "Larderly.2";
        QTest::newRow("five kept") << "5" << QStringList{"Larderly.1", "Larderly.2", "Larderly.3", "Larderly.4", "Larderly.5",
                                                         "Larderly.6"}
                                   << 1 << QStringList{"Larderly.3", "Larderly.4", "Larderly.5", "Larderly.6", "Larderly.7"}
                                   << "Larderly.7";
        QTest::newRow("one kept") << "1" << QStringList{"Larderly.1", "Larderly.2"} << 2 << QStringList{"Larderly.4"}
                                  << "Larderly.4";
        QTest::newRow("none asked, the new one stays")
            << "0" << QStringList{"Larderly.1"} << 1 << QStringList{"Larderly.2"} << "Larderly.2";
        QTest::newRow("gaps and look-alikes")
            << QString() << QStringList{"Larderly.2", "Larderly.9", "Larderly.chm", "Larderly.bak", "Larderly.07", "Larderly.x1"}
            << 1 << QStringList{"Larderly.07", "Larderly.10", "Larderly.2", "Larderly.9", "Larderly.bak", "Larderly.chm", "Larderly.x1"}
            << "Larderly.10";
    }
    void safetyCopiesKeepTheNewest() {
        QFETCH(QString, setting);
        QFETCH(QStringList, before);
        QFETCH(int, compactions);
        QFETCH(QStringList, after);
        QFETCH(QString, newest);
        TestEnv env;
        growAndShrink(env);
        if (!setting.isEmpty()) SettingsStore::setValue(QStringLiteral("Settings"), QStringLiteral("DB_SAFETY_COPIES"), setting);
        for (const QString& name : before) writeFile(env.folder() + QLatin1Char('/') + name, name.toUtf8());
        for (int i = 0; i < compactions; ++i) QVERIFY(modEffects::DBCompact());
        QVERIFY(env.boxes().isEmpty());
        QStringList larderly = QDir(env.folder()).entryList({QStringLiteral("Larderly.*")}, QDir::Files);
        QCOMPARE(larderly, after);
        QCOMPARE(integrity(env.folder() + QLatin1Char('/') + newest), QStringLiteral("ok"));
        QCOMPARE(messages(env.folder() + QLatin1Char('/') + newest), 1);
        // The copies that stay from before are untouched.
        for (const QString& name : before)
            if (after.contains(name)) QCOMPARE(bytes(env.folder() + QLatin1Char('/') + name), name.toUtf8());
    }

    // No copy is removed unless a new one is complete: a compaction that cannot run, or whose
    // copy cannot be written, leaves every copy there.
    void oldCopiesStayWithoutANewOne() {
        TestEnv env;
        growAndShrink(env);
        const QStringList copies{"Larderly.1", "Larderly.2", "Larderly.3", "Larderly.4"};
        for (const QString& name : copies) writeFile(env.folder() + QLatin1Char('/') + name, name.toUtf8());
        {
            BoxesUnderLock ownTransaction;  // left open on purpose: the compaction cannot run
            env.cn().BeginTrans();
            QVERIFY(!modEffects::DBCompact());
            env.cn().RollbackTrans();
            QCOMPARE(ownTransaction.messages.size(), 1);
        }
        QCOMPARE(QDir(env.folder()).entryList({QStringLiteral("Larderly.*")}, QDir::Files), copies);
        // The work file's place is taken by a folder: the copy cannot be made.
        QVERIFY(QDir(env.folder()).mkdir(QStringLiteral("Larderly.partial")));
        QVERIFY(!modEffects::DBCompact());
        QCOMPARE(env.boxes().size(), 2);
        QCOMPARE(QDir(env.folder()).entryList({QStringLiteral("Larderly.*")}, QDir::Files), copies);
        for (const QString& name : copies) QCOMPARE(bytes(env.folder() + QLatin1Char('/') + name), name.toUtf8());
    }

    // What an interrupted run left behind (a work file with a journal beside it, or a "temp" of
    // an older version) is no reason to stop: the work file is taken over and goes.
    void leftoversDoNotStopUpkeep() {
        TestEnv env;
        growAndShrink(env);
        writeFile(env.folder() + "/temp", "left over");
        writeFile(env.folder() + "/temp-journal", "left over");
        writeFile(env.folder() + "/Larderly.partial", "half a copy");
        writeFile(env.folder() + "/Larderly.partial-journal", "its journal");
        writeFile(env.folder() + "/Pantrova.bak.partial", "half a backup");

        QVERIFY(modEffects::DBCompact());
        QVERIFY(modEffects::BackupDatabase(QString(), true));
        QVERIFY(env.boxes().isEmpty());
        QCOMPARE(messages(env.folder() + "/Larderly.1"), 1);
        QCOMPARE(messages(env.folder() + "/Pantrova.bak"), 1);
        QCOMPARE(QDir(env.folder()).entryList(QDir::Files),
                 (QStringList{"Larderly.1", "Pantrova.bak", "Pantrova.mdb", "temp", "temp-journal"}));
    }

    // A compaction that cannot run makes no safety copy.
    void noSafetyCopyWhenCompactionCannotRun() {
        TestEnv env;
        growAndShrink(env);
        BoxesUnderLock ownTransaction;  // left open on purpose: the compaction cannot run
        env.cn().BeginTrans();
        QVERIFY(!modEffects::DBCompact());
        QCOMPARE(env.boxes().size(), 1);
        QCOMPARE(env.boxes()[0].text,
                 QStringLiteral("Error: cannot VACUUM from within a transaction (Occurred in DBCompact)"));
        env.cn().RollbackTrans();
        QCOMPARE(QDir(env.folder()).entryList(QDir::Files), QStringList{"Pantrova.mdb"});
    }

    // Another program holding a transaction open longer than the busy timeout keeps the
    // compaction from running: the report names DBCompact, the live file keeps every row, and
    // once the other program lets go the next compaction runs.
    void compactionBlockedByAnotherProgram() {
        TestEnv env;
        growAndShrink(env);
        const qint64 before = QFileInfo(env.dbPath()).size();
        OtherProgram other(env.dbPath());
        QVERIFY(other.holdWriteLock());

        QVERIFY(!modEffects::DBCompact());
        QCOMPARE(env.boxes().size(), 1);
        QCOMPARE(env.boxes()[0].text, QStringLiteral("Error: database is locked (Occurred in DBCompact)"));
        QCOMPARE(env.boxes()[0].title, QStringLiteral("Error"));
        QCOMPARE(env.boxes()[0].style, int(vbCritical + vbMsgBoxHelpButton));
        QCOMPARE(env.boxes()[0].helpContext, 1116);
        QVERIFY(env.cn().isOpen());
        QCOMPARE(QFileInfo(env.dbPath()).size(), before);
        QCOMPARE(panes::scalar("SELECT COUNT(*) FROM Messages").toInt(), 1);
        // The safety copy made before the compaction started stays.
        QCOMPARE(messages(env.folder() + "/Larderly.1"), 1);

        other.close();
        QVERIFY(modEffects::DBCompact());
        QVERIFY(QFileInfo(env.dbPath()).size() < before);
        QCOMPARE(messages(env.folder() + "/Larderly.2"), 1);
    }

    void backupToTheDefaultFile_data() {
        QTest::addColumn<QString>("target");
        QTest::addColumn<bool>("useDefault");
        QTest::newRow("flag") << QString() << true;
        QTest::newRow("bare name") << "Pantrova.bak" << false;
        QTest::newRow("flag wins") << "/elsewhere/x.bak" << true;
    }
    void backupToTheDefaultFile() {
        QFETCH(QString, target);
        QFETCH(bool, useDefault);
        TestEnv env;
        panes::addMessage("kept", "b", "None", 2, 4);
        writeFile(env.folder() + "/Pantrova.bak", "old backup");
        QVERIFY(modEffects::BackupDatabase(target, useDefault));
        QCOMPARE(messages(env.folder() + "/Pantrova.bak"), 1);
        QVERIFY(env.cn().isOpen());
        QVERIFY(env.boxes().isEmpty());
        // Nothing else is left beside it.
        QCOMPARE(QDir(env.folder()).entryList({"Pantrova.bak*"}, QDir::Files), QStringList{"Pantrova.bak"});
    }

    void backupToAChosenFile() {
        TestEnv env;
        const QString target = env.folder() + "/copies/Weekly.bak";
        QVERIFY(QDir().mkpath(env.folder() + "/copies"));
        QVERIFY(modEffects::BackupDatabase(target, false));
        QCOMPARE(messages(target), 0);
        QVERIFY(!QFile::exists(env.folder() + "/Pantrova.bak"));
    }

    void backupIntoAMissingFolder() {
        TestEnv env;
        QVERIFY(!modEffects::BackupDatabase(env.folder() + "/no/such/folder/x.bak", false));
        QCOMPARE(env.boxes().size(), 1);
        QCOMPARE(env.boxes()[0].text, QStringLiteral("Error: Path not found."));
        QCOMPARE(env.boxes()[0].style, int(vbCritical + vbMsgBoxHelpButton));
        QCOMPARE(env.boxes()[0].helpContext, 1116);
        QVERIFY(env.cn().isOpen());
        QCOMPARE(panes::scalar("SELECT COUNT(*) FROM Messages").toInt(), 0);
    }

    // A backup that fails half way keeps the last good backup as it was.
    void failingBackupKeepsTheOldOne() {
        TestEnv env;
        writeFile(env.folder() + "/Pantrova.bak", "last good backup");
        const QString live = env.cn().ConnectionString;
        env.cn().Close();
        env.cn().ConnectionString = ado::JetConnectionString(env.folder() + "/gone.mdb");
        QVERIFY(!modEffects::BackupDatabase(QString(), true));
        QCOMPARE(bytes(env.folder() + "/Pantrova.bak"), QByteArray("last good backup"));
        QCOMPARE(QDir(env.folder()).entryList({"Pantrova.bak*"}, QDir::Files), QStringList{"Pantrova.bak"});
        QCOMPARE(env.boxes().size(), 1);
        QVERIFY(env.boxes()[0].text.startsWith("Error: "));
        env.cn().ConnectionString = live;
        env.cn().Open();
    }
};
PANTROVA_TEST(TestCompactionAndBackup)
#include "tst_backup.moc"
