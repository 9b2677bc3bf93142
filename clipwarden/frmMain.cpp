/*
 * Builds a hidden window that keeps coupons in view from the notification area, and the dialog
 * that warns when some have expired. Form_Load must succeed before anything runs: it finds the
 * install folder, puts up the tray icon or a window of buttons in its place, sets up the list's
 * columns and starts the timer. From then on control comes from the tray menu, the buttons and the
 * timer's ticks, all of which reach the coupons through MGlobal. The timer and the dialog share
 * the flag MGlobal::NoticeShowing(): the tick sets it before showing a dialog, and the dialog
 * clears it when it closes.
 */
#include "frmMain.h"

#include "MGlobal.h"
#include "MHelp.h"
#include "Tray.h"

#include "platform/views/columnfit.h"
#include "platform/views/imagelist.h"
#include "platform/views/keyedlist.h"
#include "platform/windows/msgbox.h"
#include "platform/windows/windowplace.h"
#include "platform/input/escapekey.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

// The resources of a static library are registered by name, outside any namespace.
static void initClipwardenResources() { Q_INIT_RESOURCE(clipwarden); }

namespace clipwarden {

// The icon lives in the library's compiled-in resources, which must be registered before the ":/"
// path resolves. The function-local static does that on the first call and not again, so callers
// need no set-up of their own.
QIcon frmMain::CouponIcon() {
    static const bool once = (initClipwardenResources(), true);
    Q_UNUSED(once);
    return QIcon(QStringLiteral(":/clipwarden/coupon.svg"));
}

// Hands out a reference to one function-local static, so assigning to the result replaces the
// launcher for the whole process. The default starts the program detached: it keeps running after
// clipwarden ends, and the result says just whether it started.
std::function<bool(const QString&)>& frmMain::Launcher() {
    static std::function<bool(const QString&)> launch = [](const QString& path) {
        return QProcess::startDetached(path, {});
    };
    return launch;
}

// Relies on Form_Load having stored the install folder: with "/opt/x" there, the path is
// "/opt/x/larderly". The caller gets false after the user has closed the message, so it need not
// report the failure again.
bool frmMain::LaunchLarderly() {
    const QString path = MGlobal::InstallPath() + QStringLiteral("/larderly");
    if (Launcher()(path)) return true;
    MsgBox(QStringLiteral("Pantrova could not be started from ") + path + QStringLiteral("."), vbExclamation,
           QStringLiteral("Error"));
    return false;
}

// Takes ownership of the tray, which may be null; ShellTrayAdd then reports that no icon was
// added. Nothing is shown, added to the tray or timed here: that waits for Form_Load.
frmMain::frmMain(std::unique_ptr<Tray> tray, QWidget* parent) : QWidget(parent), m_tray(std::move(tray)) {
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QStringLiteral("clipwarden"));
    setWindowIcon(CouponIcon());

    // These keys are looked up by name elsewhere: rows in mnuCoupon_Click ask for "Pending" or
    // "Expired", and the first column's header for "Dsc". A key renamed here must be renamed there
    // too.
    imlIcons = new ImageList(this);
    imlIcons->setObjectName(QStringLiteral("imlIcons"));
    imlIcons->Add(QStringLiteral("Pending"), style()->standardIcon(QStyle::SP_MessageBoxInformation));
    imlIcons->Add(QStringLiteral("Dsc"), style()->standardIcon(QStyle::SP_ArrowDown));
    imlIcons->Add(QStringLiteral("Asc"), style()->standardIcon(QStyle::SP_ArrowUp));
    imlIcons->Add(QStringLiteral("Expired"), style()->standardIcon(QStyle::SP_MessageBoxWarning));
    lvCoupons = new KeyedList(this);
    lvCoupons->setObjectName(QStringLiteral("lvCoupons"));
    lvCoupons->SetView(lvwReport);
    lvCoupons->SetSmallIcons(imlIcons);
    lvCoupons->SetColumnHeaderIcons(imlIcons);

