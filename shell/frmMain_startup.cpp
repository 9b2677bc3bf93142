// Start-up upkeep and the filling of the main window's panes while the splash shows what is
// being loaded; then the steps after the splash has closed.
#include "frmMain.h"

#include "browse/modQuickSearchHistory.h"
#include "browse/modRecipeSearch.h"
#include "meals/clsMeal.h"

#include "core/clsRegistry.h"
#include "lists/clsShopList.h"
#include "coupons/frmPurge.h"
#include "exchange/clsPalmCosting.h"
#include "frmSplash.h"
#include "frmTip.h"
#include "modStartupNames.h"
#include "core/modBackup.h"
#include "core/modConnection.h"
#include "core/modGlobals.h"
#include "core/modSettings.h"
#include "core/modMain.h"
#include "platform/data/adobusy.h"
#include "platform/data/errorreport.h"
#include "platform/views/keyedlist.h"
#include "platform/views/keyedtree.h"
#include "platform/windows/msgbox.h"
#include "platform/reports/printfile.h"
#include "platform/data/programfolder.h"
#include "platform/base/vb.h"
#include "recipes/modRecipeTree.h"
#include "spending/clsSpendHistory.h"
#include "spending/modInventory.h"

#include <QCalendarWidget>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTreeWidget>

namespace {

// The time each start-up step took, for the start-up benchmark.
QList<QPair<QString, qint64>>& stepTimes() {
    static QList<QPair<QString, qint64>> times;
    return times;
}

// Runs one start-up step. A step whose own code reports its failures does so; a failure that
// reaches here is reported once and start-up goes on to a usable window.
template <typename Fn>
void runStep(const char* name, Fn&& fn) {
    QElapsedTimer timer;
    timer.start();
    ErrorReport::Run(QStringLiteral("frmMain.Form_Load"), std::forward<Fn>(fn));
    // A step that waited for another program is over: the splash says what is loading again.
    frmSplash::WaitOverOnScreen();
    stepTimes().append({QLatin1String(name), timer.nsecsElapsed()});
}

template <typename Fn>
void runUpkeepStep(const char* name, Fn&& fn) {
    runStep(name, [&] {
        // Start-up upkeep that no one asked for: when other programs still hold the file after
        // the longer wait, it is left for the next start without a box.
        ado::BackgroundWork upkeep(modConnection::cn(), ado::UpkeepWaitMs());
        fn();
    });
}

void backUpAtStartup() {
    // A backup made here counts as the last backup, as one made from the options does.
    if (modEffects::BackupDatabase(QString(), true)) modEffects::RecordLastBackup();
}

}  // namespace

QList<QPair<QString, qint64>> frmMain::StartupStepTimes() { return stepTimes(); }

