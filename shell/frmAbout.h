#pragma once
// The About window: product name and version, and a button that starts this system's
// system-information tool.
#include <QDialog>
#include <QStringList>

class QLabel;
class QPushButton;

class frmAbout : public QDialog {
    Q_OBJECT
public:
    explicit frmAbout(QWidget* parent = nullptr);

    // " 1. 0. 0": each number with the blank a sign would take, joined by full stops.
    static QString VersionText(int major, int minor, int revision);
    // The system-information tool this system has: its program and arguments, or an empty
    // list when none is installed.
    static QStringList SystemInformationTool();
    // Starts the tool; shows "System Information Is Unavailable At This Time" when there is
    // none or it cannot be started. The About window stays open.
    static void OpenSystemInformation();

    QLabel* lblVersion = nullptr;
    QPushButton* cmdSysInfo = nullptr;
    QPushButton* cmdOK = nullptr;
};
