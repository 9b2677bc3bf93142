#pragma once
// The tree view of the suite's windows: nodes found by key, placed relative to other nodes,
// with a text tag, bold type, colours, pictures from an image list, per-parent sorting and
// 1-based positions in the order the nodes were added. One implementation for every window.
//
//   tvRecipes->SetImageList(imlRecipes);
//   TreeNode* root = tvRecipes->Nodes().Add(nullptr, tvwLast, "Root", "Recipies");
//   TreeNode* cat = tvRecipes->Nodes().Add("Root", tvwChild, "Pies", "Pies", "Category");
//   cat->SetTag("RecipeCategory");
//   cat->SetBold(true);
//
// A key must be unique in the tree ("Key is not unique in collection"); looking up a key or
// position that is not there raises "Element not found" / "Index out of bounds" (VbError),
// TryItem() answers nullptr instead.
#include "platform/views/imagelist.h"
#include "platform/views/keyeddrag.h"
#include "platform/views/keyindex.h"
#include "platform/views/keyedviews_p.h"

#include <QBrush>
#include <QColor>
#include <QHash>
#include <QPointer>
#include <QTreeWidget>
#include <functional>
#include <memory>
#include <vector>

class QTimer;

class KeyedTree;

// Where Add places a node relative to another.
enum TreeRelationship : int {
    tvwFirst = 0,     // first among the relative's siblings
    tvwLast = 1,      // last among the relative's siblings
    tvwNext = 2,      // right after the relative
    tvwPrevious = 3,  // right before the relative
    tvwChild = 4,     // a child of the relative (sorted in when the relative is sorted)
};

class TreeNode : public QTreeWidgetItem {
public:
    static constexpr int Type = QTreeWidgetItem::UserType + 101;
    static constexpr int KeyRole = Qt::UserRole + 1;  // the node's key, readable as item data

    ~TreeNode() override;

    KeyedTree* Tree() const { return m_owner; }

    QString Key() const { return m_key; }
    void SetKey(const QString& key);  // must stay unique
    QString Text() const { return m_text; }
    void SetText(const QString& text) { setText(0, text); }
    QString Tag() const { return m_tag; }
    void SetTag(const QString& tag) { m_tag = tag; }
    bool Bold() const;
    void SetBold(bool bold);
    QColor ForeColor() const;  // the tree's text colour unless set
    void SetForeColor(const QColor& color);
    QColor BackColor() const;  // the tree's background colour unless set
    void SetBackColor(const QColor& color);
    bool Expanded() const { return isExpanded(); }
    void SetExpanded(bool expanded);
    bool Selected() const { return isSelected(); }
    void SetSelected(bool selected);
    // The node's check box (while the tree shows check boxes); setting it from code sends no
    // NodeCheck signal.
    bool Checked() const { return checkState(0) == Qt::Checked; }
    void SetChecked(bool checked);

    // Pictures: a key or a 1-based position in the tree's image list; an empty value is none.
    QVariant Image() const { return m_image; }
    QString ImageKey() const;  // the key of Image() (position resolved through the list)
    void SetImage(const QVariant& image);
    QVariant SelectedImage() const;
    void SetSelectedImage(const QVariant& image);

    // Children are kept in text order (letter case ignored) once set: sorted now, and nodes
    // added later as children go to their place.
    bool Sorted() const { return m_sorted; }
    void SetSorted(bool sorted);

    // Children the tree holds back (TreeNodeCollection::Defer) are made before these answer.
    int Children() const;
    TreeNode* Child() const;  // first child
    TreeNode* Parent() const;
    TreeNode* Root() const;   // top-level ancestor (the node itself at the top)
    TreeNode* Next() const;
    TreeNode* Previous() const;
    TreeNode* FirstSibling() const;
    TreeNode* LastSibling() const;
    // 1-based position in the tree's node collection: the order of adding, closed up when
    // nodes are removed; sorting does not change it.
    int Index() const;
    QString FullPath() const;  // texts from the top down, joined by "\"

