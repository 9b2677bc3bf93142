/*
 * Follows delivery coupons from the entry boxes into the window's list and on to the Delivery
 * table. Adding only puts a row in the list, marked "Unsaved"; Apply and Save write such rows to
 * the table and mark them "Saved", and Save also closes the window if no row failed. ListChanged
 * and SaveSucceeded record where the list stands, and a changed list makes closing ask first. The
 * tests read a row's state from its small icon and compare it with counts taken from the table.
 */
#include "core/clsRegistry.h"
#include "core/modGlobals.h"
#include "coupons/frmDelivery.h"
#include "platform/input/datebox.h"
#include "platform/views/keyedlist.h"
#include "platform/input/validate.h"
#include "tests/coupons/couponfixture.h"
#include "tests/support/testenv.h"
#include "tests/support/testregistry.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace couponfixture;

namespace {
// Both settings are written before the window is shown, so every test here opens it under the same
// ones, whatever was set before.
frmDelivery* openWindow() {
    modGlobals::Registry().AllowExplode(false);
    modGlobals::Registry().ComboAutoComplete(false);
    return frmDelivery::ShowWindow();
}

// Fills the boxes and adds one row. Date, carryout and value type are left alone, so a caller that
// wants other settings has to make them before this call.
void enter(frmDelivery* w, const QString& type, const QString& restaurant, const QString& item, const QString& value) {
    w->cboType->setEditText(type);
    w->cboRestaurant->setEditText(restaurant);
    w->cboItem->setEditText(item);
    w->txtValue->setText(value);
    // setText() does not validate, so validation is run by hand. It must come before the add,
    // which then takes the formatted text: "12.5" is listed as "$12.50".
    Validation::Run(w->txtValue);
    w->cmdAdd_Click();
}

// Joins the five cells and the small icon's name, so a comparison covers the saved state as well
// as the texts.
QStringList rows(KeyedList* list) {
    QStringList out;
    for (int i = 1; i <= list->ListItems().Count(); ++i) {
        ListItem* row = list->ListItems().Item(i);
        out << QStringList{row->Text(), row->SubItems(1), row->SubItems(2), row->SubItems(3), row->SubItems(4),
                           row->SmallIcon().toString()}
                   .join("|");
    }
    return out;
}
}  // namespace

class TestDeliveryWindow : public QObject {
    Q_OBJECT
private slots:
    // The boxes are checked in the order item, restaurant, type, and one click reports only the
    // first empty one. Each round fills the box just reported, so the next click gets one step
    // further.
    void addMessagesInOrder() {
        TestEnv env;
        frmDelivery* w = openWindow();
        QCOMPARE(w->windowTitle(), QString("Delivery Coupons"));
        QVERIFY(!w->cmdBack->isEnabled());
        QVERIFY(w->cmdNext->isEnabled());
        QVERIFY(w->optValueDiscount->isChecked());
        const QStringList expected = {"You must enter an Item for this Coupon.",
                                      "You must enter an Restaurant for this Coupon.",
                                      "You must enter an Food Type for this Coupon."};
        QComboBox* boxes[] = {w->cboItem, w->cboRestaurant, w->cboType};
        for (int i = 0; i < 3; ++i) {
            env.clearBoxes();
            w->cmdAdd_Click();
            QCOMPARE(env.boxes().size(), 1);
            QCOMPARE(env.boxes().first().text, expected[i]);
            QCOMPARE(env.boxes().first().title, QString("Notice"));
            QCOMPARE(env.boxes().first().style, int(vbOKOnly + vbInformation));
            // The last box is filled after the last click, so no row is ever added and the list
            // stays empty.
            boxes[i]->setEditText("x");
        }
        QCOMPARE(w->lvDeliveryCoupons->ListItems().Count(), 0);
        w->close();
    }

