/*
 * Exercises the shopping list editor's entry fields through its own widgets and compares fields,
 * list rows, message boxes and database contents with expected values. A test creates a TestEnv,
 * seeds tables with SQL, takes the editor from frmShoppingList::Instance(), sets text or clicks,
 * then reads the results back. Answers to message boxes are queued with env.answer() before the
 * step that asks, and env.boxes() tells afterwards what was shown. Settings live outside the test
 * bodies, so init() and cleanup() put them into a known state around each run. A slot ending in
 * _data supplies the rows for the slot of the same name.
 */
#include "listwindowsfixture.h"
#include "lists/frmShoppingList.h"
#include "platform/data/ado.h"
#include "platform/views/keyedlist.h"
#include "platform/windows/msgbox.h"
#include "platform/data/settingsstore.h"
#include "tests/support/completiontable.h"
#include "tests/support/testenv.h"
#include "tests/support/testregistry.h"

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace listwindows;

namespace {

// Letter case is ignored, so "Zquart" and "ZQUART" in one box count as 2 and a test that expects 1
// catches the duplicate.
int countOf(const QComboBox* box, const QString& text) {
    int n = 0;
    for (int i = 0; i < box->count(); ++i)
        if (box->itemText(i).compare(text, Qt::CaseInsensitive) == 0) ++n;
    return n;
}

// The order is item, quantity, category, size, cost, manufacturer. The expected lists in the data
// rows follow it, and newItemEmptiesFields drops the item with mid(1), so a change of order here
// must be made there too.
QStringList fields(const frmShoppingList* w) {
    return {w->cboItem->currentText(),        w->txtQuantity->text(),          w->cboItemCategory->currentText(),
            w->cboSize->currentText(),        w->txtCost->text(),              w->cboManufacturer->currentText()};
}

}  // namespace

