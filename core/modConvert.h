#pragma once
// Quantities as recipes and shopping lists write them (2, 1/2, 1 1/2), read into exact
// amounts and written back with fractions up to 64ths; unit conversion through the
// Conversion table; year-week numbers; the manufacturer part of a UPC code.
#include <QDate>
#include <QString>
#include <compare>
#include <cstdint>

namespace modConvert {

// A quantity: a fixed-point decimal with four places, kept as a signed count of
// ten-thousandths. Every conversion into it rounds to the nearest ten-thousandth, a tie going
// to the even last digit (1/32 = 0.03125 is 0.0312, 3/32 = 0.09375 is 0.0938). Arithmetic
// outside the range raises Overflow (VbError).
class Amount {
public:
    static constexpr int64_t Scale = 10000;

    constexpr Amount() = default;
    static constexpr Amount FromRaw(int64_t tenThousandths) { return Amount(tenThousandths); }
    static Amount FromInt(int64_t whole);
    static Amount FromDouble(double value);
    // numerator / denominator, exactly rounded; a zero denominator raises Division by zero.
    static Amount FromRatio(int64_t numerator, int64_t denominator);
    // A plain decimal text ("12", "2.5", ".75"); anything else raises Type mismatch.
    static Amount FromText(const QString& text);

    constexpr int64_t Raw() const { return m_raw; }
    double ToDouble() const { return static_cast<double>(m_raw) / Scale; }
    // Plain form: no grouping, "." before the decimals, no trailing zeros ("2.5", "0.3333", "2").
    QString ToString() const;

    Amount operator+(Amount other) const;
    Amount operator-(Amount other) const;
    Amount operator-() const;
    Amount& operator+=(Amount other) { return *this = *this + other; }
    Amount& operator-=(Amount other) { return *this = *this - other; }
    constexpr auto operator<=>(const Amount&) const = default;

private:
    constexpr explicit Amount(int64_t raw) : m_raw(raw) {}
    int64_t m_raw = 0;
};

// Reads a quantity text (W, N/D or W N/D). A failure shows the error report
// "Convert.FractionToDecimal" and returns what was read so far (the whole part, or 0).
// An empty text reads as 0.
Amount FractionToDecimal(const QString& quantity);

// Writes an amount as a whole number and a fraction with a denominator up to 64 ("2 1/2",
// " 1/2" with its leading blank, "2"); an amount no fraction fits gives its whole part or "".
QString DecimalToFraction(Amount amount);

// A converted quantity as the measure converter shows it: a fraction only where one with a
// denominator of 2, 3, 4, 8 or 16 is exact at four places ("2 1/2", " 1/3" with its leading
// blank, "16"), otherwise the value itself rounded once, half to even, to at most three places
// ("2.205", "453.592", "0.062", 0.27051 is "0.271"). "" for a value too large to write.
QString KitchenQuantity(double value);

// The quantity converted from one measure to another through the Conversion table (measure
// names compared without regard to letter case), as plain text; "" when the table has no row
// for the pair. A failure (a closed connection) shows the report "Convert.ConvertUnit" and gives "".
QString ConvertUnit(const QString& fromMeasure, const QString& quantity, const QString& toMeasure);

// Year and week as yyyyww: weeks begin on Sunday and week 1 holds 1 January. 0 for an invalid date.
int32_t YearWeek(const QDate& date);
// The first day of a year-week number: 1 January for week 1, otherwise the Sunday that begins
// the week. An invalid date when no day has that number.
QDate WeekStartDate(int32_t yearWeek);

// The manufacturer digits of a 12-digit UPC-A code (characters 2 to 6); "" for a shorter text.
QString UpcManufacturerCode(const QString& barcode);

}  // namespace modConvert
