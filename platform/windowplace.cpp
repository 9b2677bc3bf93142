#include "windowplace.h"

#include <QApplication>
#include <QBoxLayout>
#include <QDialog>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLayout>
#include <QMainWindow>
#include <QMargins>
#include <QScreen>
#include <QScrollArea>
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

// The items of a window's own layout, moved into a layout of the same kind for another widget;
// null for a kind not moved (the window then keeps its layout).
QLayout* moveItems(QLayout* from) {
    QLayout* to = nullptr;
    if (auto* box = qobject_cast<QBoxLayout*>(from)) {
        auto* moved = new QBoxLayout(box->direction());
        moved->setSpacing(box->spacing());
        while (box->count() > 0) {
            const int stretch = box->stretch(0);
            QLayoutItem* item = box->takeAt(0);
            // A nested layout needs its new owner told; a widget or a spacer moves as it is.
            if (QLayout* nested = item->layout())
                moved->addLayout(nested, stretch);
            else
                moved->addItem(item);
            moved->setStretch(moved->count() - 1, stretch);
        }
        to = moved;
    } else if (auto* grid = qobject_cast<QGridLayout*>(from)) {
        auto* moved = new QGridLayout;
        moved->setHorizontalSpacing(grid->horizontalSpacing());
        moved->setVerticalSpacing(grid->verticalSpacing());
        moved->setOriginCorner(grid->originCorner());
        for (int r = 0; r < grid->rowCount(); ++r) {
            moved->setRowStretch(r, grid->rowStretch(r));
            moved->setRowMinimumHeight(r, grid->rowMinimumHeight(r));
        }
        for (int c = 0; c < grid->columnCount(); ++c) {
            moved->setColumnStretch(c, grid->columnStretch(c));
            moved->setColumnMinimumWidth(c, grid->columnMinimumWidth(c));
        }
        while (grid->count() > 0) {
            int row = 0, column = 0, rows = 1, columns = 1;
            grid->getItemPosition(0, &row, &column, &rows, &columns);
            QLayoutItem* item = grid->takeAt(0);
            if (QLayout* nested = item->layout())
                moved->addLayout(nested, row, column, rows, columns, item->alignment());
            else
                moved->addItem(item, row, column, rows, columns, item->alignment());
        }
        to = moved;
    }
    if (!to) return nullptr;
    to->setContentsMargins(from->contentsMargins());
    to->setSizeConstraint(QLayout::SetDefaultConstraint);
    return to;
}

// Puts the content of a window that cannot be made as small as room into a scroll area, so that
// the window can, and every control of it is still reached. A main window's central widget
// scrolls, its menus and tool bars stay. False when the content cannot be moved.
bool scrollContent(QWidget* window, const QSize& room) {
    static const char* const Scrolled = "windowPlaceScrolled";
    if (window->property(Scrolled).toBool()) return false;
    auto* area = new QScrollArea;
    area->setObjectName(QStringLiteral("WindowPlaceScroll"));
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    if (auto* main = qobject_cast<QMainWindow*>(window)) {
        if (!main->centralWidget()) {
            delete area;
            return false;
        }
        area->setWidget(main->takeCentralWidget());
        main->setCentralWidget(area);
    } else {
        QLayout* own = window->layout();
        QLayout* moved = own ? moveItems(own) : nullptr;
        if (!moved) {
            delete area;
            return false;
        }
        delete own;
        auto* page = new QWidget;
        // The page takes the layout's widgets from the window with it.
        page->setLayout(moved);
        // A minimum set on the window beyond what its content needs stays the content's.
        const QSize needs = moved->totalMinimumSize();
        if (window->minimumWidth() > needs.width()) page->setMinimumWidth(window->minimumWidth());
        if (window->minimumHeight() > needs.height()) page->setMinimumHeight(window->minimumHeight());
        area->setWidget(page);
        auto* holder = new QVBoxLayout(window);
        holder->setContentsMargins(0, 0, 0, 0);
        holder->addWidget(area);
    }
    window->setProperty(Scrolled, true);
    // The minimum the content asked of the window is the page's now; the window keeps a size
    // that fits the room, no larger than it was.
    const QSize least = window->minimumSize().boundedTo(room);
    window->setMinimumSize(least);
    if (window->maximumSize().width() < QWIDGETSIZE_MAX || window->maximumSize().height() < QWIDGETSIZE_MAX)
        window->setMaximumSize(window->maximumSize().boundedTo(room).expandedTo(least));
    window->layout()->activate();
    return true;
}

// Checks a window's frame when the window manager has placed it after a show: the first moves
// the manager reports once the frame is known; a few fits at most, should it not follow them.
class PlacedWatch : public QObject {
public:
    explicit PlacedWatch(QWidget* window) : QObject(window), m_window(window) {
        setObjectName(QStringLiteral("WindowPlace_PlacedWatch"));
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != m_window) return false;
        if (event->type() == QEvent::Show && !event->spontaneous()) {
            m_tries = 3;
            FitUnframed(m_window);
        }
        if (event->type() == QEvent::Hide && !event->spontaneous()) m_tries = 0;
        if ((event->type() == QEvent::Move || event->type() == QEvent::Resize) && event->spontaneous() && m_tries > 0)
            check();
        return false;
    }

private:
    void check() {
        if (!m_window->isVisible() || (m_window->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen))) {
            m_tries = 0;
            return;
        }
        const QRect frame = m_window->frameGeometry();
        if (frame == m_window->geometry()) return;  // not framed yet
        QScreen* screen = screenOf(m_window);
        if (!screen) return;
        if (screen->availableGeometry().contains(frame) || frame == FitFrame(frame, screen->availableGeometry())) {
            m_tries = 0;
            return;
        }
        --m_tries;
        FitOnScreen(m_window);
    }

    QWidget* m_window;
    int m_tries = 0;
};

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

void FitUnframed(QWidget* window) {
    if (!window || !window->isWindow() || !windowsAreSeen() || !window->isVisible()) return;
    if (window->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)) return;
    // Framed already: the manager's own frame is checked once it has placed the window.
    if (window->frameGeometry() != window->geometry()) return;
    // A window never placed is left where the window manager puts it; a dialog has centred
    // itself on its owner.
    const QWidget* owner = window->parentWidget();
    if (!window->testAttribute(Qt::WA_Moved) && !(qobject_cast<QDialog*>(window) && owner && owner->isVisible())) return;
    QScreen* screen = screenOf(window);
    if (!screen) return;
    const QMargins margins = FrameMargins(window);
    const QRect frame = window->geometry().marginsAdded(margins);
    const QRect fitted = FitFrame(frame, screen->availableGeometry());
    if (fitted == frame) return;
    const QRect client = fitted.marginsRemoved(margins);
    window->setGeometry(QRect(client.topLeft(), client.size().expandedTo(window->minimumSize())));
}

void KeepOnScreen(QWidget* window) {
    if (!window || !window->isWindow() || !windowsAreSeen()) return;
    if (window->findChild<PlacedWatch*>(QStringLiteral("WindowPlace_PlacedWatch"), Qt::FindDirectChildrenOnly)) return;
    window->installEventFilter(new PlacedWatch(window));
}

void FitOnScreen(QWidget* window) {
    if (!window || !window->isWindow() || !windowsAreSeen()) return;
    KeepOnScreen(window);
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
    const QSize room = available.size().shrunkBy(margins);
    if (window->minimumWidth() > room.width() || window->minimumHeight() > room.height()) scrollContent(window, room);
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
