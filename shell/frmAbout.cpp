/*
 * Lays out the About window and starts a system-information program from its System button. The
 * button calls OpenSystemInformation, which asks SystemInformationTool for a command line and
 * launches it, or shows a message box if there is none or the launch fails. These helpers are
 * static and touch no widget of the window, so they also work without one.
 */
#include "frmAbout.h"

#include "ui/modIcons.h"
#include "platform/windows/msgbox.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QVBoxLayout>

namespace {
// Puts a blank where a minus sign would stand: 3 becomes " 3", while -1 stays "-1". The underscore
// is needed because signed is a C++ keyword.
QString signed_(int n) { return n < 0 ? QString::number(n) : QStringLiteral(" ") + QString::number(n); }

// System-information tools of Linux desktops, in the order they are looked for.
struct Tool {
    const char* program;
    // Null when the program is started without an argument.
    const char* argument;
};
// The order is the preference: the first program found is the only one tried, even if it then
// fails to start.
const Tool kTools[] = {
    {"hardinfo", nullptr},           {"kinfocenter", nullptr},         {"gnome-control-center", "info-overview"},
    {"xfce4-about", nullptr},        {"lshw-gtk", nullptr},            {"gnome-system-monitor", nullptr},
};
}  // namespace

QString frmAbout::VersionText(int major, int minor, int revision) {
    return signed_(major) + QLatin1Char('.') + signed_(minor) + QLatin1Char('.') + signed_(revision);
}

QStringList frmAbout::SystemInformationTool() {
    for (const Tool& t : kTools) {
        // Searches the PATH and returns an absolute path, or an empty string when the program is
        // not found.
        const QString path = QStandardPaths::findExecutable(QString::fromLatin1(t.program));
        if (path.isEmpty()) continue;
        QStringList command{path};
        if (t.argument) command << QString::fromLatin1(t.argument);
        return command;
    }
    return {};
}

void frmAbout::OpenSystemInformation() {
    const QStringList command = SystemInformationTool();
    // The emptiness test must come first, because first() needs an element. mid(1) is the argument
    // list, empty for a tool without one. Started detached, the tool keeps running after this
    // program ends.
    if (!command.isEmpty() && QProcess::startDetached(command.first(), command.mid(1))) return;
    MsgBox(QStringLiteral("System Information Is Unavailable At This Time"), vbOKOnly);
}

frmAbout::frmAbout(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(QStringLiteral("About MyApp"));

    auto* picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("picIcon"));
    picture->setPixmap(modIcons::Picture(QStringLiteral("Cookbook")).pixmap(32, 32));
    picture->setAlignment(Qt::AlignTop | Qt::AlignHCenter);

    auto* title = new QLabel(QStringLiteral("Pantrova"), this);
    title->setObjectName(QStringLiteral("lblTitle"));
    QFont titleFont = title->font();
    titleFont.setBold(true);
    // Scales the widget's own font instead of fixing a size: from 10 points the title becomes 18.
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.8);
    title->setFont(titleFont);

    auto* versionCaption = new QLabel(QStringLiteral("Version:"), this);
    versionCaption->setObjectName(QStringLiteral("lblVersionCaption"));
    lblVersion = new QLabel(this);
    lblVersion->setObjectName(QStringLiteral("lblVersion"));
    // The main window's title uses the same three version constants, but formats them without the
    // blanks.
    lblVersion->setText(VersionText(PANTROVA_VERSION_MAJOR, PANTROVA_VERSION_MINOR, PANTROVA_VERSION_PATCH));

    auto* description = new QLabel(
        QStringLiteral("Recipes, cookbooks, meal plans, shopping lists, coupons and nutrition for the household."),
        this);
    description->setObjectName(QStringLiteral("lblDescription"));
    description->setWordWrap(true);

    auto* line = new QFrame(this);
    line->setObjectName(QStringLiteral("Line1"));
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);

    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setToolTip(QStringLiteral("Click to close"));
    // Lets the Enter key press OK.
    cmdOK->setDefault(true);
    cmdSysInfo = new QPushButton(QStringLiteral("System"), this);
    cmdSysInfo->setObjectName(QStringLiteral("cmdSysInfo"));
    cmdSysInfo->setToolTip(QStringLiteral("Click for System information"));

    // Created without a parent because it is nested: addLayout below hands it to the main layout,
    // the one installed on the dialog.
    auto* grid = new QGridLayout;
    grid->addWidget(picture, 0, 0, 3, 1);
    grid->addWidget(title, 0, 1, 1, 2);
    grid->addWidget(versionCaption, 1, 1);
    grid->addWidget(lblVersion, 1, 2);
    grid->addWidget(description, 2, 1, 1, 2);
    // Spare width goes to the version number's column, so the icon and the caption stay narrow.
    grid->setColumnStretch(2, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdSysInfo);
    auto* main = new QVBoxLayout(this);
    main->addLayout(grid);
    // Takes the spare height, which keeps the line and the buttons at the bottom edge.
    main->addStretch(1);
    main->addWidget(line);
    main->addLayout(buttons);

    connect(cmdOK, &QPushButton::clicked, this, &QDialog::close);
    // The lambda drops the signal's checked argument and needs no capture, since the function is
    // static.
    connect(cmdSysInfo, &QPushButton::clicked, this, [] { OpenSystemInformation(); });
    resize(420, 220);
}
