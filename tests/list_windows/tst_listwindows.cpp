/*
 * Drives the windows that list, pick, join and search shopping lists, over a test database. A test
 * writes ShopList rows with addRow, builds a window that reads them, acts through its buttons,
 * rows or menus, and compares rows flattened to text, message boxes and the table. Rows and tree
 * nodes count from 1, and answers are queued before the action that asks. Windows built with
 * make() belong to the test, which deletes them; the editor is shared through static functions, so
 * cleanup closes it.
 */
#include "listwindowsfixture.h"
#include "lists/frmCurrentShoppingList.h"
#include "lists/frmRecurringList.h"
#include "lists/frmSearchListItem.h"
#include "lists/frmShoppingList.h"
#include "lists/frmShoppingListSelect.h"
#include "platform/windows/inputbox.h"
#include "shell/frmMain.h"
#include "core/modConnection.h"
#include "platform/views/keyedlist.h"
#include "platform/views/keyedtree.h"
#include "platform/data/settingsstore.h"
#include "tests/support/testenv.h"
#include "tests/support/testregistry.h"
#include "ui/modWindowEffects.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace listwindows;

namespace {

// Reads the shared editor's rows as item, quantity, brand and unit, so two gallons of Milk of
// brand Any give "Milk|2|Any|gal". Leading blanks are kept and count in a comparison.
QStringList editorRows() {
    QStringList out;
    KeyedList* lv = frmShoppingList::Instance()->lvShoppingList;
    for (int i = 1; i <= lv->ListItems().Count(); ++i) {
        const ListItem* row = lv->ListItems().Item(i);
        out << row->Text() + '|' + row->SubItems(1) + '|' + row->SubItems(2) + '|' + row->SubItems(3);
    }
    return out;
}

// The number of columns includes the first, which is the row's own text; the others are SubItems 1
// to columns - 1. A list with checkboxes gets one more cell, "x" for ticked or "-" for not, so 6
// columns can give "A|3|4 1/2|1|Weekly|None|x".
QStringList listRows(KeyedList* lv, int columns) {
    QStringList out;
    for (int i = 1; i <= lv->ListItems().Count(); ++i) {
        const ListItem* row = lv->ListItems().Item(i);
        QStringList cells{row->Text()};
        for (int c = 1; c < columns; ++c) cells << row->SubItems(c);
        out << cells.join('|') + (lv->Checkboxes() ? (row->Checked() ? "|x" : "|-") : "");
    }
    return out;
}

// Turns off deletion on close, so a test can still ask a window about its state after a button has
// closed it. In return the caller has to delete the window or hold it in a unique_ptr.
template <typename W>
W* make() {
    auto* w = new W;
    w->setAttribute(Qt::WA_DeleteOnClose, false);
    return w;
}

}  // namespace

class TestRecurringWindow : public QObject {
    Q_OBJECT
private slots:
    void init() { SettingsStore::setValue("Settings", "ALLOW_EXPLODE", "False"); }
    void cleanup() { closeEditor(); }

