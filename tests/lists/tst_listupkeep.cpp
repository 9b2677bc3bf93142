/*
 * Exercises shopping lists end to end: marking lists current with their aisles, moving them to
 * another store, renaming and deleting them, and exchanging them through a file or with a
 * handheld. A test typically sets up its own TestEnv database, adds rows and coupons, calls the
 * operation and then compares the table rows, coupon owners, exchange file and recorded message
 * boxes. The helpers read rows in ID order, so expected values follow the order of insertion.
 * Failures are provoked with SQL triggers, a file size limit, or a child run of this same program
 * that dies part way through a rename.
 */
#include "exchange/clsPalmShoppingList.h"
#include "exchange/modHandheldLists.h"
#include "lists/clsShopList.h"
#include "core/modConnection.h"
#include "platform/data/namecolumns.h"
#include "platform/data/programfolder.h"
#include "platform/data/settingsstore.h"
#include "tests/support/dyingfiles.h"
#include "tests/support/elsewhere.h"
#include "tests/support/filesizelimit.h"
#include "tests/support/testenv.h"
#include "tests/support/testregistry.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTest>
#include <cstdio>
#include <cstring>

namespace {

// One ShopList row as the tests compare it. Null is flattened: order and couponId read 0 for Null
// as well as for a stored 0, so a test that must tell the two apart has to query the column
// itself.
struct ListRow {
    QString name, store, item, manufacturer;
    bool current;
    qint64 order;
    QString isle;
    qint64 couponId;
};

// Reads the table in ID order, so rows[0] is the first row a test added. Comparisons by index
// depend on this and would break under another sort.
QList<ListRow> listRows(TestEnv& env) {
    ado::Recordset rs;
    rs.Open(QStringLiteral("SELECT * FROM ShopList ORDER BY ID"), env.cn(), ado::adOpenForwardOnly, ado::adLockReadOnly);
    QList<ListRow> out;
    for (; !rs.isEOF(); rs.MoveNext())
        out << ListRow{rs.TextOrEmpty("Name"),
                       rs.TextOrEmpty("Store"),
                       rs.TextOrEmpty("ItemName"),
                       rs.TextOrEmpty("ItemManufacturer"),
                       rs.Bool("IsCurrent"),
                       rs.IsNull("ShopOrder") ? 0 : rs.Long("ShopOrder"),
                       rs.TextOrEmpty("ShopIsle"),
                       rs.IsNull("CouponID") ? 0 : rs.Long("CouponID")};
    return out;
}

// Adds a row whose date, size, cost and source are fixed. The Coupon flag is written as 0 even
// when couponId is given, so such a row is tied to its coupon through CouponID alone.
void addRow(TestEnv& env, const QString& list, const QString& item, const QString& style, bool current,
            const QString& store = QStringLiteral("Any"), const QString& manufacturer = QStringLiteral("Any"),
            qint64 couponId = 0, const QString& quantity = QStringLiteral("1")) {
    // The bound values follow the order of the columns and not that of the parameters: quantity is
    // the last parameter but the fourth value. A swap here would go unnoticed by the compiler
    // because the neighbours are strings too.
    env.cn().Execute(ado::Write::Import, QStringLiteral("INSERT INTO ShopList (Name, Store, Dates, ItemName, ItemQuantity, ItemManufacturer, "
                                    "ItemSize, ItemStyle, ItemCost, Coupon, CouponID, Recurring, IsCurrent, ItemSource) "
                                    "VALUES (?, ?, 'None', ?, ?, ?, 'each', ?, 0, 0, ?, '', ?, '')"),
                     {list, store, item, quantity, manufacturer, style, couponId, current ? 1 : 0});
}

// An Acme coupon for the product, claimed by the list named (empty or Null: free); its ID.
qint64 addCoupon(TestEnv& env, const QString& product, const QVariant& owner) {
    // The maker and size are fixed, so coupons made here differ by product and owner. The owner is
    // a QVariant so that a caller can store Null, which an empty string would not do.
    env.cn().Execute(ado::Write::Import, QStringLiteral("INSERT INTO Coupons (Manufacturer, Product, Size, Value, Expiration, "
                                    "Quantity, OwnerList) VALUES ('Acme', ?, 'each', '0.50', 'Never', '1', ?)"),
                     {product, owner});
    // The highest ID is that of the coupon just inserted, as long as the new row gets a larger ID
    // than the existing ones and nothing else inserts in between.
    return env.cn().Scalar(QStringLiteral("SELECT max(ID) FROM Coupons")).toLongLong();
}

// Flattens the database into text for before and after comparisons: one line per ShopList row with
// the fields joined by '|', then a line of product names and a line of manufacturer names. IDs are
// included, so a row deleted and added again under a new ID shows as a change. Null and empty text
// look the same here.
QString dump(TestEnv& env) {
    ado::Recordset rs;
    rs.Open(QStringLiteral("SELECT * FROM ShopList ORDER BY ID"), env.cn(), ado::adOpenForwardOnly, ado::adLockReadOnly);
    QStringList lines;
    for (; !rs.isEOF(); rs.MoveNext()) {
        QStringList f;
        // Goes by field index instead of by name, so a column added to the table is compared as
        // well without a change here.
        for (int i = 0; i < rs.FieldCount(); ++i) f << rs.Fields(i).toString();
        lines << f.join('|');
    }
    return lines.join('\n') + "\n" + env.cn().Scalar("SELECT group_concat(Name) FROM Product").toString() + "\n" +
           env.cn().Scalar("SELECT group_concat(Name) FROM Manufacturer").toString();
}

// A missing or unreadable file gives the same empty array as an empty one. Where the difference
// matters, the tests also ask QFile::exists.
QByteArray readFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Creates the folder first, since an Export folder need not exist in a new environment. The file
// is closed when f goes out of scope, so the bytes are on hand for the import that follows.
void writeFile(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    // QVERIFY records the failure and returns from this helper, not from the test that called it;
    // the caller carries on. It also needs a function returning void.
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// One valid record of the exchange format. Its 13 fields are name, store, dates, item, quantity,
// manufacturer, size, style, cost, coupon flag, recurring list, current flag and source. Text is
// quoted, the cost is bare, flags are written #TRUE# or #FALSE#, and the line ends with CR LF.
const QByteArray WeeklyMilk =
    "\"Weekly\",\"Any\",\"None\",\"Milk\",\"2\",\"Any\",\"gal\",\"Dairy\",3.5,#FALSE#,\" \",#TRUE#,\"\"\r\n";

}  // namespace

// A program renaming "Party" onto the existing list "Other", in a child role: killed right after
// the given change to any database file (0: never), as a kill or a power cut would stop it.
// Prints how many changes it made.
int dyingRenameRole(const QStringList& args) {
    // args.value gives an empty string for a missing argument, and its toInt is 0, so a child
    // started without a kill count runs to its end.
    const QString folder = args.value(0);
    // The counter goes in before the database is opened, so that every change made from the
    // opening onwards is counted and can be the one that kills.
    dyingfiles::install(QString(), args.value(1).toInt(), dyingfiles::Count::AllChanges);
    // The program folder and the settings both come from the parent's test folder, so the child
    // renames in the parent's database and leaves the settings of the user's own installation
    // alone.
    SetProgramFolderOverride(folder);
    SettingsStore::setTestFolder(folder + QStringLiteral("/settings"));
    // Nobody can click a box in the child, so each one is answered with OK. Its text goes to
    // stderr because the parent parses stdout for the count of changes.
    MessageBoxService::setResponder([](const MessageBoxRecord& box) {
        std::fprintf(stderr, "box: %s\n", qPrintable(box.text));
        return int(vbOK);
    });
    modConnection::cnDatabase().Open(modConnection::DatabaseConnectionString());
    clsShopList list;
    // The typed name is in lower case while the table holds "Other" and "OTHER", which sends the
    // rename down the path that joins two lists.
    const bool renamed = list.RenameList(QStringLiteral("Party"), QStringLiteral("other"));
    // Closed before the count is read, so that changes made to the files while closing are part of
    // the printed number.
    modConnection::cnDatabase().Close();
    std::printf("changes %d\n", dyingfiles::changes());
    // Exit code 3 marks a rename that was refused. The parent accepts nothing but 0 from a run
    // that is not to be killed, so a refusal cannot pass as a finished rename.
    return renamed ? 0 : 3;
}
// The first name is the one the parent passes after "-child" to reach this role; the two have to
// be changed together.
PANTROVA_TEST_CHILD(dyingRename, dyingRenameRole)

class TestListAisles : public QObject {
    Q_OBJECT
private slots:
    // Which rows get which aisle: the list's own rows or the current ones, the store's first map
    // row of the category, "Not Given" and 0 where the map lacks it.
    void makeCurrent_data() {
        QTest::addColumn<QString>("listName");
        QTest::addColumn<QString>("store");
        QTest::addColumn<QStringList>("expected");  // per row: current/order/isle
        // Milk takes A3 with order 3 because that map row was entered before B9. Bread's category
        // is not in the map, hence 0 and "Not Given". Peas is mapped with order 7 but an empty
        // isle, so the order is kept and the isle reads "Not Given". Cream was already current but
        // belongs to another list, so it gets no aisle.
        QTest::newRow("list and store") << "Weekly" << "Giant"
                                        << QStringList{"1/3/A3", "1/0/Not Given", "1/7/Not Given", "1/0/", "0/0/"};
        // With no store there is no map to look in: the list's rows become current, and their
        // order and isle stay blank instead of reading "Not Given".
        QTest::newRow("list without store") << "Weekly" << "" << QStringList{"1/0/", "1/0/", "1/0/", "1/0/", "0/0/"};
        // An empty list name selects the rows that are already current. That is Cream alone, which
        // now gets A3, while the Weekly rows stay not current.
        QTest::newRow("current rows for a store")
            << "" << "Giant" << QStringList{"0/0/", "0/0/", "0/0/", "1/3/A3", "0/0/"};
        // Corner does have one map row, but for the category "Other", which none of the rows has.
        // That text is also the name of Cream's list, so looking up the list name instead of the
        // category would show here.
        QTest::newRow("store without a map") << "Weekly" << "Corner"
                                             << QStringList{"1/0/Not Given", "1/0/Not Given", "1/0/Not Given", "1/0/",
                                                            "0/0/"};
    }
    void makeCurrent() {
        QFETCH(QString, listName);
        QFETCH(QString, store);
        QFETCH(QStringList, expected);
        TestEnv env;
        // The order of these rows matters: 'dairy' comes before 'Dairy', so the test shows both
        // that letter case is ignored and that the first match wins.
        env.exec("INSERT INTO IsleMap (Store, ItemCategory, Isle, IsleOrder) VALUES ('Giant', 'dairy', 'A3', 3), "
                 "('Giant', 'Dairy', 'B9', 9), ('Giant', 'Frozen', '', 7), ('Corner', 'Other', 'X', 1)");
        addRow(env, "Weekly", "Milk", "Dairy", false);
        addRow(env, "Weekly", "Bread", "Bakery", false);
        addRow(env, "Weekly", "Peas", "Frozen", false);
        addRow(env, "Weekly", "Cream", "Dairy", false);  // made current below, by another list's mark
        addRow(env, "Party", "Chips", "Snacks", false);
        // Marked and moved after the insert, so Cream stays the fourth row and the expected values
        // keep their places.
        env.exec("UPDATE ShopList SET IsCurrent = 1 WHERE ItemName = 'Cream'");
        env.exec("UPDATE ShopList SET Name = 'Other' WHERE ItemName = 'Cream'");
        clsShopList sl;
        sl.MakeCurrent(listName, store);
        QStringList got;
        for (const ListRow& r : listRows(env))
            got << QString::number(r.current) + "/" + QString::number(r.order) + "/" + r.isle;
        QCOMPARE(got, expected);
        QVERIFY(env.boxes().isEmpty());
    }

