/*
 * Drives the export dialog with ticks and clicks and reads the results back from everything it
 * touches. Each test seeds the ShopList table through its own TestEnv and then constructs the
 * dialog, which fills its list at that moment, so rows must be inserted before construction to be
 * seen. An export then goes either to the exchange database opened by clsPalmShoppingList or to a
 * file, and the tests compare message boxes, remaining rows, exchange rows and PalmSynch marks.
 * The exchange database is shared by the tests through one fixed path, so it is removed after each
 * of them.
 */
#include "exchange/clsPalmShoppingList.h"
#include "exchange/frmShopListExport.h"
#include "platform/data/ado.h"
#include "platform/views/keyedlist.h"
#include "tests/support/envreadback.h"
#include "tests/support/testenv.h"
#include "tests/support/testpaths.h"
#include "tests/support/testregistry.h"

#include <QCheckBox>
#include <QFile>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

// Joins each row into "name|items|pieces|cost". Row indexes start at 1. The numbers keep their
// left padding, so expected values need it too, as in "Weekly|    3|    7|$3.75".
QStringList shown(frmShopListExport& w) {
    QStringList rows;
    for (int i = 1; i <= w.lvShopLists->ListItems().Count(); ++i) {
        ListItem* row = w.lvShopLists->ListItems().Item(i);
        rows << QStringList{row->Text(), row->SubItems(1), row->SubItems(2), row->SubItems(3)}.join("|");
    }
    return rows;
}

// The result goes straight into tick(), which dereferences it, so the name must be one the dialog
// is showing.
ListItem* row(frmShopListExport& w, const QString& text) { return w.lvShopLists->FindItem(text); }

// A tick as the user gives it (the view writes the check state).
void tick(ListItem* item, bool on = true) { item->setData(0, Qt::CheckStateRole, on ? Qt::Checked : Qt::Unchecked); }

// Names come back in view order, not in the order they were ticked.
QStringList checked(frmShopListExport& w) {
    QStringList out;
    for (int i = 1; i <= w.lvShopLists->ListItems().Count(); ++i)
        if (w.lvShopLists->ListItems().Item(i)->Checked()) out << w.lvShopLists->ListItems().Item(i)->Text();
    return out;
}

// Clicks an option on its circle, as a user does: the button is laid out wider than its text.
void clickOption(QRadioButton* option) {
    // Half the height serves as x as well as y: a button 20 high is clicked at (10, 10), close to
    // its left edge.
    QTest::mouseClick(option, Qt::LeftButton, {}, QPoint(option->height() / 2, option->height() / 2));
}

// Three rows of "Weekly" are not current and the one row of "Party" is, so an export of the
// current rows can be told apart from an export of "Weekly". The quantities are text on purpose: a
// whole number, a fraction and a decimal each count differently.
void lists(TestEnv& env) {
    env.exec("INSERT INTO ShopList (Name, ItemName, ItemQuantity, ItemCost, ItemManufacturer, ItemStyle, IsCurrent) VALUES "
             "('Weekly', 'Milk', '2', 1.25, 'Dairy Co', 'Dairy', 0), ('Weekly', 'Flour', '1 1/2', 2, 'Any', 'Baking', 0), "
             "('Weekly', 'Apples', '3.5', 0.5, 'Any', 'Fruit', 0), ('Party', 'Crisps', '4', 1, 'Any', 'Snacks', 1)");
}

// What the exchange table holds, and its purchased rows kept for booking.
QString exchange() {
    // The inner ORDER BY feeds the rows in insertion order, so the joined string also shows in
    // which order the lists were exported.
    clsPalmShoppingList palm;
    return palm.connection()
        .Scalar("SELECT group_concat(ListName || ':' || ListItem) FROM (SELECT * FROM List ORDER BY rowid)")
        .toString();
}

// Replaces the exchange database with a new one holding just these rows. The file is removed
// before the object is constructed, and the insert relies on that construction to provide the List
// table again. An empty string leaves the table without rows.
void exchangeRows(const QString& values) {
    QFile::remove(clsPalmShoppingList::DatabasePath());
    clsPalmShoppingList palm;
    if (!values.isEmpty())
        palm.connection().Execute(ado::Write::Import, "INSERT INTO List (ID, ListName, ListItemManufacturer, ListItem, ListItemPurchased, "
                                  "ItemCost, ItemPurchaseDate) VALUES " + values);
}

}  // namespace

// In each test the TestEnv is declared before the dialog, so the dialog is destroyed first and its
// database outlives it.
class TestShopListExport : public QObject {
    Q_OBJECT
private slots:
    // Runs after failed tests as well, so rows of a broken export cannot turn up in the next test.
    void cleanup() { QFile::remove(clsPalmShoppingList::DatabasePath()); }

