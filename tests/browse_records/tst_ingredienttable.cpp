/*
 * Checks the two numeric names held by clsIngredientTable and its walk through a query's rows. The
 * names are plain properties that work without a database, while record movement needs OpenDB
 * first and ends with CloseDB. Before opening and after closing, the record count is zero.
 */
#include "browse/clsIngredientTable.h"
#include "platform/base/vberror.h"
#include "tests/support/recipefixture.h"
#include "tests/support/testenv.h"
#include "tests/support/testregistry.h"

#include <QTest>

class TestIngredientTable : public QObject {
    Q_OBJECT
private slots:
    // Both names keep any 16-bit number, the ends included.
    void namesRoundTrip_data() {
        QTest::addColumn<int>("value");
        QTest::newRow("zero") << 0;
        QTest::newRow("ordinary") << 417;
        QTest::newRow("largest") << 32767;
        QTest::newRow("smallest") << -32768;
    }
    void namesRoundTrip() {
        QFETCH(int, value);
        clsIngredientTable pair;
        pair.setRecipeName(static_cast<int16_t>(value));
        // The second name gets -1 - value, which stays within 16 bits even at the ends: 32767
        // gives -32768 and the reverse. The two always differ, so a setter or getter that used the
        // wrong field would show.
        pair.setIngredientName(static_cast<int16_t>(-1 - value));
        QCOMPARE(int(pair.RecipeName()), value);
        QCOMPARE(int(pair.IngredientName()), -1 - value);
    }

    // Reading a name never set converts an empty text: Type mismatch, for each of them.
    void unsetNameIsTypeMismatch() {
        clsIngredientTable pair;
        for (int which = 0; which < 2; ++which) {
            // Zero stands for no error, so a getter that returns normally fails the comparison
            // below.
            long number = 0;
            try {
                (void)(which == 0 ? pair.RecipeName() : pair.IngredientName());
            } catch (const VbError& e) {
                number = e.number();
            }
            QCOMPARE(number, VbError::TypeMismatch);
        }
    }

    // Any query the caller passes is walked; the two objects exist once it is opened.
    void opensCallersQuery() {
        TestEnv env;
        for (const char* title : {"Apple Pie", "Bread", "Chowder"}) fixture::addRecipe(fixture::Recipe{title});
        clsIngredientTable table;
        QCOMPARE(table.RecordCount(), 0L);
        QVERIFY(!table.Size && !table.UnitMeasure);
        // The query reads recipe titles and has no ingredient columns, so opening must not depend
        // on particular fields.
        table.OpenDB("SELECT Title FROM Recipie ORDER BY Title", ado::adOpenKeyset, ado::adLockReadOnly);
        QVERIFY(table.Size && table.UnitMeasure);
        QCOMPARE(table.RecordCount(), 3L);
        int rows = 0;
        while (!table.dbEOF()) {
            ++rows;
            table.MoveNext();
        }
        QCOMPARE(rows, 3);
        // The loop above left the cursor past the end, and MoveFirst must bring it back onto a
        // row.
        table.MoveFirst();
        QVERIFY(!table.dbBOF() && !table.dbEOF());
        table.MoveLast();
        // One step beyond the last row sets the end flag and must not raise an error.
        table.MoveNext();
        QVERIFY(table.dbEOF());
        table.CloseDB();
        QCOMPARE(table.RecordCount(), 0L);
        QVERIFY(env.boxes().isEmpty());
    }
};

PANTROVA_TEST(TestIngredientTable)
#include "tst_ingredienttable.moc"
