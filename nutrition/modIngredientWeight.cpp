#include "nutrition/modIngredientWeight.h"

#include "core/modConnection.h"
#include "core/ListQuantity.h"
#include "platform/data/ado.h"

#include <QRegularExpression>
#include <QSet>
#include <algorithm>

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
// A household measure read apart: "1 cup, chopped" is 1 of "cup" qualified "chopped", ".5 cup
// (4 fl oz)" 0.5 of "cup", "1 cup chopped" 1 of "cup" qualified "chopped", "1 large" 1 of "large".
struct Portion {
    double amount = 0;
    QString unit;
    QString qualifier;
    double grams = 0;
};
template <typename IsMeasure>
std::optional<Portion> ReadPortion(const HouseholdMeasure& measure, IsMeasure isMeasure) {
    if (!(measure.grams > 0)) return std::nullopt;
    // What stands in brackets only describes the measure: "(yields 2 cups whipped)", "(1\" sq)".
    static const QRegularExpression bracketed(QStringLiteral("\\([^)]*(\\)|$)"));
    QString text = measure.description;
    text.replace(bracketed, QStringLiteral(" "));
    QStringList words = text.trimmed().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (words.size() < 2) return std::nullopt;
    std::optional<double> amount;
    if (words.size() > 2 && words.at(1).contains(QLatin1Char('/'))) {
        amount = QuantityValue(words.at(0) + QLatin1Char(' ') + words.at(1));
        if (amount) words.removeFirst();
    }
    if (!amount) amount = QuantityValue(words.at(0));
    if (!amount || !(*amount > 0)) return std::nullopt;
    words.removeFirst();
    const QString rest = words.join(QLatin1Char(' '));
    const int comma = int(rest.indexOf(QLatin1Char(',')));
    QString unit = (comma < 0 ? rest : rest.left(comma)).simplified();
    QString qualifier = comma < 0 ? QString() : rest.mid(comma + 1).simplified();
    if (unit.isEmpty()) return std::nullopt;
    if (!isMeasure(unit)) {
        // "cup chopped", "fl oz whole": the unit, then words that qualify it.
        const QStringList head = unit.split(QLatin1Char(' '));
        for (int n = 2; n >= 1; --n) {
            if (head.size() <= n) continue;
            const QString first = head.mid(0, n).join(QLatin1Char(' '));
            if (!isMeasure(first)) continue;
            qualifier = (head.mid(n).join(QLatin1Char(' ')) + QLatin1Char(' ') + qualifier).simplified();
            unit = first;
            break;
        }
    }
    return Portion{*amount, unit, qualifier, measure.grams};
}
bool SameName(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }
// One word against another, a plural aside ("clove", "cloves"; "potato", "potatoes";
// "cherry", "cherries").
bool SameWord(const QString& a, const QString& b) {
    if (SameName(a, b)) return true;
    const QString x = a.toLower(), y = b.toLower();
    const auto pluralOf = [](const QString& one, const QString& many) {
        if (one + QLatin1Char('s') == many || one + QStringLiteral("es") == many) return true;
        return one.size() > 1 && one.endsWith(QLatin1Char('y')) && one.chopped(1) + QStringLiteral("ies") == many;
    };
    return pluralOf(x, y) || pluralOf(y, x);
}
// The words of a text, in lower case, without figures and signs.
QStringList Words(const QString& text) {
    static const QRegularExpression word(QStringLiteral("\\p{L}+"));
    QStringList out;
    for (auto it = word.globalMatch(text.toLower()); it.hasNext();) out << it.next().captured();
    return out;
}
bool HasWord(const QStringList& words, const QString& word) {
    return std::any_of(words.cbegin(), words.cend(), [&](const QString& w) { return SameWord(w, word); });
}
// The size the words name: "extra large", "jumbo", "large", "medium" or "small"; "" for none.
// "extra large" is a size of its own, never "large".
QString SizeNamed(const QStringList& words) {
    for (int i = 0; i + 1 < words.size(); ++i)
        if (words.at(i) == QLatin1String("extra") && words.at(i + 1) == QLatin1String("large"))
            return QStringLiteral("extra large");
    for (const char* size : {"jumbo", "large", "medium", "small"})
        if (words.contains(QLatin1String(size))) return QLatin1String(size);
    return QString();
}
// The count measures of the size a line names. A measure that is the size itself ("1 large",
// "1 medium whole") fits any line; one that sizes a piece ("1 Potato, large") fits only a line
// that names that piece, in the singular or the plural ("1 large potatoes").
QList<const Portion*> OfSize(const QList<const Portion*>& counts, const QString& size, const QStringList& line) {
    QList<const Portion*> out;
    if (size.isEmpty()) return out;
    for (const Portion* p : counts) {
        const QStringList unit = Words(p->unit);
        if (SizeNamed(unit) == size) {
            out << p;
        } else if (SizeNamed(unit).isEmpty() && SizeNamed(Words(p->qualifier)) == size &&
                   std::all_of(unit.cbegin(), unit.cend(), [&](const QString& w) { return HasWord(line, w); })) {
            out << p;
        }
    }
    return out;
}
// How many words of a measure's qualifier (and, for a count, of its unit) the line names.
// "not packed" is never taken as naming "packed".
int NamedWords(const Portion& p, const QStringList& line, bool withUnit) {
    static const QStringList filler = {QStringLiteral("and"), QStringLiteral("or"), QStringLiteral("the"),
                                       QStringLiteral("of"),  QStringLiteral("with"), QStringLiteral("a"),
                                       QStringLiteral("per"), QStringLiteral("to"),  QStringLiteral("in")};
    QStringList words = Words(p.qualifier);
    if (words.contains(QStringLiteral("not"))) return 0;
    if (withUnit) words = Words(p.unit) + words;
    int named = 0;
    for (const QString& w : words)
        if (!filler.contains(w) && HasWord(line, w)) ++named;
    return named;
}
// Among measures that fit the line: the one whose qualifier the line names most; else one
// without a qualifier, or marked "fluid" for a volume ("1 cup, fluid" before "1 cup, whipped");
// else the first.
const Portion* Choose(const QList<const Portion*>& candidates, const QStringList& line, bool volume, bool withUnit) {
    const Portion* best = nullptr;
    int most = 0;
    for (const Portion* p : candidates) {
        const int named = NamedWords(*p, line, withUnit);
        if (named > most) {
            most = named;
            best = p;
        }
    }
    if (best) return best;
    for (const Portion* p : candidates) {
        const QStringList words = Words(p->qualifier);
        if (words.isEmpty() || (volume && words.first() == QStringLiteral("fluid"))) return p;
    }
    return candidates.value(0, nullptr);
}
}  // namespace

