// The windows under a real window manager: an X server of its own (Xvfb) with openbox, the
// windows on Qt's X11 platform in a child process, and the stacking order, the active window
// and the frames read back from the window manager.
#include "x11probe.h"

#include "core/clsRegistry.h"
#include "core/modGlobals.h"
#include "lists/frmShoppingList.h"
#include "lists/frmShoppingListName.h"
#include "meals/frmComment.h"
#include "meals/frmNewMEalSpecialItem.h"
#include "meals/frmNewMeal.h"
#include "platform/keyedlist.h"
#include "shell/frmMain.h"
#include "tests/support/testenv.h"
#include "tests/support/testregistry.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <cstdio>
#include <functional>

namespace {

// ---------------------------------------------------------------- in the child, under openbox

// Where the pictures of the desktop go, for a person to look at.
QString shotFolder() { return QDir::tempPath() + QStringLiteral("/pantrova-stacking"); }

void shootDesktop(const QString& name) {
    QDir().mkpath(shotFolder());
    QGuiApplication::primaryScreen()->grabWindow(0).save(shotFolder() + QLatin1Char('/') + name + QStringLiteral(".png"));
}

quint32 id(const QWidget* w) { return w ? quint32(w->winId()) : 0; }

QString describe(X11Probe& x, const QList<const QWidget*>& known) {
    QStringList names;
    for (quint32 window : x.stacking()) {
        QString name = QString::number(window, 16);
        for (const QWidget* w : known)
            if (w && id(w) == window) name = QString::fromLatin1(w->metaObject()->className());
        names << name;
    }
    return QStringLiteral("stacking, bottom first: ") + names.join(QStringLiteral(", ")) +
           QStringLiteral("; active: ") + QString::number(x.activeWindow(), 16);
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
bool waitActive(X11Probe& x, QWidget* w) {
    return QTest::qWaitFor([&] { return x.activeWindow() == id(w) && QApplication::activeWindow() == w; }, 15000);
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

// The main window, shown and active, for one test.
struct Desktop {
    TestEnv env;
    X11Probe x;
    frmMain main;
    Desktop() {
        // The whole screen, so that it shows around the windows above it in the pictures.
        main.setGeometry(QRect(1, 21, 1022, 742));
        main.show();
        QVERIFY2(waitActive(x, &main), "the main window never became active");
    }
    ~Desktop() {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w != &main && w->isVisible()) w->close();
    }
};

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
        for (int time = 1; time <= 2; ++time) {
            w->tbMain_ButtonClick(QStringLiteral("Print"));
            QWidget* preview = nullptr;
            for (QWidget* t : QApplication::topLevelWidgets())
                if (t->objectName() == QLatin1String("ReportPreview") && t->isVisible()) preview = t;
            QStringList said;
            for (const auto& box : d.env.boxes()) said << box.text;
            QVERIFY2(preview, qPrintable(QStringLiteral("no print preview; boxes: ") + said.join(QStringLiteral(" | "))));
            QVERIFY2(waitActive(d.x, preview), qPrintable(describe(d.x, {&d.main, w, preview})));
            QRect frame;
            QVERIFY(QTest::qWaitFor([&] { return (frame = d.x.frame(id(preview))).isValid(); }, 10000));
            QTest::qWait(300);
            frame = d.x.frame(id(preview));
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
};

int underWindowManagerRole(const QStringList& args) {
    UnderWindowManager tests;
    return QTest::qExec(&tests, QStringList{QCoreApplication::applicationFilePath()} + args);
}
PANTROVA_TEST_CHILD(underWindowManager, underWindowManagerRole)

}  // namespace

// ---------------------------------------------------------------- in the test, offscreen

// Starts an X server and openbox of its own, runs the windows there in a child process, and
// ends both. A display or window manager that cannot be started fails the test.
class TestWindowStacking : public QObject {
    Q_OBJECT
    QProcess m_server;
    QProcess m_manager;
    QTemporaryDir m_home;
    QByteArray m_display;

    void stop(QProcess& p) {
        if (p.state() == QProcess::NotRunning) return;
        p.terminate();
        if (!p.waitForFinished(5000)) {
            p.kill();
            p.waitForFinished(5000);
        }
    }

private slots:
    void initTestCase() {
        QVERIFY(m_home.isValid());
        // -displayfd: the server takes a free display number and writes it to its output.
        m_server.setProgram(QStringLiteral("Xvfb"));
        m_server.setArguments({QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                               QStringLiteral("0"), QStringLiteral("1024x768x24"), QStringLiteral("-nolisten"),
                               QStringLiteral("tcp")});
        m_server.setProcessChannelMode(QProcess::SeparateChannels);
        m_server.start();
        QVERIFY2(m_server.waitForStarted(10000), "Xvfb cannot be started (scripts/deps.sh installs xvfb)");
        QVERIFY(QTest::qWaitFor([&] { return m_server.canReadLine() || m_server.state() == QProcess::NotRunning; }, 20000));
        const QByteArray number = m_server.readLine().trimmed();
        QVERIFY2(!number.isEmpty(), qPrintable(QStringLiteral("Xvfb gave no display: ") +
                                               QString::fromLocal8Bit(m_server.readAllStandardError())));
        m_display = ':' + number;

        // openbox with its own defaults, not a configuration of this machine's user.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), QString::fromLatin1(m_display));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_home.path() + QStringLiteral("/config"));
        env.insert(QStringLiteral("XDG_CACHE_HOME"), m_home.path() + QStringLiteral("/cache"));
        env.insert(QStringLiteral("XDG_DATA_HOME"), m_home.path() + QStringLiteral("/data"));
        m_manager.setProcessEnvironment(env);
        m_manager.setProgram(QStringLiteral("openbox"));
        m_manager.setArguments({QStringLiteral("--sm-disable")});
        m_manager.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_manager.start();
        QVERIFY2(m_manager.waitForStarted(10000), "openbox cannot be started (scripts/deps.sh installs openbox)");
        X11Probe x(m_display);
        QVERIFY2(x.connected(), "the new X server takes no connection");
        QVERIFY2(QTest::qWaitFor([&] { return x.windowManagerName() == QLatin1String("Openbox"); }, 20000),
                 "openbox did not take the display");
    }

    void cleanupTestCase() {
        stop(m_manager);
        stop(m_server);
    }

    void windowsUnderTheWindowManager() {
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), QString::fromLatin1(m_display));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        env.remove(QStringLiteral("WAYLAND_DISPLAY"));
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::MergedChannels);
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("-child"), QStringLiteral("underWindowManager")});
        QVERIFY(child.waitForStarted(10000));
        const bool finished = child.waitForFinished(300000);
        const QByteArray output = child.readAll();
        std::fputs(output.constData(), stdout);
        std::fflush(stdout);
        if (!finished) child.kill();
        QVERIFY2(finished, "the windows under the window manager did not finish");
        QCOMPARE(child.exitStatus(), QProcess::NormalExit);
        QVERIFY2(child.exitCode() == 0, "a check under the window manager failed: see its lines above");
    }
};
PANTROVA_TEST(TestWindowStacking)

#include "tst_windowstacking.moc"
