/*
 * Checks how a recipe's title becomes a file name and how its text is written to a chosen folder.
 * WriteRecipeText forms the name from the title by the same replacements that SafeFileName makes,
 * adds .txt and returns the full path, or an empty string on failure. The write test works in a
 * temporary directory that is removed when the test ends.
 */
#include "browse/modRecipeExport.h"
#include "tests/support/testregistry.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class TestRecipeExport : public QObject {
    Q_OBJECT
private slots:
    void safeFileName_data() {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("name");
        QTest::newRow("plain, apostrophe kept") << "Mom's Pie" << "Mom's Pie";
        QTest::newRow("slash") << "Pie 1/2" << "Pie 1_2";
        // Each leading dot and each slash becomes an underscore, so ../ turns into three. The
        // second pair of dots is no longer at the start and stays, harmless without a separator.
        QTest::newRow("parent folder") << "../../etc/x" << "___.._etc_x";
        QTest::newRow("backslash") << "a\\b" << "a_b";
        QTest::newRow("control characters") << "a\tb\nc" << "a_b_c";
        QTest::newRow("hidden name") << ".profile" << "_profile";
        QTest::newRow("inner dots kept") << "No. 5.v2" << "No. 5.v2";
        // An empty title still needs a name, or the file would be called just .txt.
        QTest::newRow("empty") << "" << "_";
    }
    void safeFileName() {
        QFETCH(QString, title);
        QFETCH(QString, name);
        QCOMPARE(modRecipeExport::SafeFileName(title), name);
    }

    // The bytes: the text, then CR LF, UTF-8; a file of that name is replaced; nothing lands
    // outside the folder, and a missing folder writes nothing.
    void writesTextIntoTheFolderOnly() {
        QTemporaryDir root;
        QDir(root.path()).mkdir(QStringLiteral("out"));
        const QString folder = root.filePath(QStringLiteral("out"));
        // This is the name that ../x/Crêpe turns into, so the export below meets an existing file
        // and must replace its content.
        QFile old(folder + QStringLiteral("/___x_Crêpe.txt"));
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("old and longer text");
        old.close();
        const QString path = modRecipeExport::WriteRecipeText(folder, QStringLiteral("../x/Crêpe"), QStringLiteral("Crêpe\r\n\r\nServings: 2"));
        QCOMPARE(path, folder + QStringLiteral("/___x_Crêpe.txt"));
        QFile written(path);
        QVERIFY(written.open(QIODevice::ReadOnly));
        QCOMPARE(written.readAll(), QByteArray("Cr\xc3\xaape\r\n\r\nServings: 2\r\n"));
        // The listing covers files only, so the out folder does not appear and a file written one
        // level up would.
        QCOMPARE(QDir(root.path()).entryList(QDir::Files), QStringList());
        QVERIFY(modRecipeExport::WriteRecipeText(root.filePath(QStringLiteral("missing")), QStringLiteral("x"), QStringLiteral("y")).isEmpty());
        // The missing folder must not be created as a side effect of the failed export.
        QVERIFY(!QFile::exists(root.filePath(QStringLiteral("missing"))));
    }
};

PANTROVA_TEST(TestRecipeExport)
#include "tst_recipeexport.moc"
