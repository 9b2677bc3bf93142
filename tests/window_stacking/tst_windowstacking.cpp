// The windows under real window managers: for each (openbox, metacity, xfwm4, icewm) an X server of its own
// (Xvfb) with the manager, the windows on Qt's X11 platform in a child process, clicks made
// through the server's test extension, and the stacking order, the active window, the owner
// and the frames read back from the window manager.
#include "x11probe.h"

#include "clipwarden/MGlobal.h"
#include "clipwarden/Tray.h"
#include "clipwarden/frmMain.h"
#include "core/clsRegistry.h"
#include "core/modGlobals.h"
#include "platform/data/adobusy.h"
#include "platform/windows/msgbox.h"
#include "platform/data/settingsstore.h"
#include "platform/system/shellopen.h"
#include "exchange/modUpdate.h"
#include "platform/base/vb.h"
#include "platform/windows/windowplace.h"
#include "platform/reports/printfile.h"
#include "core/modMainWindow.h"
#include "recipes/modRecipeTree.h"
#include "ui/StatusBarPanel.h"
#include "lists/frmShoppingList.h"
#include "lists/frmShoppingListName.h"
#include "meals/frmComment.h"
#include "meals/frmMeals.h"
#include "meals/frmNewMEalSpecialItem.h"
#include "meals/frmNewMeal.h"
#include "recipes/frmCookbookPrintout.h"
#include "recipes/frmNewRecipies.h"
#include "platform/views/keyedlist.h"
#include "shell/frmMain.h"
#include "tests/support/otherprogram.h"
#include "tests/support/testenv.h"
#include "tests/support/testpaths.h"
#include "tests/support/testregistry.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QElapsedTimer>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QThread>
#include <QTest>
#include <QScopeGuard>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>
#include <QWindow>
#include <cstdio>
#include <functional>

namespace {

// ---------------------------------------------------------------- in the child, under the window manager

// Where the pictures of the desktop go, for a person to look at.
QString shotFolder() { return testsupport::keptFolder() + QStringLiteral("/pantrova-stacking"); }

// The window manager's name, given by the test that started it ("openbox", "metacity", "xfwm4").
QString managerName() { return qEnvironmentVariable("PANTROVA_TEST_WM", QStringLiteral("wm")); }

void shootDesktop(const QString& name) {
    QDir().mkpath(shotFolder());
    // A screen other than the usual one is named in the picture's name.
    const QString screen = qEnvironmentVariable("PANTROVA_TEST_SCREEN");
    const QString size = screen.isEmpty() || screen == QLatin1String("1024x768") ? QString() : QLatin1Char('-') + screen;
    QGuiApplication::primaryScreen()->grabWindow(0).save(shotFolder() + QLatin1Char('/') + name + QLatin1Char('-') +
                                                         managerName() + size + QStringLiteral(".png"));
}

quint32 id(const QWidget* w) { return w ? quint32(w->winId()) : 0; }

QString describe(X11Probe& x, const QList<const QWidget*>& known) {
    QStringList names;
    for (quint32 window : x.stacking()) {
        QString name = QString::number(window, 16);
        for (const QWidget* w : known)
            if (w && id(w) == window) name = QString::fromLatin1(w->metaObject()->className());
        for (const QWidget* w : QApplication::topLevelWidgets())
            if (name == QString::number(window, 16) && w->internalWinId() && id(w) == window)
                name = QString::fromLatin1(w->metaObject()->className()) + QLatin1Char('?');
        names << name;
    }
    QString active = QString::number(x.activeWindow(), 16);
    for (const QWidget* w : QApplication::topLevelWidgets())
        if (w->internalWinId() && id(w) == x.activeWindow()) active = QString::fromLatin1(w->metaObject()->className());
    return QStringLiteral("stacking, bottom first: ") + names.join(QStringLiteral(", ")) + QStringLiteral("; active: ") + active;
}

// True once the window manager stacks the windows in this order, the first lowest (others may
// lie between them).
bool stackedInOrder(X11Probe& x, const QList<const QWidget*>& lowestFirst) {
    const QList<quint32> order = x.stacking();
    qsizetype last = -1;
    for (const QWidget* w : lowestFirst) {
        const qsizetype at = order.indexOf(id(w));
        if (at <= last) return false;
        last = at;
    }
    return true;
}

// The window manager and Qt agree that this window has the focus.
bool isActive(X11Probe& x, const QWidget* w) { return x.activeWindow() == id(w) && QApplication::activeWindow() == w; }
bool waitActive(X11Probe& x, QWidget* w) {
    return QTest::qWaitFor([&] { return isActive(x, w); }, 15000);
}

// Runs body on the first visible modal window of that class, from the event loop that holds it
// open; closes it afterwards when the body has not. The watch stops when the window has come;
// the caller deletes it when the window never came.
QPointer<QTimer> whileOpen(const char* className, std::function<void(QWidget*)> body) {
    QPointer<QTimer> poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, [poll, className, body] {
        QWidget* w = QApplication::activeModalWidget();
        if (!w || !w->isVisible() || !w->inherits(className)) return;
        poll->stop();
        poll->deleteLater();
        QPointer<QWidget> open(w);
        body(w);
        if (!open || !open->isVisible()) return;
        if (auto* dialog = qobject_cast<QDialog*>(open.data()))
            dialog->reject();
        else
            open->close();
    });
    poll->start(20);
    return poll;
}

// A click where the pointer shows the main window: a corner of it not under the other windows.
QPoint clearPointOf(X11Probe& x, const QWidget* main, const QList<const QWidget*>& over) {
    const QRect inside = main->geometry().adjusted(8, 8, -8, -8);
    for (const QPoint& p : {inside.bottomLeft(), inside.bottomRight(), inside.topRight(), inside.topLeft()}) {
        bool covered = false;
        for (const QWidget* w : over)
            if (x.frame(id(w)).adjusted(-4, -4, 4, 4).contains(p)) covered = true;
        if (!covered) return p;
    }
    return QPoint();
}

// A point on the title bar the window manager drew over the main window, clear of its buttons
// and of the other windows.
QPoint clearTitleOf(X11Probe& x, const QWidget* main, const QList<const QWidget*>& over) {
    const QRect frame = x.frame(id(main));
    const int top = main->mapToGlobal(QPoint(0, 0)).y();
    if (!frame.isValid() || top - frame.top() < 8) return QPoint();
    const int y = frame.top() + (top - frame.top()) / 2;
    for (int left = frame.left() + 120; left < frame.right() - 160; left += 40) {
        const QPoint p(left, y);
        bool covered = false;
        for (const QWidget* w : over)
            if (x.frame(id(w)).adjusted(-4, -4, 4, 4).contains(p)) covered = true;
        if (!covered) return p;
    }
    return QPoint();
}

// The window this program takes for the active one, for a trace: its class, or "none".
QString programsActiveWindow() {
    const QWidget* active = QApplication::activeWindow();
    return active ? QString::fromLatin1(active->metaObject()->className()) : QStringLiteral("none");
}

// A window's name for a trace: its class when it is one of these, else its number.
QString nameOf(quint32 window, const QList<const QWidget*>& known) {
    for (const QWidget* w : known)
        if (w && id(w) == window) return QString::fromLatin1(w->metaObject()->className());
    return QString::number(window, 16);
}

// Uses a command of the main window's menu bar as a person does: a click on the menu's title,
// then on the command in the menu that drops down.
bool useMenu(X11Probe& x, QMainWindow* main, QAction* command) {
    QAction* title = nullptr;
    for (QAction* a : main->menuBar()->actions())
        if (a->menu() && a->menu()->actions().contains(command)) title = a;
    if (!title) return false;
    x.click(main->menuBar()->mapToGlobal(main->menuBar()->actionGeometry(title).center()));
    QMenu* menu = title->menu();
    // Shown for Qt is not yet on the screen: the click waits until the X server shows the menu's
    // window where Qt put it, and Qt has it exposed, or it lands on what lies under it.
    const auto onScreen = [&] {
        return menu->isVisible() && !menu->actionGeometry(command).isEmpty() && menu->windowHandle() &&
               menu->windowHandle()->isExposed() && x.shown(id(menu)) == QRect(menu->mapToGlobal(QPoint(0, 0)), menu->size());
    };
    if (!QTest::qWaitFor(onScreen, 10000)) return false;
    x.click(menu->mapToGlobal(menu->actionGeometry(command).center()));
    return QTest::qWaitFor([&] { return !menu->isVisible(); }, 10000);
}

QWidget* visibleWindow(const char* className) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->inherits(className)) return w;
    return nullptr;
}

// A window the window manager frames: a normal window or a dialog, never a menu, tip or splash.
bool framed(const QWidget* w) {
    if (!w || !w->isWindow() || (w->windowFlags() & Qt::X11BypassWindowManagerHint)) return false;
    return w->windowType() == Qt::Window || w->windowType() == Qt::Dialog;
}

// The frame the window manager put around the window, once the manager has taken the window
// into its frame and shown it there (frame extents alone are known before that, at the place the
// program asked for), and the frame has stayed the same a moment.
QRect settledFrame(X11Probe& x, const QWidget* w) {
    QRect last;
    QElapsedTimer same;
    same.start();
    (void)QTest::qWaitFor(
        [&] {
            const QRect now = x.managed(id(w)) && x.shown(id(w)).isValid() ? x.frame(id(w)) : QRect();
            if (now != last) {
                last = now;
                same.restart();
            }
            return last.isValid() && same.elapsed() >= 250;
        },
        10000);
    return last;
}

// The buttons of a window's last row (its lowest push buttons shown) that cannot be reached as
// it opens: off the screen, or in a scroll area outside the part it shows, to be scrolled to.
QStringList lastRowOutOfReach(const QWidget* w, const QRect& screen) {
    QList<const QPushButton*> shown;
    for (const QPushButton* b : w->findChildren<QPushButton*>())
        if (b->isVisible() && b->window() == w) shown << b;
    // Where each lies in the window's content as it opens (any scroll area at its start), whatever
    // part of it shows.
    const auto bottomOf = [w](const QWidget* b) { return b->mapTo(w, QPoint(0, b->height())).y(); };
    int lowest = 0;
    for (const QPushButton* b : shown) lowest = std::max(lowest, bottomOf(b));
    QStringList out;
    for (const QPushButton* b : shown) {
        if (bottomOf(b) < lowest - 8) continue;
        const QRect global(b->mapToGlobal(QPoint(0, 0)), b->size());
        QString why;
        if (!screen.contains(global)) why = QStringLiteral("off the screen");
        for (const QWidget* at = b->parentWidget(); at && at != w && why.isEmpty(); at = at->parentWidget())
            if (auto* area = qobject_cast<const QAbstractScrollArea*>(at)) {
                const QRect view(area->viewport()->mapToGlobal(QPoint(0, 0)), area->viewport()->size());
                if (!view.contains(global)) why = QStringLiteral("outside the part its scroll area shows");
            }
        if (!why.isEmpty())
            out << QStringLiteral("\"%1\" at %2,%3 %4").arg(b->text()).arg(global.x()).arg(global.y()).arg(why);
    }
    return out;
}

