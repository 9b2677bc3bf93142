/*
 * Checks the window that lists coupons fitting a product or a recipe's ingredients. Each test
 * stores its coupons and recipes first, then calls a static search that returns whether it found
 * something and fills the one shared window reached through OpenInstance(). The rows are compared
 * as joined text, so key, order and columns are checked at once. As that window outlives a call,
 * rows from a second recipe pile up below the first, and cleanup() has to close it between tests.
 */
#include "core/clsRegistry.h"
#include "core/modGlobals.h"
#include "coupons/frmAvailableCoupons.h"
#include "coupons/frmCouponQuickView.h"
#include "platform/views/keyedlist.h"
#include "tests/coupons/couponfixture.h"
#include "tests/support/testenv.h"
#include "tests/support/testregistry.h"

#include <QApplication>
#include <QLabel>
#include <QTest>

using namespace couponfixture;

namespace {
// Flattens the list to one string per row: key, first column, then sub-items 1 to 6, eight cells
// in all. List items count from 1. An empty cell still leaves its separator, so a value in the
// wrong column shows up.
QStringList rows(KeyedList* list) {
    QStringList out;
    for (int i = 1; i <= list->ListItems().Count(); ++i) {
        ListItem* row = list->ListItems().Item(i);
        QStringList cells{row->Key(), row->Text()};
        for (int c = 1; c < 7; ++c) cells << row->SubItems(c);
        out << cells.join("|");
    }
    return out;
}

// Stores a recipe with one numbered column per ingredient. Two ingredients give "Title,
// Ingredient1, Ingredient2" and "?, ?, ?". The texts are bound as values, so an apostrophe as in
// "Mom's Supper" needs no escaping.
void recipe(TestEnv& env, const QString& title, const QStringList& ingredients) {
    QStringList fields{"Title"};
    QVariantList values{title};
    for (int i = 0; i < ingredients.size(); ++i) {
        fields << QString("Ingredient%1").arg(i + 1);
        values << ingredients[i];
    }
    env.cn().Execute(ado::Write::Import, "INSERT INTO Recipie (" + fields.join(", ") + ") VALUES (" +
                         QStringList(QList<QString>(fields.size(), "?")).join(", ") + ")",
                     values);
}

// Closes the list window and any coupon views. No event loop runs between tests, so deletions that
// closing has posted are carried out here by hand; otherwise the next test could find the old
// window and its rows.
void closeOpen() {
    if (frmAvailableCoupons* w = frmAvailableCoupons::OpenInstance()) w->close();
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<frmCouponQuickView*>(w)) w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
}  // namespace

class TestAvailableCoupons : public QObject {
    Q_OBJECT
private slots:
    void init() { modGlobals::Registry().AllowExplode(false); }
    // Qt Test runs this after a failed check too, so a broken test does not leave its window to
    // the next.
    void cleanup() { closeOpen(); }

