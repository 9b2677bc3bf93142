#pragma once
// The nutrient table as the nutrition windows read it: the item lists of the dialogs, the
// finder's rows, the browser's grid and the chart's values. Values are texts as stored ("" for
// an empty one); every searched text travels as a bound parameter.
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <functional>

namespace modNutritionData {
// A stored amount as text: the plain number, "" when empty.
QString ValueText(const QVariant& value);

// Every item name, in name order.
QStringList ItemNames();
// The item as stored that a food's name stands for, letter case aside as the column compares:
// the name without the blanks at its ends, or that followed by blanks (the source ships a few
// foods with a blank at the end, which a table loaded before they were trimmed still holds,
// while a map keeps the name trimmed). "" when no item has it. Throws on a failure.
QString StoredItem(const QString& name);
// True when StoredItem finds the item.
bool ItemExists(const QString& item);

// The candidate list: items whose name contains keyword (LIKE '%keyword%', whose own "%" and
// "_" keep their meaning), in the database's order, each with Calories, Calcium, Sodium,
// saturated_fat, Monounsqaturated_fat, Polyunsaturated_Fat and Cholesterol.
struct CandidateRow {
    QString item;
    QStringList values;
};
QVector<CandidateRow> CandidatesByKeyword(const QString& keyword);

// The finder: items whose name matches LIKE '%text%', each with the non-empty values of the
// table's columns at positions 2 to 36 whose names hold no "Gram".
struct FoundItem {
    QString ndbNo;
    QString item;
    QVector<QPair<int, QPair<QString, QString>>> values;  // position, (column name, value)
};
QVector<FoundItem> FindItems(const QString& text);

// The browser: every item in name order, the name and the 22 values of ListingColumns().
const QStringList& ListingColumns();
// rowCount is called once with the number of items before the first row arrives.
void ForEachListingRow(const std::function<void(int rowCount)>& rowCount,
                       const std::function<void(const QStringList& row)>& row);

// The chart: the 22 values (ListingColumns order) of the first item of exactly this name;
// false when there is none.
bool ChartValues(const QString& item, QVector<QVariant>* values);
}  // namespace modNutritionData
