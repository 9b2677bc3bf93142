/*
 * Fills the shopping list editor from planned meals and from recipes, then checks the rows it
 * builds, the questions it asks, and the saving, printing and trip recording of lists. Meals hold
 * recipe titles, and recipes hold ingredient lines whose parts are separated by "%%": quantity,
 * measure, item and sometimes a note. The import tests seed both tables, choose a meal name in the
 * editor and press Import; rows() turns the result into text for comparison. Answers for message
 * boxes have to be queued before the action that raises them. The trip test uses the report
 * directly, without the editor.
 */
#include "listwindowsfixture.h"
#include "lists/frmShoppingList.h"
#include "lists/frmShoppingListName.h"
#include "lists/rptStandard.h"
#include "meals/clsMeal.h"
#include "platform/data/ado.h"
#include "platform/views/keyedlist.h"
#include "platform/reports/report_preview.h"
#include "platform/data/settingsstore.h"
#include "tests/support/testenv.h"
#include "tests/support/testregistry.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QTest>

using namespace listwindows;

namespace {

// One string per row: item, columns 1 to 5 (quantity, manufacturer, size, category, and one that
// is "No" in these tests), then the small icon's name. A string ending in "|" therefore has no
// icon, as for rows a meal import makes, while "Item" at the end marks rows made with that icon.
// The list counts from 1.
QStringList rows(const frmShoppingList* w) {
    QStringList all;
    for (int i = 1; i <= w->lvShoppingList->ListItems().Count(); ++i) {
        const ListItem* row = w->lvShoppingList->ListItems().Item(i);
        QStringList cells{row->Text()};
        for (int c : {1, 2, 3, 4, 5}) cells << row->SubItems(c);
        cells << row->SmallIcon().toString();
        all << cells.join('|');
    }
    return all;
}

}  // namespace

// The editor filled from meals and recipes, and the list printed.
class TestShoppingListFill : public QObject {
    Q_OBJECT
private slots:
    void init() {
        SettingsStore::setValue("Settings", "ALLOW_EXPLODE", "False");
        SettingsStore::setValue("Settings", "COMBO_COMPLETE", "False");
        // The print test counts previews, so previewing is switched on for each run.
        SettingsStore::setValue("Settings", "LIST_PREVIEW", "True");
    }
    void cleanup() {
        closeEditor();
        // Settings outlast a single test, so completion goes back to the state other tests start
        // from.
        SettingsStore::setValue("Settings", "COMBO_COMPLETE", "True");
    }

