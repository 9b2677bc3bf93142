/*
 * Runs clsSpendHistory against a real database and checks its rows and keys, and the message boxes
 * a user would see. Most tests seed rows with the fixture's spend(), call the class, then read
 * SpendHistory back with plain SQL, so a result doesn't rest on the class's own getters. The class
 * keeps state between calls: staged field values for AddRecord, and the row picked by setSpendID
 * for the step-by-step updates, so the order of calls matters. Failures show up as a false result,
 * a recorded box or both.
 */
#include "core/clsRegistry.h"
#include "core/modGlobals.h"
#include "platform/data/adobusy.h"
#include "spending/clsSpendHistory.h"
#include "tests/spending/spendfixture.h"
#include "tests/support/otherprogram.h"
#include "tests/support/testregistry.h"

#include <QRegularExpression>
#include <QTest>

using namespace spendfixture;

// Qt Test calls a slot ending in _data first, then the slot of the same name without the suffix
// once for each row. QFETCH finds a column by its name and type, so a change to either has to be
// made in both slots. Tests that touch the database build their own TestEnv and count on starting
// with no spending rows and no boxes.
class TestSpendHistory : public QObject {
    Q_OBJECT
private slots:
    void cutOff_data() {
        QTest::addColumn<QDate>("today");
        QTest::addColumn<int>("months");
        QTest::addColumn<QDate>("firstKept");
        QTest::newRow("15 August, 6 months") << QDate(2026, 8, 15) << 6 << QDate(2026, 2, 15);
        // 31 August less six months would be 31 February, so the day falls back to the last one
        // that month has, 28 in 2026. The result is the first day that is kept, not the last one
        // that goes.
        QTest::newRow("month end clamps") << QDate(2026, 8, 31) << 6 << QDate(2026, 2, 28);
        QTest::newRow("across a year") << QDate(2026, 3, 1) << 12 << QDate(2025, 3, 1);
    }
    void cutOff() {
        QFETCH(QDate, today);
        QFETCH(int, months);
        QFETCH(QDate, firstKept);
        QCOMPARE(clsSpendHistory::PurgeCutOff(today, months), firstKept);
    }

    // The boundary on the real day: the row of the cut-off day stays, the day before goes, for
    // every product (item 0 or a negative item alike) or for one.
    void purgeByDate_data() {
        QTest::addColumn<qint64>("item");
        QTest::addColumn<int>("oldLeft");
        // Two rows are older than the cut-off, one for each product. Item 0 or -3 takes both and
        // leaves 0; item 1 is Flour's ID and takes only Flour's, so Sugar's row of 400 days before
        // the cut-off is the 1 left.
        QTest::newRow("all products") << qint64(0) << 0;
        QTest::newRow("negative is all") << qint64(-3) << 0;
        QTest::newRow("one product") << qint64(1) << 1;
    }
    void purgeByDate() {
        QFETCH(qint64, item);
        QFETCH(int, oldLeft);
        TestEnv env;
        // PurgeExpired is given no date, so the test works out the boundary from today and the
        // registry's number of months. The seeded days are offsets from it, which keeps the test
        // right on whatever day it runs and for whatever number of months is set.
        const QDate cut = clsSpendHistory::PurgeCutOff(QDate::currentDate(), modGlobals::Registry().CostHistoryMonths());
        const qint64 a = productWithId(env, 1, "Flour", "Acme");
        const qint64 b = productWithId(env, 2, "Sugar", "Acme");
        spend(env, a, cut.addDays(-1), 1.0);
        spend(env, a, cut, 1.0);
        spend(env, b, cut.addDays(-400), 1.0);
        clsSpendHistory h;
        // The first argument picks the kind of purge: 2 goes by age and asks nothing, 1 (see
        // purgeProduct) takes a product's rows of whatever age after a question.
        QVERIFY(h.PurgeExpired(2, item));
        QCOMPARE(count(env, "SELECT COUNT(*) FROM SpendHistory WHERE ItemListDate < ?", {cut.toString(Qt::ISODate)}),
                 qint64(oldLeft));
        QCOMPARE(count(env, "SELECT COUNT(*) FROM SpendHistory WHERE ItemListDate = ?", {cut.toString(Qt::ISODate)}),
                 qint64(1));
        QVERIFY(env.boxes().isEmpty());
    }

