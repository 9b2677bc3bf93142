/*
 * Checks the recipe export options form: which controls are enabled for a given cookbook text, how
 * its check boxes switch each other, and which questions it asks before exporting, choosing a file
 * or removing an empty cookbook. Each test creates the fixture before the form, since the form
 * reads the cookbooks into its combo box while it is built. Replies to message boxes and file
 * dialogs are queued before the click that needs them, and the recorded boxes are compared
 * afterwards. No test runs an export to its end; the furthest one stops at the format question.
 */
#include "platform/files/filedialog.h"
#include "platform/data/settingsstore.h"
#include "recipes/frmRecipeExportOptions.h"
#include "core/modGlobals.h"
#include "tests/support/recipefixture.h"
#include "tests/support/testenv.h"
#include "tests/support/testpaths.h"
#include "tests/support/testregistry.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

// Gives the form three cookbooks: General from the environment, Desserts with one recipe, and
// Empty with none, which is the one used for the removal question. The env member is constructed
// first, so the database is ready for the constructor body.
struct ExportFixture {
    TestEnv env;
    ExportFixture() {
        SettingsStore::setValue("Settings", "ALLOW_EXPLODE", "False");
        SettingsStore::setValue("Settings", "COMBO_COMPLETE", "False");
        env.exec("INSERT INTO CookBook (Name, Specialty) VALUES ('Desserts', 'None'), ('Empty', 'None')");
        fixture::Recipe r{QStringLiteral("Cake")};
        r.cookbook = QStringLiteral("Desserts");
        fixture::addRecipe(r);
    }
};

// Returns the entries in their display order, so comparing them checks the order as well.
// QComboBox counts from 0.
QStringList comboItems(const QComboBox* box) {
    QStringList out;
    for (int i = 0; i < box->count(); ++i) out << box->itemText(i);
    return out;
}

}  // namespace

class TestRecipeExportOptions : public QObject {
    Q_OBJECT
private slots:
    // The default choices are already ticked while most controls are still disabled. They become
    // available once the cookbook box has text and are disabled again when it is emptied.
    void loadState() {
        ExportFixture f;
        frmRecipeExportOptions form;
        QCOMPARE(form.windowTitle(), QStringLiteral("Export Recipes"));
        QCOMPARE(comboItems(form.cboCookbooks), (QStringList{"General", "Desserts", "Empty"}));
        QVERIFY(form.optMealMaster->isChecked());
        QVERIFY(form.chkEntireCookbook->isChecked());
        QVERIFY(form.chkExportToIndividualFile->isChecked());
        QVERIFY(form.chkUseRecipeNameAsFile->isChecked());
        // The list type is spelled out because the pointers have different widget types, from
        // which no common type could be deduced. The object name in the failure message tells
        // which control was enabled.
        for (QWidget* w : std::initializer_list<QWidget*>{form.cmdExport, form.cmdViewCookbook, form.optHTML,
                                                          form.chkEntireCookbook, form.chkSelectedRecipes,
                                                          form.cmdGetOutputFile})
            QVERIFY2(!w->isEnabled(), qPrintable(w->objectName()));
        form.cboCookbooks->setEditText("Desserts");
        QVERIFY(form.cmdExport->isEnabled());
        QVERIFY(form.chkSelectedRecipes->isEnabled());
        form.cboCookbooks->setEditText("");
        QVERIFY(!form.cmdExport->isEnabled());
    }

    // The entire and selected boxes exclude each other through their handlers, so a programmatic
    // untick of one can act back on the other.
    void selectionBoxesInterplay() {
        ExportFixture f;
        frmRecipeExportOptions form;
        form.cboCookbooks->setEditText("Desserts");
        // The first tick is undone by the entire box's handler, run by its own untick.
        form.chkSelectedRecipes->click();
        QVERIFY(!form.chkEntireCookbook->isChecked());
        QVERIFY(!form.chkSelectedRecipes->isChecked());
        QVERIFY(form.chkFavorites->isEnabled());
        QVERIFY(form.chkManual->isEnabled());
        // The entire box is already unticked, so its state does not change, its handler does not
        // run, and this time the tick stays.
        form.chkSelectedRecipes->click();
        QVERIFY(form.chkSelectedRecipes->isChecked());
        // Selected recipes without a choice: the notice, nothing handed on.
        form.optHTML->setChecked(true);
        form.cmdExport->click();
        auto boxes = f.env.boxes();
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(boxes[0].text, QStringLiteral("You have chosen to select the Recipes to export but have not made a "
                                               "selection. Please correct."));
        QCOMPARE(boxes[0].title, QStringLiteral("Notice"));
        QCOMPARE(boxes[0].icon(), int(vbInformation));
        form.chkFavorites->click();
        // Removes the notice from the record, so that the next count covers the second export
        // alone.
        f.env.clearBoxes();
        f.env.answer({vbYes});
        form.cmdExport->click();
        boxes = f.env.boxes();
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(boxes[0].title, QStringLiteral("Select Format"));
        // With a choice ticked and HTML selected, Export gets past the notice and asks for the
        // format. The reply is left in the global MsgResult, where the test picks it up.
        QCOMPARE(modGlobals::MsgResult, int(vbYes));
    }