    // A meal's courses in order; a title stored twice gives both recipes; every ingredient column
    // counts (up to 20); "Missing Recipe" takes the title out of this meal only.
    void mealImport_data() {
        QTest::addColumn<int>("answer");
        // Both rows expect "Ghost" for the other meal: whatever the answer, Monday must not
        // change.
        QTest::addColumn<QString>("otherMealDesert");
        QTest::addColumn<QString>("thisMealDesert");
        QTest::newRow("remove, Yes") << int(vbYes) << "Ghost" << "";
        QTest::newRow("keep, No") << int(vbNo) << "Ghost" << "Ghost";
    }
    void mealImport() {
        QFETCH(int, answer);
        QFETCH(QString, otherMealDesert);
        QFETCH(QString, thisMealDesert);
        TestEnv env;
        // Monday shares Roast and Ghost with Sunday, so a removal that went by the title alone
        // would show up in Monday's row.
        env.exec("INSERT INTO Meal (Name, Appetizer, MainCourse, Desert, SideDishOne) VALUES "
                 "('Sunday', 'Soup', 'Roast', 'Ghost', ''), ('Monday', '', 'Roast', 'Ghost', '')");
        // The fourth part, "chopped", does not appear in the expected row; the item is just
        // "Onion".
        env.exec("INSERT INTO Recipie (Title, Ingredient1, Ingredient2) VALUES ('Soup', '2%%cup%%Milk', '1%%each%%Onion%%chopped')");
        // Columns 2 to 19 are left unset, so the eggs in the last column are found only if a gap
        // does not end the reading.
        env.exec("INSERT INTO Recipie (Title, Ingredient1, Ingredient20) VALUES ('Roast', '3%%lb%%Beef', '2%%each%%Eggs')");
        // A second recipe of the same title, with its one line in column 5. Its 12 eggs join the 2
        // of the first to make 14.
        env.exec("INSERT INTO Recipie (Title, Ingredient5) VALUES ('Roast', '12%%each%%Eggs')");
        frmShoppingList* w = frmShoppingList::Instance();
        w->LoadMeals();
        w->cboMeal->setEditText("Sunday");
        // The question comes up while click() is still running, so its answer must be waiting
        // beforehand.
        env.answer({answer});
        w->cmdImport->click();
        // The two recipes of "Roast" both need eggs: one row of 14.
        QCOMPARE(rows(w), (QStringList{"Milk|2|Any|cup|For Soup|No|", "Onion|1|Any|each|For Soup|No|",
                                       "Beef|3|Any|lb|For Roast|No|", "Eggs|14|Any|each|For Roast|No|"}));
        QCOMPARE(env.boxes().size(), 1);
        QCOMPARE(env.boxes()[0].text,
                 QStringLiteral("Ghost was not found in any Cookbook do you want to remove if from this Meal?"));
        QCOMPARE(env.boxes()[0].title, QStringLiteral("Missing Recipe"));
        QCOMPARE(env.cn().Scalar("SELECT Desert FROM Meal WHERE Name = 'Monday'").toString(), otherMealDesert);
        // trim and ifnull make NULL, an empty text and blanks read alike, so the check does not
        // fix how a removed title is stored.
        QCOMPARE(env.cn().Scalar("SELECT trim(ifnull(Desert, '')) FROM Meal WHERE Name = 'Sunday'").toString(), thisMealDesert);
        QVERIFY(w->ListChanged());
        QVERIFY(!w->ListSaved());
        QVERIFY(w->cmdImport->isEnabled());
        // The panel counts rows, not ingredient lines: five lines were read, and the two of eggs
        // share a row.
        QCOMPARE(w->PanelText("ItemCount"), QStringLiteral("Items: 4"));
    }

    // A main course of 98 characters planned for Friday's dinner is kept whole, whichever way it
    // was planned, and Import Meal brings its ingredients; so does an older meal that kept only
    // the first 50 characters, where one title begins with them.
    void longTitleImports_data() {
        QTest::addColumn<QString>("planned");  // planner: the planner's save; drop: a recipe dropped on a day
        QTest::newRow("planner") << "planner";
        QTest::newRow("drop on a day") << "drop";
        QTest::newRow("older meal, cut") << "cut";
    }
    void longTitleImports() {
        QFETCH(QString, planned);
        TestEnv env;
        // Besides its length the title has an apostrophe, a comma and hyphens, so it is passed as
        // a bound value and never pasted into the SQL.
        const QString lasagna = QStringLiteral(
            "Grandmother's Slow-Roasted Tomato, Basil and Three-Cheese Lasagna with Homemade Spinach Noodles XL");
        // Guards the test data: the cases rest on a title well over 50 characters, and an edit
        // that changed its length would fail here first.
        QCOMPARE(lasagna.size(), 98);
        env.cn().Execute(ado::Write::Import, "INSERT INTO Recipie (Title, Ingredient1, Ingredient2, Ingredient3, Ingredient4) VALUES "
                         "(?, '1%%lb%%Spinach Noodles', '2%%lb%%Tomatoes', '15%%oz%%Ricotta', '1%%bunch%%Basil')",
                         {lasagna});
        clsMeal meal;
        if (planned == "planner") {
            // The third value of the meal entry is the main course, as the MainCourse query below
            // confirms; the empty ones beside it are the courses not planned.
            PlannedMeal plan{"Friday", "None", QDate(2031, 5, 2), {{"Dinner", QString(), lasagna, QString()}}};
            QVERIFY(meal.SaveSingleMeal({plan}, {}));
        } else if (planned == "drop") {
            meal.setName("Friday");
            meal.setMeal("Dinner");
            meal.setDates("2031-05-02");
            meal.setMainCourse(lasagna);
            QVERIFY(meal.AddNew());
        } else {
            // Written straight to the table, past clsMeal, so that the meal really holds just the
            // first 50 characters.
            env.cn().Execute(ado::Write::Import, "INSERT INTO Meal (Name, Meal, Dates, MainCourse) VALUES ('Friday', 'Dinner', "
                             "'2031-05-02', ?)",
                             {lasagna.left(50)});
        }
        // The cut meal is left out because its stored text is the short one by design.
        if (planned != "cut")
            QCOMPARE(env.cn().Scalar("SELECT MainCourse FROM Meal WHERE Name = 'Friday'").toString(), lasagna);
        frmShoppingList* w = frmShoppingList::Instance();
        w->LoadMeals();
        w->cboMeal->setEditText("Friday");
        w->cmdImport->click();
        // No "Missing Recipe" question may appear, even for the cut title: a single recipe begins
        // with it, so it counts as found.
        QVERIFY(env.boxes().isEmpty());
        // The source names the recipe's full title in all three cases, so the cut meal must take
        // it from the recipe and not from its own text.
        const QString source = "For " + lasagna;
        QCOMPARE(rows(w), (QStringList{"Spinach Noodles|1|Any|lb|" + source + "|No|",
                                       "Tomatoes|2|Any|lb|" + source + "|No|", "Ricotta|15|Any|oz|" + source + "|No|",
                                       "Basil|1|Any|bunch|" + source + "|No|"}));
    }

