/*
 * Converts between text, numbers, dates and currency amounts by fixed rules, and matches Like
 * patterns. The strict text conversions build on one another: CDbl checks the text with IsNumeric,
 * then CInt and CLng round with RoundHalfEven and test the range, and a failure leaves as a
 * VbError. The date readers share parseDateParts and report failure by an invalid value instead of
 * an exception. Currency amounts are integers, so ParseCurrency, CurrencyStr and FormatNumber work
 * without floating-point error.
 */
#include "vb.h"

#include "vberror.h"

#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <limits>

namespace vb {

double Val(const QString& text) {
    // Blanks, tabs and line feeds are dropped wherever they stand, as the old runtime did,
    // so "1 1/2" reads as 11 and " - 5" as -5.
    QString t;
    t.reserve(text.size());
    for (const QChar c : text)
        if (c != QLatin1Char(' ') && c != QLatin1Char('\t') && c != QLatin1Char('\n')) t += c;
    int i = 0;
    const int n = t.size();
    // Tests the bounds as well, so it may be asked about a position past the end.
    auto isDigit = [&](int k) { return k < n && t[k].unicode() >= '0' && t[k].unicode() <= '9'; };
    QString digits;
    if (i < n && (t[i] == QLatin1Char('-') || t[i] == QLatin1Char('+'))) digits += t[i++];
    bool seenDot = false, seenDigit = false;
    for (; i < n; ++i) {
        if (isDigit(i)) {
            digits += t[i];
            seenDigit = true;
        } else if (t[i] == QLatin1Char('.') && !seenDot) {
            digits += t[i];
            seenDot = true;
        } else {
            break;
        }
    }
    // A lone sign or dot holds no digit and reads as 0.
    if (!seenDigit) return 0.0;
    // An exponent ("1.5E3", "2D-1") counts only when digits follow it.
    if (i < n && QStringLiteral("eEdD").contains(t[i])) {
        int k = i + 1;
        QString exponent = QStringLiteral("e");
        if (k < n && (t[k] == QLatin1Char('-') || t[k] == QLatin1Char('+'))) exponent += t[k++];
        if (isDigit(k)) {
            while (isDigit(k)) exponent += t[k++];
            digits += exponent;
        }
    }
    return digits.toDouble();
}

double RoundHalfEven(double value) {
    // floor goes down for negative values too, so diff lies between 0 and 1 for either sign: -2.5
    // gives fl -3 and diff 0.5, and since -3 is odd the result is -2. Infinity and NaN come out
    // non-finite, which CInt and CLng count on when they test the result.
    const double fl = std::floor(value);
    const double diff = value - fl;
    // Treat values within a hair of .5 as ties so 2.5 stored as 2.4999999999 still rounds as a tie.
    constexpr double eps = 1e-9;
    if (std::fabs(diff - 0.5) < eps) return std::fmod(fl, 2.0) == 0.0 ? fl : fl + 1.0;
    return diff < 0.5 ? fl : fl + 1.0;
}

double RoundHalfEven(double value, int decimals) {
    // With 2 decimals, 1.125 is scaled to 112.5, ties to the even 112 and comes back as 1.12.
    const double scale = std::pow(10.0, decimals);
    return RoundHalfEven(value * scale) / scale;
}

namespace {
// The numeric forms the old runtime accepted for a text: blanks around, sign, digits with
// an optional fraction and exponent.
const QRegularExpression& numericPattern() {
    static const QRegularExpression re(QStringLiteral(R"(^\s*[-+]?(\d+\.?\d*|\.\d+)([eE][-+]?\d+)?\s*$)"));
    return re;
}
}  // namespace

// Stricter than Val: "12abc", "1D3" and "" are refused here, though Val reads them as 12, 1000 and
// 0.
bool IsNumeric(const QString& text) { return numericPattern().match(text).hasMatch(); }

double CDbl(const QString& text) {
    if (!IsNumeric(text)) throw VbError::typeMismatch();
    const double value = text.trimmed().toDouble();
    // A text such as "1e999" fits the numeric pattern but converts to infinity.
    if (!std::isfinite(value)) throw VbError::overflow();
    return value;
}

int16_t CInt(double value) {
    // The range is tested after rounding: 32767.4 becomes 32767 and passes, 32767.5 ties to 32768
    // and overflows, -32768.5 ties to -32768 and passes. The test must precede the cast, which is
    // undefined for a value out of range.
    const double r = RoundHalfEven(value);
    if (!std::isfinite(r) || r < -32768.0 || r > 32767.0) throw VbError::overflow();
    return static_cast<int16_t>(r);
}

int32_t CLng(double value) {
    const double r = RoundHalfEven(value);
    if (!std::isfinite(r) || r < -2147483648.0 || r > 2147483647.0) throw VbError::overflow();
    return static_cast<int32_t>(r);
}

int16_t CInt(const QString& text) { return CInt(CDbl(text)); }
int32_t CLng(const QString& text) { return CLng(CDbl(text)); }

bool CBool(const QString& text) {
    const QString t = text.trimmed();
    if (t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0) return true;
    if (t.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0) return false;
    // Any other text must be a number: "0.0" is false, "-1" is true, and "Yes" raises Type
    // mismatch from CDbl.
    return CDbl(text) != 0.0;
}

QString Str(double value) {
    if (value == 0.0 || !std::isfinite(value)) return QStringLiteral("0");
    // 15 significant digits, as the runtime printed doubles, written out without an exponent
    // so that small values keep their digits.
    const int magnitude = int(std::floor(std::log10(std::fabs(value))));
    // magnitude is the power of ten of the first digit, so 14 - magnitude decimals make 15
    // significant digits: 1234.5 has magnitude 3 and gets 11 decimals, 0.05 has -2 and gets 16.
    // From 1e14 up no decimals are printed.
    const int decimals = std::clamp(14 - magnitude, 0, 340);
    QString s = QString::number(value, 'f', decimals);
    // Only zeros behind a decimal point may be cut; without this test 1e15 would shrink to "1".
    if (s.contains(QLatin1Char('.'))) {
        while (s.endsWith(QLatin1Char('0'))) s.chop(1);
        if (s.endsWith(QLatin1Char('.'))) s.chop(1);
    }
    if (s == QLatin1String("-0")) s = QStringLiteral("0");
    return s;
}

QString BoolText(bool value) { return value ? QStringLiteral("True") : QStringLiteral("False"); }

QString IsoDate(const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("yyyy-MM-dd")) : QString(); }
QString IsoDateTime(const QDateTime& dt) {
    return dt.isValid() ? dt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) : QString();
}
QString ShortDate(const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("M/d/yyyy")) : QString(); }
QString ShortDateText(const QString& stored) {
    const QDate day = ParseDate(stored);
    return day.isValid() ? ShortDate(day) : stored;
}

