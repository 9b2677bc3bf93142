#include "exchange/clsPalmShoppingList.h"
#include "exchange/modHandheldLists.h"
#include "lists/clsShopList.h"
#include "platform/ado.h"
#include "tests/support/testenv.h"
#include "tests/support/testregistry.h"

#include <QFile>
#include <QTest>

namespace {

QString list(ado::Connection& cn, const QString& sql) {
    return cn.Scalar(sql).toString();
}

}  // namespace

class TestBooking : public QObject {
    Q_OBJECT
private slots:
    // The handheld's purchases become purchase rows; each booked row leaves the exchange table
    // with its booking, so a failure half way keeps the rest for the next export.
    void booking_data() {
        QTest::addColumn<QString>("exchangeRows");  // SQL VALUES for List
        QTest::addColumn<bool>("failOnTea");
        QTest::addColumn<bool>("result");
        QTest::addColumn<QString>("booked");     // ItemID:cost:date:list of SpendHistory
        QTest::addColumn<QString>("left");       // ListItem of List
        QTest::addColumn<QStringList>("boxes");  // titles
        QTest::newRow("empty table") << QString() << false << true << QString() << QString() << QStringList();
        QTest::newRow("found, open rows stay")
            << "(1,'Week','Dairy Co','Milk',1,2.5,'2026-12-01'),(2,'Week','Any','Tea',0,1,'2026-12-02')" << false << true
            << "1:2.5:2026-12-01:Week" << "Tea" << QStringList();
        QTest::newRow("missing product")
            << "(1,'Week','Other','Milk',1,2.5,'2026-12-01'),(2,'Week','Any','Tea',1,4.25,'2026-12-03')" << false << true
            << "2:4.25:2026-12-03:Week" << "Milk" << QStringList{"Missing Product"};
        QTest::newRow("failure half way")
            << "(1,'Week','Dairy Co','Milk',1,2.5,'2026-12-01'),(2,'Week','Any','Tea',1,4.25,'2026-12-03'),"
               "(3,'Week','Any','Bread',1,1,'2026-12-04')"
            << true << false << "1:2.5:2026-12-01:Week" << "Tea,Bread" << QStringList{"Error"};
    }
    void booking() {
        QFETCH(QString, exchangeRows);
        QFETCH(bool, failOnTea);
        QFETCH(bool, result);
        QFETCH(QString, booked);
        QFETCH(QString, left);
        QFETCH(QStringList, boxes);
        TestEnv env;
        env.exec("INSERT INTO Product (ID, Manufacturer, Name, Size, Category, Cost, lookout, LastPurchasedDate, "
                 "TimesPurchased, Barcode) VALUES (1, 'Dairy Co', 'Milk', '1 l', 'Dairy', 0, 0, '1899-12-30', 0, '0'), "
                 "(2, 'Any', 'Tea', '', 'Drinks', 0, 0, '1899-12-30', 0, '0'), "
                 "(3, 'Any', 'Bread', '', 'Bakery', 0, 0, '1899-12-30', 0, '0')");
        if (failOnTea)
            env.exec("CREATE TRIGGER refuse BEFORE INSERT ON SpendHistory WHEN NEW.ItemID = 2 "
                     "BEGIN SELECT RAISE(ABORT, 'refused'); END");
        QFile::remove(clsPalmShoppingList::DatabasePath());
        {
            clsPalmShoppingList palm;
            if (!exchangeRows.isEmpty())
                palm.connection().Execute("INSERT INTO List (ID, ListName, ListItemManufacturer, ListItem, "
                                          "ListItemPurchased, ItemCost, ItemPurchaseDate) VALUES " + exchangeRows);
        }
        clsPalmShoppingList palm;
        QCOMPARE(palm.UpdatePVDatabase(), result);
        QCOMPARE(list(env.cn(), "SELECT group_concat(ItemID || ':' || ItemListCost || ':' || ItemListDate || ':' || "
                                "ItemListName) FROM (SELECT * FROM SpendHistory ORDER BY SpendID)"),
                 booked);
        QCOMPARE(list(palm.connection(), "SELECT group_concat(ListItem) FROM (SELECT * FROM List ORDER BY rowid)"), left);
        QStringList titles;
        for (const MessageBoxRecord& box : env.boxes()) titles << box.title;
        if (boxes == QStringList{"Error"}) {
            QCOMPARE(env.boxes().size(), 1);
            QVERIFY(env.boxes()[0].text.contains("refused"));
        } else {
            QCOMPARE(titles, boxes);
        }
        if (!boxes.isEmpty() && boxes[0] == "Missing Product")
            QCOMPARE(env.boxes()[0].text, QStringLiteral("The Product, Other's Milk is no longer listed in the Produst "
                                                         "Database and will not be processed."));
    }

    // A failed booking stops the export before it clears or writes anything.
    void failedBookingStopsTheExport() {
        TestEnv env;
        env.exec("INSERT INTO Product (ID, Manufacturer, Name, Size, Category, Cost, lookout, LastPurchasedDate, "
                 "TimesPurchased, Barcode) VALUES (2, 'Any', 'Tea', '', 'Drinks', 0, 0, '1899-12-30', 0, '0')");
        env.exec("CREATE TRIGGER refuse BEFORE INSERT ON SpendHistory BEGIN SELECT RAISE(ABORT, 'refused'); END");
        env.exec("INSERT INTO ShopList (Name, ItemName, ItemQuantity) VALUES ('New', 'Jam', '1')");
        QFile::remove(clsPalmShoppingList::DatabasePath());
        {
            clsPalmShoppingList palm;
            palm.connection().Execute("INSERT INTO List (ID, ListName, ListItemManufacturer, ListItem, ListItemPurchased, "
                                      "ItemCost, ItemPurchaseDate) VALUES (2,'Week','Any','Tea',1,4.25,'2026-12-03')");
        }
        QVERIFY(!modHandheldLists::ExportToPalmDevice(QStringList{"New"}, true));
        clsPalmShoppingList palm;
        QCOMPARE(list(palm.connection(), "SELECT group_concat(ListItem) FROM List"), QStringLiteral("Tea"));
    }
};
PANTROVA_TEST(TestBooking)
#include "tst_booking.moc"
