#include "frmMain.h"

#include "ui/StatusBarPanel.h"
#include "ui/modWindowEffects.h"

#include "catalog/frmMultiCatSelect.h"
#include "exchange/frmMailItem.h"

#include "core/clsRegistry.h"
#include "commands/switchreports.h"
#include "frmSplash.h"
#include "core/modConnection.h"
#include "core/modGlobals.h"
#include "core/modSettings.h"
#include "platform/data/databaseproblem.h"
#include "platform/views/keyedlist.h"
#include "platform/views/keyedtree.h"
#include "platform/windows/msgbox.h"
#include "platform/reports/printfile.h"
#include "platform/data/programfolder.h"
#include "platform/data/settingsstore.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QCloseEvent>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>

namespace {
frmMain*& instanceSlot() {
    static frmMain* instance = nullptr;
    return instance;
}

// The most of the status bar's width the open cookbook's name takes: at 800 pixels the message
// keeps a readable part beside the counts.
constexpr double CookbookPanelShare = 0.22;

// Designed geometry is kept in twips.
QRect twips(int left, int top, int width, int height) {
    using modWindowEffects::TwipsPerPixel;
    return QRect(left / TwipsPerPixel, top / TwipsPerPixel, width / TwipsPerPixel, height / TwipsPerPixel);
}
}  // namespace

frmMain::frmMain(QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QStringLiteral("Pantrova"));
    instanceSlot() = this;
    buildPanes();
    buildFrameServices();
    buildPaneServices();
    buildCouponTree();
    modMainWindow::Register(this);
    frmMultiCatSelect::Install();
    frmMailItem::Install();
    // A print that became a PDF for want of a printer says where the file went, on the status
    // line's message panel.
    report::PrintFile::setWrittenNotice(
        [this](const QString& file) { SetStatusPanelText(1, report::PrintedFileText(file)); });
}

frmMain::~frmMain() {
    report::PrintFile::setWrittenNotice(nullptr);
    modMainWindow::Unregister(this);
    if (instanceSlot() == this) instanceSlot() = nullptr;
    // The panes and menus are destroyed by the QWidget base after this body, and while they go
    // they still send events and signals (a dying pane loses the focus). Nothing of this window
    // may answer them then: its event filters go first and every connection to it is cut.
    for (const char* filter : {"FrameEvents", "CalendarDropFilter"})
        delete findChild<QObject*>(QLatin1String(filter), Qt::FindDirectChildrenOnly);
    for (QObject* child : findChildren<QObject*>()) disconnect(child, nullptr, this, nullptr);
}

frmMain* frmMain::Instance() { return instanceSlot(); }

QString frmMain::TitleForVersion(int major, int minor, int revision) {
    return QStringLiteral("Pantrova  v. ") + QString::number(major) + QLatin1Char('.') + QString::number(minor) +
           QLatin1Char('.') + QString::number(revision);
}

