/*
 * Fills the database with plausible recipes, opens the browsing windows in telling states and
 * writes each as a PNG into the folder named by PANTROVA_SHOTS. The pictures are for looking at:
 * apart from checks that files were written, nothing is compared. Each test starts from its own
 * environment and host, stores its data, then opens one window after another and passes it to
 * save(). Windows are destroyed before the next group is built, which matters for the classes that
 * are reached through a static Loaded() or Instance().
 */
#include "browsehost.h"
#include "browse/frmAddRecipeCategory.h"
#include "browse/frmChangeRecipeCookbook.h"
#include "browse/frmCookbookRecipies.h"
#include "browse/frmImportDuplicates.h"
#include "browse/frmRecipeImageBrowser.h"
#include "browse/frmRecipeImageFullSize.h"
#include "browse/frmRecipeList.h"
#include "browse/frmRecipePreferences.h"
#include "browse/frmRecipeSearch.h"
#include "browse/frmRecipieQuickView.h"
#include "browse/frmRemoveErrors.h"
#include "browse/frmStationary.h"
#include "browse/frmSuggestedRecipeSetup.h"
#include "browse/frmSuggestedRecipes.h"
#include "platform/views/keyedlist.h"
#include "platform/views/keyedtree.h"
#include "platform/data/settingsstore.h"
#include "tests/support/recipefixture.h"
#include "tests/support/testenv.h"
#include "tests/support/testregistry.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QPointer>
#include <QRadialGradient>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

using fixture::Recipe;

namespace {

// Categories and cookbooks come first, so the recipes below refer to names that already exist. A
// recipe's categories are parted by commas, and an ingredient is amount, unit and name parted by
// "%%": "3/4%%c%%sugar" is three quarters of a cup of sugar.
void realisticRecipes(TestEnv& env) {
    env.exec("INSERT INTO RecipieCategory (Name) VALUES ('Soups'), ('Italian'), ('Desserts'), ('Breads'), "
             "('Vegetarian'), ('Quick Meals')");
    env.exec("INSERT INTO Cookbook (Name, Specialty) VALUES ('Family Favourites', 'None'), ('Baking', 'Breads')");
    const QList<Recipe> recipes{
        {"Minestrone", "Soups,Italian,Vegetarian", "Family Favourites",
         {"2%%T%%olive oil", "1%%ea%%onion, chopped", "2%%ea%%carrots, diced", "1%%can%%white beans",
          "4%%c%%vegetable broth", "1%%c%%small pasta"},
         1, 7, "Soften the onion in the oil.~Add the rest and simmer 30 minutes.", "Main Course", "45 min", "6"},
        {"Mom's Chicken Soup", "Soups", "Family Favourites",
         {"1%%ea%%chicken", "3%%qt%%water", "2%%ea%%celery stalks", "1%%t%%salt"}, 1, 12, "Simmer 2 hours.",
         "Main Course", "2 hr", "8"},
        {"Tiramisu", "Desserts,Italian", "Family Favourites",
         {"6%%ea%%egg yolks", "3/4%%c%%sugar", "1%%lb%%mascarpone", "2%%c%%espresso", "24%%ea%%ladyfingers"}, 0, 3,
         "Layer and chill overnight.", "Desert", "30 min", "10"},
        {"Rye Bread", "Breads", "Baking", {"3%%c%%rye flour", "1%%pkg%%yeast", "1 1/2%%c%%water"}, 0, 2,
         "Knead, rise, bake.", "", "3 hr", "1 loaf"},
        {"Pasta e Fagioli", "Soups,Italian,Quick Meals", "General",
         {"1%%c%%ditalini", "1%%can%%borlotti beans", "2%%c%%tomato passata"}, 0, 5, "Cook together 20 minutes.",
         "Main Course", "25 min", "4"},
        {"Banana Bread", "Breads,Desserts", "Baking", {"3%%ea%%ripe bananas", "2%%c%%flour", "1%%c%%sugar"}, 1, 9,
         "Mix and bake 1 hour.", "Desert", "1 hr", "1 loaf"}};
    for (const Recipe& r : recipes) fixture::addRecipe(r);
    // Unequal counts for four of the categories, so the preference and suggestion windows have
    // something to rank.
    fixture::addHistory("Soups", 14);
    fixture::addHistory("Italian", 9);
    fixture::addHistory("Desserts", 4);
    fixture::addHistory("Breads", 6);
}

// Shows the window if it is not yet shown and leaves it open; closing or deleting it is up to the
// caller.
void save(QWidget* w, const QString& name) {
    const QString folder = qEnvironmentVariable("PANTROVA_SHOTS");
    w->show();
    // Runs the event loop briefly so that layout and painting are done before the grab.
    QTest::qWait(20);
    // The folder must exist, as saving a pixmap does not create one. A failed QVERIFY leaves only
    // this helper: the test is marked failed, but the caller goes on to its next window.
    QVERIFY(w->grab().save(folder + "/" + name + ".png"));
}

}  // namespace

