#include "modConvert.h"

#include "modConnection.h"
#include "platform/data/ado.h"
#include "platform/data/errorreport.h"
#include "platform/base/vb.h"
#include "platform/base/vberror.h"

#include <QLocale>
#include <cmath>
#include <array>
#include <limits>
#include <optional>
#include <span>

namespace modConvert {

namespace {

using Wide = __int128;

// A decimal number read from text, exactly: mantissa / 10^scale.
struct Decimal {
    Wide mantissa = 0;
    int scale = 0;
    bool negative = false;
    bool isZero() const { return mantissa == 0; }
};

// Enough for any amount (15 whole digits) and for exact ratios of two such numbers in 128 bits.
constexpr int MaxWholeDigits = 15;
constexpr int MaxFractionDigits = 8;

Wide pow10(int n) {
    Wide p = 1;
    while (n-- > 0) p *= 10;
    return p;
}

VbError divisionByZero() { return VbError(11, QStringLiteral("Division by zero")); }
VbError subscriptOutOfRange() { return VbError(VbError::SubscriptOutOfRange, QStringLiteral("Subscript out of range")); }

bool isDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

// Reads digits with an optional "." and fraction digits from pos; returns the position after
// them, or -1 when no digit was there. Digits past the kept fraction leave a trailing 1 when
// any of them is not 0, so that a value just above a tie still rounds up.
int scanDigits(const QString& text, int pos, Decimal& out) {
    const int n = text.size();
    int i = pos;
    int wholeDigits = 0;
    bool anyDigit = false;
    for (; i < n && isDigit(text[i]); ++i) {
        anyDigit = true;
        const int d = text[i].unicode() - '0';
        if (out.mantissa == 0 && d == 0) continue;
        if (++wholeDigits > MaxWholeDigits) throw VbError::overflow();
        out.mantissa = out.mantissa * 10 + d;
    }
    if (i < n && text[i] == QLatin1Char('.')) {
        int j = i + 1;
        bool sticky = false;
        for (; j < n && isDigit(text[j]); ++j) {
            anyDigit = true;
            const int d = text[j].unicode() - '0';
            if (out.scale < MaxFractionDigits) {
                out.mantissa = out.mantissa * 10 + d;
                ++out.scale;
            } else if (d != 0) {
                sticky = true;
            }
        }
        if (anyDigit) i = j;
        if (sticky) {
            out.mantissa = out.mantissa * 10 + 1;
            ++out.scale;
        }
    }
    return anyDigit ? i : -1;
}

// The number at the start of a text: leading blanks skipped, then digits with an optional
// fraction; no sign. Text without such a start reads as 0.
Decimal readNumber(const QString& text) {
    int i = 0;
    while (i < text.size() && (text[i] == QLatin1Char(' ') || text[i] == QLatin1Char('\t'))) ++i;
    Decimal d;
    if (scanDigits(text, i, d) < 0) return Decimal();
    return d;
}

// A text that is a plain decimal number as a whole (blanks around and a sign allowed).
Decimal parsePlain(const QString& text) {
    const QString t = text.trimmed();
    int i = 0;
    Decimal d;
    if (i < t.size() && (t[i] == QLatin1Char('-') || t[i] == QLatin1Char('+'))) d.negative = t[i++] == QLatin1Char('-');
    const int end = scanDigits(t, i, d);
    if (end < 0 || end != t.size()) throw VbError::typeMismatch();
    return d;
}

// numerator / denominator rounded to a whole number, a tie going to the even one.
Wide divideHalfEven(Wide numerator, Wide denominator) {
    if (denominator == 0) throw divisionByZero();
    bool negative = (numerator < 0) != (denominator < 0);
    if (numerator < 0) numerator = -numerator;
    if (denominator < 0) denominator = -denominator;
    Wide q = numerator / denominator;
    const Wide r = numerator % denominator;
    if (2 * r > denominator || (2 * r == denominator && (q % 2) != 0)) ++q;
    return negative ? -q : q;
}

int64_t checked(Wide raw) {
    if (raw > std::numeric_limits<int64_t>::max() || raw < std::numeric_limits<int64_t>::min())
        throw VbError::overflow();
    return static_cast<int64_t>(raw);
}

int64_t rawOf(const Decimal& d) {
    Wide raw = d.scale <= 4 ? d.mantissa * pow10(4 - d.scale) : divideHalfEven(d.mantissa, pow10(d.scale - 4));
    return checked(d.negative ? -raw : raw);
}

// n / d as an amount, exactly.
int64_t rawOfRatio(const Decimal& n, const Decimal& d) {
    if (d.isZero()) throw divisionByZero();
    const Wide num = n.mantissa * pow10(d.scale) * Amount::Scale;
    const Wide den = d.mantissa * pow10(n.scale);
    const Wide raw = divideHalfEven(num, den);
    return checked((n.negative != d.negative) ? -raw : raw);
}

double toDouble(const Decimal& d) {
    const double v = static_cast<double>(d.mantissa) / std::pow(10.0, d.scale);
    return d.negative ? -v : v;
}

}  // namespace

// ---------------------------------------------------------------- Amount

Amount Amount::FromInt(int64_t whole) {
    return Amount(checked(static_cast<Wide>(whole) * Scale));
}

Amount Amount::FromDouble(double value) {
    if (!std::isfinite(value)) throw VbError::overflow();
    // The shortest text that reads back as the same double is the decimal the value stands for.
    return Amount(rawOf(parsePlain(QString::number(value, 'f', QLocale::FloatingPointShortest))));
}

Amount Amount::FromRatio(int64_t numerator, int64_t denominator) {
    if (denominator == 0) throw divisionByZero();
    return Amount(checked(divideHalfEven(static_cast<Wide>(numerator) * Scale, denominator)));
}

Amount Amount::FromText(const QString& text) { return Amount(rawOf(parsePlain(text))); }

QString Amount::ToString() const {
    const uint64_t magnitude = m_raw < 0 ? 0 - static_cast<uint64_t>(m_raw) : static_cast<uint64_t>(m_raw);
    QString s = QString::number(magnitude / Scale);
    const uint64_t fraction = magnitude % Scale;
    if (fraction != 0) {
        QString f = QString::number(fraction).rightJustified(4, QLatin1Char('0'));
        while (f.endsWith(QLatin1Char('0'))) f.chop(1);
        s += QLatin1Char('.') + f;
    }
    if (m_raw < 0) s.prepend(QLatin1Char('-'));
    return s;
}

Amount Amount::operator+(Amount other) const { return Amount(checked(static_cast<Wide>(m_raw) + other.m_raw)); }
Amount Amount::operator-(Amount other) const { return Amount(checked(static_cast<Wide>(m_raw) - other.m_raw)); }
Amount Amount::operator-() const { return Amount(checked(-static_cast<Wide>(m_raw))); }

// ---------------------------------------------------------------- operations

Amount FractionToDecimal(const QString& quantity) {
    Amount result;
    try {
        const QStringList parts = vb::Trim(quantity).split(QLatin1Char(' '));
        const QString first = parts.value(0);
        const bool firstIsFraction = first.contains(QLatin1Char('/'));
        if (!firstIsFraction && !readNumber(first).isZero()) result = Amount::FromText(first);

        QString fraction;
        if (firstIsFraction) fraction = first;
        else if (parts.size() > 1) fraction = parts[1];
        else return result;

        const QStringList terms = fraction.split(QLatin1Char('/'));
        if (terms.size() < 2) throw subscriptOutOfRange();
        const Decimal numerator = readNumber(terms[0]);
        const Decimal denominator = readNumber(terms[1]);
        if (!denominator.isZero()) result += Amount::FromRaw(rawOfRatio(numerator, denominator));
    } catch (const std::exception& e) {
        ErrorReport::Show(e, QStringLiteral("Convert.FractionToDecimal"));
    }
    return result;
}

namespace {
// An amount above 1 with decimals split into its whole part (as text) and the rest; any other
// amount is all rest.
struct WholeAndRest {
    QString whole;
    Amount rest;
};
WholeAndRest splitWhole(Amount amount) {
    WholeAndRest split{QString(), amount};
    const QString text = amount.ToString();
    const int dot = text.indexOf(QLatin1Char('.'));
    if (dot > 0 && amount > Amount::FromInt(1)) {
        split.whole = text.left(dot);
        split.rest = amount - Amount::FromText(split.whole);
    }
    return split;
}
// The whole part followed by the first N/D (numerators 1 to maxNumerator, and for each the
// denominators `denominators` in order) exactly equal to the rest; none when no pair is.
// The smallest numerator wins, and for it the smallest denominator: 0.5 is 1/2, never 2/4.
std::optional<QString> exactFraction(const WholeAndRest& split, int maxNumerator, std::span<const int> denominators) {
    for (int n = 1; n <= maxNumerator; ++n) {
        for (int d : denominators) {
            if (Amount::FromRatio(n, d) != split.rest) continue;
            if (d == 1) return split.whole + QString::number(n);
            return split.whole + QLatin1Char(' ') + QString::number(n) + QLatin1Char('/') + QString::number(d);
        }
    }
    return std::nullopt;
}
constexpr auto UpTo64 = [] {
    std::array<int, 64> all{};
    for (int d = 1; d <= 64; ++d) all[d - 1] = d;
    return all;
}();
// Halves, thirds, quarters, eighths and sixteenths are what measuring cups and spoons show.
constexpr std::array<int, 6> CookDenominators = {1, 2, 3, 4, 8, 16};
}  // namespace

QString DecimalToFraction(Amount amount) {
    QString result;
    try {
        const WholeAndRest split = splitWhole(amount);
        result = split.whole;
        if (const auto text = exactFraction(split, 64, UpTo64)) return *text;
    } catch (const std::exception& e) {
        ErrorReport::Show(e, QStringLiteral("Convert.DecimalToFraction"));
    }
    return result;
}

QString KitchenQuantity(double value) {
    try {
        const Amount amount = Amount::FromDouble(value);
        if (amount > Amount()) {
            if (const auto text = exactFraction(splitWhole(amount), 16, CookDenominators)) return *text;
        }
        // The decimal is rounded once, from the value itself: going through the four-place
        // amount first would turn 151.19746 into 151.1975 and then into 151.198.
        const Decimal exact = parsePlain(QString::number(value, 'f', QLocale::FloatingPointShortest));
        Wide thousandths = exact.scale <= 3 ? exact.mantissa * pow10(3 - exact.scale)
                                            : divideHalfEven(exact.mantissa, pow10(exact.scale - 3));
        if (exact.negative) thousandths = -thousandths;
        return Amount::FromRaw(checked(thousandths * 10)).ToString();
    } catch (const VbError&) {
        return QString();  // beyond what an amount holds
    }
}

QString ConvertUnit(const QString& fromMeasure, const QString& quantity, const QString& toMeasure) {
    QString result;
    try {
        ado::Recordset rs;
        rs.Open(QStringLiteral("SELECT * FROM Conversion WHERE [RowDescription] = ? COLLATE NOCASE "
                               "AND [ColumnDescription] = ? COLLATE NOCASE"),
                modConnection::cnDatabase(), ado::adOpenKeyset, ado::adLockReadOnly, -1,
                {fromMeasure, toMeasure});
        if (!(rs.isBOF() && rs.isEOF())) {
            const double number = quantity.contains(QLatin1Char('/')) ? FractionToDecimal(quantity).ToDouble()
                                                                     : toDouble(readNumber(quantity));
            result = vb::Str(rs.Double(QStringLiteral("ConversionConstant")) * number);
        }
        rs.Close();
    } catch (const std::exception& e) {
        ErrorReport::Show(e, QStringLiteral("Convert.ConvertUnit"));
        result.clear();
    }
    return result;
}

int32_t YearWeek(const QDate& date) {
    if (!date.isValid() || date.year() < 1 || date.year() > 9999) return 0;
    const QDate jan1(date.year(), 1, 1);
    const int jan1Offset = jan1.dayOfWeek() % 7;  // days from the Sunday that begins week 1
    const int week = (date.dayOfYear() - 1 + jan1Offset) / 7 + 1;
    return date.year() * 100 + week;
}

QDate WeekStartDate(int32_t yearWeek) {
    const int year = yearWeek / 100;
    const int week = yearWeek % 100;
    if (year < 1 || year > 9999 || week < 1) return QDate();
    const QDate jan1(year, 1, 1);
    if (week == 1) return jan1;
    const QDate start = jan1.addDays(7 * (week - 1) - jan1.dayOfWeek() % 7);
    return YearWeek(start) == yearWeek ? start : QDate();
}

QString UpcManufacturerCode(const QString& barcode) {
    return barcode.size() >= 12 ? barcode.mid(1, 5) : QString();
}

}  // namespace modConvert