    // An older meal's cut title that begins two titles, or none, names no recipe: "Missing
    // Recipe" asks about the text the meal holds.
    void cutTitleNamingNoRecipe_data() {
        QTest::addColumn<QStringList>("titles");
        const QString lasagna = QStringLiteral(
            "Grandmother's Slow-Roasted Tomato, Basil and Three-Cheese Lasagna with Homemade Spinach Noodles XL");
        // Both titles start with the same 50 characters, so the cut text cannot decide between
        // them and no recipe may be chosen.
        QTest::newRow("two titles begin so") << QStringList{lasagna, lasagna.left(50) + " Deluxe"};
        QTest::newRow("no title begins so") << QStringList{"Salad"};
    }
    void cutTitleNamingNoRecipe() {
        QFETCH(QStringList, titles);
        TestEnv env;
        // Exactly the first 50 characters of the long title, ending after "Three".
        const QString cut = QStringLiteral("Grandmother's Slow-Roasted Tomato, Basil and Three");
        for (const QString& t : titles)
            env.cn().Execute(ado::Write::Import, "INSERT INTO Recipie (Title, Ingredient1) VALUES (?, '1%%lb%%Noodles')", {t});
        env.cn().Execute(ado::Write::Import, "INSERT INTO Meal (Name, Meal, MainCourse) VALUES ('Friday', 'Dinner', ?)", {cut});
        frmShoppingList* w = frmShoppingList::Instance();
        w->LoadMeals();
        w->cboMeal->setEditText("Friday");
        env.answer({vbNo});
        w->cmdImport->click();
        QCOMPARE(env.boxes().size(), 1);
        // The message quotes the cut text and not one of the titles that begin with it.
        QCOMPARE(env.boxes()[0].text, cut + " was not found in any Cookbook do you want to remove if from this Meal?");
        // An ambiguous title must add no rows; taking either recipe would put Noodles in the list.
        QCOMPARE(w->lvShoppingList->ListItems().Count(), 0);
    }