    // Clearing the current mark also clears the aisle that marking had given the row.
    void removeAllCurrent() {
        TestEnv env;
        addRow(env, "A", "Milk", "Dairy", true);
        addRow(env, "B", "Eggs", "Dairy", false);
        // Both rows get the same aisle, so a difference afterwards can come from the current mark
        // alone.
        env.exec("UPDATE ShopList SET ShopOrder = 4, ShopIsle = 'A4'");
        clsShopList sl;
        sl.RemoveAllCurrent();
        const auto rows = listRows(env);
        QVERIFY(!rows[0].current);
        QCOMPARE(rows[0].order, 0);
        QCOMPARE(rows[0].isle, QString());
        QCOMPARE(rows[1].isle, QStringLiteral("A4"));  // a row that was not current keeps its aisle
        // By now no row is current. Clearing again has nothing to do and must not raise a message.
        sl.RemoveAllCurrent();
        QVERIFY(env.boxes().isEmpty());
    }

    // Membership is exact (letter case ignored), in order of first appearance; each row is
    // looked up in the map of its own store; a mapped category or an empty one is not listed.
    void allCategoriesNotMapped() {
        TestEnv env;
        env.exec("INSERT INTO IsleMap (Store, ItemCategory, Isle, IsleOrder) VALUES ('Giant', 'Produce', 'A1', 1), "
                 "('Corner', 'Bread', 'C1', 1)");
        clsShopList sl;
        // With no rows at all the answer is empty text, without a stray separator.
        QCOMPARE(sl.AllCategoriesNotMapped(), QString());
        // "Breads" comes ahead of "Bread" on purpose: a check for "Bread" inside the text
        // collected so far would find it within "Breads" and leave it out.
        addRow(env, "A", "Rolls", "Breads", true, "Giant");
        addRow(env, "A", "Loaf", "Bread", true, "Giant");
        addRow(env, "A", "Milk", "Dairy", true, "Giant");
        // The same category in capitals adds no second entry; the spelling met first, "Bread", is
        // the one returned.
        addRow(env, "A", "Bagel", "BREAD", true, "Giant");
        addRow(env, "A", "Apple", "Produce", true, "Giant");
        // Corner maps Bread, so this row adds nothing, yet the rows of the other store still
        // report Bread as missing. The map is searched by store and category together.
        addRow(env, "A", "Rye", "Bread", true, "Corner");
        addRow(env, "A", "Salt", "", true, "Giant");
        // A row that is not current is left out, although its category is not mapped either.
        addRow(env, "B", "Beer", "Drinks", false, "Giant");
        QCOMPARE(sl.AllCategoriesNotMapped(), QStringLiteral("Breads//Bread//Dairy"));
        // The new map rows cover the three categories left, one of them with store and category in
        // lower case. An empty result shows that this lookup ignores letter case for both.
        env.exec("INSERT INTO IsleMap (Store, ItemCategory, Isle, IsleOrder) VALUES ('Giant', 'Breads', 'B', 2), "
                 "('giant', 'bread', 'B', 2), ('Giant', 'Dairy', 'D', 3)");
        QCOMPARE(sl.AllCategoriesNotMapped(), QString());
    }

    // The row's store coupon is released (row and coupon) before the notice; "Any" is never a
    // store brand, so plain rows are never asked about.
    void markListForStoreReleasesCoupons() {
        TestEnv env;
        // The first coupon's maker is the store the row is leaving, the second one's is an
        // ordinary maker. That difference decides which coupon is released. The ID 40000 also
        // checks a value beyond the 16-bit range.
        env.exec("INSERT INTO Coupons (ID, Manufacturer, Product, OwnerList) VALUES (40000, 'Giant', 'Milk', 'Weekly'), "
                 "(41, 'Kraft', 'Cheese', 'Weekly')");
        // The row's manufacturer equals its store, but this test adds no manufacturer names. The
        // test below, which does add them, expects a "Convert Item" question for the same kind of
        // row; here none may appear.
        addRow(env, "Weekly", "Milk", "Dairy", true, "Giant", "Giant", 40000);
        addRow(env, "Weekly", "Cheese", "Dairy", true, "Giant", "Kraft", 41);
        addRow(env, "Weekly", "Bread", "Bakery", true, "Any", "Any");
        addRow(env, "Other", "Beer", "Drinks", false, "Giant", "Any");
        clsShopList sl;
        QVERIFY(sl.MarkListForStore(QStringLiteral("Corner")));
        const auto rows = listRows(env);
        QCOMPARE(rows[0].store, QStringLiteral("Corner"));
        QCOMPARE(rows[0].couponId, 0);
        QCOMPARE(rows[1].couponId, 41);  // not the store's coupon
        QCOMPARE(rows[2].store, QStringLiteral("Corner"));
        QCOMPARE(rows[2].manufacturer, QStringLiteral("Any"));
        QCOMPARE(rows[3].store, QStringLiteral("Giant"));  // not current
        // Read through toString, so a released coupon passes whether its owner is empty or Null.
        QCOMPARE(env.cn().Scalar("SELECT OwnerList FROM Coupons WHERE ID = 40000").toString(), QString());
        QCOMPARE(env.cn().Scalar("SELECT OwnerList FROM Coupons WHERE ID = 41").toString(), QStringLiteral("Weekly"));
        const auto boxes = env.boxes();
        // One box for three moved rows: the released coupon is announced, while the kept coupon
        // and the plain row move without a word.
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(boxes[0].title, QStringLiteral("Notice"));
        QCOMPARE(boxes[0].text,
                 QStringLiteral("Giant's Milk has a Store Coupon that will be released to be used by another Shopping List."));
        QCOMPARE(boxes[0].icon(), int(vbInformation));
    }

    // A store-brand row is asked about; No keeps its store and brand, Yes converts both.
    void markListForStoreConvertItem_data() {
        QTest::addColumn<QString>("target");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("store");
        QTest::addColumn<QString>("manufacturer");
        // The target has a manufacturer entry that begins with its name, so it counts as a store
        // brand itself and the question offers to convert to that brand. Yes changes both the
        // store and the manufacturer.
        QTest::newRow("brand store, Yes")
            << "Safeway" << int(vbYes)
            << "The manufacturer of Milk is Giant which appears to be a Store brand. Would you like to convert it to "
               "Safeway's brand? "
            << "Safeway" << "Safeway";
        // Corner has no such manufacturer entry, which selects the other wording. After No the row
        // stays at its old store with its old brand. The text is compared to the letter.
        QTest::newRow("plain store, No")
            << "Corner" << int(vbNo)
            << "The manufacturer of Milk is Giant which appears to be a Store brand. Corneris not a Store brand. Would "
               "you like to convert it anyway? "
            << "Giant" << "Giant";
    }
    void markListForStoreConvertItem() {
        QFETCH(QString, target);
        QFETCH(int, answer);
        QFETCH(QString, text);
        QFETCH(QString, store);
        QFETCH(QString, manufacturer);
        TestEnv env;
        // These entries are what makes a name look like a store brand. Each consists of a store's
        // name and a further word, and none is added for Corner.
        env.exec("INSERT INTO Manufacturer (Name) VALUES ('Giant Brand'), ('Safeway Select')");
        addRow(env, "Weekly", "Milk", "Dairy", true, "Giant", "Giant");
        // This second row has the manufacturer "Any". It moves to the target whatever the answer
        // to the first row is, and it brings up no question of its own, which the count of one box
        // confirms.
        addRow(env, "Weekly", "Eggs", "Dairy", true, "Giant", "Any");
        env.answer({answer});
        clsShopList sl;
        QVERIFY(sl.MarkListForStore(target));
        QCOMPARE(env.boxes().size(), 1);
        QCOMPARE(env.boxes()[0].title, QStringLiteral("Convert Item"));
        QCOMPARE(env.boxes()[0].text, text);
        const auto rows = listRows(env);
        QCOMPARE(rows[0].store, store);
        QCOMPARE(rows[0].manufacturer, manufacturer);
        QCOMPARE(rows[1].store, target);
    }

