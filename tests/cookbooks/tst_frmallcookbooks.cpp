/*
 * Drives the cookbook list window through its real widgets and checks what it leaves in the
 * globals, the settings, the database and the main window. Each test builds a BrowserFixture first
 * and the form after it, because the form fills its lists while it is constructed, so rows it must
 * show have to be stored by then. Open, Add and Cancel report through modGlobals::CurrentCookbook
 * and FavoritesOnly and through the START_COOKBOOK setting, while the recipe tree and the status
 * panels show the effect. Messages are read back as recorded boxes from the test environment.
 */
#include "platform/views/imagelist.h"
#include "platform/views/keyedlist.h"
#include "platform/views/keyedtree.h"
#include "platform/data/settingsstore.h"
#include "recipes/frmAllCookBooks.h"
#include "shell/frmMain.h"
#include "core/modGlobals.h"
#include "tests/support/elsewhere.h"
#include "tests/support/recipefixture.h"
#include "tests/support/testenv.h"
#include "tests/support/testpaths.h"
#include "tests/support/testregistry.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

using fixture::Recipe;

namespace {

// A main window with its recipe tree, cookbooks of both kinds and a few recipes.
struct BrowserFixture {
    // Members are constructed in this order and destroyed in reverse, so the environment is up
    // before the main window is made and outlasts it.
    TestEnv env;
    frmMain window;
    ImageList images;

    BrowserFixture() {
        SettingsStore::setValue("Settings", "ALLOW_EXPLODE", "False");
        const QIcon icon = QApplication::style()->standardIcon(QStyle::SP_FileIcon);
        // One stock icon stands under every key, since no test here looks at the pictures.
        for (const char* key : {"Category", "Recipe", "RecipeFavorite", "RecipeCompare", "RecipeCompareFavorite"})
            images.Add(QString::fromLatin1(key), icon);
        // The tree is handed the address of the list, so the list is a member and not a local of
        // this constructor.
        qobject_cast<KeyedTree*>(window.tvRecipes)->SetImageList(&images);
        // The specialty decides the list: 'None' puts a cookbook on the first tab under its own
        // name, any other value puts its specialty on the second. Roma and Napoli differ only in
        // the letter case of theirs, which makes them one row. The General row that the tests also
        // expect is not added here.
        env.exec("INSERT INTO CookBook (Name, Specialty) VALUES ('Desserts', 'None'), ('Roma', 'Italian'), "
                 "('Breakfast', 'None'), ('Napoli', 'italian'), ('Smoke', 'Barbecue')");
        // Desserts gets three recipes of which Cake and Tart are favourites, which gives the
        // counts 3 and 2 used below.
        addRecipe("Cake", "Desserts", 1);
        addRecipe("Pie", "Desserts", 0);
        addRecipe("Tart", "Desserts", 1);
        // Filed under the specialty's name and not under Roma or Napoli: this is the one recipe
        // counted in the Italian row.
        addRecipe("Pasta", "Italian", 0);
        modGlobals::CurrentCookbook.clear();
        modGlobals::FavoritesOnly = false;
    }
    // The two globals outlive the fixture, so they are reset here as well as in the constructor;
    // otherwise the last cookbook opened would still be current for whatever test runs next in the
    // same process.
    ~BrowserFixture() {
        modGlobals::CurrentCookbook.clear();
        modGlobals::FavoritesOnly = false;
    }
    // Static because it writes through the fixture helpers and touches no member. The environment
    // must exist already, so a test that needs more recipes calls it after building its
    // BrowserFixture and before making the form.
    static void addRecipe(const char* title, const char* cookbook, int favorite) {
        Recipe r{QString::fromLatin1(title)};
        r.cookbook = QString::fromLatin1(cookbook);
        r.favorite = favorite;
        fixture::addRecipe(r);
    }
};

// "text|recipes|favorites" of every row, in the order shown.
QStringList rowsOf(const KeyedList* list) {
    // Rows count from 1, and sub-items 1 and 2 are the second and third columns. The counts keep
    // the leading blank the form gives them, so Desserts reads "Desserts| 3| 2".
    QStringList out;
    for (int i = 1; i <= list->ListItems().Count(); ++i) {
        const ListItem* row = list->ListItems().Item(i);
        out << row->Text() + '|' + row->SubItems(1) + '|' + row->SubItems(2);
    }
    return out;
}
QStringList checkedOf(const KeyedList* list) {
    QStringList out;
    for (int i = 1; i <= list->ListItems().Count(); ++i)
        if (list->ListItems().Item(i)->Checked()) out << list->ListItems().Item(i)->Text();
    return out;
}
// The match is exact, letter case included, and the first one wins. The result is null when no row
// has the text: openStaleCookbook relies on that to see a row gone, while the other callers use
// the pointer at once and so must name a row that exists.
ListItem* rowNamed(KeyedList* list, const QString& text) {
    for (int i = 1; i <= list->ListItems().Count(); ++i)
        if (list->ListItems().Item(i)->Text() == text) return list->ListItems().Item(i);
    return nullptr;
}
QStringList comboItems(const QComboBox* box) {
    QStringList out;
    for (int i = 0; i < box->count(); ++i) out << box->itemText(i);
    return out;
}
// A setting that was never written reads as an empty string, the same as one stored empty.
QString startupSetting() { return SettingsStore::value("Settings", "START_COOKBOOK").value_or(QString()); }

}  // namespace

