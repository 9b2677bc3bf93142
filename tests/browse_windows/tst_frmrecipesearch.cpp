/*
 * Drives the recipe search window as a user would: rows of field, comparison and text are filled
 * in, Search is pressed, and the titles are read from the recipe list window that the search
 * opens. That list window is reached through frmRecipeList::Loaded(), which the tests share, so it
 * is removed after each test. The tests cover when Search is enabled, how texts are matched, and
 * what happens to both windows after a good or a failing search.
 */
#include "browsehost.h"
#include "browse/frmRecipeList.h"
#include "browse/frmRecipeSearch.h"
#include "browse/modRecipeSearch.h"
#include "platform/views/keyedlist.h"
#include "tests/support/recipefixture.h"
#include "tests/support/testenv.h"
#include "tests/support/testregistry.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

using fixture::Recipe;

namespace {

// Sets the text last, so that the final change comes from a row that is already complete; the
// state of Search depends on the row changed last.
void fillRow(frmRecipeSearch& form, int row, const QString& field, const QString& option, const QString& text) {
    form.cboField[row]->setCurrentText(field);
    form.cboOption[row]->setCurrentText(option);
    form.txtSearch[row]->setText(text);
}

// Gives the titles in list order. The result is empty both for a list without rows and when no
// list window is open, so a test expecting no titles must check the window separately.
QStringList listed() {
    QStringList titles;
    if (frmRecipeList* list = frmRecipeList::Loaded())
        for (int i = 1; i <= list->lvRecipes->ListItems().Count(); ++i) titles << list->lvRecipes->ListItems().Item(i)->Text();
    return titles;
}

void closeList() {
    if (frmRecipeList* list = frmRecipeList::Loaded()) delete list;
}

}  // namespace