// The controls of the window that its right edge cuts: a layout wider than the window the screen
// allows (what lies in a scroll area shows by scrolling, and is not cut). Height is not asked:
// some windows fold their lower part away on purpose, to be shown by a button.
QStringList cutByTheWindow(const QWidget* w) {
    QStringList out;
    for (const QWidget* c : w->findChildren<QWidget*>()) {
        if (!c->isVisible() || c->window() != w) continue;
        if (!qobject_cast<const QAbstractButton*>(c) && !qobject_cast<const QLabel*>(c) &&
            !qobject_cast<const QComboBox*>(c) && !qobject_cast<const QLineEdit*>(c))
            continue;
        bool scrolled = false;
        for (const QWidget* at = c->parentWidget(); at && at != w && !scrolled; at = at->parentWidget())
            scrolled = qobject_cast<const QAbstractScrollArea*>(at) != nullptr;
        if (scrolled) continue;
        const QRect inWindow(c->mapTo(w, QPoint(0, 0)), c->size());
        if (inWindow.right() >= w->width())
            out << QStringLiteral("%1 at %2,%3 %4x%5 in a window of %6x%7")
                       .arg(c->objectName().isEmpty() ? QString::fromLatin1(c->metaObject()->className()) : c->objectName())
                       .arg(inWindow.x())
                       .arg(inWindow.y())
                       .arg(inWindow.width())
                       .arg(inWindow.height())
                       .arg(w->width())
                       .arg(w->height());
    }
    return out;
}

void closeWindow(QPointer<QWidget> w) {
    if (!w || !w->isVisible()) return;
    if (auto* dialog = qobject_cast<QDialog*>(w.data()))
        dialog->reject();
    else
        w->close();
    // A window that keeps itself open on a close (a question answered No) goes anyway.
    if (w && w->isVisible()) w->hide();
}

// Every command of the main window's menu bar, in menu order, submenus' commands included.
QList<QAction*> menuCommands(QMainWindow* main) {
    QList<QAction*> commands;
    std::function<void(QMenu*)> walk = [&](QMenu* menu) {
        for (QAction* a : menu->actions()) {
            if (a->isSeparator()) continue;
            if (a->menu())
                walk(a->menu());
            else
                commands << a;
        }
    };
    for (QAction* title : main->menuBar()->actions())
        if (title->isVisible() && title->menu()) walk(title->menu());
    return commands;
}

// Commands the walk through the menus leaves out.
bool leftOut(const QString& command) {
    static const QStringList out{
        QStringLiteral("mnuExit"),  // ends the program
    };
    return out.contains(command);
}

// A modal window opened from another window than the main one: the window that opens it, the
// command that opens it there, and the window's class.
struct Opening {
    const char* dialogClass;
    std::function<QWidget*()> showWindow;
    std::function<void(QWidget*)> openDialog;
};

frmNewMeal* planner(QWidget* w) { return static_cast<frmNewMeal*>(w); }
frmShoppingList* editor(QWidget* w) { return static_cast<frmShoppingList*>(w); }

QWidget* showPlanner() {
    modGlobals::CurrentCookbook = QStringLiteral("General");
    frmNewMeal::State() = frmNewMeal::WindowState{};
    return frmNewMeal::ShowPlanner();
}
QWidget* showEditor() {
    frmShoppingList::ShowEditor();
    return frmShoppingList::Instance();
}

const QMap<QString, Opening>& openings() {
    static const QMap<QString, Opening> table{
        {QStringLiteral("New Meal, Add Guest"),
         {"frmAddGuest", showPlanner, [](QWidget* w) { planner(w)->Button(planner(w)->tbGuests, "AddGuest")->trigger(); }}},
        {QStringLiteral("New Meal, Add New Meal Dates"),
         {"frmDateSelect", showPlanner, [](QWidget* w) { planner(w)->Button(planner(w)->tbMeal, "MealDates")->trigger(); }}},
        {QStringLiteral("New Meal, Create Meal from Items (Meal List)"),
         {"frmNewMEalSpecialItem", showPlanner,
          [](QWidget* w) { planner(w)->tbMeal_ButtonClick(planner(w)->Button(planner(w)->tbMeal, "CreateMeal")); }}},
        {QStringLiteral("list editor, Save (list name)"),
         {"frmShoppingListName", showEditor, [](QWidget* w) { editor(w)->tbMain_ButtonClick(QStringLiteral("SaveList")); }}},
        {QStringLiteral("list editor, Save As (list name)"),
         {"frmShoppingListName", showEditor, [](QWidget* w) { editor(w)->tbMain_ButtonClick(QStringLiteral("SaveListAs")); }}},
        // Modal by a loop of its own, not exec().
        {QStringLiteral("list editor, Display Item List (products)"),
         {"frmShoppingListUpdateAdd", showEditor, [](QWidget* w) { editor(w)->cmdDisplayItemList_Click(); }}},
    };
    return table;
}

// The least part of a status message its panel shows, "…" included, where the counts and a
// long cookbook's name share the status bar with it on a screen 800 pixels wide.
constexpr int StatusMessageReadable = 24;

// How a test's main window opens: placed by the test, or as the program opens it (laid out at
// start-up, maximised over the screen, its normal place the program's).
enum class Opens { PlacedByTheTest, AsTheProgramOpensIt };

// The main window, shown and active, for one test.
struct Desktop {
    TestEnv env;
    X11Probe x;
    frmMain main;
    explicit Desktop(Opens opens = Opens::PlacedByTheTest) {
        if (opens == Opens::AsTheProgramOpensIt) {
            main.ResetOverView();
        } else {
            // The whole screen, so that it shows around the windows above it in the pictures (a
            // small screen's whole, frame included).
            main.setGeometry(
                QRect(1, 21, 1022, 742).intersected(QGuiApplication::primaryScreen()->geometry().adjusted(1, 21, -1, -5)));
        }
        main.show();
        QVERIFY2(QTest::qWaitFor([&] { return x.managed(id(&main)); }, 15000),
                 qPrintable(QStringLiteral("the window manager never framed the main window; ") + describe(x, {&main})));
        // Framed, the main window becomes active as waitActive says. Should the manager have let
        // the focus pass by all the same (xfwm4 does, now and then, just after it started), the
        // main window asks for it again, as activateWindow() does, within the same bound: the
        // checks start from an active main window, and whose doing that was is not theirs.
        int asked = 0;
        QElapsedTimer unanswered;
        unanswered.start();
        const bool active = QTest::qWaitFor(
            [&] {
                if (isActive(x, &main)) return true;
                if (unanswered.elapsed() >= 3000) {
                    main.activateWindow();
                    ++asked;
                    unanswered.restart();
                }
                return false;
            },
            15000);
        if (asked > 0) std::printf("the main window asked %d more times for the focus\n", asked);
        QVERIFY2(active, qPrintable(QStringLiteral("the main window never became active; ") + describe(x, {&main}) +
                                    QStringLiteral("; focus: ") + nameOf(x.inputFocus(), {&main}) +
                                    QStringLiteral("; the program's active window: ") + programsActiveWindow()));
    }
    ~Desktop() {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w != &main && w->isVisible()) w->close();
    }
};

// Restores the maximised main window as the user does: by the window manager's own restore (a
// task bar's menu, "restore") or a double click on its title bar ("double click"). Returns the
// frame the window manager gives it once it has stayed a moment; null with why said when the
// window was never maximised or never restored.
QRect restoreAsTheUser(Desktop& d, const QString& how, QString* why) {
    QWidget* main = &d.main;
    const auto maximized = [&] { return d.x.maximized(id(main)) && (main->windowState() & Qt::WindowMaximized); };
    if (!QTest::qWaitFor(maximized, 15000)) {
        *why = QStringLiteral("the main window did not open maximised");
        return {};
    }
    (void)settledFrame(d.x, main);
    if (how == QLatin1String("restore")) {
        d.x.restore(id(main));
    } else {
        const QPoint title = clearTitleOf(d.x, main, {});
        if (title.isNull()) {
            *why = QStringLiteral("no title bar to click on");
            return {};
        }
        d.x.doubleClick(title);
    }
    if (!QTest::qWaitFor([&] { return !d.x.maximized(id(main)) && !(main->windowState() & Qt::WindowMaximized); }, 15000)) {
        *why = QStringLiteral("the window manager did not restore the main window (%1)").arg(how);
        return {};
    }
    // A manager that gives the window back larger than the work area (icewm) has the program
    // fit it once framed: the frame is taken once it has stayed on the work area a moment, or
    // as it stands when the bound has passed.
    const QRect area = d.x.workArea();
    QRect frame;
    (void)QTest::qWaitFor([&] { return area.contains(frame = settledFrame(d.x, main)); }, 15000);
    return frame;
}

