// The coupon editor saves into the coupon it loaded only what its user changed: a value or note
// changed meanwhile by another window or program is kept, a field changed in both places is
// asked about, a coupon deleted meanwhile may be stored anew; opening a coupon that is gone
// says so and takes it off the coupon tree.
#include "core/clsRegistry.h"
#include "core/modGlobals.h"
#include "coupons/frmNewCoupon.h"
#include "platform/data/ado.h"
#include "platform/views/keyedtree.h"
#include "platform/windows/msgbox.h"
#include "tests/coupon_windows/couponhost.h"
#include "tests/support/elsewhere.h"
#include "tests/support/testenv.h"
#include "tests/support/testregistry.h"

#include <QComboBox>
#include <QPlainTextEdit>
#include <QTest>

using elsewhere::By;

namespace {

// Puts the same coupon into the database and the tree, as the editor works on both. The
// manufacturer's node must come first, because the coupon's node is added under its key.
void fixture(TestEnv& env, CouponHost& host) {
    env.exec("INSERT INTO Manufacturer (Name) VALUES ('Acme')");
    env.exec("INSERT INTO ItemCategory (Name) VALUES ('Soups')");
    env.exec("INSERT INTO Coupons (ID, Manufacturer, Product, Size, Value, DiscountDouble, Expiration, Quantity, "
             "Category, Store, OwnerList, Comments) VALUES (40000, 'Acme', 'Soup', '10 oz', '0.50', '0', 'Never', "
             "'2', 'Soups', ' ', 'Weekly', NULL)");
    host.manufacturer("Acme");
    // The key is product, blank and ID, the text is quantity-size product, and the tag is the bare
    // ID. The tests later look nodes up by this key and compare this text.
    host.tree.Nodes().Add("Acme", tvwChild, "Soup 40000", "2-10 oz Soup")->SetTag("40000");
}

// Size|Value|Quantity|OwnerList|Comments of every coupon, by ID.
QStringList coupons(TestEnv& env) {
    // NULL reads as an empty string, so the fixture's coupon gives "10 oz|0.50|2|Weekly|" with
    // nothing after the last bar. Sorting by ID keeps the order fixed when there are two coupons.
    ado::Recordset rs;
    rs.Open("SELECT * FROM Coupons ORDER BY ID", env.cn());
    QStringList out;
    for (; !rs.isEOF(); rs.MoveNext())
        out << QStringList{rs.TextOrEmpty("Size"), rs.TextOrEmpty("Value"), rs.TextOrEmpty("Quantity"),
                           rs.TextOrEmpty("OwnerList"), rs.TextOrEmpty("Comments")}
                   .join('|');
    return out;
}

// Joins the titles of the boxes shown so far. An empty string therefore means that nothing was
// asked, and a second, unexpected box would change the result.
QString titles(TestEnv& env) {
    QStringList out;
    for (const MessageBoxRecord& b : env.boxes()) out << b.title;
    return out.join(',');
}

// Completion is turned off before the window opens, so the size and value a test enters stay as
// given.
frmNewCoupon* openEditor() {
    modGlobals::Registry().ComboAutoComplete(false);
    modGlobals::Registry().AllowExplode(false);
    return frmNewCoupon::ShowWindow();
}

// Closes the editor even when a failed check leaves the test early. It must be declared after env
// and host: destructors run in reverse order, so the editor goes while the database and the tree
// it uses still exist.
struct EditorGuard {
    ~EditorGuard() {
        if (frmNewCoupon::OpenInstance()) frmNewCoupon::OpenInstance()->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

}  // namespace

class TestCouponEditSave : public QObject {
    Q_OBJECT
private slots:
    void saveAfterChangeElsewhere_data() {
        QTest::addColumn<By>("by");
        QTest::addColumn<QString>("elsewhere");
        QTest::addColumn<QString>("size");   // typed
        QTest::addColumn<QString>("value");  // typed
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("asked");
        QTest::addColumn<QStringList>("stored");
        QTest::addColumn<bool>("saved");
        // Each case runs twice, once with the change made by another window and once by another
        // program, and must end the same way.
        for (By by : {By::Window, By::Program}) {
            // An empty asked means that no box may appear. Such rows still pass vbNo, so a
            // needless question would be answered No as well as show up in the titles.
            auto add = [&](const char* name, const char* sql, const char* size, const char* value, int answer,
                           const char* asked, const QStringList& stored, bool saved) {
                QTest::newRow(elsewhere::rowName(name, by)) << by << QString(sql) << QString(size) << QString(value)
                                                            << answer << QString(asked) << stored << saved;
            };
            // The typed value equals the loaded 0.50, so it is no change by the user and the 1.00
            // from elsewhere stays. The size was changed here alone and is written.
            add("value elsewhere, size here", "UPDATE Coupons SET Value = '1.00' WHERE ID = 40000", "12 oz", "0.50",
                vbNo, "", {"12 oz|1.00|2|Weekly|"}, true);
            add("note added elsewhere, value here", "UPDATE Coupons SET Comments = 'Twice on Tuesdays' WHERE ID = 40000",
                "10 oz", "0.75", vbNo, "", {"10 oz|0.75|2|Weekly|Twice on Tuesdays"}, true);
            // Neither of these two fields is touched by the test, so the stored owner and count
            // must survive the save.
            add("claimed and counted elsewhere, size here",
                "UPDATE Coupons SET OwnerList = 'Party', Quantity = '3' WHERE ID = 40000", "12 oz", "0.50", vbNo, "",
                {"12 oz|0.50|3|Party|"}, true);
            // Loaded 0.50, now stored as 1.00, typed 0.75: all three differ, so the editor must
            // ask. No keeps 1.00 and leaves the edit open; Yes in the next case writes 0.75.
            add("value in both places, No", "UPDATE Coupons SET Value = '1.00' WHERE ID = 40000", "10 oz", "0.75", vbNo,
                "Coupon Changed", {"10 oz|1.00|2|Weekly|"}, false);
            add("value in both places, Yes", "UPDATE Coupons SET Value = '1.00' WHERE ID = 40000", "10 oz", "0.75",
                vbYes, "Coupon Changed", {"10 oz|0.75|2|Weekly|"}, true);
            add("deleted elsewhere, No", "DELETE FROM Coupons WHERE ID = 40000", "12 oz", "0.50", vbNo,
                "Coupon Not Found", {}, false);
            // The coupon stored anew keeps the quantity 2 but not the owner: "Weekly" belonged to
            // the deleted one.
            add("deleted elsewhere, saved as new", "DELETE FROM Coupons WHERE ID = 40000", "12 oz", "0.50", vbYes,
                "Coupon Not Found", {"12 oz|0.50|2||"}, true);
            // Another coupon for the same product is no conflict. It gets a higher ID and so comes
            // second, its unset fields read as empty, and the edited coupon keeps its own values.
            add("coupon added elsewhere", "INSERT INTO Coupons (Manufacturer, Product, Size, Value) VALUES ('Acme', "
                "'Soup', '10 oz', '0.25')", "12 oz", "0.50", vbNo, "", {"12 oz|0.50|2|Weekly|", "10 oz|0.25|||"}, true);
        }
    }
    void saveAfterChangeElsewhere() {
        QFETCH(By, by);
        QFETCH(QString, elsewhere);
        QFETCH(QString, size);
        QFETCH(QString, value);
        QFETCH(int, answer);
        QFETCH(QString, asked);
        QFETCH(QStringList, stored);
        QFETCH(bool, saved);
        TestEnv env;
        CouponHost host;
        fixture(env, host);
        EditorGuard guard;
        frmNewCoupon* w = openEditor();
        // The coupon has to be loaded before the change elsewhere. The other way round the editor
        // would start from the changed values and there would be nothing to reconcile.
        w->EditCoupon("40000");
        QVERIFY(w->Editing());
        elsewhere::change(env, by, elsewhere);
        w->cboSize->setEditText(size);
        w->cboCouponValue->setEditText(value);
        // Drops boxes from the loading step, so that titles() reports those of the save alone. The
        // answer must be waiting before the click, which asks and saves in one go.
        env.clearBoxes();
        env.answer({answer});
        w->cmdOK_Click();
        QCOMPARE(titles(env), asked);
        QCOMPARE(coupons(env), stored);
        // A save clears the window for the next coupon; one not made keeps the edit as typed.
        QCOMPARE(w->Editing(), !saved);
        QCOMPARE(w->cboSize->currentText(), saved ? QString() : size);
        QCOMPARE(w->cboCouponValue->currentText(), saved ? QString() : value);
        // A coupon deleted elsewhere leaves the tree, stored anew or not.
        if (stored.isEmpty()) QCOMPARE(host.tags("Acme"), QStringList());
        // The lowest ID is the edited coupon: either it is the sole one, or the one added
        // elsewhere has a higher ID. That other coupon is not expected in the tree, so a single
        // tag is right even with two stored.
        if (saved) {
            // The tree shows the coupon as stored, once.
            const qint64 id = env.cn().Scalar("SELECT MIN(ID) FROM Coupons").toLongLong();
            QCOMPARE(host.tags("Acme"), QStringList{QString::number(id)});
            // The quantity is read back from the database because it may have been changed
            // elsewhere. In the claimed and counted case the node must read "3-12 oz Soup", not
            // the 2 that was loaded.
            const QString quantity = env.cn().Scalar("SELECT Quantity FROM Coupons WHERE ID = ?", {id}).toString();
            QCOMPARE(host.tree.Nodes().TryItem("Soup " + QString::number(id))->Text(), quantity + "-" + size + " Soup");
        }
    }

