// The recipe setup windows' own commands (styles, course mapping), each reached as a user
// reaches it, on a database with recipes filed under categories: what each stores is read back,
// and none shows an error.
#include "core/modGlobals.h"
#include "recipes/frmAllCookBooks.h"
#include "recipes/frmRecCourses.h"
#include "recipes/frmRecStyles.h"
#include "tests/support/recipefixture.h"
#include "platform/data/settingsstore.h"
#include "tests/support/testenv.h"
#include "tests/support/testregistry.h"
#include "tests/support/windowwalk.h"

#include <QMap>
#include <QTest>

using windowwalk::Command;

namespace {
void recipesInCategories(TestEnv& env) {
    env.exec(QStringLiteral("INSERT INTO RecipieCategory (Name) VALUES ('Pies'), ('Soups'), ('Cakes'), ('Unused')"));
    env.exec(QStringLiteral("INSERT INTO Course (Category, Course) VALUES ('Cakes', 'Desert')"));
    fixture::addRecipe({QStringLiteral("Apple Pie"), QStringLiteral("Pies")});
    fixture::addRecipe({QStringLiteral("Pea Soup"), QStringLiteral("Soups")});
    fixture::addRecipe({QStringLiteral("Sponge"), QStringLiteral("Cakes")});
}

QString styles(const char* name, int n) {
    return QStringLiteral("sql:SELECT COUNT(*) FROM RecipieCategory WHERE Name = '%1'=%2").arg(QLatin1String(name)).arg(n);
}
QString course(const char* category, const char* courseName) {
    return QStringLiteral("sql:SELECT group_concat(Course) FROM Course WHERE Category = '%1'=%2")
        .arg(QLatin1String(category), QLatin1String(courseName));
}
QString recipeCourse(const char* title, const char* courseName) {
    return QStringLiteral("sql:SELECT Course FROM Recipie WHERE Title = '%1'=%2").arg(QLatin1String(title), QLatin1String(courseName));
}

template <typename Window>
void walkOn(Window* w) {
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    windowwalk::walkRow(w, windowwalk::fetch());
    windowwalk::closeAll();
}
}  // namespace

