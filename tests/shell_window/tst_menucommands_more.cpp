// The Message menu's commands on the message list, the import and export commands (titles,
// filters, start folders, "Missing File"), and the meal and list commands (meal purge, the
// planner and list-editor refusals).
#include "catalog/clsStore.h"
#include "core/clsRegistry.h"
#include "exchange/frmMailItem.h"
#include "core/modGlobals.h"
#include "lists/frmShoppingList.h"
#include "lists/frmShoppingListSelect.h"
#include "meals/frmMealSelect.h"
#include "meals/frmNewMeal.h"
#include "options/frmMessageDisplay.h"
#include "platform/data/ado.h"
#include "platform/files/filedialog.h"
#include "platform/views/keyedlist.h"
#include "platform/views/keyedtree.h"
#include "platform/reports/report.h"
#include "platform/reports/report_preview.h"
#include "shell/frmMain.h"
#include "tests/support/modalwindow.h"
#include "tests/support/testenv.h"
#include "tests/support/testregistry.h"
#include "windowfixture.h"

#include <QAction>
#include <QApplication>
#include <QDate>
#include <QLabel>
#include <QComboBox>
#include <QFile>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

// Adds one row to Messages; the tests that list messages call it before LoadMessages. The texts go
// into the SQL between quotes as they are, so they must not contain an apostrophe. The date is
// plain text: an ISO day, "None" or empty. Note that the placeholders run title, body, date, while
// the parameters run title, date, body.
void addMessage(TestEnv& env, const QString& title, const QString& date, const QString& body = "Body") {
    env.exec(QStringLiteral("INSERT INTO Messages (Title, Body, Date, Type, ReminderTime) VALUES ('%1', '%2', '%3', 2, "
                            "1)")
                 .arg(title, body, date));
}

// Runs a counting query on the test database. A result that is not a number comes out as 0.
int count(TestEnv& env, const QString& sql) { return env.cn().Scalar(sql).toInt(); }

// Gives yyyy-MM-dd, to which the meal tests append a time to form the stored date text.
QString iso(const QDate& day) { return day.toString(Qt::ISODate); }

}  // namespace

