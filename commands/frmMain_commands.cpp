// Commands of the main window's menus.
#include "shell/frmMain.h"

#include "core/clsRegistry.h"
#include "core/modGlobals.h"
#include "exchange/modUpdate.h"
#include "meals/clsMeal.h"
#include "platform/windows/msgbox.h"
#include "platform/data/settingsstore.h"
#include "platform/system/shellopen.h"
#include "lists/frmShoppingList.h"
#include "lists/frmShoppingListSelect.h"
#include "meals/frmMealCalendar.h"
#include "meals/frmMealSelect.h"
#include "meals/frmNewMeal.h"
#include "options/clsMessages.h"
#include "options/frmReminder.h"
#include "platform/data/errorreport.h"
#include "platform/base/vb.h"
#include "platform/base/vberror.h"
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
        // A date that is no date is no reminder: it must not keep the program open for good.
        // Without an open database there is nothing to scan.
        const QDate today = QDate::currentDate();
        bool shown = false;
        if (modConnection::cnDatabase().isOpen()) {
            clsMessages messages;
            messages.OpenNotLeftForTheirDate();
            while (!messages.dbEOF()) {
                const QString date = messages.MesDate();
                if (date != QLatin1String("None")) {
                    const QDate day = vb::ParseDate(date);
                    if (day.isValid() && today.daysTo(day) < 0) {
                        frmReminder::ShowReminder(m_closing ? nullptr : this, messages.Subject(), messages.Body(),
                                                  true);
                        shown = true;
                    }
                }
                messages.MoveNext();
            }
            messages.CloseDB();
        }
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
    // The reminders this window owns go with it: every overdue one is up again as a window of
    // its own, brought up by the close before this window went. Moving a window that is on
    // screen to another owner hides it and shows it anew, which a window manager may never
    // show again while the program goes on without a window.
    for (frmReminder* reminder : findChildren<frmReminder*>(Qt::FindDirectChildrenOnly)) reminder->close();
    QList<QPointer<frmReminder>> open;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        auto* reminder = qobject_cast<frmReminder*>(window);
        if (reminder && !reminder->parentWidget() && reminder->isVisible()) open << reminder;
    }
    if (open.isEmpty()) {
        closeSharedConnectionQuietly();
        return;
    }
    // The shared connection they work on closes with the last of them, which ends the program.
    auto closeWhenAllGone = [open]() {
        for (const QPointer<frmReminder>& r : open)
            if (r && r->isVisible()) return;
        closeSharedConnectionQuietly();
    };
    for (const QPointer<frmReminder>& r : open)
        QObject::connect(r.data(), &QObject::destroyed, qApp, closeWhenAllGone, Qt::QueuedConnection);
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, qApp, closeSharedConnectionQuietly);
}

namespace {
const QString SupportMail = QStringLiteral("support@pantrova.example");
// The maker's web page, a setting beside the update and data-file addresses; none by default.
const QString MakerPageSetting = QStringLiteral("MAKER_PAGE_URL");

// Offline: offers to connect. True when the computer is on line afterwards was asked for
// (the answer was Yes and the connection was tested again).
bool AskToConnect() {
    const int answer = MsgBox(QStringLiteral("You are not connected to the Internet, would you like to connect now?"),
                              vbYesNo + vbQuestion, QStringLiteral("Not Connected"));
    if (answer != vbYes) return false;
    modUpdate::TestDialUp();
    return true;
}
}  // namespace

void frmMain::mnuCheckForUpdates_Click() {
    if (!modUpdate::IsConnected()) {
        // The user chooses the check again once connected.
        AskToConnect();
        return;
    }
    if (modUpdate::CheckForUpdate()) {
        if (MsgBox(QStringLiteral("There is a new version of Pantrova available, Launch Website?"),
                   vbYesNo + vbInformation, QStringLiteral("New Version available")) == vbYes)
            mnuPantrovaInternet_Click();
        return;
    }
    // Start-up runs the check before the window shows: a current version says nothing there.
    if (!isVisible()) return;
    const QString failure = modUpdate::LastFetchError();
    if (!failure.isEmpty()) {
        // A check that could not be made must not read as "no new version", nor as a bare
        // network word ("Connection refused").
        const QString reason = failure.endsWith(QLatin1Char('.')) ? failure : failure + QLatin1Char('.');
        MsgBox(QStringLiteral("The update server could not be reached. ") + reason, vbExclamation,
               QStringLiteral("Check For Updates"));
        return;
    }
    MsgBox(QStringLiteral("You appear to have the most current version of Pantrova. If you are looking for a new "
                          "version that may correct a problem please email me at ") +
               SupportMail + QStringLiteral("."),
           vbInformation, QStringLiteral("No New Version"));
}

void frmMain::mnuPantrovaInternet_Click() {
    try {
        if (!modUpdate::IsConnected() && !AskToConnect()) return;
        const QString address = SettingsStore::value(clsRegistry::Section(), MakerPageSetting).value_or(QString());
        if (address.trimmed().isEmpty()) {
            MsgBox(QStringLiteral("No address is set for the Pantrova web page."), vbInformation,
                   QStringLiteral("Pantrova Website"));
            return;
        }
        ShellOpen::Open(address);
    } catch (const std::exception& e) {
        ErrorReport::Show(e, QStringLiteral("frmMain.mnuPantrovaInternet_Click"));
    }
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

void frmMain::mnuExportToCalendarInOutlook_Click() {
    // Nothing is exported yet: a chosen meal only gets the notice.
    if (frmMealSelect::GetMealName(2).isEmpty()) return;
    MsgBox(QStringLiteral("This feature will be added soon!"), vbInformation, QStringLiteral("Coming Soon"));
}

void frmMain::mnuNewMeal_Click() {
    // The planner's entry covers its loading with the please-wait window.
    OpenShared(QStringLiteral("frmNewMeal"), [] { return frmNewMeal::ShowPlanner(); });
}

void frmMain::mnuPurgeExpiredMeals_Click() {
    frmNewMeal* planner = frmNewMeal::Instance();
    if (planner && planner->isVisible()) {
        MsgBox(QStringLiteral("You must first save any Meals that you are working on."), vbExclamation,
               QStringLiteral("Save Meals"));
        return;
    }
    if (modGlobals::Registry().MealAction() == 2 &&
        MsgBox(QStringLiteral("You have setup Pantrova to automatically advance expired Meals dates by 7 days. Do "
                              "you still wish to purge expired Meals?"),
               vbYesNo + vbQuestion + vbDefaultButton2, QStringLiteral("Purge")) != vbYes)
        return;
    clsMeal meal;
    const int count = meal.Purge(1);
    if (count > 0)
        MsgBox(QString::number(count) + QStringLiteral(" Meals were removed from the database."), vbInformation,
               QStringLiteral("Purge Complete"));
}

// ---------------------------------------------------------------- Lists menu

void frmMain::mnuEditList_Click() { mnuSAMEditShopList_Click(); }

void frmMain::mnuSAMEditShopList_Click() {
    frmShoppingList* editor = frmShoppingList::Existing();
    // A named list the editor shows as it is stored may give way to another one.
    if (editor && !editor->CurrentListName().isEmpty() && editor->HoldsUnsavedWork()) {
        MsgBox(QStringLiteral("The current working Shopping List must first be saved."), vbExclamation,
               QStringLiteral("Notice"));
        return;
    }
    const QString name = frmShoppingListSelect::GetListName(1);
    if (name.isEmpty()) return;
    frmShoppingList::SetCurrentListName(name);
    frmShoppingList::ShowEditor();
}
