// dietally on 8,790 foods and three years of diary (1,100 days, 20,000 foods eaten): start-up to
// a filled window (under 1 s; the food list and the tree each under 400 ms), a day click (under
// 20 ms), a food dropped on a meal (under 50 ms) and the copy dialog's opening (under 400 ms).
// Each figure is the best of three runs, the click and the drop the slowest of many. Prints the
// figures beside the targets; exits with 1 when one is missed.
#include "bench/support/benchenv.h"
#include "dietally/clsMealItems.h"
#include "dietally/frmMain.h"
#include "dietally/frmPVSynch.h"
#include "dietally/modGlobals.h"
#include "dietally/modStartup.h"
#include "platform/data/ado.h"
#include "platform/data/database.h"
#include "platform/views/keyeddrag.h"
#include "platform/views/keyedlist.h"
#include "platform/views/keyedtree.h"
#include "platform/windows/msgbox.h"
#include "platform/base/vb.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

namespace {
// The counts checked at the end of main derive from these three, so the fill loops and those
// checks must go on using the same constants.
const int Foods = benchenv::Size(8790, 300);
const int Days = benchenv::Size(1100, 100);
const int Eaten = benchenv::Size(20000, 1000);
const char* const Meals[4] = {"Breakfast", "Lunch", "Dinner", "Snack"};

// Pads the number to five digits, so food 7 is "Food item 00007, raw". The nutrition table, the
// diary rows and the dropped foods all take their names from here and so match by text.
QString foodName(int i) { return QStringLiteral("Food item %1, raw").arg(i, 5, 10, QLatin1Char('0')); }

// Writes the foods into one database file and the diary into another, each over a connection of
// its own that is closed before main opens the two through dietally. Gives false when either file
// cannot be created.
bool fill(const QString& folder) {
    QString error;
    if (!Database::CreateFresh(folder + "/Pantrova.mdb", &error) ||
        !Database::CreateFromSql(folder + "/QPItems.mdb", Database::QpItemsSql(), &error)) {
        std::fprintf(stderr, "cannot create the databases: %s\n", qPrintable(error));
        return false;
    }
    ado::Connection main;
    main.Open(ado::JetConnectionString(folder + "/Pantrova.mdb"));
    // One transaction around all the rows, so SQLite commits once and not once per insert.
    ado::InTransaction(main, [&] {
        for (int i = 0; i < Foods; ++i)
            main.Execute(ado::Write::Import, QStringLiteral("INSERT INTO Nutrition (Item, Gram_Weight_1_Description, Calories, Total_Fat, "
                                        "saturated_fat, Monounsqaturated_fat, Polyunsaturated_Fat, Dietary_fibre, "
                                        "Calcium, Iron, Sodium, Vitamin_A, Vitamin_C, Cholesterol) "
                                        "VALUES (?, '1 cup', ?, ?, 1.5, 1, 0.5, ?, 12, 0.4, 80, 150, 2, 5)"),
                         {foodName(i), 40 + i % 400, (i % 20) * 0.7, i % 6});
    });
    main.Close();
    ado::Connection items;
    items.Open(ado::JetConnectionString(folder + "/QPItems.mdb"));
    ado::InTransaction(items, [&] {
        // With 1,100 days the diary runs from 1,070 days ago to 29 days ahead, so today lies
        // within it. Main works out the same first day to build its node keys; change both
        // together.
        const QDate first = QDate::currentDate().addDays(-Days + 30);
        for (int d = 0; d < Days; ++d) {
            items.Execute(ado::Write::Import, QStringLiteral("INSERT INTO DailyInfo (InfoDate, DailyTotal, BreakfastPoints, LunchPoints, "
                                         "DinnerPoints, SnackPoints, ActivityCredit) VALUES (?, 30, 6, 8, 10, 6, 2)"),
                          {vb::IsoDate(first.addDays(d))});
        }
        // The day id counts on the DailyInfo rows being numbered from 1 in the order inserted
        // above. Each full pass over the days moves on to the next meal: i = 2500 gives food 8710,
        // day id 301 and, as 2500 / 1100 is 2, Dinner.
        for (int i = 0; i < Eaten; ++i)
            items.Execute(ado::Write::Import, QStringLiteral("INSERT INTO ItemData (ItemName, DailyInfoID, DailyMeal, ItemCalories, ItemFat, "
                                         "ItemFiber, ItemPVSynch) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                          {foodName(i * 7 % Foods), 1 + i % Days, QString::fromLatin1(Meals[i / Days % 4]),
                           40 + i % 400, (i % 20) * 0.7 + 3, i % 6, i % 3 == 0 ? 1 : 0});
    });
    items.Close();
    return true;
}
}  // namespace

