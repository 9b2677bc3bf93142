/*
 * Exercises the New Product window: when Add is available, how the list boxes complete, how the
 * cost and store are checked, and which rows an Add writes. Each test fills the tables first and
 * then builds the window, whose lists are loaded from them. Text is put in by key clicks or set
 * directly, and the Validate methods are mostly called by hand, since an unshown window has no
 * real focus changes; one test shows the window and moves the focus for real. Results are read
 * from the widgets, the boxes recorded by env and the tables.
 */
#include "catalog/frmProductNew.h"
#include "core/modGlobals.h"
#include "core/clsRegistry.h"
#include "platform/data/ado.h"
#include "tests/support/testenv.h"
#include "tests/support/testregistry.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {
long long count(TestEnv& env, const QString& sql) { return env.cn().Scalar(sql).toLongLong(); }
void fixture(TestEnv& env) {
    // Corner Market is both a manufacturer and a store, which is what raises the question whether
    // the manufacturer should become the item's store as well. Its name also serves as the entry
    // that "co" completes to.
    env.exec("INSERT INTO Manufacturer (Name, UPC_Number) VALUES ('Acme', '12345'), ('Corner Market', '')");
    // Cereal is left out on purpose: tests use it as a category typed in for the first time.
    env.exec("INSERT INTO ItemCategory (Name) VALUES ('Dairy'), ('Spices')");
    env.exec("INSERT INTO Store (Name, isles) VALUES ('Corner Market', 12)");
}
// A product typed in with what Add asks for.
void typeOats(frmProductNew& w) {
    QTest::keyClicks(w.txtProduct, "Oats");
    w.cboManufacturer->setEditText("Acme");
    w.cboCategory->setEditText("Cereal");
}
}  // namespace

