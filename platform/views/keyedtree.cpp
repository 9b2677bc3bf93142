#include "keyedtree.h"

#include "platform/views/keyedkeys.h"

#include <QAbstractItemDelegate>
#include <QElapsedTimer>
#include <QItemSelectionModel>
#include <QSet>
#include <QTimer>

#include <QDrag>
#include <QPainter>

namespace {
// Node texts sort as the old control sorted them: letter case ignored.
int compareTexts(const QString& a, const QString& b) { return QString::compare(a, b, Qt::CaseInsensitive); }

VbError invalidArgument() { return VbError(5, QStringLiteral("Invalid procedure call or argument")); }

// A held-back node's slot in the order of adding holds its number, told from a node's address
// by the low bit (nodes are aligned).
TreeNode* heldSlot(qsizetype id) { return reinterpret_cast<TreeNode*>((quintptr(id) << 1) | 1); }
bool isHeldSlot(const TreeNode* slot) { return (reinterpret_cast<quintptr>(slot) & 1) != 0; }
qsizetype heldId(const TreeNode* slot) { return qsizetype(reinterpret_cast<quintptr>(slot) >> 1); }
}  // namespace

// Children held back until first needed (TreeNodeCollection::Defer).
// A hundred thousand of them cost little memory: what each shows is asked of its maker only
// when needed.
struct KeyedTree::Deferred {
    struct Held {
        TreeNode* parent;  // null once made or left out
        int source;  // what the maker is given
        int maker;
        int slot;  // place in the order of adding
    };
    std::vector<Held> nodes;  // by number
    std::vector<TreeNodeCollection::HeldNodeMaker> makers;
    // Numbers of each parent's held-back children, in order: made when first needed (a parent
    // that holds children back shows ShowIndicator until then).
    QHash<const TreeNode*, std::vector<int>> byParent;
    bool indexed = false;
    QHash<QString, int> keys;  // key -> number, once decided; an entry of one made or gone is stale
    size_t resolved = 0;  // the numbers below this have been decided
    qsizetype left = 0;  // nodes still held back
    // One of them brings children of its own, which have no place until it is made: the whole
    // collection's count and positions make every one first.
    bool bringsChildren = false;

    TreeNodeCollection::HeldNode made(size_t id) const {
        const Held& h = nodes[id];
        return makers[size_t(h.maker)](h.parent, h.source);
    }
    // The number of the held-back node with the key, -1 when none.
    int holding(const QString& key) const {
        const int id = keys.value(key, -1);
        return id >= 0 && nodes[size_t(id)].parent ? id : -1;
    }
    QHash<const TreeNode*, std::vector<int>>& parents() {
        if (!indexed) {
            byParent.clear();
            for (size_t id = 0; id < nodes.size(); ++id)
                if (nodes[id].parent) byParent[nodes[id].parent].push_back(int(id));
            indexed = true;
        }
        return byParent;
    }
};

namespace {
// Only a parent that shows it has children may hold some back.
bool mayHold(const TreeNode* parent) {
    return parent && parent->childIndicatorPolicy() == QTreeWidgetItem::ShowIndicator;
}
}  // namespace

// ---------------------------------------------------------------- TreeNode

const QString& TreeNodeKeyOf::operator()(const TreeNode* node) const { return node->m_key; }

TreeNode::TreeNode(KeyedTree* owner, const QString& key, const QString& text)
    : QTreeWidgetItem(Type), m_owner(owner), m_text(text), m_key(key) {}

void TreeNode::SetChecked(bool checked) {
    if (m_owner) ++m_owner->m_settingChecks;
    m_lastChecked = checked;
    setCheckState(0, checked ? Qt::Checked : Qt::Unchecked);
    if (m_owner) --m_owner->m_settingChecks;
}

void KeyedTree::SetCheckboxes(bool on) {
    m_checkboxes = on;
    ++m_settingChecks;
    for (int i = 1; i <= m_nodes.Count(); ++i) {
        TreeNode* n = m_nodes.Item(i);
        if (on) {
            n->setFlags(n->flags() | Qt::ItemIsUserCheckable);
            n->setCheckState(0, n->m_lastChecked ? Qt::Checked : Qt::Unchecked);
        } else {
            n->setFlags(n->flags() & ~Qt::ItemIsUserCheckable);
            n->setData(0, Qt::CheckStateRole, QVariant());
        }
    }
    --m_settingChecks;
}

TreeNode::~TreeNode() {
    // A node of a cleared tree is no longer in its key index or order.
    if (m_owner && m_generation == m_owner->m_generation) m_owner->forget(this);
}

void TreeNode::SetKey(const QString& key) {
    if (m_owner) m_owner->rekey(this, key);
    else m_key = key;
}

bool TreeNode::Bold() const { return font(0).bold(); }

void TreeNode::SetBold(bool bold) {
    // A node without a font of its own is not bold: nothing to store.
    if (!bold && !QTreeWidgetItem::data(0, Qt::FontRole).isValid()) return;
    QFont f = font(0);
    f.setBold(bold);
    setFont(0, f);
}

