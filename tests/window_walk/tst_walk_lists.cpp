// The shopping list editor's own commands (its toolbar, its row popup, its buttons), each
// reached as a user reaches it, on a saved list with products and a coupon: what each stores
// is read back, and none shows an error.
#include "lists/frmCurrentShoppingList.h"
#include "lists/frmRecurringList.h"
#include "lists/frmShoppingList.h"
#include "lists/frmShoppingListSelect.h"
#include "platform/data/settingsstore.h"
#include "tests/support/testenv.h"
#include "tests/support/testregistry.h"
#include "tests/support/windowwalk.h"

#include <QAbstractItemView>
#include <QModelIndex>
#include <QPointer>
#include <QTest>

using windowwalk::Command;
using windowwalk::changes;

namespace {
// Data shared by the editor, available lists and current lists tests: the saved list Weekly with
// Milk and Bread, a lasting coupon for Milk and one for Butter that expires in five days. Butter
// is neither a product nor on the list, so it can appear there only through its coupon.
void savedList(TestEnv& env) {
    env.exec(QStringLiteral("INSERT INTO ItemCategory (Name) VALUES ('Dairy'), ('Bakery')"));
    env.exec(QStringLiteral("INSERT INTO Manufacturer (Name, UPC_Number) VALUES ('Farm', ''), ('Mill', '')"));
    env.exec(QStringLiteral("INSERT INTO ItemSize (Name, Abbreviation) VALUES ('each', 'ea'), ('1 l', 'l')"));
    env.exec(QStringLiteral("INSERT INTO Product (Manufacturer, Name, Size, Category, Cost) VALUES "
                            "('Farm', 'Milk', '1 l', 'Dairy', 1.10), ('Mill', 'Bread', 'each', 'Bakery', 2.00)"));
    // A list is simply the ShopList rows that share a Name, so Weekly counts as 2 in the checks
    // below. Both rows start with IsCurrent 0.
    env.exec(QStringLiteral("INSERT INTO ShopList (Name, Store, Dates, ItemName, ItemQuantity, ItemManufacturer, ItemSize, "
                            "ItemStyle, ItemCost, Coupon, CouponID, Recurring, IsCurrent, ItemSource) VALUES "
                            "('Weekly', 'Any', 'None', 'Milk', '2', 'Farm', '1 l', 'Dairy', 1.10, 0, 0, '', 0, ''), "
                            "('Weekly', 'Any', 'None', 'Bread', '1', 'Mill', 'each', 'Bakery', 2.00, 0, 0, '', 0, '')"));
    // ItemID 1 means Milk, the first product inserted above. Changing the order of the products
    // would give these prices to Bread.
    env.exec(QStringLiteral("INSERT INTO SpendHistory (ItemID, ItemListDate, ItemListName, ItemListCost, ItemStore) "
                            "VALUES (1, '2026-01-05', '', 1.10, 'Lidl'), (1, '2026-02-05', '', 1.20, 'Lidl')"));
    env.exec(QStringLiteral("INSERT INTO Coupons (Manufacturer, Product, Size, Value, Expiration, Quantity, Category, Store, OwnerList) "
                            "VALUES ('Farm', 'Milk', '1 l', '0.50', '2099-01-01', '1', 'Dairy', '', '')"));
    // A coupon about to expire, for the pending-coupons drop-down.
    env.exec(QStringLiteral("INSERT INTO Coupons (Manufacturer, Product, Size, Value, Expiration, Quantity, Category, Store, OwnerList) "
                            "VALUES ('Farm', 'Butter', 'each', '0.30', date('now', '+5 days'), '1', 'Dairy', '', '')"));
}

// The pending-coupons window answered: the coupon about to expire ticked and loaded.
bool loadPendingCoupon(QWidget* modal) {
    // Any other modal window is turned down before its widgets are looked up.
    if (!modal->inherits("frmPurgeSelect")) return false;
    QAbstractItemView* v = windowwalk::view(modal, QStringLiteral("lvPurgeCoupons"));
    const QModelIndex butter = windowwalk::row(v, QStringLiteral("Butter"));
    // When Butter is not offered there is nothing to tick, and false is returned instead of
    // clicking at an empty rectangle.
    if (!butter.isValid()) return false;
    // Scrolled into view first, because visualRect() gives viewport coordinates and a row out of
    // sight would put the click outside the visible area.
    v->scrollTo(butter);
    // Mouse events of an item view arrive at its viewport, and the rectangle is in the viewport's
    // coordinates. The click makes Butter the current row, which the key press below acts on.
    QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, v->visualRect(butter).center());
    // Space toggles the check box of the current row. Keys go to the view itself, not to its
    // viewport.
    QTest::keyClick(v, Qt::Key_Space);
    return windowwalk::click(modal, QStringLiteral("Load"));
}

