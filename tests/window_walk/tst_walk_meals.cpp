// The meal windows' own commands, each reached as a user reaches it, on a database with meals
// and categories: what each stores is read back, and none shows an error.
#include "core/modGlobals.h"
#include "meals/frmMealCategories.h"
#include "meals/frmNewMeal.h"
#include "platform/base/vb.h"
#include "platform/views/keyedtree.h"
#include "tests/support/recipefixture.h"
#include "platform/data/settingsstore.h"
#include "tests/support/testenv.h"
#include "tests/support/testregistry.h"
#include "tests/support/windowwalk.h"

#include <QPointer>
#include <QTest>

using windowwalk::Command;
using windowwalk::changes;

namespace {
// One meal in each category, so deleting Weekend has exactly one meal to change, Brunch, while
// Roast stays in Family.
void mealsWithCategories(TestEnv& env) {
    env.exec(QStringLiteral("INSERT INTO MealCategory (Category) VALUES ('Family'), ('Weekend')"));
    env.exec(QStringLiteral("INSERT INTO Meal (Name, Category, MainCourse) VALUES ('Roast', 'Family', 'Roast Beef'), "
                            "('Brunch', 'Weekend', 'Pancakes')"));
}

// %1 is the category and %2 the number of rows expected after the last equals sign:
// categories("Picnic", 0) ends in "Category = 'Picnic'=0", which says that Picnic is not in the
// table.
const QString kCount = QStringLiteral("sql:SELECT COUNT(*) FROM MealCategory WHERE Category = '%1'=%2");
QString categories(const char* name, int n) { return kCount.arg(QLatin1String(name)).arg(n); }
}  // namespace

