// The handheld windows' own commands (the export window's buttons, the synch window's buttons
// and item popup), each reached as a user reaches it, on saved lists and a handheld file
// holding bought and unbought items: what each keeps is read back, and none shows an error.
#include "exchange/frmShopListExport.h"
#include "exchange/frmShoppingListSynch.h"
#include "platform/data/settingsstore.h"
#include "platform/system/handheld.h"
#include "platform/views/keyedlist.h"
#include "tests/support/testenv.h"
#include "tests/support/testregistry.h"
#include "tests/support/windowwalk.h"

#include <QDir>
#include <QTest>

using windowwalk::Command;

namespace {
// List.pdb in the add-on folder: Weekly's milk and eggs bought, Party's crisps not.
void handheldFile() {
    using namespace Handheld;
    // Makes the folder, and any missing above it, so that save() below has a place to write to.
    QDir().mkpath(AddOnFolder());
    PdbFile file = EmptyDatabase(QStringLiteral("List"));
    const struct {
        const char* list;
        const char* item;
        qint64 cost;
        bool bought;
    } items[] = {{"Weekly", "Milk", 11000, true}, {"Weekly", "Eggs", 25000, true}, {"Party", "Crisps", 10000, false}};
    // Gives the records the IDs 1 to 3, so that each can be told from the others.
    int n = 1;
    for (const auto& i : items) {
        PalmListRecord r;
        r.RecordID = n++;
        r.ListName = QString::fromLatin1(i.list);
        r.ListItem = QString::fromLatin1(i.item);
        r.ListItemCategory = QStringLiteral("Food");
        r.ListItemManufacturer = QStringLiteral("Any");
        r.ItemCost = i.cost;
        // Only bought items get the mark and a date; Crisps keeps the record's defaults. The time
        // is fixed and in UTC, so the file does not depend on the day or time zone of the run.
        if (i.bought) {
            r.ListItemPurchased = 1;
            r.ItemPurchaseDate = QDateTime(QDate(2026, 3, 2), QTime(12, 0), Qt::UTC);
        }
        file.append(EncodeListRecord(r));
    }
    file.save(AddOnFolder() + QStringLiteral("/List.pdb"), nullptr);
}

// Reads the file anew and counts the records not marked deleted. A deleted record may still be in
// the file with its mark, so the plain number of records could be too high: three with one marked
// count as 2.
int storedRecords() {
    Handheld::PdbFile file;
    file.load(Handheld::AddOnFolder() + QStringLiteral("/List.pdb"), nullptr);
    int n = 0;
    for (const Handheld::PdbRecord& r : file.records) n += r.deleted() ? 0 : 1;
    return n;
}
}  // namespace

