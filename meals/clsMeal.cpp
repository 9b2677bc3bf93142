/*
 * Stores and changes planned meals in table Meal, together with the servings to guests that go
 * with them. Setters stage values for AddNew and getters read the class recordset that OpenAll
 * opens; the table operations find their rows by meal name through a recordset or statement of
 * their own, so they do not move the getters' row. A meal has one row per meal time, so a name can
 * match several rows. ErrorReport::Run turns an exception into a report and a default answer.
 * Operations that add, remove or move a planned day end with ShowPlannedDays.
 */
#include "clsMeal.h"

#include "clsGuestServed.h"

#include "platform/data/errorreport.h"
#include "platform/data/namecolumns.h"
#include "platform/data/storageerror.h"
#include "platform/windows/msgbox.h"
#include "platform/base/vb.h"
#include "platform/base/vberror.h"
#include "core/LoadedRecord.h"
#include "core/modConnection.h"
#include "core/modMainWindow.h"
#include "core/StoredName.h"
#include "core/modVerify.h"
#include "recipes/clsRecipies.h"

namespace {

using modConnection::cn;

// A meal's category as the category is stored, in whatever letter case it was typed: the
// category's meals are found under its own spelling.
QString categorySpelling(const QString& category) {
    return ado::StoredSpelling(cn(), QStringLiteral("MealCategory"), QStringLiteral("Category"), category);
}

}  // namespace

clsMeal::clsMeal() : RecordClass(QStringLiteral("Meal")) {}
clsMeal::~clsMeal() = default;

QString clsMeal::Name() const { return FieldText(QStringLiteral("Name")); }
QString clsMeal::Meal() const { return FieldText(QStringLiteral("Meal")); }
QString clsMeal::Category() const { return FieldText(QStringLiteral("Category")); }
QString clsMeal::Dates() const { return FieldText(QStringLiteral("Dates")); }
QString clsMeal::Appetizer() const { return FieldText(QStringLiteral("Appetizer")); }
QString clsMeal::MainCourse() const { return FieldText(QStringLiteral("MainCourse")); }
QString clsMeal::SideDishOne() const { return FieldText(QStringLiteral("SideDishOne")); }
QString clsMeal::SideDishTwo() const { return FieldText(QStringLiteral("SideDishTwo")); }
QString clsMeal::SideDishThree() const { return FieldText(QStringLiteral("SideDishThree")); }
QString clsMeal::Desert() const { return FieldText(QStringLiteral("Desert")); }
bool clsMeal::Favorite() const { return FieldBool(QStringLiteral("Favorite")); }
bool clsMeal::Cheap() const { return FieldBool(QStringLiteral("Cheap")); }

// Forward-only and read-only, so it serves a single pass from the first row to the last, with the
// getters reading the row reached.
void clsMeal::OpenAll() { OpenDB(QStringLiteral("SELECT * FROM Meal"), ado::adOpenForwardOnly, ado::adLockReadOnly); }

long long clsMeal::ID() const { return FieldLong(QStringLiteral("ID")); }

QList<QDate> clsMeal::PlannedDays() {
    ado::Recordset rs;
    rs.Open(QStringLiteral("SELECT [Dates] FROM Meal"), cn(), ado::adOpenForwardOnly, ado::adLockReadOnly);
    QList<QDate> days;
    for (; !rs.isEOF(); rs.MoveNext()) {
        const QDate day = vb::ParseDate(rs.TextOrEmpty(QStringLiteral("Dates")));
        // A meal saved without a day holds '' and is left out. Days are not made distinct: a meal
        // with a lunch and a dinner row on one day gives that day twice.
        if (day.isValid()) days.append(day);
    }
    return days;
}

