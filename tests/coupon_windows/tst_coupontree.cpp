/*
 * Checks that clsCoupon keeps the coupon table and the manufacturer tree in step when coupons are
 * added, overwritten, deleted and purged, and that the expired coupons report shows and prints
 * what a purge removed. The tree tests create a CouponHost before calling clsCoupon, because its
 * tree and message list receive the results. Fields are first staged on a clsCoupon, then stored
 * by AddNew or UpdateCoupon. A coupon's node carries the coupon ID as text in its tag, which ties
 * table row and node together, so most checks compare tags with IDs.
 */
#include "core/clsRegistry.h"
#include "core/modGlobals.h"
#include "coupons/clsCoupon.h"
#include "coupons/rptExpiredCoupons.h"
#include "platform/reports/report_preview.h"
#include "platform/base/vb.h"
#include "tests/coupon_windows/couponhost.h"
#include "tests/coupons/couponfixture.h"
#include "tests/support/testenv.h"
#include "tests/support/testregistry.h"

#include <QApplication>
#include <QFile>
#include <QTest>

using namespace couponfixture;

namespace {
// Sets the same six fields on every call, so one object can be staged again for another coupon.
// The pointer returned is the caller's own object, handed back only so that AddNew() can be
// chained. Quantity, size and product make up the node text "2-16 oz Milk".
clsCoupon* staged(clsCoupon& c, const QString& manufacturer, const QString& product) {
    c.setManufacturer(manufacturer);
    c.setproduct(product);
    c.setSize("16 oz");
    c.setQuantity("2");
    c.setCategory("Dairy");
    c.setExpiration("Never");
    return &c;
}

// Stages a coupon as staged() does and saves it over the coupon with that ID as the editor
// does: loaded, then every staged field given as changed.
bool saveOver(clsCoupon& c, qint64 id, const QString& manufacturer, const QString& product, const QString& notes = {}) {
    staged(c, manufacturer, product)->setComments(notes);
    // The stored row is loaded first because UpdateCoupon takes it together with the changed
    // fields. The map repeats the staged values and must be kept equal to staged(); empty notes go
    // in as a null QVariant, not as an empty string.
    LoadedRecord loaded = clsCoupon::EditRecord(id);
    return c.UpdateCoupon(loaded, {{"Manufacturer", manufacturer}, {"Product", product}, {"Size", "16 oz"},
                                   {"Quantity", "2"}, {"Category", "Dairy"}, {"Expiration", "Never"},
                                   {"Comments", notes.isEmpty() ? QVariant() : QVariant(notes)}});
}

// Returns null when no such window is showing, which is the expected result of a purge without a
// report. Hidden previews are passed over, so one that was closed earlier is not taken for a new
// one.
report::PreviewWindow* expiredReportWindow() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* p = qobject_cast<report::PreviewWindow*>(w))
            if (p->isVisible() && qobject_cast<rptExpiredCoupons*>(p->report())) return p;
    return nullptr;
}
}  // namespace

class TestCouponTree : public QObject {
    Q_OBJECT
private slots:
    void addNewPutsNodeUnderNewManufacturer() {
        TestEnv env;
        CouponHost host;
        // Seeds the highest ID with 56, so the next coupon gets 57 and the key and tag below can
        // be fixed texts.
        env.exec("INSERT INTO Coupons (ID) VALUES (56)");
        clsCoupon c;
        QVERIFY(staged(c, "Zeta", "Milk")->AddNew());
        TreeNode* zeta = host.tree.Nodes().Item("Zeta");
        QVERIFY(zeta->Bold());
        QCOMPARE(zeta->Children(), 1);
        TreeNode* node = zeta->Child();
        // The key joins product and ID, so two coupons for the same product still get different
        // keys.
        QCOMPARE(node->Key(), QString("Milk 57"));
        QCOMPARE(node->Text(), QString("2-16 oz Milk"));
        QCOMPARE(node->ForeColor(), QColor(100, 100, 100));
        QCOMPARE(node->Tag(), QString("57"));
        QVERIFY(env.boxes().isEmpty());
    }

