/*
 * Exercises clsCoupon against a database made by TestEnv: writing and reading coupons, tying them
 * to shopping lists, finding matches, deleting and purging. The setters stage values that AddNew()
 * writes, while OpenDB() makes the getters read from a row. A claim has two sides, OwnerList on
 * the coupon and Coupon with CouponID on the list row, and the tests compare both where a row is
 * involved. Answers to questions are queued before the call that asks them. FoundCouponID is a
 * global that passes a match between calls, so tests that set it put it back to 0.
 */
#include "core/clsRegistry.h"
#include "core/modGlobals.h"
#include "coupons/clsCoupon.h"
#include "tests/coupons/couponfixture.h"
#include "tests/support/elsewhere.h"
#include "tests/support/testenv.h"
#include "tests/support/testregistry.h"

#include <QTest>

using namespace couponfixture;

class TestCoupon : public QObject {
    Q_OBJECT
private slots:
    // Writes a coupon from staged values and reads it back through the same object. The apostrophe
    // in O'Neil has to survive both the lookup and the insert of the new manufacturer.
    void addNewCreatesManufacturerAndCategory() {
        TestEnv env;
        clsCoupon c;
        c.setManufacturer("O'Neil");
        c.setproduct("Oats");
        c.setSize("16 oz");
        c.setQuantity("2");
        c.setDiscount("Free");
        c.setDiscountDbl("0");
        c.setExpiration("Never");
        c.setCategory("Cereal");
        c.setStore(" ");
        c.setOwnerList("None");  // staged only: a new coupon is free
        QVERIFY(c.AddNew());
        QCOMPARE(count(env, "SELECT COUNT(*) FROM Manufacturer WHERE Name = 'O''Neil'"), 1LL);
        QCOMPARE(count(env, "SELECT COUNT(*) FROM ItemCategory WHERE Name = 'Cereal'"), 1LL);
        // From here the getters return the stored row and no longer the staged values, which is
        // how the staged owner "None" is shown not to have been written.
        c.OpenDB("SELECT * FROM Coupons", ado::adOpenKeyset, ado::adLockReadOnly);
        // QCOMPARE wants the same type on both sides, hence the L here and the LL on the counts.
        QCOMPARE(c.RecordCount(), 1L);
        QCOMPARE(c.Manufacturer(), QString("O'Neil"));
        QCOMPARE(c.product(), QString("Oats"));
        QCOMPARE(c.Size(), QString("16 oz"));
        QCOMPARE(c.Quantity(), QString("2"));
        QCOMPARE(c.Discount(), QString("Free"));
        QCOMPARE(c.DiscountDbl(), QString("0"));
        QCOMPARE(c.Expiration(), QString("Never"));
        QCOMPARE(c.Category(), QString("Cereal"));
        QCOMPARE(c.Store(), QString(" "));
        QCOMPARE(c.OwnerList(), QString());
        QVERIFY(!c.MarkForPurge());
        c.CloseDB();
        // A known manufacturer and category are not added again.
        QVERIFY(c.AddNew());
        QCOMPARE(count(env, "SELECT COUNT(*) FROM Manufacturer"), 1LL);
        QCOMPARE(count(env, "SELECT COUNT(*) FROM ItemCategory"), 1LL);
        // Coupons themselves are not checked for duplicates: the second AddNew(), with no setter
        // called in between, writes a second row.
        QCOMPARE(count(env, "SELECT COUNT(*) FROM Coupons"), 2LL);
        QVERIFY(env.boxes().isEmpty());
    }

    // The row has an ID and nothing else. A value staged earlier must not show through a NULL
    // column once a row is open.
    void nullColumnsReadEmpty() {
        TestEnv env;
        env.exec("INSERT INTO Coupons (ID) VALUES (12)");
        clsCoupon c;
        c.setManufacturer("staged");
        c.OpenDB("SELECT * FROM Coupons WHERE [ID] = 12", ado::adOpenKeyset, ado::adLockReadOnly);
        QCOMPARE(c.CouponDBID(), 12LL);
        // QString() compares equal to an empty string, so either one passes here.
        for (const QString& text : {c.Manufacturer(), c.product(), c.Size(), c.Discount(), c.DiscountDbl(),
                                    c.Expiration(), c.Quantity(), c.Category(), c.Store(), c.OwnerList(), c.Comments()})
            QCOMPARE(text, QString());
    }

    // The ID 40000 does not fit a signed 16-bit integer, which ends at 32767, so it would be
    // damaged by any step that narrowed it.
    void claimsAbove16Bits() {
        TestEnv env;
        Coupon big;
        big.id = 40000;
        coupon(env, big);
        clsCoupon c;
        // The last argument is the owner the caller saw when choosing the coupon; an empty one
        // means it was free.
        QVERIFY(c.MarkCouponList(40000, "Weekly", ""));
        QCOMPARE(env.cn().Scalar("SELECT OwnerList FROM Coupons WHERE ID = 40000").toString(), QString("Weekly"));
        QVERIFY(!c.MarkCouponList(40001, "Other", ""));  // no such coupon: nothing changes, nothing reported
        QVERIFY(c.ReleaseCouponList(40000, "Other"));  // held by another list: stays
        QCOMPARE(env.cn().Scalar("SELECT OwnerList FROM Coupons WHERE ID = 40000").toString(), QString("Weekly"));
        // A release takes effect only when the named list is the one holding the coupon. The call
        // above returned true as well, so its result does not tell whether anything was freed.
        QVERIFY(c.ReleaseCouponList(40000, "Weekly"));
        QCOMPARE(env.cn().Scalar("SELECT OwnerList FROM Coupons WHERE ID = 40000").toString(), QString());
        QVERIFY(env.boxes().isEmpty());
    }

