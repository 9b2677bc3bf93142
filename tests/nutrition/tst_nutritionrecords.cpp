// The nutrient record class, the ingredient map and the healthier-alternatives notice.
#include "nutrition/modIngredientMap.h"
#include "core/clsRegistry.h"
#include "core/modGlobals.h"
#include "foodfixture.h"
#include "nutrition/clsNutrition.h"
#include "nutrition/modNutritionData.h"
#include "tests/support/testenv.h"
#include "tests/support/testregistry.h"

#include <QTest>

using foodfixture::addFood;

namespace {
// Runs clsNutrition, modIngredientMap and modNutritionData against a small database that each test
// fills for itself. A test makes its TestEnv first, adds foods or rows, calls the class under
// test, then compares the returned values or the message boxes that TestEnv recorded. The resolver
// here takes the user's place when a food name is unknown: it hands out scripted answers in order
// and keeps the names it was asked for. The alternatives test also goes through the shared
// settings object of modGlobals, so it writes all seven preferences for each data row, the
// unwanted ones as off.
class ScriptedResolver : public NutritionKeywordResolver {
public:
    QStringList answers;
    QStringList asked;
    // The name is recorded before the answer is looked up, so a question shows in asked even when
    // no answer is scripted. The empty check matters because takeFirst must not be called on an
    // empty list; a resolver without answers returns a null string instead.
    QString AskNutritionKeyword(const QString& name) override {
        asked << name;
        return answers.isEmpty() ? QString() : answers.takeFirst();
    }
};
}  // namespace

// Qt Test runs the private slots in the order they are declared. A slot whose name ends in _data
// is not a test: it fills the table for the slot of the same name, which then runs once per row,
// here with a new TestEnv each time.
class TestNutritionRecords : public QObject {
    Q_OBJECT
private slots:
    void propertiesReadTheCurrentRow() {
        TestEnv env;
        addFood("MILK,WHL", {{"Calories", 61.0}, {"Vitamin_C", 0.5}, {"Sodium", 43.0}});
        addFood("MILK,SKIM");  // every amount empty
        clsNutrition food;
        // Before any getter has run there is no heading to report, so the name is empty.
        QCOMPARE(food.NutritionItem(), QString());
        // Ordering by rowid makes the order of the addFood calls the order of the rows: whole milk
        // is current after the open, and MoveNext reaches skim milk.
        food.OpenDB(QStringLiteral("SELECT * FROM Nutrition ORDER BY rowid"), ado::adOpenKeyset, ado::adLockReadOnly);
        QCOMPARE(food.RecordCount(), 2L);
        QCOMPARE(food.VitaminC(), QString("0.5"));
        QCOMPARE(food.NutritionItem(), QString());  // only three getters name a heading
        QCOMPARE(food.Calories(), QString("61"));
        QCOMPARE(food.NutritionItem(), QString("Calories"));
        QCOMPARE(food.TotalFat(), QString());  // staged only, whatever the row holds
        QCOMPARE(food.NutritionItem(), QString("Total Fat"));
        food.CaloriesFromFat(QStringLiteral("12"));
        QCOMPARE(food.CaloriesFromFat(), QString("12"));
        QCOMPARE(food.NutritionItem(), QString("Fat Calories"));
        // The setter and getter of Sugars do not meet: the 9 handed in is not read back, unlike
        // the 12 given to CaloriesFromFat just above.
        food.Sugars(QStringLiteral("9"));
        QCOMPARE(food.Sugars(), QString());
        // The query takes all columns, so adding a column to the Nutrition table changes this
        // number.
        QCOMPARE(food.FieldCount(), 39);
        food.MoveNext();
        // An amount that is empty in the row reads as empty text, not as "0", so callers can tell
        // unknown from none.
        QCOMPARE(food.Calories(), QString());
        QCOMPARE(food.Sodium(), QString());
        // The same object is opened a second time, now with a bound parameter. A query without a
        // match leaves both end flags set, which is how ADO marks an empty recordset.
        food.OpenDB(QStringLiteral("SELECT * FROM Nutrition WHERE Item = ?"), ado::adOpenKeyset, ado::adLockReadOnly,
                    {"nothing"});
        QCOMPARE(food.RecordCount(), 0L);
        QVERIFY(food.dbEOF() && food.dbBOF());
    }

