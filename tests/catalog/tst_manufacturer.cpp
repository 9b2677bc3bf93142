/*
 * Runs the catalogue and spending record classes against a database that each test sets up through
 * its own TestEnv, seeds with SQL or the fixture helpers, and reads back with plain queries.
 * Answers to message boxes are queued before the call that asks. The boxes shown are checked
 * afterwards, and an empty list proves that nothing was asked or reported. Slots ending in _data
 * supply the rows for the slot of the same name, which Qt runs once per row.
 */
#include "catalog/clsItemCategory.h"
#include "catalog/clsManufacturer.h"
#include "catalog/clsStore.h"
#include "core/clsRegistry.h"
#include "core/modGlobals.h"
#include "platform/windows/inputbox.h"
#include "spending/clsSpendHistory.h"
#include "tests/catalog/catalogfixture.h"
#include "tests/support/elsewhere.h"
#include "tests/support/testenv.h"
#include "tests/support/testregistry.h"

#include <QTest>

using namespace catalogfixture;

// The name O'Neil runs through writing, renaming and deleting, because its quote would break any
// statement that pasted it in unescaped.
class TestManufacturer : public QObject {
    Q_OBJECT
private slots:
    void writeNew_data() {
        QTest::addColumn<QString>("upc");
        QTest::addColumn<QString>("stored");
        QTest::newRow("no code") << "" << "";
        QTest::newRow("short code") << "01234567890" << "";
        // A twelve-digit code is cut down to its second to sixth digits: 0 12345 678905 gives
        // 12345. The row above has eleven digits and stores nothing.
        QTest::newRow("twelve digits") << "012345678905" << "12345";
    }
    void writeNew() {
        QFETCH(QString, upc);
        QFETCH(QString, stored);
        TestEnv env;
        clsManufacturer m;
        m.setName("O'Neil");
        m.setUPCCode(upc);
        QVERIFY(m.WriteNew());
        QCOMPARE(env.cn().Scalar("SELECT UPC_Number FROM Manufacturer WHERE Name = 'O''Neil'").toString(), stored);
        m.setName("o'neil");  // letter case aside, it exists: no second row
        // True here means that the manufacturer is in the table, not that a row was added: this
        // second call succeeds without writing one.
        QVERIFY(m.WriteNew());
        QCOMPARE(count(env, "SELECT COUNT(*) FROM Manufacturer"), 1LL);
        QVERIFY(m.Exists("O'NEIL"));
        // A longer name that begins the same way must not match, so the comparison is of whole
        // names.
        QVERIFY(!m.Exists("O'Neill"));
        QVERIFY(env.boxes().isEmpty());
    }
    void rename() {
        TestEnv env;
        env.exec("INSERT INTO Manufacturer (Name, UPC_Number) VALUES ('O''Neil', '')");
        product(env, "Oats", "O'Neil");
        env.exec("INSERT INTO Coupons (Manufacturer, Product) VALUES ('O''Neil', 'Oats')");
        env.exec("INSERT INTO ShopList (Name, ItemName, ItemManufacturer) VALUES ('L', 'Oats', 'O''Neil')");
        clsManufacturer m;
        QVERIFY(m.RenameManufacturer("O'Neil", "Neil & Co"));
        QCOMPARE(count(env, "SELECT COUNT(*) FROM Manufacturer WHERE Name = 'Neil & Co'"), 1LL);
        QCOMPARE(count(env, "SELECT COUNT(*) FROM Product WHERE Manufacturer = 'Neil & Co'"), 1LL);
        QCOMPARE(count(env, "SELECT COUNT(*) FROM Coupons WHERE Manufacturer = 'Neil & Co'"), 1LL);
        // A rename carries over to products and coupons, but the shopping list row keeps the old
        // manufacturer.
        QCOMPARE(count(env, "SELECT COUNT(*) FROM ShopList WHERE ItemManufacturer = 'O''Neil'"), 1LL);
    }
    void remove_data() {
        QTest::addColumn<bool>("withProducts");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("result");
        QTest::addColumn<long long>("productsLeft");
        QTest::addColumn<long long>("anyProducts");
        QTest::addColumn<long long>("historyLeft");
        // Three products exist, two of them O'Neil's. Yes deletes those two with their history,
        // leaving 1 and 1. No keeps all three and moves two to Any. Cancel changes nothing and is
        // the one case that returns false.
        QTest::newRow("Yes") << true << int(vbYes) << true << 1LL << 0LL << 1LL;
        QTest::newRow("No") << true << int(vbNo) << true << 3LL << 2LL << 3LL;
        QTest::newRow("Cancel") << true << int(vbCancel) << false << 3LL << 0LL << 3LL;
        QTest::newRow("no products") << false << 0 << true << 1LL << 0LL << 1LL;
    }
    void remove() {
        QFETCH(bool, withProducts);
        QFETCH(int, answer);
        QFETCH(bool, result);
        QFETCH(long long, productsLeft);
        QFETCH(long long, anyProducts);
        QFETCH(long long, historyLeft);
        TestEnv env;
        env.exec("INSERT INTO Manufacturer (Name, UPC_Number) VALUES ('O''Neil', ''), ('Acme', '')");
        env.exec("INSERT INTO Coupons (Manufacturer, Product) VALUES ('O''Neil', 'Oats'), ('Acme', 'Tea')");
        if (withProducts) {
            spend(env, product(env, "Oats", "O'Neil"), QDate::currentDate(), 1, "Shop");
            // The lower-case spelling has to count as the same manufacturer. Otherwise Yes would
            // leave two products instead of one.
            spend(env, product(env, "Bran", "o'neil"), QDate::currentDate(), 1, "Shop");
        }
        spend(env, product(env, "Tea", "Acme"), QDate::currentDate(), 1, "Shop");
        modGlobals::MsgResult = 0;  // a stale answer must not decide anything
        // A row without products has 0 as its answer and queues none, as no question may come up.
        if (answer) env.answer({answer});
        clsManufacturer m;
        QCOMPARE(m.DeleteManufacturer("O'Neil"), result);
        if (withProducts) {
            QCOMPARE(env.boxes().size(), 1);
            const auto box = env.boxes().first();
            QCOMPARE(box.title, QString("Products Found"));
            QCOMPARE(box.style, int(vbYesNoCancel + vbQuestion));
            QCOMPARE(box.text, QString("There are Products for O'Neil. Do you wish to delete these Products or set the "
                                       "Manufacturer to 'Any'?\r\n\r\n \u2022 Click 'Yes' to delete this Manufacturer."
                                       "\r\n \u2022 Click 'No' to reset the Manufacturer to 'Any'.\r\n \u2022 Click "
                                       "'Cancel' to Exit."));
        } else {
            QVERIFY(env.boxes().isEmpty());
        }
        QCOMPARE(count(env, "SELECT COUNT(*) FROM Product"), productsLeft);
        // The binary collation makes the spelling count exactly, so a product set to ANY would not
        // be included.
        QCOMPARE(count(env, "SELECT COUNT(*) FROM Product WHERE Manufacturer = 'Any' COLLATE BINARY"), anyProducts);
        QCOMPARE(count(env, "SELECT COUNT(*) FROM SpendHistory"), historyLeft);
        const long long left = result ? 1 : 2;  // the coupons go with the manufacturer, on No too
        QCOMPARE(count(env, "SELECT COUNT(*) FROM Coupons"), left);
        QCOMPARE(count(env, "SELECT COUNT(*) FROM Manufacturer"), left);
    }
    void storeBrand_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("brand");
        // A text counts as a store brand when it is part of a store's name, whatever the case:
        // mart is found in Joe's SuperMart. Taken as LIKE wildcards, % would match every store and
        // _art would match Mart, so both must be treated as plain characters.
        QTest::newRow("part, other case") << "mart" << true;
        QTest::newRow("quote") << "Joe's" << true;
        QTest::newRow("percent is plain") << "%" << false;
        QTest::newRow("underscore is plain") << "_art" << false;
        QTest::newRow("no store") << "Acme" << false;
    }
    void storeBrand() {
        QFETCH(QString, text);
        QFETCH(bool, brand);
        TestEnv env;
        clsManufacturer m;
        QVERIFY(!m.IsStoreBrand(text));  // empty table
        env.exec("INSERT INTO Store (Name) VALUES ('Joe''s SuperMart')");
        QCOMPARE(m.IsStoreBrand(text), brand);
    }
    void findByUpc_data() {
        QTest::addColumn<QString>("barcode");
        QTest::addColumn<QString>("found");
        QTest::newRow("code matches") << "012345678905" << "Acme";
        QTest::newRow("no match") << "099999678905" << "";
        QTest::newRow("short code looks up nothing") << "01234" << "";
        // The second to sixth characters here are %_%%%, which as a LIKE pattern would match 12345
        // and wrongly return Acme.
        QTest::newRow("wildcards are plain") << "0%_%%%678905" << "";
    }
    void findByUpc() {
        QFETCH(QString, barcode);
        QFETCH(QString, found);
        TestEnv env;
        // Blank has an empty code, so a barcode too short to yield one would find this row if the
        // lookup went ahead with an empty key.
        env.exec("INSERT INTO Manufacturer (Name, UPC_Number) VALUES ('Blank', ''), ('Acme', '12345')");
        QCOMPARE(clsManufacturer::FindManufacturerByUPC(barcode), found);
    }
};
PANTROVA_TEST(TestManufacturer)