    // An exact item on the current list is asked about first. After a No the wider search finds
    // the same row and asks again in the "similar" wording, so two refusals are needed to leave it
    // alone. A row that is not current goes straight to the second question.
    void checkForExistingList_data() {
        QTest::addColumn<bool>("current");
        QTest::addColumn<QList<int>>("answers");
        QTest::addColumn<QStringList>("questions");
        QTest::addColumn<QString>("claimedList");
        const QString exact = "Mom's Soup is already on Weekly, do you want to use this coupon?";
        const QString similar = "A product similar to Mom's Soup is already on Weekly, do you want to use this coupon?";
        QTest::newRow("current, Yes") << true << QList<int>{vbYes} << QStringList{exact} << "Weekly";
        QTest::newRow("current, No, then Yes") << true << QList<int>{vbNo, vbYes} << QStringList{exact, similar}
                                               << "Weekly";
        QTest::newRow("current, No twice") << true << QList<int>{vbNo, vbNo} << QStringList{exact, similar} << "";
        QTest::newRow("not current, Yes") << false << QList<int>{vbYes} << QStringList{similar} << "Weekly";
    }
    // The claim has two stages: CheckForExistingList() only remembers the row the user agreed to,
    // and AddNew() makes the claim once the coupon has an ID.
    void checkForExistingList() {
        QFETCH(bool, current);
        QFETCH(QList<int>, answers);
        QFETCH(QStringList, questions);
        QFETCH(QString, claimedList);
        TestEnv env;
        // The row that is not current holds "Mom's Soup Mix", which contains the product without
        // being equal to it.
        env.cn().Execute(ado::Write::Import, "INSERT INTO ShopList (Name, ItemName, IsCurrent) VALUES ('Weekly', ?, ?)",
                         {current ? QString("Mom's Soup") : QString("Mom's Soup Mix"), current ? 1 : 0});
        // Read at once, because the next insert on this connection changes the last ID.
        const qint64 row = env.cn().LastInsertId();
        env.exec("INSERT INTO Coupons (ID) VALUES (40000)");  // an unrelated coupon
        env.answer(answers);
        clsCoupon c;
        c.CheckForExistingList("Mom's Soup");
        QStringList asked;
        for (const MessageBoxRecord& box : env.boxes()) {
            QCOMPARE(box.title, QString("Use Coupon?"));
            QCOMPARE(box.style, int(vbYesNo + vbQuestion));
            asked << box.text;
        }
        QCOMPARE(asked, questions);
        // Nothing is claimed before the coupon is written, and the unrelated coupon never.
        QCOMPARE(count(env, "SELECT Coupon FROM ShopList"), 0LL);
        c.setManufacturer("Acme");
        c.setproduct("Mom's Soup");
        c.setCategory("Soups");
        QVERIFY(c.AddNew());
        const qint64 id = env.cn().Scalar("SELECT MAX(ID) FROM Coupons").toLongLong();
        // The database numbers the new row one above the highest ID, so the coupon with 40000
        // makes this one 40001.
        QCOMPARE(id, 40001LL);
        QCOMPARE(env.cn().Scalar("SELECT OwnerList FROM Coupons WHERE ID = ?", {id}).toString(), claimedList);
        // Both sides of the claim have to agree: the owner on the coupon, and the flag and ID on
        // the list row. After a refusal all three stay empty or 0.
        QCOMPARE(count(env, "SELECT Coupon FROM ShopList WHERE ID = ?", {row}), claimedList.isEmpty() ? 0LL : 1LL);
        QCOMPARE(count(env, "SELECT CouponID FROM ShopList WHERE ID = ?", {row}), claimedList.isEmpty() ? 0LL : id);
        // A NULL comes back as an invalid QVariant, so this shows that the owner was not even set
        // to an empty text.
        QCOMPARE(env.cn().Scalar("SELECT OwnerList FROM Coupons WHERE ID = 40000").isValid(), false);
    }