class TestAllCookBooks : public QObject {
    Q_OBJECT
private slots:
    void listsAndSpecialtyBox() {
        BrowserFixture f;
        frmAllCookBooks form;
        QCOMPARE(form.windowTitle(), QStringLiteral("CookBook List"));
        QCOMPARE(form.SSTab1->tabText(0), QStringLiteral("All Cookbooks"));
        QCOMPARE(form.SSTab1->tabText(1), QStringLiteral("Specialty Cookbooks"));
        // Table order, one leading blank on each count; favourites counted apart.
        QCOMPARE(rowsOf(form.lvAllCookbooks),
                 (QStringList{"General| 0| 0", "Desserts| 3| 2", "Breakfast| 0| 0"}));
        // Italian and italian give one row; the first spelling met is shown.
        QCOMPARE(rowsOf(form.lvSpecialtyCookbooks), (QStringList{"Italian| 1| 0", "Barbecue| 0| 0"}));
        // The box offers each specialty once, in the order met, and 'None' first. The merged
        // Italian spelling applies here as it does in the list.
        QCOMPARE(comboItems(form.cboSpecialty), (QStringList{"None", "Italian", "Barbecue"}));
        QCOMPARE(form.lvAllCookbooks->ColumnHeaders().Item(1)->Text(), QStringLiteral("Name"));
        QCOMPARE(form.lvSpecialtyCookbooks->ColumnHeaders().Item(1)->Text(), QStringLiteral("Specialty"));
        QCOMPARE(form.lvAllCookbooks->ColumnHeaders().Item(2)->Text(), QStringLiteral("Recipies"));
        QCOMPARE(form.lvAllCookbooks->ColumnHeaders().Item(3)->Text(), QStringLiteral("Favorites"));
        // The two lists start with opposite order marks, the ordinary one "Dsc" and the specialty
        // one "Asc". The mark is the key of the header's icon.
        QCOMPARE(form.lvAllCookbooks->ColumnHeaders().Item(1)->Icon().toString(), QStringLiteral("Dsc"));
        QCOMPARE(form.lvSpecialtyCookbooks->ColumnHeaders().Item(1)->Icon().toString(), QStringLiteral("Asc"));
        QVERIFY(!form.chkFavoritesOnly->isChecked());
        QVERIFY(form.chkStartupCookbook->isChecked());
        QVERIFY(!form.cmdAddCookbook->isEnabled());
        QVERIFY(form.cmdOpenCookbook->isDefault());
        QVERIFY(f.env.boxes().isEmpty());
    }

    void emptyTableLoadsWithoutReport() {
        BrowserFixture f;
        // General goes too, so the zero below shows that the form adds no ordinary row of its own.
        // 'None' stays in the specialty box because it does not come from the table.
        f.env.exec("DELETE FROM CookBook");
        frmAllCookBooks form;
        QCOMPARE(form.lvAllCookbooks->ListItems().Count(), 0);
        QCOMPARE(comboItems(form.cboSpecialty), QStringList{"None"});
        QVERIFY(f.env.boxes().isEmpty());
    }

