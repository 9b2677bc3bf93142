// The coupon list's own commands (its toolbar), each reached as a user reaches it, on a
// database with coupons: what each stores is read back, and none shows an error.
#include "coupons/frmAllCoupons.h"
#include "coupons/frmDelivery.h"
#include "coupons/frmNewCoupon.h"
#include "coupons/frmPurge.h"
#include "platform/data/settingsstore.h"
#include "tests/support/testenv.h"
#include "tests/support/testregistry.h"
#include "tests/support/windowwalk.h"

#include <QTest>

using windowwalk::Command;
using windowwalk::changes;

namespace {
// Stores two unexpired coupons that differ in maker, product, category and store, so a filter on
// one of those fields can keep one row and drop the other.
void coupons(TestEnv& env) {
    env.exec(QStringLiteral("INSERT INTO Coupons (Manufacturer, Product, Size, Value, Expiration, Quantity, Category, Store) "
                            "VALUES ('Farm', 'Milk', '1 l', '0.50', '2099-01-01', '1', 'Dairy', 'Lidl'), "
                            "('Mill', 'Flour', '1 kg', '0.25', '2099-02-01', '1', 'Bakery', 'Aldi')"));
}
// Builds a check that ends in its expected result: couponsOf("Farm", 0) gives "sql:SELECT COUNT(*)
// FROM Coupons WHERE Manufacturer = 'Farm'=0". The maker goes between the SQL quotes as it is, so
// it must not hold an apostrophe.
QString couponsOf(const char* maker, int n) {
    return QStringLiteral("sql:SELECT COUNT(*) FROM Coupons WHERE Manufacturer = '%1'=%2").arg(QLatin1String(maker)).arg(n);
}
}  // namespace

