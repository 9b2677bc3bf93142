// The recipe commands of the main window's menus, toolbar and recipe-tree popup: the windows
// they open, and the rename, delete and favourite changes reaching the record and the tree.
#include "panesfixture.h"
#include "meals/frmMealCalendar.h"
#include "platform/input/datebox.h"
#include "platform/windows/inputbox.h"
#include "platform/data/settingsstore.h"
#include "recipes/frmNewRecipies.h"
#include "recipes/frmRecCourses.h"
#include "recipes/frmRecStyles.h"
#include "recipes/modRecipeTree.h"
#include "shell/frmMain.h"
#include "core/modConvert.h"
#include "core/modGlobals.h"
#include "tests/support/elsewhere.h"
#include "tests/support/testenv.h"
#include "tests/support/testregistry.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

// A started main window's recipe tree over the "General" cookbook, effects off.
struct Commands {
    // Members are destroyed in reverse order, so env, declared first, is still there while the
    // window and its dialogs are torn down.
    TestEnv env;
    // Null until start() runs. A test can therefore add rows such as a planned meal before the
    // tree is filled, and the destructor has to check the pointer.
    std::unique_ptr<frmMain> window;
    // Borrowed from the window, which owns the tree. It is null before start(), so pick() and
    // nodeTexts() may only be called after it.
    KeyedTree* tv = nullptr;

    // Settings, cookbook and rows go in before start() builds the window. Stew lies in two
    // categories and so gets two nodes, keyed by title and category run together: StewSoups and
    // StewWinter. Broth lies in Soups alone and has the single node BrothSoups.
    Commands() {
        SettingsStore::setValue("Settings", "ALLOW_EXPLODE", "False");
        SettingsStore::setValue("Settings", "COMBO_COMPLETE", "False");
        modGlobals::CurrentCookbook = QStringLiteral("General");
        env.exec("INSERT INTO RecipieCategory (Name) VALUES ('Soups'), ('Winter')");
        panes::addRecipe("Stew", "Soups, Winter", "General");
        panes::addRecipe("Broth", "Soups", "General");
    }
    // The body runs before the members go, so the window still exists while its open dialogs are
    // closed. The two globals and the InputBoxService script and log are not owned by this object
    // and would otherwise carry over into the next data row.
    ~Commands() {
        if (window) {
            for (QWidget* w : window->findChildren<QWidget*>())
                if (w->isWindow() && w->isVisible()) w->close();
        }
        modGlobals::CurrentCookbook.clear();
        modGlobals::SelectedRecipe.clear();
        InputBoxService::clearScript();
        InputBoxService::clearLog();
    }
    // Builds the window and fills the tree, as start-up does.
    void start() {
        window = std::make_unique<frmMain>();
        tv = window->tvRecipes;
        modRecipeTree::AddRoot(true);
        window->LoadRecipies();
    }
    // Selects a node as a right click does and prepares the popup for it.
    void pick(const QString& key) {
        // The key is a category's own name, such as Soups, or title plus category, such as
        // StewSoups. The selection comes first because the popup is prepared for the selected
        // node; on a recipe node this also leaves its title in modGlobals::SelectedRecipe, which
        // the menu commands then work on.
        tv->SetSelectedItem(tv->Nodes().Item(key));
        window->PrepareRecipePopup();
    }
    // Runs a menu item as the user's click does: through the item's action.
    void click(const char* item) { window->MenuItem(QLatin1String(item))->trigger(); }
    // Starts at the category's first child and follows the siblings, so the texts come back in
    // tree order and a test can compare the whole list, order included. It does not go deeper than
    // one level.
    QStringList nodeTexts(const QString& category) const {
        QStringList out;
        for (TreeNode* c = tv->Nodes().Item(category)->Child(); c; c = c->Next()) out << c->Text();
        return out;
    }
    // Only visible windows count, since a closed or refused dialog may still be a child of the
    // main window.
    template <typename W>
    QList<W*> open() const {
        QList<W*> out;
        for (W* w : window->findChildren<W*>())
            if (w->isVisible()) out << w;
        return out;
    }
};

}  // namespace