    // A plan as the planner saves it, one row per meal time: every meal time comes in, in the
    // order saved. A line of an item and measure already shown adds its quantity exactly to
    // that row (also to a row of a saved list); a quantity that is no number, or another
    // measure, makes a row of its own. A missing recipe is asked about once.
    void mealImportTakesEveryMealTime() {
        TestEnv env;
        // "Week" spans three rows, one per meal time, and has Ghost at both lunch and dinner.
        // "Other" is there to be ignored: its 9 lb of beef would turn the expected 3 into 12.
        env.exec("INSERT INTO Meal (Name, Meal, Dates, Appetizer, MainCourse, Desert) VALUES "
                 "('Week', 'Breakfast', '2024-01-01', '', 'Pancakes', ''), "
                 "('Week', 'Lunch', '2024-01-01', 'Soup', 'Omelette', 'Ghost'), "
                 "('Week', 'Dinner', '2024-01-01', '', 'Roast', 'Ghost'), "
                 "('Other', 'Dinner', '2024-01-02', '', 'Stew', '')");
        // The sums are worked in fractions. Milk is 1 1/2 + 1/2 = 2 cups and eggs are 2 + 3 = 5.
        // Flour is 1/3 from the saved row + 1 here + 1/3 from Roast = 1 2/3, which rounded
        // decimals would not give exactly.
        env.exec("INSERT INTO Recipie (Title, Ingredient1, Ingredient2, Ingredient3) VALUES "
                 "('Pancakes', '1 1/2%%cup%%Milk', '2%%each%%Eggs', '1%%cup%%Flour')");
        env.exec("INSERT INTO Recipie (Title, Ingredient1) VALUES ('Soup', '1/2%%cup%%Milk')");
        // The four percent signs enclose an empty measure. "to taste" cannot be added to anything,
        // so the salt of Omelette and of Roast stay two rows.
        env.exec("INSERT INTO Recipie (Title, Ingredient1, Ingredient2) VALUES "
                 "('Omelette', '3%%each%%Eggs', 'to taste%%%%Salt')");
        // Milk in pints is not converted: it gets its own row beside the milk in cups.
        env.exec("INSERT INTO Recipie (Title, Ingredient1, Ingredient2, Ingredient3, Ingredient4) VALUES "
                 "('Roast', '3%%lb%%Beef', '1%%pint%%Milk', 'to taste%%%%Salt', '1/3%%cup%%Flour')");
        env.exec("INSERT INTO Recipie (Title, Ingredient1) VALUES ('Stew', '9%%lb%%Beef')");
        frmShoppingList* w = frmShoppingList::Instance();
        // Stands for a row of a saved list. When the import adds to it, it keeps its place, its
        // category "Baking" and its icon; only the quantity changes.
        ListItem* saved = w->lvShoppingList->ListItems().Add(QString(), "Flour", "Item", "Item");
        const QStringList cells{"1/3", "Any", "cup", "Baking", "No"};
        // List columns count from 1 and the cells from 0, hence the minus one.
        for (int column = 1; column <= 5; ++column) saved->SetSubItem(column, cells.at(column - 1));
        w->LoadMeals();
        w->cboMeal->setEditText("Week");
        // One answer is enough, since the second Ghost must not ask again.
        env.answer({vbNo});
        w->cmdImport->click();
        // New rows follow the saved one in the order met: meal times as stored, then the courses
        // within each, so Soup comes before Omelette. A merged row keeps its first source, which
        // is why Soup's milk stands under Pancakes.
        QCOMPARE(rows(w), (QStringList{"Flour|1 2/3|Any|cup|Baking|No|Item", "Milk|2|Any|cup|For Pancakes|No|",
                                       "Eggs|5|Any|each|For Pancakes|No|", "Salt|to taste|Any||For Omelette|No|",
                                       "Beef|3|Any|lb|For Roast|No|", "Milk|1|Any|pint|For Roast|No|",
                                       "Salt|to taste|Any||For Roast|No|"}));
        QCOMPARE(env.boxes().size(), 1);
        QCOMPARE(env.boxes()[0].title, QStringLiteral("Missing Recipe"));
        QCOMPARE(w->PanelText("ItemCount"), QStringLiteral("Items: 7"));
        QVERIFY(w->ListChanged());
    }