// Qt Test calls commands_data() once and then commands() once for each row. Every run makes its
// own TestEnv, coupons and window, so a row must bring all its own steps and can't build on what
// an earlier row did.
class TestWalkCouponList : public QObject {
    Q_OBJECT
private slots:
    // A row gives the place of the command, the command, the fields to type, the steps that come
    // first, the answers to message boxes, a sixth member left empty here, and the checks. The
    // filter rows pass one more list after the command, for the window that the walk opens on its
    // way.
    void commands_data() {
        windowwalk::addColumns();
        // Nothing follows the bar, where other steps name a command, so this step only picks
        // Farm's row for Delete to work on.
        const QStringList pickFarm{QStringLiteral("lvCoupons/Farm|")};
        // Mill's coupon is checked too, in the table and in the list, so a Delete that took more
        // than the picked row would fail. changes() names the stored rows that the command is
        // expected to alter.
        windowwalk::addRow("Delete, Yes", {"button", "Delete", {}, pickFarm, {vbYes}, {}, {
                                              "says:delete Farm's Milk", couponsOf("Farm", 0), couponsOf("Mill", 1),
                                              "norow:lvCoupons/Farm", "row:lvCoupons/Mill", changes("Coupons", "Manufacturer = 'Farm'")}});
        // The same question must appear, but Farm's coupon stays in both table and list. There is
        // no changes() entry, because No should leave the database as it was.
        windowwalk::addRow("Delete, No", {"button", "Delete", {}, pickFarm, {vbNo}, {}, {
                                             "says:delete Farm's Milk", couponsOf("Farm", 1), "row:lvCoupons/Farm"}});
        windowwalk::addRow("NewCoupon", {"button", "NewCoupon", {}, {}, {}, {}, {"opens:frmNewCoupon", "says:Requery the Coupon List"}});
        windowwalk::addRow("LgIcon", {"button", "LgIcon", {}, {}, {}, {}, {"look:lvCoupons=icon", "row:lvCoupons/Farm"}});
        windowwalk::addRow("SmIcon", {"button", "SmIcon", {}, {}, {}, {}, {"look:lvCoupons=small icon", "row:lvCoupons/Farm"}});
        // LgIcon is pressed first, so the list has another look when Report is reached. Without
        // that step, a Report button that did nothing could pass if the list already had the
        // report look.
        windowwalk::addRow("Report", {"button", "Report", {}, {QStringLiteral("button|LgIcon")}, {}, {}, {
                                         "look:lvCoupons=report", "row:lvCoupons/Farm"}});
        // The preview must carry the title Coupon List while the list window stays open. The count
        // shows that printing leaves the coupon stored.
        windowwalk::addRow("Print", {"button", "Print", {}, {}, {}, {}, {
                                        "stays", "opens:report::PreviewWindow=Coupon List", couponsOf("Farm", 1)}});
        windowwalk::addRow("Help", {"button", "Help", {}, {}, {}, {}, {"says:direct link to this Help Topic"}});
        // These buttons share one expected notice. The caption serves as the row's name as well,
        // so each still shows up under its own name in the test output.
        for (const char* soon : {"Save", "Edit", "Find", "PrintNotify"})
            windowwalk::addRow(soon, {"button", soon, {}, {}, {}, {}, {"says:will be added soon"}});
        windowwalk::addRow("Close", {"button", "Close", {}, {}, {}, {}, {"closes"}});
        // The Filter drop-down: each entry asks its value in the filter window, then the list
        // shows only the coupons that match.
        const auto filterBy = [](const char* text) {
            // Answers for the filter window, which is there only once the command has opened it.
            // That is why they go in the list after the command and not among the steps before it.
            return QStringList{QStringLiteral("frmCouponFilter:type|cboReduceTable=") + QLatin1String(text),
                               QStringLiteral("frmCouponFilter:button|OK")};
        };
        // Typing Farm must leave Farm's row and take Mill's away. Checking both shows that the
        // filter neither empties the list nor leaves it whole.
        windowwalk::addRow("Filter by Manufacturer", {"button/Filter", ".. by Manufacturer", {}, {}, {}, {}, {
                                                         "opens:frmCouponFilter", "row:lvCoupons/Farm", "norow:lvCoupons/Mill"},
                                                     filterBy("Farm")});
        // The value here belongs to Mill's coupon, so the row that stays and the row that goes are
        // the other way round from the maker filter.
        windowwalk::addRow("Filter by Product", {"button/Filter", ".. by Product", {}, {}, {}, {}, {
                                                    "opens:frmCouponFilter", "row:lvCoupons/Mill", "norow:lvCoupons/Farm"},
                                                filterBy("Flour")});
        // Lidl is the store of Farm's coupon alone. Aldi would keep two rows, Mill's and the
        // expired Dairyland one that commands() adds.
        windowwalk::addRow("Filter by Store", {"button/Filter", ".. by Store", {}, {}, {}, {}, {
                                                  "opens:frmCouponFilter", "row:lvCoupons/Farm", "norow:lvCoupons/Mill"},
                                              filterBy("Lidl")});
        // Today's date as the filter keeps the coupons that expired before it.
        windowwalk::addRow("Filter by Expirations", {"button/Filter", ".. by Expirations", {}, {}, {}, {}, {
                                                        "opens:frmCouponFilter", "row:lvCoupons/Dairyland", "norow:lvCoupons/Farm",
                                                        "norow:lvCoupons/Mill"},
                                                    {QStringLiteral("frmCouponFilter:button|OK")}});
        // Farm is typed before Cancel is pressed, so Mill's row still being listed shows that a
        // value typed but not confirmed is not applied.
        windowwalk::addRow("Filter, Cancel", {"button/Filter", ".. by Manufacturer", {}, {}, {}, {}, {
                                                 "opens:frmCouponFilter", "row:lvCoupons/Farm", "row:lvCoupons/Mill"},
                                             {QStringLiteral("frmCouponFilter:type|cboReduceTable=Farm"),
                                              QStringLiteral("frmCouponFilter:button|Cancel")}});
        // The maker filter is set by the step that comes first, and filterBy("Farm") answers the
        // window that step opens. Show All must then bring Mill's row back; its count in the table
        // shows that the filter had only hidden it.
        windowwalk::addRow("Filter, then Show All", {"button/Filter", ".. Show All", {},
                                                     {QStringLiteral("button/Filter|.. by Manufacturer")}, {}, {}, {
                                                         "row:lvCoupons/Farm", "row:lvCoupons/Mill", couponsOf("Mill", 1)},
                                                     filterBy("Farm")});
    }
    // Runs one row: settings and coupons are stored first, so that the window finds them when it
    // is made, then the row is walked and the windows are closed.
    void commands() {
        TestEnv env;
        SettingsStore::setValue(QStringLiteral("Settings"), QStringLiteral("ALLOW_EXPLODE"), QStringLiteral("False"));
        coupons(env);
        // The only coupon of this run that has expired. The Expirations filter must keep it and
        // drop the two dated 2099, and without it that row would have nothing left to find.
        env.exec(QStringLiteral("INSERT INTO Coupons (Manufacturer, Product, Size, Value, Expiration, Quantity, Category, Store) "
                                "VALUES ('Dairyland', 'Butter', '250 g', '0.30', '2001-01-01', '1', 'Dairy', 'Aldi')"));
        auto* w = new frmAllCoupons;
        w->resize(1000, 500);
        w->show();
        // QVERIFY leaves the function when it fails, so no command is tried on a window that never
        // came up on the screen.
        QVERIFY(QTest::qWaitForWindowExposed(w));
        windowwalk::walkRow(w, windowwalk::fetch());
        windowwalk::closeAll();
    }
};
PANTROVA_TEST(TestWalkCouponList)
class TestWalkDeliveryCoupons : public QObject {
    Q_OBJECT
private slots:
    // The coupon window is a wizard whose fields lie on separate pages, so most rows start with
    // the steps that lead to the page they need. What Add puts in the list reaches the table only
    // with Apply or Save, and the rows check both places.
    void commands_data() {
        windowwalk::addColumns();
        // Joins value and day of each 'Large' coupon with a blank between coupons. With both
        // stored the result is "2/2099-01-31 5/2099-06-30", so the text tells which of the two is
        // left, where a count could not.
        const QString delivery = QStringLiteral("sql:SELECT group_concat(Value || '/' || Expiration, ' ') FROM Delivery WHERE Item = 'Large'=%1");
        // A whole coupon: food type, restaurant and item on the first page, the value after Next,
        // then Add. The order matters, since txtValue is hidden until Next has been pressed.
        const QStringList wizard{QStringLiteral("type|cboType=Chinese"), QStringLiteral("type|cboRestaurant=Wok"),
                                 QStringLiteral("type|cboItem=Noodles"), QStringLiteral("button|Next >>"),
                                 QStringLiteral("type|txtValue=3"), QStringLiteral("button|Add")};
        // Counts the stored coupons that the wizard steps describe. The fixture holds only 'Large'
        // items, so the count starts at 0.
        const QString noodles = QStringLiteral("sql:SELECT COUNT(*) FROM Delivery WHERE Item = 'Noodles' AND Restaurant = 'Wok'=%1");
        // mid(0, 5) leaves out the last wizard step, the press on Add, because Add is this row's
        // own command. The coupon must then be in the list while the table still holds 0 of it.
        windowwalk::addRow("Add", {"button", "Add", {}, wizard.mid(0, 5), {}, {}, {"row:lvDeliveryCoupons/Chinese", noodles.arg(0)}});
        const QString added = changes("Delivery", "Item = 'Noodles'");
        // Apply and Save both store the added coupon. They differ in what follows: Apply leaves
        // the window open, and Save closes it.
        windowwalk::addRow("Add, then Apply", {"button", "Apply", {}, wizard, {}, {}, {noodles.arg(1), "stays", added}});
        windowwalk::addRow("Add, then Save", {"button", "Save", {}, wizard, {}, {}, {noodles.arg(1), "closes", added}});
        // Yes closes the window and gives up the added coupon, so the count stays 0. It does not
        // mean that the coupon is saved first.
        windowwalk::addRow("Add, then Close, Yes", {"button", "Close", {}, wizard, {vbYes}, {}, {
                                                       "says:has not been saved", noodles.arg(0), "closes"}});
        // No calls off the close. The window stays, and the coupon is still unsaved, with a count
        // of 0.
        windowwalk::addRow("Add, then Close, No", {"button", "Close", {}, wizard, {vbNo}, {}, {
                                                      "says:has not been saved", noodles.arg(0), "stays"}});
        // Next is pressed with the first page left empty, and the page does turn. The missing item
        // is reported only when Add is pressed.
        windowwalk::addRow("Add with nothing entered", {"button", "Add", {}, {QStringLiteral("button|Next >>")}, {}, {}, {
                                                           "says:You must enter an Item", noodles.arg(0)}});
        // After Next the value page is showing. Back must show the first page's cboType again and
        // hide txtValue, so both halves of the page change are checked.
        windowwalk::addRow("Back", {"button", "<< Back", {}, {QStringLiteral("button|Next >>")}, {}, {}, {
                                       "stays", "control:cboType=shown", "control:txtValue=hidden"}});
        windowwalk::addRow("No Expiration", {"button", "No Expiration", {}, {QStringLiteral("button|Next >>")}, {}, {}, {
                                                "stays", "control:dtpExpiration=disabled"}});
        // Two coupons alike but for their value and day: the one picked is the one that goes.
        windowwalk::addRow("Delete Coupon, the first of two alike", {"lvDeliveryCoupons/Pizza#1", "Delete Coupon", {}, {}, {vbYes}, {}, {
                                                                       delivery.arg("5/2099-06-30"), "row:lvDeliveryCoupons/Pizza",
                                                                       changes("Delivery", "Value = 2")}});
        // "#2" picks the second row that reads Pizza, the one worth 5. Only "2/2099-01-31" may be
        // left. Unlike Add, Delete Coupon is expected to reach the table at once, with no Apply or
        // Save after it.
        windowwalk::addRow("Delete Coupon, the second of two alike", {"lvDeliveryCoupons/Pizza#2", "Delete Coupon", {}, {}, {vbYes}, {}, {
                                                                        delivery.arg("2/2099-01-31"), "row:lvDeliveryCoupons/Pizza",
                                                                        changes("Delivery", "Value = 5")}});
        // With No, both coupons must still be stored, so the check expects the two joined by a
        // blank.
        windowwalk::addRow("Delete Coupon, No", {"lvDeliveryCoupons/Pizza#2", "Delete Coupon", {}, {}, {vbNo}, {}, {
                                                    "says:permantently remove", delivery.arg("2/2099-01-31 5/2099-06-30")}});
        windowwalk::addRow("Help", {"button", "Help", {}, {}, {}, {}, {"says:Help file is not installed"}});
    }
    void commands() {
        TestEnv env;
        SettingsStore::setValue(QStringLiteral("Settings"), QStringLiteral("ALLOW_EXPLODE"), QStringLiteral("False"));
        // Food type, restaurant and item are the same in both rows. A delete that went by those
        // would take both, which is what the "alike" rows would catch.
        env.exec(QStringLiteral("INSERT INTO Delivery (FoodType, Restaurant, CarryOutOnly, Item, Value, ActualValue, Expiration) "
                                "VALUES ('Pizza', 'Luigi', 0, 'Large', 2, 0, '2099-01-31'), ('Pizza', 'Luigi', 0, 'Large', 5, 0, '2099-06-30')"));
        auto* w = new frmDelivery;
        // The window has no parent, so this attribute is what frees it when it closes. Save and
        // Close may already close it during the walk, so w must not be used after walkRow().
        w->setAttribute(Qt::WA_DeleteOnClose);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        windowwalk::walkRow(w, windowwalk::fetch());
        windowwalk::closeAll();
    }
};
PANTROVA_TEST(TestWalkDeliveryCoupons)
class TestWalkCouponPurge : public QObject {
    Q_OBJECT
private slots:
    void commands_data() {
        windowwalk::addColumns();
        // Counts the coupons dated before today; its partner below counts those dated after. A
        // coupon dated today would be in neither, but the fixture's days, in 2001 and 2099, are
        // far from that edge.
        const QString expired = QStringLiteral("sql:SELECT COUNT(*) FROM Coupons WHERE Expiration < date('now')=%1");
        const QString valid = QStringLiteral("sql:SELECT COUNT(*) FROM Coupons WHERE Expiration > date('now')=%1");
        // The expired count goes from 1 to 0 while the valid one stays 1, so a purge that emptied
        // the whole table would fail.
        windowwalk::addRow("Purge", {"button", "Purge", {}, {}, {}, {}, {
                                        expired.arg(0), valid.arg(1), "closes", changes("Coupons", "Expiration < date('now')")}});
        // Select only opens the next window. The expired coupon must still be stored at that
        // point.
        windowwalk::addRow("Select", {"button", "Select", {}, {}, {}, {}, {"opens:frmPurgeSelect", expired.arg(1)}});
        windowwalk::addRow("Cancel", {"button", "Cancel", {}, {}, {}, {}, {"closes", expired.arg(1)}});
    }
    void commands() {
        TestEnv env;
        SettingsStore::setValue(QStringLiteral("Settings"), QStringLiteral("ALLOW_EXPLODE"), QStringLiteral("False"));
        // One coupon on each side of today, so that the purge has one to take and one to leave.
        env.exec(QStringLiteral("INSERT INTO Coupons (Manufacturer, Product, Size, Value, Expiration, Quantity, Category, Store, OwnerList) "
                                "VALUES ('Farm', 'Milk', '1 l', '0.50', '2001-01-01', '1', 'Dairy', '', ''), "
                                "('Mill', 'Flour', '1 kg', '0.25', '2099-02-01', '1', 'Bakery', '', '')"));
        // ShowWindow() makes the window and shows it as well, so no show() follows here.
        frmPurge* w = frmPurge::ShowWindow(nullptr, false);
        // Checked before its first use, so that a missing window fails the row and does not crash
        // the whole run.
        QVERIFY(w);
        QVERIFY(QTest::qWaitForWindowExposed(w));
        windowwalk::walkRow(w, windowwalk::fetch());
        windowwalk::closeAll();
    }
};
PANTROVA_TEST(TestWalkCouponPurge)

