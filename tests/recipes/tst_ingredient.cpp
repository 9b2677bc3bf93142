/*
 * Checks the stored text forms of recipes: ingredient lines with parts separated by "%%", style
 * lists separated by commas, and the LIKE pattern for a "contains" search. The ingredient tests go
 * both ways, reading parts out of a line and joining parts into one. The style tests compare the
 * entries as stored with the names trimmed from them. All of it works on strings, with no test
 * environment.
 */
#include "platform/base/vberror.h"
#include "recipes/modIngredient.h"
#include "recipes/modStyle.h"
#include "tests/support/testregistry.h"

#include <QTest>

class TestIngredientLine : public QObject {
    Q_OBJECT
private slots:
    // Parts a reader gets from a stored line; "!" marks a part the line does not have.
    void split_data() {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<QString>("measure");
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("preparation");
        QTest::addColumn<int>("partCount");
        // The trailing separator opens a fourth, empty part, hence a count of 4. The blanks before
        // the quantity are kept.
        QTest::newRow("entry dialog, empty note") << "  1 1/2%%cup%%flour%%" << "  1 1/2" << "cup" << "flour" << "" << 4;
        QTest::newRow("with note") << "2%%tbsp%%butter%%melted" << "2" << "tbsp" << "butter" << "melted" << 4;
        // Only the preparation may be missing without an error: with three parts it reads as empty
        // text.
        QTest::newRow("import, three parts") << "1%%lb%%ground beef" << "1" << "lb" << "ground beef" << "" << 3;
        QTest::newRow("no measure") << "3%%%%eggs%%" << "3" << "" << "eggs" << "" << 4;
        // The fifth part is counted, but it is not appended to the preparation, which stays
        // "warm".
        QTest::newRow("more than four parts") << "1%%c%%milk%%warm%%extra" << "1" << "c" << "milk" << "warm" << 5;
        QTest::newRow("item missing") << "1%%cup" << "1" << "cup" << "!" << "" << 2;
        QTest::newRow("single part") << "salt to taste" << "salt to taste" << "!" << "!" << "" << 1;
        // An empty line has no parts at all, so even the quantity is an error; QString::split
        // would give one empty part here.
        QTest::newRow("empty line") << "" << "!" << "!" << "!" << "" << 0;
        // Three separators make four parts that are present but empty, so no read fails.
        QTest::newRow("only separators") << "%%%%%%" << "" << "" << "" << "" << 4;
        QTest::newRow("single percent kept") << "50%%%%rye%% flour" << "50" << "" << "rye" << " flour" << 4;
    }
    void split() {
        QFETCH(QString, line);
        QFETCH(QString, quantity);
        QFETCH(QString, measure);
        QFETCH(QString, item);
        QFETCH(QString, preparation);
        QFETCH(int, partCount);
        const auto parts = modIngredient::Split(line);
        QCOMPARE(parts.parts.size(), partCount);
        // The read comes in as a callable so that it runs inside the try. A failing macro returns
        // from this lambda only, so the checks after it still run.
        auto check = [](auto read, const QString& expected) {
            if (expected == QLatin1String("!")) {
                try {
                    read();
                    QFAIL("a missing part must be an error");
                } catch (const VbError& e) {
                    QCOMPARE(e.number(), VbError::SubscriptOutOfRange);
                }
            } else {
                QCOMPARE(read(), expected);
            }
        };
        check([&] { return parts.Quantity(); }, quantity);
        check([&] { return parts.Measure(); }, measure);
        check([&] { return parts.Item(); }, item);
        QCOMPARE(parts.Preparation(), preparation);
        // The count decides, not the text: "1 1/2%%cup%%flour%%" has an empty preparation and
        // still reports having one.
        QCOMPARE(parts.hasPreparation(), partCount >= 4);
    }

    void joinKeepsEverything() {
        // Without a note the line still ends in a separator, so splitting it again gives four
        // parts. The padding of the quantity survives.
        QCOMPARE(modIngredient::Join(QStringLiteral("      2"), QStringLiteral("cup"), QStringLiteral("flour")),
                 QStringLiteral("      2%%cup%%flour%%"));
        // The entry dialog refuses a longer line; the join itself never cuts text away.
        const QString joined = modIngredient::Join("1", "c", QString(120, QLatin1Char('x')), "fine");
        // The whole line is 132 characters: 6 before the item, 120 for it and 6 after.
        QCOMPARE(joined, "1%%c%%" + QString(120, QLatin1Char('x')) + "%%fine");
    }

    // Entries keep their blanks; entries that name nothing are left out.
    void styleSplit_data() {
        QTest::addColumn<QString>("style");
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("blank after a comma") << "Brunch, Eggs" << QStringList{"Brunch", " Eggs"} << QStringList{"Brunch", "Eggs"};
        QTest::newRow("empty entry") << "Pies,,Cakes" << QStringList{"Pies", "Cakes"} << QStringList{"Pies", "Cakes"};
        QTest::newRow("trailing comma") << "Pies,Tarts," << QStringList{"Pies", "Tarts"} << QStringList{"Pies", "Tarts"};
        QTest::newRow("leading comma") << ",Pies" << QStringList{"Pies"} << QStringList{"Pies"};
        QTest::newRow("blank entry") << "Pies , ,Cakes " << QStringList{"Pies ", "Cakes "} << QStringList{"Pies", "Cakes"};
        // An entry of blanks alone counts as empty, so nothing is left of the three pieces here.
        QTest::newRow("only commas") << " , ," << QStringList{} << QStringList{};
        QTest::newRow("empty") << "" << QStringList{} << QStringList{};
    }
    void styleSplit() {
        QFETCH(QString, style);
        QFETCH(QStringList, entries);
        QFETCH(QStringList, names);
        QCOMPARE(modStyle::Split(style), entries);
        QCOMPARE(modStyle::Names(style), names);
    }

    void containsPatternEscapesWildcards() {
        // Only the outer percent signs act as wildcards; those from the text get a backslash,
        // giving %50\% Rye\_Bread%. The SQL using the pattern must treat the backslash as the
        // escape character of LIKE.
        QCOMPARE(modStyle::ContainsPattern(QStringLiteral("50% Rye_Bread")), QStringLiteral("%50\\% Rye\\_Bread%"));
        // The backslash itself is doubled, or it would escape the character after it.
        QCOMPARE(modStyle::ContainsPattern(QStringLiteral("a\\b")), QStringLiteral("%a\\\\b%"));
    }
};
PANTROVA_TEST(TestIngredientLine)
#include "tst_ingredient.moc"
