// A file's lock is never skipped: a writer that finds another program inside its save (stopped
// or hung there) or no lock to be had writes nothing, says why, and keeps the change; the other
// program's save, when it goes on, loses nothing. And writers that read and write without any
// lock never lose a line the file held before them.
#include "core/modMain.h"
#include "exchange/modAddressBook.h"
#include "options/modOptions.h"
#include "platform/data/settingsstore.h"
#include "platform/files/filelock.h"
#include "platform/files/textfile.h"
#include "platform/files/wholefile.h"
#include "tests/support/lockowner.h"
#include "tests/support/testenv.h"
#include "tests/support/testregistry.h"
#include "tests/support/unprivileged.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <functional>
#include <memory>
#include <stdexcept>
#include <cstring>
#include <unistd.h>

namespace {
PANTROVA_TEST_CHILD(ownerInsideSave, LockOwner::Role)

// A writer that takes no lock: reads the file and puts it down with its own line added, count
// times. Fails where a reading missed what the file held from the start.
int unlockedWriterRole(const QStringList& args) {
    const QString path = args.value(0);
    const QByteArray older = args.value(1).toUtf8();
    for (int i = 0; i < args.value(3).toInt(); ++i) {
        QByteArray present;
        bool exists = false;
        QString why = WholeFile::Read(path, present, &exists);
        if (why.isEmpty() && (!exists || !present.startsWith(older)))
            why = QStringLiteral("a reading of %1 bytes missed the older lines").arg(present.size());
        if (why.isEmpty()) why = WholeFile::Write(path, present + args.value(2).toUtf8() + QByteArray::number(i) + "\r\n");
        if (!why.isEmpty()) {
            std::fprintf(stderr, "%s\n", qPrintable(why));
            return 1;
        }
    }
    return 0;
}
PANTROVA_TEST_CHILD(unlockedWriter, unlockedWriterRole)

QByteArray bytesOf(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
bool put(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

// One of the suite's files and the writer that adds to it, as its window or program does.
struct Target {
    QString path;
    QByteArray older;  // what the file holds before
    QByteArray added;  // the line the writer adds
    // Adds the line; why not, as the caller is told ("" when added).
    std::function<QString()> write;
};

Target targetOf(const QString& file) {
    if (file == QLatin1String("address book"))
        return {modAddressBook::FilePath(), "Old,old@example.com\r\n", "new@example.org", [] {
                    try {
                        modAddressBook::AppendAddress(QStringLiteral("new@example.org"));
                    } catch (const std::exception& e) {
                        return QString::fromStdString(e.what());
                    }
                    return QString();
                }};
    if (file == QLatin1String("address book in Options"))
        return {modOptions::AddressBookPath(), "Old,old@example.com\r\n", "Ann,ann@example.org", [] {
                    const QList<modOptions::Address> loaded{{QStringLiteral("Old"), QStringLiteral("old@example.com")}};
                    return modOptions::SaveAddressBookChanges(
                        loaded, loaded + QList<modOptions::Address>{{QStringLiteral("Ann"), QStringLiteral("ann@example.org")}});
                }};
    if (file == QLatin1String("trivial items"))
        return {modOptions::TrivialItemsPath(), "Pepper\r\n", "Salt", [] { return modOptions::AddTrivialItem(QStringLiteral("Salt")); }};
    const QString folder = QFileInfo(modOptions::AddressBookPath()).absolutePath();
    if (file == QLatin1String("dictionary"))
        return {folder + "/Custom.dic", "apple\r\n", "zucchini", [path = folder + "/Custom.dic"] {
                    modMain::AddedWords = {QStringLiteral("zucchini")};
                    return modMain::SaveAddedWords(path);
                }};
    // tips (and the other one-line-a-time lists: search history)
    return {folder + "/TIPOFDAY.txt", "Wash the rice.\r\n", "Salt the water.", [path = folder + "/TIPOFDAY.txt"] {
                QString why;
                TextFile::AppendLine(path, QStringLiteral("Salt the water."), &why);
                return why;
            }};
}

const QStringList kListFiles{"address book", "address book in Options", "trivial items", "dictionary", "tips"};

QString busy(const QString& path) {
    return QStringLiteral("The file %1 is being changed by another program; try again in a moment").arg(QFileInfo(path).fileName());
}
}  // namespace

class TestFileLocks : public QObject {
    Q_OBJECT
private slots:
    void init() { FileLock::SetDefaultWait(50); }
    void cleanup() { FileLock::SetDefaultWait(5000); }

    // Another program stopped or hung inside its save of a list file: the writer writes
    // nothing, the caller learns which file another program is changing, and the change made
    // again once that program is done keeps both.
    void listFileHeldByAnother_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("stopped");
        for (const QString& file : kListFiles)
            for (const bool stopped : {true, false})
                QTest::newRow(qPrintable(file + (stopped ? ", owner stopped" : ", owner hung"))) << file << stopped;
    }
    void listFileHeldByAnother() {
        QFETCH(QString, file);
        QFETCH(bool, stopped);
        TestEnv env(false);
        const Target target = targetOf(file);
        QVERIFY(put(target.path, target.older));
        LockOwner owner(target.path, "Own,own@example.org");
        QVERIFY(owner.holding());
        if (stopped) owner.stop();
        const QString why = target.write();
        QVERIFY2(why.contains(busy(target.path)), qPrintable(why));
        QCOMPARE(bytesOf(target.path), target.older);
        QVERIFY2(owner.finish(), owner.errors().constData());
        QCOMPARE(bytesOf(target.path), target.older + "Own,own@example.org\r\n");
        // The user tries again: both changes are kept.
        QCOMPARE(target.write(), QString());
        QCOMPARE(bytesOf(target.path), target.older + "Own,own@example.org\r\n" + target.added + "\r\n");
        QVERIFY(env.boxes().isEmpty());
    }

    // The same for the settings: a setting kept where no one is asked (at a start) waits, holding
    // no one up, and is written once the other program is done; a save the user made tells him
    // the settings wait. Read back meanwhile, the setting is the one set here.
    void settingsHeldByAnother_data() {
        QTest::addColumn<bool>("stopped");
        QTest::addColumn<bool>("save");
        for (const bool stopped : {true, false})
            for (const bool save : {false, true})
                QTest::newRow(qPrintable(QString(stopped ? "owner stopped" : "owner hung") +
                                         (save ? ", a save" : ", a setting kept at a start")))
                    << stopped << save;
    }
    void settingsHeldByAnother() {
        QFETCH(bool, stopped);
        QFETCH(bool, save);
        TestEnv env(false);
        const QString path = SettingsStore::fileName();
        const QByteArray older = "[Settings]\r\nINVENTORY_DAYS=30\r\n";
        QVERIFY(put(path, older));
        LockOwner owner(path, "[Other]\r\nKEPT=yes");
        QVERIFY(owner.holding());
        if (stopped) owner.stop();
        if (save) {
            SettingsStore::Batch batch;
            SettingsStore::setValue("Settings", "SC_AVAILABLE", "True");
        } else {
            SettingsStore::setValue("Settings", "SC_AVAILABLE", "True");
            SettingsStore::setValue("Settings", "CURRENT_SHOP_LIST", "Party");  // behind the first, at once
        }
        QCOMPARE(bytesOf(path), older);
        QCOMPARE(SettingsStore::value("Settings", "SC_AVAILABLE").value_or("<none>"), QStringLiteral("True"));
        if (save) {
            QCOMPARE(env.boxes().size(), 1);
            QCOMPARE(env.boxes().first().title, QStringLiteral("Settings Not Saved Yet"));
            QCOMPARE(env.boxes().first().text,
                     QStringLiteral("The file Pantrova.conf is being changed by another program. The settings are kept, "
                                    "and saved as soon as it is done."));
        } else {
            QVERIFY(env.boxes().isEmpty());
        }
        // Still held: the retries write nothing.
        QTest::qWait(300);
        QCOMPARE(bytesOf(path), older);
        QVERIFY2(owner.finish(), owner.errors().constData());
        QTRY_VERIFY(bytesOf(path).contains("SC_AVAILABLE"));
        const QByteArray now = bytesOf(path);
        QVERIFY2(now.contains("INVENTORY_DAYS=30") && now.contains("KEPT=yes"), now.constData());
        QCOMPARE(SettingsStore::value("Other", "KEPT").value_or("<none>"), QStringLiteral("yes"));
        if (!save) QCOMPARE(SettingsStore::value("Settings", "CURRENT_SHOP_LIST").value_or("<none>"), QStringLiteral("Party"));
        QCOMPARE(env.boxes().size(), save ? 1 : 0);
    }

    // A lock that cannot be made where it goes: the writer writes nothing, and says where and
    // why. What stands there is left as it is.
    void lockCannotBeMade_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("there");
        QTest::addColumn<QString>("reason");
        const QList<QPair<QString, QString>> kinds{{"a folder", std::strerror(EISDIR)},
                                                   {"a link to another file", "a symbolic link stands there"},
                                                   {"a dangling link", "a symbolic link stands there"},
                                                   {"another user's file", std::strerror(EACCES)}};
        for (const QString& file : kListFiles + QStringList{"settings"})
            for (const auto& [there, reason] : kinds)
                QTest::newRow(qPrintable(file + ", " + there)) << file << there << reason;
    }
    void lockCannotBeMade() {
        QFETCH(QString, file);
        QFETCH(QString, there);
        QFETCH(QString, reason);
        TestEnv env(false);
        const bool settings = file == QLatin1String("settings");
        Target target = settings ? Target{SettingsStore::fileName(), "[Settings]\r\nINVENTORY_DAYS=30\r\n", "", [] {
            SettingsStore::setValue("Settings", "SC_AVAILABLE", "True");
            return QString();
        }}
                                 : targetOf(file);
        QVERIFY(put(target.path, target.older));
        const QString lockPath = FileLock::LockPath(target.path);
        const QString elsewhere = QFileInfo(target.path).absolutePath() + "/elsewhere";
        if (there == QLatin1String("a folder")) QVERIFY(QDir().mkdir(lockPath));
        if (there == QLatin1String("a link to another file")) {
            QVERIFY(put(elsewhere, "someone's bytes"));
            QVERIFY(QFile::link(elsewhere, lockPath));
        }
        if (there == QLatin1String("a dangling link")) QVERIFY(QFile::link(elsewhere, lockPath));
        const bool otherUser = there == QLatin1String("another user's file");
        if (otherUser) {
            // The folders open to the other user, the lock file not.
            QVERIFY(QFile::setPermissions(env.folder(), QFile::permissions(env.folder()) | QFile::ExeOther | QFile::ReadOther));
            QVERIFY(put(lockPath, ""));
            QVERIFY(QFile::setPermissions(lockPath, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther));
        }
        QString why;
        {
            AsUnprivilegedUser user(otherUser);
            if (!user.effective()) QSKIP("root cannot act as an unprivileged user here");
            if (otherUser && ::geteuid() != 0) QSKIP("the lock file is this user's own");
            why = target.write();
        }
        const QString expected = QStringLiteral("The lock %1 of %2 could not be made (%3)")
                                     .arg(QDir::toNativeSeparators(lockPath), QFileInfo(target.path).fileName(), reason);
        if (settings) {
            QCOMPARE(env.boxes().size(), 1);
            QCOMPARE(env.boxes().first().title, QStringLiteral("Settings Not Saved"));
            why = env.boxes().first().text;
        } else {
            QVERIFY(env.boxes().isEmpty());
        }
        QVERIFY2(why.contains(expected), qPrintable(why));
        QCOMPARE(bytesOf(target.path), target.older);
        if (there == QLatin1String("a link to another file")) QCOMPARE(bytesOf(elsewhere), QByteArray("someone's bytes"));
        if (there == QLatin1String("a dangling link")) QVERIFY(!QFileInfo::exists(elsewhere));
        QVERIFY(QFileInfo(lockPath).exists() || QFileInfo(lockPath).isSymLink());
    }

