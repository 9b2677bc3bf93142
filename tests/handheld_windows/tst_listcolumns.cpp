#include "exchange/frmShopListExport.h"
#include "platform/views/keyedlist.h"
#include "tests/support/columncheck.h"
#include "tests/support/testenv.h"
#include "tests/support/testregistry.h"

#include <QPointer>
#include <QTest>

namespace {

// A list name as long as a real one, many items and a large cost: what a cut column hides first.
void fill(TestEnv& env) {
    env.exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1500) "
             "INSERT INTO ShopList (Name, ItemName, ItemQuantity, ItemCost, ItemManufacturer, ItemStyle, IsCurrent) "
             "SELECT 'Thanksgiving Dinner Groceries', 'Item ' || i, '12', 99.95, 'Any', 'Produce', 0 FROM n");
    env.exec("INSERT INTO ShopList (Name, ItemName, ItemQuantity, ItemCost, ItemManufacturer, ItemStyle, IsCurrent) "
             "VALUES ('Party', 'Crisps', '4', 1, 'Any', 'Snacks', 1)");
}

// Each list window opened as the user opens it; the window and its list.
using columncheck::Opened;
Opened open(const QString& window) {
    if (window == "Export Shopping List") {
        auto* w = new frmShopListExport;
        return {w, w->lvShopLists};
    }
    return {};
}

}  // namespace

class TestHandheldListColumns : public QObject {
    Q_OBJECT
private slots:
    // Every list window at the size it opens with shows each heading and cell whole, every
    // column inside the list.
    void listsShownWhole_data() {
        QTest::addColumn<QString>("window");
        for (const char* w : {"Export Shopping List"}) QTest::newRow(w) << QString::fromLatin1(w);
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
PANTROVA_TEST(TestHandheldListColumns)
#include "tst_listcolumns.moc"
