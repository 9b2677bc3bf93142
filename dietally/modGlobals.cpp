/*
 * Turns stored foods and diary rows into points, meal statuses and list rows, over two connections
 * that must be open before anything here reads. DayTotals takes a day's budget and foods from
 * cnItems and passes each food to QPItemPoints, which falls back on Nutrition in cnMain when the
 * calories are 0 and ends in PointsOf. The name of the total-fat column is kept between calls, so
 * it has to be reset whenever cnMain is opened on another file.
 */
#include "modGlobals.h"

#include "platform/data/ado.h"
#include "platform/data/adorows.h"
#include "platform/data/errorreport.h"
#include "platform/base/vb.h"
#include "platform/base/vberror.h"

#include <optional>

namespace dietally {

namespace {
// Three states: no value means not looked up yet, an empty string means looked up and not there,
// anything else is the column's name.
std::optional<QString>& fatColumnCache() {
    static std::optional<QString> column;
    return column;
}

bool hasColumn(ado::Connection& cn, const QString& table, const QString& column) {
    return cn.Scalar(QStringLiteral("SELECT 1 FROM pragma_table_info(?) WHERE name = ? COLLATE NOCASE"),
                     {table, column})
        .isValid();
}

// A whole-number value of a row, or nothing when the field is empty.
std::optional<int32_t> rounded(const QVariant& v) {
    // Keeps an empty field apart from a stored 0, so QPItemPoints can leave the earlier value
    // alone; WholeOrZero merges the two.
    if (v.isNull() || !v.isValid()) return std::nullopt;
    return vb::CLng(v.toDouble());
}
}  // namespace

const QStringList& MealNames() {
    // A name's position is the index into DayPoints' arrays and into MealPointColumns, so both
    // lists must keep the same order.
    static const QStringList names{QStringLiteral("Breakfast"), QStringLiteral("Lunch"), QStringLiteral("Dinner"),
                                   QStringLiteral("Snack")};
    return names;
}

const QStringList& MealPointColumns() {
    static const QStringList columns{QStringLiteral("BreakfastPoints"), QStringLiteral("LunchPoints"),
                                     QStringLiteral("DinnerPoints"), QStringLiteral("SnackPoints")};
    return columns;
}

int32_t WholeOrZero(const QVariant& v) { return (v.isNull() || !v.isValid()) ? 0 : vb::CLng(v.toDouble()); }

std::optional<double> FatSum(const ado::Recordset& rs) {
    QStringList fats{QStringLiteral("saturated_fat"), QStringLiteral("Monounsqaturated_fat"),
                     QStringLiteral("Polyunsaturated_Fat")};
    const QString total = TotalFatColumn();
    if (!total.isEmpty()) fats.prepend(total);
    double sum = 0.0;
    for (const QString& field : fats) {
        const QVariant v = rs.Fields(field);
        // One empty fat field drops the whole sum, so QPItemPoints keeps the fat it had instead of
        // taking a partial one.
        if (v.isNull() || !v.isValid()) return std::nullopt;
        sum += v.toDouble();
    }
    return sum;
}

ado::Connection& cnMain() {
    static ado::Connection cn;
    return cn;
}

ado::Connection& cnItems() {
    static ado::Connection cn;
    return cn;
}

QString TotalFatColumn() {
    auto& cached = fatColumnCache();
    if (!cached) {
        QString found;
        // Lipid_Fat is tried first and wins in a table that has both.
        for (const QString& name : {QStringLiteral("Lipid_Fat"), QStringLiteral("Total_Fat")})
            if (hasColumn(cnMain(), QStringLiteral("Nutrition"), name)) {
                found = name;
                break;
            }
        // A miss is stored too, so a database with neither column is not queried again for every
        // food.
        cached = found;
    }
    return *cached;
}

void ResetTotalFatColumn() { fatColumnCache().reset(); }

float MinValue(int32_t value, float cap) { return static_cast<float>(value) < cap ? static_cast<float>(value) : cap; }

int32_t PointsOf(int32_t calories, int32_t fat, int32_t fibre, int32_t servings) {
    // The fibre is rounded before the cap applies, so for fibre of 0 or more the deduction is
    // either 0 or 0.8: fibre 2 gives 0.4, rounded to 0; fibre 3 gives 0.6, rounded to 1 and capped
    // to 0.8.
    const double d = MinValue(vb::CLng(fibre / 5.0), 0.8f);
    // Calories 200, fat 6, fibre 3 and one serving give 4 + 0.5 - 0.8 = 3.7, returned as 4.
    // Rounding comes after the multiplication by servings.
    const double p = (calories / 50.0 + fat / 12.0 - d) * servings;
    if (p <= 0) return 0;
    return vb::CLng(p);
}

int32_t QPItemPoints(const QString& name, int32_t servings, int32_t calories, int32_t fat, int32_t fibre) {
    try {
        int32_t c = 0, f = 0, fi = 0;
        // Calories decide alone: with any value but 0 the given fat and fibre are used as they
        // are, even when those are 0, and no query runs.
        if (calories != 0) {
            c = calories;
            f = fat;
            fi = fibre;
        } else {
            ado::Recordset rs;
            // Row order decides which of two equal names wins: the last one stored.
            rs.Open(QStringLiteral("SELECT * FROM Nutrition WHERE [Item] = ? ORDER BY rowid"), cnMain(),
                    ado::adOpenForwardOnly, ado::adLockReadOnly, -1, {name});
            // Each field is overwritten on its own, so where names repeat, an empty field in the
            // last row leaves the value of an earlier one, and the three values may come from
            // different rows.
            for (; !rs.isEOF(); rs.MoveNext()) {
                if (auto v = rounded(rs.Fields(QStringLiteral("Calories")))) c = *v;
                if (const std::optional<double> sum = FatSum(rs)) f = vb::CLng(*sum);
                if (auto v = rounded(rs.Fields(QStringLiteral("Dietary_Fibre")))) fi = *v;
            }
            rs.Close();
        }
        return PointsOf(c, f, fi, servings);
    } catch (const std::exception& e) {
        // The failure ends here, so DayTotals goes on with the day's other foods and this one
        // counts 0.
        ErrorReport::ShowNoTopic(errorDescription(e), QStringLiteral("QPItemPoints"));
        return 0;
    }
}

int MealStatusIcon(int32_t allotted, int32_t used) {
    // Equality is tested first, so 0 used of 0 allotted is exact, and the test for 0 must stay
    // ahead of the division. Of 10 allotted, 5 used is OK (a share of exactly 0.5), 6 is close, 10
    // exact and 11 over.
    if (used == allotted) return StatusExact;
    if (allotted == 0) return used > 0 ? StatusOver : StatusOK;
    const double share = static_cast<double>(used) / allotted;
    if (share > 1) return StatusOver;
    if (share > 0.5) return StatusClose;
    return StatusOK;
}

}  // namespace dietally

