// The recipe setup windows' own commands (styles, course mapping), each reached as a user
// reaches it, on a database with recipes filed under categories: what each stores is read back,
// and none shows an error.
#include "core/modGlobals.h"
#include "recipes/frmAllCookBooks.h"
#include "recipes/frmNewRecipies.h"
#include "recipes/RecipeEntry.h"
#include "recipes/frmRecCourses.h"
#include "recipes/frmRecStyles.h"
#include "tests/support/recipefixture.h"
#include "platform/data/settingsstore.h"
#include "tests/support/testenv.h"
#include "tests/support/testregistry.h"
#include "tests/support/windowwalk.h"

#include <QMap>
#include <QPointer>
#include <QTest>

using windowwalk::Command;

namespace {
// Plays command tables on the recipe windows, with one TestEnv and one window per row. The style,
// course and cookbook classes fill their tables with recipesInCategories() and hand a new window
// to walkOn(); the two entry classes share walkEntry(), which opens the entry form on a new or a
// stored recipe. The small string helpers build the queries that read results back.
// modGlobals::CurrentCookbook is a global that outlives a single walk, so the tests that set it
// clear it again afterwards.
void recipesInCategories(TestEnv& env) {
    // Each of the first three names gets one recipe below; Unused gets none, which the Show
    // Recipes row for an unused style needs.
    env.exec(QStringLiteral("INSERT INTO RecipieCategory (Name) VALUES ('Pies'), ('Soups'), ('Cakes'), ('Unused')"));
    // Only Cakes starts with a course, so it opens in lsDeserts, while Pies opens in lsCategories.
    // The mapping rows start from those two places.
    env.exec(QStringLiteral("INSERT INTO Course (Category, Course) VALUES ('Cakes', 'Desert')"));
    fixture::addRecipe({QStringLiteral("Apple Pie"), QStringLiteral("Pies")});
    fixture::addRecipe({QStringLiteral("Pea Soup"), QStringLiteral("Soups")});
    fixture::addRecipe({QStringLiteral("Sponge"), QStringLiteral("Cakes")});
}

// The text after the last equals sign is the expected result: styles("Pies", 0) asks for the count
// of Pies and expects 0.
QString styles(const char* name, int n) {
    return QStringLiteral("sql:SELECT COUNT(*) FROM RecipieCategory WHERE Name = '%1'=%2").arg(QLatin1String(name)).arg(n);
}
// group_concat gives one row even when nothing matches, so an empty courseName expects that the
// category has no stored course. Two rows for one category would show up as a joined list.
QString course(const char* category, const char* courseName) {
    return QStringLiteral("sql:SELECT group_concat(Course) FROM Course WHERE Category = '%1'=%2")
        .arg(QLatin1String(category), QLatin1String(courseName));
}
QString recipeCourse(const char* title, const char* courseName) {
    return QStringLiteral("sql:SELECT Course FROM Recipie WHERE Title = '%1'=%2").arg(QLatin1String(title), QLatin1String(courseName));
}

// Takes a newly built window, which deletes itself when closed; callers must not keep the pointer.
// A failed QVERIFY leaves only this function, so the caller's next lines still run.
template <typename Window>
void walkOn(Window* w) {
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    windowwalk::walkRow(w, windowwalk::fetch());
    windowwalk::closeAll();
}
}  // namespace

