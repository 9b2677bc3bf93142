// The receipt window saves each pending row as it loaded it: only the cost and store its user
// changed are written, what another window or program stored meanwhile is kept, a row changed
// in both places or deleted meanwhile is asked about, and a reconciliation not made keeps the
// rows in the window.
#include "platform/views/keyedlist.h"
#include "platform/windows/msgbox.h"
#include "spending/frmShoppingListUpdate.h"
#include "tests/spending_windows/windowfixture.h"
#include "tests/support/elsewhere.h"
#include "tests/support/testregistry.h"

#include <QComboBox>
#include <QTest>

using elsewhere::By;
using namespace spendfixture;

namespace {

// The row IDs go into the SQL that changes a purchase while the window is open. The members have
// no defaults, so a test must set an ID before it uses it.
struct Trip {
    qint64 flour, sugar;        // products
    qint64 rowFlour, rowSugar;  // their pending rows on "Weekly"
};

// Flour's purchase is stored before Sugar's, so purchases() lists Flour first; the expected lists
// of applyAfterChangeElsewhere_data() rely on that order. Both start with an empty store.
Trip trip(TestEnv& env) {
    Trip t;
    t.flour = product(env, "Flour", "Acme", "5 lb");
    t.sugar = product(env, "Sugar", "Acme", "4 lb");
    t.rowFlour = spend(env, t.flour, QDate(2026, 1, 5), 2.49, "", "Weekly");
    t.rowSugar = spend(env, t.sugar, QDate(2026, 1, 5), 1.99, "", "Weekly");
    return t;
}

// Product|cost|store|list of every purchase, in order.
QStringList purchases(TestEnv& env) {
    ado::Recordset rs;
    rs.Open("SELECT p.Name, s.ItemListCost, s.ItemStore, s.ItemListName FROM SpendHistory s JOIN Product p ON "
            "p.ID = s.ItemID ORDER BY s.SpendID",
            env.cn());
    QStringList out;
    // QString::number drops trailing zeros, so a typed "$1.50" is expected as "1.5". An empty
    // store or list leaves nothing between its bars: "Sugar|1.99||" is a purchase with no store
    // that is on no list.
    for (; !rs.isEOF(); rs.MoveNext())
        out << rs.TextOrEmpty("Name") + "|" + QString::number(rs.Double("ItemListCost")) + "|" +
                   rs.TextOrEmpty("ItemStore") + "|" + rs.TextOrEmpty("ItemListName");
    return out;
}

// Joins the titles in the order the boxes came, so "Continue,Purchase Changed" checks both which
// questions were asked and their sequence. No box at all gives an empty string.
QString titles(TestEnv& env) {
    QStringList out;
    for (const MessageBoxRecord& b : env.boxes()) out << b.title;
    return out.join(',');
}

}  // namespace

class TestReconcileSave : public QObject {
    Q_OBJECT
private slots:
    void init() {
        frmShoppingListUpdate::StorePicker() = [](int) { return QString(); };
        frmShoppingListUpdate::NewItemPicker() = [] { return QString(); };
    }

