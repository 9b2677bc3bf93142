#pragma once
// What the window manager says of this display's windows, read straight from the X server
// through a connection of its own: the stacking order, the active window, and where the frame
// it draws around a window lies.
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QPoint>
#include <QRect>
#include <QString>
#include <initializer_list>

struct xcb_connection_t;

class X11Probe {
public:
    // display: ":N"; empty for the DISPLAY of the environment.
    explicit X11Probe(const QByteArray& display = QByteArray());
    ~X11Probe();
    X11Probe(const X11Probe&) = delete;
    X11Probe& operator=(const X11Probe&) = delete;

    bool connected() const { return m_connection != nullptr; }
    // The name a running EWMH window manager gives itself ("Openbox"); empty when none runs.
    QString windowManagerName();
    // True once a window manager holds the root window's substructure redirection (the windows
    // mapped from now on go to it) and its supporting window names itself as its own
    // (_NET_SUPPORTING_WM_CHECK on both), not one left behind by a manager gone.
    bool managerHoldsTheRoot();
    // A small normal window of this connection's own, mapped, for a manager to frame; 0 when it
    // cannot be made. destroyWindow takes it away.
    quint32 mapOwnWindow();
    void destroyWindow(quint32 window);
    // True while the window manager lists the window among the ones it manages
    // (_NET_CLIENT_LIST) and has put its frame around it.
    bool managed(quint32 window);
    // Where the X server has the window (root coordinates), mapped and viewable; null while it
    // is not.
    QRect shown(quint32 window);
    // _NET_CLIENT_LIST_STACKING: the managed windows, bottom first.
    QList<quint32> stacking();
    // _NET_ACTIVE_WINDOW; 0 when none.
    quint32 activeWindow();
    // The rectangle of the frame the window manager put around a client window, title bar
    // included (root coordinates), as its _NET_FRAME_EXTENTS give it; null until the window
    // manager has set them.
    QRect frame(quint32 window);
    // WM_TRANSIENT_FOR: the window this one belongs to; 0 when none.
    quint32 transientFor(quint32 window);
    // The window that has the X input focus (the keyboard); 0 when none, 1 for the pointer root.
    quint32 inputFocus();
    // A click of the first button at that point of the screen, as the pointer makes it; with a
    // pause, the pointer rests there that many milliseconds before the press, as a hand's does.
    void click(const QPoint& at, int pauseMs = 0);
    // A click of the middle button there: on X11 it pastes the selection.
    void middleClick(const QPoint& at);
    // A press and release of the key that types this key symbol (0xff1b: Escape).
    void key(quint32 keysym);
    // That key's press alone, or its release. A press of a key already down is a repeat of it,
    // as the keyboard makes while the key is held.
    void keyDown(quint32 keysym);
    void keyUp(quint32 keysym);
    // Asks the window manager to activate the window, as a taskbar or pager does
    // (_NET_ACTIVE_WINDOW with source indication 2).
    void activateAsPager(quint32 window);
    // Asks the window manager to minimize the window, as its title bar's button does.
    void minimize(quint32 window);
    // True while the window manager keeps the window minimized (_NET_WM_STATE_HIDDEN).
    bool minimized(quint32 window);
    // True while the window manager keeps the window maximised both ways.
    bool maximized(quint32 window);
    // Asks the window manager to restore a maximised window, as a task bar's menu does
    // (_NET_WM_STATE remove, both maximised states).
    void restore(quint32 window);
    // A double click of the first button at that point, as a hand makes it.
    void doubleClick(const QPoint& at);
    // The part of the screen the window manager leaves to windows (_NET_WORKAREA of the first
    // desktop, without a task bar); the whole screen where it says none.
    QRect workArea();
    // The X server's time now.
    quint32 serverTime();
    // The root window's size.
    QRect screen();

    // From now on, follows the windows at the top of the window tree (the frames the window
    // manager draws, and windows it leaves unframed) through the X server's own notices of them,
    // in the order it made them: where each lay at every moment it was shown, however briefly.
    void followFrames();
    // Each place, in order, the frame holding this client window had while it was on the
    // screen since followFrames(): the first is where the window manager first showed it. A
    // frame's invisible edges (metacity's, for resizing) are taken off as its extents say now.
    QList<QRect> framesShown(quint32 client);

private:
    struct TopWindow {
        QRect geometry;
        bool mapped = false;
        QList<QRect> shown;
    };
    // Takes the X server's notices of the top windows that have come, in order.
    void readNotices();
    // The window at the top of the tree that holds this one; itself when it is at the top.
    quint32 topOf(quint32 window);
    QHash<quint32, TopWindow> m_tops;
    bool m_following = false;

    quint32 atom(const char* name);
    bool hasState(quint32 window, const char* state);
    // A client message to the window manager about the window (sent to the root window).
    void askManager(quint32 window, const char* type, std::initializer_list<quint32> data);
    // The key that types this key symbol unshifted; 0 when none does.
    quint8 keycode(quint32 keysym);
    QList<quint32> windows(quint32 window, const char* property);

    xcb_connection_t* m_connection = nullptr;
    quint32 m_root = 0;
};