// Covers adding, deleting and listing styles. A style lives in two places, the RecipieCategory
// table and the Style text of a recipe, so the delete rows read both.
class TestWalkRecipeStyles : public QObject {
    Q_OBJECT
private slots:
    void commands_data() {
        windowwalk::addColumns();
        windowwalk::addRow("Add", {"button", "Add", "txtNewCategory=Stews", {}, {}, {}, {styles("Stews", 1), "row:lvStyles/Stews", "changes:RecipieCategory/Name = 'Stews'"}});
        // Recipes keep several styles in one text joined by commas, as in Pies, Soups, so a comma
        // inside a name would make one style look like two. Nothing may be stored.
        windowwalk::addRow("Add a name with a comma", {"button", "Add", "txtNewCategory=Stews, Hot", {}, {}, {},
                                                       {"says:cannot contain a comma", styles("Stews, Hot", 0)}});
        windowwalk::addRow("Close", {"button", "Close", {}, {}, {}, {}, {"closes"}});
        windowwalk::addRow("Help", {"button", "Help", {}, {}, {}, {}, {"says:Help file is not installed"}});
        windowwalk::addRow("Show Recipes", {"lvStyles/Pies", "Show Recipes", {}, {}, {}, {}, {"opens:frmRecipeList"}});
        windowwalk::addRow("Show Recipes of an unused style",
                           {"lvStyles/Unused", "Show Recipes", {}, {}, {}, {}, {"says:There are no Recipes that use the Style"}});
        windowwalk::addRow("Delete Style, Yes", {"lvStyles/Pies", "Delete Style", {}, {}, {vbYes}, {}, {
                                                    styles("Pies", 0), "norow:lvStyles/Pies",
                                                    "sql:SELECT Style FROM Recipie WHERE Title = 'Apple Pie'=", "changes:RecipieCategory/Name = 'Pies'", "changes:Recipie/Title = 'Apple Pie'"}});
        windowwalk::addRow("Delete Style, No", {"lvStyles/Pies", "Delete Style", {}, {}, {vbNo}, {}, {
                                                   styles("Pies", 1), "row:lvStyles/Pies",
                                                   "sql:SELECT Style FROM Recipie WHERE Title = 'Apple Pie'=Pies", "says:remove Pies from any recipe"}});
    }
    void commands() {
        TestEnv env;
        SettingsStore::setValue(QStringLiteral("Settings"), QStringLiteral("ALLOW_EXPLODE"), QStringLiteral("False"));
        recipesInCategories(env);
        walkOn(new frmRecStyles);
    }
};
PANTROVA_TEST(TestWalkRecipeStyles)