    // A pick of a coupon deleted elsewhere says so in plain words and takes its node away.
    void editOfCouponGoneElsewhere_data() {
        QTest::addColumn<By>("by");
        QTest::newRow("other window") << By::Window;
        QTest::newRow("other program") << By::Program;
    }
    void editOfCouponGoneElsewhere() {
        QFETCH(By, by);
        TestEnv env;
        CouponHost host;
        fixture(env, host);
        EditorGuard guard;
        frmNewCoupon* w = openEditor();
        // Here the coupon goes before it is picked, while its node is still in the tree, so the
        // editor meets a tag with no stored coupon behind it.
        elsewhere::change(env, by, "DELETE FROM Coupons WHERE ID = 40000");
        env.clearBoxes();
        w->EditCoupon("40000");
        QVERIFY(!w->Editing());
        QCOMPARE(env.boxes().size(), 1);
        QCOMPARE(env.boxes().first().title, QString("Coupon Not Found"));
        QCOMPARE(env.boxes().first().text,
                 QString("This coupon is no longer stored: another window or program deleted it."));
        QCOMPARE(host.tags("Acme"), QStringList());
        // A failed load must leave the fields empty, with nothing of the missing coupon to save by
        // mistake.
        QCOMPARE(w->cboProduct->currentText(), QString());
    }
};
PANTROVA_TEST(TestCouponEditSave)
#include "tst_couponeditsave.moc"
