/*
 * Drives the shopping list editor through its entry fields, buttons and menus, then checks the
 * message boxes, the list rows, the catalogue tables and the saved state that result. A test
 * builds its TestEnv first, for the database and the record of boxes, and only then takes the
 * editor from frmShoppingList::Instance(). Replies to questions are queued with env.answer(), and
 * code that works a dialog is handed to whenModal(), before the call that needs them. Slots ending
 * in _data supply the rows for the slot of the same name, and init and cleanup run around every
 * such row, so settings and editor start afresh.
 */
#include "listwindowsfixture.h"
#include "core/modGlobals.h"
#include "coupons/frmNewCoupon.h"
#include "coupons/frmPurgeSelect.h"
#include "lists/frmShoppingList.h"
#include "lists/frmShoppingListUpdateAdd.h"
#include "platform/data/ado.h"
#include "platform/views/keyedlist.h"
#include "platform/data/settingsstore.h"
#include "spending/frmShoppingListEditCost.h"
#include "tests/support/elsewhere.h"
#include "tests/support/testenv.h"
#include "tests/support/testregistry.h"

#include <QAction>
#include <QCheckBox>
#include <QMenu>
#include <QToolButton>
#include <QComboBox>
#include <QDate>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace listwindows;

namespace {

// The entry fields as the user fills them.
void enter(frmShoppingList* w, const QString& item, const QString& quantity, const QString& manufacturer,
           const QString& size, const QString& category = QString(), const QString& cost = QString()) {
    // Category and cost default to empty texts and are written as well, so a second call wipes
    // what an earlier entry left in them. Setting texts moves no focus: a test that needs the
    // reaction to leaving a field calls that handler itself, as trimmedNames does with
    // cboManufacturer_LostFocus.
    w->cboItem->setEditText(item);
    w->txtQuantity->setText(quantity);
    w->cboManufacturer->setEditText(manufacturer);
    w->cboSize->setEditText(size);
    w->cboItemCategory->setEditText(category);
    w->txtCost->setText(cost);
}

// A row as "item|quantity|manufacturer|size|category|coupon|cost|store|tag".
QString rowText(const ListItem* row) {
    // Text() is the item name and the other columns come from SubItems, counted from 1. A row
    // without a store shows two bars side by side: "Milk|1|Any|qt|Dairy|No|1.99||0" has cost 1.99,
    // an empty store and the tag 0, which stands for no coupon.
    QStringList cells{row->Text()};
    // Column 6 is left out, so no expected row says anything about it; a change there passes these
    // tests unnoticed.
    for (int c : {1, 2, 3, 4, 5, 7, 8}) cells << row->SubItems(c);
    cells << row->Tag();
    return cells.join('|');
}

// List items count from 1, hence the loop up to and including Count(). The rows keep the order of
// the list view, and some tests rely on that when they take rows(w).last() as the row just added.
QStringList rows(const frmShoppingList* w) {
    QStringList all;
    for (int i = 1; i <= w->lvShoppingList->ListItems().Count(); ++i) all << rowText(w->lvShoppingList->ListItems().Item(i));
    return all;
}

// Titles come in the order in which the boxes appeared. Comparing the whole list therefore checks
// which questions were asked, how many and in what sequence, and an empty list proves that nothing
// was asked.
QStringList titles(const TestEnv& env) {
    QStringList all;
    for (const auto& box : env.boxes()) all << box.title;
    return all;
}

// A user's tick on a row of a list view.
void tick(ListItem* row) { row->setData(0, Qt::CheckStateRole, Qt::Checked); }

}  // namespace

