// The label's arithmetic and the chain that resolves an ingredient: exact item, ingredient
// map, then whoever answers for it (scripted here).
#include "foodfixture.h"
#include "nutrition/modIngredientWeight.h"
#include "nutrition/modNutritionLabel.h"
#include "platform/data/ado.h"
#include "tests/support/testenv.h"
#include "tests/support/testregistry.h"

#include <QTest>

using foodfixture::addFood;
using foodfixture::addRecipe;
using foodfixture::mapIngredient;
using N = NutritionLabelData;

namespace {
// Stands in for whoever picks a food when neither an exact item nor the map settles a name. It
// hands out its answers from the front and notes each question in order, so a test can check both
// what was chosen and how often the label asked. Once the answers run out it returns an empty
// string, which the label takes as leaving the ingredient out, so a lookup that asks too often
// shows up in the asked list.
class ScriptedResolver : public NutritionKeywordResolver {
public:
    // Has to be filled before the lookup starts, since each question removes one entry from the
    // front.
    QStringList answers;
    QStringList asked;
    QString AskNutritionKeyword(const QString& name) override {
        asked << name;
        return answers.isEmpty() ? QString() : answers.takeFirst();
    }
};
}  // namespace

// Each slot ending in _data supplies rows for the slot of the same name, and Qt Test runs that
// slot once per row. The tests that need a database make their own TestEnv inside the slot, so a
// row lays in the foods, maps and kitchen measures it relies on itself.
class TestNutritionLabel : public QObject {
    Q_OBJECT
private slots:
    // The table's amounts add as stored, in floating point: no rounding, no 16-bit limit.
    void amountsAddAsStored_data() {
        QTest::addColumn<QVariantList>("sodium");  // one row of the same name per value
        QTest::addColumn<double>("total");
        QTest::addColumn<QString>("ingredients");
        // The ingredient text closes each entry with "; ", the last one included, so the expected
        // texts here and below end in a blank.
        QTest::newRow("12.5 adds 12.5") << QVariantList{12.5} << 12.5 << "X; ";
        QTest::newRow("empty adds 0") << QVariantList{QVariant()} << 0.0 << "X; ";
        QTest::newRow("two rows count and list twice") << QVariantList{2.5, 3.5} << 6.0 << "X; X; ";
        // One value alone is already past 32767, the top of a signed 16-bit number, and the sum of
        // 77516 is past 65535 as well, so a narrower total anywhere on the way would show.
        QTest::newRow("salt-sized values") << QVariantList{38758.0, 38758.0} << 77516.0 << "X; X; ";
    }
    void amountsAddAsStored() {
        QFETCH(QVariantList, sodium);
        QFETCH(double, total);
        QFETCH(QString, ingredients);
        TestEnv env;
        // The rows share the name X, so one lookup has to add up each matching row rather than
        // stop at the first. With Calories at 1.0 per row, the calorie total doubles as a count of
        // the rows that were read.
        for (const QVariant& v : sodium)
            addFood("X", {{"Sodium", v}, {"Calories", 1.0}, {"Total_Fat", 2.5}, {"Sugars", 0.75}});
        N label;
        label.GetItemNutrition("X");
        QCOMPARE(label.total(N::Sodium), total);
        QCOMPARE(label.total(N::Calories), double(sodium.size()));
        QCOMPARE(label.ingredients(), ingredients);
        // Fat and sugars come from their columns; calories from fat are 9 kcal per gram of fat.
        QCOMPARE(label.total(N::TotalFat), 2.5 * sodium.size());
        QCOMPARE(label.total(N::Sugars), 0.75 * sodium.size());
        // One row gives 9 * 2.5 = 22.5 and two rows give 45. The figure is derived from the fat
        // total, so the food rows here carry no column for it.
        QCOMPARE(label.total(N::CaloriesFromFat), 9 * 2.5 * sodium.size());
        QVERIFY(env.boxes().isEmpty());
    }

