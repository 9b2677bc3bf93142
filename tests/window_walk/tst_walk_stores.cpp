// The store windows' own commands (the store listing, one store's aisle map), each reached as
// a user reaches it, on a database with a mapped store, its list rows and products: what each
// stores is read back, and none shows an error.
#include "catalog/frmAllStores.h"
#include "catalog/frmNewItemCategory.h"
#include "catalog/frmStoreIsleSetup.h"
#include "platform/data/settingsstore.h"
#include "tests/support/testenv.h"
#include "tests/support/testregistry.h"
#include "tests/support/windowwalk.h"

#include <QTest>

using windowwalk::Command;
using windowwalk::changes;

namespace {
// The starting state for all three test classes below. Lidl has Dairy mapped on its first isle,
// while Bakery and Frozen stay unmapped, so there is always something to add and something to
// leave over. Aldi is the bystander that a rename or delete of Lidl must not touch.
void mappedStore(TestEnv& env) {
    env.exec(QStringLiteral("INSERT INTO Store (Name, isles) VALUES ('Lidl', 2), ('Aldi', 4)"));
    env.exec(QStringLiteral("INSERT INTO ItemCategory (Name) VALUES ('Dairy'), ('Bakery'), ('Frozen')"));
    // The isle name has two spaces before its number. The rows below spell "Isle  1" and "Isle  7"
    // the same way, and a single space would no longer match this text.
    env.exec(QStringLiteral("INSERT INTO IsleMap (Store, ItemCategory, Isle, IsleOrder) VALUES ('Lidl', 'Dairy', 'Isle  1', 1)"));
    env.exec(QStringLiteral("INSERT INTO Product (Manufacturer, Name, Size, Category) VALUES ('Farm', 'Milk', '1 l', 'Dairy')"));
    // ItemID 1 counts on Milk, inserted just above without an ID, having been given 1 as the first
    // product.
    env.exec(QStringLiteral("INSERT INTO SpendHistory (ItemID, ItemListDate, ItemListName, ItemListCost, ItemStore) "
                            "VALUES (1, '2026-01-05', '', 1.10, 'Lidl'), (1, '2026-02-05', '', 1.20, 'Lidl')"));
    // The list row refers to its store by name, not by a key, so renaming or deleting Lidl has to
    // reach this table too. kListStore reads it back.
    env.exec(QStringLiteral("INSERT INTO ShopList (Name, Store, Dates, ItemName, ItemManufacturer) "
                            "VALUES ('Weekly', 'Lidl', 'None', 'Milk', 'Farm')"));
}

QString sql(const QString& query, const QString& value) { return QStringLiteral("sql:") + query + QLatin1Char('=') + value; }
// The name goes between single quotes as it stands, so it must not contain one itself.
QString stores(const char* name, int n) {
    return sql(QStringLiteral("SELECT COUNT(*) FROM Store WHERE Name = '%1'").arg(QLatin1String(name)), QString::number(n));
}
// Both names are filled in by one arg() call, so text put in for '%1' is not searched again for
// '%2'. mapped("Lidl", "Dairy", 1) holds on the seeded data, and mapped("Lidl", "Bakery", 1) only
// once a command has stored that mapping.
QString mapped(const char* store, const char* category, int n) {
    return sql(QStringLiteral("SELECT COUNT(*) FROM IsleMap WHERE Store = '%1' AND ItemCategory = '%2'")
                   .arg(QLatin1String(store), QLatin1String(category)),
               QString::number(n));
}
// The seed holds a single Milk row, so this query returns one store name, "Lidl" until a command
// changes it.
const QString kListStore = QStringLiteral("SELECT Store FROM ShopList WHERE ItemName = 'Milk'");
}  // namespace

