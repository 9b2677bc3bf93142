#include "windowowner.h"

#include "windowplace.h"

#include <QAbstractNativeEventFilter>
#include <QElapsedTimer>
#include <QApplication>
#include <QGuiApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <utility>

#ifdef PANTROVA_HAVE_XCB
#include <xcb/xcb.h>
#endif

namespace {

// When the user last pressed a key or a mouse button in this program; started at each press.
QElapsedTimer& lastPress() {
    static QElapsedTimer timer;
    return timer;
}

bool onX11() { return QGuiApplication::platformName() == QLatin1String("xcb"); }

// The windows a window can belong to and own: those the window manager stacks.
using WindowPlace::ManagedNormal;

QWidget* widgetOf(const QWindow* window) {
    if (!window) return nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->windowHandle() == window) return w;
    return nullptr;
}

QWidget* parentWindow(const QWidget* w) { return w->parentWidget() ? w->parentWidget()->window() : nullptr; }

// True when owner is window itself or already belongs to it, however far down: tying window to
// it would make a loop.
bool belongsTo(const QWidget* owner, const QWidget* window) {
    for (int depth = 0; owner && depth < 64; ++depth) {
        if (owner == window) return true;
        owner = WindowOwner::Owner(owner);
    }
    return false;
}

// Qt writes WM_TRANSIENT_FOR for dialogs as it maps them, and clears it on every other window;
// for those, and for a window already on the screen, the property is written here.
void writeTransientFor(QWidget* window, QWidget* owner) {
#ifdef PANTROVA_HAVE_XCB
    if (!onX11()) return;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->connection()) return;
    xcb_connection_t* c = x11->connection();
    const xcb_window_t id = xcb_window_t(window->winId());
    if (owner) {
        const xcb_window_t to = xcb_window_t(owner->winId());
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, id, XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW, 32, 1, &to);
    } else {
        xcb_delete_property(c, id, XCB_ATOM_WM_TRANSIENT_FOR);
    }
    xcb_flush(c);
#else
    Q_UNUSED(window);
    Q_UNUSED(owner);
#endif
}

#ifdef PANTROVA_HAVE_XCB
xcb_atom_t atomNamed(xcb_connection_t* c, const char* name) {
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(qstrlen(name)), name), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    free(reply);
    return atom;
}

// A window list the window manager keeps on the root window.
QList<xcb_window_t> rootWindows(const char* property) {
    QList<xcb_window_t> out;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->connection()) return out;
    xcb_connection_t* c = x11->connection();
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        c, xcb_get_property(c, 0, root, atomNamed(c, property), XCB_ATOM_WINDOW, 0, 4096), nullptr);
    if (reply && reply->format == 32 && reply->type == XCB_ATOM_WINDOW) {
        const auto* ids = static_cast<const xcb_window_t*>(xcb_get_property_value(reply));
        const int count = xcb_get_property_value_length(reply) / 4;
        for (int i = 0; i < count; ++i) out << ids[i];
    }
    free(reply);
    return out;
}
#endif

// After one of this program's windows closed, or windows shown before their owner came up
// were put back in front of it: a window manager that hands the keyboard to the owner (xfwm4
// gives it to the window the closed one was tied to) leaves it under a window of this program
// that stands in front of it. The frontmost of this program's windows takes it, as long as
// the keyboard is with this program and the user has not pressed a key or button since.
void frontmostTakesTheKeyboard() {
#ifdef PANTROVA_HAVE_XCB
    if (!onX11()) return;
    const QList<xcb_window_t> active = rootWindows("_NET_ACTIVE_WINDOW");
    if (active.isEmpty() || !active.first()) return;
    QWidget* activeWidget = nullptr;
    QWidget* front = nullptr;
    for (xcb_window_t id : rootWindows("_NET_CLIENT_LIST_STACKING"))
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->internalWinId() == WId(id) && w->isVisible()) {
                if (id == active.first()) activeWidget = w;
                if (ManagedNormal(w) && !w->isMinimized() && !(w->windowFlags() & Qt::WindowDoesNotAcceptFocus))
                    front = w;
            }
    if (!activeWidget || !front || front == activeWidget) return;
    QWidget* modal = QApplication::activeModalWidget();
    if (modal && modal != front) return;  // the modal window's own hand-back deals with it
    front->raise();
    front->activateWindow();