    // Titles once; items keyed by row, so alike rows both show; a single-blank mark gives no item.
    void tree() {
        TestEnv env;
        // The arguments run: list, item, quantity, brand, unit, section, whether the list is
        // current, and the recurring title. The two Milk rows differ in their list alone, which
        // the tree does not show, so a tree keyed by text would lose one of them.
        addRow("Mon", "Milk", "2", "Any", "gal", "Dairy", false, "Weekly");
        addRow("Tue", "Milk", "2", "Any", "gal", "Dairy", false, "Weekly");
        addRow("Mon", "Eggs", "1 1/2", "Farm", "doz", "Dairy", false, "Weekly");
        addRow("Party", "Chips", "3", "Lays", "bag", "Snacks", false, "Party run");
        addRow("Recipe", "Beans", "1", "Any", "can", "Chili", false, " ");
        addRow("Plain", "Salt", "1", "Any", "box", "Baking", false, "");
        std::unique_ptr<frmRecurringList> w(make<frmRecurringList>());
        QStringList got;
        // Nodes() is a flat sequence over the whole tree, so the parent's text is put in front to
        // show where an item hangs.
        for (int i = 1; i <= w->tvRecurList->Nodes().Count(); ++i) {
            const TreeNode* n = w->tvRecurList->Nodes().Item(i);
            got << (n->Parent() ? n->Parent()->Text() + " > " : QString()) + n->Text() + " [" + n->Tag() + "]";
        }
        // The titles come first, in the order they are met, then the items, so nodes 1 to 3 are
        // titles and 4 to 7 items. The blank title reads as two blanks before its tag: its own and
        // the one the test adds. Beans, under that title, and Salt, with an empty one, have no
        // node. An item's tag is brand, item, quantity and unit joined by "@".
        QCOMPARE(got, (QStringList{"Weekly [ListName]", "Party run [ListName]", "  [ListName]",
                                   "Weekly > 2 Any's Milk [Any@Milk@2@gal]", "Weekly > 2 Any's Milk [Any@Milk@2@gal]",
                                   "Weekly > 1 1/2 Farm's Eggs [Farm@Eggs@1 1/2@doz]",
                                   "Party run > 3 Lays's Chips [Lays@Chips@3@bag]"}));
        QVERIFY(w->tvRecurList->Nodes().Item(1)->Bold());
        QCOMPARE(w->tvRecurList->Nodes().Item(4)->ForeColor(), QColor(100, 100, 100));

        // Search: marks in red and bold, counts, and the next search clears the old marks.
        QVERIFY(!w->cmdSearch->isEnabled());
        // Capitals find "Milk", so case does not count; the two hits are nodes 4 and 5. Typing
        // real keys also lets the search button enable itself before it is clicked.
        QTest::keyClicks(w->txtSearch, "MILK");
        w->cmdSearch->click();
        QCOMPARE(env.boxes().last().text, QStringLiteral("There are  2 match(es) for your search."));
        QCOMPARE(env.boxes().last().title, QStringLiteral("Matches Found"));
        QCOMPARE(w->tvRecurList->Nodes().Item(4)->ForeColor(), QColor(255, 0, 0));
        // Part of a title is enough: "week" hits the title Weekly once. The items under it are not
        // counted, so node 4 must be back to grey and not bold.
        w->txtSearch->setText("week");
        w->cmdSearch->click();
        QCOMPARE(env.boxes().last().text, QStringLiteral("There are  1 match(es) for your search."));
        QCOMPARE(w->tvRecurList->Nodes().Item(4)->ForeColor(), QColor(100, 100, 100));
        QVERIFY(!w->tvRecurList->Nodes().Item(4)->Bold());
        w->show();
        snapshot(w.get(), "frmRecurringList");
    }

    // A checked title checks its items; OK adds them to the editor, raising an alike row by one
    // (exactly, with its leading blank) and marking the list changed.
    void addToEditor() {
        TestEnv env;
        addRow("Mon", "Milk", "2", "Any", "gal", "Dairy", false, "Weekly");
        addRow("Mon", "Flour", "1 1/2", "Any", "lb", "Baking", false, "Weekly");
        addRow("Party", "Chips", "3", "Lays", "bag", "Snacks", false, "Party run");
        frmShoppingList::ShowEditor();
        frmShoppingList* editor = frmShoppingList::Instance();
        // Put straight into the editor's list view, this row leaves the change mark unset, as the
        // check below confirms. A mark found after OK therefore comes from the recurring window.
        ListItem* row = editor->lvShoppingList->ListItems().Add(QString(), "Flour");
        row->SetSubItem(1, "1 1/2");
        row->SetSubItem(2, "Any");
        row->SetSubItem(3, "lb");
        QVERIFY(!editor->ListChanged());

        frmRecurringList* w = make<frmRecurringList>();
        TreeNode* title = w->tvRecurList->Nodes().Item(1);
        // With two titles in nodes 1 and 2, the items are Milk in 3, Flour in 4 and Chips in 5.
        // Chips hangs under Party run and must stay unticked.
        title->setCheckState(0, Qt::Checked);  // as a click does
        QVERIFY(w->tvRecurList->Nodes().Item(3)->Checked());
        QVERIFY(w->tvRecurList->Nodes().Item(4)->Checked());
        QVERIFY(!w->tvRecurList->Nodes().Item(5)->Checked());
        title->setCheckState(0, Qt::Unchecked);
        QVERIFY(!w->tvRecurList->Nodes().Item(3)->Checked());
        title->setCheckState(0, Qt::Checked);
        w->cmdOK->click();
        // Flour is already there with the same brand and unit, so its 1 1/2 becomes 2 1/2. One is
        // added, not the recurring row's own 1 1/2, which would make 3. Milk has no like row and
        // is appended with its own quantity.
        QCOMPARE(editorRows(), (QStringList{"Flour| 2 1/2|Any|lb", "Milk|2|Any|gal"}));
        QVERIFY(editor->ListChanged());
        QVERIFY(!editor->ListSaved());
        QVERIFY(env.boxes().isEmpty());
        delete w;
    }

