// The suite's keys, for every window in one place:
// - A key pressed in a modal window belongs to that window. Any key may close a message box or a
//   dialog: Enter, Escape or an access letter on its way down, Space on a button on its way up;
//   the window the focus returns to must not take the rest of the hold (its way up, the presses
//   the keyboard repeats while it is held) as keys of its own: they would type into its boxes,
//   or a handler there that acts on the key would open the box again at once. Under X11 some
//   repeats come unmarked, as a release and a press at one instant or as presses with no release
//   between: those are told apart from a new press by their timing. A window takes a key as a
//   shortcut (its Escape, an access key) before the key reaches any of its controls: a held key
//   is kept from the shortcuts as from the controls. A pop-up takes its keys as in any program:
//   a key that closes the pop-up it went to (Escape on a combo box's list, which Qt's list
//   closes while the key is still asked about as a shortcut) is no shortcut of the window
//   beneath, so its Escape does not close the window with the pop-up.
// - A close request from the window manager is a key too where a key of the keyboard makes it
//   (Alt+F4 under most managers): the keyboard never reports that key to the program, and each
//   repeat while it is held asks the active window to close. A box closed by it takes the whole
//   hold: further requests that come while a key that was down then is still down, each soon
//   after the last (or queued just before it came up), are dropped, so the window the focus returns to (and the main window after
//   it) stays. The keys down are asked of the window system.
// - Enter on a focused command button presses it, whatever button is the window's default.
// - An Alt+letter is an access key or nothing: where no control takes it, it never types its
//   letter into a text box.
#include "modalkeys.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QHash>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTextEdit>
#include <QWidget>

#ifdef PANTROVA_HAVE_XCB
#include <xcb/xcb.h>
#endif

#include <algorithm>
#include <cstdlib>