    // The weight of one ingredient line, from the table's own household measures (SR28) and
    // the kitchen measures a new database starts with. -1: cannot be worked out.
    void lineGrams_data() {
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<QString>("measure");
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("words");  // the rest of the line: the recipe's item and preparation
        QTest::addColumn<bool>("measures");  // the database has the kitchen measures
        QTest::addColumn<double>("grams");
        const QString flour = foodfixture::Flour, sugar = foodfixture::Sugar, egg = foodfixture::Egg,
                      butter = foodfixture::Butter;
        // Flour's own measure is a cup of 125 g, so 2 * 125 = 250. The rows for this item that use
        // c, ml or a fraction rest on the same 125 g.
        QTest::newRow("2 cup flour: its own measure") << "2" << "cup" << flour << "" << true << 250.0;
        QTest::newRow("1 1/2 c flour") << "1 1/2" << "c" << flour << "" << true << 187.5;
        QTest::newRow("0.5 cup flour") << "0.5" << "cup" << flour << "" << true << 62.5;
        // Sugar is listed by the teaspoon at 4.2 g, so a cup has to be converted through the
        // kitchen measures: 48 tsp * 4.2 = 201.6 g. The cake further down uses this weight.
        QTest::newRow("1 cup sugar: 48 tsp") << "1" << "cup" << sugar << "" << true << 48 * 4.2;
        QTest::newRow("1 t sugar") << "1" << "t" << sugar << "" << true << 4.2;
        // Letter case carries meaning in the one-letter measures: t is a teaspoon (4.2 g) and T a
        // tablespoon (12.6 g). Folding the measure to one case before the lookup would make these
        // two rows equal.
        QTest::newRow("1 T sugar: 3 tsp") << "1" << "T" << sugar << "" << true << 3 * 4.2;
        QTest::newRow("2 tb butter") << "2" << "tb" << butter << "" << true << 28.4;
        QTest::newRow("1/2 cup butter: 8 tbsp") << "1/2" << "cup" << butter << "" << true << 8 * 14.2;
        QTest::newRow("1 pat butter") << "1" << "pat" << butter << "" << true << 5.0;
        // The words "fl oz" mean a volume, here two tablespoons or 28.4 g, while a plain "oz"
        // further down is a weight of 28.349523125 g. The two are close for butter, which is why
        // the comparison tolerance has to be tight.
        QTest::newRow("1 fl oz butter: 2 tbsp") << "1" << "fl oz" << butter << "" << true << 2 * 14.2;
        QTest::newRow("1 pinch sugar: 1/16 tsp") << "1" << "pinch" << sugar << "" << true << 4.2 / 16;
        QTest::newRow("2 eggs, no measure") << "2" << "" << egg << "" << true << 100.0;
        QTest::newRow("2 ea eggs") << "2" << "ea" << egg << "" << true << 100.0;
        // A range counts at its lower end, so this is one egg of 50 g and not one and a half. The
        // garlic row with 2-3 cloves follows the same rule.
        QTest::newRow("1-2 eggs: the first value") << "1-2" << "" << egg << "" << true << 50.0;
        QTest::newRow("1 extra large egg") << "1" << "extra large" << egg << "" << true << 56.0;
        QTest::newRow("8 oz butter") << "8" << "oz" << butter << "" << true << 8 * 28.349523125;
        QTest::newRow("1 lb flour") << "1" << "lb" << flour << "" << true << 453.59237;
        QTest::newRow("250 g flour") << "250" << "g" << flour << "" << true << 250.0;
        QTest::newRow("1.5 kg sugar") << "1.5" << "kg" << sugar << "" << true << 1500.0;
        // With the last flag false the kitchen measures are not laid in. Pounds still work, and so
        // does a measure the item itself lists; what is lost is the conversion between volumes, as
        // the cup of butter after these shows.
        QTest::newRow("weights need no chart") << "2" << "lb" << butter << "" << false << 2 * 453.59237;
        QTest::newRow("own measure needs no chart") << "1" << "tbsp" << butter << "" << false << 14.2;
        QTest::newRow("no chart: cup of butter unknown") << "1/2" << "cup" << butter << "" << false << -1.0;
        // Eggs are listed by the piece (50 g large, 56 g extra large), so there is no volume to
        // convert a cup from, even with the kitchen measures present. The result is no weight at
        // all rather than a guess.
        QTest::newRow("cup of eggs: no volume to go by") << "1" << "cup" << egg << "" << true << -1.0;
        QTest::newRow("unknown measure") << "1" << "handful" << flour << "" << true << -1.0;
        QTest::newRow("no quantity") << "" << "" << flour << "" << true << -1.0;
        QTest::newRow("words for a quantity") << "some" << "cup" << flour << "" << true << -1.0;
        const QString garlic = foodfixture::Garlic, carrots = foodfixture::Carrots, milk = foodfixture::Milk,
                      cream = foodfixture::Cream, tomatoes = foodfixture::Tomatoes, brown = foodfixture::BrownSugar,
                      salt = foodfixture::Salt;
        // A count goes only by a measure that is a count of the item, never by its cup.
        QTest::newRow("2 garlic: two cloves, not two cups") << "2" << "" << garlic << "garlic" << true << 6.0;
        QTest::newRow("2 ea garlic") << "2" << "ea" << garlic << "garlic" << true << 6.0;
        QTest::newRow("2-3 cloves garlic") << "2-3" << "cloves" << garlic << "garlic" << true << 6.0;
        QTest::newRow("1 clove garlic") << "1" << "clove" << garlic << "garlic, minced" << true << 3.0;
        // A medium carrot weighs 61 g, so 3 * 61 = 183. Reading the count as the item's cup of 128
        // g would give 384 instead.
        QTest::newRow("3 carrots: medium, not cups chopped") << "3" << "" << carrots << "carrots" << true << 183.0;
        QTest::newRow("3 medium carrots, size in the item") << "3" << "" << carrots << "medium carrots" << true
                                                            << 183.0;
        QTest::newRow("3 medium carrots, size as measure") << "3" << "medium" << carrots << "carrots" << true
                                                           << 183.0;
        // A size the item does not list gives no weight. Falling back to the medium carrot of 61 g
        // would produce a plausible but wrong figure that nobody would notice.
        QTest::newRow("1 large carrot: no large measure") << "1" << "large" << carrots << "carrot" << true << -1.0;
        QTest::newRow("2 tomatoes: not cups of cherry tomatoes")
            << "2" << "" << tomatoes << "tomatoes" << true << 2 * 123.0;
        // With no size in the line, the item's only piece measure is used, here a large potato of
        // 369 g. Once the line names another size, as the medium row below does, that same measure
        // no longer applies.
        QTest::newRow("2 potatoes: one large potato each")
            << "2" << "" << foodfixture::Potatoes << "potatoes" << true << 2 * 369.0;
        // Potatoes list half a cup at 75 g, so the amount in front of a household measure has to
        // be divided out: 1 / 0.5 * 75 = 150.
        QTest::newRow("1 c potatoes, diced: twice the half cup")
            << "1" << "c" << foodfixture::Potatoes << "potatoes, diced" << true << 150.0;
        QTest::newRow("2 large eggs") << "2" << "" << egg << "large eggs" << true << 100.0;
        // Both words of the size must be matched together. Stopping at "large" would pick the 50 g
        // egg and give 100 instead of 2 * 56 = 112.
        QTest::newRow("2 extra large eggs") << "2" << "" << egg << "extra large eggs" << true << 112.0;
        // A size word picks the count measure naming that size; a piece it sizes is matched
        // in the singular and the plural.
        QTest::newRow("1 large potatoes: size as measure")
            << "1" << "large" << foodfixture::Potatoes << "potatoes" << true << 369.0;
        QTest::newRow("1 large potato: singular") << "1" << "large" << foodfixture::Potatoes << "potato" << true
                                                  << 369.0;
        QTest::newRow("1 large potatoes: size in the item")
            << "1" << "" << foodfixture::Potatoes << "large potatoes" << true << 369.0;
        QTest::newRow("2 ea large potatoes") << "2" << "ea" << foodfixture::Potatoes << "large potatoes, peeled"
                                             << true << 2 * 369.0;
        QTest::newRow("1 LARGE Potatoes: letter case") << "1" << "LARGE" << foodfixture::Potatoes << "Potatoes"
                                                       << true << 369.0;
        QTest::newRow("2 medium potatoes: no medium measure")
            << "2" << "medium" << foodfixture::Potatoes << "potatoes" << true << -1.0;
        // The measure sizes a potato, and "russet" does not name that piece, so the size has
        // nothing to attach to and the line stays unweighed.
        QTest::newRow("1 large russet: no potato named")
            << "1" << "large" << foodfixture::Potatoes << "russet" << true << -1.0;
        QTest::newRow("1 large egg: size as measure") << "1" << "large" << egg << "egg" << true << 50.0;
        QTest::newRow("1 extra-large egg") << "1" << "" << egg << "extra-large egg" << true << 56.0;
        QTest::newRow("2 jumbo eggs: no jumbo measure") << "2" << "jumbo" << egg << "eggs" << true << -1.0;
        // The tomato's measure carries the size inside its unit, so "medium" has to be found there
        // just as it is when it stands after a comma. Either way 2 * 123 = 246.
        QTest::newRow("2 medium tomatoes: size in the measure's unit")
            << "2" << "medium" << tomatoes << "tomatoes" << true << 2 * 123.0;
        QTest::newRow("2 medium tomatoes, size in the item")
            << "2" << "" << tomatoes << "medium tomatoes" << true << 2 * 123.0;
        QTest::newRow("2 flour: no count measure") << "2" << "" << flour << "flour" << true << -1.0;
        QTest::newRow("2 ea milk: a cup is no count") << "2" << "ea" << milk << "milk" << true << -1.0;
        QTest::newRow("1 bunch garlic: no bunch") << "1" << "bunch" << garlic << "garlic" << true << -1.0;
        QTest::newRow("salt to taste: no amount") << "" << "" << salt << "salt to taste" << true << -1.0;
        QTest::newRow("salt, to taste as measure") << "" << "to taste" << salt << "salt" << true << -1.0;
        // Among measures of one unit: the qualifier the line names, else a plain or fluid one.
        QTest::newRow("1 c cream: fluid, not whipped") << "1" << "c" << cream << "heavy cream" << true << 238.0;
        // A cup is 236.5882365 ml, so 100 ml is about 0.4227 cup, or about 100.6 g. Going through
        // the whipped cup would give roughly half of that.
        QTest::newRow("100 ml cream: through the fluid cup")
            << "100" << "ml" << cream << "heavy cream" << true << 100 / 236.5882365 * 238;
        QTest::newRow("1 T cream: through the fluid cup")
            << "1" << "T" << cream << "heavy cream" << true << 238.0 / 16;
        QTest::newRow("1 c cream, whipped") << "1" << "c" << cream << "heavy cream, whipped" << true << 120.0;
        QTest::newRow("2 c whipped cream") << "2" << "cups" << cream << "whipped cream" << true << 240.0;
        QTest::newRow("1 c carrots, chopped") << "1" << "c" << carrots << "carrots, chopped" << true << 128.0;
        QTest::newRow("1 c carrots: the only cup") << "1" << "c" << carrots << "carrots" << true << 128.0;
        QTest::newRow("1 c cherry tomatoes") << "1" << "c" << tomatoes << "cherry tomatoes" << true << 149.0;
        QTest::newRow("1 c brown sugar, packed") << "1" << "c" << brown << "brown sugar, packed" << true << 220.0;
        // "unpacked" contains "packed", so qualifiers must be compared as whole words. A plain
        // substring search would find the packed cup and return 220 instead of 145.
        QTest::newRow("1 c brown sugar, unpacked")
            << "1" << "c" << brown << "brown sugar, unpacked" << true << 145.0;
        // Neither qualifier is named and neither cup is a plain one, so the order in which the
        // item lists its measures decides.
        QTest::newRow("1 c brown sugar: the first") << "1" << "c" << brown << "brown sugar" << true << 220.0;
        QTest::newRow("1/4 c milk") << "1/4" << "c" << milk << "milk" << true << 61.0;
        // A pint is two cups, and milk's cup is 244 g, so the weight is 488 g.
        QTest::newRow("1 pint milk: through the cup") << "1" << "pint" << milk << "milk" << true << 488.0;
        QTest::newRow("a volume is no weight") << "1" << "ml" << flour << "" << true << 125 / 236.5882365;
    }
    void lineGrams() {
        QFETCH(QString, quantity);
        QFETCH(QString, measure);
        QFETCH(QString, item);
        QFETCH(QString, words);
        QFETCH(bool, measures);
        QFETCH(double, grams);
        TestEnv env;
        foodfixture::addBakingItems();
        foodfixture::addVegetableItems();
        if (measures) foodfixture::layInMeasures();
        ado::Recordset rs;
        // The measures are read back from the table instead of being repeated here, so these rows
        // also check the descriptions as the fixture stores them.
        rs.Open("SELECT * FROM Nutrition WHERE Item = ?", env.cn(), ado::adOpenForwardOnly, ado::adLockReadOnly, -1,
                {item});
        // A wrong or missing fixture item stops the row here, before the fields of a record that
        // does not exist are read.
        QVERIFY(!rs.isEOF());
        const QList<modIngredientWeight::HouseholdMeasure> household = {
            {rs.TextOrEmpty("Gram_Weight_1_Description"), rs.Fields("Gram_Weight_1").toDouble()},
            {rs.TextOrEmpty("Gram_Weight_2_Description"), rs.Fields("Gram_Weight_2").toDouble()}};
        // The kitchen measures were put in above, before the weigher is made, so they are there
        // whenever it reads them. Keep that order.
        modIngredientWeight::Weigher weigher;
        const std::optional<double> got = weigher.Grams(quantity, measure, household, words);
        if (grams < 0) {
            // On failure there is an unexpected weight to report; value_or keeps the message valid
            // to build even when the optional is empty, as it should be.
            QVERIFY2(!got, qPrintable(QString::number(got.value_or(0))));
        } else {
            // Must come before the next check: QVERIFY leaves the slot on failure, so the optional
            // is not dereferenced while empty.
            QVERIFY(got);
            QVERIFY2(qAbs(*got - grams) < 1e-9, qPrintable(QStringLiteral("%1 g, not %2").arg(*got).arg(grams)));
        }
        QVERIFY(env.boxes().isEmpty());
    }

