#pragma once
// A test's child program that dies part way through its work on files (tests/support/dyingfiles),
// run on the program folder of the test that starts it. The role prepares itself with Prepare,
// does its work and ends with Done; the test starts it with Run.
#include "platform/data/programfolder.h"
#include "platform/data/settingsstore.h"
#include "platform/windows/msgbox.h"
#include "tests/support/dyingfiles.h"

#include <QCoreApplication>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <cstdio>

namespace dyingchild {

// In the child: the program, common and settings folders are the folder's, each box is printed
// on standard error and answered OK, and the process dies right after that change to any file
// SQLite writes (0: never).
inline void Prepare(const QString& folder, int killAfter) {
    dyingfiles::install(QString(), killAfter, dyingfiles::Count::AllChanges);
    SetProgramFolderOverride(folder);
    SetCommonAppDataFolderOverride(folder + QStringLiteral("/common"));
    SettingsStore::setTestFolder(folder + QStringLiteral("/settings"));
    MessageBoxService::setResponder([](const MessageBoxRecord& box) {
        std::fprintf(stderr, "box: %s\n", qPrintable(box.text));
        return int(vbOK);
    });
}

// In the child, at the end of its work: prints how many changes it made and which of them was
// the first sync (a commit's start); its exit status.
inline int Done(bool worked) {
    std::printf("changes %d sync %d\n", dyingfiles::changes(), dyingfiles::firstSync());
    return worked ? 0 : 3;
}

struct Ending {
    QProcess::ExitStatus status = QProcess::NormalExit;
    int exitCode = -1;
    int changes = -1;  // as the child counted them, -1 when it did not tell
    int firstSync = 0;  // the change that was the first sync, 0 when none was
    QString errors;
};

// In the test: plays the role (its arguments: the folder and killAfter) in a child program.
inline Ending Run(const char* role, const QString& folder, int killAfter) {
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("-child"), QLatin1String(role), folder, QString::number(killAfter)});
    Ending run;
    // The child's work is bounded by its files: it is waited for to its end or its kill.
    if (!child.waitForFinished(-1)) {
        run.errors = QStringLiteral("the child did not start: ") + child.errorString();
        return run;
    }
    run.status = child.exitStatus();
    run.exitCode = child.exitCode();
    run.errors = QString::fromUtf8(child.readAllStandardError());
    const QString out = QString::fromUtf8(child.readAllStandardOutput());
    const QStringList fields = out.simplified().split(QLatin1Char(' '));
    if (fields.size() == 4 && fields[0] == QLatin1String("changes")) {
        run.changes = fields[1].toInt();
        run.firstSync = fields[3].toInt();
    }
    return run;
}

}  // namespace dyingchild
