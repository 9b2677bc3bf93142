// A name typed or read from a file that refers to a thing (a cookbook, a category, a store, a
// maker) is stored as the thing is stored, and what lists the thing's rows finds them.
#include "catalog/clsIsleMap.h"
#include "catalog/clsProduct.h"
#include "core/clsRegistry.h"
#include "core/modGlobals.h"
#include "coupons/clsCoupon.h"
#include "exchange/clsPalmCosting.h"
#include "exchange/modCostingSynch.h"
#include "lists/clsShopList.h"
#include "meals/clsMeal.h"
#include "platform/data/namecolumns.h"
#include "platform/data/settingsstore.h"
#include "recipes/RecipeEntry.h"
#include "recipes/clsCourses.h"
#include "recipes/clsHistory.h"
#include "recipes/clsRecipies.h"
#include "recipes/modRecipeTree.h"
#include "spending/clsSpendHistory.h"
#include "rezeptor/clsMealMaster.h"
#include "tests/support/recipefiles.h"
#include "tests/support/recipefixture.h"
#include "tests/support/testenv.h"
#include "tests/support/testregistry.h"

#include <QTest>

using mm::ing;

namespace {
// Also the beginning of "Cousin Bartholomew Breads and More", which a later test uses to show that
// a match on the start of a name is not enough.
const QString Cookbook = QStringLiteral("Cousin Bartholomew Breads and");

// The things as they are stored, each once, with a spelling of its own.
void storeTheThings(TestEnv& env) {
    // The tests compare against these exact spellings and expect one row for each name, so a
    // changed letter case or a second row here breaks the checks at the end of storedAsTheThingIs.
    env.exec(QStringLiteral("INSERT INTO CookBook (Name, Specialty) VALUES ('Cousin Bartholomew Breads and', 'None')"));
    env.exec(QStringLiteral("INSERT INTO RecipieCategory (Name) VALUES ('Soups'), ('Quick Breads')"));
    env.exec(QStringLiteral("INSERT INTO Store (Name) VALUES ('Corner Market')"));
    env.exec(QStringLiteral("INSERT INTO Manufacturer (Name) VALUES ('Acme Foods')"));
    env.exec(QStringLiteral("INSERT INTO ItemCategory (Name) VALUES ('Dairy Case')"));
    env.exec(QStringLiteral("INSERT INTO MealCategory (Category) VALUES ('Holiday Dinners')"));
}

// Rows of the table whose column holds the text exactly, byte for byte.
int storedExactly(const QString& table, const QString& column, const QString& text) {
    // Table and column are put into the SQL as names, while the text is bound as a value. The
    // explicit BINARY collation overrides whatever the column declares; under a case-blind one,
    // "SOUPS" would count as "Soups" and the test would prove nothing.
    return fixture::count(QStringLiteral("SELECT COUNT(*) FROM [%1] WHERE [%2] = ? COLLATE BINARY").arg(table, column), {text});
}

// Writes a file with one recipe, "Soda Bread", and imports it. The categories travel inside the
// file, whereas the cookbook is set on the reader, so the two arguments reach the import by
// different ways. The folder setting has to be in place before the reader is built.
void importOne(const TestEnv& env, const QString& cookbook, const QString& categories) {
    SettingsStore::setValue(QStringLiteral("Settings"), QStringLiteral("InstallDir"), env.folder());
    const QString path = mm::write(env.folder(), QStringLiteral("one.mmf"),
                                   mm::recipe(QStringLiteral("Soda Bread"), {ing("2", "c", "Flour"), QStringLiteral("Bake.")},
                                              categories));
    clsMealMaster reader;
    reader.CookbookName = cookbook;
    reader.RecipeFilename = path;
    reader.ProcessFile();
    // A failed QCOMPARE returns from this helper only; the calling test goes on to its own checks.
    QCOMPARE(reader.ImportErrorCount(), 0);
}
}  // namespace

