// The settings file itself: a write that does not reach it is told, once, with the file and the
// reason; a file that does not hold text is told once and replaced, never read as settings.
#include "platform/data/settingsstore.h"
#include "tests/support/filesizelimit.h"
#include "tests/support/testenv.h"
#include "tests/support/testregistry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTest>
#include <optional>
#include <sys/file.h>

namespace {
const QString kSection = QStringLiteral("Settings");

QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool writeAll(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

QList<MessageBoxRecord> titled(const QList<MessageBoxRecord>& boxes, const QString& title) {
    QList<MessageBoxRecord> out;
    for (const MessageBoxRecord& b : boxes)
        if (b.title == title) out << b;
    return out;
}
}  // namespace

class TestSettingsFile : public QObject {
    Q_OBJECT
private slots:
    // Running as root, permissions stop no write: the file's place is taken by something that
    // cannot be written instead.
    void unwritableSettingsTold_data() {
        QTest::addColumn<QString>("layout");
        QTest::addColumn<QString>("reason");
        QTest::newRow("the settings file is a folder") << "file is a folder" << "it is a folder";
        QTest::newRow("the settings folder is a file") << "folder is a file" << "Not a directory";
    }
    void unwritableSettingsTold() {
        QFETCH(QString, layout);
        QFETCH(QString, reason);
        TestEnv env(false);
        QString folder;
        if (layout == QLatin1String("file is a folder")) {
            folder = env.folder() + "/config";
            QVERIFY(QDir().mkpath(folder + "/Pantrova.conf"));
        } else {
            QVERIFY(writeAll(env.folder() + "/plain", "a file where the folder should be"));
            folder = env.folder() + "/plain/config";
        }
        SettingsStore::setTestFolder(folder);
        const QString file = folder + "/Pantrova.conf";
        QCOMPARE(SettingsStore::fileName(), file);

        SettingsStore::setValue(kSection, "EXPLODE_RATE", "250");
        QCOMPARE(env.boxes().size(), 1);
        QCOMPARE(env.boxes()[0].title, QStringLiteral("Settings Not Saved"));
        QCOMPARE(env.boxes()[0].icon(), int(vbExclamation));
        QVERIFY2(env.boxes()[0].text.startsWith("The settings could not be saved to \"" + file + "\" ("),
                 qPrintable(env.boxes()[0].text));
        QVERIFY2(env.boxes()[0].text.contains(reason, Qt::CaseInsensitive), qPrintable(env.boxes()[0].text));
        QVERIFY(env.boxes()[0].text.endsWith("Settings changed now are lost when the program ends."));

        // Told once per run, whether the next write comes alone or in a batch.
        SettingsStore::setValue(kSection, "EXPIRE_DAYS", "10");
        {
            SettingsStore::Batch batch;
            SettingsStore::setValue(kSection, "INVENTORY_DAYS", "20");
        }
        SettingsStore::remove(kSection, "EXPLODE_RATE");
        QCOMPARE(env.boxes().size(), 1);
        QVERIFY(!QFileInfo(file).isFile());

        // The next run tells again; a store that can be written says nothing.
        SettingsStore::setTestFolder(folder);
        SettingsStore::setValue(kSection, "EXPIRE_DAYS", "11");
        QCOMPARE(env.boxes().size(), 2);
        SettingsStore::setTestFolder(env.folder() + "/writable");
        SettingsStore::setValue(kSection, "EXPIRE_DAYS", "12");
        {
            SettingsStore::Batch batch;
            SettingsStore::setValue(kSection, "INVENTORY_DAYS", "20");
        }
        QCOMPARE(env.boxes().size(), 2);
        QCOMPARE(SettingsStore::value(kSection, "EXPIRE_DAYS"), std::optional<QString>("12"));
    }

    // Reads alone never tell of a store that cannot be written: nothing was lost.
    void readsOfAnUnwritableStoreSayNothing() {
        TestEnv env(false);
        const QString folder = env.folder() + "/config";
        QVERIFY(QDir().mkpath(folder + "/Pantrova.conf"));
        SettingsStore::setTestFolder(folder);
        QCOMPARE(SettingsStore::value(kSection, "EXPLODE_RATE"), std::nullopt);
        {
            SettingsStore::Batch batch;
            QVERIFY(!SettingsStore::contains(kSection, "EXPLODE_RATE"));
        }
        QVERIFY(env.boxes().isEmpty());
    }

