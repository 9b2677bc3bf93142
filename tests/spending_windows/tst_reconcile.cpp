/*
 * Drives the window that turns a shopping list's pending rows into recorded purchases, then checks
 * the result in the window, the message boxes and the database tables. A test builds a TestEnv,
 * usually fills it through household(), opens a frmShoppingListUpdate and calls its handlers
 * directly or sends it mouse and key events. Modal dialogs and questions block the call that
 * raises them, so their answers are set up first. A ticked row becomes a completed purchase with
 * an empty list name, and an unticked one is deleted once the user agrees. The store and new-item
 * pickers are shared by all windows, so they are reset before each test.
 */
#include "lists/clsShopList.h"
#include "lists/rptStandard.h"
#include "platform/data/settingsstore.h"
#include "meals/frmDatePickers_calendars.h"
#include "meals/frmSetSingleMealDate.h"
#include "platform/views/keyedlist.h"
#include "platform/base/vb.h"
#include "spending/frmShoppingListEditCost.h"
#include "spending/frmShoppingListUpdate.h"
#include "tests/spending/tripfixture.h"
#include "tests/spending_windows/windowfixture.h"
#include "tests/support/testregistry.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTimer>
#include <QTreeWidget>
#include <QWindow>
#include <QtTest/qtestmouse.h>

using namespace spendfixture;
using namespace windowfixture;

namespace {
// Asked by Apply and Save when a row is still unticked. The tests compare the whole text, so the
// line breaks and the leading spaces count too.
const QString kContinue =
    "There are some Items that have not been Checked, these Items will be deleted.\r\n"
    "You can click 'No' and use the option 'Check All Entries' to mark these items.\r\n\r\n"
    "        Do you wish to Continue?";

// The first line holds Product IDs, the second the SpendIDs of the four rows on "Mom's list". The
// rows on the other two lists are not kept here, so tests reach those by list name.
struct Household {
    qint64 flour, sugar, milk, eggs;
    qint64 rowFlour, rowSugar, rowMilk, rowEggs;
};

// "Mom's list" after its trip: four pending rows whose coupon links are an ID, 0, 1 and empty,
// every product in the inventory; a second list "Party", and a list of a deleted product.
Household household(TestEnv& env) {
    // Nothing is initialised here, so every field must be assigned before the return.
    Household h;
    // 40000 is above the signed 16-bit limit of 32767, and the coupon ID 70001 above the unsigned
    // one of 65535, so an ID squeezed into a short type would not survive. The apostrophe in
    // O'Neil, like the one in "Mom's list", does the same job for SQL text built without quoting.
    h.flour = productWithId(env, 40000, "Flour", "O'Neil", "5 lb");
    h.sugar = product(env, "Sugar", "Acme", "4 lb");
    h.milk = product(env, "Milk", "Dairy Farm", "1 gal");
    h.eggs = product(env, "Eggs", "Acme", "12 ct");
    // Every product starts as bought today, so a product that is later taken out of the inventory
    // shows a changed date.
    env.exec("UPDATE Product SET LastPurchasedDate = date('now')");
    // Coupons 1 and 70001 are linked from the Milk and Flour rows below. No row links coupon 2, so
    // it must survive whatever is applied.
    env.exec("INSERT INTO Coupons (ID, Manufacturer, Product, Size, OwnerList) VALUES (1, 'Dairy Farm', 'Milk', '1 gal', ''),"
             " (2, 'Acme', 'Cereal', '', ''), (70001, 'O''Neil', 'Flour', '5 lb', '')");
    const QDate trip(2026, 1, 5);
    // The last argument is the coupon link and the empty text before the list name is the store,
    // so these rows start without a store.
    h.rowFlour = spend(env, h.flour, trip, 2.49, "", "Mom's list", 70001);
    h.rowSugar = spend(env, h.sugar, trip, 1.99, "", "Mom's list", 0);
    h.rowMilk = spend(env, h.milk, trip, 3.10, "", "Mom's list", 1);
    h.rowEggs = spend(env, h.eggs, trip, 2.00, "", "Mom's list", 0);
    // Eggs went in with link 0 like Sugar. Turning it into NULL gives the fourth kind of link,
    // which has to be treated as no coupon, just as 0 is.
    env.exec(QString("UPDATE SpendHistory SET ItemCouponID = NULL WHERE SpendID = %1").arg(h.rowEggs));
    // With this row and the next, SpendHistory holds 4 + 1 + 1 = 6 rows, a total that
    // nothingLoaded() relies on.
    spend(env, h.flour, trip, 1.0, "", "Party");
    // No product has ID 999999. The list name begins like "Party", so the two must be told apart
    // by the whole name.
    spend(env, 999999, trip, 1.0, "", "party food");
    return h;
}

// Callers use the result at once without a null check, so the item must be on the list that is
// loaded.
ListItem* rowOf(frmShoppingListUpdate& w, const QString& item) {
    return w.lvListItems->FindItem(item);
}

// Does what a user does by typing a name and pressing Load. Validation has to accept the name
// before Load is called. The return type must stay void because QVERIFY leaves the function with a
// plain return.
void loadList(frmShoppingListUpdate& w, const QString& name) {
    w.cboShopingList->setEditText(name);
    QVERIFY(w.cboShopingList_Validate());
    w.cmdLoad_Click();
}

// Presses and releases of the left button on the list's viewport, fed in through the window
// system as a user's hand makes them: Qt makes the double clicks from their times and places,
// and while a modal dialog is up the list's window is blocked and drops them.
class Hand {
public:
    // The window must have been shown before a Hand is made, because windowHandle() is null until
    // the native window exists and send() uses it unchecked.
    explicit Hand(QWidget* viewport) : m_viewport(viewport), m_window(viewport->window()->windowHandle()) {
        // Starting 10 seconds after QtTest's last mouse event keeps the time stamps rising and
        // stops the first press from pairing with an earlier click.
        m_time = QTest::lastMouseTimestamp + 10000;
    }
    // Hands the clock back, so that later QTest mouse events are stamped after the ones sent here.
    ~Hand() { QTest::lastMouseTimestamp = m_time + 1000; }
    // The buttons passed to send() are those held once the event has happened: the left one after
    // a press, none after a release.
    void press(const QPoint& at) { send(at, Qt::LeftButton, QEvent::MouseButtonPress); }
    void release(const QPoint& at) { send(at, Qt::NoButton, QEvent::MouseButtonRelease); }
    // Each event moves the clock on by 60 ms, so the presses of two successive clicks are 120 ms
    // apart, well inside Qt's usual double click time of 400 ms. Call pause() between clicks that
    // must stay single.
    void click(const QPoint& at) {
        press(at);
        release(at);
    }
    // Long enough for the next press not to make a double click.
    void pause() { m_time += 2000; }

private:
    // Takes a point in viewport coordinates and converts it through global ones, because the
    // window system reports positions relative to the top-level window. The times come from m_time
    // and not from the real clock, so a slow machine cannot turn a double click into two single
    // ones.
    void send(const QPoint& at, Qt::MouseButtons held, QEvent::Type type) {
        m_time += 60;
        const QPointF local = m_window->mapFromGlobal(m_viewport->mapToGlobal(at));
        qt_handleMouseEvent(m_window, local, m_window->mapToGlobal(local), held, Qt::LeftButton, type, Qt::NoModifier,
                            int(m_time));
        // The event and what it sets off are dealt with before this returns. A press that opens a
        // modal dialog therefore comes back only after that dialog has closed.
        QCoreApplication::processEvents();
    }
    QWidget* m_viewport;
    QWindow* m_window;
    qint64 m_time;
};

// Gives the row's check box in viewport coordinates by asking the style, as its place depends on
// the style in use. HasCheckIndicator must be set, or the style lays out the cell as one without a
// check box. The tree must be shown and the row in view for the rectangle to be usable.
QRect tickBox(QTreeWidget* tree, ListItem* row) {
    QStyleOptionViewItem option;
    option.initFrom(tree->viewport());
    option.rect = tree->visualItemRect(row);
    option.features |= QStyleOptionViewItem::HasCheckIndicator;
    return tree->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, tree);
}
}  // namespace