    // The row the user said Yes to changes in another window or program before the coupon is
    // saved: a row deleted, moved to another list or given another coupon is left as it is, and
    // the new coupon is claimed by no list.
    void claimedRowChangedMeanwhile_data() {
        QTest::addColumn<elsewhere::By>("by");
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("owner");       // the new coupon's
        QTest::addColumn<qint64>("rowCoupon");    // the row's CouponID afterwards, -1 when gone
        // Each change is made once from another window and once from another program, and
        // rowName() keeps the two data rows apart.
        for (auto by : {elsewhere::By::Window, elsewhere::By::Program}) {
            // The control case: with no change the claim goes through. The literals are LL because
            // a data value must have exactly the type of its column, here qint64.
            QTest::newRow(elsewhere::rowName("unchanged", by)) << by << QString() << "Weekly" << 40001LL;
            QTest::newRow(elsewhere::rowName("row deleted", by))
                << by << "DELETE FROM ShopList WHERE ItemName = 'Mom''s Soup'" << "" << -1LL;
            QTest::newRow(elsewhere::rowName("row on another list", by))
                << by << "UPDATE ShopList SET Name = 'Party' WHERE ItemName = 'Mom''s Soup'" << "" << 0LL;
            // The row already points to coupon 40000 by the time of the save, and the new coupon
            // must not replace it.
            QTest::newRow(elsewhere::rowName("row given another coupon", by))
                << by << "UPDATE ShopList SET Coupon = 1, CouponID = 40000 WHERE ItemName = 'Mom''s Soup'" << ""
                << 40000LL;
        }
    }
    void claimedRowChangedMeanwhile() {
        QFETCH(elsewhere::By, by);
        QFETCH(QString, change);
        QFETCH(QString, owner);
        QFETCH(qint64, rowCoupon);
        TestEnv env;
        env.exec("INSERT INTO ShopList (Name, ItemName, IsCurrent) VALUES ('Weekly', 'Mom''s Soup', 1)");
        // Already held by Weekly, so the last check can show that a failed claim does not disturb
        // another coupon of the same list. It also fixes the new coupon's ID at 40001.
        env.exec("INSERT INTO Coupons (ID, OwnerList) VALUES (40000, 'Weekly')");
        env.answer({vbYes});
        clsCoupon c;
        c.CheckForExistingList("Mom's Soup");
        // After the Yes the list is only pending; nothing is written until AddNew().
        QCOMPARE(c.PendingClaimList(), QString("Weekly"));
        // The change has to fall between the answer and AddNew(), since that is the gap in which
        // the remembered row can go stale.
        if (!change.isEmpty()) elsewhere::change(env, by, change);
        c.setManufacturer("Acme");
        c.setproduct("Mom's Soup");
        c.setCategory("Soups");
        // The coupon is saved and success is returned even when the claim is dropped.
        QVERIFY(c.AddNew());
        QCOMPARE(env.cn().Scalar("SELECT ifnull(OwnerList, '') FROM Coupons WHERE ID = 40001").toString(), owner);
        // ifnull turns an unset CouponID into 0, so an invalid result can only mean that the row
        // is gone, which is then compared as -1.
        const QVariant held = env.cn().Scalar("SELECT ifnull(CouponID, 0) FROM ShopList");
        QCOMPARE(held.isValid() ? held.toLongLong() : -1LL, rowCoupon);
        QCOMPARE(env.cn().Scalar("SELECT OwnerList FROM Coupons WHERE ID = 40000").toString(), QString("Weekly"));
    }

