// Names that differ only in the case of a letter outside A-Z ("Épicerie", "épicerie") are two
// names to the database (NOCASE folds A-Z alone), so every window and module that compares
// names keeps them two: a rename onto the other is refused, each is listed, each keeps its own
// aisle.
#include "listwindowsfixture.h"
#include "catalog/clsStore.h"
#include "commands/modMenuData.h"
#include "exchange/modFax.h"
#include "exchange/modHandheldLists.h"
#include "lists/clsShopList.h"
#include "lists/frmShoppingList.h"
#include "lists/frmShoppingListName.h"
#include "meals/modMealLists.h"
#include "platform/data/settingsstore.h"
#include "tests/support/envreadback.h"
#include "tests/support/testenv.h"
#include "tests/support/testregistry.h"

#include <QComboBox>
#include <QTest>

using namespace listwindows;

namespace {

enum class Site {
    RenameStore,      // the store "épicerie" renamed to "Épicerie"
    ListNameBox,      // the names the list-name box offers
    MakeCurrent,      // the aisles the list "Weekly" gets in the store Giant
    UnmappedAisles,   // the categories of the current list no aisle of its store holds
    EditorStoreBox,   // the stores the list editor's Store box offers
    FaxStores,        // the stores the fax window offers
    FaxLists,         // the lists the fax window offers
    HandheldLists,    // the lists the handheld export offers, with their rows
    MenuStores,       // the stores of the lists, as the main window's menu lists them
    MealCategories,   // the meal categories the meal windows offer
};

QString joined(const QStringList& texts) { return texts.join(QStringLiteral(", ")); }

QString boxTexts(TestEnv& env) {
    QStringList out;
    for (const auto& box : env.boxes()) out << box.title + QStringLiteral(": ") + box.text;
    return out.join(QLatin1Char('\n'));
}

QString run(Site site, TestEnv& env) {
    switch (site) {
    case Site::RenameStore: {
        const bool renamed = clsStore().ChangeName(QStringLiteral("épicerie"), QStringLiteral("Épicerie"));
        return (renamed ? QStringLiteral("renamed\n") : QStringLiteral("refused\n")) + boxTexts(env) +
               QStringLiteral("\nstores: ") + joined(testsupport::rows(env, "SELECT Name FROM Store ORDER BY Name")) +
               QStringLiteral("\nmaps: ") +
               joined(testsupport::rows(env, "SELECT Store, ItemCategory FROM IsleMap ORDER BY Store, ItemCategory"));
    }
    case Site::ListNameBox: {
        frmShoppingListName dlg;
        dlg.setAttribute(Qt::WA_DeleteOnClose, false);
        if (!dlg.LoadListNames()) return QStringLiteral("not loaded");
        QStringList names;
        for (int i = 0; i < dlg.cboListName->count(); ++i) names << dlg.cboListName->itemText(i);
        return joined(names);
    }
    case Site::MakeCurrent:
        clsShopList().MakeCurrent(QStringLiteral("Weekly"), QStringLiteral("Giant"));
        return joined(testsupport::rows(env, "SELECT ItemName, ShopIsle, ShopOrder FROM ShopList ORDER BY ID"));
    case Site::UnmappedAisles: return clsShopList().AllCategoriesNotMapped();
    case Site::EditorStoreBox: {
        frmShoppingList::ShowEditor();
        frmShoppingList* editor = frmShoppingList::Existing();
        if (!editor) return QStringLiteral("no editor");
        QStringList stores;
        for (int i = 0; i < editor->cboStore->count(); ++i)
            if (editor->cboStore->itemText(i).contains(QStringLiteral("picerie"))) stores << editor->cboStore->itemText(i);
        return joined(stores);
    }
    case Site::FaxStores: return joined(modFax::StoreNames());
    case Site::FaxLists: return joined(modFax::ShoppingListNames());
    case Site::HandheldLists: {
        QStringList lists;
        for (const auto& list : modHandheldLists::ExportLists()) lists << list.name + QLatin1Char(' ') + QString::number(list.items);
        return joined(lists);
    }
    case Site::MenuStores: return joined(modMenuData::StoresOfAllLists());
    case Site::MealCategories: return joined(modMealLists::CategoryNames());
    }
    return QString();
}

}  // namespace

Q_DECLARE_METATYPE(Site)