bool clsMeal::AddNew() {
    return ErrorReport::Run(QStringLiteral("Meal.AddNew"), false, [&]() -> bool {
        ado::Recordset rs;
        // a meal the user plans
        rs.Open(ado::Write::New, QStringLiteral("SELECT * FROM Meal WHERE [Name] = ?"), cn(), ado::adOpenKeyset, ado::adLockOptimistic,
                -1, {m_name});
        // The rows the query found are not looked at. A name already stored simply gets one more
        // row, so a caller that wants to avoid that asks Exists first.
        rs.AddNew();
        // Trimmed as every stored name; a meal staged without a name keeps the empty one.
        rs.SetField(QStringLiteral("Name"), modVerify::TypedName(m_name));
        rs.SetField(QStringLiteral("Meal"), m_meal);
        rs.SetField(QStringLiteral("Category"), categorySpelling(m_category));
        rs.SetField(QStringLiteral("Dates"), m_dates);
        rs.SetField(QStringLiteral("Appetizer"), m_appetizer);
        rs.SetField(QStringLiteral("MainCourse"), m_mainCourse);
        rs.SetField(QStringLiteral("Desert"), m_desert);
        rs.SetField(QStringLiteral("Favorite"), m_favorite ? 1 : 0);
        rs.SetField(QStringLiteral("Cheap"), m_cheap ? 1 : 0);
        rs.Update();
        rs.Close();
        // Reached only once the row is stored, since an exception above leaves the lambda.
        modMainWindow::ShowPlannedDays();
        return true;
    });
}

bool clsMeal::Exists(const QString& name) {
    return ErrorReport::Run(QStringLiteral("Meal.Exists"), false, [&]() -> bool {
        return cn().Scalar(QStringLiteral("SELECT COUNT(*) FROM Meal WHERE [Name] = ?"), {name}).toLongLong() > 0;
    });
}

// Compares text, not dates: 5 March 2024 is sought as '2024-03-05', so a row counts only when
// Dates holds exactly that form.
bool clsMeal::DateTaken(const QDate& day) {
    return ErrorReport::Run(QStringLiteral("Meal.DateTaken"), false, [&]() -> bool {
        return cn().Scalar(QStringLiteral("SELECT COUNT(*) FROM Meal WHERE [Dates] = ?"), {vb::IsoDate(day)})
                   .toLongLong() > 0;
    });
}

bool clsMeal::IsFavorite(const QString& name) {
    return ErrorReport::Run(QStringLiteral("Meal.IsFavorite"), false, [&]() -> bool {
        ado::Recordset rs;
        rs.Open(QStringLiteral("SELECT [Favorite] FROM Meal WHERE [Name] = ?"), cn(), ado::adOpenKeyset,
                ado::adLockReadOnly, -1, {name});
        // A missing meal is an error and gets reported, although the answer is the same false that
        // a stored meal without the mark gives silently.
        if (rs.isEOF()) throw VbError::noCurrentRecord();
        // A mark that was never written is Null and counts as not favorite, so Null is tested
        // before the value is read.
        return !rs.IsNull(QStringLiteral("Favorite")) && rs.Bool(QStringLiteral("Favorite"));
    });
}

void clsMeal::ToggleFavorite(const QString& name) {
    ErrorReport::Run(QStringLiteral("Meal.ToggleFavorite"), [&] {
        // Read and written in one transaction, so the toggle turns the mark as stored.
        ado::InTransaction(cn(), [&] {
            ado::Recordset rs;
            // favourite toggled from the stored value
            rs.Open(ado::Write::Command, QStringLiteral("SELECT [Favorite] FROM Meal WHERE [Name] = ?"), cn(),
                    ado::adOpenKeyset, ado::adLockOptimistic, -1, {name});
            if (rs.isEOF()) throw VbError::noCurrentRecord();
            // Null counts as off, as in IsFavorite, so the first toggle of a meal whose mark was
            // never written stores 1 and the next stores 0.
            const bool favorite = !rs.IsNull(QStringLiteral("Favorite")) && rs.Bool(QStringLiteral("Favorite"));
            rs.SetField(QStringLiteral("Favorite"), favorite ? 0 : 1);
            rs.Update();
        });
    });
}

bool clsMeal::Remove(const QString& name) {
    // Opened outside the error report: a failure to open reaches the caller as an exception, while
    // a failure from here on is reported and answered with false.
    ado::Recordset rs;
    // the meal the user removed
    rs.Open(ado::Write::Delete, QStringLiteral("SELECT * FROM Meal WHERE [Name] = ?"), cn(), ado::adOpenKeyset, ado::adLockOptimistic, -1,
            {name});
    return ErrorReport::Run(QStringLiteral("Meal.Remove"), false, [&]() -> bool {
        // A name without a row is no failure: nothing is deleted and the answer is still true.
        // Delete acts on the current row, not on the whole result.
        if (rs.RecordCount() > 0) rs.Delete();
        rs.Close();
        modMainWindow::ShowPlannedDays();
        return true;
    });
}

