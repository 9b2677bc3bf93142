#include "meals/frmMealCategories.h"
#include "meals/frmMeals.h"
#include "core/modConnection.h"
#include "platform/views/keyedlist.h"
#include "platform/views/keyedtree.h"
#include "platform/base/vb.h"
#include "tests/support/testenv.h"
#include "tests/support/testpaths.h"
#include "tests/support/testregistry.h"

#include <QAction>
#include <QApplication>
#include <QCalendarWidget>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTextCharFormat>

namespace {

ado::Connection& db() { return modConnection::cnDatabase(); }

struct MealRow {
    QString name, dates, meal, category;
    int favorite = 0;
    QString appetizer, mainCourse, side1, side2, side3, desert;
};
qint64 add(const MealRow& m) {
    db().Execute(ado::Write::Import, QStringLiteral("INSERT INTO Meal (Name, Dates, Meal, Category, Favorite, Appetizer, MainCourse, "
                                "SideDishOne, SideDishTwo, SideDishThree, Desert) VALUES (?,?,?,?,?,?,?,?,?,?,?)"),
                 {m.name, m.dates, m.meal, m.category, m.favorite, m.appetizer, m.mainCourse, m.side1, m.side2,
                  m.side3, m.desert});
    return db().LastInsertId();
}

QString iso(int days) { return vb::IsoDate(QDate::currentDate().addDays(days)); }
QString longDay(int days) { return QDate::currentDate().addDays(days).toString("dddd, MMM d yyyy"); }

QStringList dump(KeyedTree* tree) {
    QStringList out;
    std::function<void(TreeNode*, int)> walk = [&](TreeNode* n, int depth) {
        for (; n; n = n->Next()) {
            const QColor c = n->ForeColor();
            out << QString(depth, QLatin1Char('.')) + n->Key() + "|" + n->Text() + "|" + n->Tag() + "|" + n->ImageKey() +
                       (c == QColor(100, 100, 100) ? "|grey" : "") + (n->Bold() ? "|bold" : "");
            walk(n->Child(), depth + 1);
        }
    };
    if (tree->topLevelItemCount() > 0) walk(KeyedTree::NodeOf(tree->topLevelItem(0)), 0);
    return out;
}

void shot(QWidget* w, const QString& name) {
    QDir().mkpath(testsupport::keptFolder() + "/pantrova-meals");
    w->grab().save(testsupport::keptFolder() + "/pantrova-meals/" + name + ".png");
}

}  // namespace

class TestMealsBrowser : public QObject {
    Q_OBJECT
private slots:
    void nodesOfEveryMeal() {
        TestEnv env;
        const qint64 past = add({"Past", iso(-1), "Dinner", "Family", 1, "Soup", "Roast", "Peas", "", " ", "Pie"});
        const qint64 fav = add({"Soon", iso(2), "Lunch", "Family", 1, "", "Stew", "", "", "", ""});
        const qint64 twin = add({"Twin", iso(2), "Dinner", "Family", 0, "", "", "", "", "", ""});
        const qint64 any = add({"Quick", iso(3), "Any", "Weekend", 0, "Toast", "Eggs", "Bacon", "", "", "Fruit"});
        const qint64 undated = add({"Picnic", "", "Lunch", "Weekend", 1, "Salad", "", "", "", "", "Cake"});
        const qint64 odd = add({"Someday", "soon", "Dinner", "Family", 0, "", "", "", "", "", ""});
        QPointer<frmMeals> w = new frmMeals;
        w->show();
        const QString P = QString::number(past), F = QString::number(fav), T = QString::number(twin),
                      A = QString::number(any), U = QString::number(undated), O = QString::number(odd);
        QCOMPARE(dump(w->tvMeals),
                 (QStringList{"NotDated|Not Dated|Meal|GenericMeal|bold",
                              "." + U + "ID|Picnic|Meal" + U + "|GenericMeal|bold",
                              ".AP" + U + "ID|Appetizer: Salad|" + U + "|MealItem|grey",
                              ".DS" + U + "ID|Desert: Cake|" + U + "|MealItem|grey",
                              "." + O + "ID|Someday|Meal" + O + "|GenericMeal|bold",
                              iso(-1) + "|" + longDay(-1) + "|Meal" + P + "|ExpiredMeal|bold",
                              ".AP" + P + "ID|Appetizer: Soup|" + P + "|MealItem|grey",
                              ".MC" + P + "ID|Main Course: Roast|" + P + "|MealItem|grey",
                              ".S1" + P + "ID|Side: Peas|" + P + "|MealItem|grey",
                              ".DS" + P + "ID|Desert: Pie|" + P + "|MealItem|grey",
                              iso(2) + "|" + longDay(2) + "|Meal" + F + "|FavoriteMeal|bold",
                              ".MC" + F + "ID|Main Course: Stew|" + F + "|MealItem|grey",
                              iso(2) + T + "ID|" + longDay(2) + "|Meal" + T + "|GenericMeal|bold",
                              iso(3) + "|" + longDay(3) + "|Meal" + A + "|GenericMeal|bold",
                              ".X" + A + "ID|Appetizer Toast; Main Course Eggs; Desert Fruit|" + A + "||grey"}));
        QVERIFY(w->tvMeals->Nodes().Item("NotDated")->Expanded());
        QVERIFY(w->tvMeals->Nodes().Item(iso(3))->Expanded());
        // The days with a meal are bold in the month view.
        QCOMPARE(w->mvCalendar->dateTextFormat(QDate::currentDate().addDays(2)).fontWeight(), int(QFont::Bold));
        QCOMPARE(w->mvCalendar->dateTextFormat(QDate::currentDate().addDays(1)).fontWeight(), int(QFont::Normal));
        QVERIFY(!w->lblNoData->isVisible());
        QVERIFY(env.boxes().isEmpty());
        shot(w, "meals-browser");
        delete w.data();
    }