class TestWalkMealCategories : public QObject {
    Q_OBJECT
private slots:
    void commands_data() {
        windowwalk::addColumns();
        const QStringList addPicnic{QStringLiteral("button|Add")};
        // Add puts Picnic in the list alone. The row is visible while the table still counts 0,
        // and that gap is what Save and the question on Close work on.
        windowwalk::addRow("Add waits for Save",
                           {"button", "Add", "txtCategory=Picnic", {}, {}, {}, {"row:lvCategories/Picnic", categories("Picnic", 0)}});
        // The steps in first run before the command itself: Picnic is typed, Add is pressed, then
        // Save. The changes() entry names the table row that the command is meant to alter.
        windowwalk::addRow("Save stores the added", {"button", "Save", "txtCategory=Picnic", addPicnic, {}, {},
                                                     {categories("Picnic", 1), "stays", changes("MealCategory", "Category = 'Picnic'")}});
        windowwalk::addRow("Close", {"button", "Close", {}, {}, {}, {}, {"closes"}});
        // Yes to the warning gives the addition up: the window closes and the table still has no
        // Picnic. No, in the next row, keeps the window open.
        windowwalk::addRow("Close with an addition unsaved, Yes",
                           {"button", "Close", "txtCategory=Picnic", addPicnic, {vbYes}, {},
                            {"says:have not been saved", "closes", categories("Picnic", 0)}});
        windowwalk::addRow("Close with an addition unsaved, No",
                           {"button", "Close", "txtCategory=Picnic", addPicnic, {vbNo}, {}, {"says:have not been saved", "stays"}});
        windowwalk::addRow("Help", {"button", "Help", {}, {}, {}, {}, {"says:Help file is not installed"}});
        // The meal outlives its category: Brunch stays in Meal and its Category then reads None.
        // Two tables are altered by one command, so both rows are named with changes().
        windowwalk::addRow("Delete Category, Yes",
                           {"lvCategories/Weekend", "Delete Category", {}, {}, {vbYes}, {}, {
                                categories("Weekend", 0), "norow:lvCategories/Weekend", "row:lvCategories/Family",
                                "sql:SELECT Category FROM Meal WHERE Name = 'Brunch'=None", changes("MealCategory", "Category = 'Weekend'"),
                                changes("Meal", "Name = 'Brunch'")}});
        // No must leave both tables alone, so the category is still counted once and Brunch still
        // belongs to Weekend.
        windowwalk::addRow("Delete Category, No",
                           {"lvCategories/Weekend", "Delete Category", {}, {}, {vbNo}, {}, {
                                "says:has already been saved", categories("Weekend", 1), "row:lvCategories/Weekend",
                                "sql:SELECT Category FROM Meal WHERE Name = 'Brunch'=Weekend"}});
        // Picnic exists in the list alone, so the row scripts no answer to a box, unlike the two
        // rows above, where the category is already stored.
        windowwalk::addRow("Delete Category of an unsaved addition",
                           {"lvCategories/Picnic", "Delete Category", "txtCategory=Picnic", addPicnic, {}, {},
                            {"norow:lvCategories/Picnic", categories("Picnic", 0)}});
        // The popup's caption carries the name of the category clicked, so it changes with the
        // list row chosen here.
        windowwalk::addRow("Show Meals in", {"lvCategories/Family", "Show Meals in Family", {}, {}, {}, {}, {"opens:frmMeals"}});
    }
    void commands() {
        TestEnv env;
        SettingsStore::setValue(QStringLiteral("Settings"), QStringLiteral("ALLOW_EXPLODE"), QStringLiteral("False"));
        mealsWithCategories(env);
        auto* w = new frmMealCategories;
        // Closing the window deletes it, so nothing after walkRow may go through w.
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
        // arg() with two texts fills %1 and %2 in one pass and leaves %3 for the next call:
        // recipe.arg("Favorite", "Pancakes").arg(1) asks for Favorite of Pancakes and expects 1.
        const QString recipe = QStringLiteral("sql:SELECT %1 FROM Recipie WHERE Title = '%2'=%3");
        const QString titled = QStringLiteral("sql:SELECT COUNT(*) FROM Recipie WHERE Title = '%1'=%2");
        windowwalk::addRow("Toggle Favorite", {"tvRecipes/Pancakes", "Toggle Favorite", {}, {}, {}, {}, {
                                                  recipe.arg("Favorite", "Pancakes").arg(1), changes("Recipie", "Title = 'Pancakes'")}});
        // The toggle runs once as a step before and once as the command, so Favorite goes to 1 and
        // back to 0. A step is written as the place and the caption with a bar between them.
        windowwalk::addRow("Toggle Favorite twice", {"tvRecipes/Pancakes", "Toggle Favorite", {},
                                                     {QStringLiteral("tvRecipes/Pancakes|Toggle Favorite")}, {}, {}, {
                                                         recipe.arg("Favorite", "Pancakes").arg(0)}});
        // The changed row is named by its old title, Pancakes, although it is called Crepes
        // afterwards. Soup is checked as well, to show that the tree still holds the other
        // recipes.
        windowwalk::addRow("Rename", {"tvRecipes/Pancakes", "Rename Pancakes", {}, {}, {}, {QStringLiteral("Crepes")}, {
                                         "asks:title Pancakes", titled.arg("Crepes").arg(1), titled.arg("Pancakes").arg(0),
                                         "row:tvRecipes/Crepes", "row:tvRecipes/Soup", changes("Recipie", "Title = 'Pancakes'")}});
        // No answer is given for the prompt, which counts as Cancel. The count for an empty title
        // guards against a cancelled prompt being stored as a blank name.
        windowwalk::addRow("Rename, Cancel", {"tvRecipes/Pancakes", "Rename Pancakes", {}, {}, {}, {}, {
                                                 "says:was not renamed", titled.arg("Pancakes").arg(1), titled.arg("").arg(0),
                                                 "row:tvRecipes/Pancakes"}});
        // Pie must still be in the tree, so the delete has taken out the one recipe and not
        // emptied the list.
        windowwalk::addRow("Delete, Yes", {"tvRecipes/Soup", "Delete Soup", {}, {}, {vbYes}, {}, {
                                              "says:permanently delete Soup", titled.arg("Soup").arg(0), "norow:tvRecipes/Soup",
                                              "row:tvRecipes/Pie", changes("Recipie", "Title = 'Soup'")}});
        windowwalk::addRow("Delete, No", {"tvRecipes/Soup", "Delete Soup", {}, {}, {vbNo}, {}, {
                                             "says:permanently delete Soup", titled.arg("Soup").arg(1), "row:tvRecipes/Soup"}});
        windowwalk::addRow("Display", {"tvRecipes/Pie", "Display Pie", {}, {}, {}, {}, {
                                          "stays", "opens:frmRecipieQuickView", titled.arg("Pie").arg(1)}});
        windowwalk::addRow("Edit", {"tvRecipes/Pie", "Edit Pie", {}, {}, {}, {}, {"opens:frmNewRecipies"}});
        windowwalk::addRow("Print Preview", {"tvRecipes/Pie", "Print Preview", {}, {}, {}, {}, {"stays", "opens:report::PreviewWindow"}});
        // The printout is shown first, as the settings ask by default.
        windowwalk::addRow("Print", {"tvRecipes/Pie", "Print", {}, {}, {}, {}, {"stays", "opens:report::PreviewWindow"}});
        windowwalk::addRow("Find Coupon", {"tvRecipes/Pie", "Find Coupon", {}, {}, {}, {}, {"says:No Coupons were found for Pie"}});
        // Grouped by category too, the recipes' category shows under each course.
        windowwalk::addRow("Group by Course/Category", {"tvRecipes/Pie", "Group by Course/Category", {}, {}, {}, {}, {
                                                            "row:tvRecipes/Pie", "row:tvRecipes/General"}});
        // The step before groups by category as well, which brings up the General nodes. Without
        // it their absence would prove nothing about this command.
        windowwalk::addRow("Group by Course", {"tvRecipes/Pie", "Group by Course", {},
                                               {QStringLiteral("tvRecipes/Pie|Group by Course/Category")}, {}, {}, {
                                                   "row:tvRecipes/Pie", "norow:tvRecipes/General"}});
    }
    void commands() {
        TestEnv env;
        SettingsStore::setValue(QStringLiteral("Settings"), QStringLiteral("ALLOW_EXPLODE"), QStringLiteral("False"));
        // Three recipes in three different courses, so the tree has a node for each and a command
        // on one recipe can be checked against the others.
        fixture::addRecipe({.title = QStringLiteral("Pancakes"), .ingredients = {QStringLiteral("2%%cup%%Flour")},
                            .course = QStringLiteral("Main Course")});
        fixture::addRecipe({.title = QStringLiteral("Soup"), .ingredients = {QStringLiteral("1%%cup%%Milk")},
                            .course = QStringLiteral("Appetizer")});
        fixture::addRecipe({.title = QStringLiteral("Pie"), .ingredients = {QStringLiteral("1%%cup%%Sugar")},
                            .course = QStringLiteral("Desert")});
        modGlobals::CurrentCookbook = QStringLiteral("General");
        // The state is static and outlives the window, so it is set back to its defaults before
        // the window is made. Otherwise the grouping chosen in one row could carry over into the
        // next.
        frmNewMeal::State() = frmNewMeal::WindowState{};
        // The QPointer turns null if closing the window deletes it. The delete after closeAll()
        // then does nothing, and a window that was merely hidden is freed there.
        QPointer<frmNewMeal> w = new frmNewMeal;
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        windowwalk::walkRow(w, windowwalk::fetch());
        windowwalk::closeAll();
        delete w.data();
        // The cookbook is a global, so it is emptied again for the tests that run after this one.
        modGlobals::CurrentCookbook.clear();
    }
};
PANTROVA_TEST(TestWalkMealPlanner)

