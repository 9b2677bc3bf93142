// The suite's programs on the command line: each answers "--help" with its usage and refuses an
// option it does not know, before it does any work; what they take as files or words stays so.
#include "platform/system/toolargs.h"
#include "tests/support/testregistry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTest>

namespace {
struct Run {
    int exitCode = -1;
    QString out;
    QString err;
};

// The program of the build run in an empty folder (where it must write nothing), with a home and
// settings of its own and no display. A program that shows a box waits there: it is ended after
// waitMs, unfinished.
Run run(const QString& program, const QStringList& args, const QString& folder, int waitMs = 60000) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("HOME"), folder + QStringLiteral("/home"));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), folder + QStringLiteral("/home/.config"));
    p.setProcessEnvironment(env);
    p.setWorkingDirectory(folder);
    p.start(QStringLiteral(PANTROVA_PROGRAM_DIR "/") + program, args);
    Run r;
    if (!p.waitForFinished(waitMs) || p.exitStatus() != QProcess::NormalExit) return r;
    r.exitCode = p.exitCode();
    r.out = QString::fromLocal8Bit(p.readAllStandardOutput());
    r.err = QString::fromLocal8Bit(p.readAllStandardError());
    return r;
}

QStringList programs() {
    return {QStringLiteral("pantrova-mkdb"), QStringLiteral("pantrova-pdb"),   QStringLiteral("pantrova-nutrients"),
            QStringLiteral("pantrova-sitefiles"), QStringLiteral("dietally-mkdb"), QStringLiteral("larderly"),
            QStringLiteral("dietally"),      QStringLiteral("clipwarden"),     QStringLiteral("openvane")};
}
}  // namespace

class TestCommandLines : public QObject {
    Q_OBJECT
private slots:
    // Every program: "--help" gives its usage on standard output and success; an unknown option
    // gives the usage on standard error and failure. Neither writes a file.
    void helpAndUnknownOptions_data() {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<bool>("help");
        for (const QString& program : programs()) {
            QTest::newRow(qPrintable(program + " --help")) << program << QStringList{"--help"} << true;
            QTest::newRow(qPrintable(program + " --bogus")) << program << QStringList{"--bogus"} << false;
        }
        // An unknown option anywhere among the arguments.
        QTest::newRow("pantrova-mkdb, option after the path") << "pantrova-mkdb" << QStringList{"x.mdb", "-f"} << false;
        QTest::newRow("pantrova-nutrients, unknown option for --held")
            << "pantrova-nutrients" << QStringList{"--hold", "x.mdb"} << false;
        QTest::newRow("pantrova-pdb create, unknown option") << "pantrova-pdb" << QStringList{"create", "--force", "x.pdb"}
                                                             << false;
        QTest::newRow("larderly, unknown option after a switch") << "larderly" << QStringList{"/L", "--verbose"} << false;
        QTest::newRow("openvane, option for a file") << "openvane" << QStringList{"mmf", "--all"} << false;
    }
    void helpAndUnknownOptions() {
        QFETCH(QString, program);
        QFETCH(QStringList, args);
        QFETCH(bool, help);
        QTemporaryDir folder;
        QVERIFY(QDir().mkpath(folder.filePath(QStringLiteral("home"))));
        const Run r = run(program, args, folder.path());
        const QString usage = QStringLiteral("usage: ") + program;
        if (help) {
            QCOMPARE(r.exitCode, 0);
            QVERIFY2(r.out.startsWith(usage), qPrintable(r.out + r.err));
        } else {
            QCOMPARE(r.exitCode, 2);
            QVERIFY2(r.err.contains(QStringLiteral("unknown option: ")), qPrintable(r.err));
            QVERIFY2(r.err.contains(usage), qPrintable(r.err));
            QVERIFY2(r.out.isEmpty(), qPrintable(r.out));
        }
        QCOMPARE(QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                 QStringList{QStringLiteral("home")});
    }

