/*
 * Exercises the search that suggests recipes, either from typed items or from the products in
 * stock, and the menu actions on its result rows. The tests fill the database first, open the
 * window, add items or choose the inventory, click Search and then compare the rows as
 * "points|title|matched item". Row actions need a finished search and a selected row, which
 * selectTitle provides. The window is held in a QPointer member because it may delete itself, and
 * cleanup removes it when it has not.
 */
#include "browsehost.h"
#include "browse/frmInventorySuggestions.h"
#include "lists/frmShoppingListSelect.h"
#include "platform/views/keyedlist.h"
#include "platform/data/settingsstore.h"
#include "tests/support/recipefixture.h"
#include "tests/support/testenv.h"
#include "tests/support/testregistry.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

namespace {

// The numbers after the ingredients are the favourite mark and the times used, and both feed the
// points. A search for "egg" gives 10 for Quiche, 2 for Eggplant Bake, which was used once, and 1
// for each of the two unused pies. Changing a recipe here shifts the expected rows in several
// tests.
void recipes() {
    // Favourite used 9 times, three pairs with "egg": 7 + 3 = 10 points.
    fixture::addRecipe({"Quiche", "Mains", "Family", {"3%%ea%%eggs", "1%%c%%egg whites", "2%%ea%%egg yolks", "1%%T%%egg wash", "1%%c%%milk"}, 1, 9});
    fixture::addRecipe({"Eggplant Bake", "Mains", "General", {"1%%ea%%eggplant"}, 0, 1});
    fixture::addRecipe({"Pie", "Desserts", "General", {"1%%ea%%egg"}, 0, 0});
    fixture::addRecipe({"Pie Crust", "Baking", "General", {"2%%c%%flour", "1%%ea%%egg"}, 0, 0});
    fixture::addRecipe({"Toast", "Breakfast", "General", {"2%%sl%%bread"}, 0, 0});
}

// SubItems(1) is the recipe and SubItems(4) the matched item, after the column order that
// opening() checks; the row's own text is the points. Cookbook and category are left out of the
// comparison.
QStringList rows(frmInventorySuggestions* w) {
    QStringList out;
    for (int i = 1; i <= w->lvRecipeList->ListItems().Count(); ++i) {
        ListItem* r = w->lvRecipeList->ListItems().Item(i);
        out << r->Text() + "|" + r->SubItems(1) + "|" + r->SubItems(4);
    }
    return out;
}

// The option has to be clicked first: in inventory mode the combo box and the Add button are
// disabled, and a click on a disabled button does nothing.
void addItems(frmInventorySuggestions* w, const QStringList& items) {
    w->optSuggestFromIngredients->click();
    for (const QString& item : items) {
        w->cboSingleItem->setEditText(item);
        w->cmdAddItem->click();
    }
}

// Doesn't stop at the first hit, so of several rows with the same title the last one ends up
// selected. A title that is not listed leaves the selection as it was.
void selectTitle(frmInventorySuggestions* w, const QString& title) {
    for (int i = 1; i <= w->lvRecipeList->ListItems().Count(); ++i)
        if (w->lvRecipeList->ListItems().Item(i)->SubItems(1) == title)
            w->lvRecipeList->SetSelectedItem(w->lvRecipeList->ListItems().Item(i));
}

}  // namespace

class TestFrmInventorySuggestions : public QObject {
    Q_OBJECT
    QPointer<frmInventorySuggestions> w;

private slots:
    // Runs after every test and every data row, also when a check has failed halfway. By then the
    // test's local environment and host are already gone. The QPointer is null if the window has
    // deleted itself, which prevents a second delete.
    void cleanup() {
        if (w) delete w.data();
    }

    void opening() {
        TestEnv env;
        BrowseHost host;
        w = frmInventorySuggestions::ShowWindow();
        QCOMPARE(w->windowTitle(), QStringLiteral("Recipe Suggestions Using Inventory"));
        QVERIFY(w->optSuggestFromInventory->isChecked());
        // The casts give the list one common pointer type; without them the compiler can't deduce
        // it from different widget classes.
        for (QWidget* c : {static_cast<QWidget*>(w->cmdAddItem), static_cast<QWidget*>(w->lstIngredients),
                           static_cast<QWidget*>(w->cboSingleItem), static_cast<QWidget*>(w->cmdSearch)})
            QVERIFY(!c->isEnabled());
        QCOMPARE(w->cboSingleItem->currentText(), QStringLiteral("<Enter or Select>"));
        QStringList headers;
        for (int i = 1; i <= w->lvRecipeList->ColumnHeaders().Count(); ++i)
            headers << w->lvRecipeList->ColumnHeaders().Item(i)->Text();
        QCOMPARE(headers, (QStringList{"Pt.", "Recipe", "Cookbook", "Category", "Matched Item"}));
    }

