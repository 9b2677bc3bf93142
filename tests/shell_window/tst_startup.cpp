/*
 * Drives the main window's start-up through Form_Load and checks what it leaves behind: return
 * value, exit status, message boxes, splash texts, settings, files and the database connection. A
 * test that starts the window first makes a TestEnv, puts the files in its folder into the wanted
 * state, and only then calls Form_Load with a command line. The splash history and the connection
 * are shared by the whole program, so tests that look for splash texts clear the history first,
 * and starts that succeed are ended with Form_Unload. Switch parsing and the title are checked as
 * plain functions, without a window.
 */
#include "commands/switchreports.h"
#include "platform/data/database.h"
#include "platform/data/settingsstore.h"
#include <QFileInfo>
#include "shell/frmMain.h"
#include "shell/frmSplash.h"
#include "core/modConnection.h"
#include "exchange/clsPalmCosting.h"
#include "platform/files/filledfile.h"
#include "tests/support/testenv.h"
#include "tests/support/testregistry.h"
#include "tests/support/unprivileged.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTest>
#include <memory>
#include <sqlite3.h>

namespace {

// A file that cannot be opened gives an empty result, while a file of zero bytes gives a real
// 32-byte hash. A missing database therefore compares equal before and after the start only if it
// is still missing or unreadable.
QByteArray digest(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return QByteArray();
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

// A failing QVERIFY returns from this helper only: the failure is recorded, but the calling test
// runs on. The file is closed on return, so its content is written out before the start reads it.
void writeFile(const QString& path, const QByteArray& content) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(content);
}

}  // namespace

class TestStartup : public QObject {
    Q_OBJECT
private slots:
    // The whole command line must equal one of the three switches: another case, a blank on either
    // side or a second switch all give None.
    void switches_data() {
        QTest::addColumn<QString>("commandLine");
        // The enum is carried as an int, which Qt Test can store and print without further
        // declarations.
        QTest::addColumn<int>("report");
        QTest::newRow("/L") << "/L" << int(SwitchReport::ShoppingList);
        QTest::newRow("/C") << "/C" << int(SwitchReport::Coupons);
        QTest::newRow("/I") << "/I" << int(SwitchReport::Inventory);
        QTest::newRow("lower case") << "/l" << int(SwitchReport::None);
        QTest::newRow("trailing blank") << "/L " << int(SwitchReport::None);
        QTest::newRow("leading blank") << " /C" << int(SwitchReport::None);
        QTest::newRow("empty") << "" << int(SwitchReport::None);
        QTest::newRow("two switches") << "/L /C" << int(SwitchReport::None);
    }
    void switches() {
        QFETCH(QString, commandLine);
        QFETCH(int, report);
        QCOMPARE(int(SwitchReportFor(commandLine)), report);
    }

    // A report switch ends start-up before anything is written or opened.
    void switchWritesNothing() {
        TestEnv env(false);
        frmSplash::ProgressHistory().clear();
        frmMain window;
        // Form_Load gives false because the program is not to go on, yet the exit status stays 0:
        // a printed report is a success, unlike the status 1 of an unusable database.
        QVERIFY(!window.Form_Load(QStringLiteral("/C")));
        QCOMPARE(window.ExitStatus(), 0);
        // A normal start stores InstallDir, so its absence shows that start-up ended before that
        // step.
        QVERIFY(!SettingsStore::contains(QStringLiteral("Settings"), QStringLiteral("InstallDir")));
        QVERIFY(!modConnection::cnDatabase().isOpen());
        QVERIFY(frmSplash::ProgressHistory().isEmpty());
        // Only the printout is told of: with no printer it became a PDF file.
        const auto boxes = env.boxes();
        QVERIFY(boxes.size() <= 1);
        if (!boxes.isEmpty()) QVERIFY(boxes[0].text.startsWith(QStringLiteral("No printer is installed: ")));
    }

    void missingDatabase() {
        TestEnv env(false);
        // The environment comes with a database file, which has to be taken away first.
        QVERIFY(QFile::remove(env.dbPath()));
        frmSplash::ProgressHistory().clear();
        frmMain window;
        QVERIFY(!window.Form_Load(QString()));
        const auto boxes = env.boxes();
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(boxes[0].text, QStringLiteral("The Pantrova database is missing, please select 'OK' the close program."));
        QCOMPARE(boxes[0].title, QStringLiteral("Missing Database"));
        QCOMPARE(boxes[0].icon(), int(vbCritical));
        QCOMPARE(boxes[0].buttons(), int(vbOKOnly));
        QVERIFY(frmSplash::ProgressHistory().isEmpty());
        QVERIFY(!modConnection::cnDatabase().isOpen());
        QVERIFY(!QFile::exists(env.dbPath()));  // never created by opening
    }

