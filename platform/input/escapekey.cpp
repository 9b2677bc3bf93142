/*
 * Both ways in end in one shortcut that the window owns, so it goes with the window.
 */
#include "escapekey.h"

#include <QAbstractButton>
#include <QKeySequence>
#include <QPointer>
#include <QShortcut>
#include <QWidget>

namespace EscapeKey {

void Runs(QWidget* window, std::function<void()> close) {
    auto* shortcut = new QShortcut(QKeySequence(Qt::Key_Escape), window);
    shortcut->setContext(Qt::WindowShortcut);
    QObject::connect(shortcut, &QShortcut::activated, window, [close = std::move(close)] { close(); });
}

void Clicks(QWidget* window, QAbstractButton* button) {
    // The shortcut can outlive the button: the guarded pointer is null then, and Escape does
    // nothing.
    QPointer<QAbstractButton> target(button);
    Runs(window, [target] {
        if (target && target->isEnabled()) target->click();
    });
}

}  // namespace EscapeKey