    // The item list's search: each recipe once (Pie is not counted into Pie Crust), points
    // sorted as numbers (10 above 2), "Done." at the end.
    void searchItems() {
        TestEnv env;
        BrowseHost host;
        env.exec("INSERT INTO Nutrition (Item) VALUES ('EGG,WHOLE'), ('FLOUR')");
        recipes();
        w = frmInventorySuggestions::ShowWindow();
        // With completion on, the nutrient item's name is taken as its list holds it.
        addItems(w, {"fl"});
        QCOMPARE(w->lstIngredients->item(0)->text(), QStringLiteral("FLOUR"));
        // Drops FLOUR again, so that the search below runs on "egg" alone.
        w->cmdClear->click();
        // With completion off the typed text stays as it is; otherwise "egg" could be completed to
        // the nutrient item "EGG,WHOLE".
        SettingsStore::setValue("Settings", "COMBO_COMPLETE", "False");
        addItems(w, {"egg"});
        // The two nutrient items only: a typed item goes to the ingredient list and is not added
        // to the combo box.
        QCOMPARE(w->cboSingleItem->count(), 2);
        QCOMPARE(w->lstIngredients->count(), 1);
        QVERIFY(w->cmdSearch->isEnabled());
        QCOMPARE(w->cboSingleItem->currentText(), QStringLiteral("<Enter or Select>"));
        w->cmdSearch->click();
        // "eggplant" counts as a match for "egg", so ingredients are matched by containment.
        // Recipes with equal points, here Pie and Pie Crust, come in title order.
        QCOMPARE(rows(w), (QStringList{"10|Quiche|egg", "2|Eggplant Bake|egg", "1|Pie|egg", "1|Pie Crust|egg"}));
        QCOMPARE(w->lblStatus->text(), QStringLiteral("Done."));
        QCOMPARE(w->pbSearchProgress->value(), 0);
        // The first header click after a search sorts ascending.
        emit w->lvRecipeList->ColumnClick(0);
        QCOMPARE(rows(w).first(), QStringLiteral("1|Pie|egg"));
        // If points were compared as text, "10" would sort before "2" and Eggplant Bake would be
        // last.
        QCOMPARE(rows(w).last(), QStringLiteral("10|Quiche|egg"));
        QVERIFY(env.boxes().isEmpty());
    }

    void matchAllAndEmptyList() {
        TestEnv env;
        BrowseHost host;
        recipes();
        w = frmInventorySuggestions::ShowWindow();
        addItems(w, {"flour", "egg"});
        w->chkMatchAllIngredients->setChecked(true);
        w->cmdSearch->click();
        // Pie Crust alone has both flour and egg. It gets one point for each, and the matched
        // column names the item that was typed first.
        QCOMPARE(rows(w), QStringList{"2|Pie Crust|flour"});
        w->cmdClear->click();
        w->cmdSearch->click();
        // With match-all still ticked, an empty item list must give no rows, not every recipe.
        QCOMPARE(rows(w), QStringList{});
        QCOMPARE(w->lblStatus->text(), QStringLiteral("Done."));
    }

    // The inventory: the names of the products in stock, searched as typed items are.
    void inventorySource() {
        TestEnv env;
        BrowseHost host;
        recipes();
        // Flour was last bought in 1950 and no longer counts as in stock; if it did, Pie Crust
        // would be among the rows.
        env.exec("INSERT INTO Product (Manufacturer, Name, LastPurchasedDate) VALUES ('Any', 'Bread', '2026-12-01'), "
                 "('Any', 'Milk', '2026-12-01'), ('Any', 'Flour', '1950-01-01')");
        w = frmInventorySuggestions::ShowWindow();
        // The option is already checked when the window opens, yet Search stays disabled until it
        // is clicked, so the click is needed here.
        w->optSuggestFromInventory->click();
        QVERIFY(w->cmdSearch->isEnabled());
        w->cmdSearch->click();
        // One matching ingredient gives Quiche 7 points, against 1 for the unused Toast. Product
        // names match in any case: "Milk" finds "milk".
        QCOMPARE(rows(w), (QStringList{"7|Quiche|Milk", "1|Toast|Bread"}));
    }

