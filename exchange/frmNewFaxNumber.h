#pragma once
// "Add Fax Number": records a store's fax number, adding the store (with no aisles) when it is
// not there yet.
#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class frmNewFaxNumber : public QDialog {
    Q_OBJECT
public:
    explicit frmNewFaxNumber(QWidget* parent = nullptr);
    ~frmNewFaxNumber() override;

    // The store preset in the name box when the dialog loads.
    void DefaultStore(const QString& store);
    // Shows the dialog modally, owned by the main window.
    void ShowModal();

    void UpdateOKButton();
    bool txtFaxNumber_Validate();
    void cmdOK_Click();
    void cmdCancel_Click();

    QLabel* lblInstructions = nullptr;
    QComboBox* cboStoreName = nullptr;
    QLineEdit* txtFaxNumber = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;

private:
    bool m_completing = false;
};
