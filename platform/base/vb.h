#pragma once
// Conversion rules of the old runtime that stored data and messages rely on.
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>
#include <cstdint>

namespace vb {

// Reads the leading number of a text: blanks, tabs and line feeds anywhere are skipped
// ("1 1/2" reads as 11), then an optional sign, digits with an optional "." and fraction
// digits, and an exponent (E or D with digits); anything else stops the scan; no number
// reads as 0. Radix prefixes (&H, &O) are not read.
double Val(const QString& text);

// Rounds to the nearest whole number, a tie going to the even neighbour.
double RoundHalfEven(double value);
// Rounds to the given number of decimals, a tie going to the even last digit.
double RoundHalfEven(double value, int decimals);

// Strict conversions of a text (as CInt/CLng/CDbl/CBool did): a text that is not a
// number raises Type mismatch; out of range raises Overflow.
bool IsNumeric(const QString& text);
double CDbl(const QString& text);
int16_t CInt(const QString& text);
int32_t CLng(const QString& text);
bool CBool(const QString& text);
int16_t CInt(double value);
int32_t CLng(double value);

// Text form of numbers: plain, no grouping, "." as decimal sign, no trailing zeros.
QString Str(double value);
QString BoolText(bool value);  // "True" / "False"

// Money as Format(value, "$#,##0.00") writes it: "$1,234.50", "-$0.75"; halves round to even.
QString FormatMoney(double value);

// Currency amounts: a whole number of ten-thousandths, so sums stay exact.
using Currency = qint64;
constexpr Currency CurrencyScale = 10000;
// Reads an amount: blanks around it, an optional sign, an optional "$", digits with an optional
// "." and fraction (more than four decimals round half to even). False for anything else, so
// offer texts ("Free", "Buy one, get one free") and "" are no amount.
bool ParseCurrency(const QString& text, Currency& amount);
Currency CurrencyFromDouble(double value);  // halves of the fourth decimal go to even
inline double CurrencyToDouble(Currency amount) { return double(amount) / double(CurrencyScale); }
// The number-to-text form of an amount: "2", "1.5", "-0.25".
QString CurrencyStr(Currency amount);
// An amount by the old runtime's digit patterns: literal characters before and after the digits
// are copied ("$"), "#" is an optional and "0" a required digit, "," groups thousands and "."
// is the decimal sign; the integer part is never cut, and the decimals shown run to the last
// "0" after the sign. The amount is rounded to the pattern's decimals, halves to even, exactly.
// A double is converted first with CurrencyFromDouble. The patterns the windows name:
constexpr const char* fmtCost = "$##0.#0";        // "$1.50"
constexpr const char* fmtCostPadded = "$0#.#0";   // "$01.50"
constexpr const char* fmtPlainCost = "#0.#0";     // "1.50"
constexpr const char* fmtCostShort = "$#0.00";    // "$1.50"
constexpr const char* fmtMoney = "$#,##0.00";     // "$1,234.50"
QString FormatNumber(Currency amount, const QString& pattern);
// Not for doubles: their conversion would cut the fraction.
QString FormatNumber(double value, const QString& pattern) = delete;
// A stored amount text in a pattern; a text that is no amount comes back as it is.
QString FormatAmountText(const QString& stored, const QString& pattern);
// A date in a pattern of the old Format function, English names: d dd ddd dddd, m mm mmm mmmm,
// yy yyyy; other characters are copied ("mm/dd/yy" -> "03/05/26", "dddd, mmm d yyyy" ->
// "Thursday, Mar 5 2026"). An invalid date gives "".
QString FormatDatePattern(const QDate& date, const QString& pattern);
// Pads a text on the left with blanks to the width; a longer text is returned as it is.
QString PadLeft(const QString& text, int width);
// The text with A-Z made lower case and every other character as it is: the letter-case rule
// the database compares text by (NOCASE), written once: a name's key (ado::NameKey) is this of
// the trimmed name.
QString FoldAscii(const QString& text);
// A date in the long form "dddd, mmm d yyyy": "Sunday, Dec 31 1899".
QString LongDate(const QDate& d);
// Dates. The database stores ISO text; users see the forms the windows name.
QString IsoDate(const QDate& d);                 // yyyy-MM-dd
QString IsoDateTime(const QDateTime& dt);        // yyyy-MM-dd HH:mm:ss
QString ShortDate(const QDate& d);               // M/d/yyyy, the short date form windows show
// A stored date text as users read it: ShortDate when it reads as a date, otherwise the
// text as it is ("None", an empty text).
QString ShortDateText(const QString& stored);
// Reads ISO forms, M/d/yyyy and M/d/yy (two-digit years: 00-29 -> 2000s, 30-99 -> 1900s).
// Returns an invalid date for anything else ("None", "Never", "").
QDate ParseDate(const QString& text);
QDateTime ParseDateTime(const QString& text);
bool IsDate(const QString& text);

// Value of a field as text where Null is the empty text.
inline QString TextOrEmpty(const QVariant& v) { return v.isNull() ? QString() : v.toString(); }

// VB's Trim (blanks only) and its Left/Right/Mid with 1-based positions.
QString Trim(const QString& s);
inline QString Left(const QString& s, int n) { return s.left(n); }
inline QString Right(const QString& s, int n) { return s.right(n); }
inline QString Mid(const QString& s, int start1, int n = -1) { return s.mid(start1 - 1, n); }

// The Like operator's patterns: * ? # [chars] [!chars]; letters compared exactly.
bool Like(const QString& text, const QString& pattern);

}  // namespace vb
