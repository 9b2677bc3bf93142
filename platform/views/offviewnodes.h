#pragma once
// Top-level nodes of a keyed tree built out of the view: a fill of thousands of nodes adds them
// under holder() (keys, tags and children work as in the tree) and they go into the view, in
// the order added, in one step when Finish runs or the builder goes, instead of one insertion
// into the view (and its signals) a node.
class KeyedTree;
class TreeNode;

class OffViewNodes {
public:
    explicit OffViewNodes(KeyedTree* tree);
    ~OffViewNodes();
    OffViewNodes(const OffViewNodes&) = delete;
    OffViewNodes& operator=(const OffViewNodes&) = delete;

    // The parent to add the new top-level nodes under (relationship tvwChild).
    TreeNode* holder() const { return m_holder; }
    void Finish();

private:
    KeyedTree* m_tree;
    TreeNode* m_holder;
};
