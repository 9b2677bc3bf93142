// A pick on a tree node whose record another window or program renamed or deleted after the
// tree showed it: the pick opens what is stored now, or says what happened and the node goes;
// never an empty recipe window or a coupon window of placeholders.
#include "treefixture.h"

#include "browse/frmRecipieQuickView.h"
#include "core/clsRegistry.h"
#include "core/modGlobals.h"
#include "coupons/frmCouponQuickView.h"
#include "coupons/frmNewCoupon.h"
#include "platform/views/keyedtree.h"
#include "platform/windows/inputbox.h"
#include "recipes/frmNewRecipies.h"
#include "shell/frmMain.h"
#include "tests/support/elsewhere.h"
#include "tests/support/testregistry.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QTest>

using namespace tree;

namespace {

template <typename Window>
QList<Window*> shown() {
    QList<Window*> out;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* window = qobject_cast<Window*>(w); window && window->isVisible()) out << window;
    return out;
}

const QString recipeGone = "The recipe Pea Soup is no longer in the cookbooks: it was renamed or deleted in another "
                           "window or program after the recipe tree showed it.";

// The rows of a pick on a recipe node changed elsewhere: by another window or program, picked
// by a double click or Display.
void pickRows() {
    QTest::addColumn<elsewhere::By>("by");
    QTest::addColumn<QString>("pick");
    for (elsewhere::By by : {elsewhere::By::Window, elsewhere::By::Program})
        for (const char* pick : {"double click", "Display"})
            QTest::newRow(elsewhere::rowName(pick, by)) << by << QString::fromLatin1(pick);
}

}  // namespace

class TestStalePicks : public QObject {
    Q_OBJECT
private slots:
    void recipeNode_data() {
        QTest::addColumn<QString>("pick");
        QTest::addColumn<QString>("change");
        QTest::addColumn<elsewhere::By>("by");
        const QString renamed = "UPDATE Recipie SET Title = 'Split Pea Soup' WHERE Title = 'Pea Soup'";
        const QString deleted = "DELETE FROM Recipie WHERE Title = 'Pea Soup'";
        for (elsewhere::By by : {elsewhere::By::Window, elsewhere::By::Program}) {
            for (const char* pick : {"double click", "Display", "Rename"}) {
                QTest::newRow(elsewhere::rowName((QByteArray(pick) + ", renamed").constData(), by))
                    << pick << renamed << by;
                QTest::newRow(elsewhere::rowName((QByteArray(pick) + ", deleted").constData(), by))
                    << pick << deleted << by;
            }
        }
    }
    // Pea Soup is under Soups and Winter; picking either node of a recipe that is gone says so
    // and takes out both, and opens no window (a rename asks nothing).
    void recipeNode() {
        QFETCH(QString, pick);
        QFETCH(QString, change);
        QFETCH(elsewhere::By, by);
        Fixture f;
        f.env.exec("INSERT INTO RecipieCategory (Name) VALUES ('Soups'), ('Winter')");
        addRecipe("Pea Soup", "Soups, Winter");
        addRecipe("Broth", "Soups");
        f.start();
        f.selectRecipe("Pea SoupSoups");
        elsewhere::change(f.env, by, change);
        InputBoxService::clearLog();
        InputBoxService::scriptAnswers({QStringLiteral("Pea Soup Again")});
        if (pick == "double click") f.window->tvRecipes_DblClick();
        else if (pick == "Rename") f.click("mnuPOPRenameRecipie");
        else f.click("mnuPOPDisplayRecipie");
        InputBoxService::clearScript();
        QCOMPARE(f.env.boxes().size(), 1);
        QCOMPARE(f.env.boxes()[0].title, QStringLiteral("Recipe Not Found"));
        QCOMPARE(f.env.boxes()[0].text, recipeGone);
        QVERIFY(shown<frmRecipieQuickView>().isEmpty());
        QVERIFY(shown<frmNewRecipies>().isEmpty());
        QVERIFY(!f.recipes->Nodes().TryItem("Pea SoupSoups"));
        QVERIFY(!f.recipes->Nodes().TryItem("Pea SoupWinter"));
        QVERIFY(InputBoxService::log().isEmpty());
        QVERIFY(f.recipes->Nodes().TryItem("BrothSoups"));
    }

