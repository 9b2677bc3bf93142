// Reading recipes through the record-class shape against a bare SQLite loop.
//
// Fills a fresh database with 50,000 recipes (title and 20 ingredient lines), then reads every
// row's title and ingredient lines (a) through a record class on the shared connection and
// (b) through sqlite3_prepare/sqlite3_step, turning each text into a QString as the program
// needs it. The two readers take turns, each round of each at least 400 ms of reading, so drift
// on a shared machine falls on both alike; the data layer must stay within 1.25 times the bare
// loop over the median of the rounds' ratios, and within twice it in the first round, one reading
// each (cold memory), reported apart. Then 1,000 inserts into ShopList (one list in one
// transaction) beside the same inserts with the name columns' rule taken off the connection,
// taken in turn in the same way: the rule may cost at most a quarter again. Exits with 1 when a
// target is missed, 2 when a reader or an insert went wrong.
#include "bench/support/benchenv.h"
#include "platform/data/ado.h"
#include "platform/data/database.h"
#include "platform/windows/msgbox.h"
#include "platform/data/programfolder.h"
#include "core/RecordClass.h"
#include "core/modConnection.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QStringList>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>
#include <sqlite3.h>

namespace {

const int RecipeCount = benchenv::Size(50000, 1000);
constexpr int IngredientLines = 20;
// Rounds after the first, each side's work repeated in a round until it has run this long: ten
// times a reading of the household, so a moment of other work on the machine is small beside it.
constexpr int Rounds = 7;
const double RoundMs = benchenv::Size(400, 20);
constexpr double MedianLimit = 1.25, FirstLimit = 2.0;
// Opening a connection and its first write, which makes the name columns' rule first: each
// program opens one at start-up, and a window's own connection opens another.
constexpr double OpenLimitMs = 5.0;
// 1,000 inserts into ShopList with the name columns' rule, against the same without it.
constexpr int ShopListInserts = 1000, ShopListRounds = 7;
constexpr double ShopListRuleLimit = 1.25;

const QStringList& ingredientFields() {
    static const QStringList names = [] {
        QStringList n;
        for (int i = 1; i <= IngredientLines; ++i) n << QStringLiteral("Ingredient%1").arg(i);
        return n;
    }();
    return names;
}

QString readQuery() {
    return QStringLiteral("SELECT Title, ") + ingredientFields().join(QStringLiteral(", ")) +
           QStringLiteral(" FROM Recipie");
}

// The recipe record class as far as reading needs it.
class BenchRecipes : public RecordClass {
public:
    BenchRecipes() : RecordClass(QStringLiteral("Recipie")) {}
    QString Name() const { return FieldText(QStringLiteral("Title")); }
    QString Ingredients(int index) const { return FieldTextOrEmpty(ingredientFields().at(index - 1)); }
};

void ensureRecipeTable(ado::Connection& cn) {
    if (cn.Scalar(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'Recipie'")).isValid())
        return;
    QStringList cols;
    for (const QString& f : ingredientFields()) cols << f + QStringLiteral(" TEXT COLLATE NOCASE");
    cn.Execute(ado::Write::Import, QStringLiteral("CREATE TABLE Recipie (ID INTEGER PRIMARY KEY AUTOINCREMENT, Title TEXT COLLATE NOCASE, ") +
               cols.join(QStringLiteral(", ")) + QStringLiteral(")"));
}

double fill(ado::Connection& cn) {
    QStringList marks;
    for (int i = 0; i <= IngredientLines; ++i) marks << QStringLiteral("?");
    const QString insert = QStringLiteral("INSERT INTO Recipie (Title, ") + ingredientFields().join(QStringLiteral(", ")) +
                           QStringLiteral(") VALUES (") + marks.join(QStringLiteral(", ")) + QStringLiteral(")");
    static const char* const measures[] = {"cup", "tbsp", "tsp", "oz", "lb", "pinch", "clove", "can"};
    static const char* const items[] = {"flour, sifted", "brown sugar", "unsalted butter, softened", "eggs, beaten",
                                        "whole milk", "baking powder", "vanilla extract", "salt", "garlic, minced",
                                        "crushed tomatoes"};
    QElapsedTimer timer;
    timer.start();
    ado::InTransaction(cn, [&] {
        QVariantList values;
        for (int r = 0; r < RecipeCount; ++r) {
            values.clear();
            values << QStringLiteral("Recipe number %1 with a longer title").arg(r);
            const int lines = 6 + r % 15;  // 6 to 20 lines, the rest empty
            for (int i = 0; i < IngredientLines; ++i) {
                if (i < lines)
                    values << QStringLiteral("%1 1/2%%%2%%%3%%").arg(1 + (r + i) % 4, 7)
                                  .arg(QLatin1String(measures[(r + i) % 8]), QLatin1String(items[(r * 7 + i) % 10]));
                else
                    values << QVariant();
            }
            cn.Execute(ado::Write::Import, insert, values);
        }
    });
    return timer.nsecsElapsed() / 1e6;
}

struct Result {
    double ms = 0;
    double openMs = 0;  // of ms, the part spent opening the query
    long long chars = 0;
    long rows = 0;
};

Result readThroughRecordClass() {
    Result res;
    QElapsedTimer timer;
    timer.start();
    BenchRecipes recipes;
    recipes.OpenDB(readQuery(), ado::adOpenKeyset, ado::adLockReadOnly);
    res.openMs = timer.nsecsElapsed() / 1e6;
    while (!recipes.dbEOF()) {
        const QString title = recipes.Name();
        res.chars += title.size();
        for (int i = 1; i <= IngredientLines; ++i) res.chars += recipes.Ingredients(i).size();
        ++res.rows;
        recipes.MoveNext();
    }
    recipes.CloseDB();
    res.ms = timer.nsecsElapsed() / 1e6;
    return res;
}

Result readThroughSqlite(sqlite3* db) {
    Result res;
    QElapsedTimer timer;
    timer.start();
    const QByteArray sql = readQuery().toUtf8();
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql.constData(), -1, &stmt, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "prepare failed: %s\n", sqlite3_errmsg(db));
        return res;
    }
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        for (int c = 0; c <= IngredientLines; ++c) {
            const QString text = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, c)),
                                                   sqlite3_column_bytes(stmt, c));
            res.chars += text.size();
        }
        ++res.rows;
    }
    sqlite3_finalize(stmt);
    res.ms = timer.nsecsElapsed() / 1e6;
    return res;
}

