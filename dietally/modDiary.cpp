#include "modDiary.h"

#include "modGlobals.h"

#include "platform/data/ado.h"
#include "platform/data/errorreport.h"
#include "platform/base/vb.h"
#include "platform/base/vberror.h"

#include <QDate>
#include <QSet>
#include <algorithm>


namespace dietally {

namespace {
// The day's budget row: its ID and the four meal allotments.
struct BudgetRow {
    qint64 id = 0;
    int32_t allotted[4] = {};
};

BudgetRow budgetRow(const QString& isoDay) {
    ado::Recordset rs;
    rs.Open(QStringLiteral("SELECT ID, BreakfastPoints, LunchPoints, DinnerPoints, SnackPoints FROM DailyInfo "
                           "WHERE InfoDate = ?"),
            cnItems(), ado::adOpenForwardOnly, ado::adLockReadOnly, -1, {isoDay});
    if (rs.isEOF()) throw VbError::noCurrentRecord();
    BudgetRow row;
    row.id = rs.Fields(QStringLiteral("ID")).toLongLong();
    for (int m = 0; m < 4; ++m) row.allotted[m] = WholeOrZero(rs.Fields(MealPointColumns().at(m)));
    return row;
}

// The points the meal's stored foods use, each from its stored values.
int32_t usedAt(qint64 dayId, const QString& meal) {
    ado::Recordset rs;
    rs.Open(QStringLiteral("SELECT ItemName, ItemCalories, ItemFat, ItemFiber FROM ItemData "
                           "WHERE DailyInfoID = ? AND DailyMeal = ?"),
            cnItems(), ado::adOpenForwardOnly, ado::adLockReadOnly, -1, {dayId, meal});
    int32_t used = 0;
    for (; !rs.isEOF(); rs.MoveNext())
        used += QPItemPoints(rs.TextOrEmpty(QStringLiteral("ItemName")), 1,
                             WholeOrZero(rs.Fields(QStringLiteral("ItemCalories"))),
                             WholeOrZero(rs.Fields(QStringLiteral("ItemFat"))),
                             WholeOrZero(rs.Fields(QStringLiteral("ItemFiber"))));
    return used;
}

qint64 storeItem(qint64 dayId, const QString& food, const QString& meal) {
    ado::Recordset rs;
    rs.Open(QStringLiteral("SELECT * FROM Nutrition WHERE Item = ? ORDER BY rowid"), cnMain(), ado::adOpenForwardOnly,
            ado::adLockReadOnly, -1, {food});
    if (rs.isEOF()) throw VbError::noCurrentRecord();  // the food left the nutrient table
    // The sum is empty as soon as one of the fats is.
    const std::optional<double> fatSum = FatSum(rs);
    const QVariant fat = fatSum ? QVariant(*fatSum) : QVariant();
    const QVariant calories = rs.Fields(QStringLiteral("Calories"));
    const QVariant fibre = rs.Fields(QStringLiteral("Dietary_Fibre"));
    rs.Close();
    // a food the user enters for a day
    cnItems().Execute(ado::Write::New, QStringLiteral("INSERT INTO ItemData (DailyInfoID, DailyMeal, ItemName, ItemCalories, ItemFat, "
                                     "ItemFiber) VALUES (?, ?, ?, ?, ?, ?)"),
                      {dayId, meal, food, calories, fat, fibre});
    return cnItems().LastInsertId();
}
}  // namespace

int32_t UpdatePointTotals(const QString& isoDay, const QString& food, const QString& meal, bool add, qint64* newId,
                          bool* failed) {
    if (failed) *failed = false;
    int32_t result = 0;
    try {
        const BudgetRow day = budgetRow(isoDay);
        if (!add) {
            // Only the check needs the points already used: a store does not read them.
            const int32_t used = usedAt(day.id, meal);
            result = CheckWithin;
            const int m = MealNames().indexOf(meal);
            if (m < 0) return CheckNoMeal;
            if (used > day.allotted[m]) result = CheckBreakfastOver + m;
            return result;
        }
        const qint64 id = storeItem(day.id, food, meal);
        if (newId) *newId = id;
        return CheckAdded;
    } catch (const std::exception& e) {
        ErrorReport::ShowNoTopic(errorDescription(e), add ? QStringLiteral("frmMain.UpdatePointTotals [AddCheck]")
                                                          : QStringLiteral("frmMain.UpdatePointTotals"));
        if (failed) *failed = true;
        return result;
    }
}

bool DeleteItemRow(qint64 id) {
    // the food row the user deleted
    return cnItems().Execute(ado::Write::Delete, QStringLiteral("DELETE FROM ItemData WHERE ID = ?"), {id}) > 0;
}

bool RemoveDay(const QString& isoDay) {
    bool removed = false;
    ado::InTransaction(cnItems(), [&] {
        // The foods first, while their day still names them.
        cnItems().Execute(ado::Write::Delete, QStringLiteral("DELETE FROM ItemData WHERE DailyInfoID IN "
                                         "(SELECT ID FROM DailyInfo WHERE InfoDate = ?)"),
                          {isoDay});
        // the day the user removed, with its foods
        removed = cnItems().Execute(ado::Write::Delete, QStringLiteral("DELETE FROM DailyInfo WHERE InfoDate = ?"), {isoDay}) > 0;
    });
    return removed;
}

namespace {
// The budget's columns, in DayBudget's order, and the names the dialog gives them.
const QStringList& budgetFields() {
    static const QStringList fields{QStringLiteral("DailyTotal"),      QStringLiteral("ActivityCredit"),
                                    QStringLiteral("BreakfastPoints"), QStringLiteral("LunchPoints"),
                                    QStringLiteral("DinnerPoints"),    QStringLiteral("SnackPoints")};
    return fields;
}

QList<int32_t> pointsOf(const DayBudget& b) { return {b.total, b.credit, b.breakfast, b.lunch, b.dinner, b.snack}; }
}  // namespace

LoadedRecord LoadBudget(const QString& isoDay) {
    return LoadedRecord::Read(QStringLiteral("DailyInfo"), QStringLiteral("InfoDate"), isoDay, budgetFields(),
                              &cnItems());
}

DayBudget BudgetOf(const LoadedRecord& day) {
    auto points = [&](const char* field) { return WholeOrZero(day.value(QLatin1String(field))); };
    return DayBudget{points("DailyTotal"), points("ActivityCredit"), points("BreakfastPoints"),
                     points("LunchPoints"), points("DinnerPoints"), points("SnackPoints")};
}

std::optional<DayBudget> ReadBudget(const QString& isoDay) {
    const LoadedRecord day = LoadBudget(isoDay);
    if (!day.isLoaded()) return std::nullopt;
    return BudgetOf(day);
}

QStringList PresentDays(const QStringList& isoDays) {
    if (isoDays.isEmpty()) return {};
    // One query for the whole range (ISO dates sort as text), then the days given, in order.
    const auto [first, last] = std::minmax_element(isoDays.begin(), isoDays.end());
    ado::Recordset rs;
    rs.Open(QStringLiteral("SELECT InfoDate FROM DailyInfo WHERE InfoDate BETWEEN ? AND ?"), cnItems(),
            ado::adOpenForwardOnly, ado::adLockReadOnly, -1, {*first, *last});
    QSet<QString> stored;
    for (; !rs.isEOF(); rs.MoveNext()) stored.insert(rs.TextOrEmpty(QStringLiteral("InfoDate")));
    QStringList present;
    for (const QString& day : isoDays)
        if (stored.contains(day)) present << day;
    return present;
}

void WriteBudgets(const QStringList& isoDays, const DayBudget& b) {
    ado::InTransaction(cnItems(), [&] {
        for (const QString& day : isoDays)
            // budget rows of days not stored yet
            cnItems().Execute(ado::Write::New, QStringLiteral("INSERT INTO DailyInfo (InfoDate, DailyTotal, ActivityCredit, "
                                             "BreakfastPoints, LunchPoints, DinnerPoints, SnackPoints) "
                                             "VALUES (?, ?, ?, ?, ?, ?, ?)"),
                              {day, b.total, b.credit, b.breakfast, b.lunch, b.dinner, b.snack});
    });
}

LoadedRecord::Result UpdateBudget(LoadedRecord& day, const DayBudget& b) {
    // Only the points the user changed: a box left alone shows an empty stored value as 0, and
    // writing it back would change a row the user did not touch.
    const QList<int32_t> shown = pointsOf(BudgetOf(day)), now = pointsOf(b);
    QVariantMap changes;
    for (int i = 0; i < budgetFields().size(); ++i)
        if (now[i] != shown[i]) changes.insert(budgetFields()[i], now[i]);
    static const LoadedRecord::Subject subject{
        QStringLiteral("budget"),
        {{QStringLiteral("DailyTotal"), QStringLiteral("Total Points")},
         {QStringLiteral("ActivityCredit"), QStringLiteral("Activity Credit")},
         {QStringLiteral("BreakfastPoints"), QStringLiteral("Breakfast")},
         {QStringLiteral("LunchPoints"), QStringLiteral("Lunch")},
         {QStringLiteral("DinnerPoints"), QStringLiteral("Dinner")},
         {QStringLiteral("SnackPoints"), QStringLiteral("Snack")}},
        {}};
    const QString name = vb::ShortDate(QDate::fromString(day.key().toString(), Qt::ISODate));
    return LoadedRecord::Save({{&day, changes, name}}, subject);
}

MealPlanCopy::MealPlanCopy() {
    // The main database as it is on disk now: a file put in place of the one cnMain opened is
    // the one written.
    cnItems().Execute(ado::Write::Import, QStringLiteral("ATTACH DATABASE ? AS plan"), {cnMain().filePath()});
}

MealPlanCopy::~MealPlanCopy() {
    try {
        // done with the program database
        cnItems().Execute(ado::Write::Import, QStringLiteral("DETACH DATABASE plan"));
    } catch (...) {
    }
}

void MealPlanCopy::Copy(qint64 itemId, bool remove) {
    ado::InTransaction(cnItems(), [&] {
        ado::Recordset item;
        item.Open(QStringLiteral("SELECT ItemName, DailyMeal, DailyInfoID FROM ItemData WHERE ID = ?"), cnItems(),
                  ado::adOpenForwardOnly, ado::adLockReadOnly, -1, {itemId});
        if (item.isEOF()) throw VbError::noCurrentRecord();
        const QString name = item.TextOrEmpty(QStringLiteral("ItemName"));
        const QString meal = item.TextOrEmpty(QStringLiteral("DailyMeal"));
        const QVariant dayId = item.Fields(QStringLiteral("DailyInfoID"));
        item.Close();
        const QVariant day = cnItems().Scalar(QStringLiteral("SELECT InfoDate FROM DailyInfo WHERE ID = ?"), {dayId});
        if (!day.isValid()) throw VbError::noCurrentRecord();
        // a day copied into the meal plan file
        cnItems().Execute(ado::Write::Exchange, QStringLiteral("INSERT INTO plan.Meal (Name, Category, MainCourse, Meal, Dates) "
                                         "VALUES ('Point Manager', 'None', ?, ?, ?)"),
                          {name, meal, day.toString()});
        // a day copied into the meal plan file
        if (remove) cnItems().Execute(ado::Write::Exchange, QStringLiteral("DELETE FROM ItemData WHERE ID = ?"), {itemId});
        // a day copied into the meal plan file
        else cnItems().Execute(ado::Write::Exchange, QStringLiteral("UPDATE ItemData SET ItemPVSynch = 1 WHERE ID = ?"), {itemId});
    });
}

}  // namespace dietally
