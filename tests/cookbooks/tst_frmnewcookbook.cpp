/*
 * Checks the cookbook editor form through its own widgets, menu actions and list, then compares
 * what it shows with what the CookBook and Recipie tables hold. A test builds the fixture first
 * and the form second, because the form has its list filled by the time its constructor returns,
 * so rows added later would not show. Message boxes and input boxes are answered from scripts set
 * before the click or trigger that raises them, and the recorded boxes are compared afterwards.
 * Tests with several cases take their rows from the matching _data slot. Some tests change the
 * tables behind the form's back to check how it treats a stale list.
 */
#include "platform/windows/inputbox.h"
#include "platform/windows/msgbox.h"
#include "platform/views/keyedlist.h"
#include "platform/data/settingsstore.h"
#include "recipes/frmNewCookbook.h"
#include "recipes/frmSpecialtySelect.h"
#include "core/modGlobals.h"
#include "tests/support/elsewhere.h"
#include "tests/support/recipefixture.h"
#include "tests/support/testenv.h"
#include "tests/support/testpaths.h"
#include "tests/support/testregistry.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using fixture::Recipe;

namespace {

// Sets up the settings, cookbooks and recipes a test starts from. The env member is constructed
// before the constructor body and destroyed after the destructor body, so the database is there
// for everything done in both.
struct EditorFixture {
    TestEnv env;
    EditorFixture() {
        SettingsStore::setValue("Settings", "ALLOW_EXPLODE", "False");
        SettingsStore::setValue("Settings", "COMBO_COMPLETE", "False");
        // Each row covers a display case: exact 'None' and NULL both show as "Not a Specialty",
        // lower-case 'none' shows as it is stored, and the apostrophe in O'Brien's tests quoting
        // in the form's SQL. With General, which the environment already holds, the table has 6
        // cookbooks.
        env.exec("INSERT INTO CookBook (Name, Specialty) VALUES ('Desserts', 'None'), ('Roma', 'Italian'), "
                 "('Odd', 'none'), ('Blank', NULL), ('O''Brien''s', 'None')");
        // Desserts and O'Brien's get two recipes each, one of them a favorite, so their two count
        // columns differ (1 and 2) and a swap of the columns would be noticed.
        add("Cake", "Desserts", 1);
        add("Pie", "Desserts", 0);
        add("Stew", "O'Brien's", 0);
        add("Hash", "O'Brien's", 1);
        // The log and the current cookbook outlive a single test. Rename expects exactly one
        // logged prompt, so entries left by an earlier test must go first.
        InputBoxService::clearLog();
        modGlobals::CurrentCookbook.clear();
    }
    // Drops answers that were scripted but not used, as in the tests where no question may be
    // asked, so that the next test does not receive them.
    ~EditorFixture() {
        InputBoxService::clearScript();
        modGlobals::CurrentCookbook.clear();
    }
    // Static so that a test can add recipes without naming its fixture, but an EditorFixture must
    // be alive because the row goes into its database.
    static void add(const char* title, const char* cookbook, int favorite) {
        Recipe r{QString::fromLatin1(title)};
        r.cookbook = QString::fromLatin1(cookbook);
        r.favorite = favorite;
        fixture::addRecipe(r);
    }
};

// Flattens the list into one string per row so that a whole list is compared at once. ListItems
// count from 1, and SubItems(1) is the second column: Roma becomes "Roma|Italian|    0|    0".
QStringList rowsOf(const KeyedList* list) {
    QStringList out;
    for (int i = 1; i <= list->ListItems().Count(); ++i) {
        const ListItem* row = list->ListItems().Item(i);
        out << row->Text() + '|' + row->SubItems(1) + '|' + row->SubItems(2) + '|' + row->SubItems(3);
    }
    return out;
}
// Selects the row whose first column equals the text, letter case included. When no row matches,
// the selection stays as it was, so tests must pass the name exactly as listed.
void select(frmNewCookbook& form, const QString& text) {
    for (int i = 1; i <= form.lvCookbooks->ListItems().Count(); ++i)
        if (form.lvCookbooks->ListItems().Item(i)->Text() == text)
            form.lvCookbooks->SetSelectedItem(form.lvCookbooks->ListItems().Item(i));
}

}  // namespace