class TestWalkCourseMapping : public QObject {
    Q_OBJECT
private slots:
    // Moves between the lists are only a draft: the Course table is written by Apply, or by Close
    // answered with Yes. Rows that stop before that and read the table expect the stored course
    // unchanged.
    void commands_data() {
        windowwalk::addColumns();
        // A step in the form place|command, run before the command under test: it moves Pies and
        // leaves the window with an unsaved change.
        const QString toMain = QStringLiteral("lsCategories/Pies|Add to Main Courses");
        windowwalk::addRow("Add to Appetizers", {"lsCategories/Pies", "Add to Appetizers", {}, {}, {}, {}, {
                                                    "row:lsAppetizers/Pies", "norow:lsCategories/Pies", course("Pies", "")}});
        windowwalk::addRow("Add to Main Courses", {"lsCategories/Pies", "Add to Main Courses", {}, {}, {}, {}, {
                                                      "row:lsMainCourses/Pies", course("Pies", "")}});
        windowwalk::addRow("Add to Deserts", {"lsCategories/Pies", "Add to Deserts", {}, {}, {}, {}, {"row:lsDeserts/Pies"}});
        // The # form names the button's object instead of its caption. With nothing picked, the
        // click must give a message and move nothing.
        windowwalk::addRow("Add >> with nothing picked", {"button", "#cmdAddAppetizer", {}, {}, {}, {}, {
                                                             "says:You must first select an Item", "norow:lsAppetizers/Pies"}});
        windowwalk::addRow("Add >> to Appetizers", {"button", "#cmdAddAppetizer", {}, {QStringLiteral("lsCategories/Pies|")}, {}, {}, {
                                                       "row:lsAppetizers/Pies", "norow:lsCategories/Pies"}});
        windowwalk::addRow("Add >> to Main Courses", {"button", "#cmdAddMainCourse", {}, {QStringLiteral("lsCategories/Pies|")}, {}, {}, {
                                                         "row:lsMainCourses/Pies"}});
        windowwalk::addRow("Add >> to Deserts", {"button", "#cmdAddDeserts", {}, {QStringLiteral("lsCategories/Pies|")}, {}, {}, {
                                                    "row:lsDeserts/Pies"}});
        // Cakes goes back to the unmapped list while the Course table still says Desert, because
        // nothing has been applied.
        windowwalk::addRow("Reset Category", {"lsDeserts/Cakes", "Reset Category", {}, {}, {}, {}, {
                                                 "row:lsCategories/Cakes", "norow:lsDeserts/Cakes", course("Cakes", "Desert")}});
        windowwalk::addRow("Delete", {"lsDeserts/Cakes", "Delete", {}, {}, {}, {}, {"row:lsCategories/Cakes", "norow:lsDeserts/Cakes"}});
        windowwalk::addRow("Undo", {"lsMainCourses/Pies", "Undo", {}, {toMain}, {}, {}, {"row:lsCategories/Pies", "norow:lsMainCourses/Pies"}});
        windowwalk::addRow("View Recipes", {"lsCategories/Pies", "View Recipes", {}, {}, {}, {}, {"opens:frmRecipeList"}});
        // vbOK answers the question; even then the reset stays on screen and Desert remains stored
        // until Apply.
        windowwalk::addRow("Reset All, OK", {"button", "<<< Reset All", {}, {}, {vbOK}, {}, {
                                                "row:lsCategories/Cakes", "norow:lsDeserts/Cakes", course("Cakes", "Desert")}});
        // Apply writes the mapping for Pies and also puts the course on Apple Pie. Cakes was not
        // moved and keeps Desert. The stored text is Main Course, not the name of the list.
        windowwalk::addRow("Apply", {"button", "Apply", {}, {toMain}, {}, {}, {
                                        course("Pies", "Main Course"), recipeCourse("Apple Pie", "Main Course"),
                                        course("Cakes", "Desert"), "closes", "changes:Course/Category = 'Pies'", "changes:Recipie/Title = 'Apple Pie'"}});
        // Applying an emptied mapping removes the course of Cakes. Only the Course table is named
        // as changed here, no recipe.
        windowwalk::addRow("Apply after Reset All", {"button", "Apply", {}, {QStringLiteral("button|<<< Reset All")}, {}, {}, {
                                                        course("Cakes", ""), "closes", "changes:Course/Category = 'Cakes'"}});
        windowwalk::addRow("Close with changes, Yes", {"button", "Close", {}, {toMain}, {vbYes}, {}, {
                                                          "says:save the changes", course("Pies", "Main Course"), "closes", "changes:Course/Category = 'Pies'", "changes:Recipie/Title = 'Apple Pie'"}});
        // No drops the move and closes; Cancel, in the next row, stores nothing either but keeps
        // the window open.
        windowwalk::addRow("Close with changes, No", {"button", "Close", {}, {toMain}, {vbNo}, {}, {
                                                         "says:save the changes", course("Pies", ""), "closes"}});
        windowwalk::addRow("Close with changes, Cancel", {"button", "Close", {}, {toMain}, {vbCancel}, {}, {
                                                             "says:save the changes", course("Pies", ""), "stays"}});
        windowwalk::addRow("Help", {"button", "Help", {}, {}, {}, {}, {"says:Help file is not installed"}});
    }
    void commands() {
        TestEnv env;
        SettingsStore::setValue(QStringLiteral("Settings"), QStringLiteral("ALLOW_EXPLODE"), QStringLiteral("False"));
        recipesInCategories(env);
        walkOn(new frmRecCourses);
    }
};
PANTROVA_TEST(TestWalkCourseMapping)
class TestWalkCookbookList : public QObject {
    Q_OBJECT
private slots:
    void commands_data() {
        windowwalk::addColumns();
        // The first arg() call fills %1 and %2 together, and the second fills %3 with the expected
        // count: books.arg("Grill", "None").arg(1) expects one such cookbook.
        const QString books = QStringLiteral("sql:SELECT COUNT(*) FROM CookBook WHERE Name = '%1' AND Specialty = '%2'=%3");
        windowwalk::addRow("Add", {"button", "Add", "txtCkBkName=Grill;cboSpecialty=None", {}, {}, {}, {
                                      books.arg("Grill", "None").arg(1), "closes", "changes:CookBook/Name = 'Grill'"}});
        windowwalk::addRow("Add with a specialty", {"button", "Add", "txtCkBkName=Grill;cboSpecialty=Barbecue", {}, {}, {}, {
                                                       books.arg("Grill", "Barbecue").arg(1), "closes", "changes:CookBook/Name = 'Grill'"}});
        // Family is already stored, so the count by name alone must stay at 1, whatever the
        // specialty.
        windowwalk::addRow("Add a cookbook that exists", {"button", "Add", "txtCkBkName=Family;cboSpecialty=None", {}, {}, {}, {
                                                             "says:already been entered", "stays",
                                                             QStringLiteral("sql:SELECT COUNT(*) FROM CookBook WHERE Name = 'Family'=1")}});
        windowwalk::addRow("Open Cookbook with none ticked", {"button", "Open Cookbook", {}, {}, {}, {}, {
                                                                 "says:Please check the Cookbook", "stays"}});
        // Opening goes by the check mark, so the step picks Family and ticks it with the space
        // bar.
        windowwalk::addRow("Open Cookbook", {"button", "Open Cookbook", {}, {QStringLiteral("lvAllCookbooks/Family|key:Space")}, {}, {}, {
                                                "closes"}});
        windowwalk::addRow("Double click", {"lvAllCookbooks/Family", "double click", {}, {}, {}, {}, {"closes"}});
        windowwalk::addRow("Cancel", {"button", "Cancel", {}, {}, {}, {}, {"closes"}});
    }
    void commands() {
        TestEnv env;
        SettingsStore::setValue(QStringLiteral("Settings"), QStringLiteral("ALLOW_EXPLODE"), QStringLiteral("False"));
        recipesInCategories(env);
        // General is the cookbook in use and Family is another one, so opening Family shows as a
        // change of CurrentCookbook.
        env.exec(QStringLiteral("INSERT INTO CookBook (Name, Specialty) VALUES ('General', 'None'), ('Family', 'None')"));
        modGlobals::CurrentCookbook = QStringLiteral("General");
        walkOn(new frmAllCookBooks);
        // The cookbook the main window goes on with.
        const QString tag = QString::fromLatin1(QTest::currentDataTag());
        // Keyed by the row's tag: after Add the new Grill is current, after the other two Family
        // is. A renamed row would drop out of this check without a failure, because tags not found
        // here are not compared.
        const QMap<QString, QString> opened{{QStringLiteral("Add"), QStringLiteral("Grill")},
                                            {QStringLiteral("Open Cookbook"), QStringLiteral("Family")},
                                            {QStringLiteral("Double click"), QStringLiteral("Family")}};
        if (opened.contains(tag)) QCOMPARE(modGlobals::CurrentCookbook, opened.value(tag));
        modGlobals::CurrentCookbook.clear();
    }
};
PANTROVA_TEST(TestWalkCookbookList)