// Name and meal time together pick the row, so the meal's other times stay planned. Nothing is
// returned, so a caller cannot tell a deleted row from one that was not there.
void clsMeal::RemoveCourse(const QString& name, const QString& mealTime) {
    ErrorReport::Run(QStringLiteral("Meal.RemoveCourse"), [&] {
        ado::Recordset rs;
        // the meal time the user removed
        rs.Open(ado::Write::Delete, QStringLiteral("SELECT * FROM Meal WHERE ([Name] = ?) AND ([Meal] = ?)"), cn(), ado::adOpenKeyset,
                ado::adLockOptimistic, -1, {name, mealTime});
        if (rs.RecordCount() > 0) rs.Delete();
        rs.Close();
        modMainWindow::ShowPlannedDays();
    });
}

// Changes the row the recordset stands on after opening, whereas RenameMeal changes every row of
// the name. No planned day changes, so ShowPlannedDays is not called.
bool clsMeal::ChangeName(const QString& oldName, const QString& newName) {
    return ErrorReport::Run(QStringLiteral("Meal.ChangeName"), false, [&]() -> bool {
        ado::Recordset rs;
        // the meal renamed, where name = old
        rs.Open(ado::Write::Rename, QStringLiteral("SELECT [Name] FROM Meal WHERE [Name] = ?"), cn(), ado::adOpenKeyset,
                ado::adLockOptimistic, -1, {oldName});
        if (rs.isEOF()) throw VbError::noCurrentRecord();
        rs.SetField(QStringLiteral("Name"), modVerify::StoredName(newName));
        rs.Update();
        rs.Close();
        return true;
    });
}

bool clsMeal::RenameMeal(const QString& oldName, const QString& newName) {
    bool renamed = false;
    try {
        // Inside the try, so that an exception over the new name is shown like a failed write, and
        // before the transaction, so that it is thrown with none begun here.
        const QString name = modVerify::StoredName(newName);
        ado::InTransaction(cn(), [&] {
            // every row of the meal renamed, where name = old
            renamed = cn().Execute(ado::Write::Rename, QStringLiteral("UPDATE Meal SET [Name] = ? WHERE [Name] = ?"),
                                   {name, oldName}) > 0;
        });
    } catch (const std::exception& e) {
        // Uses its own catch instead of ErrorReport::Run because the reason shown is worked out
        // from the exception and the connection. Returning here also keeps SayNotStored from
        // adding a second box for the same failure.
        ErrorReport::Show(ado::WriteFailureReason(e, cn()), QStringLiteral("Meal.ChangeName"));
        return false;
    }
    // Said once the change is over: no box holds the file.
    if (!renamed) SayNotStored(oldName);
    // True when the UPDATE touched at least one row: a meal with lunch and dinner rows counts 2, a
    // name no longer stored counts 0.
    return renamed;
}

void clsMeal::SayNotStored(const QString& name) {
    MsgBox(QStringLiteral("The Meal ") + name +
               QStringLiteral(" is not in the database: it has not been saved, or another window or program renamed "
                              "or deleted it since."),
           vbOKOnly + vbExclamation, QStringLiteral("Notice"));
}

bool clsMeal::ChangeDate(const QString& name, const QString& dates, const QString& mealTime) {
    return ErrorReport::Run(QStringLiteral("Meal.ChangeDate"), false, [&]() -> bool {
        QList<LoadedRecord> rows =
            LoadedRecord::ReadAll(QStringLiteral("Meal"), QStringLiteral("ID"), {QStringLiteral("Dates")},
                                  QStringLiteral("[Name] = ? AND [Meal] = ?"), {name, mealTime});
        // No row of that name and meal time is an error, reported with the answer false, and it
        // keeps first() from being called on an empty list.
        if (rows.isEmpty()) throw VbError::noCurrentRecord();
        // Only the first matching row gets the new day. The text is passed on as given, so the
        // caller must supply 'yyyy-MM-dd' for DateTaken to find it.
        rows.first().WriteUnasked({{QStringLiteral("Dates"), dates}});
        modMainWindow::ShowPlannedDays();
        return true;
    });
}

