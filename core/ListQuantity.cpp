/*
 * Reads quantity texts into reduced fractions, calculates with them and writes them back as text.
 * Parse and FromDouble build on the small readers digits, decimal and fraction, while Read tries
 * Parse first and the user's locale second. Results of arithmetic pass through make or makeSigned,
 * which reduce them and refuse what does not fit 64 bits. Products are formed in 128 bits, so
 * nothing is lost before that check. No number is reported as an empty optional, not as an
 * exception.
 */
#include "ListQuantity.h"

#include <QLocale>
#include <QRegularExpression>
#include <QStringList>
#include <cmath>
#include <numeric>

namespace ListQuantity {

namespace {

// Components longer than this could overflow once multiplied; no real quantity has them.
constexpr int MaxDigits = 9;

// Reduces by Euclid's algorithm: for 6/4 the pair (a, b) goes (6, 4), (4, 2), (2, 0), so both
// parts are divided by 2 and 3/2 results. Zero over anything becomes 0/1, which lets operator==
// compare the parts directly. Negative parts are refused here; makeSigned is the way in for those.
std::optional<Amount> make(__int128 num, __int128 den) {
    if (den == 0 || num < 0 || den < 0) return std::nullopt;
    __int128 a = num, b = den;
    while (b != 0) {
        const __int128 t = a % b;
        a = b;
        b = t;
    }
    const __int128 g = a == 0 ? 1 : a;
    num /= g;
    den /= g;
    constexpr __int128 limit = std::numeric_limits<qint64>::max();
    // Checked after reducing, so a large intermediate product is refused only if its lowest terms
    // do not fit.
    if (num > limit || den > limit) return std::nullopt;
    return Amount{qint64(num), qint64(den)};
}

// As make, for either sign: the sign goes with the numerator.
std::optional<Amount> makeSigned(__int128 num, __int128 den) {
    if (den == 0) return std::nullopt;
    if (den < 0) {
        num = -num;
        den = -den;
    }
    // make takes no negative numerator, so the size is reduced alone and the sign put back
    // afterwards.
    const bool negative = num < 0;
    auto a = make(negative ? -num : num, den);
    if (a && negative) a->num = -a->num;
    return a;
}

// Takes ASCII digits only, so a sign, a separator or a second dot makes the whole text no number.
// Leading zeros count towards MaxDigits.
std::optional<qint64> digits(const QString& s) {
    if (s.isEmpty() || s.size() > MaxDigits) return std::nullopt;
    for (QChar c : s)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return std::nullopt;
    return s.toLongLong();
}

// "12", "1.5", ".5", "3."
std::optional<Amount> decimal(const QString& s) {
    const int dot = s.indexOf(QLatin1Char('.'));
    if (dot < 0) {
        const auto whole = digits(s);
        if (!whole) return std::nullopt;
        return Amount{*whole, 1};
    }
    const QString intPart = s.left(dot);
    const QString fracPart = s.mid(dot + 1);
    if (intPart.isEmpty() && fracPart.isEmpty()) return std::nullopt;
    const auto whole = intPart.isEmpty() ? std::optional<qint64>(0) : digits(intPart);
    const auto frac = fracPart.isEmpty() ? std::optional<qint64>(0) : digits(fracPart);
    if (!whole || !frac) return std::nullopt;
    // The number of decimal places sets the denominator, which keeps leading zeros meaningful:
    // "1.05" gives 1 * 100 + 5 over 100, reduced to 21/20.
    __int128 den = 1;
    for (int i = 0; i < fracPart.size(); ++i) den *= 10;
    return make(__int128(*whole) * den + *frac, den);
}

// "1/3"
std::optional<Amount> fraction(const QString& s) {
    const QStringList parts = s.split(QLatin1Char('/'));
    if (parts.size() != 2) return std::nullopt;
    const auto n = digits(parts.at(0));
    const auto d = digits(parts.at(1));
    if (!n || !d || *d == 0) return std::nullopt;
    return make(*n, *d);
}

}  // namespace

std::optional<Amount> Parse(const QString& text) {
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    const QStringList parts = text.trimmed().split(blanks, Qt::SkipEmptyParts);
    if (parts.size() == 1) {
        if (parts.at(0).contains(QLatin1Char('/'))) return fraction(parts.at(0));
        return decimal(parts.at(0));
    }
    // The second part must be a fraction: "1 1/2" gives 1 * 2 + 1 over 2, that is 3/2, while "1 2"
    // is refused. "1 / 2" splits into three parts and is refused as well.
    if (parts.size() == 2) {
        const auto whole = digits(parts.at(0));
        const auto frac = fraction(parts.at(1));
        if (!whole || !frac) return std::nullopt;
        return make(__int128(*whole) * frac->den + frac->num, frac->den);
    }
    return std::nullopt;
}

std::optional<Amount> FromDouble(double value) {
    if (!std::isfinite(value) || value < 0 || value > 1e9) return std::nullopt;
    // Six places keep every factor a conversion chart holds (16, 0.0625, 0.333333) exact.
    QString text = QString::number(value, 'f', 6);
    while (text.endsWith(QLatin1Char('0'))) text.chop(1);
    // Chopping zeros stops at the point, so 100 goes from "100.000000" to "100." and here to
    // "100", not to "1".
    if (text.endsWith(QLatin1Char('.'))) text.chop(1);
    return decimal(text);
}

// Two products of 63-bit parts add up to less than 2^127, so the sum cannot overflow before make
// checks it. A negative total gives no value; Sum is the one for those.
std::optional<Amount> Add(const Amount& a, const Amount& b) {
    return make(__int128(a.num) * b.den + __int128(b.num) * a.den, __int128(a.den) * b.den);
}

std::optional<Amount> Multiply(const Amount& a, const Amount& b) {
    return make(__int128(a.num) * b.num, __int128(a.den) * b.den);
}

std::optional<Amount> ParseSigned(const QString& text) {
    const QString t = text.trimmed();
    if (!t.startsWith(QLatin1Char('-'))) return Parse(t);
    // Parse refuses signs, so "--2" is no number, but it trims, so "- 2" reads as -2.
    auto a = Parse(t.mid(1));
    if (a) a->num = -a->num;
    return a;
}

std::optional<Amount> Sum(const Amount& a, const Amount& b) {
    return makeSigned(__int128(a.num) * b.den + __int128(b.num) * a.den, __int128(a.den) * b.den);
}

std::optional<Amount> Subtract(const Amount& a, const Amount& b) {
    return makeSigned(__int128(a.num) * b.den - __int128(b.num) * a.den, __int128(a.den) * b.den);
}

QString Format(const Amount& a) {
    if (a.num < 0) return QLatin1Char('-') + Format(Amount{-a.num, a.den});
    if (a.den == 1) return QString::number(a.num);
    // The fraction is in lowest terms and its denominator is above 1 here, so rest is never 0: 4/3
    // gives whole 1 and rest 1, written "1 1/3".
    if (a.den <= 64) {
        const qint64 whole = a.num / a.den;
        const qint64 rest = a.num % a.den;
        const QString frac = QString::number(rest) + QLatin1Char('/') + QString::number(a.den);
        return whole > 0 ? QString::number(whole) + QLatin1Char(' ') + frac : frac;
    }
    // Ten-thousandths, a tie going to the even neighbour.
    const __int128 scaled = __int128(a.num) * 10000;
    __int128 q = scaled / a.den;
    const __int128 r = scaled % a.den;
    // 1/160 gives q 62 with r 80, an exact tie, and stays at 62 because it is even ("0.0062");
    // 3/160 gives 187 with r 80 and goes up to 188 ("0.0188").
    if (2 * r > a.den || (2 * r == a.den && (q % 2) != 0)) ++q;
    const qint64 units = qint64(q);
    QString text = QString::number(units / 10000);
    qint64 frac = units % 10000;
    if (frac != 0) {
        // Padding to four digits keeps the zeros after the point: 1/81 gives 123 units, written
        // "0.0123" and not "0.123".
        QString f = QStringLiteral("%1").arg(frac, 4, 10, QLatin1Char('0'));
        while (f.endsWith(QLatin1Char('0'))) f.chop(1);
        text += QLatin1Char('.') + f;
    }
    return text;
}

bool LocaleNumber(const QString& text, double* value, bool currencySymbol) {
    QString t = text.trimmed();
    const QLocale locale;
    const QString symbol = locale.currencySymbol();
    if (currencySymbol) {
        if (!symbol.isEmpty() && t.startsWith(symbol)) t = t.mid(symbol.size()).trimmed();
        else if (t.startsWith(QLatin1Char('$'))) t = t.mid(1).trimmed();
    }
    if (t.isEmpty()) return false;
    bool ok = false;
    double v = locale.toDouble(t, &ok);
    // A text the user's locale refuses gets a second chance in plain C notation, with a point as
    // the decimal sign.
    if (!ok) v = QLocale::c().toDouble(t, &ok);
    if (!ok || !std::isfinite(v)) return false;
    // Written only on success, so the caller's variable keeps its old content when the answer is
    // false.
    if (value) *value = v;
    return true;
}

// Parse goes first so that "1/3" stays exact and a point is a decimal point whatever the locale.
// LocaleNumber accepts "-5", but FromDouble then refuses it, so a negative text is no number here.
std::optional<Amount> Read(const QString& text) {
    if (auto a = Parse(text)) return a;
    double value = 0;
    if (!LocaleNumber(text, &value)) return std::nullopt;
    return FromDouble(value);
}

Amount Value(const QString& text) { return Read(text).value_or(Amount{}); }

// Cross-multiplies instead of dividing, which is exact and keeps the order because denominators
// are positive: 1/3 against 2/5 compares 5 with 6 and gives -1.
int Compare(const Amount& a, const Amount& b) {
    const __int128 left = __int128(a.num) * b.den;
    const __int128 right = __int128(b.num) * a.den;
    return left < right ? -1 : left > right ? 1 : 0;
}

}  // namespace ListQuantity