    void oneCheckedRowAtATime() {
        BrowserFixture f;
        frmAllCookBooks form;
        KeyedList* lv = form.lvAllCookbooks;
        // Three rows are ticked in turn and Breakfast is made the selected one. List_Click then
        // has to bring the ticks down to that single row, since Open works on one cookbook.
        rowNamed(lv, "Desserts")->SetChecked(true);
        rowNamed(lv, "General")->SetChecked(true);
        lv->SetSelectedItem(rowNamed(lv, "Breakfast"));
        rowNamed(lv, "Breakfast")->SetChecked(true);
        form.List_Click();
        QCOMPARE(checkedOf(lv), QStringList{"Breakfast"});
        // The other list keeps its checks while it has no selected row.
        rowNamed(form.lvSpecialtyCookbooks, "Italian")->SetChecked(true);
        form.List_Click();
        QCOMPARE(checkedOf(form.lvSpecialtyCookbooks), QStringList{"Italian"});
    }

    // Qt Test calls the _data slot first and then runs the test once for each row. Tab 0 is the
    // ordinary list and tab 1 the specialty list; the expected recipe counts come from the
    // fixture, so favourites only gives 2 of the 3 Desserts.
    void openMakesTheCheckedCookbookCurrent_data() {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("row");
        QTest::addColumn<bool>("favorites");
        QTest::addColumn<bool>("startup");
        QTest::addColumn<QString>("recipes");  // status panel 3
        QTest::newRow("ordinary, startup kept") << 0 << "Desserts" << false << true << "Recipes: 3";
        QTest::newRow("favourites only") << 0 << "Desserts" << true << true << "Recipes: 2";
        QTest::newRow("startup box unticked") << 0 << "Desserts" << false << false << "Recipes: 3";
        QTest::newRow("specialty row") << 1 << "Italian" << false << true << "Recipes: 1";
    }
    void openMakesTheCheckedCookbookCurrent() {
        QFETCH(int, tab);
        QFETCH(QString, row);
        QFETCH(bool, favorites);
        QFETCH(bool, startup);
        QFETCH(QString, recipes);
        BrowserFixture f;
        // A known earlier value lets the test tell a setting that was replaced from one that was
        // left: ticked, the opened row is stored; unticked, General must remain.
        SettingsStore::setValue("Settings", "START_COOKBOOK", "General");
        auto* form = new frmAllCookBooks;
        // A form that should close itself is made on the heap with WA_DeleteOnClose and watched by
        // a QPointer, which turns null on deletion. Forms on the stack must not get this
        // attribute, or they would be deleted twice.
        form->setAttribute(Qt::WA_DeleteOnClose);
        QPointer<frmAllCookBooks> alive(form);
        form->show();
        form->SSTab1->setCurrentIndex(tab);
        KeyedList* lv = tab == 0 ? form->lvAllCookbooks : form->lvSpecialtyCookbooks;
        rowNamed(lv, row)->SetChecked(true);
        form->chkFavoritesOnly->setChecked(favorites);
        form->chkStartupCookbook->setChecked(startup);
        form->cmdOpenCookbook->click();
        // For a specialty row the current cookbook becomes the specialty's name, Italian, and not
        // the name of a cookbook that has it.
        QCOMPARE(modGlobals::CurrentCookbook, row);
        QCOMPARE(modGlobals::FavoritesOnly, favorites);
        QCOMPARE(startupSetting(), startup ? row : QStringLiteral("General"));
        QCOMPARE(f.window.StatusPanelText(3), recipes);
        QCOMPARE(f.window.StatusPanelText(2), QStringLiteral("Current Cookbook: ") + row);
        TreeNode* root = qobject_cast<KeyedTree*>(f.window.tvRecipes)->Nodes().TryItem("Root");
        // Stops the test here when the tree has no root, before the pointer is used.
        QVERIFY(root);
        QVERIFY(root->Bold());
        QCOMPARE(root->Text(), QStringLiteral("Recipies"));
        // Closing only schedules the deletion, so the check has to let the event loop run until
        // the pointer clears.
        QTRY_VERIFY(!alive);
        QVERIFY(f.env.boxes().isEmpty());
    }