class TestBrowseScreenshots : public QObject {
    Q_OBJECT
private slots:
    void init() {
        // init() runs before each test, and a skip here keeps the test body from running, so an
        // ordinary run without the variable writes no pictures.
        if (qEnvironmentVariable("PANTROVA_SHOTS").isEmpty()) QSKIP("PANTROVA_SHOTS not set");
    }

    void windows() {
        TestEnv env;
        BrowseHost host;
        realisticRecipes(env);
        {
            // GO closes the set-up window, which goes when it closes.
            QPointer<frmSuggestedRecipeSetup> setup = new frmSuggestedRecipeSetup;
            save(setup, "setup_collapsed");
            setup->optHistory_Click();
            save(setup, "setup_options");
            // The keyword option has to be chosen before this shot, because the criteria show only
            // at the height it gives the window.
            setup->optEntered_Click();
            setup->txtKeywords->setText("beans, pasta");
            setup->lbCategories->item(1)->setSelected(true);
            setup->lbCategories->item(2)->setSelected(true);
            save(setup, "setup_criteria");
            setup->cmdGo_Click();
            // The set-up window may already be gone after GO, and then there is no one to ask for
            // the results. The suggestions picture is taken only when both are there.
            QPointer<frmSuggestedRecipes> results = setup ? setup->Results() : nullptr;
            if (results) {
                results->resize(760, 300);
                save(results, "suggestions");
                results->close();
            }
            // Deletes nothing if closing has already removed the window, since the QPointer is
            // then null.
            delete setup;
        }
        {
            frmRecipePreferences prefs;
            save(&prefs, "preferences");
        }
        {
            frmRecipeSearch search;
            // Index 0 and index 1 are two separate conditions: the title can contain "Soup", the
            // ingredients must not contain "chicken". A combo box that is not editable takes
            // setCurrentText only for one of its own entries, so the wording must match them. The
            // search is filled in but not run.
            search.cboField[0]->setCurrentText("Title");
            search.cboOption[0]->setCurrentText("can contain");
            search.txtSearch[0]->setText("Soup");
            search.cboField[1]->setCurrentText("Ingredients");
            search.cboOption[1]->setCurrentText("must not contain");
            search.txtSearch[1]->setText("chicken");
            save(&search, "search");
        }
        // Three of the stored recipes are Italian: Minestrone, Tiramisu and Pasta e Fagioli.
        frmRecipeList::LoadByCategory("Italian");
        save(frmRecipeList::Loaded(), "recipelist");
        // Loaded() hands back the window that LoadByCategory opened, and the test has to delete
        // it.
        delete frmRecipeList::Loaded();
        {
            frmRecipieQuickView* view = frmRecipieQuickView::LoadRecipe("Minestrone");
            view->resize(640, 460);
            save(view, "quickview");
            QMenu* menu = view->ButtonMenu("Course");
            // The menu must be open to have its real size. The position given here does not matter
            // for the picture, which places the menu itself.
            menu->popup(view->mapToGlobal(QPoint(300, 30)));
            QTest::qWait(20);
            // The window with its open menu drawn where it drops down.
            QPixmap shot = view->grab();
            QPainter p(&shot);
            QWidget* button = view->tbRecipe->widgetForAction(view->Button("Course"));
            // A menu is a window of its own and is missing from the grab of its parent, so it is
            // painted in. The point (0, button height) is the button's lower left corner,
            // translated to the coordinates of the view.
            p.drawPixmap(button->mapTo(view, QPoint(0, button->height())), menu->grab());
            // The painter has to let go of the pixmap before it is saved.
            p.end();
            QVERIFY(shot.save(qEnvironmentVariable("PANTROVA_SHOTS") + "/quickview_menu.png"));
            menu->hide();
            delete view;
        }
        {
            frmAddRecipeCategory* cats = frmAddRecipeCategory::AddCategory("Minestrone");
            // Only typed into the box, not added, so the shot shows a choice about to be made.
            cats->cboCategoryList->setEditText("Quick Meals");
            save(cats, "categories");
            delete cats;
        }
        {
            frmChangeRecipeCookbook organiser;
            // Opens the branches, which would otherwise hide the recipes under their cookbooks.
            organiser.tvCookbooks->expandAll();
            save(&organiser, "organiser");
        }
        {
            frmRemoveErrors remove;
            save(&remove, "removeerrors");
            frmImportDuplicates errors;
            // Rows are added by hand, as no import runs here and the list would be empty.
            errors.AddRejected("Grandma's Pie", "Duplicate title");
            errors.AddRejected("Plain Toast", "No ingredients");
            save(&errors, "importerrors");
            frmStationary paper;
            save(&paper, "stationery");
        }
        {
            frmCookbookRecipies* book = frmCookbookRecipies::Instance();
            // The heading is set apart from the load, so the book's name has to be given in both
            // calls.
            book->setRecForBook(" Recipies for Family Favourites");
            book->LoadRecipies("Family Favourites");
            save(book, "cookbookrecipes");
            delete book;
        }
    }
    // A generated "photo" of a dish, then a file that is no picture (our background).
    void fullSizePicture() {
        TestEnv env;
        BrowseHost host;
        realisticRecipes(env);
        QTemporaryDir dir;
        // A new QImage holds undefined pixels; the fill over the whole rectangle below has to come
        // before the shapes.
        QImage photo(520, 340, QImage::Format_RGB32);
        QPainter p(&photo);
        // Centred on the 520 by 340 picture. The corners are about 311 pixels away, within the
        // radius of 320, so the shading runs on into them.
        QRadialGradient table(260, 170, 320);
        table.setColorAt(0, QColor(193, 125, 17));
        table.setColorAt(1, QColor(143, 89, 2));
        p.fillRect(photo.rect(), table);
        p.setRenderHint(QPainter::Antialiasing);
        p.setBrush(QColor(238, 238, 236));
        p.drawEllipse(QPoint(260, 170), 150, 130);
        p.setBrush(QColor(204, 0, 0));
        p.drawEllipse(QPoint(260, 170), 110, 92);
        p.setBrush(QColor(78, 154, 6));
        // Six small ovals in a zigzag: x goes from 200 to 320 in steps of 24, while y changes
        // between 150 and 180.
        for (int i = 0; i < 6; ++i) p.drawEllipse(QPoint(200 + i * 24, 150 + (i % 2) * 30), 14, 9);
        p.end();
        const QString path = dir.filePath("minestrone.jpg");
        QVERIFY(photo.save(path));
        frmRecipeImageFullSize::DisplayRecipeImage("Minestrone", path);
        save(frmRecipeImageFullSize::Loaded(), "fullsize_picture");
        // No file of this name was written to the folder, which brings up the background instead
        // of a photo.
        frmRecipeImageFullSize::DisplayRecipeImage("Minestrone", dir.filePath("missing.jpg"));
        save(frmRecipeImageFullSize::Loaded(), "fullsize_background");
        delete frmRecipeImageFullSize::Loaded();
    }
    // Generated dish pictures for ten recipes, one of them deleted from disk.
    void imageBrowser() {
        TestEnv env;
        BrowseHost host;
        QTemporaryDir dir;
        // A static member, so a value left by an earlier window would make this one start further
        // on.
        frmRecipeImageBrowser::FirstImage = 0;
        for (int i = 0; i < 10; ++i) {
            QImage photo(400, 300, QImage::Format_RGB32);
            // Ten hues 36 degrees apart, from 0 to 324, so no two pictures look alike. The food
            // gets the opposite hue: for i = 5 the table is at 180 and the food at 360 % 360 = 0.
            // Its oval also shrinks, from 90 by 70 down to 63 by 52.
            photo.fill(QColor::fromHsv((i * 36) % 360, 90, 170));
            QPainter p(&photo);
            p.setRenderHint(QPainter::Antialiasing);
            p.setBrush(QColor(245, 245, 240));
            p.drawEllipse(QPoint(200, 150), 150, 120);
            p.setBrush(QColor::fromHsv((i * 36 + 180) % 360, 220, 200));
            p.drawEllipse(QPoint(200, 150), 90 - i * 3, 70 - i * 2);
            p.end();
            const QString title = QStringLiteral("Recipe %1").arg(i + 1);
            const QString path = dir.filePath(QStringLiteral("r%1.jpg").arg(i));
            QVERIFY(photo.save(path));
            fixture::addRecipe(Recipe{title});
            // The recipe is stored without a picture and then found again by its title, so the
            // titles must differ. Path and title are bound as parameters and need no quoting.
            env.cn().Execute(ado::Write::Import, "UPDATE Recipie SET ImageFile = ? WHERE Title = ?", {path, title});
        }
        // Files count from 0 and titles from 1, so this is the picture of "Recipe 6". The database
        // still holds its path, which is the case the browser has to cope with.
        QFile::remove(dir.filePath("r5.jpg"));
        frmRecipeImageBrowser::DisplayImageWindow();
        // The window is looked up among the top-level ones, as the call above is used without a
        // result. topLevelWidgets() returns a list of its own, so deleting the browser does not
        // change the list being walked.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* b = qobject_cast<frmRecipeImageBrowser*>(w)) {
                save(b, "image_browser");
                delete b;
            }
    }
};

// The class with Q_OBJECT is defined in a .cpp, so the .moc file has to be included after it;
// otherwise its meta-object code would not be linked.
PANTROVA_TEST(TestBrowseScreenshots)
#include "tst_screenshots.moc"
