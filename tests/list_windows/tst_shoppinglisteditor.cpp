/*
 * Drives the shopping list editor through its public widgets, buttons and methods, and checks what
 * the user sees against what ends up in the database. The tests share one editor window, reached
 * through static calls, and each builds a TestEnv that supplies the database connection and
 * records the message boxes. Answers to questions are queued before the step that asks them,
 * because the boxes are raised inside that call. Rows mostly enter through addEditorRow, which
 * skips the entry fields; the loading tests insert stored rows and let SetCurrentListName bring
 * them in. The later checks read the list view, the status panels and the tables side by side, so
 * a window and a store that disagree make the test fail.
 */
#include "listwindowsfixture.h"
#include "lists/frmShoppingList.h"
#include "lists/frmShoppingListName.h"
#include "platform/data/ado.h"
#include "platform/windows/inputbox.h"
#include "platform/views/keyedlist.h"
#include "platform/data/settingsstore.h"
#include "tests/support/filesizelimit.h"
#include "tests/support/testenv.h"
#include "tests/support/testregistry.h"

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QToolBar>
#include <cerrno>
#include <cstring>

using namespace listwindows;

namespace {

// Appends a row straight to the list view, so neither the checks of the entry fields nor the
// changed flag come into play; tests that need a changed list set the flag themselves. Sub item n
// sits in column n + 1: 1 quantity, 2 manufacturer, 3 size, 4 style, 5 coupon mark, 6 store, 7
// cost, 8 the store chosen for the cost. Sub items 6 and 8 are left unset, and the row is returned
// so that a test can fill or overwrite cells.
ListItem* addEditorRow(const QString& item, const QString& quantity, const QString& cost = QString()) {
    KeyedList* lv = frmShoppingList::Instance()->lvShoppingList;
    ListItem* row = lv->ListItems().Add(QString(), item, "Item", "Item");
    row->SetSubItem(1, quantity);
    row->SetSubItem(2, "Any");
    row->SetSubItem(3, "each");
    row->SetSubItem(4, "Dairy");
    row->SetSubItem(5, "No");
    row->SetSubItem(7, cost);
    return row;
}

}  // namespace

// Qt Test runs each private slot as a test and takes its rows from the slot of the same name
// ending in _data. QCOMPARE and QVERIFY return from the slot on failure, so what must happen after
// a failed test as well belongs in cleanup().
class TestShoppingListEditor : public QObject {
    Q_OBJECT
private slots:
    // Runs before every test and every data row, so the setting starts from the same value even if
    // an earlier test changed it.
    void init() { SettingsStore::setValue("Settings", "ALLOW_EXPLODE", "False"); }
    // Closes the editor even after a failed check. Without this the next test would get the old
    // window, with its rows and list name, from Instance(). The test's local TestEnv is already
    // destroyed when this runs.
    void cleanup() { closeEditor(); }

    // Covers a fresh editor with no list name and no rows, so the enabled and checked states here
    // are the starting ones that the other tests build on.
    void controls() {
        TestEnv env;
        frmShoppingList* w = frmShoppingList::Instance();
        QCOMPARE(w->windowTitle(), QStringLiteral("Shopping List"));
        QCOMPARE(w->frStore->title(), QStringLiteral("Store"));
        QCOMPARE(w->cboStore->toolTip(), QStringLiteral("Enter or Select an existing Store or enter a new one."));
        QVERIFY(!w->cmdStoreAction->isEnabled());
        QVERIFY(!w->cmdImport->isEnabled());
        QCOMPARE(w->cmdDisplayItemList->toolTip(), QStringLiteral("Display Product Listting"));
        // Headers and rows count from 1, and the ninth column is sub item 8 of a row.
        QCOMPARE(w->lvShoppingList->ColumnHeaders().Count(), 9);
        QCOMPARE(w->lvShoppingList->ColumnHeaders().Item(1)->Icon().toString(), QStringLiteral("Dsc"));
        // Columns 7 and 8 are sub items 6 and 7, the store and the cost. They have no width but
        // still carry data that loading, saving and the cost total use, so they can't be dropped
        // as unused.
        for (int c = 7; c <= 8; ++c) QCOMPARE(w->lvShoppingList->ColumnHeaders().Item(c)->Width(), 0);
        // The store chosen for a row's cost has a column of its own.
        QCOMPARE(w->lvShoppingList->ColumnHeaders().Item(9)->Text(), QStringLiteral("Store"));
        QVERIFY(w->lvShoppingList->ColumnHeaders().Item(9)->Width() > 0);
        QCOMPARE(w->imgList->Count(), 25);
        QStringList popup;
        // Separators become "-" in the comparison, so their places are checked along with the
        // order of the entries.
        for (QAction* a : w->mnuPopup->actions()) popup << (a->isSeparator() ? "-" : a->text());
        QCOMPARE(popup, (QStringList{"Delete Item(s)", "-", "&Find Coupon ", "&Release Coupon ", "&Edit Item", "-",
                                     "Edit Item Cost", "&View Price History"}));
        // The entry fields are visited in the order of entering an item.
        QStringList names;
        QWidget* at = w->cboItem;
        // The focus chain is a ring, so the walk needs a limit of its own; twelve named widgets
        // are more than the three that are compared.
        for (int i = 0; i < 12 && at; ++i) {
            names << at->objectName();
            // Steps over widgets without an object name, which are not entry fields of their own.
            // The inner loop ends because the ring always comes back to a named widget, at the
            // latest to cboItem.
            do at = at->nextInFocusChain();
            while (at && at->objectName().isEmpty());
        }
        QCOMPARE(names.mid(0, 3), (QStringList{"cboItem", "txtQuantity", "cboItemCategory"}));
        QStringList keys;
        // The key that Button() and tbMain_ButtonClick() are given is kept in the action's data,
        // so separators, which are no buttons, are left out of the count.
        for (QAction* a : w->tbMain->actions())
            if (!a->isSeparator()) keys << a->data().toString();
        QCOMPARE(keys.size(), 21);
        QCOMPARE(w->Button("PendingCoupons")->menu()->actions().size(), 3);
        QCOMPARE(w->Button("SaveList")->toolTip(), QStringLiteral("Save Current List (Ctrl+S)"));
        // Two separate groups of toggle buttons each start with one button pressed: Report for the
        // view and LoadMeal for the meals.
        QVERIFY(w->Button("Report")->isChecked());
        QVERIFY(w->Button("LoadMeal")->isChecked());
        QVERIFY(!w->Button("LgIcon")->isChecked());
    }