class TestWalkRecipeStyles : public QObject {
    Q_OBJECT
private slots:
    void commands_data() {
        windowwalk::addColumns();
        windowwalk::addRow("Add", {"button", "Add", "txtNewCategory=Stews", {}, {}, {}, {styles("Stews", 1), "row:lvStyles/Stews"}});
        windowwalk::addRow("Add a name with a comma", {"button", "Add", "txtNewCategory=Stews, Hot", {}, {}, {},
                                                       {"says:cannot contain a comma", styles("Stews, Hot", 0)}});
        windowwalk::addRow("Close", {"button", "Close", {}, {}, {}, {}, {"closes"}});
        windowwalk::addRow("Help", {"button", "Help", {}, {}, {}, {}, {"says:Help file is not installed"}});
        windowwalk::addRow("Show Recipes", {"lvStyles/Pies", "Show Recipes", {}, {}, {}, {}, {"opens:frmRecipeList"}});
        windowwalk::addRow("Show Recipes of an unused style",
                           {"lvStyles/Unused", "Show Recipes", {}, {}, {}, {}, {"says:There are no Recipes that use the Style"}});
        windowwalk::addRow("Delete Style, Yes", {"lvStyles/Pies", "Delete Style", {}, {}, {vbYes}, {}, {
                                                    styles("Pies", 0), "norow:lvStyles/Pies",
                                                    "sql:SELECT Style FROM Recipie WHERE Title = 'Apple Pie'="}});
        windowwalk::addRow("Delete Style, No", {"lvStyles/Pies", "Delete Style", {}, {}, {vbNo}, {}, {
                                                   styles("Pies", 1), "row:lvStyles/Pies",
                                                   "sql:SELECT Style FROM Recipie WHERE Title = 'Apple Pie'=Pies"}});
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
    void commands_data() {
        windowwalk::addColumns();
        const QString toMain = QStringLiteral("lsCategories/Pies|Add to Main Courses");
        windowwalk::addRow("Add to Appetizers", {"lsCategories/Pies", "Add to Appetizers", {}, {}, {}, {}, {
                                                    "row:lsAppetizers/Pies", "norow:lsCategories/Pies", course("Pies", "")}});
        windowwalk::addRow("Add to Main Courses", {"lsCategories/Pies", "Add to Main Courses", {}, {}, {}, {}, {
                                                      "row:lsMainCourses/Pies", course("Pies", "")}});
        windowwalk::addRow("Add to Deserts", {"lsCategories/Pies", "Add to Deserts", {}, {}, {}, {}, {"row:lsDeserts/Pies"}});
        windowwalk::addRow("Add >> with nothing picked", {"button", "#cmdAddAppetizer", {}, {}, {}, {}, {
                                                             "says:You must first select an Item", "norow:lsAppetizers/Pies"}});
        windowwalk::addRow("Add >> to Appetizers", {"button", "#cmdAddAppetizer", {}, {QStringLiteral("lsCategories/Pies|")}, {}, {}, {
                                                       "row:lsAppetizers/Pies", "norow:lsCategories/Pies"}});
        windowwalk::addRow("Add >> to Main Courses", {"button", "#cmdAddMainCourse", {}, {QStringLiteral("lsCategories/Pies|")}, {}, {}, {
                                                         "row:lsMainCourses/Pies"}});
        windowwalk::addRow("Add >> to Deserts", {"button", "#cmdAddDeserts", {}, {QStringLiteral("lsCategories/Pies|")}, {}, {}, {
                                                    "row:lsDeserts/Pies"}});
        windowwalk::addRow("Reset Category", {"lsDeserts/Cakes", "Reset Category", {}, {}, {}, {}, {
                                                 "row:lsCategories/Cakes", "norow:lsDeserts/Cakes", course("Cakes", "Desert")}});
        windowwalk::addRow("Delete", {"lsDeserts/Cakes", "Delete", {}, {}, {}, {}, {"row:lsCategories/Cakes", "norow:lsDeserts/Cakes"}});
        windowwalk::addRow("Undo", {"lsMainCourses/Pies", "Undo", {}, {toMain}, {}, {}, {"row:lsCategories/Pies", "norow:lsMainCourses/Pies"}});
        windowwalk::addRow("View Recipes", {"lsCategories/Pies", "View Recipes", {}, {}, {}, {}, {"opens:frmRecipeList"}});
        windowwalk::addRow("Reset All, OK", {"button", "<<< Reset All", {}, {}, {vbOK}, {}, {
                                                "row:lsCategories/Cakes", "norow:lsDeserts/Cakes", course("Cakes", "Desert")}});
        windowwalk::addRow("Apply", {"button", "Apply", {}, {toMain}, {}, {}, {
                                        course("Pies", "Main Course"), recipeCourse("Apple Pie", "Main Course"),
                                        course("Cakes", "Desert"), "closes"}});
        windowwalk::addRow("Apply after Reset All", {"button", "Apply", {}, {QStringLiteral("button|<<< Reset All")}, {}, {}, {
                                                        course("Cakes", ""), "closes"}});
        windowwalk::addRow("Close with changes, Yes", {"button", "Close", {}, {toMain}, {vbYes}, {}, {
                                                          "says:save the changes", course("Pies", "Main Course"), "closes"}});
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
        const QString books = QStringLiteral("sql:SELECT COUNT(*) FROM CookBook WHERE Name = '%1' AND Specialty = '%2'=%3");
        windowwalk::addRow("Add", {"button", "Add", "txtCkBkName=Grill;cboSpecialty=None", {}, {}, {}, {
                                      books.arg("Grill", "None").arg(1), "closes"}});
        windowwalk::addRow("Add with a specialty", {"button", "Add", "txtCkBkName=Grill;cboSpecialty=Barbecue", {}, {}, {}, {
                                                       books.arg("Grill", "Barbecue").arg(1), "closes"}});
        windowwalk::addRow("Add a cookbook that exists", {"button", "Add", "txtCkBkName=Family;cboSpecialty=None", {}, {}, {}, {
                                                             "says:already been entered", "stays",
                                                             QStringLiteral("sql:SELECT COUNT(*) FROM CookBook WHERE Name = 'Family'=1")}});
        windowwalk::addRow("Open Cookbook with none ticked", {"button", "Open Cookbook", {}, {}, {}, {}, {
                                                                 "says:Please check the Cookbook", "stays"}});
        windowwalk::addRow("Open Cookbook", {"button", "Open Cookbook", {}, {QStringLiteral("lvAllCookbooks/Family|key:Space")}, {}, {}, {
                                                "closes"}});
        windowwalk::addRow("Double click", {"lvAllCookbooks/Family", "double click", {}, {}, {}, {}, {"closes"}});
        windowwalk::addRow("Cancel", {"button", "Cancel", {}, {}, {}, {}, {"closes"}});
    }
    void commands() {
        TestEnv env;
        SettingsStore::setValue(QStringLiteral("Settings"), QStringLiteral("ALLOW_EXPLODE"), QStringLiteral("False"));
        recipesInCategories(env);
        env.exec(QStringLiteral("INSERT INTO CookBook (Name, Specialty) VALUES ('General', 'None'), ('Family', 'None')"));
        modGlobals::CurrentCookbook = QStringLiteral("General");
        walkOn(new frmAllCookBooks);
        // The cookbook the main window goes on with.
        const QString tag = QString::fromLatin1(QTest::currentDataTag());
        const QMap<QString, QString> opened{{QStringLiteral("Add"), QStringLiteral("Grill")},
                                            {QStringLiteral("Open Cookbook"), QStringLiteral("Family")},
                                            {QStringLiteral("Double click"), QStringLiteral("Family")}};
        if (opened.contains(tag)) QCOMPARE(modGlobals::CurrentCookbook, opened.value(tag));
        modGlobals::CurrentCookbook.clear();
    }
};
PANTROVA_TEST(TestWalkCookbookList)
#include "tst_walk_recipes.moc"