class TestNewCookbook : public QObject {
    Q_OBJECT
private slots:
    void listShowsSpecialtiesAndCounts() {
        EditorFixture f;
        frmNewCookbook form;
        QCOMPARE(form.windowTitle(), QStringLiteral("New Cookbooks"));
        // The third column counts favorites and the fourth all recipes, both padded on the left to
        // five characters. Desserts holds Cake (favorite) and Pie, hence 1 and 2.
        QCOMPARE(rowsOf(form.lvCookbooks),
                 (QStringList{"General|Not a Specialty|    0|    0", "Desserts|Not a Specialty|    1|    2",
                              "Roma|Italian|    0|    0", "Odd|none|    0|    0", "Blank|Not a Specialty|    0|    0",
                              "O'Brien's|Not a Specialty|    1|    2"}));
        // The same limit of 30 is applied to a rename, where the input box cannot enforce it and a
        // message is shown instead.
        QCOMPARE(form.txtNewCookBookName->maxLength(), 30);
        QVERIFY(!form.cmdOK->isEnabled());
        QVERIFY(!form.chkIsSpecialty->isEnabled());
        QCOMPARE(form.mnuViewRecipes->text(), QStringLiteral("&View Recipes "));
    }

    // With no cookbooks stored, General included, the list is empty and OK adds the name without
    // any message box.
    void emptyTableAddsDirectly() {
        EditorFixture f;
        f.env.exec("DELETE FROM CookBook");
        auto* form = new frmNewCookbook;
        // The form must be on the heap here, since closing it deletes it; a form on the stack
        // would then be destroyed twice. The QPointer turns null on deletion, which shows that OK
        // closed the form.
        form->setAttribute(Qt::WA_DeleteOnClose);
        QPointer<frmNewCookbook> alive(form);
        QCOMPARE(form->lvCookbooks->ListItems().Count(), 0);
        form->txtNewCookBookName->setText(" First ");
        form->cmdOK->click();
        QVERIFY(f.env.boxes().isEmpty());
        // Blanks around the name are not part of it.
        QCOMPARE(fixture::count("SELECT COUNT(*) FROM CookBook WHERE Name = 'First' AND Specialty = 'None'"), 1);
        // Deletion on close is deferred to the event loop, so the check has to keep processing
        // events until the pointer clears.
        QTRY_VERIFY(!alive);
    }

    // Both controls follow the trimmed name: two blanks leave them disabled, " A" enables them,
    // and clearing the box also removes the specialty tick so that it cannot carry over to the
    // next name.
    void nameBoxEnablesOkAndSpecialty() {
        EditorFixture f;
        frmNewCookbook form;
        // Blanks alone name no cookbook.
        form.txtNewCookBookName->setText("  ");
        QVERIFY(!form.cmdOK->isEnabled());
        QVERIFY(!form.chkIsSpecialty->isEnabled());
        form.txtNewCookBookName->setText(" A");
        QVERIFY(form.cmdOK->isEnabled());
        QVERIFY(form.chkIsSpecialty->isEnabled());
        // setChecked emits toggled but not clicked, so the box gets its tick here without the
        // specialty picker that a real click opens.
        form.chkIsSpecialty->setChecked(true);
        form.txtNewCookBookName->clear();
        QVERIFY(!form.cmdOK->isEnabled());
        QVERIFY(!form.chkIsSpecialty->isEnabled());
        QVERIFY(!form.chkIsSpecialty->isChecked());
    }

