/*
 * Sends key presses through Qt Test and looks at the focus, the current row or the active menu
 * item again before it chooses the next press, so a walk follows what the widgets really did. Each
 * walk is bounded: a focus or a menu that goes round in circles ends in false, not in a hang. The
 * walks keep no state between calls.
 */
#include "keywalk.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTest>
#include <QTreeWidget>

namespace testsupport {

namespace {
bool focusIn(QWidget* target) {
    QWidget* focus = QApplication::focusWidget();
    return focus && (focus == target || target->isAncestorOf(focus));
}

bool isAncestor(const QTreeWidgetItem* up, const QTreeWidgetItem* item) {
    for (const QTreeWidgetItem* p = item->parent(); p; p = p->parent())
        if (p == up) return true;
    return false;
}
}  // namespace

bool tabTo(QWidget* target) {
    for (int presses = 0; presses < 60; ++presses) {
        if (focusIn(target)) return true;
        QWidget* focus = QApplication::focusWidget();
        if (!focus) return false;
        QTest::keyClick(focus, Qt::Key_Tab);
    }
    // The loop looks before each press, so the sixtieth press still needs a look of its own.
    return focusIn(target);
}

bool arrowTo(QTreeWidget* view, QTreeWidgetItem* item) {
    if (!view->hasFocus()) return false;
    QTest::keyClick(view, Qt::Key_Home);
    for (int presses = 0; presses < 400; ++presses) {
        QTreeWidgetItem* current = view->currentItem();
        if (current == item) {
            // The row the view started on is current without being selected: Space picks it.
            if (!item->isSelected()) QTest::keyClick(view, Qt::Key_Space);
            return item->isSelected();
        }
        // Closed rows that do not lead to item are passed with Down and stay closed.
        if (current && !current->isExpanded() && isAncestor(current, item)) {
            QTest::keyClick(view, Qt::Key_Right);
            // Without this return, a row that refuses to open would get Right again until the
            // presses run out.
            if (!current->isExpanded()) return false;
            continue;
        }
        QTest::keyClick(view, Qt::Key_Down);
        if (view->currentItem() == current) return false;  // the last row
    }
    return false;
}

bool chooseFromPopup(QAction* action) {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!menu || !menu->actions().contains(action)) return false;
    for (int presses = 0; presses < 60 && menu->activeAction() != action; ++presses) QTest::keyClick(menu, Qt::Key_Down);
    if (menu->activeAction() != action) return false;
    QTest::keyClick(menu, Qt::Key_Return);
    return true;
}

}  // namespace testsupport
