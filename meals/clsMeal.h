#pragma once
// clsMeal: the record class of table Meal, one row per planned meal and meal time. Dates holds
// the planned day as 'yyyy-MM-dd' ('' for a meal saved without a day); the course columns hold
// recipe titles (" " once the recipe was removed).
//
// Setters stage a value for AddNew; getters read the current row of the class recordset.
// The members with an error report show it under "Meal.<Member>" and give their default.
#include "core/RecordClass.h"

#include <QDate>
#include <QList>
#include <QVariant>
#include <QString>
#include <QStringList>

// A planned meal as the planner stores it: per meal time ("Breakfast", "Lunch", "Dinner")
// the recipe titles of its three courses ("" for none).
struct PlannedMealTime {
    QString meal;
    QString appetizer, mainCourse, desert;
};
struct PlannedMeal {
    QString name;
    QString category;
    QDate day;  // null: not scheduled
    QList<PlannedMealTime> times;
};

class clsMeal : public RecordClass {
public:
    clsMeal();
    ~clsMeal() override;

    // ---- properties
    QString Name() const;
    void setName(const QString& value) { m_name = value.left(80); }
    QString Meal() const;
    void setMeal(const QString& value) { m_meal = value.left(50); }
    QString Category() const;
    void setCategory(const QString& value) { m_category = value.left(50); }
    QString Dates() const;
    void setDates(const QString& value) { m_dates = value; }
    QString Appetizer() const;
    // The course columns keep the whole recipe title: a cut title finds no recipe.
    void setAppetizer(const QString& value) { m_appetizer = value; }
    QString MainCourse() const;
    void setMainCourse(const QString& value) { m_mainCourse = value; }
    QString SideDishOne() const;
    void setSideDishOne(const QString& value) { m_sideDishOne = value; }
    QString SideDishTwo() const;
    void setSideDishTwo(const QString& value) { m_sideDishTwo = value; }
    QString SideDishThree() const;
    void setSideDishThree(const QString& value) { m_sideDishThree = value; }
    QString Desert() const;
    void setDesert(const QString& value) { m_desert = value; }
    bool Favorite() const;
    void setFavorite(bool value) { m_favorite = value; }
    bool Cheap() const;
    void setCheap(bool value) { m_cheap = value; }

    // ---- reading every meal (each throws on a failure)
    // Opens every meal on the class recordset, in table order.
    void OpenAll();
    long long ID() const;
    // A column of the current row as stored (Null where nothing was ever written).
    QVariant Column(const QString& name) const { return FieldValue(name); }
    // The planned day of every meal that has one, in table order.
    static QList<QDate> PlannedDays();

    // ---- table operations
    bool AddNew();
    bool Exists(const QString& name);
    // A row is planned for exactly that day.
    bool DateTaken(const QDate& day);
    bool IsFavorite(const QString& name);
    void ToggleFavorite(const QString& name);
    bool Remove(const QString& name);
    void RemoveCourse(const QString& name, const QString& mealTime);
    bool ChangeName(const QString& oldName, const QString& newName);
    // Every row of the meal (one per meal time) takes the new name in one change, a change of
    // letter case alone too. False when nothing was renamed, said in a box: no row of the name
    // (renamed or deleted elsewhere) by SayNotStored, a failed write by the error report with the
    // reason the write failed.
    bool RenameMeal(const QString& oldName, const QString& newName);
    // What a meal command on a meal no longer stored says: "The Meal <name> is not in the
    // database: ...", titled "Notice".
    static void SayNotStored(const QString& name);
    bool ChangeDate(const QString& name, const QString& dates, const QString& mealTime);
    // Clears the recipe from the course columns of the named meal, or of every meal when the
    // name is empty: the columns holding its title, or an older meal's cut of it
    // (clsRecipies::MealCourseTexts, so called while the recipe is still stored).
    void RemoveRecipe(const QString& recipeTitle, const QString& mealName);
    // Records the recipe as served to each ticked guest, one GuestServed row per name, in
    // order. Stops at the first failed row (already reported) and answers false.
    bool SaveRecipeGuests(const QString& recipeTitle, const QStringList& tickedGuests);

    // Stores planned meals under their names in one transaction: a Meal row per meal time that
    // holds a recipe, and a GuestServed row per placed recipe and guest. Nothing is written
    // when any row fails (reported under "Meal.SaveSingleMeal", false).
    bool SaveSingleMeal(const QList<PlannedMeal>& meals, const QStringList& guests);

    // ---- members kept for callers of the old interface: they do nothing, and report failure
    // so that no caller takes a meal for saved.
    bool ChangeCourse(const QString&, const QString&, const QString&) { return false; }
    QString CreateVCalItem(const QString&) { return QString(); }
    bool SaveDailyMeals(const QString&, const QString&, const QString&, const QString&) { return false; }
    bool SaveSingleMealCourse(const QObject*) { return false; }

    // ---- past meals
    // The start-up upkeep: deletes past meals, those of the days before today (EXPIRED_MEAL_ACTION
    // 1), or moves each one week on, and says how many. A failure reaches the caller.
    void AuditMeals();
    // 1: deletes the past meals and gives their number; 2: only counts them; else 0.
    int Purge(int mode);
    // Looks up the meals of a week ("yyyyww"); tells the user when there are none.
    void PrintMealCalendar(const QString& week);

private:

    QString m_name, m_meal, m_category, m_dates, m_appetizer, m_mainCourse, m_sideDishOne, m_sideDishTwo,
        m_sideDishThree, m_desert;
    bool m_favorite = false;
    bool m_cheap = false;
};