void clsMeal::RemoveRecipe(const QString& recipeTitle, const QString& mealName) {
    static const char* const courses[] = {"Appetizer",   "MainCourse",    "Desert",      "SideDishOne",
                                          "SideDishTwo", "SideDishThree", "SideDishfour"};
    ErrorReport::Run(QStringLiteral("Meal.RemoveRecipe"), [&] {
        // Only the rows holding the title in some course column are visited; the comparison
        // is exact (letter case counts), as the program compares titles.
        const QStringList texts = clsRecipies::MealCourseTexts(recipeTitle);
        // Builds one condition per course column and text, adding each parameter in the order of
        // its question mark. Two texts over the seven columns give 14 conditions and 14
        // parameters; a meal name becomes the 15th.
        QString where;
        QVariantList params;
        for (const char* column : courses) {
            for (const QString& text : texts) {
                if (!where.isEmpty()) where += QStringLiteral(" OR ");
                where += QStringLiteral("[%1] = ? COLLATE BINARY").arg(QLatin1String(column));
                params << text;
            }
        }
        // The parentheses are needed because AND binds tighter than OR: without them the meal name
        // would limit only the last condition, and other meals would lose the recipe too.
        QString sql = QStringLiteral("SELECT * FROM Meal WHERE (") + where + QLatin1Char(')');
        if (!mealName.isEmpty()) {
            sql += QStringLiteral(" AND [Name] = ?");
            params << mealName;
        }
        ado::Recordset rs;
        // meals of a recipe deleted or taken off
        rs.Open(ado::Write::Cascade, sql, cn(), ado::adOpenKeyset, ado::adLockOptimistic, -1, params);
        for (; !rs.isEOF(); rs.MoveNext()) {
            for (const char* column : courses) {
                const QString name = QLatin1String(column);
                const QVariant value = rs.Fields(name);
                // The row matched through at least one column, but its other columns may hold
                // other recipes, so each is tested again before it is cleared. The test is
                // case-sensitive, like the BINARY comparison in the query.
                if (!value.isNull() && texts.contains(value.toString())) {
                    rs.SetField(name, QStringLiteral(" "));
                    rs.Update();
                }
            }
        }
        rs.Close();
    });
}

// Opens no transaction, so unless the caller has one, the rows written before a failed guest stay
// stored. An empty list writes nothing and answers true.
bool clsMeal::SaveRecipeGuests(const QString& recipeTitle, const QStringList& tickedGuests) {
    clsGuestServed served;
    for (const QString& guest : tickedGuests) {
        served.setGuestName(guest);
        served.setRecipeName(recipeTitle);
        if (!served.WriteNew()) return false;
    }
    return true;
}

bool clsMeal::SaveSingleMeal(const QList<PlannedMeal>& meals, const QStringList& guests) {
    return ErrorReport::Run(QStringLiteral("Meal.SaveSingleMeal"), false, [&]() -> bool {
        // The inserts run directly instead of through AddNew or WriteNew: those catch their own
        // failures, and an exception has to leave this lambda for the whole save to be undone.
        ado::InTransaction(cn(), [&] {
            for (const PlannedMeal& m : meals) {
                for (const PlannedMealTime& t : m.times) {
                    const QStringList recipes = QStringList{t.appetizer, t.mainCourse, t.desert};
                    bool any = false;
                    for (const QString& r : recipes) any = any || !r.isEmpty();
                    // A meal time without a recipe gets no row, so a meal whose times are all
                    // empty leaves no trace, yet the save still answers true.
                    if (!any) continue;
                    // meals the user plans
                    cn().Execute(ado::Write::New, QStringLiteral("INSERT INTO Meal ([Name],[Meal],[Category],[Dates],[Appetizer],"
                                                "[MainCourse],[Desert],[Favorite],[Cheap]) "
                                                "VALUES (?,?,?,?,?,?,?,0,0)"),
                                 {modVerify::StoredName(m.name).left(80), t.meal.left(50),
                                  categorySpelling(m.category).left(50),
                                  m.day.isValid() ? vb::IsoDate(m.day) : QString(), t.appetizer,
                                  t.mainCourse, t.desert});
                    // One serving per placed recipe and guest: two recipes and three guests give
                    // six rows for this meal time. A recipe placed in two courses is recorded
                    // twice for each guest.
                    for (const QString& r : recipes) {
                        if (r.isEmpty()) continue;
                        for (const QString& g : guests)
                            // meals the user plans
                            cn().Execute(ado::Write::New, QStringLiteral("INSERT INTO GuestServed ([GuestName],[RecipeName]) VALUES (?,?)"),
                                         {g, r});
                    }
                }
            }
        });
        modMainWindow::ShowPlannedDays();
        return true;
    });
}