class TestFrmRecipeSearch : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs this after each test function and each data row, even when a failed check has
    // left the test early, so an open list window cannot carry its rows into the next one.
    void cleanup() { closeList(); }

    // Search follows the row that changed last; nothing is preselected; typed keys do not
    // reach the field and comparison boxes.
    void searchFollowsTheChangedRow() {
        TestEnv env;
        frmRecipeSearch form;
        QVERIFY(!form.cmdSearch->isEnabled());
        QCOMPARE(form.cboField[0]->currentIndex(), -1);
        QCOMPARE(form.cboOption[2]->count(), 3);
        QVERIFY(!form.chkSuggestedOnly->isEnabled());
        QVERIFY(!form.chkDisplayInSeperateForm->isEnabled());
        fillRow(form, 0, "Title", "can contain", "x");
        QVERIFY(form.cmdSearch->isEnabled());
        form.cboField[1]->setCurrentText("Course");  // row 1 incomplete now decides
        QVERIFY(!form.cmdSearch->isEnabled());
        // Row 1 still lacks its comparison and text, but this edit makes row 0 the one that
        // decides.
        form.txtSearch[0]->setText("y");  // row 0 complete again
        QVERIFY(form.cmdSearch->isEnabled());
        form.txtSearch[0]->clear();
        QVERIFY(!form.cmdSearch->isEnabled());
        form.show();
        form.cboField[2]->setFocus();
        // In an ordinary combo box these keys would jump to "Ingredients"; the index must stay at
        // -1.
        QTest::keyClicks(form.cboField[2], "Ingr");
        QCOMPARE(form.cboField[2]->currentIndex(), -1);
    }

    // Texts go in as values: an apostrophe finds its recipe, "%" only itself; the search
    // window stays open unless asked to close.
    void searchShowsTheListWindow_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("option");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("titles");
        QTest::newRow("apostrophe") << "Title" << "can contain" << "Mom's" << QStringList{"Mom's Pie"};
        // Taken as a wildcard, "%" would list all four recipes. The "%%" inside the ingredients
        // does not count either, since this row searches titles. The "_" below is the same kind of
        // check.
        QTest::newRow("percent") << "Title" << "can contain" << "%" << QStringList{"50% Rye"};
        QTest::newRow("underscore") << "Title" << "can contain" << "_" << QStringList{"Snake_Bread"};
        QTest::newRow("ingredients") << "Ingredients" << "can contain" << "RYE" << QStringList{"50% Rye"};
        QTest::newRow("must equal") << "Title" << "must equal" << "mom's pie" << QStringList{"Mom's Pie"};
        // "Mom" begins a stored title but is not the whole of it, so "must equal" finds nothing,
        // though the list window still opens.
        QTest::newRow("nothing found") << "Title" << "must equal" << "Mom" << QStringList{};
    }
    void searchShowsTheListWindow() {
        QFETCH(QString, field);
        QFETCH(QString, option);
        QFETCH(QString, text);
        QFETCH(QStringList, titles);
        TestEnv env;
        BrowseHost host;
        fixture::addRecipe(Recipe{"Mom's Pie", "Pies", "General", {"1%%c%%flour"}});
        fixture::addRecipe(Recipe{"50% Rye", "Breads", "General", {"2%%c%%rye flour"}});
        fixture::addRecipe(Recipe{"Snake_Bread", "Breads", "General", {"1%%c%%water"}});
        // Has "Rye" in its title but is given no ingredients, so the ingredient search for "RYE"
        // must pass it over.
        fixture::addRecipe(Recipe{"505 Ryes", "Breads"});
        frmRecipeSearch* form = frmRecipeSearch::ShowWindow();
        fillRow(*form, 0, field, option, text);
        QTest::mouseClick(form->cmdSearch, Qt::LeftButton);
        QCOMPARE(listed(), titles);
        QVERIFY(frmRecipeList::Loaded()->isVisible());
        QVERIFY(form->isVisible());
        QVERIFY(env.boxes().isEmpty());
        form->close();
    }

    // After a search every row may be empty and Search still pressed: the list window reports
    // the query; the search window stays. With "close at end" a good search closes it.
    void emptySearchAndCloseAtEnd() {
        TestEnv env;
        BrowseHost host;
        fixture::addRecipe(Recipe{"Mom's Pie", "Pies", "General", {}, 1});
        frmRecipeSearch* form = frmRecipeSearch::ShowWindow();
        fillRow(*form, 0, "Title", "can contain", "Pie");
        form->chkFavoritesOnly->setChecked(true);
        QTest::mouseClick(form->cmdSearch, Qt::LeftButton);
        QCOMPARE(listed(), QStringList{"Mom's Pie"});
        QVERIFY(form->cmdSearch->isEnabled());
        QVERIFY(!form->chkSuggestedOnly->isEnabled());
        form->cboField[0]->setCurrentIndex(-1);
        form->cboOption[0]->setCurrentIndex(-1);
        form->txtSearch[0]->clear();
        form->cmdSearch->setEnabled(true);  // as a first search leaves it
        // Calls the handler directly, with all rows empty and the favorites box still checked from
        // the first search.
        form->cmdSearch_Click();
        QCOMPARE(env.boxes().size(), 1);
        // No row adds a condition, so the reported query is the list head followed by the
        // favorites condition alone.
        QVERIFY(env.boxes().first().text.endsWith(
            " (Occurred in frmRecipeList.LoadRecipes)\n\n" + modRecipeSearch::ListHead + " AND [Favorite] = True"));
        QVERIFY(form->isVisible());
        fillRow(*form, 0, "Title", "must equal", "Mom's Pie");
        form->chkCloseFormAtEnd->setChecked(true);
        // Must be set before the click: closing may delete the form, and the guard then turns null
        // where the plain pointer would dangle. Either a deleted or a hidden window passes.
        QPointer<frmRecipeSearch> guard(form);
        QTest::mouseClick(form->cmdSearch, Qt::LeftButton);
        // Only one recipe is stored; it appears twice because the second good search adds its row
        // to those already in the open list window. The failed search in between added none.
        QCOMPARE(listed(), (QStringList{"Mom's Pie", "Mom's Pie"}));
        QVERIFY(!guard || !guard->isVisible());
    }
};

PANTROVA_TEST(TestFrmRecipeSearch)
#include "tst_frmrecipesearch.moc"
