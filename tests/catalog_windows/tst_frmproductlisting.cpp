/*
 * Drives the product list window and the product detail window against a throwaway set of rows and
 * checks what they show, ask and store. Each test creates a TestEnv, fills it where rows are
 * needed, and only then builds the window, because the list is expected to be loaded as soon as
 * the window exists. Actions go through the widgets or by calling the click handlers directly;
 * results are read from the list, from the message boxes that env records, and from the tables by
 * SQL. Answers to message boxes are handed to env before the action that asks.
 */
#include "catalog/frmProductDetail.h"
#include "catalog/frmProductListing.h"
#include "platform/data/ado.h"
#include "platform/views/keyedlist.h"
#include "tests/support/elsewhere.h"
#include "tests/support/testenv.h"
#include "tests/support/testregistry.h"

#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {
// Flattens the list to one string per row, top to bottom, so a comparison checks the order along
// with the content. Rows count from 1, and so do the subitems, with Text() as the first column:
// SubItems(4) is the fifth column, the one headed "Watch". Product 40000 becomes "Butter|Dairy
// Co|Yes".
QStringList names(const frmProductListing& w) {
    QStringList out;
    for (int i = 1; i <= w.lvProducts->ListItems().Count(); ++i) {
        const ListItem* row = w.lvProducts->ListItems().Item(i);
        out << row->Text() + "|" + row->SubItems(1) + "|" + row->SubItems(4);
    }
    return out;
}
void fixture(TestEnv& env) {
    // The two products named Salt differ in manufacturer, size and lookout, so code that picks a
    // product by name alone shows up as a wrong row. Butter has the highest ID but the first name,
    // which tells sorting by name from sorting by ID, and 40000 is more than a signed 16-bit
    // integer can hold.
    env.exec("INSERT INTO Product (ID, Name, Manufacturer, Size, Category, lookout, Cost) VALUES "
             "(1, 'Salt', 'Acme', '1 lb', 'Spices', 0, 0.99), (2, 'Salt', 'Morton', '2 lb', 'Spices', 1, 1.49), "
             "(3, 'Sea Salt 50%', 'Acme', '8 oz', 'Spices', 1, 3.5), (4, 'Milk', 'Dairy Co', '1 gal', 'Dairy', 0, 2.99), "
             "(40000, 'Butter', 'Dairy Co', '1 lb', 'Dairy', 1, 4.25)");
    // The first coupon agrees with product 2 in manufacturer, name and size. The second agrees
    // with product 1 in manufacturer and name but not in size (9 lb against 1 lb), so it must not
    // make the Acme salt a coupon item.
    env.exec("INSERT INTO Coupons (Manufacturer, Product, Size) VALUES ('Morton', 'Salt', '2 lb'), ('Acme', 'Salt', '9 lb')");
    env.exec("INSERT INTO ShopList (Name, ItemName) VALUES ('Weekly', 'Milk')");
}
// Returns long long because QCOMPARE wants the same type on both sides; expected counts are
// therefore written as 0LL and 1LL.
long long count(TestEnv& env, const QString& sql) { return env.cn().Scalar(sql).toLongLong(); }
}  // namespace