    // Renamed elsewhere, the recipe shows under its new title in each category its old nodes
    // were under, once the pick has said the old title is gone. Only those categories are read
    // anew: a recipe stored meanwhile under another category gets no node, and the nodes that
    // stay are the same nodes.
    void renamedRecipeShowsUnderItsCategories_data() { pickRows(); }
    void renamedRecipeShowsUnderItsCategories() {
        QFETCH(elsewhere::By, by);
        QFETCH(QString, pick);
        Fixture f;
        f.env.exec("INSERT INTO RecipieCategory (Name) VALUES ('Soups'), ('Winter'), ('Mains')");
        addRecipe("Pea Soup", "Soups, Winter");
        addRecipe("Broth", "Soups");
        addRecipe("Roast", "Mains");
        f.start();
        TreeNode* broth = f.recipes->Nodes().TryItem("BrothSoups");
        QVERIFY(broth);
        f.selectRecipe("Pea SoupWinter");
        elsewhere::change(f.env, by,
                          "UPDATE Recipie SET Title = 'Split Pea Soup' WHERE Title = 'Pea Soup'; "
                          "INSERT INTO Recipie (Title, Style, CookbookName) VALUES ('Stew', 'Mains', 'General')");
        if (pick == "double click") f.window->tvRecipes_DblClick();
        else f.click("mnuPOPDisplayRecipie");
        QCOMPARE(f.env.boxes().size(), 1);
        QCOMPARE(f.env.boxes()[0].title, QStringLiteral("Recipe Not Found"));
        QVERIFY(!f.recipes->Nodes().TryItem("Pea SoupSoups"));
        QVERIFY(!f.recipes->Nodes().TryItem("Pea SoupWinter"));
        for (const char* category : {"Soups", "Winter"}) {
            TreeNode* node = f.recipes->Nodes().TryItem(QStringLiteral("Split Pea Soup") + category);
            QVERIFY2(node, category);
            QCOMPARE(node->Text(), QStringLiteral("Split Pea Soup"));
            QCOMPARE(node->Parent()->Key(), QString::fromLatin1(category));
            QCOMPARE(node->Tag(), QStringLiteral("Recipe Title"));
        }
        QCOMPARE(f.recipes->Nodes().TryItem("BrothSoups"), broth);
        const auto children = [&](const QString& key) {
            QStringList out;
            for (TreeNode* c = f.recipes->Nodes().Item(key)->Child(); c; c = c->Next()) out << c->Key();
            out.sort();
            return out;
        };
        QCOMPARE(children("Soups"), (QStringList{"BrothSoups", "Split Pea SoupSoups"}));
        QCOMPARE(children("Mains"), QStringList{"RoastMains"});
        QVERIFY(shown<frmRecipieQuickView>().isEmpty());
    }

    // Another window or program renamed one recipe and deleted another, both under General; a
    // pick on the deleted one reads General anew: it shows what is stored, each recipe once, in
    // the order a fill gives, and the status bar counts what it shows. The renamed recipe's
    // other category, not read anew, keeps its node as it was.
    void staleBranchShowsWhatIsStored_data() { pickRows(); }
    void staleBranchShowsWhatIsStored() {
        QFETCH(elsewhere::By, by);
        QFETCH(QString, pick);
        Fixture f;
        f.env.exec("INSERT INTO RecipieCategory (Name) VALUES ('Rice')");
        for (const char* title : {"Apple Crumble", "Lemon Herb Rice", "Quick Red Lentil Soup", "Zucchini Bread"})
            addRecipe(title, QString::fromLatin1(title) == QLatin1String("Lemon Herb Rice") ? "General, Rice" : "General");
        f.start();
        TreeNode* crumble = f.recipes->Nodes().TryItem("Apple CrumbleGeneral");
        QVERIFY(crumble);
        f.selectRecipe("Quick Red Lentil SoupGeneral");
        elsewhere::change(f.env, by,
                          "UPDATE Recipie SET Title = 'Lemon Parsley Rice' WHERE Title = 'Lemon Herb Rice'; "
                          "DELETE FROM Recipie WHERE Title = 'Quick Red Lentil Soup'");
        if (pick == "double click") f.window->tvRecipes_DblClick();
        else f.click("mnuPOPDisplayRecipie");
        QCOMPARE(f.env.boxes().size(), 1);
        QCOMPARE(f.env.boxes()[0].title, QStringLiteral("Recipe Not Found"));
        const auto titles = [&](const QString& category) {
            QStringList out;
            for (TreeNode* c = f.recipes->Nodes().Item(category)->Child(); c; c = c->Next()) out << c->Text();
            return out;
        };
        QCOMPARE(titles("General"), (QStringList{"Apple Crumble", "Lemon Parsley Rice", "Zucchini Bread"}));
        QCOMPARE(f.recipes->Nodes().TryItem("Apple CrumbleGeneral"), crumble);
        QCOMPARE(f.window->StatusPanelText(3), QStringLiteral("Recipes: 3"));
        QCOMPARE(titles("Rice"), QStringList{"Lemon Herb Rice"});
        // A pick on that stale node reads Rice anew in turn.
        f.selectRecipe("Lemon Herb RiceRice");
        if (pick == "double click") f.window->tvRecipes_DblClick();
        else f.click("mnuPOPDisplayRecipie");
        QCOMPARE(f.env.boxes().size(), 2);
        QCOMPARE(titles("Rice"), QStringList{"Lemon Parsley Rice"});
        QCOMPARE(titles("General"), (QStringList{"Apple Crumble", "Lemon Parsley Rice", "Zucchini Bread"}));
        QCOMPARE(f.window->StatusPanelText(3), QStringLiteral("Recipes: 3"));
    }

