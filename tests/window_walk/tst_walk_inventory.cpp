// The inventory window's own commands (its row popup, its buttons), each reached as a user
// reaches it, on a database with products bought and one coupon: what each stores is read
// back, and none shows an error.
#include "catalog/frmProductInventory.h"
#include "platform/data/settingsstore.h"
#include "tests/support/testenv.h"
#include "tests/support/testregistry.h"
#include "tests/support/windowwalk.h"

#include <QDate>
#include <QTest>

using windowwalk::Command;

namespace {
// Fills the tables the rows below depend on: two makers, two bought products, two past prices for
// Milk and one coupon. The price rows name their product by number, ItemID 1, so Milk has to stay
// the first product inserted.
void inventory(TestEnv& env) {
    // Counted back from today, so the products are recent purchases on whatever day the test runs.
    // The ISO form sorts as text in date order, which the comparison with '1950-01-01' in
    // inInventory() relies on.
    const QString bought = QDate::currentDate().addDays(-3).toString(Qt::ISODate);
    env.exec(QStringLiteral("INSERT INTO Manufacturer (Name, UPC_Number) VALUES ('Farm', ''), ('Mill', '')"));
    // One arg() call fills both %1 markers, so Milk and Flour share the same purchase date.
    env.exec(QStringLiteral("INSERT INTO Product (Manufacturer, Name, Size, Category, Cost, lastpurchasedquantity, "
                            "LastPurchasedDate, TimesPurchased) VALUES "
                            "('Farm', 'Milk', '1 l', 'Dairy', 1.10, '2', '%1', 3), "
                            "('Mill', 'Flour', '1 kg', 'Bakery', 0.90, '1', '%1', 1)")
                 .arg(bought));
    env.exec(QStringLiteral("INSERT INTO SpendHistory (ItemID, ItemListDate, ItemListName, ItemListCost, ItemStore) "
                            "VALUES (1, '2026-01-05', '', 1.10, 'Lidl'), (1, '2026-02-05', '', 1.20, 'Lidl')"));
    // The coupon agrees with Milk in maker, name and size, and nothing here matches Flour. That
    // difference decides which product raises the coupon question and which one survives the
    // coupon filter. OwnerList starts empty, so a value found there later was written by the
    // command.
    env.exec(QStringLiteral("INSERT INTO Coupons (Manufacturer, Product, Size, Value, Expiration, Quantity, Category, Store, OwnerList) "
                            "VALUES ('Farm', 'Milk', '1 l', '0.50', '2099-01-01', '1', 'Dairy', '', '')"));
}

// Joins a query and its expected result into one check. The queries contain equals signs
// themselves, so the expected value is what follows the last one: "... WHERE ItemName = 'Milk'=1"
// expects 1.
QString sql(const QString& query, const QString& value) { return QStringLiteral("sql:") + query + QLatin1Char('=') + value; }
// A product counts as in the inventory while its purchase date is later than 1950-01-01. Removing
// it therefore changes the date and keeps the Product row, and n goes from 1 to 0.
QString inInventory(const char* product, int n) {
    return sql(QStringLiteral("SELECT COUNT(*) FROM Product WHERE Name = '%1' AND LastPurchasedDate > '1950-01-01'")
                   .arg(QLatin1String(product)),
               QString::number(n));
}
// Taking a product out of the inventory marks it as never bought.
QString leaves(const char* product) { return QStringLiteral("changes:Product/Name = '%1'").arg(QLatin1String(product)); }
// Counts only rows with IsCurrent = 1, so an item stored on some other saved list does not satisfy
// it.
QString onList(const char* product, int n) {
    return sql(QStringLiteral("SELECT COUNT(*) FROM ShopList WHERE ItemName = '%1' AND IsCurrent = 1").arg(QLatin1String(product)),
               QString::number(n));
}
}  // namespace