// Every row starts from the same seeded stores and acts on Lidl or on the window's own Close
// button, so the rows don't depend on each other's order.
class TestWalkStoreListing : public QObject {
    Q_OBJECT
private slots:
    void commands_data() {
        windowwalk::addColumns();
        windowwalk::addRow("Display", {"lvStores/Lidl", "Display Lidl", {}, {}, {}, {}, {"opens:frmStoreIsleSetup"}});
        // The new name comes from the input prompt, and the box is then answered Yes. "Netto" must
        // replace "Lidl" in Store, IsleMap and ShopList alike, because the three tables are tied
        // together by the name alone. The changes() entries name the old rows of those same three
        // tables.
        windowwalk::addRow("Rename, Yes", {"lvStores/Lidl", "Rename Lidl", {}, {}, {vbYes}, {QStringLiteral("Netto")}, {
                                              "asks:rename Lidl", stores("Netto", 1), stores("Lidl", 0),
                                              mapped("Netto", "Dairy", 1), sql(kListStore, "Netto"), "row:lvStores/Netto",
                                              "row:lvStores/Aldi", changes("Store", "Name = 'Lidl'"),
                                              changes("IsleMap", "Store = 'Lidl'"), changes("ShopList", "Store = 'Lidl'")}});
        // The new name is still typed here. The refusal comes at the box that follows, so this row
        // shows that typing a name alone stores nothing.
        windowwalk::addRow("Rename, No", {"lvStores/Lidl", "Rename Lidl", {}, {}, {vbNo}, {QStringLiteral("Netto")}, {
                                             "says:change Lidl to Netto", stores("Netto", 0), stores("Lidl", 1), "row:lvStores/Lidl"}});
        // No answer is listed, because the name is turned down before any Yes or No question. One
        // Lidl, one Aldi and Lidl's mapping must remain, so the two stores are neither merged nor
        // doubled.
        windowwalk::addRow("Rename onto another store", {"lvStores/Lidl", "Rename Lidl", {}, {}, {}, {QStringLiteral("Aldi")}, {
                                                            "says:Aldi already exists", stores("Lidl", 1), stores("Aldi", 1),
                                                            mapped("Lidl", "Dairy", 1)}});
        // The mapping goes with the store, but the list row stays and only loses its store name.
        // Aldi is checked both in the table and in the listing.
        windowwalk::addRow("Delete, Yes", {"lvStores/Lidl", "Delete Lidl", {}, {}, {vbYes}, {}, {
                                              "says:permanently delete Lidl", stores("Lidl", 0), mapped("Lidl", "Dairy", 0),
                                              sql(kListStore, ""), "norow:lvStores/Lidl", stores("Aldi", 1), "row:lvStores/Aldi",
                                              changes("Store", "Name = 'Lidl'"), changes("IsleMap", "Store = 'Lidl'"),
                                              changes("ShopList", "Store = 'Lidl'")}});
        windowwalk::addRow("Delete, No", {"lvStores/Lidl", "Delete Lidl", {}, {}, {vbNo}, {}, {
                                             "says:permanently delete Lidl", stores("Lidl", 1), mapped("Lidl", "Dairy", 1), "row:lvStores/Lidl"}});
        windowwalk::addRow("Edit", {"lvStores/Lidl", "Edit Lidl", {}, {}, {}, {}, {"says:will be added soon"}});
        windowwalk::addRow("Find Coupon", {"lvStores/Lidl", "Find Coupon", {}, {}, {}, {}, {"says:will be added soon"}});
        windowwalk::addRow("Generate Store List", {"lvStores/Lidl", "Generate Store List", {}, {}, {}, {}, {"says:will be added soon"}});
        windowwalk::addRow("Close", {"button", "Close", {}, {}, {}, {}, {"closes"}});
    }
    // Runs once for each row above, with its own TestEnv and freshly seeded data. The setting and
    // the data are written before the window is built, so it finds them whenever it reads them.
    void commands() {
        TestEnv env;
        SettingsStore::setValue(QStringLiteral("Settings"), QStringLiteral("ALLOW_EXPLODE"), QStringLiteral("False"));
        mappedStore(env);
        auto* w = new frmAllStores;
        // Closing destroys the window, and the Close row does that inside walkRow(), so w may be
        // dangling from then on.
        w->setAttribute(Qt::WA_DeleteOnClose);
        w->show();
        // Waits until the window is really on screen. On a timeout QVERIFY leaves the function, so
        // no command is tried on a window that isn't shown.
        QVERIFY(QTest::qWaitForWindowExposed(w));
        windowwalk::walkRow(w, windowwalk::fetch());
        windowwalk::closeAll();
    }
};
PANTROVA_TEST(TestWalkStoreListing)