namespace {
// The day and time of a text in one of the forms ParseDateTime reads; false for anything else.
// Kept apart from QDateTime so that reading a day needs no time-zone lookup.
bool parseDateParts(const QString& text, QDate& dateOut, QTime& timeOut) {
    const QString t = text.trimmed();
    if (t.isEmpty()) return false;
    static const QRegularExpression iso(
        QStringLiteral(R"(^(\d{4})-(\d{1,2})-(\d{1,2})(?:[ T](\d{1,2}):(\d{2})(?::(\d{2}))?)?$)"));
    static const QRegularExpression us(
        QStringLiteral(R"(^(\d{1,2})/(\d{1,2})/(\d{2}|\d{4})(?:\s+(\d{1,2}):(\d{2})(?::(\d{2}))?\s*([AaPp][Mm])?)?$)"));
    auto m = iso.match(t);
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    QString ampm;
    if (m.hasMatch()) {
        y = m.captured(1).toInt();
        mo = m.captured(2).toInt();
        d = m.captured(3).toInt();
        // Groups missing from the text are captured as empty and convert to 0, so a date without a
        // time means midnight.
        h = m.captured(4).toInt();
        mi = m.captured(5).toInt();
        s = m.captured(6).toInt();
    } else {
        m = us.match(t);
        if (!m.hasMatch()) return false;
        mo = m.captured(1).toInt();
        d = m.captured(2).toInt();
        y = m.captured(3).toInt();
        // The length of the captured text decides, not its value: "26" becomes 2026, while "0026"
        // stays year 26.
        if (m.captured(3).size() == 2) y += (y < 30) ? 2000 : 1900;
        h = m.captured(4).toInt();
        mi = m.captured(5).toInt();
        s = m.captured(6).toInt();
        ampm = m.captured(7).toUpper();
        // Twelve is the odd hour: "12:30 PM" stays 12 and "12:30 AM" becomes 0, while "1:30 PM"
        // becomes 13. An hour already in 24-hour form, as in "13:05 PM", is left alone.
        if (ampm == QLatin1String("PM") && h < 12) h += 12;
        if (ampm == QLatin1String("AM") && h == 12) h = 0;
    }
    // The patterns check only the shape of the text; QDate and QTime refuse values such as
    // 2/30/2024 or 25:00. The outputs may hold invalid values when the answer is false.
    dateOut = QDate(y, mo, d);
    timeOut = QTime(h, mi, s);
    return dateOut.isValid() && timeOut.isValid();
}
}  // namespace

