// A thing renamed to its own name in other letter case ("Roma" to "ROMA") is the same thing
// under a new spelling, in every window that renames: nothing is refused, the row keeps its
// place, and the new spelling is stored on the row and on every row that names it.
#include "catalog/frmAllStores.h"
#include "catalog/frmNewItemCategory.h"
#include "core/clsRegistry.h"
#include "core/modGlobals.h"
#include "meals/frmMealCategories.h"
#include "meals/frmNewMeal.h"
#include "platform/base/vb.h"
#include "platform/data/settingsstore.h"
#include "platform/views/keyedlist.h"
#include "platform/views/keyedtree.h"
#include "platform/windows/inputbox.h"
#include "recipes/frmNewCookbook.h"
#include "recipes/modRecipeTree.h"
#include "shell/frmMain.h"
#include "tests/support/envreadback.h"
#include "tests/support/testenv.h"
#include "tests/support/testregistry.h"

#include <QAction>
#include <QDate>
#include <QPointer>
#include <QTest>
#include <functional>

namespace {

// The window's list row shown as "from", selected as a click selects it, then the window's
// rename run on it; the row's text afterwards.
template <typename W>
QString renameRow(KeyedList* W::*list, const QString& from, const std::function<void(W&)>& rename) {
    W w;
    KeyedList* rows = w.*list;
    for (int i = 1; i <= rows->ListItems().Count(); ++i) {
        ListItem* row = rows->ListItems().Item(i);
        if (row->Text() != from) continue;
        rows->SetSelectedItem(row);
        row->SetSelected(true);
        rename(w);
        return row->Text();
    }
    return QStringLiteral("no row");
}

// One window's rename: it renames the row shown as "from" to the answer, as its user does,
// and answers what the shown text of that row is afterwards.
using Rename = std::function<QString(TestEnv&, const QString& from, const QString& answer)>;

QString cookbook(TestEnv&, const QString& from, const QString& answer) {
    InputBoxService::scriptAnswers({answer});
    return renameRow<frmNewCookbook>(&frmNewCookbook::lvCookbooks, from,
                                     [](frmNewCookbook& w) { w.mnuRenameCookbook->trigger(); });
}

QString store(TestEnv& env, const QString& from, const QString& answer) {
    InputBoxService::scriptAnswers({answer});
    env.answer({vbYes});  // "Are you certain ...?"
    return renameRow<frmAllStores>(&frmAllStores::lvStores, from, [](frmAllStores& w) { w.mnuRenameStore->trigger(); });
}

QString itemCategory(TestEnv&, const QString& from, const QString& answer) {
    InputBoxService::scriptAnswers({answer});
    return renameRow<frmNewItemCategory>(&frmNewItemCategory::lvItemCategories, from,
                                         [](frmNewItemCategory& w) { w.mnuRenameCategory_Click(); });
}

// A saved category's label edit, as it ends with the typed text.
QString mealCategory(TestEnv&, const QString& from, const QString& answer) {
    return renameRow<frmMealCategories>(&frmMealCategories::lvCategories, from, [&](frmMealCategories& w) {
        w.BeforeLabelEdit();
        w.AfterLabelEdit(answer);
    });
}

// The planner shows the meal under its name on a day's node; the day is not kept.
QString meal(TestEnv& env, const QString& from, const QString& answer) {
    modGlobals::CurrentCookbook = QStringLiteral("General");
    frmNewMeal::State() = frmNewMeal::WindowState{};
    QPointer<frmNewMeal> w = new frmNewMeal;
    const QDate day = QDate::currentDate().addDays(3);
    if (!w->CreateEmptyNode(vb::ShortDate(day))) return QStringLiteral("no node");
    TreeNode* node = w->tvMealList->Nodes().Item(1);
    node->SetText(from);
    w->tvMealList->SetSelectedItem(node);
    env.answer({vbNo});  // "Would you like to keep the ... date for this Meal?"
    InputBoxService::scriptAnswers({answer});
    w->mnuRenameMeal_Click();
    const QString shown = node->Text();
    delete w.data();
    return shown;
}

}  // namespace

Q_DECLARE_METATYPE(Rename)

class TestOwnNameCase : public QObject {
    Q_OBJECT
private slots:
    void init() {
        SettingsStore::setValue("Settings", "ALLOW_EXPLODE", "False");
        SettingsStore::setValue("Settings", "COMBO_COMPLETE", "False");
    }
    void cleanup() {
        InputBoxService::clearScript();
        InputBoxService::clearLog();
        MessageBoxService::clearResponder();
        modGlobals::CurrentCookbook.clear();
    }