    // The panels after a refresh; quantities count exactly, a row without cost adds nothing.
    void statusAndCost_data() {
        QTest::addColumn<QStringList>("quantities");
        QTest::addColumn<QStringList>("costs");
        QTest::addColumn<QString>("cost");
        // 2 x 1.25 + 3 x 0.5 = 2.50 + 1.50 = 4.00.
        QTest::newRow("whole total") << QStringList{"2", "3"} << QStringList{"1.25", "0.5"} << "Cost: $4.00";
        // Quantities are read as mixed numbers: 1 1/2 x 2 = 3.00, and the second row has no cost
        // to add.
        QTest::newRow("fractions") << QStringList{"1 1/2", "1"} << QStringList{"2", ""} << "Cost: $3.00";
        // One third of 1.00 shows as 0.33. A quantity that is not a number counts as nothing in
        // the total, so the 9 is not added, although saving stores such a quantity as 1 (see
        // saveList).
        QTest::newRow("cents") << QStringList{"1/3", "a pinch"} << QStringList{"1", "9"} << "Cost: $0.33";
        // The cost keeps its four decimals until the total is shown: 3.1109 gives 3.11.
        QTest::newRow("fourth place") << QStringList{"1"} << QStringList{"3.1109"} << "Cost: $3.11";
        // The sum is 1.125, exactly between two cents, and goes to the even one, 1.12. Rounding
        // halves up would show 1.13. Rounding each row first would hide the difference, since
        // 0.125 alone also goes to 0.12.
        QTest::newRow("half cent to even") << QStringList{"1", "1"} << QStringList{"0.125", "1"} << "Cost: $1.12";
        QTest::newRow("nothing") << QStringList{} << QStringList{} << "Cost: $0.00";
    }
    void statusAndCost() {
        QFETCH(QStringList, quantities);
        QFETCH(QStringList, costs);
        QFETCH(QString, cost);
        TestEnv env;
        // Named before the window is asked for; no rows are stored under this name, so the view
        // holds just the rows added below.
        frmShoppingList::SetCurrentListName("Weekly");
        frmShoppingList* w = frmShoppingList::Instance();
        w->setCurrentListDate("None");
        for (int i = 0; i < quantities.size(); ++i) addEditorRow(QString("Item %1").arg(i), quantities[i], costs[i]);
        w->UpdateStatusBar();
        QCOMPARE(w->PanelText("Name"), QStringLiteral("Name: Weekly"));
        QCOMPARE(w->PanelText("Date"), QStringLiteral("Date: None"));
        QCOMPARE(w->PanelText("ItemCount"), "Items: " + QString::number(quantities.size()));
        QCOMPARE(w->PanelText("Status"), QStringLiteral("Status: Saved"));
        QCOMPARE(w->PanelText("Cost"), cost);
        // The setter makes the panel say Not Saved even when it is given false, so the saved state
        // is kept apart from the changed flag. The panel follows at the next UpdateStatusBar().
        w->setShopm_blnListChanged(false);
        w->UpdateStatusBar();
        QCOMPARE(w->PanelText("Status"), QStringLiteral("Status: Not Saved"));
    }

    void toolbarEnabling() {
        TestEnv env;
        // These buttons need at least one row to act on: they start disabled and SetToolbarState()
        // enables them once the view has one. OpenList works without rows.
        const QStringList listKeys{"SaveList", "SaveListAs", "Remove", "RecurringSave", "Print", "ClearList"};
        frmShoppingList* w = frmShoppingList::Instance();
        for (const QString& k : listKeys) QVERIFY2(!w->Button(k)->isEnabled(), qPrintable(k));
        QVERIFY(w->Button("OpenList")->isEnabled());
        addEditorRow("Milk", "1");
        w->SetToolbarState();
        for (const QString& k : listKeys) QVERIFY2(w->Button(k)->isEnabled(), qPrintable(k));
        // Closes the first window because its Save button is already enabled. In a new window Save
        // starts disabled, so a state that is kept can be told from one that is set.
        closeEditor();
        // The list "Expired": Save keeps the state it had.
        frmShoppingList::SetCurrentListName("Expired");
        w = frmShoppingList::Instance();
        addEditorRow("Milk", "1");
        w->SetToolbarState();
        QVERIFY(!w->Button("SaveList")->isEnabled());
        QVERIFY(w->Button("SaveListAs")->isEnabled());
    }

