// The aisle-map editor on a store whose map places 300 categories over 50,000 products, 2,000
// of them placed apart in their own aisles, among 2,000 item categories in all.
//
// Times, with the window offscreen and each the best of several runs: opening the editor to a
// filled window, 200 look-ups of a category's name in the window's category box (typed in
// another letter case), and a Save of 300 new placements (dropped from the list onto the
// aisles). Targets: open under 1.5 s, the look-ups under 25 ms, Save under 500 ms. The test whether a product is placed apart
// reads the store's alternate placements once per load, never once per product: the bench
// counts the statements the load runs against that table. The box's completion of typed letters
// (the same 200 names typed a letter at a time) is timed beside the box's own search of the same
// letters (Qt's findText, which folds letters as names do not), each the median of 9 rounds
// taken in turn: at most half as long as the box's own search. Exits with 1 when a target is missed.
#include "bench/support/benchenv.h"
#include "catalog/frmStoreIsleSetup.h"
#include "core/modConnection.h"
#include "platform/data/ado.h"
#include "platform/views/keyeddrag.h"
#include "platform/views/keyedlist.h"
#include "platform/views/keyedtree.h"
#include "platform/views/namefind.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {
const int Categories = benchenv::Size(300, 40);
const int NewCategories = benchenv::Size(300, 40);
const int Products = benchenv::Size(50000, 1000);
const int Alternates = benchenv::Size(2000, 40);
const int AllCategories = benchenv::Size(2000, 200);  // the rest only listed, never placed
const int LookUps = benchenv::Size(200, 20);
constexpr int Aisles = 30;
constexpr int Runs = 3;
constexpr int CompletionRounds = 9;
constexpr double CompletionTarget = 0.5;  // times the box's own search
const QString Store = QStringLiteral("Big Store");

void fill(ado::Connection& cn) {
    ado::InTransaction(cn, [&] {
        for (int c = 0; c < AllCategories; ++c)
            cn.Execute(ado::Write::Import, QStringLiteral("INSERT INTO ItemCategory (Name) VALUES (?)"),
                       {QStringLiteral("Category %1").arg(c, 3, 10, QLatin1Char('0'))});
        for (int c = 0; c < Categories; ++c)
            cn.Execute(ado::Write::Import, QStringLiteral("INSERT INTO IsleMap (Store, ItemCategory, Isle, IsleOrder) VALUES (?, ?, ?, ?)"),
                       {Store, QStringLiteral("Category %1").arg(c, 3, 10, QLatin1Char('0')),
                        QStringLiteral("Aisle %1").arg(c % Aisles, 2, 10, QLatin1Char('0')), c % Aisles + 1});
        for (int i = 0; i < Products; ++i)
            cn.Execute(ado::Write::Import, QStringLiteral("INSERT INTO Product (Name, Manufacturer, Category) VALUES (?, ?, ?)"),
                       {QStringLiteral("Product %1").arg(i, 5, 10, QLatin1Char('0')), QStringLiteral("Maker %1").arg(i % 97),
                        QStringLiteral("Category %1").arg(i % Categories, 3, 10, QLatin1Char('0'))});
        for (int a = 0; a < Alternates; ++a) {
            const int i = a * (Products / Alternates);
            cn.Execute(ado::Write::Import, QStringLiteral("INSERT INTO AlternateIsleMap (StoreName, ItemName, ItemManufacturer, StoreIsle, "
                                      "StoreIsleOrder) VALUES (?, ?, ?, ?, ?)"),
                       {Store, QStringLiteral("Product %1").arg(i, 5, 10, QLatin1Char('0')), QStringLiteral("Maker %1").arg(i % 97),
                        QStringLiteral("Aisle %1").arg((a + 7) % Aisles, 2, 10, QLatin1Char('0')), (a + 7) % Aisles + 1});
        }
    });
}

bool line(const char* what, double value, double target) { return benchenv::ReportMs(what, value, target, 48); }

// The letters a user types into the category box: each of the looked-up names, in small letters,
// a letter at a time.
QStringList typedLetters() {
    QStringList out;
    for (int i = 0; i < LookUps; ++i) {
        const QString name = QStringLiteral("category %1").arg(i * (AllCategories / LookUps), 3, 10, QLatin1Char('0'));
        for (int n = 1; n <= name.size(); ++n) out << name.left(n);
    }
    return out;
}

double median(std::vector<double> ms) {
    std::sort(ms.begin(), ms.end());
    return ms[ms.size() / 2];
}