class TestWalkInventory : public QObject {
    Q_OBJECT
private slots:
    // The fields of a row go by position: where to act, the command, text to type, steps to run
    // first, answers to message boxes, answers to input boxes, and the checks. Empty braces keep a
    // place, so leaving one out would shift the rest.
    void commands_data() {
        windowwalk::addColumns();
        // Milk is checked along with Flour, so a command that took out more than the chosen row
        // would fail.
        windowwalk::addRow("Remove Item", {"lvInventory/Flour", "Remove Item", {}, {}, {}, {}, {
                                              inInventory("Flour", 0), inInventory("Milk", 1), "norow:lvInventory/Flour",
                                              "row:lvInventory/Milk", leaves("Flour")}});
        // Flour has no coupon, so no answer is supplied. The product moves: it is on the current
        // list once and no longer in the inventory.
        windowwalk::addRow("Add to Shopping List", {"lvInventory/Flour", "Add to Shopping List", {}, {}, {}, {}, {
                                                       onList("Flour", 1), inInventory("Flour", 0), "norow:lvInventory/Flour",
                                                       inInventory("Milk", 1), onList("Milk", 0), leaves("Flour"),
                                                       "changes:ShopList/ItemName = 'Flour'"}});
        // Yes ties the coupon to the item: Coupon becomes 1 in ShopList and OwnerList becomes
        // 'Current' in Coupons, so three tables are expected to change.
        windowwalk::addRow("Add to Shopping List with its coupon, Yes",
                           {"lvInventory/Milk", "Add to Shopping List", {}, {}, {vbYes}, {}, {
                                "says:There is a Coupon for this Item", onList("Milk", 1), inInventory("Milk", 0),
                                sql(QStringLiteral("SELECT Coupon FROM ShopList WHERE ItemName = 'Milk'"), "1"),
                                sql(QStringLiteral("SELECT OwnerList FROM Coupons WHERE Product = 'Milk'"), "Current"), leaves("Milk"),
                                "changes:ShopList/ItemName = 'Milk'", "changes:Coupons/Product = 'Milk'"}});
        // No still moves Milk to the list, but Coupon stays 0 and OwnerList stays empty, so no
        // change to Coupons is listed.
        windowwalk::addRow("Add to Shopping List with its coupon, No",
                           {"lvInventory/Milk", "Add to Shopping List", {}, {}, {vbNo}, {}, {
                                "says:There is a Coupon for this Item", onList("Milk", 1),
                                sql(QStringLiteral("SELECT Coupon FROM ShopList WHERE ItemName = 'Milk'"), "0"),
                                sql(QStringLiteral("SELECT OwnerList FROM Coupons WHERE Product = 'Milk'"), ""), leaves("Milk"),
                                "changes:ShopList/ItemName = 'Milk'"}});
        windowwalk::addRow("Add New Item", {"lvInventory/Milk", "Add New Item", {}, {}, {}, {}, {"opens:frmProductNew"}});
        windowwalk::addRow("Edit Product", {"lvInventory/Milk", "Edit Product", {}, {}, {}, {}, {"opens:frmProductDetail"}});
        windowwalk::addRow("Item Price History", {"lvInventory/Milk", "Item Price History", {}, {}, {}, {}, {"opens:frmItemPriceHistory"}});
        // Printed in the print dialog: where no printer is, the printout is a PDF file.
        const QStringList print{QStringLiteral("QPrintDialog:button|Print")};
        windowwalk::addRow("Print List", {"lvInventory/Milk", "Print List", {}, {}, {}, {}, {
                                             "stays", "printout:Inventory.pdf", "opens:QPrintDialog"}, print});
        // Without the extra print steps the dialog opens but is not accepted, so no printout is
        // expected.
        windowwalk::addRow("Print List, Cancel", {"lvInventory/Milk", "Print List", {}, {}, {}, {}, {"stays", "opens:QPrintDialog"}});
        windowwalk::addRow("Preview List", {"lvInventory/Milk", "Preview List", {}, {}, {}, {}, {"stays", "opens:report::PreviewWindow"}});
        windowwalk::addRow("Print Worksheet", {"lvInventory/Milk", "Print Worksheet", {}, {}, {}, {}, {
                                                  "stays", "printout:Inventory Worksheet.pdf", "opens:QPrintDialog"}, print});
        windowwalk::addRow("Inventory Options", {"lvInventory/Milk", "Inventory Options", {}, {}, {}, {}, {"opens:frmOptions"}});
        // The box is ticked as a step beforehand, since the filter takes effect with the button.
        // Milk stays because of its coupon and Flour drops out.
        windowwalk::addRow("Apply Filter", {"button", "Apply Filter", {}, {QStringLiteral("check|chkCouponItemsOnly")}, {}, {}, {
                                               "row:lvInventory/Milk", "norow:lvInventory/Flour"}});
        windowwalk::addRow("Close", {"button", "Close", {}, {}, {}, {}, {"closes"}});
        windowwalk::addRow("Help", {"button", "Help", {}, {}, {}, {}, {"says:Help file is not installed"}});
    }
    // Qt Test calls this once for each row above. Each call sets up its own environment and data
    // before the window is made, so no row depends on what another one stored.
    void commands() {
        TestEnv env;
        SettingsStore::setValue(QStringLiteral("Settings"), QStringLiteral("ALLOW_EXPLODE"), QStringLiteral("False"));
        inventory(env);
        auto* w = new frmProductInventory;
        // The window deletes itself when closed, so it has to live on the heap and must not be
        // used after walkRow(), which may have closed it.
        w->setAttribute(Qt::WA_DeleteOnClose);
        w->resize(900, 600);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        windowwalk::walkRow(w, windowwalk::fetch());
        windowwalk::closeAll();
    }
};
PANTROVA_TEST(TestWalkInventory)
#include "tst_walk_inventory.moc"