    // The row whose item is the product itself (any letter case) is the one asked about and
    // marked; a row that merely contains the product only when no such row exists.
    void checkForExistingListPrefersTheProduct_data() {
        QTest::addColumn<QStringList>("rows");  // list|item|current, in ID order
        QTest::addColumn<QList<int>>("answers");
        QTest::addColumn<QStringList>("questions");
        QTest::addColumn<QString>("marked");  // list|item of the marked row, "" for none
        // The "already on" wording is used for the current row only. An equal item on a row that
        // is not current is asked about in the "similar" wording, as the first cases expect.
        const QString exactOn = "butter is already on %1, do you want to use this coupon?";
        const QString similarOn = "A product similar to butter is already on %1, do you want to use this coupon?";
        // Both rows are on one list, so the question reads the same whichever row was chosen; only
        // the marked row shows that "butter" won over the longer item with the lower ID.
        QTest::newRow("similar row first, same list")
            << QStringList{"Christmas week|Butter salt and pepper to taste|0", "Christmas week|butter|0"}
            << QList<int>{vbYes} << QStringList{similarOn.arg("Christmas week")} << "Christmas week|butter";
        QTest::newRow("similar row on another list first")
            << QStringList{"Baking|Peanut butter|0", "Christmas week|Butter|0"} << QList<int>{vbYes}
            << QStringList{similarOn.arg("Christmas week")} << "Christmas week|Butter";
        QTest::newRow("letter case aside")
            << QStringList{"Baking|Butter salt|0", "Christmas week|BUTTER|0"} << QList<int>{vbYes}
            << QStringList{similarOn.arg("Christmas week")} << "Christmas week|BUTTER";
        // Being current gives a merely similar row no preference: "Peanut butter" has the lower ID
        // and is taken, although "Butter salt" is the current one.
        QTest::newRow("only similar rows: the first")
            << QStringList{"Baking|Peanut butter|0", "Christmas week|Butter salt|1"} << QList<int>{vbYes}
            << QStringList{similarOn.arg("Baking")} << "Baking|Peanut butter";
        QTest::newRow("current row declined, asked again before similar rows")
            << QStringList{"Baking|Peanut butter|0", "Weekly|butter|1"} << QList<int>{vbNo, vbYes}
            << QStringList{exactOn.arg("Weekly"), similarOn.arg("Weekly")} << "Weekly|butter";
        // A No to the equal item ends the matter; the search does not go on to offer "Peanut
        // butter".
        QTest::newRow("exact row declined: nothing marked")
            << QStringList{"Baking|Peanut butter|0", "Christmas week|butter|0"} << QList<int>{vbNo}
            << QStringList{similarOn.arg("Christmas week")} << "";
    }
    void checkForExistingListPrefersTheProduct() {
        QFETCH(QStringList, rows);
        QFETCH(QList<int>, answers);
        QFETCH(QStringList, questions);
        QFETCH(QString, marked);
        TestEnv env;
        // Inserting in the given order makes the IDs ascend, and the cases about the first row
        // depend on that.
        for (const QString& row : rows) {
            const QStringList f = row.split('|');
            env.cn().Execute(ado::Write::Import, "INSERT INTO ShopList (Name, ItemName, IsCurrent) VALUES (?, ?, ?)", {f[0], f[1], f[2].toInt()});
        }
        env.answer(answers);
        clsCoupon c;
        c.CheckForExistingList("butter");
        QStringList asked;
        for (const MessageBoxRecord& box : env.boxes()) asked << box.text;
        QCOMPARE(asked, questions);
        c.setManufacturer("Dairy Farm");
        c.setproduct("butter");
        c.setCategory("Dairy");
        // The mark on the list row appears only now, so the rows are read after this call.
        QVERIFY(c.AddNew());
        ado::Recordset rs;
        // Collects each marked row, so marking a second one by mistake would fail as well.
        rs.Open("SELECT Name, ItemName FROM ShopList WHERE Coupon = 1", env.cn(), ado::adOpenForwardOnly,
                ado::adLockReadOnly);
        QStringList got;
        for (; !rs.isEOF(); rs.MoveNext()) got << rs.TextOrEmpty("Name") + '|' + rs.TextOrEmpty("ItemName");
        QCOMPARE(got, marked.isEmpty() ? QStringList{} : QStringList{marked});
        const QString owner = env.cn().Scalar("SELECT OwnerList FROM Coupons WHERE Product = 'butter'").toString();
        // The owner has to be the list part of the marked row, the text before the bar. With no
        // marked row both sides are empty.
        QCOMPARE(owner, marked.section('|', 0, 0));
    }

    // The coupon the user chose for a list (seen free, or held by Weekly) given elsewhere to
    // another list before the mark: "Coupon Changed" asks first, with no write lock held; Yes
    // takes it, No leaves it where it went. Held as seen, freed, or the list's own already: no
    // question. Deleted meanwhile: nothing held.
    void markCouponListAsksAboutClaimsMadeMeanwhile_data() {
        QTest::addColumn<elsewhere::By>("by");
        // The seen owner is also the stored owner at the start, so any difference at the time of
        // the mark comes from the change made in between.
        QTest::addColumn<QString>("seen");       // the owner when the user chose it
        QTest::addColumn<QString>("meanwhile");  // SQL run elsewhere before the mark; "" for none
        QTest::addColumn<QList<int>>("answers");  // to "Coupon Changed"
        QTest::addColumn<QStringList>("asked");   // the lists named by the questions
        QTest::addColumn<bool>("held");
        QTest::addColumn<QString>("owner");  // afterwards; "-" when the coupon is gone
        const QString party = "UPDATE Coupons SET OwnerList = 'Party' WHERE ID = 40000";
        for (elsewhere::By by : {elsewhere::By::Window, elsewhere::By::Program}) {
            // A lambda with a deduced return type would copy the reference that newRow() returns,
            // so it hands back the address and each row dereferences it.
            auto row = [&](const char* name) { return &QTest::newRow(elsewhere::rowName(name, by).constData()); };
            *row("free, unchanged") << by << "" << "" << QList<int>{} << QStringList{} << true << "Current";
            *row("free, taken by Party, Yes") << by << "" << party << QList<int>{vbYes} << QStringList{"Party"} << true
                                              << "Current";
            *row("free, taken by Party, No") << by << "" << party << QList<int>{vbNo} << QStringList{"Party"} << false
                                             << "Party";
            *row("Weekly's, unchanged") << by << "Weekly" << "" << QList<int>{} << QStringList{} << true << "Current";
            *row("Weekly's, taken by Party, No") << by << "Weekly" << party << QList<int>{vbNo} << QStringList{"Party"}
                                                 << false << "Party";
            *row("Weekly's, freed") << by << "Weekly" << "UPDATE Coupons SET OwnerList = '' WHERE ID = 40000"
                                    << QList<int>{} << QStringList{} << true << "Current";
            *row("free, given to current") << by << "" << "UPDATE Coupons SET OwnerList = 'CURRENT' WHERE ID = 40000"
                                           << QList<int>{} << QStringList{} << true << "Current";
            *row("free, deleted") << by << "" << "DELETE FROM Coupons WHERE ID = 40000" << QList<int>{}
                                  << QStringList{} << false << "-";
        }
    }
    // Stores the coupon as the user saw it, changes it elsewhere, and then marks it for Current
    // with the old owner as the third argument. The mark compares that owner with the stored one
    // to decide whether to ask.
    void markCouponListAsksAboutClaimsMadeMeanwhile() {
        QFETCH(elsewhere::By, by);
        QFETCH(QString, seen);
        QFETCH(QString, meanwhile);
        QFETCH(QList<int>, answers);
        QFETCH(QStringList, asked);
        QFETCH(bool, held);
        QFETCH(QString, owner);
        TestEnv env;
        env.cn().Execute(ado::Write::Import, "INSERT INTO Coupons (ID, Manufacturer, Product, Size, OwnerList) "
                         "VALUES (40000, 'Acme', 'Soup', '10 oz', ?)", {seen});
        if (!meanwhile.isEmpty()) elsewhere::change(env, by, meanwhile);
        env.answer(answers);
        // True means that Current holds the coupon afterwards. In the case where it was already
        // given to CURRENT, letter case is ignored, no question appears, and the owner ends up
        // spelled Current.
        QCOMPARE(clsCoupon().MarkCouponList(40000, "Current", seen), held);
        QStringList lists;
        for (const MessageBoxRecord& box : env.boxes()) {
            QCOMPARE(box.title, QString("Coupon Changed"));
            QCOMPARE(box.style, int(vbYesNo + vbQuestion));
            // Cuts the list name out of the question: first everything before " in another", then
            // what follows "the list ", which leaves Party. The full text is then rebuilt around
            // that name and compared.
            lists << box.text.section(" in another", 0, 0).section("the list ", 1);
            QCOMPARE(box.text, "The coupon Acme's Soup was given to the list " + lists.last() +
                                   " in another window or program while this window was open. Do you want to give it "
                                   "to Current?");
        }
        QCOMPARE(lists, asked);
        // ifnull makes a free coupon read as an empty text, so an invalid result is left to mean a
        // deleted coupon, shown as "-".
        const QVariant now = env.cn().Scalar("SELECT ifnull(OwnerList, '') FROM Coupons WHERE ID = 40000");
        QCOMPARE(now.isValid() ? now.toString() : QString("-"), owner);
    }