    // The start-up purge is work no user waits for: while another program holds the file past
    // its wait it gives up without a box and deletes nothing; the next run purges. A purge the
    // user asks for still reports the same failure.
    void upkeepPurgeLeftForTheNextStart() {
        TestEnv env;
        const QDate cut = clsSpendHistory::PurgeCutOff(QDate::currentDate(), modGlobals::Registry().CostHistoryMonths());
        spend(env, productWithId(env, 1, "Flour", "Acme"), cut.addDays(-1), 1.0);
        OtherProgram other(env.dbPath());
        QVERIFY(other.holdWriteLock());  // another program writing
        clsSpendHistory h;
        {
            // The braces matter: the failure stays silent only while this object lives. Once it is
            // destroyed, the same call on the same clsSpendHistory fails again but now adds a box,
            // which is how the test tells the two kinds of purge apart.
            ado::BackgroundWork upkeep(env.cn(), 200);
            QVERIFY(!h.PurgeExpired(2, 0));
        }
        QVERIFY(env.boxes().isEmpty());
        QVERIFY(!h.PurgeExpired(2, 0));
        QCOMPARE(env.boxes().size(), 1);
        QCOMPARE(env.boxes()[0].text, QStringLiteral("Error: database is locked. (Occurring in SpendHistory.PurgeExpired)"));
        // The other program has to let go before the rows can be purged. The count of 1 straight
        // after shows that neither failed attempt deleted anything.
        other.close();
        QCOMPARE(count(env, "SELECT COUNT(*) FROM SpendHistory"), qint64(1));
        {
            ado::BackgroundWork upkeep(env.cn(), 200);
            QVERIFY(h.PurgeExpired(2, 0));
        }
        QCOMPARE(count(env, "SELECT COUNT(*) FROM SpendHistory"), qint64(0));
        // Still the one box from the purge the user asked for; the background purge that succeeded
        // added none.
        QCOMPARE(env.boxes().size(), 1);
    }

    // A purge that takes most rows: the rows that stay keep their keys and values, new rows
    // continue the key sequence.
    void purgeMostRows() {
        TestEnv env;
        const QDate cut = clsSpendHistory::PurgeCutOff(QDate::currentDate(), modGlobals::Registry().CostHistoryMonths());
        // One transaction holds all 12,000 inserts, since SQLite would otherwise commit each by
        // itself, which is far slower. Rows 0 to 10,999 fall 1 to 300 days before the cut-off and
        // must go; the last 1,000 fall 0 to 29 days after it and must stay. Cost, store, list and
        // coupon cycle at different lengths (9, 2, 3 and 5), so neighbouring rows differ and a
        // value moved to another row would show.
        ado::InTransaction(env.cn(), [&] {
            for (int i = 0; i < 12000; ++i)
                spend(env, 1 + i % 7, i < 11000 ? cut.addDays(-1 - i % 300) : cut.addDays(i % 30), 0.25 * (i % 9),
                      i % 2 ? "Corner Shop" : "", i % 3 ? "" : "Mom's list", i % 5);
        });
        // Joins the rows to be kept into one string, key included, so a single comparison covers
        // every field shown here. The inner ORDER BY fixes the order in which rows are joined.
        // After the purge the same string is built without the date filter, so an old row left
        // behind would also make the two differ.
        const QString keptBefore =
            value(env, "SELECT group_concat(SpendID || ':' || ItemID || ':' || ItemListDate || ':' || ItemListCost || ':' || "
                       "ItemStore || ':' || ItemListName || ':' || ItemCouponID, ';') FROM "
                       "(SELECT * FROM SpendHistory WHERE ItemListDate >= ? ORDER BY SpendID)",
                  {cut.toString(Qt::ISODate)})
                .toString();
        const qint64 lastKey = count(env, "SELECT MAX(SpendID) FROM SpendHistory");
        clsSpendHistory h;
        QVERIFY(h.PurgeExpired(2, 0));
        QVERIFY(env.boxes().isEmpty());
        QCOMPARE(count(env, "SELECT COUNT(*) FROM SpendHistory"), qint64(1000));
        const QString keptAfter =
            value(env, "SELECT group_concat(SpendID || ':' || ItemID || ':' || ItemListDate || ':' || ItemListCost || ':' || "
                       "ItemStore || ':' || ItemListName || ':' || ItemCouponID, ';') FROM "
                       "(SELECT * FROM SpendHistory ORDER BY SpendID)")
                .toString();
        QCOMPARE(keptAfter, keptBefore);
        // Only the item is staged, which is enough for AddRecord. The newest keys belong to rows
        // that stay, so the next key has to be the highest one from before the purge plus 1; if
        // the kept rows were numbered afresh, the new key would come out lower.
        h.setItemID(1);
        QCOMPARE(h.AddRecord(), lastKey + 1);
    }

