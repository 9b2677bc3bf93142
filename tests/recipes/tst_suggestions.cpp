/*
 * Checks the percents and reason texts that GetSuggestions gives for five recipes, scored by
 * keywords, uses and category history. scores() runs once per row of scores_data(), each time with
 * a new environment and fixture, and expects the results in table order, not by percent. Two more
 * tests cover a run that lists nothing, where the caller's list must stay as it was, and a run on
 * a closed connection, which must end in one message box.
 */
#include "core/modConnection.h"
#include "tests/support/olderrows.h"
#include "tests/support/recipefixture.h"
#include "recipes/clsRecipies.h"
#include "tests/support/testenv.h"
#include "tests/support/testregistry.h"

#include <QTest>

using fixture::Recipe;

namespace {

// History, in table order: the first row's count (Soup, 5) is what every category match adds
// to the maximum.
void buildFixture() {
    fixture::addHistory(QStringLiteral("Soup"), 5);
    fixture::addHistory(QStringLiteral("Italian"), 2);
    fixture::addHistory(QStringLiteral("Desserts"), 1);
    // A count above the first row's 5 lets a percent pass 100: Steak gets 50 points out of 7.
    fixture::addHistory(QStringLiteral("Grill"), 50);

    Recipe minestrone{QStringLiteral("Minestrone")};
    minestrone.style = QStringLiteral("Soup,Italian");
    minestrone.ingredients = QStringList{"1%%c%%beans"};
    minestrone.instructions = QStringLiteral("Simmer");
    minestrone.timesUsed = 3;
    minestrone.favorite = 1;
    fixture::addRecipe(minestrone);

    Recipe tiramisu{QStringLiteral("Tiramisu")};
    tiramisu.style = QStringLiteral("Desserts");
    tiramisu.ingredients = QStringList{"1%%c%%coffee"};
    tiramisu.timesUsed = 0;
    fixture::addRecipe(tiramisu);

    // With no category in the history and no use, Toast has no points unless a keyword hits, so
    // even a threshold of 0 drops it.
    Recipe toast{QStringLiteral("Toast")};
    toast.style = QStringLiteral("Breads");
    toast.timesUsed = QVariant();  // never counted
    fixture::addRecipe(toast);

    // The style goes in by the update below. With its blank, ' Soup' equals neither the history's
    // Soup nor a picked one, so Pho has no category match.
    Recipe pho{QStringLiteral("Pho")};
    pho.timesUsed = 1;
    fixture::addRecipe(pho);
    // Stored so by an older version, which kept the blank: it stays part of the category here.
    execOlder(modConnection::cnDatabase().filePath(), "UPDATE Recipie SET Style = ' Soup' WHERE Title = 'Pho'");

    Recipe steak{QStringLiteral("Steak")};
    steak.style = QStringLiteral("Grill");
    steak.timesUsed = 0;
    fixture::addRecipe(steak);
}

struct Progress : clsRecipies::Progress {
    // A maximum of -1 tells a start that never came from one with 0.
    int maximum = -1, steps = 0;
    QString status;
    bool isVisible() const override { return true; }
    void start(int max, const QString& text) override {
        maximum = max;
        status = text;
    }
    void step() override { ++steps; }
};

}  // namespace

