// Measure abbreviations and the conversion chart: lookups ignoring case, the reciprocal's
// text, measures added to empty and filled charts, and saves that write all or nothing.
#include "core/modConnection.h"
#include "nutrition/clsAbbreviations.h"
#include "nutrition/modConversionChart.h"
#include "platform/windows/inputbox.h"
#include "tests/support/elsewhere.h"
#include "tests/support/testenv.h"
#include "tests/support/testregistry.h"

#include <QTest>

namespace {
ado::Connection& db() { return modConnection::cnDatabase(); }
int count(const QString& sql, const QVariantList& params = {}) { return db().Scalar(sql, params).toInt(); }
void addAbbreviation(const QString& abbreviation, const QString& description) {
    db().Execute(ado::Write::Import, QStringLiteral("INSERT INTO Abbreviation (Abbreviation, Description) VALUES (?, ?)"),
                 {abbreviation, description});
}
// Each row becomes one text: row 1 cup, column 2 tbsp and constant 16 read "1 cup>2 tbsp=16". The
// rows come in ID order, so a test that compares the list unsorted also fixes the order in which
// the rows were stored.
QStringList tableRows() {
    QStringList out;
    ado::Recordset rs;
    rs.Open(QStringLiteral("SELECT * FROM Conversion ORDER BY ID"), db(), ado::adOpenForwardOnly, ado::adLockReadOnly);
    // The arg calls run one after another, so a description holding a mark such as %3 would be
    // filled in by a later call; measure names used here have to be free of them.
    for (; !rs.isEOF(); rs.MoveNext())
        out << QStringLiteral("%1 %2>%3 %4=%5")
                   .arg(rs.Long("RowIndex"))
                   .arg(rs.Text("RowDescription"))
                   .arg(rs.Long("ColumnIndex"))
                   .arg(rs.Text("ColumnDescription"))
                   .arg(rs.Double("ConversionConstant"));
    return out;
}
// Indexes count from 1, since the chart keeps row 0 and column 0 for the measure names. Each cell
// repeats both names, so the caller has to give the same name with the same index every time.
void addCell(int r, const QString& row, int c, const QString& column, double constant) {
    db().Execute(ado::Write::Import, QStringLiteral("INSERT INTO Conversion (RowIndex, RowDescription, ColumnIndex, ColumnDescription, "
                                "ConversionConstant) VALUES (?, ?, ?, ?, ?)"),
                 {r, row, c, column, constant});
}
}  // namespace

// Qt Test runs a slot once for each row its _data partner adds. The slots mostly stage rows by
// SQL, run the class under test and read the tables back by SQL, so they check what was stored and
// not just what the object reports. The counts expect tables without rows from earlier runs, so a
// slot that uses the database makes its TestEnv first.
class TestMeasures : public QObject {
    Q_OBJECT
private slots:
    void abbreviations_data() {
        QTest::addColumn<QString>("stored");      // "" for an empty table
        QTest::addColumn<QString>("asked");
        QTest::addColumn<bool>("exists");
        QTest::addColumn<bool>("removed");
        QTest::newRow("same") << "tbsp" << "tbsp" << true << true;
        QTest::newRow("other case") << "T" << "t" << true << true;
        QTest::newRow("quote") << "fl o'z" << "fl o'z" << true << true;
        // As a LIKE pattern t% would match tsp, so this row fails if the lookup ever treats the
        // name as a pattern.
        QTest::newRow("percent is no wildcard") << "tsp" << "t%" << false << false;
        QTest::newRow("missing") << "" << "cup" << false << false;
    }
    void abbreviations() {
        QFETCH(QString, stored);
        QFETCH(QString, asked);
        QFETCH(bool, exists);
        QFETCH(bool, removed);
        TestEnv env;
        if (!stored.isEmpty()) addAbbreviation(stored, "a measure");
        clsAbbreviations a;
        QCOMPARE(a.Exists(asked), exists);
        // Remove takes no argument: it works on the name staged here, while Exists uses only the
        // one passed to it.
        a.Abbreviation(asked);
        QCOMPARE(a.Remove(), removed);
        // The conditional takes the whole "or" as its test: 0 rows when none was stored or it was
        // removed, otherwise 1. For t% against tsp the row has to survive.
        QCOMPARE(count("SELECT COUNT(*) FROM Abbreviation"), stored.isEmpty() || removed ? 0 : 1);
        QVERIFY(env.boxes().isEmpty());
    }