std::optional<double> Weigher::Grams(const QString& quantity, const QString& measure,
                                     const QList<HouseholdMeasure>& household, const QString& words) {
    const std::optional<double> amount = QuantityValue(quantity);
    if (!amount) return std::nullopt;
    const QString word = measure.trimmed();
    if (const auto perUnit = GramsPerWeightUnit(word)) return *amount * *perUnit;
    const QString name = word.isEmpty() ? QString() : FullName(word);
    if (!word.isEmpty())
        if (const auto perUnit = GramsPerWeightUnit(name)) return *amount * *perUnit;

    QList<Portion> portions;
    for (const HouseholdMeasure& h : household)
        if (auto p = ReadPortion(h, [this](const QString& unit) { return IsVolumeOrWeight(unit); })) portions << *p;
    const QStringList line = Words(words);
    const auto weigh = [&](const Portion* p, double units) -> std::optional<double> {
        if (!p) return std::nullopt;
        return units / p->amount * p->grams;
    };
    QList<const Portion*> counts;
    for (const Portion& p : portions)
        if (!IsVolumeOrWeight(p.unit)) counts << &p;

    // A count ("2" eggs): so many of a measure that is itself a count of the item, never a cup;
    // one of the size the line names where the item has it ("2 large eggs").
    if (word.isEmpty() || SameName(name, QStringLiteral("each"))) {
        const QList<const Portion*> sized = OfSize(counts, SizeNamed(line), line);
        return weigh(Choose(sized.isEmpty() ? counts : sized, line, false, true), *amount);
    }

    const bool volume = IsVolumeOrWeight(word);
    // The measure is one of the item's own ("1 stick", "1 tbsp" for "T", "cloves" for "1 clove").
    QList<const Portion*> same;
    for (const Portion& p : portions)
        if (SameWord(p.unit, word) || SameWord(FullName(p.unit), name)) same << &p;
    if (!same.isEmpty()) return weigh(Choose(same, line, volume, false), *amount);

    if (volume) {
        // Another measure of the same kind: through the chart to one of the item's own.
        QList<const Portion*> reachable;
        for (const Portion& p : portions)
            if (Factor(name, FullName(p.unit))) reachable << &p;
        const Portion* p = Choose(reachable, line, true, false);
        if (!p) return std::nullopt;
        return weigh(p, *amount * *Factor(name, FullName(p->unit)));
    }
    // A size ("1 large" potatoes, "3 medium" carrots): a count measure of that size, and no
    // other size; otherwise a piece whose name the measure's unit holds.
    const QStringList measureWords = Words(name);
    const QString size = SizeNamed(measureWords);
    QList<const Portion*> sized = OfSize(counts, size, line);
    if (size.isEmpty()) {
        for (const Portion* p : counts) {
            const QStringList unitWords = Words(p->unit);
            if (!measureWords.isEmpty() &&
                std::all_of(measureWords.cbegin(), measureWords.cend(),
                            [&](const QString& w) { return HasWord(unitWords, w); }))
                sized << p;
        }
    }
    return weigh(Choose(sized, line, false, false), *amount);
}