QColor TreeNode::ForeColor() const {
    if (m_foreground.style() != Qt::NoBrush) return m_foreground.color();
    return m_owner ? m_owner->palette().color(QPalette::Text) : QColor(Qt::black);
}

void TreeNode::SetForeColor(const QColor& color) {
    // Fills colour thousands of nodes alike: runs of one colour share one brush.
    static QBrush last(Qt::black);
    if (last.color() != color) last = QBrush(color);
    setForeground(0, last);
}

QColor TreeNode::BackColor() const {
    const QVariant v = QTreeWidgetItem::data(0, Qt::BackgroundRole);
    if (v.isValid()) return v.value<QBrush>().color();
    return m_owner ? m_owner->palette().color(QPalette::Base) : QColor(Qt::white);
}

void TreeNode::SetBackColor(const QColor& color) { setBackground(0, QBrush(color)); }

void TreeNode::SetSelected(bool selected) { setSelected(selected); }

QString TreeNode::ImageKey() const {
    if (m_owner && m_owner->Images()) return m_owner->Images()->KeyOfRef(m_image);
    return m_image.typeId() == QMetaType::QString ? m_image.toString() : QString();
}

void TreeNode::SetImage(const QVariant& image) {
    if (m_owner) m_owner->checkImage(image);
    m_image = image;
    emitDataChanged();
}

QVariant TreeNode::SelectedImage() const { return QTreeWidgetItem::data(0, SelectedImageRole); }

void TreeNode::SetSelectedImage(const QVariant& image) {
    if (m_owner) m_owner->checkImage(image);
    if (ImageList::IsEmptyRef(image) && ImageList::IsEmptyRef(SelectedImage())) return;
    QTreeWidgetItem::setData(0, SelectedImageRole, image);
}

void TreeNode::setNewPictures(const QVariant& image, const QVariant& selectedImage) {
    // Checked by the add; a new node has no picture for selection to replace.
    m_image = image;
    if (!ImageList::IsEmptyRef(selectedImage)) QTreeWidgetItem::setData(0, SelectedImageRole, selectedImage);
}

void TreeNode::SetSorted(bool sorted) {
    if (sorted && m_owner) m_owner->makeDeferred(this);
    m_sorted = sorted;
    if (sorted && childCount() > 1) sortChildren(0, Qt::AscendingOrder);
}

void TreeNode::SetExpanded(bool expanded) {
    // Its children are there before the view opens it.
    if (expanded && m_owner) m_owner->makeDeferred(this);
    setExpanded(expanded);
}

int TreeNode::Children() const {
    if (m_owner) m_owner->makeDeferred(this);
    return childCount();
}

TreeNode* TreeNode::Child() const {
    if (m_owner) m_owner->makeDeferred(this);
    return childCount() ? KeyedTree::NodeOf(child(0)) : nullptr;
}
TreeNode* TreeNode::Parent() const { return KeyedTree::NodeOf(parent()); }

TreeNode* TreeNode::Root() const {
    const TreeNode* n = this;
    while (TreeNode* p = n->Parent()) n = p;
    return const_cast<TreeNode*>(n);
}

namespace {
QTreeWidgetItem* siblingsOf(const QTreeWidgetItem* item) {
    if (QTreeWidgetItem* p = item->parent()) {
        // A parent given held-back children beside those it had shows them all.
        if (TreeNode* node = KeyedTree::NodeOf(p); node && node->Tree()) node->Children();
        return p;
    }
    return item->treeWidget() ? item->treeWidget()->invisibleRootItem() : nullptr;
}
}  // namespace

TreeNode* TreeNode::Next() const {
    QTreeWidgetItem* p = siblingsOf(this);
    if (!p || !m_owner) return nullptr;
    const int row = m_owner->rowOf(this);
    return row + 1 < p->childCount() ? KeyedTree::NodeOf(p->child(row + 1)) : nullptr;
}

TreeNode* TreeNode::Previous() const {
    QTreeWidgetItem* p = siblingsOf(this);
    if (!p || !m_owner) return nullptr;
    const int row = m_owner->rowOf(this);
    return row > 0 ? KeyedTree::NodeOf(p->child(row - 1)) : nullptr;
}

TreeNode* TreeNode::FirstSibling() const {
    QTreeWidgetItem* p = siblingsOf(this);
    return p ? KeyedTree::NodeOf(p->child(0)) : const_cast<TreeNode*>(this);
}

TreeNode* TreeNode::LastSibling() const {
    QTreeWidgetItem* p = siblingsOf(this);
    return p ? KeyedTree::NodeOf(p->child(p->childCount() - 1)) : const_cast<TreeNode*>(this);
}

int TreeNode::Index() const { return m_owner ? m_owner->indexOf(this) : 0; }