QDateTime ParseDateTime(const QString& text) {
    QDate date;
    QTime time;
    if (!parseDateParts(text, date, time)) return {};
    return QDateTime(date, time);
}

QDate ParseDate(const QString& text) {
    QDate date;
    QTime time;
    return parseDateParts(text, date, time) ? date : QDate();
}
bool IsDate(const QString& text) { return ParseDate(text).isValid(); }

QString Trim(const QString& s) {
    int b = 0, e = s.size();
    while (b < e && s[b] == QLatin1Char(' ')) ++b;
    while (e > b && s[e - 1] == QLatin1Char(' ')) --e;
    return s.mid(b, e - b);
}

namespace {
// Matches the pattern from pi on against the text from ti on, and succeeds only when both end
// together. It calls itself only at a "*", so each further star can multiply the work on a long
// text.
bool likeAt(const QString& t, int ti, const QString& p, int pi) {
    while (pi < p.size()) {
        const QChar pc = p[pi];
        if (pc == QLatin1Char('*')) {
            // k goes up to and including t.size(), so the star may take nothing or the whole rest.
            // For "a*c" on "abcc", letting the star take "b" leaves a "c" over and fails; taking
            // "bc" succeeds.
            for (int k = ti; k <= t.size(); ++k)
                if (likeAt(t, k, p, pi + 1)) return true;
            return false;
        }
        // Each of the remaining pattern items takes exactly one character, so at the end of the
        // text even "[!a]" fails.
        if (ti >= t.size()) return false;
        const QChar tc = t[ti];
        if (pc == QLatin1Char('?')) {
        } else if (pc == QLatin1Char('#')) {
            if (!tc.isDigit()) return false;
        } else if (pc == QLatin1Char('[')) {
            const int close = p.indexOf(QLatin1Char(']'), pi + 1);
            // A "[" that is never closed makes the match fail; it is not taken as a literal.
            if (close < 0) return false;
            QString set = p.mid(pi + 1, close - pi - 1);
            bool negate = set.startsWith(QLatin1Char('!'));
            if (negate) set.remove(0, 1);
            bool hit = false;
            for (int k = 0; k < set.size(); ++k) {
                // In "[a-c]" the set is "a-c", one range, and k += 2 with the loop's own step
                // passes over all of it. A "-" at the very end, as in "[a-]", has no upper bound
                // and counts as itself.
                if (k + 2 < set.size() && set[k + 1] == QLatin1Char('-')) {
                    if (tc >= set[k] && tc <= set[k + 2]) hit = true;
                    k += 2;
                } else if (set[k] == tc) {
                    hit = true;
                }
            }
            if (hit == negate) return false;
            // Stops on the closing bracket; the common ++pi below steps past it.
            pi = close;
        } else if (pc != tc) {
            return false;
        }
        ++ti;
        ++pi;
    }
    return ti == t.size();
}
}  // namespace

