/*
 * Drives the recipe coupon search from its options window through the results window to the
 * shopping list. A test fills a fresh TestEnv with recipe() and coupon(), then calls the click
 * handlers or the search functions directly and compares SQL text, list rows, message boxes and
 * table contents. Message boxes are recorded in the environment, and answers to them have to be
 * queued before the call that asks. The results window is found again through OpenInstance(), so
 * it is shared between tests unless it is closed after each one.
 */
#include "core/clsRegistry.h"
#include "core/modGlobals.h"
#include "coupons/frmRecipeCouponSearch.h"
#include "coupons/frmRecipeCouponSearchResults.h"
#include "coupons/modRecipeCouponSearch.h"
#include "lists/frmShoppingListSelect.h"
#include "platform/views/keyedlist.h"
#include "tests/coupons/couponfixture.h"
#include "tests/support/testenv.h"
#include "tests/support/testregistry.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QToolBar>

using namespace couponfixture;

namespace {
// Fills only the first ingredient. Its text joins three parts with %%, as in "1%%can%%chicken
// soup", and the search takes the third part as the item to look for.
void recipe(TestEnv& env, const QString& title, const QString& ingredient, bool favorite = false, int used = 0) {
    env.cn().Execute(ado::Write::Import, "INSERT INTO Recipie (Title, Ingredient1, Favorite, TimesUsed) VALUES (?, ?, ?, ?)",
                     {title, ingredient, favorite ? 1 : 0, used});
}

// Flattens the list to one string per row, with the Tag last, so that a whole result can be
// compared at once. ListItems counts from 1, hence the loop up to and including Count(). The Tag
// holds the coupon ID.
QStringList rows(KeyedList* list) {
    QStringList out;
    for (int i = 1; i <= list->ListItems().Count(); ++i) {
        ListItem* row = list->ListItems().Item(i);
        out << QStringList{row->Text(), row->SubItems(1), row->SubItems(2), row->SubItems(3), row->SubItems(4), row->Tag()}
                   .join("|");
    }
    return out;
}

// Closing may only schedule the window's deletion, and that waits for an event loop. Sending the
// deferred deletes here makes it happen before the next test asks for OpenInstance(), which may
// also be null.
void closeResults() {
    if (auto* w = frmRecipeCouponSearchResults::OpenInstance()) w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Answers the list picker: the first list, or a cancel.
void pickList(bool cancel) {
    // The picker is modal and blocks its caller, so the answer is posted first and runs once the
    // picker's own event loop starts. The flag is captured by value because pickList() has
    // returned by then.
    QTimer::singleShot(0, [cancel] {
        auto* p = qobject_cast<frmShoppingListSelect*>(QApplication::activeModalWidget());
        QVERIFY(p);
        if (cancel) {
            p->cmdCancel_Click();
            return;
        }
        // The rows count from 1. Where the tests pick a list, this first one is Party.
        p->lvAvailableLists->ListItems().Item(1)->SetChecked(true);
        p->cmdSelect_Click();
    });
}
}  // namespace

// Q_OBJECT in a .cpp file needs the moc output included at the end of that same file.
class TestRecipeCouponSearch : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this before each test function and each data row, so a setting left by an
    // earlier one does not carry over.
    void init() { modGlobals::Registry().AllowExplode(false); }
    // Runs after a failed check as well, when the test function has already returned early.
    void cleanup() { closeResults(); }