    void hiddenEditorAnsweredNo() {
        TestEnv env;
        addRow("Mon", "Milk", "2", "Any", "gal", "Dairy", false, "Weekly");
        frmRecurringList* w = make<frmRecurringList>();
        w->show();
        // With a single recurring row, node 1 is the title and node 2 the item.
        w->tvRecurList->Nodes().Item(2)->setCheckState(0, Qt::Checked);
        env.answer({vbNo});
        w->cmdOK->click();
        QCOMPARE(env.boxes().size(), 1);
        QCOMPARE(env.boxes()[0].title, QStringLiteral("Open Shopping List"));
        QVERIFY(w->isVisible());
        QVERIFY(!frmShoppingList::IsShown());
        // The item is not ticked again: a No has to leave the window open with its ticks, so that
        // a second OK answered Yes can still add the Milk.
        env.answer({vbYes});
        w->cmdOK->click();
        QVERIFY(frmShoppingList::IsShown());
        QCOMPARE(editorRows(), QStringList{"Milk|2|Any|gal"});
        delete w;
    }
};
PANTROVA_TEST(TestRecurringWindow)

class TestCurrentListsWindow : public QObject {
    Q_OBJECT
private slots:
    // Runs before each test function and each data row; cleanup runs after them even when a check
    // has failed, so no editor is carried into the next one.
    void init() { SettingsStore::setValue("Settings", "ALLOW_EXPLODE", "False"); }
    void cleanup() { closeEditor(); }

    void countsAndApply() {
        TestEnv env;
        addRow("A", "Milk", "2", "Any", "gal", "Dairy", true, "", "2026-12-24", 40000);
        addRow("A", "Flour", "1 1/2", "Any", "lb", "Baking", true, "Weekly");
        addRow("A", "Salt", "a pinch", "Any", "box", "Baking", true);
        addRow("B", "Chips", "3", "Lays", "bag", "Snacks", false);
        frmCurrentShoppingList* w = make<frmCurrentShoppingList>();
        // A's total is 4 1/2: 2 for Milk, 1 1/2 for Flour, and 1 for Salt, whose "a pinch" is no
        // number. The tick at the end is there because A's rows are current.
        QCOMPARE(listRows(w->lvCurrentLists, 6),
                 (QStringList{"A|3|4 1/2|1|Weekly|None|x", "B|1|3|||None|-"}));
        // SetChecked from code does not count as a user's change, so the ItemCheck signal is sent
        // by hand to set the window's changed mark.
        w->lvCurrentLists->ListItems().Item(2)->SetChecked(true);
        Q_EMIT w->lvCurrentLists->ItemCheck(w->lvCurrentLists->ListItems().Item(2));
        // No signal is sent for this row, yet Apply must still drop list A: it goes by the ticks
        // as they stand, not by the signals received.
        w->lvCurrentLists->ListItems().Item(1)->SetChecked(false);
        QVERIFY(w->ListsChanged());
        // Ticks alone write nothing; the table keeps the old current list until cmdOK is clicked.
        QCOMPARE(env.cn().Scalar("SELECT group_concat(ItemName) FROM ShopList WHERE IsCurrent = 1").toString(),
                 QStringLiteral("Milk,Flour,Salt"));
        w->cmdOK->click();
        QCOMPARE(env.cn().Scalar("SELECT group_concat(ItemName) FROM ShopList WHERE IsCurrent = 1").toString(),
                 QStringLiteral("Chips"));
        QVERIFY(w->ListsChanged());  // Apply leaves the mark: Save still asks
        w->show();
        snapshot(w, "frmCurrentShoppingList");

        // Save's question: Cancel keeps the window, No closes without saving.
        w->lvCurrentLists->ListItems().Item(1)->SetChecked(true);
        // One answer for each of the two clicks below, used in this order.
        env.answer({vbCancel, vbNo});
        w->cmdClose->click();
        QVERIFY(w->isVisible());
        w->cmdClose->click();
        QVERIFY(!w->isVisible());
        QCOMPARE(env.boxes()[0].title, QStringLiteral("Save Changes?"));
        QCOMPARE(env.boxes()[0].text,
                 QStringLiteral("The Current List has changed, Do you wish to save it before exiting?"));
        // List A was ticked again before the question, so Chips alone shows that No threw that
        // tick away.
        QCOMPARE(env.cn().Scalar("SELECT group_concat(ItemName) FROM ShopList WHERE IsCurrent = 1").toString(),
                 QStringLiteral("Chips"));
        delete w;
    }

