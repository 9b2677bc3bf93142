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

    // Lines read by two places and changed in both, joined: "a,b" are lines, and a clash reads
    // "here:elsewhere", the clashing line's index on each side (-1: removed there).
    void joinLines_data() {
        QTest::addColumn<QString>("loaded");
        QTest::addColumn<QString>("here");
        QTest::addColumn<QString>("elsewhere");
        QTest::addColumn<QString>("joined");
        QTest::addColumn<QString>("clashes");
        QTest::newRow("nothing changed") << "a,b" << "a,b" << "a,b" << "a,b" << "";
        QTest::newRow("changed here only") << "a,b" << "a,B" << "a,b" << "a,B" << "";
        QTest::newRow("changed elsewhere only") << "a,b" << "a,b" << "A,b" << "A,b" << "";
        QTest::newRow("added at the end in both") << "a,b" << "a,b,c" << "a,b,d" << "a,b,d,c" << "";
        QTest::newRow("added to nothing in both") << "" << "c" << "d" << "d,c" << "";
        QTest::newRow("added in front elsewhere, at the end here") << "a,b" << "a,b,c" << "x,a,b" << "x,a,b,c" << "";
        QTest::newRow("the same line added in both") << "a" << "a,c" << "a,c" << "a,c" << "";
        QTest::newRow("removed here, another changed elsewhere") << "a,b,c" << "b,c" << "a,b,C" << "b,C" << "";
        QTest::newRow("removed here, added elsewhere") << "a,b" << "b" << "x,a,b" << "x,b" << "";
        QTest::newRow("removed in both") << "a,b" << "a" << "a" << "a" << "";
        QTest::newRow("changed alike in both") << "a,b" << "a,B" << "a,B" << "a,B" << "";
        QTest::newRow("one of two equal lines removed elsewhere") << "a,a" << "a,a,b" << "a" << "a,b" << "";
        QTest::newRow("changed differently in both") << "a,b,c" << "a,B1,c" << "a,B2,c" << "a,B1,c" << "1:1";
        QTest::newRow("changed in both, moved elsewhere") << "a,b" << "a,B1" << "x,a,B2" << "x,a,B1" << "1:2";
        QTest::newRow("changed here, removed elsewhere") << "a,b" << "a,B" << "a" << "a,B" << "1:-1";
        QTest::newRow("removed here, changed elsewhere") << "a,b" << "a" << "a,B" << "a" << "-1:1";
    }
    void joinLines() {
        QFETCH(QString, loaded);
        QFETCH(QString, here);
        QFETCH(QString, elsewhere);
        QFETCH(QString, joined);
        QFETCH(QString, clashes);
        auto lines = [](const QString& text) { return text.split(QLatin1Char(','), Qt::SkipEmptyParts); };
        const RowChanges::JoinedLines out = RowChanges::JoinLines(lines(loaded), lines(here), lines(elsewhere));
        QCOMPARE(out.lines, lines(joined));
        QStringList found;
        for (const RowChanges::Clash& c : out.clashes) found << QString::number(c.here) + ':' + QString::number(c.elsewhere);
        QCOMPARE(found.join(';'), clashes);
    }
};
PANTROVA_TEST(TestRowChanges)
#include "tst_rowchanges.moc"
