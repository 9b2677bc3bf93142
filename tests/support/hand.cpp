#include "hand.h"

#include <QGuiApplication>
#include <QPointer>
#include <QStyleHints>
#include <QTest>
#include <QWidget>
#include <QWindow>

Hand::Hand() : m_time(QTest::lastMouseTimestamp + 10000) {}

// Qt Test's own clicks afterwards make no double click with these.
Hand::~Hand() { QTest::lastMouseTimestamp = int(m_time + 10000); }

void Hand::click(QWidget* widget, QPoint at) {
    m_time += 2 * QGuiApplication::styleHints()->mouseDoubleClickInterval();
    pressAndRelease(widget->mapToGlobal(at.isNull() ? widget->rect().center() : at), widget->window()->windowHandle());
}

void Hand::doubleClick(QWidget* widget, int gapMs, QPoint at) {
    const QPoint global = widget->mapToGlobal(at.isNull() ? widget->rect().center() : at);
    QPointer<QWindow> first(widget->window()->windowHandle());
    click(widget, at);
    m_time += gapMs;
    pressAndRelease(global, first);
}

// The window the press goes to: the one the first press went to while it is still there (it was
// the front one), else the one at that point of the screen.
void Hand::pressAndRelease(const QPoint& global, QWindow* front) {
    for (const auto type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QWindow* window = front;
        if (!window || !window->isVisible() || !window->geometry().contains(global))
            window = QGuiApplication::topLevelAt(global);
        if (!window) return;
        const QPointF local = window->mapFromGlobal(QPointF(global));
        const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
        qt_handleMouseEvent(window, local, QPointF(global), held, Qt::LeftButton, type, Qt::NoModifier, int(m_time));
        QCoreApplication::processEvents();
        m_time += 5;
    }
}
