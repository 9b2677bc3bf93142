#include "validate.h"

#include "focushandler.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QTimer>
#include <QHash>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QSet>
#include <QWidget>

namespace {

class Validator : public QObject {
public:
    QHash<QWidget*, std::function<bool()>> checks;
    // Each box's type when its check was installed: a box in its destructor answers another.
    QHash<QWidget*, const QMetaObject*> types;
    QSet<QWidget*> skipping;
    bool skips(QWidget* w) const {
        for (; w; w = w->parentWidget()) {
            if (skipping.contains(w)) return true;
            if (w->isWindow()) break;
        }
        return false;
    }
    bool running = false;
    bool restoring = false;
    // The box whose check passed on the click or key that is moving the focus away: its
    // focus-out that follows needs no second check.
    QPointer<QWidget> passed;
    // A window came up while the check ran (a question, a box asking again).
    bool windowShown = false;

    bool runCheck(QWidget* box) {
        const auto it = checks.constFind(box);
        if (it == checks.constEnd() || running) return true;
        running = true;
        windowShown = false;
        QPointer<QWidget> guard(box);
        const bool ok = it.value()();
        running = false;
        if (!ok && guard) guard->setFocus(Qt::OtherFocusReason);
        passed = ok ? guard : QPointer<QWidget>();
        return ok;
    }

    // The focus left a box some other way (a program's setFocus, a shortcut): the check runs
    // now, and a failing one takes the focus back once the move is done.
    void focusLeft(QWidget* box, Qt::FocusReason reason) {
        if (passed == box) {
            passed = nullptr;
            return;
        }
        if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason || restoring) return;
        if (skips(QApplication::focusWidget())) return;
        const auto it = checks.constFind(box);
        if (it == checks.constEnd()) return;
        QPointer<QWidget> next = QApplication::focusWidget();
        running = true;
        windowShown = false;
        const bool ok = it.value()();
        running = false;
        if (ok) {
            if (windowShown && reason == Qt::MouseFocusReason) clickAfterPress(next);
            return;
        }
        QPointer<QWidget> guard(box);
        QTimer::singleShot(0, box, [this, guard] {
            if (!guard) return;
            // Taking the focus back checks nothing on the way: the box the user clicked into
            // was never really left by choice.
            restoring = true;
            guard->setFocus(Qt::OtherFocusReason);
            restoring = false;
        });
    }

    // The button clicked into the box's way reached its press only after a window shown by
    // the check was gone, and that window took the release: the click the user made runs now.
    static void clickAfterPress(QWidget* target) {
        QPointer<QAbstractButton> button = qobject_cast<QAbstractButton*>(target);
        if (!button) return;
        QTimer::singleShot(0, button, [button] {
            if (!button || !button->isDown()) return;
            button->setDown(false);
            if (button->isEnabled() && button->isVisible()) button->click();
        });
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (running && event->type() == QEvent::Show) {
            auto* w = qobject_cast<QWidget*>(watched);
            if (w && w->isWindow()) windowShown = true;
        }
        if (checks.isEmpty() || running) return false;
        if (event->type() == QEvent::FocusOut) {
            auto* box = qobject_cast<QWidget*>(watched);
            // No check runs while the box or its window is being destroyed.
            if (box && checks.contains(box) && FocusHandler::MayRun(box, types.value(box), static_cast<QFocusEvent*>(event)))
                focusLeft(box, static_cast<QFocusEvent*>(event)->reason());
            return false;
        }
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
            if (!takesFocus || !target->isEnabled() || skips(target)) return false;
            if (runCheck(box)) {
                // A window shown by the check took the button's release: the press alone would
                // leave the button down and unclicked. The click the user made runs once the
                // window is gone.
                auto* button = qobject_cast<QAbstractButton*>(target);
                if (!windowShown || !button) return false;
                passed = nullptr;
                QPointer<QAbstractButton> clicked(button);
                QTimer::singleShot(0, button, [clicked] {
                    if (clicked && clicked->isEnabled() && clicked->isVisible()) clicked->click();
                });
                event->accept();
                return true;
            }
            // Swallowed: accepted, so the press does not travel on to the parents and check again.
            event->accept();
            return true;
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
    v.types.insert(box, box->metaObject());
    QObject::connect(box, &QObject::destroyed, &v, [box] {
        validator().checks.remove(box);
        validator().types.remove(box);
    });
}

bool Run(QWidget* box) { return validator().runCheck(box); }

void SkipChecks(QWidget* control) {
    Validator& v = validator();
    v.skipping.insert(control);
    QObject::connect(control, &QObject::destroyed, &v, [control] { validator().skipping.remove(control); });
}

}  // namespace Validation
