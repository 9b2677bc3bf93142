/*
 * Checks how two lists of rows are compared and how two edited copies of one list of lines are
 * joined. Each case is written as short text, which small helpers split into rows or lines, so
 * that input and expected result can be read side by side. Qt Test calls a data method first and
 * then the slot of the same name once for each row, which fetches the columns by name. The join
 * treats its two edited sides unequally: where both changed one line, the text from "here" stays
 * and the clash is reported by index.
 */
#include "core/RowChanges.h"
#include "tests/support/testregistry.h"

#include <QTest>

using RowChanges::Row;

namespace {
// "a=1;b=2" → rows {a,1}, {b,2}
QList<Row> rows(const QString& text) {
    // Empty parts are skipped so that "" gives no rows rather than one row with an empty cell. The
    // cases for "nothing added" and "nothing removed" depend on it.
    QList<Row> out;
    for (const QString& r : text.split(QLatin1Char(';'), Qt::SkipEmptyParts)) out << r.split(QLatin1Char('='));
    return out;
}
}  // namespace

class TestRowChanges : public QObject {
    Q_OBJECT
private slots:
    // Values are streamed in the order of the columns: loaded, now, names, added, removed. A new
    // column needs a value in every row and a fetch in between().
    void between_data() {
        QTest::addColumn<QString>("loaded");
        QTest::addColumn<QString>("now");
        QTest::addColumn<bool>("names");
        QTest::addColumn<QString>("added");
        QTest::addColumn<QString>("removed");
        QTest::newRow("nothing changed") << "a=1;b=2" << "b=2;a=1" << false << "" << "";
        QTest::newRow("row added") << "a=1" << "a=1;b=2" << false << "b=2" << "";
        QTest::newRow("row removed") << "a=1;b=2" << "b=2" << false << "" << "a=1";
        // There is no result for a changed row: a=1 is no longer there and a=3 is new, so each
        // lands in its own list, while b=2 is in neither.
        QTest::newRow("row changed is removed and added") << "a=1;b=2" << "a=3;b=2" << false << "a=3" << "a=1";
        // Equal rows are counted, not merged as in a set: one a=1 loaded and two now leave one a=1
        // over as added.
        QTest::newRow("a second equal row counts") << "a=1" << "a=1;a=1" << false << "a=1" << "";
        QTest::newRow("one of two equal rows removed") << "a=1;a=1" << "a=1" << false << "" << "a=1";
        QTest::newRow("letter case is a change") << "a=x" << "A=x" << false << "A=x" << "a=x";
        QTest::newRow("names: ASCII letter case is one name") << "a=x" << "A=X" << true << "" << "";
        QTest::newRow("names: other letters' case is a change") << "\u00e9=x" << "\u00c9=x" << true << "\u00c9=x"
                                                                << "\u00e9=x";
        // The text splits into the cells " a" and "x ", so blanks are ignored at the start of one
        // cell and at the end of another.
        QTest::newRow("names: end blanks are one name") << "a=x" << " a=x " << true << "" << "";
        QTest::newRow("order of the rows held") << "" << "c=1;a=1;b=1" << false << "c=1;a=1;b=1" << "";
        QTest::newRow("all removed") << "a=1;b=2" << "" << false << "" << "a=1;b=2";
    }
    void between() {
        QFETCH(QString, loaded);
        QFETCH(QString, now);
        QFETCH(bool, names);
        QFETCH(QString, added);
        QFETCH(QString, removed);
        const auto changes = RowChanges::Between(rows(loaded), rows(now),
                                                 names ? RowChanges::Texts::Names : RowChanges::Texts::Exact);
        QCOMPARE(changes.added, rows(added));
        QCOMPARE(changes.removed, rows(removed));
        // Comparing with the texts works because rows("") is an empty list.
        QCOMPARE(changes.isEmpty(), added.isEmpty() && removed.isEmpty());
    }

