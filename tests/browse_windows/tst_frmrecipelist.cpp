/*
 * Tests the recipe list window and the list of one cookbook's recipes: how they fill, sort, return
 * checked titles and react when a recipe changes underneath them. Recipes are put into the test
 * database first, a static loader or the cookbook form reads them, and the visible rows are
 * compared. Changes come either through the program's record class, which the open lists follow,
 * or through a second connection, which they notice on a double click. The recipe list window is
 * reused between loads and its rows add up, so a test that needs an empty list must close it
 * first.
 */
#include "browsehost.h"
#include "browse/frmCookbookRecipies.h"
#include "browse/frmRecipeList.h"
#include "platform/views/keyedlist.h"
#include "recipes/clsRecipies.h"
#include "tests/support/modalwindow.h"
#include "tests/support/otherprogram.h"
#include "tests/support/recipefixture.h"
#include "tests/support/testenv.h"
#include "tests/support/testregistry.h"

#include <QApplication>
#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

using fixture::Recipe;

namespace {

// Reads the rows in their present list order. Items count from 1; column 0 is the row's own text,
// and higher numbers are sub-items.
QStringList rowTexts(KeyedList* list, int column = 0) {
    QStringList out;
    for (int i = 1; i <= list->ListItems().Count(); ++i) {
        ListItem* row = list->ListItems().Item(i);
        out << (column == 0 ? row->Text() : row->SubItems(column));
    }
    return out;
}

// Closes before deleting so that the window's close handling runs and its posted events are
// delivered while the object still exists. With no list loaded it does nothing.
void closeList() {
    if (frmRecipeList* form = frmRecipeList::Loaded()) {
        form->close();
        QApplication::processEvents();
        delete form;
    }
}

}  // namespace

