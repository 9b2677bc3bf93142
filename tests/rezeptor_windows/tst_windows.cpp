/*
 * Operates the import windows by clicking their controls in code and checks what ends up in the
 * windows, the database and the main window's tree. The library is linked in, so CInteractive is
 * created directly and the static hooks of ImportWindows and frmRecipeImportOptions can be set
 * from here. A modal hook receives a dialog and acts as its user, a file chooser supplies the
 * path, and TestEnv records and answers message boxes. These have to be in place before the click
 * or call that needs them. The hooks outlive a single test, so cleanup removes them.
 */
#include "core/modGlobals.h"
#include "platform/views/keyedtree.h"
#include "platform/data/settingsstore.h"
#include "platform/views/keyedlist.h"
#include "recipes/frmAllCookBooks.h"
#include "recipes/modRecipeTree.h"
#include "rezeptor/CInteractive.h"
#include "rezeptor/ImportWindows.h"
#include "rezeptor/frmRecipeImportErrors.h"
#include "rezeptor/frmRecipeImportOptions.h"
#include "rezeptor/frmRecipeImportProgress.h"
#include "shell/frmMain.h"
#include "tests/support/accesskeys.h"
#include "tests/support/recipefiles.h"
#include "tests/support/recipefixture.h"
#include "tests/support/testenv.h"
#include "tests/support/testpaths.h"
#include "tests/support/testregistry.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>
#include <QTest>
#include <QTreeWidget>

// Declared by hand so that the linked library's own count can be asked directly: 1 while an object
// or an open dialog still needs the library, 0 once it may go.
extern "C" int DllCanUnloadNow();

using mm::ing;

namespace {
// Needs a live TestEnv, whose folder it stores as InstallDir, so it comes right after the
// environment is made. Only progressWindow and problemListHeadedAndWhole do without it.
void useFolder(const TestEnv& env) {
    SettingsStore::setValue(QStringLiteral("Settings"), QStringLiteral("InstallDir"), env.folder());
}
// Counts the whole table, so recipes a test stored beforehand are included: one old loaf and ten
// imported rolls make 11.
int recipes() { return fixture::count(QStringLiteral("SELECT COUNT(*) FROM Recipie")); }

// A file of three recipes, one of them (the second) already in the database when asked.
QString threeRecipes(const TestEnv& env) {
    // Writes the file and leaves the database alone. The order matters to the callers: the preview
    // lists the recipes as they stand in the file, so row 1 is Beef Stew.
    return mm::write(env.folder(), QStringLiteral("three.mmf"),
                     mm::recipe(QStringLiteral("Apple Pie"), {ing("6", "", "Apples")}) +
                         mm::recipe(QStringLiteral("Beef Stew"), {ing("1", "lb", "Beef")}) +
                         mm::recipe(QStringLiteral("Corn Bread"), {ing("2", "c", "Cornmeal")}));
}

// A dialog with a format, a cookbook and the file chosen.
struct Ready {
    // The steps follow the dialog's own enabling rules. A click on a disabled button does nothing,
    // so the format and the cookbook must be set before cmdGetFile is clicked. The chooser has to
    // be set before that click too, and it holds its own copy of the path. With a path that does
    // not exist, the constructor already leaves a message box in the TestEnv.
    Ready(const QString& path, const QString& cookbook = QStringLiteral("Winter")) {
        frmRecipeImportOptions::setFileChooser([path](const QString&, const QString&) { return path; });
        // Setting the index from code does not send activated, the signal a user's choice sends,
        // so it is emitted by hand.
        emit dlg.cboFileFormat->activated(0);
        dlg.cboFileFormat->setCurrentIndex(0);
        dlg.cboExportCookbook->setEditText(cookbook);
        dlg.cmdGetFile->click();
    }
    // The chooser is static and would otherwise serve the next dialog as well. This also removes
    // one that a test put in place of the constructor's.
    ~Ready() { frmRecipeImportOptions::setFileChooser({}); }
    frmRecipeImportOptions dlg;
};
// Changing the check state sends the list's itemChanged signal just as a mouse click would, so the
// buttons that depend on checked rows follow. The row must exist, as topLevelItem gives null past
// the end.
void check(QTreeWidget* list, int row) { list->topLevelItem(row)->setCheckState(0, Qt::Checked); }
}  // namespace

class TestImportWindows : public QObject {
    Q_OBJECT
private slots:
    // QTest calls this after each test function and each data row, also when a failed check has
    // returned early. The hooks hold references to locals of the test that set them, so one left
    // behind would reach into a finished function.
    void cleanup() {
        ImportWindows::setModalHook({});
        frmRecipeImportOptions::setFileChooser({});
        modGlobals::CurrentCookbook.clear();
    }

    // No two controls of a window share an access key: the import dialog as it opens and with
    // its preview, the progress window and the problem list.
    void accessKeys() {
        TestEnv env;
        useFolder(env);
        Ready r(threeRecipes(env));
        r.dlg.show();
        QStringList found = testsupport::accessKeyClashes(&r.dlg);
        r.dlg.cmdPreviewImport->click();
        // Without this, a preview that failed to open would make the second search a mere repeat
        // of the first.
        QVERIFY(r.dlg.lvPreview->isVisible());
        found << testsupport::accessKeyClashes(&r.dlg);
        frmRecipeImportProgress progress;
        progress.show();
        found << testsupport::accessKeyClashes(&progress);
        frmRecipeImportErrors problems;
        ImportProblem p;
        p.title = QStringLiteral("Apple Pie");
        p.code = ImportProblemCode::Stopped;
        p.detail = QStringLiteral("the disk is full");
        problems.AddProblems({p});
        problems.show();
        found << testsupport::accessKeyClashes(&problems);
        // Clashes from the four states are gathered in one list, so a single failure names them
        // together.
        QVERIFY2(found.isEmpty(), qPrintable(found.join('\n')));
    }

