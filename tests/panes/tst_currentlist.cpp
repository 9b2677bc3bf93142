/*
 * Drives the main window's current-list pane and checks what it shows against the ShopList table,
 * the stored settings and the message boxes raised. Each test makes a TestEnv before anything
 * else, puts its rows into the tables, and then builds a Window, whose rows() turns the pane into
 * plain strings to compare. Calls that open a dialog do not return until it is answered, so the
 * answers are set up first: pickList() for the list picker, env.answer() for message boxes.
 */
#include "lists/frmShoppingListSelect.h"
#include "panesfixture.h"
#include "platform/views/keyeddrag.h"
#include "platform/data/settingsstore.h"
#include "shell/frmMain.h"
#include "tests/support/testenv.h"
#include "tests/support/testregistry.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QTest>

namespace {

void setting(const char* name, const QString& value) {
    SettingsStore::setValue(QStringLiteral("Settings"), QLatin1String(name), value);
}
// An absent key reads as the text <absent>, which lets a test tell a setting that was never
// written from one stored as empty.
QString setting(const char* name) {
    return SettingsStore::value(QStringLiteral("Settings"), QLatin1String(name)).value_or(QStringLiteral("<absent>"));
}

// The main window with its current-list columns, as start-up leaves it.
struct Window {
    frmMain window;
    Window() {
        window.lvCurrentList->ColumnHeaders().Add(QStringLiteral("Item"));
        window.lvCurrentList->ColumnHeaders().Add(QStringLiteral("Quantity"));
        window.lvCurrentList->ColumnHeaders().Add(QStringLiteral("Size"));
        window.lvCurrentList->ColumnHeaders().Add(QStringLiteral("Style"));
    }
    // Gives one string per row, such as "Milk|1 1/2||Dairy" for a row with no size. An empty cell
    // keeps its separator, so a value cannot slip into its neighbour's place unnoticed.
    QStringList rows() const {
        QStringList out;
        const auto& items = window.lvCurrentList->ListItems();
        // ListItems counts from 1, so Count() itself is a valid index.
        for (int i = 1; i <= items.Count(); ++i) {
            const ListItem* row = items.Item(i);
            out << row->Text() + '|' + row->SubItems(1) + '|' + row->SubItems(2) + '|' + row->SubItems(3);
        }
        return out;
    }
    // Calls the drop handler directly, with no real mouse drag. DraggedRecipe and the payload are
    // given the same recipe, so the two agree as they reach the handler.
    void drop(const QString& recipe) {
        window.DraggedRecipe = recipe;
        window.lvCurrentList_DragDrop(panes::recipeDrag(recipe), QPoint(5, 5));
    }
};

// Picks a list in the picker once it is up (an empty name cancels).
void pickList(const QString& name) {
    // The lambda runs after pickList has returned, so it takes its own copy of name. A captured
    // reference would point at the caller's temporary string, which is gone by then.
    panes::whenModal([name](QWidget* modal) {
        auto* picker = qobject_cast<frmShoppingListSelect*>(modal);
        QVERIFY(picker);
        if (name.isEmpty()) {
            picker->cmdCancel->click();
            return;
        }
        ListItem* row = picker->lvAvailableLists->FindItem(name);
        QVERIFY(row);
        row->SetChecked(true);
        // The slot is called directly, which works whether or not the button is enabled; click()
        // on a disabled button does nothing.
        picker->cmdSelect_Click();
    });
}

}  // namespace

// Qt Test runs each private slot as a test of its own. A slot ending in _data is not a test: it
// supplies the data rows for the slot it is named after, which then runs once per row.
class TestCurrentList : public QObject {
    Q_OBJECT
private slots:
    // Two of the three lists are flagged current, and the pane shows the rows of both together,
    // without Flour. The amount "1 1/2" appears as it was stored, not as 1.5.
    void loadShowsCurrentRowsAsStored() {
        TestEnv env;
        panes::addListRow("Weekly", "Milk", "1 1/2", "", "Dairy", true);
        panes::addListRow("Old", "Flour", "5", "lb", "Baking", false);
        panes::addListRow("Party", "Chips", "10", "bag", "Snacks", true);
        Window w;
        w.window.LoadShoppingList();
        QCOMPARE(w.rows(), (QStringList{"Milk|1 1/2||Dairy", "Chips|10|bag|Snacks"}));
        // A second load replaces the rows.
        w.window.LoadShoppingList();
        QCOMPARE(w.rows().size(), 2);
        // With no row flagged current, a load has to empty the pane rather than leave the two
        // earlier rows standing.
        env.exec("UPDATE ShopList SET IsCurrent = 0");
        w.window.LoadShoppingList();
        QVERIFY(w.rows().isEmpty());
        QVERIFY(env.boxes().isEmpty());
    }