    // View and sort buttons: one of each group pressed; the view mode chosen is the next window's.
    void viewAndSortButtons() {
        TestEnv env;
        frmShoppingList* w = frmShoppingList::Instance();
        // The mixed case matters. Without regard to case the descending order is C, b, a and the
        // ascending one a, b, C; by character code, b would come first going down and C going up,
        // and both checks below would fail.
        addEditorRow("b", "1");
        addEditorRow("C", "1");
        addEditorRow("a", "1");
        w->Button("LgIcon")->trigger();
        QCOMPARE(w->lvShoppingList->View(), int(lvwIcon));
        QVERIFY(w->Button("LgIcon")->isChecked());
        QVERIFY(!w->Button("Report")->isChecked());
        w->Button("LgIcon")->trigger();  // pressing the pressed button keeps it pressed
        QVERIFY(w->Button("LgIcon")->isChecked());
        w->Button("Decend")->trigger();
        QVERIFY(w->Button("Decend")->isChecked());
        QCOMPARE(w->lvShoppingList->ListItems().Item(1)->Text(), QStringLiteral("C"));
        w->Button("Ascend")->trigger();
        QVERIFY(w->Button("Ascend")->isChecked());
        QVERIFY(!w->Button("Decend")->isChecked());
        QCOMPARE(w->lvShoppingList->ListItems().Item(1)->Text(), QStringLiteral("a"));
        // The meal buttons form their own group: pressing one releases the other.
        w->Button("LoadFavMeal")->trigger();
        QVERIFY(w->Button("LoadFavMeal")->isChecked());
        QVERIFY(!w->Button("LoadMeal")->isChecked());
        frmShoppingList::ShowEditor();
        snapshot(w, "frmShoppingList-icons");
        w->Button("Close")->trigger();
        // Waits with the event loop running until the old window is really gone. Otherwise
        // Instance() below could return it, and the check of the remembered view mode would prove
        // nothing.
        QTRY_VERIFY(!frmShoppingList::Existing());
        // The view mode is written on closing as its number in text form, and the next window
        // reads it back.
        QCOMPARE(SettingsStore::value("Settings", "SHOPLIST_DISPLAY").value_or(QString()), QStringLiteral("0"));
        w = frmShoppingList::Instance();
        QCOMPARE(w->lvShoppingList->View(), int(lvwIcon));
        QVERIFY(w->Button("LgIcon")->isChecked());
    }

    // Close and the close box ask whenever the list has rows and changed.
    void closing_data() {
        QTest::addColumn<bool>("rows");
        QTest::addColumn<bool>("changed");
        QTest::addColumn<bool>("closeBox");
        QTest::addColumn<int>("answer");  // 0: no question
        QTest::addColumn<bool>("closed");
        QTest::newRow("unchanged") << true << false << false << 0 << true;
        QTest::newRow("changed, Cancel") << true << true << false << int(vbCancel) << false;
        QTest::newRow("changed, OK") << true << true << false << int(vbOK) << true;
        QTest::newRow("no rows") << false << true << false << 0 << true;
        QTest::newRow("close box, Cancel") << true << true << true << int(vbCancel) << false;
        QTest::newRow("close box, OK") << true << true << true << int(vbOK) << true;
    }
    void closing() {
        QFETCH(bool, rows);
        QFETCH(bool, changed);
        QFETCH(bool, closeBox);
        QFETCH(int, answer);
        QFETCH(bool, closed);
        TestEnv env;
        frmShoppingList::ShowEditor();
        frmShoppingList* w = frmShoppingList::Instance();
        if (rows) addEditorRow("Milk", "2", "1.5");
        if (changed) w->setShopm_blnListChanged(true);
        // Queued only when a question is expected, and the count of boxes below then catches one
        // that is missing or not wanted.
        if (answer) env.answer({answer});
        // The close box ends in close() and the button in CloseShoppingList(); both have to ask
        // the same question, and ask it once.
        if (closeBox)
            w->close();
        else
            w->CloseShoppingList();
        QCOMPARE(env.boxes().size(), answer ? 1 : 0);
        if (answer) {
            QCOMPARE(env.boxes()[0].text, QStringLiteral("The current list has not been saved, Exit anyway?"));
            QCOMPARE(env.boxes()[0].title, QStringLiteral("Exit without save?"));
        }
        QCOMPARE(frmShoppingList::IsShown(), !closed);
        // The window is looked at again only if it stayed open, since w may point to a deleted
        // window after closing. Cancel must lose neither the row nor the changed flag.
        if (!closed) {
            QCOMPARE(w->lvShoppingList->ListItems().Count(), 1);
            QVERIFY(w->ListChanged());
        }
    }

