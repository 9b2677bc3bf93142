#pragma once
// Shared event plumbing of the keyed tree and list views: the Qt view classes they build on
// hand their mouse, key, focus and drag events to one receiver, which turns them into the
// views' own signals.
#include <QAbstractItemView>
#include <QDragEnterEvent>
#include <QDragLeaveEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>

namespace keyedviews_detail {

class EventSink {
public:
    virtual ~EventSink() = default;
    virtual void viewMousePressed(QMouseEvent* e) = 0;
    virtual void viewMouseReleased(QMouseEvent* e) = 0;
    virtual void viewMouseMoved(QMouseEvent* e) = 0;
    virtual void viewDoubleClicked(QMouseEvent* e) = 0;
    virtual void viewKey(QKeyEvent* e, bool pressed) = 0;
    virtual void viewFocus(bool in) = 0;
    // Whether the view takes this drag at all (drops enabled, one of ours).
    virtual bool viewAcceptsDrag(const QDropEvent* e) = 0;
    // An accepted drag enters or moves over the view, or is dropped on it.
    virtual void viewDragMoved(QDropEvent* e) = 0;
    virtual void viewDropped(QDropEvent* e) = 0;
    // The view's own drag detection fired (drag enabled, mouse moved far enough).
    virtual void viewStartDrag() = 0;
};

// Base is QTreeWidget or QListView. Mouse and drag positions reach the receiver in the
// coordinates of the view's viewport, as item hit tests expect.
template <class Base>
class RelayView : public Base {
public:
    using Base::Base;
    void setSink(EventSink* sink) { m_sink = sink; }

protected:
    void mousePressEvent(QMouseEvent* e) override {
        Base::mousePressEvent(e);
        if (m_sink) m_sink->viewMousePressed(e);
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        Base::mouseReleaseEvent(e);
        if (m_sink) m_sink->viewMouseReleased(e);
    }
    // Before the base class: a handler that starts a drag must see the selection as it was.
    void mouseMoveEvent(QMouseEvent* e) override {
        if (m_sink) m_sink->viewMouseMoved(e);
        Base::mouseMoveEvent(e);
    }
    void mouseDoubleClickEvent(QMouseEvent* e) override {
        Base::mouseDoubleClickEvent(e);
        if (m_sink) m_sink->viewDoubleClicked(e);
    }
    void keyPressEvent(QKeyEvent* e) override {
        if (m_sink) m_sink->viewKey(e, true);
        Base::keyPressEvent(e);
    }
    void keyReleaseEvent(QKeyEvent* e) override {
        Base::keyReleaseEvent(e);
        if (m_sink) m_sink->viewKey(e, false);
    }
    // A popup menu opening over the view (or closing again) moves Qt's focus, but the view keeps
    // the user's focus: its popup's items must not be switched off just before the menu shows.
    void focusInEvent(QFocusEvent* e) override {
        Base::focusInEvent(e);
        if (m_sink && e->reason() != Qt::PopupFocusReason) m_sink->viewFocus(true);
    }
    void focusOutEvent(QFocusEvent* e) override {
        Base::focusOutEvent(e);
        if (m_sink && e->reason() != Qt::PopupFocusReason) m_sink->viewFocus(false);
    }
    void dragEnterEvent(QDragEnterEvent* e) override { relayDrag(e); }
    void dragMoveEvent(QDragMoveEvent* e) override { relayDrag(e); }
    void dragLeaveEvent(QDragLeaveEvent* e) override { Base::dragLeaveEvent(e); }
    void dropEvent(QDropEvent* e) override {
        if (m_sink && m_sink->viewAcceptsDrag(e)) {
            e->setDropAction(Qt::CopyAction);
            e->accept();
            m_sink->viewDropped(e);
        } else {
            e->ignore();
        }
    }
    void startDrag(Qt::DropActions) override {
        if (m_sink) m_sink->viewStartDrag();
    }

private:
    void relayDrag(QDropEvent* e) {
        if (m_sink && m_sink->viewAcceptsDrag(e)) {
            e->setDropAction(Qt::CopyAction);
            e->accept();
            m_sink->viewDragMoved(e);
        } else {
            e->ignore();
        }
    }
    EventSink* m_sink = nullptr;
};

}  // namespace keyedviews_detail
