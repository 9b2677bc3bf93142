#pragma once
// frmProductDetail, "Product Detail": one product's fields to edit, with the lowest and highest
// price paid for it (and where) and whether a coupon matches it. OK saves into that product's
// row only the fields the user changed; a field changed elsewhere meanwhile is kept, or asked
// about when the user changed it too. A save that is not made keeps the window open as typed.
#include "core/LoadedRecord.h"

#include <QDialog>
#include <QVariantMap>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class frmProductDetail : public QDialog {
    Q_OBJECT
public:
    explicit frmProductDetail(QWidget* parent = nullptr);
    ~frmProductDetail() override;

    // Fills the window for the product with that ID and shows it; nothing when there is none.
    // Returns the window shown (the one window, created on first use), or nullptr.
    static frmProductDetail* DisplayProduct(qint64 productId);

    QLabel* lblProductName = nullptr;
    QLabel* lblInstructions = nullptr;
    QLineEdit* txtProductName = nullptr;
    QComboBox* cboManufacturers = nullptr;
    QComboBox* cboSize = nullptr;
    QComboBox* cboCategory = nullptr;
    QLineEdit* txtCost = nullptr;
    QCheckBox* chkLookoutItem = nullptr;
    QLabel* lblBestPrice = nullptr;
    QLabel* lblBestPriceStore = nullptr;
    QLabel* lblWorstPrice = nullptr;
    QLabel* lblWorstPriceStore = nullptr;
    QLabel* lblCouponInfo = nullptr;
    QPushButton* cmdOK = nullptr;

    QString BestPriceStore, WorstPriceStore;

    void cmdOK_Click();

private:
    bool Fill(qint64 productId);
    double GetBestPrice(qint64 productId);
    double GetWorstPrice(qint64 productId);
    QString GetCoupons(qint64 productId);
    // The fields as the window would store them now (the boxes read, "Any" for no manufacturer).
    QVariantMap windowValues() const;

    qint64 m_productId = -1;
    LoadedRecord m_product;
    QVariantMap m_shown;  // windowValues() as the product was shown
};