    void enabling() {
        TestEnv env;
        useFolder(env);
        frmRecipeImportOptions dlg;
        QCOMPARE(dlg.windowTitle(), QStringLiteral("Import Options"));
        // The text is compared exactly as the dialog spells it. The same text counts as no
        // cookbook when the import starts, as the placeholder row of cookbookRefusedOrTrimmed
        // shows.
        QCOMPARE(dlg.cboExportCookbook->currentText(), QStringLiteral("<Enter of Select>"));
        QVERIFY(dlg.cboExportCookbook->findText(QStringLiteral("General")) >= 0);  // the database's cookbooks
        QVERIFY(!dlg.cmdGetFile->isEnabled());
        QVERIFY(!dlg.cmdPreviewImport->isEnabled() && !dlg.cmdBeginImport->isEnabled() && !dlg.chkFavorites->isEnabled());
        QCOMPARE(dlg.height(), frmRecipeImportOptions::LoadedHeight);
        dlg.cboExportCookbook->setEditText(QStringLiteral("Winter"));
        QVERIFY(!dlg.cmdGetFile->isEnabled());  // no format yet
        // The index is set first and the signal sent after it, the order in which a user's choice
        // arrives. From then on the file button is usable, since both a format and a cookbook are
        // there.
        dlg.cboFileFormat->setCurrentIndex(0);
        emit dlg.cboFileFormat->activated(0);
        QVERIFY(dlg.cmdGetFile->isEnabled());
        dlg.cboExportCookbook->setEditText(QString());
        QVERIFY(dlg.cmdGetFile->isEnabled());  // stays: the import itself refuses an empty cookbook
        QCOMPARE(DllCanUnloadNow(), 1);        // an open dialog keeps the library
    }

    void choosingTheFile() {
        TestEnv env;
        useFolder(env);
        const QString missing = env.folder() + QStringLiteral("/Recipes/none.mmf");
        // The constructor clicks the file button itself, so the message about the missing file has
        // been recorded by the time the next line counts the boxes.
        Ready r(missing);
        QCOMPARE(env.boxes().size(), 1);
        QCOMPARE(env.boxes().first().text, missing + QStringLiteral(" does not exist, please select again"));
        QCOMPARE(env.boxes().first().title, QStringLiteral("File not Found"));
        QCOMPARE(env.boxes().first().icon(), int(vbInformation));
        QVERIFY(r.dlg.txtImportFile->text().isEmpty());
        const QString path = threeRecipes(env);
        // The chooser hands out the path only if the dialog passes the Meal-Master filter and
        // title. Any other request gets an empty answer, and the file name checked below would be
        // missing.
        frmRecipeImportOptions::setFileChooser([path](const QString& filter, const QString& title) {
            return filter.contains(QLatin1String("*.mmf")) && title == QLatin1String("Select Meal-Master Recipe File") ? path
                                                                                                                      : QString();
        });
        r.dlg.cmdGetFile->click();
        // The box shows just the file name; the full path is kept for the tool tip.
        QCOMPARE(r.dlg.txtImportFile->text(), QStringLiteral("three.mmf"));
        QCOMPARE(r.dlg.txtImportFile->toolTip(), path);
        QVERIFY(r.dlg.cmdBeginImport->isEnabled() && r.dlg.cmdPreviewImport->isEnabled() && r.dlg.chkFavorites->isEnabled());
        // Another format empties the file box.
        r.dlg.cboFileFormat->setCurrentIndex(1);
        emit r.dlg.cboFileFormat->activated(1);
        QVERIFY(r.dlg.txtImportFile->text().isEmpty());
        // The remembered path has to go together with the visible name, or an import in the new
        // format could still read the file chosen for the old one.
        QVERIFY(r.dlg.chosenPath().isEmpty());
    }

