#include "windowplace.h"

#include <QApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QLayout>
#include <QMargins>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace WindowPlace {

namespace {

// The offscreen and minimal platforms draw into memory: no desktop, no window manager.
bool windowsAreSeen() {
    const QString platform = QGuiApplication::platformName();
    return platform != QLatin1String("offscreen") && platform != QLatin1String("minimal");
}

QScreen* screenOf(const QWidget* window) {
    if (window->testAttribute(Qt::WA_Moved) || window->isVisible())
        if (QScreen* s = QGuiApplication::screenAt(window->frameGeometry().center())) return s;
    if (QWidget* parent = window->parentWidget())
        if (QScreen* s = parent->window()->screen()) return s;
    return window->screen() ? window->screen() : QGuiApplication::primaryScreen();
}

}  // namespace

QWidget* Opener(const QWidget* dialog) {
    QWidget* opener = QApplication::activeModalWidget();
    if (!opener || opener == dialog || !opener->isVisible()) opener = QApplication::activeWindow();
    if (opener && opener->windowType() == Qt::Popup)
        opener = opener->parentWidget() ? opener->parentWidget()->window() : nullptr;
    if (!opener || !opener->isVisible()) return nullptr;
    opener = opener->window();
    if (dialog && (opener == dialog || dialog->isAncestorOf(opener))) return nullptr;
    return opener;
}

void OwnByOpener(QWidget* dialog) {
    if (!dialog || !dialog->isWindow()) return;
    QWidget* opener = Opener(dialog);
    if (!opener || !opener->windowHandle()) return;
    // The native window must exist to be told; a later setParent() makes a new one.
    dialog->winId();
    if (QWindow* own = dialog->windowHandle(); own && own != opener->windowHandle())
        own->setTransientParent(opener->windowHandle());
}

QMargins FrameMargins(const QWidget* window) {
    if (QWindow* own = window->windowHandle(); own && window->isVisible()) {
        const QMargins m = own->frameMargins();
        if (!m.isNull()) return m;
    }
    QMargins widest;
    for (QWidget* other : QApplication::topLevelWidgets()) {
        if (other == window || !other->isVisible() || !other->windowHandle()) continue;
        if (other->windowType() == Qt::Popup || other->windowType() == Qt::ToolTip) continue;
        // A maximized window may be framed without its sides (xfwm4): not the frame to go by.
        if (other->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)) continue;
        const QMargins m = other->windowHandle()->frameMargins();
        widest = QMargins(std::max(widest.left(), m.left()), std::max(widest.top(), m.top()),
                          std::max(widest.right(), m.right()), std::max(widest.bottom(), m.bottom()));
    }
    return widest.isNull() ? QMargins(10, 40, 10, 10) : widest;
}

QRect FitFrame(const QRect& frame, const QRect& available) {
    if (!available.isValid() || !frame.isValid()) return frame;
    QRect fitted(frame.topLeft(), frame.size().boundedTo(available.size()));
    if (fitted.right() > available.right()) fitted.moveRight(available.right());
    if (fitted.bottom() > available.bottom()) fitted.moveBottom(available.bottom());
    if (fitted.left() < available.left()) fitted.moveLeft(available.left());
    if (fitted.top() < available.top()) fitted.moveTop(available.top());
    return fitted;
}

void FitOnScreen(QWidget* window) {
    if (!window || !window->isWindow() || !windowsAreSeen()) return;
    if (window->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)) return;
    // Placed by the size it shows at: showing lays the window out, which makes it no smaller
    // than its contents need, and gives a window never sized the size they ask for.
    window->ensurePolished();
    if (QLayout* layout = window->layout()) layout->activate();
    if (!window->testAttribute(Qt::WA_Resized)) window->adjustSize();
    QScreen* screen = screenOf(window);
    if (!screen) return;
    const QRect available = screen->availableGeometry();
    const QMargins margins = FrameMargins(window);
    const QSize frameSize = window->size().grownBy(margins);
    QWidget* owner = window->parentWidget() ? window->parentWidget()->window() : nullptr;

    QRect frame;
    if (window->isVisible()) {
        frame = window->frameGeometry();
    } else if (window->testAttribute(Qt::WA_Moved)) {
        // Before its native window exists a window's position is its frame's; after, its own.
        const QPoint corner = window->testAttribute(Qt::WA_WState_Created)
                                  ? window->geometry().topLeft() - QPoint(margins.left(), margins.top())
                                  : window->pos();
        frame = QRect(corner, frameSize);
    } else if (qobject_cast<QDialog*>(window) && owner && owner->isVisible()) {
        // A dialog would centre itself on its owner when shown, taking its own corner for its
        // frame's: one taller than the space left puts its title bar above the screen.
        frame = QRect(QPoint(), frameSize);
        frame.moveCenter(owner->frameGeometry().center());
    } else {
        // Placed by the window manager, which keeps a window that fits on the screen.
        const QSize size = frameSize.boundedTo(available.size()).shrunkBy(margins).expandedTo(window->minimumSize());
        if (size != window->size()) window->resize(size);
        return;
    }
    const QRect fitted = FitFrame(frame, available);
    if (fitted == frame && window->testAttribute(Qt::WA_Moved)) return;
    const QRect client(fitted.topLeft() + QPoint(margins.left(), margins.top()),
                       fitted.size().shrunkBy(margins).expandedTo(window->minimumSize()));
    if (client != window->geometry()) window->setGeometry(client);
}

}  // namespace WindowPlace
