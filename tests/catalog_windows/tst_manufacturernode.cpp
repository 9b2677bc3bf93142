/*
 * Checks that writing a new manufacturer adds both a database row and a node under "Root" in the
 * coupon tree of the registered main window, and the row alone once no window is registered. A
 * stub host supplies the tree; the test registers it, writes names, unregisters it, then inspects
 * the tree and counts the rows.
 */
#include "catalog/clsManufacturer.h"
#include "core/modMainWindow.h"
#include "platform/data/ado.h"
#include "platform/views/keyedtree.h"
#include "tests/support/testenv.h"
#include "tests/support/testregistry.h"

#include <QTest>
#include <QWidget>

namespace {
// A main window of the least kind: only its coupon tree.
class CouponTreeHost : public modMainWindow::Host {
public:
    // "Root" has to exist before the first write, because new manufacturers are looked for as its
    // children.
    CouponTreeHost() { tree.Nodes().Add(nullptr, tvwLast, "Root", "Coupons"); }
    QWidget* MainWidget() override { return &widget; }
    bool IsShownNormally() override { return false; }
    KeyedTree* RecipeTree() override { return nullptr; }
    KeyedTree* CouponTree() override { return &tree; }
    void AddMessage(const QString&, const QString&, const QString&, int) override {}
    void RemoveMessageRow(const QString&) override {}
    void LoadShoppingList() override {}
    void AddNewCategoryWithRecipe(const QString&, const QString&, bool) override {}
    void SetStatusPanelText(int, const QString&) override {}
    void ReloadRecipes() override {}
    void LoadRecipies() override {}
    void EnableMenuOptions() override {}
    QWidget widget;
    KeyedTree tree;
};
}  // namespace

class TestManufacturerNode : public QObject {
    Q_OBJECT
private slots:
    void newManufacturerGetsOneBoldNode() {
        TestEnv env;
        CouponTreeHost host;
        modMainWindow::Register(&host);
        clsManufacturer m;
        m.setName("Zeta");
        QVERIFY(m.WriteNew());
        m.setName("Acme");
        QVERIFY(m.WriteNew());
        m.setName("ACME");  // exists already: no row, no node
        QVERIFY(m.WriteNew());
        // Unregistered ahead of the comparisons: a failed one returns at once, and host is a local
        // that dies with the function.
        modMainWindow::Unregister(&host);

        TreeNode* root = host.tree.Nodes().Item("Root");
        QCOMPARE(root->Children(), 2);
        TreeNode* acme = host.tree.Nodes().Item("Acme");
        QCOMPARE(acme->Parent(), root);
        QCOMPARE(acme->Text(), QString("Acme"));
        QVERIFY(acme->Bold());
        QVERIFY(acme->Sorted());
        QVERIFY(host.tree.Sorted());
        QCOMPARE(host.tree.Nodes().Item("Zeta")->Parent(), root);
        QVERIFY(root->Expanded());
        // Zeta and Acme make the two rows; ACME matched Acme regardless of case.
        QCOMPARE(env.cn().Scalar("SELECT COUNT(*) FROM Manufacturer").toInt(), 2);

        m.setName("Other");  // without a main window: the row only
        QVERIFY(m.WriteNew());
        // host is still alive here, so its tree can show that this write did not reach it.
        QCOMPARE(root->Children(), 2);
    }
};
PANTROVA_TEST(TestManufacturerNode)
#include "tst_manufacturernode.moc"
