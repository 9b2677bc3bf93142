#include "platform/views/imagelist.h"
#include "platform/views/keyeddrag.h"
#include "platform/views/keyedlist.h"
#include "platform/views/keyedtree.h"
#include "tests/support/testregistry.h"

#include <QApplication>
#include <QHeaderView>
#include <QListView>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMimeData>
#include <QPointer>
#include <QPainter>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStackedLayout>
#include <QTest>
#include <QVBoxLayout>
#include <functional>
#include <memory>

namespace {

// The error number a call raises, 0 when it raises none.
long errorOf(const std::function<void()>& fn) {
    try {
        fn();
    } catch (const VbError& e) {
        return e.number();
    }
    return 0;
}

QStringList childTexts(const QTreeWidgetItem* parent) {
    QStringList out;
    for (int i = 0; i < parent->childCount(); ++i) out << parent->child(i)->text(0);
    return out;
}

QStringList listTexts(KeyedList& lv, int column = 0) {
    QStringList out;
    for (int i = 1; i <= lv.ListItems().Count(); ++i) {
        ListItem* item = lv.ListItems().Item(i);
        out << (column == 0 ? item->Text() : item->SubItems(column));
    }
    return out;
}

QIcon swatch(const QColor& color) {
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(color);
    p.setPen(color.darker(150));
    p.drawRoundedRect(QRectF(1.5, 1.5, 13, 13), 3, 3);
    p.end();
    return QIcon(pm);
}

// The recipe tree's pictures, in their order.
void fillRecipeImages(ImageList& images) {
    images.Add(QStringLiteral("Category"), swatch(QColor(214, 160, 60)));
    images.Add(QStringLiteral("Reminder"), swatch(QColor(200, 60, 60)));
    images.Add(QStringLiteral("Message"), swatch(QColor(60, 120, 200)));
    images.Add(QStringLiteral("Recipe"), swatch(QColor(90, 160, 90)));
    images.Add(QStringLiteral("RecipeFavorite"), swatch(QColor(230, 190, 40)));
    images.Add(QStringLiteral("RecipeCompare"), swatch(QColor(150, 90, 180)));
    images.Add(QStringLiteral("RecipeCompareFavorite"), swatch(QColor(230, 120, 40)));
}

// Sends a drag enter and a drop of the given data to a view's viewport; true when the drop was taken.
bool dropOn(QWidget* viewport, QMimeData* data, const QPoint& pos) {
    QDragEnterEvent enter(pos, Qt::CopyAction | Qt::MoveAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &enter);
    if (!enter.isAccepted()) return false;
    QDropEvent drop(QPointF(pos), Qt::CopyAction | Qt::MoveAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &drop);
    return drop.isAccepted();
}

void saveShot(QWidget& w, const char* name) {
    const QByteArray dir = qgetenv("PANTROVA_SCREENSHOT_DIR");
    const QPixmap shot = w.grab();
    QVERIFY(!shot.isNull());
    if (!dir.isEmpty()) shot.save(QString::fromLocal8Bit(dir) + QLatin1Char('/') + QLatin1String(name));
}

}  // namespace

class TestKeyedTree : public QObject {
    Q_OBJECT
private slots:
    // Many children in one step: in list order after the existing ones, found by key and by
    // position, sorted parents sorting them in; a used or repeated key adds nothing.
    void addChildren() {
        KeyedTree tv;
        ImageList images;
        images.Add("Pic", QIcon());
        tv.SetImageList(&images);
        TreeNode* root = tv.Nodes().Add(nullptr, tvwLast, "Root", "Root");
        tv.Nodes().Add(root, tvwChild, "a", "A");
        const QList<TreeNode*> added = tv.Nodes().AddChildren(root, {{"c", "C", "Pic", "Pic"}, {"b", "B", {}, {}}, {"", "no key", {}, {}}});
        QCOMPARE(added.size(), 3);
        QStringList texts;
        for (TreeNode* n = root->Child(); n; n = n->Next()) texts << n->Text();
        QCOMPARE(texts, (QStringList{"A", "C", "B", "no key"}));
        QCOMPARE(tv.Nodes().Item("c"), added.first());
        QCOMPARE(tv.Nodes().Item("c")->ImageKey(), QStringLiteral("Pic"));
        QCOMPARE(tv.Nodes().Count(), 5);
        QCOMPARE(tv.Nodes().Item(5)->Text(), QStringLiteral("no key"));
        QCOMPARE(errorOf([&] { tv.Nodes().AddChildren(root, {{"d", "D", {}, {}}, {"a", "again", {}, {}}}); }),
                 ViewError::KeyNotUnique);
        QCOMPARE(errorOf([&] { tv.Nodes().AddChildren(root, {{"e", "E", {}, {}}, {"e", "twice", {}, {}}}); }),
                 ViewError::KeyNotUnique);
        QCOMPARE(errorOf([&] { tv.Nodes().AddChildren(root, {{"f", "F", "NoSuchPicture", {}}}); }),
                 ViewError::ElementNotFound);
        QCOMPARE(tv.Nodes().Count(), 5);
        QVERIFY(!tv.Nodes().Exists("d"));
        root->SetSorted(true);
        tv.Nodes().AddChildren(root, {{"z", "Aa", {}, {}}});
        QCOMPARE(root->Child()->Next()->Text(), QStringLiteral("Aa"));
    }

    // Children held back until needed stand, once made, exactly as nodes added in the same
    // order would: positions, count, children's order (sorted parents too), keys, tags,
    // pictures and colours; a key used before (by a node or by an earlier held-back one)
    // leaves that one out, as Add refuses it. Whatever first reaches a parent's children makes
    // them all, and only those.
    void heldBackChildren_data() {
        QTest::addColumn<QString>("reach");
        QTest::addColumn<bool>("othersStayHeld");
        for (const char* reach : {"SetExpanded", "opened in the view", "Child", "Children", "key of a child",
                                  "position of a child", "a child added", "SetSorted"})
            QTest::newRow(reach) << QString::fromLatin1(reach) << true;
        // Walking the whole collection by position makes everything.
        QTest::newRow("every position") << QStringLiteral("every position") << false;
    }
    void heldBackChildren() {
        QFETCH(QString, reach);
        QFETCH(bool, othersStayHeld);
        ImageList images;
        images.Add("Recipe", QIcon());
        images.Add("Favorite", QIcon());
        const QBrush grey(QColor(100, 100, 100));
        struct Row {
            const char* parent;
            const char* key;
            const char* text;
            const char* image;
        };
        // Interleaved parents, a key used twice, one used by a category node, one key-less child.
        const QList<Row> rows = {{"Pies", "Apple Pies", "Apple", "Recipe"},   {"Cakes", "Apple Cakes", "Apple", "Favorite"},
                                 {"Pies", "Cherry Pies", "Cherry", "Recipe"}, {"Sorted", "b", "b", "Recipe"},
                                 {"Pies", "Apple Pies", "Apple again", "Recipe"}, {"Sorted", "A", "A", "Recipe"},
                                 {"Cakes", "Pies", "named as a category", "Recipe"}, {"Cakes", "", "no key", ""},
                                 {"Sorted", "c", "C", "Favorite"}};
        const auto start = [&](KeyedTree& tv) {
            tv.SetImageList(&images);
            TreeNode* root = tv.Nodes().Add(nullptr, tvwLast, "Root", "Recipies");
            for (const char* c : {"Pies", "Cakes", "Sorted", "Empty"}) tv.Nodes().Add(root, tvwChild, c, c);
            tv.Nodes().Item("Sorted")->SetSorted(true);
            // The root is open: its categories show, their children do not.
            root->SetExpanded(true);
        };
        KeyedTree added;
        start(added);
        for (const Row& r : rows) {
            try {
                TreeNode* n = added.Nodes().Add(r.parent, tvwChild, r.key, r.text, r.image[0] ? QVariant(r.image) : QVariant());
                n->SetTag("Recipe Title");
                n->setForeground(0, grey);
            } catch (const VbError&) {
                // A used key adds nothing.
            }
        }
        added.Nodes().Add(nullptr, tvwLast, "Last", "Last");
        KeyedTree held;
        start(held);
        std::vector<TreeNodeCollection::HeldChild> children;
        for (int i = 0; i < rows.size(); ++i) children.push_back({held.Nodes().Item(rows.at(i).parent), i});
        int asked = 0;
        held.Nodes().Defer(std::move(children), [&](const TreeNode* parent, int source) {
            ++asked;
            const Row& r = rows.at(source);
            Q_ASSERT(parent->Key() == QLatin1String(r.parent));
            return TreeNodeCollection::HeldNode{r.key, r.text, r.image[0] ? QVariant(r.image) : QVariant(),
                                                "Recipe Title", grey};
        });
        QCOMPARE(asked, 0);  // nothing is asked before it is needed
        held.Nodes().Add(nullptr, tvwLast, "Last", "Last");
        TreeNode* pies = held.Nodes().TryItem("Pies");
        QVERIFY(pies);
        QCOMPARE(pies->childCount(), 0);  // not made yet
        // The view is told the held-back parents have children; the empty one has none.
        const QModelIndex rootIndex = held.model()->index(0, 0);
        QVERIFY(held.model()->hasChildren(held.model()->index(0, 0, rootIndex)));
        QVERIFY(!held.model()->hasChildren(held.model()->index(3, 0, rootIndex)));

        if (reach == "SetExpanded") pies->SetExpanded(true);
        else if (reach == "opened in the view") held.expandItem(pies);
        else if (reach == "Child") QCOMPARE(pies->Child()->Text(), QStringLiteral("Apple"));
        else if (reach == "Children") QCOMPARE(pies->Children(), 2);
        else if (reach == "key of a child") QCOMPARE(held.Nodes().Item("Cherry Pies")->Text(), QStringLiteral("Cherry"));
        else if (reach == "position of a child") QCOMPARE(held.Nodes().Item(6)->Key(), QStringLiteral("Apple Pies"));
        else if (reach == "a child added") held.Nodes().Add(pies, tvwChild, "Zest Pies", "Zest");
        else if (reach == "SetSorted") pies->SetSorted(true);
        else if (reach == "every position")
            for (int i = 1; i <= held.Nodes().Count(); ++i) held.Nodes().Item(i);
        QVERIFY(pies->childCount() > 0);
        QCOMPARE(held.Nodes().Item("Cakes")->childCount() == 0, othersStayHeld);
        if (reach == "a child added") added.Nodes().Add("Pies", tvwChild, "Zest Pies", "Zest");
        if (reach == "SetSorted") added.Nodes().Item("Pies")->SetSorted(true);

        // Everything as in the tree the nodes were added to.
        const auto describe = [](TreeNode* n) {
            return QStringList{n->Key(), n->Text(), n->Tag(), n->ImageKey(), n->ForeColor().name(),
                               QString::number(n->Index()), n->Parent() ? n->Parent()->Key() : QString()}
                .join('|');
        };
        QCOMPARE(held.Nodes().Count(), added.Nodes().Count());
        QStringList got, expected;
        for (int i = 1; i <= added.Nodes().Count(); ++i) {
            expected << describe(added.Nodes().Item(i));
            got << describe(held.Nodes().Item(i));
        }
        QCOMPARE(got, expected);
        for (const char* c : {"Pies", "Cakes", "Sorted", "Empty"})
            QCOMPARE(childTexts(held.Nodes().Item(c)), childTexts(added.Nodes().Item(c)));
        QCOMPARE(held.model()->hasChildren(held.model()->index(3, 0, rootIndex)), false);
    }

