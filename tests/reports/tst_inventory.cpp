// Inventory expiry at start-up and taking one product out of the inventory.
#include "platform/data/settingsstore.h"
#include "reporttestutil.h"
#include "core/modGlobals.h"
#include "spending/modInventory.h"
#include "spending/rptInventory.h"
#include "tests/support/testregistry.h"

#include <QDate>
#include <QTest>

namespace {

// Has to run before the inventory call under test, so that the value is already stored when the
// call looks it up.
void setSetting(const QString& name, const QString& value) {
    SettingsStore::setValue(QStringLiteral("Settings"), name, value);
}

// Counts back from the day of the run, so the products keep the same age whenever the tests run.
// The ISO text is also the form in which the stored dates are compared.
QString daysAgo(int days) { return QDate::currentDate().addDays(-days).toString(Qt::ISODate); }

// Products around a 30-day inventory period; returns nothing, the names tell the story.
void addProducts(TestEnv& env) {
    // The three arguments fill the placeholders in order. The fixed values (Any, 1 gal, Dairy,
    // 3.5) come back in the shopping list checks of expiry(), so change them together.
    auto add = [&](const QString& name, const QString& quantity, const QVariant& bought) {
        env.cn().Execute(ado::Write::Import, QStringLiteral("INSERT INTO Product (Manufacturer, Name, Size, Category, Cost, "
                                        "lastpurchasedquantity, LastPurchasedDate) VALUES ('Any', ?, '1 gal', 'Dairy', 3.5, ?, ?)"),
                         {name, quantity, bought});
    };
    add(QStringLiteral("Milk"), QStringLiteral("1 1/2"), daysAgo(32));      // used up since yesterday
    // Together with Milk this pins the limit: under a 30-day period an age of 31 days stays and 32
    // goes.
    add(QStringLiteral("Cream"), QStringLiteral("1"), daysAgo(31));        // the last day it counts
    add(QStringLiteral("Butter"), QStringLiteral("2"), daysAgo(0));
    add(QStringLiteral("Lard"), QStringLiteral("1"), QStringLiteral("1950-01-01"));  // not in the inventory
}

// Finds the product by name alone, which is enough because addProducts gives each of the four a
// different name.
QString boughtOn(TestEnv& env, const QString& name) {
    return env.cn().Scalar(QStringLiteral("SELECT LastPurchasedDate FROM Product WHERE Name = ?"), {name}).toString();
}

}  // namespace

// Each test builds its own TestEnv and adds the products again, then sets the settings, makes the
// call and reads back the tables and message boxes.
class TestInventoryExpiry : public QObject {
    Q_OBJECT
private slots:
    // Each setting pair on an expired product: what is asked, what lands on the list "Expired",
    // and that the product leaves the inventory but never the catalogue.
    void expiry_data() {
        // Empty text in the first two columns leaves that setting unwritten, and 0 as the answer
        // queues no reply.
        QTest::addColumn<QString>("notify");
        QTest::addColumn<QString>("nextList");
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("questions");
        QTest::addColumn<int>("listRows");
        // The reply decides here: Yes puts Milk on the list even though INVENTORY_NEXT is False.
        QTest::newRow("ask, Yes") << "True" << "False" << int(vbYes) << 1 << 1;
        QTest::newRow("ask, No") << "True" << "False" << int(vbNo) << 1 << 0;
        QTest::newRow("next list, no question") << "False" << "True" << 0 << 0 << 1;
        QTest::newRow("neither: only out of the inventory") << "False" << "False" << 0 << 0 << 0;
        // With both on, the question is still asked, and Yes adds one row, not a second one for
        // INVENTORY_NEXT.
        QTest::newRow("both on (the defaults), default answer") << "" << "" << 0 << 1 << 1;
    }
    void expiry() {
        QFETCH(QString, notify);
        QFETCH(QString, nextList);
        QFETCH(int, answer);
        QFETCH(int, questions);
        QFETCH(int, listRows);
        TestEnv env;
        addProducts(env);
        if (!notify.isEmpty()) setSetting(QStringLiteral("INVENTORY_NOTIFY"), notify);
        if (!nextList.isEmpty()) setSetting(QStringLiteral("INVENTORY_NEXT"), nextList);
        // vbYes and vbNo are both non-zero, which leaves 0 free to mean that no reply is queued.
        if (answer) env.answer({answer});

        modInventory::RemoveExpiredItems();

        QCOMPARE(env.cn().Scalar(QStringLiteral("SELECT COUNT(*) FROM Product")).toInt(), 4);
        QCOMPARE(boughtOn(env, QStringLiteral("Milk")), QStringLiteral("1899-12-30"));
        QCOMPARE(boughtOn(env, QStringLiteral("Cream")), daysAgo(31));
        QCOMPARE(boughtOn(env, QStringLiteral("Butter")), daysAgo(0));
        // Lard is far older than 30 days, yet its date must stay as it was and it must raise no
        // question; only Milk gets the 1899-12-30 date.
        QCOMPARE(boughtOn(env, QStringLiteral("Lard")), QStringLiteral("1950-01-01"));

        const auto boxes = env.boxes();
        QCOMPARE(boxes.size(), questions);
        // QCOMPARE leaves the function when it fails, so boxes[0] is read only when the expected
        // box exists.
        if (questions) {
            QCOMPARE(boxes[0].text, QStringLiteral("Inventory for Any's Milk is about to be removed.\r\n"
                                                   "Do you want to move it to the next Shopping List or delete it?\r\n\r\n"
                                                   "Press 'Yes' to move it to the next Shopping List, 'No' to delete it."));
            QCOMPARE(boxes[0].title, QStringLiteral("Move Item"));
            QCOMPARE(boxes[0].style, int(vbYesNo + vbQuestion + vbMsgBoxHelpButton + vbDefaultButton1));
            QCOMPARE(boxes[0].helpContext, 1099);
            // The row without a queued reply expects vbYes, the first button of the box and its
            // default.
            QCOMPARE(modGlobals::MsgResult, answer ? answer : int(vbYes));
        }

        ado::Recordset rs;
        rs.Open(QStringLiteral("SELECT * FROM ShopList"), env.cn());
        QCOMPARE(int(rs.RecordCount()), listRows);
        // The fields are read from the row the recordset stands on after opening, so they are
        // checked only when a row is expected.
        if (listRows) {
            QCOMPARE(rs.Text(QStringLiteral("Name")), QStringLiteral("Expired"));
            QVERIFY(rs.Bool(QStringLiteral("IsCurrent")));
            QCOMPARE(rs.Text(QStringLiteral("ItemName")), QStringLiteral("Milk"));
            QCOMPARE(rs.Text(QStringLiteral("ItemManufacturer")), QStringLiteral("Any"));
            QCOMPARE(rs.Text(QStringLiteral("ItemQuantity")), QStringLiteral("1 1/2"));  // kept as the list reads it
            QCOMPARE(rs.Text(QStringLiteral("ItemSize")), QStringLiteral("1 gal"));
            QCOMPARE(rs.Text(QStringLiteral("ItemStyle")), QStringLiteral("Dairy"));
            QCOMPARE(rs.Double(QStringLiteral("ItemCost")), 3.5);
        }
    }