    void duplicateNameIgnoresCase() {
        EditorFixture f;
        frmNewCookbook form;
        form.show();
        form.txtNewCookBookName->setText("desserts");
        form.cmdOK->click();
        const auto boxes = f.env.boxes();
        QCOMPARE(boxes.size(), 1);
        // The message repeats the name as typed, "desserts", and not the stored spelling
        // "Desserts".
        QCOMPARE(boxes[0].text, QStringLiteral("desserts already exists. Please select a different name for the new Cookbook."));
        QCOMPARE(boxes[0].title, QStringLiteral("Notice"));
        QCOMPARE(boxes[0].icon(), int(vbInformation));
        QCOMPARE(boxes[0].buttons(), int(vbOKOnly));
        QVERIFY(form.isVisible());
        // Still the five fixture rows plus General: the refused name was not added, and the form
        // stayed open for another try.
        QCOMPARE(fixture::count("SELECT COUNT(*) FROM CookBook"), 6);
    }

    void addWithSpecialtyOrNone_data() {
        QTest::addColumn<QString>("picked");  // "" closes the picker without a choice
        QTest::addColumn<QString>("stored");
        QTest::newRow("picked") << "Tex Mex" << "Tex Mex";
        QTest::newRow("picker cancelled") << "" << "None";
    }
    // Ticking the specialty box opens a modal picker. A choice there is stored with the new
    // cookbook, while cancelling takes the tick off again and the cookbook is stored with 'None'.
    void addWithSpecialtyOrNone() {
        QFETCH(QString, picked);
        QFETCH(QString, stored);
        EditorFixture f;
        auto* form = new frmNewCookbook;
        form->setAttribute(Qt::WA_DeleteOnClose);
        QPointer<frmNewCookbook> alive(form);
        form->show();
        form->txtNewCookBookName->setText("Tacos");
        // The click further down does not return until the modal picker closes, so the timer has
        // to be queued before it. It then fires inside the picker's own event loop and operates
        // the picker from there.
        QTimer::singleShot(0, [picked] {
            auto* picker = qobject_cast<frmSpecialtySelect*>(QApplication::activeModalWidget());
            QVERIFY(picker);
            if (picked.isEmpty()) {
                picker->cmdCancel->click();
                return;
            }
            // "Tex Mex" is typed in the edit field and is not a specialty of any fixture cookbook,
            // so a typed specialty is taken too.
            picker->cboSpecialtyName->setEditText(picked);
            picker->cmdOK->click();
        });
        form->chkIsSpecialty->click();
        QCOMPARE(form->chkIsSpecialty->isChecked(), !picked.isEmpty());
        form->cmdOK->click();
        QCOMPARE(fixture::count("SELECT COUNT(*) FROM CookBook WHERE Name = 'Tacos' AND Specialty = ?", {stored}), 1);
        QTRY_VERIFY(!alive);
    }

    // View needs at least one recipe in the cookbook, and General cannot be renamed. Delete has no
    // column because it stays enabled for each row, even for General, whose deletion is refused
    // only after the click.
    void popupEntries_data() {
        QTest::addColumn<QString>("row");
        QTest::addColumn<bool>("view");
        QTest::addColumn<bool>("rename");
        QTest::newRow("recipes") << "Desserts" << true << true;
        QTest::newRow("no recipes") << "Roma" << false << true;
        QTest::newRow("General") << "General" << false << false;
    }
    void popupEntries() {
        QFETCH(QString, row);
        QFETCH(bool, view);
        QFETCH(bool, rename);
        EditorFixture f;
        frmNewCookbook form;
        QVERIFY(!form.PreparePopup());  // no selected row: no popup
        // PreparePopup sets the entries from the selected row, so the row must be selected before
        // it is called; its result tells whether there is a menu to show.
        select(form, row);
        QVERIFY(form.PreparePopup());
        QCOMPARE(form.mnuViewRecipes->isEnabled(), view);
        QCOMPARE(form.mnuRenameCookbook->isEnabled(), rename);
        QVERIFY(form.mnuDeleteCookbook->isEnabled());
    }

