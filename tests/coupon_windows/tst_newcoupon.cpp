/*
 * Drives the coupon entry window through its widgets and click handlers, then compares what the
 * window shows, which message boxes were recorded and which rows the database holds. Each test
 * builds its TestEnv first, inserts the rows the window should find, and then opens the editor
 * inside an EditorGuard, so that the window goes before the environment does. Answers to message
 * boxes have to be queued with env.answer before the click that raises them, because the box comes
 * up inside that click. A slot ending in _data supplies the rows for the slot of the same name,
 * which runs once per row.
 */
#include "core/clsRegistry.h"
#include "core/modGlobals.h"
#include "coupons/frmNewBarcode.h"
#include "coupons/frmNewCoupon.h"
#include "platform/input/datebox.h"
#include "tests/coupons/couponfixture.h"
#include "tests/support/completiontable.h"
#include "tests/support/datetyping.h"
#include "tests/support/testenv.h"
#include "tests/support/testregistry.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>
#include <QTimer>

using namespace couponfixture;

namespace {
// A fresh editor, shown; completion off so that the texts set here stay as set.
frmNewCoupon* openEditor() {
    // Both settings are written before ShowWindow, so a window that reads them while opening finds
    // them off. A test that wants completion has to turn it on after this call, as
    // manufacturerTakenOrTyped does.
    modGlobals::Registry().ComboAutoComplete(false);
    modGlobals::Registry().AllowExplode(false);
    frmNewCoupon* w = frmNewCoupon::ShowWindow();
    return w;
}

// Sets the four fields that OK refuses to take blank, with defaults that pass, so a test names
// just the field it is about. setEditText writes into the edit line without choosing a list entry,
// so names that are in no list work too. Quantity, value, store and date stay as the window has
// them.
void fill(frmNewCoupon* w, const QString& manufacturer = "Acme", const QString& product = "Soup",
          const QString& size = "10 oz", const QString& category = "Soups") {
    w->cboManufacturer->setEditText(manufacturer);
    w->cboProduct->setEditText(product);
    w->cboSize->setEditText(size);
    w->cboCouponCategory->setEditText(category);
}

// No box at all gives an empty string, and a single box gives its bare text. The tests can
// therefore compare with "" to claim that nothing was said, and a second, unexpected box shows up
// as extra text after the separator.
QString messages(TestEnv& env) {
    QStringList texts;
    for (const MessageBoxRecord& b : env.boxes()) texts << b.text;
    return texts.join(" | ");
}

// Closes the editor when a test ends, also when a failing QCOMPARE returns early. It must be
// declared after TestEnv: locals are destroyed in reverse order, so the window then goes while the
// environment still exists.
struct EditorGuard {
    frmNewCoupon* w;
    ~EditorGuard() {
        // Asks for the open window instead of using w, because a test may have closed and deleted
        // that one and opened another, as closeEndsEditMode does; w would then dangle.
        if (frmNewCoupon::OpenInstance()) frmNewCoupon::OpenInstance()->close();
        // An object given to deleteLater stays alive until the event loop gets round to it.
        // Delivering those events here ends the old window now, so the next test does not meet it.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};
}  // namespace

// The exact row counts compared in these tests rely on each run, and each data row, having a
// TestEnv of its own: what is counted is what that run inserted or saved.
class TestNewCoupon : public QObject {
    Q_OBJECT
private slots:
    // The names are inserted before the window opens, so that its lists can hold them. Zeta is
    // stored ahead of Acme, yet Acme must be the first entry: the list is sorted and does not
    // follow the order of storing.
    void layoutAndLists() {
        TestEnv env;
        env.exec("INSERT INTO Manufacturer (Name) VALUES ('Zeta'), ('Acme')");
        env.exec("INSERT INTO ItemCategory (Name) VALUES ('Soups')");
        env.exec("INSERT INTO Store (Name) VALUES ('Corner')");
        EditorGuard g{openEditor()};
        frmNewCoupon* w = g.w;
        QCOMPARE(w->windowTitle(), QString("Enter New Coupon"));
        QCOMPARE(w->Frame1.size(), 5);
        // The frames share one object name, so the search by name has to find as many widgets as
        // the Frame1 member holds.
        QCOMPARE(w->findChildren<QWidget*>("Frame1").size(), 5);
        // Indexes start at 0, so index 12 is the last of 13 quantities and, below, index 92 the
        // last of 93 values. Adding an entry to either list changes both the count and the last
        // index.
        QCOMPARE(w->cboQuantity->count(), 13);
        QCOMPARE(w->cboQuantity->itemText(12), QString("12"));
        QCOMPARE(w->cboCouponValue->count(), 93);
        QCOMPARE(w->cboCouponValue->itemText(0), QString("Free"));
        QCOMPARE(w->cboCouponValue->itemText(92), QString("Checker Intervention"));
        QCOMPARE(w->cboManufacturer->itemText(0), QString("Acme"));
        QCOMPARE(w->cboStore->count(), 1);
        QVERIFY(w->chkValueCanDouble->isChecked());
        QCOMPARE(w->dtpExpiration->date(), QDate::currentDate());
        QCOMPARE(w->dtpExpiration->minimumDate(), QDate::currentDate().addYears(-1));
        // typedExpirationIsStored works out its date that is one day too late from this upper
        // limit, so the two have to change together.
        QCOMPARE(w->dtpExpiration->maximumDate(), QDate::currentDate().addYears(10));
        QVERIFY(w->findChild<QPushButton*>("cmdCancel"));
        QCOMPARE(w->cmdCancel->text(), QString("&Close"));
        // Back and Next walk pages 0-3.
        for (int i = 0; i < 4; ++i) w->cmdNext_Click();
        // Three steps lead from page 0 to page 3, so the fourth call must have no effect. The
        // handler is called directly and not through the button, which means that being disabled
        // does not stop the call: the handler itself has to hold at the last page, and
        // cmdPrev_Click likewise at page 0.
        QCOMPARE(w->CurrentPage(), 3);
        QVERIFY(!w->cmdNext->isEnabled());
        for (int i = 0; i < 4; ++i) w->cmdPrev_Click();
        QCOMPARE(w->CurrentPage(), 0);
        QVERIFY(!w->cmdPrev->isEnabled());
        QVERIFY(w->cmdNext->isEnabled());
    }

