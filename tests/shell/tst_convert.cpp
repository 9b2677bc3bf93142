/*
 * Checks the functions of modConvert and the Amount type against fixed tables of inputs and
 * expected results. QTest pairs a slot with the slot of the same name ending in _data and runs it
 * once for each row there; slots without such a partner run once. The TestEnv built before a run
 * is shared by the code under test and the checks: message boxes raised by the code are read back
 * from it, and its database serves the unit conversion. A conversion must therefore be called
 * before its report is read. Amounts are compared as text, so the number of decimals and the
 * dropping of trailing zeros are checked too.
 */
#include "core/modConnection.h"
#include "platform/base/vberror.h"
#include "core/modConvert.h"
#include "tests/support/testenv.h"
#include "tests/support/testregistry.h"

#include <QTest>
#include <memory>

using modConvert::Amount;

class TestConvert : public QObject {
    Q_OBJECT
private:
    // Exists only between init and cleanup. reportText and the slots use it without a null check,
    // so they can't be called outside a run.
    std::unique_ptr<TestEnv> env;

    // The one error report shown since the last clear, "" when none.
    QString reportText() const {
        const auto boxes = env->boxes();
        if (boxes.isEmpty()) return QString();
        // This text equals no expected report, so a function that shows two boxes fails its row
        // even when the first box is the right one.
        if (boxes.size() > 1) return QStringLiteral("(several boxes)");
        return boxes.first().text;
    }

private slots:
    void init() { env = std::make_unique<TestEnv>(); }
    // Destroys the environment before the next init builds another. Without this the assignment in
    // init would construct the new one while the old one still lives, so two would briefly exist
    // together.
    void cleanup() { env.reset(); }

    // Amounts hold four decimals and a tie goes to the even last digit. 1/32 is 0.03125, or 312.5
    // ten-thousandths, and becomes 312; 3/32 is 0.09375, or 937.5, and becomes 938. The report
    // column is the whole text of the box.
    void fractionToDecimal_data() {
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("report");
        const QString none;
        QTest::newRow("whole and fraction") << "1 1/2" << "1.5" << none;
        QTest::newRow("fraction") << "1/2" << "0.5" << none;
        QTest::newRow("whole") << "2" << "2" << none;
        QTest::newRow("third") << "1/3" << "0.3333" << none;
        QTest::newRow("two thirds") << "2/3" << "0.6667" << none;
        QTest::newRow("zero whole") << "0 3/4" << "0.75" << none;
        QTest::newRow("blanks around") << "  3/4  " << "0.75" << none;
        // Yields zero without a report, although Amount::FromRatio(1, 0) throws, as amounts()
        // checks. Callers can't tell this case from a real zero.
        QTest::newRow("zero denominator") << "1/0" << "0" << none;
        QTest::newRow("improper") << "5/3" << "1.6667" << none;
        QTest::newRow("1/32 tie to even") << "1/32" << "0.0312" << none;
        QTest::newRow("3/32 tie to even") << "3/32" << "0.0938" << none;
        QTest::newRow("decimal whole") << "1.5" << "1.5" << none;
        QTest::newRow("decimal tie to even") << "0.00005" << "0" << none;
        QTest::newRow("decimal tie up to even") << "0.00015" << "0.0002" << none;
        // Digits far behind the fourth place still decide: 0.5000010 ten-thousandths is more than
        // a tie and goes up to 1, while exactly 0.5 in the row for 0.00005 goes down to 0.
        QTest::newRow("just above a tie") << "0.0000500001" << "0.0001" << none;
        QTest::newRow("empty") << "" << "0" << none;
        QTest::newRow("no number") << "abc" << "0" << none;
        QTest::newRow("third part ignored") << "1 1/2 cups" << "1.5" << none;
        QTest::newRow("second slash ignored") << "1/2/3" << "0.5" << none;
        // The whole number is read before the second part fails, so the result is 1 and not 0 even
        // though an error is shown. In the row "2a" the whole number itself fails and nothing has
        // been gathered yet.
        QTest::newRow("second part without slash")
            << "1 2" << "1" << "Error: Subscript out of range (Occurred in Convert.FractionToDecimal)";
        // Blanks between the parts are not folded into one, unlike blanks around the text: the
        // fraction is not found and the outcome is that of a second part without a slash.
        QTest::newRow("two blanks") << "1  1/2" << "1"
                                    << "Error: Subscript out of range (Occurred in Convert.FractionToDecimal)";
        QTest::newRow("whole not a number") << "2a" << "0" << "Error: Type mismatch (Occurred in Convert.FractionToDecimal)";
        // Amount counts ten-thousandths in 64 bits. This value times 10000 is about 1e21, far
        // above the limit of about 9.2e18.
        QTest::newRow("too large") << "99999999999999999" << "0" << "Error: Overflow (Occurred in Convert.FractionToDecimal)";
    }
    void fractionToDecimal() {
        QFETCH(QString, quantity);
        QFETCH(QString, amount);
        QFETCH(QString, report);
        QCOMPARE(modConvert::FractionToDecimal(quantity).ToString(), amount);
        QCOMPARE(reportText(), report);
        // Reading the first box is possible here because the comparison above has already matched
        // a report that is not empty; a failed QCOMPARE leaves the function.
        if (!report.isEmpty()) QCOMPARE(env->boxes().first().title, QStringLiteral("Error"));
    }