    // Given to yet another list while "Coupon Changed" waits: the mark finds it under its write
    // lock, writes nothing over it, and asks again about that list.
    void markCouponListAsksAgainWhenTakenWhileAsked() {
        TestEnv env;
        env.exec("INSERT INTO Coupons (ID, Manufacturer, Product, OwnerList) VALUES (40000, 'Any', 'Bread', 'Party')");
        // A second connection to the same database file, standing in for another running program.
        OtherProgram other(env.dbPath());
        QStringList asked;
        // A responder is used instead of queued answers because it has to write to the database
        // while the question is open. That write can only succeed if the mark holds no write lock
        // while it waits.
        MessageBoxService::setResponder([&](const MessageBoxRecord& box) {
            asked << box.text.section(" in another", 0, 0).section("the list ", 1);
            if (asked.size() == 1) other.exec("UPDATE Coupons SET OwnerList = 'Other' WHERE ID = 40000");
            // The name was added just above, so the size is 1 at the first question. That one gets
            // Yes and the second gets No; the Yes was given for Party and does not carry over to
            // Other.
            return int(asked.size() == 1 ? vbYes : vbNo);
        });
        QVERIFY(!clsCoupon().MarkCouponList(40000, "Current", ""));
        // The responder refers to local variables of this test, so it must not outlive them.
        MessageBoxService::clearResponder();
        QCOMPARE(asked, (QStringList{"Party", "Other"}));
        QCOMPARE(env.cn().Scalar("SELECT OwnerList FROM Coupons WHERE ID = 40000").toString(), QString("Other"));
    }