    // The expected SQL carries a placeholder for the use count, so the number itself does not
    // appear in the text. The two filters are joined with AND, and the title order stays in each
    // variant.
    void recipeQuery_data() {
        QTest::addColumn<bool>("favorites");
        QTest::addColumn<bool>("limit");
        QTest::addColumn<QString>("sql");
        QTest::newRow("all") << false << false << "SELECT * FROM Recipie ORDER BY [Title]";
        QTest::newRow("favourites") << true << false << "SELECT * FROM Recipie WHERE [Favorite] = 1 ORDER BY [Title]";
        QTest::newRow("all, used") << false << true << "SELECT * FROM Recipie WHERE [TimesUsed] > ? ORDER BY [Title]";
        QTest::newRow("favourites, used") << true << true
                                          << "SELECT * FROM Recipie WHERE [Favorite] = 1 AND [TimesUsed] > ? ORDER BY [Title]";
    }
    // Checks the SQL text first, then the recipes it yields. The use counts are 5, 2 and 1 against
    // a limit of 3, so only Zeta Stew passes the limit. The recipes go in out of title order,
    // which lets the unlimited cases prove the sorting.
    void recipeQuery() {
        QFETCH(bool, favorites);
        QFETCH(bool, limit);
        QFETCH(QString, sql);
        QCOMPARE(modRecipeCouponSearch::RecipeQuery(favorites, limit), sql);
        TestEnv env;
        recipe(env, "Zeta Stew", "1%%cup%%beans", true, 5);
        recipe(env, "Alpha Pie", "1%%cup%%apples", false, 2);
        recipe(env, "Mid Soup", "1%%cup%%broth", true, 1);
        QStringList titles;
        for (const auto& r : modRecipeCouponSearch::Recipes(favorites, limit, 3)) titles << r.title;
        const QStringList expected = favorites && limit ? QStringList{"Zeta Stew"}
                                     : favorites        ? QStringList{"Mid Soup", "Zeta Stew"}
                                     : limit            ? QStringList{"Zeta Stew"}
                                                        : QStringList{"Alpha Pie", "Mid Soup", "Zeta Stew"};
        QCOMPARE(titles, expected);
    }

    void refusedBoxes_data() {
        QTest::addColumn<bool>("days");  // the days box, else the use-count box
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::newRow("empty days") << true << "" << "The number of days must be a numeric value.";
        QTest::newRow("letters in days") << true << "ab" << "The number of days must be a numeric value.";
        QTest::newRow("empty use count") << false << "" << "The Use Count must be a numeric value.";
        // A leading digit is not enough: the whole text has to be a number.
        QTest::newRow("use count 1;") << false << "1;" << "The Use Count must be a numeric value.";
    }
    // The recipe and the coupon would match each other, so a missing results window can only come
    // from the refused box and not from an empty search.
    void refusedBoxes() {
        QFETCH(bool, days);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        TestEnv env;
        recipe(env, "Soup", "1%%can%%soup");
        coupon(env, Coupon{"Acme", "Soup"});
        auto* w = frmRecipeCouponSearch::ShowWindow();
        // The box shows its default of 14 days while it is still disabled; ticking its check box
        // is what enables it.
        QCOMPARE(w->txtCouponExpireDays->text(), QString("14"));
        QVERIFY(!w->txtCouponExpireDays->isEnabled());
        QCheckBox* check = days ? w->chkLimitCouponSearch : w->chkLimitUseCount;
        QLineEdit* box = days ? w->txtCouponExpireDays : w->txtMinUseCount;
        check->setChecked(true);
        QVERIFY(box->isEnabled());
        box->setText(typed);
        w->cmdSearch_Click();
        QCOMPARE(env.boxes().size(), 1);
        QCOMPARE(env.boxes().first().text, message);
        QCOMPARE(env.boxes().first().title, QString("Notice"));
        QVERIFY(!frmRecipeCouponSearchResults::OpenInstance());
        // After a refusal the options stay open for correction, whereas an accepted search hides
        // them.
        QVERIFY(w->isVisible());
        // cleanup() closes only the results window, so this one is closed here.
        w->close();
    }

