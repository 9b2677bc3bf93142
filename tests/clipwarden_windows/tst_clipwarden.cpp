/*
 * Drives the coupon notifier's windows as a user would and checks what appears: tray menu,
 * fallback menu window, coupon list, expiry notice, message boxes and help. A Notifier sets the
 * install folder and creates frmMain with a fake tray; the test then calls Form_Load, puts coupons
 * straight into the database, and triggers menu commands and timer ticks. The test environment
 * records the boxes and supplies the queued answers. The notice flag and the launcher are reached
 * through static functions and outlive a window, so the constructor resets the first and tests
 * that replace the second put it back.
 */
#include "clipwarden/MGlobal.h"
#include "clipwarden/Tray.h"
#include "clipwarden/frmMain.h"
#include "platform/data/ado.h"
#include "platform/views/imagelist.h"
#include "platform/views/keyedlist.h"
#include "platform/windows/msgbox.h"
#include "platform/data/settingsstore.h"
#include "platform/base/vb.h"
#include "tests/support/accesskeys.h"
#include "tests/support/columncheck.h"
#include "tests/support/testenv.h"
#include "tests/support/testpaths.h"
#include "tests/support/testregistry.h"
#include "ui/frmHelpViewer.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

using namespace clipwarden;

namespace {

// Dates are relative to today, so the cases hold on whatever day they run: day(3) is three days
// ahead, day(-4) four days past.
QString day(int offset) { return vb::IsoDate(QDate::currentDate().addDays(offset)); }

// The expiration is bound as text, so "Never" goes in as readily as a date. The connection is
// closed before returning, because some tests go on to remove or overwrite the file.
void addCoupons(const QString& db, const QList<QPair<QString, QString>>& productAndExpiration) {
    ado::Connection cn;
    cn.Open(ado::JetConnectionString(db));
    for (const auto& [product, expiration] : productAndExpiration)
        cn.Execute(ado::Write::Import, QStringLiteral("INSERT INTO Coupons (Product, Manufacturer, Category, Size, Expiration) "
                                  "VALUES (?, 'Acme', 'Dairy', '1 lb', ?)"),
                   {product, expiration});
    cn.Close();
}
// Counts through a connection of its own, so it sees what a purge has really stored, not what a
// window displays.
int couponCount(const QString& db) {
    ado::Connection cn;
    cn.Open(ado::JetConnectionString(db));
    const int n = cn.Scalar(QStringLiteral("SELECT COUNT(*) FROM Coupons")).toInt();
    cn.Close();
    return n;
}

// Stands in for the desktop's notification area. With available set to false, Add fails as it
// would on a desktop that has none, which sends the notifier to its fallback window. Tests emit
// clicked themselves to play the user's mouse.
struct FakeTray : Tray {
    bool available = true;
    QString tip;
    bool shown = false;
    bool Add(const QIcon& icon, const QString& t) override {
        tip = t;
        shown = available && !icon.isNull();
        return shown;
    }
    void Delete() override { shown = false; }
};

// The pictures are for a person to look at; no test compares them, and a picture that cannot be
// saved fails nothing.
void shot(QWidget* w, const QString& name) {
    QDir().mkpath(testsupport::keptFolder() + "/pantrova-clipwarden");
    w->grab().save(testsupport::keptFolder() + "/pantrova-clipwarden/" + name + ".png");
}

// The notifier, started on the test's program folder.
struct Notifier {
    // Declared first and so destroyed last: the window goes before the environment it works in.
    TestEnv env{false};
    // The window owns the tray from the constructor on. This plain pointer is kept for reading tip
    // and shown and for sending clicks, and is good only as long as w lives.
    FakeTray* tray = new FakeTray;
    std::unique_ptr<frmMain> w;
    explicit Notifier(bool withTray = true) {
        tray->available = withTray;
        // Has to be set before Form_Load, which gives up with an error box when there is no
        // InstallDir.
        SettingsStore::setValue("Settings", "InstallDir", env.folder());
        // The flag outlives a window, so one left set by an earlier test is cleared before this
        // notifier starts.
        MGlobal::NoticeShowing() = false;
        MGlobal::DatabaseReadWell();
        w = std::make_unique<frmMain>(std::unique_ptr<Tray>(tray));
    }
    ~Notifier() {
        // A destructor's body runs before the members go, so both windows are deleted while w
        // still exists.
        if (w && w->Notice) delete w->Notice.data();
        if (w && w->Fallback) delete w->Fallback;
    }
    QStringList texts() const {
        QStringList out;
        for (const auto& b : env.boxes()) out << b.text;
        return out;
    }
};

}  // namespace