    void ingredientMapKeepsEachPairOnce() {
        TestEnv env;
        QCOMPARE(modIngredientMap::GetNutritionItem("egg"), QString());
        modIngredientMap::SetIngredientMap("egg", "EGG,WHL,RAW");
        // Both names are trimmed before the pair is looked up and stored, so this is the pair of
        // the call above and adds no row.
        modIngredientMap::SetIngredientMap("  egg ", " EGG,WHL,RAW  ");
        QCOMPARE(foodfixture::mapRows(), 1);
        // The pair has to be unique, not the ingredient: one ingredient may map to several foods.
        modIngredientMap::SetIngredientMap("egg", "EGG,WHITE");
        QCOMPARE(foodfixture::mapRows(), 2);
        QCOMPARE(modIngredientMap::GetNutritionItem("egg"), QString("EGG,WHL,RAW"));  // the first row
        QCOMPARE(modIngredientMap::GetNutritionItem(" egg"), QString());                 // compared as passed
        // The apostrophe would end a quoted SQL text if the name were pasted into the statement.
        // The check after it passes a blank at the end, which MappingExists ignores, unlike
        // GetNutritionItem.
        modIngredientMap::SetIngredientMap("baker's chocolate", "CHOCOLATE,BAKING,UNSWTND");
        QVERIFY(modIngredientMap::MappingExists("baker's chocolate ", "CHOCOLATE,BAKING,UNSWTND"));
        QCOMPARE(modIngredientMap::GetNutritionItem("baker's chocolate"), QString("CHOCOLATE,BAKING,UNSWTND"));
        QVERIFY(env.boxes().isEmpty());
    }

    // A food is found by its name without the blanks at its ends, whichever side has them: the
    // source ships a few foods with a blank at the end, which a map keeps trimmed.
    void foodFoundByItsTrimmedName_data() {
        QTest::addColumn<QString>("asked");
        QTest::addColumn<QString>("found");  // the item as stored, "" for none
        const QString chuck = QStringLiteral("BEEF, CHUCK, CKD, ");
        QTest::newRow("exact") << "EGG,WHL" << "EGG,WHL";
        QTest::newRow("letter case") << "egg,whl" << "EGG,WHL";
        QTest::newRow("stored with a blank at its end, asked trimmed") << "BEEF, CHUCK, CKD," << chuck;
        QTest::newRow("asked as stored") << chuck << chuck;
        QTest::newRow("asked with blanks around, other case") << " beef, chuck, ckd,\t" << chuck;
        // The whole name has to match. This text begins three of the stored names but equals none
        // of them.
        QTest::newRow("a longer food is another") << "BEEF, CHUCK" << "";
        // The name trims to nothing, and that must count as not found rather than match some food.
        QTest::newRow("blanks alone") << "   " << "";
    }
    void foodFoundByItsTrimmedName() {
        QFETCH(QString, asked);
        QFETCH(QString, found);
        TestEnv env;
        addFood("EGG,WHL");
        addFood("BEEF, CHUCK, CKD, ");
        addFood("BEEF, CHUCK, CKD, LEAN");
        addFood("BEEF, CHUCK,RAW");
        QCOMPARE(modNutritionData::StoredItem(asked), found);
        // ItemExists has to agree with StoredItem for each row, so both need the same idea of an
        // equal name.
        QCOMPARE(modNutritionData::ItemExists(asked), !found.isEmpty());
    }

