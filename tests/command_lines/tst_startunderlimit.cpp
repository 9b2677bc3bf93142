// The suite's programs started under a file-size limit (ulimit -f, prlimit --fsize) on a
// database whose start needs a write: the program of the build itself, in a folder of its own,
// with its boxes read through the box probe. None is ended by the system at the limit; each
// tells the limit in one box and leaves the file as it was.
#include "platform/data/database.h"

#include "tests/support/testregistry.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <sqlite3.h>
#include <sys/resource.h>

namespace {
const QString kLimit = QStringLiteral("the database file has grown to the largest size this system allows for a file");

// The bytes of the database and of the journal beside it ("" where there is none).
QByteArray fileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
QByteArray databaseBytes(const QString& db) { return fileBytes(db) + "|journal|" + fileBytes(db + "-journal"); }

void run(const QString& db, const char* sql) {
    sqlite3* h = nullptr;
    QVERIFY(sqlite3_open_v2(QFile::encodeName(db).constData(), &h, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK);
    char* message = nullptr;
    const bool ran = sqlite3_exec(h, sql, nullptr, nullptr, &message) == SQLITE_OK;
    const QString why = QString::fromUtf8(message ? message : "");
    sqlite3_free(message);
    sqlite3_close(h);
    QVERIFY2(ran, qPrintable(why));
}

// Another program killed in the middle of a change to every recipe, its pages already written
// into the file: the file's next reader must undo the change from the journal first, which
// writes the whole file's old pages back.
int halfWriteRole(const QStringList& args) {
    sqlite3* h = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(args.value(0)).constData(), &h, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
        return 3;
    sqlite3_exec(h, "PRAGMA cache_size = 2; BEGIN; UPDATE Recipie SET Servings = '2'", nullptr, nullptr, nullptr);
    ::raise(SIGKILL);
    return 4;
}
PANTROVA_TEST_CHILD(halfWrite, halfWriteRole)

// How a started program went: the boxes it showed ("title: text"), and whether it ended by
// itself (and how) or was still running once it had shown as many boxes as awaited.
struct Started {
    QStringList boxes;
    bool ended = false, normalExit = false, stillRunning = false;
};

// Starts the program at path on the folder (its settings, its own temporary and run-time
// folders there) under the file-size limit (0: none), pressing the answers' buttons.
// clipwarden stays in the notification area: it is ended once it has shown awaited boxes.
Started startProgram(const QString& program, const QString& path, const QStringList& args, const QString& folder,
                     qint64 limit, const QString& answers, int awaited) {
    Started result;
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("HOME"), folder + QStringLiteral("/home"));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), folder + QStringLiteral("/home/.config"));
    env.insert(QStringLiteral("XDG_DATA_HOME"), folder + QStringLiteral("/home/.local/share"));
    env.insert(QStringLiteral("XDG_CACHE_HOME"), folder + QStringLiteral("/home/.cache"));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), folder + QStringLiteral("/run"));
    env.insert(QStringLiteral("TMPDIR"), folder);
    env.insert(QStringLiteral("LD_LIBRARY_PATH"), QStringLiteral(PANTROVA_PROGRAM_DIR));
    env.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(PANTROVA_BOX_PROBE));
    env.insert(QStringLiteral("PANTROVA_BOX_ANSWERS"), answers);
    env.insert(QStringLiteral("PANTROVA_BOX_CLOSES"), QStringLiteral("frmRecipeImportErrors"));
    // larderly ends once its window is filled and drawn.
    env.insert(QStringLiteral("PANTROVA_STARTUP_REPORT"), QStringLiteral("1"));
    p.setProcessEnvironment(env);
    p.setWorkingDirectory(folder);
    p.setProcessChannelMode(QProcess::SeparateChannels);
    p.setChildProcessModifier([limit] {
        const rlimit fsize{rlim_t(limit), rlim_t(limit)};
        if (limit > 0) ::setrlimit(RLIMIT_FSIZE, &fsize);
    });
    p.start(path, args);
    if (!p.waitForStarted()) return result;
    // Every box as it comes; clipwarden tells the failure of its first look at the coupons a
    // minute after its start.
    QStringList& shown = result.boxes;
    QByteArray err;
    bool running = true;
    // A bound for a program that hangs, not a measure of its speed.
    const QDeadlineTimer hung(600000);
    while (running && !hung.hasExpired()) {
        if (p.state() == QProcess::NotRunning || !p.waitForReadyRead(1000)) running = p.state() != QProcess::NotRunning;
        err += p.readAllStandardError();
        shown.clear();
        for (const QByteArray& line : err.split('\n')) {
            const QList<QByteArray> parts = line.split('\t');
            if (parts.size() == 3 && parts[0] == "box") shown << QString::fromUtf8(parts[1] + ": " + parts[2]);
        }
        if (program == QLatin1String("clipwarden") && shown.size() >= awaited) break;
    }
    result.stillRunning = p.state() == QProcess::Running;
    if (result.stillRunning) {
        p.kill();
        p.waitForFinished(-1);
    } else {
        result.ended = true;
        result.normalExit = p.exitStatus() == QProcess::NormalExit;
    }
    return result;
}

