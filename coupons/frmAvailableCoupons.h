#pragma once
// frmAvailableCoupons, "Possible Coupons": the coupons of one product, or the coupons whose
// product contains a word of a recipe's ingredients. Rows accumulate while the window stays
// open; a row opens its coupon in the quick view.
#include <QDialog>
#include <QString>

class ImageList;
class KeyedList;
class QMenu;
class QPushButton;

class frmAvailableCoupons : public QDialog {
    Q_OBJECT
public:
    explicit frmAvailableCoupons(QWidget* parent = nullptr);
    ~frmAvailableCoupons() override;

    // The loaded window (made on first use, hidden until something is found), or the open one.
    static frmAvailableCoupons* Instance();
    static frmAvailableCoupons* OpenInstance();

    // Lists the coupons of that manufacturer and product; shows the window (modeless, owned by
    // the main window) and answers True when there was at least one.
    static bool GetProductCoupons(const QString& manufacturer, const QString& product);
    // Lists, for each word (two letters or more) of each ingredient's item, the first coupon
    // whose product contains it; shows the window and answers True when a row was added.
    static bool GetRecipeCoupons(QWidget* owner, const QString& recipe);

    KeyedList* lvAvailableCoupons = nullptr;
    QPushButton* cmdClose = nullptr;
    QPushButton* cmdHelp = nullptr;
    QMenu* mnuPopupCoupons = nullptr;

    void mnuDisplayCoupon_Click();
    void lvAvailableCoupons_ColumnClick(int column);
    void cmdClose_Click();

private:
    void addRow(const QString& item, const QString& coupon, qint64 id, const QString& manufacturer, const QString& size,
                const QString& value, const QString& expiration, const QString& store);
    ImageList* ilIcons = nullptr;
};