    void productCoupons() {
        TestEnv env;
        const qint64 a = coupon(env, Coupon{"O'Neil", "Oats", "10 oz", "0.50"});
        // Same maker and product in another case: it must be found as well. The third coupon
        // shares the product but not the maker and must stay out.
        Coupon dated{"o'neil", "oats", "20 oz", "Free"};
        dated.expiration = "2030-01-31";
        const qint64 b = coupon(env, dated);
        coupon(env, Coupon{"Best", "Oats"});
        QVERIFY(!frmAvailableCoupons::GetProductCoupons("O'Neil", "Bran"));
        frmAvailableCoupons* w = frmAvailableCoupons::OpenInstance();
        QVERIFY(!w || !w->isVisible());  // nothing found: hidden
        QVERIFY(frmAvailableCoupons::GetProductCoupons("O'Neil", "Oats"));
        w = frmAvailableCoupons::OpenInstance();
        QVERIFY(w->isVisible());
        QCOMPARE(w->windowTitle(), QString("Possible Coupons"));
        // The key is the coupon's ID, "ID" and the row number, so coupon 7 in row 2 would be
        // "7ID2". A coupon without a date shows "Never", and 2030-01-31 is shown as 1/31/2030.
        QCOMPARE(rows(w->lvAvailableCoupons),
                 (QStringList{QString("%1ID1|Oats||O'Neil|10 oz|0.50|Never| ").arg(a),
                              QString("%1ID2|oats||o'neil|20 oz|Free|1/31/2030| ").arg(b)}));
        // Display Coupon: nothing selected does nothing; a row opens its coupon.
        w->mnuDisplayCoupon_Click();
        // Row 2 is the coupon worth "Free", so the value read from the view below proves that the
        // selected row was opened and not the first.
        w->lvAvailableCoupons->SetSelectedItem(w->lvAvailableCoupons->ListItems().Item(2));
        w->mnuDisplayCoupon_Click();
        frmCouponQuickView* view = nullptr;
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* v = qobject_cast<frmCouponQuickView*>(top); v && v->isVisible()) view = v;
        QVERIFY(view);
        QCOMPARE(view->lblItemValue->text(), QString("Free"));
        QVERIFY(env.boxes().isEmpty());
    }

    void recipeCoupons() {
        TestEnv env;
        const qint64 noodle = coupon(env, Coupon{"Acme", "Chicken Noodle Soup", "10 oz", "0.50"});
        const qint64 tomato = coupon(env, Coupon{"Best", "Mom's Tomatoes", "16 oz", "1.00"});
        // An ingredient is stored as parts split by "%%", and the third part, the name, is what
        // gets matched. The empty entry and "salt" yield no row.
        recipe(env, "Mom's Supper",
               {"1%%can%%chicken soup", "", "2%%cups%%a can of tomatoes", "1%%cup%%mom's  stew%%diced", "salt"});
        QVERIFY(frmAvailableCoupons::GetRecipeCoupons(nullptr, "Mom's Supper"));
        frmAvailableCoupons* w = frmAvailableCoupons::OpenInstance();
        QCOMPARE(w->windowTitle(), QString("Possible Coupons for Mom's Supper"));
        const QString n = QString::number(noodle), t = QString::number(tomato);
        // The same coupon may come up more than once: "chicken soup" shares two words with
        // "Chicken Noodle Soup" and gives two rows. "a can of tomatoes" shares one word and gives
        // one. The number in the key runs on, which keeps the repeated rows' keys distinct.
        QCOMPARE(rows(w->lvAvailableCoupons),
                 (QStringList{n + "ID1|chicken soup|Chicken Noodle Soup|Acme|10 oz|0.50|Never| ",
                              n + "ID2|chicken soup|Chicken Noodle Soup|Acme|10 oz|0.50|Never| ",
                              t + "ID3|a can of tomatoes|Mom's Tomatoes|Best|16 oz|1.00|Never| ",
                              t + "ID4|mom's  stew|Mom's Tomatoes|Best|16 oz|1.00|Never| "}));
        // A second recipe adds its rows below and gives its caption.
        recipe(env, "Soup Night", {"1%%qt%%noodle broth"});
        QVERIFY(frmAvailableCoupons::GetRecipeCoupons(nullptr, "Soup Night"));
        // Four rows from the first recipe plus one for "noodle broth".
        QCOMPARE(w->lvAvailableCoupons->ListItems().Count(), 5);
        QCOMPARE(w->windowTitle(), QString("Possible Coupons for Soup Night"));
        QVERIFY(!frmAvailableCoupons::GetRecipeCoupons(nullptr, "No Such Recipe"));
        // Sorting by Value: descending, then ascending.
        w->lvAvailableCoupons_ColumnClick(4);
        // The clicked column number is the sub-item number, so 4 is the value. The first click
        // puts 1.00 on top, and a second click on the same column turns the order round.
        QCOMPARE(w->lvAvailableCoupons->ListItems().Item(1)->SubItems(4), QString("1.00"));
        w->lvAvailableCoupons_ColumnClick(4);
        QCOMPARE(w->lvAvailableCoupons->ListItems().Item(1)->SubItems(4), QString("0.50"));
        QVERIFY(env.boxes().isEmpty());
    }

    void recipeWithoutCoupons() {
        TestEnv env;
        coupon(env, Coupon{"Acme", "Rice"});
        recipe(env, "Toast", {"1%%slice%%a bread"});
        QVERIFY(!frmAvailableCoupons::GetRecipeCoupons(nullptr, "Toast"));
        frmAvailableCoupons* w = frmAvailableCoupons::OpenInstance();
        // Without a match there may be no window at all, or one that was never shown; both are
        // accepted.
        QVERIFY(!w || !w->isVisible());
    }
};
PANTROVA_TEST(TestAvailableCoupons)
#include "tst_availablecoupons.moc"
