#include "validate.h"

#include <QApplication>
#include <QEvent>
#include <QHash>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QWidget>

namespace {

class Validator : public QObject {
public:
    QHash<QWidget*, std::function<bool()>> checks;
    bool running = false;

    bool runCheck(QWidget* box) {
        const auto it = checks.constFind(box);
        if (it == checks.constEnd() || running) return true;
        running = true;
        QPointer<QWidget> guard(box);
        const bool ok = it.value()();
        running = false;
        if (!ok && guard) guard->setFocus(Qt::OtherFocusReason);
        return ok;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (checks.isEmpty() || running) return false;
        QWidget* focus = QApplication::focusWidget();
        if (!focus) return false;
        QWidget* box = nullptr;
        for (QWidget* w = focus; w; w = w->parentWidget()) {
            if (checks.contains(w)) {
                box = w;
                break;
            }
            if (w->isWindow()) break;
        }
        if (!box) return false;
        if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick) {
            auto* target = qobject_cast<QWidget*>(watched);
            if (!target || target == box || box->isAncestorOf(target)) return false;
            if (target->window() != box->window()) return false;
            // Only a control that would take the focus (or a button) moves it away.
            bool takesFocus = false;
            for (QWidget* w = target; w && !w->isWindow(); w = w->parentWidget()) {
                if (w->focusPolicy() & Qt::ClickFocus) {
                    takesFocus = true;
                    break;
                }
            }
            if (!takesFocus || !target->isEnabled()) return false;
            return !runCheck(box);
        }
        if (event->type() == QEvent::KeyPress && watched == focus) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Tab || key == Qt::Key_Backtab) return !runCheck(box);
        }
        return false;
    }
};

Validator& validator() {
    static Validator* v = [] {
        auto* created = new Validator;
        qApp->installEventFilter(created);
        return created;
    }();
    return *v;
}

}  // namespace

namespace Validation {

void Install(QWidget* box, std::function<bool()> check) {
    Validator& v = validator();
    v.checks.insert(box, std::move(check));
    QObject::connect(box, &QObject::destroyed, &v, [box] { validator().checks.remove(box); });
}

bool Run(QWidget* box) { return validator().runCheck(box); }

}  // namespace Validation
