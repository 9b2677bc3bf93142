#pragma once
// frmRecipeCouponSearch, "Cross Recipes and Coupons": which recipes to cross with the coupons
// (all, or the favourites, optionally only those used more than a count) and an expiry limit
// for the coupons. Search runs the results window's search.
#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

class frmRecipeCouponSearch : public QDialog {
    Q_OBJECT
public:
    explicit frmRecipeCouponSearch(QWidget* parent = nullptr);
    ~frmRecipeCouponSearch() override;

    // The window after the opening effect, modeless, owned by owner (the main window).
    static frmRecipeCouponSearch* ShowWindow(QWidget* owner = nullptr);

    QRadioButton* optSearchAllCoupons = nullptr;
    QCheckBox* chkLimitCouponSearch = nullptr;
    QLineEdit* txtCouponExpireDays = nullptr;
    QRadioButton* optSearchAllRecipes = nullptr;
    QRadioButton* optSearchFavoriteRecipes = nullptr;
    QCheckBox* chkLimitUseCount = nullptr;
    QLineEdit* txtMinUseCount = nullptr;
    QPushButton* cmdSearch = nullptr;
    QPushButton* cmdCancel = nullptr;
    QPushButton* cmdHelp = nullptr;

    // False keeps the focus in the box after its message.
    bool txtCouponExpireDays_Validate();
    bool txtMinUseCount_Validate();
    void cmdSearch_Click();
    void cmdCancel_Click();
};
