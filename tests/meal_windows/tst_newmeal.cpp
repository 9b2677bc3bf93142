#include "browse/frmRecipeSearchQuick.h"
#include "browse/frmRecipieQuickView.h"
#include "meals/frmDateSelect.h"
#include "meals/frmDatePickers_calendars.h"
#include "meals/frmNewMeal.h"
#include "meals/frmNewMealName.h"
#include "meals/frmSetSingleMealDate.h"
#include "coupons/frmAvailableCoupons.h"
#include "coupons/frmDelivery.h"
#include "core/clsRegistry.h"
#include "core/modConnection.h"
#include "core/modGlobals.h"
#include "recipes/clsRecipies.h"
#include "platform/windows/inputbox.h"
#include "platform/reports/report.h"
#include "platform/views/keyedlist.h"
#include "platform/views/keyedtree.h"
#include "platform/base/vb.h"
#include "shell/frmMain.h"
#include "tests/support/keywalk.h"
#include "tests/support/recipefixture.h"
#include "tests/support/elsewhere.h"
#include "tests/support/testenv.h"
#include "tests/support/testpaths.h"
#include "tests/support/testregistry.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QDropEvent>
#include <QDragMoveEvent>
#include <QMimeData>
#include <QPointer>
#include <QProcess>
#include <QPrinter>
#include <QPushButton>
#include <QScrollBar>
#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <memory>

namespace {

ado::Connection& db() { return modConnection::cnDatabase(); }
QVariant scalar(const QString& sql, const QVariantList& params = {}) { return db().Scalar(sql, params); }

QStringList rows(const QString& sql) {
    ado::Recordset rs;
    rs.Open(sql, db(), ado::adOpenForwardOnly, ado::adLockReadOnly);
    QStringList out;
    for (; !rs.isEOF(); rs.MoveNext()) {
        QStringList cells;
        for (int i = 0; i < rs.FieldCount(); ++i) cells << vb::TextOrEmpty(rs.Fields(i));
        out << cells.join(QLatin1Char('|'));
    }
    return out;
}

template <typename W>
void whenOpen(std::function<void(W*)> act) {
    QTimer::singleShot(0, [act] {
        auto* w = qobject_cast<W*>(QApplication::activeModalWidget());
        QVERIFY(w);
        QPointer<W> open(w);
        act(w);
        if (open && QTest::currentTestFailed()) open->close();
    });
}

// Answers the meal-name dialog with a name and category, or cancels it (empty name).
void answerMealName(const QString& name, const QString& category = QStringLiteral("Family")) {
    whenOpen<frmNewMealName>([=](frmNewMealName* w) {
        if (name.isEmpty()) {
            w->cmdCancel->click();
            return;
        }
        w->txtMealName->setText(name);
        w->cboMealCategory->setEditText(category);
        QPointer<frmNewMealName> open(w);
        w->cmdSaveMeal_Click();
        // A refused answer leaves the dialog open: cancel it so the test goes on.
        if (open && open->isVisible()) {
            QFAIL("the meal-name dialog did not take the answer");
        }
    });
}

void answerDate(const QDate& day) {
    whenOpen<frmSetSingleMealDate>([=](frmSetSingleMealDate* w) {
        if (!day.isValid()) {
            w->cmdCancel->click();
            return;
        }
        w->mvDate->setSelectedDate(day);
        w->cmdOK->click();
    });
}

void shot(QWidget* w, const QString& name) {
    QDir().mkpath(testsupport::keptFolder() + "/pantrova-meals");
    w->grab().save(testsupport::keptFolder() + "/pantrova-meals/" + name + ".png");
}

const QDate Day(2031, 3, 10);  // a Monday
const QString D = QStringLiteral("Monday, Mar 10 2031");

// The planner, open on the cookbook "General", with a fresh window state.
struct Planner {
    TestEnv env;
    QPointer<frmNewMeal> w;
    explicit Planner(std::function<void()> fixture = {}) {
        modGlobals::CurrentCookbook = QStringLiteral("General");
        if (fixture) fixture();
        frmNewMeal::State() = frmNewMeal::WindowState{};
        w = new frmNewMeal;
        w->show();
        QTest::qWaitForWindowExposed(w);
    }
    ~Planner() { delete w.data(); }
    TreeNode* meal(const QString& suffix = QString()) const { return w->tvMealList->Nodes().TryItem(D + suffix); }
    TreeNode* recipe(const QString& title) const {
        const auto& nodes = w->tvRecipes->Nodes();
        for (int i = 1; i <= nodes.Count(); ++i)
            if (nodes.Item(i)->Text() == title && nodes.Item(i)->Tag() == QLatin1String("Recipe Title"))
                return nodes.Item(i);
        return nullptr;
    }
    QPoint center(KeyedTree* tree, TreeNode* node) const {
        node->EnsureVisible();
        return tree->visualItemRect(node).center();
    }
    // Presses a recipe in the recipe tree and drops it on a node of the meal tree (none: below
    // the last node).
    void drop(const DragPayload& p, TreeNode* target) {
        if (TreeNode* r = w->tvRecipes->Nodes().TryItem(p.key)) w->tvRecipes_MouseDown(Qt::LeftButton, center(w->tvRecipes, r));
        const QPoint pos = target ? center(w->tvMealList, target)
                                  : QPoint(5, w->tvMealList->viewport()->height() - 3);
        w->tvMealList_DragOver(p, pos);
        w->tvMealList_DragDrop(p, pos);
    }
    DragPayload payload(const QString& title) const {
        TreeNode* r = recipe(title);
        return KeyedDrag::PayloadFrom(w->tvRecipes, r ? r->Key() : QString(), title);
    }
    QStringList list() const {
        QStringList out;
        const auto& items = w->lvShoppingList->ListItems();
        for (int i = 1; i <= items.Count(); ++i)
            out << items.Item(i)->Text() + "|" + items.Item(i)->SubItems(1) + "|" + items.Item(i)->SubItems(3);
        return out;
    }
    QStringList texts() const {
        QStringList out;
        for (const auto& b : env.boxes()) out << b.text;
        return out;
    }
    void click(QToolBar* bar, const QString& key) { w->Button(bar, key)->trigger(); }
};

QString colour(const TreeNode* n) {
    const QColor c = n->ForeColor();
    return QStringLiteral("%1,%2,%3").arg(c.red()).arg(c.green()).arg(c.blue());
}

// The tree as shown, one line per node: depth, key, text, tag, picture, colour, bold.
QStringList dump(KeyedTree* tree) {
    QStringList out;
    std::function<void(TreeNode*, int)> walk = [&](TreeNode* n, int depth) {
        for (; n; n = n->Next()) {
            out << QString(depth, QLatin1Char('.')) + n->Key() + "|" + n->Text() + "|" + n->Tag() + "|" + n->ImageKey() +
                       "|" + colour(n) + (n->Bold() ? "|bold" : "");
            walk(n->Child(), depth + 1);
        }
    };
    if (tree->topLevelItemCount() > 0) walk(KeyedTree::NodeOf(tree->topLevelItem(0)), 0);
    return out;
}

void rice() {
    fixture::addRecipe({.title = "Steamed Jasmine Rice", .ingredients = {"2%%cup%%Rice", "3%%cup%%Water"},
                        .course = "Main Course"});
    fixture::addRecipe({.title = "Pie", .ingredients = {"1%%cup%%Sugar"}, .course = "Desert"});
}

// The recipe titles the planner's recipe tree shows, sorted.
QStringList recipeTitles(KeyedTree* tree) {
    QStringList out;
    for (int i = 1; i <= tree->Nodes().Count(); ++i)
        if (tree->Nodes().Item(i)->Tag() == QLatin1String("Recipe Title")) out << tree->Nodes().Item(i)->Text();
    out.sort();
    return out;
}

void kitchen() {
    fixture::addRecipe({.title = "Pancakes", .ingredients = {"2%%cup%%Flour", "1 1/2%%cup%%Milk"},
                        .course = "Main Course"});
    fixture::addRecipe({.title = "Soup", .ingredients = {"1%%cup%%Milk", "3%%whole%%Carrot"}, .course = "Appetizer"});
    fixture::addRecipe({.title = "Pie", .ingredients = {"1%%cup%%Sugar"}, .course = "Desert"});
}

}  // namespace

class TestMealPlanner : public QObject {
    Q_OBJECT
private slots:
    void newMealNodes_data() {
        QTest::addColumn<bool>("expand");
        QTest::newRow("collapsed") << false;
        QTest::newRow("EXPAND_MEAL") << true;
    }
    void newMealNodes() {
        QFETCH(bool, expand);
        Planner p;
        modGlobals::Registry().ExpandNewMealDate(expand);
        QVERIFY(p.w->CreateEmptyNode(vb::ShortDate(Day)));
        const QString g = "100,100,100";
        QCOMPARE(dump(p.w->tvMealList),
                 (QStringList{D + "|" + D + "|Meal::|Meal|0,0,255|bold",
                              "." + D + "BreakFast|Breakfast|Breakfast|Meal|0,0,0",
                              ".." + D + "BA|Appetizer:|Meal//BreakFast//Appetizer|MealRecipe|" + g,
                              ".." + D + "BM|Main Course:|Meal//BreakFast//Main Course|MealRecipe|" + g,
                              ".." + D + "BD|Dessert:|Meal//BreakFast//Desert|MealRecipe|" + g,
                              "." + D + "Dinner|Dinner|Dinner|Meal|0,0,0",
                              ".." + D + "DA|Appetizer:|Meal//Dinner//Appetizer|MealRecipe|" + g,
                              ".." + D + "DM|Main Course:|Meal//Dinner//Main Course|MealRecipe|" + g,
                              ".." + D + "DD|Dessert:|Meal//Dinner//Desert|MealRecipe|" + g,
                              "." + D + "Lunch|Lunch|Lunch|Meal|0,0,0",
                              ".." + D + "LA|Appetizer:|Meal//Lunch//Appetizer|MealRecipe|" + g,
                              ".." + D + "LM|Main Course:|Meal//Lunch//Main Course|MealRecipe|" + g,
                              ".." + D + "LD|Dessert:|Meal//Lunch//Desert|MealRecipe|" + g}));
        QCOMPARE(p.w->CurrentMealNode, p.meal("DD"));
        for (const char* time : {"BreakFast", "Lunch", "Dinner"}) QCOMPARE(p.meal(time)->Expanded(), expand);
        QVERIFY(p.env.boxes().isEmpty());
    }

    void mealDatesOverPlannedDays() {
        Planner p;
        QVERIFY(p.w->CreateEmptyNode(vb::ShortDate(Day.addDays(1))));
        // A day whose meal was renamed is still in the tree: asked again, it is skipped.
        QVERIFY(p.w->CreateEmptyNode(vb::ShortDate(Day.addDays(3))));
        p.w->tvMealList->Nodes().Item(Day.addDays(3).toString("dddd, MMM d yyyy"))->SetText("Party");
        whenOpen<frmDateSelect>([](frmDateSelect* w) {
            QCOMPARE(w->lblInstructions->text(),
                     QStringLiteral("What Date(s) would you like to generate empty Meal records for?"));
            w->mvDates->DayClicked(Day, Qt::NoModifier);
            w->mvDates->DayClicked(Day.addDays(3), Qt::ShiftModifier);
            w->cmdOK_Click();
        });
        p.click(p.w->tbMeal, "MealDates");
        QStringList roots;
        for (int i = 1; i <= p.w->tvMealList->Nodes().Count(); ++i)
            if (!p.w->tvMealList->Nodes().Item(i)->Parent()) roots << p.w->tvMealList->Nodes().Item(i)->Text();
        QCOMPARE(roots, (QStringList{"Tuesday, Mar 11 2031", "Party", D, "Wednesday, Mar 12 2031"}));
        QVERIFY(p.env.boxes().isEmpty());
        // Cancelled: nothing; a name that is no day: nothing.
        whenOpen<frmDateSelect>([](frmDateSelect* w) { w->cmdCancel_Click(); });
        p.click(p.w->tbMeal, "MealDates");
        QVERIFY(!p.w->CreateEmptyNode("Party"));
        QCOMPARE(p.w->tvMealList->Nodes().Count(), 4 * 13);
        QVERIFY(p.env.boxes().isEmpty());
    }

