#include "nutrition/modIngredientWeight.h"

#include "core/modConnection.h"
#include "core/ListQuantity.h"
#include "platform/ado.h"

#include <QRegularExpression>

namespace modIngredientWeight {

std::optional<double> QuantityValue(const QString& quantity) {
    const QString text = quantity.trimmed();
    if (text.isEmpty()) return std::nullopt;
    std::optional<ListQuantity::Amount> amount = ListQuantity::Read(text);
    if (!amount) {
        // "1-2": the smaller amount, as a cook reading it would start with.
        const int dash = int(text.indexOf(QLatin1Char('-'), 1));
        if (dash > 0) amount = ListQuantity::Read(text.left(dash));
    }
    if (!amount) return std::nullopt;
    return double(amount->num) / double(amount->den);
}

std::optional<double> GramsPerWeightUnit(const QString& measure) {
    static const QHash<QString, double> units = {
        {QStringLiteral("g"), 1.0},           {QStringLiteral("gram"), 1.0},
        {QStringLiteral("grams"), 1.0},       {QStringLiteral("kg"), 1000.0},
        {QStringLiteral("kilogram"), 1000.0}, {QStringLiteral("kilograms"), 1000.0},
        {QStringLiteral("oz"), 28.349523125}, {QStringLiteral("ounce"), 28.349523125},
        {QStringLiteral("ounces"), 28.349523125}, {QStringLiteral("lb"), 453.59237},
        {QStringLiteral("lbs"), 453.59237},   {QStringLiteral("pound"), 453.59237},
        {QStringLiteral("pounds"), 453.59237},
    };
    const auto it = units.constFind(measure.trimmed().toLower());
    if (it == units.constEnd()) return std::nullopt;
    return *it;
}

namespace {
// A household measure read apart: "1 cup, chopped" is 1 of "cup", ".5 cup (4 fl oz)" 0.5 of "cup".
struct Portion {
    double amount = 0;
    QString unit;
    double grams = 0;
};
std::optional<Portion> ReadPortion(const HouseholdMeasure& measure) {
    if (!(measure.grams > 0)) return std::nullopt;
    QStringList words = measure.description.trimmed().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (words.size() < 2) return std::nullopt;
    std::optional<double> amount;
    if (words.size() > 2 && words.at(1).contains(QLatin1Char('/'))) {
        amount = QuantityValue(words.at(0) + QLatin1Char(' ') + words.at(1));
        if (amount) words.removeFirst();
    }
    if (!amount) amount = QuantityValue(words.at(0));
    if (!amount || !(*amount > 0)) return std::nullopt;
    words.removeFirst();
    QString unit = words.join(QLatin1Char(' '));
    const int cut = int(unit.indexOf(QRegularExpression(QStringLiteral("[,(]"))));
    if (cut >= 0) unit.truncate(cut);
    unit = unit.trimmed();
    if (unit.isEmpty()) return std::nullopt;
    return Portion{*amount, unit, measure.grams};
}
bool SameName(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }
}  // namespace

std::optional<double> Weigher::Grams(const QString& quantity, const QString& measure,
                                     const QList<HouseholdMeasure>& household) {
    const std::optional<double> amount = QuantityValue(quantity);
    if (!amount) return std::nullopt;
    const QString word = measure.trimmed();
    if (const auto perUnit = GramsPerWeightUnit(word)) return *amount * *perUnit;
    const QString name = word.isEmpty() ? QString() : FullName(word);
    if (!word.isEmpty())
        if (const auto perUnit = GramsPerWeightUnit(name)) return *amount * *perUnit;

    QList<std::optional<Portion>> portions;
    for (const HouseholdMeasure& h : household) portions << ReadPortion(h);

    // A count ("2" eggs): so many of the item's first household measure.
    if (word.isEmpty() || SameName(name, QStringLiteral("each"))) {
        if (portions.isEmpty() || !portions.first()) return std::nullopt;
        return *amount / portions.first()->amount * portions.first()->grams;
    }
    // The measure is one of the item's own ("1 stick", "1 tbsp" for "T").
    for (const auto& p : portions) {
        if (!p) continue;
        if (SameName(p->unit, word) || SameName(FullName(p->unit), name)) return *amount / p->amount * p->grams;
    }
    // Another measure of the same kind: through the chart to one of the item's own.
    for (const auto& p : portions) {
        if (!p) continue;
        if (const auto factor = Factor(name, FullName(p->unit))) return *amount * *factor / p->amount * p->grams;
    }
    return std::nullopt;
}

void Weigher::Clear() {
    m_names.clear();
    m_factors.clear();
}

QString Weigher::FullName(const QString& measure) {
    const QString word = measure.trimmed();
    if (const auto it = m_names.constFind(word); it != m_names.constEnd()) return *it;
    ado::Connection& cn = modConnection::cn();
    // "T" and "t" differ only in letter case, which the table's own comparison ignores.
    QVariant found = cn.Scalar(QStringLiteral("SELECT [Description] FROM Abbreviation WHERE [Abbreviation] = ? "
                                              "COLLATE BINARY ORDER BY [ID] LIMIT 1"),
                               {word});
    if (found.isNull() || found.toString().trimmed().isEmpty())
        found = cn.Scalar(
            QStringLiteral("SELECT [Description] FROM Abbreviation WHERE [Abbreviation] = ? ORDER BY [ID] LIMIT 1"), {word});
    QString name = found.isNull() ? QString() : found.toString().trimmed();
    if (name.isEmpty()) name = word;
    m_names.insert(word, name);
    return name;
}

std::optional<double> Weigher::Factor(const QString& from, const QString& to) {
    if (from.isEmpty() || to.isEmpty()) return std::nullopt;
    if (SameName(from, to)) return 1.0;
    const QString key = from.toLower() + QLatin1Char('\n') + to.toLower();
    if (const auto it = m_factors.constFind(key); it != m_factors.constEnd()) return *it;
    ado::Connection& cn = modConnection::cn();
    const QString sql = QStringLiteral("SELECT [ConversionConstant] FROM Conversion WHERE [RowDescription] = ? "
                                       "AND [ColumnDescription] = ? AND [ConversionConstant] <> 0 ORDER BY [ID] LIMIT 1");
    std::optional<double> factor;
    const QVariant direct = cn.Scalar(sql, {from, to});
    if (!direct.isNull() && direct.toDouble() != 0) {
        factor = direct.toDouble();
    } else {
        // Only the other direction filled in: its reciprocal.
        const QVariant reverse = cn.Scalar(sql, {to, from});
        if (!reverse.isNull() && reverse.toDouble() != 0) factor = 1.0 / reverse.toDouble();
    }
    m_factors.insert(key, factor);
    return factor;
}

}  // namespace modIngredientWeight