    void previewCountsAndChecks() {
        TestEnv env;
        useFolder(env);
        Ready r(threeRecipes(env));
        r.dlg.show();
        QVERIFY(r.dlg.grab().save(testsupport::keptFolder() + QStringLiteral("/i30_dialog_before.png")));
        r.dlg.cmdPreviewImport->click();
        QCOMPARE(r.dlg.lvPreview->topLevelItemCount(), 3);
        QCOMPARE(r.dlg.lblRecipeList->text(), QStringLiteral(" Recipe List [3 Recipes]"));
        QCOMPARE(r.dlg.height(), frmRecipeImportOptions::PreviewHeight);
        // Choosing the file had enabled Import, which then meant the whole file. With a preview
        // open and nothing checked, it is disabled again until a row is checked.
        QVERIFY(!r.dlg.cmdBeginImport->isEnabled());
        QVERIFY(r.dlg.cmdSelectAll->isEnabled());
        check(r.dlg.lvPreview, 1);
        QVERIFY(r.dlg.cmdBeginImport->isEnabled());
        QVERIFY(r.dlg.grab().save(testsupport::keptFolder() + QStringLiteral("/i30_dialog_after.png")));
        // Unchecking the last checked row must disable Import again: the button follows the
        // present number of checks, not the fact that one was made.
        r.dlg.lvPreview->topLevelItem(1)->setCheckState(0, Qt::Unchecked);
        QVERIFY(!r.dlg.cmdBeginImport->isEnabled());
        r.dlg.cmdSelectAll->click();
        QVERIFY(r.dlg.cmdBeginImport->isEnabled() && r.dlg.cmdDeSelectAll->isEnabled());
        // Clearing the checks also disables the clearing button itself, as there is nothing left
        // for it to do.
        r.dlg.cmdDeSelectAll->click();
        QVERIFY(!r.dlg.cmdBeginImport->isEnabled() && !r.dlg.cmdDeSelectAll->isEnabled());
        // A second preview adds the titles again.
        r.dlg.cmdPreviewImport->click();
        QCOMPARE(r.dlg.lvPreview->topLevelItemCount(), 6);
        QCOMPARE(r.dlg.lblRecipeList->text(), QStringLiteral(" Recipe List [6 Recipes]"));
        // Sorting by the title: the first click descending.
        r.dlg.lvPreview->header()->sectionClicked(0);
        // The six rows stood as Apple Pie, Beef Stew, Corn Bread and the same again. Sorted
        // downwards, one of the two Corn Breads comes first. The direction is kept as text in the
        // header item's user data, which is where the next check reads it.
        QCOMPARE(r.dlg.lvPreview->topLevelItem(0)->text(0), QStringLiteral("Corn Bread"));
        QCOMPARE(r.dlg.lvPreview->headerItem()->data(0, Qt::UserRole).toString(), QStringLiteral("Dsc"));
    }

    void startImportAnswers_data() {
        QTest::addColumn<int>("answer");
        QTest::addColumn<QStringList>("imported");
        // Row 1 is checked before the question is asked, so Yes must store Beef Stew alone, while
        // No passes over the check and stores the three.
        QTest::newRow("Yes: the checked ones") << int(vbYes) << QStringList{"Beef Stew"};
        QTest::newRow("No: all") << int(vbNo) << QStringList{"Apple Pie", "Beef Stew", "Corn Bread"};
        QTest::newRow("Cancel: none") << int(vbCancel) << QStringList{};
    }
    void startImportAnswers() {
        QFETCH(int, answer);
        QFETCH(QStringList, imported);
        TestEnv env;
        useFolder(env);
        Ready r(threeRecipes(env));
        r.dlg.show();
        r.dlg.cmdPreviewImport->click();
        check(r.dlg.lvPreview, 1);
        // Emptied here so that first() below is the question asked by Import and not something
        // from the setup.
        env.clearBoxes();
        // The answer has to be waiting before the click, because the question is put and answered
        // while click() is still running.
        env.answer({answer});
        r.dlg.cmdBeginImport->click();
        QCOMPARE(env.boxes().first().title, QStringLiteral("Start Import"));
        QCOMPARE(env.boxes().first().buttons(), int(vbYesNoCancel));
        // The second of Yes, No and Cancel is No, so pressing Enter imports the whole file.
        QCOMPARE(env.boxes().first().defaultButton(), int(vbDefaultButton2));
        QVERIFY(env.boxes().first().text.startsWith(
            QStringLiteral("Importing only certain Recipes from a file can add a significant amount of time")));
        QCOMPARE(recipes(), int(imported.size()));
        // The count alone would not show which recipes came in; a valid ID shows that a recipe of
        // this title was stored.
        for (const QString& t : imported) QVERIFY(fixture::recipeField(t, QStringLiteral("ID")).isValid());
        QCOMPARE(r.dlg.isVisible(), answer == vbCancel);  // an import hides the dialog
        if (answer == vbNo) {
            // The next Import asks nothing; all three now exist and are listed.
            int listed = 0;
            // The second import finds the three titles in the database and reports each as a
            // problem, so the dialog handed to the hook is the error list. Clicking Import on the
            // hidden options dialog still works, since click() asks whether a button is enabled,
            // not whether it is visible.
            ImportWindows::setModalHook([&](QDialog* d) {
                listed = qobject_cast<frmRecipeImportErrors*>(d)->lvImportErrors->topLevelItemCount();
            });
            env.clearBoxes();
            r.dlg.cmdBeginImport->click();
            QVERIFY(env.boxes().isEmpty());
            QCOMPARE(listed, 3);
        }
    }

