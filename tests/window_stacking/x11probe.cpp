/*
 * Reads window state from an X server over one xcb connection, and drives the pointer, the
 * keyboard and the window manager through it. Queries block for their replies and give an empty,
 * null or zero result when the connection or a reply is lacking, so a caller can poll them. Input
 * goes through XTEST, and requests to the manager go as client messages to the root; neither waits
 * for the effect. Frame history is a path of its own: followFrames selects notices on the root and
 * seeds m_tops, readNotices replays the queued notices into it, and framesShown trims the recorded
 * places to the visible frame.
 */
#include "x11probe.h"

#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>
#include <memory>

namespace {
// libxcb hands over replies, errors and events as malloc'd blocks that the caller frees, so they
// need free and not delete.
struct FreeReply {
    void operator()(void* p) const { std::free(p); }
};
// Owns one reply. The reply calls here pass nullptr for the error, so a failed request shows
// itself just as a null Reply, which has to be tested before use.
template <typename T>
using Reply = std::unique_ptr<T, FreeReply>;
}  // namespace

// On failure m_connection stays null, which is what connected() and the guards in the other
// methods test.
X11Probe::X11Probe(const QByteArray& display) {
    xcb_connection_t* c = xcb_connect(display.isEmpty() ? nullptr : display.constData(), nullptr);
    // xcb_connect gives back an object even when it could not connect, so the failure has to be
    // asked for, and that object still has to be disconnected.
    if (xcb_connection_has_error(c)) {
        xcb_disconnect(c);
        return;
    }
    m_connection = c;
    // The iterator stands at the first screen, so the root of that one is used whatever screen
    // number the display string names.
    m_root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
}

X11Probe::~X11Probe() {
    if (m_connection) xcb_disconnect(m_connection);
}

// Has no guard of its own: callers make sure of m_connection first. The 0 is only_if_exists, so a
// name the server does not know yet is created and still yields an atom. Each call is a round
// trip; nothing is cached.
quint32 X11Probe::atom(const char* name) {
    Reply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
        m_connection, xcb_intern_atom(m_connection, 0, uint16_t(qstrlen(name)), name), nullptr));
    return reply ? reply->atom : XCB_ATOM_NONE;
}

// Reads a property that holds window ids, in the order stored. An absent property, a vanished
// window and a property of another type all give an empty list.
QList<quint32> X11Probe::windows(quint32 window, const char* property) {
    QList<quint32> out;
    if (!m_connection) return out;
    // The length 4096 counts 32-bit units, so up to 4096 ids are read and a longer list is cut
    // there.
    Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
        m_connection, xcb_get_property(m_connection, 0, window, atom(property), XCB_ATOM_WINDOW, 0, 4096), nullptr));
    // An absent property comes back as a reply with format 0, not as an error, so a non-null reply
    // alone proves nothing.
    if (!reply || reply->format != 32 || reply->type != XCB_ATOM_WINDOW) return out;
    const auto* ids = static_cast<const xcb_window_t*>(xcb_get_property_value(reply.get()));
    // The length is in bytes: 12 bytes are 3 ids.
    const int count = xcb_get_property_value_length(reply.get()) / 4;
    for (int i = 0; i < count; ++i) out << ids[i];
    return out;
}

QString X11Probe::windowManagerName() {
    if (!m_connection) return QString();
    const QList<quint32> check = windows(m_root, "_NET_SUPPORTING_WM_CHECK");
    if (check.isEmpty()) return QString();
    // The name sits on the manager's supporting window, not on the root. 256 units allow 1024
    // bytes of UTF-8; an absent name has length 0 and gives an empty string.
    Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
        m_connection,
        xcb_get_property(m_connection, 0, check.first(), atom("_NET_WM_NAME"), atom("UTF8_STRING"), 0, 256), nullptr));
    if (!reply) return QString();
    return QString::fromUtf8(static_cast<const char*>(xcb_get_property_value(reply.get())),
                             xcb_get_property_value_length(reply.get()));
}

bool X11Probe::managerHoldsTheRoot() {
    if (!m_connection) return false;
    // all_event_masks joins what every client selected on the root. The server grants substructure
    // redirection to one client at a time, so the bit means that a manager is in place now.
    Reply<xcb_get_window_attributes_reply_t> root(
        xcb_get_window_attributes_reply(m_connection, xcb_get_window_attributes(m_connection, m_root), nullptr));
    if (!root || !(root->all_event_masks & XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT)) return false;
    const QList<quint32> check = windows(m_root, "_NET_SUPPORTING_WM_CHECK");
    // The supporting window must list exactly itself. When the root still names a window that is
    // gone, the second read fails, gives an empty list and compares unequal.
    return !check.isEmpty() && windows(check.first(), "_NET_SUPPORTING_WM_CHECK") == check.mid(0, 1);
}

