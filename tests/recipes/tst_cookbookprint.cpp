/*
 * Checks how cookbook printing chooses recipes, shortens a folder path for display and names its
 * output files. Each test is data-driven: a slot ending in _data fills the rows, and Qt Test runs
 * the slot of the same name once per row. The choice test stores recipes through the fixture and
 * compares both the SQL text and the titles it yields, so a change to either shows up. The label
 * and file name tests work on strings alone.
 */
#include "recipes/modCookbookPrint.h"
#include "tests/support/recipefixture.h"
#include "tests/support/testenv.h"
#include "tests/support/testregistry.h"

#include <QTest>

using modCookbookPrint::Selection;

class TestCookbookPrint : public QObject {
    Q_OBJECT
private slots:
    void recipeChoice_data() {
        QTest::addColumn<bool>("onlySelected");
        QTest::addColumn<bool>("favorites");
        QTest::addColumn<bool>("used");
        QTest::addColumn<QString>("where");
        QTest::addColumn<QStringList>("titles");
        const QString all = QStringLiteral("SELECT [Title] FROM Recipie WHERE [CookbookName] = ?");
        const QString order = QStringLiteral(" ORDER BY [Title]");
        QTest::newRow("every recipe, boxes ignored") << false << true << true << all + order
                                                     << QStringList{"Apple", "Bread", "Cake", "Dumpling"};
        // Choosing "selected" without ticking a box adds no condition, so the whole cookbook is
        // expected and not an empty list.
        QTest::newRow("selected, no box") << true << false << false << all + order
                                          << QStringList{"Apple", "Bread", "Cake", "Dumpling"};
        QTest::newRow("favourites") << true << true << false << all + " AND [Favorite] = 1" + order
                                    << QStringList{"Apple", "Cake"};
        QTest::newRow("used") << true << false << true << all + " AND [TimesUsed] > 0" + order
                              << QStringList{"Bread", "Cake"};
        // The text is compared literally, so the favourite condition has to come before the used
        // one. Only Cake (favorite 1, used 3) meets both.
        QTest::newRow("both") << true << true << true << all + " AND [Favorite] = 1 AND [TimesUsed] > 0" + order
                              << QStringList{"Cake"};
    }
    void recipeChoice() {
        QFETCH(bool, onlySelected);
        QFETCH(bool, favorites);
        QFETCH(bool, used);
        QFETCH(QString, where);
        QFETCH(QStringList, titles);
        TestEnv env;
        // Added out of order; one recipe of another cookbook.
        const struct { const char* title; int favorite; int used; } rows[] = {
            {"Dumpling", 0, 0}, {"Cake", 1, 3}, {"Apple", 1, 0}, {"Bread", 0, 1}};
        for (const auto& row : rows) {
            fixture::Recipe r{QString::fromLatin1(row.title)};
            r.cookbook = QStringLiteral("Grandma's");
            r.favorite = row.favorite;
            r.timesUsed = row.used;
            fixture::addRecipe(r);
        }
        fixture::Recipe other{QStringLiteral("Other")};
        fixture::addRecipe(other);
        // The three flags are filled by position and are all bool, so a swapped order would still
        // compile.
        const Selection selection{onlySelected, favorites, used};
        QCOMPARE(modCookbookPrint::RecipeQuery(selection), where);
        QCOMPARE(modCookbookPrint::RecipeTitles(QStringLiteral("Grandma's"), selection), titles);
        QVERIFY(modCookbookPrint::RecipeTitles(QStringLiteral("Nowhere"), selection).isEmpty());
    }

    void folderLabel_data() {
        QTest::addColumn<int>("length");
        QTest::addColumn<QString>("shownEnd");
        // 40 characters is the longest path shown whole; at 41 the first 40 stay and " ..."
        // follows, giving a label of 44.
        QTest::newRow("40 whole") << 40 << "";
        QTest::newRow("41 cut") << 41 << " ...";
    }
    void folderLabel() {
        QFETCH(int, length);
        QFETCH(QString, shownEnd);
        // Letters depend on their position ("/bcd..."), so a cut at the wrong place changes the
        // text and not just its length.
        QString path = QStringLiteral("/");
        while (path.size() < length) path += QLatin1Char('a' + path.size() % 26);
        const QString label = modCookbookPrint::FolderLabel(path);
        QCOMPARE(label, path.left(40) + shownEnd);
    }

    void fileTargets_data() {
        QTest::addColumn<QStringList>("titles");
        QTest::addColumn<QStringList>("files");
        QTest::newRow("plain") << QStringList{"Cake", "Pie"} << QStringList{"Cake.htm", "Pie.htm"};
        QTest::newRow("separators") << QStringList{"Half/Half", "Back\\slash"}
                                    << QStringList{"Half_Half.htm", "Back_slash.htm"};
        // Each leading dot becomes an underscore, so the title ".." cannot turn into the parent
        // folder.
        QTest::newRow("leading dots") << QStringList{"..secret", ".."} << QStringList{"__secret.htm", "__.htm"};
        QTest::newRow("control character") << QStringList{QStringLiteral("Tab\tStop")} << QStringList{"Tab_Stop.htm"};
        // Repeats are found without regard to letter case, but each name keeps its own: "cake"
        // after "Cake" gets (2) and the next "Cake" gets (3).
        QTest::newRow("repeats") << QStringList{"Cake", "cake", "Cake"}
                                 << QStringList{"Cake.htm", "cake (2).htm", "Cake (3).htm"};
        QTest::newRow("empty") << QStringList{""} << QStringList{"_.htm"};
    }
    void fileTargets() {
        QFETCH(QStringList, titles);
        QFETCH(QStringList, files);
        // One set serves all titles of a row; with a new set per title the repeats would go
        // unnoticed.
        QSet<QString> taken;
        QStringList got;
        for (const QString& title : titles) {
            const QString target = modCookbookPrint::RecipeFileTarget(QStringLiteral("/out/book"), title, taken);
            QVERIFY(target.startsWith(QStringLiteral("/out/book/")));
            // "/out/book/" has 10 characters, so mid(10) is the bare file name; a slash in it
            // would mean a title had made a subfolder.
            QVERIFY(!target.mid(10).contains(QLatin1Char('/')));
            got << target.mid(10);
        }
        QCOMPARE(got, files);
    }
};
PANTROVA_TEST(TestCookbookPrint)
#include "tst_cookbookprint.moc"
