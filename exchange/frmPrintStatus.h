#pragma once
// frmPrintStatus: the small "Printing" window that the cookbook printout shows while it
// prints. Cancel only closes the window; the printing routine decides what that means.
#include <QDialog>

class QLabel;
class QPushButton;

class frmPrintStatus : public QDialog {
    Q_OBJECT
public:
    explicit frmPrintStatus(QWidget* parent = nullptr);

    QLabel* imgPrinter = nullptr;
    QLabel* lblPrinter = nullptr;
    QLabel* lblPrintPages = nullptr;
    QPushButton* cmdCancel = nullptr;

private slots:
    void cmdCancel_Click();
};
