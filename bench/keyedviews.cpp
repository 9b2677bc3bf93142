// Fills the keyed tree and list with 50,000 entries and prints how long the common
// operations take: adding, finding by key, reading positions, sorting, switching views, clearing.
// Each figure is the best of three rounds, each round on a tree or list of its own.
#include "bench/support/benchenv.h"
#include "platform/views/imagelist.h"
#include "platform/views/keyedlist.h"
#include "platform/views/keyedtree.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPainter>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <utility>
#include <vector>

namespace {
// Keep N below about 271,000: the row texts multiply i by 7919 in int, which overflows beyond
// that.
const int N = benchenv::Size(50000, 1000);  // a multiple of 200: the node at N / 2 + 50 is under "Category 050"
const int Changed = benchenv::Size(1000, 100);  // nodes removed, rows added

// Each step's fastest time over the rounds, in the order the steps first ran.
std::vector<std::pair<const char*, double>> best;

// Books the time since the last restart under what and starts the next step. Names are compared by
// content, so two steps sharing a name before printBest merge into one figure. Only the pointer is
// kept, so what must outlive best; the callers pass literals.
void report(const char* what, QElapsedTimer& t) {
    const double ms = t.nsecsElapsed() / 1e6;
    t.restart();
    for (auto& [name, fastest] : best)
        if (std::strcmp(name, what) == 0) {
            fastest = std::min(fastest, ms);
            return;
        }
    best.emplace_back(what, ms);
}

// Emptying best keeps the tree's "clear" from being merged with the list's step of that name.
void printBest() {
    for (const auto& [name, fastest] : best) std::printf("  %-52s %8.1f ms\n", name, fastest);
    best.clear();
}

QIcon swatch(const QColor& c) {
    QPixmap pm(16, 16);
    pm.fill(c);
    return QIcon(pm);
}
}  // namespace