    // Loading list B into an editor that shows the stored list A: every answer of the questions.
    void loadQuestions_data() {
        QTest::addColumn<bool>("changedFirst");
        QTest::addColumn<QList<int>>("answers");
        QTest::addColumn<QStringList>("titles");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<int>("storedA");
        QTest::addColumn<bool>("saved");
        QTest::addColumn<QString>("name");
        // Appending adds up the quantities of an item that is on both lists: 2 of A + 1 1/2 of B =
        // 3 1/2. Eggs are only on B and come in as they are.
        const QStringList appended{"Milk|3 1/2|1.99", "Eggs|12|0.25"};
        const QStringList onlyB{"Milk|1 1/2|2.19", "Eggs|12|0.25"};
        // No to Clear List keeps A's rows and adds B's. Milk then has two costs, and No to Choose
        // Cost keeps the 1.99 already on the list. The mixed list takes the name B but counts as
        // not saved.
        QTest::newRow("No appends") << false << QList<int>{vbNo, vbNo} << QStringList{"Clear List", "Choose Cost"}
                                    << appended << 1 << false << "B";
        // Yes clears the view, and as A is unchanged since it was loaded, a second question offers
        // to delete the stored A too.
        QTest::newRow("Yes, delete Yes") << false << QList<int>{vbYes, vbYes} << QStringList{"Clear List", "Delete List"}
                                         << onlyB << 0 << true << "B";
        // No to deleting does not stop the load: it falls back to appending, so the quantities add
        // up to 3 1/2 and the cost question follows. Yes there takes the new cost of 2.19.
        QTest::newRow("Yes, delete No") << false << QList<int>{vbYes, vbNo, vbYes}
                                        << QStringList{"Clear List", "Delete List", "Choose Cost"}
                                        << QStringList{"Milk|3 1/2|2.19", "Eggs|12|0.25"} << 1 << false << "B";
        // With unsaved changes on screen the offer to delete the stored list is skipped, so one
        // question is enough and the stored A stays.
        QTest::newRow("Yes, not saved") << true << QList<int>{vbYes} << QStringList{"Clear List"} << onlyB << 1 << true
                                        << "B";
        // Cancel leaves everything with A: its rows, its name and its saved state.
        QTest::newRow("Cancel") << false << QList<int>{vbCancel} << QStringList{"Clear List"}
                                << QStringList{"Milk|2|1.99"} << 1 << true << "A";
    }
    void loadQuestions() {
        QFETCH(bool, changedFirst);
        QFETCH(QList<int>, answers);
        QFETCH(QStringList, titles);
        QFETCH(QStringList, rows);
        QFETCH(int, storedA);
        QFETCH(bool, saved);
        QFETCH(QString, name);
        TestEnv env;
        // The values differ from their form on screen: the date is stored as year-month-day and
        // shown as 12/24/2026, and a coupon mark of 1 shows as Yes. The text None stands for no
        // date.
        env.exec("INSERT INTO ShopList (Name, Store, Dates, ItemName, ItemQuantity, ItemManufacturer, ItemSize, "
                 "ItemStyle, ItemCost, Coupon, Recurring, IsCurrent) VALUES "
                 "('A', 'Giant', '2026-12-24', 'Milk', '2', 'Any', 'gal', 'Dairy', 1.99, 1, 'Weekly run', 0), "
                 "('B', 'Corner', 'None', 'Milk', '1 1/2', 'Any', 'gal', 'Dairy', 2.19, 0, '', 0), "
                 "('B', 'Corner', 'None', 'Eggs', '12', 'Any', 'each', 'Dairy', 0.25, 0, '', 0)");
        frmShoppingList::SetCurrentListName("A");
        frmShoppingList* w = frmShoppingList::Instance();
        // Loading into an empty editor has nothing to replace, so it asks nothing.
        QVERIFY(env.boxes().isEmpty());
        QCOMPARE(w->CurrentListDate(), QStringLiteral("12/24/2026"));
        QCOMPARE(w->RecurringName(), QStringLiteral("Weekly run"));
        QCOMPARE(w->lvShoppingList->ListItems().Item(1)->SubItems(5), QStringLiteral("Yes"));
        QCOMPARE(w->lvShoppingList->ListItems().Item(1)->SubItems(6), QStringLiteral("Giant"));
        QCOMPARE(w->PanelText("Status"), QStringLiteral("Status: Saved"));
        // Set after A is loaded, because loading leaves the list in its saved state.
        if (changedFirst) w->setShopm_blnListChanged(true);
        env.answer(answers);
        // With the editor already showing a list, the same call now runs the questions, using up
        // the queued answers in order.
        frmShoppingList::SetCurrentListName("B");
        QStringList gotTitles;
        for (const auto& box : env.boxes()) gotTitles << box.title;
        QCOMPARE(gotTitles, titles);
        QStringList got;
        for (int i = 1; i <= w->lvShoppingList->ListItems().Count(); ++i) {
            const ListItem* row = w->lvShoppingList->ListItems().Item(i);
            got << row->Text() + '|' + row->SubItems(1) + '|' + row->SubItems(7);
        }
        QCOMPARE(got, rows);
        QCOMPARE(env.cn().Scalar("SELECT COUNT(*) FROM ShopList WHERE Name = 'A'").toInt(), storedA);
        QCOMPARE(w->ListSaved(), saved);
        QCOMPARE(w->ListChanged(), !saved);
        QCOMPARE(w->CurrentListName(), name);
        QCOMPARE(w->windowTitle(), " Shopping List For: " + name);
        QCOMPARE(w->PanelText("Name"), "Name: " + name);
        // Choose Cost is the last question wherever it appears, since costs are compared only
        // while the rows of B are being added.
        if (titles.contains("Choose Cost"))
            QCOMPARE(env.boxes().last().text,
                     QStringLiteral("Any's Milk already exists on this List but at a different Cost. The existing cost is "
                                    "$1.99 and the new cost is $2.19. Would you like to use the new cost?"));
        // When B replaces the rows, its date and empty recurring mark must replace A's as well;
        // left behind, they would be stored with B at the next save.
        if (name == "B" && saved) {
            QCOMPARE(w->CurrentListDate(), QStringLiteral("None"));
            QCOMPARE(w->RecurringName(), QString());
        }
    }

