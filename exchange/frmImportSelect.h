#pragma once
// "Import File": the choice between shared data from the web site and a local source, with the
// records to import. Only closing and help act yet; nothing opens the dialog.
#include <QDialog>

class ImageList;
class KeyedList;
class QLabel;
class QPushButton;
class QRadioButton;
class QStatusBar;

class frmImportSelect : public QDialog {
    Q_OBJECT
public:
    explicit frmImportSelect(QWidget* parent = nullptr);

    void ImportFileType(int fileType) { m_fileType = fileType; }
    int FileType() const { return m_fileType; }
    void cmdClose_Click();
    void cmdHelp_Click();

    QLabel* lblHeading = nullptr;
    QLabel* lblInstructions = nullptr;
    QRadioButton* optWebImport = nullptr;
    QRadioButton* optImportLocally = nullptr;
    QPushButton* cmdGetData = nullptr;
    KeyedList* lvRecords = nullptr;
    ImageList* imlIcons = nullptr;
    QStatusBar* sbStatus = nullptr;
    QPushButton* cmdImport = nullptr;
    QPushButton* cmdClose = nullptr;
    QPushButton* cmdHelp = nullptr;

private:
    int m_fileType = 0;
};
