// Compaction and backup while another program works on the same database file, and when the
// program doing them dies half way. The other program and the dying one are this test
// executable started again in a child role.
#include "platform/data/ado.h"
#include "platform/windows/msgbox.h"
#include "platform/data/programfolder.h"
#include "recipes/RecipeEntry.h"
#include "core/modBackup.h"
#include "core/modConnection.h"
#include "tests/support/dyingfiles.h"
#include "tests/support/testenv.h"
#include "tests/support/testregistry.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include <QThread>
#include <cstdio>

namespace {

QByteArray bytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Recipes with long directions, half of them deleted again: a file worth compacting, big
// enough that the compaction takes a while.
void fill(TestEnv& env) {
    env.cn().BeginTrans();
    for (int i = 0; i < 1200; ++i)
        env.cn().Execute(ado::Write::Import, QStringLiteral("INSERT INTO Recipie ([Title], [Style], [Instructions]) VALUES (?, 'General', ?)"),
                         {QStringLiteral("Stock %1").arg(i), QString(600, QLatin1Char('a' + i % 26))});
    env.cn().Execute(ado::Write::Import, QStringLiteral("INSERT INTO Messages ([Title], [Body]) VALUES ('kept', 'body')"));
    env.cn().CommitTrans();
    env.exec(QStringLiteral("DELETE FROM Recipie WHERE [ID] % 2 = 0"));
}

// What the rows of the database say, to compare before and after.
QString contents(ado::Connection& cn) {
    return cn.Scalar(QStringLiteral("SELECT COUNT(*) || ':' || SUM(length([Instructions])) || ':' || "
                                    "group_concat([Title]) FROM Recipie"))
               .toString() +
           QLatin1Char('|') + cn.Scalar(QStringLiteral("SELECT group_concat([Title]) FROM Messages")).toString();
}

// A copy that SQLite checks whole and finds sound, and that holds the recipes.
bool isSoundCopy(const QString& path) {
    ado::Connection cn;
    cn.Open(ado::JetConnectionString(path));
    const bool sound = cn.Scalar(QStringLiteral("PRAGMA integrity_check")).toString() == QLatin1String("ok") &&
                       cn.Scalar(QStringLiteral("SELECT COUNT(*) FROM Recipie")).toInt() > 0;
    cn.Close();
    return sound;
}

QString lastBox(TestEnv& env) { return env.boxes().isEmpty() ? QString() : env.boxes().last().text; }

QStringList filesIn(const QString& folder) {
    QStringList files = QDir(folder).entryList(QDir::Files);
    files.sort();
    return files;
}

// ---- the other program: saves recipes through a connection of its own until told to stop.
// Each save is reported ("saved <n>") only once SaveRow has come back; a failure is reported
// as "failed <n> <reason>".
int saverRole(const QStringList& args) {
    const QString database = args.value(0);
    const QString stopFile = args.value(1);
    ado::Connection cn;
    try {
        cn.Open(ado::JetConnectionString(database));
    } catch (const std::exception& e) {
        std::printf("failed 0 %s\n", e.what());
        return 3;
    }
    for (int n = 1; !QFile::exists(stopFile); ++n) {
        try {
            RecipeEntry::Entry entry;
            entry.title = QStringLiteral("Saved %1").arg(n);
            entry.serves = QStringLiteral("4");
            entry.directions = QStringLiteral("Stir.");
            RecipeEntry::SaveRow(cn, QString(), RecipeEntry::BuildRow(entry), QStringLiteral("General"));
            // An edit replaces a stored recipe.
            entry.title = QStringLiteral("Kept");
            entry.directions = QStringLiteral("version %1").arg(n);
            RecipeEntry::SaveRow(cn, QStringLiteral("Kept"), RecipeEntry::BuildRow(entry), QStringLiteral("General"));
            std::printf("saved %d\n", n);
        } catch (const std::exception& e) {
            std::printf("failed %d %s\n", n, e.what());
        }
        std::fflush(stdout);
        // A busy program, but one that leaves the file free now and then: SQLite's locks are not
        // fair, and a writer that never pauses could keep the compaction out past its timeout.
        QThread::msleep(20);
    }
    return 0;
}
PANTROVA_TEST_CHILD(saver, saverRole)

// ---- the dying program: runs the compaction or the backup and is killed by SQLite's file
// layer right after a given number of writes into one file, as a power cut or a kill would.

// args: program folder, "compact" or "backup", the file whose writes count, the write to die after.
int dyingUpkeepRole(const QStringList& args) {
    dyingfiles::install(args.value(2), args.value(3).toInt());
    SetProgramFolderOverride(args.value(0));
    MessageBoxService::setResponder([](const MessageBoxRecord& box) {
        std::fprintf(stderr, "box: %s\n", qPrintable(box.text));
        return int(vbOK);
    });
    ado::Connection& cn = modConnection::cnDatabase();
    cn.Open(modConnection::DatabaseConnectionString());
    const bool done = args.value(1) == QLatin1String("compact") ? modEffects::DBCompact()
                                                                : modEffects::BackupDatabase(QString(), true);
    // Reached only when the chosen write never came.
    return done ? 5 : 4;
}
PANTROVA_TEST_CHILD(dyingUpkeep, dyingUpkeepRole)

// The lines a child has written so far.
class ChildOutput {
public:
    explicit ChildOutput(QProcess& process) : m_process(process) {}