    // Household measures as other releases write them: the size decides whatever their order,
    // and a piece is named in any plural.
    void sizedMeasures_data() {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<QString>("measure");
        QTest::addColumn<QString>("words");
        QTest::addColumn<double>("grams");  // the first measure weighs 10 g, the second 20 g; -1: none
        // "extra large" contains "large", so taking the first description that contains the word
        // would choose 10 g. The exact size is second in the list: 2 * 20 = 40.
        QTest::newRow("2 large eggs, extra large listed first") << "1 extra large" << "1 large" << "2" << ""
                                                                << "large eggs" << 40.0;
        QTest::newRow("2 extra large eggs, extra large listed first")
            << "1 extra large" << "1 large" << "2" << "" << "extra large eggs" << 20.0;
        QTest::newRow("1 large as measure, extra large listed first")
            << "1 extra large" << "1 large" << "1" << "large" << "egg" << 20.0;
        // "cherries" has to be recognised as the plural of "cherry", where dropping an s is not
        // enough. The size then picks the second measure: 10 * 20 = 200.
        QTest::newRow("10 large cherries") << "1 cup, without pits" << "1 cherry, large" << "10" << "large"
                                           << "cherries" << 200.0;
        QTest::newRow("small and large onions: the small one")
            << "1 onion, large" << "1 onion, small" << "3" << "small" << "onions, chopped" << 60.0;
        // Both the size and the piece must fit. Here "large" belongs to a slice and the line names
        // an onion, so neither measure applies and nothing is returned.
        QTest::newRow("a large slice is no large onion")
            << "1 cup, chopped" << "1 slice, large" << "1" << "large" << "onion" << -1.0;
    }
    void sizedMeasures() {
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(QString, quantity);
        QFETCH(QString, measure);
        QFETCH(QString, words);
        QFETCH(double, grams);
        TestEnv env;
        foodfixture::layInMeasures();
        modIngredientWeight::Weigher weigher;
        // The two weights differ on purpose, so the result tells which measure was chosen: 60 g
        // for three pieces can only come from the second one.
        const std::optional<double> got = weigher.Grams(quantity, measure, {{first, 10}, {second, 20}}, words);
        if (grams < 0) {
            QVERIFY2(!got, qPrintable(QString::number(got.value_or(0))));
        } else {
            QVERIFY(got);
            QCOMPARE(*got, grams);
        }
    }