bool Like(const QString& text, const QString& pattern) { return likeAt(text, 0, pattern, 0); }

}  // namespace vb

namespace vb {
QString FormatMoney(double value) {
    // Rounds to whole cents before taking the sign, so -0.001 becomes 0 and prints "$0.00" without
    // a minus.
    const double cents = RoundHalfEven(value * 100.0);
    const bool negative = cents < 0;
    const qint64 whole = qint64(std::abs(cents)) / 100;
    const qint64 fraction = qint64(std::abs(cents)) % 100;
    QString digits = QString::number(whole);
    // Goes from right to left so that a new comma does not shift the places still to come:
    // "1234567" becomes "1234,567", then "1,234,567".
    for (int i = digits.size() - 3; i > 0; i -= 3) digits.insert(i, QLatin1Char(','));
    return (negative ? QStringLiteral("-$") : QStringLiteral("$")) + digits + QLatin1Char('.') +
           QStringLiteral("%1").arg(fraction, 2, 10, QLatin1Char('0'));
}

QString LongDate(const QDate& d) {
    static const char* const days[] = {"Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"};
    static const char* const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    if (!d.isValid()) return QString();
    // dayOfWeek counts from 1 for Monday and month from 1 for January, hence the - 1 for the
    // tables.
    return QLatin1String(days[d.dayOfWeek() - 1]) + QStringLiteral(", ") + QLatin1String(months[d.month() - 1]) +
           QLatin1Char(' ') + QString::number(d.day()) + QLatin1Char(' ') + QString::number(d.year());
}
}  // namespace vb