QString TreeNode::FullPath() const {
    QStringList parts;
    for (const TreeNode* n = this; n; n = n->Parent()) parts.prepend(n->Text());
    return parts.join(QLatin1Char('\\'));
}

void TreeNode::EnsureVisible() {
    for (QTreeWidgetItem* p = parent(); p; p = p->parent()) p->setExpanded(true);
    if (QTreeWidget* t = treeWidget()) t->scrollToItem(this);
}

QVariant TreeNode::data(int column, int role) const {
    if (column == 0) {
        if (role == Qt::DecorationRole) {
            const QVariant selectedImage = isSelected() ? SelectedImage() : QVariant();
            const QVariant& ref = ImageList::IsEmptyRef(selectedImage) ? m_image : selectedImage;
            if (ImageList::IsEmptyRef(ref) || !m_owner || !m_owner->Images()) return QVariant();
            const QIcon icon = m_owner->Images()->TryIcon(ref);
            return icon.isNull() ? QVariant() : QVariant(icon);
        }
        if (role == KeyRole) return m_key;
        if (role == Qt::DisplayRole || role == Qt::EditRole) return m_text.isNull() ? QVariant() : QVariant(m_text);
        if (role == Qt::ForegroundRole) return m_foreground.style() != Qt::NoBrush ? QVariant(m_foreground) : QVariant();
    }
    return QTreeWidgetItem::data(column, role);
}

void TreeNode::setData(int column, int role, const QVariant& value) {
    if (column != 0 || (role != Qt::DisplayRole && role != Qt::EditRole && role != Qt::ForegroundRole)) {
        QTreeWidgetItem::setData(column, role, value);
        return;
    }
    if (role == Qt::ForegroundRole) {
        const QBrush brush = value.metaType() == QMetaType::fromType<QColor>() ? QBrush(value.value<QColor>())
                                                                              : value.value<QBrush>();
        if (brush == m_foreground) return;
        m_foreground = brush;
    } else {
        const QString text = value.toString();
        if (text == m_text && text.isNull() == m_text.isNull()) return;
        m_text = text;
    }
    emitDataChanged();
}

bool TreeNode::operator<(const QTreeWidgetItem& other) const {
    const TreeNode* node = KeyedTree::NodeOf(const_cast<QTreeWidgetItem*>(&other));
    return compareTexts(m_text, node ? node->m_text : other.text(0)) < 0;
}

// ---------------------------------------------------------------- TreeNodeCollection

int TreeNodeCollection::Count() const {
    // A held-back node whose key was used before is not counted.
    m_tree->settleDeferred();
    return m_tree->count();
}
TreeNode* TreeNodeCollection::Item(int index) const { return m_tree->nodeAt(index); }

TreeNode* TreeNodeCollection::Item(const QString& key) const {
    TreeNode* n = TryItem(key);
    if (!n) throw ViewError::elementNotFound();
    return n;
}

TreeNode* TreeNodeCollection::TryItem(const QString& key) const {
    if (key.isEmpty()) return nullptr;
    TreeNode* node = m_tree->m_keys.value(key);
    if (node || !m_tree->m_deferred) return node;
    // A held-back node is made, with its brothers, when it is looked for.
    m_tree->resolveDeferred();
    if (!m_tree->m_deferred) return nullptr;
    const KeyedTree::Deferred& held = *m_tree->m_deferred;
    const int id = held.holding(key);
    if (id >= 0) {
        m_tree->makeDeferredOf(held.nodes[size_t(id)].parent);
    } else {
        // It may be a child that a held-back node brings.
        if (!held.bringsChildren) return nullptr;
        m_tree->settleDeferred();
    }
    return m_tree->m_keys.value(key);
}

TreeNode* TreeNodeCollection::Add(TreeNode* relative, int relationship, const QString& key, const QString& text,
                                  const QVariant& image, const QVariant& selectedImage) {
    return m_tree->addNode(relative, relationship, key, text, image, selectedImage);
}

TreeNode* TreeNodeCollection::Add(const QString& relativeKey, int relationship, const QString& key,
                                  const QString& text, const QVariant& image, const QVariant& selectedImage) {
    TreeNode* relative = relativeKey.isEmpty() ? nullptr : Item(relativeKey);
    return m_tree->addNode(relative, relationship, key, text, image, selectedImage);
}

void TreeNodeCollection::Remove(int index) { delete Item(index); }
void TreeNodeCollection::Remove(const QString& key) { delete Item(key); }

void TreeNodeCollection::Remove(TreeNode* node) {
    if (!node || node->m_owner != m_tree) throw ViewError::elementNotFound();
    delete node;
}

void TreeNodeCollection::Clear() { m_tree->clearAll(); }

