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
#include <QPointer>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QStyledItemDelegate>
#include <QTreeWidgetItem>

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
    // The view closed an editor: after what was typed is in the row, or at once when cancelled.
    virtual void viewEditorClosed(QWidget* editor) = 0;
};

// The in-place edit of a row's text that the program starts, one at a time per view: the row
// is editable for the edit alone. Whatever ends the editor (Enter, the focus leaving, another
// current row, Escape) ends the edit once, after what was kept is in the row; a row deleted
// meanwhile ends it unheard.
class LabelEdit {
public:
    // Opens the editor over the row's first column in view (index: that cell); false, with
    // nothing under way, when it cannot open (another edit under way, a disabled row).
    bool start(QAbstractItemView* view, QTreeWidgetItem* item, const QModelIndex& index) {
        if (m_item || !item || !index.isValid()) return false;
        m_item = item;
        m_oldText = item->text(0);
        item->setFlags(item->flags() | Qt::ItemIsEditable);
        if (view->currentIndex() != index) view->setCurrentIndex(index);
        view->scrollTo(index);
        view->edit(index);
        m_editor = view->indexWidget(index);
        if (m_editor) return true;
        end();
        return false;
    }
    // The view closed editor: true, with the edited row and its text from before, when it was
    // this edit's; the edit is then over.
    bool closed(QWidget* editor, QTreeWidgetItem** item, QString* oldText) {
        if (!m_item || !editor || editor != m_editor) return false;
        *item = m_item;
        *oldText = m_oldText;
        end();
        return true;
    }
    // The row is about to go, with the rows below it: an edit of one of them ends unheard.
    // (Qt closes the editor of a row it removes as if another row were picked, and would have
    // the row that goes take the typed text and the handler hear of it.)
    void forget(const QTreeWidgetItem* item) {
        for (const QTreeWidgetItem* i = m_item; i; i = i->parent())
            if (i == item) return forgetAll();
    }
    // The editor goes at once, before the row: left open, the view would hand its text to the
    // row while the row is being destroyed.
    void forgetAll() {
        QWidget* const editor = m_editor.data();
        m_item = nullptr;
        m_editor = nullptr;
        delete editor;
    }
    QTreeWidgetItem* item() const { return m_item; }
    const QString& oldText() const { return m_oldText; }

private:
    void end() {
        m_item->setFlags(m_item->flags() & ~Qt::ItemIsEditable);
        m_item = nullptr;
        m_editor = nullptr;
    }
    QTreeWidgetItem* m_item = nullptr;
    QString m_oldText;
    QPointer<QWidget> m_editor;
};

// Whether a point of the view's viewport lies on the tick box of the row under it, as the
// row's delegate lays the box out.
inline bool OnCheckBox(const QAbstractItemView* view, const QPoint& pos) {
    const QModelIndex index = view->indexAt(pos);
    if (!index.isValid() || !(index.flags() & Qt::ItemIsUserCheckable) || !index.data(Qt::CheckStateRole).isValid())
        return false;
    // The view's and the delegate's option setup are theirs alone (protected): reached as
    // members of the base classes they are declared in.
    struct ViewPeek : QAbstractItemView {
        static void init(const QAbstractItemView* v, QStyleOptionViewItem* o) { (v->*(&ViewPeek::initViewItemOption))(o); }
    };
    struct DelegatePeek : QStyledItemDelegate {
        static void init(const QStyledItemDelegate* d, QStyleOptionViewItem* o, const QModelIndex& i) {
            (d->*(&DelegatePeek::initStyleOption))(o, i);
        }
    };
    QStyleOptionViewItem option;
    ViewPeek::init(view, &option);
    option.rect = view->visualRect(index);
    if (const auto* delegate = qobject_cast<const QStyledItemDelegate*>(view->itemDelegateForIndex(index)))
        DelegatePeek::init(delegate, &option, index);
    else
        option.features |= QStyleOptionViewItem::HasCheckIndicator;
    const QWidget* widget = view;
    return view->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, widget).contains(pos);
}

// Base is QTreeWidget or QListView. Mouse and drag positions reach the receiver in the
// coordinates of the view's viewport, as item hit tests expect.
template <class Base>
class RelayView : public Base {
public:
    using Base::Base;
    void setSink(EventSink* sink) { m_sink = sink; }

protected:
    void mousePressEvent(QMouseEvent* e) override {
        m_boxDoubleClick = false;
        Base::mousePressEvent(e);
        if (m_sink) m_sink->viewMousePressed(e);
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        if (m_boxDoubleClick) {
            // Ends a double click on a tick box: the box took its click already.
            m_boxDoubleClick = false;
            if (m_sink) m_sink->viewMouseReleased(e);
            return;
        }
        Base::mouseReleaseEvent(e);
        if (m_sink) m_sink->viewMouseReleased(e);
    }
    // Before the base class: a handler that starts a drag must see the selection as it was.
    void mouseMoveEvent(QMouseEvent* e) override {
        if (m_sink) m_sink->viewMouseMoved(e);
        Base::mouseMoveEvent(e);
    }
    // Two quick clicks on a tick box are the box's: the first ticks or unticks it, the second
    // neither toggles it back (which would undo the tick unseen) nor acts on the row.
    void mouseDoubleClickEvent(QMouseEvent* e) override {
        if (e->button() == Qt::LeftButton && OnCheckBox(this, e->position().toPoint())) {
            m_boxDoubleClick = true;
            e->accept();
            return;
        }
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
    // Every end of an editor passes here, whichever delegate the view has and whatever ended it.
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override {
        Base::closeEditor(editor, hint);
        if (m_sink) m_sink->viewEditorClosed(editor);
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
    bool m_boxDoubleClick = false;  // the release of a double click on a tick box is still to come
};

}  // namespace keyedviews_detail
