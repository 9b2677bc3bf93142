// The start-up pass over names stored with blanks at their ends (modStartupNames::TakeTrimmedNames)
// on a household's file: 50,000 recipes, each filed under one to three of 40 recipe categories
// with padded twins among them (" Soups" beside "Soups", "desserts " beside "Desserts", each
// spelling on half the recipes of its category), 20,000 coupons of 1,000 manufacturers (the padded
// twins holding half the coupons of theirs), and 2,000 names an earlier build stored padded, over
// ten kinds, beside their plain twins where the kind has one: recipe titles (with meals naming
// them), meals, stores (with aisle maps, list rows and coupons; ten of them with 1,000 aisle rows
// and 500 list rows each), manufacturers (with coupons), item categories (with products), shopping
// lists, sizes, meal categories, recipe categories and cookbooks; and 200 names stored again in
// another letter case: manufacturers with coupons (joined) and meals (told apart), and two recipe
// categories ("CATEGORY 00005" beside "Category 00005", "category 00006" beside "Category 00006",
// each spelling on half the recipes of its category). Every rename of the pass is a long write
// inside its one transaction.
//
// Figures: the pass itself, timed once (it changes the file for good), target under 5 s: it runs
// once per file, under the splash, which tells its progress; the first start after this build on a
// file with nothing padded, which looks through every name column once (informative: once per
// file); and a clean start, where the file's marker spares the look, target at most 10 ms.
// Checks: the pass completes (its notice, no failure), no padded name left, every recipe filed
// under its categories once, each entry spelled exactly as its category is stored, and a second
// pass that changes nothing.
#include "bench/support/benchenv.h"
#include "core/modConnection.h"
#include "platform/data/ado.h"
#include "platform/data/adorows.h"
#include "platform/data/namecolumns.h"
#include "platform/windows/msgbox.h"
#include "shell/modStartupNames.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHash>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

