#include "spending/frmProductCostSelect.h"
#include "platform/views/keyedlist.h"
#include "tests/spending_windows/windowfixture.h"
#include "tests/support/columncheck.h"
#include "tests/support/testenv.h"
#include "tests/support/testregistry.h"

#include <QTest>

using namespace spendfixture;
using namespace windowfixture;

namespace {

// Product, maker and store names as long as real ones, and a cost of several digits: what a cut
// column hides first.
void fill(TestEnv& env) {
    const qint64 flour = productWithId(env, 40000, "Unbleached All-Purpose Flour", "King Arthur Baking Company");
    const qint64 plain = productWithId(env, 17, "Unbleached All-Purpose Flour", "Acme");
    spend(env, flour, QDate(2026, 1, 2), 1234.75, "Whole Foods Market, Downtown");
    spend(env, plain, QDate(2026, 1, 3), 1.5, "Depot");
}

// Each modal list window opened as the user opens it; the list's cuts as shown.
QStringList cutsOf(const QString& window) {
    QStringList cuts{QStringLiteral("the window did not open")};
    if (window == "Lowest Cost Store") {
        whenModal<frmProductCostSelect>([&](frmProductCostSelect* w) {
            cuts = w->lvItemList->ListItems().Count() >= 2 ? columncheck::CutsAsShown(w, w->lvItemList, window)
                                                            : QStringList{QStringLiteral("fewer than two rows")};
            w->reject();
        });
        frmProductCostSelect::GetLowCostStore("Unbleached All-Purpose Flour", nullptr);
    }
    return cuts;
}

}  // namespace

class TestSpendingListColumns : public QObject {
    Q_OBJECT
private slots:
    // Every list window at the size it opens with shows each heading and cell whole, every
    // column inside the list.
    void listsShownWhole_data() {
        QTest::addColumn<QString>("window");
        for (const char* w : {"Lowest Cost Store"}) QTest::newRow(w) << QString::fromLatin1(w);
    }
    void listsShownWhole() {
        QFETCH(QString, window);
        TestEnv env;
        fill(env);
        const QStringList cuts = cutsOf(window);
        QVERIFY2(cuts.isEmpty(), qPrintable(cuts.join("\n")));
        QVERIFY(env.boxes().isEmpty());
    }
};
PANTROVA_TEST(TestSpendingListColumns)
#include "tst_listcolumns.moc"