    // Deleting a list in the saved-list picker takes its current rows off the main window's
    // pane at once; a list that was not current leaves the pane as it was.
    void deleteInPickerFollowsThePane_data() {
        QTest::addColumn<QString>("deleted");
        QTest::addColumn<QStringList>("shown");
        // Three rows are current: two of Weekly and one of Party. Deleting Weekly therefore leaves
        // one, deleting Party leaves two, and deleting Old leaves all three.
        QTest::newRow("the default current list") << "Weekly" << QStringList{"Chips|10|bag|Snacks"};
        QTest::newRow("another current list") << "Party" << QStringList{"Milk|1|gal|Dairy", "Bread|2|loaf|Bakery"};
        QTest::newRow("a list not current")
            << "Old" << QStringList{"Milk|1|gal|Dairy", "Bread|2|loaf|Bakery", "Chips|10|bag|Snacks"};
    }
    void deleteInPickerFollowsThePane() {
        QFETCH(QString, deleted);
        QFETCH(QStringList, shown);
        TestEnv env;
        panes::addListRow("Weekly", "Milk", "1", "gal", "Dairy", true);
        panes::addListRow("Weekly", "Bread", "2", "loaf", "Bakery", true);
        panes::addListRow("Party", "Chips", "10", "bag", "Snacks", true);
        panes::addListRow("Old", "Flour", "5", "lb", "Baking", false);
        setting("CURRENT_SHOP_LIST", "Weekly");
        Window w;
        w.window.LoadShoppingList();
        QCOMPARE(w.rows().size(), 3);

        // ListMode is static and is read while the picker is being built, so it is set before the
        // constructor runs. Mode 1 lists every saved name, including Old, which has no current
        // row.
        frmShoppingListSelect::ListMode = 1;
        frmShoppingListSelect picker;
        picker.lvAvailableLists->SetSelectedItem(picker.lvAvailableLists->FindItem(deleted));
        env.answer({vbYes});
        // The picker is given no reference to w, and the test does not reload the pane afterwards.
        // The delete itself has to bring the window up to date.
        picker.mnuDeleteList_Click();
        QCOMPARE(panes::scalar("SELECT COUNT(*) FROM ShopList WHERE Name = ?", {deleted}).toInt(), 0);
        QCOMPARE(w.rows(), shown);
        QCOMPARE(env.boxes().size(), 1);
        w.window.show();
        // The data tag in the name keeps the snapshots of the three data rows apart.
        panes::snapshot(w.window.lvCurrentList,
                        QStringLiteral("current-list-after-delete-") + QString::fromLatin1(QTest::currentDataTag()));
    }

    // Each header click reverses the order, whichever column; cells compare as text.
    void headerClicksToggle() {
        TestEnv env;
        panes::addListRow("W", "A", "2", "", "", true);
        panes::addListRow("W", "B", "10", "", "", true);
        panes::addListRow("W", "C", "3", "", "", true);
        Window w;
        w.window.LoadShoppingList();
        auto quantities = [&] {
            QStringList out;
            for (const QString& r : w.rows()) out << r.section('|', 1, 1);
            return out;
        };
        // The first click sorts descending. Compared as text, "3" comes above "2" and "2" above
        // "10", because only the first character decides; by number the order would be 10, 3, 2.
        w.window.lvCurrentList_ColumnClick(1);
        QCOMPARE(quantities(), (QStringList{"3", "2", "10"}));
        w.window.lvCurrentList_ColumnClick(1);
        QCOMPARE(quantities(), (QStringList{"10", "2", "3"}));
        // The direction is shared by the columns: after descending and ascending on Quantity, this
        // third click is descending again, so C leads.
        w.window.lvCurrentList_ColumnClick(0);
        QCOMPARE(w.rows().first().left(1), QStringLiteral("C"));
    }

    void inventoryCount() {
        TestEnv env;
        Window w;
        w.window.SetCurrentInventory();
        QCOMPARE(w.window.StatusPanelText(6), QStringLiteral("Inventory: 0 Items"));
        // One of the four products counts, the one bought on 2024-05-01. The dates 1950-01-01 and
        // 1899-12-30 and the NULL are left out. The panel text keeps its plural for a count of 1.
        env.exec("INSERT INTO Product (Name, LastPurchasedDate) VALUES ('Milk', '2024-05-01'), ('Old', '1950-01-01'), "
                 "('Gone', '1899-12-30'), ('Never', NULL)");
        w.window.SetCurrentInventory();
        QCOMPARE(w.window.StatusPanelText(6), QStringLiteral("Inventory: 1 Items"));
    }

