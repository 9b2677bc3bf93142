/*
 * Drives the coupon list window and its filter dialog and compares what the user would see: cell
 * texts, the count and total panels, the checked view button and the message boxes. A test makes a
 * TestEnv, writes its rows with SQL and only then opens the window, so the list is filled from
 * them. Questions and the modal dialog are answered inside the call that raises them, so an answer
 * has to be queued before that call. Slots ending in _data supply the rows with which Qt Test runs
 * the slot of the same name.
 */
#include "core/clsRegistry.h"
#include "core/modGlobals.h"
#include "coupons/frmAllCoupons.h"
#include "coupons/frmCouponFilter.h"
#include "platform/input/datebox.h"
#include "platform/views/keyedlist.h"
#include "platform/base/vb.h"
#include "tests/coupons/couponfixture.h"
#include "tests/support/testenv.h"
#include "tests/support/testregistry.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolBar>

using namespace couponfixture;

namespace {
// Writes straight to the table, so texts such as "Free" or "soon" are stored as given. dbl is a
// QVariant because QVariant() binds NULL, which a string could not. The default store is one
// blank, which is why full rows in fill() end in "| ".
void insert(TestEnv& env, const QString& manufacturer, const QString& product, const QString& quantity,
            const QString& value, const QVariant& dbl, const QString& expiration, const QString& store = " ") {
    // The bound list follows the column order, not the parameter order: value and dbl come before
    // expiration and quantity. '10 oz' and 'Soups' are literals and take no placeholder, leaving
    // seven values for seven question marks.
    env.cn().Execute(ado::Write::Import, "INSERT INTO Coupons (Manufacturer, Product, Size, Value, DiscountDouble, Expiration, Quantity, "
                     "Category, Store) VALUES (?, ?, '10 oz', ?, ?, ?, ?, 'Soups', ?)",
                     {manufacturer, product, value, dbl, expiration, quantity, store});
}

// Gives one string per list row, in display order. With column -1 all ten cells are joined by "|";
// column 0 is the row's own text and 1 to 9 are its sub-items, so rows(list, 1) gives the
// products.
QStringList rows(KeyedList* list, int column = -1) {
    QStringList out;
    // List items are numbered from 1, so the loop has to include Count() itself.
    for (int i = 1; i <= list->ListItems().Count(); ++i) {
        ListItem* row = list->ListItems().Item(i);
        if (column >= 0) {
            out << (column == 0 ? row->Text() : row->SubItems(column));
            continue;
        }
        QStringList cells{row->Text()};
        for (int c = 1; c < 10; ++c) cells << row->SubItems(c);
        out << cells.join("|");
    }
    return out;
}

// Answers the filter dialog that the list opens: a text for the box, a date, or a cancel.
void answerFilter(const std::function<void(frmCouponFilter*)>& act) {
    // A zero timer fires only when an event loop runs, here the dialog's own modal loop. Calling
    // this after the dialog opens would be too late, as the opening call does not return until the
    // dialog ends. The callback is copied into the lambda because answerFilter() has returned by
    // then.
    QTimer::singleShot(0, [act] {
        auto* w = qobject_cast<frmCouponFilter*>(QApplication::activeModalWidget());
        // A failed check marks the test as failed but leaves only this lambda, so act is not
        // called with a null pointer.
        QVERIFY(w);
        act(w);
    });
}

frmAllCoupons* openList() {
    modGlobals::Registry().AllowExplode(false);
    return frmAllCoupons::ShowWindow();
}
}  // namespace

class TestCouponList : public QObject {
    Q_OBJECT
private slots:
    // The rows cover a dated coupon with a numeric value, a text offer that never expires, and one
    // with a NULL flag and an expiration that is no date. NULL shows as "No", just like 0, and
    // "soon" is shown unchanged.
    void fill() {
        TestEnv env;
        insert(env, "Acme", "Soup", "5", "0.5", "1", "2030-01-31");
        insert(env, "O'Neil", "Oats", "1234", "Free", "0", "Never");
        insert(env, "Best", "Rice", "12", "1.25", QVariant(), "soon");
        frmAllCoupons* w = openList();
        QCOMPARE(w->windowTitle(), QString("Current Coupon Database"));
        QCOMPARE(w->lvCoupons->View(), int(lvwReport));
        QVERIFY(w->tbMain->findChild<QAction*>("Report")->isChecked());
        QCOMPARE(w->lvCoupons->ColumnHeaders().Count(), 10);
        // Quantities are padded on the left to three characters: "5" becomes "  5", "12" becomes "
        // 12", and "1234" is kept whole. The total further down is 0.50 + 0 + 1.25 = 1.75.
        QCOMPARE(rows(w->lvCoupons),
                 (QStringList{"Acme|Soup|10 oz|  5|$0.50|Yes||1/31/2030|Soups| ", "O'Neil|Oats|10 oz|1234|Free|No||Never|Soups| ",
                              "Best|Rice|10 oz| 12|$1.25|No||soon|Soups| "}));
        QCOMPARE(w->Panel(1)->text(), QString("Coupon Count:  3"));
        QCOMPARE(w->Panel(2)->text(), QString("Total Value: $1.75"));  // the offer counts 0
        w->close();
    }

