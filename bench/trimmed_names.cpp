// The start-up pass over names stored with blanks at their ends (modStartupNames::TakeTrimmedNames)
// on a full household: 50,000 recipes, 20,000 coupons of 1,000 manufacturers, and 2,000 names
// an earlier build stored padded, over ten kinds, beside their plain twins where the kind has
// one: recipe titles (with meals naming them), meals, stores (with aisle maps and coupons),
// manufacturers (with coupons), item categories (with products), shopping lists, sizes, meal
// categories, recipe categories and cookbooks; and 200 names stored again in another letter case:
// manufacturers with coupons (joined) and meals (told apart).
//
// Figures: the pass itself, timed once (it changes the file for good), target under 5 s: it runs
// once per file, under the splash, which tells its progress; the first start after this build on a
// file with nothing padded, which looks through every name column once (informative: once per
// file); and a clean start, where the file's marker spares the look, target at most 10 ms.
// Checks: one "Trimmed Names" box, no padded name left, and a second pass that changes nothing.
#include "bench/support/benchenv.h"
#include "core/modConnection.h"
#include "platform/data/ado.h"
#include "platform/windows/msgbox.h"
#include "shell/modStartupNames.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>

namespace {

ado::Connection& cn() { return modConnection::cnDatabase(); }

void exec(const QString& sql, const QVariantList& params = {}) { cn().Execute(ado::Write::Import, sql, params); }

QString numbered(const char* stem, int i) { return QString::fromLatin1(stem) + QString::number(i).rightJustified(5, QLatin1Char('0')); }

// The household, stored by the rule.
void fillHousehold(int recipes, int coupons, int makers) {
    ado::InTransaction(cn(), [&] {
        for (int i = 0; i < 40; ++i) exec(QStringLiteral("INSERT INTO RecipieCategory (Name) VALUES (?)"), {numbered("Category ", i)});
        for (int i = 0; i < recipes; ++i)
            exec(QStringLiteral("INSERT INTO Recipie (Title, Style, CookbookName, Ingredient1) VALUES (?, ?, 'General', "
                                "'2%%cup%%flour')"),
                 {numbered("Recipe ", i), numbered("Category ", i % 40)});
        for (int i = 0; i < makers; ++i)
            exec(QStringLiteral("INSERT INTO Manufacturer (Name, UPC_Number) VALUES (?, '0')"), {numbered("Maker ", i)});
        for (int i = 0; i < coupons; ++i)
            exec(QStringLiteral("INSERT INTO Coupons (Manufacturer, Product, Value, Category, Store) VALUES (?, ?, '0.50', "
                                "'Soups', 'Any')"),
                 {numbered("Maker ", i % makers), numbered("Product ", i)});
    });
}

// The padded names, as an earlier build stored them: the name rule taken off meanwhile. Each
// kind's share of the whole, padded beside a plain twin where one is given.
int fillPadded(int total) {
    const int each = total / 10;
    int padded = 0;
    benchenv::WithoutNameRule older;
    ado::InTransaction(cn(), [&] {
        for (int i = 0; i < each; ++i) {
            // recipe titles beside their twins, with the meals that name them (told apart)
            exec(QStringLiteral("INSERT INTO Recipie (Title, Style) VALUES (?, ?)"), {QLatin1Char(' ') + numbered("Recipe ", i) + QLatin1Char(' '), numbered("Category ", i % 40)});
            exec(QStringLiteral("INSERT INTO Meal (Name, Meal, MainCourse) VALUES (?, 'Dinner', ?)"),
                 {numbered("Meal ", i), QLatin1Char(' ') + numbered("Recipe ", i) + QLatin1Char(' ')});
            // meals beside their twins (told apart)
            exec(QStringLiteral("INSERT INTO Meal (Name, Meal) VALUES (?, 'Lunch')"), {numbered("Meal ", i) + QLatin1Char(' ')});
            // stores beside their twins, with aisle maps and coupons (told apart)
            exec(QStringLiteral("INSERT INTO Store (Name, isles) VALUES (?, 3), (?, 4)"), {numbered("Store ", i), numbered("Store ", i) + QLatin1Char(' ')});
            exec(QStringLiteral("INSERT INTO IsleMap (Store, ItemCategory, Isle, IsleOrder) VALUES (?, ?, '2', 2)"),
                 {numbered("Store ", i) + QLatin1Char(' '), numbered("Aisle kind ", i)});
            exec(QStringLiteral("INSERT INTO Coupons (Manufacturer, Product, Store) VALUES (?, 'Soap', ?)"),
                 {numbered("Maker ", i), numbered("Store ", i) + QLatin1Char(' ')});
            // manufacturers beside their twins, named by coupons (joined)
            exec(QStringLiteral("INSERT INTO Manufacturer (Name, UPC_Number) VALUES (?, '0')"), {numbered("Maker ", i) + QLatin1Char(' ')});
            exec(QStringLiteral("INSERT INTO Coupons (Manufacturer, Product) VALUES (?, 'Tea')"), {numbered("Maker ", i) + QLatin1Char(' ')});
            // item categories beside their twins, with products (joined)
            exec(QStringLiteral("INSERT INTO ItemCategory (Name) VALUES (?), (?)"), {numbered("Shelf ", i), numbered("Shelf ", i) + QLatin1Char('\t')});
            exec(QStringLiteral("INSERT INTO Product (Name, Manufacturer, Category) VALUES (?, 'Any', ?)"),
                 {numbered("Product ", i), numbered("Shelf ", i) + QLatin1Char('\t')});
            // shopping lists beside their twins (joined)
            exec(QStringLiteral("INSERT INTO ShopList (Name, ItemName) VALUES (?, 'Rice'), (?, 'Beans')"),
                 {numbered("List ", i), numbered("List ", i) + QLatin1Char(' ')});
            // sizes, meal categories, recipe categories and cookbooks beside their twins (joined)
            exec(QStringLiteral("INSERT INTO ItemSize (Name, Abbreviation) VALUES (?, ''), (?, '')"),
                 {numbered("Size ", i), numbered("Size ", i) + QLatin1Char(' ')});
            exec(QStringLiteral("INSERT INTO MealCategory (Category) VALUES (?), (?)"),
                 {numbered("Occasion ", i), QLatin1Char(' ') + numbered("Occasion ", i)});
            exec(QStringLiteral("INSERT INTO RecipieCategory (Name) VALUES (?), (?)"),
                 {numbered("Course kind ", i), numbered("Course kind ", i) + QChar(0x00A0)});
            exec(QStringLiteral("INSERT INTO CookBook (Name, Specialty) VALUES (?, 'None'), (?, 'None')"),
                 {numbered("Book ", i), numbered("Book ", i) + QLatin1Char(' ')});
            padded += 10;
        }
    });
    return padded;
}

// Names stored again in another letter case, as an older build let them be: half manufacturers
// with a coupon each, half meals.
int fillCaseTwins(int total) {
    const int each = total / 2;
    ado::InTransaction(cn(), [&] {
        for (int i = 0; i < each; ++i) {
            exec(QStringLiteral("INSERT INTO Manufacturer (Name, UPC_Number) VALUES (?, '0')"), {numbered("MAKER ", i)});
            exec(QStringLiteral("INSERT INTO Coupons (Manufacturer, Product) VALUES (?, 'Rice')"), {numbered("MAKER ", i)});
            exec(QStringLiteral("INSERT INTO Meal (Name, Meal) VALUES (?, 'Breakfast')"), {numbered("MEAL ", i)});
        }
    });
    return 2 * each;
}

// Names of manufacturers and meals still stored in more than one letter case.
int twinsLeft() {
    int left = 0;
    for (const char* sql : {"Manufacturer GROUP BY Name", "Meal GROUP BY Name"})
        left += cn().Scalar(QStringLiteral("SELECT count(*) FROM (SELECT 1 FROM %1 HAVING count(DISTINCT hex(Name)) > 1)")
                                .arg(QString::fromLatin1(sql)))
                    .toInt();
    return left;
}

// Names still padded in the columns the household pads.
int paddedLeft() {
    int left = 0;
    for (const char* sql : {"Recipie WHERE Title <> trim(Title)", "Meal WHERE Name <> trim(Name) OR MainCourse <> trim(MainCourse)",
                            "Store WHERE Name <> trim(Name)", "IsleMap WHERE Store <> trim(Store)", "Coupons WHERE Store <> trim(Store)",
                            "Manufacturer WHERE Name <> trim(Name)", "Coupons WHERE Manufacturer <> trim(Manufacturer)",
                            "ItemCategory WHERE Name <> trim(Name, char(9, 32))", "Product WHERE Category <> trim(Category, char(9, 32))",
                            "ShopList WHERE Name <> trim(Name)", "ItemSize WHERE Name <> trim(Name)", "MealCategory WHERE Category <> trim(Category)",
                            "RecipieCategory WHERE Name <> trim(Name, char(160, 32))", "CookBook WHERE Name <> trim(Name)"})
        left += cn().Scalar(QStringLiteral("SELECT count(*) FROM ") + QString::fromLatin1(sql)).toInt();
    return left;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    if (!benchenv::OpenFreshDatabase(dir.path())) return 2;
    QStringList boxes;
    MessageBoxService::setResponder([&](const MessageBoxRecord& box) {
        boxes << box.title;
        return MessageBoxService::defaultAnswer(box.style);
    });
    const int recipes = benchenv::Size(50000, 1000), coupons = benchenv::Size(20000, 400), makers = benchenv::Size(1000, 100);
    fillHousehold(recipes, coupons, makers);
    const int padded = fillPadded(benchenv::Size(2000, 100));
    const int twins = fillCaseTwins(benchenv::Size(200, 20));
    std::printf("Start-up pass over padded names: %d recipes, %d coupons of %d manufacturers, %d padded names over ten kinds, "
                "%d in another letter case\n",
                recipes, coupons, makers, padded, twins);

    bool right = true;
    QElapsedTimer timer;
    timer.start();
    const int taken = int(modStartupNames::TakeTrimmedNames().size());
    const double passMs = benchenv::Ms(timer);
    right = benchenv::Check(taken >= padded + twins, "every padded name and letter-case twin taken") && right;
    right = benchenv::Check(paddedLeft() == 0, "no padded name left") && right;
    right = benchenv::Check(twinsLeft() == 0, "no name left in two letter cases") && right;
    right = benchenv::Check(boxes == QStringList{QStringLiteral("Trimmed Names")}, "one Trimmed Names box") && right;

    // A file with nothing padded, before it has the marker (the first start of this build on it):
    // the look through every name column.
    const double lookMs = benchenv::BestOfMs(benchenv::Rounds, [&] { modStartupNames::TakeTrimmedNames(); },
                                             [&] { cn().Execute(ado::Write::Upkeep, QStringLiteral("DELETE FROM Upkeep")); });
    // Every later start: the marker alone.
    const double cleanMs = benchenv::BestOfMs(benchenv::Rounds, [&] {
        if (!modStartupNames::TakeTrimmedNames().isEmpty()) right = benchenv::Check(false, "a clean start takes nothing");
    });
    right = benchenv::Check(boxes.size() == 1, "no box on a clean start") && right;

    bool met = benchenv::ReportAtMost("the pass over the padded names (once)", passMs, 5000);
    std::printf("%-44s %8.1f ms  (once per file; no target)\n", "the first look at a clean file", lookMs);
    met = benchenv::ReportAtMost("a clean start (the file's marker)", cleanMs, 10) && met;
    return benchenv::Exit(right, met);
}