namespace {
// The recipe entry window's lists (measures, items, styles) and a stored recipe.
void entryLists(TestEnv& env) {
    env.exec(QStringLiteral("INSERT INTO RecipieCategory (Name) VALUES ('Pies'), ('Soups')"));
    for (const char* unit : {"cup", "tsp"})
        env.exec(QStringLiteral("INSERT INTO Abbreviation (Abbreviation, Description) VALUES ('%1', '%1')").arg(QLatin1String(unit)));
    for (const char* item : {"flour", "sugar"})
        env.exec(QStringLiteral("INSERT INTO Nutrition (Item) VALUES ('%1')").arg(QLatin1String(item)));
    env.exec(QStringLiteral("INSERT INTO Conversion (RowDescription, ColumnDescription, ConversionConstant) VALUES ('cup', 'tsp', 48)"));
    // An ingredient is one text of quantity, unit and item split by %%: 1, cup, sugar. Servings
    // holds the whole text 8 Servings, not just the number.
    fixture::addRecipe({.title = QStringLiteral("Apple Pie"), .style = QStringLiteral("Pies"),
                        .ingredients = {QStringLiteral("1%%cup%%sugar%%")}, .course = QStringLiteral("Desert"),
                        .servings = QStringLiteral("8 Servings")});
}

// All three markers are filled in one pass, so percent signs inside the expression, such as
// 2%%cup%%flour, are not taken for markers. The expression can be a plain column or a test that
// gives 1.
QString recipeField(const QString& title, const QString& expression, const QString& value) {
    return QStringLiteral("sql:SELECT %1 FROM Recipie WHERE Title = '%2'=%3").arg(expression, title, value);
}
// entryLists() stores one recipe: an expected 2 means that the new one was saved, 1 that it was
// not.
const QString recipeCount = QStringLiteral("sql:SELECT COUNT(*) FROM Recipie=%1");
// The new recipe's row, the one the entry stores.
const QString kScones = QStringLiteral("changes:Recipie/Title = 'Scones'");
// To the ingredient page, and an ingredient typed in (not yet added).
const QStringList flourTyped{QStringLiteral("button|Next >>"), QStringLiteral("type|cboItem=flour"), QStringLiteral("type|cboUnit=cup"),
                             QStringLiteral("type|cboQuantity=2")};
// Must stay below flourTyped: constants at this level are set up in the order they are written.
const QStringList flourAdded = flourTyped + QStringList{QStringLiteral("button|#cmdAddIngred")};
// instr gives the position of the text, or 0 if it is not there, so the comparison reads back as 1
// for a stored ingredient. Text after flour does not matter.
const QString hasFlour = QStringLiteral("instr(Ingredient1, '2%%cup%%flour') > 0");

// Opens the entry window for a request and plays the current row on it. An empty request means a
// new recipe; RecipeEntry::EditRequest() builds the one for a stored recipe. The settings, the
// current cookbook and the lists are all set before Open(), so the window can find them from the
// start.
void walkEntry(const QString& request) {
    TestEnv env;
    SettingsStore::setValue(QStringLiteral("Settings"), QStringLiteral("ALLOW_EXPLODE"), QStringLiteral("False"));
    SettingsStore::setValue(QStringLiteral("Settings"), QStringLiteral("COMBO_COMPLETE"), QStringLiteral("False"));
    modGlobals::CurrentCookbook = QStringLiteral("General");
    entryLists(env);
    // QPointer turns null when the window is deleted, whether the row closes it or closeAll()
    // does.
    QPointer<frmNewRecipies> w = frmNewRecipies::Open(request);
    QVERIFY(w);
    QVERIFY(QTest::qWaitForWindowExposed(w));
    windowwalk::walkRow(w, windowwalk::fetch());
    windowwalk::closeAll();
    modGlobals::CurrentCookbook.clear();
    // The deletion may wait for the event loop, so this keeps processing events until the pointer
    // is null. The window is then gone before env is destroyed at the end of the function.
    QTRY_VERIFY(!w);
}
}  // namespace