    auto button = [this](const char* name, const char* caption, const char* tip) {
        auto* b = new QPushButton(QString::fromUtf8(caption), this);
        b->setObjectName(QLatin1String(name));
        if (tip) b->setToolTip(QString::fromUtf8(tip));
        return b;
    };
    cmdOpen = button("cmdOpen", "&Open", "Click to launch Pantrova");
    cmdClose = button("cmdClose", "&Close", "Click to Close");
    cmdDelete = button("cmdDelete", "&Delete", "Click to delete all expired Coupons");
    cmdHelp = button("cmdHelp", "&Help", nullptr);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lvCoupons, 1);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {cmdOpen, cmdClose, cmdDelete, cmdHelp}) buttons->addWidget(b);
    buttons->addStretch(1);
    layout->addLayout(buttons);
    resize(620, 320);

    tmrNotify = new QTimer(this);
    tmrNotify->setObjectName(QStringLiteral("tmrNotify"));
    // 65,000 ms is 65 seconds. The interval is just set here; Form_Load starts the timer, so the
    // first check comes 65 seconds after start-up, not at once.
    tmrNotify->setInterval(65000);

    PopupCouponMenu = new QMenu(QStringLiteral("PopUp"), this);
    PopupCouponMenu->setObjectName(QStringLiteral("PopupCouponMenu"));
    // Slot 0 is an unused null so that a caption's position, its place in mnuCoupon and the case
    // number in mnuCoupon_Click are the same: 2 is "Purge Expired" in all three. The lambda
    // captures i by value, as the loop variable is gone when the action fires.
    const char* captions[] = {nullptr, "Open Coupons", "Purge Expired", "Close"};
    for (int i = 1; i <= 3; ++i) {
        mnuCoupon[i] = PopupCouponMenu->addAction(QString::fromUtf8(captions[i]));
        mnuCoupon[i]->setObjectName(QStringLiteral("mnuCoupon%1").arg(i));
        connect(mnuCoupon[i], &QAction::triggered, this, [this, i] { mnuCoupon_Click(i); });
    }
    sep01 = PopupCouponMenu->addSeparator();
    sep01->setObjectName(QStringLiteral("sep01"));
    mnuExit = PopupCouponMenu->addAction(QStringLiteral("Exit"));
    mnuExit->setObjectName(QStringLiteral("mnuExit"));
    // buildFallback reads this default back to draw the matching button in bold.
    PopupCouponMenu->setDefaultAction(mnuCoupon[2]);
    connect(mnuExit, &QAction::triggered, this, [this] { mnuExit_Click(); });

    connect(cmdOpen, &QPushButton::clicked, this, [this] { cmdOpen_Click(); });
    // Close hides the window and no more: the timer keeps ticking and the menu can show the list
    // again. Ending the program goes through mnuExit_Click.
    connect(cmdClose, &QPushButton::clicked, this, [this] { hide(); });
    EscapeKey::Clicks(this, cmdClose);
    connect(cmdDelete, &QPushButton::clicked, this, [this] { cmdDelete_Click(); });
    connect(cmdHelp, &QPushButton::clicked, this, [this] { ShowHelpTopic(1175, this); });
    connect(tmrNotify, &QTimer::timeout, this, [this] { tmrNotify_Timer(); });
    connect(lvCoupons, &KeyedList::ColumnClick, this, [this](int c) { lvCoupons_ColumnClick(c); });
    // The callback holds a bare pointer to this window. The window owns the tray, so the tray does
    // not outlive it through this member.
    if (m_tray) m_tray->clicked = [this](Tray::Click c) { TrayClicked(c); };
}

// Also reached after mnuExit_Click has removed the icon, and after a Form_Load that failed before
// adding one, so Tray::Delete has to accept being called with no icon present.
frmMain::~frmMain() { ShellTrayDelete(); }