    void questions_data() {
        QTest::addColumn<bool>("touched");
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("open");
        QTest::addColumn<QString>("current");
        // An answer of 0 means that no question is expected. List B is ticked in this row too, but
        // without the signal, so the window closes and the table stays at Milk.
        QTest::newRow("save untouched") << false << "cmdClose" << 0 << "" << false << "Milk";
        QTest::newRow("save Yes") << true << "cmdClose" << int(vbYes) << "Save Changes?" << false << "Milk,Chips";
        QTest::newRow("cancel untouched") << false << "cmdCancel" << 0 << "" << false << "Milk";
        QTest::newRow("cancel No") << true << "cmdCancel" << int(vbNo) << "Cancel Changes" << true << "Milk";
        QTest::newRow("cancel Yes") << true << "cmdCancel" << int(vbYes) << "Cancel Changes" << false << "Milk";
    }
    void questions() {
        QFETCH(bool, touched);
        QFETCH(QString, button);
        QFETCH(int, answer);
        QFETCH(QString, title);
        QFETCH(bool, open);
        QFETCH(QString, current);
        TestEnv env;
        addRow("A", "Milk", "2", "Any", "gal", "Dairy", true);
        addRow("B", "Chips", "3", "Lays", "bag", "Snacks", false);
        frmCurrentShoppingList* w = make<frmCurrentShoppingList>();
        w->show();
        w->lvCurrentLists->ListItems().Item(2)->SetChecked(true);
        // This signal is the whole difference between touched and untouched rows; the tick above
        // is set in both.
        if (touched) Q_EMIT w->lvCurrentLists->ItemCheck(w->lvCurrentLists->ListItems().Item(2));
        if (answer) env.answer({answer});
        w->findChild<QPushButton*>(button)->click();
        QCOMPARE(env.boxes().size(), answer ? 1 : 0);
        if (answer) QCOMPARE(env.boxes()[0].title, title);
        // Cancelling preselects the second button, so pressing Enter by habit does not choose the
        // first one.
        if (button == "cmdCancel" && answer) QCOMPARE(env.boxes()[0].defaultButton(), int(vbDefaultButton2));
        QCOMPARE(w->isVisible(), open);
        QCOMPARE(env.cn().Scalar("SELECT group_concat(ItemName) FROM ShopList WHERE IsCurrent = 1").toString(), current);
        delete w;
    }

    void deleteAndEdit() {
        TestEnv env;
        addRow("A", "Milk", "2", "Any", "gal", "Dairy", true);
        addRow("Mom's", "Chips", "3", "Lays", "bag", "Snacks", false);
        frmCurrentShoppingList* w = make<frmCurrentShoppingList>();
        w->lvCurrentLists->SetSelectedItem(w->lvCurrentLists->ListItems().Item(2));
        // The first answer must leave both lists in place; the second lets the same command go
        // through on the row still selected.
        env.answer({vbNo, vbYes});
        w->mnuDeleteList->trigger();
        QCOMPARE(w->lvCurrentLists->ListItems().Count(), 2);
        w->mnuDeleteList->trigger();
        QCOMPARE(env.boxes()[1].text, QStringLiteral("This will permanently remove this List, Are you certain?"));
        QCOMPARE(w->lvCurrentLists->ListItems().Count(), 1);
        // The apostrophe is doubled because the name stands inside an SQL literal here. The delete
        // itself has to cope with such a name, which is why the list is called Mom's.
        QCOMPARE(env.cn().Scalar("SELECT COUNT(*) FROM ShopList WHERE Name = 'Mom''s'").toInt(), 0);
        // The delete is already in the table, so there is nothing left for Save to ask about.
        QVERIFY(!w->ListsChanged());
        w->lvCurrentLists->SetSelectedItem(w->lvCurrentLists->ListItems().Item(1));
        w->mnuEditList->trigger();
        QVERIFY(frmShoppingList::IsShown());
        QCOMPARE(frmShoppingList::Instance()->windowTitle(), QStringLiteral(" Shopping List For: A"));
        QCOMPARE(frmShoppingList::Instance()->CurrentListName(), QStringLiteral("A"));
        delete w;
    }
};
PANTROVA_TEST(TestCurrentListsWindow)