    // With INVENTORY_EXPIRES off nothing is read or changed, whatever the other settings.
    void expiryOff() {
        TestEnv env;
        addProducts(env);
        setSetting(QStringLiteral("INVENTORY_EXPIRES"), QStringLiteral("False"));
        // With these two off, a run that ignored INVENTORY_EXPIRES would clear Milk's date without
        // asking, so the unchanged date below shows that the switch works.
        setSetting(QStringLiteral("INVENTORY_NOTIFY"), QStringLiteral("False"));
        setSetting(QStringLiteral("INVENTORY_NEXT"), QStringLiteral("False"));
        modInventory::RemoveExpiredItems();
        QCOMPARE(boughtOn(env, QStringLiteral("Milk")), daysAgo(32));
        QVERIFY(env.boxes().isEmpty());
    }

    // The period follows INVENTORY_DAYS.
    void periodSetting() {
        TestEnv env;
        addProducts(env);
        // At 0 days Cream, 31 days old, expires, while Butter, bought today, still counts.
        setSetting(QStringLiteral("INVENTORY_DAYS"), QStringLiteral("0"));
        setSetting(QStringLiteral("INVENTORY_NOTIFY"), QStringLiteral("False"));
        setSetting(QStringLiteral("INVENTORY_NEXT"), QStringLiteral("False"));
        modInventory::RemoveExpiredItems();
        QCOMPARE(boughtOn(env, QStringLiteral("Cream")), QStringLiteral("1899-12-30"));
        QCOMPARE(boughtOn(env, QStringLiteral("Butter")), daysAgo(0));
    }

    // A setting that cannot be read is told once, and the run goes on with its default (30 days).
    void unreadableSetting() {
        TestEnv env;
        addProducts(env);
        setSetting(QStringLiteral("INVENTORY_DAYS"), QStringLiteral("soon"));
        // With the question turned off, the one box counted below can only be the message about
        // the setting.
        setSetting(QStringLiteral("INVENTORY_NOTIFY"), QStringLiteral("False"));
        setSetting(QStringLiteral("INVENTORY_NEXT"), QStringLiteral("False"));
        modInventory::RemoveExpiredItems();
        QCOMPARE(env.boxes().size(), 1);
        QCOMPARE(env.boxes()[0].text, QStringLiteral("The setting INVENTORY_DAYS holds \"soon\", which cannot be used (Type "
                                                     "mismatch). Its default, 30, is used instead until a valid value is "
                                                     "saved."));
        // Milk at 32 days is past the default of 30, which shows that the run went on after the
        // message.
        QCOMPARE(boughtOn(env, QStringLiteral("Milk")), QStringLiteral("1899-12-30"));
    }

    // One product out of the inventory on request: found or not, and the report follows.
    void removeFromInventory() {
        TestEnv env;
        addProducts(env);
        // The database assigns the ID, so it is looked up rather than assumed.
        const qint64 butter =
            env.cn().Scalar(QStringLiteral("SELECT ID FROM Product WHERE Name = 'Butter'")).toLongLong();
        QVERIFY(!modInventory::RemoveFromInventory(9999));
        QCOMPARE(boughtOn(env, QStringLiteral("Butter")), daysAgo(0));
        QVERIFY(modInventory::RemoveFromInventory(butter));
        // Removal on request writes 1950-01-01, the date Lard starts with, whereas expiry writes
        // 1899-12-30.
        QCOMPARE(boughtOn(env, QStringLiteral("Butter")), QStringLiteral("1950-01-01"));
        rptInventory r;
        const QString text = r.ExportText(report::key_def_Text);
        // No expiry run happens in this test, so Milk is still listed at 32 days. Finding it also
        // shows that Butter is not missing merely because the report is empty.
        QVERIFY(text.contains(QStringLiteral("Milk")));
        QVERIFY(!text.contains(QStringLiteral("Butter")));
        QVERIFY(env.boxes().isEmpty());
    }
};
// The moc include that follows is needed because a class with Q_OBJECT is defined in this source
// file and not in a header.
PANTROVA_TEST(TestInventoryExpiry)
#include "tst_inventory.moc"
