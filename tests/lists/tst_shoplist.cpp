/*
 * Tests the exact fraction arithmetic behind shopping list quantities and the list class that
 * stores, merges, renames and deletes list rows. The arithmetic cases are table driven and touch
 * no database; the others create a TestEnv first and observe rows, settings and message boxes
 * after it. Rows go in through addItem, which stages values on a clsShopList and calls AddItem, or
 * through plain SQL where a case needs a particular state. They are read back in ID order or by
 * one scalar query, so expected lists follow insertion order. Several cases change the table
 * between a read and a write to check what the write keeps.
 */
#include "core/ListQuantity.h"
#include "lists/clsShopList.h"
#include "platform/data/settingsstore.h"
#include "platform/base/vberror.h"
#include "tests/support/otherprogram.h"
#include "tests/support/testenv.h"
#include "tests/support/testregistry.h"

#include <QTest>

namespace {

// One ShopList row as the tests compare it. A NULL CouponID is stored here as 0, so a couponId of
// 0 cannot tell a row without a coupon from one numbered 0.
struct Row {
    QString name, itemName, quantity, size, source;
    bool current = false;
    int couponId = 0;
};

// Reads the table in ID order, which the tests rely on when they index the result. An empty item
// selects the whole table, so this helper cannot ask for rows whose ItemName is empty.
QList<Row> rows(TestEnv& env, const QString& item = QString()) {
    ado::Recordset rs;
    rs.Open(item.isEmpty() ? QStringLiteral("SELECT * FROM ShopList ORDER BY ID")
                           : QStringLiteral("SELECT * FROM ShopList WHERE ItemName = ? ORDER BY ID"),
            env.cn(), ado::adOpenKeyset, ado::adLockReadOnly, -1,
            item.isEmpty() ? QVariantList() : QVariantList{item});
    QList<Row> out;
    for (; !rs.isEOF(); rs.MoveNext())
        out << Row{rs.TextOrEmpty("Name"),      rs.TextOrEmpty("ItemName"),   rs.TextOrEmpty("ItemQuantity"),
                   rs.TextOrEmpty("ItemSize"),  rs.TextOrEmpty("ItemSource"), rs.Bool("IsCurrent"),
                   rs.IsNull("CouponID") ? 0 : int(rs.Long("CouponID"))};
    return out;
}

// Stages an item the way the recipe list generator does and adds it.
bool addItem(const QString& list, const QString& item, const QString& quantity, const QString& size,
             const QString& source = QString(), bool current = true) {
    // A fresh object for each call, so no staged value carries over; two calls in one test meet
    // only in what is stored.
    clsShopList sl;
    sl.setName(list);
    sl.setStore(QStringLiteral("Any"));
    sl.setItemManufacturer(QStringLiteral("Any"));
    sl.setItemName(item);
    sl.setItemQuantity(quantity);
    sl.setItemSize(size);
    sl.setItemStyle(QStringLiteral("Chili"));
    sl.setIsCurrent(current);
    sl.setItemCoupon(false);
    sl.setRecurring(QStringLiteral(" "));
    sl.setItemSource(source);
    // Every item is staged with coupon 7, so a row that comes back with 0 shows that AddItem left
    // the coupon out on purpose.
    sl.setCouponID(7);
    // True means that a row of its own was stored, false that the amount went into an existing
    // row. The merge tests check this difference.
    return sl.AddItem();
}

}  // namespace