    // Ticking the single file box clears and locks the two per-recipe choices and enables the
    // output file button, as one file needs one name. Unticking it puts both choices back.
    void fileBoxesInterplay() {
        ExportFixture f;
        frmRecipeExportOptions form;
        form.ChkExportToSingleFile->click();
        QVERIFY(form.cmdGetOutputFile->isEnabled());
        QVERIFY(!form.chkExportToIndividualFile->isChecked());
        QVERIFY(!form.chkUseRecipeNameAsFile->isChecked());
        QVERIFY(!form.chkUseRecipeNameAsFile->isEnabled());
        form.ChkExportToSingleFile->click();
        QVERIFY(form.chkExportToIndividualFile->isChecked());
        QVERIFY(form.chkUseRecipeNameAsFile->isChecked());
        QVERIFY(!form.cmdGetOutputFile->isEnabled());
        form.chkExportToIndividualFile->click();  // unticked with the single box unticked: both stay so
        QVERIFY(!form.chkExportToIndividualFile->isChecked());
        QVERIFY(!form.ChkExportToSingleFile->isChecked());
    }

    // The question is put in the negative: Yes accepts the numbered names and leaves the box
    // unticked, while No takes the click back and the tick returns.
    void recipeNameQuestion_data() {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("ticked");
        QTest::newRow("No keeps the names") << int(vbNo) << true;
        QTest::newRow("Yes numbers the files") << int(vbYes) << false;
    }
    void recipeNameQuestion() {
        QFETCH(int, answer);
        QFETCH(bool, ticked);
        ExportFixture f;
        frmRecipeExportOptions form;
        // The box starts ticked, so the click below unticks it and raises the question at once;
        // the reply must already be queued.
        f.env.answer({answer});
        form.chkUseRecipeNameAsFile->click();
        const auto boxes = f.env.boxes();
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(boxes[0].text, QStringLiteral("Not using the Recipe name as the filename will cause the exported file "
                                               "to be named as Recipe_00001, Recipe_00002, etc. Do you wish to use "
                                               "this format?"));
        QCOMPARE(boxes[0].title, QStringLiteral("Confirm"));
        QCOMPARE(boxes[0].buttons(), int(vbYesNo));
        QCOMPARE(boxes[0].icon(), int(vbQuestion));
        QCOMPARE(form.chkUseRecipeNameAsFile->isChecked(), ticked);
    }

    void notACookbook() {
        ExportFixture f;
        frmRecipeExportOptions form;
        // Any text enables Export, even a name that is not in the list. The name is looked up only
        // on the click, and the refusal then disables the controls again.
        form.cboCookbooks->setEditText("Nowhere");
        form.cmdExport->click();
        const auto boxes = f.env.boxes();
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(boxes[0].text, QStringLiteral("Nowhere is not a valid Cookbook, Please select again."));
        QCOMPARE(boxes[0].title, QStringLiteral("Notice"));
        QCOMPARE(boxes[0].icon(), int(vbExclamation));
        QVERIFY(!form.cmdExport->isEnabled());
        QVERIFY(!form.cmdViewCookbook->isEnabled());
        QVERIFY(!form.optHTML->isEnabled());
        QVERIFY(!form.chkSelectedRecipes->isEnabled());
        f.env.clearBoxes();
        form.cmdViewCookbook->click();  // disabled: nothing
        // Calling the handler directly goes round the disabled button and reaches the handler's
        // own check of the name. The text is still "Nowhere", and the single box counted below
        // comes from this call.
        form.cmdViewCookbook_Click();
        QCOMPARE(f.env.boxes().size(), 1);
        QCOMPARE(f.env.boxes()[0].text, QStringLiteral("Nowhere is not a valid Cookbook name"));
        QCOMPARE(f.env.boxes()[0].icon(), 0);
    }

