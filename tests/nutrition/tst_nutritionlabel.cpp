// The label's arithmetic and the chain that resolves an ingredient: exact item, ingredient
// map, then whoever answers for it (scripted here).
#include "foodfixture.h"
#include "nutrition/modNutritionLabel.h"
#include "tests/support/testenv.h"
#include "tests/support/testregistry.h"

#include <QTest>

using foodfixture::addFood;
using foodfixture::addRecipe;
using foodfixture::mapIngredient;
using N = NutritionLabelData;

namespace {
class ScriptedResolver : public NutritionKeywordResolver {
public:
    QStringList answers;
    QStringList asked;
    QString AskNutritionKeyword(const QString& name) override {
        asked << name;
        return answers.isEmpty() ? QString() : answers.takeFirst();
    }
};
}  // namespace

class TestNutritionLabel : public QObject {
    Q_OBJECT
private slots:
    void amountsAddRoundedHalfToEven_data() {
        QTest::addColumn<QVariantList>("sodium");  // one row of the same name per value
        QTest::addColumn<int>("total");
        QTest::addColumn<QString>("ingredients");
        QTest::newRow("12.5 adds 12") << QVariantList{12.5} << 12 << "X; ";
        QTest::newRow("13.5 adds 14") << QVariantList{13.5} << 14 << "X; ";
        QTest::newRow("empty adds 0") << QVariantList{QVariant()} << 0 << "X; ";
        QTest::newRow("two rows count and list twice") << QVariantList{2.5, 3.5} << 6 << "X; X; ";
        QTest::newRow("salt-sized values") << QVariantList{38758.0, 38758.0} << 77516 << "X; X; ";
    }
    void amountsAddRoundedHalfToEven() {
        QFETCH(QVariantList, sodium);
        QFETCH(int, total);
        QFETCH(QString, ingredients);
        TestEnv env;
        for (const QVariant& v : sodium) addFood("X", {{"Sodium", v}, {"Calories", 1.0}});
        N label;
        label.GetItemNutrition("X");
        QCOMPARE(label.total(N::Sodium), total);
        QCOMPARE(label.total(N::Calories), int(sodium.size()));
        QCOMPARE(label.ingredients(), ingredients);
        // The table holds no total fat, fat calories or sugars.
        QCOMPARE(label.total(N::TotalFat) + label.total(N::CaloriesFromFat) + label.total(N::Sugars), 0);
        QVERIFY(env.boxes().isEmpty());
    }

    void perServingTexts_data() {
        QTest::addColumn<int>("total");
        QTest::addColumn<int>("servings");
        QTest::addColumn<QString>("rda");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("percent");
        QTest::newRow("thirds") << 100 << 3 << "500" << "33.3333333333333" << "6.66666666666667";
        QTest::newRow("halves") << 240 << 2 << "2000" << "120" << "6";
        QTest::newRow("default sodium") << 250 << 2 << "500" << "125" << "25";
        QTest::newRow("servings 0 is 1") << 7 << 0 << "500" << "7" << "1.4";
        QTest::newRow("salt") << 38758 << 1 << "500" << "38758" << "7751.6";
        QTest::newRow("empty RDA") << 250 << 2 << "" << "125" << "N/A";
        QTest::newRow("RDA not a number") << 250 << 2 << "lots" << "125" << "N/A";
        QTest::newRow("RDA 0") << 250 << 2 << "0" << "125" << "N/A";
        QTest::newRow("RDA rounding to 0") << 250 << 2 << "0.4" << "125" << "N/A";
        QTest::newRow("RDA rounded to whole") << 250 << 2 << "2.5" << "125" << "6250";
    }
    void perServingTexts() {
        QFETCH(int, total);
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
        QTest::newRow("2-4") << "2-4" << 2;
        QTest::newRow("100") << "100" << 0;
        QTest::newRow("Serves 6") << "Serves 6" << 0;
        QTest::newRow("empty") << "" << 0;
    }
    void servingsCount() {
        QFETCH(QString, text);
        QFETCH(int, servings);
        QCOMPARE(N::ServingsFromText(text), servings);
    }