    // The result grades the match: 1 for manufacturer, product and size, 3 for product and size, 4
    // for the product with or without its manufacturer, and 5 for none. When several coupons match
    // equally, the first is found. Case and trailing blanks count, so "soup" and "Soup " do not
    // match "Soup".
    void exists_data() {
        QTest::addColumn<QList<QStringList>>("coupons");  // manufacturer, product, size ("NULL": none)
        QTest::addColumn<QStringList>("call");
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("foundIndex");  // which coupon's ID is found; -1: FoundCouponID unchanged
        const QList<QStringList> ab = {{"Acme", "Soup", "10 oz"}, {"Acme", "Soup", "20 oz"}};
        QTest::newRow("exact") << ab << QStringList{"Acme", "Soup", "20 oz"} << 1 << 1;
        QTest::newRow("manufacturer and product") << ab << QStringList{"Acme", "Soup", "15 oz"} << 4 << 0;
        QTest::newRow("product and size") << QList<QStringList>{{"Best", "Soup", "10 oz"}}
                                          << QStringList{"Acme", "Soup", "10 oz"} << 3 << 0;
        QTest::newRow("product only") << QList<QStringList>{{"Best", "Soup", "20 oz"}}
                                      << QStringList{"Acme", "Soup", "10 oz"} << 4 << 0;
        QTest::newRow("letter case counts") << ab << QStringList{"Acme", "soup", "10 oz"} << 5 << -1;
        QTest::newRow("blanks count") << ab << QStringList{"Acme", "Soup ", "10 oz"} << 5 << -1;
        QTest::newRow("size case counts") << ab << QStringList{"Acme", "Soup", "10 OZ"} << 4 << 0;
        // A NULL size is not equal to the empty size asked for, so the comparisons that include
        // the size fail and the match drops to 4.
        QTest::newRow("no size: not the first scan") << QList<QStringList>{{"Acme", "Soup", "NULL"}}
                                                     << QStringList{"Acme", "Soup", ""} << 4 << 0;
        QTest::newRow("no size: not the third scan") << QList<QStringList>{{"Best", "Soup", "NULL"}}
                                                     << QStringList{"Acme", "Soup", ""} << 4 << 0;
        QTest::newRow("empty table") << QList<QStringList>{} << QStringList{"Acme", "Soup", "10 oz"} << 5 << -1;
    }
    void exists() {
        QFETCH(QList<QStringList>, coupons);
        QFETCH(QStringList, call);
        QFETCH(int, code);
        QFETCH(int, foundIndex);
        TestEnv env;
        QList<qint64> ids;
        for (const QStringList& row : coupons) {
            // The text NULL becomes an invalid QVariant, which is stored as a database NULL.
            Coupon c{row[0], row[1], row[2] == "NULL" ? QVariant() : QVariant(row[2])};
            ids << coupon(env, c);
        }
        // 77 is not the ID of a coupon here, so finding it unchanged proves that a failed search
        // does not touch the global.
        modGlobals::FoundCouponID = 77;
        clsCoupon c;
        QCOMPARE(c.Exists(call[0], call[1], call[2]), code);
        QCOMPARE(modGlobals::FoundCouponID, foundIndex < 0 ? 77LL : ids[foundIndex]);
        QVERIFY(env.boxes().isEmpty());
        modGlobals::FoundCouponID = 0;
    }

    void existingCouponQuestion_data() {
        QTest::addColumn<int>("answer");
        QTest::addColumn<qint64>("foundAfter");
        QTest::newRow("Yes") << int(vbYes) << 40000LL;
        QTest::newRow("No") << int(vbNo) << 0LL;
    }
    // The question is about the coupon whose ID is in FoundCouponID. Yes leaves that ID in place
    // for the caller, and No clears it to 0, so the caller can read the decision from the global
    // alone.
    void existingCouponQuestion() {
        QFETCH(int, answer);
        QFETCH(qint64, foundAfter);
        TestEnv env;
        // The blanks around the manufacturer are stored but must not appear in the question.
        Coupon c{" Acme ", "Tomato Soup", "10 oz"};
        c.id = 40000;
        coupon(env, c);
        modGlobals::FoundCouponID = 40000;
        env.answer({answer});
        clsCoupon coupons;
        coupons.GetExistingCouponResponse();
        QCOMPARE(env.boxes().size(), 1);
        const MessageBoxRecord box = env.boxes().first();
        QCOMPARE(box.title, QString("Coupon Alert"));
        QCOMPARE(box.style, int(vbYesNo + vbQuestion));
        // The bullet is written as its three UTF-8 bytes and the texts are compared as UTF-8, so
        // the check does not depend on the encoding the source is read in.
        const QByteArray expected =
            "A coupon was found for that item but it is not an exact match. You you like to use the found Coupon? "
            "\r\n\r\n       \xE2\x80\xA2 Product: Tomato Soup\r\n       \xE2\x80\xA2 Manufacturer: Acme\r\n"
            "       \xE2\x80\xA2 Size: 10 oz\r\n\r\n             Would you like to use this Coupon?";
        QCOMPARE(box.text.toUtf8(), expected);
        QCOMPARE(modGlobals::MsgResult, answer);
        QCOMPARE(modGlobals::FoundCouponID, foundAfter);
        modGlobals::FoundCouponID = 0;
    }

    // FoundCouponID names a coupon that does not exist. An error is reported in place of the
    // question, and both globals keep their values, so a caller must not take the old MsgResult
    // for an answer.
    void existingCouponGone() {
        TestEnv env;
        modGlobals::FoundCouponID = 5;
        modGlobals::MsgResult = 1;
        clsCoupon c;
        c.GetExistingCouponResponse();
        QCOMPARE(env.boxes().size(), 1);
        QCOMPARE(env.boxes().first().title, QString("Error"));
        // Only the end of the text is compared, the part that names the method; the error
        // description before it is left open.
        QVERIFY(env.boxes().first().text.endsWith("(Occurred in Coupon.GetExistingCouponResponse)"));
        QCOMPARE(modGlobals::FoundCouponID, 5LL);
        QCOMPARE(modGlobals::MsgResult, 1);
        modGlobals::FoundCouponID = 0;
    }