    // A refused, cancelled or blank answer leaves Roma as it was. An answer is trimmed before use,
    // so "  Rome " gives Rome and three blanks count as no answer. "roma" is allowed because the
    // only name it matches is the row's own, while "desserts" meets another cookbook's name. The
    // last row is one character over the limit of 30.
    void rename_data() {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("refused");  // the message, "" for none
        QTest::addColumn<QString>("shown");  // the row afterwards
        const QString taken = "That Cookbook name already exists!";
        QTest::newRow("cancelled") << "" << "" << "Roma";
        QTest::newRow("unchanged") << "Roma" << "" << "Roma";
        QTest::newRow("own name other case") << "roma" << "" << "roma";
        QTest::newRow("taken") << "desserts" << taken << "Roma";
        QTest::newRow("new name") << "Rome" << "" << "Rome";
        QTest::newRow("blanks only") << "   " << "" << "Roma";
        QTest::newRow("blanks around") << "  Rome " << "" << "Rome";
        QTest::newRow("31 characters") << QString(31, 'x') << "Cookbook names can be up to 30 characters in length."
                                       << "Roma";
    }
    void rename() {
        QFETCH(QString, answer);
        QFETCH(QString, refused);
        QFETCH(QString, shown);
        EditorFixture f;
        frmNewCookbook form;
        select(form, "Roma");
        // The answer has to be waiting before the trigger, because the input box is asked and
        // answered within that call.
        InputBoxService::scriptAnswers({answer});
        form.mnuRenameCookbook->trigger();
        const auto asked = InputBoxService::log();
        QCOMPARE(asked.size(), 1);
        QCOMPARE(asked[0].prompt, QStringLiteral("What would you like to change the name of Roma to?"));
        QCOMPARE(asked[0].title, QStringLiteral("Rename Cookbook"));
        QCOMPARE(asked[0].defaultText, QStringLiteral("Roma"));
        const auto boxes = f.env.boxes();
        // Only the two refusals raise a box; cancelled, unchanged and blank answers end quietly.
        QCOMPARE(boxes.size(), refused.isEmpty() ? 0 : 1);
        if (!refused.isEmpty()) {
            QCOMPARE(boxes[0].text, refused);
            // The title is compared only for the name already taken, whose message is the one that
            // starts with "That".
            if (refused.startsWith("That")) QCOMPARE(boxes[0].title, QStringLiteral("Rename Cookbook"));
            QCOMPARE(boxes[0].icon(), int(vbExclamation));
        }
        QCOMPARE(form.lvCookbooks->SelectedItem()->Text(), shown);
        // COLLATE BINARY makes the comparison respect letter case. Without it, a row still stored
        // as Roma could pass for the expected "roma".
        QCOMPARE(fixture::count("SELECT COUNT(*) FROM CookBook WHERE Name = ? COLLATE BINARY", {shown}), 1);
    }