QList<TreeNode*> TreeNodeCollection::AddChildren(TreeNode* parent, const QList<NewNode>& nodes) {
    if (!parent || parent->m_owner != m_tree) throw ViewError::elementNotFound();
    // They go after the children held back for the parent.
    m_tree->makeDeferred(parent);
    QList<TreeNode*> added;
    added.reserve(nodes.size());
    if (parent->m_sorted) {
        for (const NewNode& n : nodes) added << m_tree->addNode(parent, tvwChild, n.key, n.text, n.image, n.selectedImage);
        return added;
    }
    QSet<QString> keys;
    for (const NewNode& n : nodes) {
        if (!n.key.isEmpty() && (m_tree->m_keys.contains(n.key) || keys.contains(n.key) || m_tree->deferredKey(n.key)))
            throw ViewError::keyNotUnique();
        keys.insert(n.key);
        m_tree->checkImage(n.image);
        m_tree->checkImage(n.selectedImage);
    }
    QList<QTreeWidgetItem*> items;
    items.reserve(nodes.size());
    for (const NewNode& n : nodes) {
        auto* node = new TreeNode(m_tree, n.key, n.text);
        node->setNewPictures(n.image, n.selectedImage);
        items << node;
        added << node;
    }
    parent->addChildren(items);
    for (TreeNode* node : added) {
        if (!node->m_key.isEmpty()) m_tree->m_keys.insert(node->m_key, node);
        node->m_generation = m_tree->m_generation;
        node->m_orderPos = static_cast<int>(m_tree->m_order.size());
        m_tree->m_order.push_back(node);
    }
    return added;
}

void TreeNodeCollection::Defer(std::vector<HeldChild>&& children, HeldNodeMaker maker) {
    m_tree->defer(std::move(children), std::move(maker));
}

void TreeNodeCollection::Prefetch(const QString& key) const { m_tree->m_keys.prefetch(key); }

void TreeNodeCollection::Reserve(int count) {
    if (count <= 0) return;
    m_tree->m_keys.reserve(static_cast<size_t>(count));
    m_tree->m_order.reserve(static_cast<size_t>(count));
}

// ---------------------------------------------------------------- KeyedTree

namespace {
// A drag that goes off the tree without a drop here leaves no row highlighted behind it.
class DragLeaveClears : public QObject {
public:
    explicit DragLeaveClears(KeyedTree* tree) : QObject(tree), m_tree(tree) {}
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::DragLeave) m_tree->SetDropHighlight(nullptr);
        return false;
    }

private:
    KeyedTree* m_tree;
};
}  // namespace

KeyedTree::KeyedTree(QWidget* parent) : RelayView<QTreeWidget>(parent) {
    setSink(this);
    keyedviews_detail::InstallKeys(this);
    viewport()->installEventFilter(new DragLeaveClears(this));
    setColumnCount(1);
    setHeaderHidden(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setUniformRowHeights(true);
    setSortingEnabled(false);
    connect(this, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item, int) {
        if (TreeNode* n = NodeOf(item)) Q_EMIT NodeClick(n);
    });
    connect(this, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item, int column) {
        TreeNode* n = NodeOf(item);
        if (!n || column != 0 || !m_checkboxes || m_settingChecks > 0) return;
        const bool checked = n->checkState(0) == Qt::Checked;
        if (n->m_lastChecked == checked) return;  // another change of the item (text, colour)
        n->m_lastChecked = checked;
        Q_EMIT NodeCheck(n);
    });
    connect(this, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem* item) {
        TreeNode* n = NodeOf(item);
        if (!n) return;
        // Opened by the user: the children it held back are made now.
        makeDeferred(n);
        Q_EMIT Expand(n);
    });
    connect(this, &QTreeWidget::itemCollapsed, this, [this](QTreeWidgetItem* item) {
        if (TreeNode* n = NodeOf(item)) Q_EMIT Collapse(n);
    });
}

void KeyedTree::StartLabelEdit(TreeNode* node) {
    if (!node || node->m_owner != this || m_labelEdit.item() == node) return;
    if (!m_labelEdit.start(this, node, indexFromItem(node))) Q_EMIT AfterLabelEdit(node, node->Text());
}

void KeyedTree::viewEditorClosed(QWidget* editor) {
    QTreeWidgetItem* item = nullptr;
    QString oldText;
    if (m_labelEdit.closed(editor, &item, &oldText)) Q_EMIT AfterLabelEdit(NodeOf(item), oldText);
}

KeyedTree::~KeyedTree() {
    // The events the view's base classes still get while they go report to no one.
    setSink(nullptr);
    // The nodes go while the key table still exists; the base class then has none left.
    clearNow();
}

TreeNode* KeyedTree::NodeOf(QTreeWidgetItem* item) {
    return (item && item->type() == TreeNode::Type) ? static_cast<TreeNode*>(item) : nullptr;
}

int KeyedTree::rowOf(const TreeNode* node) const {
    // The model remembers each item's last row, so walking siblings stays linear overall.
    return indexFromItem(const_cast<TreeNode*>(node)).row();
}

void KeyedTree::checkImage(const QVariant& image) const {
    if (ImageList::IsEmptyRef(image)) return;
    if (!m_images) throw ViewError::imageListNotInitialized();
    if (!m_images->Resolves(image)) throw ViewError::elementNotFound();
}

