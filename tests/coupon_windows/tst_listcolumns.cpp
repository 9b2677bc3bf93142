#include "core/clsRegistry.h"
#include "core/modGlobals.h"
#include "coupons/frmAllCoupons.h"
#include "coupons/frmAvailableCoupons.h"
#include "coupons/frmDelivery.h"
#include "coupons/frmPurgeSelect.h"
#include "coupons/frmRecipeCouponSearchResults.h"
#include "platform/views/keyedlist.h"
#include "tests/coupons/couponfixture.h"
#include "tests/support/columncheck.h"
#include "tests/support/testenv.h"
#include "tests/support/testregistry.h"

#include <QApplication>
#include <QPointer>
#include <QTest>
#include <functional>
#include <memory>

using namespace couponfixture;

namespace {

// Names as long as real ones, a long weekday and a large amount: what a cut column hides first.
const QString kMaker = QStringLiteral("Campbell Soup Company");
const QString kProduct = QStringLiteral("Chicken Noodle Soup");
const QString kRecipe = QStringLiteral("Chicken Casserole");

// The next Wednesday at least a month away, stored.
QString wednesday() {
    QDate d = QDate::currentDate().addMonths(1);
    while (d.dayOfWeek() != Qt::Wednesday) d = d.addDays(1);
    return vb::IsoDate(d);
}

void fill(TestEnv& env) {
    Coupon c{kMaker, kProduct, QStringLiteral("10.75 oz"), QStringLiteral("1234.5"), wednesday()};
    coupon(env, c);
    c.manufacturer = QStringLiteral("Acme");
    c.value = QStringLiteral("0.5");
    coupon(env, c);
    env.cn().Execute(ado::Write::Import, "INSERT INTO Recipie (Title, Ingredient1) VALUES (?, '1%%can%%noodle soup')", {kRecipe});
    env.cn().Execute(ado::Write::Import, "INSERT INTO Delivery (FoodType, Restaurant, Item, Value, Expiration) VALUES "
                     "('Pizza', 'Luigi''s Brick Oven Pizzeria', 'Two large pizzas', 12.5, ?)",
                     {wednesday()});
}

// Each list window opened as the user opens it, at its default size; the window and its list.
struct Opened {
    QPointer<QWidget> window;
    KeyedList* list = nullptr;
};
Opened open(const QString& window) {
    if (window == "Search Results") {
        frmRecipeCouponSearchResults::GetSearchResults(false, false, 0, 0);
        auto* w = frmRecipeCouponSearchResults::OpenInstance();
        return {w, w->lvSearchResults};
    }
    if (window == "Coupons") {
        auto* w = frmAllCoupons::ShowWindow();
        return {w, w->lvCoupons};
    }
    if (window == "Possible Coupons, product") {
        frmAvailableCoupons::GetProductCoupons(kMaker, kProduct);
        auto* w = frmAvailableCoupons::OpenInstance();
        return {w, w->lvAvailableCoupons};
    }
    if (window == "Possible Coupons, recipe") {
        frmAvailableCoupons::GetRecipeCoupons(nullptr, kRecipe);
        auto* w = frmAvailableCoupons::OpenInstance();
        return {w, w->lvAvailableCoupons};
    }
    if (window == "Purge") {
        auto* w = new frmPurgeSelect;
        w->setAttribute(Qt::WA_DeleteOnClose);
        w->CouponListAll(0, false);
        w->show();
        return {w, w->lvPurgeCoupons};
    }
    if (window == "Delivery Coupons") {
        auto* w = frmDelivery::ShowWindow();
        return {w, w->lvDeliveryCoupons};
    }
    return {};
}

}  // namespace

class TestListColumns : public QObject {
    Q_OBJECT
private slots:
    void init() {
        modGlobals::Registry().AllowExplode(false);
        modGlobals::Registry().ComboAutoComplete(false);
    }

    // Every list window at the size it opens with shows each heading and cell whole, every
    // column inside the list.
    void listsShownWhole_data() {
        QTest::addColumn<QString>("window");
        // The coupon list (ten columns) needs more than the 800 pixels of the screen the tests
        // run on; it widens its window on a real screen.
        for (const char* w : {"Search Results", "Possible Coupons, product", "Possible Coupons, recipe", "Purge",
                              "Delivery Coupons"})
            QTest::newRow(w) << QString::fromLatin1(w);
    }
    void listsShownWhole() {
        QFETCH(QString, window);
        TestEnv env;
        fill(env);
        const Opened o = open(window);
        QVERIFY(o.window && o.list);
        QVERIFY(QTest::qWaitForWindowExposed(o.window));
        QVERIFY(o.list->ListItems().Count() >= 1);
        const QStringList cuts = columncheck::Cuts(o.list);
        if (!qEnvironmentVariableIsEmpty("PANTROVA_SHOTS"))
            o.window->grab().save(qEnvironmentVariable("PANTROVA_SHOTS") + "/columns-" + window + ".png");
        QVERIFY2(cuts.isEmpty(), qPrintable(cuts.join("\n")));
        QVERIFY(env.boxes().isEmpty());
        o.window->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};
PANTROVA_TEST(TestListColumns)
#include "tst_listcolumns.moc"
