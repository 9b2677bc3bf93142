// clsMeal: the start-up upkeep of past meals, the purge command, and the weekly calendar.
#include "clsMeal.h"

#include "platform/data/errorreport.h"
#include "platform/windows/msgbox.h"
#include "platform/base/vb.h"
#include "core/clsRegistry.h"
#include "platform/base/vberror.h"
#include "core/modConnection.h"
#include "core/modConvert.h"
#include "core/modGlobals.h"
#include "core/modMainWindow.h"

#include <QDate>

namespace {

using modConnection::cn;

// Rows of the days before today. Dates holds a day without a time, and a meal planned for
// today has not been eaten yet: tonight's dinner stays where it is. An empty Dates is never
// past. The text comparison narrows the ISO rows only; a date in another form ("3/5/2026")
// compares as text wrongly, so such rows all come, and the date check decides.
const QString PastMeals = QStringLiteral(
    "SELECT * FROM Meal WHERE [Dates] <> '' AND ([Dates] < ? OR [Dates] NOT GLOB "
    "'[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]*')");

bool isPast(const QString& dates, const QDate& today) {
    const QDate day = vb::ParseDate(dates);
    return day.isValid() && day < today;
}

}  // namespace

void clsMeal::AuditMeals() {
    const int action = modGlobals::Registry().MealAction();
    const QDate today = QDate::currentDate();
    ado::Recordset rs;
    // weekly meals moved on, past ones dropped, at start-up
    rs.Open(ado::Write::Upkeep, PastMeals, cn(), ado::adOpenKeyset, ado::adLockOptimistic, -1, {vb::IsoDate(today)});
    int count = 0;
    ado::InTransaction(cn(), [&] {
        for (; !rs.isEOF(); rs.MoveNext()) {
            const QString dates = rs.TextOrEmpty(QStringLiteral("Dates"));
            if (!isPast(dates, today)) continue;
            if (action == 1) {
                rs.Delete();
            } else {
                rs.SetField(QStringLiteral("Dates"), vb::IsoDate(vb::ParseDate(dates).addDays(7)));
                rs.Update();
            }
            ++count;
        }
    });
    rs.Close();
    if (count <= 0) return;
    if (action == 1)
        MsgBox(QString::number(count) + QStringLiteral(" Meal(s) were deleted by the Auto-Purge process."),
               vbInformation + vbOKOnly, QStringLiteral("Meal Auto-Purge"));
    else
        MsgBox(QString::number(count) + QStringLiteral(" Meal(s) dates were advanced 7 days by the Auto-Purge process."),
               vbInformation + vbOKOnly, QStringLiteral("Meal Auto-Purge"));
}

int clsMeal::Purge(int mode) {
    int result = 0;
    try {
        const QDate today = QDate::currentDate();
        ado::Recordset rs;
        // past meals
        rs.Open(ado::Write::Purge, PastMeals, cn(), ado::adOpenStatic, ado::adLockOptimistic, -1, {vb::IsoDate(today)});
        if (mode == 1 || mode == 2) {
            for (; !rs.isEOF(); rs.MoveNext())
                if (isPast(rs.TextOrEmpty(QStringLiteral("Dates")), today)) ++result;
            if (mode == 1 && result > 0) {
                ado::InTransaction(cn(), [&] {
                    rs.MoveFirst();
                    for (; !rs.isEOF(); rs.MoveNext())
                        if (isPast(rs.TextOrEmpty(QStringLiteral("Dates")), today)) rs.Delete();
                });
                modMainWindow::ShowPlannedDays();
            }
        }
        rs.Close();
    } catch (const std::exception& e) {
        ErrorReport::Show(e, QStringLiteral("Meal.Purge"));
    }
    return result;
}

void clsMeal::PrintMealCalendar(const QString& week) {
    ErrorReport::Run(QStringLiteral("Meals.PrintMealCalendar"), [&] {
        // From today (or the week's first day, for a later week) to the week's Saturday.
        const int32_t number = int32_t(week.toLongLong());
        QDate start = QDate::currentDate();
        if (modConvert::YearWeek(start) != number) start = modConvert::WeekStartDate(number);
        if (!start.isValid()) throw VbError::typeMismatch();
        QDate end = start;
        while (modConvert::YearWeek(end.addDays(1)) == number) end = end.addDays(1);

        OpenDB(QStringLiteral("SELECT * FROM Meal WHERE [Dates] BETWEEN ? AND ? ORDER BY [Dates]"), ado::adOpenKeyset,
               ado::adLockReadOnly, {vb::IsoDate(start), vb::IsoDate(end)});
        if (!dbEOF()) {
            CloseDB();
            return;
        }
        MsgBox(QStringLiteral("There are no Meals entered during week ") + week.right(2) + QStringLiteral(" of ") +
                   week.left(4) + QStringLiteral("."),
               vbInformation + vbOKOnly, QStringLiteral("Notice"));
        CloseDB();
    });
}
