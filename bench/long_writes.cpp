// A user's long writes, each one transaction over many rows, at a household's full size and
// through the record classes the commands call: a recipe category renamed on 50,000 recipes
// (clsRecCategory::Rename) and then deleted from them (Recipe Styles' Delete,
// clsRecCategory::RemoveCategory); a cookbook of 5,000 recipes deleted (the cookbook list's
// Delete: clsCookBook::RemoveCookbook, then clsRecipies::ClearCookbookName); a store renamed with
// 10,000 aisle rows and 10,000 list rows (Store Listing's Rename, clsStore::ChangeName); the purge
// of 20,000 expired coupons (Purge Expired Coupons, clsCoupon::AutoPurge).
//
// Figures: each write timed once (it changes the data for good); no target: what counts is that
// it completes. Checks: no box shown, every row the write should change changed and nothing else.
#include "bench/support/benchenv.h"
#include "catalog/clsStore.h"
#include "core/modConnection.h"
#include "coupons/clsCoupon.h"
#include "platform/base/vb.h"
#include "platform/data/ado.h"
#include "platform/windows/msgbox.h"
#include "recipes/clsCookBook.h"
#include "recipes/clsRecCategory.h"
#include "recipes/clsRecipies.h"

#include <QApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>

namespace {

ado::Connection& cn() { return modConnection::cnDatabase(); }

long long count(const QString& sql, const QVariantList& params = {}) { return cn().Scalar(sql, params).toLongLong(); }

// Recipes whose Style lists the category as one of its entries.
long long filedUnder(const QString& category) {
    return count(QStringLiteral("SELECT count(*) FROM Recipie WHERE ',' || Style || ',' LIKE ?"),
                 {QStringLiteral("%,") + category + QStringLiteral(",%")});
}

// The household: every recipe filed under "Soups" and up to two of 39 other categories, the first
// cookbookRecipes of them in "Family"; the store "Corner" with its aisle map and list rows; expired
// coupons to purge beside current ones.
void fillHousehold(int recipes, int cookbookRecipes, int storeRows, int expired, int current) {
    const QDate today = QDate::currentDate();
    ado::InTransaction(cn(), [&] {
        const auto exec = [](const QString& sql, const QVariantList& params = {}) { cn().Execute(ado::Write::Import, sql, params); };
        exec(QStringLiteral("INSERT INTO RecipieCategory (Name) VALUES ('Soups')"));
        exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 39) "
                            "INSERT INTO RecipieCategory (Name) SELECT 'Category ' || i FROM n"));
        exec(QStringLiteral("INSERT INTO CookBook (Name, Specialty) VALUES ('Family', 'None')"));
        exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                            "INSERT INTO Recipie (Title, Style, CookbookName, Ingredient1) SELECT printf('Recipe %05d', i), "
                            "CASE i % 3 WHEN 0 THEN 'Soups' WHEN 1 THEN 'Category ' || (1 + i % 39) || ',Soups' "
                            "ELSE 'Category ' || (1 + i % 39) || ',Soups,Category ' || (1 + (i * 7) % 39) END, "
                            "CASE WHEN i <= ? THEN 'Family' ELSE 'General' END, '2%%cup%%flour' FROM n"),
             {recipes, cookbookRecipes});
        exec(QStringLiteral("INSERT INTO Store (Name, isles) VALUES ('Corner', 12), ('Market', 8)"));
        exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                            "INSERT INTO IsleMap (Store, ItemCategory, Isle, IsleOrder) "
                            "SELECT 'Corner', printf('Canned and jarred goods %05d', i), 1 + i % 12, 1 + i % 12 FROM n"),
             {storeRows});
        exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                            "INSERT INTO ShopList (Name, Store, Dates, ItemName, ItemQuantity, ItemManufacturer, ItemSize, "
                            "ItemStyle, IsCurrent) SELECT 'Week ' || (i % 20), 'Corner', 'None', "
                            "printf('Whole wheat pasta shells %05d', i), '2', printf('Maker %03d', i % 500), '16 oz', "
                            "'Canned and jarred goods', 0 FROM n"),
             {storeRows});
        exec(QStringLiteral("INSERT INTO IsleMap (Store, ItemCategory, Isle) VALUES ('Market', 'Canned and jarred goods 00001', '3')"));
        exec(QStringLiteral("INSERT INTO ShopList (Name, Store, ItemName) VALUES ('Week 1', 'Market', 'Rice')"));
        exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                            "INSERT INTO Coupons (Manufacturer, Product, Value, Expiration, Quantity, Store) "
                            "SELECT printf('Maker %03d', i % 500), printf('Product %05d', i), '0.50', "
                            "CASE WHEN i <= ? THEN date(?, '-' || (1 + i % 300) || ' days') ELSE date(?, '+' || (1 + i % 90) || ' days') END, "
                            "'1', 'Corner' FROM n"),
             {expired + current, expired, vb::IsoDate(today), vb::IsoDate(today)});
    });
}

// Runs one write, timed once; false when it showed a box.
bool timedOnce(const char* what, QStringList& boxes, double& ms, const std::function<bool()>& write) {
    const qsizetype before = boxes.size();
    QElapsedTimer timer;
    timer.start();
    const bool done = write();
    ms = benchenv::Ms(timer);
    if (boxes.size() > before)
        std::fprintf(stderr, "%s showed: %s\n", what, qPrintable(boxes.mid(before).join(QStringLiteral(" | "))));
    return done && boxes.size() == before;
}

}  // namespace

