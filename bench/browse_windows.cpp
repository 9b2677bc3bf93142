// The recipe browsing windows on a large collection.
//
// Fills a fresh database with 50,000 generated recipes of 8 to 18 ingredient lines, then times:
// a suggestion search for three items in the suggestions window (under 1 s, one read of the
// recipe table, the window yielding at least every 100 ms); Find Next of the quick search over
// a recipe tree of every recipe under two categories (about 100,000 nodes) to a match near the
// end (under 50 ms); one page of the picture browser over twelve generated 4000 x 3000 JPEG
// pictures (under 400 ms). Each figure is the best of three rounds. Prints each figure beside
// its limit; exits with 1 when one is missed.
#include "bench/support/benchenv.h"
#include "browse/frmInventorySuggestions.h"
#include "browse/frmRecipeImageBrowser.h"
#include "browse/frmRecipeSearchQuick.h"
#include "core/modConnection.h"
#include "platform/views/keyedlist.h"
#include "platform/views/keyedtree.h"
#include "platform/data/settingsstore.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <cstdio>

namespace {

const int RecipeCount = benchenv::Size(50000, 1000);
// The pictures of the browser's page, as large as a camera's.
const int PictureWidth = benchenv::Size(4000, 400), PictureHeight = benchenv::Size(3000, 300);
constexpr double SearchLimitMs = 1000.0, YieldGapLimitMs = 100.0, FindLimitMs = 50.0, PageLimitMs = 400.0;

QRandomGenerator rng(20261214);

QString word() {
    static const char* const syllables[] = {"ba", "ko", "ri", "sa", "mu", "te", "lo", "ne", "pi", "da", "gu", "ve",
                                            "shi", "ra", "to", "mi", "lan", "cor", "bel", "fen", "tar", "mon", "qui"};
    return benchenv::MadeUpWord(rng, syllables);
}

bool report(const char* what, double value, double limit, const char* unit = "ms") {
    const bool ok = value <= limit;
    std::printf("%-62s %9.1f %s   limit %7.1f %s   %s\n", what, value, unit, limit, unit, ok ? "ok" : "MISSED");
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    QTemporaryDir dir;
    if (!benchenv::OpenFreshDatabase(dir.path())) return 2;
    ado::Connection& cn = modConnection::cnDatabase();
    SettingsStore::setValue("Settings", "ALLOW_EXPLODE", "False");
    SettingsStore::setValue("Settings", "COMBO_COMPLETE", "False");

    QStringList items;
    for (int i = 0; i < 1500; ++i) items << word().toLower();
    QStringList titles, categories;
    for (int i = 0; i < 40; ++i) categories << word();
    static const char* const measures[] = {"c", "T", "t", "oz", "lb", "ea"};
    ado::InTransaction(cn, [&] {
        for (int r = 0; r < RecipeCount; ++r) {
            const QString title = word() + ' ' + word() + ' ' + QString::number(r);
            titles << title;
            QStringList columns{"Title", "Style", "CookbookName", "Favorite", "TimesUsed"};
            QVariantList values{title, categories[r % 40] + ',' + categories[(r * 7 + 3) % 40], QStringLiteral("General"),
                                r % 9 == 0 ? 1 : 0, int(rng.bounded(10))};
            const int n = 8 + int(rng.bounded(11));
            for (int i = 1; i <= n; ++i) {
                columns << QStringLiteral("Ingredient%1").arg(i);
                values << QString::number(1 + rng.bounded(4)) + "%%" + measures[rng.bounded(6)] + "%%" + items[rng.bounded(1500)];
            }
            QStringList marks;
            for (int i = 0; i < columns.size(); ++i) marks << "?";
            cn.Execute(ado::Write::Import, QStringLiteral("INSERT INTO Recipie (%1) VALUES (%2)").arg(columns.join(','), marks.join(',')), values);
        }
    });
    bool ok = true, right = true;

    // ---- suggestions: three items
    {
        auto* w = new frmInventorySuggestions;
        w->show();
        w->optSuggestFromIngredients->click();
        for (int i = 0; i < 3; ++i) {
            w->cboSingleItem->setEditText(items[i * 97]);
            w->cmdAddItem->click();
        }
        // The best of a few searches: the fastest, and the round whose longest gap between yields
        // is shortest (a busy machine stretches a gap as it does a search).
        QElapsedTimer clock;
        qint64 last = 0, worstGap = 0, tail = 0, bestGap = -1;
        int yields = 0, reads = 0;
        qint64 firstYield = -1;
        w->OnYield = [&] {
            if (firstYield < 0) firstYield = clock.elapsed();
            ++yields;
            worstGap = std::max(worstGap, clock.elapsed() - last);
            last = clock.elapsed();
        };
        double searchMs = 1e18;
        for (int round = 0; round < benchenv::Rounds; ++round) {
            last = 0;
            worstGap = 0;
            yields = 0;
            firstYield = -1;
            benchenv::StatementCounter recipeReads({"FROM Recipie", "Ingredient1"});
            clock.start();
            w->cmdSearch->click();
            searchMs = std::min(searchMs, double(clock.nsecsElapsed()) / 1e6);
            tail = clock.elapsed() - last;
            worstGap = std::max(worstGap, tail);
            if (bestGap < 0 || worstGap < bestGap) bestGap = worstGap;
            recipeReads.Stop();
            reads = std::max(reads, recipeReads.Count());
        }
        std::printf("suggestions: %d rows, %d yields, first after %lld ms, last %lld ms before the end\n",
                    w->lvRecipeList->ListItems().Count(), yields, firstYield, tail);
        ok &= report("suggestion search, three items, 50,000 recipes", searchMs, SearchLimitMs);
        ok &= report("longest time between two yields to the window", double(bestGap), YieldGapLimitMs);
        right &= report("reads of the recipe table (a search)", reads, 1, "reads");
        delete w;
    }

    // ---- quick search: the main tree of every recipe under two categories
    {
        QWidget caller;
        auto* tree = new KeyedTree(&caller);
        tree->setObjectName(QStringLiteral("tvRecipes"));
        tree->Nodes().Add(nullptr, tvwLast, QStringLiteral("Root"), QStringLiteral("Recipies"));
        QHash<QString, QList<TreeNodeCollection::NewNode>> children;
        for (int r = 0; r < RecipeCount; ++r)
            for (const QString& c : {categories[r % 40], categories[(r * 7 + 3) % 40]})
                children[c].append({c + '|' + titles[r], titles[r], QVariant(), QVariant()});
        for (const QString& c : categories) {
            TreeNode* node = tree->Nodes().Add(QStringLiteral("Root"), tvwChild, c, c);
            node->SetTag(QStringLiteral("RecipeCategory"));
            for (TreeNode* n : tree->Nodes().AddChildren(node, children.value(c))) n->SetTag(QStringLiteral("Recipe Title"));
        }
        caller.resize(300, 600);
        caller.show();
        const int nodes = tree->Nodes().Count();
        // A title whose nodes come last in the tree.
        const QString wanted = tree->Nodes().Item(nodes)->Text();
        frmRecipeSearchQuick* w = frmRecipeSearchQuick::Launch(&caller);
        w->cboSearch->setEditText(wanted);
        // Each round searches from the top again.
        const double findMs = benchenv::BestOfMs(benchenv::Rounds, [&] { w->cmdFindNext_Click(); }, [&] {
            w->Started = false;
            w->Found = false;
        });
        std::printf("quick search: %d nodes, match at %d\n", nodes, w->LastMatched);
        ok &= report("Find Next to a match near the end of the tree", findMs, FindLimitMs);
        right &= benchenv::Check(w->LastMatched >= nodes * 9 / 10, "the match is near the end of the tree");
        delete w;
    }

    // ---- picture browser: a page of twelve large JPEG pictures
    {
        QDir images(dir.path());
        images.mkpath(QStringLiteral("pictures"));
        for (int i = 0; i < 12; ++i) {
            QImage image(PictureWidth, PictureHeight, QImage::Format_RGB32);
            image.fill(QColor::fromHsv(i * 30, 160, 220));
            QPainter p(&image);
            p.setPen(QPen(Qt::black, 40));
            p.drawEllipse((400 + i * 100) * PictureWidth / 4000, 300 * PictureHeight / 3000, 2400 * PictureWidth / 4000,
                          2400 * PictureWidth / 4000);
            p.end();
            const QString path = images.filePath(QStringLiteral("pictures/dish%1.jpg").arg(i));
            image.save(path, "JPG", 85);
            cn.Execute(ado::Write::Import, QStringLiteral("UPDATE Recipie SET ImageFile = ? WHERE Title = ?"), {path, titles[i * (RecipeCount / 50)]});
        }
        // Each round on a browser of its own, the last one's closed.
        const double pageMs = benchenv::BestOfMs(
            benchenv::Rounds,
            [] {
                frmRecipeImageBrowser::DisplayImageWindow();
                QApplication::processEvents();
            },
            [] {
                for (QWidget* top : QApplication::topLevelWidgets())
                    if (auto* b = qobject_cast<frmRecipeImageBrowser*>(top)) delete b;
                frmRecipeImageBrowser::FirstImage = 0;
            });
        int shown = 0;
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* b = qobject_cast<frmRecipeImageBrowser*>(top))
                for (QLabel* thumb : b->imgRecipe) shown += thumb->isVisible() ? 1 : 0;
        std::printf("picture browser: %d thumbnails shown\n", shown);
        ok &= report("browser page of twelve 4000 x 3000 JPEG pictures", pageMs, PageLimitMs);
        right &= benchenv::Check(shown == 12, "the page shows its twelve pictures");
    }
    return benchenv::Exit(right, ok);
}