// The recipe entry window on a new recipe: its buttons, its ingredient popup and its
// directions toolbar.
class TestWalkRecipeEntry : public QObject {
    Q_OBJECT
private slots:
    // Adding a new recipe asks whether it was entered correctly, so rows that get that far give an
    // answer: Yes stores it and empties the form for the next one, No goes back to the filled
    // form.
    void commands_data() {
        windowwalk::addColumns();
        const QString named = QStringLiteral("txtName=Scones;cboServes=4");
        // flourAdded has already gone from the first page to the ingredients, so this Next reaches
        // the directions.
        const QStringList directions = flourAdded + QStringList{QStringLiteral("button|Next >>"),
                                                                QStringLiteral("type|txtDirections=Mix and bake.")};
        // The typed 4 is stored as 4 Servings; trim() ignores blanks around it. The count goes
        // from 1 to 2 and txtName is empty again.
        windowwalk::addRow("Add, Yes", {"button", "#cmdAdd", named, flourAdded, {vbYes}, {}, {
                                           "says:entered Scones correctly", recipeField("Scones", "trim(Servings)", "4 Servings"),
                                           recipeField("Scones", hasFlour, "1"), recipeCount.arg(2), "text:txtName=", "stays", kScones}});
        windowwalk::addRow("Add, No", {"button", "#cmdAdd", named, flourAdded, {vbNo}, {}, {
                                          "says:entered Scones correctly", recipeCount.arg(1), "text:txtName=Scones",
                                          "row:lvIngredients/flour"}});
        // Here and in the next row one required field is left out. The message comes instead of
        // the question, so no answer is listed and the count stays 1.
        windowwalk::addRow("Add with no name", {"button", "#cmdAdd", "cboServes=4", flourAdded, {}, {}, {
                                                   "says:Please enter the Name of the Recipe", recipeCount.arg(1)}});
        windowwalk::addRow("Add with no servings", {"button", "#cmdAdd", "txtName=Scones", flourAdded, {}, {}, {
                                                       "says:the number of people the recipe serves", recipeCount.arg(1)}});
        windowwalk::addRow("Add Style", {"button", "#cmdAddStyle", "cboStyle=Breads", {}, {}, {}, {
                                            "sql:SELECT COUNT(*) FROM RecipieCategory WHERE Name = 'Breads'=1", "changes:RecipieCategory/Name = 'Breads'"}});
        windowwalk::addRow("Add Style that exists", {"button", "#cmdAddStyle", "cboStyle=Pies", {}, {}, {}, {
                                                        "says:Pies already exists",
                                                        "sql:SELECT COUNT(*) FROM RecipieCategory WHERE Name = 'Pies'=1"}});
        windowwalk::addRow("Append Style", {"button", "#cmdAppendStyle", "cboStyle=Pies", {}, {}, {}, {"text:txtStyles=Pies"}});
        // The styles are stored in the order they were appended, joined as Pies, Soups. No
        // ingredient is added, so a recipe without one can be saved.
        windowwalk::addRow("Append two Styles, then Add", {"button", "#cmdAdd", named,
                                                           {QStringLiteral("type|cboStyle=Pies"), QStringLiteral("button|#cmdAppendStyle"),
                                                            QStringLiteral("type|cboStyle=Soups"), QStringLiteral("button|#cmdAppendStyle")},
                                                           {vbYes}, {}, {recipeField("Scones", "Style", "Pies, Soups"), kScones}});
        // Pairs the button's name with the text stored in Course; they differ for MainCourse,
        // stored as Main Course. The first pair is spelled out because the compiler takes the type
        // of the whole list from it.
        for (const auto& [option, course] : {std::pair{"Appetizer", "Appetizer"}, {"MainCourse", "Main Course"}, {"Desert", "Desert"}})
            windowwalk::addRow(qPrintable(QStringLiteral("%1, then Add").arg(QLatin1String(option))),
                               {"button", "#cmdAdd", named, {QStringLiteral("button|") + QLatin1String(option)}, {vbYes}, {}, {
                                   recipeField("Scones", "Course", course), kScones}});
        // Clear unticks the course with the rest: the next recipe has none.
        windowwalk::addRow("Appetizer, then Clear, then Add", {"button", "#cmdAdd", {},
                                                               {QStringLiteral("button|Appetizer"), QStringLiteral("button|Clear"),
                                                                QStringLiteral("type|txtName=Scones"), QStringLiteral("type|cboServes=4")},
                                                               {vbYes}, {}, {recipeField("Scones", "coalesce(Course, '')", ""), kScones}});
        windowwalk::addRow("Photo", {"button", "#cmdAddPhoto", {}, {}, {}, {}, {"opens:frmRecipeImages", "stays"}});
        windowwalk::addRow("Next", {"button", "Next >>", {}, {}, {}, {}, {"stays", "control:cboItem=shown", "control:txtName=hidden"}});
        windowwalk::addRow("Previous", {"button", "<< Previous", {}, {QStringLiteral("button|Next >>")}, {}, {}, {
                                           "text:txtName=", "control:txtName=shown", "control:cboItem=hidden"}});
        windowwalk::addRow("Clear", {"button", "Clear", named, flourAdded, {}, {}, {"text:txtName=", recipeCount.arg(1)}});
        // The list is emptied too: the next recipe has no ingredient of the cleared one.
        windowwalk::addRow("Clear, then Add", {"button", "#cmdAdd", {},
                                               flourAdded + QStringList{QStringLiteral("button|Clear"), QStringLiteral("type|txtName=Scones"),
                                                                        QStringLiteral("type|cboServes=4")},
                                               {vbYes}, {}, {recipeField("Scones", "coalesce(Ingredient1, '')", ""), kScones}});
        windowwalk::addRow("Cancel", {"button", "Cancel", named, flourAdded, {}, {}, {"closes", recipeCount.arg(1)}});
        windowwalk::addRow("Help", {"button", "Help", {}, {}, {}, {}, {"says:Help file is not installed"}});
        windowwalk::addRow("Add ingredient", {"button", "#cmdAddIngred", {}, flourTyped, {}, {}, {
                                                 "row:lvIngredients/flour", "text:cboItem="}});
        windowwalk::addRow("Add ingredient with nothing typed", {"button", "#cmdAddIngred", {}, {QStringLiteral("button|Next >>")}, {}, {}, {
                                                                    "says:You must enter Items, Unit and Quantity",
                                                                    "norow:lvIngredients/flour"}});
        windowwalk::addRow("Convert", {"button", "Convert", {}, flourTyped, {}, {}, {"opens:frmConvertMeasures"}});
        // zz is in neither the abbreviations nor the conversions of entryLists(), so the window
        // asks what to do, and Cancel leaves it open.
        windowwalk::addRow("Convert an unknown measure, Cancel", {"button", "Convert", {},
                                                                  {QStringLiteral("button|Next >>"), QStringLiteral("type|cboUnit=zz")},
                                                                  {vbCancel}, {}, {"says:is listed as neither", "stays"}});
        windowwalk::addRow("Delete Ingredient", {"lvIngredients/flour", "Delete Ingredient", {}, flourAdded, {}, {}, {
                                                    "norow:lvIngredients/flour"}});
        windowwalk::addRow("Edit Ingredient", {"lvIngredients/flour", "Edit Ingredient", {}, flourAdded, {}, {}, {
                                                  "text:cboItem=flour", "text:cboUnit=cup", "row:lvIngredients/flour"}});
        // Adding after an edit replaces the row: quantity 3 stands in Ingredient1 and Ingredient2
        // is empty. If it were appended, the old 2 cups would still be first.
        windowwalk::addRow("Edit Ingredient, then Add", {"button", "#cmdAdd", named,
                                                         flourAdded + QStringList{QStringLiteral("lvIngredients/flour|Edit Ingredient"),
                                                                                  QStringLiteral("type|cboQuantity=3"),
                                                                                  QStringLiteral("button|#cmdAddIngred")},
                                                         {vbYes}, {}, {
                                                             recipeField("Scones", "instr(Ingredient1, '3%%cup%%flour') > 0", "1"),
                                                             recipeField("Scones", "coalesce(Ingredient2, '')", ""), kScones}});
        // The entry has no action of its own.
        windowwalk::addRow("Coupon Check", {"lvIngredients/flour", "Coupon Check", {}, flourAdded, {}, {}, {
                                               "row:lvIngredients/flour", "stays", "none:the entry has no action of its own"}});
        windowwalk::addRow("Directions, then Add", {"button", "#cmdAdd", named, directions, {vbYes}, {}, {
                                                       recipeField("Scones", "Instructions", "Mix and bake."), kScones}});
        windowwalk::addRow("Delete directions, Yes", {"button", "Delete", {}, directions, {vbYes}, {}, {
                                                         "says:clear the directions", "stays"}});
        // Answers are used in the order of the questions: No keeps the directions, then Yes
        // confirms the recipe.
        windowwalk::addRow("Delete directions, No, then Add", {"button", "#cmdAdd", named,
                                                               directions + QStringList{QStringLiteral("button|Delete")},
                                                               {vbNo, vbYes}, {}, {
                                                                   "says:clear the directions",
                                                                   recipeField("Scones", "Instructions", "Mix and bake."), kScones}});
        // Close on the directions toolbar closes the entry window, and the ingredient and
        // directions typed so far are not stored.
        windowwalk::addRow("Directions Close", {"button", "Close", {}, directions, {}, {}, {"closes", recipeCount.arg(1)}});
    }
    void commands() { walkEntry(QString()); }
};
PANTROVA_TEST(TestWalkRecipeEntry)

