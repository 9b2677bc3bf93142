/*
 * Pins down the vb functions that write numbers and dates as text, read them back, round, and
 * match patterns. Most tests come in pairs: a method ending in _data fills a table, and Qt runs
 * the method of the same name once for each row, so both names must change together. Conversions
 * that fail raise a VbError, which errorOf turns into a plain number so that a table can hold
 * results and errors side by side. Where a row rounds an exact half, it expects the even
 * neighbour.
 */
#include "platform/base/vb.h"
#include "platform/base/vberror.h"
#include "tests/support/testregistry.h"

#include <QTest>
#include <cmath>
#include <functional>

namespace {
// The VbError number a call raises, 0 when it raises nothing.
long errorOf(const std::function<void()>& call) {
    // Just VbError is caught, so another kind of exception still ends the test as a failure. Since
    // 0 stands for "nothing raised", an error numbered 0 could not be told from success.
    try {
        call();
    } catch (const VbError& e) {
        return e.number();
    }
    return 0;
}
}  // namespace

class TestVb : public QObject {
    Q_OBJECT
private slots:
    void formatMoney_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("expected");
        QTest::newRow("zero") << 0.0 << "$0.00";
        QTest::newRow("cents kept") << 2.5 << "$2.50";
        QTest::newRow("thousands") << 1234567.891 << "$1,234,567.89";
        QTest::newRow("exactly a thousand") << 1000.0 << "$1,000.00";
        QTest::newRow("negative") << -0.75 << "-$0.75";
        // A double holds 0.125 exactly, so this is a true half: 12.5 cents go to the even 12,
        // where rounding halves up would give $0.13.
        QTest::newRow("half cent to even") << 0.125 << "$0.12";
    }
    void formatMoney() {
        QFETCH(double, value);
        QFETCH(QString, expected);
        QCOMPARE(vb::FormatMoney(value), expected);
    }
    void formatNumber_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("text");
        QTest::newRow("cost") << 1.5 << vb::fmtCost << "$1.50";
        QTest::newRow("cost zero") << 0.0 << vb::fmtCost << "$0.00";
        QTest::newRow("cost hundreds") << 123.456 << vb::fmtCost << "$123.46";
        QTest::newRow("padded") << 1.5 << vb::fmtCostPadded << "$01.50";
        QTest::newRow("padded two digits") << 12.0 << vb::fmtCostPadded << "$12.00";
        QTest::newRow("plain") << 1.5 << vb::fmtPlainCost << "1.50";
        QTest::newRow("short") << 2.5 << vb::fmtCostShort << "$2.50";
        QTest::newRow("money grouped") << 1234.5 << vb::fmtMoney << "$1,234.50";
        QTest::newRow("half to even") << 0.125 << vb::fmtCostShort << "$0.12";
        QTest::newRow("negative") << -0.75 << vb::fmtCostShort << "-$0.75";
        QTest::newRow("price of a chart") << 2.0 << "#0.00" << "2.00";
        QTest::newRow("coupon total") << 0.5 << "$####0.00" << "$0.50";
        // A 0 forces a digit and a # after it still counts as a whole-number place, so 5 is shown
        // as 05. The second decimal is optional and dropped when it is zero: 5.50 ends as 05.5.
        QTest::newRow("required and optional decimals") << 5.5 << "$0#.0#" << "$05.5";
        QTest::newRow("large amount grouped") << 1234567.891 << vb::fmtMoney << "$1,234,567.89";
        // The sign is settled after rounding: -0.001 becomes 0.00 and must not be shown as -$0.00.
        QTest::newRow("negative rounding to zero") << -0.001 << vb::fmtCostShort << "$0.00";
        QTest::newRow("text after the digits") << 2.5 << "0.0 lb" << "2.5 lb";
        // An amount holds four decimals, so the pattern's fifth and sixth places are filled with
        // zeros.
        QTest::newRow("more decimals than an amount holds") << 1.25 << "0.000000" << "1.250000";
        // A pattern with no place for a digit comes back as it is, and the value does not appear.
        QTest::newRow("no digit places") << 5.0 << "abc" << "abc";
    }
    void formatNumber() {
        QFETCH(double, value);
        QFETCH(QString, pattern);
        QFETCH(QString, text);
        // The value becomes a Currency first, a count of ten-thousandths, and the pattern sees
        // just that: 1234567.891 arrives as 12345678910 units.
        QCOMPARE(vb::FormatNumber(vb::CurrencyFromDouble(value), pattern), text);
    }
    void longDate() {
        QCOMPARE(vb::LongDate(QDate(1899, 12, 31)), QString("Sunday, Dec 31 1899"));
        QCOMPARE(vb::LongDate(QDate(2026, 8, 5)), QString("Wednesday, Aug 5 2026"));
    }

    // Val reads the longest number at the start of the text and ignores what follows. It gives 0
    // where there is no number and raises nothing, unlike CInt and CLng below.
    void val_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("expected");
        QTest::newRow("empty") << "" << 0.0;
        QTest::newRow("no number") << "abc" << 0.0;
        QTest::newRow("sign only") << "-" << 0.0;
        QTest::newRow("leading number") << "12abc" << 12.0;
        QTest::newRow("leading blanks") << "   42" << 42.0;
        // Blanks are skipped even between digits, so this reads as "11/2" and stops at the slash:
        // 11, not one and a half.
        QTest::newRow("blanks inside") << "1 1/2" << 11.0;
        QTest::newRow("blank after sign") << " - 5" << -5.0;
        QTest::newRow("tabs and line feeds") << "\t7\n8" << 78.0;
        QTest::newRow("plus sign") << "+3" << 3.0;
        QTest::newRow("fraction only") << ".5" << 0.5;
        QTest::newRow("second dot stops") << "3.5.6" << 3.5;
        // A comma is not taken as a thousands separator, so reading ends there with 1.
        QTest::newRow("comma stops") << "1,000" << 1.0;
        QTest::newRow("exponent") << "1.5E3" << 1500.0;
        QTest::newRow("negative exponent") << "1e-2" << 0.01;
        QTest::newRow("D exponent") << "2D2" << 200.0;
        // With the blank skipped, an e follows the 2, but it counts as an exponent just when
        // digits come after it. The same holds for the d of "dozen" in the next row.
        QTest::newRow("E without digits") << "2 eggs" << 2.0;
        QTest::newRow("dozen is no exponent") << "1 dozen" << 1.0;
        QTest::newRow("dollar stops") << "$5" << 0.0;
        QTest::newRow("negative fraction") << "-0.25 cup" << -0.25;
    }
    void val() {
        QFETCH(QString, text);
        QFETCH(double, expected);
        QCOMPARE(vb::Val(text), expected);
    }

    void roundHalfEven_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("decimals");  // -1: the whole-number form
        QTest::addColumn<double>("expected");
        QTest::newRow("0.5") << 0.5 << -1 << 0.0;
        QTest::newRow("1.5") << 1.5 << -1 << 2.0;
        QTest::newRow("2.5") << 2.5 << -1 << 2.0;
        QTest::newRow("3.5") << 3.5 << -1 << 4.0;
        QTest::newRow("-1.5") << -1.5 << -1 << -2.0;
        // Together with -1.5, which also gives -2, this shows that negative halves go to the even
        // neighbour too, neither steadily toward zero nor away from it.
        QTest::newRow("-2.5") << -2.5 << -1 << -2.0;
        QTest::newRow("2.4999") << 2.4999 << -1 << 2.0;
        QTest::newRow("2.6") << 2.6 << -1 << 3.0;
        QTest::newRow("-2.6") << -2.6 << -1 << -3.0;
        QTest::newRow("0.125 to 2") << 0.125 << 2 << 0.12;
        QTest::newRow("0.375 to 2") << 0.375 << 2 << 0.38;
        // Scaled by ten, 1.25 is 12.5, which goes to the even 12 and back to 1.2.
        QTest::newRow("1.25 to 1") << 1.25 << 1 << 1.2;
        QTest::newRow("1.2345 to 4") << 1.2345 << 4 << 1.2345;
        // No double holds 0.33335 exactly. Scaled it is about 3333.5, whose even neighbour is
        // 3334, hence 0.3334.
        QTest::newRow("0.33335 to 4") << 0.33335 << 4 << 0.3334;
    }
    void roundHalfEven() {
        QFETCH(double, value);
        QFETCH(int, decimals);
        QFETCH(double, expected);
        // A negative count is a marker of this table and is not passed on; it picks the form that
        // takes no decimals.
        const double got = decimals < 0 ? vb::RoundHalfEven(value) : vb::RoundHalfEven(value, decimals);
        QCOMPARE(got, expected);
    }

    void wholeNumbers_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("isLong");
        QTest::addColumn<int>("expected");
        QTest::addColumn<int>("error");
        const int overflow = int(VbError::Overflow), mismatch = int(VbError::TypeMismatch);
        QTest::newRow("int max") << "32767" << false << 32767 << 0;
        QTest::newRow("int min") << "-32768" << false << -32768 << 0;
        QTest::newRow("int over") << "32768" << false << 0 << overflow;
        QTest::newRow("int under") << "-32769" << false << 0 << overflow;
        // Rounding comes before the range check: 32767.5 goes to the even 32768, one past the
        // largest value.
        QTest::newRow("int rounds over") << "32767.5" << false << 0 << overflow;
        // Here the same order saves the value: -32768.5 is below the range, but its even neighbour
        // -32768 is still inside.
        QTest::newRow("int rounds to min") << "-32768.5" << false << -32768 << 0;
        QTest::newRow("int half to even") << "2.5" << false << 2 << 0;
        QTest::newRow("int exponent") << "1e3" << false << 1000 << 0;
        QTest::newRow("int blanks") << " 12 " << false << 12 << 0;
        // The text is a well-formed number, though too large even for a double, so the error is an
        // overflow and not a type mismatch.
        QTest::newRow("int huge") << "1e400" << false << 0 << overflow;
        QTest::newRow("int text") << "abc" << false << 0 << mismatch;
        QTest::newRow("int empty") << "" << false << 0 << mismatch;
        // The whole text has to be a number. Val would take the 12 and ignore the letters.
        QTest::newRow("int trailing text") << "12abc" << false << 0 << mismatch;
        QTest::newRow("long max") << "2147483647" << true << 2147483647 << 0;
        // The smallest int is written as a subtraction because 2147483648 does not fit an int, and
        // the minus sign would be applied to it afterwards.
        QTest::newRow("long min") << "-2147483648" << true << int(-2147483647 - 1) << 0;
        QTest::newRow("long over") << "2147483648" << true << 0 << overflow;
        QTest::newRow("long under") << "-2147483649" << true << 0 << overflow;
        QTest::newRow("long rounds over") << "2147483647.5" << true << 0 << overflow;
        QTest::newRow("long 3.5") << "3.5" << true << 4 << 0;
        QTest::newRow("long text") << "1/2" << true << 0 << mismatch;
    }
    void wholeNumbers() {
        QFETCH(QString, text);
        QFETCH(bool, isLong);
        QFETCH(int, expected);
        QFETCH(int, error);
        int got = 0;
        QCOMPARE(errorOf([&] { got = isLong ? vb::CLng(text) : vb::CInt(text); }), long(error));
        // When the conversion raises, the assignment in the lambda does not happen and got keeps
        // its 0, so the value is compared just for rows without an error.
        if (!error) QCOMPARE(got, expected);
    }

    void numberOverflow() {
        QCOMPARE(errorOf([] { vb::CInt(40000.0); }), long(VbError::Overflow));
        QCOMPARE(errorOf([] { vb::CLng(3e9); }), long(VbError::Overflow));
        // NaN compares false with both ends of a range, so a check that asks whether the value is
        // too small or too large would let it through. It has to count as an overflow.
        QCOMPARE(errorOf([] { vb::CLng(std::nan("")); }), long(VbError::Overflow));
        QCOMPARE(errorOf([] { vb::CDbl(QStringLiteral("1e999")); }), long(VbError::Overflow));
        QCOMPARE(vb::CLng(-2.5), -2);
    }

    // The text is either True or False, with letter case ignored, or a number, where zero is false
    // and other values are true.
    void cbool_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("expected");
        QTest::addColumn<int>("error");
        QTest::newRow("True") << "True" << true << 0;
        QTest::newRow("true") << "true" << true << 0;
        QTest::newRow("FALSE") << "FALSE" << false << 0;
        QTest::newRow("0") << "0" << false << 0;
        QTest::newRow("0.0") << "0.0" << false << 0;
        QTest::newRow("-1") << "-1" << true << 0;
        // The number is not rounded to a whole one first: 0.5 would then become 0 and count as
        // false.
        QTest::newRow("0.5") << "0.5" << true << 0;
        QTest::newRow("yes") << "yes" << false << int(VbError::TypeMismatch);
        // An empty text is an error here, not False, so callers with optional values must deal
        // with it before the call.
        QTest::newRow("empty") << "" << false << int(VbError::TypeMismatch);
    }
    void cbool() {
        QFETCH(QString, text);
        QFETCH(bool, expected);
        QFETCH(int, error);
        bool got = false;
        QCOMPARE(errorOf([&] { got = vb::CBool(text); }), long(error));
        if (!error) QCOMPARE(got, expected);
    }

    void isNumeric_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("expected");
        QTest::newRow("whole") << "12" << true;
        QTest::newRow("decimal") << "-1.25" << true;
        QTest::newRow("trailing dot") << "5." << true;
        QTest::newRow("leading dot") << ".5" << true;
        QTest::newRow("exponent") << "2E-3" << true;
        QTest::newRow("blanks around") << "  7 " << true;
        // Fractions do not count as numbers, although Val would read a 1 from this text. A true
        // answer here therefore says more than a nonzero Val.
        QTest::newRow("fraction") << "1/2" << false;
        QTest::newRow("mixed") << "1 1/2" << false;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("dot") << "." << false;
    }
    void isNumeric() {
        QFETCH(QString, text);
        QFETCH(bool, expected);
        QCOMPARE(vb::IsNumeric(text), expected);
    }

    void str_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("expected");
        QTest::newRow("zero") << 0.0 << "0";
        // A double keeps the sign of a negative zero, and it must not show up as "-0".
        QTest::newRow("negative zero") << -0.0 << "0";
        QTest::newRow("whole") << 5.0 << "5";
        QTest::newRow("negative") << -1.0 << "-1";
        QTest::newRow("half") << 2.5 << "2.5";
        // As a double the sum is slightly more than 0.3. Fifteen significant digits are kept,
        // which rounds the difference away; the two rows below show the same fifteen digits.
        QTest::newRow("binary noise") << 0.1 + 0.2 << "0.3";
        QTest::newRow("a third") << 1.0 / 3.0 << "0.333333333333333";
        QTest::newRow("two thirds") << -2.0 / 3.0 << "-0.666666666666667";
        QTest::newRow("large") << 1e15 << "1000000000000000";
        QTest::newRow("no grouping") << 1234567.125 << "1234567.125";
        QTest::newRow("small") << 0.000125 << "0.000125";
        // Very small values are written out in full, without an exponent, and so are large ones
        // such as 1e15.
        QTest::newRow("tiny") << 1e-20 << "0.00000000000000000001";
        QTest::newRow("quantity") << 1.0625 << "1.0625";
    }
    void str() {
        QFETCH(double, value);
        QFETCH(QString, expected);
        QCOMPARE(vb::Str(value), expected);
    }

    void dateForms() {
        const QDate d(2024, 3, 5);
        QCOMPARE(vb::IsoDate(d), QStringLiteral("2024-03-05"));
        QCOMPARE(vb::ShortDate(d), QStringLiteral("3/5/2024"));
        QCOMPARE(vb::IsoDateTime(QDateTime(d, QTime(13, 4, 5))), QStringLiteral("2024-03-05 13:04:05"));
        // Midnight is written out, so the text has the same length and shape whatever the time.
        QCOMPARE(vb::IsoDateTime(QDateTime(d, QTime(0, 0))), QStringLiteral("2024-03-05 00:00:00"));
        // An invalid date gives an empty text and raises nothing.
        QCOMPARE(vb::IsoDate(QDate()), QString());
        QCOMPARE(vb::ShortDate(QDate()), QString());
        QCOMPARE(vb::BoolText(true), QStringLiteral("True"));
        QCOMPARE(vb::BoolText(false), QStringLiteral("False"));
    }

    void parseDate_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDateTime>("expected");  // invalid: not a date
        QTest::newRow("ISO date") << "2024-03-05" << QDateTime(QDate(2024, 3, 5), QTime(0, 0));
        QTest::newRow("ISO date and time") << "2024-03-05 13:04:05" << QDateTime(QDate(2024, 3, 5), QTime(13, 4, 5));
        QTest::newRow("ISO with T") << "2024-03-05T08:30" << QDateTime(QDate(2024, 3, 5), QTime(8, 30));
        QTest::newRow("short date") << "3/5/2024" << QDateTime(QDate(2024, 3, 5), QTime(0, 0));
        QTest::newRow("two-digit 24") << "3/5/24" << QDateTime(QDate(2024, 3, 5), QTime(0, 0));
        // Two-digit years turn over between 29 and 30: 29 is 2029, while 30 in the next row is
        // 1930.
        QTest::newRow("two-digit 29") << "1/1/29" << QDateTime(QDate(2029, 1, 1), QTime(0, 0));
        QTest::newRow("two-digit 30") << "1/1/30" << QDateTime(QDate(1930, 1, 1), QTime(0, 0));
        QTest::newRow("two-digit 99") << "12/31/99" << QDateTime(QDate(1999, 12, 31), QTime(0, 0));
        QTest::newRow("PM") << "3/5/2024 1:05 PM" << QDateTime(QDate(2024, 3, 5), QTime(13, 5));
        // On the twelve-hour clock 12 AM is hour 0, and 12 PM in the next row stays 12, so adding
        // twelve for PM must leave out the hour 12.
        QTest::newRow("midnight AM") << "3/5/2024 12:00:30 am" << QDateTime(QDate(2024, 3, 5), QTime(0, 0, 30));
        QTest::newRow("noon PM") << "3/5/2024 12:15 PM" << QDateTime(QDate(2024, 3, 5), QTime(12, 15));
        QTest::newRow("blanks around") << "  2024-03-05  " << QDateTime(QDate(2024, 3, 5), QTime(0, 0));
        QTest::newRow("leap day") << "2/29/2024" << QDateTime(QDate(2024, 2, 29), QTime(0, 0));
        QTest::newRow("no leap day") << "2/29/2023" << QDateTime();
        QTest::newRow("day 30 of Feb") << "2024-02-30" << QDateTime();
        QTest::newRow("month 13") << "2024-13-01" << QDateTime();
        // A time out of range makes the whole text no date, even though its date part is good.
        QTest::newRow("hour 25") << "2024-03-05 25:00" << QDateTime();
        QTest::newRow("Never") << "Never" << QDateTime();
        QTest::newRow("None") << "None" << QDateTime();
        QTest::newRow("empty") << "" << QDateTime();
        // Eight digits without separators are taken as a number, not as a date.
        QTest::newRow("number") << "20240305" << QDateTime();
    }
    void parseDate() {
        QFETCH(QString, text);
        QFETCH(QDateTime, expected);
        QCOMPARE(vb::ParseDateTime(text), expected);
        QCOMPARE(vb::ParseDate(text), expected.date());
        // The three functions must agree on a row: what IsDate refuses gives an invalid value from
        // both parsers, and a date without a time means midnight.
        QCOMPARE(vb::IsDate(text), expected.isValid());
    }

    void like_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<bool>("expected");
        QTest::newRow("star tail") << "abc"
                                   << "a*" << true;
        QTest::newRow("star head") << "abc"
                                   << "*c" << true;
        QTest::newRow("star head miss") << "abc"
                                        << "*b" << false;
        // The first star takes "ppl" and the second " pi", so a star has to stop at an e that
        // still lets the rest of the pattern match.
        QTest::newRow("star middle") << "apple pie"
                                     << "a*e*e" << true;
        QTest::newRow("star empty") << ""
                                    << "*" << true;
        QTest::newRow("both empty") << ""
                                    << "" << true;
        QTest::newRow("question") << "abc"
                                  << "a?c" << true;
        QTest::newRow("question needs one") << "ac"
                                            << "a?c" << false;
        QTest::newRow("hash digit") << "a1c"
                                    << "a#c" << true;
        QTest::newRow("hash letter") << "abc"
                                     << "a#c" << false;
        QTest::newRow("range") << "b"
                               << "[a-c]" << true;
        QTest::newRow("range miss") << "d"
                                    << "[a-c]" << false;
        QTest::newRow("negated range") << "d"
                                       << "[!a-c]" << true;
        QTest::newRow("negated range miss") << "b"
                                            << "[!a-c]" << false;
        QTest::newRow("list") << "x"
                              << "[xyz]" << true;
        // A dash with nothing on either side of it in the brackets stands for itself and makes no
        // range.
        QTest::newRow("literal dash") << "a-b"
                                      << "a[-]b" << true;
        QTest::newRow("letter case counts") << "ABC"
                                            << "abc" << false;
        // The pattern has to cover the text to its end; a match at the start is not enough.
        QTest::newRow("whole text") << "abcd"
                                    << "abc" << false;
        // A bracket that is not closed matches nothing here, not even the same letter, and raises
        // no error.
        QTest::newRow("unclosed bracket") << "x"
                                          << "[x" << false;
    }
    void like() {
        QFETCH(QString, text);
        QFETCH(QString, pattern);
        QFETCH(bool, expected);
        QCOMPARE(vb::Like(text, pattern), expected);
    }

    void textHelpers() {
        // Trim takes off blanks but not tabs: the last blank goes, and the tab before it stays and
        // shields the blank in front of it.
        QCOMPARE(vb::Trim(QStringLiteral("  a b \t ")), QStringLiteral("a b \t"));
        // Positions count from 1, so 2 is the first a. Without a length, as in the next line, the
        // rest of the text is returned.
        QCOMPARE(vb::Mid(QStringLiteral("Pantrova"), 2, 3), QStringLiteral("ant"));
        QCOMPARE(vb::Mid(QStringLiteral("Pantrova"), 5), QStringLiteral("rova"));
        QCOMPARE(vb::TextOrEmpty(QVariant()), QString());
        QCOMPARE(vb::TextOrEmpty(QVariant(12)), QStringLiteral("12"));
    }
};
PANTROVA_TEST(TestVb)
#include "tst_vb.moc"