// Amounts are compared as num and den separately, so an expected pair has to be in lowest terms:
// "2/4" must come back as 1 and 2.
class TestListQuantity : public QObject {
    Q_OBJECT
private slots:
    void parse_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("isNumber");
        QTest::addColumn<qint64>("num");
        QTest::addColumn<qint64>("den");
        QTest::newRow("whole") << "2" << true << qint64(2) << qint64(1);
        // 1.5 is 15/10 and reduces to 3/2: a decimal becomes an exact fraction, not a floating
        // point value.
        QTest::newRow("decimal") << "1.5" << true << qint64(3) << qint64(2);
        QTest::newRow("leading dot") << ".25" << true << qint64(1) << qint64(4);
        QTest::newRow("fraction") << "1/3" << true << qint64(1) << qint64(3);
        // The whole part is folded into the numerator: (1 * 2 + 1) / 2 = 3/2.
        QTest::newRow("mixed") << "1 1/2" << true << qint64(3) << qint64(2);
        QTest::newRow("blanks around") << "  3/4 " << true << qint64(3) << qint64(4);
        QTest::newRow("unreduced") << "2/4" << true << qint64(1) << qint64(2);
        // For a refused text the two zeros are fillers; parse() compares num and den only when a
        // value came back.
        QTest::newRow("words") << "a pinch" << false << qint64(0) << qint64(0);
        QTest::newRow("number and word") << "2 cups" << false << qint64(0) << qint64(0);
        // Refusing this keeps an amount with a denominator of 0 out of later arithmetic.
        QTest::newRow("zero denominator") << "1/0" << false << qint64(0) << qint64(0);
        QTest::newRow("empty") << "" << false << qint64(0) << qint64(0);
        // Parse takes no sign at all; the signed cases further down go through ParseSigned
        // instead.
        QTest::newRow("negative") << "-1" << false << qint64(0) << qint64(0);
        QTest::newRow("three parts") << "1 1/2 1/4" << false << qint64(0) << qint64(0);
    }
    void parse() {
        QFETCH(QString, text);
        QFETCH(bool, isNumber);
        QFETCH(qint64, num);
        QFETCH(qint64, den);
        const auto a = ListQuantity::Parse(text);
        QCOMPARE(a.has_value(), isNumber);
        // QCOMPARE leaves the function on a mismatch, so a is empty here only for a text that was
        // meant to be refused.
        if (a) {
            QCOMPARE(a->num, num);
            QCOMPARE(a->den, den);
        }
    }

    void format_data() {
        QTest::addColumn<qint64>("num");
        QTest::addColumn<qint64>("den");
        QTest::addColumn<QString>("text");
        QTest::newRow("whole") << qint64(80) << qint64(1) << "80";
        QTest::newRow("fraction") << qint64(2) << qint64(3) << "2/3";
        QTest::newRow("mixed") << qint64(4) << qint64(3) << "1 1/3";
        // 65/64 is 1 + 1/64. A denominator of 64 is still written as a fraction, while the 65 of
        // the next row is not.
        QTest::newRow("64ths") << qint64(65) << qint64(64) << "1 1/64";
        // 2/65 is 0.03077 and is written as a decimal with four places, so this text no longer
        // stands for the exact amount.
        QTest::newRow("beyond 64ths") << qint64(2) << qint64(65) << "0.0308";
        QTest::newRow("tiny") << qint64(1) << qint64(80000) << "0";  // 0.0000125 -> 0
        QTest::newRow("zero") << qint64(0) << qint64(1) << "0";
    }
    void format() {
        QFETCH(qint64, num);
        QFETCH(qint64, den);
        QFETCH(QString, text);
        QCOMPARE(ListQuantity::Format(ListQuantity::Amount{num, den}), text);
    }

    // Running totals: either sign in and out, exact fractions.
    void signedArithmetic_data() {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<QString>("sum");
        QTest::addColumn<QString>("difference");
        QTest::newRow("mixed fractions") << "1 1/2" << "1 1/2" << "3" << "0";
        // 1/2 - 1 = -1/2: the result may drop below zero, and the minus stands in front of the
        // fraction.
        QTest::newRow("below zero") << "1/2" << "1" << "1 1/2" << "-1/2";
        // -1 - 1/4 = -5/4, written "-1 1/4". The minus covers the whole mixed number, so that text
        // means -(1 + 1/4) and not -1 + 1/4, which would be -3/4.
        QTest::newRow("negative in") << "-1" << "1/4" << "-3/4" << "-1 1/4";
        QTest::newRow("decimals") << "0.5" << "2" << "2 1/2" << "-1 1/2";
    }
    void signedArithmetic() {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(QString, sum);
        QFETCH(QString, difference);
        const auto x = ListQuantity::ParseSigned(a), y = ListQuantity::ParseSigned(b);
        QVERIFY(x && y);
        // Sum and Subtract are dereferenced unchecked here and below, so a new data row must be a
        // pair for which both return a value.
        QCOMPARE(ListQuantity::Format(*ListQuantity::Sum(*x, *y)), sum);
        QCOMPARE(ListQuantity::Format(*ListQuantity::Subtract(*x, *y)), difference);
        // What Format writes reads back as the same amount.
        QCOMPARE(*ListQuantity::ParseSigned(difference), *ListQuantity::Subtract(*x, *y));
    }
    void signedParseRefuses() {
        // A sign counts only as a single minus directly before a number. The loop has no data row
        // to name a failure, so the text itself is passed as the message.
        for (const char* t : {"--1", "- ", "-a pinch", "+1"}) QVERIFY2(!ListQuantity::ParseSigned(QLatin1String(t)), t);
    }
};
PANTROVA_TEST(TestListQuantity)