    void applyAfterChangeElsewhere_data() {
        QTest::addColumn<By>("by");
        QTest::addColumn<QString>("elsewhere");  // %1 the Flour row, %2 the Sugar row
        QTest::addColumn<QString>("flourCost");  // typed; empty: as shown
        QTest::addColumn<bool>("sugarTicked");
        QTest::addColumn<QList<int>>("answers");
        QTest::addColumn<QString>("asked");
        QTest::addColumn<QStringList>("stored");
        QTest::addColumn<bool>("saved");
        const QList<int> no{vbNo}, yes{vbYes};
        // The seven cases below run once for a change made by another window and once for one made
        // by another program, which gives 14 rows with the same expectations.
        for (By by : {By::Window, By::Program}) {
            auto add = [&](const char* name, const char* sql, const char* cost, bool sugar, const QList<int>& answers,
                           const char* asked, const QStringList& stored, bool saved) {
                QTest::newRow(elsewhere::rowName(name, by)) << by << QString(sql) << QString(cost) << sugar << answers
                                                            << QString(asked) << stored << saved;
            };
            // Flour is ticked but not edited, so the values stored elsewhere stand and nothing is
            // asked. The queued No goes unused.
            add("applied elsewhere, nothing changed here",
                "UPDATE SpendHistory SET ItemListCost = 2.29, ItemStore = 'Corner', ItemListName = '' WHERE SpendID = %1",
                "", true, no, "", {"Flour|2.29|Corner|", "Sugar|1.99||"}, true);
            // The two edits touch different fields, so they merge without a question: 1.5 from
            // here, Corner from elsewhere, and the list name cleared by applying.
            add("store elsewhere, cost here", "UPDATE SpendHistory SET ItemStore = 'Corner' WHERE SpendID = %1", "$1.50",
                true, no, "", {"Flour|1.5|Corner|", "Sugar|1.99||"}, true);
            // No stops the whole reconciliation, not just the Flour row: Sugar has no conflict,
            // yet it stays on Weekly too.
            add("cost in both places, No", "UPDATE SpendHistory SET ItemListCost = 2.29 WHERE SpendID = %1", "$1.50",
                true, no, "Purchase Changed", {"Flour|2.29||Weekly", "Sugar|1.99||Weekly"}, false);
            // Yes puts the typed 1.5 over the 2.29 stored elsewhere, and both rows leave the list.
            add("cost in both places, Yes", "UPDATE SpendHistory SET ItemListCost = 2.29 WHERE SpendID = %1", "$1.50",
                true, yes, "Purchase Changed", {"Flour|1.5||", "Sugar|1.99||"}, true);
            add("deleted elsewhere, No", "DELETE FROM SpendHistory WHERE SpendID = %1", "$1.50", true, no,
                "Purchase Not Found", {"Sugar|1.99||Weekly"}, false);
            // Yes stores Flour as a new purchase. It now follows Sugar because purchases() sorts
            // by SpendID and the new row comes later.
            add("deleted elsewhere, stored anew", "DELETE FROM SpendHistory WHERE SpendID = %1", "$1.50", true, yes,
                "Purchase Not Found", {"Sugar|1.99||", "Flour|1.5||"}, true);
            // The conflict is on the row left unticked. The first answer, Yes, passes the Continue
            // question; the second, No, declines Purchase Changed, so Flour stays pending although
            // it was ticked, and Sugar keeps what was stored elsewhere.
            add("completed elsewhere, left unticked here",
                "UPDATE SpendHistory SET ItemListCost = 1.79, ItemListName = '' WHERE SpendID = %2", "", false,
                {vbYes, vbNo}, "Continue,Purchase Changed", {"Flour|2.49||Weekly", "Sugar|1.79||"}, false);
        }
    }
    void applyAfterChangeElsewhere() {
        QFETCH(By, by);
        QFETCH(QString, elsewhere);
        QFETCH(QString, flourCost);
        QFETCH(bool, sugarTicked);
        QFETCH(QList<int>, answers);
        QFETCH(QString, asked);
        QFETCH(QStringList, stored);
        QFETCH(bool, saved);
        TestEnv env;
        const Trip t = trip(env);
        frmShoppingListUpdate w;
        w.cboShopingList->setEditText("Weekly");
        QVERIFY(w.cboShopingList_Validate());
        w.cmdLoad_Click();
        QCOMPARE(w.lvListItems->ListItems().Count(), 2);
        // Each statement holds just one of the two markers, which is why replace() is used:
        // chained arg() calls fill the lowest marker present, so a lone %2 would receive the Flour
        // ID.
        elsewhere.replace("%1", QString::number(t.rowFlour)).replace("%2", QString::number(t.rowSugar));
        // This has to come after cmdLoad_Click(), so that the window still holds the old values
        // when Apply compares them with the stored ones.
        elsewhere::change(env, by, elsewhere);
        ListItem* flour = w.lvListItems->FindItem("Flour");
        flour->SetChecked(true);
        if (!flourCost.isEmpty()) flour->SetSubItem(frmShoppingListUpdate::colCost, flourCost);
        w.lvListItems->FindItem("Sugar")->SetChecked(sugarTicked);
        // Boxes from loading are dropped here, so titles() sees just those that Apply raises.
        env.clearBoxes();
        env.answer(answers);
        w.cmdApply_Click();
        QCOMPARE(titles(env), asked);
        QCOMPARE(purchases(env), stored);
        // Not saved: the rows stay in the window as the user left them.
        QCOMPARE(w.lvListItems->ListItems().Count(), saved ? 0 : 2);
        // The cost must still be the typed text, "$1.50", and not a value read again from the
        // database.
        if (!saved && !flourCost.isEmpty())
            QCOMPARE(w.lvListItems->FindItem("Flour")->SubItems(frmShoppingListUpdate::colCost), flourCost);
    }