    // Roma renamed or deleted by another window or program after the list was loaded: a rename
    // or delete picked on it says so in plain words and shows the list as stored; nothing else
    // is asked or changed.
    void picksAfterChangesElsewhere_data() {
        // Two kinds of change, two ways of making it and two menu actions give eight rows. The
        // expected list depends only on the change, since the action picked on the stale row must
        // alter nothing.
        QTest::addColumn<QString>("change");
        QTest::addColumn<elsewhere::By>("by");
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("listed");
        using elsewhere::By;
        const QString renamed = "UPDATE CookBook SET Name = 'Rome' WHERE Name = 'Roma'";
        const QString deleted = "DELETE FROM CookBook WHERE Name = 'Roma'";
        const QString afterRename = "General,Desserts,Rome,Odd,Blank,O'Brien's";
        const QString afterDelete = "General,Desserts,Odd,Blank,O'Brien's";
        for (By by : {By::Window, By::Program}) {
            // Returns the address because a lambda with a deduced return type would drop the
            // reference and try to copy the row object. The caller dereferences it to stream the
            // columns.
            auto row = [&](const char* name) { return &QTest::newRow(elsewhere::rowName(name, by).constData()); };
            *row("renamed, then renamed here") << renamed << by << "rename" << afterRename;
            *row("renamed, then deleted here") << renamed << by << "delete" << afterRename;
            *row("deleted, then renamed here") << deleted << by << "rename" << afterDelete;
            *row("deleted, then deleted here") << deleted << by << "delete" << afterDelete;
        }
    }
    void picksAfterChangesElsewhere() {
        QFETCH(QString, change);
        QFETCH(elsewhere::By, by);
        QFETCH(QString, action);
        QFETCH(QString, listed);
        EditorFixture f;
        frmNewCookbook form;
        select(form, "Roma");
        // Made after the form has loaded and Roma is selected, so the list still shows a row that
        // the table no longer has.
        elsewhere::change(f.env, by, change);
        // These replies are there to expose a wrong path. If the form did ask for a name or a
        // confirmation, it would get "Italian" or OK and go on, and the checks on the log, the
        // boxes and the last count would fail.
        InputBoxService::scriptAnswers({"Italian"});
        f.env.answer({vbOK});
        (action == "rename" ? form.mnuRenameCookbook : form.mnuDeleteCookbook)->trigger();
        QVERIFY(InputBoxService::log().isEmpty());
        const auto boxes = f.env.boxes();
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(boxes[0].title, QStringLiteral("Notice"));
        QCOMPARE(boxes[0].text, QStringLiteral("The Cookbook, Roma, is no longer in the database: another window or "
                                               "program renamed or deleted it since this list was loaded."));
        QStringList names;
        for (int i = 1; i <= form.lvCookbooks->ListItems().Count(); ++i)
            names << form.lvCookbooks->ListItems().Item(i)->Text();
        QCOMPARE(names.join(','), listed);
        // No name contains a comma, so commas plus one is the number of names: 5 commas after the
        // rename give 6 rows, 4 after the deletion give 5.
        QCOMPARE(fixture::count("SELECT COUNT(*) FROM CookBook"), listed.count(',') + 1);
        QCOMPARE(fixture::count("SELECT COUNT(*) FROM CookBook WHERE Name = 'Italian'"), 0);
    }

    // Uses the cookbook with an apostrophe in its name, so the move of its recipes and the
    // deletion both have to handle the quote.
    void deleteMovesRecipesToGeneral() {
        EditorFixture f;
        frmNewCookbook form;
        select(form, "O'Brien's");
        f.env.answer({vbOK});
        form.mnuDeleteCookbook->trigger();
        const auto boxes = f.env.boxes();
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(boxes[0].text, QStringLiteral("Are you sure you wish to delete O'Brien's?\r\n\r\n"
                                               "Note: The recipes in this Cookbook will be moved to the 'General' Cookbook."));
        QCOMPARE(boxes[0].title, QStringLiteral("Delete Cookbook"));
        QCOMPARE(boxes[0].buttons(), int(vbOKCancel));
        QCOMPARE(boxes[0].icon(), int(vbQuestion));
        QCOMPARE(boxes[0].defaultButton(), int(vbDefaultButton1));
        QCOMPARE(fixture::count("SELECT COUNT(*) FROM Recipie WHERE CookbookName = 'General'"), 2);
        QCOMPARE(fixture::count("SELECT COUNT(*) FROM CookBook WHERE Name = 'O''Brien''s'"), 0);
        // Stew and Hash are now in General, and only Hash is a favorite, hence 1 and 2. The list
        // was rebuilt by the action itself, without a new form.
        QCOMPARE(rowsOf(form.lvCookbooks).first(), QStringLiteral("General|Not a Specialty|    1|    2"));
        QCOMPARE(form.lvCookbooks->ListItems().Count(), 5);
    }

