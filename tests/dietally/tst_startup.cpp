/*
 * Checks how dietally starts: the lock that lets one copy run, then the opening of the main
 * database and the diary. Start takes the program folder, the lock's path and a place for the exit
 * status; it returns the held lock, or null after one message box when it cannot go on. The tests
 * read those boxes from env. The database connections are shared by the whole program, so the
 * database test closes them before its next row.
 */
#include "dietally/modGlobals.h"
#include "dietally/modStartup.h"
#include "platform/data/ado.h"
#include "platform/data/database.h"
#include "platform/files/filelock.h"
#include "platform/windows/msgbox.h"
#include "tests/support/testenv.h"
#include "tests/support/testregistry.h"
#include "tests/support/unprivileged.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QFileInfo>
#include <cerrno>
#include <cstring>
#include <QSysInfo>
#include <QTest>

using namespace dietally;

class TestDietallyStartup : public QObject {
    Q_OBJECT
private slots:
    void secondInstanceGetsTheNotice() {
        TestEnv env(false);
        const QString path = env.folder() + "/dietally.lock";
        // The lock is held as long as the returned object lives. It also counts against a second
        // attempt in this same process, so no second program has to be run.
        auto first = TakeInstanceLock(path);
        QVERIFY(first);
        QCOMPARE(env.boxes().size(), 0);
        QVERIFY(!TakeInstanceLock(path));
        QCOMPARE(env.boxes().size(), 1);
        QCOMPARE(env.boxes().first().text,
                 QStringLiteral("There is another copy of dietally already running. Please close that session "
                                "first before running another instance."));
        QCOMPARE(env.boxes().first().title, QStringLiteral("Notice"));
        QCOMPARE(env.boxes().first().icon(), int(vbExclamation));
        first.reset();  // the running one ends: the next start is the only instance
        QVERIFY(TakeInstanceLock(path));
    }

    // A lock left by a process that died is taken over without a notice, whatever it holds: a
    // kill while it was being written leaves it empty.
    void deadInstanceLockIsTakenOver_data() {
        QTest::addColumn<QByteArray>("left");
        // The lines are a process number, a program name and this machine's own host name, so the
        // lock speaks of a process here and not on another computer.
        QTest::newRow("a process long gone") << "2147483000\ndietally\n" + QSysInfo::machineHostName().toUtf8() + "\n";
        QTest::newRow("empty") << QByteArray();
    }
    void deadInstanceLockIsTakenOver() {
        QFETCH(QByteArray, left);
        TestEnv env(false);
        const QString path = env.folder() + "/dietally.lock";
        {
            // The block closes the file, so its content is written out before the lock is tried.
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(left);
        }
        QVERIFY(TakeInstanceLock(path));
        QCOMPARE(env.boxes().size(), 0);
    }

    // dietally beside a lock it cannot make says why, and that no other copy is the reason.
    void dietallyLockCannotBeMade_data() {
        QTest::addColumn<QString>("there");
        QTest::addColumn<QString>("reason");
        // The system's text for the error is fetched at run time, so the row holds whatever
        // wording the platform uses.
        QTest::newRow("a folder") << "a folder" << QString::fromLocal8Bit(std::strerror(EISDIR));
        QTest::newRow("a dangling link") << "a dangling link" << "a symbolic link stands there";
    }
    void dietallyLockCannotBeMade() {
        QFETCH(QString, there);
        QFETCH(QString, reason);
        TestEnv env(false);
        const QString lockPath = env.folder() + "/dietally.lock";
        // Either thing occupies the lock's path. The link's target is never made, so the link
        // leads nowhere.
        if (there == QLatin1String("a folder")) QVERIFY(QDir().mkdir(lockPath));
        else QVERIFY(QFile::link(env.folder() + "/gone", lockPath));
        // -1 is not a status the tests expect from Start, so the 1 checked below must have been
        // set by it.
        int exitStatus = -1;
        QVERIFY(!Start(env.folder(), lockPath, exitStatus));
        QCOMPARE(exitStatus, 1);
        QCOMPARE(env.boxes().size(), 1);
        // Both values go in through a single arg call, so a percent sign followed by a digit in
        // the path is not taken for a place to fill.
        QCOMPARE(env.boxes().first().text,
                 QStringLiteral("dietally cannot start: its lock file %1 could not be made (%2). Remove or rename what "
                                "stands there, then start dietally again.")
                     .arg(QDir::toNativeSeparators(lockPath), reason));
        // Opening a file for writing through a link can create the link's target; nothing may
        // appear there.
        QVERIFY(!QFileInfo::exists(env.folder() + "/gone"));
    }

