// dietally on a slow desktop: an X server of its own (Xvfb) whose window manager, played here,
// puts each new window on the screen only well after it was asked to, as a desktop busy with
// other work does. The program runs on Qt's X11 platform in a child process.
#include "dietally/frmMain.h"
#include "dietally/modGlobals.h"
#include "dietally/modStartup.h"
#include "platform/data/ado.h"
#include "platform/data/database.h"
#include "platform/views/keyedlist.h"
#include "tests/support/testenv.h"
#include "tests/support/testpaths.h"
#include "tests/support/testregistry.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QProcess>
#include <QScreen>
#include <QTest>
#include <QWindow>

#include <sqlite3.h>
#include <xcb/xcb.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>
#include <vector>

using namespace dietally;

namespace {

// How long the window manager takes to put a window on the screen: longer than any wait for it
// that gives up after a second.
constexpr int MapDelayMs = 1800;

// Milliseconds of the system's steady clock, the same in the test and its child.
qint64 now() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// ---------------------------------------------------------------- in the child, on the X server

// Watches the wait window: when it is shown, when its text is first painted on the screen, and
// what the X server shows of it as it goes.
struct WaitWindow : QObject {
    qint64 shownAt = -1, paintedAt = -1;
    xcb_window_t window = 0;  // while it is shown
    QRect textRect;
    QImage onScreen, screen;
    bool eventFilter(QObject* o, QEvent* e) override {
        auto* w = qobject_cast<QWidget*>(o);
        if (!w || w->window()->objectName() != QLatin1String("frmPleaseWait")) return false;
        QWidget* window = w->window();
        const bool exposed = window->windowHandle() && window->windowHandle()->isExposed();
        if (e->type() == QEvent::Show && w == window && shownAt < 0) {
            shownAt = now();
            this->window = xcb_window_t(window->winId());
        }
        if (e->type() == QEvent::Paint && w->objectName() == QLatin1String("lblWait") && exposed && paintedAt < 0)
            paintedAt = now();
        if (e->type() == QEvent::Hide && w == window && onScreen.isNull()) {
            this->window = 0;
            auto* label = window->findChild<QLabel*>(QStringLiteral("lblWait"));
            textRect = QRect(label->mapTo(window, QPoint(0, 0)), label->size());
            onScreen = window->screen()->grabWindow(window->winId()).toImage();
            screen = window->screen()->grabWindow(0).toImage();
        }
        return false;
    }
};

// Rows of the food list read while the wait window is up and not yet painted, after the window
// manager has put it on the screen, each held a millisecond: the load goes on for at least as
// long after the window arrives, however fast the machine, and stops being held once the
// window is painted.
constexpr int HeldRows = 2000;

// Paces the food list's read by the rows SQLite hands over, not by the clock: while the wait
// window is shown but not yet on the screen, the read waits for the window manager; then it is
// held as above. Counts the rows read between the window's arrival and its first paint.
struct LoadPace {
    WaitWindow* wait;
    xcb_connection_t* x;
    qint64 rows = 0, mappedRow = -1, paintedRow = -1;

