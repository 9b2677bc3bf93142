#pragma once
// frmProductNew, "New Product Entry": one new product after another, each Add writing the
// product row and, as needed, its manufacturer, a store and a price row. The window stays open
// with its fields cleared after each Add.
#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

class frmProductNew : public QDialog {
    Q_OBJECT
public:
    explicit frmProductNew(QWidget* parent = nullptr);
    ~frmProductNew() override;

    // Opens a new entry window with the opening effect, modeless, owned by the given window.
    static frmProductNew* ShowWindow(QWidget* owner);

    QLabel* Label1 = nullptr;
    QLineEdit* txtProduct = nullptr;
    QComboBox* cboManufacturer = nullptr;
    QComboBox* cboCategory = nullptr;
    QLineEdit* txtSize = nullptr;
    QComboBox* cboStore = nullptr;
    QLineEdit* txtCost = nullptr;
    QToolButton* cmdCalculator = nullptr;
    QCheckBox* chkLookout = nullptr;
    QCheckBox* chkCreateInventory = nullptr;
    QCheckBox* chkIsFoodItem = nullptr;
    QCheckBox* chkAddIsleInformation = nullptr;
    QCheckBox* chkGetItemBarcode = nullptr;
    QPushButton* cmdAddProduct = nullptr;
    QPushButton* cmdCancel = nullptr;
    QPushButton* cmdHelp = nullptr;

    QString ItemBarcode;
    // True while a combo box's text is being completed; its click handler waits meanwhile.
    bool AutoCompleting = false;

    // ---- handlers
    void combo_Change(QComboBox* box);
    void EnableAddButton();
    bool cboManufacturer_Validate();
    bool cboStore_Validate();
    // False keeps the focus in the cost box.
    bool txtCost_Validate();
    void chkGetItemBarcode_Click();
    void cmdAddProduct_Click();
    void cmdCalculator_Click();
    void cmdCancel_Click();
    void cmdHelp_Click();

private:
    void Form_Load();
    bool storeChosen() const;
    void FindManufacturerByUPC();
};