// Meant to run once: a second call would add the five columns again. On false the timer has not
// been started and no icon was added, and main returns without entering the event loop.
bool frmMain::Form_Load() {
    MGlobal::InstallPath() = MGlobal::ReadInstallDir();
    if (MGlobal::InstallPath().isEmpty()) {
        MsgBox(QStringLiteral("There appears to be a problem with the Installation of Pantrova, clipwarden will not "
                              "be available."),
               vbCritical, QStringLiteral("Error"));
        return false;
    }
    if (ShellTrayAdd() != 1) {
        buildFallback();
        Fallback->show();
        // Not waited for: the checks go on, and warn on time, while the user leaves it up.
        MsgBoxModeless(QStringLiteral("There is no notification area on this desktop; clipwarden keeps checking your "
                                      "coupons and shows its menu in this window."),
                       vbInformation, QStringLiteral("clipwarden"));
    }
    hide();
    layout()->activate();  // the list's width as laid out, though the window is hidden
    // The shares add up to 98% of the list's width, each cut down to whole pixels. At 600 pixels
    // the columns are 150, 150, 150, 66 and 72, which leaves 12 pixels free. Measured before the
    // layout is activated, the width would not be the real one.
    const int w = lvCoupons->width();
    auto& cols = lvCoupons->ColumnHeaders();
    cols.Add(QStringLiteral("Item"), int(w * 0.25), lvwColumnLeft, QString(), QStringLiteral("Dsc"));
    cols.Add(QStringLiteral("Manufacturer"), int(w * 0.25), lvwColumnRight);
    cols.Add(QStringLiteral("Category"), int(w * 0.25), lvwColumnRight);
    cols.Add(QStringLiteral("Size"), int(w * 0.11), lvwColumnRight);
    cols.Add(QStringLiteral("Expiration"), int(w * 0.12), lvwColumnRight);
    tmrNotify->start();
    return true;
}

// Gives 1 when the icon was added, and 0 when there is no tray object or it refused; Form_Load
// builds the button window on anything but 1.
int32_t frmMain::ShellTrayAdd() {
    return m_tray && m_tray->Add(CouponIcon(), QStringLiteral("PV clipwarden")) ? 1 : 0;
}

void frmMain::ShellTrayDelete() {
    if (m_tray) m_tray->Delete();
}

// The window has no parent, so hiding the main window leaves it on screen. Its buttons trigger the
// menu's own actions, so a command runs through the same handler whichever way it was chosen.
// Form_Load needs the constructor's menu to exist before calling this.
void frmMain::buildFallback() {
    Fallback = new QWidget(nullptr, Qt::Window);
    Fallback->setObjectName(QStringLiteral("frmFallback"));
    Fallback->setWindowTitle(QStringLiteral("clipwarden"));
    Fallback->setWindowIcon(CouponIcon());
    Fallback->setAttribute(Qt::WA_QuitOnClose, false);
    auto* layout = new QVBoxLayout(Fallback);
    for (QAction* a : {mnuCoupon[1], mnuCoupon[2], mnuCoupon[3], mnuExit}) {
        auto* b = new QPushButton(a->text(), Fallback);
        b->setObjectName(QStringLiteral("cmd") + a->objectName());
        if (a == PopupCouponMenu->defaultAction()) {
            QFont f = b->font();
            f.setBold(true);
            b->setFont(f);
        }
        connect(b, &QPushButton::clicked, a, &QAction::trigger);
        layout->addWidget(b);
    }
    // The window manager draws the title in a bold face between the window's icon and its
    // minimize, maximize and close buttons, each about as wide as the title bar is high; the
    // buttons alone make a narrower window, and the title would be cut short.
    QFont titleFont = Fallback->font();
    titleFont.setBold(true);
    const QFontMetrics title(titleFont);
    // A title height of 17 gives a bar of 25; five bars add 125 pixels to the title's own width.
    // Icon and three buttons take four of them, and the fifth is slack.
    const int bar = title.height() + 8;
    Fallback->setMinimumWidth(title.horizontalAdvance(Fallback->windowTitle()) + 5 * bar);
    // With no parent to delete it, the window is tied to the main window's end by this connection.
    connect(this, &QObject::destroyed, Fallback, &QObject::deleteLater);
}

void frmMain::TrayClicked(int click) {
    // Only the right button opens the menu; other clicks do nothing.
    if (click != Tray::RightClick) return;
    activateWindow();
    // The click arrives without a position, so the menu opens at the mouse pointer.
    PopupCouponMenu->popup(QCursor::pos());
}