    // Fills one field after each refusal, so round i starts with the first i fields filled and OK
    // has to name field i. In round 2, for example, manufacturer and product hold "x" and the Size
    // message is due. This pins the order of the checks as well as their texts.
    void blankFieldsInOrder() {
        TestEnv env;
        EditorGuard g{openEditor()};
        frmNewCoupon* w = g.w;
        // Entry i belongs to the box at index i in the array below, so the two lists must keep the
        // same order. The texts are compared letter for letter, capitals and final stops included.
        const QStringList expected = {"The Manufacturer field is blank, please correct.",
                                      "The Product Field is blank, please correct.",
                                      "The Size field is blank, please correct.",
                                      "The Category field is blank, please correct"};
        QComboBox* boxes[] = {w->cboManufacturer, w->cboProduct, w->cboSize, w->cboCouponCategory};
        for (int i = 0; i < 4; ++i) {
            // The environment keeps adding to its record of boxes; emptying it each round makes
            // first() the box of this round.
            env.clearBoxes();
            w->cmdOK_Click();
            QCOMPARE(env.boxes().size(), 1);
            QCOMPARE(env.boxes().first().text, expected[i]);
            QCOMPARE(env.boxes().first().style, int(vbOKOnly + vbExclamation));
            QCOMPARE(env.boxes().first().title, MessageBoxService::applicationTitle());
            boxes[i]->setEditText("x");
        }
        env.clearBoxes();
        w->cmdOK_Click();
        QVERIFY2(env.boxes().isEmpty(), qPrintable(messages(env)));
        // One row after five clicks on OK: the four refusals stored nothing, and the last click
        // saved with quantity, value and date left as the window had them.
        QCOMPARE(count(env, "SELECT COUNT(*) FROM Coupons"), 1LL);
    }

