/*
 * Collects nutrient values for several items and draws them as a grouped bar chart. A caller
 * stores items one at a time with AddChartItem and then calls DrawChart, since storing alone does
 * not touch the chart. Both work on m_entries, of which the first m_count are drawn. The order of
 * NutrientNames ties the pieces together: index n there is also index n in the values of an entry.
 */
#include "nutrition/frmNutritionGraph.h"

#include "core/modMainWindow.h"
#include "nutrition/modNutritionData.h"
#include "platform/base/vb.h"
#include "ui/modWindowEffects.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QCloseEvent>
#include <QPointer>
#include <QValueAxis>
#include <QVBoxLayout>

namespace {
// The window is not deleted on closing, so this normally stays set. If the main window destroys it
// as its child, the pointer turns null and Instance makes a new one.
QPointer<frmNutritionGraph> s_instance;
}

frmNutritionGraph::frmNutritionGraph(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("frmNutritionGraph"));
    setWindowTitle(QStringLiteral("Nutrition Comparasion"));
    chrNutrition = new QChartView(new QChart, this);
    chrNutrition->setObjectName(QStringLiteral("chrNutrition"));
    chrNutrition->setRenderHint(QPainter::Antialiasing);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(chrNutrition);
    resize(900, 560);
}

frmNutritionGraph* frmNutritionGraph::Instance() {
    if (!s_instance) s_instance = new frmNutritionGraph(modMainWindow::Window());
    return s_instance;
}

QChart* frmNutritionGraph::chart() const { return chrNutrition->chart(); }

const QStringList& frmNutritionGraph::NutrientNames() {
    // These 22 names must stay in step with the 22 values an Entry starts with. DrawChart uses the
    // index of a name to read the values, so an extra name here alone would read past their end.
    static const QStringList names = {
        QStringLiteral("Calories"),  QStringLiteral("Protein"),     QStringLiteral("Carbs"),
        QStringLiteral("Fiber"),     QStringLiteral("Ash"),         QStringLiteral("Calcium"),
        QStringLiteral("Iron"),      QStringLiteral("Sodium"),      QStringLiteral("Potassium"),
        QStringLiteral("Magnesium"), QStringLiteral("Zinc"),        QStringLiteral("Copper"),
        QStringLiteral("Thiamin"),   QStringLiteral("Vit A"),       QStringLiteral("Vit E"),
        QStringLiteral("Vit C"),     QStringLiteral("Riboflavin"),  QStringLiteral("Niacin"),
        QStringLiteral("Vit B6"),    QStringLiteral("Vit B12"),     QStringLiteral("Sat. Fat"),
        QStringLiteral("Cholesterol")};
    return names;
}

bool frmNutritionGraph::AddChartItem(const QString& itemName, int position) {
    if (position < 1) return false;
    // Skipped positions are filled with blank entries: position 3 on an empty list makes three,
    // and the first two have no name and 22 zeros.
    if (m_entries.size() < position) m_entries.resize(position);
    Entry& entry = m_entries[position - 1];
    QVector<QVariant> values;
    if (!modNutritionData::ChartValues(itemName, &values)) {
        // Nothing of an earlier chart stays in the place of an item not found.
        entry = Entry();
        return false;
    }
    // This sets the count and does not just raise it. Storing position 2 after position 5 leaves
    // entries 3 to 5 in memory but out of the chart, so a shorter selection needs no clearing.
    m_count = position;
    entry.name = itemName;
    for (int i = 0; i < values.size() && i < entry.values.size(); ++i) {
        // A value that cannot be read keeps what the entry held.
        const QString text = modNutritionData::ValueText(values.at(i));
        if (text.isEmpty() || !vb::IsNumeric(text)) continue;
        // Halves go to the even neighbour: 2.5 becomes 2 and 3.5 becomes 4.
        const double rounded = vb::RoundHalfEven(vb::CDbl(text));
        // Converting a double outside the int32_t range is undefined in C++, so the check has to
        // come before the cast.
        if (rounded < INT32_MIN || rounded > INT32_MAX) continue;
        entry.values[i] = int32_t(rounded);
    }
    return true;
}

void frmNutritionGraph::DrawChart() {
    QChart* c = chart();
    // This deletes the old series with their bar sets. An axis, by contrast, belongs to the caller
    // once removeAxis has released it, hence the delete in the loop.
    c->removeAllSeries();
    for (QAbstractAxis* axis : c->axes()) {
        c->removeAxis(axis);
        delete axis;
    }
    auto* series = new QBarSeries;
    QStringList rows;
    for (int i = 0; i < m_count && i < m_entries.size(); ++i) rows << m_entries.at(i).name;
    for (int n = 0; n < NutrientNames().size(); ++n) {
        // A set holds one nutrient across all items. Three items give 22 sets of 3 values, drawn
        // as three groups of 22 bars.
        auto* set = new QBarSet(NutrientNames().at(n));
        for (int i = 0; i < rows.size(); ++i) *set << m_entries.at(i).values.at(n);
        series->append(set);
    }
    // The series and each axis must belong to the chart before attachAxis can join them.
    c->addSeries(series);
    auto* categories = new QBarCategoryAxis;
    categories->append(rows);
    c->addAxis(categories, Qt::AlignBottom);
    series->attachAxis(categories);
    auto* values = new QValueAxis;
    c->addAxis(values, Qt::AlignLeft);
    series->attachAxis(values);
    c->setTitle(QStringLiteral("Nutrition Comparision"));
    c->legend()->setVisible(true);
    c->legend()->setAlignment(Qt::AlignRight);
    chrNutrition->update();
}

void frmNutritionGraph::closeEvent(QCloseEvent* event) {
    // However it is closed (its Close button, Escape, the frame's close box), the window shrinks
    // away inside this close: a close() asked for from here would be dropped as a repeat of it.
    modWindowEffects::ImplodeForm(this);
    QWidget::closeEvent(event);
}
