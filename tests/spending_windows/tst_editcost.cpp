#include "spending/frmShoppingListEditCost.h"
#include "tests/spending_windows/windowfixture.h"
#include "tests/support/testregistry.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

using namespace spendfixture;
using namespace windowfixture;

class TestEditCost : public QObject {
    Q_OBJECT
private slots:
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
        TestEnv env;
        frmShoppingListEditCost w;
        w.txtNewCost->setText(text);
        QCOMPARE(w.ValidateCost(), passes);
        if (passes) {
            QVERIFY(env.boxes().isEmpty());
        } else {
            QCOMPARE(env.boxes().size(), 1);
            QCOMPARE(env.boxes().at(0).text, QString("The Cost must be a numeric value."));
            QCOMPARE(env.boxes().at(0).title, QString("Notice"));
            QCOMPARE(env.boxes().at(0).style, int(vbInformation));
        }
    }

    // What each way out answers, and whether the catalogue takes the cost.
    void adjustCost_data() {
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
        const qint64 id = product(env, "Flour", "O'Neil", "5 lb", 2.5);
        QString oldShown;
        whenModal<frmShoppingListEditCost>([&](frmShoppingListEditCost* w) {
            oldShown = w->lblOldCost->text();
            shot(w, "editcost");
            QCOMPARE(w->txtNewCost->text(), w->lblOldCost->text());
            w->txtNewCost->setText(typed);
            if (how == "oneshot") w->chkOneShot->setChecked(true);
            if (how == "ok" || how == "oneshot") w->cmdOK_Click();
            if (how == "cancel") w->cmdCancel_Click();
            if (how == "frame") w->close();
            if (how == "badok") {
                w->cmdOK_Click();
                QVERIFY(w->isVisible());
                w->cmdCancel_Click();
            }
        });
        const QString result = palm ? frmShoppingListEditCost::GetPalmCost("2.5")
                                    : frmShoppingListEditCost::AdjustCost("O'Neil", "Flour", "5 lb");
        QCOMPARE(oldShown, QString("$2.50"));
        QCOMPARE(result, answer);
        QCOMPARE(value(env, "SELECT Cost FROM Product WHERE ID = ?", {id}).toDouble(), catalogue);
        QCOMPARE(env.boxes().size(), how == "badok" ? 1 : 0);
    }
};

PANTROVA_TEST(TestEditCost)
#include "tst_editcost.moc"