void frmMain::RunStartupUpkeepAndFill() {
    stepTimes().clear();
    // Another program holding the file through the start costs one upkeep wait, not one a step.
    ado::WaitOnce oneWait;
    clsRegistry& registry = modGlobals::Registry();

    // 1-3. Database upkeep.
    runUpkeepStep("Compaction", [&] {
        if (registry.DBCompact() == 2) modEffects::DBCompact();
    });
    runUpkeepStep("Backup", [&] {
        if (registry.BackupAction() == 1) backUpAtStartup();
    });
    runStep("Backup reminder", [&] {
        if (!registry.BackupReminder()) return;
        const QString last = registry.LastBackup();
        if (last == QLatin1String("Never")) {
            MsgBox(QStringLiteral("The database has never been Backed up."), vbExclamation + vbOKOnly,
                   QStringLiteral("No Backup"));
            return;
        }
        // A stored text that is no date asks as an old backup would.
        const QDate day = vb::ParseDate(last);
        if (day.isValid() && day.daysTo(QDate::currentDate()) <= 7) return;
        modGlobals::MsgResult =
            MsgBox(QStringLiteral("Your current backup is older than 7 days. It is recommended that you backup your "
                                  "database regularly. Do you want to run a backup now?"),
                   vbYesNo + vbQuestion + vbDefaultButton2 + vbMsgBoxHelpButton, QStringLiteral("Notice"),
                   registry.HelpFile(), 1091);
        if (modGlobals::MsgResult == vbYes) backUpAtStartup();
    });

    // A database made before the recipe search index gets it now.
    runStep("Recipe search index", [&] { modRecipeSearch::EnsureIndex(); });
    // Names stored with blanks at their ends, before names were trimmed, take their trimmed
    // name, and names stored again in another letter case the first spelling's; a list joined
    // so is mended as the current list next.
    runUpkeepStep("Trimmed names", [&] {
        // A pass that takes longer than a second says on the splash what it does and how far it
        // is, a few times a second: the start runs no events meanwhile.
        QElapsedTimer running, shown;
        running.start();
        modStartupNames::TakeTrimmedNames([&](const QString& doing, int step, int steps) {
            if (running.elapsed() < 1000 || (shown.isValid() && shown.elapsed() < 200)) return;
            Progress(steps > 1 ? QStringLiteral("%1 (%2 of %3) ...").arg(doing).arg(step).arg(steps) : doing + QStringLiteral(" ..."));
            shown.start();
        });
    });
    runStep("Current list", [&] { clsShopList::MendCurrentListSetting(); });
    // What killed prints left where the suite's printouts go.
    runStep("Printout leftovers", [&] {
        report::PrintFile::RemoveLeftovers(ProgramFolder());
        report::PrintFile::RemoveLeftovers(registry.SaveReportDirectory());
    });
    // What a killed compaction of the handheld's costing file left beside it.
    runStep("Compaction leftovers", [&] { clsPalmCosting::RemoveCompactionLeftovers(); });

    // 4-6.
    ShoppingListShown = true;
    runStep("Quick-search history", [&] {
        const QString qs = modQuickSearchHistory::HistoryFile();
        if (QFileInfo::exists(qs) && !registry.SaveQuickSearch()) QFile::remove(qs);
    });
    runStep("Layout", [&] { ResetOverView(); });

    // 7-10. Messages, due reminders, quick start.
    Progress(QStringLiteral("Loading Messages ..."));
    runStep("Messages", [&] { LoadMessages(); });
    runStep("Message view", [&] { lvMessageCenter->SetView(registry.MessageViewNumber()); });
    runStep("Due reminders", [&] { CheckDueReminders(); });
    Progress(QStringLiteral("Loading QuickStart ..."));
    runStep("Quick start", [&] { RefreshQuickStart(); });

    // 11-12. Coupon tree.
    runStep("Coupon root", [&] {
        if (auto* keyed = qobject_cast<KeyedTree*>(tvCoupons)) {
            keyed->Nodes().Add(nullptr, tvwLast, QStringLiteral("Root"), QStringLiteral("Coupons"))->SetBold(true);
        } else {
            auto* root = new QTreeWidgetItem(tvCoupons, QStringList{QStringLiteral("Coupons")});
            root->setData(0, Qt::UserRole + 1, QStringLiteral("Root"));
            QFont font = root->font(0);
            font.setBold(true);
            root->setFont(0, font);
        }
    });
    Progress(QStringLiteral("Loading Manufacturers/Coupons ..."));
    runStep("Coupons", [&] { LoadCoupons(false); });

    // 13-16. Recipe tree of the start-up cookbook.
    runStep("Recipe root", [&] {
        modRecipeTree::AddRoot(true);
    });
    runStep("Start-up cookbook", [&] { modGlobals::CurrentCookbook = registry.StartupCookbook(); });
    Progress(QStringLiteral("Loading Recipes ..."));
    runStep("Recipes", [&] { LoadRecipies(); });
    SetStatusPanelText(2, QStringLiteral("Current Cookbook: ") + modGlobals::CurrentCookbook);

    // 17. Current shopping list.
    Progress(QStringLiteral("Loading Shopping List ..."));
    runStep("Shopping list", [&] {
        if (lvCurrentList->ColumnHeaders().Count() == 0) {
            const int width = lvCurrentList->width();
            lvCurrentList->SetView(lvwReport);
            lvCurrentList->ColumnHeaders().Add(QStringLiteral("Item"), width * 40 / 100);
            lvCurrentList->ColumnHeaders().Add(QStringLiteral("Quantity"), width * 18 / 100, lvwColumnRight);
            lvCurrentList->ColumnHeaders().Add(QStringLiteral("Size"), width * 20 / 100);
            lvCurrentList->ColumnHeaders().Add(QStringLiteral("Style"), width * 20 / 100);
        }
        LoadShoppingList();
    });

    // 18. Meal list, then every planned day the calendar allows is bold. Bolding selects no
    // day: the calendar opens on today, not on the furthest planned meal.
    Progress(QStringLiteral("Loading Meals ..."));
    runStep("Meal list", [&] { LoadMealList(); });
    runStep("Meal days", [&] {
        const QDate earliest = calMeals->minimumDate();
        const QDate latest = calMeals->maximumDate();
        for (const QDate& day : clsMeal::PlannedDays()) {
            if (day < earliest || day > latest) continue;
            calMeals_SetDayBold(day);
        }
        const QDate today = QDate::currentDate();
        if (today >= earliest && today <= latest) calMeals->setSelectedDate(today);
    });

    // 19. The spell-check dictionary is only looked for here.
    Progress(QStringLiteral("Loading Dictionary ..."));
    runStep("Dictionary", [&] {
        if (modMain::DictionaryReadable(registry.DictionaryPath())) {
            registry.SpellCheckAvailable(true);
        } else {
            MsgBox(QStringLiteral("SpellCheck dictionary was not found, this option will not be available"),
                   vbExclamation + vbOKOnly, QStringLiteral("Missing Dictionary"));
            registry.SpellCheckAvailable(false);
        }
    });

    // 20-23. Update check, inventory expiry, inventory count, cost-history purge.
    runStep("Update check", [&] {
        if (registry.CheckForUpgrade() != 1) return;
        Progress(QStringLiteral("Checking for Updates ..."));
        mnuCheckForUpdates_Click();
    });
    Progress(QStringLiteral("Removing old Inventory ..."));
    runUpkeepStep("Inventory expiry", [&] { modInventory::RemoveExpiredItems(); });
    runStep("Inventory count", [&] { SetCurrentInventory(); });
    runUpkeepStep("Cost history", [&] {
        if (!registry.PurgeCostHistory()) return;
        Progress(QStringLiteral("Removing old Cost History ..."));
        clsSpendHistory history;
        history.PurgeExpired(2, 0);
    });
}

void frmMain::RunClosingStartupSteps() {
    runStep("Menu icons", [&] { SetMenuIcons(); });
    runStep("Tip of the day", [&] {
        if (modSettings::ShowTipsAtStartup() == 1) frmTip::Open(this);
    });
    runStep("Coupon purge window", [&] {
        if (!CouponPurgePending) return;
        frmPurge::ShowWindow(this);
        CouponPurgePending = false;
    });
}