namespace {

// A release and a press closer than this are one repeat (X11 stamps both with one time). A
// person lets a key up for longer.
constexpr qint64 RepeatPairMs = 30;
// Presses with no release between, each this close to the last, are the key still held: the
// first repeat waits for the keyboard's delay (660 ms on X11 unless set otherwise).
constexpr qint64 HeldPressMs = 1500;
// Close requests of a held key, queued while the key was down, come closer than this one after
// another. A person does not ask to close the next window that soon after letting the key up.
constexpr qint64 QueuedRepeatMs = 300;

bool isModal(const QWidget* window) { return window && (window->isModal() || window->windowModality() != Qt::NonModal); }

bool isEnter(const QKeyEvent* key) {
    const int code = key->key();
    if (code != Qt::Key_Return && code != Qt::Key_Enter) return false;
    const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
    return mods == Qt::NoModifier;
}

// A control the user types text into.
bool isTextBox(QWidget* widget) {
    if (qobject_cast<QLineEdit*>(widget) || qobject_cast<QAbstractSpinBox*>(widget)) return true;
    if (auto* edit = qobject_cast<QTextEdit*>(widget)) return !edit->isReadOnly();
    if (auto* edit = qobject_cast<QPlainTextEdit*>(widget)) return !edit->isReadOnly();
    if (auto* box = qobject_cast<QComboBox*>(widget)) return box->isEditable();
    return false;
}

// Alt (without Ctrl, which with Alt stands for AltGr on some keyboards) and a key with a
// printable text.
bool isAltLetter(const QKeyEvent* key) {
    const Qt::KeyboardModifiers mods = key->modifiers();
    if (!(mods & Qt::AltModifier) || (mods & (Qt::ControlModifier | Qt::MetaModifier))) return false;
    const QString text = key->text();
    return !text.isEmpty() && text.at(0).isPrint();
}

std::function<QList<quint32>()>& keysDownSource() {
    static std::function<QList<quint32>()> source;
    return source;
}

// The keys the keyboard holds down now, modifiers left out: the X server's key map; nothing on
// a window system that does not tell.
QList<quint32> keysDown() {
    if (keysDownSource()) return keysDownSource()();
    QList<quint32> down;
#ifdef PANTROVA_HAVE_XCB
    if (QGuiApplication::platformName() != QLatin1String("xcb")) return down;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* c = x11 ? x11->connection() : nullptr;
    if (!c) return down;
    xcb_query_keymap_reply_t* keymap = xcb_query_keymap_reply(c, xcb_query_keymap(c), nullptr);
    xcb_get_modifier_mapping_reply_t* modifiers =
        xcb_get_modifier_mapping_reply(c, xcb_get_modifier_mapping(c), nullptr);
    if (keymap && modifiers) {
        const xcb_keycode_t* first = xcb_get_modifier_mapping_keycodes(modifiers);
        const xcb_keycode_t* last = first + xcb_get_modifier_mapping_keycodes_length(modifiers);
        for (quint32 code = 8; code < 256; ++code)
            if ((keymap->keys[code / 8] >> (code % 8)) & 1 && std::find(first, last, xcb_keycode_t(code)) == last)
                down << code;
    }
    std::free(keymap);
    std::free(modifiers);
#endif
    return down;
}

class SuiteKeys : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type type = event->type();
        if (type == QEvent::Shortcut) return takenByPopup();
        if (type == QEvent::ShortcutOverride) notePopup(static_cast<QKeyEvent*>(event));
        else if (type == QEvent::KeyPress || type == QEvent::KeyRelease) m_asked = {};
        if (type == QEvent::Close && event->spontaneous()) {
            auto* widget = qobject_cast<QWidget*>(watched);
            if (widget && widget->isWindow() && closeHeldFromModal(widget)) {
                event->ignore();
                return true;
            }
            return false;
        }
        if (type != QEvent::KeyPress && type != QEvent::KeyRelease && type != QEvent::ShortcutOverride) return false;
        auto* widget = qobject_cast<QWidget*>(watched);
        if (!widget) return false;
        auto* key = static_cast<QKeyEvent*>(event);
        if (heldFromModal(widget, key)) {
            key->accept();
            return true;
        }
        if (type != QEvent::KeyPress) return false;
        if (isAltLetter(key) && isTextBox(widget)) {
            key->accept();
            return true;
        }
        // A button that is its window's default (or becomes it with the focus) takes Enter itself.
        if (auto* button = qobject_cast<QPushButton*>(widget);
            button && isEnter(key) && !button->isDefault() && !button->autoDefault() && button->hasFocus() &&
            button->isEnabled() && button->isVisible()) {
            key->accept();
            button->click();
            return true;
        }
        return false;
    }