    // Desserts renamed or deleted by another window or program while "Delete Cookbook" is up:
    // "Cookbook Not Found" says so, and nothing is deleted in its place. The cookbook's row and
    // recipes stay as the change elsewhere left them (never a recipe naming a gone cookbook).
    void changedElsewhereWhileAsked_data() {
        // Three changes made in two ways give six rows. A rename in letter case alone counts as
        // gone too, so the form must compare the name exactly. That change leaves the recipes
        // untouched, which is why Cake is still expected in "Desserts" there.
        QTest::addColumn<QString>("change");
        QTest::addColumn<elsewhere::By>("by");
        QTest::addColumn<QString>("listed");
        QTest::addColumn<QString>("cakeIn");
        using elsewhere::By;
        for (By by : {By::Window, By::Program}) {
            QTest::newRow(elsewhere::rowName("renamed", by))
                << "UPDATE CookBook SET Name = 'Sweets' WHERE Name = 'Desserts'; "
                   "UPDATE Recipie SET CookbookName = 'Sweets' WHERE CookbookName = 'Desserts'"
                << by << "General,Sweets,Roma,Odd,Blank,O'Brien's" << "Sweets";
            QTest::newRow(elsewhere::rowName("renamed in letter case", by))
                << "UPDATE CookBook SET Name = 'DESSERTS' WHERE Name = 'Desserts'" << by
                << "General,DESSERTS,Roma,Odd,Blank,O'Brien's" << "Desserts";
            QTest::newRow(elsewhere::rowName("deleted", by))
                << "DELETE FROM CookBook WHERE Name = 'Desserts'; "
                   "UPDATE Recipie SET CookbookName = 'General' WHERE CookbookName = 'Desserts'"
                << by << "General,Roma,Odd,Blank,O'Brien's" << "General";
        }
    }
    void changedElsewhereWhileAsked() {
        QFETCH(QString, change);
        QFETCH(elsewhere::By, by);
        QFETCH(QString, listed);
        QFETCH(QString, cakeIn);
        EditorFixture f;
        frmNewCookbook form;
        select(form, "Desserts");
        // Makes the change while the confirmation is up, after the form has accepted the row but
        // before it deletes. The title test keeps the second box from running the change again.
        // Both boxes are answered with OK, so only the form's own check after the question can
        // stop the deletion.
        MessageBoxService::setResponder([&](const MessageBoxRecord& box) {
            if (box.title == QLatin1String("Delete Cookbook")) elsewhere::change(f.env, by, change);
            return int(vbOK);
        });
        form.mnuDeleteCookbook->trigger();
        const auto boxes = f.env.boxes();
        // The first box is the confirmation, the second the notice that the cookbook is gone.
        QCOMPARE(boxes.size(), 2);
        QCOMPARE(boxes[1].title, QStringLiteral("Cookbook Not Found"));
        QCOMPARE(boxes[1].text, QStringLiteral("The cookbook Desserts is no longer stored: it was renamed or deleted in "
                                               "another window or program after this list showed it."));
        QStringList names;
        for (int i = 1; i <= form.lvCookbooks->ListItems().Count(); ++i)
            names << form.lvCookbooks->ListItems().Item(i)->Text();
        QCOMPARE(names.join(','), listed);
        QCOMPARE(fixture::count("SELECT COUNT(*) FROM CookBook"), listed.count(',') + 1);
        QCOMPARE(fixture::recipeField("Cake", "CookbookName").toString(), cakeIn);
        QCOMPARE(fixture::recipeField("Pie", "CookbookName").toString(), cakeIn);
        // Counts recipes that name a cookbook which is not stored. In the letter case rows the
        // recipes say Desserts and the table DESSERTS, so zero is reached only if this comparison
        // ignores case.
        QCOMPARE(fixture::count("SELECT COUNT(*) FROM Recipie WHERE CookbookName <> 'General' AND CookbookName NOT IN "
                                "(SELECT Name FROM CookBook)"),
                 0);
    }