    // While "Convert Item" is up another window or program changes the row or its coupon: the
    // write takes the row as it stands then. A coupon another list claimed stays with that list;
    // a coupon the row no longer holds is not released; a brand changed elsewhere is kept.
    void markListForStoreChangedMeanwhile_data() {
        QTest::addColumn<elsewhere::By>("by");
        QTest::addColumn<QString>("change");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("store");
        QTest::addColumn<QString>("manufacturer");
        QTest::addColumn<int>("couponId");
        QTest::addColumn<QString>("owner");  // coupon 40000's
        QTest::addColumn<int>("notices");
        // Each situation runs twice, with the change made by another window and by another
        // program, because the two may reach the database in different ways.
        for (auto by : {elsewhere::By::Window, elsewhere::By::Program}) {
            // The baseline for the cases below: with an empty change, Yes converts the row, frees
            // the coupon and gives one notice.
            QTest::newRow(elsewhere::rowName("nothing changed", by))
                << by << QString() << int(vbYes) << "Safeway" << "Safeway" << 0 << "" << 1;
            // The row still gives up its coupon number and the notice still appears, but the owner
            // stays "Party". Emptying the owner without looking would take the coupon from the
            // list that had just claimed it.
            QTest::newRow(elsewhere::rowName("coupon claimed by another list", by))
                << by << "UPDATE Coupons SET OwnerList = 'Party' WHERE ID = 40000" << int(vbNo) << "Giant" << "Giant"
                << 0 << "Party" << 1;
            // By the time of the write the row points to coupon 41, so 41 stays on the row, coupon
            // 40000 keeps its owner and there is no release to announce.
            QTest::newRow(elsewhere::rowName("row holds another coupon", by))
                << by << "UPDATE ShopList SET CouponID = 41 WHERE ItemName = 'Milk'" << int(vbNo) << "Giant" << "Giant"
                << 41 << "Weekly" << 0;
            // The answer was Yes, but it concerned a brand the row no longer has. The row
            // therefore keeps its old store and the new brand "Acme", while its unchanged coupon
            // is still released.
            QTest::newRow(elsewhere::rowName("brand changed", by))
                << by << "UPDATE ShopList SET ItemManufacturer = 'Acme' WHERE ItemName = 'Milk'" << int(vbYes)
                << "Giant" << "Acme" << 0 << "" << 1;
        }
    }
    void markListForStoreChangedMeanwhile() {
        QFETCH(elsewhere::By, by);
        QFETCH(QString, change);
        QFETCH(int, answer);
        QFETCH(QString, store);
        QFETCH(QString, manufacturer);
        QFETCH(int, couponId);
        QFETCH(QString, owner);
        QFETCH(int, notices);
        TestEnv env;
        env.exec("INSERT INTO Manufacturer (Name) VALUES ('Giant Brand'), ('Safeway Select')");
        env.exec("INSERT INTO Coupons (ID, Manufacturer, Product, OwnerList) VALUES (40000, 'Giant', 'Milk', 'Weekly'), "
                 "(41, 'Kraft', 'Milk', 'Weekly')");
        addRow(env, "Weekly", "Milk", "Dairy", true, "Giant", "Giant", 40000);
        // A responder is used instead of a queued answer because the change has to take place
        // while the question is open, between the reading of the row and its writing.
        MessageBoxService::setResponder([&](const MessageBoxRecord& box) {
            if (box.title == "Convert Item" && !change.isEmpty()) elsewhere::change(env, by, change);
            return box.title == "Convert Item" ? answer : int(vbOK);
        });
        clsShopList sl;
        QVERIFY(sl.MarkListForStore(QStringLiteral("Safeway")));
        // The responder refers to local variables of this test, so it is removed as soon as the
        // call is over.
        MessageBoxService::clearResponder();
        const auto rows = listRows(env);
        QCOMPARE(rows[0].store, store);
        QCOMPARE(rows[0].manufacturer, manufacturer);
        QCOMPARE(rows[0].couponId, couponId);
        // ifnull turns a Null owner into empty text, so the expected "" stands for either form of
        // a free coupon.
        QCOMPARE(env.cn().Scalar("SELECT ifnull(OwnerList, '') FROM Coupons WHERE ID = 40000").toString(), owner);
        // The question itself is recorded among the boxes as well, so notices are counted by their
        // title and not by the number of boxes.
        int told = 0;
        for (const auto& box : env.boxes()) told += box.title == "Notice";
        QCOMPARE(told, notices);
    }
};
PANTROVA_TEST(TestListAisles)

class TestListUpkeep : public QObject {
    Q_OBJECT
private slots:
    void adjustRecipeNameReplacesWholeEntries_data() {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("style");
        QTest::addColumn<QString>("newSource");
        QTest::addColumn<QString>("newStyle");
        // ItemSource is a comma-separated list of recipe names. The entry "Chili" is replaced, and
        // "Chili Verde" next to it is not, although it begins with the same word. The style is
        // compared as one whole name.
        QTest::newRow("whole entries") << "Chili, Chili Verde" << "CHILI" << "Texas Chili, Chili Verde" << "Texas Chili";
        // An entry in lower case matches as well and takes the new name as typed. The style "Chili
        // Verde" is no whole match and stays.
        QTest::newRow("letter case") << "Salad, chili" << "Chili Verde" << "Salad, Texas Chili" << "Chili Verde";
        // "Chili" occurs here as part of longer names, at the start of one and at the end of the
        // other, so a plain text replacement would damage both.
        QTest::newRow("inside a word only") << "Chili Verde, White Chili" << "Soup"
                                            << "Chili Verde, White Chili" << "Soup";
    }
    void adjustRecipeNameReplacesWholeEntries() {
        QFETCH(QString, source);
        QFETCH(QString, style);
        QFETCH(QString, newSource);
        QFETCH(QString, newStyle);
        TestEnv env;
        // The style is bound before the source, following the columns of the statement; the test
        // data lists them the other way round.
        env.cn().Execute(ado::Write::Import, "INSERT INTO ShopList (Name, ItemName, ItemStyle, ItemSource) VALUES ('A', 'Beans', ?, ?)",
                         {style, source});
        clsShopList sl;
        sl.AdjustRecipeName(QStringLiteral("Chili"), QStringLiteral("Texas Chili"));
        QCOMPARE(env.cn().Scalar("SELECT ItemSource FROM ShopList").toString(), newSource);
        QCOMPARE(env.cn().Scalar("SELECT ItemStyle FROM ShopList").toString(), newStyle);
    }

    // The default list follows a rename and is forgotten when deleted, in any letter case; names
    // with apostrophes are found by every operation.
    void renameAndDeleteKeepTheDefaultList() {
        TestEnv env;
        addRow(env, "Mom's list", "Milk", "Dairy", true);
        addRow(env, "Other", "Eggs", "Dairy", false);
        // The default is stored in capitals while the rows say "Mom's list" and the call below
        // uses lower case, so three spellings of one name have to meet.
        SettingsStore::setValue("Settings", "CURRENT_SHOP_LIST", "MOM'S LIST");
        clsShopList sl;
        QVERIFY(sl.RenameList(QStringLiteral("mom's list"), QStringLiteral("Dad's list")));
        QCOMPARE(SettingsStore::value("Settings", "CURRENT_SHOP_LIST").value_or(QString()), QStringLiteral("Dad's list"));
        // The target exists by now, so this rename merges two lists. The count of 2 below covers
        // one row from each.
        QVERIFY(sl.RenameList(QStringLiteral("Other"), QStringLiteral("Dad's list")));  // joins the lists
        QCOMPARE(env.cn().Scalar("SELECT COUNT(*) FROM ShopList WHERE Name = 'Dad''s list'").toInt(), 2);
        // Set back to capitals so that the deletion too has to find the default list in spite of
        // the letter case.
        SettingsStore::setValue("Settings", "CURRENT_SHOP_LIST", "DAD'S LIST");
        // DeleteList takes no argument; it works on the list named here.
        sl.setName(QStringLiteral("dad's list"));
        QVERIFY(sl.DeleteList());
        QCOMPARE(env.cn().Scalar("SELECT COUNT(*) FROM ShopList").toInt(), 0);
        // The fallback "?" tells a missing setting from an empty one: the setting must still
        // exist, with empty text as its value.
        QCOMPARE(SettingsStore::value("Settings", "CURRENT_SHOP_LIST").value_or(QString("?")), QString());
        QVERIFY(env.boxes().isEmpty());
    }

    // Deleting a list frees the coupons it held (in any letter case of its name), and only
    // those; a failure part way leaves the list and every claim as they were.
    void deleteFreesTheListsCoupons_data() {
        QTest::addColumn<bool>("failing");
        QTest::newRow("deleted") << false;
        QTest::newRow("failure part way") << true;
    }
    void deleteFreesTheListsCoupons() {
        QFETCH(bool, failing);
        TestEnv env;
        const auto coupon = [&](const QString& product, const QVariant& owner) { return addCoupon(env, product, owner); };
        const qint64 milk = coupon(QStringLiteral("Milk"), QStringLiteral("Mom's list"));
        const qint64 eggs = coupon(QStringLiteral("Eggs"), QStringLiteral("MOM'S LIST"));
        coupon(QStringLiteral("Tea"), QStringLiteral("Other"));
        // This coupon is free from the start, and the next one is held by a list with the name
        // "Current". Neither may change when another list is deleted.
        coupon(QStringLiteral("Rice"), QStringLiteral(""));
        coupon(QStringLiteral("Soap"), QStringLiteral("Current"));
        addRow(env, "Mom's list", "Milk", "Dairy", true, "Any", "Acme", milk);
        addRow(env, "Mom's list", "Eggs", "Dairy", true, "Any", "Acme", eggs);
        addRow(env, "Other", "Tea", "Drinks", false);
        // The trigger stands in for a full disk by refusing any change of a coupon's owner.
        // SQLite's ABORT undoes just the failing statement, so the deleted rows come back only if
        // DeleteList runs as one transaction.
        if (failing)
            env.exec("CREATE TRIGGER FullDisk BEFORE UPDATE OF OwnerList ON Coupons "
                     "BEGIN SELECT RAISE(ABORT, 'database or disk is full'); END");
        // Null is shown as '-' and empty text as nothing, so the comparison tells the two kinds of
        // free coupon apart. The inner query fixes the order in which group_concat sees the rows.
        const auto owners = [&] {
            return env.cn()
                .Scalar(QStringLiteral("SELECT group_concat(Product || '=' || ifnull(OwnerList, '-'), ',') FROM "
                                       "(SELECT * FROM Coupons ORDER BY ID)"))
                .toString();
        };
        const QString before = owners();

        clsShopList sl;
        sl.setName(QStringLiteral("mom's list"));
        // Deleted through a third spelling of the name, in lower case, while the rows and the two
        // coupons use other ones.
        QCOMPARE(sl.DeleteList(), !failing);
        if (failing) {
            // All three rows are still there, including the two of the list that was to go.
            QCOMPARE(env.cn().Scalar("SELECT COUNT(*) FROM ShopList").toInt(), 3);
            QCOMPARE(owners(), before);
            QCOMPARE(env.boxes().size(), 1);
            QVERIFY(env.boxes()[0].text.contains(QStringLiteral("ShopList.DeleteList")));
            return;
        }
        QCOMPARE(env.cn().Scalar("SELECT COUNT(*) FROM ShopList").toInt(), 1);
        // A freed coupon ends with an empty owner and not with Null, as "Milk=" without a '-'
        // shows.
        QCOMPARE(owners(), QStringLiteral("Milk=,Eggs=,Tea=Other,Rice=,Soap=Current"));
        QVERIFY(env.boxes().isEmpty());
    }

