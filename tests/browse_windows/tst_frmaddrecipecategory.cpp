/*
 * Drives the window that files a recipe under a further category, by calling its handlers directly
 * and then looking at the database, the message boxes and the calls noted by BrowseHost. The usual
 * path is to set the combo box text, call cmdAdd_Click, which accepts or refuses the category, and
 * then cmdOK_Click, which stores it in the recipe's Style. Answers to message boxes are set before
 * the click that raises them.
 */
#include "browsehost.h"
#include "browse/frmAddRecipeCategory.h"
#include "browse/frmRecipeList.h"
#include "platform/views/keyedlist.h"
#include "platform/data/settingsstore.h"
#include "tests/support/recipefixture.h"
#include "tests/support/testenv.h"
#include "tests/support/testregistry.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>

using fixture::Recipe;

namespace {

// The order of the members matters: BrowseHost writes a setting in its constructor, so the test
// environment has to exist first, and it is destroyed last.
struct Fixture {
    TestEnv env;
    BrowseHost host;
    Fixture() {
        SettingsStore::setValue("Settings", "COMBO_COMPLETE", "False");
        env.exec("INSERT INTO RecipieCategory (Name) VALUES ('Soups'), ('Italian'), ('Pies')");
        // Style keeps the categories as one text parted by commas. Soups thus counts two recipes
        // and Italian one, which the list's second column shows.
        fixture::addRecipe(Recipe{"Mom's Minestrone", "Soups,Italian"});
        fixture::addRecipe(Recipe{"Pho", "Soups"});
    }
};

// List items are counted from 1. Column 0 is the item's own text, and higher numbers are its
// sub-items.
QStringList rows(KeyedList* list, int column = 0) {
    QStringList out;
    for (int i = 1; i <= list->ListItems().Count(); ++i)
        out << (column ? list->ListItems().Item(i)->SubItems(column) : list->ListItems().Item(i)->Text());
    return out;
}

}  // namespace

class TestFrmAddRecipeCategory : public QObject {
    Q_OBJECT
private slots:
    void opensWithTheRecipesCategories() {
        Fixture f;
        // QPointer turns null if the window deletes itself, so a later check does not touch a dead
        // object.
        QPointer<frmAddRecipeCategory> form = frmAddRecipeCategory::AddCategory("Mom's Minestrone");
        QVERIFY(form->isVisible());
        QCOMPARE(form->lblCategoryHeader->text(), QStringLiteral(" Current Categories for Mom's Minestrone"));
        QCOMPARE(rows(form->lvCurrentCategories), (QStringList{"Soups", "Italian"}));
        QCOMPARE(rows(form->lvCurrentCategories, 1), (QStringList{"2", "1"}));
        QCOMPARE(form->cboCategoryList->count(), 4);  // with the shipped "General"
        QCOMPARE(form->cboCategoryList->currentText(), QStringLiteral("<Enter or Select>"));
        QVERIFY(!form->cmdAdd->isEnabled());
        QVERIFY(!form->cmdOK->isEnabled());
        QVERIFY(f.env.boxes().isEmpty());
        form->close();
    }

    // An existing category: Add enables OK at once; OK files the recipe, no comma first for an
    // empty Style, the tree gets the recipe under it.
    void existingCategory() {
        Fixture f;
        // With an empty Style the new name must be stored as "Pies" and not as ",Pies".
        f.env.exec("UPDATE Recipie SET Style = '' WHERE Title = 'Pho'");
        QPointer<frmAddRecipeCategory> form = frmAddRecipeCategory::AddCategory("Pho");
        QVERIFY(rows(form->lvCurrentCategories).isEmpty());
        form->cboCategoryList->setEditText("Pies");
        QVERIFY(form->cmdAdd->isEnabled());
        form->cmdAdd_Click();
        QVERIFY(form->cmdOK->isEnabled());
        QVERIFY(f.env.boxes().isEmpty());
        form->cmdOK_Click();
        QCOMPARE(fixture::recipeField("Pho", "Style").toString(), QStringLiteral("Pies"));
        QCOMPARE(f.host.calls, QStringList{"AddNewCategoryWithRecipe Pies|Pho|1"});
        // The three names of the fixture and the shipped one: filing under a known category adds
        // no row.
        QCOMPARE(fixture::count("SELECT COUNT(*) FROM RecipieCategory"), 4);
        QApplication::processEvents();
        // Either outcome will do, a window already deleted or one that is merely hidden.
        QVERIFY(!form || !form->isVisible());
    }