    // A held-back node's key is taken, and goes free with its parent; a cleared tree holds
    // nothing back.
    void heldBackKeysAndRemoval() {
        KeyedTree tv;
        TreeNode* root = tv.Nodes().Add(nullptr, tvwLast, "Root", "Root");
        TreeNode* a = tv.Nodes().Add(root, tvwChild, "A", "A");
        TreeNode* b = tv.Nodes().Add(root, tvwChild, "B", "B");
        const QStringList names{"a1", "b1", "a2", "b2"};
        const auto maker = [&](const TreeNode*, int source) {
            return TreeNodeCollection::HeldNode{names.at(source), names.at(source), {}, {}, {}};
        };
        tv.Nodes().Defer({{a, 0}, {b, 1}, {a, 2}}, maker);
        QCOMPARE(tv.Nodes().Count(), 6);
        QCOMPARE(errorOf([&] { tv.Nodes().Add(root, tvwChild, "b1", "again"); }), ViewError::KeyNotUnique);
        QCOMPARE(errorOf([&] { tv.Nodes().AddChildren(root, {{"a2", "again", {}, {}}}); }), ViewError::KeyNotUnique);
        QCOMPARE(errorOf([&] { b->SetKey("a1"); }), ViewError::KeyNotUnique);
        QCOMPARE(a->childCount(), 0);  // a look at a key does not make the branch
        QCOMPARE(errorOf([&] { tv.Nodes().Defer({{b, 3}, {nullptr, 0}}, maker); }), ViewError::ElementNotFound);
        tv.Nodes().Remove(a);
        QCOMPARE(tv.Nodes().Count(), 3);
        QVERIFY(!tv.Nodes().Exists("a1"));
        tv.Nodes().Add(root, tvwChild, "a1", "free again");
        QCOMPARE(tv.Nodes().Item("b1")->Index(), 3);
        QCOMPARE(tv.Nodes().Item("a1")->Index(), 4);
        // A held-back node's own children come with it, after it in the order of adding; one
        // whose key is used is left out.
        tv.Nodes().Defer({{b, 3}}, [](const TreeNode*, int) {
            return TreeNodeCollection::HeldNode{
                "b2", "b2", {}, {}, {}, {{"s1", "side", {}, {}, {}, {{"s1a", "under the side", {}, {}, {}, {}}}},
                                         {"b1", "used key", {}, {}, {}, {}}}};
        });
        QCOMPARE(b->childCount(), 1);  // b1 alone: b2 is not made yet
        // Looked up by key, the child it brings makes it; counted, they all are.
        QCOMPARE(tv.Nodes().Item("s1a")->Text(), QStringLiteral("under the side"));
        TreeNode* b2 = tv.Nodes().Item("b2");
        QCOMPARE(childTexts(b2), QStringList{"side"});
        QCOMPARE(childTexts(tv.Nodes().Item("s1")), QStringList{"under the side"});
        QCOMPARE(tv.Nodes().Count(), 7);
        QCOMPARE(tv.Nodes().Item("s1a")->Index(), 7);
        tv.Nodes().Defer({{b2, 0}}, maker);
        tv.Nodes().Clear();
        QCOMPARE(tv.Nodes().Count(), 0);
        QVERIFY(!tv.Nodes().Exists("b2"));
    }

    // Where a node lands relative to B among the children A, B, C of an unsorted parent.
    void relationships_data() {
        QTest::addColumn<int>("relationship");
        QTest::addColumn<QStringList>("rootChildren");
        QTest::addColumn<QStringList>("bChildren");
        QTest::newRow("first") << int(tvwFirst) << QStringList{"X", "A", "B", "C"} << QStringList{"b1"};
        QTest::newRow("last") << int(tvwLast) << QStringList{"A", "B", "C", "X"} << QStringList{"b1"};
        QTest::newRow("next") << int(tvwNext) << QStringList{"A", "B", "X", "C"} << QStringList{"b1"};
        QTest::newRow("previous") << int(tvwPrevious) << QStringList{"A", "X", "B", "C"} << QStringList{"b1"};
        QTest::newRow("child") << int(tvwChild) << QStringList{"A", "B", "C"} << QStringList{"b1", "X"};
    }
    void relationships() {
        QFETCH(int, relationship);
        QFETCH(QStringList, rootChildren);
        QFETCH(QStringList, bChildren);
        KeyedTree tv;
        TreeNode* root = tv.Nodes().Add(nullptr, tvwLast, "Root", "Recipies");
        for (const char* t : {"A", "B", "C"}) tv.Nodes().Add("Root", tvwChild, t, t);
        tv.Nodes().Add("B", tvwChild, "b1", "b1");
        TreeNode* x = tv.Nodes().Add("B", relationship, "X", "X");
        QCOMPARE(childTexts(root), rootChildren);
        QCOMPARE(childTexts(tv.Nodes().Item("B")), bChildren);
        QCOMPARE(x->Index(), 6);  // positions follow the order of adding, not the place
        QCOMPARE(tv.Nodes().Count(), 6);
    }