    bool viewable() const {
        xcb_get_window_attributes_reply_t* a =
            xcb_get_window_attributes_reply(x, xcb_get_window_attributes(x, wait->window), nullptr);
        const bool yes = a && a->map_state == XCB_MAP_STATE_VIEWABLE;
        std::free(a);
        return yes;
    }
    static int row(unsigned, void* context, void*, void*) {
        auto* pace = static_cast<LoadPace*>(context);
        if (pace->wait->window == 0) return 0;
        ++pace->rows;
        if (pace->mappedRow < 0) {
            while (!pace->viewable()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
            pace->mappedRow = pace->rows;
        }
        if (pace->wait->paintedAt >= 0) {
            if (pace->paintedRow < 0) pace->paintedRow = pace->rows;
        } else if (pace->rows - pace->mappedRow < HeldRows) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return 0;
    }
};

// Dark letters in the text's place: the text was painted where the X server shows the window.
int darkPixels(const QImage& image, const QRect& rect) {
    const QImage text = image.copy(rect);
    int dark = 0;
    for (int y = 0; y < text.height(); ++y)
        for (int x = 0; x < text.width(); ++x) dark += qGray(text.pixel(x, y)) < 100 ? 1 : 0;
    return dark;
}

// Prints: the food rows listed, when the wait window was shown and when its text was first
// painted on the screen, when the load ended (steady clock), the dark pixels in the text's
// place as the window went, and the rows read between the window's arrival and its paint
// (-1: never painted while the list was read).
int slowDesktopRole(const QStringList&) {
    constexpr int Rows = 20000;
    TestEnv env;
    env.cn().BeginTrans();
    for (int i = 0; i < Rows; ++i)
        env.cn().Execute(ado::Write::Import, QStringLiteral("INSERT INTO Nutrition (Item, Gram_Weight_1_Description, Calories) "
                                        "VALUES (?, '1 cup', ?)"),
                         {QStringLiteral("Food %1").arg(i, 7, 10, QLatin1Char('0')), i % 500});
    env.cn().CommitTrans();
    if (!Database::CreateFromSql(env.folder() + QStringLiteral("/QPItems.mdb"), Database::QpItemsSql())) return 2;
    if (!OpenDatabases(env.folder())) return 3;
    xcb_connection_t* x = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(x)) return 5;
    WaitWindow wait;
    LoadPace pace{&wait, x};
    sqlite3_trace_v2(cnMain().handle(), SQLITE_TRACE_ROW, &LoadPace::row, &pace);
    int listed = 0;
    qint64 loaded = 0;
    {
        frmMain w;
        w.show();
        if (!QTest::qWaitForWindowExposed(&w, 20000)) return 4;
        qApp->installEventFilter(&wait);
        w.Form_Load();
        loaded = now();
        qApp->removeEventFilter(&wait);
        listed = w.lvFoodItems->ListItems().Count();
    }
    sqlite3_trace_v2(cnMain().handle(), 0, nullptr, nullptr);
    xcb_disconnect(x);
    CloseDatabases();
    QDir().mkpath(testsupport::keptFolder() + QStringLiteral("/pantrova-shots"));
    if (!wait.onScreen.isNull()) wait.onScreen.save(testsupport::keptFolder() + QStringLiteral("/pantrova-shots/dietally-please-wait-slow.png"));
    if (!wait.screen.isNull()) wait.screen.save(testsupport::keptFolder() + QStringLiteral("/pantrova-shots/dietally-please-wait-slow-screen.png"));
    std::printf("rows %d shown %lld painted %lld loaded %lld dark %d late %lld\n", listed, wait.shownAt, wait.paintedAt,
                loaded, wait.onScreen.isNull() ? -1 : darkPixels(wait.onScreen, wait.textRect),
                pace.paintedRow < 0 ? -1 : pace.paintedRow - pace.mappedRow);
    std::fflush(stdout);
    return 0;
}
PANTROVA_TEST_CHILD(slowDesktop, slowDesktopRole)

// ---------------------------------------------------------------- in the test

// A window manager that puts each window on the screen MapDelayMs after it was asked to, and
// lets windows move and size themselves as they ask. Runs on a thread of its own until stopped.
class SlowWindowManager {
public:
    explicit SlowWindowManager(const QByteArray& display) {
        m_connection = xcb_connect(display.constData(), nullptr);
        if (xcb_connection_has_error(m_connection)) return;
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;
        const uint32_t events = XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_generic_error_t* error = xcb_request_check(
            m_connection, xcb_change_window_attributes_checked(m_connection, root, XCB_CW_EVENT_MASK, &events));
        m_managing = error == nullptr;
        std::free(error);
        if (m_managing) m_thread = std::thread([this] { run(); });
    }
    ~SlowWindowManager() {
        m_stop = true;
        if (m_thread.joinable()) m_thread.join();
        if (m_connection) xcb_disconnect(m_connection);
    }
    bool managing() const { return m_managing; }
    // When it put each window on the screen (steady clock).
    QList<qint64> mapped() const {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_mapped;
    }

private:
    void run() {
        using Clock = std::chrono::steady_clock;
        std::vector<std::pair<Clock::time_point, xcb_window_t>> due;
        while (!m_stop) {
            while (xcb_generic_event_t* event = xcb_poll_for_event(m_connection)) {
                switch (event->response_type & 0x7f) {
                case XCB_MAP_REQUEST: {
                    const auto* request = reinterpret_cast<xcb_map_request_event_t*>(event);
                    due.emplace_back(Clock::now() + std::chrono::milliseconds(MapDelayMs), request->window);
                    break;
                }
                case XCB_CONFIGURE_REQUEST: {
                    const auto* request = reinterpret_cast<xcb_configure_request_event_t*>(event);
                    uint32_t values[7];
                    int n = 0;
                    const uint16_t mask = request->value_mask & ~(XCB_CONFIG_WINDOW_SIBLING | XCB_CONFIG_WINDOW_STACK_MODE);
                    if (mask & XCB_CONFIG_WINDOW_X) values[n++] = uint32_t(request->x);
                    if (mask & XCB_CONFIG_WINDOW_Y) values[n++] = uint32_t(request->y);
                    if (mask & XCB_CONFIG_WINDOW_WIDTH) values[n++] = request->width;
                    if (mask & XCB_CONFIG_WINDOW_HEIGHT) values[n++] = request->height;
                    if (mask & XCB_CONFIG_WINDOW_BORDER_WIDTH) values[n++] = request->border_width;
                    xcb_configure_window(m_connection, request->window, mask, values);
                    break;
                }
                default: break;
                }
                std::free(event);
            }
            const auto time = Clock::now();
            for (auto it = due.begin(); it != due.end();) {
                if (it->first > time) {
                    ++it;
                    continue;
                }
                xcb_map_window(m_connection, it->second);
                std::lock_guard<std::mutex> lock(m_mutex);
                m_mapped << now();
                it = due.erase(it);
            }
            xcb_flush(m_connection);
            if (xcb_connection_has_error(m_connection)) return;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }

    xcb_connection_t* m_connection = nullptr;
    bool m_managing = false;
    std::atomic<bool> m_stop{false};
    mutable std::mutex m_mutex;
    QList<qint64> m_mapped;
    std::thread m_thread;
};

}  // namespace

class TestDietallySlowDesktop : public QObject {
    Q_OBJECT
    QProcess m_server;
    QByteArray m_display;

private slots:
    void initTestCase() {
        // -displayfd: the server takes a free display number and writes it to its output.
        m_server.setProgram(QStringLiteral("Xvfb"));
        m_server.setArguments({QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                               QStringLiteral("0"), QStringLiteral("1024x768x24"), QStringLiteral("-nolisten"),
                               QStringLiteral("tcp")});
        m_server.start();
        QVERIFY2(m_server.waitForStarted(10000), "Xvfb cannot be started (scripts/deps.sh installs xvfb)");
        QVERIFY(QTest::qWaitFor([&] { return m_server.canReadLine() || m_server.state() == QProcess::NotRunning; }, 20000));
        const QByteArray number = m_server.readLine().trimmed();
        QVERIFY2(!number.isEmpty(), qPrintable(QStringLiteral("Xvfb gave no display: ") +
                                               QString::fromLocal8Bit(m_server.readAllStandardError())));
        m_display = ':' + number;
    }

