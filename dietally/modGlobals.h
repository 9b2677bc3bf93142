#pragma once
// dietally's data module: the two connections kept for the program's life, a food's points
// and a meal's status. No widgets here: the windows ask.
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <cstdint>
#include <functional>
#include <optional>

namespace ado {
class Connection;
class Recordset;
}

namespace dietally {

// The suite's main database (the Nutrition table, the Meal plan) and the diary's own.
ado::Connection& cnMain();
ado::Connection& cnItems();

// The name of the total-fat column of Nutrition in the database cnMain is open on
// ("Lipid_Fat" or "Total_Fat"), "" when it has neither; found once per connection file.
QString TotalFatColumn();
// Forgets the column found, for a connection opened on another file.
void ResetTotalFatColumn();

// The four meals of a day, in the order they are shown and added.
const QStringList& MealNames();
// DailyInfo's allotment column of each meal, in the same order.
const QStringList& MealPointColumns();

// A stored value as a whole number; an empty field counts 0.
int32_t WholeOrZero(const QVariant& v);

// The fat of the Nutrition row rs stands on: the total fat column (when the database has one)
// and the three other fats summed, unrounded; nothing as soon as one of them is empty.
std::optional<double> FatSum(const ado::Recordset& rs);

// The fibre deduction's cap: value when below cap, otherwise cap.
float MinValue(int32_t value, float cap);

// The points of a food for a number of servings. Calories 0: the food is looked up by name in
// Nutrition (the last matching row wins, an empty value keeps 0) and the values given are not
// used. A failure is reported ("QPItemPoints") and gives 0.
int32_t QPItemPoints(const QString& name, int32_t servings, int32_t calories, int32_t fat, int32_t fibre);

// The points computed from whole-number values, never below 0.
int32_t PointsOf(int32_t calories, int32_t fat, int32_t fibre, int32_t servings = 1);

// Status images of a meal, by position in the status image list.
enum MealStatus : int { StatusOver = 1, StatusExact = 2, StatusOK = 3, StatusClose = 4, StatusNone = 5 };
// How full a meal is: used equal to allotted "Exact"; over "Over" (points used of an
// allotment of 0 are over it); above half "Close"; otherwise "OK".
int MealStatusIcon(int32_t allotted, int32_t used);

}  // namespace dietally

namespace dietally {
// The food list's rows, in Item order: Item, then Gram_Weight_1_Description, Calories,
// saturated fat, Dietary_Fibre, Calcium, Iron, Sodium, Vitamin_A, Vitamin_C, Cholesterol as
// text (empty for an empty field). A failure is reported ("frmMain.LoadFoodItems") and ends
// the reading. eachRow, where given, is called after every row read (a long read keeps its
// wait window painted).
QList<QStringList> FoodItemRows(const std::function<void()>& eachRow = {});
// "Point Manager v" + the program's major.minor.revision.
QString MainCaption();
}  // namespace dietally

namespace dietally {
// The points of one day, as the points panel shows them.
struct DayPoints {
    bool found = false;  // a budget row exists; without one every value stays 0
    qint64 id = 0;
    int32_t total = 0, credit = 0;
    int32_t allotted[4] = {};  // Breakfast, Lunch, Dinner, Snack
    int32_t used[4] = {};
    int32_t available = 0;     // credit + total - everything used
    int status[4] = {StatusNone, StatusNone, StatusNone, StatusNone};  // None while nothing used
};
// Reads the day's budget and foods from cnItems; an empty stored value counts 0. Foods stored
// with 0 calories are looked up by name.
DayPoints DayTotals(const QString& isoDate);
}  // namespace dietally