class TestShopListMerge : public QObject {
    Q_OBJECT
private slots:
    // A second helping of an item already on the current list: the amounts are added exactly.
    void merge_data() {
        // The length of quantities also states the outcome: one entry means that the amounts were
        // merged, two that the second item got its own row.
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("firstSize");
        QTest::addColumn<QString>("second");
        QTest::addColumn<QString>("secondSize");
        QTest::addColumn<QStringList>("quantities");  // the item's rows afterwards, in order
        QTest::newRow("thirds") << "1/3" << "cup" << "1/3" << "cup" << QStringList{"2/3"};
        QTest::newRow("thirds over one") << "2/3" << "cup" << "2/3" << "cup" << QStringList{"1 1/3"};
        // The total passes 64 and stays a plain whole number: Format's limit of 64 concerns the
        // denominator, not the size of the amount.
        QTest::newRow("beyond 64") << "40" << "g" << "40" << "g" << QStringList{"80"};
        QTest::newRow("whole") << "3" << "each" << "2" << "each" << QStringList{"5"};
        QTest::newRow("mixed and whole") << "2" << "cup" << "1 1/2" << "cup" << QStringList{"3 1/2"};
        QTest::newRow("stored mixed") << "1 1/2" << "cup" << "1" << "cup" << QStringList{"2 1/2"};
        // 1/10 + 1/5 = 3/10 exactly. Added as doubles, the two would give slightly more than 0.3.
        QTest::newRow("decimals") << "0.1" << "l" << "0.2" << "l" << QStringList{"3/10"};
        // The stored measure wins and the added amount is converted to it: 2 cups * 16 = 32 tbsp,
        // and 3 + 32 = 35.
        QTest::newRow("converted") << "3" << "tbsp" << "2" << "cup" << QStringList{"35"};
        // 1/3 * 16 = 16/3, and 1 + 16/3 = 19/3 = 6 1/3, so the factor is applied without rounding.
        QTest::newRow("converted fraction") << "1" << "tbsp" << "1/3" << "cup" << QStringList{"6 1/3"};
        // With no factor from lb to tbsp the amounts cannot be added, so both rows remain as they
        // were entered.
        QTest::newRow("no conversion") << "3" << "tbsp" << "2" << "lb" << QStringList{"3", "2"};
        // A stored factor of 0 counts as no conversion. Multiplying by it would give 3 + 2 * 0 = 3
        // and silently lose the two pinches.
        QTest::newRow("zero factor") << "3" << "tbsp" << "2" << "pinch" << QStringList{"3", "2"};
        // An amount that is not a number cannot be added, even when the measures agree. This row
        // has the words in the new item, the next one in the stored item.
        QTest::newRow("word added") << "2" << "tsp" << "a pinch" << "tsp" << QStringList{"2", "a pinch"};
        QTest::newRow("word stored") << "to taste" << "tsp" << "1" << "tsp" << QStringList{"to taste", "1"};
        // The test inserts no conversion between TB and tb; the two merge because measures are
        // compared without regard to letter case.
        QTest::newRow("measure in another letter case") << "1" << "TB" << "2" << "tb" << QStringList{"3"};
        QTest::newRow("measure in capitals added") << "1" << "Cup" << "1" << "CUP" << QStringList{"2"};
    }
    void merge() {
        QFETCH(QString, first);
        QFETCH(QString, firstSize);
        QFETCH(QString, second);
        QFETCH(QString, secondSize);
        QFETCH(QStringList, quantities);
        TestEnv env;
        // RowDescription is the measure of the added amount and ColumnDescription that of the
        // stored row, so the factor turns cups into tablespoons.
        env.exec("INSERT INTO Conversion (RowDescription, ColumnDescription, ConversionConstant) VALUES "
                 "('cup', 'tbsp', 16), ('pinch', 'tbsp', 0)");
        QVERIFY(addItem("Weekly", "Sugar", first, firstSize, "Cake"));
        const bool added = addItem("Weekly", "Sugar", second, secondSize, "Pie");
        // The return value has to agree with the table: {"3", "2"} needs true from the second
        // call, {"2/3"} needs false.
        QCOMPARE(added, quantities.size() == 2);
        QStringList got;
        for (const Row& r : rows(env, "Sugar")) got << r.quantity;
        QCOMPARE(got, quantities);
        QVERIFY2(env.boxes().isEmpty(), "a merge never shows a box");
    }

