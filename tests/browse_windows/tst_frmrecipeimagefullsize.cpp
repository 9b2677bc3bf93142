/*
 * Drives the full-size recipe picture window through its static entry point and measures the
 * window that results. Pictures are written to a temporary folder, shown by path, and the
 * geometry, titles and fallback picture are read back from the loaded window. The last test goes
 * on to the recipe view opened from the picture and then closes the picture by keyboard. A test
 * environment and a host widget must exist before the window is shown, because the host becomes
 * its parent.
 */
#include "browsehost.h"
#include "browse/frmRecipeImageFullSize.h"
#include "browse/frmRecipieQuickView.h"
#include "core/modGlobals.h"
#include "tests/support/recipefixture.h"
#include "tests/support/testenv.h"
#include "tests/support/testfiles.h"
#include "tests/support/testregistry.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Returns the path of the written file; placesPicture treats an empty path as a failed write and
// stops there.
QString writePicture(const QDir& dir, const QString& name, const QSize& size) {
    return testsupport::writeFilledPicture(dir.filePath(name), size, Qt::darkGreen);
}

// Deleting a null pointer does nothing in C++, so this also serves tests whose windows have
// already gone.
void closeAll() {
    delete frmRecipeImageFullSize::Loaded();
    delete frmRecipieQuickView::Loaded();
}

}  // namespace

