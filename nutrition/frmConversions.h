#pragma once
// frmConversions, "Conversion Chart": the table of conversion factors as a square chart whose
// header row and column are the measures. Values are typed in place (the mirror cell takes the
// reciprocal), measures are added, and Save rewrites the table.
#include "nutrition/modConversionChart.h"

#include <QMainWindow>

class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QTableWidget;

class frmConversions : public QMainWindow {
    Q_OBJECT
public:
    explicit frmConversions(QWidget* parent = nullptr);

    // Opens the chart, modeless and owned by the main window, with the opening effect.
    static frmConversions* ShowChart();

    const ConversionChart& chart() const { return m_chart; }
    int TotalCells() const { return m_chart.TotalCells(); }
    int FilledCells() const { return m_chart.FilledCells(); }

    QTableWidget* flxConversionChart = nullptr;
    QLineEdit* txtField = nullptr;
    QLabel* sbStatusPanel1 = nullptr;
    QLabel* sbStatusPanel2 = nullptr;
    QAction* mnuSaveGrid = nullptr;
    QAction* mnuToolbox = nullptr;
    QAction* mnuExit = nullptr;
    QAction* mnuAddConversion = nullptr;
    QAction* mnuHideConversion = nullptr;
    QAction* mnuShowAllCells = nullptr;
    QMenu* mnuPopupEdit = nullptr;
    QAction* mnuPOPEditValue = nullptr;

    void LoadConversionChart();
    void ShowCellCounts();
    void AddMeasurement();
    void mnuSaveGrid_Click();
    void mnuPOPEditValue_Click();
    // The in-place editor's commit (the release of Enter).
    void txtField_Commit();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void Render();
    void ShowCellReading();

    ConversionChart m_chart;
    int m_editRow = -1;
    int m_editColumn = -1;
};
