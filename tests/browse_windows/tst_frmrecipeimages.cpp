/*
 * Exercises the recipe image window both as a free-standing form and as the picker that hands a
 * path back to its caller. A test names a recipe in the combo box, queues answers for the file
 * dialog and the message boxes, then triggers toolbar keys or OK. Results are read from three
 * places: the window's own state, the recipe's ImageFile field and the files in the Images folder.
 * Queued answers are shared state, so they must be set before the click that uses them and are
 * cleared after each test.
 */
#include "browsehost.h"
#include "browse/frmRecipeImages.h"
#include "core/modGlobals.h"
#include "platform/files/filedialog.h"
#include "platform/data/programfolder.h"
#include "tests/support/filesizelimit.h"
#include "tests/support/recipefixture.h"
#include "tests/support/testenv.h"
#include "tests/support/testfiles.h"
#include "tests/support/testregistry.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>

namespace {

// Writes a small JPEG and returns its path. Tests that need two distinguishable files pass
// different colours, because the saved copy is later compared byte by byte.
QString picture(const QTemporaryDir& dir, const QString& name, QColor colour = Qt::red) {
    return testsupport::writeFilledPicture(dir.filePath(name), QSize(64, 48), colour, "JPG");
}

// Lists the keys in the fixed order of the loop, so expected lists must follow that order too. A
// new toolbar button stays unnoticed here until its key is added.
QStringList enabledButtons(frmRecipeImages* w) {
    QStringList keys;
    for (const char* key : {"Open", "Save", "Delete", "Scan", "Annotate", "Help", "ScanOptions"})
        if (w->Button(key)->isEnabled()) keys << key;
    return keys;
}

// The title holds a slash, which cannot stand in a file name and becomes an underscore in the
// copy, and an apostrophe, which is kept there and puts SQL quoting to the test.
const QString kTitle = QStringLiteral("Mom's Pie/Tart");

}  // namespace