int main(int argc, char** argv) {
    benchenv::OffscreenUnlessSet();
    QApplication app(argc, argv);
    QTemporaryDir dir;
    if (!benchenv::OpenFreshDatabase(dir.path())) return 2;
    QStringList boxes;
    MessageBoxService::setResponder([&](const MessageBoxRecord& box) {
        boxes << box.title + QStringLiteral(": ") + box.text;
        return MessageBoxService::defaultAnswer(box.style);
    });
    const int recipes = benchenv::Size(50000, 1000), cookbookRecipes = benchenv::Size(5000, 100);
    const int storeRows = benchenv::Size(10000, 300);
    const int expired = benchenv::Size(20000, 400), current = benchenv::Size(5000, 100);
    fillHousehold(recipes, cookbookRecipes, storeRows, expired, current);
    std::printf("Long writes: %d recipes (%d in one cookbook), a store with %d aisle and %d list rows, %d expired of %d coupons\n",
                recipes, cookbookRecipes, storeRows, storeRows, expired, expired + current);
    const long long twoOrMore = count(QStringLiteral("SELECT count(*) FROM Recipie WHERE Style LIKE '%,%'"));

    bool right = true;
    double renameMs = 0, removeMs = 0, cookbookMs = 0, storeMs = 0, purgeMs = 0;

    // A recipe category renamed on every recipe.
    right = benchenv::Check(timedOnce("the category rename", boxes, renameMs,
                                      [] { return clsRecCategory::Rename(QStringLiteral("Soups"), QStringLiteral("Soup Pot")); }),
                            "the category renamed without a box") && right;
    right = benchenv::Check(filedUnder(QStringLiteral("Soup Pot")) == recipes && filedUnder(QStringLiteral("Soups")) == 0 &&
                                count(QStringLiteral("SELECT count(*) FROM RecipieCategory WHERE Name = 'Soup Pot'")) == 1,
                            "every recipe filed under the new name, none under the old") && right;

    // The same category deleted from every recipe; each keeps its other categories.
    right = benchenv::Check(timedOnce("the category delete", boxes, removeMs,
                                      [] { return clsRecCategory().RemoveCategory(QStringLiteral("Soup Pot")); }),
                            "the category deleted without a box") && right;
    right = benchenv::Check(filedUnder(QStringLiteral("Soup Pot")) == 0 &&
                                count(QStringLiteral("SELECT count(*) FROM Recipie WHERE Style LIKE 'Category %'")) == twoOrMore &&
                                count(QStringLiteral("SELECT count(*) FROM Recipie WHERE Style = ''")) == recipes - twoOrMore,
                            "the category gone from every recipe, the others kept") && right;

    // A cookbook deleted: its recipes move to "General".
    right = benchenv::Check(timedOnce("the cookbook delete", boxes, cookbookMs,
                                      [] {
                                          clsCookBook books;
                                          if (!books.RemoveCookbook(QStringLiteral("Family"))) return false;
                                          clsRecipies().ClearCookbookName(QStringLiteral("Family"));
                                          return true;
                                      }),
                            "the cookbook deleted without a box") && right;
    right = benchenv::Check(count(QStringLiteral("SELECT count(*) FROM CookBook WHERE Name = 'Family'")) == 0 &&
                                count(QStringLiteral("SELECT count(*) FROM Recipie WHERE CookbookName = 'General'")) == recipes,
                            "every recipe of the cookbook in General") && right;

    // A store renamed: its aisle map, list rows and coupons follow; the other store's stay.
    right = benchenv::Check(timedOnce("the store rename", boxes, storeMs,
                                      [] { return clsStore().ChangeName(QStringLiteral("Corner"), QStringLiteral("Corner Market")); }),
                            "the store renamed without a box") && right;
    right = benchenv::Check(count(QStringLiteral("SELECT count(*) FROM IsleMap WHERE Store = 'Corner Market'")) == storeRows &&
                                count(QStringLiteral("SELECT count(*) FROM ShopList WHERE Store = 'Corner Market'")) == storeRows &&
                                count(QStringLiteral("SELECT count(*) FROM Coupons WHERE Store = 'Corner Market'")) == expired + current &&
                                count(QStringLiteral("SELECT count(*) FROM IsleMap WHERE Store = 'Corner'")) == 0 &&
                                count(QStringLiteral("SELECT count(*) FROM ShopList WHERE Store = 'Corner'")) == 0 &&
                                count(QStringLiteral("SELECT count(*) FROM IsleMap WHERE Store = 'Market'")) == 1 &&
                                count(QStringLiteral("SELECT count(*) FROM ShopList WHERE Store = 'Market'")) == 1,
                            "every aisle, list and coupon row of the store renamed, the other store's kept") && right;

    // The expired coupons purged, the current ones kept.
    right = benchenv::Check(timedOnce("the purge", boxes, purgeMs,
                                      [] {
                                          clsCoupon().AutoPurge(false);
                                          return true;
                                      }),
                            "the coupons purged without a box") && right;
    right = benchenv::Check(count(QStringLiteral("SELECT count(*) FROM Coupons")) == current &&
                                count(QStringLiteral("SELECT count(*) FROM Coupons WHERE Expiration < ?"),
                                      {vb::IsoDate(QDate::currentDate())}) == 0,
                            "every expired coupon purged, every current one kept") && right;

    const auto figure = [](const char* what, double ms) { std::printf("%-52s %9.1f ms  (once; figures only)\n", what, ms); };
    figure("recipe category renamed on every recipe", renameMs);
    figure("recipe category deleted from every recipe", removeMs);
    figure("cookbook deleted, its recipes to General", cookbookMs);
    figure("store renamed with its aisle and list rows", storeMs);
    figure("expired coupons purged", purgeMs);
    return benchenv::Exit(right, true);
}