    void mergeExtendsSourceAndKeepsRow() {
        TestEnv env;
        QVERIFY(addItem("Weekly", "Eggs", "3", "each", "Cake"));
        QVERIFY(!addItem("Weekly", "Eggs", "2", "each", "Pie"));
        const auto all = rows(env);
        QCOMPARE(all.size(), 1);
        QCOMPARE(all[0].quantity, QStringLiteral("5"));
        QCOMPARE(all[0].source, QStringLiteral("Cake, Pie"));
        // Both calls staged 7, so this shows that a merge keeps a coupon on the row, not which of
        // the two it takes.
        QCOMPARE(all[0].couponId, 7);
    }

    // The merged row lists the sources it has, never an empty entry for an item without one.
    void mergeJoinsSources_data() {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<QString>("sources");
        QTest::newRow("both") << "Cake" << "Pie" << "Cake, Pie";
        // Joining without a check would leave "Cake, " here and ", Pie" in the next row.
        QTest::newRow("second without") << "Cake" << "" << "Cake";
        QTest::newRow("first without") << "" << "Pie" << "Pie";
        QTest::newRow("neither") << "" << "" << "";
    }
    void mergeJoinsSources() {
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(QString, sources);
        TestEnv env;
        QVERIFY(addItem("Weekly", "Eggs", "1", "TB", first));
        QVERIFY(!addItem("Weekly", "Eggs", "2", "tb", second));
        const auto all = rows(env);
        QCOMPARE(all.size(), 1);
        // 1 + 2 = 3 proves that TB and tb were merged, so the source compared next is that of a
        // merged row.
        QCOMPARE(all[0].quantity, QStringLiteral("3"));
        QCOMPARE(all[0].source, sources);
    }

    // Merges go into the first current row of the item, whichever list holds it, but only
    // once the named list already has the item.
    void listsDecideWhetherToMerge() {
        TestEnv env;
        QVERIFY(addItem("Party", "Flour", "1", "cup"));
        QVERIFY(addItem("Weekly", "Flour", "2", "cup"));  // Weekly lacks Flour: a row of its own
        QVERIFY(!addItem("Weekly", "Flour", "3", "cup"));  // merges into Party's row, the first
        const auto all = rows(env);
        QCOMPARE(all.size(), 2);
        QCOMPARE(all[0].name, QStringLiteral("Party"));
        // 1 + 3 = 4 lands in Party's row, and Weekly keeps its 2 although the last call named
        // Weekly.
        QCOMPARE(all[0].quantity, QStringLiteral("4"));
        QCOMPARE(all[1].quantity, QStringLiteral("2"));
    }

    // A saved list that is not current holds the item: the new row is current, without a coupon.
    void notCurrentListAddsCurrentRow() {
        TestEnv env;
        QVERIFY(addItem("Saved", "Rice", "1", "cup", QString(), false));
        // The staged values match the first call apart from the quantity, so the different outcome
        // comes from the stored row. Saved already holds Rice, but no current row exists to merge
        // into, so AddItem adds one that is current despite the staged false and drops the staged
        // coupon.
        QVERIFY(addItem("Saved", "Rice", "2", "cup", QString(), false));
        const auto all = rows(env);
        QCOMPARE(all.size(), 2);
        QVERIFY(!all[0].current);
        QCOMPARE(all[0].couponId, 7);
        QVERIFY(all[1].current);
        QCOMPARE(all[1].couponId, 0);
    }