// Each test function builds its own Commands, so a data row works on its own window and tree and
// does not depend on what an earlier row renamed or deleted.
class TestRecipeCommands : public QObject {
    Q_OBJECT
private slots:
    // Each command opens its window, owned by the main window; asking again brings the same
    // window up instead of a second copy.
    void windowsOpen_data() {
        // A row fills either item or button, never both; an empty item sends the run through the
        // toolbar. The third column is the object name findChildren looks for, not a C++ type.
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("window");
        QTest::newRow("Enter Recipes") << "mnuEnterRecipies" << "" << "frmNewRecipies";
        QTest::newRow("New Recipe button") << "" << "NewRecipe" << "frmNewRecipies";
        QTest::newRow("Styles") << "mnuRecStyles" << "" << "frmRecStyles";
        QTest::newRow("Course Mapping") << "mnuCourseMapping" << "" << "frmRecCourses";
        QTest::newRow("Course Mapping button") << "" << "CourseMapping" << "frmRecCourses";
    }
    void windowsOpen() {
        QFETCH(QString, item);
        QFETCH(QString, button);
        QFETCH(QString, window);
        Commands c;
        c.start();
        auto run = [&] {
            if (!item.isEmpty())
                c.window->MenuItem(item)->trigger();
            else
                c.window->ToolbarButton(button)->trigger();
        };
        // Counts visible top-level windows of that name. It is taken after both runs: a second
        // copy would make it 2, and a command that closed or hid the window on the second run
        // would make it 0.
        auto shown = [&] {
            int n = 0;
            for (QWidget* w : c.window->findChildren<QWidget*>(window))
                if (w->isVisible() && w->isWindow()) ++n;
            return n;
        };
        run();
        QCOMPARE(shown(), 1);
        run();
        QCOMPARE(shown(), 1);
        QVERIFY(c.env.boxes().isEmpty());
    }

    // A new-recipe dialog saved from the menu puts the recipe in the tree under its category.
    void enterRecipeReachesTheTree() {
        Commands c;
        c.start();
        c.click("mnuEnterRecipies");
        QList<frmNewRecipies*> dialogs = c.open<frmNewRecipies>();
        QCOMPARE(dialogs.size(), 1);
        frmNewRecipies* d = dialogs.first();
        // An empty request marks a dialog for a new recipe; one opened by Edit carries "EDIT"
        // followed by the title.
        QVERIFY(d->RecipeRequest().isEmpty());
        QTest::keyClicks(d->txtName, "Chowder");
        QTest::keyClicks(d->txtStyles, "Soups");
        QTest::keyClicks(d->cboServes->lineEdit(), "2");
        // The answer is queued before the click because the question comes up, and is answered,
        // inside the click itself.
        c.env.answer({vbYes});
        d->cmdAdd->click();
        QCOMPARE(panes::scalar("SELECT COUNT(*) FROM Recipie WHERE Title = 'Chowder'").toInt(), 1);
        QVERIFY(c.nodeTexts("Soups").contains("Chowder"));
        // The new node follows the same key rule, Chowder plus Soups, and its tag marks it as a
        // recipe node.
        QCOMPARE(c.tv->Nodes().Item("ChowderSoups")->Tag(), modRecipeTree::RecipeTag);
    }

    // Edit opens the dialog on the recipe the popup was opened on; a recipe that is not there
    // is refused by the dialog and nothing stays open.
    void editOpensTheRecipe() {
        Commands c;
        c.start();
        c.pick("StewSoups");
        QCOMPARE(modGlobals::SelectedRecipe, QStringLiteral("Stew"));
        c.click("mnuPOPEditRecipie");
        QList<frmNewRecipies*> dialogs = c.open<frmNewRecipies>();
        QCOMPARE(dialogs.size(), 1);
        QCOMPARE(dialogs.first()->RecipeRequest(), QStringLiteral("EDITStew"));
        QCOMPARE(dialogs.first()->txtName->text(), QStringLiteral("Stew"));
        QCOMPARE(dialogs.first()->txtStyles->text(), QStringLiteral("Soups, Winter"));
        // The same recipe again finds its dialog already open, so the count stays at 1. Dialogs
        // are told apart by the recipe they edit, which is why Broth below raises it to 2.
        c.click("mnuPOPEditRecipie");
        QCOMPARE(c.open<frmNewRecipies>().size(), 1);
        // Another recipe gets a dialog of its own.
        c.pick("BrothSoups");
        c.click("mnuPOPEditRecipie");
        QCOMPARE(c.open<frmNewRecipies>().size(), 2);

        // Stands in for a pick that has gone stale. The tree selection is still on Broth, so the
        // refusal also shows that Edit goes by the global and not by the selected node.
        modGlobals::SelectedRecipe = QStringLiteral("Gone");
        c.click("mnuPOPEditRecipie");
        QCOMPARE(c.open<frmNewRecipies>().size(), 2);
        QCOMPARE(c.env.boxes().size(), 1);
        QCOMPARE(c.env.boxes()[0].text, QStringLiteral("That Recipe was not found."));
    }