#endif
}

void tie(QWidget* window, QWidget* owner) {
    if (QWindow* own = window->windowHandle())
        own->setTransientParent(owner && owner->windowHandle() != own ? owner->windowHandle() : nullptr);
}

// True when a window the user activates is one that modal keeps from taking input.
bool blockedBy(const QWidget* window, const QWidget* modal) {
    if (belongsTo(window, modal)) return false;
    for (const QWidget* w = window; w; w = parentWindow(w))
        if (w == modal) return false;
    if (modal->windowModality() != Qt::WindowModal) return true;
    // Modal for its own window only: it blocks the windows it belongs to.
    for (const QWidget* w = WindowOwner::Owner(modal); w; w = WindowOwner::Owner(w))
        if (w == window) return true;
    for (const QWidget* w = parentWindow(modal); w; w = parentWindow(w))
        if (w == window) return true;
    return false;
}

// When window is one that the application's modal dialog blocks, the dialog takes the front and
// the keyboard back once the event at hand is done. onlyIfInactive: only when Qt took the
// blocked window for the active one. restore: the user clicked the blocked window: a dialog
// minimized with the window it belongs to comes back first, else it could
// not take the keyboard.
void handBack(QWidget* window, bool onlyIfInactive, bool restore = false) {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || modal == window || !modal->isVisible() || !blockedBy(window, modal)) return;
    QPointer<QWidget> keep(modal);
    QTimer::singleShot(0, modal, [keep, onlyIfInactive, restore] {
        if (!keep || !keep->isVisible() || QApplication::activeModalWidget() != keep) return;
        if (onlyIfInactive && QApplication::activeWindow() == keep) return;
        if (restore)
            for (QWidget* w = keep; w; w = WindowOwner::Owner(w))
                if (w->isMinimized()) w->setWindowState(w->windowState() & ~Qt::WindowMinimized);
        keep->raise();
        keep->activateWindow();
    });
}

class Owners : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
        case QEvent::Show:
            if (auto* w = qobject_cast<QWidget*>(watched); w && w->isWindow() && !event->spontaneous()) shown(w);
            break;
        case QEvent::ShowToParent:
            // Qt has asked for the window to be mapped: a window that is not a dialog gets its
            // tie now, after Qt cleared it.
            if (auto* w = qobject_cast<QWidget*>(watched); w && ManagedNormal(w) && w->windowType() == Qt::Window)
                if (QWidget* owner = WindowOwner::Owner(w)) writeTransientFor(w, owner);
            break;
        case QEvent::Hide:
            if (auto* w = qobject_cast<QWidget*>(watched); w && w->isWindow() && !event->spontaneous()) hidden(w);
            break;
        case QEvent::Expose:
            if (auto* window = qobject_cast<QWindow*>(watched); window && window->isExposed() && !m_waiting.isEmpty())
                arrived(widgetOf(window));
            break;
        case QEvent::WindowActivate:
            if (auto* w = qobject_cast<QWidget*>(watched); w && w->isWindow() && onX11()) activated(w);
            break;
        default: break;
        }
        return false;
    }

