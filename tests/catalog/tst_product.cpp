/*
 * Puts clsProduct, and one price question of clsSpendHistory, through look-ups, writes, deletes
 * and exports on a database that belongs to a TestEnv of each test's own. A test seeds rows with
 * the catalogfixture helpers or plain SQL, queues answers for the message boxes it expects, calls
 * the method, then checks the result, the stored rows and the boxes shown. Answers have to be
 * queued before the call, because the boxes come up while the method is still running. An empty
 * box log is checked as often as a full one: it shows that nothing was asked or reported.
 */
#include "catalog/clsProduct.h"
#include "spending/clsSpendHistory.h"
#include "core/clsRegistry.h"
#include "core/modGlobals.h"
#include "tests/catalog/catalogfixture.h"
#include "tests/support/filesizelimit.h"
#include "tests/support/otherprogram.h"
#include "tests/support/testenv.h"
#include "tests/support/testregistry.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTest>
#include <cerrno>
#include <cstring>

using namespace catalogfixture;

// Qt Test runs each private slot as a test, and a slot with a _data partner once per row of that
// table. The class has no members, so nothing passes from one slot to the next.
class TestProduct : public QObject {
    Q_OBJECT
private slots:
    void exists_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("manufacturer");
        QTest::addColumn<QString>("size");
        QTest::addColumn<bool>("found");
        // With a size given, name and size decide: the stored Rice is Acme's, yet asking for Other
        // with 2 lb gives true.
        QTest::newRow("size ignores manufacturer") << "Rice" << "Other" << "2 lb" << true;
        QTest::newRow("size differs") << "Rice" << "Acme" << "5 lb" << false;
        // Without a size the manufacturer counts instead. Here both texts differ from the stored
        // ones in letter case only, and still match.
        QTest::newRow("manufacturer without size") << "rice" << "ACME" << "" << true;
        QTest::newRow("other manufacturer without size") << "Rice" << "Other" << "" << false;
        QTest::newRow("name only") << "Rice" << "" << "" << true;
        QTest::newRow("no such name") << "Beans" << "" << "" << false;
        // Holds a single and a double quote, either of which would end a literal if the value were
        // pasted into the SQL text.
        QTest::newRow("quotes") << "Mom's \"Best\"" << "O'Neil" << "" << true;
        // As a LIKE pattern R% would match Rice; false shows that the name is compared as plain
        // text.
        QTest::newRow("percent is no wildcard") << "R%" << "" << "" << false;
    }
    void exists() {
        QFETCH(QString, name);
        QFETCH(QString, manufacturer);
        QFETCH(QString, size);
        QFETCH(bool, found);
        TestEnv env;
        product(env, "Rice", "Acme", "2 lb");
        product(env, "Mom's \"Best\"", "O'Neil", "1 jar");
        clsProduct p;
        QCOMPARE(p.Exists(name, manufacturer, size), found);
        QVERIFY(env.boxes().isEmpty());
    }

    // The look-up matches name and manufacturer (and the size when given) whatever their letter
    // case, and among several matches gives the first stored.
    void getItemId_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("manufacturer");
        QTest::addColumn<QString>("size");
        QTest::addColumn<int>("product");  // 1-based among the fixture's products; 0 for none
        QTest::newRow("first of the same name and manufacturer") << "Rice" << "Any" << "" << 1;
        QTest::newRow("size picks the later") << "Rice" << "Any" << "5 lb" << 2;
        QTest::newRow("another manufacturer") << "Rice" << "Acme" << "" << 3;
        QTest::newRow("letter case of both") << "RICE" << "acme" << "" << 3;
        QTest::newRow("letter case of the size") << "rice" << "ANY" << "5 LB" << 2;
        // Acme is stored, and so are other names, but no Beans: the name and manufacturer must
        // match in the same row.
        QTest::newRow("manufacturer of another product") << "Beans" << "Acme" << "" << 0;
        QTest::newRow("name of another manufacturer") << "Oats" << "Any" << "" << 0;
        // 5 lb is stored for Rice of Any only, so a given size narrows the match and does not
        // replace the manufacturer, as it does in Exists.
        QTest::newRow("size of another product") << "Rice" << "Acme" << "5 lb" << 0;
        // Three products are called Rice, but none has a blank manufacturer. Exists leaves a blank
        // manufacturer out of the comparison; GetItemID compares it.
        QTest::newRow("no manufacturer is no wildcard") << "Rice" << "" << "" << 0;
        QTest::newRow("quotes") << "Mom's \"Best\"" << "O'Neil" << "" << 5;
    }
    void getItemId() {
        QFETCH(QString, name);
        QFETCH(QString, manufacturer);
        QFETCH(QString, size);
        QFETCH(int, product);
        TestEnv env;
        // The namespace is spelt out because the local int product, fetched above, hides the
        // fixture function of that name. The list keeps the IDs in the order of storing, which the
        // product column counts on.
        const QList<qint64> ids{catalogfixture::product(env, "Rice", "Any", "2 lb"),
                                catalogfixture::product(env, "Rice", "Any", "5 lb"),
                                catalogfixture::product(env, "Rice", "Acme", "2 lb"),
                                catalogfixture::product(env, "Oats", "Acme", "1 lb"),
                                catalogfixture::product(env, "Mom's \"Best\"", "O'Neil", "1 jar")};
        clsProduct p;
        // The column counts from 1, so 3 means ids[2], the Rice of Acme. For 0 the expected answer
        // is -1, and the list is not indexed at all.
        QCOMPARE(p.GetItemID(name, manufacturer, size), product == 0 ? qint64(-1) : ids[product - 1]);
        QVERIFY(env.boxes().isEmpty());
    }

    void writeNew_data() {
        QTest::addColumn<bool>("inventory");
        QTest::newRow("into inventory") << true;
        QTest::newRow("not into inventory") << false;
    }
    void writeNew() {
        QFETCH(bool, inventory);
        TestEnv env;
        clsProduct p;
        // A spy records only what is emitted after it was made, so it must stand before WriteNew.
        QSignalSpy added(&p, &clsProduct::ProductAdded);
        const qint64 id = p.WriteNew("O'Neil", "Oats", "Cereal", "18 oz", true, inventory, 3.49, "0");
        QVERIFY(id > 0);
        QCOMPARE(added.count(), 1);
        // Reads the new row back by the returned ID. The getters below then give the fields of the
        // opened record, which shows what was stored and not just what was passed in.
        p.OpenDB("SELECT * FROM Product WHERE ID = ?", ado::adOpenKeyset, ado::adLockReadOnly, {id});
        QCOMPARE(p.Manufacturer(), QString("O'Neil"));
        QCOMPARE(p.Name(), QString("Oats"));
        QCOMPARE(p.Category(), QString("Cereal"));
        QCOMPARE(p.Size(), QString("18 oz"));
        QVERIFY(p.IsLookout());
        QCOMPARE(p.Cost(), 3.49);
        QCOMPARE(p.Barcode(), QString("0"));
        if (inventory) {
            // Going into inventory counts as a purchase made today, of quantity 1.
            QCOMPARE(p.LastPurchasedDate(), QDate::currentDate());
            QCOMPARE(p.LastPurchaseQty(), QString("1"));
        } else {
            // Outside the inventory the date reads as 30 December 1899, which is day zero of the
            // OLE Automation date type, and not as today.
            QCOMPARE(p.LastPurchasedDate(), QDate(1899, 12, 30));
        }
        p.CloseDB();
    }

    void addToInventory_data() {
        QTest::addColumn<int>("boughtDaysAgo");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("daysText");
        QTest::addColumn<bool>("dateChanges");
        // The days left are 30 less the days since the purchase: 30 - 10 = 20. The text has a
        // leading blank where a minus sign would stand, as Visual Basic's Str writes numbers.
        QTest::newRow("in inventory, Yes") << 10 << int(vbYes) << " 20" << true;
        QTest::newRow("in inventory, No") << 10 << int(vbNo) << " 20" << false;
        // 30 - 35 = -5: the question still comes after the deadline has passed, and the minus sign
        // takes the place of the blank.
        QTest::newRow("run out, minus sign") << 35 << int(vbNo) << "-5" << false;
        // -1 picks the fixed 1950 date below and 0 means that no answer is queued, so a question
        // would show up in the box log.
        QTest::newRow("out of inventory, no question") << -1 << 0 << "" << true;
    }
    void addToInventory() {
        QFETCH(int, boughtDaysAgo);
        QFETCH(int, answer);
        QFETCH(QString, daysText);
        QFETCH(bool, dateChanges);
        TestEnv env;
        // A purchase in 1950 is how these tests store a product that is out of inventory. The
        // other rows count back from today, so the days in the message stay the same whenever the
        // test runs.
        const QString bought = boughtDaysAgo < 0 ? QStringLiteral("1950-01-01")
                                                 : QDate::currentDate().addDays(-boughtDaysAgo).toString(Qt::ISODate);
        const qint64 id = product(env, "Milk", "Acme", "1 gal", "Dairy", bought);
        if (answer) env.answer({answer});
        clsProduct p;
        // The stored name is Milk, so this also checks that letter case does not matter.
        p.AddToInventory("milk");
        const QString now = env.cn().Scalar("SELECT LastPurchasedDate FROM Product WHERE ID = ?", {id}).toString();
        // Both sides are ISO text. After No the old date must still be there unchanged; after Yes,
        // or without a question, it is today's.
        QCOMPARE(now, dateChanges ? QDate::currentDate().toString(Qt::ISODate) : bought);
        if (daysText.isEmpty()) {
            QVERIFY(env.boxes().isEmpty());
        } else {
            QCOMPARE(env.boxes().size(), 1);
            const auto box = env.boxes().first();
            // No blank stands between "in" and daysText, because the number brings its own blank
            // or minus sign.
            QCOMPARE(box.text, "That Item is already in Inventory but will be marked as empty in" + daysText +
                                   " days.\r\nWould you still like to add this Item to Inventory?");
            QCOMPARE(box.title, QString("Add Item"));
            QCOMPARE(box.style, int(vbYesNo + vbQuestion));
            // The answer is also left in the global MsgResult, where other code can read it after
            // the call.
            QCOMPARE(modGlobals::MsgResult, answer);
        }
    }
    // Two products share the name, so the name alone does not tell which one is meant: neither
    // gets a new date and no question is asked.
    void addToInventorySharedName() {
        TestEnv env;
        product(env, "Milk", "Acme", "1 gal", "Dairy", "1950-01-01");
        product(env, "Milk", "Other", "1 qt", "Dairy", "1950-01-01");
        clsProduct p;
        p.AddToInventory("Milk");
        QVERIFY(env.boxes().isEmpty());
        QCOMPARE(count(env, "SELECT COUNT(*) FROM Product WHERE LastPurchasedDate = '1950-01-01'"), 2LL);
    }

    // Delete: the list question, then the cost-history question; a No anywhere changes nothing.
    void deletePaths_data() {
        QTest::addColumn<bool>("onList");
        QTest::addColumn<bool>("history");
        QTest::addColumn<QList<int>>("answers");
        QTest::addColumn<QStringList>("titles");
        QTest::addColumn<bool>("deleted");
        // With nothing that depends on the product, the delete goes ahead without a question.
        QTest::newRow("no list, no history") << false << false << QList<int>{} << QStringList{} << true;
        QTest::newRow("list Yes") << true << false << QList<int>{vbYes} << QStringList{"Confirm Delete"} << true;
        // The product has history as well, but No to the first question ends it: the second title
        // must not appear.
        QTest::newRow("list No") << true << true << QList<int>{vbNo} << QStringList{"Confirm Delete"} << false;
        QTest::newRow("history Yes") << false << true << QList<int>{vbYes} << QStringList{"Delete Product"} << true;
        QTest::newRow("history declined") << false << true << QList<int>{vbNo} << QStringList{"Delete Product"}
                                          << false;
        // The first Yes must not have taken the list row by the time the second question is
        // declined; the row count at the end of the test checks that both list rows are still
        // there.
        QTest::newRow("list Yes, history declined")
            << true << true << QList<int>{vbYes, vbNo} << QStringList{"Confirm Delete", "Delete Product"} << false;
    }
    void deletePaths() {
        QFETCH(bool, onList);
        QFETCH(bool, history);
        QFETCH(QList<int>, answers);
        QFETCH(QStringList, titles);
        QFETCH(bool, deleted);
        TestEnv env;
        const qint64 id = product(env, "Tea");
        // A second product with a purchase of its own, to show that only the history of the
        // deleted product goes.
        const qint64 other = product(env, "Coffee");
        if (history) {
            // One purchase is two years old and one is from today, so the delete has to take the
            // history whatever its age.
            spend(env, id, QDate::currentDate().addYears(-2), 2.0, "Shop");
            spend(env, id, QDate::currentDate(), 2.5, "Shop");
        }
        spend(env, other, QDate::currentDate().addYears(-2), 1.0, "Shop");
        if (onList) {
            // Tea stands in two list rows, but the question names only the Weekly one, and only
            // that row goes with the product. The row of Other stays.
            listRow(env, "Weekly", "Tea");
            listRow(env, "Other", "Tea");
        }
        env.answer(answers);
        clsProduct p;
        QSignalSpy gone(&p, &clsProduct::ProductDeleted);
        QCOMPARE(p.Delete("Tea"), deleted);
        QStringList shown;
        for (const auto& b : env.boxes()) shown << b.title;
        // Comparing the whole list of titles checks the order of the questions and that no further
        // one came.
        QCOMPARE(shown, titles);
        if (onList)
            QCOMPARE(env.boxes().first().text,
                     QString("Tea is on the Weekly Shopping List. Do you still wish to delete it?"));
        // The signal tells listeners about a real delete only, so a declined one must stay silent.
        QCOMPARE(gone.count(), deleted ? 1 : 0);
        QCOMPARE(count(env, "SELECT COUNT(*) FROM Product WHERE ID = ?", {id}), deleted ? 0LL : 1LL);
        // Two rows were added when history is set. They stay if the delete was declined; in the
        // other cases none may be left.
        QCOMPARE(count(env, "SELECT COUNT(*) FROM SpendHistory WHERE ItemID = ?", {id}), (history && !deleted) ? 2LL : 0LL);
        QCOMPARE(count(env, "SELECT COUNT(*) FROM SpendHistory WHERE ItemID = ?", {other}), 1LL);
        if (onList) QCOMPARE(count(env, "SELECT COUNT(*) FROM ShopList"), deleted ? 1LL : 2LL);
        if (onList && deleted) QCOMPARE(count(env, "SELECT COUNT(*) FROM ShopList WHERE Name = 'Other'"), 1LL);
    }
    // The cost-history question comes before the delete takes the write lock: while it is open
    // another program writes without waiting, and the product is still all there. No keeps
    // the product and its history; Yes takes both.
    void historyQuestionHoldsNoLock_data() {
        QTest::addColumn<int>("answer");
        QTest::newRow("No") << int(vbNo);
        QTest::newRow("Yes") << int(vbYes);
    }
    void historyQuestionHoldsNoLock() {
        QFETCH(int, answer);
        TestEnv env;
        const qint64 id = product(env, "Tea");
        spend(env, id, QDate::currentDate(), 2.5, "Shop");
        // Works on the same database file through a separate connection, as a second running
        // program would.
        OtherProgram other(env.dbPath());
        bool otherWrote = false;
        // Starts at -1 so that a question which never came cannot be taken for a count of 0.
        qint64 productRowsMeanwhile = -1;
        // Runs in the middle of Delete, while the question is open, and its return value is the
        // user's answer. It writes to locals by reference, so they must live until the call is
        // over.
        MessageBoxService::setResponder([&](const MessageBoxRecord&) {
            otherWrote = other.exec("INSERT INTO Messages (Title) VALUES ('from another program')");
            // One row here means that the delete has not begun, even when the answer about to be
            // given is Yes.
            productRowsMeanwhile = count(env, "SELECT COUNT(*) FROM Product WHERE ID = ?", {id});
            return answer;
        });
        clsProduct p;
        QCOMPARE(p.Delete("Tea"), answer == vbYes);
        QCOMPARE(MessageBoxService::log().size(), 1);
        QCOMPARE(MessageBoxService::log()[0].title, QString("Delete Product"));
        QVERIFY(otherWrote);
        QCOMPARE(productRowsMeanwhile, 1LL);
        // The other program's row has to survive both answers: the delete may not undo what was
        // written while the question was open.
        QCOMPARE(count(env, "SELECT COUNT(*) FROM Messages WHERE Title = 'from another program'"), 1LL);
        QCOMPARE(count(env, "SELECT COUNT(*) FROM Product WHERE ID = ?", {id}), answer == vbYes ? 0LL : 1LL);
        QCOMPARE(count(env, "SELECT COUNT(*) FROM SpendHistory WHERE ItemID = ?", {id}), answer == vbYes ? 0LL : 1LL);
    }
    void deleteByIdOfSharedName() {
        TestEnv env;
        const qint64 first = product(env, "Salt", "Acme");
        const qint64 second = product(env, "Salt", "Other");
        clsProduct p;
        // The ID picks the Salt of Other although two products have that name; the Salt of Acme
        // stays.
        QVERIFY(p.DeleteByID(second));
        QCOMPARE(count(env, "SELECT COUNT(*) FROM Product WHERE ID = ?", {first}), 1LL);
        QCOMPARE(count(env, "SELECT COUNT(*) FROM Product"), 1LL);
        QVERIFY(!p.DeleteByID(second));  // gone already
        // Only one Salt is left now, so the name is enough to delete it. A second try finds none
        // and gives false, without a message.
        QVERIFY(p.Delete("Salt"));
        QCOMPARE(count(env, "SELECT COUNT(*) FROM Product"), 0LL);
        QVERIFY(!p.Delete("Salt"));
        QVERIFY(env.boxes().isEmpty());
    }
    // UpdatePalmCost writes the cost only, where the row still holds what it read: another
    // program's change to the product is kept; a product it deleted is false.
    void palmCostKeepsChangesMadeElsewhere_data() {
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("done");
        QTest::addColumn<QString>("stored");
        // The expected text joins the name written by the other program with the cost written
        // here: neither change may overwrite the other.
        QTest::newRow("name changed") << "UPDATE Product SET Name = 'Rye Flour'" << true << "Rye Flour|9.5";
        // With the row gone there is nothing to update, and the query for the stored text finds no
        // row, which reads as an empty string.
        QTest::newRow("product deleted") << "DELETE FROM Product" << false << "";
    }
    void palmCostKeepsChangesMadeElsewhere() {
        QFETCH(QString, change);
        QFETCH(bool, done);
        QFETCH(QString, stored);
        TestEnv env;
        env.exec("INSERT INTO Product (ID, Manufacturer, Name, Size, Cost) VALUES (40000, 'Acme', 'Flour', '5 lb', 2)");
        {
            // The inner block ends the other program before the cost is written, so its change is
            // complete by then.
            OtherProgram other(env.dbPath());
            QVERIFY(other.exec(change.toUtf8().constData()));
        }
        QCOMPARE(clsProduct().UpdatePalmCost(40000, 9.5), done);
        QCOMPARE(env.cn().Scalar("SELECT Name || '|' || Cost FROM Product").toString(), stored);
    }
    // IDs have to pass through every call as 64-bit numbers: 40000 is above 32767, the largest
    // signed 16-bit value, and 5000000000 is above 4294967295, the largest unsigned 32-bit value.
    // An ID cut short would find another row or none.
    void idsAbove16Bits() {
        TestEnv env;
        env.exec("INSERT INTO Product (ID, Manufacturer, Name, Size) VALUES (40000, 'Acme', 'Flour', '5 lb')");
        env.exec("INSERT INTO Product (ID, Manufacturer, Name, Size) VALUES (5000000000, 'Acme', 'Sugar', '')");
        clsProduct p;
        QCOMPARE(p.GetItemID("Flour", "Acme", "5 lb"), qint64(40000));
        // Flour has a size, and a blank size still finds it: GetItemID leaves a blank size out of
        // the comparison.
        QCOMPARE(p.GetItemID("flour", "acme", ""), qint64(40000));
        QCOMPARE(p.GetItemID("Sugar", "Acme", ""), qint64(5000000000));
        QCOMPARE(p.GetItemID("Sugar", "Other", ""), qint64(-1));
        spend(env, 5000000000, QDate::currentDate(), 1.0, "Shop");
        // The purchase just added makes the delete ask about the cost history, so a Yes has to be
        // ready.
        env.answer({vbYes});
        QVERIFY(p.DeleteByID(5000000000));
        QCOMPARE(count(env, "SELECT COUNT(*) FROM SpendHistory"), 0LL);
        QVERIFY(p.UpdatePalmCost(40000, 9.5));
        QCOMPARE(p.CostInfo("Flour", "Acme", "5 lb"), 9.5);
        // 40001 is not stored. The answer is false, as for a product deleted elsewhere.
        QVERIFY(!p.UpdatePalmCost(40001, 1));
    }
    void costBySize() {
        TestEnv env;
        product(env, "Jam", "O'Neil", "");
        product(env, "Jam", "O'Neil", "12 oz");
        clsProduct p;
        // The test gives no cost when it adds the products, so 1.25 is the fixture's own.
        QCOMPARE(p.CostInfo("Jam", "O'Neil", ""), 1.25);
        // The record is loaded first and saved in a second step. The look-up ignores the letter
        // case of name and manufacturer.
        LoadedRecord jam = clsProduct::CostRecord("jam", "o'neil", "12 oz");
        QCOMPARE(clsProduct::SaveCost(jam, 4.0, "Jam"), LoadedRecord::Saved);
        QCOMPARE(p.CostInfo("Jam", "O'Neil", "12 oz"), 4.0);
        // The jam without a size keeps its 1.25 while the 12 oz jar goes to 4.0, because the size
        // is part of what picks the row.
        QCOMPARE(p.CostInfo("Jam", "O'Neil", ""), 1.25);
        // A size that is not stored gives 0.0, so a caller cannot tell a missing product from one
        // that costs nothing by this value.
        QCOMPARE(p.CostInfo("Jam", "O'Neil", "1 lb"), 0.0);
        // Saving to a record that was not loaded also answers Saved, although no row takes the 7.
        // A caller who needs to know the difference has to ask isLoaded.
        LoadedRecord none = clsProduct::CostRecord("Jam", "O'Neil", "1 lb");
        QVERIFY(!none.isLoaded());
        QCOMPARE(clsProduct::SaveCost(none, 7.0, "Jam"), LoadedRecord::Saved);  // none: nothing
        QCOMPARE(count(env, "SELECT COUNT(*) FROM Product WHERE Cost = 7"), 0LL);
    }

    void exportList() {
        TestEnv env;
        const QString folder = env.folder() + "/out/deeper/Export";
        // ExportList takes no folder; it goes by the path set here, so this must come before the
        // call.
        modGlobals::Registry().ExportFilePath(folder);
        env.exec("INSERT INTO Product (Manufacturer, Name, Size, Category) VALUES ('Acme', 'Say \"Cheese\"', '1 lb', 'Dairy')");
        env.exec("INSERT INTO Product (Manufacturer, Name, Size, Category) VALUES (NULL, 'Crème', '', 'Dairy')");
        clsProduct p;
        p.ExportList();  // the missing folders are made, without the overwrite question
        QVERIFY(env.boxes().isEmpty());
        // The same file object is opened three times in this test. It has to be closed after each
        // reading, since opening an open QFile fails.
        QFile file(folder + "/Product.prd");
        QVERIFY(file.open(QIODevice::ReadOnly));
        // Each row is a line ended by CR LF, with text in quotes and inner quotes doubled: Say
        // "Cheese" becomes "Say ""Cheese""". NULL is written as #NULL# without quotes, which keeps
        // it apart from the empty size, written as "". The accented letter takes two bytes, c3 a8,
        // in UTF-8.
        const QByteArray expected = QByteArray("\"Acme\",\"Say \"\"Cheese\"\"\",\"1 lb\",\"Dairy\"\r\n") +
                                    "#NULL#,\"Cr\xc3\xa8me\",\"\",\"Dairy\"\r\n";
        QCOMPARE(file.readAll(), expected);
        file.close();

        // The table must now differ from the exported file; otherwise the contents could not tell
        // a kept file from a rewritten one.
        env.exec("DELETE FROM Product WHERE Name = 'Crème'");
        env.answer({vbNo});
        p.ExportList();
        QCOMPARE(env.boxes().size(), 1);
        QCOMPARE(env.boxes().first().text, QString("There is a previous Product List file, Overwrite it?"));
        QCOMPARE(env.boxes().first().title, QString("Over-Write"));
        // vbDefaultButton2 makes No the default, so pressing Enter by habit keeps the older file.
        QCOMPARE(env.boxes().first().style, int(vbYesNo + vbQuestion + vbDefaultButton2));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), expected);  // No keeps the old file
        file.close();

        env.clearBoxes();
        env.answer({vbYes});
        p.ExportList();
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("\"Acme\",\"Say \"\"Cheese\"\"\",\"1 lb\",\"Dairy\"\r\n"));
        QCOMPARE(QDir(folder).entryList(QDir::Files), QStringList{"Product.prd"});  // no temporary left
    }
    // An export the disk cannot take keeps the older list and tells why.
    void exportListOnFullDisk_data() { addFullDiskRows(10); }
    // room is the file size limit of the row, under which the export is tried.
    void exportListOnFullDisk() {
        QFETCH(int, room);
        TestEnv env;
        const QString folder = env.folder() + "/Export";
        modGlobals::Registry().ExportFilePath(folder);
        product(env, "Tea");
        product(env, "Coffee");
        // Has to be in place before the export, both to bring up the overwrite question and to be
        // compared afterwards.
        const OlderFile older(folder + "/Product.prd", "\"Acme\",\"Jam\",\"\",\"Dairy\"\r\n");
        // The user agrees to overwrite, so the older list can survive only because the failed
        // export leaves it alone.
        env.answer({vbYes});
        {
            // The limit lasts to the end of this block, so the checks that follow run without it.
            FileSizeLimit disk(room);
            clsProduct().ExportList();
        }
        QVERIFY2(older.damage().isEmpty(), qPrintable(older.damage()));
        QCOMPARE(env.boxes().size(), 2);  // the overwrite question, then the failure
        // EFBIG is the POSIX error for a write beyond the file size limit. The message has to
        // carry that reason together with the path in the platform's own separators.
        QCOMPARE(env.boxes().last().text, "Error: The file " + QDir::toNativeSeparators(folder + "/Product.prd") +
                                              " could not be written (" + toldWriteError(EFBIG) +
                                              ") (Occurring in Product.ExportList)");
    }
    void exportListEmptyTable() {
        TestEnv env;
        modGlobals::Registry().ExportFilePath(env.folder() + "/Export");
        clsProduct p;
        p.ExportList();
        // An empty table brings a notice instead of an empty file, and the last check makes sure
        // that none was written.
        QCOMPARE(env.boxes().size(), 1);
        QCOMPARE(env.boxes().first().text, QString("There are not Products to export."));
        QCOMPARE(env.boxes().first().title, QString("Notice"));
        QCOMPARE(env.boxes().first().icon(), int(vbInformation));
        QVERIFY(!QFile::exists(env.folder() + "/Export/Product.prd"));
    }
    void exportListUnwritableFolder() {
        TestEnv env;
        // Opening it for writing creates it. No folder can be made below a plain file, so the
        // export fails on any platform and for any user rights.
        QFile blocker(env.folder() + "/blocker");  // a file where a folder should be
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        modGlobals::Registry().ExportFilePath(env.folder() + "/blocker/Export");
        // One product is needed so that the notice about an empty table cannot be the box that
        // shows.
        product(env, "Tea");
        clsProduct p;
        p.ExportList();
        QCOMPARE(env.boxes().size(), 1);
        // The folder's path stands between the two fixed parts, so only the start and the end are
        // compared.
        QVERIFY(env.boxes().first().text.startsWith("Error: The export folder "));
        QVERIFY(env.boxes().first().text.endsWith(" could not be created (Occurring in Product.ExportList)"));
        QCOMPARE(env.boxes().first().title, QString("Error"));
    }

    void hasPossibleInventory_data() {
        QTest::addColumn<QString>("bought");
        QTest::addColumn<bool>("possible");
        const QDate today = QDate::currentDate();
        // The deadline is 30 days after the purchase and must lie after today: 29 days ago gives
        // tomorrow and true, 30 days ago gives today and false.
        QTest::newRow("deadline tomorrow") << today.addDays(-29).toString(Qt::ISODate) << true;
        QTest::newRow("deadline today") << today.addDays(-30).toString(Qt::ISODate) << false;
        QTest::newRow("bought today") << today.toString(Qt::ISODate) << true;
        QTest::newRow("never bought") << QString() << false;
    }
    void hasPossibleInventory() {
        QFETCH(QString, bought);
        QFETCH(bool, possible);
        TestEnv env;
        product(env, "Eggs", "O'Neil", "dozen", "Dairy", bought);
        clsProduct p;
        // The question is answered from these three properties; no record is opened beforehand.
        p.setName("Eggs");
        p.setManufacturer("O'Neil");
        // The stored size is "dozen", so a capital letter must not hide the product.
        p.setSize("Dozen");
        QCOMPARE(p.HasPossibleInventory(), possible);
        // Same name and manufacturer, but a size that is not stored: the dozen eggs in stock do
        // not count for it.
        p.setSize("half dozen");
        QVERIFY(!p.HasPossibleInventory());
    }

    void multiplePricePoints_data() {
        QTest::addColumn<QList<int>>("purchasesOfFirst");   // cost in cents; 0 = no cost; <0 = no store
        QTest::addColumn<QList<int>>("purchasesOfSecond");
        QTest::addColumn<bool>("multiple");
        QTest::newRow("one priced purchase") << QList<int>{199} << QList<int>{} << false;
        QTest::newRow("two priced purchases") << QList<int>{199, 249} << QList<int>{} << true;
        // Neither product has two purchases, but both are called 50% Juice apart from letter case,
        // so their prices are taken together.
        QTest::newRow("two products of one name") << QList<int>{199} << QList<int>{249} << true;
        // Only the 1.99 counts: the second purchase has no cost, and the third, 2.49, has a blank
        // store.
        QTest::newRow("unpriced and storeless left out") << QList<int>{199, 0, -249} << QList<int>{} << false;
    }
    void multiplePricePoints() {
        QFETCH(QList<int>, purchasesOfFirst);
        QFETCH(QList<int>, purchasesOfSecond);
        QFETCH(bool, multiple);
        TestEnv env;
        const qint64 first = product(env, "50% Juice", "Acme");
        const qint64 second = product(env, "50% juice", "Other");
        // As a LIKE pattern, 50% Juice would match 500 Juice too. This product has two prices, so
        // a percent sign read as a wildcard would turn the rows that expect false into true.
        const qint64 lookalike = product(env, "500 Juice", "Acme");
        spend(env, lookalike, QDate::currentDate(), 3.0, "Shop");
        spend(env, lookalike, QDate::currentDate(), 4.0, "Shop");
        // Unpacks the table's shorthand: -249 becomes a cost of 2.49 with a blank store, and 199
        // becomes 1.99 at Shop.
        auto add = [&](qint64 id, const QList<int>& purchases) {
            for (int cents : purchases)
                spend(env, id, QDate::currentDate(), std::abs(cents) / 100.0, cents < 0 ? QString("") : QString("Shop"));
        };
        add(first, purchasesOfFirst);
        add(second, purchasesOfSecond);
        clsSpendHistory h;
        QCOMPARE(h.MultiplePricePoints("50% Juice"), multiple);
        QVERIFY(env.boxes().isEmpty());
    }
    void readsTimesPurchased() {
        TestEnv env;
        env.exec("INSERT INTO Product (Name, TimesPurchased) VALUES ('Tea', 3)");
        clsProduct p;
        // Opened for writing with an optimistic lock, because the row is removed through this same
        // record set further down.
        p.OpenDB(ado::Write::Command, "SELECT * FROM Product", ado::adOpenKeyset, ado::adLockOptimistic);
        QCOMPARE(p.TimesPurchased(), qint64(3));
        // Takes the current row out of the table itself, not just out of the rows in memory, as
        // the count at the end shows.
        p.RemoveFromRecordset();
        p.CloseDB();
        p.CloseDB();  // closing twice is no error
        QCOMPARE(count(env, "SELECT COUNT(*) FROM Product"), 0LL);
    }
};
// The class is declared in a .cpp file, so the moc output has to be included here for its Q_OBJECT
// code to be built.
PANTROVA_TEST(TestProduct)
#include "tst_product.moc"
