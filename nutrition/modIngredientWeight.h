#pragma once
// The weight in grams of an ingredient line (quantity and measure) of a nutrient item: weight
// units directly, household measures through the item's own gram weights, other volume measures
// through the conversion chart to one of them. A bare count ("2" garlic, "2 ea") goes only by a
// household measure that is itself a count of the item ("1 clove", "1 large"), never by a cup.
// A size the line names (small, medium, large, extra large, jumbo) takes the count measure of
// that size: "1 large" potatoes is weighed by "1 Potato, large", the item named in the singular
// or the plural; a size given as the measure that the item has no measure of is not weighed.
// Where the item has several measures of the unit ("1 cup, whipped", "1 cup, fluid"), the one
// whose qualifier the line names wins, else a plain one (or "fluid" for a volume), else the first.
// Measure words are taken to their full names through the abbreviation table ("T" is a
// tablespoon, "t" a teaspoon: an exact match of letter case wins over one that ignores it).
#include <QHash>
#include <QList>
#include <QString>
#include <optional>

namespace modIngredientWeight {

// One household measure of an item: its description ("1 cup", ".5 cup, chopped", "1 large")
// and its weight in grams.
struct HouseholdMeasure {
    QString description;
    double grams = 0;
};

// A quantity as recipes write it ("2", "1 1/2", "1/2", "0.5"); a range ("1-2") counts by its
// first value. None for an empty text or one that holds no number.
std::optional<double> QuantityValue(const QString& quantity);

// Grams in one unit of a weight measure (g, kg, oz, lb and their names); none for any other.
std::optional<double> GramsPerWeightUnit(const QString& measure);

// Works out weights, looking each measure name and chart factor up once.
class Weigher {
public:
    // The weight of quantity × measure of an item with these household measures; none when it
    // cannot be worked out (no number, an unknown measure, no gram weight to go by). `words` is
    // the rest of the line (item and preparation), whose words choose between qualified measures.
    std::optional<double> Grams(const QString& quantity, const QString& measure,
                                const QList<HouseholdMeasure>& household, const QString& words = QString());
    // Forgets what was looked up (the tables may have changed).
    void Clear();

private:
    // The measure's full name: the abbreviation table's description, else the word itself.
    QString FullName(const QString& measure);
    // Units of `to` in one `from` from the conversion chart; none when the chart has no factor.
    std::optional<double> Factor(const QString& from, const QString& to);
    // A volume or weight (cup, tbsp, ml, oz...), as against a count of the item (clove, large).
    bool IsVolumeOrWeight(const QString& unit);

    QHash<QString, QString> m_names;
    QHash<QString, std::optional<double>> m_factors;
    QHash<QString, bool> m_kinds;
};

}  // namespace modIngredientWeight
