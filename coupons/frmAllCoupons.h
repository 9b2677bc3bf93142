#pragma once
// frmAllCoupons, "Current Coupon Database": every coupon in a list view with a toolbar and a
// status bar holding the count and the total worth of the coupons listed. The list narrows to
// one manufacturer, product or store, or to the coupons expiring before a day; a coupon can be
// deleted, a new one entered and the coupon report printed.
#include "platform/base/vb.h"

#include <QDialog>
#include <QString>

class ImageList;
class KeyedList;
class QLabel;
class QMenu;
class QStatusBar;
class QToolBar;
class QToolButton;

class frmAllCoupons : public QDialog {
    Q_OBJECT
public:
    explicit frmAllCoupons(QWidget* parent = nullptr);
    ~frmAllCoupons() override;

    // "View All Coupons": a new window after the opening effect, modeless, owned by owner.
    static frmAllCoupons* ShowWindow(QWidget* owner = nullptr);

    // Fills the list: without a filter every coupon; with one, kind 1 manufacturer, 2 product,
    // 4 store (FilterValue, letter case aside) or 3 the coupons whose date lies before the day
    // FilterValue names ("Never" and texts that are no date are not listed).
    void LoadCoupons(bool filtered, int kind);

    int CouponCount = 0;
    vb::Currency TotalValue = 0;
    QString FilterValue;

    QToolBar* tbMain = nullptr;
    QMenu* mnuFilter = nullptr;
    KeyedList* lvCoupons = nullptr;
    QStatusBar* sbStats = nullptr;
    QLabel* Panel(int index) const;  // 1 count, 2 total

    void tbMain_ButtonClick(const QString& key);
    void tbMain_ButtonMenuClick(const QString& key);
    void lvCoupons_ColumnClick(int column);

private:
    void showCount();
    void showTotal();
    void deleteSelected();
    ImageList* ilIcons = nullptr;
    QLabel* m_panels[2] = {nullptr, nullptr};
};