// Adds a second list of a single row, so that the checks can tell a change to one list from a
// change to both, and a merge of the two gives 2 + 1 = 3 rows.
void partyList(TestEnv& env) {
    env.exec(QStringLiteral("INSERT INTO ShopList (Name, Store, Dates, ItemName, ItemQuantity, ItemManufacturer, ItemSize, "
                            "ItemStyle, ItemCost, Coupon, CouponID, Recurring, IsCurrent, ItemSource) VALUES "
                            "('Party', 'Any', 'None', 'Chips', '3', 'Any', 'each', 'Snacks', 1.00, 0, 0, '', 0, '')"));
}

// The expected value follows the last equals sign, since the queries have their own: "... AND
// ItemName = 'Milk'=5" expects 5.
QString sql(const QString& query, const QString& value) { return QStringLiteral("sql:") + query + QLatin1Char('=') + value; }
// Counts the stored rows of one list. After savedList() and partyList() that is 2 for Weekly and 1
// for Party.
QString listedIn(const char* list, int n) {
    return sql(QStringLiteral("SELECT COUNT(*) FROM ShopList WHERE Name = '%1'").arg(QLatin1String(list)), QString::number(n));
}
// A list saved: its rows, and its text kept for the handheld and the mail.
const QStringList savesWeekly{changes("ShopList", "Name = 'Weekly'"), changes("Messages", "Title = 'Weekly'")};
// Looks at the table, not at the window. An item deleted in the editor still counts 1 and an added
// one still counts 0 until SaveList, and many rows below rest on that difference.
QString listed(const char* item, int n) {
    return sql(QStringLiteral("SELECT COUNT(*) FROM ShopList WHERE Name = 'Weekly' AND ItemName = '%1'").arg(QLatin1String(item)),
               QString::number(n));
}
}  // namespace

