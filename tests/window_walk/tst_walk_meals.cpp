// The meal windows' own commands, each reached as a user reaches it, on a database with meals
// and categories: what each stores is read back, and none shows an error.
#include "core/modGlobals.h"
#include "meals/frmMealCategories.h"
#include "meals/frmNewMeal.h"
#include "platform/views/keyedtree.h"
#include "tests/support/recipefixture.h"
#include "platform/data/settingsstore.h"
#include "tests/support/testenv.h"
#include "tests/support/testregistry.h"
#include "tests/support/windowwalk.h"

#include <QPointer>
#include <QTest>

using windowwalk::Command;

namespace {
void mealsWithCategories(TestEnv& env) {
    env.exec(QStringLiteral("INSERT INTO MealCategory (Category) VALUES ('Family'), ('Weekend')"));
    env.exec(QStringLiteral("INSERT INTO Meal (Name, Category, MainCourse) VALUES ('Roast', 'Family', 'Roast Beef'), "
                            "('Brunch', 'Weekend', 'Pancakes')"));
}

const QString kCount = QStringLiteral("sql:SELECT COUNT(*) FROM MealCategory WHERE Category = '%1'=%2");
QString categories(const char* name, int n) { return kCount.arg(QLatin1String(name)).arg(n); }
}  // namespace