// The start's work, laid into the folder's database; larderly: the program, for a file it has
// started on before.
void prepare(const QString& folder, const QString& setup, const QString& larderly) {
    const QString db = folder + QStringLiteral("/Pantrova.mdb");
    if (setup == QLatin1String("names to trim")) {
        // Names stored with blanks at their ends by an earlier version: the start-up pass takes
        // their trimmed names, writing the file.
        run(db, "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 300) "
                "INSERT INTO Recipie (Title, Servings) SELECT ' Dish ' || i || ' ', '1' FROM n UNION ALL "
                "SELECT 'Dish ' || i, '2' FROM n; "
                "INSERT INTO Store (Name, isles) VALUES ('Corner', 3), ('Corner ', 5)");
    } else if (setup == QLatin1String("makers not listed")) {
        // Coupons naming manufacturers the table lacks, in a file larderly has started on (and
        // marked as holding no padded names): the coupon tree's fill writes them.
        const Started first = startProgram(QStringLiteral("larderly"), larderly, {}, folder, 0, QString(), 0);
        QVERIFY2(first.ended && first.normalExit && first.boxes.isEmpty(), qPrintable(first.boxes.join(" | ")));
        run(db, "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 400) "
                "INSERT INTO Coupons (Manufacturer, Product, Expiration) "
                "SELECT 'Maker of the household''s pantry goods ' || i, 'Soap', '2099-12-31' FROM n");
    } else if (setup == QLatin1String("a change left half done")) {
        run(db, "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000) "
                "INSERT INTO Recipie (Title, Servings) SELECT 'Dish ' || i, '1' FROM n");
        QProcess killed;
        killed.start(QCoreApplication::applicationFilePath(), {QStringLiteral("-child"), QStringLiteral("halfWrite"), db});
        QVERIFY(killed.waitForFinished(-1));
        QCOMPARE(killed.exitStatus(), QProcess::CrashExit);
        QVERIFY2(QFileInfo(db + QStringLiteral("-journal")).size() > 0, "no change was left half done");
    }
    // No free pages: a change that needs room grows the file.
    if (setup != QLatin1String("a change left half done")) run(db, "VACUUM");
}
}  // namespace

