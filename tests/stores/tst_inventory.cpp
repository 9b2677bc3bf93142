/*
 * Checks the inventory window and the inventory worksheet against a test database. A test stores
 * rows through the helpers and then builds the window, because the list is read from the database
 * when the window is built. It then selects a row, triggers a command and compares the rows shown,
 * the rows stored and the message boxes recorded by TestEnv. Answers to questions must be set
 * before the command is triggered, since it asks while it runs. The date 1950-01-01 serves
 * throughout as the stored mark of a product taken out of the inventory.
 */
#include "catalog/clsProduct.h"
#include "catalog/frmProductInventory.h"
#include "catalog/modInventoryList.h"
#include "catalog/rptInventoryWorksheet.h"
#include "core/clsRegistry.h"
#include "core/modGlobals.h"
#include "core/modMainWindow.h"
#include "reports/dePantrova.h"
#include "options/frmOptions.h"
#include "platform/data/ado.h"
#include "platform/input/datebox.h"
#include "platform/views/keyedlist.h"
#include "tests/support/recordinghost.h"
#include "tests/support/elsewhere.h"
#include "tests/support/envreadback.h"
#include "tests/support/testenv.h"
#include "tests/support/testpaths.h"
#include "tests/support/testregistry.h"

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QMap>
#include <QStackedWidget>
#include <QTest>

namespace {

// Gives the date as year-first ISO text, the form in which the tests store LastPurchasedDate and
// read it back. day(0) is today and day(23) lies 23 days back.
QString day(int daysAgo) { return QDate::currentDate().addDays(-daysAgo).toString(Qt::ISODate); }

// Stores a product by plain SQL, past the product record class, so that a test can plant a date
// such as "soon". Quantity and date are text for the same reason. The ID returned is what the list
// keys are built from.
qint64 product(TestEnv& env, const QString& name, const QString& manufacturer, const QString& size,
               const QString& quantity, const QString& date, int used = 0, bool lookout = false,
               const QString& category = "Dry") {
    // The values are bound, so names such as Baker's and O'Neil can be passed as they are; in the
    // literal SQL given to env.exec the apostrophe has to be doubled.
    env.cn().Execute(ado::Write::Import, "INSERT INTO Product (Name, Manufacturer, Size, Category, lastpurchasedquantity, LastPurchasedDate, "
                     "TimesPurchased, lookout) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
                     {name, manufacturer, size, category, quantity, date, used, lookout ? 1 : 0});
    // Has to be read right after the insert and on the same connection, as a later insert would
    // replace it.
    return env.cn().LastInsertId();
}

// Flattens the list to one string a row: the item's text, then sub-items 1 to 6, joined by '|'.
// Nothing is trimmed, so the padding of the number columns counts in a comparison. Items are
// numbered from 1.
QStringList shown(const frmProductInventory& w) {
    QStringList out;
    for (int i = 1; i <= w.lvInventory->ListItems().Count(); ++i) {
        const ListItem* row = w.lvInventory->ListItems().Item(i);
        QStringList cells{row->Text()};
        for (int c = 1; c <= 6; ++c) cells << row->SubItems(c);
        out << cells.join('|');
    }
    return out;
}

// Keeps the list's own order, so a comparison checks the order of the rows as well as which ones
// are there.
QStringList names(const frmProductInventory& w) {
    QStringList out;
    for (int i = 1; i <= w.lvInventory->ListItems().Count(); ++i) out << w.lvInventory->ListItems().Item(i)->Text();
    return out;
}

}  // namespace

