#pragma once
// frmStationary, "Select Stationary ": the paper recipes are printed on. Nothing reads the
// choice yet: OK has no action and Cancel closes.
#include <QDialog>

class QPushButton;
class QRadioButton;

class frmStationary : public QDialog {
    Q_OBJECT
public:
    explicit frmStationary(QWidget* parent = nullptr);
    ~frmStationary() override;

    QRadioButton* optEightEleven = nullptr;
    QRadioButton* optThreeFive = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;

    void cmdCancel_Click();
};
