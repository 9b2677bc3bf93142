/*
 * Checks the reading of amounts from text, the patterns that show amounts and dates, and padding.
 * Amounts are held as whole ten-thousandths, so 0.50 is 5000 units and adding them brings in no
 * binary rounding. Reading can fail, since a stored amount may be words such as "Free";
 * ParseCurrency reports that, and FormatAmountText hands such a text back as stored.
 */
#include "platform/base/vb.h"
#include "tests/support/testregistry.h"

#include <QTest>

class TestVbFormats : public QObject {
    Q_OBJECT
private slots:
    void currency_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<qint64>("units");
        QTest::addColumn<QString>("str");
        QTest::newRow("amount") << "0.50" << true << 5000LL << "0.5";
        QTest::newRow("dollar") << "$12.5" << true << 125000LL << "12.5";
        QTest::newRow("blanks") << "  3 " << true << 30000LL << "3";
        QTest::newRow("negative") << "-$0.25" << true << -2500LL << "-0.25";
        QTest::newRow("no leading digit") << ".75" << true << 7500LL << "0.75";
        QTest::newRow("four places") << "1.2345" << true << 12345LL << "1.2345";
        QTest::newRow("fifth place, half to even") << "0.00005" << true << 0LL << "0";
        // This is 1.5 units, which goes to the even 2. The row above is half a unit and goes to
        // the even 0.
        QTest::newRow("fifth place, up") << "0.00015" << true << 2LL << "0.0002";
        QTest::newRow("offer") << "Free" << false << 0LL << "";
        QTest::newRow("offer with amount") << "Buy 2, Get $0.25 off" << false << 0LL << "";
        QTest::newRow("empty") << "" << false << 0LL << "";
        QTest::newRow("dollar alone") << "$" << false << 0LL << "";
        QTest::newRow("two points") << "1.2.3" << false << 0LL << "";
    }
    void currency() {
        QFETCH(QString, text);
        QFETCH(bool, ok);
        QFETCH(qint64, units);
        QFETCH(QString, str);
        // The start value of -1 matches no row's units, so a parse that reports success without
        // setting the amount fails the test, even where 0 is expected.
        vb::Currency amount = -1;
        QCOMPARE(vb::ParseCurrency(text, amount), ok);
        if (!ok) return;
        QCOMPARE(amount, units);
        QCOMPARE(vb::CurrencyStr(amount), str);
    }

    // Ten dimes of 1000 units make exactly 10000, shown as 1. Adding 0.1 ten times as a double
    // falls slightly short of 1.
    void sumsStayExact() {
        vb::Currency total = 0;
        for (int i = 0; i < 10; ++i) {
            vb::Currency dime = 0;
            QVERIFY(vb::ParseCurrency("0.10", dime));
            total += dime;
        }
        QCOMPARE(vb::CurrencyStr(total), QString("1"));
        QCOMPARE(vb::CurrencyFromDouble(0.1 + 0.2), 3000LL);
    }

    void numberPatterns_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("shown");
        QTest::newRow("#0.00 half") << "0.5" << "$#0.00" << "$0.50";
        QTest::newRow("#0.00 large") << "1234.5" << "$#0.00" << "$1234.50";
        QTest::newRow("##0.00 zero") << "0" << "$##0.00" << "$0.00";
        QTest::newRow("####0.00") << "12.5" << "$####0.00" << "$12.50";
        QTest::newRow("rounding half to even") << "0.125" << "$#0.00" << "$0.12";
        // 13.5 cents go to the even 14, while 12.5 cents in the row above go down to 12. With
        // halves rounded up, just the row above would differ.
        QTest::newRow("rounding up") << "0.135" << "$#0.00" << "$0.14";
        QTest::newRow("0#.0# single digits") << "5.5" << "$0#.0#" << "$05.5";
        QTest::newRow("0#.0# two decimals") << "0.25" << "$0#.0#" << "$00.25";
        // The optional second decimal is left out, but the forced first one stays, so a whole
        // amount still ends in .0.
        QTest::newRow("0#.0# whole") << "12" << "$0#.0#" << "$12.0";
        QTest::newRow("negative") << "-1.5" << "$#0.00" << "-$1.50";
        QTest::newRow("offer as stored") << "Free" << "$#0.00" << "Free";
        QTest::newRow("empty as stored") << "" << "$##0.00" << "";
    }
    void numberPatterns() {
        QFETCH(QString, stored);
        QFETCH(QString, pattern);
        QFETCH(QString, shown);
        QCOMPARE(vb::FormatAmountText(stored, pattern), shown);
    }

    void datePatterns_data() {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("shown");
        // In these patterns mm is the month with two digits, whereas in Qt's own date formats mm
        // means minutes.
        QTest::newRow("mm/dd/yy") << QDate(2026, 3, 5) << "mm/dd/yy" << "03/05/26";
        QTest::newRow("mm/dd/yy 2000") << QDate(2000, 12, 31) << "mm/dd/yy" << "12/31/00";
        QTest::newRow("long") << QDate(2026, 3, 5) << "dddd, mmm d yyyy" << "Thursday, Mar 5 2026";
        QTest::newRow("long, two-digit day") << QDate(2026, 11, 22) << "dddd, mmm d yyyy" << "Sunday, Nov 22 2026";
        QTest::newRow("no date") << QDate() << "mm/dd/yy" << "";
    }
    void datePatterns() {
        QFETCH(QDate, date);
        QFETCH(QString, pattern);
        QFETCH(QString, shown);
        QCOMPARE(vb::FormatDatePattern(date, pattern), shown);
    }

    void padLeft() {
        QCOMPARE(vb::PadLeft("5", 3), QString("  5"));
        QCOMPARE(vb::PadLeft("12", 3), QString(" 12"));
        // A text longer than the width comes back whole, so the width is a minimum and a column
        // can still be pushed out of line.
        QCOMPARE(vb::PadLeft("1234", 3), QString("1234"));
    }
};
PANTROVA_TEST(TestVbFormats)
#include "tst_vbformats.moc"
