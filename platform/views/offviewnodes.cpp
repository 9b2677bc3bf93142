/*
 * Takes an empty node out of the tree to collect children, then moves them in together.
 */
#include "offviewnodes.h"

#include "keyedtree.h"

OffViewNodes::OffViewNodes(KeyedTree* tree)
    : m_tree(tree), m_holder(tree->Nodes().Add(nullptr, tvwLast, QString(), QString())) {
    m_tree->takeTopLevelItem(m_tree->indexOfTopLevelItem(m_holder));
}

OffViewNodes::~OffViewNodes() { Finish(); }

void OffViewNodes::Finish() {
    // Null after the first run, so the destructor may follow an explicit Finish.
    if (!m_holder) return;
    m_tree->addTopLevelItems(m_holder->takeChildren());
    delete m_holder;  // the tree forgets it
    m_holder = nullptr;
}