    // A renamed list takes its coupons with it, whatever the letter case of its name in the
    // coupons or as typed; other lists' coupons and free ones stay. Renaming is one change: a
    // failure part way leaves the rows and every claim as they were.
    void renameCarriesTheCoupons_data() {
        QTest::addColumn<QString>("oldName");
        QTest::addColumn<QString>("newName");
        QTest::addColumn<bool>("failing");
        QTest::addColumn<QString>("listsAfter");
        QTest::addColumn<QString>("ownersAfter");
        // "Party time" begins with the name of the renamed list and must stay, which guards
        // against matching on a prefix. Oil's '-' is a Null owner, and it too has to remain Null.
        const QString untouched = QStringLiteral("Milk=Party,Eggs=PARTY,Tea=party,Rice=Party time,Soap=Other,Salt=,Oil=-");
        // The text of the lists ends in a comma because the fourth row belongs to a list with an
        // empty name. That row must not be caught when another list is renamed.
        QTest::newRow("as stored") << "Party" << "Picnic" << false << "Picnic,Picnic,Other,"
                                   << "Milk=Picnic,Eggs=Picnic,Tea=Picnic,Rice=Party time,Soap=Other,Salt=,Oil=-";
        QTest::newRow("lower case") << "party" << "Picnic" << false << "Picnic,Picnic,Other,"
                                    << "Milk=Picnic,Eggs=Picnic,Tea=Picnic,Rice=Party time,Soap=Other,Salt=,Oil=-";
        QTest::newRow("upper case") << "PARTY" << "Picnic" << false << "Picnic,Picnic,Other,"
                                    << "Milk=Picnic,Eggs=Picnic,Tea=Picnic,Rice=Party time,Soap=Other,Salt=,Oil=-";
        // Onto another list's name in another letter case: the lists join under that list's name,
        // both lists' coupons belong to the one list.
        QTest::newRow("onto an existing list") << "party" << "other" << false << "Other,Other,Other,"
                                               << "Milk=Other,Eggs=Other,Tea=Other,Rice=Party time,Soap=Other,Salt=,Oil=-";
        // Free coupons have an empty owner: the rows of a list without a name claim none.
        QTest::newRow("list without a name") << "" << "Picnic" << false << "Party,Party,Other,Picnic" << untouched;
        // The expected text equals the starting state: neither the two list names nor a single
        // claim may have moved.
        QTest::newRow("failure part way") << "party" << "Picnic" << true << "Party,Party,Other," << untouched;
    }
    void renameCarriesTheCoupons() {
        QFETCH(QString, oldName);
        QFETCH(QString, newName);
        QFETCH(bool, failing);
        QFETCH(QString, listsAfter);
        QFETCH(QString, ownersAfter);
        TestEnv env;
        const auto coupon = [&](const QString& product, const QVariant& owner) { return addCoupon(env, product, owner); };
        const qint64 milk = coupon(QStringLiteral("Milk"), QStringLiteral("Party"));
        const qint64 eggs = coupon(QStringLiteral("Eggs"), QStringLiteral("PARTY"));
        coupon(QStringLiteral("Tea"), QStringLiteral("party"));
        coupon(QStringLiteral("Rice"), QStringLiteral("Party time"));
        coupon(QStringLiteral("Soap"), QStringLiteral("Other"));
        coupon(QStringLiteral("Salt"), QStringLiteral(""));
        // An empty QVariant is bound as Null, unlike the empty text used for Salt just above.
        coupon(QStringLiteral("Oil"), QVariant());
        addRow(env, "Party", "Milk", "Dairy", true, "Any", "Acme", milk);
        addRow(env, "Party", "Eggs", "Dairy", false, "Any", "Acme", eggs);
        addRow(env, "Other", "Soap", "Household", false);
        addRow(env, "", "Salt", "Spices", false);
        // The refusal comes at the coupons. The expected lists show the old names, so a change
        // already made to the rows has to be undone with it.
        if (failing)
            env.exec("CREATE TRIGGER FullDisk BEFORE UPDATE OF OwnerList ON Coupons "
                     "BEGIN SELECT RAISE(ABORT, 'database or disk is full'); END");

        clsShopList sl;
        QCOMPARE(sl.RenameList(oldName, newName), !failing);
        QCOMPARE(env.cn().Scalar("SELECT group_concat(Name, ',') FROM (SELECT Name FROM ShopList ORDER BY ID)").toString(),
                 listsAfter);
        QCOMPARE(env.cn()
                     .Scalar("SELECT group_concat(Product || '=' || ifnull(OwnerList, '-'), ',') FROM "
                             "(SELECT * FROM Coupons ORDER BY ID)")
                     .toString(),
                 ownersAfter);
        // A successful rename says nothing; a failed one is told once, in a box naming the
        // routine.
        QCOMPARE(env.boxes().size(), failing ? 1 : 0);
        if (failing) QVERIFY(env.boxes()[0].text.contains(QStringLiteral("ShopList.RenameList")));
    }

    // Renamed onto the name of another list, letter case aside, the two lists are one in the
    // table: one spelling (the one the existing list has), current when either was, the default
    // list following under that name. Renaming is one change: a failure at its last step leaves
    // everything as it was.
    void renameJoinsTheLists_data() {
        QTest::addColumn<QString>("newName");
        QTest::addColumn<QString>("current");  // the list current before: Party, Other, both or none
        QTest::addColumn<QString>("defaultList");
        QTest::addColumn<bool>("failing");
        QTest::addColumn<QString>("rowsAfter");  // name:current per row
        QTest::addColumn<QString>("defaultAfter");
        // Blanks at the ends of the typed name are not part of it.
        for (const QString& newName : {"other", "OTHER", "Other", "Other ", " other\t"}) {
            // The renamed list was current and the existing one was not. All four joined rows end
            // up current, since a list that is half current would be shown inconsistently, and the
            // default moves from "Party" to "Other".
            QTest::newRow(qPrintable(newName + ", renamed list current"))
                << newName << "Party" << "Party" << false << "Other:1,Other:1,Other:1,Other:1,Weekly:0" << "Other";
            // The default already meant the existing list but was stored as "other". It ends as
            // "Other", the spelling the rows have.
            QTest::newRow(qPrintable(newName + ", existing list current"))
                << newName << "Other" << "other" << false << "Other:1,Other:1,Other:1,Other:1,Weekly:0" << "Other";
            // The default names a third list here, so the rename has to leave that setting alone.
            QTest::newRow(qPrintable(newName + ", neither current"))
                << newName << "none" << "Weekly" << false << "Other:0,Other:0,Other:0,Other:0,Weekly:0" << "Weekly";
        }
        // An empty default stays empty: it matches neither of the two lists.
        QTest::newRow("both current") << "other" << "both" << "" << false
                                      << "Other:1,Other:1,Other:1,Other:1,Weekly:0" << "";
        // Only letter case changed: the same list, spelled as typed.
        QTest::newRow("own name in capitals") << "PARTY" << "Party" << "party" << false
                                              << "PARTY:1,Other:0,OTHER:0,PARTY:1,Weekly:0" << "PARTY";
        // Once trimmed, the new name equals the old one. The rows keep their values, yet the
        // default is respelled from "party" to "Party", and the two rows of the other list are not
        // touched.
        QTest::newRow("own name with a blank") << "Party " << "Party" << "party" << false
                                               << "Party:1,Other:0,OTHER:0,Party:1,Weekly:0" << "Party";
        // The trigger refuses the change of the current mark, which comes after the names. The
        // expected rows are the old ones, so the names already written must be taken back.
        QTest::newRow("failure at the last step") << "other" << "Party" << "Party" << true
                                                  << "Party:1,Other:0,OTHER:0,Party:1,Weekly:0" << "Party";
    }
    void renameJoinsTheLists() {
        QFETCH(QString, newName);
        QFETCH(QString, current);
        QFETCH(QString, defaultList);
        QFETCH(bool, failing);
        QFETCH(QString, rowsAfter);
        QFETCH(QString, defaultAfter);
        TestEnv env;
        const bool party = current == "Party" || current == "both";
        const bool other = current == "Other" || current == "both";
        // The coupon is created while the arguments are evaluated, so it exists before the row
        // that refers to it. Its owner is spelled "party" on purpose, unlike the row's "Party".
        addRow(env, "Party", "Chips", "Snacks", party, "Any", "Acme", addCoupon(env, "Chips", "party"));
        addRow(env, "Other", "Milk", "Dairy", other, "Any", "Acme", addCoupon(env, "Milk", "OTHER"));
        // The existing list is itself spelled in two ways. The join cases expect "Other", the
        // spelling of the earlier row, on this row too.
        addRow(env, "OTHER", "Eggs", "Dairy", other);
        addRow(env, "Party", "Dip", "Snacks", party);
        addRow(env, "Weekly", "Bread", "Bakery", false);
        SettingsStore::setValue("Settings", "CURRENT_SHOP_LIST", defaultList);
        if (failing)
            env.exec("CREATE TRIGGER FullDisk BEFORE UPDATE OF IsCurrent ON ShopList "
                     "BEGIN SELECT RAISE(ABORT, 'database or disk is full'); END");
        const auto rows = [&] {
            return env.cn()
                .Scalar("SELECT group_concat(Name || ':' || IsCurrent, ',') FROM (SELECT * FROM ShopList ORDER BY ID)")
                .toString();
        };
        const auto owners = [&] {
            return env.cn().Scalar("SELECT group_concat(OwnerList, ',') FROM (SELECT * FROM Coupons ORDER BY ID)").toString();
        };

        clsShopList sl;
        // A marker value: after a failure it must still be "?", which shows that the out parameter
        // is written on success alone.
        QString listName = "?";
        QCOMPARE(sl.RenameList("Party", newName, &listName), !failing);
        QCOMPARE(rows(), rowsAfter);
        QCOMPARE(SettingsStore::value("Settings", "CURRENT_SHOP_LIST").value_or(QString()), defaultAfter);
        if (failing) {
            QCOMPARE(listName, QStringLiteral("?"));
            QCOMPARE(owners(), QStringLiteral("party,OTHER"));
            QCOMPARE(env.boxes().size(), 1);
            QVERIFY(env.boxes()[0].text.contains(QStringLiteral("ShopList.RenameList")));
            return;
        }
        // The name of the first row up to the colon: "Other:1,Other:1,..." gives "Other", and the
        // case of the capitals gives "PARTY". The first row belongs to the renamed list in every
        // case.
        const QString joined = rowsAfter.section(':', 0, 0);
        QCOMPARE(listName, joined);
        // After a join both coupons carry the joined name. When a list has merely been respelled,
        // the other list's coupon keeps its own spelling, "OTHER".
        QCOMPARE(owners(), joined + ',' + (joined == "Other" ? joined : "OTHER"));
        // Every read of the lists shows the joined list once, with its current mark.
        QStringList summaries;
        for (const auto& list : clsShopList::ListSummaries())
            summaries << list.name + '|' + QString::number(list.items) + '|' + (list.current ? "x" : "-");
        // Takes the first entry, such as "Other:1", and turns its last digit into the mark used in
        // the summaries.
        const QString mark = rowsAfter.section(',', 0, 0).endsWith(":1") ? "x" : "-";
        // Compared for the joins only. Four items are the two rows of Party plus one row each of
        // "Other" and "OTHER".
        if (joined == "Other")
            QCOMPARE(summaries, (QStringList{"Other|4|" + mark, "Weekly|1|-"}));
        QVERIFY(env.boxes().isEmpty());
    }

