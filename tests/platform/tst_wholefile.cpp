// A file written or added to through the whole-file writer is whole or not written at all, and
// the writer's own files left beside it by a kill go at the next save, never anyone's files.
#include "platform/data/settingsstore.h"
#include "platform/files/filelock.h"
#include "platform/files/wholefile.h"
#include "platform/files/writeprobe.h"
#include "tests/support/filesizelimit.h"
#include "tests/support/testenv.h"
#include "tests/support/testregistry.h"

#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
bool writeAll(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}
QByteArray lines(int count) {
    QByteArray out;
    for (int i = 0; i < count; ++i) out += "line " + QByteArray::number(i) + "@example.org\r\n";
    return out;
}
}  // namespace

class TestWholeFile : public QObject {
    Q_OBJECT
private slots:
    // A writer that learns only that its bytes did not all arrive asks the file why: the disk
    // full, the file at the largest size the program may write, or no reason (room left). The
    // file keeps its bytes and size.
    void writeFailureIsAskedOfTheFile_data() {
        QTest::addColumn<QString>("file");  // "disk full": a device that takes no byte
        QTest::addColumn<int>("limit");     // the largest file the program may write, 0: none
        QTest::addColumn<int>("errorNumber");  // 0: no reason
        QTest::newRow("the disk full") << "disk full" << 0 << ENOSPC;
        QTest::newRow("the file at the size limit") << "file" << 4096 << EFBIG;
        QTest::newRow("the file past the size limit") << "file" << 1000 << EFBIG;
        QTest::newRow("room for a few bytes more") << "file" << 4100 << 0;
        QTest::newRow("room") << "file" << 0 << 0;
    }
    void writeFailureIsAskedOfTheFile() {
        QFETCH(QString, file);
        QFETCH(int, limit);
        QFETCH(int, errorNumber);
        QTemporaryDir dir;
        const QString path = file == QLatin1String("disk full") ? QStringLiteral("/dev/full") : dir.filePath("Things.pdf");
        const QByteArray bytes(4096, 'x');
        if (file != QLatin1String("disk full")) QVERIFY(writeAll(path, bytes));
        const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CLOEXEC);
        QVERIFY(fd >= 0);
        QString why;
        {
            FileSizeLimit disk(limit);
            why = WriteFailure::AtEnd(fd);
        }
        ::close(fd);
        QCOMPARE(why, errorNumber ? toldWriteError(errorNumber) : QString());
        if (file != QLatin1String("disk full")) QCOMPARE(readAll(path), bytes);
    }

    // A disk that takes no byte more, or a few KB less than the file: the older file stays byte
    // for byte, nothing is left beside it, and the reason is given.
    void fullDiskKeepsTheOlderFile_data() {
        QTest::addColumn<QString>("how");
        QTest::addColumn<int>("room");  // below 0: the older file's size and that many bytes more
        for (const char* how : {"write", "append"}) {
            QTest::newRow(qPrintable(QStringLiteral("%1, no room").arg(how))) << how << 1;
            QTest::newRow(qPrintable(QStringLiteral("%1, 4 KB of room").arg(how))) << how << 4096;
            QTest::newRow(qPrintable(QStringLiteral("%1, room for all but the last line").arg(how))) << how << -5;
        }
    }
    void fullDiskKeepsTheOlderFile() {
        QFETCH(QString, how);
        QFETCH(int, room);
        QTemporaryDir dir;
        const QString path = dir.filePath("Address.adr");
        const QByteArray older = lines(700);  // about 15 KB
        QVERIFY(older.size() > 14000);
        if (room < 0) room = older.size() - room;
        QVERIFY(writeAll(path, older));
        QString why;
        {
            FileSizeLimit limit(room);
            why = how == QLatin1String("write") ? WholeFile::Write(path, older + "bob@example.org\r\n")
                                                : WholeFile::Append(path, "bob@example.org\r\n");
        }
        QCOMPARE(why, toldWriteError(EFBIG));
        QCOMPARE(readAll(path), older);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"Address.adr"});
        // With room the same call adds the line.
        QCOMPARE(WholeFile::Append(path, "bob@example.org\r\n"), QString());
        QCOMPARE(readAll(path), older + "bob@example.org\r\n");
    }

    // An append decides on what the file holds, and makes a missing file.
    void appendSeesThePresentBytes() {
        QTemporaryDir dir;
        const QString path = dir.filePath("TrivialItem.lis");
        auto addLine = [](const QByteArray& present) {
            return QByteArray(present.isEmpty() || present.endsWith('\n') ? "" : "\r\n") + "Salt\r\n";
        };
        QCOMPARE(WholeFile::Append(path, addLine), QString());
        QCOMPARE(readAll(path), QByteArray("Salt\r\n"));
        QVERIFY(writeAll(path, "Pepper"));
        QCOMPARE(WholeFile::Append(path, addLine), QString());
        QCOMPARE(readAll(path), QByteArray("Pepper\r\nSalt\r\n"));
    }

    // What a save into a folder removes beside the file it writes: the writer's own files of
    // a writer that ended (a kill at the final rename), never one a running writer holds and
    // never a file of any other name.
    void leftoversRemoved_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("held");
        QTest::addColumn<bool>("removed");
        QTest::newRow("a killed save's file") << "Address.adr.pantrova-HkXbWi" << false << true;
        QTest::newRow("another file's killed save") << "Big.txt.pantrova-CIBLst" << false << true;
        QTest::newRow("a save on the way") << "Address.adr.pantrova-HkXbWi" << true << false;
        QTest::newRow("a user's file of six letters") << "Address.adr.HkXbWi" << false << false;
        QTest::newRow("a user's backup") << "Address.adr.Backup" << false << false;
        QTest::newRow("a user's dated copy") << "Address.adr.201612" << false << false;
        QTest::newRow("five letters after the mark") << "Address.adr.pantrova-HkXbW" << false << false;
    }
    void leftoversRemoved() {
        QFETCH(QString, name);
        QFETCH(bool, held);
        QFETCH(bool, removed);
        QTemporaryDir dir;
        const QString path = dir.filePath("Address.adr");
        QVERIFY(writeAll(path, "ann@example.org\r\n"));
        const QString other = dir.filePath(name);
        QVERIFY(writeAll(other, "someone's bytes"));
        const int fd = ::open(QFile::encodeName(other).constData(), O_RDONLY);
        QVERIFY(fd >= 0);
        if (held) QCOMPARE(::flock(fd, LOCK_EX | LOCK_NB), 0);
        QCOMPARE(WholeFile::Append(path, "bob@example.org\r\n"), QString());
        ::close(fd);
        QCOMPARE(!QFile::exists(other), removed);
        if (!removed) QCOMPARE(readAll(other), QByteArray("someone's bytes"));
        QCOMPARE(readAll(path), QByteArray("ann@example.org\r\nbob@example.org\r\n"));
    }

    // A lock file left by a program that was killed (empty, cut short, or naming a process long
    // gone) is taken over at once, never waited for; one a living owner holds is waited for.
    // Letting go removes the lock file.
    void lockLeftByAKill_data() {
        QTest::addColumn<QByteArray>("left");
        QTest::addColumn<bool>("living");
        QTest::newRow("empty") << QByteArray() << false;
        QTest::newRow("cut short") << QByteArray("41") << false;
        QTest::newRow("a process long gone") << QByteArray("2147483646\nlarderly\nanother-host\n") << false;
        QTest::newRow("a living owner") << QByteArray() << true;
    }
    void lockLeftByAKill() {
        QFETCH(QByteArray, left);
        QFETCH(bool, living);
        QTemporaryDir dir;
        const QString path = dir.filePath("Address.adr");
        const QString lockPath = path + ".lock";
        QCOMPARE(FileLock::LockPath(path), lockPath);
        QVERIFY(writeAll(lockPath, left));
        // The kernel's lock of a living owner: another open of the file, as another program's.
        const int owner = ::open(QFile::encodeName(lockPath).constData(), O_RDWR);
        QVERIFY(owner >= 0);
        if (living) QCOMPARE(::flock(owner, LOCK_EX | LOCK_NB), 0);
        {
            const FileLock lock(path, living ? 0 : 5000);
            QCOMPARE(lock.held(), !living);
            QCOMPARE(lock.waits() > 0, living);
        }
        ::close(owner);
        QCOMPARE(QFile::exists(lockPath), living);
    }

    // A move gives the file its new name whole, in one folder or onto another disk (a copy
    // written whole, the old name gone only then); a name taken already or a file not there is
    // refused, and every file stays as it was.
    void moveGivesTheNameWhole_data() {
        QTest::addColumn<QString>("where");  // "here", "other disk"
        QTest::addColumn<bool>("taken");
        QTest::addColumn<bool>("missing");
        QTest::addColumn<bool>("moved");
        QTest::newRow("in one folder") << "here" << false << false << true;
        QTest::newRow("onto another disk") << "other disk" << false << false << true;
        QTest::newRow("onto a name taken") << "here" << true << false << false;
        QTest::newRow("onto a name taken on another disk") << "other disk" << true << false << false;
        QTest::newRow("a file not there") << "here" << false << true << false;
    }

    void moveGivesTheNameWhole() {
        QFETCH(QString, where);
        QFETCH(bool, taken);
        QFETCH(bool, missing);
        QFETCH(bool, moved);
        QTemporaryDir here;
        // Memory's own file system, where the system has one: a disk of its own.
        QTemporaryDir there(QStringLiteral("/dev/shm/pantrova-move-XXXXXX"));
        QString target = here.filePath(QStringLiteral("Shopping List.slf"));
        if (where == QLatin1String("other disk")) {
            struct stat a {}, b {};
            if (!there.isValid() || ::stat(QFile::encodeName(here.path()).constData(), &a) != 0 ||
                ::stat(QFile::encodeName(there.path()).constData(), &b) != 0 || a.st_dev == b.st_dev)
                QSKIP("no second file system to move onto");
            target = there.filePath(QStringLiteral("Shopping List.slf"));
        }
        const QString source = here.filePath(QStringLiteral("List.slf"));
        const QByteArray bytes = lines(20000);
        if (!missing) QVERIFY(writeAll(source, bytes));
        if (taken) QVERIFY(writeAll(target, "older\r\n"));
        const QString why = WholeFile::Move(source, target);
        QCOMPARE(why.isEmpty(), moved);
        if (moved) {
            QVERIFY(!QFile::exists(source));
            QCOMPARE(readAll(target), bytes);
        } else {
            QCOMPARE(QFile::exists(source), !missing);
            if (!missing) QCOMPARE(readAll(source), bytes);
            QCOMPARE(QFile::exists(target), taken);
            if (taken) QCOMPARE(readAll(target), QByteArray("older\r\n"));
        }
        // Nothing of the writer's is left in either folder.
        const QStringList left = QDir(QFileInfo(target).path()).entryList(QDir::Files | QDir::Hidden) +
                                 QDir(here.path()).entryList(QDir::Files | QDir::Hidden);
        for (const QString& name : left) QVERIFY2(!name.contains(QLatin1String(".pantrova-")), qPrintable(name));
    }

    // A settings write beside an empty lock left by a kill takes it over and goes on: the value
    // is stored and the stale lock is gone.
    void settingsWriteBesideAStaleLock() {
        TestEnv env(false);
        const QString lockPath = FileLock::LockPath(SettingsStore::fileName());
        QDir().mkpath(QFileInfo(lockPath).absolutePath());
        QVERIFY(writeAll(lockPath, QByteArray()));
        SettingsStore::setValue("Settings", "CURRENT_SHOP_LIST", "Party");
        QCOMPARE(SettingsStore::value("Settings", "CURRENT_SHOP_LIST").value_or("<none>"), QStringLiteral("Party"));
        QVERIFY(!QFile::exists(lockPath));
        QVERIFY(env.boxes().isEmpty());
    }
};
PANTROVA_TEST(TestWholeFile)
#include "tst_wholefile.moc"
