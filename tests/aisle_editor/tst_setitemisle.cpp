/*
 * Tests the window that gives a single product its own aisle in a store, against a database set up
 * by each test. They check which aisle is shown as the present one, the limit of the order arrows,
 * and what OK writes after the user's answer. The last test goes through the static entry point
 * with its modal dialogs. Box answers and dialog handlers have to be set before the call that
 * brings the box or dialog up, because that call does not return until it is closed.
 */
#include "catalog/frmSelectStore.h"
#include "catalog/frmSetItemIsle.h"
#include "platform/data/ado.h"
#include "tests/support/modalwindow.h"
#include "tests/support/envreadback.h"
#include "tests/support/testenv.h"
#include "tests/support/testpaths.h"
#include "tests/support/testregistry.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>

namespace {

// Milk has a category that Depot maps to aisle 7, while Gizmo has none and so can have no mapped
// aisle. The row for the store Other would show up as aisle 2 if the store were left out of the
// lookup.
void fixture(TestEnv& env) {
    env.exec("INSERT INTO Product (Name, Manufacturer, Category) VALUES ('Milk', 'O''Neil', 'Dairy'), ('Gizmo', 'Acme', '')");
    env.exec("INSERT INTO IsleMap (Store, ItemCategory, Isle, IsleOrder) VALUES ('Depot', 'Dairy', '7', 3), "
             "('Other', 'Dairy', '2', 1)");
}

}  // namespace

