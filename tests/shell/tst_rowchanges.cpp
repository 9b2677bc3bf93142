#include "core/RowChanges.h"
#include "tests/support/testregistry.h"

#include <QTest>

using RowChanges::Row;

namespace {
// "a=1;b=2" → rows {a,1}, {b,2}
QList<Row> rows(const QString& text) {
    QList<Row> out;
    for (const QString& r : text.split(QLatin1Char(';'), Qt::SkipEmptyParts)) out << r.split(QLatin1Char('='));
    return out;
}
}  // namespace

class TestRowChanges : public QObject {
    Q_OBJECT
private slots:
    void between_data() {
        QTest::addColumn<QString>("loaded");
        QTest::addColumn<QString>("now");
        QTest::addColumn<bool>("ignoreCase");
        QTest::addColumn<QString>("added");
        QTest::addColumn<QString>("removed");
        QTest::newRow("nothing changed") << "a=1;b=2" << "b=2;a=1" << false << "" << "";
        QTest::newRow("row added") << "a=1" << "a=1;b=2" << false << "b=2" << "";
        QTest::newRow("row removed") << "a=1;b=2" << "b=2" << false << "" << "a=1";
        QTest::newRow("row changed is removed and added") << "a=1;b=2" << "a=3;b=2" << false << "a=3" << "a=1";
        QTest::newRow("a second equal row counts") << "a=1" << "a=1;a=1" << false << "a=1" << "";
        QTest::newRow("one of two equal rows removed") << "a=1;a=1" << "a=1" << false << "" << "a=1";
        QTest::newRow("letter case is a change") << "a=x" << "A=x" << false << "A=x" << "a=x";
        QTest::newRow("letter case ignored") << "a=x" << "A=X" << true << "" << "";
        QTest::newRow("order of the rows held") << "" << "c=1;a=1;b=1" << false << "c=1;a=1;b=1" << "";
        QTest::newRow("all removed") << "a=1;b=2" << "" << false << "" << "a=1;b=2";
    }
    void between() {
        QFETCH(QString, loaded);
        QFETCH(QString, now);
        QFETCH(bool, ignoreCase);
        QFETCH(QString, added);
        QFETCH(QString, removed);
        const auto changes =
            RowChanges::Between(rows(loaded), rows(now), ignoreCase ? Qt::CaseInsensitive : Qt::CaseSensitive);
        QCOMPARE(changes.added, rows(added));
        QCOMPARE(changes.removed, rows(removed));
        QCOMPARE(changes.isEmpty(), added.isEmpty() && removed.isEmpty());
    }
};
PANTROVA_TEST(TestRowChanges)
#include "tst_rowchanges.moc"