namespace vb {
// Collects the digits as integers and never goes through a double, so "0.1" is exactly 1000.
// amount is written only on success; on false the caller's value stays.
bool ParseCurrency(const QString& text, Currency& amount) {
    const QString t = text.trimmed();
    int i = 0;
    bool negative = false;
    if (i < t.size() && (t[i] == QLatin1Char('-') || t[i] == QLatin1Char('+'))) negative = t[i++] == QLatin1Char('-');
    if (i < t.size() && t[i] == QLatin1Char('$')) ++i;
    if (!negative && i < t.size() && t[i] == QLatin1Char('-')) {  // "$-1.00" as well as "-$1.00"
        negative = true;
        ++i;
    }
    qint64 whole = 0;
    int intDigits = 0;
    while (i < t.size() && t[i].isDigit() && t[i].unicode() < 128) {
        if (whole > (std::numeric_limits<qint64>::max() / CurrencyScale) / 10) return false;
        whole = whole * 10 + (t[i++].unicode() - '0');
        ++intDigits;
    }
    QString fraction;
    if (i < t.size() && t[i] == QLatin1Char('.')) {
        ++i;
        while (i < t.size() && t[i].isDigit() && t[i].unicode() < 128) fraction += t[i++];
    }
    // The whole text must be used up and hold a digit on at least one side of the dot: "5." and
    // ".5" pass, while "$", "." and "1,234" do not.
    if (i != t.size() || (intDigits == 0 && fraction.isEmpty())) return false;
    qint64 frac = 0;
    // Missing decimals count as zeros, so "1.5" gives frac 5000.
    for (int k = 0; k < 4; ++k) frac = frac * 10 + (k < fraction.size() ? fraction[k].unicode() - '0' : 0);
    if (fraction.size() > 4) {
        // Round the rest half to even.
        const QChar first = fraction[4];
        bool beyondHalf = false;
        for (int k = 5; k < fraction.size(); ++k)
            if (fraction[k] != QLatin1Char('0')) beyondHalf = true;
        // "0.00005" is an exact half above an even 0 and stays 0; "0.00015" goes up to 2 and
        // "0.000051" to 1. frac may reach 10000, as for "1.99995", and the sum below then carries
        // it into the whole part, giving 20000.
        if (first > QLatin1Char('5') || (first == QLatin1Char('5') && (beyondHalf || (frac % 2) != 0))) ++frac;
    }
    amount = whole * CurrencyScale + frac;
    if (negative) amount = -amount;
    return true;
}

// Rounds before the cast, which alone would cut towards zero.
Currency CurrencyFromDouble(double value) { return Currency(RoundHalfEven(value * double(CurrencyScale))); }

QString CurrencyStr(Currency amount) {
    const bool negative = amount < 0;
    const quint64 a = negative ? quint64(-amount) : quint64(amount);
    QString s = QString::number(a / CurrencyScale);
    // Padding to four places keeps the leading zeros: 10500 leaves 500, which becomes "0500", then
    // "05", and the result is "1.05".
    QString frac = QStringLiteral("%1").arg(a % CurrencyScale, 4, 10, QLatin1Char('0'));
    while (frac.endsWith(QLatin1Char('0'))) frac.chop(1);
    if (!frac.isEmpty()) s += QLatin1Char('.') + frac;
    return negative ? QLatin1Char('-') + s : s;
}

// Splits the pattern into prefix, whole places, decimals and suffix, then fills the places from an
// integer rounded to the decimals. For 12345000 and "$#,##0.00", unit is 100, q is 123450, whole
// is 1234 and the decimals are "50", giving "$1,234.50".
QString FormatNumber(Currency amount, const QString& pattern) {
    auto isPlaceholder = [](QChar c) { return c == QLatin1Char('0') || c == QLatin1Char('#'); };
    int first = -1, last = -1;
    for (int i = 0; i < pattern.size(); ++i)
        if (isPlaceholder(pattern[i]) || pattern[i] == QLatin1Char('.')) {
            if (first < 0) first = i;
            last = i;
        }
    // A pattern without any digit place or dot is plain text and comes back as it is.
    if (first < 0) return pattern;
    const QString prefix = pattern.left(first);
    const QString suffix = pattern.mid(last + 1);
    const QString body = pattern.mid(first, last - first + 1);
    const int dot = body.indexOf(QLatin1Char('.'));
    const QString intPart = dot < 0 ? body : body.left(dot);
    const QString fracPart = dot < 0 ? QString() : body.mid(dot + 1);

    // The digit places of each part; a "," among the whole places asks for grouping.
    int wholePlaces = 0, firstZero = 0;
    for (const QChar c : intPart) {
        if (!isPlaceholder(c)) continue;
        ++wholePlaces;
        // In "$0#.#0" the first "0" is place 1 of 2, so two digits are forced and 1.5 shows as
        // "$01.50"; in "#,##0" it is place 4 of 4, so one is.
        if (c == QLatin1Char('0') && firstZero == 0) firstZero = wholePlaces;
    }
    // From the first "0" on, every place shows a digit.
    const int forced = firstZero > 0 ? wholePlaces - firstZero + 1 : 0;
    const bool group = intPart.contains(QLatin1Char(','));
    int decimals = 0, keep = 0;
    for (const QChar c : fracPart) {
        if (!isPlaceholder(c)) continue;
        ++decimals;
        if (c == QLatin1Char('0')) keep = decimals;  // up to the last "0" every place shows a digit
    }

    const bool negative = amount < 0;
    // Negating as unsigned also gives the right magnitude for the lowest qint64, which has no
    // positive counterpart.
    const quint64 a = negative ? quint64(0) - quint64(amount) : quint64(amount);
    // Round to the pattern's decimals (an amount has four), halves to even.
    const int exact = std::min(decimals, 4);
    quint64 unit = 1;
    for (int k = exact; k < 4; ++k) unit *= 10;
    quint64 q = a / unit;
    const quint64 r = a % unit;
    // With two decimals, 12350 gives q 123 and r 50, an exact half, and the odd q goes up to 124;
    // 12250 stays at 122.
    if (r * 2 > unit || (r * 2 == unit && (q % 2) != 0)) ++q;
    quint64 scale = 1;
    for (int k = 0; k < exact; ++k) scale *= 10;
    const quint64 whole = q / scale;
    // Without decimals the text must stay empty, since formatting 0 would still print a digit.
    QString fracDigits = exact ? QStringLiteral("%1").arg(q % scale, exact, 10, QLatin1Char('0')) : QString();
    // Places beyond the fourth decimal are filled with zeros, as an amount has no digits there.
    fracDigits = fracDigits.leftJustified(decimals, QLatin1Char('0'));
    while (fracDigits.size() > keep && fracDigits.endsWith(QLatin1Char('0'))) fracDigits.chop(1);

    // A zero whole part starts empty and shows only the digits the pattern forces: 0.5 is ".50"
    // under "#.00" and "0.50" under "0.00".
    QString wholeText = whole ? QString::number(whole) : QString();
    while (wholeText.size() < forced) wholeText.prepend(QLatin1Char('0'));
    if (group)
        for (int i = int(wholeText.size()) - 3; i > 0; i -= 3) wholeText.insert(i, QLatin1Char(','));
    QString number = wholeText;
    // The dot follows the pattern even when every decimal was dropped: 2 under "#.##" gives "2.".
    if (dot >= 0) number += QLatin1Char('.') + fracDigits;
    const bool isZero = q == 0;
    // The minus goes before the prefix, as in "-$1.50", and is left out when the amount rounded to
    // zero.
    return (negative && !isZero ? QStringLiteral("-") : QString()) + prefix + number + suffix;
}

QString FormatAmountText(const QString& stored, const QString& pattern) {
    Currency amount = 0;
    return ParseCurrency(stored, amount) ? FormatNumber(amount, pattern) : stored;
}

QString FormatDatePattern(const QDate& date, const QString& pattern) {
    if (!date.isValid()) return QString();
    static const char* const kDays[] = {"Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"};
    static const char* const kMonths[] = {"January", "February", "March",     "April",   "May",      "June",
                                          "July",    "August",   "September", "October", "November", "December"};
    QString out;
    for (int i = 0; i < pattern.size();) {
        const QChar c = pattern[i].toLower();
        // The length of a run of the same letter, in either case, picks the form: "mmm d" is read
        // as a run of three, one blank and a run of one, so 5 March gives "Mar 5".
        int run = 1;
        while (i + run < pattern.size() && pattern[i + run].toLower() == c) ++run;
        if (c == QLatin1Char('d')) {
            const QString name = QString::fromLatin1(kDays[date.dayOfWeek() - 1]);
            out += run == 1 ? QString::number(date.day())
                   : run == 2 ? QStringLiteral("%1").arg(date.day(), 2, 10, QLatin1Char('0'))
                   : run == 3 ? name.left(3)
                              : name;
        } else if (c == QLatin1Char('m')) {
            const QString name = QString::fromLatin1(kMonths[date.month() - 1]);
            out += run == 1 ? QString::number(date.month())
                   : run == 2 ? QStringLiteral("%1").arg(date.month(), 2, 10, QLatin1Char('0'))
                   : run == 3 ? name.left(3)
                              : name;
        } else if (c == QLatin1Char('y')) {
            // One or two letters give the two-digit year, three or more the full one.
            out += run <= 2 ? QStringLiteral("%1").arg(date.year() % 100, 2, 10, QLatin1Char('0'))
                            : QString::number(date.year());
        } else {
            // Copied from the pattern itself, because c has been made lower case.
            out += pattern.mid(i, run);
        }
        i += run;
    }
    return out;
}

QString PadLeft(const QString& text, int width) {
    return text.size() >= width ? text : QString(width - text.size(), QLatin1Char(' ')) + text;
}

QString FoldAscii(const QString& text) {
    // Shared, not copied, when there is nothing to fold.
    const auto isUpper = [](QChar c) { return c.unicode() >= u'A' && c.unicode() <= u'Z'; };
    qsizetype i = 0;
    while (i < text.size() && !isUpper(text.at(i))) ++i;
    if (i == text.size()) return text;
    QString out = text;
    // data() detaches out from the text it shares, so the caller's string is not changed. The loop
    // goes on from the first capital, as nothing before it needs folding.
    QChar* c = out.data();
    for (const qsizetype n = out.size(); i < n; ++i)
        if (isUpper(c[i])) c[i] = QChar(char16_t(c[i].unicode() + 32));
    return out;
}
}  // namespace vb
