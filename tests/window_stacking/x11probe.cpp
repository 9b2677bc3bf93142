#include "x11probe.h"

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>

namespace {
struct FreeReply {
    void operator()(void* p) const { std::free(p); }
};
template <typename T>
using Reply = std::unique_ptr<T, FreeReply>;
}  // namespace

X11Probe::X11Probe(const QByteArray& display) {
    xcb_connection_t* c = xcb_connect(display.isEmpty() ? nullptr : display.constData(), nullptr);
    if (xcb_connection_has_error(c)) {
        xcb_disconnect(c);
        return;
    }
    m_connection = c;
    m_root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
}

X11Probe::~X11Probe() {
    if (m_connection) xcb_disconnect(m_connection);
}

quint32 X11Probe::atom(const char* name) {
    Reply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
        m_connection, xcb_intern_atom(m_connection, 0, uint16_t(qstrlen(name)), name), nullptr));
    return reply ? reply->atom : XCB_ATOM_NONE;
}

QList<quint32> X11Probe::windows(quint32 window, const char* property) {
    QList<quint32> out;
    if (!m_connection) return out;
    Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
        m_connection, xcb_get_property(m_connection, 0, window, atom(property), XCB_ATOM_WINDOW, 0, 4096), nullptr));
    if (!reply || reply->format != 32 || reply->type != XCB_ATOM_WINDOW) return out;
    const auto* ids = static_cast<const xcb_window_t*>(xcb_get_property_value(reply.get()));
    const int count = xcb_get_property_value_length(reply.get()) / 4;
    for (int i = 0; i < count; ++i) out << ids[i];
    return out;
}

QString X11Probe::windowManagerName() {
    if (!m_connection) return QString();
    const QList<quint32> check = windows(m_root, "_NET_SUPPORTING_WM_CHECK");
    if (check.isEmpty()) return QString();
    Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
        m_connection,
        xcb_get_property(m_connection, 0, check.first(), atom("_NET_WM_NAME"), atom("UTF8_STRING"), 0, 256), nullptr));
    if (!reply) return QString();
    return QString::fromUtf8(static_cast<const char*>(xcb_get_property_value(reply.get())),
                             xcb_get_property_value_length(reply.get()));
}

QList<quint32> X11Probe::stacking() { return windows(m_root, "_NET_CLIENT_LIST_STACKING"); }

quint32 X11Probe::activeWindow() {
    const QList<quint32> active = windows(m_root, "_NET_ACTIVE_WINDOW");
    return active.isEmpty() ? 0 : active.first();
}

QRect X11Probe::frame(quint32 window) {
    if (!m_connection || !window) return QRect();
    // The frame is the client's ancestor that is a child of the root.
    xcb_window_t current = window;
    for (int depth = 0; depth < 16; ++depth) {
        Reply<xcb_query_tree_reply_t> tree(
            xcb_query_tree_reply(m_connection, xcb_query_tree(m_connection, current), nullptr));
        if (!tree) return QRect();
        if (tree->parent == m_root || tree->parent == XCB_WINDOW_NONE) break;
        current = tree->parent;
    }
    if (current == window) return QRect();
    Reply<xcb_get_geometry_reply_t> geometry(
        xcb_get_geometry_reply(m_connection, xcb_get_geometry(m_connection, current), nullptr));
    if (!geometry) return QRect();
    const int border = geometry->border_width;
    return QRect(geometry->x, geometry->y, geometry->width + 2 * border, geometry->height + 2 * border);
}

QRect X11Probe::screen() {
    if (!m_connection) return QRect();
    const xcb_screen_t* s = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data;
    return QRect(0, 0, s->width_in_pixels, s->height_in_pixels);
}