// Qt Test runs the private slots in the order declared, and a slot ending in _data supplies the
// rows for the slot named before that ending. The tests declare TestEnv before the window or
// report, so it is destroyed after them and outlives what reads from it.
class TestInventory : public QObject {
    Q_OBJECT
private slots:
    // Products are listed in the order they were stored. Oats, bought 40 days ago, is listed
    // although the date boxes start 30 days back, so the first load is not held to those dates.
    // Tea and the product with no date are left out, while a date that cannot be read is listed as
    // Unknown.
    void fullLoad() {
        TestEnv env;
        // Set before the window is built, because the icons and the starting date range depend on
        // it.
        modGlobals::Registry().InventoryDays(30);
        const qint64 milk = product(env, "Milk", "Dairy Co", "1 gal", "2", day(0), 3);
        product(env, "Rice", "Acme", "5 lb", "123456", day(23), 12);  // 7 days left: warning
        product(env, "Salt", "Acme", "1 lb", "1", day(22), 1);        // 8 days left: fine
        product(env, "Oats", "Acme", "1 lb", "1", day(40), 1);        // past its days: warning
        product(env, "Flour", "Acme", "2 lb", "1", "soon", 0);       // no date: unknown
        product(env, "Tea", "Acme", "20 ct", "1", "1950-01-01", 0);  // taken out
        env.exec("INSERT INTO Product (Name) VALUES ('Never bought')");
        frmProductInventory w;
        QCOMPARE(w.windowTitle(), QString("Current Inventory"));
        const QString today = QDate::currentDate().toString("M/d/yyyy");
        // Quantity and times purchased are padded on the left to five characters: "2" becomes four
        // blanks and a 2, "12" three blanks and 12. "123456" is already longer and is shown whole.
        // Dates are stored year first but shown as M/d/yyyy.
        QCOMPARE(shown(w), (QStringList{"Milk|Dairy Co|    2|1 gal|" + today + "|    3|Dry",
                                        "Rice|Acme|123456|5 lb|" + QDate::currentDate().addDays(-23).toString("M/d/yyyy") +
                                            "|   12|Dry",
                                        "Salt|Acme|    1|1 lb|" + QDate::currentDate().addDays(-22).toString("M/d/yyyy") +
                                            "|    1|Dry",
                                        "Oats|Acme|    1|1 lb|" + QDate::currentDate().addDays(-40).toString("M/d/yyyy") +
                                            "|    1|Dry",
                                        "Flour|Acme|    1|2 lb|Unknown|    0|Dry"}));
        QStringList icons;
        for (int i = 1; i <= w.lvInventory->ListItems().Count(); ++i)
            icons << w.lvInventory->ListItems().Item(i)->SmallIcon().toString();
        // In row order the days left are 30, 7, 8 and -10, and Flour has no readable date. The
        // warning therefore starts at 7 days left and also covers an unknown date.
        QCOMPARE(icons, (QStringList{"InventoryOK", "InventoryWarning", "InventoryOK", "InventoryWarning",
                                     "InventoryWarning"}));
        ListItem* first = w.lvInventory->ListItems().Item(1);
        // The key is the ID followed by the letters ID, as in "1ID", while the tag is the bare
        // number. Other tests find their row by this key, so a change to its form has to be made
        // there too.
        QCOMPARE(first->Key(), QString::number(milk) + "ID");
        QCOMPARE(first->Tag(), QString::number(milk));
        QCOMPARE(w.dtpMinDate->date(), QDate::currentDate().addDays(-30));
        QCOMPARE(w.dtpMaxDate->date(), QDate::currentDate());
        w.lvInventory->SetSelectedItem(w.lvInventory->ListItems().Item(2));
        w.resize(830, 560);
        // No check reads the picture; it is kept for viewing.
        w.grab().save(testsupport::keptFolder() + "/frmProductInventory.png");
        QVERIFY(env.boxes().isEmpty());
    }
    // PreparePopup enables the commands according to the list. The first window is built while
    // there are no products and the second after Milk is stored, so both outcomes show up in one
    // test.
    void popupByRows() {
        TestEnv env;
        frmProductInventory empty;
        empty.PreparePopup();
        QStringList enabled;
        // Separators are actions too and enabled by default, so they are passed over to leave just
        // the commands.
        for (QAction* a : empty.mnuPopup->actions())
            if (!a->isSeparator() && a->isEnabled()) enabled << a->text();
        QCOMPARE(enabled, (QStringList{"Add &New Item", "Inventory Options"}));
        product(env, "Milk", "Dairy Co", "1 gal", "2", day(1));
        frmProductInventory w;
        w.PreparePopup();
        // Everything is enabled although no row is selected: rows in the list are enough. The row
        // commands therefore have to cope with a missing selection themselves, which the next
        // lines try out.
        for (QAction* a : w.mnuPopup->actions()) QVERIFY(a->isEnabled());
        // Row commands without a selected row do nothing.
        for (QAction* a : {w.mnuRemoveItem, w.mnuAddToShoppingList, w.mnuEditProduct, w.mnuItemPriceHistory}) a->trigger();
        QCOMPARE(w.lvInventory->ListItems().Count(), 1);
        QCOMPARE(testsupport::rows(env, "SELECT COUNT(*) FROM ShopList"), QStringList{"0"});
        QVERIFY(env.boxes().isEmpty());
    }
    // The popup's "Inventory Options" opens the options at the inventory page, not the start page.
    void inventoryOptionsPage() {
        TestEnv env;
        frmProductInventory w;
        w.mnuInventoryOptions->trigger();
        // QPointer becomes null when the dialog is deleted, which the last check waits for.
        QPointer<frmOptions> options = frmOptions::Instance();
        QVERIFY(options);
        // The header text begins with a blank, and the page index counts from 0.
        QCOMPARE(options->lblHeader->text(), QStringLiteral(" Inventory"));
        QCOMPARE(options->ssOptions->currentIndex(), 8);
        options->cmdCancel->click();
        // Retries while events are processed, since the dialog need not be gone yet when click()
        // returns.
        QTRY_VERIFY(options.isNull());
    }
    // The day counts are ages, so 10 and 5 mean from ten days ago up to five days ago. The checks
    // column holds object names of check boxes, separated by commas. Expected names stand in the
    // order in which filter() stores the products.
    void filter_data() {
        QTest::addColumn<int>("fromDaysAgo");
        QTest::addColumn<int>("toDaysAgo");
        QTest::addColumn<QString>("checks");
        QTest::addColumn<QStringList>("expected");
        // Bread at 10 days and Butter at 5 lie exactly on the limits and are listed; Jam at 11
        // days is one day too old.
        QTest::newRow("both limits included") << 10 << 5 << "" << QStringList{"Bread", "Butter"};
        // 30000 days is about 82 years, enough to put the lower limit before 1950-01-01. Tea is
        // then listed, though the full load leaves it out.
        QTest::newRow("reaches back to 1950") << 30000 << 0 << "" << QStringList{"Milk", "Bread", "Butter", "Tea", "Jam", "Cake"};
        QTest::newRow("look-out") << 30 << 0 << "chkLookoutOnly" << QStringList{"Milk", "Butter"};
        // Milk's coupon is stored as 'dairy co' and '1 GAL' and still matches, so letter case is
        // ignored. Manufacturer, product and size must all agree, which rules out Butter and Jam.
        QTest::newRow("exact coupon only") << 30 << 0 << "chkCouponItemsOnly" << QStringList{"Milk"};
        // Bread counts as listed although its Weekly list is not current. Butter counts as not
        // listed, because the one on the list is 2 lb and the product is 1 lb.
        QTest::newRow("not on any list") << 30 << 0 << "chkNotOnShopList" << QStringList{"Butter", "Jam"};
        // The two conditions are joined by "and": Milk has the one matching coupon but is on a
        // list, so nothing is left.
        QTest::newRow("coupon and not on a list") << 30 << 0 << "chkCouponItemsOnly,chkNotOnShopList" << QStringList{};
    }
    void filter() {
        QFETCH(int, fromDaysAgo);
        QFETCH(int, toDaysAgo);
        QFETCH(QString, checks);
        QFETCH(QStringList, expected);
        TestEnv env;
        product(env, "Milk", "Dairy Co", "1 gal", "2", day(0), 4, true);
        product(env, "Bread", "Baker's", "1 loaf", "1", day(10));
        product(env, "Butter", "Dairy Co", "1 lb", "1", day(5), 0, true);
        product(env, "Tea", "Acme", "20 ct", "1", "1950-01-01");
        product(env, "Jam", "O'Neil", "8 oz", "1", day(11));
        // At 31 days Cake falls one day outside the rows that reach back 30.
        product(env, "Cake", "Acme", "1", "1", day(31));
        // Coupons: Milk exactly; Butter only from another manufacturer; Jam in another size.
        env.exec("INSERT INTO Coupons (Manufacturer, Product, Size) VALUES ('dairy co', 'Milk', '1 GAL'), "
                 "('Acme', 'Butter', '1 lb'), ('O''Neil', 'Jam', '16 oz')");
        // Lists: Milk on a current list; Bread on an old recurring one; Butter in another size.
        env.exec("INSERT INTO ShopList (Name, ItemName, ItemManufacturer, ItemSize, IsCurrent, Recurring) VALUES "
                 "('Current', 'Milk', 'Dairy Co', '1 gal', 1, ''), ('Weekly', 'Bread', 'Baker''s', '1 loaf', 0, 'X'), "
                 "('Current', 'Butter', 'Dairy Co', '2 lb', 1, '')");
        frmProductInventory w;
        w.dtpMinDate->setDate(QDate::currentDate().addDays(-fromDaysAgo));
        w.dtpMaxDate->setDate(QDate::currentDate().addDays(-toDaysAgo));
        // SkipEmptyParts makes an empty column mean no boxes to check; without it the loop would
        // look for a check box with an empty name. findChild gives null for a name that is not
        // found, so the names in filter_data must follow those in the window.
        for (const QString& name : checks.split(',', Qt::SkipEmptyParts)) w.findChild<QCheckBox*>(name)->setChecked(true);
        w.cmdApplyFilter->click();
        QCOMPARE(names(w), expected);
        // A filter that matches nothing empties the list and says so in a single box.
        if (expected.isEmpty()) {
            QCOMPARE(env.boxes().size(), 1);
            QCOMPARE(env.boxes()[0].text, QString("No Items matched the Filter criteria, Please select again."));
            QCOMPARE(env.boxes()[0].title, QString("Notice"));
            QCOMPARE(env.boxes()[0].style, vbInformation + vbOKOnly);
        } else {
            QVERIFY(env.boxes().isEmpty());
        }
        // A filtered load pads the numbers as the full load does.
        if (expected.contains("Milk")) {
            // Milk is stored first, so whenever it is listed it is item 1.
            ListItem* milk = w.lvInventory->ListItems().Item(1);
            QCOMPARE(milk->SubItems(2), QString("    2"));
            QCOMPARE(milk->SubItems(5), QString("    4"));
        }
    }
    // The command copies the product to the list "From Inventory" as a current item, with the last
    // purchased quantity and with the category as ItemStyle. It then takes the product out of the
    // inventory, reloads and updates the count in panel 6.
    void addToShoppingList() {
        TestEnv env;
        RecordingHost host;
        product(env, "Flour", "Acme", "2 lb", "1", day(2));
        const qint64 milk = product(env, "Milk", "Dairy Co", "1 gal", "2", day(1), 0, false, "Dairy");
        frmProductInventory w;
        // Milk is the second row; finding it by key keeps the test independent of its position.
        w.lvInventory->SetSelectedItem(w.lvInventory->ListItems().Item(QString::number(milk) + "ID"));
        w.mnuAddToShoppingList->trigger();
        QCOMPARE(testsupport::rows(env, "SELECT Name, ItemName, ItemManufacturer, ItemQuantity, ItemSize, ItemStyle, IsCurrent, Coupon "
                           "FROM ShopList"),
                 QStringList{"From Inventory|Milk|Dairy Co|2|1 gal|Dairy|1|0"});
        // Taking out does not delete: the product's row stays, with its date overwritten by the
        // mark.
        QCOMPARE(testsupport::rows(env, QString("SELECT LastPurchasedDate FROM Product WHERE ID = %1").arg(milk)),
                 QStringList{"1950-01-01"});
        QCOMPARE(names(w), QStringList{"Flour"});
        QCOMPARE(host.reloads, 1);
        QCOMPARE(host.panels.value(6), QString("Inventory: 1 Items"));
        // The last product taken out leaves the count at nothing.
        w.lvInventory->SetSelectedItem(w.lvInventory->ListItems().Item(1));
        w.mnuAddToShoppingList->trigger();
        QCOMPARE(host.panels.value(6), QString("Inventory: 0 Items"));
        QCOMPARE(modGlobals::FoundCouponID, qint64(0));
        QVERIFY(env.boxes().isEmpty());
    }
    void failedAddLosesNothing() {
        TestEnv env;
        RecordingHost host;
        const qint64 milk = product(env, "Milk", "Dairy Co", "1 gal", "2", day(1));
        frmProductInventory w;
        // Dropped after the window has loaded, so the window opens normally and the failure comes
        // inside the command.
        env.exec("DROP TABLE ShopList");
        w.lvInventory->SetSelectedItem(w.lvInventory->ListItems().Item(1));
        w.mnuAddToShoppingList->trigger();
        // The list's own reports say what failed; the product stays where it was.
        QVERIFY(!env.boxes().isEmpty());
        QVERIFY(env.boxes().last().text.endsWith("(Occurred in ShopList.AddItem)"));
        // Date, list row and reload count are all unchanged, so the product is taken out only once
        // its list item has been stored. Reversing that order would lose the product from both
        // places when the add fails.
        QCOMPARE(testsupport::rows(env, QString("SELECT LastPurchasedDate FROM Product WHERE ID = %1").arg(milk)), QStringList{day(1)});
        QCOMPARE(names(w), QStringList{"Milk"});
        QCOMPARE(host.reloads, 0);
    }
    void couponQuestion_data() {
        QTest::addColumn<QString>("couponSize");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("asked");
        QTest::addColumn<QString>("marked");  // the list row's Coupon, and the coupon's OwnerList
        QTest::newRow("exact, accepted") << "1 gal" << int(vbYes) << true << "1|Current";
        // The two halves go together: accepting sets the row's Coupon to 1 and gives the coupon to
        // Current. Declining leaves 0 and an empty owner, hence a value that ends at the bar.
        QTest::newRow("exact, declined") << "1 gal" << int(vbNo) << true << "0|";
        // The answer goes unused here, as a 2 gal coupon does not match a 1 gal product and no box
        // opens.
        QTest::newRow("partial match asks nothing, marks nothing") << "2 gal" << int(vbYes) << false << "0|";
    }
    void couponQuestion() {
        QFETCH(QString, couponSize);
        QFETCH(int, answer);
        QFETCH(bool, asked);
        QFETCH(QString, marked);
        TestEnv env;
        product(env, "Milk", "Dairy Co", "1 gal", "2", day(1));
        env.cn().Execute(ado::Write::Import, "INSERT INTO Coupons (Manufacturer, Product, Size, OwnerList) VALUES ('Dairy Co', 'Milk', ?, '')",
                         {couponSize});
        frmProductInventory w;
        w.lvInventory->SetSelectedItem(w.lvInventory->ListItems().Item(1));
        env.answer({answer});
        w.mnuAddToShoppingList->trigger();
        QCOMPARE(env.boxes().size(), asked ? 1 : 0);
        if (asked) {
            QCOMPARE(env.boxes()[0].text, QString("There is a Coupon for this Item, Do you want to use it?"));
            QCOMPARE(env.boxes()[0].title, QString("Coupon Alert"));
            QCOMPARE(env.boxes()[0].style, vbYesNo + vbQuestion + vbDefaultButton1);
        }
        // Both tables are joined into one value, so a mark made in just one of them, such as "1|",
        // fails the comparison.
        QCOMPARE(testsupport::rows(env, "SELECT Coupon FROM ShopList").join("") + "|" + testsupport::rows(env, "SELECT OwnerList FROM Coupons").join(""),
                 marked);
        // The ID of a found coupon passes through this global. It must be 0 again afterwards,
        // whatever was answered, so that nothing is left over for the next item.
        QCOMPARE(modGlobals::FoundCouponID, qint64(0));
    }
    // The coupon found for the item is given elsewhere to another list while "Coupon Alert"
    // waits: the mark asks "Coupon Changed" as the list editor does, with no write lock held.
    // Yes takes it for Current; No leaves it with Party and the row added holds no coupon. A
    // coupon held by Weekly when found, and so when the user said Yes, is taken unasked.
    void couponTakenWhileAsked_data() {
        QTest::addColumn<elsewhere::By>("by");
        QTest::addColumn<QString>("found");      // the owner when found
        QTest::addColumn<QString>("meanwhile");  // the owner given while "Coupon Alert" waits; "" for none
        // Answers and titles run in parallel: one answer for each box, in the order asked.
        QTest::addColumn<QList<int>>("answers");
        QTest::addColumn<QStringList>("titles");
        QTest::addColumn<QString>("stored");  // the row's Coupon and CouponID, then the coupon's OwnerList
        for (elsewhere::By by : {elsewhere::By::Window, elsewhere::By::Program}) {
            // newRow returns a reference to an object that cannot be copied. The lambda would
            // return it by value, so it hands back the address and the calls below dereference it.
            auto row = [&](const char* name) { return &QTest::newRow(elsewhere::rowName(name, by).constData()); };
            *row("free, taken by Party, Yes") << by << "" << "Party" << QList<int>{vbYes, vbYes}
                                              << QStringList{"Coupon Alert", "Coupon Changed"} << "1|0|Current";
            *row("free, taken by Party, No") << by << "" << "Party" << QList<int>{vbYes, vbNo}
                                             << QStringList{"Coupon Alert", "Coupon Changed"} << "0|0|Party";
            *row("Weekly's, taken by Party, No") << by << "Weekly" << "Party" << QList<int>{vbYes, vbNo}
                                                 << QStringList{"Coupon Alert", "Coupon Changed"} << "0|0|Party";
            *row("Weekly's, unchanged") << by << "Weekly" << "" << QList<int>{vbYes} << QStringList{"Coupon Alert"}
                                        << "1|0|Current";
            *row("free, taken by Party, Coupon Alert No") << by << "" << "Party" << QList<int>{vbNo}
                                                           << QStringList{"Coupon Alert"} << "0|0|Party";
        }
    }
    void couponTakenWhileAsked() {
        QFETCH(elsewhere::By, by);
        QFETCH(QString, found);
        QFETCH(QString, meanwhile);
        QFETCH(QList<int>, answers);
        QFETCH(QStringList, titles);
        QFETCH(QString, stored);
        TestEnv env;
        product(env, "Milk", "Dairy Co", "1 gal", "2", day(1));
        env.cn().Execute(ado::Write::Import, "INSERT INTO Coupons (Manufacturer, Product, Size, OwnerList) "
                         "VALUES ('Dairy Co', 'Milk', '1 gal', ?)", {found});
        frmProductInventory w;
        w.lvInventory->SetSelectedItem(w.lvInventory->ListItems().Item(1));
        QList<int> script = answers;
        // The responder runs while the box waits for its answer, which places the change exactly
        // between finding the coupon and marking it.
        MessageBoxService::setResponder([&](const MessageBoxRecord& box) {
            if (box.title == QLatin1String("Coupon Alert") && !meanwhile.isEmpty())
                [&] { elsewhere::change(env, by, "UPDATE Coupons SET OwnerList = '" + meanwhile + "'"); }();
            // Once the script is used up the box gets its default answer, so an unexpected
            // question shows up as a wrong list of titles instead of a takeFirst on an empty list.
            return script.isEmpty() ? MessageBoxService::defaultAnswer(box.style) : script.takeFirst();
        });
        w.mnuAddToShoppingList->trigger();
        // Cleared before the first check on purpose. The responder refers to local variables, and
        // a failing QCOMPARE returns at once, which would leave it installed with references to
        // variables that are gone.
        MessageBoxService::clearResponder();
        QStringList shownTitles;
        for (const MessageBoxRecord& box : env.boxes()) shownTitles << box.title;
        QCOMPARE(shownTitles, titles);
        // An answer left over means that an expected question was never asked.
        QVERIFY(script.isEmpty());
        // The rows that expect this box all give the coupon to Party, so the message can be
        // compared in full.
        if (titles.contains("Coupon Changed"))
            QCOMPARE(env.boxes().last().text,
                     QString("The coupon Dairy Co's Milk was given to the list Party in another window or program while "
                             "this window was open. Do you want to give it to Current?"));
        // In SQL, joining text with NULL gives NULL, so without ifnull an unset CouponID would
        // hide the Coupon value too.
        QCOMPARE(testsupport::rows(env, "SELECT Coupon || '|' || ifnull(CouponID, 0) FROM ShopList").join(",") + "|" +
                     testsupport::rows(env, "SELECT OwnerList FROM Coupons").join(","),
                 stored);
        // The item went onto the list all the same.
        QCOMPARE(names(w), QStringList{});
        QCOMPARE(modGlobals::FoundCouponID, qint64(0));
    }
    // The stored date is still the one the window loaded, so the product is taken out without a
    // question.
    void removeItem() {
        TestEnv env;
        product(env, "Flour", "Acme", "2 lb", "1", day(2));
        const qint64 milk = product(env, "Milk", "Dairy Co", "1 gal", "2", day(1));
        frmProductInventory w;
        w.lvInventory->SetSelectedItem(w.lvInventory->ListItems().Item(2));
        w.mnuRemoveItem->trigger();
        QCOMPARE(names(w), QStringList{"Flour"});
        QCOMPARE(testsupport::rows(env, QString("SELECT LastPurchasedDate FROM Product WHERE ID = %1").arg(milk)),
                 QStringList{"1950-01-01"});
        QVERIFY(env.boxes().isEmpty());
    }

