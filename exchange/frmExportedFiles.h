#pragma once
// "Exported File List": the suite's export files in a folder, with commands to open, delete,
// rename, move, mail them and see their properties, a choice of folder, and the hand-over to
// the handheld organiser.
#include <QDialog>
#include <functional>

class ImageList;
class KeyedList;
class ListItem;
class QAction;
class QComboBox;
class QLabel;
class QMenu;
class QPushButton;

class frmExportedFiles : public QDialog {
    Q_OBJECT
public:
    explicit frmExportedFiles(QWidget* parent = nullptr);
    static frmExportedFiles* Open();

    // The handheld installer's RunInstaller; replaceable so that tests can see it called.
    static std::function<QString()>& Installer();

    void RefreshFileList();
    QString ShownFolder() const { return m_folder; }
    void cmdDirectory_Click();
    void cmdPDAExport_Click();
    void cmdOK_Click();
    void cmdHelp_Click();
    void mnuOpen_Click();
    void mnuDelete_Click();
    void mnuRename_Click();
    void mnuMoveFile_Click();
    void mnuEmailFile_Click();
    void mnuProperties_Click();

    QLabel* lblInstructions = nullptr;
    KeyedList* lvExportList = nullptr;
    ImageList* ilIcons = nullptr;
    QComboBox* cboExportDirectory = nullptr;
    QPushButton* cmdDirectory = nullptr;
    QPushButton* cmdPDAExport = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdHelp = nullptr;
    QMenu* mnuPopup = nullptr;
    QAction* mnuOpen = nullptr;
    QAction* mnuDelete = nullptr;
    QAction* mnuRename = nullptr;
    QAction* mnuMoveFile = nullptr;
    QAction* mnuEmailFile = nullptr;
    QAction* mnuProperties = nullptr;

private:
    void showFolder(const QString& folder);
    QString selectedPath() const;

    QString m_folder;  // the folder the list shows
};