    // A recipe still stored opens as before.
    void recipeNodeStillStored() {
        Fixture f;
        f.env.exec("INSERT INTO RecipieCategory (Name) VALUES ('Soups')");
        addRecipe("Pea Soup", "Soups");
        f.start();
        f.selectRecipe("Pea SoupSoups");
        f.window->tvRecipes_DblClick();
        QVERIFY(f.env.boxes().isEmpty());
        QCOMPARE(shown<frmRecipieQuickView>().size(), 1);
        QCOMPARE(shown<frmRecipieQuickView>()[0]->windowTitle(), QStringLiteral("Pea Soup"));
    }

    void couponNode_data() {
        QTest::addColumn<QString>("pick");
        QTest::addColumn<QString>("change");
        QTest::addColumn<elsewhere::By>("by");
        QTest::addColumn<QString>("shows");  // what the window shows; "" for a box and no window
        const QString renamed = "UPDATE Coupons SET Product = 'Corn Grits' WHERE ID = 40000";
        const QString deleted = "DELETE FROM Coupons WHERE ID = 40000";
        for (elsewhere::By by : {elsewhere::By::Window, elsewhere::By::Program}) {
            for (const char* pick : {"Display", "Edit"}) {
                QTest::newRow(elsewhere::rowName((QByteArray(pick) + ", renamed").constData(), by))
                    << pick << renamed << by << "Corn Grits";
                QTest::newRow(elsewhere::rowName((QByteArray(pick) + ", deleted").constData(), by))
                    << pick << deleted << by << "";
            }
        }
    }
    void couponNode() {
        QFETCH(QString, pick);
        QFETCH(QString, change);
        QFETCH(elsewhere::By, by);
        QFETCH(QString, shows);
        Fixture f;
        modGlobals::Registry().CouponExpireNofication(false);
        addManufacturer("Quaker");
        addCoupon("Quaker", "Grits", "1 lb", "1", day(20), 40000);
        addCoupon("Quaker", "Rolled Oats", "18 oz", "2", day(20), 12);
        f.start();
        f.selectCoupon("Grits 40000");
        const QString nodeText = f.node("Grits 40000")->Text();
        elsewhere::change(f.env, by, change);
        f.click(pick == "Display" ? "mnuPOPDisplayCoupon" : "mnuPOPEditCoupon");
        if (!shows.isEmpty()) {
            // Changed, still there: the window shows it as stored now.
            QVERIFY(f.env.boxes().isEmpty());
            if (pick == "Display") {
                QCOMPARE(shown<frmCouponQuickView>().size(), 1);
                QCOMPARE(shown<frmCouponQuickView>()[0]->lblCouponItem->text(), shows);
            } else {
                QVERIFY(frmNewCoupon::Instance()->Editing());
                QCOMPARE(frmNewCoupon::Instance()->EditedCouponID(), 40000);
            }
            return;
        }
        QCOMPARE(f.env.boxes().size(), 1);
        QCOMPARE(f.env.boxes()[0].title, QStringLiteral("Coupon Not Found"));
        // The node's quantity keeps a blank where a minus sign would stand; the sentence names
        // the coupon without it.
        QVERIFY(nodeText.startsWith(' '));
        QVERIFY(!f.env.boxes()[0].text.contains("  "));
        QCOMPARE(f.env.boxes()[0].text, "The coupon " + nodeText.trimmed() +
                                            " is no longer stored: it was renamed or deleted in another window or "
                                            "program after the coupon tree showed it.");
        QVERIFY(shown<frmCouponQuickView>().isEmpty());
        QVERIFY(shown<frmNewCoupon>().isEmpty());
        QVERIFY(!f.node("Grits 40000"));
        QVERIFY(f.node("Rolled Oats 12"));
    }
};

PANTROVA_TEST(TestStalePicks)
#include "tst_stalepicks.moc"