    void rename_data() {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("elsewhere");  // what another program did after the tree was filled
        QTest::addColumn<bool>("whileAsked");  // ... while the new title was asked, or before the pick
        QTest::addColumn<QString>("stored");  // the title afterwards
        QTest::addColumn<QString>("message");
        QTest::newRow("renamed") << "Hearty Stew" << "" << false << "Hearty Stew" << "";
        QTest::newRow("100 characters") << QString(100, 'x') << "" << false << QString(100, 'x') << "";
        QTest::newRow("101 characters") << QString(101, 'x') << "" << false << "Stew"
                                        << "The Title of a recipe cannot contain more than 100 characters.";
        // Measured as it is stored.
        QTest::newRow("100 characters, blanks around")
            << "  " + QString(100, 'x') + " " << "" << false << QString(100, 'x') << "";
        // Typed length is 1 + 101 + 1 = 103, the same as the row above with 2 + 100 + 1. One is
        // refused and the other stored, so the limit can only be applied after trimming.
        QTest::newRow("101 characters, blanks around") << " " + QString(101, 'x') + " " << "" << false << "Stew"
                                                       << "The Title of a recipe cannot contain more than 100 characters.";
        // An empty answer is what a cancelled input box gives, and it is reported rather than
        // stored as a blank title.
        QTest::newRow("cancelled") << "" << "" << false << "Stew" << "Stew was not renamed!";
        // One recipe to a title, by the name rule; the tree shows the title as stored.
        const QString taken = QStringLiteral("That Recipe name already exists!");
        QTest::newRow("another recipe's title") << "Broth" << "" << false << "Stew" << taken;
        // Trimmed and compared without regard to case, this is Broth again, so it is refused just
        // like the exact title.
        QTest::newRow("another's title, other case, blanks around") << " bROTH  " << "" << false << "Stew" << taken;
        // The recipe being renamed does not count as a holder of the title, so a change of letter
        // case alone goes through without a message.
        QTest::newRow("its own title in other letter case") << "STEW" << "" << false << "STEW" << "";
        QTest::newRow("blanks around") << "  Egg Bake  " << "" << false << "Egg Bake" << "";
        // Renamed by another program: said as every stale pick says it (before anything is asked
        // where the pick finds it gone), and the nodes show the title as stored.
        const QString rename = "UPDATE Recipie SET Title = 'Winter Stew' WHERE Title = 'Stew'";
        const QString gone = "The recipe Stew is no longer in the cookbooks: it was renamed or deleted in another "
                             "window or program after the recipe tree showed it.";
        // In both rows the other program's title stays stored: the answer Hearty Stew must not
        // overwrite it.
        QTest::newRow("renamed by another program") << "Hearty Stew" << rename << false << "Winter Stew" << gone;
        QTest::newRow("renamed by another program while asked") << "Hearty Stew" << rename << true << "Winter Stew"
                                                                << gone;
    }
    void rename() {
        QFETCH(QString, answer);
        QFETCH(QString, elsewhere);
        QFETCH(bool, whileAsked);
        QFETCH(QString, stored);
        QFETCH(QString, message);
        Commands c;
        c.start();
        c.pick("StewWinter");
        const auto change = [&] { elsewhere::change(c.env, elsewhere::By::Program, elsewhere); };
        // Runs after the pick but before the command, so SelectedRecipe still says Stew while the
        // record is already called Winter Stew.
        if (!elsewhere.isEmpty() && !whileAsked) change();
        // Script and hook must be in place before the click, which does not return until the input
        // box is done with. Where the recipe is found gone no box comes up, and the unused answer
        // is dropped by the Commands destructor.
        InputBoxService::scriptAnswers({answer});
        if (whileAsked) InputBoxService::whileNextBoxIsUp(change);
        c.click("mnuPOPRenameRecipie");
        const QList<InputBoxRecord> asked = InputBoxService::log();
        const bool pickedGone = !elsewhere.isEmpty() && !whileAsked;
        QCOMPARE(asked.size(), pickedGone ? 0 : 1);
        if (!pickedGone) {
            QCOMPARE(asked[0].prompt, QStringLiteral("What would you like to title Stew ?"));
            QCOMPARE(asked[0].title, QStringLiteral("Rename"));
            QCOMPARE(asked[0].defaultText, QStringLiteral("Stew"));
        }

        // Looked up by its categories because the title is what changes; Stew is the only recipe
        // stored with "Soups, Winter".
        QCOMPARE(panes::scalar("SELECT Title FROM Recipie WHERE Style = 'Soups, Winter'").toString(), stored);
        // Every node of the recipe follows the record.
        QCOMPARE(c.nodeTexts("Soups"), (QStringList{"Broth", stored}));
        QCOMPARE(c.nodeTexts("Winter"), QStringList{stored});
        // The binary collation makes the match case-sensitive, so a Broth record overwritten as
        // bROTH, or a second Broth, would fail here.
        QCOMPARE(panes::scalar("SELECT COUNT(*) FROM Recipie WHERE Title = 'Broth' COLLATE BINARY").toInt(), 1);
        if (message.isEmpty()) {
            QVERIFY(c.env.boxes().isEmpty());
        } else {
            QCOMPARE(c.env.boxes().size(), 1);
            QCOMPARE(c.env.boxes()[0].text, message);
        }
    }