    // An empty message means that the coupon is to be stored, any other text that it is not.
    // dayOffset counts days from today. Blank quantities and the fraction 2.5 are accepted;
    // letters are not.
    void quantityAndDate_data() {
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<int>("dayOffset");
        QTest::addColumn<QString>("message");
        QTest::newRow("letters") << "abc" << 0 << "The Quantity field must be a numberic value, please correct.";
        QTest::newRow("empty") << "" << 0 << "";
        QTest::newRow("blanks") << "   " << 0 << "";
        QTest::newRow("fraction") << "2.5" << 0 << "";
        // The date box reaches back a year, so it takes yesterday without complaint. The question
        // has to come from OK, not from the limits of the box.
        QTest::newRow("yesterday") << "1" << -1 << "That date is prior to today!";
        QTest::newRow("tomorrow") << "1" << 1 << "";
    }
    void quantityAndDate() {
        QFETCH(QString, quantity);
        QFETCH(int, dayOffset);
        QFETCH(QString, message);
        TestEnv env;
        EditorGuard g{openEditor()};
        frmNewCoupon* w = g.w;
        fill(w);
        w->cboQuantity->setEditText(quantity);
        w->dtpExpiration->setDate(QDate::currentDate().addDays(dayOffset));
        // Just the row for yesterday asks something that can be cancelled, and Cancel there must
        // keep the coupon out of the database. The rows with an empty message raise no box, so for
        // them the queued answer goes unused.
        env.answer({vbCancel});
        w->cmdOK_Click();
        QCOMPARE(messages(env), message);
        QCOMPARE(count(env, "SELECT COUNT(*) FROM Coupons"), message.isEmpty() ? 1LL : 0LL);
        if (dayOffset < 0) {
            QCOMPARE(env.boxes().first().title, QString("Prior Date"));
            QCOMPARE(env.boxes().first().style, int(vbOKCancel + vbExclamation));
            // The answer must also be left in the global MsgResult, besides stopping the save.
            QCOMPARE(modGlobals::MsgResult, int(vbCancel));
        }
        if (message.isEmpty())
            QCOMPARE(env.cn().Scalar("SELECT Expiration FROM Coupons").toString(), day(dayOffset));
    }

    // Manufacturer and category are names: blanks, tabs and non-breaking spaces at their ends are
    // not part of them, so "Other " is the manufacturer and category "Other" already stored;
    // blanks alone are blank, with the window's own message, and nothing is stored.
    void trimmedNames_data() {
        QTest::addColumn<QString>("manufacturer");
        QTest::addColumn<QString>("category");
        QTest::addColumn<QString>("message");
        // U+00A0 is a different character from the ordinary space, so a trim that strips spaces
        // and tabs alone would fail this row. The tab and non-breaking space rows put the
        // character after the manufacturer but before the category, which covers both ends of a
        // name.
        const QString nbsp(QChar(0x00A0));
        QTest::newRow("blank after") << "Other " << "Other " << "";
        QTest::newRow("tab") << "Other\t" << "\tOther" << "";
        QTest::newRow("non-breaking space") << "Other" + nbsp << nbsp + "Other" << "";
        QTest::newRow("manufacturer of blanks") << "   " << "Other" << "The Manufacturer field is blank, please correct.";
        QTest::newRow("category of blanks") << "Other" << " \t " << "The Category field is blank, please correct";
    }
    void trimmedNames() {
        QFETCH(QString, manufacturer);
        QFETCH(QString, category);
        QFETCH(QString, message);
        TestEnv env;
        // Both names are already stored in their plain form, so a name that is not trimmed before
        // the lookup would show up below as a second row.
        env.exec("INSERT INTO Manufacturer (Name, UPC_Number) VALUES ('Other', '')");
        env.exec("INSERT INTO ItemCategory (Name) VALUES ('Other')");
        EditorGuard g{openEditor()};
        fill(g.w, manufacturer, "Soup", "10 oz", category);
        g.w->cmdOK_Click();
        if (!message.isEmpty()) {
            QCOMPARE(messages(env), message);
            QCOMPARE(count(env, "SELECT COUNT(*) FROM Coupons"), 0LL);
            // A save can add a product as well as a coupon, so both tables are checked: the
            // refusal has to come before the first write.
            QCOMPARE(count(env, "SELECT COUNT(*) FROM Product"), 0LL);
            return;
        }
        QVERIFY2(env.boxes().isEmpty(), qPrintable(messages(env)));
        // COLLATE BINARY makes the comparison exact whatever collation the columns have, so
        // "Other" followed by a blank, or spelled with other capitals, would not be counted.
        QCOMPARE(count(env, "SELECT COUNT(*) FROM Coupons WHERE Manufacturer = 'Other' COLLATE BINARY AND "
                            "Category = 'Other' COLLATE BINARY"),
                 1LL);
        QCOMPARE(count(env, "SELECT COUNT(*) FROM Manufacturer"), 1LL);
        QCOMPARE(count(env, "SELECT COUNT(*) FROM ItemCategory"), 1LL);
        QCOMPARE(count(env, "SELECT COUNT(*) FROM Product WHERE Manufacturer = 'Other' COLLATE BINARY AND "
                            "Category = 'Other' COLLATE BINARY"),
                 1LL);
    }