// One tick: retry a purge left pending, ask whether anything has expired, then warn unless a
// warning is already up. The retry comes first and runs even while a notice is showing.
void frmMain::tmrNotify_Timer() {
    MGlobal::RetryPendingPurge();
    bool expired = false;
    try {
        expired = MGlobal::AnyExpired(QDate::currentDate());
    } catch (const std::exception&) {
        // A missing or busy database: the next tick tries again. A damaged one is told once.
        MGlobal::TellDamagedDatabaseOnce();
        return;
    }
    // Reached whenever the query returned without throwing, whether or not it found expired
    // coupons, so it must stay ahead of the early return below.
    MGlobal::DatabaseReadWell();
    if (!expired || MGlobal::NoticeShowing()) return;
    // Set before the dialog exists, so that a later tick cannot open a second one. The dialog's
    // closeEvent clears it.
    MGlobal::NoticeShowing() = true;
    // The dialog deletes itself when closed; Notice is a QPointer and goes back to null by itself
    // then.
    Notice = new frmExpirationNotification(this);
    // Its owner, this window, is hidden: the warning is placed as a box with no owner shown.
    WindowPlace::CentreOnScreen(Notice);
    Notice->show();
}

void frmMain::mnuCoupon_Click(int index) {
    switch (index) {
    case 1: {
        // Emptied first, or opening the list a second time would show each coupon twice.
        lvCoupons->ListItems().Clear();
        const bool ok = MGlobal::LoadCoupons([this](const MGlobal::Coupon& c) {
            const bool expired = c.group == MGlobal::Group::Expired;
            ListItem* row = lvCoupons->ListItems().Add(QString(), c.product, QVariant(),
                                                       expired ? QStringLiteral("Expired") : QStringLiteral("Pending"));
            // Sub-items 1 to 4 follow the order in which Form_Load adds the columns after "Item";
            // the product name is the row's own text.
            row->SetSubItem(1, c.manufacturer);
            row->SetSubItem(2, c.category);
            row->SetSubItem(3, c.size);
            row->SetSubItem(4, c.expiration);
            row->SetTag(QString::number(c.id));
        });
        // Dates and headings are shown whole, not cut to "2026-12...".
        ColumnFit::WidenToFit(lvCoupons);
        // A failed load does not bring up the window, so a hidden one stays hidden rather than
        // show an empty or half-filled list.
        if (ok) show();
        break;
    }
    case 2: {
        // Above zero is the number purged and zero means none were found; a negative result gets
        // no message here.
        const int32_t n = MGlobal::PurgeExpiredCoupons();
        if (n > 0)
            MsgBox(QString::number(n) + QStringLiteral(" Coupons(s) were purged from the Pantrova database."),
                   vbInformation, QStringLiteral("Done"));
        else if (n == 0)
            MsgBox(QStringLiteral("There were no Coupons to be purged from the Pantrova database."), vbInformation,
                   QStringLiteral("Done"));
        break;
    }
    case 3: hide(); break;
    default: break;
    }
}

void frmMain::mnuExit_Click() {
    ShellTrayDelete();
    if (Fallback) Fallback->close();
    close();
    // The explicit quit is needed because main turns off quitting with the last window: closing
    // the windows alone would leave the event loop running.
    QCoreApplication::quit();
}

void frmMain::cmdDelete_Click() {
    // Unlike the menu's purge, this one ignores the count and shows no message of its own. The
    // window is then hidden, and the list is read anew when next opened from the menu.
    MGlobal::PurgeExpiredCoupons();
    hide();
}

void frmMain::cmdOpen_Click() { LaunchLarderly(); }

void frmMain::lvCoupons_ColumnClick(int column) { lvCoupons->SortByColumnClick(column, true); }

// ---------------------------------------------------------------- expiry dialog