void KeyedTree::insertSorted(QTreeWidgetItem* parent, TreeNode* node) {
    // After the last sibling that sorts at or before it, so equal texts keep their order of adding.
    int lo = 0, hi = parent->childCount();
    while (lo < hi) {
        const int mid = (lo + hi) / 2;
        const QTreeWidgetItem* sibling = parent->child(mid);
        if (*node < *sibling) hi = mid;
        else lo = mid + 1;
    }
    parent->insertChild(lo, node);
}

TreeNode* KeyedTree::addNode(TreeNode* relative, int relationship, const QString& key, const QString& text,
                             const QVariant& image, const QVariant& selectedImage) {
    if (relative && relative->m_owner != this) throw ViewError::elementNotFound();
    if (relationship < tvwFirst || relationship > tvwChild) throw invalidArgument();
    if (m_deferred && relative) {
        // A node goes among the children of its parent as they would stand had none been held back.
        makeDeferredOf(relationship == tvwChild ? relative : relative->Parent());
        if (!key.isEmpty() && deferredKey(key)) throw ViewError::keyNotUnique();
    } else if (m_deferred && !key.isEmpty() && deferredKey(key)) {
        throw ViewError::keyNotUnique();
    }
    // The key's place is found once, and taken below when the node is made.
    KeyIndex<TreeNode, TreeNodeKeyOf>::Place keyPlace;
    if (!key.isEmpty()) {
        keyPlace = m_keys.locate(key);
        if (keyPlace.item) throw ViewError::keyNotUnique();
    }
    checkImage(image);
    checkImage(selectedImage);

    auto* node = new TreeNode(this, key, text);
    node->m_generation = m_generation;
    if (!key.isEmpty()) m_keys.fill(keyPlace, node);
    if (m_checkboxes) {
        node->setFlags(node->flags() | Qt::ItemIsUserCheckable);
        node->setCheckState(0, Qt::Unchecked);
    }
    node->setNewPictures(image, selectedImage);

    if (!relative) {
        if (m_sorted) insertSorted(invisibleRootItem(), node);
        else addTopLevelItem(node);
    } else if (relationship == tvwChild) {
        if (relative->m_sorted) insertSorted(relative, node);
        else relative->addChild(node);
    } else {
        QTreeWidgetItem* parent = relative->parent() ? relative->parent() : invisibleRootItem();
        const int row = rowOf(relative);
        switch (relationship) {
        case tvwFirst: parent->insertChild(0, node); break;
        case tvwLast: parent->addChild(node); break;
        case tvwNext: parent->insertChild(row + 1, node); break;
        case tvwPrevious: parent->insertChild(row, node); break;
        }
    }

    node->m_orderPos = static_cast<int>(m_order.size());
    m_order.push_back(node);
    return node;
}

void KeyedTree::forget(TreeNode* node) {
    if (m_deferred && (!node->m_key.isEmpty() || mayHold(node))) {
        // Which held-back nodes a key leaves out is decided while the node still holds its key,
        // and its held-back children theirs, as they were when they were held back; those of a
        // node that goes, go with it.
        resolveDeferred();
        dropDeferredOf(node);
    }
    m_labelEdit.forget(node);
    if (!node->m_key.isEmpty()) {
        m_keys.removeItem(node->m_key, node);
    }
    const int pos = node->m_orderPos;
    if (pos >= 0 && pos < static_cast<int>(m_order.size()) && m_order[pos] == node) {
        m_order[pos] = nullptr;
        ++m_holes;
    }
    node->m_orderPos = -1;
    if (m_dropHighlight == node) m_dropHighlight = nullptr;
}

void KeyedTree::rekey(TreeNode* node, const QString& key) {
    if (key == node->m_key) return;
    if (!key.isEmpty() && (m_keys.contains(key) || deferredKey(key))) throw ViewError::keyNotUnique();
    if (!node->m_key.isEmpty()) m_keys.remove(node->m_key);
    node->m_key = key;
    if (!key.isEmpty()) m_keys.insert(key, node);
}

void KeyedTree::compact() const {
    if (m_holes == 0) return;
    std::vector<TreeNode*> kept;
    kept.reserve(m_order.size() - m_holes);
    for (TreeNode* n : m_order) {
        if (!n) continue;
        if (isHeldSlot(n)) m_deferred->nodes[size_t(heldId(n))].slot = static_cast<int>(kept.size());
        else n->m_orderPos = static_cast<int>(kept.size());
        kept.push_back(n);
    }
    m_order.swap(kept);
    m_holes = 0;
}

int KeyedTree::indexOf(const TreeNode* node) const {
    // Held-back nodes left out by their key take no place before it.
    const_cast<KeyedTree*>(this)->settleDeferred();
    compact();
    return node->m_orderPos + 1;
}