class TestNameLetterCase : public QObject {
    Q_OBJECT
private slots:
    void init() { SettingsStore::setValue("Settings", "ALLOW_EXPLODE", "False"); }
    void cleanup() { closeEditor(); }

    void namesApartInLetterCase_data() {
        QTest::addColumn<QStringList>("setup");
        QTest::addColumn<Site>("site");
        QTest::addColumn<QString>("expected");
        const QString twoStores = QStringLiteral("INSERT INTO Store (Name) VALUES ('Épicerie'), ('épicerie')");
        const QString twoLists = QStringLiteral(
            "INSERT INTO ShopList (Name, ItemName, Store) VALUES ('Épicerie', 'Milk', 'Épicerie'), "
            "('épicerie', 'Eggs', 'épicerie'), ('Weekly', 'Bread', 'Épicerie')");
        // The refusal is the one an ASCII clash gets; each store keeps its own map.
        QTest::newRow("a store renamed onto the other spelling is refused")
            << QStringList{twoStores,
                           "INSERT INTO IsleMap (Store, ItemCategory, Isle, IsleOrder) VALUES ('Épicerie', 'Bread', 'B1', 1), "
                           "('épicerie', 'Dairy', 'A1', 1)"}
            << Site::RenameStore
            << QStringLiteral("refused\nExists: Épicerie already exists, please choose a different name.\n"
                              "stores: Épicerie, épicerie\nmaps: Épicerie|Bread, épicerie|Dairy");
        QTest::newRow("the list-name box offers both lists") << QStringList{twoLists} << Site::ListNameBox
                                                             << QStringLiteral("Weekly, Épicerie, épicerie");
        QTest::newRow("an item goes to the aisle of its own category")
            << QStringList{"INSERT INTO IsleMap (Store, ItemCategory, Isle, IsleOrder) VALUES ('Giant', 'Épices', 'A1', 1), "
                           "('Giant', 'épices', 'B2', 2)",
                           "INSERT INTO ShopList (Name, ItemName, ItemStyle) VALUES ('Weekly', 'Pepper', 'épices'), "
                           "('Weekly', 'Salt', 'Épices')"}
            << Site::MakeCurrent << QStringLiteral("Pepper|B2|2, Salt|A1|1");
        QTest::newRow("each unmapped category is told")
            << QStringList{"INSERT INTO ShopList (Name, ItemName, ItemStyle, Store, IsCurrent) VALUES "
                           "('Weekly', 'Pepper', 'épices', 'Giant', 1), ('Weekly', 'Salt', 'Épices', 'Giant', 1)"}
            << Site::UnmappedAisles << QStringLiteral("épices//Épices");
        QTest::newRow("the list editor's Store box offers both stores")
            << QStringList{twoStores} << Site::EditorStoreBox << QStringLiteral("Épicerie, épicerie");
        QTest::newRow("the fax window offers both stores")
            << QStringList{twoStores} << Site::FaxStores << QStringLiteral("Épicerie, épicerie");
        QTest::newRow("the fax window offers both lists")
            << QStringList{twoLists} << Site::FaxLists << QStringLiteral("Current, Weekly, Épicerie, épicerie");
        QTest::newRow("the handheld export counts each list's own rows")
            << QStringList{twoLists} << Site::HandheldLists << QStringLiteral("Weekly 1, Épicerie 1, épicerie 1");
        QTest::newRow("the menu offers both lists' stores")
            << QStringList{twoLists} << Site::MenuStores << QStringLiteral("Épicerie, épicerie");
        QTest::newRow("the meal windows offer both categories")
            << QStringList{"INSERT INTO MealCategory (Category) VALUES ('Épicé'), ('épicé'), ('Lunch'), ('LUNCH')"}
            << Site::MealCategories << QStringLiteral("Épicé, épicé, Lunch");
    }
    void namesApartInLetterCase() {
        QFETCH(QStringList, setup);
        QFETCH(Site, site);
        QFETCH(QString, expected);
        TestEnv env;
        SettingsStore::setValue("Settings", "COMBO_COMPLETE", "False");
        for (const QString& sql : setup) env.exec(sql);
        QCOMPARE(run(site, env), expected);
    }
};

PANTROVA_TEST(TestNameLetterCase)
#include "tst_namelettercase.moc"