frmExpirationNotification::frmExpirationNotification(frmMain* owner)
    : QWidget(owner, Qt::Dialog), m_owner(owner) {
    setObjectName(QStringLiteral("frmExpirationNotification"));
    setWindowTitle(QStringLiteral("Pending Expirations"));
    // A new dialog is made for each warning, so a closed one is deleted rather than kept hidden.
    setAttribute(Qt::WA_DeleteOnClose);
    lblInstructions = new QLabel(QStringLiteral(" It appears that there are Coupons that have either expired or going "
                                                "to expire. Please select your course of action from below."),
                                 this);
    lblInstructions->setObjectName(QStringLiteral("lblInstructions"));
    lblInstructions->setWordWrap(true);
    auto option = [this](const char* name, const char* caption) {
        auto* o = new QRadioButton(QString::fromUtf8(caption), this);
        o->setObjectName(QLatin1String(name));
        return o;
    };
    optPurgeCoupons = option("optPurgeCoupons", "I would like to remove these Coupons from the Pantrova database.");
    optAddToShoppingList =
        option("optAddToShoppingList", "I would like to create a Pantrova Shopping List for these Items.");
    optLaunchPantrova = option("optLaunchPantrova", "I would Like to Launch Pantrova.");
    // The radio buttons share one parent, so Qt keeps them exclusive, and with one checked from
    // the start OK has a choice to act on. This default deletes nothing.
    optLaunchPantrova->setChecked(true);
    auto button = [this](const char* name, const char* caption) {
        auto* b = new QPushButton(QString::fromUtf8(caption), this);
        b->setObjectName(QLatin1String(name));
        return b;
    };
    cmdOK = button("cmdOK", "&OK");
    cmdIgnore = button("cmdIgnore", "&Ignore");
    cmdHelp = button("cmdHelp", "&Help");
    cmdOK->setDefault(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblInstructions);
    for (QRadioButton* o : {optPurgeCoupons, optAddToShoppingList, optLaunchPantrova}) layout->addWidget(o);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (QPushButton* b : {cmdOK, cmdIgnore, cmdHelp}) buttons->addWidget(b);
    layout->addLayout(buttons);
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdIgnore, &QPushButton::clicked, this, [this] { cmdIgnore_Click(); });
    connect(cmdHelp, &QPushButton::clicked, this, [this] { ShowHelpTopic(1174, this); });
}

// Acts on the checked option. The dialog stays open after the shopping list notice, a failed
// launch or a cancelled purge, so the user can choose again; the other outcomes close it.
void frmExpirationNotification::cmdOK_Click() {
    if (optAddToShoppingList->isChecked()) {
        MsgBox(QStringLiteral("This feature will be added soon!"), vbInformation, QStringLiteral("Coming Soon"));
        return;
    }
    if (optLaunchPantrova->isChecked()) {
        // A larderly that cannot be started leaves the dialog (and its flag) as they were.
        if (!frmMain::LaunchLarderly()) return;
        close();
        return;
    }
    if (!optPurgeCoupons->isChecked()) return;
    // The third button, Cancel, is the default, so a stray Enter deletes nothing. Cancel returns
    // to the dialog, No closes it without purging, and Yes purges and then closes it.
    const int answer = MsgBox(QStringLiteral("This will permanently delete 'Expired' Coupons from the database. Do you "
                                             "wish to continue?"),
                              vbYesNoCancel + vbDefaultButton3, QStringLiteral("Purge"));
    if (answer == vbCancel) return;
    if (answer == vbYes) {
        const int32_t n = MGlobal::PurgeExpiredCoupons();
        if (n < 1) {
            MsgBox(QStringLiteral("There were no Coupons to be purged from the Pantrova database."), vbInformation,
                   QStringLiteral("Done"));
        } else {
            MsgBox(QString::number(n) + QStringLiteral(" Coupon(s) were purged from the database."), vbOKOnly,
                   QStringLiteral("Finished"));
            // The list may still hold rows for the coupons just deleted, so its window is hidden;
            // "Open Coupons" fills it afresh.
            if (m_owner) m_owner->hide();
        }
    }
    close();
}

void frmExpirationNotification::cmdIgnore_Click() { close(); }

void frmExpirationNotification::keyPressEvent(QKeyEvent* event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // Enter on the number pad carries KeypadModifier, which is masked out so that both Enter keys
    // work. Shift+Enter leaves a modifier set and goes to the base class instead.
    if (enter && !(event->modifiers() & ~Qt::KeypadModifier) && cmdOK->isDefault() && cmdOK->isEnabled() &&
        cmdOK->isVisible()) {
        // Accepted before the click, since OK may open message boxes or close the dialog.
        event->accept();
        cmdOK->click();
        return;
    }
    QWidget::keyPressEvent(event);
}

// OK and Ignore end in close(), so they arrive here just as the title bar's close button does.
// Were the flag left set, tmrNotify_Timer would return early on each later tick and no further
// warning would appear.
void frmExpirationNotification::closeEvent(QCloseEvent* event) {
    // However the dialog closes, a later tick may warn again.
    MGlobal::NoticeShowing() = false;
    event->accept();
}

}  // namespace clipwarden