// Inserts through the record-class shape into the full table: the cost must not grow with it.
class BenchNewRecipe : public RecordClass {
public:
    BenchNewRecipe() : RecordClass(QStringLiteral("Recipie")) {
        Declare(QStringLiteral("Title"), QString());
        for (const QString& f : ingredientFields()) Declare(f, QString());
    }
    void setName(const QString& v) { Stage(QStringLiteral("Title"), v); }
    bool AddNew() { return InsertStaged(ado::Write::Import, QStringLiteral("Recipe.AddNew")); }
};

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // No windows here: an error report is printed instead of shown.
    MessageBoxService::setResponder([](const MessageBoxRecord& box) {
        std::fprintf(stderr, "%s\n", qPrintable(box.text));
        return int(vbOK);
    });
    QTemporaryDir dir;
    SetProgramFolderOverride(dir.path());
    const QString path = modConnection::DatabaseFilePath();
    QString error;
    if (!Database::CreateFresh(path, &error)) {
        std::fprintf(stderr, "cannot create the database: %s\n", qPrintable(error));
        return 2;
    }
    ado::Connection& cn = modConnection::cnDatabase();
    cn.Open(modConnection::DatabaseConnectionString());
    ensureRecipeTable(cn);

    const double fillMs = fill(cn);
    std::printf("insert %d recipes in one transaction: %.1f ms (%.1f us per row)\n", RecipeCount, fillMs,
                fillMs * 1000.0 / RecipeCount);

    // The file read once before the rounds, as a program has read it before it opens a large
    // query: the first round then measures the readers' own cold memory, not whose read
    // first mapped the file.
    const Result warm = readThroughSqlite(cn.handle());
    std::printf("file read once before the rounds: %.1f ms\n", warm.ms);

    // The two readers in turn, each round long enough that the machine's noise is small beside it.
    bool agree = true;
    double openMs = -1;
    const auto checked = [&](const Result& r) {
        if (r.rows != RecipeCount || r.chars != warm.chars) {
            std::fprintf(stderr, "a reader read %ld/%lld rows/chars, not %d/%lld\n", r.rows, r.chars, RecipeCount, warm.chars);
            agree = false;
        }
        return r.ms;
    };
    const benchenv::InTurn reads = benchenv::TimeInTurn(
        Rounds, RoundMs,
        [&] {
            const Result r = readThroughRecordClass();
            if (openMs < 0 || r.openMs < openMs) openMs = r.openMs;
            return checked(r);
        },
        [&] { return checked(readThroughSqlite(cn.handle())); });
    if (!benchenv::Check(agree, "the two readers read every row alike")) return 2;
    std::printf("read %d recipes x (title + %d ingredient lines), the record class against bare sqlite "
                "(opening the query %.1f ms at best):\n",
                RecipeCount, IngredientLines, openMs);
    const bool met = benchenv::ReportInTurn("record class", "bare sqlite", reads, MedianLimit, FirstLimit, 20);

    QElapsedTimer timer;
    timer.start();
    const int Inserts = benchenv::Size(1000, 100);
    bool inserted = true;
    ado::InTransaction(cn, [&] {
        for (int i = 0; i < Inserts && inserted; ++i) {
            BenchNewRecipe recipe;
            recipe.setName(QStringLiteral("Added recipe %1").arg(i));
            inserted = recipe.AddNew();
        }
    });
    if (!benchenv::Check(inserted, "every record-class insert stored")) return 2;
    std::printf("record-class insert into the full table: %.1f us per row (%d rows in one transaction)\n",
                timer.nsecsElapsed() / 1e3 / Inserts, Inserts);

    // A shopping list of 1,000 items saved new, the names as typed (no blanks to trim).
    const auto insertList = [&] {
        ado::InTransaction(cn, [&] {
            for (int i = 0; i < ShopListInserts; ++i)
                cn.Execute(ado::Write::New,
                           QStringLiteral("INSERT INTO ShopList (Name, Store, Dates, ItemName, ItemQuantity, ItemManufacturer, "
                                          "ItemSize, ItemStyle, ItemCost, Recurring, IsCurrent, ItemSource, ShopOrder, "
                                          "ShopIsle) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                           {QStringLiteral("Weekly shop"), QStringLiteral("Corner Shop"), QStringLiteral("2024-05-04"),
                            QStringLiteral("Product %1").arg(i), QStringLiteral("2"), QStringLiteral("Maker %1").arg(i % 40),
                            QStringLiteral("500 g"), QStringLiteral("Dairy"), 1.25, QStringLiteral(" "), 1,
                            QStringLiteral("Lemon Pie"), i, QStringLiteral("Aisle %1").arg(i % 12)});
        });
    };
    const auto emptyList = [&] { cn.Execute(ado::Write::Purge, QStringLiteral("DELETE FROM ShopList")); };
    bool listed = true;
    const auto listStored = [&] {
        listed = cn.Scalar(QStringLiteral("SELECT COUNT(*) FROM ShopList")).toInt() == ShopListInserts && listed;
    };
    const benchenv::TimedWork withRule = benchenv::Timed(insertList, emptyList);
    const benchenv::InTurn listShare = benchenv::TimeInTurn(
        ShopListRounds, RoundMs,
        [&] {
            const double ms = withRule();
            listStored();
            return ms;
        },
        [&] {
            const benchenv::WithoutNameRule off;
            const double ms = withRule();
            listStored();
            return ms;
        });
    if (!benchenv::Check(listed, "every ShopList insert stored")) return 2;
    std::printf("1,000 inserts into ShopList, with the name rule and without it in turn:\n");
    const bool listMet = benchenv::ReportInTurn("with the name rule", "without it", listShare, ShopListRuleLimit, 0, 20);

    // Best of three rounds of 50 opens each, on the full file.
    double connectMs = 0;
    for (int round = 0; round < 3; ++round) {
        const int Opens = benchenv::Size(50, 10);
        timer.restart();
        for (int i = 0; i < Opens; ++i) {
            ado::Connection other;
            other.Open(modConnection::DatabaseConnectionString());
            // a write that changes nothing
            other.Execute(ado::Write::Upkeep, QStringLiteral("UPDATE Recipie SET TimesUsed = 0 WHERE 0"));
        }
        const double each = timer.nsecsElapsed() / 1e6 / Opens;
        if (round == 0 || each < connectMs) connectMs = each;
    }
    const bool openMet = connectMs <= OpenLimitMs;
    std::printf("opening a connection and its first write: %.2f ms (target <= %.1f ms)%s\n", connectMs, OpenLimitMs,
                openMet ? "" : "  MISSED");

    cn.Close();
    return benchenv::Exit(true, met && openMet && listMet);
}