    void recipeReadsAllTwentyLines() {
        TestEnv env;
        addFood("FLOUR", {{"Calories", 364.0}});
        addFood("SUGAR", {{"Calories", 387.0}});
        QStringList items(20, QString());
        items[0] = "FLOUR";
        items[18] = "SUGAR";  // lines 19 and 20 count too
        items[19] = "FLOUR";
        addRecipe("Cake", "8 servings", items);
        addRecipe("Cake", "2 servings", {"SUGAR"});  // a second recipe of the same title
        N label;
        label.GetRecipeNutrition("Cake");
        QCOMPARE(label.servings(), 8);
        QCOMPARE(label.servingSize(), QString("8 servings"));
        QCOMPARE(label.total(N::Calories), 364 + 387 + 364 + 387);
        QCOMPARE(label.ingredients(), QString("FLOUR; SUGAR; FLOUR; SUGAR; "));
        QVERIFY(env.boxes().isEmpty());
    }

    void recipeErrorsKeepWhatWasGathered() {
        TestEnv env;
        addFood("FLOUR", {{"Calories", 364.0}});
        env.exec("INSERT INTO Recipie (Title, Servings, Ingredient1, Ingredient2, Ingredient3) VALUES "
                 "('Bread', '2', '1%%cup%%FLOUR', 'no item part', '1%%cup%%FLOUR')");
        N label;
        label.GetRecipeNutrition("Bread");
        QCOMPARE(label.total(N::Calories), 364);
        QCOMPARE(env.boxes().size(), 1);
        QVERIFY(env.boxes().at(0).text.endsWith(" (Occurred in frmNutritionLabel.GetRecipeNutrition)"));
        env.clearBoxes();
        N missing;
        missing.GetRecipeNutrition("No such recipe");
        QCOMPARE(env.boxes().size(), 1);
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
        QTest::newRow("exact ignores case") << QStringList() << QStringList() << "egg" << QStringList() << "egg; "
                                            << false;
        QTest::newRow("mapped") << QStringList{"eggs>EGG"} << QStringList() << "eggs" << QStringList() << "EGG; "
                                << false;
        QTest::newRow("asked, picked") << QStringList() << QStringList{"EGG"} << "free-range egg"
                                       << QStringList{"free-range egg"} << "EGG; " << true;
        QTest::newRow("asked, skipped") << QStringList() << QStringList{""} << "saffron" << QStringList{"saffron"} << ""
                                        << false;
        QTest::newRow("keyword matching nothing asks again for it")
            << QStringList() << QStringList{"yolk", "EGG"} << "egg yolk" << QStringList{"egg yolk", "yolk"} << "EGG; "
            << true;
        QTest::newRow("self map asks once") << QStringList{"eggs>eggs"} << QStringList() << "eggs"
                                            << QStringList{"eggs"} << "" << false;
        QTest::newRow("cycle asks once") << QStringList{"a>b", "b>a"} << QStringList() << "a" << QStringList{"b"} << ""
                                         << false;
        QTest::newRow("repeated answer leaves it out")
            << QStringList() << QStringList{"x", "x"} << "x" << QStringList{"x"} << "" << false;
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
        for (const QString& pair : maps) mapIngredient(pair.section('>', 0, 0), pair.section('>', 1));
        ScriptedResolver resolver;
        resolver.answers = answers;
        QStringList progress;
        N label(&resolver, [&](const QString& text) { progress << text; });
        label.GetItemNutrition(name);
        QCOMPARE(resolver.asked, asked);
        QCOMPARE(label.ingredients(), ingredients);
        QCOMPARE(label.total(N::Calories), ingredients.isEmpty() ? 0 : 143);
        QCOMPARE(label.substitution(), substitution);
        QCOMPARE(progress.first(), QStringLiteral(" Getting ") + name + QStringLiteral(" ..."));
    }
};
PANTROVA_TEST(TestNutritionLabel)
#include "tst_nutritionlabel.moc"
