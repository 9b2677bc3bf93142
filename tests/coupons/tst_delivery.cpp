/*
 * Exercises the delivery coupon class against a real Delivery table, checking stored rows both
 * with direct SQL counts and through the class's own record navigation. Each test builds its own
 * TestEnv before the coupon object, so the environment outlives it, and the exact row counts rely
 * on the table starting empty. Both tests end by requiring that no message box was shown.
 */
#include "coupons/clsDelivery.h"
#include "tests/coupons/couponfixture.h"
#include "tests/support/testenv.h"
#include "tests/support/testregistry.h"

#include <QTest>

using namespace couponfixture;

class TestDelivery : public QObject {
    Q_OBJECT
private slots:
    void defaultsAndNoExpiry() {
        TestEnv env;
        clsDelivery d;
        QVERIFY(d.AddNew());  // nothing staged: empty texts, False flags, amount 0, no expiry
        d.setFoodType("Pizza");
        d.setRestaurant("Luigi's");
        d.setItem("Large");
        d.setCarryOutOnly(true);
        d.setActualValue(true);
        vb::Currency amount = 0;
        QVERIFY(vb::ParseCurrency("$12.5", amount));
        d.setItemValue(amount);
        d.setItemExpiration(QDate(2030, 1, 31));
        QVERIFY(d.AddNew());
        QVERIFY(d.AddNew());  // the staged values stay: a second identical row
        d.setItemExpiration(QDate());  // never expires: staged per row
        QVERIFY(d.AddNew());
        QCOMPARE(count(env, "SELECT COUNT(*) FROM Delivery"), 4LL);
        // The two dated rows are the identical pair; the NULL ones are the unstaged first row and
        // the last.
        QCOMPARE(count(env, "SELECT COUNT(*) FROM Delivery WHERE Expiration = '2030-01-31'"), 2LL);
        QCOMPARE(count(env, "SELECT COUNT(*) FROM Delivery WHERE Expiration IS NULL"), 2LL);

        // Ordering by rowid gives insertion order, which the MoveNext and MoveLast checks below
        // depend on.
        d.OpenDB("SELECT * FROM Delivery ORDER BY rowid", ado::adOpenKeyset, ado::adLockReadOnly);
        QCOMPARE(d.RecordCount(), 4L);
        QCOMPARE(d.FoodType(), QString());
        QCOMPARE(d.Item(), QString());
        QVERIFY(!d.CarryOutOnly());
        QVERIFY(!d.ActualValue());
        QCOMPARE(d.ItemValue(), 0LL);
        QVERIFY(!d.ItemExpiration().isValid());
        d.MoveNext();
        QCOMPARE(d.Restaurant(), QString("Luigi's"));
        QVERIFY(d.CarryOutOnly());
        QVERIFY(d.ActualValue());
        // Currency is an integer scaled by 10,000, so 12.5 reads back as 125000.
        QCOMPARE(d.ItemValue(), 125000LL);
        QCOMPARE(d.ItemExpiration(), QDate(2030, 1, 31));
        d.MoveLast();
        QVERIFY(!d.ItemExpiration().isValid());
        d.CloseDB();
        QVERIFY(env.boxes().isEmpty());
    }

    void deleteFirstMatchOnly() {
        TestEnv env;
        // Value differs per row so the checks can tell which of the two matching coupons was
        // removed.
        env.exec("INSERT INTO Delivery (FoodType, Restaurant, Item, Value) VALUES ('Pizza', 'Luigi''s', 'Large', 1), "
                 "('Pizza', 'Luigi''s', 'Large', 2), ('Pizza', 'Other', 'Large', 3)");
        clsDelivery d;
        QVERIFY(!d.Exists("Large", "Luigi's", "Pizza"));
        // The case differs from the stored texts, so this also pins case-insensitive matching.
        QVERIFY(d.DeleteCoupon("large", "LUIGI'S", "pizza"));
        QCOMPARE(count(env, "SELECT COUNT(*) FROM Delivery"), 2LL);
        // A minimum of 2 means the row with Value 1, inserted first, was the one deleted.
        QCOMPARE(count(env, "SELECT MIN(Value) FROM Delivery WHERE Restaurant = 'Luigi''s'"), 2LL);
        // True does not prove that a row was removed; the unchanged count does the checking.
        QVERIFY(d.DeleteCoupon("Small", "Luigi's", "Pizza"));  // nothing like it: nothing goes
        QCOMPARE(count(env, "SELECT COUNT(*) FROM Delivery"), 2LL);
        QVERIFY(env.boxes().isEmpty());
    }
};
PANTROVA_TEST(TestDelivery)
#include "tst_delivery.moc"