    // Every way the database in the program folder can be unusable: one box, a non-zero exit
    // status, no splash text after it, and the file as it was.
    void unusableDatabase_data() {
        // The state picks the branch that prepares the file in unusableDatabase(); the other two
        // columns are the exact text and title of the one box expected.
        QTest::addColumn<QString>("state");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("title");
        const QString missing =
            QStringLiteral("The Pantrova database is missing, please select 'OK' the close program.");
        // The reason is added straight after the blank, as in "could not be opened: damaged".
        const QString cannot = QStringLiteral("The Pantrova database could not be opened: ");
        QTest::newRow("missing") << "missing" << missing << "Missing Database";
        QTest::newRow("zero bytes") << "zero bytes" << cannot + "not a Pantrova database" << "Database Error";
        QTest::newRow("random bytes") << "random bytes" << cannot + "not a Pantrova database" << "Database Error";
        QTest::newRow("another SQLite file") << "other" << cannot + "not a Pantrova database" << "Database Error";
        QTest::newRow("damaged") << "damaged" << cannot + "damaged" << "Database Error";
        QTest::newRow("locked") << "locked" << cannot + "locked by another program" << "Database Error";
        QTest::newRow("read-only file") << "read-only file" << cannot + "read-only" << "Database Error";
        QTest::newRow("read-only folder") << "read-only folder" << cannot + "read-only" << "Database Error";
    }
    void unusableDatabase() {
        QFETCH(QString, state);
        QFETCH(QString, text);
        QFETCH(QString, title);
        TestEnv env(false);
        const QString db = env.dbPath();
        // Stays null except in the locked case, which is how the clean-up below knows whether
        // there is a connection to close.
        sqlite3* holder = nullptr;
        if (state == QLatin1String("missing")) {
            QVERIFY(QFile::remove(db));
        } else if (state == QLatin1String("zero bytes")) {
            // SQLite itself opens a file of zero bytes as a valid empty database, so start-up has
            // to tell this case apart on its own.
            writeFile(db, QByteArray());
        } else if (state == QLatin1String("random bytes")) {
            QByteArray noise(8192, Qt::Uninitialized);
            quint32 x = 12345;
            // A fixed seed gives the same noise on each run. The unsigned product wraps at 32 bits
            // and the top byte is kept: the first step gives 3554416254, whose top byte is 211.
            for (char& c : noise) c = char((x = x * 1103515245u + 12345u) >> 24);
            writeFile(db, noise);
        } else if (state == QLatin1String("other")) {
            // The old file goes first so that the new one holds only the tables of the other
            // script: a sound SQLite file, but not the expected database.
            QVERIFY(QFile::remove(db));
            QVERIFY(Database::CreateFromSql(db, Database::QpItemsSql()));
        } else if (state == QLatin1String("damaged")) {
            // The header stays; the page holding the list of tables behind it is overwritten.
            QFile f(db);
            // ReadWrite does not truncate, so the rest of the file keeps its content.
            QVERIFY(f.open(QIODevice::ReadWrite));
            // An SQLite file header is 100 bytes long. Writing 900 bytes from there covers offsets
            // 100 to 999, so the file is still recognised as SQLite but its table list cannot be
            // read.
            f.seek(100);
            f.write(QByteArray(900, char(0xA5)));
        } else if (state == QLatin1String("locked")) {
            // Opened without the create flag, so a wrong path fails here instead of making a new
            // file.
            QCOMPARE(sqlite3_open_v2(QFile::encodeName(db).constData(), &holder, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
            // BEGIN EXCLUSIVE takes the lock at once and not at the first write. The connection
            // has to stay open until Form_Load has returned.
            QCOMPARE(sqlite3_exec(holder, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE;", nullptr, nullptr, nullptr),
                     SQLITE_OK);
        } else if (state == QLatin1String("read-only file")) {
            QVERIFY(QFile::setPermissions(db, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
            // Another user must be able to pass through the folder to reach the file; otherwise
            // the start would fail for a different reason than the read-only file.
            QVERIFY(QFile::setPermissions(env.folder(), QFile::permissions(env.folder()) | QFile::ExeOther | QFile::ReadOther));
        } else if (state == QLatin1String("read-only folder")) {
            // No one may write in the folder. SQLite keeps its journal beside the database, so a
            // writable file alone is not enough for it to make changes.
            QVERIFY(QFile::setPermissions(env.folder(), QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther |
                                                            QFile::ExeOther | QFile::ReadGroup | QFile::ExeGroup));
        }
        if (state.startsWith(QLatin1String("read-only"))) {
            // The user who starts the program owns the settings: only the database is read-only.
            const QFileInfo settings(SettingsStore::fileName());
            const auto everyone = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
                                  QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther | QFile::WriteOther |
                                  QFile::ExeOther;
            // The folder is opened up as well as the file, because settings that do not exist yet
            // have to be created in it.
            QVERIFY(QFile::setPermissions(settings.absolutePath(), everyone));
            if (settings.exists()) QVERIFY(QFile::setPermissions(settings.absoluteFilePath(), everyone));
        }
        // Taken after the state is prepared and before the start, so that any difference later
        // comes from the start itself.
        const QByteArray before = digest(db);
        // The names are kept too, to notice a journal or other new file beside the database.
        const QStringList filesBefore = QDir(env.folder()).entryList(QDir::Files);

        frmSplash::ProgressHistory().clear();
        frmMain window;
        bool started = false;
        bool unprivileged = true;
        {
            // The block keeps this object alive for Form_Load only. If the change of user is not
            // effective, Form_Load is not called and the test skips further down, after the
            // clean-up.
            AsUnprivilegedUser user(state.startsWith(QLatin1String("read-only")));
            unprivileged = user.effective();
            if (unprivileged) started = window.Form_Load(QString());
        }
        // The clean-up comes before the checks, because a failing check returns from the slot at
        // once and would leave the lock held.
        if (holder) {
            sqlite3_exec(holder, "ROLLBACK", nullptr, nullptr, nullptr);
            sqlite3_close(holder);
        }
        // Gives the owner write access again, without which the files in the folder could not be
        // deleted.
        QFile::setPermissions(env.folder(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        if (!unprivileged) QSKIP("root cannot act as an unprivileged user here, and root writes read-only files");
        QVERIFY(!started);
        QCOMPARE(window.ExitStatus(), 1);
        const auto boxes = env.boxes();
        QStringList shown;
        for (const auto& box : boxes) shown << box.text;
        // The joined texts appear in the failure message, so an unexpected second box can be read
        // there.
        QVERIFY2(boxes.size() == 1, qPrintable(shown.join(QStringLiteral(" | "))));
        QCOMPARE(boxes[0].text, text);
        QCOMPARE(boxes[0].title, title);
        QCOMPARE(boxes[0].icon(), int(vbCritical));
        QCOMPARE(boxes[0].buttons(), int(vbOKOnly));
        QVERIFY(frmSplash::ProgressHistory().isEmpty());
        QVERIFY(!modConnection::cnDatabase().isOpen());
        // Untouched: an empty file is not made a database, nothing is written or rolled back.
        QCOMPARE(digest(db), before);
        QCOMPARE(QDir(env.folder()).entryList(QDir::Files), filesBefore);
    }

    void normalStart() {
        TestEnv env(false);
        frmMain window;
        // The lower-case form is no switch, as switches() shows, so this start runs in full.
        QVERIFY(window.Form_Load(QStringLiteral("/l")));
        QCOMPARE(SettingsStore::value(QStringLiteral("Settings"), QStringLiteral("InstallDir")).value_or(QString()),
                 env.folder());
        QVERIFY(modConnection::cnDatabase().isOpen());
        QCOMPARE(window.windowTitle(), frmMain::TitleForVersion(PANTROVA_VERSION_MAJOR, PANTROVA_VERSION_MINOR,
                                                                PANTROVA_VERSION_PATCH));
        // The splash window must be gone by the time Form_Load returns.
        QVERIFY(window.splash == nullptr);
        // Closes the shared connection, which other tests expect to find closed.
        window.Form_Unload();
        QVERIFY(!modConnection::cnDatabase().isOpen());
    }

    // What a killed compaction of the handheld's costing file left beside it goes at the start;
    // the copy of a compaction running now in another program stays.
    void compactionLeftoversGo_data() {
        QTest::addColumn<bool>("copy");
        QTest::addColumn<bool>("journal");
        QTest::addColumn<bool>("running");
        // The last column is also the expected result: files are there afterwards exactly when a
        // compaction is running.
        QTest::newRow("the copy") << true << false << false;
        QTest::newRow("the copy and its journal") << true << true << false;
        QTest::newRow("its journal alone") << false << true << false;
        QTest::newRow("a compaction running now") << true << true << true;
    }
    void compactionLeftoversGo() {
        QFETCH(bool, copy);
        QFETCH(bool, journal);
        QFETCH(bool, running);
        TestEnv env(false);
        const QString work = clsPalmCosting::CompactionPath();
        // SQLite-style names are written here by hand, so the folder has to exist first; mkpath
        // also succeeds when it already does.
        QVERIFY(QDir().mkpath(QFileInfo(work).absolutePath()));
        // Declared outside the inner block, so the lock is held through the whole start and unload
        // and until the checks are done.
        std::unique_ptr<FilledFile> held;
        if (running) held = std::make_unique<FilledFile>(work);  // its lock, as another program's
        if (copy) writeFile(work, "half a copy");
        if (journal) writeFile(work + "-journal", "a journal");
        {
            // The window is destroyed at the end of this block, before the files are looked at.
            frmMain window;
            QVERIFY(window.Form_Load(QStringLiteral("/l")));
            window.Form_Unload();
        }
        QCOMPARE(QFileInfo::exists(work), running);
        // The journal shares the fate of its copy, and is removed even when it was left alone.
        QCOMPARE(QFileInfo::exists(work + "-journal"), running);
    }

    void title() {
        // Two blanks stand before the "v.", and the numbers are not padded.
        QCOMPARE(frmMain::TitleForVersion(1, 2, 0), QStringLiteral("Pantrova  v. 1.2.0"));
        QCOMPARE(frmMain::TitleForVersion(10, 0, 12), QStringLiteral("Pantrova  v. 10.0.12"));
    }
};
PANTROVA_TEST(TestStartup)
#include "tst_startup.moc"