class TestFrmRecipeImages : public QObject {
    Q_OBJECT
private slots:
    // Answers a test left unused are dropped so that the next test does not receive them. The
    // windows are gathered as QPointers before the first delete: should one window take another
    // with it, the second pointer is null and its delete does nothing.
    void cleanup() {
        FileDialogService::clearScript();
        QList<QPointer<QWidget>> windows;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<frmRecipeImages*>(w)) windows << w;
        for (const QPointer<QWidget>& w : windows) delete w.data();
    }

    void layoutOnLoad() {
        TestEnv env;
        BrowseHost host;
        fixture::addRecipe(fixture::Recipe{"Bread"});
        fixture::addRecipe(fixture::Recipe{"Apple Pie"});
        frmRecipeImages w;
        QCOMPARE(w.windowTitle(), QStringLiteral("Recipe Images"));
        QCOMPARE(w.cboRecipeName->currentText(), QStringLiteral("<Select Recipe>"));
        // Just the two recipes are items; the <Select Recipe> prompt is edit text and not an
        // entry. They were added as Bread, Apple Pie, so finding Apple Pie at index 0 shows that
        // the list is sorted.
        QCOMPARE(w.cboRecipeName->count(), 2);
        QCOMPARE(w.cboRecipeName->itemText(0), QStringLiteral("Apple Pie"));
        QStringList tips;
        for (QAction* a : w.tbImage->actions()) tips << a->toolTip();
        // Each tip ends with the button's key; Scan, which has no tip, is named by its key.
        QCOMPARE(tips, (QStringList{"Click to open an image (Ctrl+O)", "Save The Image/Recipe (Ctrl+S)",
                                    "Clear the Image (Del)", "Scan (Alt+S)", "Annotate the Image (Alt+A)",
                                    "Help for Image Scanning (F1)", "Display Scanner Options (Alt+T)"}));
        // With no recipe chosen and no picture loaded there is nothing to save, clear or annotate,
        // so these two remain.
        QCOMPARE(enabledButtons(&w), (QStringList{"Open", "Help"}));
        QVERIFY(w.ShowsBackground());
        QVERIFY(!w.RecipeChanged);
    }

    // Leaving the box: a recipe enables the toolbar and previews its picture when it has one.
    void validate_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("toolbar");
        QTest::addColumn<bool>("background");
        QTest::newRow("with picture") << "Apple Pie" << true << false;
        QTest::newRow("no picture") << "Bread" << true << true;
        // A missing or unreadable picture file does not lock the recipe: the toolbar is enabled
        // just as for a recipe with no picture, and the background shows.
        QTest::newRow("file gone") << "Cake" << true << true;
        QTest::newRow("file no picture") << "Dumplings" << true << true;
        // Apple is the beginning of Apple Pie, so this row fails if the lookup accepts a partial
        // title.
        QTest::newRow("no such recipe") << "Apple" << false << true;
        // No recipe has this title; the row makes sure the apostrophe breaks neither the lookup
        // nor raises a message box.
        QTest::newRow("apostrophe") << "Mom's" << false << true;
        QTest::newRow("empty") << "" << false << true;
    }
    void validate() {
        QFETCH(QString, typed);
        QFETCH(bool, toolbar);
        QFETCH(bool, background);
        TestEnv env;
        BrowseHost host;
        QTemporaryDir dir;
        QFile junk(dir.filePath("junk.jpg"));
        QVERIFY(junk.open(QIODevice::WriteOnly));
        junk.write("text");
        junk.close();
        // The four recipes match the first four rows: a real picture, an empty field, a path that
        // was not written, and a file that holds plain text.
        const QList<QPair<QString, QString>> recipes{{"Apple Pie", picture(dir, "pie.jpg")},
                                                     {"Bread", ""},
                                                     {"Cake", dir.filePath("gone.jpg")},
                                                     {"Dumplings", dir.filePath("junk.jpg")}};
        for (const auto& r : recipes) {
            fixture::addRecipe(fixture::Recipe{r.first});
            // Title and path are bound as parameters, so quotes or separators in the temporary
            // path need no escaping.
            env.cn().Execute(ado::Write::Import, "UPDATE Recipie SET ImageFile = ? WHERE Title = ?", {r.second, r.first});
        }
        frmRecipeImages w;
        // The completion is switched off here: the exact text typed is what is checked.
        w.cboRecipeName->blockSignals(true);
        w.cboRecipeName->setEditText(typed);
        w.cboRecipeName->blockSignals(false);
        // Called directly in place of moving the focus away, so the result does not depend on the
        // test window being active.
        w.cboRecipeName_Validate();
        QCOMPARE(w.tbImage->isEnabled(), toolbar);
        QCOMPARE(w.ShowsBackground(), background);
        QVERIFY(env.boxes().isEmpty());
    }

    // Open then Save: a copy under a safe name in Images, recorded in the recipe; the window
    // is ready for the next recipe. A second Save asks, and No changes nothing.
    void openSaveAndOverwrite() {
        TestEnv env;
        BrowseHost host;
        // Save does not create this folder itself, as missingImagesFolder shows, so it has to
        // exist beforehand.
        QVERIFY(QDir(ProgramFolder()).mkpath("Images"));
        fixture::addRecipe(fixture::Recipe{kTitle});
        QTemporaryDir dir;
        const QString first = picture(dir, "first.jpg", Qt::red);
        const QString second = picture(dir, "second.jpg", Qt::blue);
        // The slash of the title Mom's Pie/Tart turns into an underscore, giving Mom's
        // Pie_Tart.jpg.
        const QString copy = ProgramFolder() + "/Images/Mom's Pie_Tart.jpg";
        frmRecipeImages w;
        w.cboRecipeName->setEditText(kTitle);
        w.cboRecipeName_Validate();
        FileDialogService::scriptAnswers({first});
        w.tbImage_ButtonClick("Open");
        // A loaded picture adds Save, Delete and Annotate to the two buttons enabled at the start.
        QCOMPARE(enabledButtons(&w), (QStringList{"Open", "Save", "Delete", "Annotate", "Help"}));
        QVERIFY(!w.ShowsBackground());
        QCOMPARE(FileDialogService::log().last().title, QStringLiteral("Select Recipe Image"));
        w.tbImage_ButtonClick("Save");
        // Equal bytes mean that the chosen file was copied as it is, not decoded and compressed
        // again.
        QCOMPARE(testsupport::readFile(copy), testsupport::readFile(first));
        QCOMPARE(fixture::recipeField(kTitle, "ImageFile").toString(), copy);
        QCOMPARE(w.SavedImageFile, copy);
        // A successful save resets the window, so the title must be entered again before the next
        // round.
        QVERIFY(w.ShowsBackground());
        QCOMPARE(w.cboRecipeName->currentText(), QStringLiteral("<Select Recipe>"));
        QVERIFY(env.boxes().isEmpty());

        w.cboRecipeName->setEditText(kTitle);
        FileDialogService::scriptAnswers({second});
        w.tbImage_ButtonClick("Open");
        // The answer has to be queued before the click, because the question is asked while Save
        // is still running.
        env.answer({vbNo});
        w.tbImage_ButtonClick("Save");
        QCOMPARE(env.boxes().size(), 1);
        QCOMPARE(env.boxes().first().title, QStringLiteral("Over-write"));
        QCOMPARE(env.boxes().first().text,
                 "The file, " + copy + ", already exists. Do you want ot overwrite it?");
        // The second picture is blue and the first red, so an overwrite despite the No would
        // change these bytes.
        QCOMPARE(testsupport::readFile(copy), testsupport::readFile(first));
        // Hidden files are counted too, so a temporary file left behind by the refused save would
        // raise the number above 1.
        QCOMPARE(QDir(ProgramFolder() + "/Images").entryList(QDir::Files | QDir::Hidden).size(), 1);
    }

    // A picture the disk cannot take keeps the older copy and the recipe's picture, and tells.
    void saveOnFullDisk_data() { addFullDiskRows(200); }
    // Runs once per room value, the limit put on file size during Save. A copy already exists, so
    // the test can tell whether a failed write harms it.
    void saveOnFullDisk() {
        QFETCH(int, room);
        TestEnv env;
        BrowseHost host;
        fixture::addRecipe(fixture::Recipe{kTitle});
        QTemporaryDir dir;
        const QString copy = ProgramFolder() + "/Images/Mom's Pie_Tart.jpg";
        // Puts the older picture at the very path Save will use and can later report whether it
        // changed; an empty damage text means it is intact.
        const OlderFile older(copy, "an older picture");
        frmRecipeImages w;
        w.cboRecipeName->setEditText(kTitle);
        w.cboRecipeName_Validate();
        FileDialogService::scriptAnswers({picture(dir, "new.jpg", Qt::blue)});
        w.tbImage_ButtonClick("Open");
        // Yes to the overwrite question is needed to get as far as the write that fails.
        env.answer({vbYes});
        {
            // The block keeps the limit to the Save alone: the new picture was written before it,
            // and the checks afterwards run without it.
            FileSizeLimit disk(room);
            w.tbImage_ButtonClick("Save");
        }
        QVERIFY2(older.damage().isEmpty(), qPrintable(older.damage()));
        // The field was empty before and must stay so; recording the path despite the failed copy
        // would link the recipe to the older picture.
        QCOMPARE(fixture::recipeField(kTitle, "ImageFile").toString(), QString());
        QCOMPARE(env.boxes().size(), 2);  // the overwrite question, then the failure
        QCOMPARE(env.boxes().last().title, QStringLiteral("Error"));
        QVERIFY(env.boxes().last().text.endsWith("(Occurred in RecipeImages.tbImage_ButtonClick)"));
    }

    // Delete clears only the preview; a cancelled or unreadable choice changes nothing.
    void deleteAndBadChoices() {
        TestEnv env;
        BrowseHost host;
        QTemporaryDir dir;
        const QString earlier = picture(dir, "earlier.jpg");
        fixture::addRecipe(fixture::Recipe{"Bread"});
        env.cn().Execute(ado::Write::Import, "UPDATE Recipie SET ImageFile = ? WHERE Title = 'Bread'", {earlier});
        QFile junk(dir.filePath("junk.jpg"));
        QVERIFY(junk.open(QIODevice::WriteOnly));
        junk.write("no picture");
        junk.close();
        frmRecipeImages w;
        w.cboRecipeName->setEditText("Bread");
        w.cboRecipeName_Validate();
        // The three answers are used up in order by the three Open clicks below: a good picture,
        // an empty string for a cancelled dialog, and a file that is not an image.
        FileDialogService::scriptAnswers({picture(dir, "new.jpg"), "", junk.fileName()});
        w.tbImage_ButtonClick("Open");
        w.tbImage_ButtonClick("Delete");
        QVERIFY(w.ShowsBackground());
        QVERIFY(w.SavedImageFile.isEmpty());
        QCOMPARE(enabledButtons(&w), (QStringList{"Open", "Help"}));
        // The recipe keeps its stored picture although the window shows the background, and the
        // file itself is still on disk.
        QCOMPARE(fixture::recipeField("Bread", "ImageFile").toString(), earlier);
        QVERIFY(QFile::exists(earlier));
        w.tbImage_ButtonClick("Open");  // cancelled
        w.tbImage_ButtonClick("Open");  // no picture
        QCOMPARE(enabledButtons(&w), (QStringList{"Open", "Help"}));
        QVERIFY(w.ShowsBackground());
        QVERIFY(env.boxes().isEmpty());
    }

    // Without the Images folder the copy fails with the report and nothing changes.
    void missingImagesFolder() {
        TestEnv env;
        BrowseHost host;
        // Guards the premise of the test: if the environment ever supplied the folder, the save
        // would succeed and the checks below would mean nothing.
        QVERIFY(!QFileInfo::exists(ProgramFolder() + "/Images"));
        fixture::addRecipe(fixture::Recipe{"Bread"});
        QTemporaryDir dir;
        frmRecipeImages w;
        w.cboRecipeName->setEditText("Bread");
        FileDialogService::scriptAnswers({picture(dir, "bread.jpg")});
        w.tbImage_ButtonClick("Open");
        w.tbImage_ButtonClick("Save");
        QCOMPARE(env.boxes().size(), 1);
        QCOMPARE(env.boxes().first().title, QStringLiteral("Error"));
        QVERIFY(env.boxes().first().text.endsWith("(Occurred in RecipeImages.tbImage_ButtonClick)"));
        QCOMPARE(fixture::recipeField("Bread", "ImageFile").toString(), QString());
        QVERIFY(!QFileInfo::exists(ProgramFolder() + "/Images"));
        // The title stays in the box after a failure, whereas a successful save puts the <Select
        // Recipe> prompt back.
        QCOMPARE(w.cboRecipeName->currentText(), QStringLiteral("Bread"));
    }

    // OK with nothing changed asks first; Yes stays, No closes; after a change it closes at once.
    void okQuestion_data() {
        QTest::addColumn<bool>("change");
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("questions");
        QTest::addColumn<bool>("open");
        QTest::newRow("unchanged, yes") << false << int(vbYes) << 1 << true;
        QTest::newRow("unchanged, no") << false << int(vbNo) << 1 << false;
        // The queued Yes is not used here, since no question is expected; had it been asked, the
        // count of 0 would fail.
        QTest::newRow("changed") << true << int(vbYes) << 0 << false;
    }
    void okQuestion() {
        QFETCH(bool, change);
        QFETCH(int, answer);
        QFETCH(int, questions);
        QFETCH(bool, open);
        TestEnv env;
        BrowseHost host;
        // Created on the heap and watched through a QPointer because closing may destroy it; if it
        // stays open, cleanup deletes it.
        QPointer<frmRecipeImages> w = new frmRecipeImages;
        w->show();
        // Typing into the name box alone, with no picture chosen, already counts as a change.
        if (change) w->cboRecipeName->setEditText("B");
        env.answer({answer});
        w->cmdOK->click();
        QTest::qWait(1);
        QCOMPARE(int(env.boxes().size()), questions);
        // The guard matters because first() must not be called on an empty list, which is what the
        // changed row leaves.
        if (questions) QCOMPARE(env.boxes().first().text, QStringLiteral("Do you want to save your changes?"));
        // Destroyed and merely hidden both count as closed; the null test comes first so that a
        // dead pointer is not used.
        QCOMPARE(!w.isNull() && w->isVisible(), open);
    }

    // The editor's picker: the box shows the title, disabled; OK hands back a copy in Images,
    // and closing without a picture hands back nothing.
    void picker_data() {
        QTest::addColumn<bool>("choose");
        QTest::newRow("chosen") << true;
        QTest::newRow("nothing chosen") << false;
    }
    void picker() {
        QFETCH(bool, choose);
        TestEnv env;
        BrowseHost host;
        QVERIFY(QDir(ProgramFolder()).mkpath("Images"));
        QTemporaryDir dir;
        const QString chosen = picture(dir, "chosen.jpg");
        if (choose) FileDialogService::scriptAnswers({chosen});
        QString boxText;
        // Starts as true so that the later check for a disabled box passes only if the callback
        // really read the window.
        bool boxEnabled = true;
        // GetImageFile does not return until its window is closed, so the user's part is queued
        // first. The zero timer fires inside that call's event loop, finds the visible window,
        // optionally chooses a picture and presses OK.
        QTimer::singleShot(0, [&] {
            for (QWidget* top : QApplication::topLevelWidgets())
                if (auto* w = qobject_cast<frmRecipeImages*>(top); w && w->isVisible()) {
                    boxText = w->cboRecipeName->currentText();
                    boxEnabled = w->cboRecipeName->isEnabled();
                    if (choose) w->tbImage_ButtonClick("Open");
                    w->cmdOK->click();
                    return;
                }
        });
        const QString result = frmRecipeImages::GetImageFile("../Pie");
        QCOMPARE(boxText, QStringLiteral("../Pie"));
        QVERIFY(!boxEnabled);
        // Both dots and the slash of ../Pie are replaced one for one, giving ___Pie, so a title
        // cannot lead the copy out of the Images folder.
        const QString copy = ProgramFolder() + "/Images/___Pie.jpg";
        QCOMPARE(result, choose ? copy : QString());
        // With nothing chosen, pressing OK must not leave a file behind either.
        QCOMPARE(QFileInfo::exists(copy), choose);
        QVERIFY(env.boxes().isEmpty());
    }
};

PANTROVA_TEST(TestFrmRecipeImages)
#include "tst_frmrecipeimages.moc"