class TestSuggestions : public QObject {
    Q_OBJECT
private slots:
    void scores_data() {
        QTest::addColumn<QString>("keywords");
        QTest::addColumn<QStringList>("categories");
        QTest::addColumn<bool>("limit");
        QTest::addColumn<bool>("favorites");
        QTest::addColumn<bool>("usedBefore");
        QTest::addColumn<int>("threshold");
        QTest::addColumn<QStringList>("rows");  // title|percent|reason, in table order

        // Percents are points over a maximum, fraction dropped. Having been used gives 1 point
        // whatever the count, a category match gives its history count, and the maximum is 2 plus
        // 5 per match. Minestrone has 1 + 5 + 2 = 8 of 12, so 66. The uses in the reason are 5 per
        // match, hence 10 and not 7.
        QTest::newRow("history and use counts")
            << "" << QStringList() << false << false << false << 0
            << QStringList{"Minestrone|66| Used 3 times;2 Category matches with 10 uses.",
                           "Tiramisu|14|1 Category matches with 5 uses.", "Pho|50| Used 1 times.",
                           "Steak|714|1 Category matches with 5 uses."};
        // The five elements raise the maximum by 4 and each hit adds a point: Minestrone has 10 of
        // 16, so 62. Its hits are beans and the empty element; " simmer" keeps its blank and
        // misses Simmer.
        QTest::newRow("keywords: case ignored, blanks kept, empty element found everywhere")
            << "beans,COFFEE, simmer,,xyz" << QStringList() << false << false << false << 0
            << QStringList{"Minestrone|62|2 Keyword hits; Used 3 times;2 Category matches with 10 uses.",
                           "Tiramisu|27|2 Keyword hits;1 Category matches with 5 uses.", "Toast|16|1 Keyword hits.",
                           "Pho|33|1 Keyword hits; Used 1 times.",
                           "Steak|463|1 Keyword hits;1 Category matches with 5 uses."};
        QTest::newRow("used before skips a recipe without a count, not one of 0")
            << "beans,COFFEE, simmer,,xyz" << QStringList() << false << false << true << 0
            << QStringList{"Minestrone|62|2 Keyword hits; Used 3 times;2 Category matches with 10 uses.",
                           "Tiramisu|27|2 Keyword hits;1 Category matches with 5 uses.",
                           "Pho|33|1 Keyword hits; Used 1 times.",
                           "Steak|463|1 Keyword hits;1 Category matches with 5 uses."};
        // Each pick adds 1 to the maximum per category of the recipe, and a match adds a point:
        // Minestrone has 9 of 12 + 2 * 2 = 16, so 56. One picked category makes all of the
        // recipe's count, Italian too. Pho and Steak have none, so their categories are left out:
        // Pho keeps 1 of 2, Steak falls to 0 and is dropped.
        QTest::newRow("limited to picked categories, compared exactly")
            << "" << QStringList{"Soup", "Desserts"} << true << false << false << 0
            << QStringList{"Minestrone|56| Used 3 times;2 Category matches with 10 uses.",
                           "Tiramisu|22|1 Category matches with 5 uses.", "Pho|50| Used 1 times."};
        // Categories count here whether picked or not, but the pick still widens the maximum: Pho
        // has 1 of 3, Steak 51 of 8.
        QTest::newRow("picked categories without the limit")
            << "" << QStringList{"Grill"} << false << false << false << 0
            << QStringList{"Minestrone|57| Used 3 times;2 Category matches with 10 uses.",
                           "Tiramisu|12|1 Category matches with 5 uses.", "Pho|33| Used 1 times.",
                           "Steak|637|1 Category matches with 5 uses."};
        QTest::newRow("limit with nothing picked: keywords and uses alone")
            << "" << QStringList() << true << false << false << 0
            << QStringList{"Minestrone|50| Used 3 times.", "Pho|50| Used 1 times."};
        QTest::newRow("favourites only") << "" << QStringList() << false << true << false << 0
                                         << QStringList{"Minestrone|66| Used 3 times;2 Category matches with 10 uses."};
        // Pho, at exactly 50, is left out.
        QTest::newRow("threshold is a strict lower bound")
            << "" << QStringList() << false << false << false << 50
            << QStringList{"Minestrone|66| Used 3 times;2 Category matches with 10 uses.",
                           "Steak|714|1 Category matches with 5 uses."};
    }
    void scores() {
        QFETCH(QString, keywords);
        QFETCH(QStringList, categories);
        QFETCH(bool, limit);
        QFETCH(bool, favorites);
        QFETCH(bool, usedBefore);
        QFETCH(int, threshold);
        QFETCH(QStringList, rows);
        TestEnv env;
        buildFixture();
        clsRecipies rec;
        QList<clsRecipies::Suggestion> results;
        const bool listed =
            rec.GetSuggestions(results, keywords, categories, limit, favorites, usedBefore, threshold, nullptr);
        QStringList got;
        for (const auto& s : results) got << s.title + QLatin1Char('|') + s.percent + QLatin1Char('|') + s.reason;
        QCOMPARE(got, rows);
        // Every data row expects at least one recipe, so this asks for true; the next test has the
        // false case.
        QCOMPARE(listed, !rows.isEmpty());
        QVERIFY(env.boxes().isEmpty());
    }

    void nothingListedLeavesResultsAlone() {
        TestEnv env;
        buildFixture();
        clsRecipies rec;
        QList<clsRecipies::Suggestion> results{{QStringLiteral("Earlier"), QStringLiteral("1"), QString()}};
        Progress progress;
        QVERIFY(!rec.GetSuggestions(results, QString(), {}, false, false, false, 1000, &progress));
        // QCOMPARE leaves the test on a mismatch, so results[0] is read only when the entry is
        // there.
        QCOMPARE(results.size(), 1);
        QCOMPARE(results[0].title, QStringLiteral("Earlier"));
        // The bar moved once per recipe read, skipped ones included.
        QCOMPARE(progress.maximum, 5);
        QCOMPARE(progress.steps, 5);
        QCOMPARE(progress.status, QStringLiteral("Getting Suggestions ..."));
    }

    void failureBeforeScoringIsReported() {
        TestEnv env;
        env.cn().Close();
        clsRecipies rec;
        QList<clsRecipies::Suggestion> results;
        QVERIFY(!rec.GetSuggestions(results, QString(), {}, false, false, false, 0));
        const auto boxes = env.boxes();
        QCOMPARE(boxes.size(), 1);
        QVERIFY(boxes[0].text.endsWith(QStringLiteral(" (Occurred in Recipe.GetSuggestions)")));
    }
};
PANTROVA_TEST(TestSuggestions)
#include "tst_suggestions.moc"