    // An accepted value is shown with "$" and two decimals and without a thousands separator:
    // "1234.5" becomes "$1234.50". A refused one stays as typed so that it can be corrected. Empty
    // and zero are both accepted, and empty stays empty.
    void values_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("refused");
        QTest::newRow("4.5") << "4.5" << "$4.50" << false;
        QTest::newRow("$4.5") << "$4.5" << "$4.50" << false;
        QTest::newRow("1234.5") << "1234.5" << "$1234.50" << false;
        QTest::newRow("empty") << "" << "" << false;
        QTest::newRow("letters") << "abc" << "abc" << true;
        QTest::newRow("negative") << "-2" << "-2" << true;
        QTest::newRow("negative with $") << "$-0.5" << "$-0.5" << true;
        QTest::newRow("zero") << "0" << "$0.00" << false;
    }
    void values() {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(bool, refused);
        TestEnv env;
        frmDelivery* w = openWindow();
        w->txtValue->setText(typed);
        // The validator returns true when it accepts the value, hence the negation.
        QCOMPARE(w->txtValue_Validate(), !refused);
        QCOMPARE(w->txtValue->text(), shown);
        if (refused) {
            QCOMPARE(env.boxes().size(), 1);
            QCOMPARE(env.boxes().first().text, QString("The Coupon's value can only be a numeric value."));
            QCOMPARE(env.boxes().first().title, QString("Notice"));
        }
        w->close();
    }

    void addApplyReload() {
        TestEnv env;
        frmDelivery* w = openWindow();
        // Set before enter(), which does not touch these controls; the first row is stored with
        // this date and both flags on.
        w->dtpExpiration->setDate(QDate(2031, 2, 3));
        w->chkCarryoutOnly->setChecked(true);
        w->optValueActual->setChecked(true);
        enter(w, "Pizza", "Luigi's", "Large", "12.5");
        w->chkCarryoutOnly->setChecked(false);
        w->optValueDiscount->setChecked(true);
        // Switches the expiration off: the date box is disabled, and the next row shows "Never"
        // and is stored with a NULL date.
        w->cmdExpiration_Click();
        QCOMPARE(w->cmdExpiration->text(), QString("&Expiration"));
        QVERIFY(!w->dtpExpiration->isEnabled());
        enter(w, "Thai", "Bangkok", "Curry", "");
        QCOMPARE(w->cboType->currentText(), QString("<Enter or Select>"));
        QVERIFY(w->ListChanged);
        QVERIFY(!w->SaveSucceeded);
        // The value left empty is blank in the list but stored as 0, so after reloading the same
        // row reads "$0.00". The date 2031-02-03 is shown as 02/03/31.
        QCOMPARE(rows(w->lvDeliveryCoupons), (QStringList{"Pizza|Luigi's|Large|$12.50|02/03/31|Unsaved",
                                                          "Thai|Bangkok|Curry||Never|Unsaved"}));
        w->cmdApply_Click();
        QVERIFY(!w->ListChanged);
        QVERIFY(w->SaveSucceeded);
        QVERIFY(w->isVisible());
        QCOMPARE(count(env, "SELECT COUNT(*) FROM Delivery"), 2LL);
        QCOMPARE(count(env, "SELECT COUNT(*) FROM Delivery WHERE Item = 'Large' AND Expiration = '2031-02-03' AND "
                            "CarryOutOnly = 1 AND ActualValue = 1 AND Value = 12.5"),
                 1LL);
        QCOMPARE(count(env, "SELECT COUNT(*) FROM Delivery WHERE Item = 'Curry' AND Expiration IS NULL AND "
                            "CarryOutOnly = 0 AND ActualValue = 0 AND Value = 0"),
                 1LL);
        w->cmdClose_Click();  // settled: no question
        QVERIFY(env.boxes().isEmpty());
        QVERIFY(!w->isVisible());

        // A newly opened window fills its list and combo boxes from the table, so what it shows
        // has really been stored.
        frmDelivery* again = openWindow();
        QCOMPARE(rows(again->lvDeliveryCoupons), (QStringList{"Pizza|Luigi's|Large|$12.50|02/03/31|Saved",
                                                              "Thai|Bangkok|Curry|$0.00|Never|Saved"}));
        QCOMPARE(again->cboItem->count(), 2);
        QCOMPARE(again->cboType->itemText(0), QString("Pizza"));
        again->close();
    }

    void closeAndSaveFlags_data() {
        QTest::addColumn<bool>("addRow");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("asked");
        QTest::addColumn<bool>("closed");
        // The answer 0 is not used, because closing asks nothing when no row is pending.
        QTest::newRow("nothing pending") << false << 0 << false << true;
        QTest::newRow("pending, Yes") << true << int(vbYes) << true << true;
        QTest::newRow("pending, No") << true << int(vbNo) << true << false;
    }
    // Yes means closing without saving, so the table stays empty. No keeps the window open with
    // its row, which Save can then still store before it closes the window.
    void closeAndSaveFlags() {
        QFETCH(bool, addRow);
        QFETCH(int, answer);
        QFETCH(bool, asked);
        QFETCH(bool, closed);
        TestEnv env;
        frmDelivery* w = openWindow();
        if (addRow) enter(w, "Pizza", "Luigi's", "Large", "5");
        env.answer({answer});
        w->cmdClose_Click();
        QCOMPARE(env.boxes().size(), asked ? 1 : 0);
        if (asked) {
            QCOMPARE(env.boxes().first().text,
                     QString("The current list of Delivery Coupons has not been saved. Do you wish to continue?"));
            QCOMPARE(env.boxes().first().title, QString("Continue"));
            QCOMPARE(env.boxes().first().style, int(vbYesNo + vbQuestion + vbDefaultButton2));
        }
        QCOMPARE(!w->isVisible(), closed);
        QCOMPARE(count(env, "SELECT COUNT(*) FROM Delivery"), 0LL);
        if (!closed) {
            w->cmdSave_Click();
            QVERIFY(!w->isVisible());
            QCOMPARE(count(env, "SELECT COUNT(*) FROM Delivery"), 1LL);
        }
    }

    void failingRowStaysUnsaved() {
        TestEnv env;
        frmDelivery* w = openWindow();
        enter(w, "Pizza", "Luigi's", "Large", "5");
        enter(w, "Thai", "Bangkok", "Curry", "6");
        // The trigger rejects the row with item "Large", the first in the list. The second row
        // must still be stored, so one failure does not stop the saving.
        env.exec("CREATE TRIGGER refuseCurry BEFORE INSERT ON Delivery WHEN NEW.Item = 'Large' "
                 "BEGIN SELECT RAISE(ABORT, 'refused'); END");
        w->cmdSave_Click();
        QVERIFY(w->isVisible());  // a row is left unsaved: the window stays
        QCOMPARE(env.boxes().size(), 1);
        QVERIFY(env.boxes().first().text.endsWith("(Occurred in Delivery.AddNew)"));
        // The date cells are copied from the list itself because this test sets no date; only the
        // other cells and the icon are checked here.
        QCOMPARE(rows(w->lvDeliveryCoupons), (QStringList{"Pizza|Luigi's|Large|$5.00|" + w->lvDeliveryCoupons->ListItems().Item(1)->SubItems(4) + "|Unsaved",
                                                          "Thai|Bangkok|Curry|$6.00|" + w->lvDeliveryCoupons->ListItems().Item(2)->SubItems(4) + "|Saved"}));
        QVERIFY(w->ListChanged);
        QVERIFY(!w->SaveSucceeded);
        w->cmdApply_Click();
        QVERIFY(w->ListChanged);
        env.exec("DROP TRIGGER refuseCurry");
        // With the trigger gone, Apply stores the row that was left. The count of 2 also shows
        // that the row marked "Saved" is not inserted a second time.
        w->cmdApply_Click();
        QVERIFY(!w->ListChanged);
        QCOMPARE(count(env, "SELECT COUNT(*) FROM Delivery"), 2LL);
        w->close();
    }

    // The two rows have the same type, restaurant, item and value, but only the first is in the
    // table. Deleting the unsaved one must not remove its stored twin.
    void deleteRows() {
        TestEnv env;
        env.exec("INSERT INTO Delivery (FoodType, Restaurant, Item, Value) VALUES ('Pizza', 'Luigi''s', 'Large', 5)");
        frmDelivery* w = openWindow();
        enter(w, "Pizza", "Luigi's", "Large", "5");  // unsaved, like the saved one
        // The answers are used up in order, one for each deletion: No keeps the row, then Yes
        // removes the unsaved row and Yes removes the saved one.
        env.answer({vbNo, vbYes, vbYes});
        // The row just entered is item 2, after the one loaded from the table. It stays selected
        // after the No, so the next click concerns the same row.
        w->lvDeliveryCoupons->SetSelectedItem(w->lvDeliveryCoupons->ListItems().Item(2));
        w->mnuDeleteCoupon_Click();
        QCOMPARE(w->lvDeliveryCoupons->ListItems().Count(), 2);
        QCOMPARE(env.boxes().first().text, QString("This will permantently remove the this item. Do you want to continue?"));
        QCOMPARE(env.boxes().first().title, QString("Delete"));
        w->mnuDeleteCoupon_Click();  // the unsaved row: the table keeps its row
        QCOMPARE(w->lvDeliveryCoupons->ListItems().Count(), 1);
        QCOMPARE(count(env, "SELECT COUNT(*) FROM Delivery"), 1LL);
        w->lvDeliveryCoupons->SetSelectedItem(w->lvDeliveryCoupons->ListItems().Item(1));
        w->mnuDeleteCoupon_Click();  // the saved row: the table row goes too
        QCOMPARE(w->lvDeliveryCoupons->ListItems().Count(), 0);
        QCOMPARE(count(env, "SELECT COUNT(*) FROM Delivery"), 0LL);
        // The list was changed and not saved since: the close box asks as Close does.
        env.clearBoxes();
        // For this question No keeps the window open and Yes lets it close, so the two calls of
        // close() end differently.
        env.answer({vbNo, vbYes});
        w->close();  // kept open for a save
        QVERIFY(w->isVisible());
        w->close();
        QCOMPARE(env.boxes().size(), 2);
        QCOMPARE(env.boxes().first().title, QString("Continue"));
        QVERIFY(!w->isVisible());
    }
};
PANTROVA_TEST(TestDeliveryWindow)
#include "tst_delivery.moc"