    void dropMatrix_data() {
        QTest::addColumn<QString>("target");  // key suffix of the meal node; "space": below the nodes
        QTest::addColumn<QString>("before");  // recipe already in the course
        QTest::addColumn<bool>("servedGuest");
        QTest::addColumn<QList<int>>("answers");
        QTest::addColumn<QString>("source");  // own, foreign, root
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("list");
        QTest::addColumn<int>("used");
        QTest::addColumn<bool>("changed");
        QTest::addColumn<QStringList>("boxes");
        const QString replace = "There is already a recipe assigned to there, replace that recipe?";
        const QString notice = "Recipes can only be added to Meals.";
        const QStringList soup{"Milk|1|cup", "Carrot|3|whole"};
        const QStringList pancakes{"Flour|2|cup", "Milk|1 1/2|cup"};
        QTest::newRow("empty course") << "LA" << "" << false << QList<int>{} << "own" << "Pancakes" << pancakes << 1
                                      << true << QStringList{};
        QTest::newRow("filled, No") << "LA" << "Soup" << false << QList<int>{vbNo} << "own" << "Soup" << soup << 0
                                    << false << QStringList{replace};
        QTest::newRow("filled, Yes") << "LA" << "Soup" << false << QList<int>{vbYes} << "own" << "Pancakes" << pancakes
                                     << 1 << true << QStringList{replace};
        QTest::newRow("filled, Yes, guest refuses")
            << "LA" << "Soup" << true << QList<int>{vbYes, vbNo} << "own" << "Soup" << soup << 0 << true
            << QStringList{replace, "The Recipe, Pancakes, has already been served to Ann. Do you wish to continue?"};
        QTest::newRow("meal root") << "" << "" << false << QList<int>{} << "own" << D << QStringList{} << 0 << true
                                   << QStringList{notice};
        QTest::newRow("meal time") << "Lunch" << "" << false << QList<int>{} << "own" << "Lunch" << QStringList{} << 0
                                   << true << QStringList{notice};
        QTest::newRow("node named Meal") << "LA" << "Meal" << false << QList<int>{} << "own" << "Meal" << QStringList{}
                                         << 0 << false << QStringList{};
        QTest::newRow("empty space") << "space" << "" << false << QList<int>{} << "own" << "" << QStringList{} << 0
                                     << false << QStringList{};
        QTest::newRow("other window") << "LA" << "" << false << QList<int>{} << "foreign" << "Appetizer:"
                                      << QStringList{} << 0 << false << QStringList{};
        QTest::newRow("course root") << "LA" << "" << false << QList<int>{} << "root" << "Appetizer:" << QStringList{}
                                     << 0 << false << QStringList{};
    }
    void dropMatrix() {
        QFETCH(QString, target);
        QFETCH(QString, before);
        QFETCH(bool, servedGuest);
        QFETCH(QList<int>, answers);
        QFETCH(QString, source);
        QFETCH(QString, text);
        QFETCH(QStringList, list);
        QFETCH(int, used);
        QFETCH(bool, changed);
        QFETCH(QStringList, boxes);
        Planner p([&] {
            kitchen();
            db().Execute(ado::Write::Import, "INSERT INTO Guests (GuestName) VALUES ('Ann')");
            if (servedGuest) fixture::addGuestServed("Ann", "Pancakes");
        });
        if (servedGuest) p.w->lvGuests->ListItems().Item(1)->SetChecked(true);
        QVERIFY(p.w->CreateEmptyNode(vb::ShortDate(Day)));
        TreeNode* node = target == "space" ? nullptr : p.meal(target);
        if (!before.isEmpty()) {
            node->SetText(before);
            if (before != "Meal") p.w->UpdateMealShoppingList(before, 2);
        }
        DragPayload payload = p.payload("Pancakes");
        if (source == "foreign") payload.window = "frmMain";
        if (source == "root") payload = KeyedDrag::PayloadFrom(p.w->tvRecipes, "Appetizer", "Appetizer");
        p.env.answer(answers);
        p.drop(payload, node);
        if (node) QCOMPARE(node->Text(), text);
        shot(p.w, "planned-by-keys-" + QString::fromLatin1(QTest::currentDataTag()).replace(' ', '-'));
        QCOMPARE(p.list(), list);
        QCOMPARE(fixture::recipeField("Pancakes", "TimesUsed").toInt(), used);
        QCOMPARE(frmNewMeal::State().MealChanged, changed);
        QCOMPARE(p.texts(), boxes);
        // Only a refused replacement leaves the target highlighted.
        QCOMPARE(p.w->tvMealList->DropHighlight(),
                 QByteArray(QTest::currentDataTag()) == "filled, No" ? node : nullptr);
        if (!p.env.boxes().isEmpty() && p.env.boxes()[0].text.startsWith("There is"))
            QCOMPARE(p.env.boxes()[0].title, QStringLiteral("Replace"));
    }