    // Sorting keeps text order ignoring letter case; it applies per parent and to nodes added later.
    void sorting() {
        KeyedTree tv;
        TreeNode* root = tv.Nodes().Add(nullptr, tvwLast, "Root", "Recipies");
        for (const char* t : {"pies", "Breads", "cakes"}) tv.Nodes().Add("Root", tvwChild, t, t);
        QCOMPARE(childTexts(root), (QStringList{"pies", "Breads", "cakes"}));
        root->SetSorted(true);
        QCOMPARE(childTexts(root), (QStringList{"Breads", "cakes", "pies"}));
        tv.Nodes().Add("Root", tvwChild, "Appetizers", "Appetizers");
        tv.Nodes().Add("Root", tvwChild, "drinks", "drinks");
        QCOMPARE(childTexts(root), (QStringList{"Appetizers", "Breads", "cakes", "drinks", "pies"}));

        // A parent that is not sorted keeps the order of adding: a recipe goes after its siblings.
        tv.Nodes().Add("pies", tvwChild, "Zucchini Pie pies", "Zucchini Pie");
        tv.Nodes().Add("pies", tvwChild, "Apple Pie pies", "Apple Pie");
        QCOMPARE(childTexts(tv.Nodes().Item("pies")), (QStringList{"Zucchini Pie", "Apple Pie"}));

        // Meals under a sorted date node read Breakfast, Dinner, Lunch, Snack whatever the order added.
        TreeNode* day = tv.Nodes().Add(nullptr, tvwLast, "2024-03-01", "Friday, Mar 1 2024");
        day->SetSorted(true);
        for (const char* meal : {"Breakfast", "Lunch", "Dinner", "Snack"})
            tv.Nodes().Add(day, tvwChild, QStringLiteral("2024-03-01::") + meal, meal);
        QCOMPARE(childTexts(day), (QStringList{"Breakfast", "Dinner", "Lunch", "Snack"}));

        // The tree's own flag sorts the top level only.
        tv.Nodes().Add(nullptr, tvwLast, "Aaa", "Aaa");
        tv.SetSorted(true);
        QCOMPARE(childTexts(tv.invisibleRootItem()), (QStringList{"Aaa", "Friday, Mar 1 2024", "Recipies"}));
        QCOMPARE(childTexts(tv.Nodes().Item("pies")), (QStringList{"Zucchini Pie", "Apple Pie"}));
        // Sorting moves nodes, not their positions in the collection.
        QCOMPARE(tv.Nodes().Item(1)->Key(), QStringLiteral("Root"));
    }

    void errors() {
        KeyedTree tv;
        ImageList images;
        fillRecipeImages(images);
        tv.Nodes().Add(nullptr, tvwLast, "Root", "Recipies");
        tv.Nodes().Add("Root", tvwChild, "Pies", "Pies");
        const QList<std::pair<const char*, std::pair<long, std::function<void()>>>> cases = {
            {"duplicate key", {ViewError::KeyNotUnique, [&] { tv.Nodes().Add("Root", tvwChild, "Pies", "Pies"); }}},
            {"missing relative", {ViewError::ElementNotFound, [&] { tv.Nodes().Add("Cakes", tvwChild, "x", "x"); }}},
            {"missing key", {ViewError::ElementNotFound, [&] { tv.Nodes().Item("Cakes"); }}},
            {"index 0", {ViewError::IndexOutOfBounds, [&] { tv.Nodes().Item(0); }}},
            {"index past end", {ViewError::IndexOutOfBounds, [&] { tv.Nodes().Item(3); }}},
            {"remove missing", {ViewError::ElementNotFound, [&] { tv.Nodes().Remove("Cakes"); }}},
            {"picture without list", {ViewError::ImageListNotInitialized, [&] { tv.Nodes().Add("Root", tvwChild, "c", "c", "Category"); }}},
            {"bad relationship", {5, [&] { tv.Nodes().Add("Root", 9, "y", "y"); }}},
        };
        for (const auto& [name, expected] : cases)
            QVERIFY2(errorOf(expected.second) == expected.first, name);
        tv.SetImageList(&images);
        QCOMPARE(errorOf([&] { tv.Nodes().Add("Root", tvwChild, "c", "c", "NoSuchPicture"); }), ViewError::ElementNotFound);
        QCOMPARE(errorOf([&] { tv.Nodes().Item("Pies")->SetImage(8); }), ViewError::ElementNotFound);
        QCOMPARE(errorOf([&] { tv.Nodes().Item("Pies")->SetKey("Root"); }), ViewError::KeyNotUnique);
        // Nothing was added by the failed calls.
        QCOMPARE(tv.Nodes().Count(), 2);
        QVERIFY(!tv.Nodes().Exists("c") && !tv.Nodes().Exists("x") && !tv.Nodes().Exists("y"));
        QCOMPARE(tv.Nodes().TryItem("Cakes"), nullptr);
    }

    // Removing a node takes its children; positions close up; keys become free again.
    void removeAndClear() {
        KeyedTree tv;
        tv.Nodes().Add(nullptr, tvwLast, "Root", "Recipies");
        tv.Nodes().Add("Root", tvwChild, "Pies", "Pies");
        tv.Nodes().Add("Pies", tvwChild, "Apple PiePies", "Apple Pie");
        tv.Nodes().Add("Root", tvwChild, "Cakes", "Cakes");
        tv.Nodes().Add("Cakes", tvwChild, "Apple PieCakes", "Apple Pie");
        tv.SetDropHighlight(tv.Nodes().Item("Apple PiePies"));
        tv.Nodes().Remove("Pies");
        QCOMPARE(tv.Nodes().Count(), 3);
        QVERIFY(!tv.Nodes().Exists("Apple PiePies"));
        QCOMPARE(tv.DropHighlight(), nullptr);
        QCOMPARE(tv.Nodes().Item(2)->Key(), QStringLiteral("Cakes"));
        QCOMPARE(tv.Nodes().Item("Apple PieCakes")->Index(), 3);
        tv.Nodes().Remove(1);  // the root, and with it everything
        QCOMPARE(tv.Nodes().Count(), 0);
        QCOMPARE(tv.topLevelItemCount(), 0);
        tv.Nodes().Add(nullptr, tvwLast, "Root", "Recipies");
        tv.Nodes().Add("Root", tvwChild, "Pies", "Pies");
        tv.Nodes().Clear();
        QCOMPARE(tv.Nodes().Count(), 0);
        QVERIFY(!tv.Nodes().Exists("Root"));
        tv.Nodes().Add(nullptr, tvwLast, "Root", "Recipies");  // the key is free again
        QCOMPARE(tv.Nodes().Item(1)->Index(), 1);
    }

    // A large tree's clear leaves freeing its nodes to the event loop: the view, the keys and
    // the positions are empty at once, a new fill works while the old nodes are still being
    // freed, and a tree that goes first frees what is left.
    void clearOfALargeTree() {
        const auto fill = [](KeyedTree& tv, const QString& suffix) {
            TreeNode* root = tv.Nodes().Add(nullptr, tvwLast, "Root", "Recipies");
            for (int c = 0; c < 20; ++c) {
                TreeNode* category = tv.Nodes().Add(root, tvwChild, QStringLiteral("C%1").arg(c), QStringLiteral("Category %1").arg(c));
                for (int r = 0; r < 300; ++r)
                    tv.Nodes().Add(category, tvwChild, QStringLiteral("R%1-%2").arg(c).arg(r),
                                   QStringLiteral("Recipe %1").arg(r) + suffix);
            }
        };
        constexpr int Nodes = 1 + 20 * 301;
        KeyedTree tv;
        fill(tv, QString());
        tv.SetSelectedItem(tv.Nodes().Item("R3-7"));
        tv.SetDropHighlight(tv.Nodes().Item("R3-8"));
        tv.Nodes().Clear();
        QCOMPARE(tv.Nodes().Count(), 0);
        QCOMPARE(tv.topLevelItemCount(), 0);
        QCOMPARE(tv.SelectedItem(), nullptr);
        QCOMPARE(tv.DropHighlight(), nullptr);
        QVERIFY(!tv.Nodes().Exists("R3-7"));
        QVERIFY(tv.FreeingClearedNodes());

        fill(tv, QStringLiteral(" again"));  // the same keys, before the old nodes are freed
        QCOMPARE(tv.Nodes().Count(), Nodes);
        QCOMPARE(tv.Nodes().Item("R3-7")->Text(), QStringLiteral("Recipe 7 again"));
        QCOMPARE(tv.Nodes().Item(1)->Key(), QStringLiteral("Root"));
        QTRY_VERIFY(!tv.FreeingClearedNodes());
        // Freeing the old nodes left the new ones' keys and positions alone.
        QCOMPARE(tv.Nodes().Count(), Nodes);
        QCOMPARE(tv.Nodes().Item("R19-299")->Index(), Nodes);
        tv.Nodes().Remove("C0");
        QCOMPARE(tv.Nodes().Count(), Nodes - 301);
        QCOMPARE(tv.Nodes().Item("R1-0")->Index(), 3);

        // Cleared twice, then gone while nodes still wait.
        auto other = std::make_unique<KeyedTree>();
        fill(*other, QString());
        other->Nodes().Clear();
        fill(*other, QString());
        other->Nodes().Clear();
        QVERIFY(other->FreeingClearedNodes());
        other.reset();
    }