    void removeTakesOneOfTwo() {
        TestEnv env;
        addAbbreviation("c", "cup");
        addAbbreviation("C", "cup");
        clsAbbreviations a;
        a.Abbreviation("c");
        // Both c and C match the staged name when case is ignored, yet one call may take only one
        // row. Which of the two goes is left open, so the ID of the other is read from the table.
        QVERIFY(a.Remove());
        QCOMPARE(count("SELECT COUNT(*) FROM Abbreviation"), 1);
        const long long id = db().Scalar("SELECT ID FROM Abbreviation").toLongLong();
        QVERIFY(a.RemoveById(id));
        // The row is gone by now, so the same ID has to report false.
        QVERIFY(!a.RemoveById(id));
    }

    void addNewAsksForTheDescription_data() {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<int>("rows");
        QTest::newRow("answered") << "tablespoon" << 1;
        QTest::newRow("empty") << "" << 0;
    }
    void addNewAsksForTheDescription() {
        QFETCH(QString, answer);
        QFETCH(int, rows);
        TestEnv env;
        // The log is static and outlives a test, so it is emptied before its entries are counted.
        // The answer has to be scripted before AddNew asks.
        InputBoxService::clearLog();
        InputBoxService::scriptAnswers({answer});
        clsAbbreviations a;
        a.Abbreviation("Tb's");
        a.AddNew();
        QCOMPARE(InputBoxService::log().size(), 1);
        QCOMPARE(InputBoxService::log().at(0).prompt, QString("What Decription would you like to use for Tb's?"));
        QCOMPARE(InputBoxService::log().at(0).title, QString("Add Description"));
        // The doubled quote is SQL's way to write the one in Tb's. An empty answer has to leave no
        // row under that name.
        QCOMPARE(count("SELECT COUNT(*) FROM Abbreviation WHERE Abbreviation = 'Tb''s'"), rows);
        if (rows) QCOMPARE(db().Scalar("SELECT Description FROM Abbreviation").toString(), answer);
        // A staged description is taken without a question.
        InputBoxService::clearLog();
        clsAbbreviations b;
        b.Abbreviation("pt");
        b.Description("pint");
        b.AddNew();
        QCOMPARE(InputBoxService::log().size(), 0);
        QCOMPARE(count("SELECT COUNT(*) FROM Abbreviation WHERE Abbreviation = 'pt'"), 1);
    }

