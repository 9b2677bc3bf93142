/*
 * Checks that substitution pairs can be added, found and read back through
 * clsIngredientSubstitution. The caller sets both names on the object first, and Exists and
 * AddSubstitution then work on those two values. Reading back goes through a query opened with
 * OpenDB, after which the same getters give the current row's fields.
 */
#include "browse/clsIngredientSubstitution.h"
#include "tests/support/recipefixture.h"
#include "tests/support/testenv.h"
#include "tests/support/testregistry.h"

#include <QTest>

class TestIngredientSubstitution : public QObject {
    Q_OBJECT
private slots:
    void exists_data() {
        QTest::addColumn<QString>("ingredient");
        QTest::addColumn<QString>("substitute");
        QTest::addColumn<bool>("exists");
        QTest::newRow("stored") << "Buttermilk" << "Milk, lemon juice" << true;
        // Letter case is ignored in both columns, as both values differ in case from the stored
        // row.
        QTest::newRow("letter case ignored") << "BUTTERMILK" << "milk, lemon juice" << true;
        QTest::newRow("apostrophe") << "Baker's chocolate" << "Cocoa" << true;
        QTest::newRow("other substitute") << "Buttermilk" << "Yogurt" << false;
        // A pair has a direction: the substitute does not count as an ingredient that buttermilk
        // could replace.
        QTest::newRow("reversed") << "Milk, lemon juice" << "Buttermilk" << false;
        // The table accepts the same pair twice, and Exists must still answer true when more than
        // one row matches.
        QTest::newRow("stored twice") << "Shallot" << "Onion" << true;
    }
    void exists() {
        QFETCH(QString, ingredient);
        QFETCH(QString, substitute);
        QFETCH(bool, exists);
        TestEnv env;
        env.exec("INSERT INTO IngredientSubstitution VALUES ('Buttermilk', 'Milk, lemon juice'), "
                 "('Baker''s chocolate', 'Cocoa'), ('Shallot', 'Onion'), ('Shallot', 'Onion')");
        clsIngredientSubstitution pairs;
        pairs.setRecipeIngredient(ingredient);
        pairs.setSubstitueIngredient(substitute);
        QCOMPARE(pairs.Exists(), exists);
        QVERIFY(env.boxes().isEmpty());
    }

    void addAndRead() {
        TestEnv env;
        clsIngredientSubstitution pairs;
        // The accents and the apostrophe must survive both the insert and the query, so neither
        // may break the SQL text or the encoding.
        pairs.setRecipeIngredient("Crème fraîche");
        pairs.setSubstitueIngredient("Sour cream's");
        QVERIFY(pairs.AddSubstitution());
        QVERIFY(pairs.Exists());
        pairs.OpenDB("SELECT * FROM IngredientSubstitution ORDER By [RecipeIngredient]", ado::adOpenKeyset,
                     ado::adLockReadOnly);
        QCOMPARE(pairs.RecordCount(), 1L);
        QCOMPARE(pairs.RecipeIngredient(), QStringLiteral("Crème fraîche"));
        QCOMPARE(pairs.SubstitueIngredient(), QStringLiteral("Sour cream's"));
        pairs.CloseDB();
        // With the table gone the insert fails. The failure must come back as false and as exactly
        // one box, not as an exception that reaches the caller.
        env.exec("DROP TABLE IngredientSubstitution");
        QVERIFY(!pairs.AddSubstitution());
        QCOMPARE(env.boxes().size(), 1);
        QVERIFY(env.boxes().first().text.endsWith(" (Occurred in IngredientSubstitution.AddSubstitution)"));
    }
};

PANTROVA_TEST(TestIngredientSubstitution)
#include "tst_ingredientsubstitution.moc"