TreeNode* KeyedTree::nodeAt(int index) const {
    const_cast<KeyedTree*>(this)->settleDeferred();
    compact();
    if (index < 1 || index > static_cast<int>(m_order.size())) throw ViewError::indexOutOfBounds();
    TreeNode* slot = m_order[index - 1];
    if (isHeldSlot(slot)) {
        // Made in its place, with its brothers.
        const_cast<KeyedTree*>(this)->makeDeferredOf(m_deferred->nodes[size_t(heldId(slot))].parent);
        slot = m_order[index - 1];
    }
    return slot;
}

void KeyedTree::defer(std::vector<TreeNodeCollection::HeldChild>&& children, TreeNodeCollection::HeldNodeMaker maker) {
    // Checked before anything is held back.
    for (const TreeNodeCollection::HeldChild& c : children)
        if (!c.parent || c.parent->m_owner != this) throw ViewError::elementNotFound();
    if (children.empty()) return;
    if (!m_deferred) m_deferred = std::make_unique<Deferred>();
    Deferred& held = *m_deferred;
    const int makerId = int(held.makers.size());
    held.makers.push_back(std::move(maker));
    held.nodes.reserve(held.nodes.size() + children.size());
    m_order.reserve(m_order.size() + children.size());
    for (const TreeNodeCollection::HeldChild& c : children) {
        const size_t id = held.nodes.size();
        // The parent shows it has children before they are made.
        if (!mayHold(c.parent)) c.parent->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
        held.nodes.push_back({c.parent, c.source, makerId, static_cast<int>(m_order.size())});
        m_order.push_back(heldSlot(qsizetype(id)));
    }
    held.indexed = false;
    held.left += qsizetype(children.size());
    children.clear();
}

void KeyedTree::resolveDeferred() {
    if (!m_deferred) return;
    Deferred& held = *m_deferred;
    if (held.resolved == held.nodes.size()) return;
    held.keys.reserve(qsizetype(held.nodes.size()));
    bool leftOut = false;
    for (size_t id = held.resolved; id < held.nodes.size(); ++id) {
        Deferred::Held& h = held.nodes[id];
        if (!h.parent) continue;
        const TreeNodeCollection::HeldNode n = held.made(id);
        if (!n.children.empty()) held.bringsChildren = true;
        const QString& key = n.key;
        if (key.isEmpty()) continue;
        if (!m_keys.contains(key) && held.holding(key) < 0) {
            held.keys.insert(key, int(id));
            continue;
        }
        // Add would have refused it: it takes no place and is never made.
        std::vector<int>& brothers = held.parents()[h.parent];
        brothers.erase(std::find(brothers.begin(), brothers.end(), int(id)));
        if (brothers.empty()) {
            h.parent->setChildIndicatorPolicy(QTreeWidgetItem::DontShowIndicatorWhenChildless);
            held.byParent.remove(h.parent);
        }
        m_order[size_t(h.slot)] = nullptr;
        ++m_holes;
        h.parent = nullptr;
        --held.left;
        leftOut = true;
    }
    held.resolved = held.nodes.size();
    if (leftOut && held.left == 0) m_deferred.reset();
}

void KeyedTree::settleDeferred() {
    if (!m_deferred) return;
    resolveDeferred();
    // Held-back nodes that bring children of their own are made, with the others, so that
    // every node has its place.
    if (!m_deferred || !m_deferred->bringsChildren) return;
    const QList<const TreeNode*> parents = m_deferred->parents().keys();
    for (const TreeNode* parent : parents) makeDeferredOf(parent);
}

bool KeyedTree::deferredKey(const QString& key) {
    if (!m_deferred || key.isEmpty()) return false;
    // The children held-back nodes bring are made, so that the node index knows their keys.
    settleDeferred();
    return m_deferred && m_deferred->holding(key) >= 0;
}

void KeyedTree::makeDeferredOf(const TreeNode* parent) {
    if (!m_deferred || !mayHold(parent)) return;
    if (!m_deferred->parents().contains(parent)) return;
    // Which of them a used key leaves out is decided first, in the order of adding.
    resolveDeferred();
    if (!m_deferred) return;
    Deferred& held = *m_deferred;
    auto it = held.parents().find(parent);
    if (it == held.byParent.end()) return;
    const std::vector<int> ids = std::move(*it);
    held.byParent.erase(it);
    auto* into = const_cast<TreeNode*>(parent);
    into->setChildIndicatorPolicy(QTreeWidgetItem::DontShowIndicatorWhenChildless);
    QList<QTreeWidgetItem*> items;
    items.reserve(qsizetype(ids.size()));
    // Their own children, made with them, take their places after them.
    std::vector<std::pair<TreeNode*, TreeNodeCollection::HeldNode>> withChildren;
    for (const int id : ids) {
        TreeNodeCollection::HeldNode n = held.made(size_t(id));
        Deferred::Held& h = held.nodes[size_t(id)];
        TreeNode* node = newHeldNode(n);
        m_order[size_t(h.slot)] = node;
        node->m_orderPos = h.slot;
        h.parent = nullptr;
        if (into->m_sorted) insertSorted(into, node);
        else items << node;
        if (!n.children.empty()) withChildren.emplace_back(node, std::move(n));
    }
    held.left -= qsizetype(ids.size());
    if (!items.isEmpty()) into->addChildren(items);
    for (size_t i = 0; i < withChildren.size(); ++i) {
        TreeNode* parentNode = withChildren[i].first;
        std::vector<TreeNodeCollection::HeldNode> kids = std::move(withChildren[i].second.children);
        for (TreeNodeCollection::HeldNode& c : kids) {
            if (!c.key.isEmpty() && (m_keys.contains(c.key) || (m_deferred && m_deferred->holding(c.key) >= 0)))
                continue;  // Add would refuse it
            TreeNode* node = newHeldNode(c);
            node->m_orderPos = static_cast<int>(m_order.size());
            m_order.push_back(node);
            if (parentNode->m_sorted) insertSorted(parentNode, node);
            else parentNode->addChild(node);
            if (!c.children.empty()) withChildren.emplace_back(node, std::move(c));
        }
    }
    if (m_deferred && m_deferred->left == 0) m_deferred.reset();
}