    // The cookbook the recipes go to: trimmed; refused when blank; a new one refused past the
    // limit of every window that makes a cookbook; one the database holds already, an older
    // longer name among them, taken as it is.
    void cookbookRefusedOrTrimmed_data() {
        QTest::addColumn<QString>("cookbook");
        QTest::addColumn<QString>("held");  // a cookbook the database holds before
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("box");
        const QString none = QStringLiteral("Please enter or select the Cookbook that is to receive the Recipes.");
        // Exactly 30 characters, the longest new name allowed; the row with an "s" added has 31
        // and is refused.
        const QString thirty = QStringLiteral("Winter Soups and Stews of Lyon");
        // This name has 52 characters. It would be refused as a new cookbook, so its row passes
        // only if a name already held is exempt from the limit.
        const QString older = QStringLiteral("Winter Soups, Stews and Breads of Lyon and Its Hills");
        QTest::newRow("trimmed") << "  Winter  " << "" << "Winter" << "";
        QTest::newRow("blank") << "   " << "" << "" << none;
        QTest::newRow("placeholder") << "<Enter of Select>" << "" << "" << none;
        QTest::newRow("new, 30 characters") << thirty << "" << thirty << "";
        QTest::newRow("new, 31 characters") << thirty + QLatin1Char('s') << "" << ""
                                            << "Cookbook names can be up to 30 characters in length.";
        QTest::newRow("held, older and longer") << older << older << older << "";
    }
    void cookbookRefusedOrTrimmed() {
        QFETCH(QString, cookbook);
        QFETCH(QString, held);
        QFETCH(QString, stored);
        QFETCH(QString, box);
        TestEnv env;
        useFolder(env);
        // Written as an older program wrote it, past today's limit.
        if (!held.isEmpty()) env.exec(QStringLiteral("INSERT INTO CookBook (Name, Specialty) VALUES ('%1', 'None')").arg(held));
        // The held cookbook is in the database before the dialog is built. A plain name serves to
        // get the file chosen, and the one under test is typed afterwards, so it is the Import
        // button that has to judge it.
        Ready r(threeRecipes(env), QStringLiteral("Winter"));
        r.dlg.cboExportCookbook->setEditText(cookbook);
        // Set so that the count of stored recipes below, which asks for Favorite = 1, also shows
        // that the check box reached each of the three.
        r.dlg.chkFavorites->setChecked(true);
        env.clearBoxes();
        r.dlg.cmdBeginImport->click();
        QCOMPARE(env.boxes().size(), box.isEmpty() ? 0 : 1);
        if (!box.isEmpty()) {
            QCOMPARE(env.boxes().first().text, box);
            QCOMPARE(recipes(), 0);
            // A refused name must leave no trace, so neither recipes nor a cookbook row may exist.
            // The name is trimmed for the search because that is the form in which it would have
            // been stored.
            QCOMPARE(fixture::count(QStringLiteral("SELECT COUNT(*) FROM CookBook WHERE Name = ?"), {cookbook.trimmed()}), 0);
            return;
        }
        QCOMPARE(recipes(), 3);
        QCOMPARE(fixture::count(QStringLiteral("SELECT COUNT(*) FROM Recipie WHERE CookbookName = ? AND Favorite = 1"),
                                {stored}),
                 3);
        // One row in either case: a new cookbook has been created once, and one held before has
        // been used without adding a second.
        QCOMPARE(fixture::count(QStringLiteral("SELECT COUNT(*) FROM CookBook WHERE Name = ?"), {stored}), 1);
    }

    void progressWindow() {
        TestEnv env;
        // The sink is what an import reports to, so calling it directly steps the window without
        // any file or database.
        auto sink = ImportWindows::MakeSink();
        QVERIFY(sink);
        sink->ImportStarted(4);
        sink->RecipeStarted(2, QStringLiteral("50%"), QStringLiteral("Beef Stew"));
        frmRecipeImportProgress* progress = nullptr;
        // The sink gives no access to its window, so the window is looked up among the
        // application's top-level widgets.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* p = qobject_cast<frmRecipeImportProgress*>(w)) progress = p;
        QVERIFY(progress);
        QCOMPARE(progress->windowTitle(), QStringLiteral("Import Progress"));
        QCOMPARE(progress->windowModality(), Qt::ApplicationModal);
        QCOMPARE(progress->pbImports->maximum(), 4);
        // The second recipe of four puts the bar at 2 of 4. The percentage is passed in as
        // finished text and shown unchanged.
        QCOMPARE(progress->pbImports->value(), 2);
        QCOMPARE(progress->lblPercent->text(), QStringLiteral("50%"));
        QCOMPARE(progress->lblTitle->text(), QStringLiteral("Beef Stew"));
        QVERIFY(progress->grab().save(testsupport::keptFolder() + QStringLiteral("/i30_progress.png")));
        // The QPointer turns null when the window is destroyed. ImportFinished must have deleted
        // it by the time it returns, as the test runs no event loop that could carry out a later
        // deletion.
        QPointer<frmRecipeImportProgress> gone(progress);
        sink->ImportFinished();
        QVERIFY(!gone);
    }

