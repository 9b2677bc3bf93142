// The handheld exchange on large data.
//
// The costing command on 50,000 products and 50,000 handheld rows (20,000 with a new price,
// 20,000 returned as they were sent, 10,000 new products), each step timed with its rows per
// second; then the review window loading a 20,000-record List.pdb ("&Synch": the check scan and
// the load), each the best of three rounds. Targets: the whole costing command under 10 s; the
// review's load under 1 s. Prints the figures beside the targets; exits with 1 when one is
// missed.
//
// The common application-data folder (the exchange databases and the add-on folder) is pointed
// at a temporary folder, so nothing of the user's is touched.
#include "core/clsRegistry.h"
#include "core/modConnection.h"
#include "core/modGlobals.h"
#include "exchange/clsPalmCosting.h"
#include "exchange/frmShoppingListSynch.h"
#include "exchange/modCostingSynch.h"
#include "exchange/modListDatabase.h"
#include "exchange/modStoreSynch.h"
#include "platform/data/ado.h"
#include "platform/system/handheld.h"
#include "platform/views/keyedlist.h"
#include "platform/data/settingsstore.h"
#include "bench/support/benchenv.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

namespace {
const int Products = benchenv::Size(50000, 1000);
const int Changed = benchenv::Size(20000, 400);    // handheld rows of known products with a new price
const int Unchanged = benchenv::Size(20000, 400);  // returned as they were sent
const int Added = benchenv::Size(10000, 200);      // products new on the handheld
const int Stores = benchenv::Size(50, 10);
const int ListRecords = benchenv::Size(20000, 400);

bool line(const char* what, double value, double target, const char* unit) {
    const bool ok = target <= 0 || value < target;
    if (target > 0)
        std::printf("  %-52s %10.1f %-6s (target < %.0f %s)  %s\n", what, value, unit, target, unit, ok ? "ok" : "MISSED");
    else
        std::printf("  %-52s %10.1f %-6s\n", what, value, unit);
    return ok;
}

QString productName(int i) { return QStringLiteral("Product %1").arg(i, 6, 10, QLatin1Char('0')); }

void fillMainDatabase() {
    ado::Connection& cn = modConnection::cnDatabase();
    ado::InTransaction(cn, [&] {
        for (int i = 0; i < Products; ++i)
            cn.Execute(ado::Write::Import, QStringLiteral("INSERT INTO Product (Manufacturer, Name, Size, Category, Cost, lookout, Barcode) "
                                      "VALUES (?, ?, ?, 'Any', ?, 0, '0')"),
                       {QStringLiteral("Maker %1").arg(i % 300), productName(i), QStringLiteral("%1 g").arg(100 + i % 7),
                        1.0 + (i % 500) / 100.0});
        for (int i = 0; i < Stores; ++i)
            cn.Execute(ado::Write::Import, QStringLiteral("INSERT INTO Store (Name, isles) VALUES (?, 10)"), {QStringLiteral("Store %1").arg(i)});
    });
}

// What the handheld sends back: the catalogue as sent last time (table Sent), some of it priced anew.
void fillExchange() {
    clsPalmCosting palm;
    ado::Connection& cn = palm.connection();
    ado::InTransaction(cn, [&] {
        for (int i = 0; i < Changed + Unchanged; ++i) {
            const QVariantList sent{productName(i), QStringLiteral("Maker %1").arg(i % 300),
                                    QStringLiteral("%1 g").arg(100 + i % 7), 1.0 + (i % 500) / 100.0};
            cn.Execute(ado::Write::Import, QStringLiteral("INSERT INTO Sent (product, Manufacturer, Size, ItemCost) VALUES (?,?,?,?)"), sent);
            QVariantList back = sent;
            if (i < Changed) back[3] = back[3].toDouble() + 0.25;
            cn.Execute(ado::Write::Import, QStringLiteral("INSERT INTO Costing (product, Manufacturer, Size, ItemCost) VALUES (?,?,?,?)"), back);
        }
        for (int i = 0; i < Added; ++i)
            cn.Execute(ado::Write::Import, QStringLiteral("INSERT INTO Costing (product, Manufacturer, Size, ItemCost) VALUES (?,?,?,?)"),
                       {QStringLiteral("New %1").arg(i), QStringLiteral("Farm"), QStringLiteral("1 kg"), 2.5});
    });
}

bool writeListFile() {
    QDir().mkpath(Handheld::AddOnFolder());
    Handheld::PdbFile file = Handheld::EmptyDatabase(QStringLiteral("List"));
    for (int i = 0; i < ListRecords; ++i) {
        Handheld::PalmListRecord r;
        r.RecordID = i + 1;
        r.ListName = i % 10 == 9 ? QStringLiteral("Other") : QStringLiteral("Weekly");
        r.ListItem = productName(i);
        r.ListItemManufacturer = QStringLiteral("Any");
        r.ListItemCategory = QStringLiteral("Category %1").arg(i % 40);
        r.ListItemQuantity = 1;
        if (i % 2 == 0) {
            r.ListItemPurchased = 1;
            r.ItemCost = 12500 + i;
            r.ItemPurchaseDate = QDateTime(QDate(2026, 12, 1), QTime(12, 0), Qt::UTC);
        }
        file.append(Handheld::EncodeListRecord(r));
    }
    return file.save(Handheld::AddOnFolder() + QStringLiteral("/List.pdb"), nullptr);
}

}  // namespace

