#pragma once
// What the main window's trees (recipes, coupons) do alike around a fill or a change of what
// they show.
#include "platform/views/keyedtree.h"

#include <QScrollBar>

namespace frmMainTrees {

// Back to the left edge: long recipe or coupon texts leave the view scrolled sideways.
inline void ScrollLeft(KeyedTree* tree) {
    if (QScrollBar* bar = tree->horizontalScrollBar()) bar->setValue(bar->minimum());
}

// The tree's top-level root taken out of the view while thousands of nodes are put under it,
// and shown at once afterwards: the view then takes them in one step instead of one by one.
// A root that is missing or not top-level is left where it is.
class RootOutOfView {
public:
    RootOutOfView(KeyedTree* tree, TreeNode* root)
        : m_tree(tree), m_root(root), m_row(root && !root->Parent() ? tree->indexOfTopLevelItem(root) : -1) {
        if (m_row >= 0) m_tree->takeTopLevelItem(m_row);
    }
    ~RootOutOfView() { PutBack(); }
    RootOutOfView(const RootOutOfView&) = delete;
    RootOutOfView& operator=(const RootOutOfView&) = delete;

    // The root back at its row, open whatever the fill found; once.
    void PutBack() {
        if (m_row < 0) return;
        m_tree->insertTopLevelItem(m_row, m_root);
        m_root->SetExpanded(true);
        m_row = -1;
    }

private:
    KeyedTree* m_tree;
    TreeNode* m_root;
    int m_row;
};

}  // namespace frmMainTrees