class TestItemCategory : public QObject {
    Q_OBJECT
private slots:
    void suggest_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("category");
        QTest::addColumn<QStringList>("prompted");
        // A product with exactly the typed name goes before those that only contain it: Milk gives
        // Dairy although Milk Chocolate is Candy.
        QTest::newRow("one exact beats contains") << "Milk" << "Dairy" << QStringList{};
        // Two products named Bread disagree, so no category is returned and the choices go to the
        // prompt. Bread Crumbs adds its own, which is why Bakery is listed twice: there is one
        // entry per matching product.
        QTest::newRow("two exact, several contain") << "Bread" << "" << QStringList{"Bakery", "Frozen", "Bakery"};
        QTest::newRow("one contains") << "Ketch" << "Condiments" << QStringList{};
        QTest::newRow("no match") << "Tofu" << "" << QStringList{};
        // As a wildcard, % would match all the products. Taken literally, it is found only in
        // Mom's 10% off.
        QTest::newRow("percent is plain") << "%" << "Sale" << QStringList{};
        QTest::newRow("quote") << "Mom's" << "Sale" << QStringList{};
    }
    void suggest() {
        QFETCH(QString, item);
        QFETCH(QString, category);
        QFETCH(QStringList, prompted);
        TestEnv env;
        product(env, "Milk", "A", "", "Dairy");
        product(env, "Milk Chocolate", "A", "", "Candy");
        product(env, "Bread", "A", "", "Bakery");
        product(env, "Bread", "B", "", "Frozen");
        product(env, "Bread Crumbs", "A", "", "Bakery");
        product(env, "Ketchup", "A", "", "Condiments");
        product(env, "Mom's 10% off", "A", "", "Sale");
        QStringList shown;
        // The hook belongs to the class, not to an object, and this one writes into the local list
        // shown.
        clsItemCategory::SetMultiCategoryPrompt([&](const QString&, const QStringList& c) { shown = c; });
        clsItemCategory c;
        QCOMPARE(c.SuggestItemCategory(item), category);
        QCOMPARE(shown, prompted);
        // Turning the prompt off only silences it: Bread still gives an empty category, with no
        // list handed over.
        modGlobals::Registry().PromptOnMultiCategory(false);
        shown.clear();
        QCOMPARE(c.SuggestItemCategory(item), category);
        QVERIFY(shown.isEmpty());
        // The hook must be cleared before shown goes out of scope, or a later call would write to
        // a variable that is gone.
        clsItemCategory::SetMultiCategoryPrompt({});
        QVERIFY(env.boxes().isEmpty());
    }
    void writeRenameRemoveCount() {
        TestEnv env;
        // 40000 is above 32767, the most a signed 16-bit integer can hold, so an ID narrowed on
        // its way through the class would show up. The next ID is then 40001.
        env.exec("INSERT INTO ItemCategory (ID, Name) VALUES (40000, 'Dairy')");
        clsItemCategory c;
        const qint64 id = c.WriteNew("Mom's Baking");
        QCOMPARE(id, qint64(40001));
        QVERIFY(c.Exists("mom's baking"));
        QVERIFY(!c.Exists("Mom"));
        product(env, "Flour", "A", "", "Mom's Baking");
        product(env, "Sugar", "A", "", "mom's baking");
        product(env, "Milk", "A", "", "Dairy");
        env.exec("INSERT INTO IsleMap (Store, ItemCategory, Isle) VALUES ('S', 'Mom''s Baking', '4')");
        // Flour and Sugar both count, although Sugar's category is written in lower case.
        QCOMPARE(c.ItemCount("Mom's Baking"), 2);
        // Ordering by ID puts Dairy on the first row. The count for an empty name depends on that
        // row being current, and finds only Milk.
        c.OpenDB("SELECT * FROM ItemCategory ORDER BY ID", ado::adOpenKeyset, ado::adLockReadOnly);
        QCOMPARE(c.ItemID(), qint64(40000));
        QCOMPARE(c.ItemCount(""), 1);  // the current row's category
        c.CloseDB();

        QVERIFY(c.RenameCategory("Mom's Baking", "Baking"));
        QCOMPARE(count(env, "SELECT COUNT(*) FROM Product WHERE Category = 'Baking'"), 2LL);
        QCOMPARE(count(env, "SELECT COUNT(*) FROM ItemCategory WHERE Name = 'Baking'"), 1LL);
        // The aisle map is left alone by the rename and still names the old category.
        QCOMPARE(count(env, "SELECT COUNT(*) FROM IsleMap WHERE ItemCategory = 'Mom''s Baking'"), 1LL);

        QVERIFY(c.RemoveCategory("baking"));
        // Removing a category keeps its products and files them under None, and again the aisle
        // map row stays.
        QCOMPARE(count(env, "SELECT COUNT(*) FROM Product WHERE Category = 'None'"), 2LL);
        QVERIFY(!c.Exists("Baking"));
        QCOMPARE(count(env, "SELECT COUNT(*) FROM IsleMap"), 1LL);
        QVERIFY(env.boxes().isEmpty());
    }

    // Frozen renamed Ice elsewhere after the window listed it; a product then filed under
    // Frozen by hand elsewhere: the window's rename or removal finds no Frozen, writes nothing,
    // and says so (false); no product moves.
    void renameAfterRenameElsewhere_data() {
        QTest::addColumn<elsewhere::By>("by");
        QTest::addColumn<bool>("remove");
        // Gives four rows: each of the two ways to make the outside change is paired with a rename
        // and with a removal.
        for (elsewhere::By by : {elsewhere::By::Window, elsewhere::By::Program}) {
            QTest::newRow(elsewhere::rowName("renamed, then renamed", by)) << by << false;
            QTest::newRow(elsewhere::rowName("renamed, then removed", by)) << by << true;
        }
    }
    void renameAfterRenameElsewhere() {
        QFETCH(elsewhere::By, by);
        QFETCH(bool, remove);
        TestEnv env;
        env.exec("INSERT INTO ItemCategory (Name) VALUES ('Frozen')");
        product(env, "Peas", "A", "", "Frozen");
        product(env, "Ice Cream", "A", "", "Frozen");
        // The order of the three statements matters. Both products first move to Ice, then Ice
        // Cream alone goes back to Frozen, a category that no longer has a row of its own. Peas
        // stays under Ice.
        elsewhere::change(env, by, "UPDATE ItemCategory SET Name = 'Ice' WHERE Name = 'Frozen'; "
                                   "UPDATE Product SET Category = 'Ice' WHERE Category = 'Frozen'; "
                                   "UPDATE Product SET Category = 'Frozen' WHERE Name = 'Ice Cream'");
        clsItemCategory c;
        QVERIFY(remove ? !c.RemoveCategory("Frozen") : !c.RenameCategory("Frozen", "Cold"));
        QCOMPARE(count(env, "SELECT COUNT(*) FROM ItemCategory WHERE Name IN ('Cold', 'Frozen')"), 0LL);
        QCOMPARE(count(env, "SELECT COUNT(*) FROM ItemCategory WHERE Name = 'Ice'"), 1LL);
        // Cold is where a rename would have put the products and None is where a removal would, so
        // a count of zero covers both cases.
        QCOMPARE(count(env, "SELECT COUNT(*) FROM Product WHERE Category IN ('Cold', 'None')"), 0LL);
        QCOMPARE(count(env, "SELECT COUNT(*) FROM Product WHERE Category = 'Frozen'"), 1LL);
        QCOMPARE(count(env, "SELECT COUNT(*) FROM Product WHERE Category = 'Ice'"), 1LL);
        QVERIFY(env.boxes().isEmpty());
    }
};
PANTROVA_TEST(TestItemCategory)