    void textLimitsAndQuotes() {
        TestEnv env;
        // Ten characters more than the 50 that are kept: a longer name is cut when it is stored
        // and does not make AddItem fail.
        const QString longName(60, QLatin1Char('x'));
        QVERIFY(addItem("Mom's list", longName, "1", "each"));
        QCOMPARE(rows(env)[0].itemName, longName.left(50));
        clsShopList sl;
        // The name is passed as a variable to check that Exists leaves it unchanged. Its
        // apostrophe would end an SQL text literal if it were put into a statement unescaped.
        QString name = QStringLiteral("Mom's list");
        QVERIFY(sl.Exists(name));
        QCOMPARE(name, QStringLiteral("Mom's list"));
        // List names are matched without regard to letter case.
        QVERIFY(sl.Exists(QStringLiteral("MOM'S LIST")));
        QVERIFY(!sl.Exists(QStringLiteral("Other")));
    }

    void gettersAndCount() {
        TestEnv env;
        clsShopList never;
        // Before OpenDB there is no recordset to count, and the answer is 0 rather than an error.
        QCOMPARE(never.RecordCount(), 0L);
        env.exec("INSERT INTO ShopList (Name, ItemName, ItemQuantity, ItemSize, ItemStyle, IsCurrent) "
                 "VALUES ('A', 'Milk', '1', NULL, NULL, 1)");
        clsShopList sl;
        sl.OpenDB(QStringLiteral("SELECT * FROM Shoplist WHERE [IsCurrent] = 1"), 1, 1);
        QCOMPARE(sl.RecordCount(), 1L);
        // The two NULL columns behave differently: ItemStyle reads as empty text while ItemSize
        // throws, so a caller of ItemSize must be prepared for a row without a measure.
        QCOMPARE(sl.ItemStyle(), QString());
        QVERIFY_THROWS_EXCEPTION(std::exception, sl.ItemSize());
        sl.MoveNext();
        QVERIFY(sl.dbEOF());
    }

    // UpdateList writes the staged values onto the class recordset's row where it still holds
    // what the recordset read: another program's change meanwhile to a staged field fails the
    // write (nothing written), one to another field is kept.
    void updateListKeepsChangesMadeMeanwhile_data() {
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("fails");
        QTest::addColumn<QString>("stored");  // Store, ItemManufacturer, ItemSize
        QTest::newRow("another field") << "UPDATE ShopList SET ItemSize = 'jar'" << false << "Depot|Acme|jar";
        // Only Store clashes, yet ItemManufacturer also stays at Any: the staged fields are
        // written together or not at all.
        QTest::newRow("a staged field") << "UPDATE ShopList SET Store = 'Corner'" << true << "Corner|Any|can";
        // Store no longer holds the Any that was read, but it already holds the staged Depot. That
        // is no conflict, so Acme is still written.
        QTest::newRow("a staged field, same value") << "UPDATE ShopList SET Store = 'Depot'" << false
                                                    << "Depot|Acme|can";
        // With no row left to write to, the update fails as a change made elsewhere. The expected
        // text is empty because the query at the end finds nothing.
        QTest::newRow("row deleted") << "DELETE FROM ShopList" << true << "";
    }
    void updateListKeepsChangesMadeMeanwhile() {
        QFETCH(QString, change);
        QFETCH(bool, fails);
        QFETCH(QString, stored);
        TestEnv env;
        env.exec("INSERT INTO ShopList (Name, ItemName, ItemQuantity, ItemSize, Store, ItemManufacturer, IsCurrent) "
                 "VALUES ('A', 'Beans', '1', 'can', 'Any', 'Any', 1)");
        clsShopList sl;
        // Must run before the other program's change, since the values read here are the ones
        // UpdateList compares with the stored row.
        sl.OpenDB(QStringLiteral("SELECT * FROM Shoplist WHERE [IsCurrent] = 1"), 1, 1);
        {
            OtherProgram other(env.dbPath());
            QVERIFY(other.exec(change.toUtf8().constData()));
        }
        sl.setStore(QStringLiteral("Depot"));
        sl.setItemManufacturer(QStringLiteral("Acme"));
        bool failed = false;
        try {
            sl.UpdateList();
        } catch (const VbError& e) {
            // A VbError with any other number leaves failed false, so a wrong kind of error does
            // not pass as the expected conflict.
            failed = e.number() == LoadedRecord::ChangedElsewhere;
        }
        QCOMPARE(failed, fails);
        // Joining with || gives NULL as soon as one column is NULL, which is why the inserted row
        // fills all three.
        QCOMPARE(env.cn().Scalar("SELECT Store || '|' || ItemManufacturer || '|' || ItemSize FROM ShopList").toString(),
                 stored);
    }

