// The recipe cascades and the suggestions on a large collection.
//
// Fills a fresh database with 50,000 generated recipes (ten cookbooks, forty categories,
// eight ingredient lines each), 20,000 planned meals, 10,000 guest records and the category
// history; opens a main window whose recipe tree shows one cookbook; then times, each taking
// the best of a few rounds:
//   - renaming one recipe with its cascades (recipe rows, comparison list, meals, tree,
//     shopping lists, guest records),
//   - deleting one recipe with its cascades (meals, tree, guest records),
//   - suggestions scored over every recipe,
// and prints the query plan of each cascade statement, which must search an index. Exits with
// 1 when a cascade takes 50 ms or more or a cascade statement scans its table.
#include "bench/support/benchenv.h"
#include "platform/data/database.h"
#include "platform/views/imagelist.h"
#include "platform/views/keyedtree.h"
#include "platform/windows/msgbox.h"
#include "platform/data/programfolder.h"
#include "platform/data/settingsstore.h"
#include "recipes/clsRecipies.h"
#include "recipes/modIngredient.h"
#include "recipes/modRecipeTree.h"
#include "shell/frmMain.h"
#include "core/modConnection.h"
#include "core/modGlobals.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QStyle>
#include <QTemporaryDir>
#include <cstdio>

namespace {

// Titles for meals and guest records are drawn with RecipeCount as the upper bound, so it must
// stay above zero, and up to 100,000 recipes the five-digit titles keep one width.
const int RecipeCount = benchenv::Size(50000, 1000);
const int MealCount = benchenv::Size(20000, 400);
const int GuestCount = benchenv::Size(10000, 200);
constexpr int CookbookCount = 10;
// Shared by fill and bestOf: fill lays down one recipe to rename and one to delete for each round,
// so a round always finds a recipe of its own.
constexpr int Rounds = 5;
constexpr double CascadeLimitMs = 50.0;

// Built once on first use. "Soups" and "Stews" must stay in the list, because the recipes for the
// timed rounds are filed under them in the tree and the suggestions ask for "Soups".
const QStringList& categories() {
    static const QStringList list = [] {
        QStringList c;
        for (const char* n : {"Appetizers", "Beef", "Breads", "Breakfast", "Brunch", "Cakes", "Casseroles", "Chicken",
                              "Chili", "Cookies", "Desserts", "Dips", "Drinks", "Eggs", "Fish", "General", "Grill",
                              "Holiday", "Italian", "Kids", "Lamb", "Mexican", "Pasta", "Pies", "Pork", "Potatoes",
                              "Quick", "Rice", "Salads", "Sandwiches", "Sauces", "Seafood", "Sides", "Slow Cooker",
                              "Soups", "Stews", "Tarts", "Turkey", "Vegetables", "Vegetarian"})
            c << QString::fromLatin1(n);
        return c;
    }();
    return list;
}

const QStringList items{"flour", "sugar", "butter", "eggs", "milk", "salt", "garlic", "onion", "chicken breast",
                        "ground beef", "olive oil", "tomatoes", "carrots", "celery", "rice", "black pepper"};
const QStringList measures{"c", "tbsp", "tsp", "lb", "oz", "pinch", "clove", "can"};

// Zero padding makes the order by title the numeric order: 7 gives "Recipe 00007". Meals and guest
// records build their titles here too, so they name recipes that exist.
QString title(int n) { return QStringLiteral("Recipe %1").arg(n, 5, 10, QLatin1Char('0')); }
QString cookbook(int n) { return QStringLiteral("Cookbook %1").arg(n % CookbookCount); }
// The two categories of a recipe always differ, since 7n + 3 and n can't leave the same remainder
// modulo 40. Recipe 1 gets "Beef,Desserts" (indexes 1 and 10); recipe 3, a multiple of three, gets
// "Breakfast" alone. The tree relies on this, as its keys are title plus category.
QString styleOf(int n) {
    const QStringList& c = categories();
    QStringList picked{c.at(n % c.size())};
    if (n % 3 != 0) picked << c.at((n * 7 + 3) % c.size());
    return picked.join(QLatin1Char(','));
}

double fill(ado::Connection& cn) {
    QElapsedTimer t;
    t.start();
    // The fixed seed gives the same build the same data on each run, so figures can be compared. A
    // draw added or removed shifts every value drawn after it.
    QRandomGenerator rng(42);
    ado::InTransaction(cn, [&] {
        // The values are bound by position, so this order must match the list built for each
        // recipe: nine plain columns, then the eight ingredient fields.
        QStringList cols{"Title", "Course", "Style", "PrepTime", "Servings", "Instructions", "Favorite",
                         "CookbookName", "TimesUsed"};
        for (int i = 1; i <= 8; ++i) cols << modIngredient::FieldName(i);
        QStringList marks;
        for (int i = 0; i < cols.size(); ++i) marks << QStringLiteral("?");
        const QString insert = QStringLiteral("INSERT INTO Recipie (%1) VALUES (%2)")
                                   .arg(cols.join(QLatin1Char(',')), marks.join(QLatin1Char(',')));
        for (int n = 0; n < RecipeCount; ++n) {
            // Every fifth recipe has a NULL TimesUsed, the others 0 to 19, so scoring meets both
            // cases. Every ninth is a favorite.
            QVariantList v{title(n), QStringLiteral("Main Course"), styleOf(n), QStringLiteral("30 Minutes"),
                           QStringLiteral("4 Servings"), QStringLiteral("Mix everything.~Bake until done."),
                           n % 9 == 0 ? 1 : 0, cookbook(n), n % 5 == 0 ? QVariant() : QVariant(int(rng.bounded(20)))};
            for (int i = 0; i < 8; ++i)
                v << modIngredient::Join(QString::number(1 + rng.bounded(4)), measures.at(rng.bounded(measures.size())),
                                         items.at(rng.bounded(items.size())));
            cn.Execute(ado::Write::Import, insert, v);
        }
        // At full size 20,000 meals with four titles each make 80,000 mentions, about 1.6 a
        // recipe, so a cascade has to find a few rows among many.
        for (int m = 0; m < MealCount; ++m) {
            cn.Execute(ado::Write::Import, QStringLiteral("INSERT INTO Meal (Name, Dates, Appetizer, MainCourse, SideDishOne, Desert) "
                                      "VALUES (?, ?, ?, ?, ?, ?)"),
                       {QStringLiteral("Meal %1").arg(m), QStringLiteral("2024-01-01"),
                        title(int(rng.bounded(RecipeCount))), title(int(rng.bounded(RecipeCount))),
                        title(int(rng.bounded(RecipeCount))), title(int(rng.bounded(RecipeCount)))});
        }
        for (int g = 0; g < GuestCount; ++g)
            cn.Execute(ado::Write::Import, QStringLiteral("INSERT INTO GuestServed (GuestName, RecipeName) VALUES (?, ?)"),
                       {QStringLiteral("Guest %1").arg(g % 300), title(int(rng.bounded(RecipeCount)))});
        // The counts run from 1 for the first category to 40 for the last, so no two categories
        // tie in the history.
        for (int i = 0; i < categories().size(); ++i)
            cn.Execute(ado::Write::Import, QStringLiteral("INSERT INTO History (Category, TimesUsed) VALUES (?, ?)"),
                       {categories().at(i), 1 + i});
        // Recipes that the timed operations work on, each named in meals and guest records.
        for (int r = 0; r < Rounds; ++r) {
            // A round uses up its recipe, by a new title or by deletion, hence a separate pair for
            // each.
            for (const QString& t : {QStringLiteral("Rename Me %1").arg(r), QStringLiteral("Delete Me %1").arg(r)}) {
                // Cookbook 0 is the one the tree shows, and two categories give the recipe two
                // nodes there, so the tree's part of the cascade has work to do.
                cn.Execute(ado::Write::Import, QStringLiteral("INSERT INTO Recipie (Title, Style, CookbookName, TimesUsed) VALUES (?, "
                                          "'Soups,Stews', 'Cookbook 0', 0)"),
                           {t});
                // The title goes into the meal's name and three of its courses, so each of the
                // Meal updates whose plans are printed later has a row to change.
                cn.Execute(ado::Write::Import, QStringLiteral("INSERT INTO Meal (Name, Appetizer, MainCourse, Desert) VALUES (?, ?, ?, ?)"),
                           {t, t, t, t});
                cn.Execute(ado::Write::Import, QStringLiteral("INSERT INTO GuestServed (GuestName, RecipeName) VALUES ('Ann', ?)"), {t});
            }
        }
    });
    // Read after the transaction has ended, so the commit is part of the figure.
    return double(t.nsecsElapsed()) / 1e6;
}

// The recipe tree of the main window, filled with the first cookbook as its loader does.
int fillTree(KeyedTree* tv, ImageList* images) {
    for (const char* key : {"Category", "Reminder", "Message", "Recipe", "RecipeFavorite", "RecipeCompare",
                            "RecipeCompareFavorite"})
        images->Add(QString::fromLatin1(key), QApplication::style()->standardIcon(QStyle::SP_FileIcon));
    tv->SetImageList(images);
    // Painting stays off while thousands of nodes go in; the matching call after the loop must
    // follow, or the tree stays frozen.
    tv->SetRedraw(false);
    // Parents go in before children: the root, then the categories, then the recipes filed under
    // them.
    modRecipeTree::AddRoot(false);
    for (const QString& c : categories()) modRecipeTree::AddCategory(c);
    ado::Recordset rs;
    rs.Open(QStringLiteral("SELECT Title, Style FROM Recipie WHERE CookbookName = 'Cookbook 0' ORDER BY Title"),
            modConnection::cnDatabase(), ado::adOpenForwardOnly, ado::adLockReadOnly);
    for (; !rs.isEOF(); rs.MoveNext()) {
        const QString t = rs.Text(QStringLiteral("Title"));
        // A recipe appears once under each of its categories, and the category in the key keeps
        // those nodes apart: recipe 10 gets "Recipe 00010Desserts" and "Recipe 00010Slow Cooker".
        for (const QString& entry : rs.Text(QStringLiteral("Style")).split(QLatin1Char(',')))
            modRecipeTree::AddRecipe(entry.trimmed(), t + entry, t, false);
    }
    tv->SetRedraw(true);
    return tv->Nodes().Count();
}

// Takes the fastest round rather than the mean, because other load on the machine can only add
// time. The round number goes to the callback so that it can pick a recipe not yet used.
template <typename Fn>
double bestOf(Fn fn) {
    double best = 1e18;
    for (int r = 0; r < Rounds; ++r) {
        QElapsedTimer t;
        t.start();
        fn(r);
        best = std::min(best, double(t.nsecsElapsed()) / 1e6);
    }
    return best;
}

QString plan(const QString& sql, const QVariantList& params) { return benchenv::QueryPlan(sql, params); }

}  // namespace