// Drives the editor on the saved list Weekly. Most checks come in pairs, one for what the window
// shows and one for what the table holds, because edits to the list stay in the window until they
// are saved.
class TestWalkListEditor : public QObject {
    Q_OBJECT
private slots:
    void commands_data() {
        windowwalk::addColumns();
        // A step is written as place, bar, command. Used as a first step, this one leaves the
        // editor with an unsaved change.
        const QString deleteMilk = QStringLiteral("lvShoppingList/Milk|Delete Item(s)");
        // Milk is gone from the window but its stored row is still there, as nothing has been
        // saved yet.
        windowwalk::addRow("Delete Item(s)", {"lvShoppingList/Milk", "Delete Item(s)", {}, {}, {vbYes}, {}, {
                                                 "norow:lvShoppingList/Milk", "row:lvShoppingList/Bread", listed("Milk", 1)}});
        // The Yes answers the question raised by the deletion in the first step. SaveList then
        // brings the table in line with the window: Milk 0, Bread 1.
        windowwalk::addRow("SaveList after a deletion", {"button", "SaveList", {}, {deleteMilk}, {vbYes}, {}, QStringList{
                                                            listed("Milk", 0), listed("Bread", 1), "stays"} + savesWeekly});
        // Editing takes the item out of the list and puts it into the entry fields, while the
        // stored row stays as it was.
        windowwalk::addRow("Edit Item", {"lvShoppingList/Milk", "Edit Item", {}, {}, {}, {}, {
                                            "norow:lvShoppingList/Milk", "text:cboItem=Milk", listed("Milk", 1)}});
        // The full round for an existing item: Milk is lifted into the fields, its quantity 2 is
        // overtyped with 5, it is added back and the list is saved. The answers serve the steps
        // and the command together, in the order the questions come.
        windowwalk::addRow("Edit Item, then Add to List and SaveList",
                           {"button", "SaveList", {}, {QStringLiteral("lvShoppingList/Milk|Edit Item"), QStringLiteral("type|txtQuantity=5"),
                                                       QStringLiteral("button|Add to List")},
                            {vbNo, vbYes, vbYes}, {}, QStringList{
                                sql(QStringLiteral("SELECT ItemQuantity FROM ShopList WHERE Name = 'Weekly' AND ItemName = 'Milk'"), "5"),
                                listed("Bread", 1)} + savesWeekly});
        windowwalk::addRow("Find Coupon", {"lvShoppingList/Milk", "Find Coupon", {}, {}, {}, {}, {"says:will be added soon", "stays", listed("Milk", 1)}});
        windowwalk::addRow("View Price History", {"lvShoppingList/Milk", "View Price History", {}, {}, {}, {}, {"opens:frmItemPriceHistory"}});
        // Eggs is not a known product. Adding it writes the Product row at once, but the list row
        // waits for SaveList, so listed() is still 0.
        windowwalk::addRow("Add to List", {"button", "Add to List", "cboItem=Eggs;txtQuantity=6;cboItemCategory=Dairy;cboManufacturer=Farm;cboSize=each", {}, {}, {}, {
                                              "row:lvShoppingList/Eggs", listed("Eggs", 0), changes("Product", "Name = 'Eggs'")}});
        // The same entry followed by a save: now Eggs is stored, and Milk, which was not touched,
        // is still there once.
        windowwalk::addRow("Add to List, then SaveList", {"button", "SaveList", "cboItem=Eggs;txtQuantity=6;cboItemCategory=Dairy;cboManufacturer=Farm;cboSize=each",
                                                          {QStringLiteral("button|Add to List")}, {vbYes, vbYes, vbYes}, {}, QStringList{
                                                              listed("Eggs", 1), listed("Milk", 1), changes("Product", "Name = 'Eggs'")} + savesWeekly});
        // Clearing asks twice, first OK or Cancel, then Yes or No. With both agreed the stored
        // rows go immediately, without a SaveList.
        windowwalk::addRow("ClearList, OK and Yes", {"button", "ClearList", {}, {}, {vbOK, vbYes}, {}, {
                                                        "says:Proceeding will completely remove", "norow:lvShoppingList/Milk", listed("Milk", 0),
                                                        changes("ShopList", "Name = 'Weekly'")}});
        // Refusing the second question leaves both the window and the table as they were.
        windowwalk::addRow("ClearList, OK and No", {"button", "ClearList", {}, {}, {vbOK, vbNo}, {}, {
                                                       "says:Proceeding will completely remove", "row:lvShoppingList/Milk", listed("Milk", 1)}});
        // Cancel at the first question ends the command, so one answer is enough.
        windowwalk::addRow("ClearList, Cancel", {"button", "ClearList", {}, {}, {vbCancel}, {}, {
                                                    "says:clear this list", "row:lvShoppingList/Milk", listed("Milk", 1)}});
        // Nothing follows the bar, so the step only picks the Bread row and runs no command on it.
        // Remove then acts on the picked row.
        windowwalk::addRow("Remove", {"button", "Remove", {}, {QStringLiteral("lvShoppingList/Bread|")}, {vbYes}, {}, {
                                         "norow:lvShoppingList/Bread", "row:lvShoppingList/Milk"}});
        // Each look from another one: the list opens as a report.
        const QStringList asIcons{QStringLiteral("button|LgIcon")};
        windowwalk::addRow("Report", {"button", "Report", {}, asIcons, {}, {}, {"look:lvShoppingList=report", "row:lvShoppingList/Milk"}});
        windowwalk::addRow("LgIcon", {"button", "LgIcon", {}, {}, {}, {}, {"look:lvShoppingList=icon", "row:lvShoppingList/Milk"}});
        windowwalk::addRow("SmIcon", {"button", "SmIcon", {}, {}, {}, {}, {"look:lvShoppingList=small icon", "row:lvShoppingList/Milk"}});
        // Sorted the other way first, so the button has to change the order. On a list already in
        // that order the check would pass even if Ascend did nothing.
        windowwalk::addRow("Ascend", {"button", "Ascend", {}, {QStringLiteral("button|Decend")}, {}, {}, {"order:lvShoppingList=Bread,Milk"}});
        windowwalk::addRow("Decend", {"button", "Decend", {}, {QStringLiteral("button|Ascend")}, {}, {}, {"order:lvShoppingList=Milk,Bread"}});
        // Butter expires in five days and so falls within all three periods. Loading puts it in
        // the window only, hence listed() 0. The word Load in the row name makes commands() supply
        // loadPendingCoupon().
        for (const char* days : {"7 Days", "14 Days", "30 Days"})
            windowwalk::addRow(qPrintable(QStringLiteral("Pending coupons, %1, Load").arg(QLatin1String(days))),
                               {"button/PendingCoupons", days, {}, {}, {}, {}, {
                                    "opens:frmPurgeSelect", "row:lvShoppingList/Butter", "row:lvShoppingList/Milk", listed("Butter", 0)}});
        // The name has no "Load" in it, so the coupon is not ticked or loaded and Butter must stay
        // off the list.
        windowwalk::addRow("Pending coupons, 7 Days, Close", {"button/PendingCoupons", "7 Days", {}, {}, {}, {}, {
                                                                 "opens:frmPurgeSelect", "norow:lvShoppingList/Butter"}});
        // Once saved, Butter is a stored row beside Milk, and its row in Coupons changes too.
        windowwalk::addRow("Pending coupons, 7 Days, Load, then SaveList",
                           {"button", "SaveList", {}, {QStringLiteral("button/PendingCoupons|7 Days")}, {vbYes, vbYes, vbYes}, {}, QStringList{
                                listed("Butter", 1), listed("Milk", 1), changes("Coupons", "Product = 'Butter'")} + savesWeekly});
        // The printout is shown first, as the settings ask by default.
        windowwalk::addRow("Print", {"button", "Print", {}, {}, {}, {}, {
                                        "stays", "opens:report::PreviewWindow=Shopping List", listed("Milk", 1)}});
        windowwalk::addRow("RecurringOpen", {"button", "RecurringOpen", {}, {}, {}, {}, {"opens:frmRecurringList"}});
        windowwalk::addRow("Help", {"button", "Help", {}, {}, {}, {}, {"says:Help file is not installed"}});
        // With nothing edited the window closes without a question, so no answer is given.
        windowwalk::addRow("Close", {"button", "Close", {}, {}, {}, {}, {"closes", listed("Milk", 1)}});
        // The first answer is for the deletion, the second for the warning on closing. OK throws
        // the deletion away, so Milk is still stored.
        windowwalk::addRow("Close after a deletion, OK", {"button", "Close", {}, {deleteMilk}, {vbYes, vbOK}, {}, {
                                                              "says:has not been saved, Exit anyway", "closes", listed("Milk", 1)}});
        // The same warning answered with Cancel: the editor stays open and the table is unchanged.
        windowwalk::addRow("Close after a deletion, Cancel", {"button", "Close", {}, {deleteMilk}, {vbYes, vbCancel}, {}, {
                                                             "says:has not been saved, Exit anyway", "stays", listed("Milk", 1)}});
    }
    void commands() {
        TestEnv env;
        SettingsStore::setValue(QStringLiteral("Settings"), QStringLiteral("ALLOW_EXPLODE"), QStringLiteral("False"));
        savedList(env);
        // Set before ShowEditor(), so that the editor opens on Weekly and not on an empty or
        // earlier list.
        frmShoppingList::SetCurrentListName(QStringLiteral("Weekly"));
        frmShoppingList::ShowEditor();
        // The editor is fetched through Existing() because ShowEditor() is not used for a result
        // here; the check below stops the test if there is none.
        frmShoppingList* w = frmShoppingList::Existing();
        QVERIFY(w);
        w->resize(1400, 700);
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QTest::qWait(20);
        // Decided by the row's name, with case: "Pending coupons, 7 Days, Load" matches and
        // "Pending coupons, 7 Days, Close" does not. Renaming a row can therefore change how it is
        // run.
        const bool load = QString::fromLatin1(QTest::currentDataTag()).contains(QLatin1String("Load"));
        // The empty std::function is spelled out so that both branches of the conditional have a
        // common type.
        windowwalk::walkRow(w, windowwalk::fetch(), load ? loadPendingCoupon : std::function<bool(QWidget*)>());
        windowwalk::closeAll();
        // Clears away an editor that is still there, so the next row starts with a new one.
        // Deleting a null pointer does nothing.
        delete frmShoppingList::Existing();
    }
};
PANTROVA_TEST(TestWalkListEditor)
class TestWalkAvailableLists : public QObject {
    Q_OBJECT
private slots:
    void commands_data() {
        windowwalk::addColumns();
        // The first arg() fills in the list name and the second the count: Weekly and 2 give "...
        // WHERE Name = 'Weekly'=2".
        const QString lists = QStringLiteral("sql:SELECT COUNT(*) FROM ShopList WHERE Name = '%1'=%2");
        // Monthly is typed into the input box. Both rows of Weekly take the new name, so Monthly
        // has 2 and Weekly 0, and Party is still listed.
        windowwalk::addRow("Rename List, Yes", {"lvAvailableLists/Weekly", "Rename List", {}, {}, {vbYes}, {QStringLiteral("Monthly")}, {
                                                   "asks:new name would you like to use for Weekly", lists.arg("Monthly").arg(2),
                                                   lists.arg("Weekly").arg(0), "row:lvAvailableLists/Monthly", "row:lvAvailableLists/Party",
                                                   changes("ShopList", "Name = 'Weekly'")}});
        windowwalk::addRow("Rename List, No", {"lvAvailableLists/Weekly", "Rename List", {}, {}, {vbNo}, {QStringLiteral("Monthly")}, {
                                                  "says:permanently rename this List", lists.arg("Weekly").arg(2), "row:lvAvailableLists/Weekly"}});
        // Taking a name already in use needs a second Yes. The lists are joined: the 2 rows of
        // Weekly and the 1 of Party make 3 under Party.
        windowwalk::addRow("Rename List onto another list", {"lvAvailableLists/Weekly", "Rename List", {}, {}, {vbYes, vbYes},
                                                             {QStringLiteral("Party")}, {lists.arg("Weekly").arg(0), lists.arg("Party").arg(3),
                                                                                         "norow:lvAvailableLists/Weekly",
                                                                                         changes("ShopList", "Name = 'Weekly'")}});
        // Only the chosen list goes: Weekly drops from 2 to 0 while Party keeps its 1 row.
        windowwalk::addRow("Delete List, Yes", {"lvAvailableLists/Weekly", "Delete List", {}, {}, {vbYes}, {}, {
                                                   lists.arg("Weekly").arg(0), lists.arg("Party").arg(1), "norow:lvAvailableLists/Weekly",
                                                   "row:lvAvailableLists/Party", changes("ShopList", "Name = 'Weekly'")}});
        windowwalk::addRow("Delete List, No", {"lvAvailableLists/Weekly", "Delete List", {}, {}, {vbNo}, {}, {
                                                  "says:permanently remove this List", lists.arg("Weekly").arg(2), "row:lvAvailableLists/Weekly"}});
        windowwalk::addRow("Preview List", {"lvAvailableLists/Weekly", "Preview List", {}, {}, {}, {}, {"says:will be added soon"}});
        // Party is ticked with Space first. The row itself only checks that the window closes;
        // which list was chosen is compared at the end of commands().
        windowwalk::addRow("Select", {"button", "Select", {}, {QStringLiteral("lvAvailableLists/Party|key:Space")}, {}, {}, {"closes"}});
        windowwalk::addRow("Cancel", {"button", "Cancel", {}, {}, {}, {}, {"closes"}});
        windowwalk::addRow("Help", {"button", "Help", {}, {}, {}, {}, {"says:Help file is not installed"}});
    }
    void commands() {
        TestEnv env;
        SettingsStore::setValue(QStringLiteral("Settings"), QStringLiteral("ALLOW_EXPLODE"), QStringLiteral("False"));
        savedList(env);
        partyList(env);
        // This is static and outlives the window, so a choice left by an earlier row is cleared
        // before it could satisfy the comparison at the end.
        frmShoppingListSelect::SelectedList.clear();
        frmShoppingListSelect::ListMode = 1;
        // A QPointer turns null when the window is deleted, which may happen during the walk, as
        // several rows close it.
        QPointer<frmShoppingListSelect> w = frmShoppingListSelect::ShowWindow(nullptr);
        QVERIFY(w);
        QVERIFY(QTest::qWaitForWindowExposed(w));
        windowwalk::walkRow(w, windowwalk::fetch());
        windowwalk::closeAll();
        // Compared only for the row named exactly "Select". The choice can still be read after the
        // windows are closed because it does not belong to a window object.
        if (QTest::currentDataTag() == QLatin1String("Select")) QCOMPARE(frmShoppingListSelect::SelectedList, QStringLiteral("Party"));
    }
};
PANTROVA_TEST(TestWalkAvailableLists)
class TestWalkCurrentLists : public QObject {
    Q_OBJECT
private slots:
    // Party starts with IsCurrent 0, so a 1 read back after ticking it shows that the tick was
    // stored.
    void commands_data() {
        windowwalk::addColumns();
        // The query itself ends in "IsCurrent = 1", and the part after the last equals sign is the
        // expected count: arg(0) gives "... AND IsCurrent = 1=0", meaning no such row.
        const QString current = QStringLiteral("sql:SELECT COUNT(*) FROM ShopList WHERE Name = 'Party' AND IsCurrent = 1=%1");
        const QStringList tick{QStringLiteral("lvCurrentLists/Party|key:Space")};
        const QString party = changes("ShopList", "Name = 'Party'");
        // Apply stores the tick without asking and leaves the window open.
        windowwalk::addRow("Apply", {"button", "Apply", {}, tick, {}, {}, {current.arg(1), "stays", party}});
        // Save asks first. Yes stores and closes, No closes without storing, and Cancel does
        // neither, as this row and the next two show.
        windowwalk::addRow("Save, Yes", {"button", "Save", {}, tick, {vbYes}, {}, {"says:Do you wish to save it", current.arg(1), "closes", party}});
        windowwalk::addRow("Save, No", {"button", "Save", {}, tick, {vbNo}, {}, {"says:Do you wish to save it", current.arg(0), "closes"}});
        windowwalk::addRow("Save, Cancel", {"button", "Save", {}, tick, {vbCancel}, {}, {"says:Do you wish to save it", current.arg(0), "stays"}});
        // Here the question is about dropping the changes, so Yes means the tick is lost and the
        // window closes.
        windowwalk::addRow("Cancel, Yes", {"button", "Cancel", {}, tick, {vbYes}, {}, {"says:Cancel changes", current.arg(0), "closes"}});
        windowwalk::addRow("Cancel, No", {"button", "Cancel", {}, tick, {vbNo}, {}, {"says:Cancel changes", "stays"}});
        // This opens the list editor as a second window, which is why commands() deletes a
        // remaining editor at its end.
        windowwalk::addRow("Edit List", {"lvCurrentLists/Party", "Edit List", {}, {}, {}, {}, {"opens:frmShoppingList"}});
        windowwalk::addRow("Delete List, Yes", {"lvCurrentLists/Party", "Delete List", {}, {}, {vbYes}, {}, {
                                                   listedIn("Party", 0), listedIn("Weekly", 2), "norow:lvCurrentLists/Party", party}});
        windowwalk::addRow("Delete List, No", {"lvCurrentLists/Party", "Delete List", {}, {}, {vbNo}, {}, {
                                                  "says:permanently remove this List", listedIn("Party", 1), "row:lvCurrentLists/Party"}});
        windowwalk::addRow("Help", {"button", "Help", {}, {}, {}, {}, {"says:Help file is not installed"}});
    }
    void commands() {
        TestEnv env;
        SettingsStore::setValue(QStringLiteral("Settings"), QStringLiteral("ALLOW_EXPLODE"), QStringLiteral("False"));
        savedList(env);
        partyList(env);
        auto* w = new frmCurrentShoppingList;
        // Closing deletes the window, as Save and Cancel may do during the walk, so w is not used
        // after walkRow().
        w->setAttribute(Qt::WA_DeleteOnClose);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        windowwalk::walkRow(w, windowwalk::fetch());
        windowwalk::closeAll();
        delete frmShoppingList::Existing();
    }
};
PANTROVA_TEST(TestWalkCurrentLists)
class TestWalkRecurringLists : public QObject {
    Q_OBJECT
private slots:
    void commands_data() {
        windowwalk::addColumns();
        // Ticks the whole recurring list by its name; OK then works on the ticked lists.
        const QStringList tick{QStringLiteral("tvRecurList/Staples|key:Space")};
        // No editor is open at this point, so OK asks whether to open one. Yes opens it and closes
        // this window, while No, in the next row, leaves this window open.
        windowwalk::addRow("OK with the editor closed, Yes", {"button", "OK", {}, tick, {vbYes}, {}, {
                                                                 "says:Shopping List form is not open", "opens:frmShoppingList", "closes"}});
        windowwalk::addRow("OK with the editor closed, No", {"button", "OK", {}, tick, {vbNo}, {}, {
                                                                "says:Shopping List form is not open", "stays"}});
        // Coffee is one of the two seeded items, so one match is reported. The two blanks before
        // the 1 are part of the expected text.
        windowwalk::addRow("Search", {"button", "Search", "txtSearch=Coffee", {}, {}, {}, {"says:There are  1 match(es)"}});
        windowwalk::addRow("Close", {"button", "Close", {}, {}, {}, {}, {"closes"}});
        windowwalk::addRow("Help", {"button", "Help", {}, {}, {}, {}, {"says:direct link to this Help Topic"}});
    }
    void commands() {
        TestEnv env;
        SettingsStore::setValue(QStringLiteral("Settings"), QStringLiteral("ALLOW_EXPLODE"), QStringLiteral("False"));
        // This test uses its own data in place of savedList(): one list of two items, with the
        // Recurring column holding the list's name, where the other lists leave it empty.
        env.exec(QStringLiteral("INSERT INTO ShopList (Name, Store, Dates, ItemName, ItemQuantity, ItemManufacturer, ItemSize, "
                                "ItemStyle, ItemCost, Coupon, CouponID, Recurring, IsCurrent, ItemSource) VALUES "
                                "('Staples', 'Any', 'None', 'Coffee', '1', 'Roast', '500 g', 'Drinks', 4.00, 0, 0, 'Staples', 0, ''), "
                                "('Staples', 'Any', 'None', 'Tea', '2', 'Leaf', 'each', 'Drinks', 2.00, 0, 0, 'Staples', 0, '')"));
        auto* w = new frmRecurringList;
        w->setAttribute(Qt::WA_DeleteOnClose);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        windowwalk::walkRow(w, windowwalk::fetch());
        // The ticked list's items are in the editor the OK opened.
        if (QTest::currentDataTag() == QLatin1String("OK with the editor closed, Yes") && !QTest::currentTestFailed()) {
            // Done before closeAll(), while the editor is still open, and skipped if the walk has
            // already failed, so that one failure is not reported twice.
            frmShoppingList* editor = frmShoppingList::Existing();
            QVERIFY(editor);
            QVERIFY(windowwalk::row(windowwalk::view(editor, QStringLiteral("lvShoppingList")), QStringLiteral("Coffee")).isValid());
            QVERIFY(windowwalk::row(windowwalk::view(editor, QStringLiteral("lvShoppingList")), QStringLiteral("Tea")).isValid());
        }
        windowwalk::closeAll();
        // The editor opened by OK must not be carried over, because the next row expects to find
        // it closed.
        delete frmShoppingList::Existing();
    }
};
PANTROVA_TEST(TestWalkRecurringLists)
#include "tst_walk_lists.moc"