void frmMain::buildPanes() {
    tbMain = new QToolBar(QStringLiteral("Main"), this);
    tbMain->setObjectName(QStringLiteral("tbMain"));
    tbMain->setMovable(false);
    addToolBar(Qt::TopToolBarArea, tbMain);

    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    setStatusBar(StatusBar1);
    for (int i = 1; i <= 6; ++i) {
        // A long message is shortened in its panel, never widening the window past its screen.
        auto* panel = new StatusBarPanel(StatusBar1);
        panel->setObjectName(QStringLiteral("StatusBar1Panel%1").arg(i));
        panel->setProperty("panelKey", i == 1 ? QStringLiteral("Message") : QString());
        panel->setContentsMargins(6, 0, 6, 0);
        if (i == 1) {
            // The message takes what room the counts leave it.
            panel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
            StatusBar1->addWidget(panel, 1);
        } else {
            StatusBar1->addPermanentWidget(panel);
            // The open cookbook's name gives way to a message that needs the room, and to the counts.
            if (i == 2) panel->setMostShare(CookbookPanelShare, m_panels.first());
        }
        m_panels << panel;
    }

    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("clientArea"));
    setCentralWidget(client);

    auto header = [client](const char* name, const QString& caption, bool large) {
        auto* label = new QLabel(caption, client);
        label->setObjectName(QLatin1String(name));
        label->setAutoFillBackground(true);
        QPalette pal = label->palette();
        pal.setColor(QPalette::Window, pal.color(QPalette::Active, QPalette::Highlight));
        pal.setColor(QPalette::WindowText, pal.color(QPalette::Active, QPalette::HighlightedText));
        label->setPalette(pal);
        QFont font = label->font();
        font.setBold(true);
        font.setPointSizeF(large ? 12.0 : 8.25);
        label->setFont(font);
        return label;
    };
    auto bar = [client](const char* name) {
        auto* w = new QWidget(client);
        w->setObjectName(QLatin1String(name));
        return w;
    };

    lblRecipieHeader = header("lblRecipieHeader", QStringLiteral(" Recipes"), true);
    // The recipe tree is a keyed tree: other windows and the recipe records find its nodes
    // by key, tag and text.
    {
        auto* recipes = new KeyedTree(client);
        recipes->setObjectName(QStringLiteral("tvRecipes"));
        recipes->setHeaderHidden(true);
        tvRecipes = recipes;
    }
    imgOne = bar("imgOne");
    lblCouponHeader = header("lblCouponHeader", QStringLiteral(" Coupons"), true);
    // Keyed like the recipe tree: a new manufacturer's node is added by its key.
    {
        auto* coupons = new KeyedTree(client);
        coupons->setObjectName(QStringLiteral("tvCoupons"));
        coupons->setHeaderHidden(true);
        tvCoupons = coupons;
    }
    imgNoteSplit = bar("imgNoteSplit");
    lblMessageHeader = header("lblMessageHeader", QStringLiteral(" Message Center"), false);
    auto list = [client](const char* name) {
        auto* view = new KeyedList(client);
        view->setObjectName(QLatin1String(name));
        return view;
    };
    lvMessageCenter = list("lvMessageCenter");
    imgTwo = bar("imgTwo");
    lblCalHeader = header("lblCalHeader", QStringLiteral(" Meal Calendar"), false);
    calMeals = new QCalendarWidget(client);
    calMeals->setObjectName(QStringLiteral("calMeals"));
    calMeals->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    lblQuickStartHeader = header("lblQuickStartHeader", QStringLiteral(" Quick Start Menu"), false);
    lvQuickStart = list("lvQuickStart");
    lblListHeader = header("lblListHeader", QStringLiteral(" Current Shopping List"), false);
    lvCurrentList = list("lvCurrentList");
    tvMealList = new KeyedTree(client);
    tvMealList->setObjectName(QStringLiteral("tvMealList"));
    tvMealList->setHeaderHidden(true);
    tvMealList->hide();

    // The window as designed; the start-up layout fits it to the screen.
    lblRecipieHeader->setGeometry(twips(0, 360, 2652, 372));
    tvRecipes->setGeometry(twips(0, 720, 2652, 5412));
    imgOne->setGeometry(twips(2640, 360, 72, 5772));
    lblCouponHeader->setGeometry(twips(2760, 360, 2652, 372));
    tvCoupons->setGeometry(twips(2760, 720, 2652, 5412));
    imgNoteSplit->setGeometry(twips(0, 6140, 5412, 40));
    lblMessageHeader->setGeometry(twips(0, 6240, 5412, 252));
    lvMessageCenter->setGeometry(twips(0, 6480, 5412, 1452));
    imgTwo->setGeometry(twips(5400, 360, 72, 7572));
    lblCalHeader->setGeometry(twips(5520, 360, 6132, 252));
    calMeals->setGeometry(twips(5520, 600, 6900, 2520));
    lblQuickStartHeader->setGeometry(twips(5520, 3120, 6132, 252));
    lvQuickStart->setGeometry(twips(5520, 3360, 6132, 852));
    lblListHeader->setGeometry(twips(5520, 4200, 6132, 252));
    lvCurrentList->setGeometry(twips(5520, 4440, 6132, 3012));
    tvMealList->setGeometry(twips(6120, 7560, 2892, 732));
    resize(12500 / 15, 8600 / 15);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
}

