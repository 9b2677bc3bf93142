/*
 * Decides whether the program may open its window. Start takes the instance lock before it touches
 * a database, so a second copy stops without opening either file, and then has OpenDatabases open
 * cnMain and cnItems. The caller receives the lock and owns it; a null result means the user has
 * already been told why. CloseDatabases ends what OpenDatabases began.
 */
#include "modStartup.h"

#include "modGlobals.h"

#include "platform/data/ado.h"
#include "platform/data/database.h"
#include "platform/data/errorreport.h"
#include "platform/files/filelock.h"
#include "platform/windows/msgbox.h"
#include "platform/base/vberror.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace dietally {

namespace {
// A file that exists but is no usable database is refused before the window fills.
bool openOne(ado::Connection& cn, const QString& path, const QStringList& tables) {
    try {
        // The check comes before the opening so that a refused file can be reported with its
        // reason.
        const Database::FileProblem problem = Database::Check(path, tables);
        if (problem != Database::FileProblem::None) {
            // Say why, as larderly does: a read-only file is mended differently from a damaged one.
            const QString reason = Database::ProblemText(problem);
            // Thrown inside the try block on purpose: a refused check and a failed Open end in the
            // same handler and the same report.
            throw VbError(-2147467259, reason.isEmpty()
                                           ? QStringLiteral("The database file '%1' cannot be opened.").arg(path)
                                           : QStringLiteral("The database file '%1' cannot be opened: %2.").arg(path, reason));
        }
        cn.Open(ado::JetConnectionString(path));
        return true;
    } catch (const std::exception& e) {
        ErrorReport::ShowNoTopic(errorDescription(e), QStringLiteral("frmMain.Form_Load"));
        return false;
    }
}
}  // namespace

QString DefaultLockPath() {
    QString dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    // Qt gives an empty path when it can determine no runtime folder; the lock then goes into the
    // temporary folder instead of the root.
    if (dir.isEmpty()) dir = QDir::tempPath();
    return dir + QStringLiteral("/dietally.lock");
}

std::unique_ptr<FileLock> TakeInstanceLock(const QString& lockPath, bool* cannotLock) {
    // Cleared first, so a value left in the caller's variable cannot pass for this call's result.
    if (cannotLock) *cannotLock = false;
    // The kernel's lock goes with the copy that held it, even a killed one: a lock file left
    // behind (an empty one among them) never stops a start.
    auto lock = FileLock::Named(lockPath, 0);
    if (lock->held()) return lock;
    if (lock->state() == FileLock::State::Unmade) {
        // Not another copy: what stands where the lock goes, so that the user can clear it.
        if (cannotLock) *cannotLock = true;
        MsgBox(QStringLiteral("dietally cannot start: its lock file %1 could not be made (%2). Remove or rename what "
                              "stands there, then start dietally again.")
                   .arg(QDir::toNativeSeparators(lockPath), lock->reason()),
               vbExclamation, QStringLiteral("Notice"));
        return nullptr;
    }
    MsgBox(QStringLiteral("There is another copy of dietally already running. Please close that session first "
                          "before running another instance."),
           vbExclamation, QStringLiteral("Notice"));
    return nullptr;
}

bool OpenDatabases(const QString& folder) {
    const QString main = folder + QStringLiteral("/Pantrova.mdb");
    if (!QFileInfo::exists(main)) {
        MsgBox(QStringLiteral("The Pantrova database needed to run this program is missing, please select 'OK' the "
                              "close program."),
               vbCritical, QStringLiteral("Missing Database"));
        return false;
    }
    if (!openOne(cnMain(), main, {QStringLiteral("Nutrition"), QStringLiteral("Meal")})) return false;
    // The cached column name may come from a file opened earlier; the next TotalFatColumn call
    // looks in the new one.
    ResetTotalFatColumn();
    const QString items = folder + QStringLiteral("/QPItems.mdb");
    if (!QFileInfo::exists(items)) {
        // Both connections open or neither: each failure after this point closes the main database
        // again.
        cnMain().Close();
        MsgBox(QStringLiteral("The database needed to run this program is missing, please select 'OK' the close "
                              "program."),
               vbCritical, QStringLiteral("Missing Database"));
        return false;
    }
    if (!openOne(cnItems(), items, {QStringLiteral("DailyInfo"), QStringLiteral("ItemData")})) {
        cnMain().Close();
        return false;
    }
    return true;
}

std::unique_ptr<FileLock> Start(const QString& folder, const QString& lockPath, int& exitStatus) {
    exitStatus = 0;
    bool cannotLock = false;
    auto lock = TakeInstanceLock(lockPath, &cannotLock);
    if (!lock) {
        // Only a lock that could not be made counts as a failure; a running copy leaves the status
        // at 0.
        if (cannotLock) exitStatus = 1;
        return nullptr;
    }
    if (!OpenDatabases(folder)) {
        // Returning null here also destroys the lock object, as nothing else owns it.
        exitStatus = 1;
        return nullptr;
    }
    return lock;
}

void CloseDatabases() {
    // The isOpen tests let this run after a failed start or a second time.
    if (cnItems().isOpen()) cnItems().Close();
    if (cnMain().isOpen()) cnMain().Close();
}

}  // namespace dietally