// The editor's entry fields: the pick lists, the barcode, the catalogue completion, new manufacturers.
class TestShoppingListEntry : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs this before each test function and again before each data row, so a test may
    // switch completion off in its body without affecting the next row.
    void init() {
        SettingsStore::setValue("Settings", "ALLOW_EXPLODE", "False");
        SettingsStore::setValue("Settings", "COMBO_COMPLETE", "True");
        SettingsStore::setValue("Settings", "FORM_COMPLETE", "True");
    }
    // Runs even when a failed QCOMPARE has left the test early, which is why the editor is closed
    // here and not at the end of the tests. The test's local TestEnv has already been destroyed by
    // then.
    void cleanup() {
        closeEditor();
        SettingsStore::setValue("Settings", "COMBO_COMPLETE", "True");
        SettingsStore::setValue("Settings", "FORM_COMPLETE", "True");
    }

    // Each name once whatever its letter case, spelled as first read; items once per name.
    void pickListsHoldEachNameOnce() {
        TestEnv env;
        env.exec("INSERT INTO Product (Manufacturer, Name, Size) VALUES ('Zeta Foods', 'Qux Milk', 'Zquart')");
        // The same item from a second maker, and in capitals on the next insert: three products
        // that must give a single entry in the item box.
        env.exec("INSERT INTO Product (Manufacturer, Name, Size) VALUES ('Yonder', 'Qux Milk', 'Zquart')");
        env.exec("INSERT INTO Product (Manufacturer, Name, Size) VALUES ('Yonder', 'QUX MILK', 'Zquart')");
        env.exec("INSERT INTO ItemSize (Name) VALUES ('Zquart')");
        // The capitals go in second, so the spelling expected below is the one stored first.
        env.exec("INSERT INTO ItemSize (Name) VALUES ('ZQUART')");
        env.exec("INSERT INTO ItemCategory (Name) VALUES ('Zdairy')");
        env.exec("INSERT INTO ItemCategory (Name) VALUES ('zdairy')");
        env.exec("INSERT INTO Manufacturer (Name) VALUES ('Zeta Foods')");
        env.exec("INSERT INTO Manufacturer (Name) VALUES ('ZETA FOODS')");
        // The editor is taken after the inserts because the first checks rely on the lists it
        // fills by itself; LoadLists() is not called until later.
        frmShoppingList* w = frmShoppingList::Instance();
        const QList<QPair<QComboBox*, QString>> boxes{{w->cboItem, "Qux Milk"},
                                                      {w->cboSize, "Zquart"},
                                                      {w->cboItemCategory, "Zdairy"},
                                                      {w->cboManufacturer, "Zeta Foods"}};
        for (const auto& [box, name] : boxes) {
            QCOMPARE(countOf(box, name), 1);
            // MatchFixedString ignores letter case, so findText locates the entry in whatever
            // spelling it has; the exact comparison with name then proves that the first spelling
            // was kept.
            QCOMPARE(box->itemText(box->findText(name, Qt::MatchFixedString)), name);
        }
        // A second fill adds nothing already held.
        const int items = w->cboItem->count();
        w->LoadLists();
        QCOMPARE(w->cboItem->count(), items);
        // Refilling must also leave the item box without text instead of selecting an entry.
        QCOMPARE(w->cboItem->currentText(), QString());
    }

    // The meal buttons choose which meals the box offers; Import only when there is one.
    void mealBox_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QStringList>("meals");
        // The expected meals are in the order they are inserted, and the comparison is sensitive
        // to that order.
        QTest::newRow("all") << "LoadMeal" << QStringList{"Stew", "Roast", "Beans"};
        QTest::newRow("favourite") << "LoadFavMeal" << QStringList{"Roast"};
        QTest::newRow("cheap") << "LoadCheapMeal" << QStringList{"Beans"};
    }
    void mealBox() {
        QFETCH(QString, button);
        QFETCH(QStringList, meals);
        TestEnv env;
        frmShoppingList* w = frmShoppingList::Instance();
        // Stew has neither flag, Roast is the favourite and Beans the cheap one, so each of the
        // three filters has a different result.
        env.exec("INSERT INTO Meal (Name, Favorite, Cheap) VALUES ('Stew', 0, 0)");
        env.exec("INSERT INTO Meal (Name, Favorite, Cheap) VALUES ('Roast', 1, 0)");
        env.exec("INSERT INTO Meal (Name, Favorite, Cheap) VALUES ('Beans', 0, 1)");
        w->Button("LoadFavMeal")->trigger();  // a different filter first: the box is refilled, not added to
        w->Button(button)->trigger();
        // Entries other than the three test meals are skipped, so the check does not depend on
        // what else the box holds.
        QStringList shown;
        for (int i = 0; i < w->cboMeal->count(); ++i)
            if (QStringList{"Stew", "Roast", "Beans"}.contains(w->cboMeal->itemText(i))) shown << w->cboMeal->itemText(i);
        QCOMPARE(shown, meals);
        QVERIFY(w->cmdImport->isEnabled());
        // A name is set first so that emptying the box is a real change: a line edit sends no
        // change signal when it is given the text it already has.
        w->cboMeal->setEditText("Stew");
        w->cboMeal->setEditText(QString());
        QVERIFY(!w->cmdImport->isEnabled());
    }

    // A new item name empties what the previous entry left; an empty name disables Add.
    void newItemEmptiesFields() {
        TestEnv env;
        frmShoppingList* w = frmShoppingList::Instance();
        // All five fields get a value before the item name changes, so a field that is not emptied
        // shows up in the comparison.
        w->txtQuantity->setText("2");
        w->txtCost->setText("1.5");
        w->cboItemCategory->setEditText("Dairy");
        w->cboManufacturer->setEditText("Acme");
        w->cboSize->setEditText("quart");
        // Key events reach the box as a user's typing would. One letter is enough to empty the
        // other fields and to enable Add.
        QTest::keyClicks(w->cboItem->lineEdit(), "X");
        QVERIFY(w->cmdAddItem->isEnabled());
        QCOMPARE(fields(w).mid(1), (QStringList{"", "", "", "", ""}));
        w->cboItem->setEditText(QString());
        QVERIFY(!w->cmdAddItem->isEnabled());
    }

    // Only a 12-digit text is taken for a barcode: a known one is added in one step (size "Any"
    // for a product without one), an unknown one is refused and emptied.
    void barcode_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("refused");
        QTest::addColumn<QStringList>("after");
        QTest::addColumn<QString>("row");
        // The fields end up empty because the product goes straight to the list. The row text
        // reads item, quantity, manufacturer, size, category, column 5 and cost; the product's
        // empty size appears as "Any".
        QTest::newRow("known") << "012345678905" << false << QStringList{"", "", "", "", "", ""}
                               << "Zed Oats|1|Zeta Foods|Any|Cereal|No|3.25";
        QTest::newRow("unknown") << "999999999999" << true << QStringList{"", "", "", "", "", ""} << "";
        // One digit too few or too many leaves the text in the item box as an ordinary name, with
        // no message and no row.
        QTest::newRow("11 digits") << "01234567890" << false << QStringList{"01234567890", "", "", "", "", ""} << "";
        QTest::newRow("13 digits") << "0123456789050" << false << QStringList{"0123456789050", "", "", "", "", ""} << "";
    }
    void barcode() {
        QFETCH(QString, typed);
        QFETCH(bool, refused);
        QFETCH(QStringList, after);
        QFETCH(QString, row);
        TestEnv env;
        // Completion is off so that the box holds exactly the digits given.
        SettingsStore::setValue("Settings", "COMBO_COMPLETE", "False");
        env.exec("INSERT INTO Product (Manufacturer, Name, Size, Category, Cost, Barcode) "
                 "VALUES ('Zeta Foods', 'Zed Oats', '', 'Cereal', 3.25, '012345678905')");
        frmShoppingList* w = frmShoppingList::Instance();
        // Changing the text is the whole trigger: the test calls neither the validation nor Add,
        // yet expects the row or the refusal right after this line.
        w->cboItem->setEditText(typed);
        QCOMPARE(fields(w), after);
        QCOMPARE(env.boxes().size(), refused ? 1 : 0);
        QCOMPARE(w->lvShoppingList->ListItems().Count(), row.isEmpty() ? 0 : 1);
        if (!row.isEmpty()) {
            // ListItems() counts from 1, so this is the first row.
            const ListItem* added = w->lvShoppingList->ListItems().Item(1);
            QStringList cells{added->Text()};
            // Text() is column 0 and column 6 is left out, which makes seven cells; the cost,
            // 3.25, comes from column 7.
            for (int c : {1, 2, 3, 4, 5, 7}) cells << added->SubItems(c);
            QCOMPARE(cells.join('|'), row);
        }
        if (refused) {
            QCOMPARE(env.boxes()[0].text,
                     QStringLiteral("That Barcode was not recogized. Please either enter or scan it again."));
            QCOMPARE(env.boxes()[0].title, QStringLiteral("Unknown Barcode"));
        }
    }

    // The item box completes from the catalogue: the item added, and the list stored, hold the
    // catalogue's name letter for letter when its completion is taken, and the user's own
    // letters when it is not.
    void itemCompletionTakenOrTyped_data() {
        // The shared table supplies the columns keys, finish and text that the test fetches by
        // name; the argument is the catalogue name the rows are built around.
        completiontable::addColumns();
        completiontable::addRows(QStringLiteral("FLOUR, WHITE"));
    }
    void itemCompletionTakenOrTyped() {
        QFETCH(QString, keys);
        QFETCH(QString, finish);
        QFETCH(QString, text);
        TestEnv env;
        // With form completion off, leaving the item box does not fill the other fields, so the
        // values set below are the ones added.
        SettingsStore::setValue("Settings", "FORM_COMPLETE", "False");
        env.exec("INSERT INTO Product (Manufacturer, Name, Size) VALUES ('Mill Co', 'FLOUR, WHITE', '5 lb')");
        env.exec("INSERT INTO Product (Manufacturer, Name, Size) VALUES ('Mill Co', 'MILK AND CRL BAR', 'each')");
        frmShoppingList::ShowEditor();
        frmShoppingList* w = frmShoppingList::Instance();
        // Typing depends on keyboard focus, so the window has to be on screen before the keys are
        // sent.
        QVERIFY(QTest::qWaitForWindowExposed(w));
        completiontable::type(w->cboItem, w->txtQuantity, keys, finish);
        QCOMPARE(w->cboItem->currentText(), text);
        // These fields are set after the typing because a change of the item name empties them.
        w->cboManufacturer->setEditText("Mill Co");
        w->cboSize->setEditText("5 lb");
        w->txtQuantity->setText("1");
        w->cmdAddItem->click();
        // A failure prints the text of the first message. value(0) gives a default element when
        // there is none, where an index would be out of range.
        QVERIFY2(env.boxes().isEmpty(), qPrintable(env.boxes().value(0).text));
        QCOMPARE(w->lvShoppingList->ListItems().Count(), 1);
        QCOMPARE(w->lvShoppingList->ListItems().Item(1)->Text(), text);
        w->NameList("Weekly");
        // The row was added through the editor, but the flag is set explicitly so that the save
        // does not depend on how Add marks the list.
        w->setShopm_blnListChanged(true);
        w->SaveList(false);
        // The query has no filter and joins the names with '|', so equality with the single text
        // proves both the exact letters and that just one row was stored.
        QCOMPARE(env.cn().Scalar("SELECT group_concat(ItemName, '|') FROM ShopList").toString(), text);
    }

    // Leaving the item box fills the fields from the catalogue (the size as stored, no "Any").
    void catalogueCompletion_data() {
        QTest::addColumn<bool>("formComplete");
        QTest::addColumn<QString>("item");
        QTest::addColumn<QStringList>("after");
        // The quantity is the product's lastpurchasedquantity, kept as the text "2 1/2". The empty
        // size stays empty here, unlike the "Any" of a barcode row.
        QTest::newRow("bought before") << true << "Zed Oats" << QStringList{"Zed Oats", "2 1/2", "Cereal", "", "3.25", "Zeta Foods"};
        // Without a last purchased quantity the field gets 1. The apostrophe in the name checks
        // that the lookup copes with a quote.
        QTest::newRow("never bought") << true << "Zoe's Jam" << QStringList{"Zoe's Jam", "1", "Spreads", "jar", "0.9", "Zeta Foods"};
        // A name the catalogue lacks is kept as typed, with the other fields empty and no message.
        QTest::newRow("unknown") << true << "Zzz" << QStringList{"Zzz", "", "", "", "", ""};
        QTest::newRow("switched off") << false << "Zed Oats" << QStringList{"Zed Oats", "", "", "", "", ""};
    }
    void catalogueCompletion() {
        QFETCH(bool, formComplete);
        QFETCH(QString, item);
        QFETCH(QStringList, after);
        TestEnv env;
        SettingsStore::setValue("Settings", "COMBO_COMPLETE", "False");
        SettingsStore::setValue("Settings", "FORM_COMPLETE", formComplete ? "True" : "False");
        env.exec("INSERT INTO Product (Manufacturer, Name, Size, Category, Cost, lastpurchasedquantity) "
                 "VALUES ('Zeta Foods', 'Zed Oats', '', 'Cereal', 3.25, '2 1/2')");
        env.exec("INSERT INTO Product (Manufacturer, Name, Size, Category, Cost) "
                 "VALUES ('Zeta Foods', 'Zoe''s Jam', 'jar', 'Spreads', 0.9)");
        frmShoppingList* w = frmShoppingList::Instance();
        w->cboItem->setEditText(item);
        // Calling the handler directly stands for leaving the box, so the window need not be shown
        // or have the focus.
        w->cboItem_Validate();
        QCOMPARE(fields(w), after);
        QCOMPARE(env.boxes().size(), 0);
    }

    // A manufacturer the catalogue lacks is offered once; Cancel writes nothing and keeps the text.
    void newManufacturer_data() {
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("stored");
        QTest::addColumn<int>("questions");  // after leaving the box twice
        // After OK the name is stored, so leaving the box a second time asks nothing: 1 question,
        // 1 row. After Cancel it is still unknown, so the second time asks again: 2 questions, 0
        // rows.
        QTest::newRow("OK") << int(vbOK) << 1 << 1;
        QTest::newRow("Cancel") << int(vbCancel) << 0 << 2;
    }
    void newManufacturer() {
        QFETCH(int, answer);
        QFETCH(int, stored);
        QFETCH(int, questions);
        TestEnv env;
        SettingsStore::setValue("Settings", "COMBO_COMPLETE", "False");
        frmShoppingList* w = frmShoppingList::Instance();
        w->cboManufacturer->setEditText("Zebulon Farms");
        // Two answers are queued because Cancel needs both; with OK the second is left over.
        env.answer({answer, answer});
        w->cboManufacturer_LostFocus();
        w->cboManufacturer_LostFocus();
        QCOMPARE(env.boxes().size(), questions);
        QCOMPARE(env.boxes()[0].text, QStringLiteral("That Manufacturer does not not exist, Add it?"));
        QCOMPARE(env.boxes()[0].title, QStringLiteral("New Manufacturer"));
        QCOMPARE(env.cn().Scalar("SELECT COUNT(*) FROM Manufacturer WHERE Name = 'Zebulon Farms'").toInt(), stored);
        // The new name must reach the open box as well as the table, without a call to
        // LoadLists().
        QCOMPARE(countOf(w->cboManufacturer, "Zebulon Farms"), stored);
        QCOMPARE(w->cboManufacturer->currentText(), QStringLiteral("Zebulon Farms"));
        // An empty box asks nothing.
        env.clearBoxes();
        w->cboManufacturer->setEditText(QString());
        w->cboManufacturer_LostFocus();
        QCOMPARE(env.boxes().size(), 0);
    }

    // Setting the list's store warns once per row that looks like another store's brand.
    void storeForTheList_data() {
        QTest::addColumn<QStringList>("makers");
        QTest::addColumn<QList<int>>("answers");
        QTest::addColumn<int>("questions");
        QTest::addColumn<bool>("set");
        // "Any", an empty maker and a maker that resembles no store raise no question, so the
        // store is set at once.
        QTest::newRow("no brands") << QStringList{"Acme", "Any", ""} << QList<int>{} << 0 << true;
        QTest::newRow("own brand") << QStringList{"Zgiant"} << QList<int>{} << 0 << true;
        // Three rows but two questions: Acme between the brands is passed over. "Zkroger" counts
        // as a brand of the store "Zkroger Market", so the whole store name is not needed.
        QTest::newRow("two others, Yes twice") << QStringList{"Zkroger", "Acme", "Zaldi"} << QList<int>{vbYes, vbYes} << 2
                                               << true;
        // The first No ends the check, so Zaldi is not asked about and the list stays without a
        // store.
        QTest::newRow("No at the first") << QStringList{"Zkroger", "Zaldi"} << QList<int>{vbNo} << 1 << false;
    }
    void storeForTheList() {
        QFETCH(QStringList, makers);
        QFETCH(QList<int>, answers);
        QFETCH(int, questions);
        QFETCH(bool, set);
        TestEnv env;
        SettingsStore::setValue("Settings", "COMBO_COMPLETE", "False");
        for (const char* store : {"Zgiant", "Zkroger Market", "Zaldi"})
            env.exec(QString("INSERT INTO Store (Name) VALUES ('%1')").arg(store));
        frmShoppingList* w = frmShoppingList::Instance();
        QCOMPARE(countOf(w->cboStore, "Zkroger Market"), 1);
        QVERIFY(!w->cmdStoreAction->isEnabled());
        for (const QString& maker : makers) {
            ListItem* row = w->lvShoppingList->ListItems().Add(QString(), "Bread", "Item", "Item");
            // Column 2 is the manufacturer, the one cell of the row that differs between these
            // cases.
            row->SetSubItem(2, maker);
        }
        w->cboStore->setEditText("Zgiant");
        QVERIFY(w->cmdStoreAction->isEnabled());
        env.answer(answers);
        w->cmdStoreAction->click();
        QCOMPARE(env.boxes().size(), questions);
        if (questions) {
            QCOMPARE(env.boxes()[0].text,
                     QStringLiteral("There are items already on this list that appear to be Store brands but not for "
                                    "this Store. Would you still like to set this Lists Store to Zgiant?"));
            QCOMPARE(env.boxes()[0].title, QStringLiteral("Set Store"));
        }
        QCOMPARE(w->ListStore(), set ? QStringLiteral("Zgiant") : QString());
        QCOMPARE(w->frStore->title(), set ? QStringLiteral("Store-Zgiant") : QStringLiteral("Store"));
        // The box is emptied whether the store was set or refused, but it is disabled only when
        // the store was set.
        QCOMPARE(w->cboStore->currentText(), QString());
        QCOMPARE(w->cboStore->isEnabled(), !set);
        QVERIFY(!w->cmdStoreAction->isEnabled());
        QVERIFY(w->cmdClearStore->isEnabled());

        // Clearing is tried after both outcomes and must end in the same state: no store, the
        // plain title and an enabled box.
        w->cmdClearStore->click();
        QCOMPARE(w->ListStore(), QString());
        QCOMPARE(w->frStore->title(), QStringLiteral("Store"));
        QVERIFY(w->cboStore->isEnabled());
        QVERIFY(w->cmdStoreAction->isEnabled());
        QVERIFY(!w->cmdClearStore->isEnabled());
    }
};
PANTROVA_TEST(TestShoppingListEntry)
#include "tst_shoppinglistentry.moc"
