#include "validate.h"

#include "focushandler.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QEvent>
#include <QFocusEvent>
#include <QTimer>
#include <QHash>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QSet>
#include <QShortcutEvent>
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
    // What the last check run as the focus left a box answered: 1 passed, -1 failed.
    int leftResult = 0;
    // The control whose click moved the focus out of a box, the check already run for it: its
    // press acts when the check passed (even where the check put the focus back in the box) and
    // is swallowed when it failed.
    QPointer<QWidget> pressTarget;
    bool pressAllowed = false;
    void decidePress(QWidget* target, bool allowed) {
        if (!target) return;
        pressTarget = target;
        pressAllowed = allowed;
        QTimer::singleShot(0, this, [this] { pressTarget = nullptr; });
    }

    // The box whose check passed for the button now acting (clicked, its access key, Enter on
    // the default button): the button's own handler asking for the same check gets that
    // answer, so one press asks nothing twice. Forgotten once the button's handlers have run,
    // or when the user is back in the box.
    QPointer<QWidget> confirmedBox;
    QPointer<QAbstractButton> confirmedButton;
    QMetaObject::Connection confirmedUntil;

    void confirm(QWidget* box, QAbstractButton* button) {
        forget();
        confirmedBox = box;
        confirmedButton = button;
        // The window's own handlers were connected when it was built: they run before this.
        confirmedUntil = QObject::connect(button, &QAbstractButton::clicked, this, [this] { forget(); });
    }
    void forget() {
        QObject::disconnect(confirmedUntil);
        confirmedBox = nullptr;
        confirmedButton = nullptr;
    }
    bool confirmed(QWidget* box) const { return box && box == confirmedBox && confirmedButton; }

    static bool holdsFocus(QWidget* box) {
        QWidget* focus = QApplication::focusWidget();
        return focus && (focus == box || box->isAncestorOf(focus));
    }

    bool runCheck(QWidget* box) {
        const auto it = checks.constFind(box);
        if (it == checks.constEnd() || running) return true;
        running = true;
        windowShown = false;
        QPointer<QWidget> guard(box);
        const bool ok = it.value()();
        running = false;
        if (!ok && guard) guard->setFocus(Qt::OtherFocusReason);
        // A check that itself moved the focus on (a box it greyed) has no focus-out to spare.
        passed = ok && guard && holdsFocus(guard) ? guard : QPointer<QWidget>();
        return ok;
    }

    // The box holding the focus in the window of control, when it has a check and control lies
    // outside it.
    QWidget* pendingBox(QWidget* control) const {
        QWidget* focus = QApplication::focusWidget();
        if (!focus || !control) return nullptr;
        for (QWidget* w = focus; w; w = w->parentWidget()) {
            if (checks.contains(w)) {
                if (w == control || w->isAncestorOf(control) || w->window() != control->window()) return nullptr;
                return w;
            }
            if (w->isWindow()) break;
        }
        return nullptr;
    }

    // Whether a click on target would take the focus (a press on a control that takes none
    // leaves the box where it is, and so does its key).
    static bool takesFocus(QWidget* target) {
        for (QWidget* w = target; w && !w->isWindow(); w = w->parentWidget())
            if (w->focusPolicy() & Qt::ClickFocus) return true;
        return false;
    }

    // The button Enter clicks in dialog, found as the dialog finds it.
    static QPushButton* defaultButton(QWidget* dialog) {
        if (!qobject_cast<QDialog*>(dialog)) return nullptr;
        const QList<QPushButton*> buttons = dialog->findChildren<QPushButton*>();
        for (QPushButton* b : buttons)
            if (b->isDefault() && b->isVisible()) return b;
        return nullptr;
    }

    // An access key of a button acts as a click on it: the check of the box being left runs
    // first (a failing one keeps the key from acting), and the focus moves to the button, so
    // what a window does as a box loses the focus happens before the button acts.
    bool accessKey(QAbstractButton* button, QShortcutEvent* event) {
        if (event->isAmbiguous()) return false;  // the key only moves the focus: checked as it leaves
        if (!button->isEnabled() || !button->isVisible() || !takesFocus(button)) return false;
        QWidget* box = pendingBox(button);
        if (box && skips(button)) box = nullptr;
        leftResult = 0;
        button->setFocus(Qt::ShortcutFocusReason);
        if (!box) return false;
        // The focus did not leave (nothing ran): the check runs here.
        if (leftResult == 0 && holdsFocus(box)) {
            leftResult = runCheck(box) ? 1 : -1;
            passed = nullptr;
            if (leftResult > 0) confirm(box, button);
        }
        if (leftResult >= 0) return false;
        event->accept();
        return true;
    }

    // Enter reaching the dialog, which clicks its default button: the box keeps the focus, and
    // its check runs before the click.
    bool defaultKey(QWidget* dialog, QKeyEvent* event) {
        const int key = event->key();
        if (key != Qt::Key_Return && key != Qt::Key_Enter) return false;
        if (event->modifiers() && !((event->modifiers() & Qt::KeypadModifier) && key == Qt::Key_Enter)) return false;
        QPushButton* button = defaultButton(dialog);
        QWidget* box = button ? pendingBox(button) : nullptr;
        if (!box || !button->isEnabled() || skips(button)) return false;
        if (!runCheck(box)) {
            event->accept();
            return true;
        }
        passed = nullptr;
        confirm(box, button);
        return false;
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
        leftResult = ok ? 1 : -1;
        // A click gives the focus before its press reaches the control: this is the check of
        // the click, and the press that follows belongs to it.
        const bool byClick = reason == Qt::MouseFocusReason;
        if (ok) {
            if (byClick) decidePress(next, true);
            if (auto* button = qobject_cast<QAbstractButton*>(next.data());
                button && (byClick || reason == Qt::ShortcutFocusReason))
                confirm(box, button);
            if (windowShown && byClick) clickAfterPress(next);
            return;
        }
        if (byClick) decidePress(next, false);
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

    // Whether control lies wholly outside what its window shows (a window folded to a smaller
    // height keeps its lower controls "visible"): nobody can see it, so its access key does
    // nothing. A control in a scrolled area is judged by nobody here: its key scrolls it in.
    static bool outsideWindow(QWidget* control) {
        QRect shown = control->rect();
        if (shown.isEmpty()) return false;
        for (QWidget* w = control; !w->isWindow(); w = w->parentWidget()) {
            QWidget* parent = w->parentWidget();
            if (!parent) return false;
            if (auto* area = qobject_cast<QAbstractScrollArea*>(parent->parentWidget()); area && area->viewport() == parent)
                return false;
            shown = shown.translated(w->pos()) & parent->rect();
            if (shown.isEmpty()) return true;
        }
        return false;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (running && event->type() == QEvent::Show) {
            auto* w = qobject_cast<QWidget*>(watched);
            if (w && w->isWindow()) windowShown = true;
        }
        if (running) return false;
        if ((event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick) &&
            pressTarget && watched == pressTarget) {
            pressTarget = nullptr;
            if (pressAllowed) return false;
            event->accept();
            return true;
        }
        if (event->type() == QEvent::Shortcut) {
            if (auto* control = qobject_cast<QWidget*>(watched); control && outsideWindow(control)) {
                event->accept();
                return true;
            }
            auto* button = qobject_cast<QAbstractButton*>(watched);
            return button && accessKey(button, static_cast<QShortcutEvent*>(event));
        }
        if (checks.isEmpty()) return false;
        if (event->type() == QEvent::FocusIn && confirmedBox == watched) forget();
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
            if (!takesFocus(target) || !target->isEnabled() || skips(target)) return false;
            if (runCheck(box)) {
                auto* button = qobject_cast<QAbstractButton*>(target);
                if (button) confirm(box, button);
                // A window shown by the check took the button's release: the press alone would
                // leave the button down and unclicked. The click the user made runs once the
                // window is gone.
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
            // Typing in the box again: an earlier answer no longer holds.
            if (confirmedBox == box) forget();
        }
        if (event->type() == QEvent::KeyPress && watched == box->window())
            return defaultKey(box->window(), static_cast<QKeyEvent*>(event));
        return false;
    }
};

Validator& validator() {
    static Validator* v = [] {
        auto* created = new Validator;
        QCoreApplication::instance()->installEventFilter(created);
        return created;
    }();
    return *v;
}

// Access keys act as clicks in every window, whether or not it checks a box.
// Programs without windows (a QCoreApplication) have no access keys to watch.
void startValidator() {
    if (qobject_cast<QApplication*>(QCoreApplication::instance())) validator();
}
Q_COREAPP_STARTUP_FUNCTION(startValidator)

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

bool Run(QWidget* box) {
    Validator& v = validator();
    return v.confirmed(box) || v.runCheck(box);
}

void SkipChecks(QWidget* control) {
    Validator& v = validator();
    v.skipping.insert(control);
    QObject::connect(control, &QObject::destroyed, &v, [control] { validator().skipping.remove(control); });
}

}  // namespace Validation