    // 2 cups of flour, 1 cup of sugar, 2 eggs and 1/2 cup of butter over 8 servings: each line
    // by its weight (250 g, 201.6 g, 100 g, 113.6 g), worked out by hand from the table.
    void cakeLabel_data() {
        // The nutrient travels as an int, because a column's type must be known to Qt's meta-type
        // system; the test casts it back to the enum.
        QTest::addColumn<int>("nutrient");
        QTest::addColumn<double>("perServing");
        // The table's amounts are per 100 g, so each line's factor is its weight over 100: 2.5,
        // 2.016, 1.0 and 1.136. Calories come to 910 + 780.192 + 143 + 814.512 = 2647.704, or
        // 330.963 a serving.
        QTest::newRow("calories") << int(N::Calories) << (364 * 2.5 + 387 * 2.016 + 143 * 1.0 + 717 * 1.136) / 8;
        QTest::newRow("total fat") << int(N::TotalFat) << (0.98 * 2.5 + 0 * 2.016 + 9.51 * 1.0 + 81.11 * 1.136) / 8;
        // Sugar has no fat and is left out of the sum. The other three give 104.10096 g of fat, so
        // 9 * 104.10096 / 8 = 117.11358.
        QTest::newRow("calories from fat")
            << int(N::CaloriesFromFat) << 9 * (0.98 * 2.5 + 9.51 * 1.0 + 81.11 * 1.136) / 8;
        QTest::newRow("saturated fat") << int(N::SaturatedFat) << (0.155 * 2.5 + 3.126 * 1.0 + 51.368 * 1.136) / 8;
        QTest::newRow("sugars") << int(N::Sugars) << (0.27 * 2.5 + 99.8 * 2.016 + 0.37 * 1.0 + 0.06 * 1.136) / 8;
        QTest::newRow("cholesterol") << int(N::Cholesterol) << (372 * 1.0 + 215 * 1.136) / 8;
        QTest::newRow("sodium") << int(N::Sodium) << (2 * 2.5 + 1 * 2.016 + 142 * 1.0 + 643 * 1.136) / 8;
        QTest::newRow("total carbohydrate")
            << int(N::TotalCarbs) << (76.31 * 2.5 + 99.98 * 2.016 + 0.72 * 1.0 + 0.06 * 1.136) / 8;
        QTest::newRow("protein") << int(N::Protein) << (10.33 * 2.5 + 12.56 * 1.0 + 0.85 * 1.136) / 8;
    }
    void cakeLabel() {
        QFETCH(int, nutrient);
        QFETCH(double, perServing);
        TestEnv env;
        foodfixture::addBakingItems();
        foodfixture::layInMeasures();
        mapIngredient("flour", foodfixture::Flour);
        mapIngredient("sugar", foodfixture::Sugar);
        mapIngredient("eggs", foodfixture::Egg);
        mapIngredient("butter", foodfixture::Butter);
        // A stored ingredient line joins quantity, measure, item and preparation with "%%". An
        // empty part keeps its separators, so eggs without a measure have four percent signs in a
        // row, and a trailing preparation may be missing altogether.
        env.exec("INSERT INTO Recipie (Title, Servings, Ingredient1, Ingredient2, Ingredient3, Ingredient4) VALUES "
                 "('Cake', '8 servings', '2%%cup%%flour', '1%%cup%%sugar', '2%%%%eggs', '1/2%%cup%%butter%%softened')");
        N label;
        label.GetRecipeNutrition("Cake");
        // Checked before the division below, which relies on a count other than 0. The totals are
        // for the whole recipe, so the test divides them itself.
        QCOMPARE(label.servings(), 8);
        const double got = label.total(N::Nutrient(nutrient)) / label.servings();
        QVERIFY2(qAbs(got - perServing) < 1e-9, qPrintable(QStringLiteral("%1, not %2").arg(got).arg(perServing)));
        // The list shows the foods the map led to, in the order of the recipe's lines, and not the
        // words written in the recipe.
        QCOMPARE(label.ingredients(), QStringLiteral("%1; %2; %3; %4; ")
                                          .arg(foodfixture::Flour, foodfixture::Sugar, foodfixture::Egg,
                                               foodfixture::Butter));
        QVERIFY(env.boxes().isEmpty());
    }
    void cakeLabelTexts() {
        TestEnv env;
        foodfixture::addBakingItems();
        foodfixture::layInMeasures();
        // QString::arg replaces only the numbered places and leaves "%%" as it is, so "%%%1"
        // becomes the separator followed by the item. The lines name the foods exactly, so no map
        // entry is needed.
        env.exec(QStringLiteral("INSERT INTO Recipie (Title, Servings, Ingredient1, Ingredient2, Ingredient3, "
                                "Ingredient4) VALUES ('Cake', '8', '2%%cup%%%1', '1%%cup%%%2', '2%%%%%3', '1/2%%cup%%%4')")
                     .arg(foodfixture::Flour, foodfixture::Sugar, foodfixture::Egg, foodfixture::Butter));
        N label;
        label.GetRecipeNutrition("Cake");
        QCOMPARE(N::PerServing(label.total(N::Calories), label.servings()), QString("330.963"));
        QCOMPARE(N::PerServing(label.total(N::TotalFat), label.servings()), QString("13.01262"));
    }