    // The main road: a recipe dropped on the pane goes onto a list, and a second drop merges.
    void recipeDrop() {
        TestEnv env;
        // An ingredient is written as amount%%unit%%name, while the pane shows name, amount and
        // unit, with the recipe's title in the Style column.
        panes::addRecipe("Beef Stew", "Soups", "General", {"2%%lb%%beef", "1 1/2%%cup%%water", "1%%pinch%%salt"});
        panes::addListRow("Weekly", "Bread", "1", "loaf", "Bakery", false);
        panes::addListRow("Party", "Chips", "2", "bag", "Snacks", false);
        Window w;

        // No default list is stored yet, so the drop opens the picker first, then offers the
        // picked list as the default, and last reports what was added.
        pickList("Weekly");
        env.answer({vbYes});  // use Weekly as the default
        w.drop("Beef Stew");
        auto boxes = env.boxes();
        QCOMPARE(boxes.size(), 2);
        QCOMPARE(boxes[0].text, QStringLiteral("Would you like to use Weekly as the default?"));
        QCOMPARE(boxes[0].title, QStringLiteral("Set default"));
        QCOMPARE(boxes[0].style, int(vbYesNo + vbQuestion));
        QCOMPARE(boxes[1].text, QStringLiteral("The Recipe ,Beef Stew, was added to the List, Weekly."));
        QCOMPARE(boxes[1].title, QStringLiteral("List Add"));
        QCOMPARE(setting("CURRENT_SHOP_LIST"), QStringLiteral("Weekly"));
        // Bread was put on Weekly as not current and stays out of the pane; the three rows from
        // the recipe are the only current ones.
        QCOMPARE(w.rows(), (QStringList{"beef|2|lb|Beef Stew", "water|1 1/2|cup|Beef Stew", "salt|1|pinch|Beef Stew"}));
        QCOMPARE(panes::scalar("SELECT COUNT(*) FROM ShopList WHERE Name = 'Weekly' AND IsCurrent = 1").toInt(), 3);
        QCOMPARE(panes::scalar("SELECT TimesUsed FROM Recipie WHERE Title = 'Beef Stew'").toInt(), 2);

        // The default list now: asked, Yes, and the amounts merge exactly.
        env.clearBoxes();
        // No picker is prepared this time. Weekly is now the default, so a Yes to this one
        // question sends the recipe straight there.
        env.answer({vbYes});
        w.drop("Beef Stew");
        boxes = env.boxes();
        QCOMPARE(boxes.size(), 2);
        QCOMPARE(boxes[0].text, QStringLiteral("Add Beef Stew to Weekly ?"));
        QCOMPARE(boxes[0].title, QStringLiteral("Pantrova"));  // the application title
        QCOMPARE(boxes[1].title, QStringLiteral("List Add"));
        // The second drop adds to the three rows instead of appending new ones: 2 + 2 gives 4, and
        // 1 1/2 + 1 1/2 gives 3, written as a whole number.
        QCOMPARE(w.rows(), (QStringList{"beef|4|lb|Beef Stew", "water|3|cup|Beef Stew", "salt|2|pinch|Beef Stew"}));
        // One drop raises the counter by two, here from 2 to 4.
        QCOMPARE(panes::scalar("SELECT TimesUsed FROM Recipie WHERE Title = 'Beef Stew'").toInt(), 4);
    }

    void dropCancelledOrOnAnotherList() {
        TestEnv env;
        panes::addRecipe("Beef Stew", "Soups", "General", {"2%%lb%%beef"});
        panes::addListRow("Weekly", "Bread", "1", "loaf", "Bakery", false);
        panes::addListRow("Party", "Chips", "2", "bag", "Snacks", false);
        Window w;
        // No default, picker cancelled: nothing asked, nothing written.
        pickList(QString());
        w.drop("Beef Stew");
        QVERIFY(env.boxes().isEmpty());
        // The two rows are Bread and Chips from the set-up, so the cancelled drop added none.
        QCOMPARE(panes::scalar("SELECT COUNT(*) FROM ShopList").toInt(), 2);
        QCOMPARE(setting("CURRENT_SHOP_LIST"), QStringLiteral("<absent>"));

        // A default, answered No, another list picked: the default stays.
        setting("CURRENT_SHOP_LIST", "Weekly");
        env.answer({vbNo});
        pickList("Party");
        w.drop("Beef Stew");
        // The two boxes are the question answered No and the closing notice. Since a default is
        // already stored, picking Party brings no offer to make it the new one.
        QCOMPARE(env.boxes().size(), 2);
        QCOMPARE(env.boxes()[1].text, QStringLiteral("The Recipe ,Beef Stew, was added to the List, Party."));
        QCOMPARE(panes::scalar("SELECT Name FROM ShopList WHERE ItemName = 'beef'").toString(), QStringLiteral("Party"));
        QCOMPARE(setting("CURRENT_SHOP_LIST"), QStringLiteral("Weekly"));
    }

