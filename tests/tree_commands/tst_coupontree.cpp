// The coupon tree as start-up fills it: node keys, texts, tags, pictures and colours, the expiry
// marks around today and the pending window, the start-up action, and manufacturers a coupon
// names that the table lacks.
#include "treefixture.h"

#include "core/clsRegistry.h"
#include "core/modGlobals.h"
#include "coupons/frmPurge.h"
#include "platform/views/keyedtree.h"
#include "platform/windows/msgbox.h"
#include "shell/frmMain.h"
#include "tests/support/testregistry.h"

#include <QApplication>
#include <QTest>

using namespace tree;

namespace {
const QColor Grey(100, 100, 100);
const QColor Red(255, 0, 0);

void notification(bool on, int days = 14, int action = 3) {
    clsRegistry& r = modGlobals::Registry();
    r.CouponExpireNofication(on);
    r.CouponExpireDays(days);
    r.CouponExpiredAction(action);
    r.DisplayExpiredReport(false);
}
}  // namespace

class TestCouponTree : public QObject {
    Q_OBJECT
private slots:
    // One coupon around today: its suffix, colour and picture, and whether the start-up
    // message came (only a pending coupon brings it).
    void expiry_data() {
        QTest::addColumn<QString>("expiration");
        QTest::addColumn<bool>("notify");
        QTest::addColumn<int>("days");
        QTest::addColumn<bool>("expired");
        QTest::addColumn<bool>("pending");
        QTest::newRow("yesterday") << day(-1) << true << 14 << true << true;
        QTest::newRow("today") << day(0) << true << 14 << false << true;
        QTest::newRow("today, 0 days") << day(0) << true << 0 << false << false;
        QTest::newRow("in 13 days") << day(13) << true << 14 << false << true;
        QTest::newRow("in 14 days") << day(14) << true << 14 << false << false;
        QTest::newRow("Never") << QStringLiteral("Never") << true << 14 << false << false;
        QTest::newRow("yesterday, notification off") << day(-1) << false << 14 << true << false;
        QTest::newRow("in 3 days, notification off") << day(3) << false << 14 << false << false;
    }
    void expiry() {
        QFETCH(QString, expiration);
        QFETCH(bool, notify);
        QFETCH(int, days);
        QFETCH(bool, expired);
        QFETCH(bool, pending);
        Fixture f;
        notification(notify, days, 3);
        addManufacturer("Quaker");
        addCoupon("Quaker", "Rolled Oats", "18 oz", "2", expiration, 12);
        f.start();
        TreeNode* n = f.node("Rolled Oats 12");
        QVERIFY(n);
        QCOMPARE(n->Text(), QStringLiteral(" 2-18 oz Rolled Oats") + (expired ? QStringLiteral(" (Expired)") : QString()));
        QCOMPARE(n->ForeColor(), expired ? Red : Grey);
        QCOMPARE(n->ImageKey(), pending ? QStringLiteral("CouponExpire") : QStringLiteral("Coupon"));
        QCOMPARE(n->Parent()->Expanded(), expired);
        if (pending) {
            QCOMPARE(f.env.boxes().size(), 1);
            QCOMPARE(f.env.boxes()[0].text,
                     QStringLiteral("There are Coupons that are going to expire in the next %1 days.").arg(days));
            QCOMPARE(f.env.boxes()[0].title, QStringLiteral("Pending Expiration"));
            QCOMPARE(f.env.boxes()[0].icon(), int(vbInformation));
        } else {
            QVERIFY(f.env.boxes().isEmpty());
        }
    }

