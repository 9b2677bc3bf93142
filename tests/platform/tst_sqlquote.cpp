/*
 * Checks that SqlQuote doubles the single quotes in a text and adds none around it: a lone quote
 * becomes two, so a caller building an SQL literal still has to write the enclosing pair.
 */
#include "core/modVerify.h"
#include "tests/support/testregistry.h"

#include <QTest>

class TestSqlQuote : public QObject {
    Q_OBJECT
private slots:
    void quotes_data() {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("expected");
        QTest::newRow("two quotes") << "Mom's 'best'" << "Mom''s ''best''";
        QTest::newRow("no quotes") << "Apple Pie" << "Apple Pie";
        QTest::newRow("empty") << "" << "";
        QTest::newRow("only quote") << "'" << "''";
    }
    void quotes() {
        QFETCH(QString, input);
        QFETCH(QString, expected);
        QCOMPARE(modVerify::SqlQuote(input), expected);
    }
};
PANTROVA_TEST(TestSqlQuote)
#include "tst_sqlquote.moc"
