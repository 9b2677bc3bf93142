// The nutrition windows on the full USDA table (8,790 items) that the build loads.
//
// Needs the table's source file: PANTROVA_NUTRIENT_JSON, or full.json in the cache that
// scripts/nutrients.sh fills ($PANTROVA_CACHE or ~/.cache/pantrova); a small run (--smoke)
// writes 400 items in that file's layout instead. Each figure is the
// best of three rounds, printed beside its target; exits with 1 when a target is missed, 2 when
// the file is missing.
//  - the loader filling the empty table (under 3 s);
//  - the label of a 20-ingredient recipe whose items are found or mapped (under 50 ms), its
//    lookups through the Item index (no scan per ingredient);
//  - the finder's search for "CHEESE" (under 150 ms) and its empty search listing every item
//    (under 2 s);
//  - the browser's full load with its progress line (under 1 s);
//  - the recipe entry dialog's opening with every item in its list (under 150 ms).
#include "bench/support/benchenv.h"
#include "nutrition/modIngredientMap.h"
#include "core/modConnection.h"
#include "nutrition/frmItemNutrition.h"
#include "nutrition/frmNutritionListing.h"
#include "nutrition/modNutrientLoader.h"
#include "nutrition/modNutritionData.h"
#include "nutrition/modNutritionLabel.h"
#include "platform/views/keyedtree.h"
#include "recipes/frmNewRecipies.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLineEdit>
#include <QTableWidget>
#include <QTemporaryDir>
#include <cstdio>
#include <memory>