    // Lines read by two places and changed in both, joined: "a,b=1" are lines, a line's key is
    // what stands before its "=" (b=1 and b=2 are one line changed), and a clash reads
    // "here:elsewhere", the clashing line's index on each side (-1: removed there).
    void joinLines_data() {
        QTest::addColumn<QString>("loaded");
        QTest::addColumn<QString>("here");
        QTest::addColumn<QString>("elsewhere");
        QTest::addColumn<QString>("joined");
        QTest::addColumn<QString>("clashes");
        QTest::newRow("nothing changed") << "a,b" << "a,b" << "a,b" << "a,b" << "";
        QTest::newRow("changed here only") << "a,b=1" << "a,b=2" << "a,b=1" << "a,b=2" << "";
        QTest::newRow("changed elsewhere only") << "a=1,b" << "a=1,b" << "a=2,b" << "a=2,b" << "";
        // Both additions follow b. The line from elsewhere goes first, giving d before c.
        QTest::newRow("added at the end in both") << "a,b" << "a,b,c" << "a,b,d" << "a,b,d,c" << "";
        QTest::newRow("added to nothing in both") << "" << "c" << "d" << "d,c" << "";
        QTest::newRow("added in front elsewhere, at the end here") << "a,b" << "a,b,c" << "x,a,b" << "x,a,b,c" << "";
        QTest::newRow("the same line added in both") << "a" << "a,c" << "a,c" << "a,c" << "";
        QTest::newRow("the same line added at other places") << "a,b" << "c,a,b" << "a,b,c" << "c,a,b" << "";
        // The two c lines share a key though neither was loaded, so they are one line added twice.
        // The text and place from here win, and 1:0 gives c's index here and elsewhere.
        QTest::newRow("one line added differently in both") << "a" << "a,c=1" << "c=2,a" << "a,c=1" << "1:0";
        QTest::newRow("removed here, another changed elsewhere") << "a,b,c=1" << "b,c=1" << "a,b,c=2" << "b,c=2" << "";
        QTest::newRow("removed here, added elsewhere") << "a,b" << "b" << "x,a,b" << "x,b" << "";
        QTest::newRow("removed in both") << "a,b" << "a" << "a" << "a" << "";
        QTest::newRow("changed alike in both") << "a,b=1" << "a,b=2" << "a,b=2" << "a,b=2" << "";
        QTest::newRow("one of two equal lines removed elsewhere") << "a,a" << "a,a,b" << "a" << "a,b" << "";
        QTest::newRow("changed differently in both") << "a,b=1,c" << "a,b=2,c" << "a,b=3,c" << "a,b=2,c" << "1:1";
        // The x in front moves b to index 2 elsewhere while it stays at 1 here, hence 1:2. The
        // index in the joined lines plays no part in the clash.
        QTest::newRow("changed in both, moved elsewhere") << "a,b=1" << "a,b=2" << "x,a,b=3" << "x,a,b=2" << "1:2";
        QTest::newRow("changed here, removed elsewhere") << "a,b=1" << "a,b=2" << "a" << "a,b=2" << "1:-1";
        // A removal here also wins over a change elsewhere: b stays out of the result, and only
        // the clash tells of b=2.
        QTest::newRow("removed here, changed elsewhere") << "a,b=1" << "a" << "a,b=2" << "a" << "-1:1";
        // A line removed before another changed is not that line changed.
        QTest::newRow("removed elsewhere before a line changed in both")
            << "apples,sugar,pears=1,plums" << "apples,sugar,pears=4" << "apples,pears=3,plums" << "apples,pears=4"
            << "2:1";
        QTest::newRow("removed here before a line changed elsewhere")
            << "a,b,c=1,d" << "a,c=1,d" << "a,b,c=2,d" << "a,c=2,d" << "";
        // x has another key than b, so this is b removed and x added, not b changed. Both x and
        // the changed b=2 are kept, with -1 for the b missing elsewhere.
        QTest::newRow("replaced elsewhere by another line") << "a,b=1,c" << "a,b=2,c" << "a,x,c" << "a,x,b=2,c" << "1:-1";
        // The order of the place that reordered, with the other's changes.
        QTest::newRow("reordered elsewhere, changed here")
            << "lemon=1,apples,pears,plums" << "lemon=2,apples,pears,plums" << "apples,lemon=1,pears,plums"
            << "apples,lemon=2,pears,plums" << "";
        QTest::newRow("reordered here, changed elsewhere")
            << "lemon=1,apples,pears,plums" << "apples,lemon=1,pears,plums" << "lemon=2,apples,pears,plums"
            << "apples,lemon=2,pears,plums" << "";
        QTest::newRow("reordered elsewhere, removed here") << "a,b,c" << "a,c" << "c,b,a" << "c,a" << "";
        QTest::newRow("reordered here, removed elsewhere") << "a,b,c" << "c,b,a" << "a,c" << "c,a" << "";
        // A line added in the other place follows the line it follows there.
        QTest::newRow("reordered elsewhere, added here") << "a,b,c" << "a,b,c,d" << "c,a,b" << "c,d,a,b" << "";
        // d follows a here, so it is put after a in the order from elsewhere: c,a,b becomes
        // c,a,d,b.
        QTest::newRow("reordered elsewhere, added here in between") << "a,b,c" << "a,d,b,c" << "c,a,b" << "c,a,d,b" << "";
        QTest::newRow("reordered here, added elsewhere first") << "a,b,c" << "c,a,b" << "x,a,b,c" << "x,c,a,b" << "";
        QTest::newRow("reordered and changed in both") << "a,b=1,c" << "c,b=2,a" << "b=3,a,c" << "c,b=2,a" << "1:0";
        // Two different orders are no clash: the order from here is taken and nothing is reported.
        QTest::newRow("reordered in both") << "a,b,c" << "c,a,b" << "b,c,a" << "c,a,b" << "";
        // Two lines of one key are paired in order.
        QTest::newRow("second of two lines of a key changed")
            << "salt=1,x,salt=2" << "salt=1,x,salt=3" << "salt=1,x,salt=2" << "salt=1,x,salt=3" << "";
        // The salt=2 left elsewhere must be matched with the loaded salt=2, not taken for salt=1
        // changed. Only then does the change to salt=3 land on it without a clash.
        QTest::newRow("one of a key removed elsewhere, the other changed here")
            << "salt=1,x,salt=2" << "salt=1,x,salt=3" << "x,salt=2" << "x,salt=3" << "";
        // Equal text counts before position among lines of one key: salt=2, now first elsewhere,
        // is still the line changed here, so salt=3 takes the first place.
        QTest::newRow("lines of a key swapped elsewhere, one changed here")
            << "salt=1,salt=2" << "salt=1,salt=3" << "salt=2,salt=1" << "salt=3,salt=1" << "";
    }
    void joinLines() {
        QFETCH(QString, loaded);
        QFETCH(QString, here);
        QFETCH(QString, elsewhere);
        QFETCH(QString, joined);
        QFETCH(QString, clashes);
        auto lines = [](const QString& text) { return text.split(QLatin1Char(','), Qt::SkipEmptyParts); };
        // A line without "=" is its own key, since the section before a missing separator is the
        // whole line.
        const auto key = [](const QString& line) { return line.section(QLatin1Char('='), 0, 0); };
        const RowChanges::JoinedLines out = RowChanges::JoinLines(lines(loaded), lines(here), lines(elsewhere), key);
        QCOMPARE(out.lines, lines(joined));
        QStringList found;
        // Clashes are turned into text to compare with the column. A case with several would list
        // them in the order they are returned, parted by ";".
        for (const RowChanges::Clash& c : out.clashes) found << QString::number(c.here) + ':' + QString::number(c.elsewhere);
        QCOMPARE(found.join(';'), clashes);
        // Each place's changes, joined with no change made elsewhere, are that place's lines.
        QCOMPARE(RowChanges::JoinLines(lines(loaded), lines(here), lines(loaded), key).lines, lines(here));
        // This holds for clashing cases too: with b=3 elsewhere and b=2 here, joining against the
        // loaded lines must give b=3 back.
        QCOMPARE(RowChanges::JoinLines(lines(loaded), lines(loaded), lines(elsewhere), key).lines, lines(elsewhere));
    }
    // Without a key a changed line is one line removed and another added.
    void joinLinesWithoutKey() {
        // Elsewhere only moved b=1 to the front. Here b=1 is removed and b=2 added after a, so b=2
        // follows a and does not take the moved place of b=1.
        const RowChanges::JoinedLines out = RowChanges::JoinLines({"a", "b=1"}, {"a", "b=2"}, {"b=1", "a"});
        QCOMPARE(out.lines, QStringList({"a", "b=2"}));
        QVERIFY(out.clashes.isEmpty());
    }
};
PANTROVA_TEST(TestRowChanges)
#include "tst_rowchanges.moc"