namespace {

ado::Connection& cn() { return modConnection::cnDatabase(); }

void exec(const QString& sql, const QVariantList& params = {}) { cn().Execute(ado::Write::Import, sql, params); }

QString numbered(const char* stem, int i) { return QString::fromLatin1(stem) + QString::number(i).rightJustified(5, QLatin1Char('0')); }

// The recipe categories: two named as a household names them, whose padded twins an earlier
// build stored, and 38 more.
QString category(int i) {
    return i == 0 ? QStringLiteral("Soups") : i == 1 ? QStringLiteral("Desserts") : numbered("Category ", i);
}
QString categoryAsFiled(int i, int recipe) {
    if (recipe % 2 == 0 || (i > 1 && i != 5 && i != 6)) return category(i);
    if (i == 5) return category(i).toUpper();
    if (i == 6) return category(i).toLower();
    return i == 0 ? QStringLiteral(" Soups") : QStringLiteral("desserts ");
}

// The categories recipe i is filed under: one to three of the 40.
QList<int> categoriesOf(int i) {
    QList<int> of{i % 40};
    if (i % 3 >= 1 && !of.contains((i * 7 + 3) % 40)) of << (i * 7 + 3) % 40;
    if (i % 3 == 2 && !of.contains((i * 13 + 5) % 40)) of << (i * 13 + 5) % 40;
    return of;
}

// The household's names stored by the rule.
void fillHousehold(int makers) {
    ado::InTransaction(cn(), [&] {
        for (int i = 0; i < 40; ++i) exec(QStringLiteral("INSERT INTO RecipieCategory (Name) VALUES (?)"), {category(i)});
        for (int i = 0; i < makers; ++i)
            exec(QStringLiteral("INSERT INTO Manufacturer (Name, UPC_Number) VALUES (?, '0')"), {numbered("Maker ", i)});
    });
}

// The padded names, as an earlier build stored them: the name rule taken off meanwhile. Each
// kind's share of the whole, padded beside a plain twin where one is given.
int fillPadded(int total, int recipes, int coupons, int makers) {
    const int each = total / 10;
    int padded = 0;
    benchenv::WithoutNameRule older;
    ado::InTransaction(cn(), [&] {
        // Every recipe under one to three categories, half of those under the two twins filed
        // under the padded spelling.
        for (int i = 0; i < recipes; ++i) {
            QStringList style;
            for (int c : categoriesOf(i)) style << categoryAsFiled(c, i);
            exec(QStringLiteral("INSERT INTO Recipie (Title, Style, CookbookName, Ingredient1) VALUES (?, ?, 'General', "
                                "'2%%cup%%flour')"),
                 {numbered("Recipe ", i), style.join(QLatin1Char(','))});
        }
        exec(QStringLiteral("INSERT INTO RecipieCategory (Name) VALUES (' Soups'), ('desserts ')"));
        padded += 2;
        // the letter-case twins of two categories, filed under by the recipes above
        exec(QStringLiteral("INSERT INTO RecipieCategory (Name) VALUES (?), (?)"), {category(5).toUpper(), category(6).toLower()});
        // Coupons of every manufacturer; the padded twins (below) hold half of their maker's.
        for (int i = 0; i < coupons; ++i) {
            const int maker = i % makers;
            const bool twin = maker < each && (i / makers) % 2 == 1;
            exec(QStringLiteral("INSERT INTO Coupons (Manufacturer, Product, Value, Category, Store) VALUES (?, ?, '0.50', "
                                "'Soups', 'Any')"),
                 {numbered("Maker ", maker) + (twin ? QStringLiteral(" ") : QString()), numbered("Product ", i)});
        }
        // Ten of the padded stores (below) with a large aisle map and many list rows.
        for (int i = 0; i < std::min(each, 10); ++i) {
            exec(QStringLiteral("WITH RECURSIVE n(k) AS (SELECT 1 UNION ALL SELECT k + 1 FROM n WHERE k < ?) "
                                "INSERT INTO IsleMap (Store, ItemCategory, Isle, IsleOrder) SELECT ?, printf('Kind %05d', k), "
                                "1 + k % 12, 1 + k % 12 FROM n"),
                 {benchenv::Size(1000, 50), numbered("Store ", i) + QLatin1Char(' ')});
            exec(QStringLiteral("WITH RECURSIVE n(k) AS (SELECT 1 UNION ALL SELECT k + 1 FROM n WHERE k < ?) "
                                "INSERT INTO ShopList (Name, Store, ItemName) SELECT 'Week ' || (k % 20), ?, printf('Item %05d', k) FROM n"),
                 {benchenv::Size(500, 25), numbered("Store ", i) + QLatin1Char(' ')});
        }
        for (int i = 0; i < each; ++i) {
            // recipe titles beside their twins, with the meals that name them (told apart)
            exec(QStringLiteral("INSERT INTO Recipie (Title, Style) VALUES (?, ?)"), {QLatin1Char(' ') + numbered("Recipe ", i) + QLatin1Char(' '), numbered("Category ", i % 40)});
            exec(QStringLiteral("INSERT INTO Meal (Name, Meal, MainCourse) VALUES (?, 'Dinner', ?)"),
                 {numbered("Meal ", i), QLatin1Char(' ') + numbered("Recipe ", i) + QLatin1Char(' ')});
            // meals beside their twins (told apart)
            exec(QStringLiteral("INSERT INTO Meal (Name, Meal) VALUES (?, 'Lunch')"), {numbered("Meal ", i) + QLatin1Char(' ')});
            // stores beside their twins, with aisle maps and coupons (told apart)
            exec(QStringLiteral("INSERT INTO Store (Name, isles) VALUES (?, 3), (?, 4)"), {numbered("Store ", i), numbered("Store ", i) + QLatin1Char(' ')});
            if (i >= 10)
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

// Entries of the recipes' categories naming a category in a spelling other than the one stored.
int entriesMisspelled() {
    QHash<QString, QString> stored;
    ado::ForEachRow(cn(), QStringLiteral("SELECT Name FROM RecipieCategory"), {}, [&](const QVariantList& r) {
        stored.insert(ado::NameKey(r[0].toString()), r[0].toString());
        return true;
    });
    int misspelled = 0;
    ado::ForEachRow(cn(), QStringLiteral("SELECT Style FROM Recipie WHERE Style <> ''"), {}, [&](const QVariantList& r) {
        for (const QString& entry : r[0].toString().split(QLatin1Char(','))) {
            const auto it = stored.constFind(ado::NameKey(entry));
            misspelled += it != stored.constEnd() && *it != entry.trimmed();
        }
        return true;
    });
    return misspelled;
}

// Names still padded in the columns the household pads.
int paddedLeft() {
    int left = 0;
    for (const char* sql : {"Recipie WHERE Title <> trim(Title)", "Recipie WHERE ',' || Style || ',' GLOB '*[, ][, ]*'", "Meal WHERE Name <> trim(Name) OR MainCourse <> trim(MainCourse)",
                            "Store WHERE Name <> trim(Name)", "IsleMap WHERE Store <> trim(Store)", "Coupons WHERE Store <> trim(Store)",
                            "Manufacturer WHERE Name <> trim(Name)", "Coupons WHERE Manufacturer <> trim(Manufacturer)",
                            "ItemCategory WHERE Name <> trim(Name, char(9, 32))", "Product WHERE Category <> trim(Category, char(9, 32))",
                            "ShopList WHERE Name <> trim(Name) OR Store <> trim(Store)", "ItemSize WHERE Name <> trim(Name)", "MealCategory WHERE Category <> trim(Category)",
                            "RecipieCategory WHERE Name <> trim(Name, char(160, 32))", "CookBook WHERE Name <> trim(Name)"})
        left += cn().Scalar(QStringLiteral("SELECT count(*) FROM ") + QString::fromLatin1(sql)).toInt();
    return left;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    if (!benchenv::OpenFreshDatabase(dir.path())) return 2;
    QStringList boxes, texts;
    MessageBoxService::setResponder([&](const MessageBoxRecord& box) {
        boxes << box.title;
        texts << box.text;
        return MessageBoxService::defaultAnswer(box.style);
    });
    const int recipes = benchenv::Size(50000, 1000), coupons = benchenv::Size(20000, 400), makers = benchenv::Size(1000, 100);
    fillHousehold(makers);
    const int padded = fillPadded(benchenv::Size(2000, 100), recipes, coupons, makers);
    const int twins = fillCaseTwins(benchenv::Size(200, 20));
    std::printf("Start-up pass over padded names: %d recipes under 1-3 of 40 categories (two with padded twins), %d coupons of "
                "%d manufacturers, %d padded names over ten kinds, %d in another letter case\n",
                recipes, coupons, makers, padded, twins);
    // How many recipes each twin pair files, and how many each recipe lists, as filed.
    int underSoups = 0, underDesserts = 0, underFive = 0, underSix = 0;
    long long entries = 0;
    for (int i = 0; i < recipes; ++i) {
        const QList<int> of = categoriesOf(i);
        underSoups += of.contains(0);
        underDesserts += of.contains(1);
        underFive += of.contains(5);
        underSix += of.contains(6);
        entries += of.size();
    }

    bool right = true;
    QElapsedTimer timer;
    timer.start();
    const int taken = int(modStartupNames::TakeTrimmedNames().size());
    const double passMs = benchenv::Ms(timer);
    right = benchenv::Check(taken >= padded + twins, "every padded name and letter-case twin taken") && right;
    right = benchenv::Check(paddedLeft() == 0, "no padded name left") && right;
    right = benchenv::Check(entriesMisspelled() == 0, "every recipe's categories spelled as the categories are stored") && right;
    right = benchenv::Check(twinsLeft() == 0, "no name left in two letter cases") && right;
    const bool failed = !texts.isEmpty() && texts.first().contains(QLatin1String("could not be trimmed"));
    if (failed) std::fprintf(stderr, "the pass failed: %s\n", qPrintable(texts.first()));
    right = benchenv::Check(!failed, "the pass completed") && right;
    right = benchenv::Check(boxes == QStringList{QStringLiteral("Trimmed Names")}, "one Trimmed Names box") && right;
    const auto filedUnder = [&](const QString& name) {
        return cn().Scalar(QStringLiteral("SELECT count(*) FROM Recipie WHERE ',' || Style || ',' GLOB ? AND ID <= ?"),
                           {QStringLiteral("*,") + name + QStringLiteral(",*"), recipes}).toInt();
    };
    right = benchenv::Check(filedUnder(category(0)) == underSoups && filedUnder(category(1)) == underDesserts,
                            "every recipe of a padded twin filed under the plain spelling") && right;
    right = benchenv::Check(filedUnder(category(5)) == underFive && filedUnder(category(6)) == underSix,
                            "every recipe of a letter-case twin filed under the spelling kept") && right;
    right = benchenv::Check(cn().Scalar(QStringLiteral("SELECT sum(length(Style) - length(replace(Style, ',', '')) + 1) FROM Recipie "
                                                       "WHERE ID <= ?"), {recipes}).toLongLong() == entries,
                            "every recipe under as many categories as before") && right;

    // A file with nothing padded, before it has the marker (the first start of this build on it):
    // the look through every name column.
    const double lookMs = benchenv::BestOfMs(benchenv::Rounds, [&] { modStartupNames::TakeTrimmedNames(); },
                                             [&] { cn().Execute(ado::Write::Upkeep, QStringLiteral("DELETE FROM Upkeep")); });
    // Every later start: the marker alone.
    const double cleanMs = benchenv::BestOfMs(benchenv::Rounds, [&] {
        if (!modStartupNames::TakeTrimmedNames().isEmpty()) right = benchenv::Check(false, "a clean start takes nothing");
    });
    right = benchenv::Check(boxes.size() == 1, "no box on a clean start") && right;
    benchenv::TakeBoxes();  // each checked above as it came

    bool met = benchenv::ReportAtMost("the pass over the padded names (once)", passMs, 5000);
    std::printf("%-44s %8.1f ms  (once per file; no target)\n", "the first look at a clean file", lookMs);
    met = benchenv::ReportAtMost("a clean start (the file's marker)", cleanMs, 10) && met;
    return benchenv::Exit(right, met);
}