quint32 X11Probe::mapOwnWindow() {
    if (!m_connection) return 0;
    const xcb_window_t w = xcb_generate_id(m_connection);
    // The checked form lets xcb_request_check below wait for the server's verdict, so a refused
    // creation returns 0 instead of an id with no window behind it.
    const xcb_void_cookie_t made = xcb_create_window_checked(m_connection, XCB_COPY_FROM_PARENT, w, m_root, 0, 0, 64, 48, 0,
                                                             XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT, 0, nullptr);
    if (Reply<xcb_generic_error_t> error{xcb_request_check(m_connection, made)}) return 0;
    static const char title[] = "probe";
    // The title is set before the map request, so it is already there when a manager handles the
    // new window. sizeof title - 1 leaves out the closing zero: 5 bytes.
    xcb_change_property(m_connection, XCB_PROP_MODE_REPLACE, w, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8, sizeof title - 1, title);
    xcb_map_window(m_connection, w);
    // No reply is awaited after this, so without the flush the requests could stay in xcb's output
    // buffer.
    xcb_flush(m_connection);
    return w;
}

void X11Probe::destroyWindow(quint32 window) {
    if (!m_connection || !window) return;
    xcb_destroy_window(m_connection, window);
    xcb_flush(m_connection);
}

// Being listed is not enough: frame() stays null until the frame extents are set, so waiting for
// both keeps a caller from measuring a window that is not framed yet.
bool X11Probe::managed(quint32 window) {
    // _NET_CLIENT_LIST: xfwm4 lists a window in the stacking order only once it restacks.
    return window && windows(m_root, "_NET_CLIENT_LIST").contains(window) && frame(window).isValid();
}

// Gives the client area without frame or border. The window may go between the requests, so each
// reply is tested.
QRect X11Probe::shown(quint32 window) {
    if (!m_connection || !window) return QRect();
    Reply<xcb_get_window_attributes_reply_t> attributes(
        xcb_get_window_attributes_reply(m_connection, xcb_get_window_attributes(m_connection, window), nullptr));
    // Viewable means that the window and its ancestors are all mapped. A mapped client inside an
    // unmapped frame is therefore not shown.
    if (!attributes || attributes->map_state != XCB_MAP_STATE_VIEWABLE) return QRect();
    Reply<xcb_get_geometry_reply_t> geometry(
        xcb_get_geometry_reply(m_connection, xcb_get_geometry(m_connection, window), nullptr));
    // After reparenting, the geometry's x and y are relative to the frame, so the window's own
    // point 0,0 is translated to the root instead.
    Reply<xcb_translate_coordinates_reply_t> corner(xcb_translate_coordinates_reply(
        m_connection, xcb_translate_coordinates(m_connection, window, m_root, 0, 0), nullptr));
    if (!geometry || !corner) return QRect();
    return QRect(corner->dst_x, corner->dst_y, geometry->width, geometry->height);
}

QList<quint32> X11Probe::stacking() { return windows(m_root, "_NET_CLIENT_LIST_STACKING"); }

quint32 X11Probe::activeWindow() {
    const QList<quint32> active = windows(m_root, "_NET_ACTIVE_WINDOW");
    return active.isEmpty() ? 0 : active.first();
}

// Grows the client's rectangle by the four extents. With the client at 105,130 sized 200x100 and
// extents 5, 5, 30, 5, the result is 100,100 sized 210x135.
QRect X11Probe::frame(quint32 window) {
    if (!m_connection || !window) return QRect();
    // What the window manager says its frame adds on each side. The geometry of the window it
    // reparents the client into may hold more (metacity's invisible borders, for resizing).
    Reply<xcb_get_property_reply_t> extents(xcb_get_property_reply(
        m_connection, xcb_get_property(m_connection, 0, window, atom("_NET_FRAME_EXTENTS"), XCB_ATOM_CARDINAL, 0, 4),
        nullptr));
    // Four 32-bit values make 16 bytes; less would leave side[] reading past the reply.
    if (!extents || extents->format != 32 || xcb_get_property_value_length(extents.get()) != 16) return QRect();
    const auto* side = static_cast<const quint32*>(xcb_get_property_value(extents.get()));
    Reply<xcb_get_geometry_reply_t> geometry(
        xcb_get_geometry_reply(m_connection, xcb_get_geometry(m_connection, window), nullptr));
    Reply<xcb_translate_coordinates_reply_t> corner(xcb_translate_coordinates_reply(
        m_connection, xcb_translate_coordinates(m_connection, window, m_root, 0, 0), nullptr));
    if (!geometry || !corner) return QRect();
    // left, right, top, bottom
    return QRect(corner->dst_x - int(side[0]), corner->dst_y - int(side[2]), geometry->width + int(side[0] + side[1]),
                 geometry->height + int(side[2] + side[3]));
}

