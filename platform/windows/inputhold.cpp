#include "inputhold.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QWidget>
#include <QWindow>

namespace {

// Events that come from the user's keyboard, mouse, pen or touch, and act. A move of the mouse
// with no button down only shows where it is.
bool actsForUser(QEvent* event) {
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::InputMethod:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::NonClientAreaMouseButtonPress:
    case QEvent::NonClientAreaMouseButtonRelease:
    case QEvent::NonClientAreaMouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
    case QEvent::TabletMove:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
        return true;
    case QEvent::MouseMove:
        return static_cast<QMouseEvent*>(event)->buttons() != Qt::NoButton;
    default:
        return false;
    }
}

QList<InputHold*>& holds() {
    static QList<InputHold*> list;
    return list;
}

bool within(const QWidget* widget, const QWidget* holder) {
    return holder && (widget == holder || holder->isAncestorOf(widget));
}

}  // namespace

class InputHoldFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (holds().isEmpty() || !event->spontaneous() || !actsForUser(event)) return false;
        auto* widget = qobject_cast<QWidget*>(watched);
        if (!widget) return false;  // the window's own handling hands it on to a widget
        const InputHold* hold = holds().last();
        for (const QPointer<QWidget>& taker : hold->m_takers)
            if (within(widget, taker)) return false;
        // A box the work shows in the middle of it (a question, a failure) takes its answer.
        QWidget* modal = QApplication::activeModalWidget();
        if (modal && modal != hold->m_modalBefore && within(widget, modal)) return false;
        // Taken, so that no shortcut runs for it and no parent sees it.
        event->accept();
        return true;
    }
};

namespace {
// Work run without windows (a command-line report, the website's generation under a plain core
// application) has no user input to hold, and no widgets to ask about.
bool hasWidgets() { return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr; }

QPointer<InputHoldFilter>& filter() {
    static QPointer<InputHoldFilter> f;
    return f;
}
}  // namespace

InputHold::InputHold(const QList<QWidget*>& takers)
    : m_modalBefore(hasWidgets() ? QApplication::activeModalWidget() : nullptr) {
    for (QWidget* taker : takers)
        if (taker) m_takers << taker;
    if (holds().isEmpty() && !filter() && hasWidgets()) {
        filter() = new InputHoldFilter(qApp);
        qApp->installEventFilter(filter());
    }
    holds().append(this);
}

InputHold::~InputHold() {
    holds().removeOne(this);
    if (holds().isEmpty() && filter()) delete filter().data();
}

bool InputHold::Active() { return !holds().isEmpty(); }

void RunEventsHoldingInput(const QList<QWidget*>& takers, QEventLoop::ProcessEventsFlags flags) {
    InputHold hold(takers);
    QCoreApplication::processEvents(flags);
}

void SyncHoldingInput() {
    InputHold hold;
    QGuiApplication::sync();
}

void HeldWait::Run(int timeoutMs, QEventLoop::ProcessEventsFlags flags) {
    InputHold hold;
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, &m_loop, &QEventLoop::quit);
    deadline.start(timeoutMs);
    m_loop.exec(flags);
}

void HeldWait::Stop() { m_loop.quit(); }

void RunModalLoop(const std::function<bool()>& ended) {
    while (!ended()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

void RunUntilFinished(QDialog* dialog) {
    QEventLoop loop;
    QObject::connect(dialog, &QObject::destroyed, &loop, &QEventLoop::quit);
    QObject::connect(dialog, &QDialog::finished, &loop, &QEventLoop::quit);
    loop.exec();
}

namespace {

// Pairs the two presses of a double click. The window system's press comes to the window first
// (watched is then a QWindow), then to the widget under the pointer, then to that widget's
// parents while they pass it on: the first widget after the window is the one pressed.
class PressPairing : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type type = event->type();
        if ((type != QEvent::MouseButtonPress && type != QEvent::MouseButtonDblClick) || !event->spontaneous())
            return false;
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (watched->isWindowType()) {
            if (type == QEvent::MouseButtonDblClick) {
                m_awaiting = Awaiting::DoubleClick;
            } else if (!(mouse->flags() & Qt::MouseEventCreatedDoubleClick)) {
                // A press of its own (the second press of a double click reaches no widget: its
                // double click does). Until a widget takes it, no control has the first press.
                m_pressed = nullptr;
                m_awaiting = Awaiting::Press;
            } else {
                return false;
            }
            m_awaitingTime = mouse->timestamp();
            return false;
        }
        auto* widget = qobject_cast<QWidget*>(watched);
        // Events sent straight to a widget, not through its window, are taken as they come.
        if (!widget || mouse->timestamp() != m_awaitingTime) return false;
        if (type == QEvent::MouseButtonPress) {
            if (m_awaiting == Awaiting::Press) {
                m_pressed = widget;
                m_awaiting = Awaiting::Nothing;
            }
            return false;
        }
        if (m_awaiting != Awaiting::DoubleClick) return false;
        m_awaiting = Awaiting::Nothing;
        if (m_pressed == widget) {
            if (!isCommandButton(widget)) return false;
            event->accept();
            return true;
        }
        // The first press went to another control, or to one that is gone: this one starts anew.
        m_pressed = widget;
        QMouseEvent press(QEvent::MouseButtonPress, mouse->position(), mouse->scenePosition(), mouse->globalPosition(),
                          mouse->button(), mouse->buttons(), mouse->modifiers(), mouse->pointingDevice());
        press.setTimestamp(mouse->timestamp());
        QCoreApplication::sendEvent(widget, &press);
        event->setAccepted(press.isAccepted());
        return true;
    }

private:
    static bool isCommandButton(const QWidget* widget) {
        const auto* button = qobject_cast<const QAbstractButton*>(widget);
        if (!button || button->isCheckable() || button->autoRepeat()) return false;
        return qobject_cast<const QPushButton*>(button) || qobject_cast<const QToolButton*>(button);
    }

    enum class Awaiting { Nothing, Press, DoubleClick };
    Awaiting m_awaiting = Awaiting::Nothing;
    quint64 m_awaitingTime = 0;  // the window's event the widgets' one must match
    QPointer<QWidget> m_pressed;
};

void pairPresses() {
    auto* app = QCoreApplication::instance();
    app->installEventFilter(new PressPairing(app));
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(pairPresses)