    // A coupon matches when its product contains the ingredient in any letter case: "chicken soup"
    // finds "Cream of Chicken Soup" and "chicken soup base". The value 0.5 is shown as $0.50 and 5
    // as $5.00, while the word Free stays as it is. Plain Toast adds no row.
    void search() {
        TestEnv env;
        recipe(env, "Chicken Night", "1%%can%%chicken soup");
        recipe(env, "Plain Toast", "1%%slice%%bread");
        const qint64 a = coupon(env, Coupon{"Acme", "Chicken Soup", "10 oz", "0.5"});
        const qint64 b = coupon(env, Coupon{"Best", "Cream of Chicken Soup", "10 oz", "Free"});
        Coupon dated{"Corn", "chicken soup base", "1 lb", "5"};
        // A fixed date, so that the weekday in the expected row can be written out.
        dated.expiration = "2026-03-05";
        const qint64 c = coupon(env, dated);
        auto* options = frmRecipeCouponSearch::ShowWindow();
        options->cmdSearch_Click();
        QVERIFY(!options->isVisible());
        auto* w = frmRecipeCouponSearchResults::OpenInstance();
        QVERIFY(w && w->isVisible());
        QCOMPARE(w->windowTitle(), QString("Search Results"));
        QCOMPARE(rows(w->lvSearchResults),
                 (QStringList{QString("Chicken Night|chicken soup|Acme's Chicken Soup|$0.50|Never|%1").arg(a),
                              QString("Chicken Night|chicken soup|Best's Cream of Chicken Soup|Free|Never|%1").arg(b),
                              QString("Chicken Night|chicken soup|Corn's chicken soup base|$5.00|Thursday, Mar 5 2026|%1")
                                  .arg(c)}));
        QCOMPARE(w->Panel1->text(), QString("Done."));
        // The bar ends at 2, the number of recipes, not at the three rows found or the one recipe
        // that matched.
        QCOMPARE(w->pbSearchProgress->value(), 2);
        // Adding to a list needs a chosen row, so the action stays disabled until a row is
        // clicked.
        QVERIFY(!w->tbrMain->findChild<QAction*>("Shoplist")->isEnabled());
        w->lvSearchResults_ItemClick();
        QVERIFY(w->tbrMain->findChild<QAction*>("Shoplist")->isEnabled());
        QVERIFY(env.boxes().isEmpty());
    }

    // With a limit of 7 days, the coupon expiring in 3 days is kept, while the one due in 30 days
    // and the one that ran out yesterday are dropped.
    void expiryLimit() {
        TestEnv env;
        recipe(env, "Chicken Night", "1%%can%%chicken soup");
        Coupon soon{"Acme", "Chicken Soup"};
        soon.expiration = day(3);
        Coupon late{"Best", "Chicken Soup"};
        late.expiration = day(30);
        Coupon past{"Corn", "Chicken Soup"};
        past.expiration = day(-1);
        const qint64 s = coupon(env, soon);
        coupon(env, late);
        coupon(env, past);
        coupon(env, Coupon{"Dell", "Chicken Soup"});  // never expires: left out
        // The last argument is the day limit. The tests that pass 0 there search without one, and
        // so can find a coupon that expires "Never".
        frmRecipeCouponSearchResults::GetSearchResults(false, false, 0, 7);
        auto* w = frmRecipeCouponSearchResults::OpenInstance();
        QCOMPARE(w->lvSearchResults->ListItems().Count(), 1);
        // The coupons share one product name, so the ID tells which of them was found.
        QCOMPARE(w->lvSearchResults->ListItems().Item(1)->Tag(), QString::number(s));
    }

    void noMatches() {
        TestEnv env;
        recipe(env, "Plain Toast", "1%%slice%%bread");
        coupon(env, Coupon{"Acme", "Chicken Soup"});
        frmRecipeCouponSearchResults::GetSearchResults(false, false, 0, 0);
        QCOMPARE(env.boxes().size(), 1);
        QCOMPARE(env.boxes().first().title, QString("No Matches"));
        QCOMPARE(env.boxes().first().text, QString("No matches were found at this time. Please try after more Coupons "
                                                   "and Recipes have been added."));
        // Passes whether the window is already gone or merely hidden.
        QVERIFY(!frmRecipeCouponSearchResults::OpenInstance() || !frmRecipeCouponSearchResults::OpenInstance()->isVisible());
    }