    // The input has only four decimals, so a fraction is recognised by its rounded value: 0.6667
    // stands for 2/3 and 0.0156 for 1/64, which is exactly 0.015625. When none fits, as in 2.123,
    // the whole number is written alone and the rest is dropped.
    void decimalToFraction_data() {
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("text");
        QTest::newRow("two and a half") << "2.5" << "2 1/2";
        QTest::newRow("half keeps its blank") << "0.5" << " 1/2";
        // A whole number above 64 gives empty text, yet 12345.5 in the last row is written in
        // full, so the limit does not apply once there is a fraction.
        QTest::newRow("above 64") << "65" << "";
        QTest::newRow("64") << "64" << "64";
        QTest::newRow("one") << "1" << "1";
        QTest::newRow("two") << "2" << "2";
        QTest::newRow("one and a third") << "1.3333" << "1 1/3";
        QTest::newRow("two thirds") << "0.6667" << " 2/3";
        QTest::newRow("tenths") << "1.1" << "1 1/10";
        QTest::newRow("64th") << "0.0156" << " 1/64";
        QTest::newRow("no fraction fits") << "2.123" << "2";
        QTest::newRow("zero") << "0" << "";
        QTest::newRow("negative") << "-1.5" << "";
        QTest::newRow("large whole with half") << "12345.5" << "12345 1/2";
    }
    void decimalToFraction() {
        QFETCH(QString, amount);
        QFETCH(QString, text);
        QCOMPARE(modConvert::DecimalToFraction(Amount::FromText(amount)), text);
        // Empty text for zero, negative or large amounts is an ordinary result, not an error: no
        // box may appear.
        QCOMPARE(reportText(), QString());
    }

