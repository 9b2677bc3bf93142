#pragma once
// "Product Cost": the money spent per item category, for every product or one, over a date
// range or all dates, one bar per category.
#include <QDate>
#include <QDialog>

class QBarSeries;
class QBarSet;
class QBarCategoryAxis;
class QChartView;
class QCheckBox;
class QComboBox;
class DateBox;
class QLabel;
class QPushButton;

class frmProductSpending : public QDialog {
    Q_OBJECT
public:
    explicit frmProductSpending(QWidget* parent = nullptr);
    static frmProductSpending* Open();

    void LoadProducts(const QString& category);
    // Both dates null: all dates.
    void SetChart(const QDate& from, const QDate& to, const QString& category, const QString& product);
    void cmdDisplayChart_Click();
    void cmdOK_Click();
    void cmdHelp_Click();

    QLabel* lblHeading = nullptr;
    QComboBox* cboCategory = nullptr;
    QComboBox* cboProducts = nullptr;
    QCheckBox* chkAllDates = nullptr;
    DateBox* dtpFromDate = nullptr;
    DateBox* dtpToDate = nullptr;
    QPushButton* cmdDisplayChart = nullptr;
    QChartView* mscSpendHistory = nullptr;
    QBarSet* bars = nullptr;
    QBarCategoryAxis* axisCategories = nullptr;
    QPushButton* cmdHelp = nullptr;
    QPushButton* cmdOK = nullptr;

    // The data of the last chart: category names and totals (invalid while nothing was bought).
    QStringList ChartNames;
    QList<QVariant> ChartTotals;

private:
    bool m_completing = false;
};
