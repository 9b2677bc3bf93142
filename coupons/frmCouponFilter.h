#pragma once
// frmCouponFilter, "Coupon Filter": asks for the one value the coupon list narrows itself to:
// a manufacturer, product or store (chosen from the values the coupons hold, or typed), or a
// day before which the listed coupons expire. frmFindCoupons, "Find Recipe Coupons", is the
// coupon list's find dialog, laid out but searching nothing.
#include <QDialog>
#include <QString>

class QCheckBox;
class QComboBox;
class DateBox;
class QLabel;
class QPushButton;
class QRadioButton;

class frmCouponFilter : public QDialog {
    Q_OBJECT
public:
    explicit frmCouponFilter(QWidget* parent = nullptr);
    ~frmCouponFilter() override;

    // The field is "Manufacturer", "Product", "Store" or "Expiration" (any other answers ""
    // and shows nothing). Modal; the value chosen with OK (a day as 'yyyy-MM-dd' for
    // "Expiration"), "" when the dialog was closed any other way.
    static QString GetFilterData(const QString& field);
    // The field's distinct values in the coupons, in the order first met, letter case aside.
    static QStringList FilterValues(const QString& field);

    QLabel* Label1 = nullptr;
    QComboBox* cboReduceTable = nullptr;
    DateBox* dtpExpiration = nullptr;
    QLabel* lblInstructions = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;
    QPushButton* cmdHelp = nullptr;

    QString FilterResult;
    bool Completing = false;

    void cboReduceTable_Change();
    void cmdOK_Click();
    void cmdCancel_Click();

private:
    void LoadFilterData(const QString& field);
    bool m_dateField = false;
};

class frmFindCoupons : public QDialog {
    Q_OBJECT
public:
    explicit frmFindCoupons(QWidget* parent = nullptr);

    QComboBox* cboSearch = nullptr;
    QRadioButton* optCurrentCategories = nullptr;
    QRadioButton* optCurrentRecipes = nullptr;
    QComboBox* cboSearchDirection = nullptr;
    QCheckBox* chkMatch = nullptr;
    QPushButton* cmdFindNext = nullptr;
    QPushButton* cmdCancel = nullptr;
    QPushButton* cmdHelp = nullptr;
};