    // openvane without a file to import (no arguments, or the file type alone) says so with its
    // usage and fails, before it needs the suite's folder: alike before larderly first recorded
    // the folder and after. It shows no box and writes nothing, the settings included.
    void openvaneWithoutFile_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<bool>("folderKnown");
        QTest::addColumn<QString>("reason");
        for (const bool known : {false, true}) {
            const QString when = known ? QStringLiteral(", after larderly's first start")
                                       : QStringLiteral(", before larderly's first start");
            QTest::newRow(qPrintable("no arguments" + when))
                << QStringList() << known << "openvane: no file type and no recipe file given";
            QTest::newRow(qPrintable("mmf alone" + when))
                << QStringList{"mmf"} << known << "openvane: no recipe file given after \"mmf\"";
            QTest::newRow(qPrintable("pvf and an empty path" + when))
                << QStringList{"pvf", ""} << known << "openvane: no recipe file given after \"pvf\"";
        }
    }
    void openvaneWithoutFile() {
        QFETCH(QStringList, args);
        QFETCH(bool, folderKnown);
        QFETCH(QString, reason);
        QTemporaryDir folder;
        const QString settings = folder.filePath(QStringLiteral("home/.config/Pantrova/Pantrova.ini"));
        QVERIFY(QDir().mkpath(QFileInfo(settings).path()));
        const QByteArray recorded = "[Settings]\nInstallDir=" + folder.path().toUtf8() + "\n";
        if (folderKnown) {
            QFile f(settings);
            QVERIFY(f.open(QIODevice::WriteOnly) && f.write(recorded) == recorded.size());
        }
        const Run r = run(QStringLiteral("openvane"), args, folder.path(), 20000);
        QCOMPARE(r.exitCode, 2);
        QVERIFY2(r.err.contains(reason + QStringLiteral("\nusage: openvane mmf|mxp|pvf FILE\n")), qPrintable(r.err));
        QVERIFY2(r.out.isEmpty(), qPrintable(r.out));
        QCOMPARE(QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                 QStringList{QStringLiteral("home")});
        QFile f(settings);
        if (folderKnown) {
            QVERIFY(f.open(QIODevice::ReadOnly));
            QCOMPARE(f.readAll(), recorded);
        } else {
            QVERIFY(!f.exists());
        }
    }

    // The screen alone: what a program goes on with. Words, switches and paths pass as they are;
    // "--" lets a name that begins with "-" through; numbers pass where the program takes them.
    void screening_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<bool>("numbers");
        QTest::addColumn<int>("exitCode");  // -1: goes on
        QTest::addColumn<QStringList>("kept");
        QTest::newRow("none") << QStringList() << QStringList() << false << -1 << QStringList();
        QTest::newRow("a report switch") << QStringList{"/L"} << QStringList() << false << -1 << QStringList{"/L"};
        QTest::newRow("a word and a path") << QStringList{"mmf", "/home/a b/x.mmf"} << QStringList() << false << -1
                                           << QStringList{"mmf", "/home/a b/x.mmf"};
        QTest::newRow("a known option") << QStringList{"--held", "x.mdb"} << QStringList{"--held"} << false << -1
                                        << QStringList{"--held", "x.mdb"};
        QTest::newRow("a name after --") << QStringList{"--", "--help"} << QStringList() << false << -1
                                         << QStringList{"--help"};
        QTest::newRow("a lone dash") << QStringList{"-"} << QStringList() << false << -1 << QStringList{"-"};
        QTest::newRow("a negative number taken") << QStringList{"x", "-2.5"} << QStringList() << true << -1
                                                 << QStringList{"x", "-2.5"};
        QTest::newRow("a negative number not taken") << QStringList{"x", "-2.5"} << QStringList() << false << 2
                                                     << QStringList();
        QTest::newRow("-h") << QStringList{"x", "-h"} << QStringList() << false << 0 << QStringList();
        QTest::newRow("--help") << QStringList{"--help", "--bogus"} << QStringList() << false << 0 << QStringList();
        QTest::newRow("unknown before --help") << QStringList{"--bogus", "--help"} << QStringList() << false << 2
                                               << QStringList();
    }
    void screening() {
        QFETCH(QStringList, args);
        QFETCH(QStringList, options);
        QFETCH(bool, numbers);
        QFETCH(int, exitCode);
        QFETCH(QStringList, kept);
        const ToolArgs::Screened s = ToolArgs::Screen(args, "usage: tool\n", options, numbers);
        QCOMPARE(s.exitCode.value_or(-1), exitCode);
        if (!s.exitCode) QCOMPARE(s.args, kept);
    }
};
PANTROVA_TEST(TestCommandLines)
#include "tst_commandlines.moc"
