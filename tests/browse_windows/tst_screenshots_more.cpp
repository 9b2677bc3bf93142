// Pictures of the browsing windows filled from a realistic fixture, written into the folder
// PANTROVA_SHOTS names (skipped without it), for looking at by hand.
#include "browsehost.h"
#include "browse/frmBartendersGuide.h"
#include "browse/frmInventorySuggestions.h"
#include "browse/frmRecipeComparisons.h"
#include "browse/frmRecipeImages.h"
#include "browse/frmRecipeSearchQuick.h"
#include "browse/frmRecipeSubstitutions.h"
#include "browse/frmShoplistRecipeSearch.h"
#include "core/modGlobals.h"
#include "platform/files/filedialog.h"
#include "platform/views/keyedtree.h"
#include "platform/data/settingsstore.h"
#include "tests/support/recipefixture.h"
#include "tests/support/testenv.h"
#include "tests/support/testregistry.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Fills the test database that env has open, so it can only be built after the TestEnv. Each
// ingredient is one string of amount, unit and name parted by %%, as in 2%%T%%olive oil, and a
// change to that separator would have to be made in every entry.
struct Fixture {
    QStringList titles;
    Fixture(TestEnv& env) {
        const QList<fixture::Recipe> recipes{
            {"Minestrone", "Soups,Italian", "Family Favourites",
             {"2%%T%%olive oil", "1%%ea%%onion, chopped", "2%%ea%%carrots, diced", "1%%can%%white beans",
              "4%%c%%vegetable broth", "1%%c%%small pasta"},
             1, 7, "Soften the onion in the oil.~Add the rest and simmer 30 minutes.", "Main Course", "45 min", "6"},
            {"Mom's Chicken Soup", "Soups", "Family Favourites", {"1%%ea%%chicken", "3%%qt%%water", "2%%ea%%carrots"}, 1, 12,
             "Simmer 2 hours.", "Main Course", "2 hr", "8"},
            {"Carrot Cake", "Desserts,Baking", "Baking", {"2%%c%%flour", "3%%ea%%eggs", "2%%c%%carrots, grated", "1%%c%%sugar"},
             0, 3, "Mix, bake 45 minutes.", "Desert", "1 hr", "12"},
            {"Pasta e Fagioli", "Soups,Italian", "General", {"1%%c%%ditalini", "1%%can%%borlotti beans", "2%%c%%tomato passata"},
             0, 5, "Cook together 20 minutes.", "Main Course", "25 min", "4"},
            {"Egg Fried Rice", "Quick Meals", "General", {"2%%c%%rice, cooked", "2%%ea%%eggs", "1%%c%%peas and carrots"}, 0, 1,
             "Fry.", "", "15 min", "2"},
            {"Mojito", "Cocktails,Summer", "Drinks", {"2%%oz%%white rum", "1%%ea%%lime", "8%%ea%%mint leaves"}, 1, 4, "Muddle.", "",
             "5 min", "1"},
            {"Bloody Mary", "Brunch,Cocktails", "Drinks", {"2%%oz%%vodka", "4%%oz%%tomato juice"}, 0, 0, "Stir.", "", "5 min", "1"}};
        for (const auto& r : recipes) {
            const qint64 id = fixture::addRecipe(r);
            titles << r.title;
            // Only the Mojito gets a row in Recipies from here, tied to its recipe by the ID that
            // addRecipe has just returned. The Bloody Mary goes in without one.
            if (r.title == "Mojito")
                env.cn().Execute(ado::Write::Import, "INSERT INTO Recipies (ID, Style, Glass, Category, ServingTemp, TempScale, Rating) "
                                 "VALUES (?, 'Cocktails', 'Highball', 'Rum', 4, 1, 5)",
                                 {id});
        }
        // No columns are named, so each pair of values has to fit the table's columns in number
        // and order. A column added to the table would call for a change here.
        env.exec("INSERT INTO IngredientSubstitution VALUES ('Buttermilk', '1 c milk + 1 T lemon juice'), "
                 "('Baking powder', '1/4 t baking soda + 1/2 t cream of tartar'), ('Shallot', 'Onion'), "
                 "('Sour cream', 'Plain yogurt'), ('Cake flour', '1 c flour less 2 T')");
        env.exec("INSERT INTO Product (Manufacturer, Name, LastPurchasedDate) VALUES ('Any', 'Carrots', '2026-12-10'), "
                 "('Any', 'Eggs', '2026-12-11')");
    }
};

// Shows the window and lets the event loop run for 30 ms, so that layout and painting are done
// before the picture is taken. The folder must already exist, since saving a pixmap creates none.
// A failed QVERIFY leaves only this function: the test counts as failed, but windows() goes on to
// the next picture.
void save(QWidget* w, const QString& name) {
    w->show();
    QTest::qWait(30);
    QVERIFY(w->grab().save(qEnvironmentVariable("PANTROVA_SHOTS") + "/" + name + ".png"));
}

}  // namespace

class TestBrowseScreenshotsMore : public QObject {
    Q_OBJECT
private slots:
    void init() {
        // A skip raised in init() also keeps the test function from running, so without a folder
        // no window is opened.
        if (qEnvironmentVariable("PANTROVA_SHOTS").isEmpty()) QSKIP("PANTROVA_SHOTS not set");
    }