    // A manufacturer another program added after the tree was filled: in the table, not in the
    // tree. The coupon is stored without an error and its node goes under the manufacturer's
    // new node, however the coupon spells the name.
    void addNewUnderManufacturerAddedElsewhere_data() {
        QTest::addColumn<QString>("typed");
        QTest::newRow("as stored") << "Acme";
        QTest::newRow("other letter case") << "ACME";
    }
    void addNewUnderManufacturerAddedElsewhere() {
        QFETCH(QString, typed);
        TestEnv env;
        CouponHost host;
        host.manufacturer("Zeta");
        env.exec("INSERT INTO Manufacturer (Name) VALUES ('Acme')");  // known, but not in the tree
        clsCoupon c;
        QVERIFY(staged(c, typed, "Milk")->AddNew());
        QCOMPARE(count(env, "SELECT COUNT(*) FROM Coupons"), 1LL);
        QVERIFY2(env.boxes().isEmpty(), qPrintable(env.boxes().value(0).text));
        TreeNode* manufacturer = host.tree.Nodes().Item("Root")->Child();
        // Walks the manufacturers under the root and compares folded names, because the new node
        // may be spelled either way. If none matches, the loop ends on null and the next check
        // fails.
        for (; manufacturer && vb::FoldAscii(manufacturer->Key()) != "acme"; manufacturer = manufacturer->Next()) {}
        QVERIFY(manufacturer);
        QCOMPARE(manufacturer->Children(), 1);
        QCOMPARE(manufacturer->Child()->Text(), QString("2-16 oz Milk"));
        // A second coupon finds the node the first one made.
        clsCoupon second;
        // A third spelling, "acme", must join the same node and not start another one.
        QVERIFY(staged(second, "acme", "Soup")->AddNew());
        QCOMPARE(manufacturer->Children(), 2);
        QVERIFY(env.boxes().isEmpty());
    }

    // The reminder setting is on for both deletions, so it is the second argument that decides: 1
    // posts a message, 0 posts none. The node goes in both cases.
    void deleteRemovesNodeAndPostsReminder() {
        TestEnv env;
        CouponHost host;
        modGlobals::Registry().CouponAddReminder(true);
        clsCoupon c;
        QVERIFY(staged(c, "Acme", "Soup")->AddNew());
        QVERIFY(staged(c, "Acme", "Milk")->AddNew());
        const qint64 soup = env.cn().Scalar("SELECT ID FROM Coupons WHERE Product = 'Soup'").toLongLong();
        const qint64 milk = env.cn().Scalar("SELECT ID FROM Coupons WHERE Product = 'Milk'").toLongLong();
        c.DeleteCoupon(soup, 1);
        QCOMPARE(host.tags("Acme"), QStringList{QString::number(milk)});
        QCOMPARE(host.messages.size(), 1);
        QCOMPARE(host.messages.first(), (QStringList{"Discard Coupon for Acme's Soup", "", day(0), "1"}));
        QCOMPARE(env.cn().Scalar("SELECT Body FROM Messages").toString(), QString("(None)"));
        c.DeleteCoupon(milk, 0);
        QVERIFY(host.tags("Acme").isEmpty());
        QCOMPARE(host.messages.size(), 1);
    }

    // An update must keep the row's ID and the columns that were not staged, and move the node
    // from the old manufacturer to the new one under the same tag.
    void updateKeepsIdClaimAndMark() {
        TestEnv env;
        CouponHost host;
        clsCoupon c;
        QVERIFY(staged(c, "Acme", "Soup")->AddNew());
        const qint64 id = env.cn().LastInsertId();
        // OwnerList and MarkForPurge are set by SQL because saveOver() does not pass them; finding
        // them unchanged afterwards shows that the update writes only the fields given to it.
        env.cn().Execute(ado::Write::Import, "UPDATE Coupons SET OwnerList = 'Weekly', MarkForPurge = 1 WHERE ID = ?", {id});
        QVERIFY(saveOver(c, id, "Best", "Chowder", "Two per visit"));
        QCOMPARE(count(env, "SELECT COUNT(*) FROM Coupons"), 1LL);
        // Reads the row back through the same object: once the query is open, the getters return
        // the stored values and not the staged ones.
        c.OpenDB("SELECT * FROM Coupons", ado::adOpenKeyset, ado::adLockReadOnly);
        QCOMPARE(c.CouponDBID(), id);
        QCOMPARE(c.Manufacturer(), QString("Best"));
        QCOMPARE(c.product(), QString("Chowder"));
        QCOMPARE(c.OwnerList(), QString("Weekly"));
        QVERIFY(c.MarkForPurge());
        QCOMPARE(c.Comments(), QString("Two per visit"));
        c.CloseDB();
        QVERIFY(host.tags("Acme").isEmpty());
        QCOMPARE(host.tags("Best"), QStringList{QString::number(id)});
        QCOMPARE(host.tree.Nodes().Item("Best")->Child()->Text(), QString("2-16 oz Chowder"));
        QCOMPARE(count(env, "SELECT COUNT(*) FROM Messages"), 0LL);
        // The ID after the only coupon's does not exist, so the update returns false and must not
        // insert a row instead.
        QVERIFY(!saveOver(c, id + 1, "Best", "Chowder"));  // nothing to write over
        QCOMPARE(count(env, "SELECT COUNT(*) FROM Coupons"), 1LL);
    }

