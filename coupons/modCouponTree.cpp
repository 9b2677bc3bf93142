#include "modCouponTree.h"

#include "clsCoupon.h"
#include "catalog/clsManufacturer.h"
#include "core/modMainWindow.h"
#include "platform/views/keyedtree.h"
#include "platform/base/vb.h"

namespace modCouponTree {

void AddCouponNode(const QString& manufacturer, qint64 id, const QString& product, const QString& quantity,
                   const QString& size) {
    KeyedTree* tree = modMainWindow::CouponTree();
    if (!tree) return;
    const QVariant image = tree->Images() ? QVariant(1) : QVariant();
    // The tree groups manufacturers as the table compares them, letter case ignored: "ACME" goes
    // under the node "Acme".
    QString parentKey = manufacturer;
    if (!tree->Nodes().Exists(manufacturer)) {
        const QString folded = vb::FoldAscii(manufacturer);
        if (TreeNode* root = tree->Nodes().TryItem(QStringLiteral("Root"))) {
            bool found = false;
            for (TreeNode* m = root->Child(); m && !found; m = m->Next()) {
                if (vb::FoldAscii(m->Key()) == folded) {
                    parentKey = m->Key();
                    found = true;
                }
            }
            // A manufacturer another program added since the tree was filled gets its node now.
            if (!found) clsManufacturer::ShowInCouponTree(manufacturer);
        }
    }
    TreeNode* node = tree->Nodes().Add(parentKey, tvwChild, clsCoupon::NodeKey(product, id),
                                       clsCoupon::NodeText(quantity, size, product), image);
    node->SetForeColor(QColor(100, 100, 100));
    node->SetTag(QString::number(id));
}

namespace {
// A coupon's node lies below a manufacturer's: a manufacturer's node is tagged with its name,
// which may read like a coupon's ID.
bool belowManufacturer(const TreeNode* node) { return node->Parent() && node->Parent()->Parent(); }
}  // namespace

bool RemoveCouponNode(qint64 id) {
    KeyedTree* tree = modMainWindow::CouponTree();
    if (!tree) return false;
    const QString tag = QString::number(id);
    const int count = tree->Nodes().Count();
    for (int i = 1; i <= count; ++i) {
        TreeNode* node = tree->Nodes().Item(i);
        if (node->Tag() == tag && belowManufacturer(node)) {
            tree->Nodes().Remove(node);
            return true;
        }
    }
    return false;
}

TagIndex::TagIndex(KeyedTree* tree) : m_tree(tree) {
    if (!tree) return;
    const int count = tree->Nodes().Count();
    m_nodes.reserve(count);
    // From the last to the first, so that the first node of a tag is the one kept.
    for (int i = count; i >= 1; --i) {
        TreeNode* node = tree->Nodes().Item(i);
        if (!node->Tag().isEmpty() && belowManufacturer(node)) m_nodes.insert(node->Tag(), node);
    }
}

bool TagIndex::Remove(qint64 id) {
    if (!m_tree) return false;
    const auto it = m_nodes.find(QString::number(id));
    if (it == m_nodes.end()) return false;
    TreeNode* node = it.value();
    m_nodes.erase(it);
    m_tree->Nodes().Remove(node);
    return true;
}

}  // namespace modCouponTree