class TestStartUnderLimit : public QObject {
    Q_OBJECT
private slots:
    // One row a program; rezeptor as openvane loads it. The limit: the file's own size, where
    // the start's write grows the file; a few pages, where it writes the file's old pages back.
    void startUnderFileSizeLimit_data() {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QStringList>("args");   // "%f": the recipe file
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QString>("answers");    // the buttons pressed, in order (the box probe's)
        QTest::addColumn<QStringList>("boxes");  // "title: text" of each box, line breaks as "\n"
        const QString trimmed = QStringLiteral("Trimmed Names: Names stored with blanks at their ends could not be trimmed: ") +
                                kLimit + QStringLiteral(".\\n\\nNothing was changed. The next start of the program tries again.");
        const QString question = QStringLiteral("Pantrova Import: Do you want to process this Meal Master formatted file?");
        QTest::newRow("larderly, names to trim") << "larderly" << QStringList() << "names to trim" << "" << QStringList{trimmed};
        QTest::newRow("larderly, coupons' manufacturers not listed")
            << "larderly" << QStringList() << "makers not listed" << ""
            << QStringList{"Error: Error: " + kLimit + " (Occurred in Manufacturer.WriteNew)"};
        QTest::newRow("dietally, a change left half done")
            << "dietally" << QStringList() << "a change left half done" << ""
            << QStringList{"Error: Error: The database file '%db' cannot be opened: " + kLimit + ". (Occurred in frmMain.Form_Load)"};
        QTest::newRow("clipwarden, a change left half done")
            << "clipwarden" << QStringList() << "a change left half done" << ""
            << QStringList{"clipwarden: There is no notification area on this desktop; clipwarden keeps checking your coupons and "
                           "shows its menu in this window.",
                           "Database Error: The Pantrova database could not be opened: " + kLimit};
        QTest::newRow("openvane, a change left half done")
            << "openvane" << QStringList{"mmf", "%f"} << "a change left half done" << "Yes"
            << QStringList{question, "Error: Error: " + kLimit + " (Occurred in rezeptor [RecipeData.OpenDB])"};
        QTest::newRow("rezeptor in openvane, the import")
            << "openvane" << QStringList{"mmf", "%f"} << "" << "Yes"
            << QStringList{question, "Recipe Import: The import stopped at the recipe \"Dish 1\" because the database could not "
                                     "be written: " + kLimit + ". No recipe was stored; \"Dish 1\" and the recipes after it in "
                                     "the file were not imported."};
    }
    void startUnderFileSizeLimit() {
        QFETCH(QString, program);
        QFETCH(QStringList, args);
        QFETCH(QString, setup);
        QFETCH(QString, answers);
        QFETCH(QStringList, boxes);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString folder = dir.path();
        const QString db = folder + QStringLiteral("/Pantrova.mdb");
        QString why;
        QVERIFY2(Database::CreateInstalled(db, &why), qPrintable(why));
        QVERIFY2(Database::CreateFromSql(folder + QStringLiteral("/QPItems.mdb"), Database::QpItemsSql(), &why), qPrintable(why));
        // The programs that find their files beside themselves run from the folder: a copy.
        const QString bin = QStringLiteral(PANTROVA_PROGRAM_DIR "/");
        QString path = bin + program;
        if (program == QLatin1String("larderly") || program == QLatin1String("dietally")) {
            path = folder + QLatin1Char('/') + program;
            QVERIFY(QFile::copy(bin + program, path));
        }
        if (program == QLatin1String("larderly"))
            QVERIFY(QFile::copy(bin + QStringLiteral("dictionary.dic"), folder + QStringLiteral("/dictionary.dic")));
        // Settings of their own, with the suite's folder recorded as larderly records it.
        QVERIFY(QDir().mkpath(folder + QStringLiteral("/home/.config/Pantrova")));
        QVERIFY(QDir().mkpath(folder + QStringLiteral("/run")));
        QFile::setPermissions(folder + QStringLiteral("/run"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        {
            QFile ini(folder + QStringLiteral("/home/.config/Pantrova/Pantrova.ini"));
            QVERIFY(ini.open(QIODevice::WriteOnly));
            ini.write("[Settings]\nInstallDir=" + folder.toUtf8() + "\n");
        }
        prepare(folder, setup, path);
        if (QTest::currentTestFailed()) return;
        QString recipes;
        if (args.contains(QStringLiteral("%f"))) {
            recipes = folder + QStringLiteral("/recipes.mmf");
            QFile f(recipes);
            QVERIFY(f.open(QIODevice::WriteOnly));
            for (int i = 1; i <= 400; ++i)
                f.write("MMMMM----- Recipe via Meal-Master (tm) v8.05\r\n\r\n      Title: Dish " + QByteArray::number(i) +
                        "\r\n Categories: Main dish\r\n   Servings: 4\r\n\r\n      2 c  Flour\r\n      1 t  Salt\r\n\r\n  " +
                        QByteArray(300, 'x') + "\r\n\r\nMMMMM\r\n\r\n");
        }
        for (QString& a : args)
            if (a == QLatin1String("%f")) a = recipes;
        const QByteArray before = databaseBytes(db);
        const qint64 limit = setup == QLatin1String("a change left half done") ? 8192 : QFileInfo(db).size();

        const Started started = startProgram(program, path, args, folder, limit, answers, int(boxes.size()));
        const QStringList& shown = started.boxes;
        QVERIFY2(!started.ended || started.normalExit,
                 qPrintable(QStringLiteral("%1 was ended by a signal (the file-size limit's, SIGXFSZ) after the boxes: %2")
                                .arg(program, shown.join(QStringLiteral(" | ")))));
        if (program == QLatin1String("clipwarden"))
            QVERIFY2(started.stillRunning, "clipwarden ended after its failure");
        else
            QVERIFY2(started.ended, qPrintable(program + " did not end: " + shown.join(QStringLiteral(" | "))));
        for (QString& box : boxes) box.replace(QStringLiteral("%db"), db);
        QCOMPARE(shown, boxes);
        QVERIFY2(databaseBytes(db) == before, "the database file or its journal changed");
    }
};
PANTROVA_TEST(TestStartUnderLimit)
#include "tst_startunderlimit.moc"
