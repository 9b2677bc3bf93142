// Commands of the main window's menus.
#include "shell/frmMain.h"

#include "meals/clsMeal.h"
#include "meals/frmMealCalendar.h"
#include "options/clsMessages.h"
#include "options/frmReminder.h"
#include "platform/errorreport.h"
#include "platform/vb.h"
#include "platform/vberror.h"
#include "core/modConnection.h"
#include "recipes/frmRecCourses.h"
#include "recipes/frmRecStyles.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>

void frmMain::mnuExit_Click() {
    if (m_exiting) return;
    try {
        // A reminder whose day has passed and that is not left for its date stops the exit:
        // its window comes up instead.
        const QDate today = QDate::currentDate();
        bool shown = false;
        clsMessages messages;
        messages.OpenNotLeftForTheirDate();
        while (!messages.dbEOF()) {
            const QString date = messages.MesDate();
            if (date != QLatin1String("None")) {
                const QDate day = vb::ParseDate(date);
                if (!day.isValid()) throw VbError::typeMismatch();
                if (today.daysTo(day) < 0) {
                    frmReminder::ShowReminder(this, messages.Subject(), messages.Body(), true);
                    shown = true;
                }
            }
            messages.MoveNext();
        }
        messages.CloseDB();
        m_remindersShownAtExit = shown;
        if (shown) return;

        // Every window of the program closes, this one last, which ends the program.
        m_exiting = true;
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (window == this || !window->isVisible()) continue;
            try {
                window->close();
            } catch (...) {
                // A window that fails to close must not keep the program from ending.
            }
        }
        close();
        m_exiting = false;
    } catch (const std::exception& e) {
        m_exiting = false;
        ErrorReport::Show(e, QStringLiteral("frmMain.mnuExit"));
    }
}

namespace {
void closeSharedConnectionQuietly() {
    try {
        modConnection::cnDatabase().Close();
    } catch (...) {
        // The program is ending: a connection that fails to close has nothing left to lose.
    }
}
}  // namespace

void frmMain::closeConnectionWithLastWindow() {
    // Reminder windows left open by the Exit command outlive this window; the shared
    // connection they work on closes with the last of them.
    QList<QPointer<frmReminder>> open;
    for (frmReminder* reminder : findChildren<frmReminder*>(Qt::FindDirectChildrenOnly)) {
        if (!reminder->isVisible()) continue;
        reminder->setParent(nullptr, reminder->windowFlags() | Qt::Window);
        reminder->show();
        open << reminder;
    }
    if (open.isEmpty()) {
        closeSharedConnectionQuietly();
        return;
    }
    auto closeWhenAllGone = [open]() {
        for (const QPointer<frmReminder>& r : open)
            if (r && r->isVisible()) return;
        closeSharedConnectionQuietly();
    };
    for (const QPointer<frmReminder>& r : open)
        QObject::connect(r.data(), &QObject::destroyed, qApp, closeWhenAllGone, Qt::QueuedConnection);
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, qApp, closeSharedConnectionQuietly);
}

void frmMain::mnuCheckForUpdates_Click() {
    // Seam: the update check arrives with the exchange commands.
}

// ---------------------------------------------------------------- Recipes and Meals menus

void frmMain::mnuEnterRecipies_Click() { openRecipeDialog(QString(), true); }

void frmMain::mnuRecStyles_Click() { frmRecStyles::ShowWindow(this); }

void frmMain::mnuCourseMapping_Click() { frmRecCourses::ShowWindow(this); }

void frmMain::mnuCreateCalendar_Click() {
    const QString week = frmMealCalendar::GetPrintMealWeek();
    if (week.isEmpty()) return;
    clsMeal meal;
    meal.PrintMealCalendar(week);
}