TreeNode* KeyedTree::newHeldNode(const TreeNodeCollection::HeldNode& n) {
    auto* node = new TreeNode(this, n.key, n.text);
    node->m_generation = m_generation;
    node->m_tag = n.tag;
    node->m_image = n.image;
    node->m_foreground = n.foreground;
    if (m_checkboxes) {
        node->setFlags(node->flags() | Qt::ItemIsUserCheckable);
        node->setCheckState(0, Qt::Unchecked);
    }
    if (!n.key.isEmpty()) m_keys.insert(n.key, node);
    return node;
}

void KeyedTree::dropDeferredOf(const TreeNode* parent) {
    if (!m_deferred || !mayHold(parent)) return;
    Deferred& held = *m_deferred;
    auto it = held.parents().find(parent);
    if (it == held.byParent.end()) return;
    for (const int id : *it) {
        Deferred::Held& h = held.nodes[size_t(id)];
        m_order[size_t(h.slot)] = nullptr;
        ++m_holes;
        h.parent = nullptr;
        --held.left;
    }
    held.byParent.erase(it);
    if (held.left == 0) m_deferred.reset();
}

namespace {
// From this many nodes a clear leaves the freeing for later.
constexpr int LargeTreeNodes = 4096;
// Longest run of freeing between two looks at the program's input.
constexpr qint64 ReleaseSliceNs = 4'000'000;
}  // namespace

void KeyedTree::clearAll() {
    m_labelEdit.forgetAll();
    if (count() < LargeTreeNodes) {
        clearNow();
        return;
    }
    // Freeing hundreds of thousands of nodes reads memory scattered over the whole heap, which
    // took longer than filling the tree again: the nodes leave the view and the key index now,
    // and are freed while the program waits for input. Nodes made from here on belong to a new
    // generation; the old ones no longer report to the tree when they go.
    ++m_generation;
    {
        // As a clear of the view does: the selection goes without a signal for each row.
        const QSignalBlocker quiet(selectionModel());
        selectionModel()->clear();
        const QList<QTreeWidgetItem*> tops = invisibleRootItem()->takeChildren();
        m_released.insert(m_released.end(), tops.cbegin(), tops.cend());
    }
    forgetAllNodes();
    if (!m_releaseTimer) {
        m_releaseTimer = new QTimer(this);
        m_releaseTimer->setInterval(0);
        connect(m_releaseTimer, &QTimer::timeout, this, &KeyedTree::releaseSome);
    }
    m_releaseTimer->start();
}

void KeyedTree::clearNow() {
    m_labelEdit.forgetAll();
    ++m_generation;  // the nodes going now need not leave the index one by one
    clear();
    releaseAll();
    forgetAllNodes();
}

void KeyedTree::forgetAllNodes() {
    m_deferred.reset();
    m_keys.clear();
    m_order.clear();
    m_holes = 0;
    m_dropHighlight = nullptr;
    m_labelEdit.forgetAll();
}

void KeyedTree::releaseSome() {
    // Leaves are taken off the end of their parent's children one at a time (no search for
    // their row, no walk below them), so each slice stays short whatever the tree's shape.
    QElapsedTimer slice;
    slice.start();
    int freed = 0;
    while (!m_released.empty()) {
        QTreeWidgetItem* top = m_released.back();
        QTreeWidgetItem* leaf = top;
        while (leaf->childCount() > 0) leaf = leaf->child(leaf->childCount() - 1);
        if (leaf == top) m_released.pop_back();
        else leaf->parent()->takeChild(leaf->parent()->childCount() - 1);
        delete leaf;
        if (++freed % 256 == 0 && slice.nsecsElapsed() >= ReleaseSliceNs) break;
    }
    if (m_released.empty() && m_releaseTimer) m_releaseTimer->stop();
}