int main(int argc, char** argv) {
    // Comes before the QApplication, which picks its platform plugin when it is constructed.
    benchenv::OffscreenUnlessSet();
    QApplication app(argc, argv);
    QTemporaryDir dir;
    if (!fill(dir.path())) return 2;
    // Questions are answered Yes, so every drop is stored.
    MessageBoxService::setResponder([](const MessageBoxRecord& box) {
        if (box.title != QLatin1String("Continue")) std::fprintf(stderr, "box: %s\n", qPrintable(box.text));
        return int(vbYes);
    });
    if (!dietally::OpenDatabases(dir.path())) return 2;

    // Start values far above any real time, so the first run's figure replaces them.
    double start = 1e9, list = 1e9, tree = 1e9, synch = 1e9;
    int rows = 0, nodes = 0, synchNodes = 0;
    for (int run = 0; run < 3; ++run) {
        QElapsedTimer t;
        t.start();
        {
            // Construction, showing, loading and the first round of events all count as start-up.
            // The counts are read after the clock, while the window still exists; its destruction
            // is not timed.
            dietally::frmMain w;
            w.show();
            w.Form_Load();
            QCoreApplication::processEvents();
            start = std::min(start, benchenv::Ms(t));
            rows = w.lvFoodItems->ListItems().Count();
            nodes = w.tvItems->Nodes().Count();
        }
        // A second window without Form_Load, so the food list and the tree can be filled and timed
        // one at a time. The columns are made before the clock restarts.
        dietally::frmMain w;
        w.show();
        w.MakeFoodColumns();
        t.restart();
        w.LoadFoodItems();
        list = std::min(list, benchenv::Ms(t));
        t.restart();
        // Redrawing is off while the nodes go in. Reading the diary through ExistingNodes and
        // turning redrawing back on both fall within the measured time.
        w.tvItems->SetRedraw(false);
        dietally::frmMain::AddNodes(w.tvItems, dietally::clsMealItems::ExistingNodes(dietally::TreeFoods::All),
                                    QStringLiteral("LoadExistingItems"));
        w.tvItems->SetRedraw(true);
        tree = std::min(tree, benchenv::Ms(t));
        t.restart();
        {
            dietally::frmPVSynch s(&w);
            synch = std::min(synch, benchenv::Ms(t));
            synchNodes = s.tvExportItems->Nodes().Count();
        }
    }

    // Day clicks and drops on a filled window: the slowest of each.
    dietally::frmMain w;
    w.show();
    w.Form_Load();
    QCoreApplication::processEvents();
    double click = 0, drop = 0;
    QList<double> drops;
    const QDate first = QDate::currentDate().addDays(-Days + 30);
    // Steps of 17 days spread the clicks over the diary without repeating a day: with 1,100 days
    // the last is day 59 * 17 = 1003. The node is looked up before the clock starts.
    for (int d = 0; d < 60; ++d) {
        TreeNode* day = w.tvItems->Nodes().Item(vb::IsoDate(first.addDays(d * 17 % Days)));
        QElapsedTimer t;
        t.start();
        w.tvItems_NodeClick(day);
        click = std::max(click, benchenv::Ms(t));
    }
    for (int d = 0; d < 30; ++d) {
        // A meal's key is its day's ISO date followed by "::" and the meal's name.
        TreeNode* meal = w.tvItems->Nodes().Item(vb::IsoDate(first.addDays(d * 31 % Days)) + "::Lunch");
        // The drop handler is given a point, not a node, and Qt returns no valid rectangle for an
        // item under a collapsed parent. The meal must therefore be made visible before its centre
        // is taken.
        meal->EnsureVisible();
        const QPoint at = w.tvItems->visualItemRect(meal).center();
        const DragPayload food = KeyedDrag::PayloadFrom(w.lvFoodItems, QString(), foodName(d * 97 % Foods));
        QElapsedTimer t;
        t.start();
        w.tvItems_DragDrop(food, at);
        drop = std::max(drop, benchenv::Ms(t));
        drops << benchenv::Ms(t);
    }
    // &= on a bool does not short-circuit, so every figure is still printed after one has missed
    // its target.
    bool ok = true;
    ok &= benchenv::ReportAtMost("start-up to a filled window", start, 1000);
    ok &= benchenv::ReportAtMost("  food list (8,790 foods)", list, 400);
    ok &= benchenv::ReportAtMost("  diary tree (1,100 days, 20,000 foods)", tree, 400);
    ok &= benchenv::ReportAtMost("day click (slowest of 60)", click, 20);
    ok &= benchenv::ReportAtMost("drop of a food on a meal (slowest of 30)", drop, 50);
    ok &= benchenv::ReportAtMost("copy dialog opening", synch, 400);
    // A drop commits one row: its time is mostly the disk's flush of that commit.
    std::sort(drops.begin(), drops.end());
    // Needs the sorted list: of 30 drops the median is taken at index 15, the fastest at index 0.
    std::printf("  drops: median %.1f ms, fastest %.1f ms\n", drops.at(drops.size() / 2), drops.first());
    const long long stored = dietally::cnItems().Scalar(QStringLiteral("SELECT COUNT(*) FROM ItemData")).toLongLong();
    std::printf("  %d foods listed, %d tree nodes, %d nodes to copy, %lld foods stored after the drops\n", rows, nodes,
                synchNodes, stored);
    dietally::CloseDatabases();
    // Each day gives five nodes, itself and its four meals, and each food eaten one more: 1,100 *
    // 5 + 20,000 = 25,500. The node count was taken before the drops, while the stored rows
    // include them; the 30 must follow the drop loop's count.
    const bool complete = rows == Foods && nodes == Days * 5 + Eaten && stored == Eaten + 30;
    if (!complete) std::printf("  the window did not hold every food and day\n");
    // A drop past the day's points asks whether to go on, answered Yes; any other box is a failure.
    bool asked = true;
    for (const MessageBoxRecord& box : benchenv::TakeBoxes())
        if (box.title != QLatin1String("Continue"))
            asked = benchenv::Check(false, qPrintable(QStringLiteral("a box shown: \"%1\": %2").arg(box.title, box.text)));
    return benchenv::Exit(complete && asked, ok);
}