    // The result reads count%%products%%sum. Each word of a coupon's product found in the
    // ingredient counts once, so "tomato soup with rice" lists Tomato Soup twice and Rice once: 3
    // matches worth 0.50 + 0.50 + 1.00 = 2. Letter case does not matter.
    void ingredientCheck_data() {
        QTest::addColumn<QList<QStringList>>("coupons");  // product, value
        QTest::addColumn<QString>("ingredient");
        QTest::addColumn<QString>("result");
        const QList<QStringList> soupRice = {{"Tomato Soup", "0.50"}, {"Rice", "1.00"}};
        QTest::newRow("empty table") << QList<QStringList>{} << "rice" << "0%%%%0";
        QTest::newRow("comma alone") << soupRice << "," << "0%%%%0";
        QTest::newRow("two words of one coupon") << soupRice << "tomato soup with rice"
                                                 << "3%%Tomato Soup,Tomato Soup,Rice%%2";
        QTest::newRow("half") << QList<QStringList>{{"Rice", "1.50"}} << "RICE" << "1%%Rice%%1.5";
        // An offer such as Free still counts as a match but adds nothing to the sum, which stays
        // at 0.25.
        QTest::newRow("offer counts 0") << QList<QStringList>{{"Rice", "Free"}, {"Wild Rice", "0.25"}} << "rice"
                                        << "2%%Rice,Wild Rice%%0.25";
        // Splitting at single blanks gives "Big", an empty word and "Pot". The empty word matches
        // any ingredient, so "pot" counts twice and the value 1 is added twice.
        QTest::newRow("double blank is an empty word") << QList<QStringList>{{"Big  Pot", "1"}} << "pot"
                                                       << "2%%Big  Pot,Big  Pot%%2";
        QTest::newRow("none") << soupRice << "bread" << "0%%%%0";
    }
    void ingredientCheck() {
        QFETCH(QList<QStringList>, coupons);
        QFETCH(QString, ingredient);
        QFETCH(QString, result);
        TestEnv env;
        for (const QStringList& row : coupons) {
            Coupon c;
            c.product = row[0];
            c.value = row[1];
            coupon(env, c);
        }
        clsCoupon c;
        QCOMPARE(c.IngredientCheck(ingredient), result);
        QVERIFY(env.boxes().isEmpty());
    }

    void possibleCoupon_data() {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("taken");
        QTest::newRow("Yes") << int(vbYes) << true;
        QTest::newRow("No") << int(vbNo) << false;
    }
    // The text asked for is only part of the product and in another letter case. Yes returns the
    // coupon's ID as text, and No returns an empty string.
    void possibleCoupon() {
        QFETCH(int, answer);
        QFETCH(bool, taken);
        TestEnv env;
        Coupon c{"Acme", "Mom's Tomato Soup", "10 oz"};
        const qint64 id = coupon(env, c);
        env.answer({answer});
        clsCoupon coupons;
        QCOMPARE(coupons.PossibleCoupon("mom's tomato"), taken ? QString::number(id) : QString());
        QCOMPARE(env.boxes().size(), 1);
        const MessageBoxRecord box = env.boxes().first();
        QCOMPARE(box.title, QString("Coupon found"));
        QCOMPARE(box.text, QString("Possible Coupon Found : \r\nProduct: Mom's Tomato Soup\r\nManufacturer: Acme\r\n"
                                   "Size: 10 oz\r\n\r\nDo you want to use this coupon?"));
        // With no match there is no question, so the number of boxes stays at 1. The empty result
        // is the same as after a No.
        QCOMPARE(coupons.PossibleCoupon("bread"), QString());
        QCOMPARE(env.boxes().size(), 1);
    }

    // A reminder needs both the setting and call method 1; with either one missing the coupon is
    // deleted without a message.
    void deleteCoupon_data() {
        QTest::addColumn<bool>("reminderSetting");
        QTest::addColumn<int>("callMethod");
        QTest::addColumn<bool>("reminder");
        QTest::newRow("setting on, method 1") << true << 1 << true;
        QTest::newRow("setting off, method 1") << false << 1 << false;
        QTest::newRow("setting on, method 0") << true << 0 << false;
    }
    void deleteCoupon() {
        QFETCH(bool, reminderSetting);
        QFETCH(int, callMethod);
        QFETCH(bool, reminder);
        TestEnv env;
        // The setting is read when the coupon is deleted, so it is set in each case before the
        // call.
        modGlobals::Registry().CouponAddReminder(reminderSetting);
        Coupon c;
        c.id = 40000;
        coupon(env, c);
        clsCoupon coupons;
        coupons.DeleteCoupon(40000, callMethod);
        QCOMPARE(count(env, "SELECT COUNT(*) FROM Coupons"), 0LL);
        QCOMPARE(count(env, "SELECT COUNT(*) FROM Messages"), reminder ? 1LL : 0LL);
        if (reminder) {
            // The title is built from the manufacturer and product of the deleted coupon, so these
            // have to be read before the row goes. The reminder is dated today.
            QCOMPARE(env.cn().Scalar("SELECT Title FROM Messages").toString(), QString("Discard Coupon for Acme's Soup"));
            QCOMPARE(env.cn().Scalar("SELECT Date FROM Messages").toString(), day(0));
            QCOMPARE(count(env, "SELECT Type FROM Messages"), 1LL);
            QCOMPARE(count(env, "SELECT ReminderTime FROM Messages"), 1LL);
        }
        QVERIFY(env.boxes().isEmpty());
    }