    // A line whose weight cannot be worked out adds nothing, is marked and is counted.
    void uncountedLineIsMarked() {
        TestEnv env;
        foodfixture::addBakingItems();
        foodfixture::layInMeasures();
        mapIngredient("butter", foodfixture::Butter);
        // "knob" is in neither the item's measures nor the kitchen measures, so the first line has
        // no weight. The second is 2 * 14.2 = 28.4 g, which gives the factor 0.284 below.
        env.exec("INSERT INTO Recipie (Title, Servings, Ingredient1, Ingredient2) VALUES "
                 "('Toast', '2', '1%%knob%%butter', '2%%T%%butter')");
        N label;
        label.GetRecipeNutrition("Toast");
        QCOMPARE(label.total(N::Calories), 717 * 0.284);
        QCOMPARE(label.total(N::Sodium), 643 * 0.284);
        // The same food appears twice, since entries are not merged, and only the line without a
        // weight carries the mark.
        QCOMPARE(label.ingredients(), QStringLiteral("%1 (amount not counted); %1; ").arg(foodfixture::Butter));
        QCOMPARE(label.notCounted(), 1);
        QVERIFY(env.boxes().isEmpty());
        // A new label starts its count again; a single item's label has no lines to leave out.
        label.Clear();
        label.GetItemNutrition(foodfixture::Butter);
        QCOMPARE(label.notCounted(), 0);
        // A single item is shown at its stored amounts, with no weighing. Had the recipe's 203.628
        // calories survived the clearing, the total would be 920.628.
        QCOMPARE(label.total(N::Calories), 717.0);
    }