namespace {
// The coupon entry form's steps to its Specific page, and a whole new coupon typed in.
const QStringList toSpecific{QStringLiteral("button|Next >>"), QStringLiteral("button|Next >>")};
// The first page's fields, with a semicolon between one and the next. Neither the maker nor the
// product is in the fixture, so storing this coupon also adds new rows to those tables.
const QString newCoupon = QStringLiteral("cboManufacturer=Dairyland;cboProduct=Butter;cboQuantity=2;cboSize=250 g");
// Goes from the first page over the value page to the Specific page and fills in both. The steps
// in more are added at the end, so they start on the Specific page with the category already
// typed.
QStringList withCategory(const QStringList& more = {}) {
    return QStringList{QStringLiteral("button|Next >>"), QStringLiteral("type|cboCouponValue=0.75"), QStringLiteral("button|Next >>"),
                       QStringLiteral("type|cboCouponCategory=Spreads")} + more;
}
// Reads a field of all butter coupons, joined by "|", so two coupons with their sizes give "250
// g|500 g". The field may be a whole SQL expression, such as several columns joined by slashes.
// group_concat passes over NULL values, so a NULL leaves no entry of its own.
QString butter(const QString& field, const QString& value) {
    return QStringLiteral("sql:SELECT group_concat(%1, '|') FROM Coupons WHERE Product = 'Butter'=%2").arg(field, value);
}
// The fixture holds one coupon, so an expected 1 means that nothing was added.
const QString couponCount = QStringLiteral("sql:SELECT COUNT(*) FROM Coupons=%1");
// The coupon stored: its row, and its maker, product and category, each stored where it is new.
const QString kNewButter = QStringLiteral("changes:Coupons/Product = 'Butter'");
const QString kSpreads = QStringLiteral("changes:ItemCategory/Name = 'Spreads'");
const QString kDairyland = QStringLiteral("changes:Manufacturer/Name = 'Dairyland'");
const QString kButter = QStringLiteral("changes:Product/Name = 'Butter'");
}  // namespace

