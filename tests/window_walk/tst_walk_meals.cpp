// The meal windows' own commands, each reached as a user reaches it, on a database with meals
// and categories: what each stores is read back, and none shows an error.
#include "meals/frmMealCategories.h"
#include "tests/support/recipefixture.h"
#include "platform/data/settingsstore.h"
#include "tests/support/testenv.h"
#include "tests/support/testregistry.h"
#include "tests/support/windowwalk.h"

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
#include "tst_walk_meals.moc"
