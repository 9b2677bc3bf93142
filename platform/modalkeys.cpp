// A key pressed in a modal window belongs to that window. Enter or Escape closes a message box
// or a dialog on its way down; the window the focus returns to must not take the same key's way
// up (nor the presses the keyboard repeats while the key is held) as a key of its own, or a
// handler there that acts on the key coming up opens the box again at once.
#include <QApplication>
#include <QHash>
#include <QKeyEvent>
#include <QPointer>
#include <QWidget>

namespace {

bool isModal(const QWidget* window) { return window && (window->isModal() || window->windowModality() != Qt::NonModal); }

class ModalKeys : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type type = event->type();
        if (type != QEvent::KeyPress && type != QEvent::KeyRelease) return false;
        auto* widget = qobject_cast<QWidget*>(watched);
        if (!widget) return false;
        auto* key = static_cast<QKeyEvent*>(event);
        const int code = key->key();
        if (code == 0 || code == Qt::Key_unknown) return false;
        QWidget* window = widget->window();
        const auto it = m_held.find(code);
        if (type == QEvent::KeyPress && !key->isAutoRepeat()) {
            // A fresh press: whatever was held before came up unseen.
            if (isModal(window)) m_held.insert(code, window);
            else if (it != m_held.end()) m_held.erase(it);
            return false;
        }
        if (it == m_held.end()) return false;
        if (it.value() == window) {
            if (type == QEvent::KeyRelease && !key->isAutoRepeat()) m_held.erase(it);
            return false;
        }
        // The modal window the key went down in is gone: the key is not this window's.
        if (type == QEvent::KeyRelease && !key->isAutoRepeat()) m_held.erase(it);
        key->accept();
        return true;
    }

private:
    QHash<int, QPointer<QWidget>> m_held;
};

void startModalKeys() {
    if (auto* app = qobject_cast<QApplication*>(QCoreApplication::instance())) app->installEventFilter(new ModalKeys(app));
}
Q_COREAPP_STARTUP_FUNCTION(startModalKeys)

}  // namespace