private:
    struct Waiting {
        QPointer<QWidget> window;
        QPointer<QWidget> owner;
    };
    QList<Waiting> m_waiting;
    // Windows shown before their owner, put back in front of it when it came up. A slow window
    // manager may activate the owner (and restack the windows tied to it) well after that: till
    // the user acts, such an activation puts them in front again.
    struct Arrived {
        QPointer<QWidget> owner;
        QList<QPointer<QWidget>> windows;  // in the order they were shown
        QElapsedTimer since;
        qint64 pressedBefore = -1;
    };
    Arrived m_arrived;
    static constexpr qint64 SlowManagerMs = 5000;

    void shown(QWidget* w) {
        if (!ManagedNormal(w) || !w->parentWidget()) return;
        QWidget* parent = parentWindow(w);
        // Its window has never been up (a program's start): whatever else is up, the window
        // belongs to that one, and is tied to it once it is on the screen.
        if (parent && parent != w && ManagedNormal(parent) && !parent->isVisible() &&
            !parent->testAttribute(Qt::WA_WState_ExplicitShowHide)) {
            m_waiting.append(Waiting{w, parent});
            return;
        }
        QWidget* owner = WindowPlace::Opener(w);
        if (owner && (!ManagedNormal(owner) || belongsTo(owner, w))) owner = nullptr;
        if (!owner && parent && parent->isVisible() && ManagedNormal(parent) && !belongsTo(parent, w)) owner = parent;
        if (owner) tie(w, owner);
    }

    void arrived(QWidget* owner) {
        if (!owner) return;
        QList<QWidget*> now;
        for (qsizetype i = m_waiting.size() - 1; i >= 0; --i) {
            const Waiting& entry = m_waiting.at(i);
            if (!entry.window || !entry.owner) {
                m_waiting.removeAt(i);
            } else if (entry.owner == owner) {
                now.prepend(entry.window);
                m_waiting.removeAt(i);
            }
        }
        for (QWidget* w : now) {
            if (!w->isVisible()) continue;
            tie(w, owner);
            writeTransientFor(w, owner);
        }
        if (now.isEmpty()) return;
        m_arrived.owner = owner;
        m_arrived.windows.clear();
        for (QWidget* w : now) m_arrived.windows << w;
        m_arrived.since.start();
        m_arrived.pressedBefore = lastPress().isValid() ? lastPress().msecsSinceReference() : -1;
        backInFront();
    }

    // The owner came up over them: back in front, in the order they were shown.
    void backInFront() {
        for (const QPointer<QWidget>& w : std::as_const(m_arrived.windows))
            if (w && w->isVisible()) w->raise();
        settleKeyboard();
    }

    // The owner of windows put back in front is activated: by the window manager, late, when
    // the user has done nothing since; they go in front again. A window of them closed, a key or
    // button pressed, or a few seconds gone, and the activation is the user's.
    void ownerActivated(QWidget* w) {
        if (!m_arrived.owner || w != m_arrived.owner) return;
        const qint64 pressed = lastPress().isValid() ? lastPress().msecsSinceReference() : -1;
        bool allUp = !m_arrived.windows.isEmpty();
        for (const QPointer<QWidget>& window : std::as_const(m_arrived.windows))
            if (!window || !window->isVisible()) allUp = false;
        if (!allUp || pressed != m_arrived.pressedBefore || m_arrived.since.elapsed() > SlowManagerMs) {
            m_arrived = Arrived{};
            return;
        }
        backInFront();
    }

    // The window manager answers a close or a restack in its own time: a few looks at what it
    // did, none once the user has pressed a key or button meanwhile.
    void settleKeyboard() {
        const qint64 pressedBefore = lastPress().isValid() ? lastPress().msecsSinceReference() : -1;
        for (int delay : {60, 250, 600}) {
            QTimer::singleShot(delay, this, [pressedBefore] {
                const qint64 pressed = lastPress().isValid() ? lastPress().msecsSinceReference() : -1;
                if (pressed != pressedBefore) return;
                frontmostTakesTheKeyboard();
            });
        }
    }

    void hidden(QWidget* gone) {
        if (onX11() && ManagedNormal(gone) && (gone->isActiveWindow() || QApplication::activeWindow() == nullptr))
            settleKeyboard();
        for (qsizetype i = m_waiting.size() - 1; i >= 0; --i)
            if (m_waiting.at(i).window == gone || !m_waiting.at(i).window) m_waiting.removeAt(i);
        if (!gone->windowHandle()) return;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w == gone || !w->isVisible() || !ManagedNormal(w) || WindowOwner::Owner(w) != gone) continue;
            // Its owner's owner takes it over, else its parent's window.
            QWidget* next = WindowOwner::Owner(gone);
            if (next && (!next->isVisible() || belongsTo(next, w))) next = nullptr;
            QWidget* parent = parentWindow(w);
            if (!next && parent && parent != gone && parent->isVisible() && !belongsTo(parent, w)) next = parent;
            tie(w, next);
            writeTransientFor(w, next);
        }
    }

    void activated(QWidget* w) {
        handBack(w, true);
        ownerActivated(w);
    }
};