// The completion of every typed text and the box's own search of it, the two taken in turn in
// each round; false when the two give another entry for some text.
bool timeCompletion(const QComboBox* box, double& completionMs, double& ownSearchMs) {
    const QStringList typed = typedLetters();
    std::vector<int> completed(typed.size()), searched(typed.size());
    std::vector<double> completion, ownSearch;
    for (int round = 0; round < CompletionRounds; ++round) {
        QElapsedTimer t;
        t.start();
        for (qsizetype i = 0; i < typed.size(); ++i) completed[i] = NameFind::StartingInBox(box, typed.at(i));
        completion.push_back(benchenv::Ms(t));
        t.restart();
        for (qsizetype i = 0; i < typed.size(); ++i) searched[i] = box->findText(typed.at(i), Qt::MatchStartsWith);
        ownSearch.push_back(benchenv::Ms(t));
    }
    completionMs = median(completion);
    ownSearchMs = median(ownSearch);
    return completed == searched && std::find(completed.begin(), completed.end(), -1) == completed.end();
}
}  // namespace

int main(int argc, char** argv) {
    benchenv::OffscreenUnlessSet();
    QApplication app(argc, argv);
    QTemporaryDir dir;
    if (!benchenv::OpenFreshDatabase(dir.path())) return 2;
    fill(modConnection::cnDatabase());

    double open = 1e18, lookUps = 1e18, save = 1e18;
    double completion = 0, ownSearch = 0;
    int found = 0;
    bool completedRight = true;
    int nodes = 0, written = 0, statements = 0;
    for (int run = 0; run < Runs; ++run) {
        modConnection::cnDatabase().Execute(ado::Write::Import, QStringLiteral("DELETE FROM IsleMap WHERE [ID] > ?"), {Categories});
        benchenv::StatementCounter alternateStatements({"AlternateIsleMap"});
        QElapsedTimer t;
        t.start();
        auto* w = new frmStoreIsleSetup;
        w->Load(Store);
        w->show();
        QCoreApplication::processEvents();
        open = std::min(open, t.nsecsElapsed() / 1e6);
        alternateStatements.Stop();
        statements = alternateStatements.Count();
        nodes = w->tvIsleMap->Nodes().Count();
        // Names of categories over the whole box, typed in small letters.
        t.restart();
        found = 0;
        for (int i = 0; i < LookUps; ++i) {
            const QString name = QStringLiteral("category %1").arg(i * (AllCategories / LookUps), 3, 10, QLatin1Char('0'));
            if (NameFind::InBox(w->cboItemCategory, name) >= 0) ++found;
        }
        lookUps = std::min(lookUps, t.nsecsElapsed() / 1e6);
        // Typed letters completed in the same box, keyed by the look-ups before.
        if (run == Runs - 1) completedRight = timeCompletion(w->cboItemCategory, completion, ownSearch);
        // 300 of the unplaced categories go onto the aisles, ten at a time.
        for (int c = 0; c < NewCategories / 10; ++c) {
            for (int k = 1; k <= w->lvCategories->ListItems().Count(); ++k)
                w->lvCategories->ListItems().Item(k)->SetSelected(k <= 10);
            TreeNode* aisle = w->tvIsleMap->Nodes().Item(QStringLiteral("Aisle %1").arg(c % Aisles, 2, 10, QLatin1Char('0')));
            aisle->EnsureVisible();
            w->tvIsleMap_DragDrop(KeyedDrag::PayloadFrom(w->lvCategories, QString(), QString()),
                                  w->tvIsleMap->visualItemRect(aisle).center());
        }
        t.restart();
        w->SaveIsleMap();
        save = std::min(save, t.nsecsElapsed() / 1e6);
        written = int(modConnection::cnDatabase().Scalar(QStringLiteral("SELECT COUNT(*) FROM IsleMap")).toLongLong()) -
                  Categories;
        delete w;
    }
    std::printf("bench/aisle_editor: %d categories placed over %d products, %d alternate placements, %d categories "
                "in all; %d nodes\n",
                Categories, Products, Alternates, AllCategories, nodes);
    std::printf("  statements on AlternateIsleMap while opening: %d (not one per product)\n", statements);
    bool ok = line("open the editor to a filled window", open, 1500);
    ok = line(qPrintable(QStringLiteral("%1 look-ups in a box of %2 categories").arg(LookUps).arg(AllCategories)), lookUps,
              25) && ok;
    ok = benchenv::ReportRatio(qPrintable(QStringLiteral("%1 completions of typed letters (median of %2)")
                                              .arg(typedLetters().size())
                                              .arg(CompletionRounds)),
                               completion, ownSearch, CompletionTarget, 48) &&
         ok;
    ok = line(qPrintable(QStringLiteral("Save of %1 new placements").arg(written)), save, 500) && ok;
    bool right = benchenv::Check(statements < 10, "the alternate placements read once per load");
    right = benchenv::Check(written == NewCategories, "every new placement saved") && right;
    right = benchenv::Check(found == LookUps, "every category looked for found") && right;
    right = benchenv::Check(completedRight, "every typed text completed to the entry the box's own search gives") && right;
    return benchenv::Exit(right, ok);
}
