// dietally: the diet-points diary.
#include "frmMain.h"
#include "modStartup.h"

#include "platform/files/filelock.h"
#include "platform/files/filesizesignal.h"
#include "platform/windows/msgbox.h"
#include "platform/data/programfolder.h"
#include "platform/system/toolargs.h"

#include <QApplication>

// Starts the diary, runs its main window and returns the exit code. Start supplies the lock, or
// the exit code in rc when there is none. The window's inner block destroys it before
// CloseDatabases runs, while the lock is held until main returns.
int main(int argc, char** argv) {
    FileSizeSignal::Ignore();
    QApplication app(argc, argv);
    // The diary takes no arguments; an option it does not know is refused.
    if (const auto screened = ToolArgs::Screen(app.arguments().mid(1), "usage: dietally\n"); screened.exitCode)
        return *screened.exitCode;
    MessageBoxService::setApplicationTitle(QStringLiteral("dietally"));
    int rc = 0;
    auto lock = dietally::Start(ProgramFolder(), dietally::DefaultLockPath(), rc);
    if (!lock) return rc;
    {
        dietally::frmMain w;
        w.show();
        w.Form_Load();
        rc = app.exec();
    }
    dietally::CloseDatabases();
    return rc;
}