    // An answer of 0 means that no reply is scripted: General is refused outright, without the
    // confirmation that a deletable cookbook gets.
    void deleteRefusalsAndCancel_data() {
        QTest::addColumn<QString>("row");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("message");
        QTest::newRow("General") << "General" << 0 << "The 'General' cookbook cannot be deleted";
        QTest::newRow("cancelled") << "Desserts" << int(vbCancel) << "";
    }
    void deleteRefusalsAndCancel() {
        QFETCH(QString, row);
        QFETCH(int, answer);
        QFETCH(QString, message);
        EditorFixture f;
        frmNewCookbook form;
        select(form, row);
        if (answer) f.env.answer({answer});
        form.mnuDeleteCookbook->trigger();
        const auto boxes = f.env.boxes();
        // One box in both cases, the refusal for General or the confirmation that is then
        // cancelled. Neither may change the cookbooks or the recipes.
        QCOMPARE(boxes.size(), 1);
        if (!message.isEmpty()) {
            QCOMPARE(boxes[0].text, message);
            QCOMPARE(boxes[0].title, QStringLiteral("Cannot Delete"));
            QCOMPARE(boxes[0].icon(), int(vbExclamation));
        }
        QCOMPARE(fixture::count("SELECT COUNT(*) FROM CookBook"), 6);
        QCOMPARE(fixture::count("SELECT COUNT(*) FROM Recipie WHERE CookbookName = 'Desserts'"), 2);
    }

    // Ten recipes against two tell a sort by value from a sort by text, in which "2" would come
    // before "10" in descending order.
    void headerSortsCountsByValue() {
        EditorFixture f;
        // The recipes must be stored before the form is built, as the counts are read when it
        // loads.
        for (int i = 0; i < 10; ++i) EditorFixture::add(qPrintable(QStringLiteral("R%1").arg(i)), "Roma", 0);
        frmNewCookbook form;
        emit form.lvCookbooks->ColumnClick(3);  // descending first
        QCOMPARE(form.lvCookbooks->ListItems().Item(1)->Text(), QStringLiteral("Roma"));
        // Desserts and O'Brien's both have two recipes, and the one listed earlier is expected to
        // stay ahead.
        QCOMPARE(form.lvCookbooks->ListItems().Item(2)->Text(), QStringLiteral("Desserts"));
        // The click signal numbers columns from 0 and ColumnHeaders from 1, so column 3 of the
        // signal is header 4 here. The first header must carry no sort icon.
        QCOMPARE(form.lvCookbooks->ColumnHeaders().Item(4)->Icon().toString(), QStringLiteral("Dsc"));
        QVERIFY(form.lvCookbooks->ColumnHeaders().Item(1)->Icon().toString().isEmpty());
    }

    // Help asks for topic 1001 (the button, or F1 released anywhere); without a help file the
    // help service says so.
    void helpButtonAndF1() {
        EditorFixture f;
        frmNewCookbook form;
        form.show();
        form.cmdHelp->click();
        // Sent to the name box and not to the form, to show that the key works while a child
        // control has it. No press comes first, so the form must act on the release.
        QTest::keyRelease(form.txtNewCookBookName, Qt::Key_F1);
        const auto boxes = f.env.boxes();
        QCOMPARE(boxes.size(), 2);
        for (const auto& box : boxes) {
            QCOMPARE(box.text, QStringLiteral("The Help file is not installed."));
            QCOMPARE(box.title, QStringLiteral("No Help"));
        }
    }

    // Saves a picture of the form for people to look at; apart from the window appearing, only the
    // saving is checked. The typed name makes the picture show the form with OK enabled.
    void screenshot() {
        EditorFixture f;
        frmNewCookbook form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        form.txtNewCookBookName->setText("Weeknight");
        QVERIFY(form.grab().save(testsupport::keptFolder() + QStringLiteral("/frmNewCookbook.png")));
    }
};
// The class with Q_OBJECT is declared in this source file, so its moc output has to be included at
// the end, after the class is complete.
PANTROVA_TEST(TestNewCookbook)
#include "tst_frmnewcookbook.moc"