    void imageRule_data() {
        QTest::addColumn<QString>("dates");
        QTest::addColumn<bool>("favorite");
        QTest::addColumn<QString>("image");
        QTest::newRow("yesterday") << iso(-1) << false << "ExpiredMeal";
        QTest::newRow("yesterday, favourite") << iso(-1) << true << "ExpiredMeal";
        QTest::newRow("today, favourite") << iso(0) << true << "FavoriteMeal";
        QTest::newRow("today") << iso(0) << false << "GenericMeal";
        QTest::newRow("undated favourite") << "NotDated" << true << "GenericMeal";
        QTest::newRow("no date") << "soon" << true << "GenericMeal";
    }
    void imageRule() {
        QFETCH(QString, dates);
        QFETCH(bool, favorite);
        QFETCH(QString, image);
        QCOMPARE(frmMeals::MealNodeImage(dates, favorite), image);
    }

    void emptyStateAndCategory() {
        TestEnv env;
        add({"Picnic", "", "Lunch", "Weekend", 0, "Salad", "", "", "", "", ""});
        add({"Roast", iso(4), "Dinner", "Family", 0, "", "Roast", "", "", "", ""});
        // A category chosen in the category window: only its meals, once.
        frmMeals::MealCategory("weekend");
        QPointer<frmMeals> w = new frmMeals;
        QCOMPARE(w->tvMeals->Nodes().Count(), 3);
        QVERIFY(!w->tvMeals->Nodes().Exists(iso(4)));
        delete w.data();
        w = new frmMeals;
        QCOMPARE(w->tvMeals->Nodes().Count(), 5);
        delete w.data();
        // A category without meals: the empty state.
        frmMeals::MealCategory("Holiday");
        w = new frmMeals;
        w->show();
        QVERIFY(!w->tvMeals->isVisible());
        QVERIFY(w->lblNoData->isVisible());
        QCOMPARE(w->lblNoData->text(), QStringLiteral("No Information to Display"));
        QVERIFY(!w->frFilterArea->isEnabled());
        QVERIFY(!w->cmdApplyFilter->isEnabled());
        shot(w, "meals-browser-empty");
        delete w.data();
        QVERIFY(env.boxes().isEmpty());
    }

    void categoryWindowOpensTheBrowser() {
        TestEnv env;
        db().Execute(ado::Write::Import, "INSERT INTO MealCategory (Category) VALUES ('Weekend')");
        add({"Picnic", "", "Lunch", "Weekend", 0, "Salad", "", "", "", "", ""});
        add({"Roast", iso(4), "Dinner", "Family", 0, "", "Roast", "", "", "", ""});
        frmMealCategories categories;
        categories.lvCategories->SetSelectedItem(categories.lvCategories->ListItems().Item(1));
        categories.mnuShowMealsInCategory_Click();
        frmMeals* w = nullptr;
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* m = qobject_cast<frmMeals*>(top)) w = m;
        QVERIFY(w);
        QCOMPARE(w->Category(), QStringLiteral("Weekend"));
        QCOMPARE(w->tvMeals->Nodes().Count(), 3);
        QVERIFY(env.boxes().isEmpty());
        QPointer<frmMeals> open(w);
        w->cmdClose_Click();
        QTRY_VERIFY(!open);
        // The Meals menu's entry says so first and lists every meal.
        w = frmMeals::ViewCurrent(nullptr);
        QCOMPARE(env.boxes().size(), 1);
        QCOMPARE(env.boxes()[0].text, QStringLiteral("This feature is still in development!"));
        QCOMPARE(env.boxes()[0].title, QStringLiteral("Coming Soon"));
        QCOMPARE(w->tvMeals->Nodes().Count(), 5);
        delete w;
    }

    void popupFollowsTheNode_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("meal");
        QTest::newRow("Not Dated") << "NotDated" << true;
        QTest::newRow("dated meal") << iso(4) << true;
        QTest::newRow("course line") << "MC2ID" << false;
    }
    void popupFollowsTheNode() {
        QFETCH(QString, key);
        QFETCH(bool, meal);
        TestEnv env;
        add({"Picnic", "", "Lunch", "Weekend", 0, "Salad", "", "", "", "", ""});
        add({"Roast", iso(4), "Dinner", "Family", 0, "", "Roast", "", "", "", ""});
        frmMeals w;
        w.tvMeals->SetSelectedItem(w.tvMeals->Nodes().Item(key));
        w.tvMeals_MouseUp(Qt::RightButton, {}, false);
        for (const char* name : {"mnuEditMeal", "mnuAddToList", "mnuMakeShoppingLists", "mnuPrintListImmediately",
                                 "mnuRenameMeal", "mnuStartNewList", "mnuDeleteMeal"})
            QVERIFY2(w.MenuItem(QLatin1String(name))->isEnabled() == meal, name);
        for (const char* name : {"mnuDisplayRecipe", "mnuRemoveRecipie"})
            QVERIFY2(w.MenuItem(QLatin1String(name))->isEnabled() == !meal, name);
        QStringList captions;
        for (QAction* a : w.mnuMealPopUp->actions()) captions << (a->isSeparator() ? "-" : a->text());
        QCOMPARE(captions, (QStringList{"Edit Meal", "Rename Meal", "Delete Meal", "-", "Display Recipe",
                                        "Remove Recipie", "-", "Shopping Lists"}));
    }
};
PANTROVA_TEST(TestMealsBrowser)
#include "tst_mealsbrowser.moc"