// Qt Test runs a slot once per row of the function with the same name plus _data, and calls
// cleanup after each run, so no row inherits a window from the one before.
class TestFrmRecipeImageFullSize : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { closeAll(); }

    // A picture no wider than the window is centred in it; a wider one widens the window.
    // The strip sits right below the picture and the window ends one strip height below it.
    void placesPicture_data() {
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<int>("left");
        QTest::addColumn<int>("width");
        // The left margin is half of what the picture leaves free: (420 - 200) / 2 = 110.
        QTest::newRow("narrower") << QSize(200, 100) << 110 << 420;
        // An odd remainder is cut, not rounded up: (420 - 101) / 2 = 159.5 gives 159.
        QTest::newRow("odd margin") << QSize(101, 50) << 159 << 420;
        QTest::newRow("as wide") << QSize(420, 300) << 0 << 420;
        QTest::newRow("wider") << QSize(640, 480) << 0 << 640;
        // The smallest width that must widen the window, one pixel past the 420 boundary tested
        // above.
        QTest::newRow("one pixel wider") << QSize(421, 10) << 0 << 421;
    }
    void placesPicture() {
        QFETCH(QSize, picture);
        QFETCH(int, left);
        QFETCH(int, width);
        TestEnv env;
        BrowseHost host;
        QTemporaryDir dir;
        const QString path = writePicture(QDir(dir.path()), "dish.png", picture);
        QVERIFY(!path.isEmpty());
        frmRecipeImageFullSize::DisplayRecipeImage("Mom's Soup", path);
        frmRecipeImageFullSize* window = frmRecipeImageFullSize::Loaded();
        QVERIFY(window && window->isVisible());
        QCOMPARE(window->windowTitle(), QStringLiteral("Recipe Image - Mom's Soup"));
        QCOMPARE(window->RecipeTitle, QStringLiteral("Mom's Soup"));
        // Comparing the whole rectangle also proves that the picture is shown unscaled and starts
        // at the top edge.
        QCOMPARE(window->imgRecipeImage->geometry(), QRect(QPoint(left, 0), picture));
        QCOMPARE(window->width(), width);
        QCOMPARE(window->picButton->geometry().top(), picture.height());
        QCOMPARE(window->picButton->width(), width);
        QCOMPARE(window->height(), picture.height() + 2 * window->picButton->height());
        // QRect::right() is left + width - 1, so staying below the width means the button's last
        // pixel column is still inside the window.
        QVERIFY(window->cmdClose->geometry().right() < width);
        QCOMPARE(window->parentWidget(), &host.widget);
    }

    // A file that is missing, empty or not a picture shows our own background picture.
    void unreadableShowsBackground_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("create");
        QTest::newRow("missing") << QByteArray() << false;
        QTest::newRow("empty") << QByteArray() << true;
        QTest::newRow("text") << QByteArray("not a picture at all\r\n") << true;
        // The length is given because the bytes contain a zero; without it the array would end
        // there and hold 4 bytes instead of 10.
        QTest::newRow("cut jpeg") << QByteArray("\xFF\xD8\xFF\xE0\x00\x10JFIF", 10) << true;
    }
    void unreadableShowsBackground() {
        QFETCH(QByteArray, content);
        QFETCH(bool, create);
        TestEnv env;
        BrowseHost host;
        QTemporaryDir dir;
        const QString path = dir.filePath("soup.jpg");
        // The file object lives in this block only, so its destructor has flushed and closed the
        // file before the window reads it.
        if (create) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(content);
        }
        const QPixmap background = frmRecipeImageFullSize::BackgroundPicture();
        QVERIFY(!background.isNull());
        frmRecipeImageFullSize::DisplayRecipeImage("Soup", path);
        frmRecipeImageFullSize* window = frmRecipeImageFullSize::Loaded();
        QVERIFY(window);
        QCOMPARE(window->imgRecipeImage->pixmap().toImage(), background.toImage());
        QCOMPARE(window->imgRecipeImage->size(), background.size());
        QCOMPARE(window->windowTitle(), QStringLiteral("Recipe Image - Soup"));
    }

    // A later call reuses the open window and shapes it anew; View opens the recipe and
    // the picture stays open; Close closes and leaves FormClosing clear.
    void reuseViewAndClose() {
        TestEnv env;
        BrowseHost host;
        fixture::Recipe soup{QStringLiteral("Mom's Soup")};
        soup.instructions = QStringLiteral("Simmer gently.");
        fixture::addRecipe(soup);
        fixture::addRecipe(fixture::Recipe{QStringLiteral("Bread")});
        QTemporaryDir dir;
        const QString wide = writePicture(QDir(dir.path()), "wide.png", QSize(700, 200));
        const QString small = writePicture(QDir(dir.path()), "small.png", QSize(100, 100));
        // The path is stored in the recipe as well, since the view opened later takes its picture
        // from the record. The doubled apostrophe is SQL quoting for Mom's Soup.
        env.exec("UPDATE Recipie SET ImageFile = '" + wide + "' WHERE Title = 'Mom''s Soup'");

        // The small picture comes first so that the second call has something to undo: a 420 wide
        // window with the picture at (420 - 100) / 2 = 160.
        frmRecipeImageFullSize::DisplayRecipeImage("Bread", small);
        // A QPointer turns null when the window is destroyed, which the end of this test relies
        // on.
        QPointer<frmRecipeImageFullSize> first = frmRecipeImageFullSize::Loaded();
        frmRecipeImageFullSize::DisplayRecipeImage("Mom's Soup", wide);
        QCOMPARE(frmRecipeImageFullSize::Loaded(), first.data());
        QCOMPARE(first->width(), 700);
        QCOMPARE(first->imgRecipeImage->pos(), QPoint(0, 0));

        first->cmdShowRecipe->click();
        frmRecipieQuickView* view = frmRecipieQuickView::Loaded();
        QVERIFY(view && view->isVisible());
        QCOMPARE(view->windowTitle(), QStringLiteral("Mom's Soup"));
        QVERIFY(view->txtRecipie->toPlainText().contains("Simmer gently."));
        QCOMPARE(view->ImagePath(), wide);
        QVERIFY(first && first->isVisible());

        QTest::keyClick(first, Qt::Key_Escape);
        // Closing may destroy the window only once control is back in the event loop, so the loop
        // gets a turn before the pointer is checked.
        QTest::qWait(1);
        QVERIFY(first.isNull());
        QVERIFY(!modGlobals::FormClosing);
        QVERIFY(env.boxes().isEmpty());
    }
};

// The moc include that follows is needed because a Q_OBJECT class is declared in a .cpp file;
// without it the meta-object code would be missing at link time.
PANTROVA_TEST(TestFrmRecipeImageFullSize)
#include "tst_frmrecipeimagefullsize.moc"