    void emptyTable() {
        TestEnv env;
        frmAllCoupons* w = openList();
        QCOMPARE(w->Panel(1)->text(), QString("Coupon Count:  0"));
        QCOMPARE(w->Panel(2)->text(), QString("Total Value: $0.00"));
        w->tbMain_ButtonClick("Delete");  // nothing selected: nothing happens
        QVERIFY(env.boxes().isEmpty());
        w->close();
    }

    void deleteRow_data() {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("deleted");
        QTest::newRow("Yes") << int(vbYes) << true;
        QTest::newRow("No") << int(vbNo) << false;
    }
    // The three coupons total 0.75 + 0 + 1.00 = 1.75, so deleting the first leaves 1.00. Answering
    // No must leave table, list and both panels as they were.
    void deleteRow() {
        QFETCH(int, answer);
        QFETCH(bool, deleted);
        TestEnv env;
        // Switched on so that the empty Messages table checked below means something: deleting
        // from this window posts no reminder even with the setting on.
        modGlobals::Registry().CouponAddReminder(true);
        insert(env, "O'Neil", "Oats", "1", "0.75", "1", "Never");
        insert(env, "Acme", "Soup", "1", "Free", "1", "Never");
        insert(env, "Best", "Rice", "1", "1.00", "1", "Never");
        frmAllCoupons* w = openList();
        w->lvCoupons->SetSelectedItem(w->lvCoupons->ListItems().Item(1));
        env.answer({answer});
        w->tbMain_ButtonClick("Delete");
        QCOMPARE(env.boxes().first().text, QString("Do you want to delete O'Neil's Oats ?"));
        QCOMPARE(env.boxes().first().title, QString("Delete"));
        // vbDefaultButton2 makes No the default, so pressing Enter without reading does not
        // delete.
        QCOMPARE(env.boxes().first().style, int(vbYesNo + vbQuestion + vbDefaultButton2));
        QCOMPARE(count(env, "SELECT COUNT(*) FROM Coupons"), deleted ? 2LL : 3LL);
        QCOMPARE(w->lvCoupons->ListItems().Count(), deleted ? 2 : 3);
        QCOMPARE(w->Panel(1)->text(), deleted ? QString("Coupon Count:  2") : QString("Coupon Count:  3"));
        QCOMPARE(w->Panel(2)->text(), deleted ? QString("Total Value: $1.00") : QString("Total Value: $1.75"));
        QCOMPARE(count(env, "SELECT COUNT(*) FROM Messages"), 0LL);
        // An offer's row goes too, and takes nothing off the total.
        env.answer({vbYes});
        // Found by text because its position depends on the first answer: item 1 after Yes, item 2
        // after No.
        w->lvCoupons->SetSelectedItem(w->lvCoupons->FindItem("Acme"));
        w->tbMain_ButtonClick("Delete");
        QCOMPARE(w->Panel(2)->text(), deleted ? QString("Total Value: $1.00") : QString("Total Value: $1.75"));
        w->close();
    }