    void reciprocalText_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("mirror");  // "-" for untouched
        // 1/16 is 0.0625, and the mirror shows .062, not .063. A positive result has a blank where
        // the minus would stand, and the zero before the point is dropped.
        QTest::newRow("16") << "16" << " .062";
        QTest::newRow("3") << "3" << " .333";
        QTest::newRow("0.5") << "0.5" << " 2";
        QTest::newRow("0") << "0" << "-";
        QTest::newRow("empty") << "" << "-";
        QTest::newRow("abc") << "abc" << "-";
        // The number at the start counts, 1/8 = .125, while the typed cell keeps its whole text.
        QTest::newRow("leading number") << "8 oz" << " .125";
        QTest::newRow("negative") << "-4" << "-.25";
    }
    void reciprocalText() {
        QFETCH(QString, typed);
        QFETCH(QString, mirror);
        ConversionChart chart;
        chart.AddMeasurement("cup");
        chart.AddMeasurement("tbsp");
        // The mark tells a mirror cell left alone from one that was cleared: for 0, empty and abc
        // it has to be there still.
        chart.setText(2, 1, "-");
        chart.EditValue(1, 2, typed);
        QCOMPARE(chart.text(1, 2), typed);
        QCOMPARE(chart.text(2, 1), mirror);
    }

    void chartLoadsFromRowsInAnyOrder() {
        TestEnv env;
        // The cells go in out of order on purpose: their place in the chart has to come from the
        // stored indexes, not from the ID.
        addCell(2, "tbsp", 1, "cup", 0.0625);
        addCell(1, "cup", 2, "tbsp", 16);
        addCell(2, "tbsp", 2, "tbsp", 1);
        addCell(1, "cup", 1, "cup", 0);  // 0 shows empty
        const ConversionChart chart = ConversionChart::Load();
        QCOMPARE(chart.rowCount(), 3);
        QCOMPARE(chart.columnCount(), 3);
        QCOMPARE(chart.text(0, 1), QString("cup"));
        QCOMPARE(chart.text(2, 0), QString("tbsp"));
        QCOMPARE(chart.text(1, 2), QString("16"));
        // A loaded constant keeps all its digits; the short form with three decimals belongs to
        // the mirror that EditValue writes.
        QCOMPARE(chart.text(2, 1), QString("0.0625"));
        QCOMPARE(chart.text(1, 1), QString());
        // The headings are not counted: two measures make 2 * 2 = 4 cells, and the stored 0 is the
        // one not filled.
        QCOMPARE(chart.CountsText(), QString("Total Cells: 4; Filled Cells: 3"));
        QCOMPARE(chart.CellReading(1, 2), QString("1 cup = 16 tbsp"));
        QCOMPARE(chart.CellReading(1, 1), QString());
    }

    void emptyChart() {
        TestEnv env;
        ConversionChart chart = ConversionChart::Load();
        // An empty table still gives a chart of one blank cell, which the first measure fills
        // instead of adding another.
        QCOMPARE(chart.CountsText(), QString("Total Cells: 1; Filled Cells: 0"));
        QVERIFY(!chart.AddMeasurement(QString()));
        QVERIFY(chart.AddMeasurement("cup"));  // the first measure takes row and column 1
        QCOMPARE(chart.rowCount(), 2);
        QCOMPARE(chart.text(1, 0), QString("cup"));
        QCOMPARE(chart.text(1, 1), QString("1"));
        QVERIFY(!chart.AddMeasurement(" \t"));  // blanks alone name no measure
        QVERIFY(chart.AddMeasurement(" pint\t"));  // the name as the chart's rows store it
        QCOMPARE(chart.rowCount(), 3);
        QCOMPARE(chart.text(0, 2), QString("pint"));
        QCOMPARE(chart.text(2, 2), QString("1"));
        chart.Save();
        // The first save goes column by column, with the rows in turn inside each, and stores a
        // blank cell as 0. The 1s are each measure against itself, set by AddMeasurement.
        QCOMPARE(tableRows(), (QStringList{"1 cup>1 cup=1", "2 pint>1 cup=0", "1 cup>2 pint=0", "2 pint>2 pint=1"}));
        // A later save finds its rows as it stored them: the changed cell replaced, nothing left over.
        chart.EditValue(2, 1, "2");
        chart.Save();
        QCOMPARE(tableRows().size(), 4);
        QVERIFY(tableRows().contains(QString("2 pint>1 cup=2")));
    }

    void saveWritesAllOrNothing() {
        TestEnv env;
        addCell(1, "cup", 1, "cup", 1);
        addCell(1, "cup", 2, "tbsp", 16);
        addCell(2, "tbsp", 1, "cup", 0.0625);
        addCell(2, "tbsp", 2, "tbsp", 1);
        const QStringList before = tableRows();
        ConversionChart chart = ConversionChart::Load();
        chart.AddMeasurement("oz");
        // setText leaves the mirror cell alone, so just this one cell is bad.
        chart.setText(3, 1, "eight");
        // The result is empty when no cell is bad. Blank cells are no fault: oz against tbsp is
        // still blank when the second call finds nothing.
        const auto bad = chart.FirstBadCell();
        QVERIFY(bad);
        QCOMPARE(bad->row, 3);
        QCOMPARE(bad->column, 1);
        QCOMPARE(tableRows(), before);  // nothing written while a cell is bad
        chart.EditValue(3, 1, "0.125");
        QVERIFY(!chart.FirstBadCell());
        chart.Save();
        // Three measures make 3 * 3 = 9 rows, the blank cells included.
        QCOMPARE(tableRows().size(), 9);
        QVERIFY(tableRows().contains(QString("3 oz>1 cup=0.125")));
        // This cell was never typed: it is the mirror of 0.125, whose text is turned back into the
        // number 8.
        QVERIFY(tableRows().contains(QString("1 cup>3 oz=8")));
        // Item sizes for the measures, each added once.
        modConversionChart::AddMissingItemSizes(chart.RowMeasures());
        modConversionChart::AddMissingItemSizes(chart.RowMeasures());
        QCOMPARE(count("SELECT COUNT(*) FROM ItemSize WHERE Name IN ('cup', 'tbsp', 'oz')"), 3);
        // The measures come in chart order, not by alphabet.
        QCOMPARE(modConversionChart::Measures(), (QStringList{"cup", "tbsp", "oz"}));
        // The -1 stands in for a missing factor, so that case fails the comparison instead of
        // reading an empty optional.
        QCOMPARE(modConversionChart::Factor("CUP", "Tbsp").value_or(-1), 16.0);
        QVERIFY(!modConversionChart::Factor("cup", "quart"));
    }

    // The user sets cup→tbsp to 32 while the chart changes elsewhere: the save writes that cell
    // and keeps the other change; a cell changed on both sides is reported, and written whole
    // when the user keeps theirs.
    void saveKeepsWhatChangedElsewhere_data() {
        QTest::addColumn<QString>("change");
        QTest::addColumn<elsewhere::By>("by");
        QTest::addColumn<QStringList>("changedBoth");
        // Written in sorted order, since the test sorts the table's rows before it compares.
        QTest::addColumn<QStringList>("stored");
        using elsewhere::By;
        for (By by : {By::Window, By::Program}) {
            // Returns a pointer because a plain auto return type would copy the row that newRow
            // refers to, and the values would be streamed into the copy.
            auto row = [&](const char* name) { return &QTest::newRow(elsewhere::rowName(name, by).constData()); };
            *row("rows added") << "INSERT INTO Conversion (RowIndex, RowDescription, ColumnIndex, ColumnDescription, "
                                  "ConversionConstant) VALUES (3, 'oz', 1, 'cup', 0.125)"
                               << by << QStringList{}
                               << QStringList{"1 cup>1 cup=1", "1 cup>2 tbsp=32", "2 tbsp>1 cup=0.0625",
                                              "2 tbsp>2 tbsp=1", "3 oz>1 cup=0.125"};
            *row("deleted") << "DELETE FROM Conversion WHERE RowIndex = 2 AND ColumnIndex = 2" << by << QStringList{}
                            << QStringList{"1 cup>1 cup=1", "1 cup>2 tbsp=32", "2 tbsp>1 cup=0.0625"};
            *row("renamed") << "UPDATE Conversion SET RowDescription = 'Tbsp.' WHERE RowIndex = 2" << by
                            << QStringList{}
                            << QStringList{"1 cup>1 cup=1", "1 cup>2 tbsp=32", "2 Tbsp.>1 cup=0.0625",
                                           "2 Tbsp.>2 tbsp=1"};
            *row("same cell") << "UPDATE Conversion SET ConversionConstant = 15 WHERE RowIndex = 1 AND ColumnIndex = 2"
                              << by << QStringList{"1,2"}
                              << QStringList{"1 cup>1 cup=1", "1 cup>2 tbsp=32", "2 tbsp>1 cup=0.0625",
                                             "2 tbsp>2 tbsp=1"};
        }
    }
    void saveKeepsWhatChangedElsewhere() {
        QFETCH(QString, change);
        QFETCH(elsewhere::By, by);
        QFETCH(QStringList, changedBoth);
        QFETCH(QStringList, stored);
        TestEnv env;
        addCell(1, "cup", 1, "cup", 1);
        addCell(1, "cup", 2, "tbsp", 16);
        addCell(2, "tbsp", 1, "cup", 0.0625);
        addCell(2, "tbsp", 2, "tbsp", 1);
        ConversionChart chart = ConversionChart::Load();
        // Only cell 1,2 changes; its mirror stays at 0.0625, as the expected rows show.
        chart.setText(1, 2, "32");
        elsewhere::change(env, by, change);
        // Cells are named as "row,column", and only those changed on both sides are listed. Rows
        // added, deleted or renamed elsewhere leave the list empty, as they do not touch 1,2's
        // constant.
        QCOMPARE(chart.ChangedElsewhere(), changedBoth);
        // The list names the cells the user agrees to overwrite: in the "same cell" case the 15
        // stored elsewhere gives way to 32.
        chart.Save(changedBoth);
        QStringList rows = tableRows();
        rows.sort();
        QCOMPARE(rows, stored);
        // Saved again unchanged: nothing more is written.
        chart.Save();
        // For "renamed" this also shows that a second save does not bring the old name tbsp back.
        rows = tableRows();
        rows.sort();
        QCOMPARE(rows, stored);
    }

    // The look for changes made elsewhere and the write are one: a cell changed elsewhere after
    // the look (while its question was up) stops the save with nothing written, and the save
    // asked again writes what the user then agrees to.
    void saveLooksAgainUnderTheWriteLock_data() {
        QTest::addColumn<elsewhere::By>("by");
        for (elsewhere::By by : {elsewhere::By::Window, elsewhere::By::Program})
            QTest::newRow(elsewhere::rowName("after the look", by)) << by;
    }
    void saveLooksAgainUnderTheWriteLock() {
        QFETCH(elsewhere::By, by);
        TestEnv env;
        addCell(1, "cup", 1, "cup", 1);
        addCell(1, "cup", 2, "tbsp", 16);
        ConversionChart chart = ConversionChart::Load();
        chart.setText(1, 2, "32");
        // This first look finds nothing, so the user has agreed to no overwriting when the other
        // change arrives.
        QCOMPARE(chart.ChangedElsewhere(), QStringList{});
        elsewhere::change(env, by, "UPDATE Conversion SET ConversionConstant = 15 WHERE RowIndex = 1 AND ColumnIndex = 2");
        // The chart was loaded with 16 and the table now holds 15. As 1,2 is not in the list, Save
        // returns false and the 15 stays.
        QVERIFY(!chart.Save({}));
        QCOMPARE(tableRows(), (QStringList{"1 cup>1 cup=1", "1 cup>2 tbsp=15"}));
        // Asked again, the user keeps theirs.
        QCOMPARE(chart.ChangedElsewhere(), QStringList{"1,2"});
        QVERIFY(chart.Save({"1,2"}));
        QStringList rows = tableRows();
        rows.sort();
        QCOMPARE(rows, (QStringList{"1 cup>1 cup=1", "1 cup>2 tbsp=32"}));
        // No list is needed any more: after the agreed save the stored 32 is what the chart
        // compares with.
        QVERIFY(chart.Save());
    }
};
PANTROVA_TEST(TestMeasures)
#include "tst_measures.moc"