    void errorList() {
        TestEnv env;
        useFolder(env);
        // Stored beforehand so that the first recipe of the file meets its own title.
        fixture::addRecipe({QStringLiteral("Beef Stew")});
        QStringList many;
        // Nineteen ingredients, X0 to X18, are one more than the 18 a recipe holds, hence "1
        // further line" in the expected message.
        for (int i = 0; i < 19; ++i) many << ing("1", "", QStringLiteral("X%1").arg(i));
        // Three recipes with three different outcomes: Beef Stew is refused as a duplicate, Big is
        // stored with a note, and Cut is written so that the file ends before it is complete.
        const QString path = mm::write(env.folder(), QStringLiteral("e.mmf"),
            mm::recipe(QStringLiteral("Beef Stew"), {ing("1", "lb", "Beef")}) + mm::recipe(QStringLiteral("Big"), many) +
                mm::recipe(QStringLiteral("Cut"), {ing("1", "", "A")}, QStringLiteral("X"), QStringLiteral("1"), QString()));
        const QString kMore = QStringLiteral(
            "This Recipe Contains more than 18 Ingredients: 1 further line was put in its directions after \"Further "
            "ingredients:\".");
        int shown = 0;
        // Runs inside ProcessFile with the list already filled. A failing check returns from the
        // lambda alone and the test goes on, which is why shown is counted and compared at the
        // end: it proves that the hook ran, and ran once.
        ImportWindows::setModalHook([&](QDialog* d) {
            auto* errors = qobject_cast<frmRecipeImportErrors*>(d);
            QVERIFY(errors);
            ++shown;
            QTreeWidget* list = errors->lvImportErrors;
            QCOMPARE(errors->windowTitle(), QStringLiteral("Import Errors"));
            QCOMPARE(list->headerItem()->text(0), QStringLiteral("Recipe"));
            QCOMPARE(list->headerItem()->text(1), QStringLiteral("Import Error"));
            QCOMPARE(list->topLevelItemCount(), 3);
            QCOMPARE(list->topLevelItem(0)->text(1), QStringLiteral("This Recipe Already Exists."));
            QCOMPARE(list->topLevelItem(1)->text(0), QStringLiteral("Big"));
            QCOMPARE(list->topLevelItem(1)->text(1), kMore);
            QCOMPARE(list->topLevelItem(2)->text(1),
                     QStringLiteral("The file ends before the recipe \"Cut\" is complete; not imported."));
            // The first column's user data holds the severity: Fatal where the recipe was not
            // stored, Notice where it was stored with something changed.
            QCOMPARE(list->topLevelItem(0)->data(0, Qt::UserRole).toString(), QStringLiteral("Fatal"));
            QCOMPARE(list->topLevelItem(1)->data(0, Qt::UserRole).toString(), QStringLiteral("Notice"));
            QCOMPARE(list->topLevelItem(2)->data(0, Qt::UserRole).toString(), QStringLiteral("Fatal"));
            errors->resize(640, 300);
            errors->show();
            QVERIFY(errors->grab().save(testsupport::keptFolder() + QStringLiteral("/i30_errors.png")));
            errors->cmdHelp->click();  // does nothing
            QVERIFY(errors->isVisible());
            // The first click on a heading sorts downwards. Of the messages, "This Recipe
            // Contains..." comes after "This Recipe Already..." and "The file ends...", so the
            // ingredient notice moves to the top. The second click turns the order round.
            list->header()->sectionClicked(1);
            QCOMPARE(list->headerItem()->data(1, Qt::UserRole).toString(), QStringLiteral("Dsc"));
            QCOMPARE(list->topLevelItem(0)->text(1), kMore);
            list->header()->sectionClicked(1);
            QCOMPARE(list->headerItem()->data(1, Qt::UserRole).toString(), QStringLiteral("Asc"));
            errors->cmdClose->click();
            QVERIFY(!errors->isVisible());
        });
        // A new CInteractive starts with one reference held by its creator; Release gives it up,
        // so the pointer must not be used or deleted after that.
        auto* import = new CInteractive;
        import->setRecipeFileFormat(1);
        import->setRecipeFilename(path);
        import->ProcessFile();
        import->Release();
        QCOMPARE(shown, 1);
    }

    // The list is headed by what it holds, and every message is shown whole at the size the
    // window opens with: it wraps inside its column, its row as high as the wrapped text.
    void problemListHeadedAndWhole_data() {
        QTest::addColumn<QList<int>>("codes");
        QTest::addColumn<QString>("heading");
        using namespace ImportProblemCode;
        // The codes in this row each mean a recipe left out, those in the next row a recipe stored
        // with a note. The heading depends on which of the two kinds occur, not on how many there
        // are.
        QTest::newRow("not imported") << QList<int>{AlreadyExists, NoServings, FileEnded} << " Recipes not Imported";
        QTest::newRow("imported with notes") << QList<int>{LineNotSplit, TooManyIngredients, TitleCut}
                                             << " Recipes Imported with Notes";
        QTest::newRow("both") << QList<int>{AlreadyExists, LineNotSplit} << " Recipes not Imported or Imported with Notes";
        // A stopped import counts as recipes not imported, so it adds no wording of its own to the
        // heading.
        QTest::newRow("stopped by a full disk") << QList<int>{AlreadyExists, Stopped} << " Recipes not Imported";
    }
    void problemListHeadedAndWhole() {
        QFETCH(QList<int>, codes);
        QFETCH(QString, heading);
        TestEnv env;
        QVector<ImportProblem> problems;
        for (const int code : codes) {
            ImportProblem p;
            // A long title competes with the message for the width of the window, which makes it
            // harder for the message column to show its text whole.
            p.title = QStringLiteral("Grandmother's Sunday Chicken Casserole with Dumplings");
            p.code = code;
            p.detail = code == ImportProblemCode::LineNotSplit
                           ? QStringLiteral("2 c all-purpose flour, sifted twice with the baking powder   1 ts salt")
                       : code == ImportProblemCode::Stopped ? QStringLiteral("the disk is full")
                                                            : QStringLiteral("3");
            problems << p;
        }
        frmRecipeImportErrors w;
        w.AddProblems(problems);
        w.show();
        // Column widths and row heights are measured below, and they are settled only once the
        // window has been laid out and shown.
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QCOMPARE(w.lblHeading->text(), heading);
        // True for the rows whose heading says that recipes were left out, including the mixed
        // one. The instructions must speak of problems in exactly those cases and not when the
        // recipes merely carry notes.
        const bool refused = heading.contains("not Imported");
        QCOMPARE(w.lblInstructions->text().startsWith(" There were problems importing"), refused);
        QTreeWidget* list = w.lvImportErrors;
        QCOMPARE(list->topLevelItemCount(), int(codes.size()));
        // The columns together must fit the visible width, so that no message runs off to the
        // right behind a scroll bar.
        QVERIFY(list->header()->length() <= list->viewport()->width());
        // Item views leave this much space at the left and at the right of a cell's text, so twice
        // the margin is taken off the column's width. A column of 400 with a margin of 3 leaves
        // 394 for the words.
        const int margin = list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1;
        for (int i = 0; i < list->topLevelItemCount(); ++i) {
            QTreeWidgetItem* item = list->topLevelItem(i);
            QVERIFY(!item->text(1).isEmpty());
            // Measures the height of the message when wrapped to the usable width. The rectangle
            // is made very tall so that its own height sets no limit to the result.
            const QRect needed = list->fontMetrics().boundingRect(
                QRect(0, 0, list->header()->sectionSize(1) - 2 * margin, 100000), Qt::TextWordWrap, item->text(1));
            QVERIFY2(list->visualItemRect(item).height() >= needed.height(),
                     qPrintable(QString("%1: row %2 high, the message needs %3 in a column of %4")
                                    .arg(item->text(1))
                                    .arg(list->visualItemRect(item).height())
                                    .arg(needed.height())
                                    .arg(list->header()->sectionSize(1))));
        }
        // Pictures are written only when the variable names a folder. The data row's tag becomes
        // part of the name, with dashes for blanks, as in import-problems-not-imported.png.
        if (!qEnvironmentVariableIsEmpty("PANTROVA_SHOTS"))
            w.grab().save(qEnvironmentVariable("PANTROVA_SHOTS") + "/import-problems-" +
                          QString(QTest::currentDataTag()).replace(' ', '-') + ".png");
    }