    // The two rows set each switch the opposite way. The doubling flag is stored as the text "1"
    // or "0", a coupon without expiration holds the word Never in place of a date, and one without
    // a store holds a single blank, not an empty string.
    void storedValues_data() {
        QTest::addColumn<bool>("never");
        QTest::addColumn<bool>("doubled");
        QTest::addColumn<QString>("store");
        QTest::addColumn<QString>("expiration");
        QTest::addColumn<QString>("storedDouble");
        QTest::addColumn<QString>("storedStore");
        QTest::newRow("never, doubled, no store") << true << true << "" << "Never" << "1" << " ";
        QTest::newRow("dated, single, store") << false << false << "Corner" << day(0) << "0" << "Corner";
    }
    void storedValues() {
        QFETCH(bool, never);
        QFETCH(bool, doubled);
        QFETCH(QString, store);
        QFETCH(QString, expiration);
        QFETCH(QString, storedDouble);
        QFETCH(QString, storedStore);
        TestEnv env;
        EditorGuard g{openEditor()};
        frmNewCoupon* w = g.w;
        fill(w);
        w->cboQuantity->setEditText("2");
        w->cboCouponValue->setEditText("Buy one, get one free");
        if (never) {
            // Each click toggles, so three clicks end in the state without a date, having passed
            // through both changes. The caption names what the next click will do: it offers to
            // set an expiration while there is none.
            w->cmdNeverExpires_Click();
            QVERIFY(!w->dtpExpiration->isEnabled());
            QCOMPARE(w->cmdNeverExpires->text(), QString("Set &Expiration"));
            w->cmdNeverExpires_Click();  // and back
            QVERIFY(w->dtpExpiration->isEnabled());
            w->cmdNeverExpires_Click();
        }
        w->chkValueCanDouble->setChecked(doubled);
        if (!store.isEmpty()) {
            // setChecked changes the box without emitting clicked, so the handler is called by
            // hand. The store box must be enabled after that, and the test then types the store
            // into it.
            w->chkAdvertisedSpecial->setChecked(true);
            w->chkAdvertisedSpecial_Click();
            QVERIFY(w->cboStore->isEnabled());
            w->cboStore->setEditText(store);
        }
        w->txtCouponNotes->setPlainText("Clip me");
        w->cmdOK_Click();
        QVERIFY2(env.boxes().isEmpty(), qPrintable(messages(env)));
        ado::Recordset rs;
        rs.Open("SELECT * FROM Coupons", env.cn());
        QCOMPARE(rs.RecordCount(), 1L);
        QCOMPARE(rs.Text("Expiration"), expiration);
        QCOMPARE(rs.Text("DiscountDouble"), storedDouble);
        QCOMPARE(rs.Text("Store"), storedStore);
        QCOMPARE(rs.Text("Value"), QString("Buy one, get one free"));
        QCOMPARE(rs.Text("Quantity"), QString("2"));
        QCOMPARE(rs.Text("Comments"), QString("Clip me"));
        // No shopping list has claimed this coupon, and that is stored as NULL, unlike the missing
        // store with its blank.
        QVERIFY(rs.IsNull("OwnerList"));
        // The boxes are empty for the next coupon; the check boxes and date box keep their state.
        for (QComboBox* box : {w->cboManufacturer, w->cboProduct, w->cboSize, w->cboCouponCategory, w->cboQuantity,
                               w->cboCouponValue, w->cboStore})
            QCOMPARE(box->currentText(), QString());
        QCOMPARE(w->txtCouponNotes->toPlainText(), QString());
        QCOMPARE(w->chkValueCanDouble->isChecked(), doubled);
        QCOMPARE(w->dtpExpiration->isEnabled(), !never);
        QCOMPARE(w->CurrentPage(), 0);
        // The new manufacturer and category are in their lists now.
        QVERIFY(w->cboManufacturer->findText("Acme") >= 0);
        QVERIFY(w->cboCouponCategory->findText("Soups") >= 0);
    }