    // The answers are used in the order the boxes appear. Each row that adds something ends with
    // vbOK for the closing notice, and the cancelled rows have none. Declining the default list
    // opens the picker, but a list picked that way does not replace the default.
    void addToList_data() {
        QTest::addColumn<QString>("current");
        QTest::addColumn<QList<int>>("answers");
        QTest::addColumn<bool>("pick");        // the picker opens
        QTest::addColumn<bool>("cancelPick");  // and is cancelled
        QTest::addColumn<QString>("target");   // "" : nothing added
        QTest::addColumn<QString>("defaultAfter");
        QTest::newRow("default, Yes") << "Weekly" << QList<int>{vbYes, vbOK} << false << false << "Weekly" << "Weekly";
        QTest::newRow("default, No, picked") << "Weekly" << QList<int>{vbNo, vbOK} << true << false << "Party" << "Weekly";
        QTest::newRow("default, No, cancelled") << "Weekly" << QList<int>{vbNo} << true << true << "" << "Weekly";
        QTest::newRow("none, picked, set default") << "" << QList<int>{vbYes, vbOK} << true << false << "Party" << "Party";
        // Refusing the new default does not stop the add: the item still goes to Party and the
        // default stays empty.
        QTest::newRow("none, picked, not default") << "" << QList<int>{vbNo, vbOK} << true << false << "Party" << "";
        QTest::newRow("none, cancelled") << "" << QList<int>{} << true << true << "" << "";
    }
    void addToList() {
        QFETCH(QString, current);
        QFETCH(QList<int>, answers);
        QFETCH(bool, pick);
        QFETCH(bool, cancelPick);
        QFETCH(QString, target);
        QFETCH(QString, defaultAfter);
        TestEnv env;
        modGlobals::Registry().CurrentShoppingList(current);
        // Gives the picker a list to show. Weekly has no rows yet but can still receive the item
        // as the default list.
        env.exec("INSERT INTO ShopList (Name, ItemName) VALUES ('Party', 'Chips')");
        recipe(env, "Chicken Night", "1%%can%%chicken soup", false, 1);
        coupon(env, Coupon{"Acme", "Chicken Soup"});
        frmRecipeCouponSearchResults::GetSearchResults(false, false, 0, 0);
        auto* w = frmRecipeCouponSearchResults::OpenInstance();
        // AddRecipeToShoppingList() works on the selected row, so one is selected before the call.
        w->lvSearchResults->SetSelectedItem(w->lvSearchResults->ListItems().Item(1));
        env.answer(answers);
        // Has to be posted before the next call, which does not return while the picker is open.
        if (pick) pickList(cancelPick);
        w->AddRecipeToShoppingList();
        QStringList titles;
        for (const MessageBoxRecord& box : env.boxes()) titles << box.title + ":" + box.text;
        // Only the first box is compared. value(0) yields an empty string when no box appeared, so
        // a missing question fails the comparison and does not index out of range.
        if (!current.isEmpty())
            QCOMPARE(titles.value(0), MessageBoxService::applicationTitle() + ":Add Chicken Night to Weekly ?");
        else if (!cancelPick)
            QCOMPARE(titles.value(0), "Set default:Would you like to use Party as the default?");
        QCOMPARE(modGlobals::Registry().CurrentShoppingList(), defaultAfter);
        QCOMPARE(count(env, "SELECT COUNT(*) FROM ShopList WHERE ItemName = 'chicken soup' AND Name = ?", {target}),
                 target.isEmpty() ? 0LL : 1LL);
        // An add takes the use count from 1 to 3; a cancelled one leaves it at 1.
        QCOMPARE(count(env, "SELECT TimesUsed FROM Recipie"), target.isEmpty() ? 1LL : 3LL);
    }
};
PANTROVA_TEST(TestRecipeCouponSearch)
#include "tst_recipecouponsearch.moc"