    // A file that is not text: told once, put aside whole, and the store starts afresh with
    // none of its bytes taken for settings.
    void fileNotTextReplaced_data() {
        QTest::addColumn<QByteArray>("bytes");
        QRandomGenerator random(4711);
        for (const int size : {16, 1000, 20000}) {
            QByteArray noise(size, Qt::Uninitialized);
            for (char& c : noise) c = char(random.bounded(256));
            QTest::newRow(qPrintable(QStringLiteral("%1 random bytes").arg(size))) << noise;
        }
        QTest::newRow("a NUL inside settings") << QByteArray("[Settings]\nEXPLODE_RATE=250\0\nLV_BANDS=True\n", 43);
        QTest::newRow("control characters") << QByteArray("[Settings]\nEXPLODE_RATE=2\x01\x02\x03\n");
    }
    void fileNotTextReplaced() {
        QFETCH(QByteArray, bytes);
        TestEnv env(false);
        const QString file = SettingsStore::fileName();
        QVERIFY(QDir().mkpath(QFileInfo(file).absolutePath()));
        QVERIFY(writeAll(file, bytes));
        SettingsStore::setTestFolder(QFileInfo(file).absolutePath());  // a new run meets the file

        QCOMPARE(SettingsStore::value(kSection, "EXPLODE_RATE"), std::nullopt);
        QCOMPARE(env.boxes().size(), 1);
        QCOMPARE(env.boxes()[0].title, QStringLiteral("Settings Damaged"));
        QCOMPARE(env.boxes()[0].text,
                 "The settings file \"" + file + "\" is damaged (it does not hold text) and has been replaced: every "
                 "setting takes its default until it is saved again. The damaged file was kept as \"" + file +
                     ".damaged\".");
        QCOMPARE(readAll(file + ".damaged"), bytes);

        // What is written now is all the file holds: none of the old bytes under [General].
        SettingsStore::setValue(kSection, "LV_BANDS", "True");
        QVERIFY(SettingsStore::keys("General").isEmpty());
        QCOMPARE(SettingsStore::keys(kSection), QStringList{"LV_BANDS"});
        QCOMPARE(readAll(file).trimmed(), QByteArray("[Settings]\nLV_BANDS=True"));
        QCOMPARE(SettingsStore::value(kSection, "LV_BANDS"), std::optional<QString>("True"));
        QCOMPARE(env.boxes().size(), 1);
    }

    // Text is kept as it is, letters beyond ASCII among it, whatever their code.
    void textFileKept_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("written by the store") << QStringLiteral("[Settings]\nDRINK_CATEGORY=Crème brûlée — 100 %\n"
                                                                "Show%20Tips%20at%20Startup=1\n").toUtf8();
        QTest::newRow("an older code page, CR LF") << QByteArray("[Settings]\r\nDRINK_CATEGORY=Cr\xe8me\r\n\tLV_BANDS=True\r\n");
        QTest::newRow("empty") << QByteArray();
    }
    void textFileKept() {
        QFETCH(QByteArray, bytes);
        TestEnv env(false);
        const QString file = SettingsStore::fileName();
        QVERIFY(QDir().mkpath(QFileInfo(file).absolutePath()));
        QVERIFY(writeAll(file, bytes));
        SettingsStore::setTestFolder(QFileInfo(file).absolutePath());
        QCOMPARE(SettingsStore::value(kSection, "EXPLODE_RATE"), std::nullopt);
        QCOMPARE(readAll(file), bytes);
        QVERIFY(!QFile::exists(file + ".damaged"));
        QVERIFY(env.boxes().isEmpty());
    }