    // Cancel in the name dialog leaves the list as it was named: title and status bar agree, and
    // nothing is saved.
    void nameDialogCancelled_data() {
        QTest::addColumn<QString>("key");
        QTest::newRow("Save As") << "SaveListAs";
        QTest::newRow("Recurring Save") << "RecurringSave";
    }
    void nameDialogCancelled() {
        QFETCH(QString, key);
        TestEnv env;
        frmShoppingList::SetCurrentListName("Weekly");
        frmShoppingList* w = frmShoppingList::Instance();
        w->setCurrentListDate("12/24/2026");
        addEditorRow("Milk", "1", "1.5");
        w->UpdateStatusBar();
        // Has to be set up before the button is pressed, because the modal dialog holds up that
        // call until it is closed. The cast makes sure that Cancel is clicked in the name dialog
        // and in no other window.
        whenModal([](QWidget* modal) {
            if (auto* dialog = qobject_cast<frmShoppingListName*>(modal)) dialog->cmdCancel->click();
        });
        w->tbMain_ButtonClick(key);
        QCOMPARE(w->CurrentListName(), QStringLiteral("Weekly"));
        QCOMPARE(w->CurrentListDate(), QStringLiteral("12/24/2026"));
        QCOMPARE(w->windowTitle(), QStringLiteral(" Shopping List For: Weekly"));
        // Filled in again on purpose: a name changed behind the old panel text would show up only
        // now.
        w->UpdateStatusBar();
        QCOMPARE(w->PanelText("Name"), QStringLiteral("Name: Weekly"));
        QCOMPARE(env.cn().Scalar("SELECT COUNT(*) FROM ShopList").toInt(), 0);
        QVERIFY(env.boxes().isEmpty());
    }