void KeyedTree::releaseAll() {
    // Out of the view, each node deletes its children with it.
    for (QTreeWidgetItem* top : m_released) delete top;
    m_released.clear();
    if (m_releaseTimer) m_releaseTimer->stop();
}

TreeNode* KeyedTree::SelectedItem() const {
    QTreeWidgetItem* cur = currentItem();
    if (cur && cur->isSelected()) return NodeOf(cur);
    const QList<QTreeWidgetItem*> sel = selectedItems();
    return sel.isEmpty() ? nullptr : NodeOf(sel.first());
}

void KeyedTree::SetSelectedItem(TreeNode* node) {
    if (!node) {
        clearSelection();
        return;
    }
    if (node->m_owner != this) throw ViewError::elementNotFound();
    setCurrentItem(node);
    node->setSelected(true);
}

void KeyedTree::SetDropHighlight(TreeNode* node) {
    if (node == m_dropHighlight) return;
    m_dropHighlight = node;
    viewport()->update();
}

TreeNode* KeyedTree::HitTest(const QPoint& viewportPos) const { return NodeOf(itemAt(viewportPos)); }

void KeyedTree::SetSorted(bool sorted) {
    m_sorted = sorted;
    if (sorted && topLevelItemCount() > 1) invisibleRootItem()->sortChildren(0, Qt::AscendingOrder);
}

void KeyedTree::SetImageList(ImageList* images) {
    if (m_images) disconnect(m_images, nullptr, this, nullptr);
    m_images = images;
    if (images) connect(images, &ImageList::Changed, viewport(), qOverload<>(&QWidget::update));
    viewport()->update();
}

void KeyedTree::SetRedraw(bool on) {
    setUpdatesEnabled(on);
    if (on) viewport()->update();
}

void KeyedTree::Refresh() { viewport()->update(); }

void KeyedTree::SetDragFilter(std::function<bool(const TreeNode*)> allow) {
    m_dragFilter = std::move(allow);
    setDragEnabled(static_cast<bool>(m_dragFilter));
}

Qt::DropAction KeyedTree::StartDrag(TreeNode* node) {
    if (!node || node->m_owner != this) return Qt::IgnoreAction;
    auto* drag = new QDrag(this);
    drag->setMimeData(KeyedDrag::Encode(KeyedDrag::PayloadFrom(this, node->Key(), node->Text())));
    const QVariant icon = node->data(0, Qt::DecorationRole);
    if (icon.isValid()) drag->setPixmap(icon.value<QIcon>().pixmap(iconSize().isValid() ? iconSize() : QSize(16, 16)));
    return drag->exec(Qt::CopyAction | Qt::MoveAction, Qt::CopyAction);
}

void KeyedTree::drawRow(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    if (m_dropHighlight && itemFromIndex(index) == m_dropHighlight) {
        QStyleOptionViewItem opt(option);
        opt.state |= QStyle::State_Selected | QStyle::State_Active;
        QTreeWidget::drawRow(painter, opt, index);
        return;
    }
    QTreeWidget::drawRow(painter, option, index);
}

// ---- events

void KeyedTree::viewMousePressed(QMouseEvent* e) {
    Q_EMIT MouseDown(e->button(), e->modifiers(), e->position().toPoint());
}
void KeyedTree::viewMouseReleased(QMouseEvent* e) {
    Q_EMIT MouseUp(e->button(), e->modifiers(), e->position().toPoint());
}
void KeyedTree::viewMouseMoved(QMouseEvent* e) {
    Q_EMIT MouseMove(e->buttons(), e->modifiers(), e->position().toPoint());
}
void KeyedTree::viewDoubleClicked(QMouseEvent*) { Q_EMIT DblClick(); }

void KeyedTree::viewKey(QKeyEvent* e, bool pressed) {
    if (pressed) Q_EMIT KeyDown(e->key(), e->modifiers());
    else if (!e->isAutoRepeat()) Q_EMIT KeyUp(e->key(), e->modifiers());
}

void KeyedTree::viewFocus(bool in) {
    if (in) Q_EMIT GotFocus();
    else Q_EMIT LostFocus();
}

bool KeyedTree::viewAcceptsDrag(const QDropEvent* e) {
    return acceptDrops() && KeyedDrag::Decode(e->mimeData()).has_value();
}

void KeyedTree::viewDragMoved(QDropEvent* e) {
    if (auto p = KeyedDrag::Decode(e->mimeData())) Q_EMIT DragOver(*p, e->position().toPoint());
}

void KeyedTree::viewDropped(QDropEvent* e) {
    if (auto p = KeyedDrag::Decode(e->mimeData())) Q_EMIT DragDrop(*p, e->position().toPoint());
    // The highlight showed where the drag would land; once it has landed it shows nothing.
    SetDropHighlight(nullptr);
}

void KeyedTree::viewStartDrag() {
    TreeNode* node = SelectedItem();
    if (node && m_dragFilter && m_dragFilter(node)) StartDrag(node);
}
