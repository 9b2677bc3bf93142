#pragma once
// frmPurge, "Purge Expired Coupons": starts the purge of expired coupons by hand (Purge), or
// goes to the pick list to choose the coupons to delete (Select).
#include <QDialog>

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;

class frmPurge : public QDialog {
    Q_OBJECT
public:
    explicit frmPurge(QWidget* parent = nullptr);
    ~frmPurge() override;

    // Shown modeless, owned by owner (the main window); with effect after the opening effect
    // (the menu commands), without it at the end of start-up.
    static frmPurge* ShowWindow(QWidget* owner, bool effect = false);
    // The dialog while it is shown, or nullptr.
    static frmPurge* OpenInstance();

    QGroupBox* Frame1 = nullptr;
    QLabel* lblIntructions = nullptr;
    QCheckBox* chkPrintList = nullptr;
    QPushButton* cmdPurge = nullptr;
    QPushButton* cmdSelect = nullptr;
    QPushButton* cmdCancel = nullptr;

    void cmdPurge_Click();
    void cmdSelect_Click();
    void cmdCancel_Click();

protected:
    // Esc answers as the Cancel (Close) button.
    void keyPressEvent(QKeyEvent* event) override;
};
