// The coupon list's own commands (its toolbar), each reached as a user reaches it, on a
// database with coupons: what each stores is read back, and none shows an error.
#include "coupons/frmAllCoupons.h"
#include "coupons/frmDelivery.h"
#include "coupons/frmPurge.h"
#include "platform/data/settingsstore.h"
#include "tests/support/testenv.h"
#include "tests/support/testregistry.h"
#include "tests/support/windowwalk.h"

#include <QTest>

using windowwalk::Command;

namespace {
void coupons(TestEnv& env) {
    env.exec(QStringLiteral("INSERT INTO Coupons (Manufacturer, Product, Size, Value, Expiration, Quantity, Category, Store) "
                            "VALUES ('Farm', 'Milk', '1 l', '0.50', '2099-01-01', '1', 'Dairy', 'Lidl'), "
                            "('Mill', 'Flour', '1 kg', '0.25', '2099-02-01', '1', 'Bakery', 'Aldi')"));
}
QString couponsOf(const char* maker, int n) {
    return QStringLiteral("sql:SELECT COUNT(*) FROM Coupons WHERE Manufacturer = '%1'=%2").arg(QLatin1String(maker)).arg(n);
}
}  // namespace

class TestWalkCouponList : public QObject {
    Q_OBJECT
private slots:
    void commands_data() {
        windowwalk::addColumns();
        const QStringList pickFarm{QStringLiteral("lvCoupons/Farm|")};
        windowwalk::addRow("Delete, Yes", {"button", "Delete", {}, pickFarm, {vbYes}, {}, {
                                              "says:delete Farm's Milk", couponsOf("Farm", 0), couponsOf("Mill", 1),
                                              "norow:lvCoupons/Farm"}});
        windowwalk::addRow("Delete, No", {"button", "Delete", {}, pickFarm, {vbNo}, {}, {
                                             "says:delete Farm's Milk", couponsOf("Farm", 1), "row:lvCoupons/Farm"}});
        windowwalk::addRow("NewCoupon", {"button", "NewCoupon", {}, {}, {}, {}, {"opens:frmNewCoupon", "says:Requery the Coupon List"}});
        for (const char* view : {"LgIcon", "SmIcon", "Report"})
            windowwalk::addRow(view, {"button", view, {}, {}, {}, {}, {"stays", "row:lvCoupons/Farm"}});
        windowwalk::addRow("Print", {"button", "Print", {}, {}, {}, {}, {"stays", couponsOf("Farm", 1)}});
        windowwalk::addRow("Help", {"button", "Help", {}, {}, {}, {}, {"says:direct link to this Help Topic"}});
        for (const char* soon : {"Save", "Edit", "Find", "PrintNotify"})
            windowwalk::addRow(soon, {"button", soon, {}, {}, {}, {}, {"says:will be added soon"}});
        windowwalk::addRow("Close", {"button", "Close", {}, {}, {}, {}, {"closes"}});
    }
    void commands() {
        TestEnv env;
        SettingsStore::setValue(QStringLiteral("Settings"), QStringLiteral("ALLOW_EXPLODE"), QStringLiteral("False"));
        coupons(env);
        auto* w = new frmAllCoupons;
        w->resize(1000, 500);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        windowwalk::walkRow(w, windowwalk::fetch());
        windowwalk::closeAll();
    }
};
PANTROVA_TEST(TestWalkCouponList)
class TestWalkDeliveryCoupons : public QObject {
    Q_OBJECT
private slots:
    void commands_data() {
        windowwalk::addColumns();
        const QString delivery = QStringLiteral("sql:SELECT group_concat(Value || '/' || Expiration, ' ') FROM Delivery WHERE Item = 'Large'=%1");
        const QStringList wizard{QStringLiteral("type|cboType=Chinese"), QStringLiteral("type|cboRestaurant=Wok"),
                                 QStringLiteral("type|cboItem=Noodles"), QStringLiteral("button|Next >>"),
                                 QStringLiteral("type|txtValue=3"), QStringLiteral("button|Add")};
        const QString noodles = QStringLiteral("sql:SELECT COUNT(*) FROM Delivery WHERE Item = 'Noodles' AND Restaurant = 'Wok'=%1");
        windowwalk::addRow("Add", {"button", "Add", {}, wizard.mid(0, 5), {}, {}, {"row:lvDeliveryCoupons/Chinese", noodles.arg(0)}});
        windowwalk::addRow("Add, then Apply", {"button", "Apply", {}, wizard, {}, {}, {noodles.arg(1), "stays"}});
        windowwalk::addRow("Add, then Save", {"button", "Save", {}, wizard, {}, {}, {noodles.arg(1), "closes"}});
        windowwalk::addRow("Add, then Close, Yes", {"button", "Close", {}, wizard, {vbYes}, {}, {
                                                       "says:has not been saved", noodles.arg(0), "closes"}});
        windowwalk::addRow("Add, then Close, No", {"button", "Close", {}, wizard, {vbNo}, {}, {
                                                      "says:has not been saved", noodles.arg(0), "stays"}});
        windowwalk::addRow("Add with nothing entered", {"button", "Add", {}, {QStringLiteral("button|Next >>")}, {}, {}, {
                                                           "says:You must enter an Item", noodles.arg(0)}});
        windowwalk::addRow("Back", {"button", "<< Back", {}, {QStringLiteral("button|Next >>")}, {}, {}, {"stays"}});
        windowwalk::addRow("No Expiration", {"button", "No Expiration", {}, {QStringLiteral("button|Next >>")}, {}, {}, {"stays"}});
        // Two coupons alike but for their value and day: the one picked is the one that goes.
        windowwalk::addRow("Delete Coupon, the first of two alike", {"lvDeliveryCoupons/Pizza#1", "Delete Coupon", {}, {}, {vbYes}, {}, {
                                                                       delivery.arg("5/2099-06-30"), "row:lvDeliveryCoupons/Pizza"}});
        windowwalk::addRow("Delete Coupon, the second of two alike", {"lvDeliveryCoupons/Pizza#2", "Delete Coupon", {}, {}, {vbYes}, {}, {
                                                                        delivery.arg("2/2099-01-31"), "row:lvDeliveryCoupons/Pizza"}});
        windowwalk::addRow("Delete Coupon, No", {"lvDeliveryCoupons/Pizza#2", "Delete Coupon", {}, {}, {vbNo}, {}, {
                                                    delivery.arg("2/2099-01-31 5/2099-06-30")}});
        windowwalk::addRow("Help", {"button", "Help", {}, {}, {}, {}, {"says:Help file is not installed"}});
    }
    void commands() {
        TestEnv env;
        SettingsStore::setValue(QStringLiteral("Settings"), QStringLiteral("ALLOW_EXPLODE"), QStringLiteral("False"));
        env.exec(QStringLiteral("INSERT INTO Delivery (FoodType, Restaurant, CarryOutOnly, Item, Value, ActualValue, Expiration) "
                                "VALUES ('Pizza', 'Luigi', 0, 'Large', 2, 0, '2099-01-31'), ('Pizza', 'Luigi', 0, 'Large', 5, 0, '2099-06-30')"));
        auto* w = new frmDelivery;
        w->setAttribute(Qt::WA_DeleteOnClose);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        windowwalk::walkRow(w, windowwalk::fetch());
        windowwalk::closeAll();
    }
};
PANTROVA_TEST(TestWalkDeliveryCoupons)
class TestWalkCouponPurge : public QObject {
    Q_OBJECT
private slots:
    void commands_data() {
        windowwalk::addColumns();
        const QString expired = QStringLiteral("sql:SELECT COUNT(*) FROM Coupons WHERE Expiration < date('now')=%1");
        const QString valid = QStringLiteral("sql:SELECT COUNT(*) FROM Coupons WHERE Expiration > date('now')=%1");
        windowwalk::addRow("Purge", {"button", "Purge", {}, {}, {}, {}, {expired.arg(0), valid.arg(1), "closes"}});
        windowwalk::addRow("Select", {"button", "Select", {}, {}, {}, {}, {"opens:frmPurgeSelect", expired.arg(1)}});
        windowwalk::addRow("Cancel", {"button", "Cancel", {}, {}, {}, {}, {"closes", expired.arg(1)}});
    }
    void commands() {
        TestEnv env;
        SettingsStore::setValue(QStringLiteral("Settings"), QStringLiteral("ALLOW_EXPLODE"), QStringLiteral("False"));
        env.exec(QStringLiteral("INSERT INTO Coupons (Manufacturer, Product, Size, Value, Expiration, Quantity, Category, Store, OwnerList) "
                                "VALUES ('Farm', 'Milk', '1 l', '0.50', '2001-01-01', '1', 'Dairy', '', ''), "
                                "('Mill', 'Flour', '1 kg', '0.25', '2099-02-01', '1', 'Bakery', '', '')"));
        frmPurge* w = frmPurge::ShowWindow(nullptr, false);
        QVERIFY(w);
        QVERIFY(QTest::qWaitForWindowExposed(w));
        windowwalk::walkRow(w, windowwalk::fetch());
        windowwalk::closeAll();
    }
};
PANTROVA_TEST(TestWalkCouponPurge)
#include "tst_walk_coupons.moc"
