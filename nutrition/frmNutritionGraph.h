#pragma once
// frmNutritionGraph, "Nutrition Comparasion": the nutrient values of the items marked in the
// nutrient table browser, drawn side by side as grouped bars, one set per nutrient.
#include <QString>
#include <QVector>
#include <QWidget>
#include <cstdint>

class QChart;
class QChartView;

class frmNutritionGraph : public QWidget {
    Q_OBJECT
public:
    explicit frmNutritionGraph(QWidget* parent = nullptr);

    // The chart window the browser fills; it keeps its entries while it is closed.
    static frmNutritionGraph* Instance();

    // Stores the item's 22 values (rounded half to even) as entry position (from 1) and makes
    // position the item count. An item not found empties the entry and answers false.
    bool AddChartItem(const QString& itemName, int position);
    // Draws the entries 1 to the item count.
    void DrawChart();

    // The nutrients charted, in entry order, with the names the sets carry.
    static const QStringList& NutrientNames();
    struct Entry {
        QString name;
        QVector<int32_t> values = QVector<int32_t>(22, 0);
    };
    const QVector<Entry>& entries() const { return m_entries; }
    int itemCount() const { return m_count; }

    QChartView* chrNutrition = nullptr;
    QChart* chart() const;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QVector<Entry> m_entries;
    int m_count = 0;
};
