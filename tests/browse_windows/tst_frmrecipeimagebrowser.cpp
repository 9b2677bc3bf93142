/*
 * Tests the thumbnail browser for recipe pictures: its paging by twelve, the gaps for files it
 * can't show, and the page it remembers. Pictures are generated into a temporary folder and linked
 * to recipes by path, then the browser is opened through its static entry point and looked up
 * among the live widgets. The start of the page is the static FirstImage, shared by all openings,
 * so init sets it back to 0 before each test. Tests that reopen the browser let the event loop run
 * after closing it, so that the old window is really gone.
 */
#include "browsehost.h"
#include "browse/frmRecipeImageBrowser.h"
#include "browse/frmRecipeImageFullSize.h"
#include "tests/support/recipefixture.h"
#include "tests/support/testenv.h"
#include "tests/support/testregistry.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace {

// n recipes "Dish 01".. each with a small generated picture in dir.
void addPictures(TestEnv& env, const QDir& dir, int n) {
    // The title's number is padded to two digits so that title order is also number order: "Dish
    // 02" comes before "Dish 10". The file name is not padded.
    for (int i = 1; i <= n; ++i) {
        const QString title = QStringLiteral("Dish %1").arg(i, 2, 10, QLatin1Char('0'));
        const QString path = dir.filePath(QStringLiteral("dish%1.png").arg(i));
        QImage image(40, 30, QImage::Format_RGB32);
        // Steps the hue by 27 degrees and wraps at 360, so picture 14 gets hue 18. No hue repeats
        // within the first 40 pictures.
        image.fill(QColor::fromHsv((i * 27) % 360, 200, 200));
        // On failure QVERIFY returns from this helper only; the calling test runs on with fewer
        // pictures.
        QVERIFY(image.save(path));
        fixture::addRecipe(fixture::Recipe{title});
        env.cn().Execute(ado::Write::Import, QStringLiteral("UPDATE Recipie SET ImageFile = ? WHERE Title = ?"), {path, title});
    }
}

// DisplayImageWindow hands back no window, so it is searched for: first among the top-level
// windows, then among all widgets in case it is embedded in another one. Null means that no
// visible browser was found.
frmRecipeImageBrowser* openBrowser() {
    frmRecipeImageBrowser::DisplayImageWindow();
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* b = qobject_cast<frmRecipeImageBrowser*>(w); b && b->isVisible()) return b;
    for (QWidget* w : QApplication::allWidgets())
        if (auto* b = qobject_cast<frmRecipeImageBrowser*>(w); b && b->isVisible()) return b;
    return nullptr;
}

// isVisible() is also false for a thumbnail whose window is hidden, so the count is meaningful
// only while the browser is open.
int shown(frmRecipeImageBrowser* b) {
    int count = 0;
    for (QLabel* thumb : b->imgRecipe) count += thumb->isVisible() ? 1 : 0;
    return count;
}

}  // namespace

class TestFrmRecipeImageBrowser : public QObject {
    Q_OBJECT
private slots:
    void init() { frmRecipeImageBrowser::FirstImage = 0; }
    // Uses deleteLater because the loop walks a list of raw pointers, and deleting a window at
    // once would take its children in that list with it. The short wait lets the deferred deletes
    // run before the next test.
    void cleanup() {
        for (QWidget* w : QApplication::allWidgets())
            if (qobject_cast<frmRecipeImageBrowser*>(w) || qobject_cast<frmRecipeImageFullSize*>(w)) w->deleteLater();
        QTest::qWait(1);
    }

    void noPicturesNoWindow() {
        TestEnv env;
        BrowseHost host;
        fixture::addRecipe(fixture::Recipe{"Plain"});
        QVERIFY(!openBrowser());
        QCOMPARE(env.boxes().size(), 1);
        QCOMPARE(env.boxes().first().text, QStringLiteral("There have been no Images assigned to any Recipes."));
        QCOMPARE(env.boxes().first().title, QStringLiteral("Notice"));
    }