    // The program dies part way through renaming a list onto another: the next start finds the
    // two lists as they were or the one joined list, never a mixture of the two.
    void renameKilledPartWay() {
        TestEnv env;
        addRow(env, "Party", "Chips", "Snacks", true, "Any", "Acme", addCoupon(env, "Chips", "Party"));
        addRow(env, "Other", "Milk", "Dairy", false, "Any", "Acme", addCoupon(env, "Milk", "other"));
        addRow(env, "OTHER", "Eggs", "Dairy", false);
        addRow(env, "Party", "Dip", "Snacks", true);
        // Puts the names, current marks and coupon owners into one text, so that a single
        // comparison covers the parts a rename changes together. Taking the connection as a
        // parameter keeps it usable after the database has been closed and opened again.
        const auto state = [](ado::Connection& cn) {
            return cn.Scalar("SELECT group_concat(Name || ':' || IsCurrent, ',') FROM (SELECT * FROM ShopList ORDER BY ID)")
                       .toString() +
                   '|' + cn.Scalar("SELECT group_concat(OwnerList, ',') FROM (SELECT * FROM Coupons ORDER BY ID)").toString();
        };
        const QString before = state(env.cn());
        const QString after = QStringLiteral("Other:1,Other:1,Other:1,Other:1|Other,Other");
        // The parent lets go of the database before the file is copied and before a child opens
        // it; an open connection could hold locks or changes not yet in the file.
        env.cn().Close();
        const QString pristine = env.folder() + QStringLiteral("/pristine.mdb");
        QVERIFY(QFile::copy(env.dbPath(), pristine));
        // Runs the child once and tells whether it ended as intended: with 0 it has to exit
        // normally with code 0, with any other number it has to die. A child that finishes
        // although it was to be killed therefore counts as a failure.
        const auto run = [&](int killAfter, int* changes) {
            QProcess child;
            // Starts this same test program in its child role, so no second executable is needed.
            child.start(QCoreApplication::applicationFilePath(),
                        {QStringLiteral("-child"), QStringLiteral("dyingRename"), env.folder(), QString::number(killAfter)});
            // A child that hangs for a minute is killed and reported as failed. The wait after
            // kill lets the process really end before the files are used again.
            if (!child.waitForFinished(60000)) {
                child.kill();
                child.waitForFinished();
                return false;
            }
            const QString out = QString::fromUtf8(child.readAllStandardOutput());
            // "changes " is 8 characters long, so "changes 12" followed by a line break gives 12.
            if (changes && out.startsWith(QLatin1String("changes "))) *changes = out.mid(8).trimmed().toInt();
            return killAfter == 0 ? child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0
                                  : child.exitStatus() == QProcess::CrashExit;
        };
        int changes = 0;
        // The run without a kill gives both the finished state and the number of changes, which is
        // the upper limit of the loop below.
        QVERIFY(run(0, &changes));
        // With a single change there would be no point between two changes to die at, and the test
        // would prove nothing.
        QVERIFY(changes > 1);
        env.cn().Open();
        QCOMPARE(state(env.cn()), after);
        bool sawBefore = false, sawAfter = false;
        for (int killAfter = 1; killAfter <= changes; ++killAfter) {
            env.cn().Close();
            // QFile::copy does not overwrite, so the used database has to go first.
            QFile::remove(env.dbPath());
            // A journal left by the killed child belongs to the removed database. Left in place,
            // SQLite could roll it back into the fresh copy and spoil it.
            QFile::remove(env.dbPath() + QStringLiteral("-journal"));
            QVERIFY(QFile::copy(pristine, env.dbPath()));
            QVERIFY2(run(killAfter, nullptr), qPrintable(QString::number(killAfter)));
            // Opening and reading the database is the "next start": SQLite then finds the journal
            // of the interrupted transaction and restores the old pages.
            env.cn().Open();
            // Checks the file structure itself, because the rows compared below could read
            // correctly while an index is damaged.
            QCOMPARE(env.cn().Scalar("PRAGMA integrity_check").toString(), QStringLiteral("ok"));
            const QString found = state(env.cn());
            QVERIFY2(found == before || found == after, qPrintable(QString::number(killAfter) + ": " + found));
            (found == before ? sawBefore : sawAfter) = true;
        }
        // Both outcomes must turn up over the whole range. If one were missing, the kills would
        // all have fallen on the same side of the commit.
        QVERIFY(sawBefore);
        QVERIFY(sawAfter);
    }

    // A list renamed onto a name that differs only in letter case joins that list: the summary
    // and the saved-list picker show it once, with every row counted.
    void renamedOntoAnExistingName_data() {
        QTest::addColumn<QString>("newName");
        QTest::addColumn<QStringList>("summary");  // name|items, in the order shown
        // Three items are the two rows "Other" had before and the one that came from Weekly.
        QTest::newRow("lower case") << "other" << QStringList{"Other|3", "Party|1"};
        QTest::newRow("upper case") << "OTHER" << QStringList{"Other|3", "Party|1"};
        QTest::newRow("same case") << "Other" << QStringList{"Other|3", "Party|1"};
        // "Others" only begins like an existing name, so it stays a list of its own between the
        // other two.
        QTest::newRow("a new name") << "Others" << QStringList{"Other|2", "Others|1", "Party|1"};
    }
    void renamedOntoAnExistingName() {
        QFETCH(QString, newName);
        QFETCH(QStringList, summary);
        TestEnv env;
        addRow(env, "Other", "Milk", "Dairy", true);
        addRow(env, "Weekly", "Bread", "Bakery", false);
        addRow(env, "Party", "Chips", "Snacks", false);
        addRow(env, "Other", "Eggs", "Dairy", true);
        clsShopList sl;
        QVERIFY(sl.RenameList(QStringLiteral("Weekly"), newName));
        QStringList shown;
        for (const auto& list : clsShopList::ListSummaries()) shown << list.name + '|' + QString::number(list.items);
        QCOMPARE(shown, summary);
        QStringList picked;
        // The picker is filled by another function than the summary. Comparing both with the same
        // names shows that they group and sort alike.
        for (const auto& list : clsShopList::SavedLists(false)) picked << list.name;
        QStringList names;
        for (const QString& entry : summary) names << entry.section('|', 0, 0);
        QCOMPARE(picked, names);
    }

    // The summary adds quantities as exact fractions. For Big that is 2 + 1 1/2 + 1/3, and "a
    // pinch" counts as 1, which makes 4 5/6; decimal rounding could not give that text.
    void summariesCountExactly() {
        TestEnv env;
        // This is the one row of the list with a coupon number, so the coupon count is 1. It does
        // not depend on the Coupon flag, which addRow leaves at 0.
        addRow(env, "Big", "Milk", "Dairy", true, "Any", "Any", 40000, "2");
        addRow(env, "Big", "Flour", "Baking", true, "Any", "Any", 0, "1 1/2");
        addRow(env, "Big", "Salt", "Baking", true, "Any", "Any", 0, "a pinch");
        addRow(env, "Big", "Eggs", "Dairy", true, "Any", "Any", 0, "1/3");
        addRow(env, "Small", "Beer", "Drinks", false, "Any", "Any", 0, "40000");
        // The recurring name is put on the second row, so a summary that looked at the first row
        // alone would miss it.
        env.exec("UPDATE ShopList SET Recurring = 'Weekly run' WHERE ItemName = 'Flour'");
        const auto lists = clsShopList::ListSummaries();
        QCOMPARE(lists.size(), 2);
        QCOMPARE(lists[0].name, QStringLiteral("Big"));
        QCOMPARE(lists[0].items, 4);
        QCOMPARE(lists[0].pieces, QStringLiteral("4 5/6"));
        QCOMPARE(lists[0].coupons, 1);
        QCOMPARE(lists[0].recurring, QStringLiteral("Weekly run"));
        QVERIFY(lists[0].current);
        QCOMPARE(lists[1].pieces, QStringLiteral("40000"));
        QVERIFY(!lists[1].current);
    }
};
PANTROVA_TEST(TestListUpkeep)

class TestListExchange : public QObject {
    Q_OBJECT
private slots:
    void exportWritesExactRecords() {
        TestEnv env;
        // The second row holds the difficult values: doubled quotes, an apostrophe, a fraction, a
        // Null size, and a comma inside the source. It is not current and is exported all the
        // same, because the list is chosen by name.
        env.exec("INSERT INTO ShopList (Name, Store, Dates, ItemName, ItemQuantity, ItemManufacturer, ItemSize, "
                 "ItemStyle, ItemCost, Coupon, Recurring, IsCurrent, ItemSource) VALUES "
                 "('Weekly', 'Any', 'None', 'Milk', '2', 'Any', 'gal', 'Dairy', 3.5, 0, ' ', 1, ''), "
                 "('Weekly', 'Giant', '2026-12-24', 'Say \"cheese\"', '1 1/2', 'Mom''s', NULL, 'Dairy', 2.25, 1, '', 0, "
                 "'Pie, Cake'), ('Other', 'Any', 'None', 'Eggs', '1', 'Any', 'each', 'Dairy', 0, 0, '', 0, '')");
        clsShopList sl;
        QVERIFY(sl.ExportCurrentList(QStringLiteral("Weekly")));
        const QString path = env.folder() + "/Export/List.slf";
        QCOMPARE(clsShopList::ExchangeFilePath(), path);
        const QByteArray first = WeeklyMilk +
                                 "\"Weekly\",\"Giant\",\"2026-12-24\",\"Say \"\"cheese\"\"\",\"1 1/2\",\"Mom's\",#NULL#,"
                                 "\"Dairy\",2.25,#TRUE#,\"\",#FALSE#,\"Pie, Cake\"\r\n";
        QCOMPARE(readFile(path), first);
        QCOMPARE(env.boxes().last().title, QStringLiteral("Complete"));
        QCOMPARE(env.boxes().last().text, "Current List successfully exported as " + QDir::toNativeSeparators(path));
        env.clearBoxes();
        // A list without rows is refused with a message, and the file written before must stay as
        // it is, byte for byte.
        QVERIFY(!sl.ExportCurrentList(QStringLiteral("Nothing")));
        QCOMPARE(env.boxes().size(), 1);
        QCOMPARE(env.boxes()[0].text, QStringLiteral("There is no Current Shopping List to export."));
        QCOMPARE(env.boxes()[0].title, QStringLiteral("Nothing Current"));
        QCOMPARE(env.boxes()[0].icon(), int(vbExclamation));
        QCOMPARE(readFile(path), first);
        // A further export is added at the end of the existing file, so one file can hold several
        // lists.
        QVERIFY(sl.ExportCurrentList(QStringLiteral("Other")));
        QCOMPARE(readFile(path),
                 first + "\"Other\",\"Any\",\"None\",\"Eggs\",\"1\",\"Any\",\"each\",\"Dairy\",0,#FALSE#,\"\",#FALSE#,\"\"\r\n");
    }