    // "Weekly" is inserted first but shown after "Party", and the "Current List" row leads with
    // blank counts. The cost adds each row once, whatever its quantity: 1.25 + 2 + 0.5 = 3.75, and
    // four Crisps at 1 still give $1.00.
    void loadsListsWithCounts() {
        TestEnv env;
        lists(env);
        frmShopListExport w;
        QCOMPARE(w.windowTitle(), QString("Export Shopping List"));
        // Items 3; pieces 2 + 1 ("1 1/2" is no number) + 4 (3.5 rounds to even) = 7.
        QCOMPARE(shown(w), (QStringList{"Current List|||", "Party|    1|    4|$1.00", "Weekly|    3|    7|$3.75"}));
        QCOMPARE(w.lvShopLists->ListItems().Item(1)->SmallIcon().toString(), QString("ShopList"));
        QCOMPARE(w.lvShopLists->ColumnHeaders().Item(1)->Icon().toString(), QString("Dsc"));
        QCOMPARE(w.lvShopLists->ColumnHeaders().Item(2)->Alignment(), int(lvwColumnRight));
        QVERIFY(w.optExportToHHDevice->isChecked());
        QCOMPARE(w.imgExportKey(), QString("PALM"));
        QVERIFY(!w.chkAutoPurgeUnpurchased->isChecked());
        QVERIFY(!w.cmdExport->isEnabled());
        clickOption(w.optExportToFile);
        QCOMPARE(w.imgExportKey(), QString("CSV"));
        clickOption(w.optExportToHHDevice);
        QCOMPARE(w.imgExportKey(), QString("PALM"));
    }

    // The "Current List" row does not come from the table, so it is there even when nothing is
    // saved.
    void noSavedLists() {
        TestEnv env;
        frmShopListExport w;
        QCOMPARE(shown(w), QStringList{"Current List|||"});
    }

    // Ticking "Current List" clears the other ticks, and while it is ticked a tick on a saved list
    // does not stay. Unticking it therefore leaves nothing checked, which disables the export
    // button.
    void currentListIsExclusive() {
        TestEnv env;
        lists(env);
        frmShopListExport w;
        tick(row(w, "Weekly"));
        tick(row(w, "Party"));
        QVERIFY(w.cmdExport->isEnabled());
        tick(row(w, "Current List"));
        QCOMPARE(checked(w), QStringList{"Current List"});
        tick(row(w, "Weekly"));
        QCOMPARE(checked(w), QStringList{"Current List"});
        tick(row(w, "Current List"), false);
        QVERIFY(!w.cmdExport->isEnabled());
    }

    // Every checked list goes to the handheld in one export: both stay side by side, the earlier
    // purchases are booked first, the lists are marked synchronised, one message.
    void handheldExport() {
        TestEnv env;
        lists(env);
        env.exec("INSERT INTO Product (ID, Manufacturer, Name, Size, Category, Cost, lookout, Barcode) VALUES "
                 "(7, 'Any', 'Tea', '', 'Drinks', 0, 0, '0')");
        // Tea is marked purchased and agrees with product 7 in name and manufacturer, so it is
        // booked as "7:4.25". Jam is not purchased and must not be booked. With the purge option
        // ticked, neither row is left after the export.
        exchangeRows("(1,'Old','Any','Tea',1,4.25,'2026-12-03'),(2,'Old','Any','Jam',0,1,'2026-12-02')");
        frmShopListExport w;
        tick(row(w, "Weekly"));
        tick(row(w, "Party"));
        w.chkAutoPurgeUnpurchased->setChecked(true);
        QTest::mouseClick(w.cmdExport, Qt::LeftButton);
        QCOMPARE(testsupport::boxTitles(env), QStringList{"Notice"});
        QCOMPARE(env.boxes()[0].text, QString("The Shopping List has been successfully exported. Please run Hot Synch "
                                              "to update you Palm Device."));
        QCOMPARE(shown(w), QStringList{"Current List|||"});
        // "Party" comes first although "Weekly" was ticked first: the export follows the view from
        // top to bottom.
        QCOMPARE(exchange(), QString("Party:Crisps,Weekly:Milk,Weekly:Flour,Weekly:Apples"));
        QCOMPARE(env.cn().Scalar("SELECT group_concat(ItemID || ':' || ItemListCost) FROM SpendHistory").toString(),
                 QString("7:4.25"));
        // Three rows of "Weekly" and one of "Party".
        QCOMPARE(env.cn().Scalar("SELECT count(*) FROM ShopList WHERE PalmSynch = 1").toInt(), 4);
        // The exported lists have left the view, so no tick remains to enable the button.
        QVERIFY(!w.cmdExport->isEnabled());
        QVERIFY(w.cmdClose->isEnabled());
    }