    void cleanupTestCase() {
        if (m_server.state() == QProcess::NotRunning) return;
        m_server.terminate();
        if (!m_server.waitForFinished(5000)) {
            m_server.kill();
            m_server.waitForFinished(5000);
        }
    }

    // The "Please Wait ..." window is put on the screen long after it was shown, while the food
    // list loads with no events running: it is painted there then, not left an empty frame for
    // the rest of the load.
    void pleaseWaitIsPaintedWhenItComesLate() {
        SlowWindowManager manager(m_display);
        QVERIFY2(manager.managing(), "the test cannot manage the windows of its X server");
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), QString::fromLatin1(m_display));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        env.remove(QStringLiteral("WAYLAND_DISPLAY"));
        child.setProcessEnvironment(env);
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("-child"), QStringLiteral("slowDesktop")});
        QVERIFY(child.waitForStarted(10000));
        // The child's work is bounded by its rows and by the window manager: it is waited for
        // to its end, however busy the machine.
        child.waitForFinished(-1);
        const QString output = QString::fromLocal8Bit(child.readAllStandardOutput());
        const QString errors = QString::fromLocal8Bit(child.readAllStandardError());
        QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0, qPrintable(output + errors));
        // rows N shown T painted T loaded T dark N late N
        const QStringList f = output.trimmed().split(QLatin1Char(' '));
        QCOMPARE(f.size(), 12);
        const qint64 shown = f[3].toLongLong(), painted = f[5].toLongLong(), loaded = f[7].toLongLong();
        const int dark = f[9].toInt();
        const qint64 late = f[11].toLongLong();
        QCOMPARE(f[1].toInt(), 20000);
        QVERIFY2(shown > 0, qPrintable(output));
        // The case at hand: the window manager put the wait window on the screen after more than
        // a second, while the list was still loading.
        qint64 mapped = -1;
        for (qint64 at : manager.mapped())
            if (at > shown && at < loaded) mapped = at;
        const QString times = QStringLiteral("on the screen %1 ms after it was shown, painted at %2 ms, loaded at %3 ms, "
                                             "%4 rows read between its arrival and its paint")
                                  .arg(mapped - shown)
                                  .arg(painted < 0 ? -1 : painted - shown)
                                  .arg(loaded - shown)
                                  .arg(late);
        qInfo("%s", qPrintable(times));
        QVERIFY2(mapped > 0 && mapped - shown >= 1000, qPrintable(times));
        // Painted as it came: while the rows held after its arrival were read, not at the end.
        QVERIFY2(painted >= mapped && late >= 0 && late < HeldRows,
                 qPrintable(QStringLiteral("the text was not painted as the window came on the screen: ") + times));
        QVERIFY2(dark >= 50, qPrintable(QStringLiteral("the X server shows no text in the window: ") + times));
    }
};
PANTROVA_TEST(TestDietallySlowDesktop)

#include "tst_slowdesktop.moc"