// QTest runs the private slots as tests, and a slot ending in _data supplies the rows for the slot
// of the same name. Q_OBJECT in a source file also needs the .moc include at the end of it.
class TestFrmProductListing : public QObject {
    Q_OBJECT
private slots:
    void emptyTableKeepsTheFirstText() {
        TestEnv env;
        frmProductListing w;
        QCOMPARE(w.lvProducts->ListItems().Count(), 0);
        // The description has two wordings, one for an empty table and one for a filled one. They
        // part only after "have", so the prefix compared has to reach beyond that word.
        QVERIFY(w.lblDescription->text().startsWith("Below is a listing of all of the products that have been entered"));
    }
    void loadsAndSorts() {
        TestEnv env;
        fixture(env);
        frmProductListing w;
        QCOMPARE(w.windowTitle(), QString("Product Listing"));
        QCOMPARE(names(w), (QStringList{"Butter|Dairy Co|Yes", "Milk|Dairy Co|No", "Salt|Acme|No", "Salt|Morton|Yes",
                                        "Sea Salt 50%|Acme|Yes"}));
        QVERIFY(w.lblDescription->text().startsWith("Below is a listing of all of the products that have ever been"));
        QCOMPARE(w.lvProducts->ColumnHeaders().Item(5)->Text(), QString("Watch"));
        // The tag carries the product's ID as text; it is what tells apart rows that show the same
        // name.
        QCOMPARE(w.lvProducts->ListItems().Item(1)->Tag(), QString("40000"));
        // ColumnClick counts columns from 0, while ColumnHeaders().Item() counts from 1, so click
        // 0 belongs to header 1. The list starts ascending by name, and this click turns it to
        // descending.
        emit w.lvProducts->ColumnClick(0);
        QCOMPARE(w.lvProducts->ListItems().Item(1)->Text(), QString("Sea Salt 50%"));
        QCOMPARE(w.lvProducts->ColumnHeaders().Item(1)->Icon().toString(), QString("Dsc"));
        emit w.lvProducts->ColumnClick(1);  // another column: the order flips again
        // Ascending by manufacturer puts an Acme product on top. There are two of them, so only
        // the manufacturer is compared, not which of the two comes first.
        QCOMPARE(w.lvProducts->ListItems().Item(1)->SubItems(1), QString("Acme"));
        QCOMPARE(w.lvProducts->ColumnHeaders().Item(2)->Icon().toString(), QString("Asc"));
        // The sort mark has to leave the column sorted before, or two headers would claim the
        // order.
        QVERIFY(w.lvProducts->ColumnHeaders().Item(1)->Icon().toString().isEmpty());
    }
    // "check" holds the object names of the boxes to tick, separated by commas and ticked in that
    // order; "expected" is in the form that names() returns.
    void search_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("check");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("inside names") << "alt" << "" << QStringList{"Salt|Acme|No", "Salt|Morton|Yes", "Sea Salt 50%|Acme|Yes"};
        QTest::newRow("percent is plain") << "0%" << "" << QStringList{"Sea Salt 50%|Acme|Yes"};
        // "salt" alone finds three products. Sea Salt has no coupon and the Acme coupon is for
        // another size, which leaves Morton.
        QTest::newRow("coupon items") << "salt" << "chkCouponItemsOnly" << QStringList{"Salt|Morton|Yes"};
        // The letter "l" is in Milk and in the three salts; Milk drops out because it is on the
        // list Weekly.
        QTest::newRow("not on a list") << "l" << "chkNotOnShopList"
                                      << QStringList{"Salt|Acme|No", "Salt|Morton|Yes", "Sea Salt 50%|Acme|Yes"};
        // The letter "t" is in Butter and the three salts; the Acme salt has lookout 0 and drops
        // out.
        QTest::newRow("lookout") << "t" << "chkOnlyLookoutItems"
                                 << QStringList{"Butter|Dairy Co|Yes", "Salt|Morton|Yes", "Sea Salt 50%|Acme|Yes"};
        // The lookout box alone would also let Sea Salt 50% through, so a result of just Morton
        // shows that the coupon restriction holds with both boxes ticked.
        QTest::newRow("coupon box first keeps lookout out") << "salt" << "chkCouponItemsOnly,chkOnlyLookoutItems"
                                                            << QStringList{"Salt|Morton|Yes"};
    }
    void search() {
        QFETCH(QString, text);
        QFETCH(QString, check);
        QFETCH(QStringList, expected);
        TestEnv env;
        fixture(env);
        frmProductListing w;
        QVERIFY(!w.cmdSearch->isEnabled());
        // An empty "check" gives no parts and ticks nothing. The names must be those of real
        // boxes, since findChild returns null for an unknown one.
        for (const QString& name : check.split(',', Qt::SkipEmptyParts)) w.findChild<QCheckBox*>(name)->setChecked(true);
        QTest::keyClicks(w.cboSearch->lineEdit(), text);
        QVERIFY(w.cmdSearch->isEnabled());
        QTest::mouseClick(w.cmdSearch, Qt::LeftButton);
        QCOMPARE(names(w), expected);
        QTest::mouseClick(w.cmdSearch, Qt::LeftButton);  // again: replaced, not added to
        QCOMPARE(names(w), expected);
    }
    // The answers are used up in order: first the delete question, then the one about the history.
    // Cancel ends the matter at the first box, so one answer is enough there. Declining the second
    // keeps the product as well.
    void deletesTheRowsProduct_data() {
        QTest::addColumn<QList<int>>("answers");
        QTest::addColumn<bool>("deleted");
        QTest::newRow("OK, history Yes") << QList<int>{vbOK, vbYes} << true;
        QTest::newRow("Cancel") << QList<int>{vbCancel} << false;
        QTest::newRow("history declined") << QList<int>{vbOK, vbNo} << false;
    }
    void deletesTheRowsProduct() {
        QFETCH(QList<int>, answers);
        QFETCH(bool, deleted);
        TestEnv env;
        fixture(env);
        // The second question is about spending history, so the product to be deleted gets a row
        // of it.
        env.exec("INSERT INTO SpendHistory (ItemID, ItemListDate, ItemListCost) VALUES (2, '2020-01-01', 1)");
        frmProductListing w;
        frmProductListing other;  // another open listing follows the delete
        // FindItem stops at the first match, which is the Acme salt in row 3; the Morton salt is
        // the row below. The manufacturer is checked before anything is deleted.
        ListItem* morton = w.lvProducts->FindItem("Salt");
        morton = w.lvProducts->ListItems().Item(morton->Index() + 1);  // the second Salt: Morton
        QCOMPARE(morton->SubItems(1), QString("Morton"));
        w.lvProducts->SetSelectedItem(morton);
        env.answer(answers);
        w.mnuDeleteItem_Click();
        QCOMPARE(env.boxes().first().text, QString("This will permanently delete Salt. Do you want to Continue?"));
        QCOMPARE(env.boxes().first().style, int(vbOKCancel + vbQuestion));
        // Both salts are counted by ID: product 2 goes or stays with the answers, while product 1,
        // of the same name, must survive in each case.
        QCOMPARE(count(env, "SELECT COUNT(*) FROM Product WHERE ID = 2"), deleted ? 0LL : 1LL);
        QCOMPARE(count(env, "SELECT COUNT(*) FROM Product WHERE ID = 1"), 1LL);
        QCOMPARE(names(w).contains("Salt|Morton|Yes"), !deleted);
        QVERIFY(names(w).contains("Salt|Acme|No"));
        // The window that deletes has already been checked by now. The other one is compared only
        // after pending events have run, so its refresh may come through the event loop.
        QCoreApplication::processEvents();
        QCOMPARE(names(other), names(w));
    }
    // Edit on a row whose product another window or program deleted after the list showed it:
    // said in plain words, the row goes, no detail window; a renamed product opens as stored.
    void editStaleRow_data() {
        QTest::addColumn<QString>("change");
        QTest::addColumn<elsewhere::By>("by");
        QTest::addColumn<QString>("opens");  // the detail's name; "" for the box
        // Two kinds of change, each made in two ways, give four rows.
        for (elsewhere::By by : {elsewhere::By::Window, elsewhere::By::Program}) {
            QTest::newRow(elsewhere::rowName("renamed", by))
                << "UPDATE Product SET Name = 'Whole Milk' WHERE ID = 4" << by << "Whole Milk";
            QTest::newRow(elsewhere::rowName("deleted", by)) << "DELETE FROM Product WHERE ID = 4" << by << "";
        }
    }
    void editStaleRow() {
        QFETCH(QString, change);
        QFETCH(elsewhere::By, by);
        QFETCH(QString, opens);
        TestEnv env;
        fixture(env);
        frmProductListing w;
        w.lvProducts->SetSelectedItem(w.lvProducts->FindItem("Milk"));
        // The change comes after the row is selected and before Edit, so the row still says Milk
        // when the handler runs. A renamed product must open under its stored name, not the one in
        // the row.
        elsewhere::change(env, by, change);
        w.mnuEditItem_Click();
        QList<frmProductDetail*> details;
        // The handler returns no window, so the detail is looked for among the top-level widgets.
        // The visibility test leaves out details that are closed but not yet destroyed.
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<frmProductDetail*>(top); d && d->isVisible()) details << d;
        if (!opens.isEmpty()) {
            QVERIFY(env.boxes().isEmpty());
            QCOMPARE(details.size(), 1);
            QCOMPARE(details[0]->txtProductName->text(), opens);
            // A detail left open would be counted again by the next data row.
            details[0]->close();
            return;
        }
        QVERIFY(details.isEmpty());
        QCOMPARE(env.boxes().size(), 1);
        QCOMPARE(env.boxes()[0].title, QStringLiteral("Product Not Found"));
        QCOMPARE(env.boxes()[0].text, QStringLiteral("The product Milk is no longer stored: it was renamed or deleted in "
                                                     "another window or program after this list showed it."));
        QVERIFY(!names(w).contains("Milk|Dairy Co|No"));
    }

    void popupEntries() {
        TestEnv env;
        fixture(env);
        frmProductListing w;
        // PreparePopup sets the entries from the selection at the moment of the call, so it has to
        // run again after a row is selected.
        w.PreparePopup();
        QVERIFY(!w.mnuDeleteItem->isEnabled());  // no row selected
        w.lvProducts->SetSelectedItem(w.lvProducts->ListItems().Item(1));
        w.PreparePopup();
        QVERIFY(w.mnuDeleteItem->isEnabled());
        QCOMPARE(w.mnuAddItemToShopList->text(), QString("Add Item to &Shopping List"));
    }
    void detailShowsAndSavesOneProduct() {
        TestEnv env;
        fixture(env);
        // Two rows are traps for the best price: the 0 at Zero is not taken as a price, and the
        // 0.10 belongs to product 1. The best is therefore 1.49 at Corner and the worst 1234.50 at
        // Deli.
        env.exec("INSERT INTO SpendHistory (ItemID, ItemListDate, ItemListCost, ItemStore) VALUES "
                 "(2, '2026-01-01', 1.49, 'Corner'), (2, '2026-02-01', 1234.5, 'Deli'), (2, '2026-03-01', 0, 'Zero'), "
                 "(1, '2026-03-01', 0.10, 'Other')");
        frmProductDetail* d = frmProductDetail::DisplayProduct(2);
        QVERIFY(d);
        QCOMPARE(d->windowTitle(), QString("Product Detail"));
        QCOMPARE(d->lblProductName->text(), QString("Salt"));
        QCOMPARE(d->txtProductName->text(), QString("Salt"));
        QCOMPARE(d->cboManufacturers->currentText(), QString("Morton"));
        QCOMPARE(d->cboSize->currentText(), QString("2 lb"));
        QCOMPARE(d->cboCategory->currentText(), QString("Spices"));
        QCOMPARE(d->txtCost->text(), QString("$1.49"));
        QVERIFY(d->chkLookoutItem->isChecked());
        QCOMPARE(d->lblBestPrice->text(), QString("$1.49"));
        QCOMPARE(d->lblBestPriceStore->text(), QString("Corner"));
        QCOMPARE(d->lblWorstPrice->text(), QString("$1,234.50"));
        QCOMPARE(d->lblWorstPriceStore->text(), QString("Deli"));
        QCOMPARE(d->lblCouponInfo->text(), QString("Yes"));
        // An ID that is not stored gives a null pointer instead of an empty window.
        QVERIFY(!frmProductDetail::DisplayProduct(99));

        // A cost that is no number brings one box and writes nothing. The same window is used
        // again below, so a refused OK must leave it open.
        d->txtCost->setText("abc");
        d->cmdOK_Click();
        QCOMPARE(env.boxes().size(), 1);
        QCOMPARE(env.boxes().first().title, QString("Invalid Cost"));
        QCOMPARE(count(env, "SELECT COUNT(*) FROM Product WHERE Cost = 1.49"), 1LL);
        d->txtCost->setText("$2.25");
        d->txtProductName->setText("Kosher Salt");
        d->cmdOK_Click();
        QCOMPARE(count(env, "SELECT COUNT(*) FROM Product WHERE Name = 'Kosher Salt' AND ID = 2 AND Cost = 2.25"), 1LL);
        QCOMPARE(count(env, "SELECT COUNT(*) FROM Product WHERE Name = 'Salt'"), 1LL);  // the other one untouched

        // Milk has neither coupon nor history: prices then show as $0.00 and the store stays
        // empty.
        frmProductDetail* other = frmProductDetail::DisplayProduct(4);
        QVERIFY(other);
        QCOMPARE(other->lblCouponInfo->text(), QString("No"));
        QCOMPARE(other->lblBestPrice->text(), QString("$0.00"));
        QCOMPARE(other->lblBestPriceStore->text(), QString(""));
        other->close();
    }
    // The detail's manufacturer, size and category are names: blanks, tabs and non-breaking
    // spaces at their ends are not stored; blanks alone are none (the manufacturer "Any").
    void detailTrimsNames_data() {
        QTest::addColumn<QString>("end");
        QTest::addColumn<QString>("stored");
        const QString nbsp(QChar(0x00A0));
        QTest::newRow("blank") << " " << "Morton|2 lb|Spices";
        QTest::newRow("tab") << "\t" << "Morton|2 lb|Spices";
        QTest::newRow("non-breaking space") << nbsp << "Morton|2 lb|Spices";
    }
    void detailTrimsNames() {
        QFETCH(QString, end);
        QFETCH(QString, stored);
        TestEnv env;
        fixture(env);
        frmProductDetail* d = frmProductDetail::DisplayProduct(2);
        QVERIFY(d);
        // The blank is put after two of the names and before the third, so both ends are covered.
        d->cboManufacturers->setEditText("Morton" + end);
        d->cboSize->setEditText(end + "2 lb");
        d->cboCategory->setEditText("Spices" + end);
        d->cmdOK_Click();
        QVERIFY(env.boxes().isEmpty());
        QCOMPARE(env.cn().Scalar("SELECT Manufacturer || '|' || Size || '|' || Category FROM Product WHERE ID = 2").toString(),
                 stored);
        d = frmProductDetail::DisplayProduct(2);
        // Two blanks and nothing else count as no manufacturer.
        d->cboManufacturers->setEditText(end + end);
        d->cmdOK_Click();
        QCOMPARE(env.cn().Scalar("SELECT Manufacturer FROM Product WHERE ID = 2").toString(), QString("Any"));
    }
    void screenshots() {
        const QString dir = qEnvironmentVariable("PANTROVA_SCREENSHOT_DIR");
        // Skipped unless the variable names a folder, so ordinary runs write no pictures.
        if (dir.isEmpty()) QSKIP("PANTROVA_SCREENSHOT_DIR names no folder for the pictures");
        TestEnv env;
        fixture(env);
        env.exec("INSERT INTO SpendHistory (ItemID, ItemListDate, ItemListCost, ItemStore) VALUES "
                 "(2, '2026-01-01', 1.49, 'Corner'), (2, '2026-02-01', 2.19, 'Deli')");
        frmProductListing w;
        w.show();
        // The grab waits until the window is exposed, so that it has been laid out and shown.
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QVERIFY(w.grab().save(dir + "/frmProductListing.png"));
        frmProductDetail* d = frmProductDetail::DisplayProduct(2);
        QVERIFY(QTest::qWaitForWindowExposed(d));
        QVERIFY(d->grab().save(dir + "/frmProductDetail.png"));
        d->close();
    }
};
PANTROVA_TEST(TestFrmProductListing)
#include "tst_frmproductlisting.moc"
