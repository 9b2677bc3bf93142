/*
 * Drives the cost entry window through its checks, its exits and its saves, with a catalogue and
 * message boxes supplied by a TestEnv. The data methods supply rows, and the method of the same
 * name without "_data" runs once per row. The two adjustCost tests hand a function to whenModal
 * before opening the prompt, because the opening call returns only when the prompt is done. That
 * function types and clicks, and locals captured by reference carry what it saw back out.
 * Afterwards the tests compare the returned text, the stored product and the boxes raised.
 */
#include "spending/frmShoppingListEditCost.h"
#include "tests/spending_windows/windowfixture.h"
#include "tests/support/elsewhere.h"
#include "tests/support/testregistry.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

using namespace spendfixture;
using namespace windowfixture;
using elsewhere::By;

class TestEditCost : public QObject {
    Q_OBJECT
private slots:
    // The dollar sign may lead a number but does not count as one, so "$2.49" passes while "$"
    // alone fails just as "" does.
    void validateCost_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("passes");
        QTest::newRow("with dollar sign") << "$2.49" << true;
        QTest::newRow("plain") << "2.49" << true;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("letters") << "abc" << false;
        QTest::newRow("dollar sign alone") << "$" << false;
    }
    void validateCost() {
        QFETCH(QString, text);
        QFETCH(bool, passes);
        // Declared before the window so that it is destroyed after it.
        TestEnv env;
        frmShoppingListEditCost w;
        w.txtNewCost->setText(text);
        QCOMPARE(w.ValidateCost(), passes);
        if (passes) {
            QVERIFY(env.boxes().isEmpty());
        } else {
            // A failed QCOMPARE leaves the method, so at(0) below is reached only when there is a
            // box to read.
            QCOMPARE(env.boxes().size(), 1);
            QCOMPARE(env.boxes().at(0).text, QString("The Cost must be a numeric value."));
            QCOMPARE(env.boxes().at(0).title, QString("Notice"));
            QCOMPARE(env.boxes().at(0).style, int(vbInformation));
        }
    }

    // What each way out answers, and whether the catalogue takes the cost.
    void adjustCost_data() {
        // A cancelled prompt answers with the old cost as displayed, "$2.50", while OK answers
        // with the text as typed, so "$3.10" keeps its sign although 3.10 is stored.
        QTest::addColumn<bool>("palm");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("how");  // ok, oneshot, cancel, frame, badok
        QTest::addColumn<QString>("answer");
        QTest::addColumn<double>("catalogue");
        QTest::newRow("OK changes the catalogue") << false << "3.10" << "ok" << "3.10" << 3.10;
        QTest::newRow("OK with dollar sign") << false << "$3.10" << "ok" << "$3.10" << 3.10;
        QTest::newRow("this list only") << false << "3.10" << "oneshot" << "3.10" << 2.5;
        QTest::newRow("Cancel") << false << "3.10" << "cancel" << "$2.50" << 2.5;
        QTest::newRow("frame acts as Cancel") << false << "3.10" << "frame" << "$2.50" << 2.5;
        QTest::newRow("bad cost then Cancel") << false << "abc" << "badok" << "$2.50" << 2.5;
        QTest::newRow("handheld OK leaves the catalogue") << true << "3.10" << "ok" << "3.10" << 2.5;
        QTest::newRow("handheld Cancel") << true << "3.10" << "cancel" << "$2.50" << 2.5;
    }
    void adjustCost() {
        QFETCH(bool, palm);
        QFETCH(QString, typed);
        QFETCH(QString, how);
        QFETCH(QString, answer);
        QFETCH(double, catalogue);
        TestEnv env;
        // The apostrophe in O'Neil makes the lookup and the save cope with a quote inside a value.
        const qint64 id = product(env, "Flour", "O'Neil", "5 lb", 2.5);
        QString oldShown;
        whenModal<frmShoppingListEditCost>([&](frmShoppingListEditCost* w) {
            oldShown = w->lblOldCost->text();
            shot(w, "editcost");
            QCOMPARE(w->txtNewCost->text(), w->lblOldCost->text());
            w->txtNewCost->setText(typed);
            if (how == "oneshot") w->chkOneShot->setChecked(true);
            // The oneshot row differs from the ok row only by the ticked box, so the box alone
            // accounts for the catalogue staying at 2.5.
            if (how == "ok" || how == "oneshot") w->cmdOK_Click();
            if (how == "cancel") w->cmdCancel_Click();
            if (how == "frame") w->close();
            // OK on "abc" raises one box and leaves the prompt up; the Cancel that follows lets
            // the waiting call return "$2.50".
            if (how == "badok") {
                w->cmdOK_Click();
                QVERIFY(w->isVisible());
                w->cmdCancel_Click();
            }
        });
        // GetPalmCost is given just the cost as text and no product, whereas AdjustCost looks the
        // product up. AdjustCost takes O'Neil before Flour, the reverse of product() above.
        const QString result = palm ? frmShoppingListEditCost::GetPalmCost("2.5")
                                    : frmShoppingListEditCost::AdjustCost("O'Neil", "Flour", "5 lb");
        // Also fails if the prompt never appeared, since oldShown would still be empty.
        QCOMPARE(oldShown, QString("$2.50"));
        QCOMPARE(result, answer);
        QCOMPARE(value(env, "SELECT Cost FROM Product WHERE ID = ?", {id}).toDouble(), catalogue);
        QCOMPARE(env.boxes().size(), how == "badok" ? 1 : 0);
    }

    // The price entry writes the catalogue's cost only where the user changed it, and only over
    // the cost it showed: a cost changed meanwhile by another window or program is kept when the
    // user left the shown one, a cost changed in both places is asked about as Product Detail
    // asks, and No keeps the prompt as typed.
    void adjustCostAfterChangeElsewhere_data() {
        QTest::addColumn<By>("by");
        QTest::addColumn<QString>("elsewhere");  // run while the prompt shows $1.00
        QTest::addColumn<QString>("typed");      // "" leaves the shown cost
        QTest::addColumn<int>("reply");
        QTest::addColumn<QString>("asked");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("stored");  // Name|Cost afterwards, or "gone"
        // Each case is added once per kind of change, so the six cases make twelve rows.
        for (By by : {By::Window, By::Program}) {
            auto add = [&](const char* name, const char* sql, const char* typed, int reply, const char* asked,
                           const char* answer, const char* stored) {
                QTest::newRow(elsewhere::rowName(name, by)) << by << QString(sql) << QString(typed) << reply
                                                            << QString(asked) << QString(answer) << QString(stored);
            };
            // Nothing is typed, so OK answers the "$1.00" shown while the 2.5 written meanwhile
            // stays. The reply goes unused here, as in the other rows that expect no box.
            add("cost elsewhere, OK with the cost shown", "UPDATE Product SET Cost = 2.50 WHERE Name = 'Flour'", "",
                vbNo, "", "$1.00", "Flour|2.5");
            add("cost in both places, Yes", "UPDATE Product SET Cost = 2.50 WHERE Name = 'Flour'", "3", vbYes,
                "Product Changed", "3", "Flour|3");
            // The answer is "$1.00" because No leaves the prompt open and the test then cancels
            // it.
            add("cost in both places, No", "UPDATE Product SET Cost = 2.50 WHERE Name = 'Flour'", "3", vbNo,
                "Product Changed", "$1.00", "Flour|2.5");
            // The save must still reach the product although the name it was opened with no longer
            // matches.
            add("renamed elsewhere, cost here", "UPDATE Product SET Name = 'Bread Flour' WHERE Name = 'Flour'", "3",
                vbNo, "", "3", "Bread Flour|3");
            add("deleted elsewhere", "DELETE FROM Product WHERE Name = 'Flour'", "3", vbOK, "Product Not Found",
                "$1.00", "gone");
            // Writes the cost the product already has, so an update that leaves the value alike
            // must not count as a change.
            add("nothing elsewhere", "UPDATE Product SET Cost = 1 WHERE Name = 'Flour'", "3", vbNo, "", "3", "Flour|3");
        }
    }
    void adjustCostAfterChangeElsewhere() {
        QFETCH(By, by);
        QFETCH(QString, elsewhere);
        QFETCH(QString, typed);
        QFETCH(int, reply);
        QFETCH(QString, asked);
        QFETCH(QString, answer);
        QFETCH(QString, stored);
        TestEnv env;
        const qint64 id = product(env, "Flour", "O'Neil", "5 lb", 1.0);
        QStringList titles;
        bool keptOpen = false;
        QString keptText;
        whenModal<frmShoppingListEditCost>([&](frmShoppingListEditCost* w) {
            QCOMPARE(w->lblOldCost->text(), QString("$1.00"));
            elsewhere::change(env, by, elsewhere);
            if (!typed.isEmpty()) w->txtNewCost->setText(typed);
            // Boxes are cleared and the reply queued before the click, because the question is
            // raised and answered inside cmdOK_Click.
            env.clearBoxes();
            env.answer({reply});
            w->cmdOK_Click();
            for (const MessageBoxRecord& box : env.boxes()) titles << box.title;
            // Visibility and text are read before the Cancel below, which would hide the
            // difference between a save made and one refused.
            keptOpen = w->isVisible();
            keptText = w->txtNewCost->text();
            if (keptOpen) w->cmdCancel_Click();
        });
        const QString result = frmShoppingListEditCost::AdjustCost("O'Neil", "Flour", "5 lb");
        // Joining the titles checks their number too: a second box would add a comma and another
        // title.
        QCOMPARE(titles.join(','), asked);
        QCOMPARE(result, answer);
        // A save not made keeps the prompt open with what the user typed.
        QCOMPARE(keptOpen, !asked.isEmpty() && stored != "Flour|3" && stored != "Bread Flour|3");
        if (keptOpen) QCOMPARE(keptText, typed);
        const QVariant name = value(env, "SELECT Name FROM Product WHERE ID = ?", {id});
        // A name that is not valid means the row is gone. QString::number drops trailing zeros, so
        // a cost of 3.0 gives "Flour|3".
        QCOMPARE(name.isValid() ? name.toString() + "|" +
                                      QString::number(value(env, "SELECT Cost FROM Product WHERE ID = ?", {id}).toDouble())
                                : QString("gone"),
                 stored);
        // The save must neither bring back a deleted product nor add a second one beside a renamed
        // one.
        QCOMPARE(value(env, "SELECT COUNT(*) FROM Product").toInt(), stored == "gone" ? 0 : 1);
    }
};

PANTROVA_TEST(TestEditCost)
#include "tst_editcost.moc"
