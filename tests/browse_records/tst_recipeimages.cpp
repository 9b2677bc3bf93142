/*
 * Checks how a recipe picture gets its file name and is copied into the Images folder. The title
 * is made into a plain file name, ImageDestination puts that name under the program folder, and
 * CopyImage does the copy and throws a VbError when it fails. The copy tests use a temporary
 * directory in place of the program folder and pass both paths themselves. They look at the
 * folder's content as well as the error number, since a failure must leave an earlier picture
 * untouched.
 */
#include "browse/modRecipeImages.h"
#include "platform/data/programfolder.h"
#include "platform/base/vberror.h"
#include "tests/support/testenv.h"
#include "tests/support/testregistry.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A failed check here returns from this helper only, so the calling test is marked as failed but
// runs on. The file is closed when f goes out of scope, so the bytes are on disk before the caller
// reads them.
void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(f.write(bytes), bytes.size());
}

// The marker text keeps a file that cannot be opened apart from one that is empty.
QByteArray readFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// Gives 0 when the copy succeeds, so success and failure can be compared as plain numbers. Only
// VbError is caught, and other exceptions reach Qt Test.
long copyError(const QString& source, const QString& destination) {
    try {
        modRecipeImages::CopyImage(source, destination);
    } catch (const VbError& e) {
        return e.number();
    }
    return 0;
}

}  // namespace

class TestRecipeImages : public QObject {
    Q_OBJECT
private slots:
    // Titles are user text: nothing in them may lead the copy out of the Images folder.
    void safeName_data() {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("name");
        QTest::newRow("plain") << "Mom's Soup 1" << "Mom's Soup 1.jpg";
        QTest::newRow("climbs out") << "../x" << "___x.jpg";
        QTest::newRow("both separators") << "a/b\\c" << "a_b_c.jpg";
        QTest::newRow("control characters") << QString("tab\there\nnow") << "tab_here_now.jpg";
        // Only the dots at the start are replaced. The two at the end stay and meet the dot of the
        // extension, which gives three in a row.
        QTest::newRow("leading dots only") << "..a.b.." << "__a.b...jpg";
        QTest::newRow("accents kept") << QString::fromUtf8("Crème brûlée") << QString::fromUtf8("Crème brûlée.jpg");
        // The extension is appended, not exchanged, so Pie.png and Pie keep different file names.
        QTest::newRow("other extension replaced") << "Pie.png" << "Pie.png.jpg";
    }
    void safeName() {
        QFETCH(QString, title);
        QFETCH(QString, name);
        QCOMPARE(modRecipeImages::SafeImageName(title), name);
    }

    void destinationInImages() {
        TestEnv env;
        QCOMPARE(modRecipeImages::ImageDestination("../../etc/passwd"),
                 ProgramFolder() + "/Images/___.._etc_passwd.jpg");
    }

    // The copy replaces an earlier picture whole and leaves no temporary file behind.
    void copyReplaces() {
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir("Images"));
        const QString source = dir.filePath("new.jpg");
        const QString target = dir.filePath("Images/Pie.jpg");
        // Three megabytes of one letter make a partial copy visible, since the comparison below
        // covers the length as well as the content.
        writeFile(source, QByteArray(3 << 20, 'n'));
        writeFile(target, "old picture");
        QCOMPARE(copyError(source, target), 0L);
        QCOMPARE(readFile(target), QByteArray(3 << 20, 'n'));
        // Hidden files are listed too, because a temporary file left behind could have a name that
        // starts with a dot.
        QCOMPARE(QDir(dir.filePath("Images")).entryList(QDir::Files | QDir::Hidden), QStringList{"Pie.jpg"});
    }

    // A failed copy leaves whatever was there.
    void copyFailures_data() {
        QTest::addColumn<bool>("sourceExists");
        QTest::addColumn<bool>("folderExists");
        QTest::addColumn<long>("error");
        // Each row breaks one condition alone, so the expected number belongs to that cause: a
        // missing source or a missing target folder.
        QTest::newRow("source gone") << false << true << VbError::FileNotFound;
        QTest::newRow("no Images folder") << true << false << 76L;
    }
    void copyFailures() {
        QFETCH(bool, sourceExists);
        QFETCH(bool, folderExists);
        QFETCH(long, error);
        QTemporaryDir dir;
        const QString source = dir.filePath("new.jpg");
        if (sourceExists) writeFile(source, "new picture");
        if (folderExists) QVERIFY(QDir(dir.path()).mkdir("Images"));
        const QString target = dir.filePath("Images/Pie.jpg");
        // An earlier picture can exist only where the folder does. It is what the failed copy must
        // leave unchanged.
        if (folderExists) writeFile(target, "old picture");
        QCOMPARE(copyError(source, target), error);
        if (folderExists) {
            QCOMPARE(readFile(target), QByteArray("old picture"));
            QCOMPARE(QDir(dir.filePath("Images")).entryList(QDir::Files | QDir::Hidden), QStringList{"Pie.jpg"});
        } else {
            // The copy must report the missing folder and not create it.
            QVERIFY(!QFileInfo::exists(dir.filePath("Images")));
        }
    }
};

PANTROVA_TEST(TestRecipeImages)
#include "tst_recipeimages.moc"