class TestWalkAisleMap : public QObject {
    Q_OBJECT
private slots:
    void commands_data() {
        windowwalk::addColumns();
        // The order matters: the first step selects the isle in the tree, with nothing after the
        // bar, and the second runs the popup command on Bakery, which acts on whichever isle is
        // selected.
        const QStringList bakeryOnIsle1{QStringLiteral("tvIsleMap/Isle  1|"), QStringLiteral("lvCategories/Bakery|Add to Selected Isle")};
        // The category moves from the list to the tree at once, yet mapped() still counts 0: the
        // change lives in the window until Apply or Save writes it.
        windowwalk::addRow("Add to Selected Isle", {"lvCategories/Bakery", "Add to Selected Isle", {}, {QStringLiteral("tvIsleMap/Isle  1|")},
                                                     {}, {}, {"row:tvIsleMap/Bakery", "norow:lvCategories/Bakery", mapped("Lidl", "Bakery", 0)}});
        // Apply writes the pending mapping and keeps the window open. Dairy is checked too, so
        // that writing Bakery doesn't cost the store a mapping it already had.
        windowwalk::addRow("Apply", {"button", "Apply", {}, bakeryOnIsle1, {}, {}, {
                                        mapped("Lidl", "Bakery", 1), mapped("Lidl", "Dairy", 1), "stays",
                                        changes("IsleMap", "Store = 'Lidl' AND ItemCategory = 'Bakery'")}});
        // Of the three seeded categories Dairy is mapped and Bakery has just been placed, which
        // leaves Frozen over. That one is enough to bring up the question before Save stores and
        // closes.
        windowwalk::addRow("Save, Yes to the unmapped", {"button", "Save", {}, bakeryOnIsle1, {vbYes}, {}, {
                                                            "says:before all of the Categories have been mapped",
                                                            mapped("Lidl", "Bakery", 1), "closes",
                                                            changes("IsleMap", "Store = 'Lidl' AND ItemCategory = 'Bakery'")}});
        // No stops the whole save, not just the warning: Bakery stays unstored and the window
        // stays open for more mapping.
        windowwalk::addRow("Save, No to the unmapped", {"button", "Save", {}, bakeryOnIsle1, {vbNo}, {}, {
                                                           "says:before all of the Categories have been mapped",
                                                           mapped("Lidl", "Bakery", 0), "stays"}});
        windowwalk::addRow("Exit unsaved, Yes", {"button", "Exit", {}, bakeryOnIsle1, {vbYes}, {}, {
                                                    "says:has not been Saved", mapped("Lidl", "Bakery", 0), "closes"}});
        // The tree must still show Bakery after No, so declining to leave keeps the unsaved work.
        windowwalk::addRow("Exit unsaved, No", {"button", "Exit", {}, bakeryOnIsle1, {vbNo}, {}, {
                                                   "says:has not been Saved", "stays", "row:tvIsleMap/Bakery"}});
        // With nothing changed there is no question to answer, unlike the two rows above.
        windowwalk::addRow("Exit", {"button", "Exit", {}, {}, {}, {}, {"closes"}});
        windowwalk::addRow("Help", {"button", "Help", {}, {}, {}, {}, {"says:Help file is not installed"}});
        // The typed part is a field name, an equals sign and a value. Isle 7 lies beyond the two
        // isles Lidl was seeded with, so the tree can't be showing it already.
        windowwalk::addRow("Add Isle", {"button", "Add Isle", "cboIsle=Isle  7", {}, {}, {}, {"row:tvIsleMap/Isle  7"}});
        // Two fields are typed, parted by a semicolon. They have to be filled before the first
        // step, since Add Isle reads them, and Apply then stores Frozen.
        windowwalk::addRow("Add Isle with a category, then Apply",
                           {"button", "Apply", "cboIsle=Isle  7;cboItemCategory=Frozen", {QStringLiteral("button|Add Isle")}, {}, {}, {
                                "row:tvIsleMap/Frozen", mapped("Lidl", "Frozen", 1),
                                changes("IsleMap", "Store = 'Lidl' AND ItemCategory = 'Frozen'")}});
        // The new category is in ItemCategory straight after Yes, without an Apply. It appears
        // among the unmapped categories and not on an isle.
        windowwalk::addRow("Add Category, Yes", {"button", "Add Category", "cboItemCategory=Snacks", {}, {vbYes}, {}, {
                                                    "says:add Snacks", "row:lvCategories/Snacks",
                                                    sql(QStringLiteral("SELECT COUNT(*) FROM ItemCategory WHERE Name = 'Snacks'"), "1"),
                                                    changes("ItemCategory", "Name = 'Snacks'")}});
        // Dairy's mapping is already in the database, so resetting it deletes the stored row at
        // once, with no Apply, and puts the category back in the list.
        windowwalk::addRow("Reset Item Category, Yes", {"tvIsleMap/Dairy", "Reset Item Category", {}, {}, {vbYes}, {}, {
                                                           mapped("Lidl", "Dairy", 0), "norow:tvIsleMap/Dairy", "row:lvCategories/Dairy",
                                                           changes("IsleMap", "Store = 'Lidl' AND ItemCategory = 'Dairy'")}});
        windowwalk::addRow("Reset Item Category, No", {"tvIsleMap/Dairy", "Reset Item Category", {}, {}, {vbNo}, {}, {
                                                          "says:already been saved. Do you wish to delete it",
                                                          mapped("Lidl", "Dairy", 1), "row:tvIsleMap/Dairy"}});
        // Here the name comes through an input prompt and no box follows, while the Add Category
        // button above takes it from a field and asks first.
        windowwalk::addRow("Add Category under a category", {"tvIsleMap/Dairy", "Add Category", {}, {}, {}, {QStringLiteral("Snacks")}, {
                                                                "row:tvIsleMap/Snacks",
                                                                sql(QStringLiteral("SELECT COUNT(*) FROM ItemCategory WHERE Name = 'Snacks'"), "1"),
                                                                changes("ItemCategory", "Name = 'Snacks'")}});
        // Milk is reached as a node of the tree, which shows the products of a mapped category as
        // well as the isles and categories.
        windowwalk::addRow("Item Price History", {"tvIsleMap/Milk", "Item Price History", {}, {}, {}, {}, {"opens:frmItemPriceHistory"}});
        windowwalk::addRow("Check for Coupons", {"tvIsleMap/Milk", "Check for Coupons", {}, {}, {}, {}, {"says:No Coupons were found for Farm's Milk"}});
        // Each caption serves both as the row's name and as the popup text to look for, so it has
        // to be spelled exactly as the menu has it.
        for (const char* soon : {"RenameStore Isle", "Delete Store Isle", "Edit Isle Contents", "Clear Isle"})
            windowwalk::addRow(soon, {"tvIsleMap/Isle  1", soon, {}, {}, {}, {}, {"says:will be added soon"}});
    }
    void commands() {
        TestEnv env;
        SettingsStore::setValue(QStringLiteral("Settings"), QStringLiteral("ALLOW_EXPLODE"), QStringLiteral("False"));
        mappedStore(env);
        // This window isn't created with new as in the other two classes: LoadStore() opens it for
        // a store, and Instance() then hands back that window. LoadStore() must therefore come
        // first.
        frmStoreIsleSetup::LoadStore(QStringLiteral("Lidl"));
        frmStoreIsleSetup* w = frmStoreIsleSetup::Instance();
        // The pointer is checked before anything uses it, so a store that fails to open ends the
        // row here instead of crashing the walk.
        QVERIFY(w);
        QVERIFY(QTest::qWaitForWindowExposed(w));
        windowwalk::walkRow(w, windowwalk::fetch());
        windowwalk::closeAll();
    }
};
PANTROVA_TEST(TestWalkAisleMap)
class TestWalkItemCategories : public QObject {
    Q_OBJECT
private slots:
    void commands_data() {
        windowwalk::addColumns();
        // This text keeps its '%1' open and is completed in each row, while the next one is a
        // whole query that reads the category Milk carries.
        const QString categories = QStringLiteral("SELECT COUNT(*) FROM ItemCategory WHERE Name = '%1'");
        const QString products = QStringLiteral("SELECT Category FROM Product WHERE Name = 'Milk'");
        windowwalk::addRow("Add", {"button", "Add", "txtCategoryName=Snacks", {}, {}, {}, {
                                      sql(categories.arg("Snacks"), "1"), "row:lvItemCategories/Snacks",
                                      changes("ItemCategory", "Name = 'Snacks'")}});
        // A count of exactly 1 shows that the refused name was not inserted a second time.
        windowwalk::addRow("Add a category that exists", {"button", "Add", "txtCategoryName=Dairy", {}, {}, {}, {
                                                             "says:That category already exists", sql(categories.arg("Dairy"), "1")}});
        // Products hold their category by name, so Milk must move to "Milk Products" along with
        // the category. Bakery has to stay listed, which shows that only the chosen row was
        // renamed.
        windowwalk::addRow("Rename", {"lvItemCategories/Dairy", "Rename Dairy", {}, {}, {}, {QStringLiteral("Milk Products")}, {
                                         "asks:would you like to change Dairy", sql(categories.arg("Milk Products"), "1"),
                                         sql(categories.arg("Dairy"), "0"), sql(products, "Milk Products"),
                                         "row:lvItemCategories/Milk Products", "row:lvItemCategories/Bakery",
                                         changes("ItemCategory", "Name = 'Dairy'"), changes("Product", "Category = 'Dairy'")}});
        // Milk must still be in Dairy: a rename that is refused may not have moved the products
        // already.
        windowwalk::addRow("Rename onto another category", {"lvItemCategories/Dairy", "Rename Dairy", {}, {}, {}, {QStringLiteral("Bakery")}, {
                                                               "says:That category already exists", sql(categories.arg("Dairy"), "1"),
                                                               sql(products, "Dairy")}});
        // Deleting a category keeps its products. Milk stays in the table and its category becomes
        // "None".
        windowwalk::addRow("Delete, Yes", {"lvItemCategories/Dairy", "Delete", {}, {}, {vbYes}, {}, {
                                              sql(categories.arg("Dairy"), "0"), sql(products, "None"), "norow:lvItemCategories/Dairy",
                                              "row:lvItemCategories/Bakery", changes("ItemCategory", "Name = 'Dairy'"),
                                              changes("Product", "Category = 'Dairy'")}});
        windowwalk::addRow("Delete, No", {"lvItemCategories/Dairy", "Delete", {}, {}, {vbNo}, {}, {
                                             "says:permanently delete this Item", sql(categories.arg("Dairy"), "1"), "row:lvItemCategories/Dairy"}});
        windowwalk::addRow("Show Items in", {"lvItemCategories/Dairy", "Show Items in Dairy", {}, {}, {}, {}, {"says:will be added soon"}});
        windowwalk::addRow("Close", {"button", "Close", {}, {}, {}, {}, {"closes"}});
        windowwalk::addRow("Help", {"button", "Help", {}, {}, {}, {}, {"says:Help file is not installed"}});
    }
    // Follows the same order as the store listing's test: seed, build, wait until exposed, walk,
    // close. Seeding has to come before the window is made so that Dairy and Bakery can be listed.
    void commands() {
        TestEnv env;
        SettingsStore::setValue(QStringLiteral("Settings"), QStringLiteral("ALLOW_EXPLODE"), QStringLiteral("False"));
        mappedStore(env);
        auto* w = new frmNewItemCategory;
        w->setAttribute(Qt::WA_DeleteOnClose);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        windowwalk::walkRow(w, windowwalk::fetch());
        windowwalk::closeAll();
    }
};
PANTROVA_TEST(TestWalkItemCategories)
#include "tst_walk_stores.moc"