    // The manufacturer box completes from the manufacturers: the coupon stored holds the list's
    // name letter for letter when its completion is taken, the user's own letters when not.
    void manufacturerTakenOrTyped_data() {
        // The unusual capitals of the stored name are what tells the two cases apart: a completion
        // that was taken brings them along, while text the user typed keeps the user's own.
        completiontable::addColumns();
        completiontable::addRows(QStringLiteral("Dairy FARM"));
    }
    void manufacturerTakenOrTyped() {
        QFETCH(QString, keys);
        QFETCH(QString, finish);
        QFETCH(QString, text);
        TestEnv env;
        env.exec("INSERT INTO Manufacturer (Name) VALUES ('Dairy FARM'), ('Mill Co')");
        EditorGuard g{openEditor()};
        frmNewCoupon* w = g.w;
        // openEditor left completion off, so it is turned on just for the typing. The window has
        // to be active first, since the keys go to a box that needs the focus.
        modGlobals::Registry().ComboAutoComplete(true);
        w->show();
        QApplication::setActiveWindow(w);
        QVERIFY(QTest::qWaitForWindowActive(w));
        completiontable::type(w->cboManufacturer, w->cboProduct, keys, finish);
        QCOMPARE(w->cboManufacturer->currentText(), text);
        // Off again before the remaining fields are set, so that completion cannot alter the texts
        // given to them.
        modGlobals::Registry().ComboAutoComplete(false);
        w->cboProduct->setEditText("Butter");
        w->cboSize->setEditText("1 lb");
        w->cboCouponCategory->setEditText("Dairy");
        w->cboQuantity->setEditText("1");
        w->cboCouponValue->setEditText("Free");
        w->cmdOK_Click();
        QCOMPARE(count(env, "SELECT COUNT(*) FROM Coupons WHERE Manufacturer = ?", {text}), 1LL);
    }

    // The last column is the number of products after OK, counting the one stored beforehand.
    // Another size and category of Acme Soup add nothing, so a product is known by manufacturer
    // and name together: Soup by Best is a new one and gives 2.
    void productAddedWhenNew_data() {
        QTest::addColumn<QString>("manufacturer");
        QTest::addColumn<QString>("product");
        QTest::addColumn<long long>("products");
        QTest::newRow("known product, other size") << "Acme" << "Soup" << 1LL;
        QTest::newRow("new product") << "Acme" << "Chowder" << 2LL;
        QTest::newRow("new manufacturer") << "Best" << "Soup" << 2LL;
    }
    void productAddedWhenNew() {
        QFETCH(QString, manufacturer);
        QFETCH(QString, product);
        QFETCH(long long, products);
        TestEnv env;
        env.exec("INSERT INTO Product (Manufacturer, Name, Size, Category) VALUES ('Acme', 'Soup', '20 oz', 'Soups')");
        EditorGuard g{openEditor()};
        fill(g.w, manufacturer, product, "10 oz", "Canned");
        g.w->cmdOK_Click();
        QCOMPARE(count(env, "SELECT COUNT(*) FROM Product"), products);
        if (products == 2)
            QCOMPARE(count(env, "SELECT COUNT(*) FROM Product WHERE Manufacturer = ? AND Name = ? AND Size = '10 oz' "
                                "AND Category = 'Canned'",
                           {manufacturer, product}),
                     1LL);
    }

