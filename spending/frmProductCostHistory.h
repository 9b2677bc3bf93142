#pragma once
// "Cost History": what the household paid over time. The purchases narrowed by manufacturer,
// product, store and dates are charted by date, a series per price level ("Cost History" tab); the
// "Current Data" tab sums up one product (bar code, purchase dates, last purchase, best and
// worst price). The chart can be saved as a bitmap and printed.
#include "modCostHistory.h"

#include <QDialog>

class QAction;
class QChartView;
class QCheckBox;
class QComboBox;
class QDateTimeAxis;
class DateBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStatusBar;
class QTabWidget;
class QToolBar;
class QValueAxis;

class frmProductCostHistory : public QDialog {
    Q_OBJECT
public:
    explicit frmProductCostHistory(QWidget* parent = nullptr);
    static frmProductCostHistory* Open();

    void LoadStores();
    void LoadManufacturers();
    void LoadProducts(const QString& manufacturer);
    void InitChart();
    void ValidateSelection();
    bool ProductExists(const QString& product);
    void ShowCurrentData();
    void DisplayCostHistory(const QString& product);
    void SaveChart();
    void cmdDoGraph_Click();
    void cmdPrint_Click();
    void cmdHelp_Click();
    void cmdClose_Click();
    bool cboManufacturer_Validate();

    // The grid of the last chart.
    const modCostHistory::PriceGrid& ChartGrid() const { return m_grid; }
    QString StatusText() const;

    QLabel* lblInstructions = nullptr;
    QComboBox* cboManufacturer = nullptr;
    QComboBox* cboItem = nullptr;
    QComboBox* cboStore = nullptr;
    QCheckBox* chkAllDates = nullptr;
    DateBox* dtpFromDate = nullptr;
    DateBox* dtpToDate = nullptr;
    QPushButton* cmdDoGraph = nullptr;
    QTabWidget* sstData = nullptr;
    QChartView* chrHistory = nullptr;
    QDateTimeAxis* axisDates = nullptr;  // purchase dates, each week at its first day
    QValueAxis* axisCost = nullptr;
    QLabel* lblProductName = nullptr;
    QLabel* lblManufacturer = nullptr;
    QLabel* lblLastPurchaseDate = nullptr;
    QLabel* lblBestPrice = nullptr;
    QLabel* lblWorstPrince = nullptr;
    QLineEdit* txtPurchasedDates = nullptr;
    QLabel* lblTimesPurchased = nullptr;
    QLabel* picBarcode = nullptr;
    QToolBar* tbMain = nullptr;
    QAction* tbLineChart = nullptr;
    QAction* tbPieChart = nullptr;
    QAction* tbBarChart = nullptr;
    QAction* tbSaveChart = nullptr;
    QStatusBar* sbStatus = nullptr;
    QPushButton* cmdPrint = nullptr;
    QPushButton* cmdHelp = nullptr;
    QPushButton* cmdClose = nullptr;

private:
    void setStatus(const QString& text);
    void drawGrid();
    void fitCostAxis();

    QString m_lastManufacturer;
    modCostHistory::PriceGrid m_grid;
    double m_costTop = 1.0;  // the highest price charted, with room above
    bool m_completing = false;
};