    // An item met again in another letter case (its measure too) is the same item, as the stored
    // list compares it: one row, the quantities added, the spelling met first kept.
    void mealImportMergesLetterCase_data() {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<QStringList>("expected");
        // The first line belongs to Fish and the second to Salad. 1 + 2 gives 3 under Fish, with
        // the spelling from Fish.
        QTest::newRow("item, capitals first") << "1%%tb%%Lemon Juice" << "2%%tb%%lemon juice"
                                              << QStringList{"Lemon Juice|3|Any|tb|For Fish|No|"};
        // The quantities and the letter case are swapped, which shows that the kept spelling is
        // the first one and not the one with capitals.
        QTest::newRow("item, small letters first") << "2%%tb%%lemon juice" << "1%%tb%%LEMON JUICE"
                                                   << QStringList{"lemon juice|3|Any|tb|For Fish|No|"};
        // Here only the measure differs in case; "TB" is kept because it came first.
        QTest::newRow("measure") << "1%%TB%%Lemon Juice" << "2%%tb%%Lemon Juice"
                                 << QStringList{"Lemon Juice|3|Any|TB|For Fish|No|"};
        QTest::newRow("another item stays apart")
            << "1%%tb%%Lemon Juice" << "2%%tb%%Lime Juice"
            << QStringList{"Lemon Juice|1|Any|tb|For Fish|No|", "Lime Juice|2|Any|tb|For Salad|No|"};
    }
    void mealImportMergesLetterCase() {
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(QStringList, expected);
        TestEnv env;
        // Dinner is stored ahead of Lunch on purpose: the order of saving decides, not the time of
        // day, so Fish is read before Salad.
        env.exec("INSERT INTO Meal (Name, Meal, Appetizer, MainCourse, Desert) VALUES "
                 "('Two Dinners', 'Dinner', '', 'Fish', ''), ('Two Dinners', 'Lunch', '', 'Salad', '')");
        env.cn().Execute(ado::Write::Import, "INSERT INTO Recipie (Title, Ingredient1) VALUES ('Fish', ?), ('Salad', ?)", {first, second});
        frmShoppingList* w = frmShoppingList::Instance();
        w->LoadMeals();
        w->cboMeal->setEditText("Two Dinners");
        w->cmdImport->click();
        QCOMPARE(rows(w), expected);
        QVERIFY(env.boxes().isEmpty());
    }