// QtTest runs each private slot as a test, and a slot ending in _data supplies the rows for the
// test of the same name. Tests do not build on each other: each makes its own TestEnv and window.
class TestReconcile : public QObject {
    Q_OBJECT
private slots:
    // QtTest calls this before every test and every data row. Without it, a picker set by one test
    // would still answer in the next. An empty answer stands for a cancelled picker.
    void init() {
        frmShoppingListUpdate::StorePicker() = [](int) { return QString(); };
        frmShoppingListUpdate::NewItemPicker() = [] { return QString(); };
    }

    // Each pending list once whatever its case, in table order, then "From Receipt".
    void listNames() {
        TestEnv env;
        household(env);
        // Differs from "Mom's list" only in case, so it must add no entry, and the spelling met
        // first is the one shown.
        spend(env, 1, QDate(2026, 1, 1), 1.0, "", "MOM'S LIST");
        frmShoppingListUpdate w;
        QStringList names;
        for (int i = 0; i < w.cboShopingList->count(); ++i) names << w.cboShopingList->itemText(i);
        QCOMPARE(names, QStringList({"Mom's list", "Party", "party food", "From Receipt"}));
        // The prompt is plain text in the edit field and not one of the entries compared above.
        QCOMPARE(w.cboShopingList->currentText(), QString("<Enter or Select>"));
    }