    void noProblemsNoList() {
        TestEnv env;
        useFolder(env);
        int shown = 0;
        // Counts whatever dialog arrives, not just the error list, so a clean import that opens
        // any window through the hook fails the test.
        ImportWindows::setModalHook([&](QDialog*) { ++shown; });
        auto* import = new CInteractive;
        import->setRecipeFileFormat(1);
        import->setRecipeFilename(threeRecipes(env));
        QVERIFY(import->ProcessFile());
        import->Release();
        QCOMPARE(shown, 0);
        QCOMPARE(recipes(), 3);
    }

    // Recipes > Import Recipes from the main window: once the dialog closes, the tree shows the
    // recipes stored and the count follows, as after opening a cookbook (the root keeps its
    // look); a closed cookbook's tree stays empty.
    void importFromTheMainWindowReloadsTheTree_data() {
        QTest::addColumn<bool>("open");
        QTest::addColumn<bool>("imported");
        QTest::addColumn<int>("count");  // "Recipes: n" and the recipes the tree shows
        QTest::newRow("ten stored") << true << true << 11;
        QTest::newRow("cancelled") << true << false << 1;
        // The ten recipes are still stored in this case, but with no cookbook open the tree and
        // the count must stay at 0.
        QTest::newRow("no cookbook open") << false << true << 0;
    }
    void importFromTheMainWindowReloadsTheTree() {
        QFETCH(bool, open);
        QFETCH(bool, imported);
        QFETCH(int, count);
        TestEnv env;
        useFolder(env);
        // The main window loads the library from its folder: the very one this test links, so
        // the hooks below reach its dialog.
        QVERIFY(QFile::link(QStringLiteral(PANTROVA_REZEPTOR_LIBRARY), env.folder() + QStringLiteral("/librezeptor.so")));
        env.exec("INSERT INTO RecipieCategory (Name) VALUES ('Breads')");
        fixture::Recipe old{QStringLiteral("Old Loaf")};
        old.style = QStringLiteral("Breads");
        old.cookbook = QStringLiteral("Winter");
        fixture::addRecipe(old);
        // The odd rolls say "breads" and the even ones "Breads", so Roll 1 and Roll 10 carry
        // different spellings. The checks at the end expect both under the one Breads node.
        QString file;
        for (int i = 1; i <= 10; ++i)
            file += mm::recipe(QStringLiteral("Roll %1").arg(i), {ing("2", "c", "Flour")},
                               i % 2 ? QStringLiteral("breads") : QStringLiteral("Breads"));
        const QString path = mm::write(env.folder(), QStringLiteral("ten.mmf"), file);

        // Both globals decide what the tree shows, so they are set before the window loads its
        // recipes.
        modGlobals::CurrentCookbook = QStringLiteral("Winter");
        modGlobals::FavoritesOnly = false;
        frmMain window;
        // The root node has to exist before the recipes are loaded, because the categories hang
        // below it.
        modRecipeTree::AddRoot(true);
        window.LoadRecipies();
        QCOMPARE(window.StatusPanelText(3), QStringLiteral("Recipes: 1"));
        if (!open) window.mnuCloseCookbook_Click();

        frmRecipeImportOptions::setFileChooser([path](const QString&, const QString&) { return path; });
        // The hook is also called for other dialogs, such as the list of problems; those are
        // passed over. Each path through the options dialog has to end it, here with Cancel or
        // with Import.
        ImportWindows::setModalHook([&](QDialog* d) {
            auto* dlg = qobject_cast<frmRecipeImportOptions*>(d);
            if (!dlg) return;
            if (!imported) {
                dlg->cmdCancel->click();
                return;
            }
            // Meal-Master chosen as a user chooses it: the entry first, then its signal.
            dlg->cboFileFormat->setCurrentIndex(0);
            emit dlg->cboFileFormat->activated(0);
            // An open cookbook is already filled in by the dialog, so one is typed only when none
            // is open. This comes before the file button is clicked, as that button needs a
            // cookbook.
            if (!open) dlg->cboExportCookbook->setEditText(QStringLiteral("Winter"));
            dlg->cmdGetFile->click();
            dlg->cmdBeginImport->click();
        });
        env.clearBoxes();
        window.mnuImportRecipies_Click();
        // Checked apart from the tree: 1 old recipe and 10 new ones are in the database even where
        // the tree is expected to stay empty.
        QCOMPARE(recipes(), imported ? 11 : 1);
        QVERIFY(env.boxes().isEmpty());

        KeyedTree* tv = window.tvRecipes;
        QCOMPARE(window.StatusPanelText(3), QStringLiteral("Recipes: %1").arg(count));
        // A closed cookbook leaves no nodes at all, so the search for Root below would have
        // nothing to find.
        if (!open) {
            QCOMPARE(tv->Nodes().Count(), 0);
            return;
        }
        TreeNode* root = tv->Nodes().Item(QStringLiteral("Root"));
        QVERIFY(root->Bold());
        // Walks two levels, categories below the root and recipes below those, and notes each
        // recipe as category key and title, for example "Breads/Old Loaf". The length of the list
        // then shows both missing and doubled recipes.
        QStringList shown;
        for (TreeNode* c = root->Child(); c; c = c->Next())
            for (TreeNode* n = c->Child(); n; n = n->Next()) shown << c->Key() + QLatin1Char('/') + n->Text();
        QCOMPARE(shown.size(), count);
        QVERIFY(shown.contains(QStringLiteral("Breads/Old Loaf")));
        if (imported) {
            QVERIFY2(shown.contains(QStringLiteral("Breads/Roll 1")), qPrintable(shown.join('|')));
            QVERIFY2(shown.contains(QStringLiteral("Breads/Roll 10")), qPrintable(shown.join('|')));
        }
        if (imported) {
            // For looking at by hand: the imported rolls under the one Breads node.
            tv->Nodes().Item(QStringLiteral("Breads"))->SetExpanded(true);
            window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
            QVERIFY(window.grab().save(testsupport::keptFolder() + QStringLiteral("/wa_import_tree.png")));
        }
    }

