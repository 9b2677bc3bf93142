// clipwarden: warns of expired coupons from the notification area.
#include "frmMain.h"
#include "Tray.h"

#include "platform/files/filesizesignal.h"
#include "platform/windows/msgbox.h"
#include "platform/system/toolargs.h"

#include <QApplication>

int main(int argc, char** argv) {
    FileSizeSignal::Ignore();
    QApplication app(argc, argv);
    // The notice takes no arguments; an option it does not know is refused.
    if (const auto screened = ToolArgs::Screen(app.arguments().mid(1), "usage: clipwarden\n"); screened.exitCode)
        return *screened.exitCode;
    QApplication::setQuitOnLastWindowClosed(false);
    MessageBoxService::setApplicationTitle(QStringLiteral("clipwarden"));
    clipwarden::frmMain w(std::make_unique<clipwarden::SystemTray>());
    if (!w.Form_Load()) return 0;
    return app.exec();
}