// One test covers writing a name, the other finding rows by it. Qt Test runs each slot once for
// every row of the slot of the same name ending in _data.
class TestTypedNames : public QObject {
    Q_OBJECT
private slots:
    // Each way a row comes to name a thing, given the name in another letter case or with blanks
    // around: the row holds the thing's own spelling. A name no thing has is stored trimmed.
    void storedAsTheThingIs_data() {
        // The path selects the branch of the test that writes the row. The column does double
        // duty: it says where to read back and, for paths with two names to give, which of them
        // receives the typed text.
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("table");   // where the row is read back
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("stored");  // what it must hold, byte for byte
        QTest::newRow("import, cookbook") << "import" << "cousin bartholomew breads and" << "Recipie" << "CookbookName" << Cookbook;
        // The trailing tab makes sure that trimming is not limited to spaces.
        QTest::newRow("import, cookbook padded") << "import" << "  COUSIN BARTHOLOMEW BREADS AND\t" << "Recipie"
                                                 << "CookbookName" << Cookbook;
        // No stored cookbook has this name, so only the outer blanks go; the letter case and the
        // inner blank stay as typed.
        QTest::newRow("import, a new cookbook") << "import" << " Aunt Tilly " << "Recipie" << "CookbookName" << "Aunt Tilly";
        // Each entry of the list is matched on its own. "soups" and "QUICK BREADS" take their
        // stored spellings, "Pickles" matches nothing and stays, and the stray blank before the
        // second comma disappears.
        QTest::newRow("import, categories") << "import categories" << "soups, QUICK BREADS ,Pickles" << "Recipie"
                                            << "Style" << "Soups, Quick Breads, Pickles";
        // Every entry already has its stored spelling, so the text must come back unchanged,
        // without a blank added after the comma.
        QTest::newRow("import, categories as stored") << "import categories" << "Soups,Quick Breads" << "Recipie"
                                                      << "Style" << "Soups,Quick Breads";
        QTest::newRow("recipe moved to a cookbook") << "move" << "COUSIN bartholomew Breads And" << "Recipie"
                                                    << "CookbookName" << Cookbook;
        // The expected text shows that the recipe already had the category General and that the
        // new one goes after it, following a bare comma.
        QTest::newRow("category added to a recipe") << "add category" << "SOUPS" << "Recipie" << "Style" << "General,Soups";
        QTest::newRow("new recipe, its categories") << "new recipe" << "soups, QUICK BREADS" << "Recipie" << "Style"
                                                   << "Soups, Quick Breads";
        QTest::newRow("new recipe, the open cookbook") << "new recipe" << "cousin bartholomew breads and" << "Recipie"
                                                      << "CookbookName" << Cookbook;
        // The unknown "Pickles" keeps its place and its spelling, and the bare comma is kept; only
        // "soups" changes.
        QTest::newRow("recipe edited, its categories") << "edit recipe" << "Pickles,soups" << "Recipie" << "Style"
                                                      << "Pickles,Soups";
        QTest::newRow("a category's uses counted") << "history" << "QUICK breads" << "History" << "Category" << "Quick Breads";
        QTest::newRow("a category's course") << "course" << " quick BREADS" << "Course" << "Category" << "Quick Breads";
        QTest::newRow("list saved, its store") << "save list" << "corner market" << "ShopList" << "Store" << "Corner Market";
        // The store is not among the stored ones, so the typed name must survive as it is.
        QTest::newRow("list saved, a new store") << "save list" << "Village Grocer" << "ShopList" << "Store"
                                                 << "Village Grocer";
        QTest::newRow("item added, its store") << "add item" << " CORNER MARKET" << "ShopList" << "Store" << "Corner Market";
        QTest::newRow("aisle mapped, its store") << "aisle" << "CORNER market" << "IsleMap" << "Store" << "Corner Market";
        QTest::newRow("aisle mapped, its category") << "aisle" << " dairy CASE" << "IsleMap" << "ItemCategory"
                                                    << "Dairy Case";
        QTest::newRow("purchase, its store") << "purchase" << "corner MARKET" << "SpendHistory" << "ItemStore"
                                             << "Corner Market";
        QTest::newRow("coupon, its maker") << "coupon" << "ACME FOODS" << "Coupons" << "Manufacturer" << "Acme Foods";
        QTest::newRow("coupon, its category") << "coupon" << "dairy case" << "Coupons" << "Category" << "Dairy Case";
        QTest::newRow("meal, its category") << "meal" << "holiday dinners" << "Meal" << "Category" << "Holiday Dinners";
        QTest::newRow("planned meals, their category") << "plan" << "HOLIDAY Dinners " << "Meal" << "Category"
                                                       << "Holiday Dinners";
        QTest::newRow("product, its maker") << "product" << "acme foods" << "Product" << "Manufacturer" << "Acme Foods";
        // The typed name goes into the handheld's costing table first and is read back from
        // Product after the synchronisation.
        QTest::newRow("handheld's new product, its maker") << "handheld" << "ACME foods " << "Product" << "Manufacturer"
                                                          << "Acme Foods";
        QTest::newRow("product, its category") << "product" << "DAIRY CASE" << "Product" << "Category" << "Dairy Case";
    }
    // Each branch sends the typed name through one way of writing and must leave exactly one row
    // naming the thing in the table under test, because the shared checks at the end count for
    // one. A new way needs a branch here and at least one data row with the same path text.
    void storedAsTheThingIs() {
        QFETCH(QString, path);
        QFETCH(QString, typed);
        QFETCH(QString, table);
        QFETCH(QString, column);
        QFETCH(QString, stored);
        TestEnv env;
        storeTheThings(env);
        if (path == QLatin1String("import")) {
            importOne(env, typed, QStringLiteral("Soups"));
        } else if (path == QLatin1String("import categories")) {
            // The cookbook is given in its stored spelling, so only the categories are on trial.
            importOne(env, Cookbook, typed);
        } else if (path == QLatin1String("move")) {
            fixture::addRecipe({QStringLiteral("Soda Bread")});
            QVERIFY(clsRecipies().ChangeCookbook(QStringLiteral("Soda Bread"), typed));
        } else if (path == QLatin1String("add category")) {
            fixture::addRecipe({QStringLiteral("Soda Bread")});
            clsRecipies().AddRecipeCategory(typed, QStringLiteral("Soda Bread"));
        } else if (path == QLatin1String("new recipe")) {
            // Only one of the two names is typed differently in a run; the other gets its stored
            // spelling. A failure then points at the column named by the data row.
            const bool style = column == QLatin1String("Style");
            RecipeEntry::RecipeRow row;
            row.title = QStringLiteral("Soda Bread");
            row.style = style ? typed : QStringLiteral("Soups");
            RecipeEntry::SaveRow(env.cn(), QString(), row, style ? Cookbook : typed);
        } else if (path == QLatin1String("edit recipe")) {
            fixture::addRecipe({QStringLiteral("Soda Bread")});
            // The edit is saved against the recipe as it was loaded, so loading comes first, and
            // the optional is checked before it is dereferenced.
            std::optional<RecipeEntry::LoadedRecipe> loaded = RecipeEntry::LoadRecipe(env.cn(), QStringLiteral("Soda Bread"));
            QVERIFY(loaded);
            RecipeEntry::RecipeRow row;
            row.title = QStringLiteral("Soda Bread");
            row.style = typed;
            // The new style is given twice, in the list of changed fields and in the row itself,
            // and both carry the typed text.
            QCOMPARE(RecipeEntry::SaveEdit(*loaded, {{QStringLiteral("Style"), typed}}, row, Cookbook),
                     RecipeEntry::EditSaved::Saved);
        } else if (path == QLatin1String("history")) {
            clsHistory().AddItems(typed);
        } else if (path == QLatin1String("course")) {
            clsCourses course;
            course.setCategory(typed);
            course.setCourse(QStringLiteral("Bread"));
            QVERIFY(course.WriteNew());
        } else if (path == QLatin1String("save list")) {
            clsShopList::SaveRow row;
            row.itemName = QStringLiteral("Milk");
            row.quantity = QStringLiteral("1");
            row.store = typed;
            // A single row is saved, so the list gives the store exactly one mention.
            clsShopList::SaveList(QStringLiteral("Weekly"), QStringLiteral("2026-12-24"), QStringLiteral(" "), {row}, nullptr);
        } else if (path == QLatin1String("add item")) {
            clsShopList list;
            list.setName(QStringLiteral("Weekly"));
            list.setStore(typed);
            list.setItemName(QStringLiteral("Milk"));
            list.setItemQuantity(QStringLiteral("1"));
            list.setRecurring(QStringLiteral(" "));
            QVERIFY(list.AddItem());
        } else if (path == QLatin1String("aisle")) {
            // The same split as for a new recipe: the column under test gets the typed text and
            // the other gets the stored spelling.
            const bool store = column == QLatin1String("Store");
            clsIsleMap aisle;
            aisle.setStore(store ? typed : QStringLiteral("Corner Market"));
            aisle.setItemCategory(store ? QStringLiteral("Dairy Case") : typed);
            aisle.setIsle(QStringLiteral("4"));
            aisle.setIsleOrder(4);
            QVERIFY(aisle.WriteNew());
        } else if (path == QLatin1String("purchase")) {
            clsSpendHistory purchase;
            purchase.setItemID(1);
            purchase.setItemListDate(QDate(2026, 12, 24));
            purchase.setItemListCost(2.5);
            purchase.setItemStore(typed);
            // A result above zero is what counts as success here, unlike the writers that return a
            // bool.
            QVERIFY(purchase.AddRecord() > 0);
        } else if (path == QLatin1String("coupon")) {
            clsCoupon coupon;
            const bool maker = column == QLatin1String("Manufacturer");
            coupon.setManufacturer(maker ? typed : QStringLiteral("Acme Foods"));
            coupon.setCategory(maker ? QStringLiteral("Dairy Case") : typed);
            coupon.setproduct(QStringLiteral("Milk"));
            coupon.setExpiration(QStringLiteral("Never"));
            coupon.setStore(QStringLiteral(" "));
            QVERIFY(coupon.AddNew());
        } else if (path == QLatin1String("meal")) {
            clsMeal meal;
            meal.setName(QStringLiteral("Christmas"));
            meal.setCategory(typed);
            QVERIFY(meal.AddNew());
        } else if (path == QLatin1String("plan")) {
            // One meal with one meal time is planned, so that Meal ends up with a single row of
            // this category.
            PlannedMeal planned;
            planned.name = QStringLiteral("Christmas");
            planned.category = typed;
            PlannedMealTime time;
            time.meal = QStringLiteral("Dinner");
            time.mainCourse = QStringLiteral("Goose");
            planned.times << time;
            QVERIFY(clsMeal().SaveSingleMeal({planned}, {}));
        } else if (path == QLatin1String("product")) {
            // WriteNew takes maker and category side by side as plain strings, so the column
            // decides which position carries the typed text.
            const bool maker = column == QLatin1String("Manufacturer");
            QVERIFY(clsProduct().WriteNew(maker ? typed : QStringLiteral("Acme Foods"), QStringLiteral("Milk"),
                                          maker ? QStringLiteral("Dairy Case") : typed, QString(), false, false, 1.0,
                                          QString()) > 0);
        } else if (path == QLatin1String("handheld")) {
            // Switched on before the costing object is built and the synchronisation runs.
            modGlobals::Registry().PalmCostingInstalled(true);
            {
                // The inner braces end this object's life before the synchronisation starts. The
                // product is inserted directly, so the maker's name stands in the handheld's table
                // exactly as typed, blanks and letter case included.
                clsPalmCosting palm;
                palm.connection().Execute(ado::Write::Import,
                                          QStringLiteral("INSERT INTO Costing (product, Manufacturer, Size, ItemCost) "
                                                         "VALUES ('Milk', ?, '1 l', 2)"),
                                          {typed});
            }
            modCostingSynch::SynchCostingToPalm();
            // The one box of a run: the user is told to synchronise the handheld.
            QCOMPARE(env.boxes().size(), 1);
            QCOMPARE(env.boxes().first().title, QStringLiteral("Run HotSynch"));
            // Cleared because the check after the branches expects no box on any path.
            env.clearBoxes();
        } else {
            // Catches a data row whose path text matches no branch, which would otherwise show up
            // only as a puzzling count of zero further down.
            QFAIL("no such path");
        }
        // The condition inside the message keeps first() from being called on an empty list when
        // the text is worked out although the check holds.
        QVERIFY2(env.boxes().isEmpty(), env.boxes().isEmpty() ? "" : qPrintable(env.boxes().first().text));
        // One row names it, and in the thing's own spelling.
        QCOMPARE(fixture::count(QStringLiteral("SELECT COUNT(*) FROM [%1] WHERE [%2] = ? COLLATE NOCASE").arg(table, column),
                                {stored}),
                 1);
        // Together with the case-blind count above, this pins down the spelling. Had "SOUPS" been
        // stored for "Soups", the count above would still be 1 but this one would be 0.
        QCOMPARE(storedExactly(table, column, stored), 1);
        // No second thing of the name was made beside the one stored.
        QCOMPARE(fixture::count("SELECT COUNT(*) FROM CookBook WHERE Name = ?", {Cookbook}), 1);
        QCOMPARE(fixture::count("SELECT COUNT(*) FROM Manufacturer WHERE Name = 'Acme Foods'"), 1);
        QCOMPARE(fixture::count("SELECT COUNT(*) FROM ItemCategory WHERE Name = 'Dairy Case'"), 1);
    }

