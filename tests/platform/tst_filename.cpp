#include "platform/files/filename.h"
#include "tests/support/testregistry.h"

#include <QRegularExpression>
#include <QSet>
#include <QTest>

class TestFileName : public QObject {
    Q_OBJECT
private slots:
    // A name longer than a folder entry may be is cut between whole characters, so the UTF-8
    // bytes stay valid and within the limit; the suffix stays whole and shorter names stay as
    // they are.
    void fit_data() {
        QTest::addColumn<QString>("stem");
        QTest::addColumn<QString>("expected");
        const QString e = QStringLiteral("\u00e9");           // 2 bytes
        const QString lemon = QStringLiteral("\U0001F34B");   // 4 bytes, a surrogate pair
        const QString eAccent = QStringLiteral("e\u0301");    // a letter and its accent, 3 bytes
        QTest::newRow("ordinary") << "Shopping List by Isle - Depot" << "Shopping List by Isle - Depot.pdf";
        QTest::newRow("exactly 255 bytes") << QString(251, 'x') << QString(251, 'x') + ".pdf";
        QTest::newRow("one byte over") << QString(252, 'x') << QString(251, 'x') + ".pdf";
        QTest::newRow("240 letters after a caption") << "Shopping List by Isle - " + QString(240, 'S')
                                                     << "Shopping List by Isle - " + QString(227, 'S') + ".pdf";
        // 250 + 2 bytes would leave 1 byte of a 2-byte letter: the letter goes whole.
        QTest::newRow("two-byte letter at the cut") << QString(250, 'x') + e + e << QString(250, 'x') + ".pdf";
        QTest::newRow("two-byte letters only") << e.repeated(200) << e.repeated(125) + ".pdf";
        QTest::newRow("four-byte letter at the cut") << QString(249, 'x') + lemon << QString(249, 'x') + ".pdf";
        QTest::newRow("four-byte letters only") << lemon.repeated(70) << lemon.repeated(62) + ".pdf";
        QTest::newRow("accent kept with its letter") << QString(249, 'x') + eAccent << QString(249, 'x') + ".pdf";
    }
    void fit() {
        QFETCH(QString, stem);
        QFETCH(QString, expected);
        const QString name = FileName::Fit(stem, QStringLiteral(".pdf"));
        QCOMPARE(name, expected);
        QVERIFY(name.toUtf8().size() <= FileName::NameMax);
        QCOMPARE(QString::fromUtf8(name.toUtf8()), name);
    }

    // Each owner's name depends on its own claim, never on the order of the claims: an exact,
    // whole stem stays as it is; an altered or shortened one gets a tag of its own owner's
    // (8 hex digits) before the suffix, alone or beside names alike.
    void settle_data() {
        QTest::addColumn<QStringList>("claims");  // "owner|stem|exact"
        QTest::addColumn<QStringList>("names");   // per claim; "#" stands for " [8 hex digits]"
        QTest::newRow("alone") << QStringList{"depot|L - Depot|1", "a/b|L - a_b|0"}
                               << QStringList{"L - Depot.pdf", "L - a_b#.pdf"};
        QTest::newRow("altered names alike") << QStringList{"a/b|L - a_b|0", "a\\b|L - a_b|0"}
                                             << QStringList{"L - a_b#.pdf", "L - a_b#.pdf"};
        QTest::newRow("the exact one keeps its name") << QStringList{"a/b|L - a_b|0", "a_b|L - a_b|1", "a\\b|L - a_b|0"}
                                                      << QStringList{"L - a_b#.pdf", "L - a_b.pdf", "L - a_b#.pdf"};
        QTest::newRow("alike in letter case") << QStringList{"x|L - A_B|0", "y|L - a_b|1"}
                                              << QStringList{"L - A_B#.pdf", "L - a_b.pdf"};
        QTest::newRow("two exact ones alike: neither") << QStringList{"x|L - \u00c9|1", "y|L - \u00e9|1"}
                                                       << QStringList{"L - \u00c9#.pdf", "L - \u00e9#.pdf"};
        QTest::newRow("shortened names are not whole")
            << QStringList{"s1|L - " + QString(300, 'S') + "1|1", "s2|L - " + QString(300, 'S') + "2|1"}
            << QStringList{"L - " + QString(236, 'S') + "#.pdf", "L - " + QString(236, 'S') + "#.pdf"};
    }
    void settle() {
        QFETCH(QStringList, claims);
        QFETCH(QStringList, names);
        QVector<FileName::Claim> list;
        for (const QString& c : claims)
            list << FileName::Claim{c.section('|', 0, 0), c.section('|', 1, 1), c.section('|', 2, 2) == "1"};
        const QHash<QString, QString> got = FileName::Settle(list, QStringLiteral(".pdf"));
        QVector<FileName::Claim> reversed(list.crbegin(), list.crend());
        QCOMPARE(FileName::Settle(reversed, QStringLiteral(".pdf")), got);
        QSet<QString> folded;
        for (int i = 0; i < list.size(); ++i) {
            const QString name = got.value(list[i].owner);
            const QString pattern = "^" + QRegularExpression::escape(names[i]).replace("\\#", " \\[[0-9a-f]{8}\\]") + "$";
            QVERIFY2(QRegularExpression(pattern).match(name).hasMatch(), qPrintable(name));
            QVERIFY(name.toUtf8().size() <= FileName::NameMax);
            folded.insert(name.toCaseFolded());
        }
        QCOMPARE(folded.size(), list.size());
    }

    // A name that someone gave exactly the tagged form of another's still meets no one: the
    // tag grows until it differs.
    void settleTagMeetsAnExactName() {
        const QVector<FileName::Claim> alike{{"a/b", "L - a_b", false}, {"a\\b", "L - a_b", false}};
        const QString tagged = FileName::Settle(alike, ".pdf").value("a/b");
        QVector<FileName::Claim> claims = alike;
        claims << FileName::Claim{"other", tagged.chopped(4), true};
        const QHash<QString, QString> got = FileName::Settle(claims, ".pdf");
        QCOMPARE(got.value("other"), tagged);
        QVERIFY(got.value("a/b") != tagged);
        QVERIFY(QRegularExpression("^L - a_b \\[[0-9a-f]{12}\\]\\.pdf$").match(got.value("a/b")).hasMatch());
        QCOMPARE(got.value("a\\b"), FileName::Settle(alike, ".pdf").value("a\\b"));
    }
};
PANTROVA_TEST(TestFileName)
#include "tst_filename.moc"
