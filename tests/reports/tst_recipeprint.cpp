// Recipe print, preview and export: what the recipe report shows, what it writes, and that the
// stored recipe never changes.
#include "recipes/rptRecipe.h"
#include "recipes/modRecipePrint.h"
#include "reporttestutil.h"
#include "core/modGlobals.h"
#include "tests/support/filesizelimit.h"
#include "tests/support/testregistry.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <cerrno>
#include <cstring>

namespace {
const QString kTitle = QStringLiteral("Grandma's Banana Bread");

QString storedLine(TestEnv& env, int n) {
    return env.cn()
        .Scalar(QStringLiteral("SELECT Ingredient%1 FROM Recipie WHERE Title = ?").arg(n), {kTitle})
        .toString();
}
}  // namespace

class TestRecipePrint : public QObject {
    Q_OBJECT
private slots:
    // The report shows each ingredient line with its "%%" as blanks (and lines 17 and 18
    // prepared but not shown); the table keeps the stored lines, whatever the report does.
    void ingredientLines() {
        TestEnv env;
        reporttest::loadFixture(env, QStringLiteral("reports/household.sql"));
        env.exec(QStringLiteral("UPDATE Recipie SET Ingredient17 = '2%%cup%%walnuts', Ingredient16 = '1%%cup%%raisins'"));
        const QString before = storedLine(env, 1);
        QCOMPARE(before, QStringLiteral("      3%%each%%ripe bananas%%mashed"));

        auto rpt = modRecipePrint::BuildReport(kTitle, true, QStringLiteral("Recipe.PrintPreview"));
        QVERIFY(rpt);
        QCOMPARE(rpt->Data().value(0, QStringLiteral("Ingredient1")).toString(),
                 QStringLiteral("      3 each ripe bananas mashed"));
        QCOMPARE(rpt->Data().value(0, QStringLiteral("Ingredient17")).toString(), QStringLiteral("2 cup walnuts"));
        const QString text = rpt->ExportText(report::key_def_Text);
        QVERIFY(text.contains(QStringLiteral("      3 each ripe bananas mashed\n")));
        QVERIFY(text.contains(QStringLiteral("1 cup raisins")));
        QVERIFY(!text.contains(QStringLiteral("walnuts")));
        QVERIFY(!text.contains(QStringLiteral("%%")));

        // Every way of putting the recipe out leaves the row as it was.
        reporttest::PrintCatcher catcher(env.folder() + QStringLiteral("/recipe.pdf"));
        modRecipePrint::PrintPreview(kTitle, 1, QString());
        modRecipePrint::PrintPreview(kTitle, 3, env.folder() + QStringLiteral("/out.htm"));
        modRecipePrint::CreateTempFile(kTitle, QStringLiteral("HTML"));
        QCOMPARE(storedLine(env, 1), before);
        QCOMPARE(storedLine(env, 17), QStringLiteral("2%%cup%%walnuts"));
        QVERIFY(env.boxes().isEmpty());
    }

    // The plain-text export of a recipe, exactly.
    void plainText() {
        TestEnv env;
        reporttest::loadFixture(env, QStringLiteral("reports/household.sql"));
        const QString file = modRecipePrint::CreateTempFile(kTitle, QStringLiteral("HTML"));
        QVERIFY(QFileInfo(file).fileName().startsWith(QStringLiteral("VBN")));
        QCOMPARE(reporttest::readText(file), reporttest::readText(TestEnv::testData(QStringLiteral("reports/expected/Recipe.txt"))));
        QFile::remove(file);
    }

    // The format switch: any text gives plain text, an empty one HTML; each call a new file.
    void tempFileFormats() {
        TestEnv env;
        reporttest::loadFixture(env, QStringLiteral("reports/household.sql"));
        const QString html = modRecipePrint::CreateTempFile(kTitle, QString());
        const QString text = modRecipePrint::CreateTempFile(kTitle, QStringLiteral("x"));
        QVERIFY(html != text);
        QVERIFY(reporttest::readText(html).startsWith(QStringLiteral("<!DOCTYPE html>")));
        // In the temporary file a recipe without a picture has none.
        QVERIFY(!reporttest::readText(html).contains(QStringLiteral("<img")));
        QVERIFY(reporttest::readText(text).startsWith(QStringLiteral("  Grandma's Banana Bread\n")));
        QFile::remove(html);
        QFile::remove(text);
    }