    // The table holds one coupon with another ID. The failed delete is reported, that coupon
    // stays, and no reminder is written for something that was not deleted.
    void deleteMissingCouponIsReported() {
        TestEnv env;
        coupon(env, Coupon());
        clsCoupon c;
        c.DeleteCoupon(999, 1);
        QCOMPARE(env.boxes().size(), 1);
        QVERIFY(env.boxes().first().text.endsWith("(Occurred in Coupon.DeleteCoupon)"));
        QCOMPARE(count(env, "SELECT COUNT(*) FROM Coupons"), 1LL);
        QCOMPARE(count(env, "SELECT COUNT(*) FROM Messages"), 0LL);
    }

    // One object walks its open recordset and deletes the row it stands on. MoveNext() has to
    // carry on from a deleted row without skipping one or stopping early; a skipped row would show
    // in both counts.
    void deleteWhileWalking() {
        TestEnv env;
        // The setting is on, so the missing messages at the end are due to call method 0.
        modGlobals::Registry().CouponAddReminder(true);
        for (int i = 0; i < 3; ++i) coupon(env, Coupon());
        env.exec("UPDATE Coupons SET OwnerList = 'Weekly'");
        clsCoupon c;
        c.OpenDB(ado::Write::Command, "SELECT * FROM Coupons WHERE [OwnerList] = 'Weekly'", ado::adOpenKeyset, ado::adLockOptimistic);
        int deleted = 0;
        for (; !c.dbEOF(); c.MoveNext()) {
            c.DeleteCoupon(c.CouponDBID(), 0);
            ++deleted;
        }
        c.CloseDB();
        QCOMPARE(deleted, 3);
        QCOMPARE(count(env, "SELECT COUNT(*) FROM Coupons"), 0LL);
        QCOMPARE(count(env, "SELECT COUNT(*) FROM Messages"), 0LL);
        QVERIFY(env.boxes().isEmpty());
    }

    void autoPurge() {
        TestEnv env;
        struct Row {
            QString expiration;
            bool marked;
            bool stays;
        };
        // A coupon goes when its date has passed or when it is marked, even if it would last
        // another 30 days. One that expires today stays, and so does one whose text is not a date.
        // The form 3/1/1999 is read as a date and so is purged.
        const Row rows[] = {
            {day(-1), false, false},      {day(0), false, true},         {"Never", false, true},
            {day(30), true, false},       {"", false, true},             {"soon", false, true},
            {"3/1/1999", false, false},   {day(-400), true, false},      {day(2), false, true},
        };
        QList<qint64> ids;
        for (const Row& r : rows) {
            Coupon c;
            c.expiration = r.expiration;
            c.marked = r.marked;
            ids << coupon(env, c);
        }
        // The expiration is NULL here, which differs from the empty text in the rows above.
        env.exec("INSERT INTO Coupons (Product) VALUES ('no expiry at all')");
        ids << env.cn().LastInsertId();
        // Deliveries are purged by the same date rule: yesterday and 30 days ago go, while today,
        // NULL and a text that is no date stay.
        env.cn().Execute(ado::Write::Import, "INSERT INTO Delivery (Item, Expiration) VALUES ('late', ?), ('fresh', ?), ('never', NULL), "
                         "('odd', 'whenever'), ('old', ?)",
                         {day(-1), day(0), day(-30)});
        clsCoupon c;
        c.AutoPurge(false);
        // value(0) gives an empty record when there are no boxes, where first() would need one to
        // exist.
        QVERIFY2(env.boxes().isEmpty(), qPrintable(env.boxes().value(0).text));
        for (int i = 0; i < int(std::size(rows)); ++i)
            QCOMPARE(count(env, "SELECT COUNT(*) FROM Coupons WHERE ID = ?", {ids[i]}), rows[i].stays ? 1LL : 0LL);
        // This ID was added after those of the rows array, so the loop above does not reach it.
        QCOMPARE(count(env, "SELECT COUNT(*) FROM Coupons WHERE ID = ?", {ids.last()}), 1LL);
        QCOMPARE(count(env, "SELECT COUNT(*) FROM Coupons WHERE MarkForPurge <> 0"), 0LL);
        QStringList left;
        // The lambda is called on the spot, and the list it returns lives as long as the loop.
        for (const QVariant& item : [&] {
                 QVariantList items;
                 ado::Recordset rs;
                 rs.Open("SELECT Item FROM Delivery ORDER BY Item", env.cn());
                 for (; !rs.isEOF(); rs.MoveNext()) items << rs.Fields("Item");
                 return items;
             }())
            left << item.toString();
        QCOMPARE(left, (QStringList{"fresh", "never", "odd"}));
    }

    // Pins down that the call returns no recordset, so a caller has to expect null.
    void pendingExpirationsHasNoBehaviour() {
        TestEnv env;
        clsCoupon c;
        QVERIFY(c.GetPendingExpirations(14, true) == nullptr);
    }
};
PANTROVA_TEST(TestCoupon)
#include "tst_coupon.moc"
