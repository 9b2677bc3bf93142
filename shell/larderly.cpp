#include "larderly.h"

#include "frmMain.h"
#include "platform/msgbox.h"

#include <QApplication>

namespace larderly {

int run(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Pantrova"));
    QApplication::setOrganizationName(QStringLiteral("Pantrova"));
    MessageBoxService::setApplicationTitle(QStringLiteral("Pantrova"));

    // The whole command-line text: the arguments joined by single blanks.
    QStringList args = app.arguments();
    args.removeFirst();
    const QString commandLine = args.join(QLatin1Char(' '));

    auto* main = new frmMain();
    main->setAttribute(Qt::WA_DeleteOnClose);
    if (!main->Form_Load(commandLine)) {
        delete main;
        return 0;
    }
    main->show();
    return app.exec();
}

}  // namespace larderly