    // Each block opens a window, works its controls as a user would, saves the picture and deletes
    // the window before the next block starts. All blocks share one database, so what one of them
    // writes stays there for those after it.
    void windows() {
        TestEnv env;
        BrowseHost host;
        Fixture f(env);
        SettingsStore::setValue("Settings", "COMBO_COMPLETE", "False");
        {
            // The QPointer turns null if the window is destroyed by other means, and the delete at
            // the end of the block then does nothing instead of freeing it twice.
            QPointer<frmInventorySuggestions> w = frmInventorySuggestions::ShowWindow();
            w->optSuggestFromIngredients->click();
            for (const char* item : {"carrot", "egg"}) {
                w->cboSingleItem->setEditText(item);
                w->cmdAddItem->click();
            }
            w->cmdSearch->click();
            save(w, "inventory_suggestions");
            delete w.data();
        }
        {
            // The quick search over a recipe tree like the main window's, with its match highlighted.
            QWidget main;
            // The tree belongs to main, which is a local object and frees it on leaving the block.
            // The search window is deleted by hand before that.
            auto* tree = new KeyedTree(&main);
            tree->setObjectName("tvRecipes");
            // Parents are looked up by key, so the order is fixed: the root first, then the
            // categories under it, then the recipes.
            tree->Nodes().Add(nullptr, tvwLast, "Root", "Recipies");
            for (const QString& c : {"Soups", "Italian", "Desserts", "Quick Meals"}) {
                tree->Nodes().Add("Root", tvwChild, c, c)->SetTag("RecipeCategory");
                tree->Nodes().Item(c)->SetBold(true);
            }
            // The key joins category and title because a recipe can stand under two categories:
            // Minestrone becomes SoupsMinestrone and ItalianMinestrone. The title alone would give
            // the same key twice.
            for (const auto& [c, t] : QList<QPair<QString, QString>>{{"Soups", "Minestrone"},
                                                                    {"Soups", "Mom's Chicken Soup"},
                                                                    {"Soups", "Pasta e Fagioli"},
                                                                    {"Italian", "Minestrone"},
                                                                    {"Italian", "Pasta e Fagioli"},
                                                                    {"Desserts", "Carrot Cake"},
                                                                    {"Quick Meals", "Egg Fried Rice"}})
                tree->Nodes().Add(c, tvwChild, c + t, t)->SetTag("Recipe Title");
            tree->Nodes().Item("Root")->SetExpanded(true);
            auto* layout = new QHBoxLayout(&main);
            layout->addWidget(tree);
            main.resize(280, 320);
            main.show();
            QPointer<frmRecipeSearchQuick> w = frmRecipeSearchQuick::Launch(&main);
            w->cboSearch->setEditText("pasta");
            w->cmdFindNext->click();
            // Two nodes contain the text, Pasta e Fagioli under Soups and again under Italian, so
            // the second click still has a match to go to.
            w->cmdFindNext->click();
            save(&main, "quicksearch_tree");
            save(w, "quicksearch");
            delete w.data();
        }
        {
            modGlobals::ComparisonList.clear();
            // ShowWindow takes no titles, so the recipes to compare are put in this global list
            // before the call. It is emptied before and after, to keep out older entries and leave
            // none behind.
            for (const QString& t : {"Minestrone", "Mom's Chicken Soup", "Pasta e Fagioli"}) modGlobals::ComparisonList.insert(t, t);
            QPointer<frmRecipeComparisons> w = frmRecipeComparisons::ShowWindow();
            save(w, "comparison");
            delete w.data();
            modGlobals::ComparisonList.clear();
        }
        {
            QPointer<frmRecipeSubstitutions> w = frmRecipeSubstitutions::ShowWindow();
            // Brown sugar is not among the fixture's five substitutions, so this adds a new entry
            // and doesn't repeat one.
            w->cboIngredient->setEditText("Brown sugar");
            w->txtSubstitute->setText("1 c sugar + 2 T molasses");
            w->cmdAddSubstitution->click();
            save(w, "substitutions");
            delete w.data();
        }
        {
            QPointer<frmShoplistRecipeSearch> w = new frmShoplistRecipeSearch;
            // Taken before anything is searched for, so the two pictures show the window before
            // and after Find.
            save(w, "shoplist_search_collapsed");
            w->cboData->setEditText("Soup");
            w->optCategory->click();
            w->cmdFind->click();
            save(w, "shoplist_search");
            delete w.data();
        }
        {
            // Both drinks in the fixture carry Cocktails among their categories. The setting is
            // stored before the window opens.
            SettingsStore::setValue("Settings", "DRINK_CATEGORY", "Cocktails");
            QPointer<frmBartendersGuide> w = frmBartendersGuide::ShowWindow();
            save(w, "bartenders_guide");
            delete w.data();
        }
        {
            // The folder and the picture in it are deleted when dir leaves the block, which is
            // after the window has been deleted.
            QTemporaryDir dir;
            QImage image(640, 480, QImage::Format_RGB32);
            image.fill(QColor(240, 200, 120));
            QPainter p(&image);
            p.setBrush(QColor(200, 90, 40));
            // The ellipse sits in the middle of the image: (640 - 400) / 2 = 120 from the sides
            // and (480 - 320) / 2 = 80 from top and bottom.
            p.drawEllipse(120, 80, 400, 320);
            p.end();
            image.save(dir.filePath("cake.jpg"), "JPG");
            QPointer<frmRecipeImages> w = new frmRecipeImages;
            w->cboRecipeName->setEditText("Carrot Cake");
            // Setting the text by code moves no focus, so the validation step is called directly.
            w->cboRecipeName_Validate();
            // The answer has to be queued before Open is pressed, so that the file dialog service
            // has a path to give and nobody needs to choose one.
            FileDialogService::scriptAnswers({dir.filePath("cake.jpg")});
            w->tbImage_ButtonClick("Open");
            save(w, "recipe_images");
            delete w.data();
        }
    }
};

PANTROVA_TEST(TestBrowseScreenshotsMore)
#include "tst_screenshots_more.moc"