    // "Current List" sends the rows marked current.
    void currentRowsToHandheld() {
        TestEnv env;
        lists(env);
        frmShopListExport w;
        tick(row(w, "Current List"));
        QTest::mouseClick(w.cmdExport, Qt::LeftButton);
        QCOMPARE(testsupport::boxTitles(env), QStringList{"Notice"});
        QCOMPARE(exchange(), QString("Party:Crisps"));
        QCOMPARE(env.cn().Scalar("SELECT group_concat(Name) FROM ShopList WHERE PalmSynch = 1").toString(), QString("Party"));
    }

    // A list without rows is not exported: it says so, stays checked, and books and clears nothing.
    void emptyList_data() {
        QTest::addColumn<bool>("toFile");
        QTest::addColumn<QString>("pick");
        QTest::newRow("no current rows, handheld") << false << "Current List";
        QTest::newRow("list emptied meanwhile, handheld") << false << "Weekly";
        QTest::newRow("list emptied meanwhile, file") << true << "Weekly";
    }
    // Each case makes the picked list empty in its own way, while its row is still there to be
    // ticked. The old exchange rows and product 7 are set up as in a successful export, so a
    // booking or purge that ran too early would show.
    void emptyList() {
        QFETCH(bool, toFile);
        QFETCH(QString, pick);
        TestEnv env;
        lists(env);
        env.exec("UPDATE ShopList SET IsCurrent = 0");
        env.exec("INSERT INTO Product (ID, Manufacturer, Name, Size, Category, Cost, lookout, Barcode) VALUES "
                 "(7, 'Any', 'Tea', '', 'Drinks', 0, 0, '0')");
        exchangeRows("(1,'Old','Any','Tea',1,4.25,'2026-12-03'),(2,'Old','Any','Jam',0,1,'2026-12-02')");
        frmShopListExport w;
        // Must follow the construction of the dialog: done earlier, "Weekly" would not be in the
        // view at all.
        env.exec("DELETE FROM ShopList WHERE Name = 'Weekly'");
        if (toFile) clickOption(w.optExportToFile);
        w.chkAutoPurgeUnpurchased->setChecked(true);
        tick(row(w, pick));
        QTest::mouseClick(w.cmdExport, Qt::LeftButton);
        QCOMPARE(testsupport::boxTitles(env), QStringList{"Notice"});
        QCOMPARE(env.boxes()[0].text, pick + " has no items to export.");
        QCOMPARE(checked(w), QStringList{pick});
        QVERIFY(w.cmdExport->isEnabled());
        // Both old rows survive, even with the purge option ticked.
        QCOMPARE(exchange(), QString("Old:Tea,Old:Jam"));
        QCOMPARE(env.cn().Scalar("SELECT count(*) FROM SpendHistory").toInt(), 0);
        QCOMPARE(env.cn().Scalar("SELECT count(*) FROM ShopList WHERE PalmSynch = 1").toInt(), 0);
    }

    // The file option appends each list to the exchange file, with the exporter's message and the dialog's.
    void fileExport() {
        TestEnv env;
        lists(env);
        frmShopListExport w;
        clickOption(w.optExportToFile);
        tick(row(w, "Weekly"));
        QTest::mouseClick(w.cmdExport, Qt::LeftButton);
        QCOMPARE(testsupport::boxTitles(env), (QStringList{"Complete", "Notice"}));
        QCOMPARE(env.boxes()[1].text, QString("The Shopping List has been successfully exported."));
        QCOMPARE(shown(w), (QStringList{"Current List|||", "Party|    1|    4|$1.00"}));
        QFile file(env.folder() + "/Export/List.slf");
        QVERIFY(file.open(QIODevice::ReadOnly));
        // One line for each of the three "Weekly" items, with no heading line.
        QCOMPARE(file.readAll().count('\n'), 3);
        // Only the handheld export marks rows as synchronised; a file leaves the marks alone.
        QCOMPARE(env.cn().Scalar("SELECT count(*) FROM ShopList WHERE PalmSynch = 1").toInt(), 0);
    }

    // Checks only that the window appears. The picture is kept for viewing, and the result of
    // saving it is not tested.
    void screenshot() {
        TestEnv env;
        lists(env);
        env.exec("INSERT INTO ShopList (Name, ItemName, ItemQuantity, ItemCost) VALUES ('Sunday Roast', 'Beef', '1', 12.4), "
                 "('Sunday Roast', 'Potatoes', '2 1/2', 1.2)");
        frmShopListExport w;
        tick(row(w, "Weekly"));
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.grab().save(testsupport::keptFolder() + "/frmShopListExport.png");
    }
};
PANTROVA_TEST(TestShopListExport)
#include "tst_shoplistexport.moc"
