/*
 * Checks how a coupon barcode is split into a manufacturer and an offer, and that the offer tables
 * fit together. The barcode and its decoded parts are held by the module and not by an object, so
 * a test sets the code, decodes it and then reads the results.
 */
#include "coupons/modCouponBarcodes.h"
#include "tests/support/testenv.h"
#include "tests/support/testregistry.h"

#include <QTest>

class TestCouponBarcodes : public QObject {
    Q_OBJECT
private slots:
    // In 512345000149 the five digits after the first, 12345, name the manufacturer, and the tenth
    // and eleventh characters, 14, are the value code. Shorter codes lack one part or both, which
    // then read Unknown. Quotes and percent signs count as plain text.
    void decode_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("manufacturer");
        QTest::newRow("offer") << "512345000149" << "Buy one, get one free" << "Acme";
        QTest::newRow("checker") << "512345000009" << "Checker Intervention" << "Acme";
        QTest::newRow("amount") << "599999000503" << "0.50" << "Unknown";
        QTest::newRow("unused code") << "512345000139" << "Unknown" << "Acme";
        QTest::newRow("letters") << "5ab345000ab9" << "Unknown" << "Unknown";
        QTest::newRow("nine characters") << "512345000" << "Unknown" << "Acme";
        QTest::newRow("ten characters") << "5123450001" << "Unknown" << "Acme";
        QTest::newRow("number inside a longer one") << "567890000999" << "0.99" << "Best";
        QTest::newRow("a quote") << "5'1234'0000" << "Checker Intervention" << "Unknown";
        QTest::newRow("percent") << "5%%%%%000501" << "0.50" << "Unknown";
        QTest::newRow("one character") << "5" << "Unknown" << "Unknown";
        QTest::newRow("empty") << "" << "Unknown" << "Unknown";
    }
    // Acme and Later share a number, and the first one wins. Best is stored as 0678901 and is
    // found by the 67890 inside it. Decoding reports success even when both parts are Unknown.
    void decode() {
        QFETCH(QString, code);
        QFETCH(QString, value);
        QFETCH(QString, manufacturer);
        TestEnv env;
        env.exec("INSERT INTO Manufacturer (Name, UPC_Number) VALUES ('Nameless', NULL), ('Acme', '12345'), "
                 "('Best', '0678901'), ('Later', '12345')");
        modCouponBarcodes::Barcode("512345000109");  // an earlier decoding is replaced
        modCouponBarcodes::DecodeBarcode();
        modCouponBarcodes::Barcode(code);
        QVERIFY(modCouponBarcodes::DecodeBarcode());
        QCOMPARE(modCouponBarcodes::Value(), value);
        QCOMPARE(modCouponBarcodes::Manufacturer(), manufacturer);
        QCOMPARE(modCouponBarcodes::Product(), QString());
        QVERIFY(env.boxes().isEmpty());
    }

    void tablesAgree() {
        // Every offer a value code stands for is in the editor's list, which holds 93 texts.
        QCOMPARE(modCouponBarcodes::OfferList().size(), 93);
        int codes = 0;
        for (int i = 0; i < 100; ++i) {
            // Codes are padded to two digits, so 2 is asked for as "02"; the unpadded "2" is not a
            // code.
            const QString offer = modCouponBarcodes::OfferForCode(QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0')));
            if (offer == "Unknown") continue;
            ++codes;
            QVERIFY2(modCouponBarcodes::OfferList().contains(offer), qPrintable(offer));
        }
        QCOMPARE(codes, 92);
        QCOMPARE(modCouponBarcodes::OfferForCode("02"), QString("Buy four or more, get one free"));
        QCOMPARE(modCouponBarcodes::OfferForCode("2"), QString("Unknown"));
    }
};
PANTROVA_TEST(TestCouponBarcodes)
#include "tst_barcodes.moc"