    // The recipe count follows the tree whatever was open before: one cookbook after another,
    // the same one again, a new empty one. "open:" a cookbook or "new:" one, in turn.
    void countFollowsTheTree_data() {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("recipes");  // status panel 3 after the last step
        QTest::newRow("the same cookbook twice") << QStringList{"open:Desserts", "open:Desserts"} << "Recipes: 3";
        // A count that was added to instead of started afresh would show here as 15 rather than 3,
        // and as 6 in the row above.
        QTest::newRow("five times") << QStringList(5, "open:Desserts") << "Recipes: 3";
        QTest::newRow("another cookbook") << QStringList{"open:Desserts", "open:Breakfast"} << "Recipes: 1";
        QTest::newRow("an empty one") << QStringList{"open:Desserts", "open:General"} << "Recipes: 0";
        QTest::newRow("a new one") << QStringList{"open:Desserts", "new:Soups"} << "Recipes: 0";
        QTest::newRow("a new one, then back") << QStringList{"open:Desserts", "new:Soups", "open:Desserts"}
                                              << "Recipes: 3";
    }
    void countFollowsTheTree() {
        QFETCH(QStringList, steps);
        QFETCH(QString, recipes);
        BrowserFixture f;
        // Gives Breakfast its single recipe, so that changing from Desserts must bring the count
        // down from 3 to 1.
        BrowserFixture::addRecipe("Omelette", "Breakfast", 0);
        SettingsStore::setValue("Settings", "START_COOKBOOK", "General");
        KeyedTree* tree = qobject_cast<KeyedTree*>(f.window.tvRecipes);
        for (const QString& step : steps) {
            // Everything after the colon: "new:Soups" gives Soups.
            const QString name = step.section(':', 1);
            auto* form = new frmAllCookBooks;
            form->setAttribute(Qt::WA_DeleteOnClose);
            QPointer<frmAllCookBooks> alive(form);
            form->show();
            if (step.startsWith("open:")) {
                rowNamed(form->lvAllCookbooks, name)->SetChecked(true);
                form->cmdOpenCookbook->click();
            } else {
                form->txtCkBkName->setText(name);
                // The specialty has to be filled in even for an ordinary cookbook, because Add
                // refuses an empty one.
                form->cboSpecialty->setEditText("None");
                form->cmdAddCookbook->click();
            }
            // Each form is gone before the next step makes another, so two of them never work on
            // the tree at once.
            QTRY_VERIFY(!alive);
            QCOMPARE(modGlobals::CurrentCookbook, name);
        }
        QCOMPARE(f.window.StatusPanelText(3), recipes);
        // The number is taken from the expected panel text, "Recipes: 3" giving 3, so the panel
        // and the window's own counter are held to the same value.
        QCOMPARE(f.window.RecipeCount, recipes.section(' ', 1).toInt());
        // As many recipes as the tree shows (each of these recipes has one category).
        int nodes = 0;
        // Nodes count from 1. Only those tagged as recipe titles are counted, which leaves out the
        // root and the categories; a recipe in two categories could appear twice, hence the single
        // category.
        for (int i = 1; i <= tree->Nodes().Count(); ++i)
            if (tree->Nodes().Item(i)->Tag() == QLatin1String("Recipe Title")) ++nodes;
        QCOMPARE(nodes, f.window.RecipeCount);
        QVERIFY(f.env.boxes().isEmpty());
    }

    // The ticked cookbook was renamed or deleted by another window or program after the list
    // showed it: Open says so, its row goes, and the tree and current cookbook stay.
    void openStaleCookbook_data() {
        QTest::addColumn<QString>("change");
        QTest::addColumn<elsewhere::By>("by");
        // Both kinds of change run for both sources, four rows in all.
        for (elsewhere::By by : {elsewhere::By::Window, elsewhere::By::Program}) {
            QTest::newRow(elsewhere::rowName("renamed", by))
                << "UPDATE CookBook SET Name = 'Sweets' WHERE Name = 'Desserts'" << by;
            QTest::newRow(elsewhere::rowName("deleted", by)) << "DELETE FROM CookBook WHERE Name = 'Desserts'" << by;
        }
    }
    void openStaleCookbook() {
        QFETCH(QString, change);
        QFETCH(elsewhere::By, by);
        BrowserFixture f;
        modGlobals::CurrentCookbook = QStringLiteral("Breakfast");
        frmAllCookBooks form;
        form.show();
        // The tick comes before the change from elsewhere, so the form holds a row that the table
        // no longer has when Open is pressed.
        rowNamed(form.lvAllCookbooks, "Desserts")->SetChecked(true);
        elsewhere::change(f.env, by, change);
        form.cmdOpenCookbook->click();
        const auto boxes = f.env.boxes();
        // Checked before the first box is read: a failed comparison leaves the test, so an empty
        // list is never indexed.
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(boxes[0].title, QStringLiteral("Cookbook Not Found"));
        QCOMPARE(boxes[0].text, QStringLiteral("The cookbook Desserts is no longer stored: it was renamed or deleted in "
                                               "another window or program after this list showed it."));
        QVERIFY(form.isVisible());
        QVERIFY(!rowNamed(form.lvAllCookbooks, "Desserts"));
        QCOMPARE(modGlobals::CurrentCookbook, QStringLiteral("Breakfast"));
    }

