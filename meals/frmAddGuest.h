#pragma once
// "Add Guest": enters a guest with an e-mail address and a comment.
#include "ui/ClsEditText.h"

#include <QDialog>
#include <QString>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolBar;

class frmAddGuest : public QDialog {
    Q_OBJECT
public:
    explicit frmAddGuest(QWidget* parent = nullptr);

    // The name of the guest saved by this opening; "" when none was saved.
    static QString AddNewGuest();

    static constexpr const char* Placeholder = "<Enter>";

    QLineEdit* txtGuestName = nullptr;
    QLineEdit* txtGuestEmail = nullptr;
    QPlainTextEdit* txtComments = nullptr;
    QToolBar* tbMain = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;

    void UpdateOK();
    // The check run when the focus leaves the e-mail box; false keeps the focus there.
    bool txtGuestEmail_Validate();
    void cmdOK_Click();
    void cmdCancel_Click();
    void tbMain_ButtonClick(const QString& key);
    void UpdateEditButtons();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    static QString& result();
    ClsEditText m_edit;
};
