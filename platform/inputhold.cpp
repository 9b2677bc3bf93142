#include "inputhold.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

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
