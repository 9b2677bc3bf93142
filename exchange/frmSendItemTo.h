#pragma once
// "Send To": picks or takes one recipient. The addresses of the address book are offered, each
// once whatever its letter case.
#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;

class frmSendItemTo : public QDialog {
    Q_OBJECT
public:
    explicit frmSendItemTo(QWidget* parent = nullptr);
    ~frmSendItemTo() override;

    // Shows the picker modally; the recipient chosen, "" after Cancel.
    static QString GetMailRecipients();
    static QString LastAnswer() { return answer(); }

    void cmdSend_Click();
    void cmdCancel_Click();
    void cmdHelp_Click();

    QComboBox* cboRecipient = nullptr;
    QLabel* lblInformation = nullptr;
    QPushButton* cmdSend = nullptr;
    QPushButton* cmdCancel = nullptr;
    QPushButton* cmdHelp = nullptr;

private:
    static QString& answer();
    bool m_completing = false;
};