    // The whole road: load, edit a cost, set a store, leave one row unticked, apply.
    void reconcileMomsList() {
        TestEnv env;
        const Household h = household(env);
        frmShoppingListUpdate w;
        w.show();
        loadList(w, "Mom's list");
        // While a list is loaded its name cannot be changed or loaded again. Both controls come
        // back after Apply, as checked further down.
        QVERIFY(!w.cboShopingList->isEnabled());
        QVERIFY(!w.cmdLoad->isEnabled());
        QCOMPARE(w.lblListHeader->text(), QString(" Adjustments for Mom's list"));
        QCOMPARE(w.lvListItems->ListItems().Count(), 4);
        // The icon follows the coupon link: 70001 and 1 give HasCoupon, while 0 and NULL give
        // Item.
        QCOMPARE(rowOf(w, "Flour")->SmallIcon().toString(), QString("HasCoupon"));
        QCOMPARE(rowOf(w, "Milk")->SmallIcon().toString(), QString("HasCoupon"));
        QCOMPARE(rowOf(w, "Sugar")->SmallIcon().toString(), QString("Item"));
        QCOMPARE(rowOf(w, "Eggs")->SmallIcon().toString(), QString("Item"));
        QCOMPARE(rowOf(w, "Flour")->SubItems(frmShoppingListUpdate::colCost), QString("$2.49"));
        shot(&w, "reconcile");

        // Edit Cost on Flour: the dialog's answer becomes the row's cost and ticks it.
        w.lvListItems->SetSelectedItem(rowOf(w, "Flour"));
        // Must be set up before the menu call below, which does not return until the dialog is
        // closed.
        whenModal<frmShoppingListEditCost>([](frmShoppingListEditCost* d) {
            d->txtNewCost->setText("1.5");
            d->chkOneShot->setChecked(true);
            d->cmdOK_Click();
        });
        w.mnuEditItemCost_Click();
        QCOMPARE(rowOf(w, "Flour")->SubItems(frmShoppingListUpdate::colCost), QString("$1.50"));
        QVERIFY(rowOf(w, "Flour")->Checked());
        QVERIFY(w.UnsavedChanges());

        // Answers only for mode 5, the one Set Item's Store must ask with. Any other mode gets an
        // empty answer, and the store check below then fails.
        frmShoppingListUpdate::StorePicker() = [](int mode) { return mode == 5 ? QString("Trader Joe's") : QString(); };
        w.mnuSetItemsStore_Click();
        QCOMPARE(rowOf(w, "Flour")->SubItems(frmShoppingListUpdate::colStore), QString("Trader Joe's"));
        // Flour was ticked by its edit, so Sugar is now the only unticked row and the one Apply
        // has to ask about.
        rowOf(w, "Milk")->SetChecked(true);
        rowOf(w, "Eggs")->SetChecked(true);

        // Drops earlier boxes so that the count after Apply covers Apply alone. The answer has to
        // be queued before the call that asks.
        env.clearBoxes();
        env.answer({vbYes});
        w.cmdApply_Click();
        QCOMPARE(env.boxes().size(), 1);
        QCOMPARE(env.boxes().at(0).text, kContinue);
        QCOMPARE(env.boxes().at(0).title, QString("Continue"));
        // The second button, No, is the default, so a stray Enter does not delete the unticked
        // rows.
        QCOMPARE(env.boxes().at(0).style, int(vbYesNo + vbQuestion + vbDefaultButton2));

        // Ticked Flour: completed with its cost and store, its trip date kept.
        QCOMPARE(value(env, "SELECT ItemListCost FROM SpendHistory WHERE SpendID = ?", {h.rowFlour}).toDouble(), 1.5);
        QCOMPARE(value(env, "SELECT ItemStore FROM SpendHistory WHERE SpendID = ?", {h.rowFlour}).toString(),
                 QString("Trader Joe's"));
        // An empty list name is what marks a purchase as completed. A NULL read as text compares
        // equal to QString(), so either form passes.
        QCOMPARE(value(env, "SELECT ItemListName FROM SpendHistory WHERE SpendID = ?", {h.rowFlour}).toString(), QString());
        QCOMPARE(value(env, "SELECT ItemListDate FROM SpendHistory WHERE SpendID = ?", {h.rowFlour}).toString(),
                 QString("2026-01-05"));
        // Unticked Sugar: gone, and out of the inventory.
        QCOMPARE(count(env, "SELECT COUNT(*) FROM SpendHistory WHERE SpendID = ?", {h.rowSugar}), qint64(0));
        // household() had set this date to today, so 1950-01-01 can only come from Apply. It is
        // the date that puts a product out of the inventory.
        QCOMPARE(value(env, "SELECT LastPurchasedDate FROM Product WHERE ID = ?", {h.sugar}).toString(),
                 QString("1950-01-01"));
        QCOMPARE(value(env, "SELECT LastPurchasedDate FROM Product WHERE ID = ?", {h.milk}).toString(),
                 QDate::currentDate().toString(Qt::ISODate));
        // Coupons used up exactly for the links that name one: the ID and 1, not 0 or empty.
        QCOMPARE(count(env, "SELECT COUNT(*) FROM Coupons WHERE ID IN (1, 70001)"), qint64(0));
        // No row names coupon 2, so its survival shows that Apply deletes only the coupons linked
        // from the list.
        QCOMPARE(count(env, "SELECT COUNT(*) FROM Coupons WHERE ID = 2"), qint64(1));
        QCOMPARE(count(env, "SELECT COUNT(*) FROM SpendHistory WHERE ItemListName = 'Mom''s list'"), qint64(0));

        // From here on the window must be back in its starting state, ready for another list: no
        // rows, no entry for the applied list, controls enabled and nothing unsaved.
        QCOMPARE(w.lvListItems->ListItems().Count(), 0);
        QVERIFY(w.cboShopingList->findText("Mom's list") < 0);
        QVERIFY(w.cboShopingList->isEnabled());
        QVERIFY(w.cmdLoad->isEnabled());
        QVERIFY(!w.UnsavedChanges());
        // The heading no longer names the applied list.
        QCOMPARE(w.lblListHeader->text(), QString(" Adjustments for"));
    }

    // No at the question changes nothing; Save then keeps the window open.
    void declined() {
        TestEnv env;
        household(env);
        frmShoppingListUpdate w;
        w.show();
        loadList(w, "Mom's list");
        rowOf(w, "Flour")->SetChecked(true);
        env.answer({vbNo});
        // Save applies and then closes, so No has to stop both: the window stays, and all four
        // rows and three coupons are still in the tables.
        w.cmdSave_Click();
        QVERIFY(w.isVisible());
        QCOMPARE(w.lvListItems->ListItems().Count(), 4);
        QCOMPARE(count(env, "SELECT COUNT(*) FROM SpendHistory WHERE ItemListName = 'Mom''s list'"), qint64(4));
        QCOMPARE(count(env, "SELECT COUNT(*) FROM Coupons"), qint64(3));
        // Every row ticked: nothing asked.
        w.mnuCheckAllEntries_Click();
        // Removes the question that was answered No, so the check below sees only what this second
        // Apply raises.
        env.clearBoxes();
        w.cmdApply_Click();
        QVERIFY(env.boxes().isEmpty());
        QCOMPARE(count(env, "SELECT COUNT(*) FROM SpendHistory WHERE ItemListName = 'Mom''s list'"), qint64(0));
    }