    void notCountedText_data() {
        QTest::addColumn<int>("lines");
        QTest::addColumn<QString>("text");
        // Zero gives an empty text, so a label with nothing left out has no remark to show.
        QTest::newRow("none") << 0 << "";
        QTest::newRow("one") << 1 << "1 ingredient line not counted.";
        QTest::newRow("two") << 2 << "2 ingredient lines not counted.";
        QTest::newRow("twenty") << 20 << "20 ingredient lines not counted.";
    }
    void notCountedText() {
        QFETCH(int, lines);
        QFETCH(QString, text);
        QCOMPARE(N::NotCountedText(lines), text);
    }

    // 2-3 cloves garlic, 1 1/2 lb potatoes, 3 medium carrots, 1/4 c milk and salt to taste for
    // six, by hand: 6 g garlic (two cloves), 680.388555 g potatoes, 183 g carrots (three
    // medium), 61 g milk (a quarter of the cup); the salt has no amount and adds nothing.
    void vegetableDishLabel_data() {
        QTest::addColumn<int>("nutrient");
        QTest::addColumn<double>("perServing");
        // 1 1/2 lb is 680.388555 g, so the factor per 100 g is 6.80388555. The calories then add
        // up to about 645.08, or 107.51 for each of six.
        const double potatoes = 1.5 * 453.59237 / 100;
        QTest::newRow("calories") << int(N::Calories)
                                  << (149 * 0.06 + 77 * potatoes + 41 * 1.83 + 61 * 0.61) / 6;
        QTest::newRow("total fat") << int(N::TotalFat)
                                   << (0.5 * 0.06 + 0.09 * potatoes + 0.24 * 1.83 + 3.25 * 0.61) / 6;
        QTest::newRow("sodium") << int(N::Sodium) << (17 * 0.06 + 6 * potatoes + 69 * 1.83 + 43 * 0.61) / 6;
        QTest::newRow("total carbohydrate")
            << int(N::TotalCarbs) << (33.06 * 0.06 + 17.49 * potatoes + 9.58 * 1.83 + 4.8 * 0.61) / 6;
        QTest::newRow("protein") << int(N::Protein)
                                 << (6.36 * 0.06 + 2.05 * potatoes + 0.93 * 1.83 + 3.15 * 0.61) / 6;
    }
    void vegetableDishLabel() {
        QFETCH(int, nutrient);
        QFETCH(double, perServing);
        TestEnv env;
        foodfixture::addVegetableItems();
        foodfixture::layInMeasures();
        mapIngredient("garlic", foodfixture::Garlic);
        mapIngredient("potatoes", foodfixture::Potatoes);
        mapIngredient("carrots", foodfixture::Carrots);
        mapIngredient("milk", foodfixture::Milk);
        mapIngredient("salt", foodfixture::Salt);
        // The salt line starts with four percent signs because both its quantity and its measure
        // are empty; "to taste" is stored as the preparation.
        env.exec("INSERT INTO Recipie (Title, Servings, Ingredient1, Ingredient2, Ingredient3, Ingredient4, "
                 "Ingredient5) VALUES ('Vegetables', '6', '2-3%%cloves%%garlic', '1 1/2%%lb%%potatoes', "
                 "'3%%medium%%carrots', '1/4%%c%%milk', '%%%%salt%%to taste')");
        N label;
        label.GetRecipeNutrition("Vegetables");
        QCOMPARE(label.servings(), 6);
        const double got = label.total(N::Nutrient(nutrient)) / label.servings();
        QVERIFY2(qAbs(got - perServing) < 1e-9, qPrintable(QStringLiteral("%1, not %2").arg(got).arg(perServing)));
        // Salt resolves to a food through the map, so it still appears in the list. Only its
        // amount is missing, which is why it is marked and counted instead of dropped.
        QCOMPARE(label.ingredients(), QStringLiteral("%1; %2; %3; %4; %5 (amount not counted); ")
                                          .arg(foodfixture::Garlic, foodfixture::Potatoes, foodfixture::Carrots,
                                               foodfixture::Milk, foodfixture::Salt));
        QCOMPARE(label.notCounted(), 1);
        QVERIFY(env.boxes().isEmpty());
    }

