// The meal planner and the saved-meals browser on large tables: opening the planner on a
// cookbook of 50,000 recipes (grouped by course, under 300 ms), regrouping it by course and
// category with two categories a recipe (under 600 ms), and opening the browser over 20,000
// meals (under 400 ms). Windows are built offscreen and not shown; each figure is the best of
// three rounds. Prints the figures; exits with 1 when a target is missed.
#include "meals/frmMeals.h"
#include "meals/frmNewMeal.h"
#include "meals/modMealPlanner.h"
#include "bench/support/benchenv.h"
#include "core/modConnection.h"
#include "core/modGlobals.h"
#include "platform/data/ado.h"
#include "platform/views/keyedtree.h"
#include "platform/base/vb.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

namespace {
const int Recipes = benchenv::Size(50000, 1000);
const int Meals = benchenv::Size(20000, 400);
constexpr int Rounds = 3;

double ms(const QElapsedTimer& t) { return double(t.nsecsElapsed()) / 1e6; }

bool report(const char* what, double took, double target) {
    const bool ok = took <= target;
    std::printf("%-52s %8.1f ms  (target %4.0f ms) %s\n", what, took, target, ok ? "ok" : "MISSED");
    return ok;
}
}  // namespace

int main(int argc, char** argv) {
    benchenv::OffscreenUnlessSet();
    QApplication app(argc, argv);
    QTemporaryDir dir;
    if (!benchenv::OpenFreshDatabase(dir.path())) return 2;
    ado::Connection& cn = modConnection::cnDatabase();
    ado::InTransaction(cn, [&] {
        const char* courses[] = {"Appetizer", "Main Course", "Desert", "", "Side Dish"};
        for (int i = 0; i < Recipes; ++i) {
            cn.Execute(ado::Write::Import, QStringLiteral("INSERT INTO Recipie (Title, CookbookName, Course, Style, Favorite) "
                                      "VALUES (?, 'General', ?, ?, ?)"),
                       {QStringLiteral("Recipe %1").arg(i, 6, 10, QLatin1Char('0')), QString::fromLatin1(courses[i % 5]),
                        QStringLiteral("Category %1,Category %2").arg(i % 60).arg((i + 7) % 60), i % 9 == 0 ? 1 : 0});
        }
        const char* times[] = {"Breakfast", "Lunch", "Dinner", "Any"};
        const QDate start = QDate::currentDate().addDays(-Meals / 4);
        for (int i = 0; i < Meals; ++i) {
            cn.Execute(ado::Write::Import, QStringLiteral("INSERT INTO Meal (Name, Dates, Meal, Category, Favorite, Appetizer, MainCourse, "
                                      "Desert) VALUES (?, ?, ?, 'Family', ?, 'Soup', 'Roast', 'Pie')"),
                       {QStringLiteral("Meal %1").arg(i), i % 10 == 0 ? QString() : vb::IsoDate(start.addDays(i / 2)),
                        QString::fromLatin1(times[i % 4]), i % 3 == 0 ? 1 : 0});
        }
    });
    modGlobals::CurrentCookbook = QStringLiteral("General");
    bool ok = true;

    QElapsedTimer t;
    t.start();
    modMealPlanner::CookbookRecipes(QStringLiteral("General"), false);
    std::printf("  (reading the recipe rows, first time: %.1f ms)\n", ms(t));
    t.restart();
    const auto rows = modMealPlanner::CookbookRecipes(QStringLiteral("General"), false);
    std::printf("  (reading the recipe rows alone: %.1f ms)\n", ms(t));
    t.restart();
    const auto meals = modMealPlanner::SavedMeals(QString());
    std::printf("  (reading the meal rows alone: %.1f ms)\n", ms(t));
    // The window without recipes (pictures, toolbars, menus), built once before: its pictures
    // are made once per run.
    modGlobals::CurrentCookbook = QStringLiteral("Empty");
    t.restart();
    delete new frmNewMeal;
    std::printf("  (the planner on an empty cookbook, first time: %.1f ms)\n", ms(t));
    t.restart();
    delete new frmNewMeal;
    std::printf("  (the planner on an empty cookbook: %.1f ms)\n", ms(t));
    modGlobals::CurrentCookbook = QStringLiteral("General");
    double open = 1e9, regroup = 1e9, browse = 1e9;
    int byCourse = 0, byCategory = 0, mealNodes = 0;
    for (int round = 0; round < Rounds; ++round) {
        t.restart();
        auto* planner = new frmNewMeal;
        open = std::min(open, ms(t));
        byCourse = planner->tvRecipes->Nodes().Count();
        t.restart();
        planner->mnuGroupRecipesByCategory_Click();
        regroup = std::min(regroup, ms(t));
        byCategory = planner->tvRecipes->Nodes().Count();
        delete planner;

        t.restart();
        auto* browser = new frmMeals;
        browse = std::min(browse, ms(t));
        mealNodes = browser->tvMeals->Nodes().Count();
        delete browser;
    }
    ok &= report("planner opened, 50,000 recipes by course", open, 300);
    ok &= report("regrouped by course and category (two each)", regroup, 600);
    ok &= report("browser opened over 20,000 meals", browse, 400);

    std::printf("nodes: %d by course, %d by course and category, %d in the browser\n", byCourse, byCategory,
                mealNodes);
    // Every recipe under its course, twice over by category (two each), every meal in the browser.
    const bool right = benchenv::Check(byCourse > Recipes, "every recipe in the planner by course") &
                       benchenv::Check(byCategory > 2 * Recipes, "every recipe under both its categories") &
                       benchenv::Check(mealNodes >= Meals, "every meal in the browser");
    return benchenv::Exit(right, ok);
}