    // Pages of twelve: the buttons and the thumbnails shown, before and after Next.
    void pages_data() {
        QTest::addColumn<int>("pictures");
        QTest::addColumn<bool>("nextFirst");
        QTest::addColumn<int>("shownSecond");
        // The last column is what the second page shows: 13 pictures leave 1, while 24 and 25 both
        // fill it with 12. Rows whose Next button is off never get there and hold 0.
        QTest::newRow("one") << 1 << false << 0;
        QTest::newRow("twelve") << 12 << false << 0;
        QTest::newRow("thirteen") << 13 << true << 1;
        QTest::newRow("twenty-four") << 24 << true << 12;
        QTest::newRow("twenty-five") << 25 << true << 12;
    }
    void pages() {
        QFETCH(int, pictures);
        QFETCH(bool, nextFirst);
        QFETCH(int, shownSecond);
        TestEnv env;
        BrowseHost host;
        QTemporaryDir dir;
        addPictures(env, QDir(dir.path()), pictures);
        frmRecipeImageBrowser* b = openBrowser();
        QVERIFY(b);
        QCOMPARE(b->windowTitle(), QStringLiteral("Image Browser"));
        QCOMPARE(shown(b), qMin(pictures, 12));
        QVERIFY(!b->cmdPrevious->isEnabled());
        QCOMPARE(b->cmdNext->isEnabled(), nextFirst);
        QCOMPARE(b->imgRecipe[0]->toolTip(), QStringLiteral("Dish 01 - Click to View"));
        // With a single page there is nothing to turn to, so the rest applies only to 13 pictures
        // and more.
        if (!nextFirst) return;
        b->cmdNext->click();
        QCOMPARE(shown(b), shownSecond);
        QVERIFY(b->cmdPrevious->isEnabled());
        // Exactly 24 pictures end with the second page; a 25th is needed for Next to stay on.
        QCOMPARE(b->cmdNext->isEnabled(), pictures > 24);
        QCOMPARE(b->imgRecipe[0]->toolTip(), QStringLiteral("Dish 13 - Click to View"));
        b->cmdPrevious->click();
        QCOMPARE(frmRecipeImageBrowser::FirstImage, 0);
        QCOMPARE(shown(b), 12);
    }

    // A deleted file and a file that is no picture are hidden gaps; the rest show in place,
    // and a click on a shown thumbnail opens that recipe's picture.
    void missingAndUnreadableHidden() {
        TestEnv env;
        BrowseHost host;
        QTemporaryDir dir;
        addPictures(env, QDir(dir.path()), 5);
        // Only the files change; both recipes still name their paths, so the browser has to find
        // out on loading that they can't be shown.
        QVERIFY(QFile::remove(dir.filePath("dish2.png")));
        QFile junk(dir.filePath("dish4.png"));
        QVERIFY(junk.open(QIODevice::WriteOnly | QIODevice::Truncate));
        junk.write("no picture");
        junk.close();
        frmRecipeImageBrowser* b = openBrowser();
        QVERIFY(b);
        QList<bool> visible;
        for (int k = 0; k < 5; ++k) visible << b->imgRecipe[k]->isVisible();
        QCOMPARE(visible, (QList<bool>{true, false, true, false, true}));
        // Index 2 is still the third picture: a hidden neighbour does not move the later ones
        // forward, and the click below relies on that.
        QCOMPARE(b->ThumbnailFile(2), dir.filePath("dish3.png"));
        QVERIFY(env.boxes().isEmpty());

        QTest::mouseClick(b->imgRecipe[2], Qt::LeftButton);
        frmRecipeImageFullSize* full = frmRecipeImageFullSize::Loaded();
        QVERIFY(full && full->isVisible());
        QCOMPARE(full->RecipeTitle, QStringLiteral("Dish 03"));
    }

    // The page is kept for the next opening, and clamped to the last page once pictures went.
    void firstImageKeptAndClamped() {
        TestEnv env;
        BrowseHost host;
        QTemporaryDir dir;
        addPictures(env, QDir(dir.path()), 30);
        QPointer<frmRecipeImageBrowser> b = openBrowser();
        // Two steps of twelve lead from 0 to 24, the third page, which holds pictures 25 to 30.
        b->cmdNext->click();
        b->cmdNext->click();
        QCOMPARE(frmRecipeImageBrowser::FirstImage, 24);
        b->cmdClose->click();
        QTest::qWait(1);
        // Closing destroys the window and does not just hide it, so the next opening builds a new
        // one and can know the page only from FirstImage.
        QVERIFY(b.isNull());

        b = openBrowser();
        QCOMPARE(frmRecipeImageBrowser::FirstImage, 24);
        QCOMPARE(b->imgRecipe[0]->toolTip(), QStringLiteral("Dish 25 - Click to View"));
        b->cmdClose->click();
        QTest::qWait(1);

        // Takes the pictures from Dish 21 to Dish 30 and leaves 20. The kept start of 24 is now
        // past the end, so it falls back to 12, where the last page begins, and 20 - 12 = 8
        // thumbnails show.
        env.exec("UPDATE Recipie SET ImageFile = '' WHERE Title > 'Dish 20'");
        b = openBrowser();
        QCOMPARE(frmRecipeImageBrowser::FirstImage, 12);
        QCOMPARE(shown(b), 8);
        QVERIFY(b->cmdPrevious->isEnabled());
        QVERIFY(!b->cmdNext->isEnabled());
    }
};

PANTROVA_TEST(TestFrmRecipeImageBrowser)
#include "tst_frmrecipeimagebrowser.moc"