    void perServingTexts_data() {
        QTest::addColumn<double>("total");
        QTest::addColumn<int>("servings");
        QTest::addColumn<QString>("rda");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("percent");
        // Values are written with up to 15 significant digits and without trailing zeros, so
        // thirds show a long fraction while the halves below read simply 120. The percentage is
        // the share per serving: 100 / 3 / 500 * 100.
        QTest::newRow("thirds") << 100.0 << 3 << "500" << "33.3333333333333" << "6.66666666666667";
        QTest::newRow("halves") << 240.0 << 2 << "2000" << "120" << "6";
        QTest::newRow("default sodium") << 250.0 << 2 << "500" << "125" << "25";
        // A serving count of 0 is what an unreadable servings text yields, so it is treated as 1
        // here instead of dividing by zero: 7 / 500 * 100 = 1.4.
        QTest::newRow("servings 0 is 1") << 7.0 << 0 << "500" << "7" << "1.4";
        QTest::newRow("salt") << 38758.0 << 1 << "500" << "38758" << "7751.6";
        QTest::newRow("empty RDA") << 250.0 << 2 << "" << "125" << "N/A";
        QTest::newRow("RDA not a number") << 250.0 << 2 << "lots" << "125" << "N/A";
        QTest::newRow("RDA 0") << 250.0 << 2 << "0" << "125" << "N/A";
        // The daily value is rounded before it is tested for zero. Testing first would let 0.4
        // through and then divide by 0.
        QTest::newRow("RDA rounding to 0") << 250.0 << 2 << "0.4" << "125" << "N/A";
        // 2.5 rounds to 2, the even neighbour, so 125 / 2 * 100 = 6250. Rounding up to 3 would
        // give about 4166.67, and no rounding would give 5000.
        QTest::newRow("RDA rounded to whole") << 250.0 << 2 << "2.5" << "125" << "6250";
    }
    void perServingTexts() {
        QFETCH(double, total);
        QFETCH(int, servings);
        QFETCH(QString, rda);
        QFETCH(QString, value);
        QFETCH(QString, percent);
        QCOMPARE(N::PerServing(total, servings), value);
        QCOMPARE(N::PercentOfDailyValue(total, servings, rda), percent);
    }