    // A node's text and colour, however they are set, are what the view is given, and a change
    // reaches the view once.
    void textAndColourReachTheView() {
        KeyedTree tv;
        TreeNode* pies = tv.Nodes().Add(nullptr, tvwLast, "Pies", "Pies");
        TreeNode* tart = tv.Nodes().Add(pies, tvwChild, "TartPies", "Tart");
        QAbstractItemModel* model = tv.model();
        const QModelIndex at = model->index(0, 0, model->index(0, 0));
        QSignalSpy changed(&tv, &QTreeWidget::itemChanged);

        QCOMPARE(model->data(at, Qt::DisplayRole).toString(), QStringLiteral("Tart"));
        QVERIFY(!model->data(at, Qt::ForegroundRole).isValid());
        QCOMPARE(tart->ForeColor(), tv.palette().color(QPalette::Text));

        tart->SetText("Lemon Tart");
        QCOMPARE(changed.count(), 1);
        tart->SetText("Lemon Tart");  // the same text again changes nothing
        QCOMPARE(changed.count(), 1);
        QVERIFY(model->setData(at, QStringLiteral("Plum Tart"), Qt::EditRole));  // as the editor stores it
        QCOMPARE(tart->Text(), QStringLiteral("Plum Tart"));
        QCOMPARE(tart->text(0), QStringLiteral("Plum Tart"));
        QCOMPARE(model->data(at, Qt::EditRole).toString(), QStringLiteral("Plum Tart"));
        QCOMPARE(changed.count(), 2);

        tart->setForeground(0, QColor(100, 100, 100));
        QCOMPARE(model->data(at, Qt::ForegroundRole).value<QBrush>().color(), QColor(100, 100, 100));
        QCOMPARE(tart->ForeColor(), QColor(100, 100, 100));
        tart->setData(0, Qt::ForegroundRole, QColor(Qt::red));
        QCOMPARE(tart->ForeColor(), QColor(Qt::red));
        QCOMPARE(changed.count(), 4);
        tart->setData(0, Qt::ForegroundRole, QVariant());
        QCOMPARE(tart->ForeColor(), tv.palette().color(QPalette::Text));
        QVERIFY(!model->data(at, Qt::ForegroundRole).isValid());

        // Other roles and columns are the item's own as before.
        tart->setToolTip(0, "Sweet");
        QCOMPARE(model->data(at, Qt::ToolTipRole).toString(), QStringLiteral("Sweet"));
        QCOMPARE(pies->Text(), QStringLiteral("Pies"));

        // Sorting reads the texts as changed.
        tv.Nodes().Add(pies, tvwChild, "ApplePies", "apple");
        pies->SetSorted(true);
        QCOMPARE(pies->Child()->Text(), QStringLiteral("apple"));
        QCOMPARE(pies->Child()->Next(), tart);
    }

    void nodeProperties() {
        KeyedTree tv;
        ImageList images;
        fillRecipeImages(images);
        tv.SetImageList(&images);
        TreeNode* root = tv.Nodes().Add(nullptr, tvwLast, "Root", "Recipies");
        TreeNode* cat = tv.Nodes().Add(root, tvwChild, "Pies", "Pies", 1);
        cat->SetTag("RecipeCategory");
        cat->SetBold(true);
        cat->SetForeColor(QColor(0, 0, 0));
        TreeNode* a = tv.Nodes().Add(cat, tvwChild, "Apple PiePies", "Apple Pie", "Recipe");
        a->SetTag("Recipe Title");
        a->SetForeColor(QColor(100, 100, 100));
        TreeNode* b = tv.Nodes().Add(cat, tvwChild, "Berry PiePies", "Berry Pie", "RecipeFavorite");

        QCOMPARE(cat->Tag(), QStringLiteral("RecipeCategory"));
        QVERIFY(cat->Bold() && !a->Bold());
        QCOMPARE(a->ForeColor(), QColor(100, 100, 100));
        QCOMPARE(cat->Image(), QVariant(1));
        QCOMPARE(cat->ImageKey(), QStringLiteral("Category"));
        QCOMPARE(b->ImageKey(), QStringLiteral("RecipeFavorite"));
        QVERIFY(a->data(0, Qt::DecorationRole).value<QIcon>().cacheKey() == images.Icon("Recipe").cacheKey());
        QCOMPARE(a->data(0, TreeNode::KeyRole).toString(), QStringLiteral("Apple PiePies"));
        // A picture for the selected node shows while it is selected.
        const auto iconOf = [](TreeNode* n) { return n->data(0, Qt::DecorationRole).value<QIcon>().cacheKey(); };
        b->SetSelectedImage("Recipe");
        QCOMPARE(b->SelectedImage(), QVariant("Recipe"));
        QCOMPARE(iconOf(b), images.Icon("RecipeFavorite").cacheKey());
        tv.SetSelectedItem(b);
        QCOMPARE(iconOf(b), images.Icon("Recipe").cacheKey());
        b->SetSelectedImage(QVariant());
        QCOMPARE(iconOf(b), images.Icon("RecipeFavorite").cacheKey());
        tv.SetSelectedItem(nullptr);
        QCOMPARE(cat->Children(), 2);
        QCOMPARE(cat->Child(), a);
        QCOMPARE(a->Parent(), cat);
        QCOMPARE(b->Root(), root);
        QCOMPARE(a->Next(), b);
        QCOMPARE(b->Next(), nullptr);
        QCOMPARE(b->Previous(), a);
        QCOMPARE(b->FirstSibling(), a);
        QCOMPARE(a->LastSibling(), b);
        QCOMPARE(root->Parent(), nullptr);
        QCOMPARE(b->FullPath(), QStringLiteral("Recipies\\Pies\\Berry Pie"));

        // Swapping a picture and renaming a key keep the node and its place.
        a->SetImage("RecipeCompare");
        QCOMPARE(a->ImageKey(), QStringLiteral("RecipeCompare"));
        a->SetKey("Apple Pie (renamed)Pies");
        QVERIFY(!tv.Nodes().Exists("Apple PiePies"));
        QCOMPARE(tv.Nodes().Item("Apple Pie (renamed)Pies"), a);
        QCOMPARE(a->Index(), 3);

        // EnsureVisible opens the ancestors; the background colour is the node's own once set.
        root->SetExpanded(false);
        b->EnsureVisible();
        QVERIFY(root->Expanded() && cat->Expanded());
        QCOMPARE(b->BackColor(), tv.palette().color(QPalette::Base));
        b->SetBackColor(tv.palette().color(QPalette::Highlight));
        QCOMPARE(b->BackColor(), tv.palette().color(QPalette::Highlight));
    }

    void selectionAndHitTest() {
        KeyedTree tv;
        tv.resize(240, 200);
        tv.show();
        TreeNode* root = tv.Nodes().Add(nullptr, tvwLast, "Root", "Recipies");
        TreeNode* pies = tv.Nodes().Add(root, tvwChild, "Pies", "Pies");
        root->SetExpanded(true);
        QCOMPARE(tv.SelectedItem(), nullptr);
        tv.SetSelectedItem(pies);
        QCOMPARE(tv.SelectedItem(), pies);
        QVERIFY(pies->Selected());
        QCOMPARE(tv.HitTest(tv.visualItemRect(pies).center()), pies);
        QCOMPARE(tv.HitTest(QPoint(5, 190)), nullptr);
        tv.SetSelectedItem(nullptr);
        QCOMPARE(tv.SelectedItem(), nullptr);
    }