    // A cookbook typed in another letter case, or with blanks around, is the cookbook stored:
    // the import files its recipes under the cookbook's own spelling, and the tree, the
    // "Recipes: n" count and All Cookbooks find them, also a recipe an older program filed
    // under another spelling, and again after the tree is filled anew (as at the next start).
    void importIntoACookbookTypedInAnotherCase_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("older");  // how the recipe there before spells the cookbook
        // The name has 29 characters, within the limit of 30, but the second row's text has 32
        // with its blanks and fits only once trimmed.
        const QString book = QStringLiteral("Cousin Bartholomew Breads and");
        QTest::newRow("lower case") << "cousin bartholomew breads and" << book;
        QTest::newRow("capitals, blanks around") << "  COUSIN BARTHOLOMEW BREADS AND " << book;
        // Here the name typed is exact and the recipe already there is the odd one, so finding it
        // depends on how recipes are looked up and not on how the import stores them.
        QTest::newRow("as stored, an older recipe spelled otherwise") << book << "COUSIN BARTHOLOMEW breads and";
    }
    void importIntoACookbookTypedInAnotherCase() {
        QFETCH(QString, typed);
        QFETCH(QString, older);
        const QString book = QStringLiteral("Cousin Bartholomew Breads and");
        TestEnv env;
        useFolder(env);
        QVERIFY(QFile::link(QStringLiteral(PANTROVA_REZEPTOR_LIBRARY), env.folder() + QStringLiteral("/librezeptor.so")));
        env.exec("INSERT INTO CookBook (Name, Specialty) VALUES ('Cousin Bartholomew Breads and', 'None')");
        env.exec("INSERT INTO RecipieCategory (Name) VALUES ('Breads')");
        fixture::Recipe old{QStringLiteral("Old Loaf")};
        old.style = QStringLiteral("Breads");
        old.cookbook = older;
        fixture::addRecipe(old);
        // The file spells the category in capitals while the database has "Breads"; the recipe
        // must be stored with the database's spelling.
        const QString path = mm::write(env.folder(), QStringLiteral("one.mmf"),
                                       mm::recipe(QStringLiteral("Soda Bread"), {ing("2", "c", "Flour")}, QStringLiteral("BREADS")));

        modGlobals::CurrentCookbook = book;
        modGlobals::FavoritesOnly = false;
        frmMain window;
        modRecipeTree::AddRoot(true);
        window.LoadRecipies();
        QCOMPARE(window.StatusPanelText(3), QStringLiteral("Recipes: 1"));

        frmRecipeImportOptions::setFileChooser([path](const QString&, const QString&) { return path; });
        ImportWindows::setModalHook([&](QDialog* d) {
            auto* dlg = qobject_cast<frmRecipeImportOptions*>(d);
            if (!dlg) return;
            dlg->cboFileFormat->setCurrentIndex(0);
            emit dlg->cboFileFormat->activated(0);
            dlg->cmdGetFile->click();
            // Typed after the file is chosen, in place of the open cookbook's name, which had been
            // enough to enable the file button.
            dlg->cboExportCookbook->setEditText(typed);
            dlg->cmdBeginImport->click();
        });
        env.clearBoxes();
        window.mnuImportRecipies_Click();
        QVERIFY(env.boxes().isEmpty());
        QCOMPARE(recipes(), 2);
        // Stored byte for byte as the cookbook and the category are; no second cookbook.
        QCOMPARE(fixture::count("SELECT COUNT(*) FROM Recipie WHERE Title = 'Soda Bread' AND CookbookName = ? COLLATE BINARY "
                                "AND Style = 'Breads' COLLATE BINARY",
                                {book}),
                 1);
        // The comparison ignores letter case, so a second cookbook created under the typed
        // spelling would raise the count to 2.
        QCOMPARE(fixture::count("SELECT COUNT(*) FROM CookBook WHERE Name = ? COLLATE NOCASE", {book}), 1);

        // Lists the tree's recipes as category key and title. The result is sorted, so the
        // comparison does not depend on the order in which the tree was filled.
        const auto shown = [&] {
            QStringList out;
            TreeNode* root = window.tvRecipes->Nodes().Item(QStringLiteral("Root"));
            for (TreeNode* c = root->Child(); c; c = c->Next())
                for (TreeNode* n = c->Child(); n; n = n->Next()) out << c->Key() + QLatin1Char('/') + n->Text();
            out.sort();
            return out;
        };
        // The first pass checks the tree as the import left it, the second after ReloadRecipes has
        // filled it from the database again. A recipe merely added to the tree, but not found by
        // the lookup, would vanish in between.
        for (int fill = 0; fill < 2; ++fill) {
            QCOMPARE(window.StatusPanelText(3), QStringLiteral("Recipes: 2"));
            QCOMPARE(shown(), (QStringList{QStringLiteral("Breads/Old Loaf"), QStringLiteral("Breads/Soda Bread")}));
            window.ReloadRecipes();
        }
        frmAllCookBooks form;
        bool listed = false;
        // The list's items are numbered from 1 up to and including Count.
        for (int i = 1; i <= form.lvAllCookbooks->ListItems().Count(); ++i) {
            const ListItem* row = form.lvAllCookbooks->ListItems().Item(i);
            if (row->Text() != book) continue;
            listed = true;
            QCOMPARE(row->SubItems(1).trimmed(), QStringLiteral("2"));  // the count as the list shows it
        }
        // Without this, the test would pass even if no row carried the cookbook's name, since the
        // count is compared only inside the loop.
        QVERIFY(listed);
    }

    void showFormLocksTheCookbook_data() {
        QTest::addColumn<QString>("cookbook");
        QTest::newRow("preset") << "Winter";
        QTest::newRow("none") << "";
    }
    void showFormLocksTheCookbook() {
        QFETCH(QString, cookbook);
        TestEnv env;
        useFolder(env);
        bool seen = false;
        ImportWindows::setModalHook([&](QDialog* d) {
            auto* dlg = qobject_cast<frmRecipeImportOptions*>(d);
            QVERIFY(dlg);
            seen = true;
            // A cookbook set on the object beforehand fixes the destination, so the box is locked;
            // with none set, the user must be able to choose.
            QCOMPARE(dlg->cboExportCookbook->isEnabled(), cookbook.isEmpty());
            if (!cookbook.isEmpty()) QCOMPARE(dlg->cboExportCookbook->currentText(), cookbook);
            dlg->cmdCancel->click();
        });
        auto* import = new CInteractive;
        import->setCookbookName(cookbook);
        QVERIFY(!import->ShowForm().isValid());
        import->Release();
        QVERIFY(seen);
        // The closed dialog is deleted through a posted event, and no event loop runs here to
        // deliver it. Once it is delivered and the object released, nothing holds the library any
        // more, so the dialog pointer is null and the count 0.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!ImportWindows::Dialog());
        QCOMPARE(DllCanUnloadNow(), 0);
    }

    // ShowOptions shows the one dialog without waiting; a later ShowForm shows the same window
    // with the state it had.
    void showOptionsKeepsOneDialog() {
        TestEnv env;
        useFolder(env);
        auto* import = new CInteractive;
        import->ShowOptions();
        auto* dlg = qobject_cast<frmRecipeImportOptions*>(ImportWindows::Dialog());
        QVERIFY(dlg && dlg->isVisible());
        QVERIFY(dlg->cboExportCookbook->isEnabled());
        // Set without the activated signal, simply as a mark: if ShowForm built a new dialog, the
        // index found in the hook would not be 2.
        dlg->cboFileFormat->setCurrentIndex(2);
        QWidget* seen = nullptr;
        ImportWindows::setModalHook([&](QDialog* d) {
            seen = d;
            QCOMPARE(qobject_cast<frmRecipeImportOptions*>(d)->cboFileFormat->currentIndex(), 2);
            qobject_cast<frmRecipeImportOptions*>(d)->cmdCancel->click();
        });
        import->ShowForm();
        import->Release();
        // Compares addresses only, and does so before the posted deletion is carried out, while
        // the dialog still exists.
        QCOMPARE(seen, static_cast<QWidget*>(dlg));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!ImportWindows::Dialog());
    }
};
PANTROVA_TEST(TestImportWindows)
#include "tst_windows.moc"
