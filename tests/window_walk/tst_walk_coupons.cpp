// The coupon list's own commands (its toolbar), each reached as a user reaches it, on a
// database with coupons: what each stores is read back, and none shows an error.
#include "coupons/frmAllCoupons.h"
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
#include "tst_walk_coupons.moc"
