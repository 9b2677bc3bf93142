/*
 * Checks the scoring and search that suggest recipes for a list of ingredients, and the list of
 * items taken from the inventory. A recipe's first match earns a base score from its favourite
 * flag and use count, and further matches add to it. Search returns the rows in title order, and
 * can report progress through callbacks that may end it early. The tests turn each result row into
 * one string, so a single comparison covers points, title and matched item.
 */
#include "browse/modIngredientSuggestions.h"
#include "tests/support/recipefixture.h"
#include "tests/support/testenv.h"
#include "tests/support/testregistry.h"

#include <QTest>

using modIngredientSuggestions::Suggestion;

namespace {
QStringList describe(const QList<Suggestion>& rows) {
    QStringList out;
    // The two strings go in with one arg call, which replaces both places in a single pass. With
    // separate calls, a title containing %3 would itself be filled in.
    for (const Suggestion& s : rows) out << QStringLiteral("%1|%2|%3").arg(s.points).arg(s.title, s.matched);
    return out;
}
}  // namespace

class TestIngredientSuggestions : public QObject {
    Q_OBJECT
private slots:
    void firstPoints_data() {
        QTest::addColumn<QVariant>("favorite");
        QTest::addColumn<QVariant>("used");
        QTest::addColumn<int>("points");
        // The base is 1 for a recipe never used, 2 for one to five uses and 3 from six uses on. A
        // favourite adds 4, so a favourite used 40 times gets 3 + 4 = 7.
        QTest::newRow("never used") << QVariant(0) << QVariant(0) << 1;
        QTest::newRow("used once") << QVariant(0) << QVariant(1) << 2;
        QTest::newRow("used five times") << QVariant(0) << QVariant(5) << 2;
        QTest::newRow("used six times") << QVariant(0) << QVariant(6) << 3;
        QTest::newRow("favourite never used") << QVariant(1) << QVariant(0) << 5;
        QTest::newRow("favourite used often") << QVariant(1) << QVariant(40) << 7;
        // Null in either field counts as zero, which gives the lowest score of 1.
        QTest::newRow("Nulls") << QVariant() << QVariant() << 1;
    }
    void firstPoints() {
        QFETCH(QVariant, favorite);
        QFETCH(QVariant, used);
        QFETCH(int, points);
        QCOMPARE(modIngredientSuggestions::FirstPoints(favorite, used), points);
    }

    // Each further matching (line, item) pair adds a point; the first match names the item.
    // "egg" is in Eggplant and EGGS alike; "Pie" and "Pie Crust" are rows of their own.
    void search_data() {
        QTest::addColumn<QStringList>("items");
        QTest::addColumn<bool>("matchAll");
        QTest::addColumn<QStringList>("rows");
        QTest::newRow("one item") << QStringList{"egg"} << false
                                  << QStringList{"1|Eggplant Parmesan|egg", "5|Pie|egg", "2|Pie Crust|egg"};
        // Pie starts at 5 as an unused favourite and matches on three lines, so it gets 5 + 2 = 7.
        // Its matched item is egg although flour comes first in the list, because the recipe's
        // lines are walked in order and the EGGS line precedes the flour line.
        QTest::newRow("three items") << QStringList{"flour", "egg", "sugar"} << false
                                     << QStringList{"1|Eggplant Parmesan|egg", "7|Pie|egg", "3|Pie Crust|flour",
                                                    "4|Sugar Syrup|sugar"};
        // With matchAll each item must be found somewhere in the recipe, though not on the same
        // line. Eggplant Parmesan has no flour and Sugar Syrup has neither item, so both drop out.
        QTest::newRow("match all") << QStringList{"flour", "egg"} << true
                                   << QStringList{"6|Pie|egg", "3|Pie Crust|flour"};
        QTest::newRow("apostrophe") << QStringList{"baker's"} << false << QStringList{"3|Sugar Syrup|baker's"};
        QTest::newRow("no items") << QStringList{} << false << QStringList{};
        QTest::newRow("nothing matches") << QStringList{"saffron"} << false << QStringList{};
        // An empty item is in every line that is not empty.
        QTest::newRow("empty item") << QStringList{""} << false
                                    << QStringList{"2|Eggplant Parmesan|", "8|Pie|", "3|Pie Crust|", "4|Sugar Syrup|"};
    }
    void search() {
        QFETCH(QStringList, items);
        QFETCH(bool, matchAll);
        QFETCH(QStringList, rows);
        TestEnv env;
        // The last two numbers are the favourite flag and the use count, giving base scores of 2,
        // 5, 1 and 3 in the order added. The recipes are added out of title order, so the expected
        // rows also prove the sorting.
        fixture::addRecipe({"Pie Crust", "Baking", "General", {"2%%c%%flour", "1%%ea%%egg yolk", "   "}, 0, 2});
        fixture::addRecipe({"Pie", "Desserts", "General", {"1%%ea%%pie crust", "3%%ea%%EGGS", "1%%c%%sugar", "1%%T%%flour"}, 1, 0});
        fixture::addRecipe({"Eggplant Parmesan", "Italian", "General", {"1%%ea%%eggplant", "", "1%%c%%cheese"}, 0, 0});
        fixture::addRecipe({"Sugar Syrup", "Drinks", "General", {"1%%c%%sugar", "1%%t%%baker's sugar"}, 0, 7});
        QCOMPARE(describe(modIngredientSuggestions::Search(items, matchAll)), rows);
        QVERIFY(env.boxes().isEmpty());
    }

    // The tick sees the recipes read so far and can stop the search; rows found stay.
    void tickStops() {
        TestEnv env;
        for (int i = 0; i < 30; ++i)
            fixture::addRecipe({QStringLiteral("Dish %1").arg(i, 2, 10, QLatin1Char('0')), "General", "General", {"1%%ea%%egg"}});
        modIngredientSuggestions::Progress progress;
        int started = -1;
        int ticks = 0;
        progress.start = [&](int32_t n) { started = n; };
        progress.tick = [&](int32_t read, const QString&, const QList<Suggestion>& rows) {
            ++ticks;
            // The tick for the eleventh recipe comes before its match is added, so it sees 11 read
            // but only 10 rows. Returning false there ends the search with those 10 rows.
            return !(read == 11 && rows.size() == 10);
        };
        // A zero interval makes the tick run for every recipe, and the exact count of 11 depends
        // on that.
        progress.tickMs = 0;
        const auto rows = modIngredientSuggestions::Search({"egg"}, false, progress);
        QCOMPARE(started, 30);
        QCOMPARE(ticks, 11);
        QCOMPARE(rows.size(), 10);
    }

    // The inventory's items: the names of the products bought and not taken out, each once.
    void inventoryItems() {
        TestEnv env;
        // Eggs and eggs merge into one item that keeps the first spelling, whatever the
        // manufacturer. Saffron's 1950 date marks it as taken out, and the rest keep the order of
        // insertion.
        env.exec("INSERT INTO Product (Manufacturer, Name, LastPurchasedDate) VALUES ('Any', 'Eggs', '2026-12-01'), "
                 "('Farm', 'eggs', '2026-12-02'), ('Any', 'Flour', '2026-11-30'), ('Any', 'Saffron', '1950-01-01'), "
                 "('Any', 'Baker''s Yeast', '2026-12-10')");
        QCOMPARE(modIngredientSuggestions::InventoryItems(), (QStringList{"Eggs", "Flour", "Baker's Yeast"}));
    }
};

PANTROVA_TEST(TestIngredientSuggestions)
#include "tst_ingredientsuggestions.moc"