    // Deleting a product: asked whenever it has rows, recent ones included; Yes takes all of them.
    void purgeProduct_data() {
        QTest::addColumn<bool>("hasRows");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("result");
        QTest::addColumn<int>("rowsLeft");
        QTest::newRow("recent rows, Yes") << true << int(vbYes) << true << 0;
        QTest::newRow("recent rows, No") << true << int(vbNo) << false << 2;
        // No question is expected here, so the answer 0 is never used, and the purge reports
        // success although there was nothing to delete.
        QTest::newRow("no rows") << false << 0 << true << 0;
    }
    void purgeProduct() {
        QFETCH(bool, hasRows);
        QFETCH(int, answer);
        QFETCH(bool, result);
        QFETCH(int, rowsLeft);
        TestEnv env;
        const qint64 id = productWithId(env, 40000, "Flour", "Acme");
        const qint64 other = productWithId(env, 40001, "Sugar", "Acme");
        if (hasRows) {
            spend(env, id, QDate::currentDate(), 2.0);
            // A row from today and one from three years ago: Yes removes both, No leaves both,
            // hence rowsLeft 0 or 2. Age plays no part in this kind of purge.
            spend(env, id, QDate::currentDate().addYears(-3), 2.0);
        }
        // Another product's old row has to survive, which shows that this purge is limited to the
        // given ID and doesn't also clear expired rows.
        spend(env, other, QDate::currentDate().addYears(-3), 2.0);
        // The answer is set up before the call because PurgeExpired asks its question and acts on
        // the reply before it returns.
        env.answer({answer});
        clsSpendHistory h;
        QCOMPARE(h.PurgeExpired(1, id), result);
        QCOMPARE(count(env, "SELECT COUNT(*) FROM SpendHistory WHERE ItemID = ?", {id}), qint64(rowsLeft));
        QCOMPARE(count(env, "SELECT COUNT(*) FROM SpendHistory WHERE ItemID = ?", {other}), qint64(1));
        if (hasRows) {
            QCOMPARE(env.boxes().size(), 1);
            const MessageBoxRecord box = env.boxes().first();
            QCOMPARE(box.text, QString("That Product has a Cost History, are you certain that you wish to delete it?"));
            QCOMPARE(box.title, QString("Delete Product"));
            QCOMPARE(box.style, int(vbYesNo + vbQuestion + vbDefaultButton2));
            QCOMPARE(modGlobals::MsgResult, answer);
        } else {
            QVERIFY(env.boxes().isEmpty());
        }
    }