    void remove_data() {
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("setUp");  // "" or "duplicate" or "gone"
        QTest::addColumn<int>("storedAfter");
        QTest::addColumn<QStringList>("soupsAfter");
        QTest::addColumn<QString>("message");
        QTest::newRow("deleted") << int(vbYes) << "" << 0 << QStringList{"Broth"} << "";
        QTest::newRow("answered No") << int(vbNo) << "" << 1 << QStringList{"Broth", "Stew"} << "";
        // With two records of that title the command cannot tell which is meant, so both remain,
        // and so does the node.
        QTest::newRow("two of that title") << int(vbYes) << "duplicate" << 2 << QStringList{"Broth", "Stew"}
                                           << "There is more than 1 recipe with that name, please correct";
        // Nothing is left to delete, yet the nodes still go, which brings the tree back in line
        // with the records.
        QTest::newRow("row already gone") << int(vbYes) << "gone" << 0 << QStringList{"Broth"}
                                          << "That Recipe was not found so it will be removed from the Recip list.";
    }
    void remove() {
        QFETCH(int, answer);
        QFETCH(QString, setUp);
        QFETCH(int, storedAfter);
        QFETCH(QStringList, soupsAfter);
        QFETCH(QString, message);
        Commands c;
        // Planned before the deletion, so the last check can see the recipe's name taken out of
        // the meal.
        panes::addMeal("Supper", "2030-01-01", QString(), "Stew");
        c.start();
        // Added after start(), so the tree still shows one Stew in Soups while the table holds
        // two.
        if (setUp == "duplicate") panes::addRecipe("Stew", "Soups", "Other");
        if (setUp == "gone") c.env.exec("DELETE FROM Recipie WHERE Title = 'Stew'");
        c.pick("StewSoups");
        c.env.answer({answer});
        c.click("mnuPOPDeleteRecipie");
        // Box 0 is the confirmation, which comes up in every row; a message about the outcome, if
        // there is one, follows as box 1.
        QCOMPARE(c.env.boxes()[0].text, QStringLiteral("Are you sure you want to permanently delete Stew?"));
        QCOMPARE(c.env.boxes()[0].title, QStringLiteral("Confirm Delete"));
        QCOMPARE(panes::scalar("SELECT COUNT(*) FROM Recipie WHERE Title = 'Stew'").toInt(), storedAfter);
        QCOMPARE(c.nodeTexts("Soups"), soupsAfter);
        // Stew is the only recipe in Winter, so the count is 1 or 0. The category node itself has
        // to outlive its last recipe, as nodeTexts looks it up.
        QCOMPARE(c.nodeTexts("Winter").size(), soupsAfter.contains("Stew") ? 1 : 0);
        if (message.isEmpty()) {
            QCOMPARE(c.env.boxes().size(), 1);
        } else {
            QCOMPARE(c.env.boxes().size(), 2);
            QCOMPARE(c.env.boxes()[1].text, message);
        }
        // A deleted recipe leaves the planned meal.
        if (setUp.isEmpty() && answer == vbYes)
            QCOMPARE(panes::scalar("SELECT TRIM(MainCourse) FROM Meal WHERE Name = 'Supper'").toString(), QString());
    }