    // Mouse and key events reach the window as the tree's own signals, in viewport coordinates.
    void eventSignals() {
        KeyedTree tv;
        tv.resize(240, 200);
        tv.show();
        TreeNode* root = tv.Nodes().Add(nullptr, tvwLast, "Root", "Recipies");
        QSignalSpy down(&tv, &KeyedTree::MouseDown);
        QSignalSpy up(&tv, &KeyedTree::MouseUp);
        QSignalSpy click(&tv, &KeyedTree::NodeClick);
        QSignalSpy keyDown(&tv, &KeyedTree::KeyDown);
        QSignalSpy keyUp(&tv, &KeyedTree::KeyUp);
        const QPoint at = tv.visualItemRect(root).center();
        QTest::mouseClick(tv.viewport(), Qt::RightButton, Qt::NoModifier, at);
        QCOMPARE(down.size(), 1);
        QCOMPARE(up.size(), 1);
        QCOMPARE(up.at(0).at(0).value<Qt::MouseButton>(), Qt::RightButton);
        QCOMPARE(up.at(0).at(2).toPoint(), at);
        QTest::mouseClick(tv.viewport(), Qt::LeftButton, Qt::NoModifier, at);
        QCOMPARE(click.size(), 1);
        QCOMPARE(click.at(0).at(0).value<TreeNode*>(), root);
        QTest::keyClick(&tv, Qt::Key_Return);
        QCOMPARE(keyDown.size(), 1);
        QCOMPARE(keyDown.at(0).at(0).toInt(), int(Qt::Key_Return));
        QCOMPARE(keyUp.size(), 1);
    }

    // Only the suite's own items can be dropped, and only while the tree accepts drops.
    void drops() {
        QMainWindow window;
        window.setObjectName("frmMain");
        auto* tv = new KeyedTree(&window);
        tv->setObjectName("tvRecipes");
        window.setCentralWidget(tv);
        window.resize(300, 240);
        window.show();
        TreeNode* root = tv->Nodes().Add(nullptr, tvwLast, "Root", "Recipies");
        TreeNode* pies = tv->Nodes().Add(root, tvwChild, "Pies", "Pies");
        root->SetExpanded(true);
        QSignalSpy over(tv, &KeyedTree::DragOver);
        QSignalSpy dropped(tv, &KeyedTree::DragDrop);
        const QPoint at = tv->visualItemRect(pies).center();

        const DragPayload sent = KeyedDrag::PayloadFrom(tv, "Apple PiePies", "Apple Pie");
        QCOMPARE(sent.window, QStringLiteral("frmMain"));
        QCOMPARE(sent.source, QStringLiteral("tvRecipes"));
        std::unique_ptr<QMimeData> ours(KeyedDrag::Encode(sent));
        QVERIFY(!dropOn(tv->viewport(), ours.get(), at));  // drops not switched on
        tv->setAcceptDrops(true);

        QMimeData text;
        text.setText("Apple Pie");
        QVERIFY(!dropOn(tv->viewport(), &text, at));
        QMimeData broken;
        broken.setData(KeyedDrag::MimeType, "{\"source\": 12}");
        QVERIFY(!dropOn(tv->viewport(), &broken, at));
        QCOMPARE(dropped.size(), 0);

        QVERIFY(dropOn(tv->viewport(), ours.get(), at));
        QCOMPARE(over.size(), 1);
        QCOMPARE(dropped.size(), 1);
        const auto got = dropped.at(0).at(0).value<DragPayload>();
        QCOMPARE(got.source, QStringLiteral("tvRecipes"));
        QCOMPARE(got.window, QStringLiteral("frmMain"));
        QCOMPARE(got.key, QStringLiteral("Apple PiePies"));
        QCOMPARE(got.text, QStringLiteral("Apple Pie"));
        QCOMPARE(tv->HitTest(dropped.at(0).at(1).toPoint()), pies);
    }

    void filledTreeLooksRight() {
        QMainWindow window;
        auto* tv = new KeyedTree(&window);
        window.setCentralWidget(tv);
        ImageList images;
        fillRecipeImages(images);
        tv->SetImageList(&images);
        TreeNode* root = tv->Nodes().Add(nullptr, tvwLast, "Root", "Recipies");
        root->SetBold(true);
        root->SetSorted(true);
        const QList<QPair<QString, QStringList>> data = {
            {"Pies", {"Apple Pie", "Cherry Lattice Pie", "Pumpkin Pie"}},
            {"Breads", {"Banana Bread", "Sourdough Loaf"}},
            {"Soups", {"Minestrone", "Tomato Basil Soup", "Split Pea Soup"}},
        };
        for (const auto& [category, recipes] : data) {
            TreeNode* c = tv->Nodes().Add(root, tvwChild, category, category, "Category");
            c->SetTag("RecipeCategory");
            c->SetBold(true);
            for (const QString& r : recipes) {
                TreeNode* n = tv->Nodes().Add(c, tvwChild, r + category, r, r.startsWith('C') ? "RecipeFavorite" : "Recipe");
                n->SetTag("Recipe Title");
                n->SetForeColor(QColor(100, 100, 100));
            }
            c->SetExpanded(true);
        }
        root->SetExpanded(true);
        tv->SetSelectedItem(tv->Nodes().Item("Banana BreadBreads"));
        window.resize(260, 300);
        window.show();
        QCOMPARE(childTexts(root), (QStringList{"Breads", "Pies", "Soups"}));
        saveShot(window, "keyedtree.png");
    }

    // The user's ticks are told once each, with the node; ticks set from code are not told, and
    // a change of the node's look is no tick.
    void checkboxes() {
        KeyedTree tv;
        TreeNode* before = tv.Nodes().Add(nullptr, tvwLast, "A", "A");
        tv.SetCheckboxes(true);
        TreeNode* after = tv.Nodes().Add("A", tvwChild, "a1", "a1");
        QList<TreeNode*> told;
        connect(&tv, &KeyedTree::NodeCheck, this, [&](TreeNode* n) { told << n; });
        QVERIFY(!before->Checked());
        QVERIFY(before->flags() & Qt::ItemIsUserCheckable);
        QVERIFY(after->flags() & Qt::ItemIsUserCheckable);
        after->setCheckState(0, Qt::Checked);  // as a click does
        after->SetBold(true);
        after->SetForeColor(Qt::red);
        before->SetChecked(true);
        QCOMPARE(told, QList<TreeNode*>{after});
        QVERIFY(after->Checked());
        QVERIFY(before->Checked());
        after->setCheckState(0, Qt::Unchecked);
        QCOMPARE(told.size(), 2);
        QVERIFY(!after->Checked());
    }

    // Editing a node's text in place: only the program starts it; Return keeps what was typed,
    // Escape keeps the text from before; either way the handler hears of it once and may refuse.
    void labelEdit_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("refuse");
        QTest::addColumn<QString>("text");
        QTest::newRow("typed and kept") << int(Qt::Key_Return) << "" << "Dairy Aisle";
        QTest::newRow("cancelled") << int(Qt::Key_Escape) << "" << "Dairy";
        QTest::newRow("typed and refused") << int(Qt::Key_Return) << "Dairy Aisle" << "Dairy";
    }
    void labelEdit() {
        QFETCH(int, key);
        QFETCH(QString, refuse);
        QFETCH(QString, text);
        KeyedTree tv;
        TreeNode* other = tv.Nodes().Add(nullptr, tvwLast, "a", "Bakery");
        TreeNode* node = tv.Nodes().Add(nullptr, tvwLast, "b", "Dairy");
        tv.show();
        QSignalSpy spy(&tv, &KeyedTree::AfterLabelEdit);
        connect(&tv, &KeyedTree::AfterLabelEdit, &tv, [&](TreeNode* n, const QString& old) {
            QCOMPARE(old, QString("Dairy"));
            if (n->Text() == refuse) n->SetText(old);
        });
        // The user's double click does not start it.
        QTest::mouseDClick(tv.viewport(), Qt::LeftButton, {}, tv.visualItemRect(other).center());
        QVERIFY(!tv.viewport()->findChild<QLineEdit*>() || !tv.viewport()->findChild<QLineEdit*>()->isVisible());
        tv.StartLabelEdit(node);
        QCOMPARE(tv.LabelEditNode(), node);
        auto* box = tv.viewport()->findChild<QLineEdit*>();
        QVERIFY(box);
        box->setText("Dairy Aisle");
        QTest::keyClick(box, Qt::Key(key));
        QTRY_COMPARE(spy.count(), 1);
        QCOMPARE(node->Text(), text);
        QCOMPARE(other->Text(), QString("Bakery"));
        QVERIFY(!tv.LabelEditNode());
        QVERIFY(!(node->flags() & Qt::ItemIsEditable));
    }
    // A node removed while it, or a node above it, is edited ends the edit unheard (neither the
    // node nor the handler gets the typed text); the next edit opens.
    void labelEditEndsWithItsNode_data() {
        QTest::addColumn<bool>("parent");
        QTest::newRow("the node removed") << false;
        QTest::newRow("its parent removed") << true;
    }
    void labelEditEndsWithItsNode() {
        QFETCH(bool, parent);
        KeyedTree tv;
        TreeNode* top = tv.Nodes().Add(nullptr, tvwLast, "a", "Dairy");
        TreeNode* child = tv.Nodes().Add(top, tvwChild, "b", "Milk");
        tv.Nodes().Add(top, tvwChild, "c", "Butter");
        TreeNode* other = tv.Nodes().Add(nullptr, tvwLast, "d", "Bakery");
        tv.show();
        tv.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&tv));
        QStringList heard;
        connect(&tv, &KeyedTree::AfterLabelEdit, &tv, [&](TreeNode* n, const QString&) { heard << n->Text(); });
        tv.StartLabelEdit(child);
        QPointer<QLineEdit> box = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        QVERIFY(box);
        QTest::keyClicks(box, "Cream");
        tv.Nodes().Remove(parent ? top : child);
        QTRY_VERIFY(!box || !box->isVisible());
        QVERIFY(heard.isEmpty());
        QVERIFY(!tv.LabelEditNode());
        tv.StartLabelEdit(other);
        QCOMPARE(tv.LabelEditNode(), other);
    }
};
PANTROVA_TEST(TestKeyedTree)

