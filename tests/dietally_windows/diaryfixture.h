#pragma once
// A diary for the window tests: both databases in a fresh program folder, a few foods, and the
// main window filled from them.
#include "dietally/frmMain.h"
#include "dietally/modGlobals.h"
#include "dietally/modStartup.h"
#include "platform/data/ado.h"
#include "platform/data/database.h"
#include "platform/views/keyedtree.h"
#include "tests/support/modalwindow.h"
#include "tests/support/testenv.h"
#include "tests/support/testregistry.h"

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <memory>

struct DiaryFixture {
    TestEnv env;
    std::unique_ptr<dietally::frmMain> w;

    // Foods: Pie 5 points (250 cal, 10 g fat, 4 g fibre), Toast 4 (200 cal), Soup 3 (150 cal),
    // Baker's Roll 4 (175 cal).
    DiaryFixture() {
        env.exec("INSERT INTO Nutrition (Item, Gram_Weight_1_Description, Calories, Total_Fat, saturated_fat, "
                 "Monounsqaturated_fat, Polyunsaturated_Fat, Dietary_fibre) VALUES "
                 "('Pie', '1 slice', 250, 4, 4, 1, 1, 4), ('Toast', '1 slice', 200, 0, 0, 0, 0, 0), "
                 "('Soup', '1 cup', 150, 0, 0, 0, 0, 0), ('Baker''s Roll', '1 roll', 175, 0, 0, 0, 0, 0)");
        if (!Database::CreateFromSql(env.folder() + "/QPItems.mdb", Database::QpItemsSql())) qFatal("no diary");
        if (!dietally::OpenDatabases(env.folder())) qFatal("diary not opened");
    }
    ~DiaryFixture() {
        w.reset();
        dietally::CloseDatabases();
    }
    // A day with its budget; returns its row's ID.
    qint64 day(const QString& iso, int total = 20, int b = 5, int l = 6, int d = 7, int s = 2, int credit = 3) {
        dietally::cnItems().Execute(ado::Write::Import, "INSERT INTO DailyInfo (InfoDate, DailyTotal, BreakfastPoints, LunchPoints, "
                                    "DinnerPoints, SnackPoints, ActivityCredit) VALUES (?, ?, ?, ?, ?, ?, ?)",
                                    {iso, total, b, l, d, s, credit});
        return dietally::cnItems().LastInsertId();
    }
    qint64 food(qint64 dayId, const QString& meal, const QString& name, int calories, bool copied = false) {
        dietally::cnItems().Execute(ado::Write::Import, "INSERT INTO ItemData (ItemName, DailyInfoID, DailyMeal, ItemCalories, ItemFat, "
                                    "ItemFiber, ItemPVSynch) VALUES (?, ?, ?, ?, 0, 0, ?)",
                                    {name, dayId, meal, calories, copied ? 1 : 0});
        return dietally::cnItems().LastInsertId();
    }
    dietally::frmMain& open() {
        w = std::make_unique<dietally::frmMain>();
        w->show();
        w->Form_Load();
        return *w;
    }
    long long count(const QString& sql, const QVariantList& params = {}) {
        return dietally::cnItems().Scalar(sql, params).toLongLong();
    }
    // A change to the diary made as another program would make it.
    void change(const QString& sql, const QVariantList& params = {}) {
        dietally::cnItems().Execute(ado::Write::Command, sql, params);
    }
    // The centre of a node in the tree's viewport.
    QPoint at(TreeNode* node) const { return w->tvItems->visualItemRect(node).center(); }
    // Writes a picture of a widget when PANTROVA_SHOTS names a folder.
    static void shot(QWidget* widget, const QString& name) {
        const QString folder = qEnvironmentVariable("PANTROVA_SHOTS");
        if (!folder.isEmpty()) widget->grab().save(folder + "/" + name + ".png");
    }
};

// Runs f on the modal dialog once it is open.
template <typename Dialog, typename F>
void whenOpen(F f) {
    testsupport::whenModalOf<Dialog>(std::function<void(Dialog*)>(f));
}
