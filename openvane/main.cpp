/*
 * Prepares the Qt application and screens the command line, then hands the remaining arguments to
 * the import, whose status becomes the program's.
 */
#include "Mstartup.h"
#include "platform/files/filesizesignal.h"
#include "platform/windows/msgbox.h"
#include "platform/system/toolargs.h"

#include <QApplication>

int main(int argc, char** argv) {
    FileSizeSignal::Ignore();
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Pantrova"));
    QCoreApplication::setApplicationName(QStringLiteral("Pantrova"));
    MessageBoxService::setApplicationTitle(QStringLiteral("Pantrova Import"));
    // The program's own name is dropped, so Main finds the file-type word first.
    const ToolArgs::Screened screened = ToolArgs::Screen(app.arguments().mid(1), Mstartup::Usage);
    if (screened.exitCode) return *screened.exitCode;
    return Mstartup::Main(screened.args);
}