class TestKeyedList : public QObject {
    Q_OBJECT
private:
    // The current list as the main window shows it.
    static void fillShoppingList(KeyedList& lv) {
        lv.ColumnHeaders().Add("Item", 160);
        lv.ColumnHeaders().Add("Quantity", 70, lvwColumnRight);
        lv.ColumnHeaders().Add("Size", 80);
        lv.ColumnHeaders().Add("Style", 100);
        const QList<QStringList> rows = {
            {"milk", "2", "Gallon", "Dairy"},
            {"Flour", "10", "lb", "Baking"},
            {"apples", "1 1/2", "lb", "Apple Pie"},
            {"Butter", "", "Stick", "Dairy"},
        };
        for (const auto& r : rows) {
            ListItem* item = lv.ListItems().Add(QString(), r[0]);
            for (int i = 1; i < 4; ++i) item->SetSubItem(i, r[i]);
        }
    }

private slots:
    void itemsAndErrors() {
        KeyedList lv;
        fillShoppingList(lv);
        ListItem* keyed = lv.ListItems().Add("Eggs", "Eggs");
        keyed->SetTag("17");
        QCOMPARE(lv.ListItems().Count(), 5);
        QCOMPARE(lv.ListItems().Item("Eggs"), keyed);
        QCOMPARE(keyed->Index(), 5);
        QCOMPARE(keyed->data(0, ListItem::KeyRole).toString(), QStringLiteral("Eggs"));
        QCOMPARE(lv.ListItems().Item(3)->SubItems(1), QStringLiteral("1 1/2"));
        QCOMPARE(lv.ListItems().Item(4)->SubItems(1), QString());  // an empty cell stays empty
        QCOMPARE(errorOf([&] { lv.ListItems().Add("Eggs", "Eggs again"); }), ViewError::KeyNotUnique);
        QCOMPARE(errorOf([&] { lv.ListItems().Item("Bread"); }), ViewError::ElementNotFound);
        QCOMPARE(errorOf([&] { lv.ListItems().Item(6); }), ViewError::IndexOutOfBounds);
        QCOMPARE(errorOf([&] { keyed->SetSubItem(4, "x"); }), ViewError::IndexOutOfBounds);  // 4 columns: sub-items 1-3
        QCOMPARE(errorOf([&] { keyed->SubItems(0); }), ViewError::IndexOutOfBounds);
        QCOMPARE(errorOf([&] { lv.ListItems().Add("Ham", "Ham", "Product"); }), ViewError::ImageListNotInitialized);
        QCOMPARE(lv.ListItems().Count(), 5);

        // A row given with its cells: missing cells stay empty; more cells than columns add nothing.
        ListItem* whole = lv.ListItems().AddRow("Jam", {"Jam", "1", "Jar"});
        QCOMPARE(whole->SubItems(2), QStringLiteral("Jar"));
        QCOMPARE(whole->SubItems(3), QString());
        QCOMPARE(lv.ListItems().Item("Jam"), whole);
        QCOMPARE(errorOf([&] { lv.ListItems().AddRow("Tea", {"Tea", "1", "Box", "Drinks", "x"}); }),
                 ViewError::IndexOutOfBounds);
        QCOMPARE(errorOf([&] { lv.ListItems().AddRow("Jam", {"Jam"}); }), ViewError::KeyNotUnique);
        lv.ListItems().Remove("Jam");
        QCOMPARE(lv.ListItems().Count(), 5);

        // Insert at a position, remove by key and position; keys and positions follow.
        lv.ListItems().Insert(1, "Bread", "Bread");
        QCOMPARE(keyed->Index(), 6);
        lv.ListItems().Remove("Bread");
        lv.ListItems().Remove(1);
        QCOMPARE(listTexts(lv), (QStringList{"Flour", "apples", "Butter", "Eggs"}));
        QCOMPARE(keyed->Index(), 4);
        lv.ListItems().Clear();
        QCOMPARE(lv.ListItems().Count(), 0);
        QVERIFY(!lv.ListItems().Exists("Eggs"));
        lv.ListItems().Add("Eggs", "Eggs");  // the key is free again
    }

    // Each header click flips the order, whichever column was clicked before; texts sort as text.
    void columnClickSorting() {
        KeyedList lv;
        fillShoppingList(lv);
        QSignalSpy clicked(&lv, &KeyedList::ColumnClick);
        Q_EMIT lv.tree()->header()->sectionClicked(1);
        QCOMPARE(clicked.size(), 1);
        QCOMPARE(clicked.at(0).at(0).toInt(), 1);

        lv.SortByColumnClick(1);
        QCOMPARE(lv.SortOrder(), int(lvwDescending));
        QCOMPARE(listTexts(lv, 1), (QStringList{"2", "10", "1 1/2", ""}));
        lv.SortByColumnClick(1);
        QCOMPARE(listTexts(lv, 1), (QStringList{"", "1 1/2", "10", "2"}));
        lv.SortByColumnClick(0);  // another column: the order flips again
        QCOMPARE(listTexts(lv), (QStringList{"milk", "Flour", "Butter", "apples"}));
        lv.SortByColumnClick(0);
        QCOMPARE(listTexts(lv), (QStringList{"apples", "Butter", "Flour", "milk"}));  // letter case ignored

        // While sorted, added rows take their place; positions follow the order shown.
        ListItem* added = lv.ListItems().Add("Cocoa", "cocoa");
        QCOMPARE(added->Index(), 3);
        QCOMPARE(lv.ListItems().Item(3), added);
        lv.SetSorted(false);
        ListItem* last = lv.ListItems().Add("Aaa", "Aaa");
        QCOMPARE(last->Index(), 6);
    }

    // A cell with a sort text of its own sorts by it; setting the text alone drops it again.
    void sortTextOfACell() {
        KeyedList lv;
        fillShoppingList(lv);
        const QStringList shown{"12/1/2026", "9/30/2026", "1/5/2027", "None"};
        const QStringList stored{"2026-12-01", "2026-09-30", "2027-01-05", "None"};
        for (int i = 1; i <= 4; ++i) lv.ListItems().Item(i)->SetSubItem(1, shown[i - 1], stored[i - 1]);
        lv.SortByColumnClick(1);
        QCOMPARE(listTexts(lv, 1), (QStringList{"None", "1/5/2027", "12/1/2026", "9/30/2026"}));
        lv.SortByColumnClick(1);
        QCOMPARE(listTexts(lv, 1), (QStringList{"9/30/2026", "12/1/2026", "1/5/2027", "None"}));
        // Rows added while sorted take their place by the sort text as well.
        lv.ListItems().Add(QString(), "Salt")->SetSubItem(1, "10/2/2026", "2026-10-02");
        QCOMPARE(listTexts(lv, 1), (QStringList{"9/30/2026", "10/2/2026", "12/1/2026", "1/5/2027", "None"}));
        lv.ListItems().Item(1)->SetSubItem(1, "zzz");
        lv.SortByColumnClick(1);
        lv.SortByColumnClick(1);
        QCOMPARE(listTexts(lv, 1).last(), QStringLiteral("zzz"));
    }