    // Remove Item on a product bought again in another window or program after the inventory
    // showed it: the new purchase is not written over unasked; Yes takes it out, No keeps it.
    void removeItemBoughtAgainMeanwhile_data() {
        QTest::addColumn<elsewhere::By>("by");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("removed");
        for (auto by : {elsewhere::By::Window, elsewhere::By::Program}) {
            QTest::newRow(elsewhere::rowName("Yes", by)) << by << int(vbYes) << true;
            QTest::newRow(elsewhere::rowName("No", by)) << by << int(vbNo) << false;
        }
    }
    void removeItemBoughtAgainMeanwhile() {
        QFETCH(elsewhere::By, by);
        QFETCH(int, answer);
        QFETCH(bool, removed);
        TestEnv env;
        product(env, "Flour", "Acme", "2 lb", "1", day(2));
        const qint64 milk = product(env, "Milk", "Dairy Co", "1 gal", "2", day(1));
        frmProductInventory w;
        // Done after the window is built: it has loaded yesterday's date while the table now holds
        // today's, and the command has to notice that difference.
        elsewhere::change(env, by, QString("UPDATE Product SET LastPurchasedDate = '%1' WHERE ID = %2").arg(day(0)).arg(milk));
        env.answer({answer});
        w.lvInventory->SetSelectedItem(w.lvInventory->ListItems().Item(QString::number(milk) + "ID"));
        w.mnuRemoveItem->trigger();
        QCOMPARE(env.boxes().size(), 1);
        QCOMPARE(env.boxes()[0].title, QStringLiteral("Remove Item"));
        QVERIFY2(env.boxes()[0].text.startsWith("Milk was bought again ("), qPrintable(env.boxes()[0].text));
        // Yes replaces the new date with the mark; No leaves today's date as the other side wrote
        // it.
        QCOMPARE(testsupport::rows(env, QString("SELECT LastPurchasedDate FROM Product WHERE ID = %1").arg(milk)),
                 QStringList{removed ? QString("1950-01-01") : day(0)});
        QCOMPARE(names(w), removed ? QStringList{"Flour"} : (QStringList{"Flour", "Milk"}));
    }