    // Save while a row is out in the entry fields (Edit Item): the user is asked first, and the
    // stored list never loses the row without a word.
    void saveWithARowOutForEditing_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("quantity");  // typed into the entry fields meanwhile
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("saved");
        QTest::addColumn<QString>("shown");
        // Stored rows and rows on screen are written as sorted "item quantity" pairs. The stored
        // list starts as "Eggs 12,Milk 1", and Edit Item takes Milk off the screen, which leaves
        // "Eggs 12" there.
        const QString both = "Eggs 12,Milk 3", eggs = "Eggs 12", before = "Eggs 12,Milk 1";
        QTest::newRow("Save, Yes: added back as edited") << "SaveList" << int(vbYes) << "3" << both << true << both;
        QTest::newRow("Save, No: saved without it") << "SaveList" << int(vbNo) << "3" << eggs << true << eggs;
        QTest::newRow("Save, Cancel: back in the editor") << "SaveList" << int(vbCancel) << "3" << before << false << eggs;
        // An empty quantity makes the add fail. The save must then stop as with Cancel; going on
        // would store the list without Milk although the user asked to keep it.
        QTest::newRow("Save, Yes, the add refused") << "SaveList" << int(vbYes) << "" << before << false << eggs;
    }
    void saveWithARowOutForEditing() {
        QFETCH(QString, key);
        QFETCH(int, answer);
        QFETCH(QString, quantity);
        QFETCH(QString, stored);
        QFETCH(bool, saved);
        QFETCH(QString, shown);
        TestEnv env;
        addRow("Weekly", "Milk", "1");
        addRow("Weekly", "Eggs", "12");
        frmShoppingList::SetCurrentListName("Weekly");
        // SetCurrentListName has already opened the editor and loaded the stored rows, so
        // Existing() has a window to return.
        frmShoppingList* w = frmShoppingList::Existing();
        // Edit Item works on the selected row: it moves the row out of the view into the entry
        // fields, where the quantity is then overtyped.
        w->lvShoppingList->SetSelectedItem(w->lvShoppingList->FindItem("Milk"));
        w->mnuEditItem_Click();
        w->txtQuantity->setText(quantity);
        // A row that is added back need not return to its old place, so the rows are sorted before
        // they are compared, as the query below does for the stored ones.
        const auto rowsOf = [](const QStringList& rows) {
            QStringList sorted = rows;
            sorted.sort();
            return sorted.join(',');
        };
        env.answer({answer});
        w->tbMain_ButtonClick(key);
        QVERIFY(!env.boxes().isEmpty());
        // Looks at the first box only, so a further message after a refused add does not upset the
        // check.
        QCOMPARE(env.boxes().first().title, QStringLiteral("Save List"));
        QCOMPARE(env.boxes().first().text, QStringLiteral("The item Milk was taken out by Edit Item and has not been added back "
                                                "to the list. Do you want to add it back before saving?"));
        QCOMPARE(env.cn()
                     .Scalar("SELECT group_concat(r, ',') FROM (SELECT ItemName || ' ' || ItemQuantity AS r FROM "
                             "ShopList WHERE Name = 'Weekly' ORDER BY r)")
                     .toString(),
                 stored);
        QStringList onScreen;
        for (int i = 1; i <= w->lvShoppingList->ListItems().Count(); ++i)
            onScreen << w->lvShoppingList->ListItems().Item(i)->Text() + " " + w->lvShoppingList->ListItems().Item(i)->SubItems(1);
        QCOMPARE(rowsOf(onScreen), shown);
        QCOMPARE(w->ListSaved(), saved);
        if (!saved) {
            // Still in the editor with the row in its fields: closing asks, as for any change.
            QCOMPARE(w->cboItem->currentText(), QStringLiteral("Milk"));
            QVERIFY(w->HoldsUnsavedWork());
        }
    }

    // With nothing expired, the button only shows a notice. The list name stays empty, so the
    // editor does not switch to another list.
    void expiredNotice() {
        TestEnv env;
        frmShoppingList* w = frmShoppingList::Instance();
        w->Button("ExpiredInventory")->trigger();
        QCOMPARE(env.boxes().size(), 1);
        QCOMPARE(env.boxes()[0].text, QStringLiteral("There are no Expired Items to add to List."));
        QCOMPARE(env.boxes()[0].title, QStringLiteral("Notice"));
        QCOMPARE(w->CurrentListName(), QString());
    }

    // The stored rows are exactly the view's; quantities, stores, coupons and the message follow
    // the rules of the save.
    void saveList() {
        TestEnv env;
        // Starts with another list's name, so the check further down proves that saving makes the
        // saved list the current one.
        SettingsStore::setValue("Settings", "CURRENT_SHOP_LIST", "Other");
        // One coupon for each way a match can go: 40000 is named by the row's tag, 2 only has milk
        // as part of its product, 3 fits apart from case but belongs to another list, and 4 is
        // free and fits exactly.
        env.exec("INSERT INTO Coupons (ID, Manufacturer, Product, Size, OwnerList) VALUES "
                 "(40000, 'Dairy Co', 'Cream', 'pt', ''), (2, 'Any', 'Buttermilk', 'qt', ''), "
                 "(3, 'any', 'MILK', 'QT', 'Other list'), (4, 'Any', 'Milk', 'qt', '')");
        // Rows from an earlier save under the same name. They must be gone afterwards, as a save
        // replaces the list instead of adding to it.
        for (int i = 0; i < 5; ++i)
            env.cn().Execute(ado::Write::Import, "INSERT INTO ShopList (Name, ItemName, IsCurrent) VALUES ('Weekly', ?, 1)",
                             {QString("Old %1").arg(i)});
        frmShoppingList* w = frmShoppingList::Instance();
        // NameList only names the list. SetCurrentListName would load the five old rows into the
        // view, and they would be saved again.
        w->NameList("Weekly");
        w->setCurrentListDate("12/24/2026");
        // Quantity 0 is stored as 1, and the store comes from sub item 8, the one chosen for the
        // cost.
        ListItem* a = addEditorRow("Milk", "0", "1.5");
        a->SetSubItem(2, "Any");
        a->SetSubItem(3, "qt");
        a->SetSubItem(8, "Corner");
        // Has no store and no cost, which are stored as an empty text and 0. The coupon mark is
        // read without regard to case, and the tag carries the coupon's ID.
        ListItem* b = addEditorRow("Cream", "1 1/2", "");
        b->SetSubItem(2, "Dairy Co");
        b->SetSubItem(3, "pt");
        b->SetSubItem(5, "yes");
        b->SetTag("40000");
        // A quantity that is not a number is stored as 1, and with sub item 8 unset the store
        // comes from sub item 6.
        ListItem* c = addEditorRow("Salt", "a pinch", "0.99");
        c->SetSubItem(6, "Giant");
        w->setShopm_blnListChanged(true);
        w->SaveList(false);
        QVERIFY2(env.boxes().isEmpty(), qPrintable(env.boxes().value(0).text));
        ado::Recordset rs;
        // IDs rise as rows are inserted, so this order also shows that rows are stored in the
        // order of the view.
        rs.Open("SELECT * FROM ShopList ORDER BY ID", env.cn(), ado::adOpenForwardOnly, ado::adLockReadOnly);
        QStringList got;
        for (; !rs.isEOF(); rs.MoveNext())
            got << QStringList{rs.TextOrEmpty("Name"),     rs.TextOrEmpty("ItemName"), rs.TextOrEmpty("ItemQuantity"),
                               rs.TextOrEmpty("Store"),    rs.TextOrEmpty("Dates"),    rs.TextOrEmpty("ItemCost"),
                               rs.TextOrEmpty("Coupon"),   rs.TextOrEmpty("CouponID"), rs.TextOrEmpty("IsCurrent")}
                       .join('|');
        QCOMPARE(got, (QStringList{"Weekly|Milk|1|Corner|2026-12-24|1.5|0|0|1",
                                   "Weekly|Cream|1 1/2||2026-12-24|0|1|40000|1",
                                   "Weekly|Salt|1|Giant|2026-12-24|0.99|0|0|1"}));
        // Coupons: the row's own, and for Milk the free one of exactly that item.
        QCOMPARE(env.cn().Scalar("SELECT group_concat(c) FROM (SELECT ID || ':' || OwnerList AS c FROM Coupons ORDER BY ID)").toString(),
                 QStringLiteral("2:,3:Other list,4:Weekly,40000:Weekly"));
        QVERIFY(w->ListSaved());
        QVERIFY(!w->ListChanged());
        // The window shows the rows as stored (read again): a quantity that reads 0 was stored as 1.
        QCOMPARE(w->lvShoppingList->ListItems().Count(), 3);
        QCOMPARE(w->lvShoppingList->FindItem("Milk")->SubItems(1), QStringLiteral("1"));
        QCOMPARE(w->lvShoppingList->FindItem("Cream")->SubItems(1), QStringLiteral("1 1/2"));
        QCOMPARE(w->lvShoppingList->FindItem("Salt")->SubItems(1), QStringLiteral("1"));
        QCOMPARE(SettingsStore::value("Settings", "CURRENT_SHOP_LIST").value_or(QString()), QStringLiteral("Weekly"));
        // A second save must leave the same result: one message and three rows, not a second set
        // of either.
        w->SaveList(false);
        QCOMPARE(env.cn().Scalar("SELECT COUNT(*) FROM Messages WHERE Title = 'Weekly'").toInt(), 1);
        // The message has a line for each row with quantity, manufacturer and item, each ended by
        // CR LF. It uses the quantities as stored, so Milk and Salt both show 1, and the date is
        // in its stored form.
        QCOMPARE(env.cn().Scalar("SELECT Body || '|' || Date || '|' || Type FROM Messages").toString(),
                 QStringLiteral("1 Any Milk\r\n1 1/2 Dairy Co Cream\r\n1 Any Salt\r\n|2026-12-24|2"));
        QCOMPARE(env.cn().Scalar("SELECT COUNT(*) FROM ShopList").toInt(), 3);
    }

    // Saves that stop before writing, and a save that fails half way: the stored list stays.
    void saveRefusalsAndFailure_data() {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QList<int>>("answers");
        QTest::addColumn<QString>("text");
        QTest::newRow("empty list") << "empty" << QList<int>{} << "There is nothing on the list to save.";
        QTest::newRow("store brand, No")
            << "brand" << QList<int>{vbNo}
            << "There are items on this list that appear to be Store brands but not for this Store. Would you still like "
               "to save this List for Store Giant?";
        QTest::newRow("no recurring mark") << "recurring" << QList<int>{} << "This Shopping List was not saved.";
        QTest::newRow("refused half way") << "failure" << QList<int>{} << "Error: refused ocurred in SaveList.";
    }
    void saveRefusalsAndFailure() {
        QFETCH(QString, setup);
        QFETCH(QList<int>, answers);
        QFETCH(QString, text);
        TestEnv env;
        // Makes that name a known store. A row whose manufacturer is a store other than the list's
        // own is what raises the store brand question.
        env.exec("INSERT INTO Store (Name) VALUES ('Safeway')");
        env.exec("INSERT INTO ShopList (Name, ItemName, ItemQuantity) VALUES ('Weekly', 'Old', '2')");
        // Lets the database refuse the second row after Milk was accepted. For Old to survive and
        // Milk to vanish, removing the old rows and inserting the new ones must be undone
        // together.
        env.exec("CREATE TRIGGER refuse BEFORE INSERT ON ShopList WHEN NEW.ItemName = 'Bad' "
                 "BEGIN SELECT RAISE(ABORT, 'refused'); END");
        frmShoppingList* w = frmShoppingList::Instance();
        w->NameList("Weekly");
        if (setup != "empty") {
            addEditorRow("Milk", "1")->SetSubItem(2, setup == "brand" ? "Safeway" : "Any");
            addEditorRow(setup == "failure" ? "Bad" : "Eggs", "1");
        }
        if (setup == "brand") {
            w->setListStore("Giant");
            w->cboStore->setEditText("Giant");
        }
        w->setShopm_blnListChanged(true);
        env.answer(answers);
        // Scripted beforehand, so an input box opened during the save is answered at once and does
        // not wait for a user.
        InputBoxService::scriptAnswers({QString()});
        // True asks for a recurring save, which also needs a recurring mark; without one nothing
        // is saved.
        w->SaveList(setup == "recurring");
        QCOMPARE(env.boxes().size(), 1);
        QCOMPARE(env.boxes()[0].text, text);
        QCOMPARE(env.cn().Scalar("SELECT group_concat(ItemName) FROM ShopList").toString(), QStringLiteral("Old"));
        QCOMPARE(env.cn().Scalar("SELECT COUNT(*) FROM Messages").toInt(), 0);
        QVERIFY(!w->ListSaved());
        // Answering No also empties the store box.
        if (setup == "brand") QCOMPARE(w->cboStore->currentText(), QString());
        // The script belongs to the service and not to this test, so it is cleared to keep it from
        // answering input boxes in later tests.
        InputBoxService::clearScript();
    }

    // A save the disk cannot take says why, in plain words, and stores nothing: the list
    // stays as it was.
    void saveOnFullDisk() {
        TestEnv env;
        env.exec("INSERT INTO ShopList (Name, ItemName, ItemQuantity) VALUES ('Weekly', 'Old', '2')");
        frmShoppingList* w = frmShoppingList::Instance();
        w->NameList("Weekly");
        addEditorRow("Milk", "1");
        addEditorRow("Eggs", "1");
        w->setShopm_blnListChanged(true);
        {
            // The limit holds only inside this block, so it covers the save alone and is lifted
            // before the queries below use the database again.
            FileSizeLimit disk(1);
            w->SaveList(false);
        }
        QCOMPARE(env.boxes().size(), 1);
        QCOMPARE(env.boxes().first().text, QStringLiteral("Error: the database file has grown to the largest size this system "
                                                          "allows for a file ocurred in SaveList."));
        // The old row is still there and neither new one is, so a write that fails for lack of
        // room is undone as a whole.
        QCOMPARE(env.cn().Scalar("SELECT group_concat(ItemName) FROM ShopList").toString(), QStringLiteral("Old"));
        QVERIFY(!w->ListSaved());
    }

    // Removed rows release the coupons they hold: their own, or one this list holds of exactly
    // that item; never another list's, never a look-alike's.
    void removingReleasesCoupons() {
        TestEnv env;
        // Coupons 40000 and 4 are to be released: the first by the row's tag, the second by
        // manufacturer, item and size without regard to case. Coupon 2 only looks like Milk, 3 is
        // held by another list, and 5 fits a row that is marked No.
        env.exec("INSERT INTO Coupons (ID, Manufacturer, Product, Size, OwnerList) VALUES "
                 "(40000, 'Dairy Co', 'Cream', 'pt', 'Weekly'), (2, 'Any', 'Buttermilk', 'qt', 'Weekly'), "
                 "(3, 'Any', 'Milk', 'qt', 'Other'), (4, 'any', 'MILK', 'QT', 'Weekly'), (5, 'Any', 'Eggs', 'each', 'Weekly')");
        frmShoppingList* w = frmShoppingList::Instance();
        w->NameList("Weekly");
        ListItem* cream = addEditorRow("Cream", "1");
        cream->SetSubItem(2, "Dairy Co");
        cream->SetSubItem(3, "pt");
        cream->SetSubItem(5, "Yes");
        cream->SetTag("40000");
        ListItem* milk = addEditorRow("Milk", "1");
        milk->SetSubItem(3, "qt");
        milk->SetSubItem(5, "yes");
        ListItem* eggs = addEditorRow("Eggs", "1");  // marked No: its coupon stays claimed
        addEditorRow("Bread", "1");
        // Bread is not selected and must be the one row left.
        for (ListItem* r : {cream, milk, eggs}) r->SetSelected(true);
        // The first trigger is answered No and must leave all four rows; the second is answered
        // Yes and removes the three selected ones together.
        env.answer({vbNo, vbYes});
        w->mnuRemoveItem->trigger();
        QCOMPARE(w->lvShoppingList->ListItems().Count(), 4);
        w->mnuRemoveItem->trigger();
        QCOMPARE(env.boxes()[1].title, QStringLiteral("Remove Item"));
        QCOMPARE(w->lvShoppingList->ListItems().Count(), 1);
        QCOMPARE(env.cn().Scalar("SELECT group_concat(c) FROM (SELECT ID || ':' || OwnerList AS c FROM Coupons ORDER BY ID)").toString(),
                 QStringLiteral("2:Weekly,3:Other,4:,5:Weekly,40000:"));
        QVERIFY(w->ListChanged());
        QVERIFY(!w->ListSaved());
        QCOMPARE(w->PanelText("ItemCount"), QStringLiteral("Items: 1"));
    }

    // A list with unsaved changes is asked about once, and OK empties the screen but not the
    // stored list. A saved list gets a second question about the stored rows: Yes removes both,
    // and No leaves both as they were.
    void clearList_data() {
        QTest::addColumn<bool>("saved");
        QTest::addColumn<QList<int>>("answers");
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("stored");
        QTest::newRow("not saved, OK") << false << QList<int>{vbOK} << 0 << 1;
        QTest::newRow("Cancel") << false << QList<int>{vbCancel} << 1 << 1;
        QTest::newRow("saved, Yes") << true << QList<int>{vbOK, vbYes} << 0 << 0;
        QTest::newRow("saved, No") << true << QList<int>{vbOK, vbNo} << 1 << 1;
    }
    void clearList() {
        QFETCH(bool, saved);
        QFETCH(QList<int>, answers);
        QFETCH(int, rows);
        QFETCH(int, stored);
        TestEnv env;
        env.exec("INSERT INTO ShopList (Name, ItemName, ItemQuantity, ItemCost) VALUES ('Weekly', 'Milk', '1', 1)");
        frmShoppingList::SetCurrentListName("Weekly");
        frmShoppingList* w = frmShoppingList::Instance();
        // The list counts as saved after loading, so only the cases for an unsaved list need the
        // flag.
        if (!saved) w->setShopm_blnListChanged(true);
        env.answer(answers);
        w->Button("ClearList")->trigger();
        QCOMPARE(env.boxes().size(), answers.size());
        QCOMPARE(w->lvShoppingList->ListItems().Count(), rows);
        QCOMPARE(env.cn().Scalar("SELECT COUNT(*) FROM ShopList").toInt(), stored);
        QCOMPARE(w->CurrentListName(), QStringLiteral("Weekly"));
        // Save follows the rows in the view: disabled once the list is empty, still enabled when
        // the clearing was called off. The name stays in both cases.
        QCOMPARE(w->Button("SaveList")->isEnabled(), rows > 0);
    }

    // Fills the window for pictures in both views. The total is 2 x 3.49 + 1 1/2 x 2 + 12 x 0.25 =
    // 6.98 + 3.00 + 3.00 = 12.98.
    void filledWindow() {
        TestEnv env;
        frmShoppingList::SetCurrentListName("Weekly");
        frmShoppingList* w = frmShoppingList::Instance();
        w->setCurrentListDate("12/24/2026");
        addEditorRow("Milk", "2", "3.49");
        addEditorRow("Flour", "1 1/2", "2");
        addEditorRow("Eggs", "12", "0.25")->SetSubItem(8, "Corner Shop");  // chosen for its cost
        w->cboStore->setEditText("Giant");
        // Typing a store into the box is not enough: this click makes it the list's store and puts
        // it into the title of the frame.
        w->cmdStoreAction_Click();
        w->SetToolbarState();
        w->UpdateStatusBar();
        frmShoppingList::ShowEditor();
        QCOMPARE(w->PanelText("Cost"), QStringLiteral("Cost: $12.98"));
        QCOMPARE(w->frStore->title(), QStringLiteral("Store-Giant"));
        snapshot(w, "frmShoppingList-report");
        w->Button("LgIcon")->trigger();
        snapshot(w, "frmShoppingList-largeicons");
        // Goes back to the report view, because the view in use at closing is remembered for the
        // next window.
        w->Button("Report")->trigger();
    }
};
PANTROVA_TEST(TestShoppingListEditor)
#include "tst_shoppinglisteditor.moc"