// Cleanup covers the recipe list alone; tests that open the cookbook form delete it themselves at
// their end.
class TestFrmRecipeList : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { closeList(); }

    // Two searches without closing append their rows; the count is the last search's, written
    // with a leading blank; Null servings and cookbook show empty, favourites by picture.
    void searchesAppendRows() {
        TestEnv env;
        BrowseHost host;
        // Written as plain SQL to get real Nulls into Servings and CookbookName. The doubled
        // apostrophe is stored as a single one, as in Mom's.
        env.exec("INSERT INTO Recipie (Title, Servings, CookbookName, Favorite) VALUES ('Pho', NULL, NULL, 1),"
                 "('Borscht', '4', 'Mom''s', 0)");
        for (int i = 1; i <= 12; ++i) fixture::addRecipe(Recipe{QStringLiteral("Pie %1").arg(i)});
        QVERIFY(frmRecipeList::LoadRecipes("SELECT * FROM Recipie WHERE [Title] = ?", {"Pho"}));
        frmRecipeList* form = frmRecipeList::Loaded();
        QVERIFY(form && form->isVisible());
        QCOMPARE(form->windowTitle(), QStringLiteral("Recipe List"));
        QCOMPARE(form->lblRecipeCount->text(), QStringLiteral(" 1"));
        // Twelve pies and Borscht make 13 for this search; with the Pho row kept from the first
        // one the list holds 14.
        QVERIFY(frmRecipeList::LoadRecipes("SELECT * FROM Recipie WHERE [Title] LIKE ? OR [Title] = ?", {"Pie%", "Borscht"}));
        QCOMPARE(frmRecipeList::Loaded(), form);
        QCOMPARE(form->lblRecipeCount->text(), QStringLiteral(" 13"));
        QCOMPARE(form->lvRecipes->ListItems().Count(), 14);
        // Still the first row, because the second search adds its rows below the earlier ones.
        ListItem* pho = form->lvRecipes->ListItems().Item(1);
        QCOMPARE(pho->SubItems(1), QString());
        QCOMPARE(pho->SubItems(2), QString());
        QCOMPARE(pho->SmallIcon().toString(), QStringLiteral("Favorite"));
        ListItem* borscht = form->lvRecipes->FindItem("Borscht");
        QCOMPARE(borscht->SubItems(1), QStringLiteral("4"));
        QCOMPARE(borscht->SubItems(2), QStringLiteral("Mom's"));
        QCOMPARE(borscht->SmallIcon().toString(), QStringLiteral("NonFavorite"));
        // Finding nothing is not a failure: the call returns true and the count drops to 0.
        QVERIFY(frmRecipeList::LoadRecipes("SELECT * FROM Recipie WHERE [Title] = 'none'"));
        QCOMPARE(form->lblRecipeCount->text(), QStringLiteral(" 0"));
    }

    // A row whose recipe was renamed or deleted after the list was filled: a double click says
    // so, drops the row and opens no recipe; the list stays open and the other rows work.
    void staleRowSaysWhatHappened_data() {
        QTest::addColumn<QString>("change");
        QTest::newRow("renamed by another program") << "UPDATE Recipie SET Title = 'Pho Bo' WHERE Title = 'Pho'";
        QTest::newRow("deleted by another program") << "DELETE FROM Recipie WHERE Title = 'Pho'";
    }
    void staleRowSaysWhatHappened() {
        QFETCH(QString, change);
        TestEnv env;
        BrowseHost host;
        fixture::addRecipe(Recipe{QStringLiteral("Pho")});
        fixture::addRecipe(Recipe{QStringLiteral("Borscht")});
        QVERIFY(frmRecipeList::LoadRecipes("SELECT * FROM Recipie ORDER BY Title"));
        frmRecipeList* form = frmRecipeList::Loaded();
        {
            // Changes the database file over a connection of its own, so the open list gets no
            // notice. The block ends that connection before the double click.
            OtherProgram other(env.dbPath());
            QVERIFY(other.exec(change.toUtf8().constData()));
        }
        QString opened;
        // If a modal window opens, its name is noted and it is closed at once, as it would
        // otherwise block the test. An empty name afterwards means that no recipe window appeared.
        testsupport::whenModal([&](QWidget* w) {
            opened = w->objectName();
            w->close();
        });
        // The double-click handler works on the selected row, so the selection has to be set
        // first.
        form->lvRecipes->SetSelectedItem(form->lvRecipes->FindItem("Pho"));
        form->lvRecipes_DblClick();
        QCOMPARE(opened, QString());
        QCOMPARE(env.boxes().size(), 1);
        QCOMPARE(env.boxes()[0].title, QStringLiteral("Recipe Not Found"));
        QCOMPARE(env.boxes()[0].text, QStringLiteral("The recipe Pho is no longer in the cookbooks: it was renamed or "
                                                     "deleted in another window or program after this list showed it."));
        QCOMPARE(frmRecipeList::Loaded(), form);
        QVERIFY(form->isVisible());
        QCOMPARE(rowTexts(form->lvRecipes), QStringList{"Borscht"});
        // A row still stored opens as before.
        form->lvRecipes->SetSelectedItem(form->lvRecipes->FindItem("Borscht"));
        // The callback from above is still waiting, since the stale row opened nothing modal, and
        // now catches the recipe window.
        form->lvRecipes_DblClick();
        QCOMPARE(opened, QStringLiteral("frmRecipieQuickView"));
        QVERIFY(form->isVisible());
    }

    // A recipe renamed or deleted by another window of this program (through the record class):
    // the open recipe list and cookbook list follow at once, with nothing to say.
    void listsFollowChangesOfThisProgram_data() {
        QTest::addColumn<bool>("renamed");
        QTest::addColumn<QStringList>("rows");
        // Expected titles are in sorted order, to match the sorted copy of the rows made below.
        QTest::newRow("renamed") << true << QStringList{"Borscht", "Pho Bo"};
        QTest::newRow("deleted") << false << QStringList{"Borscht"};
    }
    void listsFollowChangesOfThisProgram() {
        QFETCH(bool, renamed);
        QFETCH(QStringList, rows);
        TestEnv env;
        BrowseHost host;
        fixture::addRecipe(Recipe{"Borscht", "Soups", "Mom's"});
        fixture::addRecipe(Recipe{"Pho", "Soups", "Mom's"});
        QVERIFY(frmRecipeList::LoadRecipes("SELECT * FROM Recipie ORDER BY Title"));
        frmRecipeList* list = frmRecipeList::Loaded();
        frmCookbookRecipies* cookbook = frmCookbookRecipies::Instance();
        cookbook->LoadRecipies("Mom's");
        // Both changes go through the record class, unlike the tests that use OtherProgram; this
        // is the route the open lists are expected to follow.
        if (renamed) clsRecipies().RenameRecipie("Pho", "Pho Bo");
        else QCOMPARE(clsRecipies().DeleteRecipie("Pho"), int(clsRecipies::Deleted));
        // Gives the windows a turn to handle updates that were posted rather than carried out
        // directly.
        QCoreApplication::processEvents();
        for (KeyedList* view : {list->lvRecipes, cookbook->lvRecipies}) {
            QStringList shown = rowTexts(view);
            // Sorted before comparing because the place a renamed row takes in the list is not
            // part of this test.
            shown.sort();
            QCOMPARE(shown, rows);
        }
        QVERIFY(env.boxes().isEmpty());
        delete cookbook;
    }

    // The same in a cookbook's recipe list: the one wording, the row goes, no recipe opens.
    void staleCookbookRowSaysWhatHappened_data() { staleRowSaysWhatHappened_data(); }
    // Follows staleRowSaysWhatHappened step by step on the other form and shares its data rows, so
    // a new kind of outside change added there is tested here as well.
    void staleCookbookRowSaysWhatHappened() {
        QFETCH(QString, change);
        TestEnv env;
        fixture::addRecipe(Recipe{"Pho", "Soups", "Mom's"});
        fixture::addRecipe(Recipe{"Borscht", "Soups", "Mom's"});
        frmCookbookRecipies* form = frmCookbookRecipies::Instance();
        form->LoadRecipies("Mom's");
        {
            OtherProgram other(env.dbPath());
            QVERIFY(other.exec(change.toUtf8().constData()));
        }
        QString opened;
        testsupport::whenModal([&](QWidget* w) {
            opened = w->objectName();
            w->close();
        });
        form->lvRecipies->SetSelectedItem(form->lvRecipies->FindItem("Pho"));
        form->lvRecipies_DblClick();
        QCOMPARE(opened, QString());
        QCOMPARE(env.boxes().size(), 1);
        QCOMPARE(env.boxes()[0].title, QStringLiteral("Recipe Not Found"));
        QCOMPARE(env.boxes()[0].text, QStringLiteral("The recipe Pho is no longer in the cookbooks: it was renamed or "
                                                     "deleted in another window or program after this list showed it."));
        // Only the stale row is dropped; the other recipe of the cookbook stays listed.
        QCOMPARE(rowTexts(form->lvRecipies), QStringList{"Borscht"});
        delete form;
    }

    // A long result: the first screen of rows shows at once, the rest is read between window
    // events (the count grows to the whole), joins the list as it is scrolled to its end, and
    // all of it before a sort; rows keep the query's order.
    void longResultFillsAsScrolled() {
        TestEnv env;
        BrowseHost host;
        // Three full batches and 7 rows more, so the last batch is a partial one and a rounding
        // slip in the batch count would show.
        const int total = frmRecipeList::FetchRows * 3 + 7;
        // One recursive statement produces the numbers 1 to total and inserts a recipe for each.
        // Padding to five digits, as in Dish 00012, makes alphabetical and numerical order agree.
        env.exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " + QString::number(total) +
                 ") INSERT INTO Recipie (Title, Servings) SELECT printf('Dish %05d', i), '2' FROM n");
        QVERIFY(frmRecipeList::LoadRecipes("SELECT [Title],[Servings] FROM Recipie WHERE [Title] LIKE ?", {"Dish%"}));
        frmRecipeList* form = frmRecipeList::Loaded();
        QVERIFY(form);
        // Checked before the event loop has run again, so these are the rows the load call itself
        // put in.
        QCOMPARE(form->lvRecipes->ListItems().Count(), frmRecipeList::FetchRows);
        // Keeps processing events until the background reading is done, and fails if that takes
        // longer than the macro's time limit.
        QTRY_VERIFY(!form->Reading());
        QCOMPARE(form->lblRecipeCount->text(), QLatin1Char(' ') + QString::number(total));
        // Reading on raises the count label but not the number of list rows; the rest waits until
        // it is asked for.
        QCOMPARE(form->lvRecipes->ListItems().Count(), frmRecipeList::FetchRows);
        QScrollBar* bar = form->lvRecipes->tree()->verticalScrollBar();
        // Reaching the end of the scroll range adds one batch at once, so the row count doubles
        // without another turn of the event loop.
        bar->setValue(bar->maximum());
        QCOMPARE(form->lvRecipes->ListItems().Count(), frmRecipeList::FetchRows * 2);
        // The first row of the second batch must continue the numbering without a gap or a repeat;
        // the padding here mirrors the %05d of the insert.
        QCOMPARE(form->lvRecipes->ListItems().Item(frmRecipeList::FetchRows + 1)->Text(),
                 QStringLiteral("Dish %1").arg(frmRecipeList::FetchRows + 1, 5, 10, QLatin1Char('0')));
        // Sorting needs the complete result, otherwise rows joining later would land outside the
        // order. The click therefore brings in the remaining batches first.
        form->lvRecipes_ColumnClick(0);
        QCOMPARE(form->lvRecipes->ListItems().Count(), total);
        QCOMPARE(form->RowsWaiting(), 0);
    }

    // A malformed query: the report names the procedure, then the query and its values; the
    // window is not shown.
    void badQueryIsReported() {
        TestEnv env;
        BrowseHost host;
        QVERIFY(!frmRecipeList::LoadRecipes("SELECT * FROM Recipie WHERE ", {}));
        // Either outcome is accepted: no window was created, or one exists but is hidden.
        QVERIFY(!frmRecipeList::Loaded() || !frmRecipeList::Loaded()->isVisible());
        QCOMPARE(env.boxes().size(), 1);
        const MessageBoxRecord box = env.boxes().first();
        QCOMPARE(box.title, QStringLiteral("Error"));
        QVERIFY(box.text.startsWith("Error: "));
        // The database's own message in the middle is left unchecked because its wording belongs
        // to the engine. The query follows after a blank line, and with no bound values nothing
        // comes after it.
        QVERIFY(box.text.endsWith(" (Occurred in frmRecipeList.LoadRecipes)\n\nSELECT * FROM Recipie WHERE "));
    }

    // A category is found by part of its name: Soup lists the recipe filed under Soups. The second
    // call adds its row to the first, and its apostrophe must cause no error. Dropping the table
    // then forces a failure, whose report has to name LoadByCategory and not LoadRecipes.
    void categoryRowsAndItsErrorReport() {
        TestEnv env;
        BrowseHost host;
        fixture::addRecipe(Recipe{QStringLiteral("Pho"), QStringLiteral("Soups")});
        fixture::addRecipe(Recipe{QStringLiteral("Mom's Stew"), QStringLiteral("Mom's Stews")});
        fixture::addRecipe(Recipe{QStringLiteral("Cake"), QStringLiteral("Cakes")});
        frmRecipeList::LoadByCategory("Soup");
        QCOMPARE(rowTexts(frmRecipeList::Loaded()->lvRecipes), QStringList{"Pho"});
        frmRecipeList::LoadByCategory("Mom's");
        QCOMPARE(rowTexts(frmRecipeList::Loaded()->lvRecipes), (QStringList{"Pho", "Mom's Stew"}));
        QVERIFY(env.boxes().isEmpty());
        env.exec("DROP TABLE Recipie");
        frmRecipeList::LoadByCategory("Soup");
        QCOMPARE(env.boxes().size(), 1);
        QVERIFY(env.boxes().first().text.endsWith(" (Occurred in frmRecipeList.LoadByCategory)"));
    }

    // Select mode: the titles checked when Close is pressed come back in list order; closing
    // otherwise gives none.
    void cookbookSelectModeGivesCheckedTitles() {
        TestEnv env;
        BrowseHost host;
        for (const char* t : {"A", "B", "C", "D", "E"}) fixture::addRecipe(Recipe{t, "General", "Mom's"});
        // Belongs to a different cookbook and must stay out, which the count of 5 in the callback
        // confirms.
        fixture::addRecipe(Recipe{"Other", "General", "General"});
        // In select mode the load call returns only after the window is closed, so the user's
        // actions are queued beforehand and run inside its event loop.
        QTimer::singleShot(0, [] {
            frmRecipeList* form = frmRecipeList::Loaded();
            QCOMPARE(form->lvRecipes->ListItems().Count(), 5);
            QVERIFY(form->lvRecipes->Checkboxes());
            // Checked in the order 4, 1, 2 on purpose: the result A, B, D shows that list order
            // counts, not the order of checking.
            for (int i : {4, 1, 2}) form->lvRecipes->ListItems().Item(i)->SetChecked(true);
            QTest::mouseClick(form->cmdClose, Qt::LeftButton);
        });
        QCOMPARE(frmRecipeList::LoadByCookbook("Mom's", true), (QStringList{"A", "B", "D"}));
        QVERIFY(env.boxes().isEmpty());
        // Removes the first window with its rows and checks, so the second round starts from an
        // empty list.
        closeList();
        QTimer::singleShot(0, [] {
            frmRecipeList* form = frmRecipeList::Loaded();
            form->lvRecipes->ListItems().Item(1)->SetChecked(true);
            // Closes the window without the Close button. Although row 1 is checked, the result
            // must be empty, which is how a caller sees a cancelled choice.
            form->close();
        });
        QCOMPARE(frmRecipeList::LoadByCookbook("Mom's", true), QStringList());
    }

    // The recipes of one cookbook with their categories; the sort toggles on each click.
    void cookbookRecipesListAndSort() {
        TestEnv env;
        fixture::addRecipe(Recipe{"Pie", "Desserts,Pies", "Mom's"});
        fixture::addRecipe(Recipe{"Apple Cake", "", "Mom's"});
        fixture::addRecipe(Recipe{"Stew", "Stews", "General"});
        frmCookbookRecipies* form = frmCookbookRecipies::Instance();
        form->setRecForBook(" Recipies for Mom's");
        form->LoadRecipies("Mom's");
        // The rows arrive in ascending title order although Pie was added first, and Stew from the
        // other cookbook is left out.
        QCOMPARE(rowTexts(form->lvRecipies), (QStringList{"Apple Cake", "Pie"}));
        QCOMPARE(rowTexts(form->lvRecipies, 1), (QStringList{"", "Desserts,Pies"}));
        QCOMPARE(form->lvRecipies->ColumnHeaders().Item(1)->Icon().toString(), QStringLiteral("Dsc"));
        // The first click turns the ascending rows round. The header already carried Dsc before it
        // and keeps that icon; the second click restores ascending order and changes the icon to
        // Asc.
        form->lvRecipies_ColumnClick(0);
        QCOMPARE(rowTexts(form->lvRecipies), (QStringList{"Pie", "Apple Cake"}));
        QCOMPARE(form->lvRecipies->ColumnHeaders().Item(1)->Icon().toString(), QStringLiteral("Dsc"));
        form->lvRecipies_ColumnClick(0);
        QCOMPARE(rowTexts(form->lvRecipies), (QStringList{"Apple Cake", "Pie"}));
        QCOMPARE(form->lvRecipies->ColumnHeaders().Item(1)->Icon().toString(), QStringLiteral("Asc"));
        // Clicks count columns from 0 but headers from 1, so this click concerns header 2. The
        // icon leaves the first header, and the newly chosen column starts with Dsc.
        form->lvRecipies_ColumnClick(1);
        QCOMPARE(form->lvRecipies->ColumnHeaders().Item(1)->Icon().toString(), QString());
        QCOMPARE(form->lvRecipies->ColumnHeaders().Item(2)->Icon().toString(), QStringLiteral("Dsc"));
        QVERIFY(env.boxes().isEmpty());
        delete form;
    }
};

PANTROVA_TEST(TestFrmRecipeList)
#include "tst_frmrecipelist.moc"