    // An empty meal box names no meal: no notice without a name, nothing imported.
    void importWithoutMealName_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << "";
        QTest::newRow("blanks") << "   ";
    }
    void importWithoutMealName() {
        QFETCH(QString, text);
        TestEnv env;
        // A real meal without a recipe: if an empty name matched it, the import would ask about
        // Stew and the check for no messages would fail.
        env.exec("INSERT INTO Meal (Name, MainCourse) VALUES ('Friday', 'Stew')");
        frmShoppingList* w = frmShoppingList::Instance();
        w->cboMeal->setEditText(text);
        // The handler is called directly because click() does nothing on a disabled button, and
        // Import is disabled while no meal is named.
        w->cmdImport_Click();
        QVERIFY(env.boxes().isEmpty());
        QCOMPARE(w->lvShoppingList->ListItems().Count(), 0);
        QVERIFY(!w->cmdImport->isEnabled());
        QVERIFY(w->ListSaved());
    }

    // A name no meal has: a notice, nothing changes. A line without an item: reported, the rows
    // before it stay.
    void importProblems() {
        TestEnv env;
        env.exec("INSERT INTO Meal (Name, MainCourse) VALUES ('Friday', 'Stew')");
        // The second line has no separators, so there is no item part to read. Beef, before it,
        // stays in the list; Carrots, after it, is not reached.
        env.exec("INSERT INTO Recipie (Title, Ingredient1, Ingredient2, Ingredient3) "
                 "VALUES ('Stew', '1%%lb%%Beef', 'salt to taste', '2%%each%%Carrots')");
        frmShoppingList* w = frmShoppingList::Instance();
        w->cboMeal->setEditText("Nope");
        w->cmdImport_Click();
        QCOMPARE(env.boxes()[0].text, QStringLiteral("Nope is not a Meal in the database."));
        QCOMPARE(env.boxes()[0].title, QStringLiteral("Notice"));
        QVERIFY(w->ListSaved());
        QVERIFY(!w->ListChanged());
        // Clears the first notice so that the count and index below refer to the second import
        // alone.
        env.clearBoxes();
        w->cboMeal->setEditText("Friday");
        w->cmdImport_Click();
        QCOMPARE(rows(w), QStringList{"Beef|1|Any|lb|For Stew|No|"});
        QCOMPARE(env.boxes().size(), 1);
        QCOMPARE(env.boxes()[0].text, QStringLiteral("Error: Subscript out of range."));
        QVERIFY(w->ListSaved());
    }

    // The recipe toolbar: the first recipe of the title, categories suggested from the catalogue.
    void loadRecipe() {
        TestEnv env;
        // Gives Milk a category to suggest. The size "qt" must not replace the recipe's own "cup",
        // and Zvanilla, which is not in the catalogue, falls back to "Any".
        env.exec("INSERT INTO Product (Manufacturer, Name, Size, Category) VALUES ('Acme', 'Milk', 'qt', 'Dairy')");
        env.exec("INSERT INTO Recipie (Title, Ingredient1, Ingredient19) VALUES ('Pudding', '2%%cup%%Milk', '1%%tsp%%Zvanilla')");
        // A second recipe of the same title: if it were used as well, as a meal import does, a
        // Sugar row would appear.
        env.exec("INSERT INTO Recipie (Title, Ingredient1) VALUES ('Pudding', '9%%cup%%Sugar')");
        frmShoppingList* w = frmShoppingList::Instance();
        w->LoadRecipe("Pudding");
        // Unlike rows from a meal, these hold a category in column 4 instead of "For Pudding" and
        // carry the "Item" icon.
        QCOMPARE(rows(w), (QStringList{"Milk|2|Any|cup|Dairy|No|Item", "Zvanilla|1|Any|tsp|Any|No|Item"}));
        QVERIFY(w->ListChanged());
        QVERIFY(!w->ListSaved());
        QVERIFY(w->Button("Print")->isEnabled());
    }

    // Print: a changed list is saved first (after asking and naming it), then shown once; a saved
    // list is shown at once; a stored list deleted meanwhile is reported.
    void print_data() {
        QTest::addColumn<QString>("state");
        QTest::addColumn<QList<int>>("answers");
        QTest::addColumn<int>("previewsShown");
        QTest::addColumn<QString>("notice");
        QTest::newRow("changed, Yes") << "changed" << QList<int>{vbYes, vbOK} << 1 << "";
        // Declining the save also cancels the print, and the stored list keeps its single row.
        QTest::newRow("changed, No") << "changed" << QList<int>{vbNo} << 0 << "";
        QTest::newRow("saved") << "saved" << QList<int>{} << 1 << "";
        QTest::newRow("deleted elsewhere") << "deleted" << QList<int>{} << 0
                                           << "The Shopping List Weekly does not exist.";
    }
    void print() {
        QFETCH(QString, state);
        QFETCH(QList<int>, answers);
        QFETCH(int, previewsShown);
        QFETCH(QString, notice);
        TestEnv env;
        SettingsStore::setValue("Settings", "ADD_MESSAGE", "False");
        addRow("Weekly", "Milk", "1");
        // A row of another list, stored as current, so that printing the current list instead of
        // the editor's would show Bread.
        addRow("Other", "Bread", "1", "Any", "each", "Bakery", true);
        // The name is set before the editor is taken so that it opens with Weekly and already
        // holds Milk.
        frmShoppingList::SetCurrentListName("Weekly");
        frmShoppingList* w = frmShoppingList::Instance();
        if (state == "changed") {
            ListItem* row = w->lvShoppingList->ListItems().Add(QString(), "Eggs", "Item", "Item");
            row->SetSubItem(1, "12");
            w->setShopm_blnListChanged(true);
            // Registered before Print is triggered, because a modal dialog keeps trigger() from
            // returning until it is closed. With the answer No the dialog is not reached.
            whenModal([](QWidget* modal) {
                auto* dlg = qobject_cast<frmShoppingListName*>(modal);
                dlg->cboListName->setEditText("Weekly");
                dlg->cmdOK_Click();
            });
        }
        // Deleted after the editor has loaded the list, so its row is still on screen while the
        // table no longer has it.
        if (state == "deleted") env.exec("DELETE FROM ShopList WHERE Name = 'Weekly'");
        env.answer(answers);
        w->Button("Print")->trigger();
        const QList<QStringList> shown = previews();
        QCOMPARE(shown.size(), previewsShown);
        // The list printed is the editor's, not the current list.
        if (previewsShown) QCOMPARE(shown[0], state == "changed" ? (QStringList{"Milk", "Eggs"}) : QStringList{"Milk"});
        if (state == "changed") {
            QCOMPARE(env.boxes()[0].title, QStringLiteral("Save List"));
            QCOMPARE(env.boxes()[0].text, QStringLiteral("The Current List will first have to be saved, Save it now?"));
            // After Yes the table holds Milk and Eggs, 2 rows; after No it still has just Milk.
            QCOMPARE(env.cn().Scalar("SELECT COUNT(*) FROM ShopList WHERE Name = 'Weekly'").toInt(),
                     answers.first() == vbYes ? 2 : 1);
        }
        if (!notice.isEmpty()) QCOMPARE(env.boxes().last().text, notice);
    }

    // The report of a named list records the trip only when that list is exactly the current one.
    void namedListTrip_data() {
        QTest::addColumn<QString>("list");
        QTest::addColumn<bool>("otherCurrent");
        QTest::addColumn<int>("recorded");
        // Two, because each of the list's two items gets its own SpendHistory row.
        QTest::newRow("the current list") << "Weekly" << false << 2;
        // Weekly is current in both of its cases; the row of a second current list is all that
        // stops the recording.
        QTest::newRow("current with another list") << "Weekly" << true << 0;
        QTest::newRow("a list not current") << "Party" << false << 0;
    }
    void namedListTrip() {
        QFETCH(QString, list);
        QFETCH(bool, otherCurrent);
        QFETCH(int, recorded);
        TestEnv env;
        SettingsStore::setValue("Settings", "INV_PROMPT", "False");
        for (const char* item : {"Milk", "Eggs"}) {
            env.cn().Execute(ado::Write::Import, "INSERT INTO Product (Manufacturer, Name, Size) VALUES ('Any', ?, 'each')", {item});
            // The last argument marks the row as belonging to the current list; Party, below, is
            // added with false.
            addRow("Weekly", item, "1", "Any", "each", "Dairy", true);
        }
        addRow("Party", "Chips", "2", "Any", "each", "Snacks", false);
        if (otherCurrent) addRow("Other", "Bread", "1", "Any", "each", "Bakery", true);
        rptStandard report;
        report.SetListName(list);
        QStringList items;
        for (int r = 0; r < report.Data().rowCount(); ++r) items << report.Data().value(r, "ItemName").toString();
        // The report reads the list it was given by name, so even a list that is not current shows
        // its own items.
        QCOMPARE(items, list == "Party" ? QStringList{"Chips"} : (QStringList{"Milk", "Eggs"}));
        QVERIFY(report.PrintReport(false));
        QCOMPARE(env.cn().Scalar("SELECT COUNT(*) FROM SpendHistory").toInt(), recorded);
        // Recording the trip also takes the list's rows out of ShopList, from 2 to 0. Without a
        // recording both stay.
        QCOMPARE(env.cn().Scalar("SELECT COUNT(*) FROM ShopList WHERE Name = 'Weekly'").toInt(), recorded ? 0 : 2);
        // Party keeps its row in all three cases, including the one where it is the list printed.
        QCOMPARE(env.cn().Scalar("SELECT COUNT(*) FROM ShopList WHERE Name = 'Party'").toInt(), 1);
    }

    // The toolbar's Remove acts only while the list has the focus.
    void removeNeedsTheList() {
        TestEnv env;
        // Widgets can only hold the keyboard focus in a shown window, so Instance() alone would
        // not do here.
        frmShoppingList::ShowEditor();
        frmShoppingList* w = frmShoppingList::Instance();
        ListItem* row = w->lvShoppingList->ListItems().Add(QString(), "Milk", "Item", "Item");
        row->SetSubItem(5, "No");
        row->SetSelected(true);
        // The row was added and selected from code, so the toolbar is brought up to date by hand
        // before Remove is triggered.
        w->SetToolbarState();
        // The row stays selected while the focus moves to the item box, so focus is the only thing
        // that differs between the two triggers.
        w->cboItem->setFocus();
        env.answer({vbYes, vbYes});
        w->Button("Remove")->trigger();
        QCOMPARE(w->lvShoppingList->ListItems().Count(), 1);
        // The first trigger must leave the list unmarked as well as the row in place.
        QVERIFY(w->ListSaved());
        w->lvShoppingList->tree()->setFocus();
        w->Button("Remove")->trigger();
        QCOMPARE(w->lvShoppingList->ListItems().Count(), 0);
        // Counts the messages of both triggers together, which is why two answers were queued at
        // the start.
        QCOMPARE(env.boxes().size(), 2);
        QVERIFY(!w->ListSaved());
    }
};
PANTROVA_TEST(TestShoppingListFill)
#include "tst_shoppinglistfill.moc"
