#pragma once
// frmDelivery, "Delivery Coupons": the restaurant-delivery coupons. New coupons are entered in
// a two-step wizard, collect in the list as "Unsaved" rows and are written by Apply or Save;
// a row keeps its own expiry day, carry-out mark and value kind, and is saved from them.
#include <QDialog>
#include <QString>

class ImageList;
class KeyedList;
class QCheckBox;
class QComboBox;
class DateBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QToolButton;

class frmDelivery : public QDialog {
    Q_OBJECT
public:
    explicit frmDelivery(QWidget* parent = nullptr);
    ~frmDelivery() override;

    // The window after the opening effect, modeless, owned by owner (the main window).
    static frmDelivery* ShowWindow(QWidget* owner = nullptr);

    bool ListChanged = false;
    bool SaveSucceeded = true;
    bool UseExpiration = true;

    QGroupBox* frWizard[2] = {nullptr, nullptr};
    QStackedWidget* steps = nullptr;
    QComboBox* cboType = nullptr;
    QComboBox* cboRestaurant = nullptr;
    QComboBox* cboItem = nullptr;
    QLineEdit* txtValue = nullptr;
    QToolButton* cmdCalculator = nullptr;
    QRadioButton* optValueDiscount = nullptr;
    QRadioButton* optValueActual = nullptr;
    QCheckBox* chkCarryoutOnly = nullptr;
    DateBox* dtpExpiration = nullptr;
    QPushButton* cmdExpiration = nullptr;
    QPushButton* cmdAdd = nullptr;
    KeyedList* lvDeliveryCoupons = nullptr;
    QPushButton* cmdBack = nullptr;
    QPushButton* cmdNext = nullptr;
    QPushButton* cmdHelp = nullptr;
    QPushButton* cmdApply = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdClose = nullptr;
    QMenu* mnuPopup = nullptr;

    void LoadDeliveryCoupons();
    // Writes every "Unsaved" row; a row that fails stays "Unsaved" and the others go on. True
    // when no row is left unsaved.
    bool SaveDeliveryCoupons();
    void cmdAdd_Click();
    void cmdNext_Click();
    void cmdBack_Click();
    void cmdExpiration_Click();
    bool txtValue_Validate();
    void cmdApply_Click();
    void cmdSave_Click();
    void cmdClose_Click();
    void mnuDeleteCoupon_Click();
    void lvDeliveryCoupons_ColumnClick(int column);

protected:
    // Escape and the close box do what Close does: coupons added and not saved are not dropped
    // without a question.
    void reject() override;
    void closeEvent(QCloseEvent* event) override;

private:
    // False when the user keeps the window open to save coupons not saved yet.
    bool dropUnsavedAsked();
    void closeWindow();
    ImageList* ilIcons = nullptr;
    bool m_closing = false;
};