    // A pending row of a deleted product leaves quietly when its list is loaded.
    void deletedProduct() {
        TestEnv env;
        household(env);
        frmShoppingListUpdate w;
        loadList(w, "party food");
        QCOMPARE(w.lvListItems->ListItems().Count(), 0);
        QVERIFY(env.boxes().isEmpty());
        // Neither Apply nor Save is called, so it is Load itself that removes the row from
        // SpendHistory.
        QCOMPARE(count(env, "SELECT COUNT(*) FROM SpendHistory WHERE ItemListName = 'party food'"), qint64(0));
    }

    // A name with no trip to enter: no list at all, or a saved list never printed, which the
    // user is told how to give a trip.
    void unknownList_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::newRow("no such list") << "Weekend" << "The list 'Weekend' does not exist, Please re-enter.";
        QTest::newRow("saved, never printed")
            << "Fortnight"
            << "The list 'Fortnight' has no shopping trip to enter yet: a trip is recorded when the current list is "
               "printed. Make it the only current list (Lists > Edit Current List), print it (Print in the list "
               "editor, or Lists > Print Current List), then enter what was purchased here.";
        // Saved lists are found whatever the case, yet the message repeats the name as it was
        // typed.
        QTest::newRow("saved, typed in another case")
            << "FORTNIGHT"
            << "The list 'FORTNIGHT' has no shopping trip to enter yet: a trip is recorded when the current list is "
               "printed. Make it the only current list (Lists > Edit Current List), print it (Print in the list "
               "editor, or Lists > Print Current List), then enter what was purchased here.";
    }
    void unknownList() {
        QFETCH(QString, typed);
        QFETCH(QString, message);
        TestEnv env;
        household(env);
        // The list is in ShopList but has no SpendHistory row, which is what makes it saved but
        // never printed.
        env.exec("INSERT INTO ShopList (Name, ItemName, ItemQuantity) VALUES ('Fortnight', 'Rice', '1')");
        frmShoppingListUpdate w;
        w.cboShopingList->setEditText(typed);
        QVERIFY(!w.cboShopingList_Validate());
        QCOMPARE(env.boxes().size(), 1);
        QCOMPARE(env.boxes().at(0).text, message);
        QCOMPARE(env.boxes().at(0).title, QString("Notice"));
        QCOMPARE(env.boxes().at(0).style, int(vbInformation));
        QVERIFY(w.cboShopingList->isEnabled());
        // A refused name must not become the current list, or rows could later be added under it.
        QVERIFY(w.CurrentListName().isEmpty());
    }

    // A saved list whose trip took its rows and whose purchases were entered has nothing left
    // to enter: said so, not that it does not exist. Only a list's own message tells: a
    // reminder of that title does not.
    void enteredTrip_data() {
        QTest::addColumn<int>("messageType");
        QTest::addColumn<QString>("message");
        // The Type column decides: 2 is a list's own message and 1 a reminder. No list called
        // Monthly is in ShopList or SpendHistory, so this message is the only trace of it.
        QTest::newRow("list message left") << 2
                                           << "The shopping trip of the list 'Monthly' has been entered already: "
                                              "nothing of it is waiting for its costs.";
        QTest::newRow("a reminder of that title") << 1 << "The list 'Monthly' does not exist, Please re-enter.";
    }
    void enteredTrip() {
        QFETCH(int, messageType);
        QFETCH(QString, message);
        TestEnv env;
        household(env);
        env.cn().Execute(ado::Write::Import, "INSERT INTO Messages (Title, Body, Date, Type, ReminderTime) VALUES ('Monthly', '1 Acme Rice', "
                         "'2031-01-01', ?, 4)",
                         {messageType});
        frmShoppingListUpdate w;
        // Typed in lower case with a trailing space. It must still match "Monthly", and the notice
        // shows it trimmed.
        w.cboShopingList->setEditText("monthly ");
        QVERIFY(!w.cboShopingList_Validate());
        QCOMPARE(env.boxes().size(), 1);
        // The data rows spell the name 'Monthly', while the notice quotes what was typed, so the
        // quoted name is swapped before comparing.
        QCOMPARE(env.boxes().at(0).text, QString(message).replace("'Monthly'", "'monthly'"));
        QCOMPARE(env.boxes().at(0).title, QString("Notice"));
        QVERIFY(w.cboShopingList->isEnabled());
    }

    // The way the message gives works for a saved list that is not current, beside a current
    // one: made the only current list and printed by either print, its trip is there to enter,
    // and the other list is left as it was.
    void neverPrintedListGetsItsTrip_data() {
        QTest::addColumn<QString>("print");  // editor: the list editor's print of the list; menu: Print Current List
        QTest::newRow("list editor") << "editor";
        QTest::newRow("Print Current List") << "menu";
    }
    void neverPrintedListGetsItsTrip() {
        QFETCH(QString, print);
        TestEnv env;
        SettingsStore::setValue("Settings", "REPORT_BACKUP_DIRECTORY", env.folder());
        product(env, "Rice", "Acme");
        listRow(env, "Fortnight", "Rice", "Acme", 1.5, "None");
        listRow(env, "Weekly", "Rice", "Acme", 1.5, "None");
        // Leaves Weekly as the only current list, so Fortnight begins as a saved list that is not
        // current.
        env.exec("UPDATE ShopList SET IsCurrent = 0 WHERE Name = 'Fortnight'");
        // The first set names the lists whose ticks changed, the second those now ticked. Weekly
        // is only in the first and stops being current, while Fortnight is in both and becomes
        // current.
        clsShopList().SetCurrentLists({"Fortnight", "Weekly"}, {"Fortnight"});  // ticks changed, Fortnight ticked
        rptStandard r;
        // The editor's print names its list. The menu's print names none and so depends on
        // Fortnight being the current list.
        if (print == "editor") r.SetListName("Fortnight");
        QVERIFY(r.PrintReport(false));
        // Printing is what creates the pending rows: Fortnight's single item is now one row in
        // SpendHistory, which is why its name is accepted below.
        QCOMPARE(count(env, "SELECT COUNT(*) FROM SpendHistory WHERE ItemListName = 'Fortnight'"), qint64(1));
        QCOMPARE(count(env, "SELECT COUNT(*) FROM ShopList WHERE Name = 'Weekly'"), qint64(1));
        frmShoppingListUpdate w;
        w.cboShopingList->setEditText("Fortnight");
        QVERIFY(w.cboShopingList_Validate());
        QCOMPARE(w.CurrentListName(), QString("Fortnight"));
        QVERIFY(env.boxes().isEmpty());
    }

    // Nothing loaded: Load shows nothing, and no row can be added (it would name no list).
    void nothingLoaded() {
        TestEnv env;
        const Household h = household(env);
        // The picker offers a real product, so an unchanged row count shows that adding was
        // refused and not that nothing was picked. The answer is item, maker, size, cost and
        // product ID, joined by "::". The copy of h matters because the picker outlives this
        // test's variables.
        frmShoppingListUpdate::NewItemPicker() = [h] { return QString("Flour::O'Neil::5 lb::$2.49::%1").arg(h.flour); };
        frmShoppingListUpdate w;
        w.UpdatePopupMenu();
        QVERIFY(!w.mnuAddNewItem->isEnabled());
        QVERIFY(!w.mnuEditItemCost->isEnabled());
        w.cmdLoad_Click();
        QCOMPARE(w.lvListItems->ListItems().Count(), 0);
        w.UpdatePopupMenu();
        QVERIFY(!w.mnuAddNewItem->isEnabled());
        // The handlers are called directly although the menu entry is disabled, so they have to
        // refuse by themselves.
        w.mnuAddNewItem_Click();
        w.lvListItems_DblClick();
        QCOMPARE(count(env, "SELECT COUNT(*) FROM SpendHistory"), qint64(6));
        QVERIFY(env.boxes().isEmpty());
    }

    // Receipt entry: the day asked within 90 days either side; items are completed purchases of it.
    void receiptEntry() {
        TestEnv env;
        const Household h = household(env);
        frmShoppingListUpdate::NewItemPicker() = [h] { return QString("Flour::O'Neil::5 lb::$2.49::%1").arg(h.flour); };
        frmShoppingListUpdate w;
        w.show();
        const QDate today = QDate::currentDate();
        const QDate receipt = today.addDays(-3);
        QDate earliest, latest;
        // Set up before the name is entered and loaded, as the date dialog blocks its caller. The
        // limits are read before a day is chosen, while the dialog still exists.
        whenModal<frmSetSingleMealDate>([&](frmSetSingleMealDate* d) {
            earliest = d->mvDate->earliest();
            latest = d->mvDate->latest();
            d->mvDate->setSelectedDate(receipt);
            d->cmdOK_Click();
        });
        w.cboShopingList->setEditText("From Receipt");
        QVERIFY(w.cboShopingList_Validate());
        w.cmdLoad_Click();
        QCOMPARE(earliest, today.addDays(-90));
        QCOMPARE(latest, today.addDays(90));
        QCOMPARE(w.lblListHeader->text(), "Items from Receipt " + vb::ShortDate(receipt));
        QCOMPARE(w.CurrentListName(), QString("From Receipt"));
        w.UpdatePopupMenu();
        // Unlike in nothingLoaded(), rows can be added here, since a receipt with a date has been
        // opened.
        QVERIFY(w.mnuAddNewItem->isEnabled());

        w.mnuAddNewItem_Click();
        QCOMPARE(w.lvListItems->ListItems().Count(), 1);
        // The list's rows are counted from 1, so this is the first one.
        ListItem* row = w.lvListItems->ListItems().Item(1);
        QVERIFY(row->Checked());
        // The row carries its SpendID, and the checks below find it in the table before Apply is
        // called: adding an item writes the purchase at once.
        const qint64 spendId = row->SubItems(frmShoppingListUpdate::colID).toLongLong();
        QCOMPARE(count(env, "SELECT ItemID FROM SpendHistory WHERE SpendID = ?", {spendId}), h.flour);
        QCOMPARE(value(env, "SELECT ItemListName FROM SpendHistory WHERE SpendID = ?", {spendId}).toString(), QString());
        QCOMPARE(value(env, "SELECT ItemListDate FROM SpendHistory WHERE SpendID = ?", {spendId}).toString(),
                 receipt.toString(Qt::ISODate));
        QCOMPARE(value(env, "SELECT ItemListCost FROM SpendHistory WHERE SpendID = ?", {spendId}).toDouble(), 2.49);

        // The same product again: asked once per matching row; No adds nothing.
        env.answer({vbNo});
        // The list holds one Flour row, so exactly one question is expected. No box was raised
        // earlier in this test, which is why the count needs no clearing first.
        w.mnuAddNewItem_Click();
        QCOMPARE(env.boxes().size(), 1);
        QCOMPARE(env.boxes().at(0).text, QString("O'Neil's Flour is already on this List. Would you like to still add it?"));
        QCOMPARE(env.boxes().at(0).title, QString("Duplicate"));
        QCOMPARE(w.lvListItems->ListItems().Count(), 1);

        // The only row was ticked when it was added, so Apply has nothing to ask. It must keep the
        // receipt's day and then forget that day in the window.
        w.cmdApply_Click();
        QCOMPARE(value(env, "SELECT ItemListDate FROM SpendHistory WHERE SpendID = ?", {spendId}).toString(),
                 receipt.toString(Qt::ISODate));
        QVERIFY(!w.ReceiptDate().isValid());
        QCOMPARE(w.lblListHeader->text(), QString(" Adjustments for"));
    }

    // Mark all Items for Store: a cancelled picker changes no row; a store goes on every row.
    void markAllForStore_data() {
        QTest::addColumn<QString>("picked");
        QTest::addColumn<QString>("store");
        QTest::newRow("cancelled") << "" << "Corner Shop";
        QTest::newRow("a store") << "Trader Joe's" << "Trader Joe's";
    }
    void markAllForStore() {
        QFETCH(QString, picked);
        QFETCH(QString, store);
        TestEnv env;
        household(env);
        // Gives every row a store beforehand, so a cancelled picker that blanked the column would
        // be noticed.
        env.exec("UPDATE SpendHistory SET ItemStore = 'Corner Shop'");
        frmShoppingListUpdate::StorePicker() = [picked](int) { return picked; };
        frmShoppingListUpdate w;
        loadList(w, "Mom's list");
        w.mnuMarkAllItemsForStore_Click();
        for (int i = 1; i <= w.lvListItems->ListItems().Count(); ++i)
            QCOMPARE(w.lvListItems->ListItems().Item(i)->SubItems(frmShoppingListUpdate::colStore), store);
    }

    // Cancel asks only with unsaved changes.
    void cancel() {
        TestEnv env;
        household(env);
        frmShoppingListUpdate w;
        w.show();
        loadList(w, "Mom's list");
        w.lvListItems->SetSelectedItem(rowOf(w, "Sugar"));
        // OK is pressed without touching the cost. That alone counts as an unsaved change, so
        // Cancel has to ask.
        whenModal<frmShoppingListEditCost>([](frmShoppingListEditCost* d) { d->cmdOK_Click(); });
        w.mnuEditItemCost_Click();
        env.answer({vbNo});
        w.cmdCancel_Click();
        QVERIFY(w.isVisible());
        QCOMPARE(env.boxes().last().text, QString("The current changes have not been saved, Continue?"));
        QCOMPARE(env.boxes().last().title, QString("Exit"));
    }

    // Cancel leaves whatever the list box holds, a name it refuses too: clicked or by its key,
    // the window closes and no notice comes back.
    void cancelWithARefusedName_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("how");  // click, key (Alt+C)
        // Four names by two ways of cancelling make eight rows. "Party" is the one name that would
        // be accepted, so closing must not depend on the name being refused.
        for (const char* how : {"click", "key"}) {
            QTest::addRow("trip entered, %s", how) << "Monthly" << how;
            QTest::addRow("no such list, %s", how) << "Weekend" << how;
            QTest::addRow("saved, never printed, %s", how) << "Fortnight" << how;
            QTest::addRow("a list to load, %s", how) << "Party" << how;
        }
    }
    void cancelWithARefusedName() {
        QFETCH(QString, typed);
        QFETCH(QString, how);
        TestEnv env;
        household(env);
        SettingsStore::setValue("Settings", "ALLOW_EXPLODE", "False");
        env.exec("INSERT INTO ShopList (Name, ItemName, ItemQuantity) VALUES ('Fortnight', 'Rice', '1')");
        env.exec("INSERT INTO Messages (Title, Body, Date, Type, ReminderTime) VALUES ('Monthly', '1 Acme Rice', "
                 "'2031-01-01', 2, 4)");
        // Held through a QPointer because closing may destroy the window. The pointer then reads
        // null, which the wait below accepts and the final delete ignores.
        QPointer<frmShoppingListUpdate> w = new frmShoppingListUpdate;
        w->show();
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
        // The focus has to be in the list box first, because leaving it for Cancel is the moment
        // when a refused name could raise its notice.
        w->cboShopingList->setFocus();
        QTRY_VERIFY(w->cboShopingList->hasFocus());
        w->cboShopingList->setEditText(typed);
        if (how == "click")
            QTest::mouseClick(w->cmdCancel, Qt::LeftButton);
        else
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_C, Qt::AltModifier);
        QTRY_VERIFY(!w || !w->isVisible());
        QVERIFY(env.boxes().isEmpty());
        delete w.data();
    }

    // A tick by the mouse on the box or by Space takes on any row, highlighted or not, and Save
    // then keeps the ticked row.
    void tickTakes_data() {
        QTest::addColumn<bool>("bySpace");
        QTest::addColumn<QString>("highlighted");
        // Two ways of ticking by three states of the highlight make six rows. Sugar is the row
        // ticked in all of them.
        for (bool space : {false, true}) {
            const char* how = space ? "Space" : "click";
            QTest::addRow("%s, highlighted row", how) << space << "Sugar";
            QTest::addRow("%s, other row highlighted", how) << space << "Flour";
            QTest::addRow("%s, nothing highlighted", how) << space << "";
        }
    }
    void tickTakes() {
        QFETCH(bool, bySpace);
        QFETCH(QString, highlighted);
        TestEnv env;
        const Household h = household(env);
        frmShoppingListUpdate w;
        w.show();
        QApplication::setActiveWindow(&w);
        QVERIFY(QTest::qWaitForWindowActive(&w));
        loadList(w, "Mom's list");
        QTreeWidget* tree = w.lvListItems->tree();
        // Clicks a row either on its check box or 120 pixels from its left edge, which is clear of
        // the box and only highlights the row.
        const auto clickOn = [&](ListItem* row, bool onBox) {
            QStyleOptionViewItem option;
            option.initFrom(tree->viewport());
            option.rect = tree->visualItemRect(row);
            option.features |= QStyleOptionViewItem::HasCheckIndicator;
            const QRect box = tree->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, tree);
            const QPoint at = onBox ? box.center() : QPoint(option.rect.left() + 120, option.rect.center().y());
            QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, at);
        };
        if (!highlighted.isEmpty()) clickOn(rowOf(w, highlighted), false);
        ListItem* sugar = rowOf(w, "Sugar");
        if (bySpace) {
            tree->setFocus();
            // Space acts on the tree's current item, so Sugar must be made current, whichever row
            // was highlighted before.
            tree->setCurrentItem(sugar);
            QTest::keyClick(tree, Qt::Key_Space);
        } else {
            clickOn(sugar, true);
        }
        QVERIFY(sugar->Checked());
        for (const char* other : {"Flour", "Milk", "Eggs"}) QVERIFY(!rowOf(w, other)->Checked());
        env.clearBoxes();
        env.answer({vbYes});
        w.cmdSave_Click();
        QCOMPARE(env.boxes().size(), 1);
        QCOMPARE(env.boxes()[0].text, kContinue);
        // Sugar's row survives as a completed purchase. The next check then finds no row left
        // under the list name, since the three unticked ones were deleted.
        QCOMPARE(count(env, QString("SELECT COUNT(*) FROM SpendHistory WHERE SpendID = %1").arg(h.rowSugar)), qint64(1));
        QCOMPARE(count(env, "SELECT COUNT(*) FROM SpendHistory WHERE ItemListName = 'Mom''s list'"), qint64(0));
    }

    // Ticks made as a hand makes them, after Edit Cost opened by a double click (whose release
    // reaches the list while the dialog blocks it) or after a click that highlighted a row; a
    // double click on a box ticks it once and opens nothing. Save keeps exactly the ticked rows.
    void tickByHand_data() {
        QTest::addColumn<bool>("editSugarFirst");
        QTest::addColumn<QString>("steps");
        QTest::addColumn<bool>("sugarTicked");
        QTest::addColumn<bool>("milkTicked");
        QTest::addColumn<int>("editCosts");
        // OK in Edit Cost ticks Sugar, so one click on its box unticks it and Save deletes the
        // row. The steps are separated by a comma and a space, each a verb with an optional row:
        // text, box and dbox click, pause waits, down and space are keys.
        QTest::newRow("Edit Cost, click its own box") << true << "box Sugar" << false << false << 1;
        QTest::newRow("Edit Cost, click another row's box") << true << "box Milk" << true << true << 1;
        // Rows stand in table order, so Down moves from Sugar to Milk and Space ticks Milk.
        QTest::newRow("Edit Cost, Down and Space") << true << "down, space" << true << true << 1;
        QTest::newRow("Edit Cost, double click another row's box") << true << "dbox Milk" << true << true << 1;
        QTest::newRow("selecting click, quick click on its box") << false << "text Sugar, box Sugar" << true << false << 0;
        // Three quick presses, the last two on the box, must add up to one tick and not to a tick
        // taken back.
        QTest::newRow("selecting click, quick double click on its box") << false << "text Sugar, dbox Sugar" << true << false
                                                                       << 0;
        QTest::newRow("double click on a box, another row highlighted") << false << "text Flour, pause, dbox Milk" << false
                                                                       << true << 0;
        // The pause makes these two single clicks, so the box is ticked and then unticked.
        QTest::newRow("two clicks on a box apart") << false << "box Milk, pause, box Milk" << false << false << 0;
    }
    void tickByHand() {
        QFETCH(bool, editSugarFirst);
        QFETCH(QString, steps);
        QFETCH(bool, sugarTicked);
        QFETCH(bool, milkTicked);
        QFETCH(int, editCosts);
        TestEnv env;
        const Household h = household(env);
        frmShoppingListUpdate w;
        w.show();
        QApplication::setActiveWindow(&w);
        QVERIFY(QTest::qWaitForWindowActive(&w));
        loadList(w, "Mom's list");
        QTreeWidget* tree = w.lvListItems->tree();
        Hand hand(tree->viewport());
        const auto textOf = [&](const QString& row) {
            const QRect r = tree->visualItemRect(rowOf(w, row));
            return QPoint(r.left() + 120, r.center().y());
        };
        const auto boxOf = [&](const QString& row) { return tickBox(tree, rowOf(w, row)).center(); };

        // Every Edit Cost that opens is answered 1.75 and OK; the release of the double click
        // that opened it comes while it is up.
        int opened = 0;
        // A negative x means that no release is waiting. Both the timer and doubleClick() use this
        // to see whether the release has already been sent.
        QPoint pendingRelease(-1, -1);
        // The dialog opens inside hand.press(), which stays blocked until it closes. Timers keep
        // firing in the dialog's own event loop, so the answer comes from there, and each dialog
        // that opens is counted.
        QTimer answer;
        connect(&answer, &QTimer::timeout, [&] {
            auto* d = qobject_cast<frmShoppingListEditCost*>(QApplication::activeModalWidget());
            if (!d || !d->isVisible()) return;
            ++opened;
            // Sent before OK, while the dialog still blocks the list's window, and then marked as
            // sent so that doubleClick() does not repeat it.
            if (pendingRelease.x() >= 0) hand.release(pendingRelease);
            pendingRelease = QPoint(-1, -1);
            d->txtNewCost->setText("1.75");
            d->cmdOK_Click();
        });
        answer.start(10);
        const auto doubleClick = [&](const QPoint& at) {
            hand.click(at);
            // Must be set before the press, which may not return until the timer has answered a
            // dialog. If the point is still set afterwards, no dialog opened and the release is
            // sent here.
            pendingRelease = at;
            hand.press(at);
            if (pendingRelease.x() >= 0) hand.release(at);  // no dialog took it
            pendingRelease = QPoint(-1, -1);
        };

        if (editSugarFirst) {
            doubleClick(textOf("Sugar"));
            QCOMPARE(opened, 1);
            QCOMPARE(rowOf(w, "Sugar")->SubItems(frmShoppingListUpdate::colCost), QString("$1.75"));
            QVERIFY(rowOf(w, "Sugar")->Checked());
            // Without this gap the first step's press would follow the double click closely enough
            // to be taken as part of it.
            hand.pause();
        }
        for (const QString& step : steps.split(", ")) {
            // "box Milk" splits into the verb "box" and the row "Milk", while a step such as
            // "down" leaves the row empty.
            const QString what = step.section(' ', 0, 0);
            const QString row = step.section(' ', 1);
            if (what == "text") hand.click(textOf(row));
            else if (what == "box") hand.click(boxOf(row));
            else if (what == "dbox") doubleClick(boxOf(row));
            else if (what == "pause") hand.pause();
            else if (what == "down") {
                tree->setFocus();
                QTest::keyClick(tree, Qt::Key_Down);
            }
            else if (what == "space") QTest::keyClick(tree, Qt::Key_Space);
            else QFAIL(qPrintable("unknown step " + step));
        }
        answer.stop();
        // Counts the whole test: 1 where Sugar was edited first and 0 elsewhere, so a dialog
        // opened by any of the steps fails here.
        QCOMPARE(opened, editCosts);
        QCOMPARE(rowOf(w, "Sugar")->Checked(), sugarTicked);
        QCOMPARE(rowOf(w, "Milk")->Checked(), milkTicked);
        // What is shown is what is stored: the view's tick is the row's.
        for (const char* name : {"Flour", "Sugar", "Milk", "Eggs"}) {
            // Reads the tick through the tree's model, which is what gets painted, and compares it
            // with what the row object reports.
            const QModelIndex index = tree->indexFromItem(rowOf(w, name));
            QCOMPARE(index.data(Qt::CheckStateRole).toInt() == Qt::Checked, rowOf(w, name)->Checked());
        }

        env.clearBoxes();
        env.answer({vbYes});
        w.cmdSave_Click();
        // None of the steps ticks Flour or Eggs, so Save must ask exactly once in every data row.
        QCOMPARE(env.boxes().size(), 1);
        QCOMPARE(env.boxes()[0].text, kContinue);
        // A row counts as kept if its SpendID is still in the table, since Save deletes the
        // unticked ones.
        const auto kept = [&](qint64 id) {
            return count(env, QString("SELECT COUNT(*) FROM SpendHistory WHERE SpendID = %1").arg(id)) == 1;
        };
        QCOMPARE(kept(h.rowSugar), sugarTicked);
        QCOMPARE(kept(h.rowMilk), milkTicked);
        QVERIFY(!kept(h.rowFlour));
        // The edited cost can be checked only where Sugar was kept. In the first data row it was
        // edited but then unticked, so its row is gone.
        if (sugarTicked && editSugarFirst)
            QCOMPARE(value(env, "SELECT ItemListCost FROM SpendHistory WHERE SpendID = ?", {h.rowSugar}).toDouble(), 1.75);
    }

    void releaseCouponMenu() {
        TestEnv env;
        household(env);
        frmShoppingListUpdate w;
        loadList(w, "Mom's list");
        // Sugar's link is 0, so there is no coupon to release, while Flour's is 70001.
        // UpdatePopupMenu() has to run after each change of selection, because it sets the entries
        // for the row selected at that moment.
        w.lvListItems->SetSelectedItem(rowOf(w, "Sugar"));
        w.UpdatePopupMenu();
        QVERIFY(!w.mnuReleaseItemsCoupon->isEnabled());
        QVERIFY(w.mnuEditItemCost->isEnabled());
        w.lvListItems->SetSelectedItem(rowOf(w, "Flour"));
        w.UpdatePopupMenu();
        QVERIFY(w.mnuReleaseItemsCoupon->isEnabled());
    }
};

// The test class is declared in a .cpp file, so moc's output has to be included below, after the
// class it belongs to.
PANTROVA_TEST(TestReconcile)
#include "tst_reconcile.moc"
