// The shopping-list editor on a catalogue of 50,000 products.
//
// Times, with the windows offscreen: opening the editor on a saved list of 2,000 rows (the
// window built, its pick lists filled from the catalogue, the rows loaded with their merge
// check, the window shown), saving those rows back (one transaction with the coupon claims and the message), and
// loading the product picker with every product. Each is the best of a few runs. The save is
// also timed beside the same saves without the name columns' rule, to show the rule's share.
// Targets: opening under 1 s, saving under 300 ms, the picker's load under 500 ms. Prints the
// figures beside the targets; exits with 1 when one is missed.
#include "bench/support/benchenv.h"

#include "core/modConnection.h"
#include "lists/frmShoppingList.h"
#include "lists/frmShoppingListUpdateAdd.h"
#include "platform/data/ado.h"
#include "platform/views/keyedlist.h"
#include "platform/data/settingsstore.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>

namespace {
const int ProductCount = benchenv::Size(50000, 1000);
const int ListRows = benchenv::Size(2000, 100);
constexpr int Runs = 3;

void fill(ado::Connection& cn) {
    ado::InTransaction(cn, [&] {
        for (int i = 0; i < ProductCount; ++i)
            cn.Execute(ado::Write::Import, QStringLiteral("INSERT INTO Product (Manufacturer, Name, Size, Category, Cost) VALUES (?, ?, ?, ?, ?)"),
                       {QStringLiteral("Maker %1").arg(i % 500), QStringLiteral("Product %1").arg((i * 7919) % ProductCount),
                        QStringLiteral("%1 oz").arg(i % 32), QStringLiteral("Category %1").arg(i % 40), 1 + (i % 400) / 100.0});
        for (int i = 0; i < 32; ++i) cn.Execute(ado::Write::Import, QStringLiteral("INSERT INTO ItemSize (Name) VALUES (?)"), {QStringLiteral("%1 oz").arg(i)});
        for (int i = 0; i < 40; ++i)
            cn.Execute(ado::Write::Import, QStringLiteral("INSERT INTO ItemCategory (Name) VALUES (?)"), {QStringLiteral("Category %1").arg(i)});
        for (int i = 0; i < 500; ++i)
            cn.Execute(ado::Write::Import, QStringLiteral("INSERT INTO Manufacturer (Name) VALUES (?)"), {QStringLiteral("Maker %1").arg(i)});
        for (int i = 0; i < 200; ++i)
            cn.Execute(ado::Write::Import, QStringLiteral("INSERT INTO Coupons (Manufacturer, Product, Size, OwnerList) VALUES (?, ?, ?, '')"),
                       {QStringLiteral("Maker %1").arg(i), QStringLiteral("Product %1").arg(i * 10), QStringLiteral("%1 oz").arg(i % 32)});
        // The saved list: 2,000 different items, a few with fraction quantities and coupons.
        for (int i = 0; i < ListRows; ++i)
            cn.Execute(ado::Write::Import, QStringLiteral("INSERT INTO ShopList (Name, Store, Dates, ItemName, ItemQuantity, ItemManufacturer, "
                                      "ItemSize, ItemStyle, ItemCost, Coupon, CouponID, Recurring, IsCurrent, ItemSource) "
                                      "VALUES ('Big', 'Corner', '2026-12-24', ?, ?, ?, ?, ?, ?, ?, 0, '', 0, '')"),
                       {QStringLiteral("Product %1").arg(i * 10), i % 7 == 0 ? QStringLiteral("1 1/2") : QString::number(1 + i % 5),
                        QStringLiteral("Maker %1").arg(i % 500), QStringLiteral("%1 oz").arg(i % 32),
                        QStringLiteral("Category %1").arg(i % 40), 1.25, i % 50 == 0 ? 1 : 0});
    });
}

bool line(const char* what, double value, double target) { return benchenv::ReportMs(what, value, target, 52); }
}  // namespace

int main(int argc, char** argv) {
    benchenv::OffscreenUnlessSet();
    QApplication app(argc, argv);
    QTemporaryDir dir;
    if (!benchenv::OpenFreshDatabase(dir.path())) return 2;
    SettingsStore::setValue(QStringLiteral("Settings"), QStringLiteral("ALLOW_EXPLODE"), QStringLiteral("False"));
    ado::Connection& cn = modConnection::cnDatabase();
    fill(cn);
    std::printf("List editor, %d products, a saved list of %d rows\n", ProductCount, ListRows);

    double openMs = -1, saveMs = -1, pickerMs = -1;
    QElapsedTimer t;
    for (int run = 0; run < Runs; ++run) {
        t.start();
        frmShoppingList::SetCurrentListName(QStringLiteral("Big"));
        frmShoppingList::ShowEditor();
        QApplication::processEvents();
        frmShoppingList* w = frmShoppingList::Instance();
        const double opened = t.nsecsElapsed() / 1e6;
        if (w->lvShoppingList->ListItems().Count() != ListRows) {
            std::fprintf(stderr, "the editor shows %d rows\n", w->lvShoppingList->ListItems().Count());
            return 2;
        }
        w->setShopm_blnListChanged(true);
        t.restart();
        w->SaveList(false);
        const double saved = t.nsecsElapsed() / 1e6;
        if (!w->ListSaved() || cn.Scalar(QStringLiteral("SELECT COUNT(*) FROM ShopList WHERE Name = 'Big'")).toInt() != ListRows) {
            std::fprintf(stderr, "the save did not store the list\n");
            return 2;
        }
        delete w;

        t.restart();
        auto* picker = new frmShoppingListUpdateAdd;
        const double picked = t.nsecsElapsed() / 1e6;
        if (picker->lvProducts->ListItems().Count() != ProductCount) return 2;
        delete picker;

        if (openMs < 0 || opened < openMs) openMs = opened;
        if (saveMs < 0 || saved < saveMs) saveMs = saved;
        if (pickerMs < 0 || picked < pickerMs) pickerMs = picked;
    }

    // The name columns' share of the save: the same saves with the rule taken off the connection,
    // rounds in turn, each on the editor opened afresh.
    frmShoppingList* editor = nullptr;
    bool stored = true;
    const benchenv::RuleShare saveShare = benchenv::BestWithAndWithoutNameRule(
        Runs,
        [&] {
            editor->SaveList(false);
            stored = editor->ListSaved() && stored;
        },
        [&] {
            delete editor;
            frmShoppingList::SetCurrentListName(QStringLiteral("Big"));
            frmShoppingList::ShowEditor();
            QApplication::processEvents();
            editor = frmShoppingList::Instance();
            editor->setShopm_blnListChanged(true);
        });
    delete editor;
    if (!stored) return 2;

    bool ok = true;
    ok &= line("opening the editor on the 2,000-row list", openMs, 1000);
    ok &= line("SaveList of the 2,000 rows", saveMs, 300);
    ok &= line("product picker load (50,000 products)", pickerMs, 500);
    benchenv::ReportRuleShare("SaveList, the name rule's share", saveShare, 0, 52);
    return benchenv::Exit(true, ok);
}