    void openWithoutCheckedRowChangesNothing() {
        BrowserFixture f;
        modGlobals::CurrentCookbook = QStringLiteral("Desserts");
        SettingsStore::setValue("Settings", "START_COOKBOOK", "General");
        KeyedTree* tree = qobject_cast<KeyedTree*>(f.window.tvRecipes);
        // Two nodes are put in by hand so that the node count at the end tells whether the tree
        // was left alone. The root goes in first because the second node names it as its parent.
        tree->Nodes().Add(nullptr, tvwLast, "Root", "Recipies");
        tree->Nodes().Add("Root", tvwChild, "Pies", "Pies");
        frmAllCookBooks form;
        form.show();
        // A checked row on the other tab is not the tab shown.
        rowNamed(form.lvSpecialtyCookbooks, "Italian")->SetChecked(true);
        form.cmdOpenCookbook->click();
        const auto boxes = f.env.boxes();
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(boxes[0].text, QStringLiteral("Please check the Cookbook that you wish to open."));
        QCOMPARE(boxes[0].title, QStringLiteral("Notice"));
        QCOMPARE(boxes[0].icon(), int(vbInformation));
        QCOMPARE(boxes[0].buttons(), int(vbOKOnly));
        QVERIFY(form.isVisible());
        // The refusal must leave the window usable: still open and with Open enabled, so the user
        // can tick a row and press it again.
        QVERIFY(form.cmdOpenCookbook->isEnabled());
        QCOMPARE(modGlobals::CurrentCookbook, QStringLiteral("Desserts"));
        QCOMPARE(startupSetting(), QStringLiteral("General"));
        QCOMPARE(tree->Nodes().Count(), 2);
    }

