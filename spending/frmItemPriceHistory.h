#pragma once
// "Item Price History": every price paid for one product, in date order, as a line. One window
// serves every caller; a second DisplayProduct replaces its chart and heading.
#include <QDialog>
#include <QPointer>

class QChartView;
class QLabel;
class QLineSeries;
class QPushButton;

class frmItemPriceHistory : public QDialog {
    Q_OBJECT
public:
    explicit frmItemPriceHistory(QWidget* parent = nullptr);

    // Finds the first product of exactly that name and manufacturer and charts its priced
    // purchases. True when the window is shown; otherwise a notice says why not.
    static bool DisplayProduct(const QString& productName, const QString& manufacturer);
    // The open window, nullptr when none.
    static frmItemPriceHistory* Instance() { return instance(); }

    QLabel* lblChartHeader = nullptr;
    QChartView* chrPriceHist = nullptr;
    QLineSeries* series = nullptr;
    QPushButton* cmdOK = nullptr;

    void cmdOK_Click();

private:
    static QPointer<frmItemPriceHistory>& instance();
};