class TestWalkMealCategories : public QObject {
    Q_OBJECT
private slots:
    void commands_data() {
        windowwalk::addColumns();
        const QStringList addPicnic{QStringLiteral("button|Add")};
        windowwalk::addRow("Add waits for Save",
                           {"button", "Add", "txtCategory=Picnic", {}, {}, {}, {"row:lvCategories/Picnic", categories("Picnic", 0)}});
        windowwalk::addRow("Save stores the added", {"button", "Save", "txtCategory=Picnic", addPicnic, {}, {},
                                                     {categories("Picnic", 1), "stays"}});
        windowwalk::addRow("Close", {"button", "Close", {}, {}, {}, {}, {"closes"}});
        windowwalk::addRow("Close with an addition unsaved, Yes",
                           {"button", "Close", "txtCategory=Picnic", addPicnic, {vbYes}, {},
                            {"says:have not been saved", "closes", categories("Picnic", 0)}});
        windowwalk::addRow("Close with an addition unsaved, No",
                           {"button", "Close", "txtCategory=Picnic", addPicnic, {vbNo}, {}, {"says:have not been saved", "stays"}});
        windowwalk::addRow("Help", {"button", "Help", {}, {}, {}, {}, {"says:Help file is not installed"}});
        windowwalk::addRow("Delete Category, Yes",
                           {"lvCategories/Weekend", "Delete Category", {}, {}, {vbYes}, {}, {
                                categories("Weekend", 0), "norow:lvCategories/Weekend",
                                "sql:SELECT Category FROM Meal WHERE Name = 'Brunch'=None"}});
        windowwalk::addRow("Delete Category, No",
                           {"lvCategories/Weekend", "Delete Category", {}, {}, {vbNo}, {}, {
                                categories("Weekend", 1), "row:lvCategories/Weekend",
                                "sql:SELECT Category FROM Meal WHERE Name = 'Brunch'=Weekend"}});
        windowwalk::addRow("Delete Category of an unsaved addition",
                           {"lvCategories/Picnic", "Delete Category", "txtCategory=Picnic", addPicnic, {}, {},
                            {"norow:lvCategories/Picnic", categories("Picnic", 0)}});
        windowwalk::addRow("Show Meals in", {"lvCategories/Family", "Show Meals in Family", {}, {}, {}, {}, {"opens:frmMeals"}});
    }
    void commands() {
        TestEnv env;
        SettingsStore::setValue(QStringLiteral("Settings"), QStringLiteral("ALLOW_EXPLODE"), QStringLiteral("False"));
        mealsWithCategories(env);
        auto* w = new frmMealCategories;
        w->setAttribute(Qt::WA_DeleteOnClose);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        windowwalk::walkRow(w, windowwalk::fetch());
        windowwalk::closeAll();
    }
};
PANTROVA_TEST(TestWalkMealCategories)
// The planner's recipe tree and meal tree popups, on recipes of every course and an old meal.
class TestWalkMealPlanner : public QObject {
    Q_OBJECT
private slots:
    void commands_data() {
        windowwalk::addColumns();
        const QString recipe = QStringLiteral("sql:SELECT %1 FROM Recipie WHERE Title = '%2'=%3");
        const QString titled = QStringLiteral("sql:SELECT COUNT(*) FROM Recipie WHERE Title = '%1'=%2");
        windowwalk::addRow("Toggle Favorite", {"tvRecipes/Pancakes", "Toggle Favorite", {}, {}, {}, {}, {
                                                  recipe.arg("Favorite", "Pancakes").arg(1)}});
        windowwalk::addRow("Toggle Favorite twice", {"tvRecipes/Pancakes", "Toggle Favorite", {},
                                                     {QStringLiteral("tvRecipes/Pancakes|Toggle Favorite")}, {}, {}, {
                                                         recipe.arg("Favorite", "Pancakes").arg(0)}});
        windowwalk::addRow("Rename", {"tvRecipes/Pancakes", "Rename Pancakes", {}, {}, {}, {QStringLiteral("Crepes")}, {
                                         "asks:title Pancakes", titled.arg("Crepes").arg(1), titled.arg("Pancakes").arg(0),
                                         "row:tvRecipes/Crepes"}});
        windowwalk::addRow("Rename, Cancel", {"tvRecipes/Pancakes", "Rename Pancakes", {}, {}, {}, {}, {
                                                 titled.arg("Pancakes").arg(1), titled.arg("").arg(0), "row:tvRecipes/Pancakes"}});
        windowwalk::addRow("Delete, Yes", {"tvRecipes/Soup", "Delete Soup", {}, {}, {vbYes}, {}, {
                                              "says:permanently delete Soup", titled.arg("Soup").arg(0), "norow:tvRecipes/Soup"}});
        windowwalk::addRow("Delete, No", {"tvRecipes/Soup", "Delete Soup", {}, {}, {vbNo}, {}, {
                                             titled.arg("Soup").arg(1), "row:tvRecipes/Soup"}});
        windowwalk::addRow("Display", {"tvRecipes/Pie", "Display Pie", {}, {}, {}, {}, {"stays", titled.arg("Pie").arg(1)}});
        windowwalk::addRow("Edit", {"tvRecipes/Pie", "Edit Pie", {}, {}, {}, {}, {"opens:frmNewRecipies"}});
        windowwalk::addRow("Print Preview", {"tvRecipes/Pie", "Print Preview", {}, {}, {}, {}, {"stays"}});
        windowwalk::addRow("Print", {"tvRecipes/Pie", "Print", {}, {}, {}, {}, {"stays"}});
        windowwalk::addRow("Find Coupon", {"tvRecipes/Pie", "Find Coupon", {}, {}, {}, {}, {"says:No Coupons were found for Pie"}});
        windowwalk::addRow("Group by Course/Category", {"tvRecipes/Pie", "Group by Course/Category", {}, {}, {}, {}, {"row:tvRecipes/Pie"}});
        windowwalk::addRow("Group by Course", {"tvRecipes/Pie", "Group by Course", {}, {}, {}, {}, {"row:tvRecipes/Pie"}});
    }
    void commands() {
        TestEnv env;
        SettingsStore::setValue(QStringLiteral("Settings"), QStringLiteral("ALLOW_EXPLODE"), QStringLiteral("False"));
        fixture::addRecipe({.title = QStringLiteral("Pancakes"), .ingredients = {QStringLiteral("2%%cup%%Flour")},
                            .course = QStringLiteral("Main Course")});
        fixture::addRecipe({.title = QStringLiteral("Soup"), .ingredients = {QStringLiteral("1%%cup%%Milk")},
                            .course = QStringLiteral("Appetizer")});
        fixture::addRecipe({.title = QStringLiteral("Pie"), .ingredients = {QStringLiteral("1%%cup%%Sugar")},
                            .course = QStringLiteral("Desert")});
        modGlobals::CurrentCookbook = QStringLiteral("General");
        frmNewMeal::State() = frmNewMeal::WindowState{};
        QPointer<frmNewMeal> w = new frmNewMeal;
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        windowwalk::walkRow(w, windowwalk::fetch());
        windowwalk::closeAll();
        delete w.data();
        modGlobals::CurrentCookbook.clear();
    }
};
PANTROVA_TEST(TestWalkMealPlanner)
#include "tst_walk_meals.moc"