// A list renamed onto the name of another ("Party" to "other" while "Other" exists) is one list
// in every open window: Available Lists, where it was renamed, and Current Shopping List Setup,
// open beside it or opened afterwards, each show it once, under the existing list's name and
// current when either list was; Apply with nothing changed keeps the main window's current list.
class TestRenameOntoAList : public QObject {
    Q_OBJECT
private slots:
    void init() { SettingsStore::setValue("Settings", "ALLOW_EXPLODE", "False"); }
    // The scripted input and SelectedList are static and outlive the windows. Clearing them here
    // keeps a row that failed halfway from handing its leftovers to the next one.
    void cleanup() {
        closeEditor();
        InputBoxService::clearScript();
        frmShoppingListSelect::SelectedList.clear();
    }

    void oneListInEveryWindow_data() {
        QTest::addColumn<QString>("current");  // the list current before the rename
        QTest::addColumn<bool>("joinedCurrent");
        QTest::addColumn<QStringList>("mainAfter");
        // Before the rename Chips alone is current here. As the joined list is current as a whole,
        // Milk and Eggs must join it in the main window.
        QTest::newRow("the renamed list current") << "Party" << true << QStringList{"Milk", "Eggs", "Chips"};
        QTest::newRow("the existing list current") << "Other" << true << QStringList{"Milk", "Eggs", "Chips"};
        QTest::newRow("neither current") << "" << false << QStringList{};
    }
    void oneListInEveryWindow() {
        QFETCH(QString, current);
        QFETCH(bool, joinedCurrent);
        QFETCH(QStringList, mainAfter);
        TestEnv env;
        addRow("Other", "Milk", "2", "Any", "gal", "Dairy", current == "Other");
        addRow("Other", "Eggs", "12", "Any", "each", "Dairy", current == "Other");
        addRow("Party", "Chips", "3", "Lays", "bag", "Snacks", current == "Party");
        addRow("Weekly", "Bread", "1", "Any", "loaf", "Bakery", false);
        frmMain main;
        for (const char* column : {"Item", "Quantity", "Size", "Style"})
            main.lvCurrentList->ColumnHeaders().Add(QLatin1String(column));
        main.LoadShoppingList();
        const auto mainRows = [&] {
            QStringList out;
            for (int i = 1; i <= main.lvCurrentList->ListItems().Count(); ++i)
                out << main.lvCurrentList->ListItems().Item(i)->Text();
            return out;
        };
        // SubItems(2) holds the number of items, so the joined list reads "Other|3": two rows it
        // had and one from Party.
        const auto pickerRows = [](frmShoppingListSelect* w) {
            QStringList out;
            for (int i = 1; i <= w->lvAvailableLists->ListItems().Count(); ++i) {
                const ListItem* row = w->lvAvailableLists->ListItems().Item(i);
                out << row->Text() + '|' + row->SubItems(2) + (row->Checked() ? "|x" : "|-");
            }
            return out;
        };

        frmCurrentShoppingList* setup = make<frmCurrentShoppingList>();
        setup->show();
        // ListMode is static and is set before the picker is built, so that the picker starts in
        // that mode.
        frmShoppingListSelect::ListMode = 1;
        frmShoppingListSelect* picker = make<frmShoppingListSelect>();
        picker->show();
        ListItem* party = picker->lvAvailableLists->FindItem("Party");
        QVERIFY(party);
        party->SetChecked(true);
        Q_EMIT picker->lvAvailableLists->ItemCheck(party);
        // Both are supplied ahead of the call, which asks for the new name and puts one question
        // before it returns. The name is typed as "other" to show that it meets "Other" despite
        // the case.
        env.answer({vbYes});
        InputBoxService::scriptAnswers({"other"});
        picker->mnuRenameList_Click();
        QCOMPARE(env.boxes().size(), 1);

        // The name the list already had is kept, the tick on the renamed row carried over.
        const QString mark = joinedCurrent ? "|x" : "|-";
        // The picker's tick is the user's selection, so it is "x" in all three data rows. In the
        // setup window a tick means a current list, so there the mark depends on joinedCurrent.
        QCOMPARE(pickerRows(picker), (QStringList{"Other|3|x", "Weekly|1|-"}));
        QCOMPARE(picker->lvAvailableLists->SelectedItem()->Text(), QStringLiteral("Other"));
        QVERIFY(picker->cmdSelect->isEnabled());
        // The setup window was opened before the rename and is not reloaded here; it has to have
        // followed by itself. Its changed mark stays off, since the join is already saved.
        QCOMPARE(listRows(setup->lvCurrentLists, 2), (QStringList{"Other|3" + mark, "Weekly|1|-"}));
        QVERIFY(!setup->ListsChanged());
        // Opened after the rename, this window takes its rows from the table, so it shows that the
        // join was stored and not just displayed.
        frmCurrentShoppingList* later = make<frmCurrentShoppingList>();
        QCOMPARE(listRows(later->lvCurrentLists, 2), (QStringList{"Other|3" + mark, "Weekly|1|-"}));
        delete later;
        QCOMPARE(mainRows(), mainAfter);
        picker->show();
        snapshot(picker, "renamed-onto-a-list-picker");
        snapshot(setup, "renamed-onto-a-list-setup");

        // Apply with nothing changed keeps the main window's current list.
        setup->cmdOK->click();
        // Apply writes the ticks back to the table. A leftover Party row or a wrong tick in the
        // setup window would change the current list here.
        QCOMPARE(mainRows(), mainAfter);
        QCOMPARE(env.cn().Scalar("SELECT COUNT(*) FROM ShopList WHERE IsCurrent = 1").toInt(), mainAfter.size());

        // Deleting the joined list takes all of it; no row of it stays.
        picker->lvAvailableLists->SetSelectedItem(picker->lvAvailableLists->FindItem("Other"));
        env.answer({vbYes});
        picker->mnuDeleteList_Click();
        QCOMPARE(pickerRows(picker), (QStringList{"Weekly|1|-"}));
        QCOMPARE(env.cn().Scalar("SELECT COUNT(*) FROM ShopList WHERE Name = 'other'").toInt(), 0);
        // Bread is on Weekly, which is never current in this test, so the main list must end up
        // empty whichever list was current before.
        QCOMPARE(mainRows(), QStringList{});
        delete picker;
        delete setup;
    }
};
PANTROVA_TEST(TestRenameOntoAList)