private:
    // The key being asked about as a shortcut, and the pop-up that was up when it was first
    // asked (the question goes on up the parents of the control it went to, the pop-up by then
    // perhaps closed by it).
    struct Asked {
        const QEvent* event = nullptr;
        int key = 0;
        quint64 time = 0;
        bool toPopup = false;
        QPointer<QWidget> popup;
    };

    void notePopup(const QKeyEvent* key) {
        if (m_asked.event == key && m_asked.key == key->key() && m_asked.time == key->timestamp()) return;
        QWidget* popup = QApplication::activePopupWidget();
        m_asked = Asked{key, key->key(), key->timestamp(), popup != nullptr, popup};
    }

    // Whether the shortcut the key now starts belongs to a pop-up that closed on the key: Qt
    // asks the window beneath once the pop-up is gone, and the window's Escape would close it.
    bool takenByPopup() const {
        return m_asked.toPopup && QApplication::activePopupWidget() != m_asked.popup.data();
    }

    struct Held {
        QPointer<QWidget> window;  // the modal window the key went down in
        quint64 last = 0;          // the time of the key's last event there or since; 0 unknown
        bool released = false;     // its last event since was a release not marked as a repeat
    };

    // Whether a press not marked as a repeat, at time, is the key still held: a release and a
    // press at one instant, or a press with no release since the last. Events without a time (sent
    // by a program) never count as repeats.
    static bool unmarkedRepeat(const Held& held, quint64 time) {
        if (time == 0 || held.last == 0 || time < held.last) return false;
        return qint64(time - held.last) <= (held.released ? RepeatPairMs : HeldPressMs);
    }

    // Whether the key event belongs to a modal window that is gone, and so to nobody here.
    bool heldFromModal(QWidget* widget, QKeyEvent* key) {
        const int code = key->key();
        if (code == 0 || code == Qt::Key_unknown) return false;
        // A shortcut is asked for with the press's own time before the press itself comes: both
        // find the same answer here.
        const bool press = key->type() != QEvent::KeyRelease;
        const quint64 time = key->timestamp();
        QWidget* window = widget->window();
        const auto it = m_held.find(code);
        // A pop-up (a completion list, a combo box's list, a menu, a calendar) takes every key
        // while it is up, whatever window it came from, and hands some on to the control it
        // serves: a completion list asks the text box in the modal window about each key's
        // shortcuts with the key's own time, and its own press would then pass for the key
        // held. None of that is a key held from a box; a key that comes up or goes down anew
        // there is held no longer.
        if (QApplication::activePopupWidget()) {
            if (it != m_held.end() && !key->isAutoRepeat()) m_held.erase(it);
            return false;
        }
        if (press && !key->isAutoRepeat()) {
            if (it != m_held.end() && it->window != window && unmarkedRepeat(*it, time)) {
                it->last = time;
                it->released = false;
                return true;
            }
            // A fresh press: whatever was held before came up unseen.
            if (isModal(window)) m_held.insert(code, Held{window, time, false});
            else if (it != m_held.end()) m_held.erase(it);
            return false;
        }
        if (it == m_held.end()) return false;
        if (it->window == window) {
            // A release there may be half of an unmarked repeat that closes the window (a
            // button that clicks on its key's way up, as on Space): the press at the same
            // instant is the key still held.
            if (!press && !key->isAutoRepeat()) {
                if (time == 0)
                    m_held.erase(it);
                else
                    *it = Held{window, time, true};
            }
            return false;
        }
        // The modal window the key went down in is gone: the key is not this window's. A release
        // may be half of an unmarked repeat; what comes next tells.
        if (!press && !key->isAutoRepeat()) {
            if (time == 0 || it->last == 0) {
                m_held.erase(it);
                return true;
            }
            it->released = true;
        } else {
            it->released = false;
        }
        if (time != 0) it->last = time;
        return true;
    }

    // Whether a close request from the window system to this window comes from a key held since
    // it closed a modal window; a request to a modal window marks the keys down as that window's.
    bool closeHeldFromModal(QWidget* window) {
        if (m_closeKeys.isEmpty() && !isModal(window)) return false;
        const QList<quint32> down = keysDown();
        if (!m_closeKeys.isEmpty()) {
            const bool stillDown = std::any_of(down.cbegin(), down.cend(), [this](quint32 k) { return m_closeKeys.contains(k); });
            // Requests the window manager made while the key was down may come a little after
            // it is up, one close behind another.
            const qint64 since = m_closeLast.elapsed();
            if (m_closeWindow != window && ((stillDown && since <= HeldPressMs) || since <= QueuedRepeatMs)) {
                m_closeLast.start();
                return true;
            }
            m_closeKeys.clear();
        }
        if (isModal(window) && !down.isEmpty()) {
            m_closeKeys = down;
            m_closeWindow = window;
            m_closeLast.start();
        }
        return false;
    }

    Asked m_asked;
    QHash<int, Held> m_held;
    // The keys down when the window system last asked a modal window to close, that window, and
    // when the last request of that hold came.
    QList<quint32> m_closeKeys;
    QPointer<QWidget> m_closeWindow;
    QElapsedTimer m_closeLast;
};

}  // namespace

void ModalKeys::SetKeysDown(std::function<QList<quint32>()> keysDown) { keysDownSource() = std::move(keysDown); }

namespace {

void startSuiteKeys() {
    if (auto* app = qobject_cast<QApplication*>(QCoreApplication::instance())) app->installEventFilter(new SuiteKeys(app));
}
Q_COREAPP_STARTUP_FUNCTION(startSuiteKeys)

}  // namespace