int main(int argc, char** argv) {
    // Qt picks its platform when the application object is constructed, so this must come first;
    // the benchmark then runs without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Moves Qt's standard locations to test folders, away from the user's own settings and data.
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    QTemporaryDir dir;
    // Status 2 tells a failed setup from a missed limit.
    if (!benchenv::OpenFreshDatabase(dir.path())) return 2;
    ado::Connection& cn = modConnection::cnDatabase();

    const double fillMs = fill(cn);
    frmMain window;
    ImageList images;
    const int nodes = fillTree(qobject_cast<KeyedTree*>(window.tvRecipes), &images);
    // Must name the cookbook that fillTree loaded, so that the program's state agrees with the
    // tree on which the cascades work.
    modGlobals::CurrentCookbook = QStringLiteral("Cookbook 0");
    std::printf("Filled %d recipes, %d meals, %d guest records in %.0f ms; recipe tree of one cookbook: %d nodes\n",
                RecipeCount, MealCount, GuestCount, fillMs, nodes);

    const double renameMs = bestOf([](int r) {
        clsRecipies rec;
        rec.RenameRecipie(QStringLiteral("Rename Me %1").arg(r), QStringLiteral("Renamed %1").arg(r));
    });
    // A delete that gives up early would look fast, so a result other than Deleted fails the run
    // whatever its time.
    bool deleted = true;
    const double deleteMs = bestOf([&](int r) {
        clsRecipies rec;
        if (rec.DeleteRecipie(QStringLiteral("Delete Me %1").arg(r)) != clsRecipies::Deleted) {
            std::fprintf(stderr, "delete %d did not delete\n", r);
            deleted = false;
        }
    });
    int listed = 0;
    // Scoring leaves no recipe used up, so each round repeats the same query into a new list and
    // ignores the round number. The time is printed without a limit.
    const double suggestMs = bestOf([&](int) {
        clsRecipies rec;
        QList<clsRecipies::Suggestion> results;
        rec.GetSuggestions(results, QStringLiteral("garlic,chicken"), {QStringLiteral("Soups")}, false, false, false,
                           50);
        listed = int(results.size());
    });

    bool ok = benchenv::ReportMs("rename one recipe with its cascades", renameMs, CascadeLimitMs, 42);
    // The call stands left of the && so that this line is printed even when the rename has missed
    // its limit.
    ok = benchenv::ReportMs("delete one recipe with its cascades", deleteMs, CascadeLimitMs, 42) && ok;
    std::printf("%-44s %9.2f ms  (%d recipes listed)\n", "suggestions over every recipe", suggestMs, listed);

    const QString t = QStringLiteral("Recipe 00001");
    // These are copies of the SQL, so a statement changed in the recipe code must be changed here
    // as well. The Meal updates compare twice: the plain comparison follows the column's own
    // collation and can use an index built with it, while COLLATE BINARY narrows the match to the
    // exact spelling.
    const QList<std::pair<QString, QVariantList>> statements{
        {QStringLiteral("UPDATE Recipie SET [Title] = ? WHERE [Title] = ?"), {t, t}},
        {QStringLiteral("SELECT [ID] FROM Recipie WHERE [Title] = ?"), {t}},
        {QStringLiteral("DELETE FROM Recipie WHERE [ID] = ?"), {1}},
        {QStringLiteral("UPDATE Meal SET [Name] = ? WHERE [Name] = ? AND [Name] = ? COLLATE BINARY"), {t, t, t}},
        {QStringLiteral("UPDATE Meal SET [Appetizer] = ? WHERE [Appetizer] = ? AND [Appetizer] = ? COLLATE BINARY"),
         {t, t, t}},
        {QStringLiteral("UPDATE Meal SET [MainCourse] = ? WHERE [MainCourse] = ? AND [MainCourse] = ? COLLATE BINARY"),
         {t, t, t}},
        {QStringLiteral("UPDATE Meal SET [Desert] = ? WHERE [Desert] = ? AND [Desert] = ? COLLATE BINARY"), {t, t, t}},
        {QStringLiteral("UPDATE Recipie SET [CookbookName] = 'General' WHERE [CookbookName] = ?"), {t}},
        {QStringLiteral("SELECT [RecipeName] FROM GuestServed WHERE [RecipeName] = ?"), {t}},
    };
    bool scans = false;
    std::printf("\nQuery plans of the cascade statements:\n");
    for (const auto& [sql, params] : statements) {
        const QString p = plan(sql, params);
        // SQLite writes SEARCH for a lookup by key and SCAN for a walk through all rows. A walk
        // through a whole index also says SCAN and counts as a failure.
        const bool scan = p.contains(QStringLiteral("SCAN"));
        scans = scans || scan;
        std::printf("  %s\n    -> %s%s\n", qPrintable(sql), qPrintable(p), scan ? "   <-- full scan" : "");
    }

    // Correctness is kept apart from the timing result in ok, because Exit takes the two
    // separately.
    const bool right = benchenv::Check(!scans, "every cascade statement searches an index") &&
                       benchenv::Check(deleted, "every recipe deleted");
    std::printf("\n%s\n", ok && right ? "OK: cascades within the limit and on indexes"
                                       : "FAILED: a cascade is too slow or scans a table");
    // Closes the database before the temporary folder that holds it is removed on return.
    cn.Close();
    return benchenv::Exit(right, ok);
}