// Runs commands of the main window against a test environment of their own and checks what they
// leave behind: recorded message boxes, file dialogs asked for, list rows and table rows. Each
// test creates its TestEnv before frmMain, so the window is destroyed first. Answers, scripted
// file names and handlers for modal windows must be in place before the command is run, because a
// modal window holds the command until it is closed. Boxes are cleared just before a command where
// the test counts or indexes them.
class TestMoreMenuCommands : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this after every test function and every data row, also when a check failed
    // and left the function early. Clearing the script keeps an unused file name from answering a
    // dialog of the next test.
    void cleanup() {
        windowfixture::CloseAllButMain();
        QApplication::processEvents();
        FileDialogService::clearScript();
    }

    // ---------------------------------------------------------------- notices and windows

    // The notices given before a window of these commands opens.
    void noticeBeforeWindow_data() {
        // The command column holds the menu item's name without the _Click ending; RunMenuCommand
        // takes it in that form.
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("text");
        QTest::newRow("web site") << "mnuGenerateWebsite" << "This feature is still in progress!";
        QTest::newRow("substitutions") << "mnuIngredientSubstitutions" << "This feature is still being developed!";
    }
    void noticeBeforeWindow() {
        QFETCH(QString, command);
        QFETCH(QString, text);
        TestEnv env;
        frmMain window;
        window.show();
        env.clearBoxes();
        QVERIFY(window.RunMenuCommand(command));
        // Only the first box is pinned down, so the command may show more after its notice.
        QVERIFY(!env.boxes().isEmpty());
        QCOMPARE(env.boxes()[0].text, text);
        QCOMPARE(env.boxes()[0].title, QStringLiteral("Coming Soon"));
        // The recorded style is compared as an int, and QCOMPARE wants both sides of one type,
        // hence the cast.
        QCOMPARE(env.boxes()[0].style, int(vbInformation));
    }

    // Add My Tip opens one shared tip window.
    void addMyTipOpensOneWindow() {
        TestEnv env;
        frmMain window;
        window.show();
        window.mnuAddMyTip_Click();
        // The QPointer turns null if the window is destroyed, so the comparison below cannot match
        // a stale address.
        QPointer<QWidget> first = window.SharedWindow(QStringLiteral("frmMyTip"));
        QVERIFY(first && first->isVisible());
        window.mnuAddMyTip_Click();
        QCOMPARE(window.SharedWindow(QStringLiteral("frmMyTip")), first.data());
    }

    // Clear All Comparasions empties the picks and gives the nodes their plain pictures back.
    void clearComparisons() {
        TestEnv env;
        frmMain window;
        KeyedTree* tree = window.tvRecipes;
        tree->Nodes().Add(nullptr, tvwLast, "Root", "Recipies");
        tree->Nodes().Add("Root", tvwChild, "Pies", "Pies", "Category");
        tree->Nodes().Add("Root", tvwChild, "Soups", "Soups", "Category");
        // A recipe in two categories has two nodes but one entry in the comparison list, which
        // goes by recipe name. Clearing must therefore reach both Apple Pie nodes, not stop at the
        // first match.
        TreeNode* a = tree->Nodes().Add("Pies", tvwChild, "Pies Apple Pie", "Apple Pie", "RecipeCompare");
        TreeNode* b = tree->Nodes().Add("Soups", tvwChild, "Soups Apple Pie", "Apple Pie", "RecipeCompare");
        // A favorite that was picked must go back to RecipeFavorite, not to the plain Recipe
        // picture.
        TreeNode* c = tree->Nodes().Add("Pies", tvwChild, "Pies Plum Tart", "Plum Tart", "RecipeCompareFavorite");
        // This one was never picked, so its picture must come through unchanged.
        TreeNode* d = tree->Nodes().Add("Soups", tvwChild, "Soups Leek Soup", "Leek Soup", "RecipeFavorite");
        modGlobals::ComparisonList.insert("Apple Pie", "Apple Pie");
        modGlobals::ComparisonList.insert("Plum Tart", "Plum Tart");
        window.mnuClearRecipeComparasions_Click();
        QVERIFY(modGlobals::ComparisonList.isEmpty());
        QCOMPARE(a->ImageKey(), QStringLiteral("Recipe"));
        QCOMPARE(b->ImageKey(), QStringLiteral("Recipe"));
        QCOMPARE(c->ImageKey(), QStringLiteral("RecipeFavorite"));
        QCOMPARE(d->ImageKey(), QStringLiteral("RecipeFavorite"));
    }

    // ---------------------------------------------------------------- Message menu

    // With no rows the menu offers only New and Print; a message without a date cannot be
    // exported; the others follow the rows.
    void messageMenuStates_data() {
        // The first date belongs to the selected row, and exportable depends on that row alone:
        // with "None" or an empty date first, the dated second row does not help.
        QTest::addColumn<QStringList>("rows");  // dates; the first row is selected
        QTest::addColumn<bool>("others");
        QTest::addColumn<bool>("exportable");
        QTest::newRow("empty") << QStringList{} << false << false;
        QTest::newRow("dated") << QStringList{"2026-12-20"} << true << true;
        QTest::newRow("None") << QStringList{"None", "2026-12-20"} << true << false;
        QTest::newRow("blank") << QStringList{"", "2026-12-20"} << true << false;
    }
    void messageMenuStates() {
        QFETCH(QStringList, rows);
        QFETCH(bool, others);
        QFETCH(bool, exportable);
        TestEnv env;
        for (int i = 0; i < rows.size(); ++i) addMessage(env, QStringLiteral("Note %1").arg(i), rows[i]);
        frmMain window;
        // The rows must be in the table before this call, since the list is filled from it here.
        window.LoadMessages();
        if (!rows.isEmpty()) window.lvMessageCenter->ListItems().Item(1)->SetSelected(true);
        // Running the top menu's own command is what sets the states of its items, so the checks
        // come after it. List items count from 1, so Item(1) above is the first row.
        QVERIFY(window.RunMenuCommand(QStringLiteral("mnuMessages")));
        for (const char* name : {"mnuMessageDisplay", "mnuEditMessage", "mnuDeleteMessage", "mnuPurgeMessages"})
            QCOMPARE(window.MenuItem(QLatin1String(name))->isEnabled(), others);
        QCOMPARE(window.MenuItem("mnuExportMessageToOutlook")->isEnabled(), exportable);
        QVERIFY(window.MenuItem("mnuNewMassage")->isEnabled());
        QVERIFY(window.MenuItem("mnuPrintMessage")->isEnabled());
    }

    // A message gone from the table is dropped from the list with the "Missing" warning.
    void displayVanishedMessage() {
        TestEnv env;
        addMessage(env, "Dentist", "2026-12-20");
        addMessage(env, "Call Mom", "None");
        frmMain window;
        window.LoadMessages();
        // Deleting after LoadMessages leaves the row on screen without its record, which is the
        // state under test.
        env.exec("DELETE FROM Messages WHERE Title = 'Dentist'");
        window.lvMessageCenter->ListItems().Item(1)->SetSelected(true);
        env.clearBoxes();
        window.mnuMessageDisplay_Click();
        QCOMPARE(env.boxes().size(), 1);
        QCOMPARE(env.boxes()[0].text,
                 QStringLiteral("The Message, entitled Dentist, could not be located so, it will be removed from view."));
        QCOMPARE(env.boxes()[0].title, QStringLiteral("Missing"));
        QCOMPARE(env.boxes()[0].style, int(vbExclamation));
        // Only the vanished row goes; "Call Mom" moves up to position 1.
        QCOMPARE(window.lvMessageCenter->ListItems().Count(), 1);
        QCOMPARE(window.lvMessageCenter->ListItems().Item(1)->Text(), QStringLiteral("Call Mom"));
    }

    // A found message shows read-only at the left edge, modal; of two with one title the first.
    void displayMessage() {
        TestEnv env;
        addMessage(env, "Dentist", "2026-12-20", "Cleaning at 3");
        addMessage(env, "Dentist", "None", "Second one");
        frmMain window;
        window.show();
        window.LoadMessages();
        // Row 2 is the one with the body "Second one", yet the window is expected to show
        // "Cleaning at 3": the message is looked up by title, so the selected position does not
        // matter.
        window.lvMessageCenter->ListItems().Item(2)->SetSelected(true);
        QString subject, body;
        bool readOnly = false;
        // Starts at -1 so that the 0 checked below can only come from the window itself.
        int left = -1;
        // The handler is set before the command because the command does not return while the
        // window is open. The values are copied out here so that the checks need not touch the
        // window afterwards.
        testsupport::whenModalOf<frmMessageDisplay>([&](frmMessageDisplay* w) {
            subject = w->lblSubjectText->text();
            body = w->txtBody->toPlainText();
            readOnly = w->txtBody->isReadOnly();
            left = w->x();
        });
        env.clearBoxes();
        window.mnuMessageDisplay_Click();
        QCOMPARE(env.boxes().size(), 0);
        QCOMPARE(subject, QStringLiteral("Dentist"));
        QCOMPARE(body, QStringLiteral("Cleaning at 3"));
        QVERIFY(readOnly);
        QCOMPARE(left, 0);
    }

    // One question for all the selected rows; each goes through its title (a shared title loses
    // one table row per list row); No deletes nothing.
    void deleteSelectedMessages_data() {
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("rowsLeft");
        QTest::addColumn<int>("tableLeft");
        // Of four rows, 1, 3 and 4 are selected. The two Dentist rows and Vet go from both list
        // and table, 4 - 3 = 1, and Keep remains.
        QTest::newRow("Yes") << int(vbYes) << 1 << 1;
        QTest::newRow("No") << int(vbNo) << 4 << 4;
    }
    void deleteSelectedMessages() {
        QFETCH(int, answer);
        QFETCH(int, rowsLeft);
        QFETCH(int, tableLeft);
        TestEnv env;
        addMessage(env, "Dentist", "2026-12-20");
        addMessage(env, "Keep", "None");
        addMessage(env, "Dentist", "None");
        addMessage(env, "Vet", "2026-12-21");
        frmMain window;
        window.LoadMessages();
        KeyedList* list = window.lvMessageCenter;
        for (int i : {1, 3, 4}) list->ListItems().Item(i)->SetSelected(true);
        env.clearBoxes();
        env.answer({answer});
        window.mnuDeleteMessage_Click();
        // Three rows are selected but a single question is asked.
        QCOMPARE(env.boxes().size(), 1);
        QCOMPARE(env.boxes()[0].text, QStringLiteral("Do you wish to delete the selected Messages?"));
        QCOMPARE(env.boxes()[0].title, QStringLiteral("Delete"));
        // The second button of a Yes/No box is No, so pressing Enter by habit deletes nothing.
        QCOMPARE(env.boxes()[0].style, int(vbYesNo + vbQuestion + vbDefaultButton2));
        QCOMPARE(list->ListItems().Count(), rowsLeft);
        QCOMPARE(count(env, "SELECT COUNT(*) FROM Messages"), tableLeft);
        if (answer == vbYes) QCOMPARE(list->ListItems().Item(1)->Text(), QStringLiteral("Keep"));
    }

    // Print Message: a preview owned by the main window, or printed at once without the dialog.
    void printMessage_data() {
        QTest::addColumn<bool>("preview");
        QTest::newRow("preview") << true;
        QTest::newRow("print") << false;
    }
    void printMessage() {
        QFETCH(bool, preview);
        TestEnv env;
        // This setting alone decides between the two ways; the command and the selected row are
        // the same in both runs.
        modGlobals::Registry().AlwaysPrintPreview(preview);
        addMessage(env, "Dentist", "2026-12-20", "Cleaning at 3");
        frmMain window;
        window.show();
        window.LoadMessages();
        window.lvMessageCenter->ListItems().Item(1)->SetSelected(true);
        QList<bool> dialogs;
        // The hook takes the place of the real printer setup and notes whether a dialog was
        // wanted. It runs only when printing is started directly, so the number of entries also
        // tells which way was taken.
        report::PrintService::setSetup([&](QPrinter&, bool showDialog, const QString&) {
            dialogs << showDialog;
            return false;
        });
        env.clearBoxes();
        window.mnuPrintMessage_Click();
        // The hook refers to the local list, so it is removed before the first check; a failing
        // check would otherwise leave it behind pointing at a list that no longer exists.
        report::PrintService::clearSetup();
        QCOMPARE(env.boxes().size(), 0);
        int previews = 0;
        // A window with a parent still counts as top level, so the preview appears here. The
        // parent test keeps out previews that do not belong to this main window.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* p = qobject_cast<report::PreviewWindow*>(w); p && p->isVisible() && p->parentWidget() == &window)
                ++previews;
        QCOMPARE(previews, preview ? 1 : 0);
        // A direct print gives one entry, false, meaning setup ran without a dialog. A preview
        // gives an empty list, as setup was not called at all.
        QCOMPARE(dialogs, preview ? QList<bool>{} : QList<bool>{false});
    }

    // Export needs a selected message.
    void exportRefusedWithoutSelection() {
        // No messages are loaded, so the list is empty and nothing can be selected.
        TestEnv env;
        frmMain window;
        env.clearBoxes();
        window.mnuExportMessageToOutlook_Click();
        QCOMPARE(env.boxes().size(), 1);
        QCOMPARE(env.boxes()[0].text, QStringLiteral("You must select a Message before exporting it."));
        QCOMPARE(env.boxes()[0].style, int(vbExclamation));
        QCOMPARE(env.boxes()[0].title, QStringLiteral("Pantrova"));
    }

    // ---------------------------------------------------------------- imports and exports

    // Each import asks with its title, filter and start folder: the list always in the program
    // folder's Export folder, the store map in EXPORT_PATH. A cancel ends silently.
    void importDialogs_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("filter");
        // True means the dialog starts in the folder from the registry, false that it ignores this
        // setting and uses the Export folder below the program folder.
        QTest::addColumn<bool>("startsInExportPath");
        QTest::newRow("list") << "mnuImportShoppingList" << "Import Shopping List" << "List Files (*.slf)" << false;
        QTest::newRow("store map") << "mnuImportStoreMap" << "Import Store Map File" << "Isle Map Files (*.gil)"
                                   << true;
    }
    void importDialogs() {
        QFETCH(QString, command);
        QFETCH(QString, title);
        QFETCH(QString, filter);
        QFETCH(bool, startsInExportPath);
        TestEnv env;
        // Set to a folder other than Export, so that the two start folders can be told apart; with
        // equal paths either choice would pass.
        modGlobals::Registry().ExportFilePath(env.folder() + "/Elsewhere");
        frmMain window;
        FileDialogService::clearLog();
        // An empty file name stands for a cancelled dialog.
        FileDialogService::scriptAnswers({QString()});
        env.clearBoxes();
        QVERIFY(window.RunMenuCommand(command));
        QCOMPARE(FileDialogService::log().size(), 1);
        const FileDialogRecord asked = FileDialogService::log()[0];
        QCOMPARE(asked.kind, FileDialogRecord::Open);
        QCOMPARE(asked.title, title);
        QCOMPARE(asked.filter, filter);
        // The list import has to ignore the setting made above, and the store map import has to
        // follow it.
        QCOMPARE(asked.startPath, startsInExportPath ? env.folder() + "/Elsewhere" : env.folder() + "/Export");
        QCOMPARE(env.boxes().size(), 0);
    }

    // A chosen name that is no file: "Missing File" with the name, nothing imported.
    void importMissingFile_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("file");
        QTest::newRow("list") << "mnuImportShoppingList" << "Weekly.slf";
        QTest::newRow("store map") << "mnuImportStoreMap" << "Depot.gil";
    }
    void importMissingFile() {
        QFETCH(QString, command);
        QFETCH(QString, file);
        TestEnv env;
        frmMain window;
        // The file is never created, so the dialog returns a well-formed path with nothing behind
        // it.
        const QString path = env.folder() + "/Export/" + file;
        FileDialogService::scriptAnswers({path});
        env.clearBoxes();
        QVERIFY(window.RunMenuCommand(command));
        QCOMPARE(env.boxes().size(), 1);
        QCOMPARE(env.boxes()[0].text, path + QStringLiteral(" does not exist."));
        QCOMPARE(env.boxes()[0].title, QStringLiteral("Missing File"));
        QCOMPARE(env.boxes()[0].style, int(vbExclamation));
        // Both tables start empty and the sum is checked, so one line covers either command: a row
        // in ShopList or in IsleMap would make it more than 0.
        QCOMPARE(count(env, "SELECT COUNT(*) FROM ShopList") + count(env, "SELECT COUNT(*) FROM IsleMap"), 0);
    }

    // Yes to the store-map export's mail question opens the mail window with the written file.
    void exportStoreMapMails() {
        TestEnv env;
        frmMain window;
        // The export needs at least one aisle row for the store. The values are bound to the
        // question marks, so they need no quoting.
        env.cn().Execute(ado::Write::Import, QStringLiteral("INSERT INTO IsleMap (Store, ItemCategory, Isle, IsleOrder) VALUES (?, ?, ?, ?)"),
                         {QStringLiteral("Corner Market"), QStringLiteral("Dairy"), QStringLiteral("3"), 1});
        env.clearBoxes();
        // The Yes must be queued and the handler set before the export, as the question and the
        // mail window both come up inside that call.
        env.answer({vbYes});
        QStringList attached;
        testsupport::whenModalOf<frmMailItem>([&](frmMailItem* mail) {
            for (int i = 1; i <= mail->lvFiles->ListItems().Count(); ++i)
                attached << mail->lvFiles->ListItems().Item(i)->Text();
        });
        // Called on clsStore directly with the store's name, so no store picker comes first.
        clsStore().ExportStoreFile(QStringLiteral("Corner Market"));
        QCOMPARE(env.boxes().size(), 1);
        QCOMPARE(env.boxes()[0].text, QStringLiteral("Would you like to mail Corner Market to someone?"));
        // The attachment list shows the bare file name, made of the store's name and .gil, without
        // its folder.
        QCOMPARE(attached, QStringList{QStringLiteral("Corner Market.gil")});
    }

    // Without the import library the command reports it under its own name.
    void importRecipesWithoutLibrary() {
        // Unlike the next test, this one puts no library into the test folder, so loading it
        // fails.
        TestEnv env;
        frmMain window;
        env.clearBoxes();
        window.mnuImportRecipies_Click();
        QCOMPARE(env.boxes().size(), 1);
        QCOMPARE(env.boxes()[0].title, QStringLiteral("Error"));
        // Only the end of the text is fixed, since the front part carries the reason for the
        // failure. The actual text is printed if the check fails.
        QVERIFY2(env.boxes()[0].text.endsWith(QStringLiteral("(Occurred in frmMain.ImportRecipes)")),
                 qPrintable(env.boxes()[0].text));
    }

    // The import dialog of the library comes up modal with the open cookbook preset and locked;
    // with none open the cookbook is left to the user.
    void importRecipesPresetsTheCookbook_data() {
        // An empty name means that no cookbook is open; the box must then stay enabled for the
        // user to choose.
        QTest::addColumn<QString>("cookbook");
        QTest::addColumn<bool>("locked");
        QTest::newRow("open cookbook") << "Holiday Baking" << true;
        QTest::newRow("none open") << "" << false;
    }
    void importRecipesPresetsTheCookbook() {
        QFETCH(QString, cookbook);
        QFETCH(bool, locked);
        TestEnv env;
        const QString library = QCoreApplication::applicationDirPath() + "/../bin/librezeptor.so";
        // The library is a separate build product. Without it the row is skipped rather than
        // failed.
        if (!QFile::exists(library)) QSKIP("the import library was not built");
        // The command finds the library in the test folder, so a copy is put there. QFile::copy
        // does not overwrite, but each test environment starts without one.
        QVERIFY(QFile::copy(library, env.folder() + "/librezeptor.so"));
        modGlobals::CurrentCookbook = cookbook;
        frmMain window;
        window.show();
        QString shown;
        bool enabled = true;
        bool seen = false;
        // The dialog's class is not included here, so it is caught as a plain QDialog and its
        // combo box is found by object name.
        testsupport::whenModalOf<QDialog>([&](QDialog* w) {
            seen = true;
            if (auto* box = w->findChild<QComboBox*>(QStringLiteral("cboExportCookbook"))) {
                shown = box->currentText();
                enabled = box->isEnabled();
            }
        });
        env.clearBoxes();
        window.mnuImportRecipies_Click();
        // The open cookbook is global, so it is reset before the checks; a failing check would
        // otherwise leave "Holiday Baking" open for later tests.
        modGlobals::CurrentCookbook.clear();
        QVERIFY(seen);
        QCOMPARE(env.boxes().size(), 0);
        // The name is compared only when one was preset. With no open cookbook, whatever the box
        // shows first is accepted.
        if (locked) QCOMPARE(shown, cookbook);
        QCOMPARE(enabled, !locked);
    }

    // A cancelled store picker writes nothing and leaves the pointer as it was.
    void exportStoreMapCancelled() {
        TestEnv env;
        // Gives the picker a store to offer, so that the command gets as far as showing it.
        env.exec("INSERT INTO Store (Name, isles) VALUES ('Depot', 3)");
        frmMain window;
        window.show();
        testsupport::whenModalOf<QDialog>([](QDialog* w) { w->reject(); });
        env.clearBoxes();
        window.mnuExportStoreMap_Click();
        QCOMPARE(env.boxes().size(), 0);
        // A wait cursor set for the export and not taken back on cancel would show up here.
        QCOMPARE(window.cursor().shape(), Qt::ArrowCursor);
        // The export folder need not exist after a cancel; if it does, it must hold no files.
        // Subfolders are not counted.
        QVERIFY(!QDir(modGlobals::Registry().ExportFilePath()).exists() ||
                QDir(modGlobals::Registry().ExportFilePath()).entryList(QDir::Files).isEmpty());
    }

    // ---------------------------------------------------------------- meals and lists

    // The purge: refused while the planner is open; with action 2 it asks first (No default);
    // the count message only when something went.
    void purgeExpiredMeals_data() {
        // The titles column lists the boxes in the order they must appear, and left counts all
        // meals afterwards, including the coming one that is never purged.
        QTest::addColumn<int>("action");
        QTest::addColumn<int>("expired");
        QTest::addColumn<QList<int>>("answers");
        QTest::addColumn<QStringList>("titles");
        QTest::addColumn<int>("left");
        // Two expired meals and one to come make 3 rows; the purge takes 2 and leaves 1 without
        // asking first.
        QTest::newRow("action 1") << 1 << 2 << QList<int>{} << QStringList{"Purge Complete"} << 1;
        QTest::newRow("action 1, none expired") << 1 << 0 << QList<int>{} << QStringList{} << 1;
        // The question is the only box, and all 3 rows stay.
        QTest::newRow("action 2, No") << 2 << 2 << QList<int>{vbNo} << QStringList{"Purge"} << 3;
        QTest::newRow("action 2, Yes") << 2 << 2 << QList<int>{vbYes} << QStringList{"Purge", "Purge Complete"} << 1;
    }
    void purgeExpiredMeals() {
        QFETCH(int, action);
        QFETCH(int, expired);
        QFETCH(QList<int>, answers);
        QFETCH(QStringList, titles);
        QFETCH(int, left);
        TestEnv env;
        modGlobals::Registry().MealAction(action);
        const QDate today = QDate::currentDate();
        // Dates are counted from today, so the test does not age: the old meals lie 3 and 4 days
        // back, the next one 5 days ahead.
        for (int i = 0; i < expired; ++i)
            env.exec(QStringLiteral("INSERT INTO Meal (Name, Dates) VALUES ('Old %1', '%2 18:00:00')")
                         .arg(i)
                         .arg(iso(today.addDays(-3 - i))));
        env.exec("INSERT INTO Meal (Name, Dates) VALUES ('Next', '" + iso(today.addDays(5)) + " 18:00:00')");
        frmMain window;
        env.clearBoxes();
        env.answer(answers);
        window.mnuPurgeExpiredMeals_Click();
        QStringList shown;
        for (const MessageBoxRecord& box : env.boxes()) shown << box.title;
        // Comparing the whole list checks the number of boxes and their order at once; with none
        // expired it must be empty.
        QCOMPARE(shown, titles);
        if (titles.contains("Purge")) {
            QCOMPARE(env.boxes()[0].text,
                     QStringLiteral("You have setup Pantrova to automatically advance expired Meals dates by 7 days. "
                                    "Do you still wish to purge expired Meals?"));
            QCOMPARE(env.boxes()[0].style, int(vbYesNo + vbQuestion + vbDefaultButton2));
        }
        if (titles.contains("Purge Complete")) {
            // The number is fixed in the text because both rows that reach this point have two
            // expired meals.
            QCOMPARE(env.boxes().last().text, QStringLiteral("2 Meals were removed from the database."));
            QCOMPARE(env.boxes().last().style, int(vbInformation));
        }
        QCOMPARE(count(env, "SELECT COUNT(*) FROM Meal"), left);
    }

    void purgeRefusedWhilePlanning() {
        TestEnv env;
        // With action 1 no question is due, so the one box counted below can only be the refusal.
        modGlobals::Registry().MealAction(1);
        env.exec("INSERT INTO Meal (Name, Dates) VALUES ('Old', '2001-01-01 18:00:00')");
        frmMain window;
        window.show();
        window.mnuNewMeal_Click();
        QVERIFY(frmNewMeal::Instance() && frmNewMeal::Instance()->isVisible());
        env.clearBoxes();
        window.mnuPurgeExpiredMeals_Click();
        QCOMPARE(env.boxes().size(), 1);
        QCOMPARE(env.boxes()[0].text, QStringLiteral("You must first save any Meals that you are working on."));
        QCOMPARE(env.boxes()[0].title, QStringLiteral("Save Meals"));
        QCOMPARE(env.boxes()[0].style, int(vbExclamation));
        // The meal of 2001 has long expired and would be purged if the planner were closed, so its
        // row shows that the refusal stopped the command.
        QCOMPARE(count(env, "SELECT COUNT(*) FROM Meal"), 1);
        // A second New Meal brings up the same planner.
        frmNewMeal* planner = frmNewMeal::Instance();
        window.mnuNewMeal_Click();
        QCOMPARE(frmNewMeal::Instance(), planner);
    }

    // Export to Outlook: a cancelled meal picker says nothing.
    void exportMealCancelled() {
        TestEnv env;
        frmMain window;
        // The picker is cancelled through its own button, so the button's handler is tested along
        // with the command.
        testsupport::whenModalOf<frmMealSelect>([](frmMealSelect* w) { w->cmdCancel->click(); });
        env.clearBoxes();
        window.mnuExportToCalendarInOutlook_Click();
        QCOMPARE(env.boxes().size(), 0);
    }

    // The list editor holding unsaved work under a name refuses (both items); a cancelled picker
    // changes nothing.
    void editShoppingListRefused_data() {
        QTest::addColumn<QString>("command");
        // Both items must behave alike, so every step below runs once for each.
        QTest::newRow("Lists menu") << "mnuEditList";
        QTest::newRow("pane popup") << "mnuSAMEditShopList";
    }
    void editShoppingListRefused() {
        QFETCH(QString, command);
        TestEnv env;
        env.exec("INSERT INTO ShopList (Name, Store, ItemName) VALUES ('Weekly', 'Any', 'Milk')");
        frmMain window;
        window.show();
        frmShoppingList* editor = frmShoppingList::Instance();
        // Unsaved work takes three things here: a name, at least one row and the changed flag.
        editor->NameList(QStringLiteral("Party"));
        editor->lvShoppingList->ListItems().Add(QString(), QStringLiteral("Eggs"));
        editor->setShopm_blnListChanged(true);
        bool pickerShown = false;
        // This handler must not fire during the refusal. It stays set and serves the second run
        // below, which is why no new one is installed there.
        testsupport::whenModalOf<frmShoppingListSelect>([&](frmShoppingListSelect* w) {
            pickerShown = true;
            w->cmdCancel->click();
        });
        env.clearBoxes();
        QVERIFY(window.RunMenuCommand(command));
        QCOMPARE(env.boxes().size(), 1);
        QCOMPARE(env.boxes()[0].text, QStringLiteral("The current working Shopping List must first be saved."));
        QCOMPARE(env.boxes()[0].title, QStringLiteral("Notice"));
        QCOMPARE(env.boxes()[0].style, int(vbExclamation));
        QVERIFY(!pickerShown);
        // The refusal must leave the work in the editor as it was.
        QCOMPARE(editor->CurrentListName(), QStringLiteral("Party"));

        // Without a list in the editor the picker comes; its cancel ends the command.
        editor->lvShoppingList->ListItems().Clear();
        // The changed flag is not reset by the test, only rows and name are emptied: with nothing
        // to lose, the command goes on to the picker.
        editor->NameList(QString());
        env.clearBoxes();
        QVERIFY(window.RunMenuCommand(command));
        // Polls, so it also holds if the picker comes up only after the command has returned.
        QTRY_VERIFY(pickerShown);
        QCOMPARE(env.boxes().size(), 0);
        QCOMPARE(editor->CurrentListName(), QString());

        // A chosen list goes into the editor, which comes up.
        testsupport::whenModalOf<frmShoppingListSelect>([](frmShoppingListSelect* w) {
            // "Weekly" is the only stored list and therefore item 1. It must be ticked before
            // cmdSelect_Click, which takes the ticked list.
            w->lvAvailableLists->ListItems().Item(1)->SetChecked(true);
            w->cmdSelect_Click();
        });
        env.clearBoxes();
        QVERIFY(window.RunMenuCommand(command));
        QCOMPARE(frmShoppingListSelect::SelectedList, QStringLiteral("Weekly"));
        QCOMPARE(frmShoppingList::Existing()->CurrentListName(), QStringLiteral("Weekly"));
        QVERIFY(frmShoppingList::Existing()->isVisible());
    }

    // Only unsaved work holds the command back: the editor showing a list as it is stored (just
    // loaded, or just saved) lets the picker come, as does a named editor without rows.
    void editShoppingListAsksOnlyForUnsavedWork_data() {
        // The state is a chain of steps joined by plus signs and run from left to right, so the
        // last step decides: "added+saved+added" ends with unsaved work.
        QTest::addColumn<QString>("state");
        QTest::addColumn<bool>("refused");
        QTest::newRow("stored list loaded") << "loaded" << false;
        QTest::newRow("stored list, row added") << "loaded+added" << true;
        QTest::newRow("stored list, row removed") << "loaded+removed" << true;
        QTest::newRow("new list saved") << "added+saved" << false;
        QTest::newRow("saved, then a row added") << "added+saved+added" << true;
        // No steps at all: the editor has the name "Party" and no rows.
        QTest::newRow("named, no rows") << "" << false;
    }
    void editShoppingListAsksOnlyForUnsavedWork() {
        QFETCH(QString, state);
        QFETCH(bool, refused);
        TestEnv env;
        // "Weekly" has two rows so that one is left after the removal; an emptied list would be
        // the case of a named editor without rows, which is not refused.
        env.exec("INSERT INTO ShopList (Name, Store, ItemName, ItemQuantity) VALUES ('Weekly', 'Any', 'Milk', '1'), "
                 "('Weekly', 'Any', 'Bread', '1'), ('Monthly', 'Any', 'Rice', '1')");
        // This main window never ran its start-up, so its message pane has no columns.
        modGlobals::Registry().AddListMessageItem(false);
        frmMain window;
        window.show();
        // The name is set before Instance() is called, so the editor starts with that list.
        // "Weekly" brings its stored rows, while "Party" is not in the table and starts empty.
        frmShoppingList::SetCurrentListName(state.startsWith("loaded") ? QStringLiteral("Weekly")
                                                                        : QStringLiteral("Party"));
        frmShoppingList* editor = frmShoppingList::Instance();
        // Adds the row directly to the list control and therefore sets the changed flag by hand.
        const auto addRow = [&] {
            ListItem* row = editor->lvShoppingList->ListItems().Add(QString(), QStringLiteral("Eggs"));
            row->SetSubItem(1, QStringLiteral("12"));
            editor->setShopm_blnListChanged(true);
        };
        // "loaded" matches none of the steps below because the loading was done above. Empty parts
        // are skipped, so an empty state runs nothing.
        for (const QString& step : state.split('+', Qt::SkipEmptyParts)) {
            if (step == "added") addRow();
            if (step == "removed") {
                editor->lvShoppingList->SetSelectedItem(editor->lvShoppingList->ListItems().Item(1));
                // RemoveItems asks before it removes the selected row, so both the selection and
                // the Yes must be there before the call.
                env.answer({vbYes});
                editor->RemoveItems();
            }
            if (step == "saved") editor->SaveList(false);
        }
        editor->UpdateStatusBar();
        // The status bar must agree with the command: what it calls "Not Saved" is just what makes
        // the command refuse.
        QCOMPARE(editor->PanelText("Status"), refused ? QStringLiteral("Status: Not Saved") : QStringLiteral("Status: Saved"));
        bool pickerShown = false;
        // The timer that watches for the picker is kept, since in the refused rows no picker comes
        // to end the watch.
        const QPointer<QTimer> picker = testsupport::whenModalOf<frmShoppingListSelect>([&](frmShoppingListSelect* w) {
            pickerShown = true;
            w->cmdCancel->click();
        });
        env.clearBoxes();
        QVERIFY(window.RunMenuCommand("mnuEditList"));
        if (refused) {
            // Stops the watch, whose handler refers to the local pickerShown and must not outlive
            // this function. If the timer is already gone the QPointer is null, and deleting null
            // does nothing.
            delete picker.data();
            QCOMPARE(env.boxes().size(), 1);
            QCOMPARE(env.boxes()[0].text, QStringLiteral("The current working Shopping List must first be saved."));
            QVERIFY(!pickerShown);
        } else {
            QTRY_VERIFY(pickerShown);
            QCOMPARE(env.boxes().size(), 0);
        }
    }
};
PANTROVA_TEST(TestMoreMenuCommands)
#include "tst_menucommands_more.moc"