class TestFrmProductNew : public QObject {
    Q_OBJECT
private slots:
    void addEnablesOnlyWhenItMay() {
        TestEnv env;
        fixture(env);
        frmProductNew w;
        QCOMPARE(w.windowTitle(), QString("New Product Entry"));
        // The counts are those of the fixture, so the "<Enter or Select>" shown below is only text
        // in the edit field and not an entry of the list.
        QCOMPARE(w.cboManufacturer->count(), 2);
        QCOMPARE(w.cboCategory->count(), 2);
        QCOMPARE(w.cboStore->count(), 1);
        QCOMPARE(w.cboManufacturer->currentText(), QString("<Enter or Select>"));
        // The fields are filled one at a time, and Add must stay off until the last of the three
        // holds something. Three blanks do not count as a category, whereas Cereal does although
        // no list has it. Emptying one field turns Add off again.
        QVERIFY(!w.cmdAddProduct->isEnabled());
        QTest::keyClicks(w.txtProduct, "Oats");
        w.cboManufacturer->setEditText("Acme");
        QVERIFY(!w.cmdAddProduct->isEnabled());
        w.cboCategory->setEditText("   ");
        QVERIFY(!w.cmdAddProduct->isEnabled());
        w.cboCategory->setEditText("Cereal");
        QVERIFY(w.cmdAddProduct->isEnabled());
        w.txtProduct->clear();
        QVERIFY(!w.cmdAddProduct->isEnabled());
    }
    // Typing into a list box completes from its entries only while the setting asks for it.
    void comboBoxesComplete_data() {
        // "shown" is the full text after typing. With completion on, the entry's own letters
        // replace the typed ones, so "co" ends as "Corner Market" and not "corner Market".
        QTest::addColumn<bool>("setting");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::newRow("on, an entry begins so") << true << "co" << "Corner Market";  // the entry as listed
        QTest::newRow("on, no entry") << true << "Zed" << "Zed";
        QTest::newRow("off") << false << "co" << "co";
    }
    void comboBoxesComplete() {
        QFETCH(bool, setting);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        TestEnv env;
        fixture(env);
        // Set before the window is built, so the window has the wanted setting from the start.
        modGlobals::Registry().ComboAutoComplete(setting);
        frmProductNew w;
        // The prompt text has to go first, or the keys would be added to it and nothing would
        // match.
        w.cboManufacturer->lineEdit()->clear();
        QTest::keyClicks(w.cboManufacturer->lineEdit(), typed);
        // For "co" the completed part is "rner Market", everything after the two typed letters.
        // For "Zed", and with completion off, nothing is added and the selection is empty.
        QCOMPARE(w.cboManufacturer->currentText(), shown);
        // The completed part is selected, so the next key typed replaces it.
        QCOMPARE(w.cboManufacturer->lineEdit()->selectedText(), shown.mid(typed.size()));
        // Whatever the manufacturer box shows, listed or not, must count as a manufacturer for
        // Add.
        QTest::keyClicks(w.txtProduct, "Oats");
        w.cboCategory->setEditText("Dairy");
        QVERIFY(w.cmdAddProduct->isEnabled());
        // Leaves completion switched on for whatever runs next.
        modGlobals::Registry().ComboAutoComplete(true);
    }
    void addWritesExactlyItsRows() {
        TestEnv env;
        fixture(env);
        frmProductNew w;
        // The names contain both kinds of quote, which would end an SQL string early if they were
        // pasted into a statement as they are.
        QTest::keyClicks(w.txtProduct, "Mom's \"Best\" Oats");
        w.cboManufacturer->setEditText("O'Neil");
        w.cboCategory->setEditText("Cereal");
        w.cboStore->setEditText("Corner Market");
        w.txtCost->setText("1234.5");
        // Validate rewrites the box as "$1,234.50". Add then has to read the currency sign and the
        // comma back, and 1234.5 must arrive in the table.
        QVERIFY(w.txtCost_Validate());
        QCOMPARE(w.txtCost->text(), QString("$1,234.50"));
        w.chkCreateInventory->setChecked(true);
        QCOMPARE(w.chkLookout->text(), QString("Mark This as a lookout Product"));  // the words apart
        w.chkLookout->setChecked(true);
        QTest::mouseClick(w.cmdAddProduct, Qt::LeftButton);
        QVERIFY(env.boxes().isEmpty());

        ado::Recordset rs;
        // The whole table is opened without a condition, so a count of 1 shows that Add wrote this
        // product and no second one.
        rs.Open("SELECT * FROM Product", env.cn(), ado::adOpenKeyset, ado::adLockReadOnly);
        QCOMPARE(rs.RecordCount(), 1L);
        QCOMPARE(rs.Text("Name"), QString("Mom's \"Best\" Oats"));
        QCOMPARE(rs.Text("Manufacturer"), QString("O'Neil"));
        QCOMPARE(rs.Text("Category"), QString("Cereal"));
        // The size was never filled in; it is stored as "Any", not as an empty text.
        QCOMPARE(rs.Text("Size"), QString("Any"));
        QCOMPARE(rs.Double("Cost"), 1234.5);
        QVERIFY(rs.Bool("lookout"));
        // A store and a cost were given, so the product counts as bought today. Bran, further
        // down, has neither and keeps NULL here.
        QCOMPARE(rs.Text("LastPurchasedDate"), QDate::currentDate().toString(Qt::ISODate));
        const qint64 id = rs.Long("ID");
        // The doubled quote is SQL's way of writing one quote inside a string. A manufacturer
        // typed in for the first time gets an empty UPC number, and the fixture's two rows become
        // three.
        QCOMPARE(count(env, "SELECT COUNT(*) FROM Manufacturer WHERE Name = 'O''Neil' AND UPC_Number = ''"), 1LL);
        QCOMPARE(count(env, "SELECT COUNT(*) FROM Manufacturer"), 3LL);
        QCOMPARE(count(env, "SELECT COUNT(*) FROM ItemCategory"), 2LL);  // no category row
        // The price row must carry the ID of the product just written, hence the ID read from the
        // record set above. ItemListName is empty, as no shopping list was involved.
        QCOMPARE(count(env, QString("SELECT COUNT(*) FROM SpendHistory WHERE ItemID = %1 AND ItemListCost = 1234.5 AND "
                                    "ItemStore = 'Corner Market' AND ItemListDate = '%2' AND ItemListName = ''")
                                .arg(id)
                                .arg(QDate::currentDate().toString(Qt::ISODate))),
                 1LL);
        // Ready for the next product, with the lists grown.
        QCOMPARE(w.txtProduct->text(), QString());
        QCOMPARE(w.cboCategory->currentText(), QString("<Enter or Select>"));
        QVERIFY(!w.cmdAddProduct->isEnabled());
        QVERIFY(!w.chkCreateInventory->isChecked());
        // Cereal is now in the category list although ItemCategory got no row for it, so the list
        // cannot come from that table alone.
        QVERIFY(w.cboCategory->findText("Cereal") >= 0);
        QVERIFY(w.cboManufacturer->findText("O'Neil") >= 0);

        // The same manufacturer again: no second row; no store: no price row.
        QTest::keyClicks(w.txtProduct, "Bran");
        // The different letter case must find the stored O'Neil, so the count stays at three.
        w.cboManufacturer->setEditText("o'neil");
        w.cboCategory->setEditText("Cereal");
        QTest::mouseClick(w.cmdAddProduct, Qt::LeftButton);
        QCOMPARE(count(env, "SELECT COUNT(*) FROM Manufacturer"), 3LL);
        QCOMPARE(count(env, "SELECT COUNT(*) FROM SpendHistory"), 1LL);
        // With the cost box left empty the cost is stored as 0, and the price history still has
        // only the first product's row.
        QCOMPARE(count(env, "SELECT COUNT(*) FROM Product WHERE Name = 'Bran' AND Cost = 0 AND LastPurchasedDate IS NULL"), 1LL);
    }
    // The store typed with blanks at its ends is the store's name in the spending history, as every
    // name column keeps it; a store not on the list is filed the same way.
    void storeInTheHistoryAsItsName_data() {
        // "stored" is the name without the brackets that the check puts around it.
        QTest::addColumn<QString>("store");
        QTest::addColumn<QString>("stored");
        QTest::newRow("a blank after") << "Corner Market " << "Corner Market";
        QTest::newRow("tab and non-breaking space") << QString("\tCorner Market") + QChar(0x00A0) << "Corner Market";
        QTest::newRow("as typed") << "Corner Market" << "Corner Market";
    }
    void storeInTheHistoryAsItsName() {
        QFETCH(QString, store);
        QFETCH(QString, stored);
        TestEnv env;
        fixture(env);
        frmProductNew w;
        typeOats(w);
        w.cboStore->setEditText(store);
        w.txtCost->setText("2");
        QVERIFY(w.txtCost_Validate());
        QTest::mouseClick(w.cmdAddProduct, Qt::LeftButton);
        QVERIFY(env.boxes().isEmpty());
        // The brackets make blanks at either end visible. group_concat joins all rows, so a second
        // price row would give "[Corner Market],[Corner Market]" and fail too.
        QCOMPARE(env.cn().Scalar("SELECT group_concat('[' || ItemStore || ']') FROM SpendHistory").toString(),
                 "[" + stored + "]");
    }
    void costChecks_data() {
        // "keepsFocus" is true where Validate refuses to let the box go, and an empty "title"
        // means no box appears. "storeAfter" is the text of the store box once Validate is done.
        QTest::addColumn<QString>("cost");
        QTest::addColumn<QString>("store");
        QTest::addColumn<bool>("keepsFocus");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("storeAfter");
        QTest::newRow("dollar sign allowed") << "$3" << "" << false << "" << "$3.00" << "<Enter or Select>";
        // Text that is no number brings a message, but the focus may leave and the text stays as
        // typed.
        QTest::newRow("no number") << "abc" << "" << false << "Cost Error" << "abc" << "<Enter or Select>";
        // The one case that holds the focus. The store is also set back to its prompt, so the next
        // attempt to leave with an empty cost is no longer refused for it.
        QTest::newRow("blank with a store") << "" << "Corner Market" << true << "Notice" << "" << "<Enter or Select>";
        QTest::newRow("blank without a store") << "" << "" << false << "" << "" << "<Enter or Select>";
    }
    void costChecks() {
        QFETCH(QString, cost);
        QFETCH(QString, store);
        QFETCH(bool, keepsFocus);
        QFETCH(QString, title);
        QFETCH(QString, shown);
        QFETCH(QString, storeAfter);
        TestEnv env;
        fixture(env);
        frmProductNew w;
        // Without a store in the data the box keeps its prompt, which counts as no store.
        if (!store.isEmpty()) w.cboStore->setEditText(store);
        w.txtCost->setText(cost);
        // Validate returns true when the focus may leave, hence the negation.
        QCOMPARE(!w.txtCost_Validate(), keepsFocus);
        QCOMPARE(w.txtCost->text(), shown);
        QCOMPARE(w.cboStore->currentText(), storeAfter);
        if (title.isEmpty()) {
            QVERIFY(env.boxes().isEmpty());
        } else {
            QCOMPARE(env.boxes().size(), 1);
            QCOMPARE(env.boxes().first().title, title);
        }
        if (title == "Cost Error") {
            QCOMPARE(env.boxes().first().text, QString("The Cost value must be a numeric value, but the '$' sign is allowed."));
            QCOMPARE(env.boxes().first().icon(), int(vbExclamation));
        }
        if (title == "Notice")
            QCOMPARE(env.boxes().first().text,
                     QString("If a Store is selected, you must enter a cost for the item at that Store."));
    }
    void leavingTheCostBoxValidates() {
        TestEnv env;
        fixture(env);
        frmProductNew w;
        w.show();
        // Only an active window gives focus to its widgets, so the test waits for activation
        // before it moves the focus.
        QApplication::setActiveWindow(&w);
        QVERIFY(QTest::qWaitForWindowActive(&w));
        w.txtCost->setFocus();
        // Focus changes may take effect only as events are processed; the QTRY macros keep
        // processing them until the condition holds or time runs out.
        QTRY_VERIFY(w.txtCost->hasFocus());
        QTest::keyClicks(w.txtCost, "2.5");
        w.txtProduct->setFocus();  // leaving the box formats it
        QTRY_COMPARE(w.txtCost->text(), QString("$2.50"));
        QVERIFY(w.txtProduct->hasFocus());

        w.cboStore->setEditText("Corner Market");
        w.txtCost->setFocus();
        QTRY_VERIFY(w.txtCost->hasFocus());
        w.txtCost->clear();
        w.txtProduct->setFocus();  // a store without a cost: the focus stays in the cost box
        QTRY_VERIFY(w.txtCost->hasFocus());
        // Putting the focus back must not validate a second time: there is exactly one box.
        QCOMPARE(env.boxes().size(), 1);
        QCOMPARE(env.boxes().first().title, QString("Notice"));
        w.hide();
    }
    void costNoNumberStopsTheAdd() {
        TestEnv env;
        fixture(env);
        frmProductNew w;
        typeOats(w);
        // Validate is not called here, so the bad cost reaches Add itself. Add has to report it
        // under its own name and stop before any product is written.
        w.txtCost->setText("abc");
        QTest::mouseClick(w.cmdAddProduct, Qt::LeftButton);
        QCOMPARE(env.boxes().size(), 1);
        QVERIFY(env.boxes().first().text.endsWith("(Occurred in frmProductNew.cmdAddProduct)"));
        QCOMPARE(count(env, "SELECT COUNT(*) FROM Product"), 0LL);
        QCOMPARE(w.txtProduct->text(), QString("Oats"));  // nothing cleared
    }
    // The manufacturer is a name: "Acme " with a blank, a tab or a non-breaking space at an end is
    // the manufacturer "Acme" already stored; blanks alone are none, and Add stays off.
    void trimmedManufacturer_data() {
        // "adds" tells both whether Add is enabled and whether the product ends up under Acme;
        // where it is false, the product is expected under "Any".
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("adds");
        const QString nbsp(QChar(0x00A0));
        QTest::newRow("blank") << "Acme " << true;
        QTest::newRow("tab") << "\tAcme" << true;
        QTest::newRow("non-breaking space") << "Acme" + nbsp << true;
        QTest::newRow("blanks alone") << "   " << false;
        QTest::newRow("tab alone") << "\t" << false;
    }
    void trimmedManufacturer() {
        QFETCH(QString, typed);
        QFETCH(bool, adds);
        TestEnv env;
        fixture(env);
        modGlobals::Registry().ComboAutoComplete(false);
        frmProductNew w;
        QTest::keyClicks(w.txtProduct, "Oats");
        w.cboCategory->setEditText("Dairy");
        w.cboManufacturer->setEditText(typed);
        QCOMPARE(w.cmdAddProduct->isEnabled(), adds);
        // A click that comes all the same (as the dialog's default button may) files a product
        // without a manufacturer under "Any", as Product Detail does, and adds no manufacturer.
        w.cmdAddProduct_Click();
        QVERIFY(env.boxes().isEmpty());
        // BINARY compares the exact characters, so "acme" or "Acme " would not be counted even if
        // the column itself compares more loosely.
        QCOMPARE(count(env, "SELECT COUNT(*) FROM Product WHERE Manufacturer = 'Acme' COLLATE BINARY"), adds ? 1LL : 0LL);
        QCOMPARE(count(env, "SELECT COUNT(*) FROM Product WHERE Manufacturer = 'Any' COLLATE BINARY"), adds ? 0LL : 1LL);
        QCOMPARE(count(env, "SELECT COUNT(*) FROM Product"), 1LL);
        // Still the two of the fixture in each case: Acme is found again, and "Any" does not
        // become a manufacturer.
        QCOMPARE(count(env, "SELECT COUNT(*) FROM Manufacturer"), 2LL);
        modGlobals::Registry().ComboAutoComplete(true);
    }
    void storeQuestions_data() {
        QTest::addColumn<int>("answer");
        QTest::newRow("Yes") << int(vbYes);
        QTest::newRow("No") << int(vbNo);
    }
    void storeQuestions() {
        QFETCH(int, answer);
        TestEnv env;
        fixture(env);
        modGlobals::Registry().ComboAutoComplete(false);  // the text keeps the letter case typed
        frmProductNew w;
        w.cboManufacturer->setEditText("corner market");
        // The answer is handed over first because the box comes up inside Validate. Either answer
        // lets the focus leave, so Validate returns true for both.
        env.answer({answer});
        QVERIFY(w.cboManufacturer_Validate());
        QCOMPARE(env.boxes().first().title, QString("Set Store"));
        QCOMPARE(env.boxes().first().text,
                 QString("corner market is also a Store Name. Would you like to set this as this Item's Store as well?"));
        // Yes copies the manufacturer as typed, in small letters, and not the store's own
        // spelling.
        QCOMPARE(w.cboStore->currentText(), answer == vbYes ? QString("corner market") : QString("<Enter or Select>"));

        // The checks read the first box, so the one from the manufacturer question has to be
        // cleared away.
        env.clearBoxes();
        w.cboStore->setEditText(" Deli ");
        env.answer({answer});
        QVERIFY(w.cboStore_Validate());
        QCOMPARE(env.boxes().first().title, QString("Add Store"));
        // The message repeats the text with its blanks, hence the double spaces around Deli. The
        // table and the list get the trimmed name, and only on Yes, while the edit field keeps
        // what was typed.
        QCOMPARE(env.boxes().first().text, QString("Would you like to add the Store  Deli  to the database?"));
        QCOMPARE(count(env, "SELECT COUNT(*) FROM Store WHERE Name = 'Deli'"), answer == vbYes ? 1LL : 0LL);
        QCOMPARE(w.cboStore->findText("Deli") >= 0, answer == vbYes);
        QCOMPARE(w.cboStore->currentText(), QString(" Deli "));
    }
    void screenshot() {
        const QString dir = qEnvironmentVariable("PANTROVA_SCREENSHOT_DIR");
        // Runs only when a folder is named; the fields are filled first so the picture shows a
        // product ready to add.
        if (dir.isEmpty()) QSKIP("PANTROVA_SCREENSHOT_DIR names no folder for the pictures");
        TestEnv env;
        fixture(env);
        frmProductNew w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.txtProduct->setText("Oats");
        w.cboManufacturer->setEditText("Acme");
        w.cboCategory->setEditText("Cereal");
        QVERIFY(w.grab().save(dir + "/frmProductNew.png"));
        w.hide();
    }
};
PANTROVA_TEST(TestFrmProductNew)
#include "tst_frmproductnew.moc"