class TestSize : public QObject {
    Q_OBJECT
private slots:
    void writeNew_data() {
        QTest::addColumn<QString>("abbreviation");
        QTest::addColumn<QList<int>>("answers");
        QTest::addColumn<QStringList>("typed");
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QString>("handedBack");
        QTest::newRow("free") << "lb" << QList<int>{} << QStringList{} << QVariant("lb") << "lb";
        QTest::newRow("empty") << "" << QList<int>{} << QStringList{} << QVariant("") << "";
        // An invalid QVariant means that the size is written with no abbreviation at all, which
        // differs from the empty string stored in the row above. The last column is what the
        // caller's own variable holds afterwards.
        QTest::newRow("used, No") << "oz" << QList<int>{vbNo} << QStringList{} << QVariant() << "oz";
        QTest::newRow("used, Yes, free one") << "oz" << QList<int>{vbYes} << QStringList{"fl"} << QVariant("fl") << "fl";
        // There is only one further try: OZ is taken as well, letter case aside, so nothing is
        // stored and no second question follows. The caller still gets back what was typed.
        QTest::newRow("used, Yes, used again") << "oz" << QList<int>{vbYes} << QStringList{"OZ"} << QVariant() << "OZ";
        QTest::newRow("used, Yes, cancelled") << "oz" << QList<int>{vbYes} << QStringList{""} << QVariant() << "";
    }
    void writeNew() {
        QFETCH(QString, abbreviation);
        QFETCH(QList<int>, answers);
        QFETCH(QStringList, typed);
        QFETCH(QVariant, stored);
        QFETCH(QString, handedBack);
        TestEnv env;
        // Pinch has an empty abbreviation, so the check below that an empty one is never taken is
        // made with such a row present.
        env.exec("INSERT INTO ItemSize (Name, Abbreviation) VALUES ('Ounce', 'oz'), ('Pinch', '')");
        env.answer(answers);
        // Emptied so that the count of one prompt further down covers this call alone.
        InputBoxService::clearLog();
        InputBoxService::scriptAnswers(typed);
        clsSize s;
        QVERIFY(!s.AbbreviationExists(""));  // an empty abbreviation is never used
        QVERIFY(s.AbbreviationExists("OZ"));
        // WriteNew takes the abbreviation by reference and may replace it, as when oz comes back
        // as fl, so it needs a variable of its own.
        QString abbr = abbreviation;
        s.WriteNew("Fluid Ounce", abbr);
        QCOMPARE(abbr, handedBack);
        QVERIFY(s.Exists("fluid ounce"));
        const QVariant written = env.cn().Scalar("SELECT Abbreviation FROM ItemSize WHERE Name = 'Fluid Ounce'");
        QCOMPARE(written.isValid(), stored.isValid());
        if (stored.isValid()) QCOMPARE(written.toString(), stored.toString());
        // Every queued answer must have been used by exactly one box, and a row without answers
        // must show none.
        QCOMPARE(env.boxes().size(), answers.size());
        if (!answers.isEmpty()) {
            QCOMPARE(env.boxes().first().text,
                     QString("The Abbreviation has already been used, would you like to select another?"));
            QCOMPARE(env.boxes().first().title, QString("Duplicate Abbreviation"));
        }
        if (!typed.isEmpty()) {
            QCOMPARE(InputBoxService::log().size(), 1);
            QCOMPARE(InputBoxService::log().first().prompt,
                     QString("Please enter the Abbreviation for Fluid Ounce that you would like to use"));
            QCOMPARE(InputBoxService::log().first().title, QString("Abbreviation"));
        }
    }
};
PANTROVA_TEST(TestSize)