int main(int argc, char** argv) {
    QTemporaryDir dir;
    benchenv::OffscreenUnlessSet();
    QApplication app(argc, argv);
    if (!benchenv::OpenFreshDatabase(dir.path())) return 2;
    bool ok = true;

    fillMainDatabase();
    fillExchange();
    modGlobals::Registry().PalmCostingInstalled(true);
    std::printf("Costing synchronisation: %d products, %d handheld rows, %d stores\n", Products, Changed + Unchanged + Added,
                Stores);
    // The best of a few rounds (each step the best of its own), the data laid down afresh for each.
    ado::Connection& cn = modConnection::cnDatabase();
    double storeMs = 1e18, priceMs = 1e18, sendMs = 1e18, wholeMs = 1e18;
    int productsAfter = 0;
    const auto layDownAfresh = [&] {
        cn.Execute(ado::Write::Import, QStringLiteral("DELETE FROM Product"));
        cn.Execute(ado::Write::Import, QStringLiteral("DELETE FROM Store"));
        fillMainDatabase();
        {
            clsPalmCosting palm;
            palm.connection().Execute(ado::Write::Import, QStringLiteral("DELETE FROM Sent"));
            palm.connection().Execute(ado::Write::Import, QStringLiteral("DELETE FROM Costing"));
        }
        fillExchange();
    };
    for (int round = 0; round < benchenv::Rounds; ++round) {
        if (round > 0) layDownAfresh();
        QElapsedTimer t;
        t.start();
        if (!modCostingSynch::InstallProductFile()) return 2;
        const qint64 install = t.nsecsElapsed();
        if (!modStoreSynch::SynchStoreToPalm()) return 2;
        const qint64 stores = t.nsecsElapsed();
        if (!modCostingSynch::SynchPalmToProduct()) return 2;
        const qint64 prices = t.nsecsElapsed();
        if (!modCostingSynch::SynchProductToPalm()) return 2;
        const qint64 sent = t.nsecsElapsed();
        storeMs = std::min(storeMs, (stores - install) / 1e6);
        priceMs = std::min(priceMs, (prices - stores) / 1e6);
        sendMs = std::min(sendMs, (sent - prices) / 1e6);
        wholeMs = std::min(wholeMs, sent / 1e6);
        productsAfter = cn.Scalar(QStringLiteral("SELECT count(*) FROM Product")).toInt();
        if (productsAfter != Products + Added) {
            std::fprintf(stderr, "expected %d products, found %d\n", Products + Added, productsAfter);
            return 2;
        }
    }
    line("stores sent", storeMs, 0, "ms");
    line("stores sent, rows per second", Stores / (storeMs / 1000.0), 0, "rows/s");
    line("prices taken in (with the clearing and compaction)", priceMs, 0, "ms");
    line("prices taken in, rows per second", (Changed + Unchanged + Added) / (priceMs / 1000.0), 0, "rows/s");
    line("catalogue sent", sendMs, 0, "ms");
    line("catalogue sent, rows per second", productsAfter / (sendMs / 1000.0), 0, "rows/s");
    ok &= line("whole costing command", wholeMs, 10000, "ms");
    // The name columns' share of taking the prices in: the same step, on the same data laid down
    // afresh, with the rule taken off the connection, rounds in turn.
    bool synched = true;
    const benchenv::RuleShare priceShare = benchenv::BestWithAndWithoutNameRule(
        benchenv::Rounds, [&] { synched = modCostingSynch::SynchPalmToProduct() && synched; },
        [&] {
            layDownAfresh();
            synched = modCostingSynch::InstallProductFile() && modStoreSynch::SynchStoreToPalm() && synched;
        });
    if (!synched) return 2;
    benchenv::ReportRuleShare("prices taken in, the name rule's share", priceShare, 0, 52);

    std::printf("Review of a synchronised list: %d records in List.pdb\n", ListRecords);
    if (!writeListFile()) return 2;
    SettingsStore::setValue(QStringLiteral("Settings"), QStringLiteral("InstallDir"), dir.path());
    cn.Execute(ado::Write::Import, QStringLiteral("INSERT INTO ShopList (Name, ItemName, PalmSynch) VALUES ('Weekly', 'Milk', 1)"));
    // The best of a few rounds, each on a window of its own.
    frmShoppingListSynch* w = nullptr;
    double loadMs = 1e18;
    for (int round = 0; round < benchenv::Rounds; ++round) {
        delete w;
        w = new frmShoppingListSynch;
        w->cboShoppingLists->setEditText(QStringLiteral("Weekly"));
        QElapsedTimer t;
        t.start();
        w->cmdSynch_Click();
        loadMs = std::min(loadMs, t.nsecsElapsed() / 1e6);
        if (w->lvLists->ListItems().Count() != ListRecords * 9 / 10) {
            std::fprintf(stderr, "expected %d rows, found %d\n", ListRecords * 9 / 10, w->lvLists->ListItems().Count());
            return 2;
        }
    }
    ok &= line("\"&Synch\": check and load of the list", loadMs, 1000, "ms");
    line("records scanned per second", ListRecords / (loadMs / 1000.0), 0, "rows/s");
    w->cmdOK_Click();
    delete w;
    return benchenv::Exit(true, ok);
}