class TestSetItemIsle : public QObject {
    Q_OBJECT
private slots:
    // The same product is shown with and without a row in AlternateIsleMap: the category gives 7
    // and 3, and the product's own row, when there is one, takes precedence with 12 and 9.
    void showsThePresentAisle_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<bool>("alternate");
        QTest::addColumn<QString>("isle");
        QTest::addColumn<QString>("order");
        QTest::newRow("category's aisle") << "Milk" << false << "7" << "3";
        QTest::newRow("alternate wins") << "Milk" << true << "12" << "9";
        QTest::newRow("no category") << "Gizmo" << false << "- None -" << "- None -";
    }
    void showsThePresentAisle() {
        QFETCH(QString, item);
        QFETCH(bool, alternate);
        QFETCH(QString, isle);
        QFETCH(QString, order);
        TestEnv env;
        fixture(env);
        if (alternate)
            env.exec("INSERT INTO AlternateIsleMap (StoreName, ItemName, ItemManufacturer, StoreIsle, StoreIsleOrder) "
                     "VALUES ('Depot', 'Milk', 'O''Neil', '12', 9)");
        frmSetItemIsle w;
        w.Prepare(item, item == "Milk" ? "O'Neil" : "Acme", "Depot", false);
        QCOMPARE(w.windowTitle(), QString("Set Item Isle"));
        QCOMPARE(w.lblOldIsle->text(), isle);
        QCOMPARE(w.lblOldOrder->text(), order);
        QCOMPARE(w.cboNewIsle->currentText(), QString("<Enter or Select>"));
        QCOMPARE(w.txtNewOrder->text(), QString("1"));
        // OK stays disabled while no aisle has been entered; the placeholder text does not count
        // as one.
        QVERIFY(!w.cmdOK->isEnabled());
        if (alternate) {
            w.show();
            w.grab().save(testsupport::keptFolder() + "/frmSetItemIsle.png");
        }
        QVERIFY(env.boxes().isEmpty());
    }
    // The order has a floor of 1: a step down from 1 leaves 1, while 4 goes to 3 or 5.
    void orderArrows_data() {
        QTest::addColumn<QString>("start");
        QTest::addColumn<int>("step");
        QTest::addColumn<QString>("result");
        QTest::newRow("down from 1 stays") << "1" << -1 << "1";
        QTest::newRow("down from 4") << "4" << -1 << "3";
        QTest::newRow("up from 4") << "4" << 1 << "5";
    }
    void orderArrows() {
        QFETCH(QString, start);
        QFETCH(int, step);
        QFETCH(QString, result);
        TestEnv env;
        frmSetItemIsle w;
        w.txtNewOrder->setText(start);
        w.UpDown1->stepBy(step);
        QCOMPARE(w.txtNewOrder->text(), result);
    }
    // One alternate row exists beforehand. After Yes a single row with 14 and 5 is expected, so
    // the old one must be replaced and not joined by a second. After No the old 12 and 9 must be
    // untouched.
    void okWritesOneAlternate_data() {
        QTest::addColumn<int>("answer");
        QTest::addColumn<QStringList>("alternates");
        QTest::addColumn<bool>("closed");
        QTest::newRow("Yes replaces the earlier row") << int(vbYes) << QStringList{"Depot|Milk|O'Neil|14|5"} << true;
        QTest::newRow("No writes nothing, stays open") << int(vbNo) << QStringList{"Depot|Milk|O'Neil|12|9"} << false;
    }
    void okWritesOneAlternate() {
        QFETCH(int, answer);
        QFETCH(QStringList, alternates);
        QFETCH(bool, closed);
        TestEnv env;
        fixture(env);
        env.exec("INSERT INTO AlternateIsleMap (StoreName, ItemName, ItemManufacturer, StoreIsle, StoreIsleOrder) "
                 "VALUES ('Depot', 'Milk', 'O''Neil', '12', 9)");
        // Depot now has two rows for Dairy, 7 from the fixture and this one with 12. The question
        // expected below names 12.
        env.exec("INSERT INTO IsleMap (Store, ItemCategory, Isle, IsleOrder) VALUES ('Depot', 'Dairy', '12', 9)");
        frmSetItemIsle w;
        w.Prepare("Milk", "O'Neil", "Depot", false);
        w.show();
        w.cboNewIsle->setEditText("14");
        QVERIFY(w.cmdOK->isEnabled());
        w.txtNewOrder->setText("5");
        // The answer is queued before the click, since the box opens and closes within it.
        env.answer({answer});
        w.cmdOK->click();
        QCOMPARE(env.boxes().size(), 1);
        QCOMPARE(env.boxes()[0].text, QString("O'Neil's Milk is mapped to 12 for Store Depot by default. Do you want to "
                                              "create an Alternate Mapping for this item?"));
        QCOMPARE(env.boxes()[0].title, QString("Alternate Isle Map"));
        QCOMPARE(env.boxes()[0].style, vbYesNo + vbQuestion + vbDefaultButton2);
        QCOMPARE(testsupport::rows(env, "SELECT StoreName, ItemName, ItemManufacturer, StoreIsle, StoreIsleOrder FROM AlternateIsleMap"),
                 alternates);
        QCOMPARE(w.isVisible(), !closed);
        // The result is OK after either answer, so it does not tell whether a row was written; the
        // table and the window's visibility do.
        QCOMPARE(w.Result(), QString("OK"));
    }
    // Gizmo has no category. OK then asks nothing, writes nothing and leaves the window open, and
    // Cancel has to end it with BAD.
    void unmappedProductStaysOpen() {
        TestEnv env;
        fixture(env);
        frmSetItemIsle w;
        w.Prepare("Gizmo", "Acme", "Depot", true);
        w.show();
        w.cboNewIsle->setEditText("3");
        w.cmdOK->click();
        QVERIFY(w.isVisible());
        QVERIFY(env.boxes().isEmpty());
        QCOMPARE(testsupport::rows(env, "SELECT COUNT(*) FROM AlternateIsleMap"), QStringList{"0"});
        w.cmdCancel->click();
        QCOMPARE(w.Result(), QString("BAD"));
    }
    void entryPoint() {
        TestEnv env;
        fixture(env);
        // No store given and none chosen: BAD, and no dialog.
        testsupport::whenModalOf<frmSelectStore>([](frmSelectStore* picker) { picker->cmdCancel->click(); });
        QCOMPARE(frmSetItemIsle::SetItemIsle("Milk", "O'Neil", ""), QString("BAD"));
        QVERIFY(env.boxes().isEmpty());
        // A chosen store comes back after OK.
        testsupport::whenModalOf<frmSelectStore>([](frmSelectStore* picker) {
            // The handler for the second dialog is set while the first is still open, so it is in
            // place when SetItemIsle goes on to show the aisle window.
            picker->cboStoreName->setEditText("Depot");
            picker->cmdSelect->click();
            testsupport::whenModalOf<frmSetItemIsle>([](frmSetItemIsle* w) {
                QCOMPARE(w->lblOldIsle->text(), QString("7"));
                w->cboNewIsle->setEditText("9");
                w->cmdOK->click();
            });
        });
        // Answers are used in order: vbOK closes the notice about loading the store's aisles,
        // vbYes agrees to the alternate mapping.
        env.answer({vbOK, vbYes});
        QCOMPARE(frmSetItemIsle::SetItemIsle("Milk", "O'Neil", ""), QString("Depot"));
        QCOMPARE(env.boxes()[0].text, QString("Load Depot's Isles!!"));
        QCOMPARE(env.boxes()[0].title, QString("Pantrova"));
        QCOMPARE(env.boxes()[0].style, int(vbOKOnly));
        // The handler entered an aisle but no order, so the row gets the window's initial order of
        // 1.
        QCOMPARE(testsupport::rows(env, "SELECT StoreIsle, StoreIsleOrder FROM AlternateIsleMap"), QStringList{"9|1"});
        // A given store: OK, and Cancel is BAD.
        testsupport::whenModalOf<frmSetItemIsle>([](frmSetItemIsle* w) { w->cmdCancel->click(); });
        // With the store given no picker is expected, so a handler is set for the aisle window
        // alone.
        QCOMPARE(frmSetItemIsle::SetItemIsle("Milk", "O'Neil", "Depot"), QString("BAD"));
    }
};

PANTROVA_TEST(TestSetItemIsle)
#include "tst_setitemisle.moc"