    // listed holds the products expected after filtering, in the order the rows were inserted.
    void filters_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("typed");  // "" cancels; a date for expirations
        QTest::addColumn<QStringList>("listed");
        QTest::addColumn<QString>("countText");
        QTest::newRow("manufacturer with a quote") << "Manufacturer" << "o'neil" << QStringList{"Oats"} << "Coupon Count:  1";
        QTest::newRow("product, case aside") << "Product" << "SOUP" << QStringList{"Soup", "soup"} << "Coupon Count:  2";
        QTest::newRow("store") << "Store" << "Corner" << QStringList{"Rice"} << "Coupon Count:  1";
        // The chosen day itself is left out: "soup" expires on 2030-02-01 and is not listed, while
        // 2030-01-31 and 2029-12-31 are. "Never" does not count as before any day.
        QTest::newRow("before a day") << "Expiration" << "2030-02-01" << QStringList{"Soup", "Rice"} << "Coupon Count:  2";
        QTest::newRow("cancelled") << "Product" << "" << QStringList{"Soup", "Oats", "soup", "Rice"} << "Coupon Count:  4";
    }
    void filters() {
        QFETCH(QString, key);
        QFETCH(QString, typed);
        QFETCH(QStringList, listed);
        QFETCH(QString, countText);
        TestEnv env;
        insert(env, "Acme", "Soup", "1", "0.50", "1", "2030-01-31");
        insert(env, "O'Neil", "Oats", "1", "Free", "1", "Never");
        insert(env, "ACME", "soup", "1", "0.25", "1", "2030-02-01");
        insert(env, "Best", "Rice", "1", "1.00", "1", "2029-12-31", "Corner");
        frmAllCoupons* w = openList();
        answerFilter([&](frmCouponFilter* f) {
            if (typed.isEmpty()) {
                f->cmdCancel_Click();
                return;
            }
            // For dates the dialog shows a date box in place of the combo box. It starts at today,
            // so OK is enabled at once, unlike the combo box, which needs a text first.
            if (key == "Expiration") {
                QVERIFY(f->dtpExpiration->isVisible());
                QVERIFY(!f->cboReduceTable->isVisible());
                QVERIFY(f->cmdOK->isEnabled());
                QCOMPARE(f->dtpExpiration->date(), QDate::currentDate());
                f->dtpExpiration->setDate(vb::ParseDate(typed));
            } else {
                f->cboReduceTable->setEditText(typed);
            }
            f->cmdOK_Click();
        });
        w->tbMain_ButtonMenuClick(key);
        QCOMPARE(rows(w->lvCoupons, 1), listed);
        QCOMPARE(w->Panel(1)->text(), countText);
        // No answer is queued for "All": it has to bring back the four rows without opening the
        // dialog.
        w->tbMain_ButtonMenuClick("All");
        QCOMPARE(w->lvCoupons->ListItems().Count(), 4);
        QCOMPARE(w->Panel(2)->text(), QString("Total Value: $1.75"));
        w->close();
    }

    void filterDialog() {
        TestEnv env;
        insert(env, "Acme", "Soup", "1", "0.50", "1", "Never");
        insert(env, "ACME", "Rice", "1", "0.50", "1", "Never");
        insert(env, "Best", "Stew", "1", "0.50", "1", "Never");
        answerFilter([&](frmCouponFilter* f) {
            QCOMPARE(f->windowTitle(), QString("Coupon Filter"));
            QCOMPARE(f->lblInstructions->text(), QString("Select the Manufacturer that you wish to view Coupons for."));
            QCOMPARE(f->cboReduceTable->currentText(), QString("<Enter or Select>"));
            // The prompt text is no choice, so OK stays disabled until something else is entered.
            QVERIFY(!f->cmdOK->isEnabled());
            // Three coupons give two entries: "Acme" and "ACME" count as one manufacturer, shown
            // in the spelling stored first.
            QCOMPARE(f->cboReduceTable->count(), 2);
            QCOMPARE(f->cboReduceTable->itemText(0), QString("Acme"));
            QCOMPARE(f->cboReduceTable->itemText(1), QString("Best"));
            f->cboReduceTable->setEditText("Zeta ");  // typed, with a trailing blank
            QVERIFY(f->cmdOK->isEnabled());
            f->cmdOK_Click();
        });
        // The trailing blank comes back too: the typed text is returned untrimmed.
        QCOMPARE(frmCouponFilter::GetFilterData("Manufacturer"), QString("Zeta "));
        answerFilter([&](frmCouponFilter* f) { f->close(); });
        QCOMPARE(frmCouponFilter::GetFilterData("Store"), QString());
        // With no answer queued, the unknown name has to be turned down before a dialog opens.
        QCOMPARE(frmCouponFilter::GetFilterData("Value] FROM Coupons; --"), QString());  // not a field
    }

    void sortAndViews() {
        TestEnv env;
        insert(env, "Acme", "Beans", "1", "0.50", "1", "Never", "Zed");
        insert(env, "Best", "Soup", "1", "0.50", "1", "Never", "Alpha");
        insert(env, "Corn", "Apples", "1", "0.50", "1", "Never", "Mid");
        frmAllCoupons* w = openList();
        // The first click sorts descending, and each later click turns the direction, even on
        // another column. Product and store orders differ: after this sort the stores read Alpha,
        // Zed, Mid, so the next check fails if the second click does nothing.
        w->lvCoupons_ColumnClick(1);  // Product: descending first
        QCOMPARE(rows(w->lvCoupons, 1), (QStringList{"Soup", "Beans", "Apples"}));
        w->lvCoupons_ColumnClick(9);  // Store: the direction turns, ascending
        QCOMPARE(rows(w->lvCoupons, 9), (QStringList{"Alpha", "Mid", "Zed"}));
        w->lvCoupons_ColumnClick(9);
        QCOMPARE(rows(w->lvCoupons, 9), (QStringList{"Zed", "Mid", "Alpha"}));
        for (const auto& [key, view] : {std::pair{"LgIcon", int(lvwIcon)}, std::pair{"SmIcon", int(lvwSmallIcon)},
                                        std::pair{"Report", int(lvwReport)}}) {
            w->tbMain_ButtonClick(key);
            QCOMPARE(w->lvCoupons->View(), view);
            // The three view buttons exclude one another. Making one side a QString compares the
            // texts and not the pointers.
            for (const char* other : {"LgIcon", "SmIcon", "Report"})
                QCOMPARE(w->tbMain->findChild<QAction*>(other)->isChecked(), QString(other) == key);
        }
        // "Filter" pressed as a button gives this notice too; only its menu entries filter. The
        // boxes are cleared in each round so that the count of 1 belongs to this click.
        for (const char* key : {"Save", "Edit", "Find", "PrintNotify", "Filter"}) {
            env.clearBoxes();
            w->tbMain_ButtonClick(key);
            QCOMPARE(env.boxes().size(), 1);
            QCOMPARE(env.boxes().first().title, QString("Coming Soon"));
            QCOMPARE(env.boxes().first().text, QString("This feature will be added soon!"));
        }
        w->close();
    }
};
PANTROVA_TEST(TestCouponList)
#include "tst_couponlist.moc"