    // A copy the temporary folder cannot take whole is no copy: nothing is left in the folder,
    // and the reason comes back in the system's words.
    void tempFileNotWhole_data() {
        QTest::addColumn<QString>("format");
        QTest::addColumn<int>("room");  // 0: the temporary folder is missing
        QTest::addColumn<int>("error");
        for (const char* format : {"", "x"}) {
            const char* shown = *format ? "text" : "HTML";
            QTest::addRow("%s, the folder full at once", shown) << format << 1 << EFBIG;
            QTest::addRow("%s, the folder full part way", shown) << format << 40 << EFBIG;
            QTest::addRow("%s, no such folder", shown) << format << 0 << ENOENT;
        }
    }
    void tempFileNotWhole() {
        QFETCH(QString, format);
        QFETCH(int, room);
        QFETCH(int, error);
        TestEnv env;
        reporttest::loadFixture(env, QStringLiteral("reports/household.sql"));
        QTemporaryDir temp;
        const QByteArray before = qgetenv("TMPDIR");
        qputenv("TMPDIR", (room ? temp.path() : temp.path() + QStringLiteral("/gone")).toUtf8());
        QString why = QStringLiteral("not set");
        QString file;
        {
            FileSizeLimit disk(room);
            file = modRecipePrint::CreateTempFile(kTitle, format, &why);
        }
        before.isNull() ? qunsetenv("TMPDIR") : qputenv("TMPDIR", before);
        QCOMPARE(file, QString());
        QCOMPARE(why, toldWriteError(error));
        QCOMPARE(QDir(temp.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
        QVERIFY(env.boxes().isEmpty());
    }

    // The picture: the recipe's own when its file exists; in print the built-in one stands
    // in for a missing file, in the temporary file nothing does.
    void picture_data() {
        QTest::addColumn<bool>("ownPicture");
        QTest::addColumn<bool>("forPrint");
        QTest::addColumn<QSize>("expected");
        QTest::newRow("own picture, print") << true << true << QSize(40, 30);
        QTest::newRow("own picture, temp file") << true << false << QSize(40, 30);
        QTest::newRow("missing file, print") << false << true << QSize(480, 390);
        QTest::newRow("missing file, temp file") << false << false << QSize(0, 0);
    }
    void picture() {
        QFETCH(bool, ownPicture);
        QFETCH(bool, forPrint);
        QFETCH(QSize, expected);
        TestEnv env;
        reporttest::loadFixture(env, QStringLiteral("reports/household.sql"));
        const QString file = env.folder() + QStringLiteral("/bread.png");
        if (ownPicture) {
            QImage img(40, 30, QImage::Format_RGB32);
            img.fill(Qt::darkYellow);
            QVERIFY(img.save(file));
        }
        env.cn().Execute(ado::Write::Import, QStringLiteral("UPDATE Recipie SET ImageFile = ?"), {file});
        auto rpt = modRecipePrint::BuildReport(kTitle, forPrint, QStringLiteral("Recipe.PrintPreview"));
        QVERIFY(rpt);
        const report::Element* img = rpt->Control(QStringLiteral("imgRecipePicture"));
        QVERIFY(img);
        QCOMPARE(img->image.size(), expected);
    }

    // The modes: 1 prints without a dialog, 3 exports HTML (nothing without a file name), any
    // other does nothing; a title not in the table gives no message and no output.
    void modes_data() {
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<bool>("printed");
        QTest::addColumn<bool>("exported");
        QTest::newRow("print") << kTitle << 1 << QString() << true << false;
        QTest::newRow("export") << kTitle << 3 << QStringLiteral("export.htm") << false << true;
        QTest::newRow("export without a name") << kTitle << 3 << QString() << false << false;
        QTest::newRow("other mode") << kTitle << 4 << QStringLiteral("export.htm") << false << false;
        QTest::newRow("unknown title") << QStringLiteral("Nothing Like It") << 1 << QString() << false << false;
        QTest::newRow("unknown title export") << QStringLiteral("Nothing Like It") << 3 << QStringLiteral("export.htm") << false
                                              << false;
    }
    void modes() {
        QFETCH(QString, title);
        QFETCH(int, mode);
        QFETCH(QString, fileName);
        QFETCH(bool, printed);
        QFETCH(bool, exported);
        TestEnv env;
        reporttest::loadFixture(env, QStringLiteral("reports/household.sql"));
        reporttest::PrintCatcher catcher(env.folder() + QStringLiteral("/recipe.pdf"));
        const QString target = fileName.isEmpty() ? QString() : env.folder() + QLatin1Char('/') + fileName;
        modRecipePrint::PrintPreview(title, mode, target);
        QCOMPARE(QFile::exists(catcher.pdf), printed);
        if (printed) QCOMPARE(catcher.dialogs, QList<bool>{false});
        if (!target.isEmpty()) QCOMPARE(QFile::exists(target), exported);
        if (exported) QVERIFY(reporttest::readText(target).contains(QStringLiteral(">Grandma's Banana Bread<")));
        // Only a print job leaves the recipe's copy; an export is not one.
        QCOMPARE(QFile::exists(env.folder() + QStringLiteral("/Recipe.htm")), printed);
        QVERIFY(env.boxes().isEmpty());
    }

    // The preview opens maximised and modeless, with the report's caption.
    void preview() {
        TestEnv env;
        reporttest::loadFixture(env, QStringLiteral("reports/household.sql"));
        modRecipePrint::PrintPreview(kTitle, 2, QString());
        QWidget* window = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == QLatin1String("ReportPreview") && w->isVisible()) window = w;
        QVERIFY(window);
        QCOMPARE(window->windowTitle(), QStringLiteral("Recipe"));
        QVERIFY(window->windowState() & Qt::WindowMaximized);
        QVERIFY(!window->isModal());
        window->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!QFile::exists(env.folder() + QStringLiteral("/Recipe.htm")));
    }
};
PANTROVA_TEST(TestRecipePrint)
#include "tst_recipeprint.moc"