    // Remove on a row another window or program completed meanwhile asks before deleting it; a
    // row deleted meanwhile just leaves the window.
    void removeAfterChangeElsewhere_data() {
        QTest::addColumn<By>("by");
        QTest::addColumn<QString>("elsewhere");
        QTest::addColumn<QList<int>>("answers");
        QTest::addColumn<QString>("asked");
        QTest::addColumn<QStringList>("stored");
        QTest::addColumn<int>("rowsLeft");
        for (By by : {By::Window, By::Program}) {
            // Yes confirms the removal, then No declines deleting a purchase that has since been
            // completed: it stays stored at 1.79 and both rows stay in the window.
            QTest::newRow(elsewhere::rowName("completed elsewhere, No", by))
                << by << "UPDATE SpendHistory SET ItemListCost = 1.79, ItemListName = '' WHERE SpendID = %1"
                << QList<int>{vbYes, vbNo} << "Remove,Purchase Changed"
                << QStringList{"Sugar|1.79||", "Flour|2.49||Weekly"} << 2;
            QTest::newRow(elsewhere::rowName("completed elsewhere, Yes", by))
                << by << "UPDATE SpendHistory SET ItemListCost = 1.79, ItemListName = '' WHERE SpendID = %1"
                << QList<int>{vbYes, vbYes} << "Remove,Purchase Changed" << QStringList{"Flour|2.49||Weekly"} << 1;
            // One answer is enough, as there is no purchase left to ask a second question about.
            QTest::newRow(elsewhere::rowName("deleted elsewhere", by))
                << by << "DELETE FROM SpendHistory WHERE SpendID = %1" << QList<int>{vbYes} << "Remove"
                << QStringList{"Flour|2.49||Weekly"} << 1;
        }
    }
    void removeAfterChangeElsewhere() {
        QFETCH(By, by);
        QFETCH(QString, elsewhere);
        QFETCH(QList<int>, answers);
        QFETCH(QString, asked);
        QFETCH(QStringList, stored);
        QFETCH(int, rowsLeft);
        TestEnv env;
        // The fixture is built by hand rather than with trip(), because Sugar has to be stored
        // first here: the expected lists name Sugar before Flour.
        Trip t;
        t.sugar = product(env, "Sugar", "Acme", "4 lb");
        t.flour = product(env, "Flour", "Acme", "5 lb");
        t.rowSugar = spend(env, t.sugar, QDate(2026, 1, 5), 1.99, "", "Weekly");
        t.rowFlour = spend(env, t.flour, QDate(2026, 1, 5), 2.49, "", "Weekly");
        frmShoppingListUpdate w;
        w.cboShopingList->setEditText("Weekly");
        QVERIFY(w.cboShopingList_Validate());
        w.cmdLoad_Click();
        elsewhere::change(env, by, elsewhere.arg(t.rowSugar));
        // Remove acts on the selected row, not on ticked ones, so no row is ticked in this test.
        w.lvListItems->SetSelectedItem(w.lvListItems->FindItem("Sugar"));
        env.clearBoxes();
        env.answer(answers);
        w.mnuRemoveItem_Click();
        QCOMPARE(titles(env), asked);
        QCOMPARE(purchases(env), stored);
        QCOMPARE(w.lvListItems->ListItems().Count(), rowsLeft);
    }
};
PANTROVA_TEST(TestReconcileSave)
#include "tst_reconcilesave.moc"
