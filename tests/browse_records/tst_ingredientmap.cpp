/*
 * Checks how pairs of recipe ingredient and nutrition item are stored, looked up and tested for
 * existence, using the database that TestEnv provides. Qt Test runs each private slot as a test,
 * and a slot ending in _data supplies the rows for the slot of the same name. The message boxes
 * gathered in env.boxes() show whether a call reported an error, so the tests check them beside
 * the returned values.
 */
#include "nutrition/modIngredientMap.h"
#include "tests/support/recipefixture.h"
#include "tests/support/testenv.h"
#include "tests/support/testregistry.h"

#include <QTest>

class TestIngredientMap : public QObject {
    Q_OBJECT
private slots:
    // Stored trimmed, once per pair; the lookup compares the name exactly as passed and gives
    // the first of two rows.
    void storeAndLookUp() {
        TestEnv env;
        modIngredientMap::SetIngredientMap("  baker's chocolate ", " CHOCOLATE,BAKING ");
        modIngredientMap::SetIngredientMap("baker's chocolate", "CHOCOLATE,BAKING");
        modIngredientMap::SetIngredientMap("baker's chocolate", "COCOA,DRY");
        // the same pair with other blanks at its ends: a tab, a non-breaking space
        modIngredientMap::SetIngredientMap("baker's chocolate\t", QChar(0x00A0) + QStringLiteral("COCOA,DRY"));
        // Four calls leave two rows: the first two trim to the same pair, and the fourth trims to
        // the third.
        QCOMPARE(fixture::count("SELECT COUNT(*) FROM IngredientMap"), 2);
        QCOMPARE(fixture::count("SELECT COUNT(*) FROM IngredientMap WHERE RecipeIngredient = ? AND NutritionItemName = ?",
                                {"baker's chocolate", "CHOCOLATE,BAKING"}),
                 1);
        QCOMPARE(modIngredientMap::GetNutritionItem("baker's chocolate"), QStringLiteral("CHOCOLATE,BAKING"));
        // Storing trims the name but the lookup does not trim its argument, so the leading blank
        // finds nothing.
        QCOMPARE(modIngredientMap::GetNutritionItem(" baker's chocolate"), QString());
        QCOMPARE(modIngredientMap::GetNutritionItem("saffron"), QString());
        // Unlike the lookup, this trims both arguments. It still needs the whole item, so COCOA
        // alone does not match COCOA,DRY.
        QVERIFY(modIngredientMap::MappingExists(" baker's chocolate", "COCOA,DRY "));
        QVERIFY(!modIngredientMap::MappingExists("baker's chocolate", "COCOA"));
        QVERIFY(env.boxes().isEmpty());
    }

    // A failure is reported with the procedure's own tail and gives the empty answer.
    void errorTails_data() {
        QTest::addColumn<QString>("procedure");
        QTest::newRow("lookup") << "GetNutritionItem";
        QTest::newRow("store") << "SetIngredientMap";
        QTest::newRow("exists") << "MappingExists";
    }
    void errorTails() {
        QFETCH(QString, procedure);
        TestEnv env;
        // Without the table every procedure below fails in its query, which is the only way this
        // test provokes the error.
        env.exec("DROP TABLE IngredientMap");
        if (procedure == "GetNutritionItem") QCOMPARE(modIngredientMap::GetNutritionItem("egg"), QString());
        if (procedure == "SetIngredientMap") modIngredientMap::SetIngredientMap("egg", "EGG");
        if (procedure == "MappingExists") QVERIFY(!modIngredientMap::MappingExists("egg", "EGG"));
        QCOMPARE(env.boxes().size(), 1);
        const QString tail = " (Occurred in Module IngredientMap." + procedure + ")";
        QVERIFY2(env.boxes().first().text.endsWith(tail), qPrintable(env.boxes().first().text));
        QCOMPARE(env.boxes().first().title, QStringLiteral("Error"));
    }
};

PANTROVA_TEST(TestIngredientMap)
#include "tst_ingredientmap.moc"