    // Two or three programs reading and writing one file with no lock at all: lines of one
    // may be lost to another, never a line the file held before they started.
    void unlockedWritersKeepOlderLines_data() {
        QTest::addColumn<int>("programs");
        QTest::newRow("two programs") << 2;
        QTest::newRow("three programs") << 3;
    }
    void unlockedWritersKeepOlderLines() {
        QFETCH(int, programs);
        QTemporaryDir dir;
        const QString path = dir.filePath("Address.adr");
        const QByteArray older = "Old,old@example.com\r\nMom,mom@example.org\r\ncook@example.org\r\n";
        QVERIFY(put(path, older));
        std::vector<std::unique_ptr<QProcess>> writers;
        for (int p = 0; p < programs; ++p) {
            writers.push_back(std::make_unique<QProcess>());
            writers.back()->start(QCoreApplication::applicationFilePath(),
                                  {"-child", "unlockedWriter", path, QString::fromLatin1(older),
                                   QStringLiteral("P%1-").arg(p), "200"});
        }
        for (auto& w : writers) {
            QVERIFY(w->waitForFinished(120000));
            QVERIFY2(w->exitStatus() == QProcess::NormalExit && w->exitCode() == 0, w->readAllStandardError().constData());
        }
        QVERIFY(bytesOf(path).startsWith(older));
    }
};
PANTROVA_TEST(TestFileLocks)
#include "tst_filelocks.moc"
