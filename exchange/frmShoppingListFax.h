#pragma once
// "Fax Shopping List": a list, a store with its fax number and a fax device; OK prints the list
// on that device. The dialog stays open for further faxes.
#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class frmShoppingListFax : public QDialog {
    Q_OBJECT
public:
    explicit frmShoppingListFax(QWidget* parent = nullptr);
    ~frmShoppingListFax() override;
    static frmShoppingListFax* Open();

    void LoadShoppingLists();
    void LoadStores();
    void LoadFaxDevices();
    void UpdateOKButton();
    bool cboStore_Validate();
    void cmdOK_Click();
    void cmdCancel_Click();
    void cmdHelp_Click();

    QLabel* lblInstructions = nullptr;
    QComboBox* cboShoppingList = nullptr;
    QComboBox* cboStore = nullptr;
    QLineEdit* txtFaxNumber = nullptr;
    QComboBox* cboFaxDevice = nullptr;
    QCheckBox* chkDontGenerateInventory = nullptr;
    QRadioButton* optCategoryOrder = nullptr;
    QRadioButton* optIsleOrder = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;
    QPushButton* cmdHelp = nullptr;

private:
    bool m_completing = false;
};