    // An answer of 0 means that no question is expected. The path is taken for a new file or after
    // Yes; after No the form keeps no output file.
    void outputFile_data() {
        QTest::addColumn<bool>("exists");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("taken");
        QTest::newRow("new file") << false << 0 << true;
        QTest::newRow("existing, Yes") << true << int(vbYes) << true;
        QTest::newRow("existing, No") << true << int(vbNo) << false;
    }
    void outputFile() {
        QFETCH(bool, exists);
        QFETCH(int, answer);
        QFETCH(bool, taken);
        ExportFixture f;
        const QString path = f.env.folder() + "/out.htm";
        if (exists) {
            // Opening for writing creates the empty file, and it is closed at the end of this
            // block, before the form looks for it.
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        frmRecipeExportOptions form;
        form.cboCookbooks->setEditText("Desserts");
        form.optHTML->setChecked(true);
        form.ChkExportToSingleFile->click();
        // Two replies for the two clicks below: the empty one stands for a cancelled dialog, the
        // second one picks the path.
        FileDialogService::scriptAnswers({QString(), path});
        form.cmdGetOutputFile->click();  // cancelled
        QVERIFY(form.OutputFile().isEmpty());
        if (answer) f.env.answer({answer});
        form.cmdGetOutputFile->click();
        QCOMPARE(FileDialogService::log().last().title, QStringLiteral("Export File Name"));
        // The filter offers the file type of the selected format, which is why HTML was chosen
        // before the dialog is opened.
        QCOMPARE(FileDialogService::log().last().filter, QStringLiteral("HTML Document (*.htm)"));
        QCOMPARE(form.OutputFile(), taken ? path : QString());
        const auto boxes = f.env.boxes();
        QCOMPARE(boxes.size(), exists ? 1 : 0);
        if (exists) {
            QCOMPARE(boxes[0].text, path + " already exists, Do you want to Over-Write it?");
            QCOMPARE(boxes[0].title, QStringLiteral("Over-write"));
        }
    }

    // The question repeats the name as typed, but the removal ignores letter case: "EMPTY" removes
    // the cookbook stored as Empty.
    void viewOfAnEmptyCookbook_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("removed");
        QTest::newRow("picked, Yes") << "Empty" << int(vbYes) << true;
        QTest::newRow("typed in other case, Yes") << "EMPTY" << int(vbYes) << true;
        QTest::newRow("No") << "Empty" << int(vbNo) << false;
    }
    void viewOfAnEmptyCookbook() {
        QFETCH(QString, typed);
        QFETCH(int, answer);
        QFETCH(bool, removed);
        ExportFixture f;
        frmRecipeExportOptions form;
        form.cboCookbooks->setEditText(typed);
        f.env.answer({answer});
        form.cmdViewCookbook->click();
        const auto boxes = f.env.boxes();
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(boxes[0].text, "This Cookbook does not contain any Recipes. Would you like to remove " + typed +
                                    " from the database?");
        QCOMPARE(boxes[0].title, QStringLiteral("Notice"));
        QCOMPARE(boxes[0].icon(), int(vbQuestion));
        QCOMPARE(fixture::count("SELECT COUNT(*) FROM CookBook WHERE Name = 'Empty'"), removed ? 0 : 1);
        const QStringList left = removed ? QStringList{"General", "Desserts"} : QStringList{"General", "Desserts", "Empty"};
        // After Yes the combo box must lose the entry at once, without a new form. After No both
        // the table and the box stay as they were.
        QCOMPARE(comboItems(form.cboCookbooks), left);
        // The button ends up disabled after either answer, so a cookbook has to be entered again
        // before the next view.
        QVERIFY(!form.cmdViewCookbook->isEnabled());
    }

    // Saves a picture of the form with a cookbook entered, so that its controls are shown enabled.
    // The window must be exposed first.
    void screenshot() {
        ExportFixture f;
        frmRecipeExportOptions form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        form.cboCookbooks->setEditText("Desserts");
        QVERIFY(form.grab().save(testsupport::keptFolder() + QStringLiteral("/frmRecipeExportOptions.png")));
    }
};
PANTROVA_TEST(TestRecipeExportOptions)
#include "tst_frmrecipeexportoptions.moc"