namespace {
bool missed = false, wrong = false;
void report(const char* what, double ms, double target) {
    const bool ok = ms < target;
    if (!ok) missed = true;
    std::printf("%-58s %9.1f ms   (target < %.0f ms) %s\n", what, ms, target, ok ? "ok" : "MISSED");
}
QString sourceFile() {
    const QString given = qEnvironmentVariable("PANTROVA_NUTRIENT_JSON");
    if (!given.isEmpty()) return given;
    QString cache = qEnvironmentVariable("PANTROVA_CACHE");
    if (cache.isEmpty()) {
        const QString xdg = qEnvironmentVariable("XDG_CACHE_HOME");
        cache = (xdg.isEmpty() ? QDir::homePath() + QStringLiteral("/.cache") : xdg) + QStringLiteral("/pantrova");
    }
    return cache + QStringLiteral("/full.json");
}
// The small run's source: items in the file's own layout, every twentieth a cheese, written to
// folder (the tests need no download).
QString smallSourceFile(const QString& folder) {
    QJsonArray rows;
    for (int i = 0; i < 400; ++i) {
        QJsonArray row;
        for (int v = 0; v < modNutrientLoader::SourceWidth; ++v) row.append((i + v) % 50 + 0.5);
        row[0] = QStringLiteral("%1").arg(10000 + i, 5, 10, QLatin1Char('0'));
        row[1] = i % 20 == 0 ? QStringLiteral("CHEESE,KIND %1").arg(i) : QStringLiteral("FOOD ITEM %1,RAW").arg(i);
        row[49] = QStringLiteral("1 cup");
        row[51] = QStringLiteral("1 tbsp");
        rows.append(row);
    }
    const QString path = folder + QStringLiteral("/small.json");
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly)) return QString();
    f.write(QJsonDocument(rows).toJson(QJsonDocument::Compact));
    return path;
}
}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    const QString json = benchenv::Smoke() ? smallSourceFile(dir.path()) : sourceFile();
    if (!QFileInfo::exists(json)) {
        std::fprintf(stderr, "no nutrient source file at %s (run scripts/nutrients.sh first)\n", qPrintable(json));
        return 2;
    }
    if (!benchenv::OpenFreshDatabase(dir.path())) return 2;
    ado::Connection& cn = modConnection::cn();

    // Each figure is the best of a few rounds; the loader's rounds each start from an empty table.
    QString reason;
    int loaded = 0;
    bool failed = false;
    const double loaderMs = benchenv::BestOfMs(
        benchenv::Rounds, [&] { failed = !modNutrientLoader::Load(cn, json, &reason, &loaded) || failed; },
        [&] { cn.Execute(ado::Write::Import, QStringLiteral("DELETE FROM Nutrition")); });
    if (failed) {
        std::fprintf(stderr, "load failed: %s\n", qPrintable(reason));
        return 2;
    }
    report(qPrintable(QStringLiteral("loader (%1 items)").arg(loaded)), loaderMs, 3000);

    // A recipe of 20 ingredients: 15 items by their names, 5 through the ingredient map.
    QStringList names;
    {
        ado::Recordset rs;
        rs.Open(QStringLiteral("SELECT Item FROM Nutrition ORDER BY NDB_No"), cn, ado::adOpenForwardOnly,
                ado::adLockReadOnly);
        for (int i = 0; !rs.isEOF() && names.size() < 15; ++i, rs.MoveNext())
            if (i % benchenv::Size(580, 20) == 0) names << rs.Text(QStringLiteral("Item"));
    }
    QStringList ingredients;
    for (const QString& n : names) ingredients << n;
    for (int i = 0; i < 5; ++i) {
        const QString ingredient = QStringLiteral("ingredient %1").arg(i + 1);
        modIngredientMap::SetIngredientMap(ingredient, names.at(i * 3));
        ingredients << ingredient;
    }
    QStringList columns{"Title", "Servings"};
    QStringList marks{"?", "?"};
    QVariantList values{QStringLiteral("Bench Stew"), QStringLiteral("6 servings")};
    for (int i = 0; i < 20; ++i) {
        columns << QStringLiteral("Ingredient%1").arg(i + 1);
        marks << QStringLiteral("?");
        values << QStringLiteral("1%%cup%%") + ingredients.at(i);
    }
    cn.Execute(ado::Write::Import, QStringLiteral("INSERT INTO Recipie (%1) VALUES (%2)").arg(columns.join(','), marks.join(',')), values);
    const QString plan = benchenv::QueryPlan(QStringLiteral("SELECT * FROM Nutrition Where [Item] = ?"), {"HONEY"});
    std::printf("item lookup plan: %s\n", qPrintable(plan));
    if (!benchenv::Check(!plan.contains(QLatin1String("SCAN")), "the item lookup searches an index")) wrong = true;
    std::unique_ptr<NutritionLabelData> fresh;  // nobody to ask: every ingredient is found or mapped
    const double labelMs =
        benchenv::BestOfMs(benchenv::Rounds, [&] { fresh->GetRecipeNutrition(QStringLiteral("Bench Stew")); },
                           [&] { fresh = std::make_unique<NutritionLabelData>(); });
    const NutritionLabelData& label = *fresh;
    const int counted = int(label.ingredients().count(QStringLiteral("; ")));
    report(qPrintable(QStringLiteral("label of a 20-ingredient recipe (%1 counted, sodium %2)")
                          .arg(counted)
                          .arg(label.total(NutritionLabelData::Sodium))),
           labelMs, 50);
    if (!benchenv::Check(counted == 20, "every ingredient of the label counted")) wrong = true;

    {
        frmItemNutrition finder;
        finder.cboItemList->setEditText(QStringLiteral("CHEESE"));
        const double cheeseMs = benchenv::BestOfMs(benchenv::Rounds, [&] { finder.cmdFind_Click(); });
        report(qPrintable(QStringLiteral("finder \"CHEESE\" (%1 nodes)").arg(finder.tvNutrition->Nodes().Count())),
               cheeseMs, 150);
        finder.cboItemList->setEditText(QString());
        int rows = 0;
        const double queryMs =
            benchenv::BestOfMs(benchenv::Rounds, [&] { rows = int(modNutritionData::FindItems(QString()).size()); });
        report(qPrintable(QStringLiteral("  of which the query (%1 items)").arg(rows)), queryMs, 2000);
        const double emptyMs = benchenv::BestOfMs(benchenv::Rounds, [&] { finder.cmdFind_Click(); });
        report(qPrintable(QStringLiteral("finder, empty search (%1 nodes)").arg(finder.tvNutrition->Nodes().Count())),
               emptyMs, 2000);
    }
    {
        std::unique_ptr<frmNutritionListing> listing;
        const double ms = benchenv::BestOfMs(benchenv::Rounds, [&] { listing = std::make_unique<frmNutritionListing>(); },
                                             [&] { listing.reset(); });
        report(qPrintable(QStringLiteral("browser full load (%1 rows)").arg(listing->flxNutrition->rowCount())), ms,
               1000);
    }
    {
        std::unique_ptr<frmNewRecipies> dialog;
        const double ms = benchenv::BestOfMs(benchenv::Rounds, [&] { dialog.reset(frmNewRecipies::Open()); },
                                             [&] { dialog.reset(); });
        const int items = dialog ? dialog->findChild<QComboBox*>(QStringLiteral("cboItem"))->count() : 0;
        report(qPrintable(QStringLiteral("recipe dialog opening (%1 items listed)").arg(items)), ms, 150);
    }
    return benchenv::Exit(!wrong, !missed);
}
