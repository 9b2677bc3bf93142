#include "windowplace.h"

#include <QAbstractButton>
#include <QApplication>
#include <QBoxLayout>
#include <QComboBox>
#include <QDialog>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLayout>
#include <QMainWindow>
#include <QMargins>
#include <QPointer>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <QWindowStateChangeEvent>

#include <algorithm>

namespace WindowPlace {

namespace {

bool& placedOffscreen() {
    static bool placed = false;
    return placed;
}

// The offscreen and minimal platforms draw into memory: no desktop, no window manager.
bool windowsAreSeen() {
    const QString platform = QGuiApplication::platformName();
    if (platform == QLatin1String("offscreen")) return placedOffscreen();
    return platform != QLatin1String("minimal");
}

// A dialog not moved places itself as it is shown (QDialog::showEvent).
bool centresItself(const QWidget* window) {
    return !window->testAttribute(Qt::WA_Moved) && qobject_cast<const QDialog*>(window);
}

// Such a dialog centres itself on its owner, when its owner is shown.
bool placesItself(const QWidget* window) {
    const QWidget* owner = window->parentWidget();
    return centresItself(window) && owner && owner->isVisible();
}

// A frame of that size centred on the frame of the owner's window.
QRect centredOn(const QSize& frameSize, const QWidget* owner) {
    QRect frame(QPoint(), frameSize);
    frame.moveCenter(owner->window()->frameGeometry().center());
    return frame;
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

bool holdsButton(const QLayout* row) {
    for (int i = 0; i < row->count(); ++i)
        if (qobject_cast<QAbstractButton*>(row->itemAt(i)->widget())) return true;
    return false;
}

// The row of buttons a window's layout ends with (OK, Cancel, Add ...), taken out of it: the
// last item of the layout, or of the column it ends with, when that is a row holding a button.
// around: what the row stood within, as margins of its own (the sides and the bottom of the
// layouts it was in, and their spacing above it).
QLayout* takeLastRow(QLayout* layout, QMargins* around) {
    QMargins outside;
    for (auto* column = qobject_cast<QBoxLayout*>(layout); column && column->count() > 0;) {
        if (column->direction() != QBoxLayout::TopToBottom) return nullptr;
        const QMargins m = column->contentsMargins();
        outside += QMargins(m.left(), 0, m.right(), m.bottom());
        QLayout* last = column->itemAt(column->count() - 1)->layout();
        auto* box = qobject_cast<QBoxLayout*>(last);
        if (!box) return nullptr;
        if (box->direction() == QBoxLayout::LeftToRight && holdsButton(box)) {
            outside.setTop(std::max(column->spacing(), 0));
            column->takeAt(column->count() - 1);  // the row itself
            *around = outside;
            return box;
        }
        column = box;
    }
    return nullptr;
}

// Boxes that list their entries are as wide as the longest by themselves (a nutrition item of 77
// letters): on a screen too narrow for that they take the width of a few words, and what more
// the window has. False when the window has none.
bool relaxWidths(QWidget* window) {
    bool relaxed = false;
    for (QComboBox* box : window->findChildren<QComboBox*>()) {
        const QComboBox::SizeAdjustPolicy policy = box->sizeAdjustPolicy();
        if (policy != QComboBox::AdjustToContents && policy != QComboBox::AdjustToContentsOnFirstShow) continue;
        box->setMinimumContentsLength(std::max(box->minimumContentsLength(), 12));
        box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        // The box keeps the minimum it measured by its entries: the width of the few words is
        // its minimum now, unless one was set for it.
        if (box->minimumWidth() == 0) box->setMinimumWidth(box->sizeHint().width());
        relaxed = true;
    }
    return relaxed;
}

// Puts the content of a window that cannot be made as small as room into a scroll area, so that
// the window can, and every control of it is still reached. A main window's central widget
// scrolls, its menus and tool bars stay. The row of buttons the content ends with stays below
// the area, in view; the area scrolls only the ways the content does not fit, and the window
// takes as much of the room as the content wants. False when the content cannot be moved.
bool scrollContent(QWidget* window, const QSize& room) {
    static const char* const Scrolled = "windowPlaceScrolled";
    if (window->property(Scrolled).toBool()) return false;
    // The size the content takes whole, as laid out for the window.
    const QSize whole = window->size().expandedTo(window->minimumSize());
    auto* area = new QScrollArea;
    area->setObjectName(QStringLiteral("WindowPlaceScroll"));
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    QMargins around;
    QLayout* row = nullptr;
    QWidget* page = nullptr;
    if (auto* main = qobject_cast<QMainWindow*>(window)) {
        if (!main->centralWidget()) {
            delete area;
            return false;
        }
        page = main->takeCentralWidget();
        if (page->layout()) row = takeLastRow(page->layout(), &around);
        area->setWidget(page);
        if (row) {
            auto* holder = new QWidget;
            auto* column = new QVBoxLayout(holder);
            column->setContentsMargins(0, 0, 0, 0);
            column->setSpacing(0);
            column->addWidget(area, 1);
            column->addLayout(row);
            main->setCentralWidget(holder);
        } else {
            main->setCentralWidget(area);
        }
    } else {
        QLayout* own = window->layout();
        const bool fixedByLayout = own && own->sizeConstraint() == QLayout::SetFixedSize;
        if (own) row = takeLastRow(own, &around);
        QLayout* moved = own ? moveItems(own) : nullptr;
        if (!moved) {
            delete area;
            return false;
        }
        delete own;
        page = new QWidget;
        // The page takes the layout's widgets from the window with it.
        page->setLayout(moved);
        // A minimum set on the window beyond what its content needs stays the content's (not
        // the size a fixed layout held the window at: the content needs less).
        const QSize needs = moved->totalMinimumSize();
        if (!fixedByLayout && window->minimumWidth() > needs.width()) page->setMinimumWidth(window->minimumWidth());
        if (!fixedByLayout && window->minimumHeight() > needs.height()) page->setMinimumHeight(window->minimumHeight());
        area->setWidget(page);
        auto* holder = new QVBoxLayout(window);
        holder->setContentsMargins(0, 0, 0, 0);
        holder->setSpacing(0);
        holder->addWidget(area, 1);
        if (row) holder->addLayout(row);
    }
    if (row) row->setContentsMargins(row->contentsMargins() + around);
    window->setProperty(Scrolled, true);
    // The content's minimum is the page's now; the window's follows from the ways it scrolls.
    const QSize most = window->maximumSize();
    window->setMinimumSize(0, 0);
    window->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    window->layout()->activate();

    // The ways the content does not fit scroll, a scroll bar taking room from the other way;
    // the window never cuts the page the way it does not scroll.
    const int bar = area->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, area);
    const QSize pageLeast = page->minimumSizeHint().expandedTo(page->minimumSize());
    const auto windowLeast = [&](int width, int height) {
        area->setMinimumSize(width, height);
        window->layout()->activate();
        return window->minimumSize();
    };
    bool down = windowLeast(pageLeast.width(), pageLeast.height()).height() > room.height();
    const bool sideways = windowLeast(pageLeast.width() + (down ? bar : 0), 0).width() > room.width();
    if (sideways && !down) down = windowLeast(0, pageLeast.height() + bar).height() > room.height();
    area->setHorizontalScrollBarPolicy(sideways ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    area->setVerticalScrollBarPolicy(down ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    const QSize least = windowLeast(sideways ? 0 : pageLeast.width() + (down ? bar : 0),
                                    down ? 0 : pageLeast.height() + (sideways ? bar : 0));
    window->setMinimumSize(least.boundedTo(room));
    // As large as the content was laid out whole, and a scroll bar more, where the room allows;
    // a window held at a size by its layout grows no larger.
    const QSize wanted(whole.width() + (down && !sideways ? bar : 0), whole.height() + (sideways && !down ? bar : 0));
    if (most.width() < QWIDGETSIZE_MAX || most.height() < QWIDGETSIZE_MAX)
        window->setMaximumSize(wanted.boundedTo(most.grownBy(QMargins(0, 0, down ? bar : 0, sideways ? bar : 0)))
                                   .boundedTo(room)
                                   .expandedTo(window->minimumSize()));
    window->layout()->activate();
    window->resize(wanted.boundedTo(room).expandedTo(window->minimumSize()));
    return true;
}

// Checks a window's frame when the window manager has placed it after a show: once the moves
// the manager reports have stopped for a moment, with the frame known; a few fits at most,
// should it not follow them. Not at each move: while the manager frames a window (openbox) it
// reports it for an instant at the screen's corner, less its title bar, before the place it
// puts it; fitted then, the window would be moved into that corner.
class PlacedWatch : public QObject {
public:
    explicit PlacedWatch(QWidget* window) : QObject(window), m_window(window) {
        setObjectName(QStringLiteral("WindowPlace_PlacedWatch"));
        m_settled.setSingleShot(true);
        m_settled.setInterval(SettleMs);
        connect(&m_settled, &QTimer::timeout, this, &PlacedWatch::check);
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != m_window) return false;
        if (event->type() == QEvent::Show && !event->spontaneous()) {
            m_tries = 3;
            // A dialog that places itself takes its size and place in its own show handling,
            // after this, and is fitted there (FitUnframed): moved now, it would not centre
            // itself, and would open in the screen's corner.
            if (!centresItself(m_window)) FitUnframed(m_window);
        }
        // Restored from maximised: some managers (icewm) give back a frame as large as the
        // screen's whole work area, title bar and borders beyond it.
        if (event->type() == QEvent::WindowStateChange) {
            const auto* change = static_cast<QWindowStateChangeEvent*>(event);
            const Qt::WindowStates filling = Qt::WindowMaximized | Qt::WindowFullScreen;
            if ((change->oldState() & filling) && !(m_window->windowState() & filling) && m_window->isVisible()) {
                m_tries = 3;
                m_settled.start();
            }
        }
        if (event->type() == QEvent::Hide && !event->spontaneous()) {
            m_tries = 0;
            m_settled.stop();
        }
        if ((event->type() == QEvent::Move || event->type() == QEvent::Resize) && event->spontaneous() && m_tries > 0)
            m_settled.start();
        return false;
    }

private:
    // How long the manager's reports must have stopped: its framing comes in one burst.
    static constexpr int SettleMs = 80;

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
    QTimer m_settled;
};

// The program's windows in the order they were last active, the latest last.
QList<QPointer<QWidget>>& activeOrder() {
    static QList<QPointer<QWidget>> windows;
    return windows;
}

void noteActive(QWindow* focus) {
    if (!focus) return;
    QWidget* active = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->windowHandle() == focus) active = w;
    // Windows the user works in, not a menu, tip or splash.
    if (!active || (active->windowType() != Qt::Window && active->windowType() != Qt::Dialog)) return;
    auto& order = activeOrder();
    order.removeIf([active](const QPointer<QWidget>& w) { return !w || w == active; });
    order.append(active);
    if (order.size() > 32) order.removeFirst();
}

// Follows which window is active from the first window placed on.
void watchActivation() {
    static bool watching = false;
    if (watching) return;
    auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    if (!app) return;
    watching = true;
    QObject::connect(app, &QGuiApplication::focusWindowChanged, app, &noteActive);
    noteActive(QGuiApplication::focusWindow());
}

}  // namespace

QWidget* UsersWindow() {
    watchActivation();
    if (QWidget* active = QApplication::activeWindow()) return active;
    // The window last active still shown: the user went to another program.
    const auto& order = activeOrder();
    if (order.isEmpty() || (order.last() && order.last()->isVisible())) return nullptr;
    for (auto w = order.crbegin(); w != order.crend(); ++w)
        if (*w && (*w)->isVisible()) return *w;
    return nullptr;
}

QWidget* Opener(const QWidget* dialog) {
    QWidget* opener = QApplication::activeModalWidget();
    if (!opener || opener == dialog || !opener->isVisible()) opener = UsersWindow();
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

bool ManagedNormal(const QWidget* window) {
    if (!window || !window->isWindow()) return false;
    const Qt::WindowType type = window->windowType();
    if (type != Qt::Window && type != Qt::Dialog) return false;
    return !(window->windowFlags() & Qt::X11BypassWindowManagerHint);
}

QMargins FrameMargins(const QWidget* window) {
    if (QWindow* own = window->windowHandle(); own && window->isVisible()) {
        const QMargins m = own->frameMargins();
        if (!m.isNull()) return m;
    }
    QMargins widest;
    for (QWidget* other : QApplication::topLevelWidgets()) {
        if (other == window || !other->isVisible() || !other->windowHandle()) continue;
        // A tray icon's window has no frame of its own: the tray it is taken into (the bar
        // around it, 1000 pixels at one side) reads as one.
        if (!ManagedNormal(other)) continue;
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

QRect NormalWithin(const QWidget* window, const QRect& available) {
    const QMargins margins = FrameMargins(window);
    const QRect client = available.marginsRemoved(margins);
    return QRect(client.topLeft(), client.size().expandedTo(window->minimumSize()));
}

void FitUnframed(QWidget* window) {
    if (!window || !window->isWindow() || !windowsAreSeen() || !window->isVisible()) return;
    if (window->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)) return;
    // Framed already: the manager's own frame is checked once it has placed the window.
    if (window->frameGeometry() != window->geometry()) return;
    // A window never placed is left where the window manager puts it.
    const bool centred = centresItself(window);
    if (!window->testAttribute(Qt::WA_Moved) && !centred) return;
    QScreen* screen = screenOf(window);
    if (!screen) return;
    const QMargins margins = FrameMargins(window);
    // A dialog's frame is centred on its owner's by the frame it will get, whatever corner the
    // platform took for its position; with no owner shown, on the screen (the corner Qt takes
    // for a box as tall as the screen is the frame's, which icewm gives the window itself).
    QRect frame = window->geometry().marginsAdded(margins);
    if (placesItself(window)) {
        frame = centredOn(window->size().grownBy(margins), window->parentWidget());
    } else if (centred) {
        frame = QRect(QPoint(), window->size().grownBy(margins));
        frame.moveCenter(screen->availableGeometry().center());
    }
    const QRect fitted = FitFrame(frame, screen->availableGeometry());
    const QRect client = fitted.marginsRemoved(margins);
    const QRect placed(client.topLeft(), client.size().expandedTo(window->minimumSize()));
    if (placed != window->geometry()) window->setGeometry(placed);
    // Placed as a dialog places itself, not moved: it is centred again at its next show.
    if (centred) window->setAttribute(Qt::WA_Moved, false);
}

void PlaceOffscreen(bool on) { placedOffscreen() = on; }

void KeepOnScreen(QWidget* window) {
    if (!window || !window->isWindow() || !windowsAreSeen()) return;
    watchActivation();
    if (window->findChild<PlacedWatch*>(QStringLiteral("WindowPlace_PlacedWatch"), Qt::FindDirectChildrenOnly)) return;
    window->installEventFilter(new PlacedWatch(window));
}

void CentreOnScreen(QWidget* window) {
    if (!window || !window->isWindow() || !windowsAreSeen()) return;
    // Sized as it shows, no larger than the screen takes, then its frame centred.
    FitOnScreen(window);
    if (window->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)) return;
    QScreen* screen = screenOf(window);
    if (!screen) return;
    const QRect available = screen->availableGeometry();
    const QMargins margins = FrameMargins(window);
    QRect frame(QPoint(), window->size().grownBy(margins));
    frame.moveCenter(available.center());
    const QRect fitted = FitFrame(frame, available);
    window->setGeometry(QRect(fitted.topLeft() + QPoint(margins.left(), margins.top()), window->size()));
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
    // A window too wide lays its content out narrower first; what still does not fit scrolls.
    if (window->minimumWidth() > room.width() && relaxWidths(window))
        if (QLayout* layout = window->layout()) layout->activate();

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