    void manufacturerNodeMatchedIgnoringCase_data() {
        QTest::addColumn<bool>("update");
        QTest::newRow("add") << false;
        QTest::newRow("update") << true;
    }
    void manufacturerNodeMatchedIgnoringCase() {
        // The tree groups "ACME" under the node "Acme", as the table compares the names.
        QFETCH(bool, update);
        TestEnv env;
        CouponHost host;
        env.exec("INSERT INTO Manufacturer (Name) VALUES ('Acme')");
        host.manufacturer("Acme");
        qint64 id = 0;
        if (update) {
            // This row is written by SQL and so has no node yet. The update has to create one
            // under "Acme", not just move an existing one.
            env.exec("INSERT INTO Coupons (Manufacturer, Product, Size, Quantity, Expiration) "
                     "VALUES ('ACME', 'Soup', '16 oz', '2', 'Never')");
            id = env.cn().LastInsertId();
            clsCoupon c;
            QVERIFY(saveOver(c, id, "ACME", "Chowder"));
        } else {
            clsCoupon c;
            QVERIFY(staged(c, "ACME", "Chowder")->AddNew());
            id = env.cn().Scalar("SELECT ID FROM Coupons").toLongLong();
        }
        QVERIFY(env.boxes().isEmpty());
        QCOMPARE(host.tags("Acme"), QStringList{QString::number(id)});
        // Node keys are told apart by letter case, since "Acme" does exist here. A second
        // manufacturer node spelled "ACME" would therefore be found by this check.
        QVERIFY(!host.tree.Nodes().Exists("ACME"));
    }

    void purgeRemovesNodesAndReports_data() {
        QTest::addColumn<bool>("doReport");
        QTest::newRow("no report") << false;
        QTest::newRow("report") << true;
    }
    // Of three coupons, two must go: one past its date and one marked for purging. The third
    // expires on day(0) and stays, so a coupon still counts as valid on its last day.
    void purgeRemovesNodesAndReports() {
        QFETCH(bool, doReport);
        TestEnv env;
        CouponHost host;
        host.manufacturer("Acme");
        host.manufacturer("Best");
        Coupon old{"Acme", "Old Soup"};
        old.expiration = day(-1);
        Coupon fresh{"Acme", "Fresh Soup"};
        fresh.expiration = day(0);
        Coupon picked{"Best", "Picked Chowder"};
        picked.marked = true;
        picked.id = 40000;
        const qint64 ids[] = {coupon(env, old), coupon(env, fresh), coupon(env, picked)};
        for (int i = 0; i < 3; ++i) {
            const QString manufacturer = i == 2 ? "Best" : "Acme";
            // The nodes get keys k0 to k2, unlike the product and ID keys that AddNew makes, so
            // the purge has to find them by the ID in their tags.
            host.tree.Nodes().Add(manufacturer, tvwChild, QString("k%1").arg(i), "c")->SetTag(QString::number(ids[i]));
        }
        clsCoupon c;
        c.AutoPurge(doReport);
        QCOMPARE(host.tags("Acme"), QStringList{QString::number(ids[1])});
        QVERIFY(host.tags("Best").isEmpty());
        QCOMPARE(count(env, "SELECT COUNT(*) FROM Coupons"), 1LL);
        report::PreviewWindow* window = expiredReportWindow();
        // A preview opens exactly when a report was asked for; without one there is nothing more
        // to check.
        QCOMPARE(window != nullptr, doReport);
        if (!window) return;
        QCOMPARE(window->windowTitle(), QString("Expired Coupons"));
        // The report shows the rows as they were before the deletion.
        report::Report* r = window->report();
        // Two rows are reported although the table holds only one coupon by now, the one that was
        // kept.
        QCOMPARE(r->Data().rowCount(), 2);
        const QString text = r->ExportText(report::key_def_Text);
        for (const char* expected : {"Expired Coupon List", "Old Soup", "Picked Chowder", "Acme", "Best", "Qty."})
            QVERIFY2(text.contains(expected), expected);
        QVERIFY(!text.contains("Fresh Soup"));
        const QString copy = env.folder() + "/ExpiredCoupons.htm";
        QVERIFY(!QFile::exists(copy));  // a preview writes no copy
        // Emptied first so that the path compared below can only come from this print.
        modGlobals::LastReportFile.clear();
        QVERIFY(r->PrintReport());
        QVERIFY(QFile::exists(copy));
        QCOMPARE(modGlobals::LastReportFile, copy);
        window->close();
    }

    // Printing still succeeds with the setting off, but leaves no file. The single marked coupon
    // gives the report a row to print.
    void printWithoutCopySetting() {
        TestEnv env;
        modGlobals::Registry().SaveReportCopy(false);
        coupon(env, Coupon{.marked = true});
        rptExpiredCoupons r;
        QVERIFY(r.PrintReport());
        QVERIFY(!QFile::exists(env.folder() + "/ExpiredCoupons.htm"));
    }
};
PANTROVA_TEST(TestCouponTree)
#include "tst_coupontree.moc"
