/*
 * Feeds raw bytes to ReadSubstitutions and compares the pairs it reads, one per line of
 * comma-separated text. The rows cover quoting, trimming, the two encodings and lines that are
 * skipped without losing those after them. Only a file over the size limit is refused as a whole,
 * which shows as an empty optional and not as an empty list.
 */
#include "browse/modSubstituteFile.h"
#include "tests/support/testregistry.h"

#include <QTest>

using modSubstituteFile::Substitution;
Q_DECLARE_METATYPE(QList<Substitution>)

class TestSubstituteFile : public QObject {
    Q_OBJECT
private slots:
    void records_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QList<Substitution>>("records");
        QTest::newRow("quoted fields with commas") << QByteArray("\"Buttermilk, 1 cup\",\"1 cup milk, 1 T lemon juice\"\r\n")
                                                   << QList<Substitution>{{"Buttermilk, 1 cup", "1 cup milk, 1 T lemon juice"}};
        QTest::newRow("unquoted fields trimmed") << QByteArray("  Cake flour ,  All-purpose flour  \n")
                                                 << QList<Substitution>{{"Cake flour", "All-purpose flour"}};
        // A name's end blanks go whether it is quoted or not: the pair is the one stored.
        QTest::newRow("quoted blanks trimmed, mixed") << QByteArray("\" Egg\t\", Egg replacer\n")
                                                      << QList<Substitution>{{"Egg", "Egg replacer"}};
        // Trimming comes before the test for an empty name, so two quoted blanks count as no name
        // and that line is left out.
        QTest::newRow("quoted blanks alone name no ingredient") << QByteArray("\"  \",Onion\nShallot,\" Onion \"\n")
                                                               << QList<Substitution>{{"Shallot", "Onion"}};
        QTest::newRow("empty and one-field lines skipped")
            << QByteArray("\n   \nShallot\nShallot,Onion\n,Nothing\n")
            << QList<Substitution>{{"Shallot", "Onion"}};
        // An open quote ends with its line; it does not swallow the honey on the next one.
        QTest::newRow("quote left open skips its line") << QByteArray("\"Sour cream,Yogurt\nHoney,Sugar\n")
                                                        << QList<Substitution>{{"Honey", "Sugar"}};
        QTest::newRow("three fields and text after a quote skipped")
            << QByteArray("a,b,c\n\"a\"x,b\nMolasses,\"Honey\"\n") << QList<Substitution>{{"Molasses", "Honey"}};
        // Only the first field is required: ",Nothing" is skipped above, while a name without a
        // substitute makes a pair.
        QTest::newRow("empty substitute kept") << QByteArray("Saffron,\n") << QList<Substitution>{{"Saffron", ""}};
        QTest::newRow("last line without line end") << QByteArray("a,b\nc,d") << QList<Substitution>{{"a", "b"}, {"c", "d"}};
        // A lone e8 or ee byte is not valid UTF-8, so these bytes can only be read as
        // Windows-1252. The literal is split because the c of "che" would otherwise be taken as a
        // further hex digit.
        QTest::newRow("Windows-1252") << QByteArray("Cr\xe8" "me fra\xee" "che,Sour cream\n")
                                      << QList<Substitution>{{QString::fromUtf8("Crème fraîche"), "Sour cream"}};
        QTest::newRow("UTF-8") << QByteArray("Cr\xc3\xa8me fra\xc3\xae" "che,Sour cream\n")
                               << QList<Substitution>{{QString::fromUtf8("Crème fraîche"), "Sour cream"}};
    }
    void records() {
        QFETCH(QByteArray, bytes);
        QFETCH(QList<Substitution>, records);
        const auto read = modSubstituteFile::ReadSubstitutions(bytes);
        // Must come before the dereference below, which is undefined on an empty optional.
        QVERIFY(read.has_value());
        QCOMPARE(*read, records);
    }

    // The loop stops at the first size over the limit, so the file is too big by one line at most.
    void oversizedFileIsRefusedWhole() {
        QByteArray big;
        while (big.size() <= modSubstituteFile::MaximumBytes) big += "Butter,Margarine\n";
        QVERIFY(!modSubstituteFile::ReadSubstitutions(big).has_value());
        // "Butter,Margarine" and its line end are 6 + 1 + 9 + 1 = 17 bytes. The division rounds
        // down, so the shortened file ends on a whole line and stays within the limit.
        const int lines = int(modSubstituteFile::MaximumBytes / 17);
        QCOMPARE(modSubstituteFile::ReadSubstitutions(big.left(lines * 17))->size(), lines);
    }
};

PANTROVA_TEST(TestSubstituteFile)
#include "tst_substitutefile.moc"