    // Expands the ancestors and scrolls the node into view.
    void EnsureVisible();

    QVariant data(int column, int role) const override;
    void setData(int column, int role, const QVariant& value) override;
    bool operator<(const QTreeWidgetItem& other) const override;

private:
    friend class KeyedTree;
    friend class TreeNodeCollection;
    friend struct TreeNodeKeyOf;
    TreeNode(KeyedTree* owner, const QString& key, const QString& text);
    void setNewPictures(const QVariant& image, const QVariant& selectedImage);

    // A recipe tree holds hundreds of thousands of nodes: what every node has is kept here, in
    // one allocation of at most 256 bytes (the text and its colour in the item's own lists of
    // values would cost each node two more, and a third to grow one); the picture for the
    // selected node, which few nodes have, is kept among the item's values.
    static constexpr int SelectedImageRole = Qt::UserRole + 2;
    KeyedTree* m_owner;
    QString m_text;
    QBrush m_foreground;  // Qt::NoBrush: the tree's own colour
    QString m_key;
    QString m_tag;
    QVariant m_image;
    bool m_sorted = false;
    bool m_lastChecked = false;  // the check state last reported
    int m_orderPos = -1;  // slot in the tree's order of adding
    quint32 m_generation = 0;  // the tree's generation when added: a cleared node's is older
};

struct TreeNodeKeyOf {
    const QString& operator()(const TreeNode* node) const;
};

class TreeNodeCollection {
public:
    int Count() const;
    TreeNode* Item(int index) const;          // 1-based
    TreeNode* Item(const QString& key) const;
    TreeNode* TryItem(const QString& key) const;  // nullptr when no node has the key
    bool Exists(const QString& key) const { return TryItem(key) != nullptr; }

    // Adds a node. Without a relative (nullptr or "") it goes to the top level, at the end or
    // in text order when the tree is sorted. A relative key that is not there, or a key that
    // is, raises the error and adds nothing. An empty key adds a node found by position only.
    TreeNode* Add(TreeNode* relative, int relationship, const QString& key, const QString& text,
                  const QVariant& image = QVariant(), const QVariant& selectedImage = QVariant());
    TreeNode* Add(const QString& relativeKey, int relationship, const QString& key, const QString& text,
                  const QVariant& image = QVariant(), const QVariant& selectedImage = QVariant());

    // Makes room for this many nodes in all, so that filling a large tree does not keep growing
    // its key index.
    void Reserve(int count);
    // A hint that a node with this key is about to be added (see KeyIndex::prefetch).
    void Prefetch(const QString& key) const;

    // Adds many children at the end of parent in one step (one insertion into the view, for
    // thousands of nodes). A key already used, or used twice in the list, raises the error
    // and adds nothing. A sorted parent takes them one by one, in text order.
    struct NewNode {
        QString key;
        QString text;
        QVariant image;
        QVariant selectedImage;
    };
    QList<TreeNode*> AddChildren(TreeNode* parent, const QList<NewNode>& nodes);

    // Children made only when first needed, so that a tree of a hundred thousand nodes is
    // ready at once: a parent's held-back children are made when it opens (by the user or
    // SetExpanded), when its children are read (Child, Children, a child's siblings), when one
    // of them is looked up by key or by position, or when a node is added beside them. Until
    // then the parent shows that it has children. Each takes its place in the order of adding
    // now: Count(), positions and Index() are as though it had been added here, and a key used
    // before (by a node or an earlier held-back one) leaves it out, as Add would refuse it.
    // What each one is (key, text, picture, tag, colour; Qt::NoBrush: the tree's own colour)
    // is asked of the maker, with the parent and the child's source number, only when needed:
    // its key when keys are first looked at, all of it when it is made. Its own children
    // (HeldNode::children, and theirs) are made with it, in their order, and take their places
    // in the order of adding then (Count and positions make every held-back node first when
    // some bring children); one whose key is used is left out. A parent that is not in this
    // tree raises the error and nothing is held back.
    struct HeldNode {
        QString key;
        QString text;
        QVariant image;
        QString tag;
        QBrush foreground;
        std::vector<HeldNode> children;
    };
    using HeldNodeMaker = std::function<HeldNode(const TreeNode* parent, int source)>;
    struct HeldChild {
        TreeNode* parent;
        int source;
    };
    void Defer(std::vector<HeldChild>&& children, HeldNodeMaker maker);