class TestSpendHistory : public QObject {
    Q_OBJECT
private slots:
    void purge() {
        TestEnv env;
        modGlobals::Registry().CostHistoryMonths(6);
        const QDate cutOff = QDate::currentDate().addMonths(-6);
        spend(env, 1, cutOff.addDays(-1), 1, "S");
        // A record dated on the cut-off day itself is kept, and only older ones are removed. The
        // first call deletes item 1's record from the day before, leaving two. The second, with 0
        // for all products, deletes the one for item 40000 and leaves just this row.
        spend(env, 1, cutOff, 1, "S");
        spend(env, 40000, cutOff.addDays(-10), 1, "S");
        clsSpendHistory h;
        QVERIFY(h.PurgeExpired(2, 1));  // only that product's old rows
        QCOMPARE(count(env, "SELECT COUNT(*) FROM SpendHistory"), 2LL);
        QVERIFY(h.PurgeExpired(2, 0));
        QCOMPARE(count(env, "SELECT COUNT(*) FROM SpendHistory"), 1LL);
        QVERIFY(env.boxes().isEmpty());
    }
    void purgeOneProduct_data() {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("result");
        QTest::addColumn<long long>("left");
        // With 1 as its first argument the purge ignores age: after Yes, today's record goes along
        // with the one from three years ago. No returns false and keeps both.
        QTest::newRow("Yes deletes all") << int(vbYes) << true << 0LL;
        QTest::newRow("No keeps all") << int(vbNo) << false << 2LL;
    }
    void purgeOneProduct() {
        QFETCH(int, answer);
        QFETCH(bool, result);
        QFETCH(long long, left);
        TestEnv env;
        spend(env, 40000, QDate::currentDate(), 1, "S");
        spend(env, 40000, QDate::currentDate().addYears(-3), 1, "S");
        spend(env, 7, QDate::currentDate().addYears(-3), 1, "S");
        env.answer({answer});
        clsSpendHistory h;
        QCOMPARE(h.PurgeExpired(1, 40000), result);
        QCOMPARE(env.boxes().size(), 1);
        QCOMPARE(env.boxes().first().text,
                 QString("That Product has a Cost History, are you certain that you wish to delete it?"));
        // The second button is the default, so pressing Enter means No and keeps the history.
        QCOMPARE(env.boxes().first().style, int(vbYesNo + vbQuestion + vbDefaultButton2));
        QCOMPARE(count(env, "SELECT COUNT(*) FROM SpendHistory WHERE ItemID = 40000"), left);
        // Item 7's record is just as old but belongs to another product, so neither answer may
        // touch it.
        QCOMPARE(count(env, "SELECT COUNT(*) FROM SpendHistory WHERE ItemID = 7"), 1LL);
        // Cleared so that the check after the next call doesn't see the question already answered.
        // With no history to lose, that call returns true at once.
        env.clearBoxes();
        QVERIFY(h.PurgeExpired(1, 99));  // no history: nothing asked
        QVERIFY(env.boxes().isEmpty());
    }
    void addRecordAndWalk() {
        TestEnv env;
        clsSpendHistory h;
        h.setItemID(40000);
        h.setItemListDate(QDate(2026, 3, 1));
        h.setItemListCost(2.49);
        h.setItemStore("Joe's");
        h.AddRecord();
        h.setItemID(40001);  // the rest carries over
        // AddRecord leaves the staged values in place, so the second record differs from the first
        // only in its item ID.
        h.AddRecord();
        h.OpenDB("SELECT * FROM SpendHistory ORDER BY SpendID", ado::adOpenKeyset, ado::adLockReadOnly);
        QList<qint64> ids;
        for (; !h.dbEOF(); h.MoveNext()) {
            ids << h.ItemID();
            QCOMPARE(h.ItemListDate(), QDate(2026, 3, 1));
            QCOMPARE(h.ItemListCost(), 2.49);
            QCOMPARE(h.ItemStore(), QString("Joe's"));
            // The name and the coupon were not set before writing, and they read back as an empty
            // text and 0.
            QCOMPARE(h.ItemListName(), QString(""));
            QCOMPARE(h.CouponID(), qint64(0));
        }
        h.CloseDB();
        // Also shows that the loop ran: with no rows, the comparisons inside it would never have
        // been made.
        QCOMPARE(ids, (QList<qint64>{40000, 40001}));
    }
};
PANTROVA_TEST(TestSpendHistory)
class TestStore : public QObject {
    Q_OBJECT
private slots:
    void writeNewAndWalk() {
        TestEnv env;
        clsStore s;
        s.setName("Joe's Market");
        QVERIFY(!s.Exists("joe's market"));
        s.WriteNew();  // only the name staged: 0 aisles, no fax
        s.setName("Corner");
        s.setIsleCount(40000);
        s.setStoreFaxNumber("555-0100");
        s.WriteNew();
        QVERIFY(s.Exists("JOE'S MARKET"));
        // Part of a name is not enough, only the whole name in any letter case.
        QVERIFY(!s.Exists("Joe"));
        // Sorting by name puts Corner first although it was written second. Joe's Market comes
        // after it and must show 0 aisles and no fax number, so nothing read from Corner may
        // linger once the row changes.
        s.OpenDB("SELECT * FROM Store ORDER BY Name", ado::adOpenKeyset, ado::adLockReadOnly);
        QCOMPARE(s.RecordCount(), 2L);
        QCOMPARE(s.Name(), QString("Corner"));
        QCOMPARE(s.IsleCount(), 40000);
        QCOMPARE(s.StoreFaxNumber(), QString("555-0100"));
        s.MoveNext();
        QCOMPARE(s.Name(), QString("Joe's Market"));
        QCOMPARE(s.IsleCount(), 0);
        QCOMPARE(s.StoreFaxNumber(), QString(""));
        s.MoveNext();
        // Moving on from the last of the two rows has to end the walk, since loops over the
        // records stop on dbEOF.
        QVERIFY(s.dbEOF());
        s.CloseDB();
        QVERIFY(env.boxes().isEmpty());
    }
};
PANTROVA_TEST(TestStore)
#include "tst_manufacturer.moc"