// The planner's commands that ask a date or a meal's name in a dialog of their own: the new
// meal dates, the plan's save, Save Meal As, Save Course as Meal and Change/Set Date.
class TestWalkMealPlans : public QObject {
    Q_OBJECT
private slots:
    void commands_data() {
        windowwalk::addColumns();
        const QDate day = QDate::currentDate();
        // The meal node of today, as the planner names it, and with a date set.
        const QString today = day.toString(QStringLiteral("dddd, MMM d yyyy"));
        // Setting a date changes the text of the meal's node: the day's long form gets " - " and
        // the short date added. Steps that come after the change must use this text, since the old
        // one no longer finds the node.
        const QString dated = today + QStringLiteral(" - ") + vb::ShortDate(day);
        const QString node = QStringLiteral("tvMealList/") + today;
        const QString addDates = QStringLiteral("Add New Meal Dates");
        // Today's meal, with pancakes for its breakfast.
        const QStringList planned{QStringLiteral("button|") + addDates, QStringLiteral("tvMealList/Main Course:|"),
                                  QStringLiteral("tvRecipes/Pancakes|Add as a Course")};
        // Steps for the dialogs that a command opens: the window's name, a colon, then the place
        // and caption as in the other steps. This one presses OK in frmDateSelect with the day it
        // offers, which is today.
        const QStringList datesOK{QStringLiteral("frmDateSelect:button|OK")};
        // Within the name dialog the order counts: the name and the category have to be typed
        // before Save is pressed.
        const QStringList named = datesOK + QStringList{QStringLiteral("frmNewMealName:type|txtMealName=Sunday Lunch"),
                                                        QStringLiteral("frmNewMealName:type|cboMealCategory=Weekend"),
                                                        QStringLiteral("frmNewMealName:button|Save")};
        // The name is typed before Cancel too, so a meal stored by mistake would be found under
        // Sunday Lunch.
        const QStringList cancelled = datesOK + QStringList{QStringLiteral("frmNewMealName:type|txtMealName=Sunday Lunch"),
                                                            QStringLiteral("frmNewMealName:button|Cancel")};
        // Joins four columns of each matching meal with slashes, and puts a space between meals. A
        // second row named Sunday Lunch would lengthen the result, so the comparison also proves
        // that the meal is stored once.
        const QString stored = QStringLiteral("sql:SELECT group_concat(Meal || '/' || MainCourse || '/' || Category || '/' || Dates, ' ') "
                                              "FROM Meal WHERE Name = 'Sunday Lunch'=%1");
        // The date is stored in ISO form, year first, unlike the long text on the node.
        const QString breakfast = QStringLiteral("Breakfast/Pancakes/Weekend/") + day.toString(Qt::ISODate);
        const QString meals = QStringLiteral("sql:SELECT COUNT(*) FROM Meal WHERE Name = 'Sunday Lunch'=0");
        // A recipe taken into the plan counts as used; a meal saved is its row.
        const QString used = changes("Recipie", "Title = 'Pancakes'");
        const QString lunch = changes("Meal", "Name = 'Sunday Lunch'");

        // OK must add the day's node and its courses; the row for Main Course: shows that the meal
        // is not an empty node.
        windowwalk::addRow("Add New Meal Dates, OK", {"button", addDates, {}, {}, {}, {}, {
                                                         "opens:frmDateSelect", "row:" + node, "row:tvMealList/Main Course:"},
                                                     datesOK});
        windowwalk::addRow("Add New Meal Dates, Cancel", {"button", addDates, {}, {}, {}, {}, {
                                                             "opens:frmDateSelect", "norow:" + node},
                                                         {QStringLiteral("frmDateSelect:button|Cancel")}});
        // The same day is added by the step before and again by the command. "#2" stands for a
        // second row with the same text, which must not appear: one day has one node.
        windowwalk::addRow("Add New Meal Dates twice", {"button", addDates, {}, {QStringLiteral("button|") + addDates}, {}, {}, {
                                                           "row:" + node, "norow:" + node + "#2", "opens:frmDateSelect"},
                                                       datesOK});
        windowwalk::addRow("Enter new Meal", {"button", "Enter new Meal", {}, {}, {}, {}, {"says:will be added soon", "stays"}});
        // vbOK agrees to saving the whole list, then the name dialog supplies name and category.
        // The stored row joins the three sources: Breakfast and Pancakes from the plan, Weekend
        // from the dialog, and the date from the node.
        windowwalk::addRow("Save", {"button", "Save Meals", {}, planned, {vbOK}, {}, {
                                       "says:save the entire current list", "opens:frmNewMealName", stored.arg(breakfast), used, lunch},
                                   named});
        // Cancelling the name stores no meal, yet the recipe's row is still expected to change:
        // that happened when the pancakes were put into the plan, before the save.
        windowwalk::addRow("Save, Cancel the name", {"button", "Save Meals", {}, planned, {vbOK}, {}, {
                                                        "opens:frmNewMealName", meals, used}, cancelled});
        // A day is added but no recipe, so the command stops with its message, and the dialog
        // steps need no name.
        windowwalk::addRow("Save an empty plan", {"button", "Save Meals", {}, {QStringLiteral("button|") + addDates}, {}, {}, {
                                                     "says:no recipies added", meals}, datesOK});
        windowwalk::addRow("Save Meal As", {node, "Save Meal As", {}, planned, {vbYes}, {}, {
                                               "opens:frmNewMealName", "says:no guests selected", stored.arg(breakfast), used, lunch},
                                           named});
        // The same plan and dialog steps as in the row above; the answer to the question about
        // guests alone decides that nothing is stored.
        windowwalk::addRow("Save Meal As, No to no guests", {node, "Save Meal As", {}, planned, {vbNo}, {}, {
                                                                "says:no guests selected", meals, used}, named});
        windowwalk::addRow("Save Meal As, Cancel the name", {node, "Save Meal As", {}, planned, {vbYes}, {}, {
                                                                "opens:frmNewMealName", meals, used}, cancelled});
        // A course is saved without a day: the expected text ends with the slash before Dates.
        // That column has to be empty and not NULL, because a NULL part makes the joined text NULL
        // and group_concat skips it.
        windowwalk::addRow("Save Course as Meal", {"tvMealList/Breakfast", "Save Course as Meal", {}, planned, {}, {}, {
                                                      "opens:frmNewMealName", stored.arg("Breakfast/Pancakes/Weekend/"), used, lunch},
                                                  named});
        // OK keeps the day the dialog offers, so the day is the same and just the node's text
        // changes, from the plain one to the one with the short date.
        windowwalk::addRow("Change/Set Date", {node, "Change/Set Date", {}, {QStringLiteral("button|") + addDates}, {}, {}, {
                                                  "says:This is a date!", "opens:frmSetSingleMealDate", "row:tvMealList/" + dated,
                                                  "norow:" + node},
                                              datesOK + QStringList{QStringLiteral("frmSetSingleMealDate:button|OK")}});
        windowwalk::addRow("Change/Set Date, Cancel", {node, "Change/Set Date", {}, {QStringLiteral("button|") + addDates}, {}, {}, {
                                                          "opens:frmSetSingleMealDate", "row:" + node},
                                                      datesOK + QStringList{QStringLiteral("frmSetSingleMealDate:button|Cancel")}});
        // The step before sets today on the node and so gives it the dated text; the command then
        // finds it under that text. Setting today again is refused, and the node stays.
        windowwalk::addRow("Change/Set Date to a day already set", {
                                                                       "tvMealList/" + dated, "Change/Set Date", {},
                                                                       {QStringLiteral("button|") + addDates, node + "|Change/Set Date"}, {}, {}, {
                                                                           "says:has already been used", "row:tvMealList/" + dated},
                                                                       datesOK + QStringList{QStringLiteral("frmSetSingleMealDate:button|OK")}});
        // The added short date must not disturb the save: the stored row is the same as for a node
        // without it. The frmSetSingleMealDate step stands last although that dialog opens before
        // the name dialog, since a step belongs to the window it names.
        windowwalk::addRow("Change/Set Date, then Save Meal As", {
                                                                    "tvMealList/" + dated, "Save Meal As", {},
                                                                    planned + QStringList{node + "|Change/Set Date"}, {vbOK, vbYes}, {}, {
                                                                        stored.arg(breakfast), used, lunch},
                                                                    named + QStringList{QStringLiteral("frmSetSingleMealDate:button|OK")}});
    }
    void commands() {
        TestEnv env;
        SettingsStore::setValue(QStringLiteral("Settings"), QStringLiteral("ALLOW_EXPLODE"), QStringLiteral("False"));
        SettingsStore::setValue(QStringLiteral("Settings"), QStringLiteral("COMBO_COMPLETE"), QStringLiteral("False"));
        // Gives the name dialog the Weekend category that the steps choose.
        mealsWithCategories(env);
        // The recipe's own course is Main Course, while the plan puts it under Breakfast. The
        // stored meal must follow the plan, so the difference shows which of the two was used.
        fixture::addRecipe({.title = QStringLiteral("Pancakes"), .ingredients = {QStringLiteral("2%%cup%%Flour")},
                            .course = QStringLiteral("Main Course")});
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
PANTROVA_TEST(TestWalkMealPlans)
#include "tst_walk_meals.moc"