    // A new category is asked about; Yes stores it once and OK files the recipe under it.
    void newCategory() {
        Fixture f;
        QPointer<frmAddRecipeCategory> form = frmAddRecipeCategory::AddCategory("Mom's Minestrone");
        form->cboCategoryList->setEditText("Grandma's");
        f.env.answer({vbNo});
        form->cmdAdd_Click();
        // Answering No leaves the new name unaccepted, so there is nothing yet for OK to store.
        QVERIFY(!form->cmdOK->isEnabled());
        QCOMPARE(f.env.boxes().last().text, QStringLiteral("The Category, Grandma's, does not exist. Do you want to add it?"));
        QCOMPARE(f.env.boxes().last().title, QStringLiteral("Add Category"));
        f.env.answer({vbYes});
        form->cmdAdd_Click();
        QVERIFY(form->cmdOK->isEnabled());
        // The doubled apostrophe is SQL's way of writing one inside a string literal.
        QCOMPARE(fixture::count("SELECT COUNT(*) FROM RecipieCategory WHERE Name = 'Grandma''s'"), 1);
        // The tree gets the new category on Add already, before the recipe is filed under it.
        QVERIFY(f.host.tree.Nodes().Exists("Grandma's"));
        form->cmdOK_Click();
        QCOMPARE(fixture::recipeField("Mom's Minestrone", "Style").toString(), QStringLiteral("Soups,Italian,Grandma's"));
        // OK must not store the category a second time after Add has done so.
        QCOMPARE(fixture::count("SELECT COUNT(*) FROM RecipieCategory WHERE Name = 'Grandma''s'"), 1);
        QCOMPARE(f.host.calls, QStringList{"AddNewCategoryWithRecipe Grandma's|Mom's Minestrone|1"});
    }

    // A category the recipe has already (any letter case) changes nothing.
    void categoryAlreadyThereChangesNothing() {
        Fixture f;
        QPointer<frmAddRecipeCategory> form = frmAddRecipeCategory::AddCategory("Mom's Minestrone");
        // Typed in small letters, while the recipe holds "Italian"; the stored spelling must
        // survive.
        form->cboCategoryList->setEditText("italian");
        form->cmdAdd_Click();
        form->cmdOK_Click();
        QCOMPARE(fixture::recipeField("Mom's Minestrone", "Style").toString(), QStringLiteral("Soups,Italian"));
        QVERIFY(f.host.calls.isEmpty());
    }

    // A comma would split into two categories once it stood in Style: "Soups,Soup, hot" would read
    // as three names.
    void commaIsRefused() {
        Fixture f;
        QPointer<frmAddRecipeCategory> form = frmAddRecipeCategory::AddCategory("Pho");
        form->cboCategoryList->setEditText("Soup, hot");
        form->cmdAdd_Click();
        QCOMPARE(f.env.boxes().size(), 1);
        QCOMPARE(f.env.boxes().first().text, QStringLiteral("A Style cannot contain a comma."));
        QCOMPARE(f.env.boxes().first().title, QStringLiteral("Invalid Style"));
        QVERIFY(!form->cmdOK->isEnabled());
        // Calling the handler goes round the disabled button, and even then nothing may be stored.
        form->cmdOK_Click();
        QCOMPARE(fixture::recipeField("Pho", "Style").toString(), QStringLiteral("Soups"));
        QCOMPARE(fixture::count("SELECT COUNT(*) FROM RecipieCategory"), 4);
        form->close();
    }

    // Delete asks, then takes the category out of the recipe and the row out of the list.
    void deleteKeyRemovesTheCategory() {
        Fixture f;
        QPointer<frmAddRecipeCategory> form = frmAddRecipeCategory::AddCategory("Mom's Minestrone");
        form->lvCurrentCategories_KeyUp(Qt::Key_Delete);  // no row selected: nothing
        QVERIFY(f.env.boxes().isEmpty());
        // Item 2 is Italian, as the rows follow the order in Style.
        form->lvCurrentCategories->SetSelectedItem(form->lvCurrentCategories->ListItems().Item(2));
        f.env.answer({vbNo});
        form->lvCurrentCategories_KeyUp(Qt::Key_Delete);
        QCOMPARE(f.env.boxes().last().text, QStringLiteral("Do you wish to remove the Category Italian"));
        // After No both rows have to be there still.
        QCOMPARE(rows(form->lvCurrentCategories).size(), 2);
        f.env.answer({vbYes});
        form->lvCurrentCategories_KeyUp(Qt::Key_Delete);
        QCOMPARE(rows(form->lvCurrentCategories), QStringList{"Soups"});
        QCOMPARE(fixture::recipeField("Mom's Minestrone", "Style").toString(), QStringLiteral("Soups"));
        form->lvCurrentCategories->SetSelectedItem(form->lvCurrentCategories->ListItems().Item(1));
        form->lvCurrentCategories_DblClick();
        // A double click opens the recipes of the selected category, and both recipes of the
        // fixture are filed under Soups.
        QCOMPARE(frmRecipeList::Loaded()->lvRecipes->ListItems().Count(), 2);
        // The list window was opened by the double click and not by the test, so it is deleted
        // here, before the fixture it reads from goes away.
        delete frmRecipeList::Loaded();
        form->close();
    }
};

PANTROVA_TEST(TestFrmAddRecipeCategory)
#include "tst_frmaddrecipecategory.moc"
