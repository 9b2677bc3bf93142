#pragma once
// The diary's writes and the reads of its commands and dialogs: a food's check and store at a
// meal, the removal of entries and days, a day's budget, and the copy to the main meal plan.
// No widgets here: the windows ask and show.
#include "core/LoadedRecord.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

namespace dietally {

// What a meal check answers: within the allotment, over at one of the four meals, or a meal of
// no known name. A stored food answers Added.
enum PointCheck : int32_t {
    CheckAdded = 0,
    CheckBreakfastOver = 3,
    CheckLunchOver = 4,
    CheckDinnerOver = 5,
    CheckSnackOver = 6,
    CheckWithin = 7,
    CheckNoMeal = -1
};

// Checks (add false) whether the meal of the day is already over its allotment with the foods
// stored, or stores (add true) the food at the meal with its nutrient values as they stand in
// Nutrition now (fat the four fats' sum, unrounded). A failure (no budget row for the day, the
// food no longer in Nutrition) is reported ("frmMain.UpdatePointTotals", with " [AddCheck]"
// when storing), stores nothing and sets *failed. *newId gets the stored row's ID.
int32_t UpdatePointTotals(const QString& isoDay, const QString& food, const QString& meal, bool add,
                          qint64* newId = nullptr, bool* failed = nullptr);

// Deletes one stored food by its row's ID; false when it was not there any more.
bool DeleteItemRow(qint64 id);
// Deletes the day's budget row and every food stored for it, together. False when the day has
// no budget row (nothing to delete).
bool RemoveDay(const QString& isoDay);

// A day's budget as the budget dialog edits it.
struct DayBudget {
    int32_t total = 0, credit = 0, breakfast = 0, lunch = 0, dinner = 0, snack = 0;
    bool operator==(const DayBudget&) const = default;
};
// The stored budget of the day; nothing when it has no row. An empty value reads 0.
std::optional<DayBudget> ReadBudget(const QString& isoDay);
// The day's budget row as the budget dialog shows it, for UpdateBudget; not loaded when the
// day has no row.
LoadedRecord LoadBudget(const QString& isoDay);
// The budget a loaded row holds (an empty value reads 0); zeros when it is not loaded.
DayBudget BudgetOf(const LoadedRecord& day);
// Which of the days already have a budget row, in the order given.
QStringList PresentDays(const QStringList& isoDays);
// Writes a budget row for each day, all in one transaction (throws, writing nothing, on failure).
void WriteBudgets(const QStringList& isoDays, const DayBudget& budget);
// Saves the points of budget that differ from those the row was loaded with, each only where
// the row still holds the loaded value: points changed elsewhere meanwhile are kept; one changed
// both here and elsewhere asks "Budget Changed", a row deleted meanwhile tells "Budget Not
// Found" and saves nothing (Cancelled). Throws on a failure.
LoadedRecord::Result UpdateBudget(LoadedRecord& day, const DayBudget& budget);

// Copies stored foods into the main database's meal plan. While it lives, the main database is
// reachable from the diary's connection, so each food's Meal row and the diary's mark (or
// deletion) of the food commit together.
class MealPlanCopy {
public:
    MealPlanCopy();  // throws when the main database cannot be reached
    ~MealPlanCopy();
    MealPlanCopy(const MealPlanCopy&) = delete;
    MealPlanCopy& operator=(const MealPlanCopy&) = delete;
    // Appends the food's Meal row ("Point Manager", "None", the food, its meal, its day) and
    // marks the food as copied, or deletes it when remove; all or nothing (throws on failure).
    void Copy(qint64 itemId, bool remove);
};

}  // namespace dietally