    // Only the suite's own recipe drag is taken.
    void foreignDropsRefused() {
        TestEnv env;
        panes::addRecipe("Beef Stew", "Soups", "General", {"2%%lb%%beef"});
        setting("CURRENT_SHOP_LIST", "Weekly");
        Window w;
        // The recipe exists, a default list is stored and DraggedRecipe is filled in, so the
        // payload's source is what is left to refuse the drop on.
        w.window.DraggedRecipe = "Beef Stew";
        w.window.lvCurrentList_DragDrop(DragPayload{"frmOther", "lvFoodItems", "x", "Beef Stew"}, QPoint());
        QVERIFY(env.boxes().isEmpty());

        QMimeData text;
        text.setText(QStringLiteral("Beef Stew"));
        // The event keeps only a pointer to the mime data, so text has to outlive it. Plain text
        // with the same words is turned away on entering, before a drop can happen.
        QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(w.window.lvCurrentList->viewport(), &enter);
        QVERIFY(!enter.isAccepted());
        QCOMPARE(panes::scalar("SELECT COUNT(*) FROM ShopList").toInt(), 0);
    }

    // The popup of the shared place ticks the view shown and disables the other's edit menu.
    void popupStates() {
        TestEnv env;
        Window w;
        w.window.show();
        // The window must be on screen first, because isVisible() is false for a child of a hidden
        // window.
        QVERIFY(QTest::qWaitForWindowExposed(&w.window));
        w.window.lvCurrentList_MouseUp(Qt::LeftButton, QPoint(5, 5));
        QVERIFY(!w.window.mnuShopListAndMeals->isVisible());
        w.window.lvCurrentList_MouseUp(Qt::RightButton, QPoint(5, 5));
        QTRY_VERIFY(w.window.mnuShopListAndMeals->isVisible());
        QVERIFY(w.window.MenuItem("mnuSAMShoppingList")->isChecked());
        QVERIFY(!w.window.MenuItem("mnuSAMMealListing")->isChecked());
        QVERIFY(!w.window.Menu("mnuEditMealList")->menuAction()->isEnabled());
        QVERIFY(w.window.Menu("mnuEditShopList")->menuAction()->isEnabled());
        w.window.mnuShopListAndMeals->close();

        w.window.MenuItem("mnuSAMMealListing")->trigger();
        QVERIFY(!w.window.ShoppingListShown);
        QVERIFY(w.window.tvMealList->isVisible());
        QCOMPARE(w.window.tvMealList->geometry(), w.window.lvCurrentList->geometry());
        QCOMPARE(w.window.lblListHeader->text(), QStringLiteral(" Current Meal Listing"));
        // The edit menus change as soon as the view does, before the popup is opened again. The
        // ticks are checked once it is up.
        QVERIFY(!w.window.Menu("mnuEditShopList")->menuAction()->isEnabled());
        w.window.ShowShopListAndMealsPopup(QPoint(10, 10));
        QVERIFY(w.window.MenuItem("mnuSAMMealListing")->isChecked());
        QVERIFY(!w.window.MenuItem("mnuSAMShoppingList")->isChecked());
        w.window.mnuShopListAndMeals->close();

        w.window.MenuItem("mnuSAMShoppingList")->trigger();
        QVERIFY(w.window.ShoppingListShown);
        QVERIFY(w.window.tvMealList->isHidden());
        QCOMPARE(w.window.lblListHeader->text(), QStringLiteral(" Current Shopping List"));
        QVERIFY(!w.window.Menu("mnuEditMealList")->menuAction()->isEnabled());
        // The items that do nothing do nothing.
        for (const char* item : {"mnuSAMPrintShopList", "mnuSAMDelShopList", "mnuSAMFindListItem"})
            w.window.MenuItem(item)->trigger();
        QVERIFY(env.boxes().isEmpty());
    }
};
// The class is declared in a .cpp file, so the code moc generates for Q_OBJECT has to be included
// below it; without that the build fails at link time.
PANTROVA_TEST(TestCurrentList)
#include "tst_currentlist.moc"
