#include "keyedkeys.h"

#include "platform/views/keyedlist.h"
#include "platform/views/keyedtree.h"

#include <QAction>
#include <QApplication>
#include <QItemSelectionModel>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QTreeWidgetItemIterator>
#include <QMenu>
#include <QMetaMethod>
#include <QMouseEvent>
#include <QPointer>
#include <algorithm>

namespace {

// Whether anything listens to a signal (QObject asks it only of itself).
struct ConnectionPeek : QObject {
    static bool connected(const QObject* object, const QMetaMethod& signal) {
        return (object->*(&ConnectionPeek::isSignalConnected))(signal);
    }
};

bool isPopupKey(const QKeyEvent* e) {
    const Qt::KeyboardModifiers mods = e->modifiers() & ~Qt::KeypadModifier;
    return (e->key() == Qt::Key_Menu && mods == Qt::NoModifier) || (e->key() == Qt::Key_F10 && mods == Qt::ShiftModifier);
}

bool isEnterKey(const QKeyEvent* e) {
    const Qt::KeyboardModifiers mods = e->modifiers() & ~Qt::KeypadModifier;
    return (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && mods == Qt::NoModifier;
}

const QString KeysName = QStringLiteral("keyedviews_keys");

// Watches the Qt views of one keyed tree or list (and their viewports) and turns keys into
// what the mouse does.
class ViewKeys : public QObject {
public:
    ViewKeys(QWidget* owner, KeyedTree* tree, KeyedList* list) : QObject(owner), m_tree(tree), m_list(list) {
        setObjectName(KeysName);
        QList<QAbstractItemView*> views;
        if (tree) views << tree;
        if (list) views << list->tree() << list->iconView();
        for (QAbstractItemView* v : views) {
            v->installEventFilter(this);
            v->viewport()->installEventFilter(this);
        }
        m_views = views;
        // The list's views share the report view's selection, and with it the current row.
        QItemSelectionModel* selection = tree ? tree->selectionModel() : list->tree()->selectionModel();
        connect(selection, &QItemSelectionModel::currentChanged, this,
                [this](const QModelIndex& current) { currentMoved(current); });
    }

    void setPopup(QMenu* popup, std::function<bool()> prepare) {
        m_popup = popup;
        m_prepare = std::move(prepare);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::FocusIn) {
            auto* view = qobject_cast<QAbstractItemView*>(watched);
            if (view && m_views.contains(view)) firstRowCurrent(view, static_cast<QFocusEvent*>(event)->reason());
            return false;
        }
        if (event->type() == QEvent::KeyPress) {
            auto* view = qobject_cast<QAbstractItemView*>(watched);
            if (!view || !m_views.contains(view)) return false;
            auto* key = static_cast<QKeyEvent*>(event);
            if (isPopupKey(key)) {
                key->accept();
                selectCurrent(view);
                popupAt(view);
                return true;
            }
            if (isEnterKey(key)) {
                selectCurrent(view);
                if (!enter()) return false;
                key->accept();
                return true;
            }
            // A move of the current row from here on is the keyboard's, until the key is handled.
            m_byKey = true;
            m_keyView = view;
            m_hadFocus = view->hasFocus();
            QMetaObject::invokeMethod(this, [this] { m_byKey = false; }, Qt::QueuedConnection);
            return false;
        }
        if (event->type() == QEvent::MouseButtonDblClick) {
            auto* mouse = static_cast<QMouseEvent*>(event);
            const auto it = std::find_if(m_views.cbegin(), m_views.cend(),
                                         [watched](QAbstractItemView* v) { return v->viewport() == watched; });
            if (it == m_views.cend() || mouse->button() != Qt::LeftButton) return false;
            // The default item acts on the row double-clicked, not on one selected before a
            // double click on empty space.
            if (!(*it)->indexAt(mouse->position().toPoint()).isValid()) return false;
            // Nor on a row whose tick box was double-clicked: those are clicks on the box.
            if (keyedviews_detail::OnCheckBox(*it, mouse->position().toPoint())) return false;
            return runDefault();
        }
        return false;
    }

private:
    QObject* owner() const { return m_tree ? static_cast<QObject*>(m_tree) : static_cast<QObject*>(m_list); }

    bool hasCurrent() const {
        return m_tree ? KeyedTree::NodeOf(m_tree->currentItem()) != nullptr
                      : KeyedList::ItemOf(m_list->tree()->currentItem()) != nullptr;
    }

    // A view reached without the mouse and with no current row makes its first row current
    // (Qt's view does so only the first time it is ever given the focus): Space, Enter and the
    // Menu key then have a row to act on. Rows selected already stay so, the first of them
    // current. A click picks its own row; a popup closing gives the focus back to a row chosen.
    void firstRowCurrent(QAbstractItemView* view, Qt::FocusReason reason) {
        if (reason == Qt::MouseFocusReason || reason == Qt::PopupFocusReason || hasCurrent()) return;
        QTreeWidget* rows = m_tree ? static_cast<QTreeWidget*>(m_tree) : m_list->tree();
        QTreeWidgetItem* first = nullptr;
        const QList<QTreeWidgetItem*> selected = rows->selectedItems();
        if (!selected.isEmpty()) {
            // Rows selected already stay so; the first of them, in the order shown, is current.
            for (QTreeWidgetItemIterator it(rows, QTreeWidgetItemIterator::Selected); *it && !first; ++it)
                if (!(*it)->isHidden()) first = *it;
        } else {
            for (QTreeWidgetItemIterator it(rows, QTreeWidgetItemIterator::NotHidden | QTreeWidgetItemIterator::Enabled);
                 *it && !first; ++it)
                first = *it;
        }
        if (!first) return;
        view->selectionModel()->setCurrentIndex(rows->indexFromItem(first), QItemSelectionModel::NoUpdate);
    }

    // Enter and the Menu key act on the current row, as a click on it would: with nothing
    // selected, the current row becomes the selected one first.
    void selectCurrent(QAbstractItemView* view) {
        const QModelIndex current = view->currentIndex();
        QItemSelectionModel* selection = view->selectionModel();
        if (!current.isValid() || !selection || selection->hasSelection()) return;
        selection->select(current, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }

    bool runDefault() const {
        if (!m_popup) return false;
        if (m_prepare && !m_prepare()) return false;
        QAction* action = m_popup->defaultAction();
        if (!action || !action->isEnabled() || !action->isVisible()) return false;
        action->trigger();
        return true;
    }

    bool enter() {
        if (!hasCurrent()) return false;
        if (runDefault()) return true;
        bool acted = false;
        const QMetaMethod dblClick = m_tree ? QMetaMethod::fromSignal(&KeyedTree::DblClick)
                                            : QMetaMethod::fromSignal(&KeyedList::DblClick);
        if (m_popup && ConnectionPeek::connected(owner(), dblClick)) {
            if (m_tree) Q_EMIT m_tree->DblClick();
            else Q_EMIT m_list->DblClick();
            acted = true;
        }
        // Opens or closes a node with children, as a double click on it does.
        if (m_tree) {
            QTreeWidgetItem* node = m_tree->currentItem();
            // A node whose children are held back has them all the same.
            const TreeNode* keyed = KeyedTree::NodeOf(node);
            const int children = keyed ? keyed->Children() : node ? node->childCount() : 0;
            if (children > 0 && m_tree->expandsOnDoubleClick()) {
                node->setExpanded(!node->isExpanded());
                acted = true;
            }
        }
        return acted;
    }

    // The right click on the current row, near its left edge, brought into view first; the top
    // left corner of an empty view.
    void popupAt(QAbstractItemView* view) {
        QPoint at(4, 4);
        const QModelIndex current = view->currentIndex();
        if (current.isValid()) {
            view->scrollTo(current);
            const QRect row = view->visualRect(current);
            if (!row.isEmpty()) at = QPoint(row.left() + std::min(16, row.width() / 2), row.center().y());
        }
        if (m_tree) Q_EMIT m_tree->MouseUp(Qt::RightButton, Qt::NoModifier, at);
        else Q_EMIT m_list->MouseUp(Qt::RightButton, Qt::NoModifier, at);
    }

    void currentMoved(const QModelIndex& current) {
        if (!m_byKey || !current.isValid()) return;
        m_byKey = false;
        QPointer<QAbstractItemView> view = m_keyView;
        if (m_tree) {
            if (TreeNode* node = KeyedTree::NodeOf(m_tree->currentItem())) Q_EMIT m_tree->NodeClick(node);
        } else if (ListItem* item = KeyedList::ItemOf(m_list->tree()->currentItem())) {
            Q_EMIT m_list->ItemClick(item);
        }
        // A click's handler may hand the focus to what it shows beside the view; the keyboard
        // user is still going through the rows, so the focus stays (a window opened keeps it).
        QWidget* now = QApplication::focusWidget();
        if (view && m_hadFocus && now && now != view && now->window() == view->window()) view->setFocus(Qt::OtherFocusReason);
    }

    KeyedTree* m_tree;
    KeyedList* m_list;
    QList<QAbstractItemView*> m_views;
    QPointer<QMenu> m_popup;
    std::function<bool()> m_prepare;
    bool m_byKey = false;
    bool m_hadFocus = false;
    QPointer<QAbstractItemView> m_keyView;
};

ViewKeys* keysOf(QObject* owner) { return owner->findChild<ViewKeys*>(KeysName, Qt::FindDirectChildrenOnly); }

}  // namespace

namespace KeyedViews {

void SetPopup(KeyedTree* tree, QMenu* popup, std::function<bool()> prepare) {
    if (ViewKeys* keys = tree ? keysOf(tree) : nullptr) keys->setPopup(popup, std::move(prepare));
}

void SetPopup(KeyedList* list, QMenu* popup, std::function<bool()> prepare) {
    if (ViewKeys* keys = list ? keysOf(list) : nullptr) keys->setPopup(popup, std::move(prepare));
}

}  // namespace KeyedViews

namespace keyedviews_detail {

void InstallKeys(KeyedTree* tree) { new ViewKeys(tree, tree, nullptr); }
void InstallKeys(KeyedList* list) { new ViewKeys(list, nullptr, list); }

}  // namespace keyedviews_detail