namespace dietally {

QList<QStringList> FoodItemRows(const std::function<void()>& eachRow) {
    static const QStringList fields{QStringLiteral("Item"),        QStringLiteral("Gram_Weight_1_Description"),
                                    QStringLiteral("Calories"),    QStringLiteral("saturated_fat"),
                                    QStringLiteral("Dietary_Fibre"), QStringLiteral("Calcium"),
                                    QStringLiteral("Iron"),        QStringLiteral("Sodium"),
                                    QStringLiteral("Vitamin_A"),   QStringLiteral("Vitamin_C"),
                                    QStringLiteral("Cholesterol")};
    QList<QStringList> rows;
    try {
        // Read as SQLite hands the rows over, so the caller's window is painted all along.
        QStringList columns;
        for (const QString& f : fields) columns << QLatin1Char('[') + f + QLatin1Char(']');
        ado::ForEachRow(cnMain(), QStringLiteral("SELECT ") + columns.join(QStringLiteral(", ")) +
                                      QStringLiteral(" FROM Nutrition ORDER BY Item"),
                        {}, [&](const QVariantList& values) {
                            QStringList row;
                            row.reserve(values.size());
                            // Numbers held as doubles go through vb::Str and everything else
                            // through QVariant's own text, so the two kinds may be written
                            // differently.
                            for (const QVariant& v : values)
                                row << ((v.isNull() || !v.isValid()) ? QString()
                                        : v.typeId() == QMetaType::Double ? vb::Str(v.toDouble())
                                                                          : v.toString());
                            rows.append(row);
                            if (eachRow) eachRow();
                            return true;
                        });
    } catch (const std::exception& e) {
        // The list lives outside the try block, so the rows read before the failure are still
        // returned.
        ErrorReport::ShowNoTopic(errorDescription(e), QStringLiteral("frmMain.LoadFoodItems"));
    }
    return rows;
}

QString MainCaption() { return QStringLiteral("Point Manager v") + QStringLiteral(DIETALLY_VERSION); }

}  // namespace dietally

namespace dietally {

DayPoints DayTotals(const QString& isoDate) {
    DayPoints day;
    ado::Recordset info;
    info.Open(QStringLiteral("SELECT * FROM DailyInfo WHERE InfoDate = ?"), cnItems(), ado::adOpenForwardOnly,
              ado::adLockReadOnly, -1, {isoDate});
    // Should several rows carry the same date, the last one read supplies all the values, and only
    // its id is used to find foods.
    for (; !info.isEOF(); info.MoveNext()) {
        day.found = true;
        day.id = info.Fields(QStringLiteral("ID")).toLongLong();
        day.total = WholeOrZero(info.Fields(QStringLiteral("DailyTotal")));
        day.credit = WholeOrZero(info.Fields(QStringLiteral("ActivityCredit")));
        for (int m = 0; m < 4; ++m) day.allotted[m] = WholeOrZero(info.Fields(MealPointColumns().at(m)));
    }
    info.Close();
    if (day.found) {
        ado::Recordset items;
        items.Open(QStringLiteral("SELECT * FROM ItemData WHERE DailyInfoID = ?"), cnItems(), ado::adOpenForwardOnly,
                   ado::adLockReadOnly, -1, {day.id});
        for (; !items.isEOF(); items.MoveNext()) {
            const int m = MealNames().indexOf(items.TextOrEmpty(QStringLiteral("DailyMeal")));
            if (m < 0) continue;  // a meal of no other name counts nowhere
            // Servings is 1, so the stored values count once as they stand. Points are rounded per
            // food before they are added, not once for the meal.
            day.used[m] += QPItemPoints(items.TextOrEmpty(QStringLiteral("ItemName")), 1,
                                        WholeOrZero(items.Fields(QStringLiteral("ItemCalories"))),
                                        WholeOrZero(items.Fields(QStringLiteral("ItemFat"))),
                                        WholeOrZero(items.Fields(QStringLiteral("ItemFiber"))));
        }
    }
    day.available = day.credit + day.total;
    // With total 20, credit 2 and meals of 5 and 6 points, 11 stay available; the figure goes
    // below 0 when more is used. A meal without points keeps StatusNone.
    for (int m = 0; m < 4; ++m) {
        day.available -= day.used[m];
        if (day.used[m] > 0) day.status[m] = MealStatusIcon(day.allotted[m], day.used[m]);
    }
    return day;
}

}  // namespace dietally