QLabel* frmMain::StatusPanel(int panel) const {
    return panel >= 1 && panel <= m_panels.size() ? m_panels.at(panel - 1) : nullptr;
}

QLabel* frmMain::StatusPanel(const QString& key) const {
    for (QLabel* p : m_panels)
        if (p->property("panelKey").toString() == key) return p;
    return nullptr;
}

QAction* frmMain::MenuItem(const QString& name) const { return findChild<QAction*>(name); }

QMenu* frmMain::Menu(const QString& name) const { return findChild<QMenu*>(name); }

QString frmMain::StatusPanelText(int panel) const {
    QLabel* p = StatusPanel(panel);
    return p ? p->text() : QString();
}

void frmMain::SetStatusPanelText(int panel, const QString& text) {
    if (QLabel* p = StatusPanel(panel)) p->setText(text);
}

void frmMain::Progress(const QString& text) {
    if (splash) splash->SetProgress(text);
}

bool frmMain::Form_Load(const QString& commandLine) {
    // 1. A report switch prints its report and ends the program: nothing else is touched.
    const SwitchReport report = SwitchReportFor(commandLine);
    if (report != SwitchReport::None) {
        // No window of the program shows, so the status line cannot say where a printout went
        // for want of a printer: a box does, before the program ends.
        report::PrintFile::setWrittenNotice(
            [](const QString& file) { MsgBox(report::PrintedFileText(file), vbInformation); });
        PrintSwitchReport(report);
        m_unloaded = true;
        return false;
    }

    // 2. The companion programs find the suite through this value.
    modSettings::InstallDir(ProgramFolder());
    // Every unusable setting is told in one box now, before any work holds the database.
    modSettings::CheckTypedSettings();

    // 3. The splash shows what is being loaded.
    splash = new frmSplash();
    splash->ShowPainted();

    // 4. The database in the program folder, or an orderly stop with a non-zero exit status.
    const Database::FileProblem problem = modConnection::OpenDatabase();
    splash->WaitOver();
    if (problem != Database::FileProblem::None) {
        if (problem == Database::FileProblem::Missing)
            MsgBox(QStringLiteral("The Pantrova database is missing, please select 'OK' the close program."),
                   vbCritical + vbOKOnly, QStringLiteral("Missing Database"));
        else
            Database::ReportOpenProblem(problem);
        delete splash;
        splash = nullptr;
        m_unloaded = true;
        m_exitStatus = 1;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w != this) w->close();
        return false;
    }

    // 5. Upkeep and the panes.
    RunStartupUpkeepAndFill();

    // 6. The title names the version.
    setWindowTitle(TitleForVersion(PANTROVA_VERSION_MAJOR, PANTROVA_VERSION_MINOR, PANTROVA_VERSION_PATCH));

    // 7. The splash goes.
    delete splash;
    splash = nullptr;

    // 8. Menu icons, tips, coupon purge window.
    RunClosingStartupSteps();
    return true;
}

void frmMain::closeEvent(QCloseEvent* event) {
    // Closing always closes; the Exit command runs first (it may show due reminders, which are
    // up before this window goes).
    m_closing = true;
    mnuExit_Click();
    m_closing = false;
    event->accept();
    Form_Unload();
}

void frmMain::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    // Another program of the suite may have changed the messages or the meals while this
    // window was away; once the current event is handled, the message centre and the meal
    // calendar show the tables again.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && !m_messagesRefreshQueued) {
        m_messagesRefreshQueued = true;
        QTimer::singleShot(0, this, [this] {
            m_messagesRefreshQueued = false;
            RefreshMessages();
            ShowPlannedDays();
        });
    }
}

void frmMain::Form_Unload() {
    if (m_unloaded) return;
    m_unloaded = true;
    try {
        if (modGlobals::Registry().CheckForUpgrade() == 2) mnuCheckForUpdates_Click();
    } catch (const std::exception&) {
        // A broken setting must not keep the program from closing.
    }
    // From here on every failure is ignored. Reminder windows still open keep the shared
    // connection until the last of them closes.
    closeConnectionWithLastWindow();
}
