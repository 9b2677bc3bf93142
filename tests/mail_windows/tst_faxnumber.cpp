/*
 * Tests the window that gives a store a fax number: how typed digits are formatted, what OK writes
 * to the Store table, and how the store box is filled. Handlers are called directly in the order a
 * user would trigger them: store name, number, validation, then OK. Answers to questions are
 * queued in TestEnv before OK runs, and the boxes shown are read back afterwards.
 */
#include "exchange/frmNewFaxNumber.h"
#include "tests/support/testenv.h"
#include "platform/data/ado.h"
#include "tests/support/testregistry.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

class TestFaxNumber : public QObject {
    Q_OBJECT
private slots:
    void formatting_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::newRow("seven digits") << "5551234" << "555-1234";
        QTest::newRow("ten digits") << "5555551234" << "(555) 555-1234";
        QTest::newRow("other length kept") << "12345" << "12345";
    }
    void formatting() {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        TestEnv env;
        frmNewFaxNumber w;
        w.cboStoreName->setEditText("Corner Shop");
        w.txtFaxNumber->setText(typed);
        QVERIFY(w.txtFaxNumber_Validate());
        QCOMPARE(w.txtFaxNumber->text(), shown);
        QVERIFY(w.cmdOK->isEnabled());
    }

    // A new store after Yes gets 0 aisles; No writes nothing; an existing store keeps its aisles.
    void save_data() {
        // In these rows an answer of 0 means that no question is expected, and isles of -1 means
        // that the store is not looked up afterwards because it must not exist.
        QTest::addColumn<QString>("store");
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("stores");
        QTest::addColumn<QString>("fax");
        QTest::addColumn<int>("isles");
        QTest::newRow("new store, Yes") << "Trader Joe's" << int(vbYes) << 2 << "555-1234" << 0;
        QTest::newRow("new store, No") << "Trader Joe's" << int(vbNo) << 1 << "" << -1;
        // The typed name differs from the stored "Corner Shop" only in case. It must match that
        // store: the count stays 1, the 12 aisles are kept and only the fax number changes.
        QTest::newRow("existing store") << "corner shop" << 0 << 1 << "555-1234" << 12;
    }
    void save() {
        QFETCH(QString, store);
        QFETCH(int, answer);
        QFETCH(int, stores);
        QFETCH(QString, fax);
        QFETCH(int, isles);
        TestEnv env;
        env.exec("INSERT INTO Store (Name, isles, FaxNumber) VALUES ('Corner Shop', 12, '')");
        // Queued before OK is pressed, because the question is answered while cmdOK_Click is still
        // running.
        if (answer) env.answer({answer});
        auto* w = new frmNewFaxNumber;
        w->DefaultStore(store);
        // Compared without case, so the box may show either the stored spelling or the one passed
        // in.
        QCOMPARE(w->cboStoreName->currentText().toLower(), store.toLower());
        w->txtFaxNumber->setText("5551234");
        // Turns "5551234" into "555-1234", the form the Store row is expected to hold after OK.
        w->txtFaxNumber_Validate();
        w->cmdOK_Click();
        QCOMPARE(env.cn().Scalar("SELECT COUNT(*) FROM Store").toInt(), stores);
        if (answer) {
            QCOMPARE(env.boxes().size(), 1);
            QCOMPARE(env.boxes().at(0).text, store + " does not exist, Do you want to add it?");
            QCOMPARE(env.boxes().at(0).title, QString("Add Store"));
        } else {
            QVERIFY(env.boxes().isEmpty());
        }
        if (isles >= 0) {
            QCOMPARE(env.cn().Scalar("SELECT FaxNumber FROM Store WHERE Name = ?", {store}).toString(), fax);
            QCOMPARE(env.cn().Scalar("SELECT isles FROM Store WHERE Name = ?", {store}).toInt(), isles);
        }
    }

    // A store name longer than a store can carry is refused before the question.
    void longStoreNameRefused() {
        TestEnv env;
        env.exec("INSERT INTO Store (Name, isles, FaxNumber) VALUES ('Corner Shop', 12, '')");
        auto* w = new frmNewFaxNumber;
        // At 300 characters the name is far over the limit of 50. No answer is queued, and the
        // single box must be the length message, so the question about adding a store was never
        // reached.
        w->DefaultStore(QString(300, 'x'));
        w->txtFaxNumber->setText("5551234");
        w->cmdOK_Click();
        QCOMPARE(env.boxes().size(), 1);
        QCOMPARE(env.boxes().at(0).text, QString("Store names can be up to 50 characters in length."));
        QCOMPARE(env.cn().Scalar("SELECT COUNT(*) FROM Store").toInt(), 1);
        delete w;
    }

    void storeList() {
        TestEnv env;
        // The three rows give two entries: the names differing only in case fold into "Corner
        // Shop", and "Zed's" moves behind it although it was inserted first.
        env.exec("INSERT INTO Store (Name, isles) VALUES ('Zed''s', 1), ('Corner Shop', 1), ('CORNER SHOP', 1)");
        frmNewFaxNumber w;
        QCOMPARE(w.cboStoreName->count(), 2);
        QCOMPARE(w.cboStoreName->itemText(0), QString("Corner Shop"));
        QCOMPARE(w.cboStoreName->itemText(1), QString("Zed's"));
        QCOMPARE(w.cboStoreName->currentText(), QString("<Select or Enter>"));
        QVERIFY(!w.cmdOK->isEnabled());
    }
};

PANTROVA_TEST(TestFaxNumber)
#include "tst_faxnumber.moc"