    void enterInTheNameBoxRunsOpen() {
        BrowserFixture f;
        auto* form = new frmAllCookBooks;
        form->setAttribute(Qt::WA_DeleteOnClose);
        QPointer<frmAllCookBooks> alive(form);
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form));
        // Ticked before typing, because text in the name box disables the tabs. The tick still
        // counts for Open while they are disabled.
        rowNamed(form->lvAllCookbooks, "Breakfast")->SetChecked(true);
        form->txtCkBkName->setFocus();
        QTest::keyClicks(form->txtCkBkName, "New one");
        QVERIFY(form->cmdAddCookbook->isEnabled());
        QVERIFY(!form->SSTab1->isEnabled());
        QVERIFY(!form->chkFavoritesOnly->isEnabled());
        // Return goes to the default button, which is Open even while Add is enabled. The typed
        // name is therefore dropped: Breakfast becomes current and no 'New one' is stored.
        QTest::keyClick(form->txtCkBkName, Qt::Key_Return);
        QCOMPARE(modGlobals::CurrentCookbook, QStringLiteral("Breakfast"));
        QCOMPARE(fixture::count("SELECT COUNT(*) FROM CookBook WHERE Name = 'New one'"), 0);
        QTRY_VERIFY(!alive);
    }

    void nameBoxTogglesTabsAndAdd() {
        BrowserFixture f;
        frmAllCookBooks form;
        // Any text switches the window from choosing to adding, and an emptied box must switch it
        // back completely, the favourites box included.
        form.txtCkBkName->setText("X");
        QVERIFY(form.cmdAddCookbook->isEnabled());
        QVERIFY(!form.SSTab1->isEnabled());
        form.txtCkBkName->clear();
        QVERIFY(!form.cmdAddCookbook->isEnabled());
        QVERIFY(form.SSTab1->isEnabled());
        QVERIFY(form.chkFavoritesOnly->isEnabled());
    }

    void cancelRules_data() {
        QTest::addColumn<QString>("current");
        QTest::addColumn<QString>("after");
        // With no cookbook open, Cancel leaves the word "None" as the current one and not an empty
        // string.
        QTest::newRow("no cookbook open") << "" << "None";
        QTest::newRow("cookbook open") << "Desserts" << "Desserts";
    }
    void cancelRules() {
        QFETCH(QString, current);
        QFETCH(QString, after);
        BrowserFixture f;
        SettingsStore::setValue("Settings", "START_COOKBOOK", "General");
        modGlobals::CurrentCookbook = current;
        // Set so that the reset can be seen: Cancel clears the favourites filter even when a
        // cookbook stays open.
        modGlobals::FavoritesOnly = true;
        auto* form = new frmAllCookBooks;
        form->setAttribute(Qt::WA_DeleteOnClose);
        QPointer<frmAllCookBooks> alive(form);
        form->show();
        rowNamed(form->lvAllCookbooks, "Breakfast")->SetChecked(true);
        form->cmdCancel->click();
        QCOMPARE(modGlobals::CurrentCookbook, after);
        QVERIFY(!modGlobals::FavoritesOnly);
        // The start-up box is ticked when the form opens, yet neither it nor the ticked Breakfast
        // row has an effect on Cancel.
        QCOMPARE(startupSetting(), QStringLiteral("General"));
        QTRY_VERIFY(!alive);
    }

    void addMessages_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("specialty");
        QTest::addColumn<QString>("message");  // empty: added
        QTest::newRow("no specialty") << "Soups" << ""
                                      << "You must either enter a Specialty or 'None' for this Cookbook.";
        QTest::newRow("taken exactly") << "Desserts" << "None"
                                       << "That Cookbook has already been entered, please re-enter.";
        QTest::newRow("taken in another letter case") << "desserts" << "None"
                                                      << "That Cookbook has already been entered, please re-enter.";
        // Names are compared without regard to letter case or surrounding blanks, so this counts
        // as Desserts.
        QTest::newRow("taken with blanks around") << "  DESSERTS " << "None"
                                                  << "That Cookbook has already been entered, please re-enter.";
        QTest::newRow("specialty") << "Tacos" << "Mexican" << "";
    }
    void addMessages() {
        QFETCH(QString, name);
        QFETCH(QString, specialty);
        QFETCH(QString, message);
        BrowserFixture f;
        SettingsStore::setValue("Settings", "START_COOKBOOK", "General");
        modGlobals::FavoritesOnly = true;
        auto* form = new frmAllCookBooks;
        form->setAttribute(Qt::WA_DeleteOnClose);
        QPointer<frmAllCookBooks> alive(form);
        form->show();
        const int before = fixture::count("SELECT COUNT(*) FROM CookBook");
        form->txtCkBkName->setText(name);
        form->cboSpecialty->setEditText(specialty);
        form->cmdAddCookbook->click();
        if (!message.isEmpty()) {
            const auto boxes = f.env.boxes();
            QCOMPARE(boxes.size(), 1);
            QCOMPARE(boxes[0].text, message);
            QCOMPARE(boxes[0].title, QStringLiteral("Pantrova"));
            QCOMPARE(boxes[0].icon(), int(vbExclamation));
            QCOMPARE(boxes[0].buttons(), int(vbOKOnly));
            QCOMPARE(fixture::count("SELECT COUNT(*) FROM CookBook"), before);
            // A refused name keeps the window open for another try.
            QVERIFY(alive);
            // A missing specialty leaves the typed name in place, since only the other box needs
            // filling. A name already taken is cleared, since it has to be entered anew.
            QCOMPARE(form->txtCkBkName->text(), specialty.isEmpty() ? name : QString());
            QVERIFY(modGlobals::FavoritesOnly);
            // A refused form has not closed, so nothing else deletes it.
            delete form;
            return;
        }
        QVERIFY(f.env.boxes().isEmpty());
        // The binary collation makes the name match letter for letter whatever collation the
        // column has, so a name stored in another letter case would not pass.
        QCOMPARE(fixture::count("SELECT COUNT(*) FROM CookBook WHERE Name = ? COLLATE BINARY AND Specialty = ?", {name, specialty}), 1);
        // A new cookbook becomes current under its own name even when it has a specialty: Tacos,
        // not Mexican. Opening the specialty's row instead would make the specialty current.
        QCOMPARE(modGlobals::CurrentCookbook, name);
        QVERIFY(!modGlobals::FavoritesOnly);
        // Adding does not touch the start-up setting, although the start-up box is ticked by
        // default.
        QCOMPARE(startupSetting(), QStringLiteral("General"));
        QCOMPARE(f.window.StatusPanelText(2), QStringLiteral("Current Cookbook: ") + name);
        QTRY_VERIFY(!alive);
    }

    // The name box keeps the limit of every window that makes a cookbook: typed past it, the
    // name stops at 30 characters and is stored so.
    void addedNameKeepsTheLimit() {
        BrowserFixture f;
        frmAllCookBooks form;
        form.show();
        const QString typed = QStringLiteral("Soups, Stews and Broths of Lyon");  // 31
        // Sent as single key presses, as a user would type it. The 31st character, the final n, is
        // the one refused.
        QTest::keyClicks(form.txtCkBkName, typed);
        QCOMPARE(form.txtCkBkName->text(), typed.left(30));
        form.cboSpecialty->setEditText(QStringLiteral("None"));
        form.cmdAddCookbook->click();
        QVERIFY(f.env.boxes().isEmpty());
        QCOMPARE(fixture::count("SELECT COUNT(*) FROM CookBook WHERE Name = ? COLLATE BINARY", {typed.left(30)}), 1);
        // Looks at the whole table, so a longer name stored in some other spelling is caught as
        // well.
        QCOMPARE(fixture::count("SELECT COUNT(*) FROM CookBook WHERE length(Name) > 30"), 0);
    }

    void headerClickTogglesTheOrder() {
        BrowserFixture f;
        frmAllCookBooks form;
        KeyedList* lv = form.lvAllCookbooks;
        auto names = [lv] {
            QStringList out;
            for (int i = 1; i <= lv->ListItems().Count(); ++i) out << lv->ListItems().Item(i)->Text();
            return out;
        };
        auto icons = [lv] {
            QStringList out;
            for (int i = 1; i <= lv->ColumnHeaders().Count(); ++i) out << lv->ColumnHeaders().Item(i)->Icon().toString();
            return out;
        };
        // The signal counts columns from 0, while ColumnHeaders counts from 1.
        emit lv->ColumnClick(0);
        // Descending by name happens to be the table's order too, so the first click leaves the
        // rows where they were. The second click is the one that moves them.
        QCOMPARE(names(), (QStringList{"General", "Desserts", "Breakfast"}));
        QCOMPARE(icons(), (QStringList{"Dsc", "", ""}));
        emit lv->ColumnClick(0);
        QCOMPARE(names(), (QStringList{"Breakfast", "Desserts", "General"}));
        QCOMPARE(icons(), (QStringList{"Asc", "", ""}));
        emit lv->ColumnClick(1);  // by the recipe count, the order reversed again
        // Only the first row is checked: Desserts leads with 3, and the other two tie at 0. The
        // mark moves to the clicked column and leaves the old one blank.
        QCOMPARE(names().first(), QStringLiteral("Desserts"));
        QCOMPARE(icons(), (QStringList{"", "Dsc", ""}));
    }

    void mainWindowCommandOpensTheBrowser() {
        BrowserFixture f;
        // The command returns while the window is still open, so the test can go on to find it and
        // press its button.
        f.window.mnuOpenCookbook_Click();
        frmAllCookBooks* form = nullptr;
        // A window with a parent is still a top-level widget in Qt, so it is found here and its
        // parent is checked afterwards. Hidden forms are passed over.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* found = qobject_cast<frmAllCookBooks*>(w); found && found->isVisible()) form = found;
        QVERIFY(form);
        QCOMPARE(form->parentWidget(), &f.window);
        form->cmdCancel->click();
        QTRY_VERIFY(!form->isVisible());
    }

    void screenshot() {
        BrowserFixture f;
        frmAllCookBooks form;
        form.show();
        // Waits until the window is really on screen before it is grabbed. The test asserts only
        // that the picture was saved, not what it shows.
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        rowNamed(form.lvAllCookbooks, "Desserts")->SetChecked(true);
        QVERIFY(form.grab().save(testsupport::keptFolder() + QStringLiteral("/frmAllCookBooks.png")));
    }
};
PANTROVA_TEST(TestAllCookBooks)
#include "tst_frmallcookbooks.moc"