// The editor's add: checks and questions in their order, the row it writes, the catalogue.
class TestShoppingListAdd : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs this before every data row, so a test may change a setting for itself, as
    // costShownThenChangedElsewhere does with FORM_COMPLETE, without touching the next one. The
    // values are in place before the test body first asks for the editor.
    void init() {
        SettingsStore::setValue("Settings", "ALLOW_EXPLODE", "False");
        SettingsStore::setValue("Settings", "COMBO_COMPLETE", "False");
        SettingsStore::setValue("Settings", "FORM_COMPLETE", "False");
        SettingsStore::setValue("Settings", "CHECK_LOWCOST", "True");
    }
    // Runs after every data row, also when a check failed: a failing QCOMPARE returns from the
    // test at once, so closing the editor at the end of each test would be skipped. The test's own
    // TestEnv is a local variable and is already gone by this point.
    void cleanup() {
        // The editor comes from Instance() and not from the test, so it would otherwise still be
        // there for the next row. The tests count on a fresh one: they compare the complete list
        // of rows and expect ListSaved() to be true before anything is added.
        closeEditor();
        SettingsStore::setValue("Settings", "COMBO_COMPLETE", "True");
        SettingsStore::setValue("Settings", "FORM_COMPLETE", "True");
    }

    // The first empty required field stops the add with its message; a blank is no empty text.
    void requiredFields_data() {
        // The four texts are in the order of enter()'s parameters, so the test can pass them on by
        // index. Fields made of blanks or a tab expect the same message as empty ones.
        QTest::addColumn<QStringList>("entry");  // item, quantity, manufacturer, size
        QTest::addColumn<QString>("message");
        QTest::newRow("item") << QStringList{"", "1", "Any", "qt"} << "You must enter an Item before Adding this item.";
        // Manufacturer and size are both empty here, yet only the manufacturer is named: this row
        // fixes the order of those two checks, and that one message ends the attempt.
        QTest::newRow("manufacturer") << QStringList{"Milk", "1", "", ""}
                                      << "You must enter a Manufacturer before Adding this item.";
        QTest::newRow("size") << QStringList{"Milk", "1", "Any", ""} << "You must enter a Size before Adding this item.";
        QTest::newRow("size of blanks") << QStringList{"Milk", "1", "Any", "   "}
                                        << "You must enter a Size before Adding this item.";
        QTest::newRow("quantity") << QStringList{"Milk", "", "Any", "qt"}
                                  << "You must enter a Quantity before Adding this item.";
        QTest::newRow("item of blanks") << QStringList{" ", "1", "Any", "qt"}
                                        << "You must enter an Item before Adding this item.";
        QTest::newRow("manufacturer of blanks") << QStringList{"Milk", "1", "   ", "qt"}
                                                << "You must enter a Manufacturer before Adding this item.";
        QTest::newRow("manufacturer of a tab") << QStringList{"Milk", "1", "\t", "qt"}
                                               << "You must enter a Manufacturer before Adding this item.";
    }
    void requiredFields() {
        QFETCH(QStringList, entry);
        QFETCH(QString, message);
        TestEnv env;
        frmShoppingList* w = frmShoppingList::Instance();
        enter(w, entry[0], entry[1], entry[2], entry[3]);
        w->cmdAddItem_Click();
        QCOMPARE(env.boxes().size(), message.isEmpty() ? 0 : 1);
        QCOMPARE(w->lvShoppingList->ListItems().Count(), message.isEmpty() ? 1 : 0);
        // ListChanged() and ListSaved() are separate flags and not opposites: after a refused add
        // both are expected to be true.
        QVERIFY(w->ListChanged());
        if (message.isEmpty()) return;
        QCOMPARE(env.boxes()[0].text, message);
        QCOMPARE(env.boxes()[0].title, QStringLiteral("Pantrova"));
        // The entry stays for the user to complete, and the list counts as saved still.
        QCOMPARE(w->cboItem->currentText(), entry[0].trimmed());
        QVERIFY(w->ListSaved());
        // A refused add must leave the catalogue alone as well, so the field checks have to come
        // before the product is stored.
        QCOMPARE(env.cn().Scalar("SELECT COUNT(*) FROM Product").toInt(), 0);
    }

    // Names are taken without blanks, tabs or non-breaking spaces at their ends: "Other " is the
    // manufacturer "Other" already stored, asked about by no question, and the row, the product,
    // the size and the category hold the trimmed names.
    void trimmedNames_data() {
        // Each end is one character that is put around the names. The non-breaking space is built
        // from its code point because it could not be told from a blank in the source.
        QTest::addColumn<QString>("end");
        QTest::newRow("blank") << " ";
        QTest::newRow("tab") << "\t";
        QTest::newRow("non-breaking space") << QString(QChar(0x00A0));
    }
    void trimmedNames() {
        QFETCH(QString, end);
        TestEnv env;
        env.exec("INSERT INTO Manufacturer (Name, UPC_Number) VALUES ('Other', '0')");
        frmShoppingList* w = frmShoppingList::Instance();
        // The size gets the character on both sides, the other names only behind them, so trimming
        // at the front is covered by the size alone.
        enter(w, "Milk" + end, "1", "Other" + end, end + "qt" + end, "Dairy" + end);
        // Called by hand because enter() moves no focus. This is the step at which an unknown
        // manufacturer could be asked about, so it has to run before the add for the empty box
        // list to mean anything.
        w->cboManufacturer_LostFocus();
        w->cmdAddItem_Click();
        QVERIFY2(env.boxes().isEmpty(), qPrintable(env.boxes().value(0).text));
        // The cost was left empty and the product is new, so the row shows the cost 0.
        QCOMPARE(rows(w), QStringList{"Milk|1|Other|qt|Dairy|No|0||0"});
        QCOMPARE(env.cn().Scalar("SELECT Name || '|' || Manufacturer || '|' || Size || '|' || Category FROM Product")
                     .toString(),
                 QStringLiteral("Milk|Other|qt|Dairy"));
        // Joining all names of a table checks its content and its row count in one go: had "Other
        // " been stored beside "Other", the result would be "Other|Other " and not the single
        // name. The size and category tables are checked in the same way.
        QCOMPARE(env.cn().Scalar("SELECT group_concat(Name, '|') FROM Manufacturer").toString(), QStringLiteral("Other"));
        QCOMPARE(env.cn().Scalar("SELECT group_concat(Name, '|') FROM ItemSize").toString(), QStringLiteral("qt"));
        QCOMPARE(env.cn().Scalar("SELECT group_concat(Name, '|') FROM ItemCategory").toString(), QStringLiteral("Dairy"));
    }

    // A manufacturer of blanks alone is no name: leaving the box asks nothing and stores nothing.
    void manufacturerOfBlanksIsNoName() {
        TestEnv env;
        frmShoppingList* w = frmShoppingList::Instance();
        w->cboManufacturer->setEditText("   ");
        // The same handler as in trimmedNames, here with nothing left once the blanks are taken
        // off, so there is no name to look up or store.
        w->cboManufacturer_LostFocus();
        QVERIFY(env.boxes().isEmpty());
        QCOMPARE(env.cn().Scalar("SELECT COUNT(*) FROM Manufacturer").toInt(), 0);
    }

    // A new item: the row as entered, and the product, size and category learnt at once.
    void newItemAndCatalogue() {
        TestEnv env;
        frmShoppingList* w = frmShoppingList::Instance();
        // The cost is typed as "$2.50" and ends up in two forms: the row keeps the typed digits
        // without the sign, "2.50", while the catalogue holds a number and reads back as 2.5.
        enter(w, "Zeppole", "2", "Zia Bakery", "box", "Zbakery", "$2.50");
        w->cmdAddItem_Click();
        QVERIFY2(env.boxes().isEmpty(), qPrintable(env.boxes().value(0).text));
        QCOMPARE(rows(w), QStringList{"Zeppole|2|Zia Bakery|box|Zbakery|No|2.50||0"});
        QCOMPARE(env.cn().Scalar("SELECT Manufacturer || '|' || Category || '|' || Size || '|' || Cost || '|' || Barcode "
                                 "FROM Product WHERE Name = 'Zeppole'").toString(),
                 QStringLiteral("Zia Bakery|Zbakery|box|2.5|0"));
        QCOMPARE(env.cn().Scalar("SELECT COUNT(*) FROM ItemSize WHERE Name = 'box'").toInt(), 1);
        QCOMPARE(env.cn().Scalar("SELECT COUNT(*) FROM ItemCategory WHERE Name = 'Zbakery'").toInt(), 1);
        // Storing the names is not enough: the open editor's own drop-downs must offer them too,
        // without a reload. findText gives -1 for a missing entry, and the box's object name then
        // tells which of the three failed.
        for (QComboBox* box : {w->cboItem, w->cboSize, w->cboItemCategory})
            QVERIFY2(box->findText(box == w->cboItem ? "Zeppole" : box == w->cboSize ? "box" : "Zbakery") >= 0,
                     qPrintable(box->objectName()));
        // The fields are emptied for the next item; the toolbar and status follow the row.
        for (const QString& text : {w->cboItem->currentText(), w->txtQuantity->text(), w->cboManufacturer->currentText(),
                                    w->cboSize->currentText(), w->cboItemCategory->currentText(), w->txtCost->text()})
            QCOMPARE(text, QString());
        QVERIFY(w->ListChanged());
        QVERIFY(!w->ListSaved());
        QVERIFY(w->Button("SaveList")->isEnabled());
        QCOMPARE(w->PanelText("ItemCount"), QStringLiteral("Items: 1"));
        // The total is quantity times cost, 2 x 2.50 = 5.00, and not just the cost of the row.
        QCOMPARE(w->PanelText("Cost"), QStringLiteral("Cost: $5.00"));
        QCOMPARE(w->PanelText("Status"), QStringLiteral("Status: Not Saved"));
        // No category: the row shows "None" and no nameless category is stored.
        enter(w, "Zest", "1", "Zia Bakery", "box");
        // The second add goes through the same editor, so the list now has two rows and only the
        // last is compared. "None" belongs to the display alone.
        w->cmdAddItem_Click();
        QCOMPARE(rows(w).last(), QStringLiteral("Zest|1|Zia Bakery|box|None|No|0||0"));
        QCOMPARE(env.cn().Scalar("SELECT COUNT(*) FROM ItemCategory WHERE Name = ''").toInt(), 0);
    }

    // A known product: an empty cost takes the stored cost and keeps it; a typed one replaces it.
    void costOfAKnownProduct_data() {
        // "typed" is the text in the cost field, "rowCost" the text expected in the row and
        // "stored" the number expected in the catalogue. With "$2.50" the last two differ in form,
        // 2.50 against 2.5, though the amount is the same.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("rowCost");
        QTest::addColumn<QString>("stored");
        QTest::newRow("empty") << "" << "1.99" << "1.99";
        QTest::newRow("typed with $") << "$2.50" << "2.50" << "2.5";
    }
    void costOfAKnownProduct() {
        QFETCH(QString, typed);
        QFETCH(QString, rowCost);
        QFETCH(QString, stored);
        TestEnv env;
        env.exec("INSERT INTO Product (Manufacturer, Name, Size, Category, Cost) VALUES ('Any', 'Milk', 'qt', 'Dairy', 1.99)");
        env.exec("INSERT INTO ItemSize (Name) VALUES ('qt')");
        frmShoppingList* w = frmShoppingList::Instance();
        enter(w, "Milk", "1", "Any", "qt", "Dairy", typed);
        w->cmdAddItem_Click();
        QCOMPARE(rows(w), QStringList{"Milk|1|Any|qt|Dairy|No|" + rowCost + "||0"});
        QCOMPARE(env.cn().Scalar("SELECT Cost FROM Product").toString(), stored);
        // Still one product: the add must find the stored Milk by its details and update it, not
        // insert a second one with the new cost.
        QCOMPARE(env.cn().Scalar("SELECT COUNT(*) FROM Product").toInt(), 1);
    }

    // The entry filled in the catalogue's cost and another window or program changed it before
    // Add: a cost left as shown keeps the other change; one typed asks "Product Changed" as
    // Product Detail does. The list row takes the entry's cost either way.
    void costShownThenChangedElsewhere_data() {
        // "asked" lists the box titles expected during the add. Where it is empty the reply is
        // queued but no question should use it up. "rowCost" is text as shown or typed, "stored"
        // is the catalogue's amount with one decimal.
        QTest::addColumn<elsewhere::By>("by");
        QTest::addColumn<QString>("typed");  // "" leaves the cost shown
        QTest::addColumn<int>("reply");
        QTest::addColumn<QStringList>("asked");
        QTest::addColumn<QString>("rowCost");
        QTest::addColumn<QString>("stored");
        // Every case runs once for each of the two places a change can come from, which makes six
        // rows; elsewhere::rowName keeps their names apart.
        for (elsewhere::By by : {elsewhere::By::Window, elsewhere::By::Program}) {
            QTest::newRow(elsewhere::rowName("left as shown", by))
                << by << "" << int(vbNo) << QStringList{} << "1.99" << "2.5";
            QTest::newRow(elsewhere::rowName("typed, Yes", by))
                << by << "3" << int(vbYes) << QStringList{"Product Changed"} << "3" << "3.0";
            QTest::newRow(elsewhere::rowName("typed, No", by))
                << by << "3" << int(vbNo) << QStringList{"Product Changed"} << "3" << "2.5";
        }
    }
    void costShownThenChangedElsewhere() {
        QFETCH(elsewhere::By, by);
        QFETCH(QString, typed);
        QFETCH(int, reply);
        QFETCH(QStringList, asked);
        QFETCH(QString, rowCost);
        QFETCH(QString, stored);
        // init turned this off. It is switched on before the editor is created because the test
        // needs the entry filled from the catalogue, which the check for 1.99 below confirms
        // before anything else happens.
        SettingsStore::setValue("Settings", "FORM_COMPLETE", "True");
        TestEnv env;
        env.exec("INSERT INTO Product (Manufacturer, Name, Size, Category, Cost) VALUES ('Any', 'Milk', 'qt', 'Dairy', 1.99)");
        env.exec("INSERT INTO ItemSize (Name) VALUES ('qt')");
        frmShoppingList* w = frmShoppingList::Instance();
        w->cboItem->setEditText("Milk");
        w->cboItem_Validate();
        QCOMPARE(w->txtCost->text(), QString("1.99"));
        // The order matters: the catalogue changes after the cost was shown and before the add. An
        // earlier change would simply be shown in the field, and there would be no conflict left
        // to test.
        elsewhere::change(env, by, "UPDATE Product SET Cost = 2.5");
        // For "typed" rows the user's 3 replaces the shown 1.99, which is how the add can tell a
        // cost meant by the user from one merely left standing.
        if (!typed.isEmpty()) w->txtCost->setText(typed);
        // Anything reported up to here is dropped, so the titles compared below belong to the add
        // alone.
        env.clearBoxes();
        env.answer({reply});
        w->cmdAddItem_Click();
        QCOMPARE(titles(env), asked);
        QCOMPARE(rows(w), QStringList{"Milk|1|Any|qt|Dairy|No|" + rowCost + "||0"});
        // The value is read as a number and written with one decimal, so an amount stored as 3 or
        // as 3.0 compares equal to the "3.0" in the table.
        QCOMPARE(QString::number(env.cn().Scalar("SELECT Cost FROM Product").toDouble(), 'f', 1), stored);
        QCOMPARE(env.cn().Scalar("SELECT COUNT(*) FROM Product").toInt(), 1);
    }

    // A product bought lately may still be in the pantry: No stops the add, the entry stays.
    void inventoryQuestion_data() {
        // "added" does double duty: it is the expected number of rows and, read as true or false,
        // tells whether the entry was cleared and the list counts as unsaved.
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("added");
        QTest::newRow("No") << int(vbNo) << 0;
        QTest::newRow("Yes") << int(vbYes) << 1;
    }
    void inventoryQuestion() {
        QFETCH(int, answer);
        QFETCH(int, added);
        TestEnv env;
        // The purchase date is today's, worked out at run time, so the product counts as bought
        // lately whenever the test is run. It is bound as a parameter, in ISO form with a time of
        // midnight.
        env.cn().Execute(ado::Write::Import, "INSERT INTO Product (Manufacturer, Name, Size, Cost, LastPurchasedDate) VALUES "
                         "('Acme', 'Milk', 'qt', 1, ?)",
                         {QDate::currentDate().toString(Qt::ISODate) + " 00:00:00"});
        frmShoppingList* w = frmShoppingList::Instance();
        enter(w, "Milk", "1", "Acme", "qt");
        env.answer({answer});
        w->cmdAddItem_Click();
        QCOMPARE(env.boxes()[0].text, QStringLiteral("qt Acme's Milk may still have Inventory. Do you want to continue?"));
        QCOMPARE(env.boxes()[0].title, QStringLiteral("Continue?"));
        QCOMPARE(w->lvShoppingList->ListItems().Count(), added);
        QCOMPARE(w->cboItem->currentText(), added ? QString() : QStringLiteral("Milk"));
        // Only a completed add makes the list unsaved; after No it must still count as saved, just
        // as after a missing field.
        QCOMPARE(w->ListSaved(), !added);
    }

    // The cheaper-store picker: its product fills the fields (the typed quantity stays); a list
    // store that differs is given up or kept.
    void cheaperStore_data() {
        // "rowStore" is the store expected in the new row and "storeAfter" the one expected for
        // the whole list. At most one of them changes hands: with Giant set, Yes gives the row
        // Corner and leaves the list without a store, while No leaves the row's store empty and
        // the list at Giant.
        QTest::addColumn<QString>("listStore");
        QTest::addColumn<QList<int>>("answers");
        QTest::addColumn<QString>("rowStore");
        QTest::addColumn<QString>("storeAfter");
        QTest::newRow("no list store") << "" << QList<int>{} << "Corner" << "";
        QTest::newRow("same store") << "Corner" << QList<int>{} << "Corner" << "Corner";
        QTest::newRow("other store, Yes") << "Giant" << QList<int>{vbYes} << "Corner" << "";
        QTest::newRow("other store, No") << "Giant" << QList<int>{vbNo} << "" << "Giant";
    }
    void cheaperStore() {
        QFETCH(QString, listStore);
        QFETCH(QList<int>, answers);
        QFETCH(QString, rowStore);
        QFETCH(QString, storeAfter);
        TestEnv env;
        // The first ID is larger than 32 bits can hold, so a product ID cut short on its way
        // through the picker would find the wrong product or none.
        env.exec("INSERT INTO Product (ID, Manufacturer, Name, Size, Category, Cost) VALUES "
                 "(5000000001, 'Acme', 'Oats', 'box', 'Cereal', 3), (7, 'Bolt', 'Oats', 'bag', 'Grain', 2)");
        // The purchases decide the expected cost: Acme's Oats cost 3 in the catalogue but 2.75 at
        // Corner, and the row must show 2.75. The Bolt bag that gets typed in was 3.1 at Giant, so
        // Corner is the cheaper offer.
        env.exec("INSERT INTO SpendHistory (ItemID, ItemListCost, ItemStore) VALUES "
                 "(5000000001, 2.75, 'Corner'), (7, 3.1, 'Giant')");
        frmShoppingList* w = frmShoppingList::Instance();
        if (!listStore.isEmpty()) {
            // Typing a store is not enough to set it for the list; the button's handler has to run
            // before the item is entered.
            w->cboStore->setEditText(listStore);
            w->cmdStoreAction_Click();
        }
        enter(w, "Oats", "3", "Bolt", "bag");
        env.answer(answers);
        // Registered before the add, because cmdAddItem_Click does not return until the picker has
        // been closed, and nothing after it could work the dialog.
        whenModal([](QWidget* modal) {
            auto* list = modal->findChild<KeyedList*>("lvItemList");
            // The row is looked up by its store in column 2 and not by position, so the test does
            // not depend on how the picker sorts its offers.
            for (int i = 1; i <= list->ListItems().Count(); ++i)
                if (list->ListItems().Item(i)->SubItems(2) == "Corner") tick(list->ListItems().Item(i));
            modal->findChild<QPushButton*>("cmdSelect")->click();
        });
        w->cmdAddItem_Click();
        // Only the quantity 3 and the name survive from the entry: Bolt and bag have been replaced
        // by the picked product's Acme, box and Cereal.
        QCOMPARE(rows(w), QStringList{"Oats|3|Acme|box|Cereal|No|2.75|" + rowStore + "|0"});
        QCOMPARE(w->ListStore(), storeAfter);
        // True in just one of the four rows. Giving up the list store also disables the store
        // frame and its clear button; in the other rows both stay enabled, even where no list
        // store was ever set.
        const bool cancelled = listStore == "Giant" && answers == QList<int>{vbYes};
        QCOMPARE(w->frStore->isEnabled(), !cancelled);
        QCOMPARE(w->cmdClearStore->isEnabled(), !cancelled);
        // One box for each queued answer: a store that is the same, or not set, must not raise the
        // question.
        QCOMPARE(env.boxes().size(), answers.size());
        if (!answers.isEmpty()) {
            QCOMPARE(env.boxes()[0].title, QStringLiteral("Cancel List Store"));
            QCOMPARE(env.boxes()[0].text,
                     QStringLiteral("You have choosen a Store for Oats for cost reasons which is different than the "
                                    "choosen Store for the entire List. Do you wish to disable the Store for this List?"));
        }
    }

    // The coupon match: an exact one asked about, a partial one shown; the row holds the coupon
    // it took (64-bit IDs), or none.
    void couponMatch_data() {
        // The entry asks for 1 qt and the coupon is for a quantity of 2. Yes takes over the
        // coupon's quantity, and for the partial match its size as well, so qt becomes gal. No
        // leaves 1 and qt as typed and the tag at 0.
        QTest::addColumn<QString>("couponSize");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("row");
        QTest::newRow("exact, Yes") << "qt" << int(vbYes) << "Coupon Found" << "Milk|2|Any|qt|Dairy|Yes|1||5000000000";
        QTest::newRow("exact, No") << "qt" << int(vbNo) << "Coupon Found" << "Milk|1|Any|qt|Dairy|No|1||0";
        QTest::newRow("partial, Yes") << "gal" << int(vbYes) << "Coupon Alert" << "Milk|2|Any|gal|Dairy|Yes|1||5000000000";
        QTest::newRow("partial, No") << "gal" << int(vbNo) << "Coupon Alert" << "Milk|1|Any|qt|Dairy|No|1||0";
    }
    void couponMatch() {
        QFETCH(QString, couponSize);
        QFETCH(int, answer);
        QFETCH(QString, title);
        QFETCH(QString, row);
        TestEnv env;
        // The coupon's ID does not fit in 32 bits, so the tag in the expected row shows that it
        // passes whole from the table through the match to the list.
        env.cn().Execute(ado::Write::Import, "INSERT INTO Coupons (ID, Manufacturer, Product, Size, Quantity, OwnerList) "
                         "VALUES (5000000000, 'Any', 'Milk', ?, '2', '')",
                         {couponSize});
        frmShoppingList* w = frmShoppingList::Instance();
        enter(w, "Milk", "1", "Any", "qt", "Dairy", "1");
        env.answer({answer});
        w->cmdAddItem_Click();
        QCOMPARE(titles(env), QStringList{title});
        if (title == "Coupon Found")
            QCOMPARE(env.boxes()[0].text,
                     QStringLiteral("A exact Coupon match was found for this Item. Do you want to use this Coupon?"));
        QCOMPARE(rows(w), QStringList{row});
        // FoundCouponID is global and so outlives the add. It has to be back at 0, and the mark at
        // "No", or the next item would be given this coupon too.
        QCOMPARE(modGlobals::FoundCouponID, qint64(0));
        QCOMPARE(w->CouponMark(), QStringLiteral("No"));
    }

    // An equal row takes the quantity, exactly (1 1/2 + 1 is 2 1/2), after the cost question.
    // The question shows both costs as money, whatever was typed.
    void costQuestionShowsMoney_data() {
        // "shown" is the tail of the question, starting with the existing cost. Both amounts must
        // appear with a dollar sign and two decimals, so 3.2 turns into $3.20 and a typed $12 into
        // $12.00 without a second sign.
        QTest::addColumn<QString>("existing");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::newRow("short decimals") << "3.2" << "4" << "$3.20 and the new cost is $4.00.";
        QTest::newRow("a dollar sign typed") << "0.5" << "$12" << "$0.50 and the new cost is $12.00.";
    }
    void costQuestionShowsMoney() {
        QFETCH(QString, existing);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        TestEnv env;
        frmShoppingList* w = frmShoppingList::Instance();
        enter(w, "Milk", "1", "Any", "qt", "Dairy", existing);
        // The first add meets an empty list and asks nothing; its purpose is to put the existing
        // cost into a row. The second add finds that row equal in everything but the cost, which
        // is what raises the question.
        w->cmdAddItem_Click();
        enter(w, "Milk", "1", "Any", "qt", "Dairy", typed);
        env.answer({vbNo});
        w->cmdAddItem_Click();
        QCOMPARE(titles(env), QStringList{"Choose Cost"});
        QVERIFY2(env.boxes()[0].text.contains("The existing cost is " + shown), qPrintable(env.boxes()[0].text));
    }

    void mergeWithChooseCost_data() {
        // Totals follow from the merged quantity of 2 1/2: 2.5 x 2.19 = 5.475, shown as 5.48, and
        // 2.5 x 1.99 = 4.975, shown as 4.98. Half a cent is rounded up in both.
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("cost");
        QTest::addColumn<QString>("total");
        QTest::newRow("new cost") << int(vbYes) << "2.19" << "5.48";
        QTest::newRow("old cost") << int(vbNo) << "1.99" << "4.98";
    }
    void mergeWithChooseCost() {
        QFETCH(int, answer);
        QFETCH(QString, cost);
        QFETCH(QString, total);
        TestEnv env;
        env.exec("INSERT INTO Product (Manufacturer, Name, Size, Category, Cost) VALUES ('Any', 'Milk', 'qt', 'Dairy', 1.99)");
        frmShoppingList* w = frmShoppingList::Instance();
        // The first row carries the catalogue's cost and a mixed fraction. Read as a whole number
        // it would be 1, and the merged row would then show 2 in place of 2 1/2.
        enter(w, "Milk", "1 1/2", "Any", "qt", "Dairy", "1.99");
        w->cmdAddItem_Click();
        enter(w, "Milk", "1", "Any", "qt", "Dairy", "$2.19");
        env.answer({answer});
        w->cmdAddItem_Click();
        QCOMPARE(titles(env), QStringList{"Choose Cost"});
        QCOMPARE(env.boxes()[0].text,
                 QStringLiteral("Any's Milk already exists on this List but at a different Cost. The existing cost is "
                                "$1.99 and the new cost is $2.19. Would you like to use the new cost?"));
        // The answer decides only the cost; the quantities are added up either way and no second
        // row appears.
        QCOMPARE(rows(w), QStringList{"Milk|2 1/2|Any|qt|Dairy|No|" + cost + "||0"});
        // The catalogue still learns the typed cost.
        QCOMPARE(env.cn().Scalar("SELECT Cost FROM Product").toString(), QStringLiteral("2.19"));
        QCOMPARE(w->PanelText("Cost"), "Cost: $" + total);
    }

    // Costs are compared as amounts: the same cost written another way asks nothing.
    void mergeComparesCostAmounts_data() {
        // "asked" tells whether the second add should raise the cost question. A comparison of
        // texts would ask for 1.50 against 1.5, one of amounts does not.
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<bool>("asked");
        QTest::newRow("1.50 and 1.5") << "1.50" << "1.5" << false;
        QTest::newRow("1.5 and $1.50") << "1.5" << "$1.50" << false;
        QTest::newRow("2 and 2.00") << "2" << "2.00" << false;
        QTest::newRow("1.50 and 1.51") << "1.50" << "1.51" << true;
        QTest::newRow("empty and 1.50") << "" << "1.50" << true;
        // No new cost: nothing to choose, the row keeps its cost.
        QTest::newRow("1.50 and empty") << "1.50" << "" << false;
        QTest::newRow("1.50 and blanks") << "1.50" << "  " << false;
    }
    void mergeComparesCostAmounts() {
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(bool, asked);
        TestEnv env;
        // The known product costs 0, so an empty first cost has no other amount to take over, and
        // 1.50 then counts as different.
        env.exec("INSERT INTO Product (Manufacturer, Name, Size, Category, Cost) VALUES ('Any', 'Milk', 'qt', 'Dairy', 0)");
        frmShoppingList* w = frmShoppingList::Instance();
        enter(w, "Milk", "1", "Any", "qt", "Dairy", first);
        w->cmdAddItem_Click();
        env.clearBoxes();
        enter(w, "Milk", "1", "Any", "qt", "Dairy", second);
        // An answer is queued only where a question is expected; the titles below then prove that
        // the other rows got through without one.
        if (asked) env.answer({vbNo});
        w->cmdAddItem_Click();
        QCOMPARE(titles(env), asked ? QStringList{"Choose Cost"} : QStringList{});
        QCOMPARE(w->lvShoppingList->ListItems().Count(), 1);
        // The merge itself happens in every case, 1 + 1 = 2, whether or not the cost was asked
        // about.
        QCOMPARE(w->lvShoppingList->ListItems().Item(1)->SubItems(1), QString("2"));
        // With no new cost the row must keep the first text as it stood: "1.50" stays "1.50" and
        // is not rewritten as 1.5 or emptied.
        if (second.trimmed().isEmpty()) QCOMPARE(w->lvShoppingList->ListItems().Item(1)->SubItems(7), first);
    }

    // The quantity box's arrows and the up-down pair read the quantity exactly.
    void quantitySteps_data() {
        // Each step is exactly 1 and keeps the fraction. An empty box or a word counts as 0, so a
        // step up gives 1.
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("after");
        QTest::newRow("key up, fraction") << "1 1/2" << "keyUp" << "2 1/2";
        QTest::newRow("key up, empty") << "" << "keyUp" << "1";
        QTest::newRow("key up, no limit") << "99" << "keyUp" << "100";
        QTest::newRow("key down") << "2" << "keyDown" << "1";
        QTest::newRow("key down stops at 1") << "1" << "keyDown" << "1";
        // The lower limit looks at the value before the step: 1 1/2 is more than 1, so a whole 1
        // comes off and 1/2 remains, while a plain 1 stays where it is.
        QTest::newRow("key down, fraction") << "1 1/2" << "keyDown" << "1/2";
        QTest::newRow("button up, words") << "lots" << "up" << "1";
        // A step down from an empty box writes 0, but one from 1 leaves 1, since the result would
        // no longer be above 0.
        QTest::newRow("button down, empty") << "" << "down" << "0";
        QTest::newRow("button down stops above 0") << "1" << "down" << "1";
        QTest::newRow("button down, fraction") << "2 1/4" << "down" << "1 1/4";
    }
    // The keys are sent to the quantity box and the buttons are clicked, so both routes are tested
    // through the widgets and not by calling a handler.
    void quantitySteps() {
        QFETCH(QString, start);
        QFETCH(QString, how);
        QFETCH(QString, after);
        TestEnv env;
        frmShoppingList* w = frmShoppingList::Instance();
        w->txtQuantity->setText(start);
        if (how == "keyUp") QTest::keyClick(w->txtQuantity, Qt::Key_Up);
        else if (how == "keyDown") QTest::keyClick(w->txtQuantity, Qt::Key_Down);
        else if (how == "up") w->UpDownUp->click();
        else w->UpDownDown->click();
        QCOMPARE(w->txtQuantity->text(), after);
    }

    // Leaving the quantity box: numbers and fractions pass, large ones are confirmed once.
    void quantityCheck_data() {
        // The limit lies just above 10: "10" passes in silence and "10 1/2" is asked about. A
        // refused word or negative value stays in the box to be corrected, whereas Cancel on a
        // large quantity empties it.
        QTest::addColumn<QString>("text");
        QTest::addColumn<QList<int>>("answers");
        QTest::addColumn<QStringList>("titles");
        QTest::addColumn<bool>("passes");
        QTest::addColumn<QString>("after");
        QTest::newRow("fraction") << "1 1/2" << QList<int>{} << QStringList{} << true << "1 1/2";
        QTest::newRow("ten") << "10" << QList<int>{} << QStringList{} << true << "10";
        QTest::newRow("empty") << "" << QList<int>{} << QStringList{} << true << "";
        QTest::newRow("words") << "two" << QList<int>{} << QStringList{"Pantrova"} << false << "two";
        QTest::newRow("large, OK") << "10 1/2" << QList<int>{vbOK} << QStringList{"Large Quantity"} << true << "10 1/2";
        QTest::newRow("large, Cancel") << "12" << QList<int>{vbCancel} << QStringList{"Large Quantity"} << false << "";
        // This number is beyond a signed 64-bit integer and has more digits than a double keeps,
        // yet it must count as a large number and not as a word, and stay in the box digit for
        // digit.
        QTest::newRow("20 digits, OK") << "12345678901234567890" << QList<int>{vbOK} << QStringList{"Large Quantity"}
                                       << true << "12345678901234567890";
        QTest::newRow("negative") << "-2" << QList<int>{} << QStringList{"Pantrova"} << false << "-2";
        QTest::newRow("negative fraction") << "-1/2" << QList<int>{} << QStringList{"Pantrova"} << false << "-1/2";
    }
    void quantityCheck() {
        QFETCH(QString, text);
        QFETCH(QList<int>, answers);
        QFETCH(QStringList, titles);
        QFETCH(bool, passes);
        QFETCH(QString, after);
        TestEnv env;
        frmShoppingList* w = frmShoppingList::Instance();
        w->txtQuantity->setText(text);
        env.answer(answers);
        QCOMPARE(w->txtQuantity_Validate(), passes);
        // The fetched column named titles hides the helper function inside this method; the
        // leading :: reaches the function.
        QCOMPARE(::titles(env), titles);
        QCOMPARE(w->txtQuantity->text(), after);
        if (titles == QStringList{"Pantrova"}) QCOMPARE(env.boxes()[0].text, QStringLiteral("This must be a numeric value."));
        if (text == "12")
            QCOMPARE(env.boxes()[0].text, QStringLiteral("This is a large quantity for a single item, Is this correct?"));
        // A large quantity confirmed is not asked about again on the next leave.
        if (passes) {
            // The first leave's box is cleared so that the count below is that of the second leave
            // alone. No answer is queued for it, as none should be needed.
            env.clearBoxes();
            QVERIFY(w->txtQuantity_Validate());
            QCOMPARE(env.boxes().size(), 0);
        }
    }

    // Enter in the quantity box adds without the box's own check.
    void enterInQuantityAdds() {
        // The box list is not cleared anywhere in this test, so each check on it covers everything
        // that happened before.
        TestEnv env;
        env.exec("INSERT INTO ItemSize (Name) VALUES ('qt')");
        frmShoppingList* w = frmShoppingList::Instance();
        enter(w, "Milk", "lots", "Any", "qt", "Dairy", "1");
        QTest::keyClick(w->txtQuantity, Qt::Key_Return);
        // "lots" would fail the box's own check, as quantityCheck shows for words, but here it
        // lands in the row as typed.
        QCOMPARE(rows(w), QStringList{"Milk|lots|Any|qt|Dairy|No|1||0"});
        // Again: letters refuse the merge, so a second row comes.
        enter(w, "Milk", "lots", "Any", "qt", "Dairy", "1");
        QTest::keyClick(w->txtQuantity, Qt::Key_Enter);
        QCOMPARE(w->lvShoppingList->ListItems().Count(), 2);
        QVERIFY(env.boxes().isEmpty());
        // Enter in the size box adds too.
        enter(w, "Eggs", "12", "Any", "qt");
        // A quantity of 12 would raise the large-quantity question on leaving its box. Enter in
        // the size box must not bring that up, and the box list compared further down confirms it.
        QTest::keyClick(w->cboSize, Qt::Key_Return);
        QCOMPARE(w->lvShoppingList->ListItems().Count(), 3);
        // A negative quantity is refused on Enter too, as a word is by the box's check.
        enter(w, "Eggs", "-2", "Any", "qt");
        QTest::keyClick(w->txtQuantity, Qt::Key_Return);
        QCOMPARE(w->lvShoppingList->ListItems().Count(), 3);
        // The refusal is the only box of the whole test: neither the two rows of "lots" nor the 12
        // eggs raised one.
        QCOMPARE(::titles(env), QStringList{"Pantrova"});
        QCOMPARE(env.boxes()[0].text, QStringLiteral("This must be a numeric value."));
    }

    // One dollar sign and blanks at the ends are allowed, and an empty cost passes since a cost is
    // optional. "$$2" fails because only a single sign is taken off before the rest has to be a
    // number.
    void costCheck_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("passes");
        QTest::newRow("dollar") << " $2.50 " << true;
        QTest::newRow("plain") << "2" << true;
        QTest::newRow("empty") << "  " << true;
        QTest::newRow("words") << "cheap" << false;
        QTest::newRow("two dollars") << "$$2" << false;
    }
    void costCheck() {
        QFETCH(QString, text);
        QFETCH(bool, passes);
        TestEnv env;
        frmShoppingList* w = frmShoppingList::Instance();
        w->txtCost->setText(text);
        QCOMPARE(w->txtCost_Validate(), passes);
        // The check only judges. Even " $2.50 " keeps its blanks and its sign, so tidying the text
        // is left to the add.
        QCOMPARE(w->txtCost->text(), text);
        QCOMPARE(env.boxes().size(), passes ? 0 : 1);
        if (!passes) {
            QCOMPARE(env.boxes()[0].text,
                     QStringLiteral("The Cost value must be a numeric value. The use of a '$' symbol is allowed."));
            QCOMPARE(env.boxes()[0].title, QStringLiteral("Notice"));
        }
    }

    // Enter Coupon: the coupon dialog preset from the fields, its Close button hidden; the next
    // row is marked couponed.
    void enterCoupon() {
        TestEnv env;
        frmShoppingList* w = frmShoppingList::Instance();
        enter(w, "Milk", "2", "Acme", "qt", "Dairy");
        // Filled by the handler while the dialog is open and compared after it has closed. A
        // failing check inside the handler would return from the handler only and let the test run
        // on.
        QStringList seen;
        bool closeHidden = false;
        whenModal([&](QWidget* modal) {
            auto* dialog = qobject_cast<frmNewCoupon*>(modal);
            QVERIFY(dialog);
            seen = QStringList{dialog->cboProduct->currentText(), dialog->cboQuantity->currentText(),
                               dialog->cboCouponCategory->currentText(), dialog->cboSize->currentText(),
                               dialog->cboManufacturer->currentText()};
            // isHidden() asks whether the button itself was hidden; the state of the window around
            // it plays no part.
            closeHidden = dialog->cmdCancel->isHidden();
            dialog->close();
        });
        w->cmdAddCoupon->click();
        // The extra parentheses are needed: the preprocessor does not see braces as a group and
        // would split the list at its commas into further macro arguments.
        QCOMPARE(seen, (QStringList{"Milk", "2", "Dairy", "qt", "Acme"}));
        QVERIFY(closeHidden);
        // The handler merely closed the dialog without entering anything more, and the mark is
        // "Yes" all the same.
        QCOMPARE(w->CouponMark(), QStringLiteral("Yes"));
    }

    // Coupons about to expire become rows holding their coupon.
    void pendingCoupons() {
        TestEnv env;
        // Three days ahead, counted from the day of the run, so both coupons always fall within
        // the 14-day list used below.
        const QString soon = QDate::currentDate().addDays(3).toString(Qt::ISODate);
        // The second coupon is the awkward one: no manufacturer at all and a word for its
        // quantity. Its row must still be built, with an empty manufacturer and the quantity 1.
        env.cn().Execute(ado::Write::Import, "INSERT INTO Coupons (ID, Manufacturer, Product, Size, Quantity, Expiration, OwnerList) VALUES "
                         "(5000000000, 'Acme', 'Milk', 'qt', '2', ?, ''), (7, NULL, 'Eggs', 'doz', 'some', ?, '')",
                         {soon, soon});
        frmShoppingList* w = frmShoppingList::Instance();
        // The pending list closed without a tick adds nothing.
        whenModal([](QWidget* modal) { modal->close(); });
        // The menu entries are addressed by position, so a new entry placed before these two would
        // send the test to the wrong list.
        w->Button("PendingCoupons")->menu()->actions().at(0)->trigger();
        QCOMPARE(w->lvShoppingList->ListItems().Count(), 0);
        QVERIFY(w->ListSaved());

        // A ticked coupon from the 14-day list.
        whenModal([](QWidget* modal) {
            auto* pick = qobject_cast<frmPurgeSelect*>(modal);
            // Coupons are found by the ID in their tag, so the order in the dialog does not
            // matter.
            for (int i = 1; i <= pick->lvPurgeCoupons->ListItems().Count(); ++i)
                if (pick->lvPurgeCoupons->ListItems().Item(i)->Tag() == "5000000000")
                    pick->lvPurgeCoupons->ListItems().Item(i)->SetChecked(true);
            pick->cmdAction->click();
            pick->close();
        });
        w->Button("PendingCoupons")->menu()->actions().at(1)->trigger();
        // The row's quantity is 3 for a coupon quantity of 2. Category, cost and store stay empty,
        // and the coupon column reads "yes" in lower case, unlike the "Yes" written by an ordinary
        // add; the comparison is exact.
        QCOMPARE(rows(w), QStringList{"Milk|3|Acme|qt||yes|||5000000000"});
        QVERIFY(w->ListChanged());
        QVERIFY(!w->ListSaved());
        QVERIFY(w->Button("Print")->isEnabled());

        // Called directly, without the dialog. The argument is a text of coupon IDs, with "||"
        // between them when there are several.
        w->AddSelectCoupons("7");
        QCOMPARE(rows(w).last(), QStringLiteral("Eggs|1||doz||yes|||7"));
        // A coupon gone since: reported, the rows before it stay.
        w->AddSelectCoupons("7||404");
        // Coupon 7 is added a second time before 404 fails, so the rows are Milk, Eggs and Eggs:
        // coupon rows are not merged, and the failure takes back nothing already added.
        QCOMPARE(w->lvShoppingList->ListItems().Count(), 3);
        QCOMPARE(env.boxes().size(), 1);
        QVERIFY(env.boxes()[0].text.endsWith("(Occurred in frmShoppingList.AddSelectCoupons)"));
    }

    // Edit Item Cost writes the dialog's answer without its "$"; the old cost on Cancel.
    void editItemCost_data() {
        // The row starts at 1.5 and the catalogue has 1.99. Cancel therefore does change the row,
        // to 1.99, while the last case confirms the cost already there and changes nothing.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("cost");
        QTest::newRow("OK") << "$3.25" << "3.25";
        QTest::newRow("Cancel") << "" << "1.99";
        QTest::newRow("OK, the row's own cost") << "1.5" << "1.5";
    }
    void editItemCost() {
        QFETCH(QString, typed);
        QFETCH(QString, cost);
        TestEnv env;
        env.exec("INSERT INTO Product (Manufacturer, Name, Size, Cost) VALUES ('Any', 'Milk', 'qt', 1.99)");
        frmShoppingList* w = frmShoppingList::Instance();
        // The row goes straight into the list view and past the add, so the list still counts as
        // saved when the menu entry is triggered. Any later change of that state comes from the
        // cost edit.
        ListItem* row = w->lvShoppingList->ListItems().Add(QString(), "Milk", "Item", "Item");
        row->SetSubItem(1, "2");
        row->SetSubItem(2, "Any");
        row->SetSubItem(3, "qt");
        row->SetSubItem(7, "1.5");
        // The menu entry works on the selected row, so the selection has to be made before the
        // trigger.
        row->SetSelected(true);
        whenModal([typed](QWidget* modal) {
            auto* dialog = qobject_cast<frmShoppingListEditCost*>(modal);
            if (typed.isEmpty()) {
                dialog->cmdCancel->click();
                return;
            }
            dialog->chkOneShot->setChecked(true);
            dialog->txtNewCost->setText(typed);
            dialog->cmdOK->click();
        });
        w->mnuEditItemCost->trigger();
        QCOMPARE(row->SubItems(7), cost);
        // The total must follow the new cost at once. With a quantity of 2 that is $6.50 for 3.25,
        // $3.98 for 1.99 and $3.00 for 1.5.
        QCOMPARE(w->PanelText("Cost"), "Cost: $" + QString::number(2 * cost.toDouble(), 'f', 2));
        // A row whose cost changed (Cancel answers the catalogue's) is a change still to be saved.
        const bool changed = cost != QStringLiteral("1.5");
        QCOMPARE(w->ListSaved(), !changed);
        QCOMPARE(w->ListChanged(), changed);
        QCOMPARE(w->PanelText("Status"), changed ? QStringLiteral("Status: Not Saved") : QStringLiteral("Status: Saved"));
    }

    // A coupon that cannot be released is reported in the words of the claim routine.
    void releaseFailure() {
        TestEnv env;
        env.exec("INSERT INTO Coupons (ID, Manufacturer, Product, Size, OwnerList) VALUES (9, 'Any', 'Milk', 'qt', 'Weekly')");
        // The trigger makes any update of Coupons fail with the text "locked", which gives a
        // dependable database error. That word must then turn up inside the message shown to the
        // user.
        env.exec("CREATE TRIGGER refuse BEFORE UPDATE ON Coupons BEGIN SELECT RAISE(ABORT, 'locked'); END");
        frmShoppingList* w = frmShoppingList::Instance();
        // The list takes the name that the coupon has in OwnerList, so the coupon is held by this
        // very list when its release is tried.
        w->NameList("Weekly");
        ListItem* row = w->lvShoppingList->ListItems().Add(QString(), "Milk", "Item", "Item");
        row->SetSubItem(2, "Any");
        row->SetSubItem(3, "qt");
        row->SetSubItem(5, "Yes");
        // The tag is what ties the row to coupon 9; without it the row would say "Yes" but name no
        // coupon to release.
        row->SetTag("9");
        row->SetSelected(true);
        w->mnuReleaseCoupon->trigger();
        QCOMPARE(env.boxes().size(), 1);
        QCOMPARE(env.boxes()[0].text, QStringLiteral("Error: locked ocurred in UpdateCoupons."));
        QCOMPARE(env.boxes()[0].title, QStringLiteral("Error"));
    }

    // The product picker fills the fields from the product picked, quantity 1; a cancel keeps them.
    void productPickerFillsFields_data() {
        // "after" lists item, quantity, category, size, cost and manufacturer, the order in which
        // the fields are read at the end. A pick replaces the typed 4 by 1, while a cancel leaves
        // Milk and 4 and the other fields empty.
        QTest::addColumn<bool>("pick");
        QTest::addColumn<QStringList>("after");
        QTest::newRow("picked") << true << QStringList{"Oats", "1", "Cereal", "box", "3.5", "Acme"};
        QTest::newRow("cancelled") << false << QStringList{"Milk", "4", "", "", "", ""};
    }
    void productPickerFillsFields() {
        QFETCH(bool, pick);
        QFETCH(QStringList, after);
        TestEnv env;
        env.exec("INSERT INTO Product (ID, Manufacturer, Name, Size, Category, Cost) VALUES "
                 "(5000000001, 'Acme', 'Oats', 'box', 'Cereal', 3.5), (3, 'Any', 'Apples', 'lb', 'Produce', 1)");
        frmShoppingList* w = frmShoppingList::Instance();
        w->cboItem->setEditText("Milk");
        w->txtQuantity->setText("4");
        whenModal([pick](QWidget* modal) {
            auto* picker = qobject_cast<frmShoppingListUpdateAdd*>(modal);
            if (!pick) {
                picker->cmdCancel->click();
                return;
            }
            // Oats is expected second, behind Apples, although it was inserted first. The position
            // rests on the picker's order, so another product added above could shift it.
            tick(picker->lvProducts->ListItems().Item(2));
            picker->cmdAddItem->click();
        });
        w->cmdDisplayItemList->click();
        QCOMPARE((QStringList{w->cboItem->currentText(), w->txtQuantity->text(), w->cboItemCategory->currentText(),
                              w->cboSize->currentText(), w->txtCost->text(), w->cboManufacturer->currentText()}),
                 after);
    }
};
// The class with Q_OBJECT is defined in this source file and not in a header, so the moc output
// has to be included at its end; without it the class's meta-object code would be undefined at
// link time.
PANTROVA_TEST(TestShoppingListAdd)
#include "tst_shoppinglistadd.moc"
