// dietally: the diet-points diary.
#include "frmMain.h"
#include "modStartup.h"

#include "platform/msgbox.h"
#include "platform/programfolder.h"

#include <QApplication>
#include <QLockFile>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    MessageBoxService::setApplicationTitle(QStringLiteral("dietally"));
    auto lock = dietally::TakeInstanceLock(dietally::DefaultLockPath());
    if (!lock) return 0;
    if (!dietally::OpenDatabases(ProgramFolder())) return 0;
    int rc = 0;
    {
        dietally::frmMain w;
        w.show();
        w.Form_Load();
        rc = app.exec();
    }
    dietally::CloseDatabases();
    return rc;
}