    // Staged values stay between rows; IDs beyond 16 bits travel whole; the new key comes back.
    void addRecord() {
        TestEnv env;
        clsSpendHistory h;
        // 40000 is above 32767, the largest signed 16-bit number, and 70000 is above 65535, the
        // largest unsigned one. An ID narrowed on its way to the database would come back as
        // another number.
        h.setItemID(40000);
        h.setItemListDate(QDate(2026, 3, 4));
        h.setItemListName("Mom's list");
        h.setItemListCost(2.49);
        h.setItemStore("Corner Shop");
        h.setCouponID(70000);
        const qint64 first = h.AddRecord();
        // Only the item changes before the second AddRecord. The loop below expects the same date,
        // list, cost, store and coupon in both rows, so AddRecord must not clear what was staged.
        h.setItemID(40001);
        const qint64 second = h.AddRecord();
        QVERIFY(first > 0);
        QCOMPARE(second, first + 1);
        // After OpenDB the getters give the values of the current row, and MoveNext steps on until
        // dbEOF is true. Ordering by key makes item 40000 come first.
        h.OpenDB("SELECT * FROM SpendHistory ORDER BY SpendID", ado::adOpenKeyset, ado::adLockReadOnly);
        for (qint64 item : {qint64(40000), qint64(40001)}) {
            QVERIFY(!h.dbEOF());
            QCOMPARE(h.ItemID(), item);
            QCOMPARE(h.ItemListDate(), QDate(2026, 3, 4));
            QCOMPARE(h.ItemListName(), QString("Mom's list"));
            QCOMPARE(h.ItemListCost(), 2.49);
            QCOMPARE(h.ItemStore(), QString("Corner Shop"));
            QCOMPARE(h.CouponID(), qint64(70000));
            h.MoveNext();
        }
        QVERIFY(h.dbEOF());
        h.CloseDB();
    }