class TestWalkHandheldSynch : public QObject {
    Q_OBJECT
private slots:
    // The list is filled by Synch, so the popup rows press it first, with Weekly chosen. Their
    // first item is then Milk and their second Eggs.
    void commands_data() {
        windowwalk::addColumns();
        const char* weekly = "cboShoppingLists=Weekly";
        const QStringList synch{QStringLiteral("button|Synch")};
        // Both items show Weekly in the first column, so "#2" picks the second of them, and ">1"
        // reads the next column, the item's name. Party was not chosen and must not appear.
        windowwalk::addRow("Synch", {"button", "Synch", weekly, {}, {}, {}, {
                                        "cell:lvLists/Weekly>1=Milk", "cell:lvLists/Weekly#2>1=Eggs", "norow:lvLists/Party"}});
        // Party's one item, Crisps, is in the file but not bought, so there is nothing to bring in
        // and the window says so.
        windowwalk::addRow("Synch, nothing bought", {"button", "Synch", "cboShoppingLists=Party", {}, {}, {}, {
                                                        "says:There are no Items on the Party", "norow:lvLists/Party"}});
        // The purchased mark is an icon and no text, so the "checked:" entry only notes what
        // commands() itself compares after the walk.
        windowwalk::addRow("Toggle Purchased", {"lvLists/Weekly", "Toggle Purchased", weekly, synch, {}, {}, {
                                                   "cell:lvLists/Weekly>1=Milk", "stays", "checked:Milk is no longer marked purchased"}});
        // Synched, the items bought are marked purchased: one unmarked first.
        windowwalk::addRow("Mark All Items Purchased", {"lvLists/Weekly", "Mark All Items Purchased", weekly,
                                                        synch + QStringList{QStringLiteral("lvLists/Weekly|Toggle Purchased")}, {}, {}, {
                                                           "cell:lvLists/Weekly#2>1=Eggs", "stays", "checked:every item is marked purchased"}});
        // Expects the store window to open and the list window to stay. No store is chosen, and no
        // stored value is checked.
        windowwalk::addRow("Enter Store", {"lvLists/Weekly", "Enter Store", weekly, synch, {}, {}, {"opens:frmSelectStore", "stays"}});
        windowwalk::addRow("Edit Cost", {"lvLists/Weekly", "Edit Cost", weekly, synch, {}, {}, {
                                            "opens:frmShoppingListEditCost", "cell:lvLists/Weekly>1=Milk"}});
        windowwalk::addRow("Edit Purchase Date", {"lvLists/Weekly", "Edit Purchase Date", weekly, synch, {}, {}, {
                                                     "opens:frmSetSingleMealDate", "cell:lvLists/Weekly>1=Milk"}});
        // With Milk gone, Eggs moves up to be the first Weekly row, and there is no second one any
        // more. That the record also leaves the file is checked at the end of commands().
        windowwalk::addRow("Remove Item, Yes", {"lvLists/Weekly", "Remove Item", weekly, synch, {vbYes}, {}, {
                                                   "says:permanently remove Milk", "cell:lvLists/Weekly>1=Eggs",
                                                   "norow:lvLists/Weekly#2"}});
        windowwalk::addRow("Remove Item, No", {"lvLists/Weekly", "Remove Item", weekly, synch, {vbNo}, {}, {
                                                  "says:permanently remove Milk", "cell:lvLists/Weekly>1=Milk"}});
        // Yes leads on to the notice that the command is still to come; in the next row No ends it
        // after the question.
        windowwalk::addRow("Quick Synch, Yes", {"button", "Quick Synch", {}, {}, {vbYes}, {}, {"says:will be added soon"}});
        windowwalk::addRow("Quick Synch, No", {"button", "Quick Synch", {}, {}, {vbNo}, {}, {"says:This will mark all Items", "stays"}});
        // Two messages are expected, the question naming the chosen list and, after Yes, the
        // notice.
        windowwalk::addRow("Update List, Yes", {"button", "Update List", weekly, {}, {vbYes}, {}, {
                                                   "says:This will update the Shopping List Weekly", "says:will be added soon"}});
        windowwalk::addRow("Update List, Cancel", {"button", "Update List", weekly, {}, {vbCancel}, {}, {
                                                      "says:This will update the Shopping List Weekly", "stays"}});
        windowwalk::addRow("OK", {"button", "OK", {}, {}, {}, {}, {"closes"}});
        windowwalk::addRow("Help", {"button", "Help", {}, {}, {}, {}, {"says:direct link to this Help Topic"}});
    }
    void commands() {
        TestEnv env;
        SettingsStore::setValue(QStringLiteral("Settings"), QStringLiteral("ALLOW_EXPLODE"), QStringLiteral("False"));
        // The same items as in the handheld file, all with PalmSynch 1, so that both lists are
        // there to choose in the window.
        env.exec(QStringLiteral("INSERT INTO ShopList (Name, ItemName, PalmSynch) VALUES ('Weekly', 'Milk', 1), "
                                "('Weekly', 'Eggs', 1), ('Party', 'Crisps', 1)"));
        // Points the install folder at this run's own folder before the handheld file is written
        // and the window is made.
        SettingsStore::setValue(QStringLiteral("Settings"), QStringLiteral("InstallDir"), env.folder());
        handheldFile();
        auto* w = new frmShoppingListSynch;
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        windowwalk::walkRow(w, windowwalk::fetch());
        // The items marked purchased, as their mark shows them.
        const QString tag = QString::fromLatin1(QTest::currentDataTag());
        // Must come before closeAll(), because it reads the marks from the window's list. The
        // row's name decides, so renaming one of these rows means changing it here too.
        if (tag == QLatin1String("Toggle Purchased") || tag == QLatin1String("Mark All Items Purchased")) {
            QStringList marked;
            // The list counts from 1, so the loop runs up to and including Count().
            for (int i = 1; i <= w->lvLists->ListItems().Count(); ++i)
                if (w->lvLists->ListItems().Item(i)->SmallIcon().toString() == QLatin1String("Purchased"))
                    marked << w->lvLists->ListItems().Item(i)->SubItems(1);
            // Synch marks both items. Toggle Purchased takes the mark off Milk, which leaves Eggs.
            // The other row does the same as a step, and Mark All Items Purchased must then bring
            // back both.
            const QStringList wanted = tag == QLatin1String("Toggle Purchased")
                                           ? QStringList{QStringLiteral("Eggs")}
                                           : QStringList{QStringLiteral("Milk"), QStringLiteral("Eggs")};
            QCOMPARE(marked, wanted);
        }
        windowwalk::closeAll();
        // Only a removal answered Yes takes the record out of the handheld file.
        QCOMPARE(storedRecords(), QTest::currentDataTag() == QLatin1String("Remove Item, Yes") ? 2 : 3);
    }
};
PANTROVA_TEST(TestWalkHandheldSynch)
class TestWalkHandheldExport : public QObject {
    Q_OBJECT
private slots:
    void commands_data() {
        windowwalk::addColumns();
        const QString synched = QStringLiteral("sql:SELECT COUNT(*) FROM ShopList WHERE Name = 'Weekly' AND PalmSynch = 1=%1");
        // The Space key on the list's row ticks it for export, as a user would do from the
        // keyboard.
        const QStringList weekly{QStringLiteral("lvShopLists/Weekly|key:Space")};
        // Weekly has two items, Milk and Bread, so 2 rows must get PalmSynch 1. The exported list
        // leaves the window, while the Current List entry stays.
        windowwalk::addRow("Export to the handheld", {"button", "Export", {}, weekly, {}, {}, {
                                                         "says:successfully exported. Please run Hot Synch", synched.arg(2),
                                                         "norow:lvShopLists/Weekly", "row:lvShopLists/Current List", "changes:ShopList/Name = 'Weekly'"}});
        // Writing to a file does not mark the items as sent to the handheld: the count stays 0 and
        // no change to ShopList is expected. The list still leaves the window.
        windowwalk::addRow("Export to a file", {"button", "Export", {}, {QStringLiteral("check|optExportToFile"), weekly.first()}, {}, {}, {
                                                   "says:successfully exported", synched.arg(0), "norow:lvShopLists/Weekly"}});
        // Both stored items have IsCurrent 0, so the current list is empty. Its entry can be
        // ticked all the same, and Export then refuses and keeps it in the window.
        windowwalk::addRow("Export the current list without current rows", {"button", "Export", {},
                                                                            {QStringLiteral("lvShopLists/Current List|key:Space")}, {}, {}, {
                                                                                "says:Current List has no items to export", synched.arg(0),
                                                                                "row:lvShopLists/Current List"}});
        windowwalk::addRow("Close", {"button", "Close", {}, {}, {}, {}, {"closes"}});
        windowwalk::addRow("Help", {"button", "Help", {}, {}, {}, {}, {"says:direct link to this Help Topic"}});
    }
    void commands() {
        TestEnv env;
        SettingsStore::setValue(QStringLiteral("Settings"), QStringLiteral("ALLOW_EXPLODE"), QStringLiteral("False"));
        // Set before the window is made, so that the export works in this run's own folder.
        SettingsStore::setValue(QStringLiteral("Settings"), QStringLiteral("InstallDir"), env.folder());
        // Two items of one saved list, neither current nor synched yet. That makes the counts of 2
        // and 0 above tell an export to the handheld from one to a file.
        env.exec(QStringLiteral("INSERT INTO ShopList (Name, Store, Dates, ItemName, ItemQuantity, ItemManufacturer, ItemSize, "
                                "ItemStyle, ItemCost, Coupon, CouponID, Recurring, IsCurrent, ItemSource, PalmSynch) VALUES "
                                "('Weekly', 'Any', 'None', 'Milk', '2', 'Farm', '1 l', 'Dairy', 1.10, 0, 0, '', 0, '', 0), "
                                "('Weekly', 'Any', 'None', 'Bread', '1', 'Mill', 'each', 'Bakery', 2.00, 0, 0, '', 0, '', 0)"));
        auto* w = new frmShopListExport;
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        windowwalk::walkRow(w, windowwalk::fetch());
        windowwalk::closeAll();
    }
};
PANTROVA_TEST(TestWalkHandheldExport)
#include "tst_walk_handheld.moc"
