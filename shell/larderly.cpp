#include "larderly.h"

#include "frmMain.h"
#include "platform/heappages.h"
#include "platform/msgbox.h"

#include <QApplication>
#include <cstdio>

namespace larderly {

int run(int argc, char** argv) {
    HeapPages::PreferLargePages();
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
        const int status = main->ExitStatus();
        delete main;
        return status;
    }
    main->show();

    // With PANTROVA_STARTUP_REPORT set (the start-up benchmark runs the program so), the program
    // prints how long each start-up step took once the filled window is drawn, and ends.
    if (qEnvironmentVariableIsSet("PANTROVA_STARTUP_REPORT")) {
        main->grab();
        QApplication::processEvents();
        for (const auto& step : frmMain::StartupStepTimes())
            std::printf("step\t%s\t%lld\n", qPrintable(step.first), static_cast<long long>(step.second));
        std::printf("ready\n");
        std::fflush(stdout);
        main->close();
        return 0;
    }
    return app.exec();
}

}  // namespace larderly