class UnderWindowManager : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
        X11Probe x;
        QVERIFY2(x.connected(), "no X server at DISPLAY");
        QVERIFY2(!x.windowManagerName().isEmpty(), "no window manager runs on the display");
    }

    // The window a modal dialog is opened from stays between the dialog and the main window while
    // the dialog is up, and has the focus again when it closes.
    void openerStaysAboveTheMainWindow_data() {
        QTest::addColumn<QString>("opening");
        for (auto it = openings().cbegin(); it != openings().cend(); ++it) QTest::newRow(qPrintable(it.key())) << it.key();
    }
    void openerStaysAboveTheMainWindow() {
        QFETCH(QString, opening);
        const Opening& o = openings()[opening];
        Desktop d;
        if (QTest::currentTestFailed()) return;
        QPointer<QWidget> window = o.showWindow();
        QVERIFY(window);
        QVERIFY2(waitActive(d.x, window), qPrintable(describe(d.x, {&d.main, window})));
        QVERIFY(stackedInOrder(d.x, {&d.main, window}));

        bool seen = false;
        QPointer<QTimer> watch = whileOpen(o.dialogClass, [&](QWidget* dialog) {
            seen = true;
            QVERIFY2(waitActive(d.x, dialog), qPrintable(describe(d.x, {&d.main, window, dialog})));
            // The window manager restacks as it maps the dialog: give it its time.
            QVERIFY2(QTest::qWaitFor([&] { return stackedInOrder(d.x, {&d.main, window, dialog}); }, 10000),
                     qPrintable(describe(d.x, {&d.main, window, dialog})));
            QTest::qWait(300);
            QVERIFY2(stackedInOrder(d.x, {&d.main, window, dialog}), qPrintable(describe(d.x, {&d.main, window, dialog})));
            if (opening == QLatin1String("New Meal, Add Guest")) shootDesktop(QStringLiteral("new-meal-add-guest"));
            if (opening == QLatin1String("list editor, Save (list name)")) shootDesktop(QStringLiteral("list-editor-save"));
        });
        o.openDialog(window);
        delete watch;
        QVERIFY(seen);
        QVERIFY(window);
        QVERIFY2(waitActive(d.x, window), qPrintable(describe(d.x, {&d.main, window})));
        QVERIFY2(stackedInOrder(d.x, {&d.main, window}), qPrintable(describe(d.x, {&d.main, window})));
    }

    // A dialog opened from a dialog: each window stays above the one it was opened from, and the
    // focus goes back one step at a time.
    void dialogOpenedFromADialog() {
        Desktop d;
        if (QTest::currentTestFailed()) return;
        QPointer<QWidget> window = showPlanner();
        QVERIFY(waitActive(d.x, window));
        bool commented = false;
        whileOpen("frmNewMEalSpecialItem", [&](QWidget* mealList) {
            QVERIFY(waitActive(d.x, mealList));
            whileOpen("frmComment", [&](QWidget* comment) {
                commented = true;
                QVERIFY2(waitActive(d.x, comment), qPrintable(describe(d.x, {&d.main, window, mealList, comment})));
                QVERIFY2(QTest::qWaitFor([&] { return stackedInOrder(d.x, {&d.main, window, mealList, comment}); }, 10000),
                         qPrintable(describe(d.x, {&d.main, window, mealList, comment})));
            });
            static_cast<frmNewMEalSpecialItem*>(mealList)->cmdComments->click();
            QVERIFY2(waitActive(d.x, mealList), qPrintable(describe(d.x, {&d.main, window, mealList})));
            QVERIFY(stackedInOrder(d.x, {&d.main, window, mealList}));
        });
        planner(window)->tbMeal_ButtonClick(planner(window)->Button(planner(window)->tbMeal, "CreateMeal"));
        QVERIFY(commented);
        QVERIFY2(waitActive(d.x, window), qPrintable(describe(d.x, {&d.main, window})));
    }

    // The main window reached while a modal dialog is up, as a person who has lost the dialog
    // does: a click in it, a click on its title bar, or the taskbar's button for it. The window
    // the dialog was opened from stays above the main window, and the dialog is the active
    // window and keeps the keyboard, for the window manager, for X and for the program.
    void clickOnTheMainWindowWhileADialogIsUp_data() {
        QTest::addColumn<QString>("opening");
        QTest::addColumn<QString>("how");
        for (const char* row : {"New Meal, Add Guest", "list editor, Save (list name)"})
            for (const char* how : {"click in it", "click on its title bar", "taskbar", "click in it, the dialog minimized"})
                QTest::addRow("%s, %s", row, how) << QString::fromLatin1(row) << QString::fromLatin1(how);
    }
    void clickOnTheMainWindowWhileADialogIsUp() {
        QFETCH(QString, opening);
        QFETCH(QString, how);
        const Opening& o = openings()[opening];
        Desktop d;
        if (QTest::currentTestFailed()) return;
        QPointer<QWidget> window = o.showWindow();
        QVERIFY(window);
        QVERIFY2(waitActive(d.x, window), qPrintable(describe(d.x, {&d.main, window})));

        bool seen = false;
        QPointer<QTimer> watch = whileOpen(o.dialogClass, [&](QWidget* dialog) {
            seen = true;
            const QList<const QWidget*> order{&d.main, window, dialog};
            QVERIFY2(waitActive(d.x, dialog), qPrintable(describe(d.x, order)));
            QVERIFY2(QTest::qWaitFor([&] { return stackedInOrder(d.x, order); }, 10000), qPrintable(describe(d.x, order)));
            QVERIFY2(QTest::qWaitFor([&] { return d.x.inputFocus() == id(dialog); }, 10000), qPrintable(describe(d.x, order)));
            if (how == QLatin1String("click in it, the dialog minimized")) {
                // Minimized with the window it was opened from, as that window's title bar
                // button does: the main window is all that shows.
                // openbox gives the program no click on the main window while the dialog is
                // minimized: nothing to answer there. xfwm4 mostly keeps a window with a dialog
                // up from being minimized.
                if (managerName() == QLatin1String("openbox")) QSKIP("openbox passes no click on a window whose dialog is minimized");
                if (managerName() == QLatin1String("xfwm4")) QSKIP("xfwm4 does not minimize a window with a dialog up");
                d.x.minimize(id(window));
                // The manager may refuse the request, as metacity now and then does: then there
                // is no minimized dialog to bring back.
                if (!QTest::qWaitFor([&] { return d.x.minimized(id(dialog)) && !dialog->windowHandle()->isExposed(); }, 10000))
                    QSKIP("the window manager did not minimize the window");
            }
            if (how == QLatin1String("taskbar")) {
                d.x.activateAsPager(id(&d.main));
            } else {
                const QPoint onMain = how == QLatin1String("click on its title bar") ? clearTitleOf(d.x, &d.main, {window, dialog})
                                                                                      : clearPointOf(d.x, &d.main, {window, dialog});
                QVERIFY2(!onMain.isNull(), "no part of the main window shows");
                // The pointer comes to rest before the press: the program's last event is then
                // older than the click.
                d.x.click(onMain, 150);
            }
            // Who the window manager shows active and who has the keyboard, as they change.
            QStringList trace;
            QElapsedTimer since;
            since.start();
            const auto note = [&] {
                const QString now = QStringLiteral("%1 active %2 focus %3")
                                        .arg(since.elapsed())
                                        .arg(nameOf(d.x.activeWindow(), order))
                                        .arg(nameOf(d.x.inputFocus(), order));
                if (trace.isEmpty() || trace.last().section(QLatin1Char(' '), 1) != now.section(QLatin1Char(' '), 1)) trace << now;
            };
            const auto settled = [&] {
                return stackedInOrder(d.x, order) && !d.x.minimized(id(dialog)) && d.x.activeWindow() == id(dialog) && d.x.inputFocus() == id(dialog) &&
                       QApplication::activeWindow() == dialog && QApplication::focusWidget() &&
                       QApplication::focusWidget()->window() == dialog;
            };
            const auto told = [&] { return describe(d.x, order) + QStringLiteral("; ms after: ") + trace.join(QStringLiteral(", ")); };
            // The window manager answers first; what it does then is what stays.
            (void)QTest::qWaitFor([&] { note(); return false; }, 600);
            QVERIFY2(QTest::qWaitFor([&] { note(); return settled(); }, 10000), qPrintable(told()));
            (void)QTest::qWaitFor([&] { note(); return !settled(); }, 400);
            QVERIFY2(settled(), qPrintable(told()));
            if (opening == QLatin1String("New Meal, Add Guest") && how == QLatin1String("click in it"))
                shootDesktop(QStringLiteral("click-on-main-under-add-guest"));
        });
        o.openDialog(window);
        delete watch;
        QVERIFY(seen);
        QVERIFY(window);
        QVERIFY2(waitActive(d.x, window), qPrintable(describe(d.x, {&d.main, window})));
    }

    // A window opened without a modal loop belongs to the main window it was opened from: using
    // the main window's menu (which raises the main window and opens another window) leaves it
    // in front of the main window.
    void windowStaysAboveTheMainWindowAfterItsMenu_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("opens");
        QTest::newRow("list editor, Products > View All Products")
            << "list editor" << "mnuViewAllProducts" << "frmProductListing";
        QTest::newRow("list editor, Stores > Add New Store") << "list editor" << "mnuAddNewStore" << "frmNewStore";
        QTest::newRow("All Meals, Products > View All Products")
            << "All Meals" << "mnuViewAllProducts" << "frmProductListing";
        QTest::newRow("All Meals, Stores > Add New Store") << "All Meals" << "mnuAddNewStore" << "frmNewStore";
    }
    void windowStaysAboveTheMainWindowAfterItsMenu() {
        QFETCH(QString, window);
        QFETCH(QString, command);
        QFETCH(QString, opens);
        Desktop d;
        if (QTest::currentTestFailed()) return;
        QPointer<QWidget> open;
        if (window == QLatin1String("list editor")) {
            open = showEditor();
        } else {
            QVERIFY(useMenu(d.x, &d.main, d.main.MenuItem(QStringLiteral("mnuViewMeals"))));
            QVERIFY(QTest::qWaitFor([&] { return (open = visibleWindow("frmMeals")); }, 10000));
        }
        QVERIFY(open);
        QVERIFY2(waitActive(d.x, open), qPrintable(describe(d.x, {&d.main, open})));

        QVERIFY(useMenu(d.x, &d.main, d.main.MenuItem(command)));
        QWidget* opened = nullptr;
        QVERIFY2(QTest::qWaitFor([&] { return (opened = visibleWindow(qPrintable(opens))); }, 10000), qPrintable(opens));
        QVERIFY2(waitActive(d.x, opened), qPrintable(describe(d.x, {&d.main, open, opened})));
        const auto inFront = [&] { return stackedInOrder(d.x, {&d.main, open}) && stackedInOrder(d.x, {&d.main, opened}); };
        QVERIFY2(QTest::qWaitFor(inFront, 10000), qPrintable(describe(d.x, {&d.main, open, opened})));
        QTest::qWait(300);
        QVERIFY2(inFront(), qPrintable(describe(d.x, {&d.main, open, opened})));
        QCOMPARE(d.x.transientFor(id(open)), id(&d.main));
        if (QTest::currentDataTag() == QLatin1String("list editor, Products > View All Products"))
            shootDesktop(QStringLiteral("list-editor-after-menu"));
    }

    // A reminder due at start-up opens before the main window; once the main window is up the
    // reminder is in front of it, also after a start that waited for another program's lock.
    void startupReminderInFrontOfTheMainWindow_data() {
        QTest::addColumn<bool>("locked");
        QTest::newRow("file free") << false;
        QTest::newRow("another program's lock") << true;
    }
    void startupReminderInFrontOfTheMainWindow() {
        QFETCH(bool, locked);
        TestEnv env;
        X11Probe x;
        env.exec(QStringLiteral("INSERT INTO Messages (Title, Body, Date, Type, ReminderTime) VALUES "
                                "('Call the vet', 'Rex at five', '%1', 1, 4)")
                     .arg(vb::IsoDate(QDate::currentDate())));
        const int wait = ado::UpkeepWaitMs();
        ado::UpkeepWaitMs() = 700;
        const auto restore = qScopeGuard([wait] { ado::UpkeepWaitMs() = wait; });
        OtherProgram other(env.dbPath());
        if (locked) QVERIFY(other.holdWriteLock());
        frmMain main;
        QVERIFY(main.Form_Load(QString()));
        other.close();
        QPointer<QWidget> reminder = visibleWindow("frmReminder");
        QVERIFY(reminder);
        QCOMPARE(reminder->windowTitle(), QStringLiteral("Reminder Call the vet"));
        const auto cleanup = qScopeGuard([&] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w != &main && w->isVisible()) w->close();
            main.Form_Unload();
        });

        // Every window the start opened ends in front of the main window, in the order they
        // opened: the reminder, then the tip of the day, which has the focus.
        QList<const QWidget*> all{&main, reminder};
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && w != &main && w != reminder) all << w;
        main.setGeometry(QRect(1, 21, 1022, 742));
        main.show();
        const auto inFront = [&] { return stackedInOrder(x, all); };
        QVERIFY2(QTest::qWaitFor([&] { return x.stacking().contains(id(&main)) && x.activeWindow() != 0; }, 15000),
                 qPrintable(describe(x, all)));
        QVERIFY2(QTest::qWaitFor(inFront, 10000), qPrintable(describe(x, all)));
        QTest::qWait(500);
        QVERIFY2(inFront(), qPrintable(describe(x, all)));
        QCOMPARE(x.transientFor(id(reminder)), id(&main));
        const QString shot = locked ? QStringLiteral("startup-reminder-after-lock") : QStringLiteral("startup-reminder");
        // The frontmost window is the active one and has the keyboard: Escape closes it, one
        // window at a time, the tip first, the reminder last.
        for (qsizetype front = all.size() - 1; front >= 1; --front) {
            QWidget* w = const_cast<QWidget*>(all.at(front));
            const QList<const QWidget*> left = all.mid(0, front + 1);
            const auto holdsKeys = [&] {
                return stackedInOrder(x, left) && x.stacking().constLast() == id(w) && x.activeWindow() == id(w) &&
                       x.inputFocus() == id(w) && QApplication::activeWindow() == w;
            };
            const auto told = [&] {
                return QStringLiteral("%1 should have the keyboard; ").arg(QString::fromLatin1(w->metaObject()->className())) +
                       describe(x, left) + QStringLiteral("; focus: ") + nameOf(x.inputFocus(), left) +
                       QStringLiteral("; the program's active window: ") + programsActiveWindow();
            };
            QVERIFY2(QTest::qWaitFor(holdsKeys, 10000), qPrintable(told()));
            QTest::qWait(300);
            QVERIFY2(holdsKeys(), qPrintable(told()));
            if (front == all.size() - 1) shootDesktop(shot + QStringLiteral("-and-tip"));
            if (front == 1) shootDesktop(shot);
            // The window may be deleted once closed: the check keeps its X window and a guard.
            const auto frontId = id(w);
            const QPointer<QWidget> closing(w);
            const QList<const QWidget*> under = all.mid(0, front);  // what stays once it is closed
            x.key(0xff1b);  // Escape
            QVERIFY2(QTest::qWaitFor([&] { return (!closing || !closing->isVisible()) && !x.stacking().contains(frontId); },
                                     10000),
                     qPrintable(QStringLiteral("Escape did not close the frontmost window; ") + describe(x, under)));
            for (const QWidget* window : under)
                QVERIFY2(window->isVisible(), qPrintable(QStringLiteral("Escape closed a window under the frontmost one; ") +
                                                         describe(x, under)));
        }
    }

    // A window that opens behind the please-wait window (New Meal) is the active one once that
    // closes, and stays it: its title is drawn active and the keyboard is in it.
    void newMealIsActiveOnceOpen() {
        Desktop d;
        if (QTest::currentTestFailed()) return;
        QPointer<QWidget> window = showPlanner();
        QVERIFY(window);
        const auto active = [&] {
            return d.x.activeWindow() == id(window) && d.x.inputFocus() == id(window) && QApplication::activeWindow() == window;
        };
        QVERIFY2(QTest::qWaitFor(active, 10000), qPrintable(describe(d.x, {&d.main, window})));
        (void)QTest::qWaitFor([&] { return !active(); }, 800);
        QVERIFY2(active(), qPrintable(describe(d.x, {&d.main, window})));
        QVERIFY(stackedInOrder(d.x, {&d.main, window}));
        shootDesktop(QStringLiteral("new-meal"));
    }

    // Every window a command of the main window's menu bar opens, modal or not, has its whole
    // frame on the screen once the window manager has placed it and it has its final size: the
    // title bar's buttons and the window's own buttons are in reach.
    void everyWindowOfTheMenusOnTheScreen() {
        Desktop d;
        if (QTest::currentTestFailed()) return;
        modGlobals::Registry().AlwaysPrintPreview(true);
        modUpdate::SetConnectedHook([] { return false; });
        ShellOpen::SetHook([](const QUrl&) { return true; });
        const auto restore = qScopeGuard([] {
            modGlobals::Registry().AlwaysPrintPreview(false);
            modUpdate::SetConnectedHook(nullptr);
            ShellOpen::SetHook(nullptr);
        });
        // Lists as long as a real database's: a nutrition item of 77 letters widens the boxes
        // that list the items, and so the windows that hold them.
        d.env.exec(QStringLiteral("INSERT INTO Nutrition (NDB_No, Item) VALUES ('99001', 'PORK, FRESH, LOIN, "
                                  "CENTER RIB (CHOPS OR ROASTS), BNLESS, LN AND FAT, CKD, BRSD')"));
        const QRect screen = d.x.screen();
        QStringList offScreen;
        QStringList seen;
        QString command;

        // One window as the window manager frames it; a picture of the desktop for New Recipie.
        const auto check = [&](QWidget* w) {
            const QString name = QString::fromLatin1(w->metaObject()->className());
            const QRect frame = settledFrame(d.x, w);
            seen << command + QLatin1Char(' ') + name;
            if (name == QLatin1String("frmNewRecipies")) shootDesktop(QStringLiteral("new-recipie"));
            // The widest windows, the ones a small screen cuts first.
            if (name == QLatin1String("frmRecipeImages")) shootDesktop(QStringLiteral("recipe-images"));
            if (name == QLatin1String("frmShoppingList")) shootDesktop(QStringLiteral("list-editor"));
            if (name == QLatin1String("frmProductInventory")) shootDesktop(QStringLiteral("current-inventory"));
            const QStringList cut = cutByTheWindow(w);
            if (!cut.isEmpty())
                offScreen << QStringLiteral("%1 opens %2 \"%3\": cut by its window: %4").arg(command, name, w->windowTitle(), cut.join(QStringLiteral(", ")));
            const QStringList unreached = lastRowOutOfReach(w, screen);
            if (!unreached.isEmpty())
                offScreen << QStringLiteral("%1 opens %2 \"%3\": %4").arg(command, name, w->windowTitle(), unreached.join(QStringLiteral(", ")));
            if (!screen.contains(frame))
                offScreen << QStringLiteral("%1 opens %2 \"%3\": frame %4,%5 %6x%7")
                                 .arg(command, name, w->windowTitle())
                                 .arg(frame.x())
                                 .arg(frame.y())
                                 .arg(frame.width())
                                 .arg(frame.height());
        };
        // A modal window is checked from its own loop and closed; the command goes on.
        QList<QPointer<QWidget>> handled;
        QTimer modal;
        modal.setInterval(30);
        QObject::connect(&modal, &QTimer::timeout, [&] {
            QPointer<QWidget> w = QApplication::activeModalWidget();
            if (!w || !w->isVisible() || !framed(w) || handled.contains(w)) return;
            handled << w;
            modal.stop();
            check(w);
            closeWindow(w);
            modal.start();
        });

        for (QAction* item : menuCommands(&d.main)) {
            command = item->objectName();
            if (leftOut(command)) continue;
            QList<QPointer<QWidget>> before;
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->isVisible()) before << w;
            handled.clear();
            modal.start();
            d.env.answer({});
            // The menu's own handler first, as its title does when it drops down.
            if (auto* menu = qobject_cast<QMenu*>(item->parent())) emit menu->aboutToShow();
            if (item->isEnabled()) item->trigger();
            modal.stop();
            QTest::qWait(50);
            QList<QPointer<QWidget>> opened;
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->isVisible() && framed(w) && !before.contains(w)) opened << w;
            for (const QPointer<QWidget>& w : opened)
                if (w) check(w);
            for (const QPointer<QWidget>& w : opened)
                if (w) closeWindow(w);
            QVERIFY2(d.main.isVisible(), qPrintable(command + QStringLiteral(" hid the main window")));
        }
        QVERIFY2(offScreen.isEmpty(), qPrintable(offScreen.join(QStringLiteral("\n"))));
        // The walk saw the windows, the one that grows as it opens among them.
        QVERIFY2(seen.size() >= 40, qPrintable(seen.join(QStringLiteral(", "))));
        QVERIFY2(seen.contains(QStringLiteral("mnuEnterRecipies frmNewRecipies")), qPrintable(seen.join(QStringLiteral(", "))));
        std::printf("%lld windows of the menus checked\n", qlonglong(seen.size()));
    }

    // The main window as the program opens it, maximised over the screen, restored by the user:
    // its frame, title bar included, lies on the part of the screen left to windows, so the same
    // title bar maximises it again; and it is a window of a useful size, not a corner's.
    void restoredMainWindowOnTheScreen_data() {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("picture");
        QTest::newRow("window manager's restore") << QStringLiteral("restore") << QStringLiteral("restored-main-window");
        QTest::newRow("double click on the title bar") << QStringLiteral("double click")
                                                       << QStringLiteral("restored-main-window-double-click");
    }
    void restoredMainWindowOnTheScreen() {
        QFETCH(QString, how);
        QFETCH(QString, picture);
        Desktop d(Opens::AsTheProgramOpensIt);
        if (QTest::currentTestFailed()) return;
        const QRect area = d.x.workArea();
        QString why;
        const QRect frame = restoreAsTheUser(d, how, &why);
        QVERIFY2(why.isEmpty(), qPrintable(why));
        shootDesktop(picture);
        const QString seen = QStringLiteral("the restored frame %1,%2 %3x%4; the work area %5,%6 %7x%8")
                                 .arg(frame.x())
                                 .arg(frame.y())
                                 .arg(frame.width())
                                 .arg(frame.height())
                                 .arg(area.x())
                                 .arg(area.y())
                                 .arg(area.width())
                                 .arg(area.height());
        QVERIFY2(area.contains(frame), qPrintable(seen));
        QVERIFY2(frame.width() >= area.width() * 3 / 4 && frame.height() >= area.height() * 3 / 4, qPrintable(seen));
        QVERIFY2(!(d.main.windowState() & Qt::WindowMaximized), qPrintable(seen));
        // Its title bar in reach: the same double click maximises it again.
        const QPoint title = clearTitleOf(d.x, &d.main, {});
        QVERIFY2(!title.isNull() && area.contains(title), qPrintable(seen));
        if (how == QLatin1String("double click")) {
            d.x.doubleClick(title);
            QVERIFY2(QTest::qWaitFor([&] { return d.x.maximized(id(&d.main)); }, 15000), qPrintable(seen));
        }
    }

    // Every status message the program writes, long as a long folder or cookbook name makes it,
    // leaves the main window its size and its frame on the screen: a message wider than its
    // panel shows shortened with "…", the whole of it as the panel's tool tip, and the counts at
    // the status bar's end stay in view.
    // The main window placed on the screen by the test, or as the program opens it and then
    // restored by the user (the size the program gives it, not fitted first).
    void statusMessagesKeepTheWindow_data() {
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("restored");
        for (const char* message : {"printout saved without a printer", "cookbook and count, showing all",
                                    "cookbook and count from the recipes", "inventory count", "all of them"})
            QTest::newRow(message) << QString::fromLatin1(message) << false;
        QTest::newRow("all of them, restored as the program opens it") << QStringLiteral("all of them") << true;
    }
    void statusMessagesKeepTheWindow() {
        QFETCH(QString, message);
        QFETCH(bool, restored);
        Desktop d(restored ? Opens::AsTheProgramOpensIt : Opens::PlacedByTheTest);
        if (QTest::currentTestFailed()) return;
        const auto restore = qScopeGuard([] { modGlobals::CurrentCookbook.clear(); });
        // The part of the screen left to windows (without icewm's task bar).
        const QRect screen = d.x.workArea();
        if (restored) {
            QString why;
            (void)restoreAsTheUser(d, QStringLiteral("restore"), &why);
            QVERIFY2(why.isEmpty(), qPrintable(why));
        } else {
            // The main window whole on the screen first, as the program places a window (the
            // desktop's corner under icewm's frame puts its title bar a little above the screen).
            WindowPlace::FitOnScreen(&d.main);
        }
        const QRect before = settledFrame(d.x, &d.main);
        const QSize size = d.main.size();
        QVERIFY2(screen.contains(before), qPrintable(QStringLiteral("the main window opened at %1,%2 %3x%4")
                                                         .arg(before.x())
                                                         .arg(before.y())
                                                         .arg(before.width())
                                                         .arg(before.height())));
        const QString folder = QDir::tempPath() + QStringLiteral("/Pantrova for the whole household, kept on the shared "
                                                                 "disk of the kitchen computer in the back room/programs");
        const QString cookbook = QStringLiteral("The Family's Sunday Dinners, Holiday Bakes and Weeknight Suppers of "
                                                "Three Generations");
        const bool all = message == QLatin1String("all of them");
        if (all || message.startsWith(QLatin1String("printout")))
            report::PrintFile::NoticeWritten(folder + QStringLiteral("/Recipe.pdf"));
        if (all || message.endsWith(QLatin1String("showing all"))) {
            modGlobals::CurrentCookbook = cookbook;
            d.main.ShowAllRecipes = true;
            d.main.SetCurrentRecipieCount(123456);
        }
        if (all || message.endsWith(QLatin1String("from the recipes"))) {
            modRecipeTree::SetStatusPanel(2, QStringLiteral("Current Cookbook: ") + cookbook);
            modRecipeTree::SetStatusPanel(3, QStringLiteral("Recipes:  123456"));
        }
        if (all || message.startsWith(QLatin1String("inventory")))
            modMainWindow::SetStatusPanelText(6, QStringLiteral("Inventory: 1234567890 Items"));
        // Whatever the texts ask of the window's size is asked now; then the manager has its say.
        d.main.layout()->activate();
        const QRect frame = settledFrame(d.x, &d.main);
        if (all) shootDesktop(restored ? QStringLiteral("long-status-messages-restored") : QStringLiteral("long-status-messages"));
        QVERIFY2(screen.contains(frame), qPrintable(QStringLiteral("frame %1,%2 %3x%4 on a screen of %5x%6")
                                                        .arg(frame.x())
                                                        .arg(frame.y())
                                                        .arg(frame.width())
                                                        .arg(frame.height())
                                                        .arg(screen.width())
                                                        .arg(screen.height())));
        QCOMPARE(d.main.size(), size);
        QCOMPARE(frame, before);
        if (all || message.startsWith(QLatin1String("printout")))
            QCOMPARE(d.main.StatusPanelText(1), report::PrintedFileText(folder + QStringLiteral("/Recipe.pdf")));
        const QRect window(d.main.mapToGlobal(QPoint(0, 0)), d.main.size());
        for (int i = 1; i <= 6; ++i) {
            auto* panel = qobject_cast<StatusBarPanel*>(d.main.StatusPanel(i));
            QVERIFY(panel);
            if (panel->text().isEmpty()) continue;
            const QRect shown(panel->mapToGlobal(QPoint(0, 0)), panel->size());
            QVERIFY2(window.contains(shown) && screen.contains(shown),
                     qPrintable(QStringLiteral("panel %1 (\"%2\") at %3,%4 %5x%6")
                                    .arg(i)
                                    .arg(panel->text())
                                    .arg(shown.x())
                                    .arg(shown.y())
                                    .arg(shown.width())
                                    .arg(shown.height())));
            // Shortened where too long for its place, the whole text then its tip.
            QTRY_VERIFY2(panel->shownText() == panel->text()
                             ? panel->toolTip().isEmpty()
                             : panel->shownText().endsWith(QChar(0x2026)) && panel->toolTip() == panel->text(),
                         qPrintable(QStringLiteral("panel %1 shows \"%2\" with the tip \"%3\"")
                                        .arg(i)
                                        .arg(panel->shownText(), panel->toolTip())));
            // The cookbook's name is what gives way: the counts show whole, and the message a
            // readable part of itself.
            const QString part = panel->shownText();
            const QString failure = QStringLiteral("panel %1 shows \"%2\" of \"%3\" in %4 pixels")
                                        .arg(i)
                                        .arg(part, panel->text())
                                        .arg(panel->width());
            if (i == 3 || i == 6) QVERIFY2(part == panel->text(), qPrintable(failure));
            if (i == 1) QVERIFY2(part == panel->text() || part.size() >= StatusMessageReadable, qPrintable(failure));
        }
        // The printout's message, longer than any window of these screens, is shortened.
        if (message.startsWith(QLatin1String("printout")))
            QVERIFY(qobject_cast<StatusBarPanel*>(d.main.StatusPanel(1))->shownText().endsWith(QChar(0x2026)));
    }

    // A box too long for the screen (a setting's value of thousands of letters, many settings),
    // with the main window up or not yet, is painted as soon as it is on the screen, without
    // waiting for a click in it, and its whole frame is on the screen from the first moment it is shown.
    void longBoxIsPaintedAtOnce_data() {
        QTest::addColumn<int>("settings");
        QTest::addColumn<int>("letters");
        QTest::addColumn<bool>("mainUp");
        for (bool up : {true, false}) {
            const char* when = up ? "" : ", no main window";
            QTest::addRow("value of 5,500 letters%s", when) << 1 << 5500 << up;
            QTest::addRow("value of 12,000 letters%s", when) << 1 << 12000 << up;
            QTest::addRow("68 settings%s", when) << 68 << 5 << up;
        }
    }
    void longBoxIsPaintedAtOnce() {
        QFETCH(int, settings);
        QFETCH(int, letters);
        QFETCH(bool, mainUp);
        Desktop d;
        if (QTest::currentTestFailed()) return;
        if (!mainUp) d.main.hide();
        MessageBoxService::clearResponder();
        const auto answered = qScopeGuard([] { MessageBoxService::scriptAnswers({}); });
        const QString tag = QString::fromLatin1(QTest::currentDataTag());
        QString value;
        for (int i = 0; value.size() < letters; ++i) value += QStringLiteral("x%1Q").arg(i);
        value.truncate(letters);
        QList<SettingsStore::Unusable> unusable;
        for (int i = 1; i <= settings; ++i)
            unusable << SettingsStore::Unusable{QStringLiteral("PAINT_%1_%2_%3_%4").arg(settings).arg(letters).arg(mainUp).arg(i), value,
                                                QStringLiteral("Type mismatch"), QStringLiteral("False"), false};

        bool seen = false;
        QPointer<QTimer> watch = whileOpen("QMessageBox", [&](QWidget* box) {
            seen = true;
            const QRect frame = settledFrame(d.x, box);
            // The window system's own picture of the screen, where the box is, no click made.
            const QRect inside(box->mapToGlobal(QPoint(0, 0)), box->size());
            const auto blackShare = [&] {
                const QImage shot = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
                qlonglong black = 0, all = 0;
                for (int y = inside.top(); y <= inside.bottom(); y += 2)
                    for (int x = inside.left(); x <= inside.right(); x += 2) {
                        if (!shot.rect().contains(x, y)) continue;
                        ++all;
                        if ((shot.pixel(x, y) & 0xffffff) == 0) ++black;
                    }
                return all ? double(black) / double(all) : 1.0;
            };
            double share = 1.0;
            (void)QTest::qWaitFor([&] { return (share = blackShare()) < 0.2; }, 10000);
            QTest::qWait(300);
            share = blackShare();
            if (letters == 5500) shootDesktop(QStringLiteral("long-value-box"));
            if (settings == 68) shootDesktop(QStringLiteral("68-settings-box"));
            QVERIFY2(share < 0.2, qPrintable(QStringLiteral("%1: %2% of the box is black").arg(tag).arg(qRound(share * 100))));
            QVERIFY2(d.x.screen().contains(frame), qPrintable(QStringLiteral("%1: frame %2,%3 %4x%5")
                                                                  .arg(tag)
                                                                  .arg(frame.x())
                                                                  .arg(frame.y())
                                                                  .arg(frame.width())
                                                                  .arg(frame.height())));
            // Every place the frame had while shown, from the first the manager gave it, as the
            // X server told it: a box shown before it is placed shows there, however briefly.
            const QList<QRect> places = d.x.framesShown(id(box));
            QVERIFY2(!places.isEmpty(), qPrintable(tag + QStringLiteral(": the X server told no place of the box's frame")));
            QStringList off;
            for (const QRect& r : places)
                if (!d.x.screen().contains(r)) off << QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
            QVERIFY2(off.isEmpty(), qPrintable(QStringLiteral("%1: the frame was shown off the screen at %2 (of %3 places, the "
                                                              "first %4,%5)")
                                                   .arg(tag, off.join(QStringLiteral("; ")))
                                                   .arg(places.size())
                                                   .arg(places.first().x())
                                                   .arg(places.first().y())));
        });
        // Followed from before the box is made, so its first place is seen.
        d.x.followFrames();
        SettingsStore::ReportUnusable(unusable);
        delete watch;
        QVERIFY(seen);
    }

    // clipwarden's warning of expired coupons comes from a program that shows no window of its
    // own where the desktop has a notification area (icewm's task bar): its icon there, with the
    // desktop's own tray. The warning's frame is centred on the screen from the first the window
    // manager shows, at the warning's own size: the icon's window, in the tray, is no frame.
    void clipwardenWarningIsCentred() {
        TestEnv env;
        X11Probe x;
        env.exec(QStringLiteral("INSERT INTO Coupons (Product, Manufacturer, Category, Size, Expiration) VALUES "
                                "('Milk', 'Acme', 'Dairy', '1 lb', '%1')")
                     .arg(vb::IsoDate(QDate::currentDate().addDays(-3))));
        SettingsStore::setValue(QStringLiteral("Settings"), QStringLiteral("InstallDir"), env.folder());
        MGlobal::NoticeShowing() = false;
        const QList<QWidget*> before = QApplication::topLevelWidgets();
        clipwarden::frmMain notifier(std::make_unique<clipwarden::SystemTray>());
        QVERIFY(notifier.Form_Load());
        notifier.tmrNotify->stop();
        const bool trayed = !notifier.Fallback;
        // icewm's task bar has its notification area by default; the other managers have none.
        if (managerName() == QLatin1String("icewm")) QVERIFY2(trayed, "clipwarden found no notification area under icewm");
        if (trayed) {
            // The icon's window taken into the task bar (off the work area), where the X server
            // and the program both have it, before the warning comes.
            const QRect work = x.workArea();
            const auto iconInTheBar = [&] {
                for (QWidget* w : QApplication::topLevelWidgets()) {
                    if (before.contains(w) || !w->isVisible() || !w->internalWinId()) continue;
                    const QRect at = x.shown(id(w));
                    if (at.isValid() && !work.contains(at.center()) && w->geometry() == at) return true;
                }
                return false;
            };
            QVERIFY2(QTest::qWaitFor(iconInTheBar, 15000), "clipwarden's icon never showed in the notification area");
        }
        // Followed from before the warning is made, so its first place is seen.
        x.followFrames();
        notifier.tmrNotify_Timer();
        QPointer<clipwarden::frmExpirationNotification> warning = notifier.Notice;
        QVERIFY(warning);
        const auto closed = qScopeGuard([&] { delete warning.data(); });
        const QRect frame = settledFrame(x, warning);
        shootDesktop(QStringLiteral("clipwarden-warning"));
        const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
        const auto place = [](const QRect& r) { return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()); };
        const auto centred = [&](const QRect& r) {
            const QPoint off = r.center() - available.center();
            return available.contains(r) && std::abs(off.x()) <= 32 && std::abs(off.y()) <= 32;
        };
        QVERIFY2(centred(frame), qPrintable(QStringLiteral("frame ") + place(frame) + QStringLiteral(" on the available ") + place(available)));
        // Every place the X server showed the frame at, from the first: a warning shown before it
        // is placed shows where the manager puts it, however briefly.
        const QList<QRect> places = x.framesShown(id(warning));
        QStringList shown;
        for (const QRect& r : places) shown << place(r);
        QVERIFY2(!places.isEmpty(), "the X server told no place of the warning's frame");
        for (const QRect& r : places)
            QVERIFY2(centred(r), qPrintable(QStringLiteral("the frame was shown at ") + shown.join(QStringLiteral("; ")) +
                                            QStringLiteral(" on the available ") + place(available)));
        // At its own size: its words and buttons as it lays them out, in no scroll area.
        QVERIFY2(!warning->findChild<QWidget*>(QStringLiteral("WindowPlaceScroll")),
                 qPrintable(QStringLiteral("the warning's content scrolls in a frame of ") + place(frame)));
    }

    // A pop-up opened over a modal dialog (the file dialog's completion list, a combo box's
    // list, a menu, a date box's calendar) takes the keys typed into it, as in any program.
    void popUpOverAModalDialogTakesItsKeys_data() {
        QTest::addColumn<QString>("popUp");
        for (const char* row : {"file dialog's completion list", "combo box's list", "menu", "date box's calendar"})
            QTest::newRow(row) << QString::fromLatin1(row);
    }
    void popUpOverAModalDialogTakesItsKeys() {
        QFETCH(QString, popUp);
        Desktop d;
        if (QTest::currentTestFailed()) return;
        QDialog dialog(&d.main);
        dialog.setWindowTitle(QStringLiteral("Pop-ups"));
        auto* layout = new QVBoxLayout(&dialog);
        auto* combo = new QComboBox(&dialog);
        combo->addItems({QStringLiteral("Apple"), QStringLiteral("Banana"), QStringLiteral("Cherry")});
        auto* date = new QDateEdit(QDate(2026, 3, 10), &dialog);
        date->setCalendarPopup(true);
        auto* choose = new QPushButton(QStringLiteral("..."), &dialog);
        layout->addWidget(combo);
        layout->addWidget(date);
        layout->addWidget(choose);
        QMenu menu(&dialog);
        QString triggered;
        for (const char* name : {"First", "Second", "Third"})
            QObject::connect(menu.addAction(QString::fromLatin1(name)), &QAction::triggered, [&triggered, name] {
                triggered = QString::fromLatin1(name);
            });

        // A file to type the whole path of: letters, digits and the signs the keyboard types unshifted.
        // Under the build folder: the test program's own temporary folder is named with capitals.
        const QString folder =
            QStringLiteral(PANTROVA_TEST_OUTPUT_DIR "/pantrova-typed-%1").arg(QCoreApplication::applicationPid());
        const QString file = folder + QStringLiteral("/soup.mmf");
        QVERIFY(QDir().mkpath(folder));
        const auto removeFolder = qScopeGuard([folder] { QDir(folder).removeRecursively(); });
        {
            QFile f(file);
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        for (QChar c : file)
            if (!(c.isDigit() || (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || QStringLiteral("/.-").contains(c)))
                QSKIP("the temporary folder's path needs keys with Shift");

        QString chosen;
        const auto type = [&](quint32 keysym) {
            d.x.key(keysym);
            QTest::qWait(40);
        };
        const auto popUpShown = [&chosen] {
            if (QTest::qWaitFor([] { return QApplication::activePopupWidget() && QApplication::activePopupWidget()->isVisible(); }, 5000))
                return true;
            chosen = QStringLiteral("no pop-up");
            return false;
        };
        constexpr quint32 Return = 0xff0d, Down = 0xff54, Right = 0xff53, F4 = 0xffc1, BackSpace = 0xff08;
        bool ran = false;
        QTimer::singleShot(0, &dialog, [&] {
            ran = true;
            const auto finish = qScopeGuard([&] { dialog.reject(); });
            if (!waitActive(d.x, &dialog)) return;
            if (popUp == QLatin1String("file dialog's completion list")) {
                QPointer<QTimer> watch = whileOpen("QFileDialog", [&](QWidget* fileDialog) {
                    if (!waitActive(d.x, fileDialog)) return;
                    // Each key once the one before has reached the name box, through the
                    // completion list or not: what a key does, not how soon, is the check.
                    const QLineEdit* name = fileDialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
                    const auto typeInto = [&](quint32 keysym, const QString& expected) {
                        type(keysym);
                        if (name) (void)QTest::qWaitFor([&] { return name->text() == expected; }, 5000);
                    };
                    // A wrong last letter, taken back, then the whole path's Return.
                    QString typed;
                    for (QChar c : file + QLatin1Char('x')) typeInto(c.unicode(), typed += c);
                    typeInto(BackSpace, file);
                    type(Return);
                    const auto boxOfTheDialog = [] { return qobject_cast<QMessageBox*>(QApplication::activeModalWidget()); };
                    (void)QTest::qWaitFor([&] { return !fileDialog->isVisible() || boxOfTheDialog(); }, 5000);
                    // A path it cannot find the dialog says in a box of its own, and stays open
                    // under it: closed, the row fails on the path it chose, not by waiting for good.
                    if (QMessageBox* box = boxOfTheDialog()) box->reject();
                });
                chosen = QFileDialog::getOpenFileName(&dialog, QStringLiteral("Select Meal-Master Recipe File"), QString(),
                                                      QStringLiteral("Meal-Master Format (*.mmf)"));
                delete watch;
            } else if (popUp == QLatin1String("combo box's list")) {
                combo->setFocus();
                type(F4);
                if (!popUpShown()) return;
                type(Down);
                type(Down);
                type(Return);
                (void)QTest::qWaitFor([] { return !QApplication::activePopupWidget(); }, 5000);
                chosen = combo->currentText();
            } else if (popUp == QLatin1String("menu")) {
                menu.popup(dialog.mapToGlobal(QPoint(10, 10)));
                if (!popUpShown()) return;
                type(Down);
                type(Down);
                type(Return);
                (void)QTest::qWaitFor([&] { return !triggered.isEmpty(); }, 5000);
                chosen = triggered;
            } else {
                date->setFocus();
                // Opened by a click on the box's arrow; only the keys are the point here.
                QTest::mouseClick(date, Qt::LeftButton, {}, QPoint(date->width() - 6, date->height() / 2));
                if (!popUpShown()) return;
                type(Right);
                type(Return);
                (void)QTest::qWaitFor([] { return !QApplication::activePopupWidget(); }, 5000);
                chosen = date->date().toString(Qt::ISODate);
            }
        });
        dialog.exec();
        QVERIFY(ran);
        const QString expected = popUp == QLatin1String("file dialog's completion list") ? file
                                 : popUp == QLatin1String("combo box's list")             ? QStringLiteral("Cherry")
                                 : popUp == QLatin1String("menu")                          ? QStringLiteral("Second")
                                                                                           : QStringLiteral("2026-03-11");
        QCOMPARE(chosen, expected);
    }

    // The middle button pastes the X11 selection into a prompt as a whole name, not into the
    // middle of the prompt where the pointer is; Print then makes the printout of that name.
    void middleClickPasteReplacesAPrompt() {
        Desktop d;
        if (QTest::currentTestFailed()) return;
        auto* form = new frmCookbookPrintout;
        form->setAttribute(Qt::WA_DeleteOnClose);
        const QPointer<frmCookbookPrintout> guard(form);
        const auto closeIt = qScopeGuard([&] {
            if (guard) guard->close();
        });
        form->show();
        QVERIFY(waitActive(d.x, form));
        QLineEdit* edit = form->cboCookbook->lineEdit();
        QCOMPARE(edit->text(), QStringLiteral("<Enter or Select>"));
        QVERIFY(!form->cmdPrintCookbook->isEnabled());
        QApplication::clipboard()->setText(QStringLiteral("Trio"), QClipboard::Selection);
        QVERIFY(QApplication::clipboard()->ownsSelection());
        d.x.middleClick(edit->mapToGlobal(QPoint(edit->width() / 2, edit->height() / 2)));
        QVERIFY2(QTest::qWaitFor([&] { return edit->text() != QLatin1String("<Enter or Select>"); }, 10000),
                 "the middle click pasted nothing");
        QTest::qWait(100);
        QCOMPARE(edit->text(), QStringLiteral("Trio"));
        QVERIFY(form->cmdPrintCookbook->isEnabled());
    }

    // The print preview opens with its whole frame on the screen, the title bar first, each time.
    void printPreviewOpensOnTheScreen() {
        Desktop d;
        if (QTest::currentTestFailed()) return;
        modGlobals::Registry().AlwaysPrintPreview(true);
        d.env.exec(QStringLiteral("INSERT INTO ShopList (Name, Store, Dates, ItemName, ItemQuantity, ItemManufacturer, "
                                  "ItemSize, ItemStyle, ItemCost, Coupon, CouponID, Recurring, IsCurrent, ItemSource) "
                                  "VALUES ('Weekly', 'Any', 'None', 'Milk', '1', 'Any', 'each', 'Dairy', 1, 0, 0, '', 0, '')"));
        frmShoppingList::SetCurrentListName(QStringLiteral("Weekly"));
        frmShoppingList* w = static_cast<frmShoppingList*>(showEditor());
        QVERIFY(waitActive(d.x, w));
        const QRect screen = d.x.screen();
        // Print clicked as a hand does: a manager that keeps the keyboard from a window opened
        // without the user's doing (icewm) gives it to one the click opened.
        QAction* print = w->tbMain->findChild<QAction*>(QStringLiteral("Print"));
        QVERIFY(print);
        QWidget* button = w->tbMain->widgetForAction(print);
        QVERIFY2(button && button->isVisible(), "the Print button is not on the tool bar");
        for (int time = 1; time <= 2; ++time) {
            QVERIFY(waitActive(d.x, w));
            d.x.click(button->mapToGlobal(button->rect().center()));
            QVERIFY2(QTest::qWaitFor(
                         [&] {
                             for (QWidget* t : QApplication::topLevelWidgets())
                                 if (t->objectName() == QLatin1String("ReportPreview") && t->isVisible()) return true;
                             return !d.env.boxes().isEmpty();
                         },
                         10000),
                     "the click on Print opened nothing");
            QWidget* preview = nullptr;
            for (QWidget* t : QApplication::topLevelWidgets())
                if (t->objectName() == QLatin1String("ReportPreview") && t->isVisible()) preview = t;
            QStringList said;
            for (const auto& box : d.env.boxes()) said << box.text;
            QVERIFY2(preview, qPrintable(QStringLiteral("no print preview; boxes: ") + said.join(QStringLiteral(" | "))));
            QVERIFY2(waitActive(d.x, preview), qPrintable(describe(d.x, {&d.main, w, preview})));
            const QRect frame = settledFrame(d.x, preview);
            QVERIFY2(frame.isValid(), "the print preview was never framed");
            if (time == 2) shootDesktop(QStringLiteral("print-preview"));
            QVERIFY2(screen.contains(frame), qPrintable(QStringLiteral("time %1: frame %2,%3 %4x%5 on a %6x%7 screen")
                                                            .arg(time)
                                                            .arg(frame.x())
                                                            .arg(frame.y())
                                                            .arg(frame.width())
                                                            .arg(frame.height())
                                                            .arg(screen.width())
                                                            .arg(screen.height())));
            preview->close();
            QVERIFY(QTest::qWaitFor([&] { return !d.x.stacking().contains(id(preview)); }, 10000));
        }
        modGlobals::Registry().AlwaysPrintPreview(false);
    }

    // A box opens centred over the window that asked for it, wherever the user moved that window,
    // with its whole frame on the screen: pushed in from the edge where centring would cross it.
    void boxOpensOverTheWindowThatAsked_data() {
        QTest::addColumn<QRect>("asking");
        QTest::newRow("top left") << QRect(40, 60, 480, 320);
        QTest::newRow("bottom right") << QRect(470, 330, 500, 360);
        QTest::newRow("at the bottom-right corner") << QRect(770, 610, 240, 120);
    }
    void boxOpensOverTheWindowThatAsked() {
        QFETCH(QRect, asking);
        Desktop d;
        if (QTest::currentTestFailed()) return;
        const QRect screen = d.x.screen();
        // A window of the program, moved there by the user (on a small screen, within it).
        QWidget window;
        window.setWindowTitle(QStringLiteral("Asking"));
        window.setGeometry(asking.intersected(screen.adjusted(0, 30, 0, 0)));
        window.show();
        QVERIFY2(waitActive(d.x, &window), qPrintable(describe(d.x, {&d.main, &window})));
        const QRect askingFrame = settledFrame(d.x, &window);
        MessageBoxService::clearResponder();
        const auto answered = qScopeGuard([] { MessageBoxService::scriptAnswers({}); });
        // Several times: a manager may report the frame for an instant at the screen's corner as
        // it frames the box, now and then (openbox); a box moved on that report stays there.
        for (int time = 1; time <= 5; ++time) {
            QRect frame;
            QPointer<QTimer> watch = whileOpen("QMessageBox", [&](QWidget* box) {
                frame = settledFrame(d.x, box);
                if (time == 1)
                    shootDesktop(QStringLiteral("box-over-") +
                                 QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('-')));
            });
            MsgBox(QStringLiteral("The Help file could not be found."), vbInformation, QStringLiteral("Help Notice"));
            delete watch;
            QVERIFY2(frame.isValid(), "no box was seen");
            // Centred on the window's frame, then moved in whole onto the screen.
            QRect expected(QPoint(), frame.size());
            expected.moveCenter(askingFrame.center());
            expected = WindowPlace::FitFrame(expected, screen);
            const QString seen = QStringLiteral("time %11: box frame %1,%2 %3x%4, over the window's %5,%6 %7x%8, expected at %9,%10")
                                     .arg(frame.x()).arg(frame.y()).arg(frame.width()).arg(frame.height())
                                     .arg(askingFrame.x()).arg(askingFrame.y()).arg(askingFrame.width()).arg(askingFrame.height())
                                     .arg(expected.x()).arg(expected.y()).arg(time);
            QVERIFY2(screen.contains(frame), qPrintable(seen));
            QVERIFY2(std::abs(frame.x() - expected.x()) <= 6 && std::abs(frame.y() - expected.y()) <= 6, qPrintable(seen));
        }
    }

    // Alt+F4 held over a box for 2 s: the window manager asks the active window to close at each
    // repeat of the key. The box closes; the window it was asked from, with its typed name, the
    // main window and the program stay.
    void heldAltF4ClosesTheBoxOnly() {
        Desktop d;
        if (QTest::currentTestFailed()) return;
        QPointer<frmNewRecipies> form = frmNewRecipies::Open();
        QVERIFY(form);
        const auto closeForm = qScopeGuard([&] {
            if (form) form->close();
        });
        QVERIFY2(waitActive(d.x, form), qPrintable(describe(d.x, {&d.main, form})));
        form->txtName->setText(QStringLiteral("Held Key Stew"));
        MessageBoxService::clearResponder();
        const auto answered = qScopeGuard([] { MessageBoxService::scriptAnswers({}); });
        constexpr quint32 AltL = 0xffe9, F4 = 0xffc1;
        bool held = false;
        QPointer<QTimer> watch = whileOpen("QMessageBox", [&](QWidget* box) {
            if (!waitActive(d.x, box)) return;
            held = true;
            d.x.keyDown(AltL);
            d.x.keyDown(F4);
            // The keyboard's delay, then its repeats, as a hand holds the keys.
            QTest::qWait(660);
            QElapsedTimer holding;
            holding.start();
            while (holding.elapsed() < 1340) {
                d.x.keyDown(F4);
                QTest::qWait(40);
            }
            d.x.keyUp(F4);
            d.x.keyUp(AltL);
            QTest::qWait(500);
        });
        MsgBox(QStringLiteral("Feature Coming Soon"), vbInformation, QStringLiteral("Coming Soon"));
        delete watch;
        QVERIFY2(held, "the box never became active");
        QVERIFY2(form && form->isVisible(), "New Recipie closed");
        QCOMPARE(form->txtName->text(), QStringLiteral("Held Key Stew"));
        QVERIFY2(d.main.isVisible(), "the main window closed");
    }

    // The main toolbar's New Recipe button double-clicked with the opening effect on, as a quick
    // and as a usual hand does: the second click comes while the window opens, and must neither
    // open a second window nor act on the one being opened. The program lives (a crash ends this
    // process and fails the test) and one New Recipie window is up.
    void newRecipeDoubleClickOpensOneWindow_data() {
        QTest::addColumn<int>("gapMs");
        QTest::newRow("30 ms") << 30;
        QTest::newRow("120 ms") << 120;
    }
    void newRecipeDoubleClickOpensOneWindow() {
        QFETCH(int, gapMs);
        Desktop d;
        if (QTest::currentTestFailed()) return;
        modGlobals::Registry().AllowExplode(true);
        QWidget* button = d.main.tbMain->widgetForAction(d.main.ToolbarButton(QStringLiteral("NewRecipe")));
        QVERIFY(button && button->isVisible());
        const QPoint at = button->mapToGlobal(button->rect().center());
        // The pointer rests on the button, then the two clicks come as the hand makes them,
        // whatever the program is doing meanwhile.
        d.x.click(at, 150);
        QThread::msleep(gapMs);
        d.x.click(at);
        const auto recipeWindows = [] {
            int n = 0;
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->isVisible() && w->inherits("frmNewRecipies")) ++n;
            return n;
        };
        QVERIFY2(QTest::qWaitFor([&] { return recipeWindows() > 0; }, 15000), "no New Recipie window opened");
        // A second window, or a crash, would come by now.
        QTest::qWait(1500);
        QVERIFY(d.main.isVisible());
        QCOMPARE(recipeWindows(), 1);
        if (gapMs == 30) shootDesktop(QStringLiteral("new-recipe-double-click"));
    }
};

