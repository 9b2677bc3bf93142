#include "Mstartup.h"
#include "platform/msgbox.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Pantrova"));
    QCoreApplication::setApplicationName(QStringLiteral("Pantrova"));
    MessageBoxService::setApplicationTitle(QStringLiteral("Pantrova Import"));
    return Mstartup::Main(app.arguments().mid(1));
}
