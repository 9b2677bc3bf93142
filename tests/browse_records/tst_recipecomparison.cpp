/*
 * Checks the text shown when recipes are compared: a one-line summary of a recipe read from the
 * database, and a tab caption shortened to fit the number of tabs. Read looks a recipe up by title
 * and gives an empty optional when there is none, so its result must be tested before it is passed
 * to Summary. TabCaption needs only its two arguments and no database.
 */
#include "browse/modRecipeComparison.h"
#include "tests/support/recipefixture.h"
#include "tests/support/testenv.h"
#include "tests/support/testregistry.h"

#include <QTest>

class TestRecipeComparison : public QObject {
    Q_OBJECT
private slots:
    void summary_data() {
        QTest::addColumn<QString>("course");
        QTest::addColumn<QString>("prep");
        QTest::addColumn<bool>("favorite");
        QTest::addColumn<QString>("used");
        QTest::addColumn<QString>("summary");
        // Parts without information are left out: an empty course, a preparation time of Not
        // Given, a recipe that is no favourite and a use count of 0.
        QTest::newRow("plain") << "" << "Not Given" << false << "0"
                               << "Style:General; Serves:4 Servings; Cookbook:General";
        QTest::newRow("everything") << "Main Course" << "45 min" << true << "7"
                                    << "Style:General; Course:Main Course; Prep:45 min; Serves:4 Servings; "
                                       "Marked as Favorite; Cookbook:General; Used:7";
    }
    void summary() {
        QFETCH(QString, course);
        QFETCH(QString, prep);
        QFETCH(bool, favorite);
        QFETCH(QString, used);
        QFETCH(QString, summary);
        TestEnv env;
        fixture::addRecipe({"Mom's Stew", "General", "General", {}, favorite ? 1 : 0, used.toInt(), "", course, prep, "4 Servings"});
        const auto r = modRecipeComparison::Read("Mom's Stew");
        QVERIFY(r.has_value());
        QCOMPARE(modRecipeComparison::Summary(*r), summary);
        // The title must match as a whole, as the start of a stored title finds nothing.
        QVERIFY(!modRecipeComparison::Read("Mom's").has_value());
    }

    // Around 12 characters, for 1 to 6 recipes: (7 - n) x 9 characters and "...".
    void tabCaption_data() {
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("caption");
        const QString thirty = "Grandmother's Apple Pie Deluxe";  // 30 characters
        // Up to 12 characters a title is kept as it is, even with six recipes where the cut would
        // fall at 9.
        QTest::newRow("12 characters") << "Banana Bread" << 6 << "Banana Bread";
        // For six recipes (7 - 6) x 9 = 9 characters stay, and the three dots bring the caption to
        // 12.
        QTest::newRow("13 characters, six") << "Banana Breads" << 6 << "Banana Br...";
        QTest::newRow("10 characters, two") << "Rye Breads" << 2 << "Rye Breads";
        // The dots depend on the title being longer than 12, not on a cut. One recipe allows 54
        // characters, so all 30 stay and the dots still follow.
        QTest::newRow("30 characters, one") << thirty << 1 << thirty + "...";
        QTest::newRow("30 characters, two") << thirty << 2 << thirty + "...";
        QTest::newRow("30 characters, four") << thirty << 4 << thirty.left(27) + "...";
        QTest::newRow("30 characters, five") << thirty << 5 << thirty.left(18) + "...";
        QTest::newRow("30 characters, six") << thirty << 6 << thirty.left(9) + "...";
        QTest::newRow("13 characters, three") << "Banana Breads" << 3 << "Banana Breads...";
    }
    void tabCaption() {
        QFETCH(QString, title);
        QFETCH(int, count);
        QFETCH(QString, caption);
        QCOMPARE(modRecipeComparison::TabCaption(title, count), caption);
    }
};

PANTROVA_TEST(TestRecipeComparison)
#include "tst_recipecomparison.moc"
