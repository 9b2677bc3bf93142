// The label window, the food item finder, the nutrient table browser and the chart.
#include "core/clsRegistry.h"
#include "core/modGlobals.h"
#include "nutrition/frmItemNutrition.h"
#include "nutrition/frmNutritionGraph.h"
#include "nutrition/frmNutritionLabel.h"
#include "nutrition/frmNutritionListing.h"
#include "nutrition/frmNutritionSelection.h"
#include "platform/views/keyedlist.h"
#include "platform/views/keyedtree.h"
#include "tests/nutrition/foodfixture.h"
#include "tests/support/columnfont.h"
#include "tests/support/testenv.h"
#include "tests/support/testpaths.h"
#include "tests/support/testregistry.h"

#include <QAbstractBarSeries>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QPointer>
#include <QBarSet>
#include <QChart>
#include <QComboBox>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QToolBar>

using foodfixture::addFood;

namespace {
// Stands in for the user when a label meets an ingredient it cannot find. Answers are given out in
// order and each name asked about is noted. Once the answers run out it returns an empty string,
// which means no item was chosen.
class ScriptedResolver : public NutritionKeywordResolver {
public:
    QStringList answers;
    QStringList asked;
    QString AskNutritionKeyword(const QString& name) override {
        asked << name;
        return answers.isEmpty() ? QString() : answers.takeFirst();
    }
};
// The rows go in unsorted, which tells insertion order from name order in the tests. Only the salt
// has gram columns, which the finder must hide. "Baker's cheese" brings an apostrophe, small
// letters and the half in 100.5. The cheddar's five nutrients are the finder's five leaves, and
// the odd spelling of its last column shows up again in the leaf text.
void fixture() {
    addFood("SALT,TABLE", {{"NDB_No", "02047"}, {"Sodium", 38758.0}, {"Calcium", 24.0}, {"Water", 0.2},
                           {"Gram_Weight_1", 6.0}, {"Gram_Weight_1_Description", "1 tsp"}});
    addFood("CHEESE,CHEDDAR", {{"NDB_No", "01009"}, {"Calories", 403.0}, {"Sodium", 621.0}, {"Calcium", 721.0},
                               {"Pantothenic_Acid", 0.41}, {"Monounsqaturated_fat", 9.39}});
    addFood("CHEESE,SWISS", {{"NDB_No", "01040"}, {"Calories", 380.0}, {"Sodium", 192.0}});
    addFood("Baker's cheese", {{"NDB_No", "01999"}, {"Calories", 100.5}});
}
// Gives these items a cup of 100 g, so a recipe's "1 cup" counts the table's amounts.
void cupOf100g(const QStringList& items) {
    for (const QString& item : items)
        modConnection::cn().Execute(ado::Write::Import, QStringLiteral("UPDATE Nutrition SET Gram_Weight_1 = 100, "
                                                   "Gram_Weight_1_Description = '1 cup' WHERE Item = ?"),
                                    {item});
}
// Finds in the browser hide rows without removing them, so rowCount() stays the same and only the
// hidden flag tells what the user sees. Column 0 holds the item's name.
QStringList visibleNames(frmNutritionListing& w) {
    QStringList out;
    for (int r = 0; r < w.flxNutrition->rowCount(); ++r)
        if (!w.flxNutrition->isRowHidden(r)) out << w.flxNutrition->item(r, 0)->text();
    return out;
}
}  // namespace