    void deleteMessages_data() {
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("message");
        QTest::newRow("deleted") << "Toast" << int(vbYes) << "";
        QTest::newRow("two of that title") << "Pie" << int(vbYes) << "There is more than 1 recipe with that name, please correct";
        QTest::newRow("gone") << "Eggplant Bake" << int(vbYes)
                              << "That Recipe was not found so it will be removed from the Recip list.";
        QTest::newRow("no") << "Toast" << int(vbNo) << "";
    }
    void deleteMessages() {
        QFETCH(QString, title);
        QFETCH(int, answer);
        QFETCH(QString, message);
        TestEnv env;
        BrowseHost host;
        recipes();
        // A second recipe titled Pie, so that a delete by title is ambiguous and has to be
        // refused.
        fixture::addRecipe({"Pie", "Desserts", "General", {"1%%ea%%apple"}});
        w = frmInventorySuggestions::ShowWindow();
        // The letter "e" occurs in an ingredient of every recipe here, Toast's "bread" included,
        // so all of them are listed and can be selected.
        addItems(w, {"e"});
        w->cmdSearch->click();
        // Removed behind the window's back and after the search, so the row is still listed but
        // its recipe is gone.
        if (title == "Eggplant Bake") env.exec("DELETE FROM Recipie WHERE Title = 'Eggplant Bake'");
        selectTitle(w, title);
        const int before = w->lvRecipeList->ListItems().Count();
        // The reply must be set before the trigger, because the question is asked and answered
        // inside that call.
        env.answer({answer});
        w->mnuDeleteRecipe->trigger();
        QCOMPARE(env.boxes().first().text, "Are you sure you want to permanently delete " + title + "?");
        QCOMPARE(env.boxes().first().title, QStringLiteral("Confirm Delete"));
        QCOMPARE(env.boxes().size(), message.isEmpty() ? 1 : 2);
        if (!message.isEmpty()) QCOMPARE(env.boxes().at(1).text, message);
        // Toast may vanish only in the row that names it and answers Yes; every other row has to
        // leave it in place.
        QCOMPARE(fixture::count("SELECT COUNT(*) FROM Recipie WHERE Title = 'Toast'"),
                 title == "Toast" && answer == vbYes ? 0 : 1);
        QCOMPARE(w->lvRecipeList->ListItems().Count(), before);  // the row stays until the next search
    }

    // Without a current list the list picker asks; its cancel adds nothing.
    void addToShoppingList_data() {
        QTest::addColumn<QString>("current");
        QTest::addColumn<int>("rowsAdded");
        QTest::newRow("current list") << "Weekly" << 1;
        QTest::newRow("no current list, picker cancelled") << "" << 0;
    }
    void addToShoppingList() {
        QFETCH(QString, current);
        QFETCH(int, rowsAdded);
        TestEnv env;
        BrowseHost host;
        recipes();
        SettingsStore::setValue("Settings", "CURRENT_SHOP_LIST", current);
        w = frmInventorySuggestions::ShowWindow();
        addItems(w, {"bread"});
        w->cmdSearch->click();
        selectTitle(w, "Toast");
        bool picked = false;
        // Armed before the menu action because the picker holds up trigger() until it is closed;
        // the timer then fires from inside the picker's own event loop and cancels it.
        QTimer::singleShot(50, [&] {
            for (QWidget* top : QApplication::topLevelWidgets())
                if (auto* s = qobject_cast<frmShoppingListSelect*>(top); s && s->isVisible()) {
                    picked = true;
                    s->cmdCancel->click();
                }
        });
        w->mnuAddToShoppingList->trigger();
        // The picker must come up exactly when no current list is set.
        QCOMPARE(picked, current.isEmpty());
        QCOMPARE(fixture::count("SELECT COUNT(*) FROM ShopList"), rowsAdded);
        if (rowsAdded) {
            QCOMPARE(fixture::count("SELECT COUNT(*) FROM ShopList WHERE Name = 'Weekly'"), 1);
            // The host records the calls made to it, which shows that the open shopping list is
            // reloaded only after something was added.
            QVERIFY(host.calls.contains("LoadShoppingList"));
        } else {
            QVERIFY(!host.calls.contains("LoadShoppingList"));
        }
    }

    // Closing while the search runs stops it, with no report and no crash.
    void closeDuringSearch() {
        TestEnv env;
        BrowseHost host;
        // Enough matching recipes to keep the search running well past the fifth yield.
        for (int i = 0; i < 40; ++i)
            fixture::addRecipe({QStringLiteral("Dish %1").arg(i, 2, 10, QLatin1Char('0')), "General", "General", {"1%%ea%%egg"}});
        w = frmInventorySuggestions::ShowWindow();
        w->YieldMs = 0;
        addItems(w, {"egg"});
        int yields = 0;
        w->OnYield = [&] {
            // Closes the window from within the running search, just as a user's click would reach
            // it while events are being processed.
            if (++yields == 5) w->cmdClose->click();
        };
        w->cmdSearch->click();
        QTest::qWait(1);
        QVERIFY(!w || !w->isVisible());
        // The count must stay at five: a sixth yield would mean the search went on after the
        // close.
        QCOMPARE(yields, 5);
        QVERIFY(env.boxes().isEmpty());
    }
};

PANTROVA_TEST(TestFrmInventorySuggestions)
#include "tst_frminventorysuggestions.moc"