    // A cookbook's recipes are found by the name rule wherever they are counted or listed, also
    // those an older program stored under another spelling of the cookbook's name.
    void cookbookRecipesFoundByTheRule_data() {
        // Each spelling must give the same answers, because the recipes are the same in every run.
        // A byte-for-byte comparison would find one recipe for the first two rows and none for the
        // third.
        QTest::addColumn<QString>("asked");  // the cookbook as the lister is given it
        QTest::newRow("as stored") << Cookbook;
        QTest::newRow("other letter case") << "COUSIN BARTHOLOMEW BREADS AND";
        QTest::newRow("blanks around") << " cousin bartholomew breads and ";
    }
    void cookbookRecipesFoundByTheRule() {
        QFETCH(QString, asked);
        TestEnv env;
        storeTheThings(env);
        // The recipes are added through the fixture and not by an import, which would be expected
        // to replace the cookbook's name with its stored spelling. Each title includes the
        // spelling, so the three titles differ in letter case only.
        for (const QString& spelling : {Cookbook, QStringLiteral("cousin bartholomew breads and"),
                                        QStringLiteral("COUSIN BARTHOLOMEW BREADS AND")}) {
            fixture::Recipe r{QStringLiteral("Loaf ") + spelling};
            r.cookbook = spelling;
            // All three are favorites, so the favorite counts below must equal the plain ones.
            r.favorite = 1;
            fixture::addRecipe(r);
        }
        // The fourth recipe belongs to a cookbook whose name merely begins with the one asked for.
        // A comparison by prefix would turn the expected 3 into 4.
        fixture::Recipe other{QStringLiteral("Other Loaf")};
        other.cookbook = QStringLiteral("Cousin Bartholomew Breads and More");
        fixture::addRecipe(other);
        clsRecipies recipes;
        // The same question goes to two separate counters, clsRecipies and modRecipeTree, which
        // have to agree on which recipes belong to the cookbook.
        QCOMPARE(recipes.SelectCount(asked), 3);
        QCOMPARE(recipes.FavoriteCount(asked), 3);
        QCOMPARE(modRecipeTree::CountRecipeRows(asked, false), 3);
        QCOMPARE(modRecipeTree::CountRecipeRows(asked, true), 3);
        ado::Recordset rows;
        modRecipeTree::OpenRecipeRows(rows, asked);
        int listed = 0;
        // Counts by walking the rows, so the listing itself is compared with the counters. The
        // loop starts at the row where OpenRecipeRows leaves the recordset.
        for (; !rows.isEOF(); rows.MoveNext()) ++listed;
        QCOMPARE(listed, 3);
        QVERIFY(env.boxes().isEmpty());
    }
};
PANTROVA_TEST(TestTypedNames)
#include "tst_typednames.moc"
