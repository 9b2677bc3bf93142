#include "core/modConnection.h"
#include "exchange/clsPalmShoppingList.h"
#include "exchange/modHandheldLists.h"
#include "lists/clsShopList.h"
#include "platform/data/ado.h"
#include "platform/data/programfolder.h"
#include "platform/data/settingsstore.h"
#include "tests/support/dyingchild.h"
#include "tests/support/testenv.h"
#include "tests/support/testregistry.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QProcess>
#include <QTest>
#include <cstdio>

namespace {

QString list(ado::Connection& cn, const QString& sql) {
    return cn.Scalar(sql).toString();
}

// The booking program, in a child role: books the handheld's purchases of the program folder
// given and, with a number other than 0, is killed right after that change to any file.
// Prints how many changes it made, and which of them was the first sync (the commit's start).
int bookingRole(const QStringList& args) {
    dyingchild::Prepare(args.value(0), args.value(1).toInt());
    modConnection::cnDatabase().Open(modConnection::DatabaseConnectionString());
    bool booked = false;
    {
        clsPalmShoppingList palm;
        booked = palm.UpdatePVDatabase();
    }
    modConnection::cnDatabase().Close();
    return dyingchild::Done(booked);
}
PANTROVA_TEST_CHILD(booking, bookingRole)

using BookingRun = dyingchild::Ending;
BookingRun runBooking(const QString& folder, int killAfter) { return dyingchild::Run("booking", folder, killAfter); }

// What the files of a program folder hold after a run: each purchase "Trip <n>" must be booked
// once or still pending, never both and never neither; with allBooked, booked once. The rows
// not purchased stay. Opening the files rolls back what a killed run left half done. "" when
// all is well, else the first faults.
QString purchasesAccountedFor(const QString& folder, int purchases, int openRows, bool allBooked) {
    ado::Connection suite, exchange;
    suite.Open(ado::JetConnectionString(folder + QStringLiteral("/Pantrova.mdb")));
    exchange.Open(ado::JetConnectionString(folder + QStringLiteral("/common/Pantrova/Shoplist.mdb")));
    QStringList faults;
    for (ado::Connection* cn : {&suite, &exchange})
        if (cn->Scalar(QStringLiteral("PRAGMA integrity_check")).toString() != QLatin1String("ok"))
            faults << cn->filePath() + QStringLiteral(" is damaged");
    QHash<QString, int> booked, pending;
    ado::Recordset rs;
    rs.Open(QStringLiteral("SELECT [ItemListName] FROM SpendHistory"), suite, ado::adOpenForwardOnly);
    for (; !rs.isEOF(); rs.MoveNext()) ++booked[rs.Text(QStringLiteral("ItemListName"))];
    rs.Close();
    rs.Open(QStringLiteral("SELECT [ListName] FROM [List] WHERE [ListItemPurchased] = 1"), exchange, ado::adOpenForwardOnly);
    for (; !rs.isEOF(); rs.MoveNext()) ++pending[rs.Text(QStringLiteral("ListName"))];
    rs.Close();
    int bookedRows = 0;
    for (int n = 1; n <= purchases && faults.size() < 5; ++n) {
        const QString trip = QStringLiteral("Trip %1").arg(n);
        const int b = booked.value(trip), p = pending.value(trip);
        bookedRows += b;
        if (b + p != 1 || (allBooked && b != 1))
            faults << QStringLiteral("%1 booked %2 times, pending %3 times").arg(trip).arg(b).arg(p);
    }
    if (faults.isEmpty() && bookedRows != suite.Scalar(QStringLiteral("SELECT COUNT(*) FROM SpendHistory")).toInt())
        faults << QStringLiteral("bookings of purchases that were never made");
    const int open = exchange.Scalar(QStringLiteral("SELECT COUNT(*) FROM [List] WHERE [ListItemPurchased] = 0")).toInt();
    if (open != openRows) faults << QStringLiteral("%1 rows not purchased, %2 expected").arg(open).arg(openRows);
    return faults.join(QLatin1Char('\n'));
}

void copyFile(const QString& from, const QString& to) {
    QFile::remove(to);
    if (!QFile::copy(from, to)) QFAIL(qPrintable(QStringLiteral("cannot copy %1 to %2").arg(from, to)));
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
        // The handheld's names are taken as stored names: end blanks go, letter case aside.
        QTest::newRow("found with blanks and other letter case, the list named as stored")
            << "(1,' Week	','Dairy Co ','MILK	',1,2.5,'2026-12-01'),(2,'Week','any',' Tea ',1,4.25,'2026-12-03')" << false
            << true << "1:2.5:2026-12-01:Week,2:4.25:2026-12-03:Week" << QString() << QStringList();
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
                palm.connection().Execute(ado::Write::Import, "INSERT INTO List (ID, ListName, ListItemManufacturer, ListItem, "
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

    // A booking of thousands of purchases over a catalogue where most products have no
    // manufacturer ("Any") and names recur under other manufacturers: each purchase is booked
    // once, to its own product whatever the letter case, in the order of the table; the
    // purchases of products no longer listed are told in that order and stay with the open rows.
    void largeBookingBooksEveryPurchase() {
        constexpr int Products = 2000;
        constexpr int Rows = 4000;
        TestEnv env;
        auto maker = [](int i) { return i % 4 == 3 ? QStringLiteral("Maker %1").arg(i % 7) : QStringLiteral("Any"); };
        auto name = [](int i) { return QStringLiteral("Item %1").arg(i, 4, 10, QLatin1Char('0')); };
        env.cn().BeginTrans();
        for (int i = 0; i < Products; ++i) {
            env.cn().Execute(ado::Write::Import, "INSERT INTO Product (ID, Manufacturer, Name, Size, Category, Cost, lookout, Barcode) "
                             "VALUES (?, ?, ?, '1 lb', 'Dry', 0, 0, '0')",
                             {i + 1, maker(i), name(i)});
            // The same name under another manufacturer, stored later, for every tenth product.
            if (i % 10 == 0)
                env.cn().Execute(ado::Write::Import, "INSERT INTO Product (ID, Manufacturer, Name, Size, Category, Cost, lookout, Barcode) "
                                 "VALUES (?, 'Second Source', ?, '1 lb', 'Dry', 0, 0, '0')",
                                 {Products + i + 1, name(i)});
        }
        env.cn().CommitTrans();
        QStringList booked, left, missing;
        QFile::remove(clsPalmShoppingList::DatabasePath());
        {
            clsPalmShoppingList palm;
            ado::Connection& exchange = palm.connection();
            exchange.BeginTrans();
            for (int n = 0; n < Rows; ++n) {
                const int p = (n * 7) % Products;  // products out of order, each bought twice
                const bool purchased = n % 10 != 9;
                const bool listed = n % 97 != 0;
                const bool second = p % 10 == 0 && n % 3 == 0;
                QString item = listed ? name(p) : QStringLiteral("Gone %1").arg(n);
                QString manufacturer = second ? QStringLiteral("Second Source") : maker(p);
                if (n % 5 == 0) {
                    item = item.toUpper();
                    manufacturer = manufacturer.toLower();
                }
                const QString list = QStringLiteral("Week %1").arg(n % 6);
                const QString date = QStringLiteral("2026-11-%1").arg(1 + n % 28, 2, 10, QLatin1Char('0'));
                const double cost = 1 + n % 400 / 100.0;
                exchange.Execute(ado::Write::Import, "INSERT INTO List (ID, ListName, ListItemManufacturer, ListItem, ListItemPurchased, "
                                 "ItemCost, ItemPurchaseDate) VALUES (?, ?, ?, ?, ?, ?, ?)",
                                 {n + 1, list, manufacturer, item, purchased ? 1 : 0, cost, date});
                if (purchased && listed)
                    booked << QStringLiteral("%1:%2:%3:%4").arg(second ? Products + p + 1 : p + 1).arg(cost).arg(date, list);
                else
                    left << QString::number(n + 1);
                if (purchased && !listed)
                    missing << QStringLiteral("The Product, ") + manufacturer + QStringLiteral("'s ") + item +
                                   QStringLiteral(" is no longer listed in the Produst Database and will not be processed.");
            }
            exchange.CommitTrans();
        }
        clsPalmShoppingList palm;
        QVERIFY(palm.UpdatePVDatabase());
        QStringList rows;
        ado::Recordset rs;
        rs.Open("SELECT ItemID, ItemListCost, ItemListDate, ItemListName, ItemStore FROM SpendHistory ORDER BY SpendID",
                env.cn(), ado::adOpenForwardOnly);
        for (; !rs.isEOF(); rs.MoveNext()) {
            QCOMPARE(rs.TextOrEmpty("ItemStore"), QString());
            rows << QStringLiteral("%1:%2:%3:%4")
                        .arg(rs.Long("ItemID"))
                        .arg(rs.Double("ItemListCost"))
                        .arg(rs.TextOrEmpty("ItemListDate"), rs.TextOrEmpty("ItemListName"));
        }
        rs.Close();
        QCOMPARE(rows.size(), booked.size());
        QCOMPARE(rows, booked);
        QCOMPARE(list(palm.connection(), "SELECT group_concat(ID) FROM (SELECT ID FROM List ORDER BY rowid)"),
                 left.join(QLatin1Char(',')));
        QStringList told;
        for (const MessageBoxRecord& box : env.boxes()) {
            QCOMPARE(box.title, QStringLiteral("Missing Product"));
            told << box.text;
        }
        QCOMPARE(told, missing);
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
            palm.connection().Execute(ado::Write::Import, "INSERT INTO List (ID, ListName, ListItemManufacturer, ListItem, ListItemPurchased, "
                                      "ItemCost, ItemPurchaseDate) VALUES (2,'Week','Any','Tea',1,4.25,'2026-12-03')");
        }
        QVERIFY(!modHandheldLists::ExportToPalmDevice(QStringList{"New"}, true));
        clsPalmShoppingList palm;
        QCOMPARE(list(palm.connection(), "SELECT group_concat(ListItem) FROM List"), QStringLiteral("Tea"));
    }

    // The booking program is killed at the moments of a booking that matter: right after each
    // change of its commit to the files (the moments between the two files' commits among
    // them), and at moments spread over the work before it, on a booking of purchases enough to
    // span several pages of each file. Afterwards every purchase is booked once or still pending, never both and never lost, and
    // the next booking books what was left once.
    void killedBookingCountsEachPurchaseOnce() {
        constexpr int Purchases = 300;
        constexpr int OpenRows = 20;
        TestEnv env;
        env.exec("INSERT INTO Product (ID, Manufacturer, Name, Size, Category, Cost, lookout, LastPurchasedDate, "
                 "TimesPurchased, Barcode) VALUES (1, 'Dairy Co', 'Milk', '1 l', 'Dairy', 0, 0, '1899-12-30', 0, '0')");
        QFile::remove(clsPalmShoppingList::DatabasePath());
        {
            clsPalmShoppingList palm;
            ado::Connection& exchange = palm.connection();
            exchange.BeginTrans();
            for (int n = 1; n <= Purchases + OpenRows; ++n)
                exchange.Execute(ado::Write::Import, "INSERT INTO List (ID, ListName, ListItemManufacturer, ListItem, ListItemPurchased, "
                                 "ItemCost, ItemPurchaseDate) VALUES (?, ?, 'Dairy Co', 'Milk', ?, 1.25, '2026-12-01')",
                                 {n, QStringLiteral("Trip %1").arg(n), n <= Purchases ? 1 : 0});
            exchange.CommitTrans();
        }
        env.cn().Close();
        const QString pristine = env.folder();
        QCOMPARE(clsPalmShoppingList::DatabasePath(), pristine + QStringLiteral("/common/Pantrova/Shoplist.mdb"));
        auto prepare = [&](const QString& name) {
            const QString folder = pristine + QLatin1Char('/') + name;
            QDir().mkpath(folder + QStringLiteral("/common/Pantrova"));
            copyFile(pristine + QStringLiteral("/Pantrova.mdb"), folder + QStringLiteral("/Pantrova.mdb"));
            copyFile(clsPalmShoppingList::DatabasePath(), folder + QStringLiteral("/common/Pantrova/Shoplist.mdb"));
            return folder;
        };

        // A whole booking, to learn how many changes to the files it makes and where its commit
        // begins.
        const QString whole = prepare(QStringLiteral("whole"));
        const BookingRun full = runBooking(whole, 0);
        QVERIFY2(full.status == QProcess::NormalExit && full.exitCode == 0, qPrintable(full.errors));
        QVERIFY(full.changes > 0);
        qInfo("a whole booking makes %d changes to the files, the commit from change %d on", full.changes,
              full.firstSync);

        // The moments that matter are the commit's: each of its changes, from its first sync on
        // (the journals made lasting, the pages written, the journals removed one file after
        // the other). Before it the booking only writes its journals: a few moments spread
        // evenly over them.
        constexpr int Spread = 10;
        const int commit = full.firstSync > 0 ? full.firstSync : 1;
        QList<int> moments;
        for (int i = 1; i <= Spread && commit > 1; ++i) {
            const int at = qMax(1, int((qint64(i) * (commit - 1)) / Spread));
            if (moments.isEmpty() || moments.last() != at) moments << at;
        }
        for (int at = commit; at <= full.changes; ++at) moments << at;
        for (int killAfter : std::as_const(moments)) {
            const QString folder = prepare(QStringLiteral("kill%1").arg(killAfter));
            const BookingRun killed = runBooking(folder, killAfter);
            QVERIFY2(killed.status == QProcess::CrashExit,
                     qPrintable(QStringLiteral("not killed after change %1: %2").arg(killAfter).arg(killed.errors)));
            const QString afterKill = purchasesAccountedFor(folder, Purchases, OpenRows, false);
            QVERIFY2(afterKill.isEmpty(), qPrintable(QStringLiteral("killed after change %1 of %2:\n%3")
                                                           .arg(killAfter)
                                                           .arg(full.changes)
                                                           .arg(afterKill)));
            const BookingRun next = runBooking(folder, 0);
            QVERIFY2(next.status == QProcess::NormalExit && next.exitCode == 0, qPrintable(next.errors));
            const QString afterNext = purchasesAccountedFor(folder, Purchases, OpenRows, true);
            QVERIFY2(afterNext.isEmpty(), qPrintable(QStringLiteral("next booking after a kill at change %1:\n%2")
                                                           .arg(killAfter)
                                                           .arg(afterNext)));
            QDir(folder).removeRecursively();
        }
    }
};
PANTROVA_TEST(TestBooking)
#include "tst_booking.moc"