// Except where the real timer is what is tested, a tick is a direct call to tmrNotify_Timer. That
// puts each tick at a known point and spares waiting out the interval of 65 seconds.
class TestClipwardenWindows : public QObject {
    Q_OBJECT
private slots:
    void withoutInstallDirTheProgramEnds() {
        // A bare TestEnv, because Notifier would write the very setting whose absence is tested
        // here.
        TestEnv env(false);
        frmMain w(std::make_unique<FakeTray>());
        QVERIFY(!w.Form_Load());
        QCOMPARE(env.boxes().size(), 1);
        QCOMPARE(env.boxes()[0].text, QStringLiteral("There appears to be a problem with the Installation of Pantrova, "
                                                     "clipwarden will not be available."));
        QCOMPARE(env.boxes()[0].icon(), int(vbCritical));
        QCOMPARE(env.boxes()[0].title, QStringLiteral("Error"));
    }

    void trayMenu() {
        Notifier n;
        QVERIFY(n.w->Form_Load());
        QVERIFY(n.tray->shown);
        QCOMPARE(n.tray->tip, QStringLiteral("PV clipwarden"));
        QVERIFY(n.env.boxes().isEmpty());
        QVERIFY(!n.w->isVisible());
        QCOMPARE(n.w->tmrNotify->interval(), 65000);
        QVERIFY(n.w->tmrNotify->isActive());
        QStringList items;
        // A separator is noted as a dash, so the comparison covers its position as well as the
        // order of the commands.
        for (QAction* a : n.w->PopupCouponMenu->actions()) items << (a->isSeparator() ? "-" : a->text());
        QCOMPARE(items, (QStringList{"Open Coupons", "Purge Expired", "Close", "-", "Exit"}));
        QCOMPARE(n.w->PopupCouponMenu->defaultAction(), n.w->mnuCoupon[2]);
        // Left and double click come first, while the menu is still closed; after the right click,
        // a menu opened by mistake could not be told from the proper one.
        n.tray->clicked(Tray::LeftClick);
        n.tray->clicked(Tray::DoubleClick);
        QVERIFY(!n.w->PopupCouponMenu->isVisible());
        n.tray->clicked(Tray::RightClick);
        QVERIFY(n.w->PopupCouponMenu->isVisible());
        shot(n.w->PopupCouponMenu, "tray-menu");
        n.w->PopupCouponMenu->hide();
    }