    // The search text is looked for in the general part of a name, the text before the first
    // comma. All foods that match there are added together, and the gram weight is summed from the
    // household measure whose description equals the one asked for.
    void itemNutritionSumsItemsOfTheGeneralPart() {
        TestEnv env;
        addFood("BUTTER,SALTED", {{"Calories", 717.0}, {"Sodium", 643.0}, {"Gram_Weight_1", 5.0},
                                  {"Gram_Weight_1_Description", "1 pat"}, {"Gram_Weight_2", 14.2},
                                  {"Gram_Weight_2_Description", "1 tbsp"}});
        addFood("BUTTER,WHIPPED", {{"Calories", 718.5}, {"Sodium", 583.0}, {"Gram_Weight_1", 3.8},
                                   {"Gram_Weight_1_Description", "1 pat"}, {"Gram_Weight_2", 9.4},
                                   {"Gram_Weight_2_Description", "1 tbsp"}});
        addFood("PEANUT BUTTER,SMOOTH", {{"Calories", 588.0}});   // general part holds "butter"
        addFood("COOKIES,BUTTER", {{"Calories", 467.0}});         // only a qualifier does
        addFood("SALT,TABLE", {{"Sodium", 38758.0}});
        clsNutrition food;
        QString item = QStringLiteral("butter");
        QString measure = QStringLiteral("1 tbsp");
        const auto sums = food.GetItemNutrition(item, measure);
        QCOMPARE(sums.counted, 3);
        // Each amount is rounded before it is added: 717 + 718 + 588 = 2023. Adding first would
        // give 2023.5, which rounds to 2024, so this line fixes the order of the two steps.
        QCOMPARE(sums.totals.value("Calories"), 717 + 718 + 588);  // 718.5 rounds to even
        QCOMPARE(sums.totals.value("Sodium"), 643 + 583);
        // Two rows have the measure as their second; peanut butter has no household measure.
        QCOMPARE(sums.gramWeight, 14.2 + 9.4);
        QString salt = QStringLiteral("salt");
        QString none;
        // BUTTER,SALTED holds "salt" only after its comma, so its 643 must stay out of the sum.
        // The empty measure asks for no household weight.
        QCOMPARE(food.GetItemNutrition(salt, none).totals.value("Sodium"), 38758);

        ScriptedResolver resolver;
        resolver.answers = {"BUTTER,SALTED"};
        QString unknown = QStringLiteral("ghee");
        // The item is passed by reference and replaced with the resolver's answer, but this call
        // still counts nothing although the answer names a stored food. A caller that wants the
        // sums has to call again with the new name.
        QCOMPARE(food.GetItemNutrition(unknown, none, &resolver).counted, 0);
        QCOMPARE(unknown, QString("BUTTER,SALTED"));
        QCOMPARE(resolver.asked, QStringList{"ghee"});
    }

    void conversionFactor_data() {
        QTest::addColumn<QString>("measure");
        QTest::addColumn<QString>("description");
        QTest::addColumn<double>("factor");
        // The amount of the measure is multiplied by the constant of the row from cup to tbsp: 2 x
        // 16 = 32.
        QTest::newRow("known units") << "2 cup" << "1 tbsp" << 32.0;
        // 3 x 0.0625 = 0.1875, which needs all four places.
        QTest::newRow("fraction kept to 4 places") << "3 tbsp" << "1 cup" << 0.1875;
        // Without a row the result is a plain 1; the 5 of the measure is not carried into it.
        QTest::newRow("no row gives 1") << "5 pinch" << "1 cup" << 1.0;
    }
    void conversionFactor() {
        QFETCH(QString, measure);
        QFETCH(QString, description);
        QFETCH(double, factor);
        TestEnv env;
        env.exec("INSERT INTO Conversion (RowDescription, ColumnDescription, ConversionConstant) VALUES "
                 "('cup', 'tbsp', 16), ('tbsp', 'cup', 0.0625)");
        QCOMPARE(clsNutrition::GetConversionFactor(measure, description), factor);
    }