    // Add as a Course (Ctrl+C) does what the drop does, reached with keys alone: a course picked
    // in the meal tree, a recipe in the recipe tree, then the key in either tree or the pop-up's
    // item by the Menu key.
    void addAsCourseByKeys_data() {
        QTest::addColumn<QString>("way");     // recipes, meals: Ctrl+C in that tree; menu: the Menu key
        QTest::addColumn<QString>("target");  // key suffix of the meal node picked; "none": none picked
        QTest::addColumn<QString>("before");  // recipe already in the course
        QTest::addColumn<QList<int>>("answers");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("list");
        QTest::addColumn<int>("used");
        QTest::addColumn<bool>("changed");
        QTest::addColumn<QStringList>("boxes");
        const QString replace = "There is already a recipe assigned to there, replace that recipe?";
        const QStringList soup{"Milk|1|cup", "Carrot|3|whole"};
        const QStringList pancakes{"Flour|2|cup", "Milk|1 1/2|cup"};
        QTest::newRow("Ctrl+C in the recipes") << "recipes" << "LA" << "" << QList<int>{} << "Pancakes" << pancakes
                                               << 1 << true << QStringList{};
        QTest::newRow("Ctrl+C in the meals") << "meals" << "DD" << "" << QList<int>{} << "Pancakes" << pancakes << 1
                                             << true << QStringList{};
        QTest::newRow("pop-up item") << "menu" << "BM" << "" << QList<int>{} << "Pancakes" << pancakes << 1 << true
                                     << QStringList{};
        QTest::newRow("filled, No") << "recipes" << "LA" << "Soup" << QList<int>{vbNo} << "Soup" << soup << 0 << false
                                    << QStringList{replace};
        QTest::newRow("filled, Yes") << "meals" << "LA" << "Soup" << QList<int>{vbYes} << "Pancakes" << pancakes << 1
                                     << true << QStringList{replace};
        // Refused: nothing placed, so nothing changed.
        QTest::newRow("meal time") << "recipes" << "Lunch" << "" << QList<int>{} << "Lunch" << QStringList{} << 0
                                   << false << QStringList{"Recipes can only be added to Meals."};
        QTest::newRow("no meal node picked") << "recipes" << "none" << "" << QList<int>{} << "" << QStringList{} << 0
                                             << false << QStringList{};
    }
    void addAsCourseByKeys() {
        QFETCH(QString, way);
        QFETCH(QString, target);
        QFETCH(QString, before);
        QFETCH(QList<int>, answers);
        QFETCH(QString, text);
        QFETCH(QStringList, list);
        QFETCH(int, used);
        QFETCH(bool, changed);
        QFETCH(QStringList, boxes);
        Planner p([] { kitchen(); });
        QVERIFY(p.w->CreateEmptyNode(vb::ShortDate(Day)));
        TreeNode* node = target == "none" ? nullptr : p.meal(target);
        if (!before.isEmpty()) {
            node->SetText(before);
            p.w->UpdateMealShoppingList(before, 2);
        }
        p.w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(p.w));
        if (node) {
            QVERIFY(testsupport::tabTo(p.w->tvMealList));
            QVERIFY(testsupport::arrowTo(p.w->tvMealList, node));
        }
        QVERIFY(testsupport::tabTo(p.w->tvRecipes));
        QVERIFY(testsupport::arrowTo(p.w->tvRecipes, p.recipe("Pancakes")));
        QAction* addAsCourse = p.w->MenuItem("mnuAddRecipeAsCourse");
        QCOMPARE(addAsCourse->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_C));
        QVERIFY(addAsCourse->isEnabled());
        p.env.answer(answers);
        if (way == "menu") {
            QTest::keyClick(p.w->tvRecipes, Qt::Key_Menu);
            QCOMPARE(QApplication::activePopupWidget(), p.w->mnuRecipePopup);
            shot(p.w->mnuRecipePopup, "recipe-popup-by-menu-key");
            QVERIFY(testsupport::chooseFromPopup(addAsCourse));
            QTRY_VERIFY(!QApplication::activePopupWidget());
        } else {
            if (way == "meals") QVERIFY(testsupport::tabTo(p.w->tvMealList));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_C, Qt::ControlModifier);
        }
        if (node) QCOMPARE(node->Text(), text);
        shot(p.w, "planned-by-keys-" + QString::fromLatin1(QTest::currentDataTag()).replace(' ', '-'));
        QCOMPARE(p.list(), list);
        QCOMPARE(fixture::recipeField("Pancakes", "TimesUsed").toInt(), used);
        QCOMPARE(frmNewMeal::State().MealChanged, changed);
        QCOMPARE(p.texts(), boxes);
        // Nothing was dragged: no node is left highlighted.
        QCOMPARE(p.w->tvMealList->DropHighlight(), nullptr);
        if (!node) QCOMPARE(frmNewMeal::State().DraggedRecipe, QString());
    }
    // Add as a Course marks the plan changed only when it places the recipe: refused, Close
    // asks nothing and the window goes.
    void refusedAddAsCourseLeavesThePlan_data() {
        QTest::addColumn<QString>("target");  // key suffix of the meal node picked
        QTest::addColumn<QList<int>>("answers");
        QTest::addColumn<QStringList>("boxes");  // shown by Add as a Course
        QTest::addColumn<bool>("asks");          // Close asks "Exit?"
        const QString notice = "Recipes can only be added to Meals.";
        const QString replace = "There is already a recipe assigned to there, replace that recipe?";
        const QString served = "The Recipe, Pancakes, has already been served to Ann. Do you wish to continue?";
        QTest::newRow("on a meal time") << "Lunch" << QList<int>{} << QStringList{notice} << false;
        QTest::newRow("on the meal") << "" << QList<int>{} << QStringList{notice} << false;
        QTest::newRow("the guest has had it") << "BM" << QList<int>{vbNo} << QStringList{served} << false;
        QTest::newRow("replacing, the guest has had it") << "LA" << QList<int>{vbYes, vbNo}
                                                         << QStringList{replace, served} << false;
        QTest::newRow("placed, the guest told") << "DD" << QList<int>{vbYes} << QStringList{served} << true;
        QTest::newRow("replacing, the guest told") << "LA" << QList<int>{vbYes, vbYes}
                                                   << QStringList{replace, served} << true;
    }
    void refusedAddAsCourseLeavesThePlan() {
        QFETCH(QString, target);
        QFETCH(QList<int>, answers);
        QFETCH(QStringList, boxes);
        QFETCH(bool, asks);
        Planner p([] {
            kitchen();
            db().Execute(ado::Write::Import, "INSERT INTO Guests (GuestName) VALUES ('Ann')");
            fixture::addGuestServed("Ann", "Pancakes");
        });
        p.w->lvGuests->ListItems().Item(1)->SetChecked(true);
        QVERIFY(p.w->CreateEmptyNode(vb::ShortDate(Day)));
        if (target == "LA") p.w->tvMealList->Nodes().Item(D + target)->SetText("Soup");
        frmNewMeal::State().MealChanged = false;
        p.w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(p.w));
        QVERIFY(testsupport::tabTo(p.w->tvMealList));
        QVERIFY(testsupport::arrowTo(p.w->tvMealList, p.meal(target)));
        QVERIFY(testsupport::tabTo(p.w->tvRecipes));
        QVERIFY(testsupport::arrowTo(p.w->tvRecipes, p.recipe("Pancakes")));
        p.env.answer(answers);
        QTest::keyClick(p.w->tvRecipes, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(p.texts(), boxes);
        QCOMPARE(p.meal(target)->Text() == "Pancakes", asks);
        QCOMPARE(frmNewMeal::State().MealChanged, asks);
        p.env.clearBoxes();
        p.env.answer({vbNo});
        p.click(p.w->tbMeal, "Close");
        if (asks) {
            QCOMPARE(p.texts(), QStringList{"The current Meal has changed and hasn't been saved, Continue?"});
            QVERIFY(p.w && p.w->isVisible());
        } else {
            QVERIFY(p.env.boxes().isEmpty());
            QTRY_VERIFY(!p.w);
        }
    }

    void addAsCourseNeedsARecipe() {
        // A course root picked in the recipe tree is no recipe: the item is off and the key does
        // nothing.
        Planner p([] { kitchen(); });
        QVERIFY(p.w->CreateEmptyNode(vb::ShortDate(Day)));
        p.w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(p.w));
        QVERIFY(testsupport::tabTo(p.w->tvMealList));
        QVERIFY(testsupport::arrowTo(p.w->tvMealList, p.meal("LA")));
        QVERIFY(testsupport::tabTo(p.w->tvRecipes));
        QVERIFY(testsupport::arrowTo(p.w->tvRecipes, p.w->tvRecipes->Nodes().Item("Appetizer")));
        QVERIFY(!p.w->MenuItem("mnuAddRecipeAsCourse")->isEnabled());
        QTest::keyClick(p.w->tvRecipes, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(p.meal("LA")->Text(), QStringLiteral("Appetizer:"));
        QVERIFY(!frmNewMeal::State().MealChanged);
        QVERIFY(p.env.boxes().isEmpty());
    }

    void servedCheckOfTwoGuests_data() {
        QTest::addColumn<QList<int>>("answers");
        QTest::addColumn<int>("questions");
        QTest::addColumn<bool>("placed");
        QTest::newRow("Yes, Yes") << QList<int>{vbYes, vbYes} << 2 << true;
        QTest::newRow("Yes, No") << QList<int>{vbYes, vbNo} << 2 << false;
        QTest::newRow("No") << QList<int>{vbNo} << 1 << false;
    }
    void servedCheckOfTwoGuests() {
        QFETCH(QList<int>, answers);
        QFETCH(int, questions);
        QFETCH(bool, placed);
        Planner p([] {
            kitchen();
            for (const char* g : {"Cleo", "Ann", "Bob"})
                db().Execute(ado::Write::Import, "INSERT INTO Guests (GuestName) VALUES (?)", {QString::fromLatin1(g)});
            fixture::addGuestServed("Ann", "Soup");
            fixture::addGuestServed("Bob", "Soup");
        });
        auto& guests = p.w->lvGuests->ListItems();
        QCOMPARE(guests.Item(1)->Text(), QStringLiteral("Ann"));  // by name
        guests.Item(1)->SetChecked(true);
        guests.Item(2)->SetChecked(true);
        QVERIFY(p.w->CreateEmptyNode(vb::ShortDate(Day)));
        p.env.answer(answers);
        p.drop(p.payload("Soup"), p.meal("DA"));
        QCOMPARE(p.env.boxes().size(), questions);
        QCOMPARE(p.env.boxes()[0].text,
                 QStringLiteral("The Recipe, Soup, has already been served to Ann. Do you wish to continue?"));
        QCOMPARE(p.env.boxes()[0].title, QStringLiteral("Notice"));
        if (questions == 2) QVERIFY(p.env.boxes()[1].text.endsWith("served to Bob. Do you wish to continue?"));
        QCOMPARE(p.meal("DA")->Text(), placed ? QStringLiteral("Soup") : QStringLiteral("Appetizer:"));
        QCOMPARE(p.list().isEmpty(), !placed);
    }

    void tickingAGuestChecksThePlan() {
        Planner p([] {
            kitchen();
            db().Execute(ado::Write::Import, "INSERT INTO Guests (GuestName) VALUES ('Ann')");
            fixture::addGuestServed("Ann", "Soup");
        });
        QVERIFY(p.w->CreateEmptyNode(vb::ShortDate(Day)));
        p.drop(p.payload("Soup"), p.meal("LA"));
        ListItem* ann = p.w->lvGuests->ListItems().Item(1);
        ann->SetChecked(true);
        p.env.clearBoxes();
        p.env.answer({vbNo, vbNo});
        p.w->lvGuests_ItemCheck(ann);
        QCOMPARE(p.texts(), (QStringList{"The Recipe, Soup, has already been served to Ann. Do you wish to continue?",
                                         "Soup has already been served to Ann. Continue to add this Guest?"}));
        QVERIFY(!ann->Checked());
    }

    // A recipe placed in two meals needs its ingredients twice, also when the item is listed under
    // another measure first: the pane shows what the list made from the plan holds.
    void sameRecipeTwice_data() {
        QTest::addColumn<QString>("way");  // drop or the Add as a Course command
        QTest::addColumn<QString>("lunch");  // recipe placed first, at the first day's lunch
        QTest::addColumn<QStringList>("list");
        QTest::newRow("dropped") << "drop" << "" << QStringList{"Onion|2/3|sm", "Beans|2|cup"};
        QTest::newRow("Add as a Course") << "command" << "" << QStringList{"Onion|2/3|sm", "Beans|2|cup"};
        QTest::newRow("item under another measure first")
            << "drop" << "Salad" << QStringList{"Onion|1|whole", "Onion|2/3|sm", "Beans|2|cup"};
        QTest::newRow("another measure first, in other letters")
            << "command" << "Soup" << QStringList{"ONION|1|lg", "Beans|3|CUP", "Onion|2/3|sm"};
    }
    void sameRecipeTwice() {
        QFETCH(QString, way);
        QFETCH(QString, lunch);
        QFETCH(QStringList, list);
        Planner p([] {
            fixture::addRecipe({.title = "Stew", .ingredients = {"1/3%%sm%%Onion", "1%%cup%%Beans"},
                                .course = "Main Course"});
            fixture::addRecipe({.title = "Salad", .ingredients = {"1%%whole%%Onion"}, .course = "Main Course"});
            fixture::addRecipe({.title = "Soup", .ingredients = {"1%%lg%%ONION", "1%%CUP%%Beans"},
                                .course = "Main Course"});
        });
        const QDate next = Day.addDays(1);
        const QString nextKey = QStringLiteral("Tuesday, Mar 11 2031");
        QVERIFY(p.w->CreateEmptyNode(vb::ShortDate(Day)));
        QVERIFY(p.w->CreateEmptyNode(vb::ShortDate(next)));
        auto place = [&](const QString& title, TreeNode* course) {
            if (way == "drop") {
                p.drop(p.payload(title), course);
            } else {
                p.w->tvMealList->SetSelectedItem(course);
                p.w->tvRecipes->SetSelectedItem(p.recipe(title));
                p.w->mnuAddRecipeAsCourse_Click();
            }
            QCOMPARE(course->Text(), title);
        };
        if (!lunch.isEmpty()) place(lunch, p.meal("LM"));
        for (TreeNode* dinner : {p.meal("DM"), p.w->tvMealList->Nodes().TryItem(nextKey + "DM")}) {
            QVERIFY(dinner);
            place("Stew", dinner);
        }
        QCOMPARE(p.list(), list);
        QVERIFY(p.env.boxes().isEmpty());
        // Taking one dinner's Stew back out gives back its own amounts only.
        p.w->UpdateMealShoppingList("Stew", 1);
        QCOMPARE(p.list().filter("|1/3|sm").size(), 1);
    }

    void runningList_data() {
        QTest::addColumn<QStringList>("steps");  // recipe and + or -
        QTest::addColumn<QStringList>("list");
        QTest::addColumn<bool>("buttons");
        QTest::newRow("once, short line skipped") << QStringList{"A+"}
                                                  << QStringList{"Flour|1 1/2|cup", "Sugar|2|tbsp"} << true;
        QTest::newRow("twice") << QStringList{"A+", "A+"} << QStringList{"Flour|3|cup", "Sugar|4|tbsp"} << true;
        QTest::newRow("other measure") << QStringList{"A+", "B+"}
                                       << QStringList{"Flour|1 1/2|cup", "Sugar|4|tbsp", "Flour|1|tbsp"} << true;
        QTest::newRow("to zero") << QStringList{"A+", "A-"} << QStringList{} << false;
        QTest::newRow("below zero") << QStringList{"A+", "C-"} << QStringList{"Flour|1 1/2|cup", "Sugar|-1|tbsp"}
                                    << true;
        QTest::newRow("listed under another measure") << QStringList{"A+", "B-"} << QStringList{"Flour|1 1/2|cup"}
                                                      << true;
        QTest::newRow("no number counts 0") << QStringList{"A+", "N+"} << QStringList{"Flour|1 1/2|cup", "Sugar|2|tbsp"}
                                            << true;
        QTest::newRow("no such recipe") << QStringList{"X+"} << QStringList{} << false;
        QTest::newRow("item and measure in another case")
            << QStringList{"A+", "D+"} << QStringList{"Flour|2 1/2|cup", "Sugar|2|tbsp"} << true;
    }
    void runningList() {
        QFETCH(QStringList, steps);
        QFETCH(QStringList, list);
        QFETCH(bool, buttons);
        Planner p([] {
            fixture::addRecipe({.title = "A", .ingredients = {"1 1/2%%cup%%Flour", "short%%line", "2%%tbsp%%Sugar"}});
            fixture::addRecipe({.title = "B", .ingredients = {"1%%tbsp%%Flour", "2%%tbsp%%sugar"}});
            fixture::addRecipe({.title = "C", .ingredients = {"3%%tbsp%%Sugar"}});
            fixture::addRecipe({.title = "N", .ingredients = {"some%%cup%%flour"}});
            fixture::addRecipe({.title = "D", .ingredients = {"1%%CUP%%FLOUR"}});
        });
        for (const QString& s : steps) p.w->UpdateMealShoppingList(s.left(1), s.endsWith('+') ? 2 : 1);
        QCOMPARE(p.list(), list);
        for (const char* key : {"SaveList", "PrintList", "Clear"})
            QCOMPARE(p.w->Button(p.w->tbShopList, key)->isEnabled(), buttons);
        p.click(p.w->tbShopList, "Clear");
        QCOMPARE(p.list(), QStringList{});
        QVERIFY(!p.w->Button(p.w->tbShopList, "Clear")->isEnabled());
        QVERIFY(p.env.boxes().isEmpty());
        // The seventh column is there and hidden.
        QCOMPARE(p.w->lvShoppingList->ColumnHeaders().Count(), 7);
        QCOMPARE(p.w->lvShoppingList->ColumnHeaders().Item(7)->Width(), 0);
    }

    void closeAsksOnlyAfterAChange() {
        {
            Planner p;
            p.click(p.w->tbMeal, "Close");
            QTRY_VERIFY(!p.w);
            QVERIFY(p.env.boxes().isEmpty());
        }
        Planner p([] { kitchen(); });
        QVERIFY(p.w->CreateEmptyNode(vb::ShortDate(Day)));
        p.drop(p.payload("Soup"), p.meal("LA"));
        p.env.answer({vbNo});
        p.click(p.w->tbMeal, "Close");
        QVERIFY(p.w && p.w->isVisible());
        QCOMPARE(p.meal("LA")->Text(), QStringLiteral("Soup"));
        QCOMPARE(p.env.boxes()[0].text, QStringLiteral("The current Meal has changed and hasn't been saved, Continue?"));
        QCOMPARE(p.env.boxes()[0].title, QStringLiteral("Exit?"));
        QCOMPARE(p.env.boxes()[0].style, int(vbYesNo + vbQuestion));
        p.env.answer({vbYes});
        p.click(p.w->tbMeal, "Close");
        QTRY_VERIFY(!p.w);
        // The next planner starts empty: its Close has nothing unsaved to ask about.
        p.w = new frmNewMeal;
        p.w->show();
        p.env.clearBoxes();
        p.click(p.w->tbMeal, "Close");
        QTRY_VERIFY(!p.w);
        QVERIFY(p.env.boxes().isEmpty());
    }

    // Save Meals that stores the plan leaves nothing for Close to warn about; a save that stops
    // short, or a recipe placed after it, does.
    void closeAfterSaveMeals_data() {
        QTest::addColumn<int>("confirm");      // the answer to "This will save the entire current list"
        QTest::addColumn<QString>("name");     // the meal-name dialog's answer, "" for Cancel
        QTest::addColumn<bool>("dropAfter");
        QTest::addColumn<bool>("asks");
        QTest::newRow("saved") << int(vbOK) << "Week" << false << false;
        QTest::newRow("saved, then a recipe placed") << int(vbOK) << "Week" << true << true;
        QTest::newRow("save cancelled at the question") << int(vbCancel) << "" << false << true;
        QTest::newRow("meal-name dialog cancelled") << int(vbOK) << "" << false << true;
    }
    void closeAfterSaveMeals() {
        QFETCH(int, confirm);
        QFETCH(QString, name);
        QFETCH(bool, dropAfter);
        QFETCH(bool, asks);
        Planner p([] { kitchen(); });
        QVERIFY(p.w->CreateEmptyNode(vb::ShortDate(Day)));
        p.drop(p.payload("Soup"), p.meal("LA"));
        p.env.answer({confirm});
        if (confirm == vbOK) answerMealName(name);
        p.click(p.w->tbMeal, "Save");
        QCOMPARE(scalar("SELECT COUNT(*) FROM Meal").toInt() > 0, !name.isEmpty());
        if (dropAfter) p.drop(p.payload("Pie"), p.meal("DD"));
        p.env.clearBoxes();
        p.env.answer({vbNo});
        p.click(p.w->tbMeal, "Close");
        if (asks) {
            QCOMPARE(p.texts(), QStringList{"The current Meal has changed and hasn't been saved, Continue?"});
            QVERIFY(p.w && p.w->isVisible());
        } else {
            QTRY_VERIFY(!p.w);
            QVERIFY(p.env.boxes().isEmpty());
        }
    }

    void doneOnceAfterCourseMapping() {
        Planner p;
        p.click(p.w->tbMeal, "CourseMap");
        QVERIFY(frmNewMeal::State().CourseMapOpened);
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->objectName() == QLatin1String("frmRecCourses")) top->close();
        p.w->Form_Activate();
        p.w->Form_Activate();
        QCOMPARE(p.texts(), QStringList{"Done"});
        QCOMPARE(p.env.boxes()[0].style, int(vbOKOnly));
        QCOMPARE(p.env.boxes()[0].title, QStringLiteral("Pantrova"));
    }

    // The Delivery button opens the delivery-coupon window, modeless.
    void deliveryOpensCouponWindow() {
        Planner p;
        p.click(p.w->tbMeal, "Delivery");
        QVERIFY(p.env.boxes().isEmpty());
        QPointer<frmDelivery> delivery;
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<frmDelivery*>(top)) delivery = d;
        QVERIFY(delivery);
        QVERIFY(delivery->isVisible());
        QVERIFY(!delivery->isModal());
        delete delivery.data();
    }

    // Find Recipe opens the quick search over the planner's own recipe tree.
    void findRecipeSearchesThePlannersTree() {
        Planner p(kitchen);
        p.w->mnuFindRecipe_Click();
        QPointer<frmRecipeSearchQuick> search = frmRecipeSearchQuick::Loaded();
        QVERIFY(search);
        QCOMPARE(search->Tree(), p.w->tvRecipes);
        search->cboSearch->setEditText("Soup");
        search->cmdFindNext_Click();
        QCOMPARE(p.w->tvRecipes->Nodes().Item(search->LastMatched), p.recipe("Soup"));
        QVERIFY(p.env.boxes().isEmpty());
        delete search.data();
    }

    void toolbarComingSoonAndKeys_data() {
        QTest::addColumn<int>("position");  // 1-based position on the toolbar
        QTest::addColumn<bool>("comingSoon");
        QTest::newRow("Print") << 5 << true;
        QTest::newRow("no key: Enter new Meal") << 6 << true;
        QTest::newRow("Nutrition") << 14 << true;
        QTest::newRow("DailyMeal") << 16 << true;
        QTest::newRow("WeeklyMeal") << 17 << true;
        QTest::newRow("Open") << 2 << false;
        QTest::newRow("Coupon") << 10 << false;
    }
    void toolbarComingSoonAndKeys() {
        QFETCH(int, position);
        QFETCH(bool, comingSoon);
        Planner p;
        p.w->tbMeal_ButtonClick(p.w->tbMeal->actions().at(position - 1));
        QCOMPARE(p.texts(), comingSoon ? QStringList{"This feature will be added soon!"} : QStringList{});
        if (comingSoon) QCOMPARE(p.env.boxes()[0].title, QStringLiteral("Coming Soon"));
        QCOMPARE(p.w->tbMeal->actions().size(), 19);
        QCOMPARE(p.w->tbMeal->actions().at(15)->toolTip(), QStringLiteral("Save Meals  as daily items (Alt+D)"));
    }

    void createMealUsesTheDietProgramOrASpecialItem() {
        Planner p;
        QString started;
        frmNewMeal::ProgramStarter() = [&](const QString& path) {
            started = path;
            return true;
        };
        QFile program(p.env.folder() + "/dietally");
        QVERIFY(program.open(QIODevice::WriteOnly));
        program.close();
        QVERIFY(p.w->CreateEmptyNode(vb::ShortDate(Day)));
        p.env.answer({vbYes});
        p.click(p.w->tbMeal, "CreateMeal");
        QCOMPARE(started, p.env.folder() + "/dietally");
        QCOMPARE(p.env.boxes()[0].text,
                 QStringLiteral("Since you have installed the Pantrova Points Manager, would you like to use that?"));
        QCOMPARE(p.env.boxes()[0].style, int(vbYesNo + vbQuestion + vbDefaultButton2));
        QCOMPARE(p.w->tvMealList->Nodes().Count(), 13);
        frmNewMeal::ProgramStarter() = [](const QString& path) { return QProcess::startDetached(path, {}); };
    }

    void recipeTreeGroupings_data() {
        QTest::addColumn<bool>("byCategory");
        QTest::addColumn<QStringList>("nodes");
        // Rows come by title within the cookbook; a root keeps the order its recipes came in.
        const QString g = "100,100,100", k = "0,0,0";
        const QStringList roots{"Appetizer|Appetizer|Course|Course|0,0,0|bold", "Main Course|Main Course|Course|Course|0,0,0|bold",
                                "Desert|Desert|Course|Course|0,0,0|bold", "Unassigned|Unassigned||Course|0,0,0|bold"};
        QTest::newRow("by course") << false
                                   << QStringList{roots[0], ".1ID|Soup|Recipe Title|Recipe|" + g,
                                                  roots[1], ".2ID|Roast|Recipe Title|RecipeFavorite|" + g,
                                                  ".3ID|Stew|Recipe Title|Recipe|" + g,
                                                  roots[2], ".5ID|Pie|Recipe Title|Recipe|" + g,
                                                  roots[3], ".7ID|Bread|Recipe Title|Recipe|" + g,
                                                  ".6ID|Curry|Recipe Title|Recipe|" + g,
                                                  ".4ID|Salad|Recipe Title|Recipe|" + g};
        QTest::newRow("by course and category")
            << true
            << QStringList{roots[0], ".AppetizerGeneral|General||Category|" + g + "|bold",
                           "..General1ID0|Soup|Recipe Title|Recipe|" + k,
                           roots[1], ".Main CourseGeneral|General||Category|" + g + "|bold",
                           "..General2ID0|Roast|Recipe Title|RecipeFavorite|" + k,
                           "..General3ID0|Stew|Recipe Title|Recipe|" + k,
                           ".Main Course Sunday| Sunday||Category|" + g + "|bold",
                           ".. Sunday2ID1|Roast|Recipe Title|RecipeFavorite|" + k,
                           roots[2], ".DesertSweet|Sweet||Category|" + g + "|bold",
                           "..Sweet5ID0|Pie|Recipe Title|Recipe|" + k,
                           ".5ID1|Pie|Recipe Title|Recipe|" + k,
                           roots[3], ".UNSpicy|Spicy||Category|" + g + "|bold",
                           "..UnassignedSpicy6ID0|Curry|Recipe Title|Recipe|" + k,
                           ".UNLight|Light||Category|" + g + "|bold",
                           "..UnassignedLight4ID0|Salad|Recipe Title|Recipe|" + k};
    }
    void recipeTreeGroupings() {
        QFETCH(bool, byCategory);
        QFETCH(QStringList, nodes);
        Planner p([] {
            using fixture::Recipe;
            fixture::addRecipe({.title = "Soup", .style = "General", .course = "Appetizer"});
            fixture::addRecipe({.title = "Roast", .style = "General, Sunday", .favorite = 1, .course = "Main Course "});
            fixture::addRecipe({.title = "Stew", .style = "General", .course = "Main Course"});
            fixture::addRecipe({.title = "Salad", .style = "Light", .course = ""});
            fixture::addRecipe({.title = "Pie", .style = "Sweet,", .course = "Desert"});
            fixture::addRecipe({.title = "Curry", .style = "Spicy", .course = "Side Dish"});  // names no root
            fixture::addRecipe({.title = "Bread", .course = ""});
            db().Execute(ado::Write::Import, "UPDATE Recipie SET Course = NULL, Style = NULL WHERE Title = 'Bread'");
            fixture::addRecipe({.title = "Other", .cookbook = "Baking", .course = "Appetizer"});
        });
        if (byCategory) p.w->mnuGroupRecipesByCategory_Click();
        QCOMPARE(frmNewMeal::State().RecipeGrouping, byCategory ? 2 : 1);
        QCOMPARE(dump(p.w->tvRecipes), nodes);
        QVERIFY(p.env.boxes().isEmpty());
        p.w->mnuGroupRecipesByCourse_Click();
        QCOMPARE(frmNewMeal::State().RecipeGrouping, 1);
        QCOMPARE(p.w->tvRecipes->Nodes().Count(), 11);
    }

    void recipePopup_data() {
        QTest::addColumn<QString>("tree");
        QTest::addColumn<QString>("node");  // text of the selected node
        QTest::addColumn<bool>("recipe");
        QTest::addColumn<QString>("display");
        QTest::addColumn<bool>("removeVisible");
        // Add as a Course places the recipe picked in the recipe tree, whichever tree shows the pop-up.
        QTest::addColumn<bool>("addAsCourse");
        // The title "Tart " is stored as every name is, without the blank after it.
        QTest::newRow("recipe node") << "recipes" << "Tart" << true << "Display Tart" << false << true;
        QTest::newRow("course root") << "recipes" << "Desert" << false << "Display Recipe" << false << false;
        QTest::newRow("placed recipe") << "meal" << "Tart " << true << "Display Tart" << true << false;
        QTest::newRow("meal time") << "meal" << "Lunch" << false << "Display Recipe" << true << false;
    }
    void recipePopup() {
        QFETCH(QString, tree);
        QFETCH(QString, node);
        QFETCH(bool, recipe);
        QFETCH(QString, display);
        QFETCH(bool, removeVisible);
        QFETCH(bool, addAsCourse);
        Planner p([] { fixture::addRecipe({.title = "Tart ", .course = "Desert"}); });
        QVERIFY(p.w->CreateEmptyNode(vb::ShortDate(Day)));
        p.meal("LD")->SetText("Tart ");
        KeyedTree* t = tree == "meal" ? p.w->tvMealList : p.w->tvRecipes;
        TreeNode* n = nullptr;
        for (int i = 1; i <= t->Nodes().Count() && !n; ++i)
            if (t->Nodes().Item(i)->Text() == node) n = t->Nodes().Item(i);
        QVERIFY(n);
        t->SetSelectedItem(n);
        p.w->SetActiveTree(t);
        p.w->setFocus();
        if (tree == "meal") p.w->tvMealList_MouseUp(Qt::RightButton, {}, false);
        else p.w->tvRecipes_MouseUp(Qt::RightButton, {}, false);
        auto item = [&](const char* name) { return p.w->MenuItem(QLatin1String(name)); };
        for (const char* name : {"mnuDisplayRecipe", "mnuAddRecipeAsSide", "mnuDeleteRecipe", "mnuEditRecipe",
                                 "mnuRenameRecipe", "mnuPrintRecipe", "mnuPrintPreviewRecipe", "mnuToggleFavoriteRecipe"})
            QVERIFY2(item(name)->isEnabled() == recipe, name);
        QCOMPARE(item("mnuAddRecipeAsCourse")->isEnabled(), addAsCourse);
        QCOMPARE(item("mnuSaveCourseAsMeal")->isEnabled(), !recipe);
        QCOMPARE(item("mnuDisplayRecipe")->text(), display);
        QCOMPARE(item("mnuEditRecipe")->text(), recipe ? QStringLiteral("Edit Tart") : QStringLiteral("Edit Recipe"));
        QCOMPARE(item("mnuRemoveRecipeFromMeal")->isVisible(), removeVisible);
        QCOMPARE(item("mnuAddSideDishes")->isEnabled(), recipe);
        QVERIFY(!item("mnuAddRecipie")->isVisible());
        QVERIFY(item("mnuGroupRecipesByCourse")->isChecked());
        QVERIFY(!item("mnuGroupRecipesByCategory")->isChecked());
        QCOMPARE(p.w->mnuRecipePopup->defaultAction(), item("mnuDisplayRecipe"));
    }

    void renameRecipe_data() {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("elsewhere");  // what another program does while the title is asked
        QTest::addColumn<QString>("title");  // the node's text and the stored title afterwards
        QTest::addColumn<QStringList>("boxes");
        QTest::newRow("100 characters") << QString(100, 'x') << "" << QString(100, 'x') << QStringList{};
        QTest::newRow("101 characters") << QString(101, 'x') << "" << "Soup"
                                        << QStringList{"The Title of a recipe cannot contain more than 100 characters."};
        // Measured as it is stored.
        QTest::newRow("100 characters, blanks around") << " " + QString(100, 'x') + "  " << "" << QString(100, 'x')
                                                       << QStringList{};
        QTest::newRow("Cancel") << "" << "" << "Soup" << QStringList{"Soup was not renamed!"};
        // Said as every stale pick says it; the tree shows what is stored.
        QTest::newRow("renamed by another program meanwhile")
            << "Hearty Soup" << "UPDATE Recipie SET Title = 'Carrot Soup' WHERE Title = 'Soup'" << "Carrot Soup"
            << QStringList{"The recipe Soup is no longer in the cookbooks: it was renamed or deleted in another window "
                           "or program after the meal planner showed it."};
    }
    void renameRecipe() {
        QFETCH(QString, answer);
        QFETCH(QString, elsewhere);
        QFETCH(QString, title);
        QFETCH(QStringList, boxes);
        Planner p([] { kitchen(); });
        TreeNode* soup = p.recipe("Soup");
        p.w->tvRecipes->SetSelectedItem(soup);
        p.w->SetActiveTree(p.w->tvRecipes);
        p.w->setFocus();
        InputBoxService::clearLog();
        InputBoxService::scriptAnswers({answer});
        if (!elsewhere.isEmpty())
            InputBoxService::whileNextBoxIsUp([&] { elsewhere::change(p.env, elsewhere::By::Program, elsewhere); });
        p.w->mnuRenameRecipe_Click();
        QCOMPARE(InputBoxService::log()[0].prompt, QStringLiteral("What would you like to title Soup ?"));
        QCOMPARE(InputBoxService::log()[0].title, QStringLiteral("Rename"));
        if (elsewhere.isEmpty()) QCOMPARE(soup->Text(), title);
        else QCOMPARE(recipeTitles(p.w->tvRecipes), (QStringList{"Carrot Soup", "Pancakes", "Pie"}));
        QCOMPARE(scalar("SELECT Title FROM Recipie WHERE ID = 2").toString(), title);
        QCOMPARE(p.texts(), boxes);
    }

    void favouritePicturesAndCoupons() {
        Planner p([] { kitchen(); });
        TreeNode* soup = p.recipe("Soup");
        p.w->tvRecipes->SetSelectedItem(soup);
        p.w->SetActiveTree(p.w->tvRecipes);
        p.w->setFocus();
        p.w->mnuToggleFavoriteRecipe_Click();
        QCOMPARE(soup->ImageKey(), QStringLiteral("RecipeFavorite"));
        QCOMPARE(fixture::recipeField("Soup", "Favorite").toInt(), 1);
        p.w->mnuToggleFavoriteRecipe_Click();
        QCOMPARE(soup->ImageKey(), QStringLiteral("Recipe"));
        QCOMPARE(fixture::recipeField("Soup", "Favorite").toInt(), 0);
        QVERIFY(p.env.boxes().isEmpty());
        // A course node of the plan is no recipe node.
        QVERIFY(p.w->CreateEmptyNode(vb::ShortDate(Day)));
        p.meal("LA")->SetText("Soup");
        p.w->tvMealList->SetSelectedItem(p.meal("LA"));
        p.w->SetActiveTree(p.w->tvMealList);
        p.w->mnuToggleFavoriteRecipe_Click();
        QCOMPARE(p.texts(), QStringList{"Please select a Recipe first."});
        // Find Coupon asks about the recipe tree's node, whichever tree is active.
        p.env.clearBoxes();
        p.w->tvRecipes->SetSelectedItem(p.recipe("Pie"));
        p.w->mnuFindRecipeCoupon_Click();
        QCOMPARE(p.texts(), QStringList{"No Coupons were found for Pie."});
        QCOMPARE(p.env.boxes()[0].icon(), int(vbExclamation));
        // With a coupon for an ingredient the coupon window lists it instead.
        p.env.clearBoxes();
        p.env.exec("INSERT INTO Coupons (Manufacturer, Product, Size) VALUES ('Domino', 'Sugar', '4 lb')");
        p.w->mnuFindRecipeCoupon_Click();
        QVERIFY(p.env.boxes().isEmpty());
        QPointer<frmAvailableCoupons> coupons = frmAvailableCoupons::OpenInstance();
        QVERIFY(coupons);
        QCOMPARE(coupons->windowTitle(), QStringLiteral("Possible Coupons for Pie"));
        QCOMPARE(coupons->lvAvailableCoupons->ListItems().Count(), 1);
        delete coupons.data();
    }

    void deleteRecipe_data() {
        QTest::addColumn<bool>("placed");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QStringList>("boxes");
        QTest::addColumn<bool>("deleted");
        QTest::newRow("not placed, No") << false << int(vbNo)
                                        << QStringList{"Are you sure you want to permanently delete Soup?"} << false;
        QTest::newRow("not placed, Yes") << false << int(vbYes)
                                         << QStringList{"Are you sure you want to permanently delete Soup?"} << true;
        QTest::newRow("placed, No") << true << int(vbNo) << QStringList{"Soup is part of a Meal, Delete it anyway?"}
                                    << false;
        QTest::newRow("placed, Yes") << true << int(vbYes) << QStringList{"Soup is part of a Meal, Delete it anyway?"}
                                     << true;
    }
    void deleteRecipe() {
        QFETCH(bool, placed);
        QFETCH(int, answer);
        QFETCH(QStringList, boxes);
        QFETCH(bool, deleted);
        Planner p([] { kitchen(); });
        QVERIFY(p.w->CreateEmptyNode(vb::ShortDate(Day)));
        if (placed) p.drop(p.payload("Soup"), p.meal("LA"));
        p.w->tvRecipes->SetSelectedItem(p.recipe("Soup"));
        p.w->tvRecipes->setFocus();
        p.w->SetActiveTree(p.w->tvRecipes);
        p.env.answer({answer});
        p.w->mnuDeleteRecipe_Click();
        QCOMPARE(p.texts(), boxes);
        QCOMPARE(p.env.boxes()[0].title, placed ? QStringLiteral("Delete?") : QStringLiteral("Confirm Delete"));
        QCOMPARE(scalar("SELECT COUNT(*) FROM Recipie WHERE Title = 'Soup'").toInt(), deleted ? 0 : 1);
        QCOMPARE(p.recipe("Soup") == nullptr, deleted);
        if (placed) {
            QCOMPARE(p.meal("LA")->Text(), deleted ? QStringLiteral("Appetizer:") : QStringLiteral("Soup"));
            QCOMPARE(p.list().isEmpty(), deleted);
        }
    }

    void deleteKeyActsOnlyInTheTrees() {
        Planner p([] { kitchen(); });
        p.w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(p.w));
        p.w->tvRecipes->SetSelectedItem(p.recipe("Soup"));
        p.w->lvGuests->setFocus();
        QTest::keyClick(p.w->lvGuests->tree(), Qt::Key_Delete);
        QVERIFY(p.env.boxes().isEmpty());
        p.w->tvRecipes->setFocus();
        p.env.answer({vbNo});
        QTest::keyClick(p.w->tvRecipes, Qt::Key_Delete);
        QCOMPARE(p.texts(), QStringList{"Are you sure you want to permanently delete Soup?"});
    }

    void mealCommandsNeedAMealNode_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("node");
        QTest::addColumn<QString>("message");
        for (const char* node : {"Lunch", "LA"}) {
            QTest::addRow("rename %s", node) << "rename" << node << "You must select a 'Meal Name' to change first";
            QTest::addRow("delete %s", node) << "delete" << node << "You must select a 'Meal Name' to delete first";
            QTest::addRow("favourite %s", node) << "favourite" << node << "You must select a 'Meal' to change first.";
        }
    }
    void mealCommandsNeedAMealNode() {
        QFETCH(QString, command);
        QFETCH(QString, node);
        QFETCH(QString, message);
        Planner p;
        QVERIFY(p.w->CreateEmptyNode(vb::ShortDate(Day)));
        p.w->tvMealList->SetSelectedItem(p.meal(node));
        const QStringList before = dump(p.w->tvMealList);
        if (command == "rename") p.w->mnuRenameMeal_Click();
        else if (command == "delete") p.w->mnuDeleteMeal_Click();
        else p.w->mnuToggleFavoriteMeal_Click();
        QCOMPARE(p.texts(), QStringList{message});
        QCOMPARE(p.env.boxes()[0].style, int(vbExclamation));
        QCOMPARE(dump(p.w->tvMealList), before);
        QVERIFY(!QGuiApplication::overrideCursor());
    }

    void changeDate() {
        Planner p;
        QVERIFY(p.w->CreateEmptyNode(vb::ShortDate(Day)));
        QVERIFY(p.w->CreateEmptyNode(vb::ShortDate(Day.addDays(1))));
        p.w->tvMealList->SetSelectedItem(p.meal());
        answerDate(QDate(2031, 4, 1));
        p.w->mnuChangeDate_Click();
        // The meal's text was a date; once a date is set after it, it is not.
        QCOMPARE(p.texts(), QStringList{"This is a date!"});
        QCOMPARE(p.env.boxes()[0].style, int(vbOKOnly));
        answerDate(QDate(2031, 4, 2));
        p.w->mnuChangeDate_Click();
        QCOMPARE(p.meal()->Text(), D + " - 4/2/2031");
        QCOMPARE(p.meal()->Tag(), QStringLiteral("Meal::4/2/2031"));
        QCOMPARE(p.texts().size(), 1);
        p.env.clearBoxes();
        // The other meal asks for a day already set: refused.
        TreeNode* tuesday = p.w->tvMealList->Nodes().Item(QStringLiteral("Tuesday, Mar 11 2031"));
        p.w->tvMealList->SetSelectedItem(tuesday);
        answerDate(QDate(2031, 4, 2));
        p.w->mnuChangeDate_Click();
        QCOMPARE(p.texts(), (QStringList{"This is a date!",
                                         "The Date, 4/2/2031, has already been used, Please select again."}));
        QCOMPARE(p.env.boxes()[1].title, QStringLiteral("Notice"));
        p.env.clearBoxes();
        QCOMPARE(tuesday->Text(), QStringLiteral("Tuesday, Mar 11 2031"));
        QCOMPARE(tuesday->Tag(), QStringLiteral("Meal::"));
        p.w->tvMealList->SetSelectedItem(tuesday);
        answerDate(QDate(2031, 12, 2));
        p.w->mnuChangeDate_Click();
        QCOMPARE(tuesday->Tag(), QStringLiteral("Meal::12/2/2031"));
        // 2/2/2031 is written inside 12/2/2031 but is another day.
        p.w->tvMealList->SetSelectedItem(p.meal());
        answerDate(QDate(2031, 2, 2));
        p.w->mnuChangeDate_Click();
        QCOMPARE(p.meal()->Text(), D + " - 2/2/2031");
        QCOMPARE(p.texts(), QStringList{"This is a date!"});  // Tuesday's, asked for 12/2/2031
        // A node that shows a date is told so; cancelling changes nothing.
        p.env.clearBoxes();
        TreeNode* lunch = p.meal("Lunch");
        lunch->SetText("4/9/2031");
        p.w->tvMealList->SetSelectedItem(lunch);
        answerDate(QDate());
        p.w->mnuChangeDate_Click();
        QCOMPARE(p.texts(), QStringList{"This is a date!"});
        QCOMPARE(lunch->Text(), QStringLiteral("4/9/2031"));
    }

    // The purge asks about, and deletes, the meals of the days before today: tonight's stays.
    void purgeTakesOnlyDaysBeforeToday_data() {
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("left");
        QTest::newRow("No") << int(vbNo) << 5;
        QTest::newRow("Yes") << int(vbYes) << 4;
    }
    void purgeTakesOnlyDaysBeforeToday() {
        QFETCH(int, answer);
        QFETCH(int, left);
        Planner p;
        p.w->mnuPurgeOldMeals_Click();
        QCOMPARE(p.texts(), QStringList{"There were no Meals to remove from the database."});
        p.env.clearBoxes();
        const QDate today = QDate::currentDate();
        for (const QString& dates : {vb::IsoDate(today.addDays(-1)), vb::IsoDate(today), vb::IsoDate(today.addDays(1)),
                                     QString(), QStringLiteral("soon")})
            db().Execute(ado::Write::Import, "INSERT INTO Meal (Name, Dates) VALUES ('m', ?)", {dates});
        p.env.answer({answer});
        p.w->mnuPurgeOldMeals_Click();
        QCOMPARE(p.texts(), QStringList{"This option will delete  1 meals prior to today, " +
                                        today.toString("dddd, MMM d yyyy") + ".\r\n\r\nDo you wish to continue?"});
        QCOMPARE(p.env.boxes()[0].title, QStringLiteral("Purge Meals"));
        QCOMPARE(scalar("SELECT COUNT(*) FROM Meal").toInt(), left);
        if (answer == vbYes)
            QCOMPARE(rows("SELECT Dates FROM Meal ORDER BY ID"),
                     (QStringList{vb::IsoDate(today), vb::IsoDate(today.addDays(1)), "", "soon"}));
    }

    void deleteMeal_data() {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("saved");
        QTest::addColumn<bool>("gone");
        QTest::newRow("saved, Yes") << int(vbYes) << true << true;
        QTest::newRow("saved, No") << int(vbNo) << true << false;
        QTest::newRow("never saved, Yes") << int(vbYes) << false << true;
    }
    void deleteMeal() {
        QFETCH(int, answer);
        QFETCH(bool, saved);
        QFETCH(bool, gone);
        Planner p;
        if (saved)
            for (const char* t : {"Lunch", "Dinner"})
                db().Execute(ado::Write::Import, "INSERT INTO Meal (Name, Meal) VALUES (?, ?)", {D, QString::fromLatin1(t)});
        QVERIFY(p.w->CreateEmptyNode(vb::ShortDate(Day)));
        p.w->tvMealList->SetSelectedItem(p.meal());
        p.env.answer({answer});
        p.w->mnuDeleteMeal_Click();
        QCOMPARE(p.texts(), QStringList{"Are you sure that you want to delete the Meal " + D + " ?"});
        QCOMPARE(p.env.boxes()[0].title, QStringLiteral("Delete Meal"));
        QCOMPARE(p.meal() == nullptr, gone);
        QCOMPARE(p.w->tvMealList->Nodes().Count(), gone ? 0 : 13);
        QCOMPARE(scalar("SELECT COUNT(*) FROM Meal").toInt(), saved && !gone ? 2 : 0);
        QVERIFY(!QGuiApplication::overrideCursor());
    }

    void renameMeal_data() {
        QTest::addColumn<int>("keep");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("setUp");  // a statement run before the rename, "" for none
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QStringList>("stored");
        QTest::addColumn<QStringList>("boxes");
        const QString ask = "Would you like to keep the " + D + " date for this Meal?";
        QTest::newRow("date kept") << int(vbYes) << "Picnic" << "" << "Picnic - " + D
                                   << QStringList{"Picnic - " + D, "Picnic - " + D} << QStringList{ask};
        QTest::newRow("date dropped") << int(vbNo) << "Picnic" << "" << "Picnic" << QStringList{"Picnic", "Picnic"}
                                      << QStringList{ask};
        QTest::newRow("cancelled") << int(vbNo) << "" << "" << D << QStringList{D, D} << QStringList{ask};
        QTest::newRow("name in use") << int(vbNo) << "Brunch" << "" << D << QStringList{D, D}
                                     << QStringList{ask, "That Meal name already exists, please re-enter."};
        // A write that fails is told by its cause, and no name is called taken.
        QTest::newRow("the write fails")
            << int(vbNo) << "Picnic"
            << "CREATE TRIGGER FullDisk BEFORE UPDATE OF Name ON Meal BEGIN SELECT RAISE(ABORT, 'database or disk is "
               "full'); END"
            << D << QStringList{D, D}
            << QStringList{ask, "Error: database or disk is full (Occurred in Meal.ChangeName)"};
    }
    void renameMeal() {
        QFETCH(int, keep);
        QFETCH(QString, answer);
        QFETCH(QString, setUp);
        QFETCH(QString, shown);
        QFETCH(QStringList, stored);
        QFETCH(QStringList, boxes);
        Planner p([] {
            for (const char* t : {"Lunch", "Dinner"})
                db().Execute(ado::Write::Import, "INSERT INTO Meal (Name, Meal) VALUES (?, ?)", {D, QString::fromLatin1(t)});
            db().Execute(ado::Write::Import, "INSERT INTO Meal (Name, Meal) VALUES ('Brunch', 'Lunch')");
        });
        if (!setUp.isEmpty()) p.env.exec(setUp);
        QVERIFY(p.w->CreateEmptyNode(vb::ShortDate(Day)));
        p.w->tvMealList->SetSelectedItem(p.meal());
        p.env.answer({keep});
        InputBoxService::clearLog();
        InputBoxService::scriptAnswers({answer});
        p.w->mnuRenameMeal_Click();
        QCOMPARE(InputBoxService::log()[0].prompt, "What is the new name you would like to use for " + D + "?");
        QCOMPARE(InputBoxService::log()[0].title, QStringLiteral("Meal "));
        QCOMPARE(p.meal()->Text(), shown);
        QCOMPARE(rows("SELECT Name FROM Meal WHERE ID <= 2 ORDER BY ID"), stored);
        QCOMPARE(p.texts(), boxes);
        // Later commands find the meal by what the node shows.
        if (shown != D) {
            p.w->mnuToggleFavoriteMeal_Click();
            QCOMPARE(scalar("SELECT Favorite FROM Meal WHERE ID = 1").toInt(), 1);
        }
    }

    void favouriteMealPictures() {
        Planner p([] { db().Execute(ado::Write::Import, "INSERT INTO Meal (Name, Meal) VALUES (?, 'Lunch')", {D}); });
        QVERIFY(p.w->CreateEmptyNode(vb::ShortDate(Day)));
        p.w->tvMealList->SetSelectedItem(p.meal());
        QStringList seen{p.meal()->ImageKey()};
        for (int i = 0; i < 3; ++i) {
            p.w->mnuToggleFavoriteMeal_Click();
            seen << p.meal()->ImageKey();
        }
        QCOMPARE(seen, (QStringList{"Meal", "Calendar", "MealCheap", "Calendar"}));
        QCOMPARE(scalar("SELECT Favorite FROM Meal").toInt(), 1);
        QVERIFY(p.env.boxes().isEmpty());
    }

    void saveCourseAsMeal() {
        Planner p([] {
            kitchen();
            db().Execute(ado::Write::Import, "INSERT INTO Meal (Name, Meal, Appetizer) VALUES ('Sunday', 'Lunch', 'Soup')");
            db().Execute(ado::Write::Import, "INSERT INTO Meal (Name, Meal, Appetizer) VALUES ('Sunday', 'Dinner', 'Soup')");
        });
        QVERIFY(p.w->CreateEmptyNode(vb::ShortDate(Day)));
        p.meal("LA")->SetText("Soup");
        p.meal("LD")->SetText("Pie");
        // Nothing selected, or the meal root: nothing.
        p.w->mnuSaveCourseAsMeal_Click();
        p.w->tvMealList->SetSelectedItem(p.meal());
        p.w->mnuSaveCourseAsMeal_Click();
        QVERIFY(p.env.boxes().isEmpty());
        // An empty group.
        p.w->tvMealList->SetSelectedItem(p.meal("BreakFast"));
        p.w->mnuSaveCourseAsMeal_Click();
        QCOMPARE(p.texts(), QStringList{"That Course has not had any Recipes added to it, please add a Recipe(s) "
                                        "before saving."});
        // Cancelled: nothing stored, the picture stays.
        p.env.clearBoxes();
        p.w->tvMealList->SetSelectedItem(p.meal("Lunch"));
        answerMealName(QString());
        p.w->mnuSaveCourseAsMeal_Click();
        QCOMPARE(scalar("SELECT COUNT(*) FROM Meal").toInt(), 2);
        QCOMPARE(p.meal("Lunch")->ImageKey(), QStringLiteral("Meal"));
        // Saved: an undated row, the missing course empty; the plan's root is a day, so no
        // question about the meal it came from.
        answerMealName(QStringLiteral("Light Lunch"), QStringLiteral("Family"));
        p.w->mnuSaveCourseAsMeal_Click();
        QCOMPARE(rows("SELECT Name, Meal, Category, Dates, Appetizer, MainCourse, Desert FROM Meal WHERE ID > 2"),
                 QStringList{"Light Lunch|Lunch|Family||Soup||Pie"});
        QCOMPARE(p.meal("Lunch")->ImageKey(), QStringLiteral("MealSaved"));
        QVERIFY(p.env.boxes().isEmpty());
        // From a saved meal: leave the course (Yes) or take it out of that meal (No).
        p.meal()->SetText("Sunday");
        p.env.answer({vbYes, vbNo});
        for (const char* name : {"Copy One", "Copy Two"}) {
            answerMealName(QString::fromLatin1(name));
            p.w->mnuSaveCourseAsMeal_Click();
        }
        QCOMPARE(p.texts(), (QStringList{"Do you want to leave this Course as part of the original Meal?",
                                         "Do you want to leave this Course as part of the original Meal?"}));
        QCOMPARE(p.env.boxes()[0].title, QStringLiteral("Remove Course"));
        QCOMPARE(rows("SELECT Meal FROM Meal WHERE Name = 'Sunday'"), QStringList{"Dinner"});
    }

    void saveMealAsStoresThePlan_data() {
        QTest::addColumn<bool>("guest");
        QTest::addColumn<QList<int>>("answers");
        QTest::addColumn<int>("mealRows");
        QTest::addColumn<QStringList>("boxes");
        const QString noGuests = "There have been no guests selected. Do you wish to save this Meal anyway?";
        QTest::newRow("a guest ticked") << true << QList<int>{} << 2 << QStringList{};
        QTest::newRow("no guest, Yes") << false << QList<int>{vbYes} << 2 << QStringList{noGuests};
        QTest::newRow("no guest, No") << false << QList<int>{vbNo} << 0 << QStringList{noGuests};
    }
    void saveMealAsStoresThePlan() {
        QFETCH(bool, guest);
        QFETCH(QList<int>, answers);
        QFETCH(int, mealRows);
        QFETCH(QStringList, boxes);
        Planner p([] {
            kitchen();
            db().Execute(ado::Write::Import, "INSERT INTO Guests (GuestName) VALUES ('Ann')");
        });
        if (guest) p.w->lvGuests->ListItems().Item(1)->SetChecked(true);
        QVERIFY(p.w->CreateEmptyNode(vb::ShortDate(Day)));
        p.drop(p.payload("Soup"), p.meal("LA"));
        p.drop(p.payload("Pancakes"), p.meal("DM"));
        p.w->tvMealList->SetSelectedItem(p.meal());
        p.env.answer(answers);
        answerMealName(QStringLiteral("Monday Plan"));
        p.w->mnuSaveMealAs_Click();
        QCOMPARE(p.texts(), boxes);
        if (!guest) {
            QCOMPARE(p.env.boxes()[0].title, QStringLiteral("No Guests"));
            QCOMPARE(p.env.boxes()[0].style, int(vbYesNo + vbQuestion + vbDefaultButton2 + vbMsgBoxHelpButton));
        }
        QCOMPARE(scalar("SELECT COUNT(*) FROM Meal").toInt(), mealRows);
        if (mealRows)
            QCOMPARE(rows("SELECT Name, Meal, Dates, Appetizer, MainCourse FROM Meal ORDER BY ID"),
                     (QStringList{"Monday Plan|Dinner|2031-03-10||Pancakes", "Monday Plan|Lunch|2031-03-10|Soup|"}));
        QCOMPARE(rows("SELECT GuestName, RecipeName FROM GuestServed ORDER BY RecipeName"),
                 (guest ? QStringList{"Ann|Pancakes", "Ann|Soup"} : QStringList{}));
    }

    void toolbarSaveStoresEveryMeal() {
        Planner p([] { kitchen(); });
        QVERIFY(p.w->CreateEmptyNode(vb::ShortDate(Day)));
        QVERIFY(p.w->CreateEmptyNode(vb::ShortDate(Day.addDays(1))));
        p.click(p.w->tbMeal, "Save");
        QCOMPARE(p.texts(), QStringList{"There have been no recipies added to the meal list."});
        p.env.clearBoxes();
        p.drop(p.payload("Soup"), p.meal("LA"));
        p.drop(p.payload("Pie"), p.w->tvMealList->Nodes().Item("Tuesday, Mar 11 2031BD"));
        // A date set on a meal is the day it is stored for.
        p.w->tvMealList->SetSelectedItem(p.meal());
        answerDate(QDate(2031, 5, 1));
        p.w->mnuChangeDate_Click();
        p.env.answer({vbCancel});
        p.click(p.w->tbMeal, "Save");
        QCOMPARE(scalar("SELECT COUNT(*) FROM Meal").toInt(), 0);
        p.env.answer({vbOK});
        answerMealName(QStringLiteral("Week"));
        p.click(p.w->tbMeal, "Save");
        QCOMPARE(p.env.boxes()[1].text, QStringLiteral("This will save the entire current list, Continue?"));
        QCOMPARE(p.env.boxes()[1].style, int(vbOKCancel + vbQuestion));
        QCOMPARE(rows("SELECT Name, Meal, Dates, Appetizer, Desert FROM Meal ORDER BY ID"),
                 (QStringList{"Week|Lunch|2031-05-01|Soup|", "Week|Breakfast|2031-03-11||Pie"}));
    }

    // The main window's calendar bolds the days the planner stores meals for, and no longer
    // bolds the day of a meal it deletes, as a restart shows them; other days keep what they had.
    void calendarFollowsThePlanner_data() {
        QTest::addColumn<QString>("action");
        QTest::addColumn<bool>("bold");
        QTest::newRow("toolbar Save") << "save" << true;
        QTest::newRow("Save Meal As") << "save as" << true;
        QTest::newRow("meal deleted") << "delete" << false;
    }
    void calendarFollowsThePlanner() {
        QFETCH(QString, action);
        QFETCH(bool, bold);
        const QDate other = Day.addDays(20);
        Planner p([&] {
            kitchen();
            db().Execute(ado::Write::Import, "INSERT INTO Guests (GuestName) VALUES ('Ann')");
            db().Execute(ado::Write::Import, "INSERT INTO Meal (Name, Meal, Dates) VALUES ('Later', 'Dinner', ?)", {vb::IsoDate(other)});
            if (action == "delete")
                db().Execute(ado::Write::Import, "INSERT INTO Meal (Name, Meal, Dates) VALUES (?, 'Lunch', ?)", {D, vb::IsoDate(Day)});
        });
        frmMain main;
        main.ShowPlannedDays();  // as the start-up leaves the calendar
        QCOMPARE(main.calMeals_DayBold(Day), action == "delete");
        QVERIFY(main.calMeals_DayBold(other));
        p.w->lvGuests->ListItems().Item(1)->SetChecked(true);
        QVERIFY(p.w->CreateEmptyNode(vb::ShortDate(Day)));
        if (action == "delete") {
            p.w->tvMealList->SetSelectedItem(p.meal());
            p.env.answer({vbYes});
            p.w->mnuDeleteMeal_Click();
            QCOMPARE(scalar("SELECT COUNT(*) FROM Meal WHERE Name = ?", {D}).toInt(), 0);
        } else {
            p.drop(p.payload("Soup"), p.meal("LA"));
            p.w->tvMealList->SetSelectedItem(p.meal());
            answerMealName(QStringLiteral("Monday Plan"));
            if (action == "save") {
                p.env.answer({vbOK});
                p.click(p.w->tbMeal, "Save");
            } else {
                p.w->mnuSaveMealAs_Click();
            }
            QCOMPARE(scalar("SELECT Dates FROM Meal WHERE Name = 'Monday Plan'").toString(), vb::IsoDate(Day));
        }
        QCOMPARE(main.calMeals_DayBold(Day), bold);
        QVERIFY(main.calMeals_DayBold(other));
        if (const QString shots = qEnvironmentVariable("PANTROVA_SHOTS"); !shots.isEmpty()) {
            main.calMeals->setCurrentPage(Day.year(), Day.month());
            main.calMeals->resize(320, 220);
            main.calMeals->grab().save(shots + "/calendar-" + QString(QTest::currentDataTag()).replace(' ', '-') + ".png");
        }
    }

    void removeFromMeal() {
        Planner p([] { kitchen(); });
        QVERIFY(p.w->CreateEmptyNode(vb::ShortDate(Day)));
        p.meal("DD")->SetText("Pie");
        p.w->tvMealList->SetSelectedItem(p.meal("DD"));
        p.w->mnuRemoveRecipeFromMeal_Click();
        QCOMPARE(p.meal("DD")->Text(), QStringLiteral("Desert:"));
        p.w->tvMealList->SetSelectedItem(p.meal("BreakFast"));
        p.env.answer({vbNo, vbYes});
        p.w->mnuRemoveRecipeFromMeal_Click();
        QVERIFY(p.meal("BreakFast"));
        p.w->mnuRemoveRecipeFromMeal_Click();
        QVERIFY(!p.meal("BreakFast"));
        QVERIFY(!p.meal("BA"));
        QCOMPARE(p.texts(), QStringList(2, "You have chosen to remove a complete Course from this Meal. Are you certain?"));
    }

    void dropOnACourseRoot_data() {
        QTest::addColumn<QString>("dragged");  // a recipe's title, or a course root's key
        QTest::addColumn<QString>("target");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("parent");  // where Soup is afterwards
        QTest::addColumn<QString>("course");
        QTest::addColumn<QStringList>("boxes");
        QTest::newRow("Yes") << "Soup" << "Desert" << int(vbYes) << "Desert" << "Desert"
                             << QStringList{"Add Soup as a Desert?"};
        QTest::newRow("No") << "Soup" << "Desert" << int(vbNo) << "Appetizer" << "Appetizer"
                            << QStringList{"Add Soup as a Desert?"};
        QTest::newRow("on Unassigned") << "Soup" << "Unassigned" << 0 << "Appetizer" << "Appetizer"
                                       << QStringList{"A Recipe can only be added to a course."};
        QTest::newRow("course root dragged") << "Appetizer" << "Desert" << 0 << "Appetizer" << "Appetizer"
                                             << QStringList{};
    }
    void dropOnACourseRoot() {
        QFETCH(QString, dragged);
        QFETCH(QString, target);
        QFETCH(int, answer);
        QFETCH(QString, parent);
        QFETCH(QString, course);
        QFETCH(QStringList, boxes);
        Planner p([] { kitchen(); });
        TreeNode* node = dragged == "Soup" ? p.recipe("Soup") : p.w->tvRecipes->Nodes().Item(dragged);
        const QString key = node->Key();
        p.w->tvRecipes_MouseDown(Qt::LeftButton, p.center(p.w->tvRecipes, node));
        const QPoint pos = p.center(p.w->tvRecipes, p.w->tvRecipes->Nodes().Item(target));
        const DragPayload payload = KeyedDrag::PayloadFrom(p.w->tvRecipes, key, node->Text());
        p.w->tvRecipes_DragOver(payload, pos);
        p.env.answer({answer});
        p.w->tvRecipes_DragDrop(payload, pos);
        QCOMPARE(p.texts(), boxes);
        TreeNode* soup = p.recipe("Soup");
        QCOMPARE(soup->Parent()->Key(), parent);
        QCOMPARE(soup->Key(), QStringLiteral("2ID"));
        QCOMPARE(fixture::recipeField("Soup", "Course").toString(), course);
        QCOMPARE(p.w->tvRecipes->Nodes().Count(), 7);  // a dragged course root stays with its recipes
        QVERIFY(frmNewMeal::State().DraggedRecipe.isEmpty());
        QVERIFY(!p.w->Timer1->isActive());
    }

    void dragTimers() {
        Planner p([] {
            for (int i = 0; i < 60; ++i) fixture::addRecipe({.title = QStringLiteral("R%1").arg(i), .course = "Desert"});
        });
        const DragPayload payload = p.payload("R0");
        p.w->tvRecipes_DragOver(payload, QPoint(10, 3));
        QVERIFY(p.w->Timer1->isActive());
        QCOMPARE(frmNewMeal::State().DragScrollDirection, -1);
        QVERIFY(p.w->Timer2->isActive());
        const int h = p.w->tvRecipes->viewport()->height();
        p.w->tvRecipes_DragOver(payload, QPoint(10, h - 3));
        QCOMPARE(frmNewMeal::State().DragScrollDirection, 1);
        p.w->tvRecipes_DragOver(payload, QPoint(10, h / 2));
        QVERIFY(!p.w->Timer1->isActive());
        // Resting on a closed course root with recipes opens it.
        TreeNode* desert = p.w->tvRecipes->Nodes().Item("Desert");
        desert->SetExpanded(false);
        p.w->tvRecipes->SetDropHighlight(desert);
        p.w->Timer2_Timer();
        QVERIFY(desert->Expanded());
        p.w->tvRecipes->SetDropHighlight(nullptr);
        p.w->Timer2_Timer();  // nothing highlighted: nothing
        const int before = p.w->tvRecipes->verticalScrollBar()->value();
        frmNewMeal::State().DragScrollDirection = 1;
        p.w->Timer1_Timer();
        QVERIFY(p.w->tvRecipes->verticalScrollBar()->value() > before);
        p.w->tvRecipes_MouseUp(Qt::LeftButton);
        QVERIFY(!p.w->Timer1->isActive() && !p.w->Timer2->isActive());
    }

    // A recipe dragged through the recipe tree's scroll zone and on to the meal tree leaves no
    // highlighted row behind in either tree, and the recipe tree stops scrolling and opening.
    void dragLeavesNoHighlight_data() {
        QTest::addColumn<QList<int>>("answers");
        QTest::newRow("placed") << QList<int>{};
        QTest::newRow("replacement refused") << QList<int>{vbNo};
    }
    void dragLeavesNoHighlight() {
        QFETCH(QList<int>, answers);
        Planner p([] {
            for (int i = 0; i < 60; ++i) fixture::addRecipe({.title = QStringLiteral("R%1").arg(i), .course = "Desert"});
        });
        p.w->CreateEmptyNode(vb::ShortDate(Day));
        TreeNode* course = p.w->tvMealList->Nodes().Item(D + "BD");
        if (!answers.isEmpty()) course->SetText(QStringLiteral("R5"));
        const std::unique_ptr<QMimeData> data(KeyedDrag::Encode(p.payload("R0")));
        auto send = [&](QWidget* viewport, QEvent::Type type, const QPoint& pos) {
            if (type == QEvent::DragLeave) {
                QDragLeaveEvent leave;
                QApplication::sendEvent(viewport, &leave);
                return;
            }
            if (type == QEvent::Drop) {
                QDropEvent drop(QPointF(pos), Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
                QApplication::sendEvent(viewport, &drop);
                return;
            }
            QDragMoveEvent move(pos, Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier, type);
            QApplication::sendEvent(viewport, &move);
        };
        QWidget* recipes = p.w->tvRecipes->viewport();
        send(recipes, QEvent::DragEnter, QPoint(10, 3));
        send(recipes, QEvent::DragMove, QPoint(10, 3));
        QVERIFY(p.w->tvRecipes->DropHighlight());
        QVERIFY(p.w->Timer1->isActive());
        send(recipes, QEvent::DragLeave, QPoint());
        QVERIFY(!p.w->tvRecipes->DropHighlight());
        QVERIFY(!p.w->Timer1->isActive() && !p.w->Timer2->isActive());

        QWidget* meals = p.w->tvMealList->viewport();
        const QPoint at = p.center(p.w->tvMealList, course);
        send(meals, QEvent::DragEnter, at);
        send(meals, QEvent::DragMove, at);
        QCOMPARE(p.w->tvMealList->DropHighlight(), course);
        p.env.answer(answers);
        send(meals, QEvent::Drop, at);
        QCOMPARE(course->Text(), answers.isEmpty() ? QStringLiteral("R0") : QStringLiteral("R5"));
        QVERIFY(!p.w->tvMealList->DropHighlight());
        QVERIFY(!p.w->tvRecipes->DropHighlight());
        if (!answers.isEmpty()) shot(p.w, "planner-after-drag");
    }

    void bothPrintCommandsPrintTheMealReport() {
        Planner p([] { db().Execute(ado::Write::Import, "INSERT INTO Meal (Name, Meal, Dates) VALUES ('Roast', 'Dinner', '2031-03-10')"); });
        QList<bool> dialogs;
        const QString pdf = p.env.folder() + "/meals.pdf";
        report::PrintService::setSetup([&](QPrinter& printer, bool showDialog, const QString&) {
            dialogs << showDialog;
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(pdf);
            return true;
        });
        for (const char* item : {"mnuPrintMeal", "mnuPrintWeeklyMeals"}) p.w->MenuItem(QLatin1String(item))->trigger();
        report::PrintService::clearSetup();
        QCOMPARE(dialogs, (QList<bool>{false, false}));
        QVERIFY(QFileInfo(pdf).size() > 0);
        QVERIFY(p.env.boxes().isEmpty());
    }

    void screenshot() {
        Planner p([] {
            kitchen();
            for (const char* g : {"Ann", "Bob", "Cleo"})
                db().Execute(ado::Write::Import, "INSERT INTO Guests (GuestName) VALUES (?)", {QString::fromLatin1(g)});
        });
        p.w->lvGuests->ListItems().Item(1)->SetChecked(true);
        p.w->lvGuests->ListItems().Item(3)->SetChecked(true);
        QVERIFY(p.w->CreateEmptyNode(vb::ShortDate(Day)));
        p.drop(p.payload("Soup"), p.meal("LA"));
        p.drop(p.payload("Pancakes"), p.meal("LM"));
        p.drop(p.payload("Pie"), p.meal("DD"));
        p.w->mnuExpandView_Click();
        QVERIFY(p.meal("DD")->Parent()->Expanded());
        shot(p.w, "planner");
        QCOMPARE(p.list(), (QStringList{"Milk|2 1/2|cup", "Carrot|3|whole", "Flour|2|cup", "Sugar|1|cup"}));
    }

    // The stored meal behind the picked node is renamed, deleted or joined onto another meal
    // elsewhere: Rename and Favorite say so and change nothing stored.
    // A recipe renamed or deleted through the record class while the planner is open (another
    // window of this program): the recipe tree follows at once, the renamed recipe keeps its
    // course in the plan, and nothing is said.
    void followsRecipeChangesOfThisProgram_data() {
        QTest::addColumn<bool>("renamed");
        QTest::addColumn<QStringList>("titles");
        QTest::newRow("renamed") << true << QStringList{"Jasmine Rice", "Pie"};
        QTest::newRow("deleted") << false << QStringList{"Pie"};
    }
    void followsRecipeChangesOfThisProgram() {
        QFETCH(bool, renamed);
        QFETCH(QStringList, titles);
        Planner p([] { rice(); });
        QVERIFY(p.w->CreateEmptyNode(vb::ShortDate(Day)));
        p.drop(p.payload("Steamed Jasmine Rice"), p.meal("DM"));
        QCOMPARE(p.meal("DM")->Text(), QStringLiteral("Steamed Jasmine Rice"));
        if (renamed) clsRecipies().RenameRecipie("Steamed Jasmine Rice", "Jasmine Rice");
        else QCOMPARE(clsRecipies().DeleteRecipie("Steamed Jasmine Rice"), int(clsRecipies::Deleted));
        QCoreApplication::processEvents();
        QCOMPARE(recipeTitles(p.w->tvRecipes), titles);
        QVERIFY(p.env.boxes().isEmpty());
        if (!renamed) return;
        QCOMPARE(p.meal("DM")->Text(), QStringLiteral("Jasmine Rice"));
        // The renamed node places the recipe under its new title, ingredients and all.
        p.drop(p.payload("Jasmine Rice"), p.meal("LM"));
        QCOMPARE(p.meal("LM")->Text(), QStringLiteral("Jasmine Rice"));
        QCOMPARE(p.list(), (QStringList{"Rice|4|cup", "Water|6|cup"}));
        QVERIFY(p.env.boxes().isEmpty());
    }

    // The same change made where the planner is not told (a write on the shared connection that
    // announces nothing, or another program): a drop, Add as a Course or Display of the title
    // the tree still shows says the recipe is gone, places nothing, and the tree is read anew.
    void picksAfterRecipeChangesElsewhere_data() {
        QTest::addColumn<QString>("change");
        QTest::addColumn<elsewhere::By>("by");
        QTest::addColumn<QString>("pick");
        QTest::addColumn<QStringList>("titles");  // the recipe tree after the pick
        const QString renamed = "UPDATE Recipie SET Title = 'Jasmine Rice' WHERE Title = 'Steamed Jasmine Rice'";
        const QString deleted = "DELETE FROM Recipie WHERE Title = 'Steamed Jasmine Rice'";
        for (elsewhere::By by : {elsewhere::By::Window, elsewhere::By::Program}) {
            for (const char* pick : {"drop", "add as course", "display"}) {
                auto row = [&](const char* change) {
                    return &QTest::newRow(
                        elsewhere::rowName((QByteArray(change) + ", " + pick).constData(), by).constData());
                };
                *row("renamed") << renamed << by << pick << QStringList{"Jasmine Rice", "Pie"};
                *row("deleted") << deleted << by << pick << QStringList{"Pie"};
            }
        }
    }
    void picksAfterRecipeChangesElsewhere() {
        QFETCH(QString, change);
        QFETCH(elsewhere::By, by);
        QFETCH(QString, pick);
        QFETCH(QStringList, titles);
        Planner p([] { rice(); });
        QVERIFY(p.w->CreateEmptyNode(vb::ShortDate(Day)));
        const DragPayload old = p.payload("Steamed Jasmine Rice");
        elsewhere::change(p.env, by, change);
        QCoreApplication::processEvents();
        QCOMPARE(recipeTitles(p.w->tvRecipes), (QStringList{"Pie", "Steamed Jasmine Rice"}));
        if (pick == "drop") {
            p.drop(old, p.meal("DM"));
        } else {
            p.w->tvRecipes->SetSelectedItem(p.recipe("Steamed Jasmine Rice"));
            p.w->SetActiveTree(p.w->tvRecipes);
            if (pick == "display") {
                p.w->mnuDisplayRecipe_Click();
            } else {
                p.w->tvMealList->SetSelectedItem(p.meal("DM"));
                p.w->mnuAddRecipeAsCourse_Click();
            }
        }
        QCOMPARE(p.env.boxes().size(), 1);
        QCOMPARE(p.env.boxes()[0].title, QStringLiteral("Recipe Not Found"));
        QCOMPARE(p.env.boxes()[0].text,
                 QStringLiteral("The recipe Steamed Jasmine Rice is no longer in the cookbooks: it was renamed or "
                                "deleted in another window or program after the meal planner showed it."));
        QCOMPARE(p.meal("DM")->Text(), QStringLiteral("Main Course:"));
        QVERIFY(p.list().isEmpty());
        QVERIFY(!frmNewMeal::State().MealChanged);
        QCOMPARE(recipeTitles(p.w->tvRecipes), titles);
        for (QWidget* w : QApplication::topLevelWidgets()) QVERIFY(!qobject_cast<frmRecipieQuickView*>(w) || !w->isVisible());
        // What the tree shows now is placed as ever.
        if (titles.size() == 2) {
            p.env.clearBoxes();
            p.drop(p.payload("Jasmine Rice"), p.meal("DM"));
            QCOMPARE(p.meal("DM")->Text(), QStringLiteral("Jasmine Rice"));
            QCOMPARE(p.list(), (QStringList{"Rice|2|cup", "Water|3|cup"}));
            QVERIFY(p.env.boxes().isEmpty());
        }
    }

    void mealCommandsAfterChangesElsewhere_data() {
        QTest::addColumn<QString>("change");
        QTest::addColumn<elsewhere::By>("by");
        QTest::addColumn<QString>("command");
        QTest::addColumn<QStringList>("stored");  // name|favourite, by ID
        using elsewhere::By;
        const QString renamed = "UPDATE Meal SET Name = 'Sunday' WHERE Name = '" + D + "'";
        const QString deleted = "DELETE FROM Meal WHERE Name = '" + D + "'";
        const QString joined = "UPDATE Meal SET Name = 'Brunch' WHERE Name = '" + D + "'";
        for (By by : {By::Window, By::Program}) {
            for (const char* command : {"rename", "favourite"}) {
                auto row = [&](const char* name) {
                    return &QTest::newRow(elsewhere::rowName((QByteArray(name) + ", " + command).constData(), by).constData());
                };
                *row("renamed") << renamed << by << command << QStringList{"Sunday|0", "Sunday|0", "Brunch|0"};
                *row("deleted") << deleted << by << command << QStringList{"Brunch|0"};
                *row("joined") << joined << by << command << QStringList{"Brunch|0", "Brunch|0", "Brunch|0"};
            }
        }
    }
    void mealCommandsAfterChangesElsewhere() {
        QFETCH(QString, change);
        QFETCH(elsewhere::By, by);
        QFETCH(QString, command);
        QFETCH(QStringList, stored);
        Planner p([] {
            for (const char* t : {"Lunch", "Dinner"})
                db().Execute(ado::Write::Import, "INSERT INTO Meal (Name, Meal, Favorite) VALUES (?, ?, 0)", {D, QString::fromLatin1(t)});
            db().Execute(ado::Write::Import, "INSERT INTO Meal (Name, Meal, Favorite) VALUES ('Brunch', 'Lunch', 0)");
        });
        QVERIFY(p.w->CreateEmptyNode(vb::ShortDate(Day)));
        p.w->tvMealList->SetSelectedItem(p.meal());
        const QString image = p.meal()->ImageKey();
        elsewhere::change(p.env, by, change);
        if (command == "rename") {
            p.env.answer({vbNo});
            InputBoxService::clearLog();
            InputBoxService::scriptAnswers({QStringLiteral("Picnic")});
            p.w->mnuRenameMeal_Click();
        } else {
            p.w->mnuToggleFavoriteMeal_Click();
        }
        QCOMPARE(p.texts().last(), "The Meal " + D +
                                       " is not in the database: it has not been saved, or another window or program "
                                       "renamed or deleted it since.");
        QCOMPARE(p.texts().size(), command == "rename" ? 2 : 1);
        QCOMPARE(rows("SELECT Name, IFNULL(Favorite, 0) FROM Meal ORDER BY ID"), stored);
        QCOMPARE(p.meal()->Text(), D);
        QCOMPARE(p.meal()->ImageKey(), image);
    }
};
PANTROVA_TEST(TestMealPlanner)
#include "tst_newmeal.moc"