    void listMaintenance() {
        TestEnv env;
        QVERIFY(addItem("Chili night", "Beans", "2", "can", "Chili, Chili Verde"));
        QVERIFY(addItem("Other", "Corn", "1", "can"));
        SettingsStore::setValue("Settings", "CURRENT_SHOP_LIST", "Other");

        clsShopList sl;
        // The old name is given in lower case while the rows hold "Chili", so the replacement also
        // has to ignore letter case.
        sl.AdjustRecipeName(QStringLiteral("chili"), QStringLiteral("Texas Chili"));
        auto all = rows(env);
        QCOMPARE(all[0].source, QStringLiteral("Texas Chili, Chili Verde"));  // whole entries only
        // COLLATE BINARY makes the count depend on the exact spelling. Both rows count because
        // addItem gives every item the style Chili.
        QCOMPARE(env.cn().Scalar("SELECT COUNT(*) FROM ShopList WHERE ItemStyle = 'Texas Chili' COLLATE BINARY").toInt(), 2);

        // Renaming to a name already in use is accepted and joins the lists: Beans moves in beside
        // Corn, which makes two rows.
        QVERIFY(sl.RenameList(QStringLiteral("Chili night"), QStringLiteral("Other")));
        QCOMPARE(env.cn().Scalar("SELECT COUNT(*) FROM ShopList WHERE Name = 'Other'").toInt(), 2);

        sl.setName(QStringLiteral("OTHER"));  // the setting names it in another letter case: it goes too
        // Written again so that the check after the deletion does not depend on what the rename
        // did to the setting.
        SettingsStore::setValue("Settings", "CURRENT_SHOP_LIST", "Other");
        QVERIFY(sl.DeleteList());
        QCOMPARE(rows(env).size(), 0);
        // The "?" stands in for a missing setting, so this requires the setting to be present and
        // empty.
        QCOMPARE(SettingsStore::value("Settings", "CURRENT_SHOP_LIST").value_or(QString("?")), QString());

        QVERIFY(addItem("Other", "Corn", "1", "can"));
        sl.setName(QStringLiteral("Other"));
        QVERIFY(sl.DeleteList());
        QCOMPARE(SettingsStore::value("Settings", "CURRENT_SHOP_LIST").value_or(QString("?")), QString());
        QVERIFY(env.boxes().isEmpty());
    }

    // At start-up the current list of the settings is one the database holds: a program killed
    // between a list's rename or deletion and the settings write left the old name there, and
    // the list the database marks current takes its place. A name the database holds stays.
    void currentListAtStartup_data() {
        QTest::addColumn<QString>("setting");
        QTest::addColumn<QString>("currentInDatabase");  // "": no list is marked current
        QTest::addColumn<QString>("expected");
        // Weekly has no rows in the table this test builds, so the setting names a list that is
        // gone and Weekly Shop replaces it.
        QTest::newRow("renamed, killed before the settings") << "Weekly" << "Weekly Shop" << "Weekly Shop";
        QTest::newRow("deleted, another list current") << "Party" << "Weekly Shop" << "Weekly Shop";
        QTest::newRow("deleted, none current") << "Party" << "" << "";
        QTest::newRow("a list that is there, not current") << "Other" << "Weekly Shop" << "Other";
        // The name is found despite its letter case, and the setting keeps its own spelling
        // instead of taking over that of the rows.
        QTest::newRow("a list that is there, other letter case") << "OTHER" << "Weekly Shop" << "OTHER";
        // An empty setting means that no list is chosen. It is left alone even though the database
        // has a current list.
        QTest::newRow("no list chosen") << "" << "Weekly Shop" << "";
    }
    void currentListAtStartup() {
        QFETCH(QString, setting);
        QFETCH(QString, currentInDatabase);
        QFETCH(QString, expected);
        TestEnv env;
        // Other is present in every case but never current. If the mending fell back to just any
        // list, the case without a current one would show Other instead of an empty setting.
        env.exec("INSERT INTO ShopList (Name, ItemName, ItemQuantity, IsCurrent) VALUES ('Other', 'Corn', '1', 0)");
        if (!currentInDatabase.isEmpty())
            env.cn().Execute(ado::Write::Import, "INSERT INTO ShopList (Name, ItemName, ItemQuantity, IsCurrent) VALUES (?, 'Milk', '1', 1)",
                             {currentInDatabase});
        // Setting and rows both have to be in place before the call, which weighs one against the
        // other.
        SettingsStore::setValue("Settings", "CURRENT_SHOP_LIST", setting);
        clsShopList::MendCurrentListSetting();
        QCOMPARE(SettingsStore::value("Settings", "CURRENT_SHOP_LIST").value_or(QString("?")), expected);
        QVERIFY(env.boxes().isEmpty());
    }