    // The converter's number: fractions a measuring cup or spoon shows, else three places.
    void kitchenQuantity_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("half keeps its blank") << 0.5 << " 1/2";
        QTest::newRow("two and a half") << 2.5 << "2 1/2";
        QTest::newRow("a third at four places") << 0.3333 << " 1/3";
        QTest::newRow("two and two thirds") << 2.6667 << "2 2/3";
        QTest::newRow("sixteenth") << 0.0625 << " 1/16";
        QTest::newRow("fifteen sixteenths") << 0.9375 << " 15/16";
        QTest::newRow("whole") << 16.0 << "16";
        QTest::newRow("whole past 64") << 768.0 << "768";
        // DecimalToFraction writes the same value as "1 1/10". The set of fractions is smaller
        // here, and a value outside it falls back to decimals.
        QTest::newRow("tenths are no cook's fraction") << 1.1 << "1.1";
        QTest::newRow("a 64th is no cook's fraction") << 0.0156 << "0.016";
        QTest::newRow("a 24th is no cook's fraction") << 0.0417 << "0.042";
        QTest::newRow("half a 16th is no cook's fraction") << 0.0313 << "0.031";
        QTest::newRow("three places") << 2.2046 << "2.205";
        // In thousandths this is 28349.5, which goes to the even 28350 and loses its last zero.
        // The next row is 12.5 thousandths and goes down to 12.
        QTest::newRow("tie to even, up") << 28.3495 << "28.35";
        QTest::newRow("tie to even, down") << 0.0125 << "0.012";
        QTest::newRow("large with its decimals") << 453.5924 << "453.592";
        QTest::newRow("large with a half") << 12345.5 << "12345 1/2";
        QTest::newRow("zero") << 0.0 << "0";
        QTest::newRow("below a thousandth") << 0.0004 << "0";
        QTest::newRow("negative") << -1.5 << "-1.5";
        QTest::newRow("too large to write") << 1e30 << "";
        // A product with more places is rounded once, from its own digits, never first to four.
        QTest::newRow("once: 1/3 pound in grams") << 453.59237 / 3 << "151.197";
        // Rounding to four places first would give 0.2705, a tie that then falls to 0.27. Rounded
        // once, 270.512 thousandths gives 271.
        QTest::newRow("once: 4 ml in tablespoons") << 0.270512181614744 << "0.271";
        // The opposite direction: four places first would give 2.6375 and then 2.638, while
        // 2637.49 thousandths rounded once stays at 2637.
        QTest::newRow("once: 13 ml in teaspoons") << 2.63749377074375 << "2.637";
        QTest::newRow("once: 4 l in teaspoons") << 811.536544844232 << "811.537";
        QTest::newRow("once: just past a tie") << 0.00050001 << "0.001";
        QTest::newRow("once: just below a tie") << 0.00049999 << "0";
        QTest::newRow("once: tie to even, down") << 0.0005 << "0";
        QTest::newRow("once: negative") << -2.63749 << "-2.637";
        QTest::newRow("a third near four places") << 5.33333333333333 << "5 1/3";
        QTest::newRow("two thirds near four places") << 42.6666666666667 << "42 2/3";
    }
    void kitchenQuantity() {
        QFETCH(double, value);
        QFETCH(QString, text);
        QCOMPARE(modConvert::KitchenQuantity(value), text);
        QCOMPARE(reportText(), QString());
    }

    // Reading a quantity and writing it back gives the same text (a lone fraction keeps its blank).
    void roundTrip_data() {
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<QString>("written");
        QTest::newRow("1 1/2") << "1 1/2" << "1 1/2";
        QTest::newRow("1/2") << "1/2" << " 1/2";
        QTest::newRow("2 3/4") << "2 3/4" << "2 3/4";
        QTest::newRow("5/8") << "5/8" << " 5/8";
        QTest::newRow("3") << "3" << "3";
    }
    // The quantity passes through an Amount on the way. Each row's value, such as 5/8 as 0.625,
    // fits into four decimals, so nothing is lost in between.
    void roundTrip() {
        QFETCH(QString, quantity);
        QFETCH(QString, written);
        QCOMPARE(modConvert::DecimalToFraction(modConvert::FractionToDecimal(quantity)), written);
    }

    void amounts() {
        QCOMPARE(Amount::FromRatio(1, 32).ToString(), QStringLiteral("0.0312"));
        QCOMPARE(Amount::FromRatio(3, 32).ToString(), QStringLiteral("0.0938"));
        QCOMPARE(Amount::FromRatio(-1, 3).ToString(), QStringLiteral("-0.3333"));
        QCOMPARE(Amount::FromDouble(0.00015).ToString(), QStringLiteral("0.0002"));
        QCOMPARE(Amount::FromDouble(2.5).Raw(), 25000);
        QCOMPARE((Amount::FromText("1.25") + Amount::FromText("0.75")).ToString(), QStringLiteral("2"));
        QCOMPARE(Amount::FromText(" -2.50 ").ToString(), QStringLiteral("-2.5"));
        // Both sides start from 3333 ten-thousandths; the added raw unit makes the right one 3334,
        // the smallest difference an Amount can hold.
        QVERIFY(Amount::FromText("0.3333") < Amount::FromRatio(1, 3) + Amount::FromRaw(1));
        QVERIFY_THROWS_EXCEPTION(VbError, Amount::FromText("1,5"));
        // A sum beyond 64 bits must throw and not wrap round to a negative amount.
        QVERIFY_THROWS_EXCEPTION(VbError, Amount::FromRaw(INT64_MAX) + Amount::FromRaw(1));
        QVERIFY_THROWS_EXCEPTION(VbError, Amount::FromRatio(1, 0));
    }

    void convertUnit_data() {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("result");
        QTest::newRow("fraction, names in other case") << "cup" << "1 1/2" << "TABLESPOON" << "24";
        QTest::newRow("whole") << "Cup" << "2" << "Tablespoon" << "32";
        // The quantity is rounded before it is multiplied: 0.3333 times 16 is 5.3328, not 5.3333.
        // The product keeps its own digits, as the next row shows with 2 times 0.333333.
        QTest::newRow("a third") << "Cup" << "1/3" << "Tablespoon" << "5.3328";
        QTest::newRow("decimal factor") << "Teaspoon" << "2" << "Tablespoon" << "0.666666";
        QTest::newRow("empty quantity") << "Cup" << "" << "Tablespoon" << "0";
        QTest::newRow("quantity with text after the number") << "Cup" << "2 large" << "Tablespoon" << "32";
        // Empty text means that no factor is stored for the pair, while an empty quantity counts
        // as zero and gives "0". Callers can tell the two apart.
        QTest::newRow("no row: empty, not zero") << "Cup" << "3" << "Liter" << "";
        QTest::newRow("quote in a name") << "Baker's Cup" << "1" << "Cup" << "2";
        // The name must be compared as a plain value. Joined into the statement text, its OR would
        // hold for the stored rows and a factor would be found.
        QTest::newRow("name that is SQL") << "x' OR '1'='1" << "1" << "Cup" << "";
    }
    void convertUnit() {
        QFETCH(QString, from);
        QFETCH(QString, quantity);
        QFETCH(QString, to);
        QFETCH(QString, result);
        // NOCASE lets SQL comparisons on both name columns ignore letter case, which the row with
        // "cup" and "TABLESPOON" needs. The column types and the clause IF NOT EXISTS allow for a
        // table that is already there.
        env->exec("CREATE TABLE IF NOT EXISTS Conversion (ID INTEGER PRIMARY KEY AUTOINCREMENT, "
                  "RowDescription TEXT COLLATE NOCASE, ColumnDescription TEXT COLLATE NOCASE, ConversionConstant REAL)");
        env->cn().Execute(ado::Write::Import, "INSERT INTO Conversion (RowDescription, ColumnDescription, ConversionConstant) VALUES "
                          "('Cup', 'Tablespoon', 16), ('Teaspoon', 'Tablespoon', 0.333333), (?, 'Cup', 2)",
                          {QStringLiteral("Baker's Cup")});
        QCOMPARE(modConvert::ConvertUnit(from, quantity, to), result);
        QCOMPARE(reportText(), QString());
    }

    void convertUnitClosedConnection() {
        modConnection::cnDatabase().Close();
        QCOMPARE(modConvert::ConvertUnit("Cup", "1", "Tablespoon"), QString());
        // Only the end of the report is fixed, because the words before it come from the failed
        // database call.
        QVERIFY(reportText().endsWith(" (Occurred in Convert.ConvertUnit)"));
        QCOMPARE(env->boxes().first().helpContext, 1116);
    }

    // The number is the year times 100 plus the week. Week 1 begins on 1 January whatever its
    // weekday, and each later week begins on a Sunday. In 2000, 1 January is a Saturday, so week 2
    // starts on the 2nd and 31 December opens week 54.
    void yearWeek_data() {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<int>("yearWeek");
        QTest::newRow("31 Dec 2002, week 53") << QDate(2002, 12, 31) << 200253;
        QTest::newRow("1 Jan") << QDate(2002, 1, 1) << 200201;
        QTest::newRow("week 5 has its zero") << QDate(2003, 1, 26) << 200305;
        QTest::newRow("Saturday before a Sunday") << QDate(2005, 1, 1) << 200501;
        QTest::newRow("that Sunday") << QDate(2005, 1, 2) << 200502;
        QTest::newRow("a year with week 54") << QDate(2000, 12, 31) << 200054;
        QTest::newRow("invalid") << QDate() << 0;
    }
    void yearWeek() {
        QFETCH(QDate, date);
        QFETCH(int, yearWeek);
        QCOMPARE(modConvert::YearWeek(date), yearWeek);
    }

    // Week 1 is cut off at the new year: the Sunday before 1 January 2002 lies in 2001 and is not
    // returned. A week 54 of 2002 would start on 5 January 2003, outside its year, so the date is
    // invalid.
    void weekStartDate_data() {
        QTest::addColumn<int>("yearWeek");
        QTest::addColumn<QDate>("start");
        QTest::newRow("week 1 is 1 January") << 200201 << QDate(2002, 1, 1);
        QTest::newRow("week 2 starts on Sunday") << 200202 << QDate(2002, 1, 6);
        QTest::newRow("week 53") << 200253 << QDate(2002, 12, 29);
        QTest::newRow("week 54") << 200054 << QDate(2000, 12, 31);
        QTest::newRow("no week 54 in 2002") << 200254 << QDate();
        QTest::newRow("week 0") << 200500 << QDate();
    }
    void weekStartDate() {
        QFETCH(int, yearWeek);
        QFETCH(QDate, start);
        QCOMPARE(modConvert::WeekStartDate(yearWeek), start);
    }

    // Every day lies in the week that starts at WeekStartDate of its number, seven days at most.
    void everyDayInItsWeek() {
        // The range crosses several new years, leap years and the 54 weeks of 2000, where short
        // first and last weeks occur.
        for (QDate d(1999, 12, 1); d <= QDate(2006, 1, 31); d = d.addDays(1)) {
            const int yw = modConvert::YearWeek(d);
            const QDate start = modConvert::WeekStartDate(yw);
            QVERIFY2(start.isValid() && start <= d && start.daysTo(d) < 7, qPrintable(d.toString(Qt::ISODate)));
            // The start must carry the same number as the day, which a start slipping back into
            // the previous year or week would not.
            QCOMPARE(modConvert::YearWeek(start), yw);
        }
    }

    // The first digit is skipped and the next five are taken, whether there are 12 or 13 digits.
    // The leading zero of the longer form is therefore the one skipped, and the code shifts by one
    // place to "03600".
    void upcManufacturerCode_data() {
        QTest::addColumn<QString>("barcode");
        QTest::addColumn<QString>("code");
        QTest::newRow("12 digits") << "036000291452" << "36000";
        QTest::newRow("13 digits") << "0036000291452" << "03600";
        QTest::newRow("11 digits") << "03600029145" << "";
        QTest::newRow("empty") << "" << "";
    }
    void upcManufacturerCode() {
        QFETCH(QString, barcode);
        QFETCH(QString, code);
        QCOMPARE(modConvert::UpcManufacturerCode(barcode), code);
    }
};
PANTROVA_TEST(TestConvert)
#include "tst_convert.moc"
