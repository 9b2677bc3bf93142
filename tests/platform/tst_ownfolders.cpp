#include "tests/support/testpaths.h"
#include "tests/support/testregistry.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <cstdio>

namespace {
// The folders a program writes to of its own accord, one a line.
QStringList ownFolders() {
    return {QDir::tempPath(),
            QDir::homePath(),
            QStandardPaths::writableLocation(QStandardPaths::TempLocation),
            QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation),
            QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation),
            QStandardPaths::writableLocation(QStandardPaths::AppDataLocation),
            QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation),
            QStandardPaths::writableLocation(QStandardPaths::CacheLocation),
            QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation),
            QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation)};
}

// The folder this run of the test program owns, under the build folder.
QString runFolder() {
    const QString temp = QDir::tempPath();
    return QFileInfo(temp).absolutePath();
}

int printFolders(const QStringList&) {
    std::printf("%s\n", qPrintable(ownFolders().join(QLatin1Char('\n'))));
    return 0;
}
}  // namespace
PANTROVA_TEST_CHILD(ownFolders, printFolders)

// A test program shares no folder with the machine, nor with a second copy of the suite running
// beside it: its temporary folder, home, settings and runtime folder are its own, fresh for the
// run, under the build folder; what it keeps for a look goes under the build folder too.
class TestOwnFolders : public QObject {
    Q_OBJECT
private slots:
    void everyFolderIsThisRunsOwn() {
        const QString builds = QFileInfo(QStringLiteral(PANTROVA_TEST_OUTPUT_DIR "/run")).canonicalFilePath();
        const QString run = runFolder();
        QVERIFY2(!builds.isEmpty(), PANTROVA_TEST_OUTPUT_DIR "/run is missing");
        QCOMPARE(QFileInfo(run).absolutePath(), builds);
        QVERIFY2(QFileInfo(run).fileName().startsWith(QCoreApplication::applicationName() + QLatin1Char('-')),
                 qPrintable(run));
        for (const QString& folder : ownFolders())
            QVERIFY2(QDir::cleanPath(folder).startsWith(run + QLatin1Char('/')), qPrintable(folder + " is not " + run + "'s"));
        // The temporary folder lets anyone in, as the machine's does: a test acting as an
        // unprivileged user makes its folders there.
        const QFileInfo temp(QDir::tempPath());
        QVERIFY(temp.permissions().testFlags(QFile::WriteOther | QFile::ExeOther));
        QVERIFY(QFileInfo(run).permissions().testFlag(QFile::ExeOther));
        // Qt asks a runtime folder to be the user's alone.
        QVERIFY(!(QFileInfo(qEnvironmentVariable("XDG_RUNTIME_DIR")).permissions() & 0x0077));
    }

    // The programs a test starts, the test program's own children among them, see the same.
    void childrenKeepTheFolders() {
        QProcess child;
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("-child"), QStringLiteral("ownFolders")});
        QVERIFY(child.waitForFinished(60000));
        QCOMPARE(child.exitCode(), 0);
        QCOMPARE(QString::fromLocal8Bit(child.readAllStandardOutput()).trimmed().split(QLatin1Char('\n')), ownFolders());
        QProcess shell;
        shell.start(QStringLiteral("sh"), {QStringLiteral("-c"), QStringLiteral("printf '%s\\n' \"$TMPDIR\" \"$HOME\"")});
        QVERIFY(shell.waitForFinished(60000));
        QCOMPARE(QString::fromLocal8Bit(shell.readAllStandardOutput()).trimmed().split(QLatin1Char('\n')),
                 (QStringList{qEnvironmentVariable("TMPDIR"), qEnvironmentVariable("HOME")}));
    }

    void keptFilesStayUnderTheBuildFolder() {
        const QString kept = testsupport::keptFolder();
        QCOMPARE(kept, QStringLiteral(PANTROVA_TEST_OUTPUT_DIR "/kept/") + QCoreApplication::applicationName());
        QVERIFY(QFileInfo(kept).isDir());
    }

    // A test that looks at the whole temporary folder has one nothing else writes in.
    void ownTempFolderForAWhile() {
        const QString before = QDir::tempPath();
        QFile other(before + QStringLiteral("/another-tests-file"));
        QVERIFY(other.open(QIODevice::WriteOnly));
        {
            const testsupport::OwnTempFolder temp;
            QCOMPARE(QDir::tempPath(), QFileInfo(temp.path()).canonicalFilePath());
            QCOMPARE(QDir(QDir::tempPath()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
        }
        QCOMPARE(QDir::tempPath(), before);
        other.remove();
    }
};
PANTROVA_TEST(TestOwnFolders)
#include "tst_ownfolders.moc"