    void nodeSchemeOfManufacturersAndCoupons() {
        Fixture f;
        notification(false);
        addManufacturer("Quaker");
        addManufacturer("Acme");
        addManufacturer("Empty Co");
        addCoupon("Quaker", "Rolled Oats", "18 oz", "2", day(30), 12);
        addCoupon("Quaker", "Grits", "1 lb", "-1", "Never", 40000);          // above 16 bits
        addCoupon("Quaker", "Muesli", "1 lb", "two", "Never", 5000000000LL);  // above 32 bits
        addCoupon("quaker", "Oat Bran", "1 lb", "1", "Never", 7);             // the name in another case
        addCoupon("Quaker", "Puffs", "1 lb", "1", "soon", 8);                 // no date: no node
        addCoupon("Quaker", "Flakes", "1 lb", "1", QVariant(), 9);            // no expiry: no node
        f.start();

        TreeNode* root = f.node("Root");
        QCOMPARE(root->Text(), QStringLiteral("Coupons"));
        QVERIFY(root->Bold());
        QVERIFY(root->Expanded());
        // Manufacturers in name order, bold, black, tagged with their name; one without coupons too.
        QCOMPARE(f.childKeys("Root"), (QStringList{"Acme", "Empty Co", "Quaker"}));
        TreeNode* quaker = f.node("Quaker");
        QCOMPARE(quaker->Tag(), QStringLiteral("Quaker"));
        QVERIFY(quaker->Bold());
        QCOMPARE(quaker->ForeColor(), QColor(Qt::black));
        QCOMPARE(quaker->ImageKey(), QStringLiteral("Manufacturer"));
        QCOMPARE(f.node("Empty Co")->Children(), 0);

        // Coupons in the table's order under their manufacturer.
        QCOMPARE(f.childKeys("Quaker"),
                 (QStringList{"Oat Bran 7", "Rolled Oats 12", "Grits 40000", "Muesli 5000000000"}));
        QCOMPARE(f.node("Rolled Oats 12")->Tag(), QStringLiteral("12"));
        QVERIFY(!f.node("Rolled Oats 12")->Bold());
        QCOMPARE(f.node("Grits 40000")->Text(), QStringLiteral("-1-1 lb Grits"));
        QCOMPARE(f.node("Grits 40000")->Tag(), QStringLiteral("40000"));
        QCOMPARE(f.node("Muesli 5000000000")->Text(), QStringLiteral("two-1 lb Muesli"));
        QCOMPARE(f.node("Muesli 5000000000")->Tag(), QStringLiteral("5000000000"));
        QVERIFY(!f.node("Puffs 8"));
        QVERIFY(!f.node("Flakes 9"));
        // The table's manufacturer was found; no second row was made for another case.
        QCOMPARE(scalar("SELECT COUNT(*) FROM Manufacturer").toInt(), 3);
        QVERIFY(f.env.boxes().isEmpty());
    }

    void missingManufacturerIsCreatedAndAppendedGrey() {
        Fixture f;
        notification(false);
        addManufacturer("Quaker");
        addManufacturer("Zeta");
        addCoupon("Acme", "Rockets", "each", "1", day(30), 3);
        addCoupon("Acme", "Anvils", "each", "1", day(30), 4);
        addCoupon("Quaker", "Rolled Oats", "18 oz", "2", day(30), 12);
        f.start();
        QCOMPARE(scalar("SELECT COUNT(*) FROM Manufacturer WHERE Name = 'Acme'").toInt(), 1);
        // Appended after the table's manufacturers, grey and bold; its coupons sorted by text,
        // in the tree's own colour.
        QCOMPARE(f.childKeys("Root"), (QStringList{"Quaker", "Zeta", "Acme"}));
        TreeNode* acme = f.node("Acme");
        QCOMPARE(acme->ForeColor(), Grey);
        QVERIFY(acme->Bold());
        QCOMPARE(f.childKeys("Acme"), (QStringList{"Anvils 4", "Rockets 3"}));
        QCOMPARE(f.node("Rockets 3")->ForeColor(), f.coupons->palette().color(QPalette::Text));
        QCOMPARE(f.node("Rolled Oats 12")->ForeColor(), Grey);
    }

    // The start-up action when a coupon is pending: the message, the purge window asked for,
    // or the automatic purge; any other value does nothing.
    void startupAction_data() {
        QTest::addColumn<int>("action");
        QTest::newRow("1 purge") << 1;
        QTest::newRow("2 purge window") << 2;
        QTest::newRow("3 message") << 3;
        QTest::newRow("7 nothing") << 7;
    }
    void startupAction() {
        QFETCH(int, action);
        Fixture f;
        notification(true, 14, action);
        addManufacturer("Quaker");
        addCoupon("Quaker", "Rolled Oats", "18 oz", "2", day(-3), 12);
        addCoupon("Quaker", "Grits", "1 lb", "1", day(40), 13);
        f.start();
        // Action 2 asks the start-up for the purge window, which it opened at its end.
        QVERIFY(!f.window->CouponPurgePending);
        int purgeWindows = 0;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<frmPurge*>(w) && w->isVisible()) ++purgeWindows;
        QCOMPARE(purgeWindows, action == 2 ? 1 : 0);
        QCOMPARE(f.env.boxes().size(), action == 3 ? 1 : 0);
        if (action == 3)
            QCOMPARE(f.env.boxes()[0].text,
                     QStringLiteral("There are Coupons that are going to expire in the next 14 days."));
        // The purge takes the expired coupon with its node; the other stays.
        QCOMPARE(scalar("SELECT COUNT(*) FROM Coupons").toInt(), action == 1 ? 1 : 2);
        QCOMPARE(f.node("Rolled Oats 12") == nullptr, action == 1);
        QVERIFY(f.node("Grits 13"));
    }

    void emptyTableRunsNoAction() {
        Fixture f;
        notification(true, 14, 3);
        addManufacturer("Quaker");
        f.start();
        QCOMPARE(f.childKeys("Root"), QStringList{"Quaker"});
        QVERIFY(f.env.boxes().isEmpty());
        QVERIFY(!f.window->CouponPurgePending);
    }
};
PANTROVA_TEST(TestCouponTree)
#include "tst_coupontree.moc"