// The coupon entry form's own buttons, on a new coupon.
class TestWalkCouponEntry : public QObject {
    Q_OBJECT
private slots:
    void commands_data() {
        windowwalk::addColumns();
        // The date the form offers is today, and a coupon saved without touching it must hold that
        // day as ISO text, such as 2099-01-31.
        const QString expires = QDate::currentDate().toString(Qt::ISODate);
        // Besides the coupon itself, its product and category must be stored once each.
        // cboManufacturer is empty afterwards and the window stays, so the form is ready for the
        // next coupon.
        windowwalk::addRow("OK", {"button", "OK", newCoupon, withCategory(), {}, {}, {
                                     butter("Manufacturer || '/' || Size || '/' || Quantity || '/' || Value", "Dairyland/250 g/2/0.75"),
                                     butter("Category || '/' || Expiration", QStringLiteral("Spreads/") + expires),
                                     "sql:SELECT COUNT(*) FROM Product WHERE Name = 'Butter' AND Manufacturer = 'Dairyland'=1",
                                     "sql:SELECT COUNT(*) FROM ItemCategory WHERE Name = 'Spreads'=1",
                                     "text:cboManufacturer=", "stays", kNewButter, kSpreads, kDairyland, kButter}});
        // The first OK is a step, the second is the row's command. withCategory() begins with Next
        // from the first page, so this works only if OK has gone back to that page. The sizes
        // differ to tell the coupons apart: "250 g|500 g". Each changes: entry covers both, since
        // maker, product and category are the same.
        windowwalk::addRow("OK twice, two coupons", {"button", "OK", newCoupon, withCategory({QStringLiteral("button|OK"),
                                                                                       QStringLiteral("type|cboManufacturer=Dairyland"),
                                                                                       QStringLiteral("type|cboProduct=Butter"),
                                                                                       QStringLiteral("type|cboSize=500 g")}) +
                                                                          withCategory(),
                                                     {}, {}, {butter("Size", "250 g|500 g"), kNewButter, kSpreads, kDairyland, kButter}});
        // The maker is the first field reported when all are blank, and the count stays at the
        // fixture's 1.
        windowwalk::addRow("OK with nothing typed", {"button", "OK", {}, {}, {}, {}, {
                                                        "says:The Manufacturer field is blank", couponCount.arg(1), "stays"}});
        // OK is pressed on the first page, before the category page has been visited. The check
        // must cover fields on pages the user has not yet seen.
        windowwalk::addRow("OK with no category", {"button", "OK", newCoupon, {}, {}, {}, {
                                                      "says:The Category field is blank", couponCount.arg(1)}});
        // Two presses on Back lead from the Specific page to the first one, where "two" replaces
        // the valid quantity 2. All else is filled in, so the quantity is the one reason left to
        // refuse the coupon.
        windowwalk::addRow("OK with a quantity no number", {"button", "OK", newCoupon,
                                                           withCategory({QStringLiteral("button|<< Back"), QStringLiteral("button|<< Back"),
                                                                         QStringLiteral("type|cboQuantity=two")}),
                                                           {}, {}, {
                                                               "says:must be a numberic value", couponCount.arg(1)}});
        // A coupon without an end stores the word Never in the column that otherwise holds the
        // date.
        windowwalk::addRow("No Expiration, then OK", {"button", "OK", newCoupon, withCategory({QStringLiteral("button|No Expiration")}),
                                                      {}, {}, {butter("Expiration", "Never"), kNewButter, kSpreads, kDairyland, kButter}});
        // The first press changes the button's caption, so the second press must look for it as
        // Set Expiration. The coupon then gets today's date again and not Never.
        windowwalk::addRow("No Expiration twice, then OK", {"button", "OK", newCoupon,
                                                            withCategory({QStringLiteral("button|No Expiration"),
                                                                          QStringLiteral("button|Set Expiration")}),
                                                            {}, {}, {butter("Expiration", expires), kNewButter, kSpreads, kDairyland, kButter}});
        // The button follows the category typed but has no action of its own: OK adds the category.
        windowwalk::addRow("Grocers special, then OK", {"button", "OK", newCoupon,
                                                        withCategory({QStringLiteral("button|Grocers special"),
                                                                      QStringLiteral("type|cboStore=Aldi")}),
                                                        {}, {}, {butter("Store", "Aldi"), kNewButter, kSpreads, kDairyland, kButter}});
        // The second press gives up the store although Aldi had been typed. What is stored is a
        // single blank, not an empty text, so the check expects " ".
        windowwalk::addRow("Grocers special twice, then OK", {"button", "OK", newCoupon,
                                                              withCategory({QStringLiteral("button|Grocers special"),
                                                                            QStringLiteral("type|cboStore=Aldi"),
                                                                            QStringLiteral("button|Grocers special")}),
                                                              {}, {}, {butter("Store", " "), kNewButter, kSpreads, kDairyland, kButter}});
        // No step touches the doubling button, so this pins the form's preset: a new coupon is
        // stored with DiscountDouble 1.
        windowwalk::addRow("Cost can be doubled, then OK", {"button", "OK", newCoupon, withCategory(), {}, {}, {butter("DiscountDouble", "1"), kNewButter, kSpreads, kDairyland, kButter}});
        // The button is on the value page, between the two presses on Next, where withCategory()
        // can't put a step. The steps are therefore written out, and one press turns the preset 1
        // into 0.
        windowwalk::addRow("Cost cannot be doubled, then OK", {"button", "OK", newCoupon,
                                                               {QStringLiteral("button|Next >>"), QStringLiteral("button|This cost can be doubled"),
                                                                QStringLiteral("button|Next >>"), QStringLiteral("type|cboCouponCategory=Spreads")},
                                                               {}, {}, {butter("DiscountDouble", "0"), kNewButter, kSpreads, kDairyland, kButter}});
        // The category is typed but must not be stored, nor any coupon. The "none:" entry gives
        // the reason why this button has no effect to check.
        windowwalk::addRow("Add to List", {"button", "Add to List", {}, withCategory(), {}, {}, {
                                              "sql:SELECT COUNT(*) FROM ItemCategory WHERE Name = 'Spreads'=0", couponCount.arg(1), "stays",
                                              "none:the button has no action of its own (OK adds the category)"}});
        windowwalk::addRow("Next", {"button", "Next >>", {}, {}, {}, {}, {
                                       "stays", "control:cboCouponValue=shown", "control:cboManufacturer=hidden"}});
        // Starts on the third page, so Back must land on the value page and not on the first one.
        windowwalk::addRow("Back", {"button", "<< Back", {}, toSpecific, {}, {}, {
                                       "stays", "control:cboCouponValue=shown", "control:cboCouponCategory=hidden"}});
        // The notes have a page of their own, one more Next after the Specific page where
        // withCategory() ends.
        windowwalk::addRow("Notes, then OK", {"button", "OK", newCoupon,
                                              withCategory({QStringLiteral("button|Next >>"), QStringLiteral("type|txtCouponNotes=Only at Lidl")}),
                                              {}, {}, {butter("Comments", "Only at Lidl"), kNewButter, kSpreads, kDairyland, kButter}});
        // Delete here clears the notes, not the coupon. The message answer is for that step, and
        // the OK that follows stores the coupon with its notes empty.
        windowwalk::addRow("Delete Notes, Yes", {"button", "OK", newCoupon,
                                                 withCategory({QStringLiteral("button|Next >>"), QStringLiteral("type|txtCouponNotes=Only at Lidl"),
                                                               QStringLiteral("button|Delete")}),
                                                 {vbYes}, {}, {"says:clear the Notes", butter("Comments", ""), kNewButter, kSpreads, kDairyland, kButter}});
        // Answering No must keep the typed text, which OK then stores. Only the answer and the
        // expected notes differ from the row above.
        windowwalk::addRow("Delete Notes, No", {"button", "OK", newCoupon,
                                                withCategory({QStringLiteral("button|Next >>"), QStringLiteral("type|txtCouponNotes=Only at Lidl"),
                                                              QStringLiteral("button|Delete")}),
                                                {vbNo}, {}, {"says:clear the Notes", butter("Comments", "Only at Lidl"), kNewButter, kSpreads, kDairyland, kButter}});
        // The code's maker number names a stored maker, its value code an offer.
        windowwalk::addRow("Scan", {"button", "Scan", {}, {}, {}, {}, {
                                       "opens:frmNewBarcode", "text:cboManufacturer=Farm", "text:cboCouponValue=0.25", "stays"},
                                   {QStringLiteral("frmNewBarcode:type|txtBarcode=512345000251"), QStringLiteral("frmNewBarcode:button|OK")}});
        // coalesce turns a NULL into an empty text, so the row passes whether the undone notes are
        // stored as NULL or as empty.
        windowwalk::addRow("Undo Notes, then OK", {"button", "OK", newCoupon,
                                                   withCategory({QStringLiteral("button|Next >>"), QStringLiteral("type|txtCouponNotes=Only at Lidl"),
                                                                 QStringLiteral("button|Undo")}),
                                                   {}, {}, {butter("coalesce(Comments, '')", ""), kNewButter, kSpreads, kDairyland, kButter}});
        // Nothing is stored here, so the first page can stay empty and the steps only lead to the
        // notes page.
        windowwalk::addRow("Redo Notes", {"button", "Redo", {},
                                          toSpecific + QStringList{QStringLiteral("button|Next >>"), QStringLiteral("type|txtCouponNotes=Only")},
                                          {}, {}, {"says:still in development", "stays"}});
        // No steps are given for the barcode window, unlike in the Scan row, and the form's
        // product must still be empty afterwards.
        windowwalk::addRow("Scan, Cancel", {"button", "Scan", {}, {}, {}, {}, {"opens:frmNewBarcode", "text:cboProduct=", "stays"}});
        // A filled first page is dropped without being stored: the count stays 1.
        windowwalk::addRow("Close", {"button", "Close", newCoupon, {}, {}, {}, {"closes", couponCount.arg(1)}});
        windowwalk::addRow("Help", {"button", "Help", {}, {}, {}, {}, {"says:Help file is not installed"}});
    }
    void commands() {
        TestEnv env;
        SettingsStore::setValue(QStringLiteral("Settings"), QStringLiteral("ALLOW_EXPLODE"), QStringLiteral("False"));
        SettingsStore::setValue(QStringLiteral("Settings"), QStringLiteral("COMBO_COMPLETE"), QStringLiteral("False"));
        env.exec(QStringLiteral("INSERT INTO Coupons (Manufacturer, Product, Size, Value, Expiration, Quantity, Category, Store) "
                                "VALUES ('Farm', 'Milk', '1 l', '0.50', '2099-01-01', '1', 'Dairy', 'Lidl')"));
        // The Scan row types 512345000251, where 12345 follows the first digit. This number must
        // match those digits for the form to fill in Farm.
        env.exec(QStringLiteral("INSERT INTO Manufacturer (Name, UPC_Number) VALUES ('Farm', '12345')"));
        // A QPointer turns null by itself when the form is deleted, which a plain pointer would
        // not show.
        QPointer<frmNewCoupon> w = frmNewCoupon::ShowWindow();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        windowwalk::walkRow(w, windowwalk::fetch());
        windowwalk::closeAll();
        // Deletion can come a little after the close, so this keeps handling events until the form
        // is gone. The next row then doesn't begin while this one's form still exists.
        QTRY_VERIFY(!w);
    }
};
PANTROVA_TEST(TestWalkCouponEntry)