    void alternatives_data() {
        QTest::addColumn<QStringList>("preferences");
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("message");
        const QString question = QStringLiteral("\nDo you want to choose from these items?");
        // The 4 counts all cheeses the test adds, Cheddar itself included. It does not depend on
        // the preferences, so the notice appears even when none is set.
        const QString head = QStringLiteral("4 alternative item(s) were found for CHEESE,CHEDDAR that have : \n");
        QTest::newRow("none wanted") << QStringList() << "CHEESE,CHEDDAR" << head + question;
        // Brie and Swiss are both lower in sodium.
        QTest::newRow("lower sodium once") << QStringList{"LowerSodium"} << "CHEESE,CHEDDAR"
                                           << head + QStringLiteral(" \u2022 Lower Sodium.\n") + question;
        // The bullets follow the table's order, not the order of this list. Higher Vitamin C is
        // missing because no cheese has an amount, and Lower Fat because Cheddar has none. Higher
        // Iron comes from Feta alone, 2.0 against 0.7.
        QTest::newRow("all, in table order")
            << QStringList{"HigherVitaminC", "LowerCalories", "LowerSodium", "LowerFat", "LowerCholesterol",
                           "HigherCalcium", "HigherIron"}
            << "CHEESE,CHEDDAR"
            << head +
                   QStringLiteral(" \u2022 Lower Calories.\n \u2022 Lower Sodium.\n \u2022 Lower Cholesterol.\n \u2022 "
                                  "Higher Calcium.\n \u2022 Higher Iron.\n") +
                   question;
        // The item has no fat amount of its own: that column is not compared.
        QTest::newRow("own amount empty") << QStringList{"LowerFat"} << "CHEESE,CHEDDAR" << head + question;
    }
    void alternatives() {
        QFETCH(QStringList, preferences);
        QFETCH(QString, item);
        QFETCH(QString, message);
        TestEnv env;
        // First row of the pattern query is not the item itself.
        addFood("CHEESE,BRIE", {{"Calories", 334.0}, {"Sodium", 600.0}, {"Calcium", 184.0}, {"saturated_fat", 17.4}});
        addFood("CHEESE,CHEDDAR", {{"Calories", 403.0}, {"Sodium", 621.0}, {"Calcium", 721.0}, {"Iron", 0.7},
                                   {"Cholesterol", 105.0}});
        addFood("CHEESE,SWISS", {{"Calories", 380.0}, {"Sodium", 192.0}, {"Calcium", 791.0}, {"Iron", 0.2},
                                 {"Cholesterol", 93.0}});
        addFood("CHEESE,FETA", {{"Iron", 2.0}, {"Calcium", ""}});
        clsRegistry& settings = modGlobals::Registry();
        for (const QString& p : {"LowerCalories", "LowerSodium", "LowerFat", "LowerCholesterol", "HigherCalcium",
                                 "HigherIron", "HigherVitaminC"}) {
            const bool on = preferences.contains(p);
            if (p == "LowerCalories") settings.LowerCalories(on);
            if (p == "LowerSodium") settings.LowerSodium(on);
            if (p == "LowerFat") settings.LowerFat(on);
            if (p == "LowerCholesterol") settings.LowerCholesterol(on);
            if (p == "HigherCalcium") settings.HigherCalcium(on);
            if (p == "HigherIron") settings.HigherIron(on);
            if (p == "HigherVitaminC") settings.HigherVitaminC(on);
        }
        // The answer has to be queued before the call, because the question box opens inside
        // GetItemAlternatives.
        env.answer({vbYes});
        clsNutrition food;
        food.GetItemAlternatives(item, 1);
        const auto boxes = env.boxes();
        QCOMPARE(boxes.size(), 2);
        QCOMPARE(boxes.at(0).title, QString("Alternatives Found"));
        QCOMPARE(boxes.at(0).text, message);
        QCOMPARE(boxes.at(0).style, vbQuestion | vbYesNo);
        QCOMPARE(boxes.at(1).text, QString("Coming Soon!"));  // the Yes answer's notice
        // The shared result still holds the Yes after the second box has been shown.
        QCOMPARE(modGlobals::MsgResult, int(vbYes));
    }

    void alternativesStayQuiet_data() {
        QTest::addColumn<QString>("item");
        // "cheese" is the general part of both foods but the full name of neither, and the item
        // must exist under its exact name.
        QTest::newRow("no exact row") << "cheese";
        QTest::newRow("first related row is the item") << "CHEESE,BRIE";
    }
    // Swiss is there as a second cheese in both cases, so the silence comes from the item asked
    // for and not from a lack of related foods. No answer is scripted, since no box may open.
    void alternativesStayQuiet() {
        QFETCH(QString, item);
        TestEnv env;
        addFood("CHEESE,BRIE", {{"Calories", 334.0}});
        addFood("CHEESE,SWISS", {{"Calories", 380.0}});
        clsNutrition food;
        food.GetItemAlternatives(item, 1);
        QVERIFY(env.boxes().isEmpty());
    }
};
PANTROVA_TEST(TestNutritionRecords)
#include "tst_nutritionrecords.moc"
