#pragma once
// frmPurgeSelect, "Select Coupon(s) ...": the modal pick list of coupons with a check box on
// each row. Mode 1 deletes the ticked coupons (through the purge), mode 2 loads the ticked
// coupons that expire within some days for the shopping list, mode 3 lists for an undo that
// answers it is coming soon, mode 4 answers "Coming Soon".
#include <QDialog>
#include <QString>

class ImageList;
class KeyedList;
class QCheckBox;
class QLabel;
class QPushButton;

class frmPurgeSelect : public QDialog {
    Q_OBJECT
public:
    explicit frmPurgeSelect(QWidget* parent = nullptr);
    ~frmPurgeSelect() override;

    // Opens the pick list in a mode and returns, when it closes, the IDs loaded in mode 2 (each
    // followed by "||"), otherwise "". Modes other than 1-4 return "" and show nothing.
    static QString DisplayCoupons(int mode, int days);

    QLabel* lblInstructions = nullptr;
    KeyedList* lvPurgeCoupons = nullptr;
    QCheckBox* chkPrintPurgedCouponList = nullptr;
    QPushButton* cmdAction = nullptr;
    QPushButton* cmdClose = nullptr;
    QPushButton* cmdHelp = nullptr;

    QString SelectedIDs;
    int ListMode = 0;

    // Fills the list: with days, the coupons that expire before now plus the days.
    void CouponListAll(int days, bool undo);
    void cmdAction_Click();
    void cmdClose_Click();
    void lvPurgeCoupons_ColumnClick(int column);

    // The window open while DisplayCoupons runs (tests and the purge dialog reach it).
    static frmPurgeSelect* OpenInstance();

private:
    void DeleteCoupons();
    void AddCheckedCoupons();
    ImageList* ilIcons = nullptr;
};