#ifdef PANTROVA_HAVE_XCB
// A click on a window that a modal dialog blocks. Qt hands the focus the manager gives that
// window on to the dialog, but with the time of the last event it had seen, which is older than
// the click: a manager that refuses activations older than the user's last action then leaves
// the keyboard with the blocked window. Asked again once the click has been read, the request
// carries the click's time. Qt hands nothing to a dialog that is not on the screen (minimized
// with the window it belongs to): the click brings it back. The minimizing itself, which moves
// the focus to the blocked window too, is left alone.
class BlockedClicks : public QAbstractNativeEventFilter {
public:
    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        if (type != "xcb_generic_event_t") return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        const uint8_t kind = event->response_type & 0x7f;
        xcb_window_t target = XCB_NONE;
        switch (kind) {
        case XCB_KEY_PRESS: lastPress().start(); break;
        case XCB_BUTTON_PRESS:
            lastPress().start();
            target = reinterpret_cast<const xcb_button_press_event_t*>(event)->event;
            break;
        case XCB_GE_GENERIC: {
            // Qt takes the pointer's and the keyboard's events through the input extension.
            const auto* device = reinterpret_cast<const DeviceEvent*>(event);
            if (device->extension != inputOpcode()) break;
            if (device->event_type == kInputKeyPress) lastPress().start();
            if (device->event_type != kInputButtonPress) break;
            lastPress().start();
            target = device->event;
            break;
        }
        default: break;
        }
        if (target == XCB_NONE) return false;
        // The window itself, or a widget of it with a native window of its own.
        if (QWidget* w = QWidget::find(WId(target))) handBack(w->window(), false, true);
        return false;
    }

private:
    // The start of the input extension's key and button events (its protocol's layout).
    struct DeviceEvent {
        uint8_t response_type;
        uint8_t extension;
        uint16_t sequence;
        uint32_t length;
        uint16_t event_type;
        uint16_t deviceid;
        uint32_t time;
        uint32_t detail;
        uint32_t root;
        uint32_t event;
    };
    static constexpr uint16_t kInputKeyPress = 2;
    static constexpr uint16_t kInputButtonPress = 4;

    static int inputOpcode() {
        static const int opcode = [] {
            auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
            if (!x11 || !x11->connection()) return -1;
            xcb_connection_t* c = x11->connection();
            const char name[] = "XInputExtension";
            xcb_query_extension_reply_t* reply =
                xcb_query_extension_reply(c, xcb_query_extension(c, uint16_t(sizeof name - 1), name), nullptr);
            const int found = reply && reply->present ? int(reply->major_opcode) : -1;
            free(reply);
            return found;
        }();
        return opcode;
    }
};
#endif

void startOwners() {
    auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
    if (!app) return;
    app->installEventFilter(new Owners(app));
#ifdef PANTROVA_HAVE_XCB
    static BlockedClicks clicks;  // sees X11's events only
    app->installNativeEventFilter(&clicks);
#endif
}
Q_COREAPP_STARTUP_FUNCTION(startOwners)

}  // namespace

namespace WindowOwner {

QWidget* Owner(const QWidget* window) {
    if (!window || !window->windowHandle()) return nullptr;
    return widgetOf(window->windowHandle()->transientParent());
}

}  // namespace WindowOwner