    // Saving an edit has to leave a single row under the same ID with the new size and notes,
    // while the expiration, the doubling flag and the claim by the list Weekly stay. The ID
    // matters because the ShopList row refers to the coupon by it.
    void editKeepsIdClaimAndNotes() {
        TestEnv env;
        modGlobals::Registry().CouponAddReminder(true);
        env.exec("INSERT INTO Manufacturer (Name) VALUES ('Acme')");
        env.exec("INSERT INTO Coupons (ID, Manufacturer, Product, Size, Value, DiscountDouble, Expiration, Quantity, "
                 "Category, Store, OwnerList, Comments) VALUES (40000, 'Acme', 'Soup', '10 oz', '0.50', '0', 'Never', "
                 "'2', 'Soups', ' ', 'Weekly', 'Old note')");
        env.exec("INSERT INTO ShopList (Name, ItemName, Coupon, CouponID) VALUES ('Weekly', 'Soup', 1, 40000)");
        EditorGuard g{openEditor()};
        frmNewCoupon* w = g.w;
        w->EditCoupon("40000");
        QVERIFY(w->Editing());
        QVERIFY(w->isVisible());
        QCOMPARE(w->cboProduct->currentText(), QString("Soup"));
        QCOMPARE(w->cboCouponValue->currentText(), QString("0.50"));
        QVERIFY(!w->chkValueCanDouble->isChecked());
        QVERIFY(!w->dtpExpiration->isEnabled());
        QCOMPARE(w->cmdNeverExpires->text(), QString("Set &Expiration"));
        QCOMPARE(w->txtCouponNotes->toPlainText(), QString("Old note"));
        w->cboSize->setEditText("12 oz");
        w->txtCouponNotes->setPlainText("New note");
        // Declining both questions must not undo the claim that already exists; OwnerList and
        // CouponID below still show it.
        env.answer({vbNo, vbNo});  // the list questions about Soup
        w->cmdOK_Click();
        QVERIFY(!w->Editing());
        ado::Recordset rs;
        rs.Open("SELECT * FROM Coupons", env.cn());
        QCOMPARE(rs.RecordCount(), 1L);
        QCOMPARE(rs.Long("ID"), 40000LL);
        QCOMPARE(rs.Text("Size"), QString("12 oz"));
        QCOMPARE(rs.Text("Expiration"), QString("Never"));
        QCOMPARE(rs.Text("DiscountDouble"), QString("0"));
        QCOMPARE(rs.Text("OwnerList"), QString("Weekly"));
        QCOMPARE(rs.Text("Comments"), QString("New note"));
        rs.Close();
        // CouponAddReminder was switched on at the start, so this zero shows that saving an edit
        // leaves no message even with the setting on.
        QCOMPARE(count(env, "SELECT COUNT(*) FROM Messages"), 0LL);
        QCOMPARE(count(env, "SELECT CouponID FROM ShopList"), 40000LL);
        // The next OK adds a new coupon and deletes nothing.
        fill(w, "Acme", "Chowder");
        // The save ended edit mode, so this click must add a row beside coupon 40000: 1 + 1 = 2.
        w->cmdOK_Click();
        QCOMPARE(count(env, "SELECT COUNT(*) FROM Coupons"), 2LL);
    }

    // The date typed on the page "Specific" is the date stored, however the focus came into
    // the box and with or without leading zeros; a date outside the box's limits is told, the
    // earlier date stays and nothing is stored.
    void typedExpirationIsStored_data() {
        QTest::addColumn<QString>("way");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");  // empty: nothing stored
        QTest::addColumn<QString>("message");
        // A date in the next year is later than today and well inside the ten years the box
        // allows, so neither the prior-date question nor the limit gets in the way. Run in 2026,
        // "1/31/2027" has to be stored as "2027-01-31".
        const int next = QDate::currentDate().year() + 1;
        const QString y = QString::number(next);
        for (const char* way : {"click", "tab", "ctrl+a"}) {
            QTest::addRow("January, %s", way) << way << "1/31/" + y << y + "-01-31" << "";
            QTest::addRow("January with zeros, %s", way) << way << "01/31/" + y << y + "-01-31" << "";
            QTest::addRow("November, %s", way) << way << "11/30/" + y << y + "-11-30" << "";
        }
        // One day past the limit is the first date to be refused. The message repeats both dates
        // with no leading zeros, hence the M/d/yyyy format.
        const QDate latest = QDate::currentDate().addYears(10);
        const QString late = latest.addDays(1).toString("M/d/yyyy");
        QTest::newRow("too late") << "click" << late << ""
                                  << late + " is too late: the latest Date allowed is " + latest.toString("M/d/yyyy") + ".";
    }
    void typedExpirationIsStored() {
        QFETCH(QString, way);
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        QFETCH(QString, message);
        TestEnv env;
        EditorGuard g{openEditor()};
        frmNewCoupon* w = g.w;
        QApplication::setActiveWindow(w);
        QVERIFY(QTest::qWaitForWindowActive(w));
        fill(w);
        w->cmdNext_Click();
        w->cmdNext_Click();
        QCOMPARE(w->CurrentPage(), 2);
        // Shown before: 12/16 of this year or the next, as in the report.
        const QDate today = QDate::currentDate();
        // After 16 December the date moves to next year, so it is never before today: on 20
        // December 2026 it is 12/16/2027, on the 16th itself it is that same day. The refused row
        // relies on this, as the box goes back to this date and just one message may appear.
        const QDate before(today.month() == 12 && today.day() > 16 ? today.year() + 1 : today.year(), 12, 16);
        w->dtpExpiration->setDate(before);
        QVERIFY(testsupport::typeDate(w->dtpExpiration, way, typed));
        // A real click and not a call to cmdOK_Click: the focus leaves the date box as it does for
        // a user, and the typed text has to be accepted or refused on the way.
        QTest::mouseClick(w->cmdOK, Qt::LeftButton);
        QCOMPARE(messages(env), message);
        if (stored.isEmpty()) {
            QCOMPARE(count(env, "SELECT COUNT(*) FROM Coupons"), 0LL);
            QCOMPARE(w->dtpExpiration->date(), before);
            QTRY_COMPARE(QApplication::focusWidget(), w->dtpExpiration);  // back from the button clicked
        } else {
            QCOMPARE(env.cn().Scalar("SELECT Expiration FROM Coupons").toString(), stored);
        }
    }

