#pragma once
// The coupon nodes of the main window's coupon tree: under the bold node of each manufacturer
// (keyed by its name, below "Root"), one node per coupon whose tag is the coupon's ID. Every
// function does nothing without a main window.
#include <QHash>
#include <QString>

class KeyedTree;
class TreeNode;

namespace modCouponTree {

// The fore colour of coupon nodes, RGB(100, 100, 100).
constexpr unsigned CouponNodeColor = 0x646464;

// Adds a coupon's node under its manufacturer's node: key product + " " + ID, text
// quantity-size product, image 1, grey, tag the ID. The manufacturer's node is found ignoring
// letter case, as the tree groups them. A missing manufacturer node is an error
// (thrown, as the collection's "Element not found").
void AddCouponNode(const QString& manufacturer, qint64 id, const QString& product, const QString& quantity,
                   const QString& size);
// Removes the first node tagged with the ID; true when one was removed.
bool RemoveCouponNode(qint64 id);

// The nodes of a tree by tag, built in one pass, for removing many coupons at once.
class TagIndex {
public:
    explicit TagIndex(KeyedTree* tree);
    // Removes the first node (in the tree's order) tagged with the ID; true when one was there.
    bool Remove(qint64 id);

private:
    KeyedTree* m_tree;
    QHash<QString, TreeNode*> m_nodes;
};

}  // namespace modCouponTree