    void toggleFavorite() {
        Commands c;
        c.start();
        c.pick("StewSoups");
        c.click("mnuPOPToggleFavorite");
        QCOMPARE(panes::scalar("SELECT Favorite FROM Recipie WHERE Title = 'Stew'").toInt(), 1);
        QCOMPARE(c.tv->Nodes().Item("StewSoups")->ImageKey(), QStringLiteral("RecipeFavorite"));
        // Only the Soups node was picked; the icon must change on the recipe's other node too.
        QCOMPARE(c.tv->Nodes().Item("StewWinter")->ImageKey(), QStringLiteral("RecipeFavorite"));
        QVERIFY(c.env.boxes().isEmpty());

        // The popup greys the item on a category; the quick view runs the command directly.
        c.pick("Soups");
        QVERIFY(!c.window->MenuItem("mnuPOPToggleFavorite")->isEnabled());
        // Triggering a disabled action does nothing, so click() would never reach the handler; the
        // direct call does.
        c.window->mnuPOPToggleFavorite_Click();
        QCOMPARE(c.env.boxes().size(), 1);
        QCOMPARE(c.env.boxes()[0].text, QStringLiteral("You can only mark Recipies as a favorite."));
        // Still 1: the refused command must not toggle the recipe that was picked before.
        QCOMPARE(panes::scalar("SELECT Favorite FROM Recipie WHERE Title = 'Stew'").toInt(), 1);
    }

    // Create Calendar asks for a week with the picker; a cancelled picker ends the command, a
    // week without meals is announced.
    void createCalendar_data() {
        QTest::addColumn<bool>("ok");
        QTest::addColumn<bool>("mealThatWeek");
        QTest::addColumn<bool>("notice");
        // This week has no meals either, but no notice is expected, because cancelling ends the
        // command before the meals are looked at.
        QTest::newRow("cancelled") << false << false << false;
        QTest::newRow("week without meals") << true << false << true;
        QTest::newRow("week with a meal") << true << true << false;
    }
    void createCalendar() {
        QFETCH(bool, ok);
        QFETCH(bool, mealThatWeek);
        QFETCH(bool, notice);
        Commands c;
        const QDate day = QDate::currentDate().addDays(14);
        if (mealThatWeek) panes::addMeal("Supper", day.toString(Qt::ISODate));
        c.start();
        // Drops any box shown during start-up, so the counts below belong to the command alone.
        c.env.clearBoxes();
        bool pickerShown = false;
        // Set up before the click, because the modal picker holds the command until it is closed.
        // The handler must therefore end whatever dialog it meets: an unexpected one is closed,
        // and pickerShown stays false so that the test fails instead of hanging.
        panes::whenModal([&](QWidget* modal) {
            auto* picker = qobject_cast<frmMealCalendar*>(modal);
            pickerShown = picker != nullptr;
            if (!picker) {
                modal->close();
                return;
            }
            picker->dtpWeek->setDate(day);
            (ok ? picker->cmdOK : picker->cmdCancel)->click();
        });
        c.click("mnuCreateCalendar");
        QVERIFY(pickerShown);
        // The number is the year followed by a two-digit week: 203007 would be announced as "week
        // 07 of 2030".
        const QString week = QString::number(modConvert::YearWeek(day));
        if (notice) {
            QCOMPARE(c.env.boxes().size(), 1);
            QCOMPARE(c.env.boxes()[0].text, QStringLiteral("There are no Meals entered during week ") + week.right(2) +
                                                 QStringLiteral(" of ") + week.left(4) + QStringLiteral("."));
        } else {
            QVERIFY(c.env.boxes().isEmpty());
        }
    }
};
PANTROVA_TEST(TestRecipeCommands)
#include "tst_recipecommands.moc"