    // Escape closes the coupon list as its Close button does: hidden, the notifier runs on.
    void escapeClosesTheList() {
        Notifier n;
        QVERIFY(n.w->Form_Load());
        n.w->show();
        QApplication::setActiveWindow(n.w.get());
        QVERIFY(QTest::qWaitForWindowActive(n.w.get()));
        // A real key press goes to the control that has the focus, so the event is sent there, and
        // to the window itself if nothing has it. That is why the window must be active first.
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : n.w.get(), Qt::Key_Escape);
        QVERIFY(!n.w->isVisible());
        QVERIFY(n.w->tmrNotify->isActive());
    }

    void withoutATrayTheMenuIsAWindow() {
        Notifier n(false);
        QVERIFY(n.w->Form_Load());
        QCOMPARE(n.texts(), QStringList{"There is no notification area on this desktop; clipwarden keeps checking your "
                                        "coupons and shows its menu in this window."});
        QCOMPARE(n.env.boxes()[0].title, QStringLiteral("clipwarden"));
        QVERIFY(n.w->Fallback && n.w->Fallback->isVisible());
        QCOMPARE(n.w->Fallback->windowTitle(), QStringLiteral("clipwarden"));
        QStringList buttons;
        for (auto* b : n.w->Fallback->findChildren<QPushButton*>()) buttons << b->text();
        QCOMPARE(buttons, (QStringList{"Open Coupons", "Purge Expired", "Close", "Exit"}));
        shot(n.w->Fallback, "fallback");
        // Its buttons are the menu's commands.
        addCoupons(n.env.dbPath(), {{"Milk", day(-4)}});
        // Drops the notice about the missing notification area, so that the purge's message is the
        // only one left to compare.
        n.env.clearBoxes();
        // The button is looked up by object name, which ends in the menu index; 2 is the purge.
        n.w->Fallback->findChild<QPushButton*>("cmdmnuCoupon2")->click();
        QCOMPARE(n.texts(), QStringList{"1 Coupons(s) were purged from the Pantrova database."});
    }

    // The notice that the desktop has no notification area does not hold the program up: the
    // warning of expired coupons comes on the timer's tick while the notice is still open, and
    // takes a click there.
    void theWarningComesWhileTheNoticeIsOpen() {
        Notifier n(false);
        addCoupons(n.env.dbPath(), {{"Milk", day(-4)}});
        MessageBoxService::clearResponder();  // real boxes, as the user has them
        // A box that holds the start up is closed after a while, and told.
        bool heldUp = false;
        // A modal box would run its own event loop inside Form_Load and the test would hang. The
        // watchdog fires within that loop, closes the box and sets heldUp, so the test fails with
        // a message instead. It must be running before Form_Load is called.
        QTimer watchdog;
        watchdog.setSingleShot(true);
        connect(&watchdog, &QTimer::timeout, [&] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                heldUp = true;
                modal->close();
            }
        });
        watchdog.start(3000);
        // The wait for the warning lasts 5 seconds at most, far less than the normal interval.
        n.w->tmrNotify->setInterval(100);
        QVERIFY(n.w->Form_Load());
        QVERIFY2(!heldUp, "the start waited until the notice was closed");
        QMessageBox* notice = nullptr;
        for (QWidget* t : QApplication::topLevelWidgets())
            if (auto* box = qobject_cast<QMessageBox*>(t); box && box->isVisible()) notice = box;
        QVERIFY2(notice, "the notice is not on the screen");
        QCOMPARE(notice->text(), QStringLiteral("There is no notification area on this desktop; clipwarden keeps "
                                                "checking your coupons and shows its menu in this window."));
        QCOMPARE(notice->windowTitle(), QStringLiteral("clipwarden"));
        QCOMPARE(n.texts(), QStringList{notice->text()});

        // Notice stays null until a tick creates the window, so it is tested before isVisible is
        // called. qWaitFor runs the event loop, which lets the real timer fire.
        QVERIFY2(QTest::qWaitFor([&] { return n.w->Notice && n.w->Notice->isVisible(); }, 5000),
                 "no warning came while the notice was open");
        QVERIFY(notice->isVisible());
        QCOMPARE(n.w->Notice->windowTitle(), QStringLiteral("Pending Expirations"));
        // With a modal window open, clicks on the other one would be refused.
        QVERIFY(!QApplication::activeModalWidget());
        shot(n.w->Notice, "warning-beside-notice");
        // A click on Ignore, as the window system delivers it, closes the warning.
        QPushButton* ignore = n.w->Notice->cmdIgnore;
        // The click goes to the native window at the button's position, not to the button, so Qt
        // routes it as it would a real one and a modal box elsewhere would block it.
        QTest::mouseClick(n.w->Notice->windowHandle(), Qt::LeftButton, {},
                          ignore->mapTo(n.w->Notice, ignore->rect().center()));
        QVERIFY(QTest::qWaitFor([&] { return !n.w->Notice || !n.w->Notice->isVisible(); }, 20000));
        QVERIFY(!MGlobal::NoticeShowing());
        // The notice's OK closes it.
        QPointer<QMessageBox> open(notice);
        notice->button(QMessageBox::Ok)->click();
        // The box may be deleted or only hidden when it closes; the guarded pointer lets either
        // pass.
        QVERIFY(QTest::qWaitFor([&] { return !open || !open->isVisible(); }, 20000));
        // Milk is still expired, as Ignore deletes nothing, and at 100 ms another warning would
        // soon open while the test is winding up.
        n.w->tmrNotify->stop();
    }

    // The window manager writes the title in bold between the window's icon and its three
    // buttons, each about as wide as the title bar is high: the menu window leaves that room.
    void theMenuWindowShowsItsTitle() {
        Notifier n(false);
        QVERIFY(n.w->Form_Load());
        QWidget* menu = n.w->Fallback;
        QVERIFY(menu && menu->isVisible());
        QFont bold = menu->font();
        bold.setBold(true);
        const QFontMetrics title(bold);
        // Room for the title plus four squares, one for the icon and three for the buttons, each
        // as wide as the text height plus 6. A title 80 pixels wide and 16 high needs 80 + 4 * 22
        // = 168.
        QVERIFY2(menu->width() >= title.horizontalAdvance(menu->windowTitle()) + 4 * (title.height() + 6),
                 qPrintable(QString::number(menu->width())));
        // Its buttons still fill its width.
        for (auto* b : menu->findChildren<QPushButton*>()) QVERIFY(b->width() >= menu->width() - 30);
    }

    void theList() {
        Notifier n;
        QVERIFY(n.w->Form_Load());
        // Cheese and Eggs must stay out of the list. A coupon is pending from seven days ahead up
        // to today and expired from two days past; Eggs, one day past, is neither, and "Never" is
        // no date.
        addCoupons(n.env.dbPath(),
                   {{"Milk", day(-5)}, {"Apples", day(3)}, {"Cheese", "Never"}, {"Bread", day(-9)}, {"Eggs", day(-1)}});
        // The menu index counts from 1: 1 opens the list, 2 purges, 3 hides the list again.
        n.w->mnuCoupon_Click(1);
        QVERIFY(n.w->isVisible());
        auto& rows = n.w->lvCoupons->ListItems();
        QStringList seen;
        for (int i = 1; i <= rows.Count(); ++i) {
            ListItem* r = rows.Item(i);
            // Text is the first column and SubItems(1) to SubItems(4) are the other four. The
            // picture is turned back into its key, and the tag need only be a number above 0, as
            // its exact value does not matter here.
            seen << r->Text() + "|" + r->SubItems(1) + "|" + r->SubItems(2) + "|" + r->SubItems(3) + "|" +
                        r->SubItems(4) + "|" + n.w->imlIcons->KeyOfRef(r->SmallIcon()) + "|" + (r->Tag().toInt() > 0 ? "tag" : "");
        }
        QCOMPARE(seen, (QStringList{"Apples|Acme|Dairy|1 lb|" + day(3) + "|Pending|tag",
                                    "Bread|Acme|Dairy|1 lb|" + day(-9) + "|Expired|tag",
                                    "Milk|Acme|Dairy|1 lb|" + day(-5) + "|Expired|tag"}));
        auto& cols = n.w->lvCoupons->ColumnHeaders();
        QCOMPARE(cols.Count(), 5);
        QCOMPARE(cols.Item(1)->Text(), QStringLiteral("Item"));
        QCOMPARE(cols.Item(1)->Icon().toString(), QStringLiteral("Dsc"));
        QCOMPARE(cols.Item(2)->Alignment(), int(lvwColumnRight));
        shot(n.w.get(), "coupon-list");
        // Two clicks on one header: descending, then ascending, the picture following.
        n.w->lvCoupons_ColumnClick(0);
        // The rows were loaded in ascending order, so the first click turns them round and Milk,
        // the last of the three, comes first.
        QCOMPARE(rows.Item(1)->Text(), QStringLiteral("Milk"));
        QCOMPARE(cols.Item(1)->Icon().toString(), QStringLiteral("Dsc"));
        n.w->lvCoupons_ColumnClick(0);
        QCOMPARE(rows.Item(1)->Text(), QStringLiteral("Apples"));
        QCOMPARE(cols.Item(1)->Icon().toString(), QStringLiteral("Asc"));
        n.w->mnuCoupon_Click(3);
        QVERIFY(!n.w->isVisible());
    }

    // At the size it opens with, the list shows every heading and cell whole ("Expiration",
    // "2026-12-15"), every column inside the window.
    void listShownWhole_data() {
        QTest::addColumn<QString>("product");
        QTest::newRow("short names") << "Milk";
        QTest::newRow("a long name") << "Condensed Chicken Noodle Soup, Family Size";
    }
    void listShownWhole() {
        QFETCH(QString, product);
        Notifier n;
        QVERIFY(n.w->Form_Load());
        // Both dates are ones the list shows, three days ahead as pending and two days past as
        // expired, so two rows are expected.
        addCoupons(n.env.dbPath(), {{product, day(3)}, {"Eggs", day(-2)}});
        n.w->mnuCoupon_Click(1);
        // Widths mean something only once the window is on the screen and laid out at its opening
        // size.
        QVERIFY(QTest::qWaitForWindowExposed(n.w.get()));
        QCOMPARE(n.w->lvCoupons->ListItems().Count(), 2);
        // The row's name becomes part of the file name, with dashes for spaces: "a long name"
        // gives coupon-list-a-long-name.
        shot(n.w.get(), "coupon-list-" + QString(QTest::currentDataTag()).replace(' ', '-'));
        const QStringList cuts = columncheck::Cuts(n.w->lvCoupons);
        QVERIFY2(cuts.isEmpty(), qPrintable(cuts.join("\n")));
        n.w->mnuCoupon_Click(3);
    }

    // No two controls of a window share an access key: the coupon list and the expiry notice.
    void accessKeys() {
        Notifier n;
        QVERIFY(n.w->Form_Load());
        addCoupons(n.env.dbPath(), {{"Milk", day(3)}, {"Eggs", day(-2)}});
        n.w->mnuCoupon_Click(1);
        QVERIFY(n.w->isVisible());
        QStringList found = testsupport::accessKeyClashes(n.w.get());
        QVERIFY2(found.isEmpty(), qPrintable(found.join('\n')));
        // Eggs, two days past, is what brings up the notice; Milk is only pending and would not do
        // so alone.
        n.w->tmrNotify_Timer();
        QVERIFY(n.w->Notice);
        found = testsupport::accessKeyClashes(n.w->Notice);
        QVERIFY2(found.isEmpty(), qPrintable(found.join('\n')));
    }

    void purgeFromTheMenu() {
        Notifier n;
        QVERIFY(n.w->Form_Load());
        // Run before any coupon is added, to get the message for nothing purged.
        n.w->mnuCoupon_Click(2);
        // A, B and C are two or more days past and go. D is one day past and E has no date, so two
        // coupons remain.
        addCoupons(n.env.dbPath(), {{"A", day(-2)}, {"B", day(-3)}, {"C", day(-40)}, {"D", day(-1)}, {"E", "Never"}});
        n.w->mnuCoupon_Click(2);
        QCOMPARE(n.texts(), (QStringList{"There were no Coupons to be purged from the Pantrova database.",
                                         "3 Coupons(s) were purged from the Pantrova database."}));
        QCOMPARE(n.env.boxes()[1].title, QStringLiteral("Done"));
        QCOMPARE(n.env.boxes()[1].icon(), int(vbInformation));
        QCOMPARE(couponCount(n.env.dbPath()), 2);
    }

    void ticksAndTheDialog() {
        Notifier n;
        QVERIFY(n.w->Form_Load());
        n.w->tmrNotify_Timer();
        QVERIFY(!n.w->Notice);  // nothing expired
        addCoupons(n.env.dbPath(), {{"Milk", day(-4)}, {"Bread", day(-6)}});
        n.w->tmrNotify_Timer();
        QVERIFY(n.w->Notice && n.w->Notice->isVisible());
        QVERIFY(MGlobal::NoticeShowing());
        frmExpirationNotification* first = n.w->Notice;
        QCOMPARE(first->windowTitle(), QStringLiteral("Pending Expirations"));
        QVERIFY(first->optLaunchPantrova->isChecked());
        shot(first, "expiry-dialog");
        n.w->tmrNotify_Timer();
        // Compares the object itself: the tick must neither open a second notice nor replace the
        // first.
        QCOMPARE(n.w->Notice.data(), first);  // none while it is open
        // The shopping-list choice and Cancel keep it.
        first->optAddToShoppingList->setChecked(true);
        first->cmdOK_Click();
        first->optPurgeCoupons->setChecked(true);
        // Queued after the first OK, so that it answers the purge question and not the
        // shopping-list message.
        n.env.answer({vbCancel});
        first->cmdOK_Click();
        QVERIFY(first->isVisible());
        QVERIFY(MGlobal::NoticeShowing());
        QCOMPARE(n.texts(), (QStringList{"This feature will be added soon!",
                                         "This will permanently delete 'Expired' Coupons from the database. Do you "
                                         "wish to continue?"}));
        // The third button, Cancel, is the default, so Enter pressed without reading deletes
        // nothing.
        QCOMPARE(n.env.boxes()[1].style, int(vbYesNoCancel + vbDefaultButton3));
        // Ignore; the next tick warns again.
        first->cmdIgnore_Click();
        // The notice is deleted through the event loop, so Notice turns null a little later;
        // QTRY_VERIFY keeps running events until it does.
        QTRY_VERIFY(!n.w->Notice);
        QVERIFY(!MGlobal::NoticeShowing());
        // The frame's close box clears the flag too.
        n.w->tmrNotify_Timer();
        QVERIFY(n.w->Notice);
        n.w->Notice->close();
        QTRY_VERIFY(!n.w->Notice);
        QVERIFY(!MGlobal::NoticeShowing());
        // Launch: started from the install folder; a failure names the path and keeps the dialog.
        QStringList started;
        bool starts = false;
        // Replaced so that no program is really started. The function refers to the locals started
        // and starts, so it must be put back before this test returns; it also lets starts turn
        // the second attempt into a success.
        frmMain::Launcher() = [&](const QString& path) {
            started << path;
            return starts;
        };
        n.w->tmrNotify_Timer();
        n.env.clearBoxes();
        n.w->Notice->cmdOK_Click();
        QCOMPARE(n.texts(), QStringList{"Pantrova could not be started from " + n.env.folder() + "/larderly."});
        QCOMPARE(n.env.boxes()[0].title, QStringLiteral("Error"));
        QVERIFY(n.w->Notice && MGlobal::NoticeShowing());
        starts = true;
        n.w->Notice->cmdOK_Click();
        QTRY_VERIFY(!n.w->Notice);
        // The failed attempt and the successful one were given the same path.
        QCOMPARE(started, QStringList(2, n.env.folder() + "/larderly"));
        frmMain::Launcher() = [](const QString& path) { return QProcess::startDetached(path, {}); };
        // Purge, No: closes and keeps the coupons; Yes: purges, hides the list and closes.
        n.w->tmrNotify_Timer();
        n.w->Notice->optPurgeCoupons->setChecked(true);
        n.env.answer({vbNo});
        n.w->Notice->cmdOK_Click();
        QTRY_VERIFY(!n.w->Notice);
        QCOMPARE(couponCount(n.env.dbPath()), 2);
        // The list is opened so that the check after the purge can show that it was hidden.
        n.w->mnuCoupon_Click(1);
        n.w->tmrNotify_Timer();
        n.w->Notice->optPurgeCoupons->setChecked(true);
        n.env.clearBoxes();
        n.env.answer({vbYes});
        n.w->Notice->cmdOK_Click();
        // Box 0 is the question answered with Yes; box 1 reports the result.
        QCOMPARE(n.env.boxes()[1].text, QStringLiteral("2 Coupon(s) were purged from the database."));
        QCOMPARE(n.env.boxes()[1].title, QStringLiteral("Finished"));
        QVERIFY(!n.w->isVisible());
        QTRY_VERIFY(!n.w->Notice);
        // No expired coupon is left, so this tick opens nothing.
        n.w->tmrNotify_Timer();
        QVERIFY(!n.w->Notice);
    }

    // OK is drawn as the default button: Enter from any choice presses it; Enter on another
    // button presses that one.
    void enterPressesOK_data() {
        QTest::addColumn<QString>("focus");  // the control holding the focus
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("pressed");  // OK, Ignore
        QTest::newRow("on the launch choice") << "optLaunchPantrova" << int(Qt::Key_Return) << "OK";
        QTest::newRow("keypad Enter") << "optLaunchPantrova" << int(Qt::Key_Enter) << "OK";
        QTest::newRow("on the list choice") << "optAddToShoppingList" << int(Qt::Key_Return) << "OK";
        QTest::newRow("on the purge choice") << "optPurgeCoupons" << int(Qt::Key_Return) << "OK";
        QTest::newRow("on OK") << "cmdOK" << int(Qt::Key_Return) << "OK";
        QTest::newRow("on Ignore") << "cmdIgnore" << int(Qt::Key_Return) << "Ignore";
    }
    void enterPressesOK() {
        QFETCH(QString, focus);
        QFETCH(int, key);
        QFETCH(QString, pressed);
        Notifier n;
        QVERIFY(n.w->Form_Load());
        addCoupons(n.env.dbPath(), {{"Milk", day(-4)}});
        QStringList started;
        // Reports success without starting anything, so that the launch choice closes the notice.
        frmMain::Launcher() = [&](const QString& path) {
            started << path;
            return true;
        };
        n.w->tmrNotify_Timer();
        QPointer<frmExpirationNotification> notice = n.w->Notice;
        QVERIFY(notice);
        QApplication::setActiveWindow(notice);
        QVERIFY(QTest::qWaitForWindowActive(notice));
        QVERIFY(notice->cmdOK->isDefault());
        auto* control = notice->findChild<QWidget*>(focus);
        QVERIFY(control);
        // Giving a radio button the focus from code does not check it, and OK acts on the checked
        // choice, so the option is checked as well.
        if (auto* option = qobject_cast<QRadioButton*>(control)) option->setChecked(true);
        control->setFocus();
        QCOMPARE(QApplication::focusWidget(), control);
        // Meant for the purge question, so that no row of this test deletes coupons.
        n.env.answer({vbCancel});
        // The Enter key of the number pad arrives with the keypad modifier, as from a real
        // keyboard.
        QTest::keyClick(control, Qt::Key(key), key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
        // Put back straight after the key press, before the checks: a failed check returns at
        // once, and the replacement refers to the local started.
        frmMain::Launcher() = [](const QString& path) { return QProcess::startDetached(path, {}); };
        if (pressed == "Ignore") {
            QTRY_VERIFY(!notice);
            // The launch choice is still the checked one here, so an Enter that reached OK would
            // show up in started.
            QVERIFY(started.isEmpty());
            QVERIFY(n.env.boxes().isEmpty());
        } else if (focus == "optAddToShoppingList") {
            QCOMPARE(n.texts(), QStringList{"This feature will be added soon!"});
            QVERIFY(notice && notice->isVisible());
        } else if (focus == "optPurgeCoupons") {
            QCOMPARE(n.env.boxes().size(), 1);
            QCOMPARE(n.env.boxes()[0].title, QStringLiteral("Purge"));
            QVERIFY(notice && notice->isVisible());  // Cancel keeps it
        } else {
            QCOMPARE(started, QStringList{n.env.folder() + "/larderly"});
            QTRY_VERIFY(!notice);
        }
    }

    void aMissingDatabaseKeepsTicksSilent() {
        Notifier n;
        QVERIFY(n.w->Form_Load());
        // Removed only after Form_Load, so that the start itself goes normally and just the later
        // reads fail.
        QVERIFY(QFile::remove(n.env.dbPath()));
        n.w->tmrNotify_Timer();
        QVERIFY(!n.w->Notice);
        QVERIFY(n.env.boxes().isEmpty());
        n.w->mnuCoupon_Click(1);
        QVERIFY(!n.w->isVisible());
        n.w->mnuCoupon_Click(2);
        // One box for each command the user chose, none for the tick: errors are told only to
        // someone who asked for something.
        QCOMPARE(n.env.boxes().size(), 2);
        QVERIFY(n.env.boxes()[0].text.endsWith("(Occurred in clipwarden.LoadCoupons)"));
        QVERIFY(n.env.boxes()[1].text.endsWith("(Occurred in clipwarden.PurgeExpiredCoupons)"));
        // SQLite can create a missing file when it opens one; neither the tick nor the commands
        // may leave an empty database behind.
        QVERIFY(!QFile::exists(n.env.dbPath()));
    }

    // A damaged database stays damaged: the first tick says so with larderly's box, later ticks
    // keep quiet, nothing is written into the file, and once it reads well a new damage is told.
    void aDamagedDatabaseIsToldOnce_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("reason");
        QByteArray noise(20 * 1024, '\0');
        quint32 x = 48;  // a fixed seed: the same bytes on every run
        // A linear congruential generator: the 32-bit product wraps around, and the top byte is
        // taken because the low bits of such a generator repeat quickly. The first step gives 48 *
        // 1664525 + 1013904223 = 1093801423, whose top byte is 65.
        for (char& c : noise) c = char((x = x * 1664525u + 1013904223u) >> 24);
        QTest::newRow("random bytes") << noise << "not a Pantrova database";
        // SQLite itself accepts a file of no bytes as an empty database, so this case needs the
        // notifier's own check.
        QTest::newRow("empty file") << QByteArray() << "not a Pantrova database";
        QTest::newRow("text") << QByteArray("Pantrova database\r\n").repeated(100) << "not a Pantrova database";
    }
    void aDamagedDatabaseIsToldOnce() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, reason);
        Notifier n;
        QVERIFY(n.w->Form_Load());
        // The intact file is kept in memory to be put back halfway through the test.
        const QByteArray good = [&] {
            QFile f(n.env.dbPath());
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        }();
        const auto putDatabase = [&](const QByteArray& content) {
            QFile f(n.env.dbPath());
            // A failed QVERIFY returns from this lambda only, but the test is still marked as
            // failed. The file is closed when f goes, so the content is written out before the
            // next tick reads it.
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(content);
        };
        putDatabase(bytes);
        for (int tick = 0; tick < 5; ++tick) n.w->tmrNotify_Timer();
        const QString told = "The Pantrova database could not be opened: " + reason;
        QCOMPARE(n.texts(), QStringList{told});
        QCOMPARE(n.env.boxes()[0].title, QStringLiteral("Database Error"));
        QCOMPARE(n.env.boxes()[0].icon(), int(vbCritical));
        QVERIFY(!n.w->Notice);
        QFile f(n.env.dbPath());
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), bytes);
        f.close();
        putDatabase(good);
        // This tick on the good file is what makes the next damage a new one; without it, the
        // ticks that follow would count as more of the same.
        n.w->tmrNotify_Timer();
        putDatabase(bytes);
        n.w->tmrNotify_Timer();
        n.w->tmrNotify_Timer();
        // Seven ticks met a damaged file, five before the repair and two after, yet there are two
        // boxes, one for each damage.
        QCOMPARE(n.texts(), (QStringList{told, told}));
    }

    // Help opens the suite's help file (HELP_FILE, else the one in the suite's folder) at the
    // window's topic in the help viewer, owned by that window; a file that is missing or is no
    // help file gets the one message.
    void help() {
        Notifier n;
        QVERIFY(n.w->Form_Load());
        HtmlHelpControl::clearLog();
        n.w->show();
        // No HELP_FILE is set and the folder has no help file yet, which gives the first message;
        // the text file set as HELP_FILE below gives the second.
        QTest::mouseClick(n.w->cmdHelp, Qt::LeftButton);
        SettingsStore::setValue("Settings", "HELP_FILE", n.env.folder() + "/notes.txt");
        QFile notes(n.env.folder() + "/notes.txt");
        QVERIFY(notes.open(QIODevice::WriteOnly));
        notes.write("no help in here");
        notes.close();
        QTest::mouseClick(n.w->cmdHelp, Qt::LeftButton);
        QCOMPARE(n.texts(), QStringList(2, "Unable to display Help file."));
        QCOMPARE(n.env.boxes()[0].title, QStringLiteral("Error"));
        QCOMPARE(n.env.boxes()[0].icon(), int(vbExclamation));
        QVERIFY(HtmlHelpControl::log().isEmpty());

        const QString file = n.env.folder() + "/Larderly.chm";
        QVERIFY(QFile::copy(QCoreApplication::applicationDirPath() + "/../bin/Larderly.chm", file));
        // The setting takes precedence over the suite's folder, so it has to go before the copied
        // file can be found.
        SettingsStore::remove("Settings", "HELP_FILE");
        n.env.clearBoxes();
        QTest::mouseClick(n.w->cmdHelp, Qt::LeftButton);
        QVERIFY(n.env.boxes().isEmpty());
        QCOMPARE(HtmlHelpControl::log().size(), 1);
        QCOMPARE(HtmlHelpControl::log()[0].command, int(HtmlHelpControl::HH_HELP_CONTEXT));
        QCOMPARE(HtmlHelpControl::log()[0].file, file);
        // The number is the help topic of the coupon list, confirmed by the title below; the
        // expiry notice asks for 1174.
        QCOMPARE(HtmlHelpControl::log()[0].data.toInt(), 1175);
        frmHelpViewer* viewer = frmHelpViewer::Existing();
        QVERIFY(viewer && viewer->isVisible());
        QCOMPARE(viewer->CurrentTitle(), QStringLiteral("Coupon Watcher"));
        QCOMPARE(viewer->parentWidget(), n.w.get());

        // The expiry dialog's Help: its own topic.
        addCoupons(n.env.dbPath(), {{"Milk", day(-4)}});
        n.w->tmrNotify_Timer();
        QVERIFY(n.w->Notice);
        QTest::mouseClick(n.w->Notice->cmdHelp, Qt::LeftButton);
        QCOMPARE(HtmlHelpControl::log().size(), 2);
        QCOMPARE(HtmlHelpControl::log()[1].data.toInt(), 1174);
        // Asked of the same viewer as before: the second Help moves the open window to its topic.
        QCOMPARE(viewer->CurrentTitle(), QStringLiteral("Coupons About to Expire"));
        shot(viewer, "help-viewer");
        // Closed while n and its window, the viewer's parent, still exist.
        frmHelpViewer::CloseAll();
        QApplication::processEvents();
    }
};
PANTROVA_TEST(TestClipwardenWindows)
#include "tst_clipwarden.moc"
