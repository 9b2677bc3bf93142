#pragma once
// frmCouponQuickView, "Coupon": one coupon shown read-only, field by field, with a mark beside
// "Yes" or "No" for whether it can be doubled.
#include <QDialog>

class QLabel;
class QPushButton;

class frmCouponQuickView : public QDialog {
    Q_OBJECT
public:
    explicit frmCouponQuickView(QWidget* parent = nullptr);
    ~frmCouponQuickView() override;

    // A new view of the coupon, after the opening effect, modeless, owned by the main window.
    static frmCouponQuickView* ShowCoupon(qint64 couponId);

    // Fills the view from the coupon with that ID; both marks are cleared first. An ID no row
    // has leaves the placeholders.
    void SetCoupon(qint64 couponId);

    QLabel* lblCouponItem = nullptr;
    QLabel* lblManufacturerName = nullptr;
    QLabel* lblItemSize = nullptr;
    QLabel* lblItemQuantity = nullptr;
    QLabel* lblItemValue = nullptr;
    QLabel* lblItemExpiration = nullptr;
    QLabel* lblItemCategory = nullptr;
    QLabel* lblItemStore = nullptr;
    QLabel* lblComments = nullptr;
    QLabel* imYes = nullptr;
    QLabel* imNo = nullptr;
    QPushButton* cmdClose = nullptr;

    void cmdClose_Click();
};