int main(int argc, char** argv) {
    // Has to precede QApplication, which picks its platform plugin while it is constructed.
    benchenv::OffscreenUnlessSet();
    QApplication app(argc, argv);
    // Lives outside the rounds because the views are handed its address and must not outlast it.
    ImageList images;
    images.Add("Category", swatch(Qt::darkYellow));
    images.Add("Recipe", swatch(Qt::darkGreen));

    bool right = true;
    std::printf("KeyedTree, %d recipe nodes under 100 categories, %d removed (window shown)\n", N, Changed);
    for (int round = 0; round < benchenv::Rounds; ++round) {
        KeyedTree tv;
        tv.SetImageList(&images);
        tv.resize(300, 600);
        tv.show();
        QElapsedTimer t;
        // Starts after the window is shown, so building and showing it are not counted.
        t.start();
        tv.SetRedraw(false);
        TreeNode* root = tv.Nodes().Add(nullptr, tvwLast, "Root", "Recipies");
        root->SetSorted(true);
        for (int c = 0; c < 100; ++c) {
            // Names arrive in falling order, Category 099 first and Category 000 last, so the
            // sorted root does not get them ready sorted.
            const QString name = QStringLiteral("Category %1").arg(99 - c, 3, 10, QLatin1Char('0'));
            TreeNode* n = tv.Nodes().Add(root, tvwChild, name, name, "Category");
            n->SetTag("RecipeCategory");
            n->SetBold(true);
        }
        for (int i = 0; i < N; ++i) {
            // Recipes go round the categories: recipe 250 lands under Category 050 with the key
            // "Recipe 250Category 050". The finding and removing loops below must build the same
            // string.
            const QString category = QStringLiteral("Category %1").arg(i % 100, 3, 10, QLatin1Char('0'));
            const QString title = QStringLiteral("Recipe %1").arg(i);
            TreeNode* n = tv.Nodes().Add(category, tvwChild, title + category, title, "Recipe");
            n->SetTag("Recipe Title");
            n->SetForeColor(QColor(100, 100, 100));
        }
        // Inside the timed step, so whatever work redraw held back counts towards adding.
        tv.SetRedraw(true);
        report("add the nodes (key, picture, tag, colour)", t);
        int found = 0;
        for (int i = 0; i < N; ++i) {
            const QString category = QStringLiteral("Category %1").arg(i % 100, 3, 10, QLatin1Char('0'));
            found += tv.Nodes().TryItem(QStringLiteral("Recipe %1").arg(i) + category) != nullptr;
        }
        report("find every node by key", t);
        qint64 sum = 0;
        for (int i = 1; i <= tv.Nodes().Count(); ++i) sum += tv.Nodes().Item(i)->Index();
        report("walk the collection by position, reading Index", t);
        // Counts only the grandchildren of the root, so a complete walk gives N.
        int visited = 0;
        for (TreeNode* c = root->Child(); c; c = c->Next())
            for (TreeNode* r = c->Child(); r; r = r->Next()) ++visited;
        report("walk every category's children by Next", t);
        root->SetExpanded(true);
        tv.Nodes().Item("Category 050")->SetExpanded(true);
        // With N at 50,000 this is recipe 25050, and 25050 % 100 = 50 puts it under the category
        // just expanded. Processing events then brings the painting into the figure.
        tv.Nodes().Item(QStringLiteral("Recipe %1Category 050").arg(N / 2 + 50))->EnsureVisible();
        app.processEvents();
        report("expand, scroll to a node and paint", t);
        // Takes the first recipes, spread evenly: 1,000 removals take ten from each category. The
        // position read afterwards charges any renumbering put off until then to this step.
        for (int i = 0; i < Changed; ++i) tv.Nodes().Remove(QStringLiteral("Recipe %1").arg(i) + QStringLiteral("Category %1").arg(i % 100, 3, 10, QLatin1Char('0')));
        (void)tv.Nodes().Item(2)->Index();
        report("remove nodes by key, then read a position", t);
        tv.Nodes().Clear();
        report("clear", t);
        // The times cover all rounds, while the counts printed and checked are the last round's.
        if (round == benchenv::Rounds - 1) {
            printBest();
            std::printf("  (found %d, index sum %lld, visited %d)\n", found, sum, visited);
            right &= benchenv::Check(found == N && visited == N, "every node found by its key and walked");
        }
    }

    std::printf("KeyedList, %d rows with 3 sub-items, %d added (window shown)\n", N, Changed);
    for (int round = 0; round < benchenv::Rounds; ++round) {
        KeyedList lv;
        lv.SetSmallIcons(&images);
        lv.SetIcons(&images);
        lv.resize(500, 600);
        lv.show();
        for (const char* h : {"Item", "Quantity", "Size", "Style"}) lv.ColumnHeaders().Add(h, 100);
        QElapsedTimer t;
        t.start();
        lv.SetRedraw(false);
        for (int i = 0; i < N; ++i) {
            // 7919 shares no factor with N, so each text from 0 to N - 1 occurs once, in scattered
            // order: with 50,000 rows, row 1 is Item 7919 and row 7 is Item 5433.
            ListItem* item = lv.ListItems().Add(QStringLiteral("k%1").arg(i), QStringLiteral("Item %1").arg((i * 7919) % N), QVariant(), "Recipe");
            item->SetSubItem(1, QString::number(i % 12));
            item->SetSubItem(2, QStringLiteral("lb"));
            item->SetSubItem(3, QStringLiteral("Style %1").arg(i % 40));
        }
        lv.SetRedraw(true);
        report("add the rows", t);
        int found = 0;
        for (int i = 0; i < N; ++i) found += lv.ListItems().TryItem(QStringLiteral("k%1").arg(i)) != nullptr;
        report("find every row by key", t);
        lv.SortByColumnClick(0);
        report("sort by the text column (descending)", t);
        // Only 40 different styles exist, so this sort meets long runs of equal values, 1,250 rows
        // each at full size.
        lv.SortByColumnClick(3);
        report("sort by a sub-item column (ascending)", t);
        qint64 sum = 0;
        // Goes by key, in the order of adding, so the figure includes the lookups.
        for (int i = 0; i < N; ++i) sum += lv.ListItems().TryItem(QStringLiteral("k%1").arg(i))->Index();
        report("read every row's Index after sorting", t);
        // The n prefix keeps these keys apart from the k keys. The rows have no sub-items, so
        // their text in the sorted column is empty.
        for (int i = 0; i < Changed; ++i) lv.ListItems().Add(QStringLiteral("n%1").arg(i), QStringLiteral("New %1").arg(i));
        (void)lv.ListItems().Item(1);
        report("add rows to the sorted list, then read one", t);
        // Looks for Item 4999 at full size; a partial match may also stop at a longer text such as
        // Item 49990, so only whether a row was hit is checked.
        ListItem* hit = lv.FindItem(QStringLiteral("Item %1").arg(N / 10 - 1), lvwText, 1, lvwPartial);
        report("FindItem (partial, scans the rows)", t);
        for (int view : {lvwIcon, lvwSmallIcon, lvwList, lvwReport}) {
            lv.SetView(view);
            app.processEvents();
        }
        report("switch through the four views, painting each", t);
        // From here on hit may only be tested against null, as its row has left the list.
        lv.ListItems().Clear();
        report("clear", t);
        if (round == benchenv::Rounds - 1) {
            printBest();
            std::printf("  (found %d, index sum %lld, hit %s)\n", found, sum, hit ? "yes" : "no");
            right &= benchenv::Check(found == N && hit, "every row found by its key, and the partial find");
        }
    }
    // No step has a target time, so the second argument is simply true and only the checks can
    // count against the run.
    return benchenv::Exit(right, true);
}