    void caseOnlyRenameIsAllowed_data() {
        QTest::addColumn<QStringList>("fixture");
        QTest::addColumn<Rename>("rename");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QStringList>("read");  // the stored name and the rows naming it, as stored
        QTest::addColumn<QString>("expected"); // read afterwards
        QTest::addColumn<QStringList>("boxes");

        QTest::newRow("cookbook")
            << QStringList{"INSERT INTO CookBook (Name, Specialty) VALUES ('Roma', 'Italian'), ('Desserts', 'None')",
                           "INSERT INTO Recipie (Title, CookbookName) VALUES ('Gnocchi', 'Roma')"}
            << Rename(cookbook) << "Roma"
            << "ROMA"
            << QStringList{"SELECT Name FROM CookBook", "SELECT Title || '>' || CookbookName FROM Recipie"}
            << "General, ROMA, Desserts, Gnocchi>ROMA" << QStringList{};
        QTest::newRow("meal")
            << QStringList{"INSERT INTO Meal (Name, Meal) VALUES ('Picnic', 'Lunch'), ('Picnic', 'Dinner'), "
                           "('Brunch', 'Lunch')"}
            << Rename(meal) << "Picnic"
            << "PICNIC"
            << QStringList{"SELECT Name FROM Meal"} << "PICNIC, PICNIC, Brunch"
            << QStringList{"Would you like to keep the " + QDate::currentDate().addDays(3).toString("dddd, MMM d yyyy") +
                           " date for this Meal?"};
        QTest::newRow("store")
            << QStringList{"INSERT INTO Store (Name) VALUES ('Depot'), ('Corner')",
                           "INSERT INTO ShopList (Name, Store, ItemName) VALUES ('L', 'Depot', 'Tea')",
                           "INSERT INTO Coupons (Product, Store) VALUES ('Tea', 'Depot')",
                           "INSERT INTO IsleMap (Store, ItemCategory, Isle) VALUES ('Depot', 'Dairy', '7')"}
            << Rename(store) << "Depot"
            << "DEPOT"
            << QStringList{"SELECT Name FROM Store", "SELECT Store FROM ShopList", "SELECT Store FROM Coupons",
                           "SELECT Store FROM IsleMap"}
            << "DEPOT, Corner, DEPOT, DEPOT, DEPOT"
            << QStringList{"Are you certain that you want to change Depot to DEPOT?"};
        QTest::newRow("item category")
            << QStringList{"INSERT INTO ItemCategory (Name) VALUES ('Dairy'), ('Produce')",
                           "INSERT INTO Product (Name, Category) VALUES ('Milk', 'Dairy'), ('Kale', 'Produce')"}
            << Rename(itemCategory) << "Dairy"
            << "dairy"
            << QStringList{"SELECT Name FROM ItemCategory", "SELECT Name || '>' || Category FROM Product"}
            << "dairy, Produce, Milk>dairy, Kale>Produce" << QStringList{};
        QTest::newRow("meal category")
            << QStringList{"INSERT INTO MealCategory (Category) VALUES ('Family'), ('Weekend')",
                           "INSERT INTO Meal (Name, Category) VALUES ('Roast', 'Family'), ('Brunch', 'Weekend')"}
            << Rename(mealCategory) << "Family"
            << "FAMILY"
            << QStringList{"SELECT Category FROM MealCategory", "SELECT Name || '>' || Category FROM Meal"}
            << "FAMILY, Weekend, Roast>FAMILY, Brunch>Weekend" << QStringList{};
    }
    void caseOnlyRenameIsAllowed() {
        QFETCH(QStringList, fixture);
        QFETCH(Rename, rename);
        QFETCH(QString, from);
        QFETCH(QString, answer);
        QFETCH(QStringList, read);
        QFETCH(QString, expected);
        QFETCH(QStringList, boxes);
        TestEnv env;
        for (const QString& sql : fixture) env.exec(sql);
        QCOMPARE(rename(env, from, answer), answer);
        QStringList told;
        for (const auto& box : env.boxes()) told << box.text;
        QCOMPARE(told, boxes);
        QStringList stored;
        for (const QString& sql : read) stored << testsupport::rows(env, sql + QStringLiteral(" ORDER BY rowid"));
        QCOMPARE(stored.join(QStringLiteral(", ")), expected);
    }

    // The open and the start-up cookbook are picked by their exact spelling: they follow the
    // cookbook's new one, or the next start would show an empty cookbook; the status bar names
    // the open one as it is now spelled at once.
    void cookbookInUseFollowsItsNewSpelling_data() {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("showingAll");
        QTest::newRow("letter case alone") << "roma" << false;
        QTest::newRow("another name") << "Rome" << false;
        QTest::newRow("another name, showing all recipes") << "Rome" << true;
    }
    void cookbookInUseFollowsItsNewSpelling() {
        QFETCH(QString, answer);
        QFETCH(bool, showingAll);
        TestEnv env;
        env.exec("INSERT INTO CookBook (Name, Specialty) VALUES ('Roma', 'Italian')");
        env.exec("INSERT INTO Recipie (Title, Style, CookbookName) VALUES ('Gnocchi', 'Pasta', 'Roma')");
        modGlobals::CurrentCookbook = QStringLiteral("Roma");
        modGlobals::Registry().StartupCookbook(QStringLiteral("Roma"));
        frmMain window;
        modRecipeTree::AddRoot(true);
        window.LoadRecipies();
        if (showingAll) window.mnuViewRecipies_Click();
        const QString all = showingAll ? QStringLiteral(" (Showing all)") : QString();
        QCOMPARE(window.StatusPanelText(2), QStringLiteral("Current Cookbook: Roma") + all);
        QCOMPARE(cookbook(env, QStringLiteral("Roma"), answer), answer);
        QCOMPARE(modGlobals::CurrentCookbook, answer);
        QCOMPARE(modGlobals::Registry().StartupCookbook(), answer);
        QCOMPARE(window.StatusPanelText(2), QStringLiteral("Current Cookbook: ") + answer + all);
        QVERIFY(env.boxes().isEmpty());
    }
};

PANTROVA_TEST(TestOwnNameCase)
#include "tst_ownnamecase.moc"
