#pragma once
// Exact arithmetic on shopping-list quantities ("2", "1.5", "1/3", "1 1/2").
//
// Merging two amounts of one item must not drift: 1/3 + 1/3 is 2/3, not 0.6666, and 40 + 40
// is 80 even though no fraction up to 64ths writes 80 with a fraction part. Quantities are
// therefore read into exact fractions, added and multiplied exactly, and written back as a
// whole number with a fraction whose denominator is at most 64 where one fits, otherwise as
// a plain decimal of at most four places.
#include <QString>
#include <optional>

namespace ListQuantity {

// A fraction, always reduced, den > 0. Parse, Add and Multiply give non-negative ones only;
// the signed members below also give negative ones (running totals that may go below zero).
struct Amount {
    qint64 num = 0;
    qint64 den = 1;
    bool operator==(const Amount& o) const { return num == o.num && den == o.den; }
};

// Reads a quantity text: blanks around it are allowed; the forms are W, N/D, W N/D and plain
// decimals (2, 1.5, .5). Anything else (words, "2 cups", "1/0", signs, empty) is no number.
std::optional<Amount> Parse(const QString& text);

// Reads a stored factor (a conversion constant) exactly as its shortest decimal text; no
// value for negatives, NaN or values that do not fit.
std::optional<Amount> FromDouble(double value);

// Sum and product; no value when the result would not fit.
std::optional<Amount> Add(const Amount& a, const Amount& b);
std::optional<Amount> Multiply(const Amount& a, const Amount& b);

// Signed running totals: ParseSigned reads what Parse reads, also after a leading "-";
// Sum and Subtract take and give amounts of either sign (no value when they would not fit).
std::optional<Amount> ParseSigned(const QString& text);
std::optional<Amount> Sum(const Amount& a, const Amount& b);
std::optional<Amount> Subtract(const Amount& a, const Amount& b);

// A negative amount is written as "-" and the form of its size.
// "2", "2/3", "1 1/3", or a decimal such as "0.0123" when the reduced denominator is above 64
// (rounded half to even at the fourth place, no trailing zeros).
QString Format(const Amount& a);

// The numeric test of the editor's boxes: the whole text, blanks around it allowed, is a number
// in the user's locale (or plainly written), a leading currency symbol allowed.
bool LocaleNumber(const QString& text, double* value = nullptr, bool currencySymbol = true);

// The one reading of a quantity the editor's boxes, arrows, merge and totals share: what Parse
// reads, else a plain number in the user's locale ("1,000"), else no number.
std::optional<Amount> Read(const QString& text);
// As Read, with 0 for a text that holds no number.
Amount Value(const QString& text);
// A to B as -1, 0 or 1.
int Compare(const Amount& a, const Amount& b);

}  // namespace ListQuantity