    void listExists_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("exists");
        QTest::newRow("apostrophe") << "Mom's list" << true;
        QTest::newRow("case ignored") << "party" << true;
        // The comparison ignores case but needs the whole name: "party" finds "Party", while
        // "Part" doesn't.
        QTest::newRow("no prefix match") << "Part" << false;
        QTest::newRow("unknown") << "Weekend" << false;
    }
    void listExists() {
        QFETCH(QString, name);
        QFETCH(bool, exists);
        TestEnv env;
        spend(env, 1, QDate(2026, 1, 1), 0, "", "Mom's list");
        spend(env, 1, QDate(2026, 1, 1), 0, "", "Party");
        spend(env, 1, QDate(2026, 1, 1), 1.0, "Corner Shop", "");
        clsSpendHistory h;
        QCOMPARE(h.ListExists(name), exists);
        QVERIFY(env.boxes().isEmpty());
    }

    // Completing a pending row: cost, date (the zero date keeps it), store, then no longer pending.
    void completeRow_data() {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("stored");
        // 30 December 1899 is day zero of the Visual Basic date type, so it stands for "no date"
        // just as a null QDate does. In both cases the row keeps 5 January 2026.
        QTest::newRow("zero date keeps the row's date") << QDate(1899, 12, 30) << "2026-01-05";
        QTest::newRow("no date keeps the row's date") << QDate() << "2026-01-05";
        QTest::newRow("receipt date") << QDate(2026, 1, 7) << "2026-01-07";
    }
    void completeRow() {
        QFETCH(QDate, date);
        QFETCH(QString, stored);
        TestEnv env;
        const qint64 id = spend(env, 40000, QDate(2026, 1, 5), 0, "", "Mom's list", 3);
        // A twin with the same values in every field passed to spend(). Only the key tells the two
        // apart, so an update that picked its row by item, date or list name would change this one
        // as well.
        const qint64 untouched = spend(env, 40000, QDate(2026, 1, 5), 0, "", "Mom's list", 3);
        clsSpendHistory h;
        // setSpendID names the row for the three calls that follow. FinalizeUpdate empties the
        // list name, and that is what ends the pending state.
        h.setSpendID(id);
        h.UpdateItemCost(2.49, date);
        h.UpdateItemStore("Corner Shop");
        h.FinalizeUpdate();
        QVERIFY(env.boxes().isEmpty());
        QCOMPARE(value(env, "SELECT ItemListCost FROM SpendHistory WHERE SpendID = ?", {id}).toDouble(), 2.49);
        QCOMPARE(value(env, "SELECT ItemListDate FROM SpendHistory WHERE SpendID = ?", {id}).toString(), stored);
        QCOMPARE(value(env, "SELECT ItemStore FROM SpendHistory WHERE SpendID = ?", {id}).toString(), QString("Corner Shop"));
        QCOMPARE(value(env, "SELECT ItemListName FROM SpendHistory WHERE SpendID = ?", {id}).toString(), QString());
        QCOMPARE(value(env, "SELECT ItemListName FROM SpendHistory WHERE SpendID = ?", {untouched}).toString(),
                 QString("Mom's list"));
    }

    // The staged updates keep the row as this class first read it: another program's change
    // between them to a field a later one writes fails that one (reported, nothing written);
    // a change to another field is kept.
    void stagedUpdatesKeepChangesMadeMeanwhile_data() {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("failedIn");
        QTest::addColumn<QString>("stored");  // cost|store|list
        QTest::newRow("another field") << "UPDATE SpendHistory SET ItemListCost = 3.5" << "" << "3.5|Corner Shop|";
        // UpdateItemStore finds "Depot" where it first read an empty store, so it fails and
        // "Depot" stays. FinalizeUpdate writes the list name, which nobody else touched, so it
        // still succeeds and the last part is empty.
        QTest::newRow("the store") << "UPDATE SpendHistory SET ItemStore = 'Depot'" << "UpdateItemStore"
                                   << "2.49|Depot|";
        // The other program has already stored the very value this step is about to write, so
        // there is no conflict to report.
        QTest::newRow("the store, same value") << "UPDATE SpendHistory SET ItemStore = 'Corner Shop'" << ""
                                               << "2.49|Corner Shop|";
        QTest::newRow("row deleted") << "DELETE FROM SpendHistory" << "UpdateItemStore|FinalizeUpdate" << "";
    }
    void stagedUpdatesKeepChangesMadeMeanwhile() {
        QFETCH(QString, change);
        QFETCH(QString, failedIn);
        QFETCH(QString, stored);
        TestEnv env;
        const qint64 id = spend(env, 40000, QDate(2026, 1, 5), 0, "", "Mom's list", 3);
        clsSpendHistory h;
        h.setSpendID(id);
        // This first update also reads the row, and the later steps compare against what was read
        // here. The other program's change must therefore come after it.
        h.UpdateItemCost(2.49, QDate());
        {
            OtherProgram other(env.dbPath());
            QVERIFY(other.exec(change.toUtf8().constData()));
        }
        h.UpdateItemStore("Corner Shop");
        h.FinalizeUpdate();
        QStringList failed;
        for (const auto& box : env.boxes()) {
            // Takes the method name from the end of each box, so failedIn can list the failing
            // steps in order, joined by '|'. A box with other wording is added whole and makes the
            // comparison fail instead of being lost.
            const auto m = QRegularExpression(R"(\(Occurring in SpendHistory\.(\w+)\)$)").match(box.text);
            failed << (m.hasMatch() ? m.captured(1) : box.text);
        }
        QCOMPARE(failed.join('|'), failedIn);
        QCOMPARE(value(env, "SELECT ItemListCost || '|' || ItemStore || '|' || ItemListName FROM SpendHistory").toString(),
                 stored);
    }

    void missingRow() {
        TestEnv env;
        const qint64 id = spend(env, 1, QDate(2026, 1, 5), 1.0, "", "Party");
        clsSpendHistory h;
        // The table holds one row, so id + 1 matches nothing. FinalizeUpdate has no result to test
        // and reports only by its box; DeleteID both returns false and shows one. The existing row
        // must keep its list name through both.
        h.setSpendID(id + 1);
        h.FinalizeUpdate();
        QVERIFY(!h.DeleteID(id + 1));
        QCOMPARE(env.boxes().size(), 2);
        QVERIFY(env.boxes().at(0).text.startsWith("Error: "));
        QVERIFY(env.boxes().at(0).text.endsWith(". (Occurring in SpendHistory.FinalizeUpdate)"));
        QCOMPARE(env.boxes().at(0).title, QString("Error"));
        QVERIFY(env.boxes().at(1).text.endsWith(". (Occurring in SpendHistory.DeleteID)"));
        QCOMPARE(value(env, "SELECT ItemListName FROM SpendHistory WHERE SpendID = ?", {id}).toString(), QString("Party"));
        QVERIFY(h.DeleteID(id));
        QCOMPARE(count(env, "SELECT COUNT(*) FROM SpendHistory"), qint64(0));
    }
};

// The .moc include has to follow the class: a Q_OBJECT class defined in a .cpp file needs its
// generated code compiled in the same file, after the definition.
PANTROVA_TEST(TestSpendHistory)
#include "tst_spendhistory.moc"