class TestNutritionWindows : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this after each test and each data row. The resolver is a local of the test
    // that set it, so the pointer to it must not outlive that test. Leftover windows are deleted
    // because the label window is shared, and a later test would otherwise start with the old one.
    void cleanup() {
        frmNutritionLabel::SetResolver(nullptr);
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->inherits("frmNutritionLabel") || w->inherits("frmNutritionListing") ||
                w->inherits("frmItemNutrition"))
                delete w;
    }

    void itemLabelShowsItsOwnAmounts() {
        TestEnv env;
        fixture();
        // Sets a known daily amount for the percentage: 38758 / 500 * 100 = 7751.6.
        modGlobals::Registry().RDASodium(QStringLiteral("500"));
        // In these tests the first argument 3 goes with the name of a single item and 1 with the
        // title of a recipe.
        frmNutritionLabel::LoadLabel(3, "SALT,TABLE");
        frmNutritionLabel* w = frmNutritionLabel::Shared();
        QVERIFY(w && w->isVisible());
        QCOMPARE(w->windowTitle(), QString("Nutrition Label"));
        QCOMPARE(w->lblSodium->text(), QString("38758"));
        QCOMPARE(w->lblPercentSodium->text(), QString("7751.6"));
        QCOMPARE(w->lblCalcium->text(), QString("24"));
        // The salt has no calories stored. A missing amount reads as 0, while the fields listed
        // below keep their N/A.
        QCOMPARE(w->lblCalories->text(), QString("0"));
        QCOMPARE(w->lblTotalFat->text(), QString("0"));
        QCOMPARE(w->lblServingSize->text(), QString("N/A"));
        for (QLabel* stays : {w->lblServingsPerPackage, w->lblPercentTotalFat, w->lblPercentSaturatedFat,
                              w->lblPercentCholesterol, w->lblPercentTotalCarbohydrate, w->lblPercentDietaryFiber})
            QCOMPARE(stays->text(), QString("N/A"));
        QCOMPARE(w->lblIngredients->text(), QString("SALT,TABLE; "));
        QCOMPARE(w->lblRDABasis->text(), modGlobals::Registry().RDABasis());
        QVERIFY(w->imgSubstitution->isHidden());
        // A second label rebuilds the same window from cleared totals.
        frmNutritionLabel::LoadLabel(3, "CHEESE,SWISS");
        // The same window must come back, with 192 and not 38950: the salt's 38758 may not remain
        // in the totals.
        QCOMPARE(frmNutritionLabel::Shared(), w);
        QCOMPARE(w->lblSodium->text(), QString("192"));
        QCOMPARE(w->lblIngredients->text(), QString("CHEESE,SWISS; "));
    }

    // The label window has no buttons: Escape closes it, as it closes the suite's dialogs.
    void labelClosesWithEscape() {
        TestEnv env;
        fixture();
        frmNutritionLabel::LoadLabel(3, "SALT,TABLE");
        // A guarded pointer, since the window may delete itself when it closes. It then turns
        // null, where a plain pointer would dangle in the last check.
        QPointer<frmNutritionLabel> w = frmNutritionLabel::Shared();
        QVERIFY(w && w->isVisible());
        QApplication::setActiveWindow(w);
        // Keyboard focus belongs to the active window, so the key is sent only once the window has
        // become active.
        QVERIFY(QTest::qWaitForWindowActive(w));
        QDir().mkpath(testsupport::keptFolder() + "/pantrova-nutrition");
        // Keeps a picture of the label for looking at. Whether it could be saved is not checked
        // and does not affect the result.
        w->grab().save(testsupport::keptFolder() + "/pantrova-nutrition/label.png");
        // The key goes to the widget with the focus, as a real one would, or to the window itself
        // when nothing in it has the focus.
        QTest::keyClick(w->focusWidget() ? w->focusWidget() : w.data(), Qt::Key_Escape);
        QTRY_VERIFY(w.isNull() || !w->isVisible());
    }

    void recipeLabelPerServingAndPercents() {
        TestEnv env;
        fixture();
        modGlobals::Registry().RDAPotassium(QStringLiteral(""));  // as the "Pregnant Female" preset leaves it
        // The item chosen for "pecorino" is the Swiss cheese, so these two cups serve all three
        // ingredient lines.
        cupOf100g({"CHEESE,CHEDDAR", "CHEESE,SWISS"});
        foodfixture::addRecipe("Cheese Toast", "2 servings", {"CHEESE,CHEDDAR", "CHEESE,SWISS", "pecorino"});
        ScriptedResolver resolver;
        resolver.answers = {"CHEESE,SWISS"};
        // Must be set before LoadLabel, which asks about unknown ingredients while it builds the
        // label.
        frmNutritionLabel::SetResolver(&resolver);
        frmNutritionLabel::LoadLabel(1, "Cheese Toast");
        frmNutritionLabel* w = frmNutritionLabel::Shared();
        QCOMPARE(resolver.asked, QStringList{"pecorino"});
        QCOMPARE(w->lblServingSize->text(), QString("2 servings"));
        QCOMPARE(w->lblCalories->text(), QString("581.5"));  // (403 + 380 + 380) / 2
        // (621 + 192 + 192) / 2 = 502.5, with the Swiss cheese counted twice: once for itself and
        // once for the pecorino. Against a daily 500 that is the 100.5 percent below.
        QCOMPARE(w->lblSodium->text(), QString("502.5"));
        QCOMPARE(w->lblPercentSodium->text(), QString("100.5"));
        // An empty daily amount gives N/A, so there is no division by nothing.
        QCOMPARE(w->lblPercentPotassium->text(), QString("N/A"));
        QCOMPARE(w->lblIngredients->text(), QString("CHEESE,CHEDDAR; CHEESE,SWISS; CHEESE,SWISS; "));
        QVERIFY(w->lblNotCounted->isHidden());
        // The mark for substitutions appears because the pecorino was replaced by another item.
        // The label of a single item keeps it hidden.
        QVERIFY(!w->imgSubstitution->isHidden());
        QVERIFY(env.boxes().isEmpty());
    }

    // The label of 2 cups of flour, 1 cup of sugar, 2 eggs and 1/2 cup of butter over 8
    // servings counts each line by its weight (by hand: 2647.704 kcal, 104.10096 g of fat).
    void recipeLabelCountsTheAmounts() {
        TestEnv env;
        foodfixture::addBakingItems();
        foodfixture::layInMeasures();
        // With "butter" mapped to its item beforehand, the label can resolve both butter lines
        // without asking anyone.
        foodfixture::mapIngredient("butter", foodfixture::Butter);
        // An ingredient field holds amount, unit and name with "%%" between them. QString::arg
        // knows no escape for the percent sign, so "%%%1" is a separator followed by marker 1. The
        // egg line has no unit, which leaves two separators side by side before its name.
        env.exec(QStringLiteral("INSERT INTO Recipie (Title, Servings, Ingredient1, Ingredient2, Ingredient3, "
                                "Ingredient4, Ingredient5) VALUES ('Cake', '8 servings', '2%%cup%%%1', '1%%cup%%%2', "
                                "'2%%%%%3', '1/2%%cup%%butter', '1%%knob%%butter')")
                     .arg(foodfixture::Flour, foodfixture::Sugar, foodfixture::Egg));
        frmNutritionLabel::LoadLabel(1, "Cake");
        frmNutritionLabel* w = frmNutritionLabel::Shared();
        QCOMPARE(w->lblServingSize->text(), QString("8 servings"));
        // The knob of butter has no weight to go by: it adds nothing, and the label says so.
        QCOMPARE(w->lblCalories->text(), QString("330.963"));        // 2647.704 / 8
        QCOMPARE(w->lblTotalFat->text(), QString("13.01262"));       // 104.10096 / 8
        QCOMPARE(w->lblCaloriesFromFat->text(), QString("117.11358")); // 9 kcal per gram of fat
        QCOMPARE(w->lblSugars->text(), QString("25.288745"));        // 202.30996 / 8
        // The butter appears twice, once for each line. Only the knob has the note, so a reader
        // can tell which of the two was left out of the sums.
        QCOMPARE(w->lblIngredients->text(), QStringLiteral("%1; %2; %3; %4; %4 (amount not counted); ")
                                                 .arg(foodfixture::Flour, foodfixture::Sugar, foodfixture::Egg,
                                                      foodfixture::Butter));
        QVERIFY(w->lblNotCounted->isVisible());
        QCOMPARE(w->lblNotCounted->text(), QString("1 ingredient line not counted."));
        // The next label counts its own lines.
        frmNutritionLabel::LoadLabel(3, foodfixture::Butter);
        QVERIFY(w->lblNotCounted->isHidden());
        QCOMPARE(w->lblNotCounted->text(), QString());
        QVERIFY(env.boxes().isEmpty());
    }

    // LoadLabel is called again from within itself here. The inner call must get a window and
    // totals of its own, or the salt's 38758 mg would end up in the half-built recipe label.
    void showCompleteNutritionDuringABuildOpensASecondWindow() {
        TestEnv env;
        fixture();
        cupOf100g({"CHEESE,CHEDDAR"});
        foodfixture::addRecipe("Toast", "1", {"CHEESE,CHEDDAR", "mystery"});
        // While the label asks about "mystery", the candidate list shows an item's full label.
        class Peeking : public NutritionKeywordResolver {
        public:
            frmNutritionLabel* second = nullptr;
            QString AskNutritionKeyword(const QString&) override {
                frmNutritionLabel::LoadLabel(3, "SALT,TABLE");
                // Shared() is still the label being built, so the other label among the top-level
                // windows is the one just opened.
                for (QWidget* w : QApplication::topLevelWidgets())
                    if (auto* l = qobject_cast<frmNutritionLabel*>(w); l && l != frmNutritionLabel::Shared()) second = l;
                // No item is chosen, so "mystery" is dropped from the recipe: the finished label
                // has the cheddar's 621 over one serving and does not list the other line.
                return QString();
            }
        } resolver;
        frmNutritionLabel::SetResolver(&resolver);
        frmNutritionLabel::LoadLabel(1, "Toast");
        QVERIFY(resolver.second);
        QCOMPARE(resolver.second->lblSodium->text(), QString("38758"));
        QCOMPARE(frmNutritionLabel::Shared()->lblSodium->text(), QString("621"));
        QCOMPARE(frmNutritionLabel::Shared()->lblIngredients->text(), QString("CHEESE,CHEDDAR; "));
    }

    void finderLeaves() {
        TestEnv env;
        fixture();
        frmItemNutrition w;
        QCOMPARE(w.windowTitle(), QString("Find Item Nutrition"));
        QVERIFY(!w.cmdFind->isEnabled());
        // Small letters on purpose: the finder matches "CHEESE,CHEDDAR" whatever the case, unlike
        // the search in the table browser. The first typed text also enables the Find button.
        QTest::keyClicks(w.cboItemList->lineEdit(), "cheddar");
        QVERIFY(w.cmdFind->isEnabled());
        w.cmdFind->click();
        QCOMPARE(w.lblReturnCount->text(), QString("1"));
        // One node for the item and one for each of its five stored nutrients. Columns without a
        // value get no leaf.
        QCOMPARE(w.tvNutrition->Nodes().Count(), 1 + 5);
        TreeNode* item = w.tvNutrition->Nodes().Item("01009ID");
        QCOMPARE(item->Text(), QString("CHEESE,CHEDDAR"));
        QCOMPARE(item->Tag(), QString("Nutr.Item"));
        QVERIFY(item->Bold());
        QStringList leaves;
        // Leaves are walked from the first child through Next(). Each key is the item's key with a
        // number added, which keeps the leaves of different items apart in one tree.
        for (TreeNode* n = item->Child(); n; n = n->Next()) leaves << n->Key() + "=" + n->Text();
        QCOMPARE(leaves, (QStringList{"01009ID3=Calories                   : 403",
                                      "01009ID9=Calcium                    : 721",
                                      "01009ID14=Sodium                     : 621",
                                      "01009ID23=Pantothenic Acid           : 0.41",
                                      "01009ID30=Monounsqaturated fat       : 9.39"}));
        QCOMPARE(item->Child()->ForeColor(), QColor(100, 100, 100));
        // The values line up in a column after the padded names.
        QString shown;
        for (TreeNode* n = item->Child(); n; n = n->Next()) shown += n->Text();
        // Padding with blanks lines up the colons only if the characters used are equally wide, so
        // the tree needs a fixed-width font. An empty result means no unequal widths were found.
        QCOMPARE(columnfont::unequalAdvances(w.tvNutrition->font(), shown), QString());
        QVERIFY(env.boxes().isEmpty());
    }

    // The text is matched as a LIKE pattern: % stands for the comma in CHEESE,SWISS and _ for the
    // one in SALT,TABLE. An apostrophe must reach the query as plain text. An empty text matches
    // every row, and the items come in the order they were added.
    void finderWithoutGramLeavesAndWildcards_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("items");
        QTest::newRow("apostrophe") << "baker's" << QStringList{"Baker's cheese"};
        QTest::newRow("empty lists every item")
            << "" << QStringList{"SALT,TABLE", "CHEESE,CHEDDAR", "CHEESE,SWISS", "Baker's cheese"};
        QTest::newRow("% keeps its meaning") << "CHEESE%SWISS" << QStringList{"CHEESE,SWISS"};
        QTest::newRow("_ keeps its meaning") << "SALT_TABLE" << QStringList{"SALT,TABLE"};
    }
    void finderWithoutGramLeavesAndWildcards() {
        QFETCH(QString, text);
        QFETCH(QStringList, items);
        TestEnv env;
        fixture();
        frmItemNutrition w;
        w.cboItemList->setEditText(text);
        QTest::keyClick(w.cboItemList->lineEdit(), Qt::Key_Return);  // Enter searches whatever the box holds
        QStringList found;
        // Nodes count from 1 and include the leaves. A node without a parent is an item.
        for (int i = 1; i <= w.tvNutrition->Nodes().Count(); ++i) {
            TreeNode* n = w.tvNutrition->Nodes().Item(i);
            if (!n->Parent()) found << n->Text();
            // The salt has a gram weight and a description stored, so this would fail if the
            // finder turned those columns into leaves.
            QVERIFY(!n->Text().contains("Gram", Qt::CaseInsensitive));
            // A leaf ending in the colon and a blank would be a nutrient with no value, and such
            // columns must be left out.
            QVERIFY(!n->Text().endsWith(": "));
        }
        QCOMPARE(found, items);
    }

    void finderNotFound() {
        TestEnv env;
        fixture();
        frmItemNutrition w;
        w.show();
        // Measured once the window is shown and before the search. A search without result must
        // leave the window at this height, with Find still enabled for another try.
        const int small = w.height();
        w.cboItemList->setEditText("durian");
        w.cmdFind->click();
        QCOMPARE(env.boxes().size(), 1);
        QCOMPARE(env.boxes().at(0).text, QString("'durian' was not found in the database."));
        QCOMPARE(env.boxes().at(0).title, QString("Item not found"));
        QCOMPARE(env.boxes().at(0).icon(), int(vbExclamation));
        QCOMPARE(w.tvNutrition->Nodes().Count(), 0);
        QCOMPARE(w.height(), small);
        QVERIFY(w.cmdFind->isEnabled());
    }

    // The order of the searches matters: each works on the rows left by the one before, and Show
    // All brings the hidden ones back at the end.
    void browserFindIsCaseSensitive() {
        TestEnv env;
        fixture();
        frmNutritionListing w;
        QCOMPARE(w.windowTitle(), QString("Nutrition Database"));
        QCOMPARE(w.flxNutrition->rowCount(), 4);
        // The name and 22 nutrients, the same number as the bar sets in the chart.
        QCOMPARE(w.flxNutrition->columnCount(), 23);
        // Rows are sorted by name, not in the order they were added, so row 1 is the cheddar and
        // row 3 the salt in the checks below.
        QCOMPARE(visibleNames(w), (QStringList{"Baker's cheese", "CHEESE,CHEDDAR", "CHEESE,SWISS", "SALT,TABLE"}));
        QCOMPARE(w.flxNutrition->item(1, 1)->text(), QString("403"));   // Calories
        QCOMPARE(w.flxNutrition->item(3, 8)->text(), QString("38758"));  // Sodium
        QCOMPARE(w.flxNutrition->item(3, 1)->text(), QString());         // missing: empty cell
        w.FindNutritionItem("");
        QCOMPARE(visibleNames(w).size(), 4);
        w.FindNutritionItem("CHEESE");
        QCOMPARE(visibleNames(w), (QStringList{"CHEESE,CHEDDAR", "CHEESE,SWISS"}));
        QVERIFY(env.boxes().isEmpty());
        w.FindNutritionItem("cheese");  // only the hidden "Baker's cheese" holds it in small letters
        QCOMPARE(visibleNames(w), QStringList());
        QVERIFY(env.boxes().isEmpty());  // a hidden row still counts as found
        // No row holds this text, hidden or not, and only then does the message come up.
        w.FindNutritionItem("durian");
        QCOMPARE(env.boxes().size(), 1);
        QCOMPARE(env.boxes().at(0).text, QString("durian was not found."));
        QCOMPARE(env.boxes().at(0).title, QString("Not Found"));
        QCOMPARE(env.boxes().at(0).icon(), int(vbExclamation));
        w.mnuShowAll->trigger();
        QCOMPARE(visibleNames(w).size(), 4);
    }

    void browserMarksAndCompareView() {
        TestEnv env;
        fixture();
        frmNutritionListing w;
        // Marking works on the row of the current cell, whichever column it is in, and then moves
        // the current cell to column 0.
        w.flxNutrition->setCurrentCell(0, 3);  // Baker's cheese
        w.MarkForComparison();
        QCOMPARE(w.flxNutrition->currentColumn(), 0);
        w.flxNutrition->setCurrentCell(2, 1);  // CHEESE,SWISS
        w.MarkForComparison();
        QVERIFY(w.isMarked(0) && w.isMarked(2));
        QCOMPARE(w.lvComparasions->ListItems().Count(), 2);
        QCOMPARE(w.lvComparasions->View(), int(lvwSmallIcon));
        // Brings the buttons up to date with the two marks before their state is checked. A
        // disabled action would also ignore the trigger() below.
        w.UpdateToolbar();
        QVERIFY(w.button("Compare")->isEnabled() && w.button("Graph")->isEnabled());
        w.button("Compare")->trigger();
        QCOMPARE(visibleNames(w), (QStringList{"Baker's cheese", "CHEESE,SWISS"}));
        // The comparison only hid the other rows, so CHEESE,SWISS still has row number 2.
        w.flxNutrition->setCurrentCell(2, 4);
        w.MarkForComparison();  // a second mark takes it off
        QVERIFY(!w.isMarked(2));
        QCOMPARE(w.lvComparasions->ListItems().Count(), 1);
        QCOMPARE(w.lvComparasions->ListItems().Item(1)->Text(), QString("Baker's cheese"));
    }

    void chartEntries() {
        TestEnv env;
        fixture();
        // Adds two values that end in a half, for the rounding check further down.
        env.exec("UPDATE Nutrition SET Protein = 2.5, ash = 3.5 WHERE Item = 'CHEESE,SWISS'");
        frmNutritionGraph chart;
        QCOMPARE(chart.windowTitle(), QString("Nutrition Comparasion"));
        // Positions count from 1, while entries() counts from 0: position 3 is read back as at(2).
        QVERIFY(chart.AddChartItem("CHEESE,CHEDDAR", 1));
        QVERIFY(!chart.AddChartItem("GONE", 2));
        QVERIFY(chart.AddChartItem("Baker's cheese", 3));
        // The count reaches to the last item found, so the gap left by GONE at position 2 is
        // included.
        QCOMPARE(chart.itemCount(), 3);
        chart.DrawChart();
        // value(0) gives null when the chart has no series, so QVERIFY reports that instead of an
        // index error.
        auto* series = qobject_cast<QAbstractBarSeries*>(chart.chart()->series().value(0));
        QVERIFY(series);
        // Each nutrient is a bar set and each position a value within it: 22 sets of 3 values.
        QCOMPARE(series->count(), 22);
        QCOMPARE(series->barSets().at(0)->label(), QString("Calories"));
        QCOMPARE(series->barSets().at(21)->label(), QString("Cholesterol"));
        QCOMPARE(series->barSets().at(0)->count(), 3);
        QCOMPARE(series->barSets().at(0)->at(0), 403.0);
        QCOMPARE(series->barSets().at(0)->at(2), 100.0);  // 100.5 to even
        QCOMPARE(chart.chart()->title(), QString("Nutrition Comparision"));

        // A later chart: an item not found leaves an empty entry, never an earlier item.
        QVERIFY(chart.AddChartItem("CHEESE,SWISS", 1));
        QVERIFY(!chart.AddChartItem("GONE", 3));
        // Position 3 was tried but held no item, so the count stops at 1. The entry at that
        // position exists all the same and must have lost the 100 left from the earlier chart.
        QCOMPARE(chart.itemCount(), 1);
        QCOMPARE(chart.entries().at(0).values.at(1), 2);  // 2.5 to even
        QCOMPARE(chart.entries().at(0).values.at(4), 4);  // 3.5 to even
        QCOMPARE(chart.entries().at(2).name, QString());
        QCOMPARE(chart.entries().at(2).values.at(0), 0);
        // No fixed number of entries.
        for (int p = 1; p <= 25; ++p) QVERIFY(chart.AddChartItem("SALT,TABLE", p));
        QCOMPARE(chart.itemCount(), 25);
        // Values start at calories, with no name in front, so sodium is index 7 here and column 8
        // in the browser.
        QCOMPARE(chart.entries().at(24).values.at(7), 38758);
    }

    void browserChartsTheMarkedItems() {
        TestEnv env;
        fixture();
        frmNutritionListing w;
        for (int row : {1, 3}) {
            w.flxNutrition->setCurrentCell(row, 1);
            w.MarkForComparison();
        }
        // The salt is deleted after it was marked, so the browser still lists a name the table no
        // longer has. The chart must report it and still open with the cheddar alone.
        env.exec("DELETE FROM Nutrition WHERE Item = 'SALT,TABLE'");
        w.button("Graph")->trigger();
        QCOMPARE(env.boxes().size(), 1);
        QCOMPARE(env.boxes().at(0).text, QString("SALT,TABLE was not found."));
        QCOMPARE(env.boxes().at(0).title, QString("Missing Item"));
        frmNutritionGraph* chart = frmNutritionGraph::Instance();
        QVERIFY(chart->isVisible());
        QCOMPARE(chart->itemCount(), 1);
        QCOMPARE(chart->entries().at(0).name, QString("CHEESE,CHEDDAR"));
        // Closed here because cleanup() deletes only the label, listing and finder windows.
        chart->close();
    }
};
PANTROVA_TEST(TestNutritionWindows)
#include "tst_nutritionwindows.moc"
