/*
 * Enters shopping trips through modInventory::CreateInventory and checks what becomes of each list
 * row. A test fills Product and ShopList through the fixture, runs the trip, then reads Product,
 * SpendHistory and ShopList to see what was bought, recorded and removed. Two helpers that work on
 * text, Generic and ExpiredQuantity, are also tested directly. CreateInventory returns nothing
 * that is checked here, so the tests judge it by the tables, the message boxes and the status
 * panels.
 */
#include "core/modMainWindow.h"
#include "spending/modInventory.h"
#include "tests/spending/tripfixture.h"
#include "tests/support/otherprogram.h"
#include "tests/support/recordinghost.h"
#include "tests/support/testregistry.h"

#include <QTest>
#include <chrono>
#include <thread>

using namespace spendfixture;

class TestTrip : public QObject {
    Q_OBJECT
private slots:
    void generic_data() {
        QTest::addColumn<bool>("file");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("item");
        QTest::addColumn<bool>("generic");
        QTest::newRow("Salt") << true << QByteArray("Salt\r\nPepper\r\n") << "Salt" << true;
        // An entry of the file needn't be the whole product name: "Salt" also marks "Sea Salt".
        // Case does count, so the product "salt" in the next row isn't generic.
        QTest::newRow("Sea Salt") << true << QByteArray("Salt\r\n") << "Sea Salt" << true;
        QTest::newRow("lower-case salt") << true << QByteArray("Salt\r\n") << "salt" << false;
        QTest::newRow("Peanuts") << true << QByteArray("Salt\r\n") << "Peanuts" << false;
        // An empty string is part of every name, so a blank line taken as an entry would make
        // "Peanuts" and everything else generic. The next row shows that a blank line is skipped
        // and doesn't end the reading.
        QTest::newRow("blank line skipped") << true << QByteArray("Salt\r\n\r\n   \r\nPepper") << "Peanuts" << false;
        QTest::newRow("line after blank still read") << true << QByteArray("\r\nPepper") << "Black Pepper" << true;
        QTest::newRow("missing file") << false << QByteArray() << "Salt" << false;
    }
    void generic() {
        QFETCH(bool, file);
        QFETCH(QByteArray, content);
        QFETCH(QString, item);
        QFETCH(bool, generic);
        TestEnv env;
        // With file false nothing is written, and Generic has to answer false without a box.
        if (file) trivialItems(env, content);
        QCOMPARE(modInventory::Generic(item), generic);
        QVERIFY(env.boxes().isEmpty());
    }

    // A generic product, an item without a product and a known product: one notice, one purchase,
    // every row gone.
    void threeRowTrip() {
        TestEnv env;
        trivialItems(env, "Salt\r\n");
        const qint64 salt = product(env, "Sea Salt", "Acme");
        const qint64 flour = productWithId(env, 40000, "Flour", "Acme");
        const qint64 heldCoupon = coupon(env, "Mom's list");
        listRow(env, "Mom's list", "Sea Salt", "Acme", 0.99, "2026-03-04");
        // No product matches Widget by Nobody. The row leaves the list without a notice or a
        // history record.
        listRow(env, "Mom's list", "Widget", "Nobody", 5.0, "2026-03-04");
        // The list says "acme" and the product "Acme", and they must still match. The large
        // product and coupon IDs don't fit in 16 bits, and the store "Any" is expected to be
        // recorded as no store at all.
        listRow(env, "Mom's list", "Flour", "acme", 2.49, "2026-03-04", 70000, "Any", "1 1/2");
        modInventory::CreateInventory();

        QCOMPARE(env.boxes().size(), 1);
        QCOMPARE(env.boxes().at(0).text, QString("Sea Salt is marked as a 'Generic Item' and will not be added."));
        QCOMPARE(env.boxes().at(0).title, QString("Notice"));
        QCOMPARE(env.boxes().at(0).style, int(vbInformation));

        QCOMPARE(count(env, "SELECT TimesPurchased FROM Product WHERE ID = ?", {flour}), qint64(1));
        // Two dates are kept apart: the product is marked as purchased today, while the history
        // record below takes the list row's own date, 4 March 2026.
        QCOMPARE(value(env, "SELECT LastPurchasedDate FROM Product WHERE ID = ?", {flour}).toString(),
                 QDate::currentDate().toString(Qt::ISODate));
        QCOMPARE(value(env, "SELECT lastpurchasedquantity FROM Product WHERE ID = ?", {flour}).toString(), QString("1 1/2"));
        QCOMPARE(count(env, "SELECT TimesPurchased FROM Product WHERE ID = ?", {salt}), qint64(0));

        QCOMPARE(count(env, "SELECT COUNT(*) FROM SpendHistory"), qint64(1));
        QCOMPARE(count(env, "SELECT ItemID FROM SpendHistory"), flour);
        QCOMPARE(value(env, "SELECT ItemListDate FROM SpendHistory").toString(), QString("2026-03-04"));
        QCOMPARE(value(env, "SELECT ItemListName FROM SpendHistory").toString(), QString("Mom's list"));
        QCOMPARE(value(env, "SELECT ItemListCost FROM SpendHistory").toDouble(), 2.49);
        // COALESCE lets the check accept NULL as well as an empty string for the missing store.
        QCOMPARE(value(env, "SELECT COALESCE(ItemStore, '') FROM SpendHistory").toString(), QString());
        QCOMPARE(count(env, "SELECT ItemCouponID FROM SpendHistory"), qint64(70000));

        QCOMPARE(count(env, "SELECT COUNT(*) FROM ShopList"), qint64(0));
        // The coupon held for the list goes along with the list's rows.
        QCOMPARE(count(env, "SELECT COUNT(*) FROM Coupons WHERE ID = ?", {heldCoupon}), qint64(0));
    }