    void headerIcons() {
        KeyedList lv;
        ImageList icons;
        icons.Add("Dsc", swatch(Qt::red));
        icons.Add("Asc", swatch(Qt::green));
        lv.SetColumnHeaderIcons(&icons);
        fillShoppingList(lv);
        lv.ColumnHeaders().Item(1)->SetIcon("Dsc");
        lv.SortByColumnClick(2, true);
        QCOMPARE(lv.ColumnHeaders().Item(1)->Icon(), QVariant());
        QCOMPARE(lv.ColumnHeaders().Item(3)->Icon(), QVariant("Dsc"));
        QVERIFY(!lv.tree()->headerItem()->icon(2).isNull());
        QVERIFY(lv.tree()->headerItem()->icon(0).isNull());
        lv.SortByColumnClick(0, true);
        QCOMPARE(lv.ColumnHeaders().Item(1)->Icon(), QVariant("Asc"));
        QCOMPARE(lv.ColumnHeaders().Item(3)->Icon(), QVariant());
    }

    void columns() {
        KeyedList lv;
        QVERIFY(lv.tree()->isHeaderHidden());  // no columns yet
        fillShoppingList(lv);
        QVERIFY(!lv.tree()->isHeaderHidden());
        QCOMPARE(lv.ColumnHeaders().Count(), 4);
        QCOMPARE(lv.ColumnHeaders().Item(2)->Text(), QStringLiteral("Quantity"));
        QCOMPARE(lv.ColumnHeaders().Item(2)->Width(), 70);
        QCOMPARE(lv.ColumnHeaders().Item(2)->SubItemIndex(), 1);
        const ListItem* row = lv.ListItems().Item(1);
        QCOMPARE(row->data(1, Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
        QCOMPARE(row->data(2, Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
        lv.SetHideColumnHeaders(true);
        QVERIFY(lv.tree()->isHeaderHidden());
    }

    // The four views show the same rows and the same selection.
    void views_data() {
        QTest::addColumn<int>("view");
        QTest::addColumn<bool>("report");
        QTest::addColumn<QString>("picture");
        QTest::newRow("large icons") << int(lvwIcon) << false << "Large";
        QTest::newRow("small icons") << int(lvwSmallIcon) << false << "Small";
        QTest::newRow("list") << int(lvwList) << false << "Small";
        QTest::newRow("report") << int(lvwReport) << true << "Small";
    }
    void views() {
        QFETCH(int, view);
        QFETCH(bool, report);
        QFETCH(QString, picture);
        KeyedList lv;
        ImageList large, small;
        large.Add("Message", swatch(Qt::blue));
        small.Add("Message", swatch(Qt::yellow));
        lv.SetIcons(&large);
        lv.SetSmallIcons(&small);
        lv.ColumnHeaders().Add("Subject");
        ListItem* a = lv.ListItems().Add("a", "Backup reminder", "Message", "Message");
        ListItem* b = lv.ListItems().Add("b", "Coupon expired", "Message", "Message");
        lv.SetSelectedItem(b);
        lv.SetView(view);
        QCOMPARE(lv.View(), view);
        QCOMPARE(lv.activeView() == lv.tree(), report);
        QCOMPARE(lv.SelectedItem(), b);
        const qint64 expected = (picture == "Large" ? large : small).Icon("Message").cacheKey();
        QCOMPARE(a->data(0, Qt::DecorationRole).value<QIcon>().cacheKey(), expected);
        if (!report) {
            QCOMPARE(lv.iconView()->model(), lv.tree()->model());
            lv.iconView()->setCurrentIndex(lv.iconView()->model()->index(0, 0));  // the user picks a in the icon view
            QCOMPARE(lv.SelectedItem(), a);
        }
        QCOMPARE(errorOf([&] { lv.SetView(4); }), 5L);
    }

    // Small icons and the list: every caption shows whole, also one longer than the first
    // row's and one that grows after the rows are shown; the rows line up in equal cells.
    void captionsShowWhole_data() {
        QTest::addColumn<int>("view");
        QTest::newRow("small icons") << int(lvwSmallIcon);
        QTest::newRow("list") << int(lvwList);
    }
    void captionsShowWhole() {
        QFETCH(int, view);
        KeyedList lv;
        ImageList small;
        small.Add("Message", swatch(Qt::yellow));
        lv.SetSmallIcons(&small);
        lv.resize(420, 60);
        for (const char* text : {"Tea", "Recurring Shopping lists", "Nutrition", "Isle Mapping", "Soup"})
            lv.ListItems().Add(QString(), QString::fromLatin1(text), QVariant(), "Message");
        lv.SetView(view);
        lv.show();
        QVERIFY(QTest::qWaitForWindowExposed(&lv));
        QListView* v = lv.iconView();
        auto check = [&] {
            QApplication::processEvents();
            const QFontMetrics metrics(v->font());
            for (int row = 0; row < v->model()->rowCount(); ++row) {
                const QModelIndex index = v->model()->index(row, 0);
                const QString text = index.data().toString();
                QVERIFY2(v->visualRect(index).width() >= 16 + metrics.horizontalAdvance(text), qPrintable(text));
            }
            QVERIFY(v->gridSize().width() >= 16 + metrics.horizontalAdvance("Recurring Shopping lists"));
        };
        check();
        lv.ListItems().Item(5)->SetText("Soup of the day with bread");
        check();
        QVERIFY(v->gridSize().width() >= 16 + QFontMetrics(v->font()).horizontalAdvance("Soup of the day with bread"));
        // More rows than the view holds: the scroll bar reaches them.
        QScrollBar* bar = view == lvwSmallIcon ? v->verticalScrollBar() : v->horizontalScrollBar();
        QTRY_VERIFY(bar->isVisible() && bar->maximum() > 0);
    }

    // A tick by the user raises ItemCheck; a tick from code does not.
    void checkboxes() {
        KeyedList lv;
        lv.SetCheckboxes(true);
        lv.ColumnHeaders().Add("Product");
        ListItem* a = lv.ListItems().Add("a", "Cereal");
        ListItem* b = lv.ListItems().Add("b", "Soup");
        QSignalSpy checked(&lv, &KeyedList::ItemCheck);
        QCOMPARE(a->data(0, Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
        b->SetChecked(true);
        QCOMPARE(checked.size(), 0);
        QAbstractItemModel* model = lv.tree()->model();
        QVERIFY(model->setData(model->index(0, 0), Qt::Checked, Qt::CheckStateRole));
        QCOMPARE(checked.size(), 1);
        QCOMPARE(checked.at(0).at(0).value<ListItem*>(), a);
        QVERIFY(a->Checked());
        lv.SetCheckboxes(false);
        QVERIFY(!a->data(0, Qt::CheckStateRole).isValid());
        QVERIFY(a->Checked());  // the tick is kept, only not shown
    }

    void findItem_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("where");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("match");
        QTest::addColumn<QString>("found");
        QTest::newRow("partial ignores case") << "FLO" << int(lvwText) << 1 << int(lvwPartial) << "Flour";
        QTest::newRow("partial from a later row") << "b" << int(lvwText) << 5 << int(lvwPartial) << "Brown Sugar";
        QTest::newRow("whole word is not a prefix") << "Flo" << int(lvwText) << 1 << int(lvwWholeWord) << "";
        QTest::newRow("whole word") << "brown" << int(lvwText) << 1 << int(lvwWholeWord) << "Brown Sugar";
        QTest::newRow("sub-item") << "bak" << int(lvwSubItem) << 1 << int(lvwPartial) << "Flour";
        QTest::newRow("tag") << "7" << int(lvwTag) << 1 << int(lvwWholeWord) << "apples";
        QTest::newRow("not found") << "zebra" << int(lvwText) << 1 << int(lvwPartial) << "";
    }
    void findItem() {
        QFETCH(QString, text);
        QFETCH(int, where);
        QFETCH(int, start);
        QFETCH(int, match);
        QFETCH(QString, found);
        KeyedList lv;
        fillShoppingList(lv);
        lv.ListItems().Add(QString(), "Brown Sugar")->SetSubItem(3, "Baking");
        lv.ListItems().Item(3)->SetTag("7");
        ListItem* hit = lv.FindItem(text, where, start, match);
        QCOMPARE(hit ? hit->Text() : QString(), found);
    }

    void selectionHitTestAndDrops() {
        QMainWindow window;
        window.setObjectName("frmDiary");
        auto* lv = new KeyedList(&window);
        lv->setObjectName("lvFoodItems");
        window.setCentralWidget(lv);
        window.resize(400, 240);
        fillShoppingList(*lv);
        window.show();
        lv->SetMultiSelect(true);
        lv->ListItems().Item(3)->SetSelected(true);
        lv->ListItems().Item(1)->SetSelected(true);
        QCOMPARE(lv->SelectedItems(), (QList<ListItem*>{lv->ListItems().Item(1), lv->ListItems().Item(3)}));
        ListItem* second = lv->ListItems().Item(2);
        const QPoint at = lv->tree()->visualItemRect(second).center();
        QCOMPARE(lv->HitTest(at), second);

        QSignalSpy dropped(lv, &KeyedList::DragDrop);
        std::unique_ptr<QMimeData> ours(KeyedDrag::Encode(KeyedDrag::PayloadFrom(lv, "", "milk")));
        QVERIFY(!dropOn(lv->viewport(), ours.get(), at));
        lv->setAcceptDrops(true);
        QMimeData urls;
        urls.setUrls({QUrl("file:///etc/passwd")});
        QVERIFY(!dropOn(lv->viewport(), &urls, at));
        QVERIFY(dropOn(lv->viewport(), ours.get(), at));
        QCOMPARE(dropped.size(), 1);
        const auto got = dropped.at(0).at(0).value<DragPayload>();
        QCOMPARE(got.source, QStringLiteral("lvFoodItems"));
        QCOMPARE(got.window, QStringLiteral("frmDiary"));
        QCOMPARE(got.text, QStringLiteral("milk"));
        QCOMPARE(lv->HitTest(dropped.at(0).at(1).toPoint()), second);
    }

    // A selected row removed: a handler of the selection's change, run while the row goes, reads
    // every row that is left as it is (the row going is read whole, never half destroyed).
    void removeASelectedRow() {
        KeyedList lv;
        fillShoppingList(lv);
        lv.SetMultiSelect(true);
        for (int row : {1, 2, 4}) lv.ListItems().Item(row)->SetSelected(true);
        QList<QStringList> seen;
        QObject watching;  // goes first: the list's own end changes the selection too
        connect(lv.tree()->selectionModel(), &QItemSelectionModel::selectionChanged, &watching, [&] {
            QStringList texts;
            for (ListItem* item : lv.SelectedItems()) texts << item->Text();
            seen << texts;
        });
        lv.ListItems().Remove(lv.ListItems().Item(2));
        QCOMPARE(seen, (QList<QStringList>{{"milk", "Butter"}}));
        QCOMPARE(listTexts(lv), (QStringList{"milk", "apples", "Butter"}));
        QCOMPARE(lv.SelectedItems(), (QList<ListItem*>{lv.ListItems().Item(1), lv.ListItems().Item(3)}));
    }

    void reportListLooksRight() {
        QMainWindow window;
        auto* lv = new KeyedList(&window);
        window.setCentralWidget(lv);
        ImageList icons;
        icons.Add("Dsc", swatch(QColor(200, 80, 80)));
        icons.Add("Asc", swatch(QColor(80, 160, 80)));
        lv->SetColumnHeaderIcons(&icons);
        fillShoppingList(*lv);
        lv->ListItems().Item(2)->SetBold(true);
        lv->ListItems().Item(4)->SetForeColor(QColor(100, 100, 100));
        lv->SortByColumnClick(0, true);
        lv->SortByColumnClick(0, true);
        lv->SetSelectedItem(lv->ListItems().Item(2));
        window.resize(440, 180);
        window.show();
        saveShot(window, "keyedlist.png");
    }

    // A popup menu opening over a view, and closing again, leaves the view's focus as it was:
    // no LostFocus (which would switch off the popup's own items just before it shows) and no
    // GotFocus. Focus moving to another control is reported.
    void focusSignalsIgnorePopups_data() {
        QTest::addColumn<bool>("tree");
        QTest::newRow("KeyedTree") << true;
        QTest::newRow("KeyedList") << false;
    }
    void focusSignalsIgnorePopups() {
        QFETCH(bool, tree);
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        QWidget* view = nullptr;
        std::unique_ptr<QSignalSpy> got, lost;
        if (tree) {
            auto* tv = new KeyedTree(&window);
            tv->Nodes().Add(nullptr, tvwLast, "Root", "Recipies");
            got = std::make_unique<QSignalSpy>(tv, &KeyedTree::GotFocus);
            lost = std::make_unique<QSignalSpy>(tv, &KeyedTree::LostFocus);
            view = tv;
        } else {
            auto* lv = new KeyedList(&window);
            fillShoppingList(*lv);
            got = std::make_unique<QSignalSpy>(lv, &KeyedList::GotFocus);
            lost = std::make_unique<QSignalSpy>(lv, &KeyedList::LostFocus);
            view = lv;
        }
        auto* other = new QLineEdit(&window);
        layout->addWidget(view);
        layout->addWidget(other);
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        view->setFocus();
        QTRY_COMPARE(got->size(), 1);

        QMenu menu;
        menu.addAction(QStringLiteral("Display"));
        menu.popup(view->mapToGlobal(QPoint(5, 5)));
        QTRY_VERIFY(menu.isVisible());
        QCOMPARE(lost->size(), 0);
        QCOMPARE(got->size(), 1);
        menu.close();
        QTRY_VERIFY(!menu.isVisible());

        // The offscreen platform deactivates the window as its popup closes (a desktop does not).
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        view->setFocus();
        lost->clear();
        other->setFocus();
        QTRY_COMPARE(lost->size(), 1);
    }

    // A row's text edited in place, in the report view and the icon views: started by the
    // program only; Return keeps what was typed, Escape the text from before; the handler hears
    // of it once, after the row holds it, and only then (the row's flags changing as the editor
    // opens are no end of it). A row removed while edited ends the edit unheard.
    void labelEdit_data() {
        QTest::addColumn<int>("view");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("text");
        for (int view : {int(lvwReport), int(lvwIcon), int(lvwList)}) {
            const QByteArray name = view == lvwReport ? "report" : view == lvwIcon ? "icons" : "list";
            QTest::newRow(name + ", typed and kept") << view << int(Qt::Key_Return) << "Supper";
            QTest::newRow(name + ", cancelled") << view << int(Qt::Key_Escape) << "Dinner";
            QTest::newRow(name + ", row removed") << view << 0 << "";
        }
    }
    void labelEdit() {
        QFETCH(int, view);
        QFETCH(int, key);
        QFETCH(QString, text);
        KeyedList lv;
        lv.ColumnHeaders().Add("Category", 160);
        lv.SetView(view);
        ListItem* other = lv.ListItems().Add(QString(), "Breakfast");
        ListItem* row = lv.ListItems().Add(QString(), "Dinner");
        lv.show();
        lv.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&lv));
        QStringList heard;
        connect(&lv, &KeyedList::AfterLabelEdit, &lv, [&](ListItem* item, const QString& old) {
            heard << item->Text() + "|" + old;
        });
        // The user's double click does not start it.
        QTest::mouseDClick(lv.viewport(), Qt::LeftButton, {}, lv.activeView()->visualRect(lv.tree()->model()->index(0, 0)).center());
        QVERIFY(!qobject_cast<QLineEdit*>(QApplication::focusWidget()));
        lv.StartLabelEdit(row);
        QCOMPARE(lv.LabelEditItem(), row);
        QVERIFY(heard.isEmpty());
        QPointer<QLineEdit> box = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        QVERIFY(box);
        QVERIFY(lv.viewport()->isAncestorOf(box));
        QCOMPARE(box->selectedText(), QString("Dinner"));
        QTest::keyClicks(box, "Supper");
        if (key == 0) {
            lv.ListItems().Remove(row);
            QTRY_VERIFY(!box || !box->isVisible());
            QVERIFY(!lv.LabelEditItem());
            QVERIFY(heard.isEmpty());
            // Nothing is left under way: the next edit opens.
            lv.StartLabelEdit(other);
            QCOMPARE(lv.LabelEditItem(), other);
            return;
        }
        QTest::keyClick(box, Qt::Key(key));
        QTRY_COMPARE(heard, QStringList{text + "|Dinner"});
        QCOMPARE(row->Text(), text);
        QCOMPARE(other->Text(), QString("Breakfast"));
        QVERIFY(!lv.LabelEditItem());
        QVERIFY(!(row->flags() & Qt::ItemIsEditable));
    }
};
PANTROVA_TEST(TestKeyedList)

#include "tst_keyedviews.moc"