    // What became of a list a window read (Weekly: Milk, Eggs) by what is stored now: it is
    // deleted only when no row of its name is left, not when only the rows read are gone.
    void listFate_data() {
        QTest::addColumn<QString>("sql");  // the change made since the rows were read
        QTest::addColumn<int>("fate");
        QTest::addColumn<QString>("movedTo");
        using Fate = clsShopList::Fate;
        QTest::newRow("unchanged") << "" << int(Fate::Kept) << "";
        QTest::newRow("one row read deleted") << "DELETE FROM ShopList WHERE ItemName = 'Milk'" << int(Fate::Kept) << "";
        // The new rows are named "weekly" in lower case and still count as the list Weekly, so it
        // is kept.
        QTest::newRow("saved anew: rows read gone, the name holds others")
            << "DELETE FROM ShopList; INSERT INTO ShopList (Name, ItemName, ItemQuantity) VALUES ('weekly', 'Rice', '2')"
            << int(Fate::Kept) << "";
        QTest::newRow("renamed") << "UPDATE ShopList SET Name = 'Party'" << int(Fate::Moved) << "Party";
        // The rows that were read decide before the name does: they now belong to Party, so the
        // list has moved even though a Weekly exists again.
        QTest::newRow("renamed, a new list of the old name")
            << "UPDATE ShopList SET Name = 'Party'; INSERT INTO ShopList (Name, ItemName, ItemQuantity) VALUES "
               "('Weekly', 'Rice', '2')"
            << int(Fate::Moved) << "Party";
        QTest::newRow("deleted") << "DELETE FROM ShopList" << int(Fate::Deleted) << "";
        // Party's row is not one of those read, so it must not be taken for a renamed Weekly.
        QTest::newRow("deleted, another list left") << "DELETE FROM ShopList; INSERT INTO ShopList (Name, ItemName, "
                                                       "ItemQuantity) VALUES ('Party', 'Rice', '2')"
                                                    << int(Fate::Deleted) << "";
    }
    void listFate() {
        QFETCH(QString, sql);
        QFETCH(int, fate);
        QFETCH(QString, movedTo);
        TestEnv env;
        QList<qint64> ids;
        for (const char* item : {"Milk", "Eggs"}) {
            env.cn().Execute(ado::Write::Import, "INSERT INTO ShopList (Name, ItemName, ItemQuantity) VALUES ('Weekly', ?, '1')", {item});
            // Has to be read straight after its own insert, as the next one replaces the value.
            ids << env.cn().LastInsertId();
        }
        // The statements run one at a time, so none of them may contain "; " inside a text. An
        // empty sql gives no parts and changes nothing.
        for (const QString& statement : sql.split("; ", Qt::SkipEmptyParts)) env.exec(statement);
        QString moved;
        // moved starts empty and is expected to be filled only when the fate is Moved.
        QCOMPARE(int(clsShopList::ListFate("Weekly", ids, &moved)), fate);
        QCOMPARE(moved, movedTo);
    }

