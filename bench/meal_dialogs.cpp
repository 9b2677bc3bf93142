// The meal dialogs on a large table: opening the meal name dialog and the saved-meal picker
// over 20,000 meal rows holding 5,000 names (each under 300 ms), and filling the food box of
// the Meal List window from 8,000 foods (under 200 ms). Windows are built offscreen and not
// shown; each figure is the best of three openings. Prints the figures; exits with 1 when a
// target is missed.
#include "bench/support/benchenv.h"
#include "meals/frmMealSelect.h"
#include "meals/frmNewMEalSpecialItem.h"
#include "meals/frmNewMealName.h"
#include "platform/data/ado.h"
#include "platform/data/database.h"
#include "platform/data/programfolder.h"
#include "core/modConnection.h"
#include "platform/views/keyedlist.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>
#include <memory>

namespace {
const int MealRows = benchenv::Size(20000, 400);
const int MealNames = benchenv::Size(5000, 100);
const int Foods = benchenv::Size(8000, 200);

// shown: what the last window opened lists, told by count.
template <typename W, typename Count>
double openMs(Count count, int* shown) {
    // Each window is deleted untimed, before the next round.
    std::unique_ptr<W> w;
    const double ms = benchenv::BestOfMs(benchenv::Rounds, [&] { w.reset(new W); }, [&] { w.reset(); });
    *shown = count(*w);
    return ms;
}
}  // namespace

int main(int argc, char** argv) {
    benchenv::OffscreenUnlessSet();
    QApplication app(argc, argv);
    QTemporaryDir dir;
    SetProgramFolderOverride(dir.path());
    const QString db = dir.path() + QStringLiteral("/Pantrova.mdb");
    QString error;
    if (!Database::CreateFresh(db, &error)) {
        std::fprintf(stderr, "cannot create database: %s\n", qPrintable(error));
        return 2;
    }
    ado::Connection& cn = modConnection::cnDatabase();
    cn.ConnectionString = ado::JetConnectionString(db);
    cn.Open();
    ado::InTransaction(cn, [&] {
        const char* times[] = {"Breakfast", "Lunch", "Dinner", "Snack"};
        for (int i = 0; i < MealRows; ++i) {
            cn.Execute(ado::Write::Import, QStringLiteral("INSERT INTO Meal ([Name],[Meal],[Category]) VALUES (?,?,?)"),
                       {QStringLiteral("Meal %1").arg(i % MealNames, 5, 10, QLatin1Char('0')),
                        QString::fromLatin1(times[i % 4]), QStringLiteral("Category %1").arg(i % 40)});
        }
        for (int i = 0; i < Foods; ++i) {
            cn.Execute(ado::Write::Import, QStringLiteral("INSERT INTO Nutrition (Item, Gram_Weight_1_Description) VALUES (?, '1 cup')"),
                       {QStringLiteral("Food %1").arg(i, 5, 10, QLatin1Char('0'))});
        }
    });

    // The first opening pays for loading styles and fonts; the figures are of later ones.
    delete new frmMealSelect;
    int names = 0, picked = 0, foods = 0;
    const double nameMs = openMs<frmNewMealName>([](frmNewMealName& w) { return w.lvMealList->ListItems().Count(); }, &names);
    const double selectMs =
        openMs<frmMealSelect>([](frmMealSelect& w) { return w.lvAvailableMeals->ListItems().Count(); }, &picked);
    const double foodMs = openMs<frmNewMEalSpecialItem>([](frmNewMEalSpecialItem& w) { return w.cboItem->count(); }, &foods);
    std::printf("  (%d names in the name dialog, %d meals in the picker, %d foods in the box)\n", names, picked, foods);
    std::printf("meal dialogs: %d meal rows holding %d names, %d foods\n", MealRows, MealNames, Foods);
    bool ok = benchenv::ReportMs("meal name dialog", nameMs, 300, 32);
    ok = benchenv::ReportMs("saved-meal picker", selectMs, 300, 32) && ok;
    ok = benchenv::ReportMs("Meal List food box", foodMs, 200, 32) && ok;
    const bool right = benchenv::CheckDone(names, MealNames, "meal names in the name dialog") &
                       benchenv::CheckDone(picked, MealRows, "meals in the picker") &
                       benchenv::CheckDone(foods, Foods, "foods in the food box");
    return benchenv::Exit(right, ok);
}
