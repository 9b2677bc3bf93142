#include "platform/filename.h"
#include "tests/support/testregistry.h"

#include <QTemporaryDir>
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

    // Within one run each owner keeps its own name in a folder: owners whose names come out
    // alike (letter case ignored, or once shortened) are counted on; the same owner asking
    // again gets its first name; another folder starts afresh.
    void uniqueInRun() {
        QTemporaryDir dir, other;
        const auto nameIn = [](const QTemporaryDir& in, const QString& owner, const QString& stem) {
            return FileName::UniqueInRun(in.path(), owner, stem, QStringLiteral(".pdf"));
        };
        const auto name = [&](const QString& owner, const QString& stem) { return nameIn(dir, owner, stem); };
        QCOMPARE(name("a/b", "L - A_B"), QStringLiteral("L - A_B.pdf"));
        QCOMPARE(name("a\\b", "L - A_B"), QStringLiteral("L - A_B (2).pdf"));
        QCOMPARE(name("a_b", "L - A_B"), QStringLiteral("L - A_B (3).pdf"));
        QCOMPARE(name("x", "L - a_b"), QStringLiteral("L - a_b (4).pdf"));
        QCOMPARE(name("y", "L - A_B (2)"), QStringLiteral("L - A_B (2) (2).pdf"));
        QCOMPARE(name("a\\b", "L - A_B"), QStringLiteral("L - A_B (2).pdf"));
        QCOMPARE(name("depot", "L - Depot"), QStringLiteral("L - Depot.pdf"));
        QCOMPARE(nameIn(other, "a/b", "L - A_B"), QStringLiteral("L - A_B.pdf"));

        const QString stem = "L - " + QString(300, 'S');
        const QString first = name("long 1", stem + "1");
        const QString second = name("long 2", stem + "2");
        QCOMPARE(first, "L - " + QString(247, 'S') + ".pdf");
        QCOMPARE(second, "L - " + QString(243, 'S') + " (2).pdf");
        QCOMPARE(second.toUtf8().size(), FileName::NameMax);
    }
};
PANTROVA_TEST(TestFileName)
#include "tst_filename.moc"