    // A program killed while it wrote the settings left its writer's file beside them: the next
    // run takes it away at its first read, unless another program is writing now (it holds the
    // file's lock). The writer's files carry a name no user gives; files of other names stay,
    // whatever follows the settings file's name.
    void strayWriteRemovedAtStart_data() {
        QTest::addColumn<QString>("name");  // "%1": the settings file's name
        QTest::addColumn<bool>("writing");  // another program holds the settings' lock
        QTest::addColumn<bool>("removed");
        QTest::newRow("a killed writer's file") << "%1.pantrova-Xy3k9Q" << false << true;
        QTest::newRow("a killed writer's file, digits") << "%1.pantrova-a1b2c3" << false << true;
        QTest::newRow("a write on the way") << "%1.pantrova-Xy3k9Q" << true << false;
        QTest::newRow("someone's backup") << "%1.Backup" << false << false;
        QTest::newRow("someone's dated copy") << "%1.201612" << false << false;
        QTest::newRow("six letters, not the writer's mark") << "%1.Xy3k9Q" << false << false;
        QTest::newRow("a damaged file kept aside") << "%1.damaged" << false << false;
    }
    void strayWriteRemovedAtStart() {
        QFETCH(QString, name);
        QFETCH(bool, writing);
        QFETCH(bool, removed);
        TestEnv env(false);
        const QString file = SettingsStore::fileName();
        const QFileInfo info(file);
        QVERIFY(QDir().mkpath(info.absolutePath()));
        QVERIFY(writeAll(file, "[Settings]\nEXPLODE_RATE=3\n"));
        const QString stray = info.absoluteDir().filePath(name.arg(info.fileName()));
        QVERIFY(writeAll(stray, "[Settings]\nEXPLODE_RATE=3\n"));
        QFile held(stray);
        QVERIFY(held.open(QIODevice::ReadOnly));
        if (writing) QCOMPARE(::flock(held.handle(), LOCK_EX | LOCK_NB), 0);
        SettingsStore::setTestFolder(info.absolutePath());  // a new run
        QCOMPARE(SettingsStore::value(kSection, "EXPLODE_RATE"), std::optional<QString>("3"));
        QCOMPARE(QFile::exists(stray), !removed);
        QCOMPARE(readAll(file), QByteArray("[Settings]\nEXPLODE_RATE=3\n"));
        // A save takes away what the start left, and nothing more.
        SettingsStore::setValue(kSection, "EXPLODE_RATE", "4");
        QCOMPARE(QFile::exists(stray), !removed);
        if (!removed) QCOMPARE(readAll(stray), QByteArray("[Settings]\nEXPLODE_RATE=3\n"));
        QCOMPARE(readAll(file), QByteArray("[Settings]\nEXPLODE_RATE=4\n"));
        QVERIFY(env.boxes().isEmpty());
    }

    // A disk that takes nothing more, or a few KB of a 14 KB file: the settings file stays byte
    // for byte (no setting lost, none cut mid-line) and the user is told why, alone or in a batch.
    void fullDiskKeepsTheSettings_data() {
        QTest::addColumn<int>("room");
        QTest::addColumn<bool>("batch");
        for (const bool batch : {false, true}) {
            const char* how = batch ? ", a batch" : "";
            QTest::newRow(qPrintable(QStringLiteral("no room%1").arg(how))) << 1 << batch;
            QTest::newRow(qPrintable(QStringLiteral("4 KB of room%1").arg(how))) << 4096 << batch;
            QTest::newRow(qPrintable(QStringLiteral("4,100 bytes of room%1").arg(how))) << 4100 << batch;
            QTest::newRow(qPrintable(QStringLiteral("12 KB of room%1").arg(how))) << 12288 << batch;
        }
    }
    void fullDiskKeepsTheSettings() {
        QFETCH(int, room);
        QFETCH(bool, batch);
        TestEnv env(false);
        const QString file = SettingsStore::fileName();
        QVERIFY(QDir().mkpath(QFileInfo(file).absolutePath()));
        QByteArray older = "[General]\nSC_AVAILABLE=True\n\n[Settings]\nInstallDir=/opt/pantrova\n"
                           "Show%20Tips%20at%20Startup=0\n";
        for (int i = 0; i < 300; ++i)
            older += "SETTING_" + QByteArray::number(i) + "=value " + QByteArray::number(i) + " of the household's kitchen\n";
        QVERIFY(older.size() > 14000);
        QVERIFY(writeAll(file, older));
        SettingsStore::setTestFolder(QFileInfo(file).absolutePath());
        {
            FileSizeLimit limit(room);
            std::optional<SettingsStore::Batch> many;
            if (batch) many.emplace();
            SettingsStore::setValue(kSection, "Show Tips at Startup", "1");
            SettingsStore::setValue(kSection, "LV_BANDS", "True");
        }
        QCOMPARE(readAll(file), older);
        QCOMPARE(QFileInfo(file).absoluteDir().entryList(QDir::Files | QDir::Hidden), QStringList{"Pantrova.conf"});
        const QList<MessageBoxRecord> told = titled(env.boxes(), "Settings Not Saved");
        QCOMPARE(told.size(), 1);
        QCOMPARE(told[0].text, "The settings could not be saved to \"" + file +
                                   "\" (" + toldWriteError(EFBIG) + "). Settings changed now are lost when the program ends.");
        // With room again the change is written, every other setting kept.
        SettingsStore::setValue(kSection, "Show Tips at Startup", "1");
        QCOMPARE(readAll(file), QByteArray(older).replace("Show%20Tips%20at%20Startup=0", "Show%20Tips%20at%20Startup=1"));
        QCOMPARE(SettingsStore::value(kSection, "InstallDir"), std::optional<QString>("/opt/pantrova"));
    }
};
PANTROVA_TEST(TestSettingsFile)
#include "tst_settingsfile.moc"