// The same window on a stored recipe: Add saves into it and closes.
class TestWalkRecipeEdit : public QObject {
    Q_OBJECT
private slots:
    // A stored recipe is saved without the question, so no row lists an answer, and each Add
    // closes the window.
    void commands_data() {
        windowwalk::addColumns();
        // 6 becomes 6 Servings in the same record; the count of 1 shows that no second recipe was
        // made.
        windowwalk::addRow("Add after a change", {"button", "#cmdAdd", "cboServes=6", {}, {}, {}, {
                                                     recipeField("Apple Pie", "trim(Servings)", "6 Servings"), recipeCount.arg(1), "closes", "changes:Recipie/Title = 'Apple Pie'"}});
        // The new ingredient goes behind the stored one: sugar keeps Ingredient1 and flour gets
        // Ingredient2.
        windowwalk::addRow("Add an ingredient, then Add", {"button", "#cmdAdd", {}, flourAdded, {}, {}, {
                                                              recipeField("Apple Pie", "instr(Ingredient1, '1%%cup%%sugar') > 0", "1"),
                                                              recipeField("Apple Pie", "instr(Ingredient2, '2%%cup%%flour') > 0", "1"),
                                                              "closes", "changes:Recipie/Title = 'Apple Pie'"}});
        // Sugar is the only ingredient, so deleting it leaves Ingredient1 empty. coalesce() makes
        // null and empty text read the same.
        windowwalk::addRow("Delete Ingredient, then Add", {"button", "#cmdAdd", {},
                                                          {QStringLiteral("button|Next >>"), QStringLiteral("lvIngredients/sugar|Delete Ingredient")},
                                                          {}, {}, {recipeField("Apple Pie", "coalesce(Ingredient1, '')", ""), "closes", "changes:Recipie/Title = 'Apple Pie'"}});
        windowwalk::addRow("Cancel after a change", {"button", "Cancel", "cboServes=6", {}, {}, {}, {
                                                        recipeField("Apple Pie", "Servings", "8 Servings"), "closes"}});
    }
    void commands() { walkEntry(RecipeEntry::EditRequest(QStringLiteral("Apple Pie"))); }
};
PANTROVA_TEST(TestWalkRecipeEdit)
#include "tst_walk_recipes.moc"