int underWindowManagerRole(const QStringList& args) {
    UnderWindowManager tests;
    return QTest::qExec(&tests, QStringList{QCoreApplication::applicationFilePath()} + args);
}
PANTROVA_TEST_CHILD(underWindowManager, underWindowManagerRole)

}  // namespace

// ---------------------------------------------------------------- in the test, offscreen

// For each window manager: starts an X server and the manager of its own, runs the windows
// there in a child process, and ends all three. A display or window manager that cannot be
// started fails the test.
class TestWindowStacking : public QObject {
    Q_OBJECT

    static void stop(QProcess& p) {
        if (p.state() == QProcess::NotRunning) return;
        p.terminate();
        if (!p.waitForFinished(5000)) {
            p.kill();
            p.waitForFinished(5000);
        }
    }

    // Starts an X server of that screen size with the window manager and runs the checks under
    // it in a child process (only those named, when any are); ends all three.
    static void runUnder(const QString& program, const QStringList& arguments, const QString& name, const QByteArray& screen,
                         const QStringList& only) {
        QTemporaryDir home;
        QVERIFY(home.isValid());
        QProcess server;
        QProcess bus;
        QProcess manager;
        const auto stopAll = qScopeGuard([&] {
            stop(manager);
            // The settings service the bus started ends with it.
            stop(bus);
            stop(server);
        });

        // -displayfd: the server takes a free display number and writes it to its output.
        server.setProgram(QStringLiteral("Xvfb"));
        server.setArguments({QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"), QStringLiteral("0"),
                             QString::fromLatin1(screen), QStringLiteral("-nolisten"), QStringLiteral("tcp")});
        server.setProcessChannelMode(QProcess::SeparateChannels);
        server.start();
        QVERIFY2(server.waitForStarted(10000), "Xvfb cannot be started (scripts/deps.sh installs xvfb)");
        QVERIFY(QTest::qWaitFor([&] { return server.canReadLine() || server.state() == QProcess::NotRunning; }, 20000));
        const QByteArray number = server.readLine().trimmed();
        QVERIFY2(!number.isEmpty(), qPrintable(QStringLiteral("Xvfb gave no display: ") +
                                               QString::fromLocal8Bit(server.readAllStandardError())));
        const QByteArray display = ':' + number;

        // The manager with its own defaults, not a configuration of this machine's user.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), QString::fromLatin1(display));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.path() + QStringLiteral("/config"));
        env.insert(QStringLiteral("XDG_CACHE_HOME"), home.path() + QStringLiteral("/cache"));
        env.insert(QStringLiteral("XDG_DATA_HOME"), home.path() + QStringLiteral("/data"));
        env.insert(QStringLiteral("GSETTINGS_BACKEND"), QStringLiteral("memory"));
        env.insert(QStringLiteral("NO_AT_BRIDGE"), QStringLiteral("1"));
        // xfwm4 reads its settings from a service on the session bus and does not start without
        // one: a bus of its own, for the manager only.
        QProcessEnvironment managerEnv = env;
        if (program == QLatin1String("xfwm4")) {
            bus.setProgram(QStringLiteral("dbus-daemon"));
            bus.setArguments({QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--print-address=1")});
            bus.setProcessEnvironment(env);
            bus.start();
            QVERIFY2(bus.waitForStarted(10000), "dbus-daemon cannot be started (scripts/deps.sh installs dbus)");
            QVERIFY(QTest::qWaitFor([&] { return bus.canReadLine() || bus.state() == QProcess::NotRunning; }, 20000));
            const QByteArray address = bus.readLine().trimmed();
            QVERIFY2(!address.isEmpty(), qPrintable(QStringLiteral("dbus-daemon gave no address: ") +
                                                    QString::fromLocal8Bit(bus.readAllStandardError())));
            managerEnv.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QString::fromLatin1(address));
        }
        manager.setProcessEnvironment(managerEnv);
        manager.setProgram(program);
        manager.setArguments(arguments);
        manager.setProcessChannelMode(QProcess::ForwardedOutputChannel);
        manager.setStandardErrorFile(home.path() + QStringLiteral("/manager.log"));
        manager.start();
        QVERIFY2(manager.waitForStarted(10000),
                 qPrintable(program + QStringLiteral(" cannot be started (scripts/deps.sh installs it)")));
        X11Probe x(display);
        QVERIFY2(x.connected(), "the new X server takes no connection");
        // The name may go on with a version ("IceWM 3.3.1 (Linux/x86_64)").
        QVERIFY2(QTest::qWaitFor([&] { return x.windowManagerName().startsWith(name) && x.managerHoldsTheRoot(); }, 20000),
                 qPrintable(program + QStringLiteral(" did not take the display")));
        // A manager names itself and holds the root a moment before it handles the windows mapped:
        // one mapped in between stays unmapped for good (openbox) or is framed and never given the
        // focus (xfwm4, one time in a few). A window of the probe's own, made anew until the
        // manager frames one, shows that it handles the windows mapped from now on; it is taken
        // away again before the program's windows come.
        bool framed = false;
        int tries = 0;
        for (int waitMs = 500; !framed && waitMs <= 16000; waitMs *= 2) {
            ++tries;
            const quint32 own = x.mapOwnWindow();
            QVERIFY2(own, "the new X server makes no window");
            framed = QTest::qWaitFor([&] { return x.managed(own); }, waitMs);
            x.destroyWindow(own);
            QVERIFY2(QTest::qWaitFor([&] { return !x.managed(own); }, 20000),
                     qPrintable(program + QStringLiteral(" keeps a window gone")));
        }
        QVERIFY2(framed, qPrintable(program + QStringLiteral(" frames no new window")));
        if (tries > 1) std::printf("%s framed a window of the probe's at its try %d\n", qPrintable(program), tries);

        QProcess child;
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        env.insert(QStringLiteral("PANTROVA_TEST_WM"), QString::fromLatin1(QTest::currentDataTag()));
        env.insert(QStringLiteral("PANTROVA_TEST_SCREEN"), QString::fromLatin1(screen.left(screen.lastIndexOf('x'))));
        env.remove(QStringLiteral("WAYLAND_DISPLAY"));
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::MergedChannels);
        // PANTROVA_WM_TESTS: the checks to run under each manager, as Qt Test takes them
        // ("function" or "function:row", and options such as "-repeat;20"), separated by
        // semicolons (a row's name has blanks), to run some alone or again.
        QStringList childArguments{QStringLiteral("-child"), QStringLiteral("underWindowManager")};
        const QString chosen = qEnvironmentVariable("PANTROVA_WM_TESTS");
        childArguments << (chosen.isEmpty() ? only : chosen.split(QLatin1Char(';'), Qt::SkipEmptyParts));
        child.start(QCoreApplication::applicationFilePath(), childArguments);
        QVERIFY(child.waitForStarted(10000));
        // Each check of the child waits for the window manager by what it sees, within its own
        // bounds: the child is waited for to its end, however busy the machine.
        child.waitForFinished(-1);
        const QByteArray output = child.readAll();
        std::fputs(output.constData(), stdout);
        std::fflush(stdout);
        QCOMPARE(child.exitStatus(), QProcess::NormalExit);
        QVERIFY2(child.exitCode() == 0, "a check under the window manager failed: see its lines above");
    }

private slots:
    void windowsUnderTheWindowManager_data() {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("name");
        QTest::newRow("openbox") << "openbox" << QStringList{QStringLiteral("--sm-disable")} << "Openbox";
        QTest::newRow("metacity") << "metacity"
                                  << QStringList{QStringLiteral("--sm-disable"), QStringLiteral("--compositor=none")}
                                  << "Metacity";
        QTest::newRow("xfwm4") << "xfwm4"
                               << QStringList{QStringLiteral("--compositor=off"), QStringLiteral("--sm-client-disable")}
                               << "Xfwm4";
        // A task bar of its own along the bottom of the screen.
        QTest::newRow("icewm") << "icewm" << QStringList{} << "IceWM";
    }
    void windowsUnderTheWindowManager() {
        QFETCH(QString, program);
        QFETCH(QStringList, arguments);
        QFETCH(QString, name);
        runUnder(program, arguments, name, "1024x768x24", {});
    }

    // On a screen of 800 x 600 the windows of the menus, wider than that some of them, are
    // whole on the screen too, and so is the main window with long status messages, and
    // restored; clipwarden's warning is centred there too.
    void menuWindowsOnASmallScreen_data() { windowsUnderTheWindowManager_data(); }
    void menuWindowsOnASmallScreen() {
        QFETCH(QString, program);
        QFETCH(QStringList, arguments);
        QFETCH(QString, name);
        runUnder(program, arguments, name, "800x600x24",
                 {QStringLiteral("everyWindowOfTheMenusOnTheScreen"), QStringLiteral("statusMessagesKeepTheWindow"),
                  QStringLiteral("restoredMainWindowOnTheScreen"), QStringLiteral("clipwardenWarningIsCentred")});
    }
};
PANTROVA_TEST(TestWindowStacking)

#include "tst_windowstacking.moc"