    void servingsCount_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("servings");
        QTest::newRow("4 Servings") << "4 Servings" << 4;
        QTest::newRow("12 servings") << "12 servings" << 12;
        // Reading stops at the first character that is no digit, so a range counts at its lower
        // end, as ingredient quantities do.
        QTest::newRow("2-4") << "2-4" << 2;
        // A three-digit count gives 0, and so does a text that does not start with a number. The
        // per-serving texts then treat the whole recipe as one serving.
        QTest::newRow("100") << "100" << 0;
        QTest::newRow("Serves 6") << "Serves 6" << 0;
        QTest::newRow("empty") << "" << 0;
    }
    void servingsCount() {
        QFETCH(QString, text);
        QFETCH(int, servings);
        QCOMPARE(N::ServingsFromText(text), servings);
    }

    // Every ingredient field counts (a cup of each of these items weighs 100 g).
    void recipeReadsAllTwentyLines() {
        TestEnv env;
        // A cup of exactly 100 g makes one line add the stored amounts unchanged, so the total is
        // a plain sum. The cup is the item's own measure, which is why no kitchen measures are
        // laid in.
        addFood("FLOUR", {{"Calories", 364.0}, {"Gram_Weight_1", 100.0}, {"Gram_Weight_1_Description", "1 cup"}});
        addFood("SUGAR", {{"Calories", 387.0}, {"Gram_Weight_1", 100.0}, {"Gram_Weight_1_Description", "1 cup"}});
        QStringList items(20, QString());
        items[0] = "FLOUR";
        items[18] = "SUGAR";  // lines 19 and 20 count too
        items[19] = "FLOUR";
        addRecipe("Cake", "8 servings", items);
        // Recipes are found by title, so this one's sugar is added to the same label, while the
        // servings and their text stay those of the first recipe.
        addRecipe("Cake", "2 servings", {"SUGAR"});  // a second recipe of the same title
        N label;
        label.GetRecipeNutrition("Cake");
        QCOMPARE(label.servings(), 8);
        QCOMPARE(label.servingSize(), QString("8 servings"));
        QCOMPARE(label.total(N::Calories), 364 + 387 + 364 + 387);
        // The blank fields between the first line and the nineteenth leave no entry here and do
        // not raise the count of lines left out.
        QCOMPARE(label.ingredients(), QString("FLOUR; SUGAR; FLOUR; SUGAR; "));
        QCOMPARE(label.notCounted(), 0);
        QVERIFY(env.boxes().isEmpty());
    }

    void recipeErrorsKeepWhatWasGathered() {
        TestEnv env;
        addFood("FLOUR", {{"Calories", 364.0}, {"Gram_Weight_1", 100.0}, {"Gram_Weight_1_Description", "1 cup"}});
        // The second line has no separators and therefore no item part, which raises an error
        // while the recipe is being read.
        env.exec("INSERT INTO Recipie (Title, Servings, Ingredient1, Ingredient2, Ingredient3) VALUES "
                 "('Bread', '2', '1%%cup%%FLOUR', 'no item part', '1%%cup%%FLOUR')");
        N label;
        label.GetRecipeNutrition("Bread");
        // The flour read before the error stays in the total, and the third line is not reached;
        // carrying on would give 728.
        QCOMPARE(label.total(N::Calories), 364);
        QCOMPARE(env.boxes().size(), 1);
        QVERIFY(env.boxes().at(0).text.endsWith(" (Occurred in frmNutritionLabel.GetRecipeNutrition)"));
        // Without this the box from the first recipe would be counted again in the check below.
        env.clearBoxes();
        N missing;
        missing.GetRecipeNutrition("No such recipe");
        QCOMPARE(env.boxes().size(), 1);
        // A recipe that is not found leaves the servings at 0, so code that divides by them
        // directly must check first.
        QCOMPARE(missing.servings(), 0);
    }

    void chain_data() {
        QTest::addColumn<QStringList>("maps");     // "ingredient>item" pairs
        QTest::addColumn<QStringList>("answers");  // the resolver's answers in order
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("asked");
        QTest::addColumn<QString>("ingredients");
        QTest::addColumn<bool>("substitution");
        QTest::newRow("exact") << QStringList() << QStringList() << "EGG" << QStringList() << "EGG; " << false;
        // The match ignores case, but the list keeps the name as it was asked for. A mapped name,
        // in the next row, is replaced by the food it leads to.
        QTest::newRow("exact ignores case") << QStringList() << QStringList() << "egg" << QStringList() << "egg; "
                                            << false;
        QTest::newRow("mapped") << QStringList{"eggs>EGG"} << QStringList() << "eggs" << QStringList() << "EGG; "
                                << false;
        QTest::newRow("asked, picked") << QStringList() << QStringList{"EGG"} << "free-range egg"
                                       << QStringList{"free-range egg"} << "EGG; " << true;
        // An empty answer means the ingredient is skipped: nothing is listed, and the substitution
        // flag stays false because no other food took its place.
        QTest::newRow("asked, skipped") << QStringList() << QStringList{""} << "saffron" << QStringList{"saffron"} << ""
                                        << false;
        // The answer "yolk" goes through the same steps as the first name. It is no food and has
        // no map entry, so the resolver is asked again, this time about "yolk".
        QTest::newRow("keyword matching nothing asks again for it")
            << QStringList() << QStringList{"yolk", "EGG"} << "egg yolk" << QStringList{"egg yolk", "yolk"} << "EGG; "
            << true;
        QTest::newRow("self map asks once") << QStringList{"eggs>eggs"} << QStringList() << "eggs"
                                            << QStringList{"eggs"} << "" << false;
        // The map leads from a to b and back to a, which was already tried. The walk stops there
        // and asks about b, the last new name; without a memory of tried names it would not end.
        QTest::newRow("cycle asks once") << QStringList{"a>b", "b>a"} << QStringList() << "a" << QStringList{"b"} << ""
                                         << false;
        // Answering with the name just asked about would repeat the same question, so the
        // ingredient is dropped after one. The second "x" stays unused in the queue.
        QTest::newRow("repeated answer leaves it out")
            << QStringList() << QStringList{"x", "x"} << "x" << QStringList{"x"} << "" << false;
        // A table loaded before shipped texts were trimmed: the map keeps the name trimmed.
        QTest::newRow("mapped to a food stored with a blank at its end")
            << QStringList{"chuck>BEEF, CHUCK, CKD, "} << QStringList() << "chuck" << QStringList()
            << "BEEF, CHUCK, CKD,; " << false;
        // a is unknown, so the resolver answers b; the map turns b into c; c is unknown, so it is
        // asked about and answered with a. As a was tried at the start, the ingredient is left
        // out. Names reached by map and by answer thus share one record of what was tried.
        QTest::newRow("answer leading back") << QStringList{"b>c"} << QStringList{"b", "a"} << "a"
                                             << QStringList{"a", "c"} << "" << false;
    }
    void chain() {
        QFETCH(QStringList, maps);
        QFETCH(QStringList, answers);
        QFETCH(QString, name);
        QFETCH(QStringList, asked);
        QFETCH(QString, ingredients);
        QFETCH(bool, substitution);
        TestEnv env;
        addFood("EGG", {{"Calories", 143.0}});
        // Both foods have 143 calories, so one expected total serves whichever of them a row ends
        // at.
        addFood("BEEF, CHUCK, CKD, ", {{"Calories", 143.0}});
        // The pair splits at the first ">", with the rest taken unchanged, so the blank at the end
        // of a food's name reaches the map helper.
        for (const QString& pair : maps) mapIngredient(pair.section('>', 0, 0), pair.section('>', 1));
        ScriptedResolver resolver;
        resolver.answers = answers;
        QStringList progress;
        // The label is given a pointer to the resolver, and its callback refers to the progress
        // list. Both are declared before it and so outlive it.
        N label(&resolver, [&](const QString& text) { progress << text; });
        label.GetItemNutrition(name);
        QCOMPARE(resolver.asked, asked);
        QCOMPARE(label.ingredients(), ingredients);
        QCOMPARE(label.total(N::Calories), ingredients.isEmpty() ? 0 : 143);
        QCOMPARE(label.substitution(), substitution);
        // The first progress report carries the name as it was passed in, before any map entry or
        // answer has replaced it.
        QCOMPARE(progress.first(), QStringLiteral(" Getting ") + name + QStringLiteral(" ..."));
    }
};
// Q_OBJECT is used on a class defined in a .cpp, so the generated .moc must be included after the
// class; without it the meta-object code is not compiled in and the test does not link.
PANTROVA_TEST(TestNutritionLabel)
#include "tst_nutritionlabel.moc"