    // A stored date 30 days in the past must come up unchanged, with the date box enabled and the
    // button offering to drop the expiration.
    void datedEditShowsTheDate() {
        TestEnv env;
        Coupon c;
        c.expiration = day(-30);  // earlier than the box's range: shown all the same
        const qint64 id = coupon(env, c);
        EditorGuard g{openEditor()};
        g.w->EditCoupon(QString::number(id));
        QVERIFY(g.w->dtpExpiration->isEnabled());
        QCOMPARE(g.w->cmdNeverExpires->text(), QString("No &Expiration"));
        QCOMPARE(g.w->dtpExpiration->date(), QDate::currentDate().addDays(-30));
    }

    // Two kinds of failure are tried: 999 is a proper number with no coupon behind it, and "abc"
    // is no number at all. Neither may leave the window in edit mode, or the OK at the end would
    // replace a coupon instead of adding one to the coupon already there.
    void failedEditSavesNew() {
        TestEnv env;
        Coupon c;
        coupon(env, c);
        EditorGuard g{openEditor()};
        g.w->EditCoupon("999");
        QVERIFY(!g.w->Editing());
        QCOMPARE(env.boxes().size(), 1);
        QCOMPARE(env.boxes().first().title, QString("Coupon Not Found"));
        g.w->EditCoupon("abc");
        QVERIFY(!g.w->Editing());
        // The record was not cleared in between, so the count includes the box from 999.
        QCOMPARE(env.boxes().size(), 2);
        QVERIFY(env.boxes().last().text.endsWith("(Occurred in frmNewCoupon.EditCoupon)"));
        fill(g.w, "Best", "Stew");
        env.clearBoxes();
        g.w->cmdOK_Click();
        QCOMPARE(count(env, "SELECT COUNT(*) FROM Coupons"), 2LL);
    }

    // The apostrophe is deliberate test data: the name has to match the list item and be stored
    // intact. Answering Yes links both sides, the list's name in the coupon's OwnerList and the
    // coupon's ID in the ShopList row.
    void claimOfTheNewCoupon() {
        TestEnv env;
        env.exec("INSERT INTO ShopList (Name, ItemName, IsCurrent) VALUES ('Weekly', 'Mom''s Soup', 1)");
        EditorGuard g{openEditor()};
        fill(g.w, "Acme", "Mom's Soup");
        env.answer({vbYes});
        g.w->cmdOK_Click();
        QCOMPARE(env.boxes().first().text, QString("Mom's Soup is already on Weekly, do you want to use this coupon?"));
        const qint64 id = env.cn().Scalar("SELECT ID FROM Coupons").toLongLong();
        QCOMPARE(env.cn().Scalar("SELECT OwnerList FROM Coupons").toString(), QString("Weekly"));
        // The helper returns the number a query yields, so it can read an ID just as well as a
        // COUNT.
        QCOMPARE(count(env, "SELECT CouponID FROM ShopList"), id);
        QCOMPARE(count(env, "SELECT Coupon FROM ShopList"), 1LL);
    }