    // An export the disk cannot take leaves the older file as it was and is told as an error,
    // never as exported.
    void exportOnFullDisk_data() {
        QTest::addColumn<bool>("currentRows");
        QTest::addColumn<int>("room");  // bytes the disk takes beyond the older file; -1: none at all
        // The flag picks the export call: false for the one named list, true for the rows marked
        // current. Both must protect the older file.
        QTest::newRow("a list, the disk full at once") << false << -1;
        QTest::newRow("a list, the disk full part way") << false << 20;
        QTest::newRow("the current rows, the disk full part way") << true << 20;
    }
    void exportOnFullDisk() {
        QFETCH(bool, currentRows);
        QFETCH(int, room);
        TestEnv env;
        addRow(env, "Weekly", "Milk", "Dairy", true);
        addRow(env, "Weekly", "Eggs", "Dairy", true);
        // Puts a valid older export in place first. Exports add to the file, so its content is
        // what a failed write could damage.
        const OlderFile older(clsShopList::ExchangeFilePath(), WeeklyMilk);
        clsShopList sl;
        bool exported = true;
        {
            // The limit lives in its own block, so it is lifted before the checks run. With room
            // 20 the older content still fits together with 20 bytes of a new record, which is
            // less than one record, so the write breaks off in the middle.
            FileSizeLimit disk(room < 0 ? 1 : WeeklyMilk.size() + room);
            exported = currentRows ? sl.ExportCurrentRows() : sl.ExportCurrentList(QStringLiteral("Weekly"));
        }
        QVERIFY(!exported);
        QVERIFY2(older.damage().isEmpty(), qPrintable(older.damage()));
        QCOMPARE(env.boxes().size(), 1);
        QCOMPARE(env.boxes()[0].title, QStringLiteral("Error"));
        // The report names ExportCurrentList for both calls, so the export of the current rows is
        // told under the same routine. EFBIG is the system's error for a file growing beyond its
        // limit.
        QCOMPARE(env.boxes()[0].text, "Error: The file " + QDir::toNativeSeparators(clsShopList::ExchangeFilePath()) +
                                          " could not be written (" + toldWriteError(EFBIG) +
                                          ") (Occurred in ShopList.ExportCurrentList)");
    }

    // Two lists, with quotes and apostrophes, travel whole into a fresh database; the file goes.
    void twoListsRoundTrip() {
        QByteArray file;
        QString before;
        {
            TestEnv env;
            // Quotes and apostrophes appear in the list name and in an item name, so the escaping
            // is tested on the name used to select the list as well as on plain data.
            env.exec("INSERT INTO ShopList (Name, Store, Dates, ItemName, ItemQuantity, ItemManufacturer, ItemSize, "
                     "ItemStyle, ItemCost, Coupon, Recurring, IsCurrent, ItemSource) VALUES "
                     "('Mom''s \"best\"', 'Giant', '2026-12-24', 'Milk', '2', 'Dairy Co', 'gal', 'Dairy', 3.5, 1, "
                     "'Weekly', 0, 'Pie, Cake'), "
                     "('Party', 'Any', 'None', 'Chips \"XL\"', '1 1/2', 'Any', 'bag', 'Snacks', 0.1, 0, '', 0, '')");
            clsShopList sl;
            QVERIFY(sl.ExportCurrentList(QString::fromUtf8("Mom's \"best\"")));
            QVERIFY(sl.ExportCurrentList(QStringLiteral("Party")));
            // The file and the rows are read while the first environment still exists; the second
            // one has its own folder and an empty database.
            file = readFile(clsShopList::ExchangeFilePath());
            before = dump(env).section('\n', 0, 1);
        }
        TestEnv env;
        const QString path = env.folder() + "/Export/List.slf";
        writeFile(path, file);
        clsShopList sl;
        sl.ImportShoppingList(path);
        QVERIFY2(env.boxes().isEmpty(), qPrintable(env.boxes().value(0).text));
        // A completed import removes the file, so the same lists are not taken in twice.
        QVERIFY(!QFile::exists(path));
        QCOMPARE(dump(env).section('\n', 0, 1), before);
        // The import also enters the two unknown items in the product table, and the unknown maker
        // once in the manufacturer table.
        QCOMPARE(env.cn().Scalar("SELECT COUNT(*) FROM Product").toInt(), 2);
        QCOMPARE(env.cn().Scalar("SELECT COUNT(*) FROM Manufacturer WHERE Name = 'Dairy Co'").toInt(), 1);
    }

    // A list that exists is asked about once, whatever the other lists of the file do.
    void duplicateListQuestion_data() {
        QTest::addColumn<int>("answer");
        QTest::addColumn<QStringList>("names");  // every row's list afterwards
        QTest::addColumn<bool>("fileKept");
        // The file's own spelling of the name is kept.
        const QString dated = "WEEKLY" + QDate::currentDate().toString("MMddyy");
        // The file spells the list "WEEKLY" and "weekly". Both records go under the first
        // spelling, while the row stored before keeps "Weekly".
        QTest::newRow("Yes") << int(vbYes) << QStringList{"Weekly", "WEEKLY", "Party", "WEEKLY"} << false;
        // Both spellings go to the one new list with the dated name, and "Party", which did not
        // exist, keeps its plain name.
        QTest::newRow("No") << int(vbNo) << QStringList{"Weekly", dated, "Party", dated} << false;
        // Cancel stops the whole import: not even the rows of "Party", which nobody was asked
        // about, are taken in.
        QTest::newRow("Cancel") << int(vbCancel) << QStringList{"Weekly"} << true;
    }
    void duplicateListQuestion() {
        QFETCH(int, answer);
        QFETCH(QStringList, names);
        QFETCH(bool, fileKept);
        TestEnv env;
        addRow(env, "Weekly", "Bread", "Bakery", false);
        const QString path = env.folder() + "/Export/List.slf";
        // The records also carry variants the reader has to accept: a date with slashes, a flag in
        // lower case, and #NULL# for a cost, a text and a flag.
        const QByteArray bytes =
            "\"WEEKLY\",\"Any\",\"12/24/2026\",\"Milk\",\"2\",\"Any\",\"gal\",\"Dairy\",3.5,#FALSE#,\"\",#TRUE#,\"\"\r\n"
            "\"Party\",\"Any\",\"None\",\"Chips\",\"1\",\"Any\",\"bag\",\"Snacks\",1,#true#,#NULL#,#NULL#,\"\"\r\n"
            "\"weekly\",\"Any\",\"None\",\"Eggs\",\"1\",\"Any\",\"each\",\"Dairy\",#NULL#,#FALSE#,\"\",#FALSE#,\"\"\r\n";
        writeFile(path, bytes);
        env.answer({answer});
        clsShopList sl;
        sl.ImportShoppingList(path);
        QCOMPARE(env.boxes().size(), 1);
        QCOMPARE(env.boxes()[0].title, QStringLiteral("Duplicate List"));
        QCOMPARE(env.boxes()[0].text,
                 QStringLiteral("The Imported List , WEEKLY, already exists. Do you want to append to the existing List or "
                                "create a new List?\r\n\r\n    Click 'Yes' to Append to that List, 'No' to create a new "
                                "List or 'Cancel' to Abort"));
        QCOMPARE(env.boxes()[0].buttons(), int(vbYesNoCancel));
        QStringList got;
        for (const ListRow& r : listRows(env)) got << r.name;
        QCOMPARE(got, names);
        QCOMPARE(QFile::exists(path), fileKept);
        if (fileKept) QCOMPARE(readFile(path), bytes);
        if (!fileKept) {
            // The date 12/24/2026 of the file is stored with the year first.
            QCOMPARE(env.cn().Scalar("SELECT Dates FROM ShopList WHERE ItemName = 'Milk'").toString(),
                     QStringLiteral("2026-12-24"));
            QCOMPARE(env.cn().Scalar("SELECT Coupon FROM ShopList WHERE ItemName = 'Chips'").toInt(), 1);
            // No row is current after this import, although the record for Milk carries #TRUE# as
            // its current flag.
            QCOMPARE(env.cn().Scalar("SELECT COUNT(*) FROM ShopList WHERE IsCurrent = 1").toInt(), 0);
        }
    }

