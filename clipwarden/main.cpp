// clipwarden: warns of expired coupons from the notification area.
#include "frmMain.h"
#include "Tray.h"

#include "platform/msgbox.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    MessageBoxService::setApplicationTitle(QStringLiteral("clipwarden"));
    clipwarden::frmMain w(std::make_unique<clipwarden::SystemTray>());
    if (!w.Form_Load()) return 0;
    return app.exec();
}