    // Remove Item on a product deleted after the inventory showed it: another window or program
    // (nothing told this window) is said on the pick and the row goes; a delete through the
    // record class in this program takes the row out at once, with nothing to say.
    void removeItemOfAProductDeletedMeanwhile_data() {
        QTest::addColumn<QString>("by");  // record, window, program
        QTest::newRow("this program") << "record";
        QTest::newRow("other window") << "window";
        QTest::newRow("other program") << "program";
    }
    void removeItemOfAProductDeletedMeanwhile() {
        QFETCH(QString, by);
        TestEnv env;
        product(env, "Flour", "Acme", "2 lb", "1", day(2));
        const qint64 milk = product(env, "Milk", "Dairy Co", "1 gal", "2", day(1));
        frmProductInventory w;
        QCOMPARE(names(w), (QStringList{"Flour", "Milk"}));
        const QString del = QString("DELETE FROM Product WHERE ID = %1").arg(milk);
        if (by == "record") {
            QVERIFY(clsProduct().DeleteByID(milk));
            // Events are run before the list is read, so that a refresh the delete may have queued
            // is carried out first.
            QCoreApplication::processEvents();
            QCOMPARE(names(w), QStringList{"Flour"});
            QVERIFY(env.boxes().isEmpty());
            return;
        }
        elsewhere::change(env, by == "window" ? elsewhere::By::Window : elsewhere::By::Program, del);
        // Events are run here as well, so the unchanged list shows that no notice came, not that
        // one was still waiting.
        QCoreApplication::processEvents();
        QCOMPARE(names(w), (QStringList{"Flour", "Milk"}));  // not told: found on the pick
        w.lvInventory->SetSelectedItem(w.lvInventory->ListItems().Item(QString::number(milk) + "ID"));
        w.mnuRemoveItem->trigger();
        QCOMPARE(env.boxes().size(), 1);
        QCOMPARE(env.boxes()[0].title, QStringLiteral("Product Not Found"));
        QCOMPARE(env.boxes()[0].text, QStringLiteral("The product Milk is no longer stored: it was renamed or deleted in "
                                                     "another window or program after the inventory showed it."));
        QCOMPARE(names(w), QStringList{"Flour"});
        // Flour keeps its date: the command acts on the missing product alone.
        QCOMPARE(testsupport::rows(env, "SELECT Name, LastPurchasedDate FROM Product"),
                 QStringList{"Flour|" + day(2)});
    }
    // The worksheet follows the same rule as the window: Tea carries the taken-out mark and must
    // not be printed.
    void worksheet() {
        TestEnv env;
        product(env, "Milk", "Dairy Co", "1 gal", "2", day(1), 0, false, "Dairy");
        product(env, "Rice", "Acme", "5 lb", "1", day(3));
        product(env, "Tea", "Acme", "20 ct", "1", "1950-01-01");
        rptInventoryWorksheet r;
        const QString text = r.ExportText(report::key_def_Text);
        QVERIFY2(text.contains("Current Inventory Worksheet"), qPrintable(text));
        for (const char* column : {"Item", "Manufacturer", "Quantity", "Size", "Milk", "Dairy Co", "Rice", "5 lb"})
            QVERIFY2(text.contains(QLatin1String(column)), column);
        QVERIFY(!text.contains("Tea"));
        // The body is the page less a margin of 36 on each side: 612 - 72 = 540 and 792 - 72 =
        // 720. The translate below shifts the drawing by the same 36, so these numbers have to
        // change together.
        const auto pages = r.Paginate(QSizeF(540, 720));
        QCOMPARE(pages.size(), 1);
        QImage image(612, 792, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.translate(36, 36);
        report::Report::PaintPage(painter, pages[0], 1, 1, r.FontFamily);
        // Ended before the save, so that the painter has finished with the image.
        painter.end();
        image.save(testsupport::keptFolder() + "/rptInventoryWorksheet.png");
    }
};

// The Q_OBJECT class is defined in a .cpp file, so moc's output is included below, after the class
// it describes. Without it the program does not link.
PANTROVA_TEST(TestInventory)
#include "tst_inventory.moc"