    // Removes a node with all its children.
    void Remove(int index);
    void Remove(const QString& key);
    void Remove(TreeNode* node);
    void Clear();

private:
    friend class KeyedTree;
    explicit TreeNodeCollection(KeyedTree* tree) : m_tree(tree) {}
    KeyedTree* m_tree;
};

class KeyedTree : public keyedviews_detail::RelayView<QTreeWidget>, private keyedviews_detail::EventSink {
    Q_OBJECT
public:
    explicit KeyedTree(QWidget* parent = nullptr);
    ~KeyedTree() override;

    TreeNodeCollection& Nodes() { return m_nodes; }
    const TreeNodeCollection& Nodes() const { return m_nodes; }

    // The selected node, nullptr when none.
    TreeNode* SelectedItem() const;
    void SetSelectedItem(TreeNode* node);
    // The node drawn as the target of a drag (nullptr: none).
    TreeNode* DropHighlight() const { return m_dropHighlight; }
    void SetDropHighlight(TreeNode* node);
    // The node at a point of the viewport, nullptr over empty space.
    TreeNode* HitTest(const QPoint& viewportPos) const;

    // A check box before every node; NodeCheck tells when the user ticks or unticks one.
    bool Checkboxes() const { return m_checkboxes; }
    void SetCheckboxes(bool on);

    // Top-level nodes kept in text order (see TreeNode::SetSorted).
    bool Sorted() const { return m_sorted; }
    void SetSorted(bool sorted);

    ImageList* Images() const { return m_images; }
    void SetImageList(ImageList* images);

    // Stops and restarts drawing around bulk changes; Refresh repaints.
    void SetRedraw(bool on);
    void Refresh();

    // A large tree's Clear empties the view and frees the old nodes while the program waits for
    // input; true until the last of them is freed.
    bool FreeingClearedNodes() const { return !m_released.empty(); }

    // Dragging: with a filter set, the tree starts a drag of the selected node by itself once the
    // mouse moves with the left button held, when the filter allows that node. StartDrag begins
    // one at once (a window's own mouse-move handling); it returns when the drop is over.
    void SetDragFilter(std::function<bool(const TreeNode*)> allow);
    Qt::DropAction StartDrag(TreeNode* node);

    // In-place editing of a node's text, started by the program (the user cannot start it).
    // When the editor closes, AfterLabelEdit gives the node, holding what was typed (Enter, or
    // the focus leaving) or its text unchanged (Escape), and its text from before; the handler
    // may set that text back to refuse what was typed. An editor that cannot open (another edit
    // under way, a disabled node) ends the edit at once, unchanged.
    void StartLabelEdit(TreeNode* node);
    TreeNode* LabelEditNode() const { return NodeOf(m_labelEdit.item()); }

    static TreeNode* NodeOf(QTreeWidgetItem* item);

Q_SIGNALS:
    void NodeClick(TreeNode* node);
    void NodeCheck(TreeNode* node);
    void Expand(TreeNode* node);
    void Collapse(TreeNode* node);
    void DblClick();
    void MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, const QPoint& pos);
    void MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, const QPoint& pos);
    void MouseMove(Qt::MouseButtons buttons, Qt::KeyboardModifiers shift, const QPoint& pos);
    void KeyDown(int key, Qt::KeyboardModifiers shift);
    void KeyUp(int key, Qt::KeyboardModifiers shift);
    void GotFocus();
    void LostFocus();
    // A drag of one of the suite's items over the tree, and its drop (viewport coordinates).
    // Only sent while the tree accepts drops (setAcceptDrops); anything else is refused.
    void DragOver(const DragPayload& payload, const QPoint& pos);
    void DragDrop(const DragPayload& payload, const QPoint& pos);
    void AfterLabelEdit(TreeNode* node, const QString& oldText);