quint32 X11Probe::transientFor(quint32 window) {
    const QList<quint32> owner = windows(window, "WM_TRANSIENT_FOR");
    return owner.isEmpty() ? 0 : owner.first();
}

// Moves the pointer, then presses and releases button 1. The effect is not awaited, so the caller
// has to poll for it.
void X11Probe::click(const QPoint& at, int pauseMs) {
    if (!m_connection) return;
    // Detail 0 makes the motion absolute, in root coordinates, which the protocol carries as
    // 16-bit numbers.
    xcb_test_fake_input(m_connection, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, m_root, int16_t(at.x()), int16_t(at.y()), 0);
    if (pauseMs > 0) {
        // The motion has to leave the buffer before the sleep, or it would reach the server
        // together with the press and the pointer would not rest at all.
        xcb_flush(m_connection);
        std::this_thread::sleep_for(std::chrono::milliseconds(pauseMs));
    }
    // Button events carry no place of their own: they happen where the motion left the pointer.
    xcb_test_fake_input(m_connection, XCB_BUTTON_PRESS, 1, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    xcb_test_fake_input(m_connection, XCB_BUTTON_RELEASE, 1, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    xcb_flush(m_connection);
}

void X11Probe::middleClick(const QPoint& at) {
    if (!m_connection) return;
    xcb_test_fake_input(m_connection, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, m_root, int16_t(at.x()), int16_t(at.y()), 0);
    xcb_test_fake_input(m_connection, XCB_BUTTON_PRESS, 2, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    xcb_test_fake_input(m_connection, XCB_BUTTON_RELEASE, 2, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    xcb_flush(m_connection);
}

quint32 X11Probe::inputFocus() {
    if (!m_connection) return 0;
    Reply<xcb_get_input_focus_reply_t> reply(
        xcb_get_input_focus_reply(m_connection, xcb_get_input_focus(m_connection), nullptr));
    return reply ? reply->focus : 0;
}

// Asks for the whole keyboard table on each call, so a changed layout is followed.
quint8 X11Probe::keycode(quint32 keysym) {
    if (!m_connection) return 0;
    const xcb_setup_t* setup = xcb_get_setup(m_connection);
    // Both ends count: codes 8 to 255 are 248 entries.
    const int count = setup->max_keycode - setup->min_keycode + 1;
    Reply<xcb_get_keyboard_mapping_reply_t> map(xcb_get_keyboard_mapping_reply(
        m_connection, xcb_get_keyboard_mapping(m_connection, setup->min_keycode, uint8_t(count)), nullptr));
    if (!map) return 0;
    const xcb_keysym_t* syms = xcb_get_keyboard_mapping_keysyms(map.get());
    const int perCode = map->keysyms_per_keycode;
    // The table has perCode symbols for each key code and the first of them is the unshifted one,
    // hence i * perCode. With a lowest code of 8, a match at i = 1 is key code 9.
    for (int i = 0; i < count; ++i)
        if (syms[i * perCode] == keysym) return quint8(setup->min_keycode + i);
    return 0;
}

// A symbol that no key gives unshifted yields code 0, and then nothing is sent. The key stays down
// on the server until keyUp releases it.
void X11Probe::keyDown(quint32 keysym) {
    if (const quint8 code = keycode(keysym)) {
        xcb_test_fake_input(m_connection, XCB_KEY_PRESS, code, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
        xcb_flush(m_connection);
    }
}

void X11Probe::keyUp(quint32 keysym) {
    if (const quint8 code = keycode(keysym)) {
        xcb_test_fake_input(m_connection, XCB_KEY_RELEASE, code, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
        xcb_flush(m_connection);
    }
}

void X11Probe::key(quint32 keysym) {
    keyDown(keysym);
    keyUp(keysym);
}

// Sends a request that the manager is free to refuse or delay; the outcome has to be read back
// through the queries. At most five values fit in data32, and the braces above the loop leave
// unused ones at 0.
void X11Probe::askManager(quint32 window, const char* type, std::initializer_list<quint32> data) {
    if (!m_connection) return;
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = atom(type);
    int i = 0;
    for (quint32 value : data) message.data.data32[i++] = value;
    // The event goes to the root with the substructure masks, so it reaches the clients that
    // selected them there, the manager among them. Sending it to the window itself would miss the
    // manager.
    xcb_send_event(m_connection, 0, m_root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(m_connection);
}

void X11Probe::minimize(quint32 window) {
    askManager(window, "WM_CHANGE_STATE", {3});  // IconicState
}

// Looks for one atom in the window's _NET_WM_STATE list, of which up to 64 entries are read. An
// absent property has format 0 and counts as not having the state.
bool X11Probe::hasState(quint32 window, const char* state) {
    if (!m_connection || !window) return false;
    Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
        m_connection, xcb_get_property(m_connection, 0, window, atom("_NET_WM_STATE"), XCB_ATOM_ATOM, 0, 64), nullptr));
    if (!reply || reply->format != 32) return false;
    const auto* states = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply.get()));
    const int count = xcb_get_property_value_length(reply.get()) / 4;
    const xcb_atom_t wanted = atom(state);
    for (int i = 0; i < count; ++i)
        if (states[i] == wanted) return true;
    return false;
}

bool X11Probe::minimized(quint32 window) { return hasState(window, "_NET_WM_STATE_HIDDEN"); }

// Both directions are needed: a window maximised only in height gives false.
bool X11Probe::maximized(quint32 window) {
    return hasState(window, "_NET_WM_STATE_MAXIMIZED_VERT") && hasState(window, "_NET_WM_STATE_MAXIMIZED_HORZ");
}

void X11Probe::restore(quint32 window) {
    // This guard cannot be left to askManager: the atom() arguments are evaluated before that call
    // and need a connection.
    if (!m_connection) return;
    // _NET_WM_STATE_REMOVE (0) both maximised states; the source a pager or task bar (2), on
    // the user's behalf.
    askManager(window, "_NET_WM_STATE",
               {0, atom("_NET_WM_STATE_MAXIMIZED_VERT"), atom("_NET_WM_STATE_MAXIMIZED_HORZ"), 2});
}

void X11Probe::doubleClick(const QPoint& at) {
    if (!m_connection) return;
    xcb_test_fake_input(m_connection, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, m_root, int16_t(at.x()), int16_t(at.y()), 0);
    xcb_flush(m_connection);
    // The pointer rests there a moment first, as a hand's does before it clicks.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    // Two clicks a moment apart, as a hand's are: xfwm4 takes two at the same instant for one.
    for (int i = 0; i < 2; ++i) {
        // The pause comes only between the clicks. The flush at the end of the first round sends
        // that click before the sleep, which is what sets the two apart in time.
        if (i > 0) std::this_thread::sleep_for(std::chrono::milliseconds(80));
        xcb_test_fake_input(m_connection, XCB_BUTTON_PRESS, 1, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
        xcb_test_fake_input(m_connection, XCB_BUTTON_RELEASE, 1, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
        xcb_flush(m_connection);
    }
}

// Falls back to the whole screen when the property is missing, too short or describes an empty
// area.
QRect X11Probe::workArea() {
    const QRect whole = screen();
    if (!m_connection) return whole;
    Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
        m_connection, xcb_get_property(m_connection, 0, m_root, atom("_NET_WORKAREA"), XCB_ATOM_CARDINAL, 0, 4), nullptr));
    // The property holds four numbers for each desktop and the request asks for the first four, 16
    // bytes in all.
    if (!reply || reply->format != 32 || xcb_get_property_value_length(reply.get()) < 16) return whole;
    const auto* values = static_cast<const quint32*>(xcb_get_property_value(reply.get()));
    const QRect first{int(values[0]), int(values[1]), int(values[2]), int(values[3])};
    // Cut to the screen, so an area reaching past its edge cannot send a caller outside.
    return first.isValid() ? first.intersected(whole) : whole;
}

// Gives a real timestamp, which the manager can compare with others, unlike XCB_CURRENT_TIME. That
// value comes back only when the connection is missing or breaks.
quint32 X11Probe::serverTime() {
    if (!m_connection) return XCB_CURRENT_TIME;
    // A property changed on a window of this connection's own: the change's event carries the
    // server's time.
    const xcb_window_t w = xcb_generate_id(m_connection);
    // Without this mask on the new window the server would send no notice and the wait below would
    // not end.
    const uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_create_window(m_connection, XCB_COPY_FROM_PARENT, w, m_root, -10, -10, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
                      XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &mask);
    // Appending zero bytes changes no content, yet the server still reports it as a property
    // change.
    xcb_change_property(m_connection, XCB_PROP_MODE_APPEND, w, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8, 0, nullptr);
    xcb_flush(m_connection);
    quint32 time = XCB_CURRENT_TIME;
    // Blocks until the notice comes; a broken connection gives null and ends the loop.
    while (xcb_generic_event_t* event = xcb_wait_for_event(m_connection)) {
        // The top bit of response_type marks events sent by another client, so it is masked off
        // before the type is compared.
        const bool property = (event->response_type & 0x7f) == XCB_PROPERTY_NOTIFY &&
                              reinterpret_cast<xcb_property_notify_event_t*>(event)->window == w;
        if (property) time = reinterpret_cast<xcb_property_notify_event_t*>(event)->time;
        std::free(event);
        if (property) break;
    }
    xcb_destroy_window(m_connection, w);
    xcb_flush(m_connection);
    return time;
}

// The message data are the source, the time and the requester's active window. A manager may
// compare the time with the last user action before it gives the focus, so a fresh server time is
// fetched.
void X11Probe::activateAsPager(quint32 window) {
    if (!m_connection) return;
    // Source: a pager (2); the time of the user's click on the taskbar: now.
    const quint32 now = serverTime();
    askManager(window, "_NET_ACTIVE_WINDOW", {2, now, activeWindow()});
}

// Read from the setup data received on connecting, so it needs no round trip and gives the size of
// that moment.
QRect X11Probe::screen() {
    if (!m_connection) return QRect();
    const xcb_screen_t* s = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data;
    return QRect(0, 0, s->width_in_pixels, s->height_in_pixels);
}

// A second call does nothing, so the history gathered so far is kept.
void X11Probe::followFrames() {
    if (!m_connection || m_following) return;
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    // Selected before the tree is read: a window that changes in between is then reported by a
    // notice, where the opposite order would lose it.
    xcb_change_window_attributes(m_connection, m_root, XCB_CW_EVENT_MASK, &mask);
    m_following = true;
    // Where the top windows lie now; the notices tell every change from here on.
    Reply<xcb_query_tree_reply_t> tree(xcb_query_tree_reply(m_connection, xcb_query_tree(m_connection, m_root), nullptr));
    if (!tree) return;
    const xcb_window_t* children = xcb_query_tree_children(tree.get());
    for (int i = 0; i < xcb_query_tree_children_length(tree.get()); ++i) {
        Reply<xcb_get_geometry_reply_t> geometry(
            xcb_get_geometry_reply(m_connection, xcb_get_geometry(m_connection, children[i]), nullptr));
        Reply<xcb_get_window_attributes_reply_t> attributes(
            xcb_get_window_attributes_reply(m_connection, xcb_get_window_attributes(m_connection, children[i]), nullptr));
        // A window may be destroyed after the tree was read; it is left out.
        if (!geometry || !attributes) continue;
        TopWindow& top = m_tops[children[i]];
        // X gives the size without the border but the position with it, so the border is added on
        // both sides: a width of 200 with a border of 2 takes up 204.
        top.geometry = QRect(geometry->x, geometry->y, geometry->width + 2 * geometry->border_width,
                             geometry->height + 2 * geometry->border_width);
        // Only the starting state is set here; shown stays empty until a notice adds to it.
        top.mapped = attributes->map_state != XCB_MAP_STATE_UNMAPPED;
    }
}

// Brings m_tops up to date with the queue, without waiting for notices yet to be made. Order
// matters, as each notice is applied to the state the earlier ones left.
void X11Probe::readNotices() {
    if (!m_connection || !m_following) return;
    // A round trip: every notice the server sent before it has arrived.
    std::free(xcb_get_input_focus_reply(m_connection, xcb_get_input_focus(m_connection), nullptr));
    while (xcb_generic_event_t* event = xcb_poll_for_event(m_connection)) {
        // Records a place only while the window is mapped, and only if it differs from the last
        // one. A mere restacking adds nothing, while a move from A to B and back to A gives three
        // entries.
        const auto shownAt = [](TopWindow& top) {
            if (top.mapped && (top.shown.isEmpty() || top.shown.last() != top.geometry)) top.shown << top.geometry;
        };
        switch (event->response_type & 0x7f) {
        case XCB_CREATE_NOTIFY: {
            const auto* e = reinterpret_cast<xcb_create_notify_event_t*>(event);
            // Puts a new entry in place of one the same id may have had, unmapped and without
            // history.
            if (e->parent == m_root) m_tops[e->window] = TopWindow{QRect(e->x, e->y, e->width + 2 * e->border_width, e->height + 2 * e->border_width)};
            break;
        }
        case XCB_CONFIGURE_NOTIFY: {
            const auto* e = reinterpret_cast<xcb_configure_notify_event_t*>(event);
            // contains() comes before the [] below, which would otherwise insert an empty entry
            // for an unknown window.
            if (e->event != m_root || !m_tops.contains(e->window)) break;
            TopWindow& top = m_tops[e->window];
            top.geometry = QRect(e->x, e->y, e->width + 2 * e->border_width, e->height + 2 * e->border_width);
            shownAt(top);
            break;
        }
        case XCB_MAP_NOTIFY: {
            const auto* e = reinterpret_cast<xcb_map_notify_event_t*>(event);
            if (e->event != m_root || !m_tops.contains(e->window)) break;
            TopWindow& top = m_tops[e->window];
            // Set before shownAt, which ignores unmapped windows; this is how the first place on
            // the screen gets recorded.
            top.mapped = true;
            shownAt(top);
            break;
        }
        case XCB_UNMAP_NOTIFY: {
            const auto* e = reinterpret_cast<xcb_unmap_notify_event_t*>(event);
            // The history stays, so a window hidden and shown again goes on with the same list.
            if (e->event == m_root && m_tops.contains(e->window)) m_tops[e->window].mapped = false;
            break;
        }
        case XCB_REPARENT_NOTIFY: {
            // A window the manager gives back to the root (or takes from it) at this place.
            const auto* e = reinterpret_cast<xcb_reparent_notify_event_t*>(event);
            if (e->event != m_root) break;
            // Gone into another window, usually a frame: it is no longer at the top, and the
            // frame's own entry carries the history from here.
            if (e->parent != m_root) {
                m_tops.remove(e->window);
            } else {
                // The notice tells the place but not the size, so the size is asked for. The new
                // entry starts unmapped and records nothing until a map notice comes.
                Reply<xcb_get_geometry_reply_t> geometry(
                    xcb_get_geometry_reply(m_connection, xcb_get_geometry(m_connection, e->window), nullptr));
                m_tops[e->window] = TopWindow{QRect(QPoint(e->x, e->y), geometry ? QSize(geometry->width, geometry->height) : QSize())};
            }
            break;
        }
        default:
            break;
        }
        std::free(event);
    }
}

// Climbs from parent to parent until the next one is the root. An unframed window is its own top;
// the root itself, whose parent is 0, gives 0.
quint32 X11Probe::topOf(quint32 window) {
    for (quint32 at = window; m_connection && at;) {
        Reply<xcb_query_tree_reply_t> tree(xcb_query_tree_reply(m_connection, xcb_query_tree(m_connection, at), nullptr));
        if (!tree) return 0;
        if (tree->parent == m_root) return at;
        at = tree->parent;
    }
    return 0;
}

// Empty when the window is gone or its top window is not being followed.
QList<QRect> X11Probe::framesShown(quint32 client) {
    // Has to come first: the frame may have been created by a notice that is still queued, and its
    // entry is looked up below.
    readNotices();
    const quint32 top = topOf(client);
    if (!top || !m_tops.contains(top)) return {};
    const TopWindow& seen = m_tops[top];
    // The frame as the manager's extents give it now, against the window it is drawn in.
    const QRect visible = top == client ? seen.geometry : frame(client);
    // The margins are how far the top window reaches beyond the visible frame. For a top window at
    // 90,90 sized 230x165 and a frame at 100,100 sized 210x135, they are 10 left, 10 top, 10 right
    // and 20 bottom.
    const QMargins invisible = visible.isValid() ? QMargins(visible.left() - seen.geometry.left(), visible.top() - seen.geometry.top(),
                                                            seen.geometry.right() - visible.right(),
                                                            seen.geometry.bottom() - visible.bottom())
                                                 : QMargins();
    QList<QRect> out;
    // The present margins are applied to the past places too: with those above, a recorded 50,50
    // sized 230x165 becomes 60,60 sized 210x135.
    for (const QRect& r : seen.shown) out << r.marginsRemoved(invisible);
    return out;
}