    // Reads until at least count saves have been reported; false as soon as a save failed, or
    // when the program has ended. Each save waits for the upkeep's lock as long as the upkeep
    // holds it, however busy the machine: the saves are waited for, not timed.
    bool waitForSaves(int count) {
        read();
        while (m_saves < count && m_failures == 0) {
            if (!m_process.waitForReadyRead(-1)) return false;
            read();
        }
        return m_saves >= count && m_failures == 0;
    }
    void read() {
        m_pending += QString::fromUtf8(m_process.readAllStandardOutput());
        const int end = int(m_pending.lastIndexOf(QLatin1Char('\n')));
        if (end < 0) return;
        for (const QString& line : m_pending.left(end).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
            m_lines << line;
            if (line.startsWith(QLatin1String("saved "))) ++m_saves;
            if (line.startsWith(QLatin1String("failed "))) ++m_failures;
        }
        m_pending.remove(0, end + 1);
    }
    const QStringList& lines() const { return m_lines; }
    int saves() const { return m_saves; }

private:
    QProcess& m_process;
    QString m_pending;
    QStringList m_lines;
    int m_saves = 0;
    int m_failures = 0;
};

}  // namespace

class TestSharedDatabaseFile : public QObject {
    Q_OBJECT
private slots:
    // A second program saves recipes while this one runs the start-up compaction, the safety
    // copy and the backup, again and again. No save it was told is done goes missing, every copy
    // is sound, and it goes on saving into the one live file afterwards.
    void savesOfAnotherProgramSurviveUpkeep() {
        TestEnv env;
        fill(env);
        const QString stopFile = env.folder() + QStringLiteral("/stop");
        QProcess saver;
        saver.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("-child"), QStringLiteral("saver"), env.dbPath(), stopFile});
        QVERIFY(saver.waitForStarted());
        ChildOutput output(saver);
        QVERIFY2(output.waitForSaves(3), qPrintable(QString::fromUtf8(saver.readAllStandardError())));

        constexpr int Rounds = 4;
        for (int round = 1; round <= Rounds; ++round) {
            QVERIFY2(modEffects::DBCompact(), qPrintable(lastBox(env)));
            QVERIFY2(modEffects::BackupDatabase(QString(), true), qPrintable(lastBox(env)));
            QVERIFY2(output.waitForSaves(output.saves() + 3), qPrintable(output.lines().join(QLatin1Char('\n')).right(400)));
        }
        // It keeps saving after the last compaction.
        QVERIFY2(output.waitForSaves(output.saves() + 20), qPrintable(output.lines().join(QLatin1Char('\n')).right(400)));
        QFile(stopFile).open(QIODevice::WriteOnly);
        QVERIFY(saver.waitForFinished(-1));
        output.read();
        QCOMPARE(saver.exitCode(), 0);

        const QStringList failures = output.lines().filter(QRegularExpression(QStringLiteral("^failed ")));
        QVERIFY2(failures.isEmpty(), qPrintable(failures.join(QLatin1Char('\n'))));
        QSet<QString> reported;
        int last = 0;
        for (const QString& line : output.lines()) {
            last = line.section(QLatin1Char(' '), 1, 1).toInt();
            reported.insert(QStringLiteral("Saved %1").arg(last));
        }
        QSet<QString> stored;
        ado::Recordset rs;
        rs.Open(QStringLiteral("SELECT [Title] FROM Recipie WHERE [Title] LIKE 'Saved %'"), env.cn());
        for (; !rs.isEOF(); rs.MoveNext()) stored.insert(rs.Text(QStringLiteral("Title")));
        rs.Close();
        QCOMPARE(stored, reported);
        QCOMPARE(env.cn().Scalar(QStringLiteral("SELECT COUNT(*) FROM Recipie WHERE [Title] = 'Kept'")).toInt(), 1);
        QCOMPARE(env.cn().Scalar(QStringLiteral("SELECT [Instructions] FROM Recipie WHERE [Title] = 'Kept'")).toString(),
                 QStringLiteral("version %1").arg(last));

        // The newest three safety copies stay.
        for (int n = Rounds - 2; n <= Rounds; ++n)
            QVERIFY2(isSoundCopy(env.folder() + QStringLiteral("/Larderly.%1").arg(n)), qPrintable(QString::number(n)));
        QVERIFY(isSoundCopy(env.folder() + QStringLiteral("/Pantrova.bak")));
        QCOMPARE(filesIn(env.folder()), (QStringList{"Larderly.2", "Larderly.3", "Larderly.4",
                                                     "Pantrova.bak", "Pantrova.mdb", "stop"}));
        QVERIFY(env.boxes().isEmpty());
    }

    // The program doing the upkeep is killed right after its third write into the file it is
    // writing. For the compaction that is the live database itself, half rewritten: only
    // SQLite's journal can give it back.
    void upkeepKilledHalfWay_data() {
        QTest::addColumn<QString>("job");
        QTest::addColumn<QString>("writtenFile");
        QTest::addColumn<QStringList>("filesAfterNextStart");
        QTest::newRow("safety copy") << "compact" << "Larderly.partial"
                                     << QStringList{"Larderly.1", "Pantrova.bak", "Pantrova.mdb"};
        QTest::newRow("compaction") << "compact" << "Pantrova.mdb"
                                    << QStringList{"Larderly.1", "Larderly.2", "Pantrova.bak", "Pantrova.mdb"};
        QTest::newRow("backup") << "backup" << "Pantrova.bak.partial"
                                << QStringList{"Larderly.1", "Pantrova.bak", "Pantrova.mdb"};
    }
    void upkeepKilledHalfWay() {
        QFETCH(QString, job);
        QFETCH(QString, writtenFile);
        QFETCH(QStringList, filesAfterNextStart);
        TestEnv env;
        fill(env);
        QVERIFY(modEffects::BackupDatabase(QString(), true));
        const QByteArray lastBackup = bytes(env.folder() + QStringLiteral("/Pantrova.bak"));
        const QString before = contents(env.cn());
        env.cn().Close();
        const QByteArray liveBefore = bytes(env.dbPath());

        QProcess child;
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("-child"), QStringLiteral("dyingUpkeep"), env.folder(), job, writtenFile,
                     QStringLiteral("3")});
        QVERIFY(child.waitForFinished(60000));
        QVERIFY2(child.exitStatus() == QProcess::CrashExit,
                 qPrintable(QStringLiteral("not killed (%1): %2")
                                .arg(child.exitCode())
                                .arg(QString::fromUtf8(child.readAllStandardError()))));
        QVERIFY(QFileInfo(env.folder() + QLatin1Char('/') + writtenFile).size() > 0);
        if (writtenFile == QLatin1String("Pantrova.mdb")) {
            // The worst moment: the live file is neither the old nor the new database.
            QVERIFY(bytes(env.dbPath()) != liveBefore);
            QVERIFY(QFile::exists(env.dbPath() + QStringLiteral("-journal")));
        }

        // The next start opens every row, and its upkeep runs without a word.
        env.cn().Open();
        QCOMPARE(contents(env.cn()), before);
        QCOMPARE(env.cn().Scalar(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
        QCOMPARE(bytes(env.folder() + QStringLiteral("/Pantrova.bak")), lastBackup);
        QVERIFY(modEffects::DBCompact());
        QVERIFY(modEffects::BackupDatabase(QString(), true));
        QVERIFY(env.boxes().isEmpty());
        QCOMPARE(contents(env.cn()), before);
        QCOMPARE(filesIn(env.folder()), filesAfterNextStart);
        for (const QString& file : filesAfterNextStart)
            QVERIFY2(isSoundCopy(env.folder() + QLatin1Char('/') + file), qPrintable(file));
    }
};
PANTROVA_TEST(TestSharedDatabaseFile)
#include "tst_sharedfile.moc"