// The same form on a stored coupon: OK saves into it, no second coupon.
class TestWalkCouponEdit : public QObject {
    Q_OBJECT
private slots:
    void commands_data() {
        windowwalk::addColumns();
        // Reads all coupons with no WHERE, joined by "|". If OK stored a second coupon, its text
        // would follow the first and the comparison would fail.
        const QString milk = QStringLiteral("sql:SELECT group_concat(Product || '/' || Size || '/' || Expiration || '/' || Store, '|') "
                                            "FROM Coupons=%1");
        // OK stores the coupon's category among the item categories where it is not yet one.
        const QString category = QStringLiteral("changes:ItemCategory/Name = 'Dairy'");
        const QString maker = QStringLiteral("changes:Manufacturer/Name = 'Farm'");
        // Goes by maker and not by product name, because the name stored is Skim Milk in one row
        // and Milk in others.
        const QString product = QStringLiteral("changes:Product/Manufacturer = 'Farm'");
        // Only the product is typed over; size, date and store must come back as they were, which
        // shows that the form loads and saves the fields not touched.
        windowwalk::addRow("OK after a change", {"button", "OK", "cboProduct=Skim Milk", {}, {}, {}, {
                                                    milk.arg("Skim Milk/1 l/2099-01-01/Lidl"), "changes:Coupons/ID = 1", category, maker, product}});
        // Has no entry for Coupons, since saving without a change should leave that row as it was.
        // The category, maker and product are still added to their own tables, which start without
        // them.
        windowwalk::addRow("OK unchanged", {"button", "OK", {}, {}, {}, {}, {milk.arg("Milk/1 l/2099-01-01/Lidl"), category, maker, product}});
        windowwalk::addRow("No Expiration, then OK", {"button", "OK", {}, toSpecific + QStringList{QStringLiteral("button|No Expiration")},
                                                      {}, {}, {milk.arg("Milk/1 l/Never/Lidl"), "changes:Coupons/ID = 1", category, maker, product}});
        // Close drops the typed product without storing it, so the coupon still reads Milk.
        windowwalk::addRow("Close after a change", {"button", "Close", "cboProduct=Skim Milk", {}, {}, {}, {
                                                       "closes", milk.arg("Milk/1 l/2099-01-01/Lidl")}});
    }
    void commands() {
        TestEnv env;
        SettingsStore::setValue(QStringLiteral("Settings"), QStringLiteral("ALLOW_EXPLODE"), QStringLiteral("False"));
        SettingsStore::setValue(QStringLiteral("Settings"), QStringLiteral("COMBO_COMPLETE"), QStringLiteral("False"));
        env.exec(QStringLiteral("INSERT INTO Coupons (Manufacturer, Product, Size, Value, Expiration, Quantity, Category, Store) "
                                "VALUES ('Farm', 'Milk', '1 l', '0.50', '2099-01-01', '1', 'Dairy', 'Lidl')"));
        // The form is given the coupon by its ID, so the ID is read back from the row just stored.
        const QString id = env.cn().Scalar(QStringLiteral("SELECT ID FROM Coupons")).toString();
        QPointer<frmNewCoupon> w = frmNewCoupon::Instance();
        // EditCoupon() loads the stored coupon and brings the form up; no show() is called here.
        w->EditCoupon(id);
        QVERIFY(QTest::qWaitForWindowExposed(w));
        windowwalk::walkRow(w, windowwalk::fetch());
        windowwalk::closeAll();
        QTRY_VERIFY(!w);
    }
};
PANTROVA_TEST(TestWalkCouponEdit)
#include "tst_walk_coupons.moc"