    // A file's names are the names a user types: quoted or not, padded, with tabs, no-break
    // spaces or in another case, the list is the stored one (asked about in the question's own
    // words) and the product, its maker and size are found; the same file again adds no product,
    // maker or row (its amount joins the row the first import made current).
    void fileNamesAreStoredNames_data() {
        QTest::addColumn<QByteArray>("record");  // the file's one record
        QTest::addColumn<QString>("asked");      // the list the question names
        // The unchanging end of the records: cost, coupon flag, a blank for the recurring list,
        // current flag and empty source. The cases differ in the eight fields before it.
        const QByteArray rest = "1,#FALSE#,\" \",#FALSE#,\"\"\r\n";
        QTest::newRow("quoted with blanks")
            << "\"Weekly \",\" Any\",\"None\",\"Eggs \",\"2\",\"Acme \",\"each \",\" Dairy\"," + rest << "Weekly";
        QTest::newRow("unquoted with blanks")
            << " Weekly , Any ,None, Eggs ,2, Acme , each , Dairy ," + rest << "Weekly";
        QTest::newRow("tabs in quotes")
            << "\"\tWeekly\",\"Any\t\",\"None\",\"Eggs\t\",\"2\",\"\tAcme\",\"each\t\",\"Dairy\"," + rest << "Weekly";
        // The bytes C2 A0 are a no-break space in UTF-8. The literal is split ahead of "Eggs"
        // because E is a hexadecimal digit and would otherwise be read as part of the escape.
        QTest::newRow("no-break spaces")
            << "\"Weekly\xc2\xa0\",\"Any\",\"None\",\"\xc2\xa0" "Eggs\",\"2\",\"Acme\",\"each\xc2\xa0\",\"Dairy\"," + rest
            << "Weekly";
        QTest::newRow("letter case, kept as the file spells it")
            << "\"WEEKLY \",\"any\",\"None\",\"EGGS\",\"2\",\"acme\",\"EACH \",\"dairy\"," + rest << "WEEKLY";
    }
    void fileNamesAreStoredNames() {
        QFETCH(QByteArray, record);
        QFETCH(QString, asked);
        TestEnv env;
        // The stored row is not current and holds the quantity 3, a number that must not show up
        // in the amounts checked below.
        addRow(env, "Weekly", "Eggs", "Dairy", false, "Any", "Acme", 0, "3");
        env.exec("INSERT INTO Product (Manufacturer, Name, Size, Category, lookout, Cost, Barcode) "
                 "VALUES ('Acme', 'Eggs', 'each', 'Dairy', 0, 1, '0')");
        env.exec("INSERT INTO Manufacturer (Name, UPC_Number) VALUES ('Acme', '0')");
        const QString path = env.folder() + "/Export/List.slf";
        const QString question = "The Imported List , " + asked +
                                 ", already exists. Do you want to append to the existing List or create a new "
                                 "List?\r\n\r\n    Click 'Yes' to Append to that List, 'No' to create a new List or "
                                 "'Cancel' to Abort";
        // The second run imports the same record again. It must leave the same products, makers
        // and number of rows, with the amount as the only change.
        for (int run = 1; run <= 2; ++run) {
            writeFile(path, record);
            env.answer({vbYes});
            clsShopList().ImportShoppingList(path);
            // The boxes are not cleared between the runs, so their number equals the run: one
            // question each time.
            QCOMPARE(env.boxes().size(), run);
            QCOMPARE(env.boxes().last().title, QStringLiteral("Duplicate List"));
            QCOMPARE(env.boxes().last().text, question);
            QVERIFY(!QFile::exists(path));
            QCOMPARE(env.cn().Scalar("SELECT group_concat(Name || '/' || Manufacturer || '/' || Size) FROM Product").toString(),
                     QStringLiteral("Eggs/Acme/each"));
            QCOMPARE(env.cn().Scalar("SELECT group_concat(Name) FROM Manufacturer").toString(), QStringLiteral("Acme"));
            // The stored row and the one the import made current: nothing padded, nothing new.
            ado::Recordset rs;
            rs.Open("SELECT * FROM ShopList ORDER BY ID", env.cn(), ado::adOpenForwardOnly, ado::adLockReadOnly);
            int rows = 0;
            for (; !rs.isEOF(); rs.MoveNext(), ++rows) {
                const QStringList names{rs.TextOrEmpty("Name"), rs.TextOrEmpty("ItemName"), rs.TextOrEmpty("ItemManufacturer"),
                                        rs.TextOrEmpty("ItemSize"), rs.TextOrEmpty("ItemStyle"), rs.TextOrEmpty("Store")};
                QStringList keys;
                for (const QString& name : names) {
                    // A name that trimming leaves unchanged has no blanks, tabs or no-break spaces
                    // at its ends.
                    QCOMPARE(ado::TrimmedName(name), name);
                    keys << ado::NameKey(name);
                }
                // The keys are compared in lower case, so the case that keeps the file's capitals
                // can share this expectation with the others.
                QCOMPARE(keys, (QStringList{"weekly", "eggs", "acme", "each", "dairy", "any"}));
            }
            QCOMPARE(rows, 2);
            // The first import gives 2, the second adds its 2 to the same row and makes 4. The 3
            // of the stored row is not part of the sum.
            QCOMPARE(env.cn().Scalar("SELECT ItemQuantity FROM ShopList WHERE IsCurrent = 1").toString(),
                     run == 1 ? QStringLiteral("2") : QStringLiteral("4"));
        }
    }

    // A new list for a padded name is the trimmed name and the day: "Weekly121726", never
    // "Weekly 121726".
    void newListForAPaddedName() {
        TestEnv env;
        addRow(env, "Weekly", "Bread", "Bakery", false);
        const QString path = env.folder() + "/Export/List.slf";
        writeFile(path, "\"Weekly \",\"Any\",\"None\",\"Milk\",\"2\",\"Any\",\"gal\",\"Dairy\",3.5,#FALSE#,\" \",#FALSE#,\"\"\r\n");
        env.answer({vbNo});
        clsShopList().ImportShoppingList(path);
        QCOMPARE(env.boxes().size(), 1);
        QCOMPARE(env.cn().Scalar("SELECT Name FROM ShopList WHERE ItemName = 'Milk'").toString(),
                 "Weekly" + QDate::currentDate().toString("MMddyy"));
        // "No recurring list" keeps its blank.
        QCOMPARE(env.cn().Scalar("SELECT Recurring FROM ShopList WHERE ItemName = 'Milk'").toString(), QStringLiteral(" "));
    }

    // A malformed file changes nothing: one report naming the line, the database and the file as
    // they were.
    void malformedFiles_data() {
        QTest::addColumn<QByteArray>("bytes");
        // The '*' stands for the path of the file, which is not known until the test has its own
        // folder.
        QTest::addColumn<QString>("reason");
        // A valid record usually goes ahead of the bad one, so an import that wrote line by line
        // would already have stored it when it met the fault.
        const QByteArray good = WeeklyMilk;
        QTest::newRow("12 fields") << good + "\"A\",\"Any\",\"None\",\"Eggs\",\"1\",\"Any\",\"each\",\"D\",1,#FALSE#,\"\",#FALSE#\r\n"
                                   << "Line 2 of * is no list record: it holds 12 fields, not 13";
        QTest::newRow("open quote") << good + "\"A\",\"Any\",\"None\",\"Eggs\",\"1\",\"Any\",\"each\",\"D\",1,#FALSE#,\"\",#FALSE#,\"x\r\n"
                                    << "Line 2 of * is no list record: a quote is not closed";
        // Here the bad record is first and the valid one follows, so the reported line is 1.
        QTest::newRow("cost with comma")
            << "\"A\",\"Any\",\"None\",\"Eggs\",\"1\",\"Any\",\"each\",\"D\",1;5,#FALSE#,\"\",#FALSE#,\"\"\r\n" + good
            << "Line 1 of * is no list record: the cost 1;5 is no number";
        QTest::newRow("flag") << good + "\"A\",\"Any\",\"None\",\"Eggs\",\"1\",\"Any\",\"each\",\"D\",1,Yes,\"\",#FALSE#,\"\"\r\n"
                              << "Line 2 of * is no list record: the flag Yes is not #TRUE#, #FALSE# or #NULL#";
        QTest::newRow("no list name") << good + "\"\",\"Any\",\"None\",\"Eggs\",\"1\",\"Any\",\"each\",\"D\",1,#FALSE#,\"\",#FALSE#,\"\"\r\n"
                                      << "Line 2 of * is no list record: the list name is empty";
        QTest::newRow("no item name") << good + "\"A\",\"Any\",\"None\",#NULL#,\"1\",\"Any\",\"each\",\"D\",1,#FALSE#,\"\",#FALSE#,\"\"\r\n"
                                      << "Line 2 of * is no list record: the item name is empty";
        // Blanks and tabs are removed before the check, so such a name counts as empty; the next
        // case does the same with a no-break space.
        QTest::newRow("list name of blanks") << good + "\" \t\",\"Any\",\"None\",\"Eggs\",\"1\",\"Any\",\"each\",\"D\",1,#FALSE#,\"\",#FALSE#,\"\"\r\n"
                                             << "Line 2 of * is no list record: the list name is empty";
        QTest::newRow("item name of blanks") << good + "\"A\",\"Any\",\"None\",\"\xc2\xa0 \",\"1\",\"Any\",\"each\",\"D\",1,#FALSE#,\"\",#FALSE#,\"\"\r\n"
                                             << "Line 2 of * is no list record: the item name is empty";
        // C2 85 is the UTF-8 form of U+0085, a control character beyond the ASCII range. Fields
        // are counted from 1, which makes the item name field 4.
        QTest::newRow("control character in a name")
            << good + "\"A\",\"Any\",\"None\",\"Eg\xc2\x85gs\",\"1\",\"Any\",\"each\",\"D\",1,#FALSE#,\"\",#FALSE#,\"\"\r\n"
            << "Line 2 of * is no list record: field 4 holds a control character";
        // The length 4 is given because the first byte is zero, which would otherwise end the
        // literal and leave the array empty.
        QTest::newRow("binary") << good + QByteArray("\x00\x01\x02\xff", 4)
                                << "* is no list exchange file: it is not text";
        // Without any record there is no line to name, so the message speaks of the file alone.
        // Lines of blanks are skipped and lead to the same report.
        QTest::newRow("empty") << QByteArray() << "* holds no list record";
        QTest::newRow("blank lines only") << QByteArray("\r\n  \r\n") << "* holds no list record";
    }
    void malformedFiles() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, reason);
        TestEnv env;
        addRow(env, "Weekly", "Bread", "Bakery", false);
        const QString before = dump(env);
        const QString path = env.folder() + "/Export/List.slf";
        writeFile(path, bytes);
        clsShopList sl;
        sl.ImportShoppingList(path);
        // The valid record names "Weekly", a list that exists here. The single box is the error,
        // so the file has been checked as a whole before the question about an existing list could
        // come up.
        QCOMPARE(env.boxes().size(), 1);
        QCOMPARE(env.boxes()[0].title, QStringLiteral("Error"));
        QCOMPARE(env.boxes()[0].text, "Error: " + QString(reason).replace("*", QDir::toNativeSeparators(path)) +
                                          " (Occurred in ShopList.ImportShoppingList)");
        QCOMPARE(dump(env), before);
        QCOMPARE(readFile(path), bytes);
    }

    // A row the database refuses half way through: nothing of the import stays, the file neither.
    void importIsOneChange() {
        TestEnv env;
        // The refusal hits the second record. By then the first one may have entered its row,
        // product and maker, and all of these have to disappear; the dump covers the three tables.
        env.exec("CREATE TRIGGER refuse BEFORE INSERT ON ShopList WHEN NEW.ItemName = 'Bad' "
                 "BEGIN SELECT RAISE(ABORT, 'refused'); END");
        addRow(env, "Weekly", "Bread", "Bakery", false);
        const QString before = dump(env);
        const QString path = env.folder() + "/Export/List.slf";
        const QByteArray bytes = "\"Party\",\"Any\",\"None\",\"Chips\",\"1\",\"Lays\",\"bag\",\"Snacks\",1,#FALSE#,\"\",#FALSE#,\"\"\r\n"
                                 "\"Party\",\"Any\",\"None\",\"Bad\",\"1\",\"Any\",\"bag\",\"Snacks\",1,#FALSE#,\"\",#FALSE#,\"\"\r\n";
        writeFile(path, bytes);
        clsShopList sl;
        sl.ImportShoppingList(path);
        QCOMPARE(env.boxes().size(), 1);
        QVERIFY(env.boxes()[0].text.endsWith("(Occurred in ShopList.ImportShoppingList)"));
        QCOMPARE(dump(env), before);
        QCOMPARE(readFile(path), bytes);
    }

    // The current rows go out each under its own list name.
    void exportCurrentRows() {
        TestEnv env;
        addRow(env, "A", "Milk", "Dairy", true);
        addRow(env, "B", "Eggs", "Dairy", false);
        addRow(env, "C", "Beer", "Drinks", true);
        clsShopList sl;
        QVERIFY(sl.ExportCurrentRows());
        const QList<QByteArray> lines = readFile(clsShopList::ExchangeFilePath()).split('\n');
        // Two records give three parts, since the text after the last line feed is an empty one.
        // The row of list B is not current and does not appear.
        QCOMPARE(lines.size(), 3);
        QVERIFY(lines[0].startsWith("\"A\",\"Any\",\"None\",\"Milk\""));
        QVERIFY(lines[1].startsWith("\"C\",\"Any\",\"None\",\"Beer\""));
    }

    void wrongExtensionRefused() {
        TestEnv env;
        // The content is a valid record, so the refusal is due to the name alone: the extension in
        // capitals is not accepted. The file stays and no row is added.
        const QString path = env.folder() + "/Export/LIST.SLF";
        writeFile(path, WeeklyMilk);
        clsShopList sl;
        sl.ImportShoppingList(path);
        QCOMPARE(env.boxes().size(), 1);
        QCOMPARE(env.boxes()[0].text, QStringLiteral("This is not a Shopping List Export file."));
        QCOMPARE(env.boxes()[0].title, QStringLiteral("Notice"));
        QCOMPARE(env.boxes()[0].icon(), int(vbCritical));
        QVERIFY(QFile::exists(path));
        QCOMPARE(env.cn().Scalar("SELECT COUNT(*) FROM ShopList").toInt(), 0);
    }

    // An older file in Windows-1252 is read as such.
    void windows1252File() {
        TestEnv env;
        const QString path = env.folder() + "/Export/List.slf";
        // The single bytes E9 and E8 are "é" and "è" in Windows-1252, but followed by these
        // characters they are not valid UTF-8, which is how the encoding can be told.
        writeFile(path, "\"Caf\xe9\",\"Any\",\"None\",\"Cr\xe8me\",\"1\",\"Any\",\"pt\",\"Dairy\",2,#FALSE#,\"\",#FALSE#,\"\"\r\n");
        clsShopList sl;
        sl.ImportShoppingList(path);
        QCOMPARE(env.cn().Scalar("SELECT Name || '/' || ItemName FROM ShopList").toString(),
                 QString::fromUtf8("Café/Crème"));
    }
};
PANTROVA_TEST(TestListExchange)