    // A message that starts with * is compared by its end only, and an empty one means that no box
    // may appear.
    void databasesAtStart_data() {
        QTest::addColumn<bool>("mainPresent");
        QTest::addColumn<QString>("items");  // "", "fresh", "damaged", "read-only main"
        QTest::addColumn<bool>("opens");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("status");  // the program's exit status when it cannot go on
        const QString mainMissing = "The Pantrova database needed to run this program is missing, please select "
                                    "'OK' the close program.";
        // With neither file there, only the main database's message is shown; the diary's does not
        // follow it.
        QTest::newRow("both missing: one message") << false << "" << false << mainMissing << "Missing Database" << 1;
        QTest::newRow("diary missing") << true << "" << false
                                       << "The database needed to run this program is missing, please select 'OK' "
                                          "the close program."
                                       << "Missing Database" << 1;
        // The box says why the file cannot be used, as larderly's does.
        QTest::newRow("damaged diary") << true << "damaged" << false
                                       << "*cannot be opened: not a Pantrova database. (Occurred in frmMain.Form_Load)"
                                       << "Error" << 1;
        // The diary is good in this row. The main database alone lacks write permission, and that
        // is enough to stop the start.
        QTest::newRow("read-only main") << true << "read-only main" << false
                                        << "*cannot be opened: read-only. (Occurred in frmMain.Form_Load)" << "Error" << 1;
        QTest::newRow("empty diary") << true << "fresh" << true << "" << "" << 0;
    }
    void databasesAtStart() {
        QFETCH(bool, mainPresent);
        QFETCH(QString, items);
        QFETCH(bool, opens);
        QFETCH(QString, message);
        QFETCH(QString, title);
        QFETCH(int, status);
        TestEnv env(false);
        if (!mainPresent) QVERIFY(QFile::remove(env.dbPath()));
        const QString diary = env.folder() + "/QPItems.mdb";
        // An empty items matches none of these cases, so that row starts without a diary file.
        if (items == "fresh") QVERIFY(Database::CreateFromSql(diary, Database::QpItemsSql()));
        if (items == "damaged") {
            QFile f(diary);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("not a database at all, just some text that fills the first page");
        }
        const bool readOnly = items == QLatin1String("read-only main");
        if (readOnly) {
            QVERIFY(Database::CreateFromSql(diary, Database::QpItemsSql()));
            // Takes write permission from the owner too. Reading stays allowed, so the refusal can
            // only be about writing.
            QVERIFY(QFile::setPermissions(env.dbPath(), QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
            // Another user must be able to enter and list the folder, or the start would fail
            // before it met the read-only file.
            QVERIFY(QFile::setPermissions(env.folder(), QFile::permissions(env.folder()) | QFile::ExeOther | QFile::ReadOther));
        }
        // The instance lock where the unprivileged user may write it.
        QTemporaryDir lockDir(QDir::tempPath() + "/dietally-lock-XXXXXX");
        // QTemporaryDir makes a folder for its owner only. Another user needs write and execute
        // permission on it to create a file there.
        QVERIFY(QFile::setPermissions(lockDir.path(), QFile::permissions(lockDir.path()) | QFile::WriteOther |
                                                          QFile::ExeOther | QFile::ReadOther));
        int exitStatus = -1;
        // Declared after lockDir, so the lock is let go before its folder is removed, and outside
        // the block below, so it is still held while the results are checked.
        std::unique_ptr<FileLock> lock;
        {
            // Only the read-only row asks for another user, and only for this block. Permission
            // bits do not hold root back, so the row would prove nothing as root and is skipped
            // when the change has no effect.
            AsUnprivilegedUser user(readOnly);
            if (!user.effective()) QSKIP("root cannot act as an unprivileged user here, and root writes read-only files");
            lock = Start(env.folder(), lockDir.path() + "/dietally.lock", exitStatus);
        }
        QCOMPARE(bool(lock), opens);
        QCOMPARE(exitStatus, status);
        // Both connections must agree with the outcome: when one file cannot be used, the good one
        // may not stay open either.
        QCOMPARE(cnMain().isOpen(), opens);
        QCOMPARE(cnItems().isOpen(), opens);
        if (message.isEmpty()) {
            QCOMPARE(env.boxes().size(), 0);
        } else {
            QCOMPARE(env.boxes().size(), 1);
            // mid(1) drops the star. If the end differs, the whole text is printed to show what
            // came instead.
            if (message.startsWith('*'))
                QVERIFY2(env.boxes().first().text.endsWith(message.mid(1)), qPrintable(env.boxes().first().text));
            else
                QCOMPARE(env.boxes().first().text, message);
            QCOMPARE(env.boxes().first().title, title);
            QCOMPARE(env.boxes().first().icon(), int(vbCritical));
        }
        // The connections do not belong to env, and the next row opens a new folder through the
        // same ones.
        CloseDatabases();
    }
};
PANTROVA_TEST(TestDietallyStartup)
#include "tst_startup.moc"
