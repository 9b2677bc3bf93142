// The purchase reconciliation window's own commands (its buttons, its row popup), each reached
// as a user reaches it, on a printed list waiting for its receipt: what each stores is read
// back, and none shows an error.
#include "platform/data/settingsstore.h"
#include "spending/frmShoppingListUpdate.h"
#include "tests/support/testenv.h"
#include "tests/support/testregistry.h"
#include "tests/support/windowwalk.h"

#include <QDate>
#include <QTest>

using windowwalk::Command;

namespace {
// Seeds one printed list, "Weekly", with Milk and Flour, both products dated as bought today.
// Before a command runs, pending() and inInventory() both count 1 for each item, so a 0 read back
// afterwards is the command's doing.
void printedList(TestEnv& env) {
    const QString today = QDate::currentDate().toString(Qt::ISODate);
    // The IDs are set by hand because the SpendHistory rows below refer to Milk and Flour as
    // ItemID 1 and 2. QString::arg fills both '%1' marks in one call.
    env.exec(QStringLiteral("INSERT INTO Product (ID, Manufacturer, Name, Size, Category, LastPurchasedDate) VALUES "
                            "(1, 'Farm', 'Milk', '1 l', 'Dairy', '%1'), (2, 'Mill', 'Flour', '1 kg', 'Bakery', '%1')")
                 .arg(today));
    env.exec(QStringLiteral("INSERT INTO SpendHistory (ItemID, ItemListDate, ItemListName, ItemListCost, ItemStore, ItemCouponID) "
                            "VALUES (1, '%1', 'Weekly', 1.10, '', 0), (2, '%1', 'Weekly', 0.90, '', 0)")
                 .arg(today));
}
// Joins a query and its expected result into one effect, such as "sql:SELECT ... ItemListName =
// 'Weekly'=1". The query holds equals signs of its own, so only the last one parts it from the
// value.
QString sql(const QString& query, const QString& value) { return QStringLiteral("sql:") + query + QLatin1Char('=') + value; }
// The number is an exact row count, not a flag: pending(1, 0) demands that no Weekly row is left
// for Milk, and a duplicate row would fail pending(1, 1).
QString pending(int item, int n) {
    return sql(QStringLiteral("SELECT COUNT(*) FROM SpendHistory WHERE ItemID = %1 AND ItemListName = 'Weekly'").arg(item),
               QString::number(n));
}
QString bought(int item, int n) {
    return sql(QStringLiteral("SELECT COUNT(*) FROM SpendHistory WHERE ItemID = %1 AND ItemListName = ''").arg(item),
               QString::number(n));
}
// A product without a date, or one no longer in the table, counts 0 here, so the check doesn't
// tell a cleared date from a deleted product.
QString inInventory(int item, int n) {
    return sql(QStringLiteral("SELECT COUNT(*) FROM Product WHERE ID = %1 AND LastPurchasedDate > '1950-01-01'").arg(item),
               QString::number(n));
}
}  // namespace

class TestWalkReconcile : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this first and then runs commands() once for each row. The braces of a row are
    // positional: where, caption, typed fields, steps done first, answers to boxes, texts for
    // input prompts, expected effects.
    void commands_data() {
        windowwalk::addColumns();
        const QStringList load{QStringLiteral("type|cboShopingList=Weekly"), QStringLiteral("button|Load")};
        // The popup is opened on Milk but ticks the whole list, which is why the Apply row below
        // expects Flour to be bought as well.
        const QStringList loadAndTick = load + QStringList{QStringLiteral("lvListItems/Milk|Check All Entries")};
        windowwalk::addRow("Load", {"button", "Load", {}, {QStringLiteral("type|cboShopingList=Weekly")}, {}, {}, {
                                       "row:lvListItems/Milk", "row:lvListItems/Flour", pending(1, 1)}});
        windowwalk::addRow("Check All Entries, then Apply", {"button", "Apply", {}, loadAndTick, {}, {}, {
                                                                bought(1, 1), bought(2, 1), pending(1, 0), "norow:lvListItems/Milk", "changes:SpendHistory/ItemListName = 'Weekly'"}});
        // Nothing is ticked, so Yes drops the items without buying them: Milk counts 0 as pending,
        // 0 as bought and 0 in the inventory.
        windowwalk::addRow("Apply with none ticked, Yes", {"button", "Apply", {}, load, {vbYes}, {}, {
                                                              "says:have not been Checked", pending(1, 0), bought(1, 0),
                                                              inInventory(1, 0), "changes:Product/LastPurchasedDate > '1950-01-01'", "changes:SpendHistory/ItemListName = 'Weekly'"}});
        windowwalk::addRow("Apply with none ticked, No", {"button", "Apply", {}, load, {vbNo}, {}, {
                                                             "says:have not been Checked", pending(1, 1), inInventory(1, 1),
                                                             "row:lvListItems/Milk"}});
        windowwalk::addRow("Save after Check All Entries", {"button", "Save", {}, loadAndTick, {}, {}, {bought(1, 1), "closes", "changes:SpendHistory/ItemListName = 'Weekly'"}});
        // pending(2, 1) guards the neighbour: Flour must stay on the list when only Milk is
        // removed.
        windowwalk::addRow("Remove Item, Yes", {"lvListItems/Milk", "Remove Item", {}, load, {vbYes}, {}, {
                                                   pending(1, 0), inInventory(1, 0), pending(2, 1), "norow:lvListItems/Milk", "changes:Product/Name = 'Milk'", "changes:SpendHistory/ItemID = 1"}});
        windowwalk::addRow("Remove Item, No", {"lvListItems/Milk", "Remove Item", {}, load, {vbNo}, {}, {
                                                  pending(1, 1), inInventory(1, 1), "row:lvListItems/Milk", "says:remove Milk from the List"}});
        windowwalk::addRow("Edit Cost", {"lvListItems/Milk", "Edit Cost", {}, load, {}, {}, {"opens:frmShoppingListEditCost", pending(1, 1)}});
        windowwalk::addRow("Set Item's Isle", {"lvListItems/Milk", "Set Item's Isle", {}, load, {}, {}, {"says:will be added soon"}});
        windowwalk::addRow("Cancel", {"button", "Cancel", {}, {}, {}, {}, {"closes"}});
        windowwalk::addRow("Help", {"button", "Help", {}, {}, {}, {}, {"says:Help file is not installed"}});
    }
    void commands() {
        TestEnv env;
        SettingsStore::setValue(QStringLiteral("Settings"), QStringLiteral("ALLOW_EXPLODE"), QStringLiteral("False"));
        printedList(env);
        // The window deletes itself on close, and rows such as Cancel close it during the walk, so
        // w must not be used after walkRow().
        auto* w = new frmShoppingListUpdate;
        w->setAttribute(Qt::WA_DeleteOnClose);
        w->resize(800, 500);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        windowwalk::walkRow(w, windowwalk::fetch());
        windowwalk::closeAll();
    }
};
PANTROVA_TEST(TestWalkReconcile)
#include "tst_walk_spending.moc"
