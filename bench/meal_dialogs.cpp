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

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>
#include <memory>

namespace {
const int MealRows = benchenv::Size(20000, 400);
const int MealNames = benchenv::Size(5000, 100);
const int Foods = benchenv::Size(8000, 200);

template <typename W>
double openMs() {
    // Each window is deleted untimed, before the next round.
    std::unique_ptr<W> w;
    return benchenv::BestOfMs(benchenv::Rounds, [&] { w.reset(new W); }, [&] { w.reset(); });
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
    const double nameMs = openMs<frmNewMealName>();
    const double selectMs = openMs<frmMealSelect>();
    const double foodMs = openMs<frmNewMEalSpecialItem>();
    std::printf("meal dialogs: %d meal rows holding %d names, %d foods\n", MealRows, MealNames, Foods);
    bool ok = benchenv::ReportMs("meal name dialog", nameMs, 300, 32);
    ok = benchenv::ReportMs("saved-meal picker", selectMs, 300, 32) && ok;
    ok = benchenv::ReportMs("Meal List food box", foodMs, 200, 32) && ok;
    return benchenv::Exit(true, ok);
}