class TestSearchWindow : public QObject {
    Q_OBJECT
private slots:
    void init() { SettingsStore::setValue("Settings", "ALLOW_EXPLODE", "False"); }
    void cleanup() { closeEditor(); }

    void search_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("currentOnly");
        QTest::addColumn<QStringList>("found");
        // Three hits: Milk, milk, and Buttermilk, where the text stands inside the word. A result
        // row gives list, brand, quantity, unit and section; the item's name is not among these
        // columns.
        QTest::newRow("case and inside a word")
            << "milk" << false << QStringList{"A|Any|2|gal|Dairy", "B|Farm|1|qt|Dairy", "B|Any|1|gal|Dairy"};
        QTest::newRow("current only") << "MILK" << true << QStringList{"A|Any|2|gal|Dairy"};
        // The apostrophe is part of the searched text and must reach the query as such, not end a
        // string in it.
        QTest::newRow("apostrophe") << "Mom's" << false << QStringList{"B|Any|1|jar|Jams"};
    }
    void search() {
        QFETCH(QString, text);
        QFETCH(bool, currentOnly);
        QFETCH(QStringList, found);
        TestEnv env;
        SettingsStore::setValue("Settings", "COMBO_COMPLETE", "False");
        addRow("B", "Buttermilk", "1", "Farm", "qt", "Dairy", false);
        addRow("A", "Milk", "2", "Any", "gal", "Dairy", true);
        addRow("B", "milk", "1", "Any", "gal", "Dairy", false);
        addRow("B", "Mom's jam", "1", "Any", "jar", "Jams", false);
        frmSearchListItem* w = make<frmSearchListItem>();
        // Four rows, two of them differing in case alone, give four entries.
        QCOMPARE(w->cboSearchItem->count(), 4);
        QCOMPARE(w->height(), modWindowEffects::PixelsFromTwips(2172));
        QVERIFY(!w->cmdSearch->isEnabled());
        w->cboSearchItem->setEditText(text);
        QVERIFY(w->cmdSearch->isEnabled());
        w->chkLimitToCurrent->setChecked(currentOnly);
        w->cmdSearch->click();
        QStringList got = listRows(w->lvSearchResults, 5);
        // The sizes are compared first, and then both sides are sorted, because the order of the
        // results is not part of what is checked.
        QCOMPARE(got.size(), found.size());
        std::sort(got.begin(), got.end());
        std::sort(found.begin(), found.end());
        QCOMPARE(got, found);
        // The window opens at 2172 twips and grows to 6012 once there are results to show.
        QCOMPARE(w->height(), modWindowEffects::PixelsFromTwips(6012));
        QVERIFY(env.boxes().isEmpty());
        delete w;
    }

    void notFoundShrinks() {
        TestEnv env;
        SettingsStore::setValue("Settings", "COMBO_COMPLETE", "False");
        addRow("A", "Milk", "2");
        frmSearchListItem* w = make<frmSearchListItem>();
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        w->cboSearchItem->setEditText("Milk");
        w->cmdSearch->click();
        w->show();
        snapshot(w, "frmSearchListItem-grown");
        QCOMPARE(w->height(), modWindowEffects::PixelsFromTwips(6012));
        w->cboSearchItem->setEditText("Caviar");
        w->cmdSearch->click();
        QCOMPARE(env.boxes().size(), 1);
        QCOMPARE(env.boxes()[0].text, QStringLiteral("Caviar was not found on any list."));
        QCOMPARE(env.boxes()[0].title, QStringLiteral("Pantrova"));
        QCOMPARE(env.boxes()[0].icon(), int(vbExclamation));
        // The earlier Milk result must be gone, not left standing under a search that found
        // nothing.
        QCOMPARE(w->lvSearchResults->ListItems().Count(), 0);
        // Shrinking goes to 2171 twips, one less than the height the window opens with, so the two
        // expected values are not interchangeable in twips.
        QCOMPARE(w->height(), modWindowEffects::PixelsFromTwips(2171));
        // The text that was not found stays selected, so typing replaces it at once.
        QCOMPARE(w->cboSearchItem->lineEdit()->selectedText(), QStringLiteral("Caviar"));
        snapshot(w, "frmSearchListItem-small");
        delete w;
    }

    void displayListOpensEditor_data() {
        QTest::addColumn<QString>("command");
        QTest::newRow("Display List") << "mnuDisplayList";
        QTest::newRow("Edit List") << "mnuEditList";
        QTest::newRow("double click") << "";
    }
    void displayListOpensEditor() {
        QFETCH(QString, command);
        TestEnv env;
        addRow("Mom's", "Milk", "2");
        // Built without make(), so the window keeps its own behaviour on closing. The QPointer
        // turns null when the window is destroyed, which makes that visible without touching a
        // dead object.
        QPointer<frmSearchListItem> w = new frmSearchListItem;
        w->show();
        w->cboSearchItem->setEditText("Milk");
        w->cmdSearch->click();
        w->lvSearchResults->SetSelectedItem(w->lvSearchResults->ListItems().Item(1));
        // An empty command stands for the double click, which has no action to look up and is sent
        // as a signal.
        if (command.isEmpty())
            Q_EMIT w->lvSearchResults->DblClick();
        else
            w->findChild<QAction*>(command)->trigger();
        QVERIFY(frmShoppingList::IsShown());
        QCOMPARE(frmShoppingList::Instance()->CurrentListName(), QStringLiteral("Mom's"));
        // Polled, because a window that deletes itself on close may go only when the event loop
        // runs again. For the same reason there is no delete here.
        QTRY_VERIFY(w.isNull());
    }
};
PANTROVA_TEST(TestSearchWindow)
#include "tst_listwindows.moc"