protected:
    void drawRow(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    friend class TreeNode;
    friend class TreeNodeCollection;

    TreeNode* addNode(TreeNode* relative, int relationship, const QString& key, const QString& text,
                      const QVariant& image, const QVariant& selectedImage);
    void checkImage(const QVariant& image) const;
    void insertSorted(QTreeWidgetItem* parent, TreeNode* node);
    void forget(TreeNode* node);  // a node is being deleted
    void rekey(TreeNode* node, const QString& key);
    void compact() const;
    int indexOf(const TreeNode* node) const;
    int rowOf(const TreeNode* node) const;  // position among its siblings, from 0
    TreeNode* nodeAt(int index) const;
    int count() const { return static_cast<int>(m_order.size()) - m_holes; }
    void clearAll();
    void clearNow();  // every node freed before it returns
    void forgetAllNodes();  // key index, order and node pointers emptied
    void releaseSome();
    void releaseAll();

    // Held-back children (TreeNodeCollection::Defer).
    struct Deferred;
    void defer(std::vector<TreeNodeCollection::HeldChild>&& children, TreeNodeCollection::HeldNodeMaker maker);
    // Decides, in the order of adding, which held-back nodes a used key leaves out.
    void resolveDeferred();
    // Decides them, and makes them all when some bring children of their own (see Count).
    void settleDeferred();
    // Makes the held-back children of one parent.
    void makeDeferred(const TreeNode* parent) {
        if (m_deferred) makeDeferredOf(parent);
    }
    void makeDeferredOf(const TreeNode* parent);
    bool deferredKey(const QString& key);  // a held-back node has the key
    void dropDeferredOf(const TreeNode* parent);
    TreeNode* newHeldNode(const TreeNodeCollection::HeldNode& n);

    // EventSink
    void viewMousePressed(QMouseEvent* e) override;
    void viewMouseReleased(QMouseEvent* e) override;
    void viewMouseMoved(QMouseEvent* e) override;
    void viewDoubleClicked(QMouseEvent* e) override;
    void viewKey(QKeyEvent* e, bool pressed) override;
    void viewFocus(bool in) override;
    bool viewAcceptsDrag(const QDropEvent* e) override;
    void viewDragMoved(QDropEvent* e) override;
    void viewDropped(QDropEvent* e) override;
    void viewStartDrag() override;
    void viewEditorClosed(QWidget* editor) override;

    TreeNodeCollection m_nodes{this};
    KeyIndex<TreeNode, TreeNodeKeyOf> m_keys;
    mutable std::vector<TreeNode*> m_order;  // order of adding; removed nodes leave a hole
    std::unique_ptr<Deferred> m_deferred;  // null while nothing is held back
    mutable int m_holes = 0;
    // Nodes of a large tree that was cleared: out of the view and the key index, and freed a
    // slice at a time while the program waits for input (releaseSome).
    quint32 m_generation = 0;
    std::vector<QTreeWidgetItem*> m_released;
    QTimer* m_releaseTimer = nullptr;
    bool m_sorted = false;
    bool m_checkboxes = false;
    int m_settingChecks = 0;  // checks set from code send no NodeCheck
    TreeNode* m_dropHighlight = nullptr;
    QPointer<ImageList> m_images;
    std::function<bool(const TreeNode*)> m_dragFilter;
    keyedviews_detail::LabelEdit m_labelEdit;
};
