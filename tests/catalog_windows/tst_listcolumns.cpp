#include "catalog/frmAllStores.h"
#include "catalog/frmNewItemCategory.h"
#include "catalog/frmProductListing.h"
#include "platform/views/keyedlist.h"
#include "tests/support/columncheck.h"
#include "tests/support/testenv.h"
#include "tests/support/testregistry.h"

#include <QPointer>
#include <QTest>

namespace {

// Names as long as real ones and counts of several digits: what a cut column hides first.
void fill(TestEnv& env) {
    env.exec("INSERT INTO ItemCategory (Name) VALUES ('Frozen Vegetables and Fruit'), ('Dairy')");
    env.exec("INSERT INTO Product (Name, Manufacturer, Size, Category, lookout) VALUES "
             "('Condensed Chicken Noodle Soup', 'Campbell Soup Company', '10.75 oz (305 g)', "
             "'Canned Soups and Broth', 1), ('Milk', 'Dairy Co', '1 gal', 'Dairy', 0)");
    env.exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1200) "
             "INSERT INTO Product (Name, Category) SELECT 'Peas ' || i, 'Frozen Vegetables and Fruit' FROM n");
    env.exec("INSERT INTO Store (Name, isles) VALUES ('Whole Foods Market, Downtown', 12345), ('Depot', 3)");
}

// Each list window opened as the user opens it; the window and its list.
using columncheck::Opened;
Opened open(const QString& window) {
    if (window == "New Item Category") {
        auto* w = new frmNewItemCategory;
        return {w, w->lvItemCategories};
    }
    if (window == "Product Listing") {
        auto* w = new frmProductListing;
        return {w, w->lvProducts};
    }
    if (window == "Store Listing") {
        auto* w = new frmAllStores;
        return {w, w->lvStores};
    }
    return {};
}

}  // namespace

class TestCatalogListColumns : public QObject {
    Q_OBJECT
private slots:
    // Every list window at the size it opens with shows each heading and cell whole, every
    // column inside the list.
    void listsShownWhole_data() {
        QTest::addColumn<QString>("window");
        for (const char* w : {"New Item Category", "Product Listing", "Store Listing"})
            QTest::newRow(w) << QString::fromLatin1(w);
    }
    void listsShownWhole() {
        QFETCH(QString, window);
        TestEnv env;
        fill(env);
        const QStringList cuts = columncheck::OpenedCuts(open(window), window);
        QVERIFY2(cuts.isEmpty(), qPrintable(cuts.join("\n")));
        QVERIFY(env.boxes().isEmpty());
    }
};
PANTROVA_TEST(TestCatalogListColumns)
#include "tst_listcolumns.moc"