    // The list's marks stand on every row. The editor read Weekly (Milk, Eggs) dated 2026-12-20,
    // recurring "Friday"; meanwhile another program changes them. A save writes only the marks the
    // user changed, over what it read; one changed in both places to other values is asked about.
    void listMarksKeepChangesMadeElsewhere_data() {
        QTest::addColumn<QString>("sql");      // the change elsewhere
        QTest::addColumn<QString>("dates");    // the editor's marks at the save
        QTest::addColumn<QString>("recurring");
        QTest::addColumn<int>("answer");       // 0: no question expected
        QTest::addColumn<QString>("stored");   // "dates/recurring" of every row afterwards
        QTest::newRow("date changed here only") << "" << "2026-12-31" << "Friday" << 0 << "2026-12-31/Friday";
        // The editor still shows the date it read, 2026-12-20, so the date was not changed here.
        // The 24th from elsewhere stands and only Monday is written.
        QTest::newRow("date elsewhere, recurring here")
            << "UPDATE ShopList SET Dates = '2026-12-24'" << "2026-12-20" << "Monday" << 0 << "2026-12-24/Monday";
        // Read as the 20th, stored as the 24th, wanted as the 31st: a true conflict. No cancels
        // the save and leaves the 24th.
        QTest::newRow("date in both places, No")
            << "UPDATE ShopList SET Dates = '2026-12-24'" << "2026-12-31" << "Friday" << int(vbNo) << "2026-12-24/Friday";
        QTest::newRow("date in both places, Yes")
            << "UPDATE ShopList SET Dates = '2026-12-24'" << "2026-12-31" << "Friday" << int(vbYes) << "2026-12-31/Friday";
        // Rice is missing from the marks the editor read, yet it receives the new date, because
        // the marks belong to the list and not to single rows.
        QTest::newRow("a row added elsewhere takes the list's new date")
            << "INSERT INTO ShopList (Name, ItemName, ItemQuantity, Dates, Recurring) VALUES ('Weekly', 'Rice', '1', "
               "'2026-12-20', 'Friday')"
            << "2026-12-31" << "Friday" << 0 << "2026-12-31/Friday";
    }
    void listMarksKeepChangesMadeElsewhere() {
        QFETCH(QString, sql);
        QFETCH(QString, dates);
        QFETCH(QString, recurring);
        QFETCH(int, answer);
        QFETCH(QString, stored);
        TestEnv env;
        QHash<qint64, QVariantMap> marks;
        for (const char* item : {"Milk", "Eggs"}) {
            env.cn().Execute(ado::Write::Import, "INSERT INTO ShopList (Name, ItemName, ItemQuantity, Dates, Recurring) VALUES ('Weekly', ?, "
                             "'1', '2026-12-20', 'Friday')",
                             {item});
            // What the editor read, by row ID. The values have to repeat those of the insert
            // above, or the rows would not match what was read.
            marks.insert(env.cn().LastInsertId(), {{"Dates", "2026-12-20"}, {"Recurring", "Friday"}});
        }
        if (!sql.isEmpty()) {
            OtherProgram other(env.dbPath());
            QVERIFY(other.exec(qPrintable(sql)));
        }
        // Queued before the save because the question comes up during the call. With 0 nothing is
        // queued and no box is expected.
        if (answer) env.answer({answer});
        const auto result =
            clsShopList::SaveListChanges("Weekly", dates, recurring, "2026-12-20", "Friday", marks, {}, {}, nullptr);
        QCOMPARE(result, answer == vbNo ? LoadedRecord::Cancelled : LoadedRecord::Saved);
        QStringList titles;
        for (const auto& box : env.boxes()) titles << box.title;
        // One question covers the list, although both of its rows carry the conflicting date.
        QCOMPARE(titles, answer ? QStringList{"List Changed"} : QStringList());
        // DISTINCT folds equal rows into one entry, so the text matches only if all rows agree;
        // differing rows would give several entries separated by commas.
        const QVariant distinct = env.cn().Scalar(
            "SELECT GROUP_CONCAT(DISTINCT Dates || '/' || Recurring) FROM ShopList WHERE Name = 'Weekly'");
        QCOMPARE(distinct.toString(), stored);
    }
};
PANTROVA_TEST(TestShopListMerge)
#include "tst_shoplist.moc"