    // After its first digit the scanned code carries 12345, the UPC_Number that scan gives to
    // Acme; the unknown code has 99999 there, which no stored manufacturer has. An empty code
    // stands for cancelling the dialog.
    void scan_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("manufacturer");
        QTest::newRow("scanned") << "512345000149" << "Buy one, get one free" << "Acme";
        QTest::newRow("unknown") << "599999000139" << "Unknown" << "Unknown";
        QTest::newRow("cancelled") << "" << "0.50" << "Before";
    }
    void scan() {
        QFETCH(QString, code);
        QFETCH(QString, value);
        QFETCH(QString, manufacturer);
        TestEnv env;
        env.exec("INSERT INTO Manufacturer (Name, UPC_Number) VALUES ('Acme', '12345')");
        EditorGuard g{openEditor()};
        frmNewCoupon* w = g.w;
        fill(w, "Before", "Soup");
        w->cboCouponValue->setEditText("0.50");
        // cmdScan_Click does not return while its modal dialog is open, so the timer is set
        // beforehand and fires inside the dialog's event loop. Set after the click, it would come
        // too late to close the dialog.
        QTimer::singleShot(0, [code] {
            auto* d = qobject_cast<frmNewBarcode*>(QApplication::activeModalWidget());
            QVERIFY(d);
            if (code.isEmpty()) {
                d->cmdCancel_Click();
                return;
            }
            QTest::keyClicks(d->txtBarcode, code);
            QTest::keyClick(d->txtBarcode, Qt::Key_Return);
        });
        w->cmdScan_Click();
        QCOMPARE(w->cboCouponValue->currentText(), value);
        QCOMPARE(w->cboManufacturer->currentText(), manufacturer);
        // A scan empties the product even when the code is unknown, and a barcode picture is shown
        // in both cases. Cancelling leaves the fields and the picture as they were.
        QCOMPARE(w->cboProduct->currentText(), code.isEmpty() ? QString("Soup") : QString());
        QCOMPARE(w->picBarcode->pixmap().isNull(), code.isEmpty());
        QVERIFY(env.boxes().isEmpty());
    }

    void notesToolbar() {
        TestEnv env;
        EditorGuard g{openEditor()};
        frmNewCoupon* w = g.w;
        w->txtCouponNotes->setPlainText("Only on Tuesdays");
        // The answers are used in order: No keeps the notes at the first Delete, Yes clears them
        // at the second.
        env.answer({vbNo, vbYes});
        w->tbNotes_ButtonClick("Delete");
        QCOMPARE(w->txtCouponNotes->toPlainText(), QString("Only on Tuesdays"));
        w->tbNotes_ButtonClick("Delete");
        QCOMPARE(w->txtCouponNotes->toPlainText(), QString());
        QCOMPARE(env.boxes().first().text, QString("Are you sure you want to clear the Notes?"));
        QCOMPARE(env.boxes().first().title, QString("Delete Directions?"));
        w->tbNotes_ButtonClick("Redo");
        QCOMPARE(env.boxes().last().text, QString("That Feature is still in development."));
        QCOMPARE(env.boxes().last().title, QString("Notice"));
        QCOMPARE(env.boxes().last().style, int(vbOKOnly + vbInformation));
    }

    void closeEndsEditMode() {
        TestEnv env;
        const qint64 id = coupon(env, Coupon());
        EditorGuard g{openEditor()};
        g.w->EditCoupon(QString::number(id));
        QVERIFY(g.w->Editing());
        // A QPointer turns null when its window is deleted, so the check below accepts a window
        // that is already gone as well as one that is just hidden.
        QPointer<frmNewCoupon> closed(g.w);
        QTest::mouseClick(g.w->cmdCancel, Qt::LeftButton);
        QVERIFY(!closed || !closed->isVisible());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!frmNewCoupon::OpenInstance());
        frmNewCoupon* again = frmNewCoupon::ShowWindow();
        QTest::keyClick(again, Qt::Key_Escape);  // Esc closes as Close does
        QVERIFY(!again->isVisible());
        // Follows the Esc directly, with no delivery of deferred deletions in between, and still
        // has to return a window that is out of edit mode. The OK below then adds a second coupon
        // instead of changing the first.
        again = frmNewCoupon::ShowWindow();
        QVERIFY(!again->Editing());
        fill(again, "Best", "Stew");
        again->cmdOK_Click();
        QCOMPARE(count(env, "SELECT COUNT(*) FROM Coupons"), 2LL);
        again->close();
    }
};
PANTROVA_TEST(TestNewCoupon)
#include "tst_newcoupon.moc"