    // Two programs enter the same trip at once: the one that waits for the other's write finds
    // the rows that trip took gone and books none of them a second time.
    void tripEnteredElsewhereMeanwhile() {
        TestEnv env;
        const qint64 flour = productWithId(env, 40000, "Flour", "Acme");
        listRow(env, "Mom's list", "Flour", "Acme", 2.49, "2026-03-04");
        OtherProgram other(env.dbPath());
        QVERIFY(other.holdWriteLock());
        // These statements are what a finished trip would leave: one purchase, one history record
        // and an empty list. They stay uncommitted, so CreateInventory has to start while the list
        // row still seems to be there. Booking it again would turn each expected 1 below into a 2.
        QVERIFY(other.exec("UPDATE Product SET TimesPurchased = 1 WHERE ID = 40000; "
                           "INSERT INTO SpendHistory (ItemID, ItemListCost) VALUES (40000, 2.49); DELETE FROM ShopList"));
        // It lets the file go a moment after this program began its trip.
        std::thread commit([&other] {
            // COMMIT can be refused for a moment while another connection is reading the file, so
            // it is tried up to 400 times with 5 ms between tries, about 2 seconds of waiting in
            // all.
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            for (int i = 0; i < 400 && !other.exec("COMMIT"); ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
        });
        modInventory::CreateInventory();
        // The join comes before the first check on purpose. A failing QCOMPARE returns from the
        // test at once, and destroying a std::thread that hasn't been joined ends the whole
        // program.
        commit.join();
        QCOMPARE(count(env, "SELECT TimesPurchased FROM Product WHERE ID = ?", {flour}), qint64(1));
        QCOMPARE(count(env, "SELECT COUNT(*) FROM SpendHistory"), qint64(1));
        QCOMPARE(count(env, "SELECT COUNT(*) FROM ShopList"), qint64(0));
        QVERIFY(env.boxes().isEmpty());
    }

    // Each row is staged afresh: a row without a readable date or cost takes the trip's day and 0,
    // never the previous row's values.
    void stagedAfresh_data() {
        QTest::addColumn<QString>("dates");
        QTest::addColumn<QVariant>("cost");
        QTest::addColumn<QDate>("date");
        QTest::addColumn<double>("recorded");
        // The unusual part is in one column at a time. "None" and "someday" give no date but keep
        // the cost of 1.25; an empty or null cost becomes 0 but keeps 1 February 2026.
        QTest::newRow("None") << "None" << QVariant(1.25) << QDate::currentDate() << 1.25;
        QTest::newRow("unreadable date") << "someday" << QVariant(1.25) << QDate::currentDate() << 1.25;
        QTest::newRow("empty cost") << "2026-02-01" << QVariant(QString()) << QDate(2026, 2, 1) << 0.0;
        QTest::newRow("null cost") << "2026-02-01" << QVariant() << QDate(2026, 2, 1) << 0.0;
    }
    void stagedAfresh() {
        QFETCH(QString, dates);
        QFETCH(QVariant, cost);
        QFETCH(QDate, date);
        QFETCH(double, recorded);
        TestEnv env;
        const qint64 first = product(env, "Flour", "Acme");
        const qint64 second = product(env, "Sugar", "Acme");
        // The first row has a date and a cost found in no data row. If a value were carried over,
        // Sugar's record would show 2025-12-24 or 9.99.
        listRow(env, "Party", "Flour", "Acme", 9.99, "2025-12-24");
        listRow(env, "Party", "Sugar", "Acme", cost, dates);
        modInventory::CreateInventory();
        QVERIFY(env.boxes().isEmpty());
        QCOMPARE(value(env, "SELECT ItemListDate FROM SpendHistory WHERE ItemID = ?", {first}).toString(),
                 QString("2025-12-24"));
        QCOMPARE(value(env, "SELECT ItemListDate FROM SpendHistory WHERE ItemID = ?", {second}).toString(),
                 date.toString(Qt::ISODate));
        QCOMPARE(value(env, "SELECT ItemListCost FROM SpendHistory WHERE ItemID = ?", {second}).toDouble(), recorded);
    }

    // What an expired product's last quantity becomes on the list "Expired".
    void expiredQuantity_data() {
        QTest::addColumn<QString>("last");
        QTest::addColumn<QString>("onList");
        QTest::newRow("fraction kept") << "1 1/2" << "1 1/2";
        // A decimal is turned into a mixed fraction, 1.5 into "1 1/2", and blanks around a number
        // are dropped. Text that isn't a number passes through unchanged.
        QTest::newRow("decimal as a fraction") << "1.5" << "1 1/2";
        QTest::newRow("whole") << " 2 " << "2";
        QTest::newRow("words as written") << "a dozen" << "a dozen";
        QTest::newRow("empty") << "" << "";
    }
    void expiredQuantity() {
        QFETCH(QString, last);
        QFETCH(QString, onList);
        QCOMPARE(modInventory::ExpiredQuantity(last), onList);
    }

    // The status bar counts the products a trip put in the inventory.
    void tripShowsInventoryCount() {
        TestEnv env;
        // The host must exist before the trip runs, as it records the panel texts set during it.
        // Panel 6 gets the inventory count.
        RecordingHost host;
        product(env, "Flour", "Acme");
        product(env, "Sugar", "Acme");
        listRow(env, "Party", "Flour", "Acme", 1.0, "None");
        listRow(env, "Party", "Sugar", "Acme", 1.0, "None");
        modInventory::CreateInventory();
        QCOMPARE(host.panels.value(6), QString("Inventory: 2 Items"));
    }

    // Two products of one name and manufacturer: only the first is bought.
    void firstProductOnly() {
        TestEnv env;
        const qint64 a = product(env, "Flour", "Acme", "1 lb");
        // The two products differ only in size, which the list row doesn't give, so name and
        // manufacturer fit both. The one added first is expected to get the purchase and the
        // history record.
        const qint64 b = product(env, "Flour", "Acme", "5 lb");
        listRow(env, "Party", "Flour", "Acme", 1.0, "None");
        modInventory::CreateInventory();
        QCOMPARE(count(env, "SELECT TimesPurchased FROM Product WHERE ID = ?", {a}), qint64(1));
        QCOMPARE(count(env, "SELECT TimesPurchased FROM Product WHERE ID = ?", {b}), qint64(0));
        QCOMPARE(count(env, "SELECT ItemID FROM SpendHistory"), a);
    }

    // A store's trip records only that store's rows.
    void oneStore() {
        TestEnv env;
        const qint64 flour = product(env, "Flour", "Acme");
        const qint64 sugar = product(env, "Sugar", "Acme");
        listRow(env, "Party", "Flour", "Acme", 1.0, "None", 0, "Store A");
        const qint64 kept = listRow(env, "Party", "Sugar", "Acme", 1.0, "None", 0, "Store B");
        // "store a" has to find the rows of "Store A", so case is ignored. Flour is recorded and
        // leaves the list; Sugar's row for Store B is the one still there, under its old ID.
        modInventory::CreateInventory("store a");
        QCOMPARE(count(env, "SELECT COUNT(*) FROM SpendHistory WHERE ItemID = ?", {flour}), qint64(1));
        QCOMPARE(count(env, "SELECT COUNT(*) FROM SpendHistory WHERE ItemID = ?", {sugar}), qint64(0));
        QCOMPARE(count(env, "SELECT ID FROM ShopList"), kept);
    }
};

PANTROVA_TEST(TestTrip)
#include "tst_trip.moc"
