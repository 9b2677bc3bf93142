#pragma once
// clsMeal: the record class of table Meal, one row per planned meal and meal time. Dates holds
// the planned day as 'yyyy-MM-dd' ('' for a meal saved without a day); the course columns hold
// recipe titles (" " once the recipe was removed).
//
// Setters stage a value for AddNew; getters read the current row of the class recordset.
// The members with an error report show it under "Meal.<Member>" and give their default.
#include "platform/ado.h"

#include <QDate>
#include <QString>
#include <memory>

class clsMeal {
public:
    clsMeal();
    ~clsMeal();
    clsMeal(const clsMeal&) = delete;
    clsMeal& operator=(const clsMeal&) = delete;

    // ---- properties
    QString Name() const;
    void Name(const QString& value) { m_name = value.left(80); }
    QString Meal() const;
    void Meal(const QString& value) { m_meal = value.left(50); }
    QString Category() const;
    void Category(const QString& value) { m_category = value.left(50); }
    QString Dates() const;
    void Dates(const QString& value) { m_dates = value; }
    QString Appetizer() const;
    void Appetizer(const QString& value) { m_appetizer = value.left(50); }
    QString MainCourse() const;
    void MainCourse(const QString& value) { m_mainCourse = value.left(50); }
    QString SideDishOne() const;
    void SideDishOne(const QString& value) { m_sideDishOne = value; }
    QString SideDishTwo() const;
    void SideDishTwo(const QString& value) { m_sideDishTwo = value; }
    QString SideDishThree() const;
    void SideDishThree(const QString& value) { m_sideDishThree = value; }
    QString Desert() const;
    void Desert(const QString& value) { m_desert = value; }
    bool Favorite() const;
    void Favorite(bool value) { m_favorite = value; }
    bool Cheap() const;
    void Cheap(bool value) { m_cheap = value; }

    // ---- record-class operations
    void MoveFirst();
    void MoveNext();
    void MoveLast();
    void OpenDB(const QString& source, int cursorType, int lockType, const QVariantList& params = {});
    void CloseDB();
    bool dbBOF() const;
    bool dbEOF() const;
    long RecordCount() const;

    // ---- table operations
    bool AddNew();
    bool Exists(const QString& name);
    // A row is planned for exactly that day.
    bool DateTaken(const QDate& day);
    bool IsFavorite(const QString& name);
    void ToggleFavorite(const QString& name);
    bool Remove(const QString& name);
    void RemoveCourse(const QString& name, const QString& mealTime);
    bool ChangeCourse(const QString&, const QString&, const QString&) { return false; }
    bool ChangeName(const QString& oldName, const QString& newName);
    bool ChangeDate(const QString& name, const QString& dates, const QString& mealTime);
    QString CreateVCalItem(const QString&) { return QString(); }
    // Clears the recipe from the course columns of the named meal, or of every meal when the
    // name is empty.
    void RemoveRecipe(const QString& recipeTitle, const QString& mealName);
    bool SaveDailyMeals(const QString&, const QString&, const QString&, const QString&) { return true; }
    bool SaveSingleMeal(const QObject*) { return true; }
    bool SaveSingleMealCourse(const QObject*) { return true; }

    // ---- past meals
    // The start-up upkeep: deletes past meals (EXPIRED_MEAL_ACTION 1) or moves each one week
    // on, and says how many. A failure reaches the caller.
    void AuditMeals();
    // 1: deletes the past meals and gives their number; 2: only counts them; else 0.
    int Purge(int mode);
    // Looks up the meals of a week ("yyyyww"); tells the user when there are none.
    void PrintMealCalendar(const QString& week);

private:
    const ado::Recordset& current() const;

    std::unique_ptr<ado::Recordset> m_rs;
    QString m_name, m_meal, m_category, m_dates, m_appetizer, m_mainCourse, m_sideDishOne, m_sideDishTwo,
        m_sideDishThree, m_desert;
    bool m_favorite = false;
    bool m_cheap = false;
};