void Weigher::Clear() {
    m_names.clear();
    m_factors.clear();
    m_kinds.clear();
}

bool Weigher::IsVolumeOrWeight(const QString& unit) {
    const QString word = unit.trimmed();
    if (word.isEmpty()) return false;
    const QString key = word.toLower();
    if (const auto it = m_kinds.constFind(key); it != m_kinds.constEnd()) return *it;
    // The nutrient table writes its measures in these words, whatever the chart holds.
    static const QSet<QString> volumes = {
        QStringLiteral("cup"),         QStringLiteral("cups"),        QStringLiteral("tbsp"),
        QStringLiteral("tablespoon"),  QStringLiteral("tablespoons"), QStringLiteral("tsp"),
        QStringLiteral("teaspoon"),    QStringLiteral("teaspoons"),   QStringLiteral("fl oz"),
        QStringLiteral("fluid ounce"), QStringLiteral("fluid ounces"), QStringLiteral("ml"),
        QStringLiteral("milliliter"),  QStringLiteral("milliliters"), QStringLiteral("l"),
        QStringLiteral("liter"),       QStringLiteral("liters"),      QStringLiteral("pint"),
        QStringLiteral("pints"),       QStringLiteral("pt"),          QStringLiteral("quart"),
        QStringLiteral("quarts"),      QStringLiteral("qt"),          QStringLiteral("gallon"),
        QStringLiteral("gallons"),     QStringLiteral("gal")};
    const QString name = FullName(word);
    bool measure = volumes.contains(key) || volumes.contains(name.toLower()) || GramsPerWeightUnit(word) ||
                   GramsPerWeightUnit(name);
    if (!measure) {
        // A measure of the chart converts to some other measure; "each" stands alone.
        const QVariant found = modConnection::cn().Scalar(
            QStringLiteral("SELECT 1 FROM Conversion WHERE [ConversionConstant] <> 0 AND "
                           "(([RowDescription] = ? AND [ColumnDescription] <> ?) OR "
                           "([ColumnDescription] = ? AND [RowDescription] <> ?)) AND "
                           "[RowDescription] <> ? AND [ColumnDescription] <> ? LIMIT 1"),
            {name, name, name, name, QStringLiteral("each"), QStringLiteral("each")});
        measure = !found.isNull();
    }
    m_kinds.insert(key, measure);
    return measure;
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