class TestListHandheld : public QObject {
    Q_OBJECT
private slots:
    void quantities_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qint64>("quantity");
        // Halves go to the even neighbour: 2.5 becomes 2 and 3.5 becomes 4. Rounding halves up
        // would give 3 for the first.
        QTest::newRow("2.5 to even") << "2.5" << qint64(2);
        QTest::newRow("3.5 to even") << "3.5" << qint64(4);
        // 1 1/2 is 1.5 and goes to the even 2, while 2 1/3 in the next case is simply nearer to 2.
        QTest::newRow("1 1/2") << "1 1/2" << qint64(2);
        QTest::newRow("2 1/3") << "2 1/3" << qint64(2);
        // Half to even would make 0 of 1/2, but the expected result is 1, as it is for "0" and for
        // a word: a quantity sent to the handheld is at least 1.
        QTest::newRow("half") << "1/2" << qint64(1);
        QTest::newRow("word") << "a pinch" << qint64(1);
        QTest::newRow("zero") << "0" << qint64(1);
        QTest::newRow("large") << "40000" << qint64(40000);
    }
    void quantities() {
        QFETCH(QString, text);
        QFETCH(qint64, quantity);
        QCOMPARE(clsShopList::HandheldQuantity(text), quantity);
    }

    // One run books and clears once and writes every list; IDs above 32,767 pass.
    void twoListsInOneRun() {
        TestEnv env;
        // The exchange database has its own path, so one that is already there is removed to start
        // from known rows.
        QFile::remove(clsPalmShoppingList::DatabasePath());
        {
            // In a block of its own, so that this object is gone before the export opens the same
            // database.
            clsPalmShoppingList palm;  // a purchased row and one left over from an earlier export
            palm.connection().Execute(ado::Write::Import, "INSERT INTO List (ID, ListName, ListItem, ListItemPurchased) VALUES "
                                      "(1, 'Old', 'Bought', 1), (2, 'Old', 'Waiting', 0)");
        }
        // The manufacturer made of blanks must arrive as "Any", and the list "Other" is there to
        // show that a list not asked for is not sent.
        env.exec("INSERT INTO ShopList (ID, Name, ItemName, ItemQuantity, ItemManufacturer, ItemStyle, ItemCost) VALUES "
                 "(40000, 'Weekly', 'Milk', '2.5', '  ', 'Dairy', 3.5), (40001, 'Party', 'Chips', '1 1/2', 'Lays', "
                 "'Snacks', 2), (40002, 'Other', 'Beer', '6', 'Any', 'Drinks', 9)");
        // With false as the second argument, rows waiting from an earlier export stay; the
        // purchased one is booked and removed. The calls with true further down also clear the
        // waiting rows.
        QVERIFY(modHandheldLists::ExportToPalmDevice(QStringList{"Weekly", "Party"}, false));
        QCOMPARE(env.boxes().size(), 1);  // the purchased row names no product of the catalogue
        QCOMPARE(env.boxes()[0].title, QStringLiteral("Missing Product"));
        clsPalmShoppingList palm;
        ado::Recordset rs;
        // Sorted by item, so the result does not depend on the order in which the lists were
        // written: Chips, Milk, Waiting.
        rs.Open("SELECT * FROM List ORDER BY ListItem", palm.connection(), ado::adOpenForwardOnly, ado::adLockReadOnly);
        QStringList got;
        for (; !rs.isEOF(); rs.MoveNext())
            got << QStringList{rs.TextOrEmpty("ID"), rs.TextOrEmpty("ListName"), rs.TextOrEmpty("ListItem"),
                               rs.TextOrEmpty("ListItemManufacturer"), rs.TextOrEmpty("ListItemCategory"),
                               rs.TextOrEmpty("ListItemQuantity"), rs.TextOrEmpty("ItemCost"),
                               rs.TextOrEmpty("ListItemPurchased"), rs.TextOrEmpty("ItemPurchaseDate")}
                       .join('|');
        const QString today = QDate::currentDate().toString(Qt::ISODate);
        // The new rows keep their ShopList IDs and carry today's date. The quantities 1 1/2 and
        // 2.5 both arrive as 2. The old row keeps its ID and its empty fields.
        QCOMPARE(got, (QStringList{"40001|Party|Chips|Lays|Snacks|2|2|0|" + today,
                                   "40000|Weekly|Milk|Any|Dairy|2|3.5|0|" + today, "2|Old|Waiting|||0|0|0|"}));
        QVERIFY(modHandheldLists::ExportToPalmDevice(QStringLiteral("Other"), true));
        // This connection was opened before the second export, so it sees Beer alone only because
        // that export has committed both the clearing and the new row.
        QCOMPARE(palm.connection().Scalar("SELECT group_concat(ListItem) FROM List").toString(), QStringLiteral("Beer"));

        // The current rows, each under its own list, once even when their list is named too.
        env.exec("UPDATE ShopList SET IsCurrent = 1 WHERE ID IN (40000, 40002)");
        // The third argument adds the current rows. Beer is current and its list is named as well,
        // which is how it could be sent twice; Milk comes in through its current mark alone.
        QVERIFY(modHandheldLists::ExportToPalmDevice(QStringList{"Other"}, true, true));
        QCOMPARE(palm.connection().Scalar("SELECT group_concat(ListName || ':' || ListItem) FROM List").toString(),
                 QStringLiteral("Other:Beer,Weekly:Milk"));
    }

    // A row the exchange database refuses: the clearing is undone with the rows written before.
    void failureLeavesTheExchangeAsItWas() {
        TestEnv env;
        QFile::remove(clsPalmShoppingList::DatabasePath());
        {
            clsPalmShoppingList palm;
            palm.connection().Execute(ado::Write::Import, "INSERT INTO List (ID, ListName, ListItem) VALUES (1, 'Old', 'Kept')");
            // The trigger is stored in the database file, so it is still in force when the export
            // opens that file with its own connection.
            palm.connection().Execute(ado::Write::Import, "CREATE TRIGGER refuse BEFORE INSERT ON List WHEN NEW.ListItem = 'Bad' "
                                      "BEGIN SELECT RAISE(ABORT, 'refused'); END");
        }
        env.exec("INSERT INTO ShopList (Name, ItemName, ItemQuantity) VALUES ('A', 'Good', '1'), ('B', 'Bad', '1')");
        // Clearing was asked for, so "Kept" is deleted and "Good" is written before "Bad" is
        // refused. The final check finds "Kept" alone, so both steps were undone together.
        QVERIFY(!modHandheldLists::ExportToPalmDevice(QStringList{"A", "B"}, true));
        QCOMPARE(env.boxes().size(), 1);
        QCOMPARE(env.boxes()[0].text, QStringLiteral("Error: refused (Occurred in PalmShoppingList.WriteNew)"));
        clsPalmShoppingList palm;
        QCOMPARE(palm.connection().Scalar("SELECT group_concat(ListItem) FROM List").toString(), QStringLiteral("Kept"));
    }
};
PANTROVA_TEST(TestListHandheld)
#include "tst_listupkeep.moc"
