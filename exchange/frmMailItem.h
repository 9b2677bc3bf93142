#pragma once
// "Send Item": recipients, a subject and files to attach, handed to the desktop's mail client
// on OK. The recipient box offers the addresses of the address book; Add puts a new one there.
#include <QDialog>
#include <QStringList>

class ImageList;
class KeyedList;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class frmMailItem : public QDialog {
    Q_OBJECT
public:
    explicit frmMailItem(QWidget* parent = nullptr);
    ~frmMailItem() override;

    // The one shared window, created on first use.
    static frmMailItem* Instance();
    // Makes the store-map export's mail question open this window with the written file.
    static void Install();

    void ActiveDirectory(const QString& folder) { m_activeDirectory = folder; }
    void FileRecipient(const QString& recipient) { m_fileRecipient = recipient; }
    // The files to attach: listed with size and date; the directory box and Add are disabled.
    void SendFileNames(const QStringList& files);
    // Shows the dialog modally; True when the mail went to the mail client.
    bool SendFile();

    void LoadRecipients();
    void ListFiles();
    void cboRecipient_Change();
    void cmdAdd_Click();
    void cmdOK_Click();
    void cmdCancel_Click();
    void cmdHelp_Click();
    void lvFiles_DblClick();

    QLabel* lblInstructions = nullptr;
    QComboBox* cboRecipient = nullptr;
    QPushButton* cmdAdd = nullptr;
    QLineEdit* txtSubject = nullptr;
    QComboBox* cboDirectory = nullptr;
    QPushButton* cmdDirectory = nullptr;
    KeyedList* lvFiles = nullptr;
    ImageList* ilIcons = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;
    QPushButton* cmdHelp = nullptr;

private:
    QStringList m_files;
    QString m_activeDirectory, m_fileRecipient;
    bool m_namesGiven = false;
    static bool& lastSent();
    bool m_completing = false;
};
